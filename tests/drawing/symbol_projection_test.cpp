/*
 * Pins the geometry that places symbol points on the screen: the direction of a line, a turn about
 * a centre, and projections that scale a point and then either turn it or shear it onto the
 * isometric grid. Tables drive the basic routines, while single tests probe the exact tangent at
 * which turning replaces shearing and the variants that turn first and project afterwards. The
 * point routines change x and y in place, so the coordinates are set afresh before a new call. Y
 * grows downwards, which makes a positive angle clockwise.
 */
#include "drawing/symbol_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>

namespace corvane {
namespace {

constexpr double kPi = std::numbers::pi;
// About 26.57 degrees, the direction of a line that falls 1 for every 2 across.
const double kIsoSlope = std::atan(0.5);

struct LineAngleCase {
  int x2;
  int y2;
  double expected;
  friend std::ostream& operator<<(std::ostream& os, const LineAngleCase& c) {
    return os << "(0,0)-(" << c.x2 << "," << c.y2 << ")";
  }
};

class LineAngleTest : public ::testing::TestWithParam<LineAngleCase> {};

TEST_P(LineAngleTest, GivesTheDirectionInItsUnnormalisedRange) {
  const LineAngleCase& c = GetParam();
  EXPECT_NEAR(LineAngle(0, 0, c.x2, c.y2), c.expected, 1e-12);
}

// Lines to the left take the arctangent of dy/dx moved half a turn further from zero, so (-5, 5)
// gives -pi/4 - pi = -5pi/4 and not the equivalent 3pi/4. A line of no length counts as pointing
// up, -pi/2.
INSTANTIATE_TEST_SUITE_P(Lines, LineAngleTest,
                         ::testing::Values(LineAngleCase{0, 0, -kPi / 2},       //
                                           LineAngleCase{0, 5, kPi / 2},        //
                                           LineAngleCase{0, -5, -kPi / 2},      //
                                           LineAngleCase{5, 0, 0.0},            //
                                           LineAngleCase{5, 5, kPi / 4},        //
                                           LineAngleCase{5, -5, -kPi / 4},      //
                                           LineAngleCase{-5, 0, kPi},           //
                                           LineAngleCase{-5, 5, -5 * kPi / 4},  //
                                           LineAngleCase{-5, -5, 5 * kPi / 4}));

// The second point is 40 across and 20 down from the first. The suite name can be shared with the
// table because parameterised runs carry the prefix Lines/.
TEST(LineAngleTest, MeasuresFromTheFirstPoint) { EXPECT_NEAR(LineAngle(100, 50, 140, 70), kIsoSlope, 1e-12); }

struct TurnCase {
  int x;
  int y;
  int centreX;
  int centreY;
  double angle;
  int expectedX;
  int expectedY;
};

class RotatePointAboutCentreTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RotatePointAboutCentreTest, TurnsClockwiseOnTheScreen) {
  const TurnCase& c = GetParam();
  int x = c.x;
  int y = c.y;
  RotatePointAboutCentre(x, y, c.centreX, c.centreY, c.angle);
  EXPECT_EQ(x, c.expectedX);
  EXPECT_EQ(y, c.expectedY);
}

INSTANTIATE_TEST_SUITE_P(Points, RotatePointAboutCentreTest,
                         ::testing::Values(TurnCase{10, 0, 0, 0, kPi / 2, 0, 10},         // downwards
                                           TurnCase{110, 50, 100, 50, kPi / 2, 100, 60},  //
                                           TurnCase{10, 0, 0, 0, -kPi / 2, 0, -10},       //
                                           TurnCase{10, 0, 0, 0, kPi, -10, 0},            //
                                           TurnCase{3, 4, 3, 4, 1.0, 3, 4},               // the centre stays
                                           TurnCase{1, 1, 0, 0, kPi / 4, 0, 1},           // distance 1.41 -> 1
                                           TurnCase{3, 4, 0, 0, kPi, -3, -4},             //
                                           TurnCase{10, 0, 0, 0, std::nan(""), 10, 0}));  // unusable: left

struct ProjectCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // not occur twice.
  const char* name;
  int dx;
  int dy;
  double isoAngle;
  double angle;
  double scale;
  int expectedX;
  int expectedY;
  friend std::ostream& operator<<(std::ostream& os, const ProjectCase& c) { return os << c.name; }
};

class ProjectSymbolPointTest : public ::testing::TestWithParam<ProjectCase> {};

TEST_P(ProjectSymbolPointTest, ScalesThenTurnsOrShears) {
  const ProjectCase& c = GetParam();
  // A centre away from the origin, with unequal coordinates, exposes a result that drops the
  // centre or swaps its coordinates.
  constexpr int kCentreX = 500;
  constexpr int kCentreY = 300;
  int x = kCentreX + c.dx;
  int y = kCentreY + c.dy;
  ProjectSymbolPoint(x, y, kCentreX, kCentreY, c.isoAngle, c.angle, c.scale);
  EXPECT_EQ(x - kCentreX, c.expectedX);
  EXPECT_EQ(y - kCentreY, c.expectedY);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Angles whose tangent is at least 0.8 in size turn the point; gentler ones shear it by isoAngle.
// Along the pipe, (10, 0) at pi/4 gives 10 cos(pi/4) = 7.07 across and half of that, 3.54, down,
// hence (7, 4). Angle pi has a tangent near 0 and therefore shears. A NaN or infinite input leaves
// the point as it was, without even the scaling.
INSTANTIATE_TEST_SUITE_P(
    Points, ProjectSymbolPointTest,
    ::testing::Values(ProjectCase{"PlanUnchanged", 13, -7, 0, 0, 1, 13, -7},
                      ProjectCase{"PlanScale2", -10, -4, 0, 0, 2, -20, -8},
                      ProjectCase{"PlanScale1_2", -7, 13, 0, 0, 1.2, -8, 16},  // -8.4 -> -8, 15.6 -> 16
                      ProjectCase{"IsometricAlong", 10, 0, kPi / 4, kIsoSlope, 1, 7, 4},
                      ProjectCase{"IsometricAcross", 0, 10, kPi / 4, kIsoSlope, 1, 0, 9},
                      ProjectCase{"IsometricFromTheRight", 10, 0, -kPi / 4, kIsoSlope, 1, 7, -4},
                      ProjectCase{"LevelToTheLeftStays", 10, 3, 0, kPi, 1, 10, 3},
                      ProjectCase{"VerticalDownTurnsByAngle", 10, 0, 0, kPi / 2, 1, 0, 10},
                      ProjectCase{"VerticalUpTurnsByAngle", 10, 0, 0, -kPi / 2, 1, 0, -10},
                      ProjectCase{"ThreeHalvesPiTurnsByAngle", 10, 0, 0, 3 * kPi / 2, 1, 0, -10},
                      // LineAngle of (0,0)-(-5,10): steep, to the left, so turned by Angle + pi.
                      ProjectCase{"SteepToTheLeftTurnsByAnglePlusPi", 10, 0, 0, std::atan(-2.0) - kPi, 1, 4, -9},
                      ProjectCase{"NaNAngleLeavesThePoint", 10, 0, 0, kNaN, 2, 10, 0},
                      ProjectCase{"NaNScaleLeavesThePoint", 10, 3, 0, 0, kNaN, 10, 3},
                      ProjectCase{"InfiniteIsoAngleLeavesThePoint", 10, 3, kInf, 0, 2, 10, 3}),
    [](const ::testing::TestParamInfo<ProjectCase>& info) { return std::string(info.param.name); });

// The smallest angle whose tangent is at least `slope` (0.8 or -0.8 taken
// from the steep side), found ulp by ulp from ArcTan(slope).
double FirstAngleWithTangentAtLeast(double slope) {
  // The arctangent is rounded, so its tangent may fall on either side of slope. The first loop
  // climbs until the tangent suffices; the second steps back while the neighbour below still
  // suffices.
  double angle = std::atan(slope);
  while (std::tan(angle) < slope) angle = std::nextafter(angle, kPi);
  while (std::tan(std::nextafter(angle, -kPi)) >= slope) angle = std::nextafter(angle, -kPi);
  return angle;
}

// The counterpart for the negative limit: the largest angle near ArcTan(slope) whose tangent is
// still at or below slope.
double LastAngleWithTangentAtMost(double slope) {
  double angle = std::atan(slope);
  while (std::tan(angle) > slope) angle = std::nextafter(angle, -kPi);
  while (std::tan(std::nextafter(angle, kPi)) <= slope) angle = std::nextafter(angle, kPi);
  return angle;
}

TEST(ProjectSymbolPointTest, TangentOfPointEightTakesTheTurnBranch) {
  const double steep = FirstAngleWithTangentAtLeast(0.8);
  int x = 10;
  int y = 0;
  ProjectSymbolPoint(x, y, 0, 0, 0, steep, 1);
  EXPECT_EQ(x, 8);  // turned by about 38.66 degrees
  EXPECT_EQ(y, 6);
  x = 10;
  y = 0;
  // One step towards zero brings the tangent just under 0.8, which shows that the limit itself
  // belongs to the turn.
  ProjectSymbolPoint(x, y, 0, 0, 0, std::nextafter(steep, 0.0), 1);
  EXPECT_EQ(x, 10);  // sheared: along-pipe offsets stay with IsoAngle 0
  EXPECT_EQ(y, 0);
}

TEST(ProjectSymbolPointTest, TangentOfMinusPointEightTakesTheTurnBranch) {
  const double steep = LastAngleWithTangentAtMost(-0.8);
  int x = 10;
  int y = 0;
  ProjectSymbolPoint(x, y, 0, 0, 0, steep, 1);
  EXPECT_EQ(x, 8);
  EXPECT_EQ(y, -6);
  x = 10;
  y = 0;
  // For a negative angle, towards zero is upwards, so this also lands just on the gentle side.
  ProjectSymbolPoint(x, y, 0, 0, 0, std::nextafter(steep, 0.0), 1);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 0);
}

TEST(ProjectSymbolPointTwoAnglesTest, NearVerticalWithSteepSlopeTurnsTwice) {
  int x = 10;
  int y = 0;
  // The first turn gives (0, 10). The slope angle 1.0 has tangent 1.56, above 0.8, so a second
  // turn follows, again by pi/2 and not by 1.0.
  ProjectSymbolPointTwoAngles(x, y, 0, 0, 0, kPi / 2, 1.0, 1);
  EXPECT_EQ(x, -10);
  EXPECT_EQ(y, 0);
}

TEST(ProjectSymbolPointTwoAnglesTest, NearVerticalWithGentleSlopeTurnsOnceThenShears) {
  int x = 10;
  int y = 0;
  ProjectSymbolPointTwoAngles(x, y, 0, 0, kPi / 4, kPi / 2, 0.5, 1);  // turned to (0, 10), then a = pi/6
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 9);
}

TEST(ProjectSymbolPointTwoAnglesTest, AwayFromVerticalActsAsProjectSymbolPoint) {
  // The angles cover both branches: 0, atan(0.5) and pi shear, the other two turn. At 0.11 short
  // of vertical the extra turn must not yet apply, and the slope angle 0.3 must have no effect.
  for (const double angle : {0.0, kIsoSlope, kPi / 2 - 0.11, 2.0, kPi}) {
    for (const auto& [dx, dy] : {std::pair{10, 0}, std::pair{0, 10}, std::pair{-7, 13}}) {
      int x1 = dx;
      int y1 = dy;
      int x2 = dx;
      int y2 = dy;
      ProjectSymbolPoint(x1, y1, 0, 0, kPi / 4, angle, 1.2);
      ProjectSymbolPointTwoAngles(x2, y2, 0, 0, kPi / 4, angle, 0.3, 1.2);
      EXPECT_EQ(x1, x2) << angle;
      EXPECT_EQ(y1, y2) << angle;
    }
  }
}

TEST(RotateThenProjectSymbolPointTest, TurnsThenShortensTheAcrossOffset) {
  int x = 10;
  int y = 0;
  RotateThenProjectSymbolPoint(x, y, 0, 0, kPi / 2, kIsoSlope);  // (0, 10), then 10 cos(pi/6)
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 9);
}

TEST(RotateThenProjectSymbolPointTest, SteepSlopeTurnsASecondTime) {
  int x = 10;
  int y = 0;
  // A slope of pi/2 is beyond the 0.8 limit, so (0, 10) gets another quarter turn instead of the
  // shear.
  RotateThenProjectSymbolPoint(x, y, 0, 0, kPi / 2, kPi / 2);
  EXPECT_EQ(x, -10);
  EXPECT_EQ(y, 0);
}

}  // namespace
}  // namespace corvane
