#pragma once

// The arithmetic of the drawing view: pixels of the view and drawing units,
// the zoom list, rescaling about the view's centre and zoom to fit. Plain
// integers and reals, so the rules are tested without a window.

#include <array>
#include <string>

#include "items/drawing_extent.h"

namespace corvane {

// The drawing surface in drawing units.
inline constexpr int kDrawingWidth = kDrawingAreaMaxX;
inline constexpr int kDrawingHeight = kDrawingAreaMaxY;

// The zoom list; entry 9 is "100%".
inline constexpr std::array<const char*, 16> kZoomEntries = {"10%",  "20%",  "30%",  "40%",  "50%",  "60%",
                                                             "70%",  "80%",  "90%",  "100%", "125%", "150%",
                                                             "200%", "250%", "300%", "400%"};
inline constexpr int kZoomEntry100 = 9;

// The scale of a zoom entry's text: the text without its last character read
// as a number (with the program's decimal mark), divided by 100; 1.0 when it
// cannot be read.
double ZoomScaleFromEntryText(const std::string& text);

// Pixel -> drawing unit: offset + Trunc(pixel / scale).
int DrawingFromPixel(int offset, double scale, int pixel);
// Drawing unit -> pixel: (unit - offset) x scale, truncated.
int PixelFromDrawing(int offset, double scale, int unit);

// The offset that centres a view of `visible` pixels on a surface side.
int CentredOffset(int surfaceSide, int visible, double scale);

// The offset after a change of scale that keeps the view's centre in place.
int RescaledOffset(int offset, int visible, double oldScale, double newScale);

struct TScrollBarSetting {
  int PageSize = 0;
  int Position = 0;
};
// The scroll bar (0 .. maximum) for a view of `visible` pixels whose left or
// top edge shows drawing unit `offset` on a side of `surfaceSide` units.
TScrollBarSetting ScrollBarFor(int offset, int visible, double scale, int maximum, int surfaceSide);
// The offset a scroll bar position stands for.
int OffsetFromScrollPosition(int position, int maximum, int surfaceSide);

// The zoom entry for a ratio of zoom to fit (never above "100%").
int ZoomEntryForRatio(double ratio);

struct TZoomToFit {
  int Entry = kZoomEntry100;
  int OffsetX = 0;
  int OffsetY = 0;
};
// Zoom to fit of the extents (x1, y1)-(x2, y2) in a view of the given pixels.
TZoomToFit ZoomToFit(int x1, int y1, int x2, int y2, int visibleWidth, int visibleHeight);

// A place of the information panel, in pixels of the view.
struct TPanelPlace {
  int Left = 0;
  int Top = 0;
};
// Beside the cursor (X, Y): X + 11 (X + 30 in the individual pick), Y + 14;
// left of the cursor when the panel would pass the view's right edge less 20,
// and up to 10 pixels above the view's bottom when it would pass that edge.
TPanelPlace InfoPanelBesideCursor(int X, int Y, int Width, int Height, int ViewWidth, int ViewHeight,
                                  bool IndividualPick);
// The place moved inside the view and, where that brings the panel over the
// cursor's pixel, to the free side of the cursor: left, right, below, above,
// or (a panel too big for any) beside it on the wider side.
TPanelPlace InfoPanelInView(TPanelPlace Place, int X, int Y, int Width, int Height, int ViewWidth, int ViewHeight);

}  // namespace corvane
