#include "pumps/core/pump_graph_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "engineering/util.h"
#include "items/pump_iso_lines.h"
#include "pumps/core/pump_graph_headings.h"
#include "pumps/core/pump_points_grid.h"
#include "pumps/core/pump_sheet_image.h"

namespace corvane {

namespace {

constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kSilver = 0xC0C0C0;
constexpr TColor kGreen = 0x008000;
constexpr TColor kYellow = 0x00FFFF;
constexpr int kMaxIsoLines = 500;
constexpr double kHighestIsoEfficiency = 90;

// Line widths of the screen and the printed versions.
struct TGraphLineWidths {
  int Envelope, DesignCurve, Efficiency, Highlight, NPSHr, Power, OperatingPoint;
};
constexpr TGraphLineWidths kScreenWidths{2, 2, 2, 8, 1, 1, 4};
constexpr TGraphLineWidths kPdfWidths{3, 3, 3, 10, 3, 3, 6};

int GraphPointCount(const TPumpPoints& points) { return std::clamp(points.PointsCount, 0, kMaxPumpPoints); }

double FlowToDisplay(double Flow_m3s, TUnit unit, double density) {
  return ConvertFlowUnit(unt_m3_sec, unit, Flow_m3s, density, 0, 288.15, 1.01325, std_15degC_101325Pa);
}

double HeadToDisplay(double Head_mHd, TUnit unit, double density) {
  return ConvertGaugePressureUnit(unt_m_hd_fluid, unit, Head_mHd, density);
}

std::string DiameterText(const TPump& p, double Diameter_m) {
  return FormatValue(3, ConvertUnit(unt_m, p.ImpellerDiameterDisplayUnit, Diameter_m)) + " " +
         GetUnitDisplayName(p.ImpellerDiameterDisplayUnit);
}

void SetYColours(TGraph& graph, TColor colour) {
  graph.SetYColorData(colour, colour, colour, colour, colour, colour, kSilver);
}

// The span every graph takes across the image, in percent, and the steps its
// width and height are rounded down to, in pixels.
constexpr int kPlotFromPercent = 12;
constexpr int kPlotToPercent = 95;
constexpr int kPlotWidthStep = 60;
constexpr int kPlotHeightStep = 20;

// Where the plots stand across the image and how their texts beside them are
// placed, fitted to the labels of the graph's scales (heads and flows up to
// nine digits write labels wider than the columns beside the plots were laid
// out for).
struct TPlotColumns {
  int XOrigin = 0;
  int XWidth = 0;
  int YHeadingOffset = 0;           // of the headings left of the plots
  int EfficiencyHeadingOffset = 0;  // of the efficiency heading right of them
  int XValueSpacing = 1;            // divisions from one flow label to the next
  int LeftValueTickLength = 0;      // of the Y axes left of the plots
  int EfficiencyValueTickLength = 0;
};

void PlaceGraph(TGraph& graph, int From, int To, const TPlotColumns& columns) {
  graph.SetGraphPositionByPercentages(kPlotFromPercent, kPlotToPercent, From, To, kPlotWidthStep, kPlotHeightStep);
  graph.XOrigin = columns.XOrigin;
  graph.XWidth = columns.XWidth;
}

// Pixels between two headings stacked down the left side, and between a
// heading or a label and the next label.
constexpr int kHeadingGap = 4;
// The value ticks every Y axis of the graph draws.
constexpr int kValueTickLength = 6;

// The pixels a Y heading runs, written as the plotter writes it.
int YHeadingLength(TGraph& graph, const std::string& heading) {
  ICanvas& canvas = *graph.GraphCanvas;
  const TFont saved = canvas.Font;
  canvas.Font = graph.YHeadingFont;
  canvas.Font.Escapement = 900;
  const int length = canvas.TextExtent(heading).cx;
  canvas.Font = saved;
  return length;
}

// The Y heading of the graph placed last, `Shift` pixels further down.
void DrawYHeadingShifted(TGraph& graph, int Shift) {
  const int origin = graph.pYOrigin();
  graph.SetpYOrigin(origin + Shift);
  graph.DrawYAxisHeading();
  graph.SetpYOrigin(origin);
}

void ScaleRounded(TGraph& graph, double XEnd, double YEnd, int YDivisions) {
  graph.SetGraphScaleValues(0, 0, XEnd, YEnd, 10, YDivisions);
  graph.SetXRangeToRoundOnAutoChosenValue();
  graph.SetYRangeToRoundOnAutoChosenValue();
}

int HeadDecimals(double YEnd) {
  if (YEnd < 1) return 3;
  if (YEnd < 10) return 2;
  if (YEnd < 100) return 1;
  return 0;
}

std::string FlowHeading(const TPump& p, const TPumpGraphInput& in) {
  const TUnit flowUnit = p.PumpPoints.FlowDisplayUnit;
  std::string heading = "Flow - " + GetUnitDisplayName(flowUnit);
  if (in.Fluid.FluidIsGas && !IsMassFlowUnit(flowUnit)) {
    heading += " @ " +
               FormatValueForUnit(in.DensityUnit, ConvertUnit(unt_kg_m3, in.DensityUnit, in.Fluid.density_kgs_m3)) +
               " " + GetUnitDisplayName(in.DensityUnit);
  }
  return heading;
}

std::string HeadHeading(const TPump& p, const TPumpGraphInput& in) {
  const TUnit headUnit = p.PumpPoints.HeadDisplayUnit;
  std::string heading = "Head - " + GetUnitDisplayNameNoSuffix(headUnit);
  if (IsFluidHeadUnit(headUnit)) {
    heading += " " + in.Fluid.name + " (" +
               FormatValue(0, ConvertUnit(unt_degrees_K, in.TemperatureUnit, in.Fluid.degrees_K)) +
               GetUnitDisplayName(in.TemperatureUnit) + ")";
  }
  return heading;
}

// The scale of one graph down the left side: its rows, its Y end and
// divisions, and the decimals its values are written with (-1: the head
// graph's, by its rounded end).
struct TLeftScale {
  int From, To;
  double YEnd;
  int YDivisions;
  int Decimals;
};

// The pixels of a text cell in a font.
int CellHeightOf(TGraph& graph, const TFont& font) {
  ICanvas& canvas = *graph.GraphCanvas;
  const TFont saved = canvas.Font;
  canvas.Font = font;
  const int height = canvas.TextHeight("0");
  canvas.Font = saved;
  return height;
}

int TextWidthOf(TGraph& graph, const TFont& font, const std::string& text) {
  ICanvas& canvas = *graph.GraphCanvas;
  const TFont saved = canvas.Font;
  canvas.Font = font;
  const int width = canvas.TextWidth(text);
  canvas.Font = saved;
  return width;
}

// Fits the columns beside the plots to the labels the graphs will write. As
// laid out (from 12 % to 95 % of the width, the left headings the width of
// nine digits out) the columns stay where the labels fit. Wider labels move
// the left headings out past them and the plots right; the plots end where
// the last flow label and the efficiency heading still fit on the image; the
// efficiency heading stays clear of its labels; flow labels wider than a
// division label every second, fifth or tenth line; and where the flow label
// at either end of the axis reaches past the Y axis standing there, that
// axis's value ticks reach as far, so that its value labels stand clear of it.
TPlotColumns FitPlotColumns(TGraph& graph, const std::vector<TLeftScale>& left, double XEnd, bool Efficiency,
                            bool PDFversion) {
  const int W = graph.pGraphWidth();
  graph.SetAxisHeadingOffsetsAutomatic();
  const int automatic = graph.YHeadingHorzOffset;
  const int h = CellHeightOf(graph, graph.YHeadingFont);

  int widestY = 0;
  for (const TLeftScale& scale : left) {
    graph.SetGraphPositionByPercentages(kPlotFromPercent, kPlotToPercent, scale.From, scale.To, kPlotWidthStep,
                                        kPlotHeightStep);
    ScaleRounded(graph, XEnd, scale.YEnd, scale.YDivisions);
    graph.SetYDecimalPlaces(scale.Decimals >= 0 ? scale.Decimals : HeadDecimals(graph.YScaleEndValue));
    widestY = std::max(widestY, graph.WidestYAxisValue(999));
  }
  const int laidOutWidth = graph.XWidth;
  graph.XValueIncrementSpacing = 1;
  const int widestX = graph.WidestXAxisValue(999);
  const int firstX = TextWidthOf(graph, graph.XValueFont, graph.XAxisValueText(0));
  const int lastX = TextWidthOf(graph, graph.XValueFont, graph.XAxisValueText(graph.XNumberOfDivisions));

  TPlotColumns c;
  // A value label stands its tick and 4 pixels from its axis; a flow label
  // is centred on its line.
  c.LeftValueTickLength = std::max(kValueTickLength, firstX / 2 - 4);
  c.EfficiencyValueTickLength = Efficiency ? std::max(kValueTickLength, lastX - lastX / 2 - 4) : kValueTickLength;
  // A heading's cell runs from its centre less half its height.
  c.YHeadingOffset = std::min(automatic, -(c.LeftValueTickLength + 4 + widestY + kHeadingGap + h - h / 2));
  c.XOrigin = std::max(W * kPlotFromPercent / 100, h / 2 - c.YHeadingOffset);
  c.XWidth = std::min(laidOutWidth, (W * kPlotToPercent / 100 - c.XOrigin) / kPlotWidthStep * kPlotWidthStep);

  const int efficiencyAutomatic = PDFversion ? -automatic : -static_cast<int>(Trunc(automatic * 0.6));
  const int efficiencyLeast =
      c.EfficiencyValueTickLength + 4 + TextWidthOf(graph, graph.YValueFont, "100") + kHeadingGap + h / 2;
  const int rightNeeded = std::max(widestX - widestX / 2, Efficiency ? efficiencyLeast - h / 2 + h : 0);
  while (c.XWidth > kPlotWidthStep && c.XOrigin + c.XWidth + rightNeeded > W) c.XWidth -= kPlotWidthStep;
  const int room = W - (c.XOrigin + c.XWidth) - (h - h / 2);
  c.EfficiencyHeadingOffset = std::max(efficiencyLeast, std::min(efficiencyAutomatic, room));

  const int division = c.XWidth / 10;
  for (const int spacing : {1, 2, 5, 10}) {
    c.XValueSpacing = spacing;
    if (spacing * division >= widestX + kHeadingGap) break;
  }
  return c;
}

void Say(TPumpGraphResult& r, const std::string& text) {
  r.Message = text;
  r.ShowMessage = true;
}

// The maker's data sheet, cut to the head graph's scales, faded, under its
// plot area.
void DrawSheetUnderlay(TGraph& graph, const TPump& p, const TPumpGraphInput& in) {
  const TImportedPumpSheet& sheet = p.ImportedPumpSheet;
  if (!sheet.Imported || !sheet.SaveImportedBitmap || !p.PumpGraphOptions.ShowImportedPumpSheet) return;
  const TSheetUnderlayUnits units{p.PumpPoints.FlowDisplayUnit, p.PumpPoints.HeadDisplayUnit, in.Fluid.density_kgs_m3,
                                  in.Atmosphere_bar_a};
  TRect source;
  if (!PumpSheetSourceRect(sheet, graph.XScaleEndValue, graph.YScaleEndValue, units, source)) return;
  const TRect area{graph.XOrigin, graph.YOrigin + graph.YHeight, graph.XOrigin + graph.XWidth + 1, graph.YOrigin + 1};
  const TPicture underlay = PumpSheetUnderlay(sheet, source, area.Right - area.Left, area.Bottom - area.Top);
  if (underlay.Empty()) return;
  graph.GraphCanvas->StretchDraw(area, TCanvasPicture{&underlay, 0, 0});
}

// The pump's logo in the upper right of the head graph's plot area.
void DrawLogo(TGraph& graph, const TPump& p) {
  if (!p.PumpGraphOptions.ShowImportedLogo || !p.ImportedLogoLoaded || p.ImportedLogoBitmap.Empty()) return;
  const TRect box = PumpLogoBox(graph.XOrigin, graph.XWidth, graph.YOrigin, graph.YHeight);
  ICanvas& canvas = *graph.GraphCanvas;
  canvas.Brush.Color = kWhite;
  canvas.Brush.Style = TBrushStyle::Solid;
  canvas.FillRect(box);
  int width = p.ImportedLogoBitmap.Width;
  int height = p.ImportedLogoBitmap.Height;
  if (width < 1 || height < 1) {
    TRgbImage image;
    if (!DecodePicture(p.ImportedLogoBitmap, image)) return;
    width = image.Width;
    height = image.Height;
  }
  const TRect place = PumpLogoFit(width, height, box);
  if (place.Right > place.Left && place.Bottom > place.Top) {
    canvas.StretchDraw(place, TCanvasPicture{&p.ImportedLogoBitmap, 0, 0});
  }
}

// The point on an envelope curve where its minimum flow lies, in kg/s and m of fluid.
struct TMinFlowPoint {
  double Flow_kgs = 0;
  double Head_mHd = 0;
};

}  // namespace

TPumpGraphRows PumpGraphRows(bool ShowNPSHr, bool ShowPower) {
  TPumpGraphRows rows;
  if (ShowNPSHr && ShowPower) {
    rows.HeadFrom = 43, rows.HeadTo = 92;
    rows.NPSHrFrom = 26, rows.NPSHrTo = 36;
    rows.PowerFrom = 10, rows.PowerTo = 20;
  } else if (ShowNPSHr) {
    rows.HeadFrom = 26, rows.HeadTo = 92;
    rows.NPSHrFrom = 10, rows.NPSHrTo = 20;
  } else if (ShowPower) {
    rows.HeadFrom = 26, rows.HeadTo = 92;
    rows.PowerFrom = 10, rows.PowerTo = 20;
  }
  return rows;
}

std::vector<double> PumpIsoEfficiencyValues(double Lowest, double Highest, double Step) {
  std::vector<double> values;
  double value = 5.0 * static_cast<double>(Trunc(Lowest + 1) / 5);
  if (Step > 5) value = 10.0 * static_cast<double>(Trunc(value / 10));
  while (value <= Highest && static_cast<int>(values.size()) < kMaxIsoLines) {
    values.push_back(value);
    value += Step;
  }
  if (Step == 10 && !values.empty() && Highest >= values.back() + 5 && static_cast<int>(values.size()) < kMaxIsoLines) {
    values.push_back(values.back() + 5);
  }
  return values;
}

std::string PumpSystemCurveWarning(const std::string& StaticHead, const std::string& PumpHead, const std::string& Unit,
                                   bool ResultsMode) {
  std::string text = "Warning:\r\rThe user specified static head of " + StaticHead + " " + Unit + " " +
                     "(within Graph Options) is greater than the operating pump head of " + PumpHead + " " + Unit +
                     "." + "\r\r" +
                     "Therefore the system curve cannot be drawn and will not be shown on the pump graph." + "\r\r";
  if (ResultsMode) {
    text += std::string("In Results Mode: ") +
            "The user specified static head in Graph Options can be updated to allow a system curve to be drawn on "
            "the existing " +
            "pump graph, however the pump and its options cannot be saved back to the pipe in Results Mode." + "\r\r" +
            "To permanently update the static head, the pump's Graph Options must be amended in Design Mode.";
  }
  return text;
}

TPumpGraphResult DrawPumpGraph(TGraph& PumpGraph, const TPump& ThePump, const TPumpGraphInput& Input) {
  return DrawPumpGraph(PumpGraph, ThePump, Input, TPumpIsoLineRunning::Shared);
}

TPumpGraphResult DrawPumpGraph(TGraph& PumpGraph, const TPump& ThePump, const TPumpGraphInput& Input,
                               TPumpIsoLineRunning IsoLineRunning) {
  TPumpGraphResult result;
  const TPumpGraphOptions& o = ThePump.PumpGraphOptions;
  const TGraphLineWidths& w = Input.PDFversion ? kPdfWidths : kScreenWidths;
  const double density = Input.Fluid.density_kgs_m3;
  const TUnit flowUnit = ThePump.PumpPoints.FlowDisplayUnit;
  const TUnit headUnit = ThePump.PumpPoints.HeadDisplayUnit;
  const TUnit npshrUnit = ThePump.PumpPoints.NPSHrDisplayUnit;
  bool valid = false;

  // 1. The scale reference: the pump at its speed and largest impeller.
  TPump graphPump;
  graphPump.CopyPump(ThePump);
  graphPump.UpdateRunningDataForSpeedAndImpellerDiameter1(ThePump.Speed_rpm, ThePump.PumpImpellerDiameterMax_m, density,
                                                          valid);
  double highest = 0.01;
  if (ThePump.PumpImpellerDiameterMax_m > 0 && ThePump.ImpellerDiameter_m <= ThePump.PumpImpellerDiameterMax_m) {
    graphPump.CopyRunningDataFromBaseData();
    graphPump.calcPumpCurves(density);
    highest = graphPump.GetMaxEfficiencywithEffiencyGreaterThanZero();
    graphPump.UpdateRunningDataForSpeedAndImpellerDiameter1(ThePump.Speed_rpm, ThePump.PumpImpellerDiameterMax_m,
                                                            density, valid);
  }
  const double lowest = graphPump.GetPointMinEfficiencywithEffiencyGreaterThanZero();
  highest = std::min(std::max(highest, graphPump.GetMaxEfficiencywithEffiencyGreaterThanZero()), kHighestIsoEfficiency);

  // 2. Headings.
  const std::string flowHeading = FlowHeading(ThePump, Input);
  const std::string headHeading = HeadHeading(ThePump, Input);

  // 3. Scale ends.
  double xEnd = 0;
  double yEnd = 0;
  double npshrEnd = 0;
  const int n = GraphPointCount(graphPump.PumpPoints);
  if (n > 0) {
    xEnd = FlowToDisplay(graphPump.PumpPoints.Points[n].Flow_m3s, flowUnit, density);
    double xAtMax = 0;
    double maxHead = 0;
    graphPump.PumpCurve_Qkgs_mHd->CalculateXAtMaxY(graphPump.PumpPoints.Points[1].Flow_kgs,
                                                   graphPump.PumpPoints.Points[n].Flow_kgs, xAtMax, maxHead);
    yEnd = HeadToDisplay(maxHead, headUnit, density);
    double npshr = graphPump.PumpPoints.Points[n].NPSHr_mHd;
    const int nb = GraphPointCount(graphPump.BaseDataPumpPoints);
    if (nb > 0) npshr = std::max(npshr, graphPump.BaseDataPumpPoints.Points[nb].NPSHr_mHd);
    npshrEnd = PumpHeadToDisplay(npshr, graphPump.PumpPoints.SetNPSHr_Stored_mH2O, npshrUnit, density);
  }

  // 4. A clean plotter.
  const int fontSize = Input.PDFversion ? 18 : 8;
  PumpGraph.ClearImage(kWhite);
  PumpGraph.ClearData();
  PumpGraph.SetCanvasFontData(kBlack, fontSize, TFontStyles{}, "Arial", TBrushStyle::Clear);
  PumpGraph.SetAxisFontSize(fontSize);
  PumpGraph.SelectColorArray(0);
  SetYColours(PumpGraph, kBlack);

  // The columns beside the plots, fitted to the labels of every graph shown.
  const TPumpGraphRows rows = PumpGraphRows(o.ShowNPSHr, o.ShowPower);
  double powerEnd = ThePump.GetPointMaxPower_Kw_withEffiencyGreaterThanZero();
  powerEnd = powerEnd > 0 ? ConvertUnit(unt_KW, ThePump.getPowerDisplayUnit(), powerEnd) : 1;
  std::vector<TLeftScale> leftScales = {{rows.HeadFrom, rows.HeadTo, 1.02 * yEnd, 10, -1}};
  if (o.ShowNPSHr) leftScales.push_back({rows.NPSHrFrom, rows.NPSHrTo, 1.4 * npshrEnd, 2, 2});
  if (o.ShowPower) leftScales.push_back({rows.PowerFrom, rows.PowerTo, 1.02 * powerEnd, 2, 2});
  const TPlotColumns columns =
      FitPlotColumns(PumpGraph, leftScales, 1.02 * xEnd, o.ShowEfficiencyLine, Input.PDFversion);
  PumpGraph.XValueIncrementSpacing = columns.XValueSpacing;

  // 5. The head graph's frame, and the maker's sheet under it.
  PlaceGraph(PumpGraph, rows.HeadFrom, rows.HeadTo, columns);
  ScaleRounded(PumpGraph, 1.02 * xEnd, 1.02 * yEnd, 10);
  PumpGraph.SetAxisHeadingOffsetsAutomatic();
  PumpGraph.YHeadingHorzOffset = columns.YHeadingOffset;
  DrawSheetUnderlay(PumpGraph, ThePump, Input);

  // The headings of the head, NPSHr and power graphs down the left side,
  // moved apart where centred ones would run into one another.
  const std::string npshrHeading = "NPSHr - " + GetUnitDisplayNameNoSuffix(npshrUnit);
  const std::string powerHeading = "Power " + GetUnitDisplayNameNoSuffix(ThePump.getPowerDisplayUnit());
  std::vector<TStackedHeading> stack;
  const auto stackHeading = [&](int From, int To, const std::string& Heading) {
    PlaceGraph(PumpGraph, From, To, columns);
    stack.push_back({PumpGraph.pYOrigin() + PumpGraph.pYHeight() / 2, YHeadingLength(PumpGraph, Heading)});
  };
  stackHeading(rows.HeadFrom, rows.HeadTo, headHeading);
  if (o.ShowNPSHr) stackHeading(rows.NPSHrFrom, rows.NPSHrTo, npshrHeading);
  if (o.ShowPower) stackHeading(rows.PowerFrom, rows.PowerTo, powerHeading);
  const std::vector<int> shifts = StackedHeadingShifts(stack, 0, PumpGraph.pGraphHeight(), kHeadingGap);
  const int headShift = shifts[0];
  const int npshrShift = o.ShowNPSHr ? shifts[1] : 0;
  const int powerShift = o.ShowPower ? shifts.back() : 0;

  // 6. NPSHr.
  if (o.ShowNPSHr) {
    SetYColours(PumpGraph, o.ColorNpshr);
    PumpGraph.SetYTickLengths(-2, -4, -columns.LeftValueTickLength);
    PlaceGraph(PumpGraph, rows.NPSHrFrom, rows.NPSHrTo, columns);
    ScaleRounded(PumpGraph, 1.02 * xEnd, 1.4 * npshrEnd, 2);
    PumpGraph.SetAxisHeadings(flowHeading, npshrHeading, "");
    PumpGraph.SetCanvasFontData(kBlack, PumpGraph.YValueFont.Size, TFontStyles{}, "Arial", TBrushStyle::Clear);
    PumpGraph.SetYDecimalPlaces(2);
    PumpGraph.DrawGraph(true, o.GridLinesStyle, true, true, true, true, !o.ShowPower, false, false);
    DrawYHeadingShifted(PumpGraph, npshrShift);
    ThePump.DrawNPSHrCurve(PumpGraph, density, o.ColorNpshr, w.NPSHr, LightenColor(o.ColorNpshr));
  }

  // 7. Power.
  if (o.ShowPower) {
    SetYColours(PumpGraph, o.ColorPower);
    PumpGraph.SetYTickLengths(-2, -4, -columns.LeftValueTickLength);
    PlaceGraph(PumpGraph, rows.PowerFrom, rows.PowerTo, columns);
    ScaleRounded(PumpGraph, 1.02 * xEnd, 1.02 * powerEnd, 2);
    PumpGraph.SetAxisHeadings(flowHeading, powerHeading, "");
    PumpGraph.SetYDecimalPlaces(2);
    PumpGraph.DrawGraph(true, o.GridLinesStyle, true, true, true, true, true, false, false);
    DrawYHeadingShifted(PumpGraph, powerShift);
    ThePump.DrawPowerCurve(PumpGraph, density, o.ColorPower, w.Power, LightenColor(o.ColorPower));
  }

  // 8. The head graph; the lowest graph carries the flow heading.
  SetYColours(PumpGraph, kBlack);
  PumpGraph.SetYTickLengths(-2, -4, -columns.LeftValueTickLength);
  PlaceGraph(PumpGraph, rows.HeadFrom, rows.HeadTo, columns);
  ScaleRounded(PumpGraph, 1.02 * xEnd, 1.02 * yEnd, 10);
  std::string title;
  if (o.ShowPrefOpRange) {
    double fromFlow = 0;
    double toFlow = 0;
    TUnit regionUnit = flowUnit;
    ThePump.CalcBEPFlow(density, fromFlow, toFlow, regionUnit);
    title = "Preferred Operating region between " + FormatValueForUnit(regionUnit, fromFlow) + " and " +
            FormatValueForUnit(regionUnit, toFlow) + " " + GetUnitDisplayName(regionUnit);
  }
  PumpGraph.SetAxisHeadings(o.ShowNPSHr || o.ShowPower ? "" : flowHeading, headHeading, title);
  PumpGraph.SetAxisHeadingOffsetsAutomatic();
  PumpGraph.YHeadingHorzOffset = columns.YHeadingOffset;
  PumpGraph.XGridlinesPen.Color = o.ColorGridLines;
  PumpGraph.YGridlinesPen.Color = o.ColorGridLines;
  PumpGraph.SetYDecimalPlaces(HeadDecimals(PumpGraph.YScaleEndValue));
  PumpGraph.DrawGraph(false, o.GridLinesStyle, true, true, true, true, true, false, true);
  DrawYHeadingShifted(PumpGraph, headShift);

  // 9. Iso-efficiency lines on the largest impeller's run, sharing the pump's
  // runs at the diameters they step through where these do not depend on
  // each other.
  if (o.ShowEfficiencyIso && ThePump.isEfficiencyIsobarDrawingInfoValid()) {
    const std::vector<double> values = PumpIsoEfficiencyValues(lowest, highest, o.EfficiencyIsoPercent);
    std::optional<TPumpIsoLineRuns> runs;
    if (IsoLineRunning == TPumpIsoLineRunning::Shared) runs = RunPumpForEfficiencyIsoLines(graphPump, values, density);
    for (std::size_t line = 0; line < values.size(); ++line) {
      std::string error;
      double errorDiameter_m = 0;
      if (runs) {
        DrawEfficiencyIsoLine(PumpGraph, graphPump, *runs, line, o.ColorEfficiency, w.Efficiency,
                              LightenColor(o.ColorEfficiency), w.Efficiency + 1, error, errorDiameter_m);
      } else {
        graphPump.DrawEfficiencyIsoLine(PumpGraph, values[line], density, o.ColorEfficiency, w.Efficiency,
                                        LightenColor(o.ColorEfficiency), w.Efficiency + 1, error, errorDiameter_m);
      }
      if (!error.empty() && errorDiameter_m > 0) {
        Say(result, error);
        result.ProblemImpellerDiameter_m = errorDiameter_m;
        result.ShowMoveToProblemDiam = true;
      }
    }
  }

  // 10. Preferred region.
  if (o.ShowPrefOpRange) ThePump.DrawBestEfficiencyHighlight(PumpGraph, density, o.ColorPrefOpRange, w.Highlight);

  // 11. Envelope of the smallest and largest impeller.
  TMinFlowPoint minDiamPoint;
  TMinFlowPoint maxDiamPoint;
  if (o.ShowEnvelope) {
    const double base_m = ThePump.BaseDataImpellerDiameter_m;
    for (const bool maxDiam : {false, true}) {
      const double set_m = maxDiam ? ThePump.PumpImpellerDiameterMax_m : ThePump.PumpImpellerDiameterMin_m;
      if (!(set_m > 0)) continue;
      const double used_m = maxDiam ? std::min(set_m, base_m * MaxImpellerPercentOfBase / 100)
                                    : std::max(set_m, base_m * MinImpellerPercentOfBase / 100);
      graphPump.CopyPump(ThePump);
      graphPump.CopyRunningDataFromBaseData();
      graphPump.UpdateRunningDataForSpeedAndImpellerDiameter1(ThePump.Speed_rpm, used_m, density, valid);
      graphPump.DrawFlowVersusHeadCurve(PumpGraph, density, o.ColorEnvelope, w.Envelope, LightenColor(o.ColorEnvelope));
      const int last = GraphPointCount(graphPump.PumpPoints);
      TMinFlowPoint& point = maxDiam ? maxDiamPoint : minDiamPoint;
      if (last > 0 && density > 0) {
        const double percent = maxDiam ? o.MaxDiamMinFlowPercent : o.MinDiamMinFlowPercent;
        point.Flow_kgs = graphPump.PumpPoints.Points[last].Flow_kgs * percent / 100;
        point.Head_mHd = graphPump.calcPumpHead_mHd_Fluid(point.Flow_kgs / density, density);
      }
      if (Input.PointEfficienciesShown && !Input.ResultsMode) {
        const int highlight = Input.SelectedPointOnMaxDiamCurve == maxDiam ? Input.SelectedPointNumber : 0;
        if (maxDiam) {
          graphPump.DrawMaxDiameterFlowVersusHeadPoints(PumpGraph, density, kGreen, TGraphTextPos::GraphTextNone,
                                                        highlight, kYellow);
        } else {
          graphPump.DrawMinDiameterFlowVersusHeadPoints(PumpGraph, density, kGreen, TGraphTextPos::GraphTextNone,
                                                        highlight, kYellow);
        }
      }
    }
  }

  // 12. Design curve.
  if (o.ShowDesignCurve) {
    ThePump.DrawFlowVersusHeadCurve(PumpGraph, density, o.ColorDesignCurve, w.DesignCurve,
                                    LightenColor(o.ColorDesignCurve));
  }

  // 13. Best-efficiency point.
  if ((o.ShowEfficiencyLine || o.ShowEfficiencyIso) && ThePump.GetMaxEfficiencywithEffiencyGreaterThanZero() > 0) {
    ThePump.DrawBestEfficiencyPoint(PumpGraph, density, o.ColorEfficiency, 2);
  }

  // 14. Efficiency curve on a right-hand 0-100 axis.
  if (o.ShowEfficiencyLine) {
    SetYColours(PumpGraph, o.ColorEfficiency);
    PumpGraph.SetAxisHeadingOffsetsAutomatic();
    PumpGraph.YHeadingHorzOffset = columns.EfficiencyHeadingOffset;
    PumpGraph.SetYTickLengths(2, 4, columns.EfficiencyValueTickLength);
    PumpGraph.YHeading = "Efficiency %";
    const double headEnd = PumpGraph.YScaleEndValue;
    PumpGraph.SetpYScaleEndValue(100);
    PumpGraph.SetYDecimalPlaces(0);
    PumpGraph.YAxisPen.Color = o.ColorEfficiency;
    PumpGraph.SetpXOrigin(PumpGraph.XOrigin + PumpGraph.XWidth);
    PumpGraph.DrawYAxis();
    PumpGraph.DrawYAxisValues(999);
    PumpGraph.DrawYAxisHeading();
    PumpGraph.SetpXOrigin(PumpGraph.XOrigin - PumpGraph.XWidth);
    // The curve is drawn against the 0-100 axis it is read on.
    ThePump.DrawEfficiencyCurve(PumpGraph, density, o.ColorEfficiency, w.Efficiency, LightenColor(o.ColorEfficiency));
    PumpGraph.SetpYScaleEndValue(headEnd);
    if (!ThePump.isEfficiencyCurveValidAroundBEP()) {
      Say(result,
          "Warning:\r\rThe predicted pump efficiency curve for \r\rImpeller diameter = " +
              FormatValue(3, ConvertUnit(unt_m, ThePump.ImpellerDiameterDisplayUnit, ThePump.ImpellerDiameter_m)) +
              " " + GetUnitDisplayNameNoSuffix(ThePump.ImpellerDiameterDisplayUnit) + " " + "\r\r" +
              "has efficiencies that do not always increase up to the BEP (Best Efficiency Point) " +
              "and decrease after the BEP." + "\r\r" +
              "i.e. the efficiency curve has a 'bump' in it which may not be correct." + "\r\r" +
              "Please adjust the efficiency curve multipliers " + "until this message no longer appears.");
    }
  }

  // 15. Minimum-flow line from the largest to the smallest impeller's point.
  if (o.ShowMinFlowLine && density > 0) {
    auto flow = [&](const TMinFlowPoint& p) { return FlowToDisplay(p.Flow_kgs / density, flowUnit, density); };
    auto head = [&](const TMinFlowPoint& p) { return HeadToDisplay(p.Head_mHd, headUnit, density); };
    TPump::DrawLine(PumpGraph, flow(maxDiamPoint), head(maxDiamPoint), flow(minDiamPoint), head(minDiamPoint),
                    o.ColorMinFlowLine, 3);
  }

  // 16. A solved network puts the pipe's flow in the flow field.
  std::string flowText = Input.FlowFieldText;
  if (Input.FormResultsMode && Input.PumpUseInCalc) {
    flowText = FormatValue(4, FlowToDisplay(Input.SolvedFlow_m3s, flowUnit, density));
    result.FlowFieldChanged = true;
    result.FlowFieldText = flowText;
  }

  // 17. Design point and the system curve through it.
  if (o.ShowDesignPoint && !flowText.empty()) {
    bool readable = false;
    double flow = EditToReal(flowText, readable, true, false);
    if (!readable) flow = 0;
    if (o.ShowSystemCurve && density > 0) {
      const double flow_m3s =
          ConvertFlowUnit(flowUnit, unt_m3_sec, flow, density, 0, 288.15, 1.01325, std_15degC_101325Pa);
      const double pumpHead_mHd = ThePump.calcPumpHead_mHd_Fluid(flow_m3s, density);
      if (pumpHead_mHd > o.SystemCurveHeadStart_mHd) {
        ThePump.DrawSystemCurve(PumpGraph, flow, density, o.ColorSystemCurve, w.DesignCurve,
                                LightenColor(o.ColorSystemCurve));
      } else {
        Say(result, PumpSystemCurveWarning(
                        FormatValueForUnit(headUnit, HeadToDisplay(o.SystemCurveHeadStart_mHd, headUnit, density)),
                        FormatValueForUnit(headUnit, HeadToDisplay(pumpHead_mHd, headUnit, density)),
                        GetUnitDisplayNameNoSuffix(headUnit), Input.FormResultsMode));
      }
    }
    ThePump.DrawOperatingPoint(PumpGraph, flow, density, o.ColorDesignPoint, w.OperatingPoint);
  }

  // 18. The logo.
  DrawLogo(PumpGraph, ThePump);

  // 19. The controls that go with a drawn graph.
  result.ShowEnlargeGraph = true;
  result.ShowAddLogo = !Input.FormResultsMode;
  result.ShowImageOpacity = ThePump.ImportedPumpSheet.Imported && o.ShowImportedPumpSheet;
  result.HeadFrame = {PumpGraph.XOrigin,          PumpGraph.XWidth,           PumpGraph.YOrigin,
                      PumpGraph.YHeight,          PumpGraph.XScaleStartValue, PumpGraph.XScaleEndValue,
                      PumpGraph.YScaleStartValue, PumpGraph.YScaleEndValue};
  return result;
}

std::string PumpGraphDataCheckMessage(const TPump& ThePump) {
  const double min_m = ThePump.PumpImpellerDiameterMin_m;
  const double max_m = ThePump.PumpImpellerDiameterMax_m;
  if (ThePump.isEfficiencyIsobarDrawingInfoValid() || !(min_m > 0 || max_m > 0)) return std::string();
  constexpr double kTolerance_m = 1e-6;
  const double base_m = ThePump.ImpellerDiameter_m;
  const double predictableMin_m = base_m * MinImpellerPercentOfBase / 100;
  const double predictableMax_m = base_m * MaxImpellerPercentOfBase / 100;
  if (min_m > 0 && min_m < predictableMin_m - kTolerance_m) {
    return "Re: Impeller Diameter \r\rThe data does not meet requirements to draw predicted curve for min diameter "
           "specified.\r\rMin Impeller Diameter specified as " +
           DiameterText(ThePump, min_m) + "\r\r" + "Can only predict data for impeller diameter down to " + "65" +
           "% of the diameter used to specify the base data." + "\r\r" + "Base Impeller Diameter is " +
           DiameterText(ThePump, base_m) + "\r\r" + "Min predictable diameter is " +
           DiameterText(ThePump, predictableMin_m);
  }
  if (min_m > base_m + kTolerance_m) {
    return "Re: Impeller Diameter \r\rMin impeller diameter cannot be greater than impeller diameter used to "
           "specify the base data.";
  }
  if (max_m > predictableMax_m + kTolerance_m) {
    return "Re: Impeller Diameter \r\rThe data does not meet requirements to draw predicted curve for max diameter "
           "specified.\r\rMax Impeller Diameter specified as " +
           DiameterText(ThePump, max_m) + "\r\r" + "Can only predict data for impeller diameter up to " + "140" +
           "% of the diameter used to specify the base data." + "\r" + "Base Impeller Diameter is " +
           DiameterText(ThePump, base_m) + "\r\r" + "Max predictable diameter is " +
           DiameterText(ThePump, predictableMax_m);
  }
  if (max_m > 0 && max_m < base_m - kTolerance_m) {
    return "Re: Impeller Diameter \r\rMax impeller diameter cannot be smaller than impeller diameter used to "
           "specify the base data.";
  }
  if (!ThePump.IsMinImpellerToMaxImpellerRatioOk()) {
    return std::string("The minimum impeller diameter is over \r") + "40" +
           "% less than the maximum impeller diameter. " + "\r\r" + "Check if this is correct.";
  }
  if (ThePump.isEfficiencyCurveZero() || !ThePump.isEfficiencyCurveWithinBounds()) {
    return "Re: Efficiency Data \r\rEfficiency values for each data point should be specified at between 0% and "
           "100% to allow efficiency lines to be shown on the graph.\r\r";
  }
  return "Cannot draw efficiency isobars for the current data.";
}

}  // namespace corvane
