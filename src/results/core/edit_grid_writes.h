#pragma once

// What the edit grid writes into the model: a cell typed into (checked,
// converted from its display unit and written, with the cells of the row
// that follow from it), and a value set for every listed item at once.

#include <string>
#include <utility>
#include <vector>

#include "items/pipe_nominal_size_set.h"
#include "network/network.h"

namespace corvane {

struct TCellEditResult {
  enum class TOutcome : std::uint8_t {
    Nothing,     // nothing written, the text stays (empty, a lone "-" on the node sheets, a zero diameter)
    Written,     // written into the model
    Restore,     // the old text put back without a message
    Invalid,     // the invalid-value message, then the old text put back
    CannotEdit,  // a row without an item: "This cell cannot be edited.", then the old text put back
  };
  TOutcome Outcome = TOutcome::Nothing;
  // The pressure lay below a perfect vacuum: the vacuum message, and the
  // vacuum stored (its text among Cells).
  bool Vacuum = false;
  // Restore: the message to show, when one is due (a component put back
  // into the calculation on a pipe it does not fit).
  std::string Refusal;
  // Cells of the row to show anew (column, text), the edited one included
  // when it is rewritten.
  std::vector<std::pair<int, std::string>> Cells;
};

// The text typed into column Col of the row whose column 0 holds Id on the
// sheet.
TCellEditResult EditGridCellEdit(TNetwork& Network, const TPipeNominalSizeSet& PipeNominalSizeSet, int Sheet, int Col,
                                 int Id, const std::string& Text);

// Whether the checks before a solve take the number typed into column Col of
// the sheet (in the column's display unit) for the row's item Id (0 for
// none): a length, inside diameter or roughness short of what an entry
// takes, a length or bore above zero not below the smallest an entry takes
// (an orifice's bore, the smallest the orifice's entry takes), a bore and an
// open pipe's length above zero, a Cv, Kv or sprinkler K above zero; a
// valve's set pressure or set flow (above zero), a fixed loss, a fixed flow or
// fixed head pump's set value, as the cell writes it into the row's item,
// that the checks take; a node's elevation, a tank's liquid level and a
// tank's or end pressure's pressure short of what the checks refuse (a
// valve's or a gas's pressure not at or below a perfect vacuum either).
// Columns those checks do not look at take any number.
// A pipe's bore and the orifice it carries are held to each other as well
// (see EditGridRelationRefusal).
bool EditGridValueTaken(const TNetwork& Network, int Sheet, int Col, int Id, double Value);

// Why the checks before a solve refuse the number typed into column Col of
// the sheet for the row's pipe Id by what it relates to on the pipe, with
// the item dialogs' message; "" when they take it, or refuse it on its own:
// an inside diameter below the orifice the pipe uses in the calculation
// (the pipe manager's rule), an orifice diameter wider than the pipe or
// whose edge then no longer fits (the orifice dialog's rule).
std::string EditGridRelationRefusal(const TNetwork& Network, int Sheet, int Col, int Id, double Value);

// Why an update of the entry to the text would give a listed pipe a bore
// and an orifice that the checks before a solve refuse (a bore, an orifice
// diameter, or "Used in Model" set to yes), or a curve pump a running speed or
// impeller diameter that the pump data dialog refuses or predicts no curve for
// (its speed and impeller range rule, a diameter other than the base one with
// no impeller range set, speed and impeller data that give no running data):
// the first such pipe named by its id and name (and its pump), then the
// dialogs' message; "" when none.
std::string EditGridBulkRelationRefusal(const TNetwork& Network, int Sheet, int Entry, const std::vector<int>& Ids,
                                        const std::string& Text);

// Sets the update entry to the text for every listed item (pipe ids, or node
// ids on the node sheets). False, with nothing written, when the text breaks
// the entry's rule, the checks before a solve would refuse its value, or a
// listed curve pump cannot run at the speed or impeller set (as
// EditGridBulkRelationRefusal says): no pump is put on another speed or
// impeller than the one set.
bool EditGridBulkUpdate(TNetwork& Network, int Sheet, int Entry, const std::vector<int>& Ids, const std::string& Text);

}  // namespace corvane
