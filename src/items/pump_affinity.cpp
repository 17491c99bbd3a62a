// Speed and impeller changes of a curve pump: the pump affinity laws with the
// user's correction factors, the envelope of the smallest, base and largest
// impeller, efficiencies between impeller sizes and NPSHr scaled by the
// suction specific speed.

#include <algorithm>
#include <cmath>

#include "engineering/liquid_flow.h"
#include "engineering/numeric.h"
#include "items/pump.h"
#include "items/pump_internal.h"
#include "items/pump_trials.h"

namespace corvane {

using pump_detail::ConvertLiquidFlow;
using pump_detail::FitCurve;
using pump_detail::FluidHeadFromWaterHead;
using pump_detail::FluidHeadOfPoint;
using pump_detail::KgsFromM3s;
using pump_detail::LastCurveX;

const std::array<const char*, kFlowHeadCorrectionPresetCount> FlowHeadCorrectionPresetNames = {
    "Standard Affinity Laws", "Min to Max Range (+)",    "Min to Max Range (++)",
    "Min to Max Range (+++)", "Min to Max Range (++++)", "Min to Max Range (+++++)",
};
const std::array<std::array<double, 2>, kFlowHeadCorrectionPresetCount> FlowHeadMaxImpellerMultiplierPresets = {{
    {0, 0},
    {0.1, 0.6},
    {0.15, 0.8},
    {0.2, 1.0},
    {0.25, 1.5},
    {0.3, 2.0},
}};
const std::array<std::array<double, 2>, kFlowHeadCorrectionPresetCount> FlowHeadMinImpellerMultiplierPresets = {{
    {0, 0},
    {-0.1, -0.6},
    {-0.2, -0.8},
    {-0.3, -1.0},
    {-0.4, -1.5},
    {-0.5, -2.0},
}};
const std::array<const char*, kEfficiencyCorrectionPresetCount> EfficiencyCorrectionPresetNames = {
    "Standard Affinity Laws",
    "O Shape 1",
    "O Shape 2",
    "O Shape 3",
    "U Shape 1",
    "U Shape 2",
    "U Shape 3",
    "V Shape 1",
    "V Shape 2",
    "V Shape 3",
};
const std::array<std::array<double, 2>, kEfficiencyCorrectionPresetCount> EfficiencyMaxImpellerMultiplierPresets = {{
    {0, 0},
    {0.1, 0.1},
    {0.2, 0.2},
    {0.3, 0.3},
    {-0.05, -0.05},
    {-0.1, -0.1},
    {-0.2, -0.2},
    {-0.08, -0.08},
    {-0.16, -0.16},
    {-0.24, -0.24},
}};
const std::array<std::array<double, 2>, kEfficiencyCorrectionPresetCount> EfficiencyMinImpellerMultiplierPresets = {{
    {0, 0},
    {0.15, 0.15},
    {0.2, 0.2},
    {0.3, 0.3},
    {0.1, 0.1},
    {0.2, 0.2},
    {0.3, 0.3},
    {0.06, 0.06},
    {0.12, 0.12},
    {0.18, 0.18},
}};

namespace {

bool AnyZero(double s1, double s2, double d1, double d2) { return s1 == 0 || s2 == 0 || d1 == 0 || d2 == 0; }

long double Square(long double v) { return v * v; }
long double Cube(long double v) { return v * v * v; }

// A result that is not finite (an overflow of extreme data) counts as 0.
double Finite(long double v) { return IsFiniteValue(v) ? static_cast<double>(v) : 0.0; }

}  // namespace

// Pump affinity laws: Q2 = Q1 (N2/N1)(D2/D1), H2 = H1 (N2/N1)² (D2/D1)²,
// P2 = P1 (N2/N1)³ (D2/D1)³ (e.g. Karassik, Pump Handbook, ch. 2).
void TPump::getPredictedFlowForSpeedAndDiameterChangeStdAffinityLaw(double s1, double s2, double d1, double d2,
                                                                    double q1, double& q2) {
  q2 = 0;
  if (AnyZero(s1, s2, d1, d2)) return;
  q2 = Finite(static_cast<long double>(q1) * (s2 / static_cast<long double>(s1)) * (d2 / static_cast<long double>(d1)));
}

void TPump::getPredictedHeadForSpeedAndDiameterChangeStdAffinityLaw(double s1, double s2, double d1, double d2,
                                                                    double h1, double& h2) {
  h2 = 0;
  if (AnyZero(s1, s2, d1, d2)) return;
  h2 = Finite(h1 * Square(s2 / static_cast<long double>(s1)) * Square(d2 / static_cast<long double>(d1)));
}

void TPump::getPredictedFlowForSpeedAndDiameterChange(double s1, double s2, double d1, double d2, double q1,
                                                      double& q2) const {
  getPredictedFlowForSpeedAndDiameterChangeStdAffinityLaw(s1, s2, d1, d2, q1, q2);
}

// The affinity head with two corrections for an impeller change: f² bends the
// whole curve with the square of the relative diameter change e, and k grows
// with the distance g of the head below shut-off (factor 20).
void TPump::getPredictedHeadForSpeedAndDiameterChange(double s1, double s2, double d1, double d2, double h1,
                                                      double h1Max, double& h2) const {
  h2 = 0;
  if (AnyZero(s1, s2, d1, d2)) return;
  const long double e = std::fabs(static_cast<long double>(d1) - d2) / d1;
  // A shut-off head of 0 gives no distance below it.
  const long double g = h1Max != 0 ? (static_cast<long double>(h1Max) - h1) / h1Max : 0.0L;
  long double f = 1;
  long double k = 1;
  if (d2 >= d1) {
    f = 1 + e * e * FlowHeadCurveMaxImpellerMultipliers[2];
    k = 1 + g * g * ((static_cast<long double>(d2) - d1) / d1) * 20 * FlowHeadCurveMaxImpellerMultipliers[1];
  } else {
    f = 1 + e * e * FlowHeadCurveMinImpellerMultipliers[2];
    k = 1 + g * g * ((static_cast<long double>(d1) - d2) / d1) * 20 * FlowHeadCurveMinImpellerMultipliers[1];
  }
  h2 = Finite(h1 * Square(s2 / static_cast<long double>(s1)) * Square(d2 / static_cast<long double>(d1)) * f * f * k);
}

void TPump::getPredictedPowerBeforeBEPForSpeedAndDiameterChange(double s1, double s2, double d1, double d2, double f1,
                                                                double /*f2*/, double /*fStart*/, double /*fMax*/,
                                                                double fBEP, double /*h1*/, double /*h2*/, double p1,
                                                                double& p2) const {
  p2 = 0;
  if (AnyZero(s1, s2, d1, d2)) return;
  const long double e = std::fabs(static_cast<long double>(d1) - d2) / d1;
  const TOneBasedArray<double, 2>& multipliers =
      d2 >= d1 ? EfficiencyCurveMaxImpellerMultipliers : EfficiencyCurveMinImpellerMultipliers;
  const double m = f1 >= 1.01 * fBEP ? multipliers[2] : multipliers[1];
  p2 = Finite(p1 * Cube(s2 / static_cast<long double>(s1)) * Cube(d2 / static_cast<long double>(d1)) *
              Cube(1 + m * e * e));
}

void TPump::ResetToAffinityLawPredictions() {
  for (int j = 1; j <= 2; ++j) {
    FlowHeadCurveMaxImpellerMultipliers[j] = FlowHeadMaxImpellerMultiplierPresets[0][static_cast<std::size_t>(j - 1)];
    FlowHeadCurveMinImpellerMultipliers[j] = FlowHeadMinImpellerMultiplierPresets[0][static_cast<std::size_t>(j - 1)];
    EfficiencyCurveMaxImpellerMultipliers[j] =
        EfficiencyMaxImpellerMultiplierPresets[0][static_cast<std::size_t>(j - 1)];
    EfficiencyCurveMinImpellerMultipliers[j] =
        EfficiencyMinImpellerMultiplierPresets[0][static_cast<std::size_t>(j - 1)];
  }
  EfficiencyMinImpellerPointMultipliers.fill(1.0);
  EfficiencyMaxImpellerPointMultipliers.fill(1.0);
}

bool TPump::IsMinImpellerToMaxImpellerRatioOk() const {
  if (PumpImpellerDiameterMax_m <= 0) return true;
  const double ratio = std::fabs((PumpImpellerDiameterMax_m - PumpImpellerDiameterMin_m) / PumpImpellerDiameterMax_m);
  if (!std::isfinite(ratio)) return false;
  return ratio <= (MaxImpellerTrimRangePercent + 0.2) / 100;
}

bool TPump::isEfficiencyIsobarDrawingInfoValid() const {
  const double Emin = GetPointMinEfficiencywithEffiencyGreaterThanZero();
  const double Emax = GetMaxEfficiencywithEffiencyGreaterThanZero();
  double Pmin = 0;
  double Pmax = 0;
  if (ImpellerDiameter_m > 0 && BaseDataImpellerDiameter_m > 0) {
    Pmin = PumpImpellerDiameterMin_m / BaseDataImpellerDiameter_m * 100;
    Pmax = PumpImpellerDiameterMax_m / BaseDataImpellerDiameter_m * 100;
  }
  return Emax - Emin > 0 && Emin > 0 && Emin < 100 && Emax > 0 && Emax < 100 && MinImpellerPercentOfBase <= Pmin &&
         Pmin <= 100 && 100 <= Pmax && Pmax <= MaxImpellerPercentOfBase && IsMinImpellerToMaxImpellerRatioOk() &&
         PumpImpellerDiameterMin_m <= ImpellerDiameter_m && ImpellerDiameter_m <= PumpImpellerDiameterMax_m;
}

int TPump::EfficiencyMaxImpellerPointMultipliersUsed() const {
  return static_cast<int>(std::count_if(EfficiencyMaxImpellerPointMultipliers.begin(),
                                        EfficiencyMaxImpellerPointMultipliers.end(),
                                        [](double m) { return !SameValue(m, 1.0); }));
}

int TPump::EfficiencyMinImpellerPointMultipliersUsed() const {
  return static_cast<int>(std::count_if(EfficiencyMinImpellerPointMultipliers.begin(),
                                        EfficiencyMinImpellerPointMultipliers.end(),
                                        [](double m) { return !SameValue(m, 1.0); }));
}

// Suction specific speed in US customary units, Nss = N √Q / NPSHr^0.75 with
// Q in US gpm and NPSHr in ft (Hydraulic Institute ANSI/HI 9.6.1).
double TPump::calcSuctionSpecificSpeed(int TheSpeed_rpm, double TheFlow_kgs, double TheNPSHr_mHd_Fluid,
                                       double TheFluidDensity_kgs_m3) {
  if (!(TheFluidDensity_kgs_m3 > 0)) return 0;
  const double Q = ConvertLiquidFlow(unt_kg_sec, unt_gpm_USA, TheFlow_kgs, TheFluidDensity_kgs_m3);
  const double N =
      ConvertGaugePressureUnit(unt_m_hd_fluid, unt_ft_hd_fluid, TheNPSHr_mHd_Fluid, TheFluidDensity_kgs_m3);
  if (!(Q > 0) || !(N > 0)) return 0;
  // N^0.75 as √N · ∜N: the graph's iso lines run this for every point of
  // every impeller they try, and the general power is many times slower.
  const long double rootN = std::sqrt(static_cast<long double>(N));
  return Finite(TheSpeed_rpm * std::sqrt(static_cast<long double>(Q)) / (rootN * std::sqrt(rootN)));
}

// The NPSHr that keeps a suction specific speed: NPSHr = (√Q N / Nss)^(4/3) ft.
double TPump::calcNPSHr_mHd_fromSuctionSpecificSpeed(double TheSuctionSpecificSpeed, int TheSpeed_rpm,
                                                     double TheFlow_kgs, double TheFluidDensity_kgs_m3) {
  if (!(TheFlow_kgs > 0) || !(TheSuctionSpecificSpeed > 0) || !(TheFluidDensity_kgs_m3 > 0)) return 0;
  const double Q = ConvertLiquidFlow(unt_kg_sec, unt_gpm_USA, TheFlow_kgs, TheFluidDensity_kgs_m3);
  const long double base = std::sqrt(static_cast<long double>(Q)) * TheSpeed_rpm / TheSuctionSpecificSpeed;
  if (!(base > 0)) return 0;
  const double N_ft = Finite(base * std::cbrt(base));  // base^(4/3)
  return ConvertGaugePressureUnit(unt_ft_hd_fluid, unt_m_hd_fluid, N_ft, TheFluidDensity_kgs_m3);
}

double TPump::calcBaseDataSuctionSpecificSpeed(double TheFluidDensity_kgs_m3) const {
  const TQuadraticCurves& efficiency = *PumpBaseDataEfficiencyCurve;
  double X = 0;
  double peak = 0;
  efficiency.CalculateXAtMaxY(efficiency.CurvePoints[1].X, LastCurveX(efficiency), X, peak);
  const double N = PumpBaseDataNPSHrCurve->CalculateY(X);
  return calcSuctionSpecificSpeed(BaseDataSpeed_rpm, X, N, TheFluidDensity_kgs_m3);
}

void TPump::calcPumpBaseDataNPSHCurve() {
  std::vector<TCurvePoint> points;
  const int n = std::clamp(BaseDataPumpPoints.PointsCount, 0, kMaxPumpPoints);
  for (int i = 1; i <= n; ++i) {
    const TPumpCurvePoint& p = BaseDataPumpPoints.Points[i];
    if (p.NPSHr_mHd >= 0) points.push_back({p.Flow_kgs, p.NPSHr_mHd});
  }
  FitCurve(PumpBaseDataNPSHrCurve, points);
}

void TPump::calcPumpBaseDataEfficiencyCurve() {
  std::vector<TCurvePoint> points;
  const int n = std::clamp(BaseDataPumpPoints.PointsCount, 0, kMaxPumpPoints);
  for (int i = 1; i <= n; ++i) {
    const TPumpCurvePoint& p = BaseDataPumpPoints.Points[i];
    if (p.EfficiencyPercent >= 0) points.push_back({p.Flow_kgs, p.EfficiencyPercent});
  }
  FitCurve(PumpBaseDataEfficiencyCurve, points);
}

void TPump::calcPumpCurveFlowAndEfficFromRunningData(double FluidDensity_kgs_m3, TPumpCurve& ThePumpCurve_Qkgs_mHd,
                                                     TPumpCurve& ThePumpEfficiencyCurve) {
  const int n = std::clamp(PumpPoints.PointsCount, 0, kMaxPumpPoints);
  for (TPumpCurvePoint& point : PumpPoints.Points) point.Flow_kgs = KgsFromM3s(point.Flow_m3s, FluidDensity_kgs_m3);
  if (n < 3) {
    // As for the working curves: nothing stale may stay behind.
    ThePumpCurve_Qkgs_mHd.Clear();
    ThePumpEfficiencyCurve.Clear();
    return;
  }
  std::vector<TCurvePoint> head;
  std::vector<TCurvePoint> efficiency;
  head.reserve(static_cast<std::size_t>(n));
  efficiency.reserve(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    const TPumpCurvePoint& p = PumpPoints.Points[i];
    head.push_back({p.Flow_kgs, FluidHeadOfPoint(PumpPoints, i, FluidDensity_kgs_m3)});
    if (p.EfficiencyPercent >= 0) efficiency.push_back({p.Flow_kgs, p.EfficiencyPercent});
  }
  FitCurve(ThePumpCurve_Qkgs_mHd, head);
  FitCurve(ThePumpEfficiencyCurve, efficiency);
}

double TPump::GetFlowAtBaseDataBEP_m3s(double /*FluidDensity_kgs_m3*/) const {
  double best = 0;
  double flow = 0;
  const int n = std::clamp(BaseDataPumpPoints.PointsCount, 0, kMaxPumpPoints);
  for (int i = 1; i <= n; ++i) {
    const TPumpCurvePoint& p = BaseDataPumpPoints.Points[i];
    if (p.EfficiencyPercent > best) {
      best = p.EfficiencyPercent;
      flow = p.Flow_m3s;
    }
  }
  return flow;
}

double TPump::GetPointBaseDataMaxEfficiencywithEffiencyGreaterThanZero() const {
  double best = 0;
  const int n = std::clamp(BaseDataPumpPoints.PointsCount, 0, kMaxPumpPoints);
  for (int i = 1; i <= n; ++i) best = std::max(best, BaseDataPumpPoints.Points[i].EfficiencyPercent);
  return best;
}

// The efficiency of an intermediate impeller: at the same fraction of each
// envelope curve's flow range the smallest, base and largest impellers give
// three (head, efficiency) pairs; a quadratic E(H) through them is read at
// the head asked for. Where the largest or the smallest impeller's pair is
// the base one (that impeller is the base impeller), the three points are two
// and the quadratic is none: the efficiency then runs straight along the head
// from the base pair to the other end's, held between the two. With the
// affinity laws alone the two efficiencies agree and the base point's is
// kept, as along the affinity parabola through it.
double TPump::getEfficiencyFromQuadraticIsoEfficiencyCurves6(double TheFlow_kgs, double TheHead_mHd,
                                                             double MaxFlow_kgs) const {
  const double t = MaxFlow_kgs != 0 ? TheFlow_kgs / MaxFlow_kgs : 0.0;
  struct TImpeller {
    const TQuadraticCurves& head;
    const TQuadraticCurves& efficiency;
  };
  const std::array<TImpeller, 3> impellers = {{
      {*PumpMinDiamCurve_Qkgs_mHd, *PumpMinDiamCurrentSpeedEfficiencyCurve},
      {*PumpBaseDiamCurve_Qkgs_mHd, *PumpBaseDiamCurrentSpeedEfficiencyCurve},
      {*PumpMaxDiamCurve_Qkgs_mHd, *PumpMaxDiamCurrentSpeedEfficiencyCurve},
  }};
  std::array<double, 3> H{};
  std::array<double, 3> E{};
  for (std::size_t j = 0; j < impellers.size(); ++j) {
    const double x = t * LastCurveX(impellers[j].efficiency);
    H[j] = impellers[j].head.CalculateY(x);
    E[j] = impellers[j].efficiency.CalculateY(x);
  }
  // From the base pair straight along the head to the pair of the other end.
  const auto alongTheHeadTo = [&](std::size_t end) {
    if (SameValue(E[end], E[1]) || SameValue(H[end], H[1])) return E[1];
    const long double towardsEnd =
        (static_cast<long double>(TheHead_mHd) - H[1]) / (static_cast<long double>(H[end]) - H[1]);
    if (!IsFiniteValue(towardsEnd)) return 0.0;
    return Finite(E[1] + std::clamp(towardsEnd, 0.0L, 1.0L) * (static_cast<long double>(E[end]) - E[1]));
  };
  if (SameValue(H[1], H[2]) && SameValue(E[1], E[2])) return alongTheHeadTo(0);
  if (SameValue(H[1], H[0]) && SameValue(E[1], E[0])) return alongTheHeadTo(2);
  double a2 = 0;
  double a1 = 0;
  double a0 = 0;
  try {
    calcQuadraticPumpCoefficents(a2, a1, a0, H[0], E[0], H[1], E[1], H[2], E[2]);
  } catch (const ECalculations&) {
    return 0;
  }
  return Finite(a0 + a1 * static_cast<long double>(TheHead_mHd) + a2 * Square(TheHead_mHd));
}

namespace {

// The flows, heads and efficiencies of the running points at a speed and
// impeller diameter, as UpdateRunningDataForSpeedAndImpellerDiameter works
// them out before the NPSHr, which none of them reads; fBEP is the base
// best-efficiency flow in kg/s. False, the pump unchanged, where a speed or
// diameter is 0.
bool UpdateRunningFlowsHeadsAndEfficiencies(TPump& P, int TheSpeed_rpm, double TheImpellerDiameter_m,
                                            double FluidDensity_kgs_m3, double& fBEP) {
  fBEP = 0;
  const double s1 = P.BaseDataSpeed_rpm;
  const double s2 = TheSpeed_rpm;
  const double d1 = P.BaseDataImpellerDiameter_m;
  const double d2 = TheImpellerDiameter_m;
  if (AnyZero(s1, s2, d1, d2)) return false;

  P.Speed_rpm = TheSpeed_rpm;
  P.ImpellerDiameter_m = TheImpellerDiameter_m;
  const double density = FluidDensity_kgs_m3;
  fBEP = P.GetFlowAtBaseDataBEP_m3s(density) * density;
  const double Emax = P.GetPointBaseDataMaxEfficiencywithEffiencyGreaterThanZero();
  const int n = std::clamp(P.PumpPoints.PointsCount, 0, kMaxPumpPoints);
  const double h1Max = P.BaseDataPumpPoints.Points[1].Head_mHd;
  const bool sameDiameter = d1 - 1e-6 < d2 && d2 < d1 + 1e-6;

  for (int i = 1; i <= n; ++i) {
    const TPumpCurvePoint& base = P.BaseDataPumpPoints.Points[i];
    TPumpCurvePoint& running = P.PumpPoints.Points[i];

    // Shaft power at the base point.
    double p1 = 0;
    if (base.EfficiencyPercent > 0 && density > 0) {
      p1 = CalcHydraulicPower_kW(base.Flow_kgs / density, density, base.Head_mHd) / (base.EfficiencyPercent / 100);
    }
    double qs = 0;
    double hs = 0;
    P.getPredictedFlowForSpeedAndDiameterChangeStdAffinityLaw(s1, s2, d1, d2, base.Flow_kgs, qs);
    P.getPredictedHeadForSpeedAndDiameterChangeStdAffinityLaw(s1, s2, d1, d2, base.Head_mHd, hs);

    P.getPredictedFlowForSpeedAndDiameterChange(s1, s2, d1, d2, base.Flow_m3s, running.Flow_m3s);
    P.getPredictedFlowForSpeedAndDiameterChange(s1, s2, d1, d2, base.Flow_kgs, running.Flow_kgs);
    P.getPredictedHeadForSpeedAndDiameterChange(s1, s2, d1, d2, base.Head_mHd, h1Max, running.Head_mHd);

    double p2 = 0;
    P.getPredictedPowerBeforeBEPForSpeedAndDiameterChange(s1, s2, d1, d2, base.Flow_kgs, running.Flow_kgs, 0, 0, fBEP,
                                                          base.Head_mHd, running.Head_mHd, p1, p2);
    if (qs != 0 && hs != 0) {
      long double r =
          (running.Flow_kgs / static_cast<long double>(qs)) * (running.Head_mHd / static_cast<long double>(hs));
      double hh = 0;
      P.getPredictedHeadForSpeedAndDiameterChange(1, 1, d1, d2, base.Head_mHd, h1Max, hh);
      const long double J = hh != 0 ? 1 - base.Head_mHd / static_cast<long double>(hh) : 0.0L;
      if (d2 != d1) {
        const TOneBasedArray<double, 2>& multipliers =
            d2 < d1 ? P.EfficiencyCurveMinImpellerMultipliers : P.EfficiencyCurveMaxImpellerMultipliers;
        const double m = base.Flow_kgs >= 1.01 * fBEP ? multipliers[2] : multipliers[1];
        r *= 1 + J * J * m;
      }
      p2 = Finite(p2 * r);
    }
    const double hp = density > 0 ? CalcHydraulicPower_kW(running.Flow_kgs / density, density, running.Head_mHd) : 0;

    long double E = 0;
    if (sameDiameter) {
      E = base.EfficiencyPercent;
    } else if (p2 > 0) {
      E = hp / static_cast<long double>(p2) * 100;
      E *= d2 > d1 ? P.EfficiencyMaxImpellerPointMultipliers[i] : P.EfficiencyMinImpellerPointMultipliers[i];
      if (E > 1.2L * Emax) E = 1.2L * Emax;
      if (E > 100) E = Emax;
    }
    const int speedRange = P.PumpSpeedMaxRpm - P.PumpSpeedMinRpm;
    if (speedRange > 0) {
      const long double a = (P.BaseDataSpeed_rpm - P.PumpSpeedMinRpm) / static_cast<long double>(speedRange);
      const long double b = (P.Speed_rpm - P.PumpSpeedMinRpm) / static_cast<long double>(speedRange);
      E = E + P.PumpEfficiencyMaxSpeedEfficPercentIncrease / 100.0L * (b - a) * E;
    }
    running.EfficiencyPercent = Finite(E);
  }
  return true;
}

}  // namespace

void TPump::UpdateRunningDataForSpeedAndImpellerDiameter(int TheSpeed_rpm, double TheImpellerDiameter_m,
                                                         double FluidDensity_kgs_m3, bool& Valid) {
  Valid = false;
  double fBEP = 0;
  if (!UpdateRunningFlowsHeadsAndEfficiencies(*this, TheSpeed_rpm, TheImpellerDiameter_m, FluidDensity_kgs_m3, fBEP)) {
    return;
  }
  const double s1 = BaseDataSpeed_rpm;
  const double s2 = TheSpeed_rpm;
  const double d1 = BaseDataImpellerDiameter_m;
  const double d2 = TheImpellerDiameter_m;
  const double density = FluidDensity_kgs_m3;
  const int n = std::clamp(PumpPoints.PointsCount, 0, kMaxPumpPoints);

  // NPSHr keeps the suction specific speed of its base point, then is
  // corrected for the impeller. A base point without NPSHr (a negative
  // value) stays without one and takes no part in the rise with flow.
  const double X = 0.7 * fBEP;
  double previous = -1;  // the NPSHr of the last earlier point that has one
  for (int i = 1; i <= n; ++i) {
    const TPumpCurvePoint& base = BaseDataPumpPoints.Points[i];
    TPumpCurvePoint& running = PumpPoints.Points[i];
    if (base.NPSHr_mHd < 0) {
      running.NPSHr_mHd = base.NPSHr_mHd;
      continue;
    }
    double npshr = 0;
    if (base.Flow_kgs > 0) {
      const double Nss = calcSuctionSpecificSpeed(BaseDataSpeed_rpm, base.Flow_kgs, base.NPSHr_mHd, density);
      npshr = calcNPSHr_mHd_fromSuctionSpecificSpeed(Nss, static_cast<int>(Trunc(s2)), running.Flow_kgs, density);
    } else {
      // At shut-off there is no suction specific speed; the NPSHr scales
      // like a head.
      getPredictedHeadForSpeedAndDiameterChangeStdAffinityLaw(s1, s2, d1, d2, base.NPSHr_mHd, npshr);
    }
    const double Qb = base.Flow_kgs;
    if (d2 < d1) {
      const double span = d1 - PumpImpellerDiameterMin_m;
      const double F = span > 0 ? (d1 - d2) / span : 0.0;
      const double C = Qb <= X ? PumpNPSHStartMinDiamNpshPercentIncrease : PumpNPSHEndMinDiamNpshPercentIncrease;
      npshr *= 1 + C / 100 * F;
    } else if (d2 > d1) {
      const double span = PumpImpellerDiameterMax_m - d1;
      const double F = span > 0 ? (d2 - d1) / span : 0.0;
      const double C = Qb <= X ? PumpNPSHStartMaxDiamNpshPercentIncrease : PumpNPSHEndMaxDiamNpshPercentIncrease;
      npshr *= 1 + C / 100 * F;
    }
    // NPSHr never falls with flow.
    if (npshr < previous) npshr = previous;
    running.NPSHr_mHd = Finite(npshr);
    previous = running.NPSHr_mHd;
  }
  Valid = true;
}

void TPump::UpdateRunningDataForSpeedAndImpellerDiameter1(int TheSpeed_rpm, double TheImpellerDiameter_m,
                                                          double FluidDensity_kgs_m3, bool& Valid) {
  calcPumpBaseDataNPSHCurve();
  calcPumpBaseDataEfficiencyCurve();
  PumpBaseDataSuctionSpecificSpeedAtBEP = calcBaseDataSuctionSpecificSpeed(FluidDensity_kgs_m3);

  UpdateRunningDataForSpeedAndImpellerDiameter(TheSpeed_rpm, PumpImpellerDiameterMin_m, FluidDensity_kgs_m3, Valid);
  calcPumpCurveFlowAndEfficFromRunningData(FluidDensity_kgs_m3, PumpMinDiamCurve_Qkgs_mHd,
                                           PumpMinDiamCurrentSpeedEfficiencyCurve);
  UpdateRunningDataForSpeedAndImpellerDiameter(TheSpeed_rpm, BaseDataImpellerDiameter_m, FluidDensity_kgs_m3, Valid);
  calcPumpCurveFlowAndEfficFromRunningData(FluidDensity_kgs_m3, PumpBaseDiamCurve_Qkgs_mHd,
                                           PumpBaseDiamCurrentSpeedEfficiencyCurve);
  UpdateRunningDataForSpeedAndImpellerDiameter(TheSpeed_rpm, PumpImpellerDiameterMax_m, FluidDensity_kgs_m3, Valid);
  calcPumpCurveFlowAndEfficFromRunningData(FluidDensity_kgs_m3, PumpMaxDiamCurve_Qkgs_mHd,
                                           PumpMaxDiamCurrentSpeedEfficiencyCurve);

  UpdateRunningDataForSpeedAndImpellerDiameter(TheSpeed_rpm, TheImpellerDiameter_m, FluidDensity_kgs_m3, Valid);
  calcPumpCurves(FluidDensity_kgs_m3);
}

void TPump::UpdateRunningDataForSpeedAndImpellerDiameter2(int TheSpeed_rpm, double TheImpellerDiameter_m,
                                                          double FluidDensity_kgs_m3, bool& Valid) {
  Valid = false;
  Speed_rpm = TheSpeed_rpm;
  const double D = TheImpellerDiameter_m;
  const double D0 = BaseDataImpellerDiameter_m;
  bool ignored = false;

  if (std::fabs(D - D0) <= 1e-6) {
    CopyRunningDataFromBaseData();
    ImpellerDiameter_m = D0;
    UpdateRunningDataForSpeedAndImpellerDiameter1(TheSpeed_rpm, D0, FluidDensity_kgs_m3, ignored);
    Valid = true;
  } else if (D <= PumpImpellerDiameterMin_m + 1e-6) {
    ImpellerDiameter_m = PumpImpellerDiameterMin_m;
    UpdateRunningDataForSpeedAndImpellerDiameter1(TheSpeed_rpm, PumpImpellerDiameterMin_m, FluidDensity_kgs_m3,
                                                  ignored);
    Valid = true;
  } else if (D0 - 1e-6 <= D && D <= D0 + 1e-6) {
    ImpellerDiameter_m = D0;
    UpdateRunningDataForSpeedAndImpellerDiameter1(TheSpeed_rpm, D0, FluidDensity_kgs_m3, ignored);
    Valid = true;
  } else if (TheSpeed_rpm == BaseDataSpeed_rpm && D >= PumpImpellerDiameterMax_m - 1e-6) {
    // Above the largest impeller only at the base speed is the diameter limited.
    ImpellerDiameter_m = PumpImpellerDiameterMax_m;
    UpdateRunningDataForSpeedAndImpellerDiameter1(TheSpeed_rpm, PumpImpellerDiameterMax_m, FluidDensity_kgs_m3,
                                                  ignored);
    Valid = true;
  } else {
    if (TheSpeed_rpm == 0 || BaseDataSpeed_rpm == 0 || D == 0 || D0 == 0) return;
    ImpellerDiameter_m = D;
    UpdateRunningDataForSpeedAndImpellerDiameter1(TheSpeed_rpm, D, FluidDensity_kgs_m3, ignored);
    const int n = std::clamp(PumpPoints.PointsCount, 0, kMaxPumpPoints);
    if (n >= 1) PumpPoints.Points[1].EfficiencyPercent = 0;
    if (D != D0 && n >= 2) {
      const double maxFlow = PumpPoints.Points[n].Flow_kgs;
      for (int i = 2; i <= n; ++i) {
        TPumpCurvePoint& p = PumpPoints.Points[i];
        p.EfficiencyPercent = getEfficiencyFromQuadraticIsoEfficiencyCurves6(p.Flow_kgs, p.Head_mHd, maxFlow);
      }
      if (PumpPoints.Points[n].EfficiencyPercent > PumpPoints.Points[n - 1].EfficiencyPercent) {
        PumpPoints.Points[n].EfficiencyPercent = PumpPoints.Points[n - 1].EfficiencyPercent;
      }
    }
    Speed_rpm = TheSpeed_rpm;
    ImpellerDiameter_m = D;
    calcPumpCurves(FluidDensity_kgs_m3);
    Valid = true;
  }
}

bool TPump::UpdatesRunningDataOnImpeller(int TheSpeed_rpm, double TheImpellerDiameter_m) const {
  const double D = TheImpellerDiameter_m;
  const double D0 = BaseDataImpellerDiameter_m;
  if (!std::isfinite(D)) return false;
  const auto near = [D](double d) { return std::fabs(D - d) <= 1e-6; };
  // The diameter the update runs on, by its branches in their order.
  double runsOn = D;
  if (near(D0)) {
    // The base data as they are, at the base speed or with none given.
    if (TheSpeed_rpm == 0 || TheSpeed_rpm == BaseDataSpeed_rpm) return true;
    runsOn = D0;
  } else if (D <= PumpImpellerDiameterMin_m + 1e-6) {
    if (!near(PumpImpellerDiameterMin_m)) return false;
    runsOn = PumpImpellerDiameterMin_m;
  } else if (TheSpeed_rpm == BaseDataSpeed_rpm && D >= PumpImpellerDiameterMax_m - 1e-6) {
    if (!near(PumpImpellerDiameterMax_m)) return false;
    runsOn = PumpImpellerDiameterMax_m;
  }
  // The affinity laws leave the running data as they were without both
  // speeds and both diameters.
  return TheSpeed_rpm != 0 && BaseDataSpeed_rpm != 0 && D0 != 0 && runsOn != 0;
}

namespace {

// The branch UpdateRunningDataForSpeedAndImpellerDiameter2 takes.
enum class TRunBranch { Kept, BaseImpeller, SmallestImpeller, LargestImpeller, Between };

// Follows UpdateRunningDataForSpeedAndImpellerDiameter2 step by step: the
// branch it takes and the diameter it would run on, where the running data it
// leaves depends on the base points, the speed, the diameter and the density
// alone (a curve pump of 3 to 10 points, no zero speed or diameter); Kept
// where it does not. On the base impeller the update first copies the base
// points over the running ones.
TRunBranch PredictedRunningDiameter(const TPump& pump, int TheSpeed_rpm, double TheImpellerDiameter_m,
                                    double& RunningDiameter_m) {
  RunningDiameter_m = 0;
  if (pump.PumpType != TPumpType::PumpFixedSpeed) return TRunBranch::Kept;
  const double D0 = pump.BaseDataImpellerDiameter_m;
  double D = TheImpellerDiameter_m;
  TRunBranch branch = TRunBranch::Between;
  if (std::fabs(D - D0) <= 1e-6) {
    branch = TRunBranch::BaseImpeller;
    D = D0;
  } else if (D <= pump.PumpImpellerDiameterMin_m + 1e-6) {
    branch = TRunBranch::SmallestImpeller;
    D = pump.PumpImpellerDiameterMin_m;
  } else if (D0 - 1e-6 <= D && D <= D0 + 1e-6) {
    return TRunBranch::Kept;
  } else if (TheSpeed_rpm == pump.BaseDataSpeed_rpm && D >= pump.PumpImpellerDiameterMax_m - 1e-6) {
    branch = TRunBranch::LargestImpeller;
    D = pump.PumpImpellerDiameterMax_m;
  }
  const int count =
      branch == TRunBranch::BaseImpeller ? pump.BaseDataPumpPoints.PointsCount : pump.PumpPoints.PointsCount;
  if (count < 3 || count > kMaxPumpPoints || AnyZero(pump.BaseDataSpeed_rpm, TheSpeed_rpm, D0, D)) {
    return TRunBranch::Kept;
  }
  RunningDiameter_m = D;
  return branch;
}

// The flow of every running point as
// UpdateRunningDataForSpeedAndImpellerDiameter works it out (neither reads the
// running data), then of the fit calcPumpCurves makes of them only the
// segment that calcPumpHead_mHd_Fluid reads at the flow, with the heads of
// its three points: no other head takes part in the head there. The running
// point count and head storage are those the update would find.
double PredictedRunningHead(const TPump& pump, int TheSpeed_rpm, double D, double Flow_m3s, double FluidDensity_kgs_m3,
                            TPumpCurve& Scratch) {
  const double s1 = pump.BaseDataSpeed_rpm;
  const double s2 = TheSpeed_rpm;
  const double D0 = pump.BaseDataImpellerDiameter_m;
  const TPumpPoints& base = pump.BaseDataPumpPoints;
  const double h1Max = base.Points[1].Head_mHd;
  TQuadraticCurves& fitted = Scratch.Edit();
  const int n = std::min(pump.PumpPoints.PointsCount, fitted.MaxCurvePoints);
  for (int i = 1; i <= n; ++i) {
    pump.getPredictedFlowForSpeedAndDiameterChange(s1, s2, D0, D, base.Points[i].Flow_m3s,
                                                   fitted.CurvePoints[static_cast<std::size_t>(i)].X);
  }
  fitted.PointsCount = n;
  fitted.QuadraticCurvesSet.QuadraticCurvesCount = n - 2;
  const double x = std::fabs(Flow_m3s);
  const int segment = fitted.GetCurveNumber(x);
  for (int i = segment; i <= segment + 2; ++i) {
    double h = 0;
    pump.getPredictedHeadForSpeedAndDiameterChange(s1, s2, D0, D, base.Points[i].Head_mHd, h1Max, h);
    fitted.CurvePoints[static_cast<std::size_t>(i)].Y =
        pump.PumpPoints.SetHead_Stored_mH2O ? FluidHeadFromWaterHead(h, FluidDensity_kgs_m3) : h;
  }
  bool solved = false;
  fitted.CalculateIndividualCurveCoeffs(segment, solved);
  const double h = fitted.CalculateY(x);
  return h < 0 ? 0 : h;
}

}  // namespace

bool TPump::RunningHeadForSpeedAndImpellerDiameter(int TheSpeed_rpm, double TheImpellerDiameter_m, double Flow_m3s,
                                                   double FluidDensity_kgs_m3, TPumpCurve& Scratch,
                                                   double& Head_mHd) const {
  Head_mHd = 0;
  double D = 0;
  const TRunBranch branch = PredictedRunningDiameter(*this, TheSpeed_rpm, TheImpellerDiameter_m, D);
  if (branch == TRunBranch::Kept || branch == TRunBranch::BaseImpeller) return false;
  Head_mHd = PredictedRunningHead(*this, TheSpeed_rpm, D, Flow_m3s, FluidDensity_kgs_m3, Scratch);
  return true;
}

bool TrialRunningHead(TPump& ThePump, int TheSpeed_rpm, double TheImpellerDiameter_m, double Flow_m3s,
                      double FluidDensity_kgs_m3, TPumpCurve& Scratch, double& Head_mHd) {
  Head_mHd = 0;
  double D = 0;
  const TRunBranch branch = PredictedRunningDiameter(ThePump, TheSpeed_rpm, TheImpellerDiameter_m, D);
  if (branch == TRunBranch::Kept) return false;
  if (branch == TRunBranch::BaseImpeller) ThePump.CopyRunningDataFromBaseData();
  Head_mHd = PredictedRunningHead(ThePump, TheSpeed_rpm, D, Flow_m3s, FluidDensity_kgs_m3, Scratch);
  return true;
}

bool TrialRunningDataFromBasePoints(const TPump& ThePump, int TheSpeed_rpm, double TheImpellerDiameter_m) {
  double D = 0;
  return PredictedRunningDiameter(ThePump, TheSpeed_rpm, TheImpellerDiameter_m, D) != TRunBranch::Kept;
}

bool BaseDataFlowsAtDensity(const TPump& ThePump, double FluidDensity_kgs_m3) {
  for (int i = 1; i <= kMaxPumpPoints; ++i) {
    const TPumpCurvePoint& point = ThePump.BaseDataPumpPoints.Points[i];
    if (point.Flow_kgs != KgsFromM3s(point.Flow_m3s, FluidDensity_kgs_m3)) return false;
  }
  return true;
}

// The last running flow as UpdateRunningDataForSpeedAndImpellerDiameter works
// it out, in kg/s as calcPumpCurves converts it, and the minimum-flow line at
// the diameter the update leaves.
bool TrialRunningFlowLimits(const TPump& ThePump, int TheSpeed_rpm, double TheImpellerDiameter_m,
                            double FluidDensity_kgs_m3, double& LastFlow_m3s, double& MinFlowLine_m3s) {
  LastFlow_m3s = 0;
  MinFlowLine_m3s = 0;
  double D = 0;
  const TRunBranch branch = PredictedRunningDiameter(ThePump, TheSpeed_rpm, TheImpellerDiameter_m, D);
  if (branch == TRunBranch::Kept) return false;
  const int n =
      branch == TRunBranch::BaseImpeller ? ThePump.BaseDataPumpPoints.PointsCount : ThePump.PumpPoints.PointsCount;
  ThePump.getPredictedFlowForSpeedAndDiameterChange(ThePump.BaseDataSpeed_rpm, TheSpeed_rpm,
                                                    ThePump.BaseDataImpellerDiameter_m, D,
                                                    ThePump.BaseDataPumpPoints.Points[n].Flow_m3s, LastFlow_m3s);
  if (FluidDensity_kgs_m3 > 0) {
    MinFlowLine_m3s =
        MinFlowLineAt_kgs(ThePump, D, KgsFromM3s(LastFlow_m3s, FluidDensity_kgs_m3)) / FluidDensity_kgs_m3;
  }
  return true;
}

// The running efficiency curve as UpdateRunningDataForSpeedAndImpellerDiameter2
// leaves it, through the steps of its branch that the efficiencies depend on:
// between the impeller sizes the envelope of the smallest, base and largest
// impellers at the speed and the efficiencies read off it; on a limit or the
// base impeller the running points' own. Then the flows in kg/s and the fit
// of calcPumpCurves. The running NPSHr, which no efficiency reads, is left
// for the update.
bool TrialRunningEfficiency(TPump& ThePump, int TheSpeed_rpm, double TheImpellerDiameter_m, double FluidDensity_kgs_m3,
                            TPumpCurve& Efficiency) {
  double D = 0;
  const TRunBranch branch = PredictedRunningDiameter(ThePump, TheSpeed_rpm, TheImpellerDiameter_m, D);
  if (branch == TRunBranch::Kept) return false;
  TPump& P = ThePump;
  const double density = FluidDensity_kgs_m3;
  double fBEP = 0;
  if (branch == TRunBranch::BaseImpeller) P.CopyRunningDataFromBaseData();
  if (branch == TRunBranch::Between) {
    UpdateRunningFlowsHeadsAndEfficiencies(P, TheSpeed_rpm, P.PumpImpellerDiameterMin_m, density, fBEP);
    P.calcPumpCurveFlowAndEfficFromRunningData(density, P.PumpMinDiamCurve_Qkgs_mHd,
                                               P.PumpMinDiamCurrentSpeedEfficiencyCurve);
    UpdateRunningFlowsHeadsAndEfficiencies(P, TheSpeed_rpm, P.BaseDataImpellerDiameter_m, density, fBEP);
    P.calcPumpCurveFlowAndEfficFromRunningData(density, P.PumpBaseDiamCurve_Qkgs_mHd,
                                               P.PumpBaseDiamCurrentSpeedEfficiencyCurve);
    UpdateRunningFlowsHeadsAndEfficiencies(P, TheSpeed_rpm, P.PumpImpellerDiameterMax_m, density, fBEP);
    P.calcPumpCurveFlowAndEfficFromRunningData(density, P.PumpMaxDiamCurve_Qkgs_mHd,
                                               P.PumpMaxDiamCurrentSpeedEfficiencyCurve);
  }
  UpdateRunningFlowsHeadsAndEfficiencies(P, TheSpeed_rpm, D, density, fBEP);
  const int n = std::clamp(P.PumpPoints.PointsCount, 0, kMaxPumpPoints);
  for (int i = 1; i <= n; ++i) {
    TPumpCurvePoint& point = P.PumpPoints.Points[i];
    point.Flow_kgs = KgsFromM3s(point.Flow_m3s, density);
  }
  if (branch == TRunBranch::Between) {
    P.PumpPoints.Points[1].EfficiencyPercent = 0;
    if (D != P.BaseDataImpellerDiameter_m) {
      const double maxFlow = P.PumpPoints.Points[n].Flow_kgs;
      for (int i = 2; i <= n; ++i) {
        TPumpCurvePoint& point = P.PumpPoints.Points[i];
        point.EfficiencyPercent =
            P.getEfficiencyFromQuadraticIsoEfficiencyCurves6(point.Flow_kgs, point.Head_mHd, maxFlow);
      }
      if (P.PumpPoints.Points[n].EfficiencyPercent > P.PumpPoints.Points[n - 1].EfficiencyPercent) {
        P.PumpPoints.Points[n].EfficiencyPercent = P.PumpPoints.Points[n - 1].EfficiencyPercent;
      }
    }
  }
  std::vector<TCurvePoint> points;
  points.reserve(static_cast<std::size_t>(n));
  for (int i = 2; i <= n; ++i) {
    const TPumpCurvePoint& point = P.PumpPoints.Points[i];
    if (point.EfficiencyPercent > 0) points.push_back({point.Flow_kgs, point.EfficiencyPercent});
  }
  FitCurve(Efficiency, points);
  return true;
}

}  // namespace corvane
