/*
 * Lets the user edit the supply and discharge of one node as two text fields that share a single
 * flow unit. PrepareForm copies what it needs from the node and options, the edit handlers turn
 * typed text into flows, and FinishForm reads the result after the modal loop. Each field has two
 * flows behind it: the current one, and the one its text was last written for. The second matters
 * because the text is rounded, so a field left untouched must give back the stored flow and not
 * its own digits.
 */
#include "itemdialogs/demands_form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "itemdialogs/core/flow_unit_lists.h"
#include "network/item_value_checks.h"
#include "widgets/right_edit.h"

namespace corvane {

TDemandsForm::TDemandsForm(IPrompt& Prompt, QWidget* parent) : QDialog(parent), prompt_(Prompt) {
  setObjectName("DemandsForm");
  setWindowTitle("Set Flow Demands");
  setFixedSize(330, 230);
  PaintItemDialogBackground(*this);
  labelNodeId_ = MakeLabel(this, "LabelNodeId", "Node:", 16, 10, 140);
  labelNodeName_ = MakeLabel(this, "LabelNodeName", "", 160, 10, 150);
  auto* group = new QGroupBox("External Flow Demands", this);
  group->setObjectName("GroupBoxDemands");
  group->setGeometry(10, 34, 310, 110);
  MakeLabel(group, "LabelInFlow", "In Flow", 12, 32);
  editIn_ = MakeEdit(group, "RightEditDemandInFlow", 80, 28, 100);
  listIn_ = MakeList(group, "ComboBoxDemandInUnits", 188, 28, 110);
  MakeLabel(group, "LabelOutFlow", "Out Flow", 12, 72);
  editOut_ = MakeEdit(group, "RightEditDemandOutFlow", 80, 68, 100);
  listOut_ = MakeList(group, "ComboBoxDemandOutUnits", 188, 68, 110);
  buttonOK_ = new QPushButton("OK", this);
  buttonOK_->setObjectName("ButtonOK");
  buttonOK_->setGeometry(20, 180, 80, 28);
  buttonOK_->setDefault(true);
  buttonCancel_ = new QPushButton("Cancel", this);
  buttonCancel_->setObjectName("ButtonCancel");
  buttonCancel_->setGeometry(125, 180, 80, 28);
  buttonClear_ = new QPushButton("Clear", this);
  buttonClear_->setObjectName("ButtonClear");
  buttonClear_->setGeometry(230, 180, 80, 28);

  // Only this button sets okRequested_, which FinishForm relies on; Escape or closing the window
  // leaves it false and so counts as a cancel.
  connect(buttonOK_, &QPushButton::clicked, this, &TDemandsForm::ButtonOKClick);
  connect(buttonCancel_, &QPushButton::clicked, this, [this] {
    okRequested_ = false;
    done(QDialog::Rejected);
  });
  connect(buttonClear_, &QPushButton::clicked, this, &TDemandsForm::ButtonClearClick);
  // textEdited reports typing only, not text set by the program, so writing a rounded value into a
  // field does not feed it back into in_ or out_.
  connect(editIn_, &QLineEdit::textEdited, this, &TDemandsForm::InFlowEdited);
  connect(editOut_, &QLineEdit::textEdited, this, &TDemandsForm::OutFlowEdited);
  // activated fires only on a choice by the user, so bringing the other list into line in
  // UnitsChange does not start a second change.
  connect(listIn_, &QComboBox::activated, this, [this] { UnitsChange(true); });
  connect(listOut_, &QComboBox::activated, this, [this] { UnitsChange(false); });
}

// The return value of the loop is not used: FinishForm decides from okRequested_ alone whether
// there is a result. PrepareForm has to come first, since it resets that flag and fills the
// fields.
std::optional<TDemandsEdit> TDemandsForm::OpenForm(const TNode& TheNode, int TheNodeId,
                                                   const TConfigOptions& TheConfigOptions, const TFluid& TheFluid,
                                                   bool ResultsMode) {
  PrepareForm(TheNode, TheNodeId, TheConfigOptions, TheFluid, ResultsMode);
  RunModalLoop(*this, ModalLoop);
  return FinishForm();
}

std::string TDemandsForm::FlowText(const TDemandFlow& flow) const {
  return FormatValue(4, DemandFlowInUnit(flow, unit_, fluid_, options_));
}

// The order matters: options_ and fluid_ are needed for every conversion, unit_ and kind_ for the
// texts and key filters, and in_ and out_ must be set before ShowFlow writes them.
void TDemandsForm::PrepareForm(const TNode& TheNode, int TheNodeId, const TConfigOptions& TheConfigOptions,
                               const TFluid& TheFluid, bool ResultsMode) {
  opened_ = true;
  options_ = TheConfigOptions;
  // Only the dialog's copy loses the pointer; the caller's options keep theirs.
  options_.DefaultPipe = nullptr;
  fluid_ = TheFluid;
  resultsMode_ = ResultsMode;
  // Clears the OK of an earlier opening, which would otherwise turn a later cancel into a result.
  okRequested_ = false;
  const TDemandUnit opening = DemandOpeningUnit(TheNode.JointDemandUseFlowType, TheFluid, options_);
  kind_ = opening.Kind;
  unit_ = opening.Unit;
  // The node's demands of the kind it holds them in (the kind the solve
  // uses) give the other two; the standard gas flows of volume demands in a
  // gas zone are thus worked out here and reach the node only with OK.
  const auto held = [&](double m3s, double kgs, double scmh) {
    // Just the number in the node's own kind is read. A node held as MassFlow with 2 kg/s starts
    // from that 2, and whatever its m³/s and SCMH fields hold is ignored.
    const TFlowType nodeKind = TheNode.JointDemandUseFlowType;
    const double value = nodeKind == TFlowType::MassFlow ? kgs : nodeKind == TFlowType::GasFlow ? scmh : m3s;
    return DemandFlowOfKind(nodeKind, value, fluid_, options_);
  };
  in_ = held(TheNode.JointSupply_m3s, TheNode.JointSupply_kgs, TheNode.JointSupply_SCMH);
  out_ = held(TheNode.JointDischarge_m3s, TheNode.JointDischarge_kgs, TheNode.JointDischarge_SCMH);

  // Set in both directions, because the form can be opened again in the other mode. Cancel is left
  // out and stays usable, and the fields become read-only instead of disabled, so their text can
  // still be selected.
  for (QWidget* w : {static_cast<QWidget*>(listIn_), static_cast<QWidget*>(listOut_), static_cast<QWidget*>(buttonOK_),
                     static_cast<QWidget*>(buttonClear_)})
    w->setEnabled(!ResultsMode);
  editIn_->setReadOnly(ResultsMode);
  editOut_->setReadOnly(ResultsMode);
  labelNodeId_->setText(ToQ("Node:" + std::to_string(TheNodeId)));
  labelNodeName_->setText(ToQ(TheNode.Name));
  FillFlowUnitList(*listIn_, fluid_.FluidIsGas, false);
  FillFlowUnitList(*listOut_, fluid_.FluidIsGas, false);
  const int entry = FlowUnitListEntry(unit_, fluid_.FluidIsGas);
  SelectListEntry(*listIn_, entry);
  SelectListEntry(*listOut_, entry);
  ShowFlow(true);
  ShowFlow(false);
  SetKeyFilters();
  // A flow held that its field cannot take is named, and kept unless changed.
  const auto heldRefused = [&](bool inFlow, double m3s, double kgs, double scmh) {
    const TFlowType nodeKind = TheNode.JointDemandUseFlowType;
    const double value = nodeKind == TFlowType::MassFlow ? kgs : nodeKind == TFlowType::GasFlow ? scmh : m3s;
    // The check uses the number as the node stores it, while the message shows the same flow
    // converted to the unit of the dialog.
    if (!IsDemandFlowTaken(value)) {
      prompt_.Information(
          DemandHeldRefusedText(inFlow, FlowText(inFlow ? in_ : out_) + " " + GetUnitDisplayName(unit_)));
    }
  };
  heldRefused(true, TheNode.JointSupply_m3s, TheNode.JointSupply_kgs, TheNode.JointSupply_SCMH);
  heldRefused(false, TheNode.JointDischarge_m3s, TheNode.JointDischarge_kgs, TheNode.JointDischarge_SCMH);
}

// Text and remembered flow must be updated together: FlowAtOK and UnitsChange return the
// remembered flow for as long as the field shows this text.
void TDemandsForm::ShowFlow(bool InFlow) {
  shown_.Show(InFlow ? *editIn_ : *editOut_, FlowText(InFlow ? in_ : out_));
  (InFlow ? shownIn_ : shownOut_) = InFlow ? in_ : out_;
}

// Depends on kind_, so it has to run again after each change of unit.
void TDemandsForm::SetKeyFilters() {
  const TUnit inUnit = kind_ == TFlowType::MassFlow  ? options_.UnitOfMassFlow
                       : kind_ == TFlowType::GasFlow ? options_.UnitOfGasFlow
                                                     : options_.UnitOfFlow;
  editIn_->SetKeyFilter(&prompt_, false, GetUnitMaxPreDecimalDigits(inUnit), GetUnitPostDecimalPlaces(inUnit));
  editOut_->SetKeyFilter(&prompt_, false, GetUnitMaxPreDecimalDigits(options_.UnitOfMassFlow),
                         GetUnitPostDecimalPlaces(options_.UnitOfMassFlow));
}

void TDemandsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  TRightEdit* focus = focusInFlow_ ? editIn_ : editOut_;
  if (focus->isEnabled()) {
    focus->setFocus();
    focus->selectAll();
  }
}

// A text that does not read as a number leaves in_ at the last readable value; FlowAtOK checks the
// final text again, so that older value is not passed on for it.
void TDemandsForm::InFlowEdited() {
  bool valid = true;
  const double value = EditToReal(FromQ(editIn_->text()), valid, true, true);
  if (valid) in_ = DemandFlowFromValue(value, unit_, fluid_, options_);
}

void TDemandsForm::OutFlowEdited() {
  bool valid = true;
  const double value = EditToReal(FromQ(editOut_->text()), valid, true, true);
  if (valid) out_ = DemandFlowFromValue(value, unit_, fluid_, options_);
}

// The flow is kept and the number changes: 1 typed under kg/s becomes 3600 when kg/h is chosen.
// The lines after the list update must therefore settle in_ and out_ before ShowFlow rewrites the
// texts.
void TDemandsForm::UnitsChange(bool InList) {
  QComboBox& chosen = InList ? *listIn_ : *listOut_;
  QComboBox& other = InList ? *listOut_ : *listIn_;
  const int entry = chosen.currentIndex();
  if (entry < 0) return;
  unit_ = FlowUnitOfListEntry(entry);
  kind_ = FlowTypeOfUnit(unit_);
  if (other.currentIndex() != entry) SelectListEntry(other, entry);
  // Both lists show one unit, and each field follows its list: a field still
  // showing the text it was given shows the flow it was given, a typed flow
  // (read in the unit it was typed in) is held from now on; what OK stores
  // is what the fields show.
  if (shown_.Shows(*editIn_)) in_ = shownIn_;
  if (shown_.Shows(*editOut_)) out_ = shownOut_;
  ShowFlow(true);
  ShowFlow(false);
  SetKeyFilters();
}

// The flows are reset by hand because text set by the program raises no textEdited. The unit and
// the kind stay as chosen.
void TDemandsForm::ButtonClearClick() {
  shown_.Put(*editIn_, "0.0");
  shown_.Put(*editOut_, "0.0");
  in_ = {};
  out_ = {};
}

void TDemandsForm::ButtonOKClick() {
  okRequested_ = true;
  done(QDialog::Accepted);
}

// The parsed number is dropped, as only its validity counts here: the edit handler has already
// converted the same text into in_ or out_ with the unit it was typed in.
TDemandFlow TDemandsForm::FlowAtOK(bool InFlow) {
  TRightEdit& edit = InFlow ? *editIn_ : *editOut_;
  if (shown_.Shows(edit)) return InFlow ? shownIn_ : shownOut_;
  bool valid = true;
  TextToReal(FromQ(edit.text()), valid, true, false);
  if (valid) return InFlow ? in_ : out_;
  prompt_.Information(InFlow ? kDemandInFlowNotValidMessage : kDemandOutFlowNotValidMessage);
  return {};
}

// Runs once the loop has ended, so an unreadable field cannot send the user back: its message
// appears, that flow is returned as a default TDemandFlow, and the other one still counts.
std::optional<TDemandsEdit> TDemandsForm::FinishForm() {
  if (!okRequested_ || !opened_) return std::nullopt;
  TDemandsEdit edit;
  edit.Kind = kind_;
  // The out flow is read first, so its message comes before that of the in flow, and the unit
  // notice comes last.
  const TDemandFlow out = FlowAtOK(false);
  edit.Discharge_m3s = out.m3s;
  edit.Discharge_kgs = out.kgs;
  edit.Discharge_SCMH = out.SCMH;
  const TDemandFlow in = FlowAtOK(true);
  edit.Supply_m3s = in.m3s;
  edit.Supply_kgs = in.kgs;
  edit.Supply_SCMH = in.SCMH;
  const std::string notice = DemandUnitNotice(kind_, unit_, fluid_.FluidIsGas, options_);
  if (!notice.empty()) prompt_.Information(notice);
  return edit;
}

}  // namespace corvane
