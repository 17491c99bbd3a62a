/*
 * Turns what the user types or clicks on the pump graph into values the dialog can apply, and
 * formats the matching texts. Typed speeds and diameters are held within limits before they are
 * labelled, so a label shows the applied value. A click goes through PumpGraphValueAt to
 * display-unit flow and head, then PumpGraphValueToFlowHead to kg/s and metres, and
 * FindPredictedPoint looks that up on the pump built by PumpGraphEnvelopePump. Each function takes
 * the pump as const and hands back its result, so nothing is stored between calls.
 */
#include "pumps/core/pump_graph_interaction.h"

#include <algorithm>
#include <cmath>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/recording_canvas.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "items/pump_entry_limits.h"

namespace corvane {

namespace {

std::string ShownDiameter(const TPump& p, double Diameter_m) {
  return FormatValue(3, ConvertUnit(unt_m, p.ImpellerDiameterDisplayUnit, Diameter_m));
}

}  // namespace

// A result returned early keeps Apply false and empty texts, so the caller can tell a refused text
// from a speed that was merely limited.
TGraphSpeed PumpGraphSpeedFromText(const TPump& ThePump, const std::string& Text) {
  TGraphSpeed r;
  bool valid = false;
  std::int32_t speed = EditToInteger(Text, valid, false, false);
  if (!valid) return r;
  // A limit of 0 counts as not set. With a range of 1000 to 3000 rpm, 900 becomes 1000 and 3500
  // becomes 3000. The maximum is applied second and wins if the two contradict each other.
  if (ThePump.PumpSpeedMinRpm > 0) speed = std::max(speed, ThePump.PumpSpeedMinRpm);
  if (ThePump.PumpSpeedMaxRpm > 0) speed = std::min(speed, ThePump.PumpSpeedMaxRpm);
  // A pasted speed of more digits than the speed entries take.
  if (!IsPumpSpeedAnEntryTakes(speed)) return r;
  r.Apply = true;
  r.Speed_rpm = speed;
  r.Text = std::to_string(speed);
  r.Label = "Speed: " + r.Text + " rpm";
  return r;
}

TGraphDiameter PumpGraphDiameterFromText(const TPump& ThePump, const std::string& Text) {
  TGraphDiameter r;
  bool valid = false;
  const double shown = EditToReal(Text, valid, false, false);
  if (!valid) return r;
  const TUnit unit = ThePump.ImpellerDiameterDisplayUnit;
  // The pump's range and base diameter are in metres, so the typed value is converted before it is
  // compared with them.
  double d = ConvertUnit(unit, unt_m, shown);
  const double min_m = ThePump.PumpImpellerDiameterMin_m;
  const double max_m = ThePump.PumpImpellerDiameterMax_m;
  if (min_m > 0) d = std::max(d, min_m);
  if (max_m > 0) d = std::min(d, max_m);

  // The limits around the base diameter come after the pump's own range and so have the last word.
  // With a 0.250 m base and the 65 % floor, 0.150 m is raised to 0.1625 m.
  const double base_m = ThePump.BaseDataImpellerDiameter_m;
  const std::string baseText = ShownDiameter(ThePump, base_m) + GetUnitDisplayNameNoSuffix(unit);
  if (d < base_m * MinImpellerPercentOfBase / 100) {
    d = base_m * MinImpellerPercentOfBase / 100;
    r.Message = "\r\rThe predicted data cannot use an Impeller Diameter that is less than " + std::string("65") +
                "% of the Impeller Diameter (" + baseText + ") specified as part of the pump's base data.";
  } else if (d > base_m * MaxImpellerPercentOfBase / 100) {
    d = base_m * MaxImpellerPercentOfBase / 100;
    r.Message = "\r\rThe predicted data cannot use an Impeller Diameter that is greater than " + std::string("140") +
                "%  of the Impeller Diameter (" + baseText + ") specified as part of the pump's base data.";
  } else if (min_m == 0 && max_m == 0) {
    // With no range set, a value inside the base limits is dropped in favour of the running
    // diameter.
    d = ThePump.ImpellerDiameter_m;
    r.Message = kGraphDiameterNoRange;
  } else if (!ThePump.IsMinImpellerToMaxImpellerRatioOk()) {
    // Only a warning: the diameter worked out so far is still applied.
    r.Message = std::string("The minimum impeller diameter is over \r") + "40" +
                "% less than the maximum impeller diameter. " + "\r\r" + "Check if this is correct.";
  }
  r.Label = "Diameter: " + ShownDiameter(ThePump, d) + " " + GetUnitDisplayNameNoSuffix(unit);
  // The diameter can still be under the minimum here, for instance when the upper base limit
  // pulled it down: a 0.200 m base caps it at 0.280 m although the minimum is 0.300 m. This text
  // replaces an earlier one, and the diameter stays as limited.
  if (min_m > d) {
    r.Message = "The Impeller Diameter cannot be less than the specified Impeller Diameter Minimum: " +
                ShownDiameter(ThePump, min_m);
  }
  r.Apply = true;
  r.Diameter_m = d;
  return r;
}

std::string PumpOrigCurveText(const TPump& ThePump) {
  const TUnit unit = ThePump.ImpellerDiameterDisplayUnit;
  return "Speed: " + FormatValue(0, ThePump.BaseDataSpeed_rpm) +
         " rpm, Diam: " + ShownDiameter(ThePump, ThePump.BaseDataImpellerDiameter_m) + " " + GetUnitDisplayName(unit);
}

namespace {

// The plotter itself turns pixels and values into each other, on a canvas
// that only lends it the frame of the drawn graph.
void LendFrame(TGraph& graph, const TPumpGraphFrame& Frame) {
  // Pixel origin and extent, and the scale's start and end values, together define the mapping, so
  // both directions must lend the same set to stay inverse to each other.
  graph.XOrigin = Frame.XOrigin;
  graph.XWidth = Frame.XWidth;
  graph.YOrigin = Frame.YOrigin;
  graph.YHeight = Frame.YHeight;
  graph.XScaleStartValue = Frame.XStart;
  graph.XScaleEndValue = Frame.XEnd;
  graph.YScaleStartValue = Frame.YStart;
  graph.YScaleEndValue = Frame.YEnd;
}

}  // namespace

bool PumpGraphValueAt(const TPumpGraphFrame& Frame, int x, int y, double& Flow, double& Head) {
  TRecordingCanvas canvas;
  // The graph is constructed on the canvas, so the canvas is declared first and is destroyed last.
  TGraph graph(canvas, 96, 1, 1);
  LendFrame(graph, Frame);
  return graph.GetXYvalue(x, y, Flow, Head);
}

bool PumpGraphPixelAt(const TPumpGraphFrame& Frame, double Flow, double Head, int& x, int& y) {
  TRecordingCanvas canvas;
  TGraph graph(canvas, 96, 1, 1);
  LendFrame(graph, Frame);
  return graph.GetXYpoint(Flow, Head, x, y, true);
}

std::string PumpGraphFlowReadOut(double Flow) { return "Flow = " + FormatValue(2, Flow); }
std::string PumpGraphHeadReadOut(double Head) { return "Head = " + FormatValue(2, Head); }

TPump PumpGraphEnvelopePump(const TPump& ThePump, double FluidDensity_kgs_m3) {
  // Works on a copy, because the recalculation at the largest impeller overwrites running data
  // that ThePump must keep.
  TPump envelope;
  envelope.CopyPump(ThePump);
  bool valid = false;
  envelope.UpdateRunningDataForSpeedAndImpellerDiameter1(ThePump.Speed_rpm, ThePump.PumpImpellerDiameterMax_m,
                                                         FluidDensity_kgs_m3, valid);
  return envelope;
}

TPredictedPointChoice FindPredictedPoint(const TPump& EnvelopePump, double Flow_kgs, double Head_mHd) {
  TPredictedPointChoice choice;
  const TQuadraticCurves& maxCurve = *EnvelopePump.PumpMaxDiamCurve_Qkgs_mHd;
  // CurvePoints is read from index 1, and both tolerances are scaled from the max-diameter curve,
  // so without a point there is nothing to compare with.
  if (maxCurve.PointsCount < 1) return choice;
  // Both curves use the tolerances of the max-diameter curve, so the click box has one size. A
  // last flow of 40 kg/s gives 0.6 kg/s either way, and a first head of 50 m gives 0.75 m.
  const double flowTolerance = kPredictedPointTolerance * maxCurve.CurvePoints[maxCurve.PointsCount].X;
  const double headTolerance = kPredictedPointTolerance * maxCurve.CurvePoints[1].Y;
  const int count = std::clamp(EnvelopePump.PumpPoints.PointsCount, 0, kMaxPumpPoints);
  for (const bool onMax : {true, false}) {
    const TQuadraticCurves& head = onMax ? maxCurve : *EnvelopePump.PumpMinDiamCurve_Qkgs_mHd;
    const TQuadraticCurves& effic = onMax ? *EnvelopePump.PumpMaxDiamCurrentSpeedEfficiencyCurve
                                          : *EnvelopePump.PumpMinDiamCurrentSpeedEfficiencyCurve;
    // The shorter of the pump's point count and the curve's own ends the search, which keeps the
    // index within both. It also decides which point has no right neighbour.
    const int last = std::min(count, head.PointsCount);
    for (int i = 2; i <= last; ++i) {
      const TCurvePoint& p = head.CurvePoints[static_cast<std::size_t>(i)];
      // Written as a negated test so that a NaN in a point or in the click counts as no match.
      if (!(std::fabs(p.X - Flow_kgs) < flowTolerance && std::fabs(p.Y - Head_mHd) < headTolerance)) continue;
      choice.PointNumber = i;
      choice.OnMaxDiamCurve = onMax;
      choice.Efficiency = effic.CalculateY(p.X);
      // The neighbours' efficiencies are read off the same efficiency curve at the neighbours'
      // flows, not at the clicked flow.
      choice.LeftEfficiency = i > 1 ? effic.CalculateY(head.CurvePoints[static_cast<std::size_t>(i - 1)].X) : 0;
      choice.RightEfficiency = i < last ? effic.CalculateY(head.CurvePoints[static_cast<std::size_t>(i + 1)].X) : 0;
    }
  }
  return choice;
}

void PumpGraphValueToFlowHead(const TPump& ThePump, double Flow, double Head, double FluidDensity_kgs_m3,
                              double& Flow_kgs, double& Head_mHd) {
  // Volume flow is the common step for the flow units; multiplying by density then gives mass
  // flow, so 0.01 m3/s at 1000 kg/m3 is 10 kg/s.
  const double flow_m3s = ConvertFlowUnit(ThePump.PumpPoints.FlowDisplayUnit, unt_m3_sec, Flow, FluidDensity_kgs_m3, 0,
                                          288.15, 1.01325, std_15degC_101325Pa);
  Flow_kgs = flow_m3s * FluidDensity_kgs_m3;
  Head_mHd = ConvertGaugePressureUnit(ThePump.PumpPoints.HeadDisplayUnit, unt_m_hd_fluid, Head, FluidDensity_kgs_m3);
}

std::string PointEfficiencyText(double Efficiency) { return FormatValue(1, Efficiency) + "%"; }

}  // namespace corvane
