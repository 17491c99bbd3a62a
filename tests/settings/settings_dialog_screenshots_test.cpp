// The report options, image properties, free text, print and licence
// dialogs, each in a typical state: every text of each shows whole and each
// fits a small and a large screen's work area; with CORVANE_SHOT_DIR set,
// each is saved there as a PNG file for the screenshot script.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <cstdlib>
#include <filesystem>

#include "engineering/image_codec.h"
#include "engineering/picture.h"
#include "fake_main_window_services.h"
#include "settings/free_texts_form.h"
#include "settings/image_edit_form.h"
#include "settings/license_file_form.h"
#include "settings/pdf_config_form.h"
#include "settings/printing_form.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "support/text_fit.h"

namespace corvane {
namespace {

// Now gives an empty date and time and Wait returns at once, so a dialog that pauses through the
// clock does not slow the run.
class TDialogNoWaitClock : public IClock {
 public:
  TLocalDateTime Now() const override { return {}; }
  void Wait(int) const override {}
};

class SettingsDialogScreenshots : public ::testing::Test {
 protected:
  // Walks the window's texts and saves it as NAME into the shot folder when
  // one is given.
  void Save(QWidget& window, const char* name) {
    // The texts are checked before the folder is looked up, so the test still has something to
    // prove when no picture is wanted.
    testing::ExpectTextsFit(window, name);
    const char* dir = std::getenv("CORVANE_SHOT_DIR");
    // A variable that is set but empty counts as not set. The file type follows from the ending of
    // name, and a failed save, as into a folder that does not exist, fails the test.
    if (dir != nullptr && *dir != '\0') {
      EXPECT_TRUE(window.grab().save(QString::fromStdString((std::filesystem::path(dir) / name).string())));
    }
  }

  testing::TTempFolder folder_;
  testing::TScriptedPrompt prompt_;
  testing::TFakeMainWindowServices services_;
  TScriptedFileDialogs dialogs_;
  TDialogNoWaitClock clock_;
  // A reference into services_, so it has to be declared after it: members are initialised in the
  // order of declaration.
  TNetwork& network_ = services_.Network();
};

TEST_F(SettingsDialogScreenshots, ReportOptionsWithTheDefaultLogo) {
  TFormPDFConfig form(prompt_, dialogs_, folder_.Path());
  form.SetMainWindowServices(&services_);
  bool generate = false;
  form.ModalLoop = [&](QDialog& dialog) { Save(dialog, "report-options-dialog.png"); };
  form.OpenForm(network_, generate);
}

TEST_F(SettingsDialogScreenshots, ImagePropertiesOfAFadedPicture) {
  TRgbImage pixels;
  pixels.Width = 400;
  pixels.Height = 300;
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 400; ++x) {
      // Three bytes are added per pixel, row by row, 360000 in all. Multiplying before dividing
      // keeps the integer ramp: x = 200 gives 200 * 255 / 400 = 127, while 200 / 400 first would
      // give 0.
      pixels.Pixels.push_back(static_cast<std::uint8_t>(x * 255 / 400));
      pixels.Pixels.push_back(static_cast<std::uint8_t>(y * 255 / 300));
      pixels.Pixels.push_back(160);
    }
  }
  // The picture goes into slot 1 with a count of 1, and the same index 1 is passed to OpenForm
  // below.
  TBackgroundImage& image = network_.BackgroundImages[1];
  ASSERT_TRUE(PictureFromBytes(EncodeBitmap(pixels), image.Bitmap));
  image.BitmapAdjusted = image.Bitmap;
  // 1000 by 750 is 2.5 times the 400 by 300 pixels, so the picture keeps its proportions.
  image.ImageStretchWidth = 1000;
  image.ImageStretchHeight = 750;
  network_.BackgroundImagesCount = 1;
  TFormImageEdit form(prompt_, clock_);
  form.SetMainWindowServices(&services_);
  int index = 1;
  TNetworkStates states;
  form.ModalLoop = [&](QDialog& dialog) {
    // Moved while the dialog is open and before Save, so the saved picture shows the dialog with
    // the slider at 60.
    form.findChild<QSlider*>("TrackBarImageOpacity")->setValue(60);
    Save(dialog, "image-properties-dialog.png");
  };
  form.OpenForm(index, network_, states);
}

TEST_F(SettingsDialogScreenshots, FreeTextWithTwoLines) {
  // The \r parts the two lines of the text. The returned id is kept because OpenForm takes both
  // the text found by it and the id itself.
  const int id = network_.AddFreeText("Plant room\rCooling water", 2000, 2000, 0, 12, TFontStyles());
  TFreeTextsForm form;
  form.ModalLoop = [&](QDialog& dialog) { Save(dialog, "free-text-dialog.png"); };
  form.OpenForm(network_.GetFreeText(id), id, network_);
}

TEST_F(SettingsDialogScreenshots, PrintDrawingOverThreeByTwoPages) {
  TPrintingForm form(prompt_);
  form.SetMainWindowServices(&services_);
  form.SetEditPageHeading("Cooling water system - level 2");
  form.ModalLoop = [&](QDialog& dialog) {
    form.findChild<QLineEdit*>("RightEditPagesWide")->setText("3");
    form.findChild<QLineEdit*>("RightEditPagesHigh")->setText("2");
    Save(dialog, "print-dialog.png");
  };
  form.OpenForm();
}

TEST_F(SettingsDialogScreenshots, LicenceViewer) {
  TFormLicenseFile form(prompt_, std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / kLicenseFileName);
  form.ModalLoop = [&](QDialog& dialog) { Save(dialog, "licence-viewer.png"); };
  form.OpenForm(true);
}

}  // namespace
}  // namespace corvane
