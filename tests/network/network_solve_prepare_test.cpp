// Taking the fixed controls out for a solve and putting them back: what the
// take-out changes, that every put-back (in any order, after a failure
// part-way, twice) gives the network back exactly, the refusal when the pools
// are full, the sizing of auto-sizing orifices, the snapshots and the zone
// densities and demand kinds of the compressible methods.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engineering/units.h"
#include "network/network.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::BuildFixedControlNetwork;
using testing::BuildGasNetwork;
using testing::BuildTankLoopNetwork;
using testing::NaturalGas;
using testing::NetworkStateText;
using testing::OpenLinks;
using testing::OpenPipeIds;
using testing::TFixedControlIds;
using testing::TNetworkBuilder;
using testing::TRecordingLog;

using Ids = std::vector<int>;
using Lines = std::vector<std::string>;

constexpr double kPrepareWater_kg_m3 = 998.0;  // a new fluid is water at 20 °C
// Standard (15 °C, 1.01325 bar a) density the program gives water of 998
// kg/m³ at 20 °C and 0 bar g: the ideal-gas rule ρ T / 288.15.
constexpr double kWaterStandard_kg_m3 = 998.0 * 293.15 / 288.15;

class SolvePreparation : public ::testing::Test {
 protected:
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;
  TFixedControlIds ids = BuildFixedControlNetwork(n);
  TRecordingLog log;

  // Frees two node and two pipe slots out of order, so that the free chains
  // are not simply ascending: nodes 14, 13, 15..., pipes 15, 14, 16...
  void FragmentPools() {
    TNetworkBuilder b(n);
    const int a = b.Joint(2000, 2000);
    const int c = b.Joint(2100, 2000);
    const int p = b.Pipe(a, c);
    const int q = b.Pipe(a, c);
    n.RemovePipeLink(p);
    n.RemovePipeLink(q);
    n.RemoveNode(a);
    n.RemoveNode(c);
  }

  const TFlowControlNodeLink& EntryOf(int pipeId) {
    for (int i = 1; i <= n.NodeLinksFlowControlCount; ++i) {
      if (n.NodeLinksFlowControl[i].PipeId == pipeId) return n.NodeLinksFlowControl[i];
    }
    ADD_FAILURE() << "no control-valve entry for pipe " << pipeId;
    return n.NodeLinksFlowControl[kMaxNodeLinks];
  }
};

TEST_F(SolvePreparation, TakeOutReplacesEveryFixedControlInUse) {
  ASSERT_TRUE(n.RemoveAllFixedControls(log, true));
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(n.IsAnyFixedControlRemoved());

  // The FCV, PRV, BPV, orifice (now an FCV) and pump pipes are out; the two
  // stand-in pipes 14 and 15 joined the end of the table.
  EXPECT_EQ(OpenPipeIds(n), (Ids{1, 3, 5, 7, 9, 10, 12, 14, 15}));
  ASSERT_EQ(n.NodeLinksFlowControlCount, 4);
  EXPECT_EQ(n.NodeLinksFlowControl[1], (TFlowControlNodeLink{ids.J2, ids.J3, ids.Fcv, 0, 0, AddedNodeRoleFCV}));
  EXPECT_EQ(n.NodeLinksFlowControl[2], (TFlowControlNodeLink{ids.J4, ids.J5, ids.Prv, 13, 14, AddedNodeRolePRV}));
  EXPECT_EQ(n.NodeLinksFlowControl[3], (TFlowControlNodeLink{ids.J6, ids.J7, ids.Bpv, 14, 15, AddedNodeRoleBPV}));
  EXPECT_EQ(n.NodeLinksFlowControl[4], (TFlowControlNodeLink{ids.J10, ids.J11, ids.Orifice, 0, 0, AddedNodeRoleFCV}));
  ASSERT_EQ(n.NodeLinksPumpAtSetFlowRateCount, 1);
  EXPECT_EQ(n.NodeLinksPumpAtSetFlowRate[1], (TNodeLink{ids.J2, ids.J8, ids.Pump}));
  EXPECT_EQ(n.GetNodeCount(), 14);
  EXPECT_EQ(n.GetPipeCount(), 15);

  // PRV: the to-node is a tank at the set pressure; the stand-in joint sits
  // where it is and is fed from the valve's from-node.
  EXPECT_EQ(n.GetNode(ids.J5).NodeType, TNodeType::Tank);
  EXPECT_EQ(n.GetNode(ids.J5).Surface_Pressure_Bar_g, 2.0);
  EXPECT_EQ(n.GetNode(ids.J5).LiquidLevel_m, 0.0);
  EXPECT_EQ(n.GetNode(13).NodeType, TNodeType::Joint);
  EXPECT_EQ(n.GetNode(13).x, n.GetNode(ids.J5).x);
  EXPECT_EQ(n.GetNode(13).JointDischarge_m3s, 0.001);  // the joint takes over J5's balance
  EXPECT_EQ(OpenLinks(n)[7], (TNodeLink{ids.J4, 13, 14}));
  EXPECT_TRUE(n.IsPipePRVNewControlPipe(14));
  // BPV: the mirror image at the from-node.
  EXPECT_EQ(n.GetNode(ids.J6).NodeType, TNodeType::Tank);
  EXPECT_EQ(n.GetNode(ids.J6).Surface_Pressure_Bar_g, 1.5);
  EXPECT_EQ(OpenLinks(n)[8], (TNodeLink{14, ids.J7, 15}));
  EXPECT_TRUE(n.IsPipeBPVNewControlPipe(15));

  // The orifice became an FCV for its 2 kg/s at 98 %, its component out.
  const TPipe& orifice = n.GetPipe(ids.Orifice);
  EXPECT_EQ(orifice.FlowControlCount, 1);
  EXPECT_TRUE(orifice.FlowControlUseInCalc);
  EXPECT_EQ(orifice.FlowControlPositionPercentageAlongPipe, 98.0);
  EXPECT_EQ(orifice.FlowControl.ControlType, TControlType::FCV);
  EXPECT_EQ(orifice.FlowControl.FlowControlFlowType, TFlowType::MassFlow);
  EXPECT_EQ(orifice.FlowControl.FlowControl_kgs, 2.0);
  EXPECT_DOUBLE_EQ(orifice.FlowControl.FlowControl_m3s, 2.0 / kPrepareWater_kg_m3);
  EXPECT_EQ(orifice.ComponentPressureCount, 0);
  EXPECT_FALSE(orifice.ComponentPressureUseInCalc);
  EXPECT_TRUE(orifice.ComponentPressureUseInCalcPreSolve);

  // The closed FCV pipe is not touched.
  EXPECT_TRUE(n.IsPipeClosed(ids.ClosedFcv));
}

// Set flows become demands in each joint's entered kind (values by hand,
// water 998 kg/m³):
//   J2 (volume): 0.002 + FCV 0.01 + pump 0.005 = 0.017 m³/s, 0.017 x 998 =
//     16.966 kg/s, 16.966 / 1015.3174... x 3600 = 60.156165785... SCMH;
//   J3 (mass): 0.5 + FCV 0.01 x 998 = 10.48 kg/s, 10.48 / 998 m³/s;
//   J8 (volume): pump 0.005 m³/s = 4.99 kg/s;
//   J10, J11: the orifice's 2 kg/s as 2 / 998 m³/s.
TEST_F(SolvePreparation, SetFlowsBecomeDemandsInTheEnteredKind) {
  ASSERT_TRUE(n.RemoveAllFixedControls(log, true));
  const TNode& j2 = n.GetNode(ids.J2);
  EXPECT_NEAR(j2.JointDischarge_m3s, 0.017, 1e-15);
  EXPECT_NEAR(j2.JointDischarge_kgs, 16.966, 1e-12);
  EXPECT_NEAR(j2.JointDischarge_SCMH, 16.966 / kWaterStandard_kg_m3 * 3600, 1e-10);
  EXPECT_NEAR(j2.JointDischarge_SCMH, 60.15616578543409, 1e-10);
  const TNode& j3 = n.GetNode(ids.J3);
  EXPECT_NEAR(j3.JointSupply_kgs, 10.48, 1e-12);
  EXPECT_NEAR(j3.JointSupply_m3s, 10.48 / kPrepareWater_kg_m3, 1e-15);
  EXPECT_NEAR(n.GetNode(ids.J8).JointSupply_m3s, 0.005, 1e-15);
  EXPECT_NEAR(n.GetNode(ids.J8).JointSupply_kgs, 4.99, 1e-12);
  EXPECT_NEAR(n.GetNode(ids.J10).JointDischarge_m3s, 2.0 / kPrepareWater_kg_m3, 1e-15);
  EXPECT_NEAR(n.GetNode(ids.J11).JointSupply_kgs, 2.0, 1e-12);
  // A joint's other side is untouched.
  EXPECT_EQ(j2.JointSupply_m3s, 0.0);
}

// One way of putting everything back.
struct TPutBackCase {
  const char* name;
  std::function<void(TNetwork&, ILogSink&)> putBack;
};

void PrintTo(const TPutBackCase& row, std::ostream* os) { *os << row.name; }

class SolvePutBack : public SolvePreparation, public ::testing::WithParamInterface<TPutBackCase> {};

TEST_P(SolvePutBack, GivesTheNetworkBackExactly) {
  FragmentPools();
  const std::string before = NetworkStateText(n);
  ASSERT_TRUE(n.RemoveAllFixedControls(log, true));
  // The stand-ins took the free slots at the heads of the chains.
  EXPECT_EQ(EntryOf(ids.Prv).AddedNodeId, 14);
  EXPECT_EQ(EntryOf(ids.Prv).AddedPipeId, 15);
  EXPECT_EQ(EntryOf(ids.Bpv).AddedNodeId, 13);
  EXPECT_EQ(EntryOf(ids.Bpv).AddedPipeId, 14);
  GetParam().putBack(n, log);
  EXPECT_EQ(NetworkStateText(n), before);
  EXPECT_FALSE(n.IsAnyFixedControlRemoved());
  EXPECT_TRUE(log.Lines().empty());
  // The next items added get the ids they would have got before.
  TNetworkBuilder b(n);
  EXPECT_EQ(b.Joint(3000, 3000), 14);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SolvePutBack,
    ::testing::Values(TPutBackCase{"DriverOrder",
                                   [](TNetwork& n, ILogSink& log) {
                                     n.RestoreAllNodeLinksForPipesWithFlowControl(log);
                                     n.RestoreAllNodeLinksForPipesWithPumpsAtSetFlowRate(log);
                                     n.RestoreAllNodeLinksForPreventBackflow(log);
                                     n.RestoreAllOrificesWithSetFlowFromFCVs(false);
                                   }},
                      TPutBackCase{"PumpsFirst",
                                   [](TNetwork& n, ILogSink& log) {
                                     n.RestoreAllOrificesWithSetFlowFromFCVs(false);
                                     n.RestoreAllNodeLinksForPipesWithPumpsAtSetFlowRate(log);
                                     n.RestoreAllNodeLinksForPipesWithFlowControl(log);
                                   }},
                      TPutBackCase{"OneCall", [](TNetwork& n, ILogSink& log) { n.RestoreAllFixedControls(log); }},
                      TPutBackCase{"OneCallTwice",
                                   [](TNetwork& n, ILogSink& log) {
                                     n.RestoreAllFixedControls(log);
                                     n.RestoreAllFixedControls(log);
                                     n.RestoreAllNodeLinksForPipesWithFlowControl(log);
                                   }}),
    [](const ::testing::TestParamInfo<TPutBackCase>& info) { return std::string(info.param.name); });

// A joint's six demands go back each into its own field, the joint's other
// fields untouched.
TEST(JointDemandFlows, GoBackEachIntoItsOwnField) {
  TNode joint;
  joint.NodeType = TNodeType::Joint;
  joint.JointDemandUseFlowType = TFlowType::GasFlow;
  joint.Pressure_Bar_g = 7.5;
  joint.JointSupply_m3s = 1;
  joint.JointDischarge_m3s = 2;
  joint.JointSupply_kgs = 3;
  joint.JointDischarge_kgs = 4;
  joint.JointSupply_SCMH = 5;
  joint.JointDischarge_SCMH = 6;
  const TJointDemandFlows kept = JointDemandFlowsOf(joint);
  EXPECT_EQ(std::vector<double>({kept.Supply_m3s, kept.Discharge_m3s, kept.Supply_kgs, kept.Discharge_kgs,
                                 kept.Supply_SCMH, kept.Discharge_SCMH}),
            std::vector<double>({1, 2, 3, 4, 5, 6}));

  TNode other;
  other.NodeType = TNodeType::Joint;
  other.JointDemandUseFlowType = TFlowType::MassFlow;
  other.Pressure_Bar_g = -0.5;
  PutBackJointDemandFlows(other, kept);
  EXPECT_EQ(std::vector<double>({other.JointSupply_m3s, other.JointDischarge_m3s, other.JointSupply_kgs,
                                 other.JointDischarge_kgs, other.JointSupply_SCMH, other.JointDischarge_SCMH}),
            std::vector<double>({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(other.JointDemandUseFlowType, TFlowType::MassFlow);
  EXPECT_EQ(other.Pressure_Bar_g, -0.5);
}

TEST_F(SolvePreparation, ValvesBackFirstLeaveThePumpDemandAtASharedJoint) {
  const TNode& j2 = n.GetNode(ids.J2);
  const std::string before = NetworkStateText(n);
  ASSERT_TRUE(n.RemoveAllFixedControls(log, true));
  n.RestoreAllNodeLinksForPipesWithFlowControl(log);
  // J2 (FCV from-node and pump from-node): 0.002 + 0.005 while the pump is out.
  EXPECT_NEAR(j2.JointDischarge_m3s, 0.007, 1e-15);
  EXPECT_NEAR(j2.JointDischarge_kgs, 0.007 * kPrepareWater_kg_m3, 1e-12);
  // J3 held by nothing any more: its entered supply, exactly.
  EXPECT_EQ(n.GetNode(ids.J3).JointSupply_kgs, 0.5);
  EXPECT_EQ(n.GetNode(ids.J5).NodeType, TNodeType::Joint);
  EXPECT_EQ(n.GetNode(ids.J5).Surface_Pressure_Bar_g, 0.0);
  EXPECT_EQ(n.GetNodeCount(), 12);
  EXPECT_EQ(n.GetPipeCount(), 13);
  n.RestoreAllNodeLinksForPipesWithPumpsAtSetFlowRate(log);
  EXPECT_EQ(j2.JointDischarge_m3s, 0.002);
  n.RestoreAllOrificesWithSetFlowFromFCVs(false);
  EXPECT_EQ(NetworkStateText(n), before);
}

TEST_F(SolvePreparation, PutBackPipesCarryTheFlowOfTheirControl) {
  ASSERT_TRUE(n.RemoveAllFixedControls(log, true));
  TPipe& prvStandIn = n.GetPipe(EntryOf(ids.Prv).AddedPipeId);
  prvStandIn.FlowUncompressed_m3s = 0.0123;
  prvStandIn.FlowGuessUncompressed_m3s = 0.0111;
  n.GetPipe(EntryOf(ids.Bpv).AddedPipeId).FlowUncompressed_m3s = -0.004;
  n.RestoreAllNodeLinksForPipesWithFlowControl(log);
  n.RestoreAllNodeLinksForPipesWithPumpsAtSetFlowRate(log);
  EXPECT_EQ(n.GetPipe(ids.Fcv).FlowUncompressed_m3s, 0.01);
  EXPECT_EQ(n.GetPipe(ids.Fcv).FlowGuessUncompressed_m3s, 0.01);
  EXPECT_EQ(n.GetPipe(ids.Prv).FlowUncompressed_m3s, 0.0123);
  EXPECT_EQ(n.GetPipe(ids.Prv).FlowGuessUncompressed_m3s, 0.0111);
  EXPECT_EQ(n.GetPipe(ids.Bpv).FlowUncompressed_m3s, -0.004);
  EXPECT_EQ(n.GetPipe(ids.Pump).FlowUncompressed_m3s, 0.005);
  EXPECT_DOUBLE_EQ(n.GetPipe(ids.Orifice).FlowUncompressed_m3s, 2.0 / kPrepareWater_kg_m3);
  // Recalculated from that flow: 0.01 m³/s in a 100 mm bore is
  // 0.01 / (π 0.05²) = 1.2732395... m/s.
  EXPECT_NEAR(n.GetPipe(ids.Fcv).Velocity_ms, 0.01 / (M_PI * 0.05 * 0.05), 1e-12);
  // The stand-ins are gone from the pools and the tables.
  EXPECT_FALSE(n.NodeSet.IsNodeUsed(13));
  EXPECT_FALSE(n.PipeSet.IsPipeUsed(14));
  EXPECT_EQ(n.NodeLinksFlowControlCount, 0);
  EXPECT_EQ(n.NodeLinksFlowControl[2], TFlowControlNodeLink{});
}

TEST_F(SolvePreparation, TheOpenTableGetsBackItsOrderWhenItWasNotSorted) {
  n.RemoveNodeLinkAddClosedPipeLink(3);
  n.RestoreNodeLinkForClosedPipe(3);
  const Ids order = OpenPipeIds(n);
  ASSERT_EQ(order, (Ids{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 3}));
  const std::string before = NetworkStateText(n);
  ASSERT_TRUE(n.RemoveAllFixedControls(log, false));
  n.RestoreAllFixedControls(log);
  EXPECT_EQ(OpenPipeIds(n), order);
  EXPECT_EQ(NetworkStateText(n), before);
}

TEST_F(SolvePreparation, PipesClosedAgainstBackflowComeBackNamedInTheLog) {
  const std::string before = NetworkStateText(n);
  ASSERT_TRUE(n.RemoveAllFixedControls(log, true));
  // As the backflow check of a solve does: pipe 5 and the PRV's stand-in.
  const int standIn = EntryOf(ids.Prv).AddedPipeId;
  for (const int pipeId : {5, standIn}) {
    TNodeLink link{};
    n.GetFromAndToNodeIds(pipeId, link.FromNodeId, link.ToNodeId);
    ASSERT_TRUE(n.AddLinkPreventBackflow(link.FromNodeId, link.ToNodeId, pipeId));
    n.RemoveLink(pipeId);
  }
  n.GetPipe(5).FlowUncompressed_m3s = -0.2;
  n.RestoreAllFixedControls(log);
  // The stand-in went with its valve; only the user's pipe is named.
  EXPECT_EQ(log.Lines(), (Lines{" ", ">>> BACKFLOW prevented in Pipe 5, P5"}));
  EXPECT_EQ(n.GetPipe(5).FlowUncompressed_m3s, 0.0);
  EXPECT_EQ(NetworkStateText(n), before);
}

TEST_F(SolvePreparation, ANetworkWithoutFixedControlsIsLeftAsItIs) {
  std::unique_ptr<TNetwork> plain = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*plain);
  const std::string before = NetworkStateText(*plain);
  ASSERT_TRUE(plain->RemoveAllFixedControls(log, true));
  EXPECT_FALSE(plain->IsAnyFixedControlRemoved());
  EXPECT_EQ(NetworkStateText(*plain), before);
  plain->RestoreAllFixedControls(log);
  EXPECT_EQ(NetworkStateText(*plain), before);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SolvePreparation, AnOrificeNotInUseIsNeitherReplacedNorRestored) {
  n.GetPipe(ids.Orifice).ComponentPressureUseInCalc = false;
  const std::string before = NetworkStateText(n);
  ASSERT_TRUE(n.RemoveAllFixedControls(log, true));
  EXPECT_EQ(n.GetPipe(ids.Orifice).FlowControlCount, 0);
  EXPECT_FALSE(n.GetPipe(ids.Orifice).ComponentPressureUseInCalcPreSolve);
  n.RestoreAllNodeLinksForPipesWithFlowControl(log);
  n.RestoreAllNodeLinksForPipesWithPumpsAtSetFlowRate(log);
  n.RestoreAllOrificesWithSetFlowFromFCVs(true);
  EXPECT_EQ(NetworkStateText(n), before);
}

TEST_F(SolvePreparation, TakingOutTwiceIsABrokenInvariant) {
  const std::string before = NetworkStateText(n);
  ASSERT_TRUE(n.RemoveAllFixedControls(log, true));
  EXPECT_THROW(n.RemoveAllOrificesWithSetFlowReplaceWithFCVs(), ENetworkClass);
  EXPECT_THROW(n.RemoveAllNodeLinksForPipesWithFlowControl(true, true, true, log), ENetworkClass);
  EXPECT_THROW(n.RemoveAllNodeLinksForPipesWithPumpAtSetFlowRate(), ENetworkClass);
  n.RestoreAllFixedControls(log);
  EXPECT_EQ(NetworkStateText(n), before);
}

// The orifice is sized so that it loses the valve's loss at its set flow:
// after sizing, its own loss at 2 kg/s of water is 0.3 bar within the
// sizing tolerance (1e-6 bar).
TEST_F(SolvePreparation, AnOrificeIsSizedFromTheSolvedValveLoss) {
  ASSERT_TRUE(n.RemoveAllFixedControls(log, true));
  n.GetNode(ids.J11).Pressure_Bar_g = 1.2;
  n.RestoreAllNodeLinksForPipesWithFlowControl(log);
  n.RestoreAllNodeLinksForPipesWithPumpsAtSetFlowRate(log);
  n.GetPipe(ids.Orifice).FlowControlLoss_Bar = 0.3;
  n.RestoreAllOrificesWithSetFlowFromFCVs(true);

  TPipe& pipe = n.GetPipe(ids.Orifice);
  TOrifice& orifice = pipe.ComponentPressure->Orifice;
  EXPECT_NE(orifice.D0_m, 0.05);
  EXPECT_GT(orifice.D0_m, 0.0);
  EXPECT_LT(orifice.D0_m, 0.1);
  EXPECT_NEAR(orifice.calcLoss_Bar(2.0, kPrepareWater_kg_m3), 0.3, 1e-6);
  // The pipe's own valve and component settings are as they were.
  EXPECT_EQ(pipe.FlowControlCount, 0);
  EXPECT_EQ(pipe.FlowControl.ControlType, TControlType::PRV);
  EXPECT_EQ(pipe.FlowControl.RegulatedPressure_Bar_g, 3.0);
  EXPECT_EQ(pipe.FlowControlPositionPercentageAlongPipe, 40.0);
  EXPECT_EQ(pipe.ComponentPressureCount, 1);
  EXPECT_TRUE(pipe.ComponentPressureUseInCalc);
}

TEST_F(SolvePreparation, WithoutSizingTheOrificeKeepsItsBore) {
  ASSERT_TRUE(n.RemoveAllFixedControls(log, true));
  n.GetPipe(ids.Orifice).FlowControlLoss_Bar = 0.3;
  n.RestoreAllFixedControls(log);
  EXPECT_EQ(n.GetPipe(ids.Orifice).ComponentPressure->Orifice.D0_m, 0.05);
}

// ---- Failure part-way ----

// A network change that makes the take-out fail at a given step: a zone
// fluid without density, or a joint entered as a standard gas flow in a zone
// whose fluid is below absolute zero (no standard density).
struct TFailureCase {
  const char* name;
  std::function<void(TNetwork&, const TFixedControlIds&)> arrange;
  // Where the take-out stood when it failed.
  int nodes, valveEntries, pumpEntries;
};

void ZoneWithoutDensity(TNetwork& n, int pipeId) {
  TFluid fluid;
  fluid.density_kgs_m3 = 0;
  TNetworkBuilder(n).SetFluid(2, fluid);
  n.GetPipe(pipeId).FluidZoneIndex = 2;
}

void GasDemandBelowVacuum(TNetwork& n, int nodeId, int pipeLeavingNode) {
  TFluid fluid;
  fluid.pressure_bar_g = -5.0;
  TNetworkBuilder(n).SetFluid(2, fluid);
  n.GetPipe(pipeLeavingNode).FluidZoneIndex = 2;
  n.GetNode(nodeId).JointDemandUseFlowType = TFlowType::GasFlow;
}

void PrintTo(const TFailureCase& row, std::ostream* os) { *os << row.name; }

class SolveTakeOutFailure : public SolvePreparation, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(SolveTakeOutFailure, TheWholeTakeOutPutsBackWhatItDidAndPassesTheErrorOn) {
  FragmentPools();
  GetParam().arrange(n, ids);
  const std::string before = NetworkStateText(n);
  EXPECT_THROW(n.RemoveAllFixedControls(log, true), EConversionsClass);
  EXPECT_FALSE(n.IsAnyFixedControlRemoved());
  EXPECT_EQ(NetworkStateText(n), before);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_P(SolveTakeOutFailure, OnePutBackAfterTheStepsOfADriverGivesTheNetworkBack) {
  GetParam().arrange(n, ids);
  const std::string before = NetworkStateText(n);
  EXPECT_THROW(
      {
        n.SortNodeLinksByPipeId();
        n.RemoveAllOrificesWithSetFlowReplaceWithFCVs();
        n.RemoveAllNodeLinksForPipesWithFlowControl(true, true, true, log);
        n.RemoveAllNodeLinksForPipesWithPumpAtSetFlowRate();
      },
      EConversionsClass);
  EXPECT_EQ(n.GetNodeCount(), GetParam().nodes);
  EXPECT_EQ(n.NodeLinksFlowControlCount, GetParam().valveEntries);
  EXPECT_EQ(n.NodeLinksPumpAtSetFlowRateCount, GetParam().pumpEntries);
  n.RestoreAllFixedControls(log);
  EXPECT_FALSE(n.IsAnyFixedControlRemoved());
  EXPECT_EQ(NetworkStateText(n), before);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SolveTakeOutFailure,
    ::testing::Values(
        // The orifice's set flow has no volume form.
        TFailureCase{"Orifice", [](TNetwork& n, const TFixedControlIds& ids) { ZoneWithoutDensity(n, ids.Orifice); },
                     12, 0, 0},
        // The orifice's FCV is scanned after the PRV and BPV have their
        // stand-ins, and fails at its to-node after its from-node changed.
        TFailureCase{"ValveAfterStandIns",
                     [](TNetwork& n, const TFixedControlIds& ids) { GasDemandBelowVacuum(n, ids.J11, 12); }, 14, 4, 0},
        // The pump's to-node fails after all valves are out.
        TFailureCase{"Pump", [](TNetwork& n, const TFixedControlIds& ids) { GasDemandBelowVacuum(n, ids.J8, 9); }, 14,
                     4, 1}),
    [](const ::testing::TestParamInfo<TFailureCase>& info) { return std::string(info.param.name); });

// ---- Full pools ----

TEST_F(SolvePreparation, FullNodePoolIsRefusedWithAProblemBlockAndNothingChanged) {
  TNetworkBuilder b(n);
  while (n.GetNodeCount() < 999) b.Joint(5000, 5000);
  const std::string before = NetworkStateText(n);
  EXPECT_FALSE(n.RemoveAllFixedControls(log, true));
  EXPECT_EQ(log.Lines(),
            (Lines{" ", ">>> PROBLEM:", "TNodeSet.AddNode Failed: May have reached Max number of nodes allowed",
                   "The calculation needs one temporary node and one temporary pipe for each PRV and BPV (2 needed; "
                   "nodes used: 999 of 1000, pipes used: 13 of 1000).",
                   "Remove some nodes and pipes, or some PRVs or BPVs, to calculate the system."}));
  EXPECT_EQ(NetworkStateText(n), before);
  EXPECT_FALSE(n.IsAnyFixedControlRemoved());
}

TEST_F(SolvePreparation, FullPipePoolIsRefusedWithAProblemBlockAndNothingChanged) {
  TNetworkBuilder b(n);
  const int a = b.Joint(5000, 5000);
  const int c = b.Joint(5100, 5000);
  while (n.GetPipeCount() < 1000) b.Pipe(a, c);
  const std::string before = NetworkStateText(n);
  EXPECT_FALSE(n.RemoveAllNodeLinksForPipesWithFlowControl(true, true, true, log));
  EXPECT_EQ(log.Lines(),
            (Lines{" ", ">>> PROBLEM:", "TPipeSet.AddPipe Failed: May have reached Max number of pipes allowed",
                   "The calculation needs one temporary node and one temporary pipe for each PRV and BPV (2 needed; "
                   "nodes used: 14 of 1000, pipes used: 1000 of 1000).",
                   "Remove some nodes and pipes, or some PRVs or BPVs, to calculate the system."}));
  EXPECT_EQ(NetworkStateText(n), before);
  // FCVs alone need no room.
  log.Clear();
  EXPECT_TRUE(n.RemoveAllNodeLinksForPipesWithFlowControl(true, false, false, log));
  EXPECT_EQ(n.NodeLinksFlowControlCount, 1);
  n.RestoreAllFixedControls(log);
  EXPECT_EQ(NetworkStateText(n), before);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SolvePreparation, BothPoolsFullAreNamedTogether) {
  TNetworkBuilder b(n);
  while (n.GetNodeCount() < 1000) b.Joint(5000, 5000);
  while (n.GetPipeCount() < 1000) b.Pipe(13, 14);
  EXPECT_FALSE(n.RemoveAllFixedControls(log, false));
  ASSERT_EQ(log.Count(), 6u);
  EXPECT_EQ(log.Line(2), "TNodeSet.AddNode Failed: May have reached Max number of nodes allowed");
  EXPECT_EQ(log.Line(3), "TPipeSet.AddPipe Failed: May have reached Max number of pipes allowed");
  EXPECT_EQ(log.Line(4),
            "The calculation needs one temporary node and one temporary pipe for each PRV and BPV (2 needed; "
            "nodes used: 1000 of 1000, pipes used: 1000 of 1000).");
}

TEST_F(SolvePreparation, JustEnoughRoomIsEnough) {
  TNetworkBuilder b(n);
  while (n.GetNodeCount() < 998) b.Joint(5000, 5000);
  while (n.GetPipeCount() < 998) b.Pipe(13, 14);
  const std::string before = NetworkStateText(n);
  ASSERT_TRUE(n.RemoveAllFixedControls(log, true));
  EXPECT_EQ(n.GetNodeCount(), 1000);
  EXPECT_EQ(n.GetPipeCount(), 1000);
  n.RestoreAllFixedControls(log);
  EXPECT_EQ(NetworkStateText(n), before);
}

// ---- Snapshots, zones and demand kinds ----

TEST_F(SolvePreparation, OpenTableSnapshotRoundTrip) {
  n.NodeLinksSave();
  EXPECT_EQ(n.NodeLinksSavedCount, 12);
  const std::vector<TNodeLink> links = OpenLinks(n);
  n.RemoveLink(3);
  n.ReversePipeLink(1);
  n.NodeLinksRestore();
  EXPECT_EQ(OpenLinks(n), links);
}

// A gas line: tank (1) at 5 bar g -> J2 at 4.5 -> J3 at -3 -> end pressure
// (4) at 3 bar g, solved pressures set by hand.
class SolvePreparationZones : public ::testing::Test {
 protected:
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;

  void SetUp() override {
    BuildGasNetwork(n);
    n.ConfigOptions.Atmosphere_bar_a = 1.01325;
    n.GetNode(1).Pressure_Bar_g = 5.0;
    n.GetNode(2).Pressure_Bar_g = 4.5;
    n.GetNode(3).Pressure_Bar_g = -3.0;
    n.GetNode(4).Pressure_Bar_g = 3.0;
  }
};

TEST_F(SolvePreparationZones, FluidZoneSnapshotRoundTrip) {
  TNetworkBuilder(n).SetFluid(2, NaturalGas());
  n.FluidZones[2].Color = 0x123456;
  n.SaveCurrentFluidZonesData();
  n.ZoneFluid(2).density_kgs_m3 = 3.0;
  n.ZoneFluid(1).pressure_bar_g = 4.0;
  n.FluidZones[2].Color = 0;
  n.RestoreCurrentFluidZonesData();
  EXPECT_EQ(n.ZoneFluid(2).density_kgs_m3, 0.68);
  EXPECT_EQ(n.ZoneFluid(1).pressure_bar_g, 0.0);
  EXPECT_EQ(n.FluidZones[2].Color, 0x123456);
}

// Isothermal ideal gas, from the tank and the end pressure only: the mean
// of 6.01325 and 4.01325 bar a is 2/3 (10.0265 - 24.1326755625 / 10.0265) =
// 5.0797404669... bar a, i.e. 4.0664904669... bar g; the density 0.68 x
// 5.0797404669 / 1.01325 = 3.4090535578... kg/m³ (worked out with python3).
TEST_F(SolvePreparationZones, ZoneDensitiesFollowTheMeanOfTheFixedPressures) {
  n.AdjustCurrentFluidZonesDataBasedOnFixedPressureReferenceInSystem();
  EXPECT_NEAR(n.ZoneFluid(1).pressure_bar_g, 4.066490466929303, 1e-12);
  EXPECT_NEAR(n.ZoneFluid(1).density_kgs_m3, 3.409053557870147, 1e-12);
}

// From the solved pressures of linked nodes, the lowest (J3) raised to
// absolute zero: the mean of 0 and 6.01325 bar a is 2/3 x 6.01325 =
// 4.0088333... bar a; the density 0.68 x 4.0088333 / 1.01325.
TEST_F(SolvePreparationZones, ZoneDensitiesFollowTheMeanOfTheSolvedPressures) {
  TNetworkBuilder(n).Joint(9000, 9000);  // no link: not counted
  n.GetNode(5).Pressure_Bar_g = 50.0;
  n.AdjustCurrentFluidZonesDataBasedOnPressureInSystem();
  const double mean_bar_a = 2.0 / 3.0 * 6.01325;
  EXPECT_NEAR(n.ZoneFluid(1).pressure_bar_g, mean_bar_a - 1.01325, 1e-12);
  EXPECT_NEAR(n.ZoneFluid(1).density_kgs_m3, 0.68 * mean_bar_a / 1.01325, 1e-12);
}

// Velocities at the ends of every open pipe of the gas line: 0.05 kg/s
// (0.05 / 0.68 m³/s) in a 100 mm bore (area π 0.05² = 0.0078539816 m²);
// at the tank end (5 bar g, 6.01325 bar a) the gas is 6.01325 / 1.01325
// times denser than at its reference state, so the entry velocity is
// 0.05 / (0.68 x 5.934... ) / 0.0078539816 = 1.5775... m/s (ideal gas, Z 1).
TEST_F(SolvePreparationZones, PipeEndVelocitiesComeFromTheEndPressures) {
  n.ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
  n.GetPipe(1).FlowUncompressed_m3s = 0.05 / 0.68;
  n.RemoveNodeLinkAddClosedPipeLink(3);  // a closed pipe keeps its velocities
  n.GetPipe(3).EntryVelocity_ms = 9.0;
  n.SetAllPipeEntryAndExitVelocities();
  const double area_m2 = M_PI * 0.05 * 0.05;
  EXPECT_NEAR(n.GetPipe(1).EntryVelocity_ms, 0.05 / (0.68 * 6.01325 / 1.01325) / area_m2, 1e-12);
  EXPECT_NEAR(n.GetPipe(1).ExitVelocity_ms, 0.05 / (0.68 * 5.51325 / 1.01325) / area_m2, 1e-12);
  EXPECT_EQ(n.GetPipe(2).EntryVelocity_ms, 0.0);
  EXPECT_EQ(n.GetPipe(3).EntryVelocity_ms, 9.0);
}

TEST_F(SolvePreparationZones, FlowsMoveBetweenSavedAndCurrentZoneDensities) {
  n.SaveCurrentFluidZonesData();
  n.ZoneFluid(1).density_kgs_m3 = 3.4;  // five times the saved 0.68
  n.GetPipe(1).FlowUncompressed_m3s = 0.2;
  n.AdjustCurrentVolumetricFlowRatesToEquivalentAtSavedFluidZones();
  EXPECT_NEAR(n.GetPipe(1).FlowUncompressed_m3s, 1.0, 1e-15);
  EXPECT_EQ(n.GetPipe(1).FlowGuessUncompressed_m3s, n.GetPipe(1).FlowUncompressed_m3s);
  n.AdjustVolumetricFlowRatesAtSavedFluidZonesToEquivalentAtCurrentFluidZones();
  EXPECT_NEAR(n.GetPipe(1).FlowUncompressed_m3s, 0.2, 1e-15);
  // No density to divide by: the flow stays.
  n.ZoneFluid(1).density_kgs_m3 = 0;
  n.AdjustVolumetricFlowRatesAtSavedFluidZonesToEquivalentAtCurrentFluidZones();
  EXPECT_NEAR(n.GetPipe(1).FlowUncompressed_m3s, 0.2, 1e-15);
}

// Zone 1 water, zone 2 natural gas.
class SolveDemandKinds : public ::testing::Test {
 protected:
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;
  int liquid = 0, gas = 0;

  void SetUp() override {
    TNetworkBuilder b(n);
    b.SetFluid(2, NaturalGas());
    const int tank = b.Tank(0, 0);
    liquid = b.Joint(100, 0);
    gas = b.Joint(200, 0);
    const int end = b.EndPressure(300, 0);
    b.Pipe(tank, liquid);
    b.Pipe(liquid, end, 10.0, 0.1, 4.6e-5, 1);
    b.Pipe(gas, end, 10.0, 0.1, 4.6e-5, 2);
    n.GetNode(liquid).JointDemandUseFlowType = TFlowType::GasFlow;
    n.GetNode(liquid).JointSupply_SCMH = 36.0;
    n.GetNode(liquid).JointSupply_kgs = 0.25;
    n.GetNode(gas).JointDemandUseFlowType = TFlowType::VolumeFlow;
    n.GetNode(gas).JointDischarge_m3s = 0.1;
    n.GetNode(gas).LiquidLevel_m = 2.0;
  }
};

TEST_F(SolveDemandKinds, GasZonesUseStandardGasFlows) {
  n.SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
  EXPECT_EQ(n.GetNode(gas).JointDemandUseFlowType, TFlowType::GasFlow);
  // Derived from the volume flow first: 0.1 m³/s x 0.68 kg/m³.
  EXPECT_NEAR(n.GetNode(gas).JointDischarge_kgs, 0.068, 1e-15);
  EXPECT_EQ(n.GetNode(liquid).JointDemandUseFlowType, TFlowType::GasFlow);  // liquid zone: untouched
  EXPECT_EQ(n.GetNode(liquid).JointSupply_kgs, 0.25);
}

TEST_F(SolveDemandKinds, LiquidZonesUseMassFlows) {
  n.SetAllDemandFlowsMasterUnitToUseMassFlowUnitIfCurrentlyLiquidAndUseGasFlowUnit();
  EXPECT_EQ(n.GetNode(liquid).JointDemandUseFlowType, TFlowType::MassFlow);
  // Mass flow kept, the others derived from it: 0.25 / 998 m³/s.
  EXPECT_EQ(n.GetNode(liquid).JointSupply_kgs, 0.25);
  EXPECT_NEAR(n.GetNode(liquid).JointSupply_m3s, 0.25 / kPrepareWater_kg_m3, 1e-18);
  EXPECT_EQ(n.GetNode(gas).JointDemandUseFlowType, TFlowType::VolumeFlow);  // gas zone: untouched
}

TEST_F(SolveDemandKinds, GasZonesHaveNoLiquidLevel) {
  n.GetNode(liquid).LiquidLevel_m = 1.5;
  n.SetAllTankLiquidLevelsEqualZeroWhereFluidIsGas();
  EXPECT_EQ(n.GetNode(gas).LiquidLevel_m, 0.0);
  EXPECT_EQ(n.GetNode(liquid).LiquidLevel_m, 1.5);
}

TEST_F(SolvePreparation, SelectionIsSavedForEverySlot) {
  n.GetPipe(3).Selected = true;
  n.GetPipe(1000).Selected = true;
  n.GetPipe(4).SelectedSaved = true;
  n.GetNode(2).Selected = true;
  n.SetSelectedSavedStatusForPipes();
  n.SetSelectedSavedStatusForNodes();
  EXPECT_TRUE(n.GetPipe(3).SelectedSaved);
  EXPECT_TRUE(n.GetPipe(1000).SelectedSaved);
  EXPECT_FALSE(n.GetPipe(4).SelectedSaved);
  EXPECT_TRUE(n.GetNode(2).SelectedSaved);
  EXPECT_FALSE(n.GetNode(3).SelectedSaved);
}

TEST_F(SolvePreparation, EquivalentSetFlowsFollowTheZoneFluid) {
  n.GetPipe(ids.Fcv).FlowControl.FlowControl_m3s = 0.03;
  n.GetPipe(ids.Pump).Pump->SetFlowRate_m3s = 0.004;
  n.SetAllFlowControlEquivalentMassFlowRates();
  n.SetAllPumpAtSetFlowRateEquivalentMassFlowRates();
  EXPECT_NEAR(n.GetPipe(ids.Fcv).FlowControl.FlowControl_kgs, 0.03 * kPrepareWater_kg_m3, 1e-12);
  EXPECT_NEAR(n.GetPipe(ids.Pump).Pump->SetFlowRate_kgs, 0.004 * kPrepareWater_kg_m3, 1e-12);
  // A closed pipe's valve is left alone.
  const double closedBefore_kgs = n.GetPipe(ids.ClosedFcv).FlowControl.FlowControl_kgs;
  n.GetPipe(ids.ClosedFcv).FlowControl.FlowControl_m3s = 0.05;
  n.SetAllFlowControlEquivalentMassFlowRates();
  EXPECT_EQ(n.GetPipe(ids.ClosedFcv).FlowControl.FlowControl_kgs, closedBefore_kgs);
  // Pipes that never had a pump or component get none made.
  n.SetAllComponentEquivalentMassFlowRates();
  n.SetEquivalentMassFlowRateFromVolumeFlowForAllPumpPoints();
  EXPECT_FALSE(n.GetPipe(1).Pump.IsMade());
  EXPECT_FALSE(n.GetPipe(1).ComponentPressure.IsMade());
}

}  // namespace
}  // namespace corvane
