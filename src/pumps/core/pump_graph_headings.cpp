#include "pumps/core/pump_graph_headings.h"

#include <algorithm>
#include <cstddef>

namespace corvane {

std::vector<int> StackedHeadingShifts(const std::vector<TStackedHeading>& Headings, int Top, int Bottom, int Gap) {
  const std::size_t n = Headings.size();
  std::vector<int> wanted(n);
  for (std::size_t i = 0; i < n; ++i) wanted[i] = Headings[i].Centre + Headings[i].Length / 2 - Headings[i].Length;
  std::vector<int> start = wanted;
  // Down the stack, each heading starts below the one above it...
  for (std::size_t i = 0; i < n; ++i) {
    const int lowest = i == 0 ? Top : start[i - 1] + Headings[i - 1].Length + Gap;
    start[i] = std::max(start[i], lowest);
  }
  // ...and up the stack, each ends above the one below it and the bottom.
  for (std::size_t i = n; i-- > 0;) {
    const int end = i + 1 == n ? Bottom : start[i + 1] - Gap;
    start[i] = std::max(std::min(start[i], end - Headings[i].Length), Top);
  }
  std::vector<int> shifts(n);
  for (std::size_t i = 0; i < n; ++i) shifts[i] = start[i] - wanted[i];
  return shifts;
}

}  // namespace corvane
