#pragma once

// How one edited system file came out of the batch command, read from the
// command's report, the system's log and its results tables.

#include <map>
#include <string>
#include <vector>

#include "network/network.h"

namespace corvane::sweep {

enum class TOutcome : int {
  ReadRefusedNamed,          // the load refused the file and said which record and field
  ReadRefusedNamingNothing,  // the load refused it with the bare format message
  RefusedNamingItem,         // a check before the solve refused it naming its item
  RefusedNamingNothing,      // a check refused it naming no item (or item 0)
  RefusedNamingOtherItem,    // a check refused it naming another pipe, node or zone than the one edited
  RefusedShowingRaw,         // a check's message shows "Not known", nan or inf
  SolvedSane,                // solved, and every table and log line is sane
  SolvedShowingRaw,          // solved, but a table or the log shows a raw value
  SolvedNotValid,            // solved, but the solution is not valid
  NotSolvedNamingItem,       // not solved, and the log names the item
  NotSolvedNamingNothing,    // not solved, and the log names no item
  UnexpectedError,           // an unexpected error ended the load or the solve
  Crash,                     // the process died
  Hang,                      // the case passed its time limit
  Unchanged,                 // the edit gives the file's own bytes: not run
};
inline constexpr int kOutcomeCount = 15;

const char* OutcomeName(TOutcome outcome);
// A short name for table headings.
const char* OutcomeHeading(TOutcome outcome);
// Refused naming its item or solved sanely (and the edits that change nothing).
bool IsWanted(TOutcome outcome);

struct TCaseResult {
  TOutcome Outcome = TOutcome::Crash;
  std::string Detail;  // the message, finding or error, one line
};

// The cells of the results tables of one solve, keyed by table, row (its
// first cell) and column.
using TTableCells = std::map<std::string, std::string>;

// Fills the twelve results tables of a solved network and gives their cells.
TTableCells ReadResultTables(const TNetwork& Network);

// What a solved case shows that it should not: cells or log lines with nan or
// inf, "Not known" where the baseline shows a value, a number of 1E12 or more
// in magnitude (or in scientific form), or the edited value itself where it
// is an integer's extreme or a real's. One line per finding, at most `limit`.
std::vector<std::string> RawFindings(const TTableCells& Cells, const TTableCells& Baseline,
                                     const std::string& EditedValue, std::size_t limit);

// The outcome from the batch command's report block of the file (its
// "Solving" line to the next), its log (empty when none was written), the
// raw findings of its solve (when solved), the lines of the baseline's log,
// and the item the edited record belongs to ("Pipe 12", "Node 3", "Fluid
// zone 2"; empty for the others), which a refusal should name.
TCaseResult ClassifyCase(const std::vector<std::string>& ReportBlock, const std::vector<std::string>& LogLines,
                         const std::vector<std::string>& Findings, const std::vector<std::string>& BaselineLog,
                         const std::string& EditedItem);

// The item a record belongs to, from its name in the map: "Pipe 12" of
// "Pipe 12 pump", "Node 3", "Fluid zone 2"; empty for the others.
std::string ItemOfRecord(const std::string& Record);

// Whether a message or log line shows a raw value: nan or inf as a word, or
// "Not known". (A refusal may quote the value it refuses, however large.)
bool ShowsRawValue(const std::string& Text);

}  // namespace corvane::sweep
