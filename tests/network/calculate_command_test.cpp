// The Calculate command end to end without a window: the refusals, the
// method reconciled with the fluids, the option that solves a network as it
// stands, the outcomes of the solve and the places of the window's steps.

#include "network/calculate_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/broken_networks.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::BuildValidGasLine;
using testing::BuildValidLiquidLine;
using testing::TRecordingLog;
using testing::TScriptedPrompt;

constexpr const char* kNoTablesFragment = "Nominal Size Data was not loaded on start up.";

class CountingPump : public IMessagePump {
 public:
  void ProcessMessages() override { ++count; }
  int count = 0;
};

bool HasLine(const TRecordingLog& log, const std::string& line) {
  return std::find(log.Lines().begin(), log.Lines().end(), line) != log.Lines().end();
}

class CalculateCommand : public ::testing::Test {
 protected:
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
  network.GetPipe(2).FluidZoneIndex = 2;
  log.Add("an earlier solve");
  prompt.Expect(TMsgDlgType::mtInformation, kMixedFluidsRefusal);
  TCalculateOptions options;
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
  for (const testing::TBrokenNetwork& b : testing::BrokenNetworks())
    if (b.Name == "zero_length_pipe") broken = &b;
  ASSERT_NE(broken, nullptr);
  broken->Build(network);
  prompt.Expect(TMsgDlgType::mtInformation, broken->Message);
  TCalculateOptions options;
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
  options.AfterSystemCheck = [&] { steps.push_back("after check: " + log.Line(log.Count() - 1)); };
  options.BeforeSolve = [&] { steps.push_back("before solve: " + log.Line(log.Count() - 2)); };
  const TCalculateResult result = Run(options);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved);
  EXPECT_FALSE(result.MethodOfSolutionChanged);
  EXPECT_TRUE(network.solvedSuccessful);
  EXPECT_EQ(steps, (std::vector<std::string>{"after check: System check complete.",
                                             "before solve: Solving Network equations..."}));
  EXPECT_TRUE(HasLine(log, "Calculation Engine:"));
  EXPECT_EQ(log.Line(log.Count() - 1), " ");
  EXPECT_GT(pump.count, 0);
  EXPECT_TRUE(prompt.AllAnswered());
}

TEST_F(CalculateCommand, WithoutChecksAndCorrectionsTheNetworkIsSolvedAsItStands) {
  BuildValidLiquidLine(network);
  network.GetPipe(1).Length_m = 0.5;
  network.GetNode(1).Elevation_m = 10.0;  // longer fall than the pipe: asked about with the checks on
  TCalculateOptions options;
  options.ChecksAndCorrections = false;
  options.Solve = [](TNetwork& n, bool& solved, bool& ok, ILogSink&, ILogSink&, IPrompt&) {
    solved = ok = true;
    testing::MarkAllNodePressuresSet(n);
  };
  EXPECT_EQ(Run(options).Outcome, TCalculateOutcome::Solved);
  EXPECT_DOUBLE_EQ(network.GetPipe(1).Length_m, 0.5);
}

TEST_F(CalculateCommand, ACompressibleMethodOnLiquidsIsChanged) {
  BuildValidLiquidLine(network);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleFlowAdjust;
  prompt.ExpectContaining(TMsgDlgType::mtWarning, kNoTablesFragment)
      .Expect(TMsgDlgType::mtWarning, kNotAllGasesForCompressibleWarning);
  const TCalculateResult result = Run();
  EXPECT_TRUE(result.MethodOfSolutionChanged);
  EXPECT_EQ(network.ConfigOptions.MethodOfSolution, TMethodOfSolution::LinearTheoryThenNewton);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved);
}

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
  network.ConfigOptions.UnitOfPressureLoss = unt_Bar_G;
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  prompt.ExpectContaining(TMsgDlgType::mtWarning, kNoTablesFragment);
  if (!c.methodGiven) prompt.Expect(TMsgDlgType::mtConfirmation, kUseCompressibleQuestion, c.answer);
  TCalculateOptions options;
  if (c.methodGiven) options.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  options.Solve = [](TNetwork&, bool& solved, bool& ok, ILogSink&, ILogSink&, IPrompt&) { solved = ok = true; };
  const TCalculateResult result = Run(options);
  EXPECT_EQ(result.MethodOfSolutionChanged, c.changed);
  EXPECT_EQ(network.ConfigOptions.MethodOfSolution,
            c.changed ? TMethodOfSolution::CompressibleNodeAdjust : TMethodOfSolution::LinearTheoryThenNewton);
  EXPECT_TRUE(prompt.AllAnswered());
}

INSTANTIATE_TEST_SUITE_P(Cases, CalculateCommandGasMethod,
                         ::testing::Values(TGasMethodCase{"Accepted", false, TModalResult::mrYes, true},
                                           TGasMethodCase{"Declined", false, TModalResult::mrNo, false},
                                           TGasMethodCase{"Given", true, TModalResult::mrNone, false}),
                         [](const ::testing::TestParamInfo<TGasMethodCase>& info) { return info.param.name; });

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
  options.Solve = [&](TNetwork& n, bool& solved, bool& ok, ILogSink&, ILogSink&, IPrompt&) {
    solved = c.solved;
    ok = c.solutionOk;
    n.StopCalculating = c.stop;
    if (solved) testing::MarkAllNodePressuresSet(n);
  };
  EXPECT_EQ(Run(options).Outcome, c.outcome);
  EXPECT_EQ(HasLine(log, "Network was not solved."), c.notSolvedLines);
}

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
  if (c.viewInvalid >= 0) {
    options.ViewInvalidSolution = [&] {
      ++asked;
      return c.viewInvalid == 1;
    };
  }
  const TCalculateResult result = Run(options);
  EXPECT_EQ(result.Outcome, c.outcome);
  EXPECT_EQ(result.Solved, c.solved);
  EXPECT_EQ(result.SolutionOk, c.solutionOk);
  EXPECT_EQ(result.ShowInvalid, c.showInvalid);
  EXPECT_EQ(asked, c.viewInvalid >= 0 && !c.solutionOk ? 1 : 0);
  EXPECT_EQ(HasLine(log, "Network was not solved."), c.notSolvedLines);
  EXPECT_EQ(HasLine(log, ">>> PROBLEM:"), !c.pressuresSet);
}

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

// Values no pipe or fluid can have are refused before every solve, with the
// pipe or the fluid zone named and the view sent to the pipe, whatever the
// checks and corrections would make of them.
struct TNonPhysicalCase {
  const char* name;
  void (*change)(TNetwork& network);
  std::string start;  // the refusal names the item first
  int zoomToPipeId;
};

class CalculateCommandNonPhysical : public CalculateCommand, public ::testing::WithParamInterface<TNonPhysicalCase> {};

TEST_P(CalculateCommandNonPhysical, IsRefusedWithTheItemNamed) {
  const TNonPhysicalCase& c = GetParam();
  BuildValidLiquidLine(network);
  c.change(network);
  prompt.AnswerEverything = true;
  bool solveRan = false;
  TCalculateOptions options;
  options.Solve = [&](TNetwork&, bool&, bool&, ILogSink&, ILogSink&, IPrompt&) { solveRan = true; };
  const TCalculateResult result = Run(options);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Refused);
  EXPECT_FALSE(solveRan);
  EXPECT_EQ(result.MessageString.rfind(c.start, 0), 0u) << result.MessageString;
  EXPECT_EQ(result.ZoomToPipeId, c.zoomToPipeId);
  EXPECT_EQ(result.ZoomToNodeId, 0);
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
                         "Pipe 2, P2, has an inside diameter of 0.0000 mm", 2},
        TNonPhysicalCase{"NegativeRoughness", [](TNetwork& n) { n.GetPipe(2).InnerRoughness_m = -1e-5; },
                         "Pipe 2, P2, has a negative roughness (-0.0100 mm)", 2},
        TNonPhysicalCase{"NegativeLength", [](TNetwork& n) { n.GetPipe(1).Length_m = -7; },
                         "Pipe 1, P1, has a negative length (-7.0000 m)", 1},
        TNonPhysicalCase{"NegativeLengthBelowAFall",
                         [](TNetwork& n) {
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
                         "Fluid zone 1, Water, has a temperature of -573.1500 °C", 1}),
    [](const ::testing::TestParamInfo<TNonPhysicalCase>& info) { return info.param.name; });

// A pipe rougher than the friction chart reaches is solved, with a comment
// in the review: the friction factor there is extrapolated.
TEST_F(CalculateCommand, APipeRougherThanTheChartIsSolvedWithAComment) {
  BuildValidLiquidLine(network);
  network.GetPipe(2).InnerDiameter_m = 0.154;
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
  network.GetPipe(2).InnerRoughness_m = 0.049 * network.GetPipe(2).InnerDiameter_m;
  prompt.AnswerEverything = true;
  EXPECT_EQ(Run().Outcome, TCalculateOutcome::Solved);
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("Relative roughness"), std::string::npos) << line;
}

}  // namespace
}  // namespace corvane
