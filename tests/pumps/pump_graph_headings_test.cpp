// The pump graph's axis headings drawn at the program's fonts: the headings
// of the head, NPSHr and power graphs stacked down the left of the plot
// stay clear of one another and inside the picture, in each size the graph
// is drawn in (the dialog's, the library's, the enlarged one and the data
// sheet's).

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <string>
#include <vector>

#include "drawing/painter_canvas.h"
#include "engineering/graph.h"
#include "engineering/number_format.h"
#include "items/pump_test_data.h"
#include "pumps/core/pump_graph_drawing.h"

namespace corvane::testing {
namespace {

// Draws as the program does and keeps the box of every text it writes.
class TTextBoxCanvas : public TPainterCanvas {
 public:
  using TPainterCanvas::TPainterCanvas;
  struct TText {
    std::string Text;
    int Escapement = 0;
    QRect Box;
  };
  std::vector<TText> Texts;

 protected:
  void DoTextOut(int x, int y, const std::string& text) override {
    const TSize size = DoTextExtent(text);
    // Text reading upwards is anchored at the top left of its cell, which
    // turns to the bottom left.
    const QRect box = Font.Escapement == 900 ? QRect(x, y - size.cx, size.cy, size.cx) : QRect(x, y, size.cx, size.cy);
    Texts.push_back({text, Font.Escapement, box});
    TPainterCanvas::DoTextOut(x, y, text);
  }
};

struct THeadingCase {
  const char* Where;
  int Width, Height;
  TUnit PowerUnit;
  TUnit HeadUnit;
  bool Pdf = false;
};

void PrintTo(const THeadingCase& c, std::ostream* os) {
  *os << c.Where << " " << c.Width << "x" << c.Height << " power unit " << static_cast<int>(c.PowerUnit);
}

class PumpGraphHeadings : public ::testing::TestWithParam<THeadingCase> {};

TEST_P(PumpGraphHeadings, TheStackedHeadingsStayApartAndInsideThePicture) {
  const THeadingCase& c = GetParam();
  SetDecimalSeparator('.');
  TPump pump = MakeTenPointPumpShowingItAll();
  pump.PumpPoints.PowerDisplayUnit = c.PowerUnit;
  pump.PumpPoints.HeadDisplayUnit = c.HeadUnit;
  pump.PumpPoints.NPSHrDisplayUnit = c.HeadUnit == unt_ft_hd_fluid ? unt_ft_hd_fluid : unt_m_hd_fluid;
  TPumpGraphInput input;
  input.Fluid.SetToWater();
  input.Fluid.density_kgs_m3 = kWaterDensity;
  input.PDFversion = c.Pdf;
  QImage image(c.Width, c.Height, QImage::Format_RGB32);
  QPainter painter(&image);
  TTextBoxCanvas canvas(painter, TRect{0, 0, c.Width, c.Height});
  TGraph graph(canvas, 96, c.Width, c.Height);
  DrawPumpGraph(graph, pump, input);

  // The upward headings left of the plot: head, NPSHr and power.
  std::vector<TTextBoxCanvas::TText> headings;
  for (const TTextBoxCanvas::TText& t : canvas.Texts) {
    if (t.Escapement == 900 && t.Box.right() < c.Width / 2) headings.push_back(t);
  }
  ASSERT_EQ(headings.size(), 3U);
  for (std::size_t i = 0; i < headings.size(); ++i) {
    EXPECT_GE(headings[i].Box.top(), 0) << headings[i].Text;
    EXPECT_LE(headings[i].Box.bottom(), c.Height - 1) << headings[i].Text;
    for (std::size_t j = i + 1; j < headings.size(); ++j) {
      EXPECT_FALSE(headings[i].Box.intersects(headings[j].Box)) << headings[i].Text << " and " << headings[j].Text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EachSize, PumpGraphHeadings,
    ::testing::Values(THeadingCase{"dialog", kPumpGraphSmallWidth, kPumpGraphSmallHeight, unt_HP, unt_m_hd_fluid},
                      THeadingCase{"dialog", kPumpGraphSmallWidth, kPumpGraphSmallHeight, unt_KW, unt_ft_hd_fluid},
                      THeadingCase{"library", 543, 348, unt_HP, unt_m_hd_fluid},
                      THeadingCase{"library", 543, 348, unt_HP, unt_ft_hd_fluid},
                      THeadingCase{"library", 543, 348, unt_KW, unt_m_hd_fluid},
                      THeadingCase{"enlarged", kPumpGraphLargeWidth, kPumpGraphLargeHeight, unt_HP, unt_ft_hd_fluid},
                      // The data sheet's picture, in its larger type.
                      THeadingCase{"data sheet", 1280, 1280, unt_HP, unt_ft_hd_fluid, true}));

}  // namespace
}  // namespace corvane::testing
