#include "mainwindow/calculate_controller.h"

#include "engineering/constants.h"
#include "mainwindow/network_form.h"

namespace corvane {

void TCalculateController::SetDesignMode() {
  c_.State.ResultsMode = false;
  c_.Ports.FormResults->Hide();
}

void TCalculateController::SetResultsMode() { c_.State.ResultsMode = true; }

void TCalculateController::SetSelectionMode() {}

void TCalculateController::UpdatePanelResultsKey() {}

void TCalculateController::UpdatePanelResultsColorKey() {}

void TCalculateController::ClickCalculateTextOnOff() {}

void TCalculateController::BitBtnResultsTableClick() { c_.Ports.FormResults->Show(); }

void TCalculateController::StatusBarShowCalculationEngine() {}

void TCalculateController::StatusBarShowPipe(int) {}

void TCalculateController::StatusBarShowNode(int) {}

void TCalculateController::StatusBarShowPump(int) {}

void TCalculateController::StatusBarShowFitting(int) {}

void TCalculateController::StatusBarShowComponent(int) {}

void TCalculateController::StatusBarShowFlowControl(int) {}

}  // namespace corvane
