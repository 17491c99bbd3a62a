/*
 * Builds symbol outlines as integer Bezier points in screen coordinates, turns them about their
 * box's centre and hands them to the canvas. The two-arc ellipse helper feeds both the outline and
 * the fill functions, while the rounded body lays out its own four arcs and samples them into a
 * polygon for the partly filled area. Points are turned before any sampling or drawing, so outline
 * and fill share the same rounded control points. Nothing is kept between calls except what is set
 * on the canvas.
 */
#include "bezier_shapes.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "rounding.h"

namespace corvane {
namespace {

TPoint BoxCentre(int x1, int y1, int x2, int y2) { return TPoint{x1 + (x2 - x1) / 2, y1 + (y2 - y1) / 2 - 1}; }

// Writing back into the same element works because TurnPointAbout takes its point by value. Equal
// first and last points turn alike, so a closed curve stays closed.
template <std::size_t N>
void TurnAll(std::array<TPoint, N>& points, TPoint centre, double Angle) {
  for (TPoint& p : points) TurnPointAbout(p, centre, p, Angle);
}

std::array<TPoint, 7> EllipseCurve(int x1, int y1, int x2, int y2, double Angle) {
  // An arc whose two control points lie k from its ends bulges by 3/4 k, here about 0.49 of the
  // height. A height of 20 gives k = 13 and a bulge of 9.75.
  const int k = RoundInt(std::abs(static_cast<double>(y2) - y1) * 0.654);
  const TPoint c = BoxCentre(x1, y1, x2, y2);
  const int e = x2 - 1;
  std::array<TPoint, 7> points = {TPoint{x1, c.Y},    TPoint{x1, c.Y - k}, TPoint{e, c.Y - k}, TPoint{e, c.Y},
                                  TPoint{e, c.Y + k}, TPoint{x1, c.Y + k}, TPoint{x1, c.Y}};
  TurnAll(points, c, Angle);
  return points;
}

constexpr int kArcSteps = 8;
// The chord's first end and the length of the filled walk, in arcs along the
// closed four-arc curve (arc 0 runs from the left middle to the top).
constexpr double kChordStartLevelOrUp = 2.25;
constexpr double kChordStartDown = 1.5;
constexpr double kFilledArcs = 2.25;
// 2.25 x 8 = 18 steps. The cast truncates, so a length that is not a whole number of steps would
// end the walk early.
constexpr int kFillSteps = static_cast<int>(kFilledArcs * kArcSteps);

// The point at `u` arcs along the closed curve of four cubic arcs.
TPoint CurvePoint(const std::array<TPoint, 13>& points, double u) {
  int arc = static_cast<int>(std::floor(u));
  // Taken before the arc number wraps: u = 4.5 gives t = 0.5 on arc 0. Wrapping first would leave
  // t at 4.5, off the curve.
  double t = u - arc;
  arc %= 4;
  const TPoint& p0 = points[3 * arc];
  const TPoint& p1 = points[3 * arc + 1];
  const TPoint& p2 = points[3 * arc + 2];
  const TPoint& p3 = points[3 * arc + 3];
  const double s = 1 - t;
  const double b0 = s * s * s;
  const double b1 = 3 * s * s * t;
  const double b2 = 3 * s * t * t;
  const double b3 = t * t * t;
  return TPoint{RoundInt(b0 * p0.X + b1 * p1.X + b2 * p2.X + b3 * p3.X),
                RoundInt(b0 * p0.Y + b1 * p1.Y + b2 * p2.Y + b3 * p3.Y)};
}

}  // namespace

void TurnPointAbout(TPoint Point, TPoint Centre, TPoint& Result, double Angle) {
  const double dx = static_cast<double>(Point.X) - Centre.X;
  const double dy = static_cast<double>(Point.Y) - Centre.Y;
  const double s = std::sin(Angle);
  const double c = std::cos(Angle);
  int x = 0;
  int y = 0;
  // Both offsets must round, or the point stays wholly unturned rather than half moved.
  if (!RoundToInt(dx * c + dy * s, x) || !RoundToInt(-dx * s + dy * c, y)) {
    Result = Point;
    return;
  }
  Result = TPoint{Centre.X + x, Centre.Y + y};
}

void DrawBezierEllipse(ICanvas& Canvas, int x1, int y1, int x2, int y2, double Angle) {
  const std::array<TPoint, 7> points = EllipseCurve(x1, y1, x2, y2, Angle);
  Canvas.PolyBezier(points);
}

void FillBezierShape(ICanvas& Canvas, int x1, int y1, int x2, int y2, double Angle, TColor) {
  const std::array<TPoint, 7> points = EllipseCurve(x1, y1, x2, y2, Angle);
  Canvas.ClosedPolyBezier(points);
}

void FillBezierShapeWithColor(ICanvas& Canvas, int x1, int y1, int x2, int y2, double Angle, TColor Color) {
  const TColor previous = Canvas.Pen.Color;
  Canvas.Pen.Color = Color;
  Canvas.Pen.Color = previous;
  FillBezierShape(Canvas, x1, y1, x2, y2, Angle, Color);
}

void DeletePointRange(std::vector<TPoint>& Points, int FromIndex, int ToIndex) {
  // The order matters: once ToIndex is known not to be negative, its cast to an unsigned size is
  // sound. An empty vector fails the last test.
  if (FromIndex < 0 || ToIndex < FromIndex || static_cast<std::size_t>(ToIndex) >= Points.size()) return;
  Points.erase(Points.begin() + FromIndex, Points.begin() + ToIndex + 1);
}

void DrawRoundedBodyWithFill(ICanvas& Canvas, int x1, int y1, int x2, int y2, double Angle, TColor Color) {
  // Both factors exceed one half, so distances are taken from the opposite edge: for y 0 to 20, kv
  // = 17 puts the upper control points at y = 3.
  const int kv = RoundInt(std::abs(static_cast<double>(y2) - y1) * 0.85);
  const int kh = RoundInt(std::abs(static_cast<double>(x2) - x1) * 0.65);
  const TPoint c = BoxCentre(x1, y1, x2, y2);
  const int e = x2 - 1;
  std::array<TPoint, 13> points = {TPoint{x1, c.Y},     TPoint{x1, y2 - kv}, TPoint{x2 - kh, y1}, TPoint{c.X, y1},
                                   TPoint{x1 + kh, y1}, TPoint{e, y2 - kv},  TPoint{e, c.Y},      TPoint{e, y1 + kv},
                                   TPoint{x1 + kh, y2}, TPoint{c.X, y2},     TPoint{x2 - kh, y2}, TPoint{x1, y1 + kv},
                                   TPoint{x1, c.Y}};
  TurnAll(points, c, Angle);

  const TColor previous = Canvas.Pen.Color;
  // The brush keeps this colour and style after the call; the pen colour is put back.
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = TBrushStyle::Solid;
  Canvas.Pen.Color = Color;
  const double start = Angle >= 0 ? kChordStartLevelOrUp : kChordStartDown;
  // Holds 19 sampled points, both ends included, plus the closing one, whose straight edge is the
  // chord.
  std::array<TPoint, kFillSteps + 2> fill;
  for (int i = 0; i <= kFillSteps; ++i) {
    fill[static_cast<std::size_t>(i)] = CurvePoint(points, start + static_cast<double>(i) / kArcSteps);
  }
  fill.back() = fill.front();
  Canvas.Polygon(fill);

  Canvas.Pen.Color = previous;
  Canvas.PolyBezier(points);
}

}  // namespace corvane
