#pragma once

// Helpers shared across the program.

namespace corvane {

// Real roots of A2 x² + A1 x + A0 = 0: X1 = (-A1 + √d) / (2 A2), X2 = (-A1 - √d) / (2 A2)
// with d = A1² - 4 A2 A0. With d below 0 or A2 = 0, Found is false and X1, X2
// keep their values; an arithmetic failure gives X1 = X2 = 0 and Found false.
void QuadraticRoots(double& X1, double& X2, bool& Found, double A2, double A1, double A0);

}  // namespace corvane
