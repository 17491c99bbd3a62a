/*
 * Tests a set of separate helpers: text records in a binary stream, colour arithmetic, the
 * quadratic formula, paper sizes and string comparison. A text record is a four-byte length, low
 * byte first, followed by that many bytes; the tests build it with a writer or by hand and read it
 * from the front. Colours are numbers with red in the lowest byte, which is the key to the
 * hexadecimal cases. Several helpers return results through reference arguments, and some tests
 * preset these to see whether a call leaves them alone.
 */
#include "engineering/util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engineering/errors.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// With a zero length the target is not written at all, so a caller who reuses a string across
// loads keeps the earlier text unless it clears it first.
TEST(StringRecord, AnEmptyTextIsFourZeroBytesAndLeavesTheTargetUnchanged) {
  TBinaryWriter writer;
  SaveStringToStream(writer, "");
  EXPECT_EQ(writer.Bytes(), (Bytes{0, 0, 0, 0}));
  TBinaryReader reader(writer.Bytes());
  std::string text = "kept";
  LoadStringFromStream(reader, text);
  EXPECT_EQ(text, "kept");
  EXPECT_TRUE(reader.AtEnd());
}

// The length counts bytes, not characters: the single é is stored as 2 and two bytes. The second
// load replaces the text instead of appending to it, and starts where the first one stopped.
TEST(StringRecord, TheTextIsItsUtf8Bytes) {
  TBinaryWriter writer;
  SaveStringToStream(writer, "\xC3\xA9");  // é
  SaveStringToStream(writer, "8.16");
  EXPECT_EQ(writer.Bytes(), (Bytes{2, 0, 0, 0, 0xC3, 0xA9, 4, 0, 0, 0, '8', '.', '1', '6'}));
  TBinaryReader reader(writer.Bytes());
  std::string text;
  LoadStringFromStream(reader, text);
  EXPECT_EQ(text, "\xC3\xA9");
  LoadStringFromStream(reader, text);
  EXPECT_EQ(text, "8.16");
}

TEST(StringRecord, ATruncatedRecordIsRefusedWithTheReadError) {
  // The three records promise more than they hold: a length of 5 with two bytes left, a length
  // near the 32-bit limit with one byte, and a length cut off after two of its four bytes.
  for (const Bytes& bytes : {Bytes{5, 0, 0, 0, 'a', 'b'}, Bytes{0xFE, 0xFF, 0xFF, 0xFF, 'a'}, Bytes{1, 0}}) {
    TBinaryReader reader(bytes);
    std::string text = "kept";
    try {
      LoadStringFromStream(reader, text);
      FAIL() << "a damaged record was read";
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), "Stream read error");
    }
    // A failed load must change neither the text nor the reading position, even where the length
    // itself could be read.
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(reader.Position(), 0u);
  }
}

// 0xE9 followed by 's' is not valid UTF-8. In Windows-1252 the byte is é, which comes back as the
// two bytes C3 A9, so the text grows from three bytes to four.
TEST(StringRecord, BytesThatAreNotUtf8AreReadAsWindows1252Characters) {
  const Bytes bytes{3, 0, 0, 0, 'R', 0xE9, 's'};
  TBinaryReader reader(bytes);
  std::string text;
  LoadStringFromStream(reader, text);
  EXPECT_EQ(text, "R\xC3\xA9s");
}

struct LightenCase {
  TColor color;
  TColor expected;
};

std::ostream& operator<<(std::ostream& os, const LightenCase& c) { return os << std::hex << c.color; }

class LightenColorTest : public ::testing::TestWithParam<LightenCase> {};

// Each channel gains 0x66 and stops at 0xE0. For 0x797A7B blue gives 0x79 + 0x66 = 0xDF, green
// exactly 0xE0, and red 0xE1, cut to 0xE0. The cap also lowers channels that start above it, so
// white turns to 0xE0E0E0.
TEST_P(LightenColorTest, AddsOrCapsEachChannel) { EXPECT_EQ(LightenColor(GetParam().color), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Cases, LightenColorTest,
                         ::testing::Values(LightenCase{0x000000, 0x666666}, LightenCase{0xFFFFFF, 0xE0E0E0},
                                           LightenCase{0x797A7B, 0xDFE0E0},  // red 123, green 122, blue 121
                                           LightenCase{0x00FF10, 0x66E076},
                                           // System-colour bits are dropped.
                                           LightenCase{0xFF000005, 0x66666B}));

struct GreyCase {
  std::uint8_t r, g, b, method, expected;
};

// The unary plus widens each byte to int; without it the stream would print the values as
// characters.
std::ostream& operator<<(std::ostream& os, const GreyCase& c) {
  return os << +c.r << " " << +c.g << " " << +c.b << " method " << +c.method;
}

class Color2GrayscaleTest : public ::testing::TestWithParam<GreyCase> {};

// The cases fit three formulas: method 0 takes the mean of the channels, method 1 the middle
// between the largest and the smallest, method 2 a weighted sum. Fractions are dropped, as (255 +
// 0) / 2 = 127.5 gives 127.
TEST_P(Color2GrayscaleTest, GivesTheGreyLevel) {
  const GreyCase& c = GetParam();
  EXPECT_EQ(Color2Grayscale(c.r, c.g, c.b, c.method), c.expected);
}

// Method 2 by hand: 0.2989 x 255 = 76.2195; 0.2989 x 10 + 0.587 x 20 + 0.1141 x 30 = 18.152;
// 0.2989 x 255 + 0.587 x 255 + 0.1141 x 255 = 255.
INSTANTIATE_TEST_SUITE_P(Cases, Color2GrayscaleTest,
                         ::testing::Values(GreyCase{255, 0, 0, 0, 85}, GreyCase{255, 0, 0, 1, 127},
                                           GreyCase{255, 0, 0, 2, 76}, GreyCase{10, 20, 30, 0, 20},
                                           GreyCase{10, 20, 31, 1, 20}, GreyCase{10, 20, 30, 2, 18},
                                           GreyCase{255, 255, 255, 0, 255}, GreyCase{255, 255, 255, 1, 255},
                                           GreyCase{255, 255, 255, 2, 255}));

TEST(Color2Grayscale, AnUnknownMethodIsAGeneralError) {
  try {
    Color2Grayscale(1, 2, 3, 3);
    FAIL();
  } catch (const EGeneralError& e) {
    EXPECT_STREQ(e.what(), "Unknown Color2Grayscale value");
  }
}

struct FadeCase {
  TColor color;
  bool toGrey;
  float fraction;
  TColor expected;
};

std::ostream& operator<<(std::ostream& os, const FadeCase& c) {
  return os << std::hex << c.color << std::dec << (c.toGrey ? " grey " : " ") << c.fraction;
}

class FadeColorTest : public ::testing::TestWithParam<FadeCase> {};

// A channel c becomes c + (255 - c) x fraction, rounded and held within 0..255. With fraction -1
// the red 0x30 gives 48 - 207 = -159 and ends at 0. A fraction that is not a number leaves the
// colour as it was.
TEST_P(FadeColorTest, MovesEachChannelTowardsWhite) {
  const FadeCase& c = GetParam();
  EXPECT_EQ(FadeColor(c.color, c.toGrey, c.fraction), c.expected);
}

// By hand: red 0 + 255 x 0.5 = 127.5 -> 128 (even); 1 + 254 x 0.5 = 128; 100 + 155 x 0.5 = 177.5 -> 178;
// grey of (255, 128, 128): 0.299 x 255 + 0.587 x 128 + 0.114 x 128 = 165.973 -> 166.
INSTANTIATE_TEST_SUITE_P(
    Cases, FadeColorTest,
    ::testing::Values(FadeCase{0x000000, false, 0.0f, 0x000000}, FadeCase{0x000000, false, 1.0f, 0xFFFFFF},
                      FadeCase{0x000000, false, 0.5f, 0x808080}, FadeCase{0x000001, false, 0.5f, 0x808080},
                      FadeCase{0x000064, false, 0.5f, 0x8080B2}, FadeCase{0x0000FF, true, 0.5f, 0xA6A6A6},
                      FadeCase{0x0000FF, true, 0.0f, 0x4C4C4C},  // 0.299 x 255 = 76.245
                      FadeCase{0xFF123456, false, 0.0f, 0x123456},
                      // Out-of-range fractions keep the channels within 0..255.
                      FadeCase{0x102030, false, 2.0f, 0xFFFFFF}, FadeCase{0x102030, false, -1.0f, 0x000000},
                      FadeCase{0x102030, false, std::numeric_limits<float>::infinity(), 0xFFFFFF},
                      FadeCase{0x102030, false, std::numeric_limits<float>::quiet_NaN(), 0x102030}));

// For 1, -3, 2 the discriminant is 9 - 8 = 1, so x1 gets (3 + 1) / 2 = 2 and x2 gets (3 - 1) / 2 =
// 1.
TEST(QuadraticRoots, FindsTheRealRoots) {
  double x1 = 7;
  double x2 = 8;
  bool found = false;
  QuadraticRoots(x1, x2, found, 1, -3, 2);
  EXPECT_TRUE(found);
  EXPECT_EQ(x1, 2);
  EXPECT_EQ(x2, 1);
  x1 = 7;
  x2 = 8;
  // With a leading coefficient of 0 the equation is not solved as a linear one, and both outputs
  // keep their values. The flag is still true from the call before, so the function has to write
  // false.
  QuadraticRoots(x1, x2, found, 0, -3, 2);
  EXPECT_FALSE(found);
  EXPECT_EQ(x1, 7);
  EXPECT_EQ(x2, 8);
  // The discriminant is -4, so there is no real root.
  QuadraticRoots(x1, x2, found, 1, 0, 1);
  EXPECT_FALSE(found);
  EXPECT_EQ(x1, 7);
}

TEST(PaperSizes, SidesAndFixedRatios) {
  EXPECT_EQ(PaperShortSideInches(TPaperSize::PaperSizeA4), 8.27);
  EXPECT_EQ(PaperLongSideInches(TPaperSize::PaperSizeA0), 46.8);
  EXPECT_EQ(PaperLongSideInches(TPaperSize::PaperSizeLegal), 14);
  EXPECT_EQ(PaperShortToLongRatio(TPaperSize::PaperSizeA3), 0.70710678);
  EXPECT_EQ(PaperShortToLongRatio(TPaperSize::PaperSizeLegal), 0.6071428571);
  // The table's value, not 11 / 8.5.
  EXPECT_EQ(PaperLongToShortRatio(TPaperSize::PaperSizeLetter), 1.2916666667);
  // The two Letter ratios are reciprocals of each other up to rounding: 1 / 1.2916666667 =
  // 0.7741935484.
  EXPECT_EQ(PaperShortToLongRatio(TPaperSize::PaperSizeLetter), 0.7741935484);
}

// Only the comparison of the incoming sides counts, not their size: 10 by 20 is upright and gets
// the short side as its width. Equal sides count as landscape, so 20 by 20 becomes 11.7 wide.
TEST(PaperSizes, SetSidesKeepsTheOrientation) {
  double width = 10;
  double height = 20;
  SetPaperSidesKeepOrientation(TPaperSize::PaperSizeA4, width, height);
  EXPECT_EQ(width, 8.27);
  EXPECT_EQ(height, 11.7);
  width = 20;
  height = 20;
  SetPaperSidesKeepOrientation(TPaperSize::PaperSizeA4, width, height);
  EXPECT_EQ(width, 11.7);
  EXPECT_EQ(height, 8.27);
  long double w = 30;
  long double h = 2;
  SetPaperSidesKeepOrientationExt(TPaperSize::PaperSizeLetter, w, h);
  EXPECT_EQ(w, 11.0L);
  EXPECT_EQ(h, 8.5L);
}

// Each factor is the target side over the source side. An upright page (8 by 11) pairs the width
// with the short sides, 11.7 / 8.27, and landscape swaps the two. In the argument list the outputs
// stand on either side of the width and height.
TEST(PaperSizes, ScaleFactorsFollowTheOrientation) {
  double scaleX = 0;
  double scaleY = 0;
  PaperSizeScaleFactors(TPaperSize::PaperSizeA4, TPaperSize::PaperSizeA3, scaleX, 8, 11, scaleY);
  EXPECT_EQ(scaleX, 11.7 / 8.27);
  EXPECT_EQ(scaleY, 16.5 / 11.7);
  PaperSizeScaleFactors(TPaperSize::PaperSizeA4, TPaperSize::PaperSizeA3, scaleX, 11, 8, scaleY);
  EXPECT_EQ(scaleX, 16.5 / 11.7);
  EXPECT_EQ(scaleY, 11.7 / 8.27);
  PaperSizeScaleFactors(TPaperSize::PaperSizeA3, TPaperSize::PaperSizeA3, scaleX, 5, 5, scaleY);
  EXPECT_EQ(scaleX, 1);
  EXPECT_EQ(scaleY, 1);
}

// Indexes -1 and 7 fall back to A3. The loop at the end checks that index to size and size to
// index undo each other for each entry.
TEST(PaperSizes, AllowedIndexesRunInPaperOrder) {
  const auto type = TPDFDocumentType::PDFResultsReport;
  EXPECT_EQ(PaperSizeFromAllowedIndex(type, 0), TPaperSize::PaperSizeA0);
  EXPECT_EQ(PaperSizeFromAllowedIndex(type, 6), TPaperSize::PaperSizeLetter);
  EXPECT_EQ(PaperSizeFromAllowedIndex(type, 7), TPaperSize::PaperSizeA3);
  EXPECT_EQ(PaperSizeFromAllowedIndex(type, -1), TPaperSize::PaperSizeA3);
  EXPECT_EQ(AllowedIndexFromPaperSize(type, TPaperSize::PaperSizeA4), 4);
  const std::vector<std::string> items = PaperSizeListItems(type);
  // ASSERT ends the test here if the list is short, as items[4] could then read past its end.
  ASSERT_EQ(items.size(), static_cast<std::size_t>(kPaperSizeCount));
  EXPECT_EQ(items[4], PaperSizeNames[4]);
  EXPECT_EQ(PaperSizeListIndex(type, TPaperSize::PaperSizeLegal), 5);
  for (int i = 0; i < kPaperSizeCount; ++i) {
    EXPECT_EQ(AllowedIndexFromPaperSize(type, PaperSizeFromAllowedIndex(type, i)), i);
  }
}

// The arguments are positions in the list. Capitals sort before small letters ('W' is 0x57, 'w'
// 0x77) and a prefix before the longer text. The é must come after w, which a comparison of signed
// bytes would turn round.
TEST(CompareListStringsOrdinal, ComparesByCodeOrderWithCase) {
  const std::vector<std::string> list = {"Water", "water", "Water", "W", "\xC3\xA9"};
  EXPECT_EQ(CompareListStringsOrdinal(list, 0, 1), -1);
  EXPECT_EQ(CompareListStringsOrdinal(list, 1, 0), 1);
  EXPECT_EQ(CompareListStringsOrdinal(list, 0, 2), 0);
  EXPECT_EQ(CompareListStringsOrdinal(list, 3, 0), -1);
  EXPECT_EQ(CompareListStringsOrdinal(list, 1, 4), -1);
}

}  // namespace
}  // namespace corvane
