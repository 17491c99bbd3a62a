// The pump data dialog's adjustments of the predicted curves: the preset
// lists and the customised values they replace, the flow-head steps, the
// efficiency track bars and the NPSH and maximum-speed efficiency steps.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include "pumps/pump_data_form.h"
#include "widgets/right_edit.h"

namespace corvane {

void TPumpDataForm::ConnectAdjustments() {
  connect(bitBtnAdjustPumpGraphs_, &QPushButton::clicked, this, [this] {
    for (QWidget* w : {static_cast<QWidget*>(groupBoxAdjustEfficiency_), static_cast<QWidget*>(groupBoxAdjustFlowHead_),
                       static_cast<QWidget*>(groupBoxAdditional_)}) {
      w->show();
    }
    bitBtnAdjustPumpGraphs_->hide();
    bitBtnDoneAdjusting_->show();
  });
  connect(bitBtnDoneAdjusting_, &QPushButton::clicked, this, [this] {
    for (QWidget* w : {static_cast<QWidget*>(groupBoxAdjustEfficiency_), static_cast<QWidget*>(groupBoxAdjustFlowHead_),
                       static_cast<QWidget*>(groupBoxAdditional_)}) {
      w->hide();
    }
    bitBtnDoneAdjusting_->hide();
    bitBtnAdjustPumpGraphs_->show();
  });
  connect(comboDesignCurve_, &QComboBox::activated, this, [this](int i) { DesignCurvePresetChosen(i); });
  connect(comboEfficiencyCurve_, &QComboBox::activated, this, [this](int i) { EfficiencyPresetChosen(i); });
  const TFlowHeadStep steps[] = {TFlowHeadStep::MaxHead, TFlowHeadStep::MaxCurvature, TFlowHeadStep::MinHead,
                                 TFlowHeadStep::MinCurvature};
  for (int i = 0; i < 4; ++i) {
    for (const bool up : {true, false}) {
      QToolButton* button = up ? flowHeadSteps_[i].first : flowHeadSteps_[i].second;
      connect(button, &QToolButton::clicked, this, [this, step = steps[i], up] {
        StepFlowHeadMultiplier(pump_, step, up);
        UpdateGraphOptionsUpdateRunningDataDrawGraph();
      });
    }
  }
  for (QSlider* bar : trackBars_) {
    connect(bar, &QSlider::valueChanged, this, [this] {
      SetEfficiencyFromTrackBars(pump_, TEfficiencyTrackBars{trackBars_[0]->value(), trackBars_[1]->value(),
                                                             trackBars_[2]->value(), trackBars_[3]->value()});
      UpdateGraphOptionsUpdateRunningDataDrawGraph();
    });
  }
  double* npsh[] = {&pump_.PumpNPSHStartMinDiamNpshPercentIncrease, &pump_.PumpNPSHEndMinDiamNpshPercentIncrease,
                    &pump_.PumpNPSHStartMaxDiamNpshPercentIncrease, &pump_.PumpNPSHEndMaxDiamNpshPercentIncrease};
  for (int i = 0; i < 4; ++i) {
    for (const bool up : {true, false}) {
      QToolButton* button = up ? npshSteps_[i].first : npshSteps_[i].second;
      connect(button, &QToolButton::clicked, this, [this, value = npsh[i], up] {
        *value = StepNpshPercent(*value, up);
        UpdateGraphOptionsUpdateRunningDataDrawGraph();
      });
    }
  }
  for (const bool up : {true, false}) {
    QToolButton* button = up ? maxSpeedEfficiencySteps_.first : maxSpeedEfficiencySteps_.second;
    connect(button, &QToolButton::clicked, this, [this, up] {
      pump_.PumpEfficiencyMaxSpeedEfficPercentIncrease =
          StepMaxSpeedEfficiencyPercent(pump_.PumpEfficiencyMaxSpeedEfficPercentIncrease, up);
      UpdateGraphOptionsUpdateRunningDataDrawGraph();
    });
  }
}

void TPumpDataForm::PopulateComboBoxDropDowns() {
  const QSignalBlocker blockDesign(comboDesignCurve_);
  const QSignalBlocker blockEffic(comboEfficiencyCurve_);
  comboDesignCurve_->clear();
  for (const std::string& item : FlowHeadPresetListItems()) comboDesignCurve_->addItem(QString::fromStdString(item));
  comboDesignCurve_->setMaxVisibleItems(7);
  comboEfficiencyCurve_->clear();
  for (const std::string& item : EfficiencyPresetListItems()) {
    comboEfficiencyCurve_->addItem(QString::fromStdString(item));
  }
  comboEfficiencyCurve_->setMaxVisibleItems(11);
}

void TPumpDataForm::RefreshAdjustmentControls() {
  if (comboDesignCurve_->count() < 2) PopulateComboBoxDropDowns();
  const int flowHead = MatchFlowHeadPreset(pump_);
  const int effic = MatchEfficiencyPreset(pump_);
  {
    const QSignalBlocker blockDesign(comboDesignCurve_);
    const QSignalBlocker blockEffic(comboEfficiencyCurve_);
    comboDesignCurve_->setCurrentIndex(flowHead);
    comboEfficiencyCurve_->setCurrentIndex(effic);
  }
  if (flowHead == 0) customFlowHead_ = SaveFlowHeadCustomizedMultipliers(pump_);
  if (effic == 0) customEfficiency_ = SaveEfficiencyCustomizedMultipliers(pump_);
  const TPumpAdjustmentTexts texts = PumpAdjustmentTexts(pump_, density_);
  labelMaxSpeedEfficiency_->setText(QString::fromStdString(texts.MaxSpeedEfficiency));
  for (int i = 0; i < 4; ++i) {
    npshLabels_[i]->setText(QString::fromStdString(texts.Npsh[i]));
    npshLabels_[i]->setToolTip(QString::fromStdString(texts.NpshHints[i]));
  }
  labelIndividualEffics_->setText(QString::fromStdString(texts.IndividualEffics));
  labelIndividualEffics_->setVisible(texts.ShowIndividualEffics);
  const TEfficiencyTrackBars bars = EfficiencyTrackBarPositions(pump_);
  const int positions[] = {bars.MinLeft, bars.MinRight, bars.MaxLeft, bars.MaxRight};
  for (int i = 0; i < 4; ++i) {
    const QSignalBlocker block(trackBars_[i]);
    trackBars_[i]->setValue(positions[i]);
  }
  RefreshPointEfficiencyPanel();
  SetMemoMultiplierStrings();
}

void TPumpDataForm::UpdateGraphOptionsUpdateRunningDataDrawGraph() {
  RefreshAdjustmentControls();
  if (pump_.PumpType != TPumpType::PumpFixedSpeed) return;
  bool valid = false;
  pump_.UpdateRunningDataForSpeedAndImpellerDiameter2(pump_.Speed_rpm, pump_.ImpellerDiameter_m, density_, valid);
  const bool wasEnabled = graphUpdatesEnabled_;
  graphUpdatesEnabled_ = false;
  FillGridFromPump();
  graphUpdatesEnabled_ = wasEnabled;
  DrawPumpGraphAndCheckData(true);
}

void TPumpDataForm::DesignCurvePresetChosen(int Index) {
  ApplyFlowHeadPreset(pump_, Index, customFlowHead_);
  UpdateGraphOptionsUpdateRunningDataDrawGraph();
}

void TPumpDataForm::EfficiencyPresetChosen(int Index) {
  ApplyEfficiencyPreset(pump_, Index, customEfficiency_);
  UpdateGraphOptionsUpdateRunningDataDrawGraph();
}

}  // namespace corvane
