#pragma once

// What the detailed pump drawings share (pump_symbols.cpp, pump_images.cpp):
// the frame with labels and highlight, the part pipeline (build, flip when
// the pipe runs from right to left, turn or project, fill) and the point
// builders of image 1, which image 2 uses as well. Not for other callers.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>

#include "drawing/pump_symbols.h"
#include "drawing/symbol_projection.h"
#include "engineering/canvas.h"

namespace corvane::pump_parts {

// Raised inside a detailed drawing when a value cannot be worked (a scale
// that is not finite, too large, or so small that the symbol size is 0 in
// isometric view); DrawPumpSymbol then draws image 0.
struct TPumpDrawingFault {};

// Round with halves to the even neighbour; TPumpDrawingFault when the value
// is not finite or does not fit comfortably in drawing units.
int RoundOrFault(double value);

template <std::size_t N>
using TPoints = std::array<TPoint, N>;

// x := 2 xc - x, y := 2 yc - y for every point.
template <std::size_t N>
void MirrorPumpPointsX(TPoints<N>& points, int xc) {
  for (TPoint& point : points) point.X = 2 * xc - point.X;
}
template <std::size_t N>
void MirrorPumpPointsY(TPoints<N>& points, int yc) {
  for (TPoint& point : points) point.Y = 2 * yc - point.Y;
}

// RotatePointAboutCentre by Angle, ProjectSymbolPointTwoAngles with the
// slope IsoYAngle and the scale K, for every point.
template <std::size_t N>
void RotatePumpPoints(TPoints<N>& points, int xc, int yc, double Angle) {
  for (TPoint& point : points) RotatePointAboutCentre(point.X, point.Y, xc, yc, Angle);
}
template <std::size_t N>
void ProjectPumpPoints(TPoints<N>& points, int xc, int yc, double IsoXAngle, double Angle, double IsoYAngle, double K) {
  for (TPoint& point : points) ProjectSymbolPointTwoAngles(point.X, point.Y, xc, yc, IsoXAngle, Angle, IsoYAngle, K);
}

// Which flip the plan view makes of a part when the pipe runs from right to
// left (the isometric view always flips x).
enum class TPlanFlip { Y, X };

class TPumpFrame {
 public:
  TPumpFrame(ICanvas& Canvas, int FromX, int FromY, int X, int Y, double Scale, TColor Outline, double IsoXAngle,
             double IsoYAngle, TPlanFlip PlanFlip);

  // The highlight disc, the two labels at the image's label offset (plan or
  // isometric value), then pen solid, width 0, outline colour; brush clear.
  void DrawFrame(int LabelOffsetPlan, int LabelOffsetIso, const std::string& Text1, const std::string& Text2,
                 bool Highlight, int TextSize);

  // Trunc(S x q / 100).
  int U(int q) const { return S * q / 100; }
  // Round(S x q / 100).
  int R(double q) const { return RoundOrFault(S * q / 100.0); }

  // The flip of a part about its centre (xc, yc) when Mirrored: x in
  // isometric view and for the images that flip x, y otherwise.
  template <std::size_t N>
  void Mirror(TPoints<N>& points, int xc, int yc) const {
    if (!Mirrored) return;
    if (Iso || PlanFlip == TPlanFlip::X) {
      MirrorPumpPointsX(points, xc);
    } else {
      MirrorPumpPointsY(points, yc);
    }
  }
  // The turn (plan) or projection (isometric, scale K) about (xc, yc).
  template <std::size_t N>
  void Turn(TPoints<N>& points, int xc, int yc) const {
    if (Iso) {
      ProjectPumpPoints(points, xc, yc, IsoX, A, IsoY, K);
    } else {
      RotatePumpPoints(points, xc, yc, A);
    }
  }
  template <std::size_t N>
  void Place(TPoints<N>& points, int xc, int yc) const {
    Mirror(points, xc, yc);
    Turn(points, xc, yc);
  }
  template <std::size_t N>
  void Place(TPoints<N>& points) const {
    Place(points, X, Y);
  }
  // A single point (a disc's centre) flipped and turned about (X, Y).
  TPoint Placed(TPoint point) const {
    TPoints<1> points = {point};
    Place(points);
    return points[0];
  }

  // Brush solid in PumpFillColor(Color, outline); the blend of Color towards
  // Base by Percent alike.
  void Fill(TColor Color) const;
  void FillBlend(TColor Color, TColor Base, int Percent) const;

  // The polygon of the listed points (numbered from 1), or of all of them.
  template <std::size_t N>
  void Polygon(const TPoints<N>& points, std::initializer_list<int> numbers) const {
    std::array<TPoint, 16> chosen{};
    std::size_t count = 0;
    for (const int number : numbers) chosen[count++] = points[static_cast<std::size_t>(number - 1)];
    Canvas.Polygon(std::span<const TPoint>(chosen.data(), count));
  }
  template <std::size_t N>
  void Polygon(const TPoints<N>& points) const {
    Canvas.Polygon(points);
  }

  // The isometric circle size of a plan radius proportion p with the
  // factor R / p (GetIsoCircleRadii on the folded pipe angle), scaled by
  // S / 100.
  TIsoCircleRadii IsoRadii(double R) const;

  ICanvas& Canvas;
  const int FromX;
  const int FromY;
  const int X;
  const int Y;
  const double Scale;
  const int S;
  const TColor Outline;
  const bool Iso;
  const double IsoX;  // |IsoXAngle|
  const double IsoY;
  const double A;  // LineAngle from (FromX, FromY) to (X, Y)
  const bool Mirrored;
  const TPlanFlip PlanFlip;
  // (100 x scale) / S, the projection's scale of the parts.
  const double K;
  // The pipe angle folded into 0 ... pi/2.
  const double FoldedAngle;
  // The plain factor of the isometric circles; it keeps its last value.
  double F = 1.0;
};

// The frame of an image, its outline colour the last part colour, then its
// parts drawn by Parts(frame).
template <typename Parts>
void DrawFramed(ICanvas& Canvas, int FromX, int FromY, int X, int Y, const std::string& Text1, const std::string& Text2,
                std::span<const TColor> PartColors, bool Highlight, double IsoXAngle, double IsoYAngle, double Scale,
                int TextSize, TPlanFlip Flip, int LabelPlan, int LabelIso, Parts parts) {
  if (PartColors.empty()) throw TPumpDrawingFault{};
  TPumpFrame frame(Canvas, FromX, FromY, X, Y, Scale, PartColors.back(), IsoXAngle, IsoYAngle, Flip);
  frame.DrawFrame(LabelPlan, LabelIso, Text1, Text2, Highlight, TextSize);
  parts(frame);
}

// Image 1's point builders (also image 2's). q's become Trunc(S x q / 100)
// except in the lug builder (rounded) and the base plate (used as passed).
TPoints<8> BuildPumpNozzlePointsA(int S, int X, int Y, int q1, int q2, int q3, int q4, int q5);
TPoints<8> BuildPumpNozzlePointsB(int S, int X, int Y, int q1, int q2, int q3, int q4, int q5);
TPoints<8> BuildPumpLugPoints(int S, int X, int Y, int q1, int q2, int q3, int q4, int q5, int Side);
TPoints<4> BuildPumpBarPoints(int S, int X, int Y, int q1, int q2, int q3, int q4);
TPoints<8> BuildPumpBasePlatePoints(int X, int Y, int q1, int q2, int q3, int q4);

// Image 1's discharge nozzle with its flange in colour A (image 2 draws the
// same), and its base plate in colour C; HubCurved says whether the last
// isometric circle was drawn as a Bezier shape.
void DrawDischargeNozzle(TPumpFrame& Frame, std::span<const int> p, TColor Color);
// Image 1's casing (radius p2, factor 1.1) and eye (radius p1, factor 1.05)
// in brush Color; in isometric view by the circle rule with the plain factor
// FLevel on a nearly level pipe.
void DrawCasing(TPumpFrame& Frame, std::span<const int> p, TColor Color, double FLevel, bool Vertical);
void DrawEye(TPumpFrame& Frame, std::span<const int> p, TColor Color, double FLevel, bool Vertical);
void DrawBasePlate(TPumpFrame& Frame, std::span<const int> p, TColor Color, bool HubCurved);

// A circle of the isometric view by image 1's rule.
struct TIsoCircle {
  double p;        // the plan radius proportion of the plain ellipse
  double R;        // the size for GetIsoCircleRadii
  double FLevel;   // the plain factor on a nearly level pipe; below 0 keeps F
  bool Hub;        // the hub's box on a vertical pipe
  int a;           // the widening and
  int b;           // shortening of the box on a vertical pipe
  int RadiusLess;  // taken off both radii after scaling
};

// Folded angle c, radii from GetIsoCircleRadii(c, R) scaled by S / 100;
// Bezier shape when c < 0.668 or on a vertical pipe, plain below 0.0768
// (setting F). On a vertical pipe the shape is turned by -2.617 in a box
// widened by a and shortened by b (the hub's own box), otherwise by the pipe
// angle. True when it was drawn as a Bezier shape; a plain circle only when
// DrawPlain.
bool DrawIsoCircle(TPumpFrame& Frame, const TIsoCircle& Circle, bool Vertical, bool DrawPlain = true);

// The proportion p_i (numbered from 1) of a list, the part colour i
// (numbered from 0); TPumpDrawingFault when the list is too short.
int P(std::span<const int> p, std::size_t i);
TColor PartColor(std::span<const TColor> colors, std::size_t i);

}  // namespace corvane::pump_parts
