/*
 * Checks how a pump's measured base points are carried over to another speed and impeller
 * diameter. The static standard laws come first, then the laws corrected by the pump's
 * multipliers, then the full update that turns base points into running points and refits the
 * curves. The trial functions, which give single running values without that update, are held to
 * exactly the numbers the update leaves. They may leave a pump part way, so they work on copies,
 * and a full update afterwards must still end in the same state. Points and multipliers are
 * indexed from 1 throughout, while the preset tables are indexed from 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "items/pump.h"
#include "items/pump_test_data.h"
#include "items/pump_trials.h"

namespace corvane {
namespace {

using testing::kWaterDensity;
using testing::MakeFivePointPump;

// Expected values of this file were computed independently with Python from
// the textbook affinity laws Q ∝ N D, H ∝ N² D², P ∝ N³ D³, the correction
// factors f = 1 + e² M[2], k = 1 + g² (Δd/d1) 20 M[1], and the suction
// specific speed Nss = N √Q / NPSHr^0.75 (US gpm, ft).

// ---- Standard affinity law ----

struct AffinityCase {
  // One value is scaled both as a flow and as a head, so a row carries two expected results for
  // it.
  double s1, s2, d1, d2, value;
  double flow, head;
};

// GoogleTest uses this operator to name a failing case; without it the parameter would be printed
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const AffinityCase& c) {
  return os << c.s1 << "->" << c.s2 << " rpm, " << c.d1 << "->" << c.d2 << " m";
}

class StandardAffinityLaw : public ::testing::TestWithParam<AffinityCase> {};

TEST_P(StandardAffinityLaw, FlowWithSpeedAndDiameterHeadWithTheirSquares) {
  const AffinityCase& c = GetParam();
  // Starting from -1 shows that the rows expecting 0 had it written and did not merely find it
  // there.
  double q2 = -1;
  double h2 = -1;
  TPump::getPredictedFlowForSpeedAndDiameterChangeStdAffinityLaw(c.s1, c.s2, c.d1, c.d2, c.value, q2);
  TPump::getPredictedHeadForSpeedAndDiameterChangeStdAffinityLaw(c.s1, c.s2, c.d1, c.d2, c.value, h2);
  EXPECT_NEAR(q2, c.flow, 1e-12);
  EXPECT_NEAR(h2, c.head, 1e-12);
}

// Second row: 40 × 0.20 / 0.25 = 32 as a flow and 40 × 0.8² = 25.6 as a head. In the last four
// rows one speed or diameter is 0. A zero starting value would otherwise be a divisor, and the
// result is 0 for those as well.
INSTANTIATE_TEST_SUITE_P(Cases, StandardAffinityLaw,
                         ::testing::Values(AffinityCase{1450, 2900, 0.25, 0.25, 40, 80, 160},
                                           AffinityCase{1450, 1450, 0.25, 0.20, 40, 32, 25.6},
                                           AffinityCase{2900, 1450, 0.20, 0.25, 40, 25, 15.625},
                                           AffinityCase{0, 1450, 0.25, 0.20, 40, 0, 0},
                                           AffinityCase{1450, 0, 0.25, 0.20, 40, 0, 0},
                                           AffinityCase{1450, 1450, 0, 0.20, 40, 0, 0},
                                           AffinityCase{1450, 1450, 0.25, 0, 40, 0, 0}));

// ---- Corrected laws ----

TEST(CorrectedAffinityLaw, PresetRowOneOnATrimmedImpeller) {
  TPump pump;
  // Column 0 of a preset row belongs in multiplier [1] and column 1 in multiplier [2]. The Min
  // pair is applied when the impeller gets smaller and the Max pair when it gets larger, so both
  // have to be loaded for the two predictions below.
  pump.FlowHeadCurveMaxImpellerMultipliers[1] = FlowHeadMaxImpellerMultiplierPresets[1][0];
  pump.FlowHeadCurveMaxImpellerMultipliers[2] = FlowHeadMaxImpellerMultiplierPresets[1][1];
  pump.FlowHeadCurveMinImpellerMultipliers[1] = FlowHeadMinImpellerMultiplierPresets[1][0];
  pump.FlowHeadCurveMinImpellerMultipliers[2] = FlowHeadMinImpellerMultiplierPresets[1][1];
  double h2 = 0;
  // 0.25 -> 0.20 m at the same speed, 40 m with a shut-off of 50 m: e = 0.2,
  // g = 0.2, f = 0.976, k = 0.984: 25.6 × 0.976² × 0.984 = 23.9957704704 m.
  pump.getPredictedHeadForSpeedAndDiameterChange(1450, 1450, 0.25, 0.20, 40, 50, h2);
  EXPECT_NEAR(h2, 23.9957704704, 1e-9);
  double std = 0;
  // The standard law is static and knows nothing of the multipliers, so it still gives 40 × 0.64.
  TPump::getPredictedHeadForSpeedAndDiameterChangeStdAffinityLaw(1450, 1450, 0.25, 0.20, 40, std);
  EXPECT_NEAR(std, 25.6, 1e-12);
  // A larger impeller, 0.25 -> 0.30 m: 61.3643452416 m.
  pump.getPredictedHeadForSpeedAndDiameterChange(1450, 1450, 0.25, 0.30, 40, 50, h2);
  // Here the Max pair acts: f = 1 + 0.04 × 0.6 = 1.024 and k = 1 + 0.04 × 0.2 × 20 × 0.1 = 1.016,
  // so 40 × 1.44 × 1.024² × 1.016.
  EXPECT_NEAR(h2, 61.3643452416, 1e-9);
  double q2 = 0;
  // Flow takes no correction even with the multipliers set: 0.03 × 0.8 = 0.024.
  pump.getPredictedFlowForSpeedAndDiameterChange(1450, 1450, 0.25, 0.20, 0.03, q2);
  EXPECT_NEAR(q2, 0.024, 1e-15);
}

TEST(CorrectedAffinityLaw, WithoutMultipliersItIsTheStandardLaw) {
  // A new pump has head multipliers of 0, which makes f and k both 1. The multipliers are added
  // terms, so 0 and not 1 is their neutral value.
  const TPump pump;
  double h2 = 0;
  pump.getPredictedHeadForSpeedAndDiameterChange(1450, 1600, 0.25, 0.21, 37, 50, h2);
  EXPECT_NEAR(h2, 37 * std::pow(1600.0 / 1450, 2) * std::pow(0.21 / 0.25, 2), 1e-12);
  double p2 = 0;
  pump.getPredictedPowerBeforeBEPForSpeedAndDiameterChange(1450, 1600, 0.25, 0.21, 30, 0, 0, 0, 29, 0, 0, 10, p2);
  EXPECT_NEAR(p2, 10 * std::pow(1600.0 / 1450, 3) * std::pow(0.21 / 0.25, 3), 1e-12);
}

TEST(CorrectedAffinityLaw, NoShutOffHeadGivesNoDistanceBelowIt) {
  TPump pump;
  // With a shut-off head of 0 the relative distance g = (shut-off - head) / shut-off has no
  // divisor. It counts as 0, so k stays 1 and this multiplier has no effect: 40 × 0.64 = 25.6.
  pump.FlowHeadCurveMinImpellerMultipliers[1] = -0.1;
  double h2 = -1;
  pump.getPredictedHeadForSpeedAndDiameterChange(1450, 1450, 0.25, 0.20, 40, 0, h2);
  EXPECT_NEAR(h2, 25.6, 1e-12);
}

TEST(CorrectedAffinityLaw, PowerMultiplierBeforeAndAfterTheBestEfficiencyFlow) {
  TPump pump;
  // Multiplier [1] serves flows before the best efficiency flow and [2] those after it. Giving
  // them different values makes the choice visible in the result.
  pump.EfficiencyCurveMaxImpellerMultipliers[1] = 0;
  pump.EfficiencyCurveMaxImpellerMultipliers[2] = 0.1;
  double p2 = 0;
  // After the BEP (f1 >= 1.01 fBEP): 10 × 1.2³ × (1 + 0.1 × 0.04)³ = 17.48819054592.
  pump.getPredictedPowerBeforeBEPForSpeedAndDiameterChange(1450, 1450, 0.25, 0.30, 30, 0, 0, 0, 29, 0, 0, 10, p2);
  EXPECT_NEAR(p2, 17.48819054592, 1e-9);
  // Before it: multiplier [1] = 0.
  pump.getPredictedPowerBeforeBEPForSpeedAndDiameterChange(1450, 1450, 0.25, 0.30, 29.2, 0, 0, 0, 29, 0, 0, 10, p2);
  // The switch lies at 1.01 × 29 = 29.29, so a flow of 29.2 still counts as before although it is
  // above 29. The result is the plain cube law, 10 × 1.2³.
  EXPECT_NEAR(p2, 17.28, 1e-9);
}

TEST(CorrectedAffinityLaw, PresetTablesAndReset) {
  EXPECT_STREQ(FlowHeadCorrectionPresetNames[0], "Standard Affinity Laws");
  EXPECT_STREQ(FlowHeadCorrectionPresetNames[5], "Min to Max Range (+++++)");
  EXPECT_EQ(FlowHeadMinImpellerMultiplierPresets[4][1], -1.5);
  EXPECT_STREQ(EfficiencyCorrectionPresetNames[9], "V Shape 3");
  EXPECT_EQ(EfficiencyMaxImpellerMultiplierPresets[6][0], -0.2);
  EXPECT_EQ(EfficiencyMinImpellerMultiplierPresets[1][1], 0.15);
  TPump pump;
  pump.FlowHeadCurveMaxImpellerMultipliers[2] = 2;
  pump.EfficiencyMinImpellerPointMultipliers[5] = 1.3;
  pump.ResetToAffinityLawPredictions();
  // The two kinds of multiplier have different neutral values: head corrections go back to 0
  // because they are added terms, efficiency point multipliers to 1.0 because they are factors.
  EXPECT_EQ(pump.FlowHeadCurveMaxImpellerMultipliers[2], 0);
  EXPECT_EQ(pump.EfficiencyMinImpellerPointMultipliers[5], 1.0);
  EXPECT_EQ(pump.EfficiencyMinImpellerPointMultipliersUsed(), 0);
  // A difference of 1e-7 from 1.0 already counts as a multiplier in use.
  pump.EfficiencyMaxImpellerPointMultipliers[2] = 1.0000001;
  EXPECT_EQ(pump.EfficiencyMaxImpellerPointMultipliersUsed(), 1);
}

// ---- Running data for a speed and impeller ----

TEST(RunningData, DoublingTheSpeedDoublesFlowsAndQuadruplesHeadsAndNPSHr) {
  TPump pump = MakeFivePointPump();
  bool valid = false;
  pump.UpdateRunningDataForSpeedAndImpellerDiameter2(2900, 0.25, kWaterDensity, valid);
  ASSERT_TRUE(valid);
  EXPECT_EQ(pump.Speed_rpm, 2900);
  EXPECT_EQ(pump.ImpellerDiameter_m, 0.25);
  for (int i = 1; i <= 5; ++i) {
    const TPumpCurvePoint& base = pump.BaseDataPumpPoints.Points[i];
    const TPumpCurvePoint& running = pump.PumpPoints.Points[i];
    EXPECT_NEAR(running.Flow_m3s, 2 * base.Flow_m3s, 1e-15) << i;
    EXPECT_NEAR(running.Head_mHd, 4 * base.Head_mHd, 1e-12) << i;
    // Speed alone moves a point without changing its efficiency, as long as no speed gain is set;
    // the next test sets one.
    EXPECT_EQ(running.EfficiencyPercent, base.EfficiencyPercent) << i;
    // NPSHr keeps its suction specific speed: (√2 × 2)^(4/3) = 4 times; at
    // shut-off, without a suction specific speed, it scales like a head.
    EXPECT_NEAR(running.NPSHr_mHd, 4 * base.NPSHr_mHd, 1e-9) << i;
  }
  // The curves were refitted: the head at the doubled BEP-side flow is 4 × 46.375.
  EXPECT_NEAR(pump.calcPumpHead_mHd_Fluid(0.03, kWaterDensity), 4 * 46.375, 1e-9);
  EXPECT_FALSE(pump.isRunningOnBaseData());
}

TEST(RunningData, SpeedGainAcrossTheSpeedRange) {
  TPump pump = MakeFivePointPump();
  // The gain follows the position in the speed range: a = (1450 - 1000) / 2000 and b = (2900 -
  // 1000) / 2000. The difference of 0.725 is the share of the 10 % that is added.
  pump.PumpSpeedMinRpm = 1000;
  pump.PumpSpeedMaxRpm = 3000;
  pump.PumpEfficiencyMaxSpeedEfficPercentIncrease = 10;
  bool valid = false;
  pump.UpdateRunningDataForSpeedAndImpellerDiameter2(2900, 0.25, kWaterDensity, valid);
  // a = 0.225, b = 0.95: E × (1 + 0.1 × 0.725).
  EXPECT_NEAR(pump.PumpPoints.Points[2].EfficiencyPercent, 55 * 1.0725, 1e-12);
}

TEST(RunningData, PointsWithoutNPSHrStayWithoutAndAreSkippedByTheRise) {
  TPump pump = MakeFivePointPump();
  // Two kinds of missing value: -1 marks a point without NPSHr and is passed on as it is, while 0
  // is treated as a value too low and raised to that of the point before.
  pump.BaseDataPumpPoints.Points[3].NPSHr_mHd = -1;
  pump.BaseDataPumpPoints.Points[5].NPSHr_mHd = 0;
  bool valid = false;
  pump.UpdateRunningDataForSpeedAndImpellerDiameter2(2900, 0.25, kWaterDensity, valid);
  const TPumpPoints& r = pump.PumpPoints;
  EXPECT_EQ(r.Points[3].NPSHr_mHd, -1);
  // The marker does not disturb its neighbours: points 2 and 4 are still four times their base
  // values of 2 and 3.5 m.
  EXPECT_NEAR(r.Points[2].NPSHr_mHd, 8, 1e-9);
  EXPECT_NEAR(r.Points[4].NPSHr_mHd, 14, 1e-9);
  EXPECT_NEAR(r.Points[5].NPSHr_mHd, 14, 1e-9);    // 0 raised to the point before
  EXPECT_EQ(pump.PumpNPSHrCurve->PointsCount, 4);  // the marker is no curve point
}

TEST(RunningData, TrimmedImpellerWithPresetRowOne) {
  TPump pump = MakeFivePointPump();
  pump.FlowHeadCurveMaxImpellerMultipliers[1] = 0.1;
  pump.FlowHeadCurveMaxImpellerMultipliers[2] = 0.6;
  pump.FlowHeadCurveMinImpellerMultipliers[1] = -0.1;
  pump.FlowHeadCurveMinImpellerMultipliers[2] = -0.6;
  bool valid = false;
  pump.UpdateRunningDataForSpeedAndImpellerDiameter2(1450, 0.20, kWaterDensity, valid);
  ASSERT_TRUE(valid);
  EXPECT_EQ(pump.ImpellerDiameter_m, 0.20);
  // The first head is 50 × 0.8² × 0.976². At shut-off the distance g is 0, so only f corrects it;
  // the later points are lowered by k as well, and more so the further they lie below shut-off.
  const double heads[] = {30.482432000000006, 29.244406313779205, 26.6700308086784, 21.947058408652804,
                          15.067295435980803};
  // Shut-off scales like a head, with 0.8² = 0.64. The other points keep their suction specific
  // speed, so at equal speed they scale with flow to the power 2/3: 2 × 0.8^(2/3) = 1.7235.
  const double npshr[] = {1.5 * 0.64, 1.7235477520255071, 2.2406120776331595, 3.0162085660446376, 4.308869380063768};
  for (int i = 1; i <= 5; ++i) {
    const TPumpCurvePoint& p = pump.PumpPoints.Points[i];
    EXPECT_NEAR(p.Flow_m3s, 0.8 * pump.BaseDataPumpPoints.Points[i].Flow_m3s, 1e-15) << i;
    EXPECT_NEAR(p.Head_mHd, heads[i - 1], 1e-9) << i;
    EXPECT_NEAR(p.NPSHr_mHd, npshr[i - 1], 1e-9) << i;
  }
  // Efficiencies come from the envelope's iso-efficiency quadratics.
  EXPECT_EQ(pump.PumpPoints.Points[1].EfficiencyPercent, 0);
  EXPECT_LE(pump.PumpPoints.Points[5].EfficiencyPercent, pump.PumpPoints.Points[4].EfficiencyPercent);
  EXPECT_GT(pump.PumpPoints.Points[4].EfficiencyPercent, 0);
  // The envelope curves were fitted for the smallest, base and largest impellers.
  EXPECT_NEAR(pump.PumpBaseDiamCurve_Qkgs_mHd->CalculateY(15), 46.375, 1e-9);
  // The envelope curves hold mass flows, so the last base flow of 0.04 m³/s stands as 40 kg/s. The
  // factors are 0.18 / 0.25 = 0.72 and 0.27 / 0.25 = 1.08.
  EXPECT_NEAR(pump.PumpMinDiamCurve_Qkgs_mHd->CurvePoints[5].X, 40 * 0.72, 1e-9);
  EXPECT_NEAR(pump.PumpMaxDiamCurve_Qkgs_mHd->CurvePoints[5].X, 40 * 1.08, 1e-9);
}

TEST(RunningData, DiameterLimitsAndTheBasePath) {
  TPump pump = MakeFivePointPump();
  bool valid = false;
  pump.UpdateRunningDataForSpeedAndImpellerDiameter2(1450, 0.25 + 1e-7, kWaterDensity, valid);
  EXPECT_TRUE(valid);
  // A diameter this close to the base one is taken as the base impeller: the stored diameter is
  // exactly 0.25 and flows, heads and efficiencies are copied without any scaling, hence the exact
  // comparisons.
  EXPECT_EQ(pump.ImpellerDiameter_m, 0.25);
  for (int i = 1; i <= 5; ++i) {
    const TPumpCurvePoint& base = pump.BaseDataPumpPoints.Points[i];
    const TPumpCurvePoint& running = pump.PumpPoints.Points[i];
    EXPECT_EQ(running.Flow_m3s, base.Flow_m3s);
    EXPECT_EQ(running.Head_mHd, base.Head_mHd);
    EXPECT_EQ(running.EfficiencyPercent, base.EfficiencyPercent);
    EXPECT_NEAR(running.NPSHr_mHd, base.NPSHr_mHd, 1e-12);  // through its suction specific speed
  }

  pump.UpdateRunningDataForSpeedAndImpellerDiameter2(1450, 0.10, kWaterDensity, valid);
  EXPECT_TRUE(valid);
  // A diameter outside the range is not refused. It is moved to the nearest limit and the result
  // stays valid, so callers must read ImpellerDiameter_m back to learn which impeller was used.
  EXPECT_EQ(pump.ImpellerDiameter_m, 0.18);
  EXPECT_NEAR(pump.PumpPoints.Points[5].Flow_m3s, 0.04 * 0.72, 1e-15);

  pump.UpdateRunningDataForSpeedAndImpellerDiameter2(1450, 0.30, kWaterDensity, valid);
  EXPECT_TRUE(valid);
  EXPECT_EQ(pump.ImpellerDiameter_m, 0.27);

  pump.UpdateRunningDataForSpeedAndImpellerDiameter2(1500, 0.30, kWaterDensity, valid);
  EXPECT_TRUE(valid);
  EXPECT_EQ(pump.ImpellerDiameter_m, 0.30);  // not limited away from the base speed

  // A speed of 0 is refused through the flag, unlike a diameter out of range.
  pump.UpdateRunningDataForSpeedAndImpellerDiameter2(0, 0.22, kWaterDensity, valid);
  EXPECT_FALSE(valid);
}

TEST(RunningData, PredictedEfficiencyIsLimited) {
  TPump pump = MakeFivePointPump();
  pump.EfficiencyMinImpellerPointMultipliers[3] = 1.1;
  // Twice 78 would be 156 %, so the prediction is held at 1.2 × 78 = 93.6. The factor of 1.1 on
  // point 3 stays below its limit and is applied in full, 1.1 × 72 = 79.2.
  pump.EfficiencyMinImpellerPointMultipliers[4] = 2;
  bool valid = false;
  // The prediction itself, without the iso-efficiency step of the entry point.
  pump.UpdateRunningDataForSpeedAndImpellerDiameter(1450, 0.20, kWaterDensity, valid);
  ASSERT_TRUE(valid);
  EXPECT_EQ(pump.PumpPoints.Points[1].EfficiencyPercent, 0);
  EXPECT_NEAR(pump.PumpPoints.Points[2].EfficiencyPercent, 55, 1e-9);  // the standard law keeps it
  EXPECT_NEAR(pump.PumpPoints.Points[3].EfficiencyPercent, 79.2, 1e-9);
  EXPECT_NEAR(pump.PumpPoints.Points[4].EfficiencyPercent, 1.2 * 78, 1e-9);

  TPump high = MakeFivePointPump();
  // With 90 % to start from, the limit of 1.2 × 90 = 108 is itself above 100, so the value falls
  // back to the best base efficiency.
  high.BaseDataPumpPoints.Points[4].EfficiencyPercent = 90;
  high.EfficiencyMinImpellerPointMultipliers[4] = 2;
  high.UpdateRunningDataForSpeedAndImpellerDiameter(1450, 0.20, kWaterDensity, valid);
  EXPECT_EQ(high.PumpPoints.Points[4].EfficiencyPercent, 90);  // 180 -> 108 -> above 100 -> best
}

// ---- Running head and flow limits without the update ----

// The duty-point search reads the running head at one flow, the last running
// flow and the minimum-flow line of a trial speed and diameter without the
// full update: they must be the very numbers the update leaves.
struct WithoutUpdateCase {
  int speed;
  double diameter_m;
  double density;
  bool headsInWater;  // base and running heads stored in m of water
};

std::ostream& operator<<(std::ostream& os, const WithoutUpdateCase& c) {
  return os << c.speed << " rpm, " << c.diameter_m << " m, " << c.density << " kg/m3"
            << (c.headsInWater ? ", heads in water" : "");
}

class RunningDataWithoutUpdate : public ::testing::TestWithParam<WithoutUpdateCase> {};

TEST_P(RunningDataWithoutUpdate, GivesWhatTheUpdateLeaves) {
  const WithoutUpdateCase& c = GetParam();
  TPump pump = testing::MakeTenPointPump();
  pump.PumpGraphOptions.MinDiamMinFlowPercent = 20;
  pump.PumpGraphOptions.MaxDiamMinFlowPercent = 35;
  pump.BaseDataPumpPoints.SetHead_Stored_mH2O = c.headsInWater;
  bool valid = false;
  // An earlier trial at this density, off the base impeller; its running
  // heads are flagged otherwise than the base's, which only the base
  // impeller's copy puts right.
  pump.UpdateRunningDataForSpeedAndImpellerDiameter2(1000, 0.2, c.density, valid);
  ASSERT_TRUE(valid);
  pump.PumpPoints.SetHead_Stored_mH2O = !c.headsInWater;

  // The reference gets the full update; the trial functions get their own copies of the same
  // starting pump, so the results differ only by the way they were reached.
  TPump updated = pump;
  updated.UpdateRunningDataForSpeedAndImpellerDiameter2(c.speed, c.diameter_m, c.density, valid);
  ASSERT_TRUE(valid);
  const int n = updated.PumpPoints.PointsCount;
  for (const double flow : {0.0, 0.012, 0.031, 0.047, 0.07}) {
    // A fresh copy for each flow keeps what one trial leaves behind from helping the next.
    TPump quick = pump;
    TPumpCurve scratch;
    double head = -1;
    ASSERT_TRUE(TrialRunningHead(quick, c.speed, c.diameter_m, flow, c.density, scratch, head));
    // Compared for equality and not within a tolerance: the shortcut has to do the same arithmetic
    // in the same order as the update. Rearranging a formula in just one of the two can fail here
    // by a last digit.
    EXPECT_EQ(head, updated.calcPumpHead_mHd_Fluid(flow, c.density)) << flow << " m3/s";
    double lastFlow = -1;
    double minFlow = -1;
    // Runs on the pump that the head trial has just used, so the two trials are also checked one
    // after the other.
    ASSERT_TRUE(TrialRunningFlowLimits(quick, c.speed, c.diameter_m, c.density, lastFlow, minFlow));
    EXPECT_EQ(lastFlow, updated.PumpPoints.Points[n].Flow_m3s);
    EXPECT_EQ(minFlow, updated.GetMinFlowLine_m3s(c.density));
    // The update run after the quick reading ends where it ends alone.
    quick.UpdateRunningDataForSpeedAndImpellerDiameter2(c.speed, c.diameter_m, c.density, valid);
    EXPECT_EQ(quick.PumpPoints, updated.PumpPoints);
    EXPECT_EQ(quick.ImpellerDiameter_m, updated.ImpellerDiameter_m);
    EXPECT_EQ(quick.Speed_rpm, updated.Speed_rpm);
  }
  // The running efficiency curve, worked out on the pump left part way.
  TPump partial = pump;
  TPumpCurve efficiency;
  ASSERT_TRUE(TrialRunningEfficiency(partial, c.speed, c.diameter_m, c.density, efficiency));
  const TQuadraticCurves& expected = *updated.PumpEfficiencyCurve;
  // The count must agree before the loop, which reads both curves up to the expected count.
  ASSERT_EQ(efficiency->PointsCount, expected.PointsCount);
  for (int i = 1; i <= expected.PointsCount; ++i) {
    EXPECT_EQ(efficiency->CurvePoints[static_cast<std::size_t>(i)].X,
              expected.CurvePoints[static_cast<std::size_t>(i)].X);
    EXPECT_EQ(efficiency->CurvePoints[static_cast<std::size_t>(i)].Y,
              expected.CurvePoints[static_cast<std::size_t>(i)].Y);
  }
  // Flows between the points compare the fitted quadratics too, not only the points they pass
  // through.
  for (const double flow_kgs : {5.0, 21.3, 33.0, 44.9}) {
    EXPECT_EQ(efficiency->CalculateY(flow_kgs), expected.CalculateY(flow_kgs)) << flow_kgs << " kg/s";
  }
  partial.UpdateRunningDataForSpeedAndImpellerDiameter2(c.speed, c.diameter_m, c.density, valid);
  EXPECT_EQ(partial.PumpPoints, updated.PumpPoints);
  EXPECT_EQ(partial.PumpEfficiencyCurve->CalculateY(21.3), expected.CalculateY(21.3));
}

// The second and the last case have the lower density and heads stored in water, once on the base
// impeller and once on a larger one. The earlier trial in the test body runs before each case, so
// none starts from untouched base data.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunningDataWithoutUpdate,
    ::testing::Values(WithoutUpdateCase{1450, 0.25, 1000, false},       // base impeller
                      WithoutUpdateCase{1200, 0.25 + 5e-7, 850, true},  // base within 1e-6
                      WithoutUpdateCase{1450, 0.18, 1000, false},       // smallest
                      WithoutUpdateCase{1300, 0.17, 1000, false},       // below the smallest
                      WithoutUpdateCase{1450, 0.30, 1000, false},       // above the largest at base speed
                      WithoutUpdateCase{1600, 0.30, 1000, false},       // not limited at other speeds
                      WithoutUpdateCase{1200, 0.2137, 1000, false}, WithoutUpdateCase{1750, 0.262, 850, true}));

TEST(RunningDataWithoutUpdate, RefusedWhereTheUpdateKeepsOrFitsNothing) {
  TPump pump = testing::MakeTenPointPump();
  TPumpCurve scratch;
  double head = 0;
  double lastFlow = 0;
  double minFlow = 0;
  EXPECT_FALSE(TrialRunningHead(pump, 0, 0.2, 0.01, kWaterDensity, scratch, head));
  EXPECT_FALSE(TrialRunningFlowLimits(pump, 0, 0.2, kWaterDensity, lastFlow, minFlow));
  TPump setFlow = pump;
  // A pump of the fixed flow type has no running head to predict, so the trial returns false.
  setFlow.PumpType = TPumpType::PumpFixedFlow;
  EXPECT_FALSE(TrialRunningHead(setFlow, 1450, 0.2, 0.01, kWaterDensity, scratch, head));
  TPump twoPoints = pump;
  // Two running points are too few to fit off the base impeller, although the base data still has
  // ten.
  twoPoints.PumpPoints.PointsCount = 2;
  EXPECT_FALSE(TrialRunningHead(twoPoints, 1450, 0.2, 0.01, kWaterDensity, scratch, head));
  // On the base impeller the count that counts is the base points' (copied over).
  EXPECT_TRUE(TrialRunningHead(twoPoints, 1450, 0.25, 0.01, kWaterDensity, scratch, head));
  // The trial has written to the pump: the base points replaced the shortened running points. Code
  // that needs the pump unchanged has to pass a copy.
  EXPECT_EQ(twoPoints.PumpPoints.PointsCount, 10);
}

// Fitted curves hold mass flows, which depend on density: 0.04 m³/s is 34 kg/s at 850 kg/m³ and 40
// kg/s at 1000. Curves fitted at one density must be refitted before they are read at another.
TEST(RunningDataWithoutUpdate, BaseFlowsAreThoseOfTheDensityTheCurvesWereFittedAt) {
  TPump pump = testing::MakeTenPointPump();
  pump.calcPumpCurves(850);
  EXPECT_TRUE(BaseDataFlowsAtDensity(pump, 850));
  EXPECT_FALSE(BaseDataFlowsAtDensity(pump, kWaterDensity));
  pump.calcPumpCurves(kWaterDensity);
  EXPECT_TRUE(BaseDataFlowsAtDensity(pump, kWaterDensity));
}

// ---- Impeller range and suction specific speed ----

struct RatioCase {
  double min, max;
  bool ok;
};

std::ostream& operator<<(std::ostream& os, const RatioCase& c) { return os << c.min << " to " << c.max; }

class ImpellerRatio : public ::testing::TestWithParam<RatioCase> {};

TEST_P(ImpellerRatio, TrimRangeUpToFortyPercent) {
  TPump pump;
  pump.PumpImpellerDiameterMin_m = GetParam().min;
  pump.PumpImpellerDiameterMax_m = GetParam().max;
  EXPECT_EQ(pump.IsMinImpellerToMaxImpellerRatioOk(), GetParam().ok);
}

// A ratio of 0.6 is a trim of 40 %. 0.598 still passes, so there is a little slack, and 0.59 does
// not. With a largest diameter of 0 there is no ratio to form and the range counts as acceptable.
INSTANTIATE_TEST_SUITE_P(Cases, ImpellerRatio,
                         ::testing::Values(RatioCase{0.06, 0.1, true}, RatioCase{0.0598, 0.1, true},
                                           RatioCase{0.059, 0.1, false}, RatioCase{0.2, 0, true},
                                           RatioCase{0, 0, true}));

TEST(SuctionSpecificSpeed, RoundTripThroughTheNPSHr) {
  // 30 kg/s of water = 475.5097 US gpm, 3 m = 9.84252 ft, 1450 rpm.
  const double nss = TPump::calcSuctionSpecificSpeed(1450, 30, 3, kWaterDensity);
  EXPECT_NEAR(nss, 5690.074738883007, 1e-8);
  // Twice the speed and twice the flow at the same suction specific speed give (2 × √2)^(4/3) = 4
  // times the NPSHr, so 3 m becomes 12 m.
  EXPECT_NEAR(TPump::calcNPSHr_mHd_fromSuctionSpecificSpeed(nss, 2900, 60, kWaterDensity), 12, 1e-9);
  // A zero flow, NPSHr or specific speed gives 0 in either direction, so 0 stands for not known
  // and no division by it takes place.
  EXPECT_EQ(TPump::calcSuctionSpecificSpeed(1450, 0, 3, kWaterDensity), 0);
  EXPECT_EQ(TPump::calcSuctionSpecificSpeed(1450, 30, 0, kWaterDensity), 0);
  EXPECT_EQ(TPump::calcNPSHr_mHd_fromSuctionSpecificSpeed(0, 2900, 60, kWaterDensity), 0);
}

TEST(IsoEfficiencyInfo, NeedsEfficienciesAndAnImpellerRange) {
  TPump pump = MakeFivePointPump();
  EXPECT_TRUE(pump.isEfficiencyIsobarDrawingInfoValid());
  // The largest impeller stays at 0.27 m, so the ratio of smallest to largest is 0.15 / 0.27 =
  // 0.556, below the 0.59 refused in the ratio cases above.
  pump.PumpImpellerDiameterMin_m = 0.15;  // 60 % of the base impeller
  EXPECT_FALSE(pump.isEfficiencyIsobarDrawingInfoValid());
  TPump noEfficiency = MakeFivePointPump();
  for (auto& p : noEfficiency.PumpPoints.Points) p.EfficiencyPercent = 0;
  // Writing to the points does not touch the fitted curves, so they are refitted before the
  // question is asked again.
  noEfficiency.calcPumpCurves(kWaterDensity);
  EXPECT_FALSE(noEfficiency.isEfficiencyIsobarDrawingInfoValid());
}

}  // namespace
}  // namespace corvane
