/*
 * Draws a two-axis graph with grid, ticks, labels, headings and plotted data on a canvas held by
 * address. The plot area is an origin at its lower left plus a width and a height in pixels; the
 * height is normally negative because screen rows count downwards, so loops and range tests here
 * work in both directions. Position comes first, then the scale values, since the pixel step per
 * division is derived from the width and height; rounding the scale end comes after that. Drawing
 * then reads those shared fields, and GetXYpoint is the one route from data values to pixels for
 * points, lines, text and the clip rectangle.
 */
#include "graph.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/text_encoding.h"

namespace corvane {
namespace {

constexpr TColor kGridColor = 0xC0C0C0;
constexpr TColor kBlack = 0x000000;
// Red sits in the low byte of these values and blue in the high one, so 0xFF0000 is blue and
// 0x0000FF in the table below is red.
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kWhite = 0xFFFFFF;

// Pixel coordinates beyond this are held at it: far enough outside any
// canvas that a clipped line keeps its direction where it can be seen.
constexpr std::int64_t kPixelLimit = 1 << 30;

struct TGraphColorSet {
  TColor HeadingsAndValues;
  TColor AxesAndTicks;
  TColor PlotAndTitle;
};

// Indexed by SelectColorArray. Entry 0 is what ClearData applies, so changing it changes the
// default look of a graph.
constexpr std::array<TGraphColorSet, kGraphColorSetCount> kGraphColorSets = {{
    {0x000000, 0x000000, 0xFF0000},
    {0xFF0000, 0x000000, 0xFF0000},
    {0x008000, 0x008000, 0x008000},
    {0x0000FF, 0x0000FF, 0x0000FF},
    {0xFF00FF, 0xFF00FF, 0xFF00FF},
    {0x808000, 0x808000, 0x808000},
}};

// v lies between the two bounds, inclusive, whichever is the larger.
template <typename T>
bool GraphInRange(T v, T a, T b) {
  // A v that is not a number fails both comparisons and so counts as outside. Sorting the bounds
  // here lets callers pass an axis that runs upwards, where the end is the smaller pixel.
  return std::min(a, b) <= v && v <= std::max(a, b);
}

// Round (halves to even) of a pixel offset plus its origin, held within the
// pixel limit; false for a value that is not finite.
bool ToPixel(long double offset, int origin, int& pixel) {
  if (!std::isfinite(offset)) return false;
  // The offset is held before rounding so that the result fits an integer. Adding the origin can
  // pass the limit again, hence the second clamp, after which the narrowing to int loses nothing.
  const long double limited =
      std::clamp(offset, static_cast<long double>(-kPixelLimit), static_cast<long double>(kPixelLimit));
  const std::int64_t value = std::clamp<std::int64_t>(Round(limited) + origin, -kPixelLimit, kPixelLimit);
  pixel = static_cast<int>(value);
  return true;
}

// A negative exponent is the reciprocal of the positive power, so -2 gives 1/100 after a single
// division.
long double Pow10(int k) {
  long double result = 1;
  for (int i = 0; i < std::abs(k); ++i) result *= 10;
  return k < 0 ? 1 / result : result;
}

// Number of decimal digits of a non-negative integer value.
int DigitCount(long double c) {
  // Starting at 1 makes 0 count as one digit; 999 gives 3 and 1000 gives 4. The value must be
  // finite, as an infinite one would keep the loop running; RoundScaleEnd returns early for such a
  // step.
  int digits = 1;
  for (long double p = 10; c >= p; p *= 10) ++digits;
  return digits;
}

// The scale end rounded up to a round step per division. The step is held as
// a double and its products with powers of ten are taken in extended
// precision before they are truncated, so a step stored just below a decimal
// boundary (1.4 is 1.3999...) gives the lower digit. Leading digits F and S
// of the step become F5 when S is below 4, else (F+1)0.
void RoundScaleEnd(double& end, int& decimals, int divisions) {
  // With an end of 1 and 4 divisions the step is 0.25: k becomes 1, the leading digits are 2 and
  // 5, so the step becomes 30/100 = 0.3, the end 1.2 and the decimals 1. A step that is already
  // round still grows, 5 becoming 5.5, so a second call widens the scale again.
  if (divisions == 0) return;
  const double step = end / divisions;
  if (step == 0) {
    end = 0;
    decimals = 1;
    return;
  }
  if (!std::isfinite(step)) return;
  // A negative step is rounded by its size and keeps its sign.
  const long double size = std::fabs(static_cast<long double>(step));
  // The whole part gives the leading digit when the step is 1 or more. For 123 the length is 3,
  // the digits are 1 and 2, and 15 x 10^(3-2) gives a new step of 150.
  long double c = std::trunc(size);
  const int length = DigitCount(c);
  int k = 0;
  // For a step below 1, k counts the decimal places up to the first non-zero digit: 0.02 gives k =
  // 2 and c = 2. The zero step was dealt with above, since it would keep this loop from ending.
  while (c == 0) {
    ++k;
    c = std::trunc(Pow10(k) * size);
  }
  const int first = static_cast<int>(std::trunc(c / Pow10(DigitCount(c) - 1)));
  // One more power of ten than was needed for the first digit brings the second one into the whole
  // part; the division and remainder below then pick it out, whatever the length of the number.
  const long double twoDigits = std::trunc(Pow10(k + 1) * size);
  const int second =
      twoDigits < 10 ? 0 : static_cast<int>(std::fmod(std::trunc(twoDigits / Pow10(DigitCount(twoDigits) - 2)), 10.0L));
  const int rounded = second >= 4 ? (first + 1) * 10 : first * 10 + 5;
  const double newStep =
      static_cast<double>(k == 0 ? rounded * Pow10(length - 2) : rounded / Pow10(k + 1)) * (step < 0 ? -1 : 1);
  const long double newEnd = divisions * static_cast<long double>(newStep);
  // An end too large for a double leaves both the scale end and the decimals as they were.
  if (!std::isfinite(newEnd) || std::fabs(newEnd) > DBL_MAX) return;
  end = static_cast<double>(newEnd);
  decimals = k;
}

// Minor tick positions along an axis from origin to end: at each increment
// start, then every increment / perIncrement pixels (rounded) up to and
// including the increment's end, all within the axis. A zero increment would
// never leave the origin: no ticks then.
std::vector<int> MinorTickPositions(int origin, int end, int increment, int perIncrement) {
  // From 100 to 200 with an increment of 50 and 2 ticks this gives 100, 125, 150, 150, 175, 200,
  // 200: a position where two increments meet is listed twice, and the last increment start adds
  // the axis end once more.
  std::vector<int> positions;
  if (increment == 0 || perIncrement <= 0) return positions;
  // The spacing stays fractional and each tick is rounded from i x g, so rounding errors do not
  // add up along the increment. With 10 pixels and 3 ticks the inner ticks fall at 3 and 7.
  const long double g = static_cast<long double>(increment) / perIncrement;
  for (int e = origin; GraphInRange(e, origin, end); e += increment) {
    positions.push_back(e);
    for (int i = 1;; ++i) {
      // The first test stops at the end of the increment, the second at the end of the axis when
      // the last increment is not a whole one.
      const long double l = i * g;
      if (!GraphInRange(l, 0.0L, static_cast<long double>(increment)) ||
          !GraphInRange(e + l, static_cast<long double>(origin), static_cast<long double>(end))) {
        break;
      }
      positions.push_back(e + static_cast<int>(Round(l)));
    }
  }
  return positions;
}

// Major tick positions: every increment x perIncrement pixels from the origin
// (the origin itself excluded) within the axis.
std::vector<int> MajorTickPositions(int origin, int end, int increment, int perIncrement) {
  std::vector<int> positions;
  // On an upward axis the increment is negative, which makes the step negative too, so the same
  // loop walks towards the smaller pixel. A zero step has to leave here, or the loop would stay on
  // the origin.
  const int step = increment * perIncrement;
  if (step == 0) return positions;
  for (int p = origin + step; GraphInRange(p, origin, end); p += step) positions.push_back(p);
  return positions;
}

}  // namespace

// The canvas is kept as a pointer, so it has to outlive the graph.
TGraph::TGraph(ICanvas& ForUseOnCanvas, int FontPixelsPerInch, int TheGraphWidth, int TheGraphHeight)
    : GraphWidth(TheGraphWidth), GraphHeight(TheGraphHeight), GraphCanvas(&ForUseOnCanvas) {
  Canvas().Font.PixelsPerInch = FontPixelsPerInch;
  for (TFont* font : {&XValueFont, &YValueFont, &XHeadingFont, &YHeadingFont, &TitleFont}) {
    font->PixelsPerInch = FontPixelsPerInch;
  }
  // Runs after the fonts have their resolution, because ClearData rebuilds them and carries over
  // just that one setting.
  ClearData();
}

// Resets the graph to its defaults but keeps the canvas, the overall size and the fonts'
// resolution. The plot area, scales and increments become zero, so position and scale have to be
// set again before anything useful can be drawn.
void TGraph::ClearData() {
  XAxisShown = YAxisShown = XGridlinesShown = YGridlinesShown = true;
  GraphQuadrant = 1;
  XAxisVertOffset = 0;
  XDecPlaces = 1;
  XOrigin = XWidth = YOrigin = YHeight = 0;
  XIncrement = XNumberOfDivisions = 0;
  XMinorTicksPerIncrement = 2;
  XMajorTicksPerIncrement = 1;
  YAxisHorzOffset = 0;
  YDecPlaces = 1;
  YIncrement = YNumberOfDivisions = 0;
  YMinorTicksPerIncrement = 2;
  YMajorTicksPerIncrement = 1;
  XMinorTickLength = 2;
  XMajorTickLength = 4;
  XValueTickLength = 6;
  // Negative lengths point left from the Y axis, while the positive X lengths above point down, so
  // with these defaults both sets of ticks lie outside the plot area.
  YMinorTickLength = -2;
  YMajorTickLength = -4;
  YValueTickLength = -6;
  XScaleStartValue = XScaleEndValue = YScaleStartValue = YScaleEndValue = 0;
  XValueIncrementSpacing = YValueIncrementSpacing = 1;
  XHeadingVertOffset = 30;
  YHeadingHorzOffset = -45;
  TitleVertOffset = -40;
  XHeading.clear();
  YHeading.clear();
  Title.clear();
  PlotType = TGraphPlotType::GraphPlotLine;
  PlotOrigin = TGraphPlotOrigin::GraphPlotOriginNone;

  for (TFont* font : {&XValueFont, &YValueFont, &XHeadingFont, &YHeadingFont, &TitleFont}) {
    // Starting from a new font drops any style or other setting made since, not just the name and
    // size.
    TFont fresh;
    fresh.Name = "Arial";
    fresh.Size = 8;
    fresh.PixelsPerInch = font->PixelsPerInch;
    *font = fresh;
  }
  XValueFont.Color = YValueFont.Color = kBlack;
  XHeadingFont.Color = YHeadingFont.Color = TitleFont.Color = kBlue;
  for (TPen* pen : {&XGridlinesPen, &YGridlinesPen, &XAxisPen, &XMinorTickPen, &XMajorTickPen, &XValueTickPen,
                    &YAxisPen, &YMinorTickPen, &YMajorTickPen, &YValueTickPen, &PlotLinePen}) {
    *pen = TPen{kBlack, 1, TPenStyle::Solid, TPenMode::Copy};
  }
  XGridlinesPen.Color = YGridlinesPen.Color = kGridColor;
  // Comes last because it overwrites the font and pen colours set above: the headings end up
  // black, while the title and the plot line are blue. It also fills the separate colour fields.
  SelectColorArray(0);
}

// Percentages run from the left and from the bottom. On a 640 x 480 graph with X 15 to 95, Y 20 to
// 90 and multiples of 10, the width is 512 cut to 510, the X origin 96, the height 336 cut to 330
// and stored as -330, and the Y origin 384. The increments are not updated here, so
// SetGraphScaleValues has to follow.
void TGraph::SetGraphPositionByPercentages(int TheXPercentFrom, int TheXPercentTo, int TheYPercentFrom,
                                           int TheYPercentTo, int RoundOnMultipleOfXPixels,
                                           int RoundOnMultipleOfYPixels) {
  // Integer division truncates like the real quotient's Trunc does.
  const std::int64_t multipleX = RoundOnMultipleOfXPixels > 0 ? RoundOnMultipleOfXPixels : 1;
  // A multiple of zero or less counts as 1, which avoids a division by zero and leaves the size
  // unrounded.
  const std::int64_t multipleY = RoundOnMultipleOfYPixels > 0 ? RoundOnMultipleOfYPixels : 1;
  const std::int64_t width = std::int64_t{GraphWidth} * (TheXPercentTo - TheXPercentFrom) / 100;
  XWidth = static_cast<int>(width / multipleX * multipleX);
  XOrigin = static_cast<int>(std::int64_t{GraphWidth} * TheXPercentFrom / 100);
  const std::int64_t height = std::int64_t{GraphHeight} * (TheYPercentTo - TheYPercentFrom) / 100;
  // The minus sign makes YOrigin + YHeight the top edge; the Y increment, the ticks and the value
  // mapping take their direction from it.
  YHeight = static_cast<int>(-(multipleY * (height / multipleY)));
  YOrigin = static_cast<int>(GraphHeight - std::int64_t{GraphHeight} * TheYPercentFrom / 100);
}

// Needs the plot size to be set already. A width of 510 in 10 divisions gives an increment of 51,
// but 7 divisions give 72 and leave 6 pixels over at the right, which is why the size can be
// rounded to a multiple beforehand.
void TGraph::SetGraphScaleValues(double TheXScaleStartValue, double TheYScaleStartValue, double TheXScaleEndValue,
                                 double TheYScaleEndValue, int TheXNumberOfDivisions, int TheYNumberOfDivisions) {
  XScaleStartValue = TheXScaleStartValue;
  YScaleStartValue = TheYScaleStartValue;
  XScaleEndValue = TheXScaleEndValue;
  YScaleEndValue = TheYScaleEndValue;
  XNumberOfDivisions = TheXNumberOfDivisions;
  YNumberOfDivisions = TheYNumberOfDivisions;
  // Without divisions there is no increment; the drawing then leaves out
  // what steps by it.
  XIncrement = XNumberOfDivisions != 0 ? XWidth / XNumberOfDivisions : 0;
  YIncrement = YNumberOfDivisions != 0 ? YHeight / YNumberOfDivisions : 0;
}

// Moves the scale end and sets the label decimals; it needs the end value and the divisions in
// place. The pixel increment does not depend on the scale values, so it stays valid.
void TGraph::SetXRangeToRoundOnAutoChosenValue() { RoundScaleEnd(XScaleEndValue, XDecPlaces, XNumberOfDivisions); }

void TGraph::SetYRangeToRoundOnAutoChosenValue() { RoundScaleEnd(YScaleEndValue, YDecPlaces, YNumberOfDivisions); }

void TGraph::SetAxisHeadings(const std::string& TheXHeading, const std::string& TheYHeading,
                             const std::string& TheTitle) {
  XHeading = CutToCapacity(TheXHeading, kGraphTextCapacity);
  YHeading = CutToCapacity(TheYHeading, kGraphTextCapacity);
  Title = CutToCapacity(TheTitle, kGraphTextCapacity);
}

void TGraph::SetAxisHeadingOffsetsAutomatic() {
  // Measured in whatever font the canvas holds at the time, not in the heading fonts, so select a
  // font of the intended size on the canvas before the call.
  XHeadingVertOffset = 2 * Canvas().TextHeight("00");
  YHeadingHorzOffset = -Canvas().TextWidth("000000000");
  TitleVertOffset = -Canvas().TextHeight("00");
}

void TGraph::SetYTickLengths(int TheYMinorTickLength, int TheYMajorTickLength, int TheYValueTickLength) {
  YMinorTickLength = TheYMinorTickLength;
  YMajorTickLength = TheYMajorTickLength;
  YValueTickLength = TheYValueTickLength;
}

void TGraph::SetYColorData(TColor TheYHeadingColor, TColor TheYValueColor, TColor TheYAxisColor,
                           TColor TheYMinorTickColor, TColor TheYMajorTickColor, TColor TheYValueTickColor,
                           TColor TheYGridLinesColor) {
  // Each pen or font gets its colour together with the field that records it; changing one alone
  // would let the two drift apart.
  YHeadingFont.Color = YHeadingColor = TheYHeadingColor;
  YValueFont.Color = YValueColor = TheYValueColor;
  YAxisPen.Color = YAxisColor = TheYAxisColor;
  YMinorTickPen.Color = YMinorTickColor = TheYMinorTickColor;
  YMajorTickPen.Color = YMajorTickColor = TheYMajorTickColor;
  YValueTickPen.Color = YValueTickColor = TheYValueTickColor;
  YGridlinesPen.Color = YGridLinesColor = TheYGridLinesColor;
}

void TGraph::SelectColorArray(int Index) {
  // An index outside the table leaves the present colours untouched.
  if (Index < 0 || Index >= kGraphColorSetCount) return;
  const TGraphColorSet& set = kGraphColorSets[static_cast<std::size_t>(Index)];
  XHeadingFont.Color = XHeadingColor = set.HeadingsAndValues;
  XValueFont.Color = XValueColor = set.HeadingsAndValues;
  XAxisPen.Color = XAxisColor = set.AxesAndTicks;
  XMinorTickPen.Color = XMinorTickColor = set.AxesAndTicks;
  XMajorTickPen.Color = XMajorTickColor = set.AxesAndTicks;
  XValueTickPen.Color = XValueTickColor = set.AxesAndTicks;
  XGridlinesPen.Color = XGridLinesColor = kGridColor;
  SetYColorData(set.HeadingsAndValues, set.HeadingsAndValues, set.AxesAndTicks, set.AxesAndTicks, set.AxesAndTicks,
                set.AxesAndTicks, kGridColor);
  PlotLinePen.Color = PlotColor = set.PlotAndTitle;
  TitleFont.Color = TitleColor = set.PlotAndTitle;
}

// The title font is changed as well, not just the fonts on the axes.
void TGraph::SetAxisFontSize(int TheFontSize) {
  for (TFont* font : {&XValueFont, &YValueFont, &XHeadingFont, &YHeadingFont, &TitleFont}) font->Size = TheFontSize;
}

void TGraph::SetCanvasFontData(TColor TheFontColor, int TheFontSize, const TFontStyles& TheFontStyle,
                               const std::string& TheFontName, TBrushStyle TheBrushStyle) {
  // This changes the canvas itself, not the graph's own fonts, so it lasts until a drawing method
  // puts one of those fonts on the canvas.
  Canvas().Font.Color = TheFontColor;
  Canvas().Font.Size = TheFontSize;
  Canvas().Font.Style = TheFontStyle;
  Canvas().Font.Name = TheFontName;
  Canvas().Brush.Style = TheBrushStyle;
}

void TGraph::SetCanvasPenData(TColor ThePenColor, int ThePenWidth, TPenStyle ThePenStyle) {
  Canvas().Pen.Color = ThePenColor;
  Canvas().Pen.Width = ThePenWidth;
  Canvas().Pen.Style = ThePenStyle;
}

void TGraph::ClearImage(TColor Color) {
  Canvas().Brush.Color = Color;
  Canvas().Brush.Style = TBrushStyle::Solid;
  // The outline takes the fill colour so that no border shows round the cleared area.
  Canvas().Pen.Color = Color;
  Canvas().Pen.Style = TPenStyle::Solid;
  Canvas().Rectangle(0, 0, GraphWidth, GraphHeight);
}

// The order is the stacking order: the background fills the plot area and would cover anything
// drawn before it, and the axes go over the grid lines.
void TGraph::DrawGraph(bool TheGridBackground, TGraphGridLines TheGridLines, bool TheXAxis, bool TheYAxis,
                       bool TheXAxisValues, bool TheYAxisValues, bool TheXAxisHeading, bool TheYAxisHeading,
                       bool TheTitle) {
  SetCanvasFontData(kBlack, 8, TFontStyles{}, "Arial", TBrushStyle::Clear);
  SetCanvasPenData(kBlack, 1, TPenStyle::Solid);
  if (TheGridBackground) DrawGridBackground(kWhite);
  if (TheGridLines != TGraphGridLines::GraphGridNone) DrawGridLines(TheGridLines);
  if (TheXAxis) DrawXAxis();
  if (TheYAxis) DrawYAxis();
  // The number of labels is also bounded by the divisions and the axis length, so 999 leaves the
  // count to those for ordinary graphs.
  if (TheXAxisValues) DrawXAxisValues(999);
  if (TheYAxisValues) DrawYAxisValues(999);
  if (TheXAxisHeading) DrawXAxisHeading();
  if (TheYAxisHeading) DrawYAxisHeading();
  if (TheTitle) DrawTitle();
}

void TGraph::DrawGridBackground(TColor Color) {
  Canvas().Brush.Color = Color;
  Canvas().Brush.Style = TBrushStyle::Solid;
  Canvas().Pen.Color = Color;
  Canvas().Pen.Style = TPenStyle::Solid;
  // The second corner lies above the first, because YHeight is normally negative.
  Canvas().Rectangle(XOrigin, YOrigin, XOrigin + XWidth, YOrigin + YHeight);
}

void TGraph::DrawGridLines(TGraphGridLines TheGraphGridLines) {
  if (TheGraphGridLines == TGraphGridLines::GraphGridNone) return;
  const bool fine = TheGraphGridLines == TGraphGridLines::GraphGridFine;
  const int right = XOrigin + XWidth;
  const int top = YOrigin + YHeight;
  // A zero increment has to be kept out, as the loop would stay on the first line for good.
  if (XGridlinesShown && XIncrement != 0) {
    Canvas().Pen = XGridlinesPen;
    // Rounded with halves to even: an increment of 25 puts the extra line at 12, and one of -33
    // puts it at -16.
    const int half = static_cast<int>(Round(XIncrement / 2.0L));
    for (int x = XOrigin; GraphInRange(x, XOrigin, right); x += XIncrement) {
      Canvas().MoveTo(x, YOrigin);
      Canvas().LineTo(x, top);
      // The line at the far edge has no half step after it inside the plot area, so its extra line
      // is left out.
      if (fine && GraphInRange(x + half, XOrigin, right)) {
        Canvas().MoveTo(x + half, YOrigin);
        Canvas().LineTo(x + half, top);
      }
    }
  }
  if (YGridlinesShown && YIncrement != 0) {
    Canvas().Pen = YGridlinesPen;
    const int half = static_cast<int>(Round(YIncrement / 2.0L));
    for (int y = YOrigin; GraphInRange(y, YOrigin, top); y += YIncrement) {
      Canvas().MoveTo(XOrigin, y);
      Canvas().LineTo(right, y);
      if (fine && GraphInRange(y + half, YOrigin, top)) {
        Canvas().MoveTo(XOrigin, y + half);
        Canvas().LineTo(right, y + half);
      }
    }
  }
}

void TGraph::DrawXAxis() {
  // A positive offset moves the axis line and its ticks down from the bottom of the plot area; the
  // grid lines stay where they are.
  const int a = YOrigin + XAxisVertOffset;
  const int right = XOrigin + XWidth;
  Canvas().Pen = XAxisPen;
  Canvas().MoveTo(XOrigin, a);
  Canvas().LineTo(right, a);
  auto tick = [&](int p, int length) {
    Canvas().MoveTo(p, a);
    Canvas().LineTo(p, a + length);
  };
  if (XMinorTicksPerIncrement > 0) {
    Canvas().Pen = XMinorTickPen;
    for (const int p : MinorTickPositions(XOrigin, right, XIncrement, XMinorTicksPerIncrement))
      tick(p, XMinorTickLength);
  }
  // Major ticks come second so that they cover the minor ones that share their position.
  if (XMajorTicksPerIncrement > 0) {
    Canvas().Pen = XMajorTickPen;
    for (const int p : MajorTickPositions(XOrigin, right, XIncrement, XMajorTicksPerIncrement))
      tick(p, XMajorTickLength);
  }
}

void TGraph::DrawYAxis() {
  // A positive offset moves the axis to the right, ticks included; their signed length picks the
  // side they stand on.
  const int b = XOrigin + YAxisHorzOffset;
  const int top = YOrigin + YHeight;
  Canvas().Pen = YAxisPen;
  Canvas().MoveTo(b, YOrigin);
  Canvas().LineTo(b, top);
  auto tick = [&](int p, int length) {
    Canvas().MoveTo(b, p);
    Canvas().LineTo(b + length, p);
  };
  if (YMinorTicksPerIncrement > 0) {
    Canvas().Pen = YMinorTickPen;
    for (const int p : MinorTickPositions(YOrigin, top, YIncrement, YMinorTicksPerIncrement)) tick(p, YMinorTickLength);
  }
  if (YMajorTicksPerIncrement > 0) {
    Canvas().Pen = YMajorTickPen;
    for (const int p : MajorTickPositions(YOrigin, top, YIncrement, YMajorTicksPerIncrement)) tick(p, YMajorTickLength);
  }
}

namespace {

// The decimals an axis label needs to show the value of its line: at least
// the axis's own, more where the value has them (a step of 5.5 labels 5.5,
// 11 and 16.5, not 6, 11 and 17), at most 6.
int LabelDecimals(long double Value, int AxisDecimals) {
  constexpr int kMostLabelDecimals = 6;
  const int least = std::max(AxisDecimals, 0);
  // An axis that asks for more than 6 decimals keeps its own number, because the loop below then
  // has nothing to try.
  const int most = std::max(least, kMostLabelDecimals);
  for (int decimals = least; decimals < most; ++decimals) {
    const long double scale = std::pow(10.0L, decimals);
    // Accepts the first number of decimals at which rounding gives the value back. For 16.5 on an
    // axis with 0 decimals, 0 gives 16 and fails, then 1 gives 165 / 10 = 16.5 and is returned.
    if (SameValue(static_cast<double>(std::nearbyintl(Value * scale) / scale), static_cast<double>(Value))) {
      return decimals;
    }
  }
  return most;
}

// The label of line i of an axis spanning SizePixels in steps of
// IncrementPixels from Start to End.
std::string AxisValueText(int i, double Start, double End, int SizePixels, int IncrementPixels, int Decimals) {
  const long double divisionsInSize = static_cast<long double>(SizePixels) / IncrementPixels;
  const long double value = i * (static_cast<long double>(End) - Start) / divisionsInSize + Start;
  return FormatValue(LabelDecimals(value, Decimals), static_cast<double>(value));
}

// The lines an axis labels: every spacing-th from the first, at most
// MaxDisplayCount, none past the axis's end.
std::vector<int> LabelledLines(int MaxDisplayCount, int Divisions, int Spacing, int IncrementPixels, int SizePixels) {
  std::vector<int> lines;
  const int spacing = Spacing > 0 ? Spacing : 1;
  const int labels = std::min(MaxDisplayCount - 1, Divisions / spacing) + 1;
  for (int n = 0, i = 0; n < labels; ++n, i += spacing) {
    lines.push_back(i);
    // Looks ahead to the next line and stops if it would lie past the axis end. Absolute sizes
    // make this work for the upward axis, and the product is taken in 64 bits so that it cannot
    // overflow.
    if (std::int64_t{i + spacing} * std::abs(IncrementPixels) > std::abs(SizePixels)) break;
  }
  return lines;
}

}  // namespace

std::string TGraph::XAxisValueText(int Line) const {
  return AxisValueText(Line, XScaleStartValue, XScaleEndValue, XWidth, XIncrement, XDecPlaces);
}

std::string TGraph::YAxisValueText(int Line) const {
  return AxisValueText(Line, YScaleStartValue, YScaleEndValue, YHeight, YIncrement, YDecPlaces);
}

namespace {

// The widest of an axis's labels in its value font.
template <typename TextOf>
int WidestLabel(ICanvas& canvas, const TFont& font, const std::vector<int>& lines, TextOf textOf) {
  // The canvas font is put back afterwards, so measuring does not disturb drawing that is under
  // way.
  const TFont saved = canvas.Font;
  canvas.Font = font;
  int widest = 0;
  for (const int i : lines) widest = std::max(widest, canvas.TextWidth(textOf(i)));
  canvas.Font = saved;
  return widest;
}

}  // namespace

// Uses the same choice of lines and the same text as DrawXAxisValues, so for an equal
// MaxDisplayCount the result is the width of the widest label drawn. Without an increment there
// are no labels and the width is 0.
int TGraph::WidestXAxisValue(int MaxDisplayCount) {
  if (XIncrement == 0) return 0;
  return WidestLabel(Canvas(), XValueFont,
                     LabelledLines(MaxDisplayCount, XNumberOfDivisions, XValueIncrementSpacing, XIncrement, XWidth),
                     [this](int i) { return XAxisValueText(i); });
}

int TGraph::WidestYAxisValue(int MaxDisplayCount) {
  if (YIncrement == 0) return 0;
  return WidestLabel(Canvas(), YValueFont,
                     LabelledLines(MaxDisplayCount, YNumberOfDivisions, YValueIncrementSpacing, YIncrement, YHeight),
                     [this](int i) { return YAxisValueText(i); });
}

void TGraph::DrawXAxisValues(int MaxDisplayCount) {
  Canvas().Brush.Style = TBrushStyle::Clear;
  Canvas().Font = XValueFont;
  // The early return protects the division in AxisValueText. The brush and font have been changed
  // by then, so the canvas state differs even when no label is drawn.
  if (XIncrement == 0) return;
  const int a = YOrigin + XAxisVertOffset;
  // Labels start where the value tick ends. When the major ticks point up, the labels are raised
  // by one text height so that they stand above the tick end instead of hanging from it.
  const int top = a + XValueTickLength - (XMajorTickLength < 0 ? Canvas().TextHeight("Wavy") : 0);
  for (const int i : LabelledLines(MaxDisplayCount, XNumberOfDivisions, XValueIncrementSpacing, XIncrement, XWidth)) {
    const std::string text = XAxisValueText(i);
    const int x = XOrigin + i * XIncrement;
    Canvas().TextOut(x - Canvas().TextWidth(text) / 2, top, text);
    Canvas().Pen = XValueTickPen;
    Canvas().MoveTo(x, a);
    Canvas().LineTo(x, a + XValueTickLength);
  }
}

void TGraph::DrawYAxisValues(int MaxDisplayCount) {
  Canvas().Brush.Style = TBrushStyle::Clear;
  Canvas().Font = YValueFont;
  if (YIncrement == 0) return;
  const int b = XOrigin + YAxisHorzOffset;
  for (const int i : LabelledLines(MaxDisplayCount, YNumberOfDivisions, YValueIncrementSpacing, YIncrement, YHeight)) {
    const std::string text = YAxisValueText(i);
    const int y = YOrigin + i * YIncrement;
    const TSize size = Canvas().TextExtent(text);
    // Labels stand on the side the value tick points to, 4 pixels beyond its end. With the axis at
    // 96, a tick of -6 and a text 20 wide, the text starts at 66 and ends at 86, while the tick
    // ends at 90.
    const int left = YValueTickLength < 0 ? b + YValueTickLength - size.cx - 4 : b + YValueTickLength + 4;
    Canvas().TextOut(left, y - size.cy / 2, text);
    Canvas().Pen = YValueTickPen;
    Canvas().MoveTo(b, y);
    Canvas().LineTo(b + YValueTickLength, y);
  }
}

void TGraph::DrawXAxisHeading() {
  Canvas().Font = XHeadingFont;
  Canvas().Brush.Style = TBrushStyle::Clear;
  const TSize size = Canvas().TextExtent(XHeading);
  // The offset gives the middle of the text, not its top, and counts from the axis line, so the
  // heading moves along with XAxisVertOffset.
  Canvas().TextOut(XOrigin + XWidth / 2 - size.cx / 2, YOrigin + XAxisVertOffset + XHeadingVertOffset - size.cy / 2,
                   XHeading);
}

void TGraph::DrawYAxisHeading() {
  const TFont saved = Canvas().Font;
  Canvas().Font = YHeadingFont;
  // Set on the canvas's copy, in tenths of a degree, so YHeadingFont itself stays level.
  Canvas().Font.Escapement = 900;  // reading upwards
  const TSize size = Canvas().TextExtent(YHeading);
  const int centre = XOrigin + YAxisHorzOffset + YHeadingHorzOffset;
  // Turned text runs upwards from its starting point, so its length is measured along the axis and
  // its height across it. Starting half the length below the middle of the axis centres it.
  Canvas().TextOut(centre - size.cy / 2, YOrigin + YHeight / 2 + size.cx / 2, YHeading);
  // Without this, text drawn later in the canvas's current font would also come out turned.
  Canvas().Font = saved;
}

void TGraph::DrawTitle() {
  Canvas().Font = TitleFont;
  const TSize size = Canvas().TextExtent(Title);
  // YOrigin + YHeight is the top edge of the plot area, so a negative offset places the middle of
  // the title above it.
  Canvas().TextOut(XOrigin + XWidth / 2 - size.cx / 2, YOrigin + YHeight + TitleVertOffset - size.cy / 2, Title);
}

void TGraph::TextOut(int x, int y, const std::string& s) { Canvas().TextOut(x, y, s); }

void TGraph::TextOnGrid(double TheXValue, double TheYValue, const std::string& TheText, TGraphTextPos TextPos,
                        int TheRadius) {
  // Text that belongs to a point off either scale is left out altogether rather than held at the
  // edge.
  if (!GraphInRange(TheXValue, XScaleStartValue, XScaleEndValue) ||
      !GraphInRange(TheYValue, YScaleStartValue, YScaleEndValue)) {
    return;
  }
  int x = 0;
  int y = 0;
  // This can still fail for a point in range, for instance when the Y scale starts and ends at the
  // same value.
  if (!GetXYpoint(TheXValue, TheYValue, x, y, false)) return;
  const TSize size = Canvas().TextExtent(TheText);
  const int w = size.cx;
  const int h = size.cy;
  switch (TextPos) {
    case TGraphTextPos::GraphTextPosRight:
      Canvas().TextOut(x + TheRadius, y - h / 2, TheText);
      break;
    case TGraphTextPos::GraphTextPosAbove:
      Canvas().TextOut(x - w / 2, y - h - TheRadius, TheText);
      break;
    case TGraphTextPos::GraphTextPosLeft:
      Canvas().TextOut(x - w - TheRadius, y - h / 2, TheText);
      break;
    case TGraphTextPos::GraphTextPosBelow:
      Canvas().TextOut(x - w / 2, y + TheRadius, TheText);
      break;
    case TGraphTextPos::GraphTextNone:
      Canvas().TextOut(x, y, TheText);
      break;
  }
}

// Maps each value linearly from its scale to the plot area. With an X scale of 0 to 10, an origin
// of 96 and a width of 510, 2.5 gives 127.5, rounded to 128, so x is 224; with a Y scale of 0 to
// 10, an origin of 384 and a height of -330, 5 gives y = 219. IgnoreRangeCheck lets points beyond
// the scale through, for lines that are clipped later.
bool TGraph::GetXYpoint(double TheXValue, double TheYValue, int& x, int& y, bool IgnoreRangeCheck) {
  x = 0;
  y = 0;
  if (!IgnoreRangeCheck && !GraphInRange(TheXValue, XScaleStartValue, XScaleEndValue)) return false;
  const long double xRange = static_cast<long double>(XScaleEndValue) - XScaleStartValue;
  // An X scale without range leaves x at 0 and carries on, whereas a Y scale without range makes
  // the whole call fail. On failure x may already hold a pixel, so use the results only when true
  // is returned.
  if (xRange != 0 && !ToPixel((TheXValue - XScaleStartValue) / xRange * XWidth, XOrigin, x)) return false;
  if (!IgnoreRangeCheck && !GraphInRange(TheYValue, YScaleStartValue, YScaleEndValue)) return false;
  const long double yRange = static_cast<long double>(YScaleEndValue) - YScaleStartValue;
  if (yRange == 0) return false;
  return ToPixel((TheYValue - YScaleStartValue) / yRange * YHeight, YOrigin, y);
}

bool TGraph::GetXYvalue(int x, int y, double& TheXValue, double& TheYValue) {
  // Both outputs are cleared first and filled at the very end, so a failed call leaves two zeros
  // and no half result.
  TheXValue = 0;
  TheYValue = 0;
  double xValue = 0;
  double yValue = 0;
  if (XWidth != 0) {
    const long double v = XScaleStartValue + static_cast<long double>(x - XOrigin) / XWidth *
                                                 (static_cast<long double>(XScaleEndValue) - XScaleStartValue);
    if (!std::isfinite(v) || std::fabs(v) > DBL_MAX) return false;
    xValue = static_cast<double>(v);
  }
  if (YHeight != 0) {
    // Screen rows count downwards, so the distance is taken from the origin up to y and divided by
    // the positive height: with an origin of 384 and a height of -330, row 219 gives 165 / 330,
    // the middle of the scale.
    const long double v = YScaleStartValue + static_cast<long double>(YOrigin - y) / std::abs(YHeight) *
                                                 (static_cast<long double>(YScaleEndValue) - YScaleStartValue);
    if (!std::isfinite(v) || std::fabs(v) > DBL_MAX) return false;
    yValue = static_cast<double>(v);
  }
  // A pixel outside the plot area gives 0 for that value while the call still returns true, so 0
  // does not tell whether the pixel was on the graph.
  TheXValue = GraphInRange(xValue, XScaleStartValue, XScaleEndValue) ? xValue : 0;
  TheYValue = GraphInRange(yValue, YScaleStartValue, YScaleEndValue) ? yValue : 0;
  return true;
}

// The radius also picks the marker: -20 to -1 a cross, 0 a single pixel, 1 to 20 a filled circle.
// Other radii draw no marker, but the text still appears. A point off the scale draws nothing.
void TGraph::PlotPoint(double TheXValue, double TheYValue, int TheRadius, const std::string& TheText,
                       TGraphTextPos TheTextPos) {
  int x = 0;
  int y = 0;
  if (!GetXYpoint(TheXValue, TheYValue, x, y, false)) return;
  ICanvas& canvas = Canvas();
  if (TheRadius >= -20 && TheRadius <= -1) {
    const int r = -TheRadius;
    canvas.Pen.Color = PlotLinePen.Color;
    canvas.Pen.Width = 1;
    // The arms start one pixel short because a line on a Windows canvas leaves out its end pixel:
    // with r = 5 the row from x + 4 to x - 5 covers x - 4 to x + 4, evenly round the point.
    canvas.MoveTo(x + r - 1, y);
    canvas.LineTo(x - r, y);
    canvas.MoveTo(x, y + r - 1);
    canvas.LineTo(x, y - r);
  } else if (TheRadius == 0) {
    // A single pixel in the plot colour.
    canvas.Brush.Color = PlotLinePen.Color;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.FillRect(TRect{x, y, x + 1, y + 1});
  } else if (TheRadius >= 1 && TheRadius <= 20) {
    // Radii are brought up to an odd number of at least 3, so 1 and 2 both give 3, and 4 gives 5.
    // The text placed below uses this larger radius as its distance.
    if (TheRadius == 1) TheRadius = 2;
    if (TheRadius % 2 == 0) ++TheRadius;
    canvas.Brush.Color = PlotLinePen.Color;
    canvas.Brush.Style = TBrushStyle::Solid;
    canvas.Pen.Color = PlotLinePen.Color;
    canvas.Pen.Width = 0;
    canvas.Ellipse(x - TheRadius, y - TheRadius, x + TheRadius + 1, y + TheRadius + 1);
  }
  // The marker may have left a solid brush, which would paint a box behind the text.
  canvas.Brush.Style = TBrushStyle::Clear;
  if (!TheText.empty() && TheTextPos != TGraphTextPos::GraphTextNone) {
    TextOnGrid(TheXValue, TheYValue, TheText, TheTextPos, TheRadius);
  }
}

void TGraph::MoveToXYpoint(double TheXValue, double TheYValue) {
  int x = 0;
  int y = 0;
  // A point off the scale leaves the pen where it was, so the next line starts from the last
  // accepted position.
  if (GetXYpoint(TheXValue, TheYValue, x, y, false)) Canvas().MoveTo(x, y);
}

void TGraph::LineToXYpoint(double TheXValue, double TheYValue) {
  int x = 0;
  int y = 0;
  // A skipped point does not break the line: the next point in range is joined straight to the
  // last one drawn.
  if (GetXYpoint(TheXValue, TheYValue, x, y, false)) Canvas().LineTo(x, y);
}

// Limits drawing to the rectangle between the scale ends; whoever calls it has to clear the clip
// again. The scale's upper end gives the top row. A Y scale without range leaves top and bottom at
// 0, so the clip is empty.
void TGraph::SetPlotClip() {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  GetXYpoint(XScaleStartValue, YScaleEndValue, left, top, true);
  GetXYpoint(XScaleEndValue, YScaleStartValue, right, bottom, true);
  Canvas().SetClipRect(TRect{left, top, right, bottom});
}

void TGraph::Polyline(std::span<const TPointReal> PointsReal) {
  std::vector<TPoint> points;
  points.reserve(PointsReal.size());
  for (const TPointReal& p : PointsReal) {
    // A value that is not a number has no place on the graph.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    TPoint pixel;
    // The range check is off so that a segment leaving the scale keeps its slope up to the edge,
    // where the clip cuts it. Leaving such points out would join their neighbours directly.
    GetXYpoint(p.x, p.y, pixel.X, pixel.Y, true);
    points.push_back(pixel);
  }
  // Returning before the clip is set means there is nothing to undo, and front() below needs at
  // least one point.
  if (points.empty()) return;
  SetPlotClip();
  Canvas().MoveTo(points.front().X, points.front().Y);
  Canvas().Polyline(points);
  // A clip left in place would cut off axes, labels and headings drawn later, which lie partly
  // outside the plot area.
  Canvas().ClearClipRect();
}

void TGraph::PolylineWithBackLine(std::span<const TPointReal> PointsReal, TColor TheColor, int TheWidth,
                                  TColor TheBackgroundColor, int TheBackgroundWidth, TPenStyle TheStyle) {
  std::vector<TPoint> points;
  points.reserve(PointsReal.size());
  for (const TPointReal& p : PointsReal) {
    TPoint pixel;
    // Unlike Polyline, this leaves out points beyond the scale, and their neighbours in range are
    // joined directly. Values that are not numbers fail the range check and drop out the same way.
    if (GetXYpoint(p.x, p.y, pixel.X, pixel.Y, false)) points.push_back(pixel);
  }
  if (points.empty()) return;
  SetPlotClip();
  // The background line goes first and the coloured one over it, so a larger background width
  // shows as an edge on both sides. The style is set once and holds for both, and the canvas pen
  // keeps the last settings afterwards.
  Canvas().Pen.Color = TheBackgroundColor;
  Canvas().Pen.Width = TheBackgroundWidth;
  Canvas().Pen.Style = TheStyle;
  Canvas().Polyline(points);
  Canvas().Pen.Color = TheColor;
  Canvas().Pen.Width = TheWidth;
  Canvas().Polyline(points);
  Canvas().ClearClipRect();
}

}  // namespace corvane
