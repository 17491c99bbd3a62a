#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane {

// A plain text grid that the model fills for a table: a fixed number of
// columns and rows of strings, the leading rows and columns that stay fixed
// when a window scrolls, and a width per column in pixels. Windows show it,
// exports and reports read it.
class TStringGrid {
 public:
  static constexpr int kDefaultColWidth = 64;

  TStringGrid() = default;
  TStringGrid(int colCount, int rowCount) { SetSize(colCount, rowCount); }

  // Resizes the grid; cells and widths that remain keep their values, new
  // cells are empty and new columns take the default width. The fixed rows
  // and columns are cut to the new size.
  void SetSize(int colCount, int rowCount) {
    if (colCount < 0 || rowCount < 0) throw std::out_of_range("TStringGrid: negative size");
    if (colCount == colCount_) {
      // Rows are stored one after another: only the tail changes.
      cells_.resize(static_cast<std::size_t>(colCount) * static_cast<std::size_t>(rowCount));
      rowCount_ = rowCount;
      fixedRows_ = std::min(fixedRows_, rowCount_);
      return;
    }
    std::vector<std::string> cells(static_cast<std::size_t>(colCount) * static_cast<std::size_t>(rowCount));
    for (int row = 0; row < std::min(rowCount, rowCount_); ++row) {
      for (int col = 0; col < std::min(colCount, colCount_); ++col) {
        cells[Index(col, row, colCount)] = std::move(cells_[Index(col, row, colCount_)]);
      }
    }
    cells_ = std::move(cells);
    colWidths_.resize(static_cast<std::size_t>(colCount), kDefaultColWidth);
    colCount_ = colCount;
    rowCount_ = rowCount;
    fixedCols_ = std::min(fixedCols_, colCount_);
    fixedRows_ = std::min(fixedRows_, rowCount_);
  }
  void SetColCount(int colCount) { SetSize(colCount, rowCount_); }
  void SetRowCount(int rowCount) { SetSize(colCount_, rowCount); }
  // Makes room for rowCount rows without changing the size, so that a fill
  // that grows the grid row by row does not move its cells again and again.
  void ReserveRows(int rowCount) {
    if (rowCount > 0 && colCount_ > 0) {
      cells_.reserve(static_cast<std::size_t>(colCount_) * static_cast<std::size_t>(rowCount));
    }
  }
  // Grows the grid (never shrinks it) so that it holds the cell.
  void EnsureCell(int col, int row) {
    if (col < 0 || row < 0) throw std::out_of_range("TStringGrid: cell outside the grid");
    if (col >= colCount_ || row >= rowCount_) SetSize(std::max(colCount_, col + 1), std::max(rowCount_, row + 1));
  }

  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }

  // The cell in column `col` and row `row`, both from 0. A cell outside the
  // grid raises std::out_of_range.
  std::string& Cells(int col, int row) { return cells_.at(Checked(col, row)); }
  const std::string& Cells(int col, int row) const { return cells_.at(Checked(col, row)); }
  // Writes the cell, growing the grid when it lies outside.
  void SetCell(int col, int row, std::string text) {
    EnsureCell(col, row);
    cells_[Index(col, row, colCount_)] = std::move(text);
  }
  // Every cell empty; sizes, fixed rows and columns and widths stay.
  void ClearCells() {
    for (std::string& cell : cells_) cell.clear();
  }

  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  void SetFixedRows(int rows) { fixedRows_ = std::clamp(rows, 0, rowCount_); }
  void SetFixedCols(int cols) { fixedCols_ = std::clamp(cols, 0, colCount_); }

  int ColWidths(int col) const { return colWidths_.at(CheckedCol(col)); }
  // Sets the width of a column, growing the grid when the column lies outside.
  void SetColWidth(int col, int width) {
    EnsureCell(col, 0);
    colWidths_[static_cast<std::size_t>(col)] = width;
  }

  // The bracket of a fill: a window showing the grid repaints once at its
  // end. The model's grid has nothing to defer, so it only marks the span.
  class TUpdateBracket {
   public:
    explicit TUpdateBracket(TStringGrid& grid) : grid_(grid) { ++grid_.updateDepth_; }
    ~TUpdateBracket() { --grid_.updateDepth_; }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;

   private:
    TStringGrid& grid_;
  };
  bool Updating() const { return updateDepth_ > 0; }

 private:
  static std::size_t Index(int col, int row, int colCount) {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(colCount) + static_cast<std::size_t>(col);
  }
  std::size_t Checked(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) {
      throw std::out_of_range("TStringGrid: cell outside the grid");
    }
    return Index(col, row, colCount_);
  }
  std::size_t CheckedCol(int col) const {
    if (col < 0 || col >= colCount_) throw std::out_of_range("TStringGrid: column outside the grid");
    return static_cast<std::size_t>(col);
  }

  std::vector<std::string> cells_;
  std::vector<int> colWidths_;
  int colCount_ = 0;
  int rowCount_ = 0;
  int fixedRows_ = 0;
  int fixedCols_ = 0;
  int updateDepth_ = 0;
};

}  // namespace corvane
