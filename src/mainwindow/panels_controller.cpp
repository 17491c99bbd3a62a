#include "mainwindow/panels_controller.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "mainwindow/network_form.h"

namespace corvane {

void TPanelsController::UpdatePanelsNode(int) {}

void TPanelsController::UpdatePanelsPipe(int) {}

void TPanelsController::UpdateFluidDisplay(bool) {
  const QSignalBlocker block(c_.Form.ComboBoxFluidZone);
  const int zone = c_.State.CurrentNetwork->CurrentFluidZone;
  if (zone >= 1 && zone <= c_.Form.ComboBoxFluidZone->count()) c_.Form.ComboBoxFluidZone->setCurrentIndex(zone - 1);
}

void TPanelsController::RefillFluidZoneList() {
  QComboBox* list = c_.Form.ComboBoxFluidZone;
  const QSignalBlocker block(list);
  list->clear();
  const int n = c_.State.CurrentNetwork->FluidZonesCount;
  for (int i = 1; i <= n; ++i) list->addItem(QString("Fluid Zone %1").arg(i));
}

void TPanelsController::UpdateDrawingMenuFromNetwork() {}

void TPanelsController::ApplyConfigEditorOptions() {}

void TPanelsController::ShowLeftPanel() { c_.Form.PanelLeft->show(); }

void TPanelsController::UpdatePanelResultPipeInfo() {}

void TPanelsController::UpdatePanelResultNodeInfo() {}

void TPanelsController::SetUnitRadioButtons(bool metric) {
  c_.State.SuppressUnitCommands = true;
  {
    const QSignalBlocker blockMetric(c_.Form.RadioButtonMetric);
    const QSignalBlocker blockImperial(c_.Form.RadioButtonImperial);
    (metric ? c_.Form.RadioButtonMetric : c_.Form.RadioButtonImperial)->setChecked(true);
  }
  c_.State.AskBeforeUnitChange = true;
  c_.State.SuppressUnitCommands = false;
}

void TPanelsController::SetUnitRadioButtonsFromNetwork() {
  const TUnit unit = c_.State.CurrentNetwork->ConfigOptions.UnitOfLength;
  SetUnitRadioButtons(unit == TUnit::unt_m || unit == TUnit::unt_mm || unit == TUnit::unt_km);
}

void TPanelsController::ChangeUnits1Click() {}

void TPanelsController::ToolButtonConfigureUnitsClick() {}

void TPanelsController::ToolButtonConfigureLabellingClick() {}

void TPanelsController::BitBtnPipeDiameterClick() {}

}  // namespace corvane
