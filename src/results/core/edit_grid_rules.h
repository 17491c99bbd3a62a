#pragma once

// The rules of the edit grid that need no window: its sixteen sheets, which
// columns may be edited and with which number rule, the columns a sheet can
// be filtered and bulk-updated by, the filter's row test and the yes/no
// words of the "Used in Model" columns.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace corvane {

inline constexpr int kEditGridSheetCount = 16;

enum TEditGridSheet : std::uint8_t {
  SheetPipes,
  SheetTanks,
  SheetEndPressures,
  SheetNodes,
  SheetFCVs,
  SheetPRVs,
  SheetBPVs,
  SheetFixedLosses,
  SheetCvValues,
  SheetKvValues,
  SheetSprinklersKImperial,
  SheetSprinklersKMetric,
  SheetOrifices,
  SheetPumpsFixedFlow,
  SheetPumpsFixedHead,
  SheetPumpsCurve,
};

// The tab captions, in order.
extern const std::array<const char*, kEditGridSheetCount> kEditGridSheetNames;
// The sheet names of the spreadsheets the sheets are saved into.
extern const std::array<const char*, kEditGridSheetCount> kEditGridSpreadsheetNames;

// Tanks, End Pressures and Nodes list nodes; every other sheet pipes.
bool IsNodeSheet(int Sheet);

// The columns the user may type into.
bool IsEditableColumn(int Sheet, int Col);

// How a typed number is judged in a column: not a number column, zero
// allowed with negatives refused, or zero and negatives allowed.
enum class TCellNumberRule : std::uint8_t { NotNumber, ZeroAllowed, ZeroAndNegativeAllowed };
TCellNumberRule CellNumberRule(int Sheet, int Col);

// The inside-diameter columns (Pipes 5, the pipe diameter of every pipe
// sheet 3), where a zero is refused when the cell is left.
bool IsDiameterColumn(int Sheet, int Col);

// The capacity the system file keeps of the text a column holds (a pipe's or
// node's name, material, schedule or class, notes, the name of a valve,
// component or pump); 0 for a column of no stored text.
std::size_t CellTextCapacity(int Sheet, int Col);

// ---- Filtering ----

struct TFilterColumn {
  const char* Name;
  int Col;
};
std::vector<TFilterColumn> FilterColumns(int Sheet);
// The grid column of an entry of the sheet's filter list; -1 beyond it.
int GetFilterColumnNumberForSelectedTab(int TheTabIndex, int TheComboboxShowColumnIndex);

enum class TFilterCriterion : std::uint8_t { Equals, StartsWith, LessThan, MoreThan };
inline constexpr std::array<const char*, 4> kFilterCriteria = {"equals", "starts with", "less than", "more than"};

// Whether a row whose filtered cell holds CellText stays listed for the
// criterion and the typed value. Numbers on both sides are compared by
// value, sign included ("equals" to 6 decimals); texts by their match keys
// (blanks, case and hyphens do not count), "less than" and "more than" in
// ordinal order.
bool FilterKeepsRow(TFilterCriterion Criterion, const std::string& CellText, const std::string& Value);

// ---- Bulk update ----

// The update-column entries of the sheet, in list order.
std::vector<std::string> UpdateColumns(int Sheet);
// The entries that multiply the node demands instead of setting them.
bool IsMultiplyEntry(int Sheet, int Entry);
// What the value edit takes for an entry: the item name's capacity for a
// name entry, else the edit's own 40 characters.
inline constexpr std::size_t kUpdateValueMaxLength = 40;
std::size_t UpdateValueCapacity(int Sheet, int Entry);
// The "Used in Model" entry of the sheet, -1 when it has none.
int UsedInModelEntry(int Sheet);
// The confirmation asked before the update.
std::string UpdateRowsQuestion(int Sheet, int Entry, const std::string& ValueText);
// The refusal of an invalid value.
std::string UpdateValueNotValidMessage(int Sheet, int Entry, const std::string& ValueText);
// "Used in Model" in a bulk update: "y", "yes", "t", "true" are Yes; "n",
// "no", "f", "false", "no (not in use)" No (case does not count); anything
// else is refused.
bool BulkUsedInModelValue(const std::string& Text, bool& Yes);

// ---- Cell edits ----

// "Used in Model" typed into a cell: "No", "No (Not In Use)", "False", "n",
// "f" mean No; "Yes", "True", "y", "t" and the empty text Yes (case does not
// count); anything else is not valid.
void CheckCellValueYesNoString(const std::string& TheCellValue, bool& ValidValue, bool& YesNoBoolean);
std::string GetCellValueYesNoString(bool YesNoBoolean);

inline constexpr const char* kCellCannotBeEditedMessage = "This cell cannot be edited.";
inline constexpr const char* kCellValueNotValidMessage =
    "Value entered is not valid for this cell. The value will be reset.";
inline constexpr const char* kVacuumMessage =
    "The pressure value is less than that of a perfect vacuum, i.e. < 0.0 bar absolute.\r\rThe  value will be set "
    "to 0.0 bar absolute (or equivalent in other units).\r\r ";
inline constexpr const char* kPumpNotDeletedMessage =
    "Pump cannot be deleted when editing network data via the Edit Grid.";
inline constexpr const char* kFilteringMessage = "Filtering Edit Grid... Please Wait.";
inline constexpr const char* kUpdatingRowsMessage = "Updating Rows in Edit Grid... \r\rPlease Wait...";
inline constexpr const char* kFilteredBySelectionCaption = " Filtered rows based on selected items.";

}  // namespace corvane
