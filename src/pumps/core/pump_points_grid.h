#pragma once

// The points grid of the pump data dialog as texts: 10 points (grid rows 2 to
// 11 under the two heading rows) of flow, head, efficiency and NPSHr in the
// pump's display units. The check that runs before anything is drawn or
// saved, the fill of the optional columns, and the transfers between the
// grid and a pump. Row numbers in messages are the grid's own (point 1 is
// row 2), except the reader's, which names the point.

#include <array>
#include <optional>
#include <string>

#include "items/pump.h"

namespace corvane {

inline constexpr int kPumpGridColumns = 4;
inline constexpr int kPumpGridFirstPointRow = 2;
inline constexpr int kPumpGridRows = kPumpGridFirstPointRow + kMaxPumpPoints;

// Cells[point - 1][column]: columns flow, head, efficiency, NPSHr.
using TPumpGridTexts = std::array<std::array<std::string, kPumpGridColumns>, kMaxPumpPoints>;

inline constexpr const char* kPumpGridBlankRowMessage =
    "Pump data points cannot contain a blank row between two completed rows.\r\rCheck your entry and adjust the "
    "values.";
inline constexpr const char* kPumpGridTooFewPointsMessage =
    "At least 3 points on the pump curve must be specified\rbefore a graph can be drawn.\r\rPlease enter the values "
    "in grid on the left hand side.";
inline constexpr const char* kPumpGridHeadTrendMessage =
    "The head points should generally decrease as the flow increases such that the last head value is less than "
    "the first head value.\r\rPlease re-enter the head values to meet this requirement.";
inline constexpr const char* kPumpGridNPSHrTrendMessage =
    "The NPSHr points entered should generally increase as the flow increases such that the last NPSHr value is "
    "greater than the first NPSHr value.\r\rPlease re-enter the NPSHr values to meet this requirement.";
inline constexpr const char* kPumpGridNotFixedSpeedPrefix =
    "The selected pump type is not Fixed Speed however data was entered for this option and it is not valid. The "
    "data must either be cleared or made valid before the pump can be saved.\r\r";

std::string PumpGridCellNotValidMessage(int GridRow, int Column);
std::string PumpGridFlowNotIncreasingMessage(int PointNumber);
// An efficiency above kPumpMaxEfficiencyPercent (items/pump.h).
std::string PumpGridEfficiencyAboveLimitMessage(int PointNumber);
std::string PumpGridRowNotValidMessage(int PointNumber);

struct TPumpGridCheck {
  bool Valid = true;
  // The first wholly empty grid row; 12 when all ten rows are filled.
  int firstBlankRow = 13;
  std::string errorMessage;
};

// An optional column (efficiency, NPSHr) whose filled rows are all empty or
// 0 is filled with "0" in those rows; a column partly filled stays.
void FillPumpGridOptionalColumns(TPumpGridTexts& Cells);

// The grid check; fills the optional columns first. SetSpeedSelected false
// puts the not-fixed-speed note before a failure's text.
TPumpGridCheck CheckPumpGrid(TPumpGridTexts& Cells, bool SetSpeedSelected);

// True when every cell is empty or exactly "0".
bool IsPumpGridEmpty(const TPumpGridTexts& Cells);

struct TPumpGridRead {
  bool Valid = false;
  // The per-row refusal of a row that does not read, to be shown; empty when
  // the check refused the grid (its text is in Check).
  std::string RowMessage;
  TPumpGridCheck Check;
};

// What a grid was filled with from a pump: the texts shown and the stored
// values behind them (flow in m3/s, head and NPSHr as the pump stores them,
// efficiency in %), with the units and density they were shown in. A point
// cell that still shows its text and that nobody typed into is read back as
// its stored value, bit for bit, never from its rounded text.
struct TPumpGridShown {
  TPumpGridTexts Texts;
  std::array<std::array<std::optional<double>, kPumpGridColumns>, kMaxPumpPoints> Values;
  TUnit FlowDisplayUnit = unt_m3_sec;
  TUnit HeadDisplayUnit = unt_m_hd_fluid;
  TUnit NPSHrDisplayUnit = unt_m_hd_fluid;
  bool HeadStoredMH2O = false;
  bool NPSHrStoredMH2O = false;
  double FluidDensity_kgs_m3 = 0;

  // Point `point` (1..10), column `column` (0 flow ... 3 NPSHr) was typed
  // into: it is read from its text from now on.
  void Typed(int point, int column);
};

// Grid to pump: checks the grid, then reads every filled row into a scratch
// list, converting from the pump's display units to its stored units at the
// density; a cell untouched since the grid was filled (`Shown`, when given,
// in the pump's present units and density) keeps its stored value. A row
// holding a value that no unit of the grid's lists takes (beyond its digits,
// or above zero below its last decimal: what the checks before a solve
// refuse) does not read, and its refusal names the limit. The pump's running
// points are replaced only when every row reads; otherwise the pump is left
// exactly as it was. An empty grid clears the pump's curves
// whatever the outcome.
TPumpGridRead ReadPumpGrid(TPumpGridTexts& Cells, TPump& ThePump, double FluidDensity_kgs_m3, bool SetSpeedSelected,
                           const TPumpGridShown* Shown = nullptr);

// Pump to grid: the running points in the pump's display units (flow 4
// decimals, head and NPSHr 3, efficiency 2); rows past PointsCount empty,
// point 1's flow and efficiency "0".
TPumpGridTexts PumpGridFromPump(const TPump& ThePump, double FluidDensity_kgs_m3);
// The same texts with the stored values behind them.
TPumpGridShown PumpGridShownFromPump(const TPump& ThePump, double FluidDensity_kgs_m3);
// Point 1 is the shut-off point: its flow and efficiency are 0.
void ZeroPumpShutOffPoint(TPump& ThePump);

// How a point cell of the grid is painted: the colour it is filled with, the
// colour of its text ($00BBGGRR) and the text shown. The grid shows whether
// its points can be edited: the shut-off point's flow and efficiency always
// on grey (the flow always "0"), the other cells white while the grid takes
// edits, light grey while it is locked, and grey text for a pump that is not
// run on its curve or in results mode.
struct TPumpGridCellLook {
  TColor Background = 0xFFFFFF;
  TColor Font = 0x000000;
  std::string Text;
};
TPumpGridCellLook PumpGridCellLook(int GridRow, int Column, const std::string& CellText, TPumpType CheckedType,
                                   bool ResultsMode, bool GridEnabled);

// A stored head or NPSHr (m of water when StoredMH2O, else m of fluid) in a
// display unit, and back.
double PumpHeadToDisplay(double Stored, bool StoredMH2O, TUnit DisplayUnit, double FluidDensity_kgs_m3);
double PumpHeadFromDisplay(double Shown, bool StoredMH2O, TUnit DisplayUnit, double FluidDensity_kgs_m3);

}  // namespace corvane
