// Calculation parameters that the Calculations tab takes but no solve can
// meet (a tolerance or a step multiplier the tab shows as zero, a count
// below 1) reach the solve, which ends not solved: its log names the
// parameter by its title, as the refusals of parameters do, and says what to
// amend, instead of ending with nothing named.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "network/calculate_command.h"
#include "network/model_questions.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TRecordingLog;
using testing::TScriptedPrompt;

const std::filesystem::path kStopData = CORVANE_SOURCE_DATA_DIR;
constexpr const char* kCalculationStoppedLine = "*** Calculation Stopped. System was not solved.";

// Water pumped between two tanks, by the Newton method.
constexpr const char* kStopPumped = "ExampleSystems/Common_PumpedTankTransfer.cvn";
// Air, by compressible node adjustment.
constexpr const char* kStopAir = "ExampleSystemsCompressible/Gases_CompressedAirRingMain.cvn";

struct TStopRun {
  TCalculateResult Result;
  std::vector<std::string> Log;
};

TStopRun CalculateWithParameter(const char* example, TMethodOfSolution method, TCalculationParameter parameter,
                                double value, int recalculations = 0) {
  TStopRun run;
  TNetwork network;
  TScriptedPrompt quiet;
  std::string error;
  EXPECT_TRUE(network.LoadSystemFile(kStopData / example, quiet, &error)) << error;
  network.ConfigOptions.MethodOfSolution = method;
  network.ConfigOptions.CalculationParameters[parameter] = value;
  if (recalculations > 0) {
    network.ConfigOptions.CalculationParameters[CompressibleFlowAdjustMaxFullSystemRecalculations] = recalculations;
  }
  TProgramTables tables;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  // The batch command's answer to an offer to relax a balance.
  prompt.AnswerNoContaining = {kRelaxLoopBalanceQuestion, kRelaxFlowBalanceQuestion};
  TRecordingLog log;
  TRecordingLog privateLog;
  run.Result = RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr, TCalculateOptions{});
  run.Log = log.Lines();
  return run;
}

// A gas stage's line before the parameters: what it reached when it stopped.
bool IsStageLine(const std::string& line) {
  return line.starts_with("The node adjustment stopped with ") || line.starts_with("The flow adjustment stopped with ");
}

// The lines of the log from the first that names a calculation parameter to
// "Network was not solved." (or the stopped line of a calculation stopped by
// declining to relax a balance), blank lines left out, with the problem
// heading before it; a gas stage's line of what it reached is left out.
std::vector<std::string> ParameterLines(const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  auto at = std::find_if(log.begin(), log.end(),
                         [](const std::string& line) { return line.starts_with("The calculation parameter \""); });
  auto heading = at;
  if (heading != log.begin() && heading != log.end() && IsStageLine(*(heading - 1))) --heading;
  if (heading != log.begin() && heading != log.end() && *(heading - 1) == ">>> PROBLEM:")
    lines.push_back(*(heading - 1));
  for (; at != log.end() && *at != "Network was not solved." && *at != kCalculationStoppedLine; ++at) {
    if (*at != " ") lines.push_back(*at);
  }
  return lines;
}

std::string ParameterStopLine(TCalculationParameter parameter, const std::string& value, const std::string& why) {
  return std::string("The calculation parameter \"") + CalculationParameterNames[parameter] + "\" is " + value + why;
}

constexpr const char* kToleranceWhy =
    ", which the Calculations tab shows as zero: the solve could not balance its equations to within it.";
constexpr const char* kCountWhy = ", a count below 1: the solve made none of them.";
constexpr const char* kMultiplierWhy =
    ", which the Calculations tab shows as zero: every adjustment of the solve is multiplied by it, so none moved "
    "the solution towards a balance.";
constexpr const char* kAboveZeroAdvice =
    "Please amend it on the Calculations tab of the configuration options to a value above zero, or press \"Reset "
    "to Default Values\" there.";
constexpr const char* kOneOrMoreAdvice =
    "Please amend it on the Calculations tab of the configuration options to 1 or more, or press \"Reset to Default "
    "Values\" there.";

struct TStopCase {
  const char* name;
  const char* example;
  TMethodOfSolution method;
  TCalculationParameter parameter;
  double value;
  std::string shown;
  const char* why;
  const char* advice;
  // The flow adjustment's recalculations, when not the file's: a tolerance
  // no solve can meet runs every one of them to its last iteration, and one
  // ends the solve the same way.
  int recalculations = 0;
  // The iteration got no closer and the offer to relax the balance it did
  // not meet was declined, which stops the calculation.
  TCalculateOutcome outcome = TCalculateOutcome::NotSolved;
};

class SolveStoppedByAParameter : public ::testing::TestWithParam<TStopCase> {};

TEST_P(SolveStoppedByAParameter, NamesItInTheNotSolvedLines) {
  const TStopCase& c = GetParam();
  const TStopRun run = CalculateWithParameter(c.example, c.method, c.parameter, c.value, c.recalculations);
  EXPECT_EQ(run.Result.Outcome, c.outcome);
  const std::vector<std::string> expected = {">>> PROBLEM:", ParameterStopLine(c.parameter, c.shown, c.why), c.advice};
  EXPECT_EQ(ParameterLines(run.Log), expected);
  EXPECT_EQ(std::count(run.Log.begin(), run.Log.end(), std::string("Network was not solved.")), 1);
}

constexpr TMethodOfSolution kNewton = TMethodOfSolution::LinearTheoryThenNewton;
constexpr TMethodOfSolution kNodeAdjust = TMethodOfSolution::CompressibleNodeAdjust;
constexpr TMethodOfSolution kFlowAdjust = TMethodOfSolution::CompressibleFlowAdjust;

INSTANTIATE_TEST_SUITE_P(
    Cases, SolveStoppedByAParameter,
    ::testing::Values(
        // The loops never balance to within nothing, however long the
        // Newton refinement runs.
        TStopCase{"LoopHeadBalanceOfZero", kStopPumped, kNewton, NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, 0,
                  "0.000000", kToleranceWhy, kAboveZeroAdvice},
        TStopCase{"LoopHeadBalanceOf1e300", kStopPumped, kNewton, NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar,
                  1e-300, "0.000000", kToleranceWhy, kAboveZeroAdvice},
        TStopCase{"SubnormalLoopHeadBalance", kStopPumped, kNewton, NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar,
                  5e-324, "0.000000", kToleranceWhy, kAboveZeroAdvice},
        TStopCase{"LoopHeadBalanceOf1e16", kStopPumped, kNewton, NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, 1e-16,
                  "0.000000", kToleranceWhy, kAboveZeroAdvice},
        // The Newton estimates of the gas methods stop there too.
        TStopCase{"GasLoopHeadBalanceOfZero", kStopAir, kNodeAdjust, NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, 0,
                  "0.000000", kToleranceWhy, kAboveZeroAdvice},
        // No recalculation of the system at all.
        TStopCase{"NoRecalculations", kStopAir, kNodeAdjust, CompressibleNodeAdjustMaxFullSystemRecalculations, 0,
                  "0.000000", kCountWhy, kOneOrMoreAdvice},
        TStopCase{"HalfARecalculation", kStopAir, kNodeAdjust, CompressibleNodeAdjustMaxFullSystemRecalculations, 0.5,
                  "0.500000", kCountWhy, kOneOrMoreAdvice},
        TStopCase{"SubnormalRecalculations", kStopAir, kNodeAdjust, CompressibleNodeAdjustMaxFullSystemRecalculations,
                  5e-324, "0.000000", kCountWhy, kOneOrMoreAdvice},
        // The joints' flows never balance to within nothing; a multiplier
        // of nothing moves no node pressure.
        TStopCase{"NodeAdjustFlowBalanceOfZero", kStopAir, kNodeAdjust, CompressibleNodeAdjustMinFlowBalanceKgPerSec, 0,
                  "0.000000", kToleranceWhy, kAboveZeroAdvice},
        TStopCase{"NodeAdjustFlowBalanceOf1e300", kStopAir, kNodeAdjust, CompressibleNodeAdjustMinFlowBalanceKgPerSec,
                  1e-300, "0.000000", kToleranceWhy, kAboveZeroAdvice},
        TStopCase{"NodeAdjustMultiplierOfZero", kStopAir, kNodeAdjust, CompressibleNodeAdjustDeltaMultiperFinal, 0,
                  "0.000000", kMultiplierWhy, kAboveZeroAdvice},
        TStopCase{"SubnormalNodeAdjustMultiplier", kStopAir, kNodeAdjust, CompressibleNodeAdjustDeltaMultiperFinal,
                  5e-324, "0.000000", kMultiplierWhy, kAboveZeroAdvice},
        // The flow adjustment's own.
        TStopCase{"NoFlowAdjustRecalculations", kStopAir, kFlowAdjust,
                  CompressibleFlowAdjustMaxFullSystemRecalculations, 0, "0.000000", kCountWhy, kOneOrMoreAdvice},
        TStopCase{"FlowAdjustLoopHeadBalanceOfZero", kStopAir, kFlowAdjust,
                  CompressibleFlowAdjustMinLoopHeadBalanceFinalBar, 0, "0.000000", kToleranceWhy, kAboveZeroAdvice, 1},
        TStopCase{"FlowAdjustFlowBalanceOfZero", kStopAir, kFlowAdjust, CompressibleFlowAdjustMinFlowBalanceKgPerSec, 0,
                  "0.000000", kToleranceWhy, kAboveZeroAdvice, 1},
        TStopCase{"FlowAdjustMultiplierOfZero", kStopAir, kFlowAdjust, CompressibleFlowAdjustDeltaMultiperFinal, 0,
                  "0.000000", kMultiplierWhy, kAboveZeroAdvice, 0, TCalculateOutcome::Stopped},
        TStopCase{"NoFlowAdjustIterations", kStopAir, kFlowAdjust, CompressibleFlowAdjustMaxIterationsFinal, 0,
                  "0.000000", kCountWhy, kOneOrMoreAdvice}),
    [](const ::testing::TestParamInfo<TStopCase>& info) { return info.param.name; });

// Values the solve meets: the examples solve and no parameter is named. A
// tolerance the tab shows as zero is met where the arithmetic balances the
// equations that closely, so it is not refused before the solve.
struct TMetCase {
  const char* name;
  const char* example;
  TMethodOfSolution method;
  TCalculationParameter parameter;
  double value;
};

class SolveMeetsAParameter : public ::testing::TestWithParam<TMetCase> {};

TEST_P(SolveMeetsAParameter, AndNamesNone) {
  const TMetCase& c = GetParam();
  const TStopRun run = CalculateWithParameter(c.example, c.method, c.parameter, c.value);
  EXPECT_EQ(run.Result.Outcome, TCalculateOutcome::Solved);
  EXPECT_TRUE(ParameterLines(run.Log).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SolveMeetsAParameter,
                         ::testing::Values(TMetCase{"NodeAdjustStopPressureOfItsDefault", kStopAir, kNodeAdjust,
                                                    CompressibleNodeAdjustStopAdjustPBar, 1e-12},
                                           // The stop pressure only ends the adjustments sooner or later.
                                           TMetCase{"NodeAdjustStopPressureOfZero", kStopAir, kNodeAdjust,
                                                    CompressibleNodeAdjustStopAdjustPBar, 0},
                                           TMetCase{"OneRecalculation", kStopAir, kNodeAdjust,
                                                    CompressibleNodeAdjustMaxFullSystemRecalculations, 1},
                                           TMetCase{"NewtonIterationsOfZero", kStopPumped, kNewton,
                                                    NewtonDarcyFromLinearMaxIterationsFinal, 0},
                                           TMetCase{"LoopHeadBalanceJustBelowTheTabsLastDecimal", kStopPumped, kNewton,
                                                    NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, 0.4e-12}),
                         [](const ::testing::TestParamInfo<TMetCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane
