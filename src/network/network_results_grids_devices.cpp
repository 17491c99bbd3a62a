// The device tables of the results: flow control valves by type,
// pressure-loss components and pumps, each listing the devices in use in
// link order and then, for valves and components, those not in use.

#include <vector>

#include "engineering/constants.h"
#include "engineering/liquid_flow.h"
#include "network/network.h"
#include "network/results_grid_cells.h"

namespace corvane {
namespace {

using results_grid::TCells;
using results_grid::TTableFill;

// The fluid's conditions of a volume or mass flow without a gas meaning.
constexpr double kLiquidFlowTemperature_K = 288.15;
// The pair is 15 °C and 101325 Pa, the same state as the std_15degC_101325Pa model that is passed
// along with it, so the three have to change together.
constexpr double kLiquidFlowAtmosphere_bar_a = 1.01325;

// Writes the titles on TheStartRow and the units on the row below. A pair's place in cols is its
// grid column, so the order of the list must match the column numbers used by the code that fills
// the device rows.
void SetHeaderAndUnits(TTableFill& fill, int TheStartRow,
                       const std::vector<std::pair<std::string, std::string>>& cols) {
  for (int col = 0; col < static_cast<int>(cols.size()); ++col) {
    fill.Set(col, TheStartRow, cols[static_cast<std::size_t>(col)].first);
    fill.Set(col, TheStartRow + 1, cols[static_cast<std::size_t>(col)].second);
  }
}

}  // namespace

// The id, pipe name, fluid zone, material and inner diameter cells that
// every device row starts with.
void TNetwork::SetDeviceRowCommonCells(TStringGrid& TheStringGrid, int TheRow, int ThePipeId,
                                       bool OverrideDecimals) const {
  // Fills columns 0 to 4 only, so callers carry on at column 5. The pump table does not use this
  // helper, because its column 2 holds the pump name instead of the fluid zone.
  const TCells cells(*this, OverrideDecimals);
  const TPipe& pipe = GetPipe(ThePipeId);
  TheStringGrid.SetCell(0, TheRow, std::to_string(ThePipeId));
  TheStringGrid.SetCell(1, TheRow, TCells::PipeName(pipe));
  TheStringGrid.SetCell(2, TheRow, cells.FluidZone(pipe, false));
  TheStringGrid.SetCell(3, TheRow, cells.Material(pipe));
  TheStringGrid.SetCell(4, TheRow,
                        cells.Value(unt_m, ConfigOptions.UnitOfDiameter, unt_diameter, pipe.InnerDiameter_m));
}

// Fills one table for a single valve type by walking the links twice, first for valves in use and
// then for the others. The FCV layout differs from the one shared by PRV and BPV, so the titles,
// the units and the cells below all branch on the same fcv flag.
void TNetwork::PopulateStringGridControlValveResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                                     bool OverrideDecimals, TControlType TheType) const {
  TTableFill fill(TheStringGrid);
  const TCells cells(*this, OverrideDecimals);
  const TConfigOptions& c = ConfigOptions;
  fill.Width(0, 50);
  fill.Width(1, 80);
  const bool liquid = IsAllLiquidSystem();
  const bool fcv = TheType == TControlType::FCV;
  // Every type other than FCV and PRV is titled BPV here, and is also calculated as one further
  // down, so a new control type needs its own case in both places.
  const std::string kind = fcv ? "FCV" : TheType == TControlType::PRV ? "PRV" : "BPV";
  std::vector<std::pair<std::string, std::string>> cols = {{"Pipe Id", ""},
                                                           {"Pipe Name", ""},
                                                           {"Fluid Zone", ""},
                                                           {"Material", ""},
                                                           {"Inner Diameter", TCells::Unit(c.UnitOfDiameter)},
                                                           {kind + " Name", ""}};
  // The columns added from here on are filled by put() in the same order, with nothing else tying
  // a value to its title. A column added or moved here needs the same change in the row code.
  if (fcv) {
    cols.push_back({"FCV Mass Flow", TCells::Unit(c.UnitOfMassFlow)});
    // A system that mixes gas and liquid takes the volume flow column. The row code repeats this
    // test, and both must choose alike or the value lands under the wrong unit.
    if (IsAllGasSystem()) {
      cols.push_back({"FCV Gas Flow", TCells::Unit(c.UnitOfGasFlow)});
    } else {
      cols.push_back({"FCV Vol Flow", TCells::Unit(c.UnitOfFlow)});
    }
    cols.push_back({"FCV Loss", TCells::UnitNoSuffix(c.UnitOfPressureLoss)});
    cols.push_back({"Inlet Pressure", TCells::Unit(c.UnitOfPressure)});
    cols.push_back({"Outlet Pressure", TCells::Unit(c.UnitOfPressure)});
  } else {
    cols.push_back({kind + " Pressure", TCells::Unit(c.UnitOfSurfacePressure)});
    cols.push_back({kind + " Loss", TCells::UnitNoSuffix(c.UnitOfPressureLoss)});
    cols.push_back({"Inlet Pressure", TCells::Unit(c.UnitOfPressure)});
    cols.push_back({"Outlet Pressure", TCells::Unit(c.UnitOfPressure)});
  }
  // Cv and Kv come last, so leaving them out when the system is not all liquid shifts no other
  // column.
  if (liquid) {
    cols.push_back({"Calculated Cv", ""});
    cols.push_back({"Calculated Kv", ""});
  }
  SetHeaderAndUnits(fill, TheStartRow, cols);

  // A pipe whose valve is of another type is passed over by both loops, so it gets no row at all
  // here, not even a "NOT IN USE" one.
  const auto ofType = [&](const TPipe& pipe) {
    return pipe.FlowControlCount == 1 && pipe.FlowControl.ControlType == TheType;
  };
  // Starts on the units row, since each device steps row forward before writing. With TheStartRow
  // 0 the titles are on row 0, the units on row 1 and the first valve on row 2.
  int row = TheStartRow + 1;
  // Links are numbered from 1, so the loop includes NodeLinksCount itself.
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    if (!ofType(pipe) || !pipe.FlowControlUseInCalc) continue;
    ++row;
    const TFlowControl& valve = pipe.FlowControl;
    // Density comes from the fluid zone of this pipe, not from the network as a whole, and every
    // conversion between head and pressure on the row depends on it.
    const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
    const double density = fluid.density_kgs_m3;
    SetDeviceRowCommonCells(fill.Grid(), row, link.PipeId, OverrideDecimals);
    fill.Set(5, row, valve.Name);
    // Columns 0 to 5 are already written, so put() starts at 6 and moves on by one per call. Each
    // branch must call it once per title, even when there is no value to show.
    int col = 6;
    const auto put = [&](std::string text) { fill.Set(col++, row, std::move(text)); };
    const int pressureDecimals = cells.Dec(4, unt_pressure);
    // The loss is stored as metres of fluid and is needed in bar before it can be added to or
    // taken from a gauge pressure. For a fluid of 1000 kg/m3, 10 m is about 0.98 bar.
    const double loss_bar = ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, pipe.FlowControlLoss_mHd_Fluid, 0, density);
    const auto pressure = [&](double pressure_bar_g) {
      return TCells::Num(pressureDecimals, cells.Pressure(c.UnitOfPressure, pressure_bar_g, density));
    };
    // Formatted once because both layouts show it, in column 8 for an FCV and in column 7 for the
    // other types.
    const std::string lossText = TCells::Num(cells.Dec(c.UnitOfPressureLoss, unt_control_loss),
                                             cells.Head(c.UnitOfPressureLoss, pipe.FlowControlLoss_mHd_Fluid, density));
    if (fcv) {
      // The set flow in the form the valve holds it, then its other forms.
      TUnit source = unt_m3_sec;
      // Volume flow is the fallback for every flow type that is neither mass nor gas. The unit and
      // the number describe one flow, so they must always be replaced together.
      double value = valve.FlowControl_m3s;
      if (valve.FlowControlFlowType == TFlowType::MassFlow) {
        source = unt_kg_sec;
        value = valve.FlowControl_kgs;
      } else if (valve.FlowControlFlowType == TFlowType::GasFlow) {
        source = unt_SCMH;
        value = valve.FlowControl_SCMH;
      }
      const bool gasSet = valve.FlowControlFlowType == TFlowType::GasFlow;
      // A flow set as gas is converted at the zone's own pressure and temperature with the
      // configured gas model. Mass and volume settings use the fixed 15 °C conditions instead.
      const auto convert = [&](TUnit target) {
        return gasSet ? ConvertFlowUnit(source, target, value, density, fluid.pressure_bar_g, fluid.degrees_K,
                                        c.Atmosphere_bar_a, c.GasFlowTemperaturePressureModel)
                      : ConvertFlowUnit(source, target, value, density, 0, kLiquidFlowTemperature_K,
                                        kLiquidFlowAtmosphere_bar_a, std_15degC_101325Pa);
      };
      put(TCells::Num(cells.Dec(4, unt_mass_flow), convert(c.UnitOfMassFlow)));
      if (IsAllGasSystem()) {
        // Does not go through convert(), because a gas flow result needs the fluid's real
        // conditions even when the valve was set by mass or volume.
        const double gasFlow = ConvertFlowUnit(source, c.UnitOfGasFlow, value, density, fluid.pressure_bar_g,
                                               fluid.degrees_K, c.Atmosphere_bar_a, c.GasFlowTemperaturePressureModel);
        put(TCells::Num(cells.Dec(c.UnitOfGasFlow, unt_gas_flow), gasFlow));
      } else {
        put(TCells::Num(cells.Dec(4, unt_volume_flow), convert(c.UnitOfFlow)));
      }
      put(lossText);
      const TNode& to = GetNode(link.ToNodeId);
      // The end node's pressure stands for the valve outlet only when little pipe lies between
      // them. With liquid and a valve at 80 percent, the last 20 percent of the pipe would be
      // ignored, so no pressure is given. Both texts are needed to keep any Cv and Kv cells in
      // their columns.
      if (!fluid.FluidIsGas && pipe.FlowControlPositionPercentageAlongPipe < 95) {
        put("Not calculated");
        put("Not calculated");
      } else {
        // Works back from the end node: with 3.0 bar g there and a loss of 0.5 bar, the inlet
        // shows 3.5 and the outlet 3.0.
        put(pressure(to.Pressure_Bar_g + loss_bar));
        put(pressure(to.Pressure_Bar_g));
      }
    } else {
      put(TCells::Num(pressureDecimals,
                      cells.Pressure(c.UnitOfSurfacePressure, valve.RegulatedPressure_Bar_g, density)));
      put(lossText);
      const double set = valve.RegulatedPressure_Bar_g;
      // A PRV holds the pressure at its outlet and a BPV the one at its inlet, so the loss is
      // applied on opposite sides. With a set pressure of 4 bar g and a loss of 1.5 bar, a PRV
      // shows 5.5 in and 4 out, a BPV 4 in and 2.5 out.
      if (TheType == TControlType::PRV) {
        put(pressure(set + loss_bar));
        put(pressure(set));
      } else {
        put(pressure(set));
        put(pressure(set - loss_bar));
      }
    }
    if (liquid) {
      put(TCells::Num(2, CalculatedCvForControlValve(pipe)));
      put(TCells::Num(2, CalculatedKvForControlValve(pipe)));
    }
  }
  // Carries on with the same row counter, which puts the valves not in use below those in use.
  // Only columns 0 to 5 are written for them.
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    if (!ofType(pipe) || pipe.FlowControlUseInCalc) continue;
    ++row;
    SetDeviceRowCommonCells(fill.Grid(), row, link.PipeId, OverrideDecimals);
    fill.Set(5, row, "NOT IN USE");
  }
  // With no valve of this type, the row passed on is still that of the units.
  fill.Finish(row, TheFinishRow);
}

// This method and the two after it only choose the valve type, so a change to the layout belongs
// in the shared method and reaches all three tables.
void TNetwork::PopulateStringGridFCVResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                            bool OverrideDecimals) const {
  PopulateStringGridControlValveResults(TheStringGrid, TheStartRow, TheFinishRow, OverrideDecimals, TControlType::FCV);
}
void TNetwork::PopulateStringGridPRVResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                            bool OverrideDecimals) const {
  PopulateStringGridControlValveResults(TheStringGrid, TheStartRow, TheFinishRow, OverrideDecimals, TControlType::PRV);
}
void TNetwork::PopulateStringGridBPVResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                            bool OverrideDecimals) const {
  PopulateStringGridControlValveResults(TheStringGrid, TheStartRow, TheFinishRow, OverrideDecimals, TControlType::BPV);
}

// Uses the same two passes as the valve tables, but with fixed columns, so cells are set by
// number. ResultsMode affects nothing except the orifice text in the last column.
void TNetwork::PopulateStringGridComponentResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                                  bool OverrideDecimals, bool ResultsMode) const {
  TTableFill fill(TheStringGrid);
  const TCells cells(*this, OverrideDecimals);
  const TConfigOptions& c = ConfigOptions;
  fill.Width(0, 50);
  fill.Width(1, 80);
  const bool gas = IsAllGasSystem();
  SetHeaderAndUnits(fill, TheStartRow,
                    {{"Pipe Id", ""},
                     {"Pipe Name", ""},
                     {"Fluid Zone", ""},
                     {"Material", ""},
                     {"Inner Diameter", TCells::Unit(c.UnitOfDiameter)},
                     {"Comp. Name", ""},
                     {"Comp. Type", ""},
                     {"Comp. Value", ""},
                     {"Flow", TCells::Unit(gas ? c.UnitOfGasFlow : c.UnitOfFlow)},
                     {"Mass Flow", TCells::UnitNoSuffix(c.UnitOfMassFlow)},
                     {"Comp. Loss", TCells::UnitNoSuffix(c.UnitOfPressureLoss)},
                     {"Further Information", ""}});
  fill.Width(11, 200);

  int row = TheStartRow + 1;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    // The count has to be tested before the component is read, since ComponentPressure is a
    // pointer that is dereferenced just below.
    if (pipe.ComponentPressureCount != 1 || !pipe.ComponentPressureUseInCalc) continue;
    ++row;
    const TComponentPressure& component = *pipe.ComponentPressure;
    const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
    const double density = fluid.density_kgs_m3;
    SetDeviceRowCommonCells(fill.Grid(), row, link.PipeId, OverrideDecimals);
    fill.Set(5, row, component.Name);
    fill.Set(6, row, component.getComponentTypeString());
    // The component's value is shown in the unit kept with its own curve points, which may differ
    // from the pressure loss unit of the loss column. The decimals follow that same unit.
    const TUnit lossDisplay = component.CurvePoints.LossDisplayUnit;
    fill.Set(7, row,
             component.getComponentValueStringSetDecimals(lossDisplay, c.UnitOfDiameter, c.Atmosphere_bar_a, density,
                                                          cells.Dec(lossDisplay, unt_pressure_loss)));
    // Volume flow times density gives kg/s, so 0.01 m3/s at 1000 kg/m3 is 10 kg/s before
    // conversion to the display unit.
    const double massFlow = ConvertUnit(unt_kg_sec, c.UnitOfMassFlow, pipe.FlowUncompressed_m3s * density);
    if (gas) {
      // massFlow is already in the display unit, while GasFlowText is given kg/s, so it is
      // converted back first.
      fill.Set(8, row, cells.GasFlowText(fluid, ConvertUnit(c.UnitOfMassFlow, unt_kg_sec, massFlow)));
    } else {
      fill.Set(8, row, cells.Value(unt_m3_sec, c.UnitOfFlow, unt_volume_flow, pipe.FlowUncompressed_m3s));
    }
    fill.Set(9, row, TCells::Num(cells.Dec(4, unt_mass_flow), massFlow));
    fill.Set(10, row,
             TCells::Num(cells.Dec(4, unt_pressure_loss),
                         cells.Head(c.UnitOfPressureLoss, pipe.ComponentPressureLoss_mHd_Fluid, density)));
    const bool orifice = component.PressureType == TPressureType::ComponentPressureOrifice;
    // Stays empty for a liquid component that is not an orifice. A gas component of another type
    // gets the pressures and the friction loss only, and an orifice gets every entry. Each entry
    // but the last ends in a carriage return that separates it from the next.
    std::string info;
    if (orifice) {
      const TOrifice& o = component.Orifice;
      info += component.getComponentInfoString(ResultsMode, c.UnitOfPressureLoss, c.UnitOfDiameter, fluid,
                                               c.Atmosphere_bar_a, c.GasFlowTemperaturePressureModel, "", 0) +
              "  \r";
      info += "Orifice K = " + TCells::Num(4, o.K0) + "  (K value = " + TCells::Num(2, o.GetEquivalentOnPipeKValue()) +
              ")  \r";
      info += "Orifice Velocity = " + TCells::Num(4, ConvertUnit(unt_m_Sec, c.UnitOfVelocity, o.V0_m_sec)) + " " +
              TCells::Unit(c.UnitOfVelocity) + "  \r";
      info += "Inlet Density = " +
              TCells::Num(GetUnitPostDecimalPlaces(c.UnitOfDensity),
                          ConvertUnit(unt_kg_m3, c.UnitOfDensity, o.K0FluidDensity_kg_m3)) +
              " " + TCells::Unit(c.UnitOfDensity) + "  \r";
    }
    if (orifice || fluid.FluidIsGas) {
      const double toPressure = GetNode(link.ToNodeId).Pressure_Bar_g;
      const double loss_bar =
          ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, pipe.ComponentPressureLoss_mHd_Fluid, 0, density);
      // Decimals in this text come from the unit alone and not from cells.Dec, so they can differ
      // from those in the number columns. The unit is written out because the column has no units
      // row entry.
      const auto pressure = [&](double pressure_bar_g) {
        return TCells::Num(GetUnitPostDecimalPlaces(c.UnitOfPressure),
                           cells.Pressure(c.UnitOfPressure, pressure_bar_g, density)) +
               " " + TCells::Unit(c.UnitOfPressure);
      };
      info += "Inlet Pressure = " + pressure(loss_bar + toPressure) + "  \r";
      info += "Outlet Pressure = " + pressure(toPressure) + "  \r";
      info += "Friction Loss = " +
              TCells::Num(GetUnitPostDecimalPlaces(c.UnitOfPressureLoss),
                          cells.Head(c.UnitOfPressureLoss, pipe.ComponentPressureLoss_mHd_Fluid, density)) +
              " " + TCells::UnitNoSuffix(c.UnitOfPressureLoss);
    }
    fill.Set(11, row, info);
  }
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    if (pipe.ComponentPressureCount != 1 || pipe.ComponentPressureUseInCalc) continue;
    ++row;
    SetDeviceRowCommonCells(fill.Grid(), row, link.PipeId, OverrideDecimals);
    fill.Set(5, row, "NOT IN USE");
  }
  fill.Finish(row, TheFinishRow);
}

// Lists pumps in a single pass, so one that is not in use keeps its place in link order instead of
// moving to the end.
void TNetwork::PopulateStringGridPumpResults(TStringGrid& TheStringGrid, int TheStartRow, int& TheFinishRow,
                                             bool OverrideDecimals) const {
  TTableFill fill(TheStringGrid);
  const TCells cells(*this, OverrideDecimals);
  const TConfigOptions& c = ConfigOptions;
  fill.Width(0, 50);
  fill.Width(1, 80);
  const bool gas = IsAllGasSystem();
  const std::string flowUnit = TCells::Unit(gas ? c.UnitOfGasFlow : c.UnitOfFlow);
  // NPSH is shown as a head, so its unit is the fluid head unit that goes with the chosen pressure
  // loss unit, and not that unit itself.
  const TUnit npshUnit = associatedFluidHeadUnitUnit(c.UnitOfPressureLoss);
  const std::string npshUnitText = TCells::UnitNoSuffix(npshUnit) + " (absolute)";
  SetHeaderAndUnits(fill, TheStartRow,
                    {{"Pipe Id", ""},
                     {"Pipe Name", ""},
                     {"Pump Name", ""},
                     {"Speed", "rpm"},
                     {"Pref. Op From", flowUnit},
                     {"Pref. Op To", flowUnit},
                     {"Flow In/Out", flowUnit},
                     {gas ? "Mass Flow" : "Velocity", TCells::Unit(gas ? c.UnitOfMassFlow : c.UnitOfVelocity)},
                     {"Suction Pressure", TCells::Unit(c.UnitOfPressure)},
                     {"Discharge Pressure", TCells::Unit(c.UnitOfPressure)},
                     {"Pump Head (+)", TCells::UnitNoSuffix(c.UnitOfPressureLoss)},
                     {"Pump NPSHr", npshUnitText},
                     {"Pump NPSHa", npshUnitText},
                     {"Pump Efficiency", "Percentage"},
                     {"Pump Power", c.UnitOfEnergy == unt_KW ? "Kilowatts" : "Horsepower"},
                     {"Pump Notes", ""}});

  int row = TheStartRow + 1;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    if (pipe.PumpCount <= 0) continue;
    ++row;
    const TPump& pump = *pipe.Pump;
    const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
    const double density = fluid.density_kgs_m3;
    const bool fixedSpeed = pump.PumpType == TPumpType::PumpFixedSpeed;
    // Takes m3/s for all three flow columns, and for gas multiplies by density first because
    // GasFlowText works from a mass flow.
    const auto flowText = [&](double flow_m3s) {
      if (gas) return cells.GasFlowText(fluid, flow_m3s * density);
      return cells.Value(unt_m3_sec, c.UnitOfFlow, unt_volume_flow, flow_m3s);
    };
    fill.Set(0, row, std::to_string(link.PipeId));
    fill.Set(1, row, pipe.Name);
    fill.Set(2, row, pipe.PumpUseInCalc ? pump.Name : "NOT IN USE: " + pump.Name);
    if (fixedSpeed) {
      // A speed of 0 (none given), an end of the preferred region of 0 (not
      // set) and a pump without a best-efficiency flow (no efficiency given)
      // are not known.
      fill.Set(3, row, pump.Speed_rpm != 0 ? std::to_string(pump.Speed_rpm) : kValueNotKnownText);
      const double bep_m3s = pump.GetFlowAtBEP_m3s(density);
      // The region's ends are stored as percentages of the best-efficiency flow. With 70 percent
      // and 0.05 m3/s the end is 0.035 m3/s. The flow is a double, so the division by 100 loses no
      // fraction.
      const auto regionEnd = [&](int percent) {
        return percent != 0 && bep_m3s != 0 ? flowText(percent * bep_m3s / 100) : kValueNotKnownText;
      };
      fill.Set(4, row, regionEnd(pump.PreferredOpRegionFromPercent));
      fill.Set(5, row, regionEnd(pump.PreferredOpRegionToPercent));
    } else {
      // These pumps have no speed to show, so the column tells what was fixed instead. Any type
      // other than fixed speed and fixed flow counts as a fixed head rise.
      fill.Set(3, row, pump.PumpType == TPumpType::PumpFixedFlow ? "Set Flow Rate" : "Fixed Head Rise");
      fill.Set(4, row, "");
      fill.Set(5, row, "");
    }
    // Written ahead of the check for use, so that the notes of an unused pump are shown as well.
    fill.Set(15, row, TCells::NotesText(pump.Notes));
    if (!pipe.PumpUseInCalc) {
      // Blanks just the result columns, as 0 to 5 and 15 are already filled. The bounds must
      // follow if a column is added.
      for (int col = 6; col <= 14; ++col) fill.Set(col, row, "");
      continue;
    }
    fill.Set(6, row, flowText(pipe.FlowUncompressed_m3s));
    if (gas) {
      fill.Set(7, row, cells.Value(unt_kg_sec, c.UnitOfMassFlow, unt_mass_flow, pipe.FlowUncompressed_m3s * density));
    } else {
      fill.Set(7, row, cells.Value(unt_m_Sec, c.UnitOfVelocity, unt_velocity, pipe.Velocity_ms));
    }
    const int pressureDecimals = cells.Dec(c.UnitOfPressure, unt_pressure);
    fill.Set(8, row,
             TCells::Num(pressureDecimals,
                         cells.Head(c.UnitOfPressure, GetPumpSuctionPressure_mFluid(link.PipeId), density)));
    fill.Set(9, row,
             TCells::Num(pressureDecimals,
                         cells.Head(c.UnitOfPressure, GetPumpDischargePressure_mFluid(link.PipeId), density)));
    fill.Set(10, row,
             TCells::Num(cells.Dec(c.UnitOfPressureLoss, unt_pump_head),
                         cells.Head(c.UnitOfPressureLoss, pipe.Pump_mHd_Fluid, density)));
    const int npshDecimals = cells.Dec(3, unt_pressure);
    // Only a fixed speed pump has a required NPSH to show, and the warning below is limited to
    // that type for the same reason.
    fill.Set(11, row,
             fixedSpeed ? TCells::Num(npshDecimals, cells.Head(npshUnit, pipe.PumpNPSHr_mHd_Fluid, density))
                        : kValueNotKnownText);
    // Kept in metres of fluid so that it compares directly with the stored NPSHr, before any
    // rounding or change of unit. With 4 m required and 3.5 m available the warning is added. A
    // negative value can carry both remarks.
    const double npsha_m = GetPumpNPSHa_mFluid(link.PipeId);
    std::string npsha = TCells::Num(npshDecimals, cells.Head(npshUnit, npsha_m, density));
    if (fixedSpeed && pipe.PumpNPSHr_mHd_Fluid > npsha_m) npsha += " (Too Low - Cavitation may occur at the pump)";
    if (npsha_m < 0) npsha += " (NPSHa cannot be negative)";
    fill.Set(12, row, npsha);
    const double efficiency = fixedSpeed ? pump.calcPumpEfficiency(pipe.FlowUncompressed_m3s, density) : 0.0;
    // An efficiency of 0 means that none is known, and the test also keeps the power calculation
    // from dividing by zero.
    if (fixedSpeed && efficiency != 0) {
      fill.Set(13, row, TCells::Num(cells.Dec(2, unt_efficiency), efficiency));
      // Dividing by the efficiency turns the power given to the fluid into the power the pump
      // takes in: 7.5 kW at 75 percent becomes 10 kW.
      const double power_kW =
          CalcHydraulicPower_kW(pipe.FlowUncompressed_m3s, density, pipe.Pump_mHd_Fluid) / (efficiency / 100);
      fill.Set(14, row, TCells::Num(cells.Dec(4, unt_power), ConvertUnit(unt_KW, c.UnitOfEnergy, power_kW)));
    } else {
      fill.Set(13, row, kValueNotKnownText);
      fill.Set(14, row, "Not Known");
    }
  }
  fill.Finish(row, TheFinishRow);
}

}  // namespace corvane
