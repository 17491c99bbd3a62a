#include "network/orifice_pipe_rules.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/item_value_checks.h"
#include "network/value_check_texts.h"

namespace corvane {
namespace {

// The last decimal the orifice diameter entry takes, in any of its length
// units.
constexpr double kOrificeEntryStep = PowerOfTen(-kOrificeBoreEntryDecimals);

// The diameter a text of the entry gives, in metres, as OK reads it.
double EntryBore_m(const std::string& Text, TUnit Unit) {
  bool valid = true;
  const double value = TextToReal(Text, valid, true, false);
  return ConvertUnit(Unit, unt_m, valid ? value : 0);
}

// Whether a length field takes a value, in metres.
using TLengthTaken = std::function<bool(double)>;

// The entry's value nearest Limit_m on the side Taken accepts, as a number
// text in Unit with the entry's decimals.
std::string EntryNumberInside(double Limit_m, TUnit Unit, bool RoundUp, const TLengthTaken& Taken) {
  const double inUnit = ConvertUnit(unt_m, Unit, Limit_m);
  double steps = RoundUp ? std::ceil(inUnit / kOrificeEntryStep) : std::floor(inUnit / kOrificeEntryStep);
  const double inwards = RoundUp ? 1 : -1;
  const auto textAt = [](double at) { return FormatValue(kOrificeBoreEntryDecimals, at * kOrificeEntryStep); };
  // The conversion back may land a last bit outside: one step further in;
  // or a limit worked out a last bit inside: one step further out.
  for (int i = 0; i < 2 && !Taken(EntryBore_m(textAt(steps), Unit)); ++i) steps += inwards;
  for (int i = 0; i < 2 && Taken(EntryBore_m(textAt(steps - inwards), Unit)); ++i) steps -= inwards;
  return textAt(steps);
}

// The same with the unit's name.
std::string EntryValueInside(double Limit_m, TUnit Unit, bool RoundUp, const TLengthTaken& Taken) {
  return EntryNumberInside(Limit_m, Unit, RoundUp, Taken) + " " + GetUnitDisplayName(Unit);
}

// A length of the orifice as its fields show it, with the unit's name.
std::string LengthShown(double Length_m, TUnit Unit) {
  return ConvertUnitToStr(unt_m, Unit, kOrificeBoreEntryDecimals, Length_m) + " " + GetUnitDisplayName(Unit);
}

// The values a length field takes, found from estimates of the smallest and
// the largest: "from A to B", or "" when it takes none.
std::string TakenRangeText(double Smallest_m, double Largest_m, TUnit Unit, const TLengthTaken& Taken) {
  const std::string smallest = EntryNumberInside(Smallest_m, Unit, true, Taken);
  const std::string largest = EntryNumberInside(Largest_m, Unit, false, Taken);
  const double smallest_m = EntryBore_m(smallest, Unit);
  const double largest_m = EntryBore_m(largest, Unit);
  if (!(Taken(smallest_m) && Taken(largest_m) && smallest_m <= largest_m)) return {};
  const std::string name = " " + GetUnitDisplayName(Unit);
  return "from " + smallest + name + " to " + largest + name;
}

// A pipe whose bore the orifice is held to: one of its own size (any other
// is refused with the pipe).
bool IsHeldToPipe(double PipeBore_m) { return HasUsableBore(PipeBore_m) && !IsBeyondEntryLengths(PipeBore_m); }

// Whether a rounding or bevel is held to the pipe bore, and whether an
// auto-sized plate is.
bool IsEdgeHeldToPipe(double PipeBore_m, TOrificeBoreHeld Held) {
  return Held == TOrificeBoreHeld::OwnSize ? IsHeldToPipe(PipeBore_m) : PipeBore_m > 0 || std::isnan(PipeBore_m);
}
bool IsPlateHeldToPipe(double PipeBore_m, TOrificeBoreHeld Held) {
  return Held == TOrificeBoreHeld::AsRecorded || IsHeldToPipe(PipeBore_m);
}

TOrificeEdgeFault RoundEdgeFault(const TOrifice& o, double pipeBore_m,
                                 TOrificeBoreHeld held = TOrificeBoreHeld::OwnSize) {
  if (!(o.r0_m > 0)) return TOrificeEdgeFault::RoundingRadiusZero;
  if (o.AutoSize || !(o.D0_m > 0 || std::isnan(o.D0_m))) return TOrificeEdgeFault::None;
  const double ratio = o.r0_m / o.D0_m;
  if (IsOrificeRoundingRatioBelowLimit(ratio)) return TOrificeEdgeFault::RoundingRatioBelow;
  if (IsOrificeRoundingRatioAboveLimit(ratio)) return TOrificeEdgeFault::RoundingRatioAbove;
  if (!IsEdgeHeldToPipe(pipeBore_m, held)) return TOrificeEdgeFault::None;
  TOrifice inPipe = o;
  inPipe.PipeD1_m = pipeBore_m;
  return IsBeyondOrificeEdgeLimit(inPipe.Getd0d1Beta(), inPipe.GetRoundingLimit()) ? TOrificeEdgeFault::RoundingPastWall
                                                                                   : TOrificeEdgeFault::None;
}

TOrificeEdgeFault BevelEdgeFault(const TOrifice& o, double pipeBore_m,
                                 TOrificeBoreHeld held = TOrificeBoreHeld::OwnSize) {
  if (!(o.BevelWidth_m > 0)) return TOrificeEdgeFault::BevelThicknessZero;
  if (!IsOrificeBevelAngleInRange(o.BevelAngleDegrees)) return TOrificeEdgeFault::BevelAngleOutOfRange;
  if (o.AutoSize || !(o.D0_m > 0 || std::isnan(o.D0_m))) return TOrificeEdgeFault::None;
  if (IsOrificeBevelRatioAboveLimit(o.BevelWidth_m / o.D0_m)) return TOrificeEdgeFault::BevelRatioAbove;
  if (!IsEdgeHeldToPipe(pipeBore_m, held)) return TOrificeEdgeFault::None;
  return IsBeyondOrificeEdgeLimit(o.D0_m / pipeBore_m, o.GetBevelLimit()) ? TOrificeEdgeFault::BevelPastWall
                                                                          : TOrificeEdgeFault::None;
}

TOrificeEdgeFault ThickEdgeFault(const TOrifice& o, double pipeBore_m,
                                 TOrificeBoreHeld held = TOrificeBoreHeld::OwnSize) {
  if (!o.AutoSize && !(o.D0_m > 0 || std::isnan(o.D0_m))) return TOrificeEdgeFault::None;
  if (!(o.Thickness_m > 0)) return TOrificeEdgeFault::ThicknessZero;
  if (o.AutoSize) {
    return IsPlateHeldToPipe(pipeBore_m, held) && IsAutoSizeThicknessAboveLimit(o.Thickness_m, pipeBore_m)
               ? TOrificeEdgeFault::AutoSizeThicknessAbove
               : TOrificeEdgeFault::None;
  }
  // The limit itself is taken: the plate's jet has then wholly reattached.
  return IsOrificeThicknessRatioAboveLimit(o.Thickness_m / o.D0_m) ||
                 !HasThickEdgeLossCoefficient(o.Thickness_m, o.D0_m)
             ? TOrificeEdgeFault::ThicknessAbove
             : TOrificeEdgeFault::None;
}

// The orifice with one of its lengths (or the bevel angle) set to a value.
TOrifice With(const TOrifice& o, double TOrifice::*field, double value) {
  TOrifice changed = o;
  changed.*field = value;
  return changed;
}

// "Please reset the <field> to a value from A to B<advice>.", or what to
// change first when no value of the field fits.
std::string ResetText(const std::string& field, const std::string& range, const std::string& advice,
                      const std::string& none) {
  if (range.empty()) return std::string("\r\r") + none;
  return "\r\rPlease reset the " + field + " to a value " + range + advice + ".";
}

std::string RoundEdgeRefusal(const TOrifice& o, double pipeBore_m, TOrificeEdgeFault fault) {
  const TUnit unit = o.D0_DisplayUnit;
  const std::string radius = LengthShown(o.r0_m, unit);
  const std::string diameter = LengthShown(o.D0_m, unit);
  const std::string pipe = LengthShown(pipeBore_m, unit);
  std::string cause;
  switch (fault) {
    case TOrificeEdgeFault::RoundingRadiusZero:
      cause = "The rounding radius cannot be zero.";
      if (o.AutoSize) return cause;
      break;
    case TOrificeEdgeFault::RoundingRatioBelow:
      cause = "The rounding radius (" + radius + ") cannot be less than " +
              FormatValue(4, kSmallestOrificeRoundingRatio) + " times the orifice diameter (" + diameter + ").";
      break;
    case TOrificeEdgeFault::RoundingRatioAbove:
      cause = "The rounding radius (" + radius + ") cannot be greater than the orifice diameter (" + diameter + ").";
      break;
    default:
      cause = "The orifice diameter (" + diameter + ") with the rounding radius (" + radius +
              ") on both sides cannot be greater than the pipe's inside diameter (" + pipe + ").";
      break;
  }
  const auto taken = [&](double r_m) {
    return RoundEdgeFault(With(o, &TOrifice::r0_m, r_m), pipeBore_m) == TOrificeEdgeFault::None;
  };
  double largest_m = o.D0_m;
  if (IsHeldToPipe(pipeBore_m)) largest_m = std::min(largest_m, (pipeBore_m - o.D0_m) / 2);
  const std::string range = TakenRangeText(kSmallestOrificeRoundingRatio * o.D0_m, largest_m, unit, taken);
  return cause + ResetText("rounding radius", range, "",
                           "No rounding radius fits between the orifice diameter (" + diameter +
                               ") and the pipe's inside diameter (" + pipe +
                               "): please make the orifice diameter smaller first.");
}

std::string BevelEdgeRefusal(const TOrifice& o, double pipeBore_m, TOrificeEdgeFault fault) {
  const TUnit unit = o.D0_DisplayUnit;
  const std::string thickness = LengthShown(o.BevelWidth_m, unit);
  const std::string diameter = LengthShown(o.D0_m, unit);
  const std::string pipe = LengthShown(pipeBore_m, unit);
  if (fault == TOrificeEdgeFault::BevelAngleOutOfRange) {
    const double angle = o.BevelAngleDegrees;
    const double broken = angle < kSmallestOrificeBevelAngle ? kSmallestOrificeBevelAngle : kLargestOrificeBevelAngle;
    return "The bevel angle is set to " +
           value_checks::RefusedNumberText(angle, 0, broken, IsOrificeBevelAngleInRange) +
           " degrees.\r\rThe bevel angle must be between " + FormatValue(0, kSmallestOrificeBevelAngle) + " and " +
           FormatValue(0, kLargestOrificeBevelAngle) + " degrees.";
  }
  std::string cause;
  switch (fault) {
    case TOrificeEdgeFault::BevelThicknessZero:
      cause = "The bevel thickness cannot be zero.";
      // The angle is refused on its own once a thickness is given.
      if (o.AutoSize || !IsOrificeBevelAngleInRange(o.BevelAngleDegrees)) return cause;
      break;
    case TOrificeEdgeFault::BevelRatioAbove:
      cause = "The bevel thickness (" + thickness + ") cannot be greater than the orifice diameter (" + diameter + ").";
      break;
    default:
      cause = "The orifice diameter (" + diameter + ") with the bevel on both sides, " + thickness + " thick at " +
              FormatValue(0, o.BevelAngleDegrees) + " degrees, cannot be greater than the pipe's inside diameter (" +
              pipe + ").";
      break;
  }
  const auto taken = [&](double t_m) {
    return BevelEdgeFault(With(o, &TOrifice::BevelWidth_m, t_m), pipeBore_m) == TOrificeEdgeFault::None;
  };
  double largest_m = o.D0_m;
  if (IsHeldToPipe(pipeBore_m)) {
    // The bevel reaches its thickness times the tangent of its angle inwards.
    const double reach = std::tan(o.BevelAngleDegrees * std::numbers::pi / 180);
    largest_m = std::min(largest_m, (pipeBore_m - o.D0_m) / (2 * reach));
  }
  const std::string range = TakenRangeText(0, largest_m, unit, taken);
  return cause + ResetText("bevel thickness", range,
                           fault == TOrificeEdgeFault::BevelPastWall ? ", or make the bevel angle smaller" : "",
                           "No bevel thickness at this angle fits between the orifice diameter (" + diameter +
                               ") and the pipe's inside diameter (" + pipe +
                               "): please make the bevel angle or the orifice diameter smaller first.");
}

std::string ThickEdgeRefusal(const TOrifice& o, double pipeBore_m, TOrificeEdgeFault fault) {
  const TUnit unit = o.D0_DisplayUnit;
  const std::string thickness = LengthShown(o.Thickness_m, unit);
  std::string cause;
  double largest_m = 0;
  switch (fault) {
    case TOrificeEdgeFault::ThicknessZero:
      cause = "The thickness cannot be zero.";
      if (o.AutoSize && !IsHeldToPipe(pipeBore_m)) return cause;
      largest_m =
          o.AutoSize ? kLargestAutoSizeThicknessPerPipeBore * pipeBore_m : kLargestOrificeThicknessRatio * o.D0_m;
      break;
    case TOrificeEdgeFault::ThicknessAbove:
      cause = "The thickness (" + thickness + ") cannot be more than " + FormatValue(1, kLargestOrificeThicknessRatio) +
              " times the orifice diameter (" + LengthShown(o.D0_m, unit) + ").";
      largest_m = kLargestOrificeThicknessRatio * o.D0_m;
      break;
    default:
      cause = "For auto size, the thickness (" + thickness + ") cannot be greater than " +
              FormatValue(1, kLargestOrificeThicknessRatio) + " * " + FormatValue(1, kLargestAutoSizeBorePerPipeBore) +
              " times the pipe's inside diameter (" + LengthShown(pipeBore_m, unit) + ").";
      largest_m = kLargestAutoSizeThicknessPerPipeBore * pipeBore_m;
      break;
  }
  const auto taken = [&](double t_m) {
    return ThickEdgeFault(With(o, &TOrifice::Thickness_m, t_m), pipeBore_m) == TOrificeEdgeFault::None;
  };
  return cause + ResetText("thickness", TakenRangeText(0, largest_m, unit, taken), "",
                           "No thickness the field takes in this unit fits: please choose a smaller unit.");
}

// Which of its orifice's relations to the pipe a bore breaks: its rounding
// or bevel reaching past the wall (the orifice wider than the bore among
// them), an auto-sized plate too thick for it, the orifice wider than the
// bore. What the orifice breaks on its own is not the bore's to mend.
enum class TBoreBreak { Nothing, Diameter, Rounding, Bevel, AutoSizedPlate };

TBoreBreak BoreBreak(const TOrifice& Orifice, double Bore_m) {
  switch (OrificeEdgeFault(Orifice, Bore_m)) {
    case TOrificeEdgeFault::RoundingPastWall:
      return TBoreBreak::Rounding;
    case TOrificeEdgeFault::BevelPastWall:
      return TBoreBreak::Bevel;
    case TOrificeEdgeFault::AutoSizeThicknessAbove:
      return TBoreBreak::AutoSizedPlate;
    default:
      break;
  }
  return !Orifice.AutoSize && Orifice.D0_m > 0 && !(Bore_m >= Orifice.D0_m) ? TBoreBreak::Diameter
                                                                            : TBoreBreak::Nothing;
}

// About the smallest bore the orifice takes: its diameter, with a rounding
// or bevel its reach on both sides; an auto-sized plate's thickness over its
// limit in pipe bores.
double SmallestBoreEstimate_m(const TOrifice& Orifice) {
  if (Orifice.AutoSize) {
    return Orifice.OrificeType == TOrificeType::OrificeThickEdged
               ? Orifice.Thickness_m / kLargestAutoSizeThicknessPerPipeBore
               : 0;
  }
  switch (Orifice.OrificeType) {
    case TOrificeType::OrificeRoundEdged:
      return Orifice.D0_m + 2 * Orifice.r0_m;
    case TOrificeType::OrificeBevelEdged:
      return Orifice.D0_m + 2 * Orifice.BevelWidth_m * std::tan(Orifice.BevelAngleDegrees * std::numbers::pi / 180);
    default:
      return Orifice.D0_m;
  }
}

}  // namespace

std::string OrificeBoreRefusal(const TOrifice& Orifice, double PipeBore_m) {
  if (Orifice.AutoSize) return {};
  const double bore = Orifice.D0_m;
  const TUnit unit = Orifice.D0_DisplayUnit;
  // The smallest diameter the checks take, read here alone.
  if (IsBelowEntryOrificeBore(bore)) {
    const std::string smallest = EntryValueInside(SmallestOrificeBoreAnEntryTakes_m(), unit, true,
                                                  [](double d_m) { return d_m > 0 && !IsBelowEntryOrificeBore(d_m); });
    return "The orifice diameter cannot be less than " + smallest + ".\r\rPlease reset the orifice diameter to " +
           smallest + " or more.";
  }
  // The smallest the solve carries in the pipe, as the checks before a solve
  // hold it to the pipe's bore.
  if (IsBelowSolvableOrificeBore(bore, PipeBore_m)) {
    const std::string smallest =
        EntryValueInside(SmallestSolvableOrificeBore_m(PipeBore_m), unit, true, [PipeBore_m](double d_m) {
          return d_m > 0 && !IsBelowEntryOrificeBore(d_m) && !IsBelowSolvableOrificeBore(d_m, PipeBore_m);
        });
    return "The orifice diameter cannot be less than " + smallest +
           ", the smallest the calculation carries in a pipe of " + LengthShown(PipeBore_m, unit) +
           " inside diameter.\r\rNo flow through a bore so small against its pipe can be worked out. Please reset "
           "the orifice diameter to " +
           smallest + " or more.";
  }
  if (!HasUsableBore(PipeBore_m) || PipeBore_m >= bore) return {};
  const std::string pipe = LengthShown(PipeBore_m, unit);
  const std::string largest =
      EntryValueInside(PipeBore_m, unit, false, [PipeBore_m](double d_m) { return PipeBore_m >= d_m; });
  return "The orifice diameter cannot be greater than the pipe diameter.\r\rThe pipe's inside diameter is " + pipe +
         ": please reset the orifice diameter to " + largest + " or less.";
}

TOrificeEdgeFault OrificeEdgeFault(const TOrifice& Orifice, double PipeBore_m, TOrificeBoreHeld Held) {
  switch (Orifice.OrificeType) {
    case TOrificeType::OrificeSharpEdged:
      break;
    case TOrificeType::OrificeRoundEdged:
      return RoundEdgeFault(Orifice, PipeBore_m, Held);
    case TOrificeType::OrificeBevelEdged:
      return BevelEdgeFault(Orifice, PipeBore_m, Held);
    case TOrificeType::OrificeThickEdged:
      return ThickEdgeFault(Orifice, PipeBore_m, Held);
  }
  return TOrificeEdgeFault::None;
}

std::string OrificeEdgeRefusal(const TOrifice& Orifice, double PipeBore_m) {
  const TOrificeEdgeFault fault = OrificeEdgeFault(Orifice, PipeBore_m);
  if (fault == TOrificeEdgeFault::None) return {};
  switch (Orifice.OrificeType) {
    case TOrificeType::OrificeRoundEdged:
      return RoundEdgeRefusal(Orifice, PipeBore_m, fault);
    case TOrificeType::OrificeBevelEdged:
      return BevelEdgeRefusal(Orifice, PipeBore_m, fault);
    default:
      return ThickEdgeRefusal(Orifice, PipeBore_m, fault);
  }
}

std::string BoreBelowOrificeRefusal(double InnerDiameter_m, const TOrifice& Orifice, const TBoreEntry& Entry) {
  const TBoreBreak broken = BoreBreak(Orifice, InnerDiameter_m);
  if (broken == TBoreBreak::Nothing) return {};
  const double inField = Entry.FromMetres(SmallestBoreEstimate_m(Orifice));
  if (!(inField < Entry.Beyond)) return {};
  const TUnit unit = Entry.Unit;
  const int decimals = Entry.Decimals;
  const std::string name = " " + GetUnitDisplayName(unit);
  // The smallest the field takes, read back as the entry reads it: a step
  // up where the conversion lands a last bit below, a step down where the
  // estimate lies a last bit above.
  const double step = std::pow(10.0, -decimals);
  const auto text = [&](double steps) { return FormatValue(decimals, steps * step); };
  const auto taken = [&](double steps) {
    bool read = false;
    return BoreBreak(Orifice, Entry.ToMetres(TextToReal(text(steps), read, false, false))) == TBoreBreak::Nothing;
  };
  double steps = std::ceil(inField / step);
  for (int i = 0; i < 2 && !taken(steps); ++i) ++steps;
  for (int i = 0; i < 2 && taken(steps - 1); ++i) --steps;
  const auto shown = [&](double length_m) { return ConvertUnitToStr(unt_m, unit, decimals, length_m) + name; };
  std::string cause;
  switch (broken) {
    case TBoreBreak::Rounding:
      cause = "The pipe's orifice is " + shown(Orifice.D0_m) + " across with a rounding radius of " +
              shown(Orifice.r0_m) +
              ": the inside diameter cannot be less than the orifice diameter with the rounding on both sides.";
      break;
    case TBoreBreak::Bevel:
      cause = "The pipe's orifice is " + shown(Orifice.D0_m) + " across with a bevel " + shown(Orifice.BevelWidth_m) +
              " thick at " + FormatValue(0, Orifice.BevelAngleDegrees) +
              " degrees: the inside diameter cannot be less than the orifice diameter with the bevel on both sides.";
      break;
    case TBoreBreak::AutoSizedPlate:
      cause = "The pipe's orifice is auto-sized in a plate " + shown(Orifice.Thickness_m) +
              " thick: the inside diameter cannot be less than the thickness over " +
              FormatValue(1, kLargestOrificeThicknessRatio) + " * " + FormatValue(1, kLargestAutoSizeBorePerPipeBore) +
              ".";
      break;
    default:
      cause = "The pipe's orifice is " + shown(Orifice.D0_m) +
              " across: the inside diameter cannot be less than the orifice diameter.";
      break;
  }
  return cause + "\r\rPlease reset the inside diameter to " + text(steps) + name +
         (broken == TBoreBreak::AutoSizedPlate ? " or more, or make the plate thinner first."
                                               : " or more, or make the orifice smaller first.");
}

std::string BoreAgainstOrificeRefusal(double InnerDiameter_m, const TOrifice& Orifice, const TBoreEntry& Entry) {
  if (std::string below = BoreBelowOrificeRefusal(InnerDiameter_m, Orifice, Entry); !below.empty()) return below;
  // An orifice sized by the solve, or one the checks refuse for its own
  // diameter, is not one the bore can be held to.
  const double orifice_m = Orifice.D0_m;
  if (Orifice.AutoSize || !(orifice_m > 0) || IsBelowEntryOrificeBore(orifice_m) ||
      !IsBelowSolvableOrificeBore(orifice_m, InnerDiameter_m)) {
    return {};
  }
  const double step = PowerOfTen(-Entry.Decimals);
  const auto text = [&](double steps) { return FormatValue(Entry.Decimals, steps * step); };
  const auto taken = [&](double steps) {
    bool read = false;
    return !IsBelowSolvableOrificeBore(orifice_m, Entry.ToMetres(TextToReal(text(steps), read, false, false)));
  };
  // The widest the field takes, read back as the entry reads it.
  double steps = std::floor(Entry.FromMetres(orifice_m / kSmallestOrificeBoreRatio) / step);
  for (int i = 0; i < 2 && !taken(steps); ++i) --steps;
  for (int i = 0; i < 2 && taken(steps + 1); ++i) ++steps;
  return "The pipe's orifice is " + LengthShown(orifice_m, Orifice.D0_DisplayUnit) +
         " across: the inside diameter cannot be more than " + FormatValue(0, 1 / kSmallestOrificeBoreRatio) +
         " times the orifice diameter, the widest pipe the calculation carries it in.\r\rNo flow through a bore so "
         "small against its pipe can be worked out. Please reset the inside diameter to " +
         text(steps) + " " + GetUnitDisplayName(Entry.Unit) + " or less, or make the orifice larger first.";
}

TBoreEntry BoreEntryInUnit(TUnit Unit) {
  TBoreEntry entry;
  entry.Unit = Unit;
  entry.Decimals = GetUnitPostDecimalPlaces(Unit);
  entry.ToMetres = [Unit](double value) { return ConvertUnit(Unit, unt_m, value); };
  entry.FromMetres = [Unit](double value_m) { return ConvertUnit(unt_m, Unit, value_m); };
  entry.Beyond = ConvertUnit(unt_m, Unit, SmallestLengthNoEntryTakes_m());
  return entry;
}

const TOrifice* OrificeHeldByPipe(const TPipe& Pipe) {
  if (!Pipe.ComponentPressureUseInCalc) return nullptr;
  const TComponentPressure& component = *Pipe.ComponentPressure;
  return component.PressureType == TPressureType::ComponentPressureOrifice ? &component.Orifice : nullptr;
}

std::string PipeBoreRefusal(const TPipe& Pipe, double InnerDiameter_m, const TBoreEntry& Entry) {
  const TOrifice* orifice = OrificeHeldByPipe(Pipe);
  return orifice != nullptr ? BoreAgainstOrificeRefusal(InnerDiameter_m, *orifice, Entry) : std::string();
}

std::string OrificeInPipeRefusal(const TOrifice& Orifice, double PipeBore_m) {
  if (std::string refused = OrificeBoreRefusal(Orifice, PipeBore_m); !refused.empty()) return refused;
  return OrificeEdgeRefusal(Orifice, PipeBore_m);
}

std::string ComponentInPipeRefusal(const TComponentPressure& Component, double PipeBore_m) {
  if (Component.PressureType != TPressureType::ComponentPressureOrifice) return {};
  return OrificeInPipeRefusal(Component.Orifice, PipeBore_m);
}

}  // namespace corvane
