/*
 * Draws the symbols that sit on a pipe: the numbered component pictures, the orifices, the flow
 * control valve and the fittings markers. Each drawing builds a TSymbolFrame from the pipe's start
 * and the symbol's place, which settles angle, fold and projection once. Shapes are then listed as
 * small offsets about (X, Y), and the frame turns or projects them on their way to the canvas.
 * Painting runs from back to front, highlight dot first, so the order of calls decides what stays
 * visible. Pen and brush are shared through the canvas, and a shape that sets none inherits those
 * of the one before.
 */
#include "component_symbols.h"

#include <array>
#include <initializer_list>
#include <numbers>

#include "bezier_shapes.h"
#include "canvas_primitives.h"
#include "engineering/number_format.h"
#include "pipe_lines_and_texts.h"
#include "rounding.h"
#include "symbol_projection.h"

namespace corvane {
namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0x000000;
constexpr TColor kYellow = 0x00FFFF;
// The longest outlines here have 10 points. Collect drops whatever goes past this limit without
// notice, so raise it before adding a longer shape.
constexpr std::size_t kMaxPoints = 12;

// The colours of a picture's accents, greyed for an item that is not used.
struct TAccents {
  TColor Green = 0x008000;
  TColor LightRed = 0x7F7FFF;
  TColor LightCyan = 0xFFFF9E;
  TColor Red = 0x5050FF;
  TColor Grey = 0x808080;
  TColor Needle = 0x0000FF;

  explicit TAccents(TColor Color) {
    // For an item in the not-used colour the five picture accents collapse into one, while the
    // needle takes the symbol's own colour. Any other colour keeps the defaults above.
    if (Color != ItemNotUsedColor) return;
    Green = LightRed = LightCyan = Red = Grey = ItemNotUsedAccentColor;
    Needle = Color;
  }
};

// How a picture's straight points follow the pipe in the plain case.
enum class TTurn {
  WithPipe,        // pictures 0 to 8: negated when folded, turned by theta'
  KeepDefinition,  // pictures 12, 15 to 18 and the valve: turned by theta'
  Upright,         // the inner details of the round pictures: not turned
};

// Two boxes for one round part, both as offsets from the symbol's centre: Plan is used when
// IsoAngle is 0, Isometric gives the two corners that are projected otherwise.
struct TRoundBox {
  TRect Plan;
  TRect Isometric;
};

// One symbol on its pipe: the direction, the fold and the projection.
// A component's or an orifice's name anchor moved 2 units further from the
// pipe: the anchors lie on the symbol's outermost edge, so that the letters
// would touch the symbol or run into it.
constexpr int kNameClearance = 2;
// Moves only Y, away from zero: (-10, 5) becomes (-10, 7) and (10, -6) becomes (10, -8). A Y of 0
// counts as positive.
TPoint ClearOfSymbol(TPoint anchor) {
  return TPoint{anchor.X, anchor.Y + (anchor.Y < 0 ? -kNameClearance : kNameClearance)};
}

// Holds the geometry of one symbol for the length of one drawing call. Its values are fixed at
// construction; what changes during drawing is the canvas's pen and brush.
class TSymbolFrame {
 public:
  TSymbolFrame(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, TColor Color, double IsoAngle, double IsoYAngle,
               double Scale)
      : Canvas(Canvas),
        X(X),
        Y(Y),
        Color(Color),
        Accents(Color),
        Theta(LineAngle(PipeX, PipeY, X, Y)),
        Folded(X < PipeX),
        ThetaFolded(Folded ? Theta - std::numbers::pi : Theta),
        Isometric(!(IsoAngle == 0 || X == PipeX || Y == PipeY)),
        IsoAngle(IsoAngle),
        IsoYAngle(IsoYAngle),
        Scale(Scale),
        roundAngle_((X - PipeX > 0 && Y - PipeY > 0) || (X - PipeX < 0 && Y - PipeY < 0) ? IsoYAngle : -IsoYAngle) {}

  // Step 1 of every picture: pen width 0, pen Color, brush solid white.
  void Begin() const {
    Canvas.Pen.Width = 0;
    Canvas.Pen.Color = Color;
    Canvas.Brush.Color = kWhite;
    Canvas.Brush.Style = TBrushStyle::Solid;
  }

  // In the plain case, negating an offset and turning it by theta - pi equals turning it by theta,
  // so WithPipe shapes follow the pipe's true direction, while KeepDefinition shapes keep to the
  // folded angle and do not flip over. In the isometric case KeepDefinition and Upright give the
  // same result, because only WithPipe negates and the projection always uses Theta.
  TPoint Point(TPoint offset, TTurn turn) const {
    if (turn == TTurn::WithPipe && Folded) offset = TPoint{-offset.X, -offset.Y};
    TPoint p{X + offset.X, Y + offset.Y};
    if (Isometric) {
      ProjectSymbolPoint(p.X, p.Y, X, Y, IsoAngle, Theta, Scale);
    } else if (turn != TTurn::Upright) {
      RotatePointAboutCentre(p.X, p.Y, X, Y, ThetaFolded);
    }
    return p;
  }

  void Filled(std::initializer_list<TPoint> offsets, TTurn turn, TColor brush) const {
    Filled(offsets, turn, brush, Color);
  }

  // The brush and pen set here stay on the canvas afterwards, so a later Shape or PlanEllipse
  // draws with them.
  void Filled(std::initializer_list<TPoint> offsets, TTurn turn, TColor brush, TColor pen) const {
    Canvas.Brush.Color = brush;
    Canvas.Brush.Style = TBrushStyle::Solid;
    Canvas.Pen.Color = pen;
    Shape(offsets, turn);
  }

  // A polygon with the canvas's pen and brush as they stand.
  void Shape(std::initializer_list<TPoint> offsets, TTurn turn) const {
    std::array<TPoint, kMaxPoints> points;
    // The array is a fixed buffer; only the points that Collect filled are passed on.
    Canvas.Polygon(std::span<const TPoint>(points.data(), Collect(offsets, turn, points)));
  }

  void Line(std::initializer_list<TPoint> offsets, TTurn turn) const { Line(offsets, turn, Color); }

  // The pen width is left as it stands, so callers that want thick strokes set it before this
  // call.
  void Line(std::initializer_list<TPoint> offsets, TTurn turn, TColor pen) const {
    Canvas.Pen.Color = pen;
    std::array<TPoint, kMaxPoints> points;
    Canvas.Polyline(std::span<const TPoint>(points.data(), Collect(offsets, turn, points)));
  }

  // A round part: an ellipse in the plan box about (X, Y), or on the
  // isometric grid a filled Bezier ellipse between the projected corners of
  // the isometric box, in the pipe's vertical plane.
  void Circle(const TRoundBox& box, TColor brush, TColor pen) const {
    Canvas.Brush.Color = brush;
    Canvas.Brush.Style = TBrushStyle::Solid;
    Canvas.Pen.Color = pen;
    // The test is on IsoAngle and not on Isometric, so a round part on a level or vertical pipe of
    // the isometric grid still becomes a projected ellipse, although the straight points there are
    // only turned.
    if (IsoAngle == 0) {
      PlanEllipse(box.Plan);
      return;
    }
    TPoint a{X + box.Isometric.Left, Y + box.Isometric.Top};
    TPoint b{X + box.Isometric.Right, Y + box.Isometric.Bottom};
    // The corners are projected with IsoYAngle in place of the pipe's Theta, so the size of the
    // ellipse does not depend on the pipe's direction; roundAngle_ brings in its sign.
    ProjectSymbolPoint(a.X, a.Y, X, Y, IsoAngle, IsoYAngle, Scale);
    ProjectSymbolPoint(b.X, b.Y, X, Y, IsoAngle, IsoYAngle, Scale);
    FillBezierShapeWithColor(Canvas, a.X, a.Y, b.X, b.Y, roundAngle_, Canvas.Brush.Color);
  }

  // An ellipse in the box about (X, Y), on both grids.
  void PlanEllipse(const TRect& box) const { Canvas.Ellipse(X + box.Left, Y + box.Top, X + box.Right, Y + box.Bottom); }

  // Paints the dot and puts back the pen colour only. The brush stays yellow, so the next filled
  // shape has to set its own, as Filled and Circle do.
  void HighlightDot(bool Highlight, TPoint at, int radius) const {
    if (!Highlight) return;
    DrawFilledDot(Canvas, at.X, at.Y, radius, kYellow);
    Canvas.Pen.Color = Color;
  }

  void HighlightDot(bool Highlight) const { HighlightDot(Highlight, TPoint{X, Y}, 15); }

  // The name at the anchor (folded: the anchor given for the fold), turned
  // about (X, Y) by `turn`.
  void NameAt(const std::string& Name, int TextSize, TPoint anchor, TPoint foldedAnchor, double turn) const {
    // The folded anchor is passed separately because some symbols use one that is not the plain
    // negation. The argument turn moves the anchor only; the slant of the letters comes from
    // TextAngle.
    const TPoint offset = Folded ? foldedAnchor : anchor;
    TPoint p{X + offset.X, Y + offset.Y};
    RotatePointAboutCentre(p.X, p.Y, X, Y, turn);
    WriteName(Name, TextSize, p);
  }

  // The usual name: (a, c), or (-a, -c) when folded, turned by theta; kept
  // clear of the symbol (ClearOfSymbol).
  void Name(const std::string& Name, int TextSize, TPoint anchor) const {
    // The anchor (-10, 6) becomes (-10, 8), or (10, -8) when folded. For a Theta of pi the half
    // turn brings (10, -8) back to (-10, 8), so the name keeps its place relative to the readable
    // text direction even though the picture itself has turned round.
    const TPoint clear = ClearOfSymbol(anchor);
    NameAt(Name, TextSize, clear, TPoint{-clear.X, -clear.Y}, Theta);
  }

  void WriteName(const std::string& Name, int TextSize, TPoint at) const {
    DrawRotatedText(Canvas, at.X, at.Y, Name, TextAngle(), Color, TextSize, TFontStyles{});
  }

  // Degrees of theta', anticlockwise: the text follows the pipe upright.
  int TextAngle() const { return RoundInt(ThetaFolded * -360 / (2 * std::numbers::pi)); }

  // A reference, so that the const methods can still draw and change pen and brush. The canvas
  // must outlive the frame.
  ICanvas& Canvas;
  const int X;
  const int Y;
  const TColor Color;
  const TAccents Accents;
  // ThetaFolded is computed from Theta and Folded, and members are initialised in the order of
  // their declaration, so these two must stay above it.
  const double Theta;
  const bool Folded;
  const double ThetaFolded;
  // False on a level or vertical pipe even when IsoAngle is set; the straight points are then
  // turned and not projected.
  const bool Isometric;
  const double IsoAngle;
  const double IsoYAngle;
  const double Scale;

 private:
  std::size_t Collect(std::initializer_list<TPoint> offsets, TTurn turn, std::array<TPoint, kMaxPoints>& points) const {
    std::size_t n = 0;
    for (const TPoint& offset : offsets) {
      // Stops at the end of the buffer, so an outline that is too long loses its last points and
      // does not write past the array.
      if (n == points.size()) break;
      points[n++] = Point(offset, turn);
    }
    return n;
  }

  // Plus IsoYAngle when the pipe's X and Y steps have the same sign, otherwise minus. From (0, 0),
  // a symbol at (10, 5) gets plus and one at (10, -5) minus; level and vertical pipes also get
  // minus.
  const double roundAngle_;
};

// Steps 1 to 6 of the common scheme: colours and pen, the highlight dot and
// the name at its anchor.
void BeginSymbol(const TSymbolFrame& f, bool Highlight, const std::string& Name, int TextSize, TPoint anchor) {
  // The dot has to come before the name and the picture, because it is filled and would cover
  // them.
  f.Begin();
  f.HighlightDot(Highlight);
  f.Name(Name, TextSize, anchor);
}

// The plan box is 15 units wide and the isometric one 13; both reach one unit further right and
// down than left and up.
constexpr TRoundBox kCircle15{{-7, -7, 8, 8}, {-6, -6, 7, 7}};
constexpr TRoundBox kCircle17{{-8, -8, 9, 9}, {-7, -7, 8, 8}};

// Pictures 2 and 3: a white box, the coloured inner box, a white circle and
// the sign.
void DrawSignBox(const TSymbolFrame& f, TColor inner, bool plus) {
  constexpr TTurn t = TTurn::WithPipe;
  f.Filled({{-9, -5}, {9, -5}, {9, 5}, {-9, 5}}, t, kWhite);
  // The inner box uses its own colour for the pen and lies one unit inside the outer one, so the
  // outer border stays visible in the symbol's colour.
  f.Filled({{-8, -4}, {8, -4}, {8, 4}, {-8, 4}}, t, inner, inner);
  f.Canvas.Brush.Color = kWhite;
  f.Canvas.Brush.Style = TBrushStyle::Solid;
  f.Canvas.Pen.Color = kWhite;
  // This ellipse is never projected: it keeps its plan shape on the isometric grid too. Its white
  // pen leaves no ring, and the Line calls after it set the pen back to the symbol's colour.
  f.PlanEllipse(TRect{-4, -4, 5, 5});
  f.Line({{-3, 0}, {3, 0}}, t);
  if (plus) f.Line({{0, -3}, {0, 3}}, t);
}

}  // namespace

void DrawComponentSymbol0(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double Scale, int TextSize) {
  // The frame gets 0 for IsoYAngle, which only Circle depends on. A picture with this shorter
  // parameter list must therefore not draw round parts through it.
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, 0, Scale);
  f.Begin();
  f.HighlightDot(Highlight);
  // Name is not used here because the folded anchor is no mirror image of the other: after the
  // clearance they are (-10, 7) and (10, -8).
  f.NameAt(Name, TextSize, ClearOfSymbol({-10, 5}), ClearOfSymbol({10, -6}), f.Theta);
  constexpr TTurn t = TTurn::WithPipe;
  f.Filled({{-10, -5}, {10, -5}, {10, 5}, {-10, 5}}, t, kWhite);
  f.Line({{-10, 0}, {-6, 0}, {-3, 3}, {3, -3}, {6, 0}, {10, 0}}, t, f.Accents.Green);
}

void DrawComponentSymbol1(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, 0, Scale);
  BeginSymbol(f, Highlight, Name, TextSize, {-10, 6});
  constexpr TTurn t = TTurn::WithPipe;
  // The thick connections are painted first and the body covers their inner ends. The one from
  // (-8, 0) to (-8, -7) shows only above the box edge at -5.
  Canvas.Pen.Width = 2;
  f.Line({{-8, 0}, {-12, 0}}, t, f.Accents.LightRed);
  f.Line({{-8, 0}, {-8, -7}}, t, f.Accents.LightRed);
  f.Line({{8, 0}, {8, 7}}, t, f.Accents.LightCyan);
  f.Line({{8, 0}, {12, 0}}, t, f.Accents.LightCyan);
  Canvas.Pen.Width = 1;
  // The two quadrilaterals share the edge from (-10, 3) to (10, -3), so together they fill the
  // whole box, split along that slanting line.
  f.Filled({{-10, 3}, {10, -3}, {10, -5}, {-10, -5}}, t, f.Accents.LightRed);
  f.Filled({{-10, 3}, {10, -3}, {10, 5}, {-10, 5}}, t, f.Accents.LightCyan);
}

void DrawComponentSymbol2(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, IsoYAngle, Scale);
  BeginSymbol(f, Highlight, Name, TextSize, {-10, 6});
  DrawSignBox(f, f.Accents.Red, true);
}

void DrawComponentSymbol3(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, IsoYAngle, Scale);
  BeginSymbol(f, Highlight, Name, TextSize, {-10, 6});
  DrawSignBox(f, f.Accents.LightCyan, false);
}

void DrawComponentSymbol4(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, IsoYAngle, Scale);
  BeginSymbol(f, Highlight, Name, TextSize, {-10, 6});
  constexpr TTurn t = TTurn::WithPipe;
  f.Filled({{-10, -5}, {10, -5}, {10, 5}, {-10, 5}}, t, kWhite);
  // The two triangles share the edge from (10, -5) to (2, 5) and cover the box from 2 to 10,
  // leaving the rest white for the hook.
  f.Filled({{10, -5}, {10, 5}, {2, 5}}, t, f.Accents.LightCyan);
  f.Filled({{2, -5}, {10, -5}, {2, 5}}, t, f.Accents.LightRed);
  // Folded, the hook is not negated but opens the other way.
  const std::array<TPoint, 4> hook = f.Folded ? std::array<TPoint, 4>{TPoint{6, 1}, {0, 1}, {0, -3}, {6, -3}}
                                              : std::array<TPoint, 4>{TPoint{-5, 1}, {0, 1}, {0, -3}, {-5, -3}};
  std::array<TPoint, 4> points;
  // KeepDefinition is needed because the fold is already in the choice of table. Folded, the
  // coloured part lands at -10 to -2 and the hook at 0 to 6, so the hook stays on the white part
  // in both cases.
  for (std::size_t i = 0; i < hook.size(); ++i) points[i] = f.Point(hook[i], TTurn::KeepDefinition);
  Canvas.Pen.Color = Color;
  Canvas.Polyline(points);
  // A white knob on the hook's first point.
  const TPoint p = points[0];
  Canvas.Brush.Color = kWhite;
  Canvas.Brush.Style = TBrushStyle::Solid;
  // Unlike Circle, this tests Isometric, so on a level or vertical pipe the knob is a plain
  // ellipse on both grids.
  if (!f.Isometric) {
    Canvas.Ellipse(p.X - 4, p.Y - 4, p.X + 4, p.Y + 4);
    return;
  }
  TPoint a{p.X - 3, p.Y - 3};
  TPoint b{p.X + 3, p.Y + 3};
  // The knob is projected about its own centre p, which has already been placed; projecting it
  // about (X, Y) would move it a second time.
  ProjectSymbolPoint(a.X, a.Y, p.X, p.Y, IsoAngle, IsoYAngle, Scale);
  ProjectSymbolPoint(b.X, b.Y, p.X, p.Y, IsoAngle, IsoYAngle, Scale);
  // Level and vertical pipes have returned above, so both steps are non-zero and this picks the
  // same sign as the frame's roundAngle_.
  const bool downLeftOrUpRight = (X - PipeX < 0 && Y - PipeY > 0) || (X - PipeX > 0 && Y - PipeY < 0);
  FillBezierShapeWithColor(Canvas, a.X, a.Y, b.X, b.Y, downLeftOrUpRight ? -IsoYAngle : IsoYAngle, kWhite);
}

void DrawComponentSymbol5(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, IsoYAngle, Scale);
  BeginSymbol(f, Highlight, Name, TextSize, {-10, 7});
  constexpr TTurn t = TTurn::WithPipe;
  const TColor cyan = f.Accents.LightCyan;
  f.Filled({{-10, -5}, {10, -5}, {10, 5}, {-10, 5}}, t, cyan);
  // The circle must come before the four wedges, which meet at its centre and would be hidden
  // under its white fill.
  f.Circle(kCircle15, kWhite, Color);
  f.Filled({{0, 0}, {-5, -2}, {-5, 2}}, t, cyan);
  f.Filled({{0, 0}, {-2, 4}, {2, 4}}, t, cyan);
  f.Filled({{0, 0}, {5, 2}, {5, -2}}, t, cyan);
  f.Filled({{0, 0}, {2, -4}, {-2, -4}}, t, cyan);
}

void DrawComponentSymbol6(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, 0, Scale);
  BeginSymbol(f, Highlight, Name, TextSize, {-10, 7});
  constexpr TTurn t = TTurn::WithPipe;
  Canvas.Pen.Width = 4;
  // The thick line is painted first from -14 to 14. The bodies then cover -12 to 12, so a stub of
  // 2 units remains at each end.
  f.Line({{-14, 0}, {14, 0}}, t);
  Canvas.Pen.Width = 1;
  // With a = 0, 6, 12 and 18 the four bodies span -12 to -6, -6 to 0, 0 to 6 and 6 to 12, edge to
  // edge.
  for (int a = 0; a <= 18; a += 6) {
    f.Filled({{a - 12, -4}, {a - 9, -5}, {a - 6, -4}, {a - 6, 4}, {a - 9, 5}, {a - 12, 4}}, t, kWhite);
  }
  // The values -9, -3, 3 and 9 are the middles of the four bodies.
  for (int a = -9; a <= 9; a += 6) f.Line({{a, -5}, {a, 5}}, t, f.Accents.Grey);
}

void DrawComponentSymbol7(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, IsoYAngle, Scale);
  BeginSymbol(f, Highlight, Name, TextSize, {-10, 7});
  constexpr TTurn t = TTurn::WithPipe;
  f.Circle(kCircle15, kWhite, Color);
  f.Line({{-5, -5}, {-3, -3}, {3, -3}, {5, -5}}, t);
  f.Line({{-5, 5}, {-3, 3}, {3, 3}, {5, 5}}, t);
}

void DrawComponentSymbol8(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, IsoYAngle, Scale);
  BeginSymbol(f, Highlight, Name, TextSize, {-10, 7});
  constexpr TTurn t = TTurn::WithPipe;
  f.Circle(kCircle15, kWhite, Color);
  f.Line({{-7, 0}, {7, 0}}, t);
  // The outline crosses itself at the centre, and its closing edge runs back along the axis, so it
  // fills two triangles that meet at (0, 0), one on either side of the line.
  f.Filled({{-6, 0}, {-2, -5}, {2, 5}, {6, 0}}, t, f.Accents.LightCyan);
}

void DrawComponentSymbol9(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, IsoYAngle, Scale);
  BeginSymbol(f, Highlight, Name, TextSize, {-10, 7});
  f.Circle(TRoundBox{{-7, -7, 7, 7}, {-7, -7, 7, 7}}, f.Accents.LightCyan, Color);
  for (const int a : {-3, 0, 3}) {
    for (const int c : {-3, 0, 3}) {
      // Only the centre of each small circle goes through the projection; the circle keeps a
      // radius of 1 on both grids. DrawCircleOutline leaves the pen black and the brush clear.
      const TPoint p = f.Point({a, c}, TTurn::Upright);
      DrawCircleOutline(Canvas, p.X, p.Y, 1, kBlack);
    }
  }
}

void DrawComponentSymbol10(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, IsoYAngle, Scale);
  BeginSymbol(f, Highlight, Name, TextSize, {-10, 7});
  constexpr TTurn t = TTurn::Upright;
  f.Circle(TRoundBox{{-7, -7, 8, 8}, {-7, -7, 8, 8}}, f.Accents.LightCyan, Color);
  f.Line({{-7, 0}, {7, 0}}, t);
  f.Line({{0, -7}, {0, 7}}, t);
  f.Line({{-5, -5}, {5, 5}}, t);
  f.Line({{5, -5}, {-5, 5}}, t);
  // The hub comes last so that it covers the point where the four lines cross.
  f.Circle(TRoundBox{{-1, -1, 2, 2}, {-1, -1, 2, 2}}, kWhite, Color);
}

void DrawComponentSymbol11(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, IsoYAngle, Scale);
  f.Begin();
  f.HighlightDot(Highlight);
  constexpr TTurn t = TTurn::Upright;
  // Sets the pen style as well, which Begin does not touch, and leaves it solid.
  Canvas.Pen.Style = TPenStyle::Solid;
  f.Circle(TRoundBox{{-6, -6, 7, 6}, {-6, -6, 7, 6}}, kWhite, Color);
  // The name comes before the dial.
  if (f.Isometric) {
    // On the isometric grid the anchor is projected like the dial's details and gets no extra
    // clearance. In the plain case it becomes (1, 8) or (-2, 8) and turns by the folded angle.
    f.WriteName(Name, TextSize, f.Point(f.Folded ? TPoint{-2, 6} : TPoint{1, 6}, t));
  } else {
    f.NameAt(Name, TextSize, ClearOfSymbol({1, 6}), ClearOfSymbol({-2, 6}), f.ThetaFolded);
  }
  f.Line({{0, -4}, {0, -5}}, t);
  f.Line({{-3, -2}, {-4, -2}}, t);
  f.Line({{3, -2}, {4, -2}}, t);
  f.Line({{0, 3}, {0, 4}}, t);
  const TColor needle = f.Accents.Needle;
  f.Filled({{0, 0}, {5, 0}, {2, 4}, {0, 0}}, t, needle, needle);
  // The point (3, 3) lies just outside the edge from (5, 0) to (2, 4), so this second piece gives
  // the needle's outer edge a slight bulge.
  f.Filled({{3, 3}, {5, 0}, {2, 4}, {3, 3}}, t, needle, needle);
  Canvas.Pen.Width = 1;
  Canvas.Pen.Color = Color;
  // The clear brush keeps the foot drawn below from painting over the dial. The three-point shape
  // goes out and back along one line, so it shows as a single stroke.
  Canvas.Brush.Style = TBrushStyle::Clear;
  f.Shape({{1, -2}, {-4, 3}, {1, -2}}, t);
  f.Shape({{-1, 5}, {2, 5}, {2, 6}, {-1, 6}}, t);
}

void DrawComponentSymbol12(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, IsoYAngle, Scale);
  f.Begin();
  f.HighlightDot(Highlight);
  constexpr TTurn t = TTurn::KeepDefinition;
  if (f.Isometric) {
    // On the isometric grid the anchor is projected without the clearance, and the fold is handled
    // by choosing the opposite point, since KeepDefinition does not negate.
    f.WriteName(Name, TextSize, f.Point(f.Folded ? TPoint{10, -7} : TPoint{-10, 7}, t));
  } else {
    f.Name(Name, TextSize, {-10, 7});
  }
  // KeepDefinition keeps the stem, at negative Y, on the same side when the pipe is folded; with
  // WithPipe it would change sides.
  f.Filled({{-4, -3}, {-4, 5}, {-4, 6}, {4, 6}, {4, 5}, {4, -3}, {4, -4}, {4, -4}, {-4, -4}, {-4, -3}}, t, kWhite);
  f.Filled({{-4, -2}, {-8, -2}, {-8, 3}, {-4, 3}, {-4, -2}}, t, kWhite);
  f.Line({{-8, 4}, {-8, -3}}, t);
  f.Filled({{4, -2}, {8, -2}, {8, 3}, {4, 3}, {4, -2}}, t, kWhite);
  f.Line({{8, 4}, {8, -3}}, t);
  // The stem is painted after the body because it starts at -3, inside the body's edge at -4.
  f.Filled({{-1, -3}, {-1, -7}, {1, -7}, {1, -3}}, t, kWhite);
  f.Line({{-3, -7}, {3, -7}}, t);
}

void DrawComponentSymbol13(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, IsoYAngle, Scale);
  BeginSymbol(f, Highlight, Name, TextSize, {-10, 7});
  constexpr TTurn t = TTurn::Upright;
  f.Circle(kCircle17, kWhite, Color);
  // The strokes form a C, and the two lines after it a V. Upright keeps them from turning with the
  // pipe in the plain case.
  f.Line({{0, -4}, {-3, -4}, {-5, -2}, {-5, 2}, {-3, 4}, {0, 4}, {1, 3}}, t);
  f.Line({{1, -1}, {3, 5}}, t);
  f.Line({{5, -1}, {3, 5}}, t);
}

void DrawComponentSymbol14(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, IsoYAngle, Scale);
  BeginSymbol(f, Highlight, Name, TextSize, {-10, 7});
  constexpr TTurn t = TTurn::Upright;
  f.Circle(kCircle17, kWhite, Color);
  // The strokes form a K followed by the same V as in picture 13, again not turned in the plain
  // case.
  f.Line({{-4, -5}, {-4, 5}}, t);
  f.Line({{-4, 0}, {0, -5}}, t);
  f.Line({{-4, 0}, {1, 5}}, t);
  f.Line({{1, -1}, {3, 5}}, t);
  f.Line({{5, -1}, {3, 5}}, t);
}

void DrawComponentSymbol15(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double Scale, int TextSize) {
  // Pictures 15 to 18 are orifice variants 1 to 4, so the variant is the picture number less 14.
  DrawOrificeSymbol(1, Canvas, PipeX, PipeY, X, Y, Name, Color, Highlight, IsoAngle, Scale, TextSize);
}

void DrawComponentSymbol16(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double Scale, int TextSize) {
  DrawOrificeSymbol(2, Canvas, PipeX, PipeY, X, Y, Name, Color, Highlight, IsoAngle, Scale, TextSize);
}

void DrawComponentSymbol17(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double Scale, int TextSize) {
  DrawOrificeSymbol(3, Canvas, PipeX, PipeY, X, Y, Name, Color, Highlight, IsoAngle, Scale, TextSize);
}

void DrawComponentSymbol18(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double Scale, int TextSize) {
  DrawOrificeSymbol(4, Canvas, PipeX, PipeY, X, Y, Name, Color, Highlight, IsoAngle, Scale, TextSize);
}

void DrawComponentSymbol(int ImageIndex, ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name,
                         TColor Color, bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize) {
  using TPlain = void (*)(ICanvas&, int, int, int, int, const std::string&, TColor, bool, double, double, int);
  using TRound = void (*)(ICanvas&, int, int, int, int, const std::string&, TColor, bool, double, double, double, int);
  // Exactly one pointer is set in each row, according to whether the picture takes IsoYAngle. Rows
  // stand in the order of ImageIndex, and a new picture needs its own row: one left empty has two
  // null pointers, and the call below would go through null.
  struct TEntry {
    TPlain plain;
    TRound round;
  };
  static constexpr std::array<TEntry, ComponentSymbolCount> kPictures = {{
      {DrawComponentSymbol0, nullptr},  {DrawComponentSymbol1, nullptr},  {nullptr, DrawComponentSymbol2},
      {nullptr, DrawComponentSymbol3},  {nullptr, DrawComponentSymbol4},  {nullptr, DrawComponentSymbol5},
      {DrawComponentSymbol6, nullptr},  {nullptr, DrawComponentSymbol7},  {nullptr, DrawComponentSymbol8},
      {nullptr, DrawComponentSymbol9},  {nullptr, DrawComponentSymbol10}, {nullptr, DrawComponentSymbol11},
      {nullptr, DrawComponentSymbol12}, {nullptr, DrawComponentSymbol13}, {nullptr, DrawComponentSymbol14},
      {DrawComponentSymbol15, nullptr}, {DrawComponentSymbol16, nullptr}, {DrawComponentSymbol17, nullptr},
      {DrawComponentSymbol18, nullptr},
  }};
  // An index outside the table draws nothing and leaves the canvas unchanged.
  if (ImageIndex < 0 || ImageIndex >= ComponentSymbolCount) return;
  const TEntry& entry = kPictures[static_cast<std::size_t>(ImageIndex)];
  if (entry.plain != nullptr) {
    entry.plain(Canvas, PipeX, PipeY, X, Y, Name, Color, Highlight, IsoAngle, Scale, TextSize);
  } else {
    entry.round(Canvas, PipeX, PipeY, X, Y, Name, Color, Highlight, IsoAngle, IsoYAngle, Scale, TextSize);
  }
}

void DrawOrificeSymbol(int Variant, ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name,
                       TColor Color, bool Highlight, double IsoAngle, double Scale, int TextSize) {
  // This check also protects the lookup of kAnchorA at Variant - 1 and leaves 4 as the only value
  // that reaches the default case.
  if (Variant < 1 || Variant > 4) return;
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, 0, Scale);
  constexpr std::array<int, 4> kAnchorA = {-10, -11, -11, -12};
  BeginSymbol(f, Highlight, Name, TextSize, {kAnchorA[static_cast<std::size_t>(Variant - 1)], 9});
  constexpr TTurn t = TTurn::KeepDefinition;
  // Half the distance between the two flange faces; the flanges, necks and pipe stubs below are
  // all placed from it.
  const int w = Variant == 1 ? 4 : (Variant == 4 ? 6 : 5);
  // Filled with a white pen as well, so the gap between the flanges shows no border.
  f.Filled({{-w, -5}, {w, -5}, {w, 5}, {-w, 5}}, t, kWhite, kWhite);
  // The sign s mirrors one outline to both sides. For w = 4 and s = 1 the flange face is at 4, its
  // rim reaches 7, the neck is at 5 and the stub ends at 10.
  for (const int s : {-1, 1}) {
    f.Filled({{s * (w + 3), -5},
              {s * w, -5},
              {s * w, 5},
              {s * (w + 3), 5},
              {s * (w + 1), 3},
              {s * (w + 1), 1},
              {s * (w + 6), 1},
              {s * (w + 6), -1},
              {s * (w + 1), -1},
              {s * (w + 1), -3}},
             t, Color);
  }
  switch (Variant) {
    case 1:
      f.Filled({{-1, -9}, {1, -9}, {1, -2}, {-1, -2}}, t, Color);
      f.Filled({{-1, 2}, {1, 2}, {1, 9}, {-1, 9}}, t, Color);
      break;
    case 2:
      // The plates leave an opening from -5 to 5 at the left face that narrows in steps to -2 to 2
      // at the right. Because of KeepDefinition the wide side does not change over when the pipe
      // is folded.
      f.Filled({{-2, -9}, {2, -9}, {2, -2}, {1, -2}, {-1, -3}, {-2, -5}}, t, Color);
      f.Filled({{-2, 5}, {-1, 3}, {1, 2}, {2, 2}, {2, 9}, {-2, 9}}, t, Color);
      break;
    case 3:
      // As in variant 2, but the opening narrows along one straight slope, from -4 to 4 down to -2
      // to 2.
      f.Filled({{-2, -9}, {2, -9}, {2, -2}, {-2, -4}}, t, Color);
      f.Filled({{-2, 4}, {2, 2}, {2, 9}, {-2, 9}}, t, Color);
      break;
    default:
      f.Filled({{-3, -9}, {3, -9}, {3, -2}, {-3, -2}}, t, Color);
      f.Filled({{-3, 2}, {3, 2}, {3, 9}, {-3, 9}}, t, Color);
      break;
  }
}

void DrawFlowControlSymbol(ICanvas& Canvas, const std::string& Name, int PipeX, int PipeY, int X, int Y, TColor Color,
                           bool Highlight, double IsoAngle, double Scale, int TextSize) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, 0, Scale);
  constexpr TTurn t = TTurn::KeepDefinition;
  f.Begin();
  // The valve's middle is at offset 3 and not at (X, Y): both triangles, the stem and the
  // highlight dot are centred on it.
  const TPoint v = f.Point({3, 0}, t);
  f.HighlightDot(Highlight, v, 8);
  // The same anchor serves both cases, since turning it by the folded angle already keeps it on
  // one side. No clearance is added here.
  f.NameAt(Name, TextSize, {-4, 3}, {-4, 3}, f.ThetaFolded);
  f.Filled({{-4, -3}, {-4, 3}, {3, 0}}, t, kWhite);
  f.Filled({{10, -3}, {10, 3}, {3, 0}}, t, kWhite);
  const TPoint stem = f.Point({3, -5}, t);
  // The stem is drawn with the pen that Filled has just set to the symbol's colour, so it must
  // follow a Filled call when the highlight or name code changes.
  Canvas.MoveTo(v.X, v.Y);
  Canvas.LineTo(stem.X, stem.Y);
  f.Filled({{3, -5}, {-2, -5}, {0, -8}, {6, -8}, {8, -5}}, t, kWhite);
}

std::string FittingsMarkerLabel(double K, bool ShowK, const std::string& Text) {
  // With ShowK and the text "bend" the label is the K value followed by ", bend"; without ShowK it
  // is just "bend", and with neither it is empty.
  std::string label = ShowK ? "K =" + FormatValue(2, K) : std::string();
  if (!Text.empty()) label += ShowK ? ", " + Text : Text;
  return label;
}

namespace {

enum class TMarker { Box, Valve };

void DrawMarker(TMarker marker, ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, double K, bool ShowK, TColor Color,
                double IsoAngle, double IsoYAngle, double Scale, const std::string& Text) {
  const TSymbolFrame f(Canvas, PipeX, PipeY, X, Y, Color, IsoAngle, IsoYAngle, Scale);
  f.Begin();
  // The marker turns by theta itself, not folded.
  auto place = [&](TPoint offset) {
    // Both marker shapes, the sheared box included, look the same after a half turn, so turning by
    // theta gives the same picture as the folded angle would.
    TPoint p{X + offset.X, Y + offset.Y};
    if (f.Isometric) {
      ProjectSymbolPoint(p.X, p.Y, X, Y, IsoAngle, f.Theta, Scale);
    } else {
      RotatePointAboutCentre(p.X, p.Y, X, Y, f.Theta);
    }
    return p;
  };
  if (marker == TMarker::Box) {
    std::array<TPoint, 5> box = {TPoint{-4, 2}, {4, 2}, {4, -2}, {-4, -2}, {-4, 2}};
    if (!f.Isometric && X == PipeX && IsoYAngle > 0) {
      // Sheared into a parallelogram on a vertical pipe of the isometric grid.
      for (TPoint& p : box) p.X += p.Y > 0 ? -1 : 1;
    }
    for (TPoint& p : box) p = place(p);
    Canvas.Polygon(box);
  } else {
    for (const auto& triangle : {std::array<TPoint, 3>{TPoint{-5, -4}, {-5, 4}, {0, 0}},
                                 std::array<TPoint, 3>{TPoint{5, -4}, {5, 4}, {0, 0}}}) {
      std::array<TPoint, 3> points;
      for (std::size_t i = 0; i < triangle.size(); ++i) points[i] = place(triangle[i]);
      Canvas.Polygon(points);
    }
  }
  // The folded anchors are not mirror images: a half turn takes (24, 11) to (-24, -11), the same
  // side as (-4, -11) but 20 units further back.
  TPoint anchor = marker == TMarker::Box ? (f.Folded ? TPoint{24, 11} : TPoint{-4, -11})
                                         : (f.Folded ? TPoint{15, 9} : TPoint{-3, -9});
  anchor = TPoint{X + anchor.X, Y + anchor.Y};
  // The anchor is only turned, on the isometric grid too, so the label does not follow the
  // projected shape exactly.
  RotatePointAboutCentre(anchor.X, anchor.Y, X, Y, f.Theta);
  DrawRotatedText(Canvas, anchor.X, anchor.Y, FittingsMarkerLabel(K, ShowK, Text), f.TextAngle(), kBlack, 6,
                  TFontStyles{});
}

}  // namespace

void DrawFittingsMarker(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, double K, bool ShowK, TColor Color, bool,
                        double IsoAngle, double IsoYAngle, double Scale, const std::string& Text) {
  DrawMarker(TMarker::Box, Canvas, PipeX, PipeY, X, Y, K, ShowK, Color, IsoAngle, IsoYAngle, Scale, Text);
}

void DrawValveFittingsMarker(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, double K, bool ShowK, TColor Color,
                             bool, double IsoAngle, double IsoYAngle, double Scale, const std::string& Text) {
  DrawMarker(TMarker::Valve, Canvas, PipeX, PipeY, X, Y, K, ShowK, Color, IsoAngle, IsoYAngle, Scale, Text);
}

}  // namespace corvane
