/*
 * Checks the loss coefficients of tapers, sudden changes, long bends and pipe entrances, and the
 * texts in which calculators show them. Taper and sudden-change values come from formulas, while
 * bends and entrances are looked up by ratio in tables. Many cases sit on the edge between two
 * table entries, where the rounding error of a division such as 0.3 / 0.1 could pick the wrong
 * one. Most results are compared as displayed text, so the rounding for display is tested along
 * with the figure.
 */
#include "itemdialogs/core/loss_coefficients.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "support/decimal_separator_scope.h"

namespace corvane {
namespace {

struct TDiameterCase {
  double d;
  double D;
  double L;
  const char* angle;
  const char* contractionK;
  const char* enlargementK;
};

class GradualChange : public ::testing::TestWithParam<TDiameterCase> {};

TEST_P(GradualChange, AngleAndKAsShown) {
  const TDiameterCase& c = GetParam();
  // The angle goes on to both K formulas unrounded. It is 2 atan((D - d) / 2L): for 1, 2 and 1.866
  // that is 2 atan(0.26795), about 30°, and for L = 0.5 it is 2 atan(1) = 90°.
  const double angle = IncludedAngleDeg(c.d, c.D, c.L);
  EXPECT_EQ(CalculatorValueText(angle, 1), c.angle);
  EXPECT_EQ(CalculatorValueText(GradualContractionK(c.d, c.D, angle), 2), c.contractionK);
  EXPECT_EQ(CalculatorValueText(GradualEnlargementK(c.d, c.D, angle), 2), c.enlargementK);
}

// 0.8 sin 15° x 0.75 x 16 = 2.48 and 2.6 sin 15° x 0.5625 = 0.38; from 45° on
// 0.5 √sin(θ/2) (1 - β²)(D/d)⁴ and (1 - β²)².
INSTANTIATE_TEST_SUITE_P(Cases, GradualChange,
                         ::testing::Values(TDiameterCase{1.0, 2.0, 1.866, "30.0", "2.48", "0.38"},
                                           TDiameterCase{1.0, 1.0, 1.866, "0.0", "0.00", "0.00"},
                                           TDiameterCase{1.0, 2.0, 0.5, "90.0", "5.05", "0.56"}));

TEST(GradualChange, FortyFiveDegreesTakesTheSecondBranch) {
  // With 12 for 0.75 x 16, the second formula gives 0.5 √sin 22.5° x 12 = 3.71 at 45°, where the
  // first would give 3.67. The two do not meet, so the side that 45° itself falls on shows in the
  // result.
  EXPECT_EQ(CalculatorValueText(GradualContractionK(1.0, 2.0, 45.0), 2), "3.71");
  EXPECT_EQ(CalculatorValueText(GradualContractionK(1.0, 2.0, 44.9), 2), "3.67");
  EXPECT_EQ(CalculatorValueText(GradualEnlargementK(1.0, 2.0, 45.0), 2), "0.56");
  EXPECT_EQ(CalculatorValueText(GradualEnlargementK(1.0, 2.0, 20.0), 2), "0.25");
}

TEST(SuddenChange, KOfTheKnownRatios) {
  // 0.5 x (1 - 1/16) x 256 = 120, with K referred to the larger pipe through (D/d)⁴; the
  // enlargement is (1 - 1/16)² = 0.879.
  EXPECT_EQ(CalculatorValueText(SuddenContractionK(1.0, 4.0), 2), "120.00");
  EXPECT_EQ(CalculatorValueText(SuddenEnlargementK(1.0, 4.0), 2), "0.88");
  EXPECT_EQ(CalculatorValueText(SuddenContractionK(1.0, 1.0), 2), "0.00");
}

TEST(SuddenChange, AKTooLargeForFixedNotationComesOutScientific) {
  // 0.5 x (1 - 1e-4) x 1e8 = 49995000: eight digits.
  const std::string text = CalculatorValueText(SuddenContractionK(1.0, 100.0), 2);
  EXPECT_EQ(text, "4.999500E+07");
  // Seven whole digits still come out in fixed notation; ten million is where the exponent form
  // begins.
  EXPECT_EQ(CalculatorValueText(9999999.0, 2), "9999999.00");
}

TEST(CalculatorValueText, UsesTheLocaleDecimalMark) {
  // The object has to be named so that the comma stays in force until the end of the test.
  const testing::TDecimalSeparatorScope comma(',');
  EXPECT_EQ(CalculatorValueText(2.4843, 2), "2,48");
  EXPECT_EQ(CalculatorValueText(49995000.0, 2), "4,999500E+07");
}

TEST(GradualChange, ArrowStepsTheRoundedAngleWithinOneTo180) {
  EXPECT_EQ(SteppedIncludedAngle(30.0, true), 31);
  EXPECT_EQ(SteppedIncludedAngle(30.0, false), 29);
  // The angle is rounded before it is stepped: 29.5 becomes 30 and then 31. At 180 and at 1 the
  // step is held, so the result stays in range.
  EXPECT_EQ(SteppedIncludedAngle(29.5, true), 31);
  EXPECT_EQ(SteppedIncludedAngle(180.0, true), 180);
  EXPECT_EQ(SteppedIncludedAngle(1.0, false), 1);
  // At 180° the taper is a flat step with no length. The next line goes from angle to length and
  // back, which must return the same angle.
  EXPECT_EQ(CalculatorValueText(TaperLengthForAngle(1.0, 2.0, 180), 3), "0.000");
  EXPECT_EQ(CalculatorValueText(IncludedAngleDeg(1.0, 2.0, TaperLengthForAngle(1.0, 2.0, 31)), 1), "31.0");
}

// The row counts from 0 and the column is the whole r/d ratio chosen for the lookup; inch says
// that d must first be turned into millimetres.
struct TBendCase {
  double r;
  double d;
  bool inch;
  const char* ratio;
  int row;
  int column;
  const char* k;
};

class LongBend : public ::testing::TestWithParam<TBendCase> {};

TEST_P(LongBend, RowColumnAndK) {
  const TBendCase& c = GetParam();
  const double ratio = c.r / c.d;
  EXPECT_EQ(CalculatorValueText(ratio, 2), c.ratio);
  // The row is the last one whose size is not above the pipe's: 60 mm takes the 50 mm row, and
  // 2.36 inch is 59.944 mm and takes it too. A pipe smaller than the first size uses row 0.
  const int row = LongBendRow(LongBendSizeMm(c.d, c.inch));
  EXPECT_EQ(row, c.row);
  const int column = LongBendColumn(ratio);
  EXPECT_EQ(column, c.column);
  EXPECT_EQ(CalculatorValueText(LongBendK(row, column), 2), c.k);
}

// The 12500 / 500 case gives column 25, past the twenty K columns of the table, and LongBendK
// still returns a value: 0.72, above the 0.60 that row 18 holds in column 20.
INSTANTIATE_TEST_SUITE_P(Cases, LongBend,
                         ::testing::Values(TBendCase{200, 60, false, "3.33", 7, 4, "0.27"},  // the 50 mm row
                                           TBendCase{10, 2.36, true, "4.24", 7, 5, "0.30"},  // 59.944 mm
                                           TBendCase{300, 100, false, "3.00", 11, 3, "0.20"},
                                           TBendCase{305, 100, false, "3.05", 11, 3, "0.20"},
                                           TBendCase{315, 100, false, "3.15", 11, 4, "0.24"},
                                           TBendCase{12500, 500, false, "25.00", 18, 25, "0.72"},
                                           TBendCase{20, 5, false, "4.00", 0, 4, "0.44"},  // below 10 mm
                                           TBendCase{20, 10, false, "2.00", 0, 2, "0.36"}));

// The column from r and d: a ratio that shows as x.10 rounds down, whichever
// pair gave it, one above x.1 by more than the tolerance rounds up.
struct TColumnCase {
  double r;
  double d;
  const char* ratio;
  int column;
};

class LongBendColumnOfRatio : public ::testing::TestWithParam<TColumnCase> {};

TEST_P(LongBendColumnOfRatio, AFractionOfATenthOrLessRoundsDown) {
  const TColumnCase& c = GetParam();
  EXPECT_EQ(CalculatorValueText(c.r / c.d, 2), c.ratio);
  // In doubles 3.1 - 3 is slightly more than 0.1, so a bare comparison would send 310 / 100 up to
  // column 4. The tolerance absorbs that error yet is small enough for 3.100000001 to round up. A
  // ratio of 0.05 gives column 1, not 0, because column 0 of the table holds the size.
  EXPECT_EQ(LongBendColumn(c.r / c.d), c.column);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, LongBendColumnOfRatio, ::testing::Values(
    TColumnCase{300,          100, "3.00",  3},
    TColumnCase{0.3,          0.1, "3.00",  3},   // 2.9999999999999996
    TColumnCase{0.6,          0.2, "3.00",  3},   // 2.9999999999999996
    TColumnCase{0.9,          0.3, "3.00",  3},
    TColumnCase{310,          100, "3.10",  3},
    TColumnCase{0.31,         0.1, "3.10",  3},   // 3.0999999999999996
    TColumnCase{3.100000001,  1,   "3.10",  4},
    TColumnCase{32,           10,  "3.20",  4},
    TColumnCase{0.7,          0.2, "3.50",  4},   // 3.4999999999999996
    TColumnCase{40,           10,  "4.00",  4},
    TColumnCase{41,           10,  "4.10",  4},
    TColumnCase{0.41,         0.1, "4.10",  4},
    TColumnCase{4.100000001,  1,   "4.10",  5},
    TColumnCase{42,           10,  "4.20",  5},
    TColumnCase{200,          10,  "20.00", 20},
    TColumnCase{201,          10,  "20.10", 20},
    TColumnCase{2.01,         0.1, "20.10", 20},  // 20.099999999999998
    TColumnCase{20.100000001, 1,   "20.10", 21},
    TColumnCase{202,          10,  "20.20", 21},
    TColumnCase{1,            20,  "0.05",  1}));
// clang-format on

TEST(LongBendColumnOfRatio, TheColumnOfAShownTenthTakesItsK) {
  // The 100 mm row: r/d 3.1 is column 3, K 0.20, not column 4's 0.24.
  EXPECT_EQ(CalculatorValueText(LongBendK(11, LongBendColumn(310.0 / 100.0)), 2), "0.20");
}

struct TLeastCase {
  double r;
  double d;
  bool tooSmall;
};

class LongBendLeastRatio : public ::testing::TestWithParam<TLeastCase> {};

TEST_P(LongBendLeastRatio, ARatioThatIsThreeIsNotBelowIt) {
  // 0.3 / 0.1 comes out as 2.9999999999999996 and has to count as 3, while 2.999999999 is truly
  // below it, so the allowance must be smaller than 1e-9.
  EXPECT_EQ(LongBendRatioTooSmall(GetParam().r / GetParam().d), GetParam().tooSmall);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongBendLeastRatio,
                         ::testing::Values(TLeastCase{0.3, 0.1, false}, TLeastCase{1.2, 0.4, false},
                                           TLeastCase{300, 100, false}, TLeastCase{299, 100, true},
                                           TLeastCase{2.999999999, 1, true}, TLeastCase{0.5, 1, true}));

struct TEntranceCase {
  double ratio;
  const char* k;
};

class PipeEntrance : public ::testing::TestWithParam<TEntranceCase> {};

// Values are stepped, not interpolated. A ratio of 0.005 still gets the 0.45 of 0.01, and a huge
// ratio ends at 0.03 without running off the table.
TEST_P(PipeEntrance, KOfTheLastPairNotAbove) {
  EXPECT_EQ(CalculatorValueText(PipeEntranceK(GetParam().ratio), 2), GetParam().k);
}

INSTANTIATE_TEST_SUITE_P(Cases, PipeEntrance,
                         ::testing::Values(TEntranceCase{0.24 / 4.0, "0.15"}, TEntranceCase{0.155, "0.04"},
                                           TEntranceCase{0.5, "0.04"}, TEntranceCase{0.005, "0.45"},
                                           TEntranceCase{0.01, "0.45"}, TEntranceCase{0.02, "0.28"},
                                           TEntranceCase{1e12, "0.03"}));

// Ratios that show alike take the same pair, however r and d give them.
struct TEqualRatioCase {
  double r1;
  double d1;
  double r2;
  double d2;
  const char* ratio;
  const char* k;
};

class PipeEntranceEqualRatios : public ::testing::TestWithParam<TEqualRatioCase> {};

TEST_P(PipeEntranceEqualRatios, GiveEqualK) {
  const TEqualRatioCase& c = GetParam();
  // Both divisions are first shown to display alike; only then does an equal K mean anything. 0.3
  // / 3 falls just short of 0.1, and without a tolerance it would take the pair before and a
  // larger K.
  EXPECT_EQ(CalculatorValueText(c.r1 / c.d1, 2), c.ratio);
  EXPECT_EQ(CalculatorValueText(c.r2 / c.d2, 2), c.ratio);
  EXPECT_EQ(CalculatorValueText(PipeEntranceK(c.r1 / c.d1), 2), c.k);
  EXPECT_EQ(CalculatorValueText(PipeEntranceK(c.r2 / c.d2), 2), c.k);
}

INSTANTIATE_TEST_SUITE_P(Cases, PipeEntranceEqualRatios,
                         ::testing::Values(TEqualRatioCase{0.3, 3, 0.4, 4, "0.10", "0.09"},  // 0.09999999999999999
                                           TEqualRatioCase{0.15, 1.5, 1, 10, "0.10", "0.09"},
                                           TEqualRatioCase{0.7, 10, 0.07, 1, "0.07", "0.14"},  // 0.06999999999999999
                                           TEqualRatioCase{0.24, 4, 0.06, 1, "0.06", "0.15"}));

TEST(LongBendTable, SizesAscendAndEveryRowHoldsTwentyKs) {
  // The choice of a row by size relies on this order, since column 0 holds the size in millimetres
  // and columns 1 to 20 the K for each ratio.
  for (int i = 1; i < kLongBendRowCount; ++i) {
    EXPECT_LT(kLongBendTable[static_cast<std::size_t>(i - 1)][0], kLongBendTable[static_cast<std::size_t>(i)][0]);
  }
  EXPECT_EQ(kLongBendTable[18][0], 450);
  EXPECT_DOUBLE_EQ(kLongBendTable[18][20], 0.60);
  EXPECT_DOUBLE_EQ(kLongBendTable[0][1], 0.62);
}

// The texts a figure may be shown in, the fullest first: its decimals, then
// fewer down to none, then exponent forms of fewer digits.
TEST(CalculatorValueTextsShortening, DropDecimalsThenDigits) {
  // Digits fall along the list but width does not: 1235 is followed by the wider 1.23457E+03. Code
  // that looks for a text that fits should therefore try the entries in turn and not assume that
  // each is shorter than the last.
  EXPECT_EQ(CalculatorValueTextsShortening(1234.56789, 4),
            (std::vector<std::string>{"1234.5679", "1234.568", "1234.57", "1234.6", "1235", "1.23457E+03", "1.2346E+03",
                                      "1.235E+03", "1.23E+03", "1.2E+03", "1E+03"}));
  // From ten million on the fullest is the exponent form.
  EXPECT_EQ(CalculatorValueTextsShortening(78539659.2595, 2),
            (std::vector<std::string>{"7.853966E+07", "78539659.26", "78539659.3", "78539659", "7.85397E+07",
                                      "7.8540E+07", "7.854E+07", "7.85E+07", "7.9E+07", "8E+07"}));
  // A value that is not a number gives one text only, zero with the decimals asked for, so the
  // list is not empty.
  EXPECT_EQ(CalculatorValueTextsShortening(std::numeric_limits<double>::quiet_NaN(), 4),
            std::vector<std::string>{"0.0000"});
}

}  // namespace
}  // namespace corvane
