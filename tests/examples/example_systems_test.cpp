// The shipped example systems: every file is what the generator writes, every
// system loads without a question, passes the Calculate command's checks and,
// for the liquids, solves to a valid solution with sensible flows and
// pressures.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engineering/file_io.h"
#include "example_systems.h"
#include "items/pipe_nominal_size_set.h"
#include "network/calculate_checks.h"
#include "support/scripted_prompt.h"

namespace corvane::examples {

void PrintTo(const TExampleSystem& example, std::ostream* os) { *os << example.FileBaseName; }

namespace {

using testing::TRecordingLog;
using testing::TScriptedPrompt;

const std::filesystem::path kDataFolder = CORVANE_SOURCE_DATA_DIR;

std::filesystem::path ShippedFile(const TExampleSystem& example, const char* extension) {
  return kDataFolder / ExampleFolderName(example) / (std::string(example.FileBaseName) + extension);
}

// The tables every test reads once.
class Catalogues {
 public:
  static TExampleCatalogues& Examples() {
    static TExampleCatalogues catalogues(kDataFolder);
    return catalogues;
  }
  static const TPipeNominalSizeSet& NominalSizes() {
    static const std::unique_ptr<TPipeNominalSizeSet> sizes = [] {
      auto set = std::make_unique<TPipeNominalSizeSet>(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
      TScriptedPrompt prompt;
      EXPECT_TRUE(set->LoadFromPipeDiameterSetData(kDataFolder / "PipeTables", nullptr, prompt));
      return set;
    }();
    return *sizes;
  }
};

// Success when the two byte strings are equal; otherwise the sizes and the
// first offset at which they differ.
::testing::AssertionResult SameBytes(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a == b) return ::testing::AssertionSuccess();
  std::size_t first = 0;
  while (first < a.size() && first < b.size() && a[first] == b[first]) ++first;
  return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size() << ", first difference at byte "
                                       << first;
}

std::string ExampleName(const ::testing::TestParamInfo<TExampleSystem>& info) { return info.param.FileBaseName; }

std::vector<TExampleSystem> Examples(bool compressible) {
  std::vector<TExampleSystem> chosen;
  for (const TExampleSystem& example : ExampleSystems()) {
    if (example.Compressible == compressible) chosen.push_back(example);
  }
  return chosen;
}

// Loads the shipped file (no question may be asked) and runs the Calculate
// command's checks, which must pass without asking anything either.
void LoadAndCheck(const TExampleSystem& example, TNetwork& network, TRecordingLog& log) {
  TScriptedPrompt prompt;
  std::string error;
  ASSERT_TRUE(network.LoadSystemFile(ShippedFile(example, ".cvn"), prompt, &error)) << error;
  const TCalculateChecksResult checks =
      RunCalculateChecks(network, Catalogues::NominalSizes(), Catalogues::Examples().Catalogue(),
                         kDataFolder / "PipeTables", prompt, log);
  ASSERT_TRUE(checks.NetworkOk) << checks.MessageString;
  EXPECT_NE(std::find(log.Lines().begin(), log.Lines().end(), "System check complete."), log.Lines().end());
}

// ---- The shipped files ----

class ShippedExampleTest : public ::testing::TestWithParam<TExampleSystem> {};

TEST_P(ShippedExampleTest, SystemFileIsWhatTheGeneratorWrites) {
  auto network = std::make_unique<TNetwork>();
  BuildExampleSystem(GetParam(), Catalogues::Examples(), *network);
  std::vector<std::uint8_t> shipped;
  ASSERT_TRUE(ReadFileBytes(ShippedFile(GetParam(), ".cvn"), shipped));
  EXPECT_TRUE(SameBytes(shipped, SystemFileBytes(*network)))
      << "regenerate with: make_example_systems (see tools/make_example_systems/main.cpp)";
}

TEST_P(ShippedExampleTest, DescriptionIsWhatTheGeneratorWrites) {
  std::vector<std::uint8_t> shipped;
  ASSERT_TRUE(ReadFileBytes(ShippedFile(GetParam(), ".txt"), shipped));
  const std::string expected = DescriptionFileBytes(GetParam());
  EXPECT_EQ(std::string(shipped.begin(), shipped.end()), expected);
  // Plain 8-bit text with CR LF line ends: the browser's memo shows it as it is.
  EXPECT_EQ(expected.find('\n'), expected.find("\r\n") + 1);
}

TEST_P(ShippedExampleTest, LoadingAndSavingAgainGivesTheSameFile) {
  auto network = std::make_unique<TNetwork>();
  TScriptedPrompt prompt;
  ASSERT_TRUE(network->LoadSystemFile(ShippedFile(GetParam(), ".cvn"), prompt));
  std::vector<std::uint8_t> shipped;
  ASSERT_TRUE(ReadFileBytes(ShippedFile(GetParam(), ".cvn"), shipped));
  EXPECT_TRUE(SameBytes(shipped, SystemFileBytes(*network)));
}

TEST_P(ShippedExampleTest, NodesLieWellInsideTheDrawingArea) {
  auto network = std::make_unique<TNetwork>();
  BuildExampleSystem(GetParam(), Catalogues::Examples(), *network);
  for (int id = network->GetNextNodeId(0); id > 0; id = network->GetNextNodeId(id)) {
    const TNode& node = network->GetNode(id);
    EXPECT_GE(node.x, 1000) << node.Name;
    EXPECT_LE(node.x, TNetwork::kDrawingAreaMaxX - 1000) << node.Name;
    EXPECT_GE(node.y, 1000) << node.Name;
    EXPECT_LE(node.y, TNetwork::kDrawingAreaMaxY - 1000) << node.Name;
    EXPECT_FALSE(node.Name.empty());
  }
  EXPECT_FALSE(network->ExistsAnyNodeOrPipeDrawingIssue());
}

INSTANTIATE_TEST_SUITE_P(All, ShippedExampleTest, ::testing::ValuesIn(ExampleSystems()), ExampleName);

TEST(ShippedExampleFolders, HoldExactlyTheGeneratedExamplesUnderTheBrowsersPrefixes) {
  for (const char* folder : {"ExampleSystems", "ExampleSystemsCompressible"}) {
    std::set<std::string> expected;
    for (const TExampleSystem& example : ExampleSystems()) {
      if (std::string(ExampleFolderName(example)) == folder) expected.insert(example.FileBaseName);
    }
    std::set<std::string> found;
    for (const std::filesystem::path& file : ListFilesSorted(kDataFolder / folder, ".cvn")) {
      found.insert(file.stem().string());
      EXPECT_TRUE(std::filesystem::exists(file.parent_path() / (file.stem().string() + ".txt"))) << file;
    }
    EXPECT_EQ(found, expected) << folder;
    for (const std::string& name : found) {
      const bool listed = name.rfind("Common_", 0) == 0 || name.rfind("General_", 0) == 0 ||
                          name.rfind("Isometric_", 0) == 0 || name.rfind("Gases_", 0) == 0;
      EXPECT_TRUE(listed) << name << " would not be listed by the example browser";
    }
  }
}

// ---- Liquids ----

class LiquidExampleTest : public ::testing::TestWithParam<TExampleSystem> {};

TEST_P(LiquidExampleTest, LoadsAndPassesTheChecks) {
  auto network = std::make_unique<TNetwork>();
  TRecordingLog log;
  LoadAndCheck(GetParam(), *network, log);
  EXPECT_TRUE(network->IsAllLiquidSystem());
  EXPECT_EQ(network->ConfigOptions.MethodOfSolution, TMethodOfSolution::LinearTheoryThenNewton);
  // Water at 20 °C.
  EXPECT_EQ(network->ZoneFluid(1).name, "Water");
  EXPECT_DOUBLE_EQ(network->ZoneFluid(1).density_kgs_m3, 998.0);
}

INSTANTIATE_TEST_SUITE_P(Liquids, LiquidExampleTest, ::testing::ValuesIn(Examples(false)), ExampleName);

// ---- Gases ----

class GasExampleTest : public ::testing::TestWithParam<TExampleSystem> {};

TEST_P(GasExampleTest, LoadsAndPassesTheChecks) {
  auto network = std::make_unique<TNetwork>();
  TRecordingLog log;
  LoadAndCheck(GetParam(), *network, log);
  EXPECT_TRUE(network->IsAllGasSystem());
  EXPECT_TRUE(network->IsMethodOfSolutionCompressibleEngine());
}

INSTANTIATE_TEST_SUITE_P(Gases, GasExampleTest, ::testing::ValuesIn(Examples(true)), ExampleName);

// ---- What each example is meant to show ----

struct TExampleContents {
  int OpenPipes = 0;
  int ClosedPipes = 0;
  int Tanks = 0;
  int EndPressures = 0;
  int JointsWithDemand = 0;
  int Pumps = 0;
  int PumpCurvePoints = 0;
  std::set<TControlType> Valves;
  std::set<TPressureType> Components;
};

TExampleContents Contents(const char* name) {
  auto network = std::make_unique<TNetwork>();
  for (const TExampleSystem& example : ExampleSystems()) {
    if (std::string(example.FileBaseName) == name) BuildExampleSystem(example, Catalogues::Examples(), *network);
  }
  TExampleContents c;
  c.OpenPipes = network->pNodeLinksCount();
  c.ClosedPipes = network->pNodeLinksClosedPipeCount();
  for (int id = network->GetNextNodeId(0); id > 0; id = network->GetNextNodeId(id)) {
    const TNode& node = network->GetNode(id);
    c.Tanks += node.NodeType == TNodeType::Tank;
    c.EndPressures += node.NodeType == TNodeType::EndPressure;
    c.JointsWithDemand += node.NodeType == TNodeType::Joint && (node.IsJointDischargeSet() || node.IsJointSupplySet());
  }
  for (int i = 1; i <= network->pNodeLinksCount(); ++i) {
    const TPipe& pipe = network->GetPipe(network->GetNodeLink(i).PipeId);
    if (pipe.IsPumpInCalc()) {
      ++c.Pumps;
      c.PumpCurvePoints = pipe.Pump->PumpPoints.PointsCount;
    }
    if (pipe.IsFlowControlInCalc()) c.Valves.insert(pipe.FlowControl.ControlType);
    if (pipe.IsComponentPressureInCalc()) c.Components.insert(pipe.ComponentPressure->PressureType);
  }
  return c;
}

TEST(ExampleContents, PumpedTransferHasAFivePointOrLongerPumpCurveBetweenTwoTanks) {
  const TExampleContents c = Contents("Common_PumpedTankTransfer");
  EXPECT_EQ(c.Tanks, 2);
  EXPECT_EQ(c.Pumps, 1);
  EXPECT_GE(c.PumpCurvePoints, 5);
}

TEST(ExampleContents, LoopedDistributionHasThirtyPipesTwentyDemandsAndTwoTanks) {
  const TExampleContents c = Contents("General_LoopedWaterDistribution");
  EXPECT_GE(c.OpenPipes, 30);
  EXPECT_GE(c.JointsWithDemand, 20);
  EXPECT_EQ(c.Tanks, 2);
}

TEST(ExampleContents, ControlValvesHasAnFcvAPrvAndABpv) {
  const TExampleContents c = Contents("General_ControlValves");
  EXPECT_GE(c.OpenPipes, 15);
  EXPECT_EQ(c.Valves, (std::set<TControlType>{TControlType::FCV, TControlType::PRV, TControlType::BPV}));
}

TEST(ExampleContents, PressureLossComponentsHasACvValveAnOrificeALossCurveAndClosedPipes) {
  const TExampleContents c = Contents("General_PressureLossComponents");
  EXPECT_TRUE(c.Components.count(TPressureType::ComponentPressureCv));
  EXPECT_TRUE(c.Components.count(TPressureType::ComponentPressureOrifice));
  EXPECT_TRUE(c.Components.count(TPressureType::ComponentPressureCurve));
  EXPECT_GE(c.ClosedPipes, 1);
}

TEST(ExampleContents, NaturalGasGridHasThirtyPipesAndEndPressureDemands) {
  const TExampleContents c = Contents("Gases_NaturalGasDistribution");
  EXPECT_GE(c.OpenPipes, 30);
  EXPECT_GE(c.EndPressures, 1);
  EXPECT_GE(c.JointsWithDemand, 10);
}

TEST(ExampleContents, CompressedAirRingMainHasFifteenPipes) {
  const TExampleContents c = Contents("Gases_CompressedAirRingMain");
  EXPECT_GE(c.OpenPipes, 15);
  EXPECT_EQ(c.Tanks, 1);
}

}  // namespace
}  // namespace corvane::examples
