// Time of the network drawing pass on the 1000-pipe grid of the solve
// benchmark, dressed as a busy drawing: pumps (images 0, 1 and 7), entry and
// exit fittings, components and control valves on some pipes, demands on the
// joints, node and pipe labels, two background images. The pass is timed into
// the drawing surface in design mode and in results mode coloured by
// velocity after a solve; the replay of the surface is timed separately into
// a 1920 x 1080 image, at 100 % (the part of the drawing at the grid's top
// left) and zoomed to fit the whole network.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>

#include "drawing/metafile_drawing.h"
#include "drawing/network_drawing_pass.h"
#include "engineering/fitting.h"
#include "engineering/image_codec.h"
#include "engineering/picture.h"
#include "engineering/recording_canvas.h"
#include "network/network.h"
#include "support/broken_networks.h"
#include "support/grid_network.h"
#include "support/network_builder.h"

namespace {

using namespace corvane;

class TYesPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& /*request*/) override { return TModalResult::mrYes; }
};

TPicture Bitmap(int width, int height) {
  TRgbImage image;
  image.Width = width;
  image.Height = height;
  image.Pixels.resize(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < image.Pixels.size(); ++i) image.Pixels[i] = static_cast<std::uint8_t>(i * 7);
  TPicture picture;
  PictureFromBytes(EncodeBitmap(image), picture);
  return picture;
}

// The solved grid with its items; built once.
TNetwork& BusyNetwork() {
  static std::unique_ptr<TNetwork> network = [] {
    auto n = std::make_unique<TNetwork>();
    testing::BuildGridNetwork(*n, testing::SolveGridOptions(1000));
    n->ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
    TMemoryLog log;
    TMemoryLog privateLog;
    TYesPrompt prompt;
    bool solved = false;
    bool solutionOk = false;
    n->SolveNetwork(solved, solutionOk, log, privateLog, prompt);
    if (!solved) throw std::runtime_error("the benchmark grid did not solve");
    // Items added after the solve: they are drawn, not solved.
    const int pumpImages[] = {0, 1, 7};
    for (int i = 1; i <= n->pNodeLinksCount(); ++i) {
      TPipe& pipe = n->GetPipe(n->GetNodeLink(i).PipeId);
      pipe.Name = "Pipe " + std::to_string(i);
      if (i % 10 == 0) {
        TPump& pump = testing::AddPump(pipe, TPumpType::PumpFixedSpeed);
        pump.PumpImageIndex = pumpImages[(i / 10) % 3];
      }
      if (i % 7 == 0) {
        TFitting bend;
        bend.ImageIndex = 1;
        bend.KValue = 0.3;
        TFitting valve;
        valve.ImageIndex = 8;
        valve.KValue = 0.2;
        pipe.FittingSet.AddFitting(bend, 2, TFittingPosition::EntryFitting);
        pipe.FittingSet.AddFitting(valve, 1, TFittingPosition::ExitFitting);
      }
      if (i % 11 == 0) {
        pipe.ComponentPressureCount = 1;
        pipe.ComponentPressure->ImageIndex = (i / 11) % 19;
        pipe.ComponentPressure->Name = "C" + std::to_string(i);
        pipe.ComponentPressurePositionPercentageAlongPipe = 50;
      } else if (i % 13 == 0) {
        testing::AddValve(pipe, i % 2 == 0 ? TControlType::FCV : TControlType::PRV).FlowControl_m3s = 0.01;
      }
    }
    for (int id = n->GetNextNodeId(0); id > 0; id = n->GetNextNodeId(id)) {
      TNode& node = n->GetNode(id);
      node.Name = "Node " + std::to_string(id);
      if (node.NodeType == TNodeType::Joint && id % 3 == 0) node.JointSupply_m3s = 0.001;
    }
    n->BackgroundImagesCount = 2;
    for (int i = 1; i <= 2; ++i) {
      TBackgroundImage& image = n->BackgroundImages[i];
      image.ImageType = TBackgroundImageEnum::BackgroundImageBitmap;
      image.Bitmap = Bitmap(800, 600);
      image.BitmapAdjusted = image.Bitmap;
      image.AdjustedPictureChanged();
      image.ImageX = 400 + (i - 1) * 4000;
      image.ImageY = 400;
      image.ImageStretchWidth = 4000;
      image.ImageStretchHeight = 3000;
      image.DisplayLayer = i;
    }
    TConfigOptions& co = n->ConfigOptions;
    co.ShowPipeName = co.ShowPipeLength = co.ShowNodeName = co.ShowNodeElevation = true;
    co.ShowComponentName = co.ShowFlowControlName = co.ShowPumpName = true;
    co.ShowFittingsBends = co.ShowFittingsValves = co.ShowFittingsKValue = true;
    co.ShowPipeVelocity = co.ShowNodePressure = true;
    co.UseResultsColors = true;
    co.ResultsColorItem = TResultsColorItemEnum::ResultsVelocity;
    n->SetResultsColorItemMinMaxValues();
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

void ReplayAt100Percent(benchmark::State& state) { Replay(state, false); }
void ReplayZoomToFit(benchmark::State& state) { Replay(state, true); }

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
