/*
 * Checks the curved shapes and two point helpers against exact integer coordinates. The drawing
 * tests hand a TRecordingCanvas to the function under test and read back the recorded calls, which
 * carry the pen and brush they were made with, so geometry and drawing state are compared without
 * a screen. Y grows downwards, so an anticlockwise turn takes a point from the right of the centre
 * to above it. Expected points are written after rounding, so a changed rounding step can show up
 * as a difference of one unit.
 */
#include "drawing/bezier_shapes.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engineering/recording_canvas.h"

namespace corvane {
namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

using Lines = std::vector<std::string>;

struct BezierTurnCase {
  const char* name;
  TPoint point;
  TPoint centre;
  double angle;
  TPoint expected;
};

class TurnPointAboutTest : public ::testing::TestWithParam<BezierTurnCase> {};

TEST_P(TurnPointAboutTest, TurnsAnticlockwiseOnTheScreen) {
  const BezierTurnCase& c = GetParam();
  // The seed lies far from the expected points, so a call that returned without writing result
  // would fail, even for the infinite angle, where the point must come back unturned.
  TPoint result{-999, -999};
  TurnPointAbout(c.point, c.centre, result, c.angle);
  EXPECT_EQ(result, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Points, TurnPointAboutTest,
    ::testing::Values(BezierTurnCase{"NoTurn", {13, -4}, {10, 10}, 0, {13, -4}},
                      BezierTurnCase{"EastToNorth", {10, 0}, {0, 0}, std::numbers::pi / 2, {0, -10}},
                      BezierTurnCase{"WestToSouth", {0, 4}, {10, 4}, std::numbers::pi / 2, {10, 14}},
                      BezierTurnCase{"HalfTurn", {15, 12}, {10, 10}, std::numbers::pi, {5, 8}},
                      // (10, 0) by 30 degrees: (8.66, -5) rounded.
                      BezierTurnCase{"ThirtyDegrees", {10, 0}, {0, 0}, std::numbers::pi / 6, {9, -5}},
                      BezierTurnCase{"NotFinite", {3, 4}, {0, 0}, std::numeric_limits<double>::infinity(), {3, 4}}),
    [](const ::testing::TestParamInfo<BezierTurnCase>& info) { return std::string(info.param.name); });

// Seven points make two cubic arcs: a start, then two control points and an end for each arc. They
// run from (0, 4) over the top to (19, 4) and back underneath, with control heights 4 - 7 = -3 and
// 4 + 7 = 11.
TEST(BezierShapesTest, EllipseCurveIsTwoArcsThroughTheBoxSides) {
  TRecordingCanvas canvas;
  canvas.Pen.Color = kBlue;
  // k = Round(10 x 0.654) = 7, centre (10, 4), right edge 19.
  DrawBezierEllipse(canvas, 0, 0, 20, 10, 0);
  ASSERT_EQ(canvas.Descriptions(), Lines({"PolyBezier 0,4 0,-3 19,-3 19,4 19,11 0,11 0,4"}));
  EXPECT_EQ(canvas.Calls()[0].Pen.Color, kBlue);
}

// The pivot is the same centre (10, 4): the left point (0, 4) lies 10 to its left, so a quarter
// turn anticlockwise puts it 10 below, at (10, 14).
TEST(BezierShapesTest, TurnedEllipseCurveTurnsEveryPointAboutTheCentre) {
  TRecordingCanvas canvas;
  DrawBezierEllipse(canvas, 0, 0, 20, 10, std::numbers::pi / 2);
  ASSERT_EQ(canvas.Descriptions(), Lines({"PolyBezier 10,14 3,14 3,-5 10,-5 17,-5 17,14 10,14"}));
}

TEST(BezierShapesTest, FilledShapeUsesTheCurrentPenAndBrushNotItsColour) {
  TRecordingCanvas canvas;
  canvas.Pen.Color = kBlue;
  canvas.Brush = TBrush{0xFFFFFF, TBrushStyle::Solid};
  FillBezierShapeWithColor(canvas, -5, -9, 5, 9, 0, kRed);
  // k = Round(18 x 0.654) = 12, centre (0, -1), right edge 4.
  ASSERT_EQ(canvas.Descriptions(), Lines({"ClosedPolyBezier -5,-1 -5,-13 4,-13 4,-1 4,11 -5,11 -5,-1"}));
  EXPECT_EQ(canvas.Calls()[0].Pen.Color, kBlue);
  EXPECT_EQ(canvas.Calls()[0].Brush, (TBrush{0xFFFFFF, TBrushStyle::Solid}));
  EXPECT_EQ(canvas.Pen.Color, kBlue);
}

TEST(BezierShapesTest, FillBezierShapeWithAClearBrushIsOutlinedOnly) {
  TRecordingCanvas canvas;
  canvas.Brush.Style = TBrushStyle::Clear;
  FillBezierShape(canvas, 0, 0, 20, 10, 0, kRed);
  ASSERT_EQ(canvas.CallsOf(TCanvasOp::ClosedPolyBezier).size(), 1u);
  EXPECT_EQ(canvas.Calls()[0].Brush.Style, TBrushStyle::Clear);
}

TEST(BezierShapesTest, DeletePointRangeMovesTheLaterPointsDown) {
  std::vector<TPoint> points;
  for (int i = 0; i < 17; ++i) points.push_back(TPoint{i, -i});
  // Both ends of the range are removed: 0 to 5 takes six of the 17 points, and the old point 6
  // becomes point 0.
  DeletePointRange(points, 0, 5);
  ASSERT_EQ(points.size(), 11u);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(points[static_cast<std::size_t>(i)], (TPoint{i + 6, -i - 6}));
  DeletePointRange(points, 10, 10);  // the last one
  EXPECT_EQ(points.size(), 10u);
  DeletePointRange(points, 5, 10);  // beyond the end: nothing
  // A reversed range and a negative start must also leave the ten points alone.
  DeletePointRange(points, 3, 2);
  DeletePointRange(points, -1, 2);
  EXPECT_EQ(points.size(), 10u);
}

TEST(BezierShapesTest, RoundedBodyIsFilledBelowItsChordThenOutlined) {
  TRecordingCanvas canvas;
  canvas.Pen.Color = kBlue;
  DrawRoundedBodyWithFill(canvas, -12, -12, 12, 12, 0, kRed);
  // The fill has to come first, or it would paint over the curve. It borrows the pen in red, and
  // the pen is blue again for the outline, while the brush stays red afterwards.
  ASSERT_EQ(canvas.Calls().size(), 2u);
  const TCanvasCall& fill = canvas.Calls()[0];
  ASSERT_EQ(fill.Op, TCanvasOp::Polygon);
  EXPECT_EQ(fill.Pen.Color, kRed);
  EXPECT_EQ(fill.Brush, (TBrush{kRed, TBrushStyle::Solid}));
  // From a quarter into the lower right arc, (10, 5), round the bottom and
  // the left side to the middle of the upper left arc, (-8, -9), in steps of
  // an eighth of an arc, and back to the first point.
  ASSERT_EQ(fill.Points.size(), 20u);
  EXPECT_EQ(fill.Points.front(), (TPoint{10, 5}));
  // The first arc is entered at a quarter, so six eighths finish it; eight more cross the lower
  // left arc and four reach the middle of the last one, which is index 18.
  EXPECT_EQ(fill.Points[6], (TPoint{0, 12}));
  EXPECT_EQ(fill.Points[18], (TPoint{-8, -9}));
  EXPECT_EQ(fill.Points.back(), fill.Points.front());
  // kv = 20, kh = 16, centre (0, -1), right edge 11.
  const TCanvasCall& outline = canvas.Calls()[1];
  EXPECT_EQ(outline.Describe(),
            "PolyBezier -12,-1 -12,-8 -4,-12 0,-12 4,-12 11,-8 11,-1 11,8 4,12 0,12 -4,12 -12,8 -12,-1");
  EXPECT_EQ(outline.Pen.Color, kBlue);
  EXPECT_EQ(canvas.Brush, (TBrush{kRed, TBrushStyle::Solid}));
}

TEST(BezierShapesTest, RoundedBodyTurnedBackwardsIsFilledFromTheUpperRight) {
  TRecordingCanvas canvas;
  // The angle is far too small to move a rounded point, but its sign alone moves the start of the
  // fill to the upper right arc.
  DrawRoundedBodyWithFill(canvas, -12, -12, 12, 12, -1e-9, kRed);
  const TCanvasCall& fill = canvas.Calls()[0];
  ASSERT_EQ(fill.Points.size(), 20u);
  // The middle of the upper right arc, then down the right side.
  EXPECT_EQ(fill.Points.front(), (TPoint{7, -9}));
  EXPECT_EQ(fill.Points[4], (TPoint{11, -1}));
  // Four steps end the first arc, eight cross the lower right one and six stop three quarters into
  // the lower left one: 4 + 8 + 6 = 18.
  EXPECT_EQ(fill.Points[18], (TPoint{-11, 5}));
  EXPECT_EQ(fill.Points.back(), fill.Points.front());
}

}  // namespace
}  // namespace corvane
