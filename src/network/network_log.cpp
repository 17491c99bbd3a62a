// The solve log: its line conventions, the names of the method of solution,
// the one-time advice block, and the closing summary of a solve with the
// system data it reports.

#include <cmath>
#include <string>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"
#include "network/pressure_difference.h"

namespace corvane {

namespace {

// Turns the state left by a solve into log text and summary figures. SolveLogSummary drives it: it
// builds the heading from the method strings, has GetSystemSummaryData walk nodes, open links and
// loops, then prints balance, configuration and result lines from that data. The getters here only
// read the network, so they must run after the pipe results, node pressures and loops are in
// place. Quantities are held in SI units or bar and converted to the user's units only as a line
// is written.
constexpr int kBreakLineLength = 123;
// Written by LogCalculationStopped, which puts a blank line before it.
constexpr const char* kCalculationStopped = "*** Calculation Stopped. System was not solved.";

// Added by SolveLogSummary when the start pressure of the least balanced pipe minus that pipe's
// loss leaves practically no absolute pressure.
constexpr const char* kEndPressureBelowZero =
    "Pressure at end of pipe would be below zero bar absolute, which is not physically possible.";

// One entry is one log line. Adjacent literals without a comma between them join into a single
// entry, so a comma dropped while editing would silently merge two lines. The null entry is a
// marker that LogOneTimeMessages must catch before it adds text.
constexpr const char* kOneTimeFixedFlowPumpAdvice[] = {
    " ",
    nullptr,  // a break line
    "Cannot solve system with data as currently defined.",
    " ",
    "Items to consider and check =>",
    " ",
    "Fixed Flow Pumps:",
    "If your system contains a Pump set to a fixed flow rate and you have a number of branch lines, all with a flow "
    "control on except for one branch line  without a flow control (where the flow will be set anyway by the total "
    "flow from the pump minus the sum of the flows in each of the other branch lines) then try one of the following "
    "options:",
    "a) remove the flow control from one of the branch lines and replace it with a flow control on a branch line "
    "that currently has no flow control. Ideally, the branch line that has the maximum pressure loss to overcome "
    "should contain no flow control, when you are using a fixed flow pump with a set flow.",
    "OR",
    "b) Change the pump type to be a Fixed Head Pump and set the fixed pressure to be added by the pump (rather than "
    "setting a fixed flow). If necessary, you can now also place a flow control on every branch line. If the system "
    "will not solve then you will need to increase the head added by the pump.",
    " ",
    "Flow Control Valves:",
    "If you have multiple FCVs in series where the flow in a particular path is defined by several different items "
    "(FCVs, Fixed Flow Pumps, Orifices set to Auto Size for flow) then it may be that the system is overcontrolled, "
    "where one or more of these items needs to be removed.",
    " ",
    "Set Flow Rates that cannot be achieved:",
    "It is possible to define and set fixed flow rates for Pumps, FCVs, Orifices (Auto Size for flow) where the flow "
    "rate cannot be achieved. It may be that there is not enough pressure to achieve the set flow rate, or it may be "
    "that even with added pressure, flow takes a different path that stops the flow rate on another path reaching "
    "the set flow rate.",
    " ",
};

constexpr const char* kParallelPumpsNote =
    "Note: Systems that contain pumps in parallel have multiple paths of flow that have to be moved, and therefore "
    "although the elevation change across the whole system may only be 'X' m Head, each pump may be working against "
    "this and hence the total sum of all pump heads can be much larger than the elevation change along one "
    "particular path of flow.";

// Decides which of the two calculation options the strings below read. A new gas method has to be
// added here too, or it would be reported with the Darcy-Weisbach and Colebrook-White texts.
bool IsCompressibleMethod(TMethodOfSolution method) {
  return method == TMethodOfSolution::CompressibleNodeAdjust || method == TMethodOfSolution::CompressibleFlowAdjust;
}

// The tolerance the loop rows of the method were solved to, when the method
// has one.
bool LoopToleranceOfMethod(TMethodOfSolution method, const TCalculationParameters& parameters, double& tolerance) {
  // On false the output is left untouched, so the caller may read it only after true. The
  // linear-only and node-adjust methods take the default branch, and their summaries then carry no
  // loop balance lines.
  switch (method) {
    case TMethodOfSolution::LinearTheoryThenNewton:
      tolerance = parameters[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar];
      return true;
    case TMethodOfSolution::EstimateDischargeNewtonOnly:
      tolerance = parameters[NewtonDarcyFromDischargeEstMinLoopHeadBalanceFinalBar];
      return true;
    case TMethodOfSolution::CompressibleFlowAdjust:
      tolerance = parameters[CompressibleFlowAdjustMinLoopHeadBalanceFinalBar];
      return true;
    default:
      return false;
  }
}

// A pressure difference (bar) with the given decimals and the unit's name
// without its suffix.
std::string DifferenceText(double difference_bar, TUnit unit, double density, int decimals) {
  // The name is taken from the unit returned with the value, not from the one asked for, so number
  // and name stay a pair even if the conversion settles on another unit.
  const TPressureDifference shown = PressureDifferenceInUnit(difference_bar, unit, density);
  return FormatValue(decimals, shown.Value) + " " + GetUnitDisplayNameNoSuffix(shown.Unit);
}

}  // namespace

// The parentheses matter: they choose the constructor that repeats a character. With braces the
// string would hold just two characters, the first being the one with code 123.
void TNetwork::LogAddBreakLine(ILogSink& Log) { Log.Add(std::string(kBreakLineLength, '-')); }

// Writes only the blank line and the heading and raises the caller's counter. The caller adds the
// warning text straight afterwards, so that nothing comes between heading and text.
void TNetwork::CountWarnings(std::int32_t& count, ILogSink& Log) {
  Log.Add(" ");
  Log.Add(">>> Warning:");
  ++count;
}

// Works like CountWarnings but with its own heading, and counts in whatever counter the caller
// hands over.
void TNetwork::CountComments(std::int32_t& count, ILogSink& Log) {
  Log.Add(" ");
  Log.Add("Comment:");
  ++count;
}

void TNetwork::LogCalculationStopped(ILogSink& Log) {
  Log.Add(" ");
  Log.Add(kCalculationStopped);
}

// Writes a line for the three non-compressible methods and nothing at all for the two compressible
// ones, so a caller can't count on a line having been added.
void TNetwork::LogAddMethodOfSolution(ILogSink& Log) const {
  switch (ConfigOptions.MethodOfSolution) {
    case TMethodOfSolution::LinearTheoryOnly:
      Log.Add("Calculation Engine: Linear Approximation Solution");
      break;
    case TMethodOfSolution::LinearTheoryThenNewton:
      Log.Add("Calculation Engine: Accurate Newton Solution after Linear Approximation");
      break;
    case TMethodOfSolution::EstimateDischargeNewtonOnly:
      Log.Add("Calculation Engine: Accurate Newton Solution using Discharge Estimates");
      break;
    case TMethodOfSolution::CompressibleNodeAdjust:
    case TMethodOfSolution::CompressibleFlowAdjust:
      break;
  }
}

// Reads the flag but does not clear it, being const. Each call with the flag set writes the whole
// block again, so keeping it to one time is up to the caller.
void TNetwork::LogOneTimeMessages(ILogSink& Log) const {
  if (!FixedFlowRatePumpWarning) return;
  for (const char* line : kOneTimeFixedFlowPumpAdvice) {
    // This test has to come first, because a string can't be built from a null pointer.
    if (line == nullptr) {
      LogAddBreakLine(Log);
    } else {
      Log.Add(line);
    }
  }
}

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a method is added. A value outside the enumerators gives an empty string. The text is used alone
// in the summary and as the start of the combined description.
std::string TNetwork::GetMethodOfSolutionString() const {
  switch (ConfigOptions.MethodOfSolution) {
    case TMethodOfSolution::LinearTheoryOnly:
      return "Non-Compressible Flow [Linear Approx]";
    case TMethodOfSolution::LinearTheoryThenNewton:
      return "Non-Compressible Flow [Accurate]";
    case TMethodOfSolution::EstimateDischargeNewtonOnly:
      return "Non-Compressible Flow [Est Out-Flow]";
    case TMethodOfSolution::CompressibleNodeAdjust:
      return "Compressible Gas Flow [Accurate Node Adjust]";
    case TMethodOfSolution::CompressibleFlowAdjust:
      return "Compressible Gas Flow [Accurate Flow Adjust]";
  }
  return "";
}

// The network holds two calculation options at once, one for each kind of flow. The method of
// solution decides which one counts, and the other is ignored even if it is set.
std::string TNetwork::GetMethodOfCalculationString() const {
  if (!IsCompressibleMethod(ConfigOptions.MethodOfSolution)) {
    switch (ConfigOptions.MethodOfCalculationNonCompressible) {
      case TMethodOfCalculationNonCompressible::DarcyWeisbachEquation:
        return "Darcy-Weisbach Equation";
    }
    return "";
  }
  switch (ConfigOptions.MethodOfCalculationCompressible) {
    case TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation:
      return "Complete Isothermal Flow Equation";
    case TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation:
      return "General Fundamental Isothermal Flow Equation";
    case TMethodOfCalculationCompressible::WeymouthIsothermalFlowEquation:
      return "Weymouth Isothermal Flow Equation";
    case TMethodOfCalculationCompressible::PanhandleAIsomthermalFlowEquation:
      return "Panhandle A Isothermal Flow Equation";
    case TMethodOfCalculationCompressible::PanhandleBIsomthermalFlowEquation:
      return "Panhandle B Isothermal Flow Equation";
    case TMethodOfCalculationCompressible::AGAIsothermalFlowEquation:
      return "AGA Isothermal Flow Equation";
    case TMethodOfCalculationCompressible::IGTIsothermalFlowEquation:
      return "IGT Isothermal Flow Equation";
  }
  return "";
}

// PipelineEfficiencyE serves two purposes: it is shown as the pipeline efficiency for Weymouth and
// Panhandle, and as the drag factor for AGA. Non-compressible methods return before it is
// formatted.
std::string TNetwork::GetFrictionModelString() const {
  if (!IsCompressibleMethod(ConfigOptions.MethodOfSolution)) return "Colebrook-White Friction Factors";
  const std::string efficiency = FormatValue(3, ConfigOptions.PipelineEfficiencyE);
  switch (ConfigOptions.MethodOfCalculationCompressible) {
    case TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation:
    case TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation:
      return "Colebrook-White Friction Factors";
    case TMethodOfCalculationCompressible::WeymouthIsothermalFlowEquation:
    case TMethodOfCalculationCompressible::PanhandleAIsomthermalFlowEquation:
    case TMethodOfCalculationCompressible::PanhandleBIsomthermalFlowEquation:
      return "Pipeline Efficiency = " + efficiency;
    case TMethodOfCalculationCompressible::AGAIsothermalFlowEquation:
      return "AGA Transmission Factors with Drag Factor = " + efficiency;
    case TMethodOfCalculationCompressible::IGTIsothermalFlowEquation:
      return "";
  }
  return "";
}

// Goes by the compressibility option alone and doesn't look at the method of solution.
// SolveLogSummary therefore asks for it only for an all-gas system solved by a compressible
// method.
std::string TNetwork::GetCompressibilityModelString() const {
  switch (ConfigOptions.ZCompressibilityModel) {
    case TZCompressibilityModel::IdealGasLawModel:
      return "Ideal Gas Law, Compressibility Factor Z = 1.0";
    case TZCompressibilityModel::CustomZModel:
      return "Real Gas with Custom Compressibility Factor Z = " + FormatValue(3, ConfigOptions.ZCompressibilityFactor);
    case TZCompressibilityModel::CNGAModel:
      return "Real Gas with CNGA Compressibility Factor Z = [calculated for each pipe]";
  }
  return "";
}

std::string TNetwork::GetMethodOfSolutionAndCalculationString() const {
  // The starting text stands for non-compressible methods and for the complete and general
  // isothermal equations; the other gas equations replace it. A Newton solve after linear theory
  // gives "Non-Compressible Flow [Accurate] with Darcy-Weisbach Equation (Colebrook-White Friction
  // Factors)."
  std::string tail = " (Colebrook-White Friction Factors).";
  if (IsCompressibleMethod(ConfigOptions.MethodOfSolution)) {
    const std::string efficiency = FormatValue(3, ConfigOptions.PipelineEfficiencyE);
    switch (ConfigOptions.MethodOfCalculationCompressible) {
      case TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation:
      case TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation:
        break;
      case TMethodOfCalculationCompressible::WeymouthIsothermalFlowEquation:
      case TMethodOfCalculationCompressible::PanhandleAIsomthermalFlowEquation:
      case TMethodOfCalculationCompressible::PanhandleBIsomthermalFlowEquation:
      case TMethodOfCalculationCompressible::IGTIsothermalFlowEquation:
        tail = " (Pipeline Efficiency = " + efficiency + ").";
        break;
      case TMethodOfCalculationCompressible::AGAIsothermalFlowEquation:
        tail = " (Drag Factor = " + efficiency + ").";
        break;
    }
  }
  return GetMethodOfSolutionString() + " with " + GetMethodOfCalculationString() + tail;
}

void TNetwork::GetSystemSummaryData(TSystemSummaryData& Data) const {
  // The totals below are built up by adding, so everything is reset first. Otherwise a second call
  // with the same structure would add to the old sums.
  Data = TSystemSummaryData{};
  Data.PipesCount = NodeLinksCount;
  // Start values beyond any real elevation, so that the first node replaces both. For elevations
  // 5, 3 and 3 the lowest goes to 5 and then 3 and keeps the name of the second node, since only a
  // strictly lower value replaces it. In a network without nodes these numbers remain and the
  // names stay empty.
  Data.LowestElevation_m = 999999999.9;
  Data.HighestElevation_m = -999999999.9;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    try {
      const TNode& node = GetNode(id);
      switch (node.NodeType) {
        case TNodeType::Joint:
          ++Data.JointsCount;
          Data.TotalFlowDemandsIn_m3s += node.JointSupply_m3s;
          Data.TotalFlowDemandsOut_m3s += node.JointDischarge_m3s;
          break;
        case TNodeType::Tank:
          ++Data.TanksCount;
          break;
        case TNodeType::EndPressure:
          ++Data.DemandPressuresCount;
          break;
        // The break leaves only the switch: a node of this type is not counted but still takes
        // part in the elevation range.
        case TNodeType::NotSet:
          break;
      }
      if (node.Elevation_m < Data.LowestElevation_m) {
        Data.LowestElevation_m = node.Elevation_m;
        Data.LowestElevationNodeName = node.Name;
      }
      if (node.Elevation_m > Data.HighestElevation_m) {
        Data.HighestElevation_m = node.Elevation_m;
        Data.HighestElevationNodeName = node.Name;
      }
    } catch (...) {
      // Passes on the node being read, with 0 in place of a pipe, before the exception continues.
      // The link loop below does the reverse, giving 0 for the node and the pipe's id.
      NoteSolveErrorAt(id, 0);
      throw;
    }
  }
  // Only the open-link table is walked, so closed pipes, which have a table of their own, add
  // neither volume nor losses.
  for (int k = 1; k <= NodeLinksCount; ++k) {
    try {
      const TPipe& pipe = GetPipe(NodeLinks[k].PipeId);
      if (pipe.IsPumpInCalc()) ++Data.PumpsCount;
      if (pipe.IsComponentPressureInCalc()) ++Data.ComponentsCount;
      if (pipe.IsFlowControlInCalc()) {
        ++Data.FlowControlsCount;
        Data.TotalFlowControls_m3s += pipe.FlowControl.FlowControl_m3s;
      }
      // Internal volume per metre times length: 0.008 m3 per metre over 100 m adds 0.8 m3.
      Data.SystemVolume_m3 += pipe.InternalVolume_m3_m() * pipe.Length_m;
      // These sums are in metres of each pipe's own fluid. They mean something only when all pipes
      // carry the same density, which is why the summary prints them for a single fluid zone only.
      Data.TotalFrictionLosses_mHd += pipe.PipeFrictionLoss_mHd_Fluid;
      Data.TotalFittingLosses_mHd += pipe.FittingsLoss_mHd_Fluid;
      Data.TotalComponentLosses_mHd += pipe.ComponentPressureLoss_mHd_Fluid;
      Data.TotalFlowControlLosses_mHd += pipe.FlowControlLoss_mHd_Fluid;
      if (pipe.PumpCount > 0) Data.TotalPumpHeadAdded_mHd += pipe.Pump_mHd_Fluid;
    } catch (...) {
      NoteSolveErrorAt(0, NodeLinks[k].PipeId);
      throw;
    }
  }
  for (int loop = 1; loop <= PipeLoopsCount; ++loop) {
    double loss_bar = 0;
    for (int position = 1; position <= PipeLoopsPipeCount[loop]; ++position) {
      const TPipe& pipe = GetPipe(PipeLoops(loop, position));
      const double loss_m = pipe.PipeFrictionLoss_mHd_Fluid + pipe.FittingsLoss_mHd_Fluid +
                            pipe.ComponentPressureLoss_mHd_Fluid + pipe.FlowControlLoss_mHd_Fluid;
      // Head is turned into bar pipe by pipe, with the density of that pipe's zone, before it is
      // added. 10 m of head is about 0.98 bar at 1000 kg/m3 but half that at 500 kg/m3, so heads
      // from different zones can't be summed directly. Elevation change and pump head are not part
      // of this figure.
      loss_bar += ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, loss_m, ConfigOptions.Atmosphere_bar_a,
                                      ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3);
    }
    if (loss_bar > Data.HighestLoopLoss_bar) Data.HighestLoopLoss_bar = loss_bar;
  }
}

// Sums the mass flow into a joint less the mass flow out of it, so a balanced joint gives about
// zero. A pipe's flow counts as positive from its from-node to its to-node; a negative flow
// therefore changes sides by itself. The second output adds up the pipes'
// flow-to-pressure-difference ratios with the same signs, but without the joint's own demands.
void TNetwork::calcFlowContinuityKgSec(int NodeId, double& flowUncompressedContinuitySumKgSec,
                                       double& flowUncompressedDivPressDiffContinuitySum) const {
  flowUncompressedContinuitySumKgSec = 0;
  flowUncompressedDivPressDiffContinuitySum = 0;
  const TNode& node = GetNode(NodeId);
  // Only joints have to balance. A tank or an end pressure supplies or takes whatever flow
  // results, so both sums stay zero there.
  if (node.NodeType != TNodeType::Joint) return;
  bool anyLink = false;
  int leavingZone = 0;
  for (int k = 1; k <= NodeLinksCount; ++k) {
    const TNodeLink& link = NodeLinks[k];
    if (!link.Touches(NodeId)) continue;
    anyLink = true;
    const TPipe& pipe = GetPipe(link.PipeId);
    // Volume flow times zone density gives kg/s: 0.01 m3/s at 1000 kg/m3 is 10 kg/s. Working in
    // mass lets pipes of different density meet in one balance.
    const double flow_kgs = pipe.FlowUncompressed_m3s * ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
    if (link.ToNodeId == NodeId) {
      flowUncompressedContinuitySumKgSec += flow_kgs;
      flowUncompressedDivPressDiffContinuitySum += pipe.FlowKgsDivPressDiffBar;
    }
    // Deliberately not an else: a link with both ends at this node is added and taken off again,
    // and so cancels out.
    if (link.FromNodeId == NodeId) {
      flowUncompressedContinuitySumKgSec -= flow_kgs;
      flowUncompressedDivPressDiffContinuitySum -= pipe.FlowKgsDivPressDiffBar;
      leavingZone = pipe.FluidZoneIndex;
    }
  }
  // A joint without open links returns with zeros, before its demands are applied, so it can't
  // show up as an imbalance.
  if (!anyLink) return;
  // The joint's demands are converted with the fluid of a pipe that leaves it, the last one in
  // table order if there are several. Where every link points towards the joint, the zone of the
  // node itself is used.
  const TFluid& fluid = ZoneFluid(leavingZone > 0 ? leavingZone : GetNodeFluidZoneIndex(NodeId));
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  const TGasFlowTemperaturePressureModel model = ConfigOptions.GasFlowTemperaturePressureModel;
  flowUncompressedContinuitySumKgSec -= node.GetJointDischarge_kgs(fluid, atmosphere, model);
  flowUncompressedContinuitySumKgSec += node.GetJointSupply_kgs(fluid, atmosphere, model);
}

void TNetwork::CheckNetworkFlowContinuity(double MaxAllowedFlowContinuitySumKgSec, bool& TheFlowContinuityOk,
                                          std::int32_t& TheLargestFlowContinuityNodeId,
                                          double& TheLargestFlowContinuitySumKgSec) const {
  // The search starts at -1 so that even a perfectly balanced first node, with an imbalance of 0,
  // is recorded with its id. Without nodes, -1 and id 0 are returned and the check counts as
  // passed.
  TheFlowContinuityOk = true;
  TheLargestFlowContinuitySumKgSec = -1;
  TheLargestFlowContinuityNodeId = 0;
  // The scan ends at the first node above the limit. All nodes before it were within the limit, so
  // that node is also the largest found so far, and the outputs name it. Only when the check
  // passes do they describe the largest imbalance of the whole network.
  for (int id = GetNextNodeId(0); id > 0 && TheFlowContinuityOk; id = GetNextNodeId(id)) {
    try {
      double imbalance = 0;
      double conductance = 0;
      calcFlowContinuityKgSec(id, imbalance, conductance);
      const double size = std::fabs(imbalance);
      if (size > MaxAllowedFlowContinuitySumKgSec) TheFlowContinuityOk = false;
      if (size > TheLargestFlowContinuitySumKgSec) {
        TheLargestFlowContinuitySumKgSec = size;
        TheLargestFlowContinuityNodeId = id;
      }
    } catch (...) {
      NoteSolveErrorAt(id, 0);
      throw;
    }
  }
}

void TNetwork::GetMinAndMaxPressureAtAnyNode_bar_g(double& MinPressure_bar_g, std::string& MinPressureNodeString,
                                                   double& MaxPressure_bar_g,
                                                   std::string& MaxPressureNodeString) const {
  // These values are returned only when no node has an open link; the first node taken into
  // account overwrites both.
  MinPressure_bar_g = 999999999;
  MaxPressure_bar_g = 0;
  MinPressureNodeString.clear();
  MaxPressureNodeString.clear();
  // The first node whose pressure is a number (else the first node at all)
  // starts both; a node that no open link reaches was never worked out.
  bool started = false;
  bool startedWithANumber = false;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    if (GetNextUndirectedNodeLinkId(id, 0) < 0) continue;
    const double pressure = GetNode(id).Pressure_Bar_g;
    const std::string text = std::to_string(id) + " (" + GetNode(id).Name + ")";
    // If the first node's pressure is not a number, it holds the place until a node with a number
    // comes and replaces both ends. For pressures NaN, 2 and 1 the result is minimum 1 and maximum
    // 2. Without the replacement the NaN would stay for good, because every comparison with NaN is
    // false.
    if (!startedWithANumber && (!started || !std::isnan(pressure))) {
      MinPressure_bar_g = MaxPressure_bar_g = pressure;
      MinPressureNodeString = MaxPressureNodeString = text;
      started = true;
      startedWithANumber = !std::isnan(pressure);
      continue;
    }
    if (pressure < MinPressure_bar_g) {
      MinPressure_bar_g = pressure;
      MinPressureNodeString = text;
    }
    if (pressure > MaxPressure_bar_g) {
      MaxPressure_bar_g = pressure;
      MaxPressureNodeString = text;
    }
  }
}

// Three outcomes lead to three headings: solved and valid, not solved, and solved but not valid.
// When solved is false, solutionOk is not looked at. The configuration part is written in every
// case; balance figures, losses and pressures only after a solve.
void TNetwork::SolveLogSummary(ILogSink& Log, bool solved, bool solutionOk) {
  const TConfigOptions& options = ConfigOptions;
  const double atmosphere = options.Atmosphere_bar_a;
  // Zone 1 supplies the density, pressure and temperature for the lines that belong to no
  // particular pipe. Lines about one pipe use the fluid of that pipe's own zone.
  const TFluid& zone1 = ZoneFluid(1);
  // Adds the line and the blank line that follows it.
  const auto addSpaced = [&Log](const std::string& line) {
    Log.Add(line);
    Log.Add(" ");
  };

  if (solved && solutionOk) {
    Log.Add(" ");
    Log.Add(" ");
    Log.Add("Final Solution Details:");
    LogAddBreakLine(Log);
    Log.Add("Calculation Engine:");
    Log.Add("Method of Solution: " + GetMethodOfSolutionString());
    Log.Add("Method of Calculation: " + GetMethodOfCalculationString());
    Log.Add("Friction Model: " + GetFrictionModelString());
    // Both conditions are needed: a gas system may also be solved by a non-compressible method,
    // and then these lines would not describe the calculation made.
    if (IsAllGasSystem() && IsCompressibleMethod(options.MethodOfSolution)) {
      addSpaced("Compressibility Model: " + GetCompressibilityModelString());
      addSpaced("Standard Conditions => Flow Volumes @ Temperature & Pressure: " +
                GetGasFlowModelString(options.GasFlowTemperaturePressureModel));
    }
  } else if (!solved) {
    Log.Add(" ");
    addSpaced("SYSTEM WAS NOT SOLVED.");
    Log.Add(NotSolvedCauseLine());
  } else {
    Log.Add(" ");
    Log.Add("System solved but solution is NOT VALID:");
    LogAddBreakLine(Log);
    addSpaced("INVALID SOLUTION using " + GetMethodOfSolutionAndCalculationString());
  }

  TSystemSummaryData data;
  // Collected before the balance lines because they need the highest loop loss, and collected for
  // an unsolved system too because the configuration counts below come from it.
  GetSystemSummaryData(data);

  if (solved) {
    bool continuityOk = false;
    std::int32_t largestNodeId = 0;
    double largest_kgs = 0;
    // The limit is 1 kg/s. While no node exceeds it, the figure printed is the largest imbalance
    // in the network; otherwise it is that of the first node over the limit in id order.
    CheckNetworkFlowContinuity(1.0, continuityOk, largestNodeId, largest_kgs);
    Log.Add("    Flow Balance to: " +
            ConvertFlowUnitToStr(unt_kg_sec, options.UnitOfMassFlow, 12, largest_kgs, zone1.density_kgs_m3,
                                 zone1.pressure_bar_g, zone1.degrees_K, atmosphere,
                                 options.GasFlowTemperaturePressureModel) +
            " " + GetUnitDisplayName(options.UnitOfMassFlow));
    Log.Add("    Node Pressure Balance to: " +
            DifferenceText(HighestPressureBalancingToleranceFinal_bar, options.UnitOfPressure, 0, 12));
    double tolerance = 0;
    // The method is asked first, so that the tolerance has been set before it is used. The second
    // test keeps the percentage below from dividing by zero when there are no loops or no losses.
    if (LoopToleranceOfMethod(options.MethodOfSolution, options.CalculationParameters, tolerance) &&
        data.HighestLoopLoss_bar > 0) {
      Log.Add(" ");
      Log.Add("    Largest 'Loop' Resistance Loss balanced is: " +
              DifferenceText(data.HighestLoopLoss_bar, options.UnitOfPressure, 0, 12));
      Log.Add(" ");
      addSpaced("    Loop Pressure Balance (absolute) to: " + DifferenceText(tolerance, options.UnitOfPressure, 0, 12));
      Log.Add("    Loop Pressure Balance (percentage) to: " +
              FormatValue(4, tolerance / data.HighestLoopLoss_bar * 100) + "%");
    }
  }

  if (solved && !solutionOk) {
    Log.Add(" ");
    const TPressureDifference accuracy =
        PressureDifferenceInUnit(HighestPressureBalancingToleranceFinal_bar, options.UnitOfPressure, 0);
    addSpaced("*** Solution is only accurate to: " + FormatValue(6, accuracy.Value) + " " +
              GetUnitDisplayName(accuracy.Unit));
    // Without a pipe out of balance (the solution failed another check)
    // there is no pipe to describe.
    const int pipeId = HighestPressureBalancingTolerancePipeId;
    // The ids stay at -1 unless the pipe id is at least 1 and in use, and the pipe's description
    // is then left out. The range test stands first so that the set is not asked about an id below
    // 1.
    int fromId = -1;
    int toId = -1;
    if (pipeId >= 1 && PipeSet.IsPipeUsed(pipeId)) GetFromAndToNodeIds(pipeId, fromId, toId);
    if (fromId > 0 && toId > 0) {
      const TPipe& pipe = GetPipe(pipeId);
      const double density = ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
      const double p1 = GetNode(fromId).Pressure_Bar_g;
      const double p2 = GetNode(toId).Pressure_Bar_g;
      // Puts together everything that should equal the difference of the node pressures: flow
      // losses converted from head to bar, the elevation part already in bar, and the fixed loss
      // that exists even without flow.
      const double loss = ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G,
                                              pipe.TotalPressureLossWithoutElevationChange_mHd, atmosphere, density) +
                          pipe.PressureLossDueToElevationChange_Bar + FixedLossAtNoFlow_bar(pipeId);
      const std::string unitName = GetUnitDisplayName(options.UnitOfPressure);
      Log.Add("*** Pipe Id " + std::to_string(pipeId) +
              " has the largest inaccuracy when comparing pipe loss for the given flow");
      Log.Add("    against the diff in node pressures:");
      Log.Add("    Pressure at Node " + std::to_string(fromId) + " is " +
              ConvertAndFormatPressure(unt_Bar_G, options.UnitOfPressure, p1, atmosphere, density) + " " + unitName);
      Log.Add("    Pressure at Node " + std::to_string(toId) + " is " +
              ConvertAndFormatPressure(unt_Bar_G, options.UnitOfPressure, p2, atmosphere, density) + " " + unitName);
      Log.Add("    The Node Pressure Diff = " + DifferenceText(p1 - p2, options.UnitOfPressure, density, 8));
      Log.Add("    Pipe " + std::to_string(pipeId) +
              " Pressure Loss = " + DifferenceText(loss, options.UnitOfPressure, density, 8) + " (out by " +
              DifferenceText(p1 - p2 - loss, options.UnitOfPressure, density, 8) + ")");
      // Tests the end pressure that follows from the pipe's loss, not the one stored at the node.
      // With 0.5 bar gauge at the start, a loss of 1.6 bar and an atmosphere of 1.013 bar, the
      // result is -0.087 bar absolute and the note is added.
      if (p1 - loss + atmosphere < 1e-7) Log.Add(kEndPressureBelowZero);
    }
    Log.Add(" ");
    addSpaced(
        "If the inaccuracy is small enough to be acceptable then the specified final balance accuracy can be "
        "increased on Calculations tab of Configuration Options screen.");
  }

  Log.Add(" ");
  LogAddBreakLine(Log);
  addSpaced("Configuration:");
  Log.Add("Pipes: " + std::to_string(data.PipesCount));
  Log.Add("Tanks: " + std::to_string(data.TanksCount));
  Log.Add("Join Points: " + std::to_string(data.JointsCount));
  Log.Add("Demand Pressures: " + std::to_string(data.DemandPressuresCount));
  Log.Add("Pumps: " + std::to_string(data.PumpsCount));
  Log.Add("Components: " + std::to_string(data.ComponentsCount));
  Log.Add("Control Valves: " + std::to_string(data.FlowControlsCount));
  // Volume flows and heads of fluids with different densities can't be added up sensibly, so the
  // totals of both are written only when the system has a single zone.
  const bool oneZone = FluidZonesCount == 1;
  if (oneZone) {
    const auto flowText = [&](double flow_m3s) {
      return ConvertFlowUnitToStr(unt_m3_sec, options.UnitOfFlow, GetUnitPostDecimalPlaces(options.UnitOfFlow),
                                  flow_m3s, zone1.density_kgs_m3, zone1.pressure_bar_g, zone1.degrees_K, atmosphere,
                                  options.GasFlowTemperaturePressureModel) +
             " " + GetUnitDisplayName(options.UnitOfFlow);
    };
    Log.Add("Overall Volumes:");
    Log.Add("Flow Demands In: " + flowText(data.TotalFlowDemandsIn_m3s));
    Log.Add("Flow Demands Out: " + flowText(data.TotalFlowDemandsOut_m3s));
    Log.Add("Flow Controls: " + flowText(data.TotalFlowControls_m3s));
  }
  addSpaced("System Volume: " + ConvertAndFormatUnit(unt_m3, options.UnitOfVolume, data.SystemVolume_m3) + " " +
            GetUnitDisplayName(options.UnitOfVolume) + " (does not include any closed pipes)");

  // Everything after this reads results of the solve, which an unsolved system doesn't have.
  if (!solved) return;
  if (oneZone) {
    const auto lossText = [&](double loss_m) {
      return ConvertAndFormatPressureDecimals(unt_m_hd_fluid, options.UnitOfPressureLoss, 6, loss_m, atmosphere,
                                              zone1.density_kgs_m3) +
             " " + GetUnitDisplayNameNoSuffix(options.UnitOfPressureLoss);
    };
    Log.Add("Total Friction Losses in all pipes is: " + lossText(data.TotalFrictionLosses_mHd));
    Log.Add("Total Fitting Losses in all pipes is: " + lossText(data.TotalFittingLosses_mHd));
    Log.Add("Total Component Losses in all pipes is: " + lossText(data.TotalComponentLosses_mHd));
    Log.Add("Total Control Valve Losses in all pipes is: " + lossText(data.TotalFlowControlLosses_mHd));
  }
  if (data.PumpsCount > 0) {
    Log.Add(" ");
    // Goes through the pipe ids rather than the link table, so the pumps are listed in id order.
    // The used test has to come before the pipe is fetched.
    for (int id = 1; id <= kMaxPipes; ++id) {
      try {
        if (!PipeSet.IsPipeUsed(id)) continue;
        const TPipe& pipe = GetPipe(id);
        if (pipe.PumpCount <= 0) continue;
        Log.Add("Pipe " + std::to_string(id) + ": Pump Head Added is " +
                ConvertAndFormatPressureDecimals(unt_m_hd_fluid, options.UnitOfPressureLoss, 3, pipe.Pump_mHd_Fluid,
                                                 atmosphere, ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3) +
                " " + GetUnitDisplayName(options.UnitOfPressureLoss));
      } catch (...) {
        NoteSolveErrorAt(0, id);
        throw;
      }
    }
    // The number of pumps alone decides; how they are arranged is not examined, and the note's own
    // wording limits it to parallel pumps.
    if (data.PumpsCount > 1) Log.Add(kParallelPumpsNote);
  }
  double minPressure = 0;
  double maxPressure = 0;
  std::string minNode;
  std::string maxNode;
  // The outputs alternate between value and node text, lowest first. The texts already hold both
  // id and name, such as "7 (Inlet)", so the lines below only add brackets around them.
  GetMinAndMaxPressureAtAnyNode_bar_g(minPressure, minNode, maxPressure, maxNode);
  const auto pressureText = [&](double pressure_bar_g) {
    return ConvertAndFormatPressureDecimals(unt_Bar_G, options.UnitOfSurfacePressure, 6, pressure_bar_g, atmosphere,
                                            zone1.density_kgs_m3) +
           " " + GetUnitDisplayName(options.UnitOfSurfacePressure);
  };
  Log.Add(" ");
  Log.Add("Lowest Pressure at any node is: " + pressureText(minPressure) + " (" + minNode + ")");
  addSpaced("Highest Pressure at any node is: " + pressureText(maxPressure) + " (" + maxNode + ")");
  const auto elevationText = [&](double elevation_m) {
    return ConvertAndFormatUnit(unt_m, options.UnitOfElevation, elevation_m) + " " +
           GetUnitDisplayName(options.UnitOfElevation);
  };
  // Elevations come from the summary data and cover every node, while the pressures above leave
  // out nodes without an open link. The two ranges may therefore name nodes from different sets.
  Log.Add("Lowest Elevation of any node is: " + elevationText(data.LowestElevation_m) + " (" +
          data.LowestElevationNodeName + ")");
  addSpaced("Highest Elevation of any node is: " + elevationText(data.HighestElevation_m) + " (" +
            data.HighestElevationNodeName + ")");
}

}  // namespace corvane
