// A joint with a demand in or out that no open pipe joins (every pipe at it
// closed, or none drawn): nothing can meet the demand or carry it away, and
// the Calculate command refuses the system before the solve, naming the
// joint, in a liquid, a gas and a 1000-pipe system alike. A demand of zero is
// none given, and one whose in-flow and out-flow cancel carries nothing: such
// a joint is solved as an isolated one, as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "edited_examples.h"
#include "network/calculate_command.h"
#include "support/broken_networks.h"
#include "support/grid_network.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::LoadEditedExample;
using testing::TRecordingLog;
using testing::TScriptedPrompt;

// Node 9 "Standby cooler" lies on the closed pipes 18 and 19 only; node 5
// "Standby header" on the closed pipes 17 and 18.
constexpr const char* kDemandComponents = "ExampleSystems/General_PressureLossComponents.cvn";
// Joint 2 "GB1" draws 120 SCMH of natural gas.
constexpr const char* kDemandNaturalGas = "ExampleSystemsCompressible/Gases_NaturalGasDistribution.cvn";

constexpr const char* kDemandOutFlowText =
    ", has a demand out-flow, but no open pipe joins it, which is not allowed.\r\rNo flow can reach the joint to "
    "meet it. Please open a pipe to the joint, or set its demand flows to zero.";
constexpr const char* kDemandInFlowText =
    ", has a demand in-flow, but no open pipe joins it, which is not allowed.\r\rNo flow can leave the joint to "
    "carry it away. Please open a pipe to the joint, or set its demand flows to zero.";

void SetJointVolumeDemand(TNode& node, double supply_m3s, double discharge_m3s) {
  node.JointDemandUseFlowType = TFlowType::VolumeFlow;
  node.JointSupply_m3s = supply_m3s;
  node.JointDischarge_m3s = discharge_m3s;
}

// Every open pipe at the node closed.
void CloseEveryOpenPipeAt(TNetwork& n, int nodeId) {
  std::vector<int> pipes;
  for (int i = 1; i <= n.pNodeLinksCount(); ++i) {
    const TNodeLink link = n.GetNodeLink(i);
    if (link.FromNodeId == nodeId || link.ToNodeId == nodeId) pipes.push_back(link.PipeId);
  }
  for (const int pipeId : pipes) n.RemoveNodeLinkAddClosedPipeLink(pipeId);
}

struct TDemandCalculated {
  TCalculateResult result;
  bool solveRan = false;
  std::vector<std::string> shown;
  std::vector<std::string> log;
};

TDemandCalculated CalculateWithDemand(TNetwork& network) {
  TProgramTables tables;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  TRecordingLog log;
  TRecordingLog privateLog;
  TDemandCalculated calculated;
  TCalculateOptions options;
  options.Solve = [&](TNetwork& n, bool& solved, bool& solutionOk, ILogSink& l, ILogSink& p, IPrompt& q) {
    calculated.solveRan = true;
    n.SolveNetwork(solved, solutionOk, l, p, q);
  };
  calculated.result = RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr, options);
  for (const TPromptRequest& asked : prompt.Asked()) calculated.shown.push_back(asked.Text);
  calculated.log = log.Lines();
  return calculated;
}

void ExpectDemandRefusedNamingTheJoint(TNetwork& network, const std::string& message, int nodeId) {
  const TDemandCalculated c = CalculateWithDemand(network);
  EXPECT_FALSE(c.solveRan);
  EXPECT_EQ(c.result.Outcome, TCalculateOutcome::Refused);
  EXPECT_EQ(c.result.MessageString, message);
  EXPECT_EQ(c.result.ZoomToNodeId, nodeId);
  EXPECT_EQ(c.result.ZoomToPipeId, 0);
  EXPECT_NE(std::find(c.shown.begin(), c.shown.end(), message), c.shown.end()) << message;
}

struct TRefusedDemandCase {
  const char* name;
  const char* example;
  std::function<void(TNetwork&)> edit;
  std::string message;
  int nodeId;
};

class CalculateCommandRefusesADemandNoOpenPipeJoins : public ::testing::TestWithParam<TRefusedDemandCase> {};

TEST_P(CalculateCommandRefusesADemandNoOpenPipeJoins, NamingTheJoint) {
  const TRefusedDemandCase& c = GetParam();
  TNetwork network;
  LoadEditedExample(c.example, c.edit, network);
  ExpectDemandRefusedNamingTheJoint(network, c.message, c.nodeId);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandRefusesADemandNoOpenPipeJoins,
    ::testing::Values(TRefusedDemandCase{"OutFlowAtAJointOnClosedPipes", kDemandComponents,
                                         [](TNetwork& n) { SetJointVolumeDemand(n.GetNode(9), 0, 0.001); },
                                         std::string("Node 9, Standby cooler") + kDemandOutFlowText, 9},
                      TRefusedDemandCase{"InFlowAtAJointOnClosedPipes", kDemandComponents,
                                         [](TNetwork& n) { SetJointVolumeDemand(n.GetNode(5), 0.002, 0); },
                                         std::string("Node 5, Standby header") + kDemandInFlowText, 5},
                      // A supply larger than the discharge is a net in-flow.
                      TRefusedDemandCase{"InFlowAboveOutFlow", kDemandComponents,
                                         [](TNetwork& n) { SetJointVolumeDemand(n.GetNode(9), 0.003, 0.001); },
                                         std::string("Node 9, Standby cooler") + kDemandInFlowText, 9},
                      TRefusedDemandCase{"OutFlowOfTheSmallestNumber", kDemandComponents,
                                         [](TNetwork& n) { SetJointVolumeDemand(n.GetNode(9), 0, 5e-324); },
                                         std::string("Node 9, Standby cooler") + kDemandOutFlowText, 9},
                      TRefusedDemandCase{"MassOutFlow", kDemandComponents,
                                         [](TNetwork& n) {
                                           TNode& node = n.GetNode(9);
                                           node.JointDemandUseFlowType = TFlowType::MassFlow;
                                           node.JointDischarge_kgs = 2;
                                         },
                                         std::string("Node 9, Standby cooler") + kDemandOutFlowText, 9},
                      // An open pipe joined to it once: closing every pipe leaves its
                      // demand with nothing to carry it.
                      TRefusedDemandCase{"OutFlowAtAJointWhosePipesWereClosed", kDemandComponents,
                                         [](TNetwork& n) {
                                           CloseEveryOpenPipeAt(n, 8);
                                           SetJointVolumeDemand(n.GetNode(8), 0, 0.001);
                                         },
                                         std::string("Node 8, Strainer outlet") + kDemandOutFlowText, 8},
                      TRefusedDemandCase{"GasOutFlowAtAJointWhosePipesWereClosed", kDemandNaturalGas,
                                         [](TNetwork& n) { CloseEveryOpenPipeAt(n, 2); },
                                         std::string("Node 2, GB1") + kDemandOutFlowText, 2}),
    [](const ::testing::TestParamInfo<TRefusedDemandCase>& info) { return info.param.name; });

TEST(CalculateCommandRefusesADemandNoOpenPipeJoins, InTheThousandPipeGrid) {
  TNetwork network;
  testing::BuildGridNetwork(network, testing::SolveGridOptions(1000));
  // The first joint in id order: every joint of the grid draws water off.
  int joint = network.GetNextNodeId(0);
  while (network.GetNode(joint).NodeType != TNodeType::Joint) joint = network.GetNextNodeId(joint);
  ASSERT_GT(network.GetNode(joint).JointDischarge_m3s, 0);
  CloseEveryOpenPipeAt(network, joint);
  ExpectDemandRefusedNamingTheJoint(
      network, "Node " + std::to_string(joint) + ", " + network.GetNode(joint).Name + kDemandOutFlowText, joint);
}

// A ring of open pipes that only closed pipes join to the rest, with a
// demand at one of its joints: open pipes join the joint, but no pressure
// reference reaches the ring. The solve names the ring's pipes as an
// isolated section and ends not solved.
TEST(CalculateCommandRefusesADemandNoOpenPipeJoins, NotInARingCutOffFromEveryReference) {
  TNetwork network;
  testing::BuildValidLiquidLine(network);
  testing::TNetworkBuilder b(network);
  const int j4 = b.Joint(300, 300, 0, "J4");
  const int j5 = b.Joint(400, 400, 0, "J5");
  const int j6 = b.Joint(200, 400, 0, "J6");
  network.RemoveNodeLinkAddClosedPipeLink(b.Pipe(2, j4));
  b.Pipe(j4, j5);
  b.Pipe(j5, j6);
  b.Pipe(j6, j4);
  SetJointVolumeDemand(network.GetNode(j5), 0, 0.001);
  const TDemandCalculated c = CalculateWithDemand(network);
  EXPECT_TRUE(c.solveRan);
  EXPECT_EQ(c.result.Outcome, TCalculateOutcome::NotSolved);
  EXPECT_NE(std::find(c.log.begin(), c.log.end(),
                      "The system contains an 'isolated' section that has no access to a pressure reference (Tank or "
                      "End Pressure)."),
            c.log.end());
}

// A demand of zero, of minus zero, and an in-flow and out-flow that cancel
// are no demand: the joint is solved as an isolated one and named so.
struct TIsolatedJointCase {
  const char* name;
  void (*edit)(TNetwork& network);
};

class CalculateCommandSolvesAnIsolatedJointWithoutDemand : public ::testing::TestWithParam<TIsolatedJointCase> {};

TEST_P(CalculateCommandSolvesAnIsolatedJointWithoutDemand, WarningItIsIsolated) {
  TNetwork network;
  LoadEditedExample(kDemandComponents, GetParam().edit, network);
  const TDemandCalculated c = CalculateWithDemand(network);
  EXPECT_TRUE(c.solveRan);
  EXPECT_EQ(c.result.Outcome, TCalculateOutcome::Solved) << c.result.MessageString;
  EXPECT_NE(
      std::find(c.log.begin(), c.log.end(), "Node Id 9, Standby cooler, Isolated - Pressure at node set to zero."),
      c.log.end());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandSolvesAnIsolatedJointWithoutDemand,
    ::testing::Values(
        TIsolatedJointCase{"AsShipped", [](TNetwork&) {}},
        TIsolatedJointCase{"OutFlowOfZero", [](TNetwork& n) { SetJointVolumeDemand(n.GetNode(9), 0, 0); }},
        TIsolatedJointCase{"OutFlowOfMinusZero", [](TNetwork& n) { SetJointVolumeDemand(n.GetNode(9), -0.0, -0.0); }},
        TIsolatedJointCase{"InFlowAndOutFlowThatCancel",
                           [](TNetwork& n) { SetJointVolumeDemand(n.GetNode(9), 0.001, 0.001); }}),
    [](const ::testing::TestParamInfo<TIsolatedJointCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane
