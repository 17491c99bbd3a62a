#include "network/value_check_texts.h"

#include <cmath>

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

std::string PointText(int point) { return "point " + IdText(point); }

std::string LimitText(double value, int decimals, TUnit unit) {
  return FormatValue(decimals, value) + " " + GetUnitDisplayName(unit);
}

}  // namespace corvane::value_checks
