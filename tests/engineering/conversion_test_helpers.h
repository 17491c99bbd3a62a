#pragma once

// Helpers shared by the tests of the unit conversions.

#include <cmath>
#include <functional>
#include <string>

#include "engineering/units.h"

namespace corvane::testing {

inline constexpr const char* kNoRouteMessage = "Conversions failed : routine does not exist";

inline bool NearRelative(double actual, double expected, double tolerance) {
  return std::fabs(actual - expected) <= tolerance * std::fabs(expected);
}

// A readable test-case name for a parameter that is a unit number.
inline std::string UnitCaseName(int unit) { return "Unit" + std::to_string(unit); }

// The message of the EConversionsClass that `call` raises, or "" when none.
inline std::string ConversionError(const std::function<void()>& call) {
  try {
    call();
  } catch (const EConversionsClass& e) {
    return e.what();
  }
  return "";
}

}  // namespace corvane::testing
