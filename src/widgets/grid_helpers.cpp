/*
 * Reads and sets which rows of a table are in view, for both vertical scroll modes. Per item, the
 * scroll bar's value is used as a row number; per pixel, it is an offset, so rows are converted
 * through viewport positions.
 */
#include "widgets/grid_helpers.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <algorithm>

#include "engineering/string_grid_helpers.h"

namespace corvane {

void StringGridClearSelection(QTableWidget& Grid) {
  if (QItemSelectionModel* selection = Grid.selectionModel(); selection != nullptr) {
    selection->clearSelection();
    // Clearing the selection leaves the current cell set, so it is dropped separately.
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  }
  Grid.clearSelection();
}

int StringGridVisibleRowCount(const QTableWidget& Grid) {
  // The table dialogs' rows are all of the default height.
  return std::max(1, Grid.viewport()->height() / std::max(1, Grid.verticalHeader()->defaultSectionSize()));
}

int StringGridTopRow(const QTableWidget& Grid) {
  if (Grid.verticalScrollMode() == QAbstractItemView::ScrollPerItem) return Grid.verticalScrollBar()->value();
  // rowAt gives -1 where no row lies at the top edge.
  return std::max(0, Grid.rowAt(0));
}

void StringGridSetTopRow(QTableWidget& Grid, int TopRow) {
  if (Grid.rowCount() == 0) return;
  // The scroll range follows rows added since the last layout, also before
  // the table is first shown.
  Grid.doItemsLayout();
  TopRow = std::clamp(TopRow, 0, Grid.rowCount() - 1);
  if (Grid.verticalScrollMode() == QAbstractItemView::ScrollPerItem) {
    Grid.verticalScrollBar()->setValue(TopRow);
  } else {
    // The row's position is relative to the present scroll: 60 pixels down with the bar at 100
    // gives 160.
    Grid.verticalScrollBar()->setValue(Grid.rowViewportPosition(TopRow) + Grid.verticalScrollBar()->value());
  }
}

void StringGridScrollToCurrentRow(QTableWidget& Grid) {
  const int current = Grid.currentRow();
  // The current row is -1 when no cell is current.
  if (current < 0 || Grid.rowCount() == 0) return;
  StringGridSetTopRow(Grid, StringGridTopRowForCurrentRow(current, StringGridTopRow(Grid),
                                                          StringGridVisibleRowCount(Grid), Grid.rowCount()));
}

}  // namespace corvane
