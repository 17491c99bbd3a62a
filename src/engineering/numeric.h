#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace corvane {

// Two reals are the same value when |a - b| <= max(min(|a|, |b|) * 1e-12, 1e-12).
inline bool SameValue(double a, double b) {
  const double epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
  return std::fabs(a - b) <= epsilon;
}

// Nearest integer, halves to the even neighbour.
inline std::int64_t Round(long double x) { return static_cast<std::int64_t>(std::nearbyintl(x)); }

inline std::int64_t Trunc(long double x) { return static_cast<std::int64_t>(x); }

// True for a value that may be shown, stored or used further: neither NaN nor infinite.
inline bool IsFiniteValue(long double x) { return std::isfinite(x); }

}  // namespace corvane
