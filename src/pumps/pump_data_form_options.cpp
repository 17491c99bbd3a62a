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
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "pumps/pump_data_form.h"
#include "widgets/right_edit.h"

namespace corvane {

namespace {

constexpr int kAutoReturnSeconds = 20;
constexpr int kAwayTop = -440;
constexpr int kSlideAwayStep = 10;
constexpr int kSlideBackStep = 20;
constexpr int kSlideTickMs = 10;

template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

struct TCheckField {
  const char* Name;
  const char* Caption;
  bool TPumpGraphOptions::*Field;
};

const TCheckField kChecks[] = {
    {"CheckBoxHead", "Design Curve", &TPumpGraphOptions::ShowDesignCurve},
    {"CheckBoxEnvelope", "Envelope", &TPumpGraphOptions::ShowEnvelope},
    {"CheckBoxPrefOp", "Pref. Op.", &TPumpGraphOptions::ShowPrefOpRange},
    {"CheckBoxDesignPoint", "Design Point", &TPumpGraphOptions::ShowDesignPoint},
    {"CheckBoxSystemCurve", "System Curve", &TPumpGraphOptions::ShowSystemCurve},
    {"CheckBoxPower", "Power", &TPumpGraphOptions::ShowPower},
    {"CheckBoxNPSHr", "NPSHr", &TPumpGraphOptions::ShowNPSHr},
    {"CheckBoxMinFlowLine", "Min Flow Line", &TPumpGraphOptions::ShowMinFlowLine},
    {"CheckBoxImportedLogo", "Imported Logo", &TPumpGraphOptions::ShowImportedLogo},
    {"CheckBoxImportedPumpSheet", "Imported Curve", &TPumpGraphOptions::ShowImportedPumpSheet},
};

struct TColourField {
  const char* Name;
  TColor TPumpGraphOptions::*Field;
};

const TColourField kColours[] = {
    {"LabelColorDesignCurve", &TPumpGraphOptions::ColorDesignCurve},
    {"LabelColorEnvelope", &TPumpGraphOptions::ColorEnvelope},
    {"LabelColorPrefOpRange", &TPumpGraphOptions::ColorPrefOpRange},
    {"LabelColorDesignPoint", &TPumpGraphOptions::ColorDesignPoint},
    {"LabelColorSystemCurve", &TPumpGraphOptions::ColorSystemCurve},
    {"LabelColorEfficiency", &TPumpGraphOptions::ColorEfficiency},
    {"LabelColorPower", &TPumpGraphOptions::ColorPower},
    {"LabelColorNpshr", &TPumpGraphOptions::ColorNpshr},
    {"LabelColorGridLines", &TPumpGraphOptions::ColorGridLines},
    {"LabelColorMinFlowLine", &TPumpGraphOptions::ColorMinFlowLine},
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
  auto* grid = new QGridLayout(panelGraphOptions_);
  int row = 0;
  for (const TCheckField& c : kChecks) {
    auto* box = Named(new QCheckBox(QString::fromUtf8(c.Caption), panelGraphOptions_), c.Name);
    optionChecks_[c.Name] = box;
    grid->addWidget(box, row++, 0);
    connect(box, &QCheckBox::toggled, this, [this, field = c.Field](bool on) {
      pump_.PumpGraphOptions.*field = on;
      GraphOptionChanged();
    });
  }
  row = 0;
  for (const TColourField& c : kColours) {
    auto* swatch = Named(new QToolButton(panelGraphOptions_), c.Name);
    swatch->setFixedSize(12, 12);
    swatch->setToolTip("Select Color");
    colourSwatches_[c.Name] = swatch;
    grid->addWidget(swatch, row++, 1);
    connect(swatch, &QToolButton::clicked, this, [this, field = c.Field, swatch] {
      if (ports_.ColorDialog == nullptr) return;
      TColor colour = pump_.PumpGraphOptions.*field;
      if (!ports_.ColorDialog->Execute(colour)) return;
      pump_.PumpGraphOptions.*field = colour;
      swatch->setStyleSheet(SwatchStyle(colour));
      GraphOptionChanged();
    });
  }

  auto* effic = Named(new QCheckBox("Efficiency %", panelGraphOptions_), "CheckBoxEffic");
  optionChecks_["CheckBoxEffic"] = effic;
  auto* line = Named(new QRadioButton("Line", panelGraphOptions_), "RadioButtonEfficLine");
  auto* iso = Named(new QRadioButton("Iso @", panelGraphOptions_), "RadioButtonEfficIso");
  auto* efficGroup = new QButtonGroup(panelGraphOptions_);
  efficGroup->addButton(line);
  efficGroup->addButton(iso);
  optionRadios_["RadioButtonEfficLine"] = line;
  optionRadios_["RadioButtonEfficIso"] = iso;
  labelIsoPercent_ = Named(new QLabel(panelGraphOptions_), "LabelIsoPercent");
  auto* isoUp = Named(new QToolButton(panelGraphOptions_), "UpDown6Up");
  auto* isoDown = Named(new QToolButton(panelGraphOptions_), "UpDown6Down");
  grid->addWidget(effic, row, 0);
  grid->addWidget(line, row, 1);
  grid->addWidget(iso, ++row, 1);
  grid->addWidget(labelIsoPercent_, row, 2);
  grid->addWidget(isoUp, row, 3);
  grid->addWidget(isoDown, row++, 4);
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
    connect(up ? isoUp : isoDown, &QToolButton::clicked, this, [this, up] {
      double& step = pump_.PumpGraphOptions.EfficiencyIsoPercent;
      if (up && step < 20) step += 1;
      if (!up && step >= 2) step -= 1;
      labelIsoPercent_->setText(Percent(step));
      GraphOptionChanged();
    });
  }

  auto* gridLines = Named(new QCheckBox("Grid Lines", panelGraphOptions_), "CheckBoxGridLines");
  optionChecks_["CheckBoxGridLines"] = gridLines;
  auto* standard = Named(new QRadioButton("Standard", panelGraphOptions_), "RadioButtonGridStandard");
  auto* fine = Named(new QRadioButton("Fine", panelGraphOptions_), "RadioButtonGridFine");
  auto* gridGroup = new QButtonGroup(panelGraphOptions_);
  gridGroup->addButton(standard);
  gridGroup->addButton(fine);
  optionRadios_["RadioButtonGridStandard"] = standard;
  optionRadios_["RadioButtonGridFine"] = fine;
  grid->addWidget(gridLines, row, 0);
  grid->addWidget(standard, row, 1);
  grid->addWidget(fine, row++, 2);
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

  grid->addWidget(new QLabel("Static", panelGraphOptions_), row, 0);
  editStaticHead_ = Named(new TRightEdit(panelGraphOptions_), "RightEditSystemCurveStartHead");
  editStaticHead_->SetKeyFilter(&prompt_, true, 5, 2);
  labelStartHeadUnit_ = Named(new QLabel(panelGraphOptions_), "LabelStartHeadUnit");
  grid->addWidget(editStaticHead_, row, 1);
  grid->addWidget(labelStartHeadUnit_, row++, 2);
  connect(editStaticHead_, &QLineEdit::textChanged, this, [this](const QString& text) {
    double& head = pump_.PumpGraphOptions.SystemCurveHeadStart_mHd;
    head = 0;
    bool valid = false;
    const double shown = EditToReal(text.toStdString(), valid, true, true);
    if (valid) head = PumpHeadFromDisplay(shown, false, pump_.PumpPoints.HeadDisplayUnit, density_);
    GraphOptionChanged();
  });

  labelMaxDiamMinFlow_ = Named(new QLabel(panelGraphOptions_), "LabelMaxDiamMinFlowPercent");
  labelMinDiamMinFlow_ = Named(new QLabel(panelGraphOptions_), "LabelMinDiamMinFlowPercent");
  for (auto [name, label, field] :
       {std::tuple{"UpDownMinFlowLineMaxDiam", labelMaxDiamMinFlow_, &TPumpGraphOptions::MaxDiamMinFlowPercent},
        std::tuple{"UpDownMinFlowLineMinDiam", labelMinDiamMinFlow_, &TPumpGraphOptions::MinDiamMinFlowPercent}}) {
    auto* up = Named(new QToolButton(panelGraphOptions_), (std::string(name) + "Up").c_str());
    auto* down = Named(new QToolButton(panelGraphOptions_), (std::string(name) + "Down").c_str());
    grid->addWidget(label, row, 0);
    grid->addWidget(up, row, 1);
    grid->addWidget(down, row++, 2);
    for (const bool isUp : {true, false}) {
      connect(isUp ? up : down, &QToolButton::clicked, this, [this, label, field, isUp] {
        double& percent = pump_.PumpGraphOptions.*field;
        if (isUp && percent < 100) percent += 1;
        if (!isUp && percent > 0) percent -= 1;
        label->setText(Percent(percent));
        UpdateGraphOptionsUpdateRunningDataDrawGraph();
      });
    }
  }

  buttonOptionsSave_ = Named(new QPushButton("Save", panelGraphOptions_), "ButtonGraphOptionsOk");
  buttonOptionsCancel_ = Named(new QPushButton("Cancel", panelGraphOptions_), "ButtonCancel");
  buttonMoveUp_ = Named(new QPushButton("View Table Data", panelGraphOptions_), "BitBtnGraphOptionsPanelMoveUp");
  buttonMoveDown_ = Named(new QPushButton("Return To Options", panelGraphOptions_), "BitBtnGraphOptionsPanelMoveDown");
  labelAutoReturn_ = Named(new QLabel(panelGraphOptions_), "LabelGraphOptionsAutoReturn");
  buttonMoveDown_->hide();
  labelAutoReturn_->hide();
  grid->addWidget(buttonOptionsSave_, row, 0);
  grid->addWidget(buttonOptionsCancel_, row, 1);
  grid->addWidget(labelAutoReturn_, row++, 2);
  grid->addWidget(buttonMoveUp_, row, 0);
  grid->addWidget(buttonMoveDown_, row, 1);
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
  for (const TCheckField& c : kChecks) optionChecks_[c.Name]->setChecked(o.*(c.Field));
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
  for (const TColourField& c : kColours) colourSwatches_[c.Name]->setStyleSheet(SwatchStyle(o.*(c.Field)));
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
  DrawPumpGraphAndCheckData(true);
}

void TPumpDataForm::ButtonCancelClick() {
  panelGraphOptions_->hide();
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
