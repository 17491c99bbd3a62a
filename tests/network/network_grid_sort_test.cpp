// The sort of a results table by one column.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engineering/number_format.h"
#include "network/network.h"

namespace corvane {
namespace {

using Column = std::vector<std::string>;

// A grid of one fixed header row; column 0 the ids, column 1 the keys.
TStringGrid Grid(const Column& ids, const Column& keys) {
  // The two arguments are columns, then rows: one row more than there are ids, so ids[0] lands in
  // row 1 below the header. The loop runs over ids, so keys must be at least as long.
  TStringGrid grid(3, static_cast<int>(ids.size()) + 1);
  grid.Cells(0, 0) = "Pipe Id";
  grid.Cells(1, 0) = "Value";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    grid.Cells(0, static_cast<int>(i) + 1) = ids[i];
    grid.Cells(1, static_cast<int>(i) + 1) = keys[i];
    // Column 2 repeats the id as a tag, which lets a test see that whole rows travel with their
    // keys.
    grid.Cells(2, static_cast<int>(i) + 1) = "row " + ids[i];
  }
  return grid;
}

Column ColumnOf(const TStringGrid& grid, int col) {
  Column cells;
  // Starts at row 1, so the header is never part of a compared column.
  for (int row = 1; row < grid.RowCount(); ++row) cells.push_back(grid.Cells(col, row));
  return cells;
}

class GridSort : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }
  std::unique_ptr<TNetwork> network = std::make_unique<TNetwork>();
};

TEST_F(GridSort, NumbersByValueTextsAfterEmptyKeysFirst) {
  TStringGrid grid = Grid({"1", "2", "3", "4", "5", "6"}, {"2.50", "-1.00", "10.00", "-12.00", "N/A", ""});
  // The last argument picks the direction: 1 sorts ascending here, 0 descending below.
  network->SortStringGrid(grid, 1, 1, 1);
  // Compared as text, "10.00" would come before "2.50" and "-1.00" before "-12.00"; this order
  // needs the numeric values.
  EXPECT_EQ(ColumnOf(grid, 1), (Column{"", "-12.00", "-1.00", "2.50", "10.00", "N/A"}));
  EXPECT_EQ(ColumnOf(grid, 2), (Column{"row 6", "row 4", "row 2", "row 1", "row 3", "row 5"}));
  EXPECT_EQ(grid.Cells(0, 0), "Pipe Id");
  // Sorts the already sorted grid again. The result is the exact reverse, so the empty key moves
  // to the end and the text to the front.
  network->SortStringGrid(grid, 1, 1, 0);
  EXPECT_EQ(ColumnOf(grid, 1), (Column{"N/A", "10.00", "2.50", "-1.00", "-12.00", ""}));
}

// Gas flows carry decimals by magnitude: padded text would put "150" first.
TEST_F(GridSort, DecimalsByMagnitudeOrderByValue) {
  TStringGrid grid = Grid({"1", "2", "3"}, {"150", "0.9876", "50.00"});
  network->SortStringGrid(grid, 1, 1, 1);
  EXPECT_EQ(ColumnOf(grid, 1), (Column{"0.9876", "50.00", "150"}));
}

TEST_F(GridSort, TwoLineCellKeepsBothLines) {
  TStringGrid grid = Grid({"1", "2"}, {"9", "3"});
  // Row 1 has key 9 and must move below key 3, so the carriage return has to survive a real move
  // to row 2.
  grid.Cells(2, 1) = "first\rsecond";
  network->SortStringGrid(grid, 1, 1, 1);
  EXPECT_EQ(grid.Cells(2, 2), "first\rsecond");
}

TEST_F(GridSort, RowWithoutIdAmongSortedRowsSurvives) {
  // Rows 2 and 4 have an empty id but a key. Neither may be dropped or end the sort early: their
  // text keys x and y follow the numbers 3 and 9.
  TStringGrid grid = Grid({"1", "", "3", ""}, {"9", "x", "3", "y"});
  network->SortStringGrid(grid, 1, 1, 1);
  EXPECT_EQ(ColumnOf(grid, 1), (Column{"3", "9", "x", "y"}));
  EXPECT_EQ(ColumnOf(grid, 0), (Column{"3", "1", "", ""}));
}

}  // namespace
}  // namespace corvane
