/*
 * Decides what to ask before a paste when the fluid zones of the clipboard and the current network
 * differ, and turns the answer into an action. The choice rests on the two zone counts and on
 * whether both networks are wholly liquid or wholly gas. The question carries its own meaning for
 * Yes and No, so the caller shows it and passes it back unchanged with the answer.
 */
#include "mainwindow/core/paste_fluid_zones.h"

namespace corvane {
namespace {

// The fluid comes from one network, the display units and atmosphere from the other. Clipboard
// fluids are thus described in the current system's units and can be compared with its own.
std::string ZoneFluidText(const TNetwork& zones, const TNetwork& units, int zone) {
  const TConfigOptions& o = units.ConfigOptions;
  return zones.ZoneFluid(zone).GetFluidString(o.UnitOfDensity, o.UnitOfSurfacePressure, o.UnitOfTemperature,
                                              o.Atmosphere_bar_a);
}

constexpr const char* kDoYouWish = "When pasting the selection, do you wish to:\r\r";
constexpr const char* kReplaceZones =
    "Replace the fluid zone(s) in the current system with those from the system where the selection was made:\r";
constexpr const char* kReplaceZonesPlural =
    "Replace the fluid zones in the current system with those from the system where the selection was made:\r";
// Ends without a carriage return, unlike the plural text below, so whoever joins it to the zone
// lines adds one.
constexpr const char* kApplyCurrentZones = "Apply the fluid zone(s) from the current system to the pasted pipes:";
constexpr const char* kApplyCurrentZonesPlural = "Apply the fluid zones from the current system to the pasted pipes:\r";
constexpr const char* kApplyZone1 = "Apply fluid zone 1 to the pasted pipes:";
constexpr const char* kOr = "\r\rOR\r\r";
constexpr const char* kDifferentTypes =
    "The selection has been copied from a system with different fluid types (i.e. liquid/gas) than the current "
    "system.\r\r";

// Captions and widths match Buttons by position, so the three lists must change together.
void ThreeButtons(TPasteZoneQuestion& q, const char* yes, const char* no) {
  q.Buttons = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel};
  q.ButtonCaptions = {yes, no, kPasteCancel};
  q.ButtonWidths = {210, 210, 80};
}

// Leaves OnNo at its default, Cancel, as there is no No button.
void TwoButtons(TPasteZoneQuestion& q, const char* yes) {
  q.Buttons = {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbCancel};
  q.ButtonCaptions = {yes, kPasteCancel};
  q.ButtonWidths = {210, 80};
}

}  // namespace

std::string FluidZoneLines(const TNetwork& zones, const TNetwork& units, const std::string& verb) {
  std::string text;
  for (int zone = 1; zone <= zones.FluidZonesCount; ++zone) {
    // The separator goes before every line but the first, so the text has no trailing break and is
    // empty for a network without zones.
    if (zone > 1) text += "\r";
    text += "  Fluid Zone " + std::to_string(zone) + " " + verb + ZoneFluidText(zones, units, zone);
  }
  return text;
}

// With c current and k clipboard zones, Replace is offered when k is at least c, and KeepNumbers
// when c is at least k. Keeping numbers with c = 1 and k = 3 could leave a pipe in zone 3, which
// the current system lacks. Zone 1 is an alternative only when the counts differ and the fluids
// are of the same kind.
TPasteZoneQuestion PasteFluidZoneQuestion(const TNetwork& current, const TNetwork& clipboard) {
  TPasteZoneQuestion q;
  const std::string currentZones = FluidZoneLines(current, current, "is ");
  const std::string clipboardZones = FluidZoneLines(clipboard, current, "will become ");
  const std::string zone1 = "  Fluid Zone 1 is " + ZoneFluidText(current, current, 1);
  const int c = current.FluidZonesCount;
  const int k = clipboard.FluidZonesCount;
  // Two networks that each mix liquid and gas do not count as the same kind, since neither is
  // wholly one or the other.
  const bool sameKind = (current.IsAllLiquidSystem() && clipboard.IsAllLiquidSystem()) ||
                        (current.IsAllGasSystem() && clipboard.IsAllGasSystem());
  if (c == k) {
    // Returns the default question with Ask false, which PasteZoneActionOf reads as keeping the
    // zone numbers.
    if (current.FluidZonesAreEqual(clipboard)) return q;
    q.Text = std::string(sameKind ? "" : kDifferentTypes) + kDoYouWish + kReplaceZones + clipboardZones + kOr +
             kApplyCurrentZones + "\r" + currentZones + "\r\r";
    ThreeButtons(q, kPasteReplaceZones, kPasteUseCurrentZones);
    q.OnYes = TPasteZoneAction::Replace;
    q.OnNo = TPasteZoneAction::KeepNumbers;
  } else if (c < k && sameKind) {
    q.Text = std::string(
                 "The selection has been copied from a system with more fluid zones than the current "
                 "system.\r\r") +
             kDoYouWish + kReplaceZonesPlural + clipboardZones + kOr + kApplyZone1 + "\r" + zone1 + "\r\r";
    ThreeButtons(q, kPasteReplaceZones, kPasteUseZone1);
    q.OnYes = TPasteZoneAction::Replace;
    // Unlike the next branch, fluids of the same kind let the pasted pipes use a zone the current
    // system already has.
    q.OnNo = TPasteZoneAction::UseZone1;
  } else if (c < k) {
    q.Text =
        "The selection has been copied from a system with more fluid zones and different fluid types (i.e. "
        "liquid/gas)\rthan the current system.\r\rPasting the selection will replace the fluid zones in the current "
        "system with those from the system where\rthe selection was made:\r" +
        clipboardZones + "\r\r";
    TwoButtons(q, kPasteReplaceZones);
    q.OnYes = TPasteZoneAction::Replace;
  } else if (sameKind) {
    q.Text = std::string(
                 "The selection has been copied from a system with fewer fluid zones than the current "
                 "system.\r\r") +
             kDoYouWish + kApplyCurrentZonesPlural + currentZones + kOr + kApplyZone1 + "\r" + zone1 + "\r\r";
    ThreeButtons(q, kPasteUseCurrentZones, kPasteUseZone1);
    q.OnYes = TPasteZoneAction::KeepNumbers;
    q.OnNo = TPasteZoneAction::UseZone1;
  } else {
    q.Text =
        "The selection has been copied from a system with fewer fluid zones and different fluid types (i.e. "
        "liquid/gas)\rthan the current system.\r\rPasting the selection will result in the fluid zones from the "
        "current system being applied to the pasted pipes:\r" +
        currentZones + "\r\r";
    TwoButtons(q, kPasteUseCurrentZones);
    q.OnYes = TPasteZoneAction::KeepNumbers;
  }
  q.Ask = true;
  return q;
}

// Whatever is not a Yes, or a No that was offered, cancels the paste, including a dialog closed
// without a choice. The button count tells whether No was offered.
TPasteZoneAction PasteZoneActionOf(const TPasteZoneQuestion& question, TModalResult answer) {
  if (!question.Ask) return TPasteZoneAction::KeepNumbers;
  if (answer == TModalResult::mrYes) return question.OnYes;
  if (answer == TModalResult::mrNo && question.Buttons.size() == 3) return question.OnNo;
  return TPasteZoneAction::Cancel;
}

}  // namespace corvane
