/*
 * Answers a header click with a refusal, chosen by caption, or with the column's flipped
 * direction.
 */
#include "results/core/results_sort_rule.h"

namespace corvane {

std::string TResultsSortDirections::HeaderClick(const std::string& TabCaption, int Col, int& AscendingFlag) {
  if (TabCaption == "Pipe Fittings") {
    return "Fitting data cannot be sorted because some rows are sub-rows of the main row.\r\r"
           "Therefore sorting by individual values in a column is not allowed on this screen.";
  }
  if (TabCaption == "All Results") {
    return "The AllResults tab screen cannot be sorted by individual values in a column.\r\r";
  }
  // AscendingFlag stays unset here although "" is returned as on success, so callers check the
  // column range first.
  if (Col < 0 || Col >= kColumns) return "";
  int& direction = directions_[static_cast<std::size_t>(Col)];
  direction = (direction + 1) % 2;
  AscendingFlag = direction;
  return "";
}

}  // namespace corvane
