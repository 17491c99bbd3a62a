/*
 * Checks what a pump answers about its curves: where the best efficiency lies, the extremes over
 * its points, the least flow for an impeller, the flow at a head and where an efficiency is
 * crossed. Each test builds its own pump, so none depends on another having run.
 * PumpWithEfficiencies serves cases where the efficiencies decide the result, MakeFivePointPump
 * those that need a complete pump. Flows go in as m³/s and come back in m³/s, kg/s or the display
 * unit.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>

#include "items/pump.h"
#include "items/pump_test_data.h"

namespace corvane {
namespace {

using testing::kWaterDensity;
using testing::MakeFivePointPump;

// Expected values: Python with exact fractions (the quadratics through each
// run of three points), see pump_model_test.cpp.

TPump PumpWithEfficiencies(std::initializer_list<double> efficiencies) {
  // Efficiencies pair with heads by position, 0.01 m³/s apart from zero flow, so the list may hold
  // at most six values.
  TPump pump;
  pump.PumpPoints.FlowDisplayUnit = unt_m3_hour;
  const double heads[] = {50, 48, 44, 37, 27, 15};
  int i = 0;
  for (const double e : efficiencies) {
    pump.AddPumpCurvePointFlowm3s(0.01 * i, heads[i], e, -1, kWaterDensity);
    ++i;
  }
  return pump;
}

TEST(PumpQueries, WithoutEfficienciesEverythingIsZero) {
  TPump pump = PumpWithEfficiencies({0, 0, 0, 0, 0});
  pump.PreferredOpRegionFromPercent = 70;
  pump.PreferredOpRegionToPercent = 120;
  EXPECT_EQ(pump.GetFlowAtBEP_m3s(kWaterDensity), 0);
  EXPECT_EQ(pump.GetPercentAtBEP(), 0);
  // Started at -1 so that the zeros expected below must have been written by the call.
  double from = -1;
  double to = -1;
  TUnit unit = unt_m;
  pump.CalcBEPFlow(kWaterDensity, from, to, unit);
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 0);
  EXPECT_TRUE(pump.isEfficiencyCurveZero());
  EXPECT_EQ(pump.GetPointMinEfficiencywithEffiencyGreaterThanZero(), 0);
  EXPECT_EQ(pump.GetMaxEfficiencywithEffiencyGreaterThanZero(), 0);
  // Point numbers start at 1, and among equal efficiencies the first point stays the best.
  EXPECT_EQ(pump.GetPointNumWithBEP_m3s(), 1);
}

TEST(PumpQueries, PreferredRangeAroundABestEfficiencyOf100CubicMetresAnHour) {
  // Efficiencies symmetric about 100 m³/h: the vertex lies there.
  TPump pump;
  pump.PumpPoints.FlowDisplayUnit = unt_m3_hour;
  pump.AddPumpCurvePointFlowm3s(0, 50, 0, -1, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(50.0 / 3600, 48, 60, -1, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(100.0 / 3600, 44, 80, -1, kWaterDensity);
  pump.AddPumpCurvePointFlowm3s(150.0 / 3600, 37, 60, -1, kWaterDensity);
  pump.PreferredOpRegionFromPercent = 70;
  pump.PreferredOpRegionToPercent = 120;
  double from = 0;
  double to = 0;
  // Started as a length, so the check for m³/h shows that the call sets the unit.
  TUnit unit = unt_m;
  pump.CalcBEPFlow(kWaterDensity, from, to, unit);
  EXPECT_EQ(unit, unt_m3_hour);
  EXPECT_NEAR(from, 70, 1e-9);
  EXPECT_NEAR(to, 120, 1e-9);
  pump.PreferredOpRegionToPercent = 0;
  pump.CalcBEPFlow(kWaterDensity, from, to, unit);
  EXPECT_EQ(to, 0);
}

TEST(PumpQueries, PointExtremes) {
  const TPump pump = MakeFivePointPump();
  EXPECT_EQ(pump.GetPointMaxFlow_kgs_withEffiencyGreaterThanZero(), 40);
  // The last point needs the most power: 40 kg/s × 9.80665 × 27 m / 0.70 = 15130.26 W.
  EXPECT_NEAR(pump.GetPointMaxPower_Kw_withEffiencyGreaterThanZero(), 15.13026, 1e-9);
  // The shut-off point has efficiency 0 and is passed over; counting it would give 0.
  EXPECT_EQ(pump.GetPointMinEfficiencywithEffiencyGreaterThanZero(), 55);
  // The peak of the fitted curve, not the best entered point: the quadratic through 72, 78 and 70
  // tops out at 78 + 1/28.
  EXPECT_NEAR(pump.GetMaxEfficiencywithEffiencyGreaterThanZero(), 78.03571428571429, 1e-9);
  EXPECT_TRUE(pump.isEfficiencyCurveWithinBounds());
  EXPECT_FALSE(pump.isEfficiencyCurveZero());
}

TEST(PumpQueries, MinimumFlowLineAcrossTheImpellerRange) {
  TPump pump = MakeFivePointPump();  // last point 40 kg/s, impellers 0.18 to 0.27 m
  pump.PumpGraphOptions.MinDiamMinFlowPercent = 20;
  pump.PumpGraphOptions.MaxDiamMinFlowPercent = 40;
  pump.ImpellerDiameter_m = 0.18;
  // At the smallest impeller the limit is 20 % of the last point's flow: 0.20 × 40 = 8 kg/s.
  EXPECT_NEAR(pump.GetMinFlowLine_kgs(), 8, 1e-12);
  pump.ImpellerDiameter_m = 0.27;
  EXPECT_NEAR(pump.GetMinFlowLine_kgs(), 16, 1e-12);
  pump.ImpellerDiameter_m = 0.225;
  // 0.225 m is halfway from 0.18 to 0.27, so the percentage is halfway from 20 to 40: 0.30 × 40 =
  // 12 kg/s.
  EXPECT_NEAR(pump.GetMinFlowLine_kgs(), 12, 1e-12);
  EXPECT_NEAR(pump.GetMinFlowLine_m3s(kWaterDensity), 0.012, 1e-15);
  // A density of 0 must give 0 rather than a division by zero.
  EXPECT_EQ(pump.GetMinFlowLine_m3s(0), 0);
  pump.PumpImpellerDiameterMin_m = 0;
  pump.PumpImpellerDiameterMax_m = 0;
  // Without an impeller range there is nothing to interpolate over, and the percentage for the
  // smallest diameter applies.
  EXPECT_NEAR(pump.GetMinFlowLine_kgs(), 8, 1e-12);
}

TEST(PumpQueries, FlowAtAHead) {
  const TPump pump = MakeFivePointPump();
  // 46.375 m lies at 0.015 m³/s; the search stops within 0.01 % of the head,
  // about 1.2e-5 m³/s before it on a slope of about -400 m per m³/s.
  EXPECT_NEAR(pump.calcPumpFlow_m3s(46.375), 0.015, 2e-5);
  // The search ends on the low-flow side, so the result stays strictly below the exact flow.
  EXPECT_LT(pump.calcPumpFlow_m3s(46.375), 0.015);
  EXPECT_EQ(pump.calcPumpFlow_m3s(55), 0);  // above shut-off
}

struct ValidityCase {
  double lastEfficiency;
  bool valid;
};

// Lets GoogleTest name a failing case by its efficiency instead of by its raw bytes.
std::ostream& operator<<(std::ostream& os, const ValidityCase& c) { return os << c.lastEfficiency; }

class EfficiencyValidAroundBEP : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(EfficiencyValidAroundBEP, ARiseOfMoreThanOnePercentAfterTheBestPoint) {
  // The best point is the third, 78, and the fourth has fallen to 70, so only the step from 70 to
  // the last value decides.
  const TPump pump = PumpWithEfficiencies({0, 55, 78, 70, GetParam().lastEfficiency});
  EXPECT_EQ(pump.isEfficiencyCurveValidAroundBEP(), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P(Cases, EfficiencyValidAroundBEP,
                         ::testing::Values(ValidityCase{71.4, false},  // 2 % up
                                           ValidityCase{70.35, true},  // 0.5 % up
                                           ValidityCase{60, true}));

TEST(PumpQueries, TheFirstOfTwoEqualBestPointsIsTheBestPoint) {
  const TPump pump = PumpWithEfficiencies({0, 55, 78, 78, 70});
  EXPECT_EQ(pump.GetPointNumWithBEP_m3s(), 3);
}

TEST(PumpQueries, EfficiencyAbove100IsOutOfBounds) {
  const TPump pump = PumpWithEfficiencies({0, 55, 101, 78, 70});
  EXPECT_FALSE(pump.isEfficiencyCurveWithinBounds());
}

TEST(PumpQueries, CrossingsOfAnEfficiencyOnBothSides) {
  const TPump pump = MakeFivePointPump();
  double flow = 0;
  double head = 0;
  // 70 % on the rising side: the quadratic through (10, 55), (20, 72), (30, 78)
  // reaches it at 18.385529 kg/s, where the head is 44.848861 m.
  pump.GetLHSFlowAndHeadPointsBeforeBEPAtEfficency(70, kWaterDensity, flow, head);
  EXPECT_NEAR(flow, 18.385529047862043, 1e-9);
  EXPECT_NEAR(head, 44.84886127684642, 1e-9);
  // On the falling side at the last point, 40 kg/s and 27 m.
  pump.GetRHSFlowAndHeadPointsAfterBEPAtEfficency(70, kWaterDensity, flow, head, 0);
  // 70 % is the efficiency entered for the last point, so the crossing lies right at the end of
  // the curve.
  EXPECT_NEAR(flow, 40, 1e-9);
  EXPECT_NEAR(head, 27, 1e-9);
  // Above the best efficiency there is no crossing.
  pump.GetLHSFlowAndHeadPointsBeforeBEPAtEfficency(80, kWaterDensity, flow, head);
  // Both variables held the 40 and 27 of the call before, so a query without a crossing must clear
  // them.
  EXPECT_EQ(flow, 0);
  EXPECT_EQ(head, 0);
  pump.GetRHSFlowAndHeadPointsAfterBEPAtEfficency(80, kWaterDensity, flow, head, 0);
  EXPECT_EQ(flow, 0);
  EXPECT_EQ(head, 0);
}

}  // namespace
}  // namespace corvane
