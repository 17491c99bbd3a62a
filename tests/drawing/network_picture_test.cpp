// Background pictures through the drawing surface: the adjusted picture is
// what is drawn, a new adjusted picture is decoded once after its change
// number moves on, and a metafile that cannot be converted is drawn as a
// placeholder and keeps its bytes.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "drawing/metafile_drawing.h"
#include "engineering/picture.h"
#include "network/network.h"
#include "network_pass_fixture.h"

namespace corvane {
namespace {

constexpr double kReplayScale = 0.1;

class PictureDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    network_ = std::make_unique<TNetwork>();
    ids_ = testing::BuildPassFixtureNetwork(*network_);
  }

  // The surface replayed at a tenth of its size onto a white image.
  QImage DrawAndReplay() {
    surface_.DrawMetaFileFromNetwork(*network_, TNetworkStates{}, false, false, false, 0, true, false);
    QImage image(surface_.MetaFileWidth / 10, surface_.MetaFileHeight / 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(kReplayScale, kReplayScale);
    painter.drawPicture(0, 0, surface_.MetaFile);
    painter.end();
    return image;
  }
  // The colour at the middle of an image's box, as $00BBGGRR.
  static TColor Middle(const QImage& image, const TBackgroundImage& bg, int dx = 0) {
    const QColor c = image.pixelColor((bg.ImageX + bg.ImageStretchWidth / 2 + dx) / 10,
                                      (bg.ImageY + bg.ImageStretchHeight / 2) / 10);
    return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
  }

  std::unique_ptr<TNetwork> network_;
  testing::PassFixtureIds ids_;
  TMetaFileDrawing surface_{6000, 4000};
};

TEST_F(PictureDrawingTest, TheAdjustedPictureIsDrawnNotTheSource) {
  const QImage image = DrawAndReplay();
  EXPECT_EQ(Middle(image, network_->BackgroundImages[ids_.ImageLayer2]), 0xFF0000u);
  EXPECT_EQ(Middle(image, network_->BackgroundImages[ids_.ImageLayer3]), 0x808080u);
  EXPECT_EQ(Middle(image, network_->BackgroundImages[ids_.ImageLayer1]), 0x00FF00u);
}

TEST_F(PictureDrawingTest, ANewAdjustedPictureIsDrawnAfterItsChangeNumberMovesOn) {
  DrawAndReplay();
  const int decodes = surface_.PictureCache().Decodes();
  DrawAndReplay();
  EXPECT_EQ(surface_.PictureCache().Decodes(), decodes);  // nothing decoded again
  TBackgroundImage& bg = network_->BackgroundImages[ids_.ImageLayer2];
  bg.BitmapAdjusted = testing::SolidBitmap(8, 8, 0x00FFFF);
  bg.AdjustedPictureChanged();
  const QImage image = DrawAndReplay();
  EXPECT_EQ(Middle(image, bg), 0x00FFFFu);
  EXPECT_EQ(surface_.PictureCache().Decodes(), decodes + 1);
}

TEST_F(PictureDrawingTest, AnImageMovedToAnotherSlotNeverMeetsTheSlotsOldPicture) {
  DrawAndReplay();
  // Deleting image 1 moves the later ones down whole, change numbers included.
  network_->DeleteBackgroundImage(ids_.ImageLayer2);
  TBackgroundImage& moved = network_->BackgroundImages[1];
  moved.DisplayLayer = 2;
  const QImage image = DrawAndReplay();
  EXPECT_EQ(Middle(image, moved), 0x808080u);
}

TEST_F(PictureDrawingTest, AMetafileThatCannotBeConvertedIsAPlaceholderAndKeepsItsBytes) {
  TBackgroundImage& bg = network_->BackgroundImages[ids_.ImageLayer2];
  bg.ImageType = TBackgroundImageEnum::BackgroundImageWMF;
  // An enhanced-metafile header whose records are nonsense.
  std::vector<std::uint8_t> bytes(120, 0xEE);
  bytes[0] = 1;
  bytes[1] = bytes[2] = bytes[3] = 0;
  bytes[40] = ' ';
  bytes[41] = 'E';
  bytes[42] = 'M';
  bytes[43] = 'F';
  bg.MetaFileAdjusted.Kind = TPictureKind::Metafile;
  bg.MetaFileAdjusted.Bytes = bytes;
  bg.AdjustedPictureChanged();
  const QImage image = DrawAndReplay();
  EXPECT_EQ(Middle(image, bg, 40), 0xF0F0F0u);
  EXPECT_EQ(bg.MetaFileAdjusted.Bytes, bytes);
}

}  // namespace
}  // namespace corvane
