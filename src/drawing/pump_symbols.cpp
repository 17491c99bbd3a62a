/*
 * Draws a pump symbol from filled polygons, ellipses and arrows on a canvas. DrawPumpSymbol takes
 * the image number: 0 goes straight to the simple circle with an arrow, while 1 to 9 go through
 * DrawDetailedImage, which picks a proportion list and arranges the part colours. For image 1,
 * DrawFramed then builds a TPumpFrame that fixes size, angles and flip once, draws highlight and
 * labels, and hands the frame to the part routines. These share the canvas pen and brush and the
 * frame's factor F, so the order in which parts are filled decides what covers what. A value that
 * cannot be worked throws TPumpDrawingFault, which DrawPumpSymbol turns into the simple symbol.
 */
#include "pump_symbols.h"

#include <cmath>
#include <numbers>

#include "bezier_shapes.h"
#include "canvas_primitives.h"
#include "colors.h"
#include "pipe_lines_and_texts.h"
#include "pump_images.h"
#include "pump_parts.h"
#include "rounding.h"
#include "symbol_projection.h"

namespace corvane {

// The position in a set carries the meaning: image 0 takes slot 1 as fill and slot 0 as outline,
// and DrawDetailedImage arranges all four slots into part colours.
const std::array<TPumpColorSet, 4> PumpColorSets = {{
    {0x000000, 0x0000FF, 0x3C14DC, 0x808080},
    {0x000000, 0xF0A040, 0xC88040, 0x808080},
    {0x000000, 0x7FFF00, 0x00FF00, 0x808080},
    {0x000000, 0x00FFFF, 0x00D7FF, 0x808080},
}};

const TPumpColorSet NeutralPumpColorSet = {0xE0E0E0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};

namespace pump_parts {
namespace {

constexpr TColor kPumpHighlightYellow = 0x00FFFF;
constexpr TColor kLabelColor = 0xFF0000;
// An outline of exactly this value acts as a switch: PumpFillColor then returns it in place of any
// fill.
constexpr TColor kGreyedOutline = 0xC0C0C0;
// Coordinates stay well inside the integers.
constexpr double kLargestCoordinate = 1e8;
// At this limit S is 100000, so the integer product S * q still fits a 32-bit int for q up to
// 21474.
constexpr double kLargestScale = 1000;

// The size is checked before anything is drawn. Because it is rounded to a whole number, scales
// below 0.005 give 0, which plan view accepts and ProjectionScale rejects.
int SymbolSize(double Scale) {
  if (!std::isfinite(Scale) || std::fabs(Scale) > kLargestScale) throw TPumpDrawingFault{};
  return RoundOrFault(100 * Scale);
}

}  // namespace

// The range test must come before the cast, since casting a double that does not fit an int is
// undefined. In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
int RoundOrFault(double value) {
  if (!std::isfinite(value) || std::fabs(value) > kLargestCoordinate) throw TPumpDrawingFault{};
  return static_cast<int>(std::nearbyint(value));
}

int P(std::span<const int> p, std::size_t i) {
  // Numbers start at 1, so i = 0 has to be refused here: i - 1 is unsigned and would wrap to a
  // huge index.
  if (i < 1 || i > p.size()) throw TPumpDrawingFault{};
  return p[i - 1];
}

TColor PartColor(std::span<const TColor> colors, std::size_t i) {
  if (i >= colors.size()) throw TPumpDrawingFault{};
  return colors[i];
}

namespace {
double ProjectionScale(bool iso, double Scale, int S) {
  if (!iso) return 1.0;
  const double k = (100 * Scale) / S;
  if (!std::isfinite(k)) throw TPumpDrawingFault{};
  return k;
}
}  // namespace

// Members are initialised in the order the class declares them, not the order written here. K
// reads S and FoldedAngle reads A, so S and A must stay declared ahead of them.
TPumpFrame::TPumpFrame(ICanvas& Canvas, int FromX, int FromY, int X, int Y, double Scale, TColor Outline,
                       double IsoXAngle, double IsoYAngle, TPlanFlip PlanFlip)
    : Canvas(Canvas),
      FromX(FromX),
      FromY(FromY),
      X(X),
      Y(Y),
      Scale(Scale),
      S(SymbolSize(Scale)),
      Outline(Outline),
      Iso(IsoXAngle != 0),
      IsoX(std::fabs(IsoXAngle)),
      IsoY(IsoYAngle),
      A(LineAngle(FromX, FromY, X, Y)),
      Mirrored(X < FromX),
      PlanFlip(PlanFlip),
      K(ProjectionScale(IsoXAngle != 0, Scale, S)),
      FoldedAngle(NormalisePumpAngle(A)) {
  // A NaN angle compares unequal to 0 and would count as isometric, so it is refused here, before
  // DrawFrame has touched the canvas.
  if (!std::isfinite(IsoXAngle) || !std::isfinite(IsoYAngle)) throw TPumpDrawingFault{};
}

// The disc goes down first so that labels and parts lie over it. With image 1's plan offset 16 at
// scale 1, its radius is 16 and the labels start at Y + 16 and Y + 26; the step of 10 between them
// does not grow with the scale. The pen set at the end serves the parts that follow, as Fill
// changes only the brush.
void TPumpFrame::DrawFrame(int LabelOffsetPlan, int LabelOffsetIso, const std::string& Text1, const std::string& Text2,
                           bool Highlight, int TextSize) {
  const int T = Iso ? LabelOffsetIso : LabelOffsetPlan;
  if (Highlight) DrawFilledDot(Canvas, X, Y, RoundOrFault(T * S / 100.0), kPumpHighlightYellow);
  const int labelY = Y + RoundOrFault(T * Scale);
  DrawScaledText(Canvas, X + 2, labelY, Text1, kLabelColor, TextSize);
  DrawScaledText(Canvas, X + 2, labelY + 10, Text2, kLabelColor, TextSize);
  Canvas.Pen.Style = TPenStyle::Solid;
  Canvas.Pen.Width = 0;
  Canvas.Pen.Color = Outline;
  Canvas.Brush.Style = TBrushStyle::Clear;
}

void TPumpFrame::Fill(TColor Color) const {
  Canvas.Brush.Color = PumpFillColor(Color, Outline);
  Canvas.Brush.Style = TBrushStyle::Solid;
}

// Going through Fill means a blend is greyed as well when the outline is the greyed one.
void TPumpFrame::FillBlend(TColor Color, TColor Base, int Percent) const { Fill(BlendColor(Color, Base, Percent)); }

// Rounds twice, first at scale 1 and then after scaling, so small symbols can differ by a unit
// from a single rounding: 6.655 at scale 0.5 becomes 7 and then 4, not 3.
TIsoCircleRadii TPumpFrame::IsoRadii(double R) const {
  const TIsoCircleRadii radii = GetIsoCircleRadii(FoldedAngle, R);
  return {RoundOrFault(S / 100.0 * radii.rx), RoundOrFault(S / 100.0 * radii.ry)};
}

// Points 1 to 4 are the flange, 5 to 8 the tube that widens towards the centre. The tube ends at
// q2 - 1, which suits a nozzle pointing left with negative q2 and q4: with q2 = -16 and q4 = -2 at
// S = 100 the flange spans -18 to -16 and the tube reaches -17, one unit under it.
TPoints<8> BuildPumpNozzlePointsA(int S, int X, int Y, int q1, int q2, int q3, int q4, int q5) {
  const auto u = [S](int q) { return S * q / 100; };
  q1 = u(q1), q2 = u(q2), q3 = u(q3), q4 = u(q4), q5 = u(q5);
  return {{{X + q2 + q4, Y - q5},
           {X + q2 + q4, Y + q5},
           {X + q2, Y + q5},
           {X + q2, Y - q5},
           {X + q2 - 1, Y - q3},
           {X + q2 - 1, Y + q3},
           {X, Y + q1},
           {X, Y - q3}}};
}

// The same nozzle for a positive q2, where the overlap must lie on the other side. With q2 = 16
// and q4 = 2 at S = 100 the flange spans 15 to 18 and the tube ends at 16; the points of A would
// leave a gap between 15 and 16.
TPoints<8> BuildPumpNozzlePointsB(int S, int X, int Y, int q1, int q2, int q3, int q4, int q5) {
  TPoints<8> points = BuildPumpNozzlePointsA(S, X, Y, q1, q2, q3, q4, q5);
  const int x = X + S * q2 / 100;
  points[2].X = x - 1;
  points[3].X = x - 1;
  points[4].X = x;
  points[5].X = x;
  return points;
}

// Points 1 to 4 run along one long edge and 5 to 8 come back along the other, so {1, 4, 5, 8} is
// the whole lug and {2, 3, 6, 7} its middle strip. q1 is the distance to the outer edge for Side
// -1 or 1, and to the lug's middle for other values. q3 and q4 are half widths.
TPoints<8> BuildPumpLugPoints(int S, int X, int Y, int q1, int q2, int q3, int q4, int q5, int Side) {
  const auto r = [S](int q) { return RoundOrFault(S * q / 100.0); };
  q1 = r(q1), q2 = r(q2), q3 = r(q3), q4 = r(q4), q5 = r(q5);
  std::array<int, 4> x{};
  if (Side == -1) {
    const int x0 = X - q1;
    x = {x0, x0 + q3 - q4, x0 + q3 + q4, x0 + 2 * q3};
  } else if (Side == 1) {
    const int x0 = X + q1;
    x = {x0, x0 - q3 + q4, x0 - q3 - q4, x0 - 2 * q3};
  } else {
    const int x0 = X + q1;
    x = {x0 - q3, x0 - q4, x0 + q4, x0 + q3};
  }
  const int y1 = Y - q2;
  const int y2 = Y - q2 - q5;
  return {{{x[0], y1}, {x[1], y1}, {x[2], y1}, {x[3], y1}, {x[3], y2}, {x[2], y2}, {x[1], y2}, {x[0], y2}}};
}

// q3 is halved after scaling and loses its fraction. At S = 100 with q = 10, 12, 4, 1 the bar runs
// from X - 10 to X + 13 and from Y - 2 up to Y - 4.
TPoints<4> BuildPumpBarPoints(int S, int X, int Y, int q1, int q2, int q3, int q4) {
  const auto u = [S](int q) { return S * q / 100; };
  q1 = u(q1), q2 = u(q2), q3 = u(q3), q4 = u(q4);
  const int h = q3 / 2;
  return {
      {{X - q1, Y - h}, {X - q1, Y - h - 2 * q4}, {X - q1 + 2 * q2 - 1, Y - h - 2 * q4}, {X - q1 + 2 * q2 - 1, Y - h}}};
}

// Outlines a plate with a raised middle between two flat ends. For q = 11, 3, 4, 1 the ends lie at
// Y - 3 from 11 to 7 units out, and the middle at Y - 4 between X - 6 and X + 6. Lengths must
// arrive scaled unless a later projection scales them.
TPoints<8> BuildPumpBasePlatePoints(int X, int Y, int q1, int q2, int q3, int q4) {
  return {{{X - q1, Y + 1},
           {X - q1, Y - q2},
           {X - q1 + q3, Y - q2},
           {X - q1 + q3 + q4, Y - q2 - q4},
           {X + q1 - q3 - q4, Y - q2 - q4},
           {X + q1 - q3, Y - q2},
           {X + q1, Y - q2},
           {X + q1, Y + 1}}};
}

// The tube is filled before the flange, which covers the unit where they overlap. The tube's inner
// end lies at the symbol centre, so the casing has to be drawn afterwards to hide it.
void DrawDischargeNozzle(TPumpFrame& Frame, std::span<const int> p, TColor Color) {
  TPoints<8> nozzle = BuildPumpNozzlePointsB(Frame.S, Frame.X, Frame.Y, P(p, 2), P(p, 7), P(p, 8), P(p, 9), P(p, 10));
  Frame.Place(nozzle);
  Frame.Fill(Color);
  Frame.Polygon(nozzle, {5, 6, 7, 8});
  Frame.Polygon(nozzle, {1, 2, 3, 4});
}

void DrawCasing(TPumpFrame& Frame, std::span<const int> p, TColor Color, double FLevel, bool Vertical) {
  const int p2 = P(p, 2);
  Frame.Fill(Color);
  if (Frame.Iso) {
    // R already holds a factor 1.1 and GetIsoCircleRadii applies another, so p2 = 11 leads to
    // 13.31 before the split into two half-axes.
    DrawIsoCircle(Frame, {double(p2), 1.1 * p2, FLevel, false, 8, 2, 0}, Vertical);
  } else {
    DrawPumpEllipse(Frame.Canvas, Frame.X, Frame.Y, RoundOrFault(Frame.S / 100.0 * p2), 1.1, 1.1);
  }
}

void DrawEye(TPumpFrame& Frame, std::span<const int> p, TColor Color, double FLevel, bool Vertical) {
  const int p1 = P(p, 1);
  Frame.Fill(Color);
  if (Frame.Iso) {
    DrawIsoCircle(Frame, {double(p1), 1.1 * p1, FLevel, false, 6, 3, 0}, Vertical);
  } else {
    // The radius is rounded before the factor is applied: p1 = 9 at S = 100 gives 9.45, drawn as
    // 9.
    DrawPumpEllipse(Frame.Canvas, Frame.X, Frame.Y, RoundOrFault(Frame.S / 100.0 * p1), 1.05, 1.05);
  }
}

// In plan view the plate hangs below the casing and turns with the pipe about the symbol centre.
// With p1 = 9 and p2 = 11 at scale 1 its reference line is Y + 12 + 1. The isometric view chooses
// its own anchor and one of two constructions according to HubCurved.
void DrawBasePlate(TPumpFrame& Frame, std::span<const int> p, TColor Color, bool HubCurved) {
  const int p1 = P(p, 1);
  const int p2 = P(p, 2);
  const double scale = Frame.Scale;
  const int X = Frame.X;
  const int Y = Frame.Y;
  const int drop = RoundOrFault(Frame.S / 100.0 * (p2 - p1) / 3);
  if (!Frame.Iso) {
    TPoints<8> plate =
        BuildPumpBasePlatePoints(X, Y + RoundOrFault(Frame.S / 100.0 * p2 * 1.1) + drop, RoundOrFault(p2 * scale),
                                 RoundOrFault(3 * scale), RoundOrFault(4 * scale), RoundOrFault(1 * scale));
    Frame.Place(plate);
    Frame.Fill(Color);
    Frame.Polygon(plate);
    return;
  }
  int xb = X;
  int yb = Y + RoundOrFault(p2 * scale);
  // On a vertical pipe the plate stands beside the pump, on a side that depends on where the pipe
  // comes from. With p2 = 11 at scale 1 the anchor is (X - 11, Y - 3) for a pipe from smaller y
  // and (X + 11, Y + 3) otherwise.
  if (X == Frame.FromX && Frame.FromY < Y) {
    xb = X - RoundOrFault(p2 * scale);
    yb = Y - RoundOrFault(2 * scale) - 1;
  } else if (X == Frame.FromX) {
    xb = X + RoundOrFault(p2 * scale);
    yb = Y + RoundOrFault(2 * scale) + 1;
  }
  TPoints<8> plate;
  if (HubCurved) {
    plate = BuildPumpBasePlatePoints(xb, yb, RoundOrFault(p2 * scale), RoundOrFault(3 * scale), RoundOrFault(4 * scale),
                                     RoundOrFault(1 * scale));
    Frame.Mirror(plate, xb, yb);
    Frame.Turn(plate, xb, yb);
  } else {
    // The plate's own lengths go in unscaled because the projection below is given the full scale;
    // scaling them here too would apply it twice. The curved case does the reverse: scaled
    // lengths, then Turn with the small correction K.
    plate = BuildPumpBasePlatePoints(xb, Y + RoundOrFault(1.1 * p2) + drop, p2, 3, 4, 1);
    Frame.Mirror(plate, xb, Y);
    ProjectPumpPoints(plate, xb, Y, Frame.IsoX, Frame.A, Frame.IsoY, scale);
  }
  Frame.Fill(Color);
  Frame.Polygon(plate);
}

}  // namespace pump_parts

namespace pump_parts {

// Callers must set the brush first, as its colour is read back and passed to the Bezier shape. The
// result steers DrawBasePlate, so it reports the chosen rule even when DrawPlain suppresses the
// ellipse.
bool DrawIsoCircle(TPumpFrame& f, const TIsoCircle& circle, bool Vertical, bool DrawPlain) {
  const double c = f.FoldedAngle;
  TIsoCircleRadii r = f.IsoRadii(circle.R);
  r.rx -= circle.RadiusLess;
  r.ry -= circle.RadiusLess;
  bool curved = c < 0.668 || Vertical;
  // This test has to follow the one above and overrule it, because a nearly level angle is also
  // below 0.668. F stays in the frame for later circles, so a negative FLevel takes over what an
  // earlier circle set.
  if (c < 0.0768) {
    curved = false;
    if (circle.FLevel >= 0) f.F = circle.FLevel;
  }
  const int X = f.X;
  const int Y = f.Y;
  const TColor brush = f.Canvas.Brush.Color;
  if (curved && Vertical) {
    if (circle.Hub) {
      const int w = RoundOrFault(4 * f.Scale);
      FillBezierShapeWithColor(f.Canvas, X - r.rx - w, Y - r.ry + 1, X + r.rx + w - 2, Y + r.ry + 1, -2.617, brush);
    } else {
      // At a folded angle of pi/2 rx comes out as 0, so the box gets its width from a alone. Image
      // 1's casing at scale 1 has ry = 13, a = 8 and b = 2, giving X - 10 to X + 8 and Y - 11 to Y
      // + 13.
      const int a = RoundOrFault(circle.a * f.Scale);
      const int b = RoundOrFault(circle.b * f.Scale);
      FillBezierShapeWithColor(f.Canvas, X - r.rx - a - 2, Y - r.ry + b, X + r.rx + a, Y + r.ry + 2 - b, -2.617, brush);
    }
  } else if (curved) {
    FillBezierShapeWithColor(f.Canvas, X - r.rx - 2, Y - r.ry, X + r.rx, Y + r.ry + 2, f.A, brush);
  } else if (DrawPlain) {
    DrawPumpEllipse(f.Canvas, X, Y, f.S / 100.0 * circle.p, f.F, 1.0);
  }
  return curved;
}

namespace {

// The parts are painted from back to front: the casing hides the discharge nozzle's inner end and
// the eye that of the suction nozzle. Casing, eye and hub must also keep their order in isometric
// view, since the hub reuses the F left by the eye.
void DrawDetailedPump1(TPumpFrame& f, std::span<const int> p, std::span<const TColor> colors) {
  const TColor A = PartColor(colors, 0);
  const TColor B = PartColor(colors, 1);
  const TColor C = PartColor(colors, 2);
  const int p1 = P(p, 1), p2 = P(p, 2), p3 = P(p, 3), p4 = P(p, 4), p5 = P(p, 5), p6 = P(p, 6), p8 = P(p, 8);
  const int X = f.X;
  const int Y = f.Y;
  const int S = f.S;
  const bool vertical = X == f.FromX;

  DrawDischargeNozzle(f, p, A);

  DrawCasing(f, p, A, 0.875, vertical);

  // Negative p3 and p5 point this nozzle the opposite way from the discharge, towards the incoming
  // pipe.
  TPoints<8> suction = BuildPumpNozzlePointsA(S, X, Y, p1, -p3, p4, -p5, p6);
  f.Place(suction);
  f.Fill(B);
  f.Polygon(suction, {5, 6, 7, 8});
  f.Polygon(suction, {1, 2, 3, 4});

  DrawEye(f, p, B, 0.8, vertical);

  // The lugs and the bar stand one unit further left in plan view, turned
  // about (X - 1, Y); the isometric view places every part about (X, Y).
  const int shift = f.Iso ? 0 : 1;
  const int xc = X - shift;
  // In plan view at scale 1 this lug covers X - 11 to X - 7 and the right one X + 6 to X + 10,
  // both from Y - 3 to Y - 5.
  TPoints<8> left = BuildPumpLugPoints(S, X - shift, Y, p1 + 1, p8 - 1, 2, 1, 2, -1);
  f.Place(left, xc, Y);
  f.Fill(A);
  f.Polygon(left, {1, 4, 5, 8});
  f.Polygon(left, {2, 3, 6, 7});
  TPoints<8> right = BuildPumpLugPoints(S, X - 1 - shift, Y, p2 + 1, p8 - 1, 2, 1, 2, 1);
  f.Place(right, xc, Y);
  f.Fill(A);
  f.Polygon(right, {1, 4, 5, 8});
  f.Polygon(right, {2, 3, 6, 7});
  TPoints<4> bar = BuildPumpBarPoints(S, X - 1 - shift, Y, p1 + 1, p2 + 1, p8, 1);
  f.Place(bar, xc, Y);
  f.Fill(A);
  f.Polygon(bar);

  f.Fill(C);
  bool hubCurved = false;
  if (f.Iso) {
    // Half of 9 is 4.5 and rounds to 4. The -1 keeps F, so on a nearly level pipe the hub's
    // half-width is 4 x 0.8 = 3.2, drawn as 3.
    const double hub = std::nearbyint(p1 / 2.0);
    hubCurved = DrawIsoCircle(f, {hub, hub, -1, true, 0, 0, 0}, vertical);
  } else {
    DrawPumpEllipse(f.Canvas, X, Y, RoundOrFault(S / 100.0 * p1 / 2), 1.0, 1.0);
  }

  DrawBasePlate(f, p, C, hubCurved);
}

// The lists are read by position through P, so inserting or dropping a value shifts the meaning of
// those after it. Images 1 and 2 share the first list.
constexpr std::array<int, 10> kImage1List = {9, 11, 16, 5, 2, 7, 16, 4, 2, 6};
constexpr std::array<int, 16> kImage3List = {4, 3, 18, 20, 11, 20, 4, 8, 2, 3, 6, 2, 9, 6, 4, 3};
constexpr std::array<int, 15> kImage4List = {2, 3, 6, 5, 5, 2, 3, 4, 12, 6, 2, 8, 5, 6, 2};
constexpr std::array<int, 9> kImage5List = {6, 8, 8, 6, 6, 2, 5, 4, 1};
constexpr std::array<int, 13> kImage6List = {10, 4, 16, 6, 2, 4, 6, 1, 16, 4, 2, 3, 26};
constexpr std::array<int, 23> kImage7List = {3, 3, 2, 6, 2, 4, 2, 6, 6, 4, 40, 6, 16, 8, 4, 8, 6, 2, 3, 19, 2, 8, 10};
constexpr std::array<int, 27> kImage9List = {12, 2,  18, 2, 4, 6, 10, 10, 2, 14, 3, 2, 6, 8,
                                             6,  12, 10, 6, 2, 1, 4,  2,  2, 12, 2, 8, 6};

// Each case orders the colours as its drawing expects them. The outline c0 must stay last, because
// DrawFramed takes the final entry as the pen colour and PumpFillColor compares against it.
void DrawDetailedImage(ICanvas& Canvas, int FromX, int FromY, int X, int Y, const std::string& Text1,
                       const std::string& Text2, const TPumpColorSet& Colors, bool Highlight, double IsoXAngle,
                       double IsoYAngle, int PumpImage, double PumpScale, int Stages, int TextSize) {
  const TColor c0 = Colors[0], c1 = Colors[1], c2 = Colors[2], c3 = Colors[3];
  switch (PumpImage) {
    case 1: {
      const std::array<TColor, 5> parts = {c2, c1, c3, 0x000000, c0};
      DrawDetailedPumpSymbol1(Canvas, FromX, FromY, X, Y, kImage1List, Text1, Text2, parts, Highlight, IsoXAngle,
                              IsoYAngle, PumpScale, TextSize);
      return;
    }
    case 2:
    case 4: {
      const std::array<TColor, 5> parts = {c2, c1, c3, c2, c0};
      if (PumpImage == 2) {
        DrawDetailedPumpSymbol2(Canvas, FromX, FromY, X, Y, kImage1List, Text1, Text2, parts, Highlight, IsoXAngle,
                                IsoYAngle, PumpScale, TextSize);
      } else {
        DrawDetailedPumpSymbol4(Canvas, FromX, FromY, X, Y, kImage4List, Text1, Text2, parts, Highlight, IsoXAngle,
                                IsoYAngle, PumpScale, TextSize);
      }
      return;
    }
    case 3: {
      const std::array<TColor, 4> parts = {c1, c2, c2, c0};
      DrawDetailedPumpSymbol3(Canvas, FromX, FromY, X, Y, kImage3List, Text1, Text2, parts, Highlight, IsoXAngle,
                              IsoYAngle, PumpScale, TextSize);
      return;
    }
    case 5: {
      const std::array<TColor, 6> parts = {c3, c1, c3, c2, c0, c0};
      DrawDetailedPumpSymbol5(Canvas, FromX, FromY, X, Y, kImage5List, Text1, Text2, parts, Highlight, IsoXAngle,
                              IsoYAngle, PumpScale, TextSize);
      return;
    }
    case 6: {
      const std::array<TColor, 6> parts = {c2, c1, c3, c2, c0, c0};
      DrawDetailedPumpSymbol6(Canvas, FromX, FromY, X, Y, kImage6List, Text1, Text2, parts, Highlight, IsoXAngle,
                              IsoYAngle, PumpScale, TextSize);
      return;
    }
    case 7:
    case 8: {
      const std::array<TColor, 5> parts = {c1, c3, c3, c2, c0};
      DrawDetailedPumpSymbol7(Canvas, FromX, FromY, X, Y, Stages, kImage7List, Text1, Text2, parts, Highlight,
                              IsoXAngle, IsoYAngle, PumpImage == 7 ? 1 : 0, 0.8 * PumpScale, TextSize);
      return;
    }
    case 9: {
      const std::array<TColor, 5> parts = {c1, c3, c3, c2, c0};
      DrawDetailedPumpSymbol9(Canvas, FromX, FromY, X, Y, kImage9List, Text1, Text2, parts, Highlight, IsoXAngle,
                              IsoYAngle, PumpScale, TextSize);
      return;
    }
    default:
      return;
  }
}

}  // namespace
}  // namespace pump_parts

void DrawPumpSymbol(ICanvas& Canvas, int FromX, int FromY, int X, int Y, const std::string& Text1,
                    const std::string& Text2, const TPumpColorSet& Colors, bool Highlight, double IsoXAngle,
                    double IsoYAngle, int PumpImage, double PumpScale, int Stages, int TextSize) {
  using namespace pump_parts;
  if (PumpImage < 0 || PumpImage > 9) return;
  const int stages = Stages < 1 ? 1 : (Stages > 9 ? 9 : Stages);
  if (PumpImage == 0) {
    DrawSimplePumpSymbol(Canvas, FromX, FromY, X, Y, Text1, Text2, Colors[1], Colors[0], Highlight, IsoXAngle,
                         PumpScale, TextSize);
    return;
  }
  // Only TPumpDrawingFault leads to the simple symbol; other exceptions pass on to the caller.
  try {
    DrawDetailedImage(Canvas, FromX, FromY, X, Y, Text1, Text2, Colors, Highlight, IsoXAngle, IsoYAngle, PumpImage,
                      PumpScale, stages, TextSize);
  } catch (const TPumpDrawingFault&) {
    DrawSimplePumpSymbol(Canvas, FromX, FromY, X, Y, Text1, Text2, Colors[1], Colors[0], Highlight, IsoXAngle,
                         PumpScale, TextSize);
  }
}

// The circle is drawn while the brush is clear, so the highlight shows through it; the brush turns
// solid only for the arrow. In the projected case the two box corners are moved to the isometric
// grid and the box is widened by one unit at each side.
void DrawSimplePumpSymbol(ICanvas& Canvas, int FromX, int FromY, int X, int Y, const std::string& Text1,
                          const std::string& Text2, TColor FillColor, TColor PenColor, bool Highlight, double IsoAngle,
                          double Scale, int TextSize) {
  using namespace pump_parts;
  const int r = RoundInt(7 * Scale);
  if (Highlight) DrawFilledDot(Canvas, X, Y, r, kPumpHighlightYellow);
  DrawScaledText(Canvas, X + 2, Y + 8, Text1, kLabelColor, TextSize);
  DrawScaledText(Canvas, X + 2, Y + 18, Text2, kLabelColor, TextSize);
  Canvas.Pen.Style = TPenStyle::Solid;
  Canvas.Pen.Width = 0;
  Canvas.Pen.Color = PenColor;
  Canvas.Brush.Style = TBrushStyle::Clear;
  int left = X - r;
  int top = Y - r;
  int right = X + r + 1;
  int bottom = Y + r + 1;
  const double a = std::fabs(LineAngle(FromX, FromY, X, Y));
  // Taking the degrees modulo 180 treats opposite directions alike, so 210 counts as 30. The limit
  // is 27 + 10 = 37 degrees: a pipe at 30 gets the ellipse, one at 45 the circle.
  const int d = static_cast<int>(std::nearbyint(a * 360 / (2 * std::numbers::pi))) % 180;
  const int limit = static_cast<int>(std::nearbyint(std::atan(0.5) * 360 / (2 * std::numbers::pi))) + 10;
  double arrowSwitch = 0;
  double arrowAngle = 0;
  if (IsoAngle == 0 || !std::isfinite(IsoAngle) || d >= limit || X == FromX || Y == FromY) {
    Canvas.Ellipse(left, top, right, bottom);
  } else {
    ProjectSymbolPoint(left, top, X, Y, std::fabs(IsoAngle), a, 1.0);
    ProjectSymbolPoint(right, bottom, X, Y, std::fabs(IsoAngle), a, 1.0);
    --left;
    ++right;
    // The absolute value has removed the sign of the angle, so the direction of the tilt is
    // recovered from the coordinate differences.
    const bool sameSigns = (X - FromX > 0 && Y - FromY > 0) || (X - FromX < 0 && Y - FromY < 0);
    DrawBezierEllipse(Canvas, left, top, right, bottom, sameSigns ? a : -a);
    arrowSwitch = IsoAngle;
    arrowAngle = a;
  }
  Canvas.Brush.Style = TBrushStyle::Solid;
  Canvas.Brush.Color = FillColor;
  DrawArrowBeyondLineEnd(Canvas, FromX, FromY, X, Y, r - 1, 1.0, r - 1 - RoundInt(2 * Scale), FillColor, PenColor,
                         arrowSwitch, arrowAngle);
}

// Called directly, this lets TPumpDrawingFault reach the caller, for instance for an empty
// PartColors or fewer than ten proportions.
void DrawDetailedPumpSymbol1(ICanvas& Canvas, int FromX, int FromY, int X, int Y, std::span<const int> Proportions,
                             const std::string& Text1, const std::string& Text2, std::span<const TColor> PartColors,
                             bool Highlight, double IsoXAngle, double IsoYAngle, double Scale, int TextSize) {
  using namespace pump_parts;
  DrawFramed(Canvas, FromX, FromY, X, Y, Text1, Text2, PartColors, Highlight, IsoXAngle, IsoYAngle, Scale, TextSize,
             TPlanFlip::Y, 16, 20, [&](TPumpFrame& f) { DrawDetailedPump1(f, Proportions, PartColors); });
}

// The negative value of images 7 and 8 shifts them the opposite way along the pipe.
int PumpSymbolOffset(int PumpImage) {
  switch (PumpImage) {
    case 1:
      return 12;
    case 2:
      return 6;
    case 3:
      return 22;
    case 4:
    case 6:
      return 8;
    case 5:
      return 24;
    case 7:
    case 8:
      return -4;
    case 9:
      return 14;
    default:
      return 0;
  }
}

TColor PumpFillColor(TColor Color, TColor Outline) {
  using namespace pump_parts;
  return Outline == kGreyedOutline ? kGreyedOutline : Color;
}

void DrawPumpEllipse(ICanvas& Canvas, int X, int Y, double R, double FX, double FY) {
  const int w = RoundInt(R * FX);
  const int h = RoundInt(R * FY);
  Canvas.Ellipse(X - w, Y - h, X + w, Y + h);
}

// The pen and brush stay changed afterwards, so a part drawn next is outlined in PenColor unless
// the pen is set again.
void DrawPumpDisc(ICanvas& Canvas, int S, int X, int Y, double Percent, TColor FillColor, TColor PenColor) {
  const int r = RoundInt(S * Percent / 100);
  Canvas.Brush.Color = FillColor;
  Canvas.Brush.Style = TBrushStyle::Solid;
  Canvas.Pen.Width = 0;
  Canvas.Pen.Color = PenColor;
  Canvas.Pen.Mode = TPenMode::Copy;
  Canvas.Ellipse(X - r, Y - r, X + r, Y + r);
}

// The angle is shifted, not mirrored: 120 degrees becomes 30, not 60, and 225 becomes 45. Only one
// pi is taken off, so the stated range holds for |A| up to 2 pi.
double NormalisePumpAngle(double A) {
  double c = std::fabs(A);
  if (c >= std::numbers::pi) c -= std::numbers::pi;
  if (c > std::numbers::pi / 2) c -= std::numbers::pi / 2;
  if (c < 0) c = 0;
  return c;
}

// At c = 0 both half-axes are equal; towards pi/2 rx shrinks to 0 and ry grows to 1.1 R. For c of
// 30 degrees and R = 20, t is 60 degrees, giving 11 and 19. Unworkable input yields zeros, not a
// fault, and the size test guards the casts.
TIsoCircleRadii GetIsoCircleRadii(double c, double R) {
  const double cosine = std::cos(c);
  if (cosine == 0 || !std::isfinite(cosine) || !std::isfinite(R)) return {};
  const double t = std::atan((std::sin(c) + 1) / cosine);
  const double rx = std::cos(t) * R * 1.1;
  const double ry = std::sin(t) * R * 1.1;
  if (!std::isfinite(rx) || !std::isfinite(ry) || std::fabs(rx) > pump_parts::kLargestCoordinate ||
      std::fabs(ry) > pump_parts::kLargestCoordinate) {
    return {};
  }
  return {static_cast<int>(std::nearbyint(rx)), static_cast<int>(std::nearbyint(ry))};
}

}  // namespace corvane
