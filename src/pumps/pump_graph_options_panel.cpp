/*
 * Builds and runs the panel that sets what the pump graph shows, in which colours, and that lists
 * the curve prediction multipliers. Controls write straight into the host's working pump and then
 * ask the host to draw or predict again, so Save has nothing to copy, while Cancel restores what
 * KeepOptionsOf stored. KeepOptionsOf and UpdateGraphOptionsFromPump therefore belong before Open.
 * Refilling the controls runs the same handlers, with filling_ holding back the drawing. Two
 * timers slide the panel away and home; optionsSlideStep_ and timerOptionsMove_ tell the stage.
 */
#include "pumps/pump_graph_options_panel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "pumps/core/pump_adjustments.h"
#include "pumps/core/pump_points_grid.h"
#include "pumps/pump_form_widgets.h"
#include "widgets/right_edit.h"
#include "windowports/dialog_ports.h"

namespace corvane {

using pumpform::MakeUpDown;
using pumpform::Named;
using pumpform::TUpDown;

namespace {

// Counted in ticks of the one-second timer, so the panel stays away for twenty ticks unless the
// user calls it back.
constexpr int kAutoReturnSeconds = 20;
// The panel's top edge when it is away. From a home of 44 the way is 484 pixels: 49 ticks up at 10
// pixels and 25 ticks down at 20, or about half and a quarter of a second.
constexpr int kAwayTop = -440;
constexpr int kSlideAwayStep = 10;
constexpr int kSlideBackStep = 20;
constexpr int kSlideTickMs = 10;
constexpr int kMemoHeight = 94;
// The taller memos take up room left by the multiplier explanation and the buttons, which are
// hidden while the notes are open.
constexpr int kMemoHeightWithNotes = 132;

// The display options, one row each: the check box, the swatch of the
// colour of what it shows (none for the two pictures), and the row's extras.
struct TOptionRow {
  // Both the object name of the check box and its key in optionChecks_, so a change here must be
  // followed wherever the box is looked up.
  const char* Check;
  const char* Caption;
  bool TPumpGraphOptions::*Field;  // null: the row's own rule
  const char* Swatch;              // null: no colour
  // Read only where Swatch is set, so the two picture rows can leave both null.
  TColor TPumpGraphOptions::*Colour;
};

// The order here is the order on the panel. The imported curve has to come straight after the
// logo, because it goes on the row before the current one. Efficiency and grid lines have no field
// of their own: the first sets two flags, the second a style, and both are connected separately.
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

// A TColor holds red in its lowest byte, then green, then blue, and any higher byte is dropped.
// 0xFF8000 therefore gives red 0x00, green 0x80 and blue 0xFF, written #0080ff in the style sheet.
QString SwatchStyle(TColor colour) {
  const QColor c(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                 static_cast<int>((colour >> 16) & 0xFF));
  return "QToolButton { background: " + c.name() + "; border: 1px solid black; }";
}

QString Percent(double value) { return QString::fromStdString(FormatValue(0, value) + "%"); }

// Shown in place of the multipliers when one of these six values is zero. OptionsPanelOpened tests
// the same six, so the text and that test have to change together.
const char* const kSingleCurveNote[] = {"Note:",
                                        "When the Pump's speed and impeller ",
                                        "diameter ",
                                        "are specified (and they are not zero)",
                                        "",
                                        "and the following are also specified ",
                                        "(and they are not zero)",
                                        "",
                                        "Min Speed",
                                        "Max Speed ",
                                        "Min Impeller Diameter ",
                                        "Max Impeller Diameter ",
                                        "",
                                        "then the software can predict pump",
                                        "performance data for:",
                                        "",
                                        "changes in pump speed ",
                                        "changes in impeller diameter",
                                        "changes in power and pump efficiency"};

// As an example of the laws quoted here, a speed raised from 1000 to 1200 rpm with the same
// impeller gives 1.2 times the flow, 1.44 times the head and 1.728 times the power.
const char* const kNotes =
    "Notes (scroll down to read):\n\n"
    "PUMP AFFINITY LAWS\n\n"
    "Predicted Flow: q2 = q1 * (s2/s1) * (d2/d1)\n"
    "Predicted Head: h2 = h1 * (s2/s1)^2 * (d2/d1)^2\n"
    "Predicted Power: p2 = p1 * (s2/s1)^3 * (d2/d1)^3\n\n"
    "where s is the pump speed, d the impeller diameter, q the flow, h the head and p the power; index 1 is the "
    "entered curve and index 2 the new curve.\n\n"
    "REAL WORLD PERFORMANCE AND MODELING\n\n"
    "The affinity laws ignore how a real pump behaves when its impeller is trimmed or its speed changes. Variable "
    "multipliers adjust the laws when the curves for the minimum and maximum impeller diameters and speeds are "
    "predicted.\n\n"
    "Each point of a predicted curve also has an individual efficiency multiplier.\n\n"
    "The sliders and up/down buttons change the predicted data live, for example to match an imported image of a "
    "maker's published graph.\n\n"
    "Points between the minimum and maximum impeller curves are interpolated.\n\n"
    "For further information refer to the User Guide.";

}  // namespace

// The colour dialog may be null, and the swatches then ignore clicks. The extras must be built
// second, because they insert themselves into the layout that BuildGraphOptionsPanel creates.
TPumpGraphOptionsPanel::TPumpGraphOptionsPanel(IPumpGraphOptionsHost& Host, IPrompt& Prompt, IColorDialog* ColorDialog,
                                               QWidget* parent)
    : QFrame(parent), host_(Host), prompt_(Prompt), colorDialog_(ColorDialog) {
  BuildGraphOptionsPanel();
  BuildOptionsExtras();
}

// Asked of the host at each use instead of being kept, so the handlers change the dialog's working
// pump itself and not a copy.
TPump& TPumpGraphOptionsPanel::Pump() { return host_.OptionsPump(); }

double TPumpGraphOptionsPanel::Density() const { return host_.OptionsDensity(); }

// Takes the state that Cancel goes back to. It has to be called before the user can change
// anything, since the controls write into the pump at once.
void TPumpGraphOptionsPanel::KeepOptionsOf(const TPump& ThePump) { savedGraphOptionsPump_.CopyGraphOptions(ThePump); }

// The position comes first because it also records whether the large graph is shown. Stopping the
// count keeps one left from an earlier opening from moving the panel.
void TPumpGraphOptionsPanel::Open(bool ResultsMode, bool LargeGraphShown) {
  PanelGraphOptionsSetPosition(LargeGraphShown);
  timerOptionsMove_->stop();
  buttonOptionsSave_->show();
  buttonOptionsCancel_->show();
  OptionsPanelOpened(ResultsMode);
  raise();
  show();
}

void TPumpGraphOptionsPanel::SetAdjustEnabled(bool Enabled) { bitBtnAdjustPumpGraphs_->setEnabled(Enabled); }

// Creates the controls and their handlers but puts no pump values into them;
// UpdateGraphOptionsFromPump does that.
void TPumpGraphOptionsPanel::BuildGraphOptionsPanel() {
  // The style sheet below selects the frame by this name. Without the name the rule would match
  // nothing, and without the selector the border would pass on to the child widgets.
  setObjectName("PanelGraphOptions");
  setStyleSheet("QFrame#PanelGraphOptions { background: white; border: 1px solid gray; }");
  setFixedWidth(296);
  auto* panel = new QVBoxLayout(this);
  panel->setContentsMargins(6, 6, 6, 6);
  panel->setSpacing(4);

  // The display options: each check box with its colour swatch beside it,
  // and what the row sets besides in a box of its own to the right.
  panelDisplayOptions_ = Named(new QWidget(this), "PanelDisplayOptions");
  auto* grid = new QGridLayout(panelDisplayOptions_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(0);
  // The third column takes the spare width, so the check boxes and swatches stay close together on
  // the left.
  grid->setColumnStretch(2, 1);
  QWidget* d = panelDisplayOptions_;
  // Adds a row's further controls in the third column. The grid owns the new layout, so callers
  // only fill it.
  const auto extras = [&](int row) {
    auto* box = new QHBoxLayout;
    box->setSpacing(4);
    grid->addLayout(box, row, 2);
    return box;
  };
  // Remembers the grid row of each check box, so that the later blocks can put their extras beside
  // it without counting rows themselves.
  std::map<std::string, int> rowOf;
  int row = 0;
  for (const TOptionRow& r : kRows) {
    // A std::string, so that the comparisons below compare the text and not the addresses of two
    // literals.
    const std::string check = r.Check;
    // The two pictures share a line.
    const bool besideLogo = check == "CheckBoxImportedPumpSheet";
    // With the table as it stands, efficiency takes rows 5 and 6, the minimum flow line rows 10
    // and 11, and the logo row 12. The count is then 13, so the imported curve goes back to row
    // 12, in the third column.
    const int at = besideLogo ? row - 1 : row;
    auto* box = Named(new QCheckBox(QString::fromUtf8(r.Caption), d), r.Check);
    optionChecks_[r.Check] = box;
    rowOf[r.Check] = at;
    grid->addWidget(box, at, besideLogo ? 2 : 0, Qt::AlignLeft);
    // Rows without a field are connected further down, where the controls they depend on exist.
    if (r.Field != nullptr) {
      connect(box, &QCheckBox::toggled, this, [this, field = r.Field](bool on) {
        // The pump is written even while the controls are being filled; only the drawing is held
        // back. UpdateGraphOptionsFromPump puts the options back for that reason.
        Pump().PumpGraphOptions.*field = on;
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
        if (colorDialog_ == nullptr) return;
        // The dialog works on a copy, so the pump and the swatch change only after the colour is
        // accepted.
        TColor colour = Pump().PumpGraphOptions.*field;
        if (!colorDialog_->Execute(colour)) return;
        Pump().PumpGraphOptions.*field = colour;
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
    double& head = Pump().PumpGraphOptions.SystemCurveHeadStart_mHd;
    // Zero is stored first, so empty or unreadable text leaves a static head of 0 and not the last
    // valid one. This runs at each change of the text, so the graph follows the typing.
    head = 0;
    bool valid = false;
    const double shown = EditToReal(text.toStdString(), valid, true, true);
    // The pump holds the head in its own unit, so the entry is converted from the display unit.
    // The density goes along for the conversion, as it does on the way back in
    // UpdateGraphOptionsFromPump.
    if (valid) head = PumpHeadFromDisplay(shown, false, Pump().PumpPoints.HeadDisplayUnit, Density());
    GraphOptionChanged();
  });

  // Efficiency as a line or as iso-efficiency lines at a step.
  QCheckBox* effic = optionChecks_["CheckBoxEffic"];
  auto* line = Named(new QRadioButton("Line", d), "RadioButtonEfficLine");
  auto* iso = Named(new QRadioButton("Iso @", d), "RadioButtonEfficIso");
  // Radio buttons with the same parent exclude each other by default. The four on this panel share
  // one parent, so without a group for each pair, choosing a grid style would clear the efficiency
  // choice.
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
  // Works out both flags from the state of the three controls, whichever of them changed. At most
  // one flag is set, and both are cleared when the check box is off. Changing the radio button
  // signals from both buttons, so this runs twice.
  auto efficChanged = [this] {
    const bool on = optionChecks_["CheckBoxEffic"]->isChecked();
    Pump().PumpGraphOptions.ShowEfficiencyIso = on && optionRadios_["RadioButtonEfficIso"]->isChecked();
    Pump().PumpGraphOptions.ShowEfficiencyLine = on && optionRadios_["RadioButtonEfficLine"]->isChecked();
    GraphOptionChanged();
  };
  connect(effic, &QCheckBox::toggled, this, efficChanged);
  connect(line, &QRadioButton::toggled, this, efficChanged);
  connect(iso, &QRadioButton::toggled, this, efficChanged);
  for (const bool up : {true, false}) {
    connect(up ? isoStep.Up : isoStep.Down, &QToolButton::clicked, this, [this, up] {
      // A reference into the pump. Whole steps stay between 1 and 20: at 20 the up arrow changes
      // nothing, and at 1 the down arrow changes nothing, because it needs at least 2.
      double& step = Pump().PumpGraphOptions.EfficiencyIsoPercent;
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
  // Ticking the box takes up the style whose radio button is set, with standard as the fallback;
  // clearing it stores the style for no grid.
  connect(gridLines, &QCheckBox::toggled, this, [this](bool on) {
    Pump().PumpGraphOptions.GridLinesStyle =
        !on ? TGraphGridLines::GraphGridNone
            : (optionRadios_["RadioButtonGridFine"]->isChecked() ? TGraphGridLines::GraphGridFine
                                                                 : TGraphGridLines::GraphGridStandard);
    GraphOptionChanged();
  });
  for (auto [button, style] :
       {std::pair{standard, TGraphGridLines::GraphGridStandard}, std::pair{fine, TGraphGridLines::GraphGridFine}}) {
    connect(button, &QRadioButton::toggled, this, [this, style](bool on) {
      // The button that goes off signals too. Ignoring it means that one change of style is
      // handled once.
      if (!on) return;
      Pump().PumpGraphOptions.GridLinesStyle = style;
      GraphOptionChanged();
    });
  }

  // The minimum-flow line's two percentages, of the largest and of the
  // smallest impeller's flow.
  labelMaxDiamMinFlow_ = Named(new QLabel(d), "LabelMaxDiamMinFlowPercent");
  labelMinDiamMinFlow_ = Named(new QLabel(d), "LabelMinDiamMinFlowPercent");
  // Counts up through the two rows reserved for this option: the first percentage goes beside the
  // check box and the second on the line below.
  int minFlowRow = rowOf["CheckBoxMinFlowLine"];
  for (auto [name, label, caption, field] : {std::tuple{"UpDownMinFlowLineMaxDiam", labelMaxDiamMinFlow_, "of max diam",
                                                        &TPumpGraphOptions::MaxDiamMinFlowPercent},
                                             std::tuple{"UpDownMinFlowLineMinDiam", labelMinDiamMinFlow_, "of min diam",
                                                        &TPumpGraphOptions::MinDiamMinFlowPercent}}) {
    const TUpDown step = MakeUpDown(d, name);
    // Wide enough for the longest text, so the arrows beside the label do not shift when the value
    // goes from 9% to 10% or 100%.
    label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance("100%"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QHBoxLayout* box = extras(minFlowRow++);
    box->addWidget(label);
    box->addWidget(step.Box);
    box->addWidget(new QLabel(caption, d));
    box->addStretch();
    for (const bool isUp : {true, false}) {
      connect(isUp ? step.Up : step.Down, &QToolButton::clicked, this, [this, label, field, isUp] {
        // Each label and field pair gets its own handler through the captures. Whole values stay
        // within 0 and 100.
        double& percent = Pump().PumpGraphOptions.*field;
        if (isUp && percent < 100) percent += 1;
        if (!isUp && percent > 0) percent -= 1;
        label->setText(Percent(percent));
        // These percentages need more than a new drawing, so the host is asked to update the
        // prediction. No filling_ test is needed, because clicks do not arise from filling the
        // controls.
        host_.GraphPredictionChanged();
      });
    }
  }
  panel->addWidget(panelDisplayOptions_);

  // Save and Cancel, and the slide out of the way; while the panel is away
  // the auto-return count stands where Save and Cancel were.
  buttonOptionsSave_ = Named(new QPushButton("Save", this), "ButtonGraphOptionsOk");
  buttonOptionsCancel_ = Named(new QPushButton("Cancel", this), "ButtonCancel");
  buttonMoveUp_ = Named(new QPushButton("View Table Data", this), "BitBtnGraphOptionsPanelMoveUp");
  buttonMoveDown_ = Named(new QPushButton("Return To Options", this), "BitBtnGraphOptionsPanelMoveDown");
  labelAutoReturn_ = Named(new QLabel(this), "LabelGraphOptionsAutoReturn");
  // The return button and the count share the row with the others but start hidden. Hidden widgets
  // take no room in a layout, so the two sets can take each other's place.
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

  // Counts the seconds while the panel is away. Being active is also the sign that the panel is
  // away, which SlidePanelAway and SlidePanelBack test.
  timerOptionsMove_ = new QTimer(this);
  timerOptionsMove_->setInterval(1000);
  connect(timerOptionsMove_, &QTimer::timeout, this, [this] { TimerPumpGraphOptionsMoveTick(); });
  // Moves the panel by one step at each tick. It is started by the two slide commands and stopped
  // on arrival at either end.
  timerOptionsSlide_ = new QTimer(this);
  timerOptionsSlide_->setInterval(kSlideTickMs);
  connect(timerOptionsSlide_, &QTimer::timeout, this, [this] { TimerGraphOptionsSlideTick(); });
  adjustSize();
  // The panel stays hidden until Open shows it.
  hide();
}

// The gate between the controls and the host: while the panel fills its own controls, their
// signals must not draw the graph.
void TPumpGraphOptionsPanel::GraphOptionChanged() {
  if (!filling_) host_.GraphOptionChanged();
}

// Brings the controls into line with the pump and leaves the pump's options as they were. It does
// not ask the host to draw, so callers do that afterwards.
void TPumpGraphOptionsPanel::UpdateGraphOptionsFromPump() {
  // The earlier state is put back at the end, so a call made during another filling does not
  // switch drawing on too soon.
  const bool wasFilling = filling_;
  filling_ = true;
  // A copy, because setting the controls below runs handlers that write into the pump. With a
  // reference, a half-filled panel could change the values still to be read.
  const TPumpGraphOptions o = Pump().PumpGraphOptions;
  for (const TOptionRow& r : kRows) {
    if (r.Field != nullptr) optionChecks_[r.Check]->setChecked(o.*(r.Field));
  }
  // In an exclusive group, clearing the button that is set has no effect; setting the other one
  // moves the choice. Giving the two buttons opposite values therefore works in both directions.
  optionRadios_["RadioButtonEfficIso"]->setChecked(o.ShowEfficiencyIso);
  optionRadios_["RadioButtonEfficLine"]->setChecked(!o.ShowEfficiencyIso);
  optionChecks_["CheckBoxEffic"]->setChecked(o.ShowEfficiencyIso || o.ShowEfficiencyLine);
  optionChecks_["CheckBoxGridLines"]->setChecked(o.GridLinesStyle != TGraphGridLines::GraphGridNone);
  optionRadios_["RadioButtonGridFine"]->setChecked(o.GridLinesStyle == TGraphGridLines::GraphGridFine);
  // No grid counts as standard here, so ticking the check box later brings back the standard
  // lines.
  optionRadios_["RadioButtonGridStandard"]->setChecked(o.GridLinesStyle != TGraphGridLines::GraphGridFine);
  // The handlers above ran with drawing off; the pump keeps its own values.
  Pump().PumpGraphOptions = o;
  labelIsoPercent_->setText(Percent(o.EfficiencyIsoPercent));
  labelMinDiamMinFlow_->setText(Percent(o.MinDiamMinFlowPercent));
  labelMaxDiamMinFlow_->setText(Percent(o.MaxDiamMinFlowPercent));
  const TUnit headUnit = Pump().PumpPoints.HeadDisplayUnit;
  {
    // The pump's options have already been put back, so the handler must not run now: it would
    // read the formatted text and store a rounded head in place of the exact one.
    const QSignalBlocker block(editStaticHead_);
    editStaticHead_->setText(QString::fromStdString(
        FormatValue(2, PumpHeadToDisplay(o.SystemCurveHeadStart_mHd, false, headUnit, Density()))));
  }
  labelStartHeadUnit_->setText(QString::fromStdString(GetUnitDisplayNameNoSuffix(headUnit)));
  for (const TOptionRow& r : kRows) {
    if (r.Swatch != nullptr) colourSwatches_[r.Swatch]->setStyleSheet(SwatchStyle(o.*(r.Colour)));
  }
  filling_ = wasFilling;
}

// The options are in the pump already, so saving means closing the panel, hiding the adjustment
// controls and having the graph drawn again.
void TPumpGraphOptionsPanel::ButtonGraphOptionsOkClick() {
  hide();
  host_.ShowAdjustments(false);
  host_.GraphOptionChanged();
}

// The saved options go back into the pump before the controls are refilled from it. The host is
// then asked for a new prediction and not just a drawing, because the minimum flow percentages may
// have changed too.
void TPumpGraphOptionsPanel::ButtonCancelClick() {
  hide();
  host_.ShowAdjustments(false);
  Pump().CopyGraphOptions(savedGraphOptionsPump_);
  UpdateGraphOptionsFromPump();
  host_.GraphPredictionChanged();
}

// Used in a pair: off when the panel starts to slide away and on when it is home, so the working
// pump's commands and Save and Cancel stay off all the time in between.
void TPumpGraphOptionsPanel::SetGraphOptionsSlideEnables(bool Enabled) {
  host_.SetCommandsEnabled(Enabled);
  for (QWidget* w : {buttonOptionsSave_, buttonOptionsCancel_}) w->setEnabled(Enabled);
}

// "View Table Data": the panel slides up out of the dialog, 10 pixels a
// step. The dialog's commands stay off until it is home again.
void TPumpGraphOptionsPanel::SlidePanelAway() {
  // A second click is ignored while the panel moves or is away. Otherwise the position stored
  // below would be one from halfway, and the panel would return to the wrong place.
  if (GraphOptionsSliding() || timerOptionsMove_->isActive()) return;
  optionsHome_ = pos();
  SetGraphOptionsSlideEnables(false);
  // The sign gives the direction, negative for up and positive for down, and zero means that the
  // panel is not moving.
  optionsSlideStep_ = -kSlideAwayStep;
  timerOptionsSlide_->start();
}

bool TPumpGraphOptionsPanel::GraphOptionsSliding() const { return optionsSlideStep_ != 0; }

// One step of the slide. A step that would reach or pass the end is replaced by the exact end
// position.
void TPumpGraphOptionsPanel::TimerGraphOptionsSlideTick() {
  if (!GraphOptionsSliding()) return;
  const int top = y() + optionsSlideStep_;
  // From a top of 44, the 48th step gives -436 and the 49th would give -446, so the panel is set
  // at -440 and the count begins.
  if (optionsSlideStep_ < 0 && top <= kAwayTop) {
    move(optionsHome_.x(), kAwayTop);
    PanelSlidAway();
  } else if (optionsSlideStep_ > 0 && top >= optionsHome_.y()) {
    // On the way down from -440, 24 steps reach 40 and the next would reach 60, past a home of 44,
    // so this puts the panel exactly home.
    SlidePanelBack();
  } else {
    move(optionsHome_.x(), top);
  }
}

// Up and away: the auto-return count starts.
void TPumpGraphOptionsPanel::PanelSlidAway() {
  // The slide ends before the count starts, so the two timers do not run together. The host's
  // commands remain off, since the panel is away and not closed.
  timerOptionsSlide_->stop();
  optionsSlideStep_ = 0;
  optionsTicks_ = 0;
  timerOptionsMove_->start();
  buttonMoveUp_->hide();
  buttonMoveDown_->show();
  buttonOptionsSave_->hide();
  buttonOptionsCancel_->hide();
  // The full count is shown at once, because the first tick comes a second later and shows 19.
  labelAutoReturn_->setText("Auto Returns in " + QString::number(kAutoReturnSeconds) + " seconds");
  labelAutoReturn_->show();
}

void TPumpGraphOptionsPanel::TimerPumpGraphOptionsMoveTick() {
  // Worked out before the tick is counted: the first tick shows 19 and the twentieth shows 00. The
  // lower bound keeps the text from going below zero.
  const int left = std::max(0, kAutoReturnSeconds - 1 - optionsTicks_);
  labelAutoReturn_->setText("Auto Returns in " + QString("%1").arg(left, 2, 10, QChar('0')) + " seconds");
  ++optionsTicks_;
  // Ticks times the interval gives the time away: 20 ticks of 1000 ms reach the limit of 20000 and
  // start the return.
  if (optionsTicks_ * timerOptionsMove_->interval() >= kAutoReturnSeconds * 1000) ReturnPanelToOptions();
}

// "Return To Options" or the twentieth second: the panel slides back down,
// 20 pixels a step.
void TPumpGraphOptionsPanel::ReturnPanelToOptions() {
  // A panel already on its way down is left alone. The count stops first below, so it cannot ask
  // for a second return during the slide.
  if (optionsSlideStep_ > 0) return;
  timerOptionsMove_->stop();
  optionsTicks_ = 0;
  optionsSlideStep_ = kSlideBackStep;
  timerOptionsSlide_->start();
}

// Ends the slide and the count together and puts back what SlidePanelAway and PanelSlidAway
// changed. If the panel is neither moving nor away, it does nothing.
void TPumpGraphOptionsPanel::SlidePanelBack() {
  if (!GraphOptionsSliding() && !timerOptionsMove_->isActive()) return;
  timerOptionsMove_->stop();
  timerOptionsSlide_->stop();
  optionsSlideStep_ = 0;
  optionsTicks_ = 0;
  // The stored position is used and not the last step, so repeated slides do not let the panel
  // drift.
  move(optionsHome_);
  SetGraphOptionsSlideEnables(true);
  // The way out to the table is offered only beside the small graph, by the same rule as in
  // PanelGraphOptionsSetPosition.
  buttonMoveUp_->setVisible(!largeGraphShown_);
  buttonMoveDown_->hide();
  labelAutoReturn_->hide();
  labelAutoReturn_->clear();
  buttonOptionsSave_->show();
  buttonOptionsCancel_->show();
}

// Adds the multipliers, the single curve note and the notes to the panel that
// BuildGraphOptionsPanel has laid out. The texts of the multipliers come later, from
// SetMemoMultiplierStrings.
void TPumpGraphOptionsPanel::BuildOptionsExtras() {
  // The multipliers, and in the same place over them the note that a pump
  // which cannot be predicted shows instead: one cell of a grid holds both,
  // so that the note always covers the multipliers whole.
  auto* prediction = Named(new QWidget(this), "PanelCurvePrediction");
  auto* predictionCell = new QGridLayout(prediction);
  predictionCell->setContentsMargins(0, 0, 0, 0);
  groupBoxCurveMultipliers_ =
      Named(new QGroupBox(" Curve Prediction Multipliers ", prediction), "GroupBoxCurveMultipliers");
  auto* memos = new QGridLayout(groupBoxCurveMultipliers_);
  memos->setVerticalSpacing(2);
  memos->addWidget(new QLabel("Max Impeller", groupBoxCurveMultipliers_), 0, 0);
  memos->addWidget(new QLabel("Min Impeller", groupBoxCurveMultipliers_), 0, 1);
  memoMaxMultipliers_ = Named(new QPlainTextEdit(groupBoxCurveMultipliers_), "MemoMaxImpellerMultipliers");
  memoMinMultipliers_ = Named(new QPlainTextEdit(groupBoxCurveMultipliers_), "MemoMinImpellerMultipliers");
  for (QPlainTextEdit* memo : {memoMaxMultipliers_, memoMinMultipliers_}) {
    memo->setReadOnly(true);
    memo->setFixedHeight(kMemoHeight);
  }
  memos->addWidget(memoMaxMultipliers_, 1, 0);
  memos->addWidget(memoMinMultipliers_, 1, 1);
  groupBoxMultiplierInfo_ = Named(new QGroupBox(groupBoxCurveMultipliers_), "GroupBoxMultiplierInfo");
  auto* info = new QVBoxLayout(groupBoxMultiplierInfo_);
  info->setContentsMargins(4, 2, 4, 2);
  auto* infoText = new QLabel(
      "Qm, Hm: flow-head curve multipliers; c1, c2: efficiency curve multipliers; e1 ...: individual point "
      "efficiency multipliers.",
      groupBoxMultiplierInfo_);
  infoText->setWordWrap(true);
  info->addWidget(infoText);
  memos->addWidget(groupBoxMultiplierInfo_, 2, 0, 1, 2);
  // "More Info", and "Adjust Pump Model" with "Done Adjusting Pump" in its
  // place.
  auto* commands = new QHBoxLayout;
  bitBtnNotes_ = Named(new QPushButton("More Info", groupBoxCurveMultipliers_), "BitBtnNotes");
  bitBtnAdjustPumpGraphs_ =
      Named(new QPushButton("Adjust Pump Model", groupBoxCurveMultipliers_), "BitBtnAdjustPumpGraphs");
  bitBtnDoneAdjusting_ =
      Named(new QPushButton("Done Adjusting Pump", groupBoxCurveMultipliers_), "BitBtnDoneAdjustingPump");
  // Of the two adjust buttons one shows at a time. As the hidden one takes no room, the other
  // appears in the same place.
  bitBtnDoneAdjusting_->hide();
  commands->addWidget(bitBtnNotes_);
  commands->addWidget(bitBtnAdjustPumpGraphs_);
  commands->addWidget(bitBtnDoneAdjusting_);
  commands->addStretch();
  memos->addLayout(commands, 3, 0, 1, 2);
  predictionCell->addWidget(groupBoxCurveMultipliers_, 0, 0);
  // The cast relies on BuildGraphOptionsPanel having given the panel a vertical box layout. Index
  // 1 puts the multipliers between the display options and the row of buttons.
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, prediction);

  // The note paints its whole box in the panel's white, and takes the size
  // the multipliers give the cell.
  groupBoxNoteSingleCurve_ = Named(new QGroupBox(" Pump Data ", prediction), "GroupBoxNoteSingleCurve");
  QPalette white = groupBoxNoteSingleCurve_->palette();
  white.setColor(QPalette::Window, Qt::white);
  groupBoxNoteSingleCurve_->setPalette(white);
  groupBoxNoteSingleCurve_->setAutoFillBackground(true);
  // With its size hint ignored, the note cannot make the cell larger, however long its text; the
  // scroll bar gives access to the rest.
  groupBoxNoteSingleCurve_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  predictionCell->addWidget(groupBoxNoteSingleCurve_, 0, 0);
  auto* single = new QVBoxLayout(groupBoxNoteSingleCurve_);
  auto* singleMemo = Named(new QPlainTextEdit(groupBoxNoteSingleCurve_), "MemoNoteSingleCurve");
  singleMemo->setReadOnly(true);
  singleMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QStringList lines;
  for (const char* line : kSingleCurveNote) lines << QString::fromUtf8(line);
  singleMemo->setPlainText(lines.join('\n'));
  single->addWidget(singleMemo);
  groupBoxNoteSingleCurve_->hide();

  // The notes lie over the display options while they are read.
  groupBoxNotes_ = Named(new QGroupBox(" Notes ", this), "GroupBoxNotes");
  // The notes are in no layout and get their geometry when they are opened. Without a filled
  // background the display options would show through.
  groupBoxNotes_->setAutoFillBackground(true);
  auto* notes = new QVBoxLayout(groupBoxNotes_);
  // SetMemoMultiplierStrings finds this memo by its name, so the two have to agree.
  auto* notesMemo = Named(new QPlainTextEdit(groupBoxNotes_), "Memo1");
  notesMemo->setReadOnly(true);
  notesMemo->setStyleSheet("QPlainTextEdit { background: #FFFFE1; }");
  notesMemo->setPlainText(QString::fromUtf8(kNotes));
  notes->addWidget(notesMemo);
  auto* closeNotes = Named(new QPushButton("Close", groupBoxNotes_), "BitBtnCloseNotes");
  notes->addWidget(closeNotes, 0, Qt::AlignRight);
  groupBoxNotes_->hide();
  connect(bitBtnNotes_, &QPushButton::clicked, this, [this] { BitBtnNotesClick(); });
  connect(closeNotes, &QPushButton::clicked, this, [this] { BitBtnCloseNotesClick(); });
  // The host shows or hides the adjustment controls, and this panel only swaps its two buttons.
  // Opening the panel sets the pair back to the first state.
  connect(bitBtnAdjustPumpGraphs_, &QPushButton::clicked, this, [this] {
    host_.ShowAdjustments(true);
    bitBtnAdjustPumpGraphs_->hide();
    bitBtnDoneAdjusting_->show();
  });
  connect(bitBtnDoneAdjusting_, &QPushButton::clicked, this, [this] {
    host_.ShowAdjustments(false);
    bitBtnDoneAdjusting_->hide();
    bitBtnAdjustPumpGraphs_->show();
  });
  adjustSize();
}

// Refills both memos from the pump's present adjustments and closes the notes, with the memo
// heights and the explanation put back as they are without them.
void TPumpGraphOptionsPanel::SetMemoMultiplierStrings() {
  groupBoxNotes_->hide();
  memoMaxMultipliers_->setFixedHeight(kMemoHeight);
  memoMinMultipliers_->setFixedHeight(kMemoHeight);
  groupBoxMultiplierInfo_->show();
  bitBtnNotes_->show();
  // Kept in a local for the whole loop, because the pairs below hold pointers to its lists.
  const TPumpAdjustmentTexts texts = PumpAdjustmentTexts(Pump(), Density());
  for (auto [memo, lines] :
       {std::pair{memoMaxMultipliers_, &texts.MaxMemo}, std::pair{memoMinMultipliers_, &texts.MinMemo}}) {
    QStringList shown;
    for (const std::string& line : *lines) shown << QString::fromStdString(line);
    // Setting the text moves the caret to the start, so its place is kept and put back. It is
    // limited to the new length: a caret at 40 goes to 30 when the new text has 30 characters.
    const int caret = memo->textCursor().position();
    memo->setPlainText(shown.join('\n'));
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(std::min(caret, static_cast<int>(memo->toPlainText().size())));
    // textCursor gives a copy, so the moved cursor has no effect until it is handed back to the
    // memo.
    memo->setTextCursor(cursor);
  }
  // The notes open at their first line again the next time they are read.
  if (auto* notes = findChild<QPlainTextEdit*>("Memo1")) notes->moveCursor(QTextCursor::Start);
}

// Lays the notes over the display options and leaves the multipliers in view below, with taller
// memos in place of the explanation and the buttons.
void TPumpGraphOptionsPanel::BitBtnNotesClick() {
  groupBoxMultiplierInfo_->hide();
  bitBtnNotes_->hide();
  bitBtnAdjustPumpGraphs_->hide();
  bitBtnDoneAdjusting_->hide();
  memoMaxMultipliers_->setFixedHeight(kMemoHeightWithNotes);
  memoMinMultipliers_->setFixedHeight(kMemoHeightWithNotes);
  // The panel is fitted first, because the notes copy the geometry of the display options, which
  // has to be the one from the new layout.
  FitGraphOptionsPanel();
  groupBoxNotes_->setGeometry(panelDisplayOptions_->geometry());
  groupBoxNotes_->raise();
  groupBoxNotes_->show();
}

void TPumpGraphOptionsPanel::BitBtnCloseNotesClick() {
  groupBoxNotes_->hide();
  memoMaxMultipliers_->setFixedHeight(kMemoHeight);
  memoMinMultipliers_->setFixedHeight(kMemoHeight);
  groupBoxMultiplierInfo_->show();
  bitBtnNotes_->show();
  // Opening the notes hid both adjust buttons, so the host is asked which of them applies now.
  const bool adjusting = host_.AdjustmentsShown();
  bitBtnDoneAdjusting_->setVisible(adjusting);
  bitBtnAdjustPumpGraphs_->setVisible(!adjusting);
  FitGraphOptionsPanel();
}

// The panel as tall as what it shows, its controls polished first.
void TPumpGraphOptionsPanel::FitGraphOptionsPanel() {
  // Fonts and style sheets take part in the size hints only after polishing. Before that, a panel
  // not yet shown could be measured too small.
  ensurePolished();
  QLayout* panel = layout();
  // Hiding controls or changing their heights only marks the layout as out of date; this makes it
  // work out the sizes before they are read.
  panel->activate();
  // The panel keeps its width: its wrapped texts take their height from it.
  const int shownWidth = width();
  // Wrapped labels need more lines at a smaller width, so the height is asked for this width where
  // the layout supports it. The plain size hint serves otherwise.
  resize(shownWidth,
         panel->hasHeightForWidth() ? panel->totalHeightForWidth(shownWidth) : panel->totalSizeHint().height());
}

// Sets the lower part of the panel for the mode and the pump. It begins with the adjust buttons in
// their first state, whatever they showed when the panel was last closed.
void TPumpGraphOptionsPanel::OptionsPanelOpened(bool ResultsMode) {
  bitBtnAdjustPumpGraphs_->show();
  bitBtnDoneAdjusting_->hide();
  // In results mode only the display options work.
  std::vector<QWidget*> adjustments = {bitBtnNotes_, bitBtnAdjustPumpGraphs_, bitBtnDoneAdjusting_,
                                       groupBoxCurveMultipliers_};
  // No members are kept for these arrows, so they are found by the names that MakeUpDown forms
  // from the box name plus Up or Down.
  for (const char* name : {"UpDownMinFlowLineMaxDiamUp", "UpDownMinFlowLineMaxDiamDown", "UpDownMinFlowLineMinDiamUp",
                           "UpDownMinFlowLineMinDiamDown"}) {
    if (auto* w = findChild<QWidget*>(name)) adjustments.push_back(w);
  }
  // Written in both directions, so a panel opened in results mode and later outside it gets its
  // controls back. Disabling the multiplier group also disables what lies in it.
  for (QWidget* w : adjustments) w->setEnabled(!ResultsMode);
  // A pump that cannot be predicted at other speeds and impellers says why.
  const bool single = Pump().Speed_rpm == 0 || Pump().ImpellerDiameter_m == 0 ||
                      Pump().PumpImpellerDiameterMin_m == 0 || Pump().PumpImpellerDiameterMax_m == 0 ||
                      Pump().PumpSpeedMinRpm == 0 || Pump().PumpSpeedMaxRpm == 0;
  // Fitted before the note is shown. The note then covers the multipliers at the size they gave
  // the cell.
  FitGraphOptionsPanel();
  groupBoxNoteSingleCurve_->setVisible(single);
  // The note and the multipliers share one grid cell, so the note has to lie on top to hide them.
  if (single) groupBoxNoteSingleCurve_->raise();
}

// Fixes the home position that a slide returns to, lower and further left... over the large graph
// than beside the small one, and offers the slide only with the small graph.
void TPumpGraphOptionsPanel::PanelGraphOptionsSetPosition(bool LargeGraphShown) {
  largeGraphShown_ = LargeGraphShown;
  optionsHome_ = largeGraphShown_ ? QPoint(4, 54) : QPoint(24, 44);
  move(optionsHome_);
  buttonMoveUp_->setVisible(!largeGraphShown_);
}

}  // namespace corvane
