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

// The whole part of a double as an int, the fraction dropped (the view's and
// the windows' pixel arithmetic).
inline int TruncToInt(double value) { return static_cast<int>(std::trunc(value)); }

// A quotient within the tolerance of SameValue of a whole number is that
// number; any other is left as it is.
inline long double WholeIfNear(long double q) {
  const long double nearest = std::nearbyintl(q);
  return SameValue(static_cast<double>(q), static_cast<double>(nearest)) ? nearest : q;
}

// The whole steps in a quotient (Trunc), a quotient that is whole only up to
// rounding counting as that whole number.
inline std::int64_t WholeSteps(long double q) { return Trunc(WholeIfNear(q)); }

// 10 to the power of Exponent, for the limits of the entries, which take a
// number of digits before the decimal mark and after it: a whole power is
// exact up to 10^22, and a negative one, the quotient of 1 by the whole
// power, is the double nearest to it, as its literal is.
constexpr double PowerOfTen(int Exponent) {
  if (Exponent < 0) return 1.0 / PowerOfTen(-Exponent);
  double power = 1.0;
  for (int i = 0; i < Exponent; ++i) power *= 10.0;
  return power;
}

// True for a value that may be shown, stored or used further: neither NaN nor infinite.
inline bool IsFiniteValue(long double x) { return std::isfinite(x); }

}  // namespace corvane
