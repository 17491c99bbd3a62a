#include "util.h"

#include <cmath>

namespace corvane {

void QuadraticRoots(double& X1, double& X2, bool& Found, double A2, double A1, double A0) {
  Found = false;
  const long double d = static_cast<long double>(A1) * A1 - 4.0L * A2 * A0;
  if (!std::isfinite(d)) {
    X1 = 0;
    X2 = 0;
    return;
  }
  if (d < 0 || A2 == 0) return;
  const long double root = std::sqrt(d);
  const long double x1 = (-A1 + root) / (2.0L * A2);
  const long double x2 = (-A1 - root) / (2.0L * A2);
  if (!std::isfinite(x1) || !std::isfinite(x2)) {
    X1 = 0;
    X2 = 0;
    return;
  }
  X1 = static_cast<double>(x1);
  X2 = static_cast<double>(x2);
  Found = true;
}

}  // namespace corvane
