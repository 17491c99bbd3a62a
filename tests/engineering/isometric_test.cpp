#include "engineering/isometric.h"

#include <gtest/gtest.h>

#include <array>

namespace corvane {
namespace {

struct CornerCase {
  std::int32_t startX, startY, endX, endY;
  std::array<std::int32_t, 8> corners;  // x1, y1, ..., x4, y4
};

std::ostream& operator<<(std::ostream& os, const CornerCase& c) {
  return os << "(" << c.startX << ", " << c.startY << ") to (" << c.endX << ", " << c.endY << ")";
}

class IsometricCornersTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(IsometricCornersTest, GivesTheParallelogramOnTheGrid) {
  const CornerCase& c = GetParam();
  std::array<std::int32_t, 8> corners{};
  GetIsometricSelectionCorners(c.startX, c.startY, c.endX, c.endY, corners[0], corners[1], corners[2], corners[3],
                               corners[4], corners[5], corners[6], corners[7]);
  EXPECT_EQ(corners, c.corners);
}

// L = (endX - startX) / 2 + (endY - startY), worked by hand for each row.
INSTANTIATE_TEST_SUITE_P(Cases, IsometricCornersTest,
                         ::testing::Values(
                             // L = 40: along the grid to the right.
                             CornerCase{0, 0, 80, 0, {0, 0, 40, -20, 80, 0, 40, 20}},
                             // L = 100: straight down.
                             CornerCase{0, 0, 0, 100, {0, 0, -100, 50, 0, 100, 100, 50}},
                             // L = 80, L / 2 = 40: a drag along one grid direction has two corners on each end.
                             CornerCase{100, 200, 180, 240, {100, 200, 100, 200, 180, 240, 180, 240}},
                             // Exact halves go to the even neighbour.
                             CornerCase{0, 0, 1, 0, {0, 0, 1, 0, 1, 0, 0, 0}},     // L = 0.5 -> 0, L / 2 = 0.25 -> 0
                             CornerCase{0, 0, 3, 0, {0, 0, 1, -1, 3, 0, 2, 1}},    // L = 1.5 -> 2, L / 2 = 0.75 -> 1
                             CornerCase{0, 0, 2, 0, {0, 0, 1, 0, 2, 0, 1, 0}},     // L = 1, L / 2 = 0.5 -> 0
                             CornerCase{0, 0, 6, 0, {0, 0, 3, -2, 6, 0, 3, 2}},    // L = 3, L / 2 = 1.5 -> 2
                             CornerCase{0, 0, 10, 0, {0, 0, 5, -2, 10, 0, 5, 2}},  // L = 5, L / 2 = 2.5 -> 2
                             CornerCase{0, 0, 0, 5, {0, 0, -5, 3, 0, 5, 5, 2}},    // L = 5, L / 2 = 2.5 -> 2
                             CornerCase{0, 0, -1, 0, {0, 0, -1, 0, -1, 0, 0, 0}},  // L = -0.5 -> 0
                             CornerCase{
                                 0, 0, -3, 0, {0, 0, -1, 1, -3, 0, -2, -1}},  // L = -1.5 -> -2, L / 2 = -0.75 -> -1
                             CornerCase{0, 0, -6, 0, {0, 0, -3, 2, -6, 0, -3, -2}},  // L = -3, L / 2 = -1.5 -> -2
                             // L = -4089, L / 2 = -2044.5 -> -2044: a half that evaluating L in floating
                             // point through (dx / 80 + dy / 40) x 40 misses.
                             CornerCase{0, 0, -26000, 8911, {0, 0, -21911, 10955, -26000, 8911, -4089, -2044}},
                             // The drawing area's far corner from its origin: L = 12630 + 13330 = 25960.
                             CornerCase{0, 0, 25260, 13330, {0, 0, -700, 350, 25260, 13330, 25960, 12980}}));

TEST(IsometricBounds, TakeXFromCorners1And3AndYFromCorners2And4) {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  GetIsometricSelectionBounds(0, 0, 40, -20, 80, 0, 40, 20, left, top, right, bottom);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, -20);
  EXPECT_EQ(right, 80);
  EXPECT_EQ(bottom, 20);

  GetIsometricSelectionBounds(0, 0, -100, 50, 0, 100, 100, 50, left, top, right, bottom);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 50);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(bottom, 50);

  // The other coordinates are not consulted.
  GetIsometricSelectionBounds(90, -999, 999, 7, 10, 999, -999, 3, left, top, right, bottom);
  EXPECT_EQ(left, 10);
  EXPECT_EQ(top, 3);
  EXPECT_EQ(right, 90);
  EXPECT_EQ(bottom, 7);
}

}  // namespace
}  // namespace corvane
