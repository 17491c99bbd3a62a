/*
 * Shows string grids in a TTextGridTable and reads them back, first with a 4 by 3 grid for texts,
 * widths and flags, then with a long sheet in a small window for the bands that keep headings and
 * names in sight. The grid's own calls take column then row, while Qt's item, index,
 * setCurrentCell and cell signals take row then column. The scroll bars are set in rows and
 * columns, not pixels. The scrolling tests read what is on top at a point through TextAt, which
 * prefers a visible band to the table beneath.
 */
#include "widgets/text_grid_table.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace corvane {
namespace {

TStringGrid SmallGrid() {
  TStringGrid grid(4, 3);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  for (int row = 0; row < 3; ++row) {
    // The text is the cell's own column and row, so swapped numbers show: column 3, row 2 holds
    // "3,2".
    for (int col = 0; col < 4; ++col) grid.Cells(col, row) = std::to_string(col) + "," + std::to_string(row);
  }
  grid.SetColWidth(0, 30);
  grid.SetColWidth(1, 80);
  // Zero and a negative width both mean hidden, but they must stay distinct when the grid is read
  // back.
  grid.SetColWidth(2, 0);
  grid.SetColWidth(3, -1);
  return grid;
}

TEST(TextGridTableTest, ShowsCellsAtTheGridsOwnRowAndColumnNumbers) {
  TTextGridTable table;
  table.ShowGrid(SmallGrid());
  ASSERT_EQ(table.rowCount(), 3);
  ASSERT_EQ(table.columnCount(), 4);
  EXPECT_EQ(table.Cell(0, 0), "0,0");
  EXPECT_EQ(table.Cell(3, 2), "3,2");
  EXPECT_EQ(table.item(2, 3)->text(), "3,2");
  EXPECT_TRUE(table.horizontalHeader()->isHidden());
  EXPECT_TRUE(table.verticalHeader()->isHidden());
}

TEST(TextGridTableTest, HidesColumnsOfWidthZeroOrLessAndKeepsTheirData) {
  TTextGridTable table;
  table.ShowGrid(SmallGrid());
  EXPECT_FALSE(table.isColumnHidden(0));
  EXPECT_EQ(table.columnWidth(1), 80);
  EXPECT_TRUE(table.isColumnHidden(2));
  EXPECT_TRUE(table.isColumnHidden(3));
  EXPECT_EQ(table.Cell(2, 1), "2,1");
  // Setting a width in Qt leaves a hidden column hidden, so this call has to unhide it as well.
  table.SetGridColWidth(2, 50);
  EXPECT_FALSE(table.isColumnHidden(2));
  EXPECT_EQ(table.columnWidth(2), 50);
}

TEST(TextGridTableTest, FixedCellsCanBeNeitherSelectedNorEdited) {
  TTextGridTable table;
  table.ShowGrid(SmallGrid());
  // As column and row: the corner, a heading and a name. Their flags must be exactly enabled,
  // which leaves out selecting and editing.
  for (const auto& [col, row] : {std::pair{0, 0}, {2, 0}, {0, 2}}) {
    EXPECT_TRUE(table.IsFixed(col, row));
    EXPECT_EQ(table.item(row, col)->flags(), Qt::ItemIsEnabled) << col << "," << row;
    EXPECT_TRUE(table.item(row, col)->data(TTextGridTable::kFixedRole).toBool());
  }
  EXPECT_FALSE(table.IsFixed(1, 1));
  EXPECT_TRUE(table.item(1, 1)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(table.item(1, 1)->flags() & Qt::ItemIsSelectable);
}

TEST(TextGridTableTest, ReadsBackTheGridItShows) {
  TTextGridTable table;
  const TStringGrid grid = SmallGrid();
  table.ShowGrid(grid);
  const TStringGrid back = table.ToGrid();
  ASSERT_EQ(back.ColCount(), grid.ColCount());
  ASSERT_EQ(back.RowCount(), grid.RowCount());
  EXPECT_EQ(back.FixedRows(), 1);
  EXPECT_EQ(back.FixedCols(), 1);
  for (int col = 0; col < grid.ColCount(); ++col) {
    // Qt reports 0 as the width of a hidden column, so the -1 of column 3 cannot be read back from
    // the view itself.
    EXPECT_EQ(back.ColWidths(col), grid.ColWidths(col));
    for (int row = 0; row < grid.RowCount(); ++row) EXPECT_EQ(back.Cells(col, row), grid.Cells(col, row));
  }
}

TEST(TextGridTableTest, ARefillOfAnotherSizeLeavesNoStaleCells) {
  TTextGridTable table;
  table.ShowGrid(SmallGrid());
  TStringGrid smaller(2, 2);
  smaller.Cells(1, 1) = "x";
  table.ShowGrid(smaller);
  EXPECT_EQ(table.rowCount(), 2);
  EXPECT_EQ(table.columnCount(), 2);
  EXPECT_EQ(table.Cell(0, 0), "");
  EXPECT_EQ(table.Cell(1, 1), "x");
  EXPECT_FALSE(table.IsFixed(0, 0));
  // Asked of the model, since item() gives null where a cell has no item. This cell was fixed in
  // the first grid and must not stay so.
  EXPECT_TRUE(table.model()->flags(table.model()->index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(table.isColumnHidden(1));
}

TEST(TextGridTableTest, SetCellGrowsTheTable) {
  TTextGridTable table;
  // Column 2 and row 3 need three columns and four rows. Reading outside the table, as at 9, 9
  // below, gives an empty text and does not grow it.
  table.SetCell(2, 3, "late");
  EXPECT_EQ(table.columnCount(), 3);
  EXPECT_EQ(table.rowCount(), 4);
  EXPECT_EQ(table.Cell(2, 3), "late");
  EXPECT_EQ(table.Cell(9, 9), "");
}

// A sheet of 200 rows under two heading rows and 30 columns right of a
// name column, shown in a window too small for it.
TStringGrid LongSheet() {
  TStringGrid grid(31, 202);
  grid.SetFixedRows(2);
  grid.SetFixedCols(1);
  for (int col = 0; col < 31; ++col) {
    grid.Cells(col, 0) = "Head " + std::to_string(col);
    grid.Cells(col, 1) = "unit " + std::to_string(col);
    grid.SetColWidth(col, 70);
  }
  for (int row = 2; row < 202; ++row) {
    // Two heading rows come first, so row 2 is "Pipe 1" and row 201 is "Pipe 200".
    grid.Cells(0, row) = "Pipe " + std::to_string(row - 1);
    // Differs for each cell, as columns stay below 100: row 102, column 11 gives 10211.
    for (int col = 1; col < 31; ++col) grid.Cells(col, row) = std::to_string(row * 100 + col);
  }
  return grid;
}

class TextGridTableScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_.resize(400, 300);
    table_.ShowGrid(LongSheet());
    table_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table_));
  }
  // The text painted at a point of the table, found through what is on
  // top there: a band when one covers the point, else the table.
  std::string TextAt(QPoint at) const {
    // The corner comes first, because the other two bands may reach under it at the top left.
    for (auto which : {TTextGridTable::kCornerBand, TTextGridTable::kTopBand, TTextGridTable::kLeftBand}) {
      const QTableView* band = table_.FrozenBand(which);
      // The point is given in the viewport's coordinates, but a band's geometry is compared in the
      // table's, so it is mapped over and then into the band's own viewport.
      const QPoint onTable = table_.viewport()->mapTo(&table_, at);
      if (band == nullptr || !band->isVisible() || !band->geometry().contains(onTable)) continue;
      return band->indexAt(band->viewport()->mapFrom(&table_, onTable)).data().toString().toStdString();
    }
    return table_.indexAt(at).data().toString().toStdString();
  }
  TTextGridTable table_;
};

TEST_F(TextGridTableScrollTest, NothingCoversTheTableUntilItScrolls) {
  for (auto which : {TTextGridTable::kTopBand, TTextGridTable::kLeftBand, TTextGridTable::kCornerBand}) {
    const QTableView* band = table_.FrozenBand(which);
    // A band need not exist before the first scroll, so null counts as not covering.
    EXPECT_TRUE(band == nullptr || !band->isVisible()) << which;
  }
  EXPECT_EQ(TextAt(QPoint(5, 5)), "Head 0");
}

TEST_F(TextGridTableScrollTest, HeadingsAndNamesStayInSightWhileTheDataScrolls) {
  table_.verticalScrollBar()->setValue(100);
  table_.horizontalScrollBar()->setValue(10);
  const int rowHeight = table_.rowHeight(0);
  // Top left: the corner; along the top: the headings of the columns in
  // sight; down the left: the names of the rows in sight.
  EXPECT_EQ(TextAt(QPoint(5, 5)), "Head 0");
  EXPECT_EQ(TextAt(QPoint(5, rowHeight + 5)), "unit 0");
  // Right of the 70 wide name column and below the two heading rows, so no band lies over this
  // point. Its row and column then tell which name and heading must stand beside it.
  const QModelIndex dataCell = table_.indexAt(QPoint(100, 3 * rowHeight + 5));
  ASSERT_TRUE(dataCell.isValid());
  EXPECT_GE(dataCell.row(), 100);
  EXPECT_GE(dataCell.column(), 10);
  EXPECT_EQ(TextAt(QPoint(100, 5)), "Head " + std::to_string(dataCell.column()));
  EXPECT_EQ(TextAt(QPoint(5, 3 * rowHeight + 5)), "Pipe " + std::to_string(dataCell.row() - 1));
  EXPECT_EQ(TextAt(QPoint(100, 3 * rowHeight + 5)), dataCell.data().toString().toStdString());
  // The same after the window has laid itself out and painted, and at the
  // end of the sheet.
  table_.grab();
  QCoreApplication::processEvents();
  EXPECT_EQ(TextAt(QPoint(5, 3 * rowHeight + 5)), "Pipe " + std::to_string(dataCell.row() - 1));
  table_.verticalScrollBar()->setValue(table_.verticalScrollBar()->maximum());
  table_.grab();
  QCoreApplication::processEvents();
  // Two pixels up from the bottom edge is still inside the viewport; 201 is the last of 202 rows.
  const int lastInSight = table_.rowAt(table_.viewport()->height() - 2);
  EXPECT_EQ(lastInSight, 201);
  EXPECT_EQ(TextAt(QPoint(5, table_.viewport()->height() - 2)), "Pipe 200");
  // Back at the top nothing covers the table again.
  table_.verticalScrollBar()->setValue(0);
  table_.horizontalScrollBar()->setValue(0);
  for (auto which : {TTextGridTable::kTopBand, TTextGridTable::kLeftBand, TTextGridTable::kCornerBand})
    EXPECT_FALSE(table_.FrozenBand(which)->isVisible()) << which;
}

TEST_F(TextGridTableScrollTest, AClickOnAHeadingInSightReachesTheTableAsAClickOnTheHeading) {
  table_.verticalScrollBar()->setValue(100);
  QSignalSpy pressed(&table_, &QTableWidget::cellPressed);
  QSignalSpy doubleClicked(&table_, &QTableWidget::cellDoubleClicked);
  const QTableView* band = table_.FrozenBand(TTextGridTable::kTopBand);
  ASSERT_NE(band, nullptr);
  // The sheet is scrolled down but not sideways, so the table's x for column 2 is used for the
  // band as well.
  const QPoint onSecondHeading(table_.columnViewportPosition(2) + 5, 5);
  QTest::mouseClick(band->viewport(), Qt::LeftButton, {}, onSecondHeading);
  ASSERT_EQ(pressed.count(), 1);
  // cellPressed carries the row and then the column of the table's own heading cell, not of a row
  // in sight.
  EXPECT_EQ(pressed[0][0].toInt(), 0);
  EXPECT_EQ(pressed[0][1].toInt(), 2);
  QTest::mouseDClick(band->viewport(), Qt::LeftButton, {}, onSecondHeading);
  ASSERT_EQ(doubleClicked.count(), 1);
  EXPECT_EQ(doubleClicked[0][0].toInt(), 0);
  // Pressing a heading does not scroll the data away.
  EXPECT_EQ(table_.verticalScrollBar()->value(), 100);
}

TEST_F(TextGridTableScrollTest, MovingUpToARowUnderTheHeadingsBringsItOut) {
  table_.setFocus();
  table_.setCurrentCell(150, 5);
  // One pixel below the two heading rows, so this is the first data row not covered by the band.
  const int firstInSight = table_.rowAt(2 * table_.rowHeight(0) + 1);
  table_.setCurrentCell(firstInSight, 5);
  // The row above is inside the viewport but under the headings. A plain table view would take it
  // as visible, so the table has to scroll further by itself.
  QTest::keyClick(&table_, Qt::Key_Up);
  ASSERT_EQ(table_.currentRow(), firstInSight - 1);
  EXPECT_EQ(table_.rowAt(2 * table_.rowHeight(0) + 1), firstInSight - 1);
  // Row 2 is the first data row, and it comes clear of the headings only with the bar at 0.
  table_.setCurrentCell(2, 5);
  EXPECT_EQ(table_.verticalScrollBar()->value(), 0);
}

TEST_F(TextGridTableScrollTest, TheFirstDataColumnInSightStartsBesideTheNameColumn) {
  // Name column 70 wide, data columns 100: scrolled one column at a time,
  // no data column is ever half under the names.
  for (int col = 1; col < 31; ++col) table_.SetGridColWidth(col, 100);
  table_.SetGridColWidth(4, 0);
  for (int step = 1; step <= 4; ++step) {
    table_.horizontalScrollBar()->setValue(step);
    // One pixel right of the 70 wide name column. Steps 1 to 4 give columns 2, 3, 5 and 6, as the
    // hidden column 4 takes no step of its own.
    const int firstData = table_.columnAt(71);
    EXPECT_EQ(firstData, step < 3 ? step + 1 : step + 2) << step;  // column 4 is hidden
    EXPECT_EQ(table_.columnViewportPosition(firstData), 70) << step;
    EXPECT_EQ(TextAt(QPoint(75, 5)), "Head " + std::to_string(firstData)) << step;
  }
  // Moving left from it brings the column before out from under the names.
  table_.setFocus();
  table_.setCurrentCell(10, table_.columnAt(71));
  // From column 6 this goes to 5, which must end flush with the names at 70 and not partly under
  // them.
  QTest::keyClick(&table_, Qt::Key_Left);
  EXPECT_EQ(table_.columnAt(71), table_.currentColumn());
  EXPECT_EQ(table_.columnViewportPosition(table_.currentColumn()), 70);
}

TEST_F(TextGridTableScrollTest, ABandFollowsAColumnMadeWider) {
  table_.verticalScrollBar()->setValue(50);
  // A band is a view with column widths of its own, so a change made while it is showing must be
  // carried over to it.
  table_.SetGridColWidth(1, 150);
  const QTableView* band = table_.FrozenBand(TTextGridTable::kTopBand);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->columnWidth(1), 150);
  table_.SetGridColWidth(3, 0);
  EXPECT_TRUE(band->isColumnHidden(3));
  // Hiding column 3 moves column 4 to the left; the heading found at the table's new x shows that
  // band and table still line up.
  EXPECT_EQ(TextAt(QPoint(table_.columnViewportPosition(4) + 5, 5)), "Head 4");
}

}  // namespace
}  // namespace corvane
