#pragma once

// Smooth curves through a handful of measured points (pump head, efficiency,
// NPSHr and power curves, loss curves of components): one quadratic through
// each run of three consecutive points.

#include <array>
#include <vector>

#include "engineering/calculations_error.h"

namespace corvane {

inline constexpr const char* kQuadraticFitFailedMessage =
    "CV4_Calculations.calcQuadraticPumpCoefficents Failed: Pump Points are not valid.";

// The coefficients of y = A0 + A1 x + A2 x² through three points, by Gaussian
// elimination with the rows [x², x, 1 | y]. A zero pivot is no failure: the
// unknown that meets it becomes 0. Throws ECalculations (the message above)
// when the arithmetic fails (a value that is not finite or does not fit).
void calcQuadraticPumpCoefficents(double& A2, double& A1, double& A0, double X1, double Y1, double X2, double Y2,
                                  double X3, double Y3);

struct TCurvePoint {
  double X = 0;
  double Y = 0;
};

// c0, c1, c2 of y = c0 + c1 x + c2 x².
using TCurveCoefficents = std::array<double, 3>;

struct TQuadraticCurvesSet {
  int QuadraticCurvesCount = 0;
  std::vector<TCurveCoefficents> QuadraticCurvesCoeffs;  // index 0 not used
};

// A curve of up to MaxCurvePoints points. Segment s (1 to PointsCount - 2) is
// the quadratic through points s, s+1 and s+2 and is in charge of x from X[s]
// to X[s+1]; the last segment reaches to the last point. The owner writes
// CurvePoints[1..] and PointsCount, then calls CalculateCurveCoeffs.
class TQuadraticCurves {
 public:
  explicit TQuadraticCurves(int NumberOfCurvePoints);

  int MaxCurvePoints = 0;
  std::vector<TCurvePoint> CurvePoints;  // index 0 not used
  int PointsCount = 0;
  TQuadraticCurvesSet QuadraticCurvesSet;

  void Clear();
  void CopyCurve(const TQuadraticCurves& TheCurve);

  void CalculateCurveCoeffs(int ThePointsCount, bool& solved);
  void CalculateIndividualCurveCoeffs(int CurveNumber, bool& solved);

  int GetCurveNumber(double X) const;
  double CalculateY(double X) const;
  double CalculateDifferentialDYDX(double X) const;
  // The X at which the curve reaches Y, searching from the first segment; 0
  // when no segment reaches it.
  double CalculateX(double Y) const;
  // The same searching from the last segment, whose range reaches
  // XPercentAllowedAfterEndOfCurvePoints percent of the last X beyond it.
  double CalculateXBackwardsFromEndOfCurve(double Y, double XPercentAllowedAfterEndOfCurvePoints) const;
  // The highest Y between FromX1 and ToX1 (vertices and points) and its X;
  // 0 and 0 when no Y there is above 0.
  void CalculateXAtMaxY(double FromX1, double ToX1, double& X, double& MaxY) const;

 private:
  int SegmentCapacity() const { return static_cast<int>(QuadraticCurvesSet.QuadraticCurvesCoeffs.size()) - 1; }
  // The x up to which segment s is in charge.
  double SegmentUpperX(int s) const;
};

}  // namespace corvane
