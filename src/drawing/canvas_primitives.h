#pragma once

// The smallest drawing routines: boxes, dots and circles, the outline of an
// isometric selection, the two arrow heads and the zoom markers. Each sets the
// pen and brush properties it names and leaves them so; the others are used
// as the canvas has them. The selection geometry itself is in
// engineering/isometric.h.

#include "engineering/canvas.h"

namespace corvane {

// Brush Color, solid; pen width 0, pen Color; the rectangle; then the brush
// style clear.
void DrawFilledRectangle(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color);

// Brush Color, clear; pen width 0, pen Color; the circle's ellipse.
void DrawCircleOutline(ICanvas& Canvas, int x, int y, int Radius, TColor Color);

// The square (x - HalfSize, y - HalfSize)-(x + HalfSize, y + HalfSize) with
// the current pen and brush.
void DrawSquareAboutCentre(ICanvas& Canvas, int x, int y, int HalfSize);

// Pen Color and PenStyle, brush Color and BrushStyle (pen width unchanged).
void DrawStyledRectangle(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color, TPenStyle PenStyle,
                         TBrushStyle BrushStyle);

// Pen Color and PenStyle, brush Color and BrushStyle; the open polyline
// 1, 2, 3, 4, 1 (an outline; nothing is filled).
void DrawStyledQuadrilateral(ICanvas& Canvas, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4,
                             TColor Color, TPenStyle PenStyle, TBrushStyle BrushStyle);

// Pen width 0, pen PenColor, brush FillColor, solid; the filled triangle
// with its tip on (x2, y2), pointing along the line from (x1, y1), its base
// HalfWidth x LengthFactor back from the tip and 2 x HalfWidth wide. With
// IsoSwitchAngle not 0 on a line that is neither level nor vertical, the
// base corners are turned onto the isometric plane of slope IsoAngle. A tip
// on the start point draws nothing.
void DrawFilledArrowHead(ICanvas& Canvas, int x1, int y1, int x2, int y2, int HalfWidth, double LengthFactor,
                         TColor FillColor, TColor PenColor, double IsoSwitchAngle, double IsoAngle);

// Pen PenColor (width unchanged), brush FillColor, solid; the two strokes
// from the tip (x2, y2) to the base corners of the same head.
void DrawOpenArrowHead(ICanvas& Canvas, int x1, int y1, int x2, int y2, int HalfWidth, double LengthFactor,
                       TColor FillColor, TColor PenColor);

// Brush Color, solid; pen width 0, pen Color; the circle's ellipse.
void DrawFilledDot(ICanvas& Canvas, int x, int y, int Radius, TColor Color);

// DrawFilledDot, then with pen width 5 in red a plus sign (the zoom-in
// marker) or a minus sign (zoom-out) inset by Round(Radius x 0.5).
void DrawZoomInMarker(ICanvas& Canvas, int x, int y, int Radius, TColor Color);
void DrawZoomOutMarker(ICanvas& Canvas, int x, int y, int Radius, TColor Color);

}  // namespace corvane
