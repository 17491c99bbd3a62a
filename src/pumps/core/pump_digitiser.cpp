/*
 * Turns mouse clicks on a picture of a pump sheet into curve points and stores them in a pump. The
 * points live in a TDigitiser as pixels, numbered from 1, and flow and head are worked out from
 * the axes whenever they are asked for, so moving an axis changes the value of points already
 * taken. The usual path is to load from the pump, select both axes with two clicks each, add or
 * edit points, check them, then save. Current holds the number of the selected point, 0 for none,
 * and functions that reorder or remove points keep it in step.
 */
#include "pumps/core/pump_digitiser.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/units.h"
#include "pumps/core/pump_sheet_image.h"

namespace corvane {

namespace {

// The ends may come in either order, which matters because pixel Y usually falls as head rises:
// Within(150, 400, 100) is true.
bool Within(int value, int a, int b) { return value >= std::min(a, b) && value <= std::max(a, b); }

// NPSHr is kept in metres of fluid whatever the Y axis shows, so it needs the density to appear in
// a pressure unit.
double HeadToYUnit(const TDigitiser& D, double Head_mHd) {
  return ConvertGaugePressureUnit(unt_m_hd_fluid, D.Axes.yUnits, Head_mHd, D.Density_kg_m3);
}

}  // namespace

double TDigitiser::Flow(int Number) const { return SheetXValue(Axes, Point(Number).X); }
double TDigitiser::Head(int Number) const { return SheetYValue(Axes, Point(Number).Y); }

// Density_kg_m3 is not loaded here; the caller sets it before NPSHr is shown or the points are
// saved.
void LoadDigitiserFromPump(TDigitiser& D, const TPump& ThePump) {
  const TImportedPumpSheet& s = ThePump.ImportedPumpSheet;
  D.Axes = s;
  D.Points = {};
  // The count comes from the pump's curve but the pixels come from its sheet, so it is clamped to
  // the slots a digitiser has.
  D.Count = std::clamp(ThePump.PumpPoints.PointsCount, 0, kMaxDigitisedPoints);
  for (int i = 1; i <= D.Count; ++i) {
    D.Point(i) = TDigitisedPoint{s.Points[i].X, s.Points[i].Y, s.EfficPoints[i], s.NPSHrPoints_mHd[i]};
  }
  D.Current = 0;
  D.ClickMode = TDigitiserClickMode::None;
}

// An empty result means the axis may be selected. The test is written as a negation so that a
// maximum that is not a number is refused along with zero and negatives.
std::string AxisSelectionMessage(bool XAxis, double Maximum, bool UnitChosen) {
  if (!(Maximum > 0)) return XAxis ? kXAxisScaleMissingMessage : kYAxisScaleMissingMessage;
  if (!UnitChosen) return XAxis ? kXAxisUnitMissingMessage : kYAxisUnitMissingMessage;
  return std::string();
}

// Zeroes only the chosen axis and waits for its start click; the other axis and the points stay.
void StartAxisSelection(TDigitiser& D, bool XAxis) {
  TImportedPumpSheet& a = D.Axes;
  if (XAxis) {
    a.xAxisMinImageX = a.xAxisMinImageY = a.xAxisMaxImageX = a.xAxisMaxImageY = 0;
    D.ClickMode = TDigitiserClickMode::XAxisStart;
  } else {
    a.yAxisMinImageX = a.yAxisMinImageY = a.yAxisMaxImageX = a.yAxisMaxImageY = 0;
    D.ClickMode = TDigitiserClickMode::YAxisStart;
  }
}

// Each axis takes two clicks, with ClickMode remembering which is due. Outside those four modes
// the click is ignored and nothing changes.
TAxisClickOutcome DigitiserAxisClick(TDigitiser& D, int X, int Y) {
  TImportedPumpSheet& a = D.Axes;
  switch (D.ClickMode) {
    case TDigitiserClickMode::XAxisStart:
      a.xAxisMinImageX = X, a.xAxisMinImageY = Y;
      D.ClickMode = TDigitiserClickMode::XAxisEnd;
      return TAxisClickOutcome::StartSet;
    case TDigitiserClickMode::XAxisEnd:
      a.xAxisMaxImageX = X, a.xAxisMaxImageY = Y;
      // An X axis must run at least as far across as down. From (100, 400) to (130, 480) is 30
      // across and 80 down, so it is refused and selection restarts; an exact diagonal passes.
      if (std::abs(a.xAxisMaxImageX - a.xAxisMinImageX) < std::abs(a.xAxisMaxImageY - a.xAxisMinImageY)) {
        a.xAxisMinImageX = a.xAxisMinImageY = a.xAxisMaxImageX = a.xAxisMaxImageY = 0;
        D.ClickMode = TDigitiserClickMode::XAxisStart;
        return TAxisClickOutcome::Refused;
      }
      D.ClickMode = TDigitiserClickMode::None;
      return TAxisClickOutcome::Accepted;
    case TDigitiserClickMode::YAxisStart:
      a.yAxisMinImageX = X, a.yAxisMinImageY = Y;
      D.ClickMode = TDigitiserClickMode::YAxisEnd;
      return TAxisClickOutcome::StartSet;
    case TDigitiserClickMode::YAxisEnd:
      a.yAxisMaxImageX = X, a.yAxisMaxImageY = Y;
      if (std::abs(a.yAxisMaxImageY - a.yAxisMinImageY) < std::abs(a.yAxisMaxImageX - a.yAxisMinImageX)) {
        a.yAxisMinImageX = a.yAxisMinImageY = a.yAxisMaxImageX = a.yAxisMaxImageY = 0;
        D.ClickMode = TDigitiserClickMode::YAxisStart;
        return TAxisClickOutcome::Refused;
      }
      D.ClickMode = TDigitiserClickMode::None;
      return TAxisClickOutcome::Accepted;
    default:
      return TAxisClickOutcome::Ignored;
  }
}

TPointClickResult DigitiserAddPoint(TDigitiser& D, int X, int Y) {
  TPointClickResult result;
  if (D.Count >= kMaxDigitisedPoints) return result;
  TImportedPumpSheet& a = D.Axes;
  const int number = D.Count + 1;
  TDigitisedPoint point{X, Y, 0, 0};
  // The first point is pulled to the start of the X axis, whatever X was clicked, and the Y axis
  // is moved to the same column.
  if (number == 1) {
    point.X = a.xAxisMinImageX;
    a.yAxisMinImageX = a.xAxisMinImageX;
    a.yAxisMaxImageX = a.xAxisMinImageX;
  }
  const double flow = SheetXValue(a, point.X);
  const double head = SheetYValue(a, point.Y);
  if (flow < 0 || flow > a.xMax || head < 0 || head > a.yMax) {
    result.Message = kPointOutsideAxesMessage;
    return result;
  }
  D.Count = number;
  D.Point(number) = point;
  D.Current = number;
  // Sorting may renumber the new point; Current was set to it beforehand so that the sort carries
  // the selection along.
  SortDigitisedPoints(D);
  result.Added = true;
  return result;
}

// Bubble sort by pixel X. Only a strictly larger X is swapped, so points in the same column keep
// their order. With X of 120, 300, 200 and Current 3, the last two swap and Current becomes 2.
void SortDigitisedPoints(TDigitiser& D) {
  for (int pass = 1; pass < D.Count; ++pass) {
    for (int i = 1; i < D.Count; ++i) {
      if (D.Point(i).X > D.Point(i + 1).X) {
        std::swap(D.Point(i), D.Point(i + 1));
        if (D.Current == i) {
          D.Current = i + 1;
        } else if (D.Current == i + 1) {
          D.Current = i;
        }
      }
    }
  }
}

// Sorts first, so point 1 is the leftmost when it is tested and moved. The X range is tested
// before that move, so a first point outside the axis is reported rather than pulled in.
TPointsCheckResult CheckDigitisedPoints(TDigitiser& D) {
  TPointsCheckResult result;
  if (D.Count < 2) return result;
  SortDigitisedPoints(D);
  const TImportedPumpSheet& a = D.Axes;
  for (int i = 1; i <= D.Count; ++i) {
    if (!Within(D.Point(i).X, a.xAxisMinImageX, a.xAxisMaxImageX)) {
      result.Check = TPointsCheck::OutsideX;
      return result;
    }
  }
  if (D.Point(1).X != a.xAxisMinImageX) {
    D.Point(1).X = a.xAxisMinImageX;
    result.FirstPointMoved = true;
  }
  for (int i = 1; i <= D.Count; ++i) {
    if (!Within(D.Point(i).Y, a.yAxisMaxImageY, a.yAxisMinImageY)) {
      result.Check = TPointsCheck::OutsideY;
      return result;
    }
  }
  return result;
}

// Later points shift down one. Deleting the selected point selects the one that takes its number,
// or none if it was the last.
void DeleteDigitisedPoint(TDigitiser& D, int Number) {
  if (Number < D.Current) --D.Current;
  if (Number < 1 || Number > D.Count) return;
  for (int i = Number; i < D.Count; ++i) D.Point(i) = D.Point(i + 1);
  D.Point(D.Count) = TDigitisedPoint{};
  --D.Count;
  if (D.Current > D.Count) D.Current = 0;
}

void ClearDigitisedPoints(TDigitiser& D) {
  D.Points = {};
  D.Count = 0;
  D.Current = 0;
}

std::vector<TDigitisedRow> DigitisedRows(const TDigitiser& D, TDigitiserDataType Type) {
  std::vector<TDigitisedRow> rows;
  for (int i = 1; i <= D.Count; ++i) {
    TDigitisedRow row;
    row.Flow = FormatValue(3, D.Flow(i));
    switch (Type) {
      case TDigitiserDataType::Head:
        row.Value = FormatValue(3, D.Head(i));
        break;
      case TDigitiserDataType::Effic:
        row.Value = FormatValue(2, D.Point(i).EfficiencyPercent);
        break;
      case TDigitiserDataType::NPSHr:
        row.Value = FormatValue(2, HeadToYUnit(D, D.Point(i).NPSHr_mHd));
        break;
    }
    rows.push_back(row);
  }
  return rows;
}

// The flow of row 1 cannot be edited, because that point is held at the axis start. Text that is
// no number leaves the point unchanged.
bool EditDigitisedCell(TDigitiser& D, int Row, int Column, TDigitiserDataType Type, const std::string& Text) {
  if (Row < 1 || Row > D.Count || (Row == 1 && Column == 0)) return false;
  bool valid = false;
  const double value = TextToReal(Text, valid, true, false);
  if (!valid) return false;
  const TImportedPumpSheet& a = D.Axes;
  TDigitisedPoint& p = D.Point(Row);
  if (Column == 0) {
    // Stored as a pixel, so the flow read back may differ slightly from the typed one. The points
    // are not sorted again here; CheckDigitisedPoints does that.
    p.X = SheetXPixel(a, std::clamp(value, std::min(a.xMin, a.xMax), std::max(a.xMin, a.xMax)));
    return true;
  }
  switch (Type) {
    case TDigitiserDataType::Head:
      p.Y = SheetYPixel(a, std::clamp(value, std::min(a.yMin, a.yMax), std::max(a.yMin, a.yMax)));
      break;
    case TDigitiserDataType::Effic:
      p.EfficiencyPercent = std::clamp(value, 0.0, 100.0);
      break;
    case TDigitiserDataType::NPSHr:
      p.NPSHr_mHd = ConvertGaugePressureUnit(a.yUnits, unt_m_hd_fluid, value, D.Density_kg_m3);
      break;
  }
  return true;
}

int NPSHrOrderQuestion(const TDigitiser& D, int Current) {
  if (Current <= 2 || Current > D.Count) return 0;
  if (D.Point(Current - 1).NPSHr_mHd > 1.001 * D.Point(Current).NPSHr_mHd) return -1;
  if (Current < D.Count && D.Point(Current).NPSHr_mHd > 1.001 * D.Point(Current + 1).NPSHr_mHd) return 1;
  return 0;
}

void SaveDigitisedPointsIntoPump(const TDigitiser& D, TPump& ThePump, int Speed_rpm, double Diameter_m, bool SaveImage,
                                 const TPicture& Picture) {
  const TImportedPumpSheet& a = D.Axes;
  TImportedPumpSheet& s = ThePump.ImportedPumpSheet;
  const double density = D.Density_kg_m3;
  s.PumpSpeed_rpm = Speed_rpm;
  s.PumpImpellerDiameter_m = Diameter_m;
  ThePump.Speed_rpm = Speed_rpm;
  ThePump.ImpellerDiameter_m = Diameter_m;

  TPumpPoints& points = ThePump.PumpPoints;
  const bool fluidHead = IsFluidHeadUnit(a.yUnits);
  // Every sheet slot is emptied first, so a shorter set leaves nothing behind from a longer one.
  for (int i = 1; i <= kMaxDigitisedPoints; ++i) {
    s.Points[i] = TPoint{};
    s.EfficPoints[i] = 0;
    s.NPSHrPoints_mHd[i] = 0;
  }
  for (int i = 1; i <= D.Count; ++i) {
    const TDigitisedPoint& p = D.Point(i);
    const double flow = D.Flow(i);
    TPumpCurvePoint& point = points.Points[i];
    point.Flow_kgs = ConvertFlowUnit(a.xUnits, unt_kg_sec, flow, density, 0, 288.15, 1.01325, std_15degC_101325Pa);
    point.Flow_m3s = ConvertFlowUnit(a.xUnits, unt_m3_sec, flow, density, 0, 288.15, 1.01325, std_15degC_101325Pa);
    const double head = D.Head(i);
    // Heads read in a pressure unit are stored as metres of water, others as metres of the fluid;
    // SetHead_Stored_mH2O below records which.
    point.Head_mHd = ConvertGaugePressureUnit(a.yUnits, fluidHead ? unt_m_hd_fluid : unt_m_H2O, head, density);
    point.EfficiencyPercent = p.EfficiencyPercent;
    point.NPSHr_mHd = p.NPSHr_mHd;
    s.Points[i] = TPoint{p.X, p.Y};
    s.EfficPoints[i] = p.EfficiencyPercent;
    s.NPSHrPoints_mHd[i] = p.NPSHr_mHd;
  }
  for (int i = D.Count + 1; i <= kMaxPumpPoints; ++i) points.Points[i] = TPumpCurvePoint{};
  points.SetHead_Stored_mH2O = !fluidHead;
  points.PointsCount = D.Count;
  s.pointsCount = D.Count;
  points.FlowDisplayUnit = a.xUnits;
  points.HeadDisplayUnit = a.yUnits;

  s.xAxisMinImageX = a.xAxisMinImageX, s.xAxisMinImageY = a.xAxisMinImageY;
  s.xAxisMaxImageX = a.xAxisMaxImageX, s.xAxisMaxImageY = a.xAxisMaxImageY;
  s.yAxisMinImageX = a.yAxisMinImageX, s.yAxisMinImageY = a.yAxisMinImageY;
  s.yAxisMaxImageX = a.yAxisMaxImageX, s.yAxisMaxImageY = a.yAxisMaxImageY;
  s.xMin = a.xMin, s.xMax = a.xMax, s.yMin = a.yMin, s.yMax = a.yMax;
  s.xUnits = a.xUnits, s.yUnits = a.yUnits;
  s.Imported = true;
  s.SaveImportedBitmap = SaveImage;
  if (SaveImage) {
    s.PumpSheetBitmap = Picture;
  } else {
    TRgbImage white;
    // Without the picture, a white one of the same size takes its place, so the stored pixel
    // positions still fall inside it. At 3 bytes a pixel, 100 by 50 needs 15000 bytes; the minimum
    // of 1 avoids an empty image.
    white.Width = std::max(1, Picture.Width);
    white.Height = std::max(1, Picture.Height);
    white.Pixels.assign(static_cast<std::size_t>(white.Width) * static_cast<std::size_t>(white.Height) * 3, 0xFF);
    s.PumpSheetBitmap = BitmapPictureOf(white);
  }
  // Has to follow the writes above, as it copies from the running data they fill.
  ThePump.CopyBaseDataFromRunningData();
  ThePump.PumpGraphOptions.ShowImportedPumpSheet = true;
}

// The assignments here blank the descriptive fields and the speed and diameter limits, but not the
// curve points, the sheet or the running speed and diameter.
void ClearPreviousPumpDetails(TPump& ThePump) {
  ThePump.PumpCatalog.clear();
  ThePump.PumpManufacturer.clear();
  ThePump.PumpTypeKind.clear();
  ThePump.PumpSize.clear();
  ThePump.PumpMotorRpm = 0;
  ThePump.PumpStages = 0;
  ThePump.PumpSpeedMinRpm = 0;
  ThePump.PumpSpeedMaxRpm = 0;
  ThePump.PumpImpellerDiameterMin_m = 0;
  ThePump.PumpImpellerDiameterMax_m = 0;
  ThePump.SetNotesText("");
  ThePump.ResetToAffinityLawPredictions();
}

}  // namespace corvane
