#pragma once

// The checks that "Save Pump to Pipe" runs before it writes anything: where
// the pump stands on the pipe, and the impeller and speed ranges.

#include <string>
#include <vector>

#include "engineering/units.h"
#include "items/pump.h"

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

inline constexpr const char* kBaseImpellerOutsideRange =
    "The Impeller Diameter for the pump's base data must be greater than the Min Impeller size and less than the "
    "Max Impeller size. \r";
inline constexpr const char* kRunningImpellerOutsideRange =
    "The pump's running Impeller Diameter must be between the Min Impeller size and the Max Impeller size. \r";
inline constexpr const char* kMinImpellerNotBelowMax =
    "The pump's Min Impeller Diameter must be less than the Max Impeller Diameter. \r";
inline constexpr const char* kMinSpeedNotBelowMax = "The pump's Min Speed must be less than the Max Speed. \r";
inline constexpr const char* kBaseSpeedOutsideRange =
    "The pump's Base Data Speed must be between the Min and Max Speed.\r";
inline constexpr const char* kRunningSpeedOutsideRange =
    "The pump's Running Speed must be between the Min and Max Speed.\r";

// Every refusal, in the order the checks run (all of them run); empty when
// the pump may be saved. The distance and elevation checks run only for a
// real pipe; the impeller checks only when a minimum or maximum impeller is
// set, the speed checks only when a minimum or maximum speed is (a running
// speed of 0 is none given and never outside the range).
std::vector<std::string> PumpSaveCheckMessages(const TPumpSaveCheckInput& Input, const TPump& ThePump);

}  // namespace corvane
