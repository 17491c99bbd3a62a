#pragma once

// The network drawn straight onto the screen: the drawing pass paints through
// a TPainterCanvas into a raster image of the view's pixels, with no picture
// recorded in between. The pixels are those the recorded picture of the
// drawing surface (metafile_drawing.h) gives when it is replayed onto a
// raster image at the same view: 1-pixel lines are drawn by Qt as the replay
// draws them, and what lies outside the pixels drawn is skipped before it
// reaches the painter.
//
// A view shows the surface scaled by Scale pixels per drawing unit, with the
// drawing point (OffsetX, OffsetY) at its top-left pixel; the surface's
// top-left corner lands on the pixel (Trunc(-OffsetX x Scale),
// Trunc(-OffsetY x Scale)). Two views of one scale therefore differ by a
// whole number of pixels, so a scrolled image keeps its pixels.

#include <QPicture>
#include <QRect>
#include <QTransform>
#include <optional>

#include "engineering/canvas.h"
#include "network_drawing_pass.h"

class QPaintDevice;

namespace corvane {

class TNetwork;
class TPictureCache;
class TTextCache;

struct TScreenView {
  double Scale = 1.0;
  int OffsetX = 0;
  int OffsetY = 0;
  friend bool operator==(const TScreenView&, const TScreenView&) = default;
};

// The pen, brush and font a pass leaves on its canvas; the marks drawn after
// the drawing start from them, as they do in a pass of all layers.
struct TCanvasState {
  TPen Pen;
  TBrush Brush;
  TFont Font;
  std::optional<TRect> Clip;
};

// Drawing units to the view's pixels.
QTransform ScreenTransform(const TScreenView& view);

// The pixel of the view at which the surface's top-left corner lands.
QPoint ScreenOrigin(const TScreenView& view);

// What one pass needs besides the view: the network, the interaction state,
// the options, the surface's frame (its size and grid; the pass writes the
// zoom markers into it), the decoded pictures and the text laid out by
// earlier passes.
struct TScreenPass {
  TNetwork* Network = nullptr;
  const TNetworkStates* States = nullptr;
  TDrawingPassOptions Options;
  TDrawingSurfaceFrame* Frame = nullptr;
  TPictureCache* Pictures = nullptr;
  TTextCache* Texts = nullptr;
};

// Fills the pixels `area` of the device (a raster image or pixmap) white and
// runs the drawing pass into them, as the view shows the surface. The whole
// pass runs, so every position it stores in the network is stored; only the
// pixels of `area` change. Gives the canvas state the pass left.
TCanvasState DrawNetworkOnScreen(QPaintDevice& device, const QRect& area, const TScreenView& view,
                                 const TScreenPass& pass);

// Records the marks layers (Options.Layers is set to Marks), started from the
// state the drawing left, into a picture in drawing units clipped to the
// surface; replayed at a view it gives the pixels a pass of all layers draws
// there.
QPicture RecordNetworkMarks(const TScreenPass& pass, const TCanvasState& start);

}  // namespace corvane
