/*
 * Checks the edit grid's lookups and text judgements: which rows a filter keeps, which columns can
 * be edited, what numbers a cell takes, and how the yes and no words are read. The calls take only
 * sheet and column numbers or texts, so no network is built and the tests share no state. Grid
 * columns, filter columns and bulk update entries are numbered separately, and a number from one
 * must not be used for another.
 */
#include "results/core/edit_grid_rules.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using C = TFilterCriterion;

// The test gathers the kept cells in one pass from the first to the last, so kept must list them
// in the order they have in cells.
struct TFilterCase {
  C criterion;
  const char* value;
  std::vector<const char*> cells;
  std::vector<const char*> kept;
};

class FilterKeepsRowTest : public ::testing::TestWithParam<TFilterCase> {};

TEST_P(FilterKeepsRowTest, KeepsTheMatchingRows) {
  const TFilterCase& c = GetParam();
  std::vector<const char*> kept;
  for (const char* cell : c.cells) {
    if (FilterKeepsRow(c.criterion, cell, c.value)) kept.push_back(cell);
  }
  EXPECT_EQ(kept, c.kept);
}

// Equals on 10 drops both 100.0000 and 1.0000, so a shared beginning is not enough. MoreThan and
// LessThan both drop the 100.000 that equals the limit.
INSTANTIATE_TEST_SUITE_P(
    Criteria, FilterKeepsRowTest,
    ::testing::Values(TFilterCase{C::MoreThan, "100", {"50.000", "100.000", "250.000"}, {"250.000"}},
                      TFilterCase{C::LessThan, "100", {"50.000", "100.000", "250.000"}, {"50.000"}},
                      TFilterCase{C::Equals, "10", {"10.0000", "100.0000", "1.0000"}, {"10.0000"}},
                      TFilterCase{C::StartsWith, "ab", {"AB-1", "ab 2", "a-c", "b"}, {"AB-1", "ab 2"}},
                      // Signed numbers compare by value.
                      TFilterCase{C::LessThan, "-5", {"-10.00", "-5.00", "5.00", "10.00"}, {"-10.00"}},
                      TFilterCase{C::MoreThan, "-5", {"-10.00", "-5.00", "5.00", "10.00"}, {"5.00", "10.00"}},
                      TFilterCase{C::Equals, "-5", {"-10.00", "-5.00", "5.00", "10.00"}, {"-5.00"}},
                      // Texts keep their match keys.
                      TFilterCase{
                          C::Equals, "steel/40", {"Steel/40", "STEEL / 40", "Steel/80"}, {"Steel/40", "STEEL / 40"}},
                      TFilterCase{C::LessThan, "m", {"apple", "zebra", "Mango"}, {"apple"}}));

TEST(EditGridRulesTest, SheetsAndTheirNames) {
  EXPECT_STREQ(kEditGridSheetNames[0], "Pipes");
  EXPECT_STREQ(kEditGridSheetNames[15], "Pumps (Curve)");
  EXPECT_STREQ(kEditGridSpreadsheetNames[3], "CVN - Join Points Data");
  // Each sheet index is asked, so a sheet inserted among the node sheets, or moved out of them,
  // fails here.
  for (int sheet = 0; sheet < kEditGridSheetCount; ++sheet) {
    EXPECT_EQ(IsNodeSheet(sheet), sheet >= 1 && sheet <= 3) << sheet;
  }
}

struct TColumnsCase {
  int sheet;
  std::vector<int> editable;
};

class EditableColumnsTest : public ::testing::TestWithParam<TColumnsCase> {};

TEST_P(EditableColumnsTest, AreTheSheetsOwn) {
  std::vector<int> editable;
  // Asking columns 0 to 9 in turn catches a column wrongly opened for editing as well as one
  // wrongly closed.
  for (int col = 0; col < 10; ++col) {
    if (IsEditableColumn(GetParam().sheet, col)) editable.push_back(col);
  }
  EXPECT_EQ(editable, GetParam().editable);
}

// Sheets 6 to 10 have no case here.
INSTANTIATE_TEST_SUITE_P(Sheets, EditableColumnsTest,
                         ::testing::Values(TColumnsCase{0, {1, 3, 4, 5, 6, 7, 8}}, TColumnsCase{1, {2, 3, 4, 5, 6}},
                                           TColumnsCase{2, {2, 3, 4, 5}}, TColumnsCase{3, {2, 3, 4, 5, 6}},
                                           TColumnsCase{4, {4, 5, 6, 7}}, TColumnsCase{5, {4, 5, 6}},
                                           TColumnsCase{11, {4, 5, 6}}, TColumnsCase{12, {4, 5, 7}},
                                           TColumnsCase{13, {4, 5, 6, 7}}, TColumnsCase{14, {4, 5, 6}},
                                           TColumnsCase{15, {4, 8}}));

TEST(EditGridRulesTest, NumberRulesAndDiameterColumns) {
  using R = TCellNumberRule;
  EXPECT_EQ(CellNumberRule(SheetPipes, 5), R::ZeroAllowed);
  EXPECT_EQ(CellNumberRule(SheetPipes, 1), R::NotNumber);
  // The rule goes by sheet and column together: a tank's column 3 may go below zero where its
  // column 4 may not, and column 6 is a number for the FCVs but not for the PRVs.
  EXPECT_EQ(CellNumberRule(SheetTanks, 3), R::ZeroAndNegativeAllowed);
  EXPECT_EQ(CellNumberRule(SheetTanks, 4), R::ZeroAllowed);
  EXPECT_EQ(CellNumberRule(SheetEndPressures, 4), R::ZeroAndNegativeAllowed);
  EXPECT_EQ(CellNumberRule(SheetNodes, 5), R::ZeroAllowed);
  EXPECT_EQ(CellNumberRule(SheetFCVs, 6), R::ZeroAllowed);
  EXPECT_EQ(CellNumberRule(SheetPRVs, 6), R::NotNumber);
  EXPECT_TRUE(IsDiameterColumn(SheetPipes, 5));
  EXPECT_FALSE(IsDiameterColumn(SheetPipes, 3));
  EXPECT_TRUE(IsDiameterColumn(SheetOrifices, 3));
  EXPECT_FALSE(IsDiameterColumn(SheetTanks, 3));
}

TEST(EditGridRulesTest, FilterColumnsGiveTheirGridColumns) {
  EXPECT_EQ(GetFilterColumnNumberForSelectedTab(SheetPipes, 3), 3);
  // Filter columns skip some grid columns: on the pipe sheet 4 gives 5 and 6 gives 7. Past the
  // last filter column the answer is -1.
  EXPECT_EQ(GetFilterColumnNumberForSelectedTab(SheetPipes, 4), 5);
  EXPECT_EQ(GetFilterColumnNumberForSelectedTab(SheetPipes, 6), 7);
  EXPECT_EQ(GetFilterColumnNumberForSelectedTab(SheetPipes, 7), -1);
  EXPECT_EQ(GetFilterColumnNumberForSelectedTab(SheetTanks, 1), 2);
  EXPECT_EQ(GetFilterColumnNumberForSelectedTab(SheetPumpsCurve, 6), 6);
  EXPECT_STREQ(FilterColumns(SheetBPVs)[5].Name, "BPV Pressure");
}

// The second argument is the bulk update entry, not the grid column. Entries 3 and 4 of the node
// sheet ask to multiply, the length entry asks to set.
TEST(EditGridRulesTest, UpdateQuestionsAndRefusal) {
  EXPECT_EQ(UpdateRowsQuestion(SheetPipes, 2, "12.5"),
            "Confirm update of ALL rows listed in edit grid.\r\rSet Length = 12.5 ?\r");
  EXPECT_EQ(UpdateRowsQuestion(SheetNodes, 3, "2"),
            "Confirm update of ALL rows listed in edit grid.\r\rMultiply In-Flow Demands by 2 ?\r");
  EXPECT_EQ(UpdateRowsQuestion(SheetNodes, 4, "2"),
            "Confirm update of ALL rows listed in edit grid.\r\rMultiply Out-Flow Demands by 2 ?\r");
  EXPECT_EQ(UpdateValueNotValidMessage(SheetPipes, 2, "0"),
            "Update column Length = 0 is not valid.\r\rPlease correct the value and try again.\r");
  EXPECT_EQ(UsedInModelEntry(SheetFCVs), 3);
  EXPECT_EQ(UsedInModelEntry(SheetPRVs), 2);
  // A sheet without a used in model entry gives -1.
  EXPECT_EQ(UsedInModelEntry(SheetPipes), -1);
}

struct TWordCase {
  const char* text;
  bool bulkValid;
  bool cellValid;
  bool yes;
};

class YesNoWordsTest : public ::testing::TestWithParam<TWordCase> {};

TEST_P(YesNoWordsTest, JudgeTheWord) {
  const TWordCase& c = GetParam();
  // Starts as the opposite of what is expected, so a function that leaves the flag unwritten
  // fails.
  bool yes = !c.yes;
  EXPECT_EQ(BulkUsedInModelValue(c.text, yes), c.bulkValid);
  if (c.bulkValid) {
    EXPECT_EQ(yes, c.yes);
  }
  bool valid = !c.cellValid;
  yes = !c.yes;
  CheckCellValueYesNoString(c.text, valid, yes);
  EXPECT_EQ(valid, c.cellValid);
  if (c.cellValid) {
    EXPECT_EQ(yes, c.yes);
  }
}

// The empty text is where the two readers part: a bulk update refuses it, a cell takes it as yes.
// "No (Not In Use)" has to read as no because it is the text a cell shows for no.
INSTANTIATE_TEST_SUITE_P(Words, YesNoWordsTest,
                         ::testing::Values(TWordCase{"y", true, true, true}, TWordCase{"YES", true, true, true},
                                           TWordCase{"t", true, true, true}, TWordCase{"True", true, true, true},
                                           TWordCase{"n", true, true, false}, TWordCase{"No", true, true, false},
                                           TWordCase{"f", true, true, false}, TWordCase{"false", true, true, false},
                                           TWordCase{"No (Not In Use)", true, true, false},
                                           TWordCase{"maybe", false, false, false}, TWordCase{"", false, true, true}));

TEST(EditGridRulesTest, YesNoCellTexts) {
  EXPECT_EQ(GetCellValueYesNoString(true), "Yes");
  EXPECT_EQ(GetCellValueYesNoString(false), "No (Not In Use)");
}

}  // namespace
}  // namespace corvane
