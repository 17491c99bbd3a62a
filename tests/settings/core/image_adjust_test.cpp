/*
 * Feeds small pictures built in memory to GenerateImageAdjusted and compares the adjusted copy,
 * pixel by pixel for a bitmap and by one text colour for a metafile. The helpers encode a picture
 * into bytes, load it through PictureFromBytes and take the result apart again, so the encoder and
 * decoder take part in the outcome. Opacity fades towards white first and grey comes after it,
 * while the source picture has to stay as it was. The remaining tests cover the typed scaled size,
 * the height that keeps the aspect ratio and the two limit messages.
 */
#include "settings/core/image_adjust.h"

#include <gtest/gtest.h>

#include "engineering/image_codec.h"
#include "engineering/picture.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The pixels go through EncodeBitmap and PictureFromBytes, so the picture holds encoded file
// bytes. A failed load is recorded by the expectation, but the picture is still returned and the
// test goes on.
TPicture Bitmap(int width, int height, std::vector<std::uint8_t> rgb) {
  TRgbImage image;
  image.Width = width;
  image.Height = height;
  image.Pixels = std::move(rgb);
  TPicture picture;
  EXPECT_TRUE(PictureFromBytes(EncodeBitmap(image), picture));
  return picture;
}

std::vector<std::uint8_t> Pixels(const TPicture& picture) {
  TRgbImage image;
  EXPECT_TRUE(DecodeBitmap(picture.Bytes, image));
  return image.Pixels;
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// An enhanced metafile of 400 x 300 pixels that sets one text colour.
TPicture Metafile(std::uint32_t colour) {
  // The buffer is 120 bytes: an 88 byte header, a 12 byte colour record at offset 88 and a 20 byte
  // end record at offset 100. Fields not written below stay zero.
  Bytes b(88 + 12 + 20, 0);
  Put32(b, 0, 1);
  Put32(b, 4, 88);
  // The right and bottom bounds are inclusive, so 399 and 299 stand for 400 x 300 pixels.
  Put32(b, 16, 399);
  Put32(b, 20, 299);
  Put32(b, 40, 0x464D4520);
  Put32(b, 44, 0x10000);
  Put32(b, 48, static_cast<std::uint32_t>(b.size()));
  Put32(b, 52, 3);
  Put32(b, 88, 24);  // EMR_SETTEXTCOLOR
  Put32(b, 92, 12);
  Put32(b, 96, colour);
  Put32(b, 100, 14);  // EMR_EOF
  Put32(b, 104, 20);
  TPicture picture;
  EXPECT_TRUE(PictureFromBytes(b, picture));
  return picture;
}

std::uint32_t TextColour(const TPicture& metafile) {
  const Bytes& b = metafile.Bytes;
  // Offset 96 is where Metafile stored the colour, low byte first. This reads an adjusted metafile
  // correctly as long as the adjustment keeps the records at their places.
  return b[96] | (b[97] << 8) | (b[98] << 16) | (static_cast<std::uint32_t>(b[99]) << 24);
}

TBackgroundImage BitmapImage(int opacity, bool grey) {
  TBackgroundImage image;
  image.ImageType = TBackgroundImageEnum::BackgroundImageBitmap;
  // One row of black, white and a mixed colour: black shows the fade at its strongest, white must
  // never change, and (200, 100, 50) tells the three channels apart.
  image.Bitmap = Bitmap(3, 1, {0, 0, 0, 255, 255, 255, 200, 100, 50});
  image.ImageOpacity = opacity;
  image.UseGreyScale = grey;
  return image;
}

struct TBitmapCase {
  int Opacity;
  bool Grey;
  std::vector<std::uint8_t> Expected;
};

class AdjustedBitmap : public ::testing::TestWithParam<TBitmapCase> {};

TEST_P(AdjustedBitmap, IsTheSourceOverWhiteAtTheOpacity) {
  TBackgroundImage image = BitmapImage(GetParam().Opacity, GetParam().Grey);
  const TPicture source = image.Bitmap;
  // The counter is compared for a difference, not for a step of one, so the test does not fix how
  // far a regeneration moves it.
  const std::uint64_t before = image.AdjustedPictureChange;
  GenerateImageAdjusted(image);
  EXPECT_EQ(image.BitmapAdjusted.Kind, TPictureKind::Bitmap);
  // At 50 % the red 200 becomes 200 x 128 / 255 + 127 = 227.39, stored as 227. Green 100 gives 177
  // and blue 50 gives 152 in the same way.
  EXPECT_EQ(Pixels(image.BitmapAdjusted), GetParam().Expected);
  EXPECT_NE(image.AdjustedPictureChange, before);
  EXPECT_EQ(image.Bitmap, source);
}

// Alpha 128 at 50 %: black becomes 255 x 127 / 255 = 127. Grey: 0.2989 R +
// 0.587 G + 0.1141 B, so (200, 100, 50) gives 124.185, 124.
INSTANTIATE_TEST_SUITE_P(Cases, AdjustedBitmap,
                         ::testing::Values(TBitmapCase{0, false, std::vector<std::uint8_t>(9, 255)},
                                           TBitmapCase{100, false, {0, 0, 0, 255, 255, 255, 200, 100, 50}},
                                           TBitmapCase{50, false, {127, 127, 127, 255, 255, 255, 227, 177, 152}},
                                           TBitmapCase{100, true, {0, 0, 0, 255, 255, 255, 124, 124, 124}}));

TEST(AdjustedMetafile, IsHalfwayToWhiteAtFiftyThenGrey) {
  TBackgroundImage image;
  image.ImageType = TBackgroundImageEnum::BackgroundImageWMF;
  // $00BBGGRR: red 201, green 1, blue 3.
  image.MetaFile = Metafile(0x000301C9);
  image.ImageOpacity = 50;
  GenerateImageAdjusted(image);
  // Halfway to white: (228, 128, 129).
  EXPECT_EQ(TextColour(image.MetaFileAdjusted), 0x008180E4u);
  image.UseGreyScale = true;
  // The second run has to start from MetaFile again. Fading the already faded (228, 128, 129) once
  // more would make the grey far lighter than the 158 expected here.
  GenerateImageAdjusted(image);
  // 0.299 x 228 + 0.587 x 128 + 0.114 x 129 = 158.01.
  EXPECT_EQ(TextColour(image.MetaFileAdjusted), 0x009E9E9Eu);
  // The source colour is read after both runs, which shows that the adjusted metafile does not
  // share its bytes with the source.
  EXPECT_EQ(TextColour(image.MetaFile), 0x000301C9u);
  int width = 0;
  int height = 0;
  ASSERT_TRUE(SourcePictureSize(image, width, height));
  EXPECT_EQ(width, 400);
  EXPECT_EQ(height, 300);
}

struct TSizeCase {
  const char* Text;
  int Max;
  TScaledSizeEntry Entry;
  int Value;
};

class ScaledSize : public ::testing::TestWithParam<TSizeCase> {};

TEST_P(ScaledSize, IsTakenWithinTheDrawingSurface) {
  // The value is looked at for accepted entries alone, so the 0 in the refused cases is a filler
  // and promises nothing about the output after a refusal.
  int value = -1;
  EXPECT_EQ(ReadScaledImageSize(GetParam().Text, GetParam().Max, value), GetParam().Entry);
  if (GetParam().Entry == TScaledSizeEntry::Accepted) {
    EXPECT_EQ(value, GetParam().Value);
  }
}

// The limits are tried from both sides: 9 is ignored and 10 taken, 25260 is taken and 25261 is too
// large. Text that is empty, negative or in exponent form is ignored, not reported as too large.
INSTANTIATE_TEST_SUITE_P(Cases, ScaledSize,
                         ::testing::Values(TSizeCase{"9", kMaxScaledImageWidth, TScaledSizeEntry::Ignored, 0},
                                           TSizeCase{"10", kMaxScaledImageWidth, TScaledSizeEntry::Accepted, 10},
                                           TSizeCase{"25260", kMaxScaledImageWidth, TScaledSizeEntry::Accepted, 25260},
                                           TSizeCase{"25261", kMaxScaledImageWidth, TScaledSizeEntry::TooLarge, 0},
                                           TSizeCase{"13331", kMaxScaledImageHeight, TScaledSizeEntry::TooLarge, 0},
                                           TSizeCase{"", kMaxScaledImageWidth, TScaledSizeEntry::Ignored, 0},
                                           TSizeCase{"-50", kMaxScaledImageWidth, TScaledSizeEntry::Ignored, 0},
                                           TSizeCase{"1e3", kMaxScaledImageWidth, TScaledSizeEntry::Ignored, 0}));

// 1000 x 300 / 400 is 750 exactly, while 1000 x 1 / 3 is 333.33 and loses its fraction. A picture
// width of zero has no ratio and gives -1 instead of a division.
TEST(AspectRatioHeight, TruncatesThePicturesRatioAtTheScaledWidth) {
  EXPECT_EQ(AspectRatioHeight(400, 300, 1000), 750);
  EXPECT_EQ(AspectRatioHeight(3, 1, 1000), 333);
  EXPECT_EQ(AspectRatioHeight(0, 300, 1000), -1);
}

TEST(ScaledImageMessages, NameTheDrawingSurfaceLimits) {
  EXPECT_EQ(ScaledImageWidthMessage(),
            "Scaled image width cannot be greater than max canvas drawing width (25260 pixels)");
  EXPECT_EQ(ScaledImageHeightMessage(),
            "Scaled image height cannot be greater than max canvas drawing height (13330 pixels)");
}

}  // namespace
}  // namespace corvane
