#pragma once

// The parts of a network that a set of links joins, and whether a link is
// held between pressure references: the one answer the solve's write-back,
// its verification, the isolated-section check and the fixed-loss reach
// share, each handing in the links it works on.

#include <cstdint>
#include <functional>
#include <vector>

#include "network/network_types.h"

namespace corvane {

// Each node id 0..kMaxNodeIds mapped to its section of the links: the least
// node id the links join it to (a node no link touches is its own section).
// The link of LeftOutPipeId (0: none) is left out.
std::vector<std::int32_t> SectionsOfLinks(const std::vector<TNodeLink>& Links, std::int32_t LeftOutPipeId = 0);

// Whether the pipe's link lies on a loop of the other links or on a path of
// them between two references: without it its ends are still joined, or
// each is joined to a reference. The loop equations of a solve on these
// links then hold the pipe's loss, also on a loop that meets no reference;
// otherwise the pipe alone joins a part without a reference to the rest
// (a branch to a dead end), and no equation holds its loss. False for a
// pipe without a link among them.
bool IsPipeHeldBetweenReferences(const std::vector<TNodeLink>& Links, std::int32_t PipeId,
                                 const std::function<bool(std::int32_t)>& IsReference);

}  // namespace corvane
