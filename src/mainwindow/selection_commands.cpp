// The Edit commands: Undo and Redo over the window's undo history, Delete,
// Cut and Copy, rotation, mirroring and inversion of the selection and of
// the view, the two Adjust commands, the individual pick and the move of a
// pipe's end.

#include <QAction>
#include <QMenu>
#include <exception>

#include "mainwindow/calculate_controller.h"
#include "mainwindow/commands_controller.h"
#include "mainwindow/core/undo_replay.h"
#include "mainwindow/edit_controller.h"
#include "mainwindow/network_form.h"
#include "mainwindow/panels_controller.h"
#include "mainwindow/selection_controller.h"
#include "mainwindow/view_controller.h"

namespace corvane {
namespace {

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

void TSelectionController::ReplayUndoRecord(int actionId) {
  UndoActionRecord(*c_.State.CurrentNetwork, *c_.State.ActionLog, actionId);
}

// False at a separator or an empty record: the redo ends there.
bool TSelectionController::ReplayRedoRecord(int actionId) {
  return RedoActionRecord(*c_.State.CurrentNetwork, *c_.State.ActionLog, actionId);
}

// After Undo or Redo: no item stays picked, the tab is marked changed when
// anything came back, and the panels and the drawing show the result.
void TSelectionController::ShowReplayed(bool replayed) {
  TNetworkStates& st = c_.State.CurrentNetworkStates;
  c_.Edit->ClearNetworkStates(st);
  if (replayed) st.SystemUpdatedSinceLoad = true;
  c_.Panels->UpdatePanelsNode(st.CurrentNodeIdSelected);
  c_.Panels->UpdatePanelsPipe(st.CurrentPipeIdSelected);
  RedrawImage();
}

void TSelectionController::ToolButtonUndo1Click() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  TActionLog& log = *s.ActionLog;
  c_.Edit->ClearNetworkStates(st);
  bool replayed = false;
  try {
    // A redo that stopped on the separator of the following group leaves the
    // current position on it: step over it, so that one Undo undoes one group.
    bool first = true;
    for (int id = log.GetNextUndoActionId(); id != 0; id = log.GetNextUndoActionId()) {
      if (log.GetAction(id).Action == TActionType::ActionSeparator) {
        if (first) {
          first = false;
          continue;
        }
        break;
      }
      first = false;
      ReplayUndoRecord(id);
      replayed = true;
    }
  } catch (const std::exception&) {
    // A pool without room: the rest of the group cannot come back.
  }
  ShowReplayed(replayed);
  st.SelectionStatus = 0;
  st.SelectionPasted = false;
  c_.Edit->ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(st, true);
  s.CurrentNetwork->SetSelectedItems(st);
  c_.Calculate->SetDesignMode();
  c_.Commands->UpdateDrawingMenuFromNetwork();
}

void TSelectionController::ToolButtonRedo1Click() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  TActionLog& log = *s.ActionLog;
  c_.Edit->ClearNetworkStates(st);
  bool replayed = false;
  if (log.GetAction(log.pActionIdCurrent()).Action != TActionType::ActionSeparator) log.GetNextRedoActionId();
  try {
    for (int id = log.GetNextRedoActionId(); id != 0; id = log.GetNextRedoActionId()) {
      if (!ReplayRedoRecord(id)) break;
      replayed = true;
    }
  } catch (const std::exception&) {
    // A pool without room: the rest of the group is not redone.
  }
  ShowReplayed(replayed);
  c_.View->RefreshScreen(true);
  c_.Commands->UpdateDrawingMenuFromNetwork();
}

// ---- Delete, Copy, Cut ----

void TSelectionController::Delete1Click() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  TNetwork& network = *s.CurrentNetwork;
  TActionLog& log = *s.ActionLog;
  const int status = st.SelectionStatus;
  if (status == 0) {
    if (st.CurrentPipeIdSelected <= 0 && st.CurrentNodeIdSelected <= 0) c_.Prompt.Information(kNothingToDelete);
    if (st.CurrentPipeIdSelected > 0 && c_.Prompt.YesNo(kDeletePipeQuestion)) {
      const int pipeId = st.CurrentPipeIdSelected;
      log.Clear();
      int from = 0, to = 0;
      network.GetFromAndToNodeIds(pipeId, from, to);
      log.AddSeparator();
      // A closed pipe is recorded as closed, so that Undo brings it back closed.
      if (network.IsPipeClosed(pipeId))
        log.RemoveClosedPipeLink(from, to, network.GetPipe(pipeId));
      else
        log.RemovePipeLink(from, to, network.GetPipe(pipeId));
      network.RemovePipeLink(pipeId);
      st.CurrentPipeIdSelected = 0;
      st.PipeIdClick1 = 0;
      st.PipeIdClick2 = 0;
      st.SystemUpdatedSinceLoad = true;
    }
    if (st.CurrentNodeIdSelected > 0 && c_.Prompt.YesNo(kDeleteNodeQuestion)) {
      log.Clear();
      network.RemoveAllPipeLinksFromToNode(st.CurrentNodeIdSelected);
      network.RemoveNode(st.CurrentNodeIdSelected);
      st.CurrentNodeIdSelected = 0;
      st.NodeIdClick1 = 0;
      st.NodeIdClick2 = 0;
      st.SystemUpdatedSinceLoad = true;
    }
    c_.View->RefreshScreen(true);
    c_.Commands->UpdateDrawingMenuFromNetwork();
    return;
  }
  if (status == 1) return;
  if (!c_.Prompt.YesNo(status == 9 ? kDeletePickedQuestion : kDeleteSelectionQuestion)) return;
  log.Clear();
  network.DeleteSelectedItems();
  st.SystemUpdatedSinceLoad = true;
  st.SelectionStatus = 0;
  // Deleted pasted items leave nothing to place.
  st.SelectionPasted = false;
  c_.Calculate->SetDesignMode();
  SetEditCommandsEnabled(true);
  RedrawImage();
  c_.Commands->UpdateDrawingMenuFromNetwork();
}

void TSelectionController::FillClipboard() {
  TWindowState& s = c_.State;
  TNetwork& clipboard = *s.ClipboardNetwork;
  clipboard.Clear();
  clipboard.ConfigOptions.IsometricDrawingMode = s.CurrentNetwork->ConfigOptions.IsometricDrawingMode;
  clipboard.CopyFluidZonesFrom(*s.CurrentNetwork);
  clipboard.AddOnNetworkSelection(*s.CurrentNetwork);
  s.ClipboardFilled = true;
}

void TSelectionController::Copy1Click() {
  TWindowState& s = c_.State;
  s.CurrentNetworkStates.SelectionPasted = false;
  if (s.CurrentNetwork->GetNumberOfItemsSelected() == 0)
    c_.Prompt.Information(kNothingToCopy);
  else
    FillClipboard();
  c_.Commands->UpdateDrawingMenuFromNetwork();
}

void TSelectionController::Cut1Click() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  if (s.CurrentNetwork->GetNumberOfItemsSelected() == 0) {
    c_.Prompt.Information(kNothingToCut);
  } else if (st.SelectionStatus > 1 && c_.Prompt.YesNo(kCutQuestion)) {
    FillClipboard();
    s.CurrentNetwork->DeleteSelectedItems();
    s.ActionLog->Clear();
    st.SystemUpdatedSinceLoad = true;
    st.SelectionStatus = 0;
    st.SelectionPasted = false;
    c_.Calculate->SetDesignMode();
    SetEditCommandsEnabled(true);
    RedrawImage();
  }
  c_.Commands->UpdateDrawingMenuFromNetwork();
}

// ---- Rotate, mirror, invert ----

void TSelectionController::RotateSelection(bool Clockwise) {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  TNetwork& network = *s.CurrentNetwork;
  if (st.SelectionStatus == 0) {
    c_.Prompt.Information(kNothingToRotate);
    return;
  }
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  network.GetMinMaxXYSelection(x1, y1, x2, y2, false);
  if (network.ConfigOptions.IsometricDrawingMode) {
    if (Clockwise)
      network.RotateIsoDrawingPlus90Degrees(st, true, c_.Prompt);
    else
      network.RotateIsoDrawingMinus90Degrees(st, true, c_.Prompt);
  } else {
    bool success = false;
    if (Clockwise)
      network.RotateNormalDrawingPlus90Degrees(success, st, true, c_.Prompt);
    else
      network.RotateNormalDrawingMinus90Degrees(success, st, true, c_.Prompt);
  }
  network.GetMinMaxXYSelection(st.SelectionStartX, st.SelectionStartY, st.SelectionEndX, st.SelectionEndY, false);
  TNetworkStates& saved = s.SavedNetworkStates;
  saved.SelectionStartX = st.SelectionStartX;
  saved.SelectionStartY = st.SelectionStartY;
  saved.SelectionEndX = st.SelectionEndX;
  saved.SelectionEndY = st.SelectionEndY;
  s.MetaFileOffsetX += st.SelectionStartX - x1;
  s.MetaFileOffsetY += st.SelectionStartY - y1;
  st.SystemUpdatedSinceLoad = true;
  c_.View->RefreshScreen(true);
}

void TSelectionController::SelectionRotate90Degrees1Click() { RotateSelection(true); }

void TSelectionController::SelectionRotate90Degrees2Click() { RotateSelection(false); }

void TSelectionController::MirrorOrInvertSelection(bool Mirror) {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  TNetworkStates& saved = s.SavedNetworkStates;
  TNetwork& network = *s.CurrentNetwork;
  if (st.SelectionStatus == 0) {
    c_.Prompt.Information(Mirror ? kNothingToMirror : kNothingToInvert);
    return;
  }
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  network.GetMinMaxXYSelection(x1, y1, x2, y2, false);
  const int offset = Mirror ? x1 - st.SelectionIsoStartX : y1 - st.SelectionIsoStartY;
  if (Mirror)
    network.RotateMirrorLeftRight(st, true);
  else
    network.RotateFlipUpDown(st, true);
  network.GetMinMaxXYSelection(st.SelectionStartX, st.SelectionStartY, st.SelectionEndX, st.SelectionEndY, false);
  saved.SelectionStartX = st.SelectionStartX;
  saved.SelectionStartY = st.SelectionStartY;
  saved.SelectionEndX = st.SelectionEndX;
  saved.SelectionEndY = st.SelectionEndY;
  if (Mirror) {
    TNetwork::RotateIsoSelectionRectangleMirrorLeftRight(offset, st);
    TNetwork::RotateIsoSelectionRectangleMirrorLeftRight(offset, saved);
  } else {
    TNetwork::RotateIsoSelectionRectangleFlipUpDown(offset, st);
    TNetwork::RotateIsoSelectionRectangleFlipUpDown(offset, saved);
  }
  st.SystemUpdatedSinceLoad = true;
  c_.View->RefreshScreen(true);
}

void TSelectionController::SelectionMirror1Click() { MirrorOrInvertSelection(true); }

void TSelectionController::SelectionInvert1Click() { MirrorOrInvertSelection(false); }

void TSelectionController::MirrorOrInvertView(bool Mirror) {
  TWindowState& s = c_.State;
  const int zoom = c_.View->ZoomEntry();
  if (Mirror)
    s.CurrentNetwork->RotateMirrorLeftRight(s.CurrentNetworkStates, false);
  else
    s.CurrentNetwork->RotateFlipUpDown(s.CurrentNetworkStates, false);
  s.CurrentNetworkStates.SystemUpdatedSinceLoad = true;
  c_.View->ZoomtoFitonScreen1Click();
  c_.View->SelectZoomEntry(zoom);
  c_.View->NetWorkImageRescaleFromIndex(zoom, 2, true);
  c_.View->RefreshScreen(true);
}

void TSelectionController::RotateMirror1Click() { MirrorOrInvertView(true); }

void TSelectionController::RotateInvert1Click() { MirrorOrInvertView(false); }

// ---- Adjust, individual pick ----

void TSelectionController::AdjustSelected(bool Pipes) {
  TWindowState& s = c_.State;
  if (s.CurrentNetworkStates.SelectionStatus == 0) {
    c_.Prompt.Information(Pipes ? kNoPipesSelected : kNoNodesSelected);
    return;
  }
  TNetwork& network = *s.CurrentNetwork;
  if (c_.Ports.ConfigForm->openForm(Pipes ? TConfigTabs::ConfigDefaults : TConfigTabs::ConfigNodes,
                                    network.ConfigOptions, network, s.PumpDatabase, s.ResultsMode, true))
    s.CurrentNetworkStates.SystemUpdatedSinceLoad = true;
  c_.Calculate->StatusBarShowCalculationEngine();
  c_.Commands->ApplyConfigEditorOptions();
}

void TSelectionController::ToolButtonAdjustPipesClick() { AdjustSelected(true); }

void TSelectionController::ToolButtonAdjustNodesClick() { AdjustSelected(false); }

void TSelectionController::ToolButtonSelection2Click() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  for (const char* name :
       {"ToolButtonCursorArrow", "ToolButtonTank1", "ToolButtonPipeAdd1", "ToolButtonJoint1", "ToolButtonPumpAdd1",
        "ToolButtonDragNode", "ToolButtonDemandPressure", "ToolButtonDemandFlow"})
    if (QAction* tool = c_.Form.findChild<QAction*>(name)) tool->setChecked(false);
  for (const char* name :
       {"ToolButtonCut", "ToolButtonCopy", "ToolButtonPaste", "ToolButtonMirror", "ToolButtonInvert"})
    if (QAction* button = c_.Form.findChild<QAction*>(name)) button->setEnabled(false);
  if (QAction* pick = c_.Form.findChild<QAction*>("ToolButtonSelection2")) pick->setChecked(true);
  st.SelectionStatus = 9;
  s.ResultsMode = false;
  c_.Calculate->SetSelectionMode();
  s.CurrentDrawingObject = TDrawingObjectEnum::DrawingSelection;
  st.DrawingObject = TDrawingObjectEnum::DrawingSelection;
  st.CurrentPipeIdSelected = 0;
  st.CurrentNodeIdSelected = 0;
  st.PipeIdClick1 = 0;
  st.PipeIdClick2 = 0;
  st.NodeIdClick1 = 0;
  st.NodeIdClick2 = 0;
  SetStatusHint(kIndividualPickHint);
  st.RubberBand = false;
  c_.Commands->UpdateDrawingMenuFromNetwork();
  c_.View->RefreshScreen(true);
}

// ---- Moving a pipe's end ----

void TSelectionController::MovePipe1Click() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  TNetwork& network = *s.CurrentNetwork;
  const int pipeId = st.CurrentPipeIdSelected;
  if (pipeId < 1) return;
  int from = 0, to = 0;
  network.GetFromAndToNodeIds(pipeId, from, to);
  st.CurrentNodeIdSelected = from;
  st.NodeIdClick1 = from;
  st.NodeIdClick2 = 0;
  s.WorkPipe.Copy(network.GetPipe(pipeId));
  // A closed pipe is recorded and linked again as closed.
  s.WorkPipeClosed = network.IsPipeClosed(pipeId);
  s.ActionLog->AddSeparator();
  if (s.WorkPipeClosed)
    s.ActionLog->RemoveClosedPipeLink(from, to, network.GetPipe(pipeId));
  else
    s.ActionLog->RemovePipeLink(from, to, network.GetPipe(pipeId));
  network.RemovePipeLink(pipeId);
  st.SystemUpdatedSinceLoad = true;
  c_.Edit->ToolButtonPipeAdd1Click();
  if (QAction* pipeTool = c_.Form.findChild<QAction*>("ToolButtonPipeAdd1")) pipeTool->setChecked(true);
  st.CurrentNodeIdSelected = from;
  st.NodeIdClick1 = from;
  st.CurrentPipeIdSelected = -1;
  st.RubberBand = true;
  st.MovingPipe = true;
}

int TSelectionController::AddMovedPipeLink(int TheFromNodeId, int TheToNodeId) {
  TWindowState& s = c_.State;
  TNetwork& network = *s.CurrentNetwork;
  int id = -1;
  try {
    id = s.WorkPipeClosed ? network.AddClosedPipeLink(TheFromNodeId, TheToNodeId, s.WorkPipe)
                          : network.AddPipeLink(TheFromNodeId, TheToNodeId, s.WorkPipe);
  } catch (const std::exception&) {
    id = -1;
  }
  if (id < 1) return -1;
  s.CurrentNetworkStates.MovingPipe = false;
  s.CurrentNetworkStates.SystemUpdatedSinceLoad = true;
  return id;
}

void TSelectionController::RecordMovedPipeLink(int TheFromNodeId, int TheToNodeId, int ThePipeId) {
  TWindowState& s = c_.State;
  const TPipe& pipe = s.CurrentNetwork->GetPipe(ThePipeId);
  if (s.WorkPipeClosed)
    s.ActionLog->AddClosedPipeLink(TheFromNodeId, TheToNodeId, ThePipeId, pipe);
  else
    s.ActionLog->AddPipeLink(TheFromNodeId, TheToNodeId, ThePipeId, pipe);
  s.WorkPipeClosed = false;
}

}  // namespace corvane
