/*
 * Turns a constant table into the checkable actions of the drawing tool bar and connects the
 * drawing view's callbacks to the edit controller. A triggered action first hides the information
 * panel and then hands its tool on: selecting and closing pipes have entry points of their own,
 * and the other tools go through ChooseTool. The lambdas hold the three controllers by reference,
 * so the controllers must outlive the bar and the view.
 */
#include "mainwindow/drawing_tool_bar.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QToolBar>
#include <QToolButton>

#include "mainwindow/commands_controller.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/edit_controller.h"
#include "mainwindow/selection_controller.h"

namespace corvane {
namespace {

struct TToolButton {
  const char* Name;
  const char* Caption;
  const char* Hint;
  TDrawingObjectEnum Tool;
};

// The order of the rows is the order of the buttons on the bar. The fluid zone tool has no row
// here, although MakeDrawingTools builds one.
constexpr TToolButton kToolButtons[] = {
    {"ToolButtonCursorArrow", "Show Info", "Show Item Info", TDrawingObjectEnum::DrawingStandardCursor},
    {"ToolButtonHand1", "Hand", "Pan the drawing", TDrawingObjectEnum::DrawingHand},
    {"ToolButtonSelection", "Select", "Select Items", TDrawingObjectEnum::DrawingSelection},
    {"ToolButtonDragNode", "Move", "Drag and Move Items", TDrawingObjectEnum::DrawingDragNode},
    {"ToolButtonPipeAdd1", "Pipe", "Add Pipes", TDrawingObjectEnum::DrawingPipeAdd},
    {"ToolButtonJoint1", "Joint", "Add Join Point", TDrawingObjectEnum::DrawingJoint},
    {"ToolButtonTank1", "Tank", "Add Tank", TDrawingObjectEnum::DrawingSupply},
    {"ToolButtonDemandPressure", "End Pres.", "Add Demand (Pressure) ", TDrawingObjectEnum::DrawingDemandPressure},
    {"ToolButtonDemandFlow", "Demand", "Add Demand (Flow)", TDrawingObjectEnum::DrawingDemandFlow},
    {"ToolButtonPumpAdd1", "Pump", "Add Pump", TDrawingObjectEnum::DrawingPump},
    {"ToolButtonFittingsAdd", "Fittings", "Add Fittings", TDrawingObjectEnum::DrawingFittings},
    {"ToolButtonComponentPressureLossAdd", "Comp.", "Add Component Pressure Loss",
     TDrawingObjectEnum::DrawingComponentPressure},
    {"ToolButtonFlowControlAdd", "Valve", "Add Control Valve (FCV,PRV or BPV)", TDrawingObjectEnum::DrawingFlowControl},
    {"ToolButtonText", "Text", "Add Text", TDrawingObjectEnum::DrawingText},
    {"ToolButtonClosePipe", "Close", "Toggle to Open / Close a Pipe", TDrawingObjectEnum::DrawingClosePipe},
};

}  // namespace

void BuildToolBarDrawing(TMainWindowWidgets& widgets, TEditController& edit, TSelectionController& selection,
                         TCommandsController& commands) {
  QToolBar* bar = widgets.ToolBarDrawing;
  auto* group = new QActionGroup(bar);
  group->setObjectName("ToolBarDrawingGroup");
  group->setExclusive(true);
  for (const TToolButton& tool : kToolButtons) {
    QAction* action = bar->addAction(tool.Caption);
    action->setObjectName(tool.Name);
    action->setToolTip(tool.Hint);
    action->setCheckable(true);
    action->setChecked(tool.Tool == TDrawingObjectEnum::DrawingPipeAdd);
    group->addAction(action);
    // The button takes the same object name as its action, so a lookup by name has to give the
    // type as well to tell them apart.
    if (QWidget* button = bar->widgetForAction(action)) button->setObjectName(tool.Name);
    const TDrawingObjectEnum chosen = tool.Tool;
    // Qt emits triggered for a user's click but not for setChecked, so code can move the checked
    // button without choosing the tool again.
    QObject::connect(action, &QAction::triggered, bar, [&edit, &selection, &commands, chosen] {
      // The information panel belongs to the tool it was shown for.
      edit.HideInfoPanel();
      if (chosen == TDrawingObjectEnum::DrawingSelection) {
        selection.ToolButtonSelectionClick();
      } else if (chosen == TDrawingObjectEnum::DrawingClosePipe) {
        commands.ToolButtonClosePipeClick();
      } else {
        edit.ChooseTool(chosen);
      }
    });
  }
  TDrawingView* view = widgets.NetworkImage;
  // The buttons are complete by now, so a window without a drawing view still gets its bar and
  // lacks just the callbacks below.
  if (view == nullptr) return;
  view->OnMouseDoubleClick = [&edit](QMouseEvent* e) { edit.NetworkImageMouseDoubleClick(e); };
  view->OnMouseLeave = [&edit] { edit.NetworkImageMouseLeave(); };
  view->OnContextMenu = [&edit](QContextMenuEvent* e) {
    // The position goes over twice, in the receiving widget's coordinates and in screen
    // coordinates.
    edit.NetworkImageContextPopup(e->pos().x(), e->pos().y(), e->globalPos().x(), e->globalPos().y());
  };
  view->OnPaintOverlay = [&edit](QPainter& painter) { edit.PaintRubberBandOverlay(painter); };
}

}  // namespace corvane
