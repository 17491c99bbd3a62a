// The pump data dialog's graph options panel: every element of the graph
// switched and coloured live in the working pump, Save keeping and Cancel
// restoring the options the pump had when the panel opened, and the slide
// out of the way, step by step on a timer, that comes back by itself after
// 20 seconds.

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "pumps/pump_data_form.h"
#include "pumps/pump_form_widgets.h"
#include "widgets/right_edit.h"

namespace corvane {

using pumpform::MakeUpDown;
using pumpform::Named;
using pumpform::TUpDown;

namespace {

constexpr int kAutoReturnSeconds = 20;
constexpr int kAwayTop = -440;
constexpr int kSlideAwayStep = 10;
constexpr int kSlideBackStep = 20;
constexpr int kSlideTickMs = 10;

// The display options, one row each: the check box, the swatch of the
// colour of what it shows (none for the two pictures), and the row's extras.
struct TOptionRow {
  const char* Check;
  const char* Caption;
  bool TPumpGraphOptions::*Field;  // null: the row's own rule
  const char* Swatch;              // null: no colour
  TColor TPumpGraphOptions::*Colour;
};

const TOptionRow kRows[] = {
    {"CheckBoxHead", "Design Curve", &TPumpGraphOptions::ShowDesignCurve, "LabelColorDesignCurve",
     &TPumpGraphOptions::ColorDesignCurve},
    {"CheckBoxEnvelope", "Envelope", &TPumpGraphOptions::ShowEnvelope, "LabelColorEnvelope",
     &TPumpGraphOptions::ColorEnvelope},
    {"CheckBoxPrefOp", "Pref. Op.", &TPumpGraphOptions::ShowPrefOpRange, "LabelColorPrefOpRange",
     &TPumpGraphOptions::ColorPrefOpRange},
    {"CheckBoxDesignPoint", "Design Point", &TPumpGraphOptions::ShowDesignPoint, "LabelColorDesignPoint",
     &TPumpGraphOptions::ColorDesignPoint},
    {"CheckBoxSystemCurve", "System Curve", &TPumpGraphOptions::ShowSystemCurve, "LabelColorSystemCurve",
     &TPumpGraphOptions::ColorSystemCurve},
    {"CheckBoxEffic", "Efficiency %", nullptr, "LabelColorEfficiency", &TPumpGraphOptions::ColorEfficiency},
    {"CheckBoxPower", "Power", &TPumpGraphOptions::ShowPower, "LabelColorPower", &TPumpGraphOptions::ColorPower},
    {"CheckBoxNPSHr", "NPSHr", &TPumpGraphOptions::ShowNPSHr, "LabelColorNpshr", &TPumpGraphOptions::ColorNpshr},
    {"CheckBoxGridLines", "Grid Lines", nullptr, "LabelColorGridLines", &TPumpGraphOptions::ColorGridLines},
    {"CheckBoxMinFlowLine", "Min Flow Line", &TPumpGraphOptions::ShowMinFlowLine, "LabelColorMinFlowLine",
     &TPumpGraphOptions::ColorMinFlowLine},
    {"CheckBoxImportedLogo", "Imported Logo", &TPumpGraphOptions::ShowImportedLogo, nullptr, nullptr},
    {"CheckBoxImportedPumpSheet", "Imported Curve", &TPumpGraphOptions::ShowImportedPumpSheet, nullptr, nullptr},
};

QString SwatchStyle(TColor colour) {
  const QColor c(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                 static_cast<int>((colour >> 16) & 0xFF));
  return "QToolButton { background: " + c.name() + "; border: 1px solid black; }";
}

QString Percent(double value) { return QString::fromStdString(FormatValue(0, value) + "%"); }

}  // namespace

void TPumpDataForm::BuildGraphOptionsPanel() {
  panelGraphOptions_ = Named(new QFrame(this), "PanelGraphOptions");
  panelGraphOptions_->setStyleSheet("QFrame#PanelGraphOptions { background: white; border: 1px solid gray; }");
  panelGraphOptions_->setFixedWidth(296);
  auto* panel = new QVBoxLayout(panelGraphOptions_);
  panel->setContentsMargins(6, 6, 6, 6);
  panel->setSpacing(4);

  // The display options: each check box with its colour swatch beside it,
  // and what the row sets besides in a box of its own to the right.
  panelDisplayOptions_ = Named(new QWidget(panelGraphOptions_), "PanelDisplayOptions");
  auto* grid = new QGridLayout(panelDisplayOptions_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(0);
  grid->setColumnStretch(2, 1);
  QWidget* d = panelDisplayOptions_;
  const auto extras = [&](int row) {
    auto* box = new QHBoxLayout;
    box->setSpacing(4);
    grid->addLayout(box, row, 2);
    return box;
  };
  std::map<std::string, int> rowOf;
  int row = 0;
  for (const TOptionRow& r : kRows) {
    const std::string check = r.Check;
    // The two pictures share a line.
    const bool besideLogo = check == "CheckBoxImportedPumpSheet";
    const int at = besideLogo ? row - 1 : row;
    auto* box = Named(new QCheckBox(QString::fromUtf8(r.Caption), d), r.Check);
    optionChecks_[r.Check] = box;
    rowOf[r.Check] = at;
    grid->addWidget(box, at, besideLogo ? 2 : 0, Qt::AlignLeft);
    if (r.Field != nullptr) {
      connect(box, &QCheckBox::toggled, this, [this, field = r.Field](bool on) {
        pump_.PumpGraphOptions.*field = on;
        GraphOptionChanged();
      });
    }
    if (r.Swatch != nullptr) {
      auto* swatch = Named(new QToolButton(d), r.Swatch);
      swatch->setFixedSize(12, 12);
      swatch->setToolTip("Select Color");
      colourSwatches_[r.Swatch] = swatch;
      grid->addWidget(swatch, row, 1, Qt::AlignCenter);
      connect(swatch, &QToolButton::clicked, this, [this, field = r.Colour, swatch] {
        if (ports_.ColorDialog == nullptr) return;
        TColor colour = pump_.PumpGraphOptions.*field;
        if (!ports_.ColorDialog->Execute(colour)) return;
        pump_.PumpGraphOptions.*field = colour;
        swatch->setStyleSheet(SwatchStyle(colour));
        GraphOptionChanged();
      });
    }
    // The efficiency row's radio buttons and the minimum-flow percentages
    // take a second line.
    if (!besideLogo) row += check == "CheckBoxEffic" || check == "CheckBoxMinFlowLine" ? 2 : 1;
  }

  // The system curve's static head.
  {
    QHBoxLayout* box = extras(rowOf["CheckBoxSystemCurve"]);
    box->addWidget(new QLabel("Static", d));
    editStaticHead_ = Named(new TRightEdit(d), "RightEditSystemCurveStartHead");
    editStaticHead_->SetKeyFilter(&prompt_, true, 5, 2);
    editStaticHead_->setFixedWidth(60);
    labelStartHeadUnit_ = Named(new QLabel(d), "LabelStartHeadUnit");
    box->addWidget(editStaticHead_);
    box->addWidget(labelStartHeadUnit_, 1);
  }
  connect(editStaticHead_, &QLineEdit::textChanged, this, [this](const QString& text) {
    double& head = pump_.PumpGraphOptions.SystemCurveHeadStart_mHd;
    head = 0;
    bool valid = false;
    const double shown = EditToReal(text.toStdString(), valid, true, true);
    if (valid) head = PumpHeadFromDisplay(shown, false, pump_.PumpPoints.HeadDisplayUnit, density_);
    GraphOptionChanged();
  });

  // Efficiency as a line or as iso-efficiency lines at a step.
  QCheckBox* effic = optionChecks_["CheckBoxEffic"];
  auto* line = Named(new QRadioButton("Line", d), "RadioButtonEfficLine");
  auto* iso = Named(new QRadioButton("Iso @", d), "RadioButtonEfficIso");
  auto* efficGroup = new QButtonGroup(d);
  efficGroup->addButton(line);
  efficGroup->addButton(iso);
  optionRadios_["RadioButtonEfficLine"] = line;
  optionRadios_["RadioButtonEfficIso"] = iso;
  labelIsoPercent_ = Named(new QLabel(d), "LabelIsoPercent");
  const TUpDown isoStep = MakeUpDown(d, "UpDown6");
  extras(rowOf["CheckBoxEffic"])->addWidget(line);
  {
    QHBoxLayout* box = extras(rowOf["CheckBoxEffic"] + 1);
    box->addWidget(iso);
    box->addWidget(labelIsoPercent_);
    box->addWidget(isoStep.Box);
    box->addStretch();
  }
  auto efficChanged = [this] {
    const bool on = optionChecks_["CheckBoxEffic"]->isChecked();
    pump_.PumpGraphOptions.ShowEfficiencyIso = on && optionRadios_["RadioButtonEfficIso"]->isChecked();
    pump_.PumpGraphOptions.ShowEfficiencyLine = on && optionRadios_["RadioButtonEfficLine"]->isChecked();
    GraphOptionChanged();
  };
  connect(effic, &QCheckBox::toggled, this, efficChanged);
  connect(line, &QRadioButton::toggled, this, efficChanged);
  connect(iso, &QRadioButton::toggled, this, efficChanged);
  for (const bool up : {true, false}) {
    connect(up ? isoStep.Up : isoStep.Down, &QToolButton::clicked, this, [this, up] {
      double& step = pump_.PumpGraphOptions.EfficiencyIsoPercent;
      if (up && step < 20) step += 1;
      if (!up && step >= 2) step -= 1;
      labelIsoPercent_->setText(Percent(step));
      GraphOptionChanged();
    });
  }

  // Grid lines, standard or fine.
  QCheckBox* gridLines = optionChecks_["CheckBoxGridLines"];
  auto* standard = Named(new QRadioButton("Standard", d), "RadioButtonGridStandard");
  auto* fine = Named(new QRadioButton("Fine", d), "RadioButtonGridFine");
  auto* gridGroup = new QButtonGroup(d);
  gridGroup->addButton(standard);
  gridGroup->addButton(fine);
  optionRadios_["RadioButtonGridStandard"] = standard;
  optionRadios_["RadioButtonGridFine"] = fine;
  {
    QHBoxLayout* box = extras(rowOf["CheckBoxGridLines"]);
    box->addWidget(standard);
    box->addWidget(fine);
    box->addStretch();
  }
  connect(gridLines, &QCheckBox::toggled, this, [this](bool on) {
    pump_.PumpGraphOptions.GridLinesStyle =
        !on ? TGraphGridLines::GraphGridNone
            : (optionRadios_["RadioButtonGridFine"]->isChecked() ? TGraphGridLines::GraphGridFine
                                                                 : TGraphGridLines::GraphGridStandard);
    GraphOptionChanged();
  });
  for (auto [button, style] :
       {std::pair{standard, TGraphGridLines::GraphGridStandard}, std::pair{fine, TGraphGridLines::GraphGridFine}}) {
    connect(button, &QRadioButton::toggled, this, [this, style](bool on) {
      if (!on) return;
      pump_.PumpGraphOptions.GridLinesStyle = style;
      GraphOptionChanged();
    });
  }

  // The minimum-flow line's two percentages, of the largest and of the
  // smallest impeller's flow.
  labelMaxDiamMinFlow_ = Named(new QLabel(d), "LabelMaxDiamMinFlowPercent");
  labelMinDiamMinFlow_ = Named(new QLabel(d), "LabelMinDiamMinFlowPercent");
  int minFlowRow = rowOf["CheckBoxMinFlowLine"];
  for (auto [name, label, caption, field] : {std::tuple{"UpDownMinFlowLineMaxDiam", labelMaxDiamMinFlow_, "of max diam",
                                                        &TPumpGraphOptions::MaxDiamMinFlowPercent},
                                             std::tuple{"UpDownMinFlowLineMinDiam", labelMinDiamMinFlow_, "of min diam",
                                                        &TPumpGraphOptions::MinDiamMinFlowPercent}}) {
    const TUpDown step = MakeUpDown(d, name);
    label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance("100%"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QHBoxLayout* box = extras(minFlowRow++);
    box->addWidget(label);
    box->addWidget(step.Box);
    box->addWidget(new QLabel(caption, d));
    box->addStretch();
    for (const bool isUp : {true, false}) {
      connect(isUp ? step.Up : step.Down, &QToolButton::clicked, this, [this, label, field, isUp] {
        double& percent = pump_.PumpGraphOptions.*field;
        if (isUp && percent < 100) percent += 1;
        if (!isUp && percent > 0) percent -= 1;
        label->setText(Percent(percent));
        UpdateGraphOptionsUpdateRunningDataDrawGraph();
      });
    }
  }
  panel->addWidget(panelDisplayOptions_);

  // Save and Cancel, and the slide out of the way; while the panel is away
  // the auto-return count stands where Save and Cancel were.
  buttonOptionsSave_ = Named(new QPushButton("Save", panelGraphOptions_), "ButtonGraphOptionsOk");
  buttonOptionsCancel_ = Named(new QPushButton("Cancel", panelGraphOptions_), "ButtonCancel");
  buttonMoveUp_ = Named(new QPushButton("View Table Data", panelGraphOptions_), "BitBtnGraphOptionsPanelMoveUp");
  buttonMoveDown_ = Named(new QPushButton("Return To Options", panelGraphOptions_), "BitBtnGraphOptionsPanelMoveDown");
  labelAutoReturn_ = Named(new QLabel(panelGraphOptions_), "LabelGraphOptionsAutoReturn");
  buttonMoveDown_->hide();
  labelAutoReturn_->hide();
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(4);
  buttons->addWidget(labelAutoReturn_);
  buttons->addWidget(buttonOptionsSave_);
  buttons->addWidget(buttonOptionsCancel_);
  buttons->addStretch();
  buttons->addWidget(buttonMoveUp_);
  buttons->addWidget(buttonMoveDown_);
  panel->addLayout(buttons);
  connect(buttonOptionsSave_, &QPushButton::clicked, this, [this] { ButtonGraphOptionsOkClick(); });
  connect(buttonOptionsCancel_, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
  connect(buttonMoveUp_, &QPushButton::clicked, this, [this] { SlidePanelAway(); });
  connect(buttonMoveDown_, &QPushButton::clicked, this, [this] { ReturnPanelToOptions(); });
  connect(bitBtnGraphOptions_, &QPushButton::clicked, this, [this] { GraphOptions1Click(); });

  timerOptionsMove_ = new QTimer(this);
  timerOptionsMove_->setInterval(1000);
  connect(timerOptionsMove_, &QTimer::timeout, this, [this] { TimerPumpGraphOptionsMoveTick(); });
  timerOptionsSlide_ = new QTimer(this);
  timerOptionsSlide_->setInterval(kSlideTickMs);
  connect(timerOptionsSlide_, &QTimer::timeout, this, [this] { TimerGraphOptionsSlideTick(); });
  panelGraphOptions_->adjustSize();
  panelGraphOptions_->hide();
}

void TPumpDataForm::GraphOptionChanged() {
  if (graphUpdatesEnabled_) DrawPumpGraphAndCheckData(true);
}

void TPumpDataForm::UpdateGraphOptionsFromPump() {
  const bool wasEnabled = graphUpdatesEnabled_;
  graphUpdatesEnabled_ = false;
  const TPumpGraphOptions o = pump_.PumpGraphOptions;
  for (const TOptionRow& r : kRows) {
    if (r.Field != nullptr) optionChecks_[r.Check]->setChecked(o.*(r.Field));
  }
  optionRadios_["RadioButtonEfficIso"]->setChecked(o.ShowEfficiencyIso);
  optionRadios_["RadioButtonEfficLine"]->setChecked(!o.ShowEfficiencyIso);
  optionChecks_["CheckBoxEffic"]->setChecked(o.ShowEfficiencyIso || o.ShowEfficiencyLine);
  optionChecks_["CheckBoxGridLines"]->setChecked(o.GridLinesStyle != TGraphGridLines::GraphGridNone);
  optionRadios_["RadioButtonGridFine"]->setChecked(o.GridLinesStyle == TGraphGridLines::GraphGridFine);
  optionRadios_["RadioButtonGridStandard"]->setChecked(o.GridLinesStyle != TGraphGridLines::GraphGridFine);
  // The handlers above ran with drawing off; the pump keeps its own values.
  pump_.PumpGraphOptions = o;
  labelIsoPercent_->setText(Percent(o.EfficiencyIsoPercent));
  labelMinDiamMinFlow_->setText(Percent(o.MinDiamMinFlowPercent));
  labelMaxDiamMinFlow_->setText(Percent(o.MaxDiamMinFlowPercent));
  const TUnit headUnit = pump_.PumpPoints.HeadDisplayUnit;
  {
    const QSignalBlocker block(editStaticHead_);
    editStaticHead_->setText(QString::fromStdString(
        FormatValue(2, PumpHeadToDisplay(o.SystemCurveHeadStart_mHd, false, headUnit, density_))));
  }
  labelStartHeadUnit_->setText(QString::fromStdString(GetUnitDisplayNameNoSuffix(headUnit)));
  for (const TOptionRow& r : kRows) {
    if (r.Swatch != nullptr) colourSwatches_[r.Swatch]->setStyleSheet(SwatchStyle(o.*(r.Colour)));
  }
  graphUpdatesEnabled_ = wasEnabled;
}

void TPumpDataForm::GraphOptions1Click() {
  savedGraphOptionsPump_.CopyGraphOptions(pump_);
  UpdateGraphOptionsFromPump();
  RefreshAdjustmentControls();
  PanelGraphOptionsSetPosition();
  timerOptionsMove_->stop();
  buttonOptionsSave_->show();
  buttonOptionsCancel_->show();
  for (QWidget* w : {static_cast<QWidget*>(bitBtnAdjustPumpGraphs_), static_cast<QWidget*>(comboDesignCurve_),
                     static_cast<QWidget*>(comboEfficiencyCurve_)}) {
    w->setEnabled(!resultsMode_);
  }
  OptionsPanelOpened();
  panelGraphOptions_->raise();
  panelGraphOptions_->show();
  DrawPumpGraphAndCheckData(true);
}

void TPumpDataForm::ButtonGraphOptionsOkClick() {
  panelGraphOptions_->hide();
  ShowAdjustments(false);
  DrawPumpGraphAndCheckData(true);
}

void TPumpDataForm::ButtonCancelClick() {
  panelGraphOptions_->hide();
  ShowAdjustments(false);
  pump_.CopyGraphOptions(savedGraphOptionsPump_);
  UpdateGraphOptionsFromPump();
  UpdateGraphOptionsUpdateRunningDataDrawGraph();
}

void TPumpDataForm::SetGraphOptionsSlideEnables(bool Enabled) {
  for (QWidget* w :
       {static_cast<QWidget*>(groupBoxPumpData_), static_cast<QWidget*>(groupBoxGraph_),
        static_cast<QWidget*>(buttonOptionsSave_), static_cast<QWidget*>(buttonOptionsCancel_), toolBarPump_}) {
    w->setEnabled(Enabled);
  }
  if (auto* action = findChild<QAction*>("GraphOptions1")) action->setEnabled(Enabled);
}

// "View Table Data": the panel slides up out of the dialog, 10 pixels a
// step. The dialog's commands stay off until it is home again.
void TPumpDataForm::SlidePanelAway() {
  if (GraphOptionsSliding() || timerOptionsMove_->isActive()) return;
  optionsHome_ = panelGraphOptions_->pos();
  SetGraphOptionsSlideEnables(false);
  optionsSlideStep_ = -kSlideAwayStep;
  timerOptionsSlide_->start();
}

bool TPumpDataForm::GraphOptionsSliding() const { return optionsSlideStep_ != 0; }

void TPumpDataForm::TimerGraphOptionsSlideTick() {
  if (!GraphOptionsSliding()) return;
  const int top = panelGraphOptions_->y() + optionsSlideStep_;
  if (optionsSlideStep_ < 0 && top <= kAwayTop) {
    panelGraphOptions_->move(optionsHome_.x(), kAwayTop);
    PanelSlidAway();
  } else if (optionsSlideStep_ > 0 && top >= optionsHome_.y()) {
    SlidePanelBack();
  } else {
    panelGraphOptions_->move(optionsHome_.x(), top);
  }
}

// Up and away: the auto-return count starts.
void TPumpDataForm::PanelSlidAway() {
  timerOptionsSlide_->stop();
  optionsSlideStep_ = 0;
  optionsTicks_ = 0;
  timerOptionsMove_->start();
  buttonMoveUp_->hide();
  buttonMoveDown_->show();
  buttonOptionsSave_->hide();
  buttonOptionsCancel_->hide();
  labelAutoReturn_->setText("Auto Returns in " + QString::number(kAutoReturnSeconds) + " seconds");
  labelAutoReturn_->show();
}

void TPumpDataForm::TimerPumpGraphOptionsMoveTick() {
  const int left = std::max(0, kAutoReturnSeconds - 1 - optionsTicks_);
  labelAutoReturn_->setText("Auto Returns in " + QString("%1").arg(left, 2, 10, QChar('0')) + " seconds");
  ++optionsTicks_;
  if (optionsTicks_ * timerOptionsMove_->interval() >= kAutoReturnSeconds * 1000) ReturnPanelToOptions();
}

// "Return To Options" or the twentieth second: the panel slides back down,
// 20 pixels a step.
void TPumpDataForm::ReturnPanelToOptions() {
  if (optionsSlideStep_ > 0) return;
  timerOptionsMove_->stop();
  optionsTicks_ = 0;
  optionsSlideStep_ = kSlideBackStep;
  timerOptionsSlide_->start();
}

// The panel at home at once, with the dialog's commands back; also when the
// dialog closes or loads a pump while the panel is away or moving.
void TPumpDataForm::SlidePanelBack() {
  if (!GraphOptionsSliding() && !timerOptionsMove_->isActive()) return;
  timerOptionsMove_->stop();
  timerOptionsSlide_->stop();
  optionsSlideStep_ = 0;
  optionsTicks_ = 0;
  panelGraphOptions_->move(optionsHome_);
  SetGraphOptionsSlideEnables(true);
  buttonMoveUp_->setVisible(!largeGraphShown_);
  buttonMoveDown_->hide();
  labelAutoReturn_->hide();
  labelAutoReturn_->clear();
  buttonOptionsSave_->show();
  buttonOptionsCancel_->show();
}

}  // namespace corvane
