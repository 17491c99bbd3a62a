// The pipe tables of the results: the pipe summary of the results sheet and
// the report, the fixed 25-column pipe table of the batch tools, and the
// sheet that stacks every results table one below the other.

#include <algorithm>
#include <cmath>

#include "engineering/gas_flow.h"
#include "network/network.h"
#include "network/results_grid_cells.h"

namespace corvane {
namespace {

using results_grid::kWarningMark;
using results_grid::TCells;
using results_grid::TTableFill;

// The atmosphere of a fluid's reference state in the fluid tables.
constexpr double kPipeGridReferenceAtmosphere_bar_a = 1.01325;

// Takes the value as finished text, so the mark does not affect its rounding. The cell then holds
// words as well as a number.
std::string HighVelocityMark(const std::string& value) {
  return std::string(kWarningMark) + value + " (Flow Velocity is high)";
}

}  // namespace

// The limit follows the fluid of the pipe's own zone, not the system as a whole, so a gas pipe
// among liquid pipes is still held to the gas limit. The caller chooses the velocity to test: the
// summary passes the exit velocity in an all-gas system and Velocity_ms otherwise. A velocity
// equal to the limit is not high.
bool TNetwork::IsPipeVelocityHigh(const TPipe& ThePipe, double TheVelocity_ms) const {
  const bool gas = ZoneFluid(ThePipe.FluidZoneIndex).FluidIsGas;
  return gas ? TheVelocity_ms > getHighGasVelocity_ms() : TheVelocity_ms > getHighLiquidVelocity_ms();
}

// Returns the warnings that follow the pump head in its cell, or an empty string when there are
// none. Each note starts with a space, so the caller can append the result straight to the number.
// The pipe must have a pump, because pipe.Pump is dereferenced without a test; both tables call
// this only when PumpCount is above zero and the pump is used in the calculation.
std::string TNetwork::PumpHeadResultsNotes(int ThePipeId, int ElevationDecimals, int NPSHaDecimals) const {
  const TPipe& pipe = GetPipe(ThePipeId);
  const TConfigOptions& c = ConfigOptions;
  int from = 0;
  int to = 0;
  GetFromAndToNodeIds(ThePipeId, from, to);
  const double fromElevation = GetNode(from).Elevation_m;
  const double toElevation = GetNode(to).Elevation_m;
  std::string notes;
  // The pipe may run uphill or downhill, so the ends are ordered with min and max first. Between
  // ends at 10 m and 4 m, a pump at 4 m passes and one at 3.9 m gets the note.
  if (pipe.PumpElevation_m < std::min(fromElevation, toElevation) ||
      pipe.PumpElevation_m > std::max(fromElevation, toElevation)) {
    notes += std::string(" [") + kWarningMark + " Elevation " +
             FormatValue(ElevationDecimals, ConvertUnit(unt_m, c.UnitOfElevation, pipe.PumpElevation_m)) +
             GetUnitDisplayName(c.UnitOfElevation) + " not between start and end elevation of pipe ]";
  }
  const TPump& pump = *pipe.Pump;
  // The curve, zero head and NPSH notes apply to fixed speed pumps only; other pump types can get
  // just the elevation note.
  if (pump.PumpType == TPumpType::PumpFixedSpeed) {
    const TPumpPoints& points = pump.PumpPoints;
    // The curve points count from 1, so the last one is at PointsCount, and the count is tested
    // first because an empty curve has no end points to compare with. The test relies on points in
    // order of rising flow. With a curve from 0.01 to 0.05 m3/s, a flow of 0.05 passes and 0.06 is
    // noted.
    if (points.PointsCount > 0 && (pipe.FlowUncompressed_m3s < points.Points[1].Flow_m3s ||
                                   pipe.FlowUncompressed_m3s > points.Points[points.PointsCount].Flow_m3s)) {
      notes += std::string(" [") + kWarningMark + " Head calculated is outside of points on the Pump Curve.]";
    }
    // Written as a negated comparison so that a head that is not a number gets the note too, along
    // with zero and negative heads.
    if (!(pipe.Pump_mHd_Fluid > 0))
      notes += std::string(" [") + kWarningMark + " Head added is zero. Pump is not used.]";
    const double npsha_m = GetPumpNPSHa_mFluid(ThePipeId);
    // Both values are compared in metres of fluid; the conversion below serves the displayed text
    // alone, so the chosen unit and its rounding cannot change the outcome.
    if (npsha_m < pipe.PumpNPSHr_mHd_Fluid) {
      const double density = ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
      const double npsha =
          ConvertPressureUnit(unt_m_hd_fluid, c.UnitOfPressureLoss, npsha_m, c.Atmosphere_bar_a, density);
      notes += std::string(" [") + kWarningMark + " NPSHa " + FormatValue(NPSHaDecimals, npsha) +
               GetUnitDisplayName(c.UnitOfPressureLoss) + " Too Low - Cavitation may occur at the pump.]";
    }
  }
  return notes;
}

// Finds the compressibility factor at the to-node pressure, then the gas density there, then the
// speed of sound, and divides the exit velocity by it. Two atmospheres are in play: the fluid's
// reference pressure is gauge above 1.01325 bar a, while the node pressure is gauge above the
// configured atmosphere. With a configured 0.9 bar a, a node at 2 bar g is at 2.9 bar a, so
// swapping the two would shift the density. Problems come back as text for the cell.
std::string TNetwork::ExitMachNumberText(const TPipe& ThePipe, double ToNodePressure_bar_g) const {
  const TFluid& fluid = ZoneFluid(ThePipe.FluidZoneIndex);
  const TConfigOptions& c = ConfigOptions;
  const double z = CalcZCompressibilityFactor(
      c.ZCompressibilityModel, ToNodePressure_bar_g, c.Atmosphere_bar_a, fluid.degrees_K, fluid.density_kgs_m3,
      fluid.pressure_bar_g, kPipeGridReferenceAtmosphere_bar_a, fluid.degrees_K, c.ZCompressibilityFactor);
  const double density =
      CalcGasDensityAtPressure(fluid.density_kgs_m3, fluid.pressure_bar_g, kPipeGridReferenceAtmosphere_bar_a,
                               fluid.degrees_K, z, ToNodePressure_bar_g, c.Atmosphere_bar_a);
  // Tested before the sonic velocity is worked out, so that a missing ratio is reported as missing
  // fluid data and not as a failed calculation. The negated form also catches a ratio that is not
  // a number.
  if (!(fluid.specificHeatRatio > 0)) return "?? Specific Heat Ratio not defined in Fluid Data";
  const double sonic = CalcSonicVelocity(fluid.specificHeatRatio, ToNodePressure_bar_g, density, c.Atmosphere_bar_a);
  // Protects the division below: zero, negative, infinite and not-a-number results all end here.
  if (!(sonic > 0) || !std::isfinite(sonic)) return "Error => Sonic Velocity is <= 0.0";
  // An exit velocity of 85 m/s against a sonic velocity of 340 m/s gives 0.25.
  return FormatValue(4, ThePipe.ExitVelocity_ms / sonic);
}

// Writes a heading row at TheStartRow, a unit row below it, then one row for each open pipe and
// one for each closed pipe. OverrideDecimals is handed to TCells, which supplies the decimals for
// most columns through cells.Dec.
void TNetwork::PopulateStringGridPipeSummaryResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                                    bool OverrideDecimals) const {
  TTableFill fill(TheStringGrid);
  const TCells cells(*this, OverrideDecimals);
  const TConfigOptions& c = ConfigOptions;
  // One answer shapes the whole table, since the columns cannot differ from row to row. When it is
  // false, gas pipes too are shown under the single Velocity column, without a Mach number.
  const bool gas = IsAllGasSystem();
  fill.Width(0, 50);
  fill.Width(1, 80);

  const std::string lossUnit = TCells::UnitNoSuffix(c.UnitOfPressureLoss);
  struct TColumn {
    const char* header;
    std::string unit;
  };
  // The order here must match the order of the put calls below, which fill the cells by a running
  // counter. A column added here needs a put at the same place, and one added inside the gas
  // branch needs its put inside the matching branch.
  std::vector<TColumn> columns = {{"Pipe Id", ""},
                                  {"Pipe Name", "and Notes"},
                                  {"Fluid Zone", ""},
                                  {"Material", ""},
                                  {"Inner Diameter", TCells::Unit(c.UnitOfDiameter)},
                                  {"Length", TCells::Unit(c.UnitOfLength)},
                                  {"Mass Flow", TCells::Unit(c.UnitOfMassFlow)}};
  // The gas layout has four columns here and the other has two, which makes 22 columns against 20
  // in total.
  if (gas) {
    columns.push_back({"Gas Flow", TCells::Unit(c.UnitOfGasFlow)});
    columns.push_back({"Entry Velocity", TCells::Unit(c.UnitOfVelocity)});
    columns.push_back({"Exit Velocity", TCells::Unit(c.UnitOfVelocity)});
    columns.push_back({"Exit Mach#", ""});
  } else {
    columns.push_back({"Vol Flow", TCells::Unit(c.UnitOfFlow)});
    columns.push_back({"Velocity", TCells::Unit(c.UnitOfVelocity)});
  }
  for (const char* header :
       {"Friction Loss", "Entry Fitt. Loss", "Exit Fitt. Loss", "Comp. Loss", "Ctrl Valve Loss", "Pump Head(+)"}) {
    columns.push_back({header, lossUnit});
  }
  columns.push_back({"dP Total Loss", TCells::UnitNoSuffix(c.UnitOfPressure)});
  columns.push_back({"Entry Pressure", TCells::Unit(c.UnitOfPressure)});
  columns.push_back({"Exit Pressure", TCells::Unit(c.UnitOfPressure)});
  columns.push_back({"Entry Elevation", TCells::Unit(c.UnitOfElevation)});
  columns.push_back({"Exit Elevation", TCells::Unit(c.UnitOfElevation)});
  for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
    fill.Set(col, TheStartRow, columns[static_cast<std::size_t>(col)].header);
    fill.Set(col, TheStartRow + 1, columns[static_cast<std::size_t>(col)].unit);
  }

  // Starts on the unit row, because the loops step down before they write. With TheStartRow 0 the
  // units are in row 1 and the first pipe goes to row 2.
  int row = TheStartRow + 1;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
    const double density = fluid.density_kgs_m3;
    const TNode& from = GetNode(link.FromNodeId);
    const TNode& to = GetNode(link.ToNodeId);
    ++row;
    int col = 0;
    // Each call moves one column to the right, so a cell with nothing to show still needs a put
    // with an empty text; skipping it would shift the rest of the row to the left.
    const auto put = [&](std::string text) { fill.Set(col++, row, std::move(text)); };
    // Losses are held as metres of the pipe's own fluid, so the conversion needs the density of
    // this row's zone. The quantity only selects the number of decimals.
    const auto loss = [&](double head_m, TUnitAttributeEnum quantity) {
      return TCells::Num(cells.Dec(c.UnitOfPressureLoss, quantity), cells.Head(c.UnitOfPressureLoss, head_m, density));
    };
    put(std::to_string(link.PipeId));
    put(TCells::PipeName(pipe));
    put(cells.FluidZone(pipe, true));
    put(cells.Material(pipe));
    put(cells.Value(unt_m, c.UnitOfDiameter, unt_diameter, pipe.InnerDiameter_m));
    put(cells.Value(unt_m, c.UnitOfLength, unt_length, pipe.Length_m));
    // The volume flow is multiplied by the zone's density: 0.05 m3/s at 1000 kg/m3 is 50 kg/s. The
    // gas flow cell starts from this same mass flow.
    const double massFlow_kgs = pipe.FlowUncompressed_m3s * density;
    put(TCells::Num(cells.Dec(4, unt_mass_flow), ConvertUnit(unt_kg_sec, c.UnitOfMassFlow, massFlow_kgs)));
    if (gas) {
      put(cells.GasFlowText(fluid, massFlow_kgs));
      put(cells.Value(unt_m_Sec, c.UnitOfVelocity, unt_velocity, pipe.EntryVelocity_ms));
      const std::string exit = cells.Value(unt_m_Sec, c.UnitOfVelocity, unt_velocity, pipe.ExitVelocity_ms);
      // The test uses the velocity in m/s, not the converted text, because the limits are in m/s.
      put(IsPipeVelocityHigh(pipe, pipe.ExitVelocity_ms) ? HighVelocityMark(exit) : exit);
      put(fluid.FluidIsGas ? ExitMachNumberText(pipe, to.Pressure_Bar_g) : std::string());
    } else {
      put(cells.Value(unt_m3_sec, c.UnitOfFlow, unt_volume_flow, pipe.FlowUncompressed_m3s));
      const std::string velocity = cells.Value(unt_m_Sec, c.UnitOfVelocity, unt_velocity, pipe.Velocity_ms);
      put(IsPipeVelocityHigh(pipe, pipe.Velocity_ms) ? HighVelocityMark(velocity) : velocity);
    }
    put(loss(pipe.PipeFrictionLoss_mHd_Fluid, unt_friction_loss));
    // The word "none" marks a loss left out of the calculation, which a computed loss of zero must
    // not be confused with.
    const bool fittings = pipe.IsFittingsInCalc();
    put(fittings ? loss(pipe.EntryFittingsLoss_mHd_Fluid, unt_fitting_loss) : "none");
    put(fittings ? loss(pipe.ExitFittingsLoss_mHd_Fluid, unt_fitting_loss) : "none");
    put(pipe.IsComponentPressureInCalc() ? loss(pipe.ComponentPressureLoss_mHd_Fluid, unt_component_loss) : "none");
    put(pipe.IsFlowControlInCalc() ? loss(pipe.FlowControlLoss_mHd_Fluid, unt_control_loss) : "none");
    // The order matters: no pump gives an empty cell, an unused pump gives "Not Included", and
    // only the last branch may call PumpHeadResultsNotes, which needs a pump to be there.
    if (pipe.PumpCount <= 0) {
      put("");
    } else if (!pipe.PumpUseInCalc) {
      put("Not Included");
    } else {
      put(loss(pipe.Pump_mHd_Fluid, unt_pump_head) +
          PumpHeadResultsNotes(link.PipeId, cells.Dec(c.UnitOfElevation, unt_elevation),
                               cells.Dec(c.UnitOfPressureLoss, unt_pressure_loss)));
    }
    const int pressureDecimals = cells.Dec(c.UnitOfPressure, unt_pressure);
    // The atmosphere is passed as 0 because this is a difference of two gauge pressures, in which
    // the atmosphere cancels: 5 bar g less 3 bar g is 2 bar. The value is negative where the
    // pressure rises along the pipe.
    put(TCells::Num(pressureDecimals, ConvertPressureUnit(unt_Bar_G, c.UnitOfPressure,
                                                          from.Pressure_Bar_g - to.Pressure_Bar_g, 0, density)));
    put(TCells::Num(pressureDecimals, cells.Pressure(c.UnitOfPressure, from.Pressure_Bar_g, density)));
    put(TCells::Num(pressureDecimals, cells.Pressure(c.UnitOfPressure, to.Pressure_Bar_g, density)));
    put(cells.Value(unt_m, c.UnitOfElevation, unt_elevation, from.Elevation_m));
    put(cells.Value(unt_m, c.UnitOfElevation, unt_elevation, to.Elevation_m));
  }
  // A closed pipe gets its name and dimensions only; the columns from Mass Flow on are not
  // written. The fixed column numbers suit both layouts because the first seven columns are the
  // same in each.
  for (int i = 1; i <= NodeLinksClosedPipeCount; ++i) {
    const int pipeId = NodeLinksClosedPipe[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    ++row;
    fill.Set(0, row, std::to_string(pipeId));
    fill.Set(1, row, TCells::ClosedPipeName(pipe));
    fill.Set(2, row, "");
    fill.Set(3, row, cells.Material(pipe));
    fill.Set(4, row, cells.Value(unt_m, c.UnitOfDiameter, unt_diameter, pipe.InnerDiameter_m));
    fill.Set(5, row, cells.Value(unt_m, c.UnitOfLength, unt_length, pipe.Length_m));
  }
  // The row passed is the last one written, or the unit row when there are no pipes.
  fill.Finish(row, TheFinishRow);
}

// Unlike the summary, this table keeps the same 25 columns for gas and liquid and writes them by
// fixed number. Its decimals come from the display unit or are fixed in the code, with no
// override.
void TNetwork::PopulateStringGridPipeResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow) const {
  TTableFill fill(TheStringGrid);
  const TCells cells(*this, false);
  const TConfigOptions& c = ConfigOptions;
  fill.Width(0, 50);
  fill.Width(1, 80);

  const std::string lossUnit = TCells::UnitNoSuffix(c.UnitOfPressureLoss);
  // The position of an entry is the column number used by the fill.Set calls below, so inserting
  // one means renumbering the later cells in both loops.
  const std::pair<const char*, std::string> columns[] = {
      {"Pipe Id", ""},
      {"Pipe Name", "and Notes"},
      {"Fluid Zone", ""},
      {"Material", ""},
      {"Inner Diameter", TCells::Unit(c.UnitOfDiameter)},
      {"Roughness", TCells::Unit(c.UnitOfRoughness)},
      {"Length", TCells::Unit(c.UnitOfLength)},
      {"Total K", ""},
      {"Mass Flow", TCells::Unit(c.UnitOfMassFlow)},
      {"Flow", TCells::Unit(c.UnitOfFlow)},
      {"Velocity", TCells::Unit(c.UnitOfVelocity)},
      {"Entry Elevation", TCells::Unit(c.UnitOfElevation)},
      {"Exit Elevation", TCells::Unit(c.UnitOfElevation)},
      {"Entry Pressure", TCells::Unit(c.UnitOfPressure)},
      {"Exit Pressure", TCells::Unit(c.UnitOfPressure)},
      {"Entry to Exit Loss", TCells::UnitNoSuffix(c.UnitOfPressure)},
      {"Reynolds Number", ""},
      {"Flow Type", ""},
      {"Friction Factor", ""},
      {"Friction Loss", lossUnit},
      {"Fittings Loss", lossUnit},
      {"Component Loss", lossUnit},
      {"Control Valve", ""},
      {"Control Valve Loss", lossUnit},
      {"Pump Head (+)", lossUnit},
  };
  // The count must equal the number of entries above: a larger one would read past the end of the
  // array, a smaller one would drop headings.
  for (int col = 0; col < 25; ++col) {
    fill.Set(col, TheStartRow, columns[col].first);
    fill.Set(col, TheStartRow + 1, columns[col].second);
  }

  // Suits units that convert by themselves. Pressures and heads need the fluid's density as well
  // and go through the helpers inside the loop.
  const auto unitValue = [](TUnit base, TUnit display, double value) {
    return TCells::Num(GetUnitPostDecimalPlaces(display), ConvertUnit(base, display, value));
  };
  int row = TheStartRow + 1;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    const double density = ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
    const TNode& from = GetNode(link.FromNodeId);
    const TNode& to = GetNode(link.ToNodeId);
    const auto head = [&](TUnit unit, double head_m) { return cells.Head(unit, head_m, density); };
    const auto lossText = [&](double head_m) {
      return TCells::Num(GetUnitPostDecimalPlaces(c.UnitOfPressureLoss), head(c.UnitOfPressureLoss, head_m));
    };
    const auto pressureText = [&](double pressure_bar_g) {
      return TCells::Num(GetUnitPostDecimalPlaces(c.UnitOfPressure),
                         cells.Pressure(c.UnitOfPressure, pressure_bar_g, density));
    };
    // Gives the same head a second time in the surface pressure unit, with the unit name in the
    // cell, since the column heading names only the pressure loss unit.
    const auto surfaceText = [&](double head_m) {
      return TCells::Num(GetUnitPostDecimalPlaces(c.UnitOfSurfacePressure), head(c.UnitOfSurfacePressure, head_m)) +
             " " + TCells::Unit(c.UnitOfSurfacePressure);
    };
    ++row;
    const double massFlow_kgs = pipe.FlowUncompressed_m3s * density;
    fill.Set(0, row, std::to_string(link.PipeId));
    fill.Set(1, row, TCells::PipeName(pipe));
    fill.Set(2, row, cells.FluidZone(pipe, false));
    fill.Set(3, row, cells.Material(pipe));
    fill.Set(4, row, unitValue(unt_m, c.UnitOfDiameter, pipe.InnerDiameter_m));
    // Six decimals keep small roughness values visible: 0.045 mm shown in metres is 0.000045,
    // which two decimals would turn into zero.
    fill.Set(5, row, TCells::Num(6, ConvertUnit(unt_m, c.UnitOfRoughness, pipe.InnerRoughness_m)));
    fill.Set(6, row, unitValue(unt_m, c.UnitOfLength, pipe.Length_m));
    fill.Set(7, row, TCells::Num(4, pipe.FittingSet.CalculateTotal_KValue()));
    fill.Set(8, row, TCells::Num(4, ConvertUnit(unt_kg_sec, c.UnitOfMassFlow, massFlow_kgs)));
    fill.Set(9, row, unitValue(unt_m3_sec, c.UnitOfFlow, pipe.FlowUncompressed_m3s));
    const std::string velocity = unitValue(unt_m_Sec, c.UnitOfVelocity, pipe.Velocity_ms);
    // Velocity_ms is tested here for gas pipes as well, whereas the all-gas summary tests the exit
    // velocity, so the two tables can mark different pipes.
    fill.Set(10, row, IsPipeVelocityHigh(pipe, pipe.Velocity_ms) ? HighVelocityMark(velocity) : velocity);
    fill.Set(11, row, unitValue(unt_m, c.UnitOfElevation, from.Elevation_m));
    fill.Set(12, row, unitValue(unt_m, c.UnitOfElevation, to.Elevation_m));
    fill.Set(13, row, pressureText(from.Pressure_Bar_g));
    fill.Set(14, row, pressureText(to.Pressure_Bar_g));
    fill.Set(15, row,
             TCells::Num(GetUnitPostDecimalPlaces(c.UnitOfPressure),
                         ConvertPressureUnit(unt_Bar_G, c.UnitOfPressure, from.Pressure_Bar_g - to.Pressure_Bar_g, 0,
                                             density)));
    fill.Set(16, row, TCells::Num(0, pipe.ReynoldsNumber));
    fill.Set(17, row, pipe.FlowType);
    fill.Set(18, row, TCells::Num(5, pipe.FrictionFactor));
    fill.Set(19, row, lossText(pipe.PipeFrictionLoss_mHd_Fluid));
    fill.Set(20, row, pipe.IsFittingsInCalc() ? lossText(pipe.FittingsLoss_mHd_Fluid) : "none");
    fill.Set(21, row,
             pipe.IsComponentPressureInCalc() ? lossText(pipe.ComponentPressureLoss_mHd_Fluid) + " (" +
                                                    surfaceText(pipe.ComponentPressureLoss_mHd_Fluid) + ")"
                                              : "none");
    if (pipe.IsFlowControlInCalc()) {
      const TFlowControl& valve = pipe.FlowControl;
      // An FCV is shown with the flow calculated for the pipe, as volume and as mass. The other
      // types are shown with their regulated pressure, and whatever is neither FCV nor PRV is
      // labelled BPV.
      if (valve.ControlType == TControlType::FCV) {
        fill.Set(22, row,
                 "FCV @ " + unitValue(unt_m3_sec, c.UnitOfFlow, pipe.FlowUncompressed_m3s) + " " +
                     TCells::Unit(c.UnitOfFlow) + " (" +
                     TCells::Num(4, ConvertUnit(unt_kg_sec, c.UnitOfMassFlow, massFlow_kgs)) + " " +
                     TCells::Unit(c.UnitOfMassFlow) + ")");
      } else {
        fill.Set(22, row,
                 std::string(valve.ControlType == TControlType::PRV ? "PRV @ " : "BPV @ ") +
                     TCells::Num(GetUnitPostDecimalPlaces(c.UnitOfSurfacePressure),
                                 cells.Pressure(c.UnitOfSurfacePressure, valve.RegulatedPressure_Bar_g, density)) +
                     TCells::Unit(c.UnitOfSurfacePressure));
      }
      fill.Set(23, row,
               TCells::Num(3, head(c.UnitOfPressureLoss, pipe.FlowControlLoss_mHd_Fluid)) + " (" +
                   surfaceText(pipe.FlowControlLoss_mHd_Fluid) + ")");
    } else {
      fill.Set(22, row, "none");
      fill.Set(23, row, "none");
    }
    if (pipe.PumpCount <= 0) {
      fill.Set(24, row, "");
    } else if (!pipe.PumpUseInCalc) {
      fill.Set(24, row, "Not Included");
    } else {
      // The head has three fixed decimals, while the figures inside the notes follow the decimals
      // of their display units.
      fill.Set(24, row,
               TCells::Num(3, head(c.UnitOfPressureLoss, pipe.Pump_mHd_Fluid)) +
                   PumpHeadResultsNotes(link.PipeId, GetUnitPostDecimalPlaces(c.UnitOfElevation),
                                        GetUnitPostDecimalPlaces(c.UnitOfPressureLoss)));
    }
  }
  // Closed pipes fill one column more than in the summary, because Roughness sits at column 5 here
  // and moves Length to 6.
  for (int i = 1; i <= NodeLinksClosedPipeCount; ++i) {
    const int pipeId = NodeLinksClosedPipe[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    ++row;
    fill.Set(0, row, std::to_string(pipeId));
    fill.Set(1, row, TCells::ClosedPipeName(pipe));
    fill.Set(2, row, "");
    fill.Set(3, row, cells.Material(pipe));
    fill.Set(4, row, unitValue(unt_m, c.UnitOfDiameter, pipe.InnerDiameter_m));
    fill.Set(5, row, TCells::Num(6, ConvertUnit(unt_m, c.UnitOfRoughness, pipe.InnerRoughness_m)));
    fill.Set(6, row, unitValue(unt_m, c.UnitOfLength, pipe.Length_m));
  }
  fill.Finish(row, TheFinishRow);
}

}  // namespace corvane
