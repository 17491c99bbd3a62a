/*
 * Checks the texts of the pump points grid and carries them to and from a pump. ReadPumpGrid runs
 * CheckPumpGrid, which first fills the optional columns, then converts the rows into a scratch
 * list and replaces the pump's points only once the whole list is good. In the other direction
 * PumpGridShownFromPump records the texts together with the exact values behind them, and
 * ReadPumpGrid takes those values back for untouched cells. Three numberings meet here: grid rows
 * start at 2, points at 1 and array indices at 0, so point 1 is grid row 2 and Cells[0].
 */
#include "pumps/core/pump_points_grid.h"

#include <algorithm>
#include <vector>

#include "engineering/input_validation.h"
#include "engineering/number_format.h"
#include "engineering/units.h"
#include "items/pump_entry_limits.h"
#include "pumps/core/pump_form_units.h"

namespace corvane {

namespace {

// Zero-based positions within a row of texts. Messages to the user count columns from 1, so
// CheckPumpGrid adds one.
constexpr int kFlow = 0;
constexpr int kHead = 1;
constexpr int kEfficiency = 2;
constexpr int kNPSHr = 3;
constexpr const char* kCheckEntries = "\r\rCheck your entries and adjust the values to valid numbers.";

// Strips spaces and tabs only. A text made up of nothing else gives an empty string, which is how
// a blank-looking cell comes to count as empty.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

bool IsEmptyCell(const std::string& text) { return Trimmed(text).empty(); }

bool IsEmptyRow(const std::array<std::string, kPumpGridColumns>& row) {
  return std::all_of(row.begin(), row.end(), IsEmptyCell);
}

// The value of a cell that the check let through (0 when it does not read).
double CellValue(const std::string& text) {
  bool valid = false;
  const double value = TextToReal(Trimmed(text), valid, true, true);
  return valid ? value : 0;
}

// Text that does not read is neither empty nor zero. It therefore stops its column from being
// filled with zeros, and the bad entry survives for the check to report.
bool IsEmptyOrZero(const std::string& text) {
  if (IsEmptyCell(text)) return true;
  bool valid = false;
  const double value = TextToReal(Trimmed(text), valid, true, true);
  return valid && value == 0;
}

// The index of the first wholly empty point row (kMaxPumpPoints when none).
int FirstEmptyPointIndex(const TPumpGridTexts& Cells) {
  for (int i = 0; i < kMaxPumpPoints; ++i) {
    if (IsEmptyRow(Cells[static_cast<std::size_t>(i)])) return i;
  }
  return kMaxPumpPoints;
}

// Looks through all the filled rows before writing, so one real value leaves the column as it was.
// Empty, "0" and "0.00" over three rows become "0" in each; empty, "65" and empty stay unchanged.
void FillColumnIfUnused(TPumpGridTexts& Cells, int filledRows, int column) {
  const auto c = static_cast<std::size_t>(column);
  for (int i = 0; i < filledRows; ++i) {
    if (!IsEmptyOrZero(Cells[static_cast<std::size_t>(i)][c])) return;
  }
  for (int i = 0; i < filledRows; ++i) Cells[static_cast<std::size_t>(i)][c] = "0";
}

// Takes a grid row, not a point number or an index; the row must lie between 2 and 11, since it is
// not checked here.
const std::string& Cell(const TPumpGridTexts& Cells, int gridRow, int column) {
  return Cells[static_cast<std::size_t>(gridRow - kPumpGridFirstPointRow)][static_cast<std::size_t>(column)];
}

// The loops of the check stop once Valid is false, so the first refusal found in them is the one
// the user reads.
void Refuse(TPumpGridCheck& check, const std::string& message) {
  check.Valid = false;
  check.errorMessage = message;
}

}  // namespace

std::string PumpGridCellNotValidMessage(int GridRow, int Column) {
  return "Pump data for row " + std::to_string(GridRow) + " column " + std::to_string(Column) + " is not valid." +
         kCheckEntries;
}

std::string PumpGridFlowNotIncreasingMessage(int PointNumber) {
  return "The flow points entered must always be increasing in value.\r\rPlease re-enter the flow value in grid for "
         "point " +
         std::to_string(PointNumber) + ".";
}

std::string PumpGridEfficiencyAboveLimitMessage(int PointNumber) {
  return "The efficiency points entered cannot be greater than " + FormatValue(0, kPumpMaxEfficiencyPercent) +
         "%.\r\rPlease re-enter the efficiency value in grid for point " + std::to_string(PointNumber) + ".";
}

std::string PumpGridRowNotValidMessage(int PointNumber) {
  return "Pump data for row " + std::to_string(PointNumber) + " is not valid." + kCheckEntries;
}

void FillPumpGridOptionalColumns(TPumpGridTexts& Cells) {
  // Only rows above the first wholly empty one are filled. Writing zeros further down would make
  // blank rows look completed.
  const int filled = FirstEmptyPointIndex(Cells);
  FillColumnIfUnused(Cells, filled, kEfficiency);
  FillColumnIfUnused(Cells, filled, kNPSHr);
}

TPumpGridCheck CheckPumpGrid(TPumpGridTexts& Cells, bool SetSpeedSelected) {
  // Changes the caller's cells even when the grid is refused afterwards.
  FillPumpGridOptionalColumns(Cells);
  TPumpGridCheck check;
  bool blankSeen = false;
  for (int row = kPumpGridFirstPointRow; row < kPumpGridRows && check.Valid; ++row) {
    const auto& cells = Cells[static_cast<std::size_t>(row - kPumpGridFirstPointRow)];
    for (int column = 0; column < kPumpGridColumns && check.Valid; ++column) {
      const std::string text = Trimmed(cells[static_cast<std::size_t>(column)]);
      // An empty cell passes here, so a partly filled row is accepted at this stage and counts as
      // completed below.
      if (!text.empty() && !IsRealText(text)) Refuse(check, PumpGridCellNotValidMessage(row, column + 1));
    }
    if (!check.Valid) break;
    // Rows 2 to 4 filled, row 5 blank and row 6 filled is refused at row 6. Blank rows at the end
    // are fine, and only the first of them is remembered.
    if (IsEmptyRow(cells)) {
      if (!blankSeen) check.firstBlankRow = row;
      blankSeen = true;
    } else if (blankSeen) {
      Refuse(check, kPumpGridBlankRowMessage);
    }
  }
  // A row after the last one counts as wholly empty.
  if (check.Valid && !blankSeen) check.firstBlankRow = kPumpGridRows;
  // Three points fill rows 2, 3 and 4, which puts the first blank at row 5 and passes. A first
  // blank at row 4 means two points and is refused.
  if (check.Valid && check.firstBlankRow < kPumpGridFirstPointRow + 3) Refuse(check, kPumpGridTooFewPointsMessage);
  // The cap matters when the check was refused before a blank row was seen, as firstBlankRow then
  // still has its starting value of 13. Otherwise this is the last filled row: 11 for a full grid.
  const int lastRow = std::min(check.firstBlankRow, kPumpGridRows) - 1;
  for (int row = kPumpGridFirstPointRow + 1; row <= lastRow && check.Valid; ++row) {
    // The negated comparison refuses equal flows as well as falling ones. The lower row of the
    // pair is blamed, with its point number: row 4 is named as point 3.
    if (!(CellValue(Cell(Cells, row, kFlow)) > CellValue(Cell(Cells, row - 1, kFlow)))) {
      Refuse(check, PumpGridFlowNotIncreasingMessage(row - 1));
    }
  }
  for (int row = kPumpGridFirstPointRow; row <= lastRow && check.Valid; ++row) {
    if (CellValue(Cell(Cells, row, kEfficiency)) > kPumpMaxEfficiencyPercent) {
      Refuse(check, PumpGridEfficiencyAboveLimitMessage(row - 1));
    }
  }
  if (check.Valid) {
    // The trends compare the last point with the second one, not with the shut-off point, and
    // points in between may rise or fall. A second value of 0 skips its test, which lets an unused
    // NPSHr column through.
    const int second = kPumpGridFirstPointRow + 1;
    const double secondHead = CellValue(Cell(Cells, second, kHead));
    // With a second head of 40, a last head of 40 is refused and 39.9 passes.
    if (secondHead > 0 && !(CellValue(Cell(Cells, lastRow, kHead)) < secondHead)) {
      Refuse(check, kPumpGridHeadTrendMessage);
    }
    const double secondNPSHr = CellValue(Cell(Cells, second, kNPSHr));
    // Runs even after a head refusal, so when both trends fail the NPSHr text is the one that
    // remains.
    if (secondNPSHr > 0 && CellValue(Cell(Cells, lastRow, kNPSHr)) < secondNPSHr) {
      Refuse(check, kPumpGridNPSHrTrendMessage);
    }
  }
  // Added once at the end, so that it precedes whichever refusal was made.
  if (!check.Valid && !SetSpeedSelected) check.errorMessage = kPumpGridNotFixedSpeedPrefix + check.errorMessage;
  return check;
}

bool IsPumpGridEmpty(const TPumpGridTexts& Cells) {
  for (const auto& row : Cells) {
    for (const std::string& text : row) {
      // "0" has to count as empty because PumpGridFromPump writes it into the first row even for a
      // pump without points. The comparison is on the untrimmed text, so a cell holding a space or
      // "0.0" counts as content.
      if (!text.empty() && text != "0") return false;
    }
  }
  return true;
}

// The stored flag picks between metres of water and metres of the pumped fluid, and the density
// links the two. At 800 kg/m3, 8 m of water is the same pressure as 10 m of fluid.
double PumpHeadToDisplay(double Stored, bool StoredMH2O, TUnit DisplayUnit, double FluidDensity_kgs_m3) {
  return ConvertGaugePressureUnit(StoredMH2O ? unt_m_H2O : unt_m_hd_fluid, DisplayUnit, Stored, FluidDensity_kgs_m3);
}

// Makes the same choice of stored unit as PumpHeadToDisplay with the direction swapped; the two
// must change together or values would drift between filling and reading.
double PumpHeadFromDisplay(double Shown, bool StoredMH2O, TUnit DisplayUnit, double FluidDensity_kgs_m3) {
  return ConvertGaugePressureUnit(DisplayUnit, StoredMH2O ? unt_m_H2O : unt_m_hd_fluid, Shown, FluidDensity_kgs_m3);
}

void TPumpGridShown::Typed(int point, int column) {
  // A position outside the point cells is ignored, so a caller may pass on edits of other cells.
  if (point < 1 || point > kMaxPumpPoints || column < 0 || column >= kPumpGridColumns) return;
  // Drops only the stored value and leaves the shown text. Typing the very same text again is
  // therefore still read as typed.
  Values[static_cast<std::size_t>(point - 1)][static_cast<std::size_t>(column)].reset();
}

namespace {

// Whether the values behind a filled grid are held as the pump holds its
// points now.
bool ShownInPumpUnits(const TPumpGridShown& shown, const TPump& pump, double density) {
  // A shown text means something else once a unit, a storage flag or the density has changed, so a
  // single difference gives up the stored values for the whole grid. The density must match
  // exactly.
  const TPumpPoints& p = pump.PumpPoints;
  return shown.FlowDisplayUnit == p.FlowDisplayUnit && shown.HeadDisplayUnit == p.HeadDisplayUnit &&
         shown.NPSHrDisplayUnit == p.NPSHrDisplayUnit && shown.HeadStoredMH2O == p.SetHead_Stored_mH2O &&
         shown.NPSHrStoredMH2O == p.SetNPSHr_Stored_mH2O && shown.FluidDensity_kgs_m3 == density;
}

// A point's value that no unit of the grid's lists takes, which the checks
// before a solve would refuse: the row's refusal with the limit (the point
// number names the row); empty when every value is taken.
std::string GridLimitRefusal(int pointNumber, const TPumpCurvePoint& point, const TPumpPoints& units, double density) {
  struct TColumn {
    const char* what;
    double value;
    TPumpEntryRange range;
  };
  // The values are tested in stored units, which is why the ranges depend on the density and the
  // storage flags. The order of this table decides which refusal is shown when several columns
  // fail.
  const TColumn columns[] = {
      {"a flow", point.Flow_m3s, PumpGridFlowRange(density)},
      {"a head", point.Head_mHd, PumpGridHeadRange(units.SetHead_Stored_mH2O, density)},
      {"an NPSHr", point.NPSHr_mHd, PumpGridNPSHrRange(units.SetNPSHr_Stored_mH2O, density)},
  };
  const std::string row = "Pump data for row " + std::to_string(pointNumber) + " is not valid: it holds ";
  for (const TColumn& column : columns) {
    if (IsBeyondEntryRange(column.value, column.range)) {
      const std::string limit = PumpEntryLimitText(column.range.Beyond);
      return row + column.what + " of " + limit + " or more.\r\rPlease enter values below " + limit + ".";
    }
    if (IsBelowEntryRange(column.value, column.range)) {
      const std::string limit = PumpEntryLimitText(column.range.Smallest);
      return row + column.what + " above zero but below " + limit + ".\r\rPlease enter zero or values of " + limit +
             " or more.";
    }
  }
  // Efficiency is tested here only for being too small, as CheckPumpGrid has already compared its
  // text with the upper limit.
  if (IsBelowEntryStep(point.EfficiencyPercent, kSmallestPumpGridEfficiencyPercent)) {
    const std::string limit = FormatValue(kPumpGridEntryDecimals, kSmallestPumpGridEfficiencyPercent) + "%";
    return row + "an efficiency above zero but below " + limit + ".\r\rPlease enter zero or values of " + limit +
           " or more.";
  }
  return std::string();
}

}  // namespace

TPumpGridRead ReadPumpGrid(TPumpGridTexts& Cells, TPump& ThePump, double FluidDensity_kgs_m3, bool SetSpeedSelected,
                           const TPumpGridShown* Shown) {
  TPumpGridRead read;
  read.Check = CheckPumpGrid(Cells, SetSpeedSelected);
  if (read.Check.Valid) {
    const TPumpPoints& units = ThePump.PumpPoints;
    // Null when nothing was passed or the units no longer agree; every cell is then read from its
    // text.
    const TPumpGridShown* kept =
        Shown != nullptr && ShownInPumpUnits(*Shown, ThePump, FluidDensity_kgs_m3) ? Shown : nullptr;
    // Collects the converted points so that a refusal in a late row leaves the pump untouched.
    std::vector<TPumpCurvePoint> points;
    const int lastRow = std::min(read.Check.firstBlankRow, kPumpGridRows) - 1;
    bool allRead = true;
    for (int row = kPumpGridFirstPointRow; row <= lastRow && allRead; ++row) {
      const auto i = static_cast<std::size_t>(row - kPumpGridFirstPointRow);
      std::array<double, kPumpGridColumns> values{};
      std::array<bool, kPumpGridColumns> stored{};
      for (int column = 0; column < kPumpGridColumns && allRead; ++column) {
        const auto c = static_cast<std::size_t>(column);
        const std::string& text = Cell(Cells, row, column);
        // Without this, saving an unedited grid would round the pump's data: a flow of 0.0123456
        // m3/s is shown as 0.0123 and would come back as that. The texts must be identical, so a
        // cell that the check rewrote from "0.00" to "0" is read as text.
        if (kept != nullptr && kept->Values[i][c] && text == kept->Texts[i][c]) {
          values[c] = *kept->Values[i][c];
          stored[c] = true;
          continue;
        }
        bool valid = false;
        values[c] = TextToReal(Trimmed(text), valid, true, false);
        allRead = valid;
      }
      // The row number becomes a point number here, so grid row 5 is reported as 4.
      if (!allRead) {
        read.RowMessage = PumpGridRowNotValidMessage(row - 1);
        break;
      }
      TPumpCurvePoint point;
      // Values kept from the pump are already in stored units; converting them again would corrupt
      // them in any other display unit.
      point.Flow_m3s = stored[kFlow]
                           ? values[kFlow]
                           : ConvertPumpFlow(units.FlowDisplayUnit, unt_m3_sec, values[kFlow], FluidDensity_kgs_m3);
      point.Head_mHd = stored[kHead] ? values[kHead]
                                     : PumpHeadFromDisplay(values[kHead], units.SetHead_Stored_mH2O,
                                                           units.HeadDisplayUnit, FluidDensity_kgs_m3);
      point.EfficiencyPercent = values[kEfficiency];
      point.NPSHr_mHd = stored[kNPSHr] ? values[kNPSHr]
                                       : PumpHeadFromDisplay(values[kNPSHr], units.SetNPSHr_Stored_mH2O,
                                                             units.NPSHrDisplayUnit, FluidDensity_kgs_m3);
      // Must follow the conversion, since the limits apply to stored values. Kept values are
      // tested as well as typed ones.
      read.RowMessage = GridLimitRefusal(row - 1, point, units, FluidDensity_kgs_m3);
      if (!read.RowMessage.empty()) {
        allRead = false;
        break;
      }
      points.push_back(point);
    }
    // The pump's points change only from here on, after every row has been read and accepted.
    if (allRead) {
      ThePump.ClearPumpCurvesButNotBasePoints();
      for (const TPumpCurvePoint& p : points) {
        ThePump.AddPumpCurvePointFlowm3s(p.Flow_m3s, p.Head_mHd, p.EfficiencyPercent, p.NPSHr_mHd, FluidDensity_kgs_m3);
      }
      ThePump.PumpPoints.PointsCount = static_cast<std::int32_t>(points.size());
      read.Valid = true;
    }
  }
  // Stands outside the valid branch because an empty grid never passes the check: it has either
  // too few points or flows of 0 that do not increase. This is what lets a user remove a curve by
  // clearing the cells.
  if (IsPumpGridEmpty(Cells)) ThePump.ClearPumpCurves();
  return read;
}

TPumpGridTexts PumpGridFromPump(const TPump& ThePump, double FluidDensity_kgs_m3) {
  const TPumpPoints& points = ThePump.PumpPoints;
  TPumpGridTexts cells;
  // Keeps the count within the rows of the grid, whatever the pump holds.
  const int count = std::clamp(points.PointsCount, 0, kMaxPumpPoints);
  for (int i = 1; i <= count; ++i) {
    const TPumpCurvePoint& p = points.Points[i];
    auto& row = cells[static_cast<std::size_t>(i - 1)];
    row[kFlow] = FormatValue(4, ConvertPumpFlow(unt_m3_sec, points.FlowDisplayUnit, p.Flow_m3s, FluidDensity_kgs_m3));
    row[kHead] = FormatValue(
        3, PumpHeadToDisplay(p.Head_mHd, points.SetHead_Stored_mH2O, points.HeadDisplayUnit, FluidDensity_kgs_m3));
    row[kEfficiency] = FormatValue(2, p.EfficiencyPercent);
    row[kNPSHr] = FormatValue(
        3, PumpHeadToDisplay(p.NPSHr_mHd, points.SetNPSHr_Stored_mH2O, points.NPSHrDisplayUnit, FluidDensity_kgs_m3));
  }
  // Written after the loop, so it overrides point 1's own values and also applies when the pump
  // has no points.
  cells[0][kFlow] = "0";
  cells[0][kEfficiency] = "0";
  return cells;
}

TPumpGridShown PumpGridShownFromPump(const TPump& ThePump, double FluidDensity_kgs_m3) {
  const TPumpPoints& points = ThePump.PumpPoints;
  TPumpGridShown shown;
  shown.Texts = PumpGridFromPump(ThePump, FluidDensity_kgs_m3);
  shown.FlowDisplayUnit = points.FlowDisplayUnit;
  shown.HeadDisplayUnit = points.HeadDisplayUnit;
  shown.NPSHrDisplayUnit = points.NPSHrDisplayUnit;
  shown.HeadStoredMH2O = points.SetHead_Stored_mH2O;
  shown.NPSHrStoredMH2O = points.SetNPSHr_Stored_mH2O;
  shown.FluidDensity_kgs_m3 = FluidDensity_kgs_m3;
  // The same count as in PumpGridFromPump, so each point row that shows texts has values behind
  // it. Rows beyond it hold none and are read from their text.
  const int count = std::clamp(points.PointsCount, 0, kMaxPumpPoints);
  for (int i = 1; i <= count; ++i) {
    const TPumpCurvePoint& p = points.Points[i];
    auto& row = shown.Values[static_cast<std::size_t>(i - 1)];
    // Point 1 shows "0" for flow and efficiency, so 0 is recorded too. A non-zero stored value
    // would otherwise return to the pump from behind a cell that shows zero.
    row[kFlow] = i == 1 ? 0.0 : p.Flow_m3s;
    row[kHead] = p.Head_mHd;
    row[kEfficiency] = i == 1 ? 0.0 : p.EfficiencyPercent;
    row[kNPSHr] = p.NPSHr_mHd;
  }
  return shown;
}

// Clears the volume flow and the mass flow together so that they agree; head and NPSHr at shut-off
// are real data and stay. Points is indexed from 1.
void ZeroPumpShutOffPoint(TPump& ThePump) {
  TPumpCurvePoint& first = ThePump.PumpPoints.Points[1];
  first.Flow_m3s = 0;
  first.Flow_kgs = 0;
  first.EfficiencyPercent = 0;
}

TPumpGridCellLook PumpGridCellLook(int GridRow, int Column, const std::string& CellText, TPumpType CheckedType,
                                   bool ResultsMode, bool GridEnabled) {
  constexpr TColor kBlack = 0x000000, kWhite = 0xFFFFFF, kGrey = 0xC0C0C0, kLightGrey = 0xE0E0E0;
  const bool runOnCurve = CheckedType == TPumpType::PumpFixedSpeed;
  const TColor font = !runOnCurve || ResultsMode ? kGrey : kBlack;
  const TColor editable = GridEnabled ? kWhite : kLightGrey;
  // Tested first, so neither the pump type nor GridEnabled changes the background of these two
  // cells. The flow text is replaced by "0", while the efficiency keeps the text it was given.
  if (GridRow == kPumpGridFirstPointRow && (Column == 0 || Column == 2)) {
    return {kGrey, font, Column == 0 ? std::string("0") : CellText};
  }
  if (GridRow == kPumpGridFirstPointRow && Column == 1 && runOnCurve) return {editable, font, CellText};
  // A pump that is not fixed speed gets the locked look even when GridEnabled is true.
  if (!runOnCurve) return {kLightGrey, kGrey, CellText};
  return {editable, kBlack, CellText};
}

}  // namespace corvane
