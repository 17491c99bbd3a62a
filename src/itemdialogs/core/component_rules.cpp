#include "itemdialogs/core/component_rules.h"

#include <cmath>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/item_value_checks.h"

namespace corvane {
namespace {

// The orifice diameter entry's decimals, in any of its length units.
constexpr int kOrificeBoreDecimals = 4;
constexpr double kOrificeBoreStep = 1e-4;

// The diameter a text of the entry gives, in metres, as OK reads it.
double EntryBore_m(const std::string& Text, TUnit Unit) {
  bool valid = true;
  const double value = TextToReal(Text, valid, true, false);
  return ConvertUnit(Unit, unt_m, valid ? value : 0);
}

// The entry's value nearest Limit_m on the side Taken accepts, as a text in
// Unit with the entry's decimals.
template <class TTaken>
std::string EntryValueInside(double Limit_m, TUnit Unit, bool RoundUp, TTaken Taken) {
  const double inUnit = ConvertUnit(unt_m, Unit, Limit_m);
  double steps = RoundUp ? std::ceil(inUnit / kOrificeBoreStep) : std::floor(inUnit / kOrificeBoreStep);
  std::string text = FormatValue(kOrificeBoreDecimals, steps * kOrificeBoreStep);
  // The conversion back may land a last bit outside: one step further in.
  for (int i = 0; i < 2 && !Taken(EntryBore_m(text, Unit)); ++i) {
    steps += RoundUp ? 1 : -1;
    text = FormatValue(kOrificeBoreDecimals, steps * kOrificeBoreStep);
  }
  return text + " " + GetUnitDisplayName(Unit);
}

}  // namespace

std::string UnreadableValueText(const std::string& Name, const std::string& Text) {
  if (Text.empty()) return Name + " is empty.";
  bool valid = true;
  TextToReal(Text, valid, true, true);
  return valid ? std::string() : Name + " is not a number.";
}

std::string OrificeBoreRefusal(const TOrifice& Orifice, double PipeBore_m) {
  if (Orifice.AutoSize) return {};
  const double bore = Orifice.D0_m;
  const TUnit unit = Orifice.D0_DisplayUnit;
  // The smallest diameter the checks take, read here alone.
  if (IsBelowEntryOrificeBore(bore)) {
    const std::string smallest = EntryValueInside(SmallestOrificeBoreAnEntryTakes_m(), unit, true,
                                                  [](double d_m) { return !IsBelowEntryOrificeBore(d_m); });
    return "The orifice diameter cannot be less than " + smallest + ".\r\rPlease reset the orifice diameter to " +
           smallest + " or more.";
  }
  if (!HasUsableBore(PipeBore_m) || PipeBore_m >= bore) return {};
  const std::string pipe =
      ConvertUnitToStr(unt_m, unit, kOrificeBoreDecimals, PipeBore_m) + " " + GetUnitDisplayName(unit);
  const std::string largest =
      EntryValueInside(PipeBore_m, unit, false, [PipeBore_m](double d_m) { return PipeBore_m >= d_m; });
  return "The orifice diameter cannot be greater than the pipe diameter.\r\rThe pipe's inside diameter is " + pipe +
         ": please reset the orifice diameter to " + largest + " or less.";
}

}  // namespace corvane
