#include "mainwindow/commands_controller.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include "mainwindow/network_form.h"

namespace corvane {

void TCommandsController::UpdateFluidDisplay(bool) {
  const QSignalBlocker block(c_.Form.ComboBoxFluidZone);
  const int zone = c_.State.CurrentNetwork->CurrentFluidZone;
  if (zone >= 1 && zone <= c_.Form.ComboBoxFluidZone->count()) c_.Form.ComboBoxFluidZone->setCurrentIndex(zone - 1);
}

void TCommandsController::RefillFluidZoneList() {
  QComboBox* list = c_.Form.ComboBoxFluidZone;
  const QSignalBlocker block(list);
  list->clear();
  const int n = c_.State.CurrentNetwork->FluidZonesCount;
  for (int i = 1; i <= n; ++i) list->addItem(QString("Fluid Zone %1").arg(i));
}

void TCommandsController::UpdateDrawingMenuFromNetwork() {}

void TCommandsController::ApplyConfigEditorOptions() {}

void TCommandsController::SetUnitRadioButtons(bool metric) {
  c_.State.SuppressUnitCommands = true;
  {
    const QSignalBlocker blockMetric(c_.Form.RadioButtonMetric);
    const QSignalBlocker blockImperial(c_.Form.RadioButtonImperial);
    (metric ? c_.Form.RadioButtonMetric : c_.Form.RadioButtonImperial)->setChecked(true);
  }
  c_.State.AskBeforeUnitChange = true;
  c_.State.SuppressUnitCommands = false;
}

void TCommandsController::SetUnitRadioButtonsFromNetwork() {
  const TUnit unit = c_.State.CurrentNetwork->ConfigOptions.UnitOfLength;
  SetUnitRadioButtons(unit == TUnit::unt_m || unit == TUnit::unt_mm || unit == TUnit::unt_km);
}

void TCommandsController::ChangeUnits1Click() {}

void TCommandsController::ToolButtonConfigureUnitsClick() {}

void TCommandsController::ToolButtonConfigureLabellingClick() {}

void TCommandsController::BitBtnPipeDiameterClick() {}

// The pipe menu comes with the pipe item commands.
void TCommandsController::PopupMenu1Popup(int, int) {}

}  // namespace corvane
