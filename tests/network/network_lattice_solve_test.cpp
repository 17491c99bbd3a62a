// Looped water networks at capacity, drawn as a user would draw them: seeded
// random lattices of 1000 pipes fed by three tanks. Every one is connected
// and has a pressure reference, so the default method must solve it; the
// solution is checked here without the solver's own words: continuity at
// every joint from the pipes' flows and the joints' demands, and the energy
// balance around every loop the solve balanced and around every fundamental
// cycle of a spanning tree (all tanks taken as one root), from the pipes'
// losses at their solved flows and the tanks' hydraulic grade lines taken
// from their input data.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "network/network.h"
#include "support/grid_network.h"

namespace corvane::testing {
namespace {

constexpr double kGravity_ms2 = 9.80665;

// Says Yes to every question and OK to every box.
class TYesPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& /*request*/) override { return TModalResult::mrYes; }
};

struct TResiduals {
  double Continuity_m3s = 0;  // largest imbalance at a joint
  double Energy_bar = 0;      // largest imbalance around a fundamental cycle
  double LoopEnergy_bar = 0;  // largest imbalance around a loop of the solve
  bool LoopsWalk = true;      // every loop of the solve is a closed walk or a walk between two tanks
  int Cycles = 0;
  int TankPaths = 0;
};

// The hydraulic grade line of a tank from its data, in bar above the datum.
double TankGrade_bar(const TNode& tank, double density) {
  return tank.Surface_Pressure_Bar_g + density * kGravity_ms2 * (tank.LiquidLevel_m + tank.Elevation_m) / 1e5;
}

TNodeLink LinkOf(const TNetwork& network, int pipeId) {
  for (int k = 1; k <= network.pNodeLinksCount(); ++k) {
    if (network.GetNodeLink(k).PipeId == pipeId) return network.GetNodeLink(k);
  }
  return {};
}

TResiduals CheckSolution(TNetwork& network) {
  TResiduals r;
  const double density = network.ZoneFluid(1).density_kgs_m3;
  const int links = network.pNodeLinksCount();
  std::vector<double> imbalance(kMaxNodeIds + 1, 0.0);
  std::vector<double> friction_bar(kMaxPipes + 1, 0.0);
  for (int k = 1; k <= links; ++k) {
    const TNodeLink link = network.GetNodeLink(k);
    network.RecalculatePipe(link.PipeId, link);
    const TPipe& pipe = network.GetPipe(link.PipeId);
    imbalance[static_cast<std::size_t>(link.FromNodeId)] -= pipe.FlowUncompressed_m3s;
    imbalance[static_cast<std::size_t>(link.ToNodeId)] += pipe.FlowUncompressed_m3s;
    friction_bar[static_cast<std::size_t>(link.PipeId)] =
        pipe.TotalPressureLossWithoutElevationChange_mHd * density * kGravity_ms2 / 1e5;
  }
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    const TNode& node = network.GetNode(id);
    if (node.NodeType != TNodeType::Joint) continue;
    const double net = imbalance[static_cast<std::size_t>(id)] - node.JointDischarge_m3s + node.JointSupply_m3s;
    r.Continuity_m3s = std::max(r.Continuity_m3s, std::fabs(net));
  }

  // A breadth-first tree from all tanks at once; node 0 stands for them.
  auto isTank = [&](int id) { return network.GetNode(id).NodeType == TNodeType::Tank; };
  auto at = [&](int id) { return isTank(id) ? 0 : id; };
  std::vector<std::vector<int>> linksAt(kMaxNodeIds + 1);
  for (int k = 1; k <= links; ++k) {
    const TNodeLink link = network.GetNodeLink(k);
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
  // The grade falls along a pipe by its friction loss: walking a pipe from
  // its from-node adds the loss, against it subtracts it. Around the cycle of
  // each link outside the tree the losses add up to the grade of the tank
  // the walk leaves less that of the tank it reaches (nothing for a closed
  // cycle that meets no tank).
  for (int k = 1; k <= links; ++k) {
    if (inTree[static_cast<std::size_t>(k)]) continue;
    const TNodeLink closing = network.GetNodeLink(k);
    double sum = friction_bar[static_cast<std::size_t>(closing.PipeId)];
    double tanks = 0;
    // From the closing link's to-node up the tree and from its from-node up
    // the tree to where they meet: the walk goes from -> to, then up from
    // the to-end, and down to the from-end.
    int up = closing.ToNodeId;  // real node ids: the tank end is kept
    int down = closing.FromNodeId;
    auto climb = [&](int& node, double sign) {
      const TNodeLink link = network.GetNodeLink(parentLink[static_cast<std::size_t>(at(node))]);
      const bool forward = at(link.FromNodeId) == at(node);
      sum += sign * (forward ? 1 : -1) * friction_bar[static_cast<std::size_t>(link.PipeId)];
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
      // The walk ends at tank `up` after starting from tank `down`.
      tanks = TankGrade_bar(network.GetNode(down), density) - TankGrade_bar(network.GetNode(up), density);
      ++r.TankPaths;
    } else {
      ++r.Cycles;
    }
    r.Energy_bar = std::max(r.Energy_bar, std::fabs(sum - tanks));
  }
  // The loops the solve balanced, walked from their first pipe (from its
  // tank when a pseudo loop's first pipe ends at one).
  for (int L = 1; L <= network.PipeLoopsCount; ++L) {
    const TNodeLink first = LinkOf(network, network.PipeLoops(L, 1));
    const int start = !isTank(first.FromNodeId) && isTank(first.ToNodeId) ? first.ToNodeId : first.FromNodeId;
    int current = start;
    double sum = 0;
    for (int i = 1; i <= network.PipeLoopsPipeCount[L]; ++i) {
      const int pipeId = network.PipeLoops(L, i);
      const TNodeLink link = LinkOf(network, pipeId);
      if (link.FromNodeId == current) {
        sum += friction_bar[static_cast<std::size_t>(pipeId)];
        current = link.ToNodeId;
      } else if (link.ToNodeId == current) {
        sum -= friction_bar[static_cast<std::size_t>(pipeId)];
        current = link.FromNodeId;
      } else {
        r.LoopsWalk = false;
      }
    }
    double tanks = 0;
    if (current != start) {
      if (!isTank(start) || !isTank(current)) r.LoopsWalk = false;
      tanks = TankGrade_bar(network.GetNode(start), density) - TankGrade_bar(network.GetNode(current), density);
    }
    r.LoopEnergy_bar = std::max(r.LoopEnergy_bar, std::fabs(sum - tanks));
  }
  return r;
}

class LatticeAtCapacity : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(LatticeAtCapacity, SolvesByTheDefaultMethodWithAVerifiedSolution) {
  auto network = std::make_unique<TNetwork>();
  ASSERT_EQ(BuildLatticeNetwork(*network, GetParam()), 1000);
  ASSERT_EQ(network->ConfigOptions.MethodOfSolution, TMethodOfSolution::LinearTheoryThenNewton);
  bool solved = false;
  bool solutionOk = false;
  TMemoryLog log;
  TMemoryLog privateLog;
  TYesPrompt prompt;
  network->SolveNetwork(solved, solutionOk, log, privateLog, prompt);
  std::string text;
  for (std::size_t i = 0; i < log.Count(); ++i) {
    if (i < 12 || i + 12 > log.Count()) text += log.Line(i) + "\n";
  }
  for (std::size_t i = 0; i < privateLog.Count() && i < 20; ++i) text += privateLog.Line(i) + "\n";
  ASSERT_TRUE(solved) << text;
  EXPECT_TRUE(solutionOk) << text;
  EXPECT_EQ(network->PipeLoopsJointsCount + network->PipeLoopsCount, 1000);

  const TResiduals r = CheckSolution(*network);
  const double density = network->ZoneFluid(1).density_kgs_m3;
  EXPECT_EQ(r.Cycles + r.TankPaths, 1000 - network->PipeLoopsJointsCount);
  EXPECT_LE(r.Continuity_m3s * density, network->MatrixEquations.MinFlowTermsAccuracy_kgs);
  EXPECT_TRUE(r.LoopsWalk);
  const double tolerance_bar = network->MatrixEquations.MinHeadTermsAccuracy_bar;
  EXPECT_LE(r.LoopEnergy_bar, tolerance_bar);
  // A fundamental cycle adds up several of the solve's loops, each within
  // the tolerance.
  EXPECT_LE(r.Energy_bar, 5 * tolerance_bar);
  RecordProperty("loop_energy_residual_bar", std::to_string(r.LoopEnergy_bar));
  RecordProperty("cycle_energy_residual_bar", std::to_string(r.Energy_bar));
}

INSTANTIATE_TEST_SUITE_P(Seeds, LatticeAtCapacity, ::testing::Range<std::uint32_t>(1, 25));

}  // namespace
}  // namespace corvane::testing
