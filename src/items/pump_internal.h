#pragma once

// Unit conversions and fitting helpers shared by the pump's source files.

#include <algorithm>
#include <vector>

#include "engineering/quadratic_curves.h"
#include "engineering/units.h"
#include "items/pump.h"

namespace corvane::pump_detail {

// A flow between two flow units at a liquid density (the gas reference
// arguments do not matter between volume and mass flows). A volume flow
// asked of a density that is not above 0 is 0.
double ConvertLiquidFlow(TUnit from, TUnit to, double value, double Density_kg_m3);

inline double KgsFromM3s(double Flow_m3s, double Density_kg_m3) {
  return ConvertLiquidFlow(unt_m3_sec, unt_kg_sec, Flow_m3s, Density_kg_m3);
}
inline double M3sFromKgs(double Flow_kgs, double Density_kg_m3) {
  return ConvertLiquidFlow(unt_kg_sec, unt_m3_sec, Flow_kgs, Density_kg_m3);
}

// m of water to m of the fluid and back, at the fluid's density.
double FluidHeadFromWaterHead(double Head_mH2O, double Density_kg_m3);
double WaterHeadFromFluidHead(double Head_mHd, double Density_kg_m3);
// The head of point i of a point set in m of fluid (converted from m of water
// when the set holds its heads so).
double FluidHeadOfPoint(const TPumpPoints& points, int i, double Density_kg_m3);
// m of fluid to bar (gauge, atmosphere 0).
double BarFromFluidHead(double Head_mHd, double Density_kg_m3);

// Fits the curve through the points in order; with fewer than 3 points the
// curve is cleared.
void FitCurve(TPumpCurve& curve, const std::vector<TCurvePoint>& points);

// The abscissa of a curve's last point (0 for an empty curve).
double LastCurveX(const TQuadraticCurves& curve);

// The number of points of a point set, within the points it can hold.
inline int PointCount(const TPumpPoints& points) { return std::clamp(points.PointsCount, 0, kMaxPumpPoints); }

}  // namespace corvane::pump_detail
