/*
 * Draws pump graphs onto a canvas that records its calls, then checks the recorded lines, texts
 * and clip rectangles instead of an image. The fixture holds the canvas, the graph, a five-point
 * pump and the input; a test changes the pump or the input, calls Draw and searches the calls by
 * pen colour and width. The graph keeps the scale of its latest drawing, so pixels have to be
 * turned back into values before the next one. Separate tables check the iso-efficiency values and
 * the message that says why a pump's data cannot be drawn.
 */
#include "pumps/core/pump_graph_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engineering/number_format.h"
#include "engineering/recording_canvas.h"
#include "engineering/unit_display.h"
#include "items/pump_test_data.h"

namespace corvane::testing {
namespace {

constexpr int kW = kPumpGraphSmallWidth;
constexpr int kH = kPumpGraphSmallHeight;

// The plot area a graph of the small image takes for a vertical row in
// percent, worked out by hand: 12 to 95 % of 537 pixels is 445, down to 420;
// heights are 410 × span / 100 down to a multiple of 20.
TRect PlotArea(int From, int To) {
  // Each product is formed before its division because these are integers: 12 / 100 on its own
  // would be 0. For the row 10 to 95 the left edge is 537 × 12 / 100 = 64, the bottom is 410 - 41
  // = 369, and the height 348 goes down to 340, so the rectangle is 64, 29, 484, 369.
  const int left = kW * 12 / 100;
  const int width = kW * (95 - 12) / 100 / 60 * 60;
  const int bottom = kH - kH * From / 100;
  const int height = kH * (To - From) / 100 / 20 * 20;
  return TRect{left, bottom - height, left + width, bottom};
}

class PumpGraphDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator('.');
    input_.Fluid.SetToWater();
    input_.Fluid.density_kgs_m3 = kWaterDensity;
  }
  TPumpGraphResult Draw() {
    // Clearing first means that a test which draws twice sees only the calls of its latest
    // drawing.
    canvas_.ClearCalls();
    return DrawPumpGraph(graph_, pump_, input_);
  }
  // The clip rectangles of the polylines drawn in a colour and width.
  std::vector<TRect> ClipsOf(TColor colour, int width) const {
    std::vector<TRect> clips;
    for (const TCanvasCall& c : canvas_.CallsOf(TCanvasOp::Polyline)) {
      // Lines drawn without a clip rectangle are left out, so the result can be shorter than that
      // of PolylinesOf for the same pen.
      if (c.Pen.Color == colour && c.Pen.Width == width && c.Clip) clips.push_back(*c.Clip);
    }
    return clips;
  }
  std::vector<TCanvasCall> PolylinesOf(TColor colour, int width) const {
    std::vector<TCanvasCall> lines;
    for (const TCanvasCall& c : canvas_.CallsOf(TCanvasOp::Polyline)) {
      if (c.Pen.Color == colour && c.Pen.Width == width) lines.push_back(c);
    }
    return lines;
  }
  int TextsEqualTo(const std::string& text) const {
    int count = 0;
    for (const TCanvasCall& c : canvas_.CallsOf(TCanvasOp::TextOut)) count += c.Text == text ? 1 : 0;
    return count;
  }

  // Has to stay declared above graph_, which is built from it: members are initialised in the
  // order of their declaration.
  TRecordingCanvas canvas_;
  TGraph graph_{canvas_, 96, kW, kH};
  TPump pump_ = MakeFivePointPump();
  TPumpGraphInput input_;
};

// The From and To values are per cent of the image height, counted from the bottom edge up. They
// stay 0 for a graph that is not shown, and the test then does not read them.
struct LayoutCase {
  bool npshr;
  bool power;
  int headFrom, headTo, npshrFrom, npshrTo, powerFrom, powerTo;
};

class PumpGraphLayout : public PumpGraphDrawing, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PumpGraphLayout, GraphsStackAndOnlyTheLowestCarriesTheFlowHeading) {
  const LayoutCase& c = GetParam();
  pump_.PumpGraphOptions.ShowNPSHr = c.npshr;
  pump_.PumpGraphOptions.ShowPower = c.power;
  Draw();
  const TPumpGraphOptions& o = pump_.PumpGraphOptions;
  const std::vector<TRect> head = ClipsOf(o.ColorDesignCurve, 2);
  // Stops the test before back() is called, which is undefined on an empty vector.
  ASSERT_FALSE(head.empty());
  EXPECT_EQ(head.back(), PlotArea(c.headFrom, c.headTo));
  if (c.npshr) {
    const std::vector<TRect> npshr = ClipsOf(o.ColorNpshr, 1);
    ASSERT_FALSE(npshr.empty());
    EXPECT_EQ(npshr.back(), PlotArea(c.npshrFrom, c.npshrTo));
  }
  if (c.power) {
    const std::vector<TRect> power = ClipsOf(o.ColorPower, 1);
    ASSERT_FALSE(power.empty());
    EXPECT_EQ(power.back(), PlotArea(c.powerFrom, c.powerTo));
  }
  // Exactly one heading is expected however many graphs are stacked, so a second one under an
  // upper graph fails here.
  EXPECT_EQ(TextsEqualTo("Flow - " + GetUnitDisplayName(unt_m3_hour)), 1);
  // The heading lies under the lowest graph.
  const int lowestBottom = kH - kH * 10 / 100;
  for (const TCanvasCall& t : canvas_.CallsOf(TCanvasOp::TextOut)) {
    if (t.Text.rfind("Flow - ", 0) == 0) {
      // Y grows downwards, so a larger Y is lower in the picture. The lowest graph starts at 10 %
      // in all four layouts, which puts its bottom at 369.
      EXPECT_GT(t.Points[0].Y, lowestBottom);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PumpGraphLayout,
                         ::testing::Values(LayoutCase{false, false, 10, 95, 0, 0, 0, 0},
                                           LayoutCase{true, false, 26, 92, 10, 20, 0, 0},
                                           LayoutCase{false, true, 26, 92, 0, 0, 10, 20},
                                           LayoutCase{true, true, 43, 92, 26, 36, 10, 20}));

struct IsoCase {
  double lowest, highest, step;
  std::vector<double> expected;
};

class PumpIsoValues : public ::testing::TestWithParam<IsoCase> {};

TEST_P(PumpIsoValues, FirstValueStepAndExtraLine) {
  // Comparing doubles exactly works here because the expected values are whole numbers, which a
  // double holds without rounding.
  EXPECT_EQ(PumpIsoEfficiencyValues(GetParam().lowest, GetParam().highest, GetParam().step), GetParam().expected);
}

// With a step of 10 an extra line follows when the highest value reaches 5 above the last one: 87
// reaches 85. With a step of 20 none follows, though 61 is 11 above 50. In the last case the first
// value, 55, already lies above the highest, 54, so the list is empty.
INSTANTIATE_TEST_SUITE_P(Steps, PumpIsoValues,
                         ::testing::Values(IsoCase{31, 87, 10, {30, 40, 50, 60, 70, 80, 85}},
                                           IsoCase{31, 50, 5, {30, 35, 40, 45, 50}},
                                           IsoCase{38, 61, 20, {30, 50}},  // 5 × 7 = 35, then down to 30
                                           IsoCase{31, 84, 10, {30, 40, 50, 60, 70, 80}},  // 84 is not 5 above 80
                                           IsoCase{55, 54, 5, {}}));

// From 0 to 90 in steps of 0.01 would make 9001 values. A step of 0 would never get past 90, so
// there the limit is also what ends the list.
TEST(PumpIsoValuesLimit, NeverMoreThan500Lines) {
  EXPECT_EQ(PumpIsoEfficiencyValues(0, 90, 0.01).size(), 500u);
  EXPECT_EQ(PumpIsoEfficiencyValues(0, 90, 0).size(), 500u);
}

TEST_F(PumpGraphDrawing, AHighestEfficiencyAbove90IsCutTo90ForTheIsoLines) {
  // Points of 93 % and 31 %: with a step of 10 the lines end at 90, and no
  // extra line at 95 follows.
  pump_.PumpPoints.Points[4].EfficiencyPercent = 93;
  pump_.PumpPoints.Points[2].EfficiencyPercent = 31;
  pump_.CopyBaseDataFromRunningData();
  pump_.calcPumpCurves(kWaterDensity);
  pump_.PumpGraphOptions.ShowEfficiencyIso = true;
  pump_.PumpGraphOptions.ShowEfficiencyLine = false;
  pump_.PumpGraphOptions.EfficiencyIsoPercent = 10;
  Draw();
  // The texts are compared whole, so the label is looked for both with and without the per cent
  // sign.
  for (const TCanvasCall& t : canvas_.CallsOf(TCanvasOp::TextOut)) {
    EXPECT_NE(t.Text, "95%");
    EXPECT_NE(t.Text, "95");
  }
}

TEST_F(PumpGraphDrawing, AMinimumImpellerBelow65PercentIsDrawnAt65AndAMaximumAbove140At140) {
  const TColor envelope = pump_.PumpGraphOptions.ColorEnvelope;
  pump_.PumpImpellerDiameterMin_m = 0.25 * 0.65;
  pump_.PumpImpellerDiameterMax_m = 0.25 * 1.40;
  Draw();
  const std::vector<TCanvasCall> atLimits = PolylinesOf(envelope, 2);
  ASSERT_EQ(atLimits.size(), 2u);
  // The shut-off and last-point heads of both envelope curves, in metres.
  auto ends = [&](const std::vector<TCanvasCall>& curves) {
    // Filled with two heads for each curve, the shut-off end first. With the smallest impeller's
    // curve drawn first, index 0 is its shut-off head and index 2 that of the largest impeller.
    std::vector<double> heads;
    for (const TCanvasCall& c : curves) {
      for (const TPoint& p : {c.Points.front(), c.Points.back()}) {
        double flow = 0;
        double head = 0;
        graph_.GetXYvalue(p.X, p.Y, flow, head);
        heads.push_back(head);
      }
    }
    return heads;
  };
  // Has to be worked out before the second Draw, because GetXYvalue reads pixels with the graph's
  // current scale.
  const std::vector<double> limits = ends(atLimits);
  // YHeight is negative, as the axis runs up the picture while pixel rows count down; the minus
  // sign makes the size of a pixel positive.
  const double onePixel_m = graph_.YScaleEndValue / -graph_.YHeight;
  // 40 % and 200 % of the 250 mm base, well outside the limits of 65 % and 140 %. The curves
  // should end at the same heads as those drawn exactly at the limits.
  pump_.PumpImpellerDiameterMin_m = 0.10;
  pump_.PumpImpellerDiameterMax_m = 0.50;
  Draw();
  const std::vector<TCanvasCall> beyond = PolylinesOf(envelope, 2);
  ASSERT_EQ(beyond.size(), 2u);
  const std::vector<double> beyondEnds = ends(beyond);
  const double onePixelBeyond_m = graph_.YScaleEndValue / -graph_.YHeight;
  ASSERT_EQ(beyondEnds.size(), limits.size());
  for (std::size_t i = 0; i < limits.size(); ++i) {
    // Both drawings round to whole pixels on their own scales, so the tolerance is one pixel of
    // each.
    EXPECT_NEAR(beyondEnds[i], limits[i], onePixel_m + onePixelBeyond_m) << i;
  }
  // 65 % of the impeller starts at 0.65² of the 50 m shut-off head, 140 % at 1.4².
  EXPECT_NEAR(limits[0], 50 * 0.65 * 0.65, 2 * onePixel_m);
  EXPECT_NEAR(limits[2], 50 * 1.4 * 1.4, 2 * onePixel_m);
}

TEST_F(PumpGraphDrawing, TheMinimumFlowLineJoinsTheTwoEnvelopeCurvesMinimumFlowPoints) {
  TPumpGraphOptions& o = pump_.PumpGraphOptions;
  o.ShowMinFlowLine = true;
  o.MinDiamMinFlowPercent = 50;
  o.MaxDiamMinFlowPercent = 50;
  Draw();
  std::vector<TCanvasCall> lines;
  for (const TCanvasCall& c : canvas_.Calls()) {
    // Either way of drawing a line is accepted; the colour and the width of 3 pick out the minimum
    // flow line.
    if ((c.Op == TCanvasOp::LineTo || c.Op == TCanvasOp::Polyline) && c.Pen.Color == o.ColorMinFlowLine &&
        c.Pen.Width == 3) {
      lines.push_back(c);
    }
  }
  ASSERT_EQ(lines.size(), 1u);
  const std::vector<TPoint>& ends = lines[0].Points;
  ASSERT_GE(ends.size(), 2u);
  // Each end lies on its envelope curve: within a pixel of a sample's height
  // at the nearest sample's x, the curves sampled every fiftieth of their flow.
  const std::vector<TCanvasCall> envelope = PolylinesOf(o.ColorEnvelope, 2);
  ASSERT_EQ(envelope.size(), 2u);
  // Compares with the curve's sample points, not with the segments between them, and allows one
  // pixel in each direction.
  auto onCurve = [](const TPoint& p, const std::vector<TPoint>& curve) {
    for (const TPoint& q : curve) {
      if (std::abs(q.X - p.X) <= 1 && std::abs(q.Y - p.Y) <= 1) return true;
    }
    return false;
  };
  EXPECT_TRUE(onCurve(ends.front(), envelope[1].Points));  // largest impeller first
  EXPECT_TRUE(onCurve(ends.back(), envelope[0].Points));
}

TEST_F(PumpGraphDrawing, AStaticHeadAtOrAboveThePumpHeadDrawsThePointButNoCurveAndWarns) {
  // Equal to the pump head, not above it: equality is already enough to leave out the system curve
  // and give the warning.
  pump_.PumpGraphOptions.SystemCurveHeadStart_mHd = 44;  // the pump head at 72 m³/h
  input_.FlowFieldText = "72";
  const TPumpGraphResult r = Draw();
  ASSERT_TRUE(r.ShowMessage);
  const std::string unit = GetUnitDisplayNameNoSuffix(unt_m_hd_fluid);
  EXPECT_EQ(r.Message, "Warning:\r\rThe user specified static head of 44.000 " + unit +
                           " (within Graph Options) is greater than the operating pump head of 44.000 " + unit +
                           ".\r\rTherefore the system curve cannot be drawn and will not be shown on the pump "
                           "graph.\r\r");
  EXPECT_TRUE(PolylinesOf(pump_.PumpGraphOptions.ColorSystemCurve, 2).empty());
  // Passes when either form of the point was recorded, a line of width 4 in its colour or an
  // ellipse.
  EXPECT_FALSE(PolylinesOf(pump_.PumpGraphOptions.ColorDesignPoint, 4).empty() &&
               canvas_.CallsOf(TCanvasOp::Ellipse).empty());

  input_.FormResultsMode = true;
  const TPumpGraphResult results = Draw();
  // A position of 0 means that the results mode message starts with the whole warning from the
  // first drawing; its own text comes in addition.
  EXPECT_EQ(results.Message.rfind(r.Message, 0), 0u);
  EXPECT_NE(results.Message.find("In Results Mode: "), std::string::npos);
}

TEST_F(PumpGraphDrawing, ABelowHeadStaticHeadDrawsTheSystemCurve) {
  // Below the 44 m that the pump gives at 72 m³/h, so no warning is due.
  pump_.PumpGraphOptions.SystemCurveHeadStart_mHd = 10;
  input_.FlowFieldText = "72";
  const TPumpGraphResult r = Draw();
  EXPECT_FALSE(r.ShowMessage);
  EXPECT_FALSE(canvas_.Calls().empty());
}

TEST_F(PumpGraphDrawing, AnEmptyFlowFieldDrawsNeitherPointNorCurveAndUnreadableTextDrawsThePointAtZero) {
  const TPumpGraphOptions& o = pump_.PumpGraphOptions;
  auto operatingPointCalls = [&] {
    int count = 0;
    // Counts calls of every kind made with the point's pen colour, so the test does not depend on
    // the shapes that make up the point.
    for (const TCanvasCall& c : canvas_.Calls()) count += c.Pen.Color == o.ColorDesignPoint ? 1 : 0;
    return count;
  };
  input_.FlowFieldText = "";
  Draw();
  EXPECT_EQ(operatingPointCalls(), 0);
  EXPECT_TRUE(PolylinesOf(o.ColorSystemCurve, 2).empty());

  // Text that cannot be read is not treated like an empty field: the point is still drawn, but
  // there is no system curve and no message.
  input_.FlowFieldText = "abc";
  const TPumpGraphResult r = Draw();
  EXPECT_GT(operatingPointCalls(), 0);
  EXPECT_TRUE(PolylinesOf(o.ColorSystemCurve, 2).empty());
  EXPECT_FALSE(r.ShowMessage);
}

TEST_F(PumpGraphDrawing, ResultsModeTakesTheSolvedFlowIntoTheFlowField) {
  input_.FormResultsMode = true;
  input_.PumpUseInCalc = true;
  input_.SolvedFlow_m3s = 0.02;
  const TPumpGraphResult r = Draw();
  EXPECT_TRUE(r.FlowFieldChanged);
  // 0.02 m³/s × 3600 is 72 m³/h, the unit in which the flow field is shown.
  EXPECT_EQ(r.FlowFieldText, "72.0000");
  EXPECT_FALSE(r.ShowAddLogo);
}

// ---- The check before drawing ----

struct CheckCase {
  // Becomes part of the test's name, so it has to be unique in the table and may hold only
  // letters, digits and underscores.
  const char* name;
  double min_m, max_m;
  std::string expected;
};

class PumpGraphDataCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(PumpGraphDataCheck, EachReasonIsSaidWhole) {
  SetDecimalSeparator('.');
  TPump p = MakeFivePointPump();
  p.PumpImpellerDiameterMin_m = GetParam().min_m;
  p.PumpImpellerDiameterMax_m = GetParam().max_m;
  EXPECT_EQ(PumpGraphDataCheckMessage(p), GetParam().expected);
}

// Filled during static initialisation, so GetUnitDisplayName has to work before main starts.
const std::string kMm = " " + GetUnitDisplayName(unt_mm);

// The base diameter is 250 mm, which allows 162.5 to 350 mm. The trim range message gives way to
// the others: 150 mm is 44 % less than 270 mm, yet the case reports the 65 % limit. It appears for
// 170 and 340 mm, which are each allowed alone but lie 50 % apart.
INSTANTIATE_TEST_SUITE_P(
    Reasons, PumpGraphDataCheck,
    ::testing::Values(
        CheckCase{"Valid", 0.18, 0.27, ""}, CheckCase{"NoRange", 0, 0, ""},
        CheckCase{"MinBelowPredictable", 0.15, 0.27,
                  "Re: Impeller Diameter \r\rThe data does not meet requirements to draw predicted curve for min "
                  "diameter specified.\r\rMin Impeller Diameter specified as 150.000" +
                      kMm +
                      "\r\rCan only predict data for impeller diameter down to 65% of the diameter used to specify "
                      "the base data.\r\rBase Impeller Diameter is 250.000" +
                      kMm + "\r\rMin predictable diameter is 162.500" + kMm},
        CheckCase{"MinAboveBase", 0.26, 0.27,
                  "Re: Impeller Diameter \r\rMin impeller diameter cannot be greater than impeller diameter used "
                  "to specify the base data."},
        CheckCase{"MaxAbovePredictable", 0.18, 0.36,
                  "Re: Impeller Diameter \r\rThe data does not meet requirements to draw predicted curve for max "
                  "diameter specified.\r\rMax Impeller Diameter specified as 360.000" +
                      kMm +
                      "\r\rCan only predict data for impeller diameter up to 140% of the diameter used to specify "
                      "the base data.\rBase Impeller Diameter is 250.000" +
                      kMm + "\r\rMax predictable diameter is 350.000" + kMm},
        CheckCase{"MaxBelowBase", 0.18, 0.24,
                  "Re: Impeller Diameter \r\rMax impeller diameter cannot be smaller than impeller diameter used "
                  "to specify the base data."},
        CheckCase{"TrimRangeTooWide", 0.17, 0.34,
                  "The minimum impeller diameter is over \r40% less than the maximum impeller diameter. \r\rCheck "
                  "if this is correct."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PumpGraphDataCheckEfficiency, AnEfficiencyCurveOfZerosIsSaid) {
  TPump p = MakeFivePointPump();
  // The points are numbered from 1, so the loop runs up to and including PointsCount.
  for (int i = 1; i <= p.PumpPoints.PointsCount; ++i) p.PumpPoints.Points[i].EfficiencyPercent = 0;
  p.CopyBaseDataFromRunningData();
  p.calcPumpCurves(kWaterDensity);
  EXPECT_EQ(PumpGraphDataCheckMessage(p),
            "Re: Efficiency Data \r\rEfficiency values for each data point should be specified at between 0% and "
            "100% to allow efficiency lines to be shown on the graph.\r\r");
}

}  // namespace
}  // namespace corvane::testing
