// A section that no pressure reference reaches once the solve takes the
// fixed controls out: the log names the section's pipes and the fixed
// controls between it and the rest of the system (a BPV holds the pressure
// before it, not after it), and the review of the unsolved system lists as
// needing a pressure reference only the joints that have none, not those a
// tank or an end pressure holds, in a liquid and a gas system alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "network/calculate_command.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::AddValve;
using testing::TNetworkBuilder;
using Lines = std::vector<std::string>;

void SetLiquid(TNetwork& network) {
  TFluid& water = network.ZoneFluid(1);
  water.density_kgs_m3 = 998.0;
  water.centipoise = 1.002;
}

// Tank 1 -> J1 (2) -> pipe 2, `controlName`, which `fit` gives its fixed
// control -> J2 (3) -> J3 (4), which draws `demand_m3s`; pipe 3 "Branch". A
// gas system keeps its tank at 5 bar g and is solved by node adjustment.
void BuildLineThroughAControl(TNetwork& network, bool gas, const char* controlName,
                              const std::function<void(TPipe&)>& fit, double demand_m3s) {
  TNetworkBuilder b(network);
  if (gas) {
    b.SetFluid(1, testing::NaturalGas());
    network.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
  } else {
    SetLiquid(network);
    network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  }
  const int tank = b.Tank(100, 100, gas ? 5.0 : 0.0, 0, 10);
  const int j1 = b.Joint(200, 100, 0, "J1");
  const int j2 = b.Joint(300, 100, 0, "J2");
  const int j3 = b.Joint(400, 100, 0, "J3");
  network.GetPipe(b.Pipe(tank, j1)).SetName("Supply");
  const int control = b.Pipe(j1, j2);
  network.GetPipe(control).SetName(controlName);
  network.GetPipe(b.Pipe(j2, j3)).SetName("Branch");
  fit(network.GetPipe(control));
  network.GetNode(j3).JointDischarge_m3s = demand_m3s;
}

// The line through a BPV "Valve" at 4 bar g, J3 drawing 1 l/s.
void BuildBpvFeedingDemands(TNetwork& network, bool gas) {
  BuildLineThroughAControl(
      network, gas, "Valve", [](TPipe& pipe) { AddValve(pipe, TControlType::BPV, 50.0).RegulatedPressure_Bar_g = 4.0; },
      0.001);
}

// The BPV line with J4 (5), supplied 1 l/s, feeding J1 through an FCV at
// 1 l/s (pipe 4) to J5 (6) and pipe 5, which keeps the two valves apart:
// nothing but the FCV joins J4, which so has no pressure reference either.
void BuildBpvFeedingDemandsAndAnFcvFeedingItsInlet(TNetwork& network) {
  BuildBpvFeedingDemands(network, false);
  TNetworkBuilder b(network);
  const int j4 = b.Joint(200, 300, 0, "J4");
  const int j5 = b.Joint(200, 200, 0, "J5");
  AddValve(network.GetPipe(b.Pipe(j4, j5)), TControlType::FCV, 50.0).FlowControl_m3s = 0.001;
  b.Pipe(j5, 2);
  network.GetNode(j4).JointSupply_m3s = 0.001;
}

// Tank 1 -> J1 (2) -> J2 (3), and apart J3 (4) -> J4 (5) -> J5 (6), J5
// drawing 1 l/s; pipes 1 to 4.
void BuildIslandOfJoints(TNetwork& network) {
  TNetworkBuilder b(network);
  SetLiquid(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  const int tank = b.Tank(100, 100, 0, 0, 10);
  const int j1 = b.Joint(200, 100, 0, "J1");
  const int j2 = b.Joint(300, 100, 0, "J2");
  const int j3 = b.Joint(100, 300, 0, "J3");
  const int j4 = b.Joint(200, 300, 0, "J4");
  const int j5 = b.Joint(300, 300, 0, "J5");
  b.Pipe(tank, j1);
  b.Pipe(j1, j2);
  b.Pipe(j3, j4);
  b.Pipe(j4, j5);
  network.GetNode(j5).JointDischarge_m3s = 0.001;
}

// J0 (1), supplied 1 l/s -> J1 (2) -> PRV at 2 bar g (pipe 2) -> J2 (3) ->
// tank (4): the PRV holds its outlet, and nothing holds the joints before it.
void BuildPrvAfterASupply(TNetwork& network) {
  TNetworkBuilder b(network);
  SetLiquid(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  const int j0 = b.Joint(100, 100, 0, "J0");
  const int j1 = b.Joint(200, 100, 0, "J1");
  const int j2 = b.Joint(300, 100, 0, "J2");
  const int tank = b.Tank(400, 100);
  network.GetPipe(b.Pipe(j0, j1)).SetName("Feed");
  const int valve = b.Pipe(j1, j2);
  network.GetPipe(valve).SetName("Reducer");
  b.Pipe(j2, tank);
  AddValve(network.GetPipe(valve), TControlType::PRV, 50.0).RegulatedPressure_Bar_g = 2.0;
  network.GetNode(j0).JointSupply_m3s = 0.001;
}

// The line through a pump "Booster" at a fixed 2 l/s, J3 drawing 2 l/s.
void BuildFixedFlowPumpFeedingDemands(TNetwork& network) {
  BuildLineThroughAControl(
      network, false, "Booster",
      [](TPipe& pipe) { testing::AddPump(pipe, TPumpType::PumpFixedFlow).SetFlowRate_m3s = 0.002; }, 0.002);
}

struct TCalculated {
  TCalculateResult Result;
  Lines Log;
};

TCalculated Calculate(TNetwork& network) {
  TProgramTables tables;
  testing::TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  TMemoryLog log;
  TMemoryLog privateLog;
  TCalculated calculated;
  calculated.Result = RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr, TCalculateOptions{});
  calculated.Log = log.Lines();
  return calculated;
}

// The lines from the pipe list of the isolated-section block to the blank
// line that ends the block.
Lines IsolatedSectionDetails(const Lines& log) {
  const auto details = std::find(log.begin(), log.end(), ">>> DETAILS: ");
  if (details == log.end() || details + 2 >= log.end()) return {};
  const auto end = std::find(details + 2, log.end(), " ");
  return Lines(details + 2, end);
}

// The joints the review of the unsolved system lists as needing a pressure
// reference, from its heading to its advice.
Lines JointsListedWithoutPressure(const Lines& log) {
  const auto heading = std::find_if(log.begin(), log.end(), [](const std::string& line) {
    return line.starts_with("Pressure was not calculated at ");
  });
  if (heading == log.end()) return {};
  const auto end =
      std::find(heading, log.end(), "An additional Pressure Reference within this part of the system is required.");
  return Lines(heading, end);
}

struct TIsolatedCase {
  const char* Name;
  std::function<void(TNetwork&)> Build;
  Lines Details;
  Lines Listed;
};

void PrintTo(const TIsolatedCase& c, std::ostream* os) { *os << c.Name; }

class IsolatedSectionIsNamed : public ::testing::TestWithParam<TIsolatedCase> {};

TEST_P(IsolatedSectionIsNamed, WithItsFixedControlsAndOnlyTheJointsWithoutAReference) {
  const TIsolatedCase& c = GetParam();
  TNetwork network;
  c.Build(network);
  const TCalculated calculated = Calculate(network);
  EXPECT_EQ(calculated.Result.Outcome, TCalculateOutcome::NotSolved) << calculated.Result.MessageString;
  EXPECT_EQ(IsolatedSectionDetails(calculated.Log), c.Details);
  EXPECT_EQ(JointsListedWithoutPressure(calculated.Log), c.Listed);
}

const char* const kControlsHeading =
    ") has no pressure reference of its own. It is joined to the rest of the system only through these 'Fixed "
    "Control' items, and none of them holds a pressure for it:";

INSTANTIATE_TEST_SUITE_P(
    Cases, IsolatedSectionIsNamed,
    ::testing::Values(
        TIsolatedCase{"LiquidBehindABpv",
                      [](TNetwork& n) { BuildBpvFeedingDemands(n, false); },
                      {"\r\n  Pipe Id =3 (Branch)     to     Node Id = 4 (J3)\r\n",
                       std::string("The section from Node Id = 3 (J2") + kControlsHeading,
                       "  Pipe Id =2 (Valve): BPV, which holds the pressure before it at its setting of 4.0000 "
                       "bar.g, not the pressure after it"},
                      {"Pressure was not calculated at 2 'Joint' nodes:", "Node Id 3, J2 ***", "Node Id 4, J3 ***"}},
        TIsolatedCase{"GasBehindABpv",
                      [](TNetwork& n) { BuildBpvFeedingDemands(n, true); },
                      {"\r\n  Pipe Id =3 (Branch)     to     Node Id = 4 (J3)\r\n",
                       std::string("The section from Node Id = 3 (J2") + kControlsHeading,
                       "  Pipe Id =2 (Valve): BPV, which holds the pressure before it at its setting of 4.0000 "
                       "bar.g, not the pressure after it"},
                      {"Pressure was not calculated at 2 'Joint' nodes:", "Node Id 3, J2 ***", "Node Id 4, J3 ***"}},
        TIsolatedCase{"AndAJointOnlyAnFcvJoins",
                      BuildBpvFeedingDemandsAndAnFcvFeedingItsInlet,
                      {"\r\n  Pipe Id =3 (Branch)     to     Node Id = 4 (J3)\r\n",
                       std::string("The section from Node Id = 3 (J2") + kControlsHeading,
                       "  Pipe Id =2 (Valve): BPV, which holds the pressure before it at its setting of 4.0000 "
                       "bar.g, not the pressure after it"},
                      {"Pressure was not calculated at 3 'Joint' nodes:", "Node Id 3, J2 ***", "Node Id 4, J3 ***",
                       "Node Id 5, J4 ***"}},
        TIsolatedCase{"BeforeAPrv",
                      BuildPrvAfterASupply,
                      {"\r\n  Pipe Id =1 (Feed)     to     Node Id = 2 (J1)\r\n",
                       std::string("The section from Node Id = 1 (J0") + kControlsHeading,
                       "  Pipe Id =2 (Reducer): PRV, which holds the pressure after it at its setting of 2.0000 "
                       "bar.g, not the pressure before it"},
                      {"Pressure was not calculated at 2 'Joint' nodes:", "Node Id 1, J0 ***", "Node Id 2, J1 ***"}},
        TIsolatedCase{"AfterAFixedFlowPump",
                      BuildFixedFlowPumpFeedingDemands,
                      {"\r\n  Pipe Id =3 (Branch)     to     Node Id = 4 (J3)\r\n",
                       std::string("The section from Node Id = 3 (J2") + kControlsHeading,
                       "  Pipe Id =2 (Booster): Pump at Fixed Flow, which sets the flow through it, not a pressure"},
                      {"Pressure was not calculated at 2 'Joint' nodes:", "Node Id 3, J2 ***", "Node Id 4, J3 ***"}},
        // No fixed control cuts the island off: its pipes alone are named.
        TIsolatedCase{"IslandOfJoints",
                      BuildIslandOfJoints,
                      {"\r\n  Pipe Id =3 ()     to     Node Id = 5 (J4)\r\n"
                       "  Pipe Id =4 ()     to     Node Id = 6 (J5)\r\n"},
                      {"Pressure was not calculated at 3 'Joint' nodes:", "Node Id 4, J3 ***", "Node Id 5, J4 ***",
                       "Node Id 6, J5 ***"}}),
    [](const ::testing::TestParamInfo<TIsolatedCase>& info) { return std::string(info.param.Name); });

// A joint joined to a tank that a solve before this one gave a pressure,
// and the section behind the BPV likewise: refused as isolated, the system
// gets no pressure at all, and its review lists the joints without a
// reference whatever an earlier solve left on them.
TEST(IsolatedSectionIsNamed, TheReviewListsTheJointsWithoutAReferenceWhateverAnEarlierSolveLeft) {
  TNetwork network;
  BuildBpvFeedingDemands(network, false);
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    network.GetNode(id).IsPressureSet = true;
  }
  EXPECT_EQ(JointsListedWithoutPressure(Calculate(network).Log),
            (Lines{"Pressure was not calculated at 2 'Joint' nodes:", "Node Id 3, J2 ***", "Node Id 4, J3 ***"}));
}

// Without an isolated section the check notes none, and the review is as it
// was: a joint left without a pressure is listed.
TEST(IsolatedSectionIsNamed, NothingIsNotedWithoutAnIsolatedSection) {
  TNetwork network;
  BuildIslandOfJoints(network);
  network.RemovePipeLink(3);
  network.RemovePipeLink(4);
  for (const int id : {4, 5, 6}) network.RemoveNode(id);
  PrepareNetworkForCalculate(network);
  bool isolated = true;
  int nodeId = 0;
  std::string text;
  TMemoryLog log;
  network.CheckForIsolatedSections(isolated, nodeId, log, text);
  EXPECT_FALSE(isolated);
  EXPECT_TRUE(network.JointsWithoutPressureReference.empty());
  EXPECT_TRUE(network.IsolatedSectionControlLines.empty());
}

}  // namespace
}  // namespace corvane
