/*
 * Checks how quotients of doubles are turned into whole steps despite rounding error, and that
 * powers of ten equal their literals exactly.
 */
#include "engineering/numeric.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct TStepsCase {
  double quotient;
  long long steps;
};

class WholeStepsOf : public ::testing::TestWithParam<TStepsCase> {};

TEST_P(WholeStepsOf, AQuotientWholeUpToRoundingCountsAsThatWholeNumber) {
  EXPECT_EQ(WholeSteps(GetParam().quotient), GetParam().steps);
}

// The cases bracket the tolerance: 204.99999999999997, about 3e-14 short, must give 205, while 205
// - 1e-9 must give 204.
INSTANTIATE_TEST_SUITE_P(Cases, WholeStepsOf,
                         ::testing::Values(TStepsCase{0.205 / 0.001, 205},  // 204.99999999999997
                                           TStepsCase{0.41 / 0.001, 410},   // 409.99999999999994
                                           TStepsCase{(0.238 + 0.24) / 2 / 0.001, 239},
                                           TStepsCase{0.27 / 0.001, 270},                        // 270.00000000000006
                                           TStepsCase{204.5, 204}, TStepsCase{205 - 1e-9, 204},  // beyond the tolerance
                                           TStepsCase{0.3 / 0.1, 3},                             // 2.9999999999999996
                                           TStepsCase{0.0, 0}, TStepsCase{0.999, 0}));

// The limits of the entries are worked out from their digits: each power is
// the double its literal is, as a constant too.
TEST(PowerOfTen, IsTheDoubleOfItsLiteral) {
  // These two fail at compile time if PowerOfTen stops being usable in constant expressions.
  static_assert(PowerOfTen(6) == 1e6);
  static_assert(PowerOfTen(-3) == 0.001);
  EXPECT_EQ(PowerOfTen(0), 1.0);
  EXPECT_EQ(PowerOfTen(7), 1e7);
  EXPECT_EQ(PowerOfTen(15), 1e15);
  EXPECT_EQ(PowerOfTen(22), 1e22);
  // 0.1 has no exact double, so a power built by repeated multiplication could drift from its
  // literal. Exact equality catches that.
  EXPECT_EQ(PowerOfTen(-1), 0.1);
  EXPECT_EQ(PowerOfTen(-4), 0.0001);
  EXPECT_EQ(PowerOfTen(-6), 0.000001);
  EXPECT_EQ(PowerOfTen(-12), 1e-12);
}

TEST(WholeIfNear, LeavesAQuotientAwayFromAWholeNumberAsItIs) {
  EXPECT_EQ(WholeIfNear(3.1L), 3.1L);
  // The division is done in double before widening, so the quotient carries double's rounding
  // error.
  EXPECT_EQ(WholeIfNear(static_cast<long double>(0.205 / 0.001)), 205.0L);
}

}  // namespace
}  // namespace corvane
