/*
 * Checks the two-way conversion between a fixed array of chosen column numbers, padded with -1,
 * and a list of ticks with one flag per item. It also checks the titles the items get from the
 * header rows of the result grids, and the message shown when saved report options cannot be
 * loaded. Cols builds the padded arrays and Headers builds a grid whose cell texts give away their
 * row and column.
 */
#include "settings/core/report_columns.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The entries not given stay at -1, the mark for an unused place. The list must not be longer than
// the array, because the index runs on without a check.
TReportDataColumns Cols(std::initializer_list<int> chosen) {
  TReportDataColumns columns;
  columns.fill(-1);
  std::size_t i = 0;
  for (const int c : chosen) columns[i++] = c;
  return columns;
}

struct TTicksCase {
  TReportDataColumns Columns;
  int Items;
  std::vector<bool> Ticked;
};

class ReportColumnTicks : public ::testing::TestWithParam<TTicksCase> {};

// The order of the entries does not matter: {2, 0} over four items ticks the items 0 and 2.
TEST_P(ReportColumnTicks, FollowTheFirstTwelveEntries) {
  EXPECT_EQ(ReportColumnsTicked(GetParam().Columns, GetParam().Items), GetParam().Ticked);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportColumnTicks,
                         ::testing::Values(TTicksCase{Cols({}), 3, {false, false, false}},
                                           TTicksCase{Cols({2, 0}), 4, {true, false, true, false}},
                                           // A column beyond the list, and an entry after the twelfth, tick nothing.
                                           TTicksCase{Cols({1, 9}), 3, {false, true, false}},
                                           TTicksCase{TReportDataColumns{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2},
                                                      3,
                                                      {true, false, false}}));

TEST(ReportColumnsFromTicks, ListsTheTickedItemsInOrderThenMinusOne) {
  EXPECT_EQ(ReportColumnsFromTicks({false, true, false, true, true}), Cols({1, 3, 4}));
  EXPECT_EQ(ReportColumnsFromTicks({}), Cols({}));
  // With every item ticked, each entry up to kReportDataColumnCount holds its own index, so the
  // array fills from the front without gaps.
  std::vector<bool> all(20, true);
  const TReportDataColumns columns = ReportColumnsFromTicks(all);
  for (int i = 0; i < kReportDataColumnCount; ++i) EXPECT_EQ(columns[static_cast<std::size_t>(i)], i);
}

TStringGrid Headers() {
  // T marks the first header row and U the second, and the number is the column, so an expected
  // title such as "U2" tells exactly which cell it was read from.
  TStringGrid grid(26, 2);
  for (int c = 0; c < 26; ++c) {
    grid.SetCell(c, 0, "T" + std::to_string(c));
    grid.SetCell(c, 1, "U" + std::to_string(c));
  }
  return grid;
}

TEST(ReportColumnTitles, ComeFromTheHeaderRowsOfEachTable) {
  const TStringGrid grid = Headers();
  const std::vector<std::string> liquidPipes = PipeReportColumnTitles(grid, false);
  ASSERT_EQ(liquidPipes.size(), 20u);
  EXPECT_EQ(liquidPipes.back(), "T19");
  // The flag changes the length of the lists: pipes have 20 titles with false and 21 with true,
  // while nodes have 17 with false and end at column 15 with true.
  EXPECT_EQ(PipeReportColumnTitles(grid, true).size(), 21u);
  EXPECT_EQ(NodeReportColumnTitles(grid, false).size(), 17u);
  EXPECT_EQ(NodeReportColumnTitles(grid, true).back(), "T15");
  const std::vector<std::string> energy = EnergyReportColumnTitles(grid);
  ASSERT_EQ(energy.size(), 11u);
  EXPECT_EQ(energy[1], "T1");
  // The energy titles change their source inside the list: index 1 still comes from the first
  // header row, index 2 from the second row with a suffix.
  EXPECT_EQ(energy[2], "U2 (Energy Loss)");
  EXPECT_EQ(energy[10], "U10 (Energy Loss)");
  // A grid narrower than the list reads its missing cells as empty.
  EXPECT_EQ(PipeReportColumnTitles(TStringGrid(3, 1), false).size(), 20u);
}

TEST(ReportOptionsNotLoaded, NamesTheFileAndTheReason) {
  // This reason does not mention the path, so the message puts the path in a paragraph of its own.
  // Two carriage returns make the blank line between paragraphs.
  EXPECT_EQ(ReportOptionsNotLoadedMessage("/r/a.cvnrep", "Report options: the file ends inside this record."),
            "Cannot load selected file.\r\r/r/a.cvnrep\r\rReport options: the file ends inside this record.");
  // A reading error names the file itself.
  EXPECT_EQ(ReportOptionsNotLoadedMessage("/r/a.cvnrep", "Cannot open file /r/a.cvnrep: Permission denied"),
            "Cannot load selected file.\r\rCannot open file /r/a.cvnrep: Permission denied");
  // Without a reason the message falls back to a general explanation and still names the file.
  EXPECT_EQ(ReportOptionsNotLoadedMessage("/r/a.cvnrep", ""),
            "Cannot load selected file.\r\rSpecified file may not exist or \rthere may be a problem with the file "
            "permissions.\r\r/r/a.cvnrep");
}

}  // namespace
}  // namespace corvane
