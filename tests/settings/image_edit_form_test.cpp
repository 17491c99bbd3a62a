/*
 * Drives the image properties dialog through its real widgets and checks what it does to the
 * background images of a network. The fixture fills slots 1 and 2, and Open puts a test's steps
 * into the dialog's modal loop, so they run while the dialog is shown and the test carries on once
 * OpenForm returns. Effects are read from three places: the image record, its
 * AdjustedPictureChange number, which shows whether the adjusted picture was rebuilt, and the list
 * of changes the fake main window services recorded. A scripted prompt answers the message boxes,
 * so its expectations must be set before the step that raises them.
 */
#include "settings/image_edit_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "engineering/image_codec.h"
#include "engineering/picture.h"
#include "fake_main_window_services.h"
#include "settings/core/image_adjust.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::TFakeMainWindowServices;
using testing::TScriptedPrompt;

// A clock that stands still and returns from Wait at once, so a test of a timed effect takes no
// real time and can check the length asked for.
class TImageRecordingClock : public IClock {
 public:
  TLocalDateTime Now() const override { return TLocalDateTime{2026, 3, 4, 14, 5, 9, 0}; }
  void Wait(int Milliseconds) const override { Waits.push_back(Milliseconds); }
  // Mutable because Wait is const in the interface and still has to record its argument.
  mutable std::vector<int> Waits;
};

// Goes through the encoder and PictureFromBytes, so the picture has the form a loaded file would
// give. Every colour byte has the same value: 400 x 300 pixels make 360000 bytes of grey.
TPicture Bitmap(int width, int height, std::uint8_t grey) {
  TRgbImage image;
  image.Width = width;
  image.Height = height;
  image.Pixels.assign(static_cast<std::size_t>(width * height * 3), grey);
  TPicture picture;
  EXPECT_TRUE(PictureFromBytes(EncodeBitmap(image), picture));
  return picture;
}

// Decodes to plain colour bytes, three for each pixel, so that two pictures can be compared by
// what they show. A failed decode is reported and gives whatever the image held by then.
std::vector<std::uint8_t> Pixels(const TPicture& picture) {
  TRgbImage image;
  EXPECT_TRUE(DecodeBitmap(picture.Bytes, image));
  return image.Pixels;
}

// Members are built in the order declared: the prompt and the clock must come before the form that
// is given them, and the services before the network reference taken from them. The form is also
// destroyed before all three.
class ImageEditFormTest : public ::testing::Test {
 protected:
  ImageEditFormTest() : form(prompt, clock) {
    form.SetMainWindowServices(&services);
    // Slots count from 1. Slot 1 gets grey 40 and slot 2 grey 80, so a test can tell which picture
    // it finds in a slot. The stretched size of 1000 x 500 deliberately differs in shape from the
    // 400 x 300 picture.
    for (int slot = 1; slot <= 2; ++slot) {
      TBackgroundImage& image = network.BackgroundImages[static_cast<std::size_t>(slot)];
      image.ImageType = TBackgroundImageEnum::BackgroundImageBitmap;
      image.Bitmap = Bitmap(400, 300, static_cast<std::uint8_t>(slot * 40));
      image.BitmapAdjusted = image.Bitmap;
      image.ImageStretchWidth = 1000;
      image.ImageStretchHeight = 500;
    }
    network.BackgroundImagesCount = 2;
  }
  // A wrong name or type is reported by name, but the check does not stop the test, so the caller
  // would then use a null pointer.
  template <class T>
  T* Find(const char* name) {
    T* found = form.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  TBackgroundImage& Image(int slot = 1) { return network.BackgroundImages[static_cast<std::size_t>(slot)]; }
  // Act is held by reference and is good only during this call; the next Open replaces the loop.
  // The result is OpenForm's own: true after the image was deleted, false for an index without an
  // image.
  bool Open(int index, const std::function<void()>& Act) {
    form.ModalLoop = [&](QDialog&) { Act(); };
    return form.OpenForm(index, network, states);
  }

  TScriptedPrompt prompt;
  TImageRecordingClock clock;
  TFakeMainWindowServices services;
  TFormImageEdit form;
  TNetwork& network = services.Network();
  TNetworkStates states;
};

// Opacity 70 is set behind the dialog's back and the adjusted picture is left as it was. A dialog
// that rebuilt the picture while filling its controls would therefore move the change number.
// Display layers count from 1 and the combo box from 0, so layer 3 is entry 2.
TEST_F(ImageEditFormTest, ShowsTheImageWithoutChangingIt) {
  Image().ImageOpacity = 70;
  Image().DisplayLayer = 3;
  const std::uint64_t change = Image().AdjustedPictureChange;
  Open(1, [&] {
    EXPECT_EQ(form.windowTitle(), "Image Properties");
    EXPECT_EQ(Find<QGroupBox>("GroupBoxImage")->title(), "  Image 1  ");
    EXPECT_EQ(Find<QLabel>("LabelImageSizeX")->text(), "400");
    EXPECT_EQ(Find<QLabel>("LabelImageSizeY")->text(), "300");
    EXPECT_EQ(Find<QLineEdit>("RightEditScaledSizeX")->text(), "1000");
    EXPECT_EQ(Find<QSlider>("TrackBarImageOpacity")->value(), 70);
    EXPECT_EQ(Find<QComboBox>("ComboBoxDisplayLayer")->currentIndex(), 2);
    Find<QPushButton>("ButtonOK")->click();
  });
  EXPECT_EQ(Image().AdjustedPictureChange, change);
  EXPECT_TRUE(services.Changes.empty());
}

TEST_F(ImageEditFormTest, EachChangeIsWrittenRebuiltAndRedrawnAtOnce) {
  const TPicture source = Image().Bitmap;
  Open(1, [&] {
    std::uint64_t change = Image().AdjustedPictureChange;
    Find<QSlider>("TrackBarImageOpacity")->setValue(0);
    EXPECT_EQ(Image().ImageOpacity, 0);
    // At opacity 0 nothing of the image is left and every colour byte is 255, plain white. At 100
    // below, the pixels equal the source again, which shows that each rebuild starts from the
    // source and not from the last adjusted picture.
    EXPECT_EQ(Pixels(Image().BitmapAdjusted), std::vector<std::uint8_t>(400 * 300 * 3, 255));
    EXPECT_NE(Image().AdjustedPictureChange, change);
    change = Image().AdjustedPictureChange;
    Find<QSlider>("TrackBarImageOpacity")->setValue(100);
    EXPECT_EQ(Pixels(Image().BitmapAdjusted), Pixels(source));
    EXPECT_NE(Image().AdjustedPictureChange, change);
    Find<QCheckBox>("CheckBoxGreyScale")->setChecked(true);
    EXPECT_TRUE(Image().UseGreyScale);
    Find<QCheckBox>("CheckBoxHideImage")->setChecked(true);
    EXPECT_TRUE(Image().HideImage);
    Find<QComboBox>("ComboBoxDisplayLayer")->setCurrentIndex(0);
    EXPECT_EQ(Image().DisplayLayer, 1);
  });
  // One data change for each of the five steps: opacity 0, opacity 100, grey scale, hide and
  // layer. The source picture and the other slot must stay untouched.
  EXPECT_EQ(services.Changes, std::vector<TChange>(5, TChange::Data));
  EXPECT_EQ(Image().Bitmap, source);
  EXPECT_EQ(Image(2).ImageOpacity, 100);
}

// No button is pressed here: the settings are in the network as soon as the controls change.
TEST_F(ImageEditFormTest, TheAdjustedPictureIsKeptBySaveAndReload) {
  Open(1, [&] {
    Find<QSlider>("TrackBarImageOpacity")->setValue(50);
    Find<QCheckBox>("CheckBoxGreyScale")->setChecked(true);
  });
  const TPicture adjusted = Image().BitmapAdjusted;
  // Without this difference the comparison after reloading would also pass if the loader simply
  // copied the source picture.
  EXPECT_NE(adjusted, Image().Bitmap);
  testing::TTempFolder folder;
  const auto path = folder.Path() / "Images.cvn";
  ASSERT_TRUE(network.SaveSystemFile(path));
  auto loaded = std::make_unique<TNetwork>();
  ASSERT_TRUE(loaded->LoadSystemFile(path, prompt));
  const TBackgroundImage& image = loaded->BackgroundImages[1];
  EXPECT_EQ(image.BitmapAdjusted, adjusted);
  EXPECT_EQ(image.Bitmap, Image().Bitmap);
  EXPECT_EQ(image.ImageOpacity, 50);
  EXPECT_TRUE(image.UseGreyScale);
}

// The limits are tried from both sides: 9 and 25261 leave the old 1000 in place, and 25260, the
// largest width taken, is stored. Only the accepted value counts as a change.
TEST_F(ImageEditFormTest, ScaledWidthIsTakenWithinItsLimits) {
  prompt.Expect(TMsgDlgType::mtInformation, ScaledImageWidthMessage());
  Open(1, [&] {
    QLineEdit* width = Find<QLineEdit>("RightEditScaledSizeX");
    width->setText("9");
    EXPECT_EQ(Image().ImageStretchWidth, 1000);
    width->setText("25261");
    EXPECT_EQ(Image().ImageStretchWidth, 1000);
    width->setText("25260");
    EXPECT_EQ(Image().ImageStretchWidth, 25260);
  });
  EXPECT_EQ(services.Changes, std::vector<TChange>{TChange::Data});
}

// The stretched size does not enter the adjusted picture, so the change number stays the same
// while the drawing is still told of one change. The refused 13331 reports none.
TEST_F(ImageEditFormTest, AnAcceptedHeightRedrawsWithoutRebuildingThePicture) {
  prompt.Expect(TMsgDlgType::mtInformation, ScaledImageHeightMessage());
  const std::uint64_t change = Image().AdjustedPictureChange;
  Open(1, [&] {
    QLineEdit* height = Find<QLineEdit>("RightEditScaledSizeY");
    height->setText("13331");
    height->setText("640");
  });
  EXPECT_EQ(Image().ImageStretchHeight, 640);
  EXPECT_EQ(Image().AdjustedPictureChange, change);
  EXPECT_EQ(services.Changes, std::vector<TChange>{TChange::Data});
}

// The width is kept and the height follows the picture's shape: 1000 x 300 / 400 = 750. The flash
// asks the clock for a single wait of 1000 milliseconds.
TEST_F(ImageEditFormTest, ResetOriginalAspectRatioSetsTheHeightAndFlashesIt) {
  Open(1, [&] {
    Find<QPushButton>("ButtonResetAspectRatio")->click();
    EXPECT_EQ(Find<QLineEdit>("RightEditScaledSizeY")->text(), "750");
  });
  EXPECT_EQ(Image().ImageStretchHeight, 750);
  EXPECT_EQ(clock.Waits, std::vector<int>{1000});
}

TEST_F(ImageEditFormTest, ResetToOriginalPixelSizeTakesThePicturesSize) {
  Open(1, [&] { Find<QPushButton>("ButtonResetPixelSize")->click(); });
  EXPECT_EQ(Image().ImageStretchWidth, 400);
  EXPECT_EQ(Image().ImageStretchHeight, 300);
}

// The two answers are used in order: No leaves the dialog open, Yes deletes and closes it. The
// image in slot 2 then moves down to slot 1, so the slots in use stay without a gap.
TEST_F(ImageEditFormTest, DeleteImageAsksThenRemovesItAndCloses) {
  const TPicture second = Image(2).Bitmap;
  prompt.Expect(TMsgDlgType::mtConfirmation, "Are you sure you wish to delete this image?", TModalResult::mrNo);
  prompt.Expect(TMsgDlgType::mtConfirmation, "Are you sure you wish to delete this image?", TModalResult::mrYes);
  bool visibleAfterNo = false;
  const bool deleted = Open(1, [&] {
    Find<QPushButton>("ButtonDeleteImage")->click();
    visibleAfterNo = form.isVisible();
    Find<QPushButton>("ButtonDeleteImage")->click();
    EXPECT_FALSE(form.isVisible());
  });
  EXPECT_TRUE(visibleAfterNo);
  EXPECT_TRUE(deleted);
  EXPECT_EQ(network.BackgroundImagesCount, 1);
  EXPECT_EQ(Image(1).Bitmap, second);
  // The image taken out of the system.
  EXPECT_EQ(services.Changes, std::vector<TChange>{TChange::Items});
}

// The fixture has two images, so index 3 is the first one past the end. The modal loop must not be
// entered at all.
TEST_F(ImageEditFormTest, AnIndexWithoutAnImageOpensNothing) {
  bool shown = false;
  EXPECT_FALSE(Open(3, [&] { shown = true; }));
  EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace corvane
