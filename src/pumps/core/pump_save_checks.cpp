/*
 * Collects the reasons a pump may not be saved, comparing positions in metres and converting them
 * only for the message text. No check stops the next, so one call can return several messages.
 */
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

}  // namespace

std::vector<std::string> PumpSaveCheckMessages(const TPumpSaveCheckInput& Input, const TPump& ThePump) {
  std::vector<std::string> messages;
  if (!Input.IsDefaultPipe) {
    if (Input.PipeLength_m < Input.PumpDistance_m) {
      messages.push_back(
          "The distance of the pump from the start of the pipe \rcannot be greater than the length of the pipe (" +
          Shown(Input.PipeLength_m, Input.LengthUnit) + ")");
    }
    // A pipe may fall as well as rise, so the ends are sorted first: from 30 down to 10, a pump at
    // 20 passes. Both limits are themselves allowed, and the message keeps the start-to-end order.
    const double low = std::min(Input.StartElevation_m, Input.EndElevation_m);
    const double high = std::max(Input.StartElevation_m, Input.EndElevation_m);
    if (Input.PumpElevation_m < low || Input.PumpElevation_m > high) {
      messages.push_back("The elevation of the pump must be between start and end elevation of the pipe. \r(" +
                         Shown(Input.StartElevation_m, Input.ElevationUnit) + " to " +
                         Shown(Input.EndElevation_m, Input.ElevationUnit) + ")");
    }
  }
  for (const TPumpRangeFault fault : PumpRangeFaults(ThePump)) messages.emplace_back(PumpRangeFaultMessage(fault));
  return messages;
}

}  // namespace corvane
