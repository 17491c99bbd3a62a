/*
 * Checks colour mixing and the lookup of system colours in the Qt palette. Plain blends are a
 * table of cases worked channel by channel, while the system colour tests first install a palette
 * with known entries and then follow them through PlainRgb, BlendColor and the painter canvas.
 * Colours hold red in the lowest byte and blue in the highest of the three, the reverse of the
 * argument order of QColor.
 */
#include "drawing/colors.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <ostream>

#include "drawing/painter_canvas.h"
#include "engineering/canvas.h"

namespace corvane {
namespace {

struct BlendCase {
  TColor color;
  TColor base;
  // The share of color that remains: 0 gives base alone.
  int percent;
  TColor expected;
  friend std::ostream& operator<<(std::ostream& os, const BlendCase& c) {
    // Googletest prints a failing case through this operator. The switch back to std::dec keeps
    // the percentage, and whatever is written next, out of hexadecimal.
    return os << std::hex << c.color << " to " << c.base << " at " << std::dec << c.percent << "%";
  }
};

class BlendColorTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendColorTest, MovesEachChannelTowardsTheBase) {
  const BlendCase& c = GetParam();
  // Each channel is base + floor((color - base) x w / 256). From 0 towards 255 at 30 percent, w =
  // 76 gives -75.7, floored to -76, hence 255 - 76 = 179 = 0xB3.
  EXPECT_EQ(BlendColor(c.color, c.base, c.percent), c.expected);
}

// Red 255 over black keeps floor(255 w / 256): the weights 76, 127, 178 and 204
// give 75, 126, 177 and 203.
INSTANTIATE_TEST_SUITE_P(Weights, BlendColorTest,
                         ::testing::Values(BlendCase{0x0000FF, 0x000000, 10, 0x000018},   // w = 25
                                           BlendCase{0x0000FF, 0x000000, 30, 0x00004B},   //
                                           BlendCase{0x0000FF, 0x000000, 50, 0x00007E},   //
                                           BlendCase{0x0000FF, 0x000000, 70, 0x0000B1},   //
                                           BlendCase{0x0000FF, 0x000000, 80, 0x0000CB},   //
                                           BlendCase{0x000000, 0x00FF00, 30, 0x00B300},   // floor below the base
                                           BlendCase{0x000000, 0x0000FF, 50, 0x000080},   //
                                           BlendCase{0xFFFFFF, 0x000000, 0, 0x000000},    //
                                           BlendCase{0x123456, 0x123456, 80, 0x123456},   //
                                           BlendCase{0x00FF00, 0xE0E0E0, 50, 0x70EF70},   //
                                           BlendCase{0x0000FF, 0x000000, 200, 0x0000FF},  // held to 255
                                           BlendCase{0x1000000, 0x000000, 50, 0x000000}));

class SystemColorTest : public ::testing::Test {
 protected:
  // The palette belongs to the whole application, so the old one is kept and put back by the
  // destructor, or later tests would see these colours.
  SystemColorTest() : saved_(QGuiApplication::palette()) {
    QPalette palette = saved_;
    palette.setColor(QPalette::Highlight, QColor(0x10, 0x20, 0x30));
    palette.setColor(QPalette::HighlightedText, QColor(0xFE, 0xFD, 0xFC));
    palette.setColor(QPalette::ButtonText, QColor(0x01, 0x02, 0x03));
    QGuiApplication::setPalette(palette);
  }
  ~SystemColorTest() override { QGuiApplication::setPalette(saved_); }

  QPalette saved_;
};

TEST_F(SystemColorTest, ResolveThroughThePaletteRoles) {
  // The three channels differ, so a swap of red and blue cannot pass: (0x10, 0x20, 0x30) must
  // become 0x302010.
  EXPECT_EQ(PlainRgb(SystemColorHighlight), 0x302010u);
  EXPECT_EQ(PlainRgb(SystemColorActiveCaption), 0x302010u);
  EXPECT_EQ(PlainRgb(SystemColorHighlightText), 0xFCFDFEu);
  EXPECT_EQ(PlainRgb(SystemColorButtonText), 0x030201u);
  EXPECT_EQ(PlainRgb(0x00ABCDEF), 0x00ABCDEFu);
}

TEST_F(SystemColorTest, AreResolvedBeforeTheyBlend) {
  // A system colour has to be resolved on either side of the blend, so one check passes it as the
  // colour and the other as the base.
  EXPECT_EQ(BlendColor(SystemColorHighlight, 0x000000, 50), BlendColor(0x302010, 0x000000, 50));
  EXPECT_EQ(BlendColor(0xFFFFFF, SystemColorButtonText, 80), BlendColor(0xFFFFFF, 0x030201, 80));
}

TEST_F(SystemColorTest, PainterCanvasDrawsThemInThePaletteColour) {
  EXPECT_EQ(TPainterCanvas::ToQColor(SystemColorHighlight), QColor(0x10, 0x20, 0x30));
  EXPECT_EQ(TPainterCanvas::ToQColor(SystemColorButtonText), QColor(0x01, 0x02, 0x03));
}

}  // namespace
}  // namespace corvane
