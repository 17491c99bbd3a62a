// The pump data dialog's graph: the working pump's graph drawn into the
// small and the enlarged view, the how-to text in place of a graph, and the
// checks that run before the dialog draws.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

#include "pumps/pump_data_form.h"
#include "pumps/pump_graph_view.h"
#include "pumps/pump_popup_form.h"
#include "widgets/right_edit.h"

namespace corvane {

TPumpGraphResult TPumpDataForm::DrawPumpGraph(bool Large) {
  TPumpGraphInput input;
  const TConfigOptions& config = network_->ConfigOptions;
  input.Fluid = network_->ZoneFluid(std::clamp(pipe_->FluidZoneIndex, 1, kMaxFluidZones));
  input.Fluid.density_kgs_m3 = density_;
  input.DensityUnit = config.UnitOfDensity;
  input.TemperatureUnit = config.UnitOfTemperature;
  input.Atmosphere_bar_a = atmosphere_bar_a_;
  input.FormResultsMode = resultsMode_;
  input.ResultsMode = resultsMode_;
  input.PumpUseInCalc = pipe_->PumpUseInCalc;
  input.SolvedFlow_m3s = pipe_->FlowUncompressed_m3s;
  input.FlowFieldText = editFlow_->text().toStdString();
  input.PointEfficienciesShown = pointEfficienciesShown_;
  input.SelectedPointNumber = selectedPointNumber_;
  input.SelectedPointOnMaxDiamCurve = selectedPointOnMaxDiamCurve_;

  const TPumpGraphResult result = (Large ? largeGraphView_ : graphView_)->Draw(pump_, input);
  if (result.FlowFieldChanged) {
    const QSignalBlocker block(editFlow_);
    editFlow_->setText(QString::fromStdString(result.FlowFieldText));
  }
  if (result.ShowMessage) {
    ShowGraphMessage(result.Message);
    if (result.ShowMoveToProblemDiam) {
      problemImpellerDiameter_m_ = result.ProblemImpellerDiameter_m;
      bitBtnMoveToProblemDiam_->show();
    }
  }
  bitBtnEnlargeGraph_->setEnabled(result.ShowEnlargeGraph);
  bitBtnEnlargeGraph_->setVisible(result.ShowEnlargeGraph);
  bitBtnAddLogo_->setEnabled(result.ShowAddLogo);
  bitBtnAddLogo_->setVisible(result.ShowAddLogo);
  GraphDrawn(Large, result);
  return result;
}

void TPumpDataForm::ClearPumpGraph() {
  if (!graphUpdatesEnabled_) return;
  graphView_->ShowHowTo();
  for (QPushButton* b : {bitBtnEnlargeGraph_, bitBtnAddLogo_}) {
    b->setEnabled(false);
    b->hide();
  }
}

void TPumpDataForm::DrawPumpGraphAndCheckData(bool ForceDrawGraph) {
  if (!graphUpdatesEnabled_ || pump_.PumpType != TPumpType::PumpFixedSpeed) return;
  groupBoxGraphMessage_->hide();

  // A locked grid of predicted points: the pop-up asks what to do with them.
  if (bitBtnDrawGraph_->text() == "Draw Graph" && !grid_->isEnabled() && !resultsMode_ && !ForceDrawGraph) {
    if (pump_.isRunningOnBaseData()) return;
    const TPumpPopupChoice choice = popup_->OpenForm(pump_);
    if (choice == TPumpPopupChoice::ViewPredictedData) {
      DrawPumpGraph(true);
      DrawPumpGraph(false);
      return;
    }
    if (choice == TPumpPopupChoice::EditPredictedData) {
      pump_.CopyBaseDataFromRunningData();
      pump_.ResetToAffinityLawPredictions();
      customFlowHead_ = SaveFlowHeadCustomizedMultipliers(pump_);
      customEfficiency_ = SaveEfficiencyCustomizedMultipliers(pump_);
    }
    grid_->setEnabled(true);
    comboFlowUnits_->setEnabled(true);
    comboHeadUnits_->setEnabled(true);
    SetPumpToBaseData();
    SetPumpStringGridState();
    return;
  }

  TPumpGridTexts cells = GridTexts();
  const TPumpGridCheck check = CheckPumpGrid(cells, SetSpeedChecked());
  if (!check.Valid) {
    ClearPumpGraph();
    ShowGraphMessage(check.errorMessage);
    return;
  }
  memoGraphMessage_->clear();
  const std::string reason = PumpGraphDataCheckMessage(pump_);
  if (!reason.empty()) ShowGraphMessage(reason);

  if (!TakeGridIntoPump()) return;
  DrawPumpGraph(true);
  DrawPumpGraph(false);
  if (!grid_->isEnabled() && !pump_.isRunningOnBaseData()) bitBtnDrawGraph_->setText("Edit Pump Points");
}

// The grid goes into the pump before drawing; a grid that no longer reads
// leaves its text in the message box.
bool TPumpDataForm::TakeGridIntoPump() {
  if (!grid_->isEnabled()) return true;
  TPumpGridTexts gridCells = GridTexts();
  const TPumpGridRead read = ReadPumpGrid(gridCells, pump_, density_, true, &shownInGrid_);
  if (!read.Valid) ShowGraphMessage(read.RowMessage.empty() ? read.Check.errorMessage : read.RowMessage);
  return read.Valid;
}

// The graph of a Set Speed pump after the grid is checked and taken into
// the pump, drawn only while it is the graph on show; false, with the
// grid's text in the message box, when the grid is not valid.
bool TPumpDataForm::DrawPumpGraphAfterUpdateFromStringGrid(bool Large) {
  if (pump_.PumpType != TPumpType::PumpFixedSpeed) return true;
  TPumpGridTexts cells = GridTexts();
  const TPumpGridCheck check = CheckPumpGrid(cells, SetSpeedChecked());
  if (!check.Valid) {
    ShowGraphMessage(check.errorMessage);
    return false;
  }
  if (!TakeGridIntoPump()) return false;
  if (Large == largeGraphShown_) DrawPumpGraph(Large);
  return true;
}

}  // namespace corvane
