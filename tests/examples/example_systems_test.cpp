// The shipped example systems: every file is what the generator writes, every
// system loads without a question, passes the Calculate command's checks and,
// for the liquids, solves to a valid solution with sensible flows and
// pressures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "engineering/image_codec.h"
#include "example_fixture.h"
#include "mainwindow/core/view_geometry.h"
#include "network/calculate_command.h"
#include "network/program_tables.h"
#include "support/scripted_prompt.h"

namespace corvane::examples {

void PrintTo(const TExampleSystem& example, std::ostream* os) { *os << example.FileBaseName; }

namespace {

using testing::TRecordingLog;
using testing::TScriptedPrompt;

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

// The pipe or node of that name.
int PipeNamed(const TNetwork& network, const std::string& name) {
  for (int i = 1; i <= network.pNodeLinksCount(); ++i) {
    const int id = network.GetNodeLink(i).PipeId;
    if (network.GetPipe(id).Name == name) return id;
  }
  ADD_FAILURE() << "no open pipe " << name;
  return 0;
}

int NodeNamed(const TNetwork& network, const std::string& name) {
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    if (network.GetNode(id).Name == name) return id;
  }
  ADD_FAILURE() << "no node " << name;
  return 0;
}

// Every open pipe is drawn in the direction of its flow, the fluid moves
// slower than the limit at both ends, and every node on an open pipe is above
// atmospheric pressure.
void ExpectSensibleSolution(const TNetwork& network, double maxVelocity_ms) {
  for (int i = 1; i <= network.pNodeLinksCount(); ++i) {
    const TNodeLink link = network.GetNodeLink(i);
    const TPipe& pipe = network.GetPipe(link.PipeId);
    EXPECT_GT(pipe.FlowUncompressed_m3s, 0.0) << "pipe " << link.PipeId << " " << pipe.Name;
    // A gas pipe's Velocity_ms is that of its flow at the zone fluid's
    // reference density; the gas itself moves at its entry and exit velocities.
    const double velocity_ms =
        network.IsAllGasSystem() ? std::max(pipe.EntryVelocity_ms, pipe.ExitVelocity_ms) : pipe.Velocity_ms;
    EXPECT_LT(velocity_ms, maxVelocity_ms) << "pipe " << link.PipeId << " " << pipe.Name;
    for (const int node : {link.FromNodeId, link.ToNodeId}) {
      EXPECT_GT(network.GetNode(node).Pressure_Bar_g, 0.0) << network.GetNode(node).Name;
    }
  }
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
    EXPECT_LE(node.x, kDrawingAreaMaxX - 1000) << node.Name;
    EXPECT_GE(node.y, 1000) << node.Name;
    EXPECT_LE(node.y, kDrawingAreaMaxY - 1000) << node.Name;
    EXPECT_FALSE(node.Name.empty());
  }
  EXPECT_FALSE(network->ExistsAnyNodeOrPipeDrawingIssue());
}

// Zoom to fit of the shipped file in a drawing view of 1700 x 1050 pixels
// (the main window on a screen of 1920 x 1200) shows the whole example at
// "50%" or more, where its symbols and labels can be read.
TEST_P(ShippedExampleTest, FitsAViewOf1700By1050AtHalfSizeOrMore) {
  auto network = std::make_unique<TNetwork>();
  TScriptedPrompt prompt;
  ASSERT_TRUE(network->LoadSystemFile(ShippedFile(GetParam(), ".cvn"), prompt));
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  network->GetMinMaxXY(x1, y1, x2, y2, false);
  const TZoomToFit fit = ZoomToFit(x1, y1, x2, y2, 1700, 1050);
  EXPECT_GE(ZoomScaleFromEntryText(kZoomEntries[static_cast<std::size_t>(fit.Entry)]), 0.5)
      << kZoomEntries[static_cast<std::size_t>(fit.Entry)] << " for extents " << x2 - x1 << " x " << y2 - y1;
}

// Nodes stand on grid points (of the isometric grid in an isometric drawing,
// where the drawing's snap leaves them where they are), and the ends of every
// pipe are 3 to 10 grid spacings apart: far enough for the symbols, close
// enough for the labels.
TEST_P(ShippedExampleTest, PipesSpanThreeToTenGridSpacings) {
  auto network = std::make_unique<TNetwork>();
  BuildExampleSystem(GetParam(), Catalogues::Examples(), *network);
  constexpr int kGrid = 40;
  const bool isometric = network->ConfigOptions.IsometricDrawingMode;
  EXPECT_EQ(isometric, std::string(GetParam().FileBaseName).rfind("Isometric_", 0) == 0);
  for (int id = network->GetNextNodeId(0); id > 0; id = network->GetNextNodeId(id)) {
    const TNode& node = network->GetNode(id);
    if (isometric) {
      int x = node.x;
      int y = node.y;
      network->CalcSnapToGridXY(x, y, true);
      EXPECT_EQ(x, node.x) << node.Name;
      EXPECT_EQ(y, node.y) << node.Name;
      continue;
    }
    EXPECT_EQ(node.x % kGrid, 0) << node.Name;
    EXPECT_EQ(node.y % kGrid, 0) << node.Name;
  }
  const auto check = [&](const TNodeLink& link) {
    const TNode& from = network->GetNode(link.FromNodeId);
    const TNode& to = network->GetNode(link.ToNodeId);
    const double spacings = std::hypot(to.x - from.x, to.y - from.y) / kGrid;
    EXPECT_GE(spacings, 3.0) << from.Name << " - " << to.Name;
    EXPECT_LE(spacings, 10.0) << from.Name << " - " << to.Name;
  };
  for (int i = 1; i <= network->pNodeLinksCount(); ++i) check(network->GetNodeLink(i));
  for (int i = 1; i <= network->pNodeLinksClosedPipeCount(); ++i) check(network->GetNodeLinkClosedPipe(i));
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
      // The browser's picture: 1680 x 1050 (aspect ratio 1.6), from tools/make_example_pictures.sh.
      std::vector<std::uint8_t> picture;
      int width = 0;
      int height = 0;
      EXPECT_TRUE(ReadFileBytes(file.parent_path() / (file.stem().string() + ".jpg"), picture) &&
                  ReadJpegSize(picture, width, height))
          << file << " has no picture";
      EXPECT_EQ(width, 1680) << file;
      EXPECT_EQ(height, 1050) << file;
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
  LoadAndCalculate(GetParam(), *network, log);
  EXPECT_TRUE(network->IsAllLiquidSystem());
  EXPECT_EQ(network->ConfigOptions.MethodOfSolution, TMethodOfSolution::LinearTheoryThenNewton);
  // Water at 20 °C.
  EXPECT_EQ(network->ZoneFluid(1).name, "Water");
  EXPECT_DOUBLE_EQ(network->ZoneFluid(1).density_kgs_m3, 998.0);
}

// Water moves at less than 3 m/s.
TEST_P(LiquidExampleTest, SolvesToAValidSolutionWithSensibleFlowsAndPressures) {
  auto network = std::make_unique<TNetwork>();
  TRecordingLog log;
  ASSERT_EQ(LoadAndCalculate(GetParam(), *network, log).Outcome, TCalculateOutcome::Solved);
  EXPECT_TRUE(network->solvedSuccessful);
  ExpectSensibleSolution(*network, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Liquids, LiquidExampleTest, ::testing::ValuesIn(Examples(false)), ExampleName);

// ---- Gases ----

class GasExampleTest : public ::testing::TestWithParam<TExampleSystem> {};

TEST_P(GasExampleTest, LoadsAndPassesTheChecks) {
  auto network = std::make_unique<TNetwork>();
  TRecordingLog log;
  LoadAndCalculate(GetParam(), *network, log);
  EXPECT_TRUE(network->IsAllGasSystem());
  EXPECT_TRUE(network->IsMethodOfSolutionCompressibleEngine());
}

// Gas moves well below 20 m/s.
TEST_P(GasExampleTest, SolvesToAValidSolutionWithGasVelocitiesWellBelow20ms) {
  auto network = std::make_unique<TNetwork>();
  TRecordingLog log;
  ASSERT_EQ(LoadAndCalculate(GetParam(), *network, log).Outcome, TCalculateOutcome::Solved);
  ExpectSensibleSolution(*network, 15.0);
}

INSTANTIATE_TEST_SUITE_P(Gases, GasExampleTest, ::testing::ValuesIn(Examples(true)), ExampleName);

// ---- The solutions of the liquid examples ----

// Loads, checks and solves one shipped example.
std::unique_ptr<TNetwork> Solved(const char* name) {
  auto network = std::make_unique<TNetwork>();
  for (const TExampleSystem& example : ExampleSystems()) {
    if (std::string(example.FileBaseName) != name) continue;
    TRecordingLog log;
    EXPECT_EQ(LoadAndCalculate(example, *network, log).Outcome, TCalculateOutcome::Solved) << name;
  }
  return network;
}

// The duty point, worked out independently: static lift 27.5 m, Darcy-Weisbach
// with Colebrook-White (steel, 0.046 mm) in 396 m of pipe and the fittings'
// K, against a quadratic fit of the pump curve: 16.06 L/s at 42.7 m.
TEST(ExampleSolutions, PumpedTransferRunsNearTheBestEfficiencyPointOfItsCurve) {
  const auto network = Solved("Common_PumpedTankTransfer");
  const TPipe& pumped = network->GetPipe(PipeNamed(*network, "Pump discharge"));
  EXPECT_NEAR(pumped.FlowUncompressed_m3s * 1000.0, 16.06, 0.1);
  EXPECT_NEAR(pumped.Pump_mHd_Fluid, 42.7, 0.3);
  EXPECT_GT(pumped.Pump->calcPumpEfficiency(pumped.FlowUncompressed_m3s, 998.0), 70.0);
}

TEST(ExampleSolutions, LoopedDistributionDrawsOnBothTanksAtTownPressures) {
  const auto network = Solved("General_LoopedWaterDistribution");
  EXPECT_GT(network->GetPipe(PipeNamed(*network, "West trunk")).FlowUncompressed_m3s, 0.040);
  EXPECT_GT(network->GetPipe(PipeNamed(*network, "East trunk")).FlowUncompressed_m3s, 0.020);
  for (int id = network->GetNextNodeId(0); id > 0; id = network->GetNextNodeId(id)) {
    const TNode& node = network->GetNode(id);
    if (node.NodeType != TNodeType::Joint) continue;
    EXPECT_GT(node.Pressure_Bar_g, 2.0) << node.Name;
    EXPECT_LT(node.Pressure_Bar_g, 5.0) << node.Name;
  }
}

TEST(ExampleSolutions, ControlValvesHoldTheirSettingsWithPressureToSpare) {
  const auto network = Solved("General_ControlValves");
  EXPECT_NEAR(network->GetPipe(PipeNamed(*network, "FCV")).FlowUncompressed_m3s, 0.008, 1e-9);
  EXPECT_NEAR(network->GetNode(NodeNamed(*network, "Low zone inlet")).Pressure_Bar_g, 4.0, 1e-6);
  EXPECT_NEAR(network->GetNode(NodeNamed(*network, "PSV inlet")).Pressure_Bar_g, 5.2, 1e-6);
  for (const char* valve : {"FCV", "PRV", "PSV"}) {
    EXPECT_GT(network->GetPipe(PipeNamed(*network, valve)).FlowControlLoss_Bar, 1.0) << valve;
  }
}

// The valve tables show the settings the solve holds: the FCV's 8 L/s (4
// decimals of l/sec), with its pressures not worked out at half way along a
// liquid pipe, and the PRV's 4 bar g as its setting and outlet pressure.
TEST(ExampleSolutions, ControlValveTablesShowTheSettings) {
  const auto network = Solved("General_ControlValves");
  TStringGrid grid(26, 0);
  int finish = 0;
  network->PopulateStringGridFCVResults(grid, 0, finish, false);
  ASSERT_EQ(finish, 2);
  EXPECT_EQ(grid.Cells(5, 2), "FCV-1");
  EXPECT_EQ(grid.Cells(7, 1), "l/sec");
  EXPECT_EQ(grid.Cells(7, 2), "8.0000");
  EXPECT_EQ(grid.Cells(9, 2), "Not calculated");
  network->PopulateStringGridPRVResults(grid, 0, finish, false);
  ASSERT_EQ(finish, 2);
  EXPECT_EQ(grid.Cells(6, 1), "bar.g");
  EXPECT_EQ(grid.Cells(6, 2), "4.0000");
  EXPECT_EQ(grid.Cells(9, 2), "4.0000");
}

TEST(ExampleSolutions, CoolingBranchesShareTheFlowAndTheStandbyPipesStayClosed) {
  const auto network = Solved("General_PressureLossComponents");
  for (const char* branch : {"Branch A in", "Branch B in", "Branch C in"}) {
    const double flow_Ls = network->GetPipe(PipeNamed(*network, branch)).FlowUncompressed_m3s * 1000.0;
    EXPECT_GT(flow_Ls, 10.0) << branch;
    EXPECT_LT(flow_Ls, 17.0) << branch;
  }
  EXPECT_EQ(network->pNodeLinksClosedPipeCount(), 4);
}

// The grid keeps its street pressures within 0.2 bar of the city gate's 4 bar g
// while the three industrial service lines draw gas down to 3.5 bar g.
TEST(ExampleSolutions, GasGridHoldsItsStreetPressuresAndFeedsTheEndPressureCustomers) {
  const auto network = Solved("Gases_NaturalGasDistribution");
  for (int id = network->GetNextNodeId(0); id > 0; id = network->GetNextNodeId(id)) {
    const TNode& node = network->GetNode(id);
    if (node.NodeType != TNodeType::Joint) continue;
    EXPECT_GT(node.Pressure_Bar_g, 3.8) << node.Name;
    EXPECT_LT(node.Pressure_Bar_g, 4.0) << node.Name;
  }
  for (const char* service : {"Bakery service", "Brickworks service", "Laundry service"}) {
    EXPECT_GT(network->GetPipe(PipeNamed(*network, service)).FlowUncompressed_m3s, 0.0) << service;
  }
}

// A ring main fed from both sides loses less than 0.1 bar to the furthest machine.
TEST(ExampleSolutions, RingMainDeliversAirToEveryMachineWithinATenthOfABar) {
  const auto network = Solved("Gases_CompressedAirRingMain");
  for (int id = network->GetNextNodeId(0); id > 0; id = network->GetNextNodeId(id)) {
    EXPECT_GT(network->GetNode(id).Pressure_Bar_g, 6.9) << network->GetNode(id).Name;
  }
}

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
