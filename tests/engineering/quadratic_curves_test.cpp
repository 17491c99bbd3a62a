#include "engineering/quadratic_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace corvane {
namespace {

// Expected values in this file were computed independently with python3:
// each segment's quadratic as the Lagrange polynomial through its three
// points in exact rational arithmetic (fractions.Fraction), evaluated
// exactly; roots by the quadratic formula on that polynomial; vertices as
// -c1 / (2 c2). The elimination of the fit is not used to produce them.

void ExpectClose(double actual, double expected) {
  EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << "expected " << expected;
}

struct FitCase {
  double x1, y1, x2, y2, x3, y3;
  double c0, c1, c2;
};

class QuadraticFitTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(QuadraticFitTest, PassesThroughThreePoints) {
  const FitCase& f = GetParam();
  double a2 = -99;
  double a1 = -99;
  double a0 = -99;
  calcQuadraticPumpCoefficents(a2, a1, a0, f.x1, f.y1, f.x2, f.y2, f.x3, f.y3);
  ExpectClose(a0, f.c0);
  ExpectClose(a1, f.c1);
  ExpectClose(a2, f.c2);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuadraticFitTest,
                         ::testing::Values(
                             //      x1    y1    x2     y2    x3     y3      c0                  c1                  c2
                             FitCase{0, 10, 1, 9, 2, 6, 10, 0, -1}, FitCase{0, 50, 0.01, 48, 0.02, 42, 50, 0, -20000},
                             FitCase{3, 2, 2, 5, 1, 4, -1, 7, -2},  // points in descending order
                             FitCase{0.5, 7.25, 1.5, 3.5, 4, -2, 9.457142857142857, -4.635714285714286,
                                     0.44285714285714284},
                             // Two points on the same X: no failure; the pivot that meets zero gives
                             // c0 = 0 and the others follow (worked by hand through the elimination).
                             FitCase{1, 1, 1, 2, 2, 3, 0, 2.5, -0.5},
                             // All on one X: only the constant survives, from the last row.
                             FitCase{0, 1, 0, 2, 0, 3, 3, 0, 0}));

TEST(QuadraticFit, ValuesBeyondARealRaiseTheCalculationsError) {
  double a2 = 1;
  double a1 = 2;
  double a0 = 3;
  // c2 of these points is about 1e700, beyond an 8-byte real.
  try {
    calcQuadraticPumpCoefficents(a2, a1, a0, 0, 1e300, 1e-200, -1e300, 2e-200, 1e300);
    FAIL() << "no error raised";
  } catch (const ECalculations& e) {
    EXPECT_STREQ(e.what(), "CV4_Calculations.calcQuadraticPumpCoefficents Failed: Pump Points are not valid.");
  }
  EXPECT_EQ(a2, 1);  // the outputs are left alone
  EXPECT_EQ(a1, 2);
  EXPECT_EQ(a0, 3);
  EXPECT_THROW(calcQuadraticPumpCoefficents(a2, a1, a0, 0, std::numeric_limits<double>::quiet_NaN(), 1, 2, 3, 4),
               ECalculations);
}

// A ten-point head curve (flow m3/s, head m) and an efficiency curve with a hump.
const std::vector<double> kFlows = {0, 0.005, 0.01, 0.015, 0.02, 0.025, 0.03, 0.035, 0.04, 0.045};
const std::vector<double> kHeads = {60, 59.5, 58.6, 57, 54.8, 52, 48.5, 44.3, 39.4, 33.8};
const std::vector<double> kEfficiencies = {0, 20, 36, 48, 56, 60, 61, 58, 50, 36};

TQuadraticCurves MakeCurve(const std::vector<double>& xs, const std::vector<double>& ys, int capacity = 10) {
  TQuadraticCurves curve(capacity);
  for (std::size_t i = 0; i < xs.size(); ++i) curve.CurvePoints[i + 1] = TCurvePoint{xs[i], ys[i]};
  bool solved = false;
  curve.CalculateCurveCoeffs(static_cast<int>(xs.size()), solved);
  EXPECT_TRUE(solved);
  return curve;
}

struct LookupCase {
  double x;
  int segment;
  double y;
  double dydx;
};

class HeadCurveLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(HeadCurveLookupTest, EvaluatesTheSegmentInCharge) {
  const LookupCase& c = GetParam();
  const TQuadraticCurves curve = MakeCurve(kFlows, kHeads);
  EXPECT_EQ(curve.GetCurveNumber(c.x), c.segment);
  ExpectClose(curve.CalculateY(c.x), c.y);
  ExpectClose(curve.CalculateDifferentialDYDX(c.x), c.dydx);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadCurveLookupTest,
                         ::testing::Values(
                             //         x        segment  y        dy/dx
                             LookupCase{0.012, 3, 58.032, -308}, LookupCase{0.0225, 5, 53.4875, -560},
                             LookupCase{0.044, 8, 34.976, -1162},  // between the last two points
                             LookupCase{0.05, 8, 27.5, -1330},     // beyond the last point: extrapolated
                             LookupCase{-0.001, 1, 60.052, -44},   // below the first point
                             LookupCase{0.015, 4, 57, -380}));     // on a point: the segment starting there

TEST(QuadraticCurves, FitsOneSegmentPerRunOfThreePoints) {
  const TQuadraticCurves curve = MakeCurve(kFlows, kHeads);
  EXPECT_EQ(curve.PointsCount, 10);
  EXPECT_EQ(curve.QuadraticCurvesSet.QuadraticCurvesCount, 8);
  // Every segment passes through its three points.
  for (int s = 1; s <= 8; ++s) {
    const auto& c = curve.QuadraticCurvesSet.QuadraticCurvesCoeffs[static_cast<std::size_t>(s)];
    for (int k = 0; k < 3; ++k) {
      const TCurvePoint& p = curve.CurvePoints[static_cast<std::size_t>(s + k)];
      ExpectClose(c[0] + c[1] * p.X + c[2] * p.X * p.X, p.Y);
    }
  }
}

TEST(QuadraticCurves, FindsXForYForwardsAndBackwards) {
  const TQuadraticCurves curve = MakeCurve(kFlows, kHeads);
  ExpectClose(curve.CalculateX(50), 0.027977581181445443);  // segment 6
  ExpectClose(curve.CalculateX(58), 0.012103478913550021);  // segment 3
  EXPECT_EQ(curve.CalculateX(70), 0);                       // above the curve
  // 30 m lies beyond the last point: reached on the last segment only when
  // the range may extend past it (by 10 % of 0.045 here).
  ExpectClose(curve.CalculateXBackwardsFromEndOfCurve(30, 10), 0.0480815595545893);
  EXPECT_EQ(curve.CalculateXBackwardsFromEndOfCurve(30, 0), 0);
  ExpectClose(curve.CalculateXBackwardsFromEndOfCurve(45, 10), 0.0342214438511238);  // segment 7
}

TEST(QuadraticCurves, ParabolaThroughThreePoints) {
  // y = 10 - x².
  const TQuadraticCurves curve = MakeCurve({0, 1, 2}, {10, 9, 6});
  EXPECT_DOUBLE_EQ(curve.CalculateX(9.75), 0.5);
  double x = -1;
  double maxY = -1;
  curve.CalculateXAtMaxY(0, 2, x, maxY);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(maxY, 10);
  // A curve with no positive Y in the range gives 0 and 0.
  curve.CalculateXAtMaxY(5, 6, x, maxY);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(maxY, 0);
}

struct MaxCase {
  double from, to;
  double x, maxY;
};

class EfficiencyMaximumTest : public ::testing::TestWithParam<MaxCase> {};

TEST_P(EfficiencyMaximumTest, FindsTheHighestVertexOrPoint) {
  const MaxCase& c = GetParam();
  const TQuadraticCurves curve = MakeCurve(kFlows, kEfficiencies);
  double x = -1;
  double maxY = -1;
  curve.CalculateXAtMaxY(c.from, c.to, x, maxY);
  ExpectClose(x, c.x);
  ExpectClose(maxY, c.maxY);
}

INSTANTIATE_TEST_SUITE_P(Cases, EfficiencyMaximumTest,
                         ::testing::Values(
                             // Only segment 6 has its vertex inside its own span: (0.02875, 61.125).
                             MaxCase{0, 0.045, 0.02875, 61.125},
                             // The vertex lies beyond the range: the best point inside wins.
                             MaxCase{0, 0.028, 0.025, 60}, MaxCase{0.031, 0.045, 0.035, 58}));

TEST(QuadraticCurves, FourPointsChooseTheirSegments) {
  const TQuadraticCurves curve = MakeCurve({1, 2, 3, 4}, {1, 4, 9, 15});
  EXPECT_EQ(curve.QuadraticCurvesSet.QuadraticCurvesCount, 2);
  EXPECT_EQ(curve.GetCurveNumber(2.5), 2);
  EXPECT_EQ(curve.GetCurveNumber(3.5), 2);
  EXPECT_EQ(curve.GetCurveNumber(5), 2);
  EXPECT_EQ(curve.GetCurveNumber(0), 1);
  EXPECT_EQ(curve.GetCurveNumber(1.5), 1);
}

TEST(QuadraticCurves, DescendingPointsChooseTheirSegments) {
  const TQuadraticCurves curve = MakeCurve({4, 3, 2, 1}, {1, 2, 3, 4});
  EXPECT_EQ(curve.GetCurveNumber(5), 1);  // above the first point counts as it
  EXPECT_EQ(curve.GetCurveNumber(3.5), 1);
  EXPECT_EQ(curve.GetCurveNumber(2.5), 2);
  EXPECT_EQ(curve.GetCurveNumber(1.5), 2);
  EXPECT_EQ(curve.GetCurveNumber(0.5), 2);
}

TEST(QuadraticCurves, FewerThanThreePointsGiveZero) {
  TQuadraticCurves curve(10);
  curve.CurvePoints[1] = TCurvePoint{1, 5};
  curve.CurvePoints[2] = TCurvePoint{2, 6};
  bool solved = true;
  curve.CalculateCurveCoeffs(2, solved);
  EXPECT_TRUE(solved);  // left as it was
  EXPECT_EQ(curve.QuadraticCurvesSet.QuadraticCurvesCount, 0);
  EXPECT_EQ(curve.GetCurveNumber(1.5), 1);
  EXPECT_EQ(curve.CalculateY(1.5), 0);
  EXPECT_EQ(curve.CalculateX(5), 0);

  // Even a curve made for fewer than three points answers from segment 1.
  TQuadraticCurves tiny(1);
  EXPECT_EQ(tiny.CalculateY(3), 0);
  EXPECT_EQ(tiny.GetCurveNumber(3), 1);
}

TEST(QuadraticCurves, AFailedSegmentIsZeroAndUnsolved) {
  TQuadraticCurves curve(10);
  // Segment 2 climbs to 1e300 one representable step after x = 2: its c2
  // does not fit an 8-byte real.
  const std::vector<TCurvePoint> points = {{0, 1}, {1, 2}, {2, 3}, {std::nextafter(2.0, 3.0), 1e300}};
  for (std::size_t i = 0; i < points.size(); ++i) curve.CurvePoints[i + 1] = points[i];
  bool solved = true;
  curve.CalculateCurveCoeffs(4, solved);
  EXPECT_FALSE(solved);  // the outcome of the last segment
  const auto& bad = curve.QuadraticCurvesSet.QuadraticCurvesCoeffs[2];
  EXPECT_EQ(bad, (TCurveCoefficents{0, 0, 0}));
  ExpectClose(curve.CalculateY(0.5), 1.5);  // segment 1 is the line y = 1 + x
}

TEST(QuadraticCurves, CopyKeepsTheReceiversCapacity) {
  const TQuadraticCurves source = MakeCurve(kFlows, kHeads);
  TQuadraticCurves copy(10);
  copy.CopyCurve(source);
  EXPECT_EQ(copy.PointsCount, 10);
  EXPECT_EQ(copy.QuadraticCurvesSet.QuadraticCurvesCount, 8);
  EXPECT_EQ(copy.CalculateY(0.012), source.CalculateY(0.012));

  TQuadraticCurves small(5);
  small.CopyCurve(source);
  EXPECT_EQ(small.PointsCount, 5);
  EXPECT_EQ(small.QuadraticCurvesSet.QuadraticCurvesCount, 3);
  EXPECT_EQ(small.CurvePoints[5].X, 0.02);
  EXPECT_EQ(small.CalculateY(0.012), source.CalculateY(0.012));

  TQuadraticCurves large(12);
  large.CopyCurve(small);
  EXPECT_EQ(large.PointsCount, 5);
  EXPECT_EQ(large.CurvePoints[6].X, 0);  // beyond what the source holds
}

TEST(QuadraticCurves, ClearZeroesEverything) {
  TQuadraticCurves curve = MakeCurve(kFlows, kHeads);
  curve.Clear();
  EXPECT_EQ(curve.PointsCount, 0);
  EXPECT_EQ(curve.QuadraticCurvesSet.QuadraticCurvesCount, 0);
  EXPECT_EQ(curve.CurvePoints[3].Y, 0);
  EXPECT_EQ(curve.QuadraticCurvesSet.QuadraticCurvesCoeffs[3], (TCurveCoefficents{0, 0, 0}));
}

}  // namespace
}  // namespace corvane
