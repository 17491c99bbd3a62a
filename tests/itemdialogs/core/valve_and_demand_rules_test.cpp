/*
 * Checks the rules for valves, node demands, flow unit lists and component files apart from their
 * dialogs. Each rule is called with plain values and an options or fluid record, and answers with
 * a flag, a unit, a list position or the message to show. An empty message means there is nothing
 * to say. The expected figures follow from simple conversions, so a changed factor or wording
 * shows up here first.
 */
#include <gtest/gtest.h>

#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "itemdialogs/core/component_file_rules.h"
#include "itemdialogs/core/demand_rules.h"
#include "itemdialogs/core/flow_unit_lists.h"
#include "itemdialogs/core/valve_rules.h"

namespace corvane {
namespace {

// A tank at the valve's side rules out both kinds of valve, a joint allows the PRV. With the first
// argument true the node is not needed, and null is accepted.
TEST(ValveRules, PressureValvesNeedAJoinPointOnTheirSide) {
  TNode joint;
  joint.NodeType = TNodeType::Joint;
  TNode tank;
  tank.NodeType = TNodeType::Tank;
  EXPECT_TRUE(IsPRVAllowed(false, &joint));
  EXPECT_FALSE(IsPRVAllowed(false, &tank));
  EXPECT_FALSE(IsBPVAllowed(false, &tank));
  EXPECT_TRUE(IsPRVAllowed(true, nullptr));
  EXPECT_TRUE(IsBPVAllowed(true, nullptr));
}

// Absolute zero in bar gauge is minus the atmosphere, here -1.01325. A setting of -2 lies below it
// and is replaced by that limit as text; -1 lies above it and stands.
TEST(ValveRules, MinusTwoBarGaugeIsRaisedToAbsoluteZero) {
  std::string replacement;
  EXPECT_TRUE(IsSetPressureBelowVacuum(-2, unt_Bar_G, 1.01325, 998, replacement));
  EXPECT_EQ(replacement, "-1.01325");
  EXPECT_FALSE(IsSetPressureBelowVacuum(-1, unt_Bar_G, 1.01325, 998, replacement));
}

// An empty message stands for a range that is accepted.
struct TDpCase {
  const char* name;
  const char* from;
  const char* to;
  const char* message;
};

class ValveDpRange : public ::testing::TestWithParam<TDpCase> {};

TEST_P(ValveDpRange, RefusesWithTheFirstFault) {
  const TDpCase& c = GetParam();
  EXPECT_EQ(CheckDpRangeTexts(c.from, c.to), c.message);
}

// The range must truly rise, so 3 to 3 is refused like 5 to 3. An empty text and an unreadable one
// have separate messages for either end, and "5b" is refused as a whole rather than read as 5.
INSTANTIATE_TEST_SUITE_P(Cases, ValveDpRange,
                         ::testing::Values(TDpCase{"Rising", "3", "5", ""},
                                           TDpCase{"Falling", "5", "3", kValveDpRangeInvalidMessage},
                                           TDpCase{"Equal", "3", "3", kValveDpRangeInvalidMessage},
                                           TDpCase{"EmptyTo", "3", "", kValveToDpEmptyMessage},
                                           TDpCase{"EmptyFrom", "", "5", kValveFromDpEmptyMessage},
                                           TDpCase{"LetterFrom", "a", "5", kValveFromDpInvalidMessage},
                                           TDpCase{"LetterTo", "3", "5b", kValveToDpInvalidMessage}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bore's area is 3.14159 / 4 x 0.05² = 0.0019635 m², and 0.02 / 0.0019635 = 10.186 m/s. That
// is under a limit of 12 and over a limit of 5.
TEST(ValveRules, TwoHundredthsOfACubicMetreInAFiveCentimetrePipe) {
  const double v = CalcVelocity_ms(0.02, 0.05, 1);
  EXPECT_EQ(FormatValue(2, v), "10.19");
  EXPECT_EQ(HighLiquidVelocityWarning(v, 12, unt_m_Sec), "");
  EXPECT_EQ(HighLiquidVelocityWarning(v, 5, unt_m_Sec),
            "The set flow rate is high in comparison to the current diameter of the pipe.\r\rThis will cause a High "
            "Liquid Flow Velocity (10.186m/sec)");
}

// The fluid outranks the kind of flow asked for: a volume demand in a gas zone opens as gas flow,
// and a gas demand in a water zone opens in the volume unit.
TEST(DemandRules, OpeningUnitFollowsTheZone) {
  TConfigOptions options;
  options.UnitOfFlow = unt_L_sec;
  options.UnitOfMassFlow = unt_kg_sec;
  options.UnitOfGasFlow = unt_SCMH;
  TFluid water;
  TFluid gas;
  gas.FluidIsGas = true;
  EXPECT_EQ(DemandOpeningUnit(TFlowType::VolumeFlow, gas, options).Unit, unt_SCMH);
  EXPECT_EQ(DemandOpeningUnit(TFlowType::VolumeFlow, gas, options).Kind, TFlowType::GasFlow);
  EXPECT_EQ(DemandOpeningUnit(TFlowType::GasFlow, water, options).Unit, unt_L_sec);
  EXPECT_EQ(DemandOpeningUnit(TFlowType::MassFlow, water, options).Unit, unt_kg_sec);
  // The lists have no entry for this unit, so the demand opens as a mass flow in kg/hour instead.
  options.UnitOfFlow = unt_MGD_USA;
  const TDemandUnit mgd = DemandOpeningUnit(TFlowType::VolumeFlow, water, options);
  EXPECT_EQ(mgd.Unit, unt_kg_hour);
  EXPECT_EQ(mgd.Kind, TFlowType::MassFlow);
}

// 60 l/min is 1 l/s or 0.001 m³/s, which at 1000 kg/m³ is 1 kg/s and so 3600 kg/hour.
TEST(DemandRules, AFlowIsHeldInAllThreeKinds) {
  TConfigOptions options;
  options.Atmosphere_bar_a = 1.01325;
  TFluid water;
  water.density_kgs_m3 = 1000;
  const TDemandFlow flow = DemandFlowFromValue(60, unt_L_min, water, options);
  EXPECT_DOUBLE_EQ(flow.m3s, 0.001);
  EXPECT_DOUBLE_EQ(flow.kgs, 1);
  EXPECT_DOUBLE_EQ(DemandFlowInUnit(flow, unt_kg_hour, water, options), 3600);
}

TEST(DemandRules, NoticesNameTheDefaultUnit) {
  TConfigOptions options;
  options.UnitOfFlow = unt_L_sec;
  options.UnitOfGasFlow = unt_SCMH;
  EXPECT_EQ(DemandUnitNotice(TFlowType::VolumeFlow, unt_L_sec, false, options), "");
  EXPECT_EQ(DemandUnitNotice(TFlowType::VolumeFlow, unt_L_min, false, options),
            "The Demand Flow values will be converted and displayed in the current default unit for volumetric flow, "
            "which is l/sec\r\rThis unit can be changed on the Units tab of the Configuration Options screen.\r");
  // The gas notice comes even though l/sec is the default unit and would otherwise bring none.
  EXPECT_EQ(DemandUnitNotice(TFlowType::VolumeFlow, unt_L_sec, true, options)
                .rfind("The chosen Demand Flow units specify the Actual Volume of gas", 0),
            0U);
}

// A gas list has ten more entries than a liquid one. A unit the list lacks gives -1: SCMH is
// missing from the liquid list but stands at 22 in the gas list.
TEST(FlowUnitLists, TwentyOrThirtyEntries) {
  EXPECT_EQ(FlowUnitListTexts(false, TFlowUnitListSpelling::UnitList).size(), 20U);
  EXPECT_EQ(FlowUnitListTexts(true, TFlowUnitListSpelling::UnitList).size(), 30U);
  EXPECT_EQ(FlowUnitListTexts(false, TFlowUnitListSpelling::CurveList)[13], "gpm,US");
  EXPECT_EQ(FlowUnitListEntry(unt_kg_hour, false), 16);
  EXPECT_EQ(FlowUnitListEntry(unt_SCMH, false), -1);
  EXPECT_EQ(FlowUnitListEntry(unt_SCMH, true), 22);
  EXPECT_EQ(FlowUnitListEntry(unt_MGD_UK, true), -1);
  // Going from entry to unit and back must return the same entry, which also proves that no unit
  // is listed twice.
  for (int i = 0; i < kFlowUnitListGasCount; ++i) EXPECT_EQ(FlowUnitListEntry(FlowUnitOfListEntry(i), true), i);
  EXPECT_EQ(LossUnitOfListEntry(9), unt_mm_H2O);
  EXPECT_EQ(LossUnitListEntry(unt_m_H2O), -1);
}

struct TVersionCase {
  const char* version;
  bool storedWater;
  TUnit lossUnit;
  TComponentFileQuestion question;
};

class ComponentFileVersion : public ::testing::TestWithParam<TVersionCase> {};

TEST_P(ComponentFileVersion, AsksWhatTheVersionNeeds) {
  const TVersionCase& c = GetParam();
  EXPECT_EQ(ComponentFileQuestionFor(c.version, c.storedWater, c.lossUnit), c.question);
}

// Only heads stored as water raise a question. Versions "4.06", "0" and an empty one then ask
// about the heads, 4.10 has a question of its own, and 8.16 asks nothing. The "0" and empty rows
// ask even with losses in bar.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentFileVersion,
    ::testing::Values(TVersionCase{"4.06", true, unt_m_hd_fluid, TComponentFileQuestion::HeadsStoredAsWater},
                      TVersionCase{"0", true, unt_Bar_G, TComponentFileQuestion::HeadsStoredAsWater},
                      TVersionCase{"", true, unt_Bar_G, TComponentFileQuestion::HeadsStoredAsWater},
                      TVersionCase{"4.06", false, unt_m_hd_fluid, TComponentFileQuestion::None},
                      TVersionCase{"4.10", true, unt_Bar_G, TComponentFileQuestion::ReviewRelease410},
                      TVersionCase{"4.10", false, unt_m_hd_fluid, TComponentFileQuestion::None},
                      TVersionCase{"8.16", true, unt_Bar_G, TComponentFileQuestion::None}));

TEST(ComponentFileVersion, QuestionNamesTheVersion) {
  EXPECT_EQ(ComponentFileHeadsStoredAsWaterQuestion("0").rfind("The component file version is 0\r\r", 0), 0U);
  EXPECT_NE(ComponentFileReviewMessage("4.10").find("program release 4.10 it may"), std::string::npos);
}

}  // namespace
}  // namespace corvane
