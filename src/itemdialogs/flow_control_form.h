#pragma once

// The control valve dialog "Set Control Data": a pipe's one flow control,
// pressure reducing or back pressure valve, or the valve of the default pipe
// of the configuration options. The dialog works on a copy of the valve and
// of its place along the pipe and hands them back with OK; the pipe and the
// network are only read.

#include <QDialog>
#include <optional>

#include "itemdialogs/item_dialog_support.h"
#include "windowports/dialog_ports.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace corvane {

class TRightEdit;

class TFlowControlForm : public QDialog, public IFlowControlForm {
  Q_OBJECT
 public:
  explicit TFlowControlForm(IPrompt& Prompt, QWidget* parent = nullptr);

  std::optional<TControlValveEdit> OpenForm(const TNetwork& TheNetwork, const TPipe& ThePipe, int ThePipeId,
                                            const TConfigOptions& TheConfigOptions, bool ResultsMode) override;

  // The opening split around the modal loop: false when the dialog is not
  // shown at all; then the steps after it (the valve for OK, the request to
  // clear it for Delete).
  bool PrepareForm(const TNetwork& TheNetwork, const TPipe& ThePipe, int ThePipeId,
                   const TConfigOptions& TheConfigOptions, bool ResultsMode);
  std::optional<TControlValveEdit> FinishForm();
  // The valve as the dialog holds it.
  const TFlowControl& WorkingValve() const { return valve_; }
  TModalLoop ModalLoop;

 private:
  TFlowControl& Valve();
  void RadioButtonFCVClick();
  void RadioButtonPressureClick(TControlType Kind);
  void HidePressureFields();
  void ShowPressureFields(TControlType Kind);
  void ShowElevation(TControlType Kind);
  void SetFlowFieldFromValve();
  void SetFlowFieldWidth();
  void RightEditFlowControlChange();
  void ComboBoxFlowControlUnitsChange();
  void CheckBoxIncludeDpRangeClick();
  void ButtonOKClick();
  void SetDpFieldsEnabled(bool enabled);
  void SetKeyFilters();
  double SetPressureFromText(const std::string& text) const;
  void WarnAboutSetFlow();

  IPrompt& prompt_;
  const TNetwork* network_ = nullptr;
  const TPipe* pipe_ = nullptr;
  TFlowControl valve_;
  // The valve's place along the pipe, in percent, as the dialog keeps it.
  double position_ = 0;
  int pipeId_ = 0;
  bool isDefaultPipe_ = false;
  bool resultsMode_ = false;
  bool hadValve_ = false;
  TFluid zoneFluid_;
  TConfigOptions options_;
  const TNode* startNode_ = nullptr;
  const TNode* endNode_ = nullptr;
  bool okRequested_ = false;
  bool deleteRequested_ = false;

  QLabel* labelPipeId_;
  QLabel* labelPipeName_;
  QLineEdit* editName_;
  QRadioButton* radioFCV_;
  QRadioButton* radioPRV_;
  QRadioButton* radioBPV_;
  QLabel* labelFlowControl_;
  TRightEdit* editFlowControl_;
  QComboBox* listUnits_;
  QLabel* labelUnits_;
  QWidget* panelElevation_;
  TRightEdit* editElevation_;
  QLabel* labelElevationUnits_;
  QLabel* labelText1_;
  QLabel* labelText2_;
  QCheckBox* checkDpRange_;
  TRightEdit* editFromDp_;
  TRightEdit* editToDp_;
  QLabel* labelFromDpUnits_;
  QLabel* labelToDpUnits_;
  QCheckBox* checkChoked_;
  QPushButton* buttonChokedText_;
  QWidget* panelChokedText_;
  QPushButton* buttonOK_;
  QPushButton* buttonCancel_;
  QPushButton* buttonDelete_;
};

// The text on the critical pressure ratio that the valve and component
// dialogs show beside their choked-flow box.
extern const char* const kChokedFlowText;

}  // namespace corvane
