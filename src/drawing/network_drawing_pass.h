#pragma once

// The drawing of a whole network onto a canvas, layer by layer: background
// images, grid, highlights, pipes with their bands, pumps and labels, closed
// pipes, nodes, pipe items, free texts, image editing marks, the rubber band
// and the selection outline. Besides drawing, the pass stores where it drew
// pipe labels, fittings marks, components, valves, pumps, default node-label
// places and free-text ends back into the network, for the hit tests, the
// PDF drawing and the next pass.
//
// TMetaFileDrawing::DrawMetaFileFromNetwork (metafile_drawing.h) runs it on
// the drawing surface; tests run it on a recording canvas.

#include "engineering/canvas.h"
#include "items/drawing_extent.h"
#include "network/network_types.h"

namespace corvane {

class TNetwork;

// Which layers a pass draws: all of them; the drawing alone, without the two
// marks that follow the mouse (the rubber band from the current node and the
// selection outline), which it draws last; or those marks alone. The drawing
// followed by the marks gives the same pixels as all of them. Only the
// drawing stores positions in the network.
enum class TDrawingPassLayers { All, Drawing, Marks };

struct TDrawingPassOptions {
  bool ResultsMode = false;
  bool ShowGridLines = true;
  bool Animate = false;
  int AnimateId = 0;
  bool DrawBackgroundImages = true;
  // True while the edit grid is open: its current node or pipe gets an
  // orange band.
  bool EditGridShowing = false;
  // True while results mode shows a solution that was not verified, which
  // the user chose to see: it is coloured as a verified one is.
  bool InvalidSolutionShown = false;
  TDrawingPassLayers Layers = TDrawingPassLayers::All;
};

// The surface the pass draws on: its size and grid spacing, and where the
// zoom markers of the background images were last drawn (written by the
// pass; the last image's markers stay).
struct TDrawingSurfaceFrame {
  int Width = kDrawingAreaMaxX;
  int Height = kDrawingAreaMaxY;
  int XGridSpacing = 40;
  int YGridSpacing = 40;
  int ZoomInX = 0;
  int ZoomInY = 0;
  int ZoomOutX = 0;
  int ZoomOutY = 0;
};

void DrawNetworkOnCanvas(ICanvas& Canvas, TNetwork& TheNetwork, TNetworkStates TheNetworkStates,
                         const TDrawingPassOptions& Options, TDrawingSurfaceFrame& Surface);

// Constants of the pass.
inline constexpr TColor kPassYellow = 0x00FFFF;
inline constexpr TColor kPassOrange = 0x3CA7FC;
inline constexpr TColor kPassPale = 0xE7E9C9;
inline constexpr TColor kPassRed = 0x0000FF;
inline constexpr TColor kPassBlue = 0xFF0000;
inline constexpr TColor kPassSilver = 0xC0C0C0;
inline constexpr TColor kPassGrey = 0x808080;
inline constexpr TColor kPassBlack = 0x000000;

// Drawing units kept free in front of the end node for a component symbol,
// by component image 0 to 19.
inline constexpr int kComponentImageClearances[20] = {6, 6, 6, 6, 6, 6, 8, 3, 3, 3, 3, 3, 3, 4, 4, 6, 6, 6, 6, 8};

}  // namespace corvane
