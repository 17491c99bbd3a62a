/*
 * Paints small node pictures onto a canvas from hard-coded point offsets. A picture is reached by
 * index through one of two dispatch tables, or called directly. It bundles its arguments in a
 * TFrame, which projects each offset and passes the finished points to the canvas. Shapes are
 * painted in the order written, so later ones cover earlier ones. The canvas pen and brush carry
 * the colours between the helpers, must be set before a shape is drawn, and are left changed on
 * return.
 */
#include "tank_symbols.h"

#include <array>
#include <cmath>
#include <initializer_list>

#include "bezier_shapes.h"
#include "symbol_projection.h"

namespace corvane {
namespace {

// The first ray of a spray takes this grey; end pressures 6 and 8 use it for the other four as
// well.
constexpr TColor kRayGrey = 0x808080;
constexpr TColor kRayGreyLight = 0x838383;
// The longest list here has 8 points, the line of tank 5. A longer list than this limit loses its
// tail silently in ProjectAll, so raise it before adding one.
constexpr std::size_t kTankMaxPoints = 12;

// One drawing of a picture: where it stands and how it is projected.
struct TFrame {
  // Held by reference, so pen and brush changes made through the frame or through the caller's
  // Canvas are the same changes.
  ICanvas& Canvas;
  int X;
  int Y;
  double IsoAngle;
  double Angle;
  double Scale;

  // The centre is placed at its unscaled offset and only distances from it grow. With the node at
  // (100, 50), centre (0, -1), Scale 2 and no angles, the offset (10, 6) becomes (110, 56), lies
  // (10, 7) from (100, 49), and ends at (120, 63). Parts that must stay joined at every scale
  // therefore need the same centre.
  TPoint Project(TPoint offset, TPoint centre) const {
    TPoint p{X + offset.X, Y + offset.Y};
    ProjectSymbolPoint(p.X, p.Y, X + centre.X, Y + centre.Y, IsoAngle, Angle, Scale);
    return p;
  }

  // The offsets projected about the centre into `points`; their count.
  std::size_t ProjectAll(std::initializer_list<TPoint> offsets, TPoint centre,
                         std::array<TPoint, kTankMaxPoints>& points) const {
    std::size_t n = 0;
    for (const TPoint& offset : offsets) {
      if (n == points.size()) break;
      points[n++] = Project(offset, centre);
    }
    return n;
  }

  void Filled(TPoint centre, std::initializer_list<TPoint> offsets) const {
    std::array<TPoint, kTankMaxPoints> points;
    const std::size_t n = ProjectAll(offsets, centre, points);
    // The array is larger than the list, so the span is cut to the n points that were filled in.
    Canvas.Polygon(std::span<const TPoint>(points.data(), n));
  }

  void Line(TPoint centre, std::initializer_list<TPoint> offsets) const {
    std::array<TPoint, kTankMaxPoints> points;
    const std::size_t n = ProjectAll(offsets, centre, points);
    Canvas.Polyline(std::span<const TPoint>(points.data(), n));
  }

  // Both ends are projected separately before drawing, and the ray takes whatever pen is current.
  void Ray(TPoint centre, TPoint from, TPoint to) const {
    const TPoint a = Project(from, centre);
    const TPoint b = Project(to, centre);
    Canvas.MoveTo(a.X, a.Y);
    Canvas.LineTo(b.X, b.Y);
  }
};

void SetThinPenAndBrush(ICanvas& Canvas, TColor BrushColor, TColor PenColor) {
  Canvas.Pen.Width = 0;
  Canvas.Pen.Color = PenColor;
  Canvas.Brush.Color = BrushColor;
  Canvas.Brush.Style = TBrushStyle::Solid;
}

// Leaves the pen width as the caller had it, unlike SetThinPenAndBrush, so the outline follows the
// width already on the canvas.
void SetPenColorAndBrush(ICanvas& Canvas, TColor BrushColor, TColor PenColor) {
  Canvas.Pen.Color = PenColor;
  Canvas.Brush.Color = BrushColor;
  Canvas.Brush.Style = TBrushStyle::Solid;
}

// Tank 0's liquid and walls; the right wall ends one unit higher, as the
// last point of a line is not drawn.
void DrawOpenTank(const TFrame& f) {
  // The centre is midway between the wall tops at -8 and the floor at 6, so the tank grows equally
  // up and down. The liquid stops at -4, leaving four units of empty wall.
  const TPoint c{0, -1};
  f.Filled(c, {{-10, -4}, {-10, 6}, {10, 6}, {10, -4}});
  f.Line(c, {{-10, -8}, {-10, 6}, {10, 6}, {10, -9}});
}

// Tanks 2 and 3 without their bottom: liquid, shell and top head.
void DrawVesselShell(const TFrame& f) {
  // Tanks 2 and 3 add their bottoms about this same centre. A different one would pull the bottom
  // away from the edge at y = 12 as soon as Scale is not 1.
  const TPoint c{0, -1};
  f.Filled(c, {{-10, -9}, {-10, 12}, {10, 12}, {10, -9}});
  f.Line(c, {{-10, -13}, {-10, 12}, {10, 12}, {10, -13}});
  f.Line(c, {{-10, -13}, {10, -13}, {7, -16}, {-7, -16}, {-10, -13}});
}

int SphereRadius(double Scale) {
  // The radius grows in steps and more slowly than the scale: Scale 2 gives 20, not 24. Each upper
  // limit belongs to its own step, so 1.5 gives 16 and 1.6 gives 20.
  if (Scale <= 1) return 12;
  if (Scale <= 1.5) return 16;
  if (Scale <= 2) return 20;
  if (Scale <= 2.5) return 24;
  if (Scale <= 3) return 28;
  if (Scale <= 4) return 32;
  return 12;  // above 4, and a scale that is not a number
}

// The circle of end pressures 5 to 8, over the inner ends of the rays.
void DrawSprayCircle(const TFrame& f, TColor BrushColor, TColor PenColor) {
  // Opposite corners of the circle's box are projected instead of its outline. At Scale 2 with no
  // angles they move from 7 to 14 units from the node.
  TPoint a{f.X - 7, f.Y - 7};
  TPoint b{f.X + 7, f.Y + 7};
  // The corners are projected with the size of IsoAngle only; its sign returns below as the sign
  // of the angle given to the Bezier shape.
  const double isoAngle = std::fabs(f.IsoAngle);
  ProjectSymbolPoint(a.X, a.Y, f.X, f.Y, isoAngle, f.Angle, f.Scale);
  ProjectSymbolPoint(b.X, b.Y, f.X, f.Y, isoAngle, f.Angle, f.Scale);
  // The rays leave a grey pen on the canvas, so the outline colour has to be set here, after them.
  SetPenColorAndBrush(f.Canvas, BrushColor, PenColor);
  // The choice rests on Angle alone. With Angle 0 the shear adds no slant, so an upright ellipse
  // fits the box, narrowed by cos(IsoAngle) when that is not 0.
  if (f.Angle == 0) {
    f.Canvas.Ellipse(a.X, a.Y, b.X, b.Y);
  } else {
    FillBezierShapeWithColor(f.Canvas, a.X, a.Y, b.X, b.Y, f.IsoAngle >= 0 ? f.Angle : -f.Angle, BrushColor);
  }
}

// Five rays from `from`: the first in grey, the other four in `others`.
void DrawRays(const TFrame& f, TPoint centre, TPoint from, const std::array<TPoint, 5>& ends, TColor others) {
  for (std::size_t i = 0; i < ends.size(); ++i) {
    // The pen keeps the colour of the last ray when the loop ends; its width is never touched.
    f.Canvas.Pen.Color = i == 0 ? kRayGrey : others;
    f.Ray(centre, from, ends[i]);
  }
}

}  // namespace

void DrawTankSymbol0(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale) {
  SetThinPenAndBrush(Canvas, BrushColor, PenColor);
  DrawOpenTank(TFrame{Canvas, X, Y, IsoAngle, Angle, Scale});
}

void DrawTankSymbol1(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale) {
  SetThinPenAndBrush(Canvas, BrushColor, PenColor);
  const TFrame f{Canvas, X, Y, IsoAngle, Angle, Scale};
  DrawOpenTank(f);
  // The roof is an open line, so the brush does not fill it. Its centre -9 is midway between the
  // apex at -17 and the eaves at -1, separate from the body's centre.
  f.Line({0, -9}, {{-16, -1}, {0, -17}, {16, -1}});
}

void DrawTankSymbol2(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale) {
  SetThinPenAndBrush(Canvas, BrushColor, PenColor);
  const TFrame f{Canvas, X, Y, IsoAngle, Angle, Scale};
  DrawVesselShell(f);
  // The dished bottom takes the liquid's brush and shares the shell's lower edge from (-10, 12) to
  // (10, 12), so the liquid appears to continue into it.
  f.Filled({0, -1}, {{10, 12}, {7, 15}, {-7, 15}, {-10, 12}, {10, 12}});
}

void DrawTankSymbol3(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale) {
  SetThinPenAndBrush(Canvas, BrushColor, PenColor);
  const TFrame f{Canvas, X, Y, IsoAngle, Angle, Scale};
  DrawVesselShell(f);
  // A cone in place of the dish of tank 2: the same upper edge, running to a single point at y =
  // 18.
  f.Filled({0, -1}, {{10, 12}, {0, 18}, {-10, 12}, {10, 12}});
}

void DrawTankSymbol4(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale) {
  SetThinPenAndBrush(Canvas, BrushColor, PenColor);
  const TFrame f{Canvas, X, Y, IsoAngle, Angle, Scale};
  // The centre lies close to the rim, so enlarging extends the bowl mostly downwards: at Scale 2
  // the floor moves from 7 to 22, the lip ends only from -9 to -10.
  const TPoint c{0, -8};
  f.Filled(c, {{-13, -3}, {-7, 7}, {7, 7}, {13, -3}, {-13, -3}});
  f.Line(c, {{-13, -3}, {-14, -6}, {-19, -9}});
  f.Line(c, {{13, -3}, {14, -6}, {19, -9}});
}

void DrawTankSymbol5(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale) {
  SetThinPenAndBrush(Canvas, BrushColor, PenColor);
  const TFrame f{Canvas, X, Y, IsoAngle, Angle, Scale};
  const TPoint c{0, 0};
  f.Filled(c, {{-12, -4}, {-12, 8}, {12, 8}, {12, -4}});
  // One stroke draws the left corner triangle, the top edge and the right triangle. It ends on
  // (12, -8), which it has already passed, so the undrawn last point leaves no gap.
  f.Line(c, {{-12, -8}, {-12, -4}, {-15, -4}, {-12, -8}, {12, -8}, {15, -4}, {12, -4}, {12, -8}});
  // The two side pockets share the body's edges at x = -12 and x = 12 and take the same brush,
  // which widens the liquid to 15 units on each side.
  f.Filled(c, {{-12, 8}, {-15, 5}, {-15, -4}, {-12, -4}});
  f.Filled(c, {{12, 8}, {15, 5}, {15, -4}, {12, -4}});
}

void DrawTankSymbol6(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale) {
  SetThinPenAndBrush(Canvas, BrushColor, PenColor);
  const TFrame f{Canvas, X, Y, IsoAngle, Angle, Scale};
  const TPoint c{0, 0};
  f.Filled(c, {{-15, -3}, {-15, 7}, {15, 7}, {15, -3}});
  // The right wall is listed to -8 and the left to -7 for the same reason as in DrawOpenTank: the
  // last point is not drawn.
  f.Line(c, {{-15, -7}, {-15, 7}, {15, 7}, {15, -8}});
}

void DrawTankSymbol7(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale) {
  SetThinPenAndBrush(Canvas, BrushColor, PenColor);
  const TFrame f{Canvas, X, Y, IsoAngle, Angle, Scale};
  const TPoint c{0, 0};
  f.Filled(c, {{-8, -8}, {-8, 12}, {8, 12}, {8, -8}});
  // The empty top is left open below, since the liquid's outline already runs along y = -8. That
  // outline also covers the line's undrawn last point at (8, -8).
  f.Line(c, {{-8, -8}, {-8, -12}, {8, -12}, {8, -8}});
}

void DrawTankSymbol8(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale) {
  // Scale enters the sphere here and nowhere else; the projection further down must not apply it
  // again.
  const int r = SphereRadius(Scale);
  Canvas.Pen.Width = 0;
  Canvas.Pen.Color = PenColor;
  if (IsoAngle == 0) {
    // The whole circle is outlined with a clear brush first, so the part above the liquid stays
    // unfilled. The brush must be solid again before the chord.
    Canvas.Brush.Style = TBrushStyle::Clear;
    Canvas.Ellipse(X - r, Y - r, X + r, Y + r);
    Canvas.Brush.Color = BrushColor;
    Canvas.Brush.Style = TBrushStyle::Solid;
    // Integer division: r = 12 puts the level 3 above the centre, so the sphere is a little more
    // than half full. The chord's ends run from left to right to take the part below.
    const int level = Y - r / 4;
    Canvas.Chord(X - r, Y - r, X + r, Y + r, X - r, level, X + r, level);
    return;
  }
  TPoint a{X - r, Y - r};
  TPoint b{X + r, Y + r};
  const double isoAngle = std::fabs(IsoAngle);
  // Scale is passed as 1 because r already follows it. At Scale 2 the radius is 20, and scaling
  // again would make it 40.
  ProjectSymbolPoint(a.X, a.Y, X, Y, isoAngle, Angle, 1);
  ProjectSymbolPoint(b.X, b.Y, X, Y, isoAngle, Angle, 1);
  // A negative IsoAngle is expressed by negating Angle, as in DrawSprayCircle. The fill colour
  // goes in as an argument, since this branch sets no brush itself.
  DrawRoundedBodyWithFill(Canvas, a.X, a.Y, b.X, b.Y, IsoAngle >= 0 ? Angle : -Angle, BrushColor);
}

void DrawTankSymbol9(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale) {
  SetThinPenAndBrush(Canvas, BrushColor, PenColor);
  const TFrame f{Canvas, X, Y, IsoAngle, Angle, Scale};
  // This vessel is 24 units wide against the 20 of DrawVesselShell, so it lists its own shell and
  // head. All five shapes share this centre, which keeps their common edges at y = -14, 11 and 14
  // together at any scale.
  const TPoint c{0, -2};
  f.Filled(c, {{-12, -10}, {-12, 11}, {12, 11}, {12, -10}});
  f.Line(c, {{-12, -14}, {-12, 11}, {12, 11}, {12, -14}});
  f.Line(c, {{-12, -14}, {12, -14}, {9, -17}, {-9, -17}, {-12, -14}});
  f.Filled(c, {{12, 11}, {9, 14}, {-9, 14}, {-12, 11}, {12, 11}});
  // The base below the dish is a second polygon in the same brush, joined to it along the edge at
  // y = 14.
  f.Filled(c, {{9, 14}, {9, 19}, {-9, 19}, {-9, 14}, {9, 14}});
}

void DrawEndPressureSymbol0(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale) {
  SetThinPenAndBrush(Canvas, BrushColor, PenColor);
  // A plain rectangle, 16 by 20 units; the next four pictures cut two corners off a similar body
  // by 4 units each.
  TFrame{Canvas, X, Y, IsoAngle, Angle, Scale}.Filled({0, -3}, {{-8, -11}, {-8, 9}, {8, 9}, {8, -11}});
}

void DrawEndPressureSymbol1(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale) {
  SetPenColorAndBrush(Canvas, BrushColor, PenColor);
  // The two upper corners are cut off.
  TFrame{Canvas, X, Y, IsoAngle, Angle, Scale}.Filled({0, -1},
                                                      {{-4, -11}, {-8, -7}, {-8, 9}, {8, 9}, {8, -7}, {4, -11}});
}

void DrawEndPressureSymbol2(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale) {
  SetPenColorAndBrush(Canvas, BrushColor, PenColor);
  // The two right corners are cut off; the body is 15 units wide, from -7 to 8.
  TFrame{Canvas, X, Y, IsoAngle, Angle, Scale}.Filled({-2, -3},
                                                      {{-7, -11}, {-7, 9}, {4, 9}, {8, 5}, {8, -7}, {4, -11}});
}

void DrawEndPressureSymbol3(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale) {
  SetPenColorAndBrush(Canvas, BrushColor, PenColor);
  // The two lower corners are cut off.
  TFrame{Canvas, X, Y, IsoAngle, Angle, Scale}.Filled({0, -5}, {{-8, -11}, {-8, 5}, {-4, 9}, {4, 9}, {8, 5}, {8, -11}});
}

void DrawEndPressureSymbol4(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale) {
  SetPenColorAndBrush(Canvas, BrushColor, PenColor);
  // The two left corners are cut off; the width is 15 as in end pressure 2, here from -9 to 6.
  TFrame{Canvas, X, Y, IsoAngle, Angle, Scale}.Filled({0, -3},
                                                      {{-5, -11}, {-9, -7}, {-9, 5}, {-5, 9}, {6, 9}, {6, -11}});
}

void DrawEndPressureSymbol5(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale) {
  const TFrame f{Canvas, X, Y, IsoAngle, Angle, Scale};
  // The first end is written as TPoint{...} because a bare {17, 0} would be taken as the
  // initialiser of the array's inner storage and the list would not compile. At Scale 2 the middle
  // ray still starts at 2 and its tip moves from 17 to 32, well clear of the circle's edge at 14.
  DrawRays(f, {2, 0}, {2, 0}, {TPoint{17, 0}, {15, -3}, {13, -6}, {15, 3}, {13, 6}}, kRayGreyLight);
  DrawSprayCircle(f, BrushColor, PenColor);
}

void DrawEndPressureSymbol6(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale) {
  const TFrame f{Canvas, X, Y, IsoAngle, Angle, Scale};
  // The same fan of five rays turned a quarter: x and y trade places, so it opens downwards.
  DrawRays(f, {0, 2}, {0, 2}, {TPoint{0, 17}, {-3, 15}, {-6, 13}, {3, 15}, {6, 13}}, kRayGrey);
  DrawSprayCircle(f, BrushColor, PenColor);
}

void DrawEndPressureSymbol7(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale) {
  const TFrame f{Canvas, X, Y, IsoAngle, Angle, Scale};
  DrawRays(f, {-3, -1}, {-3, 0}, {TPoint{-18, 0}, {-16, -3}, {-14, -6}, {-16, 3}, {-14, 6}}, kRayGreyLight);
  DrawSprayCircle(f, BrushColor, PenColor);
}

void DrawEndPressureSymbol8(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale) {
  const TFrame f{Canvas, X, Y, IsoAngle, Angle, Scale};
  DrawRays(f, {0, -3}, {0, -3}, {TPoint{0, -18}, {-3, -16}, {-6, -14}, {3, -16}, {6, -14}}, kRayGrey);
  // The circle follows the rays in all four sprays; drawn first, it would have the rays' inner
  // ends showing across its fill.
  DrawSprayCircle(f, BrushColor, PenColor);
}

void DrawTankSymbol(int ImageIndex, ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                    double Angle, double Scale) {
  using TDraw = void (*)(ICanvas&, int, int, TColor, TColor, double, double, double);
  // The position in the table is the image index, so reordering entries changes which picture a
  // node gets. If TankSymbolCount is raised without a new entry, the gap is filled with a null
  // pointer, which the range check below lets through to the call.
  static constexpr std::array<TDraw, TankSymbolCount> kPictures = {
      DrawTankSymbol0, DrawTankSymbol1, DrawTankSymbol2, DrawTankSymbol3, DrawTankSymbol4,
      DrawTankSymbol5, DrawTankSymbol6, DrawTankSymbol7, DrawTankSymbol8, DrawTankSymbol9};
  // The test comes before the cast, which would turn a negative index into a huge unsigned one.
  if (ImageIndex < 0 || ImageIndex >= TankSymbolCount) return;
  kPictures[static_cast<std::size_t>(ImageIndex)](Canvas, X, Y, BrushColor, PenColor, IsoAngle, Angle, Scale);
}

void DrawEndPressureSymbol(int ImageIndex, ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor,
                           double IsoAngle, double Angle, double Scale) {
  using TDraw = void (*)(ICanvas&, int, int, TColor, TColor, double, double, double);
  // Ordered by image index under the same rule as the tank table, with EndPressureSymbolCount as
  // its length.
  static constexpr std::array<TDraw, EndPressureSymbolCount> kPictures = {
      DrawEndPressureSymbol0, DrawEndPressureSymbol1, DrawEndPressureSymbol2,
      DrawEndPressureSymbol3, DrawEndPressureSymbol4, DrawEndPressureSymbol5,
      DrawEndPressureSymbol6, DrawEndPressureSymbol7, DrawEndPressureSymbol8};
  if (ImageIndex < 0 || ImageIndex >= EndPressureSymbolCount) return;
  kPictures[static_cast<std::size_t>(ImageIndex)](Canvas, X, Y, BrushColor, PenColor, IsoAngle, Angle, Scale);
}

void DrawIsometricLetterP(ICanvas& Canvas, int X, int Y, int HalfWidth, int HalfHeight, TColor Color, double IsoAngle,
                          double Angle, double Scale) {
  Canvas.Pen.Width = 0;
  Canvas.Pen.Color = Color;
  // The clear brush stays on the canvas afterwards, so a later filled shape has to set its own
  // brush style.
  Canvas.Brush.Style = TBrushStyle::Clear;
  // With half sizes 4 and 6 at (100, 50), Scale 1 and no angles, the stroke runs (96, 56), (96,
  // 44), (104, 44), (104, 50), (96, 50). It ends on the stem it drew first, so the bowl closes
  // although the last point is not drawn.
  TFrame{Canvas, X, Y, IsoAngle, Angle, Scale}.Line(
      {0, 0},
      {{-HalfWidth, HalfHeight}, {-HalfWidth, -HalfHeight}, {HalfWidth, -HalfHeight}, {HalfWidth, 0}, {-HalfWidth, 0}});
}

}  // namespace corvane
