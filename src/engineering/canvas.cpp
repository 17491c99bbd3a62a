/*
 * Implements the public drawing calls of ICanvas, each of which ends in a virtual Do method of the
 * back end. The pen position and clip rectangle are recorded here first, so they read the same on
 * every back end. Empty point lists and null pictures stop here. Rectangles are passed on with
 * their corners as given, so ordering them is left to the back end.
 */
#include "canvas.h"

#include <algorithm>
#include <cstdlib>

namespace corvane {

TRect NormalizedRect(const TRect& rect) {
  return TRect{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right),
               std::max(rect.Top, rect.Bottom)};
}

int FontPixelSize(const TFont& font) {
  // Worked out in 64 bits from the size's magnitude (that of the most
  // negative size too), so that no size overflows.
  const long long size = std::llabs(static_cast<long long>(font.Size));
  // Adding 36, half of 72, rounds to the nearest pixel: size 8 at 96 per inch gives (768 + 36) /
  // 72 = 11. Size 0 comes to 0 and is raised to 1.
  const long long scaled = size * std::max(font.PixelsPerInch, 1);
  return static_cast<int>(std::clamp<long long>((scaled + 36) / 72, 1, kLargestFontPixelSize));
}

void ICanvas::MoveTo(int x, int y) {
  penPos_ = TPoint{x, y};
  DoMoveTo(penPos_);
}

void ICanvas::LineTo(int x, int y) {
  // The old position is saved before it is overwritten, since the back end needs both ends of the
  // line.
  const TPoint from = penPos_;
  penPos_ = TPoint{x, y};
  DoLineTo(from, penPos_);
}

void ICanvas::Rectangle(int x1, int y1, int x2, int y2) { DoRectangle(TRect{x1, y1, x2, y2}); }

void ICanvas::Ellipse(int x1, int y1, int x2, int y2) { DoEllipse(TRect{x1, y1, x2, y2}); }

void ICanvas::Polygon(std::span<const TPoint> points) {
  if (!points.empty()) DoPolygon(points);
}

void ICanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  DoChord(TRect{x1, y1, x2, y2}, TPoint{x3, y3}, TPoint{x4, y4});
}

void ICanvas::Polyline(std::span<const TPoint> points) {
  if (!points.empty()) DoPolyline(points);
}

void ICanvas::PolyBezier(std::span<const TPoint> points) {
  if (!points.empty()) DoPolyBezier(points);
}

void ICanvas::ClosedPolyBezier(std::span<const TPoint> points) {
  if (!points.empty()) DoClosedPolyBezier(points);
}

void ICanvas::FillRect(const TRect& rect) { DoFillRect(rect); }

void ICanvas::StretchDraw(const TRect& rect, const TCanvasPicture& picture) {
  if (picture.Picture != nullptr) DoStretchDraw(rect, picture);
}

void ICanvas::GradientFillVertical(const TRect& rect, TColor TopColor, TColor BottomColor) {
  DoGradientFillVertical(rect, TopColor, BottomColor);
}

void ICanvas::TextOut(int x, int y, const std::string& text) { DoTextOut(x, y, text); }

void ICanvas::SetClipRect(const TRect& rect) {
  clipRect_ = rect;
  DoSetClipRect(rect);
}

void ICanvas::ClearClipRect() {
  clipRect_.reset();
  DoClearClipRect();
}

}  // namespace corvane
