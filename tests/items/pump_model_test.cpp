#include <gtest/gtest.h>

#include <ostream>

#include "items/pump.h"
#include "items/pump_test_data.h"

namespace corvane {
namespace {

using testing::kWaterDensity;
using testing::MakeFivePointPump;

constexpr double kTolerance = 1e-9;

// ---- Fitted curves of the five-point pump ----
//
// Expected values were computed independently in Python with exact fractions:
// the quadratic through each run of three points by Lagrange's formula, the
// segment in charge of x chosen as [x_s, x_s+1) (the last one reaching past
// the end), bar = m × 1000 × 9.80665 / 1e5, power = ρ g Q H / 1000 / η.

struct FlowValueCase {
  double flow_m3s;
  double expected;
};

std::ostream& operator<<(std::ostream& os, const FlowValueCase& c) { return os << c.flow_m3s; }

class PumpHeadAtFlow : public ::testing::TestWithParam<FlowValueCase> {};

TEST_P(PumpHeadAtFlow, MatchesTheQuadraticThroughTheNeighbouringPoints) {
  const TPump pump = MakeFivePointPump();
  EXPECT_NEAR(pump.calcPumpHead_mHd_Fluid(GetParam().flow_m3s, kWaterDensity), GetParam().expected, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(FivePoints, PumpHeadAtFlow,
                         ::testing::Values(FlowValueCase{0.000, 50.0},     // shut-off point
                                           FlowValueCase{0.005, 49.25},    // segment 1
                                           FlowValueCase{0.015, 46.375},   // segment 2
                                           FlowValueCase{0.025, 40.875},   // segment 3
                                           FlowValueCase{0.035, 32.375},   // last segment, inside
                                           FlowValueCase{0.045, 20.875},   // extrapolated past the end
                                           FlowValueCase{-0.015, 46.375},  // reversed flow: same head
                                           FlowValueCase{0.090, 0.0}));    // negative head becomes 0

class PumpNPSHrAtFlow : public ::testing::TestWithParam<FlowValueCase> {};

TEST_P(PumpNPSHrAtFlow, MatchesTheFittedNPSHrCurve) {
  const TPump pump = MakeFivePointPump();
  EXPECT_NEAR(pump.calcPumpNPSHr_mHd_Fluid(GetParam().flow_m3s, kWaterDensity), GetParam().expected, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(FivePoints, PumpNPSHrAtFlow,
                         ::testing::Values(FlowValueCase{0.005, 1.7375}, FlowValueCase{0.015, 2.2625},
                                           FlowValueCase{0.035, 4.175}));

TEST(PumpCurves, SlopeInBarPerKgsIsOddInTheFlow) {
  const TPump pump = MakeFivePointPump();
  EXPECT_NEAR(pump.calcPumpHead_Bar_DifferentialQkgs(15, kWaterDensity), -0.0392266, 1e-12);
  EXPECT_NEAR(pump.calcPumpHead_Bar_DifferentialQkgs(-15, kWaterDensity), 0.0392266, 1e-12);
  EXPECT_NEAR(pump.calcPumpHead_Bar_DifferentialQkgs(35, kWaterDensity), -0.0980665, 1e-12);
}

TEST(PumpCurves, HeadInBarIsTheHeadAsPressure) {
  const TPump pump = MakeFivePointPump();
  // 46.375 m of water at 1000 kg/m³: 46.375 × 9806.65 Pa.
  EXPECT_NEAR(pump.calcPumpHead_Bar(15, kWaterDensity), 46.375 * 0.0980665, 1e-12);
  EXPECT_EQ(pump.calcPumpHead_Bar(15, 0), 0);
}

TEST(PumpCurves, EfficiencyAndPowerLeaveOutTheShutOffPoint) {
  const TPump pump = MakeFivePointPump();
  EXPECT_EQ(pump.PumpEfficiencyCurve->PointsCount, 4);
  EXPECT_NEAR(pump.calcPumpEfficiency(0.015, kWaterDensity), 64.875, kTolerance);
  EXPECT_NEAR(pump.calcPumpEfficiency(0.035, kWaterDensity), 75.75, kTolerance);
  EXPECT_EQ(pump.PumpPowerKwCurve->PointsCount, 4);
  // Shaft power at the points: 8.5585309, 11.9859056, 13.9556173, 15.13026 kW.
  EXPECT_NEAR(pump.PumpPowerKwCurve->CurvePoints[1].Y, 8.558530909090909, 1e-9);
  EXPECT_NEAR(pump.PumpPowerKwCurve->CurvePoints[4].Y, 15.13026, 1e-9);
  EXPECT_NEAR(pump.PumpPowerKwCurve->CalculateY(25), 13.070145064102563, 1e-9);
}

TEST(PumpCurves, BestEfficiencyPointAndPreferredRange) {
  TPump pump = MakeFivePointPump();
  // The vertex of the quadratic through (20, 72), (30, 78), (40, 70) kg/s:
  // 29.2857142857 kg/s, 78.0357142857 %.
  EXPECT_NEAR(pump.GetFlowAtBEP_m3s(kWaterDensity), 0.029285714285714286, 1e-12);
  EXPECT_NEAR(pump.GetPercentAtBEP(), 78.03571428571429, 1e-9);
  EXPECT_EQ(pump.GetPointNumWithBEP_m3s(), 4);
  pump.PreferredOpRegionFromPercent = 70;
  pump.PreferredOpRegionToPercent = 120;
  double from = 0;
  double to = 0;
  TUnit unit = unt_m;
  pump.CalcBEPFlow(kWaterDensity, from, to, unit);
  EXPECT_EQ(unit, unt_m3_hour);
  EXPECT_NEAR(from, 73.8, 1e-9);  // 105.428571 m³/h × 0.7
  EXPECT_NEAR(to, 126.51428571428572, 1e-9);
}

TEST(PumpCurves, LinearTheoryQuadraticUsesFirstMiddleAndLastPoint) {
  const TPump pump = MakeFivePointPump();
  double a = 0;
  double b = 0;
  double c = 0;
  pump.LinearTheoryGetQuadraticCoeffForFlowKgsAndBar(kWaterDensity, a, b, c);
  // With 5 points: points 1, 2 and 5, (0, 50), (10, 48), (40, 27) m at kg/s,
  // by hand H = 50 - 0.075 Q - 0.0125 Q², in bar times 0.0980665.
  EXPECT_NEAR(a, -0.0125 * 0.0980665, 1e-15);
  EXPECT_NEAR(b, -0.075 * 0.0980665, 1e-14);
  EXPECT_NEAR(c, 50 * 0.0980665, 1e-12);
}

// ---- Refit with fewer than three points ----

TEST(PumpCurves, TwoPointsGiveNoHeadSlopeOrFlowAtAHead) {
  TPump pump = MakeFivePointPump();
  pump.PumpPoints.PointsCount = 2;  // points taken away
  pump.calcPumpCurves(kWaterDensity);
  EXPECT_EQ(pump.calcPumpHead_mHd_Fluid(0.005, kWaterDensity), 0);
  EXPECT_EQ(pump.calcPumpHead_Bar_DifferentialQkgs(5, kWaterDensity), 0);
  // No stale curve answers afterwards.
  EXPECT_EQ(pump.calcPumpFlow_m3s(46.375), 0);
  EXPECT_EQ(pump.calcPumpEfficiency(0.015, kWaterDensity), 0);
  EXPECT_EQ(pump.calcPumpNPSHr_mHd_Fluid(0.015, kWaterDensity), 0);
  EXPECT_EQ(pump.PumpPowerKwCurve->CalculateY(15), 0);
  EXPECT_EQ(pump.GetFlowAtBEP_m3s(kWaterDensity), 0);
  EXPECT_FALSE(pump.PumpCurve_Qm3s_mHd.Allocated());
  EXPECT_FALSE(pump.PumpEfficiencyCurve.Allocated());
}

TEST(PumpCurves, TwoPositiveEfficienciesClearEfficiencyAndPower) {
  TPump pump;
  pump.AddPumpCurvePointFlowm3s(0.00, 50, 0, -1, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.01, 48, 0, 0, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.02, 44, 70, 2, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.03, 37, 75, 3, kWaterDensity);
  EXPECT_EQ(pump.calcPumpEfficiency(0.025, kWaterDensity), 0);
  EXPECT_FALSE(pump.PumpPowerKwCurve.Allocated());
  // An NPSHr of 0 is a point of the curve, a negative one is not.
  EXPECT_EQ(pump.PumpNPSHrCurve->PointsCount, 3);
  EXPECT_EQ(pump.PumpNPSHrCurve->CurvePoints[1].X, 10);
}

TEST(PumpPoints, AnEleventhPointIsRefused) {
  TPump pump;
  for (int i = 0; i < kMaxPumpPoints; ++i) pump.AddPumpCurvePointFlowm3s(0.01 * i, 50 - i, 50, 1, kWaterDensity);
  const TPumpPoints before = pump.PumpPoints;
  try {
    pump.AddPumpCurvePointFlowm3s(0.2, 10, 50, 1, kWaterDensity);
    FAIL() << "no error";
  } catch (const EPumpClass& e) {
    EXPECT_STREQ(e.what(), "TPump.AddPumpCurvePointFlowm3s Failed: Max number of Pump points reached.");
  }
  EXPECT_EQ(pump.PumpPoints, before);
}

TEST(PumpPoints, NewPointsTakeTheirMassFlowAtTheDensity) {
  TPump pump;
  pump.AddPumpCurvePointFlowm3s(0.02, 44, 72, 2.6, 998.2);
  EXPECT_DOUBLE_EQ(pump.PumpPoints.Points[1].Flow_kgs, 0.02 * 998.2);
}

// ---- Single quadratic: which middle point ----

struct MiddlePointCase {
  int points;
  int middle;
};

std::ostream& operator<<(std::ostream& os, const MiddlePointCase& c) { return os << c.points << " points"; }

class LinearTheoryMiddlePoint : public ::testing::TestWithParam<MiddlePointCase> {};

// Heads on the parabola H = 100 - i² at flow i (kg/s, water): any three points
// give that parabola back, so the middle point is found from a bent curve:
// the heads are 100 - i² except the middle point, lifted by 10 m.
TEST_P(LinearTheoryMiddlePoint, RoundsHalfPointsToEven) {
  const auto [n, middle] = GetParam();
  TPump pump;
  for (int i = 1; i <= n; ++i) {
    const double head = 100.0 - i * i + (i == middle ? 10.0 : 0.0);
    pump.AddPumpCurvePointFlowm3s(i / kWaterDensity, head, 0, -1, kWaterDensity);
  }
  double a = 0;
  double b = 0;
  double c = 0;
  pump.LinearTheoryGetQuadraticCoeffForFlowKgsAndBar(kWaterDensity, a, b, c);
  // At the middle flow the quadratic gives the lifted head.
  const double h = (a * middle * middle + b * middle + c) / 0.0980665;
  EXPECT_NEAR(h, 100.0 - middle * middle + 10.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Counts, LinearTheoryMiddlePoint,
                         ::testing::Values(MiddlePointCase{3, 2}, MiddlePointCase{4, 2}, MiddlePointCase{5, 2},
                                           MiddlePointCase{6, 3}, MiddlePointCase{7, 4}, MiddlePointCase{8, 4},
                                           MiddlePointCase{9, 4}, MiddlePointCase{10, 5}));

// ---- Other pump types ----

TEST(PumpTypes, FixedHeadAndFixedFlow) {
  TPump pump = MakeFivePointPump();
  pump.PumpType = TPumpType::PumpFixedHead;
  pump.SetFixedHead_FluidHead_m = 12;
  EXPECT_EQ(pump.calcPumpHead_mHd_Fluid(0.5, 800), 12);
  pump.SetFixedHead_Stored_mH2O = true;  // 12 m of water is 15 m of a fluid of 800 kg/m³
  EXPECT_NEAR(pump.calcPumpHead_mHd_Fluid(0.5, 800), 15, 1e-12);
  EXPECT_EQ(pump.calcPumpHead_Bar_DifferentialQkgs(10, 800), 0);
  EXPECT_EQ(pump.calcPumpEfficiency(0.01, 800), 0);
  pump.PumpType = TPumpType::PumpFixedFlow;
  EXPECT_EQ(pump.calcPumpHead_mHd_Fluid(0.01, 800), 0);
}

TEST(PumpFlowUnits, SetFlowFollowsTheEnteredKind) {
  TPump pump;
  pump.SetFlowRate_m3s = 0.02;
  pump.SetEquivalentFlowAndMassFlowRate(998);
  EXPECT_DOUBLE_EQ(pump.SetFlowRate_kgs, 0.02 * 998);
  pump.SetFlowRateDisplayUnit = unt_kg_hour;
  pump.SetFlowRate_kgs = 49.9;
  pump.SetEquivalentFlowAndMassFlowRate(998);
  EXPECT_DOUBLE_EQ(pump.SetFlowRate_m3s, 49.9 / 998);
  EXPECT_TRUE(pump.isSetFlowRateUsingMassFlow());
}

TEST(PumpFlowUnits, ImpellerDiameterIncrement) {
  double step = 0;
  TPump::GetImpellerDiameterIncrement(step, unt_inch);
  EXPECT_EQ(step, 0.000635);
  TPump::GetImpellerDiameterIncrement(step, unt_ft);
  EXPECT_EQ(step, 0.000635);
  TPump::GetImpellerDiameterIncrement(step, unt_mm);
  EXPECT_EQ(step, 0.001);
}

// ---- Turning-up check ----

TEST(PumpTurningUp, LastSegmentFlatterThanTheOneBefore) {
  TPump pump;
  pump.AddPumpCurvePointFlowm3s(0.00, 50, 0, -1, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.01, 45, 0, -1, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.02, 35, 0, -1, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.03, 31, 0, -1, kWaterDensity);
  bool turningUp = false;
  double maxFlow = 0;
  pump.CheckIfPumpCurveTurningUp(turningUp, maxFlow);
  // A = 10 / 10, B = 4 / 10: max flow 20 + 4 / 1 × 0.99 = 23.96 kg/s.
  EXPECT_TRUE(turningUp);
  EXPECT_NEAR(maxFlow, 23.96, 1e-12);

  const TPump steep = MakeFivePointPump();
  steep.CheckIfPumpCurveTurningUp(turningUp, maxFlow);
  EXPECT_FALSE(turningUp);  // A = 7/10 < B = 10/10
  EXPECT_NEAR(maxFlow, 30 + 10 / 0.7 * 0.99, 1e-12);
}

// The last of four points (10 l/s apart in water) moved back to 25 l/s.
// Efficiencies 80, 98 and 99 % at 10, 20 and 30 l/s: their quadratic,
// 80 + 1.8 (q - 10) - 0.085 (q - 10)(q - 20), gives 100.625 % at 25 l/s,
// above every point, so the point takes the highest, 99 %. NPSHr only at
// 20 and 30 l/s (2 and 4 m), too few for a curve: the straight line through
// them gives 3 m.
TEST(PumpMovePointFlow, TakesItsCurvesValuesWithinThePoints) {
  TPump pump;
  pump.AddPumpCurvePointFlowm3s(0.00, 50, 0, -1, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.01, 45, 80, -1, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.02, 35, 98, 2, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(0.03, 31, 99, 4, kWaterDensity);
  pump.MovePumpCurvePointFlow(4, 0.025, 0.025 * kWaterDensity);
  const TPumpCurvePoint& moved = pump.PumpPoints.Points[4];
  EXPECT_EQ(moved.Flow_m3s, 0.025);
  EXPECT_EQ(moved.Flow_kgs, 0.025 * kWaterDensity);
  EXPECT_EQ(moved.Head_mHd, 31);
  EXPECT_EQ(moved.EfficiencyPercent, 99);
  EXPECT_NEAR(moved.NPSHr_mHd, 3, kTolerance);
}

// ---- Lifecycle ----

TEST(PumpLifecycle, ClearGivesTheDefaults) {
  TPump pump = MakeFivePointPump();
  pump.PumpScale = 3;
  pump.EfficiencyMaxImpellerPointMultipliers[4] = 1.2;
  pump.PumpFileVersionString = "8.16";
  pump.ImportedPumpSheet.pointsCount = 3;
  pump.ImportedPumpSheet.Imported = true;
  pump.Clear();
  EXPECT_EQ(pump.Name, "Pump");
  EXPECT_EQ(pump.PumpScale, 1.0);
  for (const double m : pump.EfficiencyMaxImpellerPointMultipliers) EXPECT_EQ(m, 1.0);
  for (const double m : pump.EfficiencyMinImpellerPointMultipliers) EXPECT_EQ(m, 1.0);
  EXPECT_EQ(pump.PumpPoints.PointsCount, 0);
  EXPECT_EQ(pump.PumpPoints.FlowDisplayUnit, unt_ft3_sec);
  EXPECT_EQ(pump.PumpPoints.PowerDisplayUnit, unt_HP);
  EXPECT_EQ(pump.Notes, std::vector<std::string>{" "});
  EXPECT_EQ(pump.PumpGraphOptions, TPumpGraphOptions{});
  EXPECT_EQ(pump.PumpFileVersionString, "8.16");     // kept
  EXPECT_EQ(pump.ImportedPumpSheet.pointsCount, 3);  // kept
  EXPECT_FALSE(pump.ImportedPumpSheet.Imported);
  EXPECT_FALSE(pump.PumpCurve_Qm3s_mHd.Allocated());
  EXPECT_FALSE(pump.PumpBaseDataEfficiencyCurve.Allocated());
}

TEST(PumpLifecycle, AnUnusedPumpIsSmall) {
  // A network has 1000 of them and five networks exist: no curve storage
  // until a fit needs it, and the object itself of a few kilobytes.
  const TPump pump;
  EXPECT_LE(sizeof(TPump), 2500u);
  EXPECT_FALSE(pump.PumpCurve_Qkgs_Bar.Allocated());
  EXPECT_FALSE(pump.PumpNPSHrCurve.Allocated());
}

TEST(PumpLifecycle, CopyIsDeepAndMendsAZeroScale) {
  TPump source = MakeFivePointPump();
  source.PumpScale = 0;
  source.PumpBaseDataSuctionSpecificSpeedAtBEP = 5000;
  TPump copy;
  copy.CopyPump(source);
  EXPECT_EQ(copy.PumpScale, 1.0);
  EXPECT_EQ(copy.PumpBaseDataSuctionSpecificSpeedAtBEP, 0);
  EXPECT_EQ(copy.PumpPoints, source.PumpPoints);
  EXPECT_NEAR(copy.calcPumpHead_mHd_Fluid(0.015, kWaterDensity), 46.375, kTolerance);
  source.ClearPumpCurves();
  EXPECT_NEAR(copy.calcPumpHead_mHd_Fluid(0.015, kWaterDensity), 46.375, kTolerance);
}

TEST(PumpLifecycle, CopyGraphOptionsTakesOnlyMultipliersAndOptions) {
  TPump source;
  source.Name = "Other";
  source.FlowHeadCurveMinImpellerMultipliers[2] = -0.6;
  source.EfficiencyMinImpellerPointMultipliers[3] = 1.1;
  source.PumpGraphOptions.ShowPower = true;
  TPump pump;
  pump.CopyGraphOptions(source);
  EXPECT_EQ(pump.Name, "Pump");
  EXPECT_EQ(pump.FlowHeadCurveMinImpellerMultipliers[2], -0.6);
  EXPECT_EQ(pump.EfficiencyMinImpellerPointMultipliers[3], 1.1);
  EXPECT_TRUE(pump.PumpGraphOptions.ShowPower);
}

TEST(PumpPoints, RunningOnBaseDataWithinAMicrometre) {
  TPump pump = MakeFivePointPump();
  EXPECT_TRUE(pump.isRunningOnBaseData());
  pump.ImpellerDiameter_m = 0.25 + 0.9e-6;
  EXPECT_TRUE(pump.isRunningOnBaseData());
  pump.ImpellerDiameter_m = 0.25 + 2e-6;
  EXPECT_FALSE(pump.isRunningOnBaseData());
}

// A running speed not given (0) is no change of speed from the base data:
// with the base impeller the pump runs on its base data, and keeping the
// base data in step with the running data keeps the base speed.
TEST(PumpPoints, RunningOnBaseDataWithoutARunningSpeed) {
  TPump pump = MakeFivePointPump();
  const int baseSpeed = pump.BaseDataSpeed_rpm;
  ASSERT_GT(baseSpeed, 0);
  pump.Speed_rpm = 0;
  EXPECT_TRUE(pump.isRunningOnBaseData());
  pump.PumpPoints.Points[2].Head_mHd += 1;
  pump.CopyBaseDataFromRunningDataOnlyIfRunningOnBaseData();
  EXPECT_EQ(pump.BaseDataPumpPoints.Points[2].Head_mHd, pump.PumpPoints.Points[2].Head_mHd);
  EXPECT_EQ(pump.BaseDataSpeed_rpm, baseSpeed);
  EXPECT_EQ(pump.Speed_rpm, 0);
  pump.ImpellerDiameter_m += 0.01;
  EXPECT_FALSE(pump.isRunningOnBaseData());
}

// ---- Stored head units ----

TEST(PumpStoredHeads, RunningHeadsInWaterBecomeFluidHeads) {
  TPump pump = MakeFivePointPump();
  pump.PumpPoints.SetHead_Stored_mH2O = true;
  pump.PumpPoints.SetNPSHr_Stored_mH2O = true;
  pump.PumpPoints.Points[1].NPSHr_mHd = -1;  // no NPSHr: stays without
  pump.PumpPoints.HeadDisplayUnit = unt_ft_hd_fluid;
  pump.UpdateToStoredFluidHeadIfDisplaySetFluidHead(800);
  EXPECT_FALSE(pump.PumpPoints.SetHead_Stored_mH2O);
  EXPECT_FALSE(pump.PumpPoints.SetNPSHr_Stored_mH2O);
  EXPECT_NEAR(pump.PumpPoints.Points[1].Head_mHd, 62.5, 1e-12);  // 50 m of water at 800 kg/m³
  EXPECT_NEAR(pump.PumpPoints.Points[2].NPSHr_mHd, 2.5, 1e-12);
  EXPECT_EQ(pump.PumpPoints.Points[1].NPSHr_mHd, -1);
  EXPECT_EQ(pump.PumpPoints.NPSHrDisplayUnit, unt_ft_hd_fluid);
}

TEST(PumpStoredHeads, FixedHeadFollowsItsDisplayUnit) {
  TPump pump;
  pump.SetFixedHead_FluidHead_m = 10;
  pump.SetFixedHeadDisplayUnit = unt_m_H2O;
  pump.UpdateToStoredFluidHeadIfDisplaySetFluidHead(800);
  EXPECT_TRUE(pump.SetFixedHead_Stored_mH2O);
  EXPECT_NEAR(pump.SetFixedHead_FluidHead_m, 8, 1e-12);
  EXPECT_EQ(pump.SetFixedHeadDisplayUnit, unt_mm_H2O);
}

struct NPSHrUnitCase {
  TUnit head;
  TUnit npshr;
};

class NPSHrDisplayUnit : public ::testing::TestWithParam<NPSHrUnitCase> {};

TEST_P(NPSHrDisplayUnit, FollowsTheHeadUnit) {
  EXPECT_EQ(NPSHrDisplayUnitForHeadUnit(GetParam().head), GetParam().npshr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, NPSHrDisplayUnit,
    ::testing::Values(NPSHrUnitCase{unt_Bar_G, unt_m_hd_fluid}, NPSHrUnitCase{unt_mm_Hg, unt_m_hd_fluid},
                      NPSHrUnitCase{unt_Psi_G, unt_ft_hd_fluid}, NPSHrUnitCase{unt_in_H2O, unt_ft_hd_fluid},
                      NPSHrUnitCase{unt_mm_hd_fluid, unt_mm_hd_fluid}, NPSHrUnitCase{unt_in_hd_fluid, unt_in_hd_fluid},
                      NPSHrUnitCase{unt_Pa_G, unt_m_hd_fluid}));

TEST(PumpStoredHeads, BaseDataConvertedForAPressureHeadUnit) {
  TPump pump = MakeFivePointPump();
  pump.PumpPoints.HeadDisplayUnit = unt_Bar_G;
  pump.PumpPoints.FlowDisplayUnit = unt_kg_hour;
  pump.ConvertBaseDataTomHeadFluidOrmH2ODependingOnRunningCurveHeadDisplayUnit(800);
  EXPECT_TRUE(pump.BaseDataPumpPoints.SetHead_Stored_mH2O);
  EXPECT_TRUE(pump.PumpPoints.SetHead_Stored_mH2O);
  EXPECT_NEAR(pump.BaseDataPumpPoints.Points[1].Head_mHd, 40, 1e-12);  // 50 m of fluid of 800 kg/m³
  EXPECT_EQ(pump.BaseDataPumpPoints.FlowDisplayUnit, unt_m3_sec);
  EXPECT_EQ(pump.BaseDataPumpPoints.NPSHrDisplayUnit, unt_m_hd_fluid);
}

}  // namespace
}  // namespace corvane
