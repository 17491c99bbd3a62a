// Time of the results tables on the 1000-pipe liquid grid of the solve
// benchmark, solved once: the all-results sheet, each pipe table, a sort of
// the pipe summary by its flow column, and the .xlsx save of the pipe summary.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "grid_network.h"
#include "network/network.h"
#include "results/core/spreadsheet_export.h"

namespace {

using corvane::TNetwork;
using corvane::TStringGrid;

class TYesPrompt : public corvane::IPrompt {
 public:
  corvane::TModalResult Ask(const corvane::TPromptRequest& /*request*/) override {
    return corvane::TModalResult::mrYes;
  }
};

TNetwork& SolvedGrid() {
  static std::unique_ptr<TNetwork> network = [] {
    auto n = std::make_unique<TNetwork>();
    corvane::testing::BuildGridNetwork(*n, corvane::testing::SolveGridOptions(1000));
    n->ConfigOptions.MethodOfSolution = corvane::TMethodOfSolution::LinearTheoryThenNewton;
    corvane::TMemoryLog log;
    corvane::TMemoryLog privateLog;
    TYesPrompt prompt;
    bool solved = false;
    bool ok = false;
    n->SolveNetwork(solved, ok, log, privateLog, prompt);
    return n;
  }();
  return *network;
}

void AllResults(benchmark::State& state) {
  const TNetwork& network = SolvedGrid();
  int finish = 0;
  for (auto _ : state) {
    TStringGrid grid(26, 0);
    network.PopulateStringGridAllResults(grid, 0, 0, finish, false);
    benchmark::DoNotOptimize(grid.RowCount());
  }
}
BENCHMARK(AllResults)->Unit(benchmark::kMillisecond);

void PipeSummary(benchmark::State& state) {
  const TNetwork& network = SolvedGrid();
  int finish = 0;
  for (auto _ : state) {
    TStringGrid grid(26, 0);
    network.PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
    benchmark::DoNotOptimize(grid.RowCount());
  }
}
BENCHMARK(PipeSummary)->Unit(benchmark::kMillisecond);

void PipeResults(benchmark::State& state) {
  const TNetwork& network = SolvedGrid();
  int finish = 0;
  for (auto _ : state) {
    TStringGrid grid(26, 0);
    network.PopulateStringGridPipeResults(grid, 0, finish);
    benchmark::DoNotOptimize(grid.RowCount());
  }
}
BENCHMARK(PipeResults)->Unit(benchmark::kMillisecond);

void SortPipeSummaryByFlow(benchmark::State& state) {
  const TNetwork& network = SolvedGrid();
  int finish = 0;
  TStringGrid filled(26, 0);
  network.PopulateStringGridPipeSummaryResults(filled, 0, finish, false);
  int direction = 1;
  for (auto _ : state) {
    state.PauseTiming();
    TStringGrid grid = filled;
    state.ResumeTiming();
    network.SortStringGrid(grid, 7, 2, direction);
    direction = 1 - direction;
  }
}
BENCHMARK(SortPipeSummaryByFlow)->Unit(benchmark::kMillisecond);

void SavePipeSummary(benchmark::State& state) {
  const TNetwork& network = SolvedGrid();
  int finish = 0;
  TStringGrid grid(26, 0);
  network.PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
  const auto file = std::filesystem::temp_directory_path() / "corvane-bench-pipes.xlsx";
  for (auto _ : state) {
    benchmark::DoNotOptimize(corvane::SaveStringGridToExcel(grid, "Corvane - Results", file));
  }
  std::filesystem::remove(file);
}
BENCHMARK(SavePipeSummary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
