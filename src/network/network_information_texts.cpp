// The short descriptions of a fluid zone, a node and a pipe that the
// information panel and the hints show: the data of the item, and in results
// mode its solved values, one line per carriage return. Building a text never
// changes the network; what is worked out only for the text (an FCV's derived
// set flows) is worked out on a copy.

#include <algorithm>
#include <cmath>
#include <string>

#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"

namespace corvane {
namespace {

// Turns one fluid zone, node or pipe into display text by reading stored base values, converting
// them to the configured units and joining them line by line. The pipe text is the largest: a
// short-lived TPipeText object gathers the pipe, its zone fluid and its end nodes, and Build then
// calls one private method for each group of lines. The groups depend on line breaks being placed
// consistently, because some end with a break and others begin with one. In results mode solved
// flows, pressures and losses are added to or take the place of the design data.
constexpr const char* kCR = "\r";
// The separator line between the groups of a pipe text.
const std::string kSeparator = std::string(58, '-') + "\r";
// The mark that opens a warning line.
constexpr const char* kMark = "***";

// A line of its own, indented by four blanks.
std::string Indented(const std::string& text) { return std::string(kCR) + std::string(4, ' ') + text; }

std::string WithUnit(const std::string& value, TUnit unit) { return value + " " + GetUnitDisplayName(unit); }
std::string WithUnitNoSuffix(const std::string& value, TUnit unit) {
  return value + " " + GetUnitDisplayNameNoSuffix(unit);
}

// A base value (m, m/s, kg/s, m³/s, kg/m³, kW, K) in its display unit and the unit's name.
std::string InformationShown(TUnit base, TUnit display, double value) {
  return WithUnit(ConvertAndFormatUnit(base, display, value), display);
}
// Sets the number of decimals itself, where InformationShown leaves that to the formatting
// function.
std::string ShownDecimals(TUnit base, TUnit display, int decimals, double value) {
  return WithUnit(ConvertAndFormatUnitDecimals(base, display, decimals, value), display);
}

// Where a pipe text reads its end nodes: a node that is not found reads as a
// node at 0 m and 0 bar g.
const TNode& EndNode(const TNetwork& network, int TheNodeId) {
  static const TNode kNoNode;
  return TheNodeId >= 1 ? network.GetNode(TheNodeId) : kNoNode;
}

// The values of one pipe text in the configured display units.
class TPipeText {
 public:
  // The members are initialised in the order of their declaration, and fluid_ needs pipe_ just as
  // density_ needs fluid_, so that order must be kept. The object holds references into the
  // network and must not outlive it.
  TPipeText(const TNetwork& network, int ThePipeId, bool ResultsMode)
      : n_(network),
        c_(network.ConfigOptions),
        id_(ThePipeId),
        results_(ResultsMode),
        pipe_(network.GetPipe(ThePipeId)),
        fluid_(network.ZoneFluid(pipe_.FluidZoneIndex)),
        density_(fluid_.density_kgs_m3) {
    network.GetFromAndToNodeIds(ThePipeId, fromId_, toId_);
  }

  // Up to the start elevation each part closes its own last line. From the end elevation onwards
  // the text is left open, and each later part begins with a break; a new part must follow the
  // convention of its place.
  std::string Build() const {
    std::string s;
    if (results_) s += Flows();
    s += "Diameter = " + InformationShown(unt_m, c_.UnitOfDiameter, pipe_.InnerDiameter_m) + " (internal)" + kCR;
    s += "Length = " + InformationShown(unt_m, c_.UnitOfLength, pipe_.Length_m) + kCR + kSeparator;
    if (results_) s += Pressures();
    s += "Start Elevation = " + InformationShown(unt_m, c_.UnitOfElevation, From().Elevation_m) + kCR;
    s += "End Elevation = " + InformationShown(unt_m, c_.UnitOfElevation, To().Elevation_m);
    if (results_) s += ElevationAndFriction();
    s += Fittings();
    // Component reads through the ComponentPressure pointer, so the count is tested before it is
    // called. PumpCount guards the Pump pointer in the same way, and parts switched out of the
    // calculation are left out of the text.
    if (pipe_.ComponentPressureCount == 1 && pipe_.ComponentPressureUseInCalc) s += Component();
    if (pipe_.FlowControlCount == 1 && pipe_.FlowControlUseInCalc) s += ControlValve();
    if (pipe_.PumpCount > 0 && pipe_.PumpUseInCalc) s += results_ ? PumpResults() : PumpDesign();
    return s;
  }

 private:
  const TNode& From() const { return EndNode(n_, fromId_); }
  const TNode& To() const { return EndNode(n_, toId_); }

  // A gauge pressure in the pressure unit, converted with the density of
  // the node's zone.
  std::string NodePressure(int TheNodeId, double pressure_bar_g) const {
    const int zone = TheNodeId >= 1 ? n_.GetNodeFluidZoneIndex(TheNodeId) : pipe_.FluidZoneIndex;
    const double density = n_.ZoneFluid(zone).density_kgs_m3;
    return WithUnit(
        ConvertAndFormatPressure(unt_Bar_G, c_.UnitOfPressure, pressure_bar_g, c_.Atmosphere_bar_a, density),
        c_.UnitOfPressure);
  }
  // A pressure of the pipe's zone in the pressure unit.
  std::string Pressure(double pressure_bar_g) const {
    return WithUnit(
        ConvertAndFormatPressure(unt_Bar_G, c_.UnitOfPressure, pressure_bar_g, c_.Atmosphere_bar_a, density_),
        c_.UnitOfPressure);
  }
  // A head of the pipe's zone fluid in the pressure-loss unit.
  std::string Loss(double head_mHd_Fluid) const {
    return WithUnitNoSuffix(
        ConvertAndFormatPressure(unt_m_hd_fluid, c_.UnitOfPressureLoss, head_mHd_Fluid, c_.Atmosphere_bar_a, density_),
        c_.UnitOfPressureLoss);
  }
  // A pressure difference in bar in the pressure-loss unit.
  std::string LossFromBar(double difference_bar) const {
    return WithUnitNoSuffix(ConvertAndFormatPressure(unt_Bar_G, c_.UnitOfPressureLoss, difference_bar, 0, density_),
                            c_.UnitOfPressureLoss);
  }
  // A head of the pipe's zone fluid in bar, as a difference.
  double HeadToBar(double head_mHd_Fluid) const {
    return ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, head_mHd_Fluid, 0, density_);
  }

  std::string Flows() const {
    std::string s;
    // The volume flow is the uncompressed one, so it goes with the density of the zone: 0.02 m³/s
    // at 1000 kg/m³ gives 20 kg/s.
    const double massFlow_kgs = pipe_.FlowUncompressed_m3s * density_;
    if (fluid_.FluidIsGas) {
      // Written as a negated test so that an undefined number is caught along with zero and
      // negative flow. The velocities are then not asked for, and this short text ends without a
      // separator.
      if (!(massFlow_kgs > 0)) return "Mass Flow = 0.0 " + GetUnitDisplayName(c_.UnitOfMassFlow) + kCR;
      double entry_ms = 0;
      double exit_ms = 0;
      double exitFlow_m3s = 0;
      // Fills the three variables above. Entry and exit are shown apart because a gas expands
      // along the pipe, while a liquid gets a single velocity below.
      n_.GetGasFlowEntryAndExitVelocity_ms(id_, entry_ms, exit_ms, exitFlow_m3s);
      const double gasFlow =
          ConvertFlowUnit(unt_kg_sec, c_.UnitOfGasFlow, massFlow_kgs, density_, fluid_.pressure_bar_g, fluid_.degrees_K,
                          c_.Atmosphere_bar_a, c_.GasFlowTemperaturePressureModel);
      s += "Mass Flow = " + ShownDecimals(unt_kg_sec, c_.UnitOfMassFlow, 4, massFlow_kgs) + kCR;
      s += "Gas Flow = " +
           WithUnit(FormatValue(GetUnitPostDecimalPlacesForValue(c_.UnitOfGasFlow, gasFlow), gasFlow),
                    c_.UnitOfGasFlow) +
           kCR;
      s += "@Standard = " + GetGasFlowModelString(c_.GasFlowTemperaturePressureModel) + kCR;
      s += kSeparator;
      s += "Entry Velocity = " + InformationShown(unt_m_Sec, c_.UnitOfVelocity, entry_ms) + kCR;
      s += "Exit Velocity = " + InformationShown(unt_m_Sec, c_.UnitOfVelocity, exit_ms) + kCR;
      s += "Exit Flow  = " + ShownDecimals(unt_m3_sec, c_.UnitOfFlow, 4, exitFlow_m3s) + kCR;
      s += std::string("(Compressed Volume)") + kCR;
      return s + kSeparator;
    }
    s += "Flow = " + InformationShown(unt_m3_sec, c_.UnitOfFlow, pipe_.FlowUncompressed_m3s) + kCR;
    s += "Mass Flow = " + ShownDecimals(unt_kg_sec, c_.UnitOfMassFlow, 4, massFlow_kgs) + kCR;
    s += "Velocity = " + InformationShown(unt_m_Sec, c_.UnitOfVelocity, pipe_.Velocity_ms) + kCR;
    return s + kSeparator;
  }

  std::string Pressures() const {
    const double d = From().Pressure_Bar_g - To().Pressure_Bar_g;
    // The sign goes into the label and the number is shown as positive: from 3.0 to 3.4 bar g
    // reads as a gain of 0.4 bar. This is the plain difference between the end nodes, so it
    // includes whatever acts along the pipe, such as a pump.
    std::string s = d >= 0 ? "Total dP Loss = " + LossFromBar(d) : "Total dP Gain = " + LossFromBar(std::fabs(d));
    s += kCR + kSeparator;
    s += "Start Pressure = " + NodePressure(fromId_, From().Pressure_Bar_g) + kCR;
    s += "End Pressure = " + NodePressure(toId_, To().Pressure_Bar_g) + kCR;
    return s + kSeparator;
  }

  std::string ElevationAndFriction() const {
    const double change = To().Elevation_m - From().Elevation_m;
    std::string s = kCR;
    s += "Elevation Change = " + InformationShown(unt_m, c_.UnitOfElevation, change) + kCR;
    // The label follows the change in elevation, not the sign of the stored loss. On a falling
    // pipe the stored loss is negated, so a stored -0.2 bar is shown as a gain of 0.2 bar.
    s += change >= 0 ? "Elevation Change Loss = " + LossFromBar(pipe_.PressureLossDueToElevationChange_Bar)
                     : "Elevation Change Gain = " + LossFromBar(-pipe_.PressureLossDueToElevationChange_Bar);
    s += kCR + kSeparator;
    s += "Friction Loss = " + Loss(pipe_.PipeFrictionLoss_mHd_Fluid) + kCR;
    s += "Reynolds Number = " + FormatValue(0, pipe_.ReynoldsNumber) + kCR;
    // Leaves the last line open, since Fittings starts with a break.
    return s + "Flow Type = " + pipe_.FlowType;
  }

  std::string Fittings() const {
    std::string s = kCR + kSeparator;
    // Fittings that exist but are switched out of the calculation read as none. Otherwise results
    // mode shows the solved losses, and design mode the K values they are based on.
    if (pipe_.FittingSet.pFittingCount() > 0 && pipe_.FittingsUseInCalc) {
      if (results_) {
        s += "Entry Fitting Loss = " + Loss(pipe_.EntryFittingsLoss_mHd_Fluid) + kCR;
        s += "Exit Fitting Loss = " + Loss(pipe_.ExitFittingsLoss_mHd_Fluid);
      } else {
        s += "Entry Fittings K Value = " + FormatValue(4, pipe_.FittingSet.CalculateEntryFittingsKValue()) + kCR;
        s += "Exit Fittings K Value = " + FormatValue(4, pipe_.FittingSet.CalculateExitFittingsKValue());
      }
      return s;
    }
    return s + (results_ ? "Fitting Loss = none" : "Fittings = none");
  }

  // The bore of what an orifice discharges into.
  std::string DiameterAfterOrifice() const {
    if (toId_ < 1) return "Not Set";
    const TNode& to = To();
    if (to.NodeType == TNodeType::Tank || to.NodeType == TNodeType::EndPressure) return "Infinite discharge";
    const int out = n_.GetNumberOfOutFlowPipes(toId_);
    if (to.NodeType == TNodeType::Joint && out == 0) return "No discharge";
    // Only a joint with one pipe in and one pipe out has a definite bore after it, namely that of
    // the outgoing pipe. With two outgoing pipes, for example, the last text below is returned.
    if (to.NodeType == TNodeType::Joint && out == 1 && n_.GetNumberOfInFlowPipes(toId_) == 1) {
      return InformationShown(unt_m, c_.UnitOfDiameter, n_.GetPipe(n_.GetSingleOutFlowPipe(toId_)).InnerDiameter_m);
    }
    return "Not Set (too many pipes)";
  }

  std::string Component() const {
    const TComponentPressure& component = *pipe_.ComponentPressure;
    const bool orifice = component.PressureType == TPressureType::ComponentPressureOrifice;
    // Fixes the arguments shared by both modes; only the title and the padding differ. The padding
    // of 4 in results mode lines up with the lines made by Indented.
    const auto info = [&](const std::string& title, int padding) {
      return component.getComponentInfoString(results_, c_.UnitOfPressureLoss, c_.UnitOfDiameter, fluid_,
                                              c_.Atmosphere_bar_a, c_.GasFlowTemperaturePressureModel, title, padding);
    };
    if (!results_) {
      std::string s = kCR + info("", 0);
      if (orifice) {
        s += kCR;
        s += "Pipe Diam (before) = " + InformationShown(unt_m, c_.UnitOfDiameter, pipe_.InnerDiameter_m) + kCR;
        s += "Pipe Diam (after) = " + DiameterAfterOrifice();
      }
      return s;
    }
    std::string s = kCR + kSeparator + info("Component:", 4);
    if (orifice) {
      const TOrifice& o = component.Orifice;
      // The pressure at the end node is taken as the outlet, and the inlet is worked back from it:
      // 2.0 bar g at the outlet and a loss of 0.3 bar give 2.3 bar g at the inlet.
      const double outlet_bar_g = To().Pressure_Bar_g;
      const double loss_bar = HeadToBar(pipe_.ComponentPressureLoss_mHd_Fluid);
      s += Indented("Orifice Ko = " + FormatValue(4, o.K0) +
                    "  (K value = " + FormatValue(2, o.GetEquivalentOnPipeKValue()) + ")");
      s += Indented("Inlet Density = " + InformationShown(unt_kg_m3, c_.UnitOfDensity, o.K0FluidDensity_kg_m3));
      s += Indented("Inlet Velocity = " + ShownDecimals(unt_m_Sec, c_.UnitOfVelocity, 4, o.V0_m_sec));
      s += Indented("Inlet Pressure = " + Pressure(loss_bar + outlet_bar_g));
      // Without an inlet velocity the product would be zero, so the line is left out.
      if (o.V0_m_sec != 0) {
        s += Indented("Outlet Velocity Vc = " + InformationShown(unt_m_Sec, c_.UnitOfVelocity, o.V0_m_sec * o.Lambda));
      }
      s += Indented("Outlet Pressure = " + Pressure(outlet_bar_g));
    }
    // A component with a fixed loss gets no separate loss line here.
    if (component.PressureType != TPressureType::ComponentPressureFixed) {
      s += Indented("Pressure Loss = " + Loss(pipe_.ComponentPressureLoss_mHd_Fluid));
    }
    return s;
  }

  std::string ControlValve() const {
    // The derived set flows are worked out on a copy: showing a text never
    // changes the valve.
    TFlowControl valve = pipe_.FlowControl;
    std::string s = kCR + kSeparator;
    switch (valve.ControlType) {
      case TControlType::PRV:
      case TControlType::BPV:
        s += (valve.ControlType == TControlType::PRV ? "PRV @ " : "BPV @ ") +
             WithUnit(ConvertAndFormatPressure(unt_Bar_G, c_.UnitOfSurfacePressure, valve.RegulatedPressure_Bar_g,
                                               c_.Atmosphere_bar_a, density_),
                      c_.UnitOfSurfacePressure);
        break;
      case TControlType::FCV:
        valve.SetEquivalentFlowAndMassFlowRate(fluid_, c_.Atmosphere_bar_a, c_.GasFlowTemperaturePressureModel);
        s += "FCV @ " + SetFlowText(valve);
        break;
    }
    if (!results_) return s;
    const double loss_bar = HeadToBar(pipe_.FlowControlLoss_mHd_Fluid);
    // Decides whether the end node's pressure may stand for the valve's outlet. That holds for a
    // PRV, and for an FCV in gas or at 95 % or more along the pipe. An FCV at 80 % in a liquid
    // pipe shows neither inlet nor outlet pressure, only its loss.
    const bool outletKnown = valve.ControlType == TControlType::PRV ||
                             (valve.ControlType == TControlType::FCV &&
                              (fluid_.FluidIsGas || pipe_.FlowControlPositionPercentageAlongPipe >= 95));
    if (outletKnown) {
      s += Indented("Inlet Pressure = " + Pressure(loss_bar + To().Pressure_Bar_g));
      s += Indented("Outlet Pressure = " + Pressure(To().Pressure_Bar_g));
    } else if (valve.ControlType == TControlType::BPV) {
      s += Indented("Inlet Pressure = " + Pressure(From().Pressure_Bar_g));
      s += Indented("Outlet Pressure = " + Pressure(From().Pressure_Bar_g - loss_bar));
    }
    s += Indented("Control Valve Loss = " + Loss(pipe_.FlowControlLoss_mHd_Fluid));
    // The Cv and Kv lines are given for liquids only.
    if (!fluid_.FluidIsGas) {
      s += Indented("Calculated Cv = " + FormatValue(2, n_.CalculatedCvForControlValve(pipe_)));
      s += Indented("Calculated Kv = " + FormatValue(2, n_.CalculatedKvForControlValve(pipe_)));
    }
    return s;
  }

  // An FCV's set flow in the kind it was entered.
  std::string SetFlowText(const TFlowControl& valve) const {
    switch (valve.FlowControlFlowType) {
      case TFlowType::MassFlow:
        return InformationShown(unt_kg_sec, c_.UnitOfMassFlow, valve.FlowControl_kgs);
      case TFlowType::GasFlow:
        return WithUnit(ConvertFlowUnitToStr(unt_SCMH, c_.UnitOfGasFlow, GetUnitPostDecimalPlaces(c_.UnitOfGasFlow),
                                             valve.FlowControl_SCMH, density_, fluid_.pressure_bar_g, fluid_.degrees_K,
                                             c_.Atmosphere_bar_a, c_.GasFlowTemperaturePressureModel),
                        c_.UnitOfGasFlow);
      // Leaves the switch so that the volume flow is returned below, which also gives the function
      // a result on every path.
      case TFlowType::VolumeFlow:
        break;
    }
    return InformationShown(unt_m3_sec, c_.UnitOfFlow, valve.FlowControl_m3s);
  }

  std::string PumpDesign() const {
    const TPump& pump = *pipe_.Pump;
    std::string s = kCR + kSeparator;
    switch (pump.PumpType) {
      case TPumpType::PumpFixedFlow:
        return s + "Pump @ fixed flow = " +
               (pump.isSetFlowRateUsingMassFlow()
                    ? InformationShown(unt_kg_sec, c_.UnitOfMassFlow, pump.SetFlowRate_kgs)
                    : InformationShown(unt_m3_sec, c_.UnitOfFlow, pump.SetFlowRate_m3s));
      case TPumpType::PumpFixedHead: {
        // The field can hold metres of water despite its name; the flag tells which. Loss expects
        // metres of the pumped fluid, so water is converted first: 10 m of water is about 12.5 m
        // of a fluid of 800 kg/m³.
        const double head_m = pump.SetFixedHead_Stored_mH2O
                                  ? ConvertPressureUnit(unt_m_H2O, unt_m_hd_fluid, pump.SetFixedHead_FluidHead_m,
                                                        c_.Atmosphere_bar_a, density_)
                                  : pump.SetFixedHead_FluidHead_m;
        return s + "Pump @ fixed head = " + Loss(head_m);
      }
      // A fixed-speed pump has no single set value to show, so it gets the general text about its
      // curve.
      case TPumpType::PumpFixedSpeed:
        break;
    }
    return s + "Pump with curve. Click pump for details.";
  }

  std::string PumpResults() const {
    const TPump& pump = *pipe_.Pump;
    const double flow_m3s = pipe_.FlowUncompressed_m3s;
    std::string s = kCR + kSeparator;
    s += "Pump Head = " +
         WithUnitNoSuffix(ConvertAndFormatPressureDecimals(unt_m_hd_fluid, c_.UnitOfPressureLoss, 3,
                                                           pipe_.Pump_mHd_Fluid, c_.Atmosphere_bar_a, density_),
                          c_.UnitOfPressureLoss);
    // The pipe may rise or fall, so the ends are ordered before the comparison. A pump level with
    // either end raises no warning.
    const double low = std::min(From().Elevation_m, To().Elevation_m);
    const double high = std::max(From().Elevation_m, To().Elevation_m);
    if (pipe_.PumpElevation_m < low || pipe_.PumpElevation_m > high) {
      s += kCR;
      s += "Pump Elevation = " + ConvertAndFormatUnit(unt_m, c_.UnitOfElevation, pipe_.PumpElevation_m) +
           GetUnitDisplayName(c_.UnitOfElevation) + kCR;
      s += std::string(kMark) + " Elevation outside pipe";
    }
    // Kept in a variable because the warning at the end compares it with the NPSHr. The line is
    // built here but added later, so that for a pump with a curve the curve warning stands before
    // it.
    const double npsha_m = n_.GetPumpNPSHa_mFluid(id_);
    const std::string npshaLine = std::string(kCR) + "Pump NPSHa = " + Loss(npsha_m);
    // Only a fixed-speed pump has the curve, NPSHr and efficiency lines that follow; the other
    // types end here.
    if (pump.PumpType != TPumpType::PumpFixedSpeed) return s + npshaLine;

    const TPumpPoints& points = pump.PumpPoints;
    // The points count from 1 and are taken to be in rising order of flow, so the first and last
    // bound the curve. The count is tested first, as an empty curve has no point to read.
    if (points.PointsCount > 0 &&
        (flow_m3s < points.Points[1].Flow_m3s || flow_m3s > points.Points[points.PointsCount].Flow_m3s)) {
      s += kCR + kSeparator + kMark + "Pump Head Outside Curve";
    }
    s += npshaLine;
    s += std::string(kCR) + "Pump NPSHr = " + Loss(pipe_.PumpNPSHr_mHd_Fluid);
    const double efficiency = pump.calcPumpEfficiency(flow_m3s, density_);
    // Zero efficiency skips both lines and so keeps the division below from being by zero.
    if (efficiency != 0) {
      // The efficiency is a percentage: a hydraulic power of 3 kW at 60 % gives 3 / 0.6 = 5 kW.
      const double power_kW = CalcHydraulicPower_kW(flow_m3s, density_, pipe_.Pump_mHd_Fluid) / (efficiency / 100);
      s += std::string(kCR) + "Pump Efficiency = " + FormatValue(0, efficiency) + "%";
      s += std::string(kCR) + "Pump Power = " +
           WithUnitNoSuffix(ConvertAndFormatUnitDecimals(unt_KW, c_.UnitOfEnergy, 2, power_kW), c_.UnitOfEnergy);
    }
    // Suction and discharge are pressures rather than losses, so they use the pressure unit with
    // its full name, unlike the head and NPSH lines.
    const auto headAsPressure = [&](double head_m) {
      return WithUnit(
          ConvertAndFormatPressure(unt_m_hd_fluid, c_.UnitOfPressure, head_m, c_.Atmosphere_bar_a, density_),
          c_.UnitOfPressure);
    };
    s += std::string(kCR) + "Pump Suction = " + headAsPressure(n_.GetPumpSuctionPressure_mFluid(id_));
    s += std::string(kCR) + "Pump Discharge = " + headAsPressure(n_.GetPumpDischargePressure_mFluid(id_));
    if (!(pipe_.Pump_mHd_Fluid > 0)) s += std::string(kCR) + kMark + " Pump Head added is zero]";
    // The strict comparison means that NPSHa equal to NPSHr gives no warning.
    if (pipe_.PumpNPSHr_mHd_Fluid > npsha_m) s += std::string(kCR) + kMark + " NPSHa Too Low";
    return s;
  }

  const TNetwork& n_;
  const TConfigOptions& c_;
  int id_;
  bool results_;
  const TPipe& pipe_;
  const TFluid& fluid_;
  double density_;
  int fromId_ = -1;
  int toId_ = -1;
};

}  // namespace

// Each line here ends with a break, the last one included, while the node and pipe texts leave
// their last line open.
std::string TNetwork::PopulateStringFluidInfo(int TheFluidZoneId, bool /*ResultsMode*/) const {
  const TFluid& fluid = ZoneFluid(TheFluidZoneId);
  const TConfigOptions& c = ConfigOptions;
  const double density = fluid.density_kgs_m3;
  std::string s = "Name:" + fluid.name + kCR + "Formula: " + fluid.chemicalFormula + kCR;
  s += "Temperature: " + InformationShown(unt_degrees_K, c.UnitOfTemperature, fluid.degrees_K) + kCR;
  s +=
      "Pressure: " +
      WithUnit(ConvertAndFormatPressure(unt_Bar_G, c.UnitOfPressure, fluid.pressure_bar_g, c.Atmosphere_bar_a, density),
               c.UnitOfPressure) +
      kCR;
  s += "Density: " + InformationShown(unt_kg_m3, c.UnitOfDensity, density) + kCR;
  s += "Viscosity: " + FormatValue(6, fluid.centipoise) + " centipoise" + kCR;
  // The last line depends on the state: a gas shows its specific heat ratio, a liquid its vapour
  // pressure, which is held as an absolute value.
  if (fluid.FluidIsGas) {
    s += std::string("Selected State: Gas") + kCR;
    s += "Specific Heat Ratio: " + FormatValue(6, fluid.specificHeatRatio) + kCR;
  } else {
    // The twin keeps a fluid-head or atm pressure unit, which a damaged or
    // old system file may hold, from raising while the user only looks.
    const TUnit absolute = AbsolutePressureTwin(c.UnitOfPressure);
    s += std::string("Selected State: Liquid") + kCR;
    s +=
        "Vapour Pressure: " +
        WithUnit(ConvertAndFormatPressure(unt_Bar_A, absolute, fluid.vapourPressure_bar_a, c.Atmosphere_bar_a, density),
                 absolute) +
        kCR;
  }
  return s;
}

std::string TNetwork::PopulateStringNodeResultsInfo(int TheNodeId, bool ResultsMode) const {
  const TNode& node = GetNode(TheNodeId);
  const TConfigOptions& c = ConfigOptions;
  // The density comes from the zone the node belongs to, and the pressure conversions below use
  // it.
  const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(TheNodeId));
  const double density = fluid.density_kgs_m3;
  const bool allGas = IsAllGasSystem();
  const auto pressure = [&](TUnit from, double value) {
    return WithUnit(ConvertAndFormatPressure(from, c.UnitOfPressure, value, c.Atmosphere_bar_a, density),
                    c.UnitOfPressure);
  };
  std::string s;
  if (node.NodeType == TNodeType::Tank) {
    // Only the label changes in an all-gas system; the value is the same stored gauge pressure in
    // both cases.
    s += (allGas ? "Outlet Pressure = " : "Surface Pressure = ") + pressure(unt_Bar_G, node.Surface_Pressure_Bar_g) +
         kCR;
    s += "Liquid Level = " + InformationShown(unt_m, c.UnitOfLiquidLevel, node.LiquidLevel_m) + kCR;
  }
  s += "Elevation = " + InformationShown(unt_m, c.UnitOfElevation, node.Elevation_m);
  if (ResultsMode) {
    s += kCR + std::string("Pressure = ") + pressure(unt_Bar_G, node.Pressure_Bar_g);
    if (allGas) {
      // Worked out at the node's own solved pressure, so it can differ from the density of the
      // zone.
      s += kCR + std::string("Gas Density = ") +
           InformationShown(unt_kg_m3, c.UnitOfDensity, GasDensityAtPressure(fluid, node.Pressure_Bar_g));
    }
  } else if (node.NodeType == TNodeType::Tank || node.NodeType == TNodeType::EndPressure) {
    s += kCR + std::string(node.NodeType == TNodeType::Tank ? "Node Pressure = " : "End Pressure = ") +
         pressure(unt_m_hd_fluid, node.getSurfacePlusLiquidPressure_mHd_Fluid(c.Atmosphere_bar_a, density));
  }
  return s;
}

std::string TNetwork::PopulateStringPipeResultsInfo(int ThePipeId, bool ResultsMode) const {
  // Answered before a TPipeText is built, so a closed pipe gives this one line in both modes.
  if (IsPipeClosed(ThePipeId)) return " Pipe " + std::to_string(ThePipeId) + " is closed.";
  return TPipeText(*this, ThePipeId, ResultsMode).Build();
}

}  // namespace corvane
