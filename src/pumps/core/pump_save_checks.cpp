#include "pumps/core/pump_save_checks.h"

#include <algorithm>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "items/pump_entry_limits.h"

namespace corvane {

namespace {

std::string Shown(double value_m, TUnit unit) {
  return FormatValue(GetUnitPostDecimalPlaces(unit), ConvertUnit(unt_m, unit, value_m)) + " " +
         GetUnitDisplayName(unit);
}

void CheckImpeller(const TPump& p, std::vector<std::string>& messages) {
  const double minimum = p.PumpImpellerDiameterMin_m;
  const double maximum = p.PumpImpellerDiameterMax_m;
  if (!(minimum > 0) && !(maximum > 0)) return;
  if (!(minimum < maximum)) {
    messages.emplace_back(kMinImpellerNotBelowMax);
    return;
  }
  const auto within = [&](double d) { return minimum <= d && d <= maximum; };
  if (!within(p.BaseDataImpellerDiameter_m)) {
    messages.emplace_back(kBaseImpellerOutsideRange);
  } else if (!within(p.ImpellerDiameter_m)) {
    messages.emplace_back(kRunningImpellerOutsideRange);
  }
}

void CheckSpeed(const TPump& p, std::vector<std::string>& messages) {
  const int minimum = p.PumpSpeedMinRpm;
  const int maximum = p.PumpSpeedMaxRpm;
  if (minimum <= 0 && maximum <= 0) return;
  const auto within = [&](int s) { return minimum <= s && s <= maximum; };
  // A running speed not given lies outside no range: the pump runs on its
  // base data.
  if (maximum < minimum) {
    messages.emplace_back(kMinSpeedNotBelowMax);
  } else if (!within(p.BaseDataSpeed_rpm)) {
    messages.emplace_back(kBaseSpeedOutsideRange);
  } else if (p.Speed_rpm != kPumpSpeedNotGiven_rpm && !within(p.Speed_rpm)) {
    messages.emplace_back(kRunningSpeedOutsideRange);
  }
}

}  // namespace

std::vector<std::string> PumpSaveCheckMessages(const TPumpSaveCheckInput& Input, const TPump& ThePump) {
  std::vector<std::string> messages;
  if (!Input.IsDefaultPipe) {
    if (Input.PipeLength_m < Input.PumpDistance_m) {
      messages.push_back(
          "The distance of the pump from the start of the pipe \rcannot be greater than the length of the pipe (" +
          Shown(Input.PipeLength_m, Input.LengthUnit) + ")");
    }
    const double low = std::min(Input.StartElevation_m, Input.EndElevation_m);
    const double high = std::max(Input.StartElevation_m, Input.EndElevation_m);
    if (Input.PumpElevation_m < low || Input.PumpElevation_m > high) {
      messages.push_back("The elevation of the pump must be between start and end elevation of the pipe. \r(" +
                         Shown(Input.StartElevation_m, Input.ElevationUnit) + " to " +
                         Shown(Input.EndElevation_m, Input.ElevationUnit) + ")");
    }
  }
  CheckImpeller(ThePump, messages);
  CheckSpeed(ThePump, messages);
  return messages;
}

}  // namespace corvane
