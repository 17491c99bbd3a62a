// The fluid dialogs in the states the screenshot script shows them in: the
// fluid data dialog listing the shipped liquids, the specific gravity helper
// after a calculation and the gas data calculator after a calculation. Every
// text of each shows whole and each fits a small and a large screen's work
// area; with CORVANE_SHOT_DIR set, each is saved there as a PNG file.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>

#include "engineering/folders.h"
#include "settings/fluid_data_manager_form.h"
#include "settings/gas_data_calc_form.h"
#include "settings/specific_gravity_form.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "support/text_fit.h"
#include "widgets/right_edit.h"

namespace corvane {
namespace {

class TNoWaitClock : public IClock {
 public:
  TLocalDateTime Now() const override { return {}; }
  void Wait(int) const override {}
};

class SettingsScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::make_unique<TFolders>(Folders());
    const TFolders folders(CORVANE_SOURCE_DATA_DIR, user_.Path());
    SetFolders(folders);
    ASSERT_TRUE(folders.SeedUserFolder());
  }
  void TearDown() override {
    if (saved_) SetFolders(*saved_);
  }
  // Walks the window's texts and saves it as NAME into the shot folder when
  // one is given.
  void Save(QWidget& window, const char* name) {
    testing::ExpectTextsFit(window, name);
    const char* dir = std::getenv("CORVANE_SHOT_DIR");
    if (dir != nullptr && *dir != '\0') {
      EXPECT_TRUE(window.grab().save(QString::fromStdString((std::filesystem::path(dir) / name).string())));
    }
  }

  testing::TTempFolder user_;
  std::unique_ptr<TFolders> saved_;
  testing::TScriptedPrompt prompt_;
  TNoWaitClock clock_;
};

TEST_F(SettingsScreenshots, FluidDialogListingTheShippedLiquids) {
  TFluidDataManagerForm form(prompt_, clock_);
  TFluid water;
  form.ModalLoop = [&](QDialog& dialog) {
    Save(dialog, "fluid-data-dialog.png");
    // The other lists and units, and the add row, are walked too.
    form.findChild<QRadioButton*>("GasesRadioButton")->click();
    testing::ExpectTextsFit(dialog, "gases, metric");
    form.findChild<QRadioButton*>("ImperialRadioButton")->click();
    testing::ExpectTextsFit(dialog, "gases, imperial");
    form.findChild<QRadioButton*>("LiquidsRadioButton")->click();
    form.findChild<QPushButton*>("CreateNewEntryBitBtn")->click();
    testing::ExpectTextsFit(dialog, "liquids, imperial, add row open");
  };
  form.OpenFluidDataManager(water, true, false);
}

TEST_F(SettingsScreenshots, SpecificGravityHelperAfterACalculation) {
  TFormSpecificGravity form(prompt_);
  double temperature = 293.15, pressure = 2.0, density = 0.0;
  bool saved = false;
  form.ModalLoop = [&](QDialog& dialog) {
    form.findChild<TRightEdit*>("RightEditSpecificGravity")->setText("0.6");
    form.findChild<QPushButton*>("BitBtnCalcDensity")->click();
    Save(dialog, "specific-gravity-helper.png");
  };
  form.OpenFormSpecificGravity(false, true, temperature, pressure, density, saved);
}

TEST_F(SettingsScreenshots, GasDataCalculatorAfterACalculation) {
  TFormGasDataCalc form(prompt_);
  TFluid fluid;
  bool toCurrent = false, toDatabase = false;
  form.ModalLoop = [&](QDialog& dialog) {
    form.findChild<TRightEdit*>("RightEditTemperature")->setText("15");
    form.findChild<TRightEdit*>("RightEditPressure")->setText("50");
    form.findChild<QPushButton*>("CalculateGasDataBitBtn")->click();
    Save(dialog, "gas-data-calculator.png");
  };
  form.OpenForm(fluid, toCurrent, toDatabase, true);
}

}  // namespace
}  // namespace corvane
