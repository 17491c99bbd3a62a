#pragma once

// How one edited file came out: a system file from the batch command's
// report, the system's log and its results tables; the defaults file and a
// report options file from their readers; and for each, whether the state the
// program accepted could be saved and read back.

#include <map>
#include <set>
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
  NotSolvedNamingOtherItem,  // not solved, and the log names other items than the cause, or a cause that is not there
  SolvedNonsense,            // solved, but the results say what cannot be
  ValidNotSolved,            // an edit that leaves a valid system refused, not solved or solved not validly
  DrawnWithWarning,          // an accepted system drawn with a warning (a size the drawing cannot take)
  DefaultsTakenSilently,     // the defaults reader took without a word a field the system reader refuses
  ReadKept,                  // a defaults or report options file read, saved again and read back alike
  SaveRefused,               // the program's save would not write a state it had accepted
  SavedFileRefused,          // the program wrote a file that its own reader refuses
  SavedFileChanged,          // the file read back from a save saves again differently
  UnexpectedError,           // an unexpected error ended the load or the solve
  Crash,                     // the process died
  Hang,                      // the case passed its time limit
  Unchanged,                 // the edit gives the file's own bytes: not run
};
inline constexpr int kOutcomeCount = 24;

const char* OutcomeName(TOutcome outcome);
// A short name for table headings.
const char* OutcomeHeading(TOutcome outcome);
// Refused naming its item, solved sanely, a file read and kept (and the edits
// that change nothing).
bool IsWanted(TOutcome outcome);

struct TCaseResult {
  TOutcome Outcome = TOutcome::Crash;
  std::string Detail;  // the message, finding or error, one line
  // What saving an accepted state and reading the file back gave, when that
  // went wrong: SaveRefused, SavedFileRefused or SavedFileChanged.
  bool SaveFault = false;
  TOutcome Save = TOutcome::SavedFileRefused;
  std::string SaveDetail;
};

// What a solve showed beyond the batch command's report, worked out from the
// network in the process that solved it.
struct TSolveNotes {
  std::vector<std::string> Raw;  // RawFindings of the tables
  std::string Nonsense;          // what the results say that cannot be; empty when nothing
  bool ZonesMeet = true;         // some node joins pipes of two fluid zones
  // The ids of the system's pipes and nodes as it was loaded; a message that
  // names another id names an item the person does not have (an index, a
  // stand-in of the solve). Empty when not known.
  std::set<int> PipeIds;
  std::set<int> NodeIds;
};

// The item a refusal or a failed solve must name: "Pipe 12", "Node 3",
// "Fluid zone 2", and other words that name it (the pipe's name, a device's
// name). Strict: naming items other than this one is a fault.
struct TCause {
  std::string Item;
  std::vector<std::string> Names;
  bool Strict = false;
  // The edit leaves a valid system: anything but a sane solve is a fault.
  bool MustSolve = false;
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
// "Solving" line to the next), its log (empty when none was written), what
// its solve showed (when it ran), the lines of the baseline's log, and the
// item a refusal should name: the item the edited record belongs to ("Pipe
// 12", "Node 3", "Fluid zone 2"; empty for the others), or for an edit of a
// relation the item that causes the failure, which a failed solve must name
// too.
TCaseResult ClassifyCase(const std::vector<std::string>& ReportBlock, const std::vector<std::string>& LogLines,
                         const TSolveNotes& Notes, const std::vector<std::string>& BaselineLog, const TCause& Cause);

// Refused naming its item or solved sanely (and the edits that change nothing).
// Faults: what fails a run; the rest of the outcomes not wanted are listed for
// review (a refusal of a save, a solve not solved naming an item, a solution
// not valid).
bool IsFault(TOutcome outcome);

// The order in which outcomes are listed, the most severe first.
int Severity(TOutcome outcome);

// The texts of a solve that blames fluid zones joining.
bool BlamesZonesJoining(const std::vector<std::string>& LogLines);

// The item a record belongs to, from its name in the map: "Pipe 12" of
// "Pipe 12 pump", "Node 3", "Fluid zone 2"; empty for the others.
std::string ItemOfRecord(const std::string& Record);

// Whether a message or log line shows a raw value: nan or inf as a word, or
// "Not known". (A refusal may quote the value it refuses, however large.)
bool ShowsRawValue(const std::string& Text);

}  // namespace corvane::sweep
