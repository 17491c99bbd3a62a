// The pump's own curves on a graph that its caller has laid out: X is a flow
// in the running points' flow display unit, Y a head in their head display
// unit (or an NPSHr, an efficiency or a power on a scale of its own).

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "items/pump.h"
#include "items/pump_internal.h"
#include "items/pump_iso_lines.h"

namespace corvane {

using pump_detail::ConvertLiquidFlow;
using pump_detail::FitCurve;
using pump_detail::FluidHeadOfPoint;
using pump_detail::KgsFromM3s;
using pump_detail::PointCount;

namespace {

constexpr TColor kGrey = 0x808080;
constexpr TColor kRed = 0x0000FF;
// Bounds on sample counts, so that no scale or step can make a loop run on.
constexpr int kMaxHeadSamples = 100;
constexpr int kMaxSystemCurvePoints = 1000;
constexpr int kMaxSamples = 10000;

// A curve drawn twice over the same points: first with the back pen (one
// pixel wider), then with the front pen.
void PlotWithBackLine(TGraph& graph, const std::vector<TPointReal>& samples, TColor color, int width,
                      TColor backColor) {
  graph.SetCanvasPenData(backColor, width + 1, TPenStyle::Solid);
  graph.Polyline(samples);
  graph.SetCanvasPenData(color, width, TPenStyle::Solid);
  graph.Polyline(samples);
}

int FontSize(const TGraph& graph) { return graph.XValueFont.Size; }

}  // namespace

double TPump::DisplayFlowFromM3s(double Flow_m3s, double FluidDensity_kgs_m3) const {
  return ConvertLiquidFlow(unt_m3_sec, PumpPoints.FlowDisplayUnit, Flow_m3s, FluidDensity_kgs_m3);
}

double TPump::DisplayFlowFromKgs(double Flow_kgs, double FluidDensity_kgs_m3) const {
  return ConvertLiquidFlow(unt_kg_sec, PumpPoints.FlowDisplayUnit, Flow_kgs, FluidDensity_kgs_m3);
}

double TPump::M3sFromDisplayFlow(double Flow, double FluidDensity_kgs_m3) const {
  return ConvertLiquidFlow(PumpPoints.FlowDisplayUnit, unt_m3_sec, Flow, FluidDensity_kgs_m3);
}

double TPump::DisplayHeadFromMHd(double Head_mHd, double FluidDensity_kgs_m3) const {
  return ConvertGaugePressureUnit(unt_m_hd_fluid, PumpPoints.HeadDisplayUnit, Head_mHd, FluidDensity_kgs_m3);
}

double TPump::DisplayHeadAtDisplayFlow(double Flow, double FluidDensity_kgs_m3) const {
  const double Flow_m3s = M3sFromDisplayFlow(Flow, FluidDensity_kgs_m3);
  return DisplayHeadFromMHd(calcPumpHead_mHd_Fluid(Flow_m3s, FluidDensity_kgs_m3), FluidDensity_kgs_m3);
}

// Every routine below needs a fluid density to turn flows and heads into
// display units; without one it draws nothing.

void TPump::DrawFlowVersusHeadCurve(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor, int TheLineWidth,
                                    TColor TheBackLineColor) const {
  const int n = PointCount(PumpPoints);
  if (n < 1 || !(FluidDensity_kgs_m3 > 0)) return;
  const double Xend = DisplayFlowFromM3s(PumpPoints.Points[n].Flow_m3s, FluidDensity_kgs_m3);
  const double step = Xend / 50;
  std::vector<TPointReal> samples;
  double X = 0;
  while (true) {
    samples.push_back({X, DisplayHeadAtDisplayFlow(X, FluidDensity_kgs_m3)});
    if (X >= Xend || !(step > 0) || static_cast<int>(samples.size()) >= kMaxHeadSamples) break;
    X += step;
    if (X > Xend) X = Xend;
  }
  PlotWithBackLine(TheGraph, samples, TheColor, TheLineWidth, TheBackLineColor);

  const std::string label = ConvertUnitToStr(unt_m, ImpellerDiameterDisplayUnit, 3, ImpellerDiameter_m) + " " +
                            GetUnitDisplayNameNoSuffix(ImpellerDiameterDisplayUnit);
  ICanvas& canvas = *TheGraph.GraphCanvas;
  canvas.Font.Color = TheColor;
  canvas.Font.Size = FontSize(TheGraph);
  canvas.Font.Style = TFontStyles{.Bold = true};
  int px = 0;
  int py = 0;
  if (TheGraph.GetXYpoint(samples.front().x, samples.front().y, px, py, false)) {
    TheGraph.TextOut(px + 5, py - static_cast<int>(Round(1.5L * canvas.Font.Size)) - 8, label);
  }
}

void TPump::DrawDiameterPoints(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor,
                               TGraphTextPos TheGraphTextPos, int HighlightPointNum, TColor HighlightColor,
                               const TOneBasedArray<double, kMaxPumpPoints>& Multipliers) const {
  const int n = PointCount(PumpPoints);
  if (n <= 1 || !(FluidDensity_kgs_m3 > 0)) return;
  for (int i = 2; i <= n; ++i) {
    const TPumpCurvePoint& point = PumpPoints.Points[i];
    const double X = DisplayFlowFromM3s(point.Flow_m3s, FluidDensity_kgs_m3);
    const double Y = DisplayHeadAtDisplayFlow(X, FluidDensity_kgs_m3);
    TheGraph.PlotLinePen.Color = HighlightColor;
    TheGraph.PlotPoint(X, Y, i == HighlightPointNum ? 7 : 5, "", TGraphTextPos::GraphTextNone);
    // A point whose efficiency was tuned at this diameter is marked red.
    TheGraph.PlotLinePen.Color = Multipliers[i] != 1.0 ? kRed : TheColor;
    TheGraph.GraphCanvas->Font.Color = TheColor;
    TheGraph.PlotPoint(X, Y, 3, FormatValue(1, point.EfficiencyPercent), TheGraphTextPos);
  }
}

void TPump::DrawMaxDiameterFlowVersusHeadPoints(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor,
                                                TGraphTextPos TheGraphTextPos, int HighlightPointNum,
                                                TColor HighlightColor) const {
  DrawDiameterPoints(TheGraph, FluidDensity_kgs_m3, TheColor, TheGraphTextPos, HighlightPointNum, HighlightColor,
                     EfficiencyMaxImpellerPointMultipliers);
}

void TPump::DrawMinDiameterFlowVersusHeadPoints(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor,
                                                TGraphTextPos TheGraphTextPos, int HighlightPointNum,
                                                TColor HighlightColor) const {
  DrawDiameterPoints(TheGraph, FluidDensity_kgs_m3, TheColor, TheGraphTextPos, HighlightPointNum, HighlightColor,
                     EfficiencyMinImpellerPointMultipliers);
}

std::vector<TPointReal> TPump::SampleUpToLastEfficiency(double FluidDensity_kgs_m3, bool Power) const {
  std::vector<TPointReal> samples;
  const int n = PointCount(PumpPoints);
  if (n < 1 || !(FluidDensity_kgs_m3 > 0)) return samples;
  const double step = DisplayFlowFromM3s(PumpPoints.Points[n].Flow_m3s, FluidDensity_kgs_m3) / 50;
  const double Xstart = DisplayFlowFromKgs(PumpPoints.Points[2].Flow_kgs, FluidDensity_kgs_m3);
  double Xend = DisplayFlowFromM3s(PumpPoints.Points[n].Flow_m3s, FluidDensity_kgs_m3);
  double X = 0;
  for (int k = 0; step > 0 && X <= Xend && k < kMaxSamples; ++k) {
    const double Flow_kgs = KgsFromM3s(M3sFromDisplayFlow(X, FluidDensity_kgs_m3), FluidDensity_kgs_m3);
    double value = 0;
    if (Power) {
      value = PumpPowerKwCurve->CalculateY(Flow_kgs);
      if (getPowerDisplayUnit() == unt_HP) value = ConvertUnit(unt_KW, unt_HP, value);
    } else {
      value = PumpEfficiencyCurve->CalculateY(Flow_kgs);
    }
    Xend = DisplayFlowFromKgs(GetPointMaxFlow_kgs_withEffiencyGreaterThanZero(), FluidDensity_kgs_m3);
    if (Xstart <= X && X <= Xend && (Power || value > 0)) samples.push_back({X, value});
    X += step;
  }
  return samples;
}

void TPump::DrawEfficiencyCurve(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor, int TheLineWidth,
                                TColor TheBackLineColor) const {
  const std::vector<TPointReal> samples = SampleUpToLastEfficiency(FluidDensity_kgs_m3, false);
  if (samples.size() < 2) return;
  PlotWithBackLine(TheGraph, samples, TheColor, TheLineWidth, TheBackLineColor);
}

void TPump::DrawPowerCurve(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor, int TheLineWidth,
                           TColor /*TheBackLineColor*/) const {
  const std::vector<TPointReal> samples = SampleUpToLastEfficiency(FluidDensity_kgs_m3, true);
  if (samples.size() < 2) return;
  PlotWithBackLine(TheGraph, samples, TheColor, TheLineWidth, kGrey);
}

void TPump::DrawNPSHrCurve(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor, int TheLineWidth,
                           TColor /*TheBackLineColor*/) const {
  const int n = PointCount(PumpPoints);
  if (n < 1 || !(FluidDensity_kgs_m3 > 0)) return;
  const double Xstart = n <= 1 ? 0.0 : DisplayFlowFromM3s(PumpPoints.Points[2].Flow_m3s, FluidDensity_kgs_m3);
  const double Xend = DisplayFlowFromM3s(PumpPoints.Points[n].Flow_m3s, FluidDensity_kgs_m3);
  const double step = (Xend - Xstart) / 50;
  std::vector<TPointReal> samples;
  double X = Xstart;
  for (int k = 0; step > 0 && X <= Xend && k < kMaxSamples; ++k) {
    const double npshr = calcPumpNPSHr_mHd_Fluid(M3sFromDisplayFlow(X, FluidDensity_kgs_m3), FluidDensity_kgs_m3);
    samples.push_back(
        {X, ConvertGaugePressureUnit(unt_m_hd_fluid, PumpPoints.NPSHrDisplayUnit, npshr, FluidDensity_kgs_m3)});
    X += step;
  }
  if (samples.size() < 2) return;
  PlotWithBackLine(TheGraph, samples, TheColor, TheLineWidth, kGrey);
}

void TPump::DrawBestEfficiencyPoint(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor,
                                    int TheLineWidth) const {
  if (!(FluidDensity_kgs_m3 > 0)) return;
  const double Q = GetFlowAtBEP_m3s(FluidDensity_kgs_m3);
  const double X = DisplayFlowFromM3s(Q, FluidDensity_kgs_m3);
  const double Y = DisplayHeadFromMHd(calcPumpHead_mHd_Fluid(Q, FluidDensity_kgs_m3), FluidDensity_kgs_m3);
  const double E = PumpEfficiencyCurve->CalculateY(FluidDensity_kgs_m3 * Q);
  TheGraph.MoveToXYpoint(X, Y);
  TheGraph.SetCanvasPenData(TheColor, TheLineWidth, TPenStyle::Solid);
  TheGraph.LineToXYpoint(X, 1.02 * Y);
  if (E > 0) {
    ICanvas& canvas = *TheGraph.GraphCanvas;
    canvas.Font.Size = FontSize(TheGraph);
    canvas.Font.Color = TheColor;
    int px = 0;
    int py = 0;
    if (TheGraph.GetXYpoint(X, 1.02 * Y, px, py, false)) {
      TheGraph.TextOut(px, py - canvas.Font.Size - 4, FormatValue(1, E) + "%");
    }
  }
}

void TPump::DrawBestEfficiencyHighlight(TGraph& TheGraph, double FluidDensity_kgs_m3, TColor TheColor,
                                        int TheLineWidth) const {
  const int n = PointCount(PumpPoints);
  if (n < 1 || !(FluidDensity_kgs_m3 > 0)) return;
  const double Xlast = DisplayFlowFromM3s(PumpPoints.Points[n].Flow_m3s, FluidDensity_kgs_m3);
  double best = 0;
  double P = 0;
  for (int i = 1; i <= n; ++i) {
    if (PumpPoints.Points[i].EfficiencyPercent > best) {
      best = PumpPoints.Points[i].EfficiencyPercent;
      P = DisplayFlowFromM3s(PumpPoints.Points[i].Flow_m3s, FluidDensity_kgs_m3);
    }
  }
  double From = 0;
  double To = 0;
  if (PreferredOpRegionFromPercent > 0 && PreferredOpRegionToPercent > 0) {
    From = P * PreferredOpRegionFromPercent / 100;
    To = P * PreferredOpRegionToPercent / 100;
  }
  TheGraph.SetCanvasPenData(TheColor, TheLineWidth, TPenStyle::Solid);
  const double step = Xlast / 50;
  bool started = false;
  double X = 0;
  for (int k = 0; X < TheGraph.XScaleEndValue && step > 0 && k < kMaxSamples; ++k) {
    const double Y = DisplayHeadAtDisplayFlow(X, FluidDensity_kgs_m3);
    if (!started) {
      if (X > From) {
        TheGraph.MoveToXYpoint(X, Y);
        started = true;
      }
    } else if (X <= To + 2 * step && X <= Xlast) {
      TheGraph.LineToXYpoint(X, Y);
    }
    X += step;
  }
}

void TPump::DrawSystemCurve(TGraph& TheGraph, double FlowInDisplayUnits, double FluidDensity_kgs_m3, TColor TheColor,
                            int TheLineWidth, TColor /*TheBackLineColor*/) const {
  const int n = PointCount(PumpPoints);
  if (!(FluidDensity_kgs_m3 > 0) || !(FlowInDisplayUnits > 0) || n < 1) return;
  const double Yop = DisplayHeadAtDisplayFlow(FlowInDisplayUnits, FluidDensity_kgs_m3);
  double Ys = DisplayHeadFromMHd(PumpGraphOptions.SystemCurveHeadStart_mHd, FluidDensity_kgs_m3);
  if (Yop < Ys) Ys = 0;
  const double Xmax = DisplayFlowFromKgs(PumpPoints.Points[n].Flow_kgs, FluidDensity_kgs_m3);
  const double step = Xmax / 50;
  std::vector<TPointReal> points;
  double X = 0;
  double Y = 0;
  while (Y < 0.9 * TheGraph.YScaleEndValue && X < Xmax && Xmax > 0 &&
         static_cast<int>(points.size()) < kMaxSystemCurvePoints) {
    const double ratio = X / FlowInDisplayUnits;
    Y = Ys + (Yop - Ys) * ratio * ratio;
    if (TheGraph.YScaleStartValue <= Y && Y <= TheGraph.YScaleEndValue) points.push_back({X, Y});
    X += step;
  }
  TheGraph.SetCanvasPenData(TheColor, TheLineWidth, TPenStyle::Solid);
  TheGraph.Polyline(points);
}

void TPump::DrawOperatingPoint(TGraph& TheGraph, double FlowInDisplayUnits, double FluidDensity_kgs_m3, TColor TheColor,
                               int TheLineWidth) const {
  if (!(FluidDensity_kgs_m3 > 0)) return;
  const double Y = DisplayHeadAtDisplayFlow(FlowInDisplayUnits, FluidDensity_kgs_m3);
  const double dx = (TheGraph.XScaleEndValue - TheGraph.XScaleStartValue) / 24;
  const double dy = (TheGraph.YScaleEndValue - TheGraph.YScaleStartValue) / 24;
  TheGraph.SetCanvasPenData(TheColor, TheLineWidth, TPenStyle::Solid);
  const std::vector<TPointReal> mark = {
      {FlowInDisplayUnits - dx, Y}, {FlowInDisplayUnits, Y}, {FlowInDisplayUnits, Y - dy}};
  TheGraph.Polyline(mark);
}

void TPump::DrawLine(TGraph& TheGraph, double Flow1InDisplayUnits, double Head1InDisplayUnits,
                     double Flow2InDisplayUnits, double Head2InDisplayUnits, TColor TheColor, int TheLineWidth) {
  TheGraph.SetCanvasPenData(TheColor, TheLineWidth, TPenStyle::Solid);
  const std::vector<TPointReal> line = {{Flow1InDisplayUnits, Head1InDisplayUnits},
                                        {Flow2InDisplayUnits, Head2InDisplayUnits}};
  TheGraph.Polyline(line);
}

// ---- Iso-efficiency line ----

namespace {

constexpr int kIsoDiameters = 25;
// Bound on the diameters of a line: 25, or 26 when the last step is put on
// the smallest impeller; a range too narrow for its step to move the
// diameter would otherwise step forever.
constexpr std::size_t kMaxIsoSteps = 4 * kIsoDiameters;

struct TJoinStep {
  double f;
  double c;
};

using TIsoStep = TPumpIsoLineRuns::TStep;
using TIsoCrossing = TPumpIsoLineRuns::TCrossing;

// The diameters a line steps through: from the largest impeller down by a
// 24th of the range, the step that falls below the smallest put on it.
std::vector<TIsoStep> IsoLineDiameters(double Dmin, double Dmax) {
  std::vector<TIsoStep> steps;
  const double dd = (Dmax - Dmin) / (kIsoDiameters - 1);
  double D = Dmax;
  bool clamped = false;
  while (D >= Dmin - 0.000001 && dd > 0 && steps.size() < kMaxIsoSteps) {
    TIsoStep step;
    step.Diameter_m = D;
    step.Clamped = clamped;
    steps.push_back(step);
    if (D == Dmin) break;
    D -= dd;
    clamped = D < Dmin;
    if (clamped) D = Dmin;
  }
  return steps;
}

std::string IsoLineWarning(TUnit DiameterUnit, double Diameter_m) {
  return kEfficiencyCurveWarningStart + ConvertUnitToStr(unt_m, DiameterUnit, 3, Diameter_m) + " " +
         GetUnitDisplayNameNoSuffix(DiameterUnit) + " " + "\r\r" +
         "has efficiencies that do not always increase up to the BEP (Best Efficiency Point) " +
         "and decrease after the BEP." + "\r\r" +
         "i.e. the predicted efficiency curve has a 'bump' in it which may not be correct." + "\r" +
         std::string(46, '*') + "\r\r" + "To Switch Efficiency from Iso to Single Line, " + "\r" +
         "And To Move to the problem Impeller Diameter," + "\r" + "Click button below.";
}

// The crossings of one line, in display units, and the step (counted from 1)
// at which each side took its first point (0 when none).
struct TIsoLists {
  std::vector<TPointReal> left;
  std::vector<TPointReal> right;
  int sL = 0;
  int sR = 0;
};

// What a step of the left-hand pass finds: the crossing and the run's
// validity around the best-efficiency point.
struct TIsoLeftStep {
  TIsoCrossing crossing;
  bool valid = true;
  double runDiameter_m = 0;
};

// The two passes over the diameters. The left-hand pass takes the crossings
// below the best-efficiency flow from the largest impeller down, above the
// minimum flow, and stops at the first miss after a hit; every run not valid
// around the best-efficiency point is warned of in ErrorString and
// ErrorDiameter_m, the last one staying. The right-hand pass takes
// those above it the same way, but the smallest impeller is always evaluated
// once more. LeftAt(k) and RightAt(k) give step k's crossing in the order of
// the passes.
template <typename LeftAt, typename RightAt>
TIsoLists WalkIsoLine(const TPump& pump, double density, const std::vector<TIsoStep>& steps, double Fmin, double Fmax,
                      LeftAt leftAt, RightAt rightAt, std::string& ErrorString, double& ErrorDiameter_m) {
  const double Dmin = pump.PumpImpellerDiameterMin_m;
  const double Dmax = pump.PumpImpellerDiameterMax_m;
  const bool minFlowLine = pump.PumpGraphOptions.ShowMinFlowLine;
  auto display = [&](const TIsoCrossing& c) {
    return TPointReal{ConvertLiquidFlow(unt_kg_sec, pump.PumpPoints.FlowDisplayUnit, c.Flow_kgs, density),
                      ConvertGaugePressureUnit(unt_m_hd_fluid, pump.PumpPoints.HeadDisplayUnit, c.Head_mHd, density)};
  };
  TIsoLists lists;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const TIsoLeftStep step = leftAt(k);
    double m = 0;
    if (Dmax - Dmin > 0.00001 && minFlowLine) m = Fmin + (Fmax - Fmin) * (steps[k].Diameter_m - Dmin) / (Dmax - Dmin);
    bool stop = false;
    if (step.crossing.Flow_kgs > 1.1 * m) {
      lists.left.push_back(display(step.crossing));
      if (lists.sL == 0) lists.sL = static_cast<int>(k) + 1;
    } else if (lists.sL > 0) {
      stop = true;
    }
    if (!step.valid) {
      ErrorString = IsoLineWarning(pump.ImpellerDiameterDisplayUnit, step.runDiameter_m);
      ErrorDiameter_m = step.runDiameter_m;
    }
    if (stop) break;
  }
  bool stop = false;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    if (stop) {
      if (!steps[k].Clamped) break;
      stop = false;
    }
    const TIsoCrossing crossing = rightAt(k);
    if (crossing.Flow_kgs > 0) {
      lists.right.push_back(display(crossing));
      if (lists.sR == 0) lists.sR = static_cast<int>(k) + 1;
    } else if (lists.sR > 0) {
      stop = true;
    }
  }
  return lists;
}

// Joins the two sides where they come close at either end of the range, then
// draws each side with its labels.
void DrawIsoLists(TGraph& TheGraph, TIsoLists& lists, double TheEfficiency, TColor TheColor, int TheWidth,
                  TColor TheBackgroundColor, int TheBackgroundWidth) {
  std::vector<TPointReal>& left = lists.left;
  std::vector<TPointReal>& right = lists.right;
  const int sL = lists.sL;
  const int sR = lists.sR;
  const int nL = static_cast<int>(left.size());
  const int nR = static_cast<int>(right.size());
  // Join at the small-diameter end, when neither side went on to the
  // smallest impeller and both ends lie close together.
  if (nL > 1 && nR > 1 && nL < kIsoDiameters - sL + 1 && nR < kIsoDiameters - sR + 1 && std::abs(nL - nR) < 3) {
    const TPointReal L = left.back();
    const TPointReal R = right.back();
    if (0.5 * R.x < L.x && L.x < R.x && L.x > left[left.size() - 2].x && R.x < right[right.size() - 2].x) {
      constexpr std::array<TJoinStep, 5> steps = {{{0.3, 1.3}, {0.5, 1.3}, {0.6, 1}, {0.8, 1}, {0.9, 1}}};
      TPointReal P = R;
      for (const TJoinStep& s : steps) {
        P = TPointReal{P.x - (P.x - L.x) * s.f, P.y - s.f * s.f * s.c * (P.y - L.y)};
        right.push_back(P);
      }
      right.push_back(L);
    }
  }
  // Join at the large-diameter end, when neither side started at the largest
  // impeller.
  bool closedAtStart = false;
  if (sL > 1 && sR > 1 && left.size() >= 2 && right.size() >= 2) {
    const TPointReal L1 = left[0];
    const TPointReal L2 = left[1];
    const TPointReal R1 = right[0];
    const TPointReal R2 = right[1];
    if (0.5 * R1.x < L1.x && L1.x < R1.x && L1.x > L2.x && R1.x < R2.x) {
      constexpr std::array<TJoinStep, 5> steps = {{{0.9, 1}, {0.8, 1}, {0.6, 1}, {0.5, 1.2}, {0.3, 1.2}}};
      right.insert(right.begin(), 6, TPointReal{});
      // Places are counted from 1: place k + 1 is right[k].
      for (int place = 6; place >= 2; --place) {
        const TJoinStep& s = steps[static_cast<std::size_t>(place - 2)];
        const TPointReal P = right[static_cast<std::size_t>(place)];
        right[static_cast<std::size_t>(place - 1)] =
            TPointReal{L1.x - (L1.x - P.x) * s.f, L1.y - s.f * s.f * s.c * (L1.y - P.y)};
      }
      right[0] = L1;
      closedAtStart = true;
    }
  }

  ICanvas& canvas = *TheGraph.GraphCanvas;
  const int size = FontSize(TheGraph);
  canvas.Font.Size = size;
  const std::string label = std::to_string(Trunc(TheEfficiency));
  const int a = static_cast<int>(Round(1.5L * size)) + 4;
  const int b = static_cast<int>(Round(2.0L * size));
  auto labelAt = [&](const TPointReal& p, int dx, int dy) {
    int px = 0;
    int py = 0;
    if (TheGraph.GetXYpoint(p.x, p.y, px, py, false)) TheGraph.TextOut(px + dx, py + dy, label);
  };
  if (left.size() > 1) {
    TheGraph.PolylineWithBackLine(left, TheColor, TheWidth, TheBackgroundColor, TheBackgroundWidth, TPenStyle::Solid);
    canvas.Font.Color = TheColor;
    canvas.Font.Style = TFontStyles{};
    labelAt(left.front(), 1 - size, -a);
    labelAt(left.back(), 1 - size, 3);
  }
  if (right.size() > 1) {
    TheGraph.PolylineWithBackLine(right, TheColor, TheWidth, TheBackgroundColor, TheBackgroundWidth, TPenStyle::Solid);
    canvas.Font.Color = TheColor;
    canvas.Font.Style = TFontStyles{};
    if (!closedAtStart) labelAt(right.front(), 4 - size, -b);
    labelAt(right.back(), 1 - size, 3);
  }
}

// One run of the iso-efficiency lines: what
// UpdateRunningDataForSpeedAndImpellerDiameter2 at this speed and diameter
// leaves in the parts the lines read (the running points, the head curve
// against kg/s and the efficiency curve), without the fits they do not read.
// It follows that update step by step: the diameter it takes; the running
// points there; between the listed diameters, the efficiencies read off the
// three impellers' curves (these depend on the speed alone and are in the
// pump from one full update at this speed); the mass flows of the points;
// then the two fits as calcPumpCurves makes them.
void RunForIsoLineStep(TPump& pump, int Speed_rpm, double D, double density) {
  const double D0 = pump.BaseDataImpellerDiameter_m;
  const double Dmin = pump.PumpImpellerDiameterMin_m;
  const double Dmax = pump.PumpImpellerDiameterMax_m;
  double run = D;
  bool between = false;
  if (std::fabs(D - D0) <= 1e-6) {
    run = D0;
  } else if (D <= Dmin + 1e-6) {
    run = Dmin;
  } else if (D0 - 1e-6 <= D && D <= D0 + 1e-6) {
    run = D0;
  } else if (Speed_rpm == pump.BaseDataSpeed_rpm && D >= Dmax - 1e-6) {
    run = Dmax;
  } else {
    between = true;
  }
  bool valid = false;
  pump.UpdateRunningDataForSpeedAndImpellerDiameter(Speed_rpm, run, density, valid);
  TPumpPoints& points = pump.PumpPoints;
  const int n = PointCount(points);
  for (int i = 1; i <= n; ++i) points.Points[i].Flow_kgs = KgsFromM3s(points.Points[i].Flow_m3s, density);
  if (between) {
    if (n >= 1) points.Points[1].EfficiencyPercent = 0;
    if (D != D0 && n >= 2) {
      const double maxFlow = points.Points[n].Flow_kgs;
      for (int i = 2; i <= n; ++i) {
        TPumpCurvePoint& p = points.Points[i];
        p.EfficiencyPercent = pump.getEfficiencyFromQuadraticIsoEfficiencyCurves6(p.Flow_kgs, p.Head_mHd, maxFlow);
      }
      if (points.Points[n].EfficiencyPercent > points.Points[n - 1].EfficiencyPercent) {
        points.Points[n].EfficiencyPercent = points.Points[n - 1].EfficiencyPercent;
      }
    }
  }
  if (n < 3) {
    pump.PumpCurve_Qkgs_mHd.Clear();
    pump.PumpEfficiencyCurve.Clear();
    return;
  }
  std::vector<TCurvePoint> head;
  std::vector<TCurvePoint> efficiency;
  for (int i = 1; i <= n; ++i) head.push_back({points.Points[i].Flow_kgs, FluidHeadOfPoint(points, i, density)});
  // The shut-off point never takes part in the efficiency curve.
  for (int i = 2; i <= n; ++i) {
    const TPumpCurvePoint& point = points.Points[i];
    if (point.EfficiencyPercent > 0) efficiency.push_back({point.Flow_kgs, point.EfficiencyPercent});
  }
  FitCurve(pump.PumpCurve_Qkgs_mHd, head);
  FitCurve(pump.PumpEfficiencyCurve, efficiency);
}

double LastFlow_kgs(const TPump& pump) {
  const int n = PointCount(pump.PumpPoints);
  return n > 0 ? pump.PumpPoints.Points[n].Flow_kgs : 0.0;
}

}  // namespace

void TPump::DrawEfficiencyIsoLine(TGraph& TheGraph, double TheEfficiency, double FluidDensity_kgs_m3, TColor TheColor,
                                  int TheWidth, TColor TheBackgroundColor, int TheBackgroundWidth,
                                  std::string& ErrorString, double& ErrorDiameter_m) {
  if (!(FluidDensity_kgs_m3 > 0)) return;
  const int keptSpeed = Speed_rpm;
  const double keptDiameter = ImpellerDiameter_m;
  const double Dmin = PumpImpellerDiameterMin_m;
  const double Dmax = PumpImpellerDiameterMax_m;
  const double density = FluidDensity_kgs_m3;
  bool valid = false;

  UpdateRunningDataForSpeedAndImpellerDiameter2(keptSpeed, Dmin, density, valid);
  const double Fmin = LastFlow_kgs(*this) * PumpGraphOptions.MinDiamMinFlowPercent / 100;
  UpdateRunningDataForSpeedAndImpellerDiameter2(keptSpeed, Dmax, density, valid);
  const double Fmax = LastFlow_kgs(*this) * PumpGraphOptions.MaxDiamMinFlowPercent / 100;

  // Each step re-runs the pump at its diameter.
  const std::vector<TIsoStep> steps = IsoLineDiameters(Dmin, Dmax);
  auto leftAt = [&](std::size_t k) {
    UpdateRunningDataForSpeedAndImpellerDiameter2(keptSpeed, steps[k].Diameter_m, density, valid);
    TIsoLeftStep step;
    GetLHSFlowAndHeadPointsBeforeBEPAtEfficency(TheEfficiency, density, step.crossing.Flow_kgs, step.crossing.Head_mHd);
    step.valid = isEfficiencyCurveValidAroundBEP();
    step.runDiameter_m = ImpellerDiameter_m;
    return step;
  };
  auto rightAt = [&](std::size_t k) {
    UpdateRunningDataForSpeedAndImpellerDiameter2(keptSpeed, steps[k].Diameter_m, density, valid);
    TIsoCrossing crossing;
    GetRHSFlowAndHeadPointsAfterBEPAtEfficency(TheEfficiency, density, crossing.Flow_kgs, crossing.Head_mHd, 0);
    return crossing;
  };
  TIsoLists lists = WalkIsoLine(*this, density, steps, Fmin, Fmax, leftAt, rightAt, ErrorString, ErrorDiameter_m);
  DrawIsoLists(TheGraph, lists, TheEfficiency, TheColor, TheWidth, TheBackgroundColor, TheBackgroundWidth);

  Speed_rpm = keptSpeed;
  ImpellerDiameter_m = keptDiameter;
  UpdateRunningDataForSpeedAndImpellerDiameter2(keptSpeed, keptDiameter, density, valid);
}

// A run at a diameter depends on nothing but that diameter when every update
// of the runs works from the base points alone: a speed and impellers that
// are not 0, running points that match the base points in count and head
// storage, and base mass flows at this density (each run recomputes them).
std::optional<TPumpIsoLineRuns> RunPumpForEfficiencyIsoLines(const TPump& ThePump,
                                                             const std::vector<double>& Efficiencies,
                                                             double FluidDensity_kgs_m3) {
  const double density = FluidDensity_kgs_m3;
  const double Dmin = ThePump.PumpImpellerDiameterMin_m;
  const double Dmax = ThePump.PumpImpellerDiameterMax_m;
  if (!(density > 0) || ThePump.Speed_rpm == 0 || ThePump.BaseDataSpeed_rpm == 0 ||
      !(ThePump.BaseDataImpellerDiameter_m > 0) || !(Dmin > 0) || !(Dmax > 0) ||
      ThePump.PumpPoints.PointsCount != ThePump.BaseDataPumpPoints.PointsCount ||
      ThePump.PumpPoints.SetHead_Stored_mH2O != ThePump.BaseDataPumpPoints.SetHead_Stored_mH2O ||
      ThePump.PumpPoints.SetNPSHr_Stored_mH2O != ThePump.BaseDataPumpPoints.SetNPSHr_Stored_mH2O) {
    return std::nullopt;
  }
  const int n = PointCount(ThePump.BaseDataPumpPoints);
  for (int i = 1; i <= n; ++i) {
    const TPumpCurvePoint& point = ThePump.BaseDataPumpPoints.Points[i];
    if (point.Flow_kgs != KgsFromM3s(point.Flow_m3s, density)) return std::nullopt;
  }

  TPumpIsoLineRuns runs;
  runs.FluidDensity_kgs_m3 = density;
  runs.Efficiencies = Efficiencies;
  runs.Steps = IsoLineDiameters(Dmin, Dmax);
  if (runs.Steps.empty()) return runs;
  TPump scratch;
  scratch.CopyPump(ThePump);
  bool valid = false;
  // The three impellers' curves at this speed, for every run.
  scratch.UpdateRunningDataForSpeedAndImpellerDiameter1(ThePump.Speed_rpm, Dmax, density, valid);
  for (TIsoStep& step : runs.Steps) {
    RunForIsoLineStep(scratch, ThePump.Speed_rpm, step.Diameter_m, density);
    step.RunDiameter_m = scratch.ImpellerDiameter_m;
    step.LastFlow_kgs = LastFlow_kgs(scratch);
    step.ValidAroundBEP = scratch.isEfficiencyCurveValidAroundBEP();
    step.Left.resize(Efficiencies.size());
    step.Right.resize(Efficiencies.size());
    for (std::size_t line = 0; line < Efficiencies.size(); ++line) {
      TIsoCrossing& left = step.Left[line];
      TIsoCrossing& right = step.Right[line];
      scratch.GetLHSFlowAndHeadPointsBeforeBEPAtEfficency(Efficiencies[line], density, left.Flow_kgs, left.Head_mHd);
      scratch.GetRHSFlowAndHeadPointsAfterBEPAtEfficency(Efficiencies[line], density, right.Flow_kgs, right.Head_mHd,
                                                         0);
    }
  }
  runs.MaxDiamLastFlow_kgs = runs.Steps.front().LastFlow_kgs;
  if (runs.Steps.back().Diameter_m == Dmin) {
    runs.MinDiamLastFlow_kgs = runs.Steps.back().LastFlow_kgs;
  } else {
    RunForIsoLineStep(scratch, ThePump.Speed_rpm, Dmin, density);
    runs.MinDiamLastFlow_kgs = LastFlow_kgs(scratch);
  }
  return runs;
}

void DrawEfficiencyIsoLine(TGraph& TheGraph, const TPump& ThePump, const TPumpIsoLineRuns& Runs, std::size_t Line,
                           TColor TheColor, int TheWidth, TColor TheBackgroundColor, int TheBackgroundWidth,
                           std::string& ErrorString, double& ErrorDiameter_m) {
  const double density = Runs.FluidDensity_kgs_m3;
  if (!(density > 0) || Line >= Runs.Efficiencies.size()) return;
  const double Fmin = Runs.MinDiamLastFlow_kgs * ThePump.PumpGraphOptions.MinDiamMinFlowPercent / 100;
  const double Fmax = Runs.MaxDiamLastFlow_kgs * ThePump.PumpGraphOptions.MaxDiamMinFlowPercent / 100;
  auto leftAt = [&](std::size_t k) {
    const TIsoStep& run = Runs.Steps[k];
    return TIsoLeftStep{run.Left[Line], run.ValidAroundBEP, run.RunDiameter_m};
  };
  auto rightAt = [&](std::size_t k) { return Runs.Steps[k].Right[Line]; };
  TIsoLists lists =
      WalkIsoLine(ThePump, density, Runs.Steps, Fmin, Fmax, leftAt, rightAt, ErrorString, ErrorDiameter_m);
  DrawIsoLists(TheGraph, lists, Runs.Efficiencies[Line], TheColor, TheWidth, TheBackgroundColor, TheBackgroundWidth);
}

}  // namespace corvane
