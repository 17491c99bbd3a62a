/*
 * Checks the layer shared by the pump drawings: pipe offsets, colours, circle sizes, the simple
 * image 0, the detailed image 1 and the handling of unusable input. The small helpers are tested
 * directly. The symbols go through a recording canvas, whose calls are compared as text relative
 * to the pump centre. The plan list of image 1 serves as the reference for the tests that turn,
 * mirror or scale it. The last test sweeps images 0 to 9 through both views and eight pipe starts,
 * with loose limits only.
 */
#include "drawing/pump_symbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawing/colors.h"
#include "drawing/symbol_projection.h"
#include "engineering/recording_canvas.h"
#include "pump_test_support.h"

namespace corvane::pump_test {
namespace {

using Lines = std::vector<std::string>;

constexpr TColor kSymbolYellow = 0x00FFFF;
constexpr TColor kSymbolBlue = 0xFF0000;

// Label positions relative to the pump centre, in the order in which the texts were written.
std::vector<TPoint> TextAnchors(const TRecordingCanvas& canvas) {
  std::vector<TPoint> anchors;
  for (const TCanvasCall& call : canvas.CallsOf(TCanvasOp::TextOut)) {
    anchors.push_back({call.Points[0].X - kX, call.Points[0].Y - kY});
  }
  return anchors;
}

// The table covers images 0 to 10. Image 10 lies just beyond the last image that is drawn and must
// give 0, as must a negative number.
TEST(PumpSymbolOffsetTest, ShiftsEachImageAlongItsPipe) {
  const int expected[] = {0, 12, 6, 22, 8, 24, 8, -4, -4, 14, 0};
  for (int image = 0; image <= 10; ++image) EXPECT_EQ(PumpSymbolOffset(image), expected[image]) << image;
  EXPECT_EQ(PumpSymbolOffset(-1), 0);
}

// Only the 0xC0C0C0 outline replaces a fill; black and the lighter 0xE0E0E0 leave it alone. The
// neutral set depends on this, because its white fills would otherwise turn grey. The blend
// results fix the rounding as well: half of 0xFF comes out as 0x7E, and 30 % black with 70 % green
// gives 0xB3, so the percentage belongs to the first colour.
TEST(PumpColorsTest, GreyedOutlineGreysEveryFill) {
  EXPECT_EQ(PumpFillColor(kRed, 0xC0C0C0), 0xC0C0C0u);
  EXPECT_EQ(PumpFillColor(kRed, 0x000000), kRed);
  EXPECT_EQ(PumpFillColor(kRed, 0xE0E0E0), kRed);
  EXPECT_EQ(NeutralPumpColorSet, (TPumpColorSet{0xE0E0E0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
  EXPECT_EQ(PumpColorSets[2], (TPumpColorSet{0x000000, 0x7FFF00, 0x00FF00, 0x808080}));
  EXPECT_EQ(BlendColor(0x0000FF, 0x000000, 50), 0x00007Eu);
  EXPECT_EQ((BlendColor(0x000000, 0x00FF00, 30) >> 8) & 0xFF, 0xB3u);
}

TEST(PumpCircleTest, EllipseAndDiscBoxes) {
  TRecordingCanvas canvas;
  DrawPumpEllipse(canvas, 100, 100, 11, 1.1, 1.1);
  DrawPumpEllipse(canvas, 100, 100, 4.5, 1.0, 1.0);
  // Leaves the pen in another mode on purpose, to show that the disc sets Copy itself and does not
  // rely on what was drawn before.
  canvas.Pen.Mode = TPenMode::Xor;
  DrawPumpDisc(canvas, 200, 50, 60, 2, kRed, kSymbolBlue);
  EXPECT_EQ(canvas.Descriptions(), Lines({"Ellipse 88,88 112,112", "Ellipse 96,96 104,104", "Ellipse 46,56 54,64"}));
  const TCanvasCall& disc = canvas.Calls()[2];
  EXPECT_EQ(disc.Brush, (TBrush{kRed, TBrushStyle::Solid}));
  EXPECT_EQ(disc.Pen.Color, kSymbolBlue);
  EXPECT_EQ(disc.Pen.Width, 0);
  EXPECT_EQ(disc.Pen.Mode, TPenMode::Copy);
}

// Folding drops the sign and brings the angle into 0 to pi/2: beyond pi it loses pi, and between
// pi/2 and pi it loses pi/2. For example, -3.6052 becomes 0.4636 and 2.0 becomes 0.4292. The radii
// then depend on the folded angle, and a size that is not a number gives 0 for both.
TEST(PumpCircleTest, FoldsTheAngleAndSizesTheIsometricCircle) {
  EXPECT_DOUBLE_EQ(NormalisePumpAngle(-kPi / 2), kPi / 2);
  EXPECT_DOUBLE_EQ(NormalisePumpAngle(kPi), 0);
  EXPECT_NEAR(NormalisePumpAngle(-3.6052), 3.6052 - kPi, 1e-12);
  EXPECT_NEAR(NormalisePumpAngle(2.0), 2.0 - kPi / 2, 1e-12);
  EXPECT_EQ(GetIsoCircleRadii(0, 12.1), (TIsoCircleRadii{9, 9}));
  EXPECT_EQ(GetIsoCircleRadii(std::atan(0.5), 12.1), (TIsoCircleRadii{7, 11}));
  // A vertical pipe: the cosine of the folded angle is tiny, t is pi/2.
  EXPECT_EQ(GetIsoCircleRadii(NormalisePumpAngle(-kPi / 2), 12.1), (TIsoCircleRadii{0, 13}));
  EXPECT_EQ(GetIsoCircleRadii(0.3, std::nan("")), (TIsoCircleRadii{0, 0}));
}

// The circle box runs from -7 to 8 and so is one pixel larger to the right and below, unlike the
// highlight disc, which ends at 7. The circle has a clear brush and leaves its inside unpainted;
// only the arrow is filled.
TEST(SimplePumpSymbolTest, PlanViewCircleLabelsAndArrow) {
  const TRecordingCanvas canvas = DrawPump({.Image = 0});
  EXPECT_EQ(TextAnchors(canvas), (std::vector<TPoint>{{2, 8}, {2, 18}}));
  EXPECT_EQ(canvas.CallsOf(TCanvasOp::TextOut)[0].Font.Color, kSymbolBlue);
  EXPECT_EQ(Shapes(canvas), Lines({"Ellipse -7,-7 8,8", "Polygon 4,0 -2,-6 -2,6"}));
  const std::vector<TCanvasCall> shapes = ShapeCalls(canvas);
  EXPECT_EQ(shapes[0].Brush.Style, TBrushStyle::Clear);
  EXPECT_EQ(shapes[0].Pen.Color, PumpColorSets[0][0]);
  EXPECT_EQ(shapes[1].Brush, (TBrush{kRed, TBrushStyle::Solid}));
}

TEST(SimplePumpSymbolTest, HighlightDiscComesFirst) {
  const TRecordingCanvas canvas = DrawPump({.Image = 0, .Highlight = true});
  const TCanvasCall& first = canvas.Calls()[0];
  EXPECT_EQ(Relative(first), "Ellipse -7,-7 7,7");
  EXPECT_EQ(first.Brush.Color, kSymbolYellow);
}

struct PlainIsoCase {
  int fromX;
  int fromY;
};

// Pipes that are vertical, horizontal or at 45 degrees keep the plain circle even in the isometric
// view. The test below has a pipe of slope 35 / 50, about 35 degrees, which already gets a turned
// ellipse.
class SimplePumpPlainIsoTest : public ::testing::TestWithParam<PlainIsoCase> {};

TEST_P(SimplePumpPlainIsoTest, StaysACircle) {
  const PlainIsoCase& c = GetParam();
  const Lines shapes = Shapes(DrawPump({.Image = 0, .FromX = kX + c.fromX, .FromY = kY + c.fromY, .Iso = true}));
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(shapes[0], "Ellipse -7,-7 8,8");
}

INSTANTIATE_TEST_SUITE_P(VerticalLevelAndSteep, SimplePumpPlainIsoTest,
                         ::testing::Values(PlainIsoCase{0, 100}, PlainIsoCase{0, -100}, PlainIsoCase{-100, 0},
                                           PlainIsoCase{100, 0}, PlainIsoCase{-50, -50}));

// Draws the expected ellipse on a canvas of its own and compares the two recordings, so no curve
// points are written down here. The box is the same for both slopes and only the angle differs.
// That angle is the unfolded one from the pipe start to the centre, which is why the second is
// -3.6052 and not 0.4636.
TEST(SimplePumpSymbolTest, IsometricPipesGiveTurnedBezierEllipses) {
  const double a1 = std::atan(35.0 / 50.0);
  EXPECT_NEAR(a1, 0.6107, 1e-4);
  TRecordingCanvas expected1;
  DrawBezierEllipse(expected1, kX - 6, kY - 9, kX + 7, kY + 10, a1);
  const Lines shapes1 = Shapes(DrawPump({.Image = 0, .FromX = kX - 50, .FromY = kY - 35, .Iso = true}));
  ASSERT_FALSE(shapes1.empty());
  EXPECT_EQ(shapes1[0], Relative(expected1.Calls()[0]));

  const double a2 = LineAngle(kX + 50, kY - 25, kX, kY);
  EXPECT_NEAR(a2, -3.6052, 1e-4);
  TRecordingCanvas expected2;
  DrawBezierEllipse(expected2, kX - 6, kY - 9, kX + 7, kY + 10, a2);
  const Lines shapes2 = Shapes(DrawPump({.Image = 0, .FromX = kX + 50, .FromY = kY - 25, .Iso = true}));
  ASSERT_FALSE(shapes2.empty());
  EXPECT_EQ(shapes2[0], Relative(expected2.Calls()[0]));
}

// The parts stand in drawing order, and the tests below pick them by index: 0 discharge nozzle, 2
// casing, 5 eye, 11 hub, 12 base plate. The fill list in the next test runs parallel to it, so a
// part added here needs a colour at the same place there.
const Lines kImage1Plan = {
    "Polygon 16,-4 16,4 0,11 0,-4",                          // discharge nozzle
    "Polygon 18,-6 18,6 15,6 15,-6",                         // its flange
    "Ellipse -12,-12 12,12",                                 // casing
    "Polygon -17,-5 -17,5 0,9 0,-5",                         // suction nozzle
    "Polygon -18,-7 -18,7 -16,7 -16,-7",                     // its flange
    "Ellipse -9,-9 9,9",                                     // eye
    "Polygon -11,-3 -7,-3 -7,-5 -11,-5",                     // left lugs
    "Polygon -10,-3 -8,-3 -8,-5 -10,-5",                     //
    "Polygon 10,-3 6,-3 6,-5 10,-5",                         // right lugs
    "Polygon 9,-3 7,-3 7,-5 9,-5",                           //
    "Polygon -12,-2 -12,-4 11,-4 11,-2",                     // bar
    "Ellipse -4,-4 4,4",                                     // hub
    "Polygon -11,14 -11,10 -7,10 -6,9 6,9 7,10 11,10 11,14"  // base plate
};

TEST(DetailedPumpImage1Test, PlanViewPartsColoursAndLabels) {
  const TRecordingCanvas canvas = DrawPump({.Image = 1});
  EXPECT_EQ(Shapes(canvas), kImage1Plan);
  EXPECT_EQ(TextAnchors(canvas), (std::vector<TPoint>{{2, 16}, {2, 26}}));
  const std::vector<TColor> fills = {kCrimson, kCrimson, kCrimson, kRed,     kRed,  kRed, kCrimson,
                                     kCrimson, kCrimson, kCrimson, kCrimson, kGrey, kGrey};
  const std::vector<TCanvasCall> shapes = ShapeCalls(canvas);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    EXPECT_EQ(shapes[i].Brush, (TBrush{fills[i], TBrushStyle::Solid})) << kImage1Plan[i];
    EXPECT_EQ(shapes[i].Pen.Color, 0x000000u);
    EXPECT_EQ(shapes[i].Pen.Width, 0);
  }
}

// The drawing is mirrored and not turned by half a turn: X changes sign but Y stays, so the base
// plate remains at the bottom.
TEST(DetailedPumpImage1Test, RightToLeftPipeMirrorsTheDrawing) {
  const Lines shapes = Shapes(DrawPump({.Image = 1, .FromX = kX + 100}));
  ASSERT_EQ(shapes.size(), kImage1Plan.size());
  EXPECT_EQ(shapes[0], "Polygon -16,-4 -16,4 0,11 0,-4");
  EXPECT_EQ(shapes[4], "Polygon 18,-7 18,7 16,7 16,-7");
  EXPECT_EQ(shapes[12], "Polygon 11,14 11,10 7,10 6,9 -6,9 -7,10 -11,10 -11,14");
  // The lugs and the bar (parts 7 to 11) are turned about (X - 1, Y), so
  // half a turn moves them two units beyond the mirror image.
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    // Turning about X - 1 maps x to -2 - x, which is the same as shifting by 2 and then mirroring.
    // The left lug corner at -11 ends up at 9 instead of 11.
    if (i >= 6 && i <= 10) {
      EXPECT_EQ(shapes[i], MirroredX(Shifted(kImage1Plan[i], 2)));
    } else if (kImage1Plan[i].starts_with("Polygon")) {
      EXPECT_EQ(shapes[i], MirroredX(kImage1Plan[i]));
    } else {
      // The circles are centred on the pump, so mirroring leaves their boxes as they are.
      EXPECT_EQ(shapes[i], kImage1Plan[i]);
    }
  }
}

// A quarter turn takes (x, y) to (y, -x): the nozzle corner (16, -4) becomes (-4, -16), and (0,
// 11) becomes (11, 0).
TEST(DetailedPumpImage1Test, VerticalPipeFromBelowTurnsTheDischargeUp) {
  const Lines shapes = Shapes(DrawPump({.Image = 1, .FromX = kX, .FromY = kY + 100}));
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(shapes[0], "Polygon -4,-16 4,-16 11,0 -4,0");
}

// A pipe of length zero has no direction. The symbol then takes the same position as on a pipe
// from below, which the second comparison confirms for all parts.
TEST(DetailedPumpImage1Test, PumpOnItsPipeStartIsTurnedByMinusHalfPi) {
  const Lines shapes = Shapes(DrawPump({.Image = 1, .FromX = kX, .FromY = kY}));
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(shapes[0], "Polygon -4,-16 4,-16 11,0 -4,0");
  EXPECT_EQ(shapes, Shapes(DrawPump({.Image = 1, .FromX = kX, .FromY = kY + 100})));
}

// The label offset doubles from 16 to 32, but the X offset of 2 and the line spacing of 10 do not
// scale. The base plate shows that sizes are scaled before they are made whole: its lower edge
// goes from 14 to 26, not to 28.
TEST(DetailedPumpImage1Test, ScaleTwo) {
  const TRecordingCanvas canvas = DrawPump({.Image = 1, .Scale = 2});
  const Lines shapes = Shapes(canvas);
  ASSERT_EQ(shapes.size(), kImage1Plan.size());
  EXPECT_EQ(shapes[2], "Ellipse -24,-24 24,24");
  EXPECT_EQ(TextAnchors(canvas), (std::vector<TPoint>{{2, 32}, {2, 42}}));
  EXPECT_EQ(shapes[12], "Polygon -22,26 -22,19 -14,19 -12,17 12,17 14,19 22,19 22,26");
}

// On a horizontal pipe the circles stay ordinary ellipse calls, but they become narrower than they
// are high: the casing shrinks from 12 by 12 to 10 by 11. The labels move down from 16 to 20.
TEST(DetailedPumpImage1Test, IsometricHorizontalPipeHasPlainCircles) {
  const TRecordingCanvas canvas = DrawPump({.Image = 1, .Iso = true});
  const Lines shapes = Shapes(canvas);
  ASSERT_EQ(shapes.size(), kImage1Plan.size());
  EXPECT_EQ(shapes[2], "Ellipse -10,-11 10,11");
  EXPECT_EQ(shapes[5], "Ellipse -7,-9 7,9");
  EXPECT_EQ(shapes[11], "Ellipse -3,-4 3,4");
  EXPECT_EQ(TextAnchors(canvas), (std::vector<TPoint>{{2, 20}, {2, 30}}));
}

TEST(DetailedPumpImage1Test, IsometricVerticalPipeHasTurnedBezierCircles) {
  const Lines shapes = Shapes(DrawPump({.Image = 1, .FromX = kX, .FromY = kY + 100, .Iso = true}));
  ASSERT_EQ(shapes.size(), kImage1Plan.size());
  EXPECT_EQ(shapes[2], BezierBox(-10, -11, 8, 13, -2.617));
  EXPECT_EQ(shapes[5], BezierBox(-8, -8, 6, 10, -2.617));
  EXPECT_EQ(shapes[11], BezierBox(-4, -3, 2, 5, -2.617));
}

TEST(DetailedPumpImage1Test, IsometricAlongTheGridFollowsThePipe) {
  const double a = std::atan(0.5);
  const Lines shapes = Shapes(DrawPump({.Image = 1, .FromX = kX - 80, .FromY = kY - 40, .Iso = true}));
  ASSERT_EQ(shapes.size(), kImage1Plan.size());
  EXPECT_EQ(shapes[2], BezierBox(-9, -11, 7, 13, a));
  // Every polygon is the plan point projected onto the grid: the discharge
  // tip (16, -4) runs down the pipe.
  int x = kX + 16, y = kY - 4;
  // Changes x and y in place, so the check below compares the projected point. It covers the first
  // corner of the first polygon.
  ProjectSymbolPointTwoAngles(x, y, kX, kY, kIsoX, a, kIsoY, 1.0);
  EXPECT_TRUE(shapes[0].starts_with("Polygon " + std::to_string(x - kX) + "," + std::to_string(y - kY)));
}

// The highlighted case matters: even the disc, which is otherwise drawn first, must not appear for
// an unknown image.
TEST(PumpSymbolTest, ImagesOutsideTheRangeDrawNothing) {
  EXPECT_TRUE(DrawPump({.Image = 10}).Calls().empty());
  EXPECT_TRUE(DrawPump({.Image = -1}).Calls().empty());
  EXPECT_TRUE(DrawPump({.Image = 10, .Highlight = true}).Calls().empty());
}

TEST(PumpSymbolTest, StagesAreClampedToOneToNine) {
  EXPECT_EQ(Shapes(DrawPump({.Image = 7, .Stages = 0})), Shapes(DrawPump({.Image = 7, .Stages = 1})));
  EXPECT_EQ(Shapes(DrawPump({.Image = 7, .Stages = -3})), Shapes(DrawPump({.Image = 7, .Stages = 1})));
  EXPECT_EQ(Shapes(DrawPump({.Image = 8, .Stages = 12})), Shapes(DrawPump({.Image = 8, .Stages = 9})));
  // Without this line the test would also pass if the upper limit were 8 or less.
  EXPECT_NE(Shapes(DrawPump({.Image = 8, .Stages = 8})), Shapes(DrawPump({.Image = 8, .Stages = 9})));
}

// The circle box of image 0 reaches from -r to r + 1, so a radius of 0 leaves the box from (0, 0)
// to (1, 1) seen in both cases. With a scale that is not a number, the labels still stand at 8 and
// 18, as they do at scale 1.
TEST(PumpSymbolTest, UnusableScaleFallsBackToTheSimpleSymbol) {
  // Too small a symbol for the isometric projection, and a scale that is not
  // a number: the image-0 symbol is drawn instead.
  const Lines tiny = Shapes(DrawPump({.Image = 3, .Iso = true, .Scale = 0.001}));
  ASSERT_FALSE(tiny.empty());
  EXPECT_EQ(tiny[0], "Ellipse 0,0 1,1");
  const TRecordingCanvas nan = DrawPump({.Image = 5, .Scale = std::nan("")});
  EXPECT_EQ(TextAnchors(nan), (std::vector<TPoint>{{2, 8}, {2, 18}}));
  EXPECT_EQ(Shapes(nan).at(0), "Ellipse 0,0 1,1");
}

TEST(PumpSymbolTest, NeutralSetGreysNothingButTheOutline) {
  const TRecordingCanvas canvas = DrawPump({.Image = 1, .Colors = NeutralPumpColorSet});
  for (const TCanvasCall& call : ShapeCalls(canvas)) {
    EXPECT_EQ(call.Pen.Color, 0xE0E0E0u);
    EXPECT_EQ(call.Brush.Color, 0xFFFFFFu);
  }
}

// The last pipe start is the pump centre itself, so the pipe without a direction is covered for
// each image too.
TEST(PumpSymbolTest, EveryImageDrawsInEveryViewAndDirection) {
  const int from[][2] = {{-100, 0}, {100, 0}, {0, -100}, {0, 100}, {-80, -40}, {80, 40}, {-80, 40}, {0, 0}};
  for (int image = 0; image <= 9; ++image) {
    for (const bool iso : {false, true}) {
      for (const auto& f : from) {
        const TRecordingCanvas canvas = DrawPump({.Image = image, .FromX = kX + f[0], .FromY = kY + f[1], .Iso = iso});
        const std::vector<TCanvasCall> shapes = ShapeCalls(canvas);
        // Two is the lowest count possible, because image 0 consists of just its circle and arrow.
        EXPECT_GE(shapes.size(), 2u) << image << ' ' << iso << ' ' << f[0] << ',' << f[1];
        for (const TCanvasCall& shape : shapes) {
          // Every shape stays near the centre.
          for (const TPoint& point : shape.Points) {
            // The sum of the X and Y distances must stay below 120. This catches a point left in
            // absolute coordinates or thrown far out by a projection, not small errors of
            // position.
            EXPECT_LT(std::abs(point.X - kX) + std::abs(point.Y - kY), 120) << image << ' ' << Relative(shape);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace corvane::pump_test
