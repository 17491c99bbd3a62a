#pragma once

// What a click on a header cell of the results sheet does: the direction of
// the column's next sort, or the refusal of a tab that cannot be sorted.

#include <array>
#include <string>

namespace corvane {

// The direction of the last sort of each of the sheet's 26 columns (1
// ascending, 0 descending), cleared by every refill of the sheet.
class TResultsSortDirections {
 public:
  static constexpr int kColumns = 26;

  void Clear() { directions_.fill(0); }
  // The outcome of a click on column Col of the tab with caption TabCaption:
  // the refusal text to show (the directions unchanged), or "" with
  // AscendingFlag the direction to sort in (1 on the first click after a
  // refill, then alternating).
  std::string HeaderClick(const std::string& TabCaption, int Col, int& AscendingFlag);
  int Direction(int Col) const { return directions_.at(static_cast<std::size_t>(Col)); }

 private:
  std::array<int, kColumns> directions_{};
};

}  // namespace corvane
