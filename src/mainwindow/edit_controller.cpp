#include "mainwindow/edit_controller.h"

#include <QMouseEvent>

#include "mainwindow/network_form.h"
#include "mainwindow/selection_controller.h"

namespace corvane {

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
  if (HideStyleMenu) c_.Selection->HideSelectionStyleMenu();
}

bool TEditController::IsActiveSelection() const {
  return corvane::IsActiveSelection(c_.State.CurrentDrawingObject, c_.State.CurrentNetworkStates,
                                    c_.State.ClipboardFilled);
}

void TEditController::DisplayActiveSelectionMessage(const std::string& InvalidActionString) {
  c_.Prompt.Information(InvalidActionString + " " + kActiveSelectionMessageTail);
}

bool TEditController::IsSelectionModeEnabled() const {
  return c_.State.CurrentDrawingObject == TDrawingObjectEnum::DrawingSelection;
}

void TEditController::NetworkImageMouseDown(QMouseEvent* event) {
  if (c_.State.Calculating) return;
  if (event->button() == Qt::RightButton) RightButtonAction();
}

void TEditController::NetworkImageMouseMove(QMouseEvent*) {}

void TEditController::NetworkImageMouseUp(QMouseEvent*) {}

void TEditController::RightButtonAction() {}

void TEditController::ToolButtonCursorArrowClick() {
  c_.State.CurrentDrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  c_.State.CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
}

void TEditController::SetAddPipeStatusBarTextAsNeeded() {}

void TEditController::ClearRubberBandLineAsNeeded() {}

void TEditController::RedrawRubberBand() {}

int TEditController::CheckNodeClick(int, int) const { return -1; }

int TEditController::CheckPipeClick(int, int) const { return -1; }

void TEditController::ToolButtonPipeAdd1Click() {}

}  // namespace corvane
