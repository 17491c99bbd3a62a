// The unit presets and the units dialog, the fluid of the current zone, the
// fluid zones and the fluid display of the left panel.

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engineering/constants.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "mainwindow/commands_controller.h"
#include "mainwindow/widget_helpers.h"

namespace corvane {

namespace {

constexpr const char* kUnitChangeTail =
    "\r\rAll existing values will be converted to the new units.\r\rDo you wish to proceed?";
constexpr const char* kNewZoneResultsModeMessage = "New Fluid Zones cannot be created in results mode.";
constexpr const char* kNewZoneQuestion =
    "Do you wish to create a new Fluid Zone within your pipe system?\r\rYou will need to select a fluid for the new "
    "fluid zone.\r\rYou will then need to select any pipes that are to be associated with the fluid in this "
    "zone.\r\rChoose Yes to proceed and Open up the Fluid Manager to select the fluid for the new fluid zone.\r";
constexpr const char* kPipeToNewZoneQuestion =
    "Do you wish to change the current highlighted pipe to use the new fluid zone?\r";
constexpr const char* kPipeToThisZoneQuestion =
    "Do you wish to change the current highlighted pipe to use this fluid zone?\r";
constexpr const char* kDeleteZoneResultsModeMessage = "Fluid Zones cannot be deleted in results mode.";
constexpr const char* kDeleteZoneOneMessage =
    "Fluid Zone 1 cannot be deleted since it is always the default zone.\r\r ";
constexpr const char* kZoneOneColourMessage =
    "The color of Fluid Zone 1 cannot be changed.\r\rFluid Zone 1 is the default zone and pipes in this zone are not "
    "background highlighted.\r\r ";
constexpr const char* kZonePipesResultsModeMessage = "Pipe Fluid Zones cannot be changed in results mode.";
constexpr const char* kOnlyDefaultZoneMessage =
    "Only the default Fluid Zones exists.\r\rAll pipes are already associated with default fluid zone.\r";
constexpr const char* kFluidZoneToolHint =
    " Define New Fluid Zone: Left click and hold down while dragging to draw a rectangle defining the new fluid "
    "zone.";

bool IsMetricLength(TUnit unit) { return unit == TUnit::unt_m || unit == TUnit::unt_mm || unit == TUnit::unt_km; }

}  // namespace

// FollowPipeZone is given the selected pipe before CurrentFluidZone is read, so a zone it switches
// to is the one shown. The list is then rebuilt from the network and the current zone selected in
// it again.
void TCommandsController::UpdateFluidDisplay(bool UseCurrentPipeIdSelected) {
  TNetwork& network = *c_.State.CurrentNetwork;
  if (UseCurrentPipeIdSelected) FollowPipeZone(network, c_.State.CurrentNetworkStates.CurrentPipeIdSelected);
  RefillFluidZoneList();
  QComboBox* list = w_.ComboBoxFluidZone;
  // Refilling the list and setting its index would both signal a change of entry. Blocking the
  // signals keeps this redraw from being taken for a choice by the user.
  const QSignalBlocker block(list);
  const int current = network.CurrentFluidZone;
  if (current >= 1 && current <= kMaxFluidZones) SetFluidZoneListColour(list, network.FluidZones[current].Color);
  // Zones count from 1 and list entries from 0, so zone 3 selects entry 2. The bound is the list's
  // own count, while the colour and name above and below need only a zone number within
  // kMaxFluidZones.
  if (current >= 1 && current <= list->count()) list->setCurrentIndex(current - 1);
  if (Widgets.EditFluid != nullptr && current >= 1 && current <= kMaxFluidZones) {
    const QSignalBlocker blockName(Widgets.EditFluid);
    Widgets.EditFluid->setText(QString::fromStdString(network.ZoneFluid(current).name));
  }
  list->update();
}

// Clearing loses the selected entry, and Qt then selects the first one added. A caller that needs
// the current zone shown must select it afterwards, as UpdateFluidDisplay does.
void TCommandsController::RefillFluidZoneList() {
  QComboBox* list = w_.ComboBoxFluidZone;
  const QSignalBlocker block(list);
  list->clear();
  const int n = c_.State.CurrentNetwork->FluidZonesCount;
  for (int i = 1; i <= n; ++i) list->addItem(QString("Fluid Zone %1").arg(i));
}

std::string TCommandsController::FluidZoneEntryText(int Z) const {
  const TNetwork& network = *c_.State.CurrentNetwork;
  const TConfigOptions& o = network.ConfigOptions;
  const TFluid& fluid = network.ZoneFluid(Z);
  // Only kg/m³ and lb/ft³ are offered for densities; any other unit is shown
  // as kg/m³ and the configuration is left as it is.
  const TUnit density =
      o.UnitOfDensity == TUnit::unt_kg_m3 || o.UnitOfDensity == TUnit::unt_lb_ft3 ? o.UnitOfDensity : TUnit::unt_kg_m3;
  // The fluid keeps its pressure as bar gauge; the atmosphere and the density go along for target
  // units that need them. A result that is not finite throws instead of being printed, and
  // ChangeFluidZone1Click catches that and falls back to a plain label.
  const double pressure = ConvertPressureUnit(TUnit::unt_Bar_G, o.UnitOfSurfacePressure, fluid.pressure_bar_g,
                                              o.Atmosphere_bar_a, fluid.density_kgs_m3);
  if (!std::isfinite(pressure)) throw std::runtime_error(kErrorShowingFluidZonesMessage);
  // The text reads "Zone 2: name [density unit at pressure, temperature]". The density has a space
  // before its unit, while the pressure and temperature units follow their numbers directly.
  return "Zone " + std::to_string(Z) + ": " + fluid.name + " [" +
         ConvertAndFormatUnit(TUnit::unt_kg_m3, density, fluid.density_kgs_m3) + " " + GetUnitDisplayName(density) +
         " at " + FormatValue(1, pressure) + GetUnitDisplayName(o.UnitOfSurfacePressure) + ", " +
         ConvertUnitToStr(TUnit::unt_degrees_K, o.UnitOfTemperature, 0, fluid.degrees_K) +
         GetUnitDisplayName(o.UnitOfTemperature) + "]";
}

// Shows a unit system without applying it. Blocked signals keep the buttons silent, including the
// one that exclusivity unchecks, and the suppress flag makes UnitPreset return at once if it is
// reached in the meantime.
void TCommandsController::SetUnitRadioButtons(bool metric) {
  c_.State.SuppressUnitCommands = true;
  {
    const QSignalBlocker blockMetric(w_.RadioButtonMetric);
    const QSignalBlocker blockImperial(w_.RadioButtonImperial);
    (metric ? w_.RadioButtonMetric : w_.RadioButtonImperial)->setChecked(true);
  }
  c_.State.AskBeforeUnitChange = true;
  c_.State.SuppressUnitCommands = false;
}

void TCommandsController::SetUnitRadioButtonsFromNetwork() {
  SetUnitRadioButtons(IsMetricLength(c_.State.CurrentNetwork->ConfigOptions.UnitOfLength));
}

// Asks if needed, sets the radio buttons to the outcome, then converts the network. The result is
// false both for a suppressed call and for a refusal, and in neither case do the network's units
// change.
bool TCommandsController::UnitPreset(bool Metric) {
  TWindowState& s = c_.State;
  if (s.SuppressUnitCommands) return false;
  TNetwork& network = *s.CurrentNetwork;
  bool proceed = true;
  if (s.AskBeforeUnitChange) {
    const TPressureReference reference = network.ConfigOptions.PressureReference;
    const bool allLiquid = network.IsAllLiquidSystem();
    const std::string text = Metric ? "Change To Metric Units\r\rThe Units will be set as follows: \r\r" +
                                          GetMetricUnitsSummary(reference, allLiquid) + kUnitChangeTail
                                    : "Change To Imperial Units\r\rThe Units will be set as follows: \r\r" +
                                          GetImperialUnitsSummary(reference, allLiquid) + kUnitChangeTail;
    proceed = c_.Prompt.YesNo(text);
  }
  // Cleared while the buttons and the units change, so that a unit command arriving in between
  // does not put the question again. It is set once more at the end, so the next command asks.
  s.AskBeforeUnitChange = false;
  {
    const QSignalBlocker blockMetric(w_.RadioButtonMetric);
    const QSignalBlocker blockImperial(w_.RadioButtonImperial);
    // A click has already checked its button by the time the question is asked, so a refusal must
    // turn it back: Metric answered with No gives checkMetric false, and Imperial is checked
    // again.
    const bool checkMetric = proceed ? Metric : !Metric;
    (checkMetric ? w_.RadioButtonMetric : w_.RadioButtonImperial)->setChecked(true);
  }
  if (proceed) c_.Document().SetUnitsPreset(Metric);
  s.AskBeforeUnitChange = true;
  return proceed;
}

// Changes the units only. The radio button handlers go through these same two methods and then
// also refresh an open results sheet.
void TCommandsController::ImperialUnits1Click() { UnitPreset(false); }

void TCommandsController::MetricUnits1Click() { UnitPreset(true); }

// Called after a refused change too, where it redraws the same values. The sheet is touched only
// in results mode, when the current tab has it open and its window is visible; it is given the
// network before its grid is rebuilt.
void TCommandsController::RefreshResultsSheetIfShown() {
  TWindowState& s = c_.State;
  if (s.ResultsMode && s.Tab(s.CurrentTabIndex).FormResultsShow && c_.Ports.FormResults->Visible()) {
    c_.Ports.FormResults->SetNetwork(*s.CurrentNetwork);
    c_.Ports.FormResults->UpdateResultsGrid();
  }
}

void TCommandsController::RadioButtonImperialUnitsClick() {
  ImperialUnits1Click();
  RefreshResultsSheetIfShown();
}

void TCommandsController::RadioButtonMetricUnitsClick() {
  MetricUnits1Click();
  RefreshResultsSheetIfShown();
}

void TCommandsController::ChangeUnits1Click() { OpenConfigForm(TConfigTabs::ConfigUnits); }

// The common path for changing, editing and creating a zone's fluid. It works on the current zone,
// so a new zone has to be added and made current before the call.
void TCommandsController::ChangeFluid() {
  TWindowState& s = c_.State;
  // This return comes before fluidDialogSaved_ is written, so the flag keeps the outcome of the
  // previous dialog. CreateNewFluidZone1Click reads the flag and therefore rules out results mode
  // itself first.
  if (s.ResultsMode) {
    c_.Prompt.Information(kChangeFluidResultsModeMessage);
    return;
  }
  TNetwork& network = *s.CurrentNetwork;
  const TUnit diameter = network.ConfigOptions.UnitOfDiameter;
  // An empty result means the dialog ended without a fluid to save. The second argument follows
  // the diameter unit, true for metres or millimetres, and not the length unit that the radio
  // buttons go by.
  const std::optional<TFluid> saved = c_.Ports.FluidDataManagerForm->OpenFluidDataManager(
      network.ZoneFluid(network.CurrentFluidZone), diameter == TUnit::unt_m || diameter == TUnit::unt_mm,
      s.ResultsMode);
  fluidDialogSaved_ = saved.has_value();
  if (saved) c_.Document().SaveCurrentZoneFluid(*saved);
  // A zone added just for this dialog is taken back when no fluid was saved. The test for a number
  // above 1 keeps the default zone from being dropped.
  if (creatingFluidZone_ && !saved && network.CurrentFluidZone > 1) c_.Document().DropNewFluidZone();
}

void TCommandsController::ChangeFluid1Click() {
  creatingFluidZone_ = false;
  ChangeFluid();
}

void TCommandsController::EditCurrentFluid1Click() {
  creatingFluidZone_ = false;
  ChangeFluid();
  // Follows the dialog whether or not a fluid was saved, which is the one difference from
  // ChangeFluid1Click.
  c_.Document().EmptyGasTanks();
}

void TCommandsController::BitBtnFluidClick() {
  c_.Document().Changed(TChange::None);
  if (Widgets.PopupMenuFluids == nullptr) return;
  // The main window's geometry is in screen coordinates, as popup() expects. With the window at
  // 100, 50 and a button 80 wide, the menu opens at 182, 153; without a button the width counts as
  // 0.
  const QRect window = w_.Window->geometry();
  const int buttonWidth = Widgets.BitBtnFluid != nullptr ? Widgets.BitBtnFluid->width() : 0;
  Widgets.PopupMenuFluids->popup(QPoint(window.left() + buttonWidth + 2, window.top() + 103));
}

// The list index is one less than the zone number, and the -1 of an empty list is turned away.
// Results mode lets go of the highlighted pipe, while otherwise the user may move that pipe to the
// chosen zone. One announcement at the end covers both paths.
void TCommandsController::ComboBoxFluidZoneClick(int Index) {
  TWindowState& s = c_.State;
  if (Index < 0 || Index >= s.CurrentNetwork->FluidZonesCount) return;
  TNetworkDocument& document = c_.Document();
  document.ChooseFluidZone(Index + 1);
  if (s.ResultsMode)
    document.ReleaseHighlightedPipe();
  else
    document.OfferCurrentZoneToHighlightedPipe(kPipeToThisZoneQuestion, c_.Prompt);
  document.Announce(TChange::Selection);
}

void TCommandsController::ComboBoxFluidZoneMouseEnter() {
  const TNetwork& network = *c_.State.CurrentNetwork;
  // With no entry selected, currentIndex() is -1 and the zone becomes 0, which the next test
  // rejects before FluidZones is indexed.
  const int zone = w_.ComboBoxFluidZone->currentIndex() + 1;
  if (zone < 1 || zone > network.FluidZonesCount) return;
  links_.Panels->ShowPanelResultInfo("Fluid Data", network.PopulateStringFluidInfo(zone, c_.State.ResultsMode),
                                     network.FluidZones[zone].Color);
}

void TCommandsController::ComboBoxFluidZoneMouseLeave() { links_.Panels->HidePanelResultInfo(); }

// The zone is added before the dialog opens because ChangeFluid edits the current zone, and it is
// ChangeFluid that undoes the addition after a cancel. The pipe is offered to the zone only if a
// fluid was saved, but the announcement is made either way.
void TCommandsController::CreateNewFluidZone1Click() {
  TWindowState& s = c_.State;
  TNetwork& network = *s.CurrentNetwork;
  if (s.ResultsMode) {
    c_.Prompt.Information(kNewZoneResultsModeMessage);
    return;
  }
  if (network.FluidZonesCount >= kMaxFluidZones) {
    c_.Prompt.Information("A maximum of " + std::to_string(kMaxFluidZones) + " Fluid Zones are allowed.\r\r ");
    return;
  }
  if (!c_.Prompt.YesNo(kNewZoneQuestion)) return;
  c_.Document().AddFluidZone();
  // Stays set after this method returns; ChangeFluid1Click and EditCurrentFluid1Click clear it
  // before they take the same path, so a cancel there drops no zone.
  creatingFluidZone_ = true;
  ChangeFluid();
  if (fluidDialogSaved_) c_.Document().OfferCurrentZoneToHighlightedPipe(kPipeToNewZoneQuestion, c_.Prompt);
  c_.Document().Announce(TChange::Selection);
}

void TCommandsController::DeleteCurrentFluidZone1Click() {
  TNetwork& network = *c_.State.CurrentNetwork;
  if (c_.State.ResultsMode) {
    c_.Prompt.Information(kDeleteZoneResultsModeMessage);
    return;
  }
  const int zone = network.CurrentFluidZone;
  // Zone 1 takes over the pipes of a deleted zone, as the question below tells the user, so it has
  // to remain.
  if (zone == 1) {
    c_.Prompt.Information(kDeleteZoneOneMessage);
  } else {
    const std::string n = std::to_string(zone);
    if (c_.Prompt.YesNo("Please confirm: Do you wish to delete Fluid Zone " + n +
                        "?\r\rAll pipes in the deleted fluid zone will be updated to use the fluid from Fluid Zone "
                        "1.\r\rAll remaining Fluid Zones will be renumbered starting from Fluid Zone 1\r\rChoose Yes "
                        "to proceed or No to cancel.\r")) {
      c_.Document().DeleteFluidZone(zone);
    }
  }
}

void TCommandsController::ChangeColorforthisFluid1Click() {
  TNetwork& network = *c_.State.CurrentNetwork;
  const int zone = network.CurrentFluidZone;
  if (zone == 1) {
    c_.Prompt.Information(kZoneOneColourMessage);
    return;
  }
  // Keeps the number within the range of FluidZones before it is used as an index.
  if (zone < 1 || zone > kMaxFluidZones) return;
  TColor colour = network.FluidZones[zone].Color;
  // The dialog starts from the zone's present colour and works on a local copy, so a cancel leaves
  // the network as it was.
  if (ColorDialog().Execute(colour)) c_.Document().SetFluidZoneColour(zone, colour);
}

// Starts the drawing of a rectangle that assigns pipes to the current zone. An active selection,
// results mode and a network with only the default zone are each refused before any state changes.
void TCommandsController::SelectAddPipestothisFluidZone1Click() {
  TWindowState& s = c_.State;
  if (links_.Selection->IsActiveSelection()) {
    links_.Selection->DisplayActiveSelectionMessage("Pipe Fluid Zones cannot be changed");
    return;
  }
  if (s.ResultsMode) {
    c_.Prompt.Information(kZonePipesResultsModeMessage);
    return;
  }
  if (s.CurrentNetwork->FluidZonesCount == 1) {
    c_.Prompt.Information(kOnlyDefaultZoneMessage);
    return;
  }
  links_.Modes->SetSelectionMode();
  // Selection mode is entered first and then narrowed: the tools that edit a selection are
  // disabled, the arrow stays available, and any drawing tool still pressed is released.
  SetToolsEnabled(*w_.Window,
                  {"ToolButtonCut", "ToolButtonCopy", "ToolButtonPaste", "ToolButtonMirror", "ToolButtonInvert",
                   "ToolButtonAdjustPipes", "ToolButtonAdjustNodes", "ToolButtonZoomSelection", "ToolButtonDelete"},
                  false);
  s.ResultsMode = false;
  SetToolsEnabled(*w_.Window, {"ToolButtonCursorArrow"}, true);
  ReleaseTools(*w_.Window,
               {"ToolButtonCursorArrow", "ToolButtonTank", "ToolButtonTank1", "ToolButtonAddPipe", "ToolButtonPipeAdd1",
                "ToolButtonJoint", "ToolButtonJoint1", "ToolButtonPump", "ToolButtonPumpAdd1", "ToolButtonDragNode",
                "ToolButtonEndPressure", "ToolButtonDemandPressure", "ToolButtonDemand", "ToolButtonDemandFlow"});
  links_.StatusBar->ShowStatusBarHint(kFluidZoneToolHint);
  TNetworkStates& states = s.CurrentNetworkStates;
  // The drawing object is held both for the network's states and for the window, so the two are
  // set together to agree on what the mouse draws.
  states.DrawingObject = TDrawingObjectEnum::DrawingFluidZone;
  s.CurrentDrawingObject = TDrawingObjectEnum::DrawingFluidZone;
  states.RubberBand = false;
  // Clears what remains of an earlier selection or half-finished drawing, so the new rectangle
  // starts with no old corners, pasted items or clicked pipes. A selected pipe id of 0 means no
  // pipe, which FluidZoneClick also relies on.
  states.SelectionStatus = 0;
  states.SelectionPasted = false;
  links_.Selection->ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(states, true);
  states.CursorX = 0;
  states.CursorY = 0;
  states.CurrentPipeIdSelected = 0;
  states.PipeIdClick1 = 0;
  states.PipeIdClick2 = 0;
  // These are screen coordinates, not a position within the window.
  QCursor::setPos(250, 150);
}

void TCommandsController::OnOffShowColorforthisFluidZone1Click() { c_.Document().ToggleFluidZoneColours(); }

void TCommandsController::ResetFluidZonestoDefaultColors2Click() { c_.Document().ResetFluidZoneColours(); }

void TCommandsController::ChangeFluidZone1Click() {
  const TNetwork& network = *c_.State.CurrentNetwork;
  for (QAction* item : Widgets.FluidZoneItems)
    if (item != nullptr) item->setVisible(false);
  // The entry for zone 1 is shown whatever the zone count is, so the submenu does not open empty.
  if (Widgets.FluidZoneItems[0] != nullptr) Widgets.FluidZoneItems[0]->setVisible(true);
  // Labels are set for the unused zones as well, but only those up to FluidZonesCount become
  // visible. The index requires kMaxFluidZones to be no greater than the 20 slots of
  // FluidZoneItems.
  for (int zone = 1; zone <= kMaxFluidZones; ++zone) {
    QAction* item = Widgets.FluidZoneItems[static_cast<std::size_t>(zone - 1)];
    if (item == nullptr) continue;
    // A fluid whose text cannot be made costs only its own details: zone 4 would read "Zone 4",
    // and the loop goes on to the other entries.
    try {
      item->setText(QString::fromStdString(FluidZoneEntryText(zone)));
    } catch (const std::exception&) {
      item->setText(QString("Zone %1").arg(zone));
    }
    if (zone <= network.FluidZonesCount) item->setVisible(true);
  }
}

void TCommandsController::FluidZoneClick(int N) {
  TWindowState& s = c_.State;
  const int pipeId = s.CurrentNetworkStates.CurrentPipeIdSelected;
  // Does nothing without a selected pipe or for a zone the network does not have, such as N = 5
  // when there are three zones.
  if (pipeId > 0 && N >= 1 && N <= s.CurrentNetwork->FluidZonesCount) c_.Document().SetPipeFluidZone(pipeId, N);
}

}  // namespace corvane
