// The iso-efficiency lines drawn from runs of the pump shared by all lines
// against the same lines each running the pump through the impeller range for
// itself: the whole recorded graph, call by call with pens, fonts and clips,
// the graph's message, and the pump's state, for pumps with and without a bump
// in a predicted efficiency curve.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engineering/number_format.h"
#include "engineering/recording_canvas.h"
#include "engineering/util.h"
#include "items/pump_iso_lines.h"
#include "items/pump_test_data.h"
#include "pumps/core/pump_graph_drawing.h"

namespace corvane::testing {
namespace {

// Prints a double in hexadecimal floating point, which holds its whole significand, so two texts
// match only when the values match to the last bit. The sign of a zero shows too: 0 and -0 give
// different texts, although == takes them as equal.
std::string Hex(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%a", v);
  return buffer;
}

// Adds to the call's own description the pen, brush, font, clip and colours in force, so that two
// drawings with the same geometry but another style still differ. IsoPolylines searches this text
// for the pen's colour and width, so a change to the order or spacing here must be made there too.
std::string FullCall(const TCanvasCall& c) {
  std::ostringstream s;
  s << c.Describe() << " | pen " << c.Pen.Color << " " << c.Pen.Width << " " << int(c.Pen.Style) << " "
    << int(c.Pen.Mode) << " | brush " << c.Brush.Color << " " << int(c.Brush.Style) << " | font " << c.Font.Name << " "
    << c.Font.Size << " " << c.Font.Style.Bold << c.Font.Style.Italic << c.Font.Style.Underline
    << c.Font.Style.StrikeOut << " " << c.Font.Color << " " << c.Font.Escapement << " " << c.Font.PixelsPerInch;
  if (c.Clip) s << " | clip " << c.Clip->Left << "," << c.Clip->Top << "," << c.Clip->Right << "," << c.Clip->Bottom;
  for (TColor col : c.Colors) s << " col " << col;
  return s.str();
}

// Walks the whole Points array rather than stopping at PointsCount, so a value left behind in an
// unused slot also counts as a change of the pump's state.
std::string Points(const TPumpPoints& p) {
  std::ostringstream s;
  s << int(p.FlowDisplayUnit) << " " << int(p.HeadDisplayUnit) << " " << int(p.NPSHrDisplayUnit) << " "
    << int(p.PowerDisplayUnit) << " " << p.SetHead_Stored_mH2O << p.SetNPSHr_Stored_mH2O << " " << p.PointsCount;
  for (const TPumpCurvePoint& q : p.Points) {
    s << " [" << Hex(q.Flow_m3s) << " " << Hex(q.Flow_kgs) << " " << Hex(q.Head_mHd) << " " << Hex(q.EfficiencyPercent)
      << " " << Hex(q.NPSHr_mHd) << "]";
  }
  return s.str();
}

// A curve that is not allocated must be caught before it is dereferenced. It reads as "none",
// which keeps it apart from an allocated curve that holds no points.
std::string Curve(const TPumpCurve& c) {
  if (!c.Allocated()) return "none";
  std::ostringstream s;
  const TQuadraticCurves& q = *c;
  s << q.MaxCurvePoints << " " << q.PointsCount << " " << q.QuadraticCurvesSet.QuadraticCurvesCount;
  for (const TCurvePoint& p : q.CurvePoints) s << " (" << Hex(p.X) << " " << Hex(p.Y) << ")";
  for (const auto& k : q.QuadraticCurvesSet.QuadraticCurvesCoeffs)
    s << " {" << Hex(k[0]) << " " << Hex(k[1]) << " " << Hex(k[2]) << "}";
  return s.str();
}

// Writes the speed, the impeller, the run and base points and the fitted curves into one text, so
// that a single string comparison covers them. The comparison sees just what is listed here: a
// curve added to the pump has to be added to this list before a change in it can fail a test.
std::string PumpState(const TPump& p) {
  std::ostringstream s;
  s << "speed " << p.Speed_rpm << " diam " << Hex(p.ImpellerDiameter_m) << " nss "
    << Hex(p.PumpBaseDataSuctionSpecificSpeedAtBEP) << "\nrun " << Points(p.PumpPoints) << "\nbase "
    << Points(p.BaseDataPumpPoints) << "\n";
  for (const TPumpCurve* c :
       {&p.PumpCurve_Qm3s_mHd, &p.PumpCurve_Qkgs_mHd, &p.PumpCurve_Qkgs_Bar, &p.PumpCurve_mHd_Qkgs,
        &p.PumpEfficiencyCurve, &p.PumpMinDiamCurrentSpeedEfficiencyCurve, &p.PumpBaseDiamCurrentSpeedEfficiencyCurve,
        &p.PumpMaxDiamCurrentSpeedEfficiencyCurve, &p.PumpMinDiamCurve_Qkgs_mHd, &p.PumpBaseDiamCurve_Qkgs_mHd,
        &p.PumpMaxDiamCurve_Qkgs_mHd, &p.PumpNPSHrCurve, &p.PumpPowerKwCurve, &p.PumpBaseDataNPSHrCurve,
        &p.PumpBaseDataEfficiencyCurve}) {
    s << "curve " << Curve(*c) << "\n";
  }
  return s.str();
}

// The cases fill this in field order by aggregate initialisation, so a new field belongs at the
// end, with a default, to leave the existing rows valid.
struct GraphCase {
  std::string name;
  TPump pump;
  double density = kWaterDensity;
  int isoPolylines = 0;  // front lines of the iso lines on the screen graph
  bool shared = true;    // the lines can share their runs
};

// Builds the pumps anew on each call, so no test can see what another did to them. The position in
// the list is the parameter of the TEST_P below, and the name of the bumped pump is compared as
// text in another test.
std::vector<GraphCase> Cases() {
  std::vector<GraphCase> cases;
  bool valid = false;
  cases.push_back({"ten-point showing it all", MakeTenPointPumpShowingItAll(), kWaterDensity, 13});
  {
    TPump p = MakeTenPointPumpShowingItAll();
    // Running the pump at 1200 rpm before it is drawn makes its running data differ from its base
    // data, so the lines do not start from a freshly made pump.
    p.UpdateRunningDataForSpeedAndImpellerDiameter2(1200, p.ImpellerDiameter_m, kWaterDensity, valid);
    cases.push_back({"ten-point at 1200 rpm", p, kWaterDensity, 11});
  }
  {
    TPump p = MakeTenPointPumpShowingItAll();
    p.UpdateRunningDataForSpeedAndImpellerDiameter2(1450, 0.22, kWaterDensity, valid);
    p.PumpGraphOptions.EfficiencyIsoPercent = 10;
    cases.push_back({"ten-point trimmed to 220 mm, step 10", p, kWaterDensity, 7});
  }
  {
    TPump p = MakeFivePointPump();
    p.PumpGraphOptions = MakeTenPointPumpShowingItAll().PumpGraphOptions;
    // Points 3 and 5 are raised for the largest impeller while point 4 between them is left alone.
    // That dip between two raised points is what makes the predicted efficiency curve bumpy and
    // brings up the offer to move to the problem diameter.
    p.EfficiencyMaxImpellerPointMultipliers[3] = 1.2;
    p.EfficiencyMaxImpellerPointMultipliers[5] = 1.2;
    cases.push_back({"five-point with a bump", p, kWaterDensity, 10});
  }
  {
    TPump p = MakeFivePointPump();
    p.PumpGraphOptions = MakeTenPointPumpShowingItAll().PumpGraphOptions;
    p.PumpGraphOptions.ShowMinFlowLine = false;
    p.PumpGraphOptions.EfficiencyIsoPercent = 2;
    for (int j = 1; j <= 2; ++j) {
      // The pump's multipliers count from 1 and the preset's columns from 0, so j = 1 takes column
      // 0 and j = 2 takes column 1 of preset row 2.
      p.FlowHeadCurveMaxImpellerMultipliers[j] = FlowHeadMaxImpellerMultiplierPresets[2][j - 1];
      p.FlowHeadCurveMinImpellerMultipliers[j] = FlowHeadMinImpellerMultiplierPresets[2][j - 1];
      p.EfficiencyCurveMaxImpellerMultipliers[j] = EfficiencyMaxImpellerMultiplierPresets[2][j - 1];
      p.EfficiencyCurveMinImpellerMultipliers[j] = EfficiencyMinImpellerMultiplierPresets[2][j - 1];
    }
    p.PumpNPSHEndMaxDiamNpshPercentIncrease = 20;
    p.PumpEfficiencyMaxSpeedEfficPercentIncrease = 5;
    cases.push_back({"five-point with presets, step 2", p, kWaterDensity, 24});
  }
  {
    TPump p = MakeTenPointPumpShowingItAll();
    p.PumpImpellerDiameterMin_m = 0.21;
    p.PumpImpellerDiameterMax_m = 0.34;
    p.PumpGraphOptions.EfficiencyIsoPercent = 1;
    p.PumpGraphOptions.MinDiamMinFlowPercent = 35;
    cases.push_back({"ten-point wide range, step 1", p, kWaterDensity, 57});
  }
  {
    TPump p = MakeTenPointPumpShowingItAll();
    p.PumpPoints.SetHead_Stored_mH2O = true;
    // The flag is set on the base points as well as the running ones, so both sets of heads are
    // read in the same measure when the pump is run at another diameter.
    p.BaseDataPumpPoints.SetHead_Stored_mH2O = true;
    cases.push_back({"ten-point heads in m of water, oil", p, 850.0, 11});
  }
  {
    TPump p = MakeTenPointPumpShowingItAll();
    // The 24th step lands on the smallest impeller (on 180 to 270 mm it falls
    // just short and a 26th is put on it).
    p.PumpImpellerDiameterMin_m = 0.2;
    p.PumpImpellerDiameterMax_m = 0.28;
    cases.push_back({"ten-point with a range of 25 steps", p, kWaterDensity, 13});
  }
  {
    TPump p = MakeTenPointPumpShowingItAll();
    // Without a speed RunPumpForEfficiencyIsoLines gives no runs, hence the false at the end of
    // the next row. The graph asked for shared runs must still draw its 13 lines.
    p.Speed_rpm = 0;
    cases.push_back({"ten-point without a speed", p, kWaterDensity, 13, false});
  }
  return cases;
}

struct GraphDrawing {
  std::vector<std::string> calls;
  TPumpGraphResult result;
};

// Each drawing gets a fresh canvas and graph, so the recorded calls belong to this drawing alone
// and can be compared by index with those of another one.
GraphDrawing Draw(const GraphCase& c, bool pdf, bool large, TPumpIsoLineRunning running) {
  const int w = large ? kPumpGraphLargeWidth : kPumpGraphSmallWidth;
  const int h = large ? kPumpGraphLargeHeight : kPumpGraphSmallHeight;
  TRecordingCanvas canvas;
  TGraph graph(canvas, 96, w, h);
  TPumpGraphInput input;
  input.Fluid.SetToWater();
  // Set after SetToWater, so that the case's own density stands whatever that call puts in the
  // fluid.
  input.Fluid.density_kgs_m3 = c.density;
  input.FlowFieldText = "90";
  input.PDFversion = pdf;
  GraphDrawing drawing;
  drawing.result = DrawPumpGraph(graph, c.pump, input, running);
  for (const TCanvasCall& call : canvas.Calls()) drawing.calls.push_back(FullCall(call));
  return drawing;
}

// The number of iso-efficiency polylines (front and back lines) of a screen
// graph.
int IsoPolylines(const std::vector<std::string>& calls) {
  int count = 0;
  for (const std::string& call : calls) {
    // The pen is matched as FullCall writes it: 32768 is 0x008000 in decimal, followed by the
    // width 2. The space after the width keeps a width such as 20 from matching.
    const bool front = call.find(" | pen 32768 2 ") != std::string::npos;
    const bool back = call.find(" | pen " + std::to_string(LightenColor(0x008000)) + " 3 ") != std::string::npos;
    // rfind with position 0 can match only at the start of the text, so this asks whether the call
    // is a polyline. Other calls made while the same pen is selected are not counted.
    if (call.rfind("Polyline", 0) == 0 && (front || back)) ++count;
  }
  return count;
}

class PumpGraphIsoLineRuns : public ::testing::TestWithParam<std::size_t> {
 protected:
  // The separator is a setting shared by the whole program, so it is set before each parameterised
  // test instead of relying on what an earlier test left. The plain TESTs further down share the
  // suite's name but do not run this SetUp.
  void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_P(PumpGraphIsoLineRuns, SharedRunsDrawTheGraphOfLinesRunningThePumpThemselves) {
  const GraphCase c = Cases()[GetParam()];
  SCOPED_TRACE(c.name);
  // Taken before the first drawing and compared after the last, so the check at the end covers the
  // eight drawings made in between: two ways of running for each of the four pairs of pdf and
  // large.
  const std::string before = PumpState(c.pump);
  for (const bool pdf : {false, true}) {
    for (const bool large : {false, true}) {
      const GraphDrawing shared = Draw(c, pdf, large, TPumpIsoLineRunning::Shared);
      const GraphDrawing own = Draw(c, pdf, large, TPumpIsoLineRunning::EachLineItsOwn);
      // The sizes must match before the loop, as it indexes both lists by the length of the first.
      // Asserting inside the loop stops at the first call that differs, which is the useful one,
      // since later calls often differ as a result.
      ASSERT_EQ(shared.calls.size(), own.calls.size()) << "pdf " << pdf << " large " << large;
      for (std::size_t i = 0; i < shared.calls.size(); ++i) {
        ASSERT_EQ(shared.calls[i], own.calls[i]) << "call " << i << " pdf " << pdf << " large " << large;
      }
      EXPECT_EQ(shared.result.Message, own.result.Message);
      EXPECT_EQ(shared.result.ShowMessage, own.result.ShowMessage);
      // Compared through Hex, so that the diameter has to agree to the last bit and not just
      // within a rounding.
      EXPECT_EQ(Hex(shared.result.ProblemImpellerDiameter_m), Hex(own.result.ProblemImpellerDiameter_m));
      EXPECT_EQ(shared.result.ShowMoveToProblemDiam, own.result.ShowMoveToProblemDiam);
      if (!pdf) {
        // Each iso line's front polyline has a back polyline behind it, so a case that expects 13
        // front lines must show 26 matches. This fixed count also catches both ways of running
        // losing the same lines, which comparing them with each other would miss.
        EXPECT_EQ(IsoPolylines(shared.calls), 2 * c.isoPolylines);
      }
    }
  }
  EXPECT_EQ(PumpState(c.pump), before);
}

// The range follows the length of the list, so a pump added to Cases is tested without a change
// here. The type is spelled out because 0 and size() have different types.
INSTANTIATE_TEST_SUITE_P(Pumps, PumpGraphIsoLineRuns, ::testing::Range<std::size_t>(0, Cases().size()));

TEST(PumpGraphIsoLineRuns, OnlyTheBumpedPumpWarnsOfItsSmallestBumpedImpeller) {
  for (const GraphCase& c : Cases()) {
    const GraphDrawing drawing = Draw(c, false, false, TPumpIsoLineRunning::Shared);
    // The expectation hangs on the case's name, so renaming that case in Cases means changing the
    // text here as well.
    EXPECT_EQ(drawing.result.ShowMoveToProblemDiam, c.name == "five-point with a bump") << c.name;
  }
}

// Each shared run reads as the full update at its diameter does, to the last
// bit: the crossings of every efficiency, the impeller taken, the last flow
// and the check around the best-efficiency point. The ranges of the pumps
// step onto the base impeller (200 to 280 mm), start on the largest at the
// base speed or at another speed, and put a 26th step on the smallest.
TEST(PumpGraphIsoLineRuns, EachSharedRunReadsAsTheFullUpdateAtItsDiameter) {
  for (const GraphCase& c : Cases()) {
    // Leaves out the pump without a speed, which gives no runs, and the one in oil, whose mass
    // flows are still those of water until it has been run at its own density.
    if (!c.shared || c.density != kWaterDensity) continue;
    SCOPED_TRACE(c.name);
    std::vector<double> values;
    // 2.5 is exact in binary, so the sum reaches 90 without drift and the list holds 29
    // efficiencies, from 20 to 90 with both ends included.
    for (double e = 20; e <= 90; e += 2.5) values.push_back(e);
    const std::optional<TPumpIsoLineRuns> runs = RunPumpForEfficiencyIsoLines(c.pump, values, c.density);
    ASSERT_TRUE(runs.has_value());
    ASSERT_GE(runs->Steps.size(), 25u);
    bool valid = false;
    // Starts from a new copy of the case's pump each time, so a full update never builds on the
    // one made for the previous diameter. That makes it an independent reference for each shared
    // run.
    auto fullRun = [&](double D) {
      TPump full = c.pump;
      full.UpdateRunningDataForSpeedAndImpellerDiameter2(c.pump.Speed_rpm, D, c.density, valid);
      return full;
    };
    for (const TPumpIsoLineRuns::TStep& step : runs->Steps) {
      const TPump full = fullRun(step.Diameter_m);
      EXPECT_EQ(Hex(step.RunDiameter_m), Hex(full.ImpellerDiameter_m));
      // The points count from 1, so the index PointsCount is the last point itself and not one
      // past it.
      EXPECT_EQ(Hex(step.LastFlow_kgs), Hex(full.PumpPoints.Points[full.PumpPoints.PointsCount].Flow_kgs));
      EXPECT_EQ(step.ValidAroundBEP, full.isEfficiencyCurveValidAroundBEP());
      for (std::size_t line = 0; line < values.size(); ++line) {
        double f = 0;
        double h = 0;
        full.GetLHSFlowAndHeadPointsBeforeBEPAtEfficency(values[line], c.density, f, h);
        EXPECT_EQ(Hex(step.Left[line].Flow_kgs), Hex(f)) << step.Diameter_m << " " << values[line];
        EXPECT_EQ(Hex(step.Left[line].Head_mHd), Hex(h)) << step.Diameter_m << " " << values[line];
        full.GetRHSFlowAndHeadPointsAfterBEPAtEfficency(values[line], c.density, f, h, 0);
        EXPECT_EQ(Hex(step.Right[line].Flow_kgs), Hex(f)) << step.Diameter_m << " " << values[line];
        EXPECT_EQ(Hex(step.Right[line].Head_mHd), Hex(h)) << step.Diameter_m << " " << values[line];
      }
    }
    // The last flows at the two ends of the impeller range are kept apart from the steps, so they
    // are checked against full updates at exactly those two diameters.
    const TPump smallest = fullRun(c.pump.PumpImpellerDiameterMin_m);
    const TPump largest = fullRun(c.pump.PumpImpellerDiameterMax_m);
    EXPECT_EQ(Hex(runs->MinDiamLastFlow_kgs),
              Hex(smallest.PumpPoints.Points[smallest.PumpPoints.PointsCount].Flow_kgs));
    EXPECT_EQ(Hex(runs->MaxDiamLastFlow_kgs), Hex(largest.PumpPoints.Points[largest.PumpPoints.PointsCount].Flow_kgs));
  }
}

// The pump itself, line after line: the lines from shared runs are the lines
// that re-run the pump, and leave it as it was.
TEST(PumpGraphIsoLineRuns, SharedLinesOfThePumpLeaveItUnchanged) {
  for (const GraphCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::vector<double> values;
    for (double e = 20; e <= 90; e += 5) values.push_back(e);
    TRecordingCanvas sharedCanvas;
    TRecordingCanvas ownCanvas;
    TGraph sharedGraph(sharedCanvas, 96, 500, 400);
    TGraph ownGraph(ownCanvas, 96, 500, 400);
    // Both graphs need the same position and scale, because the recorded calls are compared whole
    // and a different scale would move the points of a line.
    for (TGraph* graph : {&sharedGraph, &ownGraph}) {
      graph->SetGraphPositionByPercentages(10, 90, 15, 95, 10, 10);
      graph->SetGraphScaleValues(0, 0, 200, 80, 10, 8);
    }
    const TPump pump = c.pump;
    const std::optional<TPumpIsoLineRuns> runs = RunPumpForEfficiencyIsoLines(pump, values, c.density);
    // The pump in oil holds the mass flows of water until it is run in oil:
    // its lines run the pump themselves (in the graph they share, as the
    // graph's copy is run in oil first).
    ASSERT_EQ(runs.has_value(), c.shared && c.density == kWaterDensity);
    // One pump is used for the whole loop, so each line starts from the state the previous line
    // left. An error in putting the pump back would therefore show in the lines that follow as
    // well as in the final state.
    TPump own = c.pump;
    for (std::size_t line = 0; line < values.size(); ++line) {
      // Both sides start from the same markers, "none" and -1. If one way of drawing sets an
      // output and the other leaves it alone, the two no longer match.
      std::string sharedError = "none";
      double sharedDiameter = -1;
      if (runs) {
        DrawEfficiencyIsoLine(sharedGraph, pump, *runs, line, 0x008000, 2, 0x80FF80, 3, sharedError, sharedDiameter);
      }
      std::string ownError = "none";
      double ownDiameter = -1;
      own.DrawEfficiencyIsoLine(ownGraph, values[line], c.density, 0x008000, 2, 0x80FF80, 3, ownError, ownDiameter);
      if (runs) {
        EXPECT_EQ(sharedError, ownError) << values[line];
        EXPECT_EQ(Hex(sharedDiameter), Hex(ownDiameter)) << values[line];
      }
    }
    EXPECT_EQ(PumpState(pump), PumpState(c.pump));
    // Without shared runs nothing was drawn on the shared canvas, so there are no calls to compare
    // for this pump.
    if (!runs) continue;
    std::vector<std::string> shared;
    std::vector<std::string> ownCalls;
    for (const TCanvasCall& call : sharedCanvas.Calls()) shared.push_back(FullCall(call));
    for (const TCanvasCall& call : ownCanvas.Calls()) ownCalls.push_back(FullCall(call));
    EXPECT_EQ(shared, ownCalls);
    // The re-running lines leave the pump as an update at its speed and
    // impeller leaves it.
    TPump updated = c.pump;
    bool valid = false;
    updated.UpdateRunningDataForSpeedAndImpellerDiameter2(c.pump.Speed_rpm, c.pump.ImpellerDiameter_m, c.density,
                                                          valid);
    EXPECT_EQ(PumpState(own), PumpState(updated));
  }
}

}  // namespace
}  // namespace corvane::testing
