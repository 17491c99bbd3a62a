#include "widgets/text_grid_table.h"

#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>

namespace corvane {

TTextGridTable::TTextGridTable(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setMinimumSectionSize(1);
  setWordWrap(false);
  setItemDelegate(new TTextGridDelegate(this));
}

void TTextGridTable::PrepareItem(QTableWidgetItem& item, int col, int row) const {
  if (IsFixed(col, row)) {
    item.setFlags(Qt::ItemIsEnabled);
    item.setData(kFixedRole, true);
  } else {
    item.setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    item.setData(kFixedRole, QVariant());
  }
}

void TTextGridTable::ShowGrid(const TStringGrid& grid) {
  const QSignalBlocker blocker(this);
  const bool updates = updatesEnabled();
  setUpdatesEnabled(false);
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
        cell = new QTableWidgetItem(text);
        PrepareItem(*cell, col, row);
        setItem(row, col, cell);
      } else {
        if (cell->text() != text) cell->setText(text);
        PrepareItem(*cell, col, row);
      }
    }
  }
  widths_.assign(static_cast<std::size_t>(grid.ColCount()), 0);
  for (int col = 0; col < grid.ColCount(); ++col) SetGridColWidth(col, grid.ColWidths(col));
  setUpdatesEnabled(updates);
}

TStringGrid TTextGridTable::ToGrid() const {
  TStringGrid grid(columnCount(), rowCount());
  for (int row = 0; row < rowCount(); ++row) {
    for (int col = 0; col < columnCount(); ++col) grid.Cells(col, row) = Cell(col, row);
  }
  for (int col = 0; col < columnCount(); ++col) grid.SetColWidth(col, GridColWidth(col));
  grid.SetFixedRows(fixedRows_);
  grid.SetFixedCols(fixedCols_);
  return grid;
}

std::string TTextGridTable::Cell(int col, int row) const {
  const QTableWidgetItem* cell = item(row, col);
  return cell == nullptr ? std::string() : cell->text().toStdString();
}

void TTextGridTable::SetCell(int col, int row, const std::string& text) {
  if (col < 0 || row < 0) return;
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
  cell->setText(QString::fromStdString(text));
}

int TTextGridTable::GridColWidth(int col) const {
  if (col < 0 || col >= static_cast<int>(widths_.size())) return isColumnHidden(col) ? 0 : columnWidth(col);
  return widths_[static_cast<std::size_t>(col)];
}

void TTextGridTable::SetGridColWidth(int col, int width) {
  if (col < 0) return;
  if (col >= columnCount()) setColumnCount(col + 1);
  if (col >= static_cast<int>(widths_.size()))
    widths_.resize(static_cast<std::size_t>(col + 1), TStringGrid::kDefaultColWidth);
  widths_[static_cast<std::size_t>(col)] = width;
  if (width <= 0) {
    setColumnHidden(col, true);
  } else {
    setColumnHidden(col, false);
    setColumnWidth(col, width);
  }
}

bool TTextGridDelegate::IsFixed(const QModelIndex& index) { return index.data(TTextGridTable::kFixedRole).toBool(); }

void TTextGridDelegate::PaintFixedCell(QPainter* painter, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  const QPalette& palette = option.palette;
  const QRect r = option.rect;
  painter->save();
  painter->fillRect(r, palette.button());
  painter->setPen(palette.light().color());
  painter->drawLine(r.topLeft(), r.topRight());
  painter->drawLine(r.topLeft(), r.bottomLeft());
  painter->setPen(palette.dark().color());
  painter->drawLine(r.bottomLeft(), r.bottomRight());
  painter->drawLine(r.topRight(), r.bottomRight());
  painter->setPen(palette.buttonText().color());
  painter->setFont(option.font);
  painter->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
  painter->restore();
}

void TTextGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (IsFixed(index)) {
    PaintFixedCell(painter, option, index);
    return;
  }
  QStyledItemDelegate::paint(painter, option, index);
}

}  // namespace corvane
