// Queries of a curve pump: best-efficiency point, preferred operating range,
// minimum-flow line, flow at a head, point extremes, efficiency checks and
// the crossings of an efficiency on either side of the best-efficiency point.

#include <algorithm>
#include <cmath>

#include "items/pump.h"
#include "items/pump_internal.h"
#include "items/pump_trials.h"

namespace corvane {

using pump_detail::ConvertLiquidFlow;
using pump_detail::LastCurveX;
using pump_detail::M3sFromKgs;
using pump_detail::PointCount;

namespace {

// The best-efficiency flow (kg/s) and efficiency: the highest point of the
// fitted efficiency curve from 0 to its last point.
void BestEfficiency(const TQuadraticCurves& efficiency, double& flow_kgs, double& percent) {
  // An empty efficiency curve leaves the search a range from 0 to 0, because LastCurveX gives 0
  // for it.
  efficiency.CalculateXAtMaxY(0, LastCurveX(efficiency), flow_kgs, percent);
}

}  // namespace

// The efficiency curve is fitted over mass flow, so the peak is found in kg/s and only then
// converted. A density that is not above 0 gives 0.
double TPump::GetFlowAtBEP_m3s(double FluidDensity_kgs_m3) const {
  double X = 0;
  double peak = 0;
  BestEfficiency(*PumpEfficiencyCurve, X, peak);
  return M3sFromKgs(X, FluidDensity_kgs_m3);
}

double TPump::GetPercentAtBEP() const {
  double X = 0;
  double peak = 0;
  BestEfficiency(*PumpEfficiencyCurve, X, peak);
  return peak;
}

// Compares the points themselves, not the fitted curve, so the result can lie beside the peak that
// GetFlowAtBEP_m3s finds. Points count from 1. Equal efficiencies keep the earlier point, and 1 is
// returned when no point is above 0.
int TPump::GetPointNumWithBEP_m3s() const {
  int result = 1;
  double best = 0;
  for (int i = 1; i <= PointCount(PumpPoints); ++i) {
    if (PumpPoints.Points[i].EfficiencyPercent > best) {
      best = PumpPoints.Points[i].EfficiencyPercent;
      result = i;
    }
  }
  return result;
}

void TPump::CalcBEPFlow(double FluidDensity_kgs_m3, double& preferedOpFlowMin, double& preferedOpFlowMax,
                        TUnit& preferedOpFlowDisplayUnit) const {
  // Set before the early return, so the caller gets a unit even when no region is defined and both
  // limits stay 0.
  preferedOpFlowDisplayUnit = PumpPoints.FlowDisplayUnit;
  preferedOpFlowMin = 0;
  preferedOpFlowMax = 0;
  if (PreferredOpRegionFromPercent <= 0 || PreferredOpRegionToPercent <= 0) return;
  double B = 0;
  if (PumpEfficiencyCurve->PointsCount > 0) {
    double X = 0;
    double peak = 0;
    BestEfficiency(*PumpEfficiencyCurve, X, peak);
    B = ConvertLiquidFlow(unt_kg_sec, PumpPoints.FlowDisplayUnit, X, FluidDensity_kgs_m3);
  }
  // With a region of 70 to 120 percent and a best flow of 50, the limits are 35 and 60 in the
  // display unit.
  preferedOpFlowMin = PreferredOpRegionFromPercent * B / 100;
  preferedOpFlowMax = PreferredOpRegionToPercent * B / 100;
}

double TPump::GetMinFlowLine_kgs() const {
  const int n = PointCount(PumpPoints);
  return MinFlowLineAt_kgs(*this, ImpellerDiameter_m, n > 0 ? PumpPoints.Points[n].Flow_kgs : 0.0);
}

// The percentage runs linearly between those of the smallest and largest impeller. For limits of
// 0.2 and 0.3 m with 20 and 30 percent, a 0.25 m impeller gives t = 0.5 and 25 percent, so a last
// flow of 40 kg/s gives 10 kg/s. t is not capped at 1, so an impeller above the maximum
// extrapolates.
double MinFlowLineAt_kgs(const TPump& ThePump, double TheImpellerDiameter_m, double LastFlow_kgs) {
  const double fromMin = std::fabs(TheImpellerDiameter_m - ThePump.PumpImpellerDiameterMin_m);
  const double range = std::fabs(ThePump.PumpImpellerDiameterMax_m - ThePump.PumpImpellerDiameterMin_m);
  // Equal diameter limits would divide by 0; t = 0 then takes the smallest impeller's percentage.
  const double t = fromMin > 0 && range > 0 ? fromMin / range : 0.0;
  const TPumpGraphOptions& o = ThePump.PumpGraphOptions;
  const double percent = o.MinDiamMinFlowPercent + t * (o.MaxDiamMinFlowPercent - o.MinDiamMinFlowPercent);
  return percent / 100 * LastFlow_kgs;
}

double TPump::GetMinFlowLine_m3s(double FluidDensity_kgs_m3) const {
  if (FluidDensity_kgs_m3 <= 0) return 0;
  return GetMinFlowLine_kgs() / FluidDensity_kgs_m3;
}

// Walks the fitted curve from the first point's flow towards the last in 100000 steps and returns
// the first flow whose head matches, so a head reached twice gives the crossing nearer the first
// point. A result of 0 can also mean that no flow matched.
double TPump::calcPumpFlow_m3s(double Head_mHd) const {
  const int n = PointCount(PumpPoints);
  if (n < 1) return 0;
  const double Q1 = PumpPoints.Points[1].Flow_m3s;
  const double Qn = PumpPoints.Points[n].Flow_m3s;
  const double step = (Qn - Q1) / 100000;
  const TQuadraticCurves& curve = *PumpCurve_Qm3s_mHd;
  for (int i = 0; i < 100000; ++i) {
    const double f = Q1 + i * step;
    const double h = curve.CalculateY(f);
    // The band is 0.01 percent to either side: a head of 50 m accepts 49.995 to 50.005, both ends
    // excluded. A head of 0 or below leaves the band empty, so nothing matches.
    if (0.9999 * Head_mHd < h && h < 1.0001 * Head_mHd) return f < 0 ? 0 : f;
  }
  return 0;
}

double TPump::GetPointMaxFlow_kgs_withEffiencyGreaterThanZero() const {
  double flow = 0;
  for (int i = 1; i <= PointCount(PumpPoints); ++i) {
    // Keeps the last such point, which has the largest flow only while the points ascend in flow.
    if (PumpPoints.Points[i].EfficiencyPercent > 0) flow = PumpPoints.Points[i].Flow_kgs;
  }
  return flow;
}

double TPump::GetPointMaxPower_Kw_withEffiencyGreaterThanZero() const {
  double power = 0;
  for (int i = 1; i <= PointCount(PumpPoints); ++i) {
    if (PumpPoints.Points[i].EfficiencyPercent > 0) {
      // The power is read from the fitted curve at the point's flow.
      power = std::max(power, PumpPowerKwCurve->CalculateY(PumpPoints.Points[i].Flow_kgs));
    }
  }
  return power;
}

double TPump::GetPointMinEfficiencywithEffiencyGreaterThanZero() const {
  // Starts above any valid percentage, so a value still over 100 at the end means no usable point
  // was found, and 0 is returned.
  double lowest = 101;
  for (int i = 1; i <= PointCount(PumpPoints); ++i) {
    const double e = PumpPoints.Points[i].EfficiencyPercent;
    if (e > 0 && e < lowest) lowest = e;
  }
  return lowest > 100 ? 0 : lowest;
}

double TPump::GetMaxEfficiencywithEffiencyGreaterThanZero() const {
  const int n = PointCount(PumpPoints);
  if (n < 2) return 0;
  double X = 0;
  double peak = 0;
  // The search starts at the second point, unlike GetPercentAtBEP, which starts at flow 0; hence
  // the need for two points.
  PumpEfficiencyCurve->CalculateXAtMaxY(PumpPoints.Points[2].Flow_kgs, PumpPoints.Points[n].Flow_kgs, X, peak);
  return peak < 0 ? 0 : peak;
}

// The highest point splits the set into a rising and a falling side. Without any efficiency above
// 0 both loops find nothing to reject, so the result is true; isEfficiencyCurveZero tells that
// case apart.
bool TPump::isEfficiencyCurveValidAroundBEP() const {
  const int b = GetPointNumWithBEP_m3s();
  const int n = PointCount(PumpPoints);
  auto point = [this](int i) -> const TPumpCurvePoint& { return PumpPoints.Points[i]; };
  bool valid = true;
  // Rising side: a point that drops by more than 1 % to the next one.
  for (int i = 2; i <= b - 1; ++i) {
    // Flows up to the second base point are exempt. 60 followed by 59 fails, since 1.01 * 59 =
    // 59.59, while 60 followed by 59.5 passes.
    if (point(i).Flow_kgs > 0 && point(i).EfficiencyPercent > 0.001 &&
        point(i).Flow_kgs > BaseDataPumpPoints.Points[2].Flow_kgs &&
        point(i).EfficiencyPercent > 1.01 * point(i + 1).EfficiencyPercent) {
      valid = false;
    }
  }
  // Falling side: a point followed by one more than 1 % higher.
  for (int i = b; i <= n - 1; ++i) {
    if (point(i).EfficiencyPercent > 0.001 && point(i + 1).EfficiencyPercent > 1.01 * point(i).EfficiencyPercent) {
      valid = false;
    }
  }
  return valid;
}

// A set without points counts as zero, and so do negative efficiencies.
bool TPump::isEfficiencyCurveZero() const {
  for (int i = 1; i <= PointCount(PumpPoints); ++i) {
    if (PumpPoints.Points[i].EfficiencyPercent > 0) return false;
  }
  return true;
}

bool TPump::isEfficiencyCurveWithinBounds() const {
  for (int i = 1; i <= PointCount(PumpPoints); ++i) {
    const double e = PumpPoints.Points[i].EfficiencyPercent;
    if (e < 0 || e > 100) return false;
  }
  return true;
}

// A crossing found at no flow (the curve's lookup gives 0 when it finds
// none) is no crossing.
void TPump::GetLHSFlowAndHeadPointsBeforeBEPAtEfficency(double TheEfficiency, double FluidDensity_kgs_m3,
                                                        double& flow1_kgs, double& head1_mHd) const {
  flow1_kgs = 0;
  head1_mHd = 0;
  // Multiplying by the density again brings the flow back to kg/s, the unit of the curve's
  // abscissa.
  const double bep_kgs = GetFlowAtBEP_m3s(FluidDensity_kgs_m3) * FluidDensity_kgs_m3;
  const double x = PumpEfficiencyCurve->CalculateX(TheEfficiency);
  // The lookup covers the whole curve, so a crossing beyond the best flow is dropped here. One
  // exactly at the best flow is accepted on both sides.
  if (x > 0 && x <= bep_kgs) {
    flow1_kgs = x;
    head1_mHd = PumpCurve_Qkgs_mHd->CalculateY(x);
  }
}

void TPump::GetRHSFlowAndHeadPointsAfterBEPAtEfficency(double TheEfficiency, double FluidDensity_kgs_m3,
                                                       double& flow1_kgs, double& head1_mHd,
                                                       double XPercentAllowedAfterEndOfCurvePoints) const {
  flow1_kgs = 0;
  head1_mHd = 0;
  const double bep_kgs = GetFlowAtBEP_m3s(FluidDensity_kgs_m3) * FluidDensity_kgs_m3;
  // Searching from the end meets the falling side first, where a search from the start could stop
  // at the rising one.
  const double x =
      PumpEfficiencyCurve->CalculateXBackwardsFromEndOfCurve(TheEfficiency, XPercentAllowedAfterEndOfCurvePoints);
  if (x > 0 && x >= bep_kgs) {
    flow1_kgs = x;
    head1_mHd = PumpCurve_Qkgs_mHd->CalculateY(x);
  }
}

}  // namespace corvane
