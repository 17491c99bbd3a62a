#include "engineering/scaled_power.h"

#include <cfloat>
#include <cmath>

namespace corvane {

namespace {

// A bound on the relative error of the fast product, in units of
// LDBL_EPSILON, for an exponent times logarithm of magnitude z: the
// logarithm's error (at most a unit or two) and the rounding of the product
// are carried by the exponential as an absolute error of z, and the
// exponential, the power and the two products add their own. Four times what
// those give, as a margin.
long double ErrorBound(long double z) { return (4.0L * std::fabs(z) + 16.0L) * LDBL_EPSILON; }

// The answer of the fast path, where it is certain.
bool FastScaledPower(double scale, long double base, long double exponent, double& value) {
  if (!(base > 0.0L) || !std::isfinite(base) || !std::isfinite(exponent) || !std::isfinite(scale) || scale == 0.0) {
    return false;
  }
  const long double z = exponent * std::log(base);
  // Beyond this the product may leave the normal range of a long double, where
  // its error is no longer relative; a double overflows or underflows there
  // anyway.
  if (!(std::fabs(z) < 1400.0L)) return false;
  const long double product = scale * std::exp(z);
  const long double delta = ErrorBound(z);
  // Rounding to a long double and then to a double is monotone: every value
  // between the two bounds rounds to the same double as both of them.
  const auto low = static_cast<double>(product - product * delta);
  const auto high = static_cast<double>(product + product * delta);
  if (low != high || !std::isfinite(low)) return false;
  value = low;
  return true;
}

}  // namespace

bool ScaledPowerAsDouble(double scale, long double base, long double exponent, double& value) {
  if (FastScaledPower(scale, base, exponent, value)) return true;
  const long double product = scale * std::pow(base, exponent);
  if (!std::isfinite(product)) return false;
  value = static_cast<double>(product);
  return true;
}

}  // namespace corvane
