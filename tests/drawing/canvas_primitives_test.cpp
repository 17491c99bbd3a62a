/*
 * Fixes what the small drawing helpers put on a canvas and the pen and brush they leave behind.
 * Each drawing test sets up a TRecordingCanvas, calls one helper, then compares the recorded calls
 * as text and looks at the drawing state twice: as stored with a call, and as left on the canvas.
 * The two can differ, and the state left behind matters because the next shape drawn inherits it.
 * Arrow heads run as a table of cases, since their corners depend on direction, size and the
 * isometric settings.
 */
#include "drawing/canvas_primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engineering/isometric.h"
#include "engineering/recording_canvas.h"

namespace corvane {
namespace {

constexpr TColor kPrimitiveRed = 0x0000FF;
constexpr TColor kPrimitiveBlue = 0xFF0000;
constexpr TColor kPrimitiveYellow = 0x00FFFF;

using Lines = std::vector<std::string>;

TEST(CanvasPrimitivesTest, FilledRectangleLeavesTheBrushClear) {
  TRecordingCanvas canvas;
  canvas.Pen.Width = 3;
  DrawFilledRectangle(canvas, 10, 20, 30, 40, kPrimitiveBlue);
  ASSERT_EQ(canvas.Descriptions(), Lines({"Rectangle 10,20 30,40"}));
  // The recorded call keeps the brush as it was at drawing time, so it is still solid here
  // although the canvas brush is clear once the helper has returned.
  const TCanvasCall& call = canvas.Calls()[0];
  EXPECT_EQ(call.Brush, (TBrush{kPrimitiveBlue, TBrushStyle::Solid}));
  EXPECT_EQ(call.Pen.Width, 0);
  EXPECT_EQ(call.Pen.Color, kPrimitiveBlue);
  EXPECT_EQ(canvas.Brush.Style, TBrushStyle::Clear);
}

TEST(CanvasPrimitivesTest, FilledDotLeavesTheBrushSolid) {
  TRecordingCanvas canvas;
  DrawFilledDot(canvas, 100, 50, 7, kPrimitiveYellow);
  // The box is centre minus and plus radius: 100 - 7 = 93 and 50 - 7 = 43, up to 107 and 57.
  ASSERT_EQ(canvas.Descriptions(), Lines({"Ellipse 93,43 107,57"}));
  EXPECT_EQ(canvas.Calls()[0].Pen.Width, 0);
  EXPECT_EQ(canvas.Calls()[0].Pen.Color, kPrimitiveYellow);
  EXPECT_EQ(canvas.Brush, (TBrush{kPrimitiveYellow, TBrushStyle::Solid}));
}

TEST(CanvasPrimitivesTest, CircleOutlineHasAClearBrush) {
  TRecordingCanvas canvas;
  DrawCircleOutline(canvas, 0, 0, 12, kPrimitiveRed);
  ASSERT_EQ(canvas.Descriptions(), Lines({"Ellipse -12,-12 12,12"}));
  // The brush takes the colour as well as the clear style, so a caller that later sets only the
  // style to solid would fill in red.
  EXPECT_EQ(canvas.Calls()[0].Brush, (TBrush{kPrimitiveRed, TBrushStyle::Clear}));
  EXPECT_EQ(canvas.Calls()[0].Pen.Color, kPrimitiveRed);
}

TEST(CanvasPrimitivesTest, SquareAboutCentreKeepsPenAndBrush) {
  TRecordingCanvas canvas;
  // Pen and brush are set in full beforehand, so the comparisons below notice a change to any of
  // their fields.
  canvas.Pen = TPen{kPrimitiveRed, 2, TPenStyle::Dot, TPenMode::Copy};
  canvas.Brush = TBrush{kPrimitiveBlue, TBrushStyle::Cross};
  DrawSquareAboutCentre(canvas, 40, 80, 5);
  ASSERT_EQ(canvas.Descriptions(), Lines({"Rectangle 35,75 45,85"}));
  EXPECT_EQ(canvas.Calls()[0].Pen, (TPen{kPrimitiveRed, 2, TPenStyle::Dot, TPenMode::Copy}));
  EXPECT_EQ(canvas.Calls()[0].Brush, (TBrush{kPrimitiveBlue, TBrushStyle::Cross}));
}

TEST(CanvasPrimitivesTest, StyledRectangleKeepsThePenWidth) {
  TRecordingCanvas canvas;
  canvas.Pen.Width = 4;
  DrawStyledRectangle(canvas, 1, 2, 3, 4, kPrimitiveBlue, TPenStyle::Dash, TBrushStyle::BDiagonal);
  ASSERT_EQ(canvas.Descriptions(), Lines({"Rectangle 1,2 3,4"}));
  EXPECT_EQ(canvas.Calls()[0].Pen, (TPen{kPrimitiveBlue, 4, TPenStyle::Dash, TPenMode::Copy}));
  EXPECT_EQ(canvas.Calls()[0].Brush, (TBrush{kPrimitiveBlue, TBrushStyle::BDiagonal}));
}

TEST(CanvasPrimitivesTest, IsometricSelectionOutlineIsOneOpenPolyline) {
  // These are output arguments: the corner function must fill them before the drawing call reads
  // them.
  int x1, y1, x2, y2, x3, y3, x4, y4;
  GetIsometricSelectionCorners(0, 0, 80, 0, x1, y1, x2, y2, x3, y3, x4, y4);
  TRecordingCanvas canvas;
  DrawStyledQuadrilateral(canvas, x1, y1, x2, y2, x3, y3, x4, y4, kPrimitiveBlue, TPenStyle::Dot, TBrushStyle::Clear);
  // Four corners need five points, because a polyline, unlike a polygon, does not join its last
  // point to its first.
  ASSERT_EQ(canvas.Descriptions(), Lines({"Polyline 0,0 40,-20 80,0 40,20 0,0"}));
  EXPECT_EQ(canvas.Calls()[0].Pen.Color, kPrimitiveBlue);
  EXPECT_EQ(canvas.Calls()[0].Pen.Style, TPenStyle::Dot);
  EXPECT_EQ(canvas.Calls()[0].Brush, (TBrush{kPrimitiveBlue, TBrushStyle::Clear}));
}

// The arrow runs from (x1, y1) to its tip (x2, y2). A halfWidth of 5 with a lengthFactor of 2 sets
// the base 5 x 2 = 10 behind the tip, so a level arrow ending at (100, 0) has base corners (90,
// -5) and (90, 5).
struct ArrowCase {
  const char* name;
  int x1, y1, x2, y2;
  int halfWidth;
  double lengthFactor;
  // With zero here the plain triangle is drawn even when isoAngle is set; the two sloped cases
  // differ in this value alone.
  double isoSwitchAngle;
  double isoAngle;
  const char* expected;  // "" when nothing is drawn
};

class FilledArrowHeadTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(FilledArrowHeadTest, DrawsTheTriangleBehindItsTip) {
  const ArrowCase& c = GetParam();
  TRecordingCanvas canvas;
  // Starts from a wide pen and a clear brush, so the checks at the end show that the helper itself
  // changed them.
  canvas.Pen.Width = 3;
  canvas.Brush.Style = TBrushStyle::Clear;
  DrawFilledArrowHead(canvas, c.x1, c.y1, c.x2, c.y2, c.halfWidth, c.lengthFactor, kPrimitiveYellow, kPrimitiveRed,
                      c.isoSwitchAngle, c.isoAngle);
  // No drawing means a list without entries; a list holding one empty line would not compare equal
  // to it.
  const Lines expected = std::string(c.expected).empty() ? Lines{} : Lines{c.expected};
  EXPECT_EQ(canvas.Descriptions(), expected);
  // Set so whether or not anything was drawn.
  EXPECT_EQ(canvas.Pen.Width, 0);
  EXPECT_EQ(canvas.Pen.Color, kPrimitiveRed);
  EXPECT_EQ(canvas.Brush, (TBrush{kPrimitiveYellow, TBrushStyle::Solid}));
}

// One down for two across, the same slope as the line to (40, 20) in the sloped cases. It is const
// because std::atan is not guaranteed to work in a constexpr.
const double kPrimitiveIsoSlope = std::atan(0.5);

INSTANTIATE_TEST_SUITE_P(
    Heads, FilledArrowHeadTest,
    ::testing::Values(
        ArrowCase{"ToTheRight", 0, 0, 100, 0, 5, 2.0, 0, 0, "Polygon 100,0 90,-5 90,5"},
        ArrowCase{"Downwards", 0, 0, 0, 100, 5, 2.0, 0, 0, "Polygon 0,100 5,90 -5,90"},
        ArrowCase{"LevelIgnoresIso", 0, 0, 100, 0, 5, 2.0, 1, kPrimitiveIsoSlope, "Polygon 100,0 90,-5 90,5"},
        ArrowCase{"VerticalIgnoresIso", 0, 0, 0, 100, 5, 2.0, 1, kPrimitiveIsoSlope, "Polygon 0,100 5,90 -5,90"},
        ArrowCase{"SlopedPlain", 0, 0, 40, 20, 5, 2.0, 0, kPrimitiveIsoSlope, "Polygon 40,20 33,12 29,20"},
        // Base corners turned upright about their midpoint (31, 16), shortened by
        // cos(pi/6), the upper one raised by 1.
        ArrowCase{"SlopedIsometric", 0, 0, 40, 20, 5, 2.0, 1, kPrimitiveIsoSlope, "Polygon 40,20 31,11 31,20"},
        ArrowCase{"ZeroLength", 7, 7, 7, 7, 5, 2.0, 1, kPrimitiveIsoSlope, ""}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

TEST(CanvasPrimitivesTest, OpenArrowHeadDrawsTwoStrokesFromTheTip) {
  TRecordingCanvas canvas;
  canvas.Pen.Width = 3;
  DrawOpenArrowHead(canvas, 0, 0, 100, 0, 5, 2.0, kPrimitiveYellow, kPrimitiveRed);
  // A LineTo entry shows both ends of its stroke. The second MoveTo takes the pen back to the tip;
  // without it the lower stroke would start at (90, -5).
  EXPECT_EQ(canvas.Descriptions(), Lines({"MoveTo 100,0", "LineTo 100,0 90,-5", "MoveTo 100,0", "LineTo 100,0 90,5"}));
  // The width of 3 survives here, whereas the filled head sets it to 0.
  EXPECT_EQ(canvas.Pen, (TPen{kPrimitiveRed, 3, TPenStyle::Solid, TPenMode::Copy}));
  EXPECT_EQ(canvas.Brush, (TBrush{kPrimitiveYellow, TBrushStyle::Solid}));
}

TEST(CanvasPrimitivesTest, ZeroLengthOpenArrowHeadDrawsNothing) {
  TRecordingCanvas canvas;
  DrawOpenArrowHead(canvas, 3, 4, 3, 4, 5, 2.0, kPrimitiveYellow, kPrimitiveRed);
  EXPECT_TRUE(canvas.Calls().empty());
  EXPECT_EQ(canvas.Pen.Color, kPrimitiveRed);
  EXPECT_EQ(canvas.Brush, (TBrush{kPrimitiveYellow, TBrushStyle::Solid}));
}

TEST(CanvasPrimitivesTest, ZoomInMarkerIsADotWithARedPlus) {
  TRecordingCanvas canvas;
  DrawZoomInMarker(canvas, 100, 100, 7, kPrimitiveYellow);  // inset Round(3.5) = 4
  // Both strokes keep the inset from the dot's box: 93 + 4 = 97 to 107 - 4 = 103.
  EXPECT_EQ(canvas.Descriptions(), Lines({"Ellipse 93,93 107,107", "MoveTo 97,100", "LineTo 97,100 103,100",
                                          "MoveTo 100,97", "LineTo 100,97 100,103"}));
  // Call 2 is the horizontal LineTo, after the dot and the MoveTo.
  EXPECT_EQ(canvas.Calls()[2].Pen.Width, 5);
  EXPECT_EQ(canvas.Calls()[2].Pen.Color, kPrimitiveRed);
  EXPECT_EQ(canvas.Pen.Width, 5);
  EXPECT_EQ(canvas.Pen.Color, kPrimitiveRed);
}

TEST(CanvasPrimitivesTest, ZoomOutMarkerIsADotWithARedMinus) {
  TRecordingCanvas canvas;
  DrawZoomOutMarker(canvas, 100, 100, 5, kPrimitiveYellow);  // inset Round(2.5) = 2
  // Halves round to the even neighbour, so 2.5 gives 2 and the bar runs from 97 to 103; an inset
  // of 3 would shorten it to 98 to 102.
  EXPECT_EQ(canvas.Descriptions(), Lines({"Ellipse 95,95 105,105", "MoveTo 97,100", "LineTo 97,100 103,100"}));
}

}  // namespace
}  // namespace corvane
