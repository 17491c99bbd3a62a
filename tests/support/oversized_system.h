#pragma once

// A system file of a model bigger than the program holds, as a bigger
// program would write it: the node and pipe pools hold the given counts of
// items (ids 1 to the count, joints in rows across the drawing and pipes of
// 10 m of 100 mm), everything else is an empty system's.

#include <cstdint>
#include <vector>

namespace corvane::testing {

std::vector<std::uint8_t> OversizedSystemFile(int Nodes, int Pipes);

}  // namespace corvane::testing
