// The review of a solve: CheckResults on small networks built in code and
// solved by the solver, logs compared whole; the gas zones' pressure-drop
// check on a gas line with its solved pressures set; the diameter check.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engineering/gas_flow.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "items/pump_test_data.h"
#include "network/network.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;
using testing::TScriptedPrompt;
using Lines = std::vector<std::string>;

const std::string kCheckBreak(123, '-');

void SetCheckWater(TNetwork& network) {
  TFluid& water = network.ZoneFluid(1);
  water.density_kgs_m3 = 998.0;
  water.centipoise = 1.002;
  water.vapourPressure_bar_a = 0.0317;
}

// Solves with the accurate non-compressible method and returns whether it
// solved; the solve's own log is not looked at here.
bool SolveChecked(TNetwork& network) {
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  network.SetAllPumpAtSetFlowRateEquivalentMassFlowRates();
  network.SetAllComponentEquivalentMassFlowRates();
  network.SetAllDemandFlowsMasterUnitToUseMassFlowUnitIfCurrentlyLiquidAndUseGasFlowUnit();
  TScriptedPrompt prompt;
  TMemoryLog log;
  TMemoryLog privateLog;
  bool solved = false;
  bool solutionOk = false;
  network.SolveNetwork(solved, solutionOk, log, privateLog, prompt);
  return solved;
}

struct TCheck {
  Lines lines;
  bool solved = false;
};

// The solve drivers start both counts at 0; the check only adds to them.
TCheck Check(TNetwork& network, bool solved) {
  TMemoryLog log;
  network.WarningCount = 0;
  network.CommentCount = 0;
  TCheck result;
  result.solved = solved;
  network.CheckResults(log, result.solved, network.WarningCount);
  result.lines = log.Lines();
  return result;
}

// A joint supplied with 0.01 m³/s feeds an end pressure (1 bar g) through a
// 10 m, 100 mm pipe that carries a fixed-loss component, so neither an
// entry nor an exit loss is missing.
void BuildSuppliedLine(TNetwork& network) {
  TNetworkBuilder b(network);
  SetCheckWater(network);
  const int joint = b.Joint(100, 100, 0.0, "Feed");
  b.EndPressure(300, 100, 1.0, 0.0);
  b.Pipe(1, 2, 10.0, 0.1);
  network.GetNode(joint).JointSupply_m3s = 0.01;
  TPipe& pipe = network.GetPipe(1);
  pipe.Name = "P1";
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressureUseInCalc = true;
  pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureFixed;
}

// Tank 1 (20 m) -> pipe 1 (250 m, 102.26 mm) -> tank 2 (0 m).
void BuildCheckedTwoTanks(TNetwork& network) {
  TNetworkBuilder b(network);
  SetCheckWater(network);
  b.Tank(100, 100, 0, 0, 20.0);
  b.Tank(400, 100, 0, 0, 0.0);
  b.Pipe(1, 2, 250.0, 0.10226);
}

TEST(CheckResults, CleanSolveHasNoIssues) {
  TNetwork network;
  BuildSuppliedLine(network);
  ASSERT_TRUE(SolveChecked(network));
  const TCheck check = Check(network, true);
  EXPECT_EQ(check.lines, (Lines{kCheckBreak, "Checking Network...", "No issues to report.", kCheckBreak, " "}));
  EXPECT_TRUE(check.solved);
  EXPECT_EQ(network.WarningCount, 0);
  EXPECT_EQ(network.CommentCount, 0);
}

TEST(CheckResults, CommentsOnlyEndWithABreakLine) {
  TNetwork network;
  BuildCheckedTwoTanks(network);
  ASSERT_TRUE(SolveChecked(network));
  const TCheck check = Check(network, true);
  EXPECT_EQ(check.lines,
            (Lines{kCheckBreak, "Checking Network...", " ", "Comment:",
                   "Pipe 1: Flow discharges but pipe appears to have no fitting with a K factor to represent "
                   "additional exit loss condition.",
                   " ", "Comment:",
                   "Pipe 1: Flow comes in from a tank but pipe appears to have no fitting with a K factor to "
                   "represent additional entry loss condition.",
                   " ", kCheckBreak, " "}));
  EXPECT_TRUE(check.solved);
  EXPECT_EQ(network.WarningCount, 0);
  EXPECT_EQ(network.CommentCount, 2);
}

TEST(CheckResults, UnsolvedWithoutWarningsHasNothingFurther) {
  TNetwork network;
  BuildSuppliedLine(network);
  ASSERT_TRUE(SolveChecked(network));
  const TCheck check = Check(network, false);
  EXPECT_EQ(check.lines, (Lines{kCheckBreak, "Checking Network...", "Check completed. Nothing further to report.",
                                kCheckBreak, " "}));
  EXPECT_FALSE(check.solved);
  EXPECT_EQ(network.WarningCount, 0);
}

// Node 3 has no pipes at all: not connected, and as the only node without a
// pressure it is listed as isolated, its pressure set to 0; the solution
// stays valid.
TEST(CheckResults, IsolatedNodeIsReportedAndZeroed) {
  TNetwork network;
  BuildSuppliedLine(network);
  TNetworkBuilder(network).Joint(500, 500, 0.0, "Alone");
  ASSERT_TRUE(SolveChecked(network));
  network.GetNode(3).IsPressureSet = false;
  network.GetNode(3).Pressure_Bar_g = 7.5;
  const TCheck check = Check(network, true);
  EXPECT_EQ(check.lines, (Lines{kCheckBreak, "Checking Network...", " ",
                                ">>> Warning:", "Node 3, Alone is not connected to any other node in the network.", " ",
                                ">>> Warning:", "Pressure was not calculated at 1 'Isolated' nodes:",
                                "Node Id 3, Alone, Isolated - Pressure at node set to zero.", " ", kCheckBreak, " "}));
  EXPECT_TRUE(check.solved);
  EXPECT_EQ(network.WarningCount, 2);
  EXPECT_EQ(network.GetNode(3).Pressure_Bar_g, 0.0);
}

TEST(CheckResults, UnsolvedWithWarningsAsksForAReview) {
  TNetwork network;
  BuildSuppliedLine(network);
  TNetworkBuilder(network).Joint(500, 500, 0.0, "Alone");
  ASSERT_TRUE(SolveChecked(network));
  const TCheck check = Check(network, false);
  EXPECT_EQ(check.lines, (Lines{kCheckBreak, "Checking Network...", " ",
                                ">>> Warning:", "Node 3, Alone is not connected to any other node in the network.", " ",
                                ">>> Warning:", "Pressure was not calculated at 1 'Isolated' nodes:",
                                "Node Id 3, Alone, Isolated - Pressure at node set to zero.", kCheckBreak,
                                "Please check the warnings and review your system.", " ", " ", kCheckBreak, " "}));
  EXPECT_FALSE(check.solved);
  EXPECT_EQ(network.WarningCount, 2);
}

// The check of the supplied line whose joint "Feed" was left without a
// pressure.
const Lines kFeedNeedsAReference = {
    kCheckBreak,
    "Checking Network...",
    ">>> PROBLEM:",
    "Pressure was not calculated at 1 'Joint' nodes:",
    "Node Id 1, Feed ***",
    "An additional Pressure Reference within this part of the system is required.",
    "Fixed Flow Pumps and Flow Controls are modelled as demand flows that depend on other points in the system to be "
    "used as reference pressures.",
    "Suggestion: If you are using a fixed flow pump then try changing this to instead use a pump with a fixed head "
    "increase (rather than a set flow).",
    "Check completed. Nothing further to report.",
    kCheckBreak,
    " "};

// A joint in the connected part without a pressure makes the solution
// invalid.
TEST(CheckResults, JointWithoutPressureInvalidatesTheSolution) {
  TNetwork network;
  BuildSuppliedLine(network);
  ASSERT_TRUE(SolveChecked(network));
  network.GetNode(1).IsPressureSet = false;
  const TCheck check = Check(network, true);
  EXPECT_EQ(check.lines, kFeedNeedsAReference);
  EXPECT_FALSE(check.solved);
  EXPECT_EQ(network.WarningCount, 0);
}

// Nodes left without a pressure where no isolated-section check of a solve
// has said which joints a pressure reference reaches: the end pressure holds
// its own pressure, so only the joint is listed as needing a pressure
// reference, by its id and name.
TEST(CheckResults, ListsOnlyTheJointsAsNeedingAPressureReference) {
  TNetwork network;
  BuildSuppliedLine(network);
  ASSERT_TRUE(SolveChecked(network));
  network.GetNode(1).IsPressureSet = false;
  network.GetNode(2).IsPressureSet = false;
  network.PressureReferenceReachKnown = false;
  const TCheck check = Check(network, false);
  EXPECT_EQ(check.lines, kFeedNeedsAReference);
  EXPECT_FALSE(check.solved);
}

// A solve that ended before it set any pressure, whose isolated-section
// check found the end pressure reaching the joint: the joint waits on what
// stopped the solve, which the solve's log names; it needs no other pressure
// reference, and none is asked for.
TEST(CheckResults, AJointAReferenceReachesNeedsNoneAfterAFailedSolve) {
  TNetwork network;
  BuildSuppliedLine(network);
  ASSERT_TRUE(SolveChecked(network));
  ASSERT_TRUE(network.PressureReferenceReachKnown);
  network.GetNode(1).IsPressureSet = false;
  network.GetNode(2).IsPressureSet = false;
  const TCheck check = Check(network, false);
  EXPECT_EQ(check.lines, (Lines{kCheckBreak, "Checking Network...", "Check completed. Nothing further to report.",
                                kCheckBreak, " "}));
  EXPECT_FALSE(check.solved);
}

// Nor is an end pressure left without one when every joint has its own: the
// check then finds nothing to report.
TEST(CheckResults, AnEndPressureWithoutPressureNeedsNoReference) {
  TNetwork network;
  BuildSuppliedLine(network);
  ASSERT_TRUE(SolveChecked(network));
  network.GetNode(2).IsPressureSet = false;
  const TCheck check = Check(network, true);
  EXPECT_EQ(std::count(check.lines.begin(), check.lines.end(),
                       "An additional Pressure Reference within this part of the system is required."),
            0);
  EXPECT_TRUE(check.solved);
}

// The advice about pipes drawn against the flow where fluid zones join is
// given for an unsolved system only where pipes of two zones meet at a node:
// two lines of two zones that never meet get none of it.
const Lines kZonesJoinAdvice = {
    " ",
    "System contains multiple fluid zones and solution did not converge.",
    " ",
    "If pipes entering or leaving a node have different fluid zones then the user must ensure that these are drawn "
    "in the direction that the flow will occur.",
    " ",
    "If a pipe is drawn in the wrong direction where mutiple fluid zones join together then when a negative flow "
    "occurs during the calculation iterations, it produces a system that cannot be balanced, since the pipe's "
    "current fluid zone becomes invalid for the 'reversed pipe' (all pipes leaving a common node must have the same "
    "fluid zone and reversing the pipe direction would violate this rule).",
    " ",
    "The software does not automatically change the fluid zone associated with a pipe.",
    "If the above situtaion has occured you may need to review your system to identify any pipes where the "
    "direction of flow may be different to the drawn pipe direction, perhaps reversing the pipe and updating its "
    "fluid zone before trying to re-solve.",
};

struct TZonesCase {
  const char* Name;
  bool ZonesMeet;
};

class CheckResultsZonesJoinAdvice : public ::testing::TestWithParam<TZonesCase> {};

// Tank 1 -> pipe 1 (zone 1) -> J2 -> pipe 2 -> end pressure 3. Pipe 2 is of
// zone 2 where the zones meet at J2; apart, it is of zone 1 and a second
// line, tank 4 -> pipe 3 (zone 2) -> end pressure 5, holds zone 2.
TEST_P(CheckResultsZonesJoinAdvice, OnlyWherePipesOfTwoZonesMeetAtANode) {
  TNetwork network;
  TNetworkBuilder b(network);
  SetCheckWater(network);
  b.SetFluid(2, network.ZoneFluid(1));
  const int tank = b.Tank(100, 100, 1.0);
  const int joint = b.Joint(300, 100);
  const int end = b.EndPressure(500, 100, 0.0);
  b.Pipe(tank, joint, 100.0, 0.1, 4.6e-5, 1);
  b.Pipe(joint, end, 100.0, 0.1, 4.6e-5, GetParam().ZonesMeet ? 2 : 1);
  if (!GetParam().ZonesMeet) b.Pipe(b.Tank(100, 300, 1.0), b.EndPressure(500, 300, 0.0), 100.0, 0.1, 4.6e-5, 2);
  testing::MarkAllNodePressuresSet(network);
  const TCheck check = Check(network, false);
  const bool advised = std::search(check.lines.begin(), check.lines.end(), kZonesJoinAdvice.begin(),
                                   kZonesJoinAdvice.end()) != check.lines.end();
  EXPECT_EQ(advised, GetParam().ZonesMeet) << ::testing::PrintToString(check.lines);
  const bool mentioned = std::any_of(check.lines.begin(), check.lines.end(), [](const std::string& line) {
    return line.find("fluid zone") != std::string::npos;
  });
  EXPECT_EQ(mentioned, GetParam().ZonesMeet);
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckResultsZonesJoinAdvice,
                         ::testing::Values(TZonesCase{"ZonesMeetAtAJoint", true}, TZonesCase{"ZonesNeverMeet", false}),
                         [](const ::testing::TestParamInfo<TZonesCase>& info) { return info.param.Name; });

// Tank 1 (0 m, 2 m of liquid at 0 bar g) -> pipe 1 with a 20 m fixed-head
// pump at the tank's elevation -> J2 -> pipe 2 -> tank 3 (10 m). Hot water:
// vapour pressure 2 bar a, above the suction's absolute pressure.
void BuildHotWaterPump(TNetwork& network) {
  TNetworkBuilder b(network);
  SetCheckWater(network);
  network.ZoneFluid(1).vapourPressure_bar_a = 2.0;
  b.Tank(100, 100, 0, 2.0, 0.0);
  b.Joint(200, 100, 0.0);
  b.Tank(300, 100, 0, 0, 10.0);
  b.Pipe(1, 2, 10.0, 0.1);
  b.Pipe(2, 3, 100.0, 0.1);
  TPipe& pipe = network.GetPipe(1);
  pipe.Name = "P1";
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = true;
  pipe.Pump->PumpType = TPumpType::PumpFixedHead;
  pipe.Pump->SetFixedHead_FluidHead_m = 20.0;
  pipe.Pump->Name = "Pump A";
  pipe.PumpElevation_m = 0.0;
}

TEST(CheckResults, NegativeNpshAvailableIsAProblem) {
  TNetwork network;
  BuildHotWaterPump(network);
  ASSERT_TRUE(SolveChecked(network));
  const TCheck check = Check(network, true);
  // (1.01325 + 2 m of water at 998 kg/m³ - 2) bar over 998 × 9.80665:
  // -8.0822 m.
  EXPECT_EQ(check.lines,
            (Lines{kCheckBreak, "Checking Network...", " ",
                   ">>> PROBLEM:", "P1,Pump A => NPSHa = -8.082 - NPSHa cannot be negative", " ", "Comment:",
                   "Pipe 1: Flow comes in from a tank but pipe appears to have no fitting with a K factor to "
                   "represent additional entry loss condition.",
                   " ", "Comment:",
                   "Pipe 2: Flow discharges but pipe appears to have no fitting with a K factor to represent "
                   "additional exit loss condition.",
                   kCheckBreak, "Please check the warnings and review your system.", " ", " ", kCheckBreak, " "}));
  EXPECT_FALSE(check.solved);
  EXPECT_EQ(network.WarningCount, 1);
  EXPECT_EQ(network.CommentCount, 2);
}

// Natural gas, tank 1 -> J2 -> J3 -> end pressure 4 through pipes 1..3, with
// the solved pressures given.
void BuildGasLine(TNetwork& network, double p1, double p2, double p3, double p4) {
  testing::BuildGasNetwork(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  network.ConfigOptions.Atmosphere_bar_a = 1.01325;
  network.ConfigOptions.UnitOfPressure = unt_Bar_G;
  const double pressures[] = {p1, p2, p3, p4};
  for (int id = 1; id <= 4; ++id) {
    network.GetNode(id).Pressure_Bar_g = pressures[id - 1];
    network.GetNode(id).IsPressureSet = true;
  }
}

struct TGasCheck {
  Lines lines;
  bool networkOk = false;
};

TGasCheck GasCheck(TNetwork& network) {
  TMemoryLog log;
  network.WarningCount = 0;
  TGasCheck result;
  network.CheckGasPressureDropWithinFluidZone(result.networkOk, log);
  result.lines = log.Lines();
  return result;
}

TEST(GasPressureDropCheck, FallOverFortyPercentIsAProblem) {
  TNetwork network;
  BuildGasLine(network, 10.0, 8.0, 6.0, 4.0);
  const TGasCheck check = GasCheck(network);
  Lines expected{" ", ">>> WARNING (problem):",
                 "Fluid Zone 1 contains node pressures (absolute) that are over 40% lower than the highest node "
                 "pressure (absolute) within the zone.",
                 "Node 1 has the highest pressure at 10.0000 bar.g (11.0133 bar.a)",
                 "Node 4 has the lowest pressure at 4.0000 bar.g (5.0133 bar.a)",
                 // (11.01325 - 5.01325) / 11.01325 = 54.5 %.
                 "Pressure has dropped by 54% within this fluid zone.",
                 "This fluid zone may need to be split into several different fluid zones.",
                 "*** When using a non-compressible calculation engine the Fluid Zone data MUST specify the fluid "
                 "properties with the density set to what it would be at the approximate average pressure condition "
                 "within the zone.",
                 "", ">>> RECOMMENDED: Select a Compressible Calculation Engine and re-solve the system.", "", " ",
                 "FLUID ZONE NOTE "};
  ASSERT_GE(check.lines.size(), expected.size());
  EXPECT_EQ(Lines(check.lines.begin(), check.lines.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(check.lines.size(), expected.size() + 13);
  EXPECT_EQ(check.lines.back(), "");
  EXPECT_FALSE(check.networkOk);
  EXPECT_EQ(network.WarningCount, 1);
}

TEST(GasPressureDropCheck, AllLiquidWritesNothing) {
  TNetwork network;
  BuildCheckedTwoTanks(network);
  ASSERT_TRUE(SolveChecked(network));
  const TGasCheck check = GasCheck(network);
  EXPECT_TRUE(check.lines.empty());
  EXPECT_TRUE(check.networkOk);
  EXPECT_EQ(network.WarningCount, 0);
}

TEST(CheckDiameterDataMatchOk, EveryOpenPipeWithinATenthOfAMillimetre) {
  TNetwork empty;
  EXPECT_TRUE(empty.CheckDiameterDataMatchOk());
  TNetwork network;
  BuildCheckedTwoTanks(network);
  TPipe& pipe = network.GetPipe(1);
  pipe.InnerDiameter_m = 0.1;
  pipe.WallThickness_m = 0.005;
  pipe.OuterDiameter_m = 0.11005;
  EXPECT_TRUE(network.CheckDiameterDataMatchOk());
  pipe.OuterDiameter_m = 0.1102;
  EXPECT_FALSE(network.CheckDiameterDataMatchOk());
}

// Exactly 40 % below the highest absolute pressure is reviewed, not a
// problem; natural gas given at 0 bar g is far from its density at the mean
// pressure, so the review warns.
TEST(GasPressureDropCheck, FortyPercentExactlyGetsTheReview) {
  TNetwork network;
  // 10 bar a and 6 bar a with the atmosphere at 1 bar a.
  BuildGasLine(network, 9.0, 8.0, 6.0, 5.0);
  network.ConfigOptions.Atmosphere_bar_a = 1.0;
  const TGasCheck check = GasCheck(network);
  EXPECT_TRUE(check.networkOk);
  EXPECT_EQ(network.WarningCount, 1);
  ASSERT_GE(check.lines.size(), 3u);
  EXPECT_EQ(check.lines[1], ">>> Warning:");
  EXPECT_EQ(check.lines[2],
            "Fluid Zone 1 contains node pressures (absolute) that are over 10% lower than the highest node pressure "
            "(absolute) within the zone.");
}

// A pressure unit without a plain absolute form shows absolute pressures in
// itself ("atm.") instead of failing.
TEST(GasPressureDropCheck, AtmosphereUnitShowsAbsolutePressuresInIt) {
  TNetwork network;
  BuildGasLine(network, 10.0, 8.0, 6.0, 4.0);
  network.ConfigOptions.UnitOfPressure = unt_Atm;
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
  const TGasCheck check = GasCheck(network);
  EXPECT_FALSE(check.networkOk);
  ASSERT_GE(check.lines.size(), 4u);
  EXPECT_NE(check.lines[3].find(" atm.)"), std::string::npos) << check.lines[3];
  // No closing note for a compressible method.
  EXPECT_EQ(check.lines.back(), "");
  EXPECT_EQ(check.lines[check.lines.size() - 2],
            ">>> RECOMMENDED: Select a Compressible Calculation Engine and re-solve the system.");
  EXPECT_EQ(check.lines.size(), 11u);
}

// 0.1 m³/s in a 100 mm bore: 12.732 m/s, above the method's limit.
TEST(CheckResults, HighLiquidVelocityIsAWarning) {
  TNetwork network;
  BuildSuppliedLine(network);
  network.GetNode(1).JointSupply_m3s = 0.1;
  ASSERT_TRUE(SolveChecked(network));
  const TCheck check = Check(network, true);
  ASSERT_GE(check.lines.size(), 5u);
  EXPECT_EQ(check.lines[4], "P1, Liquid Flow Velocity is high (12.732m/sec)");
  EXPECT_TRUE(check.solved);
  EXPECT_EQ(network.WarningCount, 1);
}

// Equal non-zero demands in and out cancel and are reported; both zero is
// no demand at all.
TEST(CheckResults, DemandsThatCancelAreAWarning) {
  TNetwork network;
  BuildSuppliedLine(network);
  ASSERT_TRUE(SolveChecked(network));
  TNode& feed = network.GetNode(1);
  feed.JointSupply_kgs = 2.5;
  feed.JointDischarge_kgs = 2.5;
  const TCheck check = Check(network, true);
  EXPECT_EQ(check.lines,
            (Lines{kCheckBreak, "Checking Network...", " ", ">>> Warning:",
                   "Node 1, Feed has an additional demand in-flow (fluid added in to system) and a demand out-flow "
                   "(fluid taken off, out of the system), however these have been set to the same value. This is the "
                   "same as having no demand in-flow and no demand out-flow (they cancel out). Please review the "
                   "system design.",
                   "Note: Demand flows do not control the flow rate in a pipe like a flow control valve does.", " ",
                   kCheckBreak, " "}));
  EXPECT_EQ(network.WarningCount, 1);
}

// Both demands zero is no demand: nothing cancels.
TEST(CheckResults, DemandsBothZeroAreNoWarning) {
  TNetwork network;
  BuildSuppliedLine(network);
  const int joint = TNetworkBuilder(network).Joint(200, 100, 0.0, "Mid");
  // The line through the middle joint: feed -> mid (new pipe) and the old
  // pipe now from mid to the end pressure.
  network.GetPipe(1).Length_m = 5.0;
  TNetworkBuilder(network).Pipe(1, joint, 5.0, 0.1);
  ASSERT_TRUE(SolveChecked(network));
  const TCheck check = Check(network, true);
  for (const std::string& line : check.lines) EXPECT_EQ(line.find("Mid has an additional"), std::string::npos);
  EXPECT_EQ(network.GetNode(joint).JointSupply_kgs, 0.0);
  EXPECT_EQ(network.GetNode(joint).JointDischarge_kgs, 0.0);
}

// Tank 1 (0 m, 2 m of water) -> pipe 1 with the five-point fixed-speed pump
// -> J2 -> pipe 2 -> tank 3 (20 m). Pipes carry their entry and exit
// fittings, so only the pump is looked at.
void BuildFixedSpeedPump(TNetwork& network) {
  TNetworkBuilder b(network);
  SetCheckWater(network);
  b.Tank(100, 100, 0, 2.0, 0.0);
  b.Joint(200, 100, 0.0);
  b.Tank(300, 100, 0, 0, 20.0);
  b.Pipe(1, 2, 10.0, 0.15);
  b.Pipe(2, 3, 50.0, 0.15);
  TPipe& pipe = network.GetPipe(1);
  pipe.Name = "P1";
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = true;
  *pipe.Pump = testing::MakeFivePointPump();
  pipe.Pump->Name = "Pump A";
  pipe.Pump->PumpType = TPumpType::PumpFixedSpeed;
  pipe.PumpElevation_m = 0.0;
}

bool HasLineContaining(const Lines& lines, const std::string& fragment) {
  for (const std::string& line : lines)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(CheckResults, APreferredRegionOfTwoZeroPercentagesIsNeverLeft) {
  TNetwork network;
  BuildFixedSpeedPump(network);
  ASSERT_TRUE(SolveChecked(network));
  ASSERT_GT(network.GetPipe(1).FlowUncompressed_m3s, 0.0);
  TPump& pump = *network.GetPipe(1).Pump;
  pump.PreferredOpRegionFromPercent = 0;
  pump.PreferredOpRegionToPercent = 0;
  EXPECT_FALSE(HasLineContaining(Check(network, true).lines, "Outside Preferred Operating Region"));
  // One bound at 0 % and the other above: the 0 % bound still applies, and
  // the flow is above 1 % of the best-efficiency flow.
  pump.PreferredOpRegionToPercent = 1;
  const TCheck check = Check(network, true);
  const Lines& lines = check.lines;
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "P1,Pump A => Flow rate is Outside Preferred Operating Region for this pump."),
            lines.end());
  EXPECT_GE(network.WarningCount, 1);
}

TEST(CheckResults, APumpAtTheFromNodeElevationIsInsideThePipe) {
  TNetwork network;
  BuildFixedSpeedPump(network);
  ASSERT_TRUE(SolveChecked(network));
  network.GetPipe(1).PumpElevation_m = network.GetNode(1).Elevation_m;
  EXPECT_FALSE(HasLineContaining(Check(network, true).lines, "The pump elevation"));
  network.GetPipe(1).PumpElevation_m = network.GetNode(1).Elevation_m - 0.5;
  const TCheck below = Check(network, true);
  EXPECT_TRUE(HasLineContaining(
      below.lines,
      "P1,Pump A => The pump elevation -0.500m is not between the start and end elevation of the pipe "
      "(0.000m to 0.000m)"))
      << ::testing::PrintToString(below.lines);
}

// In a gas zone the NPSH shortfall is reported, the low-tolerance warning
// never: the gas line with the pump's duty and the pressures given.
TEST(CheckResults, AGasZoneGetsTheNpshShortfallButNotTheLowToleranceWarning) {
  TNetwork network;
  BuildGasLine(network, 5.0, 4.9, 4.8, 4.7);
  TPipe& pipe = network.GetPipe(1);
  pipe.Name = "P1";
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = true;
  *pipe.Pump = testing::MakeFivePointPump();
  pipe.Pump->Name = "Fan";
  pipe.Pump->PumpType = TPumpType::PumpFixedSpeed;
  pipe.FlowUncompressed_m3s = 0.02;
  const double npsha = network.GetPumpNPSHa_mFluid(1);
  ASSERT_GT(npsha, 0.0);
  // NPSHr just below NPSHa: within any tolerance, but a gas is not warned.
  pipe.PumpNPSHr_mHd_Fluid = npsha * 0.999;
  EXPECT_FALSE(HasLineContaining(Check(network, true).lines, "low tolerance"));
  pipe.PumpNPSHr_mHd_Fluid = npsha * 2;
  const TCheck check = Check(network, true);
  EXPECT_TRUE(HasLineContaining(check.lines, "P1,Fan => NPSHa is not sufficient"));
  EXPECT_FALSE(HasLineContaining(check.lines, "low tolerance"));
}

// The same pump in water just above its NPSHr gets the low-tolerance warning.
TEST(CheckResults, ALiquidJustAboveItsNpshrGetsTheLowToleranceWarning) {
  TNetwork network;
  BuildFixedSpeedPump(network);
  ASSERT_TRUE(SolveChecked(network));
  TPipe& pipe = network.GetPipe(1);
  pipe.PumpNPSHr_mHd_Fluid = network.GetPumpNPSHa_mFluid(1) * 0.999;
  const TCheck check = Check(network, true);
  EXPECT_TRUE(HasLineContaining(check.lines, "P1,Pump A => NPSHa is greater than NPSHr (i.e. Ok) but by less than "));
}

// A fall of 13.6 % (11.01 to 9.51 bar a): with the zone's density at the
// ideal density of the mean pressure no warning, with natural gas given at
// 0 bar g a warning.
TEST(GasPressureDropCheck, ADensityCloseToTheMeanPressureIsNoWarning) {
  TNetwork network;
  BuildGasLine(network, 10.0, 9.5, 9.0, 8.5);
  TFluid& gas = network.ZoneFluid(1);
  EXPECT_FALSE(GasCheck(network).lines.empty());
  EXPECT_EQ(network.WarningCount, 1);
  const double mean_bar_g = (10.0 + 8.5) / 2;
  const double ideal = CalcGasDensity(gas.density_kgs_m3, gas.pressure_bar_g, 1.01325, gas.degrees_K, 1.01325,
                                      mean_bar_g, gas.degrees_K);
  gas.density_kgs_m3 = ideal;
  gas.pressure_bar_g = mean_bar_g;
  const TGasCheck check = GasCheck(network);
  EXPECT_TRUE(check.lines.empty()) << ::testing::PrintToString(check.lines);
  EXPECT_EQ(network.WarningCount, 0);
  EXPECT_TRUE(check.networkOk);
}

// A pump, a back pressure valve at the zone's inlet and a pressure reducing
// valve at its outlet each leave their node out of the extremes.
struct TExclusionCase {
  const char* name;
  double p1, p2, p3, p4;
  int pipe;
  int kind;  // 0 pump, 1 BPV, 2 PRV
  const char* firstLine;
};

class GasPressureDropExclusion : public ::testing::TestWithParam<TExclusionCase> {};

TEST_P(GasPressureDropExclusion, LeavesTheNodeOut) {
  const TExclusionCase& c = GetParam();
  TNetwork network;
  BuildGasLine(network, c.p1, c.p2, c.p3, c.p4);
  // Without the item the fall is over 40 %.
  EXPECT_FALSE(GasCheck(network).networkOk);
  TPipe& pipe = network.GetPipe(c.pipe);
  if (c.kind == 0) {
    pipe.PumpCount = 1;
    pipe.PumpUseInCalc = true;
    *pipe.Pump = testing::MakeFivePointPump();
    pipe.Pump->PumpType = TPumpType::PumpFixedSpeed;
    pipe.FlowUncompressed_m3s = 0.02;
  } else {
    pipe.FlowControlCount = 1;
    pipe.FlowControlUseInCalc = true;
    pipe.FlowControl.ControlType = c.kind == 1 ? TControlType::BPV : TControlType::PRV;
    pipe.FlowControlLoss_Bar = 1.0;
  }
  const TGasCheck check = GasCheck(network);
  EXPECT_TRUE(check.networkOk) << ::testing::PrintToString(check.lines);
  ASSERT_GE(check.lines.size(), 3u);
  EXPECT_EQ(check.lines[0], " ");
  EXPECT_EQ(check.lines[1], c.firstLine);
}

INSTANTIATE_TEST_SUITE_P(
    Items, GasPressureDropExclusion,
    ::testing::Values(TExclusionCase{"PumpAtTheInlet", 2.0, 10.0, 9.5, 9.0, 1, 0,
                                     "Pump/Compressor found on pipe 1. Pressure at prior node is 2.0000 bar.g"},
                      TExclusionCase{"BpvAtTheInlet", 20.0, 10.0, 9.5, 9.0, 1, 1,
                                     "BPV found on pipe 1. Pressure before BPV is 20.0000 bar.g"},
                      TExclusionCase{"PrvAtTheOutlet", 10.0, 9.5, 9.0, 2.0, 3, 2,
                                     "PRV found on pipe 3. Pressure before PRV is 3.0000 bar.g"}),
    [](const ::testing::TestParamInfo<TExclusionCase>& info) { return info.param.name; });

// The closing note belongs to the three non-compressible methods.
struct TNoteCase {
  TMethodOfSolution method;
  bool note;
};

class GasPressureDropNote : public ::testing::TestWithParam<TNoteCase> {};

TEST_P(GasPressureDropNote, OnlyForTheNonCompressibleMethods) {
  TNetwork network;
  BuildGasLine(network, 10.0, 8.0, 6.0, 4.0);
  network.ConfigOptions.MethodOfSolution = GetParam().method;
  const TGasCheck check = GasCheck(network);
  EXPECT_FALSE(check.networkOk);
  EXPECT_EQ(HasLineContaining(check.lines, "FLUID ZONE NOTE "), GetParam().note);
}

INSTANTIATE_TEST_SUITE_P(Methods, GasPressureDropNote,
                         ::testing::Values(TNoteCase{TMethodOfSolution::LinearTheoryOnly, true},
                                           TNoteCase{TMethodOfSolution::LinearTheoryThenNewton, true},
                                           TNoteCase{TMethodOfSolution::EstimateDischargeNewtonOnly, true},
                                           TNoteCase{TMethodOfSolution::CompressibleNodeAdjust, false},
                                           TNoteCase{TMethodOfSolution::CompressibleFlowAdjust, false}));

// A fluid-head pressure unit shows the absolute pressures in its absolute
// fluid-head twin instead of failing.
TEST(GasPressureDropCheck, AFluidHeadUnitShowsAbsolutePressuresInItsAbsoluteTwin) {
  TNetwork network;
  BuildGasLine(network, 10.0, 8.0, 6.0, 4.0);
  network.ConfigOptions.UnitOfPressure = unt_m_hd_fluid;
  const TGasCheck check = GasCheck(network);
  EXPECT_FALSE(check.networkOk);
  ASSERT_GE(check.lines.size(), 5u);
  const std::string twin = GetUnitDisplayName(unt_m_hd_fluid_A);
  EXPECT_NE(check.lines[3].find(" " + twin + ")"), std::string::npos) << check.lines[3];
  EXPECT_NE(check.lines[4].find(" " + twin + ")"), std::string::npos) << check.lines[4];
}

}  // namespace
}  // namespace corvane
