// The results and input-data tables of every shipped example, dumped as text
// and compared with the dumps kept beside this file. A change to a dump must
// be explained where it is made; CORVANE_UPDATE_TABLE_DUMPS=1 rewrites them.
// A few cells of each example are checked independently: the values the
// example tests pin and the data the example generator sets, in the display
// units and decimals the tables use.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engineering/file_io.h"
#include "engineering/string_grid.h"
#include "example_fixture.h"

namespace corvane::examples {
namespace {

using testing::TRecordingLog;

const std::filesystem::path kDumpFolder = CORVANE_TABLE_DUMPS_DIR;

using TFiller = std::function<void(const TNetwork&, TStringGrid&, int&)>;

struct TNamedTable {
  const char* Name;
  TFiller Fill;
};

// The twelve results tables, as the results sheet shows them.
std::vector<TNamedTable> ResultsTables() {
  const auto results = [](void (TNetwork::*fill)(TStringGrid&, int, int&, bool) const) {
    return [fill](const TNetwork& n, TStringGrid& g, int& finish) { (n.*fill)(g, 0, finish, false); };
  };
  return {
      {"Pipe summary results", results(&TNetwork::PopulateStringGridPipeSummaryResults)},
      {"FCV results", results(&TNetwork::PopulateStringGridFCVResults)},
      {"PRV results", results(&TNetwork::PopulateStringGridPRVResults)},
      {"BPV results", results(&TNetwork::PopulateStringGridBPVResults)},
      {"Component results", [](const TNetwork& n, TStringGrid& g,
                               int& finish) { n.PopulateStringGridComponentResults(g, 0, finish, false, true); }},
      {"Pump results", results(&TNetwork::PopulateStringGridPumpResults)},
      {"Node results", results(&TNetwork::PopulateStringGridNodeResults)},
      {"Energy results", results(&TNetwork::PopulateStringGridEnergyResults)},
      {"Pipe factor results", results(&TNetwork::PopulateStringGridPipeFactorResults)},
      {"Fluid results", results(&TNetwork::PopulateStringGridFluidResults)},
      {"Pipe material results", results(&TNetwork::PopulateStringGridPipeMaterialResults)},
      {"Fitting results", results(&TNetwork::PopulateStringGridFittingResults)},
  };
}

// The sixteen input-data sheets of the edit grid, devices in use and not.
std::vector<TNamedTable> InputTables() {
  const auto plain = [](void (TNetwork::*fill)(TStringGrid&, int, int&) const) {
    return [fill](const TNetwork& n, TStringGrid& g, int& finish) { (n.*fill)(g, 0, finish); };
  };
  const auto devices = [](void (TNetwork::*fill)(bool, bool, TStringGrid&, int, int&) const) {
    return [fill](const TNetwork& n, TStringGrid& g, int& finish) { (n.*fill)(true, true, g, 0, finish); };
  };
  return {
      {"Pipe data", plain(&TNetwork::PopulateStringGridPipeData)},
      {"Tank data", plain(&TNetwork::PopulateStringGridTankData)},
      {"End pressure data", plain(&TNetwork::PopulateStringGridEndPressureData)},
      {"Joint data", plain(&TNetwork::PopulateStringGridJointData)},
      {"FCV data", devices(&TNetwork::PopulateStringGridFCVData)},
      {"PRV data", devices(&TNetwork::PopulateStringGridPRVData)},
      {"BPV data", devices(&TNetwork::PopulateStringGridBPVData)},
      {"Fixed loss data", devices(&TNetwork::PopulateStringGridComponentFixedLossData)},
      {"Cv data", devices(&TNetwork::PopulateStringGridComponentCvData)},
      {"Kv data", devices(&TNetwork::PopulateStringGridComponentKvData)},
      {"Sprinkler K imperial data", devices(&TNetwork::PopulateStringGridComponentSprinklerKImperial)},
      {"Sprinkler K metric data", devices(&TNetwork::PopulateStringGridComponentSprinklerKMetric)},
      {"Orifice data", [](const TNetwork& n, TStringGrid& g,
                          int& finish) { n.PopulateStringGridComponentOrifice(true, true, g, 0, finish, false); }},
      {"Fixed flow pump data", devices(&TNetwork::PopulateStringGridPumpsFixedFlowData)},
      {"Fixed head pump data", devices(&TNetwork::PopulateStringGridPumpsFixedHeadData)},
      {"Pump curve data", devices(&TNetwork::PopulateStringGridPumpsCurveData)},
  };
}

// One line per row, cells joined by " | " with trailing empty cells left
// out; a carriage return inside a cell is written as "\r". Empty rows at the
// end are left out.
std::string DumpGrid(const TStringGrid& grid) {
  std::vector<std::string> lines;
  for (int row = 0; row < grid.RowCount(); ++row) {
    int last = grid.ColCount() - 1;
    while (last >= 0 && grid.Cells(last, row).empty()) --last;
    std::string line;
    for (int col = 0; col <= last; ++col) {
      if (col > 0) line += " | ";
      for (const char c : grid.Cells(col, row)) {
        if (c == '\r') {
          line += "\\r";
        } else {
          line += c;
        }
      }
    }
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

struct TSolvedExample {
  std::unique_ptr<TNetwork> Network;
  std::vector<std::pair<std::string, TStringGrid>> Tables;
};

// Loads, checks and solves the example once and fills every table.
const TSolvedExample& SolvedExample(const TExampleSystem& example) {
  static std::vector<std::pair<std::string, std::unique_ptr<TSolvedExample>>> cache;
  for (const auto& [name, solved] : cache) {
    if (name == example.FileBaseName) return *solved;
  }
  auto solved = std::make_unique<TSolvedExample>();
  solved->Network = std::make_unique<TNetwork>();
  TRecordingLog log;
  EXPECT_EQ(LoadAndCalculate(example, *solved->Network, log).Outcome, TCalculateOutcome::Solved);
  std::vector<TNamedTable> tables = ResultsTables();
  for (TNamedTable& table : InputTables()) tables.push_back(std::move(table));
  for (const TNamedTable& table : tables) {
    TStringGrid grid;
    int finish = 0;
    table.Fill(*solved->Network, grid, finish);
    solved->Tables.emplace_back(table.Name, std::move(grid));
  }
  cache.emplace_back(example.FileBaseName, std::move(solved));
  return *cache.back().second;
}

std::string DumpAll(const TSolvedExample& solved) {
  std::string text;
  for (const auto& [name, grid] : solved.Tables) text += "== " + name + " ==\n" + DumpGrid(grid);
  return text;
}

class ExampleTablesTest : public ::testing::TestWithParam<TExampleSystem> {};

TEST_P(ExampleTablesTest, MatchTheKeptDumps) {
  const std::string dump = DumpAll(SolvedExample(GetParam()));
  const std::filesystem::path file = kDumpFolder / (std::string(GetParam().FileBaseName) + ".txt");
  const char* update = std::getenv("CORVANE_UPDATE_TABLE_DUMPS");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(WriteFileAtomically(file, std::vector<std::uint8_t>(dump.begin(), dump.end())));
    return;
  }
  std::vector<std::uint8_t> kept;
  ASSERT_TRUE(ReadFileBytes(file, kept)) << file;
  const std::string keptText(kept.begin(), kept.end());
  if (keptText == dump) return;
  std::istringstream a(keptText);
  std::istringstream b(dump);
  std::string lineA;
  std::string lineB;
  int line = 1;
  while (std::getline(a, lineA) && std::getline(b, lineB) && lineA == lineB) ++line;
  ADD_FAILURE() << file << " differs first at line " << line << ":\n  kept: " << lineA << "\n  now:  " << lineB;
}

// ---- Cells checked independently ----

// One cell: the table, the row whose pipe or node name (column 1 or 2) is
// RowName, the column under Header (the first header row), and either the
// exact text or a range the number must lie in.
struct TCellCheck {
  const char* Example;
  const char* Table;
  const char* RowName;
  const char* Header;
  const char* Text;  // nullptr: the range below
  double Low = 0.0;
  double High = 0.0;
};

void PrintTo(const TCellCheck& check, std::ostream* os) {
  *os << check.Example << " / " << check.Table << " / " << check.RowName << " / " << check.Header;
}

const TExampleSystem& ExampleNamed(const std::string& name) {
  for (const TExampleSystem& example : ExampleSystems()) {
    if (example.FileBaseName == name) return example;
  }
  throw std::invalid_argument("no example " + name);
}

const TStringGrid& TableNamed(const TSolvedExample& solved, const std::string& name) {
  for (const auto& [tableName, grid] : solved.Tables) {
    if (tableName == name) return grid;
  }
  throw std::invalid_argument("no table " + name);
}

// From the example generator: lengths, diameters of the pipe tables and
// elevations as set, tank levels; from the example tests: the pump's duty
// point (16.06 L/s at 42.7 m, worked out by hand), the FCV's 8 L/s, the
// PRV's 4 bar g downstream and the PSV's 5.2 bar g upstream, branch flows of
// 10 to 17 L/s, street pressures of 3.8 to 4 bar g and a ring main above
// 6.9 bar g. The isometric riser: each outlet's 0.4 L/s summed down the
// riser (2.4 L/s from the tank, 1.6 and 0.8 below the upper floors), the
// roof tank's 1.5 m of water as 1.5 x 998 x 9.80665 Pa = 0.1468 bar g, and
// the ground floor below the 12 m of still water (1.1744 bar g) by its
// friction.
const TCellCheck kCellChecks[] = {
    {"Common_PumpedTankTransfer", "Pipe data", "Rising main", "Length", "300.000"},
    {"Common_PumpedTankTransfer", "Pipe data", "Suction", "Length", "6.000"},
    {"Common_PumpedTankTransfer", "Pipe data", "Pump discharge", "Nom. Size", "100 mm"},
    {"Common_PumpedTankTransfer", "Tank data", "Delivery tank", "Elevation", "28.000"},
    {"Common_PumpedTankTransfer", "Tank data", "Supply tank", "Liquid Level", "3.000"},
    {"Common_PumpedTankTransfer", "Pipe summary results", "Pump discharge", "Vol Flow", nullptr, 15.96, 16.16},
    {"Common_PumpedTankTransfer", "Pump results", "Pump discharge", "Pump Head (+)", nullptr, 42.4, 43.0},
    {"Common_PumpedTankTransfer", "Node results", "Rising main end", "Elevation", "25.000"},
    {"General_ControlValves", "FCV results", "FCV", "FCV Vol Flow", "8.0000"},
    {"General_ControlValves", "FCV data", "FCV", "FCV Name", "FCV-1"},
    {"General_ControlValves", "Node results", "Low zone inlet", "Press. at Node", "4.0000"},
    {"General_ControlValves", "Node results", "PSV inlet", "Press. at Node", "5.2000"},
    {"General_ControlValves", "Pipe data", "Overflow main", "Length", "1500.000"},
    {"General_ControlValves", "Joint data", "Harbour", "Elevation", "12.000"},
    {"General_LoopedWaterDistribution", "Pipe data", "West trunk", "Length", "1200.000"},
    {"General_LoopedWaterDistribution", "Tank data", "Hill reservoir", "Elevation", "58.000"},
    {"General_LoopedWaterDistribution", "Pipe summary results", "West trunk", "Vol Flow", nullptr, 40.0, 1e9},
    {"General_LoopedWaterDistribution", "Pipe summary results", "East trunk", "Vol Flow", nullptr, 20.0, 1e9},
    {"General_PressureLossComponents", "Pipe summary results", "Branch A in", "Vol Flow", nullptr, 10.0, 17.0},
    {"General_PressureLossComponents", "Pipe data", "Branch A in", "Length", "15.000"},
    {"General_PressureLossComponents", "Tank data", "Header tank", "Elevation", "13.000"},
    {"Gases_NaturalGasDistribution", "Node results", "GA1", "Press. at Node", nullptr, 3.8, 4.0},
    {"Gases_NaturalGasDistribution", "Pipe data", "Bakery service", "Length", "600.000"},
    {"Gases_CompressedAirRingMain", "Node results", "Press shop", "Press. at Node", nullptr, 6.9, 7.0},
    {"Gases_CompressedAirRingMain", "Joint data", "Press shop", "Out Flow Demand", "30.0000"},
    {"Isometric_BuildingWaterRiser", "Pipe summary results", "Tank outlet", "Vol Flow", nullptr, 2.3999, 2.4001},
    {"Isometric_BuildingWaterRiser", "Pipe summary results", "Level 1 riser", "Vol Flow", nullptr, 1.5999, 1.6001},
    {"Isometric_BuildingWaterRiser", "Pipe summary results", "Level 0 riser", "Vol Flow", nullptr, 0.7999, 0.8001},
    {"Isometric_BuildingWaterRiser", "Pipe summary results", "Level 2 kitchen", "Vol Flow", nullptr, 0.3999, 0.4001},
    {"Isometric_BuildingWaterRiser", "Node results", "Roof tank", "Press. at Node", "0.1468"},
    {"Isometric_BuildingWaterRiser", "Node results", "Level 0 tee", "Press. at Node", nullptr, 1.0, 1.1744},
    {"Isometric_BuildingWaterRiser", "Node results", "Level 1 tee", "Elevation", "3.500"},
    {"Isometric_BuildingWaterRiser", "Pipe data", "Level 2 riser", "Length", "3.500"},
    {"Isometric_BuildingWaterRiser", "Pipe data", "Level 0 riser", "Nom. Size", "40 mm"},
};

class ExampleCellTest : public ::testing::TestWithParam<TCellCheck> {};

TEST_P(ExampleCellTest, ReadsWhatWasSetOrWorkedOutByHand) {
  const TCellCheck& check = GetParam();
  const TStringGrid& grid = TableNamed(SolvedExample(ExampleNamed(check.Example)), check.Table);
  int col = -1;
  for (int c = 0; c < grid.ColCount() && col < 0; ++c) {
    if (grid.Cells(c, 0) == check.Header) col = c;
  }
  ASSERT_GE(col, 0) << "no column " << check.Header;
  int row = -1;
  for (int r = 2; r < grid.RowCount() && row < 0; ++r) {
    if (grid.Cells(1, r) == check.RowName || grid.Cells(2, r) == check.RowName) row = r;
  }
  ASSERT_GE(row, 0) << "no row " << check.RowName;
  const std::string& cell = grid.Cells(col, row);
  if (check.Text != nullptr) {
    EXPECT_EQ(cell, check.Text);
  } else {
    const double value = std::stod(cell);
    EXPECT_GE(value, check.Low) << cell;
    EXPECT_LE(value, check.High) << cell;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExampleCellTest, ::testing::ValuesIn(kCellChecks));

std::string TableExampleName(const ::testing::TestParamInfo<TExampleSystem>& info) { return info.param.FileBaseName; }

INSTANTIATE_TEST_SUITE_P(All, ExampleTablesTest, ::testing::ValuesIn(ExampleSystems()), TableExampleName);

}  // namespace
}  // namespace corvane::examples
