/*
 * Draws small shapes directly on an ICanvas. The routines set the pen and brush properties they
 * need, issue their drawing calls and put nothing back, so the canvas itself carries state from
 * one call to the next. Both arrow heads take their corners from ArrowBase and differ only in how
 * they join them to the tip and in the isometric turn. The zoom markers paint the filled dot first
 * and add their strokes over it.
 */
#include "canvas_primitives.h"

#include <array>
#include <cmath>

#include "rounding.h"
#include "symbol_projection.h"

namespace corvane {
namespace {

constexpr TColor kRed = 0x0000FF;

// Pen and brush get the same colour, so a solid shape shows no separate border, while with a clear
// brush only the pen's outline remains.
void SetBrushAndThinPen(ICanvas& Canvas, TColor Color, TBrushStyle BrushStyle) {
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = BrushStyle;
  Canvas.Pen.Width = 0;
  Canvas.Pen.Color = Color;
}

struct TArrowBase {
  TPoint A;
  TPoint C;
};

// The base corners of an arrow head on the line from (x1, y1) to its tip
// (x2, y2); false when the tip is on the start point.
bool ArrowBase(int x1, int y1, int x2, int y2, int HalfWidth, double LengthFactor, TArrowBase& base) {
  // The conversion to double comes before the subtraction, so coordinates far apart cannot
  // overflow int.
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  const double d = std::sqrt(dx * dx + dy * dy);
  // A zero length would divide by zero below, and a factor that is not finite would reach
  // RoundInt. On false, base is left untouched.
  if (d == 0 || !std::isfinite(LengthFactor)) return false;
  // For a line from (0, 0) to (10, 0) with HalfWidth 3 and LengthFactor 2, back is 6, the base
  // centre (4, 0) and the normal (0, -3), so A is (4, -3) and C is (4, 3).
  const double back = HalfWidth * LengthFactor;
  const int bx = x2 - RoundInt(back * dx / d);
  const int by = y2 - RoundInt(back * dy / d);
  const int nx = RoundInt(HalfWidth * (dy / d));
  const int ny = RoundInt(HalfWidth * (-dx / d));
  base = TArrowBase{TPoint{bx + nx, by + ny}, TPoint{bx - nx, by - ny}};
  return true;
}

void DrawMarkerStrokes(ICanvas& Canvas, int x, int y, int Radius, bool vertical) {
  // Radius 10 gives h = 5, so the strokes run from 5 before the centre to 5 after it and stay
  // inside the dot.
  const int h = RoundInt(Radius * 0.5);
  Canvas.Pen.Width = 5;
  Canvas.Pen.Color = kRed;
  Canvas.MoveTo(x - Radius + h, y);
  Canvas.LineTo(x + Radius - h, y);
  if (vertical) {
    Canvas.MoveTo(x, y - Radius + h);
    Canvas.LineTo(x, y + Radius - h);
  }
}

}  // namespace

void DrawFilledRectangle(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color) {
  SetBrushAndThinPen(Canvas, Color, TBrushStyle::Solid);
  Canvas.Rectangle(x1, y1, x2, y2);
  Canvas.Brush.Style = TBrushStyle::Clear;
}

void DrawCircleOutline(ICanvas& Canvas, int x, int y, int Radius, TColor Color) {
  SetBrushAndThinPen(Canvas, Color, TBrushStyle::Clear);
  Canvas.Ellipse(x - Radius, y - Radius, x + Radius, y + Radius);
}

void DrawSquareAboutCentre(ICanvas& Canvas, int x, int y, int HalfSize) {
  Canvas.Rectangle(x - HalfSize, y - HalfSize, x + HalfSize, y + HalfSize);
}

void DrawStyledRectangle(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color, TPenStyle PenStyle,
                         TBrushStyle BrushStyle) {
  Canvas.Pen.Color = Color;
  Canvas.Pen.Style = PenStyle;
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = BrushStyle;
  Canvas.Rectangle(x1, y1, x2, y2);
}

void DrawStyledQuadrilateral(ICanvas& Canvas, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                             TColor Color, TPenStyle PenStyle, TBrushStyle BrushStyle) {
  Canvas.Pen.Color = Color;
  Canvas.Pen.Style = PenStyle;
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = BrushStyle;
  // The first corner is repeated because a polyline does not close itself.
  const std::array<TPoint, 5> outline = {TPoint{x1, y1}, TPoint{x2, y2}, TPoint{x3, y3}, TPoint{x4, y4},
                                         TPoint{x1, y1}};
  Canvas.Polyline(outline);
}

void DrawFilledArrowHead(ICanvas& Canvas, int x1, int y1, int x2, int y2, int HalfWidth, double LengthFactor,
                         TColor FillColor, TColor PenColor, double IsoSwitchAngle, double IsoAngle) {
  Canvas.Pen.Width = 0;
  Canvas.Pen.Color = PenColor;
  Canvas.Brush.Style = TBrushStyle::Solid;
  Canvas.Brush.Color = FillColor;
  TArrowBase base;
  // Pen and brush are already set here, so a head that is not drawn still changes the canvas.
  if (!ArrowBase(x1, y1, x2, y2, HalfWidth, LengthFactor, base)) return;
  if (IsoSwitchAngle != 0 && x2 != x1 && y2 != y1) {
    // The corners are bx + nx and bx - nx, so their sum is even and the halving gives back the
    // base centre exactly.
    const int mx = (base.A.X + base.C.X) / 2;
    const int my = (base.A.Y + base.C.Y) / 2;
    const double t = LineAngle(x1, y1, x2, y2);
    RotateThenProjectSymbolPoint(base.A.X, base.A.Y, mx, my, -t, IsoAngle);
    RotateThenProjectSymbolPoint(base.C.X, base.C.Y, mx, my, -t, IsoAngle);
    // The corner with the smaller Y moves one unit further that way; when both are level, C is the
    // one that moves.
    if (base.A.Y < base.C.Y) {
      --base.A.Y;
    } else {
      --base.C.Y;
    }
  }
  const std::array<TPoint, 3> head = {TPoint{x2, y2}, base.A, base.C};
  Canvas.Polygon(head);
}

void DrawOpenArrowHead(ICanvas& Canvas, int x1, int y1, int x2, int y2, int HalfWidth, double LengthFactor,
                       TColor FillColor, TColor PenColor) {
  Canvas.Pen.Color = PenColor;
  Canvas.Brush.Style = TBrushStyle::Solid;
  Canvas.Brush.Color = FillColor;
  TArrowBase base;
  if (!ArrowBase(x1, y1, x2, y2, HalfWidth, LengthFactor, base)) return;
  Canvas.MoveTo(x2, y2);
  Canvas.LineTo(base.A.X, base.A.Y);
  Canvas.MoveTo(x2, y2);
  Canvas.LineTo(base.C.X, base.C.Y);
}

void DrawFilledDot(ICanvas& Canvas, int x, int y, int Radius, TColor Color) {
  SetBrushAndThinPen(Canvas, Color, TBrushStyle::Solid);
  Canvas.Ellipse(x - Radius, y - Radius, x + Radius, y + Radius);
}

void DrawZoomInMarker(ICanvas& Canvas, int x, int y, int Radius, TColor Color) {
  DrawFilledDot(Canvas, x, y, Radius, Color);
  DrawMarkerStrokes(Canvas, x, y, Radius, true);
}

void DrawZoomOutMarker(ICanvas& Canvas, int x, int y, int Radius, TColor Color) {
  DrawFilledDot(Canvas, x, y, Radius, Color);
  DrawMarkerStrokes(Canvas, x, y, Radius, false);
}

}  // namespace corvane
