// Errors inside a solve, through the Calculate command as every caller runs
// it: an error raised inside the solve, or in the command's own steps around
// it, ends it not solved with the node or pipe where it arose named in the
// log and the result, and never passes on.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "network/calculate_command.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TRecordingLog;
using testing::TScriptedPrompt;

const std::filesystem::path kNamedErrorsData = CORVANE_SOURCE_DATA_DIR;

// Node 2 "Dryer outlet" is the first joint of the ring main.
constexpr const char* kErrorsAirRingMain = "ExampleSystemsCompressible/Gases_CompressedAirRingMain.cvn";
// Node 2 "Pump suction" is the first joint; pipe 2 "Pump discharge" the first
// pipe that the review of the solution looks at closely.
constexpr const char* kErrorsPumpedTransfer = "ExampleSystems/Common_PumpedTankTransfer.cvn";

constexpr const char* kErrorsNoSizeTables = "Cannot automatically check and update fitting sizes.";

struct TCalculateRun {
  TCalculateResult Result;
  std::vector<std::string> Log;
};

// Runs the command on the shipped example; `options` gets the test's hooks.
TCalculateRun CalculateShipped(const char* example, const std::function<void(TNetwork&, TCalculateOptions&)>& hook,
                               TScriptedPrompt& prompt) {
  TCalculateRun run;
  TNetwork network;
  TScriptedPrompt quiet;
  std::string error;
  EXPECT_TRUE(network.LoadSystemFile(kNamedErrorsData / example, quiet, &error)) << error;
  TCalculateOptions options;
  hook(network, options);
  TProgramTables tables;
  TRecordingLog log;
  TRecordingLog privateLog;
  EXPECT_NO_THROW(run.Result = RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr, options));
  run.Log = log.Lines();
  return run;
}

// The log line after `line`, or "" when `line` is not there.
std::string LineAfter(const std::vector<std::string>& log, const std::string& line) {
  const auto at = std::find(log.begin(), log.end(), line);
  return at == log.end() || at + 1 == log.end() ? std::string() : *(at + 1);
}

// ---- Errors inside the solve and around it ----

// Values that pass every check before the solve and then fail inside it are
// made in the solve step itself, as a value the checks do not know would.
using TSabotage = std::function<void(TNetwork&, TCalculateOptions&)>;

TSabotage BeforeTheSolve(void (*edit)(TNetwork&)) {
  return [edit](TNetwork&, TCalculateOptions& options) {
    options.Solve = [edit](TNetwork& n, bool& solved, bool& solutionOk, ILogSink& log, ILogSink& privateLog,
                           IPrompt& prompt) {
      edit(n);
      n.SolveNetwork(solved, solutionOk, log, privateLog, prompt);
    };
  };
}

TSabotage AfterTheSolve(void (*edit)(TNetwork&)) {
  return [edit](TNetwork& network, TCalculateOptions& options) {
    options.AfterSolve = [edit, &network] { edit(network); };
  };
}

struct TErrorCase {
  const char* name;
  const char* example;
  TSabotage sabotage;
  std::string problem;  // the line after ">>> PROBLEM:"
  int pipeId;
  int nodeId;
};

class CalculateEndsAnErrorNotSolved : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(CalculateEndsAnErrorNotSolved, NamingWhereItArose) {
  const TErrorCase& c = GetParam();
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  const TCalculateRun run = CalculateShipped(c.example, c.sabotage, prompt);
  EXPECT_EQ(run.Result.Outcome, TCalculateOutcome::NotSolved);
  EXPECT_FALSE(run.Result.Solved);
  EXPECT_EQ(LineAfter(run.Log, ">>> PROBLEM:"), c.problem);
  EXPECT_EQ(run.Result.ZoomToPipeId, c.pipeId);
  EXPECT_EQ(run.Result.ZoomToNodeId, c.nodeId);
  EXPECT_EQ(std::count(run.Log.begin(), run.Log.end(), std::string(kUnexpectedSolveErrorLine)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateEndsAnErrorNotSolved,
    ::testing::Values(
        // The demand of the first joint cannot be worked out at the zone's
        // state: the equations stop there.
        TErrorCase{"GasBelowAVacuumInTheSolve", kErrorsAirRingMain,
                   BeforeTheSolve([](TNetwork& n) { n.ZoneFluid(1).pressure_bar_g = -10; }),
                   "The calculation was ended by an error at Node 2, Dryer outlet: Conversion failed : invalid zero "
                   "density",
                   0, 2},
        TErrorCase{"GasAtNoAtmosphereInTheSolve", kErrorsAirRingMain,
                   BeforeTheSolve([](TNetwork& n) { n.ConfigOptions.Atmosphere_bar_a = 0; }),
                   "The calculation was ended by an error at Node 2, Dryer outlet: Conversion failed : SCMH_To_kgsec "
                   "invalid less than 0 bar a pressures",
                   0, 2},
        TErrorCase{"LiquidOfNoDensityInTheSolve", kErrorsPumpedTransfer,
                   BeforeTheSolve([](TNetwork& n) { n.ZoneFluid(1).density_kgs_m3 = 0; }),
                   "The calculation was ended by an error at Node 2, Pump suction: Conversion failed : kgsec_To_SCMH "
                   "invalid zero standard density",
                   0, 2},
        // The review of the solution, after the solve.
        TErrorCase{"LiquidOfNoDensityInTheReview", kErrorsPumpedTransfer,
                   AfterTheSolve([](TNetwork& n) { n.ZoneFluid(1).density_kgs_m3 = 0; }),
                   "The calculation was ended by an error at Pipe 2, Pump discharge: Conversion failed : invalid zero "
                   "density",
                   2, 0}),
    [](const ::testing::TestParamInfo<TErrorCase>& info) { return info.param.name; });

// An error of a caller's own step inside the command names nothing, and
// still ends it not solved; the caller's after-solve step runs once.
TEST(CalculateEndsAnErrorNotSolved, RaisedByTheCallersStepsItNamesNothing) {
  int afterSolve = 0;
  TScriptedPrompt quiet;
  quiet.ExpectContaining(TMsgDlgType::mtWarning, kErrorsNoSizeTables);
  const TCalculateRun run = CalculateShipped(
      kErrorsPumpedTransfer,
      [&](TNetwork&, TCalculateOptions& options) {
        options.BeforeSolve = [] { throw std::runtime_error("The calculating panel is gone"); };
        options.AfterSolve = [&] { ++afterSolve; };
      },
      quiet);
  EXPECT_EQ(run.Result.Outcome, TCalculateOutcome::NotSolved);
  EXPECT_EQ(afterSolve, 1);
  EXPECT_EQ(run.Result.ZoomToPipeId, 0);
  EXPECT_EQ(run.Result.ZoomToNodeId, 0);
  EXPECT_EQ(std::count(run.Log.begin(), run.Log.end(), std::string(kUnexpectedSolveErrorLine)), 1);
}

}  // namespace
}  // namespace corvane
