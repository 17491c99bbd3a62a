#pragma once

// The table that shows a text grid: a QTableWidget whose cells, column
// widths and fixed rows and columns are the grid's. A column of width 0 or
// less is hidden (its data stays). The grid's fixed rows and columns are
// ordinary cells of the table, not Qt's header sections, so that row and
// column numbers are the grid's own; they cannot be selected or edited and
// are painted as headers. Owner-drawn cells are painted by a delegate the
// window supplies (derived from TTextGridDelegate, which paints the fixed
// cells).
//
// The fixed rows and columns stay in sight while the data scrolls: once the
// table is scrolled, bands (views of the same cells, painted by the table's
// delegate) cover the top rows, the left columns and their corner. Mouse
// events on a band go to the table as events on the fixed cell under them,
// so the table's own handlers and filters see a click on a heading.

#include <QStyledItemDelegate>
#include <QTableWidget>
#include <string>

#include "engineering/string_grid.h"

namespace corvane {

class TTextGridTable : public QTableWidget {
  Q_OBJECT
 public:
  // The item data role that marks a fixed cell (true).
  static constexpr int kFixedRole = Qt::UserRole + 1;

  explicit TTextGridTable(QWidget* parent = nullptr);

  // Shows the grid: its size, cells, widths and fixed rows and columns.
  // Items already there are reused, so a refill of a grid of the same size
  // only rewrites texts; an empty data cell gets no item until it is
  // written (SetCell).
  void ShowGrid(const TStringGrid& grid);
  // The table's cells back as a text grid (widths and fixed counts included;
  // a hidden column reads as width 0 unless the grid gave another).
  TStringGrid ToGrid() const;

  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  bool IsFixed(int col, int row) const { return row < fixedRows_ || col < fixedCols_; }

  // One cell's text ("" outside the table or for a cell without an item).
  std::string Cell(int col, int row) const;
  // Writes one cell, growing the table when it lies outside.
  void SetCell(int col, int row, const std::string& text);
  // The grid's width of a column (0 or less: hidden).
  int GridColWidth(int col) const;
  void SetGridColWidth(int col, int width);
  // Closes the editor open on a cell without writing its text.
  void CloseEditor(QWidget* editor) { closeEditor(editor, QAbstractItemDelegate::NoHint); }

  // The band that keeps the fixed rows (kTopBand), the fixed columns
  // (kLeftBand) or their corner (kCornerBand) in sight; null until the
  // table is first scrolled past them.
  enum TFrozenBand { kTopBand, kLeftBand, kCornerBand };
  QTableView* FrozenBand(TFrozenBand band) const { return bands_[band]; }

  // Scrolls so that the data column leftCol and the data row topRow are
  // the first in sight beside the fixed ones (a text grid's left column and
  // top row); one inside the fixed part scrolls to the start.
  void SetLeftColTopRow(int leftCol, int topRow);
  // Scrolls a data cell into sight; a fixed cell is always in sight, so its
  // fixed direction does not scroll (a click on a heading keeps the data).
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

 protected:
  void scrollContentsBy(int dx, int dy) override;
  void updateGeometries() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PrepareItem(QTableWidgetItem& item, int col, int row) const;
  QTableView* MakeBand();
  void SyncBandSections(QTableView& band) const;
  void UpdateFrozenBands();
  void UncoverCell(const QModelIndex& index);
  bool ForwardBandEvent(QTableView& band, QEvent* event);

  QTableView* bands_[3] = {nullptr, nullptr, nullptr};
  bool showingGrid_ = false;

  int fixedRows_ = 0;
  int fixedCols_ = 0;
  std::vector<int> widths_;
};

// The delegate of a text-grid table: paints fixed cells as headers (button
// face, raised edge, text left-aligned with a small inset) and every other
// cell as the standard delegate does. Windows derive from it to paint their
// owner-drawn cells.
class TTextGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  static bool IsFixed(const QModelIndex& index);
  void PaintFixedCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

}  // namespace corvane
