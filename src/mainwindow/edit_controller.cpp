/*
 * Turns mouse input and tool choices on the drawing into calls on the current tool and keeps the
 * widgets around it in step. Press, move and release each pass through PressAt, which adds drawing
 * and grid coordinates to the pixel position, and then go to the tool that Tool() finds for
 * CurrentDrawingObject. A press ends in EndPress, which updates the fluid zone, results sheet and
 * menu from the selection the tool left in CurrentNetworkStates. The same states hold the rubber
 * band's saved ends, written by DrawRubberBandLine and read by PaintRubberBandOverlay. Presses,
 * moves and releases are ignored while a calculation runs.
 */
#include "mainwindow/edit_controller.h"

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "drawing/painter_canvas.h"
#include "drawing/pipe_lines_and_texts.h"
#include "mainwindow/core/hit_testing.h"
#include "mainwindow/core/view_geometry.h"
#include "mainwindow/drawing_tools.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/item_placement.h"
#include "windowports/cursors.h"

namespace corvane {
namespace {

// The low byte is red and the high byte blue, so 0x00FFFF is yellow and 0xFF0000 is blue.
constexpr TColor kEditHintYellow = 0x00FFFF;
constexpr TColor kRubberBandBlue = 0xFF0000;
// An odd side gives a true centre pixel, with 51 / 2 = 25 pixels on either side of it.
constexpr int kArrowImageSide = 51;

// The status text and the button of each tool chosen on the tool bar.
struct TToolChoice {
  TDrawingObjectEnum Tool;
  const char* Button;
  const char* Status;
};
// The button names must match the object names of the window's actions, because ChooseTool finds
// them by name. DrawingSelection has no row, so choosing it through ChooseTool leaves the checked
// button and the status text as they were.
constexpr TToolChoice kToolChoices[] = {
    {TDrawingObjectEnum::DrawingSupply, "ToolButtonTank1",
     " Add Tank: Left click on the drawing to add a Tank at the cursor position."},
    {TDrawingObjectEnum::DrawingDemandPressure, "ToolButtonDemandPressure",
     " Add Demand Pressure: Left click on the drawing to add a fixed pressure demand."},
    {TDrawingObjectEnum::DrawingDemandFlow, "ToolButtonDemandFlow",
     " Add Demand Flow: Left click on a node to set a demand flow at that point."},
    {TDrawingObjectEnum::DrawingPump, "ToolButtonPumpAdd1",
     " Add Pump: Left click on a pipe to add the pump at the cursor position."},
    {TDrawingObjectEnum::DrawingFittings, "ToolButtonFittingsAdd",
     " Add Fittings: Left click on a pipe to add Fittings at the cursor position."},
    {TDrawingObjectEnum::DrawingComponentPressure, "ToolButtonComponentPressureLossAdd",
     " Add Component: Left click on a pipe to add a Component with a Pressure Loss."},
    {TDrawingObjectEnum::DrawingFlowControl, "ToolButtonFlowControlAdd",
     " Add Control Valve: Left click on a pipe to add a Control valve component."},
    {TDrawingObjectEnum::DrawingJoint, "ToolButtonJoint1",
     " Add Joint: Left click on the drawing to add a Joint at the cursor position."},
    {TDrawingObjectEnum::DrawingPipeAdd, "ToolButtonPipeAdd1",
     " Add Pipes: Left click to select node. Left Click to draw pipe."},
    {TDrawingObjectEnum::DrawingHand, "ToolButtonHand1",
     " Pan Drawing: Left click and hold down, then move mouse to pan the drawing."},
    {TDrawingObjectEnum::DrawingStandardCursor, "ToolButtonCursorArrow",
     " Show Info: Left click on an item to show its details in the left hand panel."},
    {TDrawingObjectEnum::DrawingDragNode, "ToolButtonDragNode",
     " Drag Node: Left click on a highlighted object and hold down while dragging to new position."},
    {TDrawingObjectEnum::DrawingText, "ToolButtonText",
     " Add Free Text: Click on the grid at the position to add text."},
    {TDrawingObjectEnum::DrawingClosePipe, "ToolButtonClosePipe", ""},
};

const TToolChoice* ChoiceOf(TDrawingObjectEnum tool) {
  for (const TToolChoice& choice : kToolChoices)
    if (choice.Tool == tool) return &choice;
  return nullptr;
}

}  // namespace

TEditController::TEditController(TMainWindowContext& context, TMainWindowWidgets& widgets)
    : c_(context),
      w_(widgets),
      edit_{context, widgets, links_, *this, *this},
      placement_(std::make_unique<TItemPlacement>(edit_)) {
  // Tool() indexes this list with the enum's value, so its order must follow TDrawingObjectEnum.
  tools_ = MakeDrawingTools(edit_, *placement_);
  IsApplicationActive = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
  // exec returns only when the menu has closed; OpenPipeItemsSelectPopupMenuIfNeeded relies on
  // that when it counts the ids again afterwards.
  ExecPickMenu = [](QMenu& menu) { menu.exec(QCursor::pos() + QPoint(8, -10)); };
}

TEditController::~TEditController() = default;

void TEditController::ClearNetworkStates(TNetworkStates& TheNetworkStates) {
  ClearNetworkStateIds(TheNetworkStates);
  ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(c_.State.CurrentNetworkStates, true);
  c_.State.CurrentDrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  if (c_.State.CurrentNetwork->ConfigOptions.PerformanceRubberBanding)
    c_.State.CurrentNetworkStates.DrawPipeLinkStates = TDrawPipeLinkStates{};
}

void TEditController::ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(TNetworkStates& TheNetworkStates,
                                                                                   bool HideStyleMenu) {
  ClearSelectionCorners(TheNetworkStates);
  if (HideStyleMenu) links_.SelectionTool->HideSelectionStyleMenu();
}

bool TEditController::IsActiveSelection() const {
  // The qualification is needed: inside the class the plain name finds this member, which takes no
  // arguments.
  return corvane::IsActiveSelection(c_.State.CurrentDrawingObject, c_.State.CurrentNetworkStates,
                                    c_.State.ClipboardFilled);
}

void TEditController::DisplayActiveSelectionMessage(const std::string& InvalidActionString) {
  c_.Prompt.Information(InvalidActionString + " " + kActiveSelectionMessageTail);
}

bool TEditController::IsSelectionModeEnabled() const {
  return c_.State.CurrentDrawingObject == TDrawingObjectEnum::DrawingSelection;
}

// ---- Input ----

TDrawingPress TEditController::PressAt(int X, int Y) const {
  TDrawingPress press;
  press.X = X;
  press.Y = Y;
  links_.View->CalcMetaFileDrawingXY(X, Y, press.Px, press.Py);
  links_.View->CalcMetaFileDrawingSnapToGridXY(X, Y, press.Gx, press.Gy);
  // Near a grid point means at most 14 drawing units away on both axes: with Gx = 100, Px = 114
  // still counts and 115 does not.
  press.OnGrid = std::abs(press.Px - press.Gx) <= 14 && std::abs(press.Py - press.Gy) <= 14;
  return press;
}

// Looked up for each event, so when a tool switches CurrentDrawingObject during a press, the
// following move already goes to the new tool.
TDrawingTool& TEditController::Tool() { return *tools_[static_cast<std::size_t>(c_.State.CurrentDrawingObject)]; }

void TEditController::NetworkImageMouseDown(QMouseEvent* event) {
  MouseDown(event->button(), qRound(event->position().x()), qRound(event->position().y()), false);
}

void TEditController::NetworkImageMouseDoubleClick(QMouseEvent* event) {
  // Qt sends an ordinary press and release before the double click, so the tool has already
  // handled the first click when it sees Double set.
  MouseDown(event->button(), qRound(event->position().x()), qRound(event->position().y()), true);
}

void TEditController::NetworkImageMouseMove(QMouseEvent* event) {
  // A move event carries no button of its own; buttons() gives those held down at the time.
  MouseMove(qRound(event->position().x()), qRound(event->position().y()), (event->buttons() & Qt::LeftButton) != 0);
}

void TEditController::NetworkImageMouseUp(QMouseEvent* event) {
  MouseUp(event->button(), qRound(event->position().x()), qRound(event->position().y()));
}

void TEditController::NetworkImageMouseLeave() { w_.NetworkImage->viewport()->setCursor(CursorOfSlot(kCursorArrow)); }

void TEditController::NetworkImageContextPopup(int X, int Y, int ScreenX, int ScreenY) {
  TWindowState& s = c_.State;
  if (s.Calculating) return;
  TNetworkStates& st = s.CurrentNetworkStates;
  const TDrawingPress press = PressAt(X, Y);
  // A miss becomes 0, so that PipeIdClick1 does not hold a negative id.
  st.PipeIdClick1 = std::max(0, CheckPipeClick(*s.CurrentNetwork, press.Px, press.Py));
  // The menu opens only over the pipe that is already selected. With pipe 7 selected, a request
  // over pipe 7 opens it, while one over pipe 8 or over empty space only updates PipeIdClick1.
  if (!s.ResultsMode && st.CurrentPipeIdSelected > 0 && st.CurrentPipeIdSelected == st.PipeIdClick1)
    if (QMenu* menu = links_.Commands->PopupMenu1()) menu->popup(QPoint(ScreenX, ScreenY));
}

void TEditController::MouseDown(Qt::MouseButton Button, int X, int Y, bool Double) {
  TWindowState& s = c_.State;
  if (s.Calculating) return;
  HideInfoPanel();
  s.CurrentNetworkStates.HideAllImages = false;
  // Takes the keyboard focus from the field that had it, so whatever that field does on losing
  // focus happens before the tool acts.
  if (w_.Window->statusBar()->isEnabled()) w_.Window->statusBar()->setFocus();
  TDrawingPress press = PressAt(X, Y);
  press.Double = Double;
  if (Button == Qt::LeftButton) {
    // Reset before the tool runs, because the tool may start a drag of its own in LeftPress. A
    // right press leaves the status alone.
    s.DragStatus = kDragNone;
    Tool().LeftPress(press);
  } else if (Button == Qt::RightButton) {
    Tool().RightPress(press);
  }
  EndPress();
}

// Brings the rest of the window in line with the selection after a press of any button. It must
// run after the tool, since it reads the ids the tool has just set; an id of 0 or less means
// nothing is selected.
void TEditController::EndPress() {
  TWindowState& s = c_.State;
  TNetwork& n = *s.CurrentNetwork;
  TNetworkStates& st = s.CurrentNetworkStates;
  if (st.CurrentNodeIdSelected > 0) {
    // The node decides the current fluid zone only when no pipe is selected too, and outside
    // results mode not while pipes are being added.
    if (st.CurrentPipeIdSelected <= 0 &&
        (s.ResultsMode || s.CurrentDrawingObject != TDrawingObjectEnum::DrawingPipeAdd))
      n.CurrentFluidZone = n.GetNodeFluidZoneIndex(st.CurrentNodeIdSelected);
    if (s.ResultsMode) c_.Ports.FormResults->DisplayRowWithNodeId(st.CurrentNodeIdSelected);
  }
  if (st.CurrentPipeIdSelected > 0 && s.ResultsMode)
    c_.Ports.FormResults->DisplayRowWithPipeId(st.CurrentPipeIdSelected);
  links_.Commands->UpdateDrawingMenuFromNetwork();
  c_.Document().Announce(TChange::Selection);
}

void TEditController::MouseMove(int X, int Y, bool LeftHeld) {
  TWindowState& s = c_.State;
  if (s.Calculating) return;
  TNetworkStates& st = s.CurrentNetworkStates;
  st.HideAllImages = false;
  TDrawingPress press = PressAt(X, Y);
  press.LeftHeld = LeftHeld;
  Tool().Move(press);
  // Checked after the tool's Move, which may have changed the selection. It runs on each such
  // move, so the yellow hint is set again each time.
  if (s.ResultsMode && st.CurrentPipeIdSelected <= 0 && st.CurrentNodeIdSelected <= 0) ShowResultsModeStatus();
  const bool pick = s.CurrentDrawingObject == TDrawingObjectEnum::DrawingStandardCursor ||
                    (s.CurrentDrawingObject == TDrawingObjectEnum::DrawingSelection && st.SelectionStatus == 9);
  // No panel during a drag, where it would follow the cursor over the items being moved.
  if (pick && s.DragStatus == kDragNone) UpdateInfoPanel(X, Y, press.Px, press.Py);
  const TMetaFileDrawing& drawing = links_.View->NetworkDrawing();
  // Converts a pixel to a drawing coordinate and then to whole grid steps, cut towards zero. With
  // offset 1000, pixel 150, scale 0.5 and spacing 100 this is (1000 + 300) / 100 = 13. Scale and
  // spacing must not be zero.
  const auto grid = [&](int offset, int pixel, int spacing) {
    return std::to_string(static_cast<int>(std::trunc((offset + pixel / s.MetaFileScale) / spacing)));
  };
  w_.StatusBarPanels[1]->setText(
      QString::fromStdString(" Grid  X=" + grid(s.MetaFileOffsetX, X, drawing.MetaFileDrawing_XGridSpacing) +
                             "  Y=" + grid(s.MetaFileOffsetY, Y, drawing.MetaFileDrawing_YGridSpacing)));
}

void TEditController::MouseUp(Qt::MouseButton Button, int X, int Y) {
  TWindowState& s = c_.State;
  // Only the left button has a release step; the tools handle a right click entirely in
  // RightPress.
  if (s.Calculating || Button != Qt::LeftButton) return;
  s.CurrentNetworkStates.HideAllImages = false;
  // A release that changes what the drawing shows announces it itself.
  Tool().LeftRelease(PressAt(X, Y));
  links_.Commands->UpdateDrawingMenuFromNetwork();
}

void TEditController::RightButtonAction() {
  // No mouse event is at hand here, so the position comes from the cursor on the screen, mapped to
  // the viewport's pixels.
  const QPoint at = w_.NetworkImage->viewport()->mapFromGlobal(QCursor::pos());
  MouseDown(Qt::RightButton, at.x(), at.y(), false);
  MouseUp(Qt::RightButton, at.x(), at.y());
}

// ---- Tools ----

void TEditController::HintYellow() {
  c_.State.StatusBarHintColor = kEditHintYellow;
  // The normal colour is read when the timer fires, so a StatusBarColor changed in the meantime is
  // the one restored. The window is the timer's context: if it is destroyed first, the callback is
  // dropped. The controller must outlive a pending hint.
  QTimer::singleShot(800, w_.Window, [this] { c_.State.StatusBarHintColor = c_.State.StatusBarColor; });
}

// Makes a tool current: checks its button, shows its status text and resets the click and
// selection state the previous tool left. The arrow takes its own path, which also enables the
// editing buttons and clears the selection corners.
void TEditController::ChooseTool(TDrawingObjectEnum Tool) {
  HideInfoPanel();
  if (Tool == TDrawingObjectEnum::DrawingStandardCursor) {
    ToolButtonCursorArrowClick();
    return;
  }
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  const TToolChoice* choice = ChoiceOf(Tool);
  if (choice != nullptr) {
    // setChecked emits toggled but not triggered, so a handler for the button's click is not run
    // again from here.
    if (auto* action = w_.Window->findChild<QAction*>(choice->Button)) action->setChecked(true);
    w_.StatusBarPanels[2]->setText(choice->Status);
  }
  s.CurrentDrawingObject = Tool;
  // The tool is kept both in the window state and in the network states; the two are set together
  // so that they agree.
  st.DrawingObject = Tool;
  // The drag tool keeps the selected and clicked ids, and so can go on with the item already
  // chosen; the other tools start with none.
  if (Tool != TDrawingObjectEnum::DrawingDragNode) {
    // Saved before the reset, because the hand tool puts both back below: panning does not end a
    // rubber band or a selection in progress.
    const bool rubberBand = st.RubberBand;
    const int selectionStatus = st.SelectionStatus;
    st.NodeIdClick1 = st.NodeIdClick2 = st.CurrentNodeIdSelected = 0;
    st.CurrentPipeIdSelected = st.PipeIdClick1 = st.PipeIdClick2 = 0;
    st.RubberBand = false;
    st.SelectionStatus = 0;
    if (Tool == TDrawingObjectEnum::DrawingHand) {
      st.RubberBand = rubberBand;
      st.SelectionStatus = selectionStatus;
    }
  } else {
    st.RubberBand = false;
    st.SelectionStatus = 0;
  }
  if (Tool == TDrawingObjectEnum::DrawingDemandPressure || Tool == TDrawingObjectEnum::DrawingJoint ||
      Tool == TDrawingObjectEnum::DrawingPipeAdd)
    st.ComponentPressurePipeId = 0;
  // Replaces the table's text, since the right click hint depends on the network's options.
  if (Tool == TDrawingObjectEnum::DrawingPipeAdd) SetAddPipeStatusBarTextAsNeeded();
  if (Tool == TDrawingObjectEnum::DrawingHand) w_.NetworkImage->viewport()->setCursor(CursorOfSlot(kCursorOpenHand));
  HintYellow();
  // Choosing the pipe tool counts as a change of the system.
  if (Tool == TDrawingObjectEnum::DrawingPipeAdd)
    c_.Document().Changed(TChange::Selection);
  else
    c_.Document().Announce(TChange::Selection);
}

void TEditController::ToolButtonPipeAdd1Click() { ChooseTool(TDrawingObjectEnum::DrawingPipeAdd); }

void TEditController::ToolButtonDragNodeClick() { ChooseTool(TDrawingObjectEnum::DrawingDragNode); }

void TEditController::ToolButtonCursorArrowClick() {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  HideInfoPanel();
  if (auto* action = w_.Window->findChild<QAction*>("ToolButtonCursorArrow")) action->setChecked(true);
  // In results mode the buttons stay as they are, so choosing the arrow there does not bring
  // editing back.
  if (!s.ResultsMode) {
    static constexpr const char* kEditingButtons[] = {"ToolButtonHand1",
                                                      "ToolButtonTank1",
                                                      "ToolButtonPipeAdd1",
                                                      "ToolButtonJoint1",
                                                      "ToolButtonPumpAdd1",
                                                      "ToolButtonFittingsAdd",
                                                      "ToolButtonFlowControlAdd",
                                                      "ToolButtonComponentPressureLossAdd",
                                                      "ToolButtonDragNode",
                                                      "ToolButtonSelection",
                                                      "ToolButtonSelection2",
                                                      "ToolButtonDemandPressure",
                                                      "ToolButtonDemandFlow",
                                                      "ToolButtonUndo1",
                                                      "ToolButtonRedo1",
                                                      "ToolButtonDelete",
                                                      "ToolButtonCut",
                                                      "ToolButtonCopy",
                                                      "ToolButtonPaste",
                                                      "ToolButtonClosePipe",
                                                      "ToolButtonText"};
    for (const char* name : kEditingButtons)
      if (auto* action = w_.Window->findChild<QAction*>(name)) action->setEnabled(true);
  }
  w_.NetworkImage->viewport()->setCursor(CursorOfSlot(kCursorArrow));
  if (const TToolChoice* choice = ChoiceOf(TDrawingObjectEnum::DrawingStandardCursor))
    w_.StatusBarPanels[2]->setText(choice->Status);
  s.CurrentDrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  st.DrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  st.NodeIdClick1 = st.NodeIdClick2 = st.CurrentNodeIdSelected = 0;
  // The last clicked pipe stays selected although the node selection is cleared; PipeIdClick1 is 0
  // if there was none.
  st.CurrentPipeIdSelected = st.PipeIdClick1;
  st.RubberBand = false;
  st.SelectionStatus = 0;
  ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(st, true);
  // Runs once the ids and the corners are final, because the network takes its selected items from
  // these states.
  s.CurrentNetwork->SetSelectedItems(st);
  HintYellow();
  links_.Commands->UpdateDrawingMenuFromNetwork();
  c_.Document().Announce(TChange::Selection);
  // Matters only with PerformanceRubberBanding, where the band is an overlay with its own saved
  // ends; in the other mode the call returns at once.
  ClearRubberBandLineAsNeeded();
}

void TEditController::SetAddPipeStatusBarTextAsNeeded() {
  std::string text = " Add Pipes: Left click to select node. Left Click to draw pipe.";
  if (c_.State.CurrentNetwork != nullptr && c_.State.CurrentNetwork->ConfigOptions.RubberBanding)
    text += " Right click to stop rubber banding.";
  w_.StatusBarPanels[2]->setText(QString::fromStdString(text));
}

// Lets the user choose when a click hit several items on a pipe. An id above 0 in one of the four
// fields marks a hit. With one hit or none, no menu is shown and the ids stay as they are.
void TEditController::OpenPipeItemsSelectPopupMenuIfNeeded() {
  TNetworkStates& st = c_.State.CurrentNetworkStates;
  QMenu* menu = links_.Commands->PopupMenu2();
  if (menu == nullptr) return;
  struct TEntry {
    const char* Name;
    std::int32_t TNetworkStates::*Id;
  };
  static constexpr TEntry kEntries[] = {{"ShowFittings1", &TNetworkStates::FittingsPipeId},
                                        {"ShowControlValve1", &TNetworkStates::FlowControlPipeId},
                                        {"ShowComponent1", &TNetworkStates::ComponentPressurePipeId},
                                        {"ShowPump1", &TNetworkStates::PumpPipeId}};
  // A function and not a stored number, because the menu's actions can change the ids between the
  // two calls.
  auto count = [&] {
    int n = 0;
    for (const TEntry& entry : kEntries) n += st.*entry.Id > 0 ? 1 : 0;
    return n;
  };
  // A disabled widget gets no mouse input, so no click reaches the drawing while the menu is open.
  w_.NetworkImage->setEnabled(false);
  for (const TEntry& entry : kEntries)
    if (auto* action = menu->findChild<QAction*>(entry.Name)) action->setEnabled(st.*entry.Id > 0);
  if (count() >= 2) ExecPickMenu(*menu);
  // Still two or more after the menu means that no choice narrowed them down, and all are dropped.
  // With fittings and pump both set, closing the menu without a choice clears all four ids; a
  // choice that leaves one id above 0 keeps it.
  if (count() >= 2) st.FittingsPipeId = st.FlowControlPipeId = st.ComponentPressurePipeId = st.PumpPipeId = 0;
  w_.NetworkImage->setEnabled(true);
}

// ---- Rubber band ----

void TEditController::DrawRubberBandLine(int X, int Y) {
  TWindowState& s = c_.State;
  TNetworkStates& st = s.CurrentNetworkStates;
  // The drawing pass draws the normal rubber band.
  if (!s.CurrentNetwork->ConfigOptions.PerformanceRubberBanding) {
    // Only the band moved: the marks are drawn again over the last drawing.
    c_.Document().Announce(TChange::Marks);
    return;
  }
  if (!st.RubberBand) return;
  // Only the band's old and new boxes are painted again.
  auto box = [](const TDrawPipeLinkStates& l) {
    // Half the arrow's picture plus one pixel, 51 / 2 + 1 = 26, so that the arrow head fits at
    // either end. A line from (100, 40) to (30, 90) gives x from 4 to 126 and y from 14 to 116.
    const int half = kArrowImageSide / 2 + 1;
    return QRect(QPoint(std::min(l.x1Saved, l.x2Saved), std::min(l.y1Saved, l.y2Saved)),
                 QPoint(std::max(l.x1Saved, l.x2Saved), std::max(l.y1Saved, l.y2Saved)))
        .adjusted(-half, -half, half, half);
  };
  // The old box must be taken before the saved ends are overwritten below, or the previous line
  // would remain on screen.
  QRect dirty = st.DrawPipeLinkStates.ClearLink ? box(st.DrawPipeLinkStates) : QRect();
  if (st.CurrentNodeIdSelected > 0) {
    const TNode& node = s.CurrentNetwork->GetNode(st.CurrentNodeIdSelected);
    // The fixed end comes from the node's drawing position each time, so it follows a scroll or
    // zoom: node.x = 1200 at offset 1000 and scale 0.5 is pixel 100.
    st.DrawPipeLinkStates.x1Saved = static_cast<int>(std::trunc((node.x - s.MetaFileOffsetX) * s.MetaFileScale));
    st.DrawPipeLinkStates.y1Saved = static_cast<int>(std::trunc((node.y - s.MetaFileOffsetY) * s.MetaFileScale));
    st.DrawPipeLinkStates.x2Saved = X;
    st.DrawPipeLinkStates.y2Saved = Y;
    // Tells the overlay that there is a line to paint, and the next call that there is an old box
    // to repaint.
    st.DrawPipeLinkStates.ClearLink = true;
    dirty = dirty.united(box(st.DrawPipeLinkStates));
  }
  if (!dirty.isEmpty()) w_.NetworkImage->viewport()->update(dirty);
}

void TEditController::PaintRubberBandOverlay(QPainter& painter) {
  const TWindowState& s = c_.State;
  const TDrawPipeLinkStates& link = s.CurrentNetworkStates.DrawPipeLinkStates;
  if (s.CurrentNetwork == nullptr || !s.CurrentNetwork->ConfigOptions.PerformanceRubberBanding || !link.ClearLink)
    return;
  // The line over white shows as the screen's xor of yellow: blue.
  TPainterCanvas canvas(painter);
  DrawPipeLine(canvas, link.x1Saved, link.y1Saved, link.x2Saved, link.y2Saved, kRubberBandBlue, 0, TBrushStyle::Solid);
  // The arrow head sits in its 51 x 51 picture centred on the cursor.
  const int half = kArrowImageSide / 2;
  // Saved and restored so that the arrow's clip does not cut off what is painted afterwards with
  // the same painter.
  painter.save();
  // For a line ending at (200, 100) the clip covers x from 175 to 225 and y from 76 to 126. The
  // arrow is drawn one pixel lower to match.
  painter.setClipRect(link.x2Saved - half, link.y2Saved - half + 1, kArrowImageSide, kArrowImageSide);
  DrawFlowArrow(canvas, link.x1Saved, link.y1Saved + 1, link.x2Saved, link.y2Saved + 1, 3, kRubberBandBlue, 0, 0);
  painter.restore();
}

// Forgets the saved line and repaints the whole viewport, which removes it from the screen.
// Tolerates a missing network or drawing widget, unlike StopRubberBandingAsNeeded, which needs a
// network.
void TEditController::ClearRubberBandLineAsNeeded() {
  TWindowState& s = c_.State;
  if (s.CurrentNetwork == nullptr || !s.CurrentNetwork->ConfigOptions.PerformanceRubberBanding) return;
  s.CurrentNetworkStates.DrawPipeLinkStates = TDrawPipeLinkStates{};
  if (w_.NetworkImage != nullptr) w_.NetworkImage->viewport()->update();
}

void TEditController::StopRubberBandingAsNeeded() {
  TWindowState& s = c_.State;
  if (!s.CurrentNetwork->ConfigOptions.PerformanceRubberBanding) return;
  // Ends the band itself as well as its picture: with both clicked nodes at 0, the next click
  // starts a new pipe run instead of continuing this one.
  s.CurrentNetworkStates.RubberBand = false;
  s.CurrentNetworkStates.NodeIdClick1 = s.CurrentNetworkStates.NodeIdClick2 = 0;
  ClearRubberBandLineAsNeeded();
}

void TEditController::RedrawRubberBand() {
  const TDrawPipeLinkStates& link = c_.State.CurrentNetworkStates.DrawPipeLinkStates;
  // The end at the cursor keeps its pixel, while the start is worked out again from the node under
  // the current offset and scale. Without a saved line there is nothing to redraw.
  if (link.ClearLink) DrawRubberBandLine(link.x2Saved, link.y2Saved);
}

// ---- Information panel and status ----

QFrame* TEditController::InfoPanel() {
  // A panel of this name that already exists in the window is used before a new one is built.
  // Either is then kept, so the search is not repeated. A new one belongs to the viewport, which
  // deletes it.
  if (infoPanel_ == nullptr) infoPanel_ = w_.Window->findChild<QFrame*>("PanelResultInfo");
  if (infoPanel_ == nullptr) {
    infoPanel_ = new QFrame(w_.NetworkImage->viewport());
    infoPanel_->setObjectName("PanelResultInfo");
    infoPanel_->setFrameShape(QFrame::Box);
    infoPanel_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(infoPanel_);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* group = new QGroupBox(infoPanel_);
    group->setObjectName("GroupBoxInfo");
    auto* inner = new QVBoxLayout(group);
    auto* title = new QLabel(group);
    title->setObjectName("LabelInfoTitle");
    auto* label = new QLabel(group);
    label->setObjectName("LabelInfo1");
    inner->addWidget(title);
    inner->addWidget(label);
    layout->addWidget(group);
    infoPanel_->resize(220, 120);
    infoPanel_->hide();
  }
  return infoPanel_;
}

void TEditController::HideInfoPanel() {
  // Goes through InfoPanel, so the first call creates the panel, hidden, if the window has none.
  if (QFrame* panel = InfoPanel()) panel->hide();
}

bool TEditController::InfoPanelVisible() const { return infoPanel_ != nullptr && infoPanel_->isVisible(); }

void TEditController::UpdateInfoPanel(int X, int Y, int Px, int Py) {
  TWindowState& s = c_.State;
  QFrame* panel = InfoPanel();
  const TNetwork& n = *s.CurrentNetwork;
  // Both tests run, since a pipe and a node can lie under the same point; the node wins in the
  // text below.
  const int pipe = CheckPipeClick(n, Px, Py);
  const int node = CheckNodeClick(n, Px, Py);
  if (pipe <= 0 && node <= 0) {
    panel->hide();
    return;
  }
  // Filled first (a node's text before a pipe's), so that the panel is
  // placed at the size of the text it now shows.
  if (node > 0)
    links_.Panels->UpdatePanelResultNodeInfo(node);
  else
    links_.Panels->UpdatePanelResultPipeInfo(pipe);
  const int width = panel->width();
  const int height = panel->height();
  const bool individual = s.CurrentDrawingObject == TDrawingObjectEnum::DrawingSelection;
  const int viewWidth = links_.View->VisibleWidth();
  const int viewHeight = links_.View->VisibleHeight();
  TPanelPlace place = InfoPanelBesideCursor(X, Y, width, height, viewWidth, viewHeight, individual);
  QWidget* viewport = w_.NetworkImage->viewport();
  // The results sheet is a window of its own, so its geometry is compared in screen coordinates,
  // while place stays in viewport pixels.
  if (s.ResultsMode && c_.Ports.FormResults->Visible()) {
    const TWindowGeometry sheet = c_.Ports.FormResults->Geometry();
    const QPoint origin = viewport->mapToGlobal(QPoint(0, 0));
    const int sx = origin.x() + X;
    const int sy = origin.y() + Y;
    const int sy2 = sy + height;
    const int sx2 = sx + width;
    const int sheetRight = sheet.Left + sheet.Width;
    const int sheetBottom = sheet.Top + sheet.Height;
    if (sy2 > sheet.Top - 50 && sy2 < sheetBottom && sx > sheet.Left && sx < sheetRight - 20) {
      // The cursor is within the sheet's width and the panel would reach down to it, so the panel
      // moves up. With the sheet's top at 500 and the panel's bottom at 520, it rises by 20 + 80 =
      // 100 pixels, but not above the viewport's top.
      place.Top = std::max(0, place.Top - (sy2 - sheet.Top + 80));
    } else if (((sy > sheet.Top && sy < sheetBottom - 30) || (sy2 > sheet.Top - 30 && sy2 < sheetBottom)) &&
               sheet.Left > sx && sheet.Left < sx2 && sheetRight > sx2) {
      // The panel would run into the sheet's left edge, so it goes left by its own width and 15
      // pixels. At width 220, Left 300 becomes 65; Left 200 becomes -35, which is set to 0 with
      // the panel 10 pixels below the cursor.
      place.Left = place.Left - width - 15;
      if (place.Left < 0) {
        place.Left = 0;
        place.Top = Y + 10;
      }
      // The move left may have put the panel's left edge over the sheet again; then it goes back
      // to the cursor's column, just below the cursor.
      const int screenLeft = origin.x() + place.Left;
      if (screenLeft > sheet.Left && screenLeft < sheetRight) {
        place.Left = X;
        place.Top = Y + 10;
      }
    }
  }
  // Comes last because the steps for the sheet change the place after it was first worked out, and
  // can push it past the view's edge.
  place = InfoPanelInView(place, X, Y, width, height, viewWidth, viewHeight);
  // The panel floats over the drawing in its own parent's coordinates.
  panel->move(viewport->mapTo(panel->parentWidget(), QPoint(place.Left, place.Top)));
  panel->show();
  // Raised each time, so that sibling widgets stacked later do not cover it.
  panel->raise();
}

// Overwrites the tool's status text, so MouseMove calls it only while neither a pipe nor a node is
// selected.
void TEditController::ShowResultsModeStatus() {
  HintYellow();
  w_.StatusBarPanels[0]->setText("           Results Mode");
  w_.StatusBarPanels[2]->setText(
      QString::fromStdString(" " + c_.State.CurrentNetwork->GetMethodOfSolutionAndCalculationString()));
}

}  // namespace corvane
