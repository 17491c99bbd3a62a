#pragma once

// Helpers that act on a shown table (a text grid on the screen): taking the
// selection off every row and scrolling the current row into view.

#include <QTableWidget>

namespace corvane {

// No row shows as selected afterwards: the selection and the current cell go,
// also on a table with a single data row.
void StringGridClearSelection(QTableWidget& Grid);

// The count of rows of the default height that the table's view holds (at
// least 1).
int StringGridVisibleRowCount(const QTableWidget& Grid);
// The row scrolled to the top of the view, and scrolling a row there (as far
// as the table scrolls).
int StringGridTopRow(const QTableWidget& Grid);
void StringGridSetTopRow(QTableWidget& Grid, int TopRow);

// Scrolls the table so that its current row is in view: a current row inside
// the visible rows goes to the top, one on or beyond the last fully visible
// row becomes the last visible row, and no empty space shows below the last
// row.
void StringGridScrollToCurrentRow(QTableWidget& Grid);

}  // namespace corvane
