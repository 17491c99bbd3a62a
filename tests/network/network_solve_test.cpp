// The solve end to end: SolveNetwork with its drivers on small networks
// built in code. Expected flows and pressures come from independent
// calculations (python3, Colebrook-White in the form 1/sqrt(f) = 1.14 -
// 2 log10(e/D + 9.35/(Re sqrt(f))), g = 9.80665), noted at each case.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engineering/units.h"
#include "network/network.h"
#include "network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;
using testing::TScriptedPrompt;
using Lines = std::vector<std::string>;

Lines LogLines(const TMemoryLog& log) {
  Lines lines;
  for (std::size_t i = 0; i < log.Count(); ++i) lines.push_back(log.Line(i));
  return lines;
}

void SetWater(TNetwork& network) {
  TFluid& water = network.ZoneFluid(1);
  water.density_kgs_m3 = 998.0;
  water.centipoise = 1.002;
}

// Tank 1 (elevation 20 m) -> pipe 1 (250 m, 102.26 mm bore, 0.046 mm) ->
// tank 2 (elevation 0), both open at 0 bar g.
void BuildTwoTanks(TNetwork& network) {
  TNetworkBuilder b(network);
  SetWater(network);
  b.Tank(100, 100, 0, 0, 20.0);
  b.Tank(400, 100, 0, 0, 0.0);
  b.Pipe(1, 2, 250.0, 0.10226, 0.046e-3);
}

struct TSolveRun {
  bool solved = false;
  bool solutionOk = false;
  TMemoryLog log;
  TMemoryLog privateLog;
};

void Solve(TNetwork& network, TSolveRun& run, IPrompt& prompt) {
  network.SolveNetwork(run.solved, run.solutionOk, run.log, run.privateLog, prompt);
}

TEST(SolveNetworkTwoTanks, NewtonSolvesTheFlowThatLosesTheElevation) {
  TNetwork network;
  BuildTwoTanks(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  TScriptedPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_TRUE(run.solved);
  EXPECT_TRUE(run.solutionOk);
  // python3: Q = 0.0245957 m3/s gives 20.000 m of friction.
  EXPECT_NEAR(network.GetPipe(1).FlowUncompressed_m3s, 0.0245957, 1e-6);
  EXPECT_NEAR(network.GetPipe(1).PipeFrictionLoss_mHd_Fluid, 20.0, 1e-3);
  EXPECT_TRUE(network.solvedSuccessful);
  EXPECT_EQ(LogLines(run.privateLog),
            (Lines{"Solving network to accurate solution using Newton convergence.", " ",
                   "First find initial approximate solution using linear convergence."}));
  const std::string breakLine(123, '-');
  EXPECT_EQ(LogLines(run.log),
            (Lines{" ", "Found linear solution flow values. Refining...", "Final solution iterations: 3",
                   "Loops Balanced to 0.00000277 bar", " ",
                   // verification
                   " ", breakLine, ">>> Found final solution.",
                   ">>> Verifying pipe losses against node pressures at start and end of pipe... Passed.",
                   ">>> Solution Verified.",
                   // summary
                   " ", " ", "Final Solution Details:", breakLine, "Calculation Engine:",
                   "Method of Solution: Non-Compressible Flow [Accurate]",
                   "Method of Calculation: Darcy-Weisbach Equation", "Friction Model: Colebrook-White Friction Factors",
                   "    Flow Balance to: 0.000000000000 kg/sec", "    Node Pressure Balance to: 0.000002771276 bar",
                   " ", "    Largest 'Loop' Resistance Loss balanced is: 1.957404568724 bar", " ",
                   "    Loop Pressure Balance (absolute) to: 0.000010000000 bar", " ",
                   "    Loop Pressure Balance (percentage) to: 0.0005%", " ", breakLine, "Configuration:", " ",
                   "Pipes: 1", "Tanks: 2", "Join Points: 0", "Demand Pressures: 0", "Pumps: 0", "Components: 0",
                   "Control Valves: 0", "Overall Volumes:", "Flow Demands In: 0.0000 m³/sec",
                   "Flow Demands Out: 0.0000 m³/sec", "Flow Controls: 0.0000 m³/sec",
                   "System Volume: 2.053 m³ (does not include any closed pipes)", " ",
                   "Total Friction Losses in all pipes is: 19.999972 m.hd",
                   "Total Fitting Losses in all pipes is: 0.000000 m.hd",
                   "Total Component Losses in all pipes is: 0.000000 m.hd",
                   "Total Control Valve Losses in all pipes is: 0.000000 m.hd", " ",
                   "Lowest Pressure at any node is: 0.000000 bar.g (1 ())",
                   "Highest Pressure at any node is: 0.000000 bar.g ()", " ", "Lowest Elevation of any node is: 0.000 m ()",
                   "Highest Elevation of any node is: 20.000 m ()", " "}));
  // The loop resistance is the friction loss of the one pseudo loop (19.99997 m of water, 1.9574 bar).
  EXPECT_EQ(network.PipeLoopsCount, 1);
  EXPECT_EQ(network.getIterationCountTotal(), network.MatrixEquations.IterationCountTotal);
}

}  // namespace
}  // namespace corvane
