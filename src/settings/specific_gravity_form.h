#pragma once

// The "Specific Gravity Helper": works out a gas's density at a temperature
// and gauge pressure from its specific gravity relative to dry air, by the
// ideal gas law, and hands the state and density back to the fluid dialog.
// Liquids open with the liquid texts but are refused.

#include <QDialog>
#include <functional>

#include "engineering/seams.h"
#include "engineering/units.h"
#include "widgets/modal_loop.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace corvane {

class TRightEdit;

class TFormSpecificGravity : public QDialog {
  Q_OBJECT
 public:
  explicit TFormSpecificGravity(IPrompt& prompt, QWidget* parent = nullptr);

  // Shows the dialog modally and hands back the temperature and pressure
  // typed, the density and whether the user saved.
  void OpenFormSpecificGravity(bool ForLiquid, bool Metric, double& TheTemperature_degrees_K, double& ThePressure_bar_g,
                               double& TheDensity_kgs_m3, bool& SaveData);
  // The opening's steps before and after the modal loop.
  void PrepareForm(bool ForLiquid, bool Metric, double TheTemperature_degrees_K, double ThePressure_bar_g);
  void FinishForm(double& TheTemperature_degrees_K, double& ThePressure_bar_g, double& TheDensity_kgs_m3,
                  bool& SaveData) const;
  // The modal loop: exec() unless replaced (tests drive the shown dialog).
  TModalLoop ModalLoop;

  void BitBtnCalcDensityClick();
  void CloseWindowBitBtnClick();
  void RevertToOriginalBitBtnClick();

 private:
  // Reads the three entries; false (with the warning shown) when one does
  // not read.
  bool ReadEntries(double& sg, double& temperature, double& pressure);
  // Works out and shows the density; false (with the warning shown) when it
  // cannot.
  bool CalculateDensity();

  IPrompt& prompt_;
  bool forLiquid_ = false;
  bool metric_ = true;
  TUnit temperatureUnit_ = unt_degrees_C;
  TUnit pressureUnit_ = unt_Bar_G;
  TUnit densityUnit_ = unt_kg_m3;
  bool SpecificGravitySaveChosen = false;

  QPlainTextEdit* memo1_;
  QPlainTextEdit* memoGas_;
  QPlainTextEdit* memoLiquid_;
  TRightEdit* specificGravityEdit_;
  TRightEdit* temperatureEdit_;
  TRightEdit* pressureEdit_;
  TRightEdit* densityEdit_;
  QLabel* temperatureUnitLabel_;
  QLabel* pressureUnitLabel_;
  QLabel* densityUnitLabel_;
};

}  // namespace corvane
