// The configuration dialog's bulk edits on ticked pipes and nodes: the
// control-valve, pump and re-open checks with their log sections, the copies
// of the default pipe's parts, opening and closing, and the node image,
// elevation and demand copies with their logs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "network/config_copy.h"
#include "network/network.h"
#include "network/orifice_pipe_rules.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::BuildNetworkWithClosedPipes;
using testing::BuildTankLoopNetwork;
using testing::ClosedPipeIds;
using testing::NaturalGas;
using testing::TNetworkBuilder;
using testing::TTankLoopIds;

using Lines = std::vector<std::string>;

// Fixture for the bulk-edit tests. GoogleTest builds a new one for each test, so a test starts
// from an empty network and a plain default pipe. The defaultPipe here is handed to the copies as
// an argument; it is not the network's own ConfigOptions.DefaultPipe.
class ConfigCopy : public ::testing::Test {
 protected:
  // Must stay declared above n: members are initialised in the order of declaration, and n is
  // bound to what this pointer holds.
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;
  TPipe defaultPipe;

  // Builds a log line as the checks write it: two blanks, then the pipe's description in the
  // network's current units. A test that compares with it must hand the same n.ConfigOptions to
  // the check, or the units of the two texts may differ.
  std::string Line(int pipeId) const { return "  " + n.ConfigPipeDescription(pipeId, n.ConfigOptions); }
  // The same for a node. The flow type chooses which demand the description shows when a joint has
  // one.
  std::string NodeLine(int nodeId, TFlowType type) const {
    return "  " + n.ConfigNodeDescription(nodeId, n.ConfigOptions, type);
  }
  // A pipe has a valve when FlowControlCount is 1, so the count is set along with the valve's
  // data. The position of 70 % gives the copy test a value to find again on the ticked pipes.
  void GiveValve(TPipe& pipe) {
    pipe.FlowControlCount = 1;
    pipe.FlowControl.ControlType = TControlType::FCV;
    pipe.FlowControlPositionPercentageAlongPipe = 70;
  }
  // A fixed flow pump runs on no impeller, so the tests that use this helper stay clear of the
  // impeller range check tried at the end of the file.
  void GivePump(TPipe& pipe) {
    pipe.PumpCount = 1;
    pipe.Pump->PumpType = TPumpType::PumpFixedFlow;
    pipe.PumpPositionPercentageAlongPipe = 0;
  }
};

// The lengths are held in metres and shown in the unit given: a bore of 0.1 m reads 100.000 mm and
// a roughness of 4.6e-5 m reads 0.046000 mm, with six decimals.
TEST_F(ConfigCopy, DescriptionsFollowTheGivenUnits) {
  TNetworkBuilder b(n);
  const int j1 = b.Joint(0, 0, 12.5), j2 = b.Joint(100, 0);
  const int pipe = b.Pipe(j1, j2, 20.0, 0.1, 4.6e-5);
  n.GetPipe(pipe).SetName("Main");
  n.GetNode(j1).SetName("North");
  // A copy is switched to metric while the network's own options stay as they are, so the units
  // shown can have come only from the argument.
  TConfigOptions options = n.ConfigOptions;
  options.SetMetricUnits();
  EXPECT_EQ(n.ConfigPipeDescription(pipe, options), "Main, 100.000 mm, 0.046000 mm, 20.000 m");
  EXPECT_EQ(n.ConfigNodeDescription(j1, options, TFlowType::MassFlow), "North, Joint, 12.500 m");
  // Both supplies are set on the one joint, so the two expectations below differ in nothing but
  // the flow type asked for: 2.5 kg/sec for mass flow, 0.0025 m³/sec for volume flow.
  n.GetNode(j1).JointSupply_kgs = 2.5;
  n.GetNode(j1).JointSupply_m3s = 0.0025;
  EXPECT_EQ(n.ConfigNodeDescription(j1, options, TFlowType::MassFlow),
            "North, Joint, 12.500 m, Demand In=2.5000 kg/sec");
  EXPECT_EQ(n.ConfigNodeDescription(j1, options, TFlowType::VolumeFlow),
            "North, Joint, 12.500 m, Demand In=0.0025 m³/sec");
}

TEST_F(ConfigCopy, PipeListHoldsOpenThenClosedPipesEachById) {
  BuildNetworkWithClosedPipes(n);
  // Closing and reopening pipe 1 takes it out of the open table and puts it back, which disturbs
  // the order the list would otherwise inherit.
  n.RemoveNodeLinkAddClosedPipeLink(1);
  n.RestoreNodeLinkForClosedPipe(1);  // pipe 1 now last in the open table
  // The open pipes 1, 2, 4, 5, 6 come first by id, then the closed 3 and 7. A list in plain table
  // order would give pipe 1 after the other open ones.
  EXPECT_EQ(n.ConfigPipeListIds(), (std::vector<int>{1, 2, 4, 5, 6, 3, 7}));
}

TEST_F(ConfigCopy, ValveOntoTwoTickedPipesMeetingAtANodeLogsBothAsAdjoining) {
  BuildTankLoopNetwork(n);
  GiveValve(defaultPipe);
  const std::vector<int> ticked{1, 2};  // both at J2
  // Neither pipe has a valve yet. The clash is between the two valves they would receive, so the
  // check has to compare the ticked pipes with each other and not just with the valves already in
  // the network.
  const TConfigCopyReport check = n.CheckCopyControlValveToPipes(defaultPipe, ticked, n.ConfigOptions);
  EXPECT_EQ(check.Log, (Lines{config_copy::kAdjoiningValvesSection, Line(1), Line(2)}));
  // The count is of the pipes listed, not of the log's lines: three lines with the heading, two
  // pipes.
  EXPECT_EQ(check.LoggedCount, 2);
  // The check changes nothing; a valve found on either pipe here would mean that asking had
  // already copied it.
  EXPECT_EQ(n.GetPipe(1).FlowControlCount, 0);
  EXPECT_EQ(n.GetPipe(2).FlowControlCount, 0);

  // "Ignore warnings" copies without the check.
  const TConfigCopyReport copy = n.CopyDefaultPipeToPipes(TPipeCopyPart::ControlValve, defaultPipe, ticked);
  EXPECT_EQ(copy.ChangedCount, 2);
  for (const int id : ticked) {
    EXPECT_EQ(n.GetPipe(id).FlowControlCount, 1);
    EXPECT_EQ(n.GetPipe(id).FlowControl.ControlType, TControlType::FCV);
    EXPECT_DOUBLE_EQ(n.GetPipe(id).FlowControlPositionPercentageAlongPipe, 70);
  }
}

TEST_F(ConfigCopy, ValveCheckWritesItsSectionsInOrderSetApartByTheRule) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  (void)ids;
  GiveValve(n.GetPipe(6));  // J4 -> E6
  // A pump gives way to a copied valve, so this pipe belongs to the second section, while the
  // valve on pipe 6 is what bars pipe 3 in the first.
  GivePump(n.GetPipe(1));   // T1 -> J2, no valve beside it
  GiveValve(defaultPipe);
  // An empty line and a rule of 152 dashes stand between two sections, with none before the first
  // or after the last. Pipe 3 is refused a valve; pipe 1 may have one but would lose its pump.
  const TConfigCopyReport check = n.CheckCopyControlValveToPipes(defaultPipe, {3, 1}, n.ConfigOptions);
  EXPECT_EQ(check.Log, (Lines{config_copy::kValveNotAllowedSection, Line(3), "", std::string(152, '-'),
                              config_copy::kPumpRemovedByValveSection, Line(1)}));
  // Without a valve on the default pipe there is nothing to check.
  EXPECT_TRUE(n.CheckCopyControlValveToPipes(TPipe{}, {3, 1}, n.ConfigOptions).Log.empty());
}

TEST_F(ConfigCopy, PumpOntoAPipeWithAValveIsWarnedOfAndThenRemovesTheValve) {
  BuildTankLoopNetwork(n);
  GiveValve(n.GetPipe(2));
  GivePump(defaultPipe);
  // Pipe 1 has no valve to lose, so it is ticked but not logged.
  const TConfigCopyReport check = n.CheckCopyPumpToPipes(defaultPipe, {1, 2}, n.ConfigOptions);
  EXPECT_EQ(check.Log, (Lines{config_copy::kValveRemovedByPumpSection, Line(2)}));

  // The check was a warning, not a bar: the copy goes ahead on both pipes. Pipe 2 ends with the
  // pump alone, its valve count back at 0, since a pipe is not left with both.
  const TConfigCopyReport copy = n.CopyDefaultPipeToPipes(TPipeCopyPart::Pump, defaultPipe, {1, 2});
  EXPECT_FALSE(copy.PumpCurvesFailed);
  EXPECT_EQ(n.GetPipe(2).FlowControlCount, 0);
  EXPECT_EQ(n.GetPipe(2).PumpCount, 1);
  EXPECT_EQ(n.GetPipe(2).Pump->PumpType, TPumpType::PumpFixedFlow);
  EXPECT_EQ(n.GetPipe(1).PumpCount, 1);
}

TEST_F(ConfigCopy, AllPipeDataCheckJoinsBothChecks) {
  BuildTankLoopNetwork(n);
  GiveValve(n.GetPipe(2));
  GivePump(n.GetPipe(4));
  // A default pipe that (from an old file) carries both.
  GiveValve(defaultPipe);
  GivePump(defaultPipe);
  // The sections of the valve check come first, then those of the pump check, joined by the same
  // rule. Pipe 4 would lose its pump to the valve and pipe 2 its valve to the pump.
  const TConfigCopyReport check = n.CheckCopyAllPipeDataToPipes(defaultPipe, {2, 4}, n.ConfigOptions);
  EXPECT_EQ(check.Log, (Lines{config_copy::kPumpRemovedByValveSection, Line(4), "", std::string(152, '-'),
                              config_copy::kValveRemovedByPumpSection, Line(2)}));
}

TEST_F(ConfigCopy, AllPipeDataKeepsNameAndZoneAndSelectsThePipe) {
  TNetworkBuilder b(n);
  b.SetFluid(2, NaturalGas());
  const int j1 = b.Joint(0, 0), j2 = b.Joint(100, 0);
  // The last argument puts the pipe in fluid zone 2. The default pipe is given zone 1 below, so a
  // copy that carried the zone over would show.
  const int pipe = b.Pipe(j1, j2, 20.0, 0.1, 4.6e-5, 2);
  n.GetPipe(pipe).SetName("Riser");
  defaultPipe.SetName("Default Pipe");
  defaultPipe.Length_m = 7;
  defaultPipe.InnerDiameter_m = 0.2;
  defaultPipe.Material = "Copper";
  defaultPipe.FluidZoneIndex = 1;
  const TConfigCopyReport copy = n.CopyDefaultPipeToPipes(TPipeCopyPart::AllPipeData, defaultPipe, {pipe});
  EXPECT_EQ(copy.ChangedCount, 1);
  const TPipe& p = n.GetPipe(pipe);
  EXPECT_EQ(p.Name, "Riser");
  EXPECT_EQ(p.FluidZoneIndex, 2);
  // Being ticked for the copy leaves the pipe selected; nothing in this test selects the default
  // pipe.
  EXPECT_TRUE(p.Selected);
  EXPECT_DOUBLE_EQ(p.Length_m, 7);
  EXPECT_DOUBLE_EQ(p.InnerDiameter_m, 0.2);
  EXPECT_EQ(p.Material, "Copper");
}

// The part copied and what the pipe must hold afterwards. The pipe starts at 10, 0.1, 1e-4, 0.11,
// Steel and 0x0000FF, the default pipe has 5, 0.05, 2e-6, 0.06, PVC and 0x00FF00. No value is
// shared, so a row shows which fields moved.
struct PartCase {
  TPipeCopyPart part;
  double length_m, inner_m, rough_m, outer_m;
  const char* material;
  TColor color;
};

class ConfigCopyPart : public ConfigCopy, public ::testing::WithParamInterface<PartCase> {};

// Each button carries its own fields and leaves the rest of the pipe alone.
TEST_P(ConfigCopyPart, CopiesOnlyItsFields) {
  const PartCase c = GetParam();
  TNetworkBuilder b(n);
  const int pipe = b.Pipe(b.Joint(0, 0), b.Joint(100, 0), 10.0, 0.1, 1e-4);
  // The reference is read again after the copy, so the copy must change the pipe where it stands
  // in the network.
  TPipe& p = n.GetPipe(pipe);
  p.Material = "Steel";
  p.OuterDiameter_m = 0.11;
  p.LineColor = 0x0000FF;
  defaultPipe.Length_m = 5;
  defaultPipe.InnerDiameter_m = 0.05;
  defaultPipe.InnerRoughness_m = 2e-6;
  defaultPipe.OuterDiameter_m = 0.06;
  defaultPipe.Material = "PVC";
  defaultPipe.LineColor = 0x00FF00;
  n.CopyDefaultPipeToPipes(c.part, defaultPipe, {pipe});
  EXPECT_DOUBLE_EQ(p.Length_m, c.length_m);
  EXPECT_DOUBLE_EQ(p.InnerDiameter_m, c.inner_m);
  EXPECT_DOUBLE_EQ(p.InnerRoughness_m, c.rough_m);
  EXPECT_DOUBLE_EQ(p.OuterDiameter_m, c.outer_m);
  EXPECT_EQ(p.Material, c.material);
  EXPECT_EQ(p.LineColor, c.color);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ConfigCopyPart,
    ::testing::Values(PartCase{TPipeCopyPart::Length, 5, 0.1, 1e-4, 0.11, "Steel", 0x0000FF},
                      PartCase{TPipeCopyPart::InternalDiameter, 10, 0.05, 1e-4, 0.11, "Steel", 0x0000FF},
                      PartCase{TPipeCopyPart::InternalAndOuter, 10, 0.05, 1e-4, 0.06, "Steel", 0x0000FF},
                      PartCase{TPipeCopyPart::Roughness, 10, 0.1, 2e-6, 0.11, "Steel", 0x0000FF},
                      PartCase{TPipeCopyPart::MaterialData, 10, 0.1, 2e-6, 0.11, "PVC", 0x0000FF},
                      PartCase{TPipeCopyPart::ColorAndStyle, 10, 0.1, 1e-4, 0.11, "Steel", 0x00FF00}));

TEST_F(ConfigCopy, ComponentCopyOfNoComponentClearsThePipes) {
  TNetworkBuilder b(n);
  const int pipe = b.Pipe(b.Joint(0, 0), b.Joint(100, 0));
  n.GetPipe(pipe).ComponentPressureCount = 1;
  n.GetPipe(pipe).ComponentPressure->Name = "Filter";
  // The default pipe has no component, and copying that is a removal. The count and the
  // component's own data are both cleared, so the name Filter does not linger behind a count of 0.
  n.CopyDefaultPipeToPipes(TPipeCopyPart::Component, defaultPipe, {pipe});
  EXPECT_EQ(n.GetPipe(pipe).ComponentPressureCount, 0);
  EXPECT_EQ(n.GetPipe(pipe).ComponentPressure->Name, "");
}

TEST_F(ConfigCopy, ClosingAClosedPipeOnlyLogsIt) {
  BuildNetworkWithClosedPipes(n);  // pipes 3 and 7 closed
  // The already closed pipe is reported and counted as logged, not as changed.
  const TConfigCopyReport all = n.ClosePipes({3}, n.ConfigOptions);
  EXPECT_EQ(all.Log, (Lines{config_copy::kAlreadyClosedLine, Line(3)}));
  EXPECT_EQ(all.LoggedCount, 1);
  EXPECT_EQ(all.ChangedCount, 0);
  // Closing pipe 3 a second time must not enter it twice in the closed table.
  EXPECT_EQ(ClosedPipeIds(n), (std::vector<int>{3, 7}));

  // A mixed call is not all or nothing: pipe 1 is closed although pipe 7 can only be logged. Pipe
  // 1 joins the end of the closed table, which is why the ids read 3, 7, 1 and not in ascending
  // order.
  const TConfigCopyReport some = n.ClosePipes({1, 7}, n.ConfigOptions);
  EXPECT_EQ(some.LoggedCount, 1);
  EXPECT_EQ(some.ChangedCount, 1);
  EXPECT_EQ(ClosedPipeIds(n), (std::vector<int>{3, 7, 1}));
}

TEST_F(ConfigCopy, OpenCheckRefusesAValveBesideAnotherAndTwoTickedValvesSideBySide) {
  BuildNetworkWithClosedPipes(n);  // closed: 3 (J3 -> J4), 7 (J3 -> E6)
  GiveValve(n.GetPipe(3));
  GiveValve(n.GetPipe(7));
  // Pipe 7 also has a valve at J3, but it is closed and not ticked, so it does not stand in the
  // way of opening pipe 3 alone.
  EXPECT_TRUE(n.CheckOpenPipes({3}, n.ConfigOptions).Log.empty());
  // Both closed with valves and meeting at J3: each is listed.
  EXPECT_EQ(n.CheckOpenPipes({3, 7}, n.ConfigOptions).Log, (Lines{config_copy::kCannotOpenSection, Line(3), Line(7)}));
  // An open neighbour with a valve: refused by the network, and again for
  // the ticked closed neighbour.
  GiveValve(n.GetPipe(2));  // J2 -> J3, open
  // Two reasons give two lines for the same pipe, kept together under one heading and not merged.
  EXPECT_EQ(n.CheckOpenPipes({3, 7}, n.ConfigOptions).Log,
            (Lines{config_copy::kCannotOpenSection, Line(3), Line(3), Line(7), Line(7)}));

  // Opening does not repeat the check: pipe 3 opens although it was listed just above. Pipe 1 is
  // open already and so does not add to the changed count.
  const TConfigCopyReport open = n.OpenPipes({3, 1}, n.ConfigOptions);
  EXPECT_EQ(open.ChangedCount, 1);
  EXPECT_EQ(ClosedPipeIds(n), (std::vector<int>{7}));
}

TEST_F(ConfigCopy, MassFlowDemandOnATankAndAJointSetsTheJointAndLogsTheTank) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  const TConfigCopyReport report =
      n.SetJointDemands(true, TFlowType::MassFlow, 5.0, {ids.Tank, ids.J2}, n.ConfigOptions);
  // The tank takes no joint demand, so it is logged by its description while the joint in the same
  // call is still set.
  EXPECT_EQ(report.Log, (Lines{config_copy::kNodeDemandLine, NodeLine(ids.Tank, TFlowType::MassFlow)}));
  EXPECT_EQ(report.LoggedCount, 1);
  EXPECT_EQ(report.ChangedCount, 1);
  const TNode& joint = n.GetNode(ids.J2);
  EXPECT_EQ(joint.JointDemandUseFlowType, TFlowType::MassFlow);
  EXPECT_DOUBLE_EQ(joint.JointSupply_kgs, 5.0);
  // The flow that was not entered is worked out from the zone's fluid: 5 kg/s divided by the
  // density gives the m³/s, so that both values describe one demand.
  const double density = n.ZoneFluid(1).density_kgs_m3;
  EXPECT_NEAR(joint.JointSupply_m3s, 5.0 / density, 1e-12);
  EXPECT_DOUBLE_EQ(n.GetNode(ids.Tank).JointSupply_kgs, 0.0);
  EXPECT_FALSE(report.GasVolumeDemandSet);
}

TEST_F(ConfigCopy, VolumeDemandOnAGasJointRaisesTheGasNotice) {
  TNetworkBuilder b(n);
  b.SetFluid(1, NaturalGas());
  const int j1 = b.Joint(0, 0), j2 = b.Joint(100, 0);
  b.Pipe(j1, j2);
  // The first argument chooses the side: false sets the discharge, true in the test above set the
  // supply.
  const TConfigCopyReport report = n.SetJointDemands(false, TFlowType::VolumeFlow, 1.0, {j2}, n.ConfigOptions);
  EXPECT_TRUE(report.GasVolumeDemandSet);
  EXPECT_DOUBLE_EQ(n.GetNode(j2).JointDischarge_m3s, 1.0);
  // The standard gas flow is filled in as well. Its size depends on the gas and the standard
  // conditions, so the test asks just for a value above 0.
  EXPECT_GT(n.GetNode(j2).JointDischarge_SCMH, 0.0);
}

TEST_F(ConfigCopy, DemandOutTimesTwoDoublesEachJointsThreeValues) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  TNode& joint = n.GetNode(ids.J3);
  joint.JointDischarge_m3s = 0.01;
  joint.JointDischarge_kgs = 9.98;
  joint.JointDischarge_SCMH = 3.5;
  // The supply is given a value so that the test can see it left at 1.0 when the discharge side is
  // multiplied.
  joint.JointSupply_kgs = 1.0;
  const TConfigCopyReport report = n.MultiplyJointDemands(false, 2.0, {ids.J3, ids.End}, n.ConfigOptions);
  EXPECT_DOUBLE_EQ(joint.JointDischarge_m3s, 0.02);
  EXPECT_DOUBLE_EQ(joint.JointDischarge_kgs, 19.96);
  EXPECT_DOUBLE_EQ(joint.JointDischarge_SCMH, 7.0);
  EXPECT_DOUBLE_EQ(joint.JointSupply_kgs, 1.0);
  // The end node is no joint, so it is logged and the joint's three discharges are still doubled,
  // 9.98 kg/s becoming 19.96.
  EXPECT_EQ(report.LoggedCount, 1);
}

TEST_F(ConfigCopy, ImageGoesToJointsAndElevationToEveryNode) {
  const TTankLoopIds ids = BuildTankLoopNetwork(n);
  const TConfigCopyReport report =
      n.CopyToNodes(TNodeCopyPart::ImageAndElevation, 4, 3.5, {ids.Tank, ids.J2}, n.ConfigOptions);
  // The tank is logged for the image it cannot take, yet its elevation is changed. The expected
  // line is built after the copy, so the log must describe the tank as it then stands.
  EXPECT_EQ(report.Log, (Lines{config_copy::kNodeImageLine, NodeLine(ids.Tank, TFlowType::MassFlow)}));
  EXPECT_DOUBLE_EQ(n.GetNode(ids.Tank).Elevation_m, 3.5);
  EXPECT_DOUBLE_EQ(n.GetNode(ids.J2).Elevation_m, 3.5);
  EXPECT_EQ(n.GetNode(ids.J2).NodeImageIndex, 4);
  EXPECT_EQ(n.GetNode(ids.Tank).NodeImageIndex, 0);

  // With the elevation alone, the image number 1 passed here is ignored and there is nothing to
  // log for the tank.
  const TConfigCopyReport elevation = n.CopyToNodes(TNodeCopyPart::Elevation, 1, -2.0, {ids.Tank}, n.ConfigOptions);
  EXPECT_TRUE(elevation.Log.empty());
  EXPECT_DOUBLE_EQ(n.GetNode(ids.Tank).Elevation_m, -2.0);
  EXPECT_EQ(n.GetNode(ids.Tank).NodeImageIndex, 0);
}

// The copies that could leave a ticked pipe with an orifice it uses in the
// calculation that does not fit it: its diameter, the component, all pipe
// data. The first such pipe is named with the item dialogs' message; a copy
// that leaves every orifice fitting, or one of another part, is not held.
TEST_F(ConfigCopy, ACopyIsHeldToTheOrificesOfTheTickedPipes) {
  BuildTankLoopNetwork(n);
  n.ConfigOptions.UnitOfDiameter = unt_mm;
  // Gives a pipe an orifice that counts in the calculation. ComponentPressureUseInCalc matters as
  // much as the bore: the checks below pass over an orifice that is left out.
  const auto giveOrifice = [](TPipe& pipe, double bore_m) {
    pipe.ComponentPressureCount = 1;
    pipe.ComponentPressureUseInCalc = true;
    pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
    pipe.ComponentPressure->Orifice.D0_m = bore_m;
    pipe.ComponentPressure->Orifice.D0_DisplayUnit = unt_mm;
  };
  TPipe& carrier = n.GetPipe(2);
  carrier.SetName("P2");
  giveOrifice(carrier, 0.05);
  const std::string prefix =
      "The copy would leave pipe 2, P2, with an orifice that does not fit it, which the calculation refuses. Nothing "
      "has been copied.\r\r";
  // A bore of 40 mm cannot hold the 50 mm orifice of pipe 2. Pipes 1 and 3 have no orifice, so
  // ticking just those gives an empty answer, which means the copy may go ahead.
  defaultPipe.InnerDiameter_m = 0.04;
  for (const TPipeCopyPart part : {TPipeCopyPart::InternalDiameter, TPipeCopyPart::InternalAndOuter}) {
    EXPECT_EQ(n.CheckCopyKeepsOrificesFitting(part, defaultPipe, {1, 2}, n.ConfigOptions),
              prefix + BoreBelowOrificeRefusal(0.04, carrier.ComponentPressure->Orifice, BoreEntryInUnit(unt_mm)));
    EXPECT_EQ(n.CheckCopyKeepsOrificesFitting(part, defaultPipe, {1, 3}, n.ConfigOptions), "");
  }
  EXPECT_EQ(n.CheckCopyKeepsOrificesFitting(TPipeCopyPart::Length, defaultPipe, {2}, n.ConfigOptions), "");
  // The same bore and the same orifice as before: leaving the orifice out of the calculation is
  // enough to lift the refusal.
  carrier.ComponentPressureUseInCalc = false;
  EXPECT_EQ(n.CheckCopyKeepsOrificesFitting(TPipeCopyPart::InternalDiameter, defaultPipe, {2}, n.ConfigOptions), "");
  // The default pipe's orifice of 50 mm onto a pipe of 40 mm: taken into the
  // calculation by a pipe without a component, or one whose component is in
  // it; a pipe whose component is left out keeps it out.
  giveOrifice(defaultPipe, 0.05);
  n.GetPipe(3).InnerDiameter_m = 0.04;
  n.GetPipe(3).SetName("P3");
  // Pipe 1 is ticked first but passes; the message names pipe 3, the first whose own bore of 40 mm
  // is too small for the orifice it would receive.
  EXPECT_EQ(n.CheckCopyKeepsOrificesFitting(TPipeCopyPart::Component, defaultPipe, {1, 3}, n.ConfigOptions),
            "The copy would leave pipe 3, P3, with an orifice that does not fit it, which the calculation refuses. "
            "Nothing has been copied.\r\rThe orifice diameter cannot be greater than the pipe diameter.\r\rThe "
            "pipe's inside diameter is 40.0000 mm: please reset the orifice diameter to 40.0000 mm or less.");
  // Pipe 3 now has a component of its own that is left out. The copied orifice would stay out as
  // well, so its 50 mm no longer matter.
  giveOrifice(n.GetPipe(3), 0.01);
  n.GetPipe(3).ComponentPressureUseInCalc = false;
  EXPECT_EQ(n.CheckCopyKeepsOrificesFitting(TPipeCopyPart::Component, defaultPipe, {1, 3}, n.ConfigOptions), "");
  // All pipe data: the default pipe's own bore against its orifice.
  EXPECT_NE(n.CheckCopyKeepsOrificesFitting(TPipeCopyPart::AllPipeData, defaultPipe, {1}, n.ConfigOptions), "");
  // With all pipe data the bore arrives together with the orifice, so those two are compared and
  // not the ticked pipe's old bore. Equal sizes fit: 50 mm in 50 mm is accepted.
  defaultPipe.InnerDiameter_m = 0.05;
  EXPECT_EQ(n.CheckCopyKeepsOrificesFitting(TPipeCopyPart::AllPipeData, defaultPipe, {1}, n.ConfigOptions), "");
}

// The default pipe's curve pump is copied (alone or with all pipe data) only
// when the pump data dialog would save its speed and impeller data: a pump
// running on an impeller beyond its range is named with the dialog's message
// and nothing is copied. Another part, a pump the dialog saves, and a fixed
// flow pump (which runs on no impeller) are not held.
TEST_F(ConfigCopy, ACopiedPumpIsHeldToThePumpDialogsRanges) {
  defaultPipe.PumpCount = 1;
  TPump& pump = *defaultPipe.Pump;
  // Leaves the pump running at 999 mm where its range is 160 to 219 mm, the figures the message
  // below must quote.
  testing::RunBeyondItsImpellerRange(pump);
  const std::string refusal =
      "The default pipe's pump, P-101, cannot be copied: the pump data dialog does not save a pump with its speed and "
      "impeller data, and the calculation refuses it. Nothing has been copied.\r\rThe pump's running Impeller "
      "Diameter must be between the Min Impeller size and the Max Impeller size.\r\rRunning Impeller Diameter "
      "999.000 mm; Min 160.000 mm, Max 219.000 mm.";
  EXPECT_EQ(TNetwork::CheckCopyKeepsPumpRanges(TPipeCopyPart::Pump, defaultPipe), refusal);
  EXPECT_EQ(TNetwork::CheckCopyKeepsPumpRanges(TPipeCopyPart::AllPipeData, defaultPipe), refusal);
  EXPECT_EQ(TNetwork::CheckCopyKeepsPumpRanges(TPipeCopyPart::Length, defaultPipe), "");
  // Both ends of the range belong to it: 160 mm and 219 mm pass like the 200 mm between them.
  for (const double running : {0.16, 0.2, 0.219}) {
    pump.ImpellerDiameter_m = running;
    EXPECT_EQ(TNetwork::CheckCopyKeepsPumpRanges(TPipeCopyPart::Pump, defaultPipe), "") << running;
  }
  // The impeller goes out of range again, so the empty answer that follows is owed to the fixed
  // flow type and not to the size.
  pump.ImpellerDiameter_m = 0.999;
  pump.PumpType = TPumpType::PumpFixedFlow;
  EXPECT_EQ(TNetwork::CheckCopyKeepsPumpRanges(TPipeCopyPart::Pump, defaultPipe), "");
  pump.PumpType = TPumpType::PumpFixedSpeed;
  // The pump record with its 999 mm is still there, but a count of 0 means the pipe has no pump,
  // so there is nothing to hold to the range.
  defaultPipe.PumpCount = 0;
  EXPECT_EQ(TNetwork::CheckCopyKeepsPumpRanges(TPipeCopyPart::AllPipeData, defaultPipe), "");
}

}  // namespace
}  // namespace corvane
