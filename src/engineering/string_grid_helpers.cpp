/*
 * Fills and measures text grids and works out their scroll position, keeping no state between
 * calls. Block fills stay within the current size, while row texts and column widths grow the grid
 * as needed.
 */
#include "engineering/string_grid_helpers.h"

#include <cstddef>

namespace corvane {

void StringGridFillCells(TStringGrid& Grid, int FirstCol, int FirstRow, const std::string& Text) {
  // A negative start would make Cells throw, so it leaves the grid untouched.
  if (FirstCol < 0 || FirstRow < 0) return;
  for (int col = FirstCol; col < Grid.ColCount(); ++col) {
    for (int row = FirstRow; row < Grid.RowCount(); ++row) Grid.Cells(col, row) = Text;
  }
}

void StringGridSetRowTexts(TStringGrid& Grid, const std::vector<std::string>& Texts, const std::string& Prefix,
                           const std::string& Suffix, int StartCol, int Row) {
  for (std::size_t i = 0; i < Texts.size(); ++i) {
    Grid.SetCell(StartCol + static_cast<int>(i), Row, Prefix + Texts[i] + Suffix);
  }
}

int StringGridWidthForColWidths(const std::vector<int>& Widths, int GridLineWidth) {
  // Starts at 1, so widths 64 and 64 with line width 1 give 1 + 65 + 65 = 131.
  int width = 1;
  for (const int w : Widths) width += w + GridLineWidth;
  return width;
}

void StringGridSetColWidths(TStringGrid& Grid, const std::vector<int>& Widths, int SetGridWidth, int GridLineWidth,
                            int& GridWidth) {
  for (std::size_t i = 0; i < Widths.size(); ++i) Grid.SetColWidth(static_cast<int>(i), Widths[i]);
  // The total covers just the widths passed in, not further grid columns.
  if (SetGridWidth > 0) GridWidth = StringGridWidthForColWidths(Widths, GridLineWidth);
}

int StringGridTopRowForCurrentRow(int CurrentRow, int TopRow, int VisibleRows, int RowCount) {
  const int lastRow = RowCount - 1;
  const int oldTop = TopRow;
  int newTop = CurrentRow;
  if (CurrentRow >= oldTop + VisibleRows - 1) newTop = CurrentRow - VisibleRows + 1;
  // Keeps the last page full: with 10 rows, 4 visible, current row 8 and top 7, newTop drops from
  // 8 to 6.
  if (newTop + VisibleRows - 1 > lastRow) newTop = lastRow - VisibleRows + 1;
  // Fewer rows than fit would give a negative top.
  return newTop < 0 ? 0 : newTop;
}

}  // namespace corvane
