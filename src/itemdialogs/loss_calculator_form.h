#pragma once

// The frame the six loss-coefficient calculators share: positive-number entry
// fields, a K label (and an angle or ratio label), "Calculate", "Create new
// fitting" and "Cancel". The fitting manager opens a calculator, and after it
// closes reads CreateFittingChosen and the K label.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <vector>

#include "engineering/seams.h"
#include "widgets/right_edit.h"

namespace corvane {

class TLossCalculatorForm : public QDialog {
  Q_OBJECT
 public:
  // The last calculation produced a result.
  bool CalculationOk = false;
  // The user left through "Create new fitting" with a result.
  bool CreateFittingChosen = false;

  QLabel* KValueLabel = nullptr;
  // The included angle (gradual calculators) or r/d (bend and entrance).
  QLabel* SecondResultLabel = nullptr;
  QPushButton* CalculateButton = nullptr;
  QPushButton* CreateFittingButton = nullptr;
  QPushButton* CancelButton = nullptr;

  // Opens the calculator: PrepareForm, the loop (RunModal, which a test
  // replaces), and returns CreateFittingChosen.
  bool Open();
  void PrepareForm();
  std::function<void(TLossCalculatorForm&)> RunModal;
  // Sounds the warning beep (a refused key, an entry that does not read);
  // a test counts the beeps instead.
  std::function<void()> Beep = [] { QApplication::beep(); };

  // Works out the result from the entries and shows it; false without one.
  virtual void Calculate() = 0;
  // "Create new fitting": runs Calculate and closes with a result.
  virtual void CreateNewFitting();

 protected:
  TLossCalculatorForm(IPrompt& Prompt, const char* ObjectName, const char* Caption, QWidget* parent);

  // Adds an entry field with its caption and design text on the next line.
  TRightEdit* AddEntry(const char* ObjectName, const char* Caption, const char* DesignText);
  // Adds a result line with its caption; the label starts empty.
  QLabel* AddResult(const char* ObjectName, const char* Caption);
  // Puts the buttons below the fields; called once the fields are in.
  void FinishLayout();
  void SetKeyFilters(int MaxPreDecimalDigits, int MaxPostDecimalDigits);

  // Reads an entry as a positive number; shows "Numeric entry is not valid"
  // beside it when it does not read.
  bool ReadEntry(TRightEdit& Edit, double& Value);
  void ClearResults();
  // What the first showing does besides the common steps.
  virtual void FirstShowing() {}
  virtual void EveryShowing() {}

  IPrompt& prompt_;
  std::vector<TRightEdit*> entries_;
  int nextTop_ = 16;
  bool shownOnce_ = false;
  // The sudden calculators beep on a key that is no part of a number.
  bool beepOnRefusedKey_ = false;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Sudden contraction: K on the velocity in the larger pipe.
class TSuddenContractionCalculationForm : public TLossCalculatorForm {
  Q_OBJECT
 public:
  explicit TSuddenContractionCalculationForm(IPrompt& Prompt, QWidget* parent = nullptr);
  void Calculate() override;
  void CreateNewFitting() override;
  TRightEdit* SuddenContractionLargeDiameterRightEdit = nullptr;
  TRightEdit* SuddenContractionSmallDiameterRightEdit = nullptr;
};

// Sudden enlargement: K on the velocity in the smaller pipe.
class TSuddenEnlargementCalculationForm : public TLossCalculatorForm {
  Q_OBJECT
 public:
  explicit TSuddenEnlargementCalculationForm(IPrompt& Prompt, QWidget* parent = nullptr);
  void Calculate() override;
  TRightEdit* SuddenEnlargementSmallDiameterRightEdit = nullptr;
  TRightEdit* SuddenEnlargementLargeDiameterRightEdit = nullptr;
};

// Gradual contraction and enlargement: K and the included angle of a taper,
// with arrows that step the angle by one degree.
class TGradualCalculationForm : public TLossCalculatorForm {
  Q_OBJECT
 public:
  void Calculate() override;
  // An arrow click: the shown angle one degree up or down, the length made
  // to match.
  void StepAngle(bool Up);
  TRightEdit* LargeDiameterEdit = nullptr;
  TRightEdit* SmallDiameterEdit = nullptr;
  TRightEdit* LengthEdit = nullptr;
  QPushButton* UpButton = nullptr;
  QPushButton* DownButton = nullptr;

 protected:
  TGradualCalculationForm(IPrompt& Prompt, bool Contraction, QWidget* parent);
  void FirstShowing() override;

 private:
  bool contraction_;
};

class TGradualContractionCalculationForm : public TGradualCalculationForm {
  Q_OBJECT
 public:
  explicit TGradualContractionCalculationForm(IPrompt& Prompt, QWidget* parent = nullptr);
};

class TGradualEnlargementCalculationForm : public TGradualCalculationForm {
  Q_OBJECT
 public:
  explicit TGradualEnlargementCalculationForm(IPrompt& Prompt, QWidget* parent = nullptr);
};

// Long pipe bend: K from r/d and the pipe size, from a table.
class TLongPipeBendCalculationForm : public TLossCalculatorForm {
  Q_OBJECT
 public:
  explicit TLongPipeBendCalculationForm(IPrompt& Prompt, QWidget* parent = nullptr);
  void Calculate() override;
  TRightEdit* LongPipeBendRadiusRightEdit = nullptr;
  TRightEdit* LongPipeBendDiameterRightEdit = nullptr;
  QRadioButton* mmLongPipeBendRadioButton = nullptr;
  QRadioButton* inchLongPipeBendRadioButton = nullptr;

 protected:
  void FirstShowing() override;
};

// Rounded pipe entrance: K from r/d, from a table.
class TPipeEntranceCalculationForm : public TLossCalculatorForm {
  Q_OBJECT
 public:
  explicit TPipeEntranceCalculationForm(IPrompt& Prompt, QWidget* parent = nullptr);
  void Calculate() override;
  TRightEdit* PipeRadiusRightEdit = nullptr;
  TRightEdit* PipeEntranceDiameterRightEdit = nullptr;

 protected:
  void FirstShowing() override;
};

}  // namespace corvane
