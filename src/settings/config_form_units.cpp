// The units tab: the display unit of every quantity, gauge or absolute
// pressure with the atmosphere, the standard gas conditions, the metric and
// imperial presets and the display decimals.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "network/config_option_limits.h"
#include "network/network.h"
#include "settings/config_form.h"
#include "settings/core/config_rules.h"
#include "widgets/right_edit.h"

namespace corvane {
namespace {

// Label i belongs to box i of ConfigUnitBoxes(), so both lists must keep the same order.
// BuildUnitsPanel indexes this array by the other list's size without a check: a box added there
// needs its label here, or the loop reads past the end.
const char* const kUnitBoxLabels[] = {"Length",
                                      "Diameter",
                                      "Roughness",
                                      "Weight",
                                      "Surface Area",
                                      "Flow Rate",
                                      "Velocity",
                                      "Volume",
                                      "Pressure Loss",
                                      "Mass Flow",
                                      "Energy",
                                      "Gas Flow",
                                      "Temperature",
                                      "Density",
                                      "Liquid Level",
                                      "Elevation",
                                      "Pressure (Tanks && Nodes)"};

// Clearing and refilling would emit index changes, so signals are held back until the function
// returns. Adding to an emptied box leaves its first row selected, so a caller that wants another
// row has to set it after this call.
void FillBox(QComboBox* box, const std::vector<TUnitChoice>& choices) {
  const QSignalBlocker blocker(box);
  box->clear();
  for (const TUnitChoice& choice : choices) box->addItem(QString::fromUtf8(choice.Caption));
}

}  // namespace

// Creates the widgets and wires them to working_, but shows no stored values; FillUnitsTab does
// that and needs this to have run first. Run it once per form: a second run would append more
// boxes to UnitBoxes, and index i would still find those of the first panel.
QWidget* TConfigForm::BuildUnitsPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("PanelConfigUnits");
  auto* grid = new QGridLayout(panel);
  const std::vector<TUnitBox>& boxes = ConfigUnitBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    auto* box = new QComboBox(panel);
    box->setObjectName(boxes[i].ObjectName);
    FillBox(box, boxes[i].Items);
    // Nine rows to a pair of columns, label left and box right: box 10 goes to row 1 with its
    // label in column 2 and its combo in column 3. The 17 boxes leave rows 9 to 11 free for the
    // groups below.
    const int row = static_cast<int>(i % 9);
    const int column = static_cast<int>(i / 9) * 2;
    // A QLabel without a buddy draws an ampersand as it stands, so the doubled one in the label
    // table is reduced to one here.
    grid->addWidget(new QLabel(QString::fromUtf8(kUnitBoxLabels[i]).replace("&&", "&"), panel), row, column);
    grid->addWidget(box, row, column + 1);
    UnitBoxes.push_back(box);
    // The handler captures the index by value and looks the entry up again, so it holds no
    // reference to a loop variable. The member pointer names the option to write: row 2 of the
    // length box stores unt_ft in UnitOfLength. Qt emits activated for a user's choice only, so
    // FillUnitsTab can set rows without writing back.
    connect(box, &QComboBox::activated, this, [this, i](int position) {
      const TUnitBox& unitBox = ConfigUnitBoxes()[i];
      if (position >= 0 && position < static_cast<int>(unitBox.Items.size()))
        working_.*(unitBox.Field) = unitBox.Items[static_cast<std::size_t>(position)].Unit;
    });
  }

  ComboBoxGasFlowTemperaturePressureModel = new QComboBox(panel);
  ComboBoxGasFlowTemperaturePressureModel->setObjectName("ComboBoxGasFlowTemperaturePressureModel");
  // The row number is cast straight to the enum in the handler below, so the captions have to
  // stand in the enum's order.
  for (const char* caption : GasFlowModelCaptions) ComboBoxGasFlowTemperaturePressureModel->addItem(caption);
  grid->addWidget(new QLabel("@ Standard", panel), 9, 0);
  grid->addWidget(ComboBoxGasFlowTemperaturePressureModel, 9, 1);
  connect(ComboBoxGasFlowTemperaturePressureModel, &QComboBox::activated, this, [this](int position) {
    if (position >= 0 && position < kGasFlowTemperaturePressureModelCount) {
      // The old model is kept before it is overwritten, because the flows have to be re-expressed
      // from the old conditions to the new ones.
      const TGasFlowTemperaturePressureModel previous = working_.GasFlowTemperaturePressureModel;
      working_.GasFlowTemperaturePressureModel = static_cast<TGasFlowTemperaturePressureModel>(position);
      FollowStandardConditions(previous);
    }
  });

  auto* pressure = new QGroupBox("System Results: Pressure", panel);
  auto* pressureGrid = new QGridLayout(pressure);
  ComboBoxFluidPressureUnits = new QComboBox(pressure);
  ComboBoxFluidPressureUnits->setObjectName("ComboBoxFluidPressureUnits");
  RadioButtonAbsolute = new QRadioButton("Absolute", pressure);
  RadioButtonAbsolute->setObjectName("RadioButtonAbsolute");
  // Without auto-exclusion Qt lets a click switch off a button that is already checked.
  // PressureReferenceClicked then restores the rule that exactly one of the two is on.
  RadioButtonAbsolute->setAutoExclusive(false);
  RadioButtonGage = new QRadioButton("Gage", pressure);
  RadioButtonGage->setObjectName("RadioButtonGage");
  RadioButtonGage->setAutoExclusive(false);
  RightEditAtmosphere = new TRightEdit(pressure);
  RightEditAtmosphere->setObjectName("RightEditAtmosphere");
  RightEditAtmosphere->SetKeyFilter(ports_.Prompt, false, kAtmosphereEntryDigits, kAtmosphereEntryDecimals);
  // textEdited comes from typing and not from setText, so the flag marks text the user entered;
  // ShowAtmosphere clears it whenever it rewrites the field.
  connect(RightEditAtmosphere, &QLineEdit::textEdited, this, [this] { atmosphereTyped_ = true; });
  LabelAtmosphereUnit = new QLabel(pressure);
  LabelAtmosphereUnit->setObjectName("LabelAtmosphereUnit");
  pressureGrid->addWidget(ComboBoxFluidPressureUnits, 0, 0, 1, 2);
  pressureGrid->addWidget(RadioButtonGage, 1, 0);
  pressureGrid->addWidget(RadioButtonAbsolute, 1, 1);
  pressureGrid->addWidget(new QLabel("Atmosphere", pressure), 2, 0);
  pressureGrid->addWidget(RightEditAtmosphere, 2, 1);
  pressureGrid->addWidget(LabelAtmosphereUnit, 2, 2);
  grid->addWidget(pressure, 10, 0, 1, 2);
  // clicked, unlike toggled, is not emitted by setChecked, so the handler can switch the other
  // button without being called again through it.
  connect(RadioButtonAbsolute, &QRadioButton::clicked, this, [this] { PressureReferenceClicked(true); });
  connect(RadioButtonGage, &QRadioButton::clicked, this, [this] { PressureReferenceClicked(false); });
  connect(ComboBoxFluidPressureUnits, &QComboBox::activated, this,
          [this](int position) { FluidPressureUnitChosen(position); });

  auto* presets = new QGroupBox("Presets", panel);
  auto* presetsLayout = new QGridLayout(presets);
  RadioButtonMetricUnits = new QRadioButton("Metric", presets);
  RadioButtonMetricUnits->setObjectName("RadioButtonMetricUnits");
  RadioButtonImperialUnits = new QRadioButton("Imperial", presets);
  RadioButtonImperialUnits->setObjectName("RadioButtonImperialUnits");
  // A click on the lit preset switches it off at first; PresetClicked then sets both buttons
  // outright, so the preset is lit again and is applied once more.
  for (QRadioButton* button : {RadioButtonMetricUnits, RadioButtonImperialUnits}) button->setAutoExclusive(false);
  presetsLayout->addWidget(RadioButtonMetricUnits, 0, 0);
  presetsLayout->addWidget(RadioButtonImperialUnits, 0, 1);
  grid->addWidget(presets, 10, 2, 1, 2);
  connect(RadioButtonMetricUnits, &QRadioButton::clicked, this, [this] { PresetClicked(true); });
  connect(RadioButtonImperialUnits, &QRadioButton::clicked, this, [this] { PresetClicked(false); });

  auto* decimals = new QGroupBox("Display Decimals", panel);
  auto* decimalsGrid = new QGridLayout(decimals);
  ComboBoxUnitsDisplayDecimals = new QComboBox(decimals);
  ComboBoxUnitsDisplayDecimals->setObjectName("ComboBoxUnitsDisplayDecimals");
  for (const char* name : UnitAttributeNames) ComboBoxUnitsDisplayDecimals->addItem(name);
  RightEditUnitsDisplayDecimals = new TRightEdit(decimals);
  RightEditUnitsDisplayDecimals->setObjectName("RightEditUnitsDisplayDecimals");
  // One character keeps the entry to a single digit; the upper limit itself is tested in
  // UnitsDisplayDecimalsEdited.
  RightEditUnitsDisplayDecimals->setMaxLength(1);
  CheckBoxOverrideOnSystemDrawing = new QCheckBox("On System Drawing", decimals);
  CheckBoxOverrideOnSystemDrawing->setObjectName("CheckBoxOverrideOnSystemDrawing");
  CheckBoxOverrideOnResultsSheet = new QCheckBox("On Results Sheet", decimals);
  CheckBoxOverrideOnResultsSheet->setObjectName("CheckBoxOverrideOnResultsSheet");
  CheckBoxOverrideOnPDFReport = new QCheckBox("On PDF Report", decimals);
  CheckBoxOverrideOnPDFReport->setObjectName("CheckBoxOverrideOnPDFReport");
  decimalsGrid->addWidget(ComboBoxUnitsDisplayDecimals, 0, 0);
  decimalsGrid->addWidget(RightEditUnitsDisplayDecimals, 0, 1);
  decimalsGrid->addWidget(CheckBoxOverrideOnSystemDrawing, 1, 0);
  decimalsGrid->addWidget(CheckBoxOverrideOnResultsSheet, 1, 1);
  decimalsGrid->addWidget(CheckBoxOverrideOnPDFReport, 2, 0);
  grid->addWidget(decimals, 11, 0, 1, 4);
  connect(ComboBoxUnitsDisplayDecimals, &QComboBox::activated, this,
          [this](int position) { UnitsDisplayDecimalsChosen(position); });
  // Listening to typing only matters here: UnitsDisplayDecimalsChosen and FillUnitsTab fill this
  // field with setText, and that must not count as an entry.
  connect(RightEditUnitsDisplayDecimals, &QLineEdit::textEdited, this,
          [this](const QString& text) { UnitsDisplayDecimalsEdited(text); });
  connect(CheckBoxOverrideOnSystemDrawing, &QCheckBox::clicked, this,
          [this](bool on) { working_.OverrideDecimalsOnSystemDrawing = on; });
  connect(CheckBoxOverrideOnResultsSheet, &QCheckBox::clicked, this,
          [this](bool on) { working_.OverrideDecimalsOnResultsSheet = on; });
  connect(CheckBoxOverrideOnPDFReport, &QCheckBox::clicked, this,
          [this](bool on) { working_.OverrideDecimalsOnPDFReport = on; });
  return panel;
}

// Copies working_ into the widgets, with one write the other way: the atmosphere's unit is derived
// afresh from the pressure unit. Atmosphere text that was typed but not yet taken over is
// replaced.
void TConfigForm::FillUnitsTab() {
  const bool absolute = working_.PressureReference == TPressureReference::PressureAbsolute;
  {
    const QSignalBlocker blocker(ComboBoxFluidPressureUnits);
    // Read before the refill, which resets the selection. If the stored unit is not in the list
    // for the current reference, such as a gauge unit under absolute pressure, the box goes back
    // to this row and the option stays as it is.
    const int previous = ComboBoxFluidPressureUnits->currentIndex();
    FillBox(ComboBoxFluidPressureUnits, PressureChoices(working_.PressureReference));
    const int position = UnitChoiceIndex(PressureChoices(working_.PressureReference), working_.UnitOfPressure);
    ComboBoxFluidPressureUnits->setCurrentIndex(position >= 0 ? position : previous);
  }
  RadioButtonAbsolute->setChecked(absolute);
  RadioButtonGage->setChecked(!absolute);

  const std::vector<TUnitBox>& boxes = ConfigUnitBoxes();
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const int position = UnitChoiceIndex(boxes[i].Items, working_.*(boxes[i].Field));
    // A unit the box does not offer leaves its row and the option alone. With kilometres as the
    // length unit, a freshly built box goes on showing its first row, metres.
    if (position >= 0) {
      const QSignalBlocker blocker(UnitBoxes[i]);
      UnitBoxes[i]->setCurrentIndex(position);
    }
  }
  {
    const QSignalBlocker blocker(ComboBoxGasFlowTemperaturePressureModel);
    const int model = static_cast<int>(working_.GasFlowTemperaturePressureModel);
    if (model < kGasFlowTemperaturePressureModelCount) ComboBoxGasFlowTemperaturePressureModel->setCurrentIndex(model);
  }

  // PresetClicked returns at once while the guard is up, so lighting a button to show the present
  // state cannot apply a preset. The length unit alone decides which one is lit, even when the
  // other units are mixed.
  presetsGuard_ = true;
  const bool metric = IsMetricLengthUnit(working_.UnitOfLength);
  RadioButtonMetricUnits->setChecked(metric);
  RadioButtonImperialUnits->setChecked(!metric);
  presetsGuard_ = false;

  // Has to come before ShowAtmosphere, which converts into this unit and prints its name.
  working_.UnitOfAtmosphere = AtmosphereUnitOf(working_.UnitOfPressure);
  ShowAtmosphere(kAtmosphereEntryDecimals);
  RightEditAtmosphere->setEnabled(!resultsMode_);

  CheckBoxOverrideOnSystemDrawing->setChecked(working_.OverrideDecimalsOnSystemDrawing);
  CheckBoxOverrideOnResultsSheet->setChecked(working_.OverrideDecimalsOnResultsSheet);
  CheckBoxOverrideOnPDFReport->setChecked(working_.OverrideDecimalsOnPDFReport);
  const int attribute = static_cast<int>(working_.LastSelectedUnitAttributeEnum);
  if (attribute < kUnitAttributeCount) {
    const QSignalBlocker blocker(ComboBoxUnitsDisplayDecimals);
    ComboBoxUnitsDisplayDecimals->setCurrentIndex(attribute);
    RightEditUnitsDisplayDecimals->setText(
        QString::number(working_.UnitAttributePostDecimalPlaces[static_cast<std::size_t>(attribute)]));
  }
}

// The stored atmosphere stays in bar a; only its display is converted. It is passed both as the
// value and as the current atmosphere, so a positive one shown in unt_Atm reads 1.
void TConfigForm::ShowAtmosphere(int Decimals) {
  const double value = AtmosphereFromBarA(working_.UnitOfAtmosphere, working_.Atmosphere_bar_a,
                                          working_.Atmosphere_bar_a, AtmosphereDensity());
  RightEditAtmosphere->setText(QString::fromStdString(FormatValue(Decimals, value)));
  atmosphereTyped_ = false;
  LabelAtmosphereUnit->setText(QString::fromStdString(GetUnitDisplayName(working_.UnitOfAtmosphere)));
}

// Switches between gauge and absolute while keeping the chosen row. When the click switched the
// button off, the other is checked first and the function calls itself for that one; the second
// call finds it checked, so it goes no deeper.
void TConfigForm::PressureReferenceClicked(bool Absolute) {
  QRadioButton* clicked = Absolute ? RadioButtonAbsolute : RadioButtonGage;
  QRadioButton* other = Absolute ? RadioButtonGage : RadioButtonAbsolute;
  if (!clicked->isChecked()) {
    // A click that would leave neither checked checks the other.
    other->setChecked(true);
    PressureReferenceClicked(!Absolute);
    return;
  }
  working_.PressureReference = Absolute ? TPressureReference::PressureAbsolute : TPressureReference::PressureGage;
  other->setChecked(false);
  // An empty selection gives -1, which is raised to 0 so that the lookup below stays within the
  // list.
  const int position = std::max(ComboBoxFluidPressureUnits->currentIndex(), 0);
  const std::vector<TUnitChoice>& choices = PressureChoices(working_.PressureReference);
  // The unit is picked by row and not looked up by value: with row 1 selected, psi g becomes psi
  // a.
  working_.UnitOfPressure = choices[static_cast<std::size_t>(position)].Unit;
  {
    const QSignalBlocker blocker(ComboBoxFluidPressureUnits);
    FillBox(ComboBoxFluidPressureUnits, choices);
    ComboBoxFluidPressureUnits->setCurrentIndex(position);
  }
  working_.UnitOfAtmosphere = AtmosphereUnitOf(working_.UnitOfPressure);
  ShowAtmosphere(kAtmosphereEntryDecimals);
}

// The box holds the list for the current reference, so the row is looked up in that same list. The
// atmosphere's unit follows the new pressure unit, and the field is rewritten from the stored bar
// a value, dropping any text typed there.
void TConfigForm::FluidPressureUnitChosen(int ThePosition) {
  const std::vector<TUnitChoice>& choices = PressureChoices(working_.PressureReference);
  if (ThePosition < 0 || ThePosition >= static_cast<int>(choices.size())) return;
  working_.UnitOfPressure = choices[static_cast<std::size_t>(ThePosition)].Unit;
  working_.UnitOfAtmosphere = AtmosphereUnitOf(working_.UnitOfPressure);
  ShowAtmosphere(3);
}

void TConfigForm::PresetClicked(bool Metric) {
  if (presetsGuard_) return;
  // Taken before the preset is applied, since FollowStandardConditions compares the conditions
  // before it with those in working_ afterwards.
  const TGasFlowTemperaturePressureModel previous = working_.GasFlowTemperaturePressureModel;
  if (Metric) {
    working_.SetMetricUnits();
  } else {
    working_.SetImperialUnits();
  }
  FollowStandardConditions(previous);
  RadioButtonMetricUnits->setChecked(Metric);
  RadioButtonImperialUnits->setChecked(!Metric);
  SetConfigOptionsFromLabelsTab();
  SetTabStartValues();
}

// Expects the new model to be in working_ already and the old one as the argument. It re-expresses
// the standard flows of the working pipe only, and does nothing without a network, which it needs
// for the pipe's default fluid.
void TConfigForm::FollowStandardConditions(TGasFlowTemperaturePressureModel Previous) {
  if (network_ == nullptr) return;
  ReexpressPipeStandardFlows(workingPipe_, network_->DefaultPipeFluid(workingPipe_), working_.Atmosphere_bar_a,
                             Previous, working_.GasFlowTemperaturePressureModel);
}

void TConfigForm::UnitsDisplayDecimalsChosen(int ThePosition) {
  if (ThePosition < 0 || ThePosition >= kUnitAttributeCount) return;
  // The choice is remembered in the options, so FillUnitsTab comes back to the same quantity and
  // its decimals.
  working_.LastSelectedUnitAttributeEnum = static_cast<TUnitAttributeEnum>(ThePosition);
  RightEditUnitsDisplayDecimals->setText(
      QString::number(working_.UnitAttributePostDecimalPlaces[static_cast<std::size_t>(ThePosition)]));
}

// Runs at each keystroke. An emptied field is passed over without a message, so the user can
// delete a digit and type another while the old value stays in force. A number above the limit
// brings the message and is not stored, though the text stays in the field.
void TConfigForm::UnitsDisplayDecimalsEdited(const QString& Text) {
  bool valid = true;
  const int value = EditToInteger(Text.toStdString(), valid, true, false);
  if (!valid || Text.isEmpty()) return;
  const int attribute = ComboBoxUnitsDisplayDecimals->currentIndex();
  if (attribute < 0) return;
  if (value > kMaxDisplayDecimals) {
    Information(InvalidDecimalsMessage(static_cast<TUnitAttributeEnum>(attribute)));
    return;
  }
  working_.UnitAttributePostDecimalPlaces[static_cast<std::size_t>(attribute)] = value;
}

}  // namespace corvane
