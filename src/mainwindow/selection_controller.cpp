#include "mainwindow/selection_controller.h"

namespace corvane {

void TSelectionController::ToolButtonSelectionClick() {}
void TSelectionController::EnterSelectionMode() {}
void TSelectionController::EndSelectionMode() {}
void TSelectionController::SelectionToolLeftPress(int, int) {}
void TSelectionController::SelectionToolMove(int, int, bool) {}
void TSelectionController::SelectionToolLeftRelease(int, int) {}
void TSelectionController::SelectionToolRightPress() {}
void TSelectionController::FluidZoneToolLeftPress(int, int) {}
void TSelectionController::FluidZoneToolMove(int, int, bool) {}
void TSelectionController::FluidZoneToolLeftRelease(int, int) {}
void TSelectionController::FluidZoneToolRightPress() {}
// Filled with the selection commands.
void TSelectionController::ToolButtonSelection2Click() {}
void TSelectionController::RotateMirror1Click() {}
void TSelectionController::RotateInvert1Click() {}
void TSelectionController::MovePipe1Click() {}

}  // namespace corvane
