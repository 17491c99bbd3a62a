#include "widgets/text_grid_table.h"

#include <gtest/gtest.h>

#include <QHeaderView>

namespace corvane {
namespace {

TStringGrid SmallGrid() {
  TStringGrid grid(4, 3);
  grid.SetFixedRows(1);
  grid.SetFixedCols(1);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col) grid.Cells(col, row) = std::to_string(col) + "," + std::to_string(row);
  }
  grid.SetColWidth(0, 30);
  grid.SetColWidth(1, 80);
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
  table.SetGridColWidth(2, 50);
  EXPECT_FALSE(table.isColumnHidden(2));
  EXPECT_EQ(table.columnWidth(2), 50);
}

TEST(TextGridTableTest, FixedCellsCanBeNeitherSelectedNorEdited) {
  TTextGridTable table;
  table.ShowGrid(SmallGrid());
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
  EXPECT_TRUE(table.model()->flags(table.model()->index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(table.isColumnHidden(1));
}

TEST(TextGridTableTest, SetCellGrowsTheTable) {
  TTextGridTable table;
  table.SetCell(2, 3, "late");
  EXPECT_EQ(table.columnCount(), 3);
  EXPECT_EQ(table.rowCount(), 4);
  EXPECT_EQ(table.Cell(2, 3), "late");
  EXPECT_EQ(table.Cell(9, 9), "");
}

}  // namespace
}  // namespace corvane
