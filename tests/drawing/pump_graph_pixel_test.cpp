#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "drawing/painter_canvas.h"
#include "engineering/graph.h"
#include "items/pump.h"
#include "items/pump_test_data.h"

namespace corvane {
namespace {

constexpr TColor kGraphBlue = 0xFF0000;
constexpr TColor kGraphWhite = 0xFFFFFF;
using testing::kWaterDensity;
using testing::MakeFivePointPump;

bool IsBlue(const QImage& image, int x, int y) {
  const QRgb rgb = image.pixel(x, y);
  return qRed(rgb) == 0 && qGreen(rgb) == 0 && qBlue(rgb) == 255;
}

// The head curve of the five-point test pump (0 to 144 m³/h, 50 down to
// 27 m) drawn through the QPainter back end onto a 500 x 400 image.
// The plot spans (50, 20) to (450, 340) with X 0 to 200 m³/h and Y 0 to 45 m,
// so the curve's start (above 45 m, below about 56 m³/h) lies outside it.
// Expected heads (exact quadratics, computed independently in Python):
// 90 m³/h 40.875 m, 120 m³/h 34 m, 140 m³/h 28.259 m; 60 m³/h 45.667 m.
TEST(PumpGraphPixels, HeadCurveInsideThePlotAreaOnly) {
  QImage image(500, 400, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    TPainterCanvas canvas(painter);
    TGraph graph(canvas, 96, 500, 400);
    graph.SetGraphPositionByPercentages(10, 90, 15, 95, 10, 10);
    graph.SetGraphScaleValues(0, 0, 200, 45, 10, 9);
    graph.DrawGraph(true, TGraphGridLines::GraphGridStandard, true, true, true, true, false, false, false);
    MakeFivePointPump().DrawFlowVersusHeadCurve(graph, kWaterDensity, kGraphBlue, 2, kGraphWhite);
  }

  struct Sample {
    double flow;
    double head;
  };
  for (const Sample s : {Sample{90, 40.875}, Sample{120, 34.0}, Sample{140, 28.259259}}) {
    const int x = static_cast<int>(std::lround(50 + 2 * s.flow));
    const int y = static_cast<int>(std::lround(340 - s.head / 45 * 320));
    bool found = false;
    for (int dy = -2; dy <= 2 && !found; ++dy) found = IsBlue(image, x, y + dy);
    EXPECT_TRUE(found) << "no curve at " << s.flow << " m3/h near pixel (" << x << ", " << y << ")";
  }
  // Above the plot at 60 m³/h the curve was clipped away.
  for (int y = 0; y < 20; ++y) EXPECT_FALSE(IsBlue(image, 170, y)) << y;

  int outside = 0;
  int inside = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!IsBlue(image, x, y)) continue;
      if (x >= 50 && x < 450 && y >= 20 && y < 340) {
        ++inside;
      } else {
        ++outside;
      }
    }
  }
  EXPECT_GT(inside, 300);  // a 2-pixel line over some 180 pixels of width
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace corvane
