// The pump graph view constructed alone with a pump, without the pump data
// dialog or the main window: what it draws, what it reads under the mouse,
// its magnifier and its how-to text.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "drawing/painter_canvas.h"
#include "engineering/graph.h"
#include "items/pump_test_data.h"
#include "pumps/core/pump_graph_interaction.h"
#include "pumps/pump_graph_view.h"

namespace corvane::testing {
namespace {

// Used for the view and for the direct drawing alike; the two images can only be equal if their
// inputs are.
TPumpGraphInput WaterInput() {
  TPumpGraphInput input;
  input.Fluid.density_kgs_m3 = kWaterDensity;
  input.FlowFieldText = "72";
  return input;
}

// The graph drawn straight into an image of the size given.
QImage DrawnDirectly(const TPump& pump, const TPumpGraphInput& input, int width, int height) {
  // The same format the view's pixmap is converted to in the tests, since QImage counts images of
  // different formats as unequal.
  QImage image(width, height, QImage::Format_RGB32);
  QPainter painter(&image);
  TPainterCanvas canvas(painter, TRect{0, 0, width, height});
  TGraph graph(canvas, 96, width, height);
  DrawPumpGraph(graph, pump, input);
  return image;
}

QPoint PixelOfAlone(const TPumpGraphFrame& f, double Flow, double Head) {
  int x = 0;
  int y = 0;
  // EXPECT and not ASSERT, because GoogleTest's fatal assertions work only in functions that
  // return void.
  EXPECT_TRUE(PumpGraphPixelAt(f, Flow, Head, x, y));
  return QPoint(x, y);
}

// Sends the event straight to the widget, so its handler has run by the time this returns and the
// real cursor plays no part. No button is held, which makes it a plain movement.
void MoveMouseAlone(QWidget* widget, QPoint at) {
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// One size of the view with the object name and the pixel size it must have.
struct TViewSize {
  TPumpGraphView::TSize Size;
  const char* Name;
  int Width, Height;
};

class PumpGraphViewSizes : public ::testing::TestWithParam<TViewSize> {};

TEST_P(PumpGraphViewSizes, DrawsThePumpsGraphAsTheRoutineDrawsItAndShowsIt) {
  const TViewSize& c = GetParam();
  TPumpGraphView view(c.Size);
  EXPECT_EQ(view.objectName().toStdString(), c.Name);
  const TPump pump = MakeFivePointPump();
  const TPumpGraphResult result = view.Draw(pump, WaterInput());
  ASSERT_EQ(view.Image().size(), QSize(c.Width, c.Height));
  // Pixel for pixel, so the view may add nothing of its own to the drawing and must use the same
  // size and input.
  EXPECT_EQ(view.Image(), DrawnDirectly(pump, WaterInput(), c.Width, c.Height));
  EXPECT_EQ(view.ShownImage(), view.Image());
  // A pixmap may be held in the platform's own format, so it is converted before the comparison.
  EXPECT_EQ(view.pixmap().toImage().convertToFormat(QImage::Format_RGB32), view.Image());
  // The frame is the drawing's.
  EXPECT_GT(view.Frame().XWidth, 0);
  EXPECT_EQ(view.Frame().XOrigin, result.HeadFrame.XOrigin);
  EXPECT_EQ(view.Frame().YHeight, result.HeadFrame.YHeight);
  EXPECT_DOUBLE_EQ(view.Frame().XEnd, result.HeadFrame.XEnd);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PumpGraphViewSizes,
                         ::testing::Values(TViewSize{TPumpGraphView::TSize::Small, "ImagePumpCurve", 537, 410},
                                           TViewSize{TPumpGraphView::TSize::Large, "ImagePumpCurveLarge", 825, 599}));

TEST(PumpGraphView, TheMouseReadsFlowAndHeadAndAClickGivesItsPixel) {
  TPumpGraphView view(TPumpGraphView::TSize::Large);
  view.Draw(MakeFivePointPump(), WaterInput());
  // Set up before the mouse moves, as a spy records only the signals sent after it is made.
  QSignalSpy values(&view, &TPumpGraphView::MouseValue);
  QSignalSpy clicks(&view, &TPumpGraphView::Clicked);
  const QPoint at = PixelOfAlone(view.Frame(), 72, 44);
  MoveMouseAlone(&view, at);
  ASSERT_EQ(values.count(), 1);
  double flow = 0;
  double head = 0;
  ASSERT_TRUE(PumpGraphValueAt(view.Frame(), at.x(), at.y(), flow, head));
  // The mouse stands on a whole pixel, so the flow read back is near 72 and not exactly it. The
  // signal is therefore compared with the value of that pixel instead of with 72 and 44.
  EXPECT_NEAR(flow, 72, 0.5);
  EXPECT_DOUBLE_EQ(values[0][0].toDouble(), flow);
  EXPECT_DOUBLE_EQ(values[0][1].toDouble(), head);
  // Without the magnifier the picture shown stays the drawn one.
  EXPECT_EQ(view.ShownImage(), view.Image());
  QTest::mouseClick(&view, Qt::LeftButton, {}, at);
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks[0][0].toPoint(), at);
}

TEST(PumpGraphView, TheMagnifierShowsTheKeptPictureTwiceAsLargeAroundTheMouse) {
  TPumpGraphView view(TPumpGraphView::TSize::Large);
  view.Draw(MakeTenPointPumpShowingItAll(), WaterInput());
  const QImage clean = view.Image();
  view.SetMagnifierOn(true);
  // The magnifier enlarges the picture kept here, so the graph has to be drawn first.
  view.KeepImageForMagnifier();
  const QPoint centre(400, 300);
  MoveMouseAlone(&view, centre);
  const QImage& shown = view.ShownImage();
  for (const QPoint offset : {QPoint(150, 0), QPoint(-120, 60), QPoint(30, -170)}) {
    // At twice the size, a point 150 pixels right of the mouse shows what lies 75 pixels right of
    // it in the clean picture. The offsets are even, so halving them is exact.
    EXPECT_EQ(shown.pixel(centre + offset), clean.pixel(centre + offset / 2)) << offset.x() << "," << offset.y();
  }
  // About 354 pixels from the mouse, beyond the magnifier's edge, where the picture must be
  // unchanged.
  EXPECT_EQ(shown.pixel(centre + QPoint(250, 250)), clean.pixel(centre + QPoint(250, 250)));
  // The enlargement goes only into the image shown; the drawn one stays whole.
  EXPECT_EQ(view.Image(), clean);
  // Drawn again, the graph shows whole until the mouse moves; the magnifier
  // enlarges the picture kept last.
  TPump other = MakeFivePointPump();
  view.Draw(other, WaterInput());
  EXPECT_EQ(view.ShownImage(), view.Image());
  MoveMouseAlone(&view, centre);
  // Compared with the first pump's picture, since KeepImageForMagnifier was not called again after
  // the second drawing.
  EXPECT_EQ(view.ShownImage().pixel(centre + QPoint(150, 0)), clean.pixel(centre + QPoint(75, 0)));
  view.SetMagnifierOn(false);
  view.Draw(other, WaterInput());
  // With the magnifier off, the same movement must leave the drawn picture as it is.
  MoveMouseAlone(&view, centre);
  EXPECT_EQ(view.ShownImage(), view.Image());
}

TEST(PumpGraphView, TheHowToTakesThePlaceOfTheGraph) {
  TPumpGraphView view(TPumpGraphView::TSize::Small);
  view.Draw(MakeFivePointPump(), WaterInput());
  view.ShowHowTo();
  const QImage& image = view.Image();
  ASSERT_EQ(image.size(), QSize(537, 410));
  EXPECT_EQ(image.pixel(5, 5), 0xFFE0E0E0);
  // Counts what differs from the grey background in a band near the top, which shows that text was
  // written without depending on its words.
  int text = 0;
  for (int y = 40; y < 60; ++y) {
    for (int x = 0; x < image.width(); ++x) text += image.pixel(x, y) != 0xFFE0E0E0 ? 1 : 0;
  }
  EXPECT_GT(text, 0);
  // The label's pixmap must change too, or the old graph would stay on screen behind a correct
  // image.
  EXPECT_EQ(view.pixmap().toImage().convertToFormat(QImage::Format_RGB32), image);
}

}  // namespace
}  // namespace corvane::testing
