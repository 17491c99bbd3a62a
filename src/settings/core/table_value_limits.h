#pragma once

// The values a line of the fluid tables or of a gas property table may
// carry: what an entry of the fluid dialogs could hold. A value beyond that
// makes its line a damaged one, and no writer puts it into a line.

#include <string>

#include "engineering/fluid.h"
#include "engineering/numeric.h"

namespace corvane {

// What the fluid dialogs' entries take before the decimal mark and after it.
inline constexpr double kTableValueBeyondEntries = PowerOfTen(kFluidEntryDigits);
inline constexpr double kTableValueSmallestEntry = PowerOfTen(-kFluidEntryDecimals);

// How low a value may go: above Floor, or at it too where FloorAllowed; what
// is said of a value below.
struct TTableValueFloor {
  double Floor = 0.0;
  bool FloorAllowed = false;
  const char* Below = "is not above zero";
};

inline constexpr TTableValueFloor kAboveZero{0.0, false, "is not above zero"};
inline constexpr TTableValueFloor kZeroOrMore{0.0, true, "is negative"};

// Why no entry could hold the value, as the end of a sentence about it ("is
// not a number", "is infinite", the floor's words, "has more decimals than an
// entry takes", "has more digits than an entry takes"); empty when one could.
// Value is in the unit of its line, InLargestUnit the same value in the
// largest unit an entry of it offers (the one with the fewest digits).
std::string TableValueVerdict(double Value, const TTableValueFloor& Floor, double InLargestUnit);

}  // namespace corvane
