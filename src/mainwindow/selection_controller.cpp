/*
 * Turns mouse presses, moves and releases into a selection that can be boxed, dragged, placed,
 * attached or deleted, and assigns boxed items to a fluid zone. The handlers share
 * SelectionStatus: 0 no box, 1 box being drawn, 2 box closed, 3 items moving, 4 moved items at
 * rest, 9 items picked one by one. A first drag leads from 0 through 1 to 2, a second from 2
 * through 3 to 4. PlaceSelection then ends the selection or asks what to do about a conflict.
 * SavedNetworkStates and DragStartX/Y hold the start of a drag, from which each move is measured.
 */
#include "mainwindow/selection_controller.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "drawing/painter_canvas.h"
#include "mainwindow/core/hit_testing.h"
#include "mainwindow/drawing_view.h"
#include "windowports/cursors.h"

namespace corvane {
namespace {

// TColor has blue in its high byte and red in its low one: 0x00FFFF is no blue, full green and
// full red, hence yellow.
constexpr TColor kSelectionHintYellow = 0x00FFFF;
constexpr TColor kStyleChosen = 0xFFE6C6;

constexpr const char* kSelectionModeHint =
    " Selection Mode: Left click and hold down while dragging to select items. Right click to exit selection mode.";
constexpr const char* kPipeCrossesHint =
    "The selection cannot be moved to this position.\rA pipe from one of the nodes now crosses over another node or "
    "pipe.\r\rThis type of drawing is not allowed to avoid confusion.\r\rYou can reposition the selected "
    "items.\r\rOR\r\rYou can delete the selected items.\r\r";
constexpr const char* kCannotMoveHere = "The selection cannot be moved to this position.";
constexpr const char* kRepositionOrDelete =
    "\r\rYou can reposition the selected items.\r\rOR\r\rYou can delete the selected items.\r\r";
constexpr const char* kAttachOne =
    "The selection contains a node that is positioned over an existing node.\r\rDo you want to attach the selection "
    "on to the existing node?\r\r";
constexpr const char* kAttachMany =
    "The selection contains multiple nodes that are positioned over existing nodes.\r\rDo you want to attach the "
    "selection on to the existing nodes?\r\r";
constexpr const char* kAttachDemandsNote =
    "NOTE: Any in flow and out flow demands on nodes that are moved will be lost when connected to another node.";
constexpr const char* kAttachNoUndoNote = "NOTE: You will not be able to undo this action.";
constexpr const char* kAttachFailedOne = "There was an error connecting on to the existing node.";
constexpr const char* kAttachFailedMany = "There was an error connecting on to existing nodes.";
constexpr const char* kAutoNameQuestion =
    "The names/ids of the pasted items were copied from the original items.\r\rDo you wish to auto update the item "
    "names to match the actual pipe and node ids?\r";

// The drawing tools that entering a selection releases.
constexpr const char* kReleasedTools[] = {"ToolButtonCursorArrow",    "ToolButtonTank1",     "ToolButtonPipeAdd1",
                                          "ToolButtonJoint1",         "ToolButtonPumpAdd1",  "ToolButtonDragNode",
                                          "ToolButtonDemandPressure", "ToolButtonDemandFlow"};

// A null panel is accepted, so callers need not check whether the style menu exists. Without
// autoFillBackground the palette colour set here would not be painted behind the panel.
void SetPanelStyle(QFrame* panel, bool chosen) {
  if (panel == nullptr) return;
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, TPainterCanvas::ToQColor(chosen ? kStyleChosen : kPanelColour));
  panel->setPalette(palette);
  panel->setAutoFillBackground(true);
  panel->setFrameStyle(chosen ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
}

}  // namespace

// The box or the selection's marks follow the mouse: the drawing alone is
// drawn again.
void TSelectionController::RedrawImage() { c_.Document().Announce(TChange::View); }

// The text goes straight to the panel, while the colour is only stored in the window state for
// whoever paints the status bar.
void TSelectionController::SetStatusHint(const char* text) {
  w_.StatusBarPanels[2]->setText(text);
  c_.State.StatusBarHintColor = kSelectionHintYellow;
}

void TSelectionController::SetCursorSlot(int slot) { w_.NetworkImage->viewport()->setCursor(CursorOfSlot(slot)); }

// ---- Style menu ----

void TSelectionController::MarkSelectionStyleMenu() {
  const bool iso = c_.State.CurrentNetwork->IsometricSelection;
  SetPanelStyle(PanelSelectionStyleRectangular, !iso);
  SetPanelStyle(PanelSelectionStyleIsometric, iso);
}

void TSelectionController::HideSelectionStyleMenu() {
  if (PanelSelectionStyleMenu != nullptr) PanelSelectionStyleMenu->hide();
}

// A menu that was never created counts as hidden.
bool TSelectionController::SelectionStyleMenuVisible() const {
  return PanelSelectionStyleMenu != nullptr && PanelSelectionStyleMenu->isVisible();
}

// The style is stored before the mode is entered, since the box cursor and the choice of items
// depend on it.
void TSelectionController::SetSelectionStyle(bool IsometricSelection) {
  c_.State.CurrentNetwork->IsometricSelection = IsometricSelection;
  MarkSelectionStyleMenu();
  EnterSelectionMode();
}

void TSelectionController::RectangularSelectionClick() {
  c_.State.CurrentNetwork->IsometricSelection = false;
  EnterSelectionMode();
}

void TSelectionController::IsometricSelectionClick() {
  c_.State.CurrentNetwork->IsometricSelection = true;
  EnterSelectionMode();
}

void TSelectionController::ToolButtonSelectionClick() {
  // The style choice exists for isometric drawings only; otherwise selection mode starts at once
  // with the style the network already has.
  if (!c_.State.CurrentNetwork->ConfigOptions.IsometricDrawingMode) {
    EnterSelectionMode();
    return;
  }
  MarkSelectionStyleMenu();
  if (PanelSelectionStyleMenu != nullptr) {
    // Over the drawing tool bar, from the selection button to its right end.
    QToolBar* bar = w_.ToolBarDrawing;
    // Fallback when the button is not found: the menu then covers the bar from its left end at the
    // bar's height.
    int left = bar->x();
    int height = bar->height();
    if (QAction* select = w_.Window->findChild<QAction*>("ToolButtonSelection"))
      if (QWidget* button = bar->widgetForAction(select)) {
        left = button->mapTo(w_.Window, QPoint(0, 0)).x();
        height = button->height();
      }
    // The menu starts one pixel left of the button and is at least 40 wide. With the bar at 0, 600
    // wide, and the button at 120, it starts at 119 and is 480 wide.
    PanelSelectionStyleMenu->setGeometry(left - 1, bar->y(), std::max(40, bar->x() + bar->width() - left), height);
    for (QFrame* panel : {PanelSelectionStyleRectangular, PanelSelectionStyleIsometric}) panel->setFixedHeight(height);
    PanelSelectionStyleMenu->show();
    PanelSelectionStyleMenu->raise();
  }
  // The mode is entered with the current style while the menu is still open, so a box can be drawn
  // without choosing a style first.
  SetSelectionStyle(c_.State.CurrentNetwork->IsometricSelection);
}

// ---- Entering and ending selection mode ----

void TSelectionController::EnterSelectionMode() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  if (QAction* select = w_.Window->findChild<QAction*>("ToolButtonSelection")) select->setChecked(true);
  st.CurrentPipeIdSelected = 0;
  st.CurrentNodeIdSelected = 0;
  for (const char* name : kReleasedTools)
    if (QAction* tool = w_.Window->findChild<QAction*>(name)) tool->setChecked(false);
  links_.Modes->SetSelectionMode();
  s.ResultsMode = false;
  SetStatusHint(kSelectionModeHint);
  // The drawing object is held twice, for the window and for the tab's states, and both have to
  // change together.
  s.CurrentDrawingObject = TDrawingObjectEnum::DrawingSelection;
  st.DrawingObject = TDrawingObjectEnum::DrawingSelection;
  st.RubberBand = false;
  // Status 0 makes the next left press start a new box, and with SelectionPasted cleared, ending
  // this selection asks no question about names.
  st.SelectionStatus = 0;
  st.SelectionPasted = false;
  // False here, where the paths that end a selection pass true. ToolButtonSelectionClick may have
  // shown the style menu just before this call.
  links_.Selection->ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(st, false);
  st.CursorX = 0;
  st.CursorY = 0;
  links_.Commands->UpdateDrawingMenuFromNetwork();
  c_.Document().Announce(TChange::Selection);
}

void TSelectionController::EndSelectionMode() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  TNetwork& network = *s.CurrentNetwork;
  // The renaming works on the selected items, so it has to come before the box is cleared and
  // SetSelectedItems marks the items anew. The question appears only for a pasted selection with
  // at least one node.
  if (st.SelectionPasted && network.GetNumberOfNodesSelected() > 0 && c_.Prompt.YesNo(kAutoNameQuestion))
    network.UpdateSelectedItemsToAutoNameIds();
  st.SelectionStatus = 0;
  st.SelectionPasted = false;
  links_.Selection->ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(st, true);
  network.SetSelectedItems(st);
  links_.Modes->SetDesignMode();
  // Once something has been copied or cut, ending a selection empties the undo history, even if
  // nothing was pasted.
  if (s.ClipboardFilled) s.ActionLog->Clear();
  SetEditCommandsEnabled(true);
}

// ---- The box ----

void TSelectionController::StartBox(int X, int Y) {
  // All corners, rectangular and isometric, start at the pressed point, so the box has no size
  // until the mouse moves.
  TNetworkStates& st = c_.State.CurrentNetworkStates;
  st.SelectionStatus = 1;
  st.SelectionStartX = st.SelectionEndX = st.SelectionIsoStartX = st.SelectionIsoEndX = X;
  st.SelectionStartY = st.SelectionEndY = st.SelectionIsoStartY = st.SelectionIsoEndY = Y;
}

void TSelectionController::FollowBox(int X, int Y) {
  TNetworkStates& st = c_.State.CurrentNetworkStates;
  st.SelectionEndX = st.SelectionIsoEndX = X;
  st.SelectionEndY = st.SelectionIsoEndY = Y;
  RedrawImage();
}

// Sorts X and Y separately, so that start is the smaller of each whatever the direction of the
// drag: from (300, 200) to (100, 250) becomes start (100, 200), end (300, 250). The isometric
// corners keep the order in which they were drawn.
void TSelectionController::OrderBox() {
  TNetworkStates& st = c_.State.CurrentNetworkStates;
  if (st.SelectionStartX > st.SelectionEndX) std::swap(st.SelectionStartX, st.SelectionEndX);
  if (st.SelectionStartY > st.SelectionEndY) std::swap(st.SelectionStartY, st.SelectionEndY);
}

// Replaces the rectangular corners with the extents of the selected items; the isometric corners
// are not touched.
void TSelectionController::BoxFromItemExtents() {
  TNetworkStates& st = c_.State.CurrentNetworkStates;
  c_.State.CurrentNetwork->GetMinMaxXYSelection(st.SelectionStartX, st.SelectionStartY, st.SelectionEndX,
                                                st.SelectionEndY, false);
}

// ---- Selection tool ----

void TSelectionController::SelectionToolLeftPress(int X, int Y) {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  TNetwork& network = *s.CurrentNetwork;
  HideSelectionStyleMenu();
  if (st.SelectionStatus == 9) {
    // Nodes are tried before pipes, so where both could be hit, the node is switched. Only a press
    // that hits neither starts to pan the view.
    const int node = CheckNodeClick(network, X, Y);
    if (node > 0) {
      network.GetNode(node).Selected = !network.GetNode(node).Selected;
    } else {
      const int pipe = CheckPipeClick(network, X, Y);
      if (pipe > 0) {
        network.GetPipe(pipe).Selected = !network.GetPipe(pipe).Selected;
      } else {
        s.DragStatus = 1;
        SetCursorSlot(14);
        s.DragStartX = X;
        s.DragStartY = Y;
      }
    }
    c_.Document().Announce(TChange::Selection);
    return;
  }
  if (st.SelectionStatus == 0) {
    StartBox(X, Y);
  } else if (st.SelectionStatus == 2 && network.IsInsideSelection(X, Y, st)) {
    st.SelectionStatus = 3;
    s.DragStartX = X;
    s.DragStartY = Y;
    // Saved as the drag begins: SelectionToolMove adds the mouse's distance to this box, and a
    // drop off the drawing goes back to it. The copy includes status 3.
    s.SavedNetworkStates = st;
  } else if (st.SelectionStatus == 4) {
    // At rest after a move, any press takes this branch, also one outside the box. The test below
    // then sees status 3 and a point outside, and places the selection instead of dragging it.
    st.SelectionStatus = 3;
    s.DragStartX = X;
    s.DragStartY = Y;
    s.SavedNetworkStates = st;
  }
  // A left press outside the box does what a right press does: it tries to place the selection and
  // end the mode.
  if ((st.SelectionStatus == 2 || st.SelectionStatus == 3) && !network.IsInsideSelection(X, Y, st))
    SelectionToolRightPress();
}

void TSelectionController::SelectionToolMove(int X, int Y, bool LeftButtonDown) {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  const int boxCursor = s.CurrentNetwork->IsometricSelection ? 19 : 18;
  switch (st.SelectionStatus) {
    case 9:
      if (LeftButtonDown && s.DragStatus == 1) {
        // Pan: the pressed drawing point stays under the cursor; the picked
        // items' marks are drawn afresh at the new offsets.
        SetCursorSlot(14);
        // X is measured with the current offsets, so the start point stays fixed during the drag.
        // Pressed at 200 and now over 180, the offset grows by 20, which brings point 200 back
        // under the cursor.
        s.MetaFileOffsetX += s.DragStartX - X;
        s.MetaFileOffsetY += s.DragStartY - Y;
        // The offsets follow the mouse in any case; only the drawing is skipped while the
        // application is inactive.
        if (links_.Input->ApplicationActive()) RedrawImage();
      } else {
        SetCursorSlot(33);
      }
      break;
    case 0:
      SetCursorSlot(boxCursor);
      break;
    case 1:
      SetCursorSlot(boxCursor);
      FollowBox(X, Y);
      break;
    case 3: {
      SetCursorSlot(13);
      const TNetworkStates& saved = s.SavedNetworkStates;
      // The distance is taken from the press, not from the last move, so nothing accumulates.
      // Pressed at 100 with the box starting at 80, the mouse at 130 puts the box at 110 and at
      // 150 puts it at 130. MoveSelectedNodes gets the same total distance. LeftButtonDown is not
      // asked for here, so status 3 alone keeps the items following the mouse.
      const int dx = X - s.DragStartX;
      const int dy = Y - s.DragStartY;
      st.SelectionStartX = saved.SelectionStartX + dx;
      st.SelectionEndX = saved.SelectionEndX + dx;
      st.SelectionIsoStartX = saved.SelectionIsoStartX + dx;
      st.SelectionIsoEndX = saved.SelectionIsoEndX + dx;
      st.SelectionStartY = saved.SelectionStartY + dy;
      st.SelectionEndY = saved.SelectionEndY + dy;
      st.SelectionIsoStartY = saved.SelectionIsoStartY + dy;
      st.SelectionIsoEndY = saved.SelectionIsoEndY + dy;
      s.CurrentNetwork->MoveSelectedNodes(dx, dy);
      c_.Document().Changed(TChange::Moved);
      break;
    }
    case 2:
    case 4:
      SetCursorSlot(13);
      break;
    default:
      break;
  }
}

void TSelectionController::SelectionToolLeftRelease(int, int) {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  TNetwork& network = *s.CurrentNetwork;
  switch (st.SelectionStatus) {
    case 1:
      st.SelectionStatus = 2;
      // The corners are put in order before SetSelectedItems uses the box to find the items in it.
      OrderBox();
      network.SetSelectedItems(st);
      c_.Document().Announce(TChange::Selection);
      break;
    case 3:
      if (network.ExistsSelectedNodeOffScreen()) {
        c_.Prompt.Information(kSelectionMovedOffDrawingMessage);
        // The box returns to where the drag began, and a distance of 0 puts the nodes back as
        // well. The restored states carry status 3, so 4 has to be set after them.
        st = s.SavedNetworkStates;
        network.MoveSelectedNodes(0, 0);
        st.SelectionStatus = 4;
        c_.Document().Changed(TChange::Moved);
      } else {
        int dx = 0, dy = 0;
        // The snap reports in dx and dy how far it shifted the nodes, and the box is shifted by
        // the same amount to stay around them.
        links_.View->SetSelectedNodesXYSnapToGrid(dx, dy);
        st.SelectionStartX += dx;
        st.SelectionEndX += dx;
        st.SelectionIsoStartX += dx;
        st.SelectionIsoEndX += dx;
        st.SelectionStartY += dy;
        st.SelectionEndY += dy;
        st.SelectionIsoStartY += dy;
        st.SelectionIsoEndY += dy;
        // Makes the dropped position the one from which the next MoveSelectedNodes counts;
        // otherwise the next drag would start from the old place. The rectangular box is then
        // fitted to the items.
        network.ResetSelectedNodesXY(0, 0);
        BoxFromItemExtents();
        s.SavedNetworkStates = st;
        st.SelectionStatus = 4;
        c_.Document().Changed(TChange::Moved);
      }
      break;
    case 4:
      // The status can still be 4 here when the press itself ended in it, for example through
      // RepositionSelection. Going to 3 lets the items follow the mouse with no button held.
      st.SelectionStatus = 3;
      break;
    case 9:
      s.DragStatus = 0;
      break;
    default:
      break;
  }
}

// Keeps the selection open after a refused placing. The items are shifted by 10 in both directions
// from where they now lie, so that they no longer sit exactly on what they covered, and wait at
// status 4.
void TSelectionController::RepositionSelection() {
  TNetwork& network = *c_.State.CurrentNetwork;
  network.ResetSelectedNodesXY(0, 0);
  network.MoveSelectedNodes(10, 10);
  BoxFromItemExtents();
  c_.State.CurrentNetworkStates.SelectionStatus = 4;
}

void TSelectionController::DeleteSelectionAndEnd() {
  TNetworkStates& st = c_.State.CurrentNetworkStates;
  TNetwork& network = *c_.State.CurrentNetwork;
  // Goes through Edit, which is not given the action log, unlike the deletion in Delete1Click.
  c_.Document().Edit(TChange::Items | TChange::Selection, [](TNetwork& n) { n.DeleteSelectedItems(); });
  st.SelectionStatus = 0;
  links_.Selection->ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(st, true);
  network.SetSelectedItems(st);
  links_.Modes->SetDesignMode();
  SetEditCommandsEnabled(true);
}

// Tries to end the selection where it lies. The checks run in order and each returns: off the
// drawing, no conflict at all, a conflict that cannot be joined, nodes that may not be attached,
// and last the offer to attach. An attempt that does not succeed leaves the selection open unless
// the user deletes it.
void TSelectionController::PlaceSelection() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  TNetwork& network = *s.CurrentNetwork;
  int dx = 0, dy = 0;
  links_.View->SetSelectedNodesXYSnapToGrid(dx, dy);
  if (network.ExistsSelectedNodeOffScreen()) {
    c_.Prompt.Information(kSelectionMovedOffDrawingMessage);
    network.ResetSelectedNodesXY(0, 0);
    BoxFromItemExtents();
    st.SelectionStatus = 4;
    return;
  }
  // The usual way out: nothing overlaps or crosses, so the selection ends without a question.
  if (!network.ExistsAnyNodeOrPipeDrawingIssue()) {
    EndSelectionMode();
    return;
  }
  // One question per placing attempt: reposition or delete, or attach.
  auto askRepositionOrDelete = [&](const std::string& text) {
    const TModalResult answer = c_.Prompt.MessageDlgCustomButtons(
        text, TMsgDlgType::mtConfirmation, "Confirm", {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, TMsgDlgBtn::mbYes,
        {kSelectionRepositionButton, kSelectionDeleteButton}, {175, 175});
    // The No button carries the Delete caption. Any other answer repositions, so items are deleted
    // only on that explicit choice.
    if (answer == TModalResult::mrNo)
      DeleteSelectionAndEnd();
    else
      RepositionSelection();
  };
  TNetwork::TOverlappingNodes overlaps = network.GetOverlappingNodes(true, 0);
  // Attaching needs a node lying on a node. Without such a pair, or with a node on a line as well,
  // only repositioning or deleting is offered.
  if (overlaps.Count == 0 || network.ExistsNodesOnAnyLines()) {
    askRepositionOrDelete(kPipeCrossesHint);
    return;
  }
  bool valid = false;
  std::string why;
  network.AreOverlappingNodePositionsValid(overlaps, valid, why, *s.ActionLog);
  if (!valid) {
    // The reason, when there is one, goes on a line of its own with a full stop added.
    const std::string head =
        why.empty() ? std::string(kCannotMoveHere) : std::string(kCannotMoveHere) + "\r" + why + ".";
    askRepositionOrDelete(head + kRepositionOrDelete);
    return;
  }
  std::string text = overlaps.Count == 1 ? kAttachOne : kAttachMany;
  // The pairs are numbered from 1 to Count. The first moved node with a supply or discharge adds
  // the note, and the break keeps it from being repeated.
  for (int i = 1; i <= overlaps.Count; ++i) {
    const TNode& node = network.GetNode(overlaps.SelectedNode[i].NodeId);
    if (node.JointDischarge_m3s != 0 || node.JointSupply_m3s != 0) {
      text += std::string(kAttachDemandsNote) + "\r\r";
      break;
    }
  }
  text += std::string(kAttachNoUndoNote) + "\r\r";
  // Reposition is the default here, and anything but Attach leads to it, because attaching cannot
  // be undone.
  const TModalResult answer = c_.Prompt.MessageDlgCustomButtons(text, TMsgDlgType::mtConfirmation, "Confirm",
                                                                {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, TMsgDlgBtn::mbNo,
                                                                {"Attach", "Reposition"}, {100, 100});
  if (answer != TModalResult::mrYes) {
    RepositionSelection();
    return;
  }
  // Each moved node gets the exact position of the existing node it is paired with before the two
  // are joined.
  for (int i = 1; i <= overlaps.Count; ++i) {
    const TNode& existing = network.GetNode(overlaps.ExistingNode[i].NodeId);
    overlaps.SelectedNode[i].StartX = existing.x;
    overlaps.SelectedNode[i].StartY = existing.y;
  }
  const bool attached = network.ReplaceSelectedNodesWithExistingNodes(overlaps, *s.ActionLog);
  // Announced whether or not the attaching succeeded, and before EndSelectionMode, so that the
  // change is not lost on the failing path.
  c_.Document().Changed(TChange::Items | TChange::Selection);
  if (attached)
    EndSelectionMode();
  else
    c_.Prompt.Information(overlaps.Count == 1 ? kAttachFailedOne : kAttachFailedMany);
  // Emptied after either result, as the question warned: the entries made before describe a
  // network whose nodes may since have been replaced.
  s.ActionLog->Clear();
}

void TSelectionController::SelectionToolRightPress() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  // With no box begun, there is nothing to place and the tool is simply left for design mode.
  // SelectionToolLeftPress also comes here, but only at status 2 or 3, and so always goes on to
  // PlaceSelection.
  if (st.SelectionStatus < 1) {
    st.SelectionStatus = 0;
    links_.Selection->ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(st, true);
    s.CurrentNetwork->SetSelectedItems(st);
    links_.Modes->SetDesignMode();
  } else {
    PlaceSelection();
  }
  c_.Document().Announce(TChange::Selection);
  links_.Commands->UpdateDrawingMenuFromNetwork();
}

// ---- Fluid-zone tool ----

void TSelectionController::FluidZoneToolLeftPress(int X, int Y) {
  if (c_.State.CurrentNetworkStates.SelectionStatus == 0) StartBox(X, Y);
}

void TSelectionController::FluidZoneToolMove(int X, int Y, bool) {
  SetCursorSlot(34);
  // The box grows only between a press and its release; before that, a move changes nothing but
  // the cursor.
  if (c_.State.CurrentNetworkStates.SelectionStatus == 1) FollowBox(X, Y);
}

void TSelectionController::FluidZoneToolLeftRelease(int, int) {
  TNetworkStates& st = c_.State.CurrentNetworkStates;
  TNetwork& network = *c_.State.CurrentNetwork;
  if (st.SelectionStatus == 1) {
    st.SelectionStatus = 0;
    OrderBox();
    network.SetSelectedItems(st);
    // The items marked by the box get the network's current fluid zone. This has to happen before
    // the box is cleared below, as the edit works on the marked items.
    c_.Document().Edit(TChange::Data, [](TNetwork& n) { n.UpdateSelectedItemsToFluidZone(n.CurrentFluidZone); });
  }
  links_.Selection->ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(st, true);
  // The tool serves for one box: every release, even one without a box, goes back to the arrow.
  links_.Selection->ToolButtonCursorArrowClick();
}

void TSelectionController::FluidZoneToolRightPress() { links_.Selection->ToolButtonCursorArrowClick(); }

}  // namespace corvane
