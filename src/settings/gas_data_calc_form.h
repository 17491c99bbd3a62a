#pragma once

// The "Gas Data Calculator": the user picks a gas of the gas property tables
// (".cvngp" in the FluidTables folder), types a temperature and a gauge
// pressure, and the dialog interpolates the gas's density, compressibility
// factor, viscosity and specific heat ratio in its table. The result can be
// handed back as the current fluid or for the fluid database.

#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engineering/fluid.h"
#include "engineering/seams.h"
#include "settings/core/gas_property_table.h"
#include "widgets/modal_loop.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace corvane {

class TRightEdit;

inline constexpr const char* kGasDataHelpText =
    "When defining gas data for use within Corvane the following applies: \r\r1. When using the Compressible "
    "Calculation Engine:\r\rCalculation of density at pressures other than the defined pressure condition will:\r  "
    "a) calculate a new density using the ideal gas law\r  b) calculate and adjust this density using any specified "
    "Z compressibility factor\r\r\r2. When using the Non-Compressible Calculation Engine (Not Recommended):\r\rDensity "
    "will not be recalculated at other pressure conditions.\rNon-Compressible calculations assume a constant "
    "density:\r  a) this is valid for low velocity, low pressure, gas systems\r  b) fluid zones can be used to adjust "
    "gas properties within the system\r\r\rTherefore when using the Compressible Calculation Engine "
    "(recommended):\r\r1. Define the gas density based on the ideal gas law\r   and specify any required Z "
    "compressibility factor separately\r   on the Config Options -> Calculations Tab\r   OR\r2. Define the real gas "
    "density and specify compressibility Z = 1.0\r   on the Config Options -> Calculations Tab\r\rGas properties "
    "(density, viscosity, specific heat ratio) should be defined at the required temperature conditions since the "
    "software assumes isothermal flow with a consistent temperature.\r\rIt is common to specify gas properties at 0 "
    "bar g pressure conditions \r(atmospheric pressure conditions) since changes in density with changes in "
    "pressure\rwill automatically be calculated and accounted for.\r\rViscosity varies mainly with changes in "
    "temperature and varies much less with changes\rin pressure (often no significant change unless under high "
    "pressures above 35 bar g).\rFor high pressure systems the gas properties can be defined at a pressurised "
    "condition.\r\r ";

class TFormGasDataCalc : public QDialog {
  Q_OBJECT
 public:
  explicit TFormGasDataCalc(IPrompt& prompt, QWidget* parent = nullptr);

  // Shows the dialog modally; when the user saved either way, TheFluid gets
  // the calculated gas.
  void OpenForm(TFluid& TheFluid, bool& SaveToCurrentFluid, bool& SaveToFluidDatabase, bool Metric);
  // The opening's steps before and after the modal loop.
  void PrepareForm(bool Metric);
  void FinishForm(TFluid& TheFluid, bool& SaveToCurrentFluid, bool& SaveToFluidDatabase);
  // The modal loop: exec() unless replaced (tests drive the shown dialog).
  TModalLoop ModalLoop;

  // The gas names, formulas and files of the table files in the folder.
  void LoadGasDataNamesFromFiles(const std::string& TheFileExtension);
  void CalculateGasDataBitBtnClick();
  void CalculateGasDataAndPopulateFields();
  void ClearCalculatedFormValues();

  const TFluid& GasDataFluid() const { return gasDataFluid_; }

 private:
  void UpdatePressureNote();
  void RecalculateWhenStateTyped();
  void SetSaveButtonsEnabled(bool enabled);

  IPrompt& prompt_;
  bool metric_ = true;
  bool saveToCurrentFluidChosen_ = false;
  bool saveToDatabaseChosen_ = false;
  TFluid gasDataFluid_;
  std::vector<TGasDataRow> gasDataRows_;
  std::vector<std::filesystem::path> fileNames_;
  std::vector<std::string> formulas_;
  // Remembered between openings: the gas, and per unit system the
  // temperature, pressure and density units.
  struct {
    int GasIndex = 0;
    int Imperial[3] = {0, 0, 0};
    int Metric[3] = {1, 1, 1};
  } choices_;

  QComboBox* gasNames_;
  TRightEdit* temperatureEdit_;
  QComboBox* temperatureUnit_;
  TRightEdit* pressureEdit_;
  QComboBox* pressureUnit_;
  TRightEdit* densityEdit_;
  QComboBox* densityUnit_;
  TRightEdit* viscosityEdit_;
  TRightEdit* ratioEdit_;
  QLabel* densityLabel_;
  QLabel* zLabel_;
  QLabel* realDensityLabel_;
  QLabel* pressureNote_;
  QCheckBox* realDensity_;
  QPushButton* saveAsCurrent_;
  QPushButton* saveToDatabase_;
};

}  // namespace corvane
