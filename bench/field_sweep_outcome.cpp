#include "field_sweep_outcome.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <set>

#include "engineering/number_format.h"
#include "engineering/string_grid.h"
#include "results/core/result_tables.h"

namespace corvane::sweep {
namespace {

// What the batch command writes; see batch_solve.cpp.
constexpr const char* kSolvedLine = "Solved: ";
constexpr const char* kSolvedChangedLine = "Solved (method changed to ";
constexpr const char* kNotValidLine = "*** System solved but SOLUTION NOT VALID: ";
constexpr const char* kNotSolvedLine = "*** SYSTEM NOT SOLVED: ";
constexpr const char* kCheckFailedLine = "*** SYSTEM CHECK FAILED: ";
constexpr const char* kNotReadLine = "*** FILE NOT READ: ";
constexpr const char* kEscapedErrorLine = "An error occured while attempting to solve file:";
// The load's messages (network_file_texts.h), cut at their first line.
constexpr const char* kFormatError = "The file does not have the correct format and cannot be loaded.";
constexpr const char* kLoadUnexpectedError = "The file could not be loaded because of an unexpected error:";
// The log of a solve that an unexpected error ended.
constexpr const char* kPrivateLogHeading = "Private log:";
constexpr const char* kUnexpectedErrorLine = "Unexpected error: ";
constexpr const char* kStartCalculationsLine = "Start Calculations";
// The batch log's closing record of the boxes answered before its log was
// started (at the load and in the checks before the calculations).
constexpr const char* kEarlierMessagesHeading = "Messages and questions answered before this log was started:";
// The explanation of a failed solve of a system of several fluid zones.
constexpr const char* kZonesJoiningLine = "System contains multiple fluid zones and solution did not converge.";

// A number written larger than any entry takes.
constexpr double kLargestSaneMagnitude = 1e12;

// Refusals of a fault of the whole system, which has no item to name but the
// system itself (the message says what to mend).
constexpr const char* kSystemWideRefusals[] = {
    "The system does not contain a Tank or End Pressure.",
    "The atmospheric pressure of the system is",
    "The final node balance of the system is",
    "The pipeline efficiency of the gas flow equation is",
    "The system contains some fluid zones that are liquids and some that are gases.",
    // No open pipe between two nodes.
    "Not enough of Network defined to run calculations.",
    // A solver parameter of the configuration, named by its title on the
    // Calculations tab.
    "The calculation parameter \"",
};

// The cells the pump table fills with "Not known" on purpose: the running
// speed of a pump that has none given, the preferred region's flows where its
// percentages are not given or the pump's data give no best efficiency,
// NPSHr of a pump that is not of fixed speed, and the efficiency and power
// where the pump's data give none at its flow.
bool IsDeliberatelyNotKnown(const std::string& key) {
  static const std::regex cells(R"(^\.PU\.xlsx .* column (4|5|6|12|14|15)$)");
  return std::regex_search(key, cells);
}

bool StartsWith(const std::string& text, const char* start) { return text.rfind(start, 0) == 0; }

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The words of a text: runs of letters.
bool HasWord(const std::string& text, const std::set<std::string>& words) {
  std::string word;
  const auto ends = [&]() {
    const bool found = words.count(Lowered(word)) > 0;
    word.clear();
    return found;
  };
  for (const char c : text) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      word.push_back(c);
    } else if (!word.empty() && ends()) {
      return true;
    }
  }
  return !word.empty() && ends();
}

bool IsNumberText(const std::string& text, double& value) {
  if (text.empty()) return false;
  std::string plain = text;
  std::replace(plain.begin(), plain.end(), ',', '.');
  char* end = nullptr;
  value = std::strtod(plain.c_str(), &end);
  return end != plain.c_str() && *end == '\0' && std::isfinite(value);
}

// Whether a text holds a number in scientific form ("1.5E20", "1E308").
bool HasScientificNumber(const std::string& text) {
  static const std::regex scientific(R"([0-9]E[+-]?[0-9])");
  return std::regex_search(text, scientific);
}

// Whether a line names an item: a pipe, node or zone by a number above 0, a
// node by its name, or a device by its pipe's name and its own.
bool NamesItem(const std::string& line) {
  static const std::regex numbered(
      R"((^|[^A-Za-z])(Pipe|pipe|PIPE|Node|node|NODE|Zone|zone|ZONE)( [Ii]d)?:? ?#?([0-9]+))");
  static const std::regex named(R"((at|for) node [^ ]+)");
  // A solve stopped by a solver parameter names it by its title.
  static const std::regex parameter(R"(calculation parameter ")");
  if (std::regex_search(line, parameter)) return true;
  // A method of solution no longer supported is named by its title, the
  // setting of the Calculations tab to change.
  static const std::regex method(R"(^The method of solution ".+" is no longer supported)");
  if (std::regex_search(line, method)) return true;
  // The review of a solve names a pump or a valve by its pipe's name and its own.
  static const std::regex device(R"(^[^=,]+,[^=,]+ => )");
  if (std::regex_search(line, device)) return true;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), numbered); it != std::sregex_iterator(); ++it) {
    if (std::atoi((*it)[4].str().c_str()) > 0) return true;
  }
  return std::regex_search(line, named);
}

bool NamesItemNumberZero(const std::string& line) {
  static const std::regex zero(R"((^|[^A-Za-z])(Pipe|pipe|Node|node|Zone|zone)( [Ii]d)?:? ?0([^0-9.]|$))");
  return std::regex_search(line, zero);
}

// Whether a text names items of the kind of the edited one ("Pipe 12") but
// never that one.
bool NamesOtherItemOnly(const std::string& text, const std::string& editedItem) {
  const std::size_t space = editedItem.rfind(' ');
  if (space == std::string::npos) return false;
  const std::string kind = Lowered(editedItem.substr(0, space));
  const std::string number = editedItem.substr(space + 1);
  // A zone is named "Fluid Zone 2", "fluid zone 2" or "zone 2".
  const std::string word = kind == "fluid zone" ? "zone" : kind;
  static const std::regex item(R"(([A-Za-z]+) #?([0-9]+))");
  bool other = false;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it) {
    if (Lowered((*it)[1].str()) != word) continue;
    if ((*it)[2].str() == number) return false;
    other = true;
  }
  return other;
}

// Whether a text names the cause: its item ("Pipe 4", "pipe 4", "PIPE 4";
// "Fluid zone 1" as "zone 1" too) or one of its names.
bool NamesCause(const std::string& text, const TCause& cause) {
  if (cause.Item.empty()) return true;
  const std::size_t space = cause.Item.rfind(' ');
  const std::string kind = Lowered(cause.Item.substr(0, space));
  const std::string word = kind == "fluid zone" ? "zone" : kind;
  const std::string number = cause.Item.substr(space + 1);
  static const std::regex item(R"(([A-Za-z]+):? ?(?:[Ii]d:? ?)?#?([0-9]+))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it) {
    if (Lowered((*it)[1].str()) == word && (*it)[2].str() == number) return true;
  }
  for (const std::string& name : cause.Names) {
    if (!name.empty() && text.find(name) != std::string::npos) return true;
  }
  return false;
}

// A pipe or node named by an id the system does not have ("Pipe 14" of a
// system of 13 pipes); empty when every one named is the system's.
std::string UnknownItemNamed(const std::vector<std::string>& lines, const TSolveNotes& notes) {
  if (notes.PipeIds.empty() || notes.NodeIds.empty()) return std::string();
  static const std::regex item(R"((^|[^A-Za-z])(Pipe|pipe|PIPE|Node|node|NODE):? ?#?([0-9]+))");
  for (const std::string& line : lines) {
    for (auto it = std::sregex_iterator(line.begin(), line.end(), item); it != std::sregex_iterator(); ++it) {
      const int id = std::atoi((*it)[3].str().c_str());
      const bool pipe = Lowered((*it)[2].str()) == "pipe";
      const std::set<int>& ids = pipe ? notes.PipeIds : notes.NodeIds;
      if (id > 0 && ids.count(id) == 0) {
        return "names " + std::string(pipe ? "Pipe " : "Node ") + std::to_string(id) +
               ", which the system does not have: " + Trimmed(line);
      }
    }
  }
  return std::string();
}

// Whether the load named the edited item among the nodes or pipes it removed
// (a node moved off the drawing goes with its pipes): a refusal then names
// what the removal left, never the item, which the system no longer has.
bool LoadRemovedItem(const std::vector<std::string>& lines, const std::string& item) {
  const std::size_t space = item.rfind(' ');
  if (space == std::string::npos) return false;
  const std::string kind = item.substr(0, space);
  const std::string heading = kind == "Node" ? "Nodes removed: " : kind == "Pipe" ? "Pipes removed: " : "";
  if (heading.empty()) return false;
  const std::regex named("(^|[^A-Za-z])" + kind + " " + item.substr(space + 1) + "([^0-9]|$)");
  for (const std::string& line : lines) {
    const std::size_t at = line.find(heading);
    if (at != std::string::npos && std::regex_search(line.substr(at + heading.size()), named)) return true;
  }
  return false;
}

std::string Joined(const std::vector<std::string>& lines, std::size_t from) {
  std::string text;
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::string line = Trimmed(lines[i]);
    if (line.empty()) continue;
    if (!text.empty()) text += " / ";
    text += line;
  }
  return text;
}

// The message lines under the outcome line: indented by four spaces.
std::vector<std::string> MessageLines(const std::vector<std::string>& block, std::size_t outcomeLine) {
  std::vector<std::string> lines;
  for (std::size_t i = outcomeLine + 1; i < block.size() && StartsWith(block[i], "    "); ++i) {
    lines.push_back(Trimmed(block[i]));
  }
  return lines;
}

// The lines of the log from the first problem on, or when none is marked from
// the start of the calculations (the checks before them may name items that
// have nothing to do with the end of the solve), blank ones left out, up to
// the record of the boxes answered before the log was started (which the
// batch writes at its end: the load's, naming the nodes it removed, say).
std::vector<std::string> ProblemLines(const std::vector<std::string>& log) {
  const std::size_t end =
      static_cast<std::size_t>(std::find(log.begin(), log.end(), kEarlierMessagesHeading) - log.begin());
  std::size_t from = end;
  for (std::size_t i = 0; i < end && from == end; ++i) {
    if (log[i].find(">>> PROBLEM") != std::string::npos) from = i;
  }
  for (std::size_t i = 0; i < end && from == end; ++i) {
    if (log[i] == kStartCalculationsLine) from = i;
  }
  std::vector<std::string> lines;
  for (std::size_t i = from; i < end; ++i) {
    if (!Trimmed(log[i]).empty()) lines.push_back(log[i]);
  }
  return lines;
}

// The first line of the log after a problem mark that says something.
std::string FirstProblem(const std::vector<std::string>& log) {
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].find(">>> PROBLEM") == std::string::npos) continue;
    for (std::size_t j = i + 1; j < log.size(); ++j) {
      const std::string line = Trimmed(log[j]);
      if (!line.empty()) return line;
    }
  }
  return std::string();
}

// The statement of the problem a verification found: the lines after its
// mark up to the first blank one.
std::vector<std::string> VerificationProblem(const std::vector<std::string>& log) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < log.size(); ++i) {
    if (log[i].find("*** PROBLEM") == std::string::npos && log[i].find(">>> PROBLEM") == std::string::npos) continue;
    for (std::size_t j = i + 1; j < log.size() && !Trimmed(log[j]).empty(); ++j) lines.push_back(Trimmed(log[j]));
    break;
  }
  return lines;
}

// A log line that shows a raw value and is not in the baseline's log.
std::string RawLogLine(const std::vector<std::string>& log, const std::vector<std::string>& baseline) {
  const std::set<std::string> known(baseline.begin(), baseline.end());
  for (const std::string& line : log) {
    if (known.count(line) > 0) continue;
    if (ShowsRawValue(line)) return Trimmed(line);
  }
  return std::string();
}

}  // namespace

struct TOutcomeNames {
  const char* Name;
  const char* Heading;  // for table columns
};

// In the order of TOutcome.
constexpr TOutcomeNames kOutcomeNames[kOutcomeCount] = {
    {"read refused naming the record", "read refused, named"},
    {"read refused naming nothing", "read refused, naming nothing"},
    {"refused before the solve naming its item", "refused, item named"},
    {"refused before the solve naming nothing", "refused, naming nothing"},
    {"refused before the solve naming another item", "refused, other item named"},
    {"refused before the solve, the message showing a raw value", "refused, raw in message"},
    {"solved with sane results", "solved sane"},
    {"solved with something shown raw", "solved, raw shown"},
    {"solved, solution not valid", "not valid"},
    {"not solved naming an item", "not solved, item named"},
    {"not solved naming nothing", "not solved, naming nothing"},
    {"not solved naming another item than the cause", "not solved, other item named"},
    {"solved, the results saying what cannot be", "solved nonsense"},
    {"a valid system refused, not solved or solved not validly", "valid, not solved"},
    {"drawn with a warning", "drawn with a warning"},
    {"defaults taken without a word where the system reader refuses the field", "defaults taken silently"},
    {"read, saved and read back alike", "read and kept"},
    {"the save refused to write an accepted state", "save refused"},
    {"the saved file refused by the program's own reader", "saved file refused"},
    {"the saved file read back saves differently", "saved file changed"},
    {"unexpected error", "unexpected error"},
    {"crash", "crash"},
    {"hang", "hang"},
    {"unchanged (the edit gives the file's own bytes; not run)", "unchanged"},
};

const char* OutcomeName(TOutcome outcome) { return kOutcomeNames[static_cast<int>(outcome)].Name; }

const char* OutcomeHeading(TOutcome outcome) { return kOutcomeNames[static_cast<int>(outcome)].Heading; }

std::string ItemOfRecord(const std::string& Record) {
  static const std::regex item(R"(^(Pipe|Node|Fluid zone) [0-9]+)");
  std::smatch match;
  return std::regex_search(Record, match, item) ? match.str() : std::string();
}

bool IsWanted(TOutcome outcome) {
  return outcome == TOutcome::ReadRefusedNamed || outcome == TOutcome::RefusedNamingItem ||
         outcome == TOutcome::SolvedSane || outcome == TOutcome::ReadKept || outcome == TOutcome::Unchanged;
}

bool IsFault(TOutcome outcome) {
  return !IsWanted(outcome) && outcome != TOutcome::SolvedNotValid && outcome != TOutcome::NotSolvedNamingItem &&
         outcome != TOutcome::SaveRefused;
}

int Severity(TOutcome outcome) {
  switch (outcome) {
    case TOutcome::Crash:
      return 0;
    case TOutcome::Hang:
      return 1;
    case TOutcome::UnexpectedError:
      return 2;
    case TOutcome::SavedFileRefused:
      return 3;
    case TOutcome::SolvedNonsense:
    case TOutcome::ValidNotSolved:
      return 4;
    case TOutcome::DefaultsTakenSilently:
    case TOutcome::DrawnWithWarning:
      return 5;
    case TOutcome::NotSolvedNamingNothing:
    case TOutcome::NotSolvedNamingOtherItem:
      return 6;
    case TOutcome::SolvedShowingRaw:
      return 7;
    case TOutcome::RefusedShowingRaw:
      return 8;
    case TOutcome::RefusedNamingNothing:
    case TOutcome::RefusedNamingOtherItem:
      return 9;
    case TOutcome::ReadRefusedNamingNothing:
      return 10;
    case TOutcome::SavedFileChanged:
      return 11;
    case TOutcome::SaveRefused:
      return 12;
    case TOutcome::SolvedNotValid:
      return 13;
    case TOutcome::NotSolvedNamingItem:
      return 14;
    default:
      return 15;
  }
}

bool BlamesZonesJoining(const std::vector<std::string>& LogLines) {
  return std::find(LogLines.begin(), LogLines.end(), kZonesJoiningLine) != LogLines.end();
}

bool ShowsRawValue(const std::string& Text) {
  return HasWord(Text, {"nan", "inf", "infinity"}) || Text.find(kValueNotKnownText) != std::string::npos;
}

TTableCells ReadResultTables(const TNetwork& Network) {
  TTableCells cells;
  TStringGrid grid;
  for (int table = 0; table < kResultTableCount; ++table) {
    FillResultTable(Network, table, grid);
    for (int row = 0; row < grid.RowCount(); ++row) {
      bool empty = true;
      for (int col = 0; col < grid.ColCount() && empty; ++col) empty = grid.Cells(col, row).empty();
      if (empty) continue;
      const std::string key = ResultTableEndings()[static_cast<std::size_t>(table)] + " row \"" + grid.Cells(0, row) +
                              "\" (" + std::to_string(row) + ")";
      for (int col = 0; col < grid.ColCount(); ++col) {
        const std::string& cell = grid.Cells(col, row);
        if (!cell.empty()) cells[key + " column " + std::to_string(col + 1)] = cell;
      }
    }
  }
  return cells;
}

std::vector<std::string> RawFindings(const TTableCells& Cells, const TTableCells& Baseline,
                                     const std::string& EditedValue, std::size_t limit) {
  std::vector<std::string> findings;
  double edited = 0;
  const bool editedIsNumber = IsNumberText(EditedValue, edited);
  const bool editedIsExtreme = editedIsNumber && std::fabs(edited) >= 1e9;
  std::size_t count = 0;
  for (const auto& [key, cell] : Cells) {
    const auto baseline = Baseline.find(key);
    const bool sameAsBaseline = baseline != Baseline.end() && baseline->second == cell;
    if (sameAsBaseline) continue;
    std::string why;
    double value = 0;
    const bool number = IsNumberText(cell, value);
    if (HasWord(cell, {"nan", "inf", "infinity"})) {
      why = "nan or inf";
    } else if (Lowered(cell).find(Lowered(kValueNotKnownText)) != std::string::npos && !IsDeliberatelyNotKnown(key)) {
      why = "\"Not known\" where the baseline shows " +
            (baseline == Baseline.end() ? std::string("no such cell") : "\"" + baseline->second + "\"");
    } else if (HasScientificNumber(cell) || (number && std::fabs(value) >= kLargestSaneMagnitude)) {
      why = "a magnitude no entry takes";
    } else if (editedIsExtreme && number && value == edited) {
      why = "the edited value itself";
    }
    if (why.empty()) continue;
    ++count;
    if (findings.size() < limit) findings.push_back(key + ": \"" + cell + "\" (" + why + ")");
  }
  if (count > findings.size()) {
    findings.push_back("and " + std::to_string(count - findings.size()) + " more cells");
  }
  return findings;
}

namespace {

TCaseResult ClassifyBatchBlock(const std::vector<std::string>& ReportBlock, const std::vector<std::string>& LogLines,
                               const TSolveNotes& Notes, const std::vector<std::string>& BaselineLog,
                               const TCause& Cause) {
  const std::vector<std::string>& Findings = Notes.Raw;
  TCaseResult result;
  if (ReportBlock.size() < 2) {
    result.Outcome = TOutcome::Crash;
    result.Detail = "the batch command reported nothing for the file";
    return result;
  }
  for (std::size_t i = 1; i < ReportBlock.size(); ++i) {
    if (!StartsWith(ReportBlock[i], kEscapedErrorLine)) continue;
    result.Outcome = TOutcome::UnexpectedError;
    result.Detail = "escaped the solve: " + (i + 1 < ReportBlock.size() ? Trimmed(ReportBlock[i + 1]) : "");
    return result;
  }
  const std::string& line = ReportBlock[1];

  if (StartsWith(line, kNotReadLine)) {
    const std::vector<std::string> message = MessageLines(ReportBlock, 1);
    const std::string text = Joined(message, 0);
    result.Detail = text;
    if (!message.empty() && StartsWith(message.front(), kLoadUnexpectedError)) {
      result.Outcome = TOutcome::UnexpectedError;
    } else if (message.size() == 1 && message.front() == kFormatError) {
      result.Outcome = TOutcome::ReadRefusedNamingNothing;
    } else {
      result.Outcome = TOutcome::ReadRefusedNamed;
    }
    return result;
  }

  if (StartsWith(line, kCheckFailedLine)) {
    const std::vector<std::string> message = MessageLines(ReportBlock, 1);
    const std::string text = Joined(message, 0);
    const bool zoomed = line.find(" [Pipe ") != std::string::npos || line.find(" [Node ") != std::string::npos;
    const std::size_t bracket = line.rfind(" [");
    result.Detail = (zoomed ? line.substr(bracket + 1) + " " : std::string()) + text;
    bool named = zoomed;
    bool namedZero = false;
    for (const char* systemWide : kSystemWideRefusals) {
      if (!message.empty() && StartsWith(message.front(), systemWide)) named = true;
    }
    for (const std::string& m : message) {
      if (NamesItem(m)) named = true;
      if (NamesItemNumberZero(m)) namedZero = true;
    }
    const std::string unknown = UnknownItemNamed(message, Notes);
    if (ShowsRawValue(text)) {
      result.Outcome = TOutcome::RefusedShowingRaw;
    } else if (!unknown.empty()) {
      result.Outcome = TOutcome::RefusedNamingOtherItem;
      result.Detail = unknown;
    } else if (named && !(namedZero && !zoomed)) {
      const bool other = Cause.Strict
                             ? !NamesCause(line + " " + text, Cause)
                             : NamesOtherItemOnly(line + " " + text, Cause.Item) &&
                                   !LoadRemovedItem(ReportBlock, Cause.Item) && !LoadRemovedItem(LogLines, Cause.Item);
      result.Outcome = other ? TOutcome::RefusedNamingOtherItem : TOutcome::RefusedNamingItem;
    } else {
      result.Outcome = TOutcome::RefusedNamingNothing;
    }
    return result;
  }

  // The solve ran: its log tells the rest.
  const auto privateLog = std::find(LogLines.begin(), LogLines.end(), kPrivateLogHeading);
  if (privateLog != LogLines.end()) {
    result.Outcome = TOutcome::UnexpectedError;
    for (auto it = privateLog; it != LogLines.end(); ++it) {
      const std::size_t at = it->find(kUnexpectedErrorLine);
      if (at != std::string::npos) {
        result.Detail = it->substr(at);
        break;
      }
    }
    if (result.Detail.empty()) result.Detail = "the solve ended by an unexpected error";
    return result;
  }

  if (StartsWith(line, kSolvedLine) || StartsWith(line, kSolvedChangedLine)) {
    const std::string rawLog = RawLogLine(LogLines, BaselineLog);
    if (!Notes.Nonsense.empty()) {
      result.Outcome = TOutcome::SolvedNonsense;
      result.Detail = Notes.Nonsense;
    } else if (!Findings.empty()) {
      result.Outcome = TOutcome::SolvedShowingRaw;
      result.Detail = Findings.front();
      if (Findings.size() > 1) result.Detail += "; " + Findings[1];
    } else if (!rawLog.empty()) {
      result.Outcome = TOutcome::SolvedShowingRaw;
      result.Detail = "log: " + rawLog;
    } else {
      result.Outcome = TOutcome::SolvedSane;
    }
    return result;
  }

  if (StartsWith(line, kNotValidLine)) {
    result.Outcome = TOutcome::SolvedNotValid;
    result.Detail = FirstProblem(LogLines);
    // A solution that a relation of one item spoils names that item in the
    // problem its verification states.
    const std::vector<std::string> problem = VerificationProblem(LogLines);
    if (result.Detail.empty()) result.Detail = Joined(problem, 0);
    if (Cause.Strict &&
        std::none_of(problem.begin(), problem.end(), [&Cause](const std::string& l) { return NamesCause(l, Cause); })) {
      result.Outcome = TOutcome::NotSolvedNamingOtherItem;
      result.Detail = "solution not valid, its problem naming no " + Cause.Item + ": " + result.Detail;
    }
    return result;
  }

  if (StartsWith(line, kNotSolvedLine)) {
    const std::vector<std::string> problem = ProblemLines(LogLines);
    bool named = false;
    bool cause = false;
    for (const std::string& l : problem) {
      if (NamesItem(l) && !NamesItemNumberZero(l)) named = true;
      if (NamesCause(l, Cause)) cause = true;
    }
    result.Outcome = named ? TOutcome::NotSolvedNamingItem : TOutcome::NotSolvedNamingNothing;
    result.Detail = FirstProblem(LogLines);
    if (Cause.Strict && named && !cause) {
      result.Outcome = TOutcome::NotSolvedNamingOtherItem;
      result.Detail = "names no " + Cause.Item + ": " + result.Detail;
    }
    const std::string unknown = UnknownItemNamed(problem, Notes);
    if (!unknown.empty()) {
      result.Outcome = TOutcome::NotSolvedNamingOtherItem;
      result.Detail = unknown;
    }
    if (!Notes.ZonesMeet && BlamesZonesJoining(LogLines)) {
      result.Outcome = TOutcome::NotSolvedNamingOtherItem;
      result.Detail = "blames fluid zones joining where no node joins two zones: " + result.Detail;
    }
    const std::string rawLog = RawLogLine(LogLines, BaselineLog);
    if (!rawLog.empty()) result.Detail += (result.Detail.empty() ? "" : " / ") + std::string("raw: ") + rawLog;
    return result;
  }

  result.Outcome = TOutcome::Crash;
  result.Detail = "the batch command's report is not understood: " + line;
  return result;
}

}  // namespace

TCaseResult ClassifyCase(const std::vector<std::string>& ReportBlock, const std::vector<std::string>& LogLines,
                         const TSolveNotes& Notes, const std::vector<std::string>& BaselineLog, const TCause& Cause) {
  TCaseResult result = ClassifyBatchBlock(ReportBlock, LogLines, Notes, BaselineLog, Cause);
  const bool sane = result.Outcome == TOutcome::SolvedSane;
  if (Cause.MustSolve && !sane && !IsFault(result.Outcome)) {
    result.Detail = std::string(OutcomeName(result.Outcome)) + (result.Detail.empty() ? "" : ": " + result.Detail);
    result.Outcome = TOutcome::ValidNotSolved;
  }
  return result;
}

}  // namespace corvane::sweep
