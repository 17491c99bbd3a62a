/*
 * Edits the control valve of one pipe, either a flow control valve with a set flow or a pressure
 * valve (PRV or BPV) with a set pressure, in a modal dialog. PrepareForm copies the pipe's valve
 * into valve_ and fills the controls from it, the handlers keep valve_ in step with typing and
 * picking during the loop, and FinishForm turns the outcome into an edit for the caller. The
 * network and pipe are only read, so a cancelled dialog leaves nothing to undo. Stored values stay
 * in fixed units (bar gauge, kg/s, m3/s, SCMH) and are converted each time a field is shown or
 * read.
 */
#include "itemdialogs/flow_control_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "engineering/input_validation.h"
#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "itemdialogs/core/flow_unit_lists.h"
#include "itemdialogs/core/valve_rules.h"
#include "widgets/right_edit.h"
#include "widgets/stored_text.h"

namespace corvane {

// Line breaks are written as carriage returns; the constructor turns them into newlines before
// showing the text. The quoted ratio checks out for k = 1.4: (2/2.4)^(1.4/0.4) = 0.8333^3.5 =
// 0.528.
const char* const kChokedFlowText =
    "Choked flow\r\rA gas flowing through a restriction reaches the speed of sound in the narrowest section when the "
    "pressure after the restriction falls to the critical pressure P* or below. The flow then no longer rises as "
    "the downstream pressure falls further.\r\rThe critical pressure ratio is\r\r    P*/P1 = (2/(k+1))^(k/(k-1))\r\r"
    "with P1 the absolute pressure before the restriction and k the specific heat ratio of the gas (about 0.528 "
    "for air, k = 1.4).\r\rWhen checked, the solve reports a component or valve whose pressure ratio lies below "
    "the critical ratio.";

namespace {

// Backgrounds of the dP fields when disabled and enabled. All three colour bytes are equal in
// each, so the values read the same whether red or blue comes first.
constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kWhite = 0xFFFFFF;

}  // namespace

// Controls sit at fixed pixel positions in a window of fixed size, so moving one means checking
// its neighbours by hand. The Qt parent given to each control owns it, and PrepareForm also uses
// that parent to decide what to disable in results mode.
TFlowControlForm::TFlowControlForm(IPrompt& Prompt, QWidget* parent) : QDialog(parent), prompt_(Prompt) {
  setObjectName("FlowControlForm");
  setWindowTitle("Set Control Data");
  setFixedSize(440, 430);
  PaintItemDialogBackground(*this);
  labelPipeId_ = MakeLabel(this, "LabelPipeId", "Pipe:", 16, 10, 120);
  labelPipeName_ = MakeLabel(this, "LabelPipeName", "", 140, 10, 280);
  MakeLabel(this, "LabelName", "Control Name", 16, 38);
  editName_ = new QLineEdit(this);
  editName_->setObjectName("EditName");
  ApplyStoredTextRule(*editName_, TFlowControl::kNameCapacity, prompt_);
  editName_->setGeometry(110, 34, 200, 23);

  auto* kinds = new QGroupBox(this);
  kinds->setObjectName("GroupBoxControlType");
  kinds->setGeometry(10, 64, 420, 90);
  // The radio buttons are children of the group box, not of the form, which makes them exclusive
  // among themselves and keeps them out of PrepareForm's loop over the form's direct children.
  radioFCV_ = new QRadioButton("Flow Control Valve (FCV)", kinds);
  radioFCV_->setObjectName("RadioButtonFCV");
  radioFCV_->setGeometry(12, 8, 300, 22);
  radioPRV_ = new QRadioButton("Pressure Reducing Valve (PRV)", kinds);
  radioPRV_->setObjectName("RadioButtonPRV");
  radioPRV_->setGeometry(12, 34, 300, 22);
  radioBPV_ = new QRadioButton("Back Pressure Valve (BPV)", kinds);
  radioBPV_->setObjectName("RadioButtonBPV");
  radioBPV_->setGeometry(12, 60, 300, 22);

  labelFlowControl_ = MakeLabel(this, "LabelFlowControl", "Set Flow", 16, 168, 90);
  editFlowControl_ = MakeEdit(this, "RightEditFlowControl", 110, 164, 67);
  listUnits_ = new QComboBox(this);
  listUnits_->setObjectName("ComboBoxFlowControlUnits");
  listUnits_->setMaxVisibleItems(30);
  listUnits_->setGeometry(179, 164, 110, 23);
  labelUnits_ = MakeLabel(this, "LabelFlowControlUnits", "", 182, 168, 110);

  panelElevation_ = new QWidget(this);
  panelElevation_->setObjectName("Panel1");
  panelElevation_->setGeometry(10, 196, 420, 70);
  MakeLabel(panelElevation_, "LabelElevation", "Elevation", 6, 6);
  editElevation_ = MakeEdit(panelElevation_, "RightEditElevation", 100, 2);
  editElevation_->setReadOnly(true);
  labelElevationUnits_ = MakeLabel(panelElevation_, "LabelElevationUnits", "", 206, 6, 80);
  labelText1_ = MakeLabel(panelElevation_, "LabelText1", "", 6, 30, 400);
  labelText2_ = MakeLabel(panelElevation_, "LabelText2", "", 6, 48, 400);

  checkDpRange_ = new QCheckBox("Specify Allowable dP Range (Optional)", this);
  checkDpRange_->setObjectName("CheckBoxIncludeDpRange");
  checkDpRange_->setGeometry(16, 272, 320, 22);
  MakeLabel(this, "LabelFromDp", "From", 16, 302);
  editFromDp_ = MakeEdit(this, "RightEditFromDpRange", 56, 298, 80);
  labelFromDpUnits_ = MakeLabel(this, "LabelFromDpUnits", "", 140, 302, 60);
  MakeLabel(this, "LabelToDp", "To", 210, 302);
  editToDp_ = MakeEdit(this, "RightEditToDpRange", 236, 298, 80);
  labelToDpUnits_ = MakeLabel(this, "LabelToDpUnits", "", 320, 302, 60);

  checkChoked_ = new QCheckBox("Check for Choked Flow", this);
  checkChoked_->setObjectName("CheckBoxCompressibleChokedFlow");
  checkChoked_->setGeometry(16, 334, 200, 22);
  buttonChokedText_ = MakeButton(this, "BitBtnChokedFlowText", "More about choked flow", 220, 330, 170);
  // The help text is a child panel laid over the form, not a second window. It spans y 60 to 360,
  // which leaves the button row at y 380 uncovered.
  panelChokedText_ = new QWidget(this);
  panelChokedText_->setObjectName("PanelHelperChokedFlowText");
  panelChokedText_->setGeometry(10, 60, 420, 300);
  PaintItemDialogBackground(*panelChokedText_, Qt::white);
  auto* chokedText = new QPlainTextEdit(panelChokedText_);
  chokedText->setReadOnly(true);
  chokedText->setPlainText(QString(kChokedFlowText).replace('\r', '\n'));
  chokedText->setGeometry(6, 6, 408, 250);
  auto* closeText = MakeButton(panelChokedText_, "BitBtn2", "Close", 170, 264);
  panelChokedText_->hide();

  buttonOK_ = MakeButton(this, "ButtonOK", "OK", 40, 380);
  buttonOK_->setDefault(true);
  buttonCancel_ = MakeButton(this, "ButtonCancel", "Cancel", 180, 380);
  buttonDelete_ = MakeButton(this, "ButtonDelete", "Delete", 320, 380);

  // The signals used here (clicked, textEdited, activated) come from user actions, not from
  // setChecked, setText or setCurrentIndex. Code that changes a control itself therefore has to
  // call the handler or update valve_ explicitly, as the refusal in RadioButtonPressureClick does.
  connect(radioFCV_, &QRadioButton::clicked, this, &TFlowControlForm::RadioButtonFCVClick);
  connect(radioPRV_, &QRadioButton::clicked, this, [this] { RadioButtonPressureClick(TControlType::PRV); });
  connect(radioBPV_, &QRadioButton::clicked, this, [this] { RadioButtonPressureClick(TControlType::BPV); });
  connect(editFlowControl_, &QLineEdit::textEdited, this, &TFlowControlForm::RightEditFlowControlChange);
  connect(listUnits_, &QComboBox::activated, this, &TFlowControlForm::ComboBoxFlowControlUnitsChange);
  connect(checkDpRange_, &QCheckBox::clicked, this, &TFlowControlForm::CheckBoxIncludeDpRangeClick);
  connect(checkChoked_, &QCheckBox::clicked, this, [this](bool on) { Valve().CheckCompressibleChokedFlow = on; });
  connect(buttonChokedText_, &QPushButton::clicked, this, [this] {
    panelChokedText_->show();
    // The panel shares its parent with the controls it covers, so it has to be raised to lie above
    // them.
    panelChokedText_->raise();
  });
  connect(closeText, &QPushButton::clicked, panelChokedText_, &QWidget::hide);
  connect(buttonOK_, &QPushButton::clicked, this, &TFlowControlForm::ButtonOKClick);
  // Cancel and Delete both close with Rejected; the two flags are what tell them apart in
  // FinishForm. Closing the window with Escape leaves both flags false, as PrepareForm set them,
  // and so counts as Cancel.
  connect(buttonCancel_, &QPushButton::clicked, this, [this] {
    okRequested_ = false;
    deleteRequested_ = false;
    done(QDialog::Rejected);
  });
  connect(buttonDelete_, &QPushButton::clicked, this, [this] {
    okRequested_ = false;
    deleteRequested_ = true;
    done(QDialog::Rejected);
  });
}

// The working copy that the handlers change, filled by PrepareForm from the pipe's valve and
// copied out by FinishForm after OK.
TFlowControl& TFlowControlForm::Valve() { return valve_; }

// Returns nothing when opening is refused or the user cancels, and an edit after OK or Delete. The
// three steps depend on this order: FinishForm reads the flags and fields that the loop leaves
// behind.
std::optional<TControlValveEdit> TFlowControlForm::OpenForm(const TNetwork& TheNetwork, const TPipe& ThePipe,
                                                            int ThePipeId, const TConfigOptions& TheConfigOptions,
                                                            bool ResultsMode) {
  if (!PrepareForm(TheNetwork, ThePipe, ThePipeId, TheConfigOptions, ResultsMode)) return std::nullopt;
  RunModalLoop(*this, ModalLoop);
  return FinishForm();
}

// Resets all state from the previous opening, so one form object can be opened repeatedly.
// network_, pipe_ and the node pointers refer to the caller's objects, which must stay alive until
// FinishForm has run. Returns false, after telling the user, when the pipe may not take a valve.
bool TFlowControlForm::PrepareForm(const TNetwork& TheNetwork, const TPipe& ThePipe, int ThePipeId,
                                   const TConfigOptions& TheConfigOptions, bool ResultsMode) {
  network_ = &TheNetwork;
  pipeId_ = ThePipeId;
  // The default pipe (id below 1) is the configuration's, never one of the
  // network's pipes.
  isDefaultPipe_ = ThePipeId < 1;
  pipe_ = &ThePipe;
  okRequested_ = false;
  deleteRequested_ = false;
  resultsMode_ = ResultsMode;
  int zone = pipe_->FluidZoneIndex;
  // A zone index outside 1 to the zone count falls back to zone 1: with 3 zones, both 0 and 4 give
  // zone 1.
  if (zone < 1 || zone > TheNetwork.FluidZonesCount) zone = 1;
  zoneFluid_ = TheNetwork.ZoneFluid(zone);
  valve_.CopyFlowControl(ThePipe.FlowControl);
  position_ = ThePipe.FlowControlPositionPercentageAlongPipe;
  hadValve_ = pipe_->FlowControlCount > 0;
  // The placement check applies to adding a valve. A pipe that already has one can still be
  // opened, so its valve can be edited or deleted, and the default pipe has no neighbours to
  // check.
  if (!hadValve_ && !isDefaultPipe_ && !TheNetwork.IsPipeOkToAddFlowControl(ThePipeId)) {
    prompt_.Information(kValveNotAllowedNextToValveMessage);
    return false;
  }
  options_ = TheConfigOptions;
  const bool gas = zoneFluid_.FluidIsGas;
  {
    const QSignalBlocker blocker(checkChoked_);
    checkChoked_->setChecked(Valve().CheckCompressibleChokedFlow);
  }
  checkChoked_->setVisible(gas);
  buttonChokedText_->setVisible(gas);
  panelChokedText_->hide();
  // In results mode the form's direct children are disabled except Cancel, which must still close
  // it, and the help panel. This loop enables or disables wholesale, so it has to run before the
  // steps below that set the unit list and the dP fields individually; run later, it would enable
  // dP fields whose box is unticked.
  for (QWidget* w : findChildren<QWidget*>())
    if (w != buttonCancel_ && w->parentWidget() == this && w != panelChokedText_) w->setEnabled(!ResultsMode);
  for (QWidget* w :
       {static_cast<QWidget*>(radioFCV_), static_cast<QWidget*>(radioPRV_), static_cast<QWidget*>(radioBPV_)})
    w->setEnabled(!ResultsMode);
  // A pipe without a valve starts from cleared values. This comes before the name, unit and kind
  // are read from the valve below.
  if (!ResultsMode && !hadValve_) Valve().Clear();

  labelPipeId_->setText(ToQ("Pipe:" + std::to_string(ThePipeId)));
  labelPipeName_->setText(ToQ(pipe_->Name));
  editName_->setText(ToQ(Valve().Name));
  startNode_ = nullptr;
  endNode_ = nullptr;
  if (!isDefaultPipe_) {
    // The nodes stay null for the default pipe, for an id below 1 and for a node not in use.
    // ShowElevation then leaves the elevation blank, and the placement rules receive the null
    // pointer.
    int from = -1;
    int to = -1;
    TheNetwork.GetPipeNodes(ThePipeId, from, to);
    if (from > 0 && TheNetwork.NodeSet.IsNodeUsed(from)) startNode_ = &TheNetwork.GetNode(from);
    if (to > 0 && TheNetwork.NodeSet.IsNodeUsed(to)) endNode_ = &TheNetwork.GetNode(to);
  }
  FillFlowUnitList(*listUnits_, gas, false);
  // A display unit that the list for this fluid does not offer gives a negative entry, and the
  // first entry is selected instead.
  const int entry = FlowUnitListEntry(Valve().FlowControlDisplayUnit, gas);
  SelectListEntry(*listUnits_, entry < 0 ? 0 : entry);

  // Opening shows the valve's kind as it is: the placement rule acts only
  // when the user picks a kind.
  const TControlType kind = Valve().ControlType;
  {
    const QSignalBlocker b1(radioFCV_);
    const QSignalBlocker b2(radioPRV_);
    const QSignalBlocker b3(radioBPV_);
    (kind == TControlType::PRV ? radioPRV_ : kind == TControlType::BPV ? radioBPV_ : radioFCV_)->setChecked(true);
  }
  if (kind == TControlType::PRV || kind == TControlType::BPV) {
    ShowPressureFields(kind);
  } else {
    // Runs before HidePressureFields, which fills the flow field from one of the valve's three
    // stored flows, so the field shows them as this call leaves them.
    Valve().SetEquivalentFlowAndMassFlowRate(zoneFluid_, options_.Atmosphere_bar_a,
                                             options_.GasFlowTemperaturePressureModel);
    HidePressureFields();
  }

  const TUnit pressureUnit = options_.UnitOfSurfacePressure;
  {
    const QSignalBlocker blocker(checkDpRange_);
    checkDpRange_->setChecked(Valve().UseAllowedDpRange);
  }
  // Both conditions matter: the range must be in use, and results mode keeps the fields locked
  // even when it is.
  SetDpFieldsEnabled(Valve().UseAllowedDpRange && !ResultsMode);
  const auto pressureText = [&](double bar_g) {
    return ToQ(
        ConvertAndFormatPressure(unt_Bar_G, pressureUnit, bar_g, options_.Atmosphere_bar_a, zoneFluid_.density_kgs_m3));
  };
  editFromDp_->setText(pressureText(Valve().MinAllowedDp_Bar_g));
  editToDp_->setText(pressureText(Valve().MaxAllowedDp_Bar_g));
  labelFromDpUnits_->setText(ToQ(GetUnitDisplayNameNoSuffix(pressureUnit)));
  labelToDpUnits_->setText(ToQ(GetUnitDisplayNameNoSuffix(pressureUnit)));
  editFlowControl_->setReadOnly(ResultsMode);
  // Comes last because the filter depends on ControlType, which ShowPressureFields or
  // HidePressureFields has set above.
  SetKeyFilters();
  return true;
}

// Must run again after each change of valve kind, since the set value field serves for both a flow
// and a pressure. Both radio handlers do so once the kind has been stored.
void TFlowControlForm::SetKeyFilters() {
  // A set pressure may lie below the atmosphere: its field takes a minus.
  const bool pressure = Valve().ControlType != TControlType::FCV;
  const int digits = GetUnitMaxPreDecimalDigits(options_.UnitOfFlow);
  editFlowControl_->SetKeyFilter(&prompt_, pressure, digits, 4);
  editFromDp_->SetKeyFilter(&prompt_, false, digits, 4);
  editToDp_->SetKeyFilter(&prompt_, false, digits, 4);
}

void TFlowControlForm::SetDpFieldsEnabled(bool enabled) {
  for (TRightEdit* edit : {editFromDp_, editToDp_}) {
    edit->setEnabled(enabled);
    SetRightEditColor(*edit, enabled ? kWhite : kSilver);
  }
}

// Changes the fields alone. The valve's UseAllowedDpRange is written in FinishForm from the box,
// and text already typed stays in the fields while they are disabled.
void TFlowControlForm::CheckBoxIncludeDpRangeClick() {
  SetDpFieldsEnabled(checkDpRange_->isChecked());
  SetKeyFilters();
}

// The valve holds its flow three times, as kg/s, SCMH and m3/s. The text is converted from the one
// of the same kind as the display unit, so a mass unit is shown from FlowControl_kgs, a gas unit
// from FlowControl_SCMH and any other unit from FlowControl_m3s.
void TFlowControlForm::SetFlowFieldFromValve() {
  const TFlowControl& v = Valve();
  const TUnit unit = v.FlowControlDisplayUnit;
  const auto convert = [&](TUnit from, double value) {
    return ConvertFlowUnitToStr(from, unit, 4, value, zoneFluid_.density_kgs_m3, zoneFluid_.pressure_bar_g,
                                zoneFluid_.degrees_K, options_.Atmosphere_bar_a,
                                options_.GasFlowTemperaturePressureModel);
  };
  std::string text;
  if (IsMassFlowUnit(unit))
    text = convert(unt_kg_sec, v.FlowControl_kgs);
  else if (IsGasFlowUnit(unit))
    text = convert(unt_SCMH, v.FlowControl_SCMH);
  else
    text = convert(unt_m3_sec, v.FlowControl_m3s);
  editFlowControl_->setText(ToQ(text));
  SetFlowFieldWidth();
}

// Widens the field for long numbers and shifts the unit list and unit label to follow it. Up to 10
// characters give 67 pixels, 11 or 12 give 80, more give 100. With the field at x = 110, 12
// characters put the list at 110 + 80 + 2 = 192 and the label at 195. Call it after setting the
// text, whose length it measures.
void TFlowControlForm::SetFlowFieldWidth() {
  const int length = static_cast<int>(editFlowControl_->text().size());
  const int width = length <= 10 ? 67 : length <= 12 ? 80 : 100;
  const QRect r = editFlowControl_->geometry();
  editFlowControl_->setGeometry(r.x(), r.y(), width, r.height());
  listUnits_->move(r.x() + width + 2, listUnits_->y());
  labelUnits_->move(r.x() + width + 5, labelUnits_->y());
}

// Switches the valve itself to flow control as well as the display. The regulated pressure stays
// in the valve, so picking a pressure kind again brings it back.
void TFlowControlForm::HidePressureFields() {
  TFlowControl& v = Valve();
  v.ControlType = TControlType::FCV;
  labelFlowControl_->setText("Set Flow");
  labelUnits_->setText(ToQ(GetUnitDisplayName(v.FlowControlDisplayUnit)));
  labelUnits_->hide();
  panelElevation_->hide();
  listUnits_->setEnabled(!resultsMode_);
  listUnits_->show();
  SetFlowFieldFromValve();
}

// A PRV acts on the pipe's end and a BPV on its start, so the elevation comes from that end's
// node. The default pipe has no nodes and shows a fixed word instead.
void TFlowControlForm::ShowElevation(TControlType Kind) {
  if (isDefaultPipe_) {
    editElevation_->setText("Automatic");
    return;
  }
  const TNode* node = Kind == TControlType::PRV ? endNode_ : startNode_;
  editElevation_->setText(node ? ToQ(ConvertAndFormatUnit(unt_m, options_.UnitOfElevation, node->Elevation_m))
                               : QString());
}

// Counterpart of HidePressureFields: stores the kind in the valve, then reuses the flow field for
// the pressure. The unit list gives way to a plain label because the pressure unit comes from the
// options and is not chosen here. The stored flows are left alone.
void TFlowControlForm::ShowPressureFields(TControlType Kind) {
  TFlowControl& v = Valve();
  v.ControlType = Kind;
  const bool prv = Kind == TControlType::PRV;
  labelText2_->setText(prv ? " PRV placed at end of pipe" : " BPV placed at start of pipe");
  labelText1_->setText(prv ? " Elevation set from end node" : " Elevation set from start node");
  ShowElevation(Kind);
  labelElevationUnits_->setText(ToQ(GetUnitDisplayName(options_.UnitOfElevation)));
  labelFlowControl_->setText("Set Pressure");
  labelUnits_->setText(ToQ(GetUnitDisplayName(options_.UnitOfSurfacePressure)));
  editFlowControl_->setText(
      ToQ(ConvertAndFormatPressure(unt_Bar_G, options_.UnitOfSurfacePressure, v.RegulatedPressure_Bar_g,
                                   options_.Atmosphere_bar_a, zoneFluid_.density_kgs_m3)));
  SetFlowFieldWidth();
  panelElevation_->show();
  labelUnits_->show();
  listUnits_->setEnabled(false);
  listUnits_->hide();
}

void TFlowControlForm::RadioButtonFCVClick() {
  HidePressureFields();
  SetKeyFilters();
}

// PrepareForm calls ShowPressureFields directly and so skips this placement rule; a user's pick
// goes through it. The PRV is judged by the end node and the BPV by the start node.
void TFlowControlForm::RadioButtonPressureClick(TControlType Kind) {
  const bool allowed =
      Kind == TControlType::PRV ? IsPRVAllowed(isDefaultPipe_, endNode_) : IsBPVAllowed(isDefaultPipe_, startNode_);
  if (!allowed) {
    prompt_.Information(Kind == TControlType::PRV ? kPRVNotIntoJoinPointMessage : kBPVNotOutOfJoinPointMessage);
    // A refused pick ends as flow control whatever the kind was before: a BPV on which PRV is
    // picked and refused becomes an FCV. setChecked does not emit clicked, so the handler is
    // called by hand to bring valve_ and the fields into line.
    radioFCV_->setChecked(true);
    RadioButtonFCVClick();
    return;
  }
  ShowPressureFields(Kind);
  SetKeyFilters();
}

// Reads a pressure in the options' surface pressure unit and returns bar gauge. Text that is not a
// valid number gives 0. It serves the set pressure and both dP limits.
double TFlowControlForm::SetPressureFromText(const std::string& text) const {
  bool valid = true;
  const double value = TextToReal(text, valid, true, true);
  if (!valid) return 0;
  return ConvertPressureUnit(options_.UnitOfSurfacePressure, unt_Bar_G, value, options_.Atmosphere_bar_a,
                             zoneFluid_.density_kgs_m3);
}

// Runs on each edit by the user. While the text is not a valid number, such as halfway through
// typing, the valve keeps its last good value.
void TFlowControlForm::RightEditFlowControlChange() {
  bool valid = true;
  const double value = EditToReal(FromQ(editFlowControl_->text()), valid, true, true);
  if (!valid) return;
  TFlowControl& v = Valve();
  if (v.ControlType != TControlType::FCV) {
    // No gas is held at the vacuum: OK refuses a gas's set pressure there,
    // never puts the vacuum in its place.
    std::string replacement;
    if (!network_->IsAllGasSystem() &&
        IsSetPressureBelowVacuum(value, options_.UnitOfSurfacePressure, options_.Atmosphere_bar_a,
                                 zoneFluid_.density_kgs_m3, replacement)) {
      prompt_.Information(kValvePressureBelowVacuumMessage);
      editFlowControl_->setText(ToQ(replacement));
    }
    // Reads the field again instead of using value, because the text may just have been replaced
    // by the vacuum limit.
    v.RegulatedPressure_Bar_g = SetPressureFromText(FromQ(editFlowControl_->text()));
    return;
  }
  const TUnit unit = v.FlowControlDisplayUnit;
  const auto convert = [&](TUnit to) {
    return ConvertFlowUnit(unit, to, value, zoneFluid_.density_kgs_m3, zoneFluid_.pressure_bar_g, zoneFluid_.degrees_K,
                           options_.Atmosphere_bar_a, options_.GasFlowTemperaturePressureModel);
  };
  // The typed number goes into the stored flow of its unit's kind, together with the matching flow
  // type; 2.5 typed in kg/s sets FlowControl_kgs to 2.5 and the type to MassFlow. The call that
  // works out the equivalents follows, once both are in place.
  if (IsMassFlowUnit(unit)) {
    v.FlowControl_kgs = convert(unt_kg_sec);
    v.FlowControlFlowType = TFlowType::MassFlow;
  } else if (IsGasFlowUnit(unit)) {
    v.FlowControl_SCMH = convert(unt_SCMH);
    v.FlowControlFlowType = TFlowType::GasFlow;
  } else {
    v.FlowControl_m3s = convert(unt_m3_sec);
    v.FlowControlFlowType = TFlowType::VolumeFlow;
  }
  v.SetEquivalentFlowAndMassFlowRate(zoneFluid_, options_.Atmosphere_bar_a, options_.GasFlowTemperaturePressureModel);
  SetFlowFieldWidth();
}

void TFlowControlForm::ComboBoxFlowControlUnitsChange() {
  TFlowControl& v = Valve();
  // The equivalents are worked out before the unit and flow type change, while the type still
  // names the flow the user set. After the switch the field is filled from the stored flow of the
  // new unit's kind, so changing the unit re-expresses the flow instead of reinterpreting the
  // number.
  v.SetEquivalentFlowAndMassFlowRate(zoneFluid_, options_.Atmosphere_bar_a, options_.GasFlowTemperaturePressureModel);
  v.FlowControlDisplayUnit = FlowUnitOfListEntry(listUnits_->currentIndex());
  v.FlowControlFlowType = FlowTypeOfUnit(v.FlowControlDisplayUnit);
  labelUnits_->setText(ToQ(GetUnitDisplayName(v.FlowControlDisplayUnit)));
  SetFlowFieldFromValve();
}

// Checks run in turn, and the first failure shows its message and leaves the dialog open. When
// they all pass, the flag is set and the dialog closes; the valve is completed later, in
// FinishForm.
void TFlowControlForm::ButtonOKClick() {
  const std::string value = FromQ(editFlowControl_->text());
  const bool flow = Valve().ControlType == TControlType::FCV;
  if (const std::string refusal = CheckSetValueText(value, flow); !refusal.empty()) {
    prompt_.Information(refusal);
    if (value.empty()) editFlowControl_->setText("0");
    return;
  }
  // A liquid's set pressure held below the vacuum (typed, it never is) is
  // raised to it as typing raises it, and shown before OK takes it.
  std::string vacuum;
  bool number = true;
  if (!flow && !network_->IsAllGasSystem() &&
      IsSetPressureBelowVacuum(TextToReal(value, number, true, true), options_.UnitOfSurfacePressure,
                               options_.Atmosphere_bar_a, zoneFluid_.density_kgs_m3, vacuum)) {
    prompt_.Information(kValvePressureBelowVacuumMessage);
    editFlowControl_->setText(ToQ(vacuum));
    // setText does not trigger the edit handler, so the raised pressure is stored here. The user
    // has to press OK again, which then checks the new text.
    Valve().RegulatedPressure_Bar_g = SetPressureFromText(vacuum);
    return;
  }
  // What the checks before a solve refuse: the set pressure as OK reads it,
  // the set flow as the valve holds it in the kind of its unit.
  const std::string beyond =
      flow ? CheckSetFlowLimit(Valve())
           : CheckSetPressureLimit(SetPressureFromText(value), options_.UnitOfSurfacePressure,
                                   options_.Atmosphere_bar_a, zoneFluid_.density_kgs_m3, network_->IsAllGasSystem());
  if (!beyond.empty()) {
    prompt_.Information(beyond);
    return;
  }
  // The limits are checked only while the range is ticked. A refusal fills at most one empty field
  // with 0: if both are empty, From is filled first and To is left for a later press.
  if (checkDpRange_->isChecked()) {
    const std::string from = FromQ(editFromDp_->text());
    const std::string to = FromQ(editToDp_->text());
    if (const std::string refusal = CheckDpRangeTexts(from, to); !refusal.empty()) {
      prompt_.Information(refusal);
      if (from.empty()) editFromDp_->setText("0");
      if (!from.empty() && to.empty()) editToDp_->setText("0");
      return;
    }
  }
  // Set before done, since FinishForm goes by the flags and not by the dialog's result code.
  okRequested_ = true;
  deleteRequested_ = false;
  done(QDialog::Accepted);
}

// Called from FinishForm after OK, when the dialog has already closed, so the messages inform and
// cannot stop the edit. The velocity uses FlowControl_m3s whatever unit was typed, which relies on
// the equivalents being up to date.
void TFlowControlForm::WarnAboutSetFlow() {
  const TFlowControl& v = Valve();
  if (isDefaultPipe_) return;
  // The set flow is the pipe's flow until a solve: its velocity.
  const double velocity = CalcVelocity_ms(v.FlowControl_m3s, pipe_->InnerDiameter_m, 1);
  std::string warning;
  if (!zoneFluid_.FluidIsGas)
    warning = HighLiquidVelocityWarning(velocity, network_->getHighLiquidVelocity_ms(), options_.UnitOfVelocity);
  else
    warning = HighGasVelocityWarning(velocity, network_->getHighGasVelocity_ms(), zoneFluid_, options_, endNode_);
  if (!warning.empty()) prompt_.Warning(warning);
  // A gas flow set by volume depends on the density it is taken at, so the notice states the
  // density used. It offers OK alone, and the answer is not read.
  if (zoneFluid_.FluidIsGas && v.FlowControlFlowType == TFlowType::VolumeFlow) {
    TPromptRequest notice;
    notice.DlgType = TMsgDlgType::mtConfirmation;
    notice.Text = VolumetricSetFlowNotice(v.FlowControlDisplayUnit, zoneFluid_.density_kgs_m3,
                                          network_->ConfigOptions.UnitOfDensity);
    notice.Buttons = {TMsgDlgBtn::mbOK};
    prompt_.Ask(notice);
  }
}

// Returns nothing if no pipe was ever prepared or if neither flag is set. After OK the edit
// carries a copy of the completed valve and its position; after Delete only the Delete mark is
// set.
std::optional<TControlValveEdit> TFlowControlForm::FinishForm() {
  if (pipe_ == nullptr) return std::nullopt;
  TControlValveEdit edit;
  if (okRequested_) {
    TFlowControl& v = Valve();
    v.SetName(FromQ(editName_->text()));
    if (v.ControlType == TControlType::FCV) {
      WarnAboutSetFlow();
    } else {
      // Taken from the text once more, so the result matches what the field shows even if the last
      // edit did not reach the valve.
      v.RegulatedPressure_Bar_g = SetPressureFromText(FromQ(editFlowControl_->text()));
      // A pressure valve stands at the pipe end it holds the pressure of.
      position_ = v.ControlType == TControlType::PRV ? 100 : 3;
    }
    v.UseAllowedDpRange = checkDpRange_->isChecked();
    // With the range unticked, the limits already stored in the valve are kept and the field texts
    // are ignored.
    if (v.UseAllowedDpRange) {
      v.MinAllowedDp_Bar_g = SetPressureFromText(FromQ(editFromDp_->text()));
      v.MaxAllowedDp_Bar_g = SetPressureFromText(FromQ(editToDp_->text()));
    }
    // A position of 0 counts as not set and becomes 70 percent along the pipe, while 40 stays 40.
    // In practice this concerns flow control valves, since a pressure valve has just been given
    // 100 or 3.
    if (position_ == 0) position_ = 70;
    v.CheckCompressibleChokedFlow = checkChoked_->isChecked();
    edit.Valve.CopyFlowControl(v);
    edit.PositionPercentageAlongPipe = position_;
    return edit;
  }
  if (deleteRequested_) {
    edit.Delete = true;
    return edit;
  }
  return std::nullopt;
}

}  // namespace corvane
