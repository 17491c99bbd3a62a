#pragma once

// The x-y graph plotter on which pump curves are drawn: a plot area placed by
// percentages of a canvas, linear scales with divisions, axes with ticks, grid
// lines, axis values, headings and a title, and points, lines and polylines
// given in scale values. It holds no data series, only the coordinate frame
// and the drawing styles. Pixel y grows downwards; YHeight and YIncrement are
// negative (upwards).

#include <cstdint>
#include <span>
#include <string>

#include "engineering/canvas.h"

namespace corvane {

enum class TGraphGridLines : std::uint8_t { GraphGridNone, GraphGridStandard, GraphGridFine };
enum class TGraphPlotType : std::uint8_t { GraphPlotLine, GraphPlotDotted, GraphPlotPoint };
enum class TGraphPlotOrigin : std::uint8_t {
  GraphPlotOriginNone,
  GraphPlotOriginCurrentPenPos,
  GraphPlotOriginGraphOrigin
};
enum class TGraphTextPos : std::uint8_t {
  GraphTextPosRight,
  GraphTextPosAbove,
  GraphTextPosLeft,
  GraphTextPosBelow,
  GraphTextNone,
};

// A point in scale values.
struct TPointReal {
  double x = 0;
  double y = 0;
};

inline constexpr int kGraphColorSetCount = 6;
inline constexpr int kGraphTextCapacity = 255;

class TGraph {
 public:
  // Keeps the canvas (not owned) and the size, gives the canvas font and the
  // five fonts FontPixelsPerInch, then ClearData.
  TGraph(ICanvas& ForUseOnCanvas, int FontPixelsPerInch, int TheGraphWidth, int TheGraphHeight);

  int GraphWidth = 0;
  int GraphHeight = 0;
  bool XAxisShown = true;
  bool YAxisShown = true;
  bool XGridlinesShown = true;
  bool YGridlinesShown = true;
  int GraphQuadrant = 1;
  int XAxisVertOffset = 0;
  int XDecPlaces = 1;
  int XOrigin = 0;
  int XWidth = 0;
  int YOrigin = 0;
  int YHeight = 0;
  int XIncrement = 0;
  int XNumberOfDivisions = 0;
  int XMinorTicksPerIncrement = 2;
  int XMajorTicksPerIncrement = 1;
  int YAxisHorzOffset = 0;
  int YDecPlaces = 1;
  int YIncrement = 0;
  int YNumberOfDivisions = 0;
  int YMinorTicksPerIncrement = 2;
  int YMajorTicksPerIncrement = 1;
  int XMinorTickLength = 2;
  int XMajorTickLength = 4;
  int XValueTickLength = 6;
  int YMinorTickLength = -2;
  int YMajorTickLength = -4;
  int YValueTickLength = -6;
  double XScaleStartValue = 0;
  double XScaleEndValue = 0;
  double YScaleStartValue = 0;
  double YScaleEndValue = 0;
  ICanvas* GraphCanvas = nullptr;
  int XValueIncrementSpacing = 1;
  int YValueIncrementSpacing = 1;
  int XHeadingVertOffset = 30;
  int YHeadingHorzOffset = -45;
  int TitleVertOffset = -40;
  std::string XHeading;
  std::string YHeading;
  std::string Title;

  // Kept for the owner; the drawing takes its colours from the fonts and pens.
  TColor XHeadingColor = 0;
  TColor XValueColor = 0;
  TColor XAxisColor = 0;
  TColor XMinorTickColor = 0;
  TColor XMajorTickColor = 0;
  TColor XValueTickColor = 0;
  TColor XGridLinesColor = 0;
  TColor YHeadingColor = 0;
  TColor YValueColor = 0;
  TColor YAxisColor = 0;
  TColor YMinorTickColor = 0;
  TColor YMajorTickColor = 0;
  TColor YValueTickColor = 0;
  TColor YGridLinesColor = 0;
  TColor PlotColor = 0;
  TColor TitleColor = 0;

  TGraphPlotType PlotType = TGraphPlotType::GraphPlotLine;
  TGraphPlotOrigin PlotOrigin = TGraphPlotOrigin::GraphPlotOriginNone;

  TFont XValueFont;
  TFont YValueFont;
  TFont XHeadingFont;
  TFont YHeadingFont;
  TFont TitleFont;

  TPen XGridlinesPen;
  TPen YGridlinesPen;
  TPen XAxisPen;
  TPen XMinorTickPen;
  TPen XMajorTickPen;
  TPen XValueTickPen;
  TPen YAxisPen;
  TPen YMinorTickPen;
  TPen YMajorTickPen;
  TPen YValueTickPen;
  TPen PlotLinePen;

  int pXWidth() const { return XWidth; }
  int pYHeight() const { return YHeight; }
  int pGraphWidth() const { return GraphWidth; }
  int pGraphHeight() const { return GraphHeight; }
  double pXScaleStartValue() const { return XScaleStartValue; }
  double pXScaleEndValue() const { return XScaleEndValue; }
  double pYScaleStartValue() const { return YScaleStartValue; }
  int pXOrigin() const { return XOrigin; }
  int pYOrigin() const { return YOrigin; }
  double pYScaleEndValue() const { return YScaleEndValue; }
  void SetpXOrigin(int value) { XOrigin = value; }
  void SetpYOrigin(int value) { YOrigin = value; }
  void SetpYScaleEndValue(double value) { YScaleEndValue = value; }

  void ClearData();

  void SetGraphPositionByPercentages(int TheXPercentFrom, int TheXPercentTo, int TheYPercentFrom, int TheYPercentTo,
                                     int RoundOnMultipleOfXPixels, int RoundOnMultipleOfYPixels);
  void SetGraphScaleValues(double TheXScaleStartValue, double TheYScaleStartValue, double TheXScaleEndValue,
                           double TheYScaleEndValue, int TheXNumberOfDivisions, int TheYNumberOfDivisions);
  // Round the scale end up to a round step per division (1, 1.5, 2, 2.5, ...
  // times a power of ten) and set the decimals to match.
  void SetXRangeToRoundOnAutoChosenValue();
  void SetYRangeToRoundOnAutoChosenValue();
  void SetYDecimalPlaces(int TheYDecPlaces) { YDecPlaces = TheYDecPlaces; }
  void SetAxisHeadings(const std::string& TheXHeading, const std::string& TheYHeading, const std::string& TheTitle);
  void SetAxisHeadingOffsetsAutomatic();
  void SetYTickLengths(int TheYMinorTickLength, int TheYMajorTickLength, int TheYValueTickLength);
  void SetYColorData(TColor TheYHeadingColor, TColor TheYValueColor, TColor TheYAxisColor, TColor TheYMinorTickColor,
                     TColor TheYMajorTickColor, TColor TheYValueTickColor, TColor TheYGridLinesColor);
  void SelectColorArray(int Index);
  void SetAxisFontSize(int TheFontSize);
  void SetCanvasFontData(TColor TheFontColor, int TheFontSize, const TFontStyles& TheFontStyle,
                         const std::string& TheFontName, TBrushStyle TheBrushStyle);
  void SetCanvasPenData(TColor ThePenColor, int ThePenWidth, TPenStyle ThePenStyle);

  void ClearImage(TColor Color);
  void DrawGraph(bool TheGridBackground, TGraphGridLines TheGridLines, bool TheXAxis, bool TheYAxis,
                 bool TheXAxisValues, bool TheYAxisValues, bool TheXAxisHeading, bool TheYAxisHeading, bool TheTitle);
  void DrawGridBackground(TColor Color);
  void DrawGridLines(TGraphGridLines TheGraphGridLines);
  void DrawXAxis();
  void DrawYAxis();
  void DrawXAxisValues(int MaxDisplayCount);
  void DrawYAxisValues(int MaxDisplayCount);
  // The label of an axis's line (0 at the origin) at the present scale, and
  // the width of the widest label the axis values draw, in the value font.
  std::string XAxisValueText(int Line) const;
  std::string YAxisValueText(int Line) const;
  int WidestXAxisValue(int MaxDisplayCount);
  int WidestYAxisValue(int MaxDisplayCount);
  void DrawXAxisHeading();
  void DrawYAxisHeading();
  void DrawTitle();

  void TextOut(int x, int y, const std::string& s);
  void TextOnGrid(double TheXValue, double TheYValue, const std::string& TheText, TGraphTextPos TextPos, int TheRadius);
  // Scale values to canvas pixels; false when a value is outside its scale
  // (unless IgnoreRangeCheck) or the Y scale is empty.
  bool GetXYpoint(double TheXValue, double TheYValue, int& x, int& y, bool IgnoreRangeCheck);
  // Canvas pixels to scale values; a value outside its scale becomes 0.
  bool GetXYvalue(int x, int y, double& TheXValue, double& TheYValue);
  void PlotPoint(double TheXValue, double TheYValue, int TheRadius, const std::string& TheText,
                 TGraphTextPos TheTextPos);
  void MoveToXYpoint(double TheXValue, double TheYValue);
  void LineToXYpoint(double TheXValue, double TheYValue);
  void Polyline(std::span<const TPointReal> PointsReal);
  void PolylineWithBackLine(std::span<const TPointReal> PointsReal, TColor TheColor, int TheWidth,
                            TColor TheBackgroundColor, int TheBackgroundWidth, TPenStyle TheStyle);

 private:
  ICanvas& Canvas() { return *GraphCanvas; }
  void SetPlotClip();
};

}  // namespace corvane
