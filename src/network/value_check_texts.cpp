#include "network/value_check_texts.h"

#include <cmath>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"

namespace corvane::value_checks {

std::string IdText(int id) { return std::to_string(id); }

std::string PipeNamed(const TNetwork& network, int pipeId) {
  return "Pipe " + IdText(pipeId) + ", " + network.GetPipe(pipeId).Name + ", ";
}

std::string Shown(TUnit source, TUnit unit, double value) {
  if (!std::isfinite(value)) return "not a number";
  const double shown = ConvertUnit(source, unit, value);
  // A value whose conversion overflows says which side of the largest
  // written out it lies.
  if (!std::isfinite(shown)) return ValueText(shown, 4) + " " + GetUnitDisplayName(unit);
  return FormatValue(4, shown) + " " + GetUnitDisplayName(unit);
}

std::string ValueText(double value, int decimals) {
  if (std::isnan(value)) return "not a number";
  if (value <= -kLargestValueWrittenOut) return "less than " + FormatValue(0, -kLargestValueWrittenOut);
  if (value >= kLargestValueWrittenOut) return "more than " + FormatValue(0, kLargestValueWrittenOut);
  return FormatValue(decimals, value);
}

namespace {

// The decimals a refused value may take on before it is said to lie just
// beyond its limit: as many as the formatter writes.
constexpr int kMostRefusedValueDecimals = 18;

// A finite value's text with `decimals` or more decimals, told apart from the
// limit's text with as many and from every value the check takes.
std::string DistinctValueText(double value, int decimals, double limit, const TValueTaken& taken) {
  for (int d = decimals; d <= kMostRefusedValueDecimals; ++d) {
    const std::string text = FormatValue(d, value);
    bool valid = true;
    const double back = TextToReal(text, valid, true, true);
    if (valid && !taken(back) && (text != FormatValue(d, limit) || value == limit)) return text;
  }
  return (value < limit ? "just below " : "just above ") + FormatValue(decimals, limit);
}

}  // namespace

std::string RefusedValueText(double value, int decimals, double limit, const TValueTaken& taken) {
  if (!std::isfinite(value) || std::abs(value) >= kLargestValueWrittenOut) return ValueText(value, decimals);
  return DistinctValueText(value, decimals, limit, taken);
}

std::string RefusedNumberText(double value, int decimals, double limit, const TValueTaken& taken) {
  if (!std::isfinite(value) || std::abs(value) >= kLargestValueWrittenOut) return FormatValue(decimals, value);
  return DistinctValueText(value, decimals, limit, taken);
}

std::string RefusedShown(TUnit source, TUnit unit, double value, double limit, const TValueTaken& taken) {
  const double shown = ConvertUnit(source, unit, value);
  if (!std::isfinite(shown) || std::abs(shown) >= kLargestValueWrittenOut) return Shown(source, unit, value);
  const auto takenInUnit = [&](double inUnit) { return taken(ConvertUnit(unit, source, inUnit)); };
  return DistinctValueText(shown, 4, ConvertUnit(source, unit, limit), takenInUnit) + " " + GetUnitDisplayName(unit);
}

std::string PointText(int point) { return "point " + IdText(point); }

std::string LimitText(double value, int decimals, TUnit unit) {
  return FormatValue(decimals, value) + " " + GetUnitDisplayName(unit);
}

}  // namespace corvane::value_checks
