#pragma once

// The curve-point pop-up: asked before the points grid of a pump that runs on
// predicted data is unlocked, it shows the base and running speed and
// impeller diameter and lets the user edit the base data, view the predicted
// data or edit the predicted data (after a confirmation).

#include <QDialog>
#include <functional>

#include "engineering/seams.h"
#include "items/pump.h"
#include "widgets/modal_loop.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace corvane {

enum class TPumpPopupChoice { EditBaseData, ViewPredictedData, EditPredictedData };

inline constexpr const char* kEditPredictedDataQuestion =
    "Are you sure you wish to edit the predicted data values? \r\rThese values will then become the base data for "
    "predicting the rest of the pump performance and the predictions will be reset to use the standard pump affinity "
    "laws.\r\rContinue and edit the predicted data values?";

class TPumpPopupForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPumpPopupForm(IPrompt& prompt, QWidget* parent = nullptr);

  // Fills the labels from the pump, shows the window modally and returns the
  // choice; a window closed any other way views the predicted data.
  TPumpPopupChoice OpenForm(const TPump& PumpUpdated);
  // The steps of OpenForm around its modal loop.
  void PrepareForm(const TPump& PumpUpdated);
  TPumpPopupChoice Choice() const { return choice_; }
  // The modal loop: exec() unless replaced (tests drive the shown window).
  TModalLoop ModalLoop;

  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();

 private:
  IPrompt& prompt_;
  TPumpPopupChoice choice_ = TPumpPopupChoice::ViewPredictedData;
  QLabel* label1_;
  QLabel* label2_;
  QLabel* label3_;
  QLabel* label4_;
};

// "Speed: 1450 rpm" and "Imp. Diam: 250.000 mm" of a speed and a diameter.
std::string PumpPopupSpeedText(int Speed_rpm);
std::string PumpPopupDiameterText(double Diameter_m, TUnit DisplayUnit);

}  // namespace corvane
