#pragma once

// Rounded outlines of the symbols, drawn as cubic Bezier curves: the
// ellipse-like curve of a box and the rounded body of the sphere tank. Every
// point of a curve is turned about the centre of its box first; a positive
// angle turns anticlockwise on the screen.

#include <vector>

#include "engineering/canvas.h"

namespace corvane {

// Result = Centre + (Round(dx c + dy s), Round(-dx s + dy c)) with
// (dx, dy) = Point - Centre, s = sin Angle, c = cos Angle. An angle that
// gives no finite result leaves Result = Point.
void TurnPointAbout(TPoint Point, TPoint Centre, TPoint& Result, double Angle);

// The ellipse-like curve of the box (x1, y1)-(x2, y2): with
// k = Round(|y2 - y1| x 0.654), C = (x1 + (x2 - x1) div 2, y1 + (y2 - y1) div 2 - 1)
// and e = x2 - 1 the seven points (x1, C.y), (x1, C.y - k), (e, C.y - k),
// (e, C.y), (e, C.y + k), (x1, C.y + k), (x1, C.y), each turned about C by
// Angle: two cubic arcs, the upper and the lower half. Outlined with the
// current pen.
void DrawBezierEllipse(ICanvas& Canvas, int x1, int y1, int x2, int y2, double Angle);

// The same curve as a closed shape, outlined with the current pen and filled
// with the current brush (a clear brush fills nothing). Color is not used.
void FillBezierShape(ICanvas& Canvas, int x1, int y1, int x2, int y2, double Angle, TColor Color);

// FillBezierShape with the canvas's current pen and brush: the pen colour is
// set to Color and at once back, so Color does not reach the drawing.
void FillBezierShapeWithColor(ICanvas& Canvas, int x1, int y1, int x2, int y2, double Angle, TColor Color);

// Removes Points[FromIndex] to Points[ToIndex] inclusive; the later points
// move down. A range that does not lie within the points removes nothing.
void DeletePointRange(std::vector<TPoint>& Points, int FromIndex, int ToIndex);

// A rounded box of four cubic arcs with the part below a chord filled in
// Color (the liquid of the sphere tank on the isometric grid). With
// kv = Round(|y2 - y1| x 0.85), kh = Round(|x2 - x1| x 0.65), C as for the
// ellipse and e = x2 - 1 the thirteen points (x1, C.y), (x1, y2 - kv),
// (x2 - kh, y1), (C.x, y1), (x1 + kh, y1), (e, y2 - kv), (e, C.y),
// (e, y1 + kv), (x1 + kh, y2), (C.x, y2), (x2 - kh, y2), (x1, y1 + kv),
// (x1, C.y), each turned about C by Angle.
// Brush and pen colour Color, brush solid: the filled part is one polygon,
// the curve walked from the chord's first end to its second in steps of an
// eighth of an arc, closed on its first point. The chord runs from the
// middle of the upper left arc to a quarter into the lower right arc when
// Angle >= 0, and from the middle of the upper right arc to three quarters
// into the lower left arc when Angle < 0, so that the surface lies near
// level once the body is turned. Then the pen colour is set back and the
// thirteen-point curve is outlined over the fill.
void DrawRoundedBodyWithFill(ICanvas& Canvas, int x1, int y1, int x2, int y2, double Angle, TColor Color);

}  // namespace corvane
