// Time of one drawing of the pump graph, as the pump data dialog redraws it
// on every change of data or options: the ten-point test pump with its
// envelope, iso-efficiency lines, NPSHr and power shown, drawn offscreen into
// the dialog's small image (537 x 410) and its enlarged image (825 x 599)
// through the QPainter canvas.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "drawing/painter_canvas.h"
#include "engineering/graph.h"
#include "items/pump_test_data.h"
#include "pumps/core/pump_graph_drawing.h"

namespace {

using namespace corvane;

void DrawGraph(benchmark::State& state, int width, int height) {
  const TPump pump = testing::MakeTenPointPumpShowingItAll();
  TPumpGraphInput input;
  input.Fluid.SetToWater();
  input.Fluid.density_kgs_m3 = testing::kWaterDensity;
  input.FlowFieldText = "90";
  QImage image(width, height, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&image);
    TPainterCanvas canvas(painter, TRect{0, 0, width, height});
    TGraph graph(canvas, 96, width, height);
    const TPumpGraphResult result = DrawPumpGraph(graph, pump, input);
    benchmark::DoNotOptimize(result.HeadFrame.XWidth);
  }
}

void SmallGraph(benchmark::State& state) { DrawGraph(state, kPumpGraphSmallWidth, kPumpGraphSmallHeight); }
void LargeGraph(benchmark::State& state) { DrawGraph(state, kPumpGraphLargeWidth, kPumpGraphLargeHeight); }

BENCHMARK(SmallGraph)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(LargeGraph)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "1");
  if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
