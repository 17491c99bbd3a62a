#pragma once

// The checks that "Save Pump to Pipe" runs before it writes anything: where
// the pump stands on the pipe, and the impeller and speed ranges.

#include <string>
#include <vector>

#include "engineering/units.h"
#include "items/pump.h"
#include "items/pump_entry_limits.h"

namespace corvane {

struct TPumpSaveCheckInput {
  bool IsDefaultPipe = false;
  double PipeLength_m = 0;
  double PumpDistance_m = 0;
  double PumpElevation_m = 0;
  double StartElevation_m = 0;
  double EndElevation_m = 0;
  TUnit LengthUnit = unt_m;
  TUnit ElevationUnit = unt_m;
};

// Every refusal, in the order the checks run (all of them run); empty when
// the pump may be saved. The distance and elevation checks run only for a
// real pipe; then the impeller and speed ranges, by the rule every route that
// writes a pump holds to (PumpRangeFaults).
std::vector<std::string> PumpSaveCheckMessages(const TPumpSaveCheckInput& Input, const TPump& ThePump);

}  // namespace corvane
