#pragma once

// What every solve driver shares that needs no network: the clock its phases
// are timed by, the iteration and recalculation counts read from the
// calculation parameters, and the text of an imbalance.

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>

#include "engineering/number_format.h"

namespace corvane {

using TSolveClock = std::chrono::steady_clock;

// Seconds from Start until now.
inline double SecondsSince(TSolveClock::time_point Start) {
  return std::chrono::duration<double>(TSolveClock::now() - Start).count();
}

// A count parameter truncated to an integer and held within 0 .. 2^31 - 1;
// no number gives 0.
inline std::int32_t IterationCountParameter(double Value) {
  if (!(Value > 0)) return 0;
  if (Value >= 2147483647.0) return 2147483647;
  return static_cast<std::int32_t>(Value);
}

// An imbalance as the log shows one, with 12 decimals (or FewestDecimals),
// or as many more (up to 18) as it takes to show it as more than nothing.
inline std::string ImbalanceText(double Value, int FewestDecimals = 12) {
  constexpr int kMostDecimals = 18;
  for (int decimals = FewestDecimals; decimals <= kMostDecimals; ++decimals) {
    const std::string text = FormatValue(decimals, Value);
    if (Value == 0 || text.find_first_of("123456789") != std::string::npos) return text;
  }
  return "less than " + FormatValue(kMostDecimals, std::pow(10.0, -kMostDecimals));
}

}  // namespace corvane
