// The pump data dialog's adjustments of the predicted curves: the preset
// lists and the customised values they replace, the flow-head steps, the
// efficiency track bars and the NPSH and maximum-speed efficiency steps.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <algorithm>

#include "pumps/pump_data_form.h"
#include "pumps/pump_graph_options_panel.h"
#include "pumps/pump_graph_view.h"
#include "widgets/right_edit.h"

namespace corvane {

// The adjustments lie beside the options panel, over the pump's details,
// so that the graph stays in view while the model is matched to it (right
// of the enlarged graph while that is shown and the dialog is wide enough);
// they scroll where the dialog is too short for them.
void TPumpDataForm::ShowAdjustments(bool Show) {
  // The boxes are switched one by one as well as the panel around them, so that their own hidden
  // state agrees with what the panel shows.
  for (QWidget* w : {static_cast<QWidget*>(groupBoxAdjustEfficiency_), static_cast<QWidget*>(groupBoxAdjustFlowHead_),
                     static_cast<QWidget*>(groupBoxAdditional_)}) {
    w->setVisible(Show);
  }
  panelAdjustments_->setVisible(Show);
  // Placing comes last because PlaceAdjustments returns at once while the panel is hidden; called
  // before setVisible it would leave the panel at its old place.
  if (Show) PlaceAdjustments();
}

// Asks isHidden rather than isVisible: a child of a dialog that is not on screen yet is not
// visible, though it may already be set to show.
bool TPumpDataForm::AdjustmentsShown() const { return !panelAdjustments_->isHidden(); }

void TPumpDataForm::PlaceAdjustments() {
  if (panelAdjustments_->isHidden()) return;
  QWidget* inside = panelAdjustments_->widget();
  // The content is resized to its present texts first, so the hint below measures the boxes as
  // they now are.
  inside->adjustSize();
  const QSize wanted = inside->sizeHint();
  const QRect options = optionsPanel_->geometry();
  const int top = std::max(0, options.top());
  const int frame = 2 * panelAdjustments_->frameWidth();
  // The panel ends at least 4 pixels above the dialog's bottom edge. With a content height of 700,
  // a frame of 2, a top of 40 and a dialog 600 high, the smaller of 702 and 556 is taken, so the
  // panel is 556 high and scrolls.
  const int height = std::min(wanted.height() + frame, this->height() - top - 4);
  const bool scrolls = wanted.height() + frame > height;
  // A panel that scrolls is widened by its vertical bar, which would otherwise take that width
  // from the boxes.
  const int width = wanted.width() + frame + (scrolls ? panelAdjustments_->verticalScrollBar()->sizeHint().width() : 0);
  // QRect::right() is the last pixel inside the rectangle, so adding 7 leaves a gap of 6 pixels.
  int left = options.right() + 7;
  if (largeGraphShown_) {
    // The graph's right edge is mapped into the dialog's coordinates, which setGeometry below
    // needs. An edge at 800 gives 808; a panel 300 wide then goes there if the dialog is at least
    // 1112 wide, and otherwise stays beside the options panel.
    const int besideGraph = largeGraphView_->mapTo(this, QPoint(largeGraphView_->width(), 0)).x() + 8;
    if (besideGraph + width <= this->width() - 4) left = besideGraph;
  }
  panelAdjustments_->setGeometry(left, top, width, height);
  panelAdjustments_->raise();
}

void TPumpDataForm::ConnectAdjustments() {
  // The activated signal comes from a person's choice and not from setCurrentIndex, so
  // RefreshAdjustmentControls can select a preset without applying it again.
  connect(comboDesignCurve_, &QComboBox::activated, this, [this](int i) { DesignCurvePresetChosen(i); });
  connect(comboEfficiencyCurve_, &QComboBox::activated, this, [this](int i) { EfficiencyPresetChosen(i); });
  // The order pairs with flowHeadSteps_ by index: entry i here is what the two buttons of
  // flowHeadSteps_[i] step. Reordering one without the other would connect buttons to the wrong
  // multiplier.
  const TFlowHeadStep steps[] = {TFlowHeadStep::MaxHead, TFlowHeadStep::MaxCurvature, TFlowHeadStep::MinHead,
                                 TFlowHeadStep::MinCurvature};
  for (int i = 0; i < 4; ++i) {
    for (const bool up : {true, false}) {
      QToolButton* button = up ? flowHeadSteps_[i].first : flowHeadSteps_[i].second;
      // The step is copied into the lambda because the array is gone once this method returns.
      connect(button, &QToolButton::clicked, this, [this, step = steps[i], up] {
        StepFlowHeadMultiplier(pump_, step, up);
        UpdateGraphOptionsUpdateRunningDataDrawGraph();
      });
    }
  }
  for (QSlider* bar : trackBars_) {
    // Unlike activated, valueChanged is also raised by setValue in code. All four positions are
    // read whichever bar moved, so code that moves the bars must block their signals.
    connect(bar, &QSlider::valueChanged, this, [this] {
      SetEfficiencyFromTrackBars(pump_, TEfficiencyTrackBars{trackBars_[0]->value(), trackBars_[1]->value(),
                                                             trackBars_[2]->value(), trackBars_[3]->value()});
      UpdateGraphOptionsUpdateRunningDataDrawGraph();
    });
  }
  // These point into pump_ itself. They stay good when another pump is assigned to pump_, since
  // the member keeps its address, but would not if pump_ became a pointer to a replaceable object.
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
  // Clearing and refilling changes the current index, so both lists are kept silent until the
  // method ends. Each is cleared first, which lets a repeated call leave no duplicates.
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
  // The lists are filled at the first refresh, before an index is set in them; setting an index in
  // an empty list would select nothing.
  if (comboDesignCurve_->count() < 2) PopulateComboBoxDropDowns();
  const int flowHead = MatchFlowHeadPreset(pump_);
  const int effic = MatchEfficiencyPreset(pump_);
  {
    const QSignalBlocker blockDesign(comboDesignCurve_);
    const QSignalBlocker blockEffic(comboEfficiencyCurve_);
    comboDesignCurve_->setCurrentIndex(flowHead);
    comboEfficiencyCurve_->setCurrentIndex(effic);
  }
  // Index 0 stands for customised values. They are saved here while the pump still holds them,
  // because choosing a preset overwrites them; the saved copy is what the two preset handlers pass
  // on.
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
    // Without the blocker the first setValue would run the track bar handler, which would write
    // the pump from one new position and three old ones and then call this method again.
    const QSignalBlocker block(trackBars_[i]);
    trackBars_[i]->setValue(positions[i]);
  }
  RefreshPointEfficiencyPanel();
  optionsPanel_->SetMemoMultiplierStrings();
}

void TPumpDataForm::UpdateGraphOptionsUpdateRunningDataDrawGraph() {
  // The controls are refreshed for every pump type; the running data, the grid and the graph below
  // are renewed for a fixed-speed pump alone.
  RefreshAdjustmentControls();
  if (pump_.PumpType != TPumpType::PumpFixedSpeed) return;
  bool valid = false;
  pump_.UpdateRunningDataForSpeedAndImpellerDiameter2(pump_.Speed_rpm, pump_.ImpellerDiameter_m, density_, valid);
  // The earlier state is put back instead of plain true, so a caller that had already switched
  // graph updates off finds them still off afterwards.
  const bool wasEnabled = graphUpdatesEnabled_;
  graphUpdatesEnabled_ = false;
  FillGridFromPump();
  graphUpdatesEnabled_ = wasEnabled;
  DrawPumpGraphAndCheckData(true);
}

void TPumpDataForm::DesignCurvePresetChosen(int Index) {
  // The saved customised multipliers go along with the index, so the pump's own values can return
  // after a preset has replaced them.
  ApplyFlowHeadPreset(pump_, Index, customFlowHead_);
  UpdateGraphOptionsUpdateRunningDataDrawGraph();
}

void TPumpDataForm::EfficiencyPresetChosen(int Index) {
  ApplyEfficiencyPreset(pump_, Index, customEfficiency_);
  UpdateGraphOptionsUpdateRunningDataDrawGraph();
}

}  // namespace corvane
