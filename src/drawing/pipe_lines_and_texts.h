#pragma once

// The drawing routines of the network's lines and texts: the joint dot, the
// pipe line in its plain, highlighted and closed forms, the flow arrows, the
// plain and turned texts, the label along a pipe, and the scale and gradient
// bars of the results colour key. Like the canvas primitives they keep no
// state; each sets the pen, brush and font properties it names and leaves
// them so. Angles of texts are whole degrees, anticlockwise; Round takes
// halves to the even neighbour, div cuts towards zero.

#include <string>

#include "engineering/canvas.h"

namespace corvane {

// Brush FillColor, solid; pen width 0, pen PenColor, pen mode Copy; the
// circle (x - Radius, y - Radius)-(x + Radius, y + Radius).
void DrawJointSymbol(ICanvas& Canvas, int x, int y, int Radius, TColor FillColor, TColor PenColor);

// Pen Color and width LineWidth, brush Color and style BrushStyle (the
// pipe's line style); the line (x1, y1)-(x2, y2).
void DrawPipeLine(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color, int LineWidth, TBrushStyle BrushStyle);

// DrawPipeLine, then the pen width set back to 0 (the wide bands laid under
// a pipe).
void DrawPipeHighlight(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color, int LineWidth,
                       TBrushStyle BrushStyle);

// A closed pipe: brush Color hatched backward-diagonal, pen Color dotted
// width 0, the line; then with a solid pen two small crosses at 10 % and
// 90 % of the way, turned with the line.
void DrawClosedPipeLine(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color);

// Pen and brush Color, brush solid; a filled head of half-width 3 and length
// factor 3 whose tip lies Distance before (x2, y2) on the line from
// (x1, y1). The two isometric angles go on to the head only when the line is
// not steeper than 45 degrees (a vertical line counts as level here).
void DrawFlowArrow(ICanvas& Canvas, int x1, int y1, int x2, int y2, int Distance, TColor Color, double IsoSwitchAngle,
                   double IsoAngle);

// Pen and brush Color, brush solid; an open head of half-width 4 and length
// factor 2 whose tip lies Distance before (x2, y2).
void DrawOpenFlowArrow(ICanvas& Canvas, int x1, int y1, int x2, int y2, int Distance, TColor Color);

// Brush FillColor, solid; a filled head (DrawFilledArrowHead) whose tip lies
// Distance beyond (x2, y2) on the extension of the line from (x1, y1).
void DrawArrowBeyondLineEnd(ICanvas& Canvas, int x1, int y1, int x2, int y2, int HalfWidth, double LengthFactor,
                            int Distance, TColor FillColor, TColor PenColor, double IsoSwitchAngle, double IsoAngle);

// When Highlight a yellow dot of radius 7 at (x2, y2); then pen width 0, pen
// and brush Color, brush solid, the line and a flow arrow with its tip on
// (x2, y2).
void DrawArrowLineHighlightEnd(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color, bool Highlight);

// The same with the yellow dot at (x1, y1) and the tip 4 units before
// (x2, y2).
void DrawArrowLineHighlightStart(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color, bool Highlight);

// Pen width 0, brush clear; the font "Arial" of Size points, Style and
// Color, turned by Angle degrees (escapement Angle x 10); the text with its
// top left corner at (x, y), turning about it. The font keeps its turn and
// ends with size Size.
void DrawRotatedText(ICanvas& Canvas, int x, int y, const std::string& Text, int Angle, TColor Color, int Size,
                     TFontStyles Style);

// The font's pixels per inch set to 96, DrawRotatedText level and without
// style, then the font size set to 7.
void DrawScaledText(ICanvas& Canvas, int x, int y, const std::string& Text, TColor Color, int Size);

// The label of a pipe along the line (x1, y1)-(x2, y2), measured in the
// canvas's current font: Position percent of the way along (1 % on a line
// shorter or lower than the text), 19 units to the upper side of a flat line
// or 20 units beside a steep one, turned with the line so that it reads from
// left to right (a label turned round takes the mirrored fraction). With
// Highlight a yellow dot of radius 7 at (LabelX + 3, LabelY + 3) first.
// Returns the label's corner in LabelX, LabelY.
void DrawPipeLabel(int& LabelX, int& LabelY, ICanvas& Canvas, int x1, int y1, int x2, int y2, double Position,
                   const std::string& Text, TColor Color, int Size, bool Highlight);

// The scale under a colour bar: brush black, clear; pen width 0, pen
// LineColor; the axis (x1, y1)-(x2, y2); Intervals ticks of TickLength down
// from the axis every (x2 - x1) div Intervals units (one more, at the far
// end, when IncludeLastTick), each labelled with FormatValue(Decimals, value)
// centred under it in LabelColor; the Title, when not empty, centred at
// y1 + TitleOffsetY in TitleColor. Texts are Arial of FontSize points. With
// Intervals below 1 only the axis is drawn.
void DrawResultsColorKey(ICanvas& Canvas, int x1, int y1, int x2, int y2, double MinValue, double MaxValue,
                         int Decimals, int Intervals, const std::string& Title, int TitleOffsetY, TColor LineColor,
                         TColor LabelColor, int TickLength, TColor TitleColor, int FontSize, bool IncludeLastTick);

// Brush Color1, solid; pen width 0; for i = 0 to Width a vertical line from
// (x + i, y) to (x + i, Bottom) in the colour i / Width of the way from
// Color1 to Color2 (each channel's step cut towards zero). Nothing is drawn
// when Width is below 1.
void DrawGradientBar(ICanvas& Canvas, int x, int y, int Width, int Bottom, TColor Color1, TColor Color2);

// Two gradient bars of Width div 2: Color1 to Color2, then Color2 to Color3.
void DrawColorKeySwatch(ICanvas& Canvas, int x, int y, int Width, int Bottom, TColor Color1, TColor Color2,
                        TColor Color3);

}  // namespace corvane
