/*
 * Checks a canvas that draws nothing to compare by eye but keeps a list of calls, each holding the
 * pen, brush, font and clip in force when it was made. The tests set state, issue calls, then read
 * the list back as text descriptions or as single fields. Text is measured by a fixed arithmetic
 * model, so the expected sizes can be worked by hand. The free functions for font pixel size and
 * rectangle order are tested on plain values without a canvas.
 */
#include "engineering/recording_canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

TEST(RecordingCanvas, KeepsEveryCallWithTheStateAtTheCall) {
  TRecordingCanvas canvas;
  canvas.Pen = TPen{0x0000FF, 2, TPenStyle::Dash, TPenMode::Xor};
  canvas.MoveTo(1, 2);
  canvas.LineTo(10, 2);
  canvas.Brush = TBrush{0x00FF00, TBrushStyle::Cross};
  canvas.Rectangle(0, 0, 5, 6);
  canvas.SetClipRect(TRect{1, 1, 9, 9});
  const std::vector<TPoint> points = {{0, 0}, {4, 0}, {4, 4}};
  canvas.Polyline(points);
  canvas.ClearClipRect();
  canvas.Font.Escapement = 450;
  canvas.TextOut(3, 4, "Hé");
  canvas.Chord(0, 0, 10, 10, 10, 5, 0, 5);

  // Assigning Pen, Brush or Font leaves no entry, so the indexes below count method calls only.
  // LineTo is described with its start, 1,2, which comes from the MoveTo before it.
  EXPECT_EQ(canvas.Descriptions(),
            (std::vector<std::string>{"MoveTo 1,2", "LineTo 1,2 10,2", "Rectangle 0,0 5,6", "SetClipRect 1,1 9,9",
                                      "Polyline 0,0 4,0 4,4", "ClearClipRect", "TextOut 3,4 \"Hé\"",
                                      "Chord 0,0 10,10 10,5 0,5"}));
  const auto& calls = canvas.Calls();
  EXPECT_EQ(calls[1].Pen, (TPen{0x0000FF, 2, TPenStyle::Dash, TPenMode::Xor}));
  EXPECT_EQ(calls[2].Brush, (TBrush{0x00FF00, TBrushStyle::Cross}));
  // The rectangle came before SetClipRect and so has no clip; the polyline at index 4 falls
  // between setting and clearing it.
  EXPECT_FALSE(calls[2].Clip.has_value());
  EXPECT_EQ(calls[4].Clip, (TRect{1, 1, 9, 9}));
  EXPECT_EQ(calls[6].Font.Escapement, 450);
  EXPECT_EQ(canvas.CallsOf(TCanvasOp::TextOut).size(), 1u);
}

TEST(RecordingCanvas, KeepsTheGradientsColours) {
  TRecordingCanvas canvas;
  canvas.GradientFillVertical(TRect{0, 0, 400, 30}, 0xFFE1B7, 0xFFFCF7);
  ASSERT_EQ(canvas.Calls().size(), 1u);
  EXPECT_EQ(canvas.Calls()[0].Describe(), "GradientFillVertical 0,0 400,30");
  // The description gives only the rectangle, so the colours, in start and end order, have to be
  // compared separately.
  EXPECT_EQ(canvas.Calls()[0].Colors, (std::vector<TColor>{0xFFE1B7, 0xFFFCF7}));
}

TEST(RecordingCanvas, PenPositionFollowsMoveAndLineOnly) {
  TRecordingCanvas canvas;
  canvas.MoveTo(5, 5);
  canvas.LineTo(8, 9);
  EXPECT_EQ(canvas.PenPos(), (TPoint{8, 9}));
  const std::vector<TPoint> points = {{0, 0}, {1, 1}};
  canvas.Polyline(points);
  canvas.TextOut(20, 20, "x");
  EXPECT_EQ(canvas.PenPos(), (TPoint{8, 9}));
}

struct ExtentCase {
  int size;
  int pixelsPerInch;
  const char* text;
  int width;
  int height;
};

class RecordingCanvasExtentTest : public ::testing::TestWithParam<ExtentCase> {};

// Width is the character count times half the pixel size, halves rounded up; height is 1.15 times
// the pixel size, rounded. At 11 px, "0.0" gives 3 x 6 = 18 by 13. Empty text has no width but
// keeps its height.
TEST_P(RecordingCanvasExtentTest, MeasuresByTheFixedModel) {
  const ExtentCase& c = GetParam();
  TRecordingCanvas canvas;
  canvas.Font.Size = c.size;
  canvas.Font.PixelsPerInch = c.pixelsPerInch;
  EXPECT_EQ(canvas.TextExtent(c.text), (TSize{c.width, c.height}));
  // Neither rotation nor bold may change the result: the extent is that of the unrotated text.
  canvas.Font.Escapement = 900;
  canvas.Font.Style.Bold = true;
  EXPECT_EQ(canvas.TextExtent(c.text), (TSize{c.width, c.height}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordingCanvasExtentTest,
                         ::testing::Values(
                             //        pt  ppi  text     width  height
                             ExtentCase{8, 96, "0.0", 18, 13},    // 11 px: 6 a character, 12.65 -> 13 high
                             ExtentCase{10, 96, "Head", 28, 15},  // 13.3 -> 13 px: 7, 14.95 -> 15
                             ExtentCase{12, 96, "é°", 16, 18},    // 16 px: 8, 18.4 -> 18; characters, not bytes
                             ExtentCase{8, 72, "", 0, 9},         // 8 px: 4, 9.2 -> 9
                             ExtentCase{9, 96, "ab", 12, 14}));   // 12 px: 6, 13.8 -> 14

TEST(Canvas, FontPixelSizeRoundsPointsToPixels) {
  TFont font;
  EXPECT_EQ(FontPixelSize(font), 11);  // 8 x 96 / 72 = 10.67
  font.Size = 9;
  EXPECT_EQ(FontPixelSize(font), 12);
  // Zero points would be zero pixels; the result is held at 1 or more.
  font.Size = 0;
  EXPECT_EQ(FontPixelSize(font), 1);
}

// Sizes at the ends of the integer range give a size above zero, never an
// overflowed one: 2147483647 points at 96 pixels an inch would be
// 2863311530 pixels, beyond what an int holds.
struct FontSizeCase {
  int size;
  int pixelsPerInch;
  int pixels;
};

class FontPixelSizeAtTheEnds : public ::testing::TestWithParam<FontSizeCase> {};

TEST_P(FontPixelSizeAtTheEnds, StaysAboveZeroAndWithinTheLargest) {
  TFont font;
  font.Size = GetParam().size;
  font.PixelsPerInch = GetParam().pixelsPerInch;
  EXPECT_EQ(FontPixelSize(font), GetParam().pixels);
}

// A negative size counts by its magnitude, so -8 gives 11 as 8 does, while a negative resolution
// falls to 1. The cap is 32767: 24575 x 96 / 72 = 32766.67 rounds up to it, and 24574 gives
// 32765.33, so 32765. The lowest int is written as a subtraction because 2147483648 does not fit
// an int.
INSTANTIATE_TEST_SUITE_P(Sizes, FontPixelSizeAtTheEnds,
                         ::testing::Values(FontSizeCase{2147483647, 96, 32767},
                                           FontSizeCase{-2147483647 - 1, 96, 32767}, FontSizeCase{-1, 96, 1},
                                           FontSizeCase{-8, 96, 11}, FontSizeCase{24575, 96, 32767},
                                           FontSizeCase{24574, 96, 32765}, FontSizeCase{8, 2147483647, 32767},
                                           FontSizeCase{8, -5, 1}));

// In the first case top 340 and bottom 20 change places while left and right stay; a rectangle
// already in order comes back unchanged.
TEST(Canvas, NormalizedRectPutsCornersInOrder) {
  EXPECT_EQ(NormalizedRect(TRect{50, 340, 450, 20}), (TRect{50, 20, 450, 340}));
  EXPECT_EQ(NormalizedRect(TRect{1, 2, 3, 4}), (TRect{1, 2, 3, 4}));
}

}  // namespace
}  // namespace corvane
