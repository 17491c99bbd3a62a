// Time of the network drawing pass on the busy 1000-pipe grid
// (support/busy_grid.h). The pass is timed straight onto a 1920 x 1080 image,
// as the drawing view draws it, in design mode and in results mode coloured
// by velocity, at 100 % (the part of the drawing at the grid's top left) and
// zoomed to fit the whole network, and for a scroll step's strip. The
// recording into the drawing surface's picture (what the SVG file, the PDF
// and print keep) is timed too, and that picture's replay into the image.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "drawing/metafile_drawing.h"
#include "drawing/network_drawing_pass.h"
#include "drawing/picture_cache.h"
#include "drawing/screen_drawing.h"
#include "drawing/text_cache.h"
#include "engineering/recording_canvas.h"
#include "network/network.h"
#include "support/busy_grid.h"

namespace {

using namespace corvane;

// The solved grid with its items; built once.
TNetwork& BusyNetwork() {
  static std::unique_ptr<TNetwork> network = [] {
    auto n = std::make_unique<TNetwork>();
    testing::BuildBusyGrid(*n);
    return n;
  }();
  return *network;
}

TMetaFileDrawing& Surface() {
  static TMetaFileDrawing surface(25260, 13330);
  return surface;
}

void Pass(benchmark::State& state, bool results, bool images = true) {
  TNetwork& network = BusyNetwork();
  TMetaFileDrawing& surface = Surface();
  TNetworkStates states;
  states.HideAllImages = !images;
  for (auto _ : state) {
    surface.DrawMetaFileFromNetwork(network, states, results, true, false, 0, true, false);
    benchmark::DoNotOptimize(surface.MetaFile.size());
  }
  state.counters["picture_bytes"] = static_cast<double>(surface.MetaFile.size());
}

// A canvas that draws nothing, measuring text as the recording canvas does:
// the time of the pass's own work, without recording a picture.
class TNullCanvas : public ICanvas {
 protected:
  void DoMoveTo(TPoint) override {}
  void DoLineTo(TPoint, TPoint) override {}
  void DoRectangle(const TRect&) override {}
  void DoEllipse(const TRect&) override {}
  void DoPolygon(std::span<const TPoint>) override {}
  void DoChord(const TRect&, TPoint, TPoint) override {}
  void DoPolyline(std::span<const TPoint>) override {}
  void DoPolyBezier(std::span<const TPoint>) override {}
  void DoClosedPolyBezier(std::span<const TPoint>) override {}
  void DoFillRect(const TRect&) override {}
  void DoStretchDraw(const TRect&, const TCanvasPicture&) override {}
  void DoGradientFillVertical(const TRect&, TColor, TColor) override {}
  void DoTextOut(int, int, const std::string&) override {}
  TSize DoTextExtent(const std::string& text) override {
    return TSize{static_cast<int>(text.size()) * TRecordingCanvas::CharWidth(Font), TRecordingCanvas::CellHeight(Font)};
  }
  void DoSetClipRect(const TRect&) override {}
  void DoClearClipRect() override {}
};

void PassDesignOnNullCanvas(benchmark::State& state) {
  TNetwork& network = BusyNetwork();
  TNullCanvas canvas;
  TDrawingSurfaceFrame frame;
  for (auto _ : state) DrawNetworkOnCanvas(canvas, network, TNetworkStates{}, TDrawingPassOptions{}, frame);
}

void PassDesign(benchmark::State& state) { Pass(state, false); }
void PassDesignWithoutImages(benchmark::State& state) { Pass(state, false, false); }
void PassResultsByVelocity(benchmark::State& state) { Pass(state, true); }

void Replay(benchmark::State& state, bool fit) {
  TNetwork& network = BusyNetwork();
  TMetaFileDrawing& surface = Surface();
  surface.DrawMetaFileFromNetwork(network, TNetworkStates{}, false, true, false, 0, true, false);
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  network.GetMinMaxXY(x1, y1, x2, y2, false);
  QImage image(1920, 1080, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    if (fit) {
      const double scale = std::min(1920.0 / std::max(x2 - x1, 1), 1080.0 / std::max(y2 - y1, 1));
      painter.scale(scale, scale);
      painter.translate(-x1, -y1);
    } else {
      painter.translate(-x1 + 40, -y1 + 40);
    }
    painter.setClipRect(QRect(x1 - 40, y1 - 40, x2 - x1 + 80, y2 - y1 + 80));
    painter.drawPicture(0, 0, surface.MetaFile);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

// The view of the busy grid at 100 % (its top-left corner) or zoomed to fit
// in 1920 x 1080 pixels.
TScreenView ViewOf(bool fit) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  BusyNetwork().GetMinMaxXY(x1, y1, x2, y2, false);
  if (!fit) return TScreenView{1.0, x1 - 40, y1 - 40};
  const double scale = std::min(1920.0 / std::max(x2 - x1, 1), 1080.0 / std::max(y2 - y1, 1));
  return TScreenView{scale, x1, y1};
}

// The pass straight onto the image, over `area` of it (all of it, or the
// strip a scroll step of 80 pixels uncovers).
void Screen(benchmark::State& state, bool results, bool fit, QRect area = QRect(0, 0, 1920, 1080)) {
  TNetwork& network = BusyNetwork();
  const TNetworkStates states;
  TDrawingSurfaceFrame frame;
  TPictureCache pictures;
  TTextCache texts;
  TScreenPass pass{&network, &states, TDrawingPassOptions{}, &frame, &pictures, &texts};
  pass.Options.ResultsMode = results;
  pass.Options.Layers = TDrawingPassLayers::Drawing;
  QImage image(1920, 1080, QImage::Format_RGB32);
  const TScreenView view = ViewOf(fit);
  for (auto _ : state) {
    DrawNetworkOnScreen(image, area, view, pass);
    benchmark::DoNotOptimize(image.constBits());
  }
}

void ScreenDesignAt100Percent(benchmark::State& state) { Screen(state, false, false); }
void ScreenDesignZoomToFit(benchmark::State& state) { Screen(state, false, true); }
void ScreenResultsByVelocityAt100Percent(benchmark::State& state) { Screen(state, true, false); }
void ScreenResultsByVelocityZoomToFit(benchmark::State& state) { Screen(state, true, true); }
void ScreenScrollStripZoomToFit(benchmark::State& state) { Screen(state, true, true, QRect(1840, 0, 80, 1080)); }

void ReplayAt100Percent(benchmark::State& state) { Replay(state, false); }
void ReplayZoomToFit(benchmark::State& state) { Replay(state, true); }

BENCHMARK(ScreenDesignAt100Percent)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ScreenDesignZoomToFit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ScreenResultsByVelocityAt100Percent)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(ScreenResultsByVelocityZoomToFit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ScreenScrollStripZoomToFit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PassDesignOnNullCanvas)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PassDesign)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PassDesignWithoutImages)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PassResultsByVelocity)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ReplayAt100Percent)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ReplayZoomToFit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
