// Values a file holds that a solve must not take as they stand, through the
// Calculate command: a tank's pressure from an earlier calculation that no
// solve can start from (below a perfect vacuum, beyond the pressure entry, no
// number) is not started from, and the log names the tank; a joint's surface
// pressure and liquid level, which only tanks and end pressures have, play no
// part. Either way the system solves exactly as the same file with zeros
// there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "network/calculate_command.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TRecordingLog;
using testing::TScriptedPrompt;

const std::filesystem::path kStoredValuesData = CORVANE_SOURCE_DATA_DIR;
constexpr double kInf = std::numeric_limits<double>::infinity();

// Node 1 "Air receiver" is the tank that feeds the ring main.
constexpr const char* kAirRingMain = "ExampleSystemsCompressible/Gases_CompressedAirRingMain.cvn";
// Node 21 "City gate station" is the tank that feeds the district.
constexpr const char* kGasDistribution = "ExampleSystemsCompressible/Gases_NaturalGasDistribution.cvn";
// Node 4 "Rising main end" is the joint at the top of the rising main.
constexpr const char* kPumpedTransfer = "ExampleSystems/Common_PumpedTankTransfer.cvn";

// What a solve leaves: every node's pressure and every pipe's flow.
struct TSolvedValues {
  TCalculateOutcome Outcome = TCalculateOutcome::Refused;
  std::vector<double> Pressures_bar_g;
  std::vector<double> Flows_m3s;
  std::vector<std::string> Log;
};

TSolvedValues SolveEdited(const char* example, const std::function<void(TNetwork&)>& edit) {
  TSolvedValues solved;
  TNetwork network;
  TScriptedPrompt quiet;
  std::string error;
  EXPECT_TRUE(network.LoadSystemFile(kStoredValuesData / example, quiet, &error)) << error;
  edit(network);
  TProgramTables tables;
  TScriptedPrompt prompt;
  // Without the nominal size tables the reconciliation is skipped with its
  // notice; nothing else is asked.
  prompt.ExpectContaining(TMsgDlgType::mtWarning, "Cannot automatically check and update fitting sizes.");
  TRecordingLog log;
  TRecordingLog privateLog;
  solved.Outcome = RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr).Outcome;
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    solved.Pressures_bar_g.push_back(network.GetNode(id).Pressure_Bar_g);
  }
  for (int k = 1; k <= network.pNodeLinksCount(); ++k) {
    solved.Flows_m3s.push_back(network.GetPipe(network.GetNodeLink(k).PipeId).FlowUncompressed_m3s);
  }
  solved.Log = log.Lines();
  return solved;
}

bool Holds(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

// ---- A tank's pressure from an earlier calculation ----

constexpr const char* kHeldBelowAVacuum =
    ", holds a pressure from an earlier calculation at or below that of a perfect vacuum (0.0 bar absolute): the "
    "calculation does not start from it.";
constexpr const char* kHeldBeyondTheEntry =
    ", holds a pressure from an earlier calculation of 100000.0000 bar.g or more: the calculation does not start "
    "from it.";
constexpr const char* kHeldNoNumber =
    ", holds a pressure from an earlier calculation that is not a number: the calculation does not start from it.";

struct TStoredPressureCase {
  const char* name;
  const char* example;
  int tankId;
  const char* tankName;
  double stored_bar_g;
  const char* note;  // the end of the log line naming the tank; nullptr: the pressure is started from
};

class CalculateStartsFromAStoredPressure : public ::testing::TestWithParam<TStoredPressureCase> {};

TEST_P(CalculateStartsFromAStoredPressure, OnlyWhenASolveCanStartFromIt) {
  const TStoredPressureCase& c = GetParam();
  const TSolvedValues edited =
      SolveEdited(c.example, [&](TNetwork& n) { n.GetNode(c.tankId).Pressure_Bar_g = c.stored_bar_g; });
  ASSERT_EQ(edited.Outcome, TCalculateOutcome::Solved);
  EXPECT_FALSE(Holds(edited.Log, kUnexpectedSolveErrorLine));
  const std::string named = "Node " + std::to_string(c.tankId) + ", " + c.tankName;
  const auto namesTheTank = std::find_if(edited.Log.begin(), edited.Log.end(), [&](const std::string& line) {
    return line.rfind(named + ", holds a pressure", 0) == 0;
  });
  if (c.note == nullptr) {
    EXPECT_EQ(namesTheTank, edited.Log.end()) << *namesTheTank;
    return;
  }
  EXPECT_TRUE(Holds(edited.Log, named + c.note));
  // Not started from: the solve is that of a tank holding 0, as a new one does.
  const TSolvedValues fresh = SolveEdited(c.example, [&](TNetwork& n) { n.GetNode(c.tankId).Pressure_Bar_g = 0; });
  EXPECT_EQ(edited.Pressures_bar_g, fresh.Pressures_bar_g);
  EXPECT_EQ(edited.Flows_m3s, fresh.Flows_m3s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateStartsFromAStoredPressure,
    ::testing::Values(
        TStoredPressureCase{"Minus10", kAirRingMain, 1, "Air receiver", -10, kHeldBelowAVacuum},
        TStoredPressureCase{"Minus1000", kAirRingMain, 1, "Air receiver", -1000, kHeldBelowAVacuum},
        TStoredPressureCase{"Minus1e308", kAirRingMain, 1, "Air receiver", -1e308, kHeldBelowAVacuum},
        TStoredPressureCase{"MinusInfinity", kAirRingMain, 1, "Air receiver", -kInf, kHeldBelowAVacuum},
        // The system's atmosphere is 1.01325 bar a.
        TStoredPressureCase{"AtAPerfectVacuum", kAirRingMain, 1, "Air receiver", -1.01325, kHeldBelowAVacuum},
        TStoredPressureCase{"Plus1e308", kAirRingMain, 1, "Air receiver", 1e308, kHeldBeyondTheEntry},
        TStoredPressureCase{"PlusInfinity", kAirRingMain, 1, "Air receiver", kInf, kHeldBeyondTheEntry},
        TStoredPressureCase{"NotANumber", kAirRingMain, 1, "Air receiver", std::nan(""), kHeldNoNumber},
        TStoredPressureCase{"CityGateMinus10", kGasDistribution, 21, "City gate station", -10, kHeldBelowAVacuum},
        TStoredPressureCase{"CityGatePlus1e308", kGasDistribution, 21, "City gate station", 1e308, kHeldBeyondTheEntry},
        // Pressures a solve may start from.
        TStoredPressureCase{"Zero", kAirRingMain, 1, "Air receiver", 0, nullptr},
        TStoredPressureCase{"Minus1", kAirRingMain, 1, "Air receiver", -1, nullptr},
        TStoredPressureCase{"Of1e300", kAirRingMain, 1, "Air receiver", 1e-300, nullptr},
        TStoredPressureCase{"Subnormal", kAirRingMain, 1, "Air receiver", 5e-324, nullptr},
        TStoredPressureCase{"AsSolved", kAirRingMain, 1, "Air receiver", 7, nullptr}),
    [](const ::testing::TestParamInfo<TStoredPressureCase>& info) { return info.param.name; });

// ---- A joint's surface pressure and liquid level ----

struct TJointValueCase {
  const char* name;
  bool level;  // the liquid level, else the surface pressure
  double value;
};

class CalculateIgnoresAJointsTankValues : public ::testing::TestWithParam<TJointValueCase> {};

TEST_P(CalculateIgnoresAJointsTankValues, SolvingAsWithZerosThere) {
  const TJointValueCase& c = GetParam();
  const auto set = [&](double value) {
    return [&c, value](TNetwork& n) {
      TNode& joint = n.GetNode(4);
      ASSERT_EQ(joint.NodeType, TNodeType::Joint);
      (c.level ? joint.LiquidLevel_m : joint.Surface_Pressure_Bar_g) = value;
    };
  };
  const TSolvedValues edited = SolveEdited(kPumpedTransfer, set(c.value));
  const TSolvedValues zeros = SolveEdited(kPumpedTransfer, set(0));
  ASSERT_EQ(zeros.Outcome, TCalculateOutcome::Solved);
  EXPECT_EQ(edited.Outcome, TCalculateOutcome::Solved);
  EXPECT_EQ(edited.Pressures_bar_g, zeros.Pressures_bar_g);
  EXPECT_EQ(edited.Flows_m3s, zeros.Flows_m3s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateIgnoresAJointsTankValues,
    ::testing::Values(
        TJointValueCase{"SurfacePressureOf1e16", false, 1e16}, TJointValueCase{"SurfacePressureOf1e308", false, 1e308},
        TJointValueCase{"SurfacePressureOfMinus1e308", false, -1e308},
        TJointValueCase{"SurfacePressureOfMinus1", false, -1}, TJointValueCase{"SurfacePressureOf2", false, 2},
        TJointValueCase{"SurfacePressureOf1e300", false, 1e-300},
        TJointValueCase{"SurfacePressureSubnormal", false, 5e-324},
        TJointValueCase{"SurfacePressureNotANumber", false, std::nan("")},
        TJointValueCase{"SurfacePressureInfinite", false, kInf},
        TJointValueCase{"SurfacePressureMinusInfinite", false, -kInf}, TJointValueCase{"LevelOf1e16", true, 1e16},
        TJointValueCase{"LevelOf1e308", true, 1e308}, TJointValueCase{"LevelOfMinus1e308", true, -1e308},
        TJointValueCase{"LevelOfMinus1", true, -1}, TJointValueCase{"LevelOf20", true, 20},
        TJointValueCase{"LevelOf1e300", true, 1e-300}, TJointValueCase{"LevelSubnormal", true, 5e-324},
        TJointValueCase{"LevelNotANumber", true, std::nan("")}, TJointValueCase{"LevelInfinite", true, kInf},
        TJointValueCase{"LevelMinusInfinite", true, -kInf}),
    [](const ::testing::TestParamInfo<TJointValueCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane
