// The Edit commands: Undo and Redo over the window's undo history, Delete,
// Cut and Copy, rotation, mirroring and inversion of the selection and of
// the view, the two Adjust commands, the individual pick and the move of a
// pipe's end.

#include <QAction>
#include <QMainWindow>
#include <QMenu>

#include "mainwindow/selection_controller.h"

namespace corvane {
namespace {

// The texts separate their lines with \r, which the Qt prompt shows as line breaks.
constexpr const char* kNothingToDelete =
    "No Items are selected. \r\rHighlight a pipe or node, or use the selection tool to draw a rectangle around a "
    "group of items you wish to delete, and then click on the delete button in the toolbar.";
constexpr const char* kDeletePipeQuestion = "Are you sure you wish to delete the current highlighted pipe? ";
constexpr const char* kDeleteNodeQuestion =
    "Are you sure you wish to delete the current highlighted node and all pipes that connect to the highlighted "
    "node?\r\rYou will not be able to undo this action.";
constexpr const char* kDeletePickedQuestion =
    "Are you sure you wish to delete the selected Items?\r\rAny pipes that connect to selected nodes will also be "
    "deleted.\r\rYou will not be able to undo this action.";
constexpr const char* kDeleteSelectionQuestion =
    "Are you sure you wish to delete the selected Nodes and all pipes that connect to these nodes?\r\rYou will not "
    "be able to undo this action.";
constexpr const char* kNothingToCopy =
    "Nothing to Copy. No items are selected. \r\rThe selection rectangle must enclose a node or other selectable "
    "item before the Copy function can be used.";
constexpr const char* kNothingToCut =
    "Nothing to Cut. No items are selected. \r\rThe selection rectangle must enclose a node or other selectable item "
    "before the Cut function can be used.";
constexpr const char* kCutQuestion =
    "Are you sure you wish to cut the selected Nodes \rand all pipes that connect to these nodes?\r\rYou will not be "
    "able to undo this action, however \ryou will be able to paste back the cut items.";
constexpr const char* kNothingToRotate = "Nothing to Rotate. No Items are selected. ";
constexpr const char* kNothingToMirror = "Nothing to Mirror. No Items are selected. ";
constexpr const char* kNothingToInvert = "Nothing to Invert. No Items are selected. ";
constexpr const char* kNoPipesSelected =
    "No Pipes are selected.\r\rUse the selection tool to select a group of pipes and then use this tool to amend the "
    "properties of the pipes in one operation.";
constexpr const char* kNoNodesSelected =
    "No Nodes are selected.\r\rUse the selection tool to select a group of nodes and then use this tool to amend the "
    "properties of the nodes in one operation.";
constexpr const char* kIndividualPickHint =
    " Select Items: Left click on a pipe or node to select items then use Adjust Pipes/Nodes buttons. Right click to "
    "exit selection mode.";

}  // namespace

// ---- Undo and Redo ----

// After Undo or Redo: no item stays picked; the document has marked the tab
// changed when anything came back and announced it.
void TSelectionController::ClearAfterReplay() { links_.Selection->ClearNetworkStates(c_.State.CurrentNetworkStates); }

// The states are cleared before the replay, so that no highlighted id is left naming an item the
// replay takes away, and again after it. Unlike Redo, Undo also closes an open selection: status
// 0, nothing left to place, the box cleared, the items marked anew from that cleared box, then
// design mode. The menu is updated last, when the log and the selection have reached their final
// state.
void TSelectionController::ToolButtonUndo1Click() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  links_.Selection->ClearNetworkStates(st);
  c_.Document().Undo(*s.ActionLog);
  ClearAfterReplay();
  st.SelectionStatus = 0;
  st.SelectionPasted = false;
  links_.Selection->ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(st, true);
  s.CurrentNetwork->SetSelectedItems(st);
  links_.Modes->SetDesignMode();
  links_.Commands->UpdateDrawingMenuFromNetwork();
}

// Clears the states on both sides of the replay as Undo does, but does not itself reset
// SelectionStatus, the box or the mode.
void TSelectionController::ToolButtonRedo1Click() {
  TWindowState& s = c_.State;
  links_.Selection->ClearNetworkStates(s.CurrentNetworkStates);
  c_.Document().Redo(*s.ActionLog);
  ClearAfterReplay();
  links_.Commands->UpdateDrawingMenuFromNetwork();
}

// ---- Delete, Copy, Cut ----

void TSelectionController::Delete1Click() {
  // SelectionStatus decides what goes: at 0 the highlighted pipe or node, at 1 nothing, since the
  // box is still being drawn, and otherwise the whole selection. For 9, the individual pick, only
  // the wording of the question differs.
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  TActionLog& log = *s.ActionLog;
  const int status = st.SelectionStatus;
  if (status == 0) {
    // An id of zero or below means nothing is highlighted; MovePipe1Click leaves -1 in
    // CurrentPipeIdSelected.
    if (st.CurrentPipeIdSelected <= 0 && st.CurrentNodeIdSelected <= 0) c_.Prompt.Information(kNothingToDelete);
    if (st.CurrentPipeIdSelected > 0 && c_.Prompt.YesNo(kDeletePipeQuestion)) {
      // The id is copied and the highlighted and clicked ids are zeroed before the pipe goes, so
      // that a redraw set off by the deletion finds no state naming a pipe that is gone. The node
      // below is handled in the same order.
      const int pipeId = st.CurrentPipeIdSelected;
      st.CurrentPipeIdSelected = 0;
      st.PipeIdClick1 = 0;
      st.PipeIdClick2 = 0;
      c_.Document().DeletePipe(pipeId, log);
    }
    // A test of its own, not an else: with a pipe and a node both highlighted, each gets its
    // question, and a No to the first does not skip the second.
    if (st.CurrentNodeIdSelected > 0 && c_.Prompt.YesNo(kDeleteNodeQuestion)) {
      const int nodeId = st.CurrentNodeIdSelected;
      st.CurrentNodeIdSelected = 0;
      st.NodeIdClick1 = 0;
      st.NodeIdClick2 = 0;
      c_.Document().DeleteNode(nodeId, log);
    }
    links_.Commands->UpdateDrawingMenuFromNetwork();
    return;
  }
  if (status == 1) return;
  if (!c_.Prompt.YesNo(status == 9 ? kDeletePickedQuestion : kDeleteSelectionQuestion)) return;
  c_.Document().DeleteSelection(log);
  st.SelectionStatus = 0;
  // Deleted pasted items leave nothing to place.
  st.SelectionPasted = false;
  links_.Modes->SetDesignMode();
  // The individual pick disables the Cut, Copy, Paste, Mirror and Invert buttons, so leaving a
  // selection has to enable the edit commands again.
  SetEditCommandsEnabled(true);
  links_.Commands->UpdateDrawingMenuFromNetwork();
}

void TSelectionController::FillClipboard() {
  TWindowState& s = c_.State;
  TNetwork& clipboard = *s.ClipboardNetwork;
  // Emptied first, so that a new copy replaces the previous one instead of joining it. The options
  // and the fluid zones follow before the items, so that the items arrive in a network that
  // already holds the zones they belong to.
  clipboard.Clear();
  clipboard.ConfigOptions.IsometricDrawingMode = s.CurrentNetwork->ConfigOptions.IsometricDrawingMode;
  // The standard gas flows copied are held under the copied system's
  // standard conditions, which a paste into another system expresses anew.
  clipboard.ConfigOptions.GasFlowTemperaturePressureModel =
      s.CurrentNetwork->ConfigOptions.GasFlowTemperaturePressureModel;
  clipboard.CopyFluidZonesFrom(*s.CurrentNetwork);
  clipboard.AddOnNetworkSelection(*s.CurrentNetwork);
  // EndSelectionMode reads this flag and empties the undo history when it is set.
  s.ClipboardFilled = true;
}

void TSelectionController::Copy1Click() {
  TWindowState& s = c_.State;
  // Cleared even when there turns out to be nothing to copy. While it is set, EndSelectionMode may
  // ask whether the pasted items are to be renamed.
  s.CurrentNetworkStates.SelectionPasted = false;
  if (s.CurrentNetwork->GetNumberOfItemsSelected() == 0)
    c_.Prompt.Information(kNothingToCopy);
  else
    FillClipboard();
  links_.Commands->UpdateDrawingMenuFromNetwork();
}

void TSelectionController::Cut1Click() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  // If items are marked selected while the status is still 0 or 1, neither the notice nor the
  // question appears and only the menu is updated.
  if (s.CurrentNetwork->GetNumberOfItemsSelected() == 0) {
    c_.Prompt.Information(kNothingToCut);
  } else if (st.SelectionStatus > 1 && c_.Prompt.YesNo(kCutQuestion)) {
    // The copy comes before the deletion, because it reads the selected items out of the current
    // network; afterwards there would be nothing left to read.
    FillClipboard();
    c_.Document().DeleteSelection(*s.ActionLog);
    st.SelectionStatus = 0;
    st.SelectionPasted = false;
    links_.Modes->SetDesignMode();
    SetEditCommandsEnabled(true);
  }
  links_.Commands->UpdateDrawingMenuFromNetwork();
}

// ---- Rotate, mirror, invert ----

void TSelectionController::RotateSelection(bool Clockwise) {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  if (st.SelectionStatus == 0) {
    c_.Prompt.Information(kNothingToRotate);
    return;
  }
  const TPoint before = c_.Document().RotateSelection(Clockwise, c_.Prompt);
  // While the status is 3, SelectionToolMove works out the box from SavedNetworkStates. Without
  // the rotated corners here, the next mouse move would bring back the box as it was before the
  // rotation.
  TNetworkStates& saved = s.SavedNetworkStates;
  saved.SelectionStartX = st.SelectionStartX;
  saved.SelectionStartY = st.SelectionStartY;
  saved.SelectionEndX = st.SelectionEndX;
  saved.SelectionEndY = st.SelectionEndY;
  // The view scrolls by as much as the start corner moved, so the corner keeps its place on the
  // screen. A corner going from 100 to 130 adds 30 to the offset.
  s.MetaFileOffsetX += st.SelectionStartX - before.X;
  s.MetaFileOffsetY += st.SelectionStartY - before.Y;
}

void TSelectionController::SelectionRotate90Degrees1Click() { RotateSelection(true); }

void TSelectionController::SelectionRotate90Degrees2Click() { RotateSelection(false); }

void TSelectionController::MirrorOrInvertSelection(bool Mirror) {
  TWindowState& s = c_.State;
  if (s.CurrentNetworkStates.SelectionStatus == 0) {
    c_.Prompt.Information(Mirror ? kNothingToMirror : kNothingToInvert);
    return;
  }
  c_.Document().MirrorOrInvertSelection(Mirror, s.SavedNetworkStates);
}

void TSelectionController::SelectionMirror1Click() { MirrorOrInvertSelection(true); }

void TSelectionController::SelectionInvert1Click() { MirrorOrInvertSelection(false); }

void TSelectionController::MirrorOrInvertView(bool Mirror) {
  // The zoom entry is read before the view is fitted to the screen, so that the same entry can be
  // selected and applied again afterwards.
  const int zoom = links_.View->ZoomEntry();
  c_.Document().MirrorOrInvertDrawing(Mirror);
  links_.View->ZoomtoFitonScreen1Click();
  links_.View->SelectZoomEntry(zoom);
  links_.View->NetWorkImageRescaleFromIndex(zoom, 2, true);
}

void TSelectionController::RotateMirror1Click() { MirrorOrInvertView(true); }

void TSelectionController::RotateInvert1Click() { MirrorOrInvertView(false); }

// ---- Adjust, individual pick ----

void TSelectionController::AdjustSelected(bool Pipes) {
  TWindowState& s = c_.State;
  // Only the status is tested, not whether the selection holds a pipe or a node: the individual
  // pick opens the form even with nothing picked yet.
  if (s.CurrentNetworkStates.SelectionStatus == 0) {
    c_.Prompt.Information(Pipes ? kNoPipesSelected : kNoNodesSelected);
    return;
  }
  TNetwork& network = *s.CurrentNetwork;
  // The form's answer decides only whether a data change is announced. The status bar and the
  // editor options are refreshed after either answer.
  if (c_.Ports.ConfigForm->openForm(Pipes ? TConfigTabs::ConfigDefaults : TConfigTabs::ConfigNodes,
                                    network.ConfigOptions, network, s.PumpDatabase, s.ResultsMode, true))
    c_.Document().Changed(TChange::Data);
  links_.StatusBar->StatusBarShowCalculationEngine();
  links_.Commands->ApplyConfigEditorOptions();
}

void TSelectionController::ToolButtonAdjustPipesClick() { AdjustSelected(true); }

void TSelectionController::ToolButtonAdjustNodesClick() { AdjustSelected(false); }

void TSelectionController::ToolButtonSelection2Click() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  for (const char* name :
       {"ToolButtonCursorArrow", "ToolButtonTank1", "ToolButtonPipeAdd1", "ToolButtonJoint1", "ToolButtonPumpAdd1",
        "ToolButtonDragNode", "ToolButtonDemandPressure", "ToolButtonDemandFlow"})
    if (QAction* tool = w_.Window->findChild<QAction*>(name)) tool->setChecked(false);
  for (const char* name :
       {"ToolButtonCut", "ToolButtonCopy", "ToolButtonPaste", "ToolButtonMirror", "ToolButtonInvert"})
    if (QAction* button = w_.Window->findChild<QAction*>(name)) button->setEnabled(false);
  if (QAction* pick = w_.Window->findChild<QAction*>("ToolButtonSelection2")) pick->setChecked(true);
  // At 9, SelectionToolLeftPress switches single items on and off instead of starting a box, and
  // Delete1Click asks about the picked items.
  st.SelectionStatus = 9;
  s.ResultsMode = false;
  links_.Modes->SetSelectionMode();
  s.CurrentDrawingObject = TDrawingObjectEnum::DrawingSelection;
  st.DrawingObject = TDrawingObjectEnum::DrawingSelection;
  // The earlier highlight and clicks are dropped, so that a later command does not take them for
  // its target beside the picked items.
  st.CurrentPipeIdSelected = 0;
  st.CurrentNodeIdSelected = 0;
  st.PipeIdClick1 = 0;
  st.PipeIdClick2 = 0;
  st.NodeIdClick1 = 0;
  st.NodeIdClick2 = 0;
  SetStatusHint(kIndividualPickHint);
  st.RubberBand = false;
  links_.Commands->UpdateDrawingMenuFromNetwork();
  // Announced last, with the states complete: outside a running event loop the screen updater
  // draws within this very call.
  c_.Document().Announce(TChange::Selection);
}

// ---- Moving a pipe's end ----

void TSelectionController::MovePipe1Click() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  TNetwork& network = *s.CurrentNetwork;
  const int pipeId = st.CurrentPipeIdSelected;
  // Covers 0, nothing highlighted, as well as the -1 left by an earlier move.
  if (pipeId < 1) return;
  int from = 0, to = 0;
  // The ends are read while the pipe is still linked. Only the from node is used further: the pipe
  // keeps that end, and the other end is placed anew.
  network.GetFromAndToNodeIds(pipeId, from, to);
  st.CurrentNodeIdSelected = from;
  st.NodeIdClick1 = from;
  st.NodeIdClick2 = 0;
  // WorkPipe and WorkPipeClosed carry the pipe and its closed state over to AddMovedPipeLink and
  // RecordMovedPipeLink, so nothing else may overwrite them while the move lasts.
  c_.Document().UnlinkPipeEnd(pipeId, s.WorkPipe, s.WorkPipeClosed, *s.ActionLog);
  links_.Selection->ToolButtonPipeAdd1Click();
  if (QAction* pipeTool = w_.Window->findChild<QAction*>("ToolButtonPipeAdd1")) pipeTool->setChecked(true);
  // Set again after the pipe tool's click, so that the from node is the start of the new link
  // whatever the click did to the picked ids.
  st.CurrentNodeIdSelected = from;
  st.NodeIdClick1 = from;
  st.CurrentPipeIdSelected = -1;
  st.RubberBand = true;
  st.MovingPipe = true;
}

// An id below 1 means no link was made. MovingPipe then stays true, so the move is still open and
// another node can be tried.
int TSelectionController::AddMovedPipeLink(int TheFromNodeId, int TheToNodeId) {
  TWindowState& s = c_.State;
  const int id = c_.Document().RelinkPipe(TheFromNodeId, TheToNodeId, s.WorkPipe, s.WorkPipeClosed);
  if (id >= 1) s.CurrentNetworkStates.MovingPipe = false;
  return id;
}

// To be called after AddMovedPipeLink, with the id it returned: RelinkPipe is not given the log,
// so the new link is recorded here.
void TSelectionController::RecordMovedPipeLink(int TheFromNodeId, int TheToNodeId, int ThePipeId) {
  TWindowState& s = c_.State;
  const TPipe& pipe = s.CurrentNetwork->GetPipe(ThePipeId);
  // The log learns the standard gas conditions before it takes the pipe, since standard gas flows
  // mean something only under the conditions they were expressed in.
  s.ActionLog->HoldGasFlowsUnder(s.CurrentNetwork->ConfigOptions.GasFlowTemperaturePressureModel);
  if (s.WorkPipeClosed)
    s.ActionLog->AddClosedPipeLink(TheFromNodeId, TheToNodeId, ThePipeId, pipe);
  else
    s.ActionLog->AddPipeLink(TheFromNodeId, TheToNodeId, ThePipeId, pipe);
  // Cleared only here, because both steps read it. Cleared in AddMovedPipeLink, it would make a
  // closed pipe be recorded as an open one.
  s.WorkPipeClosed = false;
}

}  // namespace corvane
