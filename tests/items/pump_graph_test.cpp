#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engineering/graph.h"
#include "engineering/recording_canvas.h"
#include "items/pump.h"
#include "items/pump_test_data.h"

namespace corvane {
namespace {

using testing::kWaterDensity;
using testing::MakeFivePointPump;

constexpr TColor kBlue = 0xFF0000;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x008000;

// A 500 x 400 canvas with the plot from (50, 340) over 400 x 320 pixels;
// X 0 to 200 m³/h, Y 0 to 80 m: pixel x = 50 + 2 X, y = 340 - 4 Y, rounded
// to the nearest pixel. The expected positions were worked out with Python
// from the head curve's exact quadratics (see pump_model_test.cpp): the
// five-point pump's points lie at 0, 36, 72, 108 and 144 m³/h.
class PumpGraphLayout : public ::testing::Test {
 protected:
  PumpGraphLayout() : graph_(canvas_, 96, 500, 400), pump_(MakeFivePointPump()) {
    graph_.SetGraphPositionByPercentages(10, 90, 15, 95, 10, 10);
    graph_.SetGraphScaleValues(0, 0, 200, 80, 10, 8);
  }

  TRecordingCanvas canvas_;
  TGraph graph_;
  TPump pump_;
};

TEST_F(PumpGraphLayout, HeadCurveWithBackLineAndImpellerLabel) {
  pump_.DrawFlowVersusHeadCurve(graph_, kWaterDensity, kBlue, 2, kWhite);
  const auto lines = canvas_.CallsOf(TCanvasOp::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  // 0, 2.88, ... 144 m³/h: the 51st step passes the end and is put on it.
  ASSERT_EQ(lines[0].Points.size(), 52u);
  EXPECT_EQ(lines[0].Points, lines[1].Points);
  EXPECT_EQ(lines[0].Pen.Color, kWhite);
  EXPECT_EQ(lines[0].Pen.Width, 3);
  EXPECT_EQ(lines[1].Pen.Color, kBlue);
  EXPECT_EQ(lines[1].Pen.Width, 2);
  EXPECT_EQ(lines[1].Points.front(), (TPoint{50, 140}));  // shut-off, 50 m
  EXPECT_EQ(lines[1].Points.back(), (TPoint{338, 232}));  // 144 m³/h, 27 m
  // The plot is clipped to its area.
  ASSERT_TRUE(lines[1].Clip.has_value());
  EXPECT_EQ(*lines[1].Clip, (TRect{50, 20, 450, 340}));

  const auto texts = canvas_.CallsOf(TCanvasOp::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  // At the first sample, 5 to the right and Round(1.5 × 8) + 8 above.
  EXPECT_EQ(texts[0].Points[0], (TPoint{55, 120}));
  EXPECT_EQ(texts[0].Text, "250.000 mm");
  EXPECT_TRUE(texts[0].Font.Style.Bold);
  EXPECT_EQ(texts[0].Font.Color, kBlue);
  EXPECT_EQ(texts[0].Font.Size, 8);
}

TEST_F(PumpGraphLayout, BestEfficiencyPointIsATickWithItsEfficiency) {
  pump_.DrawBestEfficiencyPoint(graph_, kWaterDensity, kGreen, 2);
  // BEP 105.428571 m³/h at 37.599490 m: pixel (261, 190); the tick rises to
  // 1.02 × the head, pixel 187; the text 8 + 4 pixels above that.
  const auto moves = canvas_.CallsOf(TCanvasOp::MoveTo);
  const auto lines = canvas_.CallsOf(TCanvasOp::LineTo);
  ASSERT_EQ(moves.size(), 1u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(moves[0].Points[0], (TPoint{261, 190}));
  EXPECT_EQ(lines[0].Points[1], (TPoint{261, 187}));
  EXPECT_EQ(lines[0].Pen.Color, kGreen);
  EXPECT_EQ(lines[0].Pen.Width, 2);
  const auto texts = canvas_.CallsOf(TCanvasOp::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].Text, "78.0%");
  EXPECT_EQ(texts[0].Points[0], (TPoint{261, 175}));
}

TEST_F(PumpGraphLayout, OperatingPointIsAnAngleMark) {
  pump_.DrawOperatingPoint(graph_, 100, kWaterDensity, kRed, 1);
  // 100 m³/h gives 38.814815 m; dx = 200 / 24, dy = 80 / 24.
  const auto lines = canvas_.CallsOf(TCanvasOp::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Points, (std::vector<TPoint>{{233, 185}, {250, 185}, {250, 198}}));
  EXPECT_EQ(lines[0].Pen.Color, kRed);
}

TEST_F(PumpGraphLayout, DiameterPointsWithTheirEfficiencies) {
  pump_.EfficiencyMaxImpellerPointMultipliers[3] = 1.0000001;
  pump_.DrawMaxDiameterFlowVersusHeadPoints(graph_, kWaterDensity, kBlue, TGraphTextPos::GraphTextPosAbove, 4, kGreen);
  const auto ellipses = canvas_.CallsOf(TCanvasOp::Ellipse);
  ASSERT_EQ(ellipses.size(), 8u);  // points 2 to 5, a highlight ring and a marker each
  // Point 2 at (122, 148): radius 5 in the highlight colour, then radius 3.
  EXPECT_EQ(ellipses[0].Points, (std::vector<TPoint>{{117, 143}, {128, 154}}));
  EXPECT_EQ(ellipses[0].Brush.Color, kGreen);
  EXPECT_EQ(ellipses[1].Points, (std::vector<TPoint>{{119, 145}, {126, 152}}));
  EXPECT_EQ(ellipses[1].Brush.Color, kBlue);
  // Point 3 has a tuned efficiency multiplier: red.
  EXPECT_EQ(ellipses[3].Brush.Color, kRed);
  // Point 4, highlighted, at (266, 192): radius 7.
  EXPECT_EQ(ellipses[4].Points, (std::vector<TPoint>{{259, 185}, {274, 200}}));
  const auto texts = canvas_.CallsOf(TCanvasOp::TextOut);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].Text, "55.0");
  // Above a radius-3 point: centred (4 characters of 6 pixels), 13 + 3 above.
  EXPECT_EQ(texts[0].Points[0], (TPoint{110, 132}));
  EXPECT_EQ(texts[0].Font.Color, kBlue);
  EXPECT_EQ(texts[3].Text, "70.0");
}

TEST_F(PumpGraphLayout, OnePointDrawsNoDiameterPoints) {
  TPump pump;
  pump.AddPumpCurvePointFlowm3s(0, 50, 0, -1, kWaterDensity);
  pump.DrawMinDiameterFlowVersusHeadPoints(graph_, kWaterDensity, kBlue, TGraphTextPos::GraphTextPosAbove, 0, kGreen);
  EXPECT_TRUE(canvas_.Calls().empty());
}

TEST_F(PumpGraphLayout, LastPointAtNoFlow) {
  TPump pump;
  pump.PumpPoints.FlowDisplayUnit = unt_m3_hour;
  pump.PumpPoints.HeadDisplayUnit = unt_m_hd_fluid;
  for (int i = 0; i < 3; ++i) pump.AddPumpCurvePointFlowm3s(0, 50, 60, 2, kWaterDensity);
  pump.DrawFlowVersusHeadCurve(graph_, kWaterDensity, kBlue, 1, kWhite);
  const auto lines = canvas_.CallsOf(TCanvasOp::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].Points.size(), 1u);
  canvas_.ClearCalls();
  pump.DrawEfficiencyCurve(graph_, kWaterDensity, kGreen, 1, kWhite);
  pump.DrawPowerCurve(graph_, kWaterDensity, kGreen, 1, kWhite);
  pump.DrawNPSHrCurve(graph_, kWaterDensity, kGreen, 1, kWhite);
  EXPECT_TRUE(canvas_.Calls().empty());
}

TEST_F(PumpGraphLayout, EfficiencyCurveFromPointTwoToTheLastEfficiency) {
  pump_.DrawEfficiencyCurve(graph_, kWaterDensity, kGreen, 1, kWhite);
  const auto lines = canvas_.CallsOf(TCanvasOp::Polyline);
  ASSERT_EQ(lines.size(), 2u);
  // Samples every 2.88 m³/h from 36 (the 13th, 12 × 2.88 = 34.56 < 36) to 144.
  EXPECT_EQ(lines[1].Points.front().X, 50 + 75);  // 37.44 m³/h
  EXPECT_EQ(lines[1].Points.front().Y, 116);      // 55.8912 % read on the same scale: 340 - 223.56
  EXPECT_EQ(lines[0].Pen.Color, kWhite);
}

TEST_F(PumpGraphLayout, PowerAndNPSHrHaveAGreyBackLine) {
  pump_.DrawNPSHrCurve(graph_, kWaterDensity, kGreen, 1, kWhite);
  pump_.DrawPowerCurve(graph_, kWaterDensity, kGreen, 1, kWhite);
  const auto lines = canvas_.CallsOf(TCanvasOp::Polyline);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].Pen.Color, 0x808080u);
  EXPECT_EQ(lines[2].Pen.Color, 0x808080u);
  // NPSHr from point 2 (36 m³/h, 2 m) to point 5 (144 m³/h, 5 m) in 50 steps.
  EXPECT_EQ(lines[1].Points.front(), (TPoint{122, 332}));
  EXPECT_EQ(lines[1].Points.size(), 51u);
}

TEST_F(PumpGraphLayout, HighlightWithoutAPreferredRange) {
  pump_.DrawBestEfficiencyHighlight(graph_, kWaterDensity, kGreen, 3);
  // From the first sample after 0 to the one at 2 steps (2.88 and 5.76 m³/h).
  const auto moves = canvas_.CallsOf(TCanvasOp::MoveTo);
  const auto lines = canvas_.CallsOf(TCanvasOp::LineTo);
  ASSERT_EQ(moves.size(), 1u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(moves[0].Points[0].X, 56);
  EXPECT_EQ(lines[0].Points[1].X, 62);
  EXPECT_EQ(lines[0].Pen.Width, 3);
}

TEST_F(PumpGraphLayout, SystemCurveThroughTheOperatingPoint) {
  pump_.DrawSystemCurve(graph_, 100, kWaterDensity, kRed, 1, kWhite);
  const auto lines = canvas_.CallsOf(TCanvasOp::Polyline);
  ASSERT_EQ(lines.size(), 1u);
  // Y = 38.814815 (X / 100)², sampled every 2.88 m³/h; the sample at
  // 138.24 m³/h (74.2 m) is the first at or above 0.9 × 80 = 72 m and the last.
  EXPECT_EQ(lines[0].Points.front(), (TPoint{50, 340}));
  EXPECT_EQ(lines[0].Points.size(), 49u);
  canvas_.ClearCalls();
  pump_.DrawSystemCurve(graph_, 0, kWaterDensity, kRed, 1, kWhite);
  EXPECT_TRUE(canvas_.Calls().empty());
}

TEST_F(PumpGraphLayout, IsoEfficiencyLineWithoutAnImpellerRangeOnlyRestores) {
  pump_.PumpImpellerDiameterMin_m = 0.25;
  pump_.PumpImpellerDiameterMax_m = 0.25;
  std::string error = "unchanged";
  double errorDiameter = -1;
  pump_.DrawEfficiencyIsoLine(graph_, 70, kWaterDensity, kGreen, 1, kWhite, 3, error, errorDiameter);
  EXPECT_EQ(canvas_.CallsOf(TCanvasOp::Polyline).size(), 0u);
  EXPECT_EQ(canvas_.CallsOf(TCanvasOp::TextOut).size(), 0u);
  EXPECT_EQ(error, "unchanged");
  EXPECT_EQ(pump_.Speed_rpm, 1450);
  EXPECT_EQ(pump_.ImpellerDiameter_m, 0.25);
  EXPECT_NEAR(pump_.calcPumpHead_mHd_Fluid(0.015, kWaterDensity), 46.375, 1e-9);
}

TEST_F(PumpGraphLayout, IsoEfficiencyLineOverARangeTooNarrowForItsStepEnds) {
  // A 24th of this range is far below what a diameter of 0.25 m can change
  // by: each step would leave the diameter where it is.
  pump_.PumpImpellerDiameterMin_m = 0.25;
  pump_.PumpImpellerDiameterMax_m = std::nextafter(0.25, 1.0);
  std::string error = "unchanged";
  double errorDiameter = -1;
  pump_.DrawEfficiencyIsoLine(graph_, 70, kWaterDensity, kGreen, 1, kWhite, 3, error, errorDiameter);
  EXPECT_EQ(pump_.Speed_rpm, 1450);
  EXPECT_EQ(pump_.ImpellerDiameter_m, 0.25);
  EXPECT_NEAR(pump_.calcPumpHead_mHd_Fluid(0.015, kWaterDensity), 46.375, 1e-9);
}

TEST_F(PumpGraphLayout, IsoEfficiencyLineAcrossTheImpellerRange) {
  std::string error = "unchanged";
  double errorDiameter = -1;
  pump_.DrawEfficiencyIsoLine(graph_, 70, kWaterDensity, kGreen, 1, kWhite, 3, error, errorDiameter);
  // A left and a right line, each with a back line, labelled "70" at both ends.
  const auto lines = canvas_.CallsOf(TCanvasOp::Polyline);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].Pen.Color, kWhite);
  EXPECT_EQ(lines[0].Pen.Width, 3);
  EXPECT_EQ(lines[1].Pen.Color, kGreen);
  const auto texts = canvas_.CallsOf(TCanvasOp::TextOut);
  ASSERT_GE(texts.size(), 3u);
  for (const auto& t : texts) EXPECT_EQ(t.Text, "70");
  // The left line's first point is the crossing at the largest impeller,
  // below the BEP flow, the right line's first one above it.
  EXPECT_LT(lines[1].Points.front().X, lines[3].Points.front().X);
  // The running data are back at the kept speed and impeller.
  EXPECT_EQ(pump_.ImpellerDiameter_m, 0.25);
  EXPECT_NEAR(pump_.calcPumpHead_mHd_Fluid(0.015, kWaterDensity), 46.375, 1e-9);
}

TEST_F(PumpGraphLayout, IsoEfficiencyLineWarnsOfABumpInAPredictedCurve) {
  // At the largest impeller the efficiencies are the affinity predictions
  // times the point factors: 72, 78, 70 % become 86.4, 78, 84 %, a rise of
  // more than 1 % after the best point.
  pump_.EfficiencyMaxImpellerPointMultipliers[3] = 1.2;
  pump_.EfficiencyMaxImpellerPointMultipliers[5] = 1.2;
  std::string error;
  double errorDiameter = -1;
  pump_.DrawEfficiencyIsoLine(graph_, 60, kWaterDensity, kGreen, 1, kWhite, 3, error, errorDiameter);
  EXPECT_EQ(errorDiameter, 0.27);
  const std::string stars(46, '*');
  EXPECT_EQ(error,
            "Efficiency Curve Warning:\r\rThe predicted pump efficiency curve for \r\rImpeller diameter = 270.000 mm "
            "\r\rhas efficiencies that do not always increase up to the BEP (Best Efficiency Point) and decrease after "
            "the BEP.\r\ri.e. the predicted efficiency curve has a 'bump' in it which may not be correct.\r" +
                stars +
                "\r\rTo Switch Efficiency from Iso to Single Line, \rAnd To Move to the problem Impeller Diameter,\r"
                "Click button below.");
  // The line is drawn all the same.
  EXPECT_FALSE(canvas_.CallsOf(TCanvasOp::Polyline).empty());
}

}  // namespace
}  // namespace corvane
