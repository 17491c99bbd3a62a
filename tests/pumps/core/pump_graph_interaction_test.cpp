/*
 * Checks what happens when a user works with a drawn pump graph: typing a speed or diameter,
 * reading values under the pointer and clicking a predicted point. The text readers return a
 * result with an Apply flag, and the other fields count only when it is set. Reading a pixel back
 * needs the frame that DrawPumpGraph returns, so that test draws first. The click tests search the
 * curves of an envelope pump made afresh for each test.
 */
#include "pumps/core/pump_graph_interaction.h"

#include <gtest/gtest.h>

#include <string>

#include "engineering/number_format.h"
#include "engineering/recording_canvas.h"
#include "items/pump_test_data.h"

namespace corvane::testing {
namespace {

struct SpeedCase {
  const char* text;
  std::int32_t min, max;
  bool apply;
  std::int32_t speed;
};

class PumpGraphSpeed : public ::testing::TestWithParam<SpeedCase> {};

// The typed speed is held within the range, and the text and the label both show the held value:
// 5000 with a range of 900 to 3600 gives "3600" in each.
TEST_P(PumpGraphSpeed, ReadsAnIntegerHeldWithinTheSpeedRange) {
  const SpeedCase& c = GetParam();
  TPump pump = MakeFivePointPump();
  pump.PumpSpeedMinRpm = c.min;
  pump.PumpSpeedMaxRpm = c.max;
  const TGraphSpeed s = PumpGraphSpeedFromText(pump, c.text);
  EXPECT_EQ(s.Apply, c.apply);
  // A refused text has no speed to compare, so the 0 in those cases only fills the field.
  if (!c.apply) return;
  EXPECT_EQ(s.Speed_rpm, c.speed);
  EXPECT_EQ(s.Text, std::to_string(c.speed));
  EXPECT_EQ(s.Label, "Speed: " + std::to_string(c.speed) + " rpm");
}

// A range of 0 to 0 sets no limit, so 5000 stays as typed. Zero, negative and unreadable texts are
// refused instead of being raised to the minimum.
INSTANTIATE_TEST_SUITE_P(Cases, PumpGraphSpeed,
                         ::testing::Values(SpeedCase{"5000", 900, 3600, true, 3600},
                                           SpeedCase{"500", 900, 3600, true, 900}, SpeedCase{"5000", 0, 0, true, 5000},
                                           SpeedCase{"1450", 900, 3600, true, 1450},
                                           SpeedCase{"0", 900, 3600, false, 0}, SpeedCase{"-5", 900, 3600, false, 0},
                                           SpeedCase{"fast", 900, 3600, false, 0}));

class PumpGraphDiameter : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }
  TPump pump_ = MakeFivePointPump();  // base 250 mm, range 180 to 270 mm
};

TEST_F(PumpGraphDiameter, TenPercentOfTheBaseBecomesSixtyFivePercentWithTheMessage) {
  // Lowers the pump's own minimum to 10 mm, so that the typed 25 mm passes it and meets the 65 %
  // limit: 250 × 0.65 = 162.5 mm.
  pump_.PumpImpellerDiameterMin_m = 0.01;
  const TGraphDiameter d = PumpGraphDiameterFromText(pump_, "25");
  ASSERT_TRUE(d.Apply);
  EXPECT_DOUBLE_EQ(d.Diameter_m, 0.25 * 0.65);
  EXPECT_EQ(d.Message,
            "\r\rThe predicted data cannot use an Impeller Diameter that is less than 65% of the Impeller Diameter "
            "(250.000mm) specified as part of the pump's base data.");
  EXPECT_EQ(d.Label, "Diameter: 162.500 mm");
}

TEST_F(PumpGraphDiameter, TwoHundredPercentOfTheBaseBecomesOneHundredFortyPercentWithTheMessage) {
  // Raises the pump's own maximum to 600 mm; with the usual 270 mm the typed 500 mm would be cut
  // there and never reach the 140 % limit of 350 mm.
  pump_.PumpImpellerDiameterMax_m = 0.6;
  const TGraphDiameter d = PumpGraphDiameterFromText(pump_, "500");
  ASSERT_TRUE(d.Apply);
  EXPECT_DOUBLE_EQ(d.Diameter_m, 0.25 * 1.40);
  EXPECT_EQ(d.Message,
            "\r\rThe predicted data cannot use an Impeller Diameter that is greater than 140%  of the Impeller "
            "Diameter (250.000mm) specified as part of the pump's base data.");
  EXPECT_EQ(d.Label, "Diameter: 350.000 mm");
}

TEST_F(PumpGraphDiameter, IsHeldWithinTheImpellerRangeFirst) {
  const TGraphDiameter d = PumpGraphDiameterFromText(pump_, "500");
  ASSERT_TRUE(d.Apply);
  EXPECT_DOUBLE_EQ(d.Diameter_m, 0.27);
  // 270 mm is 108 % of the base and so within the predictable limits. Being held to the pump's own
  // range gives no message.
  EXPECT_EQ(d.Message, "");
}

TEST_F(PumpGraphDiameter, WithoutARangeKeepsTheRunningDiameter) {
  pump_.PumpImpellerDiameterMin_m = 0;
  pump_.PumpImpellerDiameterMax_m = 0;
  pump_.ImpellerDiameter_m = 0.24;
  const TGraphDiameter d = PumpGraphDiameterFromText(pump_, "200");
  // Apply is set even though the typed 200 mm is not used: the result carries the running 240 mm
  // and a message with the reason.
  ASSERT_TRUE(d.Apply);
  EXPECT_DOUBLE_EQ(d.Diameter_m, 0.24);
  EXPECT_EQ(d.Message, kGraphDiameterNoRange);
}

TEST_F(PumpGraphDiameter, UnreadableZeroOrNegativeChangesNothing) {
  for (const char* text : {"", "abc", "0", "-100"}) EXPECT_FALSE(PumpGraphDiameterFromText(pump_, text).Apply) << text;
}

TEST(PumpGraphTexts, OrigCurveReadOutAndPointEfficiency) {
  SetDecimalSeparator('.');
  TPump pump = MakeFivePointPump();
  pump.BaseDataSpeed_rpm = 1450;
  EXPECT_EQ(PumpOrigCurveText(pump), "Speed: 1450 rpm, Diam: 250.000 mm");
  EXPECT_EQ(PumpGraphFlowReadOut(36.004), "Flow = 36.00");
  EXPECT_EQ(PumpGraphHeadReadOut(4.5), "Head = 4.50");
  EXPECT_EQ(PointEfficiencyText(72.44), "72.4%");
}

// The frame the drawing leaves gives back the values drawn at a pixel.
TEST(PumpGraphFrameRead, PixelsOfADrawnPointReadBackItsFlowAndHead) {
  SetDecimalSeparator('.');
  TRecordingCanvas canvas;
  TGraph graph(canvas, 96, kPumpGraphLargeWidth, kPumpGraphLargeHeight);
  TPumpGraphInput input;
  input.Fluid.SetToWater();
  input.Fluid.density_kgs_m3 = kWaterDensity;
  input.PointEfficienciesShown = false;
  const TPump pump = MakeFivePointPump();
  const TPumpGraphResult r = DrawPumpGraph(graph, pump, input);
  // The head graph spans 12 to 95 % of 825 pixels: from 99, 660 wide.
  EXPECT_EQ(r.HeadFrame.XOrigin, 99);
  EXPECT_EQ(r.HeadFrame.XWidth, 660);
  int x = 0;
  int y = 0;
  // Relies on the scale left in the graph by the drawing above to turn 72 m³/h and 44 m into a
  // pixel.
  ASSERT_TRUE(graph.GetXYpoint(72, 44, x, y, false));
  double flow = 0;
  double head = 0;
  ASSERT_TRUE(PumpGraphValueAt(r.HeadFrame, x, y, flow, head));
  // A pixel is a whole number, so a value read back can differ from the one drawn by up to the
  // width of one pixel.
  const double flowPerPixel = (r.HeadFrame.XEnd - r.HeadFrame.XStart) / r.HeadFrame.XWidth;
  const double headPerPixel = (r.HeadFrame.YEnd - r.HeadFrame.YStart) / std::abs(r.HeadFrame.YHeight);
  EXPECT_NEAR(flow, 72, flowPerPixel);
  EXPECT_NEAR(head, 44, headPerPixel);
  // Left of the axis the flow is outside the scale and reads 0.
  ASSERT_TRUE(PumpGraphValueAt(r.HeadFrame, r.HeadFrame.XOrigin - 20, y, flow, head));
  EXPECT_EQ(flow, 0);
  EXPECT_NEAR(head, 44, headPerPixel);
}

class PredictedPointClick : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator('.');
    envelope_ = PumpGraphEnvelopePump(MakeFivePointPump(), kWaterDensity);
  }
  // Max and Min return references to curves reached through envelope_, so they can be used only
  // after SetUp has filled it.
  const TQuadraticCurves& Max() const { return *envelope_.PumpMaxDiamCurve_Qkgs_mHd; }
  const TQuadraticCurves& Min() const { return *envelope_.PumpMinDiamCurve_Qkgs_mHd; }
  TPump envelope_;
};

TEST_F(PredictedPointClick, AClickOnAMaxDiameterPointChoosesItWithItsNeighboursEfficiencies) {
  ASSERT_EQ(Max().PointsCount, 5);
  const TCurvePoint p = Max().CurvePoints[3];
  // The click is 1 % off in flow and in head, so the point is found by nearness and not by an
  // exact match.
  const TPredictedPointChoice c = FindPredictedPoint(envelope_, p.X * 1.01, p.Y * 0.99);
  EXPECT_EQ(c.PointNumber, 3);
  EXPECT_TRUE(c.OnMaxDiamCurve);
  const TQuadraticCurves& effic = *envelope_.PumpMaxDiamCurrentSpeedEfficiencyCurve;
  EXPECT_DOUBLE_EQ(c.Efficiency, effic.CalculateY(p.X));
  // The curve points are numbered from 1, so the neighbours of point 3 are 2 and 4. Their
  // efficiencies are read from the efficiency curve at their own flows, not at the flow clicked.
  EXPECT_DOUBLE_EQ(c.LeftEfficiency, effic.CalculateY(Max().CurvePoints[2].X));
  EXPECT_DOUBLE_EQ(c.RightEfficiency, effic.CalculateY(Max().CurvePoints[4].X));
  EXPECT_GT(c.Efficiency, 50);
}

TEST_F(PredictedPointClick, TheLastPointOfTheMinDiameterCurveHasNoRightNeighbour) {
  const TCurvePoint p = Min().CurvePoints[5];
  const TPredictedPointChoice c = FindPredictedPoint(envelope_, p.X, p.Y);
  EXPECT_EQ(c.PointNumber, 5);
  EXPECT_FALSE(c.OnMaxDiamCurve);
  // Point 5 is the last, so there is no flow to its right and the efficiency for that side is 0.
  EXPECT_EQ(c.RightEfficiency, 0);
  EXPECT_GT(c.LeftEfficiency, 0);
}

TEST_F(PredictedPointClick, AClickBetweenTwoPointsChoosesNothing) {
  const TCurvePoint a = Max().CurvePoints[2];
  const TCurvePoint b = Max().CurvePoints[3];
  const TPredictedPointChoice c = FindPredictedPoint(envelope_, (a.X + b.X) / 2, (a.Y + b.Y) / 2);
  // Point number 0 means that nothing was chosen; real points start at 1.
  EXPECT_EQ(c.PointNumber, 0);
}

TEST_F(PredictedPointClick, TheToleranceIsStrictlyOnePointFivePercent) {
  const TCurvePoint p = Max().CurvePoints[4];
  // The tolerance is 1.5 % of the curve's last flow, not of the flow at the point, so it is
  // equally wide for each point. The clicks below fall just inside and just outside it.
  const double flowTolerance = 0.015 * Max().CurvePoints[5].X;
  EXPECT_EQ(FindPredictedPoint(envelope_, p.X + flowTolerance * 0.99, p.Y).PointNumber, 4);
  EXPECT_EQ(FindPredictedPoint(envelope_, p.X + flowTolerance * 1.01, p.Y).PointNumber, 0);
  // The shut-off point is never chosen.
  const TCurvePoint first = Max().CurvePoints[1];
  EXPECT_EQ(FindPredictedPoint(envelope_, first.X, first.Y).PointNumber, 0);
}

TEST_F(PredictedPointClick, GraphValuesBecomeKilogramsPerSecondAndMetres) {
  const TPump pump = MakeFivePointPump();  // m³/h and m
  double flow_kgs = 0;
  double head_m = 0;
  PumpGraphValueToFlowHead(pump, 36, 48, kWaterDensity, flow_kgs, head_m);
  // 36 m³/h is 0.01 m³/s, and at 1000 kg/m³ that is 10 kg/s. The head is already in metres and
  // passes through unchanged.
  EXPECT_NEAR(flow_kgs, 10.0, 1e-9);
  EXPECT_NEAR(head_m, 48.0, 1e-9);
}

}  // namespace
}  // namespace corvane::testing
