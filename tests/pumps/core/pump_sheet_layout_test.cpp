/*
 * Checks how a pump sheet's picture is sized for its paper and which units its results show. The
 * page-fit cases feed one parameterised test that compares the fitted width and height with the
 * two sides of A4. The shrink tests pass both sizes by reference and read back the changed values
 * and the returned step count.
 */
#include "pumps/core/pump_sheet_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engineering/util.h"

namespace corvane::testing {
namespace {

struct FitCase {
  int width, height;
  TPageFitMode mode;
  bool landscape;
};
class PumpSheetPageFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(PumpSheetPageFit, TakesThePapersSidesInTheBoxsOrientation) {
  const FitCase& c = GetParam();
  double w = 0;
  double h = 0;
  FitPictureToPage(c.width, c.height, 96, 96, c.mode, TPaperSize::PaperSizeA4, w, h);
  const double longSide = PaperLongSideInches(TPaperSize::PaperSizeA4);
  const double shortSide = PaperShortSideInches(TPaperSize::PaperSizeA4);
  EXPECT_DOUBLE_EQ(w, c.landscape ? longSide : shortSide);
  EXPECT_DOUBLE_EQ(h, c.landscape ? shortSide : longSide);
}

// Picture mode follows the box's shape, a square counting as landscape; the other two modes ignore
// it, so 2000 by 600 in Portrait still takes the short side as its width.
INSTANTIATE_TEST_SUITE_P(Pages, PumpSheetPageFit,
                         ::testing::Values(FitCase{1280, 1280, TPageFitMode::Picture, true},
                                           FitCase{1280, 1280, TPageFitMode::Portrait, false},
                                           FitCase{1280, 1280, TPageFitMode::Landscape, true},
                                           FitCase{600, 1280, TPageFitMode::Picture, false},
                                           FitCase{2000, 600, TPageFitMode::Portrait, false},
                                           FitCase{600, 2000, TPageFitMode::Landscape, true}));

TEST(PumpSheetShrink, ABoxThatFitsIsUnchanged) {
  double w = 5;
  double h = 3;
  EXPECT_EQ(ShrinkToFit(w, h, 5, 3), 0);
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
}

TEST(PumpSheetShrink, ABoxTwiceTooWideTakesSixtyNineSteps) {
  double w = 2;
  double h = 1;
  // Each step scales both sides by 0.99: 2 × 0.99^68 is about 1.010, still too wide, and 2 ×
  // 0.99^69 is about 0.9997.
  EXPECT_EQ(ShrinkToFit(w, h, 1, 10), 69);
  EXPECT_LE(w, 1);
  EXPECT_GT(w / 0.99, 1);
  EXPECT_DOUBLE_EQ(w / h, 2);
}

TEST(PumpSheetShrink, TheHeightShrinksAfterTheWidth) {
  double w = 1;
  double h = 2;
  EXPECT_EQ(ShrinkToFit(w, h, 10, 1), 69);
  EXPECT_LE(h, 1);
}

TEST(PumpSheetShrink, ALimitOfZeroOrBelowReturnsAtOnce) {
  // NaN fails every ordered comparison, so a plain "limit <= 0" check would let it through.
  for (const double limit : {0.0, -1.0, std::nan("")}) {
    double w = 3;
    double h = 2;
    EXPECT_EQ(ShrinkToFit(w, h, limit, 5), -1);
    EXPECT_EQ(ShrinkToFit(w, h, 5, limit), -1);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
  }
}

TEST(PumpSheetUnits, ResultsShowTheSystemsUnits) {
  TPumpFlowHeadUnits u = PumpResultsModeUnits(false, false, unt_kg_sec, unt_L_sec, unt_Bar_G);
  EXPECT_EQ(u.Flow, unt_L_sec);
  EXPECT_EQ(u.Head, unt_Bar_G);
  // Either flag alone selects the first flow unit.
  EXPECT_EQ(PumpResultsModeUnits(true, false, unt_kg_sec, unt_L_sec, unt_Bar_G).Flow, unt_kg_sec);
  EXPECT_EQ(PumpResultsModeUnits(false, true, unt_kg_sec, unt_L_sec, unt_Bar_G).Flow, unt_kg_sec);
}

}  // namespace
}  // namespace corvane::testing
