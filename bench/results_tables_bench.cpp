// Time of the results tables on the 1000-pipe liquid grid of the solve
// benchmark, solved once: the all-results sheet, each pipe table, a sort of
// the pipe summary by its flow column, and the .xlsx save of the pipe summary;
// with the windows built, offscreen, the results sheet refilled on "Pipes"
// and on "All Results" (row heights included) and the edit grid's "Pipes"
// filled.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "network/network.h"
#include "results/core/spreadsheet_export.h"
#include "support/grid_network.h"

#ifdef CORVANE_RESULTS_WINDOWS
#include <QApplication>
#include <QTabBar>

#include "results/form_results.h"
#include "results/pipe_data_form.h"
#include "widgets/form_dimmer.h"
#include "widgets/form_message.h"
#include "widgets/text_grid_table.h"
#include "windowports/platform_ports.h"
#endif

namespace {

using corvane::TNetwork;
using corvane::TStringGrid;

// Answers Yes to whatever is asked, so a solve or a window that puts a question gets its answer at
// once and never waits for a user.
class TYesPrompt : public corvane::IPrompt {
 public:
  corvane::TModalResult Ask(const corvane::TPromptRequest& /*request*/) override {
    return corvane::TModalResult::mrYes;
  }
};

// The network is built and solved on the first call only, by the initializer of the function's
// static; later calls return the same object. The benchmarks call this ahead of their timing loop,
// so the solve is not in their times. They all share the one network, so a change that one makes
// to it is seen by those that run after it.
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
    // A new grid for each pass, so that no pass works on cells left by the one before. Making and
    // destroying it is part of the measured time.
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

// The table is filled once, and each pass sorts its own copy of it, because the sort reorders the
// grid it is given: without the copy, later passes would start from rows that are already sorted.
void SortPipeSummaryByFlow(benchmark::State& state) {
  const TNetwork& network = SolvedGrid();
  int finish = 0;
  TStringGrid filled(26, 0);
  network.PopulateStringGridPipeSummaryResults(filled, 0, finish, false);
  int direction = 1;
  for (auto _ : state) {
    state.PauseTiming();
    // The copy is made with the clock stopped, but it is destroyed at the end of the pass, when
    // the clock is running again.
    TStringGrid grid = filled;
    state.ResumeTiming();
    network.SortStringGrid(grid, 7, 2, direction);
    // Flips between 1 and 0, so the passes run 1, 0, 1, 0 and the reported time is a mean over
    // both directions.
    direction = 1 - direction;
  }
}
BENCHMARK(SortPipeSummaryByFlow)->Unit(benchmark::kMillisecond);

// The grid is filled ahead of the loop, so only the save is timed. Every pass writes to the same
// path in the temporary folder.
void SavePipeSummary(benchmark::State& state) {
  const TNetwork& network = SolvedGrid();
  int finish = 0;
  TStringGrid grid(26, 0);
  network.PopulateStringGridPipeSummaryResults(grid, 0, finish, false);
  const auto file = std::filesystem::temp_directory_path() / "corvane-bench-pipes.xlsx";
  for (auto _ : state) {
    benchmark::DoNotOptimize(corvane::SaveStringGridToExcel(grid, "Corvane - Results", file));
  }
  // If no file is there, this returns false and does not throw.
  std::filesystem::remove(file);
}
BENCHMARK(SavePipeSummary)->Unit(benchmark::kMillisecond);

#ifdef CORVANE_RESULTS_WINDOWS

// Gives every file question an empty answer, with no dialog opened that would block the run.
class TNoFileDialogs : public corvane::IFileDialogs {
 public:
  std::optional<std::string> GetOpenFileName(const corvane::TFileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> GetSaveFileName(const corvane::TFileDialogRequest&) override { return std::nullopt; }
  std::optional<std::string> GetExistingDirectory(const corvane::TFileDialogRequest&) override { return std::nullopt; }
};

// Reports failure for each request and opens nothing outside the process.
class TNoDesktop : public corvane::IDesktopServices {
 public:
  bool OpenFile(const std::string&) override { return false; }
  bool OpenUrl(const std::string&) override { return false; }
};

// The results sheet shown offscreen, refilled on the tab.
void SheetRefill(benchmark::State& state, int tab) {
  // These are declared ahead of the sheet that is given them, so they are destroyed after it.
  TYesPrompt prompt;
  TNoFileDialogs dialogs;
  TNoDesktop desktop;
  corvane::TFormResults sheet(prompt, dialogs, desktop);
  sheet.SetNetwork(SolvedGrid());
  sheet.SetTabControlResultsGridIndex(tab);
  sheet.show();
  // Handles the events waiting after the show before the timing starts. The loop below does not
  // call this, so events that a refill posts are not handled between passes.
  QApplication::processEvents();
  for (auto _ : state) {
    sheet.UpdateResultsGrid();
    benchmark::DoNotOptimize(sheet.Table().rowCount());
  }
  state.counters["rows"] = sheet.Table().rowCount();
}

void SheetRefillPipes(benchmark::State& state) { SheetRefill(state, corvane::TFormResults::Pipes); }
BENCHMARK(SheetRefillPipes)->Unit(benchmark::kMillisecond);

void SheetRefillAllResults(benchmark::State& state) { SheetRefill(state, corvane::TFormResults::AllResults); }
BENCHMARK(SheetRefillAllResults)->Unit(benchmark::kMillisecond);

// The edit grid's "Pipes" sheet filled; the grid is opened once (its modal
// loop closes at once) so that it holds the network.
void EditGridFillPipes(benchmark::State& state) {
  TYesPrompt prompt;
  TNoFileDialogs dialogs;
  TNoDesktop desktop;
  corvane::TFormMessage message;
  corvane::TFormDimmer dimmer;
  corvane::TPipeDataForm grid(prompt, dialogs, desktop, message, dimmer);
  corvane::TPumpDatabase pumps;
  // Must be set before OpenForm, which would otherwise wait in the dialog's own loop. Hiding the
  // dialog is why show is called again afterwards.
  grid.ModalLoop = [](QDialog& dialog) { dialog.hide(); };
  grid.OpenForm(SolvedGrid(), pumps, corvane::TRect{});
  grid.show();
  QApplication::processEvents();
  for (auto _ : state) {
    // No tab is picked here: the fill takes the one that is selected once the form has opened.
    grid.PopulateStringGridFromSelectedTab();
    benchmark::DoNotOptimize(grid.Table().rowCount());
  }
  state.counters["rows"] = grid.Table().rowCount();
}
BENCHMARK(EditGridFillPipes)->Unit(benchmark::kMillisecond);

#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef CORVANE_RESULTS_WINDOWS
  // Qt picks its platform while the application object is constructed, so this has to come first.
  // A value already set by the caller is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Must exist before a benchmark makes a widget. It also takes Qt's own options out of argc and
  // argv, so the check for unrecognized arguments below does not see them.
  QApplication application(argc, argv);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
