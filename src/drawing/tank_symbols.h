#pragma once

// The pictures of tank and end-pressure nodes. Each picture is a fixed list
// of polygons and lines whose points are offsets from the node position
// (X, Y) at scale 1 on the plan grid; every point is passed through
// ProjectSymbolPoint about the picture's projection centre with IsoAngle,
// Angle and Scale before it is drawn, so the same picture stands upright on
// the isometric grid. BrushColor fills (a tank's liquid, an end pressure's
// body), PenColor outlines. The previews pass IsoAngle 0, Angle 0, Scale 1.
//
// Tanks 0 to 7 and 9 set pen width 0, pen PenColor and a solid BrushColor
// brush; end pressures 1 to 4 set the pen colour and brush and keep the pen
// width; end pressure 0 sets width 0 too; end pressures 5 to 8 draw grey
// rays and then a circle in PenColor filled with BrushColor.

#include "engineering/canvas.h"

namespace corvane {

inline constexpr int TankSymbolCount = 10;
inline constexpr int EndPressureSymbolCount = 9;

void DrawTankSymbol0(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale);
void DrawTankSymbol1(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale);
void DrawTankSymbol2(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale);
void DrawTankSymbol3(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale);
void DrawTankSymbol4(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale);
void DrawTankSymbol5(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale);
void DrawTankSymbol6(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale);
void DrawTankSymbol7(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale);
// The sphere: a circle whose radius follows Scale (12 up to 1, 16 up to 1.5,
// 20 up to 2, 24 up to 2.5, 28 up to 3, 32 up to 4, 12 above), filled below
// a level r div 4 above the centre. On the plan grid the circle is neither
// projected nor scaled further; on the isometric grid it becomes the rounded
// body of DrawRoundedBodyWithFill between its projected corners.
void DrawTankSymbol8(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale);
void DrawTankSymbol9(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle, double Angle,
                     double Scale);

void DrawEndPressureSymbol0(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale);
void DrawEndPressureSymbol1(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale);
void DrawEndPressureSymbol2(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale);
void DrawEndPressureSymbol3(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale);
void DrawEndPressureSymbol4(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale);
// Sprays to the right, downwards, to the left and upwards: five rays, then a
// circle of radius 7 over their inner ends (an ellipse on the plan grid, a
// filled Bezier ellipse between the projected corners elsewhere).
void DrawEndPressureSymbol5(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale);
void DrawEndPressureSymbol6(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale);
void DrawEndPressureSymbol7(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale);
void DrawEndPressureSymbol8(ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                            double Angle, double Scale);

// The picture of a node's image index; an index without a picture draws
// nothing.
void DrawTankSymbol(int ImageIndex, ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor, double IsoAngle,
                    double Angle, double Scale);
void DrawEndPressureSymbol(int ImageIndex, ICanvas& Canvas, int X, int Y, TColor BrushColor, TColor PenColor,
                           double IsoAngle, double Angle, double Scale);

// The letter P of an end pressure on the isometric grid: pen width 0, pen
// Color, brush clear; the open line (X - HalfWidth, Y + HalfHeight),
// (X - HalfWidth, Y - HalfHeight), (X + HalfWidth, Y - HalfHeight),
// (X + HalfWidth, Y), (X - HalfWidth, Y), each point projected about (X, Y).
void DrawIsometricLetterP(ICanvas& Canvas, int X, int Y, int HalfWidth, int HalfHeight, TColor Color, double IsoAngle,
                          double Angle, double Scale);

}  // namespace corvane
