/*
 * Checks the table helpers that count the rows in view, scroll the current row to the top and
 * clear the selection. Table builds a shown grid of known row height, so the expected top rows can
 * be worked out by hand.
 */
#include "widgets/grid_helpers.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>

namespace corvane {
namespace {

// A table of `rows` rows of 20 pixels with `visible` of them fully in view.
std::unique_ptr<QTableWidget> Table(int rows, int visible) {
  auto table = std::make_unique<QTableWidget>(rows, 3);
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  // Lowered first so that a larger minimum height from the style cannot get in the way of the
  // 20-pixel rows.
  table->verticalHeader()->setMinimumSectionSize(1);
  table->verticalHeader()->setDefaultSectionSize(20);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Scrolling by item makes the scroll bar's value a row number, so setValue(0) puts row 0 at the
  // top.
  table->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  table->setFrameShape(QFrame::NoFrame);
  // For 10 rows this gives 205 pixels: ten whole rows and a strip of an eleventh, which must not
  // be counted.
  table->resize(200, visible * 20 + 5);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 3; ++c) table->setItem(r, c, new QTableWidgetItem("x"));
  }
  table->show();
  return table;
}

TEST(StringGridScrollToCurrentRow, TheLastRowOfAHundredScrollsTheTopToNinety) {
  auto table = Table(100, 10);
  EXPECT_EQ(StringGridVisibleRowCount(*table), 10);
  table->setCurrentCell(99, 0);
  // Setting the current cell may already have scrolled the table, so it goes back to the top and
  // leaves the scrolling to the helper.
  table->verticalScrollBar()->setValue(0);
  StringGridScrollToCurrentRow(*table);
  // Row 99 cannot reach the top, because scrolling ends where the last ten rows fill the view: 100
  // - 10 = 90.
  EXPECT_EQ(StringGridTopRow(*table), 90);
}

TEST(StringGridScrollToCurrentRow, ARowInsideTheViewGoesToTheTop) {
  auto table = Table(100, 10);
  table->verticalScrollBar()->setValue(0);
  table->setCurrentCell(5, 0);
  table->verticalScrollBar()->setValue(0);
  StringGridScrollToCurrentRow(*table);
  EXPECT_EQ(StringGridTopRow(*table), 5);
}

class StringGridClearSelectionTest : public ::testing::TestWithParam<int> {};

TEST_P(StringGridClearSelectionTest, NoRowShowsSelected) {
  auto table = Table(GetParam(), 10);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->selectRow(GetParam() - 1);
  ASSERT_FALSE(table->selectedItems().isEmpty());
  corvane::StringGridClearSelection(*table);
  EXPECT_TRUE(table->selectedItems().isEmpty());
  EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty());
  EXPECT_EQ(table->currentRow(), -1);
}

INSTANTIATE_TEST_SUITE_P(Rows, StringGridClearSelectionTest, ::testing::Values(1, 5));

}  // namespace
}  // namespace corvane
