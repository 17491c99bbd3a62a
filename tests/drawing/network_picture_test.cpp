// Background pictures through the drawing surface: the adjusted picture is
// what is drawn, a new adjusted picture is decoded once after its change
// number moves on, and a metafile that cannot be converted is drawn as a
// placeholder and keeps its bytes.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <memory>

#include "drawing/metafile_drawing.h"
#include "drawing/picture_cache.h"
#include "engineering/file_io.h"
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

void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// An enhanced metafile 100 x 100 device units large holding one rectangle
// filled with the colour ($00BBGGRR).
std::vector<std::uint8_t> RectangleEmf(std::uint32_t colour) {
  std::vector<std::uint8_t> records;
  const auto record = [&](std::uint32_t type, std::vector<std::uint32_t> fields) {
    PutU32(records, type);
    PutU32(records, static_cast<std::uint32_t>(8 + 4 * fields.size()));
    for (std::uint32_t f : fields) PutU32(records, f);
  };
  record(39, {1, 0, colour, 0});  // EMR_CREATEBRUSHINDIRECT: handle 1, solid
  record(37, {1});                // EMR_SELECTOBJECT
  record(43, {0, 0, 99, 99});     // EMR_RECTANGLE
  record(14, {0, 16, 20});        // EMR_EOF
  std::vector<std::uint8_t> emf;
  PutU32(emf, 1);  // EMR_HEADER
  PutU32(emf, 88);
  for (std::uint32_t v : {0u, 0u, 99u, 99u}) PutU32(emf, v);      // bounds
  for (std::uint32_t v : {0u, 0u, 2640u, 2640u}) PutU32(emf, v);  // frame, 0.01 mm
  PutU32(emf, 0x464D4520);                                        // " EMF"
  PutU32(emf, 0x10000);
  PutU32(emf, static_cast<std::uint32_t>(88 + records.size()));
  PutU32(emf, 5);  // records
  PutU32(emf, 2);  // handles 2, reserved 0
  PutU32(emf, 0);  // description
  PutU32(emf, 0);
  PutU32(emf, 0);     // palette entries
  PutU32(emf, 1024);  // device, pixels
  PutU32(emf, 768);
  PutU32(emf, 320);  // device, mm
  PutU32(emf, 240);
  emf.insert(emf.end(), records.begin(), records.end());
  return emf;
}

TEST_F(PictureDrawingTest, AnEnhancedMetafileIsConvertedOnceAndDrawn) {
  TBackgroundImage& bg = network_->BackgroundImages[ids_.ImageLayer2];
  bg.ImageType = TBackgroundImageEnum::BackgroundImageWMF;
  ASSERT_TRUE(PictureFromBytes(RectangleEmf(0x0000FF), bg.MetaFileAdjusted));
  ASSERT_EQ(bg.MetaFileAdjusted.Kind, TPictureKind::Metafile);
  bg.AdjustedPictureChanged();
  const QImage image = DrawAndReplay();
  EXPECT_EQ(Middle(image, bg), 0x0000FFu);
  const int decodes = surface_.PictureCache().Decodes();
  DrawAndReplay();
  EXPECT_EQ(surface_.PictureCache().Decodes(), decodes);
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

// An enhanced metafile found by fuzzing: its header places a description of
// no stated length at its last bytes, and the converter reads on for the
// text's end past them. It gets its copy padded with zero bytes, so that
// read ends inside the program's own memory (the fuzz pass runs this file
// under AddressSanitizer, as a seed of the metafile target); the converter
// then refuses the damaged file, which is drawn as the placeholder.
std::vector<std::uint8_t> MetafileFixture(const char* name) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(std::filesystem::path(CORVANE_DRAWING_FIXTURES_DIR) / name, bytes));
  return bytes;
}

TEST(MetafileConversion, ADescriptionWithoutItsEndIsReadWithinTheCopy) {
  const std::vector<std::uint8_t> bytes = MetafileFixture("emf_description_without_its_end.emf");
  ASSERT_EQ(bytes.size(), 262u);
  EXPECT_TRUE(ConvertMetafileToSvg(bytes.data(), bytes.size()).isEmpty());
}

}  // namespace
}  // namespace corvane
