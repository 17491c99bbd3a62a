#pragma once

// The symbols of the items that sit on a pipe: the 19 pressure-loss
// component pictures (15 to 18 are orifice plates), the flow control valve,
// and the markers of the fittings at a pipe's ends with their "K =" label.
// Each is drawn at its position (X, Y) on the pipe whose start is
// (PipeX, PipeY), turned to the pipe's direction; the pictures are offsets
// written for a plan-view pipe running to the right (along the pipe, then
// across it, downwards positive).
//
// On the plan grid, or on a level or vertical pipe, the points are turned
// about (X, Y); pictures 0 to 8 turn fully with the pipe, the others only as
// far as keeps them upright, and the inner details of the round pictures 9,
// 10, 11, 13 and 14 never turn. On the isometric grid, on any other pipe,
// every point is projected with ProjectSymbolPoint (IsoAngle, the pipe's
// direction, Scale). Round parts are ellipses on the plan grid and filled
// Bezier ellipses in the vertical plane of the pipe on the isometric grid.
//
// Color outlines and letters the symbol; when it is $C0C0C0 (an item not
// used in the calculation) the picture's accent colours become $E0E0E0 and
// the needle of picture 11 takes Color; white parts stay white. Highlight
// lays a yellow dot under the symbol. The name is written at the symbol's
// lower left, turned with the pipe but never upside down. The component
// dialog's preview draws a picture with the pipe (0, 12)-(12, 12) at
// (12, 12), an empty name, black, IsoAngle 0, Scale 1 and TextSize 7.

#include <string>

#include "engineering/canvas.h"

namespace corvane {

inline constexpr int ComponentSymbolCount = 19;
inline constexpr TColor ItemNotUsedColor = 0xC0C0C0;
inline constexpr TColor ItemNotUsedAccentColor = 0xE0E0E0;

// Pictures without a round part.
void DrawComponentSymbol0(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double Scale, int TextSize);
void DrawComponentSymbol1(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double Scale, int TextSize);
void DrawComponentSymbol6(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double Scale, int TextSize);
void DrawComponentSymbol15(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double Scale, int TextSize);
void DrawComponentSymbol16(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double Scale, int TextSize);
void DrawComponentSymbol17(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double Scale, int TextSize);
void DrawComponentSymbol18(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double Scale, int TextSize);

// Pictures with round parts, which lie in the pipe's vertical plane turned
// by IsoYAngle on the isometric grid.
void DrawComponentSymbol2(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize);
void DrawComponentSymbol3(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize);
void DrawComponentSymbol4(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize);
void DrawComponentSymbol5(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize);
void DrawComponentSymbol7(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize);
void DrawComponentSymbol8(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize);
void DrawComponentSymbol9(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                          bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize);
void DrawComponentSymbol10(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize);
void DrawComponentSymbol11(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize);
void DrawComponentSymbol12(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize);
void DrawComponentSymbol13(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize);
void DrawComponentSymbol14(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name, TColor Color,
                           bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize);

// The picture of a component's image index (IsoYAngle goes to the pictures
// that take it); an index without a picture draws nothing.
void DrawComponentSymbol(int ImageIndex, ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name,
                         TColor Color, bool Highlight, double IsoAngle, double IsoYAngle, double Scale, int TextSize);

// An orifice plate between two flanges: Variant 1 sharp, 2 round, 3
// bevelled, 4 thick edged (other variants draw nothing). The plate faces the
// same way whatever the pipe's direction.
void DrawOrificeSymbol(int Variant, ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, const std::string& Name,
                       TColor Color, bool Highlight, double IsoAngle, double Scale, int TextSize);

// The flow control valve: two triangles meeting at its centre, a stem and
// an actuator.
void DrawFlowControlSymbol(ICanvas& Canvas, const std::string& Name, int PipeX, int PipeY, int X, int Y, TColor Color,
                           bool Highlight, double IsoAngle, double Scale, int TextSize);

// The marker of the fittings at a pipe end (a small box) and the marker of
// fittings that include a shown valve (two triangles), with the label
// "K =" + FormatValue(2, K) when ShowK, then ", " + Text when Text is not
// empty (Text alone without ShowK), in black, size 6. Highlight is not used.
void DrawFittingsMarker(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, double K, bool ShowK, TColor Color,
                        bool Highlight, double IsoAngle, double IsoYAngle, double Scale, const std::string& Text);
void DrawValveFittingsMarker(ICanvas& Canvas, int PipeX, int PipeY, int X, int Y, double K, bool ShowK, TColor Color,
                             bool Highlight, double IsoAngle, double IsoYAngle, double Scale, const std::string& Text);

// The label of a fittings marker.
std::string FittingsMarkerLabel(double K, bool ShowK, const std::string& Text);

}  // namespace corvane
