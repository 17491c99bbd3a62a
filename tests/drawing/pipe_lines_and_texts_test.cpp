/*
 * Checks drawing functions for pipes, arrows, labels and colour keys against a canvas that records
 * calls instead of painting. Each recorded call keeps the pen, brush and font in force when it was
 * made, so the tests can tell the state used for a stroke from the state left on the canvas
 * afterwards. Descriptions give the geometry as text in drawing order, which also fixes what lies
 * on top. Expected coordinates are whole numbers, so many cases pin down how a computed position
 * is rounded or cut.
 */
#include "drawing/pipe_lines_and_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/canvas_primitives.h"
#include "engineering/recording_canvas.h"
#include "support/decimal_separator_scope.h"

namespace corvane {
namespace {

// Red is the lowest byte of a colour and blue the highest, so yellow, red plus green, is 0x00FFFF.
constexpr TColor kLineRed = 0x0000FF;
constexpr TColor kLineBlue = 0xFF0000;
constexpr TColor kLineGreen = 0x00FF00;
constexpr TColor kLineYellow = 0x00FFFF;

using Lines = std::vector<std::string>;

TEST(PipeLinesTest, JointSymbolDrawsInCopyMode) {
  TRecordingCanvas canvas;
  // The canvas starts with a mode and a width the symbol must not inherit; the recorded pen has to
  // show Copy and 0.
  canvas.Pen.Mode = TPenMode::Xor;
  canvas.Pen.Width = 3;
  DrawJointSymbol(canvas, 40, 80, 4, kLineGreen, kLineBlue);
  // The size is a radius: 40 - 4 = 36 and 40 + 4 = 44 across, 80 - 4 = 76 and 80 + 4 = 84 down.
  ASSERT_EQ(canvas.Descriptions(), Lines({"Ellipse 36,76 44,84"}));
  EXPECT_EQ(canvas.Calls()[0].Pen, (TPen{kLineBlue, 0, TPenStyle::Solid, TPenMode::Copy}));
  EXPECT_EQ(canvas.Calls()[0].Brush, (TBrush{kLineGreen, TBrushStyle::Solid}));
}

TEST(PipeLinesTest, PipeLineTakesWidthAndLineStyle) {
  TRecordingCanvas canvas;
  DrawPipeLine(canvas, 0, 0, 80, 40, kLineRed, 3, TBrushStyle::Cross);
  ASSERT_EQ(canvas.Descriptions(), Lines({"MoveTo 0,0", "LineTo 0,0 80,40"}));
  EXPECT_EQ(canvas.Calls()[1].Pen.Width, 3);
  EXPECT_EQ(canvas.Calls()[1].Pen.Color, kLineRed);
  EXPECT_EQ(canvas.Calls()[1].Brush, (TBrush{kLineRed, TBrushStyle::Cross}));
  // The width stays on the canvas after the call, unlike with DrawPipeHighlight, so whatever is
  // drawn next has to set its own.
  EXPECT_EQ(canvas.Pen.Width, 3);
}

TEST(PipeLinesTest, PipeHighlightSetsThePenWidthBack) {
  TRecordingCanvas canvas;
  DrawPipeHighlight(canvas, 0, 0, 80, 0, kLineYellow, 9, TBrushStyle::Solid);
  EXPECT_EQ(canvas.Calls()[1].Pen.Width, 9);
  EXPECT_EQ(canvas.Pen.Width, 0);
}

TEST(PipeLinesTest, ClosedPipeIsDottedWithTwoCrosses) {
  TRecordingCanvas canvas;
  DrawClosedPipeLine(canvas, 0, 0, 100, 0, kLineRed);
  // The crosses sit 10 units in from either end, at x = 10 and x = 90. Each stroke runs from 3
  // units before the centre to 4 beyond it, as from 7,-3 to 14,4.
  ASSERT_EQ(canvas.Descriptions(),
            Lines({"MoveTo 0,0", "LineTo 0,0 100,0", "MoveTo 7,-3", "LineTo 7,-3 14,4", "MoveTo 13,-3",
                   "LineTo 13,-3 6,4", "MoveTo 87,-3", "LineTo 87,-3 94,4", "MoveTo 93,-3", "LineTo 93,-3 86,4"}));
  EXPECT_EQ(canvas.Calls()[1].Pen.Style, TPenStyle::Dot);
  EXPECT_EQ(canvas.Calls()[1].Brush, (TBrush{kLineRed, TBrushStyle::BDiagonal}));
  // Call 3 is the first stroke of a cross. The pen must go back to solid after the dotted line, or
  // the crosses would be dotted too.
  EXPECT_EQ(canvas.Calls()[3].Pen.Style, TPenStyle::Solid);
}

TEST(PipeLinesTest, ClosedPipeCrossesTurnWithTheLine) {
  TRecordingCanvas canvas;
  // Downwards: the crosses at (0, 10) and (0, 90) turned by a quarter.
  DrawClosedPipeLine(canvas, 0, 0, 0, 100, kLineRed);
  // A quarter turn takes an offset (dx, dy) to (-dy, dx). The start (-3, -3) becomes (3, -3),
  // which gives 3,7 around (0, 10), and the end (4, 4) becomes (-4, 4), which gives -4,14.
  EXPECT_EQ(canvas.Calls()[2].Describe(), "MoveTo 3,7");
  EXPECT_EQ(canvas.Calls()[3].Describe(), "LineTo 3,7 -4,14");
}

// Serves two suites that read the distance in opposite directions: back from the line's end for
// flow arrows, onwards past it for arrows beyond the end. The name becomes part of the test name,
// so it must be unique within its suite and free of spaces.
struct TipCase {
  const char* name;
  int x1, y1, x2, y2, distance;
  const char* expected;
};

class FlowArrowTest : public ::testing::TestWithParam<TipCase> {};

TEST_P(FlowArrowTest, PutsTheTipDistanceBeforeTheEnd) {
  const TipCase& c = GetParam();
  TRecordingCanvas canvas;
  DrawFlowArrow(canvas, c.x1, c.y1, c.x2, c.y2, c.distance, kLineBlue, 0, 0);
  // The polygon lists the tip first, then the two base corners, 9 units back and 3 to either side.
  // For the line to 40,20 the base centre is 31.95,15.98 and the corners 33.29,13.29 and
  // 30.61,18.67, rounded to 33,13 and 31,19.
  ASSERT_EQ(canvas.Descriptions(), Lines({c.expected}));
  EXPECT_EQ(canvas.Calls()[0].Pen.Color, kLineBlue);
  EXPECT_EQ(canvas.Calls()[0].Brush, (TBrush{kLineBlue, TBrushStyle::Solid}));
}

INSTANTIATE_TEST_SUITE_P(Tips, FlowArrowTest,
                         ::testing::Values(TipCase{"RightDistanceZero", 0, 0, 100, 0, 0, "Polygon 100,0 91,-3 91,3"},
                                           TipCase{"SlopedDistanceZero", 0, 0, 40, 20, 0, "Polygon 40,20 33,13 31,19"},
                                           TipCase{"DownDistanceZero", 0, 0, 0, 100, 0, "Polygon 0,100 3,91 -3,91"},
                                           TipCase{"RightDistanceTen", 0, 0, 100, 0, 10, "Polygon 90,0 81,-3 81,3"},
                                           TipCase{"LeftDistanceTen", 100, 0, 0, 0, 10, "Polygon 10,0 19,3 19,-3"},
                                           TipCase{"UpDistanceTen", 0, 100, 0, 0, 10, "Polygon 0,10 -3,19 3,19"},
                                           // m = 0.5, s = 10 / sqrt(1.25) = 8.944: x = 91.06, y = 45.53.
                                           TipCase{"SlopedDistanceTen", 0, 0, 100, 50, 10,
                                                   "Polygon 91,46 84,39 82,45"}),
                         [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

// A line of slope 0.5 keeps the isometric arguments, while one of slope 2 is drawn as if both were
// 0. Each is compared with a plain arrow head of the same tip and size, so no coordinates are
// spelled out here.
TEST(FlowArrowTest, SteepLinesDropTheIsometricAngles) {
  const double iso = std::atan(0.5);
  TRecordingCanvas flat;
  DrawFlowArrow(flat, 0, 0, 40, 20, 0, kLineBlue, 1, iso);
  TRecordingCanvas flatPlain;
  DrawFilledArrowHead(flatPlain, 0, 0, 40, 20, 3, 3.0, kLineBlue, kLineBlue, 1, iso);
  EXPECT_EQ(flat.Descriptions(), flatPlain.Descriptions());

  TRecordingCanvas steep;
  DrawFlowArrow(steep, 0, 0, 20, 40, 0, kLineBlue, 1, iso);
  TRecordingCanvas steepPlain;
  // Only the last two arguments differ in kind from the flat case: zeros stand in for 1 and iso.
  DrawFilledArrowHead(steepPlain, 0, 0, 20, 40, 3, 3.0, kLineBlue, kLineBlue, 0, 0);
  EXPECT_EQ(steep.Descriptions(), steepPlain.Descriptions());
}

TEST(FlowArrowTest, OpenArrowIsTwoStrokes) {
  TRecordingCanvas canvas;
  DrawOpenFlowArrow(canvas, 0, 0, 100, 0, 5, kLineRed);
  // The tip lies 5 units before the end, at 95,0. Both strokes start there and go 8 back and 4
  // aside, with no base line to close the head.
  EXPECT_EQ(canvas.Descriptions(), Lines({"MoveTo 95,0", "LineTo 95,0 87,-4", "MoveTo 95,0", "LineTo 95,0 87,4"}));
  EXPECT_EQ(canvas.Brush, (TBrush{kLineRed, TBrushStyle::Solid}));
}

class ArrowBeyondLineEndTest : public ::testing::TestWithParam<TipCase> {};

TEST_P(ArrowBeyondLineEndTest, PutsTheTipDistanceBeyondTheEnd) {
  const TipCase& c = GetParam();
  TRecordingCanvas canvas;
  // Half the base is 4 and the length 4 x 2.0 = 8, so a tip at 110,0 has its base at x = 102. The
  // first colour fills the head and the second outlines it.
  DrawArrowBeyondLineEnd(canvas, c.x1, c.y1, c.x2, c.y2, 4, 2.0, c.distance, kLineYellow, kLineRed, 0, 0);
  ASSERT_EQ(canvas.Descriptions(), Lines({c.expected}));
  EXPECT_EQ(canvas.Calls()[0].Pen.Color, kLineRed);
  EXPECT_EQ(canvas.Calls()[0].Brush, (TBrush{kLineYellow, TBrushStyle::Solid}));
}

INSTANTIATE_TEST_SUITE_P(Tips, ArrowBeyondLineEndTest,
                         ::testing::Values(TipCase{"Right", 0, 0, 100, 0, 10, "Polygon 110,0 102,-4 102,4"},
                                           TipCase{"Left", 100, 0, 0, 0, 10, "Polygon -10,0 -2,4 -2,-4"},
                                           TipCase{"Down", 0, 0, 0, 100, 10, "Polygon 0,110 4,102 -4,102"},
                                           TipCase{"Up", 0, 100, 0, 0, 10, "Polygon 0,-10 -4,-2 4,-2"},
                                           TipCase{"OnTheEnd", 0, 0, 100, 0, 0, "Polygon 100,0 92,-4 92,4"}),
                         [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

// The dot comes first in the list because later calls paint over it; drawn last, it would hide the
// tip. Its radius is 7 around the line's end.
TEST(ArrowLineTest, HighlightedEndPutsTheDotUnderTheTip) {
  TRecordingCanvas canvas;
  DrawArrowLineHighlightEnd(canvas, 0, 0, 100, 0, kLineRed, true);
  ASSERT_EQ(canvas.Descriptions(),
            Lines({"Ellipse 93,-7 107,7", "MoveTo 0,0", "LineTo 0,0 100,0", "Polygon 100,0 91,-3 91,3"}));
  EXPECT_EQ(canvas.Calls()[0].Brush.Color, kLineYellow);
  // Call 2 is the shaft, whose pen must be set anew after the dot has been drawn.
  EXPECT_EQ(canvas.Calls()[2].Pen, (TPen{kLineRed, 0, TPenStyle::Solid, TPenMode::Copy}));
}

TEST(ArrowLineTest, HighlightedStartPutsTheDotAtTheStartAndTheTipFourBack) {
  TRecordingCanvas canvas;
  DrawArrowLineHighlightStart(canvas, 0, 0, 100, 0, kLineRed, true);
  ASSERT_EQ(canvas.Descriptions(),
            Lines({"Ellipse -7,-7 7,7", "MoveTo 0,0", "LineTo 0,0 100,0", "Polygon 96,0 87,-3 87,3"}));
  // Without the highlight only the ellipse is missing; the tip stays at 96, 4 units before the
  // end.
  TRecordingCanvas plain;
  DrawArrowLineHighlightStart(plain, 0, 0, 100, 0, kLineRed, false);
  EXPECT_EQ(plain.Descriptions(), Lines({"MoveTo 0,0", "LineTo 0,0 100,0", "Polygon 96,0 87,-3 87,3"}));
}

TEST(TextTest, RotatedTextSetsItsFontAndTurn) {
  TRecordingCanvas canvas;
  // Font name, brush style and pen width are set to values the text must replace.
  canvas.Font.Name = "Courier New";
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.Pen.Width = 4;
  DrawRotatedText(canvas, 10, 20, "P-12", -90, kLineBlue, 9, TFontStyles{true, false, false, false});
  ASSERT_EQ(canvas.Descriptions(), Lines({"TextOut 10,20 \"P-12\""}));
  const TCanvasCall& call = canvas.Calls()[0];
  EXPECT_EQ(call.Font.Name, "Arial");
  EXPECT_EQ(call.Font.Size, 9);
  EXPECT_TRUE(call.Font.Style.Bold);
  EXPECT_EQ(call.Font.Color, kLineBlue);
  // Escapement counts tenths of a degree, so -90 degrees becomes -900.
  EXPECT_EQ(call.Font.Escapement, -900);
  EXPECT_EQ(call.Brush.Style, TBrushStyle::Clear);
  EXPECT_EQ(call.Pen.Width, 0);
  EXPECT_EQ(canvas.Font.Size, 9);
}

TEST(TextTest, ScaledTextIsLevelAt96PixelsPerInchAndLeavesSize7) {
  TRecordingCanvas canvas;
  // Resolution, turn and italics left by earlier drawing must not show in the text.
  canvas.Font.PixelsPerInch = 120;
  canvas.Font.Escapement = 450;
  canvas.Font.Style.Italic = true;
  DrawScaledText(canvas, 5, 6, "12.5", kLineRed, 10);
  const TCanvasCall& call = canvas.Calls()[0];
  EXPECT_EQ(call.Font.PixelsPerInch, 96);
  EXPECT_EQ(call.Font.Size, 10);
  EXPECT_EQ(call.Font.Escapement, 0);
  EXPECT_FALSE(call.Font.Style.Italic);
  EXPECT_EQ(call.Font.Color, kLineRed);
  // The size on the canvas is 7 afterwards, not the 10 used for the text, so a caller cannot count
  // on its own size being kept.
  EXPECT_EQ(canvas.Font.Size, 7);
}

struct LabelCase {
  const char* name;
  int x1, y1, x2, y2;
  const char* text;
  int labelX, labelY;
  // In tenths of a degree, taken from an angle rounded to whole degrees: 26.565 degrees becomes 27
  // and then 270, not 266.
  int escapement;
};

class PipeLabelTest : public ::testing::TestWithParam<LabelCase> {};

// An 8-point Arial font measures 6 units a character and 13 high.
TEST_P(PipeLabelTest, PlacesTheLabelAlongThePipe) {
  const LabelCase& c = GetParam();
  TRecordingCanvas canvas;
  // The label position comes back through these two, and no case expects 0, so a position left
  // unset would be noticed.
  int labelX = 0;
  int labelY = 0;
  DrawPipeLabel(labelX, labelY, canvas, c.x1, c.y1, c.x2, c.y2, 50, c.text, kLineBlue, 8, false);
  EXPECT_EQ(labelX, c.labelX);
  EXPECT_EQ(labelY, c.labelY);
  ASSERT_EQ(canvas.Calls().size(), 1u);
  EXPECT_EQ(canvas.Calls()[0].Describe(),
            "TextOut " + std::to_string(c.labelX) + "," + std::to_string(c.labelY) + " \"" + c.text + "\"");
  EXPECT_EQ(canvas.Calls()[0].Font.Escapement, c.escapement);
}

// Far wider than the 200-unit pipes: (200 - 600 + 16) x 50 / 100 / 200 = -0.96 would put the label
// before the pipe, hence the limits of 1 % and 99 %. The cases keep a pointer into this string, so
// it must be defined above them and outlive them.
const std::string kLongText(100, 'x');  // 600 units wide

// Both directions of a pipe give the same label place: 100 + 0.51 x 200 = 202 from the left and
// 300 - 0.49 x 200 = 202 from the right.
INSTANTIATE_TEST_SUITE_P(Pipes, PipeLabelTest,
                         ::testing::Values(
                             // f = (200 - 12 + 16) x 50 / 100 / 200 = 0.51; 19 above the line.
                             LabelCase{"LeftToRight", 100, 100, 300, 100, "P1", 202, 81, 0},
                             // Turned round to read from left to right, the fraction mirrored to 0.49.
                             LabelCase{"RightToLeft", 300, 100, 100, 100, "P1", 202, 81, 0},
                             // 26.565 degrees up to the left: a = -153.4 + 180, f = 1 - 0.5179.
                             LabelCase{"RightToLeftSloped", 200, 100, 100, 150, "P1", 144, 107, 270},
                             // Shorter than its text: 1 % along, 99 % when turned round.
                             LabelCase{"ShortPipe", 100, 100, 300, 100, kLongText.c_str(), 102, 81, 0},
                             LabelCase{"ShortPipeTurned", 300, 100, 100, 100, kLongText.c_str(), 102, 81, 0},
                             // Vertical: 20 to the right going down, text at -90 degrees; 20 to
                             // the left going up, at +90.
                             LabelCase{"Down", 100, 100, 100, 300, "P1", 120, 202, -900},
                             LabelCase{"Up", 100, 300, 100, 100, "P1", 80, 198, 900}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST(PipeLabelTest, HighlightPutsAYellowDotAtTheLabelCorner) {
  TRecordingCanvas canvas;
  int labelX = 0;
  int labelY = 0;
  DrawPipeLabel(labelX, labelY, canvas, 100, 100, 300, 100, 50, "P1", kLineBlue, 8, true);
  // The dot has radius 7 and its centre at 205,84, which is 3 right of and 3 below the label
  // corner at 202,81. It is drawn before the text so that the text stays readable.
  ASSERT_EQ(canvas.Descriptions(), Lines({"Ellipse 198,77 212,91", "TextOut 202,81 \"P1\""}));
  EXPECT_EQ(canvas.Calls()[0].Brush, (TBrush{kLineYellow, TBrushStyle::Solid}));
}

// Numbers are written with a decimal point.
class ColorKeyTest : public ::testing::Test {
 private:
  // As a member of the fixture it is in force before a test body starts and until the body has
  // ended.
  testing::TDecimalSeparatorScope decimalPoint_{'.'};
};

TEST_F(ColorKeyTest, MinEqualToMaxLabelsEveryTickAlike) {
  TRecordingCanvas canvas;
  // A 7-point font measures 5 units a character: "5.00" is 20 wide.
  DrawResultsColorKey(canvas, 0, 100, 200, 100, 5, 5, 2, 4, "", 30, kLineBlue, kLineRed, 5, kLineGreen, 7, true);
  const std::vector<TCanvasCall> texts = canvas.CallsOf(TCanvasOp::TextOut);
  // Four intervals have five ticks, and the last argument, true, asks for the one at the end as
  // well. With equal limits the value step is 0, so each label repeats the minimum.
  ASSERT_EQ(texts.size(), 5u);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const int x = static_cast<int>(i) * 50;
    // Labels are centred on their ticks, 20 / 2 = 10 to the left, and sit 2 units below the 5-unit
    // tick: 100 + 5 + 2 = 107.
    EXPECT_EQ(texts[i].Describe(), "TextOut " + std::to_string(x - 10) + ",107 \"5.00\"");
    EXPECT_EQ(texts[i].Font.Color, kLineRed);
  }
}

TEST_F(ColorKeyTest, DrawsAxisTicksLabelsAndTitle) {
  TRecordingCanvas canvas;
  // "0.0" is 15 wide (7 to the left of its tick); "Velocity" is 40.
  DrawResultsColorKey(canvas, 10, 100, 110, 100, 0, 1, 1, 2, "Velocity", 30, kLineBlue, kLineRed, 5, kLineGreen, 7,
                      false);
  // With the last argument false the tick and label at 110 are left out. The title is centred on
  // the axis, 60 - 40 / 2 = 40, and 30 below it.
  ASSERT_EQ(
      canvas.Descriptions(),
      Lines({"MoveTo 10,100", "LineTo 10,100 110,100", "MoveTo 10,100", "LineTo 10,100 10,105", "TextOut 3,107 \"0.0\"",
             "MoveTo 60,100", "LineTo 60,100 60,105", "TextOut 53,107 \"0.5\"", "TextOut 40,130 \"Velocity\""}));
  EXPECT_EQ(canvas.Calls()[1].Pen.Color, kLineBlue);
  EXPECT_EQ(canvas.Calls()[1].Brush.Style, TBrushStyle::Clear);
  EXPECT_EQ(canvas.Calls().back().Font.Color, kLineGreen);
}

TEST_F(ColorKeyTest, NoIntervalsDrawsOnlyTheAxis) {
  TRecordingCanvas canvas;
  DrawResultsColorKey(canvas, 0, 0, 100, 0, 0, 1, 1, 0, "T", 30, kLineBlue, kLineRed, 5, kLineGreen, 7, true);
  // Zero intervals leave no step to place ticks by, so even the requested end tick and the title
  // are dropped.
  EXPECT_EQ(canvas.Descriptions(), Lines({"MoveTo 0,0", "LineTo 0,0 100,0"}));
}

TEST(GradientBarTest, WidthZeroDrawsNothing) {
  TRecordingCanvas canvas;
  DrawGradientBar(canvas, 10, 0, 0, 20, kLineRed, kLineBlue);
  EXPECT_TRUE(canvas.Calls().empty());
  // Brush and pen are set even when no line is drawn, so a caller finds them changed after an
  // empty bar too.
  EXPECT_EQ(canvas.Brush, (TBrush{kLineRed, TBrushStyle::Solid}));
  EXPECT_EQ(canvas.Pen.Width, 0);
}

TEST(GradientBarTest, WidthOneDrawsTwoLinesInBothColours) {
  TRecordingCanvas canvas;
  DrawGradientBar(canvas, 10, 0, 1, 20, kLineRed, kLineBlue);
  // Both edge columns are included, so a bar of width n takes n + 1 lines, here at 10 and 11.
  ASSERT_EQ(canvas.Descriptions(), Lines({"MoveTo 10,0", "LineTo 10,0 10,20", "MoveTo 11,0", "LineTo 11,0 11,20"}));
  EXPECT_EQ(canvas.Calls()[1].Pen.Color, kLineRed);
  EXPECT_EQ(canvas.Calls()[3].Pen.Color, kLineBlue);
}

TEST(GradientBarTest, ChannelStepsAreCutTowardsZero) {
  TRecordingCanvas canvas;
  DrawGradientBar(canvas, 0, 0, 2, 5, 0x000000, 0xFF80FF);
  const std::vector<TCanvasCall> lines = canvas.CallsOf(TCanvasOp::LineTo);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].Pen.Color, 0x7F407Fu);  // 127.5 and 64 cut
  DrawGradientBar(canvas, 0, 0, 2, 5, 0xFF80FF, 0x000000);
  // The canvas still holds the first bar's three lines, so index 4 is the middle of the second
  // bar. The step is cut, not the sum: -127.5 becomes -127, and 255 - 127 = 128 = 0x80, where the
  // rising bar gave 0x7F.
  EXPECT_EQ(canvas.CallsOf(TCanvasOp::LineTo)[4].Pen.Color, 0x804080u);  // 255 - 127
}

TEST(GradientBarTest, SwatchDrawsTheMiddleColumnTwice) {
  TRecordingCanvas canvas;
  DrawColorKeySwatch(canvas, 0, 0, 4, 10, kLineRed, kLineGreen, kLineBlue);
  const std::vector<TCanvasCall> lines = canvas.CallsOf(TCanvasOp::LineTo);
  // Two bars of width 2 make up the swatch, each with three lines. The first ends and the second
  // starts at x = 2, both in the middle colour, so the seam does not show.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2].Points[0].X, 2);
  EXPECT_EQ(lines[2].Pen.Color, kLineGreen);
  EXPECT_EQ(lines[3].Points[0].X, 2);
  EXPECT_EQ(lines[3].Pen.Color, kLineGreen);
  EXPECT_EQ(lines[5].Pen.Color, kLineBlue);
}

}  // namespace
}  // namespace corvane
