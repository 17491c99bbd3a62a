/*
 * Covers reading a pump's duty point off its curve: a typed flow yields head, NPSHr, efficiency
 * and power, and a typed head yields the flow. Input goes in as text, and the result carries
 * display texts, an Accepted flag and a Message. Expected values are mostly strings, so rounding
 * and the decimal separator are checked along with the hydraulics.
 */
#include "pumps/core/pump_read_off.h"

#include <gtest/gtest.h>

#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "items/pump_test_data.h"

namespace corvane::testing {
namespace {

class PumpReadOff : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }
  TPump pump_ = MakeFivePointPump();
};

TEST_F(PumpReadOff, AFlowEqualToTheLastPointsIsAccepted) {
  // 144 is in m³/h: 144 / 3600 = 0.04 m³/s, the flow used in the power below. The last point
  // itself belongs to the curve.
  const TPumpReadOff r = ReadOffPumpAtFlow(pump_, "144", kWaterDensity);
  EXPECT_TRUE(r.Accepted);
  EXPECT_EQ(r.Head, "27.000");
  EXPECT_EQ(r.NPSHr, "5.000");
  EXPECT_EQ(r.Efficiency, "70.0");
  EXPECT_EQ(r.PowerHeading, "Power KW");
  // 0.04 m³/s × 1000 kg/m³ × 9.80665 × 27 m / 0.70.
  EXPECT_EQ(r.Power, FormatValue(3, 0.04 * 1000 * 9.80665 * 27 / 1000 / 0.70));
}

TEST_F(PumpReadOff, AFlowOneDigitAboveTheLastIsRefused) {
  const TPumpReadOff r = ReadOffPumpAtFlow(pump_, "144.001", kWaterDensity);
  EXPECT_FALSE(r.Accepted);
  EXPECT_EQ(r.Message, kReadOffFlowOutside);
  EXPECT_EQ(r.Head, "");
}

TEST_F(PumpReadOff, TheShutOffHeadGivesTheStartOfTheCurve) {
  const TPumpReadOff r = ReadOffPumpAtHead(pump_, "50", kWaterDensity);
  ASSERT_TRUE(r.Accepted);
  EXPECT_EQ(r.Flow, FormatValue(GetUnitPostDecimalPlaces(unt_m3_hour), 0));
}

TEST_F(PumpReadOff, AHeadAboveTheShutOffHeadIsRefused) {
  const TPumpReadOff r = ReadOffPumpAtHead(pump_, "50.01", kWaterDensity);
  EXPECT_FALSE(r.Accepted);
  EXPECT_EQ(r.Message, kReadOffHeadOutside);
}

TEST_F(PumpReadOff, AnEfficiencyCurveOfZerosGivesNoPower) {
  // Power divides by efficiency, so an efficiency of zero has to end in "N/A" while the rest of
  // the read-off stays accepted.
  for (TOneBasedArray<TPumpCurvePoint, kMaxPumpPoints>* set : {&pump_.PumpPoints.Points}) {
    for (TPumpCurvePoint& p : *set) p.EfficiencyPercent = 0;
  }
  const TPumpReadOff r = ReadOffPumpAtFlow(pump_, "72", kWaterDensity);
  ASSERT_TRUE(r.Accepted);
  EXPECT_EQ(r.Power, "N/A");
  EXPECT_EQ(r.Efficiency, "0.0");
}

TEST_F(PumpReadOff, NothingTypedDoesNothing) {
  // Blank input is not accepted, but its empty message sets it apart from a flow outside the
  // curve.
  const TPumpReadOff r = ReadOffPumpAtFlow(pump_, "  ", kWaterDensity);
  EXPECT_FALSE(r.Accepted);
  EXPECT_EQ(r.Message, "");
}

// A pump storing its heads in m of water, pumping a fluid of 850 kg/m³: a
// typed head is a head of that fluid, so the flow found gives that head back
// and the power is that of the fluid.
TEST_F(PumpReadOff, AHeadOfAnotherFluidGivesTheSamePowerAsItsFlow) {
  const double density = 850;
  pump_.PumpPoints.SetHead_Stored_mH2O = true;  // 50 ... 27 m of water
  pump_.PumpPoints.HeadDisplayUnit = unt_Bar_G;
  pump_.PumpPoints.FlowDisplayUnit = unt_L_sec;
  const TPumpReadOff byHead = ReadOffPumpAtHead(pump_, "4", density);
  ASSERT_TRUE(byHead.Accepted) << byHead.Message;
  const TPumpReadOff byFlow = ReadOffPumpAtFlow(pump_, byHead.Flow, density);
  ASSERT_TRUE(byFlow.Accepted);
  // The flow goes back in as display text, already rounded, so the round trip is compared within
  // 0.01 bar and 0.5 % of the power.
  EXPECT_NEAR(std::stod(byFlow.Head), 4, 0.01);
  EXPECT_NEAR(std::stod(byHead.Power), std::stod(byFlow.Power), 0.005 * std::stod(byFlow.Power));
}

}  // namespace
}  // namespace corvane::testing
