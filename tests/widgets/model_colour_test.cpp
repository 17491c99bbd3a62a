#include "widgets/model_colour.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct TColourCase {
  TColor stored;
  int red;
  int green;
  int blue;
};

class ModelColourTest : public ::testing::TestWithParam<TColourCase> {};

// Red is the low byte, blue the third; the high byte is not a colour.
TEST_P(ModelColourTest, ShowsTheStoredBytes) {
  const TColourCase& c = GetParam();
  EXPECT_EQ(QColorOf(c.stored), QColor(c.red, c.green, c.blue));
}

TEST_P(ModelColourTest, StoresWhatQtGivesBack) {
  const TColourCase& c = GetParam();
  EXPECT_EQ(TColorOf(QColor(c.red, c.green, c.blue)), c.stored & 0x00FFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ModelColourTest,
    ::testing::Values(TColourCase{0x000000, 0x00, 0x00, 0x00}, TColourCase{0x0000FF, 0xFF, 0x00, 0x00},
                      TColourCase{0x00FF00, 0x00, 0xFF, 0x00}, TColourCase{0xFF0000, 0x00, 0x00, 0xFF},
                      TColourCase{0xFFFCF7, 0xF7, 0xFC, 0xFF}, TColourCase{0xE1FFFF, 0xFF, 0xFF, 0xE1},
                      TColourCase{0x123456, 0x56, 0x34, 0x12}, TColourCase{0xFFFFFF, 0xFF, 0xFF, 0xFF},
                      TColourCase{0x80123456, 0x56, 0x34, 0x12}));

// A colour chosen in a Qt dialog keeps no alpha: an opaque and a
// translucent pick store alike.
TEST(ModelColour, AlphaIsNotStored) { EXPECT_EQ(TColorOf(QColor(0x11, 0x22, 0x33, 0x40)), 0x332211u); }

}  // namespace
}  // namespace corvane
