/*
 * Drives the drawing view through its zoom list, wheel events, scroll bars and direct controller
 * calls, then reads the outcome from the shared state. MetaFileOffsetX and MetaFileOffsetY are the
 * drawing units at the view's left and top edges, and MetaFileScale is the pixels per drawing
 * unit, so a visible width in pixels is divided by the scale to get units. Tests that need a
 * network build it into the current network after Start(). Pass counters and pixel comparisons
 * tell a replay or a partial repaint from a full redraw.
 */
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QPicture>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

#include "form_fixture.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/view_controller.h"
#include "support/network_builder.h"
#include "support/person_input.h"
#include "support/stub_dialog_ports.h"

namespace corvane::testing {
namespace {

class ViewTest : public FormTest {
 protected:
  TViewController& View() { return Form().View(); }
  QComboBox* Zoom() { return Find<QComboBox>("ScaleComboBox1"); }
  TDrawingView* Drawing() { return Find<TDrawingView>("NetworkImage"); }
  // Picks the entry and then calls the click handler itself, so the zoom is applied whether or not
  // the index changed. The text must match an entry exactly: findText gives -1 for an unknown one,
  // which leaves the list with no selection.
  void SelectZoom(const char* entry) {
    Zoom()->setCurrentIndex(Zoom()->findText(entry));
    View().ScaleComboBox1Click();
  }
  // Only the angle delta is filled in, where 120 is one notch of an ordinary wheel. sendEvent
  // delivers at once, so the new zoom can be checked as soon as this returns.
  void Wheel(int delta) {
    QWheelEvent event(QPointF(50, 50), Drawing()->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(0, 0),
                      QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Drawing()->viewport(), &event);
  }
};

TEST_F(ViewTest, ThePixelsAndTheDrawingUnitsConvertByTheFormulas) {
  Start();
  for (const char* entry : {"10%", "30%", "100%", "125%", "400%"}) {
    SelectZoom(entry);
    const double scale = State().MetaFileScale;
    State().MetaFileOffsetX = 1000;
    State().MetaFileOffsetY = 500;
    for (const int px : {0, 1, 37, 250, 999}) {
      int x = 0, y = 0;
      View().CalcMetaFileDrawingXY(px, px + 3, x, y);
      // The division is cut to whole units before the offset is added: at 30%, pixel 37 gives
      // 123.3, so x is 1123.
      EXPECT_EQ(x, 1000 + static_cast<int>(px / scale)) << entry;
      EXPECT_EQ(y, 500 + static_cast<int>((px + 3) / scale)) << entry;
      // Back to the pixel: at most one pixel short.
      const int back = PixelFromDrawing(State().MetaFileOffsetX, scale, x);
      EXPECT_LE(back, px);
      // Above 100% one unit covers several pixels, so the loss can reach nearly the scale: at
      // 400%, pixel 999 falls in unit 249, which starts at pixel 996, three short.
      EXPECT_LE(px - back, std::max(1.0, scale)) << entry << " " << px;
      // From a drawing unit and back: within the units one pixel covers.
      const int unit = 1234 + px;
      // The tolerance follows the units under one pixel: 11 at 10%, where a pixel covers ten
      // units, and 1.25 at 400%.
      EXPECT_NEAR(View().GetMetaFileDrawingX(PixelFromDrawing(1000, scale, unit)), unit, 1 / scale + 1) << entry;
    }
  }
}

TEST_F(ViewTest, TheViewPicksThePlanGridOrTheIsometricGrid) {
  Start();
  int x = 25250, y = 10;
  // Both arguments are read and overwritten. This point near the top right corner is brought
  // inside a margin of 40: x goes to 25220, which is 25260 less 40, and y goes from 10 to 40.
  View().CalcSnapToGridXYBasedOnDrawingMode(x, y);
  EXPECT_EQ(x, 25220);
  EXPECT_EQ(y, 40);
  State().CurrentNetwork->ConfigOptions.IsometricDrawingMode = true;
  x = 45;
  y = 45;
  View().CalcSnapToGridXYBasedOnDrawingMode(x, y);
  EXPECT_EQ(x, 60);
  EXPECT_EQ(y, 40);
}

TEST_F(ViewTest, ZoomInAt400PercentStaysAndRedraws) {
  Start();
  SelectZoom("400%");
  // Counted after the zoom to 400%, so that any pass made by that change stays out of the
  // comparison.
  const int passes = View().SurfacePassCount();
  View().ToolButtonZoomInClick();
  EXPECT_EQ(Zoom()->currentText(), "400%");
  EXPECT_DOUBLE_EQ(State().MetaFileScale, 4.0);
  EXPECT_EQ(View().SurfacePassCount(), passes);  // replayed, not drawn again
}

TEST_F(ViewTest, ZoomOutAt10PercentOrAtTheLeftEndDoesNothing) {
  Start();
  SelectZoom("10%");
  View().ToolButtonZoomOutClick();
  EXPECT_EQ(Zoom()->currentText(), "10%");
  SelectZoom("200%");
  // The second refusal depends on the scroll position, not on the zoom: with the bar at 0, zooming
  // out from 200% leaves the entry as it was.
  Drawing()->horizontalScrollBar()->setValue(0);
  View().ToolButtonZoomOutClick();
  EXPECT_EQ(Zoom()->currentText(), "200%");
}

TEST_F(ViewTest, TheWheelZoomsOnlyBeyondTwenty) {
  Start();
  // The limit itself does not count: 20 either way leaves 100%, while 120 moves one entry up the
  // list and -120 one entry back.
  Wheel(20);
  EXPECT_EQ(Zoom()->currentText(), "100%");
  Wheel(-20);
  EXPECT_EQ(Zoom()->currentText(), "100%");
  Wheel(120);
  EXPECT_EQ(Zoom()->currentText(), "125%");
  EXPECT_DOUBLE_EQ(State().MetaFileScale, 1.25);
  Wheel(-120);
  EXPECT_EQ(Zoom()->currentText(), "100%");
}

// The wheel over the left panel scrolls the panel, and once the panel has
// reached its end the notches after go nowhere: none zooms the drawing, over
// the scrolling part nor over the parts above it. Ten notches each way.
TEST_F(ViewTest, TheWheelOverTheLeftPanelNeverZooms) {
  Start();
  auto* panels = Find<QScrollArea>("ScrollBoxPanels");
  QWidget* pipes = Find<QWidget>("PanelPipes");
  QWidget* units = Find<QWidget>("GroupBoxUnits");
  ASSERT_TRUE(panels->isVisible());
  QScrollBar* bar = panels->verticalScrollBar();
  // With no range to scroll, the value and the maximum would both be 0 and the checks on the bar
  // below would pass without any scrolling.
  ASSERT_GT(bar->maximum(), 0) << "the panel scrolls in a window of this size";
  const double scale = State().MetaFileScale;
  // Ten notches are meant to outlast the bar's range. Qt hands a wheel event that a widget ignores
  // to its parent, so the notches after the end are the ones that could reach the zoom.
  RollWheelFromTheWindowSystem(*pipes, -10);
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_EQ(Zoom()->currentText(), "100%");
  EXPECT_EQ(State().MetaFileScale, scale);
  RollWheelFromTheWindowSystem(*pipes, 10);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(Zoom()->currentText(), "100%");
  RollWheelFromTheWindowSystem(*units, -10);
  RollWheelFromTheWindowSystem(*units, 10);
  EXPECT_EQ(Zoom()->currentText(), "100%");
  EXPECT_EQ(State().MetaFileScale, scale);
  // Over the drawing the wheel still zooms.
  Wheel(-120);
  EXPECT_EQ(Zoom()->currentText(), "90%");
}

TEST_F(ViewTest, ZoomingKeepsTheCentreOfTheView) {
  Start();
  const int w = View().VisibleWidth();
  const int centre = State().MetaFileOffsetX + w / 2;
  SelectZoom("200%");
  // Half the view is w / 2 units at 100% but only w / 4 at 200%, where each unit takes two pixels.
  // The tolerance of 2 absorbs the rounding to whole units.
  EXPECT_NEAR(State().MetaFileOffsetX + w / 4, centre, 2);
}

TEST_F(ViewTest, ZoomToFitOfAnEmptyNetworkShowsTheMiddleAt100Percent) {
  Start();
  SelectZoom("250%");
  View().ZoomtoFitonScreen1Click();
  EXPECT_EQ(Zoom()->currentText(), "100%");
  const int cx = State().MetaFileOffsetX + View().VisibleWidth() / 2;
  const int cy = State().MetaFileOffsetY + View().VisibleHeight() / 2;
  // The drawing is 25260 by 13330 units, so its middle is 12630, 6665. Pixels equal units at 100%,
  // which is why half the visible size is added without dividing by the scale.
  EXPECT_NEAR(cx, 25260 / 2, 2);
  EXPECT_NEAR(cy, 13330 / 2, 2);
}

TEST_F(ViewTest, ZoomToFitNeverGoesAbove100PercentAndShrinksWideDrawings) {
  Start();
  TNetworkBuilder build(*State().CurrentNetwork);
  // This pipe spans only 80 by 40 units, so fitting it tightly would call for a zoom above 100%.
  // The second pipe stretches the network from 2000 to 12080, which forces a smaller one.
  const int a = build.Joint(12000, 6000);
  const int b = build.Joint(12080, 6040);
  build.Pipe(a, b);
  View().ZoomtoFitonScreen1Click();
  EXPECT_EQ(Zoom()->currentText(), "100%");
  const int c = build.Joint(2000, 6000);
  const int d = build.Joint(9000, 6000);
  build.Pipe(c, d);
  View().ZoomtoFitonScreen1Click();
  EXPECT_LT(Zoom()->currentIndex(), 9);
  // The whole width is in view.
  EXPECT_LE(State().MetaFileOffsetX, 2000);
  EXPECT_GE(State().MetaFileOffsetX + View().VisibleWidth() / State().MetaFileScale, 12080);
}

// The node labels are part of what zoom to fit shows: a tank at the left
// edge of the drawing whose label stands further left is shown with it.
TEST_F(ViewTest, ZoomToFitTakesInTheNodeLabels) {
  Start();
  TNetworkBuilder build(*State().CurrentNetwork);
  const int tank = build.Tank(5000, 6000);
  const int joint = build.Joint(9000, 6000);
  build.Pipe(tank, joint);
  TNode& node = State().CurrentNetwork->GetNode(tank);
  node.SetName("City gate station");
  // The label's place is relative to its node, so it stands at x 5000 - 2000 = 3000, and the left
  // edge of the view has to be at or before that.
  node.labelRelativex = -2000;
  node.labelRelativey = 40;
  View().ZoomtoFitonScreen1Click();
  EXPECT_LE(State().MetaFileOffsetX, 5000 - 2000);
  EXPECT_GE(State().MetaFileOffsetX + View().VisibleWidth() / State().MetaFileScale, 9000);
}

TEST_F(ViewTest, ZoomToPipeWithADockedSheetPutsThePipeAboveIt) {
  Start();
  TNetworkBuilder build(*State().CurrentNetwork);
  const int a = build.Joint(8000, 5000);
  const int b = build.Joint(8400, 5000);
  const int pipe = build.Pipe(a, b);
  // The selected pipe, the results mode, the tab's flag and the visible sheet are all set up
  // before the zoom, so that it finds a results sheet to keep clear of.
  State().CurrentNetworkStates.CurrentPipeIdSelected = pipe;
  State().ResultsMode = true;
  State().Tab(1).FormResultsShow = true;
  const QRect window = Form().geometry();
  StubPorts().FormResults.Show();
  // Docked along the bottom, over the lower half of the window.
  StubPorts().FormResults.SetGeometry(
      {window.left(), window.top() + window.height() / 2, window.width(), window.height() / 2});
  View().ZoomtoPipe();
  EXPECT_EQ(Zoom()->currentText(), "100%");
  const int py = PixelFromDrawing(State().MetaFileOffsetY, 1.0, 5000);
  const int viewTop = Drawing()->mapTo(&Form(), QPoint(0, 0)).y();
  // The sheet was placed from the window's top, so its top edge in the view is half the window's
  // height less the view's own distance from that top. With a window 800 high and a view starting
  // at 100, the sheet begins at 300 and the pipe belongs near 150.
  const int sheetTopInView = window.height() / 2 - viewTop;
  EXPECT_GT(py, 0);
  EXPECT_LT(py, sheetTopInView);
  EXPECT_NEAR(py, sheetTopInView / 2, 2);
  const int px = PixelFromDrawing(State().MetaFileOffsetX, 1.0, 8200);
  EXPECT_NEAR(px, View().VisibleWidth() / 2, 1);
  EXPECT_EQ(StubPorts().FormResults.Calls.back(), "DisplayRowWithPipeId " + std::to_string(pipe));
}

TEST_F(ViewTest, ZoomToPipeAtTheLeftOrTheBottomOfTheView) {
  Start();
  TNetworkBuilder build(*State().CurrentNetwork);
  const int a = build.Joint(8000, 5000);
  const int b = build.Joint(8400, 5200);
  State().CurrentNetworkStates.CurrentPipeIdSelected = build.Pipe(a, b);
  State().CurrentNetworkStates.CurrentNodeIdSelected = a;
  const int w = View().VisibleWidth();
  const int h = View().VisibleHeight();
  View().ZoomtoPipeLeftOfScreen();
  // The pipe's midpoint, 8200, 5100, is what gets placed: here a quarter of the way across and
  // halfway down.
  EXPECT_EQ(State().MetaFileOffsetX, 8200 - w / 4);
  EXPECT_EQ(State().MetaFileOffsetY, 5100 - h / 2);
  View().ZoomtoPipeBottomOfScreen();
  // The height is divided by 8 before it is multiplied, and the order matters in whole numbers: a
  // height of 605 gives 525 this way, but 529 if multiplied first.
  EXPECT_EQ(State().MetaFileOffsetY, 5100 - (h / 8) * 7);
  View().ZoomtoNodeBottomOfScreen();
  EXPECT_EQ(State().MetaFileOffsetX, 8000 - w / 2);
  EXPECT_EQ(State().MetaFileOffsetY, 5000 - (h / 8) * 7);
}

TEST_F(ViewTest, SnappingTheSelectionShiftsTheSelectedTextsByTheLastNodesShift) {
  Start();
  TNetworkBuilder build(*State().CurrentNetwork);
  const int a = build.Joint(8010, 5000);
  const int b = build.Joint(8405, 5013);
  State().CurrentNetwork->GetNode(a).Selected = true;
  State().CurrentNetwork->GetNode(b).Selected = true;
  State().CurrentNetwork->AddFreeText("Note", 100, 200, 0, 10, TFontStyles{});
  State().CurrentNetwork->GetFreeText(1).Selected = true;
  int dx = 0, dy = 0;
  // Each node snaps by its own shift, a by -10, 0 and b by -5, -13. The last one comes back in dx
  // and dy and also moves the selected text, from 100, 200 to 95, 187.
  View().SetSelectedNodesXYSnapToGrid(dx, dy);
  EXPECT_EQ(State().CurrentNetwork->GetNode(a).x, 8000);
  EXPECT_EQ(State().CurrentNetwork->GetNode(b).x, 8400);
  EXPECT_EQ(State().CurrentNetwork->GetNode(b).y, 5000);
  EXPECT_EQ(dx, -5);
  EXPECT_EQ(dy, -13);
  EXPECT_EQ(State().CurrentNetwork->GetFreeText(1).x, 95);
  EXPECT_EQ(State().CurrentNetwork->GetFreeText(1).y, 187);
}

TEST_F(ViewTest, ZoomToPipeWithNothingSelectedOnlyResetsTheZoom) {
  Start();
  SelectZoom("300%");
  View().ZoomtoPipe();
  EXPECT_EQ(Zoom()->currentText(), "100%");
}

TEST_F(ViewTest, ARedrawWithAnItemSelectedMarksTheSystemChanged) {
  Start();
  TNetworkBuilder build(*State().CurrentNetwork);
  const int a = build.Joint(8000, 5000);
  // Add-pipe tool, nothing selected: not a change.
  State().CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingPipeAdd;
  // This case has to come first, because the flag is not cleared between the two. Building the
  // joint straight into the network does not raise it either.
  Form().View().RefreshScreen(true);
  EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  // A node selected with the show-info tool: a change.
  State().CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  State().CurrentNetworkStates.CurrentNodeIdSelected = a;
  Form().View().RefreshScreen(true);
  EXPECT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
}

TEST_F(ViewTest, ScrollingMovesTheOriginWithoutDrawingTheNetworkAgain) {
  Start();
  const int passes = View().SurfacePassCount();
  // At 100% a scroll bar value is the offset in drawing units, and the offset follows within
  // setValue, so no event loop is needed before the check.
  Drawing()->horizontalScrollBar()->setValue(12630);
  EXPECT_EQ(State().MetaFileOffsetX, 12630);
  Drawing()->verticalScrollBar()->setValue(6665);
  EXPECT_EQ(State().MetaFileOffsetY, 6665);
  EXPECT_EQ(View().SurfacePassCount(), passes);
}

// The view draws the network straight into its image and the marks over it:
// the very pixels of the drawing's recorded picture replayed at the view.
TEST_F(ViewTest, TheViewShowsThePixelsOfTheRecordedDrawing) {
  Start();
  TNetworkBuilder build(*State().CurrentNetwork);
  const int a = build.Joint(10200, 5200, 0, "A");
  const int b = build.Joint(10520, 5330, 0, "B");
  build.Pipe(a, b);
  for (const double scale : {1.0, 0.5}) {
    State().MetaFileScale = scale;
    State().MetaFileOffsetX = 10000;
    State().MetaFileOffsetY = 5050;
    TNetworkStates& st = State().CurrentNetworkStates;
    st.SelectionStatus = 1;
    st.SelectionStartX = 10150;
    st.SelectionStartY = 5150;
    st.SelectionEndX = 10400;
    st.SelectionEndY = 5300;
    Form().View().RefreshScreen(true);
    QApplication::processEvents();
    // Both images use the same format because QImage compares formats as well as pixels, and the
    // match must be exact.
    const QImage shown = Drawing()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage replayed(shown.size(), QImage::Format_RGB32);
    replayed.fill(Qt::white);
    QPainter painter(&replayed);
    // The shift is in whole pixels and must come before the scaling. After it, the shift would be
    // scaled too: at 0.5, the 5000 pixels would become 2500.
    painter.translate(std::trunc(-10000 * scale), std::trunc(-5050 * scale));
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, View().RecordedDrawing().MetaFile);
    painter.end();
    EXPECT_TRUE(shown == replayed) << scale;
  }
}

// A scroll step moves the image's pixels and draws only the strip they
// uncover, in one pass, to the pixels of the image drawn whole.
TEST_F(ViewTest, AScrollStepDrawsOnlyTheUncoveredStrip) {
  Start();
  TNetworkBuilder build(*State().CurrentNetwork);
  for (int i = 0; i < 12; ++i) build.Pipe(build.Joint(10000 + 150 * i, 5200), build.Joint(10000 + 150 * i, 5500));
  SelectZoom("100%");
  Form().View().RefreshScreen(true);
  QApplication::processEvents();
  // Finishes any repaint still pending, so that the one pass counted below belongs to the scroll
  // step.
  Drawing()->RepaintNow();
  const int passes = Drawing()->PassCount();
  const int refreshes = View().SurfacePassCount();
  QScrollBar* bar = Drawing()->horizontalScrollBar();
  bar->setValue(bar->value() + 40);
  Drawing()->RepaintNow();
  EXPECT_EQ(Drawing()->PassCount(), passes + 1);
  EXPECT_EQ(View().SurfacePassCount(), refreshes);
  // The scrolled image is kept before the full refresh replaces it; the two must then match pixel
  // for pixel, including where the old pixels meet the new strip.
  const QImage scrolled = Drawing()->Image().toImage();
  Form().View().RefreshScreen(true);
  EXPECT_TRUE(Drawing()->Image().toImage() == scrolled);
}

}  // namespace
}  // namespace corvane::testing
