/*
 * Fits a quadratic through each run of three neighbouring points and answers lookups on the
 * pieces: Y or slope at an X, X at a Y, and the highest Y in a range. The points go in first, then
 * CalculateCurveCoeffs fills the coefficient rows that the const lookups read, so changed points
 * need a new fit. A segment that cannot be fitted gets a row of zeros, which evaluates to 0
 * instead of raising an error.
 */
#include "quadratic_curves.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>

#include "engineering/util.h"

namespace corvane {
namespace {

using Row = std::array<long double, 4>;  // x², x, 1 | y
constexpr int kX2 = 0;
constexpr int kX = 1;
constexpr int kOne = 2;
constexpr int kY = 3;

// The value as a double, or the fit's failure when it is not finite or does
// not fit into one.
double CheckedResult(long double value) {
  if (!std::isfinite(value) || std::fabs(value) > DBL_MAX) throw ECalculations(kQuadraticFitFailedMessage);
  return static_cast<double>(value);
}

// An evaluated curve value as a double; 0 when it is beyond what a double holds.
double FiniteOrZero(long double value) {
  if (!std::isfinite(value) || std::fabs(value) > DBL_MAX) return 0;
  return static_cast<double>(value);
}

long double Evaluate(const TCurveCoefficents& c, long double x) {
  return c[0] + static_cast<long double>(c[1]) * x + static_cast<long double>(c[2]) * x * x;
}

}  // namespace

// For (0,10), (1,9), (2,6) the third row becomes the pivot [4, 2, 1 | 6]. The second reduces with
// factor 4 to [0, -2, -3 | -30], and the first already has x² = 0. Back substitution gives a0 =
// 10, a1 = (-30 + 3 * 10) / -2 = 0 and a2 = (6 - 10) / 4 = -1, so y = 10 - x².
void calcQuadraticPumpCoefficents(double& A2, double& A1, double& A0, double X1, double Y1, double X2, double Y2,
                                  double X3, double Y3) {
  for (const double v : {X1, Y1, X2, Y2, X3, Y3}) {
    if (!std::isfinite(v)) throw ECalculations(kQuadraticFitFailedMessage);
  }
  auto rowOf = [](long double x, long double y) { return Row{x * x, x, 1.0L, y}; };
  std::array<Row, 3> r = {rowOf(X1, Y1), rowOf(X2, Y2), rowOf(X3, Y3)};

  // First pivot: each row is compared with the row just above it.
  int pivot = 0;
  if (std::fabs(r[1][kX2]) > std::fabs(r[0][kX2])) pivot = 1;
  if (std::fabs(r[2][kX2]) > std::fabs(r[1][kX2])) pivot = 2;
  std::swap(r[0], r[pivot]);
  for (int i = 1; i <= 2; ++i) {
    if (r[i][kX2] == 0) continue;
    const long double factor = r[0][kX2] / r[i][kX2];
    for (int j = kX; j <= kY; ++j) r[i][j] = r[0][j] - factor * r[i][j];
    r[i][kX2] = 0;
  }

  if (std::fabs(r[2][kX]) > std::fabs(r[1][kX])) std::swap(r[1], r[2]);
  if (r[2][kX] != 0) {
    const long double factor = r[1][kX] / r[2][kX];
    for (int j = kOne; j <= kY; ++j) r[2][j] = r[1][j] - factor * r[2][j];
    r[2][kX] = 0;
  }

  const long double a0 = r[2][kOne] != 0 ? r[2][kY] / r[2][kOne] : 0.0L;
  const long double a1 = r[1][kX] != 0 ? (r[1][kY] - r[1][kOne] * a0) / r[1][kX] : 0.0L;
  const long double a2 = r[0][kX2] != 0 ? (r[0][kY] - r[0][kOne] * a0 - r[0][kX] * a1) / r[0][kX2] : 0.0L;
  // All three are checked before an output is assigned, so a throw leaves A0, A1 and A2 as they
  // were.
  const double c0 = CheckedResult(a0);
  const double c1 = CheckedResult(a1);
  const double c2 = CheckedResult(a2);
  A0 = c0;
  A1 = c1;
  A2 = c2;
}

// Room for at least three points and one segment, so that the lookups of a
// small or empty curve (which use segment 1) stay inside the arrays.
TQuadraticCurves::TQuadraticCurves(int NumberOfCurvePoints) : MaxCurvePoints(std::max(NumberOfCurvePoints, 0)) {
  // One extra entry because index 0 is unused: 10 points give 11 point entries and 9 coefficient
  // rows, for segments 1 to 8.
  CurvePoints.resize(static_cast<std::size_t>(std::max(MaxCurvePoints, 3)) + 1);
  QuadraticCurvesSet.QuadraticCurvesCoeffs.resize(static_cast<std::size_t>(std::max(MaxCurvePoints - 2, 1)) + 1);
  Clear();
}

void TQuadraticCurves::Clear() {
  PointsCount = 0;
  QuadraticCurvesSet.QuadraticCurvesCount = 0;
  std::fill(CurvePoints.begin(), CurvePoints.end(), TCurvePoint{});
  std::fill(QuadraticCurvesSet.QuadraticCurvesCoeffs.begin(), QuadraticCurvesSet.QuadraticCurvesCoeffs.end(),
            TCurveCoefficents{});
}

// MaxCurvePoints and the array sizes stay those of this curve; a longer source is cut off at them.
void TQuadraticCurves::CopyCurve(const TQuadraticCurves& TheCurve) {
  // Counts are kept within this curve's capacity; points and rows that the
  // other curve does not have become 0.
  PointsCount = std::clamp(TheCurve.PointsCount, 0, MaxCurvePoints);
  QuadraticCurvesSet.QuadraticCurvesCount =
      std::clamp(TheCurve.QuadraticCurvesSet.QuadraticCurvesCount, 0, std::max(MaxCurvePoints - 2, 0));
  for (std::size_t i = 1; i < CurvePoints.size(); ++i) {
    CurvePoints[i] = i < TheCurve.CurvePoints.size() ? TheCurve.CurvePoints[i] : TCurvePoint{};
  }
  auto& rows = QuadraticCurvesSet.QuadraticCurvesCoeffs;
  const auto& theirs = TheCurve.QuadraticCurvesSet.QuadraticCurvesCoeffs;
  for (std::size_t i = 1; i < rows.size(); ++i) rows[i] = i < theirs.size() ? theirs[i] : TCurveCoefficents{};
}

void TQuadraticCurves::CalculateCurveCoeffs(int ThePointsCount, bool& solved) {
  PointsCount = std::clamp(ThePointsCount, 0, MaxCurvePoints);
  QuadraticCurvesSet.QuadraticCurvesCount = PointsCount - 2;
  if (PointsCount >= 3) {
    for (int s = 1; s <= QuadraticCurvesSet.QuadraticCurvesCount; ++s) CalculateIndividualCurveCoeffs(s, solved);
  } else {
    // Replaces the count set above, which is negative for fewer than two points. The cleared rows
    // make lookups, which fall back to segment 1, give 0.
    QuadraticCurvesSet.QuadraticCurvesCount = 0;
    std::fill(QuadraticCurvesSet.QuadraticCurvesCoeffs.begin(), QuadraticCurvesSet.QuadraticCurvesCoeffs.end(),
              TCurveCoefficents{});
  }
}

void TQuadraticCurves::CalculateIndividualCurveCoeffs(int CurveNumber, bool& solved) {
  // Segment s reads points s to s + 2, so the last of these has to be a valid index too.
  if (CurveNumber < 1 || CurveNumber > SegmentCapacity() || CurveNumber + 2 >= static_cast<int>(CurvePoints.size())) {
    solved = false;
    return;
  }
  TCurveCoefficents& c = QuadraticCurvesSet.QuadraticCurvesCoeffs[static_cast<std::size_t>(CurveNumber)];
  const TCurvePoint& p1 = CurvePoints[static_cast<std::size_t>(CurveNumber)];
  const TCurvePoint& p2 = CurvePoints[static_cast<std::size_t>(CurveNumber) + 1];
  const TCurvePoint& p3 = CurvePoints[static_cast<std::size_t>(CurveNumber) + 2];
  try {
    calcQuadraticPumpCoefficents(c[2], c[1], c[0], p1.X, p1.Y, p2.X, p2.Y, p3.X, p3.Y);
    solved = true;
  } catch (const ECalculations&) {
    solved = false;
    // The failed fit did not touch c, so without this the row would keep the coefficients of an
    // earlier fit.
    c = TCurveCoefficents{};
  }
}

// Finds the interval between neighbouring points that holds X, for points in rising or falling
// order. With points at 0, 10, 20, 30 and 40, X = 10 gives segment 2, and X = 35 lies in interval
// 4, which is cut to the last segment, 3. An X beyond the last point matches no interval and also
// gets 3.
int TQuadraticCurves::GetCurveNumber(double X) const {
  const int n = std::clamp(PointsCount, 0, MaxCurvePoints);
  if (n < 3) return 1;  // every lookup of a short curve falls back to segment 1
  auto x = [this](int i) { return CurvePoints[static_cast<std::size_t>(i)].X; };
  int result = 0;
  if (x(n) < x(1)) {
    // Clamps the local copy used for the search; CalculateY still evaluates at the X it was given,
    // so it extrapolates before the first point.
    if (X >= x(1)) X = x(1);
    for (int i = 1; i < n && result == 0; ++i) {
      if (x(i) >= X && X > x(i + 1)) result = i;
    }
  } else {
    if (X <= x(1)) X = x(1);
    for (int i = 1; i < n && result == 0; ++i) {
      if (x(i) <= X && X < x(i + 1)) result = i;
    }
  }
  if (result == 0 || result > n - 2) result = n - 2;
  return std::max(result, 1);
}

double TQuadraticCurves::CalculateY(double X) const {
  const auto& c = QuadraticCurvesSet.QuadraticCurvesCoeffs[static_cast<std::size_t>(GetCurveNumber(X))];
  return FiniteOrZero(Evaluate(c, X));
}

double TQuadraticCurves::CalculateDifferentialDYDX(double X) const {
  const auto& c = QuadraticCurvesSet.QuadraticCurvesCoeffs[static_cast<std::size_t>(GetCurveNumber(X))];
  return FiniteOrZero(c[1] + 2.0L * c[2] * X);
}

double TQuadraticCurves::SegmentUpperX(int s) const {
  // With 5 points and 3 segments, segment 2 ends at point 3 while segment 3 runs on to point 5.
  const int upper = s == QuadraticCurvesSet.QuadraticCurvesCount ? s + 2 : s + 1;
  return CurvePoints[static_cast<std::size_t>(upper)].X;
}

double TQuadraticCurves::CalculateX(double Y) const {
  const int count = std::min(QuadraticCurvesSet.QuadraticCurvesCount, SegmentCapacity());
  double result = 0;
  bool found = false;
  for (int s = 1; s <= count && !found; ++s) {
    const auto& c = QuadraticCurvesSet.QuadraticCurvesCoeffs[static_cast<std::size_t>(s)];
    double r1 = 0;
    double r2 = 0;
    bool real = false;
    // The roots are where the segment's quadratic equals Y. For y = 10 - x² and Y = 6 they are -2
    // and 2, and a segment from 0 to 2 keeps 2.
    QuadraticRoots(r1, r2, real, c[2], c[1], c[0] - Y);
    if (!real) continue;
    // The margin of 1e-6 lets a root that rounding pushed just past a segment's end still count.
    const double low = CurvePoints[static_cast<std::size_t>(s)].X - 1e-6;
    const double high = SegmentUpperX(s) + 1e-6;
    if (low <= r1 && r1 <= high) {
      result = r1;
      found = true;
    }
    if (low <= r2 && r2 <= high && (!found || r2 < r1)) {
      result = r2;
      found = true;
    }
  }
  return result;
}

double TQuadraticCurves::CalculateXBackwardsFromEndOfCurve(double Y,
                                                           double XPercentAllowedAfterEndOfCurvePoints) const {
  const int count = std::min(QuadraticCurvesSet.QuadraticCurvesCount, SegmentCapacity());
  double result = 0;
  bool found = false;
  for (int s = count; s >= 1 && !found; --s) {
    const auto& c = QuadraticCurvesSet.QuadraticCurvesCoeffs[static_cast<std::size_t>(s)];
    const long double d = static_cast<long double>(c[1]) * c[1] - 4.0L * c[2] * (c[0] - static_cast<long double>(Y));
    // A negative d has no real root, and c[2] = 0 would divide by zero below.
    if (!std::isfinite(d) || d < 0 || c[2] == 0) continue;
    const long double root = std::sqrt(d);
    const double r1 = FiniteOrZero((-c[1] + root) / (2.0L * c[2]));
    const double r2 = FiniteOrZero((-c[1] - root) / (2.0L * c[2]));
    const double low = CurvePoints[static_cast<std::size_t>(s)].X - 1e-6;
    double high = SegmentUpperX(s) + 1e-6;
    // Stretches the last segment alone: with a last X of 2 and 10 percent, roots up to 2.2 pass,
    // so y = 10 - x² reaches Y = 5.5 at about 2.12. With 0 percent that root is out of range.
    if (s == count) high += XPercentAllowedAfterEndOfCurvePoints / 100.0 * SegmentUpperX(s);
    if (low <= r1 && r1 <= high) {
      result = r1;
      found = true;
    }
    if (low <= r2 && r2 <= high) {
      // With both roots in range the larger one is kept, where CalculateX keeps the smaller.
      if (r2 > result) result = r2;
      found = true;
    }
  }
  return result;
}

void TQuadraticCurves::CalculateXAtMaxY(double FromX1, double ToX1, double& X, double& MaxY) const {
  const int count = std::min(QuadraticCurvesSet.QuadraticCurvesCount, SegmentCapacity());
  double bestX = 0;
  double bestY = 0;
  for (int s = 1; s <= count; ++s) {
    const auto& c = QuadraticCurvesSet.QuadraticCurvesCoeffs[static_cast<std::size_t>(s)];
    const double xv = c[2] != 0 ? FiniteOrZero(-c[1] / (2.0L * c[2])) : 0.0;
    double yv = 0;
    // The upper end is exclusive, as a vertex on a shared point belongs to the next segment; the
    // loop over the points covers the last one. A vertex out of range leaves yv at 0 and cannot
    // win.
    if (CurvePoints[static_cast<std::size_t>(s)].X <= xv && xv < SegmentUpperX(s) && FromX1 <= xv && xv <= ToX1) {
      yv = FiniteOrZero(Evaluate(c, xv));
    }
    if (yv > bestY) {
      bestX = xv;
      bestY = yv;
    }
  }
  const int n = std::clamp(PointsCount, 0, MaxCurvePoints);
  for (int i = 1; i <= n; ++i) {
    const TCurvePoint& p = CurvePoints[static_cast<std::size_t>(i)];
    // Strictly greater, so at equal Y the earlier find stays: a vertex before a point, a lower
    // index before a higher one.
    if (p.Y > bestY && FromX1 <= p.X && p.X <= ToX1) {
      bestX = p.X;
      bestY = p.Y;
    }
  }
  X = bestX;
  MaxY = bestY;
}

}  // namespace corvane
