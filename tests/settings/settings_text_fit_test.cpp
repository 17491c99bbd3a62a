// Every text of the fluid, report, picture, text, print and licence dialogs
// shows whole, in the states the screenshot script shows them in, and each
// dialog fits the work area of a small and of a large screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "engineering/folders.h"
#include "engineering/image_codec.h"
#include "engineering/picture.h"
#include "fake_main_window_services.h"
#include "settings/fluid_data_manager_form.h"
#include "settings/free_texts_form.h"
#include "settings/gas_data_calc_form.h"
#include "settings/image_edit_form.h"
#include "settings/license_file_form.h"
#include "settings/pdf_config_form.h"
#include "settings/printing_form.h"
#include "settings/specific_gravity_form.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "support/text_fit.h"
#include "widgets/right_edit.h"

namespace corvane {
namespace {

using testing::TextFitFaultText;

// Returns a default time and does not wait, so the dialogs that take a clock are not held up.
class TNoWaitClock : public IClock {
 public:
  TLocalDateTime Now() const override { return {}; }
  void Wait(int) const override {}
};

// Every text of a shown dialog fits, once its layout has settled.
void ExpectTextsFit(QWidget& window, const char* state) {
  QApplication::processEvents();
  // The text is empty when everything fits; otherwise it lists the faults and serves as the
  // failure message under the state's name.
  const std::string faults = TextFitFaultText(window);
  EXPECT_TRUE(faults.empty()) << state << ":\n" << faults;
  // Each state walked, as a picture to look at, when asked for.
  const QString folder = qEnvironmentVariable("CORVANE_TEXT_FIT_SHOT_DIR");
  // Pictures are written only when the variable names a folder; the check above runs either way.
  if (!folder.isEmpty()) {
    // Each run of other characters becomes a single dash, so "liquids, metric" is saved as
    // liquids-metric.png. Two states that differ only in such characters would share a file.
    QString name = QString::fromStdString(std::string(state)).replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    window.grab().save(folder + "/" + name + ".png");
  }
}

// Points the program-wide folders at the source data and at a temporary user folder for the length
// of one test, then puts the former ones back.
class SettingsTextFit : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be read before SetFolders replaces them, or TearDown would have nothing to go back to.
    saved_ = std::make_unique<TFolders>(Folders());
    const TFolders folders(CORVANE_SOURCE_DATA_DIR, user_.Path());
    SetFolders(folders);
    ASSERT_TRUE(folders.SeedUserFolder());
  }
  // Runs even when SetUp has failed, hence the test for a saved value.
  void TearDown() override {
    if (saved_) SetFolders(*saved_);
  }

  // Declared first and so destroyed last, after TearDown has already pointed the folders
  // elsewhere.
  testing::TTempFolder user_;
  std::unique_ptr<TFolders> saved_;
  testing::TScriptedPrompt prompt_;
  testing::TFakeMainWindowServices services_;
  TScriptedFileDialogs dialogs_;
  TNoWaitClock clock_;
  TNetwork network_;
};

// The fluid dialog listing liquids and gases, in both units, with its add
// row open.
TEST_F(SettingsTextFit, TheFluidDialog) {
  TFluidDataManagerForm form(prompt_, clock_);
  TFluid water;
  bool saved = false;
  // Each click changes one thing and the earlier choices stay: the units are switched while the
  // gases are listed, so the liquids come back in imperial units for the last state.
  form.ModalLoop = [&](QDialog& dialog) {
    ExpectTextsFit(dialog, "liquids, metric");
    form.findChild<QRadioButton*>("GasesRadioButton")->click();
    ExpectTextsFit(dialog, "gases, metric");
    form.findChild<QRadioButton*>("ImperialRadioButton")->click();
    ExpectTextsFit(dialog, "gases, imperial");
    form.findChild<QRadioButton*>("LiquidsRadioButton")->click();
    form.findChild<QPushButton*>("CreateNewEntryBitBtn")->click();
    ExpectTextsFit(dialog, "liquids, imperial, add row open");
  };
  form.OpenFluidDataManager(water, saved, true, false);
}

TEST_F(SettingsTextFit, TheSpecificGravityHelperAndTheGasDataCalculator) {
  TFormSpecificGravity gravity(prompt_);
  // 293.15 K is 20 °C. The helper is given these variables as its starting state, so only the
  // specific gravity has to be entered.
  double temperature = 293.15, pressure = 2.0, density = 0.0;
  bool saved = false;
  gravity.ModalLoop = [&](QDialog& dialog) {
    gravity.findChild<TRightEdit*>("RightEditSpecificGravity")->setText("0.6");
    // Calculated before measuring, so that the result field is checked with a number in it.
    gravity.findChild<QPushButton*>("BitBtnCalcDensity")->click();
    ExpectTextsFit(dialog, "specific gravity helper");
  };
  gravity.OpenFormSpecificGravity(false, true, temperature, pressure, density, saved);

  TFormGasDataCalc calculator(prompt_);
  TFluid fluid;
  bool toCurrent = false, toDatabase = false;
  calculator.ModalLoop = [&](QDialog& dialog) {
    calculator.findChild<TRightEdit*>("RightEditTemperature")->setText("15");
    calculator.findChild<TRightEdit*>("RightEditPressure")->setText("50");
    // As above, the results are filled in first; empty fields would say nothing about whether they
    // show whole.
    calculator.findChild<QPushButton*>("CalculateGasDataBitBtn")->click();
    ExpectTextsFit(dialog, "gas data calculator");
  };
  calculator.OpenForm(fluid, toCurrent, toDatabase, true);
}

TEST_F(SettingsTextFit, TheReportOptionsDialog) {
  TFormPDFConfig form(prompt_, dialogs_, user_.Path());
  form.SetMainWindowServices(&services_);
  bool generate = false;
  // Nothing is entered: the dialog is measured just as it opens, and the end of the loop ends it.
  form.ModalLoop = [&](QDialog& dialog) { ExpectTextsFit(dialog, "report options"); };
  form.OpenForm(network_, generate);
}

TEST_F(SettingsTextFit, TheImagePropertiesTheFreeTextAndThePrintDialogs) {
  TRgbImage pixels;
  pixels.Width = 40;
  pixels.Height = 30;
  // 40 × 30 pixels of three bytes each, all 120: a plain grey picture made in memory, without an
  // image file.
  pixels.Pixels.assign(40 * 30 * 3, 120);
  TBackgroundImage& image = network_.BackgroundImages[1];
  ASSERT_TRUE(PictureFromBytes(EncodeBitmap(pixels), image.Bitmap));
  image.BitmapAdjusted = image.Bitmap;
  // 25 times the pixel size in both directions, which keeps the 4:3 shape.
  image.ImageStretchWidth = 1000;
  image.ImageStretchHeight = 750;
  // Makes entry 1, filled above, the one image of the network; index 1 below refers to it.
  network_.BackgroundImagesCount = 1;
  TFormImageEdit images(prompt_, clock_);
  images.SetMainWindowServices(&services_);
  int index = 1;
  TNetworkStates states;
  images.ModalLoop = [&](QDialog& dialog) {
    images.findChild<QSlider*>("TrackBarImageOpacity")->setValue(60);
    ExpectTextsFit(dialog, "image properties");
  };
  images.OpenForm(index, network_, states);

  // The carriage return splits the text in two, so the dialog is measured with more than one line.
  // The id returned is what both the lookup and the dialog need.
  const int id = network_.AddFreeText("Plant room\rCooling water", 2000, 2000, 0, 12, TFontStyles());
  TFreeTextsForm texts;
  texts.ModalLoop = [&](QDialog& dialog) { ExpectTextsFit(dialog, "free text"); };
  texts.OpenForm(network_.GetFreeText(id), id, network_);

  TPrintingForm print(prompt_);
  print.SetMainWindowServices(&services_);
  // Set before opening, so the heading's field is measured with a long text in it.
  print.SetEditPageHeading("Cooling water system - level 2");
  print.ModalLoop = [&](QDialog& dialog) {
    // Three pages wide and two high, so the dialog is measured with a print spread over six pages.
    print.findChild<QLineEdit*>("RightEditPagesWide")->setText("3");
    print.findChild<QLineEdit*>("RightEditPagesHigh")->setText("2");
    ExpectTextsFit(dialog, "print");
  };
  print.OpenForm();
}

TEST_F(SettingsTextFit, TheLicenceViewer) {
  // Read from the source data and not from the temporary user folder, so the viewer is measured
  // with the real licence text.
  TFormLicenseFile form(prompt_, std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / kLicenseFileName);
  form.ModalLoop = [&](QDialog& dialog) { ExpectTextsFit(dialog, "licence viewer"); };
  form.OpenForm(true);
}

}  // namespace
}  // namespace corvane
