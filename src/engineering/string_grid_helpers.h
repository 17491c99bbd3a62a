#pragma once

// Helpers the table dialogs share for their text grids: clearing a block of
// cells, writing a title row, setting column widths, and the arithmetic that
// scrolls the current row into view. Row 0 is the title row of every grid
// they are used on. A width of -1 hides a column.

#include <string>
#include <vector>

#include "engineering/string_grid.h"

namespace corvane {

// Every cell from the first column to the last and from the first row to the
// last gets the text; nothing happens when the first column or row lies
// beyond the grid.
void StringGridFillCells(TStringGrid& Grid, int FirstCol, int FirstRow, const std::string& Text);

// Cell (StartCol + i, Row) gets Prefix + Texts[i] + Suffix for every element.
void StringGridSetRowTexts(TStringGrid& Grid, const std::vector<std::string>& Texts, const std::string& Prefix,
                           const std::string& Suffix, int StartCol, int Row);

// The width a grid takes for these column widths: the sum of every width plus
// the line width, plus 1 (a hidden column adds -1 plus the line width).
int StringGridWidthForColWidths(const std::vector<int>& Widths, int GridLineWidth);

// Column i gets Widths[i]. When SetGridWidth is above 0 the grid's width
// (GridWidth, in pixels) becomes StringGridWidthForColWidths of the widths;
// otherwise it is left as it is.
void StringGridSetColWidths(TStringGrid& Grid, const std::vector<int>& Widths, int SetGridWidth, int GridLineWidth,
                            int& GridWidth);

// The top row that brings the current row into view: a current row inside the
// visible rows goes to the top, one on or beyond the last fully visible row
// becomes the last visible row, and no empty space shows below the last row.
// TopRow is the top row before the move, VisibleRows the count of fully
// visible rows, RowCount the grid's rows.
int StringGridTopRowForCurrentRow(int CurrentRow, int TopRow, int VisibleRows, int RowCount);

}  // namespace corvane
