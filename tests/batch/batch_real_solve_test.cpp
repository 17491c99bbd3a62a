// The batch with the network's own solve: a system that solves with a valid
// solution, and one whose solution is not valid; the same results on one
// thread and on many.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "batch/batch_solve.h"
#include "batch_test_support.h"
#include "engineering/file_io.h"
#include "engineering/number_format.h"
#include "support/broken_networks.h"
#include "support/grid_network.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TNetworkBuilder;

// Tank A (1 bar g at 10 m) -> J -> tank B (0 bar g at 0 m), water, two pipes
// of 100 m and 0.1 m bore, roughness 0.046 mm.
void BuildTwoTanks(TNetwork& network) {
  TNetworkBuilder b(network);
  const int a = b.Tank(100, 100, 1.0, 0.0, 10.0);
  const int j = b.Joint(300, 100, 5.0);
  const int t = b.Tank(500, 100, 0.0, 0.0, 0.0);
  b.Pipe(a, j, 100.0, 0.1, 4.6e-5);
  b.Pipe(j, t, 100.0, 0.1, 4.6e-5);
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
}

// A siphon over a crest 50 m above two open tanks at the same level: the
// crest would need a pressure far below absolute zero.
void BuildSiphon(TNetwork& network) {
  TNetworkBuilder b(network);
  const int a = b.Tank(100, 100, 0.0, 0.0, 0.0);
  const int crest = b.Joint(300, 100, 50.0);
  const int t = b.Tank(500, 100, 0.0, 0.0, -1.0);
  b.Pipe(a, crest, 100.0, 0.1, 4.6e-5);
  b.Pipe(crest, t, 100.0, 0.1, 4.6e-5);
}

class BatchSolve : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseShippedDataFolders(); }
  testing::TTempFolder folder;
};

TEST_F(BatchSolve, TwoTanksSolveWithAValidSolutionByTheAccurateMethod) {
  const fs::path file = folder.Path() / "two_tanks.cvn";
  testing::SaveSystem(&BuildTwoTanks, file);
  for (const std::string method : {"", "accurate"}) {
    double flow_m3s = 0;
    const TBatchSolveStep step = [&](TNetwork& n, bool& solved, bool& ok, ILogSink& log, ILogSink& privateLog,
                                     IPrompt& prompt) {
      SolveNetworkForBatch(n, solved, ok, log, privateLog, prompt);
      flow_m3s = n.GetPipe(1).FlowUncompressed_m3s;
    };
    std::vector<std::string> arguments = {file.string()};
    if (!method.empty()) arguments = {"--method", method, file.string()};
    const testing::TBatchRun run = testing::RunCommand(arguments, step);
    EXPECT_EQ(run.ExitCode, 0) << method << "\n" << run.Out << testing::ReadText(folder.Path() / "two_tanks.log");
    EXPECT_TRUE(std::find(run.OutLines.begin(), run.OutLines.end(), "Solved: " + file.string()) != run.OutLines.end());
    // 20.2176 m of head (10 m + 1 bar of water at 998 kg/m3) over 200 m of
    // pipe, Darcy-Weisbach with Colebrook-White friction, computed apart
    // with python3: 0.026176 m3/s (f = 0.01785, Re = 3.32e5).
    EXPECT_NEAR(flow_m3s, 0.026176, 0.026176 * 0.005) << method;
  }
}

// A gas line solves by both compressible methods, each with the file's own
// gas flow equation.
TEST_F(BatchSolve, AGasLineSolvesByTheCompressibleMethods) {
  const fs::path file = folder.Path() / "gas.cvn";
  testing::SaveSystem(&testing::BuildValidGasLine, file);
  for (const std::string method : {"", "node-adjust", "flow-adjust"}) {
    std::vector<std::string> arguments = {file.string()};
    if (!method.empty()) arguments = {"--method", method, file.string()};
    const testing::TBatchRun run = testing::RunCommand(arguments, &SolveNetworkForBatch);
    EXPECT_EQ(run.ExitCode, 0) << method << "\n" << run.Out << testing::ReadText(folder.Path() / "gas.log");
  }
}

// The linear approximation does not meet the verification's tolerance with
// the accurate friction losses.
TEST_F(BatchSolve, TwoTanksByTheLinearApproximationAreNotValid) {
  const fs::path file = folder.Path() / "two_tanks.cvn";
  testing::SaveSystem(&BuildTwoTanks, file);
  const testing::TBatchRun run = testing::RunCommand({"--method", "linear", file.string()}, &SolveNetworkForBatch);
  EXPECT_EQ(run.ExitCode, 1) << run.Out;
  EXPECT_TRUE(std::find(run.OutLines.begin(), run.OutLines.end(),
                        "*** System solved but SOLUTION NOT VALID: " + file.string()) != run.OutLines.end())
      << run.Out;
}

TEST_F(BatchSolve, ASolutionBelowAbsoluteZeroIsNotValid) {
  const fs::path file = folder.Path() / "siphon.cvn";
  testing::SaveSystem(&BuildSiphon, file);
  const testing::TBatchRun run = testing::RunCommand({file.string()}, &SolveNetworkForBatch);
  EXPECT_EQ(run.ExitCode, 1) << run.Out;
  EXPECT_TRUE(std::find(run.OutLines.begin(), run.OutLines.end(),
                        "*** System solved but SOLUTION NOT VALID: " + file.string()) != run.OutLines.end())
      << run.Out;
}

// A pump curve that no final flow value turns down: the batch, which answers
// Yes to the update where it is offered, is offered none, keeps the curve and
// solves on it, its log saying why.
class BatchSolveKeptCurve : public BatchSolve, public ::testing::WithParamInterface<double> {};

TEST_P(BatchSolveKeptCurve, KeepsTheCurveAndSolvesOnIt) {
  const fs::path file = folder.Path() / "lift.cvn";
  TNetwork network;
  testing::BuildPumpLiftLine(network, GetParam());
  testing::SaveSystem(network, file);
  TPumpPoints solvedOn;
  double flow_m3s = 0;
  const TBatchSolveStep step = [&](TNetwork& n, bool& solved, bool& ok, ILogSink& log, ILogSink& privateLog,
                                   IPrompt& prompt) {
    solvedOn = n.GetPipe(1).Pump->PumpPoints;
    SolveNetworkForBatch(n, solved, ok, log, privateLog, prompt);
    flow_m3s = n.GetPipe(1).FlowUncompressed_m3s;
  };
  const testing::TBatchRun run = testing::RunCommand({file.string()}, step);
  const std::string log = testing::ReadText(folder.Path() / "lift.log");
  EXPECT_EQ(run.ExitCode, 0) << run.Out << log;
  EXPECT_TRUE(std::find(run.OutLines.begin(), run.OutLines.end(), "Solved: " + file.string()) != run.OutLines.end())
      << run.Out;
  EXPECT_EQ(solvedOn.PointsCount, 6);
  EXPECT_DOUBLE_EQ(solvedOn.Points[5].Flow_m3s, 0.020);
  EXPECT_DOUBLE_EQ(solvedOn.Points[6].Flow_m3s, 0.025);
  EXPECT_DOUBLE_EQ(solvedOn.Points[6].Head_mHd, GetParam());
  EXPECT_NE(log.find("The pump Lift cannot be updated automatically: its head does not fall from point 5 to point 6, "
                     "so no final flow value can make its curve turn 'down'."),
            std::string::npos)
      << log;
  EXPECT_GT(flow_m3s, 0.020);
  EXPECT_LT(flow_m3s, 0.025);
}

INSTANTIATE_TEST_SUITE_P(LastHeads, BatchSolveKeptCurve, ::testing::Values(37.5, 37.6),
                         [](const ::testing::TestParamInfo<double>& info) {
                           return std::string(info.param == 37.5 ? "Flat" : "Rising");
                         });

// The shipped example's pump P-101 (points 5 l/s apart, point 5 at 20 l/s and
// 37.5 m) with its last head a fall below point 5's, so that its curve turns
// up: the batch, which answers Yes to the update, takes the same rule as the
// window. A fall whose move the offer would show at point 5's 20.000 l/sec
// names the pump and keeps the curve; a larger one moves point 6, and the
// solve reads the efficiency and NPSHr of the curves as entered (those of the
// network's own tests of the Calculate command).
struct TBatchFallCase {
  const char* name;
  double fall_m;
  const char* logLine;
  const char* efficiency;
  const char* npshr;
};

class BatchSolveTurnDown : public BatchSolve, public ::testing::WithParamInterface<TBatchFallCase> {};

TEST_P(BatchSolveTurnDown, TakesTheRuleOfTheWindow) {
  const TBatchFallCase& c = GetParam();
  const fs::path file = folder.Path() / "transfer.cvn";
  TNetwork network;
  testing::TScriptedPrompt quiet;
  std::string error;
  ASSERT_TRUE(network.LoadSystemFile(
      fs::path(CORVANE_SOURCE_DATA_DIR) / "ExampleSystems" / "Common_PumpedTankTransfer.cvn", quiet, &error))
      << error;
  TPump& pump = *network.GetPipe(2).Pump;
  pump.PumpPoints.Points[6].Head_mHd = pump.BaseDataPumpPoints.Points[6].Head_mHd = 37.5 - c.fall_m;
  testing::SaveSystem(network, file);
  double efficiency = -1;
  double npshr = -1;
  const TBatchSolveStep step = [&](TNetwork& n, bool& solved, bool& ok, ILogSink& log, ILogSink& privateLog,
                                   IPrompt& prompt) {
    SolveNetworkForBatch(n, solved, ok, log, privateLog, prompt);
    const TPipe& pipe = n.GetPipe(2);
    efficiency =
        pipe.Pump->calcPumpEfficiency(pipe.FlowUncompressed_m3s, n.ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3);
    npshr = pipe.PumpNPSHr_mHd_Fluid;
  };
  const testing::TBatchRun run = testing::RunCommand({file.string()}, step);
  const std::string log = testing::ReadText(folder.Path() / "transfer.log");
  EXPECT_EQ(run.ExitCode, 0) << run.Out << log;
  EXPECT_TRUE(std::find(run.OutLines.begin(), run.OutLines.end(), "Solved: " + file.string()) != run.OutLines.end())
      << run.Out;
  EXPECT_NE(log.find(c.logLine), std::string::npos) << log;
  EXPECT_EQ(FormatValue(2, efficiency), c.efficiency);
  EXPECT_EQ(FormatValue(3, npshr), c.npshr);
}

INSTANTIATE_TEST_SUITE_P(
    Falls, BatchSolveTurnDown,
    ::testing::Values(TBatchFallCase{"Of0_0004m", 0.0004,
                                     "The pump P-101 cannot be updated automatically: its head falls so little from "
                                     "point 5 to point 6 that no final flow value shown above that of point 5 makes "
                                     "its curve turn 'down'.",
                                     "74.90", "2.830"},
                      TBatchFallCase{"Of0_1m", 0.1, "Pipe 2, pump point 6 set to 20.076 l/sec", "75.03", "2.854"}),
    [](const ::testing::TestParamInfo<TBatchFallCase>& info) { return info.param.name; });

// Tank (1 bar g at 10 m) -> J, which draws 10 l/s: a branch, whose flow
// linear theory finds exactly.
void BuildTankAndDemand(TNetwork& network) {
  TNetworkBuilder b(network);
  const int tank = b.Tank(100, 100, 1.0, 0.0, 10.0);
  const int joint = b.Joint(300, 100);
  b.Pipe(tank, joint, 100.0, 0.1, 4.6e-5);
  TNode& demand = network.GetNode(joint);
  demand.JointDemandUseFlowType = TFlowType::VolumeFlow;
  demand.JointDischarge_m3s = 0.01;
  demand.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(
      network.ZoneFluid(1), network.ConfigOptions.Atmosphere_bar_a,
      network.ConfigOptions.GasFlowTemperaturePressureModel);
}

// A system file whose final node tolerance is not a number: the file is
// read with the standard tolerance of 1.8e-05 bar, the system is solved with
// it as its twin that holds it is, and the log notes what was replaced.
struct TNotANumberToleranceCase {
  const char* Name;
  void (*Build)(TNetwork&);
  const char* Method;
};

void PrintTo(const TNotANumberToleranceCase& c, std::ostream* os) { *os << c.Name; }

class BatchFinalNodeToleranceNotANumber : public BatchSolve,
                                          public ::testing::WithParamInterface<TNotANumberToleranceCase> {};

TEST_P(BatchFinalNodeToleranceNotANumber, IsReadAsTheStandardToleranceAndNoted) {
  const TNotANumberToleranceCase& c = GetParam();
  constexpr double kMarker = 12345.678901234;
  const fs::path damaged = folder.Path() / "damaged.cvn";
  const fs::path twin = folder.Path() / "twin.cvn";
  TNetwork network;
  c.Build(network);
  network.ConfigOptions.NodeBalancingToleranceFinal_bar = 1.8e-05;
  testing::SaveSystem(network, twin);
  network.ConfigOptions.NodeBalancingToleranceFinal_bar = kMarker;
  testing::SaveSystem(network, damaged);
  std::string bytes = testing::ReadText(damaged);
  const std::string marker(reinterpret_cast<const char*>(&kMarker), sizeof kMarker);
  const std::size_t at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(bytes.find(marker, at + 1), std::string::npos);
  const double notANumber = std::numeric_limits<double>::quiet_NaN();
  bytes.replace(at, sizeof notANumber, reinterpret_cast<const char*>(&notANumber), sizeof notANumber);
  std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bytes;

  std::vector<double> tolerances;
  const TBatchSolveStep step = [&](TNetwork& n, bool& solved, bool& ok, ILogSink& log, ILogSink& privateLog,
                                   IPrompt& prompt) {
    tolerances.push_back(n.ConfigOptions.NodeBalancingToleranceFinal_bar);
    SolveNetworkForBatch(n, solved, ok, log, privateLog, prompt);
  };
  const testing::TBatchRun run = testing::RunCommand({"--method", c.Method, damaged.string(), twin.string()}, step);
  EXPECT_EQ(run.ExitCode, 0) << run.Out << testing::ReadText(folder.Path() / "damaged.log");
  for (const fs::path& file : {damaged, twin}) {
    EXPECT_NE(std::find(run.OutLines.begin(), run.OutLines.end(), "Solved: " + file.string()), run.OutLines.end())
        << run.Out;
  }
  EXPECT_EQ(tolerances, (std::vector<double>{1.8e-05, 1.8e-05}));
  const std::vector<std::string> log = testing::ReadLines(folder.Path() / "damaged.log");
  const auto box = std::find(log.begin(), log.end(),
                             "Batch message: Values that the file holds are beyond what their entries take and have "
                             "been replaced.");
  ASSERT_NE(box, log.end());
  ASSERT_NE(box + 1, log.end());
  EXPECT_EQ(*(box + 1),
            "  Configuration options: the final node pressure tolerance is not a number; 0.000018 bar is used.");
  const std::vector<std::string> twinLog = testing::ReadLines(folder.Path() / "twin.log");
  EXPECT_EQ(std::find_if(twinLog.begin(), twinLog.end(),
                         [](const std::string& line) {
                           return line.find("final node pressure tolerance") != std::string::npos;
                         }),
            twinLog.end());
}

INSTANTIATE_TEST_SUITE_P(
    Systems, BatchFinalNodeToleranceNotANumber,
    ::testing::Values(TNotANumberToleranceCase{"LiquidNewton", &BuildTwoTanks, "accurate"},
                      TNotANumberToleranceCase{"LiquidLinear", &BuildTankAndDemand, "linear"},
                      TNotANumberToleranceCase{"GasNodeAdjust", &testing::BuildValidGasLine, "node-adjust"},
                      TNotANumberToleranceCase{"GasFlowAdjust", &testing::BuildValidGasLine, "flow-adjust"}),
    [](const ::testing::TestParamInfo<TNotANumberToleranceCase>& info) { return std::string(info.param.Name); });

// Every solve of a run: each pipe's flow and friction factor and each node's
// pressure, as their bits, and each system's log.
struct TSolvedBits {
  std::vector<std::vector<std::uint64_t>> Solves;
  std::vector<std::string> Logs;
  int ExitCode = -1;
};

TSolvedBits SolveWithThreads(const fs::path& folder, const std::vector<std::string>& threads) {
  TSolvedBits bits;
  const TBatchSolveStep step = [&](TNetwork& n, bool& solved, bool& ok, ILogSink& log, ILogSink& privateLog,
                                   IPrompt& prompt) {
    SolveNetworkForBatch(n, solved, ok, log, privateLog, prompt);
    std::vector<std::uint64_t> values;
    for (int id = 1; id <= n.GetPipeCount(); ++id) {
      values.push_back(std::bit_cast<std::uint64_t>(n.GetPipe(id).FlowUncompressed_m3s));
      values.push_back(std::bit_cast<std::uint64_t>(n.GetPipe(id).FrictionFactor));
    }
    for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) {
      values.push_back(std::bit_cast<std::uint64_t>(n.GetNode(id).Pressure_Bar_g));
    }
    bits.Solves.push_back(values);
  };
  std::vector<std::string> arguments = threads;
  arguments.push_back(folder.string());
  bits.ExitCode = testing::RunCommand(arguments, step).ExitCode;
  for (const fs::path& log : ListFilesSorted(folder, ".log")) bits.Logs.push_back(testing::ReadText(log));
  return bits;
}

// The column workers change no result: the shipped examples and a 1000-pipe
// grid solve to the same bits and logs on one thread, on the default number
// and on four.
TEST_F(BatchSolve, OneThreadAndManyGiveTheSameResults) {
  const fs::path shipped = CORVANE_SOURCE_DATA_DIR;
  for (const char* examples : {"ExampleSystems", "ExampleSystemsCompressible"}) {
    for (const fs::path& file : ListFilesSorted(shipped / examples, ".cvn")) {
      fs::copy_file(file, folder.Path() / file.filename());
    }
  }
  TNetwork grid;
  testing::BuildGridNetwork(grid, testing::SolveGridOptions(1000));
  grid.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  testing::SaveSystem(grid, folder.Path() / "grid.cvn");

  const TSolvedBits one = SolveWithThreads(folder.Path(), {"--threads", "1"});
  EXPECT_EQ(one.ExitCode, 0);
  EXPECT_GE(one.Solves.size(), 7U);
  for (const std::vector<std::string>& threads : {std::vector<std::string>{}, {"--threads=4"}}) {
    const TSolvedBits many = SolveWithThreads(folder.Path(), threads);
    EXPECT_EQ(many.ExitCode, 0);
    EXPECT_TRUE(many.Solves == one.Solves) << (threads.empty() ? "default" : threads.front());
    EXPECT_EQ(many.Logs, one.Logs);
  }
}

}  // namespace
}  // namespace corvane
