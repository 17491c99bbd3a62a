#include "isometric.h"

#include <algorithm>

namespace corvane {
namespace {

// numerator / denominator (denominator > 0) rounded to the nearest integer,
// halves to the even neighbour.
std::int64_t RoundedQuotient(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t quotient = numerator / denominator;
  std::int64_t remainder = numerator % denominator;
  if (remainder < 0) {
    remainder += denominator;
    --quotient;
  }
  if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0)) ++quotient;
  return quotient;
}

}  // namespace

void GetIsometricSelectionCorners(std::int32_t StartX, std::int32_t StartY, std::int32_t EndX, std::int32_t EndY,
                                  std::int32_t& X1, std::int32_t& Y1, std::int32_t& X2, std::int32_t& Y2,
                                  std::int32_t& X3, std::int32_t& Y3, std::int32_t& X4, std::int32_t& Y4) {
  // L = ((EndX - StartX) / 80 + (EndY - StartY) / 40) x 40 = twiceL / 2, held
  // as the integer twiceL so that the rounding of halves is exact.
  const std::int64_t twiceL =
      (static_cast<std::int64_t>(EndX) - StartX) + 2 * (static_cast<std::int64_t>(EndY) - StartY);
  const std::int64_t roundL = RoundedQuotient(twiceL, 2);
  const std::int64_t roundHalfL = RoundedQuotient(twiceL, 4);
  X1 = StartX;
  Y1 = StartY;
  X2 = static_cast<std::int32_t>(EndX - roundL);
  Y2 = static_cast<std::int32_t>(EndY - roundHalfL);
  X3 = EndX;
  Y3 = EndY;
  X4 = static_cast<std::int32_t>(StartX + roundL);
  Y4 = static_cast<std::int32_t>(StartY + roundHalfL);
}

// The x of corners 2 and 4 and the y of corners 1 and 3 are not consulted.
void GetIsometricSelectionBounds(std::int32_t X1, std::int32_t /*Y1*/, std::int32_t /*X2*/, std::int32_t Y2,
                                 std::int32_t X3, std::int32_t /*Y3*/, std::int32_t /*X4*/, std::int32_t Y4,
                                 std::int32_t& Left, std::int32_t& Top, std::int32_t& Right, std::int32_t& Bottom) {
  Left = std::min(X1, X3);
  Right = std::max(X1, X3);
  Top = std::min(Y2, Y4);
  Bottom = std::max(Y2, Y4);
}

}  // namespace corvane
