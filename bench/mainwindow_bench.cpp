// The drawing view of the main window in a 1920 x 1080 window, offscreen, on
// the busy 1000-pipe grid zoomed to fit: RefreshScreenImageOnly in design
// mode and in results mode coloured by velocity (the network drawn straight
// into the view's image, then the view painted), a scroll step (the image
// moved and the uncovered strip drawn), a zoom step (the image drawn at the
// new scale), a mouse move of the pipe tool with the normal and the fast
// rubber band, a pipe selected by a press of the show-info tool (panels and
// drawing), and a Calculate from the click to the results shown (the
// animation's waits not counted).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "engineering/folders.h"
#include "mainwindow/core/view_geometry.h"
#include "mainwindow/corvane_application.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/edit_controller.h"
#include "mainwindow/network_form.h"
#include "mainwindow/panels_controller.h"
#include "mainwindow/view_controller.h"
#include "support/busy_grid.h"
#include "support/grid_network.h"
#include "support/stub_dialog_ports.h"

namespace {

using namespace corvane;

class TQuietPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest&) override { return Answer; }
  TModalResult Answer = TModalResult::mrNo;
};

// The clock of the Calculate case: the calculating animation's waits are
// fixed pauses of the window, not work, and are not timed.
class TNoWaitClock : public IClock {
 public:
  TLocalDateTime Now() const override { return SystemClock().Now(); }
  void Wait(int) const override {}
};

struct TBenchWindow {
  TBenchWindow() {
    const std::filesystem::path user = std::filesystem::temp_directory_path() / "corvane-mainwindow-bench";
    std::filesystem::remove_all(user);
    const TFolders folders(CORVANE_SOURCE_DATA_DIR, user);
    SetFolders(folders);
    folders.SeedUserFolder();
    TNetworkFormOptions options;
    options.Prompt = &prompt;
    options.FileDialogs = &dialogs;
    options.ShowWaitMs = 0;
    options.Ports = stubs.Fill({});
    form = std::make_unique<TNetworkForm>(options);
    form->show();
    form->resize(1920, 1080);
    testing::BuildBusyGrid(*form->State().CurrentNetwork);
    form->View().ZoomtoFitonScreen1Click();
    form->View().RefreshScreen(true);
    // Until the window is exposed, a repaint paints nothing.
    for (int i = 0; i < 100 && form->NetworkImage->PaintCount() == 0; ++i) {
      QCoreApplication::processEvents();
      form->NetworkImage->RepaintNow();
    }
  }
  TQuietPrompt prompt;
  TScriptedFileDialogs dialogs;
  TStubDialogPorts stubs;
  std::unique_ptr<TNetworkForm> form;
};

TBenchWindow& Window() {
  static TBenchWindow window;
  return window;
}

void Refresh(benchmark::State& state, bool results) {
  TNetworkForm& form = *Window().form;
  form.State().ResultsMode = results;
  const int paintsBefore = form.NetworkImage->PaintCount();
  for (auto _ : state) {
    form.DialogChanged(TChange::Data);
    form.NetworkImage->RepaintNow();
  }
  if (form.NetworkImage->PaintCount() == paintsBefore) state.SkipWithError("the view was not painted");
  form.State().ResultsMode = false;
  state.counters["view_px"] = form.View().VisibleWidth() * form.View().VisibleHeight();
}
void RefreshScreenImageOnly(benchmark::State& state) { Refresh(state, false); }
void RefreshScreenImageOnlyResultsByVelocity(benchmark::State& state) { Refresh(state, true); }
BENCHMARK(RefreshScreenImageOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(RefreshScreenImageOnlyResultsByVelocity)->Unit(benchmark::kMillisecond);

void ScrollStep(benchmark::State& state) {
  TNetworkForm& form = *Window().form;
  QScrollBar* bar = form.NetworkImage->horizontalScrollBar();
  int step = 0;
  for (auto _ : state) {
    bar->setValue(8000 + (step++ % 2) * 80);
    form.NetworkImage->RepaintNow();
  }
}
BENCHMARK(ScrollStep)->Unit(benchmark::kMillisecond);

void ZoomStep(benchmark::State& state) {
  TNetworkForm& form = *Window().form;
  int step = 0;
  for (auto _ : state) {
    form.View().NetWorkImageRescale((step++ % 2) == 0 ? 0.5 : 0.4, true);
    form.NetworkImage->RepaintNow();
  }
}
BENCHMARK(ZoomStep)->Unit(benchmark::kMillisecond);

// One mouse move with the pipe tool drawing from a node: with the normal
// rubber band, a mark of the drawing, the marks are drawn again over the last
// drawing and their part of the view repainted; with the fast rubber band
// only the overlay is repainted. passes_per_move counts the refreshes of the
// drawing (the marks alone here), view_passes_per_move the passes over the
// network.
void PipeToolMove(benchmark::State& state, bool fast) {
  TNetworkForm& form = *Window().form;
  TWindowState& s = form.State();
  form.Edit().IsApplicationActive = [] { return true; };
  form.Edit().ChooseTool(TDrawingObjectEnum::DrawingPipeAdd);
  s.CurrentNetwork->ConfigOptions.PerformanceRubberBanding = fast;
  const int start = s.CurrentNetwork->GetNextNodeId(0);
  s.CurrentNetworkStates.NodeIdClick1 = start;
  s.CurrentNetworkStates.CurrentNodeIdSelected = start;
  s.CurrentNetworkStates.RubberBand = true;
  const int passes = form.View().SurfacePassCount();
  const int viewPasses = form.NetworkImage->PassCount();
  const int paints = form.NetworkImage->PaintCount();
  int step = 0;
  for (auto _ : state) {
    form.Edit().MouseMove(400 + (step++ % 50), 300, false);
    QCoreApplication::processEvents();
  }
  if (form.NetworkImage->PaintCount() == paints) state.SkipWithError("the view was not painted");
  const double moves = double(std::max<std::int64_t>(1, state.iterations()));
  state.counters["passes_per_move"] = double(form.View().SurfacePassCount() - passes) / moves;
  state.counters["view_passes_per_move"] = double(form.NetworkImage->PassCount() - viewPasses) / moves;
}
void PipeToolMoveRubberBand(benchmark::State& state) { PipeToolMove(state, false); }
void PipeToolMoveFastRubberBand(benchmark::State& state) { PipeToolMove(state, true); }
BENCHMARK(PipeToolMoveRubberBand)->Unit(benchmark::kMillisecond);
BENCHMARK(PipeToolMoveFastRubberBand)->Unit(benchmark::kMillisecond);

// Runs `step` as one turn of the running event loop, as the user's input
// arrives, and lets the loop go on until the window is idle.
void InOneTurn(const std::function<void()>& step) {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, [&] {
    step();
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
  });
  loop.exec();
}

// The view pixel of a pipe's midpoint.
QPoint PipePixel(TNetworkForm& form, int pipe) {
  const TWindowState& s = form.State();
  int from = 0, to = 0;
  s.CurrentNetwork->GetFromAndToNodeIds(pipe, from, to);
  const TNode& a = s.CurrentNetwork->GetNode(from);
  const TNode& b = s.CurrentNetwork->GetNode(to);
  return QPoint(PixelFromDrawing(s.MetaFileOffsetX, s.MetaFileScale, (a.x + b.x) / 2),
                PixelFromDrawing(s.MetaFileOffsetY, s.MetaFileScale, (a.y + b.y) / 2));
}

// A press and release of the show-info tool on a pipe, two pipes in turn:
// each press selects the other pipe, fills both panels and draws the
// drawing.
void SelectPipe(benchmark::State& state) {
  TNetworkForm& form = *Window().form;
  TWindowState& s = form.State();
  form.Edit().IsApplicationActive = [] { return true; };
  form.Edit().ChooseTool(TDrawingObjectEnum::DrawingStandardCursor);
  s.CurrentNetworkStates.PipeIdClick1 = s.CurrentNetworkStates.PipeIdClick2 = 0;
  form.View().ZoomtoFitonScreen1Click();
  const std::array<int, 2> pipes = {s.CurrentNetwork->GetNextPipeId(0), s.CurrentNetwork->GetNextPipeId(400)};
  const std::array<QPoint, 2> at = {PipePixel(form, pipes[0]), PipePixel(form, pipes[1])};
  const int passes = form.View().SurfacePassCount();
  const int viewPasses = form.NetworkImage->PassCount();
  int step = 0;
  int wrong = 0;
  for (auto _ : state) {
    const std::size_t i = static_cast<std::size_t>(step++ % 2);
    InOneTurn([&] {
      form.Edit().MouseDown(Qt::LeftButton, at[i].x(), at[i].y(), false);
      form.Edit().MouseUp(Qt::LeftButton, at[i].x(), at[i].y());
    });
    form.NetworkImage->RepaintNow();
    if (s.CurrentNetworkStates.CurrentPanelPipeId != pipes[i]) ++wrong;
  }
  if (wrong > 0) state.SkipWithError("a press did not select its pipe");
  const double selects = double(std::max<std::int64_t>(1, state.iterations()));
  state.counters["passes_per_select"] = double(form.View().SurfacePassCount() - passes) / selects;
  state.counters["view_passes_per_select"] = double(form.NetworkImage->PassCount() - viewPasses) / selects;
}
BENCHMARK(SelectPipe)->Unit(benchmark::kMillisecond);

// The side panels filled for the selected pipe and node, as the screen
// updater fills them after a pick.
void FillPanels(benchmark::State& state) {
  TNetworkForm& form = *Window().form;
  TWindowState& s = form.State();
  s.CurrentNetworkStates.CurrentPipeIdSelected = s.CurrentNetwork->GetNextPipeId(0);
  s.CurrentNetworkStates.CurrentNodeIdSelected = s.CurrentNetwork->GetNextNodeId(0);
  for (auto _ : state) form.Panels().RefillForSelection();
}
BENCHMARK(FillPanels)->Unit(benchmark::kMillisecond);

// Calculate on the grid, from the click to the results shown: the solve, the
// animation's frames without their waits, the results drawn. Between two
// runs the window returns to design mode (not timed). The busy grid carries
// items given no data, for the drawing: the plain grid is solved here.
void CalculateClickToResults(benchmark::State& state) {
  TNetworkForm& form = *Window().form;
  TWindowState& s = form.State();
  s.CurrentNetwork->Clear();
  testing::BuildGridNetwork(*s.CurrentNetwork, testing::SolveGridOptions(1000));
  form.View().ZoomtoFitonScreen1Click();
  form.View().RefreshScreen(true);
  TNoWaitClock clock;
  SetClock(&clock);
  // The first solve offers to make the sizes consistent and to reverse the
  // pipes that flow backwards: yes to both.
  Window().prompt.Answer = TModalResult::mrYes;
  auto* button = form.findChild<QPushButton*>("BitBtnCalculate");
  int passes = 0;
  int viewPasses = 0;
  int failed = 0;
  for (auto _ : state) {
    const int before = form.View().SurfacePassCount();
    const int viewBefore = form.NetworkImage->PassCount();
    InOneTurn([button] { button->click(); });
    form.NetworkImage->RepaintNow();
    passes += form.View().SurfacePassCount() - before;
    viewPasses += form.NetworkImage->PassCount() - viewBefore;
    if (!s.ResultsMode) ++failed;
    state.PauseTiming();
    InOneTurn([button] { button->click(); });
    state.ResumeTiming();
  }
  SetClock(nullptr);
  Window().prompt.Answer = TModalResult::mrNo;
  if (failed > 0) state.SkipWithError("the grid was not solved");
  const double calculates = double(std::max<std::int64_t>(1, state.iterations()));
  state.counters["passes_per_calculate"] = double(passes) / calculates;
  state.counters["view_passes_per_calculate"] = double(viewPasses) / calculates;
}
BENCHMARK(CalculateClickToResults)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  qputenv("QT_FONT_DPI", "96");
  TCorvaneApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Window().form.reset();
  return 0;
}
