// The orifice sizing calculator of the component dialog: the orifice
// diameter that loses a given pressure at a given flow.

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <utility>

#include "engineering/gas_flow.h"
#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "itemdialogs/component_pressure_form.h"
#include "itemdialogs/core/component_rules.h"
#include "itemdialogs/core/flow_unit_lists.h"
#include "widgets/right_edit.h"

namespace corvane {

namespace {

// The row picked in listInletUnits_ is used directly as the index into this array, so the order
// must match the texts set in BuildSizingPanel. Adding a unit means changing both, and also the 6
// in InletEntry and the upper bound 5 where the picked row is clamped.
constexpr TUnit kInletUnits[] = {unt_Bar_G, unt_Psi_G, unt_kPa_G, unt_Bar_A, unt_Psi_A, unt_kPa_A};
constexpr const char* kToBeCalculated = "Orifice Diam = To be Calculated";

// Gives the list row of a unit, for example 4 for unt_Psi_A, or -1 for a unit the inlet list does
// not offer. The caller must test for -1 before selecting a row.
int InletEntry(TUnit unit) {
  for (int i = 0; i < 6; ++i)
    if (kInletUnits[i] == unit) return i;
  return -1;
}

}  // namespace

// Builds the panel once and leaves it hidden. The geometry given here is provisional:
// BitBtnCalcOrificeClick lays the panel over the form each time it opens. The form is the parent
// of panelSizing_, so Qt deletes the panel with it.
void TComponentPressureForm::BuildSizingPanel() {
  panelSizing_ = new QWidget(this);
  panelSizing_->setObjectName("PanelHelperOrifice");
  panelSizing_->setGeometry(0, 50, 400, 330);
  PaintItemDialogBackground(*panelSizing_, QColor(0xF0, 0xF0, 0xF0));
  auto* group = new QGroupBox("  Size Orifice For  ", panelSizing_);
  group->setObjectName("GroupBoxSizeOrificeFor");
  group->setGeometry(6, 4, 388, 120);
  MakeLabel(group, "", "Inlet Pressure", 10, 26);
  editInlet_ = MakeEdit(group, "RightEditOrificeInletPressure", 120, 22, 110);
  listInletUnits_ = MakeList(group, "ComboBoxOrificeInletPressureUnits", 236, 22, 110);
  SetListEntries(*listInletUnits_, {"bar g", "psi g", "kPa g", "bar a", "psi a", "kPa a"});
  MakeLabel(group, "", "Pressure Loss", 10, 54);
  editSizingLoss_ = MakeEdit(group, "RightEditOrificePressureLoss", 120, 50, 110);
  listSizingLossUnits_ = MakeList(group, "ComboBoxOrificePressureLossUnits", 236, 50, 110);
  SetListEntries(*listSizingLossUnits_, CalculatorLossUnitListTexts());
  MakeLabel(group, "", "Flow Rate", 10, 82);
  editSizingFlow_ = new QLineEdit(group);
  editSizingFlow_->setObjectName("RightEditOrificeHelperFlowRate");
  editSizingFlow_->setAlignment(Qt::AlignRight);
  editSizingFlow_->setGeometry(120, 78, 110, 23);
  listSizingFlowUnits_ = MakeList(group, "ComboBoxOrificeFlowRateUnits", 236, 78, 110);
  labelVolumeFlow_ =
      MakeLabel(panelSizing_, "LabelVolumeFlow", "* Volume of gas at density defined in the fluid data.", 10, 126, 380);
  groupOrificeInfo_ = new QGroupBox("  Orifice Information  ", panelSizing_);
  groupOrificeInfo_->setObjectName("GroupBoxOrificeInformation");
  groupOrificeInfo_->setGeometry(6, 146, 388, 140);
  groupOrificeInfo_->setAutoFillBackground(true);
  labelOrificeInfo_ = MakeLabel(groupOrificeInfo_, "LabelOrificeInfo", "", 10, 20, 370, 80);
  labelOrificeInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  labelOrificeDiameter_ = MakeLabel(groupOrificeInfo_, "LabelOrificeDiameter", kToBeCalculated, 10, 104, 260);
  auto* ok = MakeButton(groupOrificeInfo_, "BitBtnOrificeDiamOk", "OK", 290, 100);
  auto* size = MakeButton(panelSizing_, "BitBtnSizeOrifice", "Size Orifice", 100, 294, 100);
  auto* cancel = MakeButton(panelSizing_, "BitBtnSizeCancel", "Cancel", 210, 294, 100);
  panelSizing_->hide();

  connect(size, &QPushButton::clicked, this, &TComponentPressureForm::BitBtnSizeOrificeClick);
  connect(ok, &QPushButton::clicked, this, [this] { CloseSizingPanel(true); });
  connect(cancel, &QPushButton::clicked, this, [this] { CloseSizingPanel(false); });
  // The signal activated comes from the user's choice only, so selecting a row in code while the
  // panel opens does not run this.
  connect(listInletUnits_, &QComboBox::activated, this, [this] {
    // The text must be read before the unit changes, because ReadSizingPressures takes it in
    // sizingInletUnit_. The other way round, 10 typed as psi g would be read as 10 bar g. The loss
    // list below keeps the same order.
    ReadSizingPressures();
    // The clamp turns the index -1 of a list without a selection into row 0, so the array is never
    // read outside its six entries.
    sizingInletUnit_ = kInletUnits[std::clamp(listInletUnits_->currentIndex(), 0, 5)];
    ShowSizingPressures();
  });
  connect(listSizingLossUnits_, &QComboBox::activated, this, [this] {
    ReadSizingPressures();
    sizingLossUnit_ = LossUnitOfListEntry(listSizingLossUnits_->currentIndex());
    ShowSizingPressures();
  });
  // Density and options are looked up at each call, not when the panel is built, so a conversion
  // uses the fluid zone as it is at that moment. The slots below hold their own copies of this
  // lambda, which therefore outlive this method.
  const auto convert = [this](TUnit from, TUnit to, double value) {
    return ConvertFlowUnit(from, to, value, ZoneDensity(), zoneFluid_.pressure_bar_g, zoneFluid_.degrees_K,
                           options_.Atmosphere_bar_a, options_.GasFlowTemperaturePressureModel);
  };
  connect(listSizingFlowUnits_, &QComboBox::activated, this, [this, convert] {
    // Unlike the pressures, the flow is not read from its field here. It is already held in m3/s,
    // so a new unit just shows the held flow again, and text that could not be read gives way to
    // the last flow that could.
    sizingFlowUnit_ = FlowUnitOfListEntry(listSizingFlowUnits_->currentIndex());
    sizingFlowType_ = FlowTypeOfUnit(sizingFlowUnit_);
    editSizingFlow_->setText(ToQ(FormatValue(6, convert(unt_m3_sec, sizingFlowUnit_, sizingFlow_m3s_))));
    ShowSizingFlowNote();
  });
  // The signal textEdited follows typing but not setText, so the rounded text written after a
  // change of unit does not overwrite the held flow.
  connect(editSizingFlow_, &QLineEdit::textEdited, this, [this, convert] {
    bool valid = true;
    const double value = EditToReal(FromQ(editSizingFlow_->text()), valid, true, true);
    // Text that is no number, such as a half-typed one, leaves the three held flows at their last
    // good values. BitBtnSizeOrificeClick therefore has to test the text itself.
    if (!valid) return;
    // All three flows are renewed together so that they describe the same flow. The sizing takes
    // the kg/s.
    sizingFlow_m3s_ = convert(sizingFlowUnit_, unt_m3_sec, value);
    sizingFlow_kgs_ = convert(unt_m3_sec, unt_kg_sec, sizingFlow_m3s_);
    sizingFlow_SCMH_ = convert(unt_m3_sec, unt_SCMH, sizingFlow_m3s_);
  });
}

// The inlet pressure held in bar g and the loss in bar: a typed text is read
// in the unit it was typed in (one that does not read counts as 0).
void TComponentPressureForm::ReadSizingPressures() {
  // The inlet units include absolute ones, so the atmosphere is needed: with 1.01325 bar, 3 bar a
  // becomes 1.98675 bar g.
  shown_.Read(*editInlet_, sizingInlet_bar_g_, [&](const std::string& text) {
    return ConvertPressureUnit(sizingInletUnit_, unt_Bar_G, TypedOrZero(text), options_.Atmosphere_bar_a,
                               ZoneDensity());
  });
  // A loss is a difference between two pressures, so no atmosphere may enter into it and 0 is
  // passed. ShowSizingPressures passes 0 as well, which keeps the two directions matched.
  shown_.Read(*editSizingLoss_, sizingLoss_bar_, [&](const std::string& text) {
    return ConvertPressureUnit(sizingLossUnit_, unt_Bar_G, TypedOrZero(text), 0, ZoneDensity());
  });
}

void TComponentPressureForm::ShowSizingPressures() {
  shown_.Show(*editInlet_, ConvertAndFormatPressureDecimals(unt_Bar_G, sizingInletUnit_, 6, sizingInlet_bar_g_,
                                                            options_.Atmosphere_bar_a, ZoneDensity()));
  shown_.Show(*editSizingLoss_,
              ConvertAndFormatPressureDecimals(unt_Bar_G, sizingLossUnit_, 6, sizingLoss_bar_, 0, ZoneDensity()));
}

// The note about the volume of gas applies to a gas zone with a unit listed before the first mass
// entry. It must be called again whenever the flow unit list or its selection changes.
void TComponentPressureForm::ShowSizingFlowNote() {
  labelVolumeFlow_->setVisible(zoneFluid_.FluidIsGas &&
                               listSizingFlowUnits_->currentIndex() < kFlowUnitListFirstMassEntry);
}

// Opens the calculator on the orifice being edited. Both refusals come before anything is changed,
// so after either message the form and work_ stand as they were.
void TComponentPressureForm::BitBtnCalcOrificeClick() {
  if (isDefaultPipe_) {
    prompt_.Information(kOrificeSizingDefaultPipeMessage);
    return;
  }
  const double d2 = OrificeDownstreamDiameter_m(OrificeEndOfPipe(*network_, pipeId_));
  // Written as a negated comparison so that a diameter that is not a number is refused too; d2 <=
  // 0 would let it pass.
  if (!(d2 > 0)) {
    prompt_.Information(kOrificeSizingBoundaryMessage);
    return;
  }
  bool valid = true;
  // The fields are taken into work_ first, so that the sizing starts from what the user sees and
  // the refill after OK does not bring back older values.
  UpdateComponentPressureFromFormFields(work_, valid);
  work_.Orifice.PipeD1_m = pipe_->InnerDiameter_m;
  work_.Orifice.PipeD2_m = d2;
  // The copy is taken after the fields and both pipe diameters are in, and before any sizing. It
  // is what Cancel puts back.
  orificeBeforeSizing_ = work_.Orifice;
  // Over the type's panel and the buttons below it, which wait while it is
  // open; the name and the type stay in sight.
  panelSizing_->setGeometry(0, panelType_->height(), width(), height() - panelType_->height());
  panelSizing_->show();
  panelSizing_->raise();
  labelOrificeInfo_->setText(ToQ(work_.Orifice.getOrificeHelperInfoString(0, false)).replace('\r', '\n'));
  labelOrificeDiameter_->setText(kToBeCalculated);
  labelOrificeDiameter_->setStyleSheet("color: black");
  sizingInletUnit_ = options_.UnitOfPressure;
  sizingLossUnit_ = options_.UnitOfPressureLoss;
  if (const int entry = InletEntry(sizingInletUnit_); entry >= 0) SelectListEntry(*listInletUnits_, entry);
  if (const int entry = LossUnitListEntry(sizingLossUnit_); entry >= 0) SelectListEntry(*listSizingLossUnits_, entry);
  const bool gas = zoneFluid_.FluidIsGas;
  sizingFlowType_ = gas ? TFlowType::GasFlow : TFlowType::VolumeFlow;
  sizingFlowUnit_ = gas ? options_.UnitOfGasFlow : options_.UnitOfFlow;
  // The list has to be filled for the fluid before a row is looked up and selected, since the rows
  // depend on whether the fluid is a gas.
  FillFlowUnitList(*listSizingFlowUnits_, gas, false);
  int entry = FlowUnitListEntry(sizingFlowUnit_, gas);
  // When the list does not offer the default unit, kg/h takes its place. Unit, flow type and row
  // change together, otherwise typed flows would be converted from a unit other than the one in
  // sight.
  if (entry < 0) {
    sizingFlowUnit_ = unt_kg_hour;
    sizingFlowType_ = TFlowType::MassFlow;
    entry = FlowUnitListEntry(unt_kg_hour, gas);
  }
  SelectListEntry(*listSizingFlowUnits_, entry);
  // The three fields start at zero, what the calculator then holds.
  sizingInlet_bar_g_ = 0;
  sizingLoss_bar_ = 0;
  sizingFlow_m3s_ = 0;
  sizingFlow_kgs_ = 0;
  sizingFlow_SCMH_ = 0;
  shown_.Show(*editInlet_, "0.0");
  shown_.Show(*editSizingLoss_, "0.0");
  // Since setText sends no textEdited, this leaves the held flows alone, and they have to be set
  // to zero separately above.
  editSizingFlow_->setText("0.0");
  editInlet_->SetKeyFilter(&prompt_, false, 6, 6);
  editSizingLoss_->SetKeyFilter(&prompt_, false, 6, 6);
  ShowSizingFlowNote();
  // The form's own buttons stay disabled until CloseSizingPanel enables them again, so the panel
  // must be closed through that method.
  SetBaseButtonsEnabled(false);
}

// Sizes into work_.Orifice and leaves the panel open, so the user can change the inputs and size
// again before choosing OK or Cancel. The checks run from the texts to the values to the outlet
// pressure, and the first that fails ends the attempt with its own message.
void TComponentPressureForm::BitBtnSizeOrificeClick() {
  // A field that reads as no number is named for what it is, not for the
  // size that then cannot be found; the flow field takes any text.
  const std::pair<const char*, const QLineEdit*> fields[] = {
      {"Inlet Pressure", editInlet_}, {"Pressure Loss", editSizingLoss_}, {"Flow Rate", editSizingFlow_}};
  // Without this test an unreadable flow would be sized with the flow of an earlier text, because
  // the edit slot keeps the last good value. An unreadable pressure would count as 0.
  for (const auto& [name, edit] : fields) {
    if (const std::string unreadable = UnreadableValueText(name, FromQ(edit->text())); !unreadable.empty()) {
      labelOrificeDiameter_->setText(kToBeCalculated);
      labelOrificeDiameter_->setStyleSheet("color: black");
      prompt_.Warning(unreadable);
      return;
    }
  }
  TOrifice& o = work_.Orifice;
  const double atmosphere = options_.Atmosphere_bar_a;
  bool valid = true;
  bool belowZero = false;
  try {
    // Typed pressures are not followed as they are entered, so they are read here; the flow is
    // already up to date from its edit slot.
    ReadSizingPressures();
    valid = StandsAboveZero(*editInlet_, sizingInlet_bar_g_) && StandsAboveZero(*editSizingLoss_, sizingLoss_bar_);
    if (valid) {
      const double p1 = sizingInlet_bar_g_;
      const double dP = sizingLoss_bar_;
      // The outlet pressure in bar g: an inlet of 5 with a loss of 2 gives 3.
      const double p2 = p1 - dP;
      // This has to come before the gas density, which has no meaning at such a pressure. With an
      // inlet of 1 bar g, a loss of 3 bar and an atmosphere of 1.01325 bar, the outlet would stand
      // at -2 bar g, about -0.99 bar absolute.
      if (OrificeOutletBelowAbsoluteZero(p1, dP, atmosphere)) {
        valid = false;
        belowZero = true;
      } else {
        // A liquid keeps the zone's density at the outlet. For a gas the density is worked out
        // again at p2, with the temperature taken as unchanged across the orifice.
        double rho2 = ZoneDensity();
        if (zoneFluid_.FluidIsGas)
          rho2 = CalcGasDensity(zoneFluid_.density_kgs_m3, zoneFluid_.pressure_bar_g, 1.01325, zoneFluid_.degrees_K,
                                atmosphere, p2, zoneFluid_.degrees_K);
        o.SizeAndSetOrificeDiameter(sizingFlow_kgs_, zoneFluid_, atmosphere, dP, rho2, p2, valid);
        // A diameter that is infinite or not a number counts as a failure even if the sizing
        // reported success, so it is never shown as a result.
        if (!std::isfinite(o.D0_m)) valid = false;
      }
    }
  } catch (const std::exception&) {
    labelOrificeDiameter_->setText(kToBeCalculated);
    labelOrificeDiameter_->setStyleSheet("color: black");
    prompt_.Warning(kOrificeSizingCalculationErrorMessage);
    return;
  }
  if (valid) {
    labelOrificeDiameter_->setText(ToQ("Orifice Diam = " + OrificeLengthText(o, o.D0_m)));
    labelOrificeDiameter_->setStyleSheet("color: red");
    // The box turns white for a second, which marks a new result even when the diameter is the
    // same as before. The selector names the box, so the labels and the button inside keep their
    // own style.
    groupOrificeInfo_->setStyleSheet("QGroupBox#GroupBoxOrificeInformation { background-color: white }");
    // Lets the white background be painted before the wait begins.
    QCoreApplication::processEvents();
    clock_.Wait(1000);
    groupOrificeInfo_->setStyleSheet(QString());
    return;
  }
  labelOrificeDiameter_->setText(kToBeCalculated);
  labelOrificeDiameter_->setStyleSheet("color: black");
  // Both kinds of failure leave valid false; this flag alone tells the impossible outlet pressure
  // from the others.
  if (belowZero) {
    prompt_.Warning(kOrificeSizingBelowAbsoluteZeroMessage);
    return;
  }
  prompt_.Warning(OrificeSizingFailureMessage(o));
}

// OK refills the form from work_, which carries the last sizing, or the values read on opening if
// nothing was sized. Cancel undoes every sizing made since the panel was opened, not just the
// last.
void TComponentPressureForm::CloseSizingPanel(bool Refill) {
  panelSizing_->hide();
  if (Refill) {
    UpdateFormFromComponentPressure();
  } else {
    // The orifice as the fields show it, not as last sized.
    work_.Orifice = orificeBeforeSizing_;
  }
  SetBaseButtonsEnabled(true);
}

}  // namespace corvane
