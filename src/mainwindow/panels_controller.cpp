#include "mainwindow/panels_controller.h"

#include <QWidget>

#include "mainwindow/network_form.h"

namespace corvane {

void TPanelsController::UpdatePanelsNode(int) {}

void TPanelsController::UpdatePanelsPipe(int) {}

void TPanelsController::ShowLeftPanel() { c_.Form.PanelLeft->show(); }

void TPanelsController::UpdatePanelResultPipeInfo() {}

void TPanelsController::UpdatePanelResultNodeInfo() {}

// Filled with the info panel.
void TPanelsController::ShowPanelResultInfo(const std::string&, const std::string&, TColor) {}

void TPanelsController::HidePanelResultInfo() {}

// Filled with the status-bar hint timer.
void TPanelsController::StartTimerStatusBarHint(int) {}

}  // namespace corvane
