/*
 * Tests the canvas that draws through a QPainter, mostly by drawing on a small white image and
 * reading its pixels back. A test sets pen, brush and font on the canvas, draws, and then asks for
 * single pixels, the bounding box or the number of drawn pixels. Those helpers end the painter
 * first, so drawing has to be finished before the first of them is called; a test that must look
 * in between reads the image itself. Separate tests cover the conversion of colours and fonts and
 * the state left on the painter.
 */
#include "drawing/painter_canvas.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTransform>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <vector>

#include "engineering/graph.h"

namespace corvane {
namespace {

constexpr TColor kPainterWhite = 0xFFFFFF;
constexpr TColor kPainterBlack = 0x000000;
constexpr TColor kPainterRed = 0x0000FF;
constexpr TColor kPainterGreen = 0x00FF00;
constexpr TColor kPainterYellow = 0x00FFFF;

// Draws on a white 64 x 48 image with no scaling and reads its pixels back.
class PainterCanvasTest : public ::testing::Test {
 protected:
  PainterCanvasTest() : image_(64, 48, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    painter_ = std::make_unique<QPainter>(&image_);
    canvas_ = std::make_unique<TPainterCanvas>(*painter_);
  }

  TPainterCanvas& canvas() { return *canvas_; }

  // Ends the painting (once) and gives the pixel as $00BBGGRR.
  TColor Pixel(int x, int y) {
    Finish();
    const QRgb rgb = image_.pixel(x, y);
    return static_cast<TColor>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
  }

  // The smallest rectangle (right and bottom excluded) holding every pixel
  // that is not white; an empty one when there is none.
  TRect Drawn() {
    Finish();
    // Starts inside out, at 64, 48, 0, 0, so the first drawn pixel sets all four sides. A pixel at
    // (10, 8) gives 10, 8, 11, 9.
    TRect box{image_.width(), image_.height(), 0, 0};
    for (int y = 0; y < image_.height(); ++y) {
      for (int x = 0; x < image_.width(); ++x) {
        if (Pixel(x, y) == kPainterWhite) continue;
        box =
            TRect{std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
      }
    }
    // Right is at least 1 once a pixel was found, so 0 means that nothing was.
    return box.Right == 0 ? TRect{} : box;
  }

  int CountDrawn() {
    Finish();
    int count = 0;
    for (int y = 0; y < image_.height(); ++y) {
      for (int x = 0; x < image_.width(); ++x) count += Pixel(x, y) != kPainterWhite ? 1 : 0;
    }
    return count;
  }

  // The check lets the reading helpers call this for each pixel. Once it has run, the canvas can
  // no longer draw on the image.
  void Finish() {
    if (painter_->isActive()) painter_->end();
  }

  // The order matters: members are destroyed from the last to the first, so the canvas goes before
  // the painter it draws with, and the painter before the image it paints on.
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<TPainterCanvas> canvas_;
};

TEST(PainterCanvasConversions, ColoursAreRedInTheLowByte) {
  EXPECT_EQ(TPainterCanvas::ToQColor(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(TPainterCanvas::ToQColor(0x123456), QColor(0x56, 0x34, 0x12));
  EXPECT_EQ(TPainterCanvas::ToQColor(0xC0C0C0), QColor(192, 192, 192));
}

TEST(PainterCanvasConversions, FontsMapToLiberationFacesInPixels) {
  EXPECT_EQ(TPainterCanvas::FontFamily("Arial"), "Liberation Sans");
  EXPECT_EQ(TPainterCanvas::FontFamily("Courier New"), "Liberation Mono");
  EXPECT_EQ(TPainterCanvas::FontFamily("Times New Roman"), "Liberation Serif");
  EXPECT_EQ(TPainterCanvas::FontFamily("Verdana"), "DejaVu Sans");
  EXPECT_EQ(TPainterCanvas::FontFamily("DejaVu Sans"), "DejaVu Sans");
  TFont font;
  font.Size = 8;
  font.Style.Bold = true;
  const QFont qfont = TPainterCanvas::ToQFont(font);
  EXPECT_EQ(qfont.pixelSize(), 11);  // 8 x 96 / 72 = 10.67
  EXPECT_TRUE(qfont.bold());
  // The font's name was left at its default, so this checks that default too. QFontInfo reports
  // the font really matched, hence the Liberation fonts must be installed where the test runs.
  EXPECT_EQ(QFontInfo(qfont).family(), "Liberation Sans");
}

TEST_F(PainterCanvasTest, GradientRunsFromTheTopColourToTheBottomColour) {
  canvas().Brush.Color = kPainterYellow;
  canvas().GradientFillVertical(TRect{10, 8, 20, 40}, 0x000000, 0xFF0000);
  EXPECT_EQ(Drawn(), (TRect{10, 8, 20, 40}));
  // The box has 32 rows, 8 to 39. Row 24 is halfway and so near 128, while the first and last rows
  // lie just inside the ends, which is why they get limits instead of exact values.
  const TColor top = Pixel(15, 8);
  const TColor middle = Pixel(15, 24);
  const TColor bottom = Pixel(15, 39);
  EXPECT_LE((top >> 16) & 0xFF, 8u);
  EXPECT_NEAR(static_cast<int>((middle >> 16) & 0xFF), 128, 10);
  EXPECT_GE((bottom >> 16) & 0xFF, 245u);
  EXPECT_EQ(bottom & 0xFFFF, 0u);  // red and green stay 0: the brush is not used
}

TEST_F(PainterCanvasTest, RectangleLeavesOutItsRightAndBottomEdge) {
  canvas().Pen = TPen{kPainterBlack, 1, TPenStyle::Solid, TPenMode::Copy};
  canvas().Brush = TBrush{kPainterRed, TBrushStyle::Solid};
  canvas().Rectangle(10, 10, 20, 15);
  EXPECT_EQ(Drawn(), (TRect{10, 10, 20, 15}));
  EXPECT_EQ(Pixel(10, 10), kPainterBlack);
  EXPECT_EQ(Pixel(19, 14), kPainterBlack);
  EXPECT_EQ(Pixel(15, 12), kPainterRed);
  EXPECT_EQ(Pixel(20, 12), kPainterWhite);
  EXPECT_EQ(Pixel(15, 15), kPainterWhite);
}

TEST_F(PainterCanvasTest, RectangleWithReversedCornersAndNoPen) {
  canvas().Pen.Style = TPenStyle::Clear;
  canvas().Brush = TBrush{kPainterRed, TBrushStyle::Solid};
  canvas().Rectangle(20, 15, 10, 10);
  EXPECT_EQ(Drawn(), (TRect{10, 10, 20, 15}));
  // Without a pen the fill takes the whole box, 10 x 5 = 50 pixels, and the swapped corners make
  // no difference.
  EXPECT_EQ(CountDrawn(), 50);
  EXPECT_EQ(Pixel(10, 10), kPainterRed);
}

TEST_F(PainterCanvasTest, EllipseStaysInsideItsBox) {
  canvas().Pen = TPen{kPainterBlack, 0, TPenStyle::Solid, TPenMode::Copy};
  canvas().Brush = TBrush{kPainterGreen, TBrushStyle::Solid};
  canvas().Ellipse(10, 10, 21, 21);
  EXPECT_EQ(Drawn(), (TRect{10, 10, 21, 21}));
  EXPECT_EQ(Pixel(15, 15), kPainterGreen);
  EXPECT_EQ(Pixel(10, 10), kPainterWhite);
}

struct LineCase {
  int dx, dy;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as its step instead
// of raw bytes, so it has to stay in the namespace of LineCase.
void PrintTo(const LineCase& c, std::ostream* os) { *os << "by " << c.dx << "," << c.dy; }

class PainterLineTest : public PainterCanvasTest, public ::testing::WithParamInterface<LineCase> {};

// From (30, 24) in every direction: the start pixel is drawn, the end pixel
// is not, one pixel per step along the longer axis.
TEST_P(PainterLineTest, LineToLeavesOutItsEndPoint) {
  const LineCase& c = GetParam();
  canvas().Pen = TPen{kPainterGreen, 1, TPenStyle::Solid, TPenMode::Copy};
  canvas().MoveTo(30, 24);
  canvas().LineTo(30 + c.dx, 24 + c.dy);
  EXPECT_EQ(canvas().PenPos(), (TPoint{30 + c.dx, 24 + c.dy}));
  EXPECT_EQ(Pixel(30, 24), kPainterGreen);
  EXPECT_EQ(Pixel(30 + c.dx, 24 + c.dy), kPainterWhite);
  // A step of 12, 5 draws 12 pixels, and so does a step of 5, 12.
  EXPECT_EQ(CountDrawn(), std::max(std::abs(c.dx), std::abs(c.dy)));
}

// Covers the axes, the diagonals and both kinds of slope, led by x and led by y, in each quadrant.
// The last case is the shortest line: its start pixel is drawn and the neighbour, its end point,
// is not.
INSTANTIATE_TEST_SUITE_P(Directions, PainterLineTest,
                         ::testing::Values(LineCase{10, 0}, LineCase{-10, 0}, LineCase{0, 10}, LineCase{0, -10},
                                           LineCase{10, 10}, LineCase{-10, 10}, LineCase{10, -10}, LineCase{-10, -10},
                                           LineCase{12, 5}, LineCase{-12, 5}, LineCase{12, -5}, LineCase{-12, -5},
                                           LineCase{5, 12}, LineCase{-5, 12}, LineCase{5, -12}, LineCase{-5, -12},
                                           LineCase{1, 0}));

TEST_F(PainterCanvasTest, PolylineDrawsEachPixelOnceAndNotItsLastPoint) {
  // White Xor white gives black: a pixel drawn twice would come back white.
  canvas().Pen = TPen{kPainterWhite, 1, TPenStyle::Solid, TPenMode::Xor};
  const std::vector<TPoint> points = {{5, 5}, {25, 5}, {25, 20}, {10, 30}};
  canvas().Polyline(points);
  // Read from the image directly, because Pixel would end the painter and the line is drawn a
  // second time below.
  EXPECT_EQ(image_.pixel(25, 5), qRgb(0, 0, 0));   // a corner
  EXPECT_EQ(image_.pixel(25, 20), qRgb(0, 0, 0));  // a corner
  EXPECT_EQ(image_.pixel(10, 30), qRgb(255, 255, 255));
  int black = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) black += image_.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
  }
  // The last segment, from (25, 20) to (10, 30), goes 15 across and 10 down and so counts 15. A
  // corner counts once, as the start of the segment leaving it.
  EXPECT_EQ(black, 20 + 15 + 15);  // one pixel per step along each segment's longer axis
  canvas().Polyline(points);
  EXPECT_EQ(CountDrawn(), 0);  // drawn again, the line is gone
}

TEST_F(PainterCanvasTest, PenWidthZeroIsOnePixelAndWiderPensAreCentred) {
  canvas().Pen = TPen{kPainterBlack, 0, TPenStyle::Solid, TPenMode::Copy};
  canvas().MoveTo(5, 10);
  canvas().LineTo(30, 10);
  canvas().Pen.Width = 3;
  canvas().MoveTo(5, 30);
  canvas().LineTo(30, 30);
  Finish();
  int rows = 0;
  for (int y = 0; y < 48; ++y) rows += Pixel(15, y) == kPainterBlack ? 1 : 0;
  EXPECT_EQ(rows, 4);  // 1 for the thin line, 3 for the wide one
  EXPECT_EQ(Pixel(15, 10), kPainterBlack);
  EXPECT_EQ(Pixel(15, 29), kPainterBlack);
  EXPECT_EQ(Pixel(15, 31), kPainterBlack);
}

TEST_F(PainterCanvasTest, DottedLinesLeaveGaps) {
  canvas().Pen = TPen{kPainterBlack, 1, TPenStyle::Dot, TPenMode::Copy};
  canvas().MoveTo(0, 5);
  canvas().LineTo(12, 5);
  // The pattern is three pixels on and three off, so it repeats every six; the end pixel at 12 is
  // not part of the line.
  for (const int x : {0, 1, 2, 6, 7, 8}) EXPECT_EQ(Pixel(x, 5), kPainterBlack) << x;
  for (const int x : {3, 4, 5, 9, 10, 11}) EXPECT_EQ(Pixel(x, 5), kPainterWhite) << x;
}

TEST_F(PainterCanvasTest, TextIsDrawnInsideItsExtent) {
  canvas().Font.Name = "Arial";
  canvas().Font.Size = 10;
  canvas().Font.Color = kPainterBlack;
  canvas().Brush.Style = TBrushStyle::Clear;
  const TSize extent = canvas().TextExtent("Hg");
  const QFontMetrics metrics(TPainterCanvas::ToQFont(canvas().Font));
  EXPECT_EQ(extent, (TSize{metrics.horizontalAdvance("Hg"), metrics.height()}));
  canvas().TextOut(8, 6, "Hg");
  const TRect drawn = Drawn();
  EXPECT_GT(drawn.Right, drawn.Left);
  EXPECT_GE(drawn.Left, 8);
  EXPECT_GE(drawn.Top, 6);
  EXPECT_LE(drawn.Right, 8 + extent.cx);
  EXPECT_LE(drawn.Bottom, 6 + extent.cy);
}

TEST_F(PainterCanvasTest, TextWithABrushFillsItsCell) {
  canvas().Font.Size = 10;
  canvas().Brush = TBrush{kPainterYellow, TBrushStyle::Solid};
  const TSize extent = canvas().TextExtent("Hg");
  canvas().TextOut(8, 6, "Hg");
  EXPECT_EQ(Drawn(), (TRect{8, 6, 8 + extent.cx, 6 + extent.cy}));
  EXPECT_EQ(Pixel(8, 6), kPainterYellow);
}

TEST_F(PainterCanvasTest, TurnedTextReadsUpwardsFromItsAnchor) {
  canvas().Font.Size = 10;
  // Escapement is in tenths of a degree anticlockwise, so 900 turns the text to read upwards. Its
  // width then extends up from y = 40 and its height to the right from x = 20, which is why cx and
  // cy change places in the limits.
  canvas().Font.Escapement = 900;
  canvas().Brush.Style = TBrushStyle::Clear;
  const TSize extent = canvas().TextExtent("Head");
  canvas().TextOut(20, 40, "Head");
  const TRect drawn = Drawn();
  EXPECT_GT(drawn.Bottom, drawn.Top);
  EXPECT_GE(drawn.Left, 20);
  EXPECT_LE(drawn.Right, 20 + extent.cy);
  EXPECT_GE(drawn.Top, 40 - extent.cx);
  EXPECT_LE(drawn.Bottom, 40 + 1);
}

TEST_F(PainterCanvasTest, ClipRectangleLimitsDrawingUntilCleared) {
  canvas().Brush = TBrush{kPainterRed, TBrushStyle::Solid};
  canvas().SetClipRect(TRect{10, 10, 20, 20});
  canvas().FillRect(TRect{0, 0, 64, 48});
  canvas().ClearClipRect();
  canvas().FillRect(TRect{40, 40, 42, 42});
  // The fill of the whole image leaves the clipped 10 x 10 = 100 pixels, and the later 2 x 2 fill
  // outside that area adds 4.
  EXPECT_EQ(CountDrawn(), 100 + 4);
  EXPECT_EQ(Pixel(10, 10), kPainterRed);
  EXPECT_EQ(Pixel(20, 15), kPainterWhite);
  EXPECT_EQ(Pixel(41, 41), kPainterRed);
}

TEST_F(PainterCanvasTest, ClearBrushAndNopModeDrawNothing) {
  canvas().Brush.Style = TBrushStyle::Clear;
  canvas().FillRect(TRect{0, 0, 10, 10});
  // The brush is solid again below, so the rectangle stays undrawn because of the pen mode, its
  // fill included.
  canvas().Pen.Mode = TPenMode::Nop;
  canvas().Brush.Style = TBrushStyle::Solid;
  canvas().Rectangle(0, 0, 10, 10);
  canvas().MoveTo(0, 20);
  canvas().LineTo(30, 20);
  EXPECT_EQ(CountDrawn(), 0);
}

TEST_F(PainterCanvasTest, ChordRunsAnticlockwiseFromTheFirstRadial) {
  canvas().Pen = TPen{kPainterBlack, 1, TPenStyle::Solid, TPenMode::Copy};
  canvas().Brush = TBrush{kPainterRed, TBrushStyle::Solid};
  // From the right (0 degrees) anticlockwise to the left: the upper half.
  canvas().Chord(10, 10, 31, 31, 40, 20, 0, 20);
  const TRect drawn = Drawn();
  EXPECT_EQ(drawn.Top, 10);
  EXPECT_LE(drawn.Bottom, 22);
  EXPECT_EQ(Pixel(20, 14), kPainterRed);
}

TEST_F(PainterCanvasTest, PolygonAndBezierDrawThroughTheirPoints) {
  canvas().Pen = TPen{kPainterBlack, 1, TPenStyle::Solid, TPenMode::Copy};
  canvas().Brush = TBrush{kPainterGreen, TBrushStyle::Solid};
  const std::vector<TPoint> triangle = {{5, 5}, {25, 5}, {5, 25}};
  canvas().Polygon(triangle);
  // One cubic curve: the ends lie on it, the middle two points only pull it. At its middle y is
  // (40 + 3 x 30 + 3 x 30 + 40) / 8 = 32.5, so (40, 40) lies under the arch.
  const std::vector<TPoint> curve = {{30, 40}, {35, 30}, {45, 30}, {50, 40}};
  canvas().PolyBezier(curve);
  EXPECT_EQ(Pixel(5, 5), kPainterBlack);
  EXPECT_EQ(Pixel(8, 8), kPainterGreen);
  EXPECT_EQ(Pixel(30, 40), kPainterBlack);
  EXPECT_EQ(Pixel(40, 40), kPainterWhite);  // below the curve's arch
}

TEST_F(PainterCanvasTest, ClosedBezierIsFilledAndOutlined) {
  canvas().Pen = TPen{kPainterBlack, 1, TPenStyle::Solid, TPenMode::Copy};
  canvas().Brush = TBrush{kPainterGreen, TBrushStyle::Solid};
  // The ellipse-like curve of the box (10, 10)-(40, 30).
  const std::vector<TPoint> curve = {{10, 19}, {10, 6}, {39, 6}, {39, 19}, {39, 32}, {10, 32}, {10, 19}};
  // Seven points make two cubic pieces, a start and three more points for each, and the last point
  // equals the first. The top is at (19 + 3 x 6 + 3 x 6 + 19) / 8 = 9.25, and (25, 19) is inside.
  canvas().ClosedPolyBezier(curve);
  EXPECT_EQ(Pixel(10, 19), kPainterBlack);
  EXPECT_EQ(Pixel(25, 19), kPainterGreen);
  EXPECT_EQ(Pixel(5, 19), kPainterWhite);
  EXPECT_EQ(Pixel(45, 19), kPainterWhite);
}

TEST_F(PainterCanvasTest, ClosedBezierWithAClearBrushIsOnlyOutlined) {
  canvas().Pen = TPen{kPainterBlack, 1, TPenStyle::Solid, TPenMode::Copy};
  canvas().Brush = TBrush{kPainterGreen, TBrushStyle::Clear};
  const std::vector<TPoint> curve = {{10, 19}, {10, 6}, {39, 6}, {39, 19}, {39, 32}, {10, 32}, {10, 19}};
  canvas().ClosedPolyBezier(curve);
  EXPECT_EQ(Pixel(10, 19), kPainterBlack);
  EXPECT_EQ(Pixel(25, 19), kPainterWhite);
}

// The graph plotter drawn for real: the plot area is white inside a grey
// frame, the axis line and its ticks are black.
TEST_F(PainterCanvasTest, GraphPlotterDrawsOnThePainter) {
  TGraph graph(canvas(), 96, 64, 48);
  graph.ClearImage(0xC0C0C0);
  graph.SetGraphPositionByPercentages(25, 75, 25, 75, 1, 1);
  graph.SetGraphScaleValues(0, 0, 10, 10, 2, 2);
  graph.DrawGraph(true, TGraphGridLines::GraphGridNone, true, false, true, false, false, false, false);
  // 25 % of the 64 pixel width is 16 and 75 % of the 48 pixel height is 36. The pixels below are
  // chosen for this origin, so the test stops if it differs.
  ASSERT_EQ(graph.XOrigin, 16);
  ASSERT_EQ(graph.YOrigin, 36);
  EXPECT_EQ(Pixel(2, 2), 0xC0C0C0u);
  EXPECT_EQ(Pixel(30, 20), kPainterWhite);
  EXPECT_EQ(Pixel(30, 36), kPainterBlack);  // the X axis on the plot's bottom edge
  EXPECT_EQ(Pixel(24, 37), kPainterBlack);  // a minor tick below it
  EXPECT_EQ(Pixel(20, 37), 0xC0C0C0u);      // between the ticks
}

TEST(PainterCanvasStateTest, ShapesLeaveTheirPenAndBrushOnThePainterAndTextPutsItsOwnBack) {
  QImage image(16, 16, QImage::Format_RGB32);
  QPainter painter(&image);
  TPainterCanvas canvas(painter);
  canvas.Pen.Color = kPainterRed;
  canvas.Brush.Color = kPainterGreen;
  canvas.Rectangle(1, 1, 5, 5);
  EXPECT_EQ(painter.pen().color(), QColor(255, 0, 0));
  EXPECT_EQ(painter.brush().color(), QColor(0, 255, 0));
  const QTransform transform = painter.transform();
  canvas.Font.Color = kPainterYellow;
  canvas.Font.Escapement = 900;
  canvas.TextOut(8, 8, "A");
  EXPECT_EQ(painter.pen().color(), QColor(255, 0, 0));
  EXPECT_EQ(painter.transform(), transform);
}

// A picture records every change of painter state, so shapes in one style
// record the style once.
TEST(PainterCanvasStateTest, RepeatedStyleIsNotRecordedAgain) {
  // Records the given number of ellipses and gives the picture's size, with the style set again
  // before each one. The painter is ended before the size is read so that the recording is
  // complete.
  auto recordedSize = [](int shapes) {
    QPicture picture;
    QPainter painter(&picture);
    TPainterCanvas canvas(painter);
    for (int i = 0; i < shapes; ++i) {
      canvas.Pen.Color = kPainterRed;
      canvas.Brush.Color = kPainterGreen;
      canvas.Ellipse(i, i, i + 10, i + 10);
    }
    painter.end();
    return static_cast<int>(picture.size());
  };
  const int one = recordedSize(1);
  const int eleven = recordedSize(11);
  const int twentyOne = recordedSize(21);
  EXPECT_EQ(twentyOne - eleven, eleven - one);  // each further ellipse adds the same few bytes
  // The difference from an empty recording is the cost of the first ellipse with its style. Ten
  // more cost less than ten times that, so the style is not repeated.
  EXPECT_LT(eleven - one, 10 * (one - recordedSize(0)));
}

}  // namespace
}  // namespace corvane
