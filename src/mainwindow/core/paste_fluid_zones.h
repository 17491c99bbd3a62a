#pragma once

// The fluid-zone question of Paste: which question (if any) a paste from the
// clipboard network into the current network asks, with its buttons and
// what each answer does.

#include <string>
#include <vector>

#include "engineering/seams.h"
#include "network/network.h"

namespace corvane {

// What the paste does with the fluid zones.
enum class TPasteZoneAction {
  Cancel,       // nothing is pasted
  KeepNumbers,  // pasted pipes keep their zone numbers, current zones stay
  Replace,      // the clipboard's zones replace the current ones first
  UseZone1,     // pasted open pipes are put in zone 1
};

struct TPasteZoneQuestion {
  bool Ask = false;
  std::string Text;
  std::vector<TMsgDlgBtn> Buttons;
  std::vector<std::string> ButtonCaptions;
  std::vector<int> ButtonWidths;
  TPasteZoneAction OnYes = TPasteZoneAction::KeepNumbers;
  TPasteZoneAction OnNo = TPasteZoneAction::Cancel;
};

inline constexpr const char* kPasteReplaceZones = "Paste && Replace Fluid Zones";
inline constexpr const char* kPasteUseCurrentZones = "Paste && Use Current Fluid Zones";
inline constexpr const char* kPasteUseZone1 = "Paste && Use Fluid Zone 1";
inline constexpr const char* kPasteCancel = "Cancel";

// One line per zone of the network: "  Fluid Zone n " + verb + the fluid,
// in the display units of `units`, lines joined by carriage returns.
std::string FluidZoneLines(const TNetwork& zones, const TNetwork& units, const std::string& verb);

// The question for a paste from `clipboard` into `current` (asked only when
// the clipboard holds a pipe). No question when both have the same zones.
TPasteZoneQuestion PasteFluidZoneQuestion(const TNetwork& current, const TNetwork& clipboard);

// What the answer to the question does.
TPasteZoneAction PasteZoneActionOf(const TPasteZoneQuestion& question, TModalResult answer);

}  // namespace corvane
