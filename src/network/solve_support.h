#pragma once

// What every solve driver shares that needs no network: the clock its phases
// are timed by, and the iteration and recalculation counts read from the
// calculation parameters.

#include <chrono>
#include <cstdint>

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

}  // namespace corvane
