/*
 * Draws pipes, joints, flow arrows, labels and the results colour key on a canvas handed in by the
 * caller. The arrow routines find the tip with ArrowTip and leave the head to the canvas
 * primitives, the text routines all end in DrawRotatedText, and the colour swatch is two gradient
 * bars. The canvas is the only state they share: pen, brush and font settings stay as the last
 * routine left them, so the order of calls matters wherever a routine does not set a property
 * itself. Y grows downwards.
 */
#include "pipe_lines_and_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "canvas_primitives.h"
#include "colors.h"
#include "engineering/number_format.h"
#include "rounding.h"
#include "symbol_projection.h"

namespace corvane {
namespace {

// Red is the lowest byte of a TColor, so 0x00FFFF is full red and full green.
constexpr TColor kPipeHighlightYellow = 0x00FFFF;
constexpr TColor kColorKeyBlack = 0x000000;

enum class TTipSide { BeforeEnd, BeyondEnd };

// The point Distance before (or beyond) (x2, y2) on the line from (x1, y1).
TPoint ArrowTip(int x1, int y1, int x2, int y2, int Distance, TTipSide side) {
  const int sign = side == TTipSide::BeforeEnd ? 1 : -1;
  // A vertical line has no slope to divide by, so the tip moves along y alone. Coinciding points
  // also end here and count as a line running upwards.
  if (x1 == x2) return TPoint{x2, y2 > y1 ? y2 - sign * Distance : y2 + sign * Distance};
  const double m = (static_cast<double>(y2) - y1) / (static_cast<double>(x2) - x1);
  // The x part of Distance along a slope m. For (0, 0)-(30, 40) and Distance 5, m is 4/3 and s is
  // 3: the tip before the end is (27, 36), the one beyond it (33, 44).
  const double s = std::sqrt(static_cast<double>(Distance) * Distance / (m * m + 1));
  if (x1 < x2) {
    const double x = x2 - sign * s;
    // The y is taken from the unrounded x, so that on a steep line the rounding of x is not
    // multiplied by the slope.
    return TPoint{RoundInt(x), y1 + RoundInt(m * (x - x1))};
  }
  const double x = x2 + sign * s;
  return TPoint{RoundInt(x), y1 - RoundInt(m * (x1 - x))};
}

// Turns both ends of each stroke about p before drawing. Only the position is set here; the
// strokes take the pen the caller has prepared.
void DrawCross(ICanvas& Canvas, TPoint p, double angle) {
  const TPoint strokes[2][2] = {{{p.X - 3, p.Y - 3}, {p.X + 4, p.Y + 4}}, {{p.X + 3, p.Y - 3}, {p.X - 4, p.Y + 4}}};
  for (const auto& stroke : strokes) {
    TPoint from = stroke[0];
    TPoint to = stroke[1];
    RotatePointAboutCentre(from.X, from.Y, p.X, p.Y, angle);
    RotatePointAboutCentre(to.X, to.Y, p.X, p.Y, angle);
    Canvas.MoveTo(from.X, from.Y);
    Canvas.LineTo(to.X, to.Y);
  }
}

void DrawArrowLine(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color, bool Highlight, TPoint dot,
                   int Distance) {
  // The dot goes first so that the line and the arrow head lie on top of it.
  if (Highlight) DrawFilledDot(Canvas, dot.X, dot.Y, 7, kPipeHighlightYellow);
  Canvas.Pen.Width = 0;
  Canvas.Pen.Color = Color;
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = TBrushStyle::Solid;
  Canvas.MoveTo(x1, y1);
  Canvas.LineTo(x2, y2);
  DrawFlowArrow(Canvas, x1, y1, x2, y2, Distance, Color, 0, 0);
}

}  // namespace

void DrawJointSymbol(ICanvas& Canvas, int x, int y, int Radius, TColor FillColor, TColor PenColor) {
  Canvas.Brush.Color = FillColor;
  Canvas.Brush.Style = TBrushStyle::Solid;
  Canvas.Pen.Width = 0;
  Canvas.Pen.Color = PenColor;
  Canvas.Pen.Mode = TPenMode::Copy;
  Canvas.Ellipse(x - Radius, y - Radius, x + Radius, y + Radius);
}

void DrawPipeLine(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color, int LineWidth,
                  TBrushStyle BrushStyle) {
  Canvas.Pen.Color = Color;
  Canvas.Pen.Width = LineWidth;
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = BrushStyle;
  Canvas.MoveTo(x1, y1);
  Canvas.LineTo(x2, y2);
}

void DrawPipeHighlight(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color, int LineWidth,
                       TBrushStyle BrushStyle) {
  DrawPipeLine(Canvas, x1, y1, x2, y2, Color, LineWidth, BrushStyle);
  // DrawFlowArrow and DrawOpenFlowArrow set no pen width of their own, so a wide band's width
  // would otherwise carry over to them.
  Canvas.Pen.Width = 0;
}

void DrawClosedPipeLine(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color) {
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = TBrushStyle::BDiagonal;
  Canvas.Pen.Color = Color;
  Canvas.Pen.Style = TPenStyle::Dot;
  Canvas.Pen.Width = 0;
  Canvas.MoveTo(x1, y1);
  Canvas.LineTo(x2, y2);
  // The crosses use the current pen, so the dotted style has to end before they are drawn.
  Canvas.Pen.Style = TPenStyle::Solid;
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  const double angle = LineAngle(x1, y1, x2, y2);
  // On a line (0, 0)-(200, 100) the crosses stand at (20, 10) and (180, 90).
  for (const double fraction : {0.1, 0.9}) {
    DrawCross(Canvas, TPoint{x1 + RoundInt(fraction * dx), y1 + RoundInt(fraction * dy)}, angle);
  }
}

void DrawFlowArrow(ICanvas& Canvas, int x1, int y1, int x2, int y2, int Distance, TColor Color, double IsoSwitchAngle,
                   double IsoAngle) {
  Canvas.Pen.Color = Color;
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = TBrushStyle::Solid;
  const TPoint tip = ArrowTip(x1, y1, x2, y2, Distance, TTipSide::BeforeEnd);
  // The differences are taken as doubles, so that far-apart coordinates cannot overflow an int.
  const bool gentle = x1 == x2 || std::abs(static_cast<double>(y2) - y1) <= std::abs(static_cast<double>(x2) - x1);
  DrawFilledArrowHead(Canvas, x1, y1, tip.X, tip.Y, 3, 3.0, Color, Color, gentle ? IsoSwitchAngle : 0,
                      gentle ? IsoAngle : 0);
}

void DrawOpenFlowArrow(ICanvas& Canvas, int x1, int y1, int x2, int y2, int Distance, TColor Color) {
  Canvas.Pen.Color = Color;
  Canvas.Brush.Color = Color;
  Canvas.Brush.Style = TBrushStyle::Solid;
  const TPoint tip = ArrowTip(x1, y1, x2, y2, Distance, TTipSide::BeforeEnd);
  DrawOpenArrowHead(Canvas, x1, y1, tip.X, tip.Y, 4, 2.0, Color, Color);
}

void DrawArrowBeyondLineEnd(ICanvas& Canvas, int x1, int y1, int x2, int y2, int HalfWidth, double LengthFactor,
                            int Distance, TColor FillColor, TColor PenColor, double IsoSwitchAngle, double IsoAngle) {
  Canvas.Brush.Color = FillColor;
  Canvas.Brush.Style = TBrushStyle::Solid;
  const TPoint tip = ArrowTip(x1, y1, x2, y2, Distance, TTipSide::BeyondEnd);
  DrawFilledArrowHead(Canvas, x1, y1, tip.X, tip.Y, HalfWidth, LengthFactor, FillColor, PenColor, IsoSwitchAngle,
                      IsoAngle);
}

void DrawArrowLineHighlightEnd(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color, bool Highlight) {
  DrawArrowLine(Canvas, x1, y1, x2, y2, Color, Highlight, TPoint{x2, y2}, 0);
}

void DrawArrowLineHighlightStart(ICanvas& Canvas, int x1, int y1, int x2, int y2, TColor Color, bool Highlight) {
  DrawArrowLine(Canvas, x1, y1, x2, y2, Color, Highlight, TPoint{x1, y1}, 4);
}

void DrawRotatedText(ICanvas& Canvas, int x, int y, const std::string& Text, int Angle, TColor Color, int Size,
                     TFontStyles Style) {
  Canvas.Pen.Width = 0;
  Canvas.Brush.Style = TBrushStyle::Clear;
  Canvas.Font.Name = "Arial";
  Canvas.Font.Size = Size;
  Canvas.Font.Style = Style;
  Canvas.Font.Color = Color;
  // Tenths of a degree of the angle within one turn: the same direction,
  // and no angle overflows.
  Canvas.Font.Escapement = Angle % 360 * 10;
  Canvas.TextOut(x, y, Text);
  Canvas.Font.Size = Size;
}

void DrawScaledText(ICanvas& Canvas, int x, int y, const std::string& Text, TColor Color, int Size) {
  // The 96 pixels per inch and the closing size of 7 stay on the canvas, so a caller that measures
  // text after this call has to set its font size again first.
  Canvas.Font.PixelsPerInch = 96;
  DrawRotatedText(Canvas, x, y, Text, 0, Color, Size, TFontStyles{});
  Canvas.Font.Size = 7;
}

void DrawPipeLabel(int& LabelX, int& LabelY, ICanvas& Canvas, int x1, int y1, int x2, int y2, double Position,
                   const std::string& Text, TColor Color, int Size, bool Highlight) {
  // Measured before DrawRotatedText sets the font: the caller has to have Arial in the label's
  // size on the canvas for the extent to match the drawn text.
  const TSize extent = Canvas.TextExtent(Text);
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  // At least 1, so that coinciding end points do not divide by zero below.
  const double length = std::max(std::sqrt(dx * dx + dy * dy), 1.0);
  // With a length of 200, a text 56 wide and Position 50, f is (200 - 56 + 16) x 50 / 100 / 200 =
  // 0.4.
  double f = (length - extent.cx + 16) * Position / 100 / length;
  if (length < extent.cx || length < extent.cy || !std::isfinite(f)) f = 0.01;
  // Y grows downwards, so the sign is turned to get an anticlockwise angle. A line from (0, 0) to
  // (-100, -100) gives 135, which becomes -45 with f mirrored, so the text is not upside down.
  double a = -(std::atan2(dy, dx) / std::numbers::pi) * 180;
  if (a > 90) {
    a -= 180;
    f = 1 - f;
  } else if (a < -90) {
    a += 180;
    f = 1 - f;
  }
  const double r = a * std::numbers::pi / 180;
  if (std::abs(dx) > std::abs(dy)) {
    // The shift of 19 units is at right angles to the line: on a level line the sine is 0 and the
    // label moves straight up by 19.
    LabelX = x1 + RoundInt(dx * f) - RoundInt(19 * std::sin(r));
    LabelY = y1 + RoundInt(dy * f) - RoundInt(19 * std::cos(r));
  } else {
    LabelX = x1 + RoundInt(dx * f) - RoundInt(19 * std::cos(r));
    LabelY = y1 + RoundInt(dy * f);
    // On an exactly vertical line the sine term would only push the label 19 units along the pipe,
    // so it is left out.
    if (std::abs(a) != 90) LabelY += RoundInt(19 * std::sin(r));
    LabelX += a < 0 && y1 <= y2 ? 20 : -20;
    if (a < 0 && y1 > y2 && x2 < x1) LabelX += 10;
  }
  if (Highlight) DrawFilledDot(Canvas, LabelX + 3, LabelY + 3, 7, kPipeHighlightYellow);
  DrawRotatedText(Canvas, LabelX, LabelY, Text, RoundInt(a), Color, Size, TFontStyles{});
}

void DrawResultsColorKey(ICanvas& Canvas, int x1, int y1, int x2, int y2, double MinValue, double MaxValue,
                         int Decimals, int Intervals, const std::string& Title, int TitleOffsetY, TColor LineColor,
                         TColor LabelColor, int TickLength, TColor TitleColor, int FontSize, bool IncludeLastTick) {
  Canvas.Brush.Color = kColorKeyBlack;
  Canvas.Brush.Style = TBrushStyle::Clear;
  Canvas.Pen.Width = 0;
  Canvas.Pen.Color = LineColor;
  Canvas.MoveTo(x1, y1);
  Canvas.LineTo(x2, y2);
  if (Intervals < 1) return;
  // Whole units only: an axis from 0 to 100 with 3 intervals has ticks at 0, 33, 66 and 99, so the
  // last one can fall short of x2. The values are not cut in this way.
  const int spacing = (x2 - x1) / Intervals;
  const double step = (MaxValue - MinValue) / Intervals;
  const int ticks = IncludeLastTick ? Intervals + 1 : Intervals;
  for (int i = 0; i < ticks; ++i) {
    const int x = x1 + i * spacing;
    Canvas.MoveTo(x, y1);
    Canvas.LineTo(x, y1 + TickLength);
    const std::string label = FormatValue(Decimals, MinValue + i * step);
    // The font is set anew for each label because DrawScaledText leaves size 7 behind, and
    // TextWidth below must measure in the size that is drawn.
    Canvas.Font.Name = "Arial";
    Canvas.Font.Size = FontSize;
    DrawScaledText(Canvas, x - Canvas.TextWidth(label) / 2, y1 + TickLength + 2, label, LabelColor, FontSize);
  }
  if (!Title.empty()) {
    DrawScaledText(Canvas, (x1 + x2 - Canvas.TextWidth(Title)) / 2, y1 + TitleOffsetY, Title, TitleColor, FontSize);
  }
}

void DrawGradientBar(ICanvas& Canvas, int x, int y, int Width, int Bottom, TColor Color1, TColor Color2) {
  Canvas.Brush.Color = Color1;
  Canvas.Brush.Style = TBrushStyle::Solid;
  Canvas.Pen.Width = 0;
  // Also keeps the division by Width below from meeting zero.
  if (Width < 1) return;
  const TColor c1 = PlainRgb(Color1);
  const TColor c2 = PlainRgb(Color2);
  const int dR = static_cast<int>(c2 & 0xFF) - static_cast<int>(c1 & 0xFF);
  const int dG = static_cast<int>((c2 >> 8) & 0xFF) - static_cast<int>((c1 >> 8) & 0xFF);
  const int dB = static_cast<int>((c2 >> 16) & 0xFF) - static_cast<int>((c1 >> 16) & 0xFF);
  for (int i = 0; i <= Width; ++i) {
    const double t = static_cast<double>(i) / Width;
    // Each channel stays between its two end values, so adding the signed steps to the packed
    // colour never borrows from a neighbouring channel. Halfway from 0x0000FF to 0xFF0000 the red
    // falls by 127 to 128 and the blue rises to 127, giving 0x7F0080.
    const int color = static_cast<int>(c1) + TruncInt(dR * t) + TruncInt(dG * t) * 256 + TruncInt(dB * t) * 65536;
    Canvas.Pen.Color = static_cast<TColor>(color);
    Canvas.MoveTo(x + i, y);
    Canvas.LineTo(x + i, Bottom);
  }
}

void DrawColorKeySwatch(ICanvas& Canvas, int x, int y, int Width, int Bottom, TColor Color1, TColor Color2,
                        TColor Color3) {
  const int h = Width / 2;
  DrawGradientBar(Canvas, x, y, h, Bottom, Color1, Color2);
  // The second bar starts on the first one's last column, and both draw it in Color2, so no gap
  // shows. Width 41 gives h = 20 and columns x to x + 40.
  DrawGradientBar(Canvas, x + h, y, h, Bottom, Color2, Color3);
}

}  // namespace corvane
