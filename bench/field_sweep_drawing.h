#pragma once

// The drawing of an accepted system, as the drawing view draws it, for the
// edits that change what is drawn: sizes of texts and symbols, positions,
// spacings. Built with the windows only; without them nothing is drawn.

#include <string>

#include "field_sweep_map.h"
#include "network/network.h"

namespace corvane::sweep {

// Whether this build draws.
bool SweepDraws();

// Whether an edit of the field changes what the drawing shows, beyond its
// numbers: the drawing settings and options, free texts, background images,
// and the positions, offsets, scales and symbols of items.
bool ChangesTheDrawing(const TFileField& Field);

// Draws the network in design mode at 100 %, the top left of the drawing on
// a view of a screen's size, and gives what Qt warned of while it drew
// (sizes it cannot take, ...), one line; empty when nothing.
std::string DrawingWarnings(TNetwork& Network);

}  // namespace corvane::sweep
