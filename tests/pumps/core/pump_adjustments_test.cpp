/*
 * Checks how a pump's curve multipliers are stepped, matched to presets, saved, restored and shown
 * as text. The tests change one five-point pump in place through free functions, then read its
 * multiplier arrays or ask which list item they match. Item 0 means that no preset fits, and the
 * presets count from 1. GoogleTest builds a new fixture for each test, so no change to the pump
 * carries over. Bounded percent steps are plain value-to-value functions and need no pump.
 */
#include "pumps/core/pump_adjustments.h"

#include <gtest/gtest.h>

#include "engineering/number_format.h"
#include "items/pump_test_data.h"

namespace corvane::testing {
namespace {

// List item 3 is "Min to Max Range (++)": max 0.15, 0.8; min -0.2, -0.8.
void SetRangePlusPlus(TPump& p) {
  // Element 1 is the curvature multiplier, the one the MaxCurvature and MinCurvature steps move;
  // the arrays are used from index 1.
  p.FlowHeadCurveMaxImpellerMultipliers[1] = 0.15;
  p.FlowHeadCurveMaxImpellerMultipliers[2] = 0.8;
  p.FlowHeadCurveMinImpellerMultipliers[1] = -0.2;
  p.FlowHeadCurveMinImpellerMultipliers[2] = -0.8;
}

class PumpAdjustments : public ::testing::Test {
 protected:
  // The label texts compared below contain a decimal point, so the separator is set before each
  // test instead of relying on what ran earlier.
  void SetUp() override { SetDecimalSeparator('.'); }
  TPump pump_ = MakeFivePointPump();
};

// The position in the list is the preset number that the Apply functions take and the Match
// functions return, so a reordered list would change what a number means.
TEST_F(PumpAdjustments, TheListsHoldUserDefinedMatchThenThePresets) {
  const auto flowHead = FlowHeadPresetListItems();
  ASSERT_EQ(flowHead.size(), 7u);
  EXPECT_EQ(flowHead[0], "User Defined Match");
  EXPECT_EQ(flowHead[3], "Min to Max Range (++)");
  const auto effic = EfficiencyPresetListItems();
  ASSERT_EQ(effic.size(), 11u);
  EXPECT_EQ(effic[10], "V Shape 3");
}

TEST_F(PumpAdjustments, APumpHoldingAPresetMatchesIt) {
  SetRangePlusPlus(pump_);
  EXPECT_EQ(MatchFlowHeadPreset(pump_), 3);
}

TEST_F(PumpAdjustments, AMultiplierReachedBySteps005MatchesThoughItDiffersInTheLastBit) {
  SetRangePlusPlus(pump_);
  // One step adds 0.05 to 0.1, which in doubles gives 0.15000000000000002. The ASSERT_NE below
  // proves that the difference is really there, so the match can only succeed through a tolerance.
  pump_.FlowHeadCurveMaxImpellerMultipliers[1] = 0.1;
  ASSERT_TRUE(StepFlowHeadMultiplier(pump_, TFlowHeadStep::MaxCurvature, true));
  ASSERT_NE(pump_.FlowHeadCurveMaxImpellerMultipliers[1], 0.15);  // 0.15000000000000002
  EXPECT_EQ(MatchFlowHeadPreset(pump_), 3);
}

// The counterpart of the test above: the tolerance must stay smaller than one step, or a real
// adjustment would still read as the preset.
TEST_F(PumpAdjustments, OneCurvatureStepMakesTheListReadUserDefinedMatch) {
  SetRangePlusPlus(pump_);
  ASSERT_TRUE(StepFlowHeadMultiplier(pump_, TFlowHeadStep::MinCurvature, true));
  EXPECT_EQ(MatchFlowHeadPreset(pump_), 0);
}

TEST_F(PumpAdjustments, APresetThenUserDefinedMatchBringsBackTheCustomisedValues) {
  pump_.FlowHeadCurveMaxImpellerMultipliers[2] = 0.35;
  pump_.EfficiencyCurveMinImpellerMultipliers[1] = 0.07;
  pump_.EfficiencyMaxImpellerPointMultipliers[2] = 1.003;
  // The custom values have to be saved before a preset is applied, because applying one overwrites
  // the pump's own arrays. Item 0 then writes the saved copy back.
  const TCustomFlowHeadMultipliers flowHead = SaveFlowHeadCustomizedMultipliers(pump_);
  const TCustomEfficiencyMultipliers effic = SaveEfficiencyCustomizedMultipliers(pump_);
  ApplyFlowHeadPreset(pump_, 4, flowHead);
  ApplyEfficiencyPreset(pump_, 2, effic);
  EXPECT_EQ(pump_.FlowHeadCurveMaxImpellerMultipliers[2], 1.0);
  EXPECT_EQ(pump_.EfficiencyCurveMinImpellerMultipliers[1], 0.15);
  EXPECT_EQ(pump_.EfficiencyMaxImpellerPointMultipliers[2], 1.0);
  ApplyFlowHeadPreset(pump_, 0, flowHead);
  ApplyEfficiencyPreset(pump_, 0, effic);
  EXPECT_EQ(pump_.FlowHeadCurveMaxImpellerMultipliers[2], 0.35);
  EXPECT_EQ(pump_.EfficiencyCurveMinImpellerMultipliers[1], 0.07);
  EXPECT_EQ(pump_.EfficiencyMaxImpellerPointMultipliers[2], 1.003);
}

TEST_F(PumpAdjustments, AnyEfficiencyPresetResetsEveryPointMultiplier) {
  for (int preset = 1; preset <= kEfficiencyCorrectionPresetCount; ++preset) {
    for (int i = 1; i <= kMaxPumpPoints; ++i) {
      pump_.EfficiencyMaxImpellerPointMultipliers[i] = 1.01;
      pump_.EfficiencyMinImpellerPointMultipliers[i] = 0.99;
    }
    // A default-constructed custom set is enough here, since the loop starts at 1 and leaves out
    // item 0, which restores it. Had a point stayed at 1.01 or 0.99, the match below would give 0
    // instead of the preset.
    ApplyEfficiencyPreset(pump_, preset, TCustomEfficiencyMultipliers{});
    EXPECT_EQ(pump_.EfficiencyMaxImpellerPointMultipliersUsed(), 0) << preset;
    EXPECT_EQ(pump_.EfficiencyMinImpellerPointMultipliersUsed(), 0) << preset;
    EXPECT_EQ(MatchEfficiencyPreset(pump_), preset);
  }
}

TEST_F(PumpAdjustments, AnAdjustedPointKeepsTheEfficiencyListAtUserDefinedMatch) {
  // The first flag picks the impeller, false being the minimum one, and the last one steps
  // upwards. Only the Min Diam count therefore becomes 1.
  StepPointEfficiencyMultiplier(pump_, false, 3, true);
  EXPECT_EQ(MatchEfficiencyPreset(pump_), 0);
  const TPumpAdjustmentTexts t = PumpAdjustmentTexts(pump_, kWaterDensity);
  EXPECT_TRUE(t.ShowIndividualEffics);
  EXPECT_EQ(t.IndividualEffics, "Individual Updates = 1");
  EXPECT_EQ(t.MinDiamAdjustedPoints, "Min Diam,  Red Points Individually Adjusted = 1");
  EXPECT_EQ(t.MaxDiamAdjustedPoints, "Max Diam, Red Points Individually Adjusted = 0");
}

TEST_F(PumpAdjustments, APointSteppedUpAndDownLeavesIndividualUpdatesHidden) {
  StepPointEfficiencyMultiplier(pump_, true, 2, true);
  // Up and down again ends at 0.9999999999999999, not 1. The count of adjusted points must treat
  // that as untouched, or the user would see an update that is not there.
  StepPointEfficiencyMultiplier(pump_, true, 2, false);
  ASSERT_NE(pump_.EfficiencyMaxImpellerPointMultipliers[2], 1.0);  // 0.9999999999999999
  EXPECT_FALSE(PumpAdjustmentTexts(pump_, kWaterDensity).ShowIndividualEffics);
  EXPECT_EQ(MatchEfficiencyPreset(pump_), 1);
}

struct BoundCase {
  double start;
  bool up;
  int steps;
  double expected;
};

class NpshBounds : public ::testing::TestWithParam<BoundCase> {};
// Each step is 1, so 97 stepped up five times would reach 102 without the upper bound, and -48
// stepped down five times would reach -53.
TEST_P(NpshBounds, HeldWithinMinus50To99) {
  double v = GetParam().start;
  for (int i = 0; i < GetParam().steps; ++i) v = StepNpshPercent(v, GetParam().up);
  EXPECT_EQ(v, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Steps, NpshBounds,
                         ::testing::Values(BoundCase{97, true, 5, 99}, BoundCase{-48, false, 5, -50},
                                           BoundCase{0, true, 1, 1}));

class MaxSpeedEfficiencyBounds : public ::testing::TestWithParam<BoundCase> {};
// Each step is 0.5: five steps up from 19 would give 21.5 and five down from 1 would give -1.5, so
// both cases run into their bound.
TEST_P(MaxSpeedEfficiencyBounds, HeldWithin0To20) {
  double v = GetParam().start;
  for (int i = 0; i < GetParam().steps; ++i) v = StepMaxSpeedEfficiencyPercent(v, GetParam().up);
  EXPECT_EQ(v, GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(Steps, MaxSpeedEfficiencyBounds,
                         ::testing::Values(BoundCase{19, true, 5, 20}, BoundCase{1, false, 5, 0},
                                           BoundCase{0, true, 1, 0.5}));

TEST_F(PumpAdjustments, CurvatureUpOnTheMaxImpellerStopsAtTheShutOffHead) {
  // The cap of 1000 turns a step that never refuses into a failed assertion instead of an endless
  // loop.
  int steps = 0;
  while (StepFlowHeadMultiplier(pump_, TFlowHeadStep::MaxCurvature, true) && steps < 1000) ++steps;
  ASSERT_GT(steps, 0);
  ASSERT_LT(steps, 1000);
  // After the stop the predicted last-point head has reached the shut-off head.
  const double s1 = pump_.BaseDataSpeed_rpm;
  const double d1 = pump_.BaseDataImpellerDiameter_m;
  const int n = pump_.BaseDataPumpPoints.PointsCount;
  // Points count from 1, and the head of the first one serves as the shut-off head. Both
  // predictions below share every other argument, so they differ only by the head they scale.
  const double h1Max = pump_.BaseDataPumpPoints.Points[1].Head_mHd;
  double shutOff = 0;
  double last = 0;
  pump_.getPredictedHeadForSpeedAndDiameterChange(s1, pump_.Speed_rpm, d1, pump_.PumpImpellerDiameterMax_m, h1Max,
                                                  h1Max, shutOff);
  pump_.getPredictedHeadForSpeedAndDiameterChange(s1, pump_.Speed_rpm, d1, pump_.PumpImpellerDiameterMax_m,
                                                  pump_.BaseDataPumpPoints.Points[n].Head_mHd, h1Max, last);
  EXPECT_GE(last, shutOff);
  const double before = pump_.FlowHeadCurveMaxImpellerMultipliers[1];
  // A refused step must also leave the multiplier as it was, not move it and then report false.
  EXPECT_FALSE(StepFlowHeadMultiplier(pump_, TFlowHeadStep::MaxCurvature, true));
  EXPECT_EQ(pump_.FlowHeadCurveMaxImpellerMultipliers[1], before);
}

TEST_F(PumpAdjustments, TrackBarsAndMultipliersMirrorEachOther) {
  // Positions are hundredths, and the right-hand bars carry the opposite sign to their multiplier:
  // -20 becomes 0.2 and 40 becomes -0.4. Reading back must undo both the scale and the sign.
  SetEfficiencyFromTrackBars(pump_, TEfficiencyTrackBars{10, -20, 30, 40});
  EXPECT_EQ(pump_.EfficiencyCurveMinImpellerMultipliers[1], 0.1);
  EXPECT_EQ(pump_.EfficiencyCurveMinImpellerMultipliers[2], 0.2);
  EXPECT_EQ(pump_.EfficiencyCurveMaxImpellerMultipliers[1], 0.3);
  EXPECT_EQ(pump_.EfficiencyCurveMaxImpellerMultipliers[2], -0.4);
  const TEfficiencyTrackBars back = EfficiencyTrackBarPositions(pump_);
  EXPECT_EQ(back.MinLeft, 10);
  EXPECT_EQ(back.MinRight, -20);
  EXPECT_EQ(back.MaxLeft, 30);
  EXPECT_EQ(back.MaxRight, 40);
}

TEST_F(PumpAdjustments, LabelsAndMemos) {
  pump_.PumpNPSHEndMaxDiamNpshPercentIncrease = 5;
  pump_.PumpNPSHStartMinDiamNpshPercentIncrease = -3;
  pump_.PumpEfficiencyMaxSpeedEfficPercentIncrease = 2.5;
  const TPumpAdjustmentTexts t = PumpAdjustmentTexts(pump_, kWaterDensity);
  EXPECT_EQ(t.MaxSpeedEfficiency, "2.5%");
  EXPECT_EQ(t.Npsh[0], "-3%");
  EXPECT_EQ(t.Npsh[1], "+0%");
  EXPECT_EQ(t.Npsh[3], "+5%");
  EXPECT_NE(t.NpshHints[3].find(" (NPSH end value when on Max Impeller)"), std::string::npos);
  // Four lines come first, then one for each of the pump's five points, which puts e1 at index 4.
  ASSERT_EQ(t.MaxMemo.size(), 4u + 5u);
  EXPECT_EQ(t.MaxMemo[0], "Qm = 0.00");
  EXPECT_EQ(t.MaxMemo[4], "e1 = 1.00");
}

}  // namespace
}  // namespace corvane::testing
