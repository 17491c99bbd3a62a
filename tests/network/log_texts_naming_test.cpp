// Texts of the solve's log and of the checks before it that must name
// something: the lowest and highest pressure of a solved system name a node
// whose pressure was worked out, also when the highest is exactly 0 or below;
// a length, elevation or bore that is no number (or none in the unit shown)
// is said to be none, without a unit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "edited_examples.h"
#include "network/calculate_command.h"
#include "network/matrix_equations.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TRecordingLog;
using testing::TScriptedPrompt;

// Builds or loads small networks, plants extreme values in their fields, runs a check or the whole
// calculation, and compares the recorded log lines or message boxes with exact texts. Most groups
// pair a case struct with a parameterised test, so a new value is usually just a new entry in the
// instantiation. The fields are in SI units, while ConfigOptions decides the unit shown, so a
// finite value can still overflow when it is converted for display. A scripted prompt stands in
// for the user and a recording log keeps the lines; neither is shared between tests.
const std::filesystem::path kTextsData = CORVANE_SOURCE_DATA_DIR;
// NaN compares false with everything, itself included, so a range check or a minimum search has to
// handle it explicitly. Infinity, below, does compare, but is expected to read as "not a number"
// in the lines where it is used.
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinite = std::numeric_limits<double>::infinity();

// ---- The lowest and highest pressure of a solved system ----

// Tank 1 "Top tank" at 0 m, open to the atmosphere, feeds joint 2 "Hill",
// 5 m higher, that draws 1 l/s off: every pressure but the tank's is below
// the atmosphere's. Node 3 "Spare" is joined to nothing.
void BuildHillAboveTheTank(TNetwork& network) {
  testing::TNetworkBuilder b(network);
  const int tank = b.Tank(1000, 1000);
  const int hill = b.Joint(2000, 1000, 5);
  const int spare = b.Joint(3000, 1000, -3);
  network.GetNode(tank).Name = "Top tank";
  network.GetNode(hill).Name = "Hill";
  network.GetNode(spare).Name = "Spare";
  // This is lower than the pressure worked out at the hill (about -0.49), so if the unconnected
  // node were counted, it would be named as the lowest and the case would fail.
  network.GetNode(spare).Pressure_Bar_g = -0.9;
  b.Pipe(tank, hill, 100, 0.1);
  // The hill should end near -0.49 bar g: 5 m of water is about 0.49 bar below the open tank, and
  // the small flow adds a little friction. The expected line holds -0.491765.
  network.GetNode(hill).JointDischarge_m3s = 0.001;
}

// The load step returns false when the system can't be read, which stops the test before anything
// is calculated. The two texts are whole log lines, compared in full and not as fragments.
struct TPressureSummaryCase {
  const char* name;
  std::function<bool(TNetwork&)> load;
  std::string lowest;
  std::string highest;
};

class SolveSummaryNamesTheNodes : public ::testing::TestWithParam<TPressureSummaryCase> {};

TEST_P(SolveSummaryNamesTheNodes, OfTheLowestAndHighestWorkedOutPressure) {
  const TPressureSummaryCase& c = GetParam();
  TNetwork network;
  ASSERT_TRUE(c.load(network));
  TProgramTables tables;
  TScriptedPrompt prompt;
  // The calculation may raise messages that have nothing to do with the summary; this test doesn't
  // list them, so they are all to be answered.
  prompt.AnswerEverything = true;
  TRecordingLog log;
  TRecordingLog privateLog;
  // Anything but a solved outcome stops the test here, because the summary lines are only expected
  // of a solved system.
  ASSERT_EQ(RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr).Outcome, TCalculateOutcome::Solved);
  const std::vector<std::string>& lines = log.Lines();
  // The line may stand anywhere in the log, but it must match to the last character, including the
  // six decimals and the node as "id (name)". The expected text is printed on failure.
  EXPECT_NE(std::find(lines.begin(), lines.end(), c.lowest), lines.end()) << c.lowest;
  EXPECT_NE(std::find(lines.begin(), lines.end(), c.highest), lines.end()) << c.highest;
}

INSTANTIATE_TEST_SUITE_P(Cases, SolveSummaryNamesTheNodes,
                         ::testing::Values(
                             // Nodes 5 "Standby header" and 9 "Standby cooler" lie on closed
                             // pipes only: never worked out, they hold 0.
                             TPressureSummaryCase{
                                 "StandbyNodesOfTheShippedComponents",
                                 [](TNetwork& n) {
                                   TScriptedPrompt quiet;
                                   return n.LoadSystemFile(
                                       kTextsData / "ExampleSystems/General_PressureLossComponents.cvn", quiet);
                                 },
                                 "Lowest Pressure at any node is: 0.176965 bar.g (12 (Cooler C outlet))",
                                 "Highest Pressure at any node is: 1.027452 bar.g (2 (Supply header A))"},
                             TPressureSummaryCase{"HighestExactlyZero",
                                                  [](TNetwork& n) {
                                                    // The tank, at exactly 0, is the highest. A search
                                                    // that started from 0 and accepted only greater
                                                    // values would find no node to name here.
                                                    BuildHillAboveTheTank(n);
                                                    return true;
                                                  },
                                                  "Lowest Pressure at any node is: -0.491765 bar.g (2 (Hill))",
                                                  "Highest Pressure at any node is: 0.000000 bar.g (1 (Top tank))"}),
                         [](const ::testing::TestParamInfo<TPressureSummaryCase>& info) { return info.param.name; });

// Calls the search directly, without a solve, so the pressures are exactly those planted. Ids
// follow the order of creation: A is 1, Lone 2, C 3 and D 4.
TEST(GetMinAndMaxPressureAtAnyNode, AllBelowZeroNamesTheHighestAndSkipsNodesNotWorkedOut) {
  TNetwork network;
  testing::TNetworkBuilder b(network);
  const int a = b.Node(TNodeType::Joint, 100, 100, 0, "A");
  const int lone = b.Node(TNodeType::Joint, 150, 100, 0, "Lone");
  const int c = b.Node(TNodeType::Joint, 200, 100, 0, "C");
  const int d = b.Node(TNodeType::Joint, 300, 100, 0, "D");
  b.Pipe(a, c);
  b.Pipe(c, d);
  // The first node on a pipe has no number. A search that took its starting value from here and
  // then only compared would never move on, as comparisons with NaN are false.
  network.GetNode(a).Pressure_Bar_g = kNoNumber;
  // This would be the lowest by far, but the node has no pipe, so it must be left out.
  network.GetNode(lone).Pressure_Bar_g = -7;
  network.GetNode(c).Pressure_Bar_g = -0.5;
  network.GetNode(d).Pressure_Bar_g = -0.2;
  // Both results start at 0, above the pressures expected, so a highest value left untouched would
  // show up as 0 instead of -0.2.
  double lowest = 0;
  double highest = 0;
  std::string lowestNode;
  std::string highestNode;
  network.GetMinAndMaxPressureAtAnyNode_bar_g(lowest, lowestNode, highest, highestNode);
  // Exact equality is right here: the planted values are handed back without any conversion.
  EXPECT_EQ(lowest, -0.5);
  EXPECT_EQ(lowestNode, "3 (C)");
  EXPECT_EQ(highest, -0.2);
  EXPECT_EQ(highestNode, "4 (D)");
}

// With no usable pressure at all, the search still has to fill in both names. It falls back on the
// first connected node for the lowest and the highest alike, and the values stay NaN.
TEST(GetMinAndMaxPressureAtAnyNode, NoNumberAnywhereStillNamesANode) {
  TNetwork network;
  testing::TNetworkBuilder b(network);
  const int a = b.Node(TNodeType::Joint, 100, 100, 0, "A");
  const int c = b.Node(TNodeType::Joint, 200, 100, 0, "C");
  b.Pipe(a, c);
  network.GetNode(a).Pressure_Bar_g = kNoNumber;
  network.GetNode(c).Pressure_Bar_g = kNoNumber;
  double lowest = 0;
  double highest = 0;
  std::string lowestNode;
  std::string highestNode;
  network.GetMinAndMaxPressureAtAnyNode_bar_g(lowest, lowestNode, highest, highestNode);
  // EXPECT_EQ can't be used for this, since NaN is not equal to itself.
  EXPECT_TRUE(std::isnan(lowest));
  EXPECT_TRUE(std::isnan(highest));
  EXPECT_EQ(lowestNode, "1 (A)");
  EXPECT_EQ(highestNode, "1 (A)");
}

// ---- Values that are no number in a refusal ----

struct TBoreCase {
  const char* name;
  double bore_m;
  TUnit unit;
  // The text between "of " and the comma in the message, with its unit where one is shown. A value
  // that is no number has no unit after it.
  std::string shown;
};

class CalculateRefusesABore : public ::testing::TestWithParam<TBoreCase> {};

// The refusal must reach the user twice with the same wording: once as the message box, and once
// in the result that the command returns.
TEST_P(CalculateRefusesABore, SayingWhenItIsNoNumberInTheUnit) {
  const TBoreCase& c = GetParam();
  TNetwork network;
  TScriptedPrompt quiet;
  ASSERT_TRUE(network.LoadSystemFile(kTextsData / "ExampleSystems/Common_PumpedTankTransfer.cvn", quiet));
  // The bore is set after loading and in metres, whatever the unit of the case. The unit only
  // changes the text: -1 m is shown as -1000.0000 mm.
  network.GetPipe(3).InnerDiameter_m = c.bore_m;
  network.ConfigOptions.UnitOfDiameter = c.unit;
  const std::string message = "Pipe 3, Rising main, has an inside diameter of " + c.shown +
                              ", which is not allowed.\r\rPlease amend its inside diameter to a value above zero.";
  TProgramTables tables;
  TScriptedPrompt prompt;
  // The expectation has to be in place before the command runs, because the box is raised during
  // the run.
  prompt.Expect(TMsgDlgType::mtInformation, message);
  TRecordingLog log;
  TRecordingLog privateLog;
  const TCalculateResult result = RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Refused);
  EXPECT_EQ(result.MessageString, message);
}

// -1e308 m is -1e311 mm, beyond the largest double of about 1.8e308, yet a bore that overflows is
// shown as "less than -1000000000" with its unit, not as no number. -1e300 m becomes -1e303 mm,
// which still fits and is written out. Zero is refused too, as the bore must be above zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateRefusesABore,
    ::testing::Values(TBoreCase{"NotANumber", std::nan(""), unt_mm, "not a number"},
                      TBoreCase{"Minus1e308InMillimetres", -1e308, unt_mm, "less than -1000000000 mm"},
                      TBoreCase{"Minus1e308InInches", -1e308, unt_inch, "less than -1000000000 inch"},
                      TBoreCase{"Minus1e300InMillimetres", -1e300, unt_mm, "-1E303 mm"},
                      TBoreCase{"MinusOneInMillimetres", -1, unt_mm, "-1000.0000 mm"},
                      TBoreCase{"ZeroInInches", 0, unt_inch, "0.0000 inch"}),
    [](const ::testing::TestParamInfo<TBoreCase>& info) { return info.param.name; });

// ---- Values that are no number in the checks' log lines ----

struct TPumpLineCase {
  const char* name;
  double pumpElevation_m;
  // In each case only one of elevation and distance differs from zero, so that a single correction
  // is made and a single line logged.
  double pumpDistance_m;
  TUnit unit;  // of elevations and lengths
  std::string line;
};

class PumpsAtStartOfPipeLog : public ::testing::TestWithParam<TPumpLineCase> {};

TEST_P(PumpsAtStartOfPipeLog, SaysWhatWasNoNumber) {
  const TPumpLineCase& c = GetParam();
  TNetwork network;
  testing::BuildValidLiquidLine(network);
  TPipe& pipe = network.GetPipe(2);
  testing::AddPump(pipe, TPumpType::PumpFixedSpeed);
  pipe.PumpElevation_m = c.pumpElevation_m;
  pipe.PumpDistanceFromStartOfPipe_m = c.pumpDistance_m;
  // Elevations and lengths have separate units; both are set so that one case field serves
  // whichever value is being tested.
  network.ConfigOptions.UnitOfElevation = c.unit;
  network.ConfigOptions.UnitOfLength = c.unit;
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtWarning, "Pumps must be positioned at the start of the pipe.");
  network.CheckAndSetPumpsAtStartOfPipe(log, prompt);
  // The whole log is compared, so a second correction, or a missing blank line before or after the
  // first, fails the test.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{" ", c.line, " "}));
}

// 1e308 m is about 3.28e308 ft, above the largest double, so the conversion gives infinity. A
// distance of 1e-300 m is not zero and is still corrected, although it prints as 0.000m. The
// elevation lines end in a full stop and a space and the distance lines don't; the comparison is
// exact, so keep both endings.
INSTANTIATE_TEST_SUITE_P(
    Cases, PumpsAtStartOfPipeLog,
    ::testing::Values(TPumpLineCase{"ElevationNoNumber", kNoNumber, 0, unt_m,
                                    "Pipe 2: Pump elevation set to 0.000m (was not a number). "},
                      TPumpLineCase{"ElevationInfinite", kInfinite, 0, unt_m,
                                    "Pipe 2: Pump elevation set to 0.000m (was not a number). "},
                      TPumpLineCase{"ElevationMinusInfinite", -kInfinite, 0, unt_ft,
                                    "Pipe 2: Pump elevation set to 0.000ft (was not a number). "},
                      // 1e308 m is no number of feet.
                      TPumpLineCase{"Elevation1e308InFeet", 1e308, 0, unt_ft,
                                    "Pipe 2: Pump elevation set to 0.000ft (was not a number). "},
                      TPumpLineCase{"ElevationOf2", 2, 0, unt_m, "Pipe 2: Pump elevation set to 0.000m (was 2.000m). "},
                      TPumpLineCase{"DistanceNoNumber", 0, kNoNumber, unt_m,
                                    "Pipe 2: Positioned at start of pipe (was not a number along pipe)"},
                      TPumpLineCase{"Distance1e308InFeet", 0, 1e308, unt_ft,
                                    "Pipe 2: Positioned at start of pipe (was not a number along pipe)"},
                      TPumpLineCase{"DistanceOf1e300", 0, 1e-300, unt_m,
                                    "Pipe 2: Positioned at start of pipe (was 0.000m along pipe)"}),
    [](const ::testing::TestParamInfo<TPumpLineCase>& info) { return info.param.name; });

struct TLengthLineCase {
  const char* name;
  double length_m;
  TUnit unit;
  // The text expected between the brackets of the log line, including the unit if there is one.
  std::string shown;
};

class ShortPipesLog : public ::testing::TestWithParam<TLengthLineCase> {};

// A length of NaN must be reported as very short as well, though a plain "less than the limit"
// comparison would be false for it and let it pass.
TEST_P(ShortPipesLog, SaysWhatWasNoNumber) {
  const TLengthLineCase& c = GetParam();
  TNetwork network;
  testing::BuildValidLiquidLine(network);
  network.GetPipe(1).Length_m = c.length_m;
  network.ConfigOptions.UnitOfLength = c.unit;
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtInformation, "This system contains pipes with very short lengths");
  // Starts as true, so the false expected below can only have been set by the check.
  bool ok = true;
  network.CheckShortPipeLengths(ok, "", log, true, prompt);
  EXPECT_FALSE(ok);
  // Stops the test on an empty log, before its first line is read.
  ASSERT_GT(log.Count(), 0u);
  EXPECT_EQ(log.Line(0), "Pipe 1, P1, Length is very short (" + c.shown + ")");
}

// -1e308 m overflows to minus infinity in millimetres and here reads "not a number", unlike the
// bore refusal, which gives a bound for the same value. 5e-324 is the smallest positive double: it
// stays finite in millimetres and prints as 0.0000.
INSTANTIATE_TEST_SUITE_P(Cases, ShortPipesLog,
                         ::testing::Values(TLengthLineCase{"NoNumber", kNoNumber, unt_m, "not a number"},
                                           TLengthLineCase{"NoNumberInFeet", kNoNumber, unt_ft, "not a number"},
                                           TLengthLineCase{"MinusInfinite", -kInfinite, unt_m, "not a number"},
                                           TLengthLineCase{"Minus1e308InMillimetres", -1e308, unt_mm, "not a number"},
                                           TLengthLineCase{"MinusOne", -1, unt_m, "-1.0000 m"},
                                           TLengthLineCase{"Subnormal", 5e-324, unt_mm, "0.0000 mm"}),
                         [](const ::testing::TestParamInfo<TLengthLineCase>& info) { return info.param.name; });

// Elevations whose difference overflows: the pipe is shorter than a change
// in elevation that is no number.
TEST(PipeLengthsVersusElevationLog, SaysTheChangeWasNoNumber) {
  TNetwork network;
  testing::BuildValidLiquidLine(network);
  // Both elevations are finite, but 1e308 - (-1e308) = 2e308 exceeds the largest double of about
  // 1.8e308, so the change in elevation becomes infinite.
  network.GetNode(1).Elevation_m = 1e308;
  network.GetNode(2).Elevation_m = -1e308;
  // Nodes 2 and 3 are level, so their difference is 0 and the overflow stays between nodes 1 and
  // 2.
  network.GetNode(3).Elevation_m = -1e308;
  TRecordingLog log;
  // Starts as false because this check is expected to set it to true: it logs the short pipe
  // without refusing the network.
  bool ok = false;
  network.CheckPipeLengthsVersusElevationChange(ok, "", log, true);
  EXPECT_TRUE(ok);
  // The finding is the fourth line, so the count is asserted before index 3 is read.
  ASSERT_EQ(log.Count(), 4u);
  EXPECT_EQ(log.Line(3), "Pipe 1, P1, Length (10.0000 m) is less than change in elevation (not a number)");
  std::string message;
  int pipeId = 0;
  int position = 0;
  // The same pipe does fail this second check, which turns the flag from true to false and words
  // the finding more fully, ending with "between the start and end nodes".
  network.IsNetworkOkForPipeLengths(1, ok, message, pipeId, position);
  EXPECT_FALSE(ok);
  EXPECT_EQ(message,
            "Pipe 1, P1, Length (10.0000 m) is less than the change in elevation (not a number) between the start "
            "and end nodes.");
}

// ---- Values that are no number in the verification's lines ----

struct TVerifiedLossCase {
  const char* name;
  // Written straight into pipe 1 in metres of fluid head, in place of a loss that a solve would
  // have worked out.
  double frictionLoss_mHd;
  bool compressible;
  std::string lossLine;
};

class VerificationOfAPipeOutOfBalance : public ::testing::TestWithParam<TVerifiedLossCase> {};

// No solve is run. The verification finds pipe 1 with a planted loss that the node pressures don't
// match, so it has to report the network as out of balance.
TEST_P(VerificationOfAPipeOutOfBalance, SaysALossThatIsNoNumberIsNone) {
  const TVerifiedLossCase& c = GetParam();
  TNetwork network;
  if (c.compressible) {
    testing::BuildValidGasLine(network);
    // Equal pressures at the three nodes leave no pressure difference along the gas line, so the
    // planted loss has nothing to balance it.
    network.GetNode(1).Pressure_Bar_g = 5;
    network.GetNode(2).Pressure_Bar_g = 5;
    network.GetNode(3).Pressure_Bar_g = 5;
  } else {
    testing::BuildValidLiquidLine(network);
  }
  network.GetPipe(1).PipeFrictionLoss_mHd_Fluid = c.frictionLoss_mHd;
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  bool ok = true;
  network.CheckNetworkSolutionOk(log, ok, prompt);
  EXPECT_FALSE(ok);
  const std::vector<std::string>& lines = log.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), c.lossLine), lines.end()) << c.lossLine;
  // An infinite loss must not be reworded as "Not known" in any line, not only in the one looked
  // for above.
  for (const std::string& line : lines) EXPECT_EQ(line.find("Not known"), std::string::npos) << line;
}

// Ten metres give 10 x 9.80665 x 998 / 100000 = 0.97870367 bar. The pressure difference is 0, so
// the pipe is out by 0 - 0.97870367, hence the minus sign. An infinite loss makes the difference
// infinite as well, so both places read "not a number".
INSTANTIATE_TEST_SUITE_P(
    Cases, VerificationOfAPipeOutOfBalance,
    ::testing::Values(TVerifiedLossCase{"InfiniteLiquid", kInfinite, false,
                                        "Pipe 1 Pressure Loss = not a number (out by not a number)"},
                      TVerifiedLossCase{"MinusInfiniteLiquid", -kInfinite, false,
                                        "Pipe 1 Pressure Loss = not a number (out by not a number)"},
                      TVerifiedLossCase{"InfiniteGas", kInfinite, true,
                                        "Pipe 1 Pressure Loss = not a number (out by not a number)"},
                      TVerifiedLossCase{"TenMetresLiquid", 10, false,
                                        "Pipe 1 Pressure Loss = 0.97870367 bar (out by -0.97870367 bar)"}),
    [](const ::testing::TestParamInfo<TVerifiedLossCase>& info) { return info.param.name; });

// ---- Pipes and nodes of a running solve, named as drawn ----

// Pipe 10 "PRV" of the shipped valves carries the PRV "PRV-1" and pipe 6
// "PSV" the BPV "PSV-1"; the PRV holds node 11 "Low zone inlet", the BPV
// node 6 "PSV inlet". A solve stands a temporary pipe and joint in for each.
constexpr const char* kNamingValves = "ExampleSystems/General_ControlValves.cvn";

TEST(RunningSolveIds, TheTemporaryPipeAndJointOfAValveAreNamedAsTheValvesOwn) {
  TNetwork network;
  TScriptedPrompt quiet;
  ASSERT_TRUE(network.LoadSystemFile(kTextsData / kNamingValves, quiet));
  TRecordingLog log;
  // Taking out the fixed controls is what adds the temporary pipes and joints, so the lookups
  // below have to come before RestoreAllFixedControls.
  ASSERT_TRUE(network.RemoveAllFixedControls(log, true));
  int standIns = 0;
  // The entries count from 1 up to and including the count.
  for (int i = 1; i <= network.NodeLinksFlowControlCount; ++i) {
    const TFlowControlNodeLink& entry = network.NodeLinksFlowControl[i];
    // Entries without an added pipe have no temporary id to look up.
    if (entry.AddedPipeId <= 0) continue;
    ++standIns;
    // The PRV holds the node after it and the BPV the node before it, so the temporary joint maps
    // to node 11 for pipe 10 and to node 6 for pipe 6.
    const int held = entry.PipeId == 10 ? 11 : 6;
    EXPECT_GT(entry.AddedPipeId, 17);
    EXPECT_EQ(network.DrawnPipeId(entry.AddedPipeId), entry.PipeId);
    EXPECT_EQ(network.DrawnNodeId(entry.AddedNodeId), held);
  }
  // Without this count the test would pass even if the loop had found no temporary pipe at all.
  EXPECT_EQ(standIns, 2);
  // Ids of drawn pipes and nodes come back unchanged, and so does 0, which is no pipe.
  EXPECT_EQ(network.DrawnPipeId(7), 7);
  EXPECT_EQ(network.DrawnNodeId(11), 11);
  EXPECT_EQ(network.DrawnPipeId(0), 0);
  network.RestoreAllFixedControls(log);
}

// A pump on the PRV's pipe, and joint 11 after it supplying more than the low
// zone draws: the flow through the PRV turns back. The pump is named on the
// PRV's pipe, not on the temporary pipe that carried it (once "Pipe 19").
TEST(SolveLogNamesTheDrawnPipe, OfAPumpOnAValvePipeThatCannotBeReversed) {
  TNetwork network;
  testing::LoadEditedExample(
      kNamingValves,
      [](TNetwork& n) {
        TPipe& pipe = n.GetPipe(10);
        pipe.PumpCount = 1;
        pipe.PumpUseInCalc = true;
        TPump& pump = *pipe.Pump;
        pump.Name = "Booster";
        pump.PumpType = TPumpType::PumpFixedHead;
        // The head is given in metres of the fluid itself, not as stored metres of water, so the
        // flag, the display unit and the value below belong together.
        pump.SetFixedHead_Stored_mH2O = false;
        pump.SetFixedHeadDisplayUnit = unt_m_hd_fluid;
        pump.SetFixedHead_FluidHead_m = 1;
        TNode& joint = n.GetNode(11);
        joint.JointDemandUseFlowType = TFlowType::VolumeFlow;
        // 0.03 m³/s enters right after the valve, which is what pushes the flow back through it.
        joint.JointSupply_m3s = 0.03;
      },
      network);
  std::vector<std::string> lines;
  // The run is meant to end unsolved; the log lines are collected all the same and are what the
  // test is about.
  EXPECT_EQ(testing::CalculateAnsweringEverything(network, &lines).Outcome, TCalculateOutcome::NotSolved);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "   Pipe 10 with a pump cannot be reversed."), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "The pressure downstream of the PRV on pipe 10 is higher than the PRV pressure setting."),
            lines.end());
  // Looks for the temporary ids anywhere in a line, in both spellings of "pipe", so that a message
  // not listed above can't let one through either.
  for (const std::string& line : lines) {
    for (const char* temporary : {"Pipe 18", "Pipe 19", "pipe 18", "pipe 19", "Node 17", "Node 18"}) {
      EXPECT_EQ(line.find(temporary), std::string::npos) << line;
    }
  }
}

// An error in the terms of one flow variable of the equations names the pipe
// of that variable, not its position.
TEST(SolveLogNamesTheDrawnPipe, OfAnErrorInTheTermsOfOneFlowVariable) {
  TNetwork network;
  testing::TNetworkBuilder b(network);
  const int tank = b.Node(TNodeType::Tank, 100, 100, 0, "Source");
  const int joint = b.Joint(300, 100, 0, "Middle");
  const int end = b.Node(TNodeType::EndPressure, 500, 100, 0, "Outlet");
  // The closed bypass keeps pipe id 1: the flow variables are the open
  // links, pipe 2 the first and pipe 3 the second.
  network.GetPipe(b.Pipe(tank, end)).SetName("Bypass");
  network.GetPipe(b.Pipe(tank, joint)).SetName("First");
  network.GetPipe(b.Pipe(joint, end)).SetName("Second");
  // Dropping the closed bypass moves the open links up: link 1 is now pipe 2 and link 2 is pipe 3.
  // Position and pipe id therefore differ, which the test depends on; the assertion below confirms
  // it.
  network.RemoveNodeLinkAddClosedPipeLink(1);
  ASSERT_EQ(network.GetNodeLink(2).PipeId, 3);
  TRecordingLog log;
  TRecordingLog privateLog;
  try {
    // Thrown by hand with flow variable 2, so no system has to be made to fail in its equations.
    throw EMatrixEquationsFlowVariable("TMatrixEquations.HeadTermBar Failed: no finite value", 2);
  } catch (const std::exception& error) {
    // Comes before EndCalculateOnError, because the log written there must already carry the name
    // of the pipe.
    network.NoteSolveErrorOfFlowVariable();
    network.EndCalculateOnError(error, log, privateLog);
  }
  // Variable 2 leads to link 2 and so to pipe 3, "Second". If the 2 were read as a pipe id, the
  // line would name pipe 2, "First".
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{" ", ">>> PROBLEM:",
                                                   std::string(kSolveErrorAtLineStart) +
                                                       "Pipe 3, Second: TMatrixEquations.HeadTermBar Failed: no "
                                                       "finite value"}));
}

}  // namespace
}  // namespace corvane
