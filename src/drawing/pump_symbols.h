#pragma once

// Pump symbols: the one entry point that the network drawing and the pump
// dialog call, the plain circle of image 0 and the detailed drawing of
// image 1 (images 2 to 9 are in pump_images.h), with the routines every
// detailed drawing shares.
//
// A detailed drawing is assembled from filled polygons and ellipses whose
// sizes come from a list of proportions, each a length in drawing units at
// pump scale 1. The points of each part are built about the symbol centre for
// a plan-view pipe running from left to right, flipped when the pipe runs from
// right to left, turned to the pipe (plan view) or projected onto the
// isometric grid, and filled. S = Round(100 x scale) is the symbol size; a
// proportion q becomes the length Trunc(S x q / 100).
//
// Usage (the drawing pass; the pump dialog passes its own centre and a point
// 8 units to the left of it as the pipe's start):
//   DrawPumpSymbol(canvas, pipe_start_x, pipe_start_y, pump.x, pump.y, text1, text2,
//                  PumpColorSets[pump.PumpColorIndex], false, IsometricXRadAng, IsometricYRadAng,
//                  pump.PumpImageIndex, pump.PumpScale, pump.PumpStages, text_size);

#include <array>
#include <span>
#include <string>

#include "engineering/canvas.h"

namespace corvane {

// Outline, first fill, second fill, detail fill.
using TPumpColorSet = std::array<TColor, 4>;

// The four colour sets a pump chooses by its PumpColorIndex, and the set of a
// pump that is not used in the calculation.
extern const std::array<TPumpColorSet, 4> PumpColorSets;
extern const TPumpColorSet NeutralPumpColorSet;

// Draws pump image 0 to 9 at (X, Y) on the pipe that comes from (FromX,
// FromY), with the labels Text1 and Text2 under it. IsoXAngle and IsoYAngle
// are the network's isometric angles (both 0 in plan view). Stages is
// clamped to 1 ... 9; images 7 and 8 draw at 0.8 x PumpScale. Another image
// number draws nothing, labels included. A drawing that cannot be made (an
// unusable scale) leaves what it drew and draws the image-0 symbol over it.
void DrawPumpSymbol(ICanvas& Canvas, int FromX, int FromY, int X, int Y, const std::string& Text1,
                    const std::string& Text2, const TPumpColorSet& Colors, bool Highlight, double IsoXAngle,
                    double IsoYAngle, int PumpImage, double PumpScale, int Stages, int TextSize);

// The image-0 symbol: an outline circle of radius Round(7 x Scale) (an
// ellipse along isometric pipes that are neither level, vertical nor steep)
// with an arrow from the pipe's start beyond it, labels at Y + 8 and Y + 18.
void DrawSimplePumpSymbol(ICanvas& Canvas, int FromX, int FromY, int X, int Y, const std::string& Text1,
                          const std::string& Text2, TColor FillColor, TColor PenColor, bool Highlight, double IsoAngle,
                          double Scale, int TextSize);

// Image 1, the end-suction pump on its base plate. Proportions holds the ten
// proportions of image 1, PartColors the part colours A, B, C, an unused one
// and the outline colour.
void DrawDetailedPumpSymbol1(ICanvas& Canvas, int FromX, int FromY, int X, int Y, std::span<const int> Proportions,
                             const std::string& Text1, const std::string& Text2, std::span<const TColor> PartColors,
                             bool Highlight, double IsoXAngle, double IsoYAngle, double Scale, int TextSize);

// How far (in drawing units at pump scale 1) the drawing pass moves the
// symbol of an image along its pipe: 12, 6, 22, 8, 24, 8, -4, -4, 14 for
// images 1 to 9, 0 otherwise.
int PumpSymbolOffset(int PumpImage);

// $C0C0C0 when the outline is $C0C0C0 (a greyed pump), else Color.
TColor PumpFillColor(TColor Color, TColor Outline);

// The ellipse in the box (X - Round(R x FX), Y - Round(R x FY)) to
// (X + Round(R x FX), Y + Round(R x FY)) with the current pen and brush.
void DrawPumpEllipse(ICanvas& Canvas, int X, int Y, double R, double FX, double FY);

// A disc of radius Round(S x Percent / 100): brush FillColor, solid; pen
// width 0, PenColor, mode copy.
void DrawPumpDisc(ICanvas& Canvas, int S, int X, int Y, double Percent, TColor FillColor, TColor PenColor);

// The pipe angle folded into 0 ... pi/2: |A|, less pi when at least pi, less
// pi/2 when above pi/2, 0 when below 0.
double NormalisePumpAngle(double A);

struct TIsoCircleRadii {
  int rx = 0;
  int ry = 0;
  friend bool operator==(const TIsoCircleRadii&, const TIsoCircleRadii&) = default;
};

// The half-axes of a circle of size R seen on the isometric grid from a pipe
// at the folded angle c: t = ArcTan((Sin c + 1) / Cos c), rx = Round(Cos t x
// R x 1.1), ry = Round(Sin t x R x 1.1); 0 and 0 when that cannot be worked.
TIsoCircleRadii GetIsoCircleRadii(double c, double R);

}  // namespace corvane
