// Liquid systems solved by the Newton method (linear theory, then Newton's
// refinement) or by linear theory alone, with calculation parameters set
// where the solve meets them, falls short of them on the way, or stops on
// them. The log never says "Balanced" of a balance that was not met; a loop
// balance looser than the final node balance is refined until the solution
// verifies; a stop that a parameter caused names it and its value, in the
// problem block and in the verdict after "Network was not solved.", with no
// other cause after it. A system whose method of solution is no longer
// supported names that alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engineering/number_format.h"
#include "network/calculate_command.h"
#include "support/calculated_run.h"
#include "support/scripted_prompt.h"
#include "support/solution_check.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::CalculateAsTheBatchAnswers;
using testing::LogHolds;
using testing::TCalculatedRun;
using testing::TScriptedPrompt;

const std::filesystem::path kLiquidExamples = std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "ExampleSystems";
constexpr const char* kLoopedDistribution = "General_LoopedWaterDistribution.cvn";

struct TLiquidParameter {
  TCalculationParameter Parameter;
  double Value;
};

struct TLiquidRun {
  TCalculatedRun Run;
  std::unique_ptr<TNetwork> Network;
};

// The example solved by its own method (or Method) with the parameters set,
// every question answered as the batch command answers it.
TLiquidRun CalculateLiquidExample(const char* example, const std::vector<TLiquidParameter>& parameters,
                                  std::optional<TMethodOfSolution> Method = std::nullopt) {
  TLiquidRun run;
  run.Network = std::make_unique<TNetwork>();
  TNetwork& network = *run.Network;
  TScriptedPrompt quiet;
  std::string error;
  EXPECT_TRUE(network.LoadSystemFile(kLiquidExamples / example, quiet, &error)) << error;
  if (Method) network.ConfigOptions.MethodOfSolution = *Method;
  for (const TLiquidParameter& p : parameters) network.ConfigOptions.CalculationParameters[p.Parameter] = p.Value;
  run.Run = CalculateAsTheBatchAnswers(network);
  return run;
}

// The number that follows Prefix at the start of Line ("Loops Balanced to
// 0.00000464 bar" gives 4.64e-6).
double FigureAfter(const std::string& Line, const std::string& Prefix) {
  return std::strtod(Line.c_str() + Prefix.size(), nullptr);
}

// Every balance the log calls balanced is within its tolerance as the log
// shows it (8 decimals): the Newton method's flow balance of 1e-6 kg/s and
// the loop balance of the parameter in force; every pass that fell short
// says by how much just before "Solution outside specified loop balance
// tolerance".
void ExpectNoBalanceClaimedThatWasNotMet(const std::vector<std::string>& log, double LoopBalance_bar) {
  constexpr double kShownHalfStep = 0.5e-8;
  const std::string flows = "Flows Balanced to ";
  const std::string loops = "Loops Balanced to ";
  for (std::size_t i = 0; i < log.size(); ++i) {
    const std::string& line = log[i];
    if (line.starts_with(flows)) {
      EXPECT_TRUE(line.ends_with(" kg/sec")) << line;
      EXPECT_LE(FigureAfter(line, flows), 1e-6 + kShownHalfStep) << line;
    }
    if (line.starts_with(loops)) {
      EXPECT_TRUE(line.ends_with(" bar")) << line;
      EXPECT_LE(FigureAfter(line, loops), LoopBalance_bar + kShownHalfStep) << line;
    }
    if (line.starts_with("Solution outside specified loop balance tolerance")) {
      ASSERT_GE(i, 2u);
      EXPECT_TRUE(log[i - 2].starts_with("Loops out of balance by ")) << log[i - 2];
      EXPECT_TRUE(log[i - 2].ends_with(" bar (Loop Head Balance " + FormatValue(12, LoopBalance_bar) + " bar)"))
          << log[i - 2];
    }
  }
}

// ---- Passes that fall short, and a solve that goes on to a solution ----

struct TShortPassCase {
  const char* Name;
  std::vector<TLiquidParameter> Parameters;
};

void PrintTo(const TShortPassCase& c, std::ostream* os) { *os << c.Name; }

class LiquidPassFallingShort : public ::testing::TestWithParam<TShortPassCase> {};

// The looped distribution example: the first pass makes no step (or one),
// so the linear-theory flows it starts from are what it reports: flows out
// by 1.4e-4 kg/s and loops by 5.1e-4 bar, against 1e-6 kg/s and 1e-5 bar.
// The later passes solve; nothing is named.
TEST_P(LiquidPassFallingShort, SaysByHowMuchAndSolves) {
  const TLiquidRun run = CalculateLiquidExample(kLoopedDistribution, GetParam().Parameters);
  const std::vector<std::string>& log = run.Run.Log;
  EXPECT_EQ(run.Run.Result.Outcome, TCalculateOutcome::Solved) << ::testing::PrintToString(log);
  ExpectNoBalanceClaimedThatWasNotMet(log, 1e-5);
  const auto outside = std::find_if(log.begin(), log.end(), [](const std::string& line) {
    return line.starts_with("Solution outside specified loop balance tolerance (using refinement delta=");
  });
  ASSERT_NE(outside, log.end());
  ASSERT_GE(outside - log.begin(), 3);
  EXPECT_EQ(*(outside - 3), "Flows out of balance by 0.000140671730 kg/sec (Flow Balance 0.000001000000 kg/sec)");
  EXPECT_EQ(*(outside - 2), "Loops out of balance by 0.000513376255 bar (Loop Head Balance 0.000010000000 bar)");
  EXPECT_EQ(*(outside - 1), " ");
  EXPECT_TRUE(LogHolds(log, ">>> Solution Verified."));
  for (const std::string& line : log) EXPECT_FALSE(line.starts_with("The calculation parameter \"")) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiquidPassFallingShort,
    ::testing::Values(
        TShortPassCase{"NoIterationsInitial", {{NewtonDarcyFromLinearMaxIterationsInitial, 0}}},
        TShortPassCase{"OneIterationInitial", {{NewtonDarcyFromLinearMaxIterationsInitial, 1}}},
        TShortPassCase{"HalfAnIterationInitial", {{NewtonDarcyFromLinearMaxIterationsInitial, 0.5}}},
        TShortPassCase{"SubnormalIterationsInitial", {{NewtonDarcyFromLinearMaxIterationsInitial, 1e-300}}},
        TShortPassCase{"NoStepInitial", {{NewtonDarcyFromLinearDeltaMultiperInitial, 0}}},
        TShortPassCase{"NoIterationsAtAll",
                       {{NewtonDarcyFromLinearMaxIterationsInitial, 0}, {NewtonDarcyFromLinearMaxIterationsFinal, 0}}},
        TShortPassCase{"NoStepAtAll",
                       {{NewtonDarcyFromLinearDeltaMultiperInitial, 0}, {NewtonDarcyFromLinearDeltaMultiperFinal, 0}}}),
    [](const ::testing::TestParamInfo<TShortPassCase>& info) { return info.param.Name; });

// A loop balance of nothing: every pass falls short by less than the log's
// eighth decimal, and says so with as many decimals as show it; the
// parameter is named.
TEST(LiquidPassFallingShort, ALoopBalanceOfNothingIsNeverSaidToBeMet) {
  const TLiquidRun run =
      CalculateLiquidExample(kLoopedDistribution, {{NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, 0}});
  const std::vector<std::string>& log = run.Run.Log;
  EXPECT_EQ(run.Run.Result.Outcome, TCalculateOutcome::NotSolved);
  for (const std::string& line : log) EXPECT_FALSE(line.starts_with("Loops Balanced")) << line;
  const auto shortfalls = std::count_if(log.begin(), log.end(), [](const std::string& line) {
    return line.starts_with("Loops out of balance by 0.0000000") &&
           line.ends_with(" bar (Loop Head Balance 0.000000000000 bar)") &&
           line.find_first_of("123456789", 24) < line.find(" bar");
  });
  EXPECT_EQ(shortfalls, 5) << ::testing::PrintToString(log);
  EXPECT_TRUE(LogHolds(log,
                       "It was stopped by the calculation parameter \"Flow Adjust -> Loop Head Balance Final bar\" "
                       "(0.000000000000)."));
}

// Loop balances above nothing that the Calculations tab still shows as zero
// (it shows 12 decimals): the passes fall short of the two tightest, say so
// against each with as many decimals as show it, and the stop names the
// parameter; a balance of 1e-14 bar the loops reach, and the solution
// verifies.
TEST(LiquidPassFallingShort, ALoopBalanceTheTabShowsAsZeroIsNeverSaidToBeMet) {
  struct TCase {
    double Loops_bar;
    const char* Shown;
    TCalculateOutcome Outcome;
  };
  for (const TCase& c : {TCase{1e-18, "0.000000000000000001", TCalculateOutcome::NotSolved},
                         TCase{1e-16, "0.0000000000000001", TCalculateOutcome::NotSolved},
                         TCase{1e-14, "0.00000000000001", TCalculateOutcome::Solved}}) {
    SCOPED_TRACE(c.Shown);
    const TLiquidRun run =
        CalculateLiquidExample(kLoopedDistribution, {{NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, c.Loops_bar}});
    const std::vector<std::string>& log = run.Run.Log;
    EXPECT_EQ(run.Run.Result.Outcome, c.Outcome) << ::testing::PrintToString(log);
    const std::string against = std::string(" bar (Loop Head Balance ") + c.Shown + " bar)";
    const auto shortfalls = std::count_if(
        log.begin(), log.end(), [&](const std::string& line) { return line.starts_with("Loops out of balance by "); });
    for (const std::string& line : log) {
      if (line.starts_with("Loops out of balance by ")) {
        EXPECT_TRUE(line.ends_with(against)) << line;
      }
    }
    const bool named = LogHolds(log,
                                "It was stopped by the calculation parameter \"Flow Adjust -> Loop Head Balance "
                                "Final bar\" (0.000000000000).");
    if (c.Outcome == TCalculateOutcome::NotSolved) {
      for (const std::string& line : log) EXPECT_FALSE(line.starts_with("Loops Balanced")) << line;
      EXPECT_EQ(shortfalls, 5) << ::testing::PrintToString(log);
      EXPECT_TRUE(named);
    } else {
      EXPECT_EQ(shortfalls, 0) << ::testing::PrintToString(log);
      EXPECT_FALSE(named);
      EXPECT_TRUE(LogHolds(log, ">>> Solution Verified."));
    }
  }
}

// ---- A loop balance looser than the final node balance ----

struct TLooseCase {
  const char* Example;
  double LoopBalance_bar;
};

void PrintTo(const TLooseCase& c, std::ostream* os) { *os << c.Example << " " << c.LoopBalance_bar; }

class LiquidLooseLoopBalance : public ::testing::TestWithParam<TLooseCase> {};

// Loops balanced to within 0.001 or 0.1 bar leave the node pressures out
// by more than the final node balance (1.8e-5 bar): the solution is refined
// with a loop tolerance below the balance the loops already hold, until it
// verifies. The verification's own figure and an independent check of
// every cycle's energy balance hold it to the final node balance.
TEST_P(LiquidLooseLoopBalance, IsRefinedUntilTheSolutionVerifies) {
  const TLooseCase& c = GetParam();
  const TLiquidRun run =
      CalculateLiquidExample(c.Example, {{NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, c.LoopBalance_bar}});
  const std::vector<std::string>& log = run.Run.Log;
  TNetwork& network = *run.Network;
  ASSERT_EQ(run.Run.Result.Outcome, TCalculateOutcome::Solved) << ::testing::PrintToString(log);
  ExpectNoBalanceClaimedThatWasNotMet(log, c.LoopBalance_bar);
  EXPECT_TRUE(LogHolds(log, ">>> Solution Verified."));
  const double nodeBalance_bar = network.ConfigOptions.NodeBalancingToleranceFinal_bar;
  EXPECT_LE(network.HighestPressureBalancingToleranceFinal_bar, nodeBalance_bar);
  const testing::TSolutionResiduals residuals = testing::CheckSolution(network);
  EXPECT_LE(residuals.Energy_bar, nodeBalance_bar);
  EXPECT_LE(residuals.Continuity_m3s * network.ZoneFluid(1).density_kgs_m3, 1e-6);
  // Each refinement asks for a balance below the one the loops held.
  const std::string refining = "Refining with the loop balance tolerance set to ";
  const std::string balanced = "Loops Balanced to ";
  double held_bar = -1;
  int refinements = 0;
  for (const std::string& line : log) {
    if (line.starts_with(balanced)) held_bar = FigureAfter(line, balanced);
    if (!line.starts_with(refining)) continue;
    ++refinements;
    ASSERT_GT(held_bar, 0) << line;
    EXPECT_LT(FigureAfter(line, refining), held_bar) << line;
  }
  EXPECT_GE(refinements, 1);
  for (const std::string& line : log) EXPECT_FALSE(line.starts_with("The calculation parameter \"")) << line;
  for (const std::string& question : run.Run.Questions) EXPECT_EQ(question.find("NOT VALID"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Examples, LiquidLooseLoopBalance,
                         ::testing::Values(TLooseCase{"Common_PumpedTankTransfer.cvn", 0.001},
                                           TLooseCase{"Common_PumpedTankTransfer.cvn", 0.1},
                                           TLooseCase{"General_ControlValves.cvn", 0.001},
                                           TLooseCase{"General_ControlValves.cvn", 0.1},
                                           TLooseCase{kLoopedDistribution, 0.001}, TLooseCase{kLoopedDistribution, 0.1},
                                           TLooseCase{"General_PressureLossComponents.cvn", 0.001},
                                           TLooseCase{"General_PressureLossComponents.cvn", 0.1}));

// The refinement's loop tolerance: a tenth of the one before, or less,
// until it lies below the balance the loops hold; none when they hold a
// balance of nothing, or one no number gives.
TEST(LiquidLooseLoopBalance, RefinementToleranceLiesBelowTheBalanceHeld) {
  EXPECT_DOUBLE_EQ(TNetwork::FinalBalanceRefinementTolerance(1e-5, 8.88e-6), 1e-6);
  EXPECT_DOUBLE_EQ(TNetwork::FinalBalanceRefinementTolerance(1e-3, 2.425e-5), 1e-5);
  EXPECT_DOUBLE_EQ(TNetwork::FinalBalanceRefinementTolerance(0.1, 2.425e-5), 1e-5);
  EXPECT_DOUBLE_EQ(TNetwork::FinalBalanceRefinementTolerance(2.0, 2.425e-5), 2e-5);
  EXPECT_DOUBLE_EQ(TNetwork::FinalBalanceRefinementTolerance(1e-5, 1e-6), 1e-7);
  EXPECT_EQ(TNetwork::FinalBalanceRefinementTolerance(1e-5, 0), 0);
  EXPECT_EQ(TNetwork::FinalBalanceRefinementTolerance(1e-5, 1e-310), 0);
  EXPECT_EQ(TNetwork::FinalBalanceRefinementTolerance(1e-5, std::numeric_limits<double>::quiet_NaN()), 0);
}

// ---- Stops a parameter causes ----

constexpr const char* kSettleWhy =
    ", which the Calculations tab shows as zero: linear theory takes a flow as settled only when it changes from "
    "one pass to the next by no more than one of its two stop values, so with both at zero none settled.";
constexpr const char* kAmendAboveZero =
    "Please amend it on the Calculations tab of the configuration options to a value above zero, or press \"Reset "
    "to Default Values\" there.";

// The log from its first ">>> PROBLEM:" that names a calculation parameter
// to the review that follows the verdict, blank lines left out.
std::vector<std::string> FromTheParameterProblem(const std::vector<std::string>& log) {
  const std::string rule(123, '-');
  std::vector<std::string> lines;
  for (std::size_t i = 0; i + 1 < log.size(); ++i) {
    if (log[i] != ">>> PROBLEM:" || !log[i + 1].starts_with("The calculation parameter \"")) continue;
    for (std::size_t k = i; k < log.size() && log[k] != rule; ++k) {
      if (log[k] != " ") lines.push_back(log[k]);
    }
    break;
  }
  return lines;
}

// The review after the verdict: from "Checking Network..." to its closing
// rule, blank lines left out.
std::vector<std::string> TheReview(const std::vector<std::string>& log) {
  const std::string rule(123, '-');
  std::vector<std::string> lines;
  auto at = std::find(log.begin(), log.end(), std::string("Checking Network..."));
  for (; at != log.end() && *at != rule; ++at) {
    if (*at != " ") lines.push_back(*at);
  }
  return lines;
}

// Linear theory alone with both stop values of its settle test at zero: no
// flow settles from any start value. Both are named, and the review asks
// for no pressure reference for joints that the tanks reach.
TEST(LiquidSolveStoppedByAParameter, LinearTheoryWithBothStopValuesAtZero) {
  const TLiquidRun run = CalculateLiquidExample(
      kLoopedDistribution,
      {{LinearTheoryFlowBalanceStopAdjustKgPerSec, 0}, {LinearTheoryFlowBalanceStopRatioKgPerSec, 0}},
      TMethodOfSolution::LinearTheoryOnly);
  EXPECT_EQ(run.Run.Result.Outcome, TCalculateOutcome::NotSolved);
  const std::string adjust = CalculationParameterNames[LinearTheoryFlowBalanceStopAdjustKgPerSec];
  const std::string ratio = CalculationParameterNames[LinearTheoryFlowBalanceStopRatioKgPerSec];
  EXPECT_EQ(FromTheParameterProblem(run.Run.Log),
            (std::vector<std::string>{
                ">>> PROBLEM:",
                "The calculation parameter \"" + adjust + "\" is 0.000000" + kSettleWhy,
                kAmendAboveZero,
                "The calculation parameter \"" + ratio + "\" is 0.000000" + kSettleWhy,
                kAmendAboveZero,
                "Network was not solved.",
                "It was stopped by the calculation parameters \"" + adjust + "\" (0.000000000000) and \"" + ratio +
                    "\" (0.000000000000).",
            }));
  EXPECT_EQ(TheReview(run.Run.Log),
            (std::vector<std::string>{"Checking Network...", "Check completed. Nothing further to report."}));
  // Either stop value alone lets the flows settle.
  for (const TCalculationParameter alone :
       {LinearTheoryFlowBalanceStopAdjustKgPerSec, LinearTheoryFlowBalanceStopRatioKgPerSec}) {
    const TLiquidRun one =
        CalculateLiquidExample(kLoopedDistribution, {{alone, 0}}, TMethodOfSolution::LinearTheoryOnly);
    EXPECT_NE(one.Run.Result.Outcome, TCalculateOutcome::NotSolved);
    EXPECT_TRUE(FromTheParameterProblem(one.Run.Log).empty());
  }
}

// ---- A method of solution no longer supported ----

// The out-flow estimate method, read from a system file that holds it:
// the information box and the verdicts name the method alone; the tanks
// reach every joint, so no pressure reference is asked for.
TEST(LiquidMethodNoLongerSupported, IsNamedAlone) {
  const testing::TTempFolder folder;
  const std::filesystem::path file = folder.Path() / "OutFlowEstimate.cvn";
  {
    TNetwork saved;
    TScriptedPrompt quiet;
    std::string error;
    ASSERT_TRUE(saved.LoadSystemFile(kLiquidExamples / kLoopedDistribution, quiet, &error)) << error;
    saved.ConfigOptions.MethodOfSolution = TMethodOfSolution::EstimateDischargeNewtonOnly;
    ASSERT_TRUE(saved.SaveSystemFile(file, &error)) << error;
  }
  TLiquidRun run;
  run.Network = std::make_unique<TNetwork>();
  TScriptedPrompt quiet;
  std::string error;
  ASSERT_TRUE(run.Network->LoadSystemFile(file, quiet, &error)) << error;
  ASSERT_EQ(run.Network->ConfigOptions.MethodOfSolution, TMethodOfSolution::EstimateDischargeNewtonOnly);
  run.Run = CalculateAsTheBatchAnswers(*run.Network);
  EXPECT_EQ(run.Run.Result.Outcome, TCalculateOutcome::NotSolved);
  ASSERT_FALSE(run.Run.Questions.empty());
  EXPECT_EQ(run.Run.Questions.back(), "MethodOfSolution=EstimateDischargeNewtonOnly no longer supported.\r\r");
  const std::string methodLine =
      "The method of solution \"Non-Compressible Flow [Est Out-Flow]\" is no longer supported: please choose another "
      "on the Calculations tab of the configuration options.";
  const std::vector<std::string>& log = run.Run.Log;
  const auto summary = std::find(log.begin(), log.end(), std::string("SYSTEM WAS NOT SOLVED."));
  ASSERT_NE(summary, log.end());
  ASSERT_LT(summary + 2, log.end());
  EXPECT_EQ(*(summary + 2), methodLine);
  const auto verdict = std::find(log.begin(), log.end(), std::string("Network was not solved."));
  ASSERT_NE(verdict, log.end());
  ASSERT_LT(verdict + 2, log.end());
  EXPECT_EQ(*(verdict + 2), methodLine);
  EXPECT_EQ(TheReview(log),
            (std::vector<std::string>{"Checking Network...", "Check completed. Nothing further to report."}));
  for (const std::string& line : log) {
    EXPECT_EQ(line.find("over-controlled"), std::string::npos) << line;
    EXPECT_EQ(line.find("Pressure Reference"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace corvane
