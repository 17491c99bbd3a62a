// The input data of each kind of item as a table, one row per item: the
// sheets of the edit grid. Design data only, in the display units.

#include <cmath>
#include <functional>
#include <vector>

#include "engineering/constants.h"
#include "engineering/input_validation.h"
#include "items/record_fields.h"
#include "network/network.h"
#include "network/results_grid_cells.h"

namespace corvane {
namespace {

using results_grid::TCells;
using results_grid::TTableFill;

// Fills a string grid with the network's stored input, read from the pipes and nodes and converted
// to the units in ConfigOptions. The methods for one kind of valve, component or pump pass a type
// to a shared method, which picks the headings, a filter and a function that makes the cells, and
// hands them to PopulatePipeItemSheet. Nodes take a similar path through PopulateNodeSheet, while
// the plain pipe table is written directly. A start row of 0 means a fresh sheet, with titles in
// row 0 and units in row 1. The methods are const and hand their result back through the grid and
// TheFinishRow.
constexpr const char* kUsedInModel = "Used in Model";

// Text for the last column of the valve, component and pump sheets. It must be the last cell that
// a Values function returns, because PopulatePipeItemSheet puts the matching heading at the far
// right.
std::string UsedText(bool used) { return used ? "Yes" : "No (Not In Use)"; }

// The rows of a sheet: the rows written, and the finish row that the edit
// grid expects (1 when nothing was listed).
void FinishSheet(TTableFill& fill, int lastRow, int& TheFinishRow) { fill.Finish(lastRow, TheFinishRow, 0); }

// Writes from column 0 and only as many columns as there are cells, so a short row moves no later
// cell into place: headings, units and values must be built with the same length and order.
void SetRow(TTableFill& fill, int row, const std::vector<std::string>& cells) {
  for (int col = 0; col < static_cast<int>(cells.size()); ++col)
    fill.Set(col, row, cells[static_cast<std::size_t>(col)]);
}

}  // namespace

// Shared writer for items that sit on a pipe. It puts four pipe columns in front and a use column
// at the end, so Values must return one cell more than Headers holds. For an FCV there are 3
// headings, giving 4 + 3 + 1 = 8 columns, and Values returns 4 cells, giving 4 + 4 = 8.
void TNetwork::PopulatePipeItemSheet(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                     const std::vector<std::string>& Headers, const std::vector<std::string>& Units,
                                     const std::function<bool(const TPipe&)>& Listed,
                                     const std::function<std::vector<std::string>(const TPipe&)>& Values) const {
  TTableFill fill(TheStringGrid);
  const TConfigOptions& c = ConfigOptions;
  // Widths and headings are written only for a fresh sheet; with any other start row the grid's
  // existing headings are left as they are.
  if (TheStartRow == 0) {
    fill.Width(0, 50);
    fill.Width(1, 80);
    // These four titles, the four units below and the first four cells of each data row must
    // change together, or the item's own columns shift against their headings.
    std::vector<std::string> headers = {"Pipe Id", "Pipe Name", "Nom. Size", "Diameter"};
    headers.insert(headers.end(), Headers.begin(), Headers.end());
    // The use column has a blank title because its caption goes in the units row, where there is
    // no unit to show.
    headers.push_back("");
    std::vector<std::string> units = {"", "", "", TCells::Unit(c.UnitOfDiameter)};
    units.insert(units.end(), Units.begin(), Units.end());
    units.push_back(kUsedInModel);
    SetRow(fill, 0, headers);
    SetRow(fill, 1, units);
  }
  // Stands one above the first data row, since the loop steps before it writes. With TheStartRow 0
  // this is 1, the units row, and the first item lands in row 2. If nothing is listed it stays at
  // 1.
  int row = TheStartRow + 1;
  // Links are counted from 1 up to and including NodeLinksCount. Rows follow the order of the
  // links, not of the pipe ids, and a pipe that no link refers to gets no row.
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    // The filter must run before Values, because the Values functions for pumps and components
    // dereference pointers that only the filter has checked. Skipping before the row is stepped
    // also keeps the table free of gaps.
    if (!Listed(pipe)) continue;
    ++row;
    std::vector<std::string> cells = {std::to_string(pipeId), pipe.Name,
                                      pipe.getNominalDiameterString(c.UnitOfDiameter),
                                      ConvertAndFormatUnit(unt_m, c.UnitOfDiameter, pipe.InnerDiameter_m)};
    const std::vector<std::string> values = Values(pipe);
    cells.insert(cells.end(), values.begin(), values.end());
    SetRow(fill, row, cells);
  }
  FinishSheet(fill, row, TheFinishRow);
}

// Lists the pipe of each link with no filter. It has its own loop because its columns differ from
// the item sheets: material, class and roughness come in between, and there is no use column.
void TNetwork::PopulateStringGridPipeData(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow) const {
  TTableFill fill(TheStringGrid);
  const TConfigOptions& c = ConfigOptions;
  if (TheStartRow == 0) {
    fill.Width(0, 50);
    fill.Width(1, 80);
    SetRow(fill, 0,
           {"Pipe Id", "Pipe Name", "Nom. Size", "Material", "Sch / Class", "Diameter", "Roughness", "Length",
            "Pipe Notes"});
    SetRow(fill, 1,
           {"", "", "", "", "", TCells::Unit(c.UnitOfDiameter), TCells::Unit(c.UnitOfRoughness),
            TCells::Unit(c.UnitOfLength), ""});
  }
  // Same row counting as in PopulatePipeItemSheet: the first pipe goes to TheStartRow + 2.
  int row = TheStartRow + 1;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    ++row;
    // Nine cells in the order of the nine headings above. Roughness is formatted with a fixed 6
    // places, as it is tiny beside the other lengths: 0.000045 m would vanish at 4 places. Notes
    // are joined and their line breaks replaced so that they fit one grid cell.
    SetRow(fill, row,
           {std::to_string(pipeId), pipe.Name, pipe.getNominalDiameterString(c.UnitOfDiameter), pipe.Material,
            pipe.ScheduleClass, ConvertAndFormatUnit(unt_m, c.UnitOfDiameter, pipe.InnerDiameter_m),
            FormatValue(6, ConvertUnit(unt_m, c.UnitOfRoughness, pipe.InnerRoughness_m)),
            ConvertAndFormatUnit(unt_m, c.UnitOfLength, pipe.Length_m), LineBreaksToBlanks(JoinLines(pipe.Notes))});
  }
  FinishSheet(fill, row, TheFinishRow);
}

// Shared writer for the node sheets. Unlike PopulatePipeItemSheet it adds no headings of its own,
// so the caller's Headers and Units must cover the whole row: four common cells, those chosen by
// the switch on TheType, and the notes. That makes 7 for a tank, 6 for an end pressure and 7 for a
// joint.
void TNetwork::PopulateNodeSheet(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow, TNodeType TheType,
                                 const std::vector<std::string>& Headers, const std::vector<std::string>& Units,
                                 int Col0Width) const {
  TTableFill fill(TheStringGrid);
  const TConfigOptions& c = ConfigOptions;
  const bool gas = IsAllGasSystem();
  if (TheStartRow == 0) {
    fill.Width(0, Col0Width);
    fill.Width(1, 86);
    SetRow(fill, 0, Headers);
    SetRow(fill, 1, Units);
  }
  int row = TheStartRow + 1;
  // Walks the nodes by id: 0 asks for the first one, and a result that is not positive ends the
  // walk. The ids are shown to the user, so they are used as they are and not renumbered.
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TNode& node = GetNode(id);
    if (node.NodeType != TheType) continue;
    // The fluid is looked up for each node, since zones can differ in density, and the pressure
    // and gas flow conversions below depend on it.
    const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(id));
    const double density = fluid.density_kgs_m3;
    ++row;
    // The wording for the user differs from the type names: an EndPressure is shown as "Demand
    // Pressure", and whatever is neither tank nor end pressure as "Join Point".
    const char* typeText = TheType == TNodeType::Tank          ? "Tank"
                           : TheType == TNodeType::EndPressure ? "Demand Pressure"
                                                               : "Join Point";
    std::vector<std::string> cells = {std::to_string(id), typeText, node.Name,
                                      ConvertAndFormatUnit(unt_m, c.UnitOfElevation, node.Elevation_m)};
    // Serves both tanks and end pressures, which keep their pressure in the same field, in bar
    // gauge. The atmosphere is needed to reach an absolute unit, and the density to reach a head
    // of fluid.
    const auto surface = [&] {
      return FormatValue(GetUnitPostDecimalPlaces(c.UnitOfSurfacePressure),
                         ConvertPressureUnit(unt_Bar_G, c.UnitOfSurfacePressure, node.Surface_Pressure_Bar_g,
                                             c.Atmosphere_bar_a, density));
    };
    // The cells pushed here must follow the order of the headings given by the three callers
    // below.
    switch (TheType) {
      case TNodeType::Tank:
        cells.push_back(ConvertAndFormatUnit(unt_m, c.UnitOfLiquidLevel, node.LiquidLevel_m));
        cells.push_back(surface());
        break;
      case TNodeType::EndPressure:
        cells.push_back(surface());
        break;
      default:
        // Gas and liquid demands are held in separate fields. This test must match the one in
        // PopulateStringGridJointData, which picks the unit for the heading; otherwise figures
        // would stand under the wrong unit.
        if (gas) {
          // A gas volume depends on its pressure and temperature, so the conversion takes those of
          // the node's zone along with the configured atmosphere and reference model.
          const auto gasFlow = [&](double scmh) {
            return FormatValue(
                4, ConvertFlowUnit(unt_SCMH, c.UnitOfGasFlow, scmh, density, fluid.pressure_bar_g, fluid.degrees_K,
                                   c.Atmosphere_bar_a, c.GasFlowTemperaturePressureModel));
          };
          cells.push_back(gasFlow(node.JointSupply_SCMH));
          cells.push_back(gasFlow(node.JointDischarge_SCMH));
        } else {
          cells.push_back(ConvertAndFormatUnit(unt_m3_sec, c.UnitOfFlow, node.JointSupply_m3s));
          cells.push_back(ConvertAndFormatUnit(unt_m3_sec, c.UnitOfFlow, node.JointDischarge_m3s));
        }
        break;
    }
    // Notes are pushed after the switch because they are the last column for each node type,
    // however many cells came before.
    cells.push_back(LineBreaksToBlanks(JoinLines(node.Notes)));
    SetRow(fill, row, cells);
  }
  FinishSheet(fill, row, TheFinishRow);
}

void TNetwork::PopulateStringGridTankData(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow) const {
  const TConfigOptions& c = ConfigOptions;
  PopulateNodeSheet(TheStringGrid, TheStartRow, TheFinishRow, TNodeType::Tank,
                    {"Id", "Node Type", "Node Name", "Elevation", "Liquid Level", "Surface Press.", "Node Notes"},
                    {"", "", "", TCells::Unit(c.UnitOfElevation), TCells::Unit(c.UnitOfLiquidLevel),
                     TCells::Unit(c.UnitOfSurfacePressure), ""},
                    50);
}

// The end pressure is stored as the node's surface pressure, so its heading uses the surface
// pressure unit as well.
void TNetwork::PopulateStringGridEndPressureData(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow) const {
  const TConfigOptions& c = ConfigOptions;
  PopulateNodeSheet(TheStringGrid, TheStartRow, TheFinishRow, TNodeType::EndPressure,
                    {"Node Id", "Node Type", "Node Name", "Elevation", "End Pressure", "Node Notes"},
                    {"", "", "", TCells::Unit(c.UnitOfElevation), TCells::Unit(c.UnitOfSurfacePressure), ""}, 55);
}

void TNetwork::PopulateStringGridJointData(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow) const {
  const TConfigOptions& c = ConfigOptions;
  // One unit serves both the in flow and the out flow column, chosen by whether the whole system
  // is gas.
  const std::string flow = TCells::Unit(IsAllGasSystem() ? c.UnitOfGasFlow : c.UnitOfFlow);
  PopulateNodeSheet(
      TheStringGrid, TheStartRow, TheFinishRow, TNodeType::Joint,
      {"Node Id", "Node Type", "Node Name", "Elevation", "In Flow Demand", "Out Flow Demand", "Node Notes"},
      {"", "", "", TCells::Unit(c.UnitOfElevation), flow, flow, ""}, 55);
}

// Flow valves get a flow and a mass flow column, the pressure valves a single pressure column. The
// lambdas hold references to locals here, which is sound because PopulatePipeItemSheet calls them
// before it returns.
void TNetwork::PopulateStringGridValveData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                           int TheStartRow, int& TheFinishRow, TControlType TheType) const {
  const TConfigOptions& c = ConfigOptions;
  const bool gas = IsAllGasSystem();
  // The valve's own state decides which switch counts. With ShowInUse true and ShowNotInUse false,
  // a valve that is not in use is tested against ShowNotInUse and left out. Both true lists all
  // valves of the type, both false none.
  const auto listed = [&](const TPipe& pipe) {
    return pipe.FlowControlCount == 1 && (pipe.FlowControlUseInCalc ? ShowInUse : ShowNotInUse) &&
           pipe.FlowControl.ControlType == TheType;
  };
  if (TheType == TControlType::FCV) {
    PopulatePipeItemSheet(
        TheStringGrid, TheStartRow, TheFinishRow, {"FCV Name", "Flow Rate", "Mass Flow"},
        {"", TCells::Unit(gas ? c.UnitOfGasFlow : c.UnitOfFlow), TCells::Unit(c.UnitOfMassFlow)}, listed,
        [&](const TPipe& pipe) -> std::vector<std::string> {
          const TFlowControl& valve = pipe.FlowControl;
          const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
          // The set flow is kept in one of three fields, depending on how it was specified. The
          // unit and the value must be chosen together, and both columns are then worked out from
          // that one pair. A volume flow in m3/s is assumed unless the type says mass or gas.
          TUnit source = unt_m3_sec;
          double value = valve.FlowControl_m3s;
          if (valve.FlowControlFlowType == TFlowType::MassFlow) {
            source = unt_kg_sec;
            value = valve.FlowControl_kgs;
          } else if (valve.FlowControlFlowType == TFlowType::GasFlow) {
            source = unt_SCMH;
            value = valve.FlowControl_SCMH;
          }
          // Converts at a fixed reference state of 0 bar gauge, 288.15 K (15 degC) and 1.01325
          // bar, with the density of the pipe's zone. It gives the mass flow column in both kinds
          // of system, and the flow column when the system is not all gas.
          const auto standard = [&](TUnit target) {
            return ConvertFlowUnit(source, target, value, fluid.density_kgs_m3, 0, 288.15, 1.01325,
                                   std_15degC_101325Pa);
          };
          // In a gas system the flow is converted at the zone's own pressure and temperature and
          // shown with the places that belong to the unit. The flag is the same one that picked
          // the unit in the heading.
          const std::string flow =
              gas ? FormatValue(
                        GetUnitPostDecimalPlaces(c.UnitOfGasFlow),
                        ConvertFlowUnit(source, c.UnitOfGasFlow, value, fluid.density_kgs_m3, fluid.pressure_bar_g,
                                        fluid.degrees_K, c.Atmosphere_bar_a, c.GasFlowTemperaturePressureModel))
                  : FormatValue(4, standard(c.UnitOfFlow));
          return {valve.Name, flow, FormatValue(4, standard(c.UnitOfMassFlow)), UsedText(pipe.FlowControlUseInCalc)};
        });
    // The flow valve sheet is complete here; going on would write a pressure sheet over it.
    return;
  }
  // Used as a prefix for both headings, such as "PRV Name" and "PRV Pressure". Any type other than
  // FCV and PRV gets the BPV wording, while the filter still matches TheType exactly.
  const std::string kind = TheType == TControlType::PRV ? "PRV" : "BPV";
  PopulatePipeItemSheet(
      TheStringGrid, TheStartRow, TheFinishRow, {kind + " Name", kind + " Pressure"},
      {"", TCells::Unit(c.UnitOfSurfacePressure)}, listed, [&](const TPipe& pipe) -> std::vector<std::string> {
        const double pressure =
            ConvertPressureUnit(unt_Bar_G, c.UnitOfSurfacePressure, pipe.FlowControl.RegulatedPressure_Bar_g,
                                c.Atmosphere_bar_a, ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3);
        return {pipe.FlowControl.Name, FormatValue(4, pressure), UsedText(pipe.FlowControlUseInCalc)};
      });
}

void TNetwork::PopulateStringGridFCVData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid, int TheStartRow,
                                         int& TheFinishRow) const {
  PopulateStringGridValveData(ShowInUse, ShowNotInUse, TheStringGrid, TheStartRow, TheFinishRow, TControlType::FCV);
}
void TNetwork::PopulateStringGridPRVData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid, int TheStartRow,
                                         int& TheFinishRow) const {
  PopulateStringGridValveData(ShowInUse, ShowNotInUse, TheStringGrid, TheStartRow, TheFinishRow, TControlType::PRV);
}
void TNetwork::PopulateStringGridBPVData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid, int TheStartRow,
                                         int& TheFinishRow) const {
  PopulateStringGridValveData(ShowInUse, ShowNotInUse, TheStringGrid, TheStartRow, TheFinishRow, TControlType::BPV);
}

// The switch only prepares headings, units and a Values function; the single call at the end does
// the writing. ResultsMode matters to the orifice sheet alone.
void TNetwork::PopulateStringGridComponentData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                               int TheStartRow, int& TheFinishRow, TPressureType TheType,
                                               bool ResultsMode) const {
  const TConfigOptions& c = ConfigOptions;
  // The count is tested first so that the ComponentPressure pointer is not followed on a pipe
  // without a component. The use flag then picks the switch that applies, as for valves.
  const auto listed = [&](const TPipe& pipe) {
    return pipe.ComponentPressureCount == 1 && (pipe.ComponentPressureUseInCalc ? ShowInUse : ShowNotInUse) &&
           pipe.ComponentPressure->PressureType == TheType;
  };
  std::vector<std::string> headers;
  std::vector<std::string> units;
  std::function<std::vector<std::string>(const TPipe&)> values;
  // Builds the Values function for sheets that differ only in which coefficient they show. The
  // member pointer names the field, so coefficient(&TComponentPressure::Cv) yields name, Cv and
  // use text.
  const auto coefficient = [&](double TComponentPressure::*field) {
    // The field is captured by value because the returned lambda outlives this call; a reference
    // to the parameter would dangle by the time the rows are written.
    return [field](const TPipe& pipe) -> std::vector<std::string> {
      const TComponentPressure& component = *pipe.ComponentPressure;
      return {component.Name, FormatValue(4, component.*field), UsedText(pipe.ComponentPressureUseInCalc)};
    };
  };
  switch (TheType) {
    case TPressureType::ComponentPressureFixed:
      headers = {"Component Name", "Fixed Loss"};
      units = {"", TCells::Unit(c.UnitOfPressureLoss)};
      values = [&](const TPipe& pipe) -> std::vector<std::string> {
        const double density = ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
        // The loss is worked out on a copy: showing never writes.
        TComponentPressure component;
        component.CopyComponentPressure(*pipe.ComponentPressure);
        // The loss is computed from the pipe's flow, so it needs a mass flow: density times volume
        // flow, for instance 1000 kg/m3 * 0.01 m3/s = 10 kg/s. The result is a head in metres of
        // the fluid, and its sign is dropped so that the sheet shows a magnitude.
        const double loss_m =
            std::abs(component.calcLoss_mHd_Fluid(density * pipe.FlowUncompressed_m3s, density, pipe.InnerDiameter_m));
        return {pipe.ComponentPressure->Name,
                FormatValue(
                    4, ConvertPressureUnit(unt_m_hd_fluid, c.UnitOfPressureLoss, loss_m, c.Atmosphere_bar_a, density)),
                UsedText(pipe.ComponentPressureUseInCalc)};
      };
      break;
    // The coefficient sheets leave the unit blank and show the stored number unconverted, so
    // changing the display units does not alter them.
    case TPressureType::ComponentPressureCv:
      headers = {"Component Name", "Cv"};
      units = {"", ""};
      values = coefficient(&TComponentPressure::Cv);
      break;
    case TPressureType::ComponentPressureKv:
      headers = {"Component Name", "Kv"};
      units = {"", ""};
      values = coefficient(&TComponentPressure::Kv);
      break;
    case TPressureType::ComponentPressureSprinklerKimperial:
      headers = {"Sprinkler Name", "K (Imperial)"};
      units = {"", ""};
      values = coefficient(&TComponentPressure::SprinklerKimperial);
      break;
    case TPressureType::ComponentPressureSprinklerKmetric:
      headers = {"Sprinkler Name", "K (Metric)"};
      units = {"", ""};
      values = coefficient(&TComponentPressure::SprinklerKmetric);
      break;
    case TPressureType::ComponentPressureOrifice:
      headers = {"Orifice Name", "Orifice Diameter", "Further Information"};
      units = {"", TCells::Unit(c.UnitOfDiameter), ""};
      values = [&](const TPipe& pipe) -> std::vector<std::string> {
        const TOrifice& orifice = pipe.ComponentPressure->Orifice;
        // For an orifice sized automatically the diameter is not an input, so the edit sheet shows
        // "Auto Size" in its place. With ResultsMode true the stored D0_m is shown for these too.
        return {
            pipe.ComponentPressure->Name,
            orifice.AutoSize && !ResultsMode ? "Auto Size"
                                             : ConvertAndFormatUnit(unt_m, c.UnitOfDiameter, orifice.D0_m),
            orifice.GetOrificeEditGridInfoString(TFluid(), c.Atmosphere_bar_a, c.GasFlowTemperaturePressureModel, 0),
            UsedText(pipe.ComponentPressureUseInCalc)};
      };
      break;
    // For any other type nothing is written: the grid is untouched and TheFinishRow keeps the
    // value the caller gave it.
    default:
      return;
  }
  // The Values functions refer to locals of this method, so they must be used up by this call and
  // not kept for later.
  PopulatePipeItemSheet(TheStringGrid, TheStartRow, TheFinishRow, headers, units, listed, values);
}

void TNetwork::PopulateStringGridComponentFixedLossData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                                        int TheStartRow, int& TheFinishRow) const {
  PopulateStringGridComponentData(ShowInUse, ShowNotInUse, TheStringGrid, TheStartRow, TheFinishRow,
                                  TPressureType::ComponentPressureFixed);
}
void TNetwork::PopulateStringGridComponentCvData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                                 int TheStartRow, int& TheFinishRow) const {
  PopulateStringGridComponentData(ShowInUse, ShowNotInUse, TheStringGrid, TheStartRow, TheFinishRow,
                                  TPressureType::ComponentPressureCv);
}
void TNetwork::PopulateStringGridComponentKvData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                                 int TheStartRow, int& TheFinishRow) const {
  PopulateStringGridComponentData(ShowInUse, ShowNotInUse, TheStringGrid, TheStartRow, TheFinishRow,
                                  TPressureType::ComponentPressureKv);
}
void TNetwork::PopulateStringGridComponentSprinklerKImperial(bool ShowInUse, bool ShowNotInUse,
                                                             TStringGrid& TheStringGrid, int TheStartRow,
                                                             int& TheFinishRow) const {
  PopulateStringGridComponentData(ShowInUse, ShowNotInUse, TheStringGrid, TheStartRow, TheFinishRow,
                                  TPressureType::ComponentPressureSprinklerKimperial);
}
void TNetwork::PopulateStringGridComponentSprinklerKMetric(bool ShowInUse, bool ShowNotInUse,
                                                           TStringGrid& TheStringGrid, int TheStartRow,
                                                           int& TheFinishRow) const {
  PopulateStringGridComponentData(ShowInUse, ShowNotInUse, TheStringGrid, TheStartRow, TheFinishRow,
                                  TPressureType::ComponentPressureSprinklerKmetric);
}
// The only one of these component methods that takes ResultsMode, since its diameter column is the
// one that depends on it.
void TNetwork::PopulateStringGridComponentOrifice(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                                  int TheStartRow, int& TheFinishRow, bool ResultsMode) const {
  PopulateStringGridComponentData(ShowInUse, ShowNotInUse, TheStringGrid, TheStartRow, TheFinishRow,
                                  TPressureType::ComponentPressureOrifice, ResultsMode);
}

// Fixed flow and fixed head pumps have their own columns; all other types share the speed,
// impeller and curve layout of the default case.
void TNetwork::PopulateStringGridPumpData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                          int TheStartRow, int& TheFinishRow, TPumpType TheType) const {
  const TConfigOptions& c = ConfigOptions;
  // Any positive count passes, where valves and components need exactly 1. A pipe still gives one
  // row, filled from what pipe.Pump points to, and the count guards that pointer.
  const auto listed = [&](const TPipe& pipe) {
    return pipe.PumpCount > 0 && (pipe.PumpUseInCalc ? ShowInUse : ShowNotInUse) && pipe.Pump->PumpType == TheType;
  };
  switch (TheType) {
    case TPumpType::PumpFixedFlow:
      PopulatePipeItemSheet(
          TheStringGrid, TheStartRow, TheFinishRow, {"Pump Name", "Fixed Flow", "Mass Flow"},
          {"", TCells::Unit(c.UnitOfFlow), TCells::Unit(c.UnitOfMassFlow)}, listed,
          [&](const TPipe& pipe) -> std::vector<std::string> {
            const TPump& pump = *pipe.Pump;
            const double density = ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
            // The pump remembers whether its flow was set as mass or as volume. Only that field is
            // read, and both columns are converted from it so that they agree: 2 kg/s at 1000
            // kg/m3 gives 0.002 m3/s before the display unit is applied.
            const bool mass = pump.isSetFlowRateUsingMassFlow();
            const TUnit source = mass ? unt_kg_sec : unt_m3_sec;
            const double value = mass ? pump.SetFlowRate_kgs : pump.SetFlowRate_m3s;
            // Uses the same fixed reference state as the flow valves, with the zone's density
            // linking mass and volume.
            const auto convert = [&](TUnit target) {
              return FormatValue(
                  4, ConvertFlowUnit(source, target, value, density, 0, 288.15, 1.01325, std_15degC_101325Pa));
            };
            return {pump.Name, convert(c.UnitOfFlow), convert(c.UnitOfMassFlow), UsedText(pipe.PumpUseInCalc)};
          });
      break;
    case TPumpType::PumpFixedHead:
      PopulatePipeItemSheet(
          TheStringGrid, TheStartRow, TheFinishRow, {"Pump Name", "Pump Fixed Head"},
          {"", TCells::UnitNoSuffix(c.UnitOfPressureLoss)}, listed, [&](const TPipe& pipe) -> std::vector<std::string> {
            const TPump& pump = *pipe.Pump;
            // One field holds the head, and the flag tells whether it is in metres of water or of
            // the pumped fluid. The difference matters: 10 m at 800 kg/m3 is about 0.785 bar as
            // fluid head, but about 0.981 bar as water.
            const double head = ConvertAnyPressureUnit(
                pump.SetFixedHead_Stored_mH2O ? unt_m_H2O : unt_m_hd_fluid, c.UnitOfPressureLoss,
                pump.SetFixedHead_FluidHead_m, c.Atmosphere_bar_a, ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3);
            return {pump.Name, FormatValue(4, head), UsedText(pipe.PumpUseInCalc)};
          });
      break;
    default:
      PopulatePipeItemSheet(TheStringGrid, TheStartRow, TheFinishRow, {"Pump Name", "Speed", "Imp. Diam.", "Curve"},
                            {"", "Rpm", TCells::Unit(c.UnitOfDiameter), ""}, listed,
                            [&](const TPipe& pipe) -> std::vector<std::string> {
                              const TPump& pump = *pipe.Pump;
                              // The speed is written unconverted, which is why its heading is the
                              // fixed text "Rpm". A curve does not fit in a cell, so its column
                              // holds the same "View/Edit" text for each pump.
                              return {pump.Name, std::to_string(pump.Speed_rpm),
                                      FormatValue(4, ConvertUnit(unt_m, c.UnitOfDiameter, pump.ImpellerDiameter_m)),
                                      "View/Edit", UsedText(pipe.PumpUseInCalc)};
                            });
      break;
  }
}

void TNetwork::PopulateStringGridPumpsFixedFlowData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                                    int TheStartRow, int& TheFinishRow) const {
  PopulateStringGridPumpData(ShowInUse, ShowNotInUse, TheStringGrid, TheStartRow, TheFinishRow,
                             TPumpType::PumpFixedFlow);
}
void TNetwork::PopulateStringGridPumpsFixedHeadData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                                    int TheStartRow, int& TheFinishRow) const {
  PopulateStringGridPumpData(ShowInUse, ShowNotInUse, TheStringGrid, TheStartRow, TheFinishRow,
                             TPumpType::PumpFixedHead);
}
// PumpFixedSpeed has no case of its own in PopulateStringGridPumpData and reaches the default
// layout, while the filter still lists only pumps of this type.
void TNetwork::PopulateStringGridPumpsCurveData(bool ShowInUse, bool ShowNotInUse, TStringGrid& TheStringGrid,
                                                int TheStartRow, int& TheFinishRow) const {
  PopulateStringGridPumpData(ShowInUse, ShowNotInUse, TheStringGrid, TheStartRow, TheFinishRow,
                             TPumpType::PumpFixedSpeed);
}

}  // namespace corvane
