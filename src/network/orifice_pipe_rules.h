#pragma once

// The relations between a pipe's inside diameter and the orifice it carries
// that the checks before a solve hold: an orifice no wider than its pipe,
// and an edge (rounding, bevel, plate) that fits the orifice and the pipe.
// Every entry that types a pipe's bore or an orifice's (the item dialogs,
// the side panel, the edit grid and its updates, the copies to selected
// pipes) refuses by these rules with these messages.

#include <cstdint>
#include <functional>
#include <string>

#include "items/orifice.h"
#include "items/pipe.h"

namespace corvane {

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
// Which pipe bores an orifice's edge is held to. The entries hold it to the
// pipe's inside diameter when that is a size of its own (any other is
// refused with the pipe). The checks before a solve hold it to the upstream
// bore the orifice recorded when it was last worked out in its pipe: the
// rounding and the bevel to one above zero or not a number, an auto-sized
// plate to any.
enum class TOrificeBoreHeld : std::uint8_t { OwnSize, AsRecorded };
TOrificeEdgeFault OrificeEdgeFault(const TOrifice& Orifice, double PipeBore_m,
                                   TOrificeBoreHeld Held = TOrificeBoreHeld::OwnSize);

// Why the orifice's edge cannot be stored on a pipe of that inside diameter,
// "" when it can: the fault named with the values it relates, and the values
// the field takes there, each the nearest the entry takes, in the orifice's
// display unit with the entry's four decimals.
std::string OrificeEdgeRefusal(const TOrifice& Orifice, double PipeBore_m);

// An entry that types a pipe's inside diameter: the unit it shows and
// reads, the decimals it shows, its conversions, and the first value (in its
// unit) beyond the digits it takes.
struct TBoreEntry {
  TUnit Unit = unt_mm;
  int Decimals = 3;
  std::function<double(double)> ToMetres;
  std::function<double(double)> FromMetres;
  double Beyond = 1e6;
};
// An entry in a length unit of the options, with that unit's decimals, as
// the side panel and the edit grid show and read a pipe's bore.
TBoreEntry BoreEntryInUnit(TUnit Unit);

// Why a pipe whose orifice is the one given cannot take that inside
// diameter, "" when it can: the checks before a solve refuse an orifice
// greater than its pipe's bore, a rounding or bevel that reaches past the
// pipe wall, and an auto-sized plate thicker than its limit in pipe bores.
// The orifice and the smallest inside diameter the entry takes are shown in
// its unit with its decimals. An orifice that needs a bore wider than any the
// entry takes, or of no size, or one the checks refuse for its own values,
// is not one the bore can be held to: Calculate names the orifice.
std::string BoreBelowOrificeRefusal(double InnerDiameter_m, const TOrifice& Orifice, const TBoreEntry& Entry);

// Why a pipe whose orifice is the one given cannot take that inside
// diameter, "" when it can: a bore below the orifice as above, or one so wide
// that the orifice falls below the smallest the solve carries in it (a
// ten-thousandth of the bore), which the checks before a solve refuse for
// the orifice. The widest bore the entry takes is shown in its unit with its
// decimals, the orifice in its own display unit with its entry's decimals.
std::string BoreAgainstOrificeRefusal(double InnerDiameter_m, const TOrifice& Orifice, const TBoreEntry& Entry);

// The orifice a pipe's inside diameter is held to: its component, when that
// is an orifice used in the calculation; none otherwise.
const TOrifice* OrificeHeldByPipe(const TPipe& Pipe);

// Why the pipe cannot take that inside diameter typed into the entry, ""
// when it can (a pipe without an orifice it uses takes any).
std::string PipeBoreRefusal(const TPipe& Pipe, double InnerDiameter_m, const TBoreEntry& Entry);

// Why the orifice cannot be stored on a pipe of that inside diameter, ""
// when it can: its diameter against the pipe's, then its edge, as the
// orifice dialog's OK refuses them.
std::string OrificeInPipeRefusal(const TOrifice& Orifice, double PipeBore_m);

// Why a pipe of that inside diameter cannot use the component in the
// calculation, "" when it can: an orifice is held to the pipe as above; any
// other component takes any pipe.
std::string ComponentInPipeRefusal(const TComponentPressure& Component, double PipeBore_m);

}  // namespace corvane
