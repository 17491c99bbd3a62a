/*
 * Checks the detailed pump drawings, images 2 to 9, by recording the canvas calls of one drawn
 * pump and comparing them as text. The plan table fixes the shapes, fills and pens of one drawing
 * per image, with coordinates relative to the pump centre. Image 8 is missing from that table
 * because it is compared with image 7 instead. Further tests vary scale, stage count, colour set
 * and view, mostly against a second drawing or a few hand-worked boxes. The order of the recorded
 * calls matters throughout, since parts are addressed by their position in it.
 */
#include "drawing/pump_images.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "drawing/colors.h"
#include "drawing/pump_symbols.h"
#include "drawing/symbol_projection.h"
#include "engineering/recording_canvas.h"
#include "pump_test_support.h"

namespace corvane::pump_test {
namespace {

using Lines = std::vector<std::string>;

constexpr TColor kImageWhite = 0xFFFFFF;
constexpr TColor kSilver = 0xC0C0C0;

// One expected canvas call: its text form relative to the pump centre, and the brush colour in
// force at that moment. The brush is recorded with every call, so even a MoveTo or LineTo, which
// fills nothing, needs a fill value here.
struct Part {
  std::string shape;
  TColor fill;
};

// The parts stand in drawing order, so a later one paints over an earlier one and swapping two
// rows changes the picture. The stream operator lets GoogleTest name the image in a failure
// message; the generated test names carry only the index, where 0 means image 2.
struct ImageCase {
  int image;
  std::vector<Part> parts;
  friend std::ostream& operator<<(std::ostream& os, const ImageCase& c) { return os << "image " << c.image; }
};

// The expected plan view at scale 1, on the pipe direction that DrawPump takes when none is given.
// A new part must be inserted at its place in the drawing order, because the test compares call by
// call. The tests further down that use fixed indices, such as 4 for the first bolt or 7 for the
// nozzle of image 7, have to move along with it.
std::vector<ImageCase> PlanCases() {
  // The percentage is the share of the first colour, so this is 30 % black with 70 % grey, and
  // then 30 % of that mixture with 70 % crimson. The two steps must stay nested: each one rounds,
  // and mixing in another order gives another colour.
  const TColor g = BlendColor(BlendColor(kBlack, kGrey, 30), kCrimson, 30);
  return {
      {2,
       {{"Polygon 16,-4 16,4 0,11 0,-4", kCrimson},
        {"Polygon 18,-6 18,6 15,6 15,-6", kCrimson},
        {"Ellipse -12,-12 12,12", kCrimson},
        {"Ellipse -9,-9 9,9", kRed},
        {"Ellipse 6,-1 8,1", kBlack},  // bolt ring, d = 7, k = 5
        {"Ellipse 4,-6 6,-4", kBlack},
        {"Ellipse -1,-8 1,-6", kBlack},
        {"Ellipse -6,-6 -4,-4", kBlack},
        {"Ellipse -8,-1 -6,1", kBlack},
        {"Ellipse -6,4 -4,6", kBlack},
        {"Ellipse -1,6 1,8", kBlack},
        {"Ellipse 4,4 6,6", kBlack},
        {"Ellipse -6,-6 6,6", kGrey},
        {"Polygon -11,14 -11,10 -7,10 -6,9 6,9 7,10 11,10 11,14", kGrey}}},
      {3,
       {{"Polygon 20,0 20,13 18,16 15,18 10,18 8,18 -12,18 -18,20 -22,20 -22,12 -18,12 -15,10 8,10 10,10 12,8 12,0",
         kRed},
        {"Polygon 10,18 8,18 8,10 10,10", kRed},
        {"Polygon -18,20 -22,20 -22,12 -18,12", kRed},
        {"Polygon 20,0 20,-13 18,-16 15,-18 10,-18 8,-18 -12,-18 -18,-20 -22,-20 -22,-12 -18,-12 -15,-10 8,-10 "
         "10,-10 12,-8 12,0",
         kRed},
        {"Polygon 10,-18 8,-18 8,-10 10,-10", kRed},
        {"Polygon -18,-20 -22,-20 -22,-12 -18,-12", kRed},
        {"Polygon -20,20 -31,20 -31,12 -27,8 -27,-8 -31,-12 -31,-20 -20,-20", kRed},
        {"Polygon -1,20 -7,20 -7,-20 -1,-20", kBlack},
        {"Polygon 10,7 10,9 8,9 2,18 -10,18 -16,9 -18,9 -18,7 -16,7 -12,3 4,3 8,7", kCrimson},
        {"Polygon 10,7 10,9 -18,9 -18,7", kCrimson},
        {"Polygon 10,-7 10,-9 8,-9 2,-18 -10,-18 -16,-9 -18,-9 -18,-7 -16,-7 -12,-3 4,-3 8,-7", kCrimson},
        {"Polygon 10,-7 10,-9 -18,-9 -18,-7", kCrimson},
        {"Ellipse 12,-4 20,4", kSilver},
        {"Ellipse -28,-4 -20,4", kSilver},
        {"Ellipse 13,-3 19,3", kBlack},
        {"Ellipse -27,-3 -21,3", kBlack}}},
      {4,
       {{"Polygon -12,-6 13,-6 13,6 -12,6", kCrimson},
        {"Polygon -12,-8 -14,-8 -14,8 -12,8", kCrimson},
        {"Polygon 13,-8 15,-8 15,8 13,8", kCrimson},
        {"Polygon -10,2 -10,8 -8,11 -5,13 6,13 9,11 11,8 11,2", kRed},
        {"MoveTo -10,2", kRed},
        {"LineTo -10,2 11,2", kRed},
        {"Polygon -10,-11 -8,-14 -5,-16 6,-16 9,-14 11,-11 11,0 9,3 6,5 -5,5 -8,3 -10,0", kGrey},
        {"Ellipse -6,-12 -2,-8", kImageWhite},
        {"Ellipse 4,-12 8,-8", kImageWhite},
        {"Ellipse -6,-2 -2,2", kCrimson},
        {"Ellipse 4,-2 8,2", kCrimson},
        {"Ellipse -3,-9 5,-1", g},
        {"Ellipse -2,-8 4,-2", kBlack}}},
      {5,
       {{"Polygon -14,-6 14,-6 14,6 -14,6", kGrey},
        {"Polygon -14,-5 14,-5 14,-4 -14,-4", kGrey},
        {"Polygon -14,5 14,5 14,4 -14,4", kGrey},
        {"Polygon -6,-8 6,-8 6,8 -6,8", kRed},
        {"Ellipse -2,-11 4,-5", kCrimson},
        {"Ellipse -1,-10 3,-6", kGrey},
        {"Polygon -19,-8 -13,-8 -13,8 -19,8", kRed},
        {"Polygon 13,-8 19,-8 19,8 13,8", kRed},
        {"Polygon -19,-2 -26,-2 -26,2 -19,2", kGrey},
        {"Polygon -25,-4 -31,-4 -31,4 -25,4", kRed},
        {"Ellipse -29,-2 -25,2", kBlack},
        {"Polygon 19,-2 26,-2 26,2 19,2", kGrey},
        {"Polygon 25,-4 31,-4 31,4 25,4", kRed},
        {"Ellipse 26,-2 30,2", kBlack}}},
      {6,
       {{"Polygon -6,-12 -6,-28 6,-28 6,-12", kCrimson},
        {"Polygon -8,-12 -8,-28 -6,-28 -6,-12", kGrey},
        {"Polygon 8,-12 8,-28 6,-28 6,-12", kGrey},
        {"Polygon -8,-9 8,-9 6,-6 -6,-6", BlendColor(kRed, kBlack, 50)},
        {"Polygon -10,-13 10,-13 10,-8 -10,-8", kRed},
        {"Polygon -8,-30 8,-30 8,-34 -8,-34", BlendColor(kRed, kBlack, 50)},
        {"Polygon -10,-28 10,-28 10,-32 -10,-32", kRed},
        {"Polygon 13,-3 -13,-3 -13,3 13,3", kCrimson},
        {"Polygon -8,-4 8,-4 8,4 -8,4", kCrimson},
        {"Polygon -8,-2 8,-2 8,2 -8,2", BlendColor(kCrimson, kBlack, 80)},
        {"Polygon -4,-6 4,-6 4,6 -4,6", kCrimson},
        {"Polygon -4,-6 -1,0 1,0 4,-6", BlendColor(kCrimson, kBlack, 80)},
        {"Polygon -4,6 -1,0 1,0 4,6", BlendColor(kCrimson, kBlack, 80)}}},
      {7,
       {{"Polygon 8,3 4,4 4,-4 8,-3", kRed},
        {"Polygon 4,4 4,-4 0,-4 0,4", kRed},
        {"Polygon 0,4 0,-4 -1,-4 -1,4", kRed},
        {"Polygon 7,5 7,-5 11,-5 13,-4 14,-2 14,2 13,4 11,5", kRed},
        {"Polygon 14,-2 17,-3 17,3 14,2", BlendColor(kRed, kBlack, 50)},
        {"Polygon 17,3 17,-3 49,-3 49,3", kRed},
        {"Polygon 51,4 51,-4 37,-4 37,4", kRed},
        {"Polygon 43,0 43,0 46,-4 46,-10 40,-10 40,-4", kRed},
        {"Polygon 47,-9 47,-10 39,-10 39,-9", kRed},
        {"Polygon 51,6 51,-6 66,-6 66,6", BlendColor(kGrey, kBlack, 80)},
        {"Polygon 50,0 67,0 67,1 50,1", kGrey},
        {"Polygon 50,2 67,2 67,3 50,3", kGrey},
        {"Polygon 50,0 67,0 67,-1 50,-1", kGrey},
        {"Polygon 50,-2 67,-2 67,-3 50,-3", kGrey},
        {"Polygon 49,6 49,-6 51,-6 51,6", kRed},
        {"Polygon 66,6 66,-6 74,-6 74,6", kRed},
        {"Polygon 74,-6 78,-6 79,-4 79,4 78,6 74,6", kRed}}},
      {9,
       {{"Polygon -6,12 -6,0 -10,0 -10,-6 10,-6 10,0 6,0 6,12", BlendColor(kRed, kBlack, 80)},
        {"Polygon -12,10 -16,8 -18,8 -18,-10 -16,-6 -12,-4 9,-4 12,-6 14,-8 14,8 6,8 -6,10", kRed},
        {"Polygon -15,-2 -12,0 11,0 11,5 7,5 1,6 -10,8 -15,5", BlendColor(kRed, kBlack, 70)},
        {"Polygon -17,12 -20,12 -20,-12 -17,-12", kRed},
        {"Polygon 16,10 13,10 13,-10 16,-10", kRed},
        {"Polygon -1,-8 -1,-16 1,-16 1,-8", kGrey},
        {"Polygon -4,-10 -4,-14 4,-14 4,-10", kGrey},
        {"Polygon -4,-12 -4,-14 4,-14 4,-12", BlendColor(kGrey, kBlack, 50)},
        {"Polygon -10,-6 -10,-18 10,-18 10,-6 8,-8 8,-16 -8,-16 -8,-8", kRed},
        {"Polygon -10,-6 -8,-8 8,-8 10,-6", kRed},
        {"Polygon -8,-20 8,-20 8,-32 -8,-32", BlendColor(kGrey, kBlack, 80)},
        {"Polygon 1,-18 1,-34 3,-34 3,-18", kGrey},
        {"Polygon 5,-18 5,-34 7,-34 7,-18", kGrey},
        {"Polygon -1,-18 -1,-34 -3,-34 -3,-18", kGrey},
        {"Polygon -5,-18 -5,-34 -7,-34 -7,-18", kGrey},
        {"Polygon -8,-35 -8,-38 -5,-40 5,-40 8,-38 8,-35", kRed},
        {"Polygon 8,-17 -8,-17 -8,-20 8,-20", kRed},
        {"Polygon 8,-32 -8,-32 -8,-35 8,-35", kRed}}},
  };
}

class PumpImagePlanTest : public ::testing::TestWithParam<ImageCase> {};

// Compares one image with its row of the plan table, call by call: geometry, fill, then pen.
TEST_P(PumpImagePlanTest, EveryPartPointForPointWithItsFill) {
  const ImageCase& c = GetParam();
  const std::vector<TCanvasCall> shapes = ShapeCalls(DrawPump({.Image = c.image}));
  // Stops here on a different count, because the loop indexes both lists with the same i and would
  // run past the shorter one.
  ASSERT_EQ(shapes.size(), c.parts.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    EXPECT_EQ(Relative(shapes[i]), c.parts[i].shape) << "part " << i + 1;
    EXPECT_EQ(shapes[i].Brush.Color, c.parts[i].fill) << "part " << i + 1 << ": " << c.parts[i].shape;
    // Every outline is black except for calls 4 and 5 of image 4, the MoveTo and LineTo pair. That
    // line runs from (-10, 2) to (11, 2), exactly along the closing edge of the polygon before it,
    // and its red pen covers the black edge there.
    EXPECT_EQ(shapes[i].Pen.Color, c.image == 4 && (i == 4 || i == 5) ? kRed : kBlack) << "part " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Images, PumpImagePlanTest, ::testing::ValuesIn(PlanCases()));

// The first label hangs below the centre by a distance that depends on the image and the view, and
// the second always follows 10 pixels lower. For image 3 that means 28 and 38 in plan, 32 and 42
// in the isometric view.
TEST(PumpImageLabelsTest, LabelOffsetsPerImage) {
  const struct {
    int image;
    int plan;
    int iso;
  } rows[] = {{2, 16, 26}, {3, 28, 32}, {4, 16, 20}, {5, 16, 20}, {6, 16, 20}, {9, 16, 20}};
  for (const auto& row : rows) {
    for (const bool iso : {false, true}) {
      const TRecordingCanvas canvas = DrawPump({.Image = row.image, .Iso = iso});
      const std::vector<TCanvasCall> texts = canvas.CallsOf(TCanvasOp::TextOut);
      ASSERT_EQ(texts.size(), 2u);
      EXPECT_EQ(texts[0].Points[0].Y - kY, iso ? row.iso : row.plan) << row.image;
      EXPECT_EQ(texts[1].Points[0].Y - kY, (iso ? row.iso : row.plan) + 10) << row.image;
    }
  }
  // Images 7 and 8 draw at 0.8 times the pump scale: Round(16 x 0.8) = 13.
  EXPECT_EQ(DrawPump({.Image = 7}).CallsOf(TCanvasOp::TextOut)[0].Points[0].Y - kY, 13);
}

// The disc has to be the first call, so that the pump is painted on top of it. Its radius of 16
// equals the plan label offset of image 2 in the table above.
TEST(PumpImage2Test, HighlightDiscUsesTheLabelOffset) {
  const TRecordingCanvas canvas = DrawPump({.Image = 2, .Highlight = true});
  EXPECT_EQ(Relative(canvas.Calls()[0]), "Ellipse -16,-16 16,16");
  EXPECT_EQ(canvas.Calls()[0].Brush.Color, 0x00FFFFu);
}

// Calls 4 to 11 are the eight bolts, starting on the right and going round by way of negative Y.
// The four on the axes lie at distance d and the four diagonal ones at (k, k) with the signs
// changed. At scale 1 the same formula gives d = Trunc(7.2) = 7 and k = Round(4.949) = 5.
TEST(PumpImage2Test, BoltRingAtScaleTwo) {
  const Lines shapes = Shapes(DrawPump({.Image = 2, .Scale = 2}));
  ASSERT_GE(shapes.size(), 12u);
  // d = Trunc(200 x 9 / 100 / 1.25) = 14, k = Round(14 x 0.707) = 10, radius 2.
  EXPECT_EQ(shapes[4], "Ellipse 12,-2 16,2");
  EXPECT_EQ(shapes[5], "Ellipse 8,-12 12,-8");
  EXPECT_EQ(shapes[6], "Ellipse -2,-16 2,-12");
  EXPECT_EQ(shapes[11], "Ellipse 8,8 12,12");
}

// The boxes at scale 2 are not simply the plan boxes doubled. The left dot moves from X -27 to -55
// and the right one from 28 to 56, while the eye keeps its X offset of 1 and only its Y goes from
// -8 to -16. Expected values for another scale must therefore be worked out afresh.
TEST(PumpImage5Test, DotsAndEyeAtScaleTwo) {
  const Lines shapes = Shapes(DrawPump({.Image = 5, .Scale = 2}));
  ASSERT_EQ(shapes.size(), 14u);
  EXPECT_EQ(shapes[4], "Ellipse -5,-22 7,-10");   // eye radius 6 about (1, -16)
  EXPECT_EQ(shapes[5], "Ellipse -3,-20 5,-12");   // and radius 4
  EXPECT_EQ(shapes[10], "Ellipse -59,-4 -51,4");  // dot radius 4 at (-55, 0)
  EXPECT_EQ(shapes[13], "Ellipse 52,-4 60,4");    // and at (56, 0)
}

// The parameter is the number of stages. The parameterised test is registered as
// Stages/MultistageTest and the plain TEST below as MultistageTest, so a filter on the bare name
// runs only the latter.
class MultistageTest : public ::testing::TestWithParam<int> {};

// Uses the one-stage drawing as the reference for any number of stages. Calls 0 to 2 stay where
// they are, calls 3 and 4 form the repeated stage, and everything after them slides along the pipe
// by 9 units for each extra stage.
TEST_P(MultistageTest, StagesLineUpAndMoveTheRestAlong) {
  const int stages = GetParam();
  const Lines one = Shapes(DrawPump({.Image = 7, .Stages = 1}));
  const Lines many = Shapes(DrawPump({.Image = 7, .Stages = stages}));
  // Each extra stage adds two calls. Image 7 has 17 with one stage, so it has 21 with three and 33
  // with nine.
  ASSERT_EQ(many.size(), one.size() + 2 * (stages - 1));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(many[i], one[i]);
  // The two calls of a stage come together, so stage k starts at index 3 + 2k and lies 9k units
  // along. With three stages the first polygon is found at indices 3, 5 and 7, shifted by 0, 9 and
  // 18.
  for (int k = 0; k < stages; ++k) {
    EXPECT_EQ(many[3 + 2 * k], Shifted(one[3], 9 * k)) << "stage " << k + 1;
    EXPECT_EQ(many[4 + 2 * k], Shifted(one[4], 9 * k)) << "stage " << k + 1;
  }
  // Part i of the one-stage drawing sits 2 * (stages - 1) places later and 9 * (stages - 1) units
  // further along. With three stages, part index 5 is found at index 9, and its X range of 17 to
  // 49 becomes 35 to 67.
  for (std::size_t i = 5; i < one.size(); ++i) {
    EXPECT_EQ(many[i + 2 * (stages - 1)], Shifted(one[i], 9 * (stages - 1))) << "part " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, MultistageTest, ::testing::Values(1, 3, 9));

// This comparison is what covers image 8: all its calls must equal those of image 7, except that
// the two nozzle polygons have their Y negated.
TEST(MultistageTest, ImageEightHasTheNozzleOnTheOtherSide) {
  for (const int stages : {1, 3, 9}) {
    const Lines seven = Shapes(DrawPump({.Image = 7, .Stages = stages}));
    const Lines eight = Shapes(DrawPump({.Image = 8, .Stages = stages}));
    ASSERT_EQ(seven.size(), eight.size());
    // The nozzle is call 7 and its flange call 8 when there is one stage, and both move back by
    // two places for each further stage. Three stages put them at 11 and 12.
    const std::size_t nozzle = 7 + 2 * static_cast<std::size_t>(stages - 1);
    for (std::size_t i = 0; i < seven.size(); ++i) {
      if (i == nozzle || i == nozzle + 1) {
        EXPECT_EQ(eight[i], NegatedY(seven[i]));
      } else {
        EXPECT_EQ(eight[i], seven[i]);
      }
    }
    // Also checks the nozzle against fixed numbers, since the comparison above would still hold if
    // both images were wrong in the same way. With three stages the shift is 18, so the first
    // point becomes (61, 0).
    EXPECT_EQ(eight[nozzle], Shifted("Polygon 43,0 43,0 46,4 46,10 40,10 40,4", 9 * (stages - 1)));
  }
}

// Shows that the shades in images 6 to 9 are mixed with the outline colour of the set and not with
// a fixed black. The plan table cannot tell the two apart, because its outline is black. Mixing
// white with real black at 50 % would bring the channels to about half, far below the 0xE0
// demanded here.
TEST(NeutralPumpColoursTest, BlendsRunTowardsTheLightOutline) {
  for (const int image : {6, 7, 8, 9}) {
    const TRecordingCanvas canvas = DrawPump({.Image = image, .Colors = NeutralPumpColorSet});
    int blended = 0;
    for (const TCanvasCall& call : ShapeCalls(canvas)) {
      EXPECT_EQ(call.Pen.Color, 0xE0E0E0u);
      const TColor fill = call.Brush.Color;
      // White towards $E0E0E0: every channel between $E0 and $FF, never dark.
      for (int shift = 0; shift <= 16; shift += 8) EXPECT_GE((fill >> shift) & 0xFF, 0xE0u) << image;
      if (fill != kImageWhite) {
        ++blended;
        // 50, 70 and 80 are the percentages that the plan table uses for these images. A part with
        // a new percentage needs an entry here too.
        EXPECT_TRUE(fill == BlendColor(kImageWhite, 0xE0E0E0, 50) || fill == BlendColor(kImageWhite, 0xE0E0E0, 70) ||
                    fill == BlendColor(kImageWhite, 0xE0E0E0, 80))
            << image << ' ' << std::hex << fill;
      }
    }
    // Without this count the test would also pass if no part were blended at all and every fill
    // stayed white.
    EXPECT_GT(blended, 0) << image;
  }
}

// The isometric reference: images 2 to 5 at scale 1 on a horizontal pipe,
// along the grid (from (X - 80, Y - 40)) and on a vertical pipe (from
// (X, Y + 100)).
struct IsoCase {
  // The start of the pipe is stored relative to the pump centre; (0, 100) is a pipe coming from
  // below, as Y grows downwards.
  int image;
  int fromX;
  int fromY;
  // The expected circles only, in drawing order. Polygons are left out, and so are some circles:
  // the grid and vertical cases of image 2 do not list the bolts.
  Lines boxes;
  friend std::ostream& operator<<(std::ostream& os, const IsoCase& c) {
    return os << "image " << c.image << " from " << c.fromX << "," << c.fromY;
  }
};

std::vector<IsoCase> IsoCases() {
  // The slope of the grid pipe: it covers 80 across and 40 down on its way to the centre, so the
  // angle is atan(40 / 80), about 0.464. The turned ellipses of those cases must carry the same
  // angle.
  const double a = std::atan(0.5);
  const double up = -2.617;
  return {
      {2,
       -100,
       0,
       {EllipseBox(-10, -11, 10, 11), EllipseBox(-9, -9, 9, 9), EllipseBox(5, -1, 7, 1), EllipseBox(3, -5, 5, -3),
        EllipseBox(-1, -7, 1, -5), EllipseBox(-5, -5, -3, -3), EllipseBox(-7, -1, -5, 1), EllipseBox(-5, 3, -3, 5),
        EllipseBox(-1, 5, 1, 7), EllipseBox(3, 3, 5, 5), EllipseBox(-4, -4, 4, 4)}},
      {2, -80, -40, {BezierBox(-9, -11, 7, 13, a), BezierBox(-8, -9, 6, 11, a), BezierBox(-4, -4, 2, 6, a)}},
      {2,
       0,
       100,
       {BezierBox(-10, -11, 8, 13, up), BezierBox(-8, -8, 6, 10, up), BezierBox(-3, -3, 1, 5, up),
        EllipseBox(-4, -4, 4, 4)}},
      {3,
       -100,
       0,
       {EllipseBox(7, -4, 15, 4), EllipseBox(-21, -4, -13, 4), EllipseBox(8, -3, 14, 3), EllipseBox(-20, -3, -14, 3)}},
      {3,
       -80,
       -40,
       {BezierBox(8, 2, 14, 12, a), BezierBox(-20, -13, -14, -3, a), BezierBox(9, 3, 13, 11, a),
        BezierBox(-19, -12, -15, -4, a)}},
      {3,
       0,
       100,
       {EllipseBox(-4, -18, 4, -10), EllipseBox(-4, 17, 4, 25), EllipseBox(-3, -17, 3, -11),
        EllipseBox(-3, 18, 3, 24)}},
      {4,
       -100,
       0,
       {EllipseBox(-6, -13, -2, -9), EllipseBox(2, -13, 6, -9), EllipseBox(-6, -3, -2, 1), EllipseBox(2, -3, 6, 1),
        EllipseBox(-4, -10, 4, -2)}},
      {4,
       -80,
       -40,
       {BezierBox(-6, -12, -3, -7, a), BezierBox(2, -9, 5, -4, a), BezierBox(-6, -4, -3, 1, a),
        BezierBox(2, 0, 5, 5, a), BezierBox(-2, -8, 2, 0, a)}},
      {4,
       0,
       100,
       {BezierBox(-11, 1, -6, 4, -kPi / 2), BezierBox(-11, -8, -6, -5, -kPi / 2), BezierBox(-4, 4, 1, 7, -kPi / 2),
        BezierBox(-4, -5, 1, -2, -kPi / 2), BezierBox(-8, -4, -4, 2, kPi + a)}},
      {5,
       -100,
       0,
       {BezierBox(-2, -10, 2, -6, 0), BezierBox(-1, -9, 1, -7, 0), BezierBox(-22, -1, -18, 3, 0),
        BezierBox(18, -1, 22, 3, 0)}},
      {5,
       -80,
       -40,
       {BezierBox(-2, -10, 2, -4, a), BezierBox(-1, -9, 1, -5, a), BezierBox(-21, -11, -19, -7, a),
        BezierBox(19, 9, 21, 13, a)}},
      {5,
       0,
       100,
       {EllipseBox(-9, -6, -3, 0), EllipseBox(-8, -5, -4, -1), EllipseBox(-2, 23, 2, 27), EllipseBox(-2, -27, 2, -23)}},
  };
}

class PumpImageIsoTest : public ::testing::TestWithParam<IsoCase> {};

// Looks for each listed box in turn among the shapes of one isometric drawing. The shapes in
// between are skipped, so the boxes must appear in the listed order but need not be neighbours.
TEST_P(PumpImageIsoTest, DrawsTheReferenceCircles) {
  const IsoCase& c = GetParam();
  const Lines shapes = Shapes(DrawPump({.Image = c.image, .FromX = kX + c.fromX, .FromY = kY + c.fromY, .Iso = true}));
  std::size_t from = 0;
  for (const std::string& box : c.boxes) {
    const auto found = std::find(shapes.begin() + static_cast<std::ptrdiff_t>(from), shapes.end(), box);
    ASSERT_NE(found, shapes.end()) << box << " in\n" << ::testing::PrintToString(shapes);
    // The search continues behind the match, so one shape cannot satisfy two entries.
    from = static_cast<std::size_t>(found - shapes.begin()) + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Reference, PumpImageIsoTest, ::testing::ValuesIn(IsoCases()));

TEST(PumpImageIsoTest, PolygonsAreTheProjectedPlanPoints) {
  // Image 6 has no circles: along the grid each point is its plan point
  // projected about the centre.
  const Lines iso = Shapes(DrawPump({.Image = 6, .FromX = kX - 80, .FromY = kY - 40, .Iso = true}));
  ASSERT_EQ(iso.size(), 13u);
  std::string expected = "Polygon";
  // These are the four corners of the first image 6 polygon in the plan table, and both places
  // must change together.
  for (const TPoint& point : {TPoint{-6, -12}, TPoint{-6, -28}, TPoint{6, -28}, TPoint{6, -12}}) {
    int x = kX + point.X, y = kY + point.Y;
    // Moves x and y in place, which is why they start as absolute canvas positions and the centre
    // is subtracted only afterwards.
    ProjectSymbolPointTwoAngles(x, y, kX, kY, kIsoX, std::atan(0.5), kIsoY, 1.0);
    expected += ' ' + std::to_string(x - kX) + ',' + std::to_string(y - kY);
  }
  EXPECT_EQ(iso[0], expected);
}

}  // namespace
}  // namespace corvane::pump_test
