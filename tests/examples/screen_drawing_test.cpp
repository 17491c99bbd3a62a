// The drawing view's pixels: every shipped example and the busy 1000-pipe
// grid, in design and in results mode, at 100 % and zoomed to fit, drawn
// straight onto the view's image (with the marks that follow the mouse
// replayed over it) give the very pixels that the recorded picture of the
// whole drawing gives replayed onto the view's image, and store the same
// positions in the network. A scrolled image whose uncovered strips alone are
// drawn equals the image drawn whole.

#include "drawing/screen_drawing.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "drawing/metafile_drawing.h"
#include "drawing/picture_cache.h"
#include "drawing/text_cache.h"
#include "example_fixture.h"
#include "mainwindow/core/view_geometry.h"
#include "support/busy_grid.h"
#include "support/scripted_prompt.h"

namespace corvane::examples {
namespace {

constexpr int kViewWidth = 1500;
constexpr int kViewHeight = 860;

// Where the pass stores what it drew, over the whole network.
std::vector<int> StoredPositions(TNetwork& n, const TDrawingSurfaceFrame& frame) {
  std::vector<int> p = {frame.ZoomInX, frame.ZoomInY, frame.ZoomOutX, frame.ZoomOutY};
  for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) {
    p.push_back(n.GetNode(id).labelRelativex);
    p.push_back(n.GetNode(id).labelRelativey);
  }
  for (int i = 1; i <= n.pNodeLinksCount(); ++i) {
    const TPipe& pipe = n.GetPipe(n.GetNodeLink(i).PipeId);
    for (int v : {pipe.EntryFittingsx, pipe.EntryFittingsy, pipe.ExitFittingsx, pipe.ExitFittingsy,
                  pipe.ComponentPressurex, pipe.ComponentPressurey, pipe.FlowControlx, pipe.FlowControly})
      p.push_back(v);
    if (pipe.Pump.IsMade()) {
      p.push_back(pipe.Pump->x);
      p.push_back(pipe.Pump->y);
    }
  }
  for (int i = 1; i <= n.pFreeTextsCount(); ++i) {
    p.push_back(n.GetFreeText(i).xEnd);
    p.push_back(n.GetFreeText(i).yEnd);
  }
  return p;
}

// Every stored position set to a value no pass writes, so that a position a
// pass leaves out shows.
void ForgetPositions(TNetwork& n) {
  constexpr int kNone = -123457;
  for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) {
    n.GetNode(id).labelRelativex = kNone;
    n.GetNode(id).labelRelativey = kNone;
  }
  for (int i = 1; i <= n.pNodeLinksCount(); ++i) {
    TPipe& pipe = n.GetPipe(n.GetNodeLink(i).PipeId);
    for (std::int32_t* v : {&pipe.EntryFittingsx, &pipe.EntryFittingsy, &pipe.ExitFittingsx, &pipe.ExitFittingsy,
                            &pipe.ComponentPressurex, &pipe.ComponentPressurey, &pipe.FlowControlx, &pipe.FlowControly})
      *v = kNone;
    if (pipe.Pump.IsMade()) pipe.Pump->x = pipe.Pump->y = kNone;
  }
  for (int i = 1; i <= n.pFreeTextsCount(); ++i) n.GetFreeText(i).xEnd = n.GetFreeText(i).yEnd = kNone;
}

// The view's picture as the view replayed it: the whole drawing recorded,
// then replayed onto a white pixmap of the view's size.
QImage ThroughPicture(TNetwork& n, const TNetworkStates& states, bool results, const TScreenView& view,
                      std::vector<int>& positions) {
  ForgetPositions(n);
  TMetaFileDrawing surface(kDrawingWidth, kDrawingHeight);
  surface.DrawMetaFileFromNetwork(n, states, results, true, false, 0, true, false);
  TDrawingSurfaceFrame frame;
  frame.ZoomInX = surface.MetaFileDrawing_ZoomInX;
  frame.ZoomInY = surface.MetaFileDrawing_ZoomInY;
  frame.ZoomOutX = surface.MetaFileDrawing_ZoomOutX;
  frame.ZoomOutY = surface.MetaFileDrawing_ZoomOutY;
  positions = StoredPositions(n, frame);
  QPixmap pixmap(kViewWidth, kViewHeight);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.translate(std::trunc(-view.OffsetX * view.Scale), std::trunc(-view.OffsetY * view.Scale));
  painter.scale(view.Scale, view.Scale);
  painter.drawPicture(0, 0, surface.MetaFile);
  painter.end();
  return pixmap.toImage();
}

class TStraight {
 public:
  TStraight(TNetwork& n, const TNetworkStates& states, bool results) : states_(states) {
    pass_.Network = &n;
    pass_.States = &states_;
    pass_.Options.ResultsMode = results;
    pass_.Frame = &frame_;
    pass_.Pictures = &pictures_;
    pass_.Texts = &texts_;
  }
  // The drawing straight into a pixmap of the view's size, the marks
  // replayed over it as the view paints them.
  QImage Draw(const TScreenView& view, std::vector<int>& positions) {
    ForgetPositions(*pass_.Network);
    pixmap_ = QPixmap(kViewWidth, kViewHeight);
    end_ = DrawNetworkOnScreen(pixmap_, pixmap_.rect(), view, pass_);
    positions = StoredPositions(*pass_.Network, frame_);
    return WithMarks(view);
  }
  // The last image scrolled to `to` with its uncovered strips drawn.
  QImage Scroll(const TScreenView& from, const TScreenView& to) {
    const QPoint shift = ScreenOrigin(to) - ScreenOrigin(from);
    QRegion exposed;
    pixmap_.scroll(shift.x(), shift.y(), pixmap_.rect(), &exposed);
    for (const QRect& strip : exposed) end_ = DrawNetworkOnScreen(pixmap_, strip, to, pass_);
    return WithMarks(to);
  }

 private:
  QImage WithMarks(const TScreenView& view) {
    QImage image = pixmap_.toImage();
    QPainter painter(&image);
    painter.setTransform(ScreenTransform(view));
    painter.drawPicture(0, 0, RecordNetworkMarks(pass_, end_));
    return image;
  }

  TNetworkStates states_;
  TDrawingSurfaceFrame frame_;
  TPictureCache pictures_;
  TTextCache texts_;
  TScreenPass pass_;
  QPixmap pixmap_;
  TCanvasState end_;
};

// Success when the images are equal; else how many pixels differ and where,
// with both images saved to be looked at.
::testing::AssertionResult SamePixels(const QImage& expected, const QImage& actual, const std::string& name) {
  const QImage a = expected.convertToFormat(QImage::Format_RGB32);
  const QImage b = actual.convertToFormat(QImage::Format_RGB32);
  if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
  int count = 0;
  QRect where;
  for (int y = 0; y < a.height(); ++y) {
    const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      if (ra[x] == rb[x]) continue;
      ++count;
      where |= QRect(x, y, 1, 1);
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  const QString folder = QDir::tempPath() + "/corvane-screen-pixels";
  QDir().mkpath(folder);
  a.save(folder + "/" + QString::fromStdString(name) + "-picture.png");
  b.save(folder + "/" + QString::fromStdString(name) + "-screen.png");
  // Where they differ, side by side and enlarged.
  const QRect crop = QRect(where.center() - QPoint(60, 40), QSize(120, 80)) & a.rect();
  QImage both(crop.width() * 2 + 4, crop.height(), QImage::Format_RGB32);
  both.fill(Qt::red);
  QPainter painter(&both);
  painter.drawImage(0, 0, a.copy(crop));
  painter.drawImage(crop.width() + 4, 0, b.copy(crop));
  painter.end();
  both.scaled(both.size() * 4).save(folder + "/" + QString::fromStdString(name) + "-where.png");
  return ::testing::AssertionFailure() << count << " pixels differ within (" << where.left() << ", " << where.top()
                                       << ")-(" << where.right() << ", " << where.bottom() << "); images in "
                                       << folder.toStdString();
}

struct TSystem {
  std::string Name;
  std::unique_ptr<TNetwork> Network;
};

// The shipped examples, each loaded and calculated, and the busy grid.
std::vector<TSystem>& Systems() {
  static std::vector<TSystem> systems = [] {
    std::vector<TSystem> all;
    for (const TExampleSystem& example : ExampleSystems()) {
      TSystem system{example.FileBaseName, std::make_unique<TNetwork>()};
      testing::TRecordingLog log;
      LoadAndCalculate(example, *system.Network, log);
      all.push_back(std::move(system));
    }
    TSystem grid{"BusyGrid", std::make_unique<TNetwork>()};
    testing::BuildBusyGrid(*grid.Network);
    all.push_back(std::move(grid));
    return all;
  }();
  return systems;
}

// At 100 % with the network's top-left corner near the view's, and zoomed
// to fit as the view's command does.
std::vector<std::pair<std::string, TScreenView>> Views(TNetwork& n) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  n.GetMinMaxXY(x1, y1, x2, y2, false);
  const TZoomToFit fit = ZoomToFit(x1, y1, x2, y2, kViewWidth, kViewHeight);
  return {{"100", TScreenView{1.0, x1 - 60, y1 - 60}},
          {"fit", TScreenView{ZoomScaleFromEntryText(kZoomEntries[fit.Entry]), fit.OffsetX, fit.OffsetY}}};
}

// A selection outline and the rubber band from a node: the marks.
TNetworkStates WithMarks(TNetwork& n) {
  TNetworkStates states;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  n.GetMinMaxXY(x1, y1, x2, y2, false);
  states.SelectionStatus = 1;
  states.SelectionStartX = x1 + 30;
  states.SelectionStartY = y1 + 30;
  states.SelectionEndX = (x1 + x2) / 2;
  states.SelectionEndY = (y1 + y2) / 2;
  states.RubberBand = true;
  states.CurrentNodeIdSelected = n.GetNextNodeId(0);
  states.CursorX = x1 + 410;
  states.CursorY = y1 + 170;
  return states;
}

class ScreenPixelsTest : public ::testing::TestWithParam<int> {};

TEST_P(ScreenPixelsTest, TheScreenShowsThePixelsOfTheReplayedPicture) {
  TSystem& system = Systems().at(static_cast<std::size_t>(GetParam()));
  TNetwork& n = *system.Network;
  for (const bool results : {false, true}) {
    for (const bool marks : {false, true}) {
      if (results && marks) continue;
      const TNetworkStates states = marks ? WithMarks(n) : TNetworkStates{};
      for (const auto& [viewName, view] : Views(n)) {
        const std::string name =
            system.Name + (results ? "-results-" : "-design-") + (marks ? "marks-" : "") + viewName;
        std::vector<int> pictured;
        std::vector<int> straight;
        const QImage expected = ThroughPicture(n, states, results, view, pictured);
        TStraight screen(n, states, results);
        EXPECT_TRUE(SamePixels(expected, screen.Draw(view, straight), name));
        EXPECT_EQ(straight, pictured) << name;
        // Again, with the text laid out by the first pass.
        EXPECT_TRUE(SamePixels(expected, screen.Draw(view, straight), name + "-again"));
        EXPECT_EQ(straight, pictured) << name;
      }
    }
  }
}

TEST_P(ScreenPixelsTest, AScrolledImageWithItsStripsDrawnIsTheImageDrawnWhole) {
  TSystem& system = Systems().at(static_cast<std::size_t>(GetParam()));
  TNetwork& n = *system.Network;
  for (const auto& [viewName, view] : Views(n)) {
    TStraight scrolled(n, TNetworkStates{}, true);
    std::vector<int> positions;
    scrolled.Draw(view, positions);
    TScreenView at = view;
    for (const auto& [dx, dy] : {std::pair{80, 0}, {0, -37}, {-123, 55}}) {
      const TScreenView from = at;
      at.OffsetX += dx;
      at.OffsetY += dy;
      const QImage image = scrolled.Scroll(from, at);
      TStraight whole(n, TNetworkStates{}, true);
      EXPECT_TRUE(SamePixels(whole.Draw(at, positions), image, system.Name + "-scrolled-" + viewName));
    }
  }
}

// Free texts in every style the text dialog offers, level and turned, with
// characters beyond ASCII: the screen lays them out as the replay does.
TEST(ScreenTextTest, StyledAndTurnedTextsShowThePixelsOfTheReplayedPicture) {
  TNetwork n;
  int x = 10000;
  for (const bool bold : {false, true}) {
    for (const bool italic : {false, true}) {
      for (const bool underline : {false, true}) {
        for (const bool strikeOut : {false, true}) {
          const TFontStyles style{bold, italic, underline, strikeOut};
          const int id = n.AddFreeText(
              "Flow 2,5 m\xC2\xB3/h 20 \xC2\xB0"
              "C\r\nLine two",
              x, 5200, 0x804020, 12, style);
          n.GetFreeText(id).Angle = (x / 100) % 3 == 0 ? 0 : 90 * ((x / 100) % 4);
          x += 160;
        }
      }
    }
  }
  for (const auto& [viewName, view] : Views(n)) {
    std::vector<int> pictured;
    std::vector<int> straight;
    const QImage expected = ThroughPicture(n, TNetworkStates{}, false, view, pictured);
    TStraight screen(n, TNetworkStates{}, false);
    EXPECT_TRUE(SamePixels(expected, screen.Draw(view, straight), "texts-" + viewName));
    EXPECT_EQ(straight, pictured) << viewName;
  }
}

std::string SystemName(const ::testing::TestParamInfo<int>& info) {
  const std::size_t examples = ExampleSystems().size();
  return static_cast<std::size_t>(info.param) < examples ? ExampleSystems()[info.param].FileBaseName : "BusyGrid";
}

INSTANTIATE_TEST_SUITE_P(EverySystem, ScreenPixelsTest,
                         ::testing::Range(0, static_cast<int>(ExampleSystems().size()) + 1), SystemName);

}  // namespace
}  // namespace corvane::examples
