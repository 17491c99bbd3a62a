// The Calculate command end to end without a window: the refusals, the
// method reconciled with the fluids, the option that solves a network as it
// stands, the outcomes of the solve and the places of the window's steps.

#include "network/calculate_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/number_format.h"
#include "items/pump_file.h"
#include "items/pump_test_data.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::BuildValidGasLine;
using testing::BuildValidLiquidLine;
using testing::TRecordingLog;
using testing::TScriptedPrompt;

// Part of the warning raised because the fixture's size tables are empty. Runs that get as far as
// reconciling the sizes meet it, so tests that leave the checks on must either put it in the
// script or let the prompt answer everything.
constexpr const char* kNoTablesFragment = "Nominal Size Data was not loaded on start up.";

// Counts the calls instead of handling any messages, so a test without a window can still show
// that the command gave the window a chance to respond while it worked.
class CountingPump : public IMessagePump {
 public:
  void ProcessMessages() override { ++count; }
  int count = 0;
};

// Compares whole lines, so a fragment of a line is not found. To look for part of a line, search
// inside each entry of log.Lines() instead.
bool HasLine(const TRecordingLog& log, const std::string& line) {
  return std::find(log.Lines().begin(), log.Lines().end(), line) != log.Lines().end();
}

// The test framework builds a new fixture for each test, so the network, the script and the logs
// start empty every time. A test first builds its network, then queues the expected questions, and
// calls Run last.
class CalculateCommand : public ::testing::Test {
 protected:
  // With no options given, the checks and corrections are on and the command's own solve is used.
  // Tests that care only about the steps around the solve put a small function in options.Solve,
  // which reports its result through the two bool references.
  TCalculateResult Run(const TCalculateOptions& options = {}) {
    return RunCalculateCommand(network, tables, prompt, log, privateLog, &pump, options);
  }

  TNetwork network;
  TProgramTables tables;  // empty: the size reconciliation warns
  TScriptedPrompt prompt;
  TRecordingLog log;
  TRecordingLog privateLog;
  CountingPump pump;
};

TEST_F(CalculateCommand, LiquidsAndGasesTogetherAreRefusedBeforeAnythingChanges) {
  BuildValidLiquidLine(network);
  testing::TNetworkBuilder(network).SetFluid(2, testing::NaturalGas());
  // Zone 2 now holds natural gas but counts only once a pipe uses it. Moving pipe 2 there while
  // pipe 1 stays on the liquid makes the mixture that is refused.
  network.GetPipe(2).FluidZoneIndex = 2;
  // A marker from before the run. The log must hold exactly this line afterwards, so a refusal
  // that cleared the log or wrote to it would fail the test.
  log.Add("an earlier solve");
  prompt.Expect(TMsgDlgType::mtInformation, kMixedFluidsRefusal);
  TCalculateOptions options;
  // The solve must not be reached: being called is itself the failure, whatever outcome the
  // command then reports.
  options.Solve = [](TNetwork&, bool&, bool&, ILogSink&, ILogSink&, IPrompt&) { ADD_FAILURE() << "solved"; };
  const TCalculateResult result = Run(options);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Refused);
  EXPECT_EQ(result.MessageString, kMixedFluidsRefusal);
  EXPECT_EQ(result.ZoomToPipeId, 0);
  EXPECT_EQ(result.ZoomToNodeId, 0);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"an earlier solve"});
}

TEST_F(CalculateCommand, AFailedValidationIsRefusedWithTheItemItNames) {
  const testing::TBrokenNetwork* broken = nullptr;
  // The pointer is used after the loop ends, so BrokenNetworks() has to hand back a list that
  // outlives the loop, not a temporary one.
  for (const testing::TBrokenNetwork& b : testing::BrokenNetworks())
    if (b.Name == "zero_length_pipe") broken = &b;
  // Ends the test here if the named network is no longer in the list, rather than going on to use
  // a null pointer.
  ASSERT_NE(broken, nullptr);
  broken->Build(network);
  prompt.Expect(TMsgDlgType::mtInformation, broken->Message);
  TCalculateOptions options;
  // With the checks off the network reaches the validation just as it was built, and the refusal
  // is the one message in the script.
  options.ChecksAndCorrections = false;
  const TCalculateResult result = Run(options);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Refused);
  EXPECT_EQ(result.MessageString, broken->Message);
  EXPECT_EQ(result.ZoomToPipeId, broken->ZoomToPipeId);
  EXPECT_EQ(result.ZoomToNodeId, broken->ZoomToNodeId);
  EXPECT_FALSE(HasLine(log, "Start Calculations"));
}

TEST_F(CalculateCommand, SolvesALiquidLineAndTheWindowStepsComeInTheirPlaces) {
  BuildValidLiquidLine(network);
  prompt.ExpectContaining(TMsgDlgType::mtWarning, kNoTablesFragment);
  std::vector<std::string> steps;
  TCalculateOptions options;
  // The hooks record the log line current at the moment they are called, which pins down their
  // place in the run and not just that they ran. Here the end of the system check must be the very
  // last line logged.
  options.AfterSystemCheck = [&] { steps.push_back("after check: " + log.Line(log.Count() - 1)); };
  // Looks one line further back than the hook above, because by this point another line has been
  // logged after the one announcing the solve.
  options.BeforeSolve = [&] { steps.push_back("before solve: " + log.Line(log.Count() - 2)); };
  const TCalculateResult result = Run(options);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved);
  EXPECT_FALSE(result.MethodOfSolutionChanged);
  EXPECT_TRUE(network.solvedSuccessful);
  EXPECT_EQ(steps, (std::vector<std::string>{"after check: System check complete.",
                                             "before solve: Solving Network equations..."}));
  EXPECT_TRUE(HasLine(log, "Calculation Engine:"));
  // The log closes with a line holding a single space, so the last entry is not an empty string.
  EXPECT_EQ(log.Line(log.Count() - 1), " ");
  EXPECT_GT(pump.count, 0);
  EXPECT_TRUE(prompt.AllAnswered());
}

TEST_F(CalculateCommand, WithoutChecksAndCorrectionsTheNetworkIsSolvedAsItStands) {
  BuildValidLiquidLine(network);
  // The joint is raised by 10 m on a pipe of 0.5 m, which could not span that fall. A correction
  // would have to change the length, so finding 0.5 unchanged at the end shows that none was made.
  network.GetPipe(1).Length_m = 0.5;
  network.GetNode(1).Elevation_m = 10.0;  // longer fall than the pipe: asked about with the checks on
  TCalculateOptions options;
  options.ChecksAndCorrections = false;
  options.Solve = [](TNetwork& n, bool& solved, bool& ok, ILogSink&, ILogSink&, IPrompt&) {
    solved = ok = true;
    // Reporting success is not enough: the review after the solve looks at the node pressures, and
    // a joint without one turns the outcome into NotSolved even when both flags are true.
    testing::MarkAllNodePressuresSet(n);
  };
  EXPECT_EQ(Run(options).Outcome, TCalculateOutcome::Solved);
  EXPECT_DOUBLE_EQ(network.GetPipe(1).Length_m, 0.5);
}

TEST_F(CalculateCommand, ACompressibleMethodOnLiquidsIsChanged) {
  BuildValidLiquidLine(network);
  // A compressible method cannot stay on a network of liquids. The command warns, writes
  // LinearTheoryThenNewton into the network's own options and sets the flag in the result, so the
  // change outlasts the run and the caller can tell it happened.
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleFlowAdjust;
  prompt.ExpectContaining(TMsgDlgType::mtWarning, kNoTablesFragment)
      .Expect(TMsgDlgType::mtWarning, kNotAllGasesForCompressibleWarning);
  const TCalculateResult result = Run();
  EXPECT_TRUE(result.MethodOfSolutionChanged);
  EXPECT_EQ(network.ConfigOptions.MethodOfSolution, TMethodOfSolution::LinearTheoryThenNewton);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved);
}

// One row for each way the choice of method can go on a gas network. When the method is given no
// offer is made, so the answer in that row is not used.
struct TGasMethodCase {
  const char* name;
  bool methodGiven;     // the method is fixed for this solve
  TModalResult answer;  // to the offer of the compressible method
  bool changed;
};

class CalculateCommandGasMethod : public CalculateCommand, public ::testing::WithParamInterface<TGasMethodCase> {};

TEST_P(CalculateCommandGasMethod, TheCompressibleMethodIsOfferedUnlessTheMethodIsGiven) {
  const TGasMethodCase& c = GetParam();
  BuildValidGasLine(network);
  network.ConfigOptions.ShowPipeFlowRate = false;
  network.ConfigOptions.ShowPipeGasFlowRate = true;
  // With the display set to gas flow and this pressure unit, the script needs nothing beyond the
  // warning about the tables and, where it applies, the offer of the method.
  network.ConfigOptions.UnitOfPressureLoss = unt_Bar_G;
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  prompt.ExpectContaining(TMsgDlgType::mtWarning, kNoTablesFragment);
  // Queued only when an offer is due. The AllAnswered check at the end then fails if the offer was
  // never made, and when the method is given the script has no such question to answer.
  if (!c.methodGiven) prompt.Expect(TMsgDlgType::mtConfirmation, kUseCompressibleQuestion, c.answer);
  TCalculateOptions options;
  if (c.methodGiven) options.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  // Leaves the node pressures unset, which is enough here because the test looks at the method and
  // not at the outcome.
  options.Solve = [](TNetwork&, bool& solved, bool& ok, ILogSink&, ILogSink&, IPrompt&) { solved = ok = true; };
  const TCalculateResult result = Run(options);
  EXPECT_EQ(result.MethodOfSolutionChanged, c.changed);
  // Accepting the offer must change the network's own options as well as the flag. Declining it or
  // giving the method leaves LinearTheoryThenNewton where the test put it.
  EXPECT_EQ(network.ConfigOptions.MethodOfSolution,
            c.changed ? TMethodOfSolution::CompressibleNodeAdjust : TMethodOfSolution::LinearTheoryThenNewton);
  EXPECT_TRUE(prompt.AllAnswered());
}

// The last argument turns each row's name into the test's name. The framework needs these to be
// unique and made of letters, digits and underscores, which also holds for the tables further
// down.
INSTANTIATE_TEST_SUITE_P(Cases, CalculateCommandGasMethod,
                         ::testing::Values(TGasMethodCase{"Accepted", false, TModalResult::mrYes, true},
                                           TGasMethodCase{"Declined", false, TModalResult::mrNo, false},
                                           TGasMethodCase{"Given", true, TModalResult::mrNone, false}),
                         [](const ::testing::TestParamInfo<TGasMethodCase>& info) { return info.param.name; });

// What the solve reports on the left, what the command must make of it on the right. The last
// field tells whether the log has to say that the network was not solved.
struct TSolveOutcomeCase {
  const char* name;
  bool solved;
  bool solutionOk;
  bool stop;
  TCalculateOutcome outcome;
  bool notSolvedLines;
};

class CalculateCommandOutcome : public CalculateCommand, public ::testing::WithParamInterface<TSolveOutcomeCase> {};

TEST_P(CalculateCommandOutcome, FollowsTheSolve) {
  const TSolveOutcomeCase& c = GetParam();
  BuildValidLiquidLine(network);
  TCalculateOptions options;
  options.ChecksAndCorrections = false;
  // Plays the part of the solve: it copies the row's flags out through the references and sets the
  // stop flag on the network, which is where the command finds out that the user stopped the run.
  options.Solve = [&](TNetwork& n, bool& solved, bool& ok, ILogSink&, ILogSink&, IPrompt&) {
    solved = c.solved;
    ok = c.solutionOk;
    n.StopCalculating = c.stop;
    // Done only for a solve that claims success, so that the review finds no joint without a
    // pressure and the outcome follows from the flags alone.
    if (solved) testing::MarkAllNodePressuresSet(n);
  };
  EXPECT_EQ(Run(options).Outcome, c.outcome);
  EXPECT_EQ(HasLine(log, "Network was not solved."), c.notSolvedLines);
}

// NotSolved and Stopped report the same two flags and differ only in the stop flag, which
// therefore decides between them. NotValid sets no ViewInvalidSolution hook, so nobody is asked
// and the inaccurate solution is kept as SolvedNotValid.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandOutcome,
    ::testing::Values(TSolveOutcomeCase{"Solved", true, true, false, TCalculateOutcome::Solved, false},
                      TSolveOutcomeCase{"NotValid", true, false, false, TCalculateOutcome::SolvedNotValid, false},
                      TSolveOutcomeCase{"NotSolved", false, false, false, TCalculateOutcome::NotSolved, true},
                      TSolveOutcomeCase{"Stopped", false, false, true, TCalculateOutcome::Stopped, true}),
    [](const ::testing::TestParamInfo<TSolveOutcomeCase>& info) { return info.param.name; });

// The review after the solve and the question about an inaccurate solution
// decide what the results log opens with.
struct TReviewCase {
  const char* name;
  bool solutionOk;
  bool pressuresSet;  // the stand-in solve sets every node's pressure
  int viewInvalid;    // -1: no question asked (no hook); 0: declined; 1: accepted
  TCalculateOutcome outcome;
  bool solved;  // what the results log opens with
  bool showInvalid;
  bool notSolvedLines;
};

// Here the solve always claims to have solved the network. What varies is its accuracy, the
// pressures it leaves behind and the answer about viewing an inaccurate solution.
class CalculateCommandReview : public CalculateCommand, public ::testing::WithParamInterface<TReviewCase> {};

TEST_P(CalculateCommandReview, DecidesTheOutcome) {
  const TReviewCase& c = GetParam();
  BuildValidLiquidLine(network);
  TCalculateOptions options;
  options.ChecksAndCorrections = false;
  options.Solve = [&](TNetwork& n, bool& solved, bool& ok, ILogSink&, ILogSink&, IPrompt&) {
    solved = true;
    ok = c.solutionOk;
    if (c.pressuresSet) testing::MarkAllNodePressuresSet(n);
  };
  int asked = 0;
  // For -1 the hook is left empty, which is a different case from a hook that answers no: without
  // a hook the inaccurate solution is shown, while a no makes the outcome NotSolved.
  if (c.viewInvalid >= 0) {
    options.ViewInvalidSolution = [&] {
      ++asked;
      return c.viewInvalid == 1;
    };
  }
  const TCalculateResult result = Run(options);
  EXPECT_EQ(result.Outcome, c.outcome);
  EXPECT_EQ(result.Solved, c.solved);
  // The accuracy flag comes back as the solve gave it, even when the review or the user's answer
  // turns the outcome into NotSolved.
  EXPECT_EQ(result.SolutionOk, c.solutionOk);
  EXPECT_EQ(result.ShowInvalid, c.showInvalid);
  // The question is due once, and only when there is a hook and the solution is inaccurate.
  // InaccurateDeclined gives 0 >= 0 and not ok, so 1; Valid has a hook but an accurate solution,
  // so 0.
  EXPECT_EQ(asked, c.viewInvalid >= 0 && !c.solutionOk ? 1 : 0);
  EXPECT_EQ(HasLine(log, "Network was not solved."), c.notSolvedLines);
  // The problem heading depends on the pressures alone: it must appear when a joint was left
  // without one and must be absent otherwise, whatever the accuracy.
  EXPECT_EQ(HasLine(log, ">>> PROBLEM:"), !c.pressuresSet);
}

// Two rows end as NotSolved by different routes. JointWithoutPressure is turned down by the
// review, which logs a problem but not the line "Network was not solved."; InaccurateDeclined is
// turned down by the user, and there that line is logged.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandReview,
    ::testing::Values(
        TReviewCase{"Valid", true, true, 1, TCalculateOutcome::Solved, true, false, false},
        TReviewCase{"JointWithoutPressure", true, false, 1, TCalculateOutcome::NotSolved, false, false, false},
        TReviewCase{"InaccurateShown", false, true, 1, TCalculateOutcome::SolvedNotValid, true, true, false},
        TReviewCase{"InaccurateDeclined", false, true, 0, TCalculateOutcome::NotSolved, false, false, true},
        TReviewCase{"InaccurateWithoutQuestion", false, true, -1, TCalculateOutcome::SolvedNotValid, true, true,
                    false}),
    [](const ::testing::TestParamInfo<TReviewCase>& info) { return info.param.name; });

// Returns a reference to the component on the pipe itself, so a case can go on to change the one
// value it is about. The refusals know this component as TCV-101.
TComponentPressure& ComponentOn(TNetwork& n, int pipeId, TPressureType type) {
  return testing::AddComponent(n.GetPipe(pipeId), type);
}

// Starts from a curve that is accepted, so that a case breaks only one thing. Its points are
// indexed from zero while the refusals count from one: Points[0] is reported as loss curve point
// 1.
TComponentPressure& CurveComponentOn(TNetwork& n, int pipeId) {
  TComponentPressure& component = ComponentOn(n, pipeId, TPressureType::ComponentPressureCurve);
  testing::SetLossCurve(component);
  return component;
}

// The five-point curve pump of the pump tests, in use on the pipe.
TPump& CurvePumpOn(TNetwork& n, int pipeId) {
  TPipe& pipe = n.GetPipe(pipeId);
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = true;
  // The name is set after the copy, so it holds whatever the copy brings with it, and the refusals
  // expect Booster. Unlike the loss curve, the pump's points are used from index 1: Points[4] is
  // reported as curve point 4.
  pipe.Pump->CopyPump(testing::MakeFivePointPump());
  pipe.Pump->Name = "Booster";
  return *pipe.Pump;
}

// A pump of the set flow or set head kind in use on the pipe.
TPump& SetPumpOn(TNetwork& n, int pipeId, TPumpType type) {
  TPipe& pipe = n.GetPipe(pipeId);
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = true;
  // The flow and the head stay as the pump already has them; a case sets the one its pump type
  // uses.
  pipe.Pump->PumpType = type;
  pipe.Pump->Name = "Booster";
  return *pipe.Pump;
}

// An elbow of the K given.
TFitting ElbowOfK(double k) {
  TFitting elbow;
  // Only K matters to the cases, along with the description, Elbow 90, which the refusals use to
  // name the fitting.
  elbow.SetFittingData(100, 1, "Elb", "100", "4", "Elbow 90", k);
  return elbow;
}

// Values no pipe or fluid can have are refused before every solve, with the
// pipe or the fluid zone named and the view sent to the pipe, whatever the
// checks and corrections would make of them.
struct TNonPhysicalCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything: each has to
  // work from the network it is handed.
  void (*change)(TNetwork& network);
  std::string start;  // the refusal names the item first
  int zoomToPipeId;
};

class CalculateCommandNonPhysical : public CalculateCommand, public ::testing::WithParamInterface<TNonPhysicalCase> {};

TEST_P(CalculateCommandNonPhysical, IsRefusedWithTheItemNamed) {
  const TNonPhysicalCase& c = GetParam();
  BuildValidLiquidLine(network);
  c.change(network);
  // The checks and corrections are on here and may ask questions of their own before the refusal.
  // They are all answered, so that the test does not depend on which ones come up.
  prompt.AnswerEverything = true;
  bool solveRan = false;
  TCalculateOptions options;
  options.Solve = [&](TNetwork&, bool&, bool&, ILogSink&, ILogSink&, IPrompt&) { solveRan = true; };
  const TCalculateResult result = Run(options);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Refused);
  EXPECT_FALSE(solveRan);
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // beginning of the message. A row may therefore leave out the advice that follows.
  EXPECT_EQ(result.MessageString.rfind(c.start, 0), 0u) << result.MessageString;
  EXPECT_EQ(result.ZoomToPipeId, c.zoomToPipeId);
  EXPECT_EQ(result.ZoomToNodeId, 0);
  // Has to stop the test when nothing was asked, because back() on an empty list is undefined. The
  // refusal must be the last thing shown, with the same text as in the result.
  ASSERT_FALSE(prompt.Asked().empty());
  EXPECT_EQ(prompt.Asked().back().Text, result.MessageString);
  // Nothing offered to mend a value that is not a length at all.
  for (const TPromptRequest& asked : prompt.Asked()) {
    EXPECT_EQ(asked.Text.find(kPipeLengthQuestion), std::string::npos) << asked.Text;
  }
  EXPECT_FALSE(HasLine(log, "Start Calculations"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandNonPhysical,
    ::testing::Values(
        TNonPhysicalCase{"ZeroInsideDiameter", [](TNetwork& n) { n.GetPipe(2).InnerDiameter_m = 0; },
                         "Pipe 2, P2, has an inside diameter of 0.0000 mm", 2},
        TNonPhysicalCase{"NegativeInsideDiameter", [](TNetwork& n) { n.GetPipe(1).InnerDiameter_m = -0.154; },
                         "Pipe 1, P1, has an inside diameter of -154.0000 mm", 1},
        TNonPhysicalCase{"VanishingInsideDiameter", [](TNetwork& n) { n.GetPipe(2).InnerDiameter_m = 1e-300; },
                         "Pipe 2, P2, has an inside diameter of just above 0.0000 mm", 2},
        TNonPhysicalCase{"NegativeRoughness", [](TNetwork& n) { n.GetPipe(2).InnerRoughness_m = -1e-5; },
                         "Pipe 2, P2, has a negative roughness (-0.0100 mm)", 2},
        TNonPhysicalCase{"NegativeLength", [](TNetwork& n) { n.GetPipe(1).Length_m = -7; },
                         "Pipe 1, P1, has a negative length (-7.0000 m)", 1},
        TNonPhysicalCase{"NegativeLengthBelowAFall",
                         [](TNetwork& n) {
                           // A fall longer than the pipe is what normally brings up the question
                           // about its length. With a negative length as well, the refusal must
                           // win and the question must not be asked.
                           n.GetNode(1).Elevation_m = 20;
                           n.GetPipe(1).Length_m = -7;
                         },
                         "Pipe 1, P1, has a negative length (-7.0000 m)", 1},
        TNonPhysicalCase{"ZoneFluidWithoutViscosity", [](TNetwork& n) { n.ZoneFluid(1).centipoise = 0; },
                         "Fluid zone 1, Water, has a viscosity of 0.000000 centipoise", 1},
        TNonPhysicalCase{"ZoneFluidWithoutDensity", [](TNetwork& n) { n.ZoneFluid(1).density_kgs_m3 = 0; },
                         "Fluid zone 1, Water, has a density of 0.0000 kg/m³", 1},
        TNonPhysicalCase{"ZoneFluidWithNegativeDensity", [](TNetwork& n) { n.ZoneFluid(1).density_kgs_m3 = -998; },
                         "Fluid zone 1, Water, has a density of -998.0000 kg/m³", 1},
        TNonPhysicalCase{"ZoneFluidAtAbsoluteZero", [](TNetwork& n) { n.ZoneFluid(1).degrees_K = 0; },
                         "Fluid zone 1, Water, has a temperature of -273.1500 °C", 1},
        TNonPhysicalCase{"ZoneFluidBelowAbsoluteZero", [](TNetwork& n) { n.ZoneFluid(1).degrees_K = -300; },
                         "Fluid zone 1, Water, has a temperature of -573.1500 °C", 1},
        // Valve and sprinkler coefficients that pass nothing, or nothing the
        // solve could make sense of.
        TNonPhysicalCase{"CvOfZero", [](TNetwork& n) { ComponentOn(n, 2, TPressureType::ComponentPressureCv).Cv = 0; },
                         "Pipe 2, P2, has a component, TCV-101, with a Cv of 0.0000, which is not allowed.\r\rPlease "
                         "amend the component's Cv to a value above zero.",
                         2},
        TNonPhysicalCase{"NegativeCv",
                         [](TNetwork& n) { ComponentOn(n, 2, TPressureType::ComponentPressureCv).Cv = -20; },
                         "Pipe 2, P2, has a component, TCV-101, with a Cv of -20.0000, which is not allowed.", 2},
        TNonPhysicalCase{"KvOfZero", [](TNetwork& n) { ComponentOn(n, 1, TPressureType::ComponentPressureKv).Kv = 0; },
                         "Pipe 1, P1, has a component, TCV-101, with a Kv of 0.0000, which is not allowed.\r\rPlease "
                         "amend the component's Kv to a value above zero.",
                         1},
        TNonPhysicalCase{"ImperialSprinklerKOfZero",
                         [](TNetwork& n) {
                           ComponentOn(n, 2, TPressureType::ComponentPressureSprinklerKimperial).SprinklerKimperial = 0;
                         },
                         "Pipe 2, P2, has a component, TCV-101, with a Sprinkler K (Imperial) of 0.0000, which is not "
                         "allowed.\r\rPlease amend the component's Sprinkler K (Imperial) to a value above zero.",
                         2},
        TNonPhysicalCase{"NegativeMetricSprinklerK",
                         [](TNetwork& n) {
                           // Far too long to write out in full, so the message gives a bound in
                           // place of the value.
                           ComponentOn(n, 2, TPressureType::ComponentPressureSprinklerKmetric).SprinklerKmetric =
                               -1e300;
                         },
                         "Pipe 2, P2, has a component, TCV-101, with a Sprinkler K (Metric) of less than -1000000000, "
                         "which is not allowed.",
                         2},
        // Sizes beyond what any entry takes.
        TNonPhysicalCase{
            "LengthOf1e308", [](TNetwork& n) { n.GetPipe(1).Length_m = 1e308; },
            "Pipe 1, P1, has a length of 1000000.0000 m or more, which is not allowed.\r\rPlease amend its "
            "length to a value below 1000000.0000 m.",
            1},
        TNonPhysicalCase{"LengthOf1000km", [](TNetwork& n) { n.GetPipe(2).Length_m = 1e6; },
                         "Pipe 2, P2, has a length of 1000000.0000 m or more", 2},
        TNonPhysicalCase{"InsideDiameterOf1e308", [](TNetwork& n) { n.GetPipe(2).InnerDiameter_m = 1e308; },
                         "Pipe 2, P2, has an inside diameter of 1000000000.0000 mm or more, which is not allowed.\r\r"
                         "Please amend its inside diameter to a value below 1000000000.0000 mm.",
                         2},
        TNonPhysicalCase{"RoughnessOf1e308", [](TNetwork& n) { n.GetPipe(1).InnerRoughness_m = 1e308; },
                         "Pipe 1, P1, has a roughness of 1000000000.0000 mm or more, which is not allowed.", 1},
        TNonPhysicalCase{"ClosedPipeOfHugeBore",
                         [](TNetwork& n) {
                           // A closed pipe is held to the same limits as an open one. The row
                           // expects the new pipe to get number 3, and it is named P3 to match the
                           // refusal.
                           const int closed = testing::TNetworkBuilder(n).ClosedPipe(2, 3, 10.0, 1e300);
                           n.GetPipe(closed).SetName("P3");
                         },
                         "Pipe 3, P3, has an inside diameter of 1000000000.0000 mm or more", 3},
        // Fittings.
        TNonPhysicalCase{"NegativeFittingK",
                         [](TNetwork& n) {
                           // An acceptable fitting goes in first, so the refusal has to pick out
                           // the second one. Fittings are numbered from 1 in the order they were
                           // added.
                           n.GetPipe(2).FittingSet.AddFitting(ElbowOfK(0.75), 1, TFittingPosition::EntryFitting);
                           n.GetPipe(2).FittingSet.AddFitting(ElbowOfK(-3), 2, TFittingPosition::EntryFitting);
                         },
                         "Pipe 2, P2, has fitting 2, Elbow 90, with a K value of -3.0000, which is not allowed.\r\r"
                         "Please amend the fitting's K value to zero or a positive value.",
                         2},
        TNonPhysicalCase{
            "NegativeFittingQuantity",
            [](TNetwork& n) { n.GetPipe(1).FittingSet.AddFitting(ElbowOfK(0.75), -4, TFittingPosition::ExitFitting); },
            "Pipe 1, P1, has fitting 1, Elbow 90, with a quantity of -4, which is not allowed.", 1},
        // Pumps.
        TNonPhysicalCase{"PumpEfficiencyOf500Percent",
                         [](TNetwork& n) { CurvePumpOn(n, 1).PumpPoints.Points[4].EfficiencyPercent = 500; },
                         "Pipe 1, P1, has a pump, Booster, with an efficiency above 100% at curve point 4, which is "
                         "not allowed.\r\rPlease amend the pump curve's efficiencies to 100% or less.",
                         1},
        TNonPhysicalCase{"PumpEfficiencyOf1e308Percent",
                         [](TNetwork& n) { CurvePumpOn(n, 1).PumpPoints.Points[2].EfficiencyPercent = 1e308; },
                         "Pipe 1, P1, has a pump, Booster, with an efficiency above 100% at curve point 2", 1},
        TNonPhysicalCase{"PumpPointsInFallingFlowOrder",
                         [](TNetwork& n) {
                           TPumpPoints& points = CurvePumpOn(n, 1).PumpPoints;
                           // After the swap point 3 has the larger flow, so the step from 3 to 4
                           // is the only one that falls: point 2 to 3 and point 4 to 5 still rise.
                           std::swap(points.Points[3], points.Points[4]);
                         },
                         "Pipe 1, P1, has a pump, Booster, whose curve flows do not increase from point 3 to point 4, "
                         "which is not allowed.\r\rPlease enter the pump curve's points in order of increasing flow.",
                         1},
        TNonPhysicalCase{"PumpPointsOfEqualFlow",
                         [](TNetwork& n) {
                           TPumpPoints& points = CurvePumpOn(n, 1).PumpPoints;
                           // Flows have to rise strictly, so two points of the same flow are
                           // refused just like a falling pair.
                           points.Points[3].Flow_m3s = points.Points[2].Flow_m3s;
                         },
                         "Pipe 1, P1, has a pump, Booster, whose curve flows do not increase from point 2 to point 3",
                         1},
        TNonPhysicalCase{
            "PumpHeadBelowZero", [](TNetwork& n) { CurvePumpOn(n, 1).PumpPoints.Points[5].Head_mHd = -4; },
            "Pipe 1, P1, has a pump, Booster, with a negative head at curve point 5, which is not allowed.", 1},
        TNonPhysicalCase{"SetFlowPumpBelowZero",
                         [](TNetwork& n) { SetPumpOn(n, 2, TPumpType::PumpFixedFlow).SetFlowRate_m3s = -0.01; },
                         "Pipe 2, P2, has a fixed flow pump, Booster, with a negative flow rate, which is not "
                         "allowed.\r\rPlease amend the pump's flow rate to zero or a positive value.",
                         2},
        TNonPhysicalCase{"SetHeadPumpBelowZero",
                         [](TNetwork& n) { SetPumpOn(n, 2, TPumpType::PumpFixedHead).SetFixedHead_FluidHead_m = -30; },
                         "Pipe 2, P2, has a fixed head pump, Booster, with a negative head, which is not allowed.", 2},
        // Components.
        TNonPhysicalCase{
            "NegativeFixedLoss",
            [](TNetwork& n) { ComponentOn(n, 2, TPressureType::ComponentPressureFixed).FixedPressureLoss_mHd = -50; },
            "Pipe 2, P2, has a component, TCV-101, with a negative fixed loss, which is not allowed.\r\r"
            "Please amend the component's fixed loss to zero or a positive value.",
            2},
        TNonPhysicalCase{"LossCurveOfNoPoints", [](TNetwork& n) { CurveComponentOn(n, 2).CurvePoints.PointsCount = 0; },
                         "Pipe 2, P2, has a component, TCV-101, with a loss curve of 0 points, which is not "
                         "allowed.\r\rA loss curve needs at least 3 points. Please enter the curve or choose another "
                         "type of component.",
                         2},
        TNonPhysicalCase{"LossCurveOfOnePoint", [](TNetwork& n) { CurveComponentOn(n, 1).CurvePoints.PointsCount = 1; },
                         "Pipe 1, P1, has a component, TCV-101, with a loss curve of 1 point, which is not allowed.",
                         1},
        TNonPhysicalCase{"LossCurveInFallingFlowOrder",
                         [](TNetwork& n) {
                           TComponentPressureCurvePoints& curve = CurveComponentOn(n, 2).CurvePoints;
                           std::swap(curve.Points[1], curve.Points[2]);
                           // Swapping the points moves their losses too, which could make the
                           // losses fall as well. The higher loss at the third point keeps this
                           // case about the order of the flows.
                           curve.Points[2].Loss_mHd = 5;
                         },
                         "Pipe 2, P2, has a component, TCV-101, whose loss curve flows do not increase from point 2 "
                         "to point 3, which is not allowed.\r\rPlease enter the loss curve's points in order of "
                         "increasing flow.",
                         2},
        TNonPhysicalCase{"LossCurveFallingInMassFlow",
                         [](TNetwork& n) {
                           TComponentPressureCurvePoints& curve = CurveComponentOn(n, 2).CurvePoints;
                           curve.UseMassFlow = true;
                           // Only the mass flow is changed, and the volume flows keep their order.
                           // The refusal thus shows that the check reads the flows the curve is
                           // set to use.
                           curve.Points[2].Flow_kgs = 1;
                         },
                         "Pipe 2, P2, has a component, TCV-101, whose loss curve flows do not increase from point 2 "
                         "to point 3",
                         2},
        TNonPhysicalCase{"LossCurveWhoseLossFalls",
                         [](TNetwork& n) { CurveComponentOn(n, 2).CurvePoints.Points[2].Loss_mHd = 0.5; },
                         "Pipe 2, P2, has a component, TCV-101, whose loss curve losses fall from point 2 to point 3, "
                         "which is not allowed.\r\rThe loss through a component must not fall as the flow increases.",
                         2},
        TNonPhysicalCase{"LossCurveWithANegativeLoss",
                         [](TNetwork& n) { CurveComponentOn(n, 2).CurvePoints.Points[0].Loss_mHd = -1; },
                         "Pipe 2, P2, has a component, TCV-101, with a negative loss at loss curve point 1, which is "
                         "not allowed.",
                         2},
        // Fluids.
        TNonPhysicalCase{"NegativeVapourPressure", [](TNetwork& n) { n.ZoneFluid(1).vapourPressure_bar_a = -0.5; },
                         "Fluid zone 1, Water, has a negative vapour pressure, which is not allowed.\r\rPlease amend "
                         "the fluid's vapour pressure to zero or a positive absolute pressure.",
                         1}),
    [](const ::testing::TestParamInfo<TNonPhysicalCase>& info) { return info.param.name; });

// Values at the edge of what the entries take are solved: the refusals
// above start just past them.
struct TAcceptedCase {
  // The counterpart of the table above: each change has to get through to the solve.
  const char* name;
  void (*change)(TNetwork& network);
};

class CalculateCommandAtTheLimits : public CalculateCommand, public ::testing::WithParamInterface<TAcceptedCase> {};

TEST_P(CalculateCommandAtTheLimits, AreSolved) {
  BuildValidLiquidLine(network);
  GetParam().change(network);
  prompt.AnswerEverything = true;
  bool solveRan = false;
  TCalculateOptions options;
  // Only notes that it was reached and leaves both flags alone. The outcome is therefore not
  // expected to be Solved, just something other than Refused.
  options.Solve = [&](TNetwork&, bool&, bool&, ILogSink&, ILogSink&, IPrompt&) { solveRan = true; };
  const TCalculateResult result = Run(options);
  EXPECT_TRUE(solveRan) << result.MessageString;
  EXPECT_NE(result.Outcome, TCalculateOutcome::Refused);
}

// Several rows sit right beside a refused one: 999999.999 m passes where 1e6 m does not, an
// efficiency of 100 passes where 500 does not, and zero is accepted for roughness, a fitting's K
// and vapour pressure where a negative value is refused. Equal losses are allowed on a loss curve,
// although equal flows on a pump curve are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandAtTheLimits,
    ::testing::Values(
        TAcceptedCase{"LengthJustBelow1000km", [](TNetwork& n) { n.GetPipe(1).Length_m = 999999.999; }},
        TAcceptedCase{"SmoothPipe", [](TNetwork& n) { n.GetPipe(1).InnerRoughness_m = 0; }},
        TAcceptedCase{
            "FittingOfKZero",
            [](TNetwork& n) { n.GetPipe(2).FittingSet.AddFitting(ElbowOfK(0), 1, TFittingPosition::EntryFitting); }},
        TAcceptedCase{"PumpEfficiencyOf100Percent",
                      [](TNetwork& n) { CurvePumpOn(n, 1).PumpPoints.Points[4].EfficiencyPercent = 100; }},
        TAcceptedCase{"PumpNotInUse",
                      [](TNetwork& n) {
                        CurvePumpOn(n, 1).PumpPoints.Points[4].EfficiencyPercent = 500;
                        // The same 500% that is refused above. Switched off, the pump takes no
                        // part in the calculation and its values do not hold up the solve.
                        n.GetPipe(1).PumpUseInCalc = false;
                      }},
        TAcceptedCase{"SetFlowPumpOfZero", [](TNetwork& n) { SetPumpOn(n, 2, TPumpType::PumpFixedFlow); }},
        TAcceptedCase{"FixedLossOfZero", [](TNetwork& n) { ComponentOn(n, 2, TPressureType::ComponentPressureFixed); }},
        TAcceptedCase{"CvOfAThousandth",
                      [](TNetwork& n) { ComponentOn(n, 2, TPressureType::ComponentPressureCv).Cv = 0.001; }},
        TAcceptedCase{"CvComponentNotInUse",
                      [](TNetwork& n) {
                        ComponentOn(n, 2, TPressureType::ComponentPressureCv).Cv = 0;
                        // A Cv of zero is refused only for a component that is in use, so
                        // switching it off lets the network through.
                        n.GetPipe(2).ComponentPressureUseInCalc = false;
                      }},
        TAcceptedCase{"LossCurveWithEqualLosses",
                      [](TNetwork& n) { CurveComponentOn(n, 2).CurvePoints.Points[2].Loss_mHd = 1; }},
        TAcceptedCase{"VapourPressureOfZero", [](TNetwork& n) { n.ZoneFluid(1).vapourPressure_bar_a = 0; }}),
    [](const ::testing::TestParamInfo<TAcceptedCase>& info) { return info.param.name; });

// ---- Values from a component file or a pump file ----

// What a component or pump file brings onto a pipe is refused alike: the
// checks look at the network, not at where its values came from.
class CalculateCommandItemFromAFile : public CalculateCommand {
 protected:
  void RefusedWith(const std::string& refusal, int pipeId) {
    // The refusal is the only message in the script although the checks are on. It has to come
    // before the warning about the missing tables, which runs that go on to solve do meet.
    prompt.Expect(TMsgDlgType::mtInformation, refusal);
    TCalculateOptions options;
    options.Solve = [](TNetwork&, bool&, bool&, ILogSink&, ILogSink&, IPrompt&) { ADD_FAILURE() << "solved"; };
    const TCalculateResult result = Run(options);
    EXPECT_EQ(result.Outcome, TCalculateOutcome::Refused);
    EXPECT_EQ(result.ZoomToPipeId, pipeId);
  }
  // The component as its file gives it back, in use on pipe 2.
  void ComponentFromItsFile(TComponentPressure& written) {
    written.SetName("TCV-101");
    const std::filesystem::path file = folder.Path() / "valve.cvco";
    TScriptedPrompt quiet;
    // A failed ASSERT leaves only this helper, not the test that called it, and works only in a
    // function returning void. The helper must therefore stay void.
    ASSERT_TRUE(written.SaveToFile(file, quiet));
    BuildValidLiquidLine(network);
    TPipe& pipe = network.GetPipe(2);
    // The network has to be built first, since the pipe whose component is filled from the file
    // does not exist until then.
    ASSERT_TRUE(pipe.ComponentPressure->LoadFromFile(file, quiet));
    // The file describes the component and not its place on a pipe, so the count and the position,
    // halfway along, are set here.
    pipe.ComponentPressureCount = 1;
    pipe.ComponentPressurePositionPercentageAlongPipe = 50;
  }

  testing::TTempFolder folder;
};

TEST_F(CalculateCommandItemFromAFile, AComponentFileOfCvZero) {
  TComponentPressure written;
  written.PressureType = TPressureType::ComponentPressureCv;
  written.Cv = 0;
  ComponentFromItsFile(written);
  RefusedWith(
      "Pipe 2, P2, has a component, TCV-101, with a Cv of 0.0000, which is not allowed.\r\rPlease amend the "
      "component's Cv to a value above zero.",
      2);
}

TEST_F(CalculateCommandItemFromAFile, AComponentFileOfANegativeFixedLoss) {
  TComponentPressure written;
  // The type is left as a new component has it, which is the fixed loss kind, as the refusal
  // shows.
  written.FixedPressureLoss_mHd = -50;
  ComponentFromItsFile(written);
  RefusedWith(
      "Pipe 2, P2, has a component, TCV-101, with a negative fixed loss, which is not allowed.\r\rPlease amend the "
      "component's fixed loss to zero or a positive value.",
      2);
}

TEST_F(CalculateCommandItemFromAFile, AComponentFileWhoseCurveHasNoPoints) {
  TComponentPressure written;
  // Choosing the curve type without entering any points is enough to give the curve of 0 points
  // that is refused.
  written.PressureType = TPressureType::ComponentPressureCurve;
  ComponentFromItsFile(written);
  RefusedWith(
      "Pipe 2, P2, has a component, TCV-101, with a loss curve of 0 points, which is not allowed.\r\rA loss curve "
      "needs at least 3 points. Please enter the curve or choose another type of component.",
      2);
}

TEST_F(CalculateCommandItemFromAFile, APumpFileOfAnEfficiencyAbove100Percent) {
  TPump written = testing::MakeFivePointPump();
  written.Name = "Booster";
  written.PumpPoints.Points[3].EfficiencyPercent = 500;
  // Comes after the efficiency is changed and before the save, so that the base data carries the
  // 500 too.
  written.CopyBaseDataFromRunningData();
  const std::filesystem::path file = folder.Path() / "booster.cvpm";
  ASSERT_TRUE(SavePumpFile(written, file, 998));
  BuildValidLiquidLine(network);
  TPipe& pipe = network.GetPipe(1);
  TScriptedPrompt quiet;
  // The same 998 goes into the save, the load and the two calls below, so the heads are converted
  // back with the figure they were written with.
  ASSERT_TRUE(LoadPumpFile(pipe.Pump.Get(), file, 998, quiet));
  pipe.Pump->UpdateToStoredFluidHeadIfDisplaySetFluidHead(998);
  pipe.Pump->calcPumpCurves(998);
  pipe.PumpCount = 1;
  RefusedWith(
      "Pipe 1, P1, has a pump, Booster, with an efficiency above 100% at curve point 3, which is not allowed.\r\r"
      "Please amend the pump curve's efficiencies to 100% or less.",
      1);
}

// ---- A zone fluid of no density, from a file ----

// The file opens with the fluid as it stands (so that it can be mended), and
// Calculate refuses it naming the zone; mended, the network is solved.
class ZoneFluidWithoutDensityFromAFile : public CalculateCommand, public ::testing::WithParamInterface<double> {};

TEST_P(ZoneFluidWithoutDensityFromAFile, LoadsAndIsRefusedNamingTheZoneUntilMended) {
  const double density = GetParam();
  // A network of its own, separate from the fixture's. It is written out, then kept unchanged as
  // the reference for what the load must give back.
  TNetwork saved;
  BuildValidLiquidLine(saved);
  // This local name hides the fixture's message pump inside the test. Run still passes the
  // fixture's one, because it looks the name up in its own class.
  TPump& pump = CurvePumpOn(saved, 1);
  // Heads held in metres of water but displayed as fluid head, together with a loss curve in mass
  // flow, are values that would need the density to convert. They give the load something to spoil
  // if it did the conversion at a density of zero.
  pump.PumpPoints.SetHead_Stored_mH2O = true;
  pump.PumpPoints.HeadDisplayUnit = unt_m_hd_fluid;
  CurveComponentOn(saved, 2).CurvePoints.UseMassFlow = true;
  saved.ZoneFluid(1).density_kgs_m3 = density;
  TBinaryWriter writer;
  saved.Save(writer);

  TScriptedPrompt quiet;
  TBinaryReader reader(writer.Bytes());
  ASSERT_TRUE(network.Load(reader, quiet));
  // Opening the file must not ask or warn about anything; the density is brought up only when
  // Calculate is run.
  EXPECT_TRUE(quiet.Asked().empty());
  EXPECT_EQ(network.ZoneFluid(1).density_kgs_m3, density);
  // Nothing was worked out at the density: the pump's heads are still held
  // as the file holds them, and the curve's flows are as entered.
  const TPump& loaded = *network.GetPipe(1).Pump;
  EXPECT_TRUE(loaded.PumpPoints.SetHead_Stored_mH2O);
  // Compared exactly and not within a tolerance, because the value must not have gone through any
  // conversion at all.
  EXPECT_EQ(loaded.PumpPoints.Points[2].Head_mHd, pump.PumpPoints.Points[2].Head_mHd);
  EXPECT_EQ(network.GetPipe(2).ComponentPressure->CurvePoints.Points[2].Flow_kgs,
            saved.GetPipe(2).ComponentPressure->CurvePoints.Points[2].Flow_kgs);

  // Uses the same four decimals as the message, so one line serves both densities: 0 gives 0.0000
  // and -998 gives -998.0000.
  const std::string refusal = "Fluid zone 1, Water, has a density of " + FormatValue(4, density) +
                              " kg/m³, which is not allowed.\r\rPlease amend the fluid's density to a value above "
                              "zero.";
  prompt.Expect(TMsgDlgType::mtInformation, refusal);
  TCalculateOptions options;
  options.Solve = [](TNetwork&, bool&, bool&, ILogSink&, ILogSink&, IPrompt&) { ADD_FAILURE() << "solved"; };
  const TCalculateResult result = Run(options);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Refused);
  EXPECT_EQ(result.MessageString, refusal);
  EXPECT_EQ(result.ZoomToPipeId, 1);
  // The refused run must not have converted the heads either, or mending the density afterwards
  // would start from spoiled values.
  EXPECT_EQ(network.GetPipe(1).Pump->PumpPoints.Points[2].Head_mHd, pump.PumpPoints.Points[2].Head_mHd);

  network.ZoneFluid(1).density_kgs_m3 = 998;
  prompt.AnswerEverything = true;
  bool solveRan = false;
  // Replaces the function that fails when called, since after the mending the solve has to be
  // reached. It reports no solution, so the result of this second run is not looked at.
  options.Solve = [&](TNetwork&, bool&, bool&, ILogSink&, ILogSink&, IPrompt&) { solveRan = true; };
  Run(options);
  EXPECT_TRUE(solveRan);
}

// Zero and a negative density are both tried: one would divide by zero in a conversion, the other
// would quietly change the sign.
INSTANTIATE_TEST_SUITE_P(Densities, ZoneFluidWithoutDensityFromAFile, ::testing::Values(0.0, -998.0));

// A pipe rougher than the friction chart reaches is solved, with a comment
// in the review: the friction factor there is extrapolated.
TEST_F(CalculateCommand, APipeRougherThanTheChartIsSolvedWithAComment) {
  BuildValidLiquidLine(network);
  network.GetPipe(2).InnerDiameter_m = 0.154;
  // A roughness of 1.0 m in a bore of 0.154 m gives 1.0 / 0.154 = 6.4935, the figure in the
  // expected comment and far above the chart's 0.05. Being beyond the chart is remarked on, not
  // refused.
  network.GetPipe(2).InnerRoughness_m = 1.0;
  prompt.AnswerEverything = true;
  const TCalculateResult result = Run();
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved);
  EXPECT_TRUE(HasLine(log, "Comment:"));
  EXPECT_TRUE(HasLine(log,
                      "Pipe 2: Relative roughness (6.4935) is beyond the friction chart (above 0.05): the "
                      "friction factor is extrapolated."));
  EXPECT_FALSE(HasLine(log, "Pipe 1: Relative roughness"));
}

TEST_F(CalculateCommand, APipeWithinTheChartHasNoRoughnessComment) {
  BuildValidLiquidLine(network);
  // Set from the pipe's own bore, so the ratio is 0.049 whatever the builder's diameter is, just
  // under the 0.05 at which the comment starts.
  network.GetPipe(2).InnerRoughness_m = 0.049 * network.GetPipe(2).InnerDiameter_m;
  prompt.AnswerEverything = true;
  EXPECT_EQ(Run().Outcome, TCalculateOutcome::Solved);
  // Searches inside every line, since the comment would begin with the pipe's number and carry a
  // figure. On failure the offending line is printed.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("Relative roughness"), std::string::npos) << line;
}

}  // namespace
}  // namespace corvane
