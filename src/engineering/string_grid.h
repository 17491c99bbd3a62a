#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane {

// A plain text grid that the model fills for a table: a fixed number of
// columns and rows of strings. Windows show it, exports read it.
class TStringGrid {
 public:
  TStringGrid() = default;
  TStringGrid(int colCount, int rowCount) { SetSize(colCount, rowCount); }

  // Resizes the grid; cells that remain keep their text, new cells are empty.
  void SetSize(int colCount, int rowCount) {
    if (colCount < 0 || rowCount < 0) throw std::out_of_range("TStringGrid: negative size");
    std::vector<std::string> cells(static_cast<std::size_t>(colCount) * static_cast<std::size_t>(rowCount));
    for (int row = 0; row < std::min(rowCount, rowCount_); ++row) {
      for (int col = 0; col < std::min(colCount, colCount_); ++col) {
        cells[Index(col, row, colCount)] = std::move(cells_[Index(col, row, colCount_)]);
      }
    }
    cells_ = std::move(cells);
    colCount_ = colCount;
    rowCount_ = rowCount;
  }

  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }

  // The cell in column `col` and row `row`, both from 0. A cell outside the
  // grid raises std::out_of_range.
  std::string& Cells(int col, int row) { return cells_.at(Checked(col, row)); }
  const std::string& Cells(int col, int row) const { return cells_.at(Checked(col, row)); }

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

  std::vector<std::string> cells_;
  int colCount_ = 0;
  int rowCount_ = 0;
};

}  // namespace corvane
