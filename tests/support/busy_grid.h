#pragma once

// The 1000-pipe grid of the solve timings, solved and then dressed as a busy
// drawing: pumps (images 0, 1 and 7), entry and exit fittings, components and
// control valves on some pipes, demands on some joints, node and pipe names,
// two background images, every label shown and results coloured by velocity.
// The drawing timings and the screen's pixel checks draw it.

#include "network/network.h"

namespace corvane::testing {

// Builds the busy grid into an empty network; throws when the grid does not
// solve.
void BuildBusyGrid(TNetwork& network);

}  // namespace corvane::testing
