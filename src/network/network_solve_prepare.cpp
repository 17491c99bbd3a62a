// Solve preparation: the equivalent set flows, taking the fixed controls
// (auto-sizing orifices, control valves, fixed-flow pumps) out of the open
// table before a solve and putting them back exactly after it, the snapshots
// of the open table and of the fluid zones, the zone densities and demand
// kinds of the compressible methods, and the saved selection.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engineering/gas_flow.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/item_value_checks.h"
#include "network/network.h"

namespace corvane {
namespace {

// Reference state of the zone fluids (bar a).
constexpr double kPrepareReferenceAtmosphere_bar_a = 1.01325;
// A supply or discharge below this after a set flow is taken away is zero.
constexpr double kZeroDemand_kgs = 1e-10;
// Where a replaced orifice's valve sits along the pipe, percent.
constexpr double kOrificeValvePosition_percent = 98.0;

// This and the next two texts belong to errors thrown when a take-out starts while the record of
// an earlier one still stands. That record is the sole copy of the original state, so starting
// again over it would lose the way back.
constexpr const char* kOrificesAlreadyReplaced =
    "TNetworkClass.RemoveAllOrificesWithSetFlowReplaceWithFCVs Failed: Orifices are already replaced for a solve";
constexpr const char* kFlowControlAlreadyRemoved =
    "TNetworkClass.RemoveAllNodeLinksForPipesWithFlowControl Failed: Control valves are already removed for a solve";
constexpr const char* kPumpsAlreadyRemoved =
    "TNetworkClass.RemoveAllNodeLinksForPipesWithPumpAtSetFlowRate Failed: Fixed flow pumps are already removed "
    "for a solve";
constexpr const char* kStandInPipeRefused =
    "TNetworkClass.RemoveAllNodeLinksForPipesWithFlowControl Failed: The temporary pipe of a PRV or BPV could "
    "not be linked";

// Volume and mass flows convert at the density alone; these gas arguments
// are passed but not used.
double VolumeToMass_kgs(double flow_m3s, double density_kg_m3) {
  return ConvertFlowUnit(unt_m3_sec, unt_kg_sec, flow_m3s, density_kg_m3, 0, 288.15, 1.01325, std_15degC_101325Pa);
}

double MassToVolume_m3s(double flow_kgs, double density_kg_m3) {
  return ConvertFlowUnit(unt_kg_sec, unt_m3_sec, flow_kgs, density_kg_m3, 0, 288.15, 1.01325, std_15degC_101325Pa);
}

// Looks at the kind of component and its auto-size flag alone. Whether the component takes part in
// the calculation is a separate question, which the caller asks first with
// IsComponentPressureInCalc.
bool IsAutoSizingOrifice(const TPipe& pipe) {
  const TComponentPressure& component = std::as_const(pipe).ComponentPressure.Get();
  return component.PressureType == TPressureType::ComponentPressureOrifice && component.Orifice.AutoSize;
}

// The order of the two tests matters: the pump's type is read only once IsPumpInCalc has confirmed
// a pump that takes part.
bool IsFixedFlowPumpInCalc(const TPipe& pipe) {
  return pipe.IsPumpInCalc() && std::as_const(pipe).Pump->PumpType == TPumpType::PumpFixedFlow;
}

// The entries 1..count of a solve table; the table is left empty.
template <class TTable>
auto TakeEntries(TTable& table, std::int32_t& count) {
  // The tables count from 1 and the vector from 0, so table entries 1..3 become entries[0..2]. The
  // count goes to zero before the caller puts anything back. From then on
  // IsNodeHeldByRemovedControl no longer sees these controls, and a repeated put-back returns at
  // once.
  std::vector<std::remove_cvref_t<decltype(table[1])>> entries;
  for (int i = 1; i <= count; ++i) entries.push_back(table[i]);
  table.Fill({});
  count = 0;
  return entries;
}

// Gives the caller's switch for the valve's own kind. A control type other than these three is not
// taken out, whatever the switches say.
bool IsSwitchedOn(TControlType type, bool RemoveFCV, bool RemovePRV, bool RemoveBPV) {
  switch (type) {
    case TControlType::FCV:
      return RemoveFCV;
    case TControlType::PRV:
      return RemovePRV;
    case TControlType::BPV:
      return RemoveBPV;
  }
  return false;
}

}  // namespace

// ---- Equivalent set flows ----

void TNetwork::SetAllFlowControlEquivalentMassFlowRates() {
  // Walks the open table, so a pipe whose link is already taken out is not reached; this has to
  // run before the take-out. It goes by FlowControlCount alone and therefore also updates valves
  // that are switched out of the calculation.
  for (int i = 1; i <= NodeLinksCount; ++i) {
    TPipe& pipe = GetPipe(NodeLinks[i].PipeId);
    if (pipe.FlowControlCount <= 0) continue;
    AtSolveItem(0, NodeLinks[i].PipeId, [&] {
      pipe.FlowControl.SetEquivalentFlowAndMassFlowRate(ZoneFluid(pipe.FluidZoneIndex), ConfigOptions.Atmosphere_bar_a,
                                                        ConfigOptions.GasFlowTemperaturePressureModel);
    });
  }
}

// Covers each pump that has been made on an open pipe, of whatever type, at the density of the
// pipe's zone. The pump take-out adds SetFlowRate_kgs and SetFlowRate_m3s to the demands as they
// stand, so this must run first if the zone density has changed.
void TNetwork::SetAllPumpAtSetFlowRateEquivalentMassFlowRates() {
  for (int i = 1; i <= NodeLinksCount; ++i) {
    TPipe& pipe = GetPipe(NodeLinks[i].PipeId);
    if (pipe.Pump.IsMade()) pipe.Pump->SetEquivalentFlowAndMassFlowRate(ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3);
  }
}

// The same walk for the points of the pump curves: the volume flow is the given value and the mass
// flow is derived from it, so a changed zone density calls for another run.
void TNetwork::SetEquivalentMassFlowRateFromVolumeFlowForAllPumpPoints() {
  for (int i = 1; i <= NodeLinksCount; ++i) {
    TPipe& pipe = GetPipe(NodeLinks[i].PipeId);
    if (pipe.Pump.IsMade()) {
      pipe.Pump->SetEquivalentMassFlowRateFromVolumeFlowForAllPumpPoints(ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3);
    }
  }
}

void TNetwork::SetAllComponentEquivalentMassFlowRates() {
  for (int i = 1; i <= NodeLinksCount; ++i) {
    TPipe& pipe = GetPipe(NodeLinks[i].PipeId);
    if (pipe.ComponentPressure.IsMade()) {
      pipe.ComponentPressure->SetEquivalentFlowAndMassFlowRate(ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3);
    }
  }
}

// ---- Records of a take-out ----

TJointDemandFlows JointDemandFlowsOf(const TNode& TheNode) {
  // The values are placed by position: the m3/s pair, the kg/s pair, then the SCMH pair, supply
  // before discharge in each. A change in the field order of TJointDemandFlows would silently swap
  // them here.
  return {TheNode.JointSupply_m3s,    TheNode.JointDischarge_m3s, TheNode.JointSupply_kgs,
          TheNode.JointDischarge_kgs, TheNode.JointSupply_SCMH,   TheNode.JointDischarge_SCMH};
}

// Writes all three forms back as they were instead of converting one into the others, so no
// rounding creeps in. The joint's master kind is not part of the record, because
// ChangeDemandBySetFlow only reads it.
void PutBackJointDemandFlows(TNode& TheNode, const TJointDemandFlows& Kept) {
  TheNode.JointSupply_m3s = Kept.Supply_m3s;
  TheNode.JointDischarge_m3s = Kept.Discharge_m3s;
  TheNode.JointSupply_kgs = Kept.Supply_kgs;
  TheNode.JointDischarge_kgs = Kept.Discharge_kgs;
  TheNode.JointSupply_SCMH = Kept.Supply_SCMH;
  TheNode.JointDischarge_SCMH = Kept.Discharge_SCMH;
}

// Drops the records without putting anything back. Called while controls are still out, it would
// leave their nodes and orifices with no original state to return to.
void TNetwork::ClearSolvePreparationRecords() {
  SolveNodeStatesSaved.clear();
  SolveOrificesReplaced.clear();
  SolveOpenLinkOrderSaved.clear();
  SolveOpenLinkOrderRemembered = false;
}

// The first record of a node wins, so this must be called before each change to a node. For
// example, a joint between two FCVs has a demand of 0 recorded at the first valve. At the second
// valve the joint already carries the first set flow, and the early return keeps that figure out
// of the record.
void TNetwork::RecordSolveNodeState(int TheNodeId) {
  for (const TSolveNodeState& saved : SolveNodeStatesSaved) {
    if (saved.NodeId == TheNodeId) return;
  }
  const TNode& node = GetNode(TheNodeId);
  SolveNodeStatesSaved.push_back(
      {TheNodeId, node.NodeType, node.Surface_Pressure_Bar_g, node.LiquidLevel_m, JointDemandFlowsOf(node)});
}

// A node counts as held while any entry of the valve or pump table names it at either end. Links
// closed against backflow are not consulted, since their put-back here changes no node.
bool TNetwork::IsNodeHeldByRemovedControl(int TheNodeId) const {
  for (int i = 1; i <= NodeLinksFlowControlCount; ++i) {
    const TFlowControlNodeLink& entry = NodeLinksFlowControl[i];
    if (entry.FromNodeId == TheNodeId || entry.ToNodeId == TheNodeId) return true;
  }
  for (int i = 1; i <= NodeLinksPumpAtSetFlowRateCount; ++i) {
    if (NodeLinksPumpAtSetFlowRate[i].Touches(TheNodeId)) return true;
  }
  return false;
}

// Nodes still touched by a removed control keep their record for a later call. The others get
// their full state back and the record is erased in the same pass, so each record is applied at
// most once.
void TNetwork::RestoreReleasedSolveNodeStates() {
  std::erase_if(SolveNodeStatesSaved, [&](const TSolveNodeState& saved) {
    if (IsNodeHeldByRemovedControl(saved.NodeId)) return false;
    // A node deleted in the meantime is not written to, but its record is still dropped by the
    // return below.
    if (NodeSet.IsNodeUsed(saved.NodeId)) {
      TNode& node = GetNode(saved.NodeId);
      node.NodeType = saved.NodeType;
      node.Surface_Pressure_Bar_g = saved.Surface_Pressure_Bar_g;
      node.LiquidLevel_m = saved.LiquidLevel_m;
      PutBackJointDemandFlows(node, saved.Demands);
    }
    return true;
  });
}

// Both take-outs call this, and only the first call stores the order, because by the second some
// links may already be gone. The separate flag is needed since an empty list is also a valid
// order, that of an empty open table.
void TNetwork::RememberOpenLinkOrder() {
  if (SolveOpenLinkOrderRemembered) return;
  SolveOpenLinkOrderSaved.clear();
  for (int i = 1; i <= NodeLinksCount; ++i) SolveOpenLinkOrderSaved.push_back(NodeLinks[i].PipeId);
  SolveOpenLinkOrderRemembered = true;
}

void TNetwork::RestoreOpenLinkOrderWhenAllBack() {
  // Each of the three link put-backs ends with this call, and it takes effect only once all three
  // tables are empty. Sorting earlier would use up the saved order while links were still out.
  if (!SolveOpenLinkOrderRemembered || NodeLinksFlowControlCount > 0 || NodeLinksPumpAtSetFlowRateCount > 0 ||
      NodeLinksPreventBackflowCount > 0) {
    return;
  }
  // A link that was not open then keeps its place after those that were.
  std::array<int, kMaxPipes + 1> rank;
  // The filler is larger than the saved positions, so links not in the saved order sort last. With
  // a saved order of pipes 5, 2, 9 and a present table of 2, 9, 5, 7, the ranks are 1, 2, 0 and
  // kMaxPipes + 1, which gives 5, 2, 9, 7.
  rank.fill(kMaxPipes + 1);
  for (std::size_t k = 0; k < SolveOpenLinkOrderSaved.size(); ++k) {
    const int pipeId = SolveOpenLinkOrderSaved[k];
    if (pipeId >= 1 && pipeId <= kMaxPipes) rank[static_cast<std::size_t>(pipeId)] = static_cast<int>(k);
  }
  // Sorted by (rank, present position), which keeps ties in their order.
  std::vector<std::pair<std::pair<int, int>, TNodeLink>> keyed;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    // A pipe id outside 1..kMaxPipes would index past the array, so it is given the filler rank
    // directly.
    const int linkRank =
        link.PipeId >= 1 && link.PipeId <= kMaxPipes ? rank[static_cast<std::size_t>(link.PipeId)] : kMaxPipes + 1;
    keyed.push_back({{linkRank, i}, link});
  }
  // Only the (rank, position) key is compared. The position makes each key unique, so std::sort
  // gives one definite result although it is not a stable sort.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t k = 0; k < keyed.size(); ++k) NodeLinks[static_cast<int>(k) + 1] = keyed[k].second;
  SolveOpenLinkOrderSaved.clear();
  SolveOpenLinkOrderRemembered = false;
}

// Adding a set flow to a demand (the common step of the take-out): the amount
// goes into the joint's master kind, the two other forms follow from it at
// the density of the joint's zone. Taken away, a result below 1e-10 kg/s is
// exactly zero in all three forms.
void TNetwork::ChangeDemandBySetFlow(int TheNodeId, bool Supply, double SetFlow_kgs, double SetFlow_m3s, int Sign) {
  // The demand is changed at the density of the joint's own zone, which is looked up here and need
  // not be the zone of the pipe carrying the control.
  TNode& node = GetNode(TheNodeId);
  const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(TheNodeId));
  const double density = fluid.density_kgs_m3;
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  const TGasFlowTemperaturePressureModel model = ConfigOptions.GasFlowTemperaturePressureModel;
  double& volume_m3s = Supply ? node.JointSupply_m3s : node.JointDischarge_m3s;
  double& mass_kgs = Supply ? node.JointSupply_kgs : node.JointDischarge_kgs;
  double& gas_SCMH = Supply ? node.JointSupply_SCMH : node.JointDischarge_SCMH;

  // The new values are worked out in locals and written to the node only at the end. A conversion
  // that throws therefore leaves the three forms as they were and still agreeing with each other.
  double newVolume_m3s = volume_m3s;
  double newMass_kgs = mass_kgs;
  switch (node.JointDemandUseFlowType) {
    case TFlowType::GasFlow:
      // For a gas demand the standard flow is the master, so its mass is derived from it before
      // the set flow is added. The case then runs on as a mass flow, and the new standard flow is
      // worked out from the new mass below.
      newMass_kgs =
          StandardFlowMass_kgs(gas_SCMH, mass_kgs, density, fluid.pressure_bar_g, fluid.degrees_K, atmosphere, model);
      [[fallthrough]];
    case TFlowType::MassFlow:
      // Sign is 1 to add and -1 to take away. With a demand of 3 kg/s, a set flow of 2 kg/s and a
      // density of 1000 kg/m3, adding gives 5 kg/s and 0.005 m3/s; taking it away again gives 3
      // kg/s.
      newMass_kgs += Sign * SetFlow_kgs;
      newVolume_m3s = MassToVolume_m3s(newMass_kgs, density);
      break;
    case TFlowType::VolumeFlow:
      newVolume_m3s += Sign * SetFlow_m3s;
      newMass_kgs = VolumeToMass_kgs(newVolume_m3s, density);
      break;
  }
  double newGas_SCMH = ConvertFlowUnit(unt_kg_sec, unt_SCMH, newMass_kgs, density, fluid.pressure_bar_g,
                                       fluid.degrees_K, atmosphere, model);
  // Adding and then subtracting the same flow can leave a rounding residue of either sign, such as
  // 4e-17 kg/s, hence the absolute value. Without this the joint would keep a tiny demand where it
  // had none. When a flow is being added, small results are kept.
  if (Sign < 0 && std::fabs(newMass_kgs) < kZeroDemand_kgs) {
    newVolume_m3s = 0;
    newMass_kgs = 0;
    newGas_SCMH = 0;
  }
  volume_m3s = newVolume_m3s;
  mass_kgs = newMass_kgs;
  gas_SCMH = newGas_SCMH;
}

void TNetwork::TakeSetFlowFromHeldNodes(int TheFromNodeId, int TheToNodeId, double SetFlow_kgs, double SetFlow_m3s) {
  // Mirrors the take-out: the set flow was a discharge at the from-node and a supply at the
  // to-node. The call belongs after the control's own table is emptied and before
  // RestoreReleasedSolveNodeStates.
  const std::pair<int, bool> ends[] = {{TheFromNodeId, false}, {TheToNodeId, true}};
  for (const auto& [nodeId, supply] : ends) {
    // A node that nothing holds any more gets its whole recorded demand back afterwards, so
    // subtracting is needed only for nodes still held. If a joint is fed by an FCV at 2 kg/s and
    // drained by a fixed-flow pump at 3 kg/s, putting back the valve takes 2 off the supply and
    // leaves the 3 of discharge for the pump.
    if (!IsNodeHeldByRemovedControl(nodeId)) continue;
    try {
      ChangeDemandBySetFlow(nodeId, supply, SetFlow_kgs, SetFlow_m3s, -1);
    } catch (const EGeneralError&) {
      // The node's recorded demand returns with the last control holding it.
    }
  }
}

// The put-backs call this as their last step, once links, node states and flows are in place,
// because the recalculation works on the network as it then stands. Pipes without two valid end
// nodes are passed over.
void TNetwork::RecalculatePipes(const std::vector<int>& PipeIds) {
  for (const int pipeId : PipeIds) {
    TNodeLink link{};
    GetFromAndToNodeIds(pipeId, link.FromNodeId, link.ToNodeId);
    if (link.FromNodeId <= 0 || link.ToNodeId <= 0) continue;
    link.PipeId = pipeId;
    RecalculatePipe(pipeId, link);
  }
}

// ---- Auto-sizing orifices ----

void TNetwork::RemoveAllOrificesWithSetFlowReplaceWithFCVs() {
  if (!SolveOrificesReplaced.empty()) throw ENetworkClass(kOrificesAlreadyReplaced);
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    TPipe& pipe = GetPipe(pipeId);
    // Set for each open pipe before the test below can skip it, so the flag from before the solve
    // is kept for pipes without an orifice too.
    pipe.ComponentPressureUseInCalcPreSolve = pipe.ComponentPressureUseInCalc;
    if (!pipe.IsComponentPressureInCalc() || !IsAutoSizingOrifice(pipe)) continue;

    TSolveReplacedOrifice saved;
    saved.PipeId = pipeId;
    saved.FlowControlCount = pipe.FlowControlCount;
    saved.FlowControlUseInCalc = pipe.FlowControlUseInCalc;
    saved.FlowControlPositionPercentageAlongPipe = pipe.FlowControlPositionPercentageAlongPipe;
    saved.FlowControl = pipe.FlowControl;
    saved.ComponentPressureCount = pipe.ComponentPressureCount;
    saved.ComponentPressureUseInCalc = pipe.ComponentPressureUseInCalc;
    // The record is stored before the pipe is touched, so the put-back can undo a replacement that
    // an error stops half-way. Replaced stays unset until the last step below, and sizing is
    // limited to orifices that got that far.
    SolveOrificesReplaced.push_back(std::move(saved));

    pipe.FlowControlPositionPercentageAlongPipe = kOrificeValvePosition_percent;
    pipe.FlowControlCount = 1;
    pipe.FlowControlUseInCalc = true;
    // The orifice is played by an FCV at its auto flow. The mass flow is the given value, and the
    // call below derives the other forms from it at the state of the pipe's zone. The valve
    // take-out can then treat this pipe like any other FCV.
    pipe.FlowControl.ControlType = TControlType::FCV;
    pipe.FlowControl.FlowControlFlowType = TFlowType::MassFlow;
    pipe.FlowControl.FlowControl_kgs = std::as_const(pipe).ComponentPressure->Orifice.AutoFlow_kgs;
    pipe.FlowControl.SetEquivalentFlowAndMassFlowRate(ZoneFluid(pipe.FluidZoneIndex), ConfigOptions.Atmosphere_bar_a,
                                                      ConfigOptions.GasFlowTemperaturePressureModel);
    // The orifice leaves the calculation because the valve now stands for it; otherwise the pipe
    // would carry both.
    pipe.ComponentPressureCount = 0;
    pipe.ComponentPressureUseInCalc = false;
    SolveOrificesReplaced.back().Replaced = true;
  }
}

void TNetwork::RestoreAllOrificesWithSetFlowFromFCVs(bool SizeFromSolution) {
  const std::vector<TSolveReplacedOrifice> replaced = std::move(SolveOrificesReplaced);
  SolveOrificesReplaced.clear();
  std::vector<int> sized;
  for (const TSolveReplacedOrifice& saved : replaced) {
    TPipe& pipe = GetPipe(saved.PipeId);
    // Read before the pipe's own valve is copied back, as that assignment overwrites the flow the
    // orifice is to be sized for.
    const double setFlow_kgs = pipe.FlowControl.FlowControl_kgs;
    pipe.FlowControlCount = saved.FlowControlCount;
    pipe.FlowControlUseInCalc = saved.FlowControlUseInCalc;
    pipe.FlowControlPositionPercentageAlongPipe = saved.FlowControlPositionPercentageAlongPipe;
    pipe.FlowControl = saved.FlowControl;
    pipe.ComponentPressureCount = saved.ComponentPressureCount;
    pipe.ComponentPressureUseInCalc = saved.ComponentPressureUseInCalc;

    // Both ids start at -1, so a pipe for which no to-node is found fails the test below and is
    // put back without being sized.
    int fromNodeId = -1;
    int toNodeId = -1;
    GetFromAndToNodeIds(saved.PipeId, fromNodeId, toNodeId);
    if (!SizeFromSolution || !saved.Replaced || toNodeId <= 0) continue;

    // The plate is sized at the state downstream of it: the to-node's solved
    // pressure and, for a gas, the density there.
    const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
    const double atmosphere = ConfigOptions.Atmosphere_bar_a;
    const double p2_bar_g = GetNode(toNodeId).Pressure_Bar_g;
    // Both temperatures passed are the zone's own, so only the pressure changes between the zone
    // state and the to-node. The factor z then goes into the density at that pressure.
    const double z = CalcZCompressibilityFactor(
        ConfigOptions.ZCompressibilityModel, p2_bar_g, atmosphere, fluid.degrees_K, fluid.density_kgs_m3,
        fluid.pressure_bar_g, kPrepareReferenceAtmosphere_bar_a, fluid.degrees_K, ConfigOptions.ZCompressibilityFactor);
    const double density2 =
        CalcGasDensityAtPressure(fluid.density_kgs_m3, fluid.pressure_bar_g, kPrepareReferenceAtmosphere_bar_a,
                                 fluid.degrees_K, z, p2_bar_g, atmosphere);
    TOrifice& orifice = pipe.ComponentPressure->Orifice;
    bool validResult = true;  // judged by the checks after the solve
    orifice.SizeAndSetOrificeDiameter(setFlow_kgs, fluid, atmosphere, pipe.FlowControlLoss_Bar, density2, p2_bar_g,
                                      validResult);
    // The pipe diameters are passed back unchanged; the call is made so that K0 follows the plate
    // diameter just set. It must precede the recalculation of the pipe.
    orifice.UpdatePipeInfoAndCalculateK0(orifice.PipeD1_m, orifice.PipeD2_m);
    sized.push_back(saved.PipeId);
  }
  RecalculatePipes(sized);
}

// ---- Control valves ----

bool TNetwork::HasRoomForControlValveStandIns(bool RemovePRV, bool RemoveBPV, ILogSink& Log) const {
  // Only PRVs and BPVs that take part and are switched on count, since an FCV is replaced by
  // demands and needs no extra node or pipe. The check changes nothing in the network, so a false
  // result needs no put-back.
  int standIns = 0;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TPipe& pipe = GetPipe(NodeLinks[i].PipeId);
    if (!pipe.IsFlowControlInCalc()) continue;
    const TControlType type = pipe.FlowControl.ControlType;
    if ((type == TControlType::PRV && RemovePRV) || (type == TControlType::BPV && RemoveBPV)) ++standIns;
  }
  const bool nodesShort = GetNodeCount() > kMaxNodes - standIns;
  const bool pipesShort = GetPipeCount() > kMaxPipes - standIns;
  if (!nodesShort && !pipesShort) return true;
  Log.Add(" ");
  Log.Add(">>> PROBLEM:");
  if (nodesShort) Log.Add(kAddNodeFailed);
  if (pipesShort) Log.Add(kAddPipeFailed);
  Log.Add("The calculation needs one temporary node and one temporary pipe for each PRV and BPV (" +
          std::to_string(standIns) + " needed; nodes used: " + std::to_string(GetNodeCount()) + " of " +
          std::to_string(kMaxNodes) + ", pipes used: " + std::to_string(GetPipeCount()) + " of " +
          std::to_string(kMaxPipes) + ").");
  Log.Add("Remove some nodes and pipes, or some PRVs or BPVs, to calculate the system.");
  return false;
}

// A PRV holds the pressure after it: its to-node becomes a tank at the set
// pressure and a joint at the same place, fed through a copy of the valve
// pipe, takes over the to-node's balance. A BPV is the mirror image at the
// from-node.
void TNetwork::AddControlValveStandIns(TFlowControlNodeLink& Entry) {
  // For a PRV in pipe 7 from node 1 to node 2 set to 3 bar g, node 2 becomes a tank at 3 bar g, a
  // new joint is added, and a copy of pipe 7 runs from node 1 to that joint. The caller takes the
  // link of pipe 7 itself out later.
  const bool prv = Entry.AddedNodeRole == AddedNodeRolePRV;
  const int heldNodeId = prv ? Entry.ToNodeId : Entry.FromNodeId;
  const TPipe& valvePipe = GetPipe(Entry.PipeId);

  TNode& held = GetNode(heldNodeId);
  // The copy is made while the held node is still in its original state. Made after the change to
  // a tank below, it would carry the tank's data instead of the joint's.
  TempNode1.Copy(held);
  TempNode1.SetType(TNodeType::Joint);
  TempNode1.x = held.x;
  TempNode1.y = held.y;
  TempNode1.Elevation_m = held.Elevation_m;
  TempNode1.NodeImageIndex = 0;
  TempNode1.LiquidLevel_m = 0;
  TempNode1.Surface_Pressure_Bar_g = 0;
  // The id goes into the entry at once, so that if adding the pipe fails the put-back still finds
  // the node and removes it.
  Entry.AddedNodeId = AddNode(TempNode1);

  TempPipe1.Copy(valvePipe);
  const int addedPipeId = prv ? AddPipeLink(Entry.FromNodeId, Entry.AddedNodeId, TempPipe1)
                              : AddPipeLink(Entry.AddedNodeId, Entry.ToNodeId, TempPipe1);
  // The pools were checked for room and both nodes are in use.
  if (addedPipeId <= 0) throw ENetworkClass(kStandInPipeRefused);
  Entry.AddedPipeId = addedPipeId;

  // Must come before the type, level and surface pressure are overwritten, or the record would
  // hold the tank state.
  RecordSolveNodeState(heldNodeId);
  held.SetType(TNodeType::Tank);
  held.LiquidLevel_m = 0;
  // With the liquid level at zero, the surface pressure alone sets the tank's pressure, so the
  // node sits exactly at the valve's regulated pressure.
  held.Surface_Pressure_Bar_g = valvePipe.FlowControl.RegulatedPressure_Bar_g;
}

bool TNetwork::RemoveAllNodeLinksForPipesWithFlowControl(bool RemoveFCV, bool RemovePRV, bool RemoveBPV,
                                                         ILogSink& Log) {
  if (NodeLinksFlowControlCount != 0) throw ENetworkClass(kFlowControlAlreadyRemoved);
  if (!HasRoomForControlValveStandIns(RemovePRV, RemoveBPV, Log)) return false;
  NodeLinksFlowControl.Fill(TFlowControlNodeLink{});
  RememberOpenLinkOrder();

  // The stand-in pipes join the end of the table; only the links there
  // before are scanned.
  const int linkCount = NodeLinksCount;
  for (int i = 1; i <= linkCount; ++i) {
    const TNodeLink link = NodeLinks[i];
    TPipe& pipe = GetPipe(link.PipeId);
    if (!pipe.IsFlowControlInCalc()) continue;
    const TControlType type = pipe.FlowControl.ControlType;
    if (!IsSwitchedOn(type, RemoveFCV, RemovePRV, RemoveBPV)) continue;

    // The entry is recorded before anything changes, so that an error
    // part-way leaves a record of what was done.
    TFlowControlNodeLink& entry = NodeLinksFlowControl[++NodeLinksFlowControlCount];
    entry = {link.FromNodeId, link.ToNodeId, link.PipeId, 0, 0, AddedNodeRoleFCV};
    AtSolveItem(0, link.PipeId, [&] {
      switch (type) {
        case TControlType::FCV: {
          // Brings the mass and volume forms of the set flow into line with the zone's present
          // state before both are handed to the demands. Which of the two is used depends on each
          // joint's master kind.
          pipe.FlowControl.SetEquivalentFlowAndMassFlowRate(ZoneFluid(pipe.FluidZoneIndex),
                                                            ConfigOptions.Atmosphere_bar_a,
                                                            ConfigOptions.GasFlowTemperaturePressureModel);
          const double setFlow_kgs = pipe.FlowControl.FlowControl_kgs;
          const double setFlow_m3s = pipe.FlowControl.FlowControl_m3s;
          // The valve's flow is turned into a discharge at its from-node and an equal supply at
          // its to-node, so the balance at both ends stays the same without the link. Each node is
          // recorded just before its demand changes.
          RecordSolveNodeState(link.FromNodeId);
          ChangeDemandBySetFlow(link.FromNodeId, false, setFlow_kgs, setFlow_m3s, 1);
          RecordSolveNodeState(link.ToNodeId);
          ChangeDemandBySetFlow(link.ToNodeId, true, setFlow_kgs, setFlow_m3s, 1);
          break;
        }
        case TControlType::PRV:
          entry.AddedNodeRole = AddedNodeRolePRV;
          AddControlValveStandIns(entry);
          break;
        case TControlType::BPV:
          entry.AddedNodeRole = AddedNodeRoleBPV;
          AddControlValveStandIns(entry);
          break;
      }
    });
  }
  // Links are removed only after the whole scan, so the positions it walks do not shift. It also
  // means that after an error in the loop the valve links are still open, which the put-back
  // recognises.
  for (int i = 1; i <= NodeLinksFlowControlCount; ++i) RemoveLink(NodeLinksFlowControl[i].PipeId);
  return true;
}

void TNetwork::RestoreAllNodeLinksForPipesWithFlowControl(ILogSink& /*Log*/) {
  if (NodeLinksFlowControlCount == 0) return;
  const std::vector<TFlowControlNodeLink> entries = TakeEntries(NodeLinksFlowControl, NodeLinksFlowControlCount);

  std::vector<int> restored;
  for (const TFlowControlNodeLink& entry : entries) {
    // A link still open was never taken out (an error stopped the take-out).
    if (FindNodeLink(entry.PipeId) != 0 || !AddLink(entry.FromNodeId, entry.ToNodeId, entry.PipeId)) continue;
    TPipe& pipe = GetPipe(entry.PipeId);
    double flow_m3s = pipe.FlowControl.FlowControl_m3s;
    double flowGuess_m3s = flow_m3s;
    if (entry.AddedNodeRole != AddedNodeRoleFCV) {
      if (entry.AddedPipeId > 0 && PipeSet.IsPipeUsed(entry.AddedPipeId)) {
        flow_m3s = GetPipe(entry.AddedPipeId).FlowUncompressed_m3s;
        flowGuess_m3s = GetPipe(entry.AddedPipeId).FlowGuessUncompressed_m3s;
      } else {
        flow_m3s = pipe.FlowUncompressed_m3s;
        flowGuess_m3s = pipe.FlowGuessUncompressed_m3s;
      }
    }
    pipe.FlowGuessUncompressed_m3s = flowGuess_m3s;
    pipe.FlowUncompressed_m3s = flow_m3s;
    restored.push_back(entry.PipeId);
  }

  // The stand-ins leave their pools in the reverse order of their adding, so
  // that the free slots are handed out as before.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    const int pipeId = entry->AddedPipeId;
    if (pipeId <= 0 || !PipeSet.IsPipeUsed(pipeId)) continue;
    for (int i = 1; i <= NodeLinksPreventBackflowCount;) {
      if (NodeLinksPreventBackflow[i].PipeId != pipeId) {
        ++i;
        continue;
      }
      for (int k = i; k < NodeLinksPreventBackflowCount; ++k)
        NodeLinksPreventBackflow[k] = NodeLinksPreventBackflow[k + 1];
      NodeLinksPreventBackflow[NodeLinksPreventBackflowCount--] = TNodeLink{};
    }
    RemovePipeLink(pipeId);
  }
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    if (entry->AddedNodeId > 0 && NodeSet.IsNodeUsed(entry->AddedNodeId)) RemoveNode(entry->AddedNodeId);
  }

  // A node that a fixed-flow pump still holds keeps that pump's demand.
  for (const TFlowControlNodeLink& entry : entries) {
    if (entry.AddedNodeRole != AddedNodeRoleFCV) continue;
    const TFlowControl& valve = GetPipe(entry.PipeId).FlowControl;
    TakeSetFlowFromHeldNodes(entry.FromNodeId, entry.ToNodeId, valve.FlowControl_kgs, valve.FlowControl_m3s);
  }
  for (const TFlowControlNodeLink& entry : entries) {
    if (entry.AddedNodeRole == AddedNodeRoleFCV) continue;
    const int heldNodeId = entry.AddedNodeRole == AddedNodeRolePRV ? entry.ToNodeId : entry.FromNodeId;
    // The node stops being a tank even if a removed pump still holds it and its full record has to
    // wait. Demands are left alone here, as they may include that pump's flow. This has to run
    // before the released records are erased below.
    for (const TSolveNodeState& saved : SolveNodeStatesSaved) {
      if (saved.NodeId != heldNodeId) continue;
      TNode& node = GetNode(heldNodeId);
      node.NodeType = saved.NodeType;
      node.Surface_Pressure_Bar_g = saved.Surface_Pressure_Bar_g;
      node.LiquidLevel_m = saved.LiquidLevel_m;
    }
  }
  RestoreReleasedSolveNodeStates();
  RestoreOpenLinkOrderWhenAllBack();
  TempNode1.Clear();
  TempPipe1.Clear();
  RecalculatePipes(restored);
}

// ---- Fixed-flow pumps ----

void TNetwork::RemoveAllNodeLinksForPipesWithPumpAtSetFlowRate() {
  if (NodeLinksPumpAtSetFlowRateCount != 0) throw ENetworkClass(kPumpsAlreadyRemoved);
  NodeLinksPumpAtSetFlowRate.Fill(TNodeLink{});
  RememberOpenLinkOrder();
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    if (!IsFixedFlowPumpInCalc(pipe)) continue;
    NodeLinksPumpAtSetFlowRate[++NodeLinksPumpAtSetFlowRateCount] = link;
    const TPump& pump = *pipe.Pump;
    RecordSolveNodeState(link.FromNodeId);
    ChangeDemandBySetFlow(link.FromNodeId, false, pump.SetFlowRate_kgs, pump.SetFlowRate_m3s, 1);
    RecordSolveNodeState(link.ToNodeId);
    ChangeDemandBySetFlow(link.ToNodeId, true, pump.SetFlowRate_kgs, pump.SetFlowRate_m3s, 1);
  }
  // As with the valves, links go only after the scan, which would otherwise skip entries as the
  // table closed up.
  for (int i = 1; i <= NodeLinksPumpAtSetFlowRateCount; ++i) RemoveLink(NodeLinksPumpAtSetFlowRate[i].PipeId);
}

void TNetwork::RestoreAllNodeLinksForPipesWithPumpsAtSetFlowRate(ILogSink& /*Log*/) {
  if (NodeLinksPumpAtSetFlowRateCount == 0) return;
  const std::vector<TNodeLink> entries = TakeEntries(NodeLinksPumpAtSetFlowRate, NodeLinksPumpAtSetFlowRateCount);

  std::vector<int> restored;
  for (const TNodeLink& entry : entries) {
    if (FindNodeLink(entry.PipeId) != 0 || !AddLink(entry.FromNodeId, entry.ToNodeId, entry.PipeId)) continue;
    TPipe& pipe = GetPipe(entry.PipeId);
    // A fixed-flow pump delivers its set flow, so both the guess and the result take it and
    // nothing has to be read from the solve.
    pipe.FlowGuessUncompressed_m3s = std::as_const(pipe).Pump->SetFlowRate_m3s;
    pipe.FlowUncompressed_m3s = std::as_const(pipe).Pump->SetFlowRate_m3s;
    restored.push_back(entry.PipeId);
  }
  // Runs after TakeEntries has emptied the pump table, so the nodes still held are those of
  // removed control valves. They lose the pump's share and keep the valve's.
  for (const TNodeLink& entry : entries) {
    const TPump& pump = *std::as_const(GetPipe(entry.PipeId)).Pump;
    TakeSetFlowFromHeldNodes(entry.FromNodeId, entry.ToNodeId, pump.SetFlowRate_kgs, pump.SetFlowRate_m3s);
  }
  RestoreReleasedSolveNodeStates();
  RestoreOpenLinkOrderWhenAllBack();
  RecalculatePipes(restored);
}

// ---- Pipes closed to prevent backflow ----

void TNetwork::RestoreAllNodeLinksForPreventBackflow(ILogSink& Log) {
  if (NodeLinksPreventBackflowCount == 0) return;
  const std::vector<TNodeLink> entries = TakeEntries(NodeLinksPreventBackflow, NodeLinksPreventBackflowCount);

  Log.Add(" ");
  std::vector<int> restored;
  for (const TNodeLink& entry : entries) {
    // A closed pipe may have been removed since, in which case there is nothing to link or report.
    if (!PipeSet.IsPipeUsed(entry.PipeId)) continue;
    // The link is added only if it is not already open. Either way the flow is set to zero below,
    // as the pipe carried nothing while it was closed.
    if (FindNodeLink(entry.PipeId) == 0) AddLink(entry.FromNodeId, entry.ToNodeId, entry.PipeId);
    TPipe& pipe = GetPipe(entry.PipeId);
    pipe.FlowGuessUncompressed_m3s = 0;
    pipe.FlowUncompressed_m3s = 0;
    restored.push_back(entry.PipeId);
    Log.Add(">>> BACKFLOW prevented in Pipe " + std::to_string(entry.PipeId) + ", " + pipe.Name);
  }
  RestoreOpenLinkOrderWhenAllBack();
  RecalculatePipes(restored);
}

// ---- The whole take-out and put-back ----

void TNetwork::PutBackTakenOutControls(ILogSink& Log, bool PreventBackflowToo) {
  // Each put-back restores the network before it recalculates pipes; an
  // error in a recalculation leaves that pipe's results and goes on.
  auto guarded = [](auto&& putBack) {
    try {
      putBack();
    } catch (const EGeneralError&) {
    }
  };
  guarded([&] { RestoreAllNodeLinksForPipesWithFlowControl(Log); });
  guarded([&] { RestoreAllNodeLinksForPipesWithPumpsAtSetFlowRate(Log); });
  if (PreventBackflowToo) guarded([&] { RestoreAllNodeLinksForPreventBackflow(Log); });
  guarded([&] { RestoreAllOrificesWithSetFlowFromFCVs(false); });
}

bool TNetwork::RemoveAllFixedControls(ILogSink& Log, bool SetEquivalentFlows) {
  if (!HasRoomForControlValveStandIns(true, true, Log)) return false;
  try {
    // Has to precede the valve take-out, which then removes the replacement FCVs together with the
    // real ones. The equivalent flows are set in between, so they cover the replacements while all
    // links are still open.
    RemoveAllOrificesWithSetFlowReplaceWithFCVs();
    if (SetEquivalentFlows) {
      SetAllFlowControlEquivalentMassFlowRates();
      SetAllPumpAtSetFlowRateEquivalentMassFlowRates();
      SetAllComponentEquivalentMassFlowRates();
    }
    RemoveAllNodeLinksForPipesWithFlowControl(true, true, true, Log);
    RemoveAllNodeLinksForPipesWithPumpAtSetFlowRate();
  } catch (...) {
    // A failed take-out is undone from whatever records exist, and the original error is passed on
    // to the caller.
    PutBackTakenOutControls(Log, false);
    throw;
  }
  return true;
}

void TNetwork::RestoreAllFixedControls(ILogSink& Log) { PutBackTakenOutControls(Log, true); }

bool TNetwork::IsAnyFixedControlRemoved() const {
  return NodeLinksFlowControlCount > 0 || NodeLinksPumpAtSetFlowRateCount > 0 || NodeLinksPreventBackflowCount > 0 ||
         !SolveOrificesReplaced.empty();
}

// ---- Snapshots ----

void TNetwork::NodeLinksSave() {
  // There is one snapshot, and a new save overwrites it. Table and count belong together, since
  // entries past the count are not part of the open table.
  NodeLinksSaved = NodeLinks;
  NodeLinksSavedCount = NodeLinksCount;
}

// Replaces the whole open table, so links added or removed since the save are lost. Only the table
// is put back; pipes and nodes keep their present values.
void TNetwork::NodeLinksRestore() {
  NodeLinks = NodeLinksSaved;
  NodeLinksCount = NodeLinksSavedCount;
}

void TNetwork::SaveCurrentFluidZonesData() {
  // The upper limit guards the arrays against a zone count larger than they hold. Zones past the
  // count keep whatever an earlier save left in them.
  for (int zone = 1; zone <= std::min(FluidZonesCount, kMaxFluidZones); ++zone) {
    FluidZonesSaved[zone].Fluid.CopyFluid(FluidZones[zone].Fluid);
    FluidZonesSaved[zone].Color = FluidZones[zone].Color;
    FluidZonesSaved[zone].InUse = FluidZones[zone].InUse;
  }
}

void TNetwork::RestoreCurrentFluidZonesData() {
  for (int zone = 1; zone <= std::min(FluidZonesCount, kMaxFluidZones); ++zone) {
    FluidZones[zone].Fluid.CopyFluid(FluidZonesSaved[zone].Fluid);
    FluidZones[zone].Color = FluidZonesSaved[zone].Color;
    FluidZones[zone].InUse = FluidZonesSaved[zone].InUse;
  }
}

// ---- Zone densities of the compressible methods ----

namespace {

// Every zone fluid moved isothermally (ideal gas) to the mean pressure of
// the lowest and highest pressure found.
void MoveZoneFluidsToMeanPressure(TNetwork& network, double lowest_bar_g, double highest_bar_g) {
  const double atmosphere = network.ConfigOptions.Atmosphere_bar_a;
  const double mean_bar_g = CalcGasMeanPressure(lowest_bar_g, highest_bar_g, atmosphere);
  for (int zone = 1; zone <= std::min(network.FluidZonesCount, kMaxFluidZones); ++zone) {
    TFluid& fluid = network.ZoneFluid(zone);
    // The density must be worked out before the pressure is overwritten, because the old pressure
    // is the state the old density belongs to. The same temperature is passed for both states, so
    // density changes with absolute pressure alone: moving from 1 to 2 bar a doubles it.
    fluid.density_kgs_m3 = CalcGasDensity(fluid.density_kgs_m3, fluid.pressure_bar_g, kPrepareReferenceAtmosphere_bar_a,
                                          fluid.degrees_K, atmosphere, mean_bar_g, fluid.degrees_K);
    fluid.pressure_bar_g = mean_bar_g;
  }
}

}  // namespace

namespace {

// Why a pressure held from an earlier calculation is no start for a solve.
enum class TStoredPressureFault { None, NotANumber, NotAboveAVacuum, BeyondEntry };

TStoredPressureFault StoredPressureFault(double pressure_bar_g, double atmosphere_bar_a) {
  // Tested first because comparisons with NaN are false, so the negated test below would otherwise
  // report it as a vacuum.
  if (std::isnan(pressure_bar_g)) return TStoredPressureFault::NotANumber;
  // The sum is the absolute pressure. With an atmosphere of 1.01325 bar a, a stored -1.0 bar g
  // leaves 0.01325 and passes, while -1.01325 gives 0 and does not.
  if (!(pressure_bar_g + atmosphere_bar_a > 0)) return TStoredPressureFault::NotAboveAVacuum;
  if (IsBeyondEntrySurfacePressure(pressure_bar_g)) return TStoredPressureFault::BeyondEntry;
  return TStoredPressureFault::None;
}

bool IsFixedPressureNode(const TNode& node) {
  return node.NodeType == TNodeType::Tank || node.NodeType == TNodeType::EndPressure;
}

}  // namespace

double TNetwork::StartPressure_bar_g(int NodeId) const {
  // A stored pressure that fails the checks is replaced by 0 bar g, that is atmospheric pressure.
  // The node itself is not changed.
  const double stored = GetNode(NodeId).Pressure_Bar_g;
  return StoredPressureFault(stored, ConfigOptions.Atmosphere_bar_a) == TStoredPressureFault::None ? stored : 0.0;
}

void TNetwork::LogStoredPressuresNotStartedFrom(ILogSink& Log) const {
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  bool first = true;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TNode& node = GetNode(id);
    if (!IsFixedPressureNode(node)) continue;
    const TStoredPressureFault fault = StoredPressureFault(node.Pressure_Bar_g, atmosphere);
    // With None skipped here, the default branch of the switch below is reached only for a
    // pressure beyond the entry limit.
    if (fault == TStoredPressureFault::None) continue;
    std::string why;
    switch (fault) {
      case TStoredPressureFault::NotANumber:
        why = "that is not a number";
        break;
      case TStoredPressureFault::NotAboveAVacuum:
        why = "at or below that of a perfect vacuum (0.0 bar absolute)";
        break;
      default: {
        const TUnit unit = ConfigOptions.UnitOfSurfacePressure;
        why = "of " +
              ConvertAndFormatPressureDecimals(unt_Bar_G, unit, 4, SmallestSurfacePressureNoEntryTakes_bar_g(),
                                               atmosphere, 0) +
              " " + GetUnitDisplayName(unit) + " or more";
        break;
      }
    }
    // The blank line is written once, ahead of the first node reported, so a network with nothing
    // to report adds nothing to the log.
    if (first) Log.Add(" ");
    first = false;
    Log.Add("Node " + std::to_string(id) + ", " + node.Name + ", holds a pressure from an earlier calculation " + why +
            ": the calculation does not start from it.");
  }
}

void TNetwork::AdjustCurrentFluidZonesDataBasedOnFixedPressureReferenceInSystem() {
  double lowest = 1e13;
  double highest = 0;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    if (!IsFixedPressureNode(GetNode(id))) continue;
    // Goes through StartPressure_bar_g so that an unusable stored pressure enters as 0 bar g and
    // cannot spoil the mean used for all the zones.
    const double start_bar_g = StartPressure_bar_g(id);
    lowest = std::min(lowest, start_bar_g);
    highest = std::max(highest, start_bar_g);
  }
  MoveZoneFluidsToMeanPressure(*this, lowest, highest);
}

void TNetwork::AdjustCurrentFluidZonesDataBasedOnPressureInSystem() {
  double lowest = 1e13;
  double highest = 0;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    // A node without an open link takes no part in the flow, so its pressure must not widen the
    // range.
    if (GetNextUndirectedNodeLinkId(id, 0) < 0) continue;
    // The running value stands first on purpose: std::min and std::max return their first argument
    // when the comparison is false, so a NaN pressure is passed over.
    lowest = std::min(lowest, GetNode(id).Pressure_Bar_g);
    highest = std::max(highest, GetNode(id).Pressure_Bar_g);
  }
  // The lowest pressure is held at 0 bar absolute, so that the mean is not built on a pressure
  // below a vacuum.
  lowest = std::max(lowest, -ConfigOptions.Atmosphere_bar_a);
  MoveZoneFluidsToMeanPressure(*this, lowest, highest);
}

void TNetwork::AdjustCurrentVolumetricFlowRatesToEquivalentAtSavedFluidZones() {
  for (int i = 1; i <= NodeLinksCount; ++i) {
    TPipe& pipe = GetPipe(NodeLinks[i].PipeId);
    // Keeps the mass flow while changing the density it is expressed at: 0.1 m3/s at a current 4
    // kg/m3 becomes 0.2 m3/s at a saved 2 kg/m3. The negated test below skips a zone with a zero
    // or NaN density, which could not be divided by.
    const double saved = FluidZonesSaved[pipe.FluidZoneIndex].Fluid.density_kgs_m3;
    if (!(saved > 0)) continue;
    pipe.FlowUncompressed_m3s = static_cast<double>(static_cast<long double>(pipe.FlowUncompressed_m3s) *
                                                    ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3 / saved);
    pipe.FlowGuessUncompressed_m3s = pipe.FlowUncompressed_m3s;
  }
}

void TNetwork::AdjustVolumetricFlowRatesAtSavedFluidZonesToEquivalentAtCurrentFluidZones() {
  for (int i = 1; i <= NodeLinksCount; ++i) {
    TPipe& pipe = GetPipe(NodeLinks[i].PipeId);
    // The reverse of the function above: 0.2 m3/s at a saved 2 kg/m3 becomes 0.1 m3/s at a current
    // 4 kg/m3. Each call rescales the stored flow, so running either one twice in a row would
    // apply the ratio twice.
    const double current = ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
    if (!(current > 0)) continue;
    pipe.FlowUncompressed_m3s =
        static_cast<double>(static_cast<long double>(pipe.FlowUncompressed_m3s) *
                            FluidZonesSaved[pipe.FluidZoneIndex].Fluid.density_kgs_m3 / current);
    pipe.FlowGuessUncompressed_m3s = pipe.FlowUncompressed_m3s;
  }
}

// ---- Demand kinds ----

namespace {

// The demand's other flow kinds from the one entered. A conversion the
// system's conditions cannot make (an atmosphere at or below 0 bar a, from a
// damaged or hand-made file) leaves the entered value as it stands; the
// solve's own conversions report it.
void SetDemandEquivalents(TNode& node, const TFluid& fluid, const TConfigOptions& options) {
  try {
    node.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(fluid, options.Atmosphere_bar_a,
                                                                     options.GasFlowTemperaturePressureModel);
  } catch (const EGeneralError&) {
  }
}

}  // namespace

void TNetwork::SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit() {
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(id));
    if (!fluid.FluidIsGas) continue;
    TNode& node = GetNode(id);
    // The equivalents come before the switch of master kind. They are derived from the master, so
    // the standard flow has to be worked out from the volume flow before it takes over that role.
    SetDemandEquivalents(node, fluid, ConfigOptions);
    if (node.JointDemandUseFlowType == TFlowType::VolumeFlow) node.JointDemandUseFlowType = TFlowType::GasFlow;
  }
}

void TNetwork::SetAllDemandFlowsMasterUnitToUseMassFlowUnitIfCurrentlyLiquidAndUseGasFlowUnit() {
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(id));
    if (fluid.FluidIsGas) continue;
    TNode& node = GetNode(id);
    // Here the switch comes first, unlike in the gas case. The mass flow the node already holds
    // becomes the master, and the other kinds are then derived from it at the liquid's zone state.
    if (node.JointDemandUseFlowType == TFlowType::GasFlow) node.JointDemandUseFlowType = TFlowType::MassFlow;
    SetDemandEquivalents(node, fluid, ConfigOptions);
  }
}

void TNetwork::SetAllGasDemandEquivalentsFromGasFlow() {
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TFluid& fluid = ZoneFluid(GetNodeFluidZoneIndex(id));
    TNode& node = GetNode(id);
    // Only joints whose master is already the gas flow are refreshed, so demands entered as mass
    // or volume are not touched.
    if (fluid.FluidIsGas && node.JointDemandUseFlowType == TFlowType::GasFlow) {
      SetDemandEquivalents(node, fluid, ConfigOptions);
    }
  }
}

void TNetwork::SetAllTankLiquidLevelsEqualZeroWhereFluidIsGas() {
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    // A gas has no liquid surface, so a level left from an earlier liquid would wrongly stand for
    // a column above the node. The level is cleared for each node in a gas zone, whatever its
    // type, and is not recorded here.
    if (ZoneFluid(GetNodeFluidZoneIndex(id)).FluidIsGas) GetNode(id).LiquidLevel_m = 0;
  }
}

// ---- Velocities at the pipe ends ----

void TNetwork::SetAllPipeEntryAndExitVelocities() {
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    TPipe& pipe = GetPipe(pipeId);
    // The call needs somewhere to put the actual exit flow; only the two velocities are kept,
    // written straight into the pipe.
    double exitFlowActual_m3s = 0;
    GetGasFlowEntryAndExitVelocity_ms(pipeId, pipe.EntryVelocity_ms, pipe.ExitVelocity_ms, exitFlowActual_m3s);
  }
}

// ---- Saved selection ----

void TNetwork::SetSelectedSavedStatusForPipes() {
  // Covers each slot of the pool, not just the open links, so pipes that are closed or taken out
  // keep their selection as well. The node version below does the same.
  for (int id = 1; id <= kMaxPipes; ++id) {
    TPipe& pipe = GetPipe(id);
    pipe.SelectedSaved = pipe.Selected;
  }
}

void TNetwork::SetSelectedSavedStatusForNodes() {
  for (int id = 1; id <= kMaxNodes; ++id) {
    TNode& node = GetNode(id);
    node.SelectedSaved = node.Selected;
  }
}

}  // namespace corvane
