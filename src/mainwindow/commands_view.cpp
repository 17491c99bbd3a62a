// The view and configuration commands: the plan and isometric grids, the
// tank view, rubber banding, the configuration dialog's entries, the default
// pipe, the pipe colour list, the edit grid, and the window kept in line with
// the network's editor options and with the drawing and edit menus.

#include <QAction>
#include <QMainWindow>
#include <cmath>

#include "engineering/constants.h"
#include "mainwindow/commands_controller.h"
#include "mainwindow/widget_helpers.h"

namespace corvane {

namespace {

// This notice and the next one appear only when the network has nodes; an empty drawing has
// nothing to transpose.
constexpr const char* kToIsometricNotice =
    "The current drawing on the standard grid will be transposed on to the isometric grid.\r\rThe result will be a "
    "flat view of the current drawing on the isometric plane.\r\rNote: The logical model remains the same and any "
    "elevation settings remain unchanged.\r";
constexpr const char* kToStandardNotice =
    "The current drawing on the isometric grid will be transposed on to the standard square grid.\r\rVertical pipes "
    "from the isometric grid will become diagonal pipes on the standard grid, since Corvane does not allow two nodes "
    "to appear at the same point on the grid.\r\rThe result is a view from a very high overhead position where the "
    "vertical pipes can still be seen.\r\rNote: The transformation does not produce an exact plan view (where the "
    "vertical pipes would not be seen).\r";
constexpr const char* kUseAsDefaultPipeQuestion =
    "Use the values from this pipe as the default values when drawing new pipes?";
// Asked by ApplyConfigEditorOptions; the wording with "filtered" belongs to ApplyEditGridChanges.
constexpr const char* kLeaveItemsSelectedQuestion =
    "Leave items selected and return to individual item selection mode.\r";
constexpr const char* kLeaveFilteredItemsSelectedQuestion =
    "Leave filtered items selected and return to individual item selection mode.\r";

// A null action is passed over, so callers can hand in the result of a findChild that found
// nothing.
void SetEnabled(QAction* action, bool enabled) {
  if (action != nullptr) action->setEnabled(enabled);
}

// On a QAction, setChecked emits toggled but not triggered, so setting a tick this way does not
// act as a click.
void SetChecked(QAction* action, bool checked) {
  if (action != nullptr) action->setChecked(checked);
}

}  // namespace

// The two grid entries always show opposite ticks, so both are set from the one flag.
void TCommandsController::SetDrawingModeChecks(bool Isometric) {
  SetChecked(Widgets.SetIsometricDrawingMode1, Isometric);
  SetChecked(Widgets.SetStandardDrawingMode1, !Isometric);
}

// Converts the drawing and brings the view back to the zoom entry that was chosen before. The
// checks and notices belong to the click handler, so a caller of this method gets none of them.
void TCommandsController::SetIsometricDrawingMode() {
  TWindowState& s = c_.State;
  // Read before anything else, because the zoom to fit further down may change the current entry.
  savedZoomEntry_ = links_.View->ZoomEntry();
  SetDrawingModeChecks(true);
  s.ActionLog->Clear();
  c_.Document().ToIsometricDrawing(c_.Prompt);
  // The transposed drawing can lie elsewhere and have another extent, so it is fitted to the
  // screen first. Only then is the earlier zoom entry selected and the image rescaled to it.
  links_.View->ZoomtoFitonScreen1Click();
  links_.View->SelectZoomEntry(savedZoomEntry_);
  links_.View->NetWorkImageRescaleFromIndex(savedZoomEntry_, 2, true);
}

void TCommandsController::SetStandardDrawingMode() {
  TWindowState& s = c_.State;
  savedZoomEntry_ = links_.View->ZoomEntry();
  SetDrawingModeChecks(false);
  s.ActionLog->Clear();
  // Leaving the isometric grid puts the tank view ticks back to the left view if the right one was
  // ticked.
  if (Widgets.IsometricTankViewFromRight1 != nullptr && Widgets.IsometricTankViewFromRight1->isChecked()) {
    SetChecked(Widgets.IsometricTankViewFromLeft1, true);
    SetChecked(Widgets.IsometricTankViewFromRight1, false);
  }
  c_.Document().ToStandardDrawing(c_.Prompt);
  links_.View->ZoomtoFitonScreen1Click();
  links_.View->SelectZoomEntry(savedZoomEntry_);
  links_.View->NetWorkImageRescaleFromIndex(savedZoomEntry_, 2, true);
}

// Does nothing if the grid is already isometric, and refuses while selection mode is on. The
// notice only informs: once it is closed the conversion goes ahead.
void TCommandsController::SetIsometricDrawingMode1Click() {
  const TNetwork& network = *c_.State.CurrentNetwork;
  if (network.ConfigOptions.IsometricDrawingMode) return;
  if (links_.Selection->IsSelectionModeEnabled()) {
    c_.Prompt.Information(kGridChangeInSelectionModeMessage);
    return;
  }
  if (network.GetNodeCount() > 0) c_.Prompt.Information(kToIsometricNotice);
  SetIsometricDrawingMode();
}

// The same steps in the other direction, so the first test is reversed.
void TCommandsController::SetStandardDrawingMode1Click() {
  const TNetwork& network = *c_.State.CurrentNetwork;
  if (!network.ConfigOptions.IsometricDrawingMode) return;
  if (links_.Selection->IsSelectionModeEnabled()) {
    c_.Prompt.Information(kGridChangeInSelectionModeMessage);
    return;
  }
  if (network.GetNodeCount() > 0) c_.Prompt.Information(kToStandardNotice);
  SetStandardDrawingMode();
}

// One button serves both directions. It goes through the menu handlers, so the selection mode
// refusal and the notices apply here too.
void TCommandsController::ToolButtonIsometricClick() {
  c_.Document().Changed(TChange::None);
  if (c_.State.CurrentNetwork->ConfigOptions.IsometricDrawingMode)
    SetStandardDrawingMode1Click();
  else
    SetIsometricDrawingMode1Click();
}

// Both ticks are set outright instead of toggled, so choosing the entry that is already ticked
// leaves it ticked. True stands for the left view.
void TCommandsController::IsometricTankViewFromLeft1Click() {
  SetChecked(Widgets.IsometricTankViewFromLeft1, true);
  SetChecked(Widgets.IsometricTankViewFromRight1, false);
  c_.Document().SetIsometricTankView(true);
}

void TCommandsController::IsometricTankViewFromRight1Click() {
  SetChecked(Widgets.IsometricTankViewFromRight1, true);
  SetChecked(Widgets.IsometricTankViewFromLeft1, false);
  c_.Document().SetIsometricTankView(false);
}

void TCommandsController::Rubberbanding1Click() {
  QAction* item = Widgets.Rubberbanding1;
  // The new state is the opposite of the menu tick, or of the network's option when there is no
  // menu item. ApplyConfigEditorOptions relies on this: if the dialog turned the option on while
  // the tick is off, the call gives on, and both then agree.
  const bool on = item != nullptr ? !item->isChecked() : !c_.State.CurrentNetwork->ConfigOptions.RubberBanding;
  SetChecked(item, on);
  c_.State.CurrentNetwork->ConfigOptions.RubberBanding = on;
  // The status bar text is renewed only while a pipe is being added.
  if (c_.State.CurrentNetworkStates.DrawingObject == TDrawingObjectEnum::DrawingPipeAdd)
    links_.Input->SetAddPipeStatusBarTextAsNeeded();
}

// Opens the configuration dialog at the given tab. The form is given the network's own options,
// and a true result is reported as a data change.
void TCommandsController::OpenConfigForm(TConfigTabs Tab) {
  TWindowState& s = c_.State;
  TNetwork& network = *s.CurrentNetwork;
  if (c_.Ports.ConfigForm->openForm(Tab, network.ConfigOptions, network, s.PumpDatabase, s.ResultsMode, false))
    c_.Document().Changed(TChange::Data);
  // The status bar and the editor options are brought in line whatever the dialog returned.
  links_.StatusBar->StatusBarShowCalculationEngine();
  ApplyConfigEditorOptions();
}

void TCommandsController::ConfigureLabelling1Click() { OpenConfigForm(TConfigTabs::ConfigDrawing); }

void TCommandsController::ToolButtonConfigureLabellingClick() {
  c_.Document().Changed(TChange::None);
  ConfigureLabelling1Click();
}

void TCommandsController::ToolButtonConfigureUnitsClick() {
  c_.Document().Changed(TChange::None);
  ChangeUnits1Click();
}

// Refused while results are shown and while a selection is active, each with its own message,
// before the dialog opens.
void TCommandsController::ChangeDefaultPipeData1Click() {
  if (c_.State.ResultsMode) {
    c_.Prompt.Information(kDefaultPipeResultsModeMessage);
    return;
  }
  if (links_.Selection->IsActiveSelection()) {
    links_.Selection->DisplayActiveSelectionMessage("The Default Pipe values cannot be amended");
    return;
  }
  OpenConfigForm(TConfigTabs::ConfigDefaults);
}

void TCommandsController::ToolButtonDefaultPipeClick() {
  c_.Document().Changed(TChange::None);
  OpenConfigForm(TConfigTabs::ConfigDefaults);
}

void TCommandsController::BitBtnPipeDefaultsClick() {
  if (!c_.Prompt.YesNo(kUseAsDefaultPipeQuestion)) return;
  // With no pipe selected, a yes has no effect.
  if (SelectedPipe() == nullptr) return;
  c_.Document().UsePipeAsDefault(c_.State.CurrentNetworkStates.CurrentPipeIdSelected);
}

void TCommandsController::ComboBoxPipeColorsClick(int Index) {
  // The list has eighteen styles, 0 to 17. A combo box without a current entry reports -1, which
  // is turned away here as well.
  if (Index < 0 || Index >= 18) return;
  if (SelectedPipe() != nullptr)
    c_.Document().SetPipeStyle(c_.State.CurrentNetworkStates.CurrentPipeIdSelected, PipeStyleColor(Index),
                               PipeStyleLineWidth(Index));
}

// Shows the edit grid over the window and tidies up once it closes. The code after OpenForm counts
// on that call returning only when the grid is done.
void TCommandsController::OpenEditGrid() {
  TWindowState& s = c_.State;
  // The frame geometry takes in the title bar and borders, so the grid is sized from the whole
  // window and not just its contents.
  const QRect frame = w_.Window->frameGeometry();
  const TRect dimmer = c_.Ports.FormDimmer->GetNonExtendedFormDimensions(
      TWindowGeometry{frame.left(), frame.top(), frame.width(), frame.height()});
  // The grid zooms the drawing it covers to the items picked in it; closed,
  // it gives the view back as it stood.
  const TViewPlace place = links_.View->Place();
  // The flag must be true for exactly as long as OpenForm runs; other code can read it from the
  // window state.
  s.EditGridShowing = true;
  c_.Ports.PipeDataForm->OpenForm(*s.CurrentNetwork, s.PumpDatabase, dimmer);
  s.EditGridShowing = false;
  links_.View->ShowPlace(place);
  // No result is taken from the grid, so the data is reported as changed after every use.
  c_.Document().Changed(TChange::Data);
  ApplyEditGridChanges();
}

void TCommandsController::EditGridClick() {
  if (c_.State.ResultsMode) {
    c_.Prompt.Information(kEditGridResultsModeMessage);
    return;
  }
  OpenEditGrid();
}

void TCommandsController::ToolButtonEditGridClick() {
  TNetworkStates& states = c_.State.CurrentNetworkStates;
  // The single selection is dropped and announced before the grid opens, so the redraw below no
  // longer shows it.
  states.CurrentNodeIdSelected = 0;
  states.CurrentPipeIdSelected = 0;
  c_.Document().Changed(TChange::Selection);
  // The grid opens over the drawing as it now stands.
  c_.Screen->DrawNow();
  OpenEditGrid();
}

// Clears the selection's start and end, then enables the individual selection tool and acts as if
// it had been clicked. The enabling comes first so that the tool is available when its click
// handler runs.
void TCommandsController::ReturnToIndividualSelection() {
  links_.Selection->ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(c_.State.CurrentNetworkStates, true);
  SetToolsEnabled(*w_.Window, {"ToolButtonSelection2"}, true);
  links_.SelectionTool->ToolButtonSelection2Click();
}

void TCommandsController::ApplyEditGridChanges() {
  TWindowState& s = c_.State;
  TNetworkStates& states = s.CurrentNetworkStates;
  const TNetwork& network = *s.CurrentNetwork;
  // The question appears only if something is still selected and the selection came from the
  // grid's filter or has status 9. Yes keeps the items selected; no goes back to the arrow tool.
  if ((c_.Ports.PipeDataForm->IsFilteredByCriteria() || states.SelectionStatus == 9) &&
      (network.GetPipeSelectedCount() > 0 || network.GetNumberOfNodesSelected() > 0)) {
    if (c_.Prompt.YesNo(kLeaveFilteredItemsSelectedQuestion))
      ReturnToIndividualSelection();
    else
      links_.Selection->ToolButtonCursorArrowClick();
  }
  // Done whatever the answer was: a pair of clicks begun before the grid opened must not be
  // completed afterwards.
  states.NodeIdClick1 = 0;
  states.NodeIdClick2 = 0;
  states.PipeIdClick1 = 0;
  states.PipeIdClick2 = 0;
}

// Brings the window in line with the network's editor options after the configuration dialog:
// rubber banding, the results form, what is left of a selection, then the displays.
void TCommandsController::ApplyConfigEditorOptions() {
  TWindowState& s = c_.State;
  TNetwork& network = *s.CurrentNetwork;
  // The click handler flips the tick, so it may be called only when tick and option disagree.
  // Called when they agree, it would turn the option the wrong way.
  if (Widgets.Rubberbanding1 != nullptr && network.ConfigOptions.RubberBanding != Widgets.Rubberbanding1->isChecked())
    Rubberbanding1Click();
  // The results form is moved only in results mode, when the current tab wants it shown and it is
  // in fact visible.
  if (s.ResultsMode && s.Tab(s.CurrentTabIndex).FormResultsShow && c_.Ports.FormResults->Visible())
    c_.Ports.FormResults->PositionFormAsNeeded(network);
  TNetworkStates& states = s.CurrentNetworkStates;
  const int pipes = network.GetPipeSelectedCount();
  const int nodes = network.GetNumberOfNodesSelected();
  if (states.SelectionStatus == 9) {
    // With the edit grid still open the question is left out.
    if (!c_.Ports.PipeDataForm->Visible() && (pipes > 0 || nodes > 0)) {
      if (c_.Prompt.YesNo(kLeaveItemsSelectedQuestion))
        ReturnToIndividualSelection();
      else
        links_.Selection->ToolButtonCursorArrowClick();
    }
  } else if (pipes == 0 && nodes == 0) {
    // Nothing is selected and the status is not 9, so remains of an unfinished selection are
    // cleared and the status goes back to zero.
    links_.Selection->ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(states, true);
    states.SelectionStatus = 0;
  }
  // Both kinds of change go out in one announcement, after the selection state has settled.
  c_.Document().Announce(TChange::Data | TChange::Selection);
  RefreshResultsSheetIfShown();
}

// Sets the ticks and the enabled state of the drawing and edit menus from scratch. Edit entries
// are first all enabled, then switched off by rule, and a later rule overrides an earlier one, so
// the order of the blocks matters.
void TCommandsController::UpdateDrawingMenuFromNetwork() {
  TWindowState& s = c_.State;
  const TNetwork& network = *s.CurrentNetwork;
  const TNetworkStates& states = s.CurrentNetworkStates;
  const TCommandsWidgets& w = Widgets;
  const bool selecting = states.DrawingObject == TDrawingObjectEnum::DrawingSelection;
  for (QAction* item : {w.ToolButtonIsometric, w.SetStandardDrawingMode1, w.SetIsometricDrawingMode1,
                        w.IsometricTankViewFromLeft1, w.IsometricTankViewFromRight1, w.RotateMirror1, w.RotateInvert1})
    SetEnabled(item, !selecting);
  SetDrawingModeChecks(network.ConfigOptions.IsometricDrawingMode);
  // The sign of the angle decides the tank view: zero or above ticks left, below zero ticks right.
  // An angle of -0.5 ticks right.
  SetChecked(w.IsometricTankViewFromLeft1, network.IsometricXRadAng >= 0);
  SetChecked(w.IsometricTankViewFromRight1, network.IsometricXRadAng < 0);

  auto action = [this](const char* name) { return w_.Window->findChild<QAction*>(name); };
  QAction* undo = action("Undo1");
  QAction* redo = action("Redo1");
  QAction* cut = action("Cut1");
  QAction* copy = action("Copy1");
  QAction* paste = action("Paste1");
  QAction* del = action("Delete1");
  const std::array<QAction*, 4> selectionItems = {action("SelectionRotate90Degrees1"),
                                                  action("SelectionRotate90Degrees2"), action("SelectionMirror1"),
                                                  action("SelectionInvert1")};
  for (QAction* item : {undo, redo, cut, copy, paste, del}) SetEnabled(item, true);
  for (QAction* item : selectionItems) SetEnabled(item, true);
  // Delete needs a target: a selection under way, a node or a pipe.
  if (states.SelectionStatus == 0 && states.CurrentNodeIdSelected == 0 && states.CurrentPipeIdSelected == 0)
    SetEnabled(del, false);
  if (states.SelectionStatus == 0 || states.SelectionStatus == 9) {
    for (QAction* item : {cut, copy, paste}) SetEnabled(item, false);
    for (QAction* item : selectionItems) SetEnabled(item, false);
  }
  // Must follow the block above, which switches paste off. A filled clipboard makes paste
  // available even with nothing selected.
  if (s.ClipboardFilled) SetEnabled(paste, true);
  SetEnabled(w.EditGrid, true);
  SetEnabled(w.EditGrid2, true);
  // Comes last so that results mode wins. With a filled clipboard, paste is switched on just above
  // and off again here. EditGrid is not in the list and stays enabled.
  if (s.ResultsMode) {
    for (QAction* item : {undo, redo, del, cut, copy, paste, w.EditGrid2}) SetEnabled(item, false);
    for (QAction* item : selectionItems) SetEnabled(item, false);
  }
}

void TCommandsController::UpdateNominalPipeSizes() {
  // Uses the same nominal size set that the pipe size dialog works on.
  c_.State.CurrentNetwork->UpdateNominalPipeSizes(*c_.State.PipeNominalSizeSet);
}

}  // namespace corvane
