/*
 * Answers, from a sheet number and a column or list index, how the edit grid treats that place:
 * whether it takes typing, how its number is judged, how much text it holds, and how it is
 * filtered or updated in bulk. Apart from constant tables it keeps no state. A filter choice goes
 * from list index to grid column, and the text of that column then goes to the row test. Column
 * numbers and the order of the list entries are shared with the code that writes values, so
 * changing either here means changing it there too.
 */
#include "results/core/edit_grid_rules.h"

#include <algorithm>
#include <cmath>

#include "engineering/input_validation.h"
#include "items/component_pressure.h"
#include "items/flow_control.h"
#include "items/node.h"
#include "items/pipe.h"
#include "items/pump.h"

namespace corvane {

// Indexed by TEditGridSheet, from SheetPipes at 0 to SheetPumpsCurve at 15. A missing entry would
// still compile and leave a null pointer at the end, so a new sheet needs its name at the matching
// place.
const std::array<const char*, kEditGridSheetCount> kEditGridSheetNames = {"Pipes",
                                                                          "Tanks",
                                                                          "End Pressures",
                                                                          "Nodes",
                                                                          "FCVs",
                                                                          "PRVs",
                                                                          "BPVs",
                                                                          "Fixed Losses",
                                                                          "Cv Values",
                                                                          "Kv Values",
                                                                          "Sprinklers K (Imperial)",
                                                                          "Sprinklers K (Metric)",
                                                                          "Orifices",
                                                                          "Pumps (Fixed Flow)",
                                                                          "Pumps (Fixed Head)",
                                                                          "Pumps (Curve)"};

// Uses the same index as the captions, so both tables must be reordered together.
const std::array<const char*, kEditGridSheetCount> kEditGridSpreadsheetNames = {"CVN - Pipe Data",
                                                                                "CVN - Tank Data",
                                                                                "CVN - End Pressure Data",
                                                                                "CVN - Join Points Data",
                                                                                "CVN - Flow Control Valve Data",
                                                                                "CVN - PRV Data",
                                                                                "CVN - BPV Data",
                                                                                "CVN - Fixed Loss Data",
                                                                                "CVN - Cv Data",
                                                                                "CVN - Kv Data",
                                                                                "CVN - Sprinklers K (Imp.) Data",
                                                                                "CVN - Sprinklers K (Metric) Data",
                                                                                "CVN - Orifice Data",
                                                                                "CVN - Pumps with Fixed Flow",
                                                                                "CVN - Pumps with Fixed Head",
                                                                                "CVN - Pumps with Flow Curve"};

// Relies on the three node sheets being neighbours in the enum; a sheet inserted between them
// would be taken for a node sheet.
bool IsNodeSheet(int Sheet) { return Sheet >= SheetTanks && Sheet <= SheetNodes; }

// Tells only where typing is allowed, not what kind of value is expected; CellNumberRule also
// gives a number rule to columns that are closed here.
bool IsEditableColumn(int Sheet, int Col) {
  switch (Sheet) {
    case SheetPipes:
      // Column 2 is the nominal size, which is worked out from the diameter and so cannot be
      // typed.
      return Col >= 1 && Col <= 8 && Col != 2;
    case SheetTanks:
    case SheetNodes:
      return Col >= 2 && Col <= 6;
    case SheetEndPressures:
      return Col >= 2 && Col <= 5;
    case SheetFCVs:
    case SheetPumpsFixedFlow:
      // These sheets have two flow columns, 5 and 6, which moves "Used in Model" to 7.
      return Col >= 4 && Col <= 7;
    case SheetOrifices:
      // Column 6 is left out; 4 is the name, 5 the bore and 7 "Used in Model".
      return Col == 4 || Col == 5 || Col == 7;
    case SheetPumpsCurve:
      // Only the name and "Used in Model" are open, because speed and impeller are set in the pump
      // dialog.
      return Col == 4 || Col == 8;
    default:
      // The remaining sheets share one layout: name in 4, value in 5, "Used in Model" in 6. The
      // range test turns away numbers that are no sheet.
      return Sheet > 0 && Sheet < kEditGridSheetCount && Col >= 4 && Col <= 6;
  }
}

// The rule must accept what stands in the cell halfway through typing. That is why a diameter has
// ZeroAllowed: "0.75" begins with "0", and a zero that remains is refused only when the cell is
// left.
TCellNumberRule CellNumberRule(int Sheet, int Col) {
  using R = TCellNumberRule;
  switch (Sheet) {
    case SheetPipes:
      return Col >= 5 && Col <= 7 ? R::ZeroAllowed : R::NotNumber;
    case SheetTanks:
      // Elevation and surface pressure may lie below their reference, so both take a sign; the
      // liquid level in column 4 does not.
      if (Col == 3 || Col == 5) return R::ZeroAndNegativeAllowed;
      return Col == 4 ? R::ZeroAllowed : R::NotNumber;
    case SheetEndPressures:
      return Col == 3 || Col == 4 ? R::ZeroAndNegativeAllowed : R::NotNumber;
    case SheetNodes:
      if (Col == 3) return R::ZeroAndNegativeAllowed;
      // In-flow and out-flow have a column each, so the direction is given by the column and not
      // by a sign.
      return Col == 4 || Col == 5 ? R::ZeroAllowed : R::NotNumber;
    case SheetFCVs:
    case SheetPumpsFixedFlow:
      return Col == 3 || Col == 5 || Col == 6 ? R::ZeroAllowed : R::NotNumber;
    default:
      if (Sheet < 0 || Sheet >= kEditGridSheetCount) return R::NotNumber;
      // Column 3 is the pipe diameter and 5 the sheet's value. Column 6 is no number here, which
      // on the curve pump sheet includes the impeller diameter.
      return Col == 3 || Col == 5 ? R::ZeroAllowed : R::NotNumber;
  }
}

// Number columns, the nominal size and the yes/no columns give 0, which means that no stored text
// limits them, not that they take no characters.
std::size_t CellTextCapacity(int Sheet, int Col) {
  switch (Sheet) {
    case SheetPipes:
      if (Col == 1) return TPipe::kNameCapacity;
      if (Col == 3) return TPipe::kMaterialCapacity;
      if (Col == 4) return TPipe::kScheduleClassCapacity;
      return Col == 8 ? TPipe::kNotesCapacity : 0;
    case SheetTanks:
    case SheetNodes:
      if (Col == 2) return TNode::kNameCapacity;
      return Col == 6 ? TNode::kNotesCapacity : 0;
    case SheetEndPressures:
      if (Col == 2) return TNode::kNameCapacity;
      return Col == 5 ? TNode::kNotesCapacity : 0;
    default:
      if (Sheet < 0 || Sheet >= kEditGridSheetCount) return 0;
      // On these sheets column 1 still names the pipe, while column 4 names the valve, component
      // or pump in it.
      if (Col == 1) return TPipe::kNameCapacity;
      // Valves, components and pumps hold names of one capacity.
      static_assert(TFlowControl::kNameCapacity == TComponentPressure::kNameCapacity &&
                    TFlowControl::kNameCapacity == TPump::kNameCapacity);
      return Col == 4 ? TFlowControl::kNameCapacity : 0;
  }
}

bool IsDiameterColumn(int Sheet, int Col) {
  if (Sheet == SheetPipes) return Col == 5;
  // Covers sheets 4 to 15, which all show the pipe's diameter in the same column.
  return Sheet > SheetNodes && Sheet < kEditGridSheetCount && Col == 3;
}

// Each entry carries its own grid column because list position and column can differ. On Pipes
// "Diameter" is at index 4 but in column 5, since the column between it and the material has no
// entry.
std::vector<TFilterColumn> FilterColumns(int Sheet) {
  switch (Sheet) {
    case SheetPipes:
      return {{"Pipe Id", 0},  {"Pipe Name", 1}, {"Nominal Size", 2}, {"Material/Sch", 3},
              {"Diameter", 5}, {"Roughness", 6}, {"Length", 7}};
    case SheetTanks:
      return {{"Node Id", 0}, {"Node Name", 2}, {"Elevation", 3}, {"Liquid Level", 4}, {"Surface Press.", 5}};
    case SheetEndPressures:
      return {{"Node Id", 0}, {"Node Name", 2}, {"Elevation", 3}, {"End Pressure", 4}};
    case SheetNodes:
      return {{"Node Id", 0}, {"Node Name", 2}, {"Elevation", 3}, {"In-Flow Demand", 4}, {"Out-Flow Demand", 5}};
    default:
      break;
  }
  // Has to come before the shared columns are built; otherwise an unknown sheet would get a list
  // of pipe columns.
  if (Sheet < 0 || Sheet >= kEditGridSheetCount) return {};
  // The four pipe columns open the list of every valve, component and pump sheet, and the entries
  // added below continue from column 4.
  std::vector<TFilterColumn> columns = {{"Pipe Id", 0}, {"Pipe Name", 1}, {"Nominal Size", 2}, {"Diameter", 3}};
  auto add = [&columns](std::initializer_list<TFilterColumn> more) { columns.insert(columns.end(), more); };
  switch (Sheet) {
    case SheetFCVs:
      add({{"FCV Name", 4}, {"Flow Rate", 5}, {"Mass Flow Rate", 6}});
      break;
    case SheetPRVs:
      add({{"PRV Name", 4}, {"PRV Pressure", 5}});
      break;
    case SheetBPVs:
      add({{"BPV Name", 4}, {"BPV Pressure", 5}});
      break;
    case SheetFixedLosses:
      add({{"Comp. Name", 4}, {"Fixed Loss", 5}});
      break;
    case SheetCvValues:
      add({{"Comp. Name", 4}, {"Cv", 5}});
      break;
    case SheetKvValues:
      add({{"Comp. Name", 4}, {"Kv", 5}});
      break;
    case SheetSprinklersKImperial:
      add({{"Sprinkler Name", 4}, {"K (Imperial)", 5}});
      break;
    case SheetSprinklersKMetric:
      add({{"Sprinkler Name", 4}, {"K (Metric)", 5}});
      break;
    case SheetOrifices:
      add({{"Orifice Name", 4}, {"Orifice Diameter", 5}});
      break;
    case SheetPumpsFixedFlow:
      add({{"Pump Name", 4}, {"Fixed Flow", 5}});
      break;
    case SheetPumpsFixedHead:
      add({{"Pump Name", 4}, {"Fixed Head", 5}});
      break;
    // Only the curve pump sheet is left at this point, as node sheets have returned and unknown
    // numbers were rejected above.
    default:
      add({{"Pump Name", 4}, {"Speed", 5}, {"Impeller Diam", 6}});
      break;
  }
  return columns;
}

// With Tanks and index 1 the entry is "Node Name", which gives column 2. An unknown sheet has an
// empty list, so it gives -1 for any index.
int GetFilterColumnNumberForSelectedTab(int TheTabIndex, int TheComboboxShowColumnIndex) {
  const std::vector<TFilterColumn> columns = FilterColumns(TheTabIndex);
  if (TheComboboxShowColumnIndex < 0 || TheComboboxShowColumnIndex >= static_cast<int>(columns.size())) return -1;
  return columns[static_cast<std::size_t>(TheComboboxShowColumnIndex)].Col;
}

namespace {

// The text read as a number, sign included; blanks around it do not count.
bool FilterNumber(const std::string& text, double& value) {
  bool valid = true;
  const std::string trimmed = RemoveBlanks(text);
  // A blank text is not read as zero; it sends the row test to the comparison of texts.
  if (trimmed.empty()) return false;
  value = TextToReal(trimmed, valid, true, true);
  return valid && std::isfinite(value);
}

// Equal to the 6 decimals the filter compares numbers by.
bool SameToSixDecimals(double a, double b) { return std::llround(a * 1e6) == std::llround(b * 1e6); }

}  // namespace

// Tries numbers first and falls back to text when either side is not a number, so one column can
// mix both kinds of comparison from row to row.
bool FilterKeepsRow(TFilterCriterion Criterion, const std::string& CellText, const std::string& Value) {
  double cell = 0;
  double value = 0;
  // "Starts with" stays with the texts even for digits, so that "1" can find "12" and "150".
  if (Criterion != TFilterCriterion::StartsWith && FilterNumber(CellText, cell) && FilterNumber(Value, value)) {
    switch (Criterion) {
      case TFilterCriterion::Equals:
        return SameToSixDecimals(cell, value);
      case TFilterCriterion::LessThan:
        // Values equal to six decimals are excluded here and under "more than", so two numbers
        // meet exactly one of the three criteria.
        return cell < value && !SameToSixDecimals(cell, value);
      case TFilterCriterion::MoreThan:
        return cell > value && !SameToSixDecimals(cell, value);
      case TFilterCriterion::StartsWith:
        break;
    }
  }
  // Not const, because "starts with" shortens it below.
  std::string x = SimplifyForMatch(CellText);
  const std::string v = SimplifyForMatch(Value);
  switch (Criterion) {
    case TFilterCriterion::Equals:
      return x == v;
    case TFilterCriterion::StartsWith:
      // The cell's key is cut to the length of the value's key and then compared whole. A value
      // longer than the cell cannot match, and an empty key matches every row.
      if (v.size() < x.size()) x.resize(v.size());
      return x == v;
    case TFilterCriterion::LessThan:
      // Texts are ordered character by character, so "10 a" comes before "9 a". A blank cell sorts
      // before any value that is not blank and therefore stays listed.
      return x < v;
    case TFilterCriterion::MoreThan:
      return x > v;
  }
  // Reached only by a criterion outside the enum; the row is then dropped.
  return false;
}

// The position of an entry is its meaning for the bulk update. On valve, component and pump sheets
// entry 0 is the name, "Used in Model" is last, and a value entry is written to column 4 plus its
// index: "Mass Flow Rate" of the FCVs is entry 2 and goes to column 6. Inserting or reordering
// entries changes what gets written.
std::vector<std::string> UpdateColumns(int Sheet) {
  switch (Sheet) {
    case SheetPipes:
      return {"Diameter", "Roughness", "Length"};
    case SheetTanks:
      return {"Elevation", "Liquid Level", "Surface Press."};
    case SheetEndPressures:
      return {"Elevation", "End Pressure"};
    case SheetNodes:
      // The two multiply entries must stay at 3 and 4, since IsMultiplyEntry and
      // UpdateRowsQuestion name these positions directly.
      return {"Elevation", "In-Flow Demand", "Out-Flow Demand", "In-Flow Demand (Multiply by)",
              "Out-Flow Demand (Multiply by)"};
    case SheetFCVs:
      return {"FCV Name", "Flow Rate", "Mass Flow Rate", "Used in Model"};
    case SheetPRVs:
      return {"PRV Name", "PRV Pressure", "Used in Model"};
    case SheetBPVs:
      return {"BPV Name", "BPV Pressure", "Used in Model"};
    case SheetFixedLosses:
      return {"Comp. Name", "Fixed Loss", "Used in Model"};
    case SheetCvValues:
      return {"Comp. Name", "Cv", "Used in Model"};
    case SheetKvValues:
      return {"Comp. Name", "Kv", "Used in Model"};
    case SheetSprinklersKImperial:
      return {"Comp. Name", "K (Imperial)", "Used in Model"};
    case SheetSprinklersKMetric:
      return {"Comp. Name", "K (Metric)", "Used in Model"};
    case SheetOrifices:
      return {"Orifice Name", "Diameter", "Used in Model"};
    case SheetPumpsFixedFlow:
      return {"Pump Name", "Flow Rate", "Mass Flow", "Used in Model"};
    case SheetPumpsFixedHead:
      return {"Pump Name", "Fixed Head", "Used in Model"};
    case SheetPumpsCurve:
      return {"Pump Name", "Speed", "Impeller Diam", "Used in Model"};
    default:
      return {};
  }
}

std::size_t UpdateValueCapacity(int Sheet, int Entry) {
  // Entry 0 is a name only on the sheets after Nodes; on Pipes and the node sheets it is a
  // diameter or an elevation and gets the general limit.
  return Sheet > SheetNodes && Sheet < kEditGridSheetCount && Entry == 0 ? TFlowControl::kNameCapacity
                                                                         : kUpdateValueMaxLength;
}

bool IsMultiplyEntry(int Sheet, int Entry) { return Sheet == SheetNodes && (Entry == 3 || Entry == 4); }

int UsedInModelEntry(int Sheet) {
  // The entry is found by its exact caption, so rewording it in UpdateColumns alone would make
  // this return -1. The FCVs give 3, the PRVs 2, and Pipes and the node sheets -1.
  const std::vector<std::string> entries = UpdateColumns(Sheet);
  const auto at = std::find(entries.begin(), entries.end(), "Used in Model");
  return at == entries.end() ? -1 : static_cast<int>(at - entries.begin());
}

namespace {

std::string EntryName(int Sheet, int Entry) {
  const std::vector<std::string> entries = UpdateColumns(Sheet);
  // An index outside the list gives an empty name, so the messages can still be built.
  return Entry >= 0 && Entry < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(Entry)]
                                                                : std::string();
}

std::string Lowered(const std::string& text) {
  std::string lowered = text;
  for (char& c : lowered) {
    // Only the letters A to Z change; other bytes, such as those of accented letters, pass through
    // whatever the locale is.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

}  // namespace

std::string UpdateRowsQuestion(int Sheet, int Entry, const std::string& ValueText) {
  std::string question = "Confirm update of ALL rows listed in edit grid.\r\r";
  // A factor is not assigned to the column, so the two multiply entries ask their own question
  // instead of "Set ... = ...".
  if (Sheet == SheetNodes && Entry == 3) return question + "Multiply In-Flow Demands by " + ValueText + " ?\r";
  if (Sheet == SheetNodes && Entry == 4) return question + "Multiply Out-Flow Demands by " + ValueText + " ?\r";
  // Entry 0 of Pipes with "0.1" asks "Set Diameter = 0.1 ?"; the value is shown as it was typed,
  // not as it was parsed.
  return question + "Set " + EntryName(Sheet, Entry) + " = " + ValueText + " ?\r";
}

std::string UpdateValueNotValidMessage(int Sheet, int Entry, const std::string& ValueText) {
  return "Update column " + EntryName(Sheet, Entry) + " = " + ValueText +
         " is not valid.\r\rPlease correct the value and try again.\r";
}

// Unlike a cell edit, an empty text is refused here, so a forgotten value cannot switch on every
// listed row. Yes is left unchanged when the result is false, and blanks around a word are not
// removed.
bool BulkUsedInModelValue(const std::string& Text, bool& Yes) {
  const std::string word = Lowered(Text);
  if (word == "y" || word == "yes" || word == "t" || word == "true") {
    Yes = true;
    return true;
  }
  if (word == "n" || word == "no" || word == "f" || word == "false" || word == "no (not in use)") {
    Yes = false;
    return true;
  }
  return false;
}

// ValidValue is set on every path, but YesNoBoolean keeps the caller's value when the word is not
// known, so it may be used only after ValidValue has been tested.
void CheckCellValueYesNoString(const std::string& TheCellValue, bool& ValidValue, bool& YesNoBoolean) {
  const std::string word = Lowered(TheCellValue);
  ValidValue = true;
  if (word == "no" || word == "no (not in use)" || word == "false" || word == "n" || word == "f") {
    YesNoBoolean = false;
  } else if (word == "yes" || word == "true" || word == "y" || word == "t" || word.empty()) {
    YesNoBoolean = true;
  } else {
    ValidValue = false;
  }
}

// The long form of No is read back by both word checks above in lower case; a new wording here has
// to be added to them, or a cell's own text would be refused.
std::string GetCellValueYesNoString(bool YesNoBoolean) { return YesNoBoolean ? "Yes" : "No (Not In Use)"; }

}  // namespace corvane
