#include "settings/core/table_value_limits.h"

#include <cmath>

namespace corvane {

std::string TableValueVerdict(double Value, const TTableValueFloor& Floor, double InLargestUnit) {
  if (std::isnan(Value)) return "is not a number";
  if (std::isinf(Value)) return "is infinite";
  if (Value < Floor.Floor || (Value == Floor.Floor && !Floor.FloorAllowed)) return Floor.Below;
  if (Value != 0.0 && std::abs(Value) < kTableValueSmallestEntry) return "has more decimals than an entry takes";
  // A value that overflows in the larger unit has more digits than any.
  if (!(std::abs(InLargestUnit) < kTableValueBeyondEntries)) return "has more digits than an entry takes";
  return std::string();
}

}  // namespace corvane
