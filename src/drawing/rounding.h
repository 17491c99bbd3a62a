#pragma once

// Rounding of drawing arithmetic into canvas coordinates.

#include <cmath>
#include <limits>

namespace corvane {

// Round (halves to the even neighbour) into an int; false, with `result`
// untouched, for a value that is not finite or does not fit.
inline bool RoundToInt(double value, int& result) {
  if (!std::isfinite(value)) return false;
  const double rounded = std::nearbyint(value);
  if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max()) return false;
  result = static_cast<int>(rounded);
  return true;
}

// Round (halves to the even neighbour) into an int; 0 for a value that is
// not finite or does not fit.
inline int RoundInt(double value) {
  int result = 0;
  return RoundToInt(value, result) ? result : 0;
}

// Trunc (towards zero) into an int; 0 for a value that is not finite or does
// not fit.
inline int TruncInt(double value) {
  if (!std::isfinite(value)) return 0;
  const double truncated = std::trunc(value);
  if (truncated < std::numeric_limits<int>::min() || truncated > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(truncated);
}

}  // namespace corvane
