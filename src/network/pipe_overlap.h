#pragma once

// Whether two link tables would give two pipes between the same two nodes.

#include "network/network_types.h"

namespace corvane {

// Two different links of the two tables together join the same two nodes,
// in either direction.
bool DoPipesOverlap(const TNodeLinkArray& TheNodeLinks, int TheNodeLinksCount,
                    const TNodeLinkArray& TheNodeLinksClosedPipes, int TheNodeLinksClosedPipesCount);

}  // namespace corvane
