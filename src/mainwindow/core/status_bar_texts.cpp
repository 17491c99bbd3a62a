/*
 * Builds the one-line texts of the status bar from a network that it only reads. The item
 * functions look the pipe or node up by id, take the density of its zone's fluid, and join
 * captions, converted numbers and unit names with the helpers of the unnamed namespace. A single
 * blank stands for nothing to show: it answers an id that is not in use, a pipe without the pump
 * or component asked for, and a std::exception thrown while the text is built, so a half-built
 * text never reaches the caller.
 */
#include "mainwindow/core/status_bar_texts.h"

#include <exception>

#include "engineering/unit_display.h"
#include "engineering/units.h"

namespace corvane {
namespace {

const TFluid& PipeFluid(const TNetwork& network, const TPipe& pipe) { return network.ZoneFluid(pipe.FluidZoneIndex); }

// A node whose zone index is below 1 is given the fluid of zone 1, so that its pressure can still
// be converted with a density.
const TFluid& NodeFluid(const TNetwork& network, int nodeId) {
  const int zone = network.GetNodeFluidZoneIndex(nodeId);
  return network.ZoneFluid(zone >= 1 ? zone : 1);
}

// The mass flow with four decimals; the conditions given do not change a
// mass-to-mass conversion.
std::string MassFlowText(const TConfigOptions& options, double massFlow_kgs, double density) {
  return ConvertFlowUnitToStr(unt_kg_sec, options.UnitOfMassFlow, 4, massFlow_kgs, density, 0.0, 288.15, 1.01325,
                              std_15degC_101325Pa);
}

// Empty when there is no flow; `close` ends it: ")" or "), ".
std::string GasFlowPiece(const TNetwork& network, const TFluid& fluid, double massFlow_kgs, const char* close) {
  // Written as a negated comparison so that a NaN flow gives the empty text too, as zero and
  // reversed flows do.
  if (!(massFlow_kgs > 0)) return std::string();
  const TConfigOptions& o = network.ConfigOptions;
  // The volume flow is worked out from the mass flow at the zone fluid's own density, pressure and
  // temperature, under the network's gas flow conditions; the mass flow follows in brackets. The
  // bracket is closed by the caller's text because the pipe text goes on with velocities and the
  // others do not.
  return ConvertFlowUnitToStr(unt_kg_sec, o.UnitOfGasFlow, GetUnitPostDecimalPlaces(o.UnitOfGasFlow), massFlow_kgs,
                              fluid.density_kgs_m3, fluid.pressure_bar_g, fluid.degrees_K, o.Atmosphere_bar_a,
                              o.GasFlowTemperaturePressureModel) +
         " " + GetUnitDisplayName(o.UnitOfGasFlow) + " (" + MassFlowText(o, massFlow_kgs, fluid.density_kgs_m3) + " " +
         GetUnitDisplayName(o.UnitOfMassFlow) + close;
}

// The mass flow in brackets is the volume flow times the density: 0.01 m3/s at 1000 kg/m3 is shown
// as the equivalent of 10 kg/s.
std::string LiquidFlowPiece(const TNetwork& network, const TFluid& fluid, double flow_m3s) {
  const TConfigOptions& o = network.ConfigOptions;
  const double density = fluid.density_kgs_m3;
  return ConvertAndFormatUnit(unt_m3_sec, o.UnitOfFlow, flow_m3s) + " " + GetUnitDisplayName(o.UnitOfFlow) + " @ " +
         ConvertAndFormatUnit(unt_kg_m3, o.UnitOfDensity, density) + " " + GetUnitDisplayName(o.UnitOfDensity) + " " +
         "(" + MassFlowText(o, flow_m3s * density, density) + " " + GetUnitDisplayName(o.UnitOfMassFlow) + ")";
}

// FlowUncompressed_m3s is a volume at the zone fluid's density, so for a gas the product of the
// two is the mass flow that GasFlowPiece expects. A gas without flow adds nothing here, while a
// liquid's zero flow is still written out.
std::string FlowPiece(const TNetwork& network, const TPipe& pipe) {
  const TFluid& fluid = PipeFluid(network, pipe);
  if (fluid.FluidIsGas) return GasFlowPiece(network, fluid, pipe.FlowUncompressed_m3s * fluid.density_kgs_m3, ")");
  return LiquidFlowPiece(network, fluid, pipe.FlowUncompressed_m3s);
}

// A pressure in the fluid's head converted for display, the bare unit name
// after a blank.
std::string HeadText(const TNetwork& network, TUnit unit, double value_mHd, double density) {
  // The value is in metres of the fluid itself, so the density must be that of the same pipe's
  // fluid; another density would scale the result wrongly.
  return ConvertAndFormatPressure(unt_m_hd_fluid, unit, value_mHd, network.ConfigOptions.Atmosphere_bar_a, density) +
         " " + GetUnitDisplayNameNoSuffix(unit);
}

// The sign is tested first, so an id of 0 or less is never passed to the pipe set.
bool PipeExists(const TNetwork& network, int pipeId) { return pipeId > 0 && network.PipeSet.IsPipeUsed(pipeId); }

}  // namespace

std::string StatusBarPipeText(const TNetwork& Network, int ThePipeId, bool& Highlight) {
  // Cleared before anything else, so that the early returns for a missing or closed pipe leave the
  // panel without its highlight.
  Highlight = false;
  if (ThePipeId <= 0) return " ";
  try {
    if (!PipeExists(Network, ThePipeId)) return " ";
    const std::string id = std::to_string(ThePipeId);
    if (Network.IsPipeClosed(ThePipeId)) return " Pipe " + id + " is closed.";
    const TConfigOptions& o = Network.ConfigOptions;
    const TPipe& pipe = Network.GetPipe(ThePipeId);
    const TFluid& fluid = PipeFluid(Network, pipe);
    const double density = fluid.density_kgs_m3;
    const double massFlow = pipe.FlowUncompressed_m3s * density;
    int fromId = 0;
    int toId = 0;
    Network.GetFromAndToNodeIds(ThePipeId, fromId, toId);
    // From node minus to node, so the drop is negative when the far end has the higher pressure:
    // 3.0 and 3.5 bar give -0.5.
    const double dp = Network.GetNode(fromId).Pressure_Bar_g - Network.GetNode(toId).Pressure_Bar_g;
    // A difference of two gauge pressures no longer contains the atmosphere, so 0.0 is passed
    // where the node text passes Atmosphere_bar_a.
    std::string text = " Pipe " + id + ", " + pipe.Name + ", dP " +
                       ConvertAndFormatPressure(unt_Bar_G, o.UnitOfPressure, dp, 0.0, density) + " " +
                       GetUnitDisplayNameNoSuffix(o.UnitOfPressure) + " ";
    // For a liquid the same drop is repeated in the unit chosen for pressure losses.
    if (!fluid.FluidIsGas) {
      text += "(" + ConvertAndFormatPressure(unt_Bar_G, o.UnitOfPressureLoss, dp, 0.0, density) + " " +
              GetUnitDisplayName(o.UnitOfPressureLoss) + ") ";
    }
    text += "at Flow ";
    if (fluid.FluidIsGas) {
      // The velocities are asked for and written only with a positive mass flow. The call also
      // fills exitFlow, which the text does not use.
      if (massFlow > 0) {
        double entry = 0;
        double exit = 0;
        double exitFlow = 0;
        Network.GetGasFlowEntryAndExitVelocity_ms(ThePipeId, entry, exit, exitFlow);
        text += GasFlowPiece(Network, fluid, massFlow, "), ") + "vEntry " +
                ConvertAndFormatUnit(unt_m_Sec, o.UnitOfVelocity, entry) + " " + GetUnitDisplayName(o.UnitOfVelocity) +
                ", " + "vExit " + ConvertAndFormatUnit(unt_m_Sec, o.UnitOfVelocity, exit) + " " +
                GetUnitDisplayName(o.UnitOfVelocity);
      }
    } else {
      text += LiquidFlowPiece(Network, fluid, pipe.FlowUncompressed_m3s) + ", Velocity " +
              ConvertAndFormatUnit(unt_m_Sec, o.UnitOfVelocity, pipe.Velocity_ms) + " " +
              GetUnitDisplayName(o.UnitOfVelocity);
    }
    // Set only once the last conversion has succeeded, as a conversion may throw.
    Highlight = true;
    return text;
  } catch (const std::exception&) {
    Highlight = false;
    return " ";
  }
}

std::string StatusBarNodeText(const TNetwork& Network, int TheNodeId) {
  if (TheNodeId <= 0) return " ";
  try {
    if (!Network.NodeSet.IsNodeUsed(TheNodeId)) return " ";
    const TConfigOptions& o = Network.ConfigOptions;
    const TNode& node = Network.GetNode(TheNodeId);
    std::string text = " Node " + std::to_string(TheNodeId) + ", " + node.Name + ", ";
    // A node of type NotSet adds no word, so its pressure follows directly after the name.
    switch (node.NodeType) {
      case TNodeType::Joint:
        text += "Join Point, ";
        break;
      case TNodeType::Tank:
        text += "Tank, ";
        break;
      case TNodeType::EndPressure:
        text += "Demand Pressure, ";
        break;
      case TNodeType::NotSet:
        break;
    }
    const double density = NodeFluid(Network, TheNodeId).density_kgs_m3;
    // This is a pressure level and not a difference, so the atmosphere goes into the conversion,
    // which an absolute display unit needs.
    text += ConvertAndFormatPressure(unt_Bar_G, o.UnitOfPressure, node.Pressure_Bar_g, o.Atmosphere_bar_a, density) +
            " " + GetUnitDisplayName(o.UnitOfPressure) + " at " +
            ConvertAndFormatUnit(unt_m, o.UnitOfElevation, node.Elevation_m) + GetUnitDisplayName(o.UnitOfElevation) +
            " elevation";
    return text;
  } catch (const std::exception&) {
    return " ";
  }
}

std::string StatusBarPumpText(const TNetwork& Network, int ThePipeId) {
  if (ThePipeId <= 0) return " ";
  try {
    if (!PipeExists(Network, ThePipeId)) return " ";
    const TPipe& pipe = Network.GetPipe(ThePipeId);
    // The count must be tested before pipe.Pump is dereferenced below.
    if (pipe.PumpCount < 1) return " ";
    const TConfigOptions& o = Network.ConfigOptions;
    const TFluid& fluid = PipeFluid(Network, pipe);
    const double density = fluid.density_kgs_m3;
    const TPump& pump = *pipe.Pump;
    // The required NPSH is taken from the pump at the pipe's present flow; a result of 0 or less
    // is left out of the text further down.
    const double npshr = pump.calcPumpNPSHr_mHd_Fluid(pipe.FlowUncompressed_m3s, density);
    std::string text = " " + pump.Name.substr(0, 21) + ", Flow " + FlowPiece(Network, pipe);
    // Head and NPSHa are shown in the pressure loss unit, the suction pressure in the unit for
    // pressures; all three start as metres of fluid and share one density.
    text += ", Head " + HeadText(Network, o.UnitOfPressureLoss, pipe.Pump_mHd_Fluid, density) + ", Suction Pressure " +
            ConvertAndFormatPressure(unt_m_hd_fluid, o.UnitOfPressure, Network.GetPumpSuctionPressure_mFluid(ThePipeId),
                                     o.Atmosphere_bar_a, density) +
            " " + GetUnitDisplayName(o.UnitOfPressure) + ", NPSHa " +
            HeadText(Network, o.UnitOfPressureLoss, Network.GetPumpNPSHa_mFluid(ThePipeId), density);
    if (npshr > 0) text += ", NSPHr " + HeadText(Network, o.UnitOfPressureLoss, npshr, density);
    return text;
  } catch (const std::exception&) {
    return " ";
  }
}

std::string StatusBarFittingText(const TNetwork& Network, int ThePipeId) {
  if (ThePipeId <= 0) return " ";
  try {
    if (!PipeExists(Network, ThePipeId)) return " ";
    const TPipe& pipe = Network.GetPipe(ThePipeId);
    const TUnit unit = Network.ConfigOptions.UnitOfSurfacePressure;
    const double density = PipeFluid(Network, pipe).density_kgs_m3;
    // Both losses are kept as metres of the pipe's fluid and shown in the surface pressure unit.
    // The pipe is not checked for fittings; the values it holds are written as they are.
    return " Pipe " + std::to_string(ThePipeId) +
           ", Entry Fittings Loss = " + HeadText(Network, unit, pipe.EntryFittingsLoss_mHd_Fluid, density) +
           ", Exit Fittings Loss = " + HeadText(Network, unit, pipe.ExitFittingsLoss_mHd_Fluid, density);
  } catch (const std::exception&) {
    return " ";
  }
}

std::string StatusBarComponentText(const TNetwork& Network, int ThePipeId) {
  if (ThePipeId <= 0) return " ";
  try {
    if (!PipeExists(Network, ThePipeId)) return " ";
    const TPipe& pipe = Network.GetPipe(ThePipeId);
    // Guards the ComponentPressure pointer, which is dereferenced for the name below.
    if (pipe.ComponentPressureCount < 1) return " ";
    const double density = PipeFluid(Network, pipe).density_kgs_m3;
    return " Component on Pipe " + std::to_string(ThePipeId) + ", " + pipe.ComponentPressure->Name + ", dP " +
           HeadText(Network, Network.ConfigOptions.UnitOfSurfacePressure, pipe.ComponentPressureLoss_mHd_Fluid,
                    density);
  } catch (const std::exception&) {
    return " ";
  }
}

std::string StatusBarFlowControlText(const TNetwork& Network, int ThePipeId) {
  if (ThePipeId <= 0) return " ";
  try {
    if (!PipeExists(Network, ThePipeId)) return " ";
    const TPipe& pipe = Network.GetPipe(ThePipeId);
    const TUnit unit = Network.ConfigOptions.UnitOfSurfacePressure;
    const std::string id = std::to_string(ThePipeId);
    const TFlowControl& valve = pipe.FlowControl;
    std::string text;
    // An FCV is introduced by its name alone. The other types lead with their regulated pressure,
    // converted from bar gauge into the surface pressure unit, and whatever is neither FCV nor PRV
    // takes the BPV caption.
    if (valve.ControlType == TControlType::FCV) {
      text = "Flow Control on Pipe " + id + ", " + valve.Name + ", ";
    } else {
      text = std::string(valve.ControlType == TControlType::PRV ? " PRV @ " : " BPV @ ") +
             ConvertUnitToStr(unt_Bar_G, unit, GetUnitPostDecimalPlaces(unit), valve.RegulatedPressure_Bar_g) +
             GetUnitDisplayName(unit) + " on Pipe " + id + ", " + valve.Name + ", ";
    }
    const double density = PipeFluid(Network, pipe).density_kgs_m3;
    return text + "Valve dP " + HeadText(Network, unit, pipe.FlowControlLoss_mHd_Fluid, density) +
           FlowPiece(Network, pipe);
  } catch (const std::exception&) {
    return " ";
  }
}

std::string StatusBarModeText(bool ResultsMode) { return ResultsMode ? "  Results Mode" : "  Design Mode"; }

std::string StatusBarCalculationEngineText(const TNetwork& Network) {
  try {
    // The network words the method itself; only the leading blank is added here.
    return " " + Network.GetMethodOfSolutionAndCalculationString();
  } catch (const std::exception&) {
    return " ";
  }
}

}  // namespace corvane
