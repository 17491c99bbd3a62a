// The Cv, Kv and sprinkler K calculator of the component dialog.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "itemdialogs/component_pressure_form.h"
#include "itemdialogs/core/flow_unit_lists.h"
#include "widgets/right_edit.h"

namespace corvane {

namespace {

// Holds the other arguments of ConvertFlowUnit fixed, so that the flow conversions of this panel
// differ only in units, value and density and can be reversed on the same terms.
double CalcFlowConvert(TUnit from, TUnit to, double value, double density) {
  return ConvertFlowUnit(from, to, value, density, 0, 288.15, 1.01325, std_15degC_101325Pa);
}

}  // namespace

// Has to run before the other methods here, since they use the widgets it creates without checking
// for null. The panel stays hidden until OpenCalculator shows it.
void TComponentPressureForm::BuildCalculatorPanel() {
  panelCalc_ = new QWidget(this);
  panelCalc_->setObjectName("PanelHelperCalcCvKvSprinklerK");
  panelCalc_->setGeometry(0, 96 + 130, 400, 160);
  PaintItemDialogBackground(*panelCalc_, QColor(0xF0, 0xF0, 0xF0));
  labelCalcTitle_ = MakeLabel(panelCalc_, "LabelCalcCvKvSprinklerK", "", 10, 4, 260);
  labelCalcDescription_ = MakeLabel(panelCalc_, "LabelCalcDescription", "", 10, 24, 200);
  MakeLabel(panelCalc_, "LabelCalcFlow", "Flow Rate", 10, 52);
  editCalcFlow_ = MakeEdit(panelCalc_, "RightEditFlowRate", 100, 48);
  listCalcFlowUnits_ = MakeList(panelCalc_, "ComboBoxFlowRateUnits", 196, 48);
  SetListEntries(*listCalcFlowUnits_, FlowUnitListTexts(false, TFlowUnitListSpelling::UnitList));
  MakeLabel(panelCalc_, "LabelCalcLoss", "Pressure Loss", 10, 80);
  editCalcLoss_ = MakeEdit(panelCalc_, "RightEditLoss", 100, 76);
  listCalcLossUnits_ = MakeList(panelCalc_, "ComboBoxLossUnits", 196, 76);
  SetListEntries(*listCalcLossUnits_, CalculatorLossUnitListTexts());
  MakeLabel(panelCalc_, "LabelCalcDensity", "Density", 10, 108);
  editCalcDensity_ = MakeEdit(panelCalc_, "RightEditDensity", 100, 104);
  // The density is for display only: the calculations take ZoneDensity() directly and never read
  // this field.
  editCalcDensity_->setEnabled(false);
  labelCalcDensityUnits_ = MakeLabel(panelCalc_, "LabelDensityUnits", "", 196, 108, 80);
  auto* calc = MakeButton(panelCalc_, "ButtonCalc", "Calculate", 300, 48);
  auto* cancel = MakeButton(panelCalc_, "ButtonCancelCalc", "Cancel", 300, 80);
  panelCalc_->hide();
  connect(calc, &QPushButton::clicked, this, &TComponentPressureForm::ButtonCalcClick);
  connect(cancel, &QPushButton::clicked, this, &TComponentPressureForm::CloseCalculator);
  // QComboBox emits activated only when the user picks an entry, not when code sets the index, so
  // filling the lists in OpenCalculator does not start these handlers.
  connect(listCalcFlowUnits_, &QComboBox::activated, this, &TComponentPressureForm::ComboBoxFlowRateUnitsChange);
  connect(listCalcLossUnits_, &QComboBox::activated, this, &TComponentPressureForm::ComboBoxLossUnitsChange);
}

TRightEdit* TComponentPressureForm::CoefficientEdit(TFlowCoefficientKind Kind) const {
  switch (Kind) {
    case TFlowCoefficientKind::Cv:
      return editCv_;
    case TFlowCoefficientKind::Kv:
      return editKv_;
    case TFlowCoefficientKind::SprinklerKimperial:
      return editKimperial_;
    case TFlowCoefficientKind::SprinklerKmetric:
      return editKmetric_;
  }
  // Reached only if Kind holds a value outside the cases above.
  return editCv_;
}

// Fills the panel backwards from the coefficient now in the dialog: a pressure loss of 1 is
// assumed and the flow that belongs to it is worked out, so the user starts from a matching pair.
// Both are in the units that go with Kind.
void TComponentPressureForm::OpenCalculator(TFlowCoefficientKind Kind) {
  calcKind_ = Kind;
  labelCalcDescription_->setText("For Current Fluid flowing at:");
  labelCalcDescription_->setStyleSheet("background-color: yellow");
  labelCalcTitle_->setText(ToQ(CoefficientCalculatorTitle(Kind)));
  const TUnit densityUnit = CoefficientDensityUnit(Kind);
  editCalcDensity_->setText(ToQ(ConvertAndFormatUnit(unt_kg_m3, densityUnit, ZoneDensity())));
  labelCalcDensityUnits_->setText(ToQ(GetUnitDisplayName(densityUnit)));
  bool valid = true;
  double value = TextToReal(FromQ(CoefficientEdit(Kind)->text()), valid, true, false);
  // A coefficient text that does not read is replaced by 1 for this starting pair; the coefficient
  // field itself is left alone.
  if (!valid) value = 1;
  const double dP = 1;
  const double flow = FlowForCoefficient(Kind, value, dP, ZoneDensity());
  calcFlowUnit_ = CoefficientFlowUnit(Kind);
  calcLossUnit_ = CoefficientLossUnit(Kind);
  // The units must be set before this point, as they say what flow and dP are measured in. From
  // here on the held values are in m³/s and bar, whatever the lists show.
  calcFlow_m3s_ = CalcFlowConvert(calcFlowUnit_, unt_m3_sec, flow, ZoneDensity());
  calcLoss_bar_ = ConvertPressureUnit(calcLossUnit_, unt_Bar_G, dP, 0, ZoneDensity());
  shown_.Show(*editCalcFlow_, FormatValue(4, flow));
  shown_.Show(*editCalcLoss_, FormatValue(4, dP));
  SelectListEntry(*listCalcFlowUnits_, FlowUnitListEntry(calcFlowUnit_, false));
  SelectListEntry(*listCalcLossUnits_, LossUnitListEntry(calcLossUnit_));
  editCalcFlow_->SetKeyFilter(&prompt_, false, 6, 4);
  editCalcLoss_->SetKeyFilter(&prompt_, false, 6, 4);
  panelCalc_->show();
  panelCalc_->raise();
}

// Serves the Cancel button and also the end of a successful calculation. It only hides the panel,
// so the texts in its fields can still be read afterwards.
void TComponentPressureForm::CloseCalculator() {
  panelCalc_->hide();
  buttonSave_->setEnabled(!resultsMode_);
  buttonLoad_->setEnabled(!resultsMode_);
}

// The flow and the loss held in m³/s and bar: a typed text is read in the
// unit it was typed in (one that does not read counts as 0).
void TComponentPressureForm::ReadCalculatorFields() {
  // The conversions start from calcFlowUnit_ and calcLossUnit_, so this has to be called while
  // those still name the units the texts were typed in.
  shown_.Read(*editCalcFlow_, calcFlow_m3s_, [&](const std::string& text) {
    return CalcFlowConvert(calcFlowUnit_, unt_m3_sec, TypedOrZero(text), ZoneDensity());
  });
  shown_.Read(*editCalcLoss_, calcLoss_bar_, [&](const std::string& text) {
    return ConvertPressureUnit(calcLossUnit_, unt_Bar_G, TypedOrZero(text), 0, ZoneDensity());
  });
}

void TComponentPressureForm::ComboBoxFlowRateUnitsChange() {
  // Reading comes before the unit changes. If 3600 is typed in m³/h, 1 m³/s is held, and a change
  // to L/s shows 1000; with the unit switched first, the same text would be taken as 3600 L/s, or
  // 3.6 m³/s.
  ReadCalculatorFields();
  calcFlowUnit_ = FlowUnitOfListEntry(listCalcFlowUnits_->currentIndex());
  shown_.Show(*editCalcFlow_, FormatValue(4, CalcFlowConvert(unt_m3_sec, calcFlowUnit_, calcFlow_m3s_, ZoneDensity())));
}

void TComponentPressureForm::ComboBoxLossUnitsChange() {
  // The same order as for the flow: the text is read in the old unit, then the held bar value is
  // shown in the new one.
  ReadCalculatorFields();
  calcLossUnit_ = LossUnitOfListEntry(listCalcLossUnits_->currentIndex());
  shown_.Show(*editCalcLoss_, ConvertAndFormatPressure(unt_Bar_G, calcLossUnit_, calcLoss_bar_, 0, ZoneDensity()));
}

void TComponentPressureForm::ButtonCalcClick() {
  // Brings in texts typed since the last reading, so the checks and the calculation below work on
  // what the fields now show.
  ReadCalculatorFields();
  const bool flowValid = StandsAboveZero(*editCalcFlow_, calcFlow_m3s_);
  const bool lossValid = StandsAboveZero(*editCalcLoss_, calcLoss_bar_);
  // The flow is dealt with first and each failure returns, so if both are invalid the loss is
  // reported only on the next click. The panel stays open, and the user has to press Calculate
  // again after a reset.
  if (!flowValid) {
    prompt_.Information("Flow rate is not valid. It will be reset to unity.\r");
    shown_.Put(*editCalcFlow_, "1.0");
    return;
  }
  if (!lossValid) {
    prompt_.Information("Pressure Loss is not valid. It will be reset to unity.\r");
    shown_.Put(*editCalcLoss_, "1.0");
    return;
  }
  const TFlowCoefficientKind kind = calcKind_;
  // The held values go in with their own fixed units, so the choice in the two unit lists has no
  // bearing on the result.
  const double value =
      CalculateFlowCoefficient(kind, calcFlow_m3s_, unt_m3_sec, calcLoss_bar_, unt_Bar_G, ZoneDensity());
  const std::string valueText = FormatValue(4, value);
  // Goes to the same field from which OpenCalculator took its starting value, as calcKind_ is set
  // only there in this code.
  shown_.Put(*CoefficientEdit(kind), valueText);
  // Closed before the gas warning, so the panel is already hidden when that message appears.
  CloseCalculator();
  // For a gas the warning states the conditions behind the coefficient: density and pressure of
  // the fluid in the units configured for the network, but flow and loss as they stand in the
  // calculator, with the units chosen there.
  if (zoneFluid_.FluidIsGas) {
    const TConfigOptions& o = network_->ConfigOptions;
    prompt_.Warning(GasCoefficientWarning(
        kind,
        ConvertAndFormatUnit(unt_kg_m3, o.UnitOfDensity, ZoneDensity()) + " " + GetUnitDisplayName(o.UnitOfDensity),
        ConvertAndFormatPressureDecimals(unt_Bar_G, o.UnitOfSurfacePressure, 1, zoneFluid_.pressure_bar_g,
                                         o.Atmosphere_bar_a, ZoneDensity()) +
            " " + GetUnitDisplayName(o.UnitOfSurfacePressure),
        FromQ(editCalcFlow_->text()) + " " + GetUnitDisplayName(calcFlowUnit_),
        FromQ(editCalcLoss_->text()) + " " + GetUnitDisplayName(calcLossUnit_), valueText));
  }
}

}  // namespace corvane
