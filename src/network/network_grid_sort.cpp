// The sort of a results table by one column: whole rows move, numbers order
// by value and texts after them.

#include <algorithm>
#include <cctype>
#include <vector>

#include "engineering/input_validation.h"
#include "network/network.h"

namespace corvane {
namespace {

// Reorders the rows of a string grid by the values in one column. SortStringGrid copies the rows
// out, gives each a trimmed key and a group, sorts the copies and writes them back over the same
// span of rows. Rows with an empty first cell take no part in the order and end up below the
// sorted ones.
struct TSortRow {
  // 0 empty key, 1 number, 2 text.
  int Group = 0;
  double Number = 0;
  std::string Key;
  std::vector<std::string> Cells;
};

// Strips blanks only; tabs stay, and a text of blanks alone gives an empty key.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool TextBefore(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts are needed because tolower is undefined for negative char values.
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

void TNetwork::SortStringGrid(TStringGrid& GenStrGrid, int TheCol, int FixedRowCount, int AscendingFlag) const {
  TStringGrid::TUpdateBracket bracket(GenStrGrid);
  const int cols = GenStrGrid.ColCount();
  if (TheCol < 0 || TheCol >= cols) return;
  const int first = std::max(FixedRowCount, 0);
  std::vector<TSortRow> sorted;
  std::vector<std::vector<std::string>> kept;
  int lastSorted = -1;
  for (int row = first; row < GenStrGrid.RowCount(); ++row) {
    // Finds the last row with a first cell; the rows below it are never rewritten.
    if (!GenStrGrid.Cells(0, row).empty()) lastSorted = row;
  }
  for (int row = first; row <= lastSorted; ++row) {
    std::vector<std::string> cells(static_cast<std::size_t>(cols));
    for (int col = 0; col < cols; ++col) cells[static_cast<std::size_t>(col)] = GenStrGrid.Cells(col, row);
    if (cells[0].empty()) {
      kept.push_back(std::move(cells));
      continue;
    }
    TSortRow entry;
    entry.Key = Trimmed(cells[static_cast<std::size_t>(TheCol)]);
    bool valid = true;
    const double number = entry.Key.empty() ? 0 : TextToReal(entry.Key, valid, true, true);
    entry.Group = entry.Key.empty() ? 0 : valid ? 1 : 2;
    entry.Number = entry.Group == 1 ? number : 0;
    // Moves the cells out only after the key was read from them.
    entry.Cells = std::move(cells);
    sorted.push_back(std::move(entry));
  }
  std::stable_sort(sorted.begin(), sorted.end(), [](const TSortRow& a, const TSortRow& b) {
    if (a.Group != b.Group) return a.Group < b.Group;
    if (a.Group == 1) return a.Number < b.Number;
    if (a.Group == 2) return TextBefore(a.Key, b.Key);
    return false;
  });
  // Reverses the groups and ties too: the keys empty, 3, 10, ab come out as ab, 10, 3, empty.
  if (AscendingFlag == 0) std::reverse(sorted.begin(), sorted.end());
  int row = first;
  const auto write = [&](const std::vector<std::string>& cells) {
    for (int col = 0; col < cols; ++col) GenStrGrid.Cells(col, row) = cells[static_cast<std::size_t>(col)];
    ++row;
  };
  for (const TSortRow& entry : sorted) write(entry.Cells);
  // Sorted and kept rows together number exactly the rows read, so this write ends on lastSorted.
  for (const auto& cells : kept) write(cells);
}

}  // namespace corvane
