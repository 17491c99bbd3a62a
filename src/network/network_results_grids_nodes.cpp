// The other tables of the results: nodes, energy per pipe, friction and loss
// factors, fluid zones, pipe materials and pipe fittings, and the sheet that
// stacks every table one below the other.

#include <algorithm>
#include <vector>

#include "engineering/gas_flow.h"
#include "engineering/liquid_flow.h"
#include "network/network.h"
#include "network/results_grid_cells.h"

namespace corvane {
namespace {

using results_grid::TCells;
using results_grid::TTableFill;

// The atmosphere of a fluid's reference state in the fluid tables.
constexpr double kNodeGridReferenceAtmosphere_bar_a = 1.01325;

// Fills one row from column 0 rightwards. A list shorter than the table writes only its leading
// columns and leaves the rest untouched, which the closed pipe rows and the "No Fittings" row rely
// on.
void SetResultsRow(TTableFill& fill, int row, const std::vector<std::string>& cells) {
  for (int col = 0; col < static_cast<int>(cells.size()); ++col)
    fill.Set(col, row, cells[static_cast<std::size_t>(col)]);
}

// Anything other than unt_KW is labelled horsepower, while the figures themselves are converted to
// UnitOfEnergy, so a third energy unit would need its own label here.
std::string EnergyUnitText(const TConfigOptions& c) { return c.UnitOfEnergy == unt_KW ? "Kilowatts" : "Horsepower"; }

}  // namespace

// Works in two steps: first the compressibility factor Z at the asked pressure, then the density
// from the fluid's own density scaled to that pressure with this Z. The temperature is the fluid's
// own on both sides, so only pressure and Z change the result.
double TNetwork::GasDensityAtPressure(const TFluid& TheFluid, double ThePressure_bar_g) const {
  const TConfigOptions& c = ConfigOptions;
  // Two atmospheres are in play. The asked gauge pressure is paired with the configured
  // Atmosphere_bar_a, while the fluid's stored density and pressure are paired with the fixed
  // reference atmosphere. Swapping them would shift the density whenever the site atmosphere is
  // not 1.01325 bar.
  const double z = CalcZCompressibilityFactor(
      c.ZCompressibilityModel, ThePressure_bar_g, c.Atmosphere_bar_a, TheFluid.degrees_K, TheFluid.density_kgs_m3,
      TheFluid.pressure_bar_g, kNodeGridReferenceAtmosphere_bar_a, TheFluid.degrees_K, c.ZCompressibilityFactor);
  return CalcGasDensityAtPressure(TheFluid.density_kgs_m3, TheFluid.pressure_bar_g, kNodeGridReferenceAtmosphere_bar_a,
                                  TheFluid.degrees_K, z, ThePressure_bar_g, c.Atmosphere_bar_a);
}

// Writes two header rows, sums the pipe flows per node, then writes one row per node in the order
// GetNextNodeId gives. Headers and values are matched by position alone, so a column added to one
// list must be added at the same place, under the same condition, in the other.
void TNetwork::PopulateStringGridNodeResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                             bool OverrideDecimals) const {
  TTableFill fill(TheStringGrid);
  const TCells cells(*this, OverrideDecimals);
  const TConfigOptions& c = ConfigOptions;
  fill.Width(0, 55);
  fill.Width(1, 86);
  // This flag picks the layout: a gas system has 16 columns and no liquid level, otherwise there
  // are 17. It also switches the head column to density and the volume columns to gas flow.
  const bool gas = IsAllGasSystem();
  const std::string mass = TCells::Unit(c.UnitOfMassFlow);
  const std::string flow = TCells::Unit(gas ? c.UnitOfGasFlow : c.UnitOfFlow);
  std::vector<std::pair<std::string, std::string>> cols = {
      {"Node Id", ""}, {"Node Type", ""}, {"Node", ""}, {"Elevation", TCells::Unit(c.UnitOfElevation)}};
  if (!gas) cols.push_back({"Liquid Level", TCells::Unit(c.UnitOfLiquidLevel)});
  cols.push_back({gas ? "Outlet Press." : "Surface Press.", TCells::Unit(c.UnitOfSurfacePressure)});
  cols.push_back({"Press. at Node", TCells::Unit(c.UnitOfPressure)});
  cols.push_back(gas ? std::pair<std::string, std::string>{"Density at Node", TCells::Unit(c.UnitOfDensity)}
                     : std::pair<std::string, std::string>{"Head Press. at Node", TCells::Unit(c.UnitOfPressureLoss)});
  cols.push_back({"Demand In (Mass)", mass});
  cols.push_back({"Demand Out (Mass)", mass});
  cols.push_back({gas ? "Demand In (Gas)" : "Demand In (Vol) @ Fluid Zone Density Downstream", flow});
  cols.push_back({gas ? "Demand Out (Gas)" : "Demand Out (Vol) @ Fluid Zone Density Downstrem", flow});
  cols.push_back({"Total Flow In (Mass)", mass});
  cols.push_back({"Total Flow Out (Mass)", mass});
  cols.push_back({gas ? "Total Flow In (Gas)" : "Total Flow In (Vol) @ Fluid Zone Density Downstream", flow});
  cols.push_back({gas ? "Total Flow Out (Gas)" : "Total Flow Out (Vol) @ Fluid Zone Density Downstream", flow});
  cols.push_back({"Notes", ""});
  for (int col = 0; col < static_cast<int>(cols.size()); ++col) {
    fill.Set(col, TheStartRow, cols[static_cast<std::size_t>(col)].first);
    fill.Set(col, TheStartRow + 1, cols[static_cast<std::size_t>(col)].second);
  }

  // The flows of the open pipes into and out of each node, with their sign
  // as solved, in one walk of the links.
  const std::size_t slots = static_cast<std::size_t>(std::max(GetHighestNodeId(), 0)) + 1;
  // These sums are indexed directly by node id, so gaps in the numbering just leave zero entries,
  // and a node without open pipes reads as zero flow. The lower bound of 0 on the highest id keeps
  // at least one slot in an empty network.
  std::vector<double> pipeVolumeIn(slots, 0.0);
  std::vector<double> pipeVolumeOut(slots, 0.0);
  std::vector<double> pipeMassIn(slots, 0.0);
  std::vector<double> pipeMassOut(slots, 0.0);
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    const double flow = pipe.FlowUncompressed_m3s;
    // Pipe mass flow uses the density of the pipe's own fluid zone, whereas a node's own demand is
    // weighed further down with the density of the node's zone.
    const double mass = flow * ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
    const auto to = static_cast<std::size_t>(link.ToNodeId);
    const auto from = static_cast<std::size_t>(link.FromNodeId);
    // The ids were cast to an unsigned type, so a negative id becomes a huge number and this
    // single comparison rejects it along with ids that are too high.
    if (to < slots) {
      // A reversed pipe is not moved to the other side of the account. One solved at -0.2 m3/s
      // lowers the inflow of its to node by 0.2 and the outflow of its from node by 0.2, so in
      // minus out still balances although the totals are net figures.
      pipeVolumeIn[to] += flow;
      pipeMassIn[to] += mass;
    }
    if (from < slots) {
      pipeVolumeOut[from] += flow;
      pipeMassOut[from] += mass;
    }
  }
  // Holds the last row written, which is why it is raised before a node's cells are set. With no
  // nodes it stays on the second header row, and that is what Finish receives.
  int row = TheStartRow + 1;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TNode& node = GetNode(id);
    const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(id));
    const double density = fluid.density_kgs_m3;
    const bool joint = node.NodeType == TNodeType::Joint;
    const bool tank = node.NodeType == TNodeType::Tank;
    ++row;
    int col = 0;
    // Writes the next column and moves on, so the order of the calls is the column order. Leaving
    // one out shifts the remaining cells of the row under the wrong headers; a value that does not
    // apply therefore has to be put as "N/A".
    const auto put = [&](std::string text) { fill.Set(col++, row, std::move(text)); };
    put(std::to_string(id));
    // A node type outside these three gets an empty text, so the column still advances.
    put(tank ? "Tank" : node.NodeType == TNodeType::EndPressure ? "Demand Pressure" : joint ? "Join Point" : "");
    put(node.Name);
    put(cells.Value(unt_m, c.UnitOfElevation, unt_elevation, node.Elevation_m));
    if (!gas) put(tank ? cells.Value(unt_m, c.UnitOfLiquidLevel, unt_liquid_level, node.LiquidLevel_m) : "N/A");
    const int pressureDecimals = cells.Dec(c.UnitOfPressure, unt_pressure);
    // A joint has no surface of its own, so only tanks and demand pressures show this figure. It
    // is converted with the node's zone density because the chosen unit may be a head of fluid.
    put(joint ? "N/A"
              : TCells::Num(cells.Dec(c.UnitOfSurfacePressure, unt_pressure),
                            cells.Pressure(c.UnitOfSurfacePressure, node.Surface_Pressure_Bar_g, density)));
    put(TCells::Num(pressureDecimals, cells.Pressure(c.UnitOfPressure, node.Pressure_Bar_g, density)));
    if (gas) {
      put(cells.Value(unt_kg_m3, c.UnitOfDensity, unt_density, GasDensityAtPressure(fluid, node.Pressure_Bar_g)));
    } else {
      put(TCells::Num(cells.Dec(c.UnitOfPressureLoss, unt_pressure_loss),
                      cells.Head(c.UnitOfPressureLoss, GetNodeHGL(id), density)));
    }
    const auto massText = [&](double kgs) { return cells.Value(unt_kg_sec, c.UnitOfMassFlow, unt_mass_flow, kgs); };
    const auto volumeText = [&](double m3s) { return cells.Value(unt_m3_sec, c.UnitOfFlow, unt_volume_flow, m3s); };
    // Only joints carry a supply and a discharge. The other node types fill the same four columns
    // with "N/A" to keep the totals under their headers.
    if (joint) {
      put(massText(node.JointSupply_kgs));
      put(massText(node.JointDischarge_kgs));
      // Gas flow texts are built from the mass flow and the fluid, not from the stored volume,
      // here and in the total columns below.
      put(gas ? cells.GasFlowText(fluid, node.JointSupply_kgs) : volumeText(node.JointSupply_m3s));
      put(gas ? cells.GasFlowText(fluid, node.JointDischarge_kgs) : volumeText(node.JointDischarge_m3s));
    } else {
      for (int i = 0; i < 4; ++i) put("N/A");
    }
    const std::size_t slot = static_cast<std::size_t>(id);
    // A total is the joint's own demand plus what the pipes bring or take. A joint supplied with
    // 0.1 m3/s and fed 0.3 m3/s by pipes shows 0.4 m3/s in. For tanks and demand pressures the
    // total is the pipe flow alone.
    const double volumeIn = (joint ? node.JointSupply_m3s : 0.0) + pipeVolumeIn[slot];
    const double volumeOut = (joint ? node.JointDischarge_m3s : 0.0) + pipeVolumeOut[slot];
    // The joint's share of the mass is its volume flow times the node's zone density, not the
    // JointSupply_kgs shown in the demand column. The pipe share was already weighed with the
    // density of the pipe's zone.
    const double massIn = (joint ? node.JointSupply_m3s : 0.0) * density + pipeMassIn[slot];
    const double massOut = (joint ? node.JointDischarge_m3s : 0.0) * density + pipeMassOut[slot];
    const int massDecimals = cells.Dec(4, unt_mass_flow);
    put(TCells::Num(massDecimals, ConvertUnit(unt_kg_sec, c.UnitOfMassFlow, massIn)));
    put(TCells::Num(massDecimals, ConvertUnit(unt_kg_sec, c.UnitOfMassFlow, massOut)));
    put(gas ? cells.GasFlowText(fluid, massIn) : volumeText(volumeIn));
    put(gas ? cells.GasFlowText(fluid, massOut) : volumeText(volumeOut));
    put(TCells::NotesText(node.Notes));
  }
  fill.Finish(row, TheFinishRow);
}

// Expresses the head losses of a pipe as power, using its flow and its zone density. Three header
// rows come first, then the open pipes from NodeLinks, then the closed pipes with only an id and a
// name.
void TNetwork::PopulateStringGridEnergyResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                               bool OverrideDecimals) const {
  TTableFill fill(TheStringGrid);
  const TCells cells(*this, OverrideDecimals);
  const TConfigOptions& c = ConfigOptions;
  fill.Width(0, 50);
  fill.Width(1, 80);
  const std::string unit = EnergyUnitText(c);
  SetResultsRow(fill, TheStartRow,
                {"Pipe Id", "Pipe Name", "Energy Loss To", "Energy Loss To", "Energy Loss To", "Energy Loss To",
                 "Energy Loss To", "SUBTOTAL Loss", "Energy Loss To", "Energy Loss To", "TOTAL USED"});
  SetResultsRow(
      fill, TheStartRow + 1,
      {"", "", "Pipe Friction", "Pipe Fittings", "Pipe Components", "Pipe Control Valves", "Pump Inefficiency",
       "Pipe Items +Pump", "Discharge Pressure", "Change in Elevation", "Sum of All Items"});
  SetResultsRow(fill, TheStartRow + 2, {"", "", unit, unit, unit, unit, unit, unit, unit, unit, unit});

  const int decimals = cells.Dec(6, unt_power);
  int row = TheStartRow + 2;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    const double density = ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
    const double flow = pipe.FlowUncompressed_m3s;
    const auto power = [&](double head_m) {
      return TCells::Num(decimals, ConvertUnit(unt_KW, c.UnitOfEnergy, CalcHydraulicPower_kW(flow, density, head_m)));
    };
    // Needed where a head can drop below zero. Elevation change is negative when the pipe runs
    // downhill, and it can pull the grand total below zero too.
    const auto powerSigned = [&](double head_m) {
      return TCells::Num(decimals,
                         ConvertUnit(unt_KW, c.UnitOfEnergy, CalcHydraulicPowerSigned_kW(flow, density, head_m)));
    };
    ++row;
    fill.Set(0, row, std::to_string(link.PipeId));
    fill.Set(1, row, pipe.Name);
    fill.Set(2, row, power(pipe.PipeFrictionLoss_mHd_Fluid));
    fill.Set(3, row, power(pipe.FittingsLoss_mHd_Fluid));
    fill.Set(4, row, power(pipe.ComponentPressureLoss_mHd_Fluid));
    fill.Set(5, row, power(pipe.FlowControlLoss_mHd_Fluid));
    // Stays 0 unless a usable pump efficiency is found, so the cases that print a text in column 6
    // add nothing to the subtotal and the total.
    double inefficiency_m = 0;
    if (pipe.PumpCount <= 0) {
      fill.Set(6, row, "N/A");
    } else if (!pipe.PumpUseInCalc) {
      fill.Set(6, row, "Pump not in use");
    } else {
      // The pump is dereferenced only after PumpCount and PumpUseInCalc have both been checked.
      // Keep that order, since a pipe without a pump need not have one to point to.
      const TPump& pump = *pipe.Pump;
      const double efficiency = pump.calcPumpEfficiency(flow, density);
      // Besides choosing the message, this test keeps a zero efficiency away from the division
      // below.
      if (efficiency == 0) {
        fill.Set(6, row, "Efficiency Not Specified");
      } else if (efficiency > 100) {
        // An efficiency above 100 would turn the loss into a negative head and reduce the totals,
        // so it is reported as text instead.
        fill.Set(6, row, "*** Warning: Pump Efficiency specified is > 100% (not possible).");
      } else {
        // The head wasted is the shaft head minus the useful head: head / (efficiency / 100) -
        // head. A pump giving 30 m at 75 % wastes 30 * 25 / 75 = 10 m, which is 40 m put in less
        // 30 m delivered.
        inefficiency_m = pump.calcPumpHead_mHd_Fluid(flow, density) * (100 - efficiency) / efficiency;
        fill.Set(6, row, fill.Grid().Cells(6, row) + power(inefficiency_m));
      }
    }
    // The subtotal is added up in metres of fluid and converted once, so it can differ in the last
    // digit from the sum of the rounded cells beside it.
    const double items_m = pipe.PipeFrictionLoss_mHd_Fluid + pipe.FittingsLoss_mHd_Fluid +
                           pipe.ComponentPressureLoss_mHd_Fluid + pipe.FlowControlLoss_mHd_Fluid + inefficiency_m;
    fill.Set(7, row, items_m == 0 ? TCells::Num(decimals, 0.0) : power(items_m));
    const TNode& to = GetNode(link.ToNodeId);
    // Head left in the fluid where the pipe ends. A tank counts its surface pressure plus its
    // liquid, a demand pressure only its surface pressure. At a joint it stays 0, because the flow
    // carries on into other pipes.
    double discharge_m = 0;
    if (to.NodeType == TNodeType::Tank) {
      discharge_m = to.getSurfacePlusLiquidPressure_mHd_Fluid(c.Atmosphere_bar_a, density);
    } else if (to.NodeType == TNodeType::EndPressure) {
      discharge_m = to.getSurfacePressureAtNode_mHd_Fluid(c.Atmosphere_bar_a, density);
    }
    fill.Set(8, row, power(discharge_m));
    // Positive when the pipe climbs from its from node to its to node: from 4 m up to 10 m costs 6
    // m, and the other way round gives -6 m.
    const double elevation_m = to.Elevation_m - GetNode(link.FromNodeId).Elevation_m;
    fill.Set(9, row, powerSigned(elevation_m));
    // Adds heads, not the printed powers. Losses of 5 m, a fall of 6 m and a discharge head of 10
    // m give 5 - 6 + 10 = 9 m, which is then turned into power.
    fill.Set(10, row, powerSigned(items_m + elevation_m + discharge_m));
  }
  // Closed pipes are kept in their own list, also counted from 1. They follow the open pipes and
  // write no energy columns.
  for (int i = 1; i <= NodeLinksClosedPipeCount; ++i) {
    const int pipeId = NodeLinksClosedPipe[i].PipeId;
    ++row;
    fill.Set(0, row, std::to_string(pipeId));
    fill.Set(1, row, "Closed. " + GetPipe(pipeId).Name);
  }
  // A table without pipes ends on the row after its third header row.
  if (row < TheStartRow + 3) row = TheStartRow + 3;
  fill.Finish(row, TheFinishRow);
}

// The columns depend on the fluid and the calculation method, and the same flags steer both the
// headers and the rows. A liquid system has 15 columns, a gas system 16, 17 with an efficiency
// factor and 18 with the AGA equation.
void TNetwork::PopulateStringGridPipeFactorResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                                   bool OverrideDecimals) const {
  using Method = TMethodOfCalculationCompressible;
  TTableFill fill(TheStringGrid);
  const TCells cells(*this, OverrideDecimals);
  const TConfigOptions& c = ConfigOptions;
  fill.Width(0, 50);
  fill.Width(1, 80);
  const bool gas = IsAllGasSystem();
  const Method method = c.MethodOfCalculationCompressible;
  // This flag and efficiencyE test the same method for different values, so at most one of them is
  // true and their extra columns never appear together.
  const bool aga = gas && method == Method::AGAIsothermalFlowEquation;
  const bool efficiencyE =
      gas && (method == Method::WeymouthIsothermalFlowEquation || method == Method::PanhandleAIsomthermalFlowEquation ||
              method == Method::PanhandleBIsomthermalFlowEquation || method == Method::IGTIsothermalFlowEquation);
  std::vector<std::pair<std::string, std::string>> cols = {{"Pipe Id", ""},
                                                           {"Pipe Name", ""},
                                                           {"Inner Roughness", TCells::Unit(c.UnitOfRoughness)},
                                                           {"Inner Diameter", TCells::Unit(c.UnitOfDiameter)},
                                                           {"Length", TCells::Unit(c.UnitOfLength)},
                                                           {"Reynolds Number", ""},
                                                           {"Flow Type", ""},
                                                           {"Friction", "Factor"}};
  if (aga) {
    cols.push_back({"Transmission", "Factor F"});
    cols.push_back({"Drag", "Factor D"});
  }
  if (efficiencyE) cols.push_back({"Efficiency", "Factor E"});
  if (gas) cols.push_back({"Compressibility", "Factor Z"});
  // Seven columns close the table whatever the fluid. The row loop fills them with the two fitting
  // K values followed by the five component slots, in this order.
  for (const auto& [header, unit] :
       std::vector<std::pair<std::string, std::string>>{{"Entry Fittings", "Total K Factor"},
                                                        {"Exit Fittings", "Total K Factor"},
                                                        {"Component", "Cv"},
                                                        {"Component", "Kv"},
                                                        {"Sprinkler", "Imperial K"},
                                                        {"Sprinkler", "Metric K"},
                                                        {"Orifice (Balancing)", "Ko"}}) {
    cols.push_back({header, unit});
  }
  for (int col = 0; col < static_cast<int>(cols.size()); ++col) {
    fill.Set(col, TheStartRow, cols[static_cast<std::size_t>(col)].first);
    fill.Set(col, TheStartRow + 1, cols[static_cast<std::size_t>(col)].second);
  }

  // Shared by the open and the closed pipe rows so that both show roughness in the same unit and
  // with the same decimals.
  const auto roughness = [&](const TPipe& pipe) {
    return TCells::Num(cells.Dec(6, unt_roughness), ConvertUnit(unt_m, c.UnitOfRoughness, pipe.InnerRoughness_m));
  };
  int row = TheStartRow + 1;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
    ++row;
    int col = 0;
    const auto put = [&](std::string text) { fill.Set(col++, row, std::move(text)); };
    put(std::to_string(link.PipeId));
    put(TCells::PipeName(pipe));
    put(roughness(pipe));
    put(cells.Value(unt_m, c.UnitOfDiameter, unt_diameter, pipe.InnerDiameter_m));
    put(cells.Value(unt_m, c.UnitOfLength, unt_length, pipe.Length_m));
    put(TCells::Num(0, pipe.ReynoldsNumber));
    put(pipe.FlowType);
    put(TCells::Num(6, pipe.FrictionFactor));
    if (aga) {
      put(TCells::Num(6, pipe.TransmissionFactor));
      // PipelineEfficiencyE serves two headings: it fills the drag factor under the AGA equation
      // and the efficiency factor under the other four methods.
      put(TCells::Num(6, c.PipelineEfficiencyE));
    }
    if (efficiencyE) put(TCells::Num(6, c.PipelineEfficiencyE));
    if (gas) {
      double start = GetNode(link.FromNodeId).Pressure_Bar_g;
      const double density = fluid.density_kgs_m3;
      // The entry fittings loss is stored in metres of fluid, so it is converted to bar at the
      // zone density before being taken off the from node's pressure. The exit fittings loss plays
      // no part in this figure.
      if (pipe.IsFittingsInCalc()) {
        start -= ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, pipe.EntryFittingsLoss_mHd_Fluid, 0, density);
      }
      if (pipe.IsPumpInCalc()) start -= pipe.Pump->calcPumpHead_Bar(pipe.FlowUncompressed_m3s * density, density);
      // Only a BPV has its loss taken off the start pressure here. Other control types leave it as
      // it is.
      if (pipe.IsFlowControlInCalc() && pipe.FlowControl.ControlType == TControlType::BPV) {
        start -= pipe.FlowControlLoss_Bar;
      }
      // Z varies along the pipe with the pressure, so it is evaluated once at a mean pressure
      // between the adjusted start and the to node. The fluid's own state again serves as
      // reference, as in GasDensityAtPressure.
      const double mean = CalcGasMeanPressure(start, GetNode(link.ToNodeId).Pressure_Bar_g, c.Atmosphere_bar_a);
      const double z = CalcZCompressibilityFactor(
          c.ZCompressibilityModel, mean, c.Atmosphere_bar_a, fluid.degrees_K, fluid.density_kgs_m3,
          fluid.pressure_bar_g, kNodeGridReferenceAtmosphere_bar_a, fluid.degrees_K, c.ZCompressibilityFactor);
      put(TCells::Num(4, z));
    }
    const bool fittings = pipe.IsFittingsInCalc();
    put(fittings ? TCells::Num(4, pipe.FittingSet.CalculateEntryFittingsKValue()) : "none");
    put(fittings ? TCells::Num(4, pipe.FittingSet.CalculateExitFittingsKValue()) : "none");
    // One slot for each of the last five headers: Cv, Kv, imperial sprinkler K, metric sprinkler K
    // and orifice Ko. A pipe has one component type, so at most one slot is replaced and the
    // others keep "none".
    std::vector<std::string> component(5, "none");
    if (pipe.IsComponentPressureInCalc()) {
      const TComponentPressure& comp = *pipe.ComponentPressure;
      switch (comp.PressureType) {
        case TPressureType::ComponentPressureCv:
          component[0] = TCells::Num(4, comp.Cv);
          break;
        case TPressureType::ComponentPressureKv:
          component[1] = TCells::Num(4, comp.Kv);
          break;
        case TPressureType::ComponentPressureSprinklerKimperial:
          component[2] = TCells::Num(4, comp.SprinklerKimperial);
          break;
        case TPressureType::ComponentPressureSprinklerKmetric:
          component[3] = TCells::Num(4, comp.SprinklerKmetric);
          break;
        case TPressureType::ComponentPressureOrifice:
          // The Ko value is printed with the fluid density stored beside it, converted to the
          // chosen unit, because the number is tied to that density.
          component[4] = TCells::Num(4, comp.Orifice.K0) + " (for entry fluid density = " +
                         TCells::Num(GetUnitPostDecimalPlaces(c.UnitOfDensity),
                                     ConvertUnit(unt_kg_m3, c.UnitOfDensity, comp.Orifice.K0FluidDensity_kg_m3)) +
                         " " + TCells::Unit(c.UnitOfDensity) + ")";
          break;
        // Any other component type has no factor to show here, so all five columns stay "none".
        default:
          break;
      }
    }
    for (std::string& text : component) put(std::move(text));
  }
  // Closed pipes have no solved flow, so only the first five columns, which describe the pipe
  // itself, are written. The row stops before the Reynolds number.
  for (int i = 1; i <= NodeLinksClosedPipeCount; ++i) {
    const int pipeId = NodeLinksClosedPipe[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    ++row;
    SetResultsRow(fill, row,
                  {std::to_string(pipeId), TCells::ClosedPipeName(pipe), roughness(pipe),
                   cells.Value(unt_m, c.UnitOfDiameter, unt_diameter, pipe.InnerDiameter_m),
                   cells.Value(unt_m, c.UnitOfLength, unt_length, pipe.Length_m)});
  }
  fill.Finish(row, TheFinishRow);
}

// Lists the fluid zones by their number, counted from 1, under two header rows. Its width depends
// on the zones: the specific heat column appears only when at least one of them holds a gas.
void TNetwork::PopulateStringGridFluidResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                              bool OverrideDecimals) const {
  TTableFill fill(TheStringGrid);
  const TCells cells(*this, OverrideDecimals);
  const TConfigOptions& c = ConfigOptions;
  fill.Width(0, 50);
  fill.Width(1, 86);
  bool anyGas = false;
  // All zones have to be checked before the headers are written, since a gas in the last zone
  // still adds a column to the whole table.
  for (int zone = 1; zone <= FluidZonesCount; ++zone) anyGas = anyGas || ZoneFluid(zone).FluidIsGas;
  std::vector<std::string> headers = {"Zone",    "Fluid Name",  "Chemical Formula", "Temperature",     "Pressure",
                                      "Density", "Centistokes", "Centipoise",       "Vapour Pressure", "State"};
  std::vector<std::string> units = {"",
                                    "",
                                    "",
                                    TCells::Unit(c.UnitOfTemperature),
                                    TCells::Unit(c.UnitOfPressure),
                                    TCells::Unit(c.UnitOfDensity),
                                    "",
                                    "",
                                    TCells::Unit(c.UnitOfAtmosphere),
                                    ""};
  if (anyGas) {
    headers.push_back("Specific Heat");
    units.push_back("Ratio");
  }
  SetResultsRow(fill, TheStartRow, headers);
  SetResultsRow(fill, TheStartRow + 1, units);
  int row = TheStartRow + 1;
  for (int zone = 1; zone <= FluidZonesCount; ++zone) {
    const TFluid& fluid = ZoneFluid(zone);
    ++row;
    // The viscosities are printed as stored, without conversion, because their units are fixed in
    // the headers. Vapour pressure has no meaning for a gas here and shows "N/A".
    std::vector<std::string> values = {
        std::to_string(zone),
        fluid.name,
        fluid.chemicalFormula,
        cells.Value(unt_degrees_K, c.UnitOfTemperature, unt_temperature, fluid.degrees_K),
        TCells::Num(cells.Dec(c.UnitOfPressure, unt_pressure),
                    cells.Pressure(c.UnitOfPressure, fluid.pressure_bar_g, 0)),
        cells.Value(unt_kg_m3, c.UnitOfDensity, unt_density, fluid.density_kgs_m3),
        TCells::Num(cells.Dec(6, unt_viscosity), fluid.centistokes),
        TCells::Num(cells.Dec(6, unt_viscosity), fluid.centipoise),
        fluid.FluidIsGas ? "N/A"
                         : TCells::Num(cells.Dec(6, unt_atmospheric_pressure),
                                       ConvertPressureUnit(unt_Bar_A, c.UnitOfAtmosphere, fluid.vapourPressure_bar_a,
                                                           c.Atmosphere_bar_a, fluid.density_kgs_m3)),
        fluid.FluidIsGas ? "Gas" : "Liquid"};
    // Follows the same flag as the header, not the zone's own state, so a liquid zone in a mixed
    // network prints its ratio as well.
    if (anyGas) values.push_back(TCells::Num(6, fluid.specificHeatRatio));
    SetResultsRow(fill, row, values);
  }
  fill.Finish(row, TheFinishRow);
}

// Describes the pipes as built, with no solved results. It walks NodeLinks only, so closed pipes
// get no row.
void TNetwork::PopulateStringGridPipeMaterialResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                                     bool OverrideDecimals) const {
  TTableFill fill(TheStringGrid);
  const TCells cells(*this, OverrideDecimals);
  const TConfigOptions& c = ConfigOptions;
  fill.Width(0, 50);
  fill.Width(1, 80);
  const std::string diameter = TCells::Unit(c.UnitOfDiameter);
  SetResultsRow(
      fill, TheStartRow,
      {"Pipe Id", "Pipe Name", "Nominal Size", "Material", "Schedule", "Roughness", "Inner Diameter", "Wall Thickness",
       "Outer Diameter", "Length", "Weight", "Internal Volume", "Surface Area", "Pipe Notes"});
  SetResultsRow(fill, TheStartRow + 1,
                {"", "", "", "", "Class", TCells::Unit(c.UnitOfRoughness), diameter, diameter, diameter,
                 TCells::Unit(c.UnitOfLength), TCells::Unit(c.UnitOfWeight) + " (full length)",
                 TCells::Unit(c.UnitOfVolume), TCells::Unit(c.UnitOfArea), ""});
  int row = TheStartRow + 1;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    // Volume and surface area come per metre of pipe and are multiplied by the length below, as is
    // the weight. For example, 0.008 m3 per metre over 50 m gives 0.4 m3.
    const double volume = pipe.InternalVolume_m3_m();
    const double area = pipe.SurfaceArea_m2_m();
    ++row;
    // A weight, volume or area of 0 per metre leaves its cell blank, so an unknown figure is not
    // shown as a real zero.
    SetResultsRow(
        fill, row,
        {std::to_string(pipeId), pipe.Name, pipe.getNominalDiameterString(c.UnitOfDiameter), pipe.Material,
         pipe.ScheduleClass,
         TCells::Num(cells.Dec(6, unt_roughness), ConvertUnit(unt_m, c.UnitOfRoughness, pipe.InnerRoughness_m)),
         cells.Value(unt_m, c.UnitOfDiameter, unt_diameter, pipe.InnerDiameter_m),
         cells.Value(unt_m, c.UnitOfDiameter, unt_diameter, pipe.WallThickness_m),
         cells.Value(unt_m, c.UnitOfDiameter, unt_diameter, pipe.OuterDiameter_m),
         cells.Value(unt_m, c.UnitOfLength, unt_length, pipe.Length_m),
         pipe.WeightPerMetre_kg == 0
             ? ""
             : cells.Value(unt_kgs, c.UnitOfWeight, unt_weight, pipe.WeightPerMetre_kg * pipe.Length_m),
         volume == 0 ? "" : cells.Value(unt_m3, c.UnitOfVolume, unt_volume, volume * pipe.Length_m),
         area == 0 ? "" : cells.Value(unt_m2, c.UnitOfArea, unt_area, area * pipe.Length_m),
         TCells::NotesText(pipe.Notes)});
  }
  fill.Finish(row, TheFinishRow);
}

// Gives a pipe one row per fitting entry and then a row of totals, so two entry fittings and one
// exit fitting take four rows. A pipe with no fittings takes a single row. Closed pipes are not
// listed.
void TNetwork::PopulateStringGridFittingResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                                bool OverrideDecimals) const {
  TTableFill fill(TheStringGrid);
  const TCells cells(*this, OverrideDecimals);
  const TConfigOptions& c = ConfigOptions;
  fill.Width(0, 50);
  fill.Width(1, 80);
  const std::string loss = TCells::UnitNoSuffix(c.UnitOfPressureLoss);
  SetResultsRow(
      fill, TheStartRow,
      {"Pipe Id", "Pipe", "Fitting Position", "Description", "Imperial Size", "Metric Size", "Database Ref", "K Value",
       "Quantity", "K Total", "Entry K Total", "Exit K Total", "Entry Loss Total", "Exit Loss Total", "Total Loss"});
  SetResultsRow(fill, TheStartRow + 1, {"", "", "", "", "", "", "", "", "", "", "", "", loss, loss, loss});
  // Unlike in the other tables, this is the next free row and not the last one written. Rows are
  // therefore written first and counted afterwards, and Finish receives the row just below the
  // last pipe.
  int row = TheStartRow + 2;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    const TFittingSet& set = pipe.FittingSet;
    if (set.pFittingCount() == 0) {
      SetResultsRow(fill, row++, {std::to_string(pipeId), pipe.Name, "No Fittings"});
      continue;
    }
    // Two passes over the same set group the fittings by position: those at the start of the pipe
    // come first, then those at its end, each group in the order of their ids from 1.
    for (const TFittingPosition position : {TFittingPosition::EntryFitting, TFittingPosition::ExitFitting}) {
      for (int id = 1; id <= set.pFittingCount(); ++id) {
        if (set.GetFittingPosition(id) != position) continue;
        const TFitting& fitting = set.GetFitting(id);
        const int quantity = set.GetQuantity(id);
        // K Total counts the quantity: three fittings with a K value of 0.9 show 2.7. The columns
        // from 10 on are left for the totals row.
        SetResultsRow(
            fill, row++,
            {std::to_string(pipeId), pipe.Name,
             position == TFittingPosition::EntryFitting ? "Start of Pipe" : "End of Pipe", fitting.Description,
             fitting.ImperialDiameter, fitting.MetricDiameter, fitting.PartTypeStr, TCells::Num(4, fitting.KValue),
             std::to_string(quantity), TCells::Num(4, quantity * fitting.KValue)});
      }
    }
    // The K totals are printed even when the fittings are left out of the calculation. Only the
    // loss columns then read "none".
    fill.Set(10, row, TCells::Num(4, set.CalculateEntryFittingsKValue()));
    fill.Set(11, row, TCells::Num(4, set.CalculateExitFittingsKValue()));
    if (pipe.IsFittingsInCalc()) {
      const double density = ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
      const int decimals = cells.Dec(c.UnitOfPressureLoss, unt_fitting_loss);
      const auto lossText = [&](double head_m) {
        return TCells::Num(decimals, cells.Head(c.UnitOfPressureLoss, head_m, density));
      };
      fill.Set(12, row, lossText(pipe.EntryFittingsLoss_mHd_Fluid));
      fill.Set(13, row, lossText(pipe.ExitFittingsLoss_mHd_Fluid));
      // The two heads are added before conversion and rounding, so this cell may differ in the
      // last digit from the sum of the two cells to its left.
      fill.Set(14, row, lossText(pipe.EntryFittingsLoss_mHd_Fluid + pipe.ExitFittingsLoss_mHd_Fluid));
    } else {
      for (int col = 12; col <= 14; ++col) fill.Set(col, row, "none");
    }
    ++row;
  }
  fill.Finish(row, TheFinishRow);
}

// Stacks the tables on one grid by running the single table methods in turn, each starting below
// the row where the previous one finished. The start row and the energy flag are accepted but
// ignored; the sheet always begins on row 2.
void TNetwork::PopulateStringGridAllResults(TStringGrid& TheStringGrid, int /*TheStartRow*/, int /*EnergyUnitsFlag*/,
                                            int& TheFinishRow, bool OverrideDecimals) const {
  // Lives until the method returns, so the cell writes of all the tables and the final row count
  // fall within one update.
  TStringGrid::TUpdateBracket bracket(TheStringGrid);
  using Filler = void (TNetwork::*)(TStringGrid&, int, int&, bool) const;
  // The order here is the order on the sheet. A new table needs only an entry, provided its method
  // has the Filler signature and reports its finish row, since the next position is taken from it.
  const std::pair<const char*, Filler> tables[] = {
      {"Fluids", &TNetwork::PopulateStringGridFluidResults},
      {"Pipe Materials", &TNetwork::PopulateStringGridPipeMaterialResults},
      {"Pipe Fittings", &TNetwork::PopulateStringGridFittingResults},
      {"Pipe Results", &TNetwork::PopulateStringGridPipeSummaryResults},
      {"Pump Results", &TNetwork::PopulateStringGridPumpResults},
      {"FCV Results", &TNetwork::PopulateStringGridFCVResults},
      {"PRV Results", &TNetwork::PopulateStringGridPRVResults},
      {"BPV Results", &TNetwork::PopulateStringGridBPVResults},
      {"Node Results", &TNetwork::PopulateStringGridNodeResults},
      {"Energy Results", &TNetwork::PopulateStringGridEnergyResults},
      {"Factor Results", &TNetwork::PopulateStringGridPipeFactorResults},
  };
  // Room for every table at once: five pipe tables, the fittings (a pipe
  // takes up to three rows but most take one), the nodes and the titles.
  TheStringGrid.ReserveRows(6 * (GetPipeCount() + 1) + GetNodeCount() + 64);
  int row = 2;
  int finish = 0;
  for (const auto& [title, filler] : tables) {
    // Titles go in column 1, where the tables keep their names, and the table's own headers start
    // on the row below.
    TheStringGrid.SetCell(1, row, title);
    (this->*filler)(TheStringGrid, row + 1, finish, OverrideDecimals);
    // Leaves one blank row between tables. If a table finishes on row 6, row 7 stays empty, the
    // next title goes on row 8 and its headers start on row 9.
    row = finish + 2;
  }
  // Rows count from 0, so a sheet ending on row finish needs finish + 1 rows. This has to come
  // after the loop, when the last table has set finish.
  TheStringGrid.SetRowCount(finish + 1);
  TheFinishRow = finish;
}

}  // namespace corvane
