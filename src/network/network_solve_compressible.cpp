// The compressible (isothermal gas) solve drivers.
//
// Node adjustment: a matrix-free iteration. Every pipe's mass flow follows
// from the pressures at its two ends by the configured isothermal gas-flow
// equation; every joint's pressure then moves in proportion to its flow
// imbalance divided by the summed conductance (kg/s per bar) of its pipes, a
// diagonal Newton step on the nodal continuity equations (the "Hardy Cross
// method of balancing heads" in node form; Osiadacz, "Simulation and Analysis
// of Gas Networks", 1987, ch. 4). A recalculation runs such iterations with
// the friction factors fixed; the pipes are recalculated between
// recalculations.
//
// Flow adjustment: repeated Newton solves of the loop and continuity
// equations with the isothermal loss model, each on equations rebuilt from
// the latest node pressures.

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "engineering/double_pairs.h"
#include "engineering/gas_flow.h"
#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/model_questions.h"
#include "network/network.h"
#include "network/pressure_difference.h"
#include "network/solve_support.h"

namespace corvane {
namespace {

// The atmosphere of the zone fluids' reference state, bar a.
constexpr double kFluidReferenceAtmosphere_bar_a = 1.01325;
// End pressures below this absolute pressure are raised to it for a pipe's
// flow, bar a. Absolute zero, the lowest a joint is ever held at: a floor
// above it left a joint whose demand needs a lower pressure (a long line
// near vacuum, a tank below the atmosphere) with a flow that never rises as
// its pressure falls, so that it ran down to absolute zero unbalanced.
constexpr double kLowestFlowPressure_bar_a = 0.0;
// A joint whose conductance is not above this is never adjusted, kg/s per bar.
constexpr double kSmallestConductance = 1e-8;
// The balance test of a recalculation runs on iterations 1, 901, 1801, ...
constexpr int kBalanceTestEveryIterations = 900;
constexpr int kBisectionSteps = 2000;
constexpr double kBisectionTolerance_kgs = 1e-10;
// Below this largest adjustment (bar) the pressures no longer change much.
constexpr double kSmallAdjustment_bar = 1e-8;
// The acceptance question waits until recalculations x (iterations div
// 10000 + 1) x links² exceed this.
constexpr double kAcceptanceQuestionWork = 20000000;
// The share of the worst imbalance of the general case of the accuracy report.
constexpr double kGeneralCaseFraction = 0.05;
// The step of a joint's pressure, as a share of its absolute pressure, by
// which the change of its pipes' flows with it is taken.
constexpr double kPressureStepShare = 1e-6;
// A joint's imbalance within this share of the flows it sums is taken as
// the arithmetic's own.
constexpr double kRoundingShareOfJointFlows = 1e-12;
// The share of a joint's absolute pressure below which a final node balance
// is finer than the 8-byte arithmetic of the pressures resolves.
constexpr double kUnresolvedPressureShare = 1e-14;
// What a relaxed balance of the flow adjustment allows beyond the balance
// reached (bar for the loops, kg/s for the flows).
constexpr double kRelaxationMargin = 1e-10;
// A flow adjustment that moves no pipe's flow by more than this share of the
// largest flow and no node's pressure by more than this share of its
// absolute pressure leaves them as they were: what it leaves is rounding, or
// steps so small that no number of flow adjustments would add up to a
// change.
constexpr double kUnchangedShare = 1e-9;
// Orifice bisection: the mass flow at this velocity through the bore bounds
// every subsonic flow, m/s.
constexpr double kOrificeFlowBoundVelocity_ms = 1000;

constexpr const char* kParagraph = "\r\r";

constexpr const char* kChokedPipeAdvice =
    "Reduce the flow through the pipe, or raise the pressure at its start or its size.";

constexpr const char* kGasDemandBeyondReachAdvice =
    "Reduce the demand, or raise the supply pressure or the size of the pipes that feed the node.";

constexpr const char* kPreliminaryStageFailed =
    "The initial approximate solution from which the compressible calculation starts failed:";

// The bisection on the mass flow of a pipe whose pump head (or component
// loss) depends on the flow: m from 0 between 0 and UpperBound; at each step
// the pump head (loss) at m gives the pipe's flow M; M above m raises the
// lower bound, else lowers the upper. Converged when M lies strictly within
// 1e-10 kg/s of the new m; Value then holds the last head (loss).
template <class TValueAt, class TFlowGiven>
bool BisectPipeMassFlow(double UpperBound_kgs, TValueAt&& ValueAt, TFlowGiven&& FlowGiven, double& Value) {
  double lower = 0;
  double upper = UpperBound_kgs;
  double m = 0;
  for (int step = 0; step < kBisectionSteps; ++step) {
    Value = ValueAt(m);
    const double M = FlowGiven(Value);
    if (M > m) {
      lower = m;
    } else {
      upper = m;
    }
    m = (lower + upper) / 2;
    if (std::fabs(M - m) < kBisectionTolerance_kgs) return true;
  }
  return false;
}

std::string KgSecName() { return GetUnitDisplayName(unt_kg_sec); }

// The passes in which a pipe's flow and the friction factor of that flow
// are worked out from each other.
constexpr int kFrictionPasses = 2;

// The friction factor of a gas pipe carrying a mass flow: its Reynolds
// number does not depend on the gas's density.
double GasPipeFrictionFactorAt(double Flow_kgs, const TFluid& Fluid, double Diameter_m, double Roughness_m) {
  const double velocity = CalcVelocity_ms(Flow_kgs / Fluid.density_kgs_m3, Diameter_m, 1.0);
  return CalcFrictionFactor(CalcReynoldsNumber(velocity, Diameter_m, Fluid.centipoise, Fluid.density_kgs_m3, 1.0),
                            Diameter_m, Roughness_m);
}

}  // namespace

// ---- Node flow-continuity bookkeeping ----

void TNetwork::SetAllNodesFluidZoneIndexArray() {
  for (int id = 1; id <= kMaxNodeIds; ++id) {
    NodeFluidZoneIndex[id] = 0;
    NodeContinuityIsolated[id] = true;
  }
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) NodeFluidZoneIndex[id] = GetNodeFluidZoneIndex(id);
}

void TNetwork::SetAllNodesFlowContinuityKgSecArray() { FillNodesFlowContinuity(nullptr); }

void TNetwork::NodeAdjustRememberDemands(TNodeAdjustDemands& Demands) const {
  Demands.NodeIds.clear();
  Demands.Supply_kgs.assign(static_cast<std::size_t>(kMaxNodeIds) + 1, std::nan(""));
  Demands.Discharge_kgs.assign(static_cast<std::size_t>(kMaxNodeIds) + 1, std::nan(""));
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  const TGasFlowTemperaturePressureModel model = ConfigOptions.GasFlowTemperaturePressureModel;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    Demands.NodeIds.push_back(id);
    const TNode& node = GetNode(id);
    if (node.NodeType != TNodeType::Joint || IsNodeControlNode(id)) continue;
    const int zone = NodeFluidZoneIndex[id] > 0 ? NodeFluidZoneIndex[id] : GetNodeFluidZoneIndex(id);
    const TFluid& fluid = ZoneFluid(zone);
    AtSolveItem(id, 0, [&] {
      Demands.Supply_kgs[static_cast<std::size_t>(id)] = node.GetJointSupply_kgs(fluid, atmosphere, model);
      Demands.Discharge_kgs[static_cast<std::size_t>(id)] = node.GetJointDischarge_kgs(fluid, atmosphere, model);
    });
  }
}

void TNetwork::FillNodesFlowContinuity(const TNodeAdjustDemands* Demands) {
  for (int id = 1; id <= kMaxNodeIds; ++id) {
    NodeContinuityFlowKgs[id] = 0;
    NodeFlowKgsDivPressDiffBar[id] = 0;
    NodeContinuityIsolated[id] = true;
  }
  for (int k = 1; k <= NodeLinksCount; ++k) {
    const TNodeLink& link = NodeLinks[k];
    const TPipe& pipe = GetPipe(link.PipeId);
    NodeContinuityIsolated[link.FromNodeId] = false;
    NodeContinuityIsolated[link.ToNodeId] = false;
    const double flow_kgs = pipe.FlowUncompressed_m3s * ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
    NodeContinuityFlowKgs[link.FromNodeId] -= flow_kgs;
    NodeContinuityFlowKgs[link.ToNodeId] += flow_kgs;
    NodeFlowKgsDivPressDiffBar[link.FromNodeId] += pipe.FlowKgsDivPressDiffBar;
    NodeFlowKgsDivPressDiffBar[link.ToNodeId] += pipe.FlowKgsDivPressDiffBar;
  }
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  const TGasFlowTemperaturePressureModel model = ConfigOptions.GasFlowTemperaturePressureModel;
  const auto visit = [&](int id) {
    if (NodeContinuityIsolated[id]) return;
    const TNode& node = GetNode(id);
    if (node.NodeType == TNodeType::Tank || node.NodeType == TNodeType::EndPressure) {
      NodeContinuityFlowKgs[id] = 0;
      NodeFlowKgsDivPressDiffBar[id] = 0;
    } else if (node.NodeType == TNodeType::Joint) {
      const auto index = static_cast<std::size_t>(id);
      if (Demands != nullptr && !std::isnan(Demands->Supply_kgs[index])) {
        NodeContinuityFlowKgs[id] -= Demands->Discharge_kgs[index];
        NodeContinuityFlowKgs[id] += Demands->Supply_kgs[index];
        return;
      }
      const int zone = NodeFluidZoneIndex[id] > 0 ? NodeFluidZoneIndex[id] : GetNodeFluidZoneIndex(id);
      const TFluid& fluid = ZoneFluid(zone);
      AtSolveItem(id, 0, [&] {
        NodeContinuityFlowKgs[id] -= node.GetJointDischarge_kgs(fluid, atmosphere, model);
        NodeContinuityFlowKgs[id] += node.GetJointSupply_kgs(fluid, atmosphere, model);
      });
    }
  };
  if (Demands != nullptr) {
    for (const int id : Demands->NodeIds) visit(id);
  } else {
    for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) visit(id);
  }
}

void TNetwork::getNodeFlowContinuityKgSec(int NodeId, double& flowUncompressedContinuitySumKgSec,
                                          double& flowUncompressedDivPressDiffContinuitySum) const {
  flowUncompressedContinuitySumKgSec = NodeContinuityFlowKgs[NodeId];
  flowUncompressedDivPressDiffContinuitySum = NodeFlowKgsDivPressDiffBar[NodeId];
}

void TNetwork::CheckNetworkGasFlowContinuity(double MaxAllowedFlowContinuitySumKgSec, bool& TheFlowContinuityOk,
                                             std::int32_t& TheLargestFlowContinuityNodeId,
                                             double& TheLargestFlowContinuitySumKgSec) {
  SetAllNodesFlowContinuityKgSecArray();
  TheFlowContinuityOk = true;
  TheLargestFlowContinuitySumKgSec = -1;
  TheLargestFlowContinuityNodeId = 0;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const double size = std::fabs(NodeContinuityFlowKgs[id]);
    if (size > MaxAllowedFlowContinuitySumKgSec) TheFlowContinuityOk = false;
    if (size > TheLargestFlowContinuitySumKgSec) {
      TheLargestFlowContinuitySumKgSec = size;
      TheLargestFlowContinuityNodeId = id;
    }
  }
}

void TNetwork::ReportOnGasFlowAccuracy(int largestFlowContinuityNodeId, double largestFlowContinuitySumKgSec,
                                       std::string& MsgString) const {
  try {
    const TConfigOptions& options = ConfigOptions;
    const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(largestFlowContinuityNodeId));
    const auto convert = [&](TUnit unit, double flow_kgs) {
      const double value =
          ConvertFlowUnit(unt_kg_sec, unit, flow_kgs, fluid.density_kgs_m3, fluid.pressure_bar_g, fluid.degrees_K,
                          options.Atmosphere_bar_a, options.GasFlowTemperaturePressureModel);
      if (!IsFiniteValue(value)) throw ENetworkClass("TNetwork.ReportOnGasFlowAccuracy Failed: no flow value");
      return value;
    };
    const TUnit massUnit = options.UnitOfMassFlow;
    const TUnit gasUnit = options.UnitOfGasFlow;
    const double mw = convert(massUnit, largestFlowContinuitySumKgSec);
    const double gw = convert(gasUnit, largestFlowContinuitySumKgSec);
    const int massDecimals = GetUnitPostDecimalPlaces(massUnit);
    const int gasDecimals = GetUnitPostDecimalPlacesForValue(gasUnit, gw);
    const std::string massName = GetUnitDisplayName(massUnit);
    const std::string gasName = GetUnitDisplayName(gasUnit);

    std::string text = std::string(kParagraph) + "WORSE CASE:";
    text += kParagraph + std::string("A node will have mass flow balance within ") + FormatValue(massDecimals, mw) +
            " " + massName;
    text += kParagraph + std::string("A node will have gas flow balance within ") + FormatValue(gasDecimals, gw) + " " +
            gasName;

    int nodes = 0;
    int within = 0;
    for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
      ++nodes;
      if (GetNode(id).NodeType == TNodeType::Joint && !NodeContinuityIsolated[id] &&
          std::fabs(NodeContinuityFlowKgs[id]) < kGeneralCaseFraction * largestFlowContinuitySumKgSec) {
        ++within;
      }
    }
    if (nodes == 0) throw ENetworkClass("TNetwork.ReportOnGasFlowAccuracy Failed: no node");
    const std::string percent = FormatValue(1, 100.0 * within / nodes);
    text += std::string(kParagraph) + kParagraph + "GENERAL CASE:";
    text += kParagraph + percent + "% of all nodes will have mass flow balance within " +
            FormatValue(massDecimals, kGeneralCaseFraction * mw) + " " + massName;
    text += kParagraph + percent + "% of all nodes will have gas flow balance within " +
            FormatValue(gasDecimals, kGeneralCaseFraction * gw) + " " + gasName;
    MsgString = text;
  } catch (const std::exception&) {
    MsgString = std::string("Error: could not calculate report on gas flow accuracy") + kParagraph;
  }
}

// ---- The PRV and BPV steps of a node-adjustment iteration ----

double TNetwork::NodeAdjustControlNodeNetFlow_m3s(int ValveNodeId, int TemporaryPipeZone, bool Downstream) const {
  const TNode& node = GetNode(ValveNodeId);
  const double density = ZoneFluid(TemporaryPipeZone).density_kgs_m3;
  // Downstream of a PRV: what the node passes on; upstream of a BPV: what it
  // receives.
  double flow =
      Downstream ? node.JointDischarge_m3s - node.JointSupply_m3s : node.JointSupply_m3s - node.JointDischarge_m3s;
  if (!(density > 0)) return flow;
  for (int k = 1; k <= NodeLinksCount; ++k) {
    const TNodeLink& link = NodeLinks[k];
    const TPipe& pipe = GetPipe(link.PipeId);
    const double ratio = ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3 / density;
    const double leaving = link.FromNodeId == ValveNodeId ? pipe.FlowUncompressed_m3s * ratio : 0.0;
    const double entering = link.ToNodeId == ValveNodeId ? pipe.FlowUncompressed_m3s * ratio : 0.0;
    flow += Downstream ? leaving - entering : entering - leaving;
  }
  return flow;
}

void TNetwork::NodeAdjustSetControlJointDemand(int JointId, int TemporaryPipeZone, double Flow_m3s, bool Supply) {
  TNode& joint = GetNode(JointId);
  joint.JointDemandUseFlowType = TFlowType::VolumeFlow;
  joint.JointSupply_m3s = Supply ? Flow_m3s : 0.0;
  joint.JointDischarge_m3s = Supply ? 0.0 : Flow_m3s;
  joint.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(
      ZoneFluid(TemporaryPipeZone), ConfigOptions.Atmosphere_bar_a, ConfigOptions.GasFlowTemperaturePressureModel);
  joint.JointDemandUseFlowType = TFlowType::MassFlow;
}

void TNetwork::NodeAdjustCalculationSetFlowRateInAllControlPipesForPRVsToDownnstreamFlowRate() {
  for (int e = 1; e <= NodeLinksFlowControlCount; ++e) {
    const TFlowControlNodeLink& entry = NodeLinksFlowControl[e];
    if (entry.AddedNodeRole != AddedNodeRolePRV || entry.AddedPipeId <= 0) continue;
    TPipe& temporary = GetPipe(entry.AddedPipeId);
    temporary.FlowUncompressed_m3s = NodeAdjustControlNodeNetFlow_m3s(entry.ToNodeId, temporary.FluidZoneIndex, true);
    AtSolveItem(0, entry.PipeId, [&] {
      NodeAdjustSetControlJointDemand(entry.AddedNodeId, temporary.FluidZoneIndex, temporary.FlowUncompressed_m3s,
                                      false);
    });
  }
}

void TNetwork::NodeAdjustCalculationSetFlowRateInAllControlPipesForBPVsToUpstreamFlowRate() {
  for (int e = 1; e <= NodeLinksFlowControlCount; ++e) {
    const TFlowControlNodeLink& entry = NodeLinksFlowControl[e];
    if (entry.AddedNodeRole != AddedNodeRoleBPV || entry.AddedPipeId <= 0) continue;
    TPipe& temporary = GetPipe(entry.AddedPipeId);
    temporary.FlowUncompressed_m3s =
        NodeAdjustControlNodeNetFlow_m3s(entry.FromNodeId, temporary.FluidZoneIndex, false);
    AtSolveItem(0, entry.PipeId, [&] {
      NodeAdjustSetControlJointDemand(entry.AddedNodeId, temporary.FluidZoneIndex, temporary.FlowUncompressed_m3s,
                                      true);
    });
  }
}

double TNetwork::NodeAdjustControlPipeDrop_bar(const TPipe& Temporary, double Pressure_bar_g, double Flow_kgs,
                                               bool FromStart) const {
  const TFluid& fluid = ZoneFluid(Temporary.FluidZoneIndex);
  const TConfigOptions& o = ConfigOptions;
  const auto drop = FromStart ? &CalcGasPipePressureDropFromStart_Bar : &CalcGasPipePressureDropFromEnd_Bar;
  return drop(o.MethodOfCalculationCompressible, o.ZCompressibilityModel, GasModel_Std_Temp_degrees_k,
              GasModel_Std_Pressure_Pa_a, o.PipelineEfficiencyE, Pressure_bar_g, Flow_kgs, o.Atmosphere_bar_a,
              Temporary.Length_m, Temporary.InnerDiameter_m, Temporary.InnerRoughness_m, Temporary.FrictionFactor,
              fluid.density_kgs_m3, fluid.pressure_bar_g, kFluidReferenceAtmosphere_bar_a, fluid.degrees_K,
              fluid.centipoise, o.ZCompressibilityFactor);
}

namespace {

// kg/s per bar of a control pipe's end-pressure difference; 0.001 when the
// two pressures are equal.
double ControlPipeConductance(double Flow_kgs, double Start_bar_g, double End_bar_g) {
  return Start_bar_g != End_bar_g ? Flow_kgs / (Start_bar_g - End_bar_g) : 0.001;
}

}  // namespace

void TNetwork::NodeAdjustCalculationSetEndNodePressureToMatchFlowRatePressureLossInAllControlPipesForPRVs() {
  for (int e = 1; e <= NodeLinksFlowControlCount; ++e) {
    const TFlowControlNodeLink& entry = NodeLinksFlowControl[e];
    if (entry.AddedNodeRole != AddedNodeRolePRV || entry.AddedPipeId <= 0) continue;
    TPipe& temporary = GetPipe(entry.AddedPipeId);
    const double flow_kgs = temporary.FlowUncompressed_m3s * ZoneFluid(temporary.FluidZoneIndex).density_kgs_m3;
    const double start = GetNode(entry.FromNodeId).Pressure_Bar_g;
    TNode& joint = GetNode(entry.AddedNodeId);
    joint.Pressure_Bar_g = start - NodeAdjustControlPipeDrop_bar(temporary, start, flow_kgs, true);
    temporary.FlowKgsDivPressDiffBar = ControlPipeConductance(flow_kgs, start, joint.Pressure_Bar_g);
  }
}

void TNetwork::NodeAdjustCalculationSetStartNodePressureToMatchFlowRatePressureLossInAllControlPipesForBPVs() {
  for (int e = 1; e <= NodeLinksFlowControlCount; ++e) {
    const TFlowControlNodeLink& entry = NodeLinksFlowControl[e];
    if (entry.AddedNodeRole != AddedNodeRoleBPV || entry.AddedPipeId <= 0) continue;
    TPipe& temporary = GetPipe(entry.AddedPipeId);
    const double flow_kgs = temporary.FlowUncompressed_m3s * ZoneFluid(temporary.FluidZoneIndex).density_kgs_m3;
    const double end = GetNode(entry.ToNodeId).Pressure_Bar_g;
    TNode& joint = GetNode(entry.AddedNodeId);
    joint.Pressure_Bar_g = end + NodeAdjustControlPipeDrop_bar(temporary, end, flow_kgs, false);
    temporary.FlowKgsDivPressDiffBar = ControlPipeConductance(flow_kgs, joint.Pressure_Bar_g, end);
  }
}

// ---- One node-adjustment recalculation ----

double TNetwork::NodeAdjustPipeMassFlow_kgs(const TPipe& Pipe, double Start_bar_g, double End_bar_g,
                                            double Length_m) const {
  const TFluid& fluid = ZoneFluid(Pipe.FluidZoneIndex);
  const TConfigOptions& o = ConfigOptions;
  return CalcGasPipeMassFlow_kgs(
      o.MethodOfCalculationCompressible, o.ZCompressibilityModel, GasModel_Std_Temp_degrees_k,
      GasModel_Std_Pressure_Pa_a, o.PipelineEfficiencyE, Start_bar_g, End_bar_g, o.Atmosphere_bar_a, Length_m,
      Pipe.InnerDiameter_m, Pipe.InnerRoughness_m, Pipe.FrictionFactor, fluid.density_kgs_m3, fluid.pressure_bar_g,
      kFluidReferenceAtmosphere_bar_a, fluid.degrees_K, fluid.centipoise, o.ZCompressibilityFactor);
}

bool TNetwork::NodeAdjustWorstPressureOpening(double& Opening_bar, int& NodeId, double& Balance_bar) const {
  Opening_bar = 0;
  NodeId = 0;
  Balance_bar = 0;
  // The widest opening over its joint's balance.
  double worst = 0;
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  const double lowest_bar_g = kLowestFlowPressure_bar_a - atmosphere;
  std::vector<double> conductance(static_cast<std::size_t>(kMaxNodeIds) + 1, 0.0);
  std::vector<double> flows(static_cast<std::size_t>(kMaxNodeIds) + 1, 0.0);
  // Joints one of whose pipes carries a pump, a component or a valve's
  // place: their flows are not the plain pipe law's alone.
  std::vector<std::uint8_t> unjudged(static_cast<std::size_t>(kMaxNodeIds) + 1, 0);
  for (int k = 1; k <= NodeLinksCount; ++k) {
    const TNodeLink& link = NodeLinks[k];
    const TPipe& pipe = GetPipe(link.PipeId);
    const auto from = static_cast<std::size_t>(link.FromNodeId);
    const auto to = static_cast<std::size_t>(link.ToNodeId);
    if (pipe.IsPumpInCalc() || pipe.IsComponentPressureInCalc() || IsPipePRVOrBPVNewControlPipe(link.PipeId) ||
        !(pipe.FrictionFactor > 0)) {
      unjudged[from] = unjudged[to] = 1;
      continue;
    }
    double length_m = pipe.Length_m;
    if (pipe.IsFittingsInCalc()) length_m += pipe.equivPipeLengthForFittings_m;
    const double p1 = std::max(GetNode(link.FromNodeId).Pressure_Bar_g, lowest_bar_g);
    const double p2 =
        std::max(GetNode(link.ToNodeId).Pressure_Bar_g + pipe.PressureLossDueToElevationChange_Bar, lowest_bar_g);
    const double m = NodeAdjustPipeMassFlow_kgs(pipe, p1, p2, length_m);
    // The change of the flow with each end's pressure, by a step of a
    // millionth of that end's absolute pressure upwards.
    const auto step = [&](double p_bar_g) { return kPressureStepShare * std::max(p_bar_g + atmosphere, 1e-3); };
    const double upAtStart = step(p1);
    const double upAtEnd = step(p2);
    conductance[from] += std::fabs(NodeAdjustPipeMassFlow_kgs(pipe, p1 + upAtStart, p2, length_m) - m) / upAtStart;
    conductance[to] += std::fabs(NodeAdjustPipeMassFlow_kgs(pipe, p1, p2 + upAtEnd, length_m) - m) / upAtEnd;
    flows[from] += std::fabs(m);
    flows[to] += std::fabs(m);
  }
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const auto i = static_cast<std::size_t>(id);
    if (GetNode(id).NodeType != TNodeType::Joint || NodeContinuityIsolated[id] || IsNodeControlNode(id) ||
        unjudged[i] != 0) {
      continue;
    }
    const double imbalance = std::fabs(NodeContinuityFlowKgs[id]);
    if (imbalance <= kRoundingShareOfJointFlows * flows[i]) continue;
    const double balance = GasFinalNodeBalanceAt_bar(GetNode(id).Pressure_Bar_g);
    if (!(balance > 0)) continue;
    // A joint whose flows do not change with its pressure is not settled
    // by them at all.
    const double opening = conductance[i] > 0 ? imbalance / conductance[i] : std::numeric_limits<double>::infinity();
    if (opening / balance > worst) {
      worst = opening / balance;
      Opening_bar = opening;
      NodeId = id;
      Balance_bar = balance;
    }
  }
  return worst > 1;
}

double TNetwork::GasFinalNodeBalanceAt_bar(double Pressure_bar_g) const {
  const double absolute_bar_a = Pressure_bar_g + ConfigOptions.Atmosphere_bar_a;
  double balance_bar = ConfigOptions.NodeBalancingToleranceFinal_bar;
  if (ConfigOptions.GasSystemCheckFinalNodeBalanceUsePercent) {
    const TCalculationParameter percent = ConfigOptions.MethodOfSolution == TMethodOfSolution::CompressibleNodeAdjust
                                              ? CompressibleNodeAdjustPressureTolerancePercent
                                              : CompressibleFlowAdjustPressureTolerancePercent;
    balance_bar = absolute_bar_a * ConfigOptions.CalculationParameters[percent] / 100;
  }
  // A balance finer than the arithmetic resolves at the pressure cannot be
  // asked of the iterations: the verification holds the solution to it.
  return balance_bar < kUnresolvedPressureShare * std::fabs(absolute_bar_a) ? 0.0 : balance_bar;
}

std::string TNetwork::GasFinalNodeBalanceText(double Balance_bar) const {
  const std::string bar = ImbalanceText(Balance_bar) + " " + GetUnitDisplayNameNoSuffix(unt_Bar_G);
  if (!ConfigOptions.GasSystemCheckFinalNodeBalanceUsePercent) return bar;
  const TCalculationParameter percent = ConfigOptions.MethodOfSolution == TMethodOfSolution::CompressibleNodeAdjust
                                            ? CompressibleNodeAdjustPressureTolerancePercent
                                            : CompressibleFlowAdjustPressureTolerancePercent;
  return FormatValue(8, ConfigOptions.CalculationParameters[percent]) + "% of its absolute pressure, " + bar;
}

void TNetwork::NodeAdjustCalculatePipeFlow(const TNodeLink& Link) {
  TPipe& pipe = GetPipe(Link.PipeId);
  const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
  const TConfigOptions& o = ConfigOptions;
  const double atmosphere = o.Atmosphere_bar_a;
  const double rho = fluid.density_kgs_m3;
  const double lowest_bar_g = kLowestFlowPressure_bar_a - atmosphere;
  double p1 = std::max(GetNode(Link.FromNodeId).Pressure_Bar_g, lowest_bar_g);
  double p2 = std::max(GetNode(Link.ToNodeId).Pressure_Bar_g + pipe.PressureLossDueToElevationChange_Bar, lowest_bar_g);
  const double diameter = pipe.InnerDiameter_m;
  const auto massFlow = [&](double start_bar_g, double end_bar_g, double length_m) {
    return NodeAdjustPipeMassFlow_kgs(pipe, start_bar_g, end_bar_g, length_m);
  };
  const double equivalentLength_m =
      pipe.Length_m + pipe.equivPipeLengthForFittings_m + pipe.equivPipeLengthForComponentCvKvSprinklerK;

  if (pipe.IsPumpInCalc()) {
    const TPump& pump = *std::as_const(pipe).Pump;
    if (pump.PumpType == TPumpType::PumpFixedHead) {
      p1 += pump.calcPumpHead_Bar(1.0, rho);
    } else if (pump.PumpType == TPumpType::PumpFixedSpeed) {
      const int points = pump.PumpPoints.PointsCount;
      const double upper = points >= 1 ? pump.PumpPoints.Points[points].Flow_kgs : 0.0;
      double head = 0;
      const bool converged = BisectPipeMassFlow(
          upper, [&](double m) { return pump.calcPumpHead_Bar(m, rho); },
          [&](double h) { return massFlow(p1 + h, p2, equivalentLength_m); }, head);
      p1 += converged ? head : pump.calcPumpHead_Bar(0, rho);
    }
  }
  if (pipe.IsComponentPressureInCalc()) {
    TComponentPressure& component = *pipe.ComponentPressure;
    const TPressureType type = component.PressureType;
    if (type == TPressureType::ComponentPressureFixed) {
      p2 += component.calcLoss_Bar(1.0, rho, diameter);
    } else if (type == TPressureType::ComponentPressureCurve || type == TPressureType::ComponentPressureOrifice) {
      const bool orifice = type == TPressureType::ComponentPressureOrifice;
      const int points = component.CurvePoints.PointsCount;
      const double lastCurveFlow_kgs =
          points >= 1 ? component.CurvePoints.Points[static_cast<std::size_t>(points - 1)].Flow_kgs : 0.0;
      double density2 = rho;
      double upper = lastCurveFlow_kgs;
      if (orifice) {
        const double z2 = CalcZCompressibilityFactor(o.ZCompressibilityModel, p2, atmosphere, fluid.degrees_K, rho,
                                                     fluid.pressure_bar_g, kFluidReferenceAtmosphere_bar_a,
                                                     fluid.degrees_K, o.ZCompressibilityFactor);
        density2 = CalcGasDensityAtPressure(rho, fluid.pressure_bar_g, kFluidReferenceAtmosphere_bar_a, fluid.degrees_K,
                                            z2, p2, atmosphere);
        upper = kOrificeFlowBoundVelocity_ms * (std::numbers::pi * diameter * diameter / 4) * density2;
      }
      const double end_bar_g = p2;
      const auto lossAt = [&](double m) {
        return component.calcLossCompressible_Bar(m, density2, end_bar_g, fluid.degrees_K, atmosphere, diameter);
      };
      double loss = 0;
      const bool converged = BisectPipeMassFlow(
          upper, lossAt, [&](double l) { return massFlow(p1, end_bar_g + l, equivalentLength_m); }, loss);
      if (converged) {
        p2 += loss;
      } else {
        p2 += orifice ? lossAt(upper) : component.calcLoss_Bar(lastCurveFlow_kgs, rho, diameter);
      }
    }
  }

  if (!(pipe.FrictionFactor > 0) || IsPipePRVOrBPVNewControlPipe(Link.PipeId)) return;
  double length_m = pipe.Length_m;
  if (pipe.IsFittingsInCalc()) length_m += pipe.equivPipeLengthForFittings_m;
  if (pipe.IsComponentPressureInCalc()) length_m += pipe.equivPipeLengthForComponentCvKvSprinklerK;
  const double m = massFlow(p1, p2, length_m);
  pipe.FlowUncompressed_m3s = rho > 0 ? m / rho : 0.0;
  pipe.FlowKgsDivPressDiffBar = std::fabs(p1 != p2 ? m / (p1 - p2) : m / 1e-6);
}

bool TNetwork::NodeAdjustPrepare(TNodeAdjustPrepared& Prepared, const TNodeAdjustDemands& Demands) {
  const TConfigOptions& o = ConfigOptions;
  if (NodeLinksFlowControlCount != 0 ||
      o.MethodOfCalculationCompressible != TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation ||
      o.ZCompressibilityModel == TZCompressibilityModel::CNGAModel) {
    return false;
  }
  TNodeAdjustPrepared& p = Prepared;
  const auto ids = static_cast<std::size_t>(kMaxNodeIds) + 1;
  p.Nodes.assign(ids, nullptr);
  p.Pressure_bar_g.assign(ids, 0.0);
  for (const int id : Demands.NodeIds) {
    if (id < 1 || id > kMaxNodeIds) return false;
    TNode& node = GetNode(id);
    p.Nodes[static_cast<std::size_t>(id)] = &node;
    p.Pressure_bar_g[static_cast<std::size_t>(id)] = node.Pressure_Bar_g;
    if (node.NodeType == TNodeType::Joint && std::isnan(Demands.Supply_kgs[static_cast<std::size_t>(id)])) return false;
  }
  const auto links = static_cast<std::size_t>(NodeLinksCount);
  p.Pipes.assign(links, nullptr);
  p.From.assign(links, 0);
  p.To.assign(links, 0);
  p.Flows.assign(links, 0);
  p.Elevation_bar.assign(links, 0.0);
  p.Density_kg_m3.assign(links, 0.0);
  p.Flow_m3s.assign(links, 0.0);
  p.FlowKgsDivPressDiffBar.assign(links, 0.0);
  p.FlowingLinks.clear();
  p.FlowingDensity_kg_m3.clear();
  p.Flow.Clear();
  // A node no link reaches stays out of the iterations' sums.
  std::vector<std::uint8_t> linked(ids, 0);
  for (std::size_t k = 0; k < links; ++k) {
    const TNodeLink& link = NodeLinks[static_cast<int>(k) + 1];
    for (const int end : {link.FromNodeId, link.ToNodeId}) {
      if (end < 1 || end > kMaxNodeIds || p.Nodes[static_cast<std::size_t>(end)] == nullptr) return false;
      linked[static_cast<std::size_t>(end)] = 1;
    }
    TPipe& pipe = GetPipe(link.PipeId);
    if (pipe.IsPumpInCalc() || pipe.IsComponentPressureInCalc() || IsPipePRVOrBPVNewControlPipe(link.PipeId)) {
      return false;
    }
    const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
    p.Pipes[k] = &pipe;
    p.From[k] = link.FromNodeId;
    p.To[k] = link.ToNodeId;
    p.Elevation_bar[k] = pipe.PressureLossDueToElevationChange_Bar;
    p.Density_kg_m3[k] = fluid.density_kgs_m3;
    p.Flow_m3s[k] = pipe.FlowUncompressed_m3s;
    p.FlowKgsDivPressDiffBar[k] = pipe.FlowKgsDivPressDiffBar;
    if (!(pipe.FrictionFactor > 0)) continue;
    p.Flows[k] = 1;
    double length_m = pipe.Length_m;
    if (pipe.IsFittingsInCalc()) length_m += pipe.equivPipeLengthForFittings_m;
    // The Z of these models does not depend on the pressure.
    const double z = CalcZCompressibilityFactor(
        o.ZCompressibilityModel, 0.0, o.Atmosphere_bar_a, fluid.degrees_K, fluid.density_kgs_m3, fluid.pressure_bar_g,
        kFluidReferenceAtmosphere_bar_a, fluid.degrees_K, o.ZCompressibilityFactor);
    p.FlowingLinks.push_back(static_cast<std::int32_t>(k));
    p.FlowingDensity_kg_m3.push_back(fluid.density_kgs_m3);
    p.Flow.Add(TCompleteIsothermalPipe(length_m, pipe.InnerDiameter_m, pipe.FrictionFactor, fluid.density_kgs_m3,
                                       fluid.pressure_bar_g, kFluidReferenceAtmosphere_bar_a, z));
  }
  p.Start_bar_g.assign(p.FlowingLinks.size(), 0.0);
  p.End_bar_g.assign(p.FlowingLinks.size(), 0.0);
  p.Flow_kgs.assign(p.FlowingLinks.size(), 0.0);
  p.LinkFlow_kgs.resize(links);
  for (std::size_t k = 0; k < links; ++k) p.LinkFlow_kgs[k] = p.Flow_m3s[k] * p.Density_kg_m3[k];
  p.Joints.clear();
  p.JointSupply_kgs.clear();
  p.JointDischarge_kgs.clear();
  p.JointLinksStart.clear();
  p.JointLinks.clear();
  p.JointLinkLeavingSign.clear();
  // Per node id the position of its joint, or -1.
  std::vector<std::int32_t> joint(ids, -1);
  std::vector<std::int32_t> count;
  for (const int id : Demands.NodeIds) {
    const auto i = static_cast<std::size_t>(id);
    if (p.Nodes[i]->NodeType != TNodeType::Joint || linked[i] == 0) continue;
    joint[i] = static_cast<std::int32_t>(p.Joints.size());
    p.Joints.push_back(id);
    p.JointSupply_kgs.push_back(Demands.Supply_kgs[i]);
    p.JointDischarge_kgs.push_back(Demands.Discharge_kgs[i]);
  }
  count.assign(p.Joints.size() + 1, 0);
  for (std::size_t k = 0; k < links; ++k) {
    for (const int end : {p.From[k], p.To[k]}) {
      const std::int32_t n = joint[static_cast<std::size_t>(end)];
      if (n >= 0) ++count[static_cast<std::size_t>(n) + 1];
    }
  }
  p.JointLinksStart.assign(p.Joints.size() + 1, 0);
  for (std::size_t n = 0; n < p.Joints.size(); ++n) p.JointLinksStart[n + 1] = p.JointLinksStart[n] + count[n + 1];
  p.JointLinks.assign(static_cast<std::size_t>(p.JointLinksStart.back()), 0);
  p.JointLinkLeavingSign.assign(p.JointLinks.size(), 0);
  std::vector<std::int32_t> next(p.JointLinksStart.begin(), p.JointLinksStart.end() - 1);
  for (std::size_t k = 0; k < links; ++k) {
    for (const bool leaves : {true, false}) {
      const std::int32_t n = joint[static_cast<std::size_t>(leaves ? p.From[k] : p.To[k])];
      if (n < 0) continue;
      const auto e = static_cast<std::size_t>(next[static_cast<std::size_t>(n)]++);
      p.JointLinks[e] = static_cast<std::int32_t>(k);
      p.JointLinkLeavingSign[e] = leaves ? std::uint64_t{1} << 63 : 0;
    }
  }
  return true;
}

// NodeAdjustCalculatePipeFlow for every link, FillNodesFlowContinuity and
// the adjustment of every joint, step for step, on the flat arrays (the
// control-valve steps between them have nothing to do without valves). Each
// node's sums take the links' terms in the links' order and then its
// demands, as FillNodesFlowContinuity adds them; a joint's adjustment reads
// only its own sums, so it follows them at once. The node tables of the
// network are not kept up: the procedure reads them only after filling them
// afresh.
void TNetwork::NodeAdjustPreparedIteration(TNodeAdjustPrepared& Prepared, const TNodeAdjustDemands& /*Demands*/,
                                           double DeltaMultiplier, double& LargestAdjustment_bar,
                                           int& LargestAdjustNodeId) {
  TNodeAdjustPrepared& p = Prepared;
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  const double lowest_bar_g = kLowestFlowPressure_bar_a - atmosphere;
  double* const pressure = p.Pressure_bar_g.data();
  const std::int32_t* const from = p.From.data();
  const std::int32_t* const to = p.To.data();
  const double* const elevation = p.Elevation_bar.data();
  const double* const density = p.Density_kg_m3.data();
  double* const flow_m3s = p.Flow_m3s.data();
  double* const linkConductance = p.FlowKgsDivPressDiffBar.data();
  const std::int32_t* const flowing = p.FlowingLinks.data();
  double* const start = p.Start_bar_g.data();
  double* const end = p.End_bar_g.data();
  double* const mass = p.Flow_kgs.data();
  const std::size_t flows = p.FlowingLinks.size();
  for (std::size_t j = 0; j < flows; ++j) {
    const auto k = static_cast<std::size_t>(flowing[j]);
    start[j] = std::max(pressure[from[k]], lowest_bar_g);
    end[j] = std::max(pressure[to[k]] + elevation[k], lowest_bar_g);
  }
  p.Flow.Flows_kgs(start, end, atmosphere, mass);
  // Two links at a time: m / rho where rho > 0, else 0, and
  // |m / (p1 - p2)|, or |m / 1e-6| where p1 = p2.
  const double* const flowingDensity = p.FlowingDensity_kg_m3.data();
  double* const linkFlow_kgs = p.LinkFlow_kgs.data();
  const TDoublePair zero = PairOf(0.0);
  for (std::size_t j = 0; j + 1 < flows; j += 2) {
    const TDoublePair p1 = LoadPair(start + j);
    const TDoublePair p2 = LoadPair(end + j);
    const TDoublePair m = LoadPair(mass + j);
    const TDoublePair rho = LoadPair(flowingDensity + j);
    const TMaskPair dense = rho > zero;
    const TDoublePair volume = Select(dense, m / Select(dense, rho, PairOf(1.0)), zero);
    const TDoublePair ratio = AbsPair(m / Select(p1 != p2, p1 - p2, PairOf(1e-6)));
    const auto k0 = static_cast<std::size_t>(flowing[j]);
    const auto k1 = static_cast<std::size_t>(flowing[j + 1]);
    const TDoublePair flow_kgs = volume * rho;
    flow_m3s[k0] = volume[0];
    flow_m3s[k1] = volume[1];
    linkFlow_kgs[k0] = flow_kgs[0];
    linkFlow_kgs[k1] = flow_kgs[1];
    linkConductance[k0] = ratio[0];
    linkConductance[k1] = ratio[1];
  }
  if (flows % 2 == 1) {
    const std::size_t j = flows - 1;
    const auto k = static_cast<std::size_t>(flowing[j]);
    const double p1 = start[j];
    const double p2 = end[j];
    const double m = mass[j];
    const double rho = density[k];
    flow_m3s[k] = rho > 0 ? m / rho : 0.0;
    linkFlow_kgs[k] = flow_m3s[k] * rho;
    linkConductance[k] = std::fabs(p1 != p2 ? m / (p1 - p2) : m / 1e-6);
  }

  LargestAdjustment_bar = 0;
  const std::int32_t* const jointLinksStart = p.JointLinksStart.data();
  const std::int32_t* const jointLinks = p.JointLinks.data();
  const std::uint64_t* const leavingSign = p.JointLinkLeavingSign.data();
  const std::size_t joints = p.Joints.size();
  for (std::size_t n = 0; n < joints; ++n) {
    double imbalance = 0;
    double conductance = 0;
    for (auto e = static_cast<std::size_t>(jointLinksStart[n]); e < static_cast<std::size_t>(jointLinksStart[n + 1]);
         ++e) {
      const auto k = static_cast<std::size_t>(jointLinks[e]);
      // Less a leaving flow: plus its negative, the same sum.
      imbalance += std::bit_cast<double>(std::bit_cast<std::uint64_t>(linkFlow_kgs[k]) ^ leavingSign[e]);
      conductance += linkConductance[k];
    }
    imbalance -= p.JointDischarge_kgs[n];
    imbalance += p.JointSupply_kgs[n];
    const double nodeConductance = std::fabs(conductance);
    if (!(nodeConductance > kSmallestConductance)) continue;
    const double dP = imbalance / nodeConductance * DeltaMultiplier;
    if (!std::isfinite(dP)) continue;
    if (std::fabs(dP) > LargestAdjustment_bar) {
      LargestAdjustment_bar = std::fabs(dP);
      LargestAdjustNodeId = p.Joints[n];
    }
    const auto id = static_cast<std::size_t>(p.Joints[n]);
    pressure[id] = std::max(pressure[id] + dP, -atmosphere);
  }
}

void TNetwork::NodeAdjustPreparedWriteBack(const TNodeAdjustPrepared& Prepared) {
  const TNodeAdjustPrepared& p = Prepared;
  for (std::size_t k = 0; k < p.Pipes.size(); ++k) {
    if (p.Flows[k] == 0) continue;
    p.Pipes[k]->FlowUncompressed_m3s = p.Flow_m3s[k];
    p.Pipes[k]->FlowKgsDivPressDiffBar = p.FlowKgsDivPressDiffBar[k];
  }
  for (std::size_t id = 1; id < p.Nodes.size(); ++id) {
    if (p.Nodes[id] != nullptr) p.Nodes[id]->Pressure_Bar_g = p.Pressure_bar_g[id];
  }
}

void TNetwork::SolveNetworkCompressibleIsothermalNodeAdjustmentsIterate(
    double CompressibleNodeBalancingToleranceStopAdjustP_bar, int CompressibleMaxAllowedIterations,
    double CompressibleDeltaMultiper, double CompressibleMaxAllowedFlowContinuitySumKgSec, bool& solved,
    bool& solutionOk, ILogSink& Log, std::int32_t& largestFlowContinuityNodeId, double& largestFlowContinuitySumKgSec,
    double& largestNodeAdjustP_bar) {
  CurrentMethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
  ++MatrixEquations.IterationCountTotal;
  const auto setEquivalentLengths = [this](int PipeId) {
    TPipe& pipe = GetPipe(PipeId);
    pipe.SetEquivPipeLengthForFittings_m();
    pipe.SetEquivPipeLengthForComponentCvKvSprinklerK();
  };
  for (int k = 1; k <= NodeLinksCount; ++k) setEquivalentLengths(NodeLinks[k].PipeId);
  for (int e = 1; e <= NodeLinksFlowControlCount; ++e) setEquivalentLengths(NodeLinksFlowControl[e].PipeId);
  for (int e = 1; e <= NodeLinksPumpAtSetFlowRateCount; ++e) {
    setEquivalentLengths(NodeLinksPumpAtSetFlowRate[e].PipeId);
  }

  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  const auto start = TSolveClock::now();
  TNodeAdjustDemands demands;
  NodeAdjustRememberDemands(demands);
  TNodeAdjustPrepared preparation;
  const bool prepared = !NodeAdjustLiteralProcedures && NodeAdjustPrepare(preparation, demands);
  // A flow balance is a solution only where it settles the joints'
  // pressures to within the final node balance in force there; a final node
  // balance of zero asks no more of the iterations than the flow balance.
  // The start of a flow adjustment, which settles the pressures itself, asks
  // no more either.
  const bool settlesPressures = ConfigOptions.MethodOfSolution == TMethodOfSolution::CompressibleNodeAdjust;
  double opening_bar = 0;
  int openNodeId = 0;
  double openBalance_bar = 0;
  const auto pressuresSettled = [&] {
    return !settlesPressures || !NodeAdjustWorstPressureOpening(opening_bar, openNodeId, openBalance_bar);
  };
  // Each pipe's flow from the pressures at its ends, and the PRV and BPV
  // steps: the flows that an iteration's adjustments then balance.
  const auto workOutFlows = [&] {
    for (int k = 1; k <= NodeLinksCount; ++k) {
      AtSolveItem(0, NodeLinks[k].PipeId, [&] { NodeAdjustCalculatePipeFlow(NodeLinks[k]); });
    }
    NodeAdjustCalculationSetFlowRateInAllControlPipesForPRVsToDownnstreamFlowRate();
    NodeAdjustCalculationSetEndNodePressureToMatchFlowRatePressureLossInAllControlPipesForPRVs();
    NodeAdjustCalculationSetFlowRateInAllControlPipesForBPVsToUpstreamFlowRate();
    NodeAdjustCalculationSetStartNodePressureToMatchFlowRatePressureLossInAllControlPipesForBPVs();
  };
  int j = 0;
  bool balanced = false;
  largestNodeAdjustP_bar = 1;
  int largestAdjustNodeId = 0;
  largestFlowContinuityNodeId = 0;
  largestFlowContinuitySumKgSec = 0;
  while (!balanced && largestNodeAdjustP_bar > CompressibleNodeBalancingToleranceStopAdjustP_bar &&
         j < CompressibleMaxAllowedIterations && !IsStopRequested()) {
    ++j;
    balanced = true;
    if (prepared) {
      NodeAdjustPreparedIteration(preparation, demands, CompressibleDeltaMultiper, largestNodeAdjustP_bar,
                                  largestAdjustNodeId);
    } else {
      workOutFlows();

      FillNodesFlowContinuity(&demands);
      largestNodeAdjustP_bar = 0;
      for (const int id : demands.NodeIds) {
        TNode& node = GetNode(id);
        if (node.NodeType != TNodeType::Joint || NodeContinuityIsolated[id]) continue;
        const double conductance = std::fabs(NodeFlowKgsDivPressDiffBar[id]);
        if (!(conductance > kSmallestConductance)) continue;
        const double dP = NodeContinuityFlowKgs[id] / conductance * CompressibleDeltaMultiper;
        // An adjustment that is no number skips the joint this time.
        if (!IsFiniteValue(dP)) continue;
        if (std::fabs(dP) > largestNodeAdjustP_bar) {
          largestNodeAdjustP_bar = std::fabs(dP);
          largestAdjustNodeId = id;
        }
        node.Pressure_Bar_g = std::max(node.Pressure_Bar_g + dP, -atmosphere);
      }
    }

    balanced = false;
    if (j % kBalanceTestEveryIterations == 1) {
      if (prepared) NodeAdjustPreparedWriteBack(preparation);
      CheckNetworkGasFlowContinuity(CompressibleMaxAllowedFlowContinuitySumKgSec, balanced, largestFlowContinuityNodeId,
                                    largestFlowContinuitySumKgSec);
      if (balanced && !pressuresSettled()) balanced = false;
      CalculatingString = "Node Adjust, Iteration: " + std::to_string(j) + "\r" + "Node " +
                          std::to_string(DrawnNodeId(largestFlowContinuityNodeId)) +
                          ",   Flow Balance: " + FormatValue(12, largestFlowContinuitySumKgSec) + " " + KgSecName() +
                          "\r" + "Node " + std::to_string(DrawnNodeId(largestAdjustNodeId)) +
                          ",   Largest Adjustment: " + FormatValue(12, largestNodeAdjustP_bar) + " " +
                          GetUnitDisplayNameNoSuffix(unt_Bar_G);
      LetMessagesThrough();
    }
  }
  if (prepared) NodeAdjustPreparedWriteBack(preparation);
  // Without an iteration the pipes keep the flows the recalculation started
  // from, which no pressure gave them (those of the first approximate
  // solution balance by construction): the balance is judged on the flows
  // the pressures give.
  if (j == 0) workOutFlows();
  if (balanced) {
    NodeAdjustLastEnd = TNodeAdjustEnd::Balanced;
  } else if (!(largestNodeAdjustP_bar > CompressibleNodeBalancingToleranceStopAdjustP_bar)) {
    NodeAdjustLastEnd = TNodeAdjustEnd::StopPressure;
  } else if (j >= CompressibleMaxAllowedIterations) {
    NodeAdjustLastEnd = TNodeAdjustEnd::Iterations;
  } else {
    NodeAdjustLastEnd = TNodeAdjustEnd::Stopped;
  }

  CompressiblePhaseTimes.NodeAdjust_s += SecondsSince(start);
  CompressiblePhaseTimes.NodeAdjustIterations += j;
  ++CompressiblePhaseTimes.NodeAdjustRecalculations;

  for (int k = 1; k <= NodeLinksCount; ++k) RecalculatePipe(NodeLinks[k].PipeId, NodeLinks[k]);
  CheckNetworkGasFlowContinuity(CompressibleMaxAllowedFlowContinuitySumKgSec, balanced, largestFlowContinuityNodeId,
                                largestFlowContinuitySumKgSec);
  const bool flowsBalanced = balanced;
  if (balanced && !pressuresSettled()) balanced = false;
  solved = balanced;
  solutionOk = balanced;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    if (!(GetNode(id).Pressure_Bar_g + atmosphere > 0)) solved = false;
  }

  const std::string allowed = FormatValue(12, CompressibleMaxAllowedFlowContinuitySumKgSec) + " " + KgSecName();
  Log.Add(" ");
  Log.Add(" ");
  Log.Add("Solve Network: Calculate compressible flow solution using updated node pressures");
  Log.Add(" ");
  Log.Add("Node Adjust Iterations: " + std::to_string(j));
  Log.Add("Largest Pressure Adjustment (bar): " + FormatValue(14, largestNodeAdjustP_bar));
  Log.Add("Node " + std::to_string(DrawnNodeId(largestFlowContinuityNodeId)) +
          ", Flow Balance: " + FormatValue(12, largestFlowContinuitySumKgSec) + " " + KgSecName());
  if (balanced) {
    Log.Add("Flow Balanced at all Nodes to within " + allowed + ")");
  } else if (flowsBalanced) {
    const std::string bar = GetUnitDisplayNameNoSuffix(unt_Bar_G);
    const std::string open = std::isfinite(opening_bar) ? " by " + ImbalanceText(opening_bar) + " " + bar
                                                        : std::string(": its flows do not change with it");
    Log.Add("Flow Balanced at all Nodes to within " + allowed + ", but the pressure at " + SolveNodeText(openNodeId) +
            " is left open" + open + " (final node balance " + GasFinalNodeBalanceText(openBalance_bar) + ")");
  } else {
    Log.Add("(outside specified tolerance of " + allowed + ")");
  }
}

// ---- The node-adjustment driver ----

std::string TNetwork::NodeAdjustAcceptanceQuestion(double LargestAdjustment_bar, int LargestImbalanceNodeId,
                                                   double LargestImbalance_kgs) const {
  const TConfigOptions& o = ConfigOptions;
  const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(LargestImbalanceNodeId));
  const auto massFlowText = [&](double flow_kgs) {
    return ConvertFlowUnitToStr(unt_kg_sec, o.UnitOfMassFlow, 12, flow_kgs, fluid.density_kgs_m3, fluid.pressure_bar_g,
                                fluid.degrees_K, o.Atmosphere_bar_a, o.GasFlowTemperaturePressureModel) +
           " " + GetUnitDisplayName(o.UnitOfMassFlow);
  };
  const TPressureDifference adjustment = PressureDifferenceInUnit(LargestAdjustment_bar, o.UnitOfSurfacePressure, 0);
  std::string report;
  ReportOnGasFlowAccuracy(LargestImbalanceNodeId, LargestImbalance_kgs, report);
  return "Node Pressure accurate to: " + FormatValue(12, adjustment.Value) + " " +
         GetUnitDisplayNameNoSuffix(adjustment.Unit) + kParagraph +
         "Flow balance accurate to: " + massFlowText(LargestImbalance_kgs) + kParagraph +
         "*** This does not meet the specified solution tolerances. " + kParagraph + "Flow balance specified is: " +
         massFlowText(o.CalculationParameters[CompressibleNodeAdjustMinFlowBalanceKgPerSec]) + " " + kParagraph +
         "This solution does not meet the specified flow balance tolerance, however calculating to a " +
         "more accurate solution may take significant time." + "\r" +
         "Any further node pressure changes will be very small, " +
         "and insignificant to the reported final node pressures." + kParagraph +
         "This solution has a less accurate flow balance in terms of matching the sum of in-flows and out-flows at "
         "a node. " +
         kParagraph + report + kParagraph + "\r" +
         "i.e. At some nodes, the in-flow and out-flow values may show as marginally different in " +
         GetUnitDisplayName(o.UnitOfGasFlow) + "." + kParagraph + "\r" + kAcceptSolutionQuestion + kParagraph;
}

void TNetwork::RestoreAfterCompressibleSolve(bool& solved, ILogSink& Log) {
  RestoreAllNodeLinksForPipesWithFlowControl(Log);
  RestoreAllNodeLinksForPipesWithPumpsAtSetFlowRate(Log);
  RestoreAllNodeLinksForPreventBackflow(Log);
  SortNodeLinksByPipeId();
  SetAllPipeEntryAndExitVelocities();
  if (solved) {
    SetFlowControlPressureLosses(solved, Log);
    SetPumpsSetFlowRatePressureLosses(solved, Log);
  }
  RestoreAllOrificesWithSetFlowFromFCVs();
  SortNodeLinksByPipeId();
}

void TNetwork::RestoreAfterFailedCompressibleSolve(ILogSink& Log) {
  RestoreAllFixedControls(Log);
  SortNodeLinksByPipeId();
}

void TNetwork::CompressibleNegativeFlowChecks(bool& solved, ILogSink& Log, IPrompt& Prompt) {
  CheckNetworkForNegativeFlowsInPumpsPrvsBpvs(solved, Log);
  CheckNetworkForNegativeFlowsPreventBackflow(solved, Log, Prompt);
}

void TNetwork::SolveNetworkCompressibleIsothermalNodeAdjustments(bool& solved, bool& solutionOk, ILogSink& Log,
                                                                 ILogSink& /*PrivateLog*/, IPrompt& Prompt) {
  try {
    SolveDriverStart(TMethodOfSolution::CompressibleNodeAdjust, solved, solutionOk);
    Log.Add("Solve Network: " + GetMethodOfSolutionAndCalculationString());
    CalculatingString = "Solving Network - Compressible Isothermal Node Adjust...";
    LetMessagesThrough();

    if (!RemoveAllFixedControls(Log, true)) return;
    SolveGenerateLoops(Log, Prompt);
    ++MatrixEquations.IterationCountTotal;
    SolveGenerateEquations(Log, Prompt);
    LetMessagesThrough();
    SetAllNodesFluidZoneIndexArray();

    const TCalculationParameters& p = ConfigOptions.CalculationParameters;
    const auto recalculations = IterationCountParameter(p[CompressibleNodeAdjustMaxFullSystemRecalculations]);
    const auto iterations = IterationCountParameter(p[CompressibleNodeAdjustMaxIterationsFinal]);
    const double workPerRecalculation =
        static_cast<double>(iterations / 10000 + 1) * static_cast<double>(NodeLinksCount) * NodeLinksCount;
    double previousImbalance = -1e9;
    bool small = false;
    bool acceptanceDeclined = false;
    bool done = false;
    int worstNodeId = 0;
    double worstImbalance = 0;
    // Every recalculation ran without a solution.
    bool recalculationsRanOut = true;
    for (int i = 1; i <= recalculations && !IsStopRequested() && !done; ++i) {
      worstNodeId = 0;
      worstImbalance = 0;
      double largestAdjustment = 0;
      SolveNetworkCompressibleIsothermalNodeAdjustmentsIterate(
          p[CompressibleNodeAdjustStopAdjustPBar], iterations, p[CompressibleNodeAdjustDeltaMultiperFinal],
          p[CompressibleNodeAdjustMinFlowBalanceKgPerSec], solved, solutionOk, Log, worstNodeId, worstImbalance,
          largestAdjustment);
      int counted = i;
      if (i >= 4 && !solutionOk && !(worstImbalance < previousImbalance)) {
        solved = false;
        done = true;
        recalculationsRanOut = false;
        counted = recalculations + 1;
      }
      previousImbalance = worstImbalance;

      ReverseAnyNegativeFlowPipesForFinalSolutionNodeBalance(solved, Log, Prompt);
      // A No to turning the pipes stands for the rest of the solve: no
      // further recalculation can give a solution.
      if (ReversalDeclinedThisSolve) done = true;
      if (solved && i >= 3) done = true;
      if (largestAdjustment < kSmallAdjustment_bar) small = true;
      if (small && !acceptanceDeclined && !solved && !ReversalDeclinedThisSolve &&
          counted * workPerRecalculation > kAcceptanceQuestionWork) {
        const TModalResult answer = Prompt.MessageDlgCustomButtons(
            NodeAdjustAcceptanceQuestion(largestAdjustment, worstNodeId, worstImbalance), TMsgDlgType::mtConfirmation,
            kAcceptSolutionCaption, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, TMsgDlgBtn::mbYes,
            {kAcceptSolutionYesCaption, kAcceptSolutionNoCaption}, {210, 210});
        if (answer == TModalResult::mrYes) {
          solved = true;
          done = true;
        } else {
          acceptanceDeclined = true;
        }
      }
    }

    if (IsStopRequested()) solved = false;
    if (!solved && !IsStopRequested() && ConfigOptions.MethodOfSolution == TMethodOfSolution::CompressibleNodeAdjust) {
      // A demand is beyond reach where the adjustment settled every other
      // joint: held at absolute zero while those that feed it are still
      // out of balance, the joint only waits on them, and what stopped the
      // adjustment is named first.
      const std::size_t notedBefore = SolveStoppedByParameters.size();
      const bool othersSettled = GasJointsBalancedAboveAbsoluteZero(
          std::max(p[CompressibleNodeAdjustMinFlowBalanceKgPerSec],
                   CalculationParameterDefault(CompressibleNodeAdjustMinFlowBalanceKgPerSec)));
      bool demandsNamed = othersSettled && LogGasDemandsBeyondReach(Log);
      if (recalculations < 1) {
        NoteParametersAtZero({CompressibleNodeAdjustMaxFullSystemRecalculations});
      } else {
        NoteParametersAtZero({CompressibleNodeAdjustMaxIterationsFinal, CompressibleNodeAdjustDeltaMultiperFinal});
        // The last recalculation left some joint's flows out of balance.
        if (!solutionOk) NoteParametersAtZero({CompressibleNodeAdjustMinFlowBalanceKgPerSec});
        // A demand no pressure can carry is the cause, whatever the
        // parameters; else those the adjustment stopped on.
        if (!solutionOk && !demandsNamed) NoteNodeAdjustStop(recalculationsRanOut, worstNodeId, worstImbalance);
      }
      if (!othersSettled && SolveStoppedByParameters.size() == notedBefore) LogGasDemandsBeyondReach(Log);
    }
    if (solved) CompressibleNegativeFlowChecks(solved, Log, Prompt);
    RestoreAfterCompressibleSolve(solved, Log);
  } catch (const std::exception& e) {
    NoteSolveErrorOfFlowVariable();
    RestoreAfterFailedCompressibleSolve(Log);
    SolveEndOnUnexpectedError(e, solved, solutionOk, Log);
  }
}

void TNetwork::NoteNodeAdjustStop(bool RecalculationsRanOut, int WorstNodeId, double WorstImbalance_kgs) {
  const TCalculationParameters& p = ConfigOptions.CalculationParameters;
  // The node adjustment's parameters govern how it balances the joints'
  // flows: where it balanced them and left only a pressure open, none of
  // them stopped it but a stop pressure that ended the adjustments while
  // they still had that much to go.
  if (!(WorstImbalance_kgs > p[CompressibleNodeAdjustMinFlowBalanceKgPerSec])) {
    double opening_bar = 0;
    int openNodeId = 0;
    double openBalance_bar = 0;
    SetAllNodesFlowContinuityKgSecArray();
    NodeAdjustWorstPressureOpening(opening_bar, openNodeId, openBalance_bar);
    if (NodeAdjustLastEnd == TNodeAdjustEnd::StopPressure && openNodeId > 0 &&
        opening_bar <= p[CompressibleNodeAdjustStopAdjustPBar]) {
      NoteParameterStop(CompressibleNodeAdjustStopAdjustPBar, TParameterStop::StopPressureReached);
      NoteParameterStopImbalance("The node adjustment", "with the pressure at " + SolveNodeText(openNodeId) +
                                                            " left open by " + ImbalanceText(opening_bar) + " " +
                                                            GetUnitDisplayNameNoSuffix(unt_Bar_G));
    }
    return;
  }
  switch (NodeAdjustLastEnd) {
    case TNodeAdjustEnd::StopPressure:
      NoteParameterStop(CompressibleNodeAdjustStopAdjustPBar, TParameterStop::StopPressureReached);
      break;
    case TNodeAdjustEnd::Iterations:
      NoteParameterStop(CompressibleNodeAdjustMaxIterationsFinal, TParameterStop::IterationsRanOut);
      break;
    default:
      break;
  }
  if (RecalculationsRanOut) {
    NoteParameterStop(CompressibleNodeAdjustMaxFullSystemRecalculations, TParameterStop::RecalculationsRanOut);
  }
  NoteParameterStop(CompressibleNodeAdjustDeltaMultiperFinal, TParameterStop::StepMultiplier);
  NoteParameterStop(CompressibleNodeAdjustMinFlowBalanceKgPerSec, TParameterStop::BalanceNotMet, WorstImbalance_kgs);
  if (WorstNodeId > 0) {
    NoteParameterStopImbalance("The node adjustment", "with the flows at " + SolveNodeText(WorstNodeId) +
                                                          " out of balance by " + ImbalanceText(WorstImbalance_kgs) +
                                                          " " + KgSecName());
  }
}

bool TNetwork::LogGasDemandsBeyondReach(ILogSink& Log) {
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  // An FCV whose setting draws its inlet down to absolute zero is the cause
  // there: it is named, not the demand that stands in for it.
  TMemoryLog valves;
  const bool valvesNamed = LogFlowSettingsBeyondReach(valves);
  std::vector<int> valveInlets;
  for (int e = 1; e <= NodeLinksFlowControlCount; ++e) {
    if (NodeLinksFlowControl[e].AddedNodeRole == AddedNodeRoleFCV)
      valveInlets.push_back(NodeLinksFlowControl[e].FromNodeId);
  }
  SetAllNodesFlowContinuityKgSecArray();
  bool problemOpened = false;
  const auto openProblem = [&] {
    if (problemOpened) return;
    problemOpened = true;
    Log.Add(" ");
    Log.Add(">>> PROBLEM:");
  };
  if (valvesNamed) {
    openProblem();
    for (std::size_t i = 0; i < valves.Count(); ++i) Log.Add(valves.Line(i));
  }
  // A joint short of what a pipe past its choke brings: the choke is the
  // cause, not absolute zero (below the choke the flow falls as the
  // pressure falls, so the adjustment takes the joint down there).
  const std::vector<TChokedPipe> chokes = FindChokedNodeAdjustPipes();
  std::vector<int> chokedJoints;
  for (const TChokedPipe& choked : chokes) {
    openProblem();
    Log.Add(ChokedPipeLine(choked));
    chokedJoints.push_back(choked.EndNodeId);
  }
  if (!chokes.empty()) Log.Add(kChokedPipeAdvice);
  bool demandsNamed = false;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TNode& node = GetNode(id);
    if (node.NodeType != TNodeType::Joint || IsNodeControlNode(id) || NodeContinuityIsolated[id]) continue;
    if (std::find(chokedJoints.begin(), chokedJoints.end(), id) != chokedJoints.end()) continue;
    // Held at absolute zero and still short of its demand, by however
    // little: no pressure the joint can have brings it more.
    if (node.Pressure_Bar_g + atmosphere > 0 || !(NodeContinuityFlowKgs[id] < 0)) continue;
    if (std::find(valveInlets.begin(), valveInlets.end(), id) != valveInlets.end()) continue;
    openProblem();
    demandsNamed = true;
    Log.Add(GasDemandBeyondReachLine(id));
  }
  if (demandsNamed) Log.Add(kGasDemandBeyondReachAdvice);
  return problemOpened;
}

bool TNetwork::GasJointsBalancedAboveAbsoluteZero(double Balance_kgs) {
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  SetAllNodesFlowContinuityKgSecArray();
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TNode& node = GetNode(id);
    if (node.NodeType != TNodeType::Joint || IsNodeControlNode(id) || NodeContinuityIsolated[id]) continue;
    const double imbalance_kgs = NodeContinuityFlowKgs[id];
    if (!(node.Pressure_Bar_g + atmosphere > 0) && imbalance_kgs < 0) continue;
    if (!(std::fabs(imbalance_kgs) <= Balance_kgs)) return false;
  }
  return true;
}

std::string TNetwork::GasMassFlowText(double Flow_kgs, const TFluid& Fluid) const {
  const TUnit massUnit = ConfigOptions.UnitOfMassFlow;
  return ConvertFlowUnitToStr(unt_kg_sec, massUnit, GetUnitPostDecimalPlaces(massUnit), Flow_kgs, Fluid.density_kgs_m3,
                              Fluid.pressure_bar_g, Fluid.degrees_K, ConfigOptions.Atmosphere_bar_a,
                              ConfigOptions.GasFlowTemperaturePressureModel) +
         " " + GetUnitDisplayName(massUnit);
}

std::string TNetwork::GasDemandBeyondReachLine(int TheNodeId) const {
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  const TNode& node = GetNode(TheNodeId);
  const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(TheNodeId));
  double drawn_kgs = 0;
  AtSolveItem(TheNodeId, 0, [&] {
    drawn_kgs = node.GetJointDischarge_kgs(fluid, atmosphere, ConfigOptions.GasFlowTemperaturePressureModel) -
                node.GetJointSupply_kgs(fluid, atmosphere, ConfigOptions.GasFlowTemperaturePressureModel);
  });
  const std::string flowText = GasMassFlowText(drawn_kgs, fluid);
  return "Pressure at node " + std::to_string(TheNodeId) + " (" + node.Name +
         ") would need to be below 0 bar a (absolute zero) to deliver its demand of " + flowText +
         ", which is not physically possible.";
}

bool TNetwork::LogGasDemandsBelowAbsoluteZero(ILogSink& Log) {
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  const TGasFlowTemperaturePressureModel model = ConfigOptions.GasFlowTemperaturePressureModel;
  bool named = false;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TNode& node = GetNode(id);
    if (node.NodeType != TNodeType::Joint || IsNodeControlNode(id)) continue;
    if (node.Pressure_Bar_g + atmosphere > 0) continue;
    const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(id));
    bool draws = false;
    try {
      draws = node.GetJointDischarge_kgs(fluid, atmosphere, model) > node.GetJointSupply_kgs(fluid, atmosphere, model);
    } catch (const EGeneralError&) {
      continue;
    }
    if (!draws) continue;
    if (!named) {
      Log.Add(" ");
      Log.Add(">>> PROBLEM:");
    }
    named = true;
    Log.Add(GasDemandBeyondReachLine(id));
  }
  if (named) Log.Add(kGasDemandBeyondReachAdvice);
  return named;
}

// ---- The flow-adjustment driver ----

void TNetwork::SolveNetworkNewtonCompressibleIsothermalFlowAdjustments(bool& solved, bool& solutionOk, ILogSink& Log,
                                                                       ILogSink& /*PrivateLog*/, IPrompt& Prompt) {
  try {
    SolveDriverStart(TMethodOfSolution::CompressibleFlowAdjust, solved, solutionOk);
    TMatrixEquations& m = MatrixEquations;
    std::int32_t resultStatus = 0;
    std::string resultString;
    FinalPressureBalanceToleranceMaybeTooSmall = false;
    HighestPressureBalancingToleranceFinal_bar = 0;

    SortNodeLinksByPipeId();
    if (!RemoveAllFixedControls(Log, true)) return;
    SolveGenerateLoops(Log, Prompt);
    ++m.IterationCountTotal;
    CalculatingString = "Solving Network Equations...";
    LetMessagesThrough();
    Log.Add(" ");
    Log.Add("Compressible Isothermal Flow Balance. Refining...");
    CalculatingString = "Compressible Isothermal Flow Balance. Refining...";
    LetMessagesThrough();
    NodeLinksSave();

    const TCalculationParameters& p = ConfigOptions.CalculationParameters;
    const auto recalculations = IterationCountParameter(p[CompressibleFlowAdjustMaxFullSystemRecalculations]);
    // A flow balance is a solution only where it settles the joints'
    // pressures to within the final node balance in force at each.
    struct TNodePressureCheck {
      TMatrixEquations& equations;
      ~TNodePressureCheck() {
        equations.CheckNodePressureAccuracy = false;
        equations.MinNodePressureAccuracyOfRow_bar.clear();
      }
    } nodePressureCheck{m};
    m.CheckNodePressureAccuracy = true;
    m.MinNodePressureAccuracy_bar = ConfigOptions.NodeBalancingToleranceFinal_bar;
    const auto newton = [&] {
      const auto start = TSolveClock::now();
      m.SolveQkgsVariables(solved, resultStatus, resultString, Log,
                           TMatrixCalculationMethod::MatrixCalculationMethodIsothermal);
      CompressiblePhaseTimes.FlowAdjustNewton_s += SecondsSince(start);
      CompressiblePhaseTimes.FlowAdjustNewtonIterations += m.IterationCount;
    };
    int total = 0;
    TChokedPipe choked;
    // The pressures the solution ends with were walked out in the last
    // recalculation (those of a relaxed balance's last Newton solve are
    // not), or that walk put a node below absolute zero.
    bool walkedOut = false;
    bool walkedBelowZero = false;
    TFlowAdjustState before;
    bool stalled = false;
    for (int recalculation = 1; !solved && recalculation <= recalculations && !IsStopRequested() && resultStatus == 0;
         ++recalculation) {
      NoteFlowAdjustState(before);
      SolveGenerateEquations(Log, Prompt);
      ++CompressiblePhaseTimes.FlowAdjustRecalculations;
      // Each joint's balance at the pressure the equations start from.
      m.MinNodePressureAccuracyOfRow_bar.assign(EquationRowJointIds.size(), 0.0);
      for (std::size_t row = 1; row < EquationRowJointIds.size(); ++row) {
        m.MinNodePressureAccuracyOfRow_bar[row] =
            GasFinalNodeBalanceAt_bar(GetNode(EquationRowJointIds[row]).Pressure_Bar_g);
      }
      m.ClearBestAccuracyFound();
      m.MinFlowTermsAccuracy_kgs = p[CompressibleFlowAdjustMinFlowBalanceKgPerSec];
      m.MinHeadTermsAccuracy_bar = p[CompressibleFlowAdjustMinLoopHeadBalanceFinalBar];
      m.MaxNewtonIterations = IterationCountParameter(p[CompressibleFlowAdjustMaxIterationsFinal]);
      m.NewtonIterationDeltaMultiplier = p[CompressibleFlowAdjustDeltaMultiperFinal];
      newton();
      total += m.IterationCount;
      const std::string progress =
          "Flow Adjustment " + std::to_string(recalculation) + ", Total Iterations: " + std::to_string(total);
      Log.Add(progress);
      CalculatingString = progress + "\r" +
                          "Loops Balanced to:  " + FormatValue(8, static_cast<double>(m.FResultBestHeadBarAccuracy)) +
                          " " + GetUnitDisplayNameNoSuffix(unt_Bar_G);
      LetMessagesThrough();
      if (!solved)
        m.LogAccuracyAgainstTolerances(Log, ConfigOptions.UnitOfMassFlow, ConfigOptions.UnitOfSurfacePressure);
      ReCalcCompressibleFlowNetworkFromMatrixQVariables(solved, Log);
      // Loops that miss their balance at the pressures found are what the
      // adjustment reached, whatever its equations said.
      long double loops_bar = m.FResultBestHeadBarAccuracy;
      if (solved && !FlowAdjustLoopsBalancedAtFoundPressures(Log, loops_bar)) {
        solved = false;
        m.FResultBestHeadBarAccuracy = loops_bar;
      }
      if (solved) {
        solved = FlowAdjustSettledAtFinalPressures(Log, walkedBelowZero);
        if (walkedBelowZero) break;
        walkedOut = solved;
      }
      // A flow adjustment that leaves the flows and the pressures as they
      // were would be followed by the same one: the stage ends.
      if (!solved && resultStatus == 0 && FlowAdjustStateUnchanged(before)) {
        Log.Add("Flow Adjustment " + std::to_string(recalculation) +
                " left the flows and the node pressures as they were: the flow adjustment ends.");
        stalled = true;
        break;
      }
    }
    // Every recalculation ran without a solution.
    const bool recalculationsRanOut =
        !solved && !stalled && !walkedBelowZero && resultStatus == 0 && !IsStopRequested();

    if (resultStatus == 1) OfferFlowAdjustRelaxation(Log, Prompt, newton);

    if (IsStopRequested()) solved = false;
    if (!solved && !walkedBelowZero) {
      Log.Add("Solution did not converge to accurate solution.");
      m.LogAccuracyAgainstTolerances(Log, ConfigOptions.UnitOfMassFlow, ConfigOptions.UnitOfSurfacePressure);
      if (recalculations < 1) {
        NoteParametersAtZero({CompressibleFlowAdjustMaxFullSystemRecalculations});
      } else if (!IsStopRequested() || FlowAdjustRelaxationDeclined) {
        NoteParametersAtZero({CompressibleFlowAdjustMaxIterationsFinal, CompressibleFlowAdjustDeltaMultiperFinal});
        NoteFlowAdjustStop(recalculationsRanOut, Log);
      }
      // A demand no pressure can carry is named: the flows balance, and
      // the pressures found from them fall to absolute zero.
      if (!IsStopRequested()) LogGasDemandsBelowAbsoluteZero(Log);
    } else {
      if (!walkedOut) ReCalcCompressibleFlowNetworkFromMatrixQVariables(solved, Log);
      choked = FindChokedFlowAdjustPipe();
      CompressibleNegativeFlowChecks(solved, Log, Prompt);
      if (solved) {
        CalculatingString = "Found accurate solution.";
        Log.Add("Final solution iterations: " + std::to_string(m.IterationCount));
        m.LogBestAccuracyFound(Log, ConfigOptions.UnitOfMassFlow, ConfigOptions.UnitOfSurfacePressure);
      }
    }
    LetMessagesThrough();
    if (solved) {
      ReverseAnyNegativeFlowPipesForFinalSolution(solved, Log, Prompt);
      ReCalcCompressibleFlowNetworkFromMatrixQVariables(solved, Log);
    }
    RestoreAfterCompressibleSolve(solved, Log);
    // A pipe past its choke leaves the flows balanced at pressures that do
    // not carry them; where the checks of the fixed controls have not named
    // what sets that flow, the pipe is named.
    if (solved && choked.PipeId > 0) {
      solved = false;
      LogChokedPipe(choked, Log);
    }
  } catch (const std::exception& e) {
    NoteSolveErrorOfFlowVariable();
    RestoreAfterFailedCompressibleSolve(Log);
    SolveEndOnUnexpectedError(e, solved, solutionOk, Log);
  }
}

void TNetwork::OfferFlowAdjustRelaxation(ILogSink& Log, IPrompt& Prompt, const std::function<void()>& Newton) {
  TMatrixEquations& m = MatrixEquations;
  const bool loopsNotMet = m.FResultBestHeadBarAccuracy > m.MinHeadTermsAccuracy_bar;
  const bool flowsNotMet = m.FResultBestFlowKgsAccuracy > m.MinFlowTermsAccuracy_kgs;
  // Where both balances are met, what is left is a pressure the flows do
  // not settle: no tolerance of the iteration stands in its way.
  if (!loopsNotMet && !flowsNotMet) return;
  // The balance not met, relaxed to what the iteration reached.
  const char* option = kRelaxLoopBalanceQuestion;
  std::string balance = "Loop Balance";
  double* tolerance = &m.MinHeadTermsAccuracy_bar;
  double relaxed = static_cast<double>(m.FResultBestHeadBarAccuracy) + kRelaxationMargin;
  std::string value;
  if (loopsNotMet) {
    const TPressureDifference shown = PressureDifferenceInUnit(relaxed, ConfigOptions.UnitOfSurfacePressure, 0);
    value = FormatValue(12, shown.Value) + " " + GetUnitDisplayNameNoSuffix(shown.Unit);
  } else {
    option = kRelaxFlowBalanceQuestion;
    balance = "Flow Balance";
    tolerance = &m.MinFlowTermsAccuracy_kgs;
    relaxed = static_cast<double>(m.FResultBestFlowKgsAccuracy) + kRelaxationMargin;
    const TUnit unit = ConfigOptions.UnitOfMassFlow;
    value = FormatValue(12, ConvertFlowUnit(unt_kg_sec, unit, relaxed, 1.0, 0, 288.15, kFluidReferenceAtmosphere_bar_a,
                                            std_15degC_101325Pa)) +
            " " + GetUnitDisplayName(unit);
  }
  if (Prompt.YesNo(std::string(kCannotConvergeFurther) + kParagraph + option + kParagraph + "Set " + balance + " to " +
                   value + " ?" + "\r")) {
    Log.Add(" ");
    Log.Add("Relax " + balance + " Tolerance to " + value + " [Confirmed by User]");
    *tolerance = relaxed;
    Newton();
    return;
  }
  StopCalculating = true;
  FlowAdjustRelaxationDeclined = true;
}

void TNetwork::NoteFlowAdjustStop(bool RecalculationsRanOut, ILogSink& Log) {
  const TMatrixEquations& m = MatrixEquations;
  const bool loopsNotMet = m.FResultBestHeadBarAccuracy > m.MinHeadTermsAccuracy_bar;
  const bool flowsNotMet = m.FResultBestFlowKgsAccuracy > m.MinFlowTermsAccuracy_kgs;
  if (loopsNotMet) {
    NoteParameterStop(CompressibleFlowAdjustMinLoopHeadBalanceFinalBar, TParameterStop::BalanceNotMet,
                      static_cast<double>(m.FResultBestHeadBarAccuracy));
  }
  if (flowsNotMet) {
    NoteParameterStop(CompressibleFlowAdjustMinFlowBalanceKgPerSec, TParameterStop::BalanceNotMet,
                      static_cast<double>(m.FResultBestFlowKgsAccuracy));
  }
  // A balance set too fine for the solve is its cause: more iterations of
  // it would not meet it.
  const bool balanceNoted =
      std::any_of(SolveStoppedByParameters.begin(), SolveStoppedByParameters.end(), [](const TSolveParameterStop& s) {
        return s.Parameter == CompressibleFlowAdjustMinLoopHeadBalanceFinalBar ||
               s.Parameter == CompressibleFlowAdjustMinFlowBalanceKgPerSec;
      });
  // The counts and the step multiplier govern how the iteration approaches
  // the balances: where it met both, only a pressure was left open.
  if (!balanceNoted && (loopsNotMet || flowsNotMet)) {
    if (m.IterationCount >= m.MaxNewtonIterations) {
      NoteParameterStop(CompressibleFlowAdjustMaxIterationsFinal, TParameterStop::IterationsRanOut);
    }
    if (RecalculationsRanOut) {
      NoteParameterStop(CompressibleFlowAdjustMaxFullSystemRecalculations, TParameterStop::RecalculationsRanOut);
    }
  }
  if (loopsNotMet || flowsNotMet) {
    NoteParameterStop(CompressibleFlowAdjustDeltaMultiperFinal, TParameterStop::StepMultiplier);
  }

  const std::string bar = GetUnitDisplayNameNoSuffix(unt_Bar_G);
  const int row = m.FResultWorstFlowRow;
  const int joint = row >= 1 && static_cast<std::size_t>(row) < EquationRowJointIds.size()
                        ? EquationRowJointIds[static_cast<std::size_t>(row)]
                        : 0;
  const std::string flows = std::string("the flows") + (joint > 0 ? " at " + SolveNodeText(joint) : std::string()) +
                            " out of balance by " + ImbalanceText(static_cast<double>(m.FResultBestFlowKgsAccuracy)) +
                            " " + KgSecName();
  const std::string loops = ImbalanceText(static_cast<double>(m.FResultBestHeadBarAccuracy)) + " " + bar;
  if (flowsNotMet && loopsNotMet) {
    NoteParameterStopImbalance("The flow adjustment", "with " + flows + " and the loops by " + loops);
  } else if (flowsNotMet) {
    NoteParameterStopImbalance("The flow adjustment", "with " + flows);
  } else if (loopsNotMet) {
    NoteParameterStopImbalance("The flow adjustment", "with the loops out of balance by " + loops);
  } else if (!m.NodePressuresSettled()) {
    LogPressureNotSettledByFlows(Log);
  }
}

void TNetwork::LogPressureNotSettledByFlows(ILogSink& Log) const {
  const TMatrixEquations& m = MatrixEquations;
  const int row = m.FResultWorstNodePressureRow;
  const int joint = row >= 1 && static_cast<std::size_t>(row) < EquationRowJointIds.size()
                        ? EquationRowJointIds[static_cast<std::size_t>(row)]
                        : 0;
  if (joint <= 0) return;
  const std::string bar = GetUnitDisplayNameNoSuffix(unt_Bar_G);
  Log.Add(" ");
  Log.Add(">>> PROBLEM:");
  Log.Add("The pressure at " + SolveNodeText(joint) + " is not settled by its flow balance: the flows there balance " +
          "to within the Flow Balance, yet leave its pressure open by " +
          ImbalanceText(static_cast<double>(m.FResultWorstNodePressureBar)) + " " + bar +
          ", more than the final node balance there of " +
          GasFinalNodeBalanceText(m.FResultWorstNodePressureBalance_bar) + ".");
  Log.Add("Near absolute zero the flow of a pipe hardly changes with the pressure at its end.");
}

TNetwork::TChokedPipe TNetwork::FindChokedFlowAdjustPipe() const {
  const TMatrixEquations& m = MatrixEquations;
  for (std::int32_t k = 1; k <= m.DimensionX && k <= NodeLinksCount; ++k) {
    try {
      if (m.IsothermalColumnCarriesItsFlow(k)) continue;
    } catch (const EGeneralError&) {
      // A flow the model cannot work out is left to the checks of the
      // solution.
      continue;
    }
    const TNodeLink& link = NodeLinks[k];
    const double flow_kgs = static_cast<double>(m.QkgsVariables[k]);
    return {DrawnPipeId(link.PipeId), flow_kgs < 0 ? link.FromNodeId : link.ToNodeId, std::fabs(flow_kgs)};
  }
  return {};
}

std::string TNetwork::ChokedPipeLine(const TChokedPipe& Choked) const {
  const TPipe& pipe = GetPipe(Choked.PipeId);
  const std::string flow = GasMassFlowText(Choked.Flow_kgs, ZoneFluid(pipe.FluidZoneIndex));
  const std::string named = "Pipe " + std::to_string(Choked.PipeId) + ", " + pipe.Name + ", ";
  const std::string node = SolveNodeText(Choked.EndNodeId);
  if (Choked.AtChoke) {
    return named + "carries its flow of " + flow +
           " only at its choke, where its flow no longer changes with the pressure at its end, so the pressure at " +
           node + " is not settled by the flow balance there.";
  }
  // A node held at its pressure is settled whatever its flows: the pipe's
  // flow chokes above it.
  const bool held = GetNode(Choked.EndNodeId).NodeType != TNodeType::Joint;
  return named + "cannot carry its flow of " + flow + " at any pressure at its end: its flow chokes short of it" +
         (held ? ", above the pressure held at " + node + "."
               : ", so the pressure at " + node + " is not settled by the flow balance there.");
}

void TNetwork::LogChokedPipe(const TChokedPipe& Choked, ILogSink& Log) const {
  Log.Add(" ");
  Log.Add(">>> PROBLEM:");
  Log.Add(ChokedPipeLine(Choked));
  Log.Add(kChokedPipeAdvice);
}

std::vector<TNetwork::TChokedPipe> TNetwork::FindChokedNodeAdjustPipes() const {
  std::vector<TChokedPipe> choked;
  const TConfigOptions& o = ConfigOptions;
  if (o.MethodOfCalculationCompressible != TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation) {
    return choked;
  }
  const double atmosphere = o.Atmosphere_bar_a;
  const double lowest_bar_g = kLowestFlowPressure_bar_a - atmosphere;
  const double tolerance_kgs = std::max(o.CalculationParameters[CompressibleNodeAdjustMinFlowBalanceKgPerSec], 0.0);
  // The plain pipes, whose flow is the pipe law's alone.
  struct TPlainPipe {
    int PipeId;
    const TPipe* Pipe;
    int From;
    int To;
    double Length_m;
  };
  std::vector<TPlainPipe> plain;
  // Nodes one of whose pipes carries a pump, a component or a valve's place.
  std::vector<std::uint8_t> unplain(static_cast<std::size_t>(kMaxNodeIds) + 1, 0);
  for (int k = 1; k <= NodeLinksCount; ++k) {
    const TNodeLink& link = NodeLinks[k];
    const TPipe& pipe = GetPipe(link.PipeId);
    if (pipe.IsPumpInCalc() || pipe.IsComponentPressureInCalc() || IsPipePRVOrBPVNewControlPipe(link.PipeId) ||
        !(pipe.FrictionFactor > 0)) {
      unplain[static_cast<std::size_t>(link.FromNodeId)] = 1;
      unplain[static_cast<std::size_t>(link.ToNodeId)] = 1;
      continue;
    }
    double length_m = pipe.Length_m;
    if (pipe.IsFittingsInCalc()) length_m += pipe.equivPipeLengthForFittings_m;
    plain.push_back({link.PipeId, &pipe, link.FromNodeId, link.ToNodeId, length_m});
  }
  // The flow of a pipe between two end pressures at a friction factor, and
  // at the friction factor of the flow it gives (the adjustment holds each
  // pipe's friction factor at the flow of its last recalculation, which a
  // flow yet to come would change).
  const auto flowAt = [&](const TPlainPipe& p, double start_bar_g, double end_bar_g, double friction) {
    const TFluid& fluid = ZoneFluid(p.Pipe->FluidZoneIndex);
    return CalcGasPipeMassFlow_kgs(
        o.MethodOfCalculationCompressible, o.ZCompressibilityModel, GasModel_Std_Temp_degrees_k,
        GasModel_Std_Pressure_Pa_a, o.PipelineEfficiencyE, start_bar_g, end_bar_g, atmosphere, p.Length_m,
        p.Pipe->InnerDiameter_m, p.Pipe->InnerRoughness_m, friction, fluid.density_kgs_m3, fluid.pressure_bar_g,
        kFluidReferenceAtmosphere_bar_a, fluid.degrees_K, fluid.centipoise, o.ZCompressibilityFactor);
  };
  const auto frictionOf = [&](const TPlainPipe& p, double flow_kgs) {
    const TFluid& fluid = ZoneFluid(p.Pipe->FluidZoneIndex);
    if (!(std::fabs(flow_kgs) > 0) || !(fluid.density_kgs_m3 > 0)) return p.Pipe->FrictionFactor;
    return GasPipeFrictionFactorAt(flow_kgs, fluid, p.Pipe->InnerDiameter_m, p.Pipe->InnerRoughness_m);
  };
  const auto settledFlowAt = [&](const TPlainPipe& p, double start_bar_g, double end_bar_g) {
    double flow = flowAt(p, start_bar_g, end_bar_g, p.Pipe->FrictionFactor);
    for (int pass = 0; pass < kFrictionPasses; ++pass) {
      flow = flowAt(p, start_bar_g, end_bar_g, frictionOf(p, flow));
    }
    return flow;
  };
  // The greatest flow of a pipe from a start pressure, at a friction factor.
  const auto greatest = [&](const TPlainPipe& p, double start_bar_g, double friction) {
    const double choke = CalcGasFlowCompleteIsothermalChokePressure_bar_g(start_bar_g, atmosphere, p.Length_m,
                                                                          p.Pipe->InnerDiameter_m, friction);
    return flowAt(p, start_bar_g, choke, friction);
  };
  // The pressures at a pipe's two ends as its flow takes them.
  const auto ends = [&](const TPlainPipe& p, double& start, double& end) {
    start = std::max(GetNode(p.From).Pressure_Bar_g, lowest_bar_g);
    end = std::max(GetNode(p.To).Pressure_Bar_g + p.Pipe->PressureLossDueToElevationChange_Bar, lowest_bar_g);
  };
  // What a joint draws off less what it is supplied; false when it cannot
  // be worked out.
  const auto demandOf = [&](int id, double& demand_kgs) {
    const TNode& node = GetNode(id);
    const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(id));
    try {
      demand_kgs = node.GetJointDischarge_kgs(fluid, atmosphere, o.GasFlowTemperaturePressureModel) -
                   node.GetJointSupply_kgs(fluid, atmosphere, o.GasFlowTemperaturePressureModel);
    } catch (const EGeneralError&) {
      return false;
    }
    return true;
  };
  const auto isPlainJoint = [&](int id) {
    return GetNode(id).NodeType == TNodeType::Joint && !IsNodeControlNode(id) &&
           unplain[static_cast<std::size_t>(id)] == 0;
  };
  for (std::size_t n = 0; n < plain.size(); ++n) {
    const TPlainPipe& p = plain[n];
    double start = 0;
    double end = 0;
    ends(p, start, end);
    // The higher end feeds the lower; the elevation change counts on the
    // end's side.
    const bool forward = !(end > start);
    const int upstream = forward ? p.From : p.To;
    const int downstream = forward ? p.To : p.From;
    const double high = forward ? start : end;
    const double low = forward ? end : start;
    const double upstreamElevation_bar = forward ? 0.0 : p.Pipe->PressureLossDueToElevationChange_Bar;
    double needed = 0;
    if (!isPlainJoint(downstream) || !demandOf(downstream, needed)) continue;
    // What the joint needs of the pipe: what it draws off, less what it is
    // supplied and what its other pipes bring it at the pressures reached.
    for (std::size_t other = 0; other < plain.size(); ++other) {
      const TPlainPipe& q = plain[other];
      if (other == n || (q.From != downstream && q.To != downstream)) continue;
      double a = 0;
      double b = 0;
      ends(q, a, b);
      const double m = NodeAdjustPipeMassFlow_kgs(*q.Pipe, a, b, q.Length_m);
      needed -= q.To == downstream ? m : -m;
    }
    if (!(needed > 0)) continue;
    // At or past its choke, as the adjustment works the pipe out: the flow
    // reaches the greatest the pipe gives to within the flow balance, or the
    // joint, short of its flows, lies at or below the choke's pressure.
    const double flow = std::fabs(NodeAdjustPipeMassFlow_kgs(*p.Pipe, start, end, p.Length_m));
    const double friction = p.Pipe->FrictionFactor;
    const bool atGreatest = flow >= greatest(p, high, friction) - tolerance_kgs;
    const bool pastChoke = needed > flow && low <= CalcGasFlowCompleteIsothermalChokePressure_bar_g(
                                                       high, atmosphere, p.Length_m, p.Pipe->InnerDiameter_m, friction);
    if (!atGreatest && !pastChoke) continue;
    // The flow still to come draws the start down: where the start is a
    // joint whose flows are the pipe laws' alone, to the pressure at which
    // its other pipes bring it what it draws off and the pipe's flow.
    double start_bar_g = high;
    double upstreamDemand = 0;
    if (needed > flow && isPlainJoint(upstream) && demandOf(upstream, upstreamDemand)) {
      const double wanted = upstreamDemand + needed;
      const auto othersBring = [&](double pressure_bar_g) {
        double brought = 0;
        for (std::size_t other = 0; other < plain.size(); ++other) {
          const TPlainPipe& q = plain[other];
          if (other == n || (q.From != upstream && q.To != upstream)) continue;
          double a = 0;
          double b = 0;
          ends(q, a, b);
          if (q.From == upstream) {
            brought -= settledFlowAt(q, std::max(pressure_bar_g, lowest_bar_g), b);
          } else {
            const double at = std::max(pressure_bar_g + q.Pipe->PressureLossDueToElevationChange_Bar, lowest_bar_g);
            brought += settledFlowAt(q, a, at);
          }
        }
        return brought;
      };
      double lower = lowest_bar_g;
      double upper = GetNode(upstream).Pressure_Bar_g;
      if (othersBring(lower) >= wanted) {
        for (int step = 0; step < kBisectionSteps; ++step) {
          const double middle = (lower + upper) / 2;
          if (!(middle > lower && middle < upper)) break;
          (othersBring(middle) >= wanted ? lower : upper) = middle;
        }
      }
      start_bar_g = std::max(lower + upstreamElevation_bar, lowest_bar_g);
    }
    const double most = greatest(p, start_bar_g, frictionOf(p, needed));
    if (needed >= most - tolerance_kgs) {
      choked.push_back({DrawnPipeId(p.PipeId), downstream, needed, !(needed > most + tolerance_kgs)});
    }
  }
  return choked;
}

bool TNetwork::FlowAdjustSettledAtFinalPressures(ILogSink& Log, bool& BelowZero) {
  TMatrixEquations& m = MatrixEquations;
  std::vector<double> found;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) found.push_back(GetNode(id).Pressure_Bar_g);
  bool aboveZero = true;
  ReCalcCompressibleFlowNetworkFromMatrixQVariables(aboveZero, Log);
  if (!aboveZero) {
    BelowZero = true;
    return false;
  }
  double moved_bar = 0;
  int movedNodeId = 0;
  std::size_t n = 0;
  for (int id = GetNextNodeId(0); id > 0 && n < found.size(); id = GetNextNodeId(id), ++n) {
    const double move_bar = std::fabs(GetNode(id).Pressure_Bar_g - found[n]);
    if (!(move_bar <= moved_bar)) {
      moved_bar = move_bar;
      movedNodeId = id;
    }
  }
  const std::string bar = GetUnitDisplayNameNoSuffix(unt_Bar_G);
  if (!(moved_bar <= m.MinHeadTermsAccuracy_bar)) {
    Log.Add("The pressure at " + SolveNodeText(movedNodeId) + " moved by " + ImbalanceText(moved_bar) + " " + bar +
            " when worked out again from the pipes' losses at the node pressures found (Loop Head Balance " +
            ImbalanceText(m.MinHeadTermsAccuracy_bar) + " " + bar + "): the equations are rebuilt from them.");
    // The pressures walked out from the tanks along different pipes
    // disagree by that much: the loops miss their balance by it.
    m.FResultBestHeadBarAccuracy = std::max(m.FResultBestHeadBarAccuracy, static_cast<long double>(moved_bar));
    return false;
  }
  long double loops_bar = m.FResultBestHeadBarAccuracy;
  const bool loopsBalanced = FlowAdjustLoopsBalancedAtFoundPressures(Log, loops_bar);
  m.FResultBestHeadBarAccuracy = loops_bar;
  return loopsBalanced;
}

void TNetwork::NoteFlowAdjustState(TFlowAdjustState& State) const {
  State.Flows_kgs.resize(static_cast<std::size_t>(NodeLinksCount));
  for (int k = 1; k <= NodeLinksCount; ++k) {
    const TPipe& pipe = GetPipe(NodeLinks[k].PipeId);
    State.Flows_kgs[static_cast<std::size_t>(k - 1)] =
        pipe.FlowUncompressed_m3s * ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
  }
  State.Pressures_bar_g.clear();
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id))
    State.Pressures_bar_g.push_back(GetNode(id).Pressure_Bar_g);
}

bool TNetwork::FlowAdjustStateUnchanged(const TFlowAdjustState& Before) const {
  TFlowAdjustState after;
  NoteFlowAdjustState(after);
  if (after.Flows_kgs.size() != Before.Flows_kgs.size() ||
      after.Pressures_bar_g.size() != Before.Pressures_bar_g.size()) {
    return false;
  }
  double largestFlow_kgs = 0;
  for (const double flow_kgs : Before.Flows_kgs) largestFlow_kgs = std::max(largestFlow_kgs, std::fabs(flow_kgs));
  for (std::size_t k = 0; k < after.Flows_kgs.size(); ++k) {
    if (!(std::fabs(after.Flows_kgs[k] - Before.Flows_kgs[k]) <= kUnchangedShare * largestFlow_kgs)) return false;
  }
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  for (std::size_t n = 0; n < after.Pressures_bar_g.size(); ++n) {
    const double absolute_bar_a = std::fabs(Before.Pressures_bar_g[n] + atmosphere);
    if (!(std::fabs(after.Pressures_bar_g[n] - Before.Pressures_bar_g[n]) <= kUnchangedShare * absolute_bar_a)) {
      return false;
    }
  }
  return true;
}

bool TNetwork::FlowAdjustLoopsBalancedAtFoundPressures(ILogSink& Log, long double& Loops_bar) {
  TMatrixEquations& m = MatrixEquations;
  const std::int32_t columns = m.DimensionX;
  const std::int32_t rows = m.DimensionY;
  std::vector<double> held(static_cast<std::size_t>(columns) + 1, 0.0);
  std::vector<long double> heldResults(static_cast<std::size_t>(rows) + 1, 0.0L);
  std::vector<std::uint8_t> heldHeadRows(static_cast<std::size_t>(rows) + 1, 0);
  for (std::int32_t i = 1; i <= rows; ++i) {
    heldResults[static_cast<std::size_t>(i)] = m.FResults[i];
    heldHeadRows[static_cast<std::size_t>(i)] = m.FResultsContainsHeadTerms[i] ? 1 : 0;
  }
  for (std::int32_t k = 1; k <= columns && k <= NodeLinksCount; ++k) {
    held[static_cast<std::size_t>(k)] = m.PipeStartPressure_bar_g[k];
    m.PipeStartPressure_bar_g[k] = GetNode(NodeLinks[k].FromNodeId).Pressure_Bar_g;
  }
  bool evaluated = false;
  m.CalculateF(evaluated);
  long double loops = 0;
  for (std::int32_t i = 1; evaluated && i <= columns; ++i) {
    if (m.FResultsContainsHeadTerms[i]) loops = std::max(loops, std::fabs(m.FResults[i]));
  }
  for (std::int32_t k = 1; k <= columns && k <= NodeLinksCount; ++k) {
    m.PipeStartPressure_bar_g[k] = held[static_cast<std::size_t>(k)];
  }
  // The residuals of the equations' own pressures, as they were.
  for (std::int32_t i = 1; i <= rows; ++i) {
    m.FResults[i] = heldResults[static_cast<std::size_t>(i)];
    m.FResultsContainsHeadTerms[i] = heldHeadRows[static_cast<std::size_t>(i)] != 0;
  }
  // Loops that cannot be worked out at those pressures are left to the
  // checks of the solution.
  if (!evaluated) return true;
  Loops_bar = loops;
  if (loops <= m.MinHeadTermsAccuracy_bar) return true;
  const std::string bar = GetUnitDisplayNameNoSuffix(unt_Bar_G);
  Log.Add("Loops out of balance by " + ImbalanceText(static_cast<double>(loops)) + " " + bar +
          " at the node pressures found (Loop Head Balance " + ImbalanceText(m.MinHeadTermsAccuracy_bar) + " " + bar +
          "): the equations are rebuilt from them.");
  return false;
}

// ---- The compressible methods inside SolveNetwork ----

namespace {

// Holds a calculation parameter at another value for a scope.
class TParameterOverride {
 public:
  TParameterOverride(double& parameter, double value) : parameter_(parameter), own_(parameter) { parameter = value; }
  ~TParameterOverride() { parameter_ = own_; }
  TParameterOverride(const TParameterOverride&) = delete;
  TParameterOverride& operator=(const TParameterOverride&) = delete;

 private:
  double& parameter_;
  double own_;
};

}  // namespace

void TNetwork::SolveNetworkCompressible(bool& solved, bool& solutionOk, ILogSink& Log, ILogSink& PrivateLog,
                                        IPrompt& Prompt) {
  const bool nodeAdjust = ConfigOptions.MethodOfSolution == TMethodOfSolution::CompressibleNodeAdjust;
  CompressiblePhaseTimes = {};
  PrivateLog.Clear();
  Log.Add("Solve Network: Linear Theory method for initial approximate solution");
  LogStoredPressuresNotStartedFrom(Log);
  SaveCurrentFluidZonesData();
  // The person's fluids and the loop messages come back on every path; the
  // stages between work with zone densities at the system's pressure level.
  struct TFluidZonesBack {
    TNetwork& network;
    bool messagesOn;
    bool restored = false;
    ~TFluidZonesBack() {
      if (restored) return;
      network.RestoreCurrentFluidZonesData();
      network.PipeLoopsMessagesOn = messagesOn;
    }
  } fluidZonesBack{*this, PipeLoopsMessagesOn};
  const auto goOn = [&] { return solved && !IsStopRequested() && !SolveUnexpectedError; };
  // Where in the private log the last preliminary stage began: when a stage
  // fails, what stopped it is passed on to the person's log.
  std::size_t stageStart = PrivateLog.Count();

  AdjustCurrentFluidZonesDataBasedOnFixedPressureReferenceInSystem();
  if (nodeAdjust) PipeLoopsMessagesOn = false;
  SolveNetworkLinearTheory(solved, solutionOk, PrivateLog, Prompt);
  if (goOn()) {
    if (nodeAdjust) MatrixEquations.SaveQkgsVariablesLinearTheory();
    AdjustCurrentFluidZonesDataBasedOnPressureInSystem();
    stageStart = PrivateLog.Count();
    SolveNetworkLinearTheory(solved, solutionOk, PrivateLog, Prompt);
  }
  if (nodeAdjust) {
    for (int pass = 1; pass <= 2 && goOn(); ++pass) {
      AdjustCurrentVolumetricFlowRatesToEquivalentAtSavedFluidZones();
      RestoreCurrentFluidZonesData();
      AdjustCurrentFluidZonesDataBasedOnPressureInSystem();
      AdjustVolumetricFlowRatesAtSavedFluidZonesToEquivalentAtCurrentFluidZones();
      stageStart = PrivateLog.Count();
      SolveNetworkNewtonWithLinearTheoryEstimates(solved, solutionOk, PrivateLog, Prompt);
      MatrixEquations.SaveQkgsVariablesLinearTheory();
    }
  }
  AdjustCurrentVolumetricFlowRatesToEquivalentAtSavedFluidZones();
  RestoreCurrentFluidZonesData();
  fluidZonesBack.restored = true;
  if (!solved && !IsStopRequested() && !SolveUnexpectedError) {
    Log.Add(" ");
    Log.Add(">>> PROBLEM:");
    Log.Add(kPreliminaryStageFailed);
    for (std::size_t i = stageStart; i < PrivateLog.Count(); ++i) Log.Add(PrivateLog.Line(i));
    // What the failed stage reports of the valves and pipes may follow from
    // a demand that no pressure can carry: the demand is named.
    LogGasDemandsBelowAbsoluteZero(Log);
  }
  if (nodeAdjust) {
    PipeLoopsMessagesOn = true;
    if (goOn()) SolveNetworkCompressibleIsothermalNodeAdjustments(solved, solutionOk, Log, PrivateLog, Prompt);
    return;
  }
  if (!goOn()) return;
  TCalculationParameters& p = ConfigOptions.CalculationParameters;
  {
    const TParameterOverride initialBalance(p[CompressibleNodeAdjustMinFlowBalanceKgPerSec],
                                            p[CompressibleFlowAdjustInitialNodeBalanceSolutionMinFlowBalanceKgPerSec]);
    SolveNetworkCompressibleIsothermalNodeAdjustments(solved, solutionOk, Log, PrivateLog, Prompt);
  }
  if (IsStopRequested() || SolveUnexpectedError) return;
  Log.Add(" ");
  Log.Add("Find Compressible Isothermal Flow Balance solution:");
  SolveNetworkNewtonCompressibleIsothermalFlowAdjustments(solved, solutionOk, Log, PrivateLog, Prompt);
}

void TNetwork::CheckCompressibleSolutionAfterVerification(ILogSink& Log, bool& solutionOk, IPrompt& /*Prompt*/) {
  CheckNetworkCompressibleSolutionOk(Log, solutionOk);
}

}  // namespace corvane
