// The pump data dialog's side of the graph options panel: opening it, and
// what the panel asks of the dialog (the working pump, drawing again, the
// dialog's commands while the panel is away).

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QWidget>

#include "pumps/pump_data_form.h"
#include "pumps/pump_graph_options_panel.h"

namespace corvane {

void TPumpDataForm::GraphOptions1Click() {
  optionsPanel_->KeepOptionsOf(pump_);
  optionsPanel_->UpdateGraphOptionsFromPump();
  RefreshAdjustmentControls();
  for (QWidget* w : {static_cast<QWidget*>(comboDesignCurve_), static_cast<QWidget*>(comboEfficiencyCurve_)}) {
    w->setEnabled(!resultsMode_);
  }
  OptionsPanelOpened();
  optionsPanel_->Open(resultsMode_, largeGraphShown_);
  DrawPumpGraphAndCheckData(true);
}

TPump& TPumpDataForm::OptionsPump() { return pump_; }

double TPumpDataForm::OptionsDensity() const { return density_; }

void TPumpDataForm::GraphOptionChanged() {
  if (graphUpdatesEnabled_) DrawPumpGraphAndCheckData(true);
}

void TPumpDataForm::GraphPredictionChanged() { UpdateGraphOptionsUpdateRunningDataDrawGraph(); }

void TPumpDataForm::SetCommandsEnabled(bool Enabled) {
  for (QWidget* w : {static_cast<QWidget*>(groupBoxPumpData_), static_cast<QWidget*>(groupBoxGraph_), toolBarPump_}) {
    w->setEnabled(Enabled);
  }
  if (auto* action = findChild<QAction*>("GraphOptions1")) action->setEnabled(Enabled);
}

}  // namespace corvane
