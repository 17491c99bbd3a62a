#pragma once

// Counts the bytes asked of the global operator new between a start and a
// stop, so that a test can measure what building an object allocates.

#include <cstddef>

namespace corvane::testing {

void StartCountingAllocations();
// The bytes asked since the start.
std::size_t StopCountingAllocations();

}  // namespace corvane::testing
