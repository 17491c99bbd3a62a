// The solve end to end: SolveNetwork with its drivers on small networks
// built in code. Expected flows and pressures come from independent
// calculations (python3, Colebrook-White in the form 1/sqrt(f) = 1.14 -
// 2 log10(e/D + 9.35/(Re sqrt(f))), g = 9.80665), noted at each case.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engineering/number_format.h"
#include "engineering/units.h"
#include "items/orifice.h"
#include "network/calculate_command.h"
#include "network/network.h"
#include "support/counted_workers.h"
#include "support/grid_network.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::AddValve;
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
  EXPECT_EQ(LogLines(run.privateLog), (Lines{"Solving network to accurate solution using Newton convergence.", " ",
                                             "First find initial approximate solution using linear convergence."}));
  const std::string breakLine(123, '-');
  EXPECT_EQ(
      LogLines(run.log),
      (Lines{" ", "Found linear solution flow values. Refining...", "Final solution iterations: 3",
             "Loops Balanced to 0.00000277 bar", " ",
             // verification
             " ", breakLine, ">>> Found final solution.",
             ">>> Verifying pipe losses against node pressures at start and end of pipe... Passed.",
             ">>> Solution Verified.",
             // summary
             " ", " ", "Final Solution Details:", breakLine,
             "Calculation Engine:", "Method of Solution: Non-Compressible Flow [Accurate]",
             "Method of Calculation: Darcy-Weisbach Equation", "Friction Model: Colebrook-White Friction Factors",
             "    Flow Balance to: 0.000000000000 kg/sec", "    Node Pressure Balance to: 0.000002771276 bar", " ",
             "    Largest 'Loop' Resistance Loss balanced is: 1.957404568724 bar", " ",
             "    Loop Pressure Balance (absolute) to: 0.000010000000 bar", " ",
             "    Loop Pressure Balance (percentage) to: 0.0005%", " ", breakLine, "Configuration:", " ", "Pipes: 1",
             "Tanks: 2", "Join Points: 0", "Demand Pressures: 0", "Pumps: 0", "Components: 0", "Control Valves: 0",
             "Overall Volumes:", "Flow Demands In: 0.0000 m³/sec", "Flow Demands Out: 0.0000 m³/sec",
             "Flow Controls: 0.0000 m³/sec", "System Volume: 2.053 m³ (does not include any closed pipes)", " ",
             "Total Friction Losses in all pipes is: 19.999972 m.hd",
             "Total Fitting Losses in all pipes is: 0.000000 m.hd",
             "Total Component Losses in all pipes is: 0.000000 m.hd",
             "Total Control Valve Losses in all pipes is: 0.000000 m.hd", " ",
             "Lowest Pressure at any node is: 0.000000 bar.g (1 ())",
             "Highest Pressure at any node is: 0.000000 bar.g (1 ())", " ",
             "Lowest Elevation of any node is: 0.000 m ()", "Highest Elevation of any node is: 20.000 m ()", " "}));
  // The loop resistance is the friction loss of the one pseudo loop (19.99997 m of water, 1.9574 bar).
  EXPECT_EQ(network.PipeLoopsCount, 1);
  EXPECT_EQ(network.getIterationCountTotal(), network.MatrixEquations.IterationCountTotal);
}

// ---- Looped networks against tests/network/solve_reference.py ----

constexpr double kRoughness_m = 4.6e-5;

void ExpectFlows(TNetwork& network, const std::vector<std::pair<int, double>>& flows, double tolerance = 2e-6) {
  for (const auto& [pipeId, flow] : flows) {
    EXPECT_NEAR(network.GetPipe(pipeId).FlowUncompressed_m3s, flow, tolerance) << "pipe " << pipeId;
  }
}

void ExpectPressures(TNetwork& network, const std::vector<std::pair<int, double>>& pressures, double tolerance = 2e-4) {
  for (const auto& [nodeId, pressure] : pressures) {
    EXPECT_NEAR(network.GetNode(nodeId).Pressure_Bar_g, pressure, tolerance) << "node " << nodeId;
  }
}

void Discharge(TNetwork& network, int nodeId, double flow_m3s) {
  network.GetNode(nodeId).JointDischarge_m3s = flow_m3s;
}

// A pump in use of the given type.
TPump& AddTypedPump(TNetwork& network, int pipeId, TPumpType type) {
  TPipe& pipe = network.GetPipe(pipeId);
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = true;
  pipe.Pump->PumpType = type;
  return *pipe.Pump;
}

// T1 (30 m) feeds a ring J2-J3-J4-J5 with a cross pipe J2-J4; J4 drains to
// an end pressure E6 at 0.5 bar g; discharges at J3, J4, J5; pipe 8 (J3-J5)
// is closed.
void BuildLoopWithDemands(TNetwork& network) {
  TNetworkBuilder b(network);
  SetWater(network);
  b.Tank(100, 100, 0, 0, 30.0);
  b.Joint(200, 100, 0.0);
  b.Joint(300, 100, 2.0);
  b.Joint(300, 200, 1.0);
  b.Joint(200, 200, 0.0);
  b.EndPressure(400, 200, 0.5, 0.0);
  b.Pipe(1, 2, 300.0, 0.15, kRoughness_m);
  b.Pipe(2, 3, 200.0, 0.1, kRoughness_m);
  b.Pipe(3, 4, 150.0, 0.08, kRoughness_m);
  b.Pipe(5, 4, 250.0, 0.1, kRoughness_m);
  b.Pipe(2, 5, 180.0, 0.1, kRoughness_m);
  b.Pipe(2, 4, 400.0, 0.08, kRoughness_m);
  b.Pipe(4, 6, 100.0, 0.1, kRoughness_m);
  b.ClosedPipe(3, 5, 100.0, 0.1, kRoughness_m);
  Discharge(network, 3, 0.01);
  Discharge(network, 4, 0.015);
  Discharge(network, 5, 0.005);
}

class SolveNetworkLooped : public ::testing::TestWithParam<TMethodOfSolution> {};

TEST_P(SolveNetworkLooped, DemandsAndAClosedPipe) {
  TNetwork network;
  BuildLoopWithDemands(network);
  network.ConfigOptions.MethodOfSolution = GetParam();
  const bool newton = GetParam() == TMethodOfSolution::LinearTheoryThenNewton;
  TScriptedPrompt prompt;
  if (!newton) {
    // The linear approximation does not pass the Darcy-Weisbach check; the
    // linear driver verifies once and the solve's tail once more.
    for (int i = 0; i < 2; ++i) prompt.ExpectContaining(TMsgDlgType::mtInformation, "SOLUTION IS NOT VALID");
  }
  TSolveRun run;
  Solve(network, run, prompt);
  ASSERT_TRUE(run.solved);
  // Linear theory stops on its flow change, Newton on the loop balance.
  const double flowTolerance = newton ? 2e-6 : 2e-4;
  ExpectFlows(network,
              {{1, 0.041901684},
               {2, 0.017214688},
               {3, 0.007214688},
               {4, 0.011659189},
               {5, 0.016659189},
               {6, 0.008027806},
               {7, 0.011901684}},
              flowTolerance);
  if (newton) {
    EXPECT_TRUE(run.solutionOk);
    ExpectPressures(network, {{2, 1.995589178}, {3, 0.915009345}, {4, 0.621687496}, {5, 1.247534679}, {6, 0.5}});
  }
  // The equations, worked out by hand: continuity rows of joints 2..5 (a
  // pipe entering +1, leaving -1; the discharge in kg/s at 998 kg/m3 as the
  // known), then a row per loop walking its pipes (+ along, - against); the
  // pseudo loop runs from E6 (0.5 bar g) to T1 (30 m of water = 2.936111 bar)
  // and its known is the difference, -2.436111 bar.
  {
    using E = TMatrixElementEnum;
    const E o = E::zero, p = E::one, m = E::minus_one, h = E::HeadKqn, n = E::minus_HeadKqn;
    const std::vector<std::vector<E>> rows = {{p, m, o, o, m, m, o}, {o, p, m, o, o, o, o}, {o, o, p, p, o, p, m},
                                              {o, o, o, m, p, o, o}, {o, h, h, o, o, n, o}, {o, o, o, h, h, n, o},
                                              {n, o, o, o, o, n, n}};
    const double knowns[] = {0, 9.98, 14.97, 4.99, 0, 0, 0.5 - 30 * 998 * 9.80665 / 1e5};
    const TMatrixEquations& eq = network.MatrixEquations;
    EXPECT_EQ(eq.DimensionX, 7);
    for (int i = 1; i <= 7; ++i) {
      for (int j = 1; j <= 7; ++j) EXPECT_EQ(eq.QMatrix(i, j), rows[i - 1][j - 1]) << "row " << i << " col " << j;
      EXPECT_NEAR(static_cast<double>(eq.QKnowns[i]), knowns[i - 1], 1e-9) << "row " << i;
    }
    const std::vector<std::vector<int>> loops = {{2, 3, 6}, {5, 4, 6}, {7, 6, 1}};
    for (int l = 1; l <= network.PipeLoopsCount && l <= 3; ++l) {
      std::vector<int> pipes;
      for (int k = 1; k <= network.PipeLoopsPipeCount[l]; ++k) pipes.push_back(network.PipeLoops(l, k));
      EXPECT_EQ(pipes, loops[static_cast<std::size_t>(l - 1)]) << "loop " << l;
    }
  }
  // 4 joints + 3 loops = 7 open links: two real loops and one
  // pseudo loop between the tank and the end pressure.
  EXPECT_EQ(network.PipeLoopsCount, 3);
  EXPECT_EQ(network.PipeRealLoopCount, 2);
  EXPECT_EQ(network.PipePseudoLoopCount, 1);
  // The closed pipe stays closed, untouched and without flow.
  EXPECT_EQ(testing::ClosedPipeIds(network), std::vector<int>{8});
  EXPECT_EQ(network.GetPipe(8).FlowUncompressed_m3s, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Methods, SolveNetworkLooped,
                         ::testing::Values(TMethodOfSolution::LinearTheoryThenNewton,
                                           TMethodOfSolution::LinearTheoryOnly));

// ---- The final node balance ----

constexpr const char* kFinalBalanceRefining =
    "Pipe losses do not balance the node pressures within the final tolerance. Refining...";

bool HasLineIn(const Lines& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A Newton solution whose pipes do not all balance their end nodes within
// the final tolerance is refined with a loop tolerance ten times tighter
// before it is judged, and again while each refinement reaches its tighter
// balance; when it still does not balance (here a tolerance of nothing, which
// no solution meets), it is reported invalid once: one box, one verdict.
TEST(SolveNetworkFinalBalance, ABalanceThatCannotBeMetIsRefinedThenReportedOnce) {
  TNetwork network;
  BuildLoopWithDemands(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  network.ConfigOptions.NodeBalancingToleranceFinal_bar = 0;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                "SOLUTION IS NOT VALID: Failed solution verification\r\rMore information is provided at the end of the "
                "log file.\r");
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_TRUE(run.solved);
  EXPECT_FALSE(run.solutionOk);
  const Lines lines = LogLines(run.log);
  const auto refining = std::find(lines.begin(), lines.end(), kFinalBalanceRefining);
  ASSERT_NE(refining, lines.end());
  EXPECT_EQ(*(refining + 1), "Refining with the loop balance tolerance set to 0.00000100 bar");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), ">>> FAILED: Solution Invalid."), 1);
  // The verdict follows the refinement; the refined loops balance ten times tighter.
  EXPECT_GT(std::find(lines.begin(), lines.end(), ">>> FAILED: Solution Invalid."), refining);
  EXPECT_LE(network.MatrixEquations.FResultBestHeadBarAccuracy, 1e-6);
  EXPECT_TRUE(prompt.AllAnswered());
}

// A failure beyond the node balance (every node below a vapour pressure of
// 5 bar a) is reported as it was found, without a refinement: the same
// lines as the verification writes, the same box.
TEST(SolveNetworkFinalBalance, AFailureBeyondTheBalanceIsReportedWithoutARefinement) {
  TNetwork network;
  BuildLoopWithDemands(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  network.ConfigOptions.NodeBalancingToleranceFinal_bar = 1e-15;
  network.ZoneFluid(1).vapourPressure_bar_a = 5.0;
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtInformation, "SOLUTION IS NOT VALID");
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_TRUE(run.solved);
  EXPECT_FALSE(run.solutionOk);
  const Lines lines = LogLines(run.log);
  EXPECT_FALSE(HasLineIn(lines, kFinalBalanceRefining));
  // The log holds the lines of the verification run on its own, in one block.
  TMemoryLog again;
  TScriptedPrompt againPrompt;
  againPrompt.ExpectContaining(TMsgDlgType::mtInformation, "SOLUTION IS NOT VALID");
  bool ok = true;
  network.CheckNetworkSolutionOk(again, ok, againPrompt);
  const Lines verification = LogLines(again);
  ASSERT_GT(verification.size(), 10u);
  EXPECT_NE(std::search(lines.begin(), lines.end(), verification.begin(), verification.end()), lines.end());
  EXPECT_TRUE(prompt.AllAnswered());
}

// T1 (level 2 m) -> P1 with a 35 m fixed-head pump -> J2 -> J3 (5 m, 0.004
// m3/s out) -> T4 (25 m); J3 -> E5 (1 bar g) through a 50 mm pipe.
TEST(SolveNetworkPump, FixedHeadPumpLiftsToTheHighTank) {
  TNetwork network;
  TNetworkBuilder b(network);
  SetWater(network);
  b.Tank(100, 100, 0, 2.0, 0.0);
  b.Joint(200, 100, 0.0);
  b.Joint(300, 100, 5.0);
  b.Tank(400, 100, 0, 0, 25.0);
  b.EndPressure(300, 200, 1.0, 0.0);
  b.Pipe(1, 2, 10.0, 0.1, kRoughness_m);
  b.Pipe(2, 3, 200.0, 0.1, kRoughness_m);
  b.Pipe(3, 4, 150.0, 0.1, kRoughness_m);
  b.Pipe(3, 5, 300.0, 0.05, kRoughness_m);
  Discharge(network, 3, 0.004);
  AddTypedPump(network, 1, TPumpType::PumpFixedHead).SetFixedHead_FluidHead_m = 35.0;
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  TScriptedPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  ASSERT_TRUE(run.solved);
  EXPECT_TRUE(run.solutionOk);
  ExpectFlows(network, {{1, 0.017238535}, {2, 0.017238535}, {3, 0.010125526}, {4, 0.003113009}});
  ExpectPressures(network, {{1, 0.195740734}, {2, 3.576844590}, {3, 2.200312974}, {4, 0.0}, {5, 1.0}});
  EXPECT_DOUBLE_EQ(network.GetPipe(1).Pump_mHd_Fluid, 35.0);
  const Lines log = LogLines(run.log);
  EXPECT_NE(std::find(log.begin(), log.end(), "Pipe 1: Pump Head Added is 35.000 m.hd Fluid"), log.end());
}

// T1 (20 m) -> J2; J2 -> J3 through an FCV at 0.012 m3/s (pipe 2, 50 m),
// J3 -> J4, J2 -> J4, J4 (0.02 m3/s out) -> E5 (0.2 bar g).
void BuildFcvNetwork(TNetwork& network, double setFlow_m3s) {
  TNetworkBuilder b(network);
  SetWater(network);
  b.Tank(100, 100, 0, 0, 20.0);
  b.Joint(200, 100);
  b.Joint(300, 100);
  b.Joint(300, 200);
  b.EndPressure(400, 200, 0.2);
  b.Pipe(1, 2, 100.0, 0.15, kRoughness_m);
  b.Pipe(2, 3, 50.0, 0.1, kRoughness_m);
  b.Pipe(3, 4, 100.0, 0.1, kRoughness_m);
  b.Pipe(2, 4, 200.0, 0.1, kRoughness_m);
  b.Pipe(4, 5, 150.0, 0.1, kRoughness_m);
  Discharge(network, 4, 0.02);
  AddValve(network.GetPipe(2), TControlType::FCV, 50.0).FlowControl_m3s = setFlow_m3s;
}

TEST(SolveNetworkFcv, ValveHoldsItsFlowAndTakesTheRestOfThePressure) {
  TNetwork network;
  BuildFcvNetwork(network, 0.012);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  PrepareNetworkForCalculate(network);
  const std::string before = testing::NetworkStateText(network);
  TScriptedPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  ASSERT_TRUE(run.solved);
  EXPECT_TRUE(run.solutionOk);
  ExpectFlows(network, {{1, 0.032318005}, {2, 0.012}, {3, 0.012}, {4, 0.020318005}, {5, 0.012318005}});
  ExpectPressures(network, {{2, 1.766366938}, {3, 0.774431917}, {4, 0.551436707}, {5, 0.2}});
  EXPECT_NEAR(network.GetPipe(2).FlowControlLoss_Bar, 0.880437416, 2e-4);
  EXPECT_EQ(testing::NetworkStateText(network), before);
}

// T1 (4 bar g) -> J2 -> PRV at 2.5 bar g (pipe 2) -> J3 -> J4 -> BPV at
// 1.0 bar g (pipe 4) -> J5 -> E6 (0 bar g); 80 mm pipes.
void BuildPrvBpvNetwork(TNetwork& network, double prvSetting_bar_g, double bpvSetting_bar_g) {
  TNetworkBuilder b(network);
  SetWater(network);
  b.Tank(100, 100, 4.0, 0, 0.0);
  for (int i = 0; i < 4; ++i) b.Joint(200 + 100 * i, 100);
  b.EndPressure(600, 100, 0.0);
  const double lengths[] = {100.0, 20.0, 150.0, 20.0, 20.0};
  for (int i = 0; i < 5; ++i) b.Pipe(i + 1, i + 2, lengths[i], 0.08, kRoughness_m);
  AddValve(network.GetPipe(2), TControlType::PRV, 50.0).RegulatedPressure_Bar_g = prvSetting_bar_g;
  AddValve(network.GetPipe(4), TControlType::BPV, 50.0).RegulatedPressure_Bar_g = bpvSetting_bar_g;
}

TEST(SolveNetworkPressureValves, PrvAndBpvHoldTheirPressures) {
  TNetwork network;
  BuildPrvBpvNetwork(network, 2.5, 1.0);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  PrepareNetworkForCalculate(network);
  const std::string before = testing::NetworkStateText(network);
  TScriptedPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  ASSERT_TRUE(run.solved);
  EXPECT_TRUE(run.solutionOk);
  ExpectFlows(network, {{1, 0.014617543}, {2, 0.014617543}, {3, 0.014617543}, {4, 0.014617543}, {5, 0.014617543}});
  ExpectPressures(network, {{1, 4.0}, {2, 3.0}, {3, 2.5}, {4, 1.0}, {5, 0.2}, {6, 0.0}});
  EXPECT_NEAR(network.GetPipe(2).FlowControlLoss_Bar, 0.3, 2e-4);
  EXPECT_NEAR(network.GetPipe(4).FlowControlLoss_Bar, 0.6, 2e-4);
  // The temporary joints and pipes are gone, the valve nodes are joints again.
  EXPECT_EQ(network.GetNodeCount(), 6);
  EXPECT_EQ(network.GetPipeCount(), 5);
  EXPECT_EQ(testing::NetworkStateText(network), before);
}

// ---- Every failure puts the network back ----

// T1 (50 m) feeds J2; from J2 a branch per fixed control, each draining to
// the end pressure E12 (0 bar g), and a closed pipe with a valve:
//   FCV:      J2 -P2-> J3 -P3 FCV 0.005-> J4 -P4-> E12, and J2 -P5-> J4
//   PRV:      J2 -P6-> J5 -P7 PRV 2 bar g-> J6 (0.002 out) -P8 (50 mm, 500 m)-> E12
//   BPV:      J2 -P9 (50 mm, 800 m)-> J7 -P10 BPV 1 bar g-> J8 -P11-> E12
//   pump:     J2 -P12 fixed flow 0.004-> J9 -P13 (25 mm, 300 m)-> E12
//   orifice:  J2 -P14-> J10 -P15 auto orifice 3 kg/s-> J11 -P16-> E12
//   closed:   J3 -P17 FCV-> J5
// Other pipes 10 m of 100 mm.
void BuildAllControlsNetwork(TNetwork& network) {
  TNetworkBuilder b(network);
  SetWater(network);
  b.Tank(100, 100, 0, 0, 50.0);
  for (int i = 2; i <= 11; ++i) b.Joint(100 * i, 300);
  b.EndPressure(1300, 500, 0.0);
  const int E = 12;
  b.Pipe(1, 2, 50.0, 0.2, kRoughness_m);
  b.Pipe(2, 3);
  b.Pipe(3, 4);
  b.Pipe(4, E);
  b.Pipe(2, 4);
  b.Pipe(2, 5);
  b.Pipe(5, 6);
  b.Pipe(6, E, 500.0, 0.05, kRoughness_m);
  b.Pipe(2, 7, 800.0, 0.05, kRoughness_m);
  b.Pipe(7, 8);
  b.Pipe(8, E);
  b.Pipe(2, 9);
  b.Pipe(9, E, 300.0, 0.025, kRoughness_m);
  b.Pipe(2, 10);
  b.Pipe(10, 11);
  b.Pipe(11, E);
  b.ClosedPipe(3, 5);
  AddValve(network.GetPipe(3), TControlType::FCV, 50.0).FlowControl_m3s = 0.005;
  AddValve(network.GetPipe(7), TControlType::PRV, 50.0).RegulatedPressure_Bar_g = 2.0;
  AddValve(network.GetPipe(10), TControlType::BPV, 50.0).RegulatedPressure_Bar_g = 1.0;
  AddValve(network.GetPipe(17), TControlType::FCV, 50.0).FlowControl_m3s = 0.02;
  AddTypedPump(network, 12, TPumpType::PumpFixedFlow).SetFlowRate_m3s = 0.004;
  TPipe& orificePipe = network.GetPipe(15);
  orificePipe.ComponentPressureCount = 1;
  orificePipe.ComponentPressureUseInCalc = true;
  orificePipe.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  TOrifice& orifice = orificePipe.ComponentPressure->Orifice;
  orifice.AutoSize = true;
  orifice.AutoFlowType = TFlowType::MassFlow;
  orifice.AutoFlow_kgs = 3.0;
  orifice.PipeD1_m = 0.1;
  orifice.PipeD2_m = 0.1;
  orifice.D0_m = 0.05;
  orifice.UpdatePipeInfoAndCalculateK0(0.1, 0.1);
  Discharge(network, 6, 0.002);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  PrepareNetworkForCalculate(network);
}

// A pump that calls a function each time the solve lets messages through.
class TCallbackPump : public IMessagePump {
 public:
  explicit TCallbackPump(std::function<void()> onMessages) : onMessages_(std::move(onMessages)) {}
  void ProcessMessages() override { onMessages_(); }

 private:
  std::function<void()> onMessages_;
};

class TSolveFailure : public std::runtime_error {
 public:
  TSolveFailure() : std::runtime_error("thrown inside the solve") {}
};

// The state text without the line of one pipe.
std::string WithoutPipeLine(const std::string& state, int pipeId) {
  const std::string start = "pipe " + std::to_string(pipeId) + " ";
  std::string out;
  std::size_t pos = 0;
  while (pos < state.size()) {
    const std::size_t end = state.find('\n', pos);
    const std::string line = state.substr(pos, end == std::string::npos ? std::string::npos : end - pos + 1);
    if (line.rfind(start, 0) != 0) out += line;
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return out;
}

TEST(SolveNetworkAllControls, SolvesAndPutsEverythingBackButTheSizedOrifice) {
  TNetwork network;
  BuildAllControlsNetwork(network);
  const std::string before = testing::NetworkStateText(network);
  TScriptedPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_TRUE(run.solved);
  EXPECT_TRUE(run.solutionOk);
  EXPECT_EQ(WithoutPipeLine(testing::NetworkStateText(network), 15), WithoutPipeLine(before, 15));
  // The orifice was sized for its 3 kg/s from the solved loss.
  const TOrifice& orifice = std::as_const(network.GetPipe(15)).ComponentPressure.Get().Orifice;
  EXPECT_GT(orifice.D0_m, 0.005);
  EXPECT_LT(orifice.D0_m, 0.05);
  EXPECT_NEAR(network.GetPipe(3).FlowUncompressed_m3s, 0.005, 1e-12);
  EXPECT_NEAR(network.GetPipe(12).FlowUncompressed_m3s, 0.004, 1e-12);
  EXPECT_NEAR(network.GetNode(6).Pressure_Bar_g, 2.0, 1e-9);
  EXPECT_NEAR(network.GetNode(7).Pressure_Bar_g, 1.0, 1e-9);
}

enum class TFailureStage {
  IsolatedSection,
  LoopGenerationError,
  EquationGenerationError,
  LinearTheoryFails,
  LinearTheoryUnsettledNewtonFails,
  NewtonFails,
  NegativeFlowRejected,
  ErrorInNewtonStage,
};

struct TSolveFailureCase {
  TFailureStage Stage;
  const char* Name;
  const char* LogLine;  // a line that shows the stage was reached (in either log)
};

class SolveNetworkFailure : public ::testing::TestWithParam<TSolveFailureCase> {};

TEST_P(SolveNetworkFailure, PutsTheNetworkBack) {
  const TSolveFailureCase& c = GetParam();
  TNetwork network;
  BuildAllControlsNetwork(network);
  TCalculationParameters& parameters = network.ConfigOptions.CalculationParameters;
  TScriptedPrompt prompt;
  std::function<void()> onMessages = [] {};
  switch (c.Stage) {
    case TFailureStage::IsolatedSection: {
      TNetworkBuilder b(network);
      b.Joint(100, 900);
      b.Joint(300, 900);
      b.Pipe(13, 14);  // pipe 18
      break;
    }
    case TFailureStage::LoopGenerationError:
      // Raised at the first pass title of the first loop generation.
      onMessages = [&] {
        if (network.NodeLinksFlowControlCount > 0 && network.PipeLoopsCount == 0) throw TSolveFailure();
      };
      break;
    case TFailureStage::EquationGenerationError:
      // A pipe naming a fluid zone that does not exist: its loop row cannot
      // be built.
      network.GetPipe(5).FluidZoneIndex = kMaxFluidZones + 1;
      prompt.ExpectContaining(TMsgDlgType::mtInformation, "Could not generate equations for all loops");
      break;
    case TFailureStage::LinearTheoryFails:
      // No flow ever counts as settled: linear theory alone fails.
      network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryOnly;
      parameters[LinearTheoryFlowBalanceStopAdjustKgPerSec] = -1;
      parameters[LinearTheoryFlowBalanceStopRatioKgPerSec] = 0;
      break;
    case TFailureStage::LinearTheoryUnsettledNewtonFails:
      // The refinement goes on from flows that never settled, and cannot
      // reach its balance either.
      parameters[LinearTheoryFlowBalanceStopAdjustKgPerSec] = -1;
      parameters[LinearTheoryFlowBalanceStopRatioKgPerSec] = 0;
      parameters[NewtonDarcyFromLinearMaxIterationsInitial] = 1;
      parameters[NewtonDarcyFromLinearMaxIterationsFinal] = 1;
      parameters[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar] = 1e-300;
      break;
    case TFailureStage::NewtonFails:
      parameters[NewtonDarcyFromLinearMaxIterationsInitial] = 1;
      parameters[NewtonDarcyFromLinearMaxIterationsFinal] = 1;
      parameters[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar] = 1e-300;
      break;
    case TFailureStage::NegativeFlowRejected: {
      // A fixed-head pump of 1 m on pipe 14 cannot push against the tank.
      AddTypedPump(network, 14, TPumpType::PumpFixedHead).SetFixedHead_FluidHead_m = 1.0;
      network.ReversePipeLink(14);
      network.SortNodeLinksByPipeId();
      break;
    }
    case TFailureStage::ErrorInNewtonStage:
      onMessages = [&] {
        if (network.CalculatingString == "Solving Network Equations...") throw TSolveFailure();
      };
      break;
  }
  const std::string before = testing::NetworkStateText(network);
  TCallbackPump pump(onMessages);
  network.SetMessagePump(&pump);
  TSolveRun run;
  Solve(network, run, prompt);
  network.SetMessagePump(nullptr);
  EXPECT_FALSE(run.solved);
  EXPECT_FALSE(run.solutionOk);
  EXPECT_FALSE(network.solvedSuccessful);
  EXPECT_EQ(testing::NetworkStateText(network), before);
  EXPECT_TRUE(testing::LinkInvariantHolds(network));
  EXPECT_FALSE(network.IsAnyFixedControlRemoved());
  if (c.LogLine[0] != '\0') {
    Lines all = LogLines(run.privateLog);
    const Lines user = LogLines(run.log);
    all.insert(all.end(), user.begin(), user.end());
    EXPECT_NE(std::find(all.begin(), all.end(), std::string(c.LogLine)), all.end()) << c.LogLine;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stages, SolveNetworkFailure,
    ::testing::Values(TSolveFailureCase{TFailureStage::IsolatedSection, "IsolatedSection", ">>> DETAILS: "},
                      TSolveFailureCase{TFailureStage::LoopGenerationError, "LoopGenerationError", ""},
                      TSolveFailureCase{TFailureStage::EquationGenerationError, "EquationGenerationError", ""},
                      TSolveFailureCase{TFailureStage::LinearTheoryFails, "LinearTheoryFails",
                                        "Solving network to approximate solution using linear convergence."},
                      TSolveFailureCase{TFailureStage::LinearTheoryUnsettledNewtonFails,
                                        "LinearTheoryUnsettledNewtonFails",
                                        "The Newton refinement starts from the flows that came nearest to settling."},
                      TSolveFailureCase{TFailureStage::NewtonFails, "NewtonFails",
                                        "Failed to converge from linear solution start values."},
                      TSolveFailureCase{TFailureStage::NegativeFlowRejected, "NegativeFlowRejected",
                                        "   Pipe 14 with a pump cannot be reversed."},
                      TSolveFailureCase{TFailureStage::ErrorInNewtonStage, "ErrorInNewtonStage",
                                        "First find initial approximate solution using linear convergence."}),
    [](const ::testing::TestParamInfo<TSolveFailureCase>& info) { return std::string(info.param.Name); });

// An error that no step expects, thrown at each place in turn where the solve
// lets messages through: the solve ends not solved, the error's text is in
// the private log and a line says so in the log, and the network is as
// before.
// Answers every box with its default button.
class TDefaultAnswers : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& request) override { return ModalResultOf(request.DefaultButton); }
};

struct TUnexpectedErrorCase {
  const char* Name;
  TMethodOfSolution Method;
  bool Gas;
};

class SolveNetworkUnexpectedError : public ::testing::TestWithParam<TUnexpectedErrorCase> {
 protected:
  void Build(TNetwork& network) const {
    if (GetParam().Gas) {
      testing::BuildGasNetwork(network);
    } else {
      BuildAllControlsNetwork(network);
    }
    network.ConfigOptions.MethodOfSolution = GetParam().Method;
    PrepareNetworkForCalculate(network);
  }
};

TEST_P(SolveNetworkUnexpectedError, EndsNotSolvedWithItsTextInThePrivateLog) {
  int places = 0;
  {
    TNetwork network;
    Build(network);
    TCallbackPump counting([&] { ++places; });
    network.SetMessagePump(&counting);
    TDefaultAnswers prompt;
    TSolveRun run;
    Solve(network, run, prompt);
    ASSERT_TRUE(run.solved);
  }
  ASSERT_GT(places, 2);
  for (int at = 1; at <= places; ++at) {
    SCOPED_TRACE("thrown at place " + std::to_string(at));
    TNetwork network;
    Build(network);
    const std::string before = testing::NetworkStateText(network);
    int calls = 0;
    TCallbackPump pump([&] {
      if (++calls == at) throw TSolveFailure();
    });
    network.SetMessagePump(&pump);
    TDefaultAnswers prompt;
    TSolveRun run;
    Solve(network, run, prompt);
    network.SetMessagePump(nullptr);
    EXPECT_FALSE(run.solved);
    EXPECT_FALSE(network.solvedSuccessful);
    const Lines log = LogLines(run.log);
    const Lines privateLog = LogLines(run.privateLog);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string(kUnexpectedSolveErrorLine)), 1);
    EXPECT_EQ(
        std::count(privateLog.begin(), privateLog.end(), std::string("Unexpected error: thrown inside the solve")), 1);
    EXPECT_EQ(testing::NetworkStateText(network), before);
    EXPECT_TRUE(testing::LinkInvariantHolds(network));
    EXPECT_FALSE(network.IsAnyFixedControlRemoved());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, SolveNetworkUnexpectedError,
    ::testing::Values(TUnexpectedErrorCase{"LinearTheory", TMethodOfSolution::LinearTheoryOnly, false},
                      TUnexpectedErrorCase{"LinearThenNewton", TMethodOfSolution::LinearTheoryThenNewton, false},
                      TUnexpectedErrorCase{"NodeAdjust", TMethodOfSolution::CompressibleNodeAdjust, true},
                      TUnexpectedErrorCase{"FlowAdjust", TMethodOfSolution::CompressibleFlowAdjust, true}),
    [](const ::testing::TestParamInfo<TUnexpectedErrorCase>& info) { return std::string(info.param.Name); });

// ---- Rejections before and after the drivers ----

const char* const kIsolatedBlock[] = {
    " ",
    ">>> PROBLEM:",
    "The system contains an 'isolated' section that has no access to a pressure reference (Tank or End Pressure).",
    "This can occur when there are clear disconnected sections within the model.",
    "This can also occur when the system is fully connected, but where there are pipes in series containing a "
    "'Fixed Control' item (FCV, PRV, BPV, Pump at Fixed Flow, Orifice [auto size] at Fixed Flow). ",
    " ",
    "When generating mathematical balancing equations for the fixed controls, it is necessary to temporarily "
    "remove the associated pipe, and to replace it with in-flow and/or out-flow demands at the start and end "
    "nodes.If the system design is over-controlled, then the temporary removal of these pipes can leave the system "
    "with a section that is 'isolated' from any pressure reference, hence it is impossible to calculate a solution.",
    " ",
    "For example, a system cannot have several FCVs in series, where removal of the associated pipes, leaves the "
    "section between them as an isolated run of pipes that are not connected to any other part of the system.",
    " ",
    ">>> DETAILS: ",
    "It is not possible to find a path through the system to a tank or end pressure node when starting with any of "
    "the following pipes (and the path must not go through a 'Fixed Control' item): ",
};

// The log up to the summary's first line (" ", "SYSTEM WAS NOT SOLVED.").
Lines LinesBeforeNotSolvedSummary(const TMemoryLog& log) {
  Lines lines = LogLines(log);
  const auto at = std::find(lines.begin(), lines.end(), "SYSTEM WAS NOT SOLVED.");
  if (at != lines.end()) lines.erase(at - 1, lines.end());
  return lines;
}

TEST(SolveNetworkIsolated, DisconnectedRunIsNamedAndNothingIsSolved) {
  TNetwork network;
  TNetworkBuilder b(network);
  SetWater(network);
  b.Tank(100, 100, 0, 0, 10.0);
  b.Joint(200, 100);
  b.Joint(100, 300, 0, "J3");
  b.Joint(200, 300, 0, "J4");
  b.Pipe(1, 2);
  network.GetPipe(b.Pipe(3, 4)).SetName("Run");
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  TScriptedPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_FALSE(run.solved);
  EXPECT_FALSE(run.solutionOk);
  Lines expected(std::begin(kIsolatedBlock), std::end(kIsolatedBlock));
  expected.push_back("\r\n  Pipe Id =2 (Run)     to     Node Id = 4 (J4)\r\n");
  expected.push_back(" ");
  EXPECT_EQ(LinesBeforeNotSolvedSummary(run.log), expected);
  EXPECT_EQ(run.privateLog.Count(), 0u);  // no driver ran
  EXPECT_TRUE(network.GetPipe(2).Selected);
  EXPECT_FALSE(network.GetPipe(1).Selected);
}

TEST(SolveNetworkIsolated, TwoFcvsInSeriesOverControlTheRunBetweenThem) {
  TNetwork network;
  TNetworkBuilder b(network);
  SetWater(network);
  b.Tank(100, 100, 0, 0, 20.0);
  for (int i = 0; i < 4; ++i) b.Joint(200 + 100 * i, 100);
  b.Tank(600, 100, 0, 0, 0.0);
  for (int i = 1; i <= 5; ++i) b.Pipe(i, i + 1);
  for (const int valvePipe : {2, 4})
    AddValve(network.GetPipe(valvePipe), TControlType::FCV, 50.0).FlowControl_m3s = 0.01;
  PrepareNetworkForCalculate(network);
  const std::string before = testing::NetworkStateText(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  bool isolated = false;
  int nodeId = 0;
  std::string text;
  TMemoryLog checkLog;
  network.CheckForIsolatedSections(isolated, nodeId, checkLog, text);
  EXPECT_TRUE(isolated);
  EXPECT_EQ(nodeId, 3);
  EXPECT_EQ(text, "\r\n  Pipe Id =3 ()     to     Node Id = 4 ()\r\n");
  EXPECT_EQ(testing::NetworkStateText(network), before);

  TScriptedPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_FALSE(run.solved);
  Lines expected(std::begin(kIsolatedBlock), std::end(kIsolatedBlock));
  expected.push_back(text);
  // The two FCVs that cut the run off are named.
  expected.push_back(
      "The section from Node Id = 3 () has no pressure reference of its own. It is joined to the rest of the system "
      "only through these 'Fixed Control' items, and none of them holds a pressure for it:");
  expected.push_back("  Pipe Id =2 (): FCV, which sets the flow through it, not a pressure");
  expected.push_back("  Pipe Id =4 (): FCV, which sets the flow through it, not a pressure");
  expected.push_back(" ");
  EXPECT_EQ(LinesBeforeNotSolvedSummary(run.log), expected);
  EXPECT_EQ(testing::NetworkStateText(network), before);
}

// The search over the sections of the open links finds the same joint, path
// text and selection as a search from every joint in turn.
TEST(SolveNetworkIsolated, SectionSearchMatchesTheSearchFromEveryJoint) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    TNetwork fast;
    TNetwork literal;
    testing::TMeshNetworkOptions options;
    options.Joints = 40;
    options.Neighbours = 1 + static_cast<int>(seed % 3);
    options.Tanks = 1 + static_cast<int>(seed % 2);
    options.EndPressures = static_cast<int>(seed % 2);
    options.Seed = seed;
    testing::BuildMeshNetwork(fast, options);
    testing::BuildMeshNetwork(literal, options);
    literal.PipeLoopsLiteralProcedures = true;
    bool isolatedFast = false, isolatedLiteral = false;
    int nodeFast = 0, nodeLiteral = 0;
    std::string textFast, textLiteral;
    TMemoryLog log;
    fast.CheckForIsolatedSections(isolatedFast, nodeFast, log, textFast);
    literal.CheckForIsolatedSections(isolatedLiteral, nodeLiteral, log, textLiteral);
    EXPECT_EQ(isolatedFast, isolatedLiteral) << "seed " << seed;
    EXPECT_EQ(nodeFast, nodeLiteral) << "seed " << seed;
    EXPECT_EQ(textFast, textLiteral) << "seed " << seed;
    for (int id = 1; id <= kMaxPipes; ++id) {
      if (fast.GetPipe(id).Selected != literal.GetPipe(id).Selected) ADD_FAILURE() << "seed " << seed << " pipe " << id;
    }
  }
}

// A siphon over a 50 m high point: T1 (0 m) -> J2 (50 m) -> T3 (-10 m), two
// equal pipes, so J2's head is -5 m and its pressure -55 m of water
// (-5.3828 bar g), below absolute zero.
TEST(SolveNetworkTail, PressureBelowAbsoluteZeroIsNotAValidSolution) {
  TNetwork network;
  TNetworkBuilder b(network);
  SetWater(network);
  b.Tank(100, 100, 0, 0, 0.0);
  b.Joint(200, 100, 50.0);
  b.Tank(300, 100, 0, 0, -10.0);
  b.Pipe(1, 2, 100.0, 0.1, kRoughness_m);
  b.Pipe(2, 3, 100.0, 0.1, kRoughness_m);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  TScriptedPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_TRUE(run.solved);
  EXPECT_FALSE(run.solutionOk);
  EXPECT_FALSE(network.solvedSuccessful);
  // python3: -55 x 998 x 9.80665 / 1e5
  EXPECT_NEAR(network.GetNode(2).Pressure_Bar_g, -5.382869, 1e-5);
  const Lines log = LogLines(run.log);
  const Lines block = {" ", ">>> PROBLEM:",
                       "Pressure at some nodes would need to be less than 0 bar a, which is not physically possible.",
                       "In this model, 0 bar a (absolute zero) is -1.0133 bar.g",
                       "Pressure at node 2 () would need to be -5.3829 bar.g (not physically possible)"};
  EXPECT_NE(std::search(log.begin(), log.end(), block.begin(), block.end()), log.end());
  // No summary from the tail.
  EXPECT_EQ(std::find(log.begin(), log.end(), "Final Solution Details:"), log.end());
}

// T1 (5 m) -> P1 -> J2 -> P2 FCV at 0.05 m3/s -> J3 -> P3 -> T4 (0 m), 100 m
// pipes of 100 mm: 5 m of head cannot drive 0.05 m3/s.
TEST(SolveNetworkTail, FcvThatCannotDeliverItsFlow) {
  TNetwork network;
  TNetworkBuilder b(network);
  SetWater(network);
  b.Tank(100, 100, 0, 0, 5.0);
  b.Joint(200, 100);
  b.Joint(300, 100);
  b.Tank(400, 100, 0, 0, 0.0);
  for (int i = 1; i <= 3; ++i) b.Pipe(i, i + 1, 100.0, 0.1, kRoughness_m);
  AddValve(network.GetPipe(2), TControlType::FCV, 50.0).FlowControl_m3s = 0.05;
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  PrepareNetworkForCalculate(network);
  const std::string before = testing::NetworkStateText(network);
  TScriptedPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_FALSE(run.solved);
  EXPECT_FALSE(run.solutionOk);
  const Lines log = LogLines(run.log);
  const Lines closing = {" ", ">>> System not solved. Control valve settings not met.",
                         "Either remove the Controls where the setting cannot be met or adjust the specified control "
                         "settings.",
                         " "};
  EXPECT_NE(std::search(log.begin(), log.end(), closing.begin(), closing.end()), log.end());
  // The pressure before the valve would have to be below absolute zero:
  // that is said, with the setting to lower, instead of pressures no one
  // can have.
  const Lines named = {
      "Pressure in pipe is not enough to deliver the valve flow setting of 0.0500 m³/sec.",
      "The pressure upstream of the FCV on pipe 2 would have to be at or below absolute zero to deliver the FCV flow "
      "setting.",
      "In practice the FCV would pass less than its setting.",
      "This scenario is not automatically re-calculated.",
      "Remove the Pipe/FCV or decrease the FCV flow setting from 0.0500 m³/sec.",
  };
  EXPECT_NE(std::search(log.begin(), log.end(), named.begin(), named.end()), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "The FCV would need to act as pump to add pressure, which it cannot do."),
            log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Cannot solve system with data as currently defined."), log.end());
  EXPECT_EQ(network.GetPipe(2).FlowUncompressed_m3s, 0.0);
  EXPECT_EQ(testing::NetworkStateText(network), before);
}

// ---- Methods ----

TEST(SolveNetworkMethods, LinearTheoryOnlyLogsItsNoteAndVerifiesTwice) {
  TNetwork network;
  BuildTwoTanks(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryOnly;
  // Linear theory is not accurate enough for the Darcy-Weisbach check: the
  // driver's verification says so, and the solve's tail once more.
  TScriptedPrompt prompt;
  for (int i = 0; i < 2; ++i) prompt.ExpectContaining(TMsgDlgType::mtInformation, "SOLUTION IS NOT VALID");
  TSolveRun run;
  Solve(network, run, prompt);
  ASSERT_TRUE(run.solved);
  EXPECT_FALSE(run.solutionOk);
  const Lines log = LogLines(run.log);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "Solving network to approximate solution using linear convergence.");
  EXPECT_EQ(log[1], " ");
  EXPECT_EQ(log[2].rfind("*** Note: The solution flow rates will be used in the Darcy-Weisbach equation", 0), 0u);
  // The driver summarises its invalid solution; the tail does not.
  EXPECT_EQ(std::count(log.begin(), log.end(), "System solved but solution is NOT VALID:"), 1);
  EXPECT_EQ(run.privateLog.Count(), 0u);
  EXPECT_EQ(network.CurrentMethodOfSolution, TMethodOfSolution::LinearTheoryOnly);
}

TEST(SolveNetworkMethods, EstimateDischargeIsNoLongerSupported) {
  TNetwork network;
  BuildTwoTanks(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::EstimateDischargeNewtonOnly;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, "MethodOfSolution=EstimateDischargeNewtonOnly no longer supported.\r\r");
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_FALSE(run.solved);
  EXPECT_FALSE(run.solutionOk);
  const Lines log = LogLines(run.log);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0], " ");
  EXPECT_EQ(log[1], "SYSTEM WAS NOT SOLVED.");
}

TEST(SolveNetworkMethods, FailedSolveAfterAGoodOneClearsTheVerdict) {
  TNetwork network;
  BuildTwoTanks(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  TScriptedPrompt prompt;
  TSolveRun first;
  Solve(network, first, prompt);
  ASSERT_TRUE(network.solvedSuccessful);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryOnly;
  network.ConfigOptions.CalculationParameters[LinearTheoryFlowBalanceStopAdjustKgPerSec] = -1;
  network.ConfigOptions.CalculationParameters[LinearTheoryFlowBalanceStopRatioKgPerSec] = 0;
  TSolveRun second;
  Solve(network, second, prompt);
  EXPECT_FALSE(second.solved);
  EXPECT_FALSE(network.solvedSuccessful);
}

TEST(SolveNetworkMethods, NewtonThatFailsEveryPassSaysSo) {
  TNetwork network;
  BuildLoopWithDemands(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  TCalculationParameters& parameters = network.ConfigOptions.CalculationParameters;
  parameters[NewtonDarcyFromLinearMaxIterationsInitial] = 1;
  parameters[NewtonDarcyFromLinearMaxIterationsFinal] = 1;
  parameters[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar] = 1e-300;
  TScriptedPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_FALSE(run.solved);
  const Lines log = LogLines(run.log);
  const auto outside = std::count_if(log.begin(), log.end(), [](const std::string& line) {
    return line.rfind("Solution outside specified loop balance tolerance (using refinement delta=", 0) == 0;
  });
  EXPECT_EQ(outside, 4);
  EXPECT_NE(std::find(log.begin(), log.end(), "Failed to converge from linear solution start values."), log.end());
  const double initial = parameters[NewtonDarcyFromLinearDeltaMultiperInitial];
  const double final = parameters[NewtonDarcyFromLinearDeltaMultiperFinal];
  EXPECT_NE(std::find(log.begin(), log.end(), "Set Delta Multiplier to " + FormatValue(10, final)), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Set Delta Multiplier to " + FormatValue(10, (initial + final) / 4)),
            log.end());
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "Solution outside specified loop balance tolerance (using refinement delta=" +
                          FormatValue(2, initial) + " over 1 iterations)"),
            log.end());
}

// ---- Stop ----

class SolveNetworkStop : public ::testing::TestWithParam<const char*> {};

// The Stop button pressed while the phase text reads GetParam().
TEST_P(SolveNetworkStop, StopEndsTheSolveUnsolved) {
  TNetwork network;
  BuildTwoTanks(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  const std::string phase = GetParam();
  TCallbackPump pump([&] {
    if (network.CalculatingString == phase) network.StopCalculating = true;
  });
  network.SetMessagePump(&pump);
  TScriptedPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  network.SetMessagePump(nullptr);
  EXPECT_FALSE(run.solved);
  EXPECT_FALSE(run.solutionOk);
  EXPECT_FALSE(network.solvedSuccessful);
  const Lines log = LogLines(run.log);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(Lines(log.end() - 2, log.end()), (Lines{" ", "*** Calculation Stopped. System was not solved."}));
  EXPECT_EQ(std::find(log.begin(), log.end(), "Final Solution Details:"), log.end());
}

INSTANTIATE_TEST_SUITE_P(Phases, SolveNetworkStop,
                         ::testing::Values("Preparing to solve network.",
                                           "Found linear solution flow values. Refining...",
                                           "Found accurate solution."));

// The Stop button pressed while the solution is refined to the final node
// balance: not solved, and no verdict on the solution left behind.
TEST(SolveNetworkFinalBalance, AStopDuringTheRefinementEndsTheSolveUnsolved) {
  TNetwork network;
  BuildLoopWithDemands(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  network.ConfigOptions.NodeBalancingToleranceFinal_bar = 1e-15;
  TCallbackPump pump([&] {
    if (network.CalculatingString == kFinalBalanceRefining) network.StopCalculating = true;
  });
  network.SetMessagePump(&pump);
  TScriptedPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  network.SetMessagePump(nullptr);
  EXPECT_FALSE(run.solved);
  EXPECT_FALSE(run.solutionOk);
  const Lines log = LogLines(run.log);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(Lines(log.end() - 2, log.end()), (Lines{" ", "*** Calculation Stopped. System was not solved."}));
  EXPECT_TRUE(HasLineIn(log, kFinalBalanceRefining));
  EXPECT_FALSE(HasLineIn(log, ">>> FAILED: Solution Invalid."));
  EXPECT_TRUE(prompt.Asked().empty());
}

// ---- Reverse flows ----

// T1 (20 m) -> P1 -> J2 -> P2 -> J3 -> P3 -> T4 (0 m), with P2 drawn from J3
// to J2 against the flow and carrying an orifice plate (50 mm bore in the
// 100 mm line). Reversal answered No.
void BuildBackwardOrificeNetwork(TNetwork& network) {
  TNetworkBuilder b(network);
  SetWater(network);
  b.Tank(100, 100, 0, 0, 20.0);
  b.Joint(200, 100);
  b.Joint(300, 100);
  b.Tank(400, 100, 0, 0, 0.0);
  b.Pipe(1, 2, 100.0, 0.1, kRoughness_m);
  b.Pipe(3, 2, 10.0, 0.1, kRoughness_m);
  b.Pipe(3, 4, 100.0, 0.1, kRoughness_m);
  TPipe& pipe = network.GetPipe(2);
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressureUseInCalc = true;
  pipe.ComponentPressurePositionPercentageAlongPipe = 90.0;
  pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  TOrifice& orifice = pipe.ComponentPressure->Orifice;
  orifice.AutoSize = false;
  orifice.D0_m = 0.05;
  orifice.PipeD1_m = 0.1;
  orifice.PipeD2_m = 0.1;
  orifice.UpdatePipeInfoAndCalculateK0(0.1, 0.1);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
}

constexpr const char* kReverseQuestion = "Do you wish to reverse the pipes and accept this solution?";

TEST(SolveNetworkReverseFlow, OrificeLossFollowsTheFlowWhenTheReversalIsDeclined) {
  TNetwork network;
  BuildBackwardOrificeNetwork(network);
  EXPECT_NEAR(std::as_const(network.GetPipe(2)).ComponentPressure.Get().Orifice.K0, 1.9180440722039305, 1e-12);
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtConfirmation, kReverseQuestion, TModalResult::mrNo);
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_FALSE(run.solved);
  const Lines log = LogLines(run.log);
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "Final solution with pipe direction reversed where negative flow exists was not accepted."),
            log.end());
  // solve_reference.py (BackwardOrifice): 0.0187051 m3/s; J2 1.438927, J3 0.518481 bar g.
  ExpectFlows(network, {{1, 0.018705084}, {2, -0.018705084}, {3, 0.018705084}}, 1e-7);
  ExpectPressures(network, {{2, 1.438926572}, {3, 0.518480768}}, 2e-5);
  EXPECT_LT(network.GetPipe(2).ComponentPressureLoss_mHd_Fluid, 0.0);
  TScriptedPrompt verifyPrompt;
  TMemoryLog verifyLog;
  bool ok = false;
  network.CheckNetworkSolutionOk(verifyLog, ok, verifyPrompt);
  EXPECT_TRUE(ok);
}

// A No stands for the rest of the solve: a later stage of the same solve does
// not ask again and takes it as No.
TEST(SolveNetworkReverseFlow, DeclinedReversalIsAskedOncePerSolve) {
  TNetwork network;
  BuildBackwardOrificeNetwork(network);
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtConfirmation, kReverseQuestion, TModalResult::mrNo);
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_FALSE(run.solved);
  EXPECT_TRUE(prompt.AllAnswered());
  // A further Newton stage within the same solve.
  TMemoryLog log;
  bool solved = true;
  bool solutionOk = true;
  network.SolveNetworkNewtonWithLinearTheoryEstimates(solved, solutionOk, log, prompt);
  EXPECT_FALSE(solved);
  EXPECT_EQ(prompt.Asked().size(), 1u);
  const Lines lines = LogLines(log);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "System not solved."), lines.end());
  // The next solve asks again; Yes turns the pipe.
  TScriptedPrompt next;
  next.ExpectContaining(TMsgDlgType::mtConfirmation, kReverseQuestion, TModalResult::mrYes);
  TSolveRun again;
  Solve(network, again, next);
  EXPECT_TRUE(again.solved);
  EXPECT_TRUE(again.solutionOk);
  EXPECT_GT(network.GetPipe(2).FlowUncompressed_m3s, 0.0);
  EXPECT_EQ(testing::OpenLinks(network)[1].FromNodeId, 2);
}

// A fixed-head pump of 1 m against a 20 m rise turns backwards for every
// start value of linear theory and is rejected.
TEST(SolveNetworkReverseFlow, PumpRunningBackwardsIsRejected) {
  TNetwork network;
  TNetworkBuilder b(network);
  SetWater(network);
  b.Tank(100, 100, 0, 0, 0.0);
  b.Tank(300, 100, 0, 0, 20.0);
  b.Pipe(1, 2, 100.0, 0.1, kRoughness_m);
  AddTypedPump(network, 1, TPumpType::PumpFixedHead).SetFixedHead_FluidHead_m = 1.0;
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryOnly;
  TScriptedPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_FALSE(run.solved);
  const Lines log = LogLines(run.log);
  const Lines report = {"Found solution with negative flow in a pipe containing a pump: Not Allowed ",
                        "   Pipe 1 with a pump cannot be reversed.",
                        "   Consider using a pump that can generate additional fluid head (additional pressure)."};
  EXPECT_NE(std::search(log.begin(), log.end(), report.begin(), report.end()), log.end());
  EXPECT_DOUBLE_EQ(network.LinearTheoryUnityStartValue, 0.1);  // all five start values were tried
  EXPECT_EQ(network.HighlightPipeIdForNetworkFormTimer, 0);
}

// ---- Full pools ----

// With the node pool full the PRV's stand-in joint cannot be added: the
// isolated-section check refuses once with its problem block and the solve
// ends unsolved with the network as it was.
TEST(SolveNetworkFullPools, PrvWithoutRoomForItsStandInIsRefused) {
  TNetwork network;
  BuildPrvBpvNetwork(network, 2.5, 1.0);
  TNetworkBuilder b(network);
  while (network.GetNodeCount() < kMaxNodeIds) b.Joint(1000, 1000);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  PrepareNetworkForCalculate(network);
  const std::string before = testing::NetworkStateText(network);
  TScriptedPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_FALSE(run.solved);
  EXPECT_FALSE(run.solutionOk);
  const Lines log = LogLines(run.log);
  EXPECT_EQ(std::count(log.begin(), log.end(), ">>> PROBLEM:"), 1);
  EXPECT_EQ(run.privateLog.Count(), 0u);
  EXPECT_EQ(testing::NetworkStateText(network), before);
}

// ---- Generated grids ----

// Says Yes to every question and OK to every box.
class TYesPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& /*request*/) override { return TModalResult::mrYes; }
};

// The 1000-pipe grid of the benchmarks is a network as one would run it:
// solved, verified, every joint between 1 and 8 bar g.
TEST(SolveNetworkGrid, TheTimingGridKeepsEveryJointBetween1And8Bar) {
  auto network = std::make_unique<TNetwork>();
  ASSERT_EQ(testing::BuildGridNetwork(*network, testing::SolveGridOptions(1000)), 1000);
  TSolveRun run;
  TYesPrompt prompt;
  Solve(*network, run, prompt);
  ASSERT_TRUE(run.solved && run.solutionOk);
  int joints = 0;
  for (int id = network->GetNextNodeId(0); id > 0; id = network->GetNextNodeId(id)) {
    const TNode& node = network->GetNode(id);
    if (node.NodeType != TNodeType::Joint) continue;
    ++joints;
    EXPECT_GE(node.Pressure_Bar_g, 1.0) << id;
    EXPECT_LE(node.Pressure_Bar_g, 8.0) << id;
  }
  EXPECT_EQ(joints, 22 * 23);
}

// The Newton stage takes the loops of the linear stage when its open links
// are the same: the log, the flows and the pressures are those of a solve
// that generates them again.
TEST(SolveNetworkGrid, ReusedLoopsGiveTheSameSolve) {
  for (const int pipes : {100, 300}) {
    TNetwork reused;
    TNetwork generated;
    testing::BuildGridNetwork(reused, testing::SolveGridOptions(pipes));
    testing::BuildGridNetwork(generated, testing::SolveGridOptions(pipes));
    generated.SolveReusesLoops = false;
    TSolveRun a;
    TSolveRun b;
    TYesPrompt prompt;
    for (TNetwork* network : {&reused, &generated}) {
      network->ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
    }
    Solve(reused, a, prompt);
    Solve(generated, b, prompt);
    EXPECT_TRUE(a.solved && a.solutionOk) << pipes;
    EXPECT_EQ(a.solved, b.solved);
    EXPECT_EQ(LogLines(a.log), LogLines(b.log));
    EXPECT_EQ(LogLines(a.privateLog), LogLines(b.privateLog));
    EXPECT_EQ(testing::OpenLinks(reused), testing::OpenLinks(generated));
    for (int id = 1; id <= pipes; ++id) {
      EXPECT_EQ(reused.GetPipe(id).FlowUncompressed_m3s, generated.GetPipe(id).FlowUncompressed_m3s) << id;
    }
    for (int id = reused.GetNextNodeId(0); id > 0; id = reused.GetNextNodeId(id)) {
      EXPECT_EQ(reused.GetNode(id).Pressure_Bar_g, generated.GetNode(id).Pressure_Bar_g) << id;
    }
  }
}

// The pipes' friction and linear-theory maths shared among worker threads
// give the bits of the same steps taken in column order on one thread.
TEST(SolveNetworkGrid, SharingThePipeMathsAmongThreadsGivesTheSameSolve) {
  for (const int pipes : {300, 1000}) {
    TNetwork shared;
    TNetwork alone;
    testing::BuildGridNetwork(shared, testing::SolveGridOptions(pipes));
    testing::BuildGridNetwork(alone, testing::SolveGridOptions(pipes));
    TSolveRun a;
    TSolveRun b;
    TYesPrompt prompt;
    testing::TCountedWorkers workers(4);
    shared.SetColumnWorkers(&workers);
    Solve(shared, a, prompt);
    Solve(alone, b, prompt);
    EXPECT_GT(workers.Calls, 0) << pipes;
    EXPECT_TRUE(a.solved && a.solutionOk) << pipes;
    EXPECT_EQ(a.solved, b.solved);
    EXPECT_EQ(LogLines(a.log), LogLines(b.log));
    EXPECT_EQ(LogLines(a.privateLog), LogLines(b.privateLog));
    for (int id = 1; id <= pipes; ++id) {
      const TPipe& p = shared.GetPipe(id);
      const TPipe& q = alone.GetPipe(id);
      ASSERT_EQ(std::bit_cast<std::uint64_t>(p.FlowUncompressed_m3s),
                std::bit_cast<std::uint64_t>(q.FlowUncompressed_m3s))
          << pipes << " pipe " << id;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(p.FrictionFactor), std::bit_cast<std::uint64_t>(q.FrictionFactor))
          << pipes << " pipe " << id;
    }
    for (int id = shared.GetNextNodeId(0); id > 0; id = shared.GetNextNodeId(id)) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(shared.GetNode(id).Pressure_Bar_g),
                std::bit_cast<std::uint64_t>(alone.GetNode(id).Pressure_Bar_g))
          << pipes << " node " << id;
    }
  }
}

// ---- No number that is not one ----

bool HasNoNumberText(const Lines& lines) {
  for (const std::string& line : lines) {
    std::string lower = line;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos) {
      // "information" is a word, not a number.
      std::string rest = lower;
      for (const char* word : {"information", "influence", "infinite"}) {
        for (std::size_t at = rest.find(word); at != std::string::npos; at = rest.find(word)) rest.erase(at, 6);
      }
      if (rest.find("nan") != std::string::npos || rest.find("inf") != std::string::npos) return true;
    }
  }
  return false;
}

// Tank 1 (20 m) -> pipe 1 -> joint 2 -> pipe 2 -> tank 3 (0 m), pipes of
// 100 m and 100 mm.
void BuildTwoTanksThroughAJoint(TNetwork& network) {
  TNetworkBuilder b(network);
  SetWater(network);
  b.Tank(100, 100, 0, 0, 20.0);
  b.Joint(200, 100);
  b.Tank(300, 100, 0, 0, 0.0);
  b.Pipe(1, 2, 100.0, 0.1, kRoughness_m);
  b.Pipe(2, 3, 100.0, 0.1, kRoughness_m);
}

struct TDegenerateCase {
  const char* Name;
  std::function<void(TNetwork&)> Change;
  bool Solves;
};

class SolveNetworkDegenerate : public ::testing::TestWithParam<TDegenerateCase> {};

// Two tanks joined through a joint, with one thing that a formula cannot
// take; and a dead-end branch that carries no flow at all.
TEST_P(SolveNetworkDegenerate, EndsWithNumbersOnly) {
  TNetwork network;
  BuildTwoTanksThroughAJoint(network);
  TNetworkBuilder b(network);
  b.Joint(200, 300);
  b.Pipe(2, 4, 50.0, 0.05, kRoughness_m);  // dead end
  GetParam().Change(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  TYesPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_EQ(run.solved, GetParam().Solves);
  EXPECT_FALSE(HasNoNumberText(LogLines(run.log)));
  EXPECT_FALSE(HasNoNumberText(LogLines(run.privateLog)));
  for (int id = 1; id <= 3; ++id) {
    const TPipe& pipe = network.GetPipe(id);
    EXPECT_TRUE(std::isfinite(pipe.FlowUncompressed_m3s)) << id;
    EXPECT_TRUE(std::isfinite(pipe.Velocity_ms)) << id;
    EXPECT_TRUE(std::isfinite(pipe.PipeFrictionLoss_mHd_Fluid)) << id;
  }
  for (int id = 1; id <= 4; ++id) EXPECT_TRUE(std::isfinite(network.GetNode(id).Pressure_Bar_g)) << id;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolveNetworkDegenerate,
    ::testing::Values(TDegenerateCase{"DeadEndWithoutFlow", [](TNetwork&) {}, true},
                      // A pipe without bore carries nothing: the tanks are then at rest.
                      TDegenerateCase{"ZeroBore", [](TNetwork& n) { n.GetPipe(2).InnerDiameter_m = 0; }, true},
                      TDegenerateCase{"ZeroLength", [](TNetwork& n) { n.GetPipe(2).Length_m = 0; }, true},
                      TDegenerateCase{"ZeroViscosity", [](TNetwork& n) { n.ZoneFluid(1).centipoise = 0; }, false},
                      TDegenerateCase{"ZeroDensity", [](TNetwork& n) { n.ZoneFluid(1).density_kgs_m3 = 0; }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A loss that overflows, reached by a solve without the Calculate command's
// checks, is never taken as no loss: the solve ends not solved and names the
// pipe.
struct TLossNotANumberCase {
  const char* Name;
  void (*Change)(TPipe& pipe);
};

class SolveNetworkLossNotANumber : public ::testing::TestWithParam<TLossNotANumberCase> {};

TEST_P(SolveNetworkLossNotANumber, EndsNotSolvedNamingThePipe) {
  TNetwork network;
  BuildTwoTanksThroughAJoint(network);
  network.GetPipe(2).SetName("P2");
  GetParam().Change(network.GetPipe(2));
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  TYesPrompt prompt;
  TSolveRun run;
  Solve(network, run, prompt);
  EXPECT_FALSE(run.solved);
  EXPECT_FALSE(run.solutionOk);
  EXPECT_FALSE(network.solvedSuccessful);
  const Lines log = LogLines(run.log);
  const Lines block = {
      " ", ">>> PROBLEM:",
      "Pipe 2, P2, has a loss at the flows found that is too large to be a number: the system was not solved."};
  EXPECT_NE(std::search(log.begin(), log.end(), block.begin(), block.end()), log.end());
  EXPECT_EQ(std::count(log.begin(), log.end(),
                       std::string("Pipe 1, , has a loss at the flows found that is too large "
                                   "to be a number: the system was not solved.")),
            0);
  EXPECT_FALSE(HasNoNumberText(log));
  EXPECT_EQ(network.GetPipe(2).FittingsLoss_mHd_Fluid, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SolveNetworkLossNotANumber,
    ::testing::Values(TLossNotANumberCase{"FittingOfK1e308",
                                          [](TPipe& pipe) {
                                            TFitting tee;
                                            tee.SetFittingData(100, 1, "Tee", "100", "4", "Tee", 1e308);
                                            pipe.FittingSet.AddFitting(tee, 1, TFittingPosition::EntryFitting);
                                          }},
                      TLossNotANumberCase{"CvOf1e200",
                                          [](TPipe& pipe) {
                                            pipe.ComponentPressureCount = 1;
                                            pipe.ComponentPressureUseInCalc = true;
                                            pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureCv;
                                            pipe.ComponentPressure->Cv = 1e-200;
                                          }},
                      // A bore whose area is too small for the velocity of any flow to be a number.
                      TLossNotANumberCase{"BoreOf1e160", [](TPipe& pipe) { pipe.InnerDiameter_m = 1e-160; }}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace corvane
