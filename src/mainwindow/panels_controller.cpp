#include "mainwindow/panels_controller.h"

#include <QWidget>

#include "mainwindow/network_form.h"

namespace corvane {

void TPanelsController::UpdatePanelsNode(int) {}

void TPanelsController::UpdatePanelsPipe(int) {}

void TPanelsController::ShowLeftPanel() { c_.Form.PanelLeft->show(); }

void TPanelsController::UpdatePanelResultPipeInfo() {}

void TPanelsController::UpdatePanelResultNodeInfo() {}

void TPanelsController::UpdatePanelResultPipeInfo(int) {}

void TPanelsController::UpdatePanelResultNodeInfo(int) {}

}  // namespace corvane
