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
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engineering/liquid_flow.h"
#include "network/batch_prompt.h"
#include "network/calculate_command.h"
#include "network/network.h"
#include "network/program_tables.h"
#include "support/grid_network.h"
#include "support/network_builder.h"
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

// One solve by the network's own method: its verdict and its logs.
struct TSolveRun {
  bool Solved = false;
  bool SolutionOk = false;
  TMemoryLog Log;
  TMemoryLog PrivateLog;
  std::string Excerpt() const { return LogExcerpt(Log, PrivateLog); }
};

void SolveLattice(TNetwork& network, TSolveRun& run, IPrompt& prompt) {
  network.SolveNetwork(run.Solved, run.SolutionOk, run.Log, run.PrivateLog, prompt);
}

// A generated network, named for the test's name.
struct TNamedNetwork {
  const char* Name;
  std::function<void(TNetwork&)> Build;
};

void PrintTo(const TNamedNetwork& c, std::ostream* os) { *os << c.Name; }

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
// loss left to it), every joint above LowestJoint_bar_g (1 bar g in the
// generated lattices).
TSolutionResiduals ExpectBalancedWithValvesAtTheirSettings(TNetwork& network, double LowestJoint_bar_g = 1.0) {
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
  EXPECT_GT(r.LowestJointPressure_bar_g, LowestJoint_bar_g);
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

// The log the person reads when the BPV on pipe 998 must close.
std::vector<std::string> BpvMustCloseLog(const std::string& setting) {
  return {
      " ",
      ">>> PROBLEM:",
      "The initial approximate solution (linear theory) from which the Newton refinement starts failed:",
      "The pressure upstream of the BPV on pipe 998 is less than the BPV pressure setting.",
      "In practice the BPV would Fully Close.",
      "This scenario is not automatically re-calculated.",
      "Remove the Pipe/BPV or decrease the BPV pressure setting from " + setting + ".",
  };
}

// The lattice with several devices of the seed, with its BPV (pipe 998)
// closed, solved and verified: the pressure at the valve's inlet.
double ClosedBpvInletPressure(std::uint32_t seed) {
  auto closed = std::make_unique<TNetwork>();
  BuildDeviceLatticeNetwork(*closed, {1000, TLatticeDevices::Several, seed});
  int from = 0;
  int to = 0;
  closed->GetPipeNodes(998, from, to);
  closed->RemoveNodeLinkAddClosedPipeLink(998);
  EXPECT_TRUE(SolvesWithAVerifiedSolution(*closed));
  return closed->GetNode(from).Pressure_Bar_g;
}

// A lattice with several devices whose BPV (pipe 998) must close: the
// pressure the network leaves at its spur joint is below its setting, so
// the first stage finds a reverse flow through the BPV's stand-in pipe. The
// reason was written only into the private log; the person read "Network
// was not solved" and nothing more. It is in the log the person reads now.
// (The generator's lattices with several devices do not all have a solution
// with every valve active: this is one.)
TEST(SolveReproducers, ABpvThatMustCloseSaysSoInTheLogThePersonReads) {
  auto network = std::make_unique<TNetwork>();
  BuildDeviceLatticeNetwork(*network, {1000, TLatticeDevices::Several, 133});
  ASSERT_EQ(network->GetPipe(998).FlowControl.ControlType, TControlType::BPV);
  TSolveRun run;
  TYesPrompt prompt;
  SolveLattice(*network, run, prompt);
  EXPECT_FALSE(run.Solved);
  EXPECT_EQ(run.Log.Lines(), BpvMustCloseLog("4.3748 bar.g"));

  // The network has no solution with the BPV active: with its pipe closed,
  // its inlet is below its setting, and any flow through it would draw the
  // inlet lower still.
  EXPECT_LT(ClosedBpvInletPressure(133), network->GetPipe(998).FlowControl.RegulatedPressure_Bar_g - 0.3);
}

// Seed 65 of the same lattices: its BPV (pipe 998) must close too, but
// there linear theory from the first two start values swings for its full
// 2200 passes each (about 3.5 s at 1000 pipes) before the third settles and
// the reverse-flow check refuses it. After its first 100 passes the solve
// now shows that the valve's inlet cannot reach its setting with any flow
// through it, whatever the iterations would find, and ends there.
TEST(SolveReproducers, ABpvThatMustCloseEndsTheSolveBeforeLinearTheoryRunsItsPassesOut) {
  auto network = std::make_unique<TNetwork>();
  BuildDeviceLatticeNetwork(*network, {1000, TLatticeDevices::Several, 65});
  ASSERT_EQ(network->GetPipe(998).FlowControl.ControlType, TControlType::BPV);
  TSolveRun run;
  TYesPrompt prompt;
  SolveLattice(*network, run, prompt);
  EXPECT_FALSE(run.Solved);
  EXPECT_EQ(network->SolvePhaseTimes.LinearTheoryIterations, 100);
  std::vector<std::string> expected = BpvMustCloseLog("4.3259 bar.g");
  expected.push_back(
      "Shown without waiting for linear theory to settle: with any flow through the BPV, the pressure upstream of "
      "it can be at most 3.8723 bar.g, so no solution holds the valve open.");
  EXPECT_EQ(run.Log.Lines(), expected);

  // With the valve's pipe closed, its inlet sits just below that bound.
  const double closedInlet = ClosedBpvInletPressure(65);
  EXPECT_LT(closedInlet, 3.8723);
  EXPECT_GT(closedInlet, 3.8723 - 0.05);
}

// The lattice with several devices of the seed, with the PRV taken off the
// pipe (the valve fully open), solved and verified: the pressure at the
// valve's outlet, and the flow through the pipe, positive from its start to
// its end (where the valve stood).
struct TOpenPrv {
  double Outlet_bar_g = 0;
  double Flow_m3s = 0;
};

TOpenPrv OpenPrv(std::uint32_t seed, int pipe) {
  auto open = std::make_unique<TNetwork>();
  BuildDeviceLatticeNetwork(*open, {1000, TLatticeDevices::Several, seed});
  int from = 0;
  int to = 0;
  open->GetPipeNodes(pipe, from, to);
  open->GetPipe(pipe).RemoveFlowControl();
  EXPECT_TRUE(SolvesWithAVerifiedSolution(*open));
  int start = 0;
  int end = 0;
  open->GetPipeNodes(pipe, start, end);
  const double flow = open->GetPipe(pipe).FlowUncompressed_m3s;
  return {open->GetNode(to).Pressure_Bar_g, start == from ? flow : -flow};
}

// Seed 899 of the same lattices: the grade the supply leaves at the outlet of
// its PRV on pipe 780 is below the valve's setting, so the PRV would stand
// fully open, and the solve refuses the network saying so. It has no
// solution with every valve active: with the valve taken off its pipe the
// flow runs through it towards the outlet, and the outlet is below the
// setting; any throttling would draw it lower still.
TEST(SolveReproducers, APrvThatWouldStandFullyOpenIsRefusedAndHasNoSolution) {
  auto network = std::make_unique<TNetwork>();
  BuildDeviceLatticeNetwork(*network, {1000, TLatticeDevices::Several, 899});
  const TFlowControl& prv = network->GetPipe(780).FlowControl;
  ASSERT_EQ(prv.ControlType, TControlType::PRV);
  const double setting_bar_g = prv.RegulatedPressure_Bar_g;
  TSolveRun run;
  TYesPrompt prompt;
  SolveLattice(*network, run, prompt);
  EXPECT_FALSE(run.Solved);
  const std::vector<std::string> block = {
      ">>> PROBLEM:",
      "Pipe 780, ",
      "The PRV pressure setting cannot be higher than the upstream pressure.",
      "In practice the PRV valve would fully open, which may not meet your design criteria, so",
      "Corvane does not automatically recalculate for this scenario.",
      "Reduce the PRV pressure setting from 4.2378 bar.g (or remove the PRV).",
  };
  const std::vector<std::string>& lines = run.Log.Lines();
  EXPECT_NE(std::search(lines.begin(), lines.end(), block.begin(), block.end()), lines.end()) << run.Excerpt();

  const TOpenPrv open = OpenPrv(899, 780);
  EXPECT_GT(open.Flow_m3s, 0);
  EXPECT_LT(open.Outlet_bar_g, setting_bar_g - 0.3);
  EXPECT_NEAR(open.Outlet_bar_g, 3.916, 5e-4);
}

constexpr const char* kLineSearchLine =
    "Continuing from the closest balance found, with Newton steps shortened by a line search...";

// ---- Linear theory that never settles ----

// Two tanks 1.82 m of water apart and three joints, six pipes; pipes 5 and 6
// (50 mm, 627 m and 782 m) carry flows at Re about 2900, pipe 5 against its
// drawn direction. There linear
// theory's loss exponent, fitted between the friction factors at 0.8 and 1.2
// times the flow, is above 4 (0.8 times the flow just above the laminar
// limit, 1.2 times it still in the critical band), and each pass then swings
// the flow past its solution by more than the averaging takes back: no
// start value settles in its 2200 passes. The solve used to end "Network was
// not solved" after 11000 passes with nothing in either log saying why.
constexpr double kLevelThatNeverSettles = 3.8191911931347091;

void BuildNetworkWhoseLinearTheoryNeverSettles(TNetwork& network, double HighTankLevel_m = kLevelThatNeverSettles) {
  TNetworkBuilder b(network);
  const int high = b.Tank(500, 500, 0, HighTankLevel_m);
  const int low = b.Tank(5000, 500, 0, 2.0);
  const int j3 = b.Joint(1000, 1000);
  const int j4 = b.Joint(1800, 1300);
  const int j5 = b.Joint(2600, 1000);
  b.Pipe(high, j3, 719, 0.08);
  b.Pipe(j5, low, 489, 0.025);
  b.Pipe(j3, j4, 857, 0.025);
  b.Pipe(j4, j5, 363, 0.025);
  b.Pipe(j4, j3, 627, 0.05);
  b.Pipe(high, j4, 782, 0.05);
  network.GetNode(j3).JointDischarge_m3s = 4.5857462310334869e-05;
  network.GetNode(j4).JointDischarge_m3s = 0.00016536457732633532;
}

TEST(LinearTheoryThatNeverSettles, HandsItsClosestFlowsToTheNewtonRefinementAndSaysWhy) {
  auto network = std::make_unique<TNetwork>();
  BuildNetworkWhoseLinearTheoryNeverSettles(*network);
  network->ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  TSolveRun run;
  TYesPrompt prompt;
  SolveLattice(*network, run, prompt);
  // Every start value ran its 2200 passes, as before.
  EXPECT_EQ(network->SolvePhaseTimes.LinearTheoryIterations, 5 * 2200);
  ASSERT_TRUE(run.Solved && run.SolutionOk) << run.Excerpt();
  const std::vector<std::string>& lines = run.Log.Lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            "Linear theory did not settle from any start value: the flow in pipe 5 kept changing from pass "
            "to pass.");
  EXPECT_EQ(lines[1], "The Newton refinement starts from the flows that came nearest to settling.");
  EXPECT_EQ(lines[2], " ");
  EXPECT_EQ(lines[3], "Refining the flows that came nearest to settling...");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Found linear solution flow values. Refining..."), 0);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kLineSearchLine), 0);
  ExpectBalancedWithValvesAtTheirSettings(*network, 0.0);
  // The pipe the log names sits where the fitted exponent exceeds 4.
  const TPipe& pipe = network->GetPipe(5);
  EXPECT_GT(pipe.ReynoldsNumber, 2820);
  EXPECT_LT(pipe.ReynoldsNumber, 2917);
  const TFluid& water = network->ZoneFluid(1);
  double coeff = 0;
  double exponent = 0;
  CalcPipeLossCoeffAndExponent_Bar(coeff, exponent, pipe.Length_m,
                                   std::fabs(pipe.FlowUncompressed_m3s) * water.density_kgs_m3, pipe.InnerDiameter_m,
                                   pipe.InnerRoughness_m, water.centipoise, water.density_kgs_m3, 1.0);
  EXPECT_GT(exponent, 4);
}

// The refinement says what it starts from: a linear solution where linear
// theory settled (the same network with its high tank 2 m higher), the flows
// nearest to settling where it did not.
TEST(LinearTheoryThatNeverSettles, TheRefinementSaysWhatItRefines) {
  struct TCase {
    double Level_m;
    std::vector<std::string> Head;
  };
  const std::string unsettled =
      "Linear theory did not settle from any start value: the flow in pipe 5 kept changing from pass to pass.";
  for (const TCase& c : {TCase{kLevelThatNeverSettles,
                               {unsettled, "The Newton refinement starts from the flows that came nearest to settling.",
                                " ", "Refining the flows that came nearest to settling..."}},
                         TCase{kLevelThatNeverSettles + 2, {" ", "Found linear solution flow values. Refining..."}}}) {
    SCOPED_TRACE(c.Level_m);
    auto network = std::make_unique<TNetwork>();
    BuildNetworkWhoseLinearTheoryNeverSettles(*network, c.Level_m);
    network->ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
    TSolveRun run;
    TYesPrompt prompt;
    SolveLattice(*network, run, prompt);
    ASSERT_TRUE(run.Solved && run.SolutionOk) << run.Excerpt();
    const std::vector<std::string>& lines = run.Log.Lines();
    ASSERT_GE(lines.size(), c.Head.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(c.Head.size())),
              c.Head);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), unsettled), c.Head.size() == 2 ? 0 : 1);
  }
}

// By linear theory alone the same network is not solved, and the log says why.
TEST(LinearTheoryThatNeverSettles, ByLinearTheoryAloneSaysWhyItIsNotSolved) {
  auto network = std::make_unique<TNetwork>();
  BuildNetworkWhoseLinearTheoryNeverSettles(*network);
  network->ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryOnly;
  TSolveRun run;
  TYesPrompt prompt;
  SolveLattice(*network, run, prompt);
  EXPECT_FALSE(run.Solved);
  const std::vector<std::string>& lines = run.Log.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Linear theory did not settle from any start value: the flow in pipe 5 kept changing from pass "
                      "to pass."),
            lines.end())
      << run.Excerpt();
}

// ---- Networks on which the damped Newton refinement stalls ----

// The lines of the log from the first that begins with `prefix`.
std::vector<std::string> LinesBeginning(const TMemoryLog& log, const std::string& prefix) {
  std::vector<std::string> lines;
  for (const std::string& line : log.Lines()) {
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  }
  return lines;
}

// Networks that the four damped passes cannot finish, each with a pipe on
// a step of the friction factor (Re 2300 or 3500) where the loop balance
// stalls between about 1.4e-5 and 4e-3 bar against its 1e-5 bar: "Network
// was not solved" after 6500 iterations, 8 to 12 s at 1000 pipes. The
// passes are cut to 25 and 50 iterations here (each pass is the same
// iteration as at its full length, cut short, so it fails as it did), and
// Newton's method with a line search from the closest flows finishes them.
class StalledRefinement : public ::testing::TestWithParam<TNamedNetwork> {};

TEST_P(StalledRefinement, IsFinishedByNewtonWithALineSearch) {
  auto network = std::make_unique<TNetwork>();
  GetParam().Build(*network);
  network->ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  TCalculationParameters& parameters = network->ConfigOptions.CalculationParameters;
  parameters[NewtonDarcyFromLinearMaxIterationsInitial] = 25;
  parameters[NewtonDarcyFromLinearMaxIterationsFinal] = 50;
  TSolveRun run;
  TYesPrompt prompt;
  SolveLattice(*network, run, prompt);
  ASSERT_TRUE(run.Solved) << run.Excerpt();
  EXPECT_TRUE(run.SolutionOk) << run.Excerpt();
  // The four passes failed as before, then the one line of the step.
  EXPECT_EQ(LinesBeginning(run.Log, "Solution outside specified loop balance tolerance").size(), 4u);
  const std::vector<std::string>& lines = run.Log.Lines();
  const auto step = std::find(lines.begin(), lines.end(), kLineSearchLine);
  ASSERT_NE(step, lines.end());
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kLineSearchLine), 1);
  ASSERT_NE(step + 1, lines.end());
  EXPECT_EQ(step[1].rfind("Final solution iterations: ", 0), 0u) << step[1];
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "Failed to converge from linear solution start values."),
            lines.end());
  ExpectBalancedWithValvesAtTheirSettings(*network, 0.0);
}

TGridNetworkOptions GridAt7And6Bar(std::uint32_t seed) {
  TGridNetworkOptions options = SolveGridOptions(1000, seed);
  options.TankSurfacePressure_bar_g = 7.0;
  options.EndPressure_bar_g = 6.0;
  return options;
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, StalledRefinement,
    ::testing::Values(
        TNamedNetwork{"BenchmarkGrid1000Seed3", [](TNetwork& n) { BuildGridNetwork(n, SolveGridOptions(1000, 3)); }},
        // Two pipes at Re 2295 that must cross 2300: the step is taken under watch.
        TNamedNetwork{"BenchmarkGrid1000Seed12", [](TNetwork& n) { BuildGridNetwork(n, SolveGridOptions(1000, 12)); }},
        TNamedNetwork{"Grid1000At7And6BarSeed1", [](TNetwork& n) { BuildGridNetwork(n, GridAt7And6Bar(1)); }},
        TNamedNetwork{"Grid300Seed14", [](TNetwork& n) { BuildGridNetwork(n, SolveGridOptions(300, 14)); }},
        TNamedNetwork{"LatticeSeed1077", [](TNetwork& n) { BuildLatticeNetwork(n, 1077); }},
        TNamedNetwork{"OneValveLattice1000Seed117",
                      [](TNetwork& n) {
                        BuildDeviceLatticeNetwork(n, {1000, TLatticeDevices::OneValve, 117});
                      }}),
    [](const auto& info) { return std::string(info.param.Name); });

// A 100-pipe grid that stalls at the full pass lengths: pass 4 has pass 2's
// step and iteration limit from the same flows, so it repeats it to the bit;
// it is not run again, and the log shows what it would have shown.
TEST(StalledRefinementAtFullLength, RepeatsTheSecondPassForTheFourthAndFinishes) {
  auto network = std::make_unique<TNetwork>();
  BuildGridNetwork(*network, SolveGridOptions(100, 63));
  network->ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  TSolveRun run;
  TYesPrompt prompt;
  SolveLattice(*network, run, prompt);
  ASSERT_TRUE(run.Solved && run.SolutionOk) << run.Excerpt();
  const std::vector<std::string> passes = LinesBeginning(run.Log, "Solution outside specified loop balance tolerance");
  EXPECT_EQ(passes, (std::vector<std::string>{
                        "Solution outside specified loop balance tolerance (using refinement delta=1.00 over 500 "
                        "iterations)",
                        "Solution outside specified loop balance tolerance (using refinement delta=0.1000000000 over "
                        "2000 iterations)",
                        "Solution outside specified loop balance tolerance (using refinement delta=0.28 over 2000 "
                        "iterations)",
                        "Solution outside specified loop balance tolerance (using refinement delta=0.10 over 2000 "
                        "iterations)"}));
  // The balances logged after passes 2 and 4 are the same; the loops of a
  // pass that failed are said to be out of balance, never balanced.
  const std::vector<std::string> loops = LinesBeginning(run.Log, "Loops out of balance by ");
  ASSERT_EQ(loops.size(), 4u);
  EXPECT_EQ(loops[1], loops[3]);
  EXPECT_EQ(LinesBeginning(run.Log, "Loops Balanced to ").size(), 1u);
  const std::vector<std::string> flows = LinesBeginning(run.Log, "Flows ");
  ASSERT_GE(flows.size(), 4u);
  EXPECT_EQ(flows[1], flows[3]);
  // 500 + 2000 + 2000 damped iterations, the repeat not run.
  EXPECT_LT(network->SolvePhaseTimes.NewtonIterations, 4500 + 100);
  EXPECT_GT(network->SolvePhaseTimes.NewtonIterations, 4500);
  ExpectBalancedWithValvesAtTheirSettings(*network, 0.0);  // a grid between 0.5 and 0.2 bar g
}

// ---- A good answer refined until it verifies ----

// Newton balances the loops within their tolerance, yet one pipe in the
// critical band, taken alone against the node pressures carried out from
// the tanks, is out by just more than the final node tolerance (1.8e-5
// bar): 1.84e-5 bar for the lattice (pipe 891), 2.03e-5 bar for the
// lattice with tanks on two edges (Re 2540). The refinement with a loop
// tolerance ten times tighter stalls on the pipe's friction step and used
// to end "SOLUTION NOT VALID"; the line search reaches the tighter balance.
class FinalBalance : public ::testing::TestWithParam<TNamedNetwork> {};

TEST_P(FinalBalance, ReachesItsTighterToleranceAndVerifies) {
  auto network = std::make_unique<TNetwork>();
  GetParam().Build(*network);
  network->ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  TSolveRun run;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;  // the reversal of negative flows
  SolveLattice(*network, run, prompt);
  ASSERT_TRUE(run.Solved);
  EXPECT_TRUE(run.SolutionOk) << run.Excerpt();
  const std::vector<std::string>& lines = run.Log.Lines();
  const auto refining =
      std::find(lines.begin(), lines.end(),
                "Pipe losses do not balance the node pressures within the final tolerance. Refining...");
  ASSERT_NE(refining, lines.end());
  const auto step = std::find(refining, lines.end(), kLineSearchLine);
  ASSERT_NE(step, lines.end());
  EXPECT_EQ(std::find(refining, lines.end(),
                      "The tighter loop balance was not reached within the iteration limit; the closest balance "
                      "found is kept."),
            lines.end());
  EXPECT_NE(std::find(step, lines.end(), ">>> Solution Verified."), lines.end());
  EXPECT_LE(network->HighestPressureBalancingToleranceFinal_bar, 1.8e-5);
  for (const TPromptRequest& asked : prompt.Asked()) {
    EXPECT_EQ(asked.Text.find("SOLUTION IS NOT VALID"), std::string::npos);
  }
  ExpectBalancedWithValvesAtTheirSettings(*network);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, FinalBalance,
    ::testing::Values(TNamedNetwork{"LatticeSeed227", [](TNetwork& n) { BuildLatticeNetwork(n, 227); }},
                      TNamedNetwork{"NoDeviceLattice1000Seed94",
                                    [](TNetwork& n) {
                                      BuildDeviceLatticeNetwork(n, {1000, TLatticeDevices::None, 94});
                                    }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The lattice of seed 227 solved as the tests solve it (SolveNetwork alone)
// and as corvane-batch does (the Calculate command with the batch's
// answers) is not the same network: its tanks stand 20 m above the joints
// they feed through 10 m of pipe, and the command's pipe-length check
// lengthens those three pipes to the 20 m rise. The solve alone then ended
// with pipe 891 out by 1.84e-5 bar, "SOLUTION NOT VALID", the command
// "Solved". Both reach a verified solution now.
TEST(SolvePaths, TheSolveAloneAndTheCalculateCommandAgreeOnTheLatticeOfSeed227) {
  auto alone = std::make_unique<TNetwork>();
  BuildLatticeNetwork(*alone, 227);
  ASSERT_TRUE(SolvesWithAVerifiedSolution(*alone));

  auto command = std::make_unique<TNetwork>();
  BuildLatticeNetwork(*command, 227);
  TBatchPrompt prompt;
  TMemoryLog log;
  TMemoryLog privateLog;
  const TProgramTables tables;
  const TCalculateResult result = RunCalculateCommand(*command, tables, prompt, log, privateLog, nullptr);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved) << LogExcerpt(log, privateLog);
  for (const int pipe : {998, 999, 1000}) {
    EXPECT_DOUBLE_EQ(alone->GetPipe(pipe).Length_m, 10.0);
    EXPECT_DOUBLE_EQ(command->GetPipe(pipe).Length_m, 20.0);
  }
}

}  // namespace
}  // namespace corvane::testing
