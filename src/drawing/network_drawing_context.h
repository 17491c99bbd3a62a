#pragma once

// What the layers of the network drawing pass share.

#include "engineering/canvas.h"
#include "network/network.h"
#include "network_drawing_pass.h"

namespace corvane {

struct TDrawingPassContext {
  ICanvas& Canvas;
  TNetwork& Network;
  const TNetworkStates& States;
  const TDrawingPassOptions& Options;
  bool DragMode = false;
  bool ResultsColouring = false;

  const TConfigOptions& Config() const { return Network.ConfigOptions; }
  // A node or pipe id highlighted in the animation frame.
  bool Animated(int id) const { return Options.Animate && id % 2 == Options.AnimateId; }
  // The fluid of a zone index; zone 1 for an index that names no zone.
  const TFluid& ZoneFluidOf(int zoneIndex) const {
    return Network.ZoneFluid(zoneIndex >= 1 && zoneIndex <= kMaxFluidZones ? zoneIndex : 1);
  }
};

// The node layer: symbols, demand markers and labels of every node, in id
// order.
void DrawNetworkNodes(TDrawingPassContext& Pass);

}  // namespace corvane
