// The pump data sheet: one PDF page with the pump's data, its fluid, the
// design curve's key values, the operating notes, one data point and the
// pump graph, written as a document of its own or as a page of a report.

#include "pumps/pump_sheet_writer.h"

#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>

#include "drawing/painter_canvas.h"
#include "drawing/pdf_document.h"
#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "engineering/graph.h"
#include "engineering/input_validation.h"
#include "engineering/liquid_flow.h"
#include "engineering/maker_addresses.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "engineering/util.h"
#include "network/network.h"
#include "pumps/core/pump_graph_drawing.h"
#include "pumps/core/pump_sheet_layout.h"

namespace corvane {

namespace {

// Side of the square graph picture in pixels at a scaling of 1. At the 96 pixels per page unit
// used when it is placed, 1280 / 96 gives about 13.3 units before it is fitted to the page.
constexpr int kGraphPictureSize = 1280;
// Rows are counted from here on the A3 layout and may be negative: row -1, used by the top
// headings, lies at 0.5 - 0.25 = 0.25, and row 13 at 0.5 + 13 * 0.25 = 3.75.
constexpr double kFirstRow = 0.5;
constexpr double kRowHeight = 0.25;
constexpr const char* kNotSpecified = "Not Specified";

std::string PumpSheetRefusal() {
  return "The pump type must be switched to 'Set Speed' before a Pump Data Sheet can be created.\r\ri.e. You cannot "
         "create a pump data sheet when the pump type is 'Set Flow Rate' or 'Set Head Increase'.\r\r";
}

std::string PumpSheetWriteFailed(const std::string& FileName) {
  return "Cannot create Pump Data Sheet PDF with name: " + FileName + "\r\r" +
         "Check file is not already open or in use." + "\r";
}

// What one sheet shows, worked out once for both passes of a document.
struct TSheetContext {
  // Network and Pipe are borrowed pointers to the caller's objects, which must outlive the
  // context. Fluid, Paper and the scales keep their defaults until the helpers below fill them, so
  // a context is ready for a writer only after those have run.
  const TNetwork* Network = nullptr;
  const TPipe* Pipe = nullptr;
  // A copy of the caller's pump, so that changing display units and refitting the curves for the
  // sheet leaves the caller's pump as it was.
  TPump Pump;
  TFluid Fluid;
  TPaperSize Paper = TPaperSize::PaperSizeA3;
  double ScaleX = 1;
  double ScaleY = 1;
  bool OwnDocument = true;
  double DataFlow_m3s = 0;
  // Points at a picture owned by the function that builds the sheet; that picture has to live
  // until the last pass has played it.
  const QPicture* Graph = nullptr;
  int GraphSize = kGraphPictureSize;
};

// Positions of the A3 layout on the paper in use.
struct TSheetWriter {
  // Both members are references and the writer holds no state of its own, so a new one can be made
  // for each pass over the same context.
  TPdfDocument& Doc;
  const TSheetContext& C;
  double X(double x) const { return x * C.ScaleX; }
  double Y(double y) const { return y * C.ScaleY; }
  // The row is worked out on the A3 layout first and scaled afterwards, so boxes and text rows
  // keep their places relative to each other on every paper.
  double Row(int k) const { return Y(kFirstRow + k * kRowHeight); }

  // The decimals of a value: its unit's own (or the given number), or the
  // network's decimals for the quantity when it overrides those of reports.
  bool OverrideDecimals() const { return C.Network->ConfigOptions.OverrideDecimalsOnPDFReport; }
  // The two overloads differ in where the default decimals come from: this one takes them from the
  // unit, the next from a fixed number given by the caller. In both, the configuration decides
  // whether the network's own setting replaces them.
  int Dec(TUnit unit, TUnitAttributeEnum quantity) const {
    return C.Network->ConfigOptions.unitPostDecimalPlacesUpdateIfOverrideOn(unit, quantity, OverrideDecimals());
  }
  int Dec(int decimals, TUnitAttributeEnum quantity) const {
    return C.Network->ConfigOptions.unitDecimalPlacesUpdateIfOverrideOn(decimals, quantity, OverrideDecimals());
  }
  // A value in a unit with the quantity's decimals, followed by the unit.
  std::string Value(TUnit unit, TUnitAttributeEnum quantity, double value) const {
    return FormatValue(Dec(unit, quantity), value) + " " + GetUnitDisplayName(unit);
  }

  // A flow in the pump's flow unit: with the unit's own decimals, or with
  // those of the quantity when one is named.
  std::string Flow(double Flow_m3s, std::optional<TUnitAttributeEnum> quantity = std::nullopt) const {
    // The unit is that of the context's pump copy, which may have been switched to the system's
    // flow unit. The density is passed because the display unit may be one of mass flow.
    const TUnit unit = C.Pump.PumpPoints.FlowDisplayUnit;
    const double value =
        ConvertFlowUnit(unt_m3_sec, unit, Flow_m3s, C.Fluid.density_kgs_m3, 0, 288.15, 1.01325, std_15degC_101325Pa);
    return quantity ? Value(unit, *quantity, value) : FormatValueForUnit(unit, value) + " " + GetUnitDisplayName(unit);
  }
  std::string Head(double Head_mHd, TUnitAttributeEnum quantity) const {
    const TUnit unit = C.Pump.PumpPoints.HeadDisplayUnit;
    return Value(unit, quantity,
                 ConvertPressureUnit(unt_m_hd_fluid, unit, Head_mHd, C.Network->ConfigOptions.Atmosphere_bar_a,
                                     C.Fluid.density_kgs_m3));
  }
  std::string Power(double Flow_m3s, double Head_mHd, double Efficiency) const {
    // Written as a negated test so that a NaN efficiency is turned away along with zero and
    // negative ones, before the division below.
    if (!(Efficiency > 0)) return "Not known";
    // Hydraulic power divided by the efficiency as a fraction gives the power the pump takes in:
    // 10 HP at 80 % becomes 10 / 0.8 = 12.5 HP. It is then converted from HP to the pump's power
    // unit.
    const double hp = CalcHydraulicPower_HP(Flow_m3s, C.Fluid.density_kgs_m3, Head_mHd) / (Efficiency / 100);
    const TUnit unit = C.Pump.getPowerDisplayUnit();
    return FormatValue(Dec(2, unt_power), ConvertUnit(unt_HP, unit, hp)) + " " + GetUnitDisplayName(unit);
  }
  std::string Efficiency(double Percent) const { return FormatValue(Dec(2, unt_efficiency), Percent) + "%"; }
  std::string Diameter(double Diameter_m) const {
    // Zero, negative and NaN diameters all count as not given.
    if (!(Diameter_m > 0)) return kNotSpecified;
    const TUnit unit = C.Pump.ImpellerDiameterDisplayUnit;
    return FormatValue(Dec(C.Network->ConfigOptions.UnitOfDiameter, unt_diameter),
                       ConvertUnit(unt_m, unit, Diameter_m)) +
           " " + GetUnitDisplayName(unit);
  }
  static std::string Rpm(int rpm) { return rpm < 1 ? std::string(kNotSpecified) : std::to_string(rpm) + " Rpm"; }
  static std::string Text(const std::string& text) { return text.empty() ? std::string(kNotSpecified) : text; }

  void Heading(double labelX, int row, const std::string& text) {
    Doc.Font.Bold = true;
    Doc.TextOut(X(labelX), Row(row), text);
    Doc.Font.Bold = false;
  }
  void Line(double labelX, double valueX, int row, const std::string& label, const std::string& value) {
    Doc.TextOut(X(labelX), Row(row), label);
    Doc.TextOut(X(valueX), Row(row), value);
  }
  void Box(double x1, double y1, double x2, double y2) { Doc.Rectangle(X(x1), Y(y1), X(x2), Y(y2), false); }

  void Write();
};

// Lays the sheet out from the top down: the pump data box on the left, fluid over design curve in
// the middle, notes over data point on the right, then the graph below or on a page of its own. It
// only reads the context, so repeated passes give the same layout, and it throws when the graph
// has no room.
void TSheetWriter::Write() {
  const TPump& p = C.Pump;
  const TConfigOptions& config = C.Network->ConfigOptions;
  const double density = C.Fluid.density_kgs_m3;
  // Strictly wider than high; a square page is treated as portrait and keeps the graph below the
  // boxes.
  const bool landscape = Doc.Page.PageWidth > Doc.Page.PageHeight;
  // Remembered because the size is changed several times below; the last line puts it back for
  // whatever the document writes next.
  const int savedSize = Doc.Font.Size;

  // Text.
  int size = static_cast<int>(Round(10 * C.ScaleX));
  const bool smaller = C.Paper == TPaperSize::PaperSizeA1 || C.Paper == TPaperSize::PaperSizeA2 ||
                       C.Paper == TPaperSize::PaperSizeA4 || (C.Paper == TPaperSize::PaperSizeLetter && landscape);
  // These papers get text one size below the scaled one: a ScaleX of 0.7 gives 7, and 6 on A4.
  // Letter is reduced only in landscape.
  if (smaller) --size;
  Doc.Font = TPdfFont{"Arial", size, 0x000000, false};
  Doc.Pen = TPdfPen{};
  Doc.TextFormatting.Alignment = TPdfAlignment::Left;
  Doc.TextFormatting.BeforeSpace = 0.1;

  // Pump data.
  Box(0.1, 0.15, 3.3, 4.1);
  Heading(0.2, -1, "Pump Data ");
  Line(0.2, 1.2, 0, "Name: ", Text(p.Name));
  Line(0.2, 1.2, 1, "Catalog: ", Text(p.PumpCatalog));
  Line(0.2, 1.2, 2, "Manufacturer: ", Text(p.PumpManufacturer));
  Line(0.2, 1.2, 3, "Type: ", Text(p.PumpTypeKind));
  Line(0.2, 1.2, 4, "Size: ", Text(p.PumpSize));
  Line(0.2, 1.2, 5, "Stages: ", p.PumpStages < 1 ? std::string(kNotSpecified) : std::to_string(p.PumpStages));
  // Row 6 is skipped, as row 9 is further down, to leave a blank line between the groups of the
  // box.
  Line(0.2, 1.2, 7, "Speed: ", Rpm(p.Speed_rpm));
  Line(0.2, 1.2, 8, "Impeller Diam: ", Diameter(p.ImpellerDiameter_m));
  Line(0.2, 1.2, 10, "Min Speed: ", Rpm(p.PumpSpeedMinRpm));
  Line(0.2, 1.2, 11, "Max Speed: ", Rpm(p.PumpSpeedMaxRpm));
  Line(0.2, 1.2, 12, "Min Diam: ", Diameter(p.PumpImpellerDiameterMin_m));
  Line(0.2, 1.2, 13, "Max Diam: ", Diameter(p.PumpImpellerDiameterMax_m));

  // Fluid data.
  Box(3.4, 0.15, 6.6, 2.1);
  Heading(3.5, -1, "Fluid Data ");
  Line(3.5, 4.6, 0, "Fluid: ", Text(C.Fluid.name));
  Line(3.5, 4.6, 1,
       "Density: ", Value(config.UnitOfDensity, unt_density, ConvertUnit(unt_kg_m3, config.UnitOfDensity, density)));
  Line(3.5, 4.6, 2, "Viscosity: ", FormatValue(Dec(4, unt_viscosity), C.Fluid.centipoise) + " cP");
  Line(3.5, 4.6, 3, "Temperature: ",
       Value(config.UnitOfTemperature, unt_temperature,
             ConvertUnit(unt_degrees_K, config.UnitOfTemperature, C.Fluid.degrees_K)));
  // Any absolute unit, a fluid head's at the fluid's density included.
  const auto atmospheric = [&](double bar_a) {
    return Value(config.UnitOfAtmosphere, unt_atmospheric_pressure,
                 ConvertPressureUnit(unt_Bar_A, config.UnitOfAtmosphere, bar_a, config.Atmosphere_bar_a, density));
  };
  Line(3.5, 4.6, 4, "Vapor Pressure: ", atmospheric(C.Fluid.vapourPressure_bar_a));
  Line(3.5, 4.6, 5, "Atm Pressure: ", atmospheric(config.Atmosphere_bar_a));

  // Design curve.
  const double bepFlow_m3s = p.GetFlowAtBEP_m3s(density);
  const double bepHead_mHd = p.calcPumpHead_mHd_Fluid(bepFlow_m3s, density);
  const double bepEfficiency = p.GetPercentAtBEP();
  // The head at zero flow. It is printed twice, as a head in the pump's unit and as a pressure in
  // the network's unit.
  const double shutoff_mHd = p.calcPumpHead_mHd_Fluid(0, density);
  Box(3.4, 2.15, 6.6, 4.1);
  Heading(3.5, 7, "Design Curve ");
  Line(3.5, 4.6, 8, "Shutoff Head: ", Head(shutoff_mHd, unt_pump_head));
  Line(
      3.5, 4.6, 9, "Shutoff dP: ",
      Value(config.UnitOfPressure, unt_pressure,
            ConvertPressureUnit(unt_m_hd_fluid, config.UnitOfPressure, shutoff_mHd, config.Atmosphere_bar_a, density)));
  Line(3.5, 4.6, 10, "BEP: ", Efficiency(bepEfficiency) + " @ " + Flow(bepFlow_m3s));
  Line(3.5, 4.6, 11, "Power at BEP: ", Power(bepFlow_m3s, bepHead_mHd, bepEfficiency));
  Line(3.5, 4.6, 12, "NPSHr at BEP: ", Head(p.calcPumpNPSHr_mHd_Fluid(bepFlow_m3s, density), unt_pressure_loss));
  // The pump gives a mass flow, so dividing by the density yields m3/s: 50 kg/s at 1000 kg/m3 is
  // 0.05. Without a positive density the flow is taken as zero instead of dividing.
  const double maxFlow_m3s = density > 0 ? p.GetPointMaxFlow_kgs_withEffiencyGreaterThanZero() / density : 0;
  const double maxFlowEfficiency = p.calcPumpEfficiency(maxFlow_m3s, density);
  std::string maxFlowPower = Power(maxFlow_m3s, p.calcPumpHead_mHd_Fluid(maxFlow_m3s, density), maxFlowEfficiency);
  // The flow is added only when a power was worked out, so that "Not known" stands alone.
  if (maxFlowEfficiency > 0) maxFlowPower += " @ " + Flow(maxFlow_m3s);
  Line(3.5, 4.6, 13, "Max Flow Power: ", maxFlowPower);

  // Operating notes.
  Box(6.7, 0.15, 9.9, 2.1);
  Heading(6.8, -1, "Operating Notes ");
  Line(6.8, 7.9, 0, "Pref. Op. Region: ",
       std::to_string(p.PreferredOpRegionFromPercent) + "% - " + std::to_string(p.PreferredOpRegionToPercent) +
           "% of BEP");
  // The unit is printed once, after the upper end. With a best-efficiency flow of 100 and a region
  // of 70 to 120 %, the ends are 70 and 120. Multiplying the flow before dividing by 100 keeps the
  // sum in floating point.
  Line(6.8, 7.9, 1, "Pref. Flow Range: ",
       FormatValueForUnit(
           p.PumpPoints.FlowDisplayUnit,
           ConvertFlowUnit(unt_m3_sec, p.PumpPoints.FlowDisplayUnit, bepFlow_m3s * p.PreferredOpRegionFromPercent / 100,
                           density, 0, 288.15, 1.01325, std_15degC_101325Pa)) +
           " - " + Flow(bepFlow_m3s * p.PreferredOpRegionToPercent / 100));
  {
    // The notes are set smaller and with a white pen. Both changes are undone straight after,
    // because the data point's box and lines follow.
    Doc.Font.Size = static_cast<int>(Round(8 * C.ScaleX));
    Doc.Pen.Color = 0xFFFFFF;
    // On Legal and Letter the right edge is a fixed distance from the value column instead of a
    // scaled one. With a ScaleX of 0.85, Legal gives 6.715 + 1.3 = 8.015 where the general rule
    // would give 8.33.
    const double right = C.Paper == TPaperSize::PaperSizeLegal    ? 7.9 * C.ScaleX + 1.3
                         : C.Paper == TPaperSize::PaperSizeLetter ? 7.9 * C.ScaleX + 1.2
                                                                  : X(9.8);
    // On the A3 layout the rectangle runs from 1.02 to 2.0, so it starts just below row 1's text
    // and ends inside the box, whose bottom is at 2.1.
    const QRectF notes(X(6.8), Row(2) + Y(0.02), right - X(6.8), Row(6) - Row(2) - Y(0.02));
    Doc.TextRect(notes, notes.x(), notes.y(), "Notes:\r" + p.NotesText());
    Doc.Font.Size = size;
    Doc.Pen.Color = 0x000000;
  }

  // Data point.
  const double flow_m3s = C.DataFlow_m3s;
  // The count is used as an index on the next line: points are numbered from 1, so six points end
  // at Points[6]. The clamp keeps a bad count inside the array, and no points gives a last flow of
  // zero.
  const int last = std::clamp(p.PumpPoints.PointsCount, 0, kMaxPumpPoints);
  const double lastFlow_m3s = last > 0 ? p.PumpPoints.Points[last].Flow_m3s : 0;
  // Outside zero to the last point's flow the head is shown as zero and not read from the fitted
  // curve beyond its data. The power line below works from this same head.
  const double head_mHd = flow_m3s >= 0 && flow_m3s <= lastFlow_m3s ? p.calcPumpHead_mHd_Fluid(flow_m3s, density) : 0;
  const double efficiency = p.calcPumpEfficiency(flow_m3s, density);
  Box(6.7, 2.15, 9.9, 4.1);
  // The exact comparison works when the flow field gave no usable value, since the data flow then
  // comes from the same best-efficiency call on the same pump and density. Any other flow counts
  // as the BEP only if it is exactly equal.
  Heading(6.8, 7, flow_m3s == bepFlow_m3s ? "Data Point (BEP)" : "Data Point");
  Line(6.8, 7.9, 8, "Flow: ", Flow(flow_m3s, unt_volume_flow));
  Line(6.8, 7.9, 9, "Head: ", Head(head_mHd, unt_pump_head));
  Line(6.8, 7.9, 10, "Efficiency: ", Efficiency(efficiency));
  Line(6.8, 7.9, 11, "Power: ", Power(flow_m3s, head_mHd, efficiency));
  Line(6.8, 7.9, 12, "NPSHr: ", Head(p.calcPumpNPSHr_mHd_Fluid(flow_m3s, density), unt_pressure_loss));

  // The graph.
  double width = C.GraphSize / 96.0;
  double height = width;
  const TPdfPageSetup& page = Doc.Page;
  // A page smaller than its margins leaves no room for the graph: the sheet
  // fails (and says so) rather than shrinking the graph for ever.
  if (ShrinkToFit(width, height, page.PageWidth - page.LeftMargin,
                  page.PageHeight - page.TopMargin - page.BottomMargin - 0.5) < 0) {
    // Both callers turn this into a message. The report's caller catches only std::runtime_error,
    // so an exception outside that family would pass through it.
    throw std::runtime_error("The pump graph does not fit the page");
  }
  // The fitted size is reduced to leave room for the frame and the text above. Letter loses more
  // height than width, so a fitted 8 by 8 becomes 6.8 by 6.0 there and 6.8 by 6.8 elsewhere.
  width *= 0.85;
  height *= C.Paper == TPaperSize::PaperSizeLetter ? 0.75 : 0.85;
  // On A3 the boxes end at 4.1 and the graph's frame starts 0.3 above this top, at 4.2.
  double top = Y(4.5);
  // A landscape page lacks the height for the graph under the boxes, so it moves to a new page,
  // and top is set again from that page's upper edge.
  if (landscape) {
    Doc.TextOut(X(0.2), top + 1, "Pump graph is shown on next page (when document is in landscape format).");
    Doc.NewPage();
    top = C.Paper == TPaperSize::PaperSizeA0   ? 1.0
          : C.Paper == TPaperSize::PaperSizeA1 ? 0.7
          : C.Paper == TPaperSize::PaperSizeA2 ? 0.5
                                               : 0.3;
  }
  Doc.Rectangle(X(0.1), top - 0.3, X(9.9), top + height + 0.1, false);
  // The whole picture is mapped onto the fitted rectangle. Without a picture the frame stays
  // empty.
  if (C.Graph != nullptr) {
    Doc.PlayPicture(QRectF(X(0.2), top, width, height), *C.Graph, QRectF(0, 0, C.GraphSize, C.GraphSize));
  }
  Doc.Font.Size = savedSize;
}

// The header band of a sheet of its own: the program's mark, the title and
// the maker's web address.
void WriteSheetHeader(TPdfDocument& Doc, TPaperSize Paper, double ScaleX) {
  Doc.BeginHeader();
  Doc.ImageSettings.Stretch = true;
  Doc.ImageSettings.Center = true;
  Doc.ImageSettings.KeepAspectRatio = true;
  Doc.ImageSettings.SourceDPI = 300;
  // The mark and the web address are placed by their distance back from the right end of this
  // width, with a distance set by hand for each paper.
  const double printable = Doc.Page.PageWidth - Doc.Page.LeftMargin - Doc.Page.RightMargin;
  const double logoOffset = Paper == TPaperSize::PaperSizeA0   ? 2.6
                            : Paper == TPaperSize::PaperSizeA1 ? 2.45
                            : Paper == TPaperSize::PaperSizeA2 ? 2.27
                            : Paper == TPaperSize::PaperSizeA3 ? 2.0
                                                               : 2.1;
  const QImage& logo = TPumpSheetWriter::CompanyLogo();
  // At 300 pixels per page unit the 600 by 100 mark measures 2.0 by 0.33, so the A3 offset of 2.0
  // makes it end exactly at the right margin.
  Doc.DrawImage(QRectF(printable - logoOffset, 0, logo.width() / 300.0, logo.height() / 300.0), logo);
  Doc.Font = TPdfFont{"Verdana", static_cast<int>(Round(10 * ScaleX)), 0x000000, false};
  Doc.TextOut(0, 0.1, "PUMP DATA SHEET generated using Corvane software");
  const double webOffset = Paper == TPaperSize::PaperSizeA0   ? 4.2
                           : Paper == TPaperSize::PaperSizeA1 ? 3.1
                           : Paper == TPaperSize::PaperSizeA2 ? 2.2
                           : Paper == TPaperSize::PaperSizeA3 ? 1.5
                           : Paper == TPaperSize::PaperSizeA4 ? 1.05
                                                              : 1.06;
  Doc.TextOut(printable - webOffset, 0.4, kMakerWebAddress);
  Doc.EndHeader();
}

// The data point's flow: the flow field's, read in the pump's flow unit;
// the best-efficiency flow when it is empty, unreadable or zero.
double DataPointFlow(const std::string& FieldText, const TPump& ThePump, double Density) {
  bool valid = false;
  const double value = EditToReal(FieldText, valid, true, false);
  if (valid && value > 0) {
    return ConvertFlowUnit(ThePump.PumpPoints.FlowDisplayUnit, unt_m3_sec, value, Density, 0, 288.15, 1.01325,
                           std_15degC_101325Pa);
  }
  return ThePump.GetFlowAtBEP_m3s(Density);
}

// The pump as the sheet shows it: in the network's power unit and, on a
// sheet of its own in results mode, in the system's flow and head units.
TSheetContext SheetContext(const TNetwork& TheNetwork, const TPipe& ThePipe, const TPump& ThePump, bool OwnDocument,
                           bool TheResultsMode) {
  const TConfigOptions& config = TheNetwork.ConfigOptions;
  TSheetContext c;
  c.Network = &TheNetwork;
  c.Pipe = &ThePipe;
  c.OwnDocument = OwnDocument;
  c.Pump.CopyPump(ThePump);
  c.Pump.PumpPoints.PowerDisplayUnit = config.UnitOfEnergy;
  // A page in a report keeps the pump's own flow and head units even in results mode.
  if (OwnDocument && TheResultsMode) {
    const TPumpFlowHeadUnits units =
        PumpResultsModeUnits(config.ShowPipeMassFlowRate, config.ShowPipeGasFlowRate, config.UnitOfMassFlow,
                             config.UnitOfFlow, config.UnitOfPressureLoss);
    c.Pump.PumpPoints.FlowDisplayUnit = units.Flow;
    c.Pump.PumpPoints.HeadDisplayUnit = units.Head;
  }
  return c;
}

// Only a Set Speed pump has a sheet; the refusal is said unless Quiet.
bool RefusedSheet(const TSheetContext& c, IPrompt& Prompt, bool Quiet) {
  if (c.Pump.PumpType == TPumpType::PumpFixedSpeed) return false;
  if (!Quiet) {
    TPromptRequest request;
    request.DlgType = TMsgDlgType::mtConfirmation;
    request.Text = PumpSheetRefusal();
    request.Buttons = {TMsgDlgBtn::mbOK};
    Prompt.Ask(request);
  }
  return true;
}

// The zone fluid, the curves fitted for its density and the paper.
void TakeFluidAndPaper(TSheetContext& c) {
  const TNetwork& network = *c.Network;
  // Zones are numbered from 1, so an index of 0 reads zone 1 and one past the end reads the last
  // zone.
  c.Fluid = network.ZoneFluid(std::clamp(c.Pipe->FluidZoneIndex, 1, kMaxFluidZones));
  c.Pump.calcPumpCurves(c.Fluid.density_kgs_m3);
  c.Paper =
      c.OwnDocument
          ? network.ConfigOptions.PDFDocumentTypePaperSize[static_cast<std::size_t>(TPDFDocumentType::PDFPumpSheet)]
          : network.ReportOptions.PaperSize;
}

// The graph, drawn once into a picture that every pass plays, its design
// point at the flow field's text.
void DrawGraphPicture(QPicture& Picture, TSheetContext& c, bool TheResultsMode, const std::string& FlowFieldText,
                      double MetaFileScaling) {
  const TConfigOptions& config = c.Network->ConfigOptions;
  const double scaling = MetaFileScaling;
  // A larger scaling gives a smaller picture: 2 gives 640 pixels. Zero and negative scalings fall
  // back to the full 1280.
  c.GraphSize = scaling != 1 && scaling > 0 ? static_cast<int>(Round(kGraphPictureSize / scaling)) : kGraphPictureSize;
  // A very large scaling could round to zero: 1280 / 5000 is 0.256. One pixel keeps the size
  // usable.
  c.GraphSize = std::max(1, c.GraphSize);
  Picture.setBoundingRect(QRect(0, 0, c.GraphSize, c.GraphSize));
  {
    // The painter lives in a block of its own so that it ends, and the recording is complete,
    // before the picture is played. The canvas and graph are declared after it and so are
    // destroyed before it.
    QPainter painter(&Picture);
    painter.setClipRect(0, 0, c.GraphSize, c.GraphSize);
    TPainterCanvas canvas(painter, TRect{0, 0, c.GraphSize, c.GraphSize});
    // The resolution of 96 matches the division by 96 that turns the picture's size into page
    // units.
    TGraph graph(canvas, 96, c.GraphSize, c.GraphSize);
    TPumpGraphInput input;
    input.PDFversion = true;
    input.Fluid = c.Fluid;
    input.DensityUnit = config.UnitOfDensity;
    input.TemperatureUnit = config.UnitOfTemperature;
    input.Atmosphere_bar_a = config.Atmosphere_bar_a;
    input.FormResultsMode = TheResultsMode;
    input.ResultsMode = TheResultsMode;
    input.PumpUseInCalc = c.Pipe->PumpUseInCalc;
    input.SolvedFlow_m3s = c.Pipe->FlowUncompressed_m3s;
    input.FlowFieldText = FlowFieldText;
    corvane::DrawPumpGraph(graph, c.Pump, input);
  }
  c.Graph = &Picture;
}

}  // namespace

TPumpSheetWriter::TPumpSheetWriter(IPrompt& Prompt, double MetaFileScaling)
    : prompt_(Prompt), metaFileScaling_(MetaFileScaling) {}

// Returns the path of the written file, or an empty string when the pump is refused, the folder
// cannot be made, or the rendering or writing fails. The user is told in each of these cases, so a
// caller need not add a message.
std::string TPumpSheetWriter::WriteSheetDocument(const TNetwork& TheNetwork, const TPipe& ThePipe, const TPump& ThePump,
                                                 const std::string& FlowFieldText, TPdfDocument& ThePDFEngine,
                                                 bool TheResultsMode, const IClock& TheClock) {
  TSheetContext c = SheetContext(TheNetwork, ThePipe, ThePump, true, TheResultsMode);
  if (RefusedSheet(c, prompt_, false)) return std::string();
  TakeFluidAndPaper(c);

  std::string folder;
  std::string reason;
  if (!EnsureWorkFolder(folder, reason)) {
    prompt_.Error("Cannot create Pump Data Sheet PDF.\r\rFailed to create folder:\r" + folder + "\r\r" + reason);
    return std::string();
  }
  // A name of its own, also for a second sheet of the same second: a sheet
  // already opened is never written over.
  const TReservedFile reserved(folder, TimeStampedFileName("Pump_Graph.pdf", TheClock));
  const std::string file = reserved.Path().string();

  QPicture graphPicture;
  DrawGraphPicture(graphPicture, c, TheResultsMode, FlowFieldText, metaFileScaling_);
  c.DataFlow_m3s = DataPointFlow(FlowFieldText, c.Pump, c.Fluid.density_kgs_m3);

  // Always portrait on the pump-sheet paper.
  TPdfDocument& doc = ThePDFEngine;
  double pageWidth = 0;
  double pageHeight = 0;
  // The page size has to be known first, because the scale factors on the next line are worked out
  // from it. In that call the page's width and height stand between the two scales.
  FitPictureToPage(c.GraphSize, c.GraphSize, 96, 96, TPageFitMode::Portrait, c.Paper, pageWidth, pageHeight);
  PaperSizeScaleFactors(TPaperSize::PaperSizeA3, c.Paper, c.ScaleX, pageWidth, pageHeight, c.ScaleY);
  doc.DocInfo.Author = "Created using Corvane";
  doc.Page.PageWidth = pageWidth;
  doc.Page.PageHeight = pageHeight;
  doc.Page.HeaderHeight = 0.8 * c.ScaleY;
  doc.Page.FooterHeight = 0.8 * c.ScaleY;
  doc.Page.TopMargin = 0.5 * c.ScaleY;
  doc.Page.BottomMargin = 0.5 * c.ScaleY;
  doc.Page.LeftMargin = 0.8 * c.ScaleX;
  doc.Page.RightMargin = 0.8 * c.ScaleX;
  const TPaperSize paper = c.Paper;
  const double scaleX = c.ScaleX;
  // Set before Render, which starts the pages, and captured by value. It is cleared after
  // rendering because the engine belongs to the caller, whose next document would otherwise get
  // this header.
  doc.OnBeginPage = [paper, scaleX](TPdfDocument& d) { WriteSheetHeader(d, paper, scaleX); };
  QByteArray bytes;
  std::string error;
  try {
    // The body may run more than once, for counting and for writing, which is why the graph and
    // the data flow are prepared beforehand and only read here.
    bytes = doc.Render([&c](TPdfDocument& d) { TSheetWriter{d, c}.Write(); });
  } catch (const std::exception&) {
    // Empty bytes stand for a failed rendering, so it ends in the same message as a failed write.
    bytes.clear();
  }
  doc.OnBeginPage = nullptr;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
  // The emptiness test comes first, so a failed rendering never reaches the file. The data pointer
  // looks into bytes, which must stay unchanged until the write is done.
  if (bytes.isEmpty() ||
      !WriteFileAtomically(file, std::span<const std::uint8_t>(data, static_cast<std::size_t>(bytes.size())), &error,
                           kWorkFileWriteOptions)) {
    prompt_.Error(PumpSheetWriteFailed(file));
    return std::string();
  }
  return file;
}

// Adds the sheet to a document already being laid out, with that document's page size and margins,
// and sets no header of its own. The caller gives the data flow in m3/s, and it is used as it
// stands.
void TPumpSheetWriter::InsertSheetPage(const TNetwork& TheNetwork, const TPipe& ThePipe, const TPump& ThePump,
                                       double DataFlow_m3s, TPdfDocument& ThePDFEngine, bool TheResultsMode) {
  // A report lays its document out twice: anything said is said once, in
  // the pass that writes.
  const bool quiet = ThePDFEngine.Counting();
  TSheetContext c = SheetContext(TheNetwork, ThePipe, ThePump, false, TheResultsMode);
  // Refusing before NewPage adds no page, and does so in the counting and the writing pass alike,
  // so their page counts agree.
  if (RefusedSheet(c, prompt_, quiet)) return;
  TakeFluidAndPaper(c);

  // The graph's design point is the data point, as the graph of a solved
  // system shows it.
  const std::string flowText =
      FormatValue(4, ConvertFlowUnit(unt_m3_sec, c.Pump.PumpPoints.FlowDisplayUnit, DataFlow_m3s,
                                     c.Fluid.density_kgs_m3, 0, 288.15, 1.01325, std_15degC_101325Pa));
  QPicture graphPicture;
  DrawGraphPicture(graphPicture, c, TheResultsMode, flowText, metaFileScaling_);
  c.DataFlow_m3s = DataFlow_m3s;

  PaperSizeScaleFactors(TPaperSize::PaperSizeA3, c.Paper, c.ScaleX, ThePDFEngine.Page.PageWidth,
                        ThePDFEngine.Page.PageHeight, c.ScaleY);
  // The sheet starts on a fresh page; in landscape, Write adds a second one for the graph.
  ThePDFEngine.NewPage();
  try {
    TSheetWriter{ThePDFEngine, c}.Write();
  } catch (const std::runtime_error&) {
    if (!quiet) prompt_.Error(PumpSheetWriteFailed(ThePump.Name));
  }
}

const QImage& TPumpSheetWriter::CompanyLogo() {
  // Drawn on the first call and kept for the life of the program, so the returned reference stays
  // valid. As it draws text, that first call needs the Qt application object to exist.
  static const QImage logo = [] {
    // The program's mark: three nodes joined by two pipes, over its name.
    QImage image(600, 100, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled before anything is drawn.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x1F, 0x4E, 0x79), 6));
    painter.drawLine(30, 35, 100, 65);
    painter.drawLine(100, 65, 170, 35);
    painter.setBrush(QColor(0xFF, 0x80, 0x00));
    // Drawn after the pipes so that the filled nodes cover the line ends.
    for (const QPoint p : {QPoint(30, 35), QPoint(100, 65), QPoint(170, 35)}) painter.drawEllipse(p, 16, 16);
    QFont font("Arial");
    // A size in pixels keeps the name within the 100-pixel height whatever the screen's
    // resolution.
    font.setPixelSize(60);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x1F, 0x4E, 0x79));
    painter.drawText(QRect(210, 0, 390, 100), Qt::AlignVCenter | Qt::AlignLeft, "Corvane");
    return image;
  }();
  return logo;
}

}  // namespace corvane
