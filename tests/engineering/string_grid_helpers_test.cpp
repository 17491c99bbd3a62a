/*
 * Checks the string grid helpers: filling a block of cells, writing a row of texts, setting column
 * widths, and choosing the top row that brings the current row into view. The first three act on a
 * small grid built in each test and are read back through Cells and ColWidths, column first; the
 * last is plain arithmetic on row numbers and runs from a table.
 */
#include "engineering/string_grid_helpers.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Starts with a text in each cell, so that a cleared cell can be told from an untouched one.
TStringGrid FilledGrid(int cols, int rows) {
  TStringGrid grid(cols, rows);
  for (int c = 0; c < cols; ++c) {
    for (int r = 0; r < rows; ++r) grid.Cells(c, r) = "x";
  }
  return grid;
}

TEST(StringGridFillCells, FillsFromTheFirstColumnAndRowToTheEnd) {
  TStringGrid grid = FilledGrid(3, 4);
  StringGridFillCells(grid, 1, 2, "");
  EXPECT_EQ(grid.Cells(0, 3), "x");
  EXPECT_EQ(grid.Cells(1, 1), "x");
  EXPECT_EQ(grid.Cells(1, 2), "");
  EXPECT_EQ(grid.Cells(2, 3), "");
}

// Indices end at count - 1, so starting at column 3 of 3 or row 4 of 4 leaves an empty range.
TEST(StringGridFillCells, AFirstColumnOrRowEqualToTheCountChangesNothing) {
  TStringGrid grid = FilledGrid(3, 4);
  StringGridFillCells(grid, 3, 0, "");
  StringGridFillCells(grid, 0, 4, "");
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_EQ(grid.Cells(c, r), "x");
  }
}

TEST(StringGridSetRowTexts, WritesPrefixTextAndSuffixFromTheStartColumn) {
  TStringGrid grid(4, 2);
  // The empty middle text still gets its prefix, so cell (2, 0) holds a single blank.
  StringGridSetRowTexts(grid, {"Size", "", "K"}, " ", "", 1, 0);
  EXPECT_EQ(grid.Cells(0, 0), "");
  EXPECT_EQ(grid.Cells(1, 0), " Size");
  EXPECT_EQ(grid.Cells(2, 0), " ");
  EXPECT_EQ(grid.Cells(3, 0), " K");
  StringGridSetRowTexts(grid, {"a", "b"}, "", "", 0, 1);
  EXPECT_EQ(grid.Cells(0, 1), "a");
  EXPECT_EQ(grid.Cells(1, 1), "b");
}

TEST(StringGridSetColWidths, SetsWidthsAndTheGridWidthOnlyWithTheFlag) {
  TStringGrid grid(4, 2);
  int gridWidth = 500;
  StringGridSetColWidths(grid, {60, -1, -1, 59}, 0, 1, gridWidth);
  EXPECT_EQ(gridWidth, 500);
  EXPECT_EQ(grid.ColWidths(0), 60);
  EXPECT_EQ(grid.ColWidths(1), -1);
  EXPECT_EQ(grid.ColWidths(3), 59);
  // The widths add up to 117 with both -1 entries counted; the expected total is five more.
  StringGridSetColWidths(grid, {60, -1, -1, 59}, 1, 1, gridWidth);
  EXPECT_EQ(gridWidth, 122);
}

struct TScrollCase {
  int current;
  int top;
  int visible;
  int rows;
  int newTop;
};

class StringGridScroll : public ::testing::TestWithParam<TScrollCase> {};

TEST_P(StringGridScroll, TopRowBringsTheCurrentRowIntoView) {
  const TScrollCase& c = GetParam();
  EXPECT_EQ(StringGridTopRowForCurrentRow(c.current, c.top, c.visible, c.rows), c.newTop);
}

// Scrolling down to row 95 with ten rows visible gives 95 - 10 + 1 = 86, so rows 86 to 95 show.
INSTANTIATE_TEST_SUITE_P(Cases, StringGridScroll,
                         ::testing::Values(TScrollCase{99, 1, 10, 100, 90},     // the last row at the bottom
                                           TScrollCase{5, 1, 10, 100, 5},       // inside the view: to the top
                                           TScrollCase{10, 1, 10, 100, 1},      // on the last visible row
                                           TScrollCase{3, 20, 10, 100, 3},      // above the view
                                           TScrollCase{95, 1, 10, 100, 86},     // the last visible row
                                           TScrollCase{2, 1, 10, 5, 0},         // fewer rows than the view
                                           TScrollCase{95, 90, 10, 100, 90}));  // no space below the last row

}  // namespace
}  // namespace corvane
