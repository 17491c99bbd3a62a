/*
 * Pins down number and text rules by direct calls, with no state carried between tests: pipe sizes
 * to indexes 1 to 44 and back, page steps through a list of rows, and the texts shown. A size or
 * index that is not in the list gives 0.
 */
#include "itemdialogs/core/fitting_manager_rules.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(NominalSizeIndex, MapsTheFortyFourSizesBothWays) {
  EXPECT_EQ(NominalSizeToSizeIndex(6), 1);
  EXPECT_EQ(NominalSizeToSizeIndex(100), 18);
  EXPECT_EQ(NominalSizeToSizeIndex(2100), 44);
  EXPECT_EQ(NominalSizeToSizeIndex(0), 0);
  EXPECT_EQ(NominalSizeToSizeIndex(101), 0);
  for (int i = 1; i <= kFittingNominalSizeCount; ++i) EXPECT_EQ(NominalSizeToSizeIndex(SizeIndexToNominalSize(i)), i);
  EXPECT_EQ(SizeIndexToNominalSize(0), 0);
  EXPECT_EQ(SizeIndexToNominalSize(45), 0);
  EXPECT_EQ(SizeIndexToNominalSize(-1), 0);
}

TEST(Paging, MovesByTheVisibleRowsLessTwo) {
  // 524 pixels of 18-pixel rows: 29 rows.
  EXPECT_EQ(PreviousPageTopRow(100, 524, 18), 73);
  // The 29 visible rows less two make a step of 27, so 100 goes to 73, while 10 - 27 would pass
  // the first row and stops at 1.
  EXPECT_EQ(PreviousPageTopRow(10, 524, 18), 1);
  EXPECT_EQ(NextPageTopRow(1, 524, 18, 200), 28);
  EXPECT_EQ(NextPageTopRow(190, 524, 18, 200), 190);
}

TEST(FittingManagerTexts, TotalKPipeIdAndQuantity) {
  EXPECT_EQ(TotalKText(0), "Total K = 0.00");
  // The double nearest 2.675 lies just under it, so plain printf rounding would show 2.67; the
  // text has to round the decimal value.
  EXPECT_EQ(TotalKText(2.675), "Total K = 2.68");
  EXPECT_EQ(PipeIdText(12), "( Pipe Id: 12 )");
  EXPECT_EQ(QuantityFromText("7"), 7);
  EXPECT_EQ(QuantityFromText("x"), 1);
  EXPECT_EQ(QuantityFromText(""), 1);
  EXPECT_EQ(RemoveCatalogueFittingQuestion(true),
            "This is a standard fitting it will be permanently removed.\rThis action cannot be reversed.\r\rContinue "
            "with removal?");
}

}  // namespace
}  // namespace corvane
