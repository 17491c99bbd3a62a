// The proof that a BPV must close, tried on a small line: a tank at 3 bar g
// feeds joint F (2 l/s drawn off), a spur runs on to the BPV's inlet S, and
// the BPV lets into a sink tank. With the BPV's pipe closed S sits at the
// pressure the tank leaves at F; a setting above that cannot be held with
// any flow through the valve.
//
// The proof that a fixed loss cannot be met, tried on a small line of two
// tanks with a strainer between them, and on the shipped pressure-loss
// example with its header tank lowered into the range where the strainer's
// branch can carry no flow (checked independently by
// fixed_loss_reference.py, which CTest runs).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "edited_examples.h"
#include "engineering/liquid_flow.h"
#include "network/calculate_command.h"
#include "network/network.h"
#include "support/grid_network.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {
namespace {

class TNoSolutionYesPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& /*request*/) override { return TModalResult::mrYes; }
};

// A fixed-head pump of head_m of the fluid on the pipe.
void AddFixedHeadPump(TPipe& pipe, double head_m) {
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = true;
  pipe.Pump->PumpType = TPumpType::PumpFixedHead;
  pipe.Pump->SetFixedHead_Stored_mH2O = false;
  pipe.Pump->SetFixedHead_FluidHead_m = head_m;
}

struct TSpurIds {
  int Tank = 0, F = 0, S = 0, Sink = 0;
  int Feed = 0, Spur = 0, Valve = 0;
};

TSpurIds BuildSpurLine(TNetwork& network, double setting_bar_g) {
  TNetworkBuilder b(network);
  TSpurIds ids;
  ids.Tank = b.Tank(500, 500, 3.0);
  ids.F = b.Joint(1000, 500);
  ids.S = b.Joint(1500, 500);
  ids.Sink = b.Tank(2000, 500);
  ids.Feed = b.Pipe(ids.Tank, ids.F, 200, 0.1);
  ids.Spur = b.Pipe(ids.F, ids.S, 50, 0.08);
  ids.Valve = b.Pipe(ids.S, ids.Sink, 10, 0.08);
  network.GetNode(ids.F).JointDischarge_m3s = 0.002;
  AddValve(network.GetPipe(ids.Valve), TControlType::BPV).RegulatedPressure_Bar_g = setting_bar_g;
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  return ids;
}

// Solves the network, Yes to every question: whether solved and verified,
// and the log.
struct TSolveOutcome {
  bool Solved = false;
  bool SolutionOk = false;
  std::vector<std::string> Log;
};

TSolveOutcome Solve(TNetwork& network) {
  TSolveOutcome outcome;
  TMemoryLog log;
  TMemoryLog privateLog;
  TNoSolutionYesPrompt prompt;
  network.SolveNetwork(outcome.Solved, outcome.SolutionOk, log, privateLog, prompt);
  outcome.Log = log.Lines();
  return outcome;
}

bool SolvesAndVerifies(TNetwork& network) {
  const TSolveOutcome outcome = Solve(network);
  return outcome.Solved && outcome.SolutionOk;
}

// The pressure at S with the BPV's pipe closed, from a verified solve.
double ClosedInletPressure() {
  auto network = std::make_unique<TNetwork>();
  const TSpurIds ids = BuildSpurLine(*network, 1.0);
  network->RemoveNodeLinkAddClosedPipeLink(ids.Valve);
  EXPECT_TRUE(SolvesAndVerifies(*network));
  return network->GetNode(ids.S).Pressure_Bar_g;
}

// The proof as a solve would try it: with the fixed controls taken out.
std::optional<TNetwork::TBpvMustClose> Prove(TNetwork& network) {
  TMemoryLog log;
  EXPECT_TRUE(network.RemoveAllFixedControls(log, true));
  const std::optional<TNetwork::TBpvMustClose> proof = network.ProveBpvMustClose();
  network.RestoreAllFixedControls(log);
  return proof;
}

struct TProofCase {
  const char* Name;
  double SettingAboveClosed_bar;  // the setting less the closed inlet pressure
  std::function<void(TNetwork&, const TSpurIds&)> Change;
  bool Proven;
};

void PrintTo(const TProofCase& c, std::ostream* os) { *os << c.Name; }

class BpvMustClose : public ::testing::TestWithParam<TProofCase> {};

TEST_P(BpvMustClose, IsProvenOnlyWhereNoFlowThroughItCanHoldItsSetting) {
  const TProofCase& c = GetParam();
  const double closed = ClosedInletPressure();
  ASSERT_GT(closed, 2.9);
  ASSERT_LT(closed, 3.0);
  auto network = std::make_unique<TNetwork>();
  const double setting = closed + c.SettingAboveClosed_bar;
  const TSpurIds ids = BuildSpurLine(*network, setting);
  if (c.Change) c.Change(*network, ids);
  const std::optional<TNetwork::TBpvMustClose> proof = Prove(*network);
  ASSERT_EQ(proof.has_value(), c.Proven);
  if (!proof) return;
  EXPECT_EQ(proof->ValvePipeId, ids.Valve);
  // The bound lies between what the inlet reaches with the valve closed and
  // the setting, within the node tolerances and the band drops of 2 pipes.
  EXPECT_GE(proof->InletBound_bar_g, closed - 1e-6);
  EXPECT_LT(proof->InletBound_bar_g, closed + 1e-3);
  EXPECT_LT(proof->InletBound_bar_g, setting);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BpvMustClose,
    ::testing::Values(TProofCase{"SettingATenthAboveWhatTheLineLeaves", 0.1, nullptr, true},
                      TProofCase{"SettingAHundredthAbove", 0.01, nullptr, true},
                      TProofCase{"SettingAboveByLessThanTheTolerancesAllow", 1e-6, nullptr, false},
                      TProofCase{"SettingBelowWhatTheLineLeaves", -0.1, nullptr, false},
                      TProofCase{"APumpInTheZone", 0.1,
                                 [](TNetwork& n, const TSpurIds& ids) { AddFixedHeadPump(n.GetPipe(ids.Feed), 1.0); },
                                 false},
                      TProofCase{"ByLinearTheoryAlone", 0.1,
                                 [](TNetwork& n, const TSpurIds&) {
                                   n.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryOnly;
                                 },
                                 false},
                      TProofCase{"ItsOutletInItsOwnZone", 0.1,
                                 [](TNetwork& n, const TSpurIds& ids) {
                                   // The valve lets into joint G, which F also feeds: what
                                   // passes the valve comes back into the zone.
                                   TNetworkBuilder b(n);
                                   const int g = b.Joint(2000, 1000);
                                   b.Pipe(ids.F, g, 80, 0.1);
                                   b.Pipe(g, ids.Sink, 30, 0.1);
                                   n.RemoveNodeLinkAddClosedPipeLink(ids.Valve);
                                   const int valve = b.Pipe(ids.S, g, 10, 0.08);
                                   AddValve(n.GetPipe(valve), TControlType::BPV).RegulatedPressure_Bar_g =
                                       n.GetPipe(ids.Valve).FlowControl.RegulatedPressure_Bar_g;
                                 },
                                 false}),
    [](const ::testing::TestParamInfo<TProofCase>& info) { return info.param.Name; });

// Where the setting can be held, the solve holds it with flow through the
// valve: the proof above stayed silent on a network with a solution.
TEST(BpvMustCloseCheck, ALineThatHoldsTheSettingSolvesWithFlowThroughTheValve) {
  auto network = std::make_unique<TNetwork>();
  const double setting = ClosedInletPressure() - 0.1;
  const TSpurIds ids = BuildSpurLine(*network, setting);
  ASSERT_TRUE(SolvesAndVerifies(*network));
  EXPECT_GT(network->GetPipe(ids.Valve).FlowUncompressed_m3s, 0);
  EXPECT_NEAR(network->GetNode(ids.S).Pressure_Bar_g, setting, 1e-12);
}

// ---- A fixed loss no flow meets ----

// Water. Tank T1 (its level as given, at 0 m) -> P1 (100 m, 100 mm) -> J2
// -> P2 (10 m, 100 mm, a fixed loss of 1.5 m, "Strainer") -> J3 -> P3
// (100 m, 100 mm) -> tank T4 (3 m of water at 0 m).
struct TStrainerIds {
  int Tank = 0, J2 = 0, J3 = 0, Sink = 0;
  int Feed = 0, Strainer = 0, Return = 0;
};

void AddFixedLoss(TPipe& pipe, double loss_m) {
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressureUseInCalc = true;
  TComponentPressure& component = pipe.ComponentPressure.Get();
  component.PressureType = TPressureType::ComponentPressureFixed;
  component.FixedPressureLoss_mHd = loss_m;
  component.SetName("Strainer");
}

TStrainerIds BuildStrainerLine(TNetwork& network, double level_m) {
  TNetworkBuilder b(network);
  TStrainerIds ids;
  ids.Tank = b.Tank(500, 500, 0, level_m);
  ids.J2 = b.Joint(1000, 500);
  ids.J3 = b.Joint(1500, 500);
  ids.Sink = b.Tank(2000, 500, 0, 3.0);
  ids.Feed = b.Pipe(ids.Tank, ids.J2, 100, 0.1);
  ids.Strainer = b.Pipe(ids.J2, ids.J3, 10, 0.1);
  ids.Return = b.Pipe(ids.J3, ids.Sink, 100, 0.1);
  AddFixedLoss(network.GetPipe(ids.Strainer), 1.5);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  return ids;
}

// A metre of water in bar.
double Metres_bar(double head_m) { return head_m * 998.0 * 9.80665 / 1e5; }

struct TFixedLossCase {
  const char* Name;
  double Level_m;  // of T1
  std::function<void(TNetwork&, const TStrainerIds&)> Change;
  bool Proven;
  double Across_m;  // with no flow in P2, what the rest puts across it
};

void PrintTo(const TFixedLossCase& c, std::ostream* os) { *os << c.Name; }

class FixedLossNotMet : public ::testing::TestWithParam<TFixedLossCase> {};

TEST_P(FixedLossNotMet, IsProvenOnlyWhereTheRestPutsLessThanTheLossAcrossItsPipe) {
  const TFixedLossCase& c = GetParam();
  auto network = std::make_unique<TNetwork>();
  const TStrainerIds ids = BuildStrainerLine(*network, c.Level_m);
  if (c.Change) c.Change(*network, ids);
  const std::optional<TNetwork::TFixedLossNotMet> proof = network->ProveFixedLossNotMet();
  ASSERT_EQ(proof.has_value(), c.Proven);
  if (!proof) return;
  EXPECT_EQ(proof->PipeId, ids.Strainer);
  EXPECT_NEAR(proof->FixedLoss_bar, Metres_bar(1.5), 1e-12);
  // Within the node tolerances and the band drops of the rest's pipes
  // above: 7.1e-4 bar for the two 100 m pipes.
  EXPECT_GE(proof->AcrossMost_bar, Metres_bar(c.Across_m) - 1e-9);
  EXPECT_LT(proof->AcrossMost_bar, Metres_bar(c.Across_m) + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedLossNotMet,
    ::testing::Values(
        TFixedLossCase{"TankLevelsEqual", 3.0, nullptr, true, 0.0},
        TFixedLossCase{"AMetreMoreUpstream", 4.0, nullptr, true, 1.0},
        TFixedLossCase{"AMetreMoreDownstream", 2.0, nullptr, true, 1.0},
        TFixedLossCase{"TwoMetresMoreUpstream", 5.0, nullptr, false, 0},
        TFixedLossCase{"ByLinearTheoryAlone", 3.0,
                       [](TNetwork& n, const TStrainerIds&) {
                         n.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryOnly;
                       },
                       true, 0.0},
        // An open pipe beside the strainer, as long and wide,
        // takes the flow: 10 m of the 210 m of equal pipes the
        // 2 m drive it through.
        TFixedLossCase{"BesideAnOpenPipe", 5.0,
                       [](TNetwork& n, const TStrainerIds& ids) { TNetworkBuilder(n).Pipe(ids.J2, ids.J3, 10, 0.1); },
                       true, 2.0 * 10 / 210},
        TFixedLossCase{"APumpInTheZone", 3.0,
                       [](TNetwork& n, const TStrainerIds& ids) { AddFixedHeadPump(n.GetPipe(ids.Feed), 0.5); }, false,
                       0},
        TFixedLossCase{"ASecondFixedLoss", 3.0,
                       [](TNetwork& n, const TStrainerIds& ids) { AddFixedLoss(n.GetPipe(ids.Return), 0.5); }, false,
                       0}),
    [](const ::testing::TestParamInfo<TFixedLossCase>& info) { return info.param.Name; });

// Where the rest gives more than the loss, the solve finds the flow through
// the strainer: the proof above stayed silent on a line with a solution.
TEST(FixedLossNotMetCheck, ALineWithHeadToSpareSolvesWithFlowThroughTheStrainer) {
  auto network = std::make_unique<TNetwork>();
  const TStrainerIds ids = BuildStrainerLine(*network, 5.0);
  ASSERT_TRUE(SolvesAndVerifies(*network));
  EXPECT_GT(network->GetPipe(ids.Strainer).FlowUncompressed_m3s, 0);
  EXPECT_EQ(network->GetPipe(ids.Strainer).ComponentPressureLoss_mHd_Fluid, 1.5);
}

// A system refused for an isolated section is not solved at all: nothing is
// said of its fixed losses, even where none could be met.
TEST(FixedLossNotMetCheck, IsNotShownForASystemRefusedAsIsolated) {
  auto network = std::make_unique<TNetwork>();
  BuildStrainerLine(*network, 3.0);
  ASSERT_TRUE(network->ProveFixedLossNotMet().has_value());
  TNetworkBuilder b(*network);
  const int away = b.Joint(500, 1000);
  b.Pipe(away, b.Joint(1000, 1000), 10, 0.1);
  network->GetNode(away).JointDischarge_m3s = 0.001;
  const TSolveOutcome outcome = Solve(*network);
  EXPECT_FALSE(outcome.Solved);
  const std::vector<std::string>& lines = outcome.Log;
  EXPECT_NE(std::find(lines.begin(), lines.end(), ">>> DETAILS: "), lines.end()) << ::testing::PrintToString(lines);
  for (const std::string& line : lines) EXPECT_EQ(line.find("the fixed loss of"), std::string::npos) << line;
}

// The shipped pressure-loss example with the header tank (node 1, 2 m of
// water) at an elevation: the basin holds 3 m at 0 m, and the strainer's
// branch C (pipe 10, Strainer S-103, 1.5 m) runs between the supply and
// return headers. With no flow in it the rest puts h0 across branch C, and
// solutions exist only where |h0| reaches the fixed loss (below -0.5752 m
// and above 2.5751 m): independently, h0 = +0.000000, -0.484507, -0.957988
// and -1.428445 m at 1, 0.5, 0 and -0.5 m.
struct TExampleElevationCase {
  const char* Name;
  double Elevation_m;
  std::string Across;  // as the log shows the bound; empty where it solves
};

void PrintTo(const TExampleElevationCase& c, std::ostream* os) { *os << c.Name; }

class PressureLossExampleHeader : public ::testing::TestWithParam<TExampleElevationCase> {};

TEST_P(PressureLossExampleHeader, SolvesOrNamesTheFixedLossNoFlowMeets) {
  const TExampleElevationCase& c = GetParam();
  auto network = std::make_unique<TNetwork>();
  LoadEditedExample(
      "ExampleSystems/General_PressureLossComponents.cvn",
      [&](TNetwork& n) { n.GetNode(1).Elevation_m = c.Elevation_m; }, *network);
  TProgramTables tables;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  TRecordingLog log;
  TRecordingLog privateLog;
  const TCalculateResult result = RunCalculateCommand(*network, tables, prompt, log, privateLog, nullptr);
  const std::vector<std::string>& lines = log.Lines();
  const std::vector<std::string> named = {
      ">>> PROBLEM:", "Pipe 10, Branch C in: the fixed loss of Strainer S-103 (1.5000 m.hd) cannot be met.",
      "The solve takes the fixed loss against the flow in either direction, and at no flow as a loss from the pipe's "
      "start to its end: the pipe's loss steps from -1.5000 to 1.5000 m.hd at no flow.",
      "The rest of the system puts at most " + c.Across +
          " m.hd across the pipe whatever flows in it, so no flow rate in the pipe balances the system.",
      "Remove the component or lower its fixed loss, or change the pressures that drive the flow through the pipe."};
  const bool shown = std::search(lines.begin(), lines.end(), named.begin(), named.end()) != lines.end();
  if (c.Across.empty()) {
    EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved);
    for (const std::string& line : lines) EXPECT_EQ(line.find("the fixed loss of"), std::string::npos) << line;
  } else {
    EXPECT_EQ(result.Outcome, TCalculateOutcome::NotSolved);
    EXPECT_TRUE(shown) << ::testing::PrintToString(lines);
  }
}

INSTANTIATE_TEST_SUITE_P(Elevations, PressureLossExampleHeader,
                         ::testing::Values(TExampleElevationCase{"FiveMetres", 5.0, ""},
                                           TExampleElevationCase{"OneMetre", 1.0, "0.0098"},
                                           TExampleElevationCase{"HalfAMetre", 0.5, "0.4941"},
                                           TExampleElevationCase{"Datum", 0.0, "0.9676"},
                                           TExampleElevationCase{"HalfAMetreBelow", -0.5, "1.4380"},
                                           TExampleElevationCase{"OneMetreBelow", -1.0, ""}),
                         [](const ::testing::TestParamInfo<TExampleElevationCase>& info) { return info.param.Name; });

// A rough small pipe in a loop: tank T (10 m up) feeds joint A through pipe
// 1; from A, pipe 2 "Rough branch" (100 m of 25 mm bore, 1.5 mm roughness)
// and pipes 3 and 4 (100 m each of 50 mm) run in parallel to joint B, which
// draws the demand. Water at 998 kg/m³ and 1.002 cP reaches a Reynolds
// number of 3500 in the rough branch at 0.06900 l/s (0.1406 m/s), where its
// friction factor steps from the band's 0.0667 to Colebrook-White's 0.0836
// (e/D 0.06), its loss from 0.2686 to 0.3367 m (computed apart in Python).
// The parallel pipes put 0.30 m across the branch at a demand of 0.49 l/s
// (0.42 l/s through them): no flow in the branch gives that loss, and the
// solve names the branch. At 0.45 and 0.53 l/s they put 0.25 and 0.35 m
// across it, which flows below and above the step give.
struct TFrictionStepCase {
  const char* Name;
  double Demand_m3s;
  bool Solved;
  double BranchReynolds;  // of the solution, to 0.5
};

void PrintTo(const TFrictionStepCase& c, std::ostream* os) { *os << c.Name; }

// The joint's volume-flow demand (discharge less supply) and the flows of
// the other kinds worked out from it.
void SetJointDemand(TNetwork& network, int jointId, double discharge_m3s, double supply_m3s = 0) {
  TNode& demand = network.GetNode(jointId);
  demand.JointDemandUseFlowType = TFlowType::VolumeFlow;
  demand.JointDischarge_m3s = discharge_m3s;
  demand.JointSupply_m3s = supply_m3s;
  demand.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(
      network.ZoneFluid(1), network.ConfigOptions.Atmosphere_bar_a,
      network.ConfigOptions.GasFlowTemperaturePressureModel);
}

// The rough branch named `name` from `a` to `to` (100 m of 25 mm bore, 1.5 mm
// roughness) and the two 100 m pipes of 50 mm through `joint` beside it.
void AddRoughBranchLoop(TNetworkBuilder& b, int a, int joint, int to, const char* name) {
  b.Network().GetPipe(b.Pipe(a, to, 100, 0.025, 0.0015)).SetName(name);
  b.Pipe(a, joint, 100, 0.05);
  b.Pipe(joint, to, 100, 0.05);
}

void BuildRoughBranchLoop(TNetwork& network, double demand_m3s) {
  TNetworkBuilder b(network);
  const int tank = b.Tank(100, 500, 0, 0, 10);
  const int a = b.Joint(500, 500);
  const int joint = b.Joint(900, 500);
  const int bJoint = b.Joint(1300, 500);
  b.Pipe(tank, a, 10, 0.1);
  AddRoughBranchLoop(b, a, joint, bJoint, "Rough branch");
  SetJointDemand(network, bJoint, demand_m3s);
  network.ConfigOptions.UnitOfFlow = unt_L_sec;
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
}

// The problem block of the rough branch at its friction step, as the solve
// logs it before the not-solved texts.
const std::vector<std::string>& RoughBranchStepBlock() {
  static const std::vector<std::string> block = {
      " ",
      ">>> PROBLEM:",
      "Pipe 2, Rough branch: the loss the system needs across the pipe cannot be met at the step of its friction "
      "factor at a Reynolds number of 3500.",
      "The friction factor is 0.0667 at the top of the critical band and 0.0836 in turbulent flow just above it, for "
      "a roughness of 1.500 mm in a bore of 25.000 mm: the pipe's friction loss steps from 0.2686 to 0.3367 m.hd at "
      "a flow of 0.06900 l/sec.",
      "The solve ends with the flow in the pipe at that step, the rest of the system needing a loss between these "
      "across it, so no flow rate in the pipe balances the system.",
      "Change the pipe's bore or roughness, or the pressures and flows that drive the flow through the pipe.",
      " ",
      "Network was not solved.",
      " ",
      "It may be that the system is over-controlled, or that flow rates cannot be met with the defined pressure "
      "conditions."};
  return block;
}

class RoughBranchAtTheFrictionStep : public ::testing::TestWithParam<TFrictionStepCase> {};

TEST_P(RoughBranchAtTheFrictionStep, IsNamedWhenNoFlowGivesTheLossAcrossIt) {
  const TFrictionStepCase& c = GetParam();
  TNetwork network;
  BuildRoughBranchLoop(network, c.Demand_m3s);
  std::vector<std::string> lines;
  const TCalculateResult result = CalculateAnsweringEverything(network, &lines);
  const std::vector<std::string>& named = RoughBranchStepBlock();
  if (!c.Solved) {
    EXPECT_EQ(result.Outcome, TCalculateOutcome::NotSolved);
    EXPECT_NE(std::search(lines.begin(), lines.end(), named.begin(), named.end()), lines.end())
        << ::testing::PrintToString(lines);
    return;
  }
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved);
  for (const std::string& line : lines) EXPECT_EQ(line.find("step of its friction factor"), std::string::npos) << line;
  EXPECT_NEAR(network.GetPipe(2).ReynoldsNumber, c.BranchReynolds, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Demands, RoughBranchAtTheFrictionStep,
                         ::testing::Values(TFrictionStepCase{"BelowTheStep", 0.00045, true, 3438.2},
                                           TFrictionStepCase{"AtTheStep", 0.00049, false, 0},
                                           TFrictionStepCase{"AboveTheStep", 0.00053, true, 3562.4}),
                         [](const ::testing::TestParamInfo<TFrictionStepCase>& info) { return info.param.Name; });

// The rough branch loop with a second one after it: from joint B (which
// draws the rest of the demand), pipe 5 "Far rough branch" and pipes 6 and 7
// run as pipes 2 to 4 do, to joint C, which draws farDemand_m3s. The far
// loop's flows are fixed by C's demand alone, the first loop's by the whole
// demand. Linear theory fits each pipe's loss law between 0.8 and 1.2 times
// its flow, and where 1.2 times the flow reaches the friction step at Re
// 3500 that fitted law steps up: at 0.32 l/s drawn at C the far branch needs
// a loss inside that step (its own law balances at Re 2905), and the linear
// passes swing on pipe 5 from every start value. The first loop at a whole
// demand of 0.49 l/s is the rough branch network above, which no flow
// balances; at 0.45 and 0.53 l/s it balances at Re 3438 and 3562.
void BuildTwoRoughBranchLoops(TNetwork& network, double demand_m3s, double farDemand_m3s, TMethodOfSolution method) {
  TNetworkBuilder b(network);
  const int tank = b.Tank(100, 500, 0, 0, 10);
  const int a = b.Joint(500, 500);
  const int joint = b.Joint(900, 500);
  const int bJoint = b.Joint(1300, 500);
  const int farJoint = b.Joint(1700, 500);
  const int cJoint = b.Joint(2100, 500);
  b.Pipe(tank, a, 10, 0.1);
  AddRoughBranchLoop(b, a, joint, bJoint, "Rough branch");
  AddRoughBranchLoop(b, bJoint, farJoint, cJoint, "Far rough branch");
  SetJointDemand(network, bJoint, demand_m3s - farDemand_m3s);
  SetJointDemand(network, cJoint, farDemand_m3s);
  network.ConfigOptions.UnitOfFlow = unt_L_sec;
  network.ConfigOptions.MethodOfSolution = method;
}

struct TTwoLoopsCase {
  const char* Name;
  TMethodOfSolution Method;
  double Demand_m3s;
  double FarDemand_m3s;
  TCalculateOutcome Outcome;
  bool Unsettled;  // linear theory did not settle
  bool Named;      // the rough branch is named at its step
};

void PrintTo(const TTwoLoopsCase& c, std::ostream* os) { *os << c.Name; }

class TwoRoughBranchLoops : public ::testing::TestWithParam<TTwoLoopsCase> {};

TEST_P(TwoRoughBranchLoops, NameTheBranchAtItsStepOnEitherLiquidMethod) {
  const TTwoLoopsCase& c = GetParam();
  TNetwork network;
  BuildTwoRoughBranchLoops(network, c.Demand_m3s, c.FarDemand_m3s, c.Method);
  std::vector<std::string> lines;
  const TCalculateResult result = CalculateAnsweringEverything(network, &lines);
  EXPECT_EQ(result.Outcome, c.Outcome);
  const std::string unsettled =
      "Linear theory did not settle from any start value: the flow in pipe 5 kept changing from pass to pass.";
  const auto unsettledAt = std::find(lines.begin(), lines.end(), unsettled);
  EXPECT_EQ(unsettledAt != lines.end(), c.Unsettled) << ::testing::PrintToString(lines);
  const std::vector<std::string>& block = RoughBranchStepBlock();
  const auto blockAt = std::search(lines.begin(), lines.end(), block.begin(), block.end());
  EXPECT_EQ(blockAt != lines.end(), c.Named) << ::testing::PrintToString(lines);
  // On the linear method the block follows the line that names the pipe
  // whose flow kept changing.
  if (c.Named && c.Method == TMethodOfSolution::LinearTheoryOnly) {
    EXPECT_EQ(unsettledAt + 1, blockAt);
  }
  const int named = static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("step of its friction factor") != std::string::npos;
  }));
  EXPECT_EQ(named, c.Named ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Demands, TwoRoughBranchLoops,
    ::testing::Values(TTwoLoopsCase{"LinearAtTheStep", TMethodOfSolution::LinearTheoryOnly, 0.00049, 0.00032,
                                    TCalculateOutcome::NotSolved, true, true},
                      TTwoLoopsCase{"LinearBelowTheStep", TMethodOfSolution::LinearTheoryOnly, 0.00045, 0.00032,
                                    TCalculateOutcome::NotSolved, true, false},
                      TTwoLoopsCase{"LinearAboveTheStep", TMethodOfSolution::LinearTheoryOnly, 0.00053, 0.00032,
                                    TCalculateOutcome::NotSolved, true, false},
                      // With 0.30 l/s drawn at C linear theory settles; its flows are
                      // approximate, and the check of the pipe losses finds them so.
                      TTwoLoopsCase{"LinearSettledAtTheStep", TMethodOfSolution::LinearTheoryOnly, 0.00049, 0.00030,
                                    TCalculateOutcome::SolvedNotValid, false, false},
                      TTwoLoopsCase{"AccurateAtTheStep", TMethodOfSolution::LinearTheoryThenNewton, 0.00049, 0.00032,
                                    TCalculateOutcome::NotSolved, true, true},
                      TTwoLoopsCase{"AccurateBelowTheStep", TMethodOfSolution::LinearTheoryThenNewton, 0.00045, 0.00032,
                                    TCalculateOutcome::Solved, true, false},
                      TTwoLoopsCase{"AccurateAboveTheStep", TMethodOfSolution::LinearTheoryThenNewton, 0.00053, 0.00032,
                                    TCalculateOutcome::Solved, true, false}),
    [](const ::testing::TestParamInfo<TTwoLoopsCase>& info) { return info.param.Name; });

// Small grids of rough small pipes at low flows: 3 x 4 joints from the grid
// builder (a tank on the left, an end pressure on the right, a tenth of the
// grid pipes left out, the seed's lengths and directions), every pipe given
// a bore of 20, 25, 32, 40 or 50 mm and 1.5 mm roughness, every joint a
// draw-off of 0.025 to 0.0745 l/s, all drawn from the seed.
void BuildRoughSmallPipeGrid(TNetwork& network, std::uint32_t seed, TMethodOfSolution method) {
  TGridNetworkOptions options;
  options.Rows = 3;
  options.Columns = 4;
  options.LeftOutFraction = 0.1;
  options.Seed = seed;
  BuildGridNetwork(network, options);
  std::mt19937 random(seed * 7 + 1);
  constexpr double kBores_m[] = {0.02, 0.025, 0.032, 0.04, 0.05};
  for (int id = network.GetNextPipeId(0); id > 0; id = network.GetNextPipeId(id)) {
    TPipe& pipe = network.GetPipe(id);
    pipe.InnerDiameter_m = kBores_m[random() % std::size(kBores_m)];
    pipe.InnerRoughness_m = 0.0015;
  }
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    if (network.GetNode(id).NodeType != TNodeType::Joint) continue;
    SetJointDemand(network, id, 0.00005 * (0.5 + static_cast<double>(random() % 100) / 100.0));
  }
  network.ConfigOptions.UnitOfFlow = unt_L_sec;
  network.ConfigOptions.MethodOfSolution = method;
}

// The head (m of water, start less end, elevations included) that the rest
// of the grid puts across the pipe with the pipe closed and flow_m3s of the
// water drawn off at its start and put in at its end, as if the pipe carried
// it; nullopt when that network is not solved.
std::optional<double> HeadAcrossWithFlowHeld(std::uint32_t seed, int pipeId, double flow_m3s) {
  TNetwork network;
  BuildRoughSmallPipeGrid(network, seed, TMethodOfSolution::LinearTheoryThenNewton);
  int from = 0;
  int to = 0;
  network.GetPipeNodes(pipeId, from, to);
  network.ClosePipes({pipeId}, network.ConfigOptions);
  // Both references raised alike move every head alike and keep the joints
  // above absolute zero.
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    TNode& node = network.GetNode(id);
    if (node.NodeType != TNodeType::Joint) node.Surface_Pressure_Bar_g += 5;
  }
  for (const auto& [node, discharge_m3s] : {std::pair{from, flow_m3s}, std::pair{to, -flow_m3s}}) {
    TNode& joint = network.GetNode(node);
    if (joint.NodeType != TNodeType::Joint) continue;
    const double held = joint.JointDischarge_m3s + discharge_m3s;
    SetJointDemand(network, node, std::max(held, 0.0), std::max(-held, 0.0));
  }
  if (CalculateAnsweringEverything(network).Outcome != TCalculateOutcome::Solved) return std::nullopt;
  const double metresPerBar = 1e5 / (network.ZoneFluid(1).density_kgs_m3 * 9.80665);
  const TNode& start = network.GetNode(from);
  const TNode& end = network.GetNode(to);
  return (start.Pressure_Bar_g - end.Pressure_Bar_g) * metresPerBar + start.Elevation_m - end.Elevation_m;
}

struct TRoughGridCase {
  const char* Name;
  std::uint32_t Seed;
  int KeptChangingPipeId;        // named by linear theory
  std::vector<int> StepPipeIds;  // named at their friction step
  TCalculateOutcome AccurateOutcome;
  const char* StepLine;  // the step's numbers of the first pipe named, where checked apart
};

void PrintTo(const TRoughGridCase& c, std::ostream* os) { *os << c.Name; }

// The pipes named at their friction step in the log.
std::vector<int> PipesNamedAtTheirStep(const std::vector<std::string>& lines) {
  std::vector<int> ids;
  for (const std::string& line : lines) {
    if (line.rfind("Pipe ", 0) != 0 || line.find("step of its friction factor") == std::string::npos) continue;
    ids.push_back(std::stoi(line.substr(5)));
  }
  return ids;
}

class RoughSmallPipeGrid : public ::testing::TestWithParam<TRoughGridCase> {};

TEST_P(RoughSmallPipeGrid, NamesThePipesAtTheirStepOnEitherLiquidMethod) {
  const TRoughGridCase& c = GetParam();
  TNetwork linear;
  BuildRoughSmallPipeGrid(linear, c.Seed, TMethodOfSolution::LinearTheoryOnly);
  std::vector<std::string> lines;
  EXPECT_EQ(CalculateAnsweringEverything(linear, &lines).Outcome, TCalculateOutcome::NotSolved);
  const std::string unsettled = "Linear theory did not settle from any start value: the flow in pipe " +
                                std::to_string(c.KeptChangingPipeId) + " kept changing from pass to pass.";
  EXPECT_NE(std::find(lines.begin(), lines.end(), unsettled), lines.end()) << ::testing::PrintToString(lines);
  EXPECT_EQ(PipesNamedAtTheirStep(lines), c.StepPipeIds);
  if (*c.StepLine != '\0') {
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.StepLine), lines.end()) << ::testing::PrintToString(lines);
  }

  TNetwork accurate;
  BuildRoughSmallPipeGrid(accurate, c.Seed, TMethodOfSolution::LinearTheoryThenNewton);
  lines.clear();
  EXPECT_EQ(CalculateAnsweringEverything(accurate, &lines).Outcome, c.AccurateOutcome);
  EXPECT_EQ(PipesNamedAtTheirStep(lines), c.StepPipeIds);

  // Each pipe named sits at its step: with the pipe's flow held at the step,
  // in one direction, the rest of the grid needs a loss across it between
  // the two sides of the step.
  for (const int pipeId : c.StepPipeIds) {
    const TPipe& pipe = accurate.GetPipe(pipeId);
    const TFluid& water = accurate.ZoneFluid(1);
    const double diameter = pipe.InnerDiameter_m;
    const double velocity_ms = kCriticalBandTopReynolds * water.centipoise / (diameter * 1000 * water.density_kgs_m3);
    const TCriticalBandTopStep step = CriticalBandTopStep(diameter, pipe.InnerRoughness_m);
    ASSERT_TRUE(step.Rises());
    const double below_m = CalcFrictionLoss_mHd_Fluid(step.Band, pipe.Length_m, diameter, velocity_ms);
    const double above_m = CalcFrictionLoss_mHd_Fluid(step.Turbulent, pipe.Length_m, diameter, velocity_ms);
    const double flow_m3s = CalcFlowFromVelocity_m3s(velocity_ms, diameter, 1.0);
    bool between = false;
    for (const double direction : {1.0, -1.0}) {
      const std::optional<double> head_m = HeadAcrossWithFlowHeld(c.Seed, pipeId, direction * flow_m3s);
      if (!head_m) continue;
      between = between || (direction * *head_m > below_m && direction * *head_m < above_m);
    }
    EXPECT_TRUE(between) << "pipe " << pipeId;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, RoughSmallPipeGrid,
    ::testing::Values(
        // Pipe 3, 135.5 m of 25 mm: at Re 3500 (0.1406 m/s in water of 998
        // kg/m³ and 1.002 cP) the band's factor 0.0667 and Colebrook-White's
        // 0.0836 (e/D 0.06) give 0.3640 and 0.4563 m (computed apart in
        // Python); the rest of the grid needs 0.4428 m across it.
        TRoughGridCase{"Seed26",
                       26,
                       10,
                       {3},
                       TCalculateOutcome::NotSolved,
                       "The friction factor is 0.0667 at the top of the critical band and 0.0836 in turbulent flow "
                       "just above it, for a roughness of 1.500 mm in a bore of 25.000 mm: the pipe's friction loss "
                       "steps from 0.3640 to 0.4563 m.hd at a flow of 0.06900 l/sec."},
        TRoughGridCase{"Seed60", 60, 11, {10}, TCalculateOutcome::NotSolved, ""},
        TRoughGridCase{"Seed80", 80, 17, {2}, TCalculateOutcome::NotSolved, ""},
        TRoughGridCase{"Seed123", 123, 13, {2}, TCalculateOutcome::NotSolved, ""},
        // Linear theory swings, but the pipes' own law balances.
        TRoughGridCase{"Seed36", 36, 7, {}, TCalculateOutcome::Solved, ""}),
    [](const ::testing::TestParamInfo<TRoughGridCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace corvane::testing
