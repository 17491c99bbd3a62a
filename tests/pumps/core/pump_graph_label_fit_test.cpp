// The pump graph's axis texts at every magnitude the points grid takes (heads
// and flows from its last decimal to nine digits): each value label and axis
// heading lies whole on the image and runs into no other,
// on the dialog's small and enlarged graphs and the data sheet's, with and
// without the NPSHr and power graphs. The recording canvas measures text by
// its fixed model and keeps every text with its place.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engineering/number_format.h"
#include "engineering/recording_canvas.h"
#include "items/pump_test_data.h"
#include "pumps/core/pump_graph_drawing.h"

namespace corvane::testing {
namespace {

// The box a text takes on the image: written across, or reading upwards
// (escapement 900, anchored at the top-left of its cell, so that the cell's
// top lies to the left).
TRect TextBox(const TCanvasCall& call) {
  const int width = static_cast<int>(call.Text.size()) * TRecordingCanvas::CharWidth(call.Font);
  const int height = TRecordingCanvas::CellHeight(call.Font);
  const TPoint at = call.Points.front();
  if (call.Font.Escapement == 900) return TRect{at.X, at.Y - width, at.X + height, at.Y};
  return TRect{at.X, at.Y, at.X + width, at.Y + height};
}

// An axis's text: a value label (a number), an axis heading (reading
// upwards, or the flow heading). The curves' own labels and the title are
// not.
bool IsAxisText(const TCanvasCall& call) {
  if (call.Font.Escapement == 900 || call.Text.rfind("Flow - ", 0) == 0) return true;
  return !call.Text.empty() && call.Text.find_first_not_of("0123456789.-") == std::string::npos;
}

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

std::string Where(const TCanvasCall& call) {
  const TRect box = TextBox(call);
  return "\"" + call.Text + "\" at " + std::to_string(box.Left) + "," + std::to_string(box.Top) + " to " +
         std::to_string(box.Right) + "," + std::to_string(box.Bottom);
}

// The five-point test pump with its flows and heads scaled so that its
// largest flow and head, in m³/hour and m of fluid, are the ones given.
TPump PumpScaledTo(double LargestFlow_m3h, double LargestHead_m) {
  const TPump shape = MakeFivePointPump();
  const TPumpPoints& p = shape.PumpPoints;
  const double flowScale = LargestFlow_m3h / 3600 / p.Points[p.PointsCount].Flow_m3s;
  const double headScale = LargestHead_m / p.Points[1].Head_mHd;
  TPump pump = shape;
  pump.ClearPumpCurves();
  for (int i = 1; i <= p.PointsCount; ++i) {
    const TPumpCurvePoint& point = p.Points[i];
    pump.AddPumpCurvePointFlowm3s(point.Flow_m3s * flowScale, point.Head_mHd * headScale, point.EfficiencyPercent,
                                  point.NPSHr_mHd * headScale, kWaterDensity);
  }
  pump.CopyBaseDataFromRunningData();
  return pump;
}

struct TGraphSize {
  const char* name;
  int width, height;
  bool pdf;
};

struct TLabelFitCase {
  double largestFlow_m3h;
  double largestHead_m;
};

class PumpGraphLabels : public ::testing::TestWithParam<TLabelFitCase> {};

TEST_P(PumpGraphLabels, LieWholeOnTheImageAndApart) {
  SetDecimalSeparator('.');
  TPumpGraphInput input;
  input.Fluid.SetToWater();
  input.Fluid.density_kgs_m3 = kWaterDensity;
  const TPump scaled = PumpScaledTo(GetParam().largestFlow_m3h, GetParam().largestHead_m);
  for (const TGraphSize size : {TGraphSize{"small", kPumpGraphSmallWidth, kPumpGraphSmallHeight, false},
                                TGraphSize{"large", kPumpGraphLargeWidth, kPumpGraphLargeHeight, false},
                                TGraphSize{"sheet", 1280, 1280, true}}) {
    for (const bool subGraphs : {false, true}) {
      SCOPED_TRACE(std::string(size.name) + (subGraphs ? " with NPSHr and power" : ""));
      TPump pump = scaled;
      pump.PumpGraphOptions.ShowNPSHr = pump.PumpGraphOptions.ShowPower = subGraphs;
      TRecordingCanvas canvas;
      TGraph graph(canvas, 96, size.width, size.height);
      input.PDFversion = size.pdf;
      DrawPumpGraph(graph, pump, input);
      std::vector<TCanvasCall> texts;
      for (const TCanvasCall& call : canvas.CallsOf(TCanvasOp::TextOut)) {
        if (IsAxisText(call)) texts.push_back(call);
      }
      ASSERT_GT(texts.size(), 20U);
      const TRect image{0, 0, size.width, size.height};
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const TRect box = TextBox(texts[i]);
        EXPECT_TRUE(box.Left >= image.Left && box.Top >= image.Top && box.Right <= image.Right &&
                    box.Bottom <= image.Bottom)
            << Where(texts[i]) << " is not whole on the image";
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
          EXPECT_FALSE(Overlap(box, TextBox(texts[j]))) << Where(texts[i]) << " runs into " << Where(texts[j]);
        }
      }
    }
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Magnitudes, PumpGraphLabels, ::testing::Values(
    TLabelFitCase{144, 50},                           // the test pump itself
    TLabelFitCase{999999999.99999, 999999999.99999},  // the grid's nine digits
    TLabelFitCase{144, 999999999},
    TLabelFitCase{999999999, 50},
    TLabelFitCase{99999999, 9999999},
    TLabelFitCase{123456, 65432},
    TLabelFitCase{0.5, 0.3},
    TLabelFitCase{0.001, 0.001},
    TLabelFitCase{0.0001, 0.0001}),
    [](const ::testing::TestParamInfo<TLabelFitCase>& info) { return "Case" + std::to_string(info.index); });
// clang-format on

}  // namespace
}  // namespace corvane::testing
