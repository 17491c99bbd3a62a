// Looped water networks at capacity, drawn as a user would draw them: seeded
// random lattices of 1000 pipes fed by three tanks. Every one is connected
// and has a pressure reference, so the default method must solve it; the
// solution is checked without the solver's own words (CheckSolution):
// continuity at every joint, and the energy balance around every loop the
// solve balanced and around every fundamental cycle of a spanning tree.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "network/network.h"
#include "support/grid_network.h"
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

  const TSolutionResiduals r = CheckSolution(*network);
  const double density = network->ZoneFluid(1).density_kgs_m3;
  EXPECT_LE(r.Continuity_m3s * density, network->MatrixEquations.MinFlowTermsAccuracy_kgs);
  EXPECT_TRUE(r.LoopsWalk);
  const double tolerance_bar = network->MatrixEquations.MinHeadTermsAccuracy_bar;
  EXPECT_LE(r.LoopEnergy_bar, tolerance_bar);
  EXPECT_LE(r.Energy_bar, 5 * tolerance_bar);
  // Every valve holds its setting with some loss left to it: it is active.
  EXPECT_EQ(r.Valves > 0, options.Devices != TLatticeDevices::None);
  EXPECT_LE(r.ValvePressure_bar, 1e-12);
  EXPECT_LE(r.ValveFlow_m3s, 1e-15);
  if (r.Valves > 0) {
    EXPECT_GT(r.LeastValveLoss_bar, 0.01);
  }
  EXPECT_GT(r.LowestJointPressure_bar_g, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedLattice, ::testing::Range(1, 67),
                         [](const auto& info) { return GeneratedLatticeName(info.param); });

}  // namespace
}  // namespace corvane::testing
