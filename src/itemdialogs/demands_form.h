#pragma once

// The flow demand dialog "Set Flow Demands": the in-flow (supply) and the
// out-flow (demand) of a join point in one flow unit; each flow is held in
// all three kinds (m³/s, kg/s, SCMH) for the fluid of the node's zone and
// handed back, all three, only with OK. The node is only read.

#include <QDialog>
#include <optional>

#include "itemdialogs/core/demand_rules.h"
#include "itemdialogs/item_dialog_support.h"
#include "windowports/dialog_ports.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace corvane {

class TRightEdit;

class TDemandsForm : public QDialog, public IDemandsForm {
  Q_OBJECT
 public:
  explicit TDemandsForm(IPrompt& Prompt, QWidget* parent = nullptr);

  std::optional<TDemandsEdit> OpenForm(const TNode& TheNode, int TheNodeId, const TConfigOptions& TheConfigOptions,
                                       const TFluid& TheFluid, bool ResultsMode) override;
  void SetDemandsFormFocusInFlow(bool InFlow) override { focusInFlow_ = InFlow; }

  // The opening split around the modal loop: the steps before it, and those
  // after it (the demands for OK).
  void PrepareForm(const TNode& TheNode, int TheNodeId, const TConfigOptions& TheConfigOptions, const TFluid& TheFluid,
                   bool ResultsMode);
  std::optional<TDemandsEdit> FinishForm();
  TModalLoop ModalLoop;

  TFlowType FlowType() const { return kind_; }
  TUnit FlowUnit() const { return unit_; }
  const TDemandFlow& InFlow() const { return in_; }
  const TDemandFlow& OutFlow() const { return out_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ButtonOKClick();
  void ButtonClearClick();
  void InFlowEdited();
  void OutFlowEdited();
  void UnitsChange(bool InList);
  void SetKeyFilters();
  std::string FlowText(const TDemandFlow& flow) const;
  // Shows the flow the field now holds in the dialog's unit: the field
  // stands for it at full precision while it shows that text.
  void ShowFlow(bool InFlow);
  // The flow a field gives at OK: the one it was shown for while it still
  // shows that text, else the text as typed; an unreadable text gives none
  // and its message.
  TDemandFlow FlowAtOK(bool InFlow);

  IPrompt& prompt_;
  bool focusInFlow_ = true;
  bool opened_ = false;
  TConfigOptions options_;
  TFluid fluid_;
  TFlowType kind_ = TFlowType::VolumeFlow;
  TUnit unit_ = unt_m3_sec;
  bool resultsMode_ = false;
  bool okRequested_ = false;
  TDemandFlow in_;
  TDemandFlow out_;
  // The flows the fields were last shown for.
  TDemandFlow shownIn_;
  TDemandFlow shownOut_;
  TShownFields shown_;

  QLabel* labelNodeId_;
  QLabel* labelNodeName_;
  TRightEdit* editIn_;
  TRightEdit* editOut_;
  QComboBox* listIn_;
  QComboBox* listOut_;
  QPushButton* buttonOK_;
  QPushButton* buttonCancel_;
  QPushButton* buttonClear_;
};

}  // namespace corvane
