// Looped water networks at capacity, drawn as a user would draw them: seeded
// random lattices of 1000 pipes fed by three tanks. Every one is connected
// and has a pressure reference, so the default method must solve it; the
// solution is checked without the solver's own words (CheckSolution):
// continuity at every joint, and the energy balance around every loop the
// solve balanced and around every fundamental cycle of a spanning tree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "network/network.h"
#include "support/grid_network.h"
#include "support/scripted_prompt.h"
#include "support/solution_check.h"

namespace corvane::testing {
namespace {

// Says Yes to every question and OK to every box.
class TYesPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& /*request*/) override { return TModalResult::mrYes; }
};

// The solve's log, for a failure message: its head and its tail.
std::string LogExcerpt(const TMemoryLog& log, const TMemoryLog& privateLog) {
  std::string text;
  for (std::size_t i = 0; i < log.Count(); ++i) {
    if (i < 12 || i + 25 > log.Count()) text += log.Line(i) + "\n";
  }
  for (std::size_t i = 0; i < privateLog.Count() && i < 20; ++i) text += privateLog.Line(i) + "\n";
  return text;
}

// Solves the network by its method, Yes to every question: solved, and the
// solution verified; otherwise the log's head and tail.
::testing::AssertionResult SolvesWithAVerifiedSolution(TNetwork& network) {
  bool solved = false;
  bool solutionOk = false;
  TMemoryLog log;
  TMemoryLog privateLog;
  TYesPrompt prompt;
  network.SolveNetwork(solved, solutionOk, log, privateLog, prompt);
  if (solved && solutionOk) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << (solved ? "solved, not verified:\n" : "not solved:\n")
                                       << LogExcerpt(log, privateLog);
}

class LatticeAtCapacity : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(LatticeAtCapacity, SolvesByTheDefaultMethodWithAVerifiedSolution) {
  auto network = std::make_unique<TNetwork>();
  ASSERT_EQ(BuildLatticeNetwork(*network, GetParam()), 1000);
  ASSERT_EQ(network->ConfigOptions.MethodOfSolution, TMethodOfSolution::LinearTheoryThenNewton);
  ASSERT_TRUE(SolvesWithAVerifiedSolution(*network));
  EXPECT_EQ(network->PipeLoopsJointsCount + network->PipeLoopsCount, 1000);

  const TSolutionResiduals r = CheckSolution(*network);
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

// ---- Generated networks with elevations, tanks on two edges and devices ----

std::string GeneratedLatticeName(int n) {
  constexpr const char* kNames[] = {"NoDevice", "OneValve", "Several"};
  const TDeviceLatticeOptions options = GeneratedLatticeOptions(n);
  return std::string(kNames[(n - 1) % 3]) + std::to_string(options.Pipes) + "Seed" + std::to_string(n);
}

// The independent check of a solved network: continuity and energy balance
// within the solve's tolerances, every valve at its setting and active (some
// loss left to it), every joint above 1 bar g.
TSolutionResiduals ExpectBalancedWithValvesAtTheirSettings(TNetwork& network) {
  const TSolutionResiduals r = CheckSolution(network);
  const double density = network.ZoneFluid(1).density_kgs_m3;
  EXPECT_LE(r.Continuity_m3s * density, network.MatrixEquations.MinFlowTermsAccuracy_kgs);
  EXPECT_TRUE(r.LoopsWalk);
  const double tolerance_bar = network.MatrixEquations.MinHeadTermsAccuracy_bar;
  EXPECT_LE(r.LoopEnergy_bar, tolerance_bar);
  EXPECT_LE(r.Energy_bar, 5 * tolerance_bar);
  EXPECT_LE(r.ValvePressure_bar, 1e-12);
  EXPECT_LE(r.ValveFlow_m3s, 1e-15);
  if (r.Valves > 0) {
    EXPECT_GT(r.LeastValveLoss_bar, 0.01);
  }
  EXPECT_GT(r.LowestJointPressure_bar_g, 1.0);
  return r;
}

class GeneratedLattice : public ::testing::TestWithParam<int> {};

TEST_P(GeneratedLattice, SolvesWithEveryValveAtItsSetting) {
  const TDeviceLatticeOptions options = GeneratedLatticeOptions(GetParam());
  auto network = std::make_unique<TNetwork>();
  const int pipes = BuildDeviceLatticeNetwork(*network, options);
  ASSERT_LE(pipes, options.Pipes);
  ASSERT_GE(pipes, options.Pipes - 3);  // room for the stand-ins of PRVs and BPVs
  bool valid = false;
  std::string message;
  int pipeId = 0;
  int nodeId = 0;
  network->IsNetworkOkToCalculate(valid, message, pipeId, nodeId);
  ASSERT_TRUE(valid) << message << " pipe " << pipeId << " node " << nodeId;

  ASSERT_TRUE(SolvesWithAVerifiedSolution(*network));

  const TSolutionResiduals r = ExpectBalancedWithValvesAtTheirSettings(*network);
  EXPECT_EQ(r.Valves > 0, options.Devices != TLatticeDevices::None);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedLattice, ::testing::Range(1, 67),
                         [](const auto& info) { return GeneratedLatticeName(info.param); });

// ---- Networks that failed before ----

std::filesystem::path SolveFixture(const std::string& name) {
  return std::filesystem::path(CORVANE_NETWORK_FIXTURES_DIR) / "solve" / name;
}

// Where a pseudo loop's equation walk starts and ends, and whether it is
// listed from its far end (its first pipe ends at the reference it starts
// from).
struct TPseudoLoopEnds {
  int Start = 0;
  int End = 0;
  bool FromFarEnd = false;
};

TPseudoLoopEnds PseudoLoopEnds(const TNetwork& n, int L) {
  auto reference = [&](int id) {
    const TNodeType type = n.GetNode(id).NodeType;
    return type == TNodeType::Tank || type == TNodeType::EndPressure;
  };
  TPseudoLoopEnds ends;
  int current = 0;
  for (int i = 1; i <= n.PipeLoopsPipeCount[L]; ++i) {
    int from = 0;
    int to = 0;
    n.GetPipeNodes(n.PipeLoops(L, i), from, to);
    if (i == 1) {
      ends.FromFarEnd = !reference(from) && reference(to);
      ends.Start = current = ends.FromFarEnd ? to : from;
    }
    current = from == current ? to : from;
  }
  ends.End = current;
  return ends;
}

// A grid of 105 pipes (8 x 8 joints) fed from tanks on its left and right
// edges, and from tank 68, 20 m higher, through a PRV on pipe 105 that holds
// joint 1 at the grade of the other tanks. While it is solved joint 1 is a
// pressure reference. The search from joint 1 finds the path to tank 66
// (listed from the tank: P103, P66, ..., P3, P1), and the search from tank 66
// the way round the lattice back to joint 1, listed from joint 1 (P1, P3,
// ..., P80, P103: its first pipe ends at joint 1). Read with its first pipe
// walked forwards, that second path counted as a new loop while its equation
// was not one: the loop set lacked a real loop, and the solve ended "Network
// was not solved" (numerically singular at every start value). It is
// refused now and the grid solves.
TEST(SolveReproducers, ATankFedGridWithOnePrvSolvesWithThePrvActive) {
  auto network = std::make_unique<TNetwork>();
  TScriptedPrompt quiet;
  ASSERT_TRUE(network->LoadSystemFile(SolveFixture("tank_fed_grid_with_one_prv.cvn"), quiet));
  ASSERT_EQ(network->GetPipe(105).FlowControl.ControlType, TControlType::PRV);
  {
    // The loops of the solve, with the PRV taken out, and the second path.
    TMemoryLog log;
    TYesPrompt prompt;
    network->SortNodeLinksByPipeId();
    ASSERT_TRUE(network->RemoveAllFixedControls(log, true));
    network->PipeLoopsGenerateAllLoops(log, prompt);
    EXPECT_EQ(network->PipeLoopsJointsCount + network->PipeLoopsCount, network->pNodeLinksCount());
    const int path = network->PipeLoopCreate();
    for (const int pipe : {1, 3, 5, 7, 9, 12, 24, 37, 51, 63, 77, 90, 92, 80, 103}) {
      network->PipeLoopAddPipe(path, pipe);
    }
    const TPseudoLoopEnds ends = PseudoLoopEnds(*network, path);
    EXPECT_TRUE(ends.FromFarEnd);
    EXPECT_EQ(ends.Start, 1);
    EXPECT_EQ(ends.End, 66);
    bool unique = true;
    network->PipeLoopsIsUniqueAgainstPriorLoopsAfterGuassElim(path, unique);
    EXPECT_FALSE(unique);
    network->PipeLoopsRemoveAllLoops();
    network->RestoreAllFixedControls(log);
  }
  ASSERT_TRUE(SolvesWithAVerifiedSolution(*network));
  EXPECT_EQ(ExpectBalancedWithValvesAtTheirSettings(*network).Valves, 1);
}

// The same grid with its PRV set above what its tank supplies has no
// solution with the PRV at its setting: the solve says so as before.
TEST(SolveReproducers, APrvSetAboveItsSupplyKeepsItsMessage) {
  auto network = std::make_unique<TNetwork>();
  TScriptedPrompt quiet;
  ASSERT_TRUE(network->LoadSystemFile(SolveFixture("tank_fed_grid_with_one_prv.cvn"), quiet));
  network->GetPipe(105).FlowControl.RegulatedPressure_Bar_g = 15.0;
  bool solved = true;
  bool solutionOk = true;
  TMemoryLog log;
  TMemoryLog privateLog;
  TYesPrompt prompt;
  network->SolveNetwork(solved, solutionOk, log, privateLog, prompt);
  EXPECT_FALSE(solved);
  const std::vector<std::string>& lines = log.Lines();
  for (const char* line : {"The PRV pressure setting cannot be higher than the upstream pressure.",
                           "Reduce the PRV pressure setting from 15.0000 bar.g (or remove the PRV).",
                           ">>> System not solved. Control valve settings not met."}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << LogExcerpt(log, privateLog);
  }
}

// A lattice of 1000 pipes fed by three tanks, with pipe 767 (100 mm, 62 m)
// in the critical band (Re about 2900). Newton balances the loops to 8.9e-6
// bar, within its tolerance of 1e-5 bar; the pipes' losses, taken one by one
// against the node pressures carried out from the tanks, are out by up to
// 2.05e-5 bar (pipe 767) against the final tolerance of 1.8e-5 bar. Refined
// to loops ten times tighter, the solution verifies.
TEST(SolveReproducers, ALatticeWithAPipeInTheCriticalBandVerifiesAfterTheFinalBalance) {
  auto network = std::make_unique<TNetwork>();
  ASSERT_EQ(BuildLatticeNetwork(*network, 969), 1000);
  bool solved = false;
  bool solutionOk = false;
  TMemoryLog log;
  TMemoryLog privateLog;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;  // the reversal of negative flows
  network->SolveNetwork(solved, solutionOk, log, privateLog, prompt);
  ASSERT_TRUE(solved);
  EXPECT_TRUE(solutionOk) << LogExcerpt(log, privateLog);
  const std::vector<std::string>& lines = log.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Loops Balanced to 0.00000888 bar"), lines.end());
  const auto refining =
      std::find(lines.begin(), lines.end(),
                "Pipe losses do not balance the node pressures within the final tolerance. Refining...");
  ASSERT_NE(refining, lines.end());
  EXPECT_NE(std::find(refining, lines.end(), ">>> Solution Verified."), lines.end());
  const TPipe& critical = network->GetPipe(767);
  EXPECT_GT(critical.ReynoldsNumber, 2300);
  EXPECT_LT(critical.ReynoldsNumber, 3500);
  EXPECT_LE(network->HighestPressureBalancingToleranceFinal_bar, 1.8e-5);
  EXPECT_DOUBLE_EQ(network->MatrixEquations.MinHeadTermsAccuracy_bar, 1e-6);
  ExpectBalancedWithValvesAtTheirSettings(*network);
  // No box but the reversal's question.
  for (const TPromptRequest& asked : prompt.Asked()) {
    EXPECT_EQ(asked.Text.find("SOLUTION IS NOT VALID"), std::string::npos);
  }
}

}  // namespace
}  // namespace corvane::testing
