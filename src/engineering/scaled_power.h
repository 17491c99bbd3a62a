#pragma once

namespace corvane {

// scale x pow(base, exponent), the power and the product taken in long
// double, rounded to a double: the same bits as
//   static_cast<double>(scale * std::pow(base, exponent)).
// False, with value untouched, where that long double product is not a
// finite number.
//
// The long double power is slow. The exponential of the exponent times the
// logarithm is several times faster and within a few units of the last place
// of a long double; where every value its error bound allows rounds to one
// double, that double is the answer. Otherwise (a few cases in a hundred for
// the flows of a network) the power itself is taken.
bool ScaledPowerAsDouble(double scale, long double base, long double exponent, double& value);

}  // namespace corvane
