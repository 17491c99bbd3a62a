/*
 * Moves integer points about an integer centre in place, for symbols that must follow the
 * direction of a pipe. The two ProjectSymbolPoint routines choose a tangent and hand the point to
 * one shared helper, which scales it and then either turns it through RotatePointAboutCentre or
 * shears it. RotatePointAboutCentre gets the point's own direction from LineAngle. Every step
 * rounds to whole units, so the order of steps affects the result.
 */
#include "symbol_projection.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "rounding.h"

namespace corvane {
namespace {

constexpr double kPi = std::numbers::pi;

int Sign(double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }

// Steps 2 to 4 of the projection, on the tangent t already chosen.
void ScaleAndTurnOrShear(int& X, int& Y, int CentreX, int CentreY, double IsoAngle, double Angle, double t,
                         double Scale) {
  int scaled = 0;
  // X is stored before Y is tried, so a Y that does not fit leaves a point scaled in X only.
  if (!RoundToInt(static_cast<double>(X - CentreX) * Scale, scaled)) return;
  X = CentreX + scaled;
  if (!RoundToInt(static_cast<double>(Y - CentreY) * Scale, scaled)) return;
  Y = CentreY + scaled;
  // Steep lines turn, flat ones shear; below 0.8 the tangent is also within the domain of asin.
  if (t <= -0.8 || t >= 0.8) {
    const double magnitude = std::fabs(Angle);
    // Half a turn is added for leftward lines to keep the picture upright: 120 degrees becomes
    // 300, the same as -60.
    const double turn = magnitude <= kPi / 2 || magnitude >= 3 * kPi / 2 ? Angle : Angle + kPi;
    RotatePointAboutCentre(X, Y, CentreX, CentreY, turn);
    return;
  }
  const double a = std::asin(t);
  const double dx = X - CentreX;
  const double dy = Y - CentreY;
  const double px = dx * std::cos(IsoAngle);
  const double py = dx * std::sin(a) * std::sin(IsoAngle) + dy * std::cos(a);
  int x = 0;
  int y = 0;
  // With IsoAngle and Angle both pi/6, the offset (10, 0) gives 8.66 and 2.89, stored as (9, 3).
  // The tenth makes an exact 2.5 round to 3 instead of the even 2.
  if (!RoundToInt(px + 0.1 * Sign(px), x) || !RoundToInt(py + 0.1 * Sign(py), y)) return;
  X = CentreX + x;
  Y = CentreY + y;
}

}  // namespace

double LineAngle(int x1, int y1, int x2, int y2) {
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  if (dx == 0) return y2 > y1 ? kPi / 2 : -kPi / 2;
  const double a = std::atan(dy / dx);
  if (dx < 0 && dy > 0) return a - kPi;
  if (dx < 0) return a + kPi;
  return a;
}

void RotatePointAboutCentre(int& X, int& Y, int CentreX, int CentreY, double Angle) {
  const std::int64_t dx = static_cast<std::int64_t>(X) - CentreX;
  const std::int64_t dy = static_cast<std::int64_t>(Y) - CentreY;
  int r = 0;
  if (!RoundToInt(std::sqrt(static_cast<double>(dx * dx + dy * dy)), r)) return;
  // The quarter turn swaps the roles of sine and cosine: (10, 0) turned by pi/2 gives f = pi, x =
  // 0 and y = -10, so Y ends 10 below the centre.
  const double f = LineAngle(CentreX, CentreY, X, Y) + Angle + kPi / 2;
  int x = 0;
  int y = 0;
  if (!RoundToInt(r * std::sin(f), x) || !RoundToInt(r * std::cos(f), y)) return;
  X = CentreX + x;
  Y = CentreY - y;
}

void ProjectSymbolPoint(int& X, int& Y, int CentreX, int CentreY, double IsoAngle, double Angle, double Scale) {
  const double t = std::tan(Angle);
  // tan(pi/2) in double is huge but finite, so vertical lines pass this test and take the turning
  // branch.
  if (!std::isfinite(t) || !std::isfinite(IsoAngle)) return;
  ScaleAndTurnOrShear(X, Y, CentreX, CentreY, IsoAngle, Angle, t, Scale);
}

void ProjectSymbolPointTwoAngles(int& X, int& Y, int CentreX, int CentreY, double IsoAngle, double Angle,
                                 double NearVerticalSlope, double Scale) {
  double t = std::tan(Angle);
  if (!std::isfinite(t) || !std::isfinite(IsoAngle)) return;
  // Only angles near +-pi/2 count: 1.5 is 0.07 away and qualifies, 3pi/2 does not.
  if (std::fabs(std::fabs(Angle) - kPi / 2) < 0.1) {
    RotatePointAboutCentre(X, Y, CentreX, CentreY, Angle);
    t = NearVerticalSlope;
    if (!std::isfinite(t)) return;
  }
  ScaleAndTurnOrShear(X, Y, CentreX, CentreY, IsoAngle, Angle, t, Scale);
}

void RotateThenProjectSymbolPoint(int& X, int& Y, int CentreX, int CentreY, double TurnAngle, double SlopeAngle) {
  RotatePointAboutCentre(X, Y, CentreX, CentreY, TurnAngle);
  ProjectSymbolPoint(X, Y, CentreX, CentreY, 0, SlopeAngle, 1);
}

}  // namespace corvane
