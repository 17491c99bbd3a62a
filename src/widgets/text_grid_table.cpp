/*
 * Shows a text grid in a table widget and keeps its fixed rows and columns in sight. ShowGrid
 * fills items and widths from a grid and ToGrid reads them back. Scrolling, relayouts and section
 * resizes lead to UpdateFrozenBands, which aligns the header offsets and places up to three
 * overlay views on the table's own model. The bands' sections must match the table's, so each
 * change of width, height or hiding is copied to them. Mouse, wheel and context menu events on a
 * band are sent on to the table's viewport.
 */
#include "widgets/text_grid_table.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace corvane {

namespace {

// Paints a band's cells with the delegate the table has at that moment, so
// a window's own painting of its headings shows in the band too.
class TBandDelegate : public QStyledItemDelegate {
 public:
  TBandDelegate(const QAbstractItemView& table, QObject* parent) : QStyledItemDelegate(parent), table_(table) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (QAbstractItemDelegate* delegate = table_.itemDelegateForIndex(index)) delegate->paint(painter, option, index);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QAbstractItemDelegate* delegate = table_.itemDelegateForIndex(index);
    return delegate != nullptr ? delegate->sizeHint(option, index) : QSize();
  }

 private:
  // The reference stays good because this delegate is a child of a band and the band is a child of
  // the table.
  const QAbstractItemView& table_;
};

// The sections of a table's fixed rows (or columns) that are shown, and
// their length in pixels.
struct TFixedPart {
  // The count turns section numbers into scroll steps; the size is how many pixels a band covers.
  int count = 0;
  int size = 0;
};

// Hidden sections add nothing: with two fixed rows of 20 pixels, one of them hidden, the result is
// count 1 and size 20. A fixed number above the header's count stops at the last section.
TFixedPart FixedPart(const QHeaderView& header, int fixed) {
  TFixedPart part;
  for (int section = 0; section < std::min(fixed, header.count()); ++section) {
    if (header.isSectionHidden(section)) continue;
    ++part.count;
    part.size += header.sectionSize(section);
  }
  return part;
}

// How many shown sections come before a section.
int ShownBefore(const QHeaderView& header, int section) {
  int shown = 0;
  for (int visual = 0; visual < header.visualIndex(section); ++visual) {
    if (!header.isSectionHidden(header.logicalIndex(visual))) ++shown;
  }
  return shown;
}

// The scroll offset of a header that moves one shown section per step of
// its scroll bar: at step v the data section v steps past the first one
// starts right beside the fixed part (at step 0 the view starts at the
// grid's start), so no section lies half under the fixed part. Never past
// the end of the sections.
int AlignedOffset(const QHeaderView& header, const TFixedPart& fixed, int step, int viewportSize) {
  if (step <= 0) return 0;
  // Held at 0 or more when the sections are shorter than the viewport, since std::clamp needs its
  // upper bound not below its lower one.
  const int end = std::max(0, header.length() - viewportSize);
  int shown = -1;
  for (int visual = 0; visual < header.count(); ++visual) {
    const int section = header.logicalIndex(visual);
    if (header.isSectionHidden(section)) continue;
    // With one fixed row and rows of 20 pixels, step 3 stops at row 4, whose position is 80. The
    // offset is 80 - 20 = 60, so row 4 is drawn at y 20, just below the fixed row.
    if (++shown == fixed.count + step) return std::clamp(header.sectionPosition(section) - fixed.size, 0, end);
  }
  return end;
}

}  // namespace

TTextGridTable::TTextGridTable(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // A minimum of one pixel lets narrow grid columns and low rows keep their size; the style's own
  // minimum could widen them.
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setMinimumSectionSize(1);
  setWordWrap(false);
  setItemDelegate(new TTextGridDelegate(this));
  // Keep the bands' sections the table's: a column dragged wider or a row
  // made taller shows the same in the bands.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int) {
    if (showingGrid_) return;  // ShowGrid brings the bands up to date once, at its end
    for (QTableView* band : bands_) {
      if (band == nullptr) continue;
      band->setColumnHidden(col, isColumnHidden(col));
      if (!isColumnHidden(col)) band->setColumnWidth(col, columnWidth(col));
    }
    // A resized fixed column changes how much the bands must cover, and any resize can move the
    // aligned offset.
    UpdateFrozenBands();
  });
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int) {
    if (showingGrid_) return;
    for (QTableView* band : bands_) {
      if (band == nullptr) continue;
      band->setRowHidden(row, isRowHidden(row));
      if (!isRowHidden(row)) band->setRowHeight(row, rowHeight(row));
    }
    UpdateFrozenBands();
  });
}

// Sets flags and mark together, so that what can be selected or edited agrees with what the
// delegate paints as a header.
void TTextGridTable::PrepareItem(QTableWidgetItem& item, int col, int row) const {
  if (IsFixed(col, row)) {
    item.setFlags(Qt::ItemIsEnabled);
    item.setData(kFixedRole, true);
  } else {
    item.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    // An item that was fixed under an earlier grid loses its mark here; an invalid value reads as
    // false.
    item.setData(kFixedRole, QVariant());
  }
}

void TTextGridTable::ShowGrid(const TStringGrid& grid) {
  // This silences the table's own signals during the fill. The headers are separate objects and
  // still signal their resizes, which is why showingGrid_ is needed as well.
  const QSignalBlocker blocker(this);
  // The earlier state is put back at the end, so a caller that had already switched updates off
  // keeps them off.
  const bool updates = updatesEnabled();
  setUpdatesEnabled(false);
  showingGrid_ = true;
  // The fixed counts must be set before the cells are filled, because IsFixed and PrepareItem read
  // them.
  fixedRows_ = grid.FixedRows();
  fixedCols_ = grid.FixedCols();
  if (columnCount() != grid.ColCount()) setColumnCount(grid.ColCount());
  if (rowCount() != grid.RowCount()) setRowCount(grid.RowCount());
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int col = 0; col < grid.ColCount(); ++col) {
      const std::string& source = grid.Cells(col, row);
      QTableWidgetItem* cell = item(row, col);
      // An empty data cell needs no item: large sheets are mostly empty.
      if (cell == nullptr && source.empty() && !IsFixed(col, row)) continue;
      const QString text = QString::fromStdString(source);
      if (cell == nullptr) {
        // The item is completed before setItem hands it to the table, which owns it from then on.
        cell = new QTableWidgetItem(text);
        PrepareItem(*cell, col, row);
        setItem(row, col, cell);
      } else {
        if (cell->text() != text) cell->setText(text);
        // A reused item may come from a grid with other fixed counts, so its flags and mark are
        // set again.
        PrepareItem(*cell, col, row);
      }
    }
  }
  // Sized to the new grid first, so that widths of columns from a wider earlier grid are dropped.
  widths_.assign(static_cast<std::size_t>(grid.ColCount()), 0);
  for (int col = 0; col < grid.ColCount(); ++col) SetGridColWidth(col, grid.ColWidths(col));
  showingGrid_ = false;
  // The resize handlers and SetGridColWidth passed over the bands during the fill, so existing
  // ones catch up here in one go.
  for (QTableView* band : bands_) {
    if (band != nullptr) SyncBandSections(*band);
  }
  UpdateFrozenBands();
  setUpdatesEnabled(updates);
}

TStringGrid TTextGridTable::ToGrid() const {
  TStringGrid grid(columnCount(), rowCount());
  for (int row = 0; row < rowCount(); ++row) {
    for (int col = 0; col < columnCount(); ++col) grid.Cells(col, row) = Cell(col, row);
  }
  // Widths come from the stored grid values, not the header: a column given as -1 is hidden in the
  // table but goes back as -1, not 0.
  for (int col = 0; col < columnCount(); ++col) grid.SetColWidth(col, GridColWidth(col));
  grid.SetFixedRows(fixedRows_);
  grid.SetFixedCols(fixedCols_);
  return grid;
}

std::string TTextGridTable::Cell(int col, int row) const {
  // Qt takes the row first, while the grid's own calls take the column first.
  const QTableWidgetItem* cell = item(row, col);
  return cell == nullptr ? std::string() : cell->text().toStdString();
}

void TTextGridTable::SetCell(int col, int row, const std::string& text) {
  if (col < 0 || row < 0) return;
  // Writing column 5 of a three-column table makes six columns and gives the new ones the default
  // stored width.
  if (col >= columnCount()) {
    setColumnCount(col + 1);
    widths_.resize(static_cast<std::size_t>(col + 1), TStringGrid::kDefaultColWidth);
  }
  if (row >= rowCount()) setRowCount(row + 1);
  QTableWidgetItem* cell = item(row, col);
  if (cell == nullptr) {
    cell = new QTableWidgetItem;
    PrepareItem(*cell, col, row);
    setItem(row, col, cell);
  }
  // No signals are blocked here, unlike in ShowGrid, so listeners to the table hear of the change.
  cell->setText(QString::fromStdString(text));
}

int TTextGridTable::GridColWidth(int col) const {
  // Columns the stored widths do not reach, such as those added through setColumnCount, are
  // answered from the table itself.
  if (col < 0 || col >= static_cast<int>(widths_.size())) return isColumnHidden(col) ? 0 : columnWidth(col);
  return widths_[static_cast<std::size_t>(col)];
}

void TTextGridTable::SetGridColWidth(int col, int width) {
  if (col < 0) return;
  if (col >= columnCount()) setColumnCount(col + 1);
  if (col >= static_cast<int>(widths_.size()))
    widths_.resize(static_cast<std::size_t>(col + 1), TStringGrid::kDefaultColWidth);
  // The width is stored as given, even when it is 0 or less and merely hides the column, so that
  // GridColWidth can return it unchanged.
  widths_[static_cast<std::size_t>(col)] = width;
  if (width <= 0) {
    setColumnHidden(col, true);
  } else {
    setColumnHidden(col, false);
    setColumnWidth(col, width);
  }
  for (QTableView* band : bands_) {
    // While ShowGrid runs, the bands are left alone; it syncs them once after the last column.
    if (band == nullptr || showingGrid_) continue;
    band->setColumnHidden(col, width <= 0);
    if (width > 0) band->setColumnWidth(col, width);
  }
}

QTableView* TTextGridTable::MakeBand() {
  // The band is a child of the table, not of its viewport, because scrolling a widget's contents
  // moves its children along. The table also deletes it.
  auto* band = new QTableView(this);
  // Sharing the model makes a changed cell show in the band without copying. Section sizes and
  // hiding belong to each view and do need copying.
  band->setModel(model());
  band->setItemDelegate(new TBandDelegate(*this, band));
  band->horizontalHeader()->hide();
  band->verticalHeader()->hide();
  band->horizontalHeader()->setMinimumSectionSize(1);
  band->verticalHeader()->setMinimumSectionSize(1);
  band->setFrameShape(QFrame::NoFrame);
  // The bars are hidden but still in use: UpdateFrozenBands scrolls the band through their values.
  band->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  band->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A band scrolls by the pixel, to the table's offsets.
  band->setHorizontalScrollMode(ScrollPerPixel);
  band->setVerticalScrollMode(ScrollPerPixel);
  band->setEditTriggers(QAbstractItemView::NoEditTriggers);
  band->setSelectionMode(QAbstractItemView::NoSelection);
  band->setFocusPolicy(Qt::NoFocus);
  band->setAutoScroll(false);
  band->setWordWrap(wordWrap());
  band->setShowGrid(showGrid());
  band->setGridStyle(gridStyle());
  // Mouse events of an item view arrive at its viewport, so the filter has to sit there and not on
  // the band.
  band->viewport()->installEventFilter(this);
  SyncBandSections(*band);
  return band;
}

void TTextGridTable::SyncBandSections(QTableView& band) const {
  // The defaults go first, since a new default can resize sections that exist already and would
  // undo sizes copied before it.
  band.horizontalHeader()->setDefaultSectionSize(horizontalHeader()->defaultSectionSize());
  band.verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
  for (int col = 0; col < columnCount(); ++col) {
    band.setColumnHidden(col, isColumnHidden(col));
    if (!isColumnHidden(col) && band.columnWidth(col) != columnWidth(col)) band.setColumnWidth(col, columnWidth(col));
  }
  for (int row = 0; row < rowCount(); ++row) {
    // Rows that already match are left alone, which spares needless header work on a sheet with
    // many rows.
    if (band.isRowHidden(row) != isRowHidden(row)) band.setRowHidden(row, isRowHidden(row));
    if (!isRowHidden(row) && band.rowHeight(row) != rowHeight(row)) band.setRowHeight(row, rowHeight(row));
  }
}

void TTextGridTable::UpdateFrozenBands() {
  const TFixedPart rows = FixedPart(*verticalHeader(), fixedRows_);
  const TFixedPart cols = FixedPart(*horizontalHeader(), fixedCols_);
  // Scrolled, the first data row and column in sight lie beside the fixed
  // ones, as they do before scrolling, not partly under them.
  const int top = verticalScrollMode() == ScrollPerItem
                      ? AlignedOffset(*verticalHeader(), rows, verticalScrollBar()->value(), viewport()->height())
                      : verticalHeader()->offset();
  const int left = horizontalScrollMode() == ScrollPerItem
                       ? AlignedOffset(*horizontalHeader(), cols, horizontalScrollBar()->value(), viewport()->width())
                       : horizontalHeader()->offset();
  // Qt has its own idea of the offset for a scroll step. Where the aligned one differs, both
  // headers are corrected and the whole viewport is painted again, as pixels already moved no
  // longer fit.
  if (top != verticalHeader()->offset() || left != horizontalHeader()->offset()) {
    verticalHeader()->setOffset(top);
    horizontalHeader()->setOffset(left);
    viewport()->update();
  }
  // Nothing covers the table until it is scrolled past its fixed cells.
  const bool rowsScrolled = rows.size > 0 && top > 0;
  const bool colsScrolled = cols.size > 0 && left > 0;
  // The viewport's rectangle in the table's coordinates, which are also those of the bands.
  const QRect area = viewport()->geometry();
  const auto place = [&](TFrozenBand which, bool needed, const QRect& rect) {
    // A reference to the slot, so that a band made below is kept there. One no longer needed is
    // hidden and used again later.
    QTableView*& band = bands_[which];
    if (!needed) {
      if (band != nullptr) band->hide();
      return;
    }
    if (band == nullptr) band = MakeBand();
    // A fixed part larger than the viewport is cut to it, which keeps the band off the table's
    // scroll bars.
    band->setGeometry(rect.intersected(area));
    band->show();
    band->raise();
    // The layout must come before the values below: it brings the scroll bar ranges up to date,
    // and a value beyond an old range would be cut.
    band->doItemsLayout();
    // Each band follows the data in one direction at most. With left 60 and top 40, the top band
    // scrolls to (60, 0), the left band to (0, 40), and the corner stays at (0, 0).
    band->horizontalScrollBar()->setValue(which == kTopBand ? left : 0);
    band->verticalScrollBar()->setValue(which == kLeftBand ? top : 0);
  };
  place(kTopBand, rowsScrolled, QRect(area.x(), area.y(), area.width(), rows.size));
  place(kLeftBand, colsScrolled, QRect(area.x(), area.y(), cols.size, area.height()));
  // Placed last, so its raise puts it above the two bands that cross beneath it.
  place(kCornerBand, rowsScrolled && colsScrolled, QRect(area.x(), area.y(), cols.size, rows.size));
}

void TTextGridTable::scrollContentsBy(int dx, int dy) {
  // The base class goes first, because it sets the header offsets that UpdateFrozenBands then
  // compares and corrects.
  QTableWidget::scrollContentsBy(dx, dy);
  UpdateFrozenBands();
}

void TTextGridTable::updateGeometries() {
  // Runs when the table's size or layout changes; the bands are cut to the viewport, so they are
  // placed after it has its new size.
  QTableWidget::updateGeometries();
  UpdateFrozenBands();
}

void TTextGridTable::scrollTo(const QModelIndex& index, ScrollHint hint) {
  const bool fixedRow = index.isValid() && index.row() < fixedRows_;
  const bool fixedCol = index.isValid() && index.column() < fixedCols_;
  if (!fixedRow && !fixedCol) {
    QTableWidget::scrollTo(index, hint);
    // The base class counts a cell as visible even when a band covers it, so that case is settled
    // afterwards.
    UncoverCell(index);
    return;
  }
  if (fixedRow && fixedCol) return;
  // The base class may scroll in both directions, so both values are noted and the one for the
  // cell's fixed direction is put back.
  const int vertical = verticalScrollBar()->value();
  const int horizontal = horizontalScrollBar()->value();
  QTableWidget::scrollTo(index, hint);
  if (fixedRow) verticalScrollBar()->setValue(vertical);
  if (fixedCol) horizontalScrollBar()->setValue(horizontal);
}

void TTextGridTable::SetLeftColTopRow(int leftCol, int topRow) {
  const auto step = [](const QHeaderView& header, int fixed, int section) {
    if (section <= fixed || section >= header.count()) return 0;
    // The reverse of AlignedOffset. With one fixed column, column 2 hidden and leftCol 4, three
    // shown columns (0, 1 and 3) come before it, so the step is 3 - 1 = 2.
    return std::max(0, ShownBefore(header, section) - FixedPart(header, fixed).count);
  };
  // Brings the scroll ranges up to date, for instance after a new grid; otherwise the bars could
  // cut the values set below.
  doItemsLayout();
  horizontalScrollBar()->setValue(step(*horizontalHeader(), fixedCols_, leftCol));
  verticalScrollBar()->setValue(step(*verticalHeader(), fixedRows_, topRow));
}

void TTextGridTable::UncoverCell(const QModelIndex& index) {
  // A data cell that ended under a band (moving up or left from the first
  // one in sight) is brought out as the first in sight beside the fixed
  // cells.
  const QTableView* top = bands_[kTopBand];
  // Positions count from the viewport's top edge, where the band starts too, so a row at y 0 under
  // a band 20 pixels high is covered.
  if (top != nullptr && top->isVisible() && rowViewportPosition(index.row()) < top->height()) {
    const int shown = ShownBefore(*verticalHeader(), index.row());
    // The same step as in SetLeftColTopRow. Setting it scrolls the table, which places the bands
    // anew before the columns are looked at.
    verticalScrollBar()->setValue(std::max(0, shown - FixedPart(*verticalHeader(), fixedRows_).count));
  }
  const QTableView* left = bands_[kLeftBand];
  if (left != nullptr && left->isVisible() && columnViewportPosition(index.column()) < left->width()) {
    const int shown = ShownBefore(*horizontalHeader(), index.column());
    horizontalScrollBar()->setValue(std::max(0, shown - FixedPart(*horizontalHeader(), fixedCols_).count));
  }
}

bool TTextGridTable::eventFilter(QObject* watched, QEvent* event) {
  for (QTableView* band : bands_) {
    if (band != nullptr && watched == band->viewport()) return ForwardBandEvent(*band, event);
  }
  return QTableWidget::eventFilter(watched, event);
}

bool TTextGridTable::ForwardBandEvent(QTableView& band, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      // The band's viewport lies on the table's: a point on a band cell
      // goes to the same point of that cell in the table (which may lie
      // above or left of the table's visible part).
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      const QModelIndex index = band.indexAt(at);
      // With the table scrolled 60 pixels to the right, fixed column 0 lies at x 0 in the band but
      // at x -60 in the table. A click at x 5 is therefore sent as x -55, which the table resolves
      // to column 0. A point on no cell is passed unchanged.
      const QPoint target =
          index.isValid() ? visualRect(index).topLeft() + (at - band.visualRect(index).topLeft()) : at;
      // The screen position is worked out from the moved point, so that local and global
      // coordinates of the copy agree.
      QMouseEvent copy(mouse->type(), QPointF(target), viewport()->mapToGlobal(QPointF(target)), mouse->button(),
                       mouse->buttons(), mouse->modifiers());
      QCoreApplication::sendEvent(viewport(), &copy);
      // Returning true ends the event here, so the band itself does not act on the click as well.
      return true;
    }
    case QEvent::Wheel:
    case QEvent::ContextMenu:
      // These go on unchanged, so the wheel scrolls the table, whose scrolling in turn moves the
      // bands.
      QCoreApplication::sendEvent(viewport(), event);
      return true;
    default:
      // Painting, resizing and other events stay with the band, which needs them to draw itself.
      return false;
  }
}

// Read from the model, so the answer is the same in the table and in a band. A cell without an
// item has no such data and counts as not fixed.
bool TTextGridDelegate::IsFixed(const QModelIndex& index) { return index.data(TTextGridTable::kFixedRole).toBool(); }

void TTextGridDelegate::PaintFixedCell(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  const QPalette& palette = option.palette;
  const QRect r = option.rect;
  // Pen and font are changed below, and the view uses the same painter for the cells that follow.
  painter->save();
  painter->fillRect(r, palette.button());
  painter->setPen(palette.light().color());
  painter->drawLine(r.topLeft(), r.topRight());
  painter->drawLine(r.topLeft(), r.bottomLeft());
  // The dark edges are drawn after the light ones and so take the two corners they share.
  painter->setPen(palette.dark().color());
  painter->drawLine(r.bottomLeft(), r.bottomRight());
  painter->drawLine(r.topRight(), r.bottomRight());
  painter->setPen(palette.buttonText().color());
  painter->setFont(option.font);
  painter->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
  painter->restore();
}

void TTextGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Bands reach this too, through the table's delegate, so headings look alike in both places.
  if (IsFixed(index)) {
    PaintFixedCell(painter, option, index);
    return;
  }
  QStyledItemDelegate::paint(painter, option, index);
}

}  // namespace corvane
