#pragma once

// Rules of the component dialog's OK that need no window: a value field whose
// text reads as no number, and an orifice diameter or edge the checks before
// a solve would refuse.

#include <string>

#include "items/orifice.h"

namespace corvane {

// Why a value field named Name cannot be read, "" when its text reads as a
// number: "Fixed Loss is empty." or "Fixed Loss is not a number." (a lone
// "." or "-" among them).
std::string UnreadableValueText(const std::string& Name, const std::string& Text);

// Why an orifice of its diameter cannot be stored on a pipe of that inside
// diameter, "" when it can: a diameter above zero but below the smallest the
// checks before a solve take, or below the smallest the solve carries in
// that pipe, or one greater than the pipe's (compared as the validation
// compares them). An auto-sized orifice has no diameter of its
// own, and a pipe bore that is no size of its own is refused with the pipe.
// The limits are shown in the orifice's display unit with the entry's four
// decimals, each the nearest value the entry takes inside the limit.
std::string OrificeBoreRefusal(const TOrifice& Orifice, double PipeBore_m);

// What the checks before a solve refuse in an orifice's edge, of the edge
// type it has, in a pipe of that inside diameter: the first they find, as
// they find it. A rounding radius, bevel thickness or plate thickness of
// zero (auto-sized or not); a bevel angle outside its range; of an orifice of
// its own diameter, a rounding radius outside its ratios to the diameter, a
// bevel thicker than the diameter, a plate too thick for it; of such an
// orifice in the pipe, a rounding or bevel that reaches past the pipe wall;
// an auto-sized plate too thick for the pipe (the checks refuse it once a
// solve has sized the orifice). A sharp edge, and the fields of the edges
// not chosen, are not held to anything; an orifice of no diameter is refused
// for that alone, and a pipe bore that is no size of its own with the pipe.
enum class TOrificeEdgeFault {
  None,
  RoundingRadiusZero,
  RoundingRatioBelow,
  RoundingRatioAbove,
  RoundingPastWall,
  BevelThicknessZero,
  BevelAngleOutOfRange,
  BevelRatioAbove,
  BevelPastWall,
  ThicknessZero,
  ThicknessAbove,
  AutoSizeThicknessAbove,
};
TOrificeEdgeFault OrificeEdgeFault(const TOrifice& Orifice, double PipeBore_m);

// Why the orifice's edge cannot be stored on a pipe of that inside diameter,
// "" when it can: the fault named with the values it relates, and the values
// the field takes there, each the nearest the entry takes, in the orifice's
// display unit with the entry's four decimals.
std::string OrificeEdgeRefusal(const TOrifice& Orifice, double PipeBore_m);

}  // namespace corvane
