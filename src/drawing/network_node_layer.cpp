// The node layer of the drawing pass: tanks, end pressures and joints with
// their symbols, the supply and discharge markers of joints with their
// values, and the node labels.

#include <array>
#include <string>

#include "canvas_primitives.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network_drawing_context.h"
#include "pipe_lines_and_texts.h"
#include "rounding.h"
#include "tank_symbols.h"

namespace corvane {
namespace {

// The fill of a joint by its node image 0 to 5.
constexpr std::array<TColor, 6> kJointColors = {0x00FF00, 0x008080, 0x0000FF, 0xFFFF00, 0xC0C0C0, 0x000000};
// Colour values keep blue in the high byte and red in the low one, so 0xFF0000 is blue here and
// 0x0000FF would be red.
constexpr TColor kLabelBlue = 0xFF0000;
constexpr TColor kSupplyPurple = 0x800080;
constexpr TColor kDischargeGreen = 0x008000;
constexpr TColor kUnsolvedGrey = 0xE0E0E0;
constexpr TColor kNodeWhite = 0xFFFFFF;

// Mass flows are shown at fixed conditions.
constexpr double kMassFlowPressure_bar_g = 0.0;
// 288.15 K is 15 °C and 1.01325 bar is 101325 Pa, so these match the std_15degC_101325Pa model
// passed with them; change them together.
constexpr double kMassFlowTemperature_K = 288.15;
constexpr double kMassFlowAtmosphere_bar_a = 1.01325;

// Blanks and control characters (the line break among them) removed from
// both ends.
std::string Trim(const std::string& text) {
  // The bytes are compared as unsigned char because a plain char may be signed, and then letters
  // outside ASCII would be negative and count as blanks. For a text of nothing but blanks, first
  // runs up to last and the result is empty.
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

// The label text with its leading separator dropped, trimmed.
std::string DropFirstAndTrim(const std::string& text) { return text.empty() ? text : Trim(text.substr(1)); }

// Draws one node at a time: DrawNode picks the colours, then hands over to the method for the node
// type, which draws the symbol, builds the label lines, gives an unplaced label its default offset
// and ends in DrawLines. The offset is written into the network's own node, so the next pass finds
// the label already placed.
class TNodeLayer {
 public:
  explicit TNodeLayer(TDrawingPassContext& pass) : p_(pass) {}

  void Run() {
    // Asking for the node after 0 gives the first id, and an id of 0 or less ends the loop. Nodes
    // drawn later cover earlier ones where they overlap.
    for (int id = Net().GetNextNodeId(0); id > 0; id = Net().GetNextNodeId(id)) DrawNode(id);
  }

 private:
  TNetwork& Net() { return p_.Network; }
  ICanvas& Canvas() { return p_.Canvas; }
  const TConfigOptions& Co() { return p_.Config(); }
  bool Results() const { return p_.Options.ResultsMode; }

  int Decimals(TUnit unit, TUnitAttributeEnum attribute) {
    return Co().unitPostDecimalPlacesUpdateIfOverrideOn(unit, attribute, Co().OverrideDecimalsOnSystemDrawing);
  }

  // The fluid belongs to the zone of the node, so two nodes of one network can convert their
  // pressures and flows with different densities.
  const TFluid& NodeFluid(int id) { return p_.ZoneFluidOf(Net().GetNodeFluidZoneIndex(id)); }

  std::string PressureText(double pressure_bar_g, TUnit unit, int id) {
    return ConvertAndFormatPressureDecimals(unt_Bar_G, unit, Decimals(unit, unt_pressure), pressure_bar_g,
                                            Co().Atmosphere_bar_a, NodeFluid(id).density_kgs_m3) +
           " " + GetUnitDisplayName(unit);
  }

  // Each part brings its own leading comma, so the parts can be switched on separately; callers
  // remove the first one with DropFirstAndTrim. Id 12 with the name "A" gives ",[12],A", which is
  // shown as "[12],A". With both options off the text is empty.
  std::string IdAndName(int id, const TNode& node) {
    std::string text;
    if (Co().ShowNodeId) text += ",[" + std::to_string(id) + "]";
    if (Co().ShowNodeName) text += "," + Trim(node.Name);
    return text;
  }

  std::string Elevation(const TNode& node, int decimals) {
    return ConvertUnitToStr(unt_m, Co().UnitOfElevation, decimals, node.Elevation_m) +
           GetUnitDisplayName(Co().UnitOfElevation);
  }

  void DrawNode(int id) {
    TNode& node = Net().GetNode(id);
    // The dot marks the label while dragging. It is drawn before the symbol and the texts so that
    // they stay readable on top of it.
    if (p_.DragMode) {
      DrawFilledDot(Canvas(), node.x + node.labelRelativex, node.y + node.labelRelativey + 5, 7, 0x00FFFF);
    }
    // An image index outside 0 to 5 gives black instead of reading past the table. Only joints use
    // the fill; tanks and end pressures take just the outline.
    TColor fill = node.NodeImageIndex >= 0 && node.NodeImageIndex < static_cast<int>(kJointColors.size())
                      ? kJointColors[static_cast<std::size_t>(node.NodeImageIndex)]
                      : TColor{0};
    TColor outline = 0;
    if (p_.ResultsColouring) {
      using Item = TResultsColorItemEnum;
      // Pressure, HGL and elevation replace both colours. With another item chosen, the fill from
      // the image index and the black outline stay.
      const Item item = Co().ResultsColorItem;
      if (item == Item::ResultsPressure) {
        fill = outline = Net().GetColorFromItemMinMaxValues(node.Pressure_Bar_g);
      } else if (item == Item::ResultsHGL) {
        fill = outline = Net().GetColorFromItemMinMaxValues(Net().GetNodeHGL(id));
      } else if (item == Item::ResultsElevation) {
        fill = outline = Net().GetColorFromItemMinMaxValues(node.Elevation_m);
      }
    }
    switch (node.NodeType) {
      case TNodeType::Tank:
        DrawTank(id, node, outline);
        break;
      case TNodeType::EndPressure:
        DrawEndPressure(id, node, outline);
        break;
      case TNodeType::Joint:
        DrawJoint(id, node, fill, outline);
        break;
      case TNodeType::NotSet:
        break;
    }
  }

  // The label offset must be settled before this call. An empty line still moves y on, so a
  // pressure line keeps its row when id, name and elevation are all switched off.
  void DrawLines(const TNode& node, const std::vector<std::string>& lines) {
    int y = node.y + node.labelRelativey;
    for (const std::string& line : lines) {
      DrawScaledText(Canvas(), node.x + node.labelRelativex, y, line, kLabelBlue, Co().DefaultTextSize);
      y += Co().NodeLabelSpacingY;
    }
  }

  void DrawTank(int id, TNode& node, TColor outline) {
    DrawTankSymbol(node.NodeImageIndex, Canvas(), node.x, node.y, node.LiquidColor, outline, Net().IsometricXRadAng,
                   Net().IsometricYRadAng, node.NodeScale);
    std::string first = IdAndName(id, node);
    // The carriage return separates id and name from the elevation inside one string. If no
    // elevation follows, DropFirstAndTrim removes it again, as it counts as a blank.
    if (!first.empty()) first += "\r";
    if (Co().ShowNodeElevation) {
      first += ", " +
               ConvertUnitToStr(unt_m, Co().UnitOfElevation, Decimals(Co().UnitOfElevation, unt_elevation),
                                node.Elevation_m) +
               " " + GetUnitDisplayName(Co().UnitOfElevation);
    }
    std::vector<std::string> lines{DropFirstAndTrim(first)};
    if (Co().ShowNodeTankInfo) {
      const TUnit level = Co().UnitOfLiquidLevel;
      lines.push_back(PressureText(node.Surface_Pressure_Bar_g, Co().UnitOfSurfacePressure, id) + " @ " +
                      ConvertUnitToStr(unt_m, level, Decimals(level, unt_liquid_level), node.LiquidLevel_m) +
                      GetUnitDisplayName(level));
    }
    if (Results() && Co().ShowNodePressure) lines.push_back(PressureText(node.Pressure_Bar_g, Co().UnitOfPressure, id));
    // An offset of 0,0 means the label has no place yet; one with a single zero is kept. With a
    // name 40 wide and scale 1 the label goes to -39, 18, so the name ends about at the node and
    // below it. The width is that of the name, not of the whole line.
    if (node.labelRelativex == 0 && node.labelRelativey == 0) {
      node.labelRelativex = TruncInt((1 - Canvas().TextWidth(node.Name)) * node.NodeScale);
      node.labelRelativey = TruncInt(18 * node.NodeScale);
    }
    DrawLines(node, lines);
  }

  void DrawEndPressure(int id, TNode& node, TColor outline) {
    DrawEndPressureSymbol(node.NodeImageIndex, Canvas(), node.x, node.y, 0xC0C0C0, outline, Net().IsometricXRadAng,
                          Net().IsometricYRadAng, Net().SymbolScale * node.NodeScale);
    if (Co().IsometricDrawingMode) {
      DrawIsometricLetterP(Canvas(), node.x, node.y - 1, 3, 4, 0x000000, Net().IsometricXRadAng, Net().IsometricYRadAng,
                           1.0);
    } else {
      DrawScaledText(Canvas(), node.x - 3, node.y - 6, "P", 0x000000, Co().DefaultTextSize);
    }
    std::string first = IdAndName(id, node);
    if (Co().ShowNodeElevation) first += ", " + Elevation(node, 1);
    std::vector<std::string> lines{DropFirstAndTrim(first)};
    // This pressure is shown outside results mode too, unlike the calculated pressure of tanks and
    // joints.
    if (Co().ShowNodePressure) {
      lines.push_back("  p= " + PressureText(node.Surface_Pressure_Bar_g, Co().UnitOfPressure, id));
    }
    if (node.labelRelativex == 0 && node.labelRelativey == 0) {
      node.labelRelativex = TruncInt((1 - Canvas().TextWidth(node.Name)) * node.NodeScale);
      node.labelRelativey = TruncInt(14 * node.NodeScale);
    }
    DrawLines(node, lines);
  }

  // Only the value that belongs to the flow type of the node counts. With MassFlow, 0 kg/s gives
  // false even if the volume flow is 0.5. Zero and negative values draw no marker.
  static bool HasDemand(const TNode& node, double m3s, double kgs, double scmh) {
    switch (node.JointDemandUseFlowType) {
      case TFlowType::VolumeFlow:
        return m3s > 0;
      case TFlowType::MassFlow:
        return kgs > 0;
      case TFlowType::GasFlow:
        return scmh > 0;
    }
    return false;
  }

  void DrawJoint(int id, TNode& node, TColor fill, TColor outline) {
    // In results mode a joint without a calculated pressure is greyed out, together with its
    // arrows and their texts.
    const bool unsolved = Results() && !node.IsPressureSet;
    if (HasDemand(node, node.JointSupply_m3s, node.JointSupply_kgs, node.JointSupply_SCMH)) {
      const TPoint end{node.x + node.JointSupplyRelativeX, node.y + node.JointSupplyRelativeY};
      const TColor colour = unsolved ? kUnsolvedGrey : kSupplyPurple;
      // The supply arrow runs from the marker to the node and the discharge arrow from the node to
      // the marker. The highlighted end is therefore the start here and the end there: in both
      // cases the marker, away from the node.
      DrawArrowLineHighlightStart(Canvas(), end.X, end.Y, node.x, node.y, colour, p_.DragMode);
      DrawDemandTexts(id, node, end, colour, node.JointSupply_m3s, node.JointSupply_kgs);
    }
    if (HasDemand(node, node.JointDischarge_m3s, node.JointDischarge_kgs, node.JointDischarge_SCMH)) {
      const TPoint end{node.x + node.JointDischargeRelativeX, node.y + node.JointDischargeRelativeY};
      const TColor colour = unsolved ? kUnsolvedGrey : kDischargeGreen;
      DrawArrowLineHighlightEnd(Canvas(), node.x, node.y, end.X, end.Y, colour, p_.DragMode);
      DrawDemandTexts(id, node, end, colour, node.JointDischarge_m3s, node.JointDischarge_kgs);
    }
    // This comes after the results colouring and overrides it, as there is no pressure to colour
    // by. The symbol is drawn after the arrows, so it covers their ends at the node.
    if (unsolved) {
      fill = kNodeWhite;
      outline = kUnsolvedGrey;
    }
    DrawJointSymbol(Canvas(), node.x, node.y, TruncInt(4 * node.NodeScale), fill, outline);

    std::string first = IdAndName(id, node);
    if (Co().ShowNodeElevation) {
      // DropFirstAndTrim removes one character and then trims, so it clears the two blanks as well
      // as the comma when the elevation stands alone.
      first += (Results() ? "  " : ", ") + Elevation(node, Decimals(Co().UnitOfElevation, unt_elevation));
    }
    first = DropFirstAndTrim(first);
    if (node.labelRelativex == 0 && node.labelRelativey == 0) {
      if (Co().IsometricDrawingMode) {
        node.labelRelativex = TruncInt((-3 - Canvas().TextWidth(node.Name)) * node.NodeScale);
        node.labelRelativey = TruncInt(10 * node.NodeScale);
      } else {
        // Here the whole first line is measured, so it must already be trimmed. A width of 30 at
        // scale 1 gives -34, which leaves a gap of 4 to the left of the node.
        node.labelRelativex = TruncInt((-4 - Canvas().TextWidth(first)) * node.NodeScale);
        node.labelRelativey = TruncInt(4 * node.NodeScale);
      }
    }
    std::vector<std::string> lines{first};
    if (Results() && Co().ShowNodePressure) lines.push_back(PressureText(node.Pressure_Bar_g, Co().UnitOfPressure, id));
    DrawLines(node, lines);
  }

  // The lines stack away from the node, the first one nearest the marker. With a spacing of 12 and
  // a marker at y 100, they start at 103, 116, 129 below the node, or at 87, 74, 61 above it.
  void DrawDemandTexts(int id, const TNode& node, TPoint end, TColor colour, double value_m3s, double value_kgs) {
    const TConfigOptions& co = Co();
    const TFluid& fluid = NodeFluid(id);
    const bool gas = fluid.FluidIsGas;
    const TFlowType type = node.JointDemandUseFlowType;
    const bool above = end.Y < node.y;
    const int step = (co.NodeLabelSpacingY + 1) * (above ? -1 : 1);
    const int x = end.X - 5;
    int y = above ? end.Y - 13 : end.Y + 3;
    const auto line = [&](const std::string& text) {
      DrawScaledText(Canvas(), x, y, text, colour, co.DemandTextSize);
      y += step;
    };
    // In results mode the options choose the lines; otherwise the flow type does, so a liquid gets
    // exactly one. A gas gets its gas flow and mass flow lines in either mode, whatever the
    // options say.
    if ((Results() && co.ShowPipeGasFlowRate) || (!Results() && type == TFlowType::GasFlow) || gas) {
      // The gas flow is converted from the mass flow. The SCMH value of the node only decides, in
      // HasDemand, whether the marker is drawn.
      const double gasFlow =
          ConvertFlowUnit(unt_kg_sec, co.UnitOfGasFlow, value_kgs, fluid.density_kgs_m3, fluid.pressure_bar_g,
                          fluid.degrees_K, co.Atmosphere_bar_a, co.GasFlowTemperaturePressureModel);
      // The number of decimals depends on the size of the converted value, so the conversion has
      // to come first.
      const int decimals =
          co.unitDecimalPlacesUpdateIfOverrideOn(GetUnitPostDecimalPlacesForValue(co.UnitOfGasFlow, gasFlow),
                                                 unt_gas_flow, co.OverrideDecimalsOnSystemDrawing);
      line(FormatValue(decimals, gasFlow) + " " + GetUnitDisplayName(co.UnitOfGasFlow));
    }
    if ((Results() && co.ShowPipeMassFlowRate) || (!Results() && type == TFlowType::MassFlow) || gas) {
      line(ConvertFlowUnitToStr(unt_kg_sec, co.UnitOfMassFlow, Decimals(co.UnitOfMassFlow, unt_mass_flow), value_kgs,
                                fluid.density_kgs_m3, kMassFlowPressure_bar_g, kMassFlowTemperature_K,
                                kMassFlowAtmosphere_bar_a, std_15degC_101325Pa) +
           " " + GetUnitDisplayName(co.UnitOfMassFlow));
    }
    // For a gas this is reached in results mode only. A volume flow of gas means little without
    // its conditions, so the density, pressure and temperature come on a line of their own before
    // it.
    if ((Results() && co.ShowPipeFlowRate) || (!Results() && !gas && type == TFlowType::VolumeFlow)) {
      const std::string volume =
          ConvertUnitToStr(unt_m3_sec, co.UnitOfFlow, Decimals(co.UnitOfFlow, unt_volume_flow), value_m3s) + " " +
          GetUnitDisplayName(co.UnitOfFlow);
      if (gas) {
        line("[Fluid defined at " +
             ConvertUnitToStr(unt_kg_m3, co.UnitOfDensity, Decimals(co.UnitOfDensity, unt_density),
                              fluid.density_kgs_m3) +
             " " + GetUnitDisplayName(co.UnitOfDensity) + " at " +
             ConvertAndFormatPressureDecimals(unt_Bar_G, co.UnitOfSurfacePressure,
                                              Decimals(co.UnitOfSurfacePressure, unt_pressure), fluid.pressure_bar_g,
                                              co.Atmosphere_bar_a, fluid.density_kgs_m3) +
             GetUnitDisplayName(co.UnitOfSurfacePressure) + ", " +
             ConvertUnitToStr(unt_degrees_K, co.UnitOfTemperature, 0, fluid.degrees_K) +
             GetUnitDisplayName(co.UnitOfTemperature));
        line("[Equivalent Volume at this condition is " + volume + "]");
      } else {
        line(volume);
      }
    }
  }

  // Held by reference, so the context must outlive the layer; the layer exists just for the one
  // Run call.
  TDrawingPassContext& p_;
};

}  // namespace

void DrawNetworkNodes(TDrawingPassContext& Pass) { TNodeLayer(Pass).Run(); }

}  // namespace corvane
