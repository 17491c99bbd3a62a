#include "support/solution_check.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "engineering/liquid_flow.h"

namespace corvane::testing {
namespace {

TNodeLink LinkOf(const TNetwork& network, int pipeId) {
  for (int k = 1; k <= network.pNodeLinksCount(); ++k) {
    if (network.GetNodeLink(k).PipeId == pipeId) return network.GetNodeLink(k);
  }
  return {};
}

bool HasValveInUse(const TPipe& pipe) { return pipe.FlowControlCount > 0 && pipe.FlowControlUseInCalc; }

}  // namespace

TSolutionResiduals CheckSolution(TNetwork& network) {
  TSolutionResiduals r;
  const double density = network.ZoneFluid(1).density_kgs_m3;
  const double gravity_bar_per_m = density * kGravity_ms2 / 1e5;
  const int links = network.pNodeLinksCount();
  std::vector<double> imbalance(kMaxNodeIds + 1, 0.0);
  std::vector<double> loss_bar(kMaxPipes + 1, 0.0);
  std::vector<bool> valvePipe(kMaxPipes + 1, false);
  // The grade a reference holds, in bar above the datum; NaN for a joint.
  std::vector<double> grade_bar(kMaxNodeIds + 1, std::numeric_limits<double>::quiet_NaN());
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    const TNode& node = network.GetNode(id);
    if (node.NodeType == TNodeType::Tank) {
      grade_bar[static_cast<std::size_t>(id)] =
          node.Surface_Pressure_Bar_g + gravity_bar_per_m * (node.LiquidLevel_m + node.Elevation_m);
    } else if (node.NodeType == TNodeType::EndPressure) {
      grade_bar[static_cast<std::size_t>(id)] = node.Surface_Pressure_Bar_g + gravity_bar_per_m * node.Elevation_m;
    }
  }
  bool firstValve = true;
  for (int k = 1; k <= links; ++k) {
    const TNodeLink link = network.GetNodeLink(k);
    // The valve's loss as the solve left it: the recalculation clears it.
    const double valveLoss_bar = network.GetPipe(link.PipeId).FlowControlLoss_Bar;
    network.RecalculatePipe(link.PipeId, link);
    const TPipe& pipe = network.GetPipe(link.PipeId);
    imbalance[static_cast<std::size_t>(link.FromNodeId)] -= pipe.FlowUncompressed_m3s;
    imbalance[static_cast<std::size_t>(link.ToNodeId)] += pipe.FlowUncompressed_m3s;
    // A fixed loss without flow is lost from the pipe's start to its end, as
    // the solve's equations take it where they hold it (its shown losses
    // leave it out); a branch to a dead end carries nothing and loses nothing.
    const double fixedLossAtNoFlow_m =
        network.IsPipeOnLoopOrPathBetweenReferences(link.PipeId) ? pipe.FixedLossAtNoFlow_mHd_Fluid(density) : 0.0;
    loss_bar[static_cast<std::size_t>(link.PipeId)] =
        (pipe.TotalPressureLossWithoutElevationChange_mHd + fixedLossAtNoFlow_m) * gravity_bar_per_m;
    if (!HasValveInUse(pipe)) continue;
    valvePipe[static_cast<std::size_t>(link.PipeId)] = true;
    ++r.Valves;
    const TFlowControl& valve = pipe.FlowControl;
    r.LeastValveLoss_bar = firstValve ? valveLoss_bar : std::min(r.LeastValveLoss_bar, valveLoss_bar);
    firstValve = false;
    if (valve.ControlType == TControlType::FCV) {
      r.ValveFlow_m3s = std::max(r.ValveFlow_m3s, std::fabs(pipe.FlowUncompressed_m3s - valve.FlowControl_m3s));
      continue;
    }
    const int held = valve.ControlType == TControlType::PRV ? link.ToNodeId : link.FromNodeId;
    const TNode& node = network.GetNode(held);
    r.ValvePressure_bar = std::max(r.ValvePressure_bar, std::fabs(node.Pressure_Bar_g - valve.RegulatedPressure_Bar_g));
    grade_bar[static_cast<std::size_t>(held)] = valve.RegulatedPressure_Bar_g + gravity_bar_per_m * node.Elevation_m;
  }
  bool firstJoint = true;
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    const TNode& node = network.GetNode(id);
    if (node.NodeType != TNodeType::Joint) continue;
    const double net = imbalance[static_cast<std::size_t>(id)] - node.JointDischarge_m3s + node.JointSupply_m3s;
    r.Continuity_m3s = std::max(r.Continuity_m3s, std::fabs(net));
    if (network.GetNumberOfInFlowPipes(id) + network.GetNumberOfOutFlowPipes(id) == 0) continue;
    r.LowestJointPressure_bar_g =
        firstJoint ? node.Pressure_Bar_g : std::min(r.LowestJointPressure_bar_g, node.Pressure_Bar_g);
    firstJoint = false;
  }

  // A breadth-first tree from all references at once; node 0 stands for
  // them. Valve pipes are left out: their loss is free.
  auto isReference = [&](int id) { return !std::isnan(grade_bar[static_cast<std::size_t>(id)]); };
  auto at = [&](int id) { return isReference(id) ? 0 : id; };
  std::vector<std::vector<int>> linksAt(kMaxNodeIds + 1);
  for (int k = 1; k <= links; ++k) {
    const TNodeLink link = network.GetNodeLink(k);
    if (valvePipe[static_cast<std::size_t>(link.PipeId)]) continue;
    linksAt[static_cast<std::size_t>(at(link.FromNodeId))].push_back(k);
    linksAt[static_cast<std::size_t>(at(link.ToNodeId))].push_back(k);
  }
  std::vector<int> parentLink(kMaxNodeIds + 1, -1);
  std::vector<int> depth(kMaxNodeIds + 1, 0);
  std::vector<bool> inTree(links + 1, false);
  parentLink[0] = 0;
  std::deque<int> queue{0};
  while (!queue.empty()) {
    const int node = queue.front();
    queue.pop_front();
    for (const int k : linksAt[static_cast<std::size_t>(node)]) {
      const TNodeLink link = network.GetNodeLink(k);
      const int a = at(link.FromNodeId);
      const int other = a == node ? at(link.ToNodeId) : a;
      if (parentLink[static_cast<std::size_t>(other)] != -1) continue;
      parentLink[static_cast<std::size_t>(other)] = k;
      depth[static_cast<std::size_t>(other)] = depth[static_cast<std::size_t>(node)] + 1;
      inTree[static_cast<std::size_t>(k)] = true;
      queue.push_back(other);
    }
  }
  // The grade falls along a pipe by its loss: walking a pipe from its
  // from-node adds the loss, against it subtracts it. Around the cycle of
  // each link outside the tree the losses add up to the grade of the
  // reference the walk leaves less that of the reference it reaches
  // (nothing for a closed cycle that meets no reference).
  for (int k = 1; k <= links; ++k) {
    const TNodeLink closing = network.GetNodeLink(k);
    if (inTree[static_cast<std::size_t>(k)] || valvePipe[static_cast<std::size_t>(closing.PipeId)]) continue;
    double sum = loss_bar[static_cast<std::size_t>(closing.PipeId)];
    double references = 0;
    // From the closing link's to-node up the tree and from its from-node up
    // the tree to where they meet: the walk goes from -> to, then up from
    // the to-end, and down to the from-end.
    int up = closing.ToNodeId;  // real node ids: the reference end is kept
    int down = closing.FromNodeId;
    auto climb = [&](int& node, double sign) {
      const TNodeLink link = network.GetNodeLink(parentLink[static_cast<std::size_t>(at(node))]);
      const bool forward = at(link.FromNodeId) == at(node);
      sum += sign * (forward ? 1 : -1) * loss_bar[static_cast<std::size_t>(link.PipeId)];
      node = forward ? link.ToNodeId : link.FromNodeId;
    };
    while (at(up) != at(down)) {
      if (depth[static_cast<std::size_t>(at(up))] >= depth[static_cast<std::size_t>(at(down))]) {
        climb(up, 1);
      } else {
        climb(down, -1);
      }
    }
    if (at(up) == 0 && up != down) {
      // The walk ends at reference `up` after starting from reference `down`.
      references = grade_bar[static_cast<std::size_t>(down)] - grade_bar[static_cast<std::size_t>(up)];
      ++r.TankPaths;
    } else {
      ++r.Cycles;
    }
    r.Energy_bar = std::max(r.Energy_bar, std::fabs(sum - references));
  }
  // The loops the solve balanced, walked from their first pipe (from its
  // reference when a pseudo loop's first pipe ends at one). A loop through a
  // pipe that only the solve held (a valve's stand-in) is left out.
  for (int L = 1; L <= network.PipeLoopsCount; ++L) {
    bool open = network.PipeLoopsPipeCount[L] > 0;
    for (int i = 1; i <= network.PipeLoopsPipeCount[L] && open; ++i) {
      open = LinkOf(network, network.PipeLoops(L, i)).PipeId > 0;
    }
    if (!open) continue;
    const TNodeLink first = LinkOf(network, network.PipeLoops(L, 1));
    const int start = !isReference(first.FromNodeId) && isReference(first.ToNodeId) ? first.ToNodeId : first.FromNodeId;
    int current = start;
    double sum = 0;
    for (int i = 1; i <= network.PipeLoopsPipeCount[L]; ++i) {
      const int pipeId = network.PipeLoops(L, i);
      const TNodeLink link = LinkOf(network, pipeId);
      if (link.FromNodeId == current) {
        sum += loss_bar[static_cast<std::size_t>(pipeId)];
        current = link.ToNodeId;
      } else if (link.ToNodeId == current) {
        sum -= loss_bar[static_cast<std::size_t>(pipeId)];
        current = link.FromNodeId;
      } else {
        r.LoopsWalk = false;
      }
    }
    double references = 0;
    if (current != start) {
      if (!isReference(start) || !isReference(current)) r.LoopsWalk = false;
      references = grade_bar[static_cast<std::size_t>(start)] - grade_bar[static_cast<std::size_t>(current)];
    }
    r.LoopEnergy_bar = std::max(r.LoopEnergy_bar, std::fabs(sum - references));
  }
  return r;
}

}  // namespace corvane::testing
