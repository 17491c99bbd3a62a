/*
 * Checks the tank and end pressure pictures by drawing them on a recording canvas and comparing
 * the recorded calls, as text or by the pen and brush in force at a call. A table holds the plan
 * picture at scale 1 for each index, including indices that draw nothing; separate tests cover
 * position, scale, colours, pen width and the isometric view. There the round shapes are compared
 * with what the Bezier helpers draw in a box worked out beforehand. Many checks address calls by
 * position, so a changed drawing order fails them even if the picture looks the same.
 */
#include "drawing/tank_symbols.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "drawing/bezier_shapes.h"
#include "engineering/recording_canvas.h"

namespace corvane {
namespace {

constexpr TColor kTankLiquid = 0xFF8000;
constexpr TColor kTankBlack = 0x000000;
const double kTankIsoSlope = std::atan(0.5);

using Lines = std::vector<std::string>;

// A ray is two calls, and the recorded LineTo names its start as well as its end: from "2,0" to
// "17,0" gives "MoveTo 2,0" and "LineTo 2,0 17,0".
Lines Rays(const std::string& from, const std::vector<std::string>& ends) {
  Lines lines;
  for (const std::string& end : ends) {
    lines.push_back("MoveTo " + from);
    lines.push_back("LineTo " + from + " " + end);
  }
  return lines;
}

// The first list comes by value, so appending to it leaves the shared outlines unchanged for the
// next case.
Lines Concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct PictureCase {
  const char* name;
  // Chooses the routine that index goes to: tanks when true, end pressures otherwise.
  bool tank;
  int index;
  Lines expected;
};

class SymbolTableTest : public ::testing::TestWithParam<PictureCase> {};

// On the plan grid at scale 1 every picture is drawn at the offsets of its
// table, about the node at (0, 0).
TEST_P(SymbolTableTest, PlanPictureAtScaleOneIsItsTable) {
  const PictureCase& c = GetParam();
  TRecordingCanvas canvas;
  if (c.tank) {
    DrawTankSymbol(c.index, canvas, 0, 0, kTankLiquid, kTankBlack, 0, 0, 1.0);
  } else {
    DrawEndPressureSymbol(c.index, canvas, 0, 0, kTankLiquid, kTankBlack, 0, 0, 1.0);
  }
  // The whole list is compared, so an extra, missing or reordered call fails as surely as a wrong
  // offset.
  EXPECT_EQ(canvas.Descriptions(), c.expected);
}

// The filled polygon starts at -4 while the walls rise to -8 on the left and -9 on the right, so
// the liquid stands below the rim.
const Lines kOpenTank = {"Polygon -10,-4 -10,6 10,6 10,-4", "Polyline -10,-8 -10,6 10,6 10,-9"};
const Lines kVesselShell = {"Polygon -10,-9 -10,12 10,12 10,-9", "Polyline -10,-13 -10,12 10,12 10,-13",
                            "Polyline -10,-13 10,-13 7,-16 -7,-16 -10,-13"};

// Tank indices -1 and 10 and end pressure 9 lie just outside the pictures and must draw nothing at
// all.
INSTANTIATE_TEST_SUITE_P(
    Pictures, SymbolTableTest,
    ::testing::Values(
        PictureCase{"Tank0", true, 0, kOpenTank},
        PictureCase{"Tank1", true, 1, Concat(kOpenTank, {"Polyline -16,-1 0,-17 16,-1"})},
        PictureCase{"Tank2", true, 2, Concat(kVesselShell, {"Polygon 10,12 7,15 -7,15 -10,12 10,12"})},
        PictureCase{"Tank3", true, 3, Concat(kVesselShell, {"Polygon 10,12 0,18 -10,12 10,12"})},
        PictureCase{
            "Tank4",
            true,
            4,
            {"Polygon -13,-3 -7,7 7,7 13,-3 -13,-3", "Polyline -13,-3 -14,-6 -19,-9", "Polyline 13,-3 14,-6 19,-9"}},
        PictureCase{"Tank5",
                    true,
                    5,
                    {"Polygon -12,-4 -12,8 12,8 12,-4", "Polyline -12,-8 -12,-4 -15,-4 -12,-8 12,-8 15,-4 12,-4 12,-8",
                     "Polygon -12,8 -15,5 -15,-4 -12,-4", "Polygon 12,8 15,5 15,-4 12,-4"}},
        PictureCase{"Tank6", true, 6, {"Polygon -15,-3 -15,7 15,7 15,-3", "Polyline -15,-7 -15,7 15,7 15,-8"}},
        PictureCase{"Tank7", true, 7, {"Polygon -8,-8 -8,12 8,12 8,-8", "Polyline -8,-8 -8,-12 8,-12 8,-8"}},
        PictureCase{"Tank8", true, 8, {"Ellipse -12,-12 12,12", "Chord -12,-12 12,12 -12,-3 12,-3"}},
        PictureCase{"Tank9",
                    true,
                    9,
                    {"Polygon -12,-10 -12,11 12,11 12,-10", "Polyline -12,-14 -12,11 12,11 12,-14",
                     "Polyline -12,-14 12,-14 9,-17 -9,-17 -12,-14", "Polygon 12,11 9,14 -9,14 -12,11 12,11",
                     "Polygon 9,14 9,19 -9,19 -9,14 9,14"}},
        PictureCase{"Tank10", true, 10, {}}, PictureCase{"TankMinus1", true, -1, {}},
        PictureCase{"EndPressure0", false, 0, {"Polygon -8,-11 -8,9 8,9 8,-11"}},
        PictureCase{"EndPressure1", false, 1, {"Polygon -4,-11 -8,-7 -8,9 8,9 8,-7 4,-11"}},
        PictureCase{"EndPressure2", false, 2, {"Polygon -7,-11 -7,9 4,9 8,5 8,-7 4,-11"}},
        PictureCase{"EndPressure3", false, 3, {"Polygon -8,-11 -8,5 -4,9 4,9 8,5 8,-11"}},
        PictureCase{"EndPressure4", false, 4, {"Polygon -5,-11 -9,-7 -9,5 -5,9 6,9 6,-11"}},
        PictureCase{"EndPressure5", false, 5,
                    Concat(Rays("2,0", {"17,0", "15,-3", "13,-6", "15,3", "13,6"}), {"Ellipse -7,-7 7,7"})},
        PictureCase{"EndPressure6", false, 6,
                    Concat(Rays("0,2", {"0,17", "-3,15", "-6,13", "3,15", "6,13"}), {"Ellipse -7,-7 7,7"})},
        PictureCase{"EndPressure7", false, 7,
                    Concat(Rays("-3,0", {"-18,0", "-16,-3", "-14,-6", "-16,3", "-14,6"}), {"Ellipse -7,-7 7,7"})},
        PictureCase{"EndPressure8", false, 8,
                    Concat(Rays("0,-3", {"0,-18", "-3,-16", "-6,-14", "3,-16", "6,-14"}), {"Ellipse -7,-7 7,7"})},
        PictureCase{"EndPressure9", false, 9, {}}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(TankSymbolsTest, PicturesFollowTheNodePosition) {
  TRecordingCanvas canvas;
  DrawTankSymbol0(canvas, 400, 200, kTankLiquid, kTankBlack, 0, 0, 1.0);
  EXPECT_EQ(canvas.Descriptions(),
            Lines({"Polygon 390,196 390,206 410,206 410,196", "Polyline 390,192 390,206 410,206 410,191"}));
}

TEST(TankSymbolsTest, TanksFillWithTheLiquidAndOutlineWithThePen) {
  TRecordingCanvas canvas;
  // The width set beforehand shows that the tank chooses its own pen width of 0 instead of taking
  // over the canvas's.
  canvas.Pen.Width = 4;
  DrawTankSymbol2(canvas, 0, 0, kTankLiquid, 0x0000FF, 0, 0, 1.0);
  for (const TCanvasCall& call : canvas.Calls()) {
    EXPECT_EQ(call.Pen.Width, 0);
    EXPECT_EQ(call.Pen.Color, 0x0000FFu);
    EXPECT_EQ(call.Brush, (TBrush{kTankLiquid, TBrushStyle::Solid}));
  }
}

TEST(TankSymbolsTest, ScaleTwoDoublesTheOffsetsFromTheProjectionCentre) {
  TRecordingCanvas canvas;
  DrawTankSymbol0(canvas, 0, 0, kTankLiquid, kTankBlack, 0, 0, 2.0);
  // Scaling is about (0, -1), not the node itself: -4 becomes -1 + 2 * (-3) = -7 and 6 becomes -1
  // + 2 * 7 = 13. At scale 1 this centre cannot be noticed.
  EXPECT_EQ(canvas.Calls()[0].Describe(), "Polygon -20,-7 -20,13 20,13 20,-7");
  // Without clearing, index 0 would still be the first tank's polygon.
  canvas.ClearCalls();
  DrawTankSymbol2(canvas, 0, 0, kTankLiquid, kTankBlack, 0, 0, 2.0);
  EXPECT_EQ(canvas.Calls()[0].Describe(), "Polygon -20,-17 -20,25 20,25 20,-17");
}

TEST(TankSymbolsTest, IsometricTankStandsInTheVerticalPlane) {
  TRecordingCanvas left;
  // The corner (-10, -4) goes to -10 cos(pi/4) = -7.07 across and -3.54 - 3.46 = -7.0 down, hence
  // (-7, -7). Upright edges stay upright; only level ones slope.
  DrawTankSymbol0(left, 0, 0, kTankLiquid, kTankBlack, std::numbers::pi / 4, kTankIsoSlope, 1.0);
  EXPECT_EQ(left.Calls()[0].Describe(), "Polygon -7,-7 -7,2 7,9 7,0");
  TRecordingCanvas right;
  // A negative IsometricXRadAng reverses the slope of the level edges: the left side now lies
  // lower than the right.
  DrawTankSymbol0(right, 0, 0, kTankLiquid, kTankBlack, -std::numbers::pi / 4, kTankIsoSlope, 1.0);
  EXPECT_EQ(right.Calls()[0].Describe(), "Polygon -7,0 -7,9 7,2 7,-7");
}

struct SphereCase {
  double scale;
  int radius;
};

class SphereRadiusTest : public ::testing::TestWithParam<SphereCase> {};

TEST_P(SphereRadiusTest, RadiusFollowsTheScaleTable) {
  const SphereCase& c = GetParam();
  TRecordingCanvas canvas;
  DrawTankSymbol8(canvas, 0, 0, kTankLiquid, kTankBlack, 0, 0, c.scale);
  const int r = c.radius;
  const std::string box =
      std::to_string(-r) + "," + std::to_string(-r) + " " + std::to_string(r) + "," + std::to_string(r);
  // The liquid level is a quarter of the radius above the centre. The radii in the table are all
  // multiples of 4, so the integer division loses nothing.
  const std::string level = std::to_string(-(r / 4));
  EXPECT_EQ(canvas.Descriptions(), Lines({"Ellipse " + box, "Chord " + box + " " + std::to_string(-r) + "," + level +
                                                                " " + std::to_string(r) + "," + level}));
}

// The radius goes up in steps of 4 and not in proportion to the scale: 1.2 and 1.5 both give 16.
// Scale 4.0 is the last to give 32; just above it the radius is 12 again, as at scale 1.
INSTANTIATE_TEST_SUITE_P(Scales, SphereRadiusTest,
                         ::testing::Values(SphereCase{0.5, 12}, SphereCase{1.0, 12}, SphereCase{1.2, 16},
                                           SphereCase{1.5, 16}, SphereCase{2.0, 20}, SphereCase{2.5, 24},
                                           SphereCase{3.0, 28}, SphereCase{4.0, 32}, SphereCase{4.01, 12},
                                           SphereCase{5.0, 12}));

TEST(TankSymbolsTest, PlanSphereOutlinesClearThenFillsBelowTheLevel) {
  TRecordingCanvas canvas;
  DrawTankSymbol8(canvas, 100, 100, kTankLiquid, 0x0000FF, 0, 0, 1.2);
  ASSERT_EQ(canvas.Calls().size(), 2u);
  EXPECT_EQ(canvas.Calls()[0].Brush.Style, TBrushStyle::Clear);
  EXPECT_EQ(canvas.Calls()[0].Pen.Color, 0x0000FFu);
  EXPECT_EQ(canvas.Calls()[1].Brush, (TBrush{kTankLiquid, TBrushStyle::Solid}));
  // Scale 1.2 gives radius 16, so the box runs from 84 to 116 and the level lies at 100 - 16 / 4 =
  // 96.
  EXPECT_EQ(canvas.Calls()[1].Describe(), "Chord 84,84 116,116 84,96 116,96");
}

TEST(TankSymbolsTest, IsometricSphereIsTheRoundedBodyBetweenItsProjectedCorners) {
  TRecordingCanvas canvas;
  DrawTankSymbol8(canvas, 0, 0, kTankLiquid, kTankBlack, std::numbers::pi / 4, kTankIsoSlope, 1.2);
  // r = 16; (-16, -16) and (16, 16) projected: (-11, -20) and (11, 20).
  TRecordingCanvas expected;
  // The radius 16 already contains the scale, so the corners are projected without scaling again:
  // 16 cos(pi/4) = 11.3, and 5.66 + 13.86 = 19.5, which rounds to 20.
  DrawRoundedBodyWithFill(expected, -11, -20, 11, 20, kTankIsoSlope, kTankLiquid);
  EXPECT_EQ(canvas.Descriptions(), expected.Descriptions());
  ASSERT_EQ(canvas.Calls().size(), 2u);
  EXPECT_EQ(canvas.Calls()[0].Op, TCanvasOp::Polygon);
  EXPECT_EQ(canvas.Calls()[0].Brush, (TBrush{kTankLiquid, TBrushStyle::Solid}));
  EXPECT_EQ(canvas.Calls()[1].Pen.Color, kTankBlack);

  // Seen from the right the body turns the other way.
  TRecordingCanvas right;
  DrawTankSymbol8(right, 0, 0, kTankLiquid, kTankBlack, -std::numbers::pi / 4, kTankIsoSlope, 1.2);
  TRecordingCanvas rightExpected;
  // The box is the same as from the left; only the angle changes sign.
  DrawRoundedBodyWithFill(rightExpected, -11, -20, 11, 20, -kTankIsoSlope, kTankLiquid);
  EXPECT_EQ(right.Descriptions(), rightExpected.Descriptions());
}

TEST(EndPressureSymbolsTest, IsometricCircleIsABezierEllipseInItsProjectedBox) {
  TRecordingCanvas canvas;
  DrawEndPressureSymbol5(canvas, 0, 0, 0xC0C0C0, kTankBlack, std::numbers::pi / 4, kTankIsoSlope, 1.0);
  // The rays come first, so the circle is the last call recorded.
  const TCanvasCall& circle = canvas.Calls().back();
  TRecordingCanvas expected;
  // The circle's radius is 7: 7 cos(pi/4) = 4.95 gives 5 across, and 2.47 + 6.06 = 8.54 gives 9
  // down.
  FillBezierShape(expected, -5, -9, 5, 9, kTankIsoSlope, 0xC0C0C0);
  // Only the shape is compared with the helper's call; the brush and the pen are checked
  // separately below.
  EXPECT_EQ(circle.Describe(), expected.Calls()[0].Describe());
  EXPECT_EQ(circle.Brush, (TBrush{0xC0C0C0, TBrushStyle::Solid}));
  EXPECT_EQ(circle.Pen.Color, kTankBlack);
}

TEST(EndPressureSymbolsTest, RaysAreGreyAndTheCircleIsOutlinedInThePenColour) {
  TRecordingCanvas canvas;
  DrawEndPressureSymbol5(canvas, 0, 0, 0xC0C0C0, 0x0000FF, 0, 0, 1.0);
  // Each ray records a MoveTo and then a LineTo, so indices 1 and 3 are the first two lines drawn.
  // Their greys differ slightly, and neither takes the pen colour passed in.
  EXPECT_EQ(canvas.Calls()[1].Pen.Color, 0x808080u);
  EXPECT_EQ(canvas.Calls()[3].Pen.Color, 0x838383u);
  EXPECT_EQ(canvas.Calls().back().Pen.Color, 0x0000FFu);
  EXPECT_EQ(canvas.Calls().back().Brush, (TBrush{0xC0C0C0, TBrushStyle::Solid}));
}

TEST(EndPressureSymbolsTest, CutCornerPicturesKeepThePenWidth) {
  TRecordingCanvas canvas;
  canvas.Pen.Width = 3;
  DrawEndPressureSymbol1(canvas, 0, 0, 0xC0C0C0, kTankBlack, 0, 0, 1.0);
  // Each of these two pictures is a single polygon, so index 0 belongs to the first and index 1 to
  // the second. The one that sets the width to 0 is drawn last and cannot disturb the check of the
  // other.
  EXPECT_EQ(canvas.Calls()[0].Pen.Width, 3);
  DrawEndPressureSymbol0(canvas, 0, 0, 0xC0C0C0, kTankBlack, 0, 0, 1.0);
  EXPECT_EQ(canvas.Calls()[1].Pen.Width, 0);
}

TEST(EndPressureSymbolsTest, LetterPIsOneOpenLine) {
  TRecordingCanvas canvas;
  DrawIsometricLetterP(canvas, 0, 0, 3, 4, kTankBlack, 0, 0, 1.0);
  // With 3 and 4 as half width and half height, the line climbs the stem from the bottom left,
  // goes round the bowl and ends on the stem at mid-height. The ASSERT stops the test if the call
  // is missing, before index 0 is read.
  ASSERT_EQ(canvas.Descriptions(), Lines({"Polyline -3,4 -3,-4 3,-4 3,0 -3,0"}));
  EXPECT_EQ(canvas.Calls()[0].Brush.Style, TBrushStyle::Clear);
  EXPECT_EQ(canvas.Calls()[0].Pen.Width, 0);
}

}  // namespace
}  // namespace corvane
