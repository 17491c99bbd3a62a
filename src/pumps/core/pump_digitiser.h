#pragma once

// The rules of the curve digitiser: reading a pump's head curve off a
// picture of a maker's data sheet. The user calibrates a flow (X) and a head
// (Y) axis by their scale values and the pixels of their ends, clicks up to
// ten points on the curve and gives each an efficiency and an NPSHr; the
// points are kept as picture pixels, so that recalibrating an axis moves
// every value, and go into the pump on save.

#include <array>
#include <string>
#include <vector>

#include "engineering/picture.h"
#include "items/pump.h"

namespace corvane {

inline constexpr int kMaxDigitisedPoints = kMaxPumpPoints;

// What a picture the digitiser or the pump's logo cannot take says, before
// the file and the reader's reason.
inline constexpr const char* kDigitiserImageNotFoundMessage = "Image File not found.\r";
inline constexpr const char* kDigitiserImageNotLoadedMessage = "Image File cannot be loaded: Error occured.\r";
// The reason of a picture read that the pump file could not hold as a logo.
inline constexpr const char* kPumpLogoNotHeld = "The picture cannot be held as the pump's logo.";
inline constexpr const char* kDigitiserClearPointsQuestion =
    "Would you like to clear all existing data points (recommended)?\r\r";
inline constexpr const char* kXAxisScaleMissingMessage = "Please specify X axis minimum and maximum scale values.\r";
inline constexpr const char* kYAxisScaleMissingMessage = "Please specify Y axis minimum and maximum scale values.\r";
inline constexpr const char* kXAxisUnitMissingMessage =
    "Please select the units for the X axis scale from the drop down list.\r";
inline constexpr const char* kYAxisUnitMissingMessage =
    "Please select the units for the Y axis scale from the drop down list.\r";
inline constexpr const char* kXAxisNotHorizontalMessage = "X Axis should be drawn horizontally.\r";
inline constexpr const char* kYAxisNotVerticalMessage = "Y Axis should be drawn vertically.\r";
inline constexpr const char* kPointsScaleMissingMessage =
    "Please specify X axis and Y axis to provide minimum and maximum scale values.\r";
inline constexpr const char* kFirstPointNote =
    "FIRST POINT NOTE:\r\rClick on point for ZERO FLOW first.\r\rThen click additional points on the pump curve.";
inline constexpr const char* kPointOutsideAxesMessage =
    "Point is outside of defined X and Y Axis range and cannot be included.\r";
inline constexpr const char* kXPointsOutsideMessage =
    "Not all X point values fall within the X Axis scale.\r\rPlease either clear the data points before defining "
    "the X Axis scale \r\rOr define the X Axis scale to contain all of the current points.\r";
inline constexpr const char* kYPointsOutsideMessage =
    "Not all Y point values fall within the Y Axis scale.\r\rPlease either clear the data points before defining "
    "the Y Axis scale \r\rOr define the Y Axis scale to contain all of the current points.\r";
inline constexpr const char* kFirstPointMovedMessage =
    "The X value of the first point has been moved to the start of the X scale.\r";
inline constexpr const char* kNPSHrPreviousQuestion =
    "NPSHr should be equal or greater than NPSHr of previous point.\r\rSet NPSHr to 'same' as specified for "
    "previous point?";
inline constexpr const char* kNPSHrNextQuestion =
    "NPSHr should be equal or less than NPSHr of next point.\r\rSet NPSHr to same as specified for next point?";
inline constexpr const char* kDigitiserSpeedMissingMessage =
    "A valid Pump Speed for these points must be entered before the data can be saved.\r";
inline constexpr const char* kDigitiserDiameterMissingMessage =
    "A valid Pump Impeller Diameter for these points must be entered before the data can be saved.\r";
inline constexpr const char* kClearPreviousDetailsQuestion =
    "Previous pump details may exist for:\r\rCatalogue, Manufacturer, Type, Rpm, Size, Stages, \rMin Speed, Max "
    "Speed, Min Diam, Max Diam, \rAND graph adjustments may have been customised.\r\rNormally you will want to "
    "clear previous details.\r\rClear Previous Details & set to Standard Affinity Laws?\r";
inline constexpr const char* kPreviousDetailsClearedMessage =
    "Previous pump details have been cleared.\r\rWhen you return to the main Pump Screen, you will need to:\r\r1. "
    "Enter Min & Max Speed\r2. Enter Min & Max Impeller size.\r3. Click on 'Draw Graph' button.\r";

// What the grid's value column shows.
enum class TDigitiserDataType { Head, Effic, NPSHr };

// What a left click on the picture does.
enum class TDigitiserClickMode { None = 0, XAxisStart, XAxisEnd, YAxisStart, YAxisEnd, AddPoint };

struct TDigitisedPoint {
  int X = 0;
  int Y = 0;
  double EfficiencyPercent = 0;
  double NPSHr_mHd = 0;  // m of fluid (m of water when typed in the NPSHr field of a pump storing it so)
  friend bool operator==(const TDigitisedPoint&, const TDigitisedPoint&) = default;
};

struct TDigitiser {
  // The calibration: the eight axis pixels, the four scale values and the
  // two axis units (the point fields of the sheet are not used here).
  TImportedPumpSheet Axes;
  std::array<TDigitisedPoint, kMaxDigitisedPoints> Points{};  // Points[0] is point 1
  int Count = 0;
  int Current = 0;  // the point whose efficiency and NPSHr are asked for; 0 none
  TDigitiserClickMode ClickMode = TDigitiserClickMode::None;
  double Density_kg_m3 = 1000;

  TDigitisedPoint& Point(int Number) { return Points[static_cast<std::size_t>(Number - 1)]; }
  const TDigitisedPoint& Point(int Number) const { return Points[static_cast<std::size_t>(Number - 1)]; }
  double Flow(int Number) const;
  double Head(int Number) const;
};

// The calibration and the points a pump's imported sheet holds (the point
// count is that of the pump's running curve, held within 0 and 10).
void LoadDigitiserFromPump(TDigitiser& D, const TPump& ThePump);

// Before an axis is clicked: its maximum must be above 0 and a unit chosen;
// the message when not, else empty.
std::string AxisSelectionMessage(bool XAxis, double Maximum, bool UnitChosen);
// Starts the selection of an axis: its four pixels to 0 and the click mode
// to the axis start.
void StartAxisSelection(TDigitiser& D, bool XAxis);

// A click in the axis modes. An axis end whose direction is wrong (an X axis
// rising more than it runs, a Y axis running more than it rises) resets both
// ends and asks for the start again.
enum class TAxisClickOutcome { Ignored, StartSet, Refused, Accepted };
TAxisClickOutcome DigitiserAxisClick(TDigitiser& D, int X, int Y);

// A click adding a point. The first point lies on the X axis's start (and
// the Y axis is moved through it); a point whose flow or head lies outside
// the axis ranges is dropped with its message. An accepted point becomes the
// current one and the points are sorted.
struct TPointClickResult {
  bool Added = false;
  std::string Message;
};
TPointClickResult DigitiserAddPoint(TDigitiser& D, int X, int Y);

// Sorts the points by pixel X (equal X keep their order); the current point
// number follows its point.
void SortDigitisedPoints(TDigitiser& D);

// With two points or more: every point within the axes, bounds included;
// when the X test passes the first point is moved onto the X axis's start.
enum class TPointsCheck { Inside, OutsideX, OutsideY };
struct TPointsCheckResult {
  TPointsCheck Check = TPointsCheck::Inside;
  bool FirstPointMoved = false;
};
TPointsCheckResult CheckDigitisedPoints(TDigitiser& D);

// Removes point n (1 to the count); a current point after it moves up with it.
void DeleteDigitisedPoint(TDigitiser& D, int Number);
void ClearDigitisedPoints(TDigitiser& D);

// The grid's rows 1 to the count: the flow and the value of the data type.
struct TDigitisedRow {
  std::string Flow;
  std::string Value;
};
std::vector<TDigitisedRow> DigitisedRows(const TDigitiser& D, TDigitiserDataType Type);
// A cell typed in the grid: false when the cell cannot be edited (beyond the
// points, the first point's flow) or the text is no valid number. Flows and
// heads are held within the axis scale, efficiencies within 0 and 100.
bool EditDigitisedCell(TDigitiser& D, int Row, int Column, TDigitiserDataType Type, const std::string& Text);

// Whether "Save and Close" on the current point asks about the NPSHr order:
// -1 about the previous point, 1 about the next, 0 not at all.
int NPSHrOrderQuestion(const TDigitiser& D, int Current);

// Writes the digitised curve into the pump: the running points at the
// entered speed and diameter (heads in m of fluid for a fluid-head Y axis,
// else in m of water with the flag set), the calibration, the points and
// the picture (white when the picture is not kept), then the base data from
// the running data; the graph shows the sheet.
void SaveDigitisedPointsIntoPump(const TDigitiser& D, TPump& ThePump, int Speed_rpm, double Diameter_m, bool SaveImage,
                                 const TPicture& Picture);

// The catalogue texts, speed and impeller limits and notes emptied and the
// curve adjustments back to the affinity laws.
void ClearPreviousPumpDetails(TPump& ThePump);

}  // namespace corvane
