// field_sweep: edits the files the program reads, each edited file run the
// way the program meets it, and each outcome classified. See kFieldSweepUsage.
//
// The parts of a sweep:
// - fields: every numeric field of every record of the shipped example
//   systems, edited one at a time to the edges of its range, each edited file
//   solved by the batch command (RunBatch) in a fresh data folder of the
//   shipped tables and classified from the command's report, the system's log
//   and its results tables;
// - defaults: every field of the defaults file edited likewise, read as the
//   main window reads it at start-up, compared with the system reader on the
//   same field of a system file, and a new system drawn with the defaults read
//   saved, read back and solved;
// - report-options: every field of a report options file, read as the PDF
//   options window reads it;
// - relations: pairs and sets of fields of one item whose values are each
//   valid alone, several records at once, and pipes closed or turned round,
//   on systems built for them (field_sweep_bases.h).
// Every state the program accepts is saved with its own save and read back:
// after the load, and after the solve.
//
// The field maps come from writing each file again with every write recorded
// (field_sweep_map.h); a map is only used when its bytes are the bytes the
// program's own save writes. The edits are made in those bytes.
//
// Cases run in child processes, a shard of files per process, so that a
// crash or a hang ends one case, not the sweep: a child notes each case as it
// starts it, so the case a dead child was on is reported as the crash (or,
// killed by its time limit, the hang), and the rest of its shard runs again
// in a new child.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_solve.h"
#include "field_sweep_bases.h"
#include "field_sweep_cases.h"
#include "field_sweep_checks.h"
#include "field_sweep_drawing.h"
#include "field_sweep_map.h"
#include "field_sweep_outcome.h"
#include "network/batch_prompt.h"

namespace corvane::sweep {
namespace {

namespace fs = std::filesystem;

// Printed to standard output for --help and to standard error after a bad option. The names it
// lists for --parts are parsed with kPartNames and those for --fail-on with FailOnNames, so a name
// added or renamed there has to be changed here by hand. The same goes for the number ranges and
// defaults that ParseOptions sets.
constexpr const char* kFieldSweepUsage =
    "Usage: field_sweep [options]\n"
    "Edits the files the program reads and runs each edited file the way the program meets it; writes a\n"
    "Markdown report of the outcomes. Every state the program accepts is saved and read back.\n"
    "  --parts LIST        what to edit, comma-separated (default: fields):\n"
    "                        fields          every numeric field of every record of the example systems,\n"
    "                                        one at a time, each edited file solved by the batch command\n"
    "                        defaults        every field of the defaults file, read as at start-up and\n"
    "                                        compared with the system reader on the same field; a new\n"
    "                                        system drawn with the defaults read saved and solved\n"
    "                        report-options  every field of a report options file, read, saved, read back\n"
    "                        relations       pairs and sets of fields of one item, several records at once,\n"
    "                                        pipes closed or turned round, on systems built for them\n"
    "                        all             the four\n"
    "  --data DIR          the data folder whose ExampleSystems and ExampleSystemsCompressible are swept\n"
    "                      and whose FittingTables, PipeTables and FluidTables are copied fresh for each\n"
    "                      process (default: the data folder of the source tree)\n"
    "  --example NAME      only this example (its file name; may be given again)\n"
    "  --kind KIND         only records of this kind, as the report names them (may be given again)\n"
    "  --quick             the share CI runs: of the example systems only the first record of each kind,\n"
    "                      once in a liquid system and once in a gas system (the first in use: of each type\n"
    "                      of node, component, valve and pump); of the defaults and report options files\n"
    "                      every field, a code only from 0 to 7 (or to 3 past the code the file holds) and\n"
    "                      255, and the report options of a liquid system only; of the relations every\n"
    "                      pair and set, and every record of a kind at once given 0, -1 and nan (0 and -1\n"
    "                      for an integer, 0 and 1 for a boolean)\n"
    "  --stride N          only every Nth case, in the sweep's order (default 1)\n"
    "  --jobs N            processes solving at once (default 2)\n"
    "  --timeout S         seconds one case may take before it counts as a hang (default 30)\n"
    "  --shard N           cases per process (default 200)\n"
    "  --memory-limit MB   address space of each process (default 4096)\n"
    "  --report FILE       write the report here (default: standard output)\n"
    "  --list-findings     print one line per case of an outcome that is a fault (the file, the records,\n"
    "                      the fields and values edited, the outcome and what it showed) at the end\n"
    "  --work DIR          the folder the edited files are written in (default: /dev/shm, else the\n"
    "                      temporary folder); a folder of its own is made in it and removed at the end\n"
    "  --fail-on LIST      outcomes that make the exit status 1, comma-separated, from the faults\n"
    "                      unexpected-error, crash, hang, not-solved-naming-nothing (or another item than\n"
    "                      the cause), read-naming-nothing, refused-naming-nothing (or another item), raw,\n"
    "                      solved-nonsense, valid-not-solved, drawing-warning, defaults-taken-silently,\n"
    "                      saved-file-refused, saved-file-changed, and save-refused (listed for review);\n"
    "                      all: every fault (default: unexpected-error,crash,hang)\n"
    "  --list-fields       print the field map of each file and stop\n"
    "  --case FILE[:OFFSET:VALUE[,OFFSET:VALUE...]]\n"
    "                      run one case: the file's name as the report gives it, and the byte offset and\n"
    "                      value of each field edited (a real: 0, -1, 1e308, -1e308, 1e-300, 5e-324, nan,\n"
    "                      inf; an integer or a code); no edits: the file as saved\n"
    "  --keep DIR          with --case: keep the edited file and its log in DIR\n"
    "  --help              this text\n"
    "Exit status: 0 when no case ends in an outcome of --fail-on, 1 when one does, 2 for bad arguments\n"
    "or a file whose field map does not match its saved bytes.\n";

// ParseOptions parses this before it looks at the arguments and does not check the result, so each
// name has to be a key of FailOnNames: parsing stops at the first unknown name and would leave the
// rest of the list out without a message.
constexpr const char* kDefaultFailOn = "unexpected-error,crash,hang";
// These names are the document names in the report and the part before the first colon in --case,
// so they must hold no colon. CollectShard also splits them into stem and extension to name the
// files that --keep leaves.
constexpr const char* kDefaultsName = "ConfigOptions.defaults";
constexpr const char* kReportOptionsName = "Report.cvnrep";
constexpr const char* kGasReportOptionsName = "Report-gas.cvnrep";

// ---- Values ----

std::vector<std::string> ValuesOf(const TFileField& field) {
  // The values are kept as text, the form --case takes and the report can show; EncodeValue turns
  // them into bytes when the case runs. Their order fixes the case ids and which cases a stride
  // picks.
  std::vector<std::string> values;
  // Drops a value already in the list, so that limits that coincide do not make two equal cases. A
  // text field of capacity 255 gives 0, 1 and 255: the 256 is left out below and the second 255 is
  // dropped here.
  const auto add = [&values](const std::string& value) {
    if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
  };
  switch (field.Kind) {
    case TFieldKind::Real:
      for (const char* value : {"0", "-1", "1e308", "-1e308", "1e-300", "5e-324", "nan", "inf"}) add(value);
      break;
    case TFieldKind::Int32:
    case TFieldKind::UInt32:
      // Signed and unsigned fields share one list, because EncodeValue takes anything from INT_MIN
      // to UINT32_MAX. In an unsigned field -1 is stored as 4294967295 and INT_MIN as 2147483648.
      for (const long long value :
           {0LL, -1LL, 1LL, 2LL, 3LL, static_cast<long long>(INT_MAX), static_cast<long long>(INT_MIN)}) {
        add(std::to_string(value));
      }
      // One past what the field can count. The sum is made in long long, so a capacity of INT_MAX
      // does not overflow; with a capacity of 2 the result 3 is already in the list and add drops
      // it.
      if (field.Capacity > 0) add(std::to_string(static_cast<long long>(field.Capacity) + 1));
      break;
    case TFieldKind::Enum:
      // A code is one byte, so the whole range is tried: 256 cases for each such field, which is
      // why the quick mode uses QuickCodes for the files it sweeps field by field.
      for (int code = 0; code <= 255; ++code) add(std::to_string(code));
      break;
    case TFieldKind::Boolean:
      // The two proper values and two bytes that are neither, since the field takes a whole byte
      // in the file.
      for (const char* value : {"0", "1", "2", "255"}) add(value);
      break;
    case TFieldKind::TextLength:
      // The edges of the length byte: empty, one character, full, one too long, and the largest
      // the byte can hold. A capacity of 30 gives 0, 1, 30, 31 and 255.
      for (const int length : {0, 1, field.Capacity, field.Capacity + 1, 255}) {
        if (length <= 255) add(std::to_string(length));
      }
      break;
  }
  return values;
}

// The quick share of a code of the defaults and report options files: 0 to 7,
// or to three past the code the file holds, and 255.
std::vector<std::string> QuickCodes(const TFileField& field, const std::vector<std::uint8_t>& bytes) {
  // The held code is the single byte at the field's offset. A held 2 gives 0 to 7 and 255, nine
  // values; a held 10 gives 0 to 13 and 255, fifteen values.
  const int held = bytes[field.Offset];
  std::vector<std::string> values;
  for (int code = 0; code <= std::max(held + 3, 7); ++code) values.push_back(std::to_string(code));
  values.push_back("255");
  return values;
}

// Compares encoded bytes, not texts, so -1 in an unsigned field that holds 4294967295 counts as no
// change. Every edit of the case has to match. A case without edits returns false, because a built
// system compared with another system's baseline still has to run although nothing in it is
// edited.
bool EditChangesNothing(const TDocument& document, const TCase& c) {
  if (c.Edits.empty()) return false;
  for (const TEdit& edit : c.Edits) {
    const TFileField& field = document.Map.Fields[static_cast<std::size_t>(edit.Field)];
    std::vector<std::uint8_t> bytes;
    EncodeValue(field.Kind, edit.Value, bytes);
    if (!std::equal(bytes.begin(), bytes.end(),
                    document.Map.Bytes.begin() + static_cast<std::ptrdiff_t>(field.Offset))) {
      return false;
    }
  }
  return true;
}

// An empty list means no filter was given, so everything is wanted; otherwise the name has to
// match one entry exactly, upper and lower case included.
bool Wanted(const std::vector<std::string>& names, const std::string& name) {
  return names.empty() || std::find(names.begin(), names.end(), name) != names.end();
}

// True for the documents whose bytes are themselves a system file. Only these are handed to the
// batch command as they stand, loaded again when the solve step did not run, and given the edited
// record's item as their cause.
bool IsSystem(const TDocument& document) {
  return document.Kind == TDocumentKind::Example || document.Kind == TDocumentKind::Built;
}

// The records the quick mode edits: of each group, in a liquid system and in a
// gas system, the first record in use over all the examples (the first
// record when none is). Per document, whether each field is one of them.
std::vector<std::vector<bool>> QuickFields(const std::vector<TDocument>& documents) {
  // A document of -1 marks a group of which no field has been seen yet; InUse tells whether the
  // record chosen so far may still be replaced.
  struct TChoice {
    int Document = -1;
    int Record = -1;
    bool InUse = false;
  };
  std::map<std::string, TChoice> chosen;
  const auto groupOf = [&documents](std::size_t d, const TFileField& field) {
    // The suffix keeps liquid and gas systems apart, so a group found in both is edited once in
    // each.
    return field.QuickGroup + (documents[d].Gas ? " in a gas system" : " in a liquid system");
  };
  for (std::size_t d = 0; d < documents.size(); ++d) {
    if (documents[d].Kind != TDocumentKind::Example) continue;
    for (const TFileField& field : documents[d].Map.Fields) {
      TChoice& choice = chosen[groupOf(d, field)];
      // The first record seen is taken as a stopgap and gives way once, to the first record in
      // use. With records 1 and 2 not in use and 3 and 4 in use, the choice goes from 1 to 3 and
      // stays there.
      if (choice.Document < 0 || (!choice.InUse && field.InUse)) {
        choice = TChoice{static_cast<int>(d), field.RecordNumber, field.InUse};
      }
    }
  }
  std::vector<std::vector<bool>> take(documents.size());
  // A second pass, because a choice can still change until the last example has been read. The
  // flags run parallel to the document's fields; a document of another kind keeps an empty list,
  // so callers must skip it before indexing.
  for (std::size_t d = 0; d < documents.size(); ++d) {
    if (documents[d].Kind != TDocumentKind::Example) continue;
    for (const TFileField& field : documents[d].Map.Fields) {
      const TChoice& choice = chosen[groupOf(d, field)];
      take[d].push_back(choice.Document == static_cast<int>(d) && choice.Record == field.RecordNumber);
    }
  }
  return take;
}

// ---- One shard in a child process ----

std::string CaseFileName(int id, const char* extension = ".cvn") {
  // Pads the id to seven digits: 42 becomes c0000042.cvn. The leading c is what CaseIdOfFileName
  // looks for when it turns the batch command's report back into case ids.
  char name[32];
  std::snprintf(name, sizeof name, "c%07d", id);
  return name + std::string(extension);
}

// The case's file name with another first letter: prefix t and id 42 give t0000042.cvn.
// CaseIdOfFileName answers -1 for such a name, so a twin or a file saved for reading back is not
// mistaken for the case's own file.
std::string ScratchFileName(char prefix, int id, const char* extension) {
  std::string name = CaseFileName(id, extension);
  name[0] = prefix;
  return name;
}

// Undoes CaseFileName and ignores any folder in front. The conversion is decimal and stops at the
// dot, so c0000042.cvn gives 42 in spite of its leading zeros; a name that does not begin with c
// gives -1.
int CaseIdOfFileName(const std::string& name) {
  const std::string file = fs::path(name).filename().string();
  return file.size() > 1 && file[0] == 'c' ? std::atoi(file.c_str() + 1) : -1;
}

// The results and cells files separate fields by tabs and records by line ends, so free text has
// to lose both before it is written. Each such character becomes one blank.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// Writes straight to the descriptor, past any stream buffer, so what a child has noted is in the
// file even if the child is killed the next moment. A short write is continued from where it
// stopped; on an error the rest is given up without a message.
void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// The temporary stream closes at the end of the statement, so the file is complete before the next
// step opens it.
void WriteBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that does not exist gives no lines. CollectShard relies on that: a child that died leaves
// no results file, and each of its cases then counts as unfinished. A carriage return before the
// line end is removed.
std::vector<std::string> ReadLinesOf(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The report of the batch command as it is written: each "Solving" line
// tells which case runs now, restarts the case's time limit and is noted in
// the progress file, so that the parent knows which case a dead child was
// solving.
class TReportWatcher : public std::streambuf {
 public:
  // No put area is set up, so every character written reaches overflow or xsputn at once and a
  // line is seen the moment it ends. The descriptor is borrowed from the child, not closed here.
  TReportWatcher(int progressFd, int timeoutSeconds) : progressFd_(progressFd), timeoutSeconds_(timeoutSeconds) {}
  const std::string& Text() const { return text_; }
  int CurrentCase() const { return current_; }

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return c;
    text_.push_back(static_cast<char>(c));
    // Only a finished line is looked at, since the batch command may write one line in several
    // pieces.
    if (c == '\n') {
      LineEnded();
      line_.clear();
    } else {
      line_.push_back(static_cast<char>(c));
    }
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    // The cast keeps a byte of 0xFF as 255; passed on as a signed char it would be -1, the
    // end-of-file mark, and overflow would drop it.
    for (std::streamsize i = 0; i < n; ++i) overflow(static_cast<unsigned char>(s[i]));
    return n;
  }

 private:
  void LineEnded() {
    static constexpr const char* kSolving = "Solving ";
    // A search limited to position 0, which makes it a test of how the line begins; the word
    // further on in a line does not count.
    if (line_.rfind(kSolving, 0) != 0) return;
    current_ = CaseIdOfFileName(line_.substr(std::strlen(kSolving)));
    ::alarm(static_cast<unsigned>(timeoutSeconds_));
    // Noted as soon as the line ends, ahead of whatever the batch command does next with the file,
    // so a death during the solve finds this id as the last line of the progress file.
    WriteAll(progressFd_, std::to_string(current_) + "\n");
  }

  int progressFd_;
  int timeoutSeconds_;
  std::string text_;
  std::string line_;
  // Stays -1 until the first "Solving" line; the solve step tests for it before using the value as
  // an index.
  int current_ = -1;
};

// Ids are positions in the sweep's list of cases. The folder is the child's working directory and
// holds all it hands back; the parent removes it once CollectShard has read it.
struct TShard {
  std::vector<int> Cases;
  fs::path Folder;
};

void CopyTables(const fs::path& from, const fs::path& to) {
  for (const char* folder : {"FittingTables", "PipeTables", "FluidTables"}) {
    fs::copy(from / folder, to / folder, fs::copy_options::recursive);
  }
}

// One line per cell, key and cell parted by a tab. Both pass through OneLine, so the first tab in
// a line is the separator ReadCells splits at.
void WriteCells(const fs::path& file, const TTableCells& cells) {
  std::ofstream out(file, std::ios::binary);
  for (const auto& [key, cell] : cells) out << OneLine(key) << '\t' << OneLine(cell) << '\n';
}

TTableCells ReadCells(const fs::path& file) {
  TTableCells cells;
  for (const std::string& line : ReadLinesOf(file)) {
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) cells[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return cells;
}

// For a system that is its own baseline BaselineOf is its own index; a built variant gives the
// index of the system it was derived from, so its tables are compared with that one's.
const TDocument& BaselineDocument(const TSweep& sweep, const TDocument& document) {
  return sweep.Documents[static_cast<std::size_t>(document.BaselineOf)];
}

// The item a refusal or a failed solve of the case must name.
TCause CauseOf(const TSweep& sweep, const TCase& c) {
  // A relation brings its own cause, even an empty one. Without a relation a cause is known only
  // for a system file with exactly one edit: the item of the edited record. Baselines and the
  // cases of the defaults file get an empty cause.
  if (c.Relation >= 0) return sweep.Relations[static_cast<std::size_t>(c.Relation)].Cause;
  const TDocument& document = sweep.Documents[static_cast<std::size_t>(c.Document)];
  TCause cause;
  if (IsSystem(document) && c.Edits.size() == 1) {
    cause.Item = ItemOfRecord(document.Map.Fields[static_cast<std::size_t>(c.Edits.front().Field)].Record);
  }
  return cause;
}

// The defaults file's edit made in the same fields of the system file of its
// twin; empty when no edited field is in it.
std::vector<std::uint8_t> TwinBytes(const TDocument& document, const TCase& c) {
  // Starts from the unedited twin, so an edit is the only difference between the two. The value is
  // encoded for the twin's field and put at the twin's offset, which differs from the offset in
  // the defaults file.
  std::vector<std::uint8_t> bytes = document.Twin.Bytes;
  bool any = false;
  for (const TEdit& edit : c.Edits) {
    const int twin = document.TwinField[static_cast<std::size_t>(edit.Field)];
    if (twin < 0) continue;
    const TFileField& field = document.Twin.Fields[static_cast<std::size_t>(twin)];
    std::vector<std::uint8_t> value;
    EncodeValue(field.Kind, edit.Value, value);
    std::copy(value.begin(), value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(field.Offset));
    any = true;
  }
  // Empty bytes tell the caller to write no twin file and to pass an empty path. The unedited
  // baseline ends here too, as it has no edit to carry over.
  if (!any) bytes.clear();
  return bytes;
}

// One result line: id, outcome, detail, and the save's finding.
std::string ResultLine(int id, const TCaseResult& result) {
  // Six fields parted by tabs, in the order CollectShard reads them. Outcomes are written as their
  // numbers, which both sides agree on because the child is a fork of the parent.
  return std::to_string(id) + '\t' + std::to_string(static_cast<int>(result.Outcome)) + '\t' + OneLine(result.Detail) +
         '\t' + (result.SaveFault ? "1" : "0") + '\t' + std::to_string(static_cast<int>(result.Save)) + '\t' +
         OneLine(result.SaveDetail) + '\n';
}

// The ids of the pipes and nodes of a system as the person has it.
void NoteItemIds(const TNetwork& network, TSolveNotes& notes) {
  // Asking for the node after 0 gives the first one, and a result of 0 or less ends the walk.
  // Pipes are numbered from 1 up to and including kMaxPipes, with gaps, so each number is tested
  // for use.
  for (int node = network.GetNextNodeId(0); node > 0; node = network.GetNextNodeId(node)) notes.NodeIds.insert(node);
  for (int pipe = 1; pipe <= kMaxPipes; ++pipe) {
    if (network.PipeSet.IsPipeUsed(pipe)) notes.PipeIds.insert(pipe);
  }
}

// The worse of two outcomes of one case: a fault before anything else, then
// the more severe.
TOutcome Worse(TOutcome a, TOutcome b) {
  // A lower Severity number is the more severe outcome. On a tie the first argument is returned,
  // so callers that compare the result with one of the arguments depend on the order in which they
  // pass them.
  if (IsFault(a) != IsFault(b)) return IsFault(a) ? a : b;
  return Severity(a) <= Severity(b) ? a : b;
}

// Runs a whole shard in a forked copy of the sweep, so nothing changed in memory here reaches the
// parent; the only way back is through files in the shard's folder. All results are written in one
// go at the very end, so a death at any stage loses those of the whole shard, and the parent runs
// its remaining cases again.
[[noreturn]] void RunShardInChild(const TSweep& sweep, const TShard& shard) {
  const TSweepOptions& options = sweep.Options;
  // A sweep that is stopped takes its children with it.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // Caps the address space so that a count edited to a huge value makes an allocation fail in this
  // process instead of using up the machine. The cast comes before the multiplication, which keeps
  // 4096 * 1024 * 1024 out of int arithmetic.
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(options.MemoryLimitMb) * 1024 * 1024;
  setrlimit(RLIMIT_AS, &limit);
  // Up to the first case: the folder, the tables and the files.
  ::alarm(static_cast<unsigned>(options.TimeoutSeconds));
  std::error_code ec;
  fs::create_directories(shard.Folder / "data", ec);
  CopyTables(options.DataFolder, shard.Folder / "data");
  // The tables are copied before this because the data folder and the shard's folder may be given
  // as relative paths. From here on every file name is relative to the shard's folder. Status 3
  // reaches the parent as a child that ended before reporting.
  if (::chdir(shard.Folder.c_str()) != 0) _exit(3);
  // One id per line, and the last line is the one that counts. The descriptor stays open for the
  // whole shard and the watcher writes through it too.
  const int progress = ::open("progress", O_WRONLY | O_CREAT | O_TRUNC, 0600);

  // What each case gives before the batch command: its file written, and
  // read, saved and read back as the program would; a defaults file read at
  // start-up and a new system drawn with it; a report options file read.
  std::vector<std::string> arguments = {"--threads", "1", "--data-dir", "data", "--"};
  // Three stores keyed by case id: outcomes reached without the batch command, the finding of
  // saving and reading back, and what the solve step saw. An entry in notes also records that the
  // solve step ran for that case, which the later loop over unsolved systems tests.
  std::map<int, TCaseResult> before;
  std::map<int, TSaveFinding> saves;
  std::map<int, TSolveNotes> notes;
  for (const int id : shard.Cases) {
    ::alarm(static_cast<unsigned>(options.TimeoutSeconds));
    // Has to come before any work on the case, otherwise a crash in it would be blamed on the case
    // before.
    WriteAll(progress, std::to_string(id) + "\n");
    const TCase& c = sweep.Cases[static_cast<std::size_t>(id)];
    const TDocument& document = sweep.Documents[static_cast<std::size_t>(c.Document)];
    const std::vector<std::uint8_t> bytes = CaseBytes(document, c);
    switch (document.Kind) {
      case TDocumentKind::Example:
      case TDocumentKind::Built:
        WriteBytes(CaseFileName(id), bytes);
        // A system file is only written here; RunBatch solves all of the shard's systems in one
        // call after the loop.
        arguments.push_back(CaseFileName(id));
        break;
      case TDocumentKind::Defaults: {
        WriteBytes(CaseFileName(id, ".defaults"), bytes);
        const std::vector<std::uint8_t> twin = TwinBytes(document, c);
        if (!twin.empty()) WriteBytes(ScratchFileName('t', id, ".cvn"), twin);
        // The new system is saved under the case's own file name, not a scratch name, so when the
        // batch command solves it CaseIdOfFileName leads back to this case.
        const TDefaultsCaseResult defaults = RunDefaultsCase(
            CaseFileName(id, ".defaults"), twin.empty() ? fs::path() : fs::path(ScratchFileName('t', id, ".cvn")),
            ScratchFileName('r', id, ".defaults"), CaseFileName(id));
        TCaseResult& result = before[id];
        result.Outcome = defaults.Outcome;
        result.Detail = defaults.Detail;
        saves[id] = defaults.Save;
        // The saved system goes to the batch command unless reading the defaults already ended in
        // an unexpected error. With no solve to follow, SolvedSane cannot stand as the outcome, so
        // it becomes ReadKept.
        if (defaults.NewSystemSaved && defaults.Outcome != TOutcome::UnexpectedError) {
          arguments.push_back(CaseFileName(id));
        } else if (result.Outcome == TOutcome::SolvedSane) {
          result.Outcome = TOutcome::ReadKept;
        }
        break;
      }
      case TDocumentKind::ReportOptions:
        WriteBytes(CaseFileName(id, ".cvnrep"), bytes);
        before[id] =
            RunReportOptionsCase(CaseFileName(id, ".cvnrep"), document.Gas, ScratchFileName('r', id, ".cvnrep"));
        break;
    }
  }

  // Collects the report's text and tells the solve step, which gets no file name, which case it is
  // working on.
  TReportWatcher watcher(progress, options.TimeoutSeconds);
  std::ostream out(&watcher);
  std::ostringstream err;
  // The solve itself, then what a solved system shows, and the state after
  // it saved and read back.
  const TBatchSolveStep solve = [&](TNetwork& network, bool& solved, bool& solutionOk, ILogSink& log,
                                    ILogSink& privateLog, IPrompt& prompt) {
    // The report's latest "Solving" line names the case. That holds because the batch command is
    // run with one thread, so no second system can have started in between.
    const int id = watcher.CurrentCase();
    // Taken before the solve, so the ids are there for the classification even if the solve
    // throws.
    if (id >= 0 && static_cast<std::size_t>(id) < sweep.Cases.size()) NoteItemIds(network, notes[id]);
    SolveNetworkForBatch(network, solved, solutionOk, log, privateLog, prompt);
    if (id < 0 || static_cast<std::size_t>(id) >= sweep.Cases.size()) return;
    const TCase& c = sweep.Cases[static_cast<std::size_t>(id)];
    const TDocument& document = sweep.Documents[static_cast<std::size_t>(c.Document)];
    const TDocument& baseline = BaselineDocument(sweep, document);
    TSolveNotes& note = notes[id];
    note.ZonesMeet = FluidZonesMeet(network);
    std::unique_ptr<TNetwork> copy;
    // Placed before the test for solved, so a system that failed to solve is saved and read back
    // as well. The copy that was read back is used for the independent check further down.
    const TSaveFinding saved = SaveAndReadBack(network, ScratchFileName('a', id, ".cvn"), "after the solve", &copy);
    // The first fault found for a case is kept; a fault from reading the defaults is not replaced
    // by one after the solve.
    if (saved.Fault && !saves[id].Fault) saves[id] = saved;
    if (!solved) return;
    const TTableCells cells = ReadResultTables(network);
    note.Nonsense = SolvedNonsense(network);
    // A baseline leaves its tables and the result of the independent check in files. The parent
    // reads them into the document, and children forked later inherit them as the values to
    // compare with.
    if (c.Baseline) {
      WriteCells("cells-" + std::to_string(id), cells);
      // Gives the reason the check could not be made or did not hold. An empty text is written as
      // "holds", the exact word CollectShard looks for, so none of the other texts may be that
      // word.
      const std::string check = !copy ? "the solved system was not read back"
                                : !IndependentCheckApplies(*copy)
                                    ? "not a liquid system of one fluid zone"
                                    : IndependentCheckFailure(*copy, network.MatrixEquations.MinFlowTermsAccuracy_kgs);
      std::ofstream("check-" + std::to_string(id), std::ios::binary) << (check.empty() ? "holds" : OneLine(check));
      return;
    }
    // The edited value is passed only when there is exactly one edit; with several, no single
    // value stands for the case.
    note.Raw = RawFindings(cells, baseline.BaselineCells, c.Edits.size() == 1 ? c.Edits.front().Value : "", 3);
    // The independent check counts against an edited system only if the baseline passed it and
    // nothing else was found. Otherwise a system the check never held for would be reported
    // because of its edit.
    if (note.Nonsense.empty() && copy && baseline.IndependentCheck && IndependentCheckApplies(*copy)) {
      note.Nonsense = IndependentCheckFailure(*copy, network.MatrixEquations.MinFlowTermsAccuracy_kgs);
    }
  };
  // A death from here on before the first "Solving" line names no case.
  WriteAll(progress, "-1\n");
  // The list starts with five fixed arguments, from "--threads" to "--"; only a sixth means there
  // is a file to solve. A shard of nothing but report options skips the batch command.
  if (arguments.size() > 5) RunBatch(arguments, out, err, solve);

  // A system the batch command read but did not solve: its state after the
  // load saved and read back, and the ids of its items.
  for (const int id : shard.Cases) {
    const TCase& c = sweep.Cases[static_cast<std::size_t>(id)];
    // An entry in notes means the solve step already ran and saved the system, so only systems
    // that never reached it are loaded here.
    if (!IsSystem(sweep.Documents[static_cast<std::size_t>(c.Document)]) || notes.count(id) > 0) continue;
    ::alarm(static_cast<unsigned>(options.TimeoutSeconds));
    WriteAll(progress, std::to_string(id) + "\n");
    TNetwork network;
    TBatchPrompt prompt;
    bool loaded = false;
    try {
      loaded = network.LoadSystemFile(CaseFileName(id), prompt);
    } catch (const std::exception&) {
      // The batch command reported it.
    }
    // A file the reader refused has no state to save; its outcome comes from the batch command's
    // report alone.
    if (!loaded) continue;
    NoteItemIds(network, notes[id]);
    // Uses another prefix than the save after the solve, so neither file takes the place of the
    // other.
    saves[id] = SaveAndReadBack(network, ScratchFileName('s', id, ".cvn"), "after the load");
  }

  // A system whose edit changes what the drawing shows, drawn as the drawing
  // view draws it once the file is opened.
  std::map<int, std::string> drawn;
  for (const int id : shard.Cases) {
    const TCase& c = sweep.Cases[static_cast<std::size_t>(id)];
    const TDocument& document = sweep.Documents[static_cast<std::size_t>(c.Document)];
    // Report options hold no system, and without a drawing to make there is nothing to test.
    // Baselines drop out below, as they have no edit that could change the drawing.
    if (!SweepDraws() || document.Kind == TDocumentKind::ReportOptions) continue;
    const bool changes = std::any_of(c.Edits.begin(), c.Edits.end(), [&document](const TEdit& edit) {
      return ChangesTheDrawing(document.Map.Fields[static_cast<std::size_t>(edit.Field)]);
    });
    // The new system of a defaults case exists only if it was saved, so the file is looked for
    // before it is loaded.
    if (!changes || !fs::exists(CaseFileName(id))) continue;
    ::alarm(static_cast<unsigned>(options.TimeoutSeconds));
    WriteAll(progress, std::to_string(id) + "\n");
    TNetwork network;
    TBatchPrompt prompt;
    try {
      // An empty text means the drawing gave no warning. A system that does not load gets no entry
      // at all.
      if (network.LoadSystemFile(CaseFileName(id), prompt)) drawn[id] = DrawingWarnings(network);
    } catch (const std::exception& e) {
      // Caught and kept as this case's finding; left to escape, the error would end the child and
      // cost the whole shard its results.
      drawn[id] = std::string("an error escaped the drawing: ") + e.what();
    }
  }
  ::alarm(0);

  // The report's block of each file, from its "Solving" line to the next.
  std::map<int, std::vector<std::string>> blocks;
  {
    std::istringstream report(watcher.Text());
    int current = -1;
    for (std::string line; std::getline(report, line);) {
      // "Solving " is eight characters long, so the name starts at position 8. The "Systems: "
      // line opens the closing summary and must not be counted to the last file's block.
      if (line.rfind("Solving ", 0) == 0) current = CaseIdOfFileName(line.substr(8));
      if (line.rfind("Systems: ", 0) == 0) current = -1;
      if (current >= 0) blocks[current].push_back(line);
    }
  }
  std::string results;
  for (const int id : shard.Cases) {
    const TCase& c = sweep.Cases[static_cast<std::size_t>(id)];
    const TDocument& document = sweep.Documents[static_cast<std::size_t>(c.Document)];
    TCaseResult result;
    const auto solvedBlock = blocks.find(id);
    // A block exists only for files the batch command got to. The log stands next to the file
    // under the same stem, c0000042.log for case 42.
    if (solvedBlock != blocks.end()) {
      fs::path logFile = CaseFileName(id);
      logFile.replace_extension(".log");
      result = ClassifyCase(solvedBlock->second, ReadLinesOf(logFile), notes[id],
                            BaselineDocument(sweep, document).BaselineLog, CauseOf(sweep, c));
    }
    const auto early = before.find(id);
    if (early != before.end()) {
      // Joins the two halves of a defaults case. Without a solve the early outcome stands alone.
      // If the early outcome is SolvedSane, meaning nothing was found while reading, the solve
      // decides. Otherwise the worse one wins, and when that is the early one the solve's outcome
      // is kept in the detail.
      if (solvedBlock == blocks.end()) {
        result = early->second;
      } else if (early->second.Outcome != TOutcome::SolvedSane) {
        const TOutcome worse = Worse(early->second.Outcome, result.Outcome);
        if (worse == early->second.Outcome) {
          const std::string solveSaid =
              std::string(OutcomeName(result.Outcome)) + (result.Detail.empty() ? "" : ": " + result.Detail);
          result.Outcome = early->second.Outcome;
          result.Detail = early->second.Detail + " (the new system: " + solveSaid + ")";
        }
      }
    }
    const auto drawing = drawn.find(id);
    // A drawing warning takes over only where it is worse than the outcome so far; a crash-like or
    // more severe finding stays on top. The outcome it replaces is put in brackets in the detail
    // so it is not lost.
    if (drawing != drawn.end() && !drawing->second.empty() &&
        Worse(result.Outcome, TOutcome::DrawnWithWarning) == TOutcome::DrawnWithWarning) {
      result.Detail = drawing->second + " (" + OutcomeName(result.Outcome) +
                      (result.Detail.empty() ? "" : ": " + result.Detail) + ")";
      result.Outcome = TOutcome::DrawnWithWarning;
    }
    // The save's finding travels beside the outcome, not in its place, so one case can report
    // both. A fault already set by the classification is kept.
    const TSaveFinding& save = saves[id];
    if (save.Fault && !result.SaveFault) {
      result.SaveFault = true;
      result.Save = save.Outcome;
      result.SaveDetail = save.Detail;
    }
    results += ResultLine(id, result);
  }
  const int fd = ::open("results", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  WriteAll(fd, results);
  ::close(fd);
  // Ends the process without running the exit handlers or flushing the streams it shares a copy of
  // with the parent. Returning would carry on the parent's loop in the child.
  _exit(0);
}

// ---- The parent: shards, children and what they leave ----

std::string SignalName(int signal) {
  // For signal 11 on Linux this gives "signal 11 (Segmentation fault)"; a signal without a
  // description is given by its number alone.
  const char* name = strsignal(signal);
  return "signal " + std::to_string(signal) + (name != nullptr ? std::string(" (") + name + ")" : std::string());
}

// Marks the case as done, which keeps it from being run again. The save's finding is left
// untouched, so CollectShard fills that in afterwards.
void Record(TSweep& sweep, int id, TOutcome outcome, const std::string& detail) {
  TCaseResult& result = sweep.Results[static_cast<std::size_t>(id)];
  result.Outcome = outcome;
  result.Detail = detail;
  sweep.Done[static_cast<std::size_t>(id)] = true;
}

// Reads what a child left; gives the cases to run again.
std::vector<int> CollectShard(TSweep& sweep, const TShard& shard, int status) {
  for (const std::string& line : ReadLinesOf(shard.Folder / "results")) {
    std::istringstream fields(line);
    std::string id;
    std::string outcome;
    std::string detail;
    std::string saveFault;
    std::string save;
    std::string saveDetail;
    // The fields come in the order ResultLine writes them. The last is read to the end of the
    // line.
    std::getline(fields, id, '\t');
    std::getline(fields, outcome, '\t');
    std::getline(fields, detail, '\t');
    std::getline(fields, saveFault, '\t');
    std::getline(fields, save, '\t');
    std::getline(fields, saveDetail);
    const int caseId = std::stoi(id);
    Record(sweep, caseId, static_cast<TOutcome>(std::stoi(outcome)), detail);
    TCaseResult& result = sweep.Results[static_cast<std::size_t>(caseId)];
    result.SaveFault = saveFault == "1";
    result.Save = static_cast<TOutcome>(std::stoi(save));
    result.SaveDetail = saveDetail;
  }
  for (const int id : shard.Cases) {
    if (!sweep.Done[static_cast<std::size_t>(id)]) continue;
    const TCase& c = sweep.Cases[static_cast<std::size_t>(id)];
    TDocument& document = sweep.Documents[static_cast<std::size_t>(c.Document)];
    fs::path log = shard.Folder / CaseFileName(id);
    log.replace_extension(".log");
    // A document can have two baselines, its bytes as saved and as shipped. Only the saved one is
    // stored for comparison, because the edits are made in those bytes.
    if (c.Baseline && !c.Shipped) {
      document.BaselineCells = ReadCells(shard.Folder / ("cells-" + std::to_string(id)));
      document.BaselineLog = ReadLinesOf(log);
      const std::vector<std::string> check = ReadLinesOf(shard.Folder / ("check-" + std::to_string(id)));
      // True only for a file of the single line "holds". If the baseline was not solved the file
      // is missing, the list is empty and the check is not asked of the edited cases.
      document.IndependentCheck = check.size() == 1 && check.front() == "holds";
      document.IndependentCheckNote = check.empty() ? "the baseline was not solved" : check.front();
    }
    if (!sweep.Options.Keep.empty()) {
      // Case 57 of Report.cvnrep is kept as Report-case57.cvnrep. The copies below report into an
      // error code that is not looked at, so a file the case did not produce, such as a log, is
      // simply not copied.
      const std::string stem =
          fs::path(document.Name).stem().string() + (c.Baseline ? "-as-saved" : "-case" + std::to_string(id));
      const std::string extension = fs::path(document.Name).extension().string();
      std::error_code ec;
      fs::create_directories(sweep.Options.Keep, ec);
      const char* caseExtension = document.Kind == TDocumentKind::Defaults        ? ".defaults"
                                  : document.Kind == TDocumentKind::ReportOptions ? ".cvnrep"
                                                                                  : ".cvn";
      fs::copy_file(shard.Folder / CaseFileName(id, caseExtension), sweep.Options.Keep / (stem + extension),
                    fs::copy_options::overwrite_existing, ec);
      if (document.Kind == TDocumentKind::Defaults) {
        fs::copy_file(shard.Folder / CaseFileName(id), sweep.Options.Keep / (stem + "-new-system.cvn"),
                      fs::copy_options::overwrite_existing, ec);
      }
      fs::copy_file(log, sweep.Options.Keep / (stem + ".log"), fs::copy_options::overwrite_existing, ec);
    }
  }
  std::vector<int> again;
  // The child writes its results in one go, so after a death this is normally the whole shard.
  for (const int id : shard.Cases) {
    if (!sweep.Done[static_cast<std::size_t>(id)]) again.push_back(id);
  }
  if (again.empty()) return again;
  // The child died: the case it was on is the one that ended it.
  const std::vector<std::string> progress = ReadLinesOf(shard.Folder / "progress");
  int culprit = progress.empty() ? -1 : std::atoi(progress.back().c_str());
  std::string what;
  TOutcome outcome = TOutcome::Crash;
  if (WIFSIGNALED(status)) {
    what = SignalName(WTERMSIG(status));
    // SIGALRM comes from the time limit that each case and stage sets anew, and its default action
    // kills the child. That makes it a hang; any other signal is a crash.
    if (WTERMSIG(status) == SIGALRM) {
      outcome = TOutcome::Hang;
      what = "no outcome within " + std::to_string(sweep.Options.TimeoutSeconds) + " s";
    }
  } else {
    what = "the process ended with status " + std::to_string(WEXITSTATUS(status)) + " before reporting";
  }
  // The last line is -1, or there is none, when the child died between its own steps and not on a
  // known case. A shard of several is handed back whole for RunCases to split; with one case left
  // there is no doubt which it was.
  if (culprit < 0) {
    // Before its first case: only a shard of one case tells which.
    if (again.size() > 1) return again;
    culprit = again.front();
    what += ", before the batch command started";
  }
  Record(sweep, culprit, outcome, what);
  // The case that ended the child is settled and taken out, so each rerun is at least one case
  // shorter and the loop comes to an end.
  again.erase(std::remove(again.begin(), again.end(), culprit), again.end());
  return again;
}

void RunCases(TSweep& sweep, const std::vector<int>& ids, const char* phase) {
  std::deque<std::vector<int>> queue;
  const std::size_t size = static_cast<std::size_t>(std::max(1, sweep.Options.ShardSize));
  // Cuts the ids into shards in order: 450 ids with a size of 200 give 200, 200 and 50.
  for (std::size_t at = 0; at < ids.size(); at += size) {
    queue.emplace_back(ids.begin() + static_cast<std::ptrdiff_t>(at),
                       ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), at + size)));
  }
  std::map<pid_t, TShard> running;
  const auto start = std::chrono::steady_clock::now();
  auto lastNote = start;
  std::size_t done = 0;
  // A shard whose child died before its first case runs again one case at a time.
  std::map<std::vector<int>, int> deaths;
  while (!queue.empty() || !running.empty()) {
    while (static_cast<int>(running.size()) < sweep.Options.Jobs && !queue.empty()) {
      TShard shard;
      shard.Cases = std::move(queue.front());
      queue.pop_front();
      // The counter belongs to the sweep and not to this call, so the baselines, the edits and
      // every rerun get a folder name that was not used before.
      shard.Folder = sweep.WorkFolder / ("shard" + std::to_string(sweep.ShardsMade++));
      // A fork copies the unwritten contents of the streams. Flushing first keeps the same text
      // from coming out twice.
      std::cout.flush();
      std::cerr.flush();
      const pid_t pid = ::fork();
      // Does not return in the child, so everything below runs in the parent only.
      if (pid == 0) RunShardInChild(sweep, shard);
      if (pid < 0) {
        std::perror("field_sweep: fork");
        std::exit(2);
      }
      running.emplace(pid, std::move(shard));
    }
    int status = 0;
    // Waits for whichever child ends first, so one slow shard does not hold up the starting of
    // others. An interrupted wait is simply repeated.
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) continue;
    const auto it = running.find(pid);
    if (it == running.end()) continue;
    const TShard shard = std::move(it->second);
    running.erase(it);
    std::vector<int> again = CollectShard(sweep, shard, status);
    // Counts only cases with an outcome, so the progress line does not count the cases of a rerun
    // twice.
    done += shard.Cases.size() - again.size();
    if (!again.empty() && again.size() == shard.Cases.size()) {
      // Died before any case: split it so that the next deaths name one.
      const int times = ++deaths[again];
      if (times > 2 && again.size() == 1) {
        Record(sweep, again.front(), TOutcome::Crash, "the process died before the case started, three times");
        again.clear();
        ++done;
      } else {
        // A shard of 200 becomes two of 100, and one of 25 becomes 12 and 13. The second half is
        // pushed first so that the first half ends up at the front and the cases keep their order.
        const std::size_t half = std::max<std::size_t>(1, again.size() / 2);
        queue.emplace_front(again.begin() + static_cast<std::ptrdiff_t>(half), again.end());
        queue.emplace_front(again.begin(), again.begin() + static_cast<std::ptrdiff_t>(half));
        if (queue.front().empty()) queue.pop_front();
        again.clear();
      }
    }
    // Reruns go to the front of the queue, ahead of shards not yet started.
    if (!again.empty()) queue.push_front(std::move(again));
    std::error_code ec;
    // Done only now that CollectShard has read the folder. Removing it at once keeps the disk use
    // to about the shards running, which matters when the work folder is in shared memory.
    fs::remove_all(shard.Folder, ec);
    const auto now = std::chrono::steady_clock::now();
    // Looked at only when a child ends, and at most once in ten seconds. With 500 of 2000 cases
    // done after 10 s the rate is 50 a second and 30 s are left; the lower bound of 1e-3 keeps the
    // divisions from dividing by zero.
    if (now - lastNote > std::chrono::seconds(10)) {
      lastNote = now;
      const double seconds = std::chrono::duration<double>(now - start).count();
      const double rate = done / std::max(seconds, 1e-3);
      std::fprintf(stderr, "field_sweep: %s: %zu of %zu cases, %.0f a second, about %.0f s left\n", phase, done,
                   ids.size(), rate, (ids.size() - done) / std::max(rate, 1e-3));
    }
  }
}

// ---- Setting up ----

bool TakeNumber(const std::vector<std::string>& args, std::size_t& i, long low, long high, long& value) {
  // Moves i on to the value even when the value is then refused; the caller stops with an error in
  // that case. The whole text has to be a number. An empty text reads as 0, which is refused
  // because every caller's lower bound is at least 1.
  if (i + 1 >= args.size()) return false;
  char* end = nullptr;
  value = std::strtol(args[++i].c_str(), &end, 10);
  return *end == '\0' && value >= low && value <= high;
}

// One name may stand for several outcomes, for example a failed solve that names nothing and one
// that names the wrong item. Built on first use and shared by the parser for single names and for
// "all".
const std::map<std::string, std::vector<TOutcome>>& FailOnNames() {
  static const std::map<std::string, std::vector<TOutcome>> names = {
      {"unexpected-error", {TOutcome::UnexpectedError}},
      {"crash", {TOutcome::Crash}},
      {"hang", {TOutcome::Hang}},
      {"not-solved-naming-nothing", {TOutcome::NotSolvedNamingNothing, TOutcome::NotSolvedNamingOtherItem}},
      {"read-naming-nothing", {TOutcome::ReadRefusedNamingNothing}},
      {"refused-naming-nothing", {TOutcome::RefusedNamingNothing, TOutcome::RefusedNamingOtherItem}},
      {"raw", {TOutcome::SolvedShowingRaw, TOutcome::RefusedShowingRaw}},
      {"solved-nonsense", {TOutcome::SolvedNonsense}},
      {"valid-not-solved", {TOutcome::ValidNotSolved}},
      {"drawing-warning", {TOutcome::DrawnWithWarning}},
      {"defaults-taken-silently", {TOutcome::DefaultsTakenSilently}},
      {"saved-file-refused", {TOutcome::SavedFileRefused}},
      {"saved-file-changed", {TOutcome::SavedFileChanged}},
      {"save-refused", {TOutcome::SaveRefused}},
  };
  return names;
}

bool ParseFailOn(const std::string& list, std::set<TOutcome>& outcomes) {
  // Clearing first makes --fail-on replace the default list, not add to it. An empty list is
  // accepted and leaves nothing that could set exit status 1.
  outcomes.clear();
  std::istringstream in(list);
  for (std::string name; std::getline(in, name, ',');) {
    if (name == "all") {
      for (const auto& [key, named] : FailOnNames()) {
        for (const TOutcome outcome : named) {
          // "all" takes only outcomes that IsFault counts as faults, while an outcome named on its
          // own is taken without that test.
          if (IsFault(outcome)) outcomes.insert(outcome);
        }
      }
      continue;
    }
    const auto it = FailOnNames().find(name);
    if (it == FailOnNames().end()) return false;
    outcomes.insert(it->second.begin(), it->second.end());
  }
  return true;
}

// LoadDocuments and MakeCases look these names up as literal texts, so a change here has to be
// made there too.
constexpr const char* kPartNames[] = {"fields", "defaults", "report-options", "relations"};

bool ParseParts(const std::string& list, std::set<std::string>& parts) {
  parts.clear();
  std::istringstream in(list);
  for (std::string name; std::getline(in, name, ',');) {
    if (name == "all") {
      parts.insert(std::begin(kPartNames), std::end(kPartNames));
    } else if (std::find(std::begin(kPartNames), std::end(kPartNames), name) != std::end(kPartNames)) {
      parts.insert(name);
    } else {
      return false;
    }
  }
  // At least one part is needed; an empty list is refused like an unknown name.
  return !parts.empty();
}

bool ParseOptions(const std::vector<std::string>& args, TSweepOptions& options, std::string& error) {
  ParseFailOn(kDefaultFailOn, options.FailOn);
  options.DataFolder = CORVANE_SOURCE_DATA_DIR;
  options.Parts = {"fields"};
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Bound to the option itself, so when TakeNumber or text moves i on, the comparisons and the
    // error message still see the option and not its value.
    const std::string& a = args[i];
    // Fails when the option is the last argument. The chain of tests then runs through to the
    // final else, which reports the option as bad.
    const auto text = [&](std::string& value) {
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };
    std::string value;
    long number = 0;
    if (a == "--data" && text(value)) {
      options.DataFolder = value;
    } else if (a == "--parts" && text(value)) {
      if (!ParseParts(value, options.Parts)) {
        error = "Unknown part in --parts: " + value;
        return false;
      }
    } else if (a == "--example" && text(value)) {
      options.Examples.push_back(value);
    } else if (a == "--kind" && text(value)) {
      options.Kinds.push_back(value);
    } else if (a == "--quick") {
      options.Quick = true;
    } else if (a == "--stride" && TakeNumber(args, i, 1, 1000000, number)) {
      options.Stride = static_cast<int>(number);
    } else if (a == "--jobs" && TakeNumber(args, i, 1, 64, number)) {
      options.Jobs = static_cast<int>(number);
    } else if (a == "--timeout" && TakeNumber(args, i, 1, 86400, number)) {
      options.TimeoutSeconds = static_cast<int>(number);
    } else if (a == "--shard" && TakeNumber(args, i, 1, 100000, number)) {
      options.ShardSize = static_cast<int>(number);
    } else if (a == "--memory-limit" && TakeNumber(args, i, 256, 1 << 20, number)) {
      options.MemoryLimitMb = number;
    } else if (a == "--report" && text(value)) {
      options.Report = value;
    } else if (a == "--work" && text(value)) {
      options.Work = value;
    } else if (a == "--fail-on" && text(value)) {
      if (!ParseFailOn(value, options.FailOn)) {
        error = "Unknown outcome in --fail-on: " + value;
        return false;
      }
    } else if (a == "--help" || a == "-h") {
      options.Help = true;
    } else if (a == "--list-fields") {
      options.ListFields = true;
    } else if (a == "--list-findings") {
      options.ListFindings = true;
    } else if (a == "--case" && text(value)) {
      options.Case = value;
    } else if (a == "--keep" && text(value)) {
      options.Keep = value;
    } else {
      error = "Bad option or value: " + a;
      return false;
    }
  }
  return true;
}

// Reads unformatted, so bytes that look like blanks or line ends are kept. A file that cannot be
// opened gives an empty list.
std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool LoadExamples(TSweep& sweep, std::string& error) {
  std::vector<fs::path> files;
  for (const char* folder : {"ExampleSystems", "ExampleSystemsCompressible"}) {
    std::vector<fs::path> listed;
    std::error_code ec;
    // With the error code given, a missing folder is an empty one, so a data folder with only
    // liquid systems can be swept. Having no example at all is caught at the end.
    for (const fs::directory_entry& entry : fs::directory_iterator(sweep.Options.DataFolder / folder, ec)) {
      if (entry.path().extension() == ".cvn") listed.push_back(entry.path());
    }
    // A directory is listed in no fixed order. Sorting gives the cases the same ids, and a stride
    // the same selection, on each run.
    std::sort(listed.begin(), listed.end());
    files.insert(files.end(), listed.begin(), listed.end());
  }
  for (const fs::path& file : files) {
    if (!Wanted(sweep.Options.Examples, file.filename().string())) continue;
    TDocument example;
    example.Kind = TDocumentKind::Example;
    example.Name = file.filename().string();
    example.File = file;
    example.Gas = file.parent_path().filename() == "ExampleSystemsCompressible";
    example.Shipped = ReadBytes(file);
    // The index this document will have after the push below, which makes it its own baseline.
    example.BaselineOf = static_cast<int>(sweep.Documents.size());
    auto network = std::make_unique<TNetwork>();
    TBatchPrompt prompt;
    std::string readError;
    // A shipped example has to load before it can be edited, so a failure ends the sweep. The
    // message is the reader's own text or, if that is empty, the last thing it said to the prompt.
    if (!network->LoadSystemFile(file, prompt, &readError)) {
      error = example.Name + " does not load: " +
              (readError.empty() && !prompt.Records().empty() ? prompt.Records().back().Text : readError);
      return false;
    }
    std::string mapError;
    if (!MapSystemFile(*network, example.Map, mapError)) {
      error = example.Name + ": " + mapError;
      return false;
    }
    sweep.Documents.push_back(std::move(example));
  }
  // Tests the whole list and not just the examples, which works because LoadDocuments loads them
  // first. It also catches an --example that matches no file.
  if (sweep.Documents.empty()) {
    error = "No example systems found in " + sweep.Options.DataFolder.string();
    return false;
  }
  return true;
}

int DocumentNamed(const TSweep& sweep, const std::string& name) {
  for (std::size_t d = 0; d < sweep.Documents.size(); ++d) {
    if (sweep.Documents[d].Name == name) return static_cast<int>(d);
  }
  return -1;
}

bool LoadBuiltSystems(TSweep& sweep, std::string& error) {
  std::vector<TBuiltSystem> systems = BuildRelationSystems();
  error = CheckRelationCauses(systems);
  if (!error.empty()) return false;
  for (TBuiltSystem& system : systems) {
    TDocument document;
    document.Kind = TDocumentKind::Built;
    document.Name = system.Name;
    document.Description = system.Description;
    document.Gas = system.Network->IsAllGasSystem();
    const int base = DocumentNamed(sweep, system.Base);
    // The base has to come earlier in the list than the systems derived from it, since only
    // documents already loaded are found. A system whose base is not found becomes its own
    // baseline.
    document.BaselineOf = base >= 0 ? base : static_cast<int>(sweep.Documents.size());
    if (!MapSystemFile(*system.Network, document.Map, error)) {
      error = system.Name + ": " + error;
      return false;
    }
    sweep.Documents.push_back(std::move(document));
  }
  return true;
}

// The defaults of a new network as the program writes them, and a new system
// drawn with them as its twin.
bool LoadDefaults(TSweep& sweep, std::string& error) {
  TNetwork network;
  TDocument document;
  document.Kind = TDocumentKind::Defaults;
  document.Name = kDefaultsName;
  document.BaselineOf = static_cast<int>(sweep.Documents.size());
  // The defaults are mapped before the new system is drawn, so that they are those of an untouched
  // network.
  if (!MapDefaultsFile(network.ConfigOptions, document.Map, error)) {
    error = std::string(kDefaultsName) + ": " + error;
    return false;
  }
  DrawNewSystem(network);
  if (!MapSystemFile(network, document.Twin, error)) {
    error = std::string("the new system of ") + kDefaultsName + ": " + error;
    return false;
  }
  // The same record and field, counted in order within the record: the
  // configuration's sections and the default pipe's records are written alike.
  std::map<std::string, std::vector<int>> twins;
  // Lists the twin's fields under each key in file order, because the same record and field name
  // can come more than once.
  for (std::size_t f = 0; f < document.Twin.Fields.size(); ++f) {
    const TFileField& field = document.Twin.Fields[f];
    twins[field.RecordKind + "|" + field.Record + "|" + field.Field].push_back(static_cast<int>(f));
  }
  std::map<std::string, std::size_t> seen;
  for (const TFileField& field : document.Map.Fields) {
    const std::string key = field.RecordKind + "|" + field.Record + "|" + field.Field;
    const std::vector<int>& found = twins[key];
    // Pairs the nth field of a key with the nth of the same key in the twin: the second in the
    // defaults file goes with the second in the system file. With no such field, or one of another
    // kind, -1 is stored, so TwinField always stays parallel to the fields.
    const std::size_t n = seen[key]++;
    const int twin = n < found.size() ? found[n] : -1;
    const bool sameKind = twin >= 0 && document.Twin.Fields[static_cast<std::size_t>(twin)].Kind == field.Kind;
    document.TwinField.push_back(sameKind ? twin : -1);
  }
  sweep.Documents.push_back(std::move(document));
  return true;
}

bool LoadReportOptions(TSweep& sweep, std::string& error) {
  for (const bool gas : {false, true}) {
    // The gas system's file only in the whole sweep: the reader and writer are the same.
    if (gas && sweep.Options.Quick && sweep.Options.Case.empty()) continue;
    TDocument document;
    document.Kind = TDocumentKind::ReportOptions;
    document.Name = gas ? kGasReportOptionsName : kReportOptionsName;
    document.Gas = gas;
    document.BaselineOf = static_cast<int>(sweep.Documents.size());
    TReportOptions options;
    options.ClearPDFReportOptions(gas);
    if (!MapReportOptionsFile(options, gas, document.Map, error)) {
      error = document.Name + ": " + error;
      return false;
    }
    sweep.Documents.push_back(std::move(document));
  }
  return true;
}

// The order here fixes the document indexes. The examples have to come first for the empty test in
// LoadExamples.
bool LoadDocuments(TSweep& sweep, std::string& error) {
  const std::set<std::string>& parts = sweep.Options.Parts;
  if (parts.count("fields") > 0 && !LoadExamples(sweep, error)) return false;
  if (parts.count("relations") > 0 && !LoadBuiltSystems(sweep, error)) return false;
  if (parts.count("defaults") > 0 && !LoadDefaults(sweep, error)) return false;
  if (parts.count("report-options") > 0 && !LoadReportOptions(sweep, error)) return false;
  return true;
}

void ListFields(const TSweep& sweep) {
  for (const TDocument& document : sweep.Documents) {
    std::cout << "# " << document.Name << ": " << document.Map.Bytes.size() << " bytes, " << document.Map.Fields.size()
              << " fields\n";
    for (const TFileField& field : document.Map.Fields) {
      // The offset in the first column is the number --case takes for an edit.
      std::cout << field.Offset << '\t' << FieldKindName(field.Kind) << '\t' << field.RecordKind << '\t' << field.Record
                << '\t' << field.Field << (field.InUse ? "" : "\t(not in use)") << (field.Unread ? "\t(not read)" : "")
                << (field.Capacity > 0 ? "\tcapacity " : "")
                << (field.Capacity > 0 ? std::to_string(field.Capacity) : "") << '\n';
    }
  }
}

// ---- The cases ----

class TCaseMaker {
 public:
  explicit TCaseMaker(TSweep& sweep) : sweep_(sweep) {}

  // Goes past the stride's counter, because a document's edited cases need its baseline whichever
  // of them are picked. The shipped bytes run as a second baseline only where they differ from the
  // program's own save.
  void Baseline(int document) {
    const TDocument& d = sweep_.Documents[static_cast<std::size_t>(document)];
    sweep_.Cases.push_back({document, {}, true, false, -1});
    if (d.Kind == TDocumentKind::Example && d.Shipped != d.Map.Bytes) {
      sweep_.Cases.push_back({document, {}, true, true, -1});
    }
  }
  // A case unless the stride leaves it out.
  void Add(int document, std::vector<TEdit> edits, int relation = -1) {
    // The counter goes up for skipped cases too and runs on through all parts, since MakeCases
    // uses one maker. A stride of 3 keeps the cases counted 0, 3, 6 and so on.
    if (counter_++ % static_cast<std::size_t>(sweep_.Options.Stride) != 0) return;
    sweep_.Cases.push_back({document, std::move(edits), false, false, relation});
  }
  int Relation(std::string name, TCause cause) {
    sweep_.Relations.push_back({std::move(name), std::move(cause)});
    return static_cast<int>(sweep_.Relations.size()) - 1;
  }

 private:
  TSweep& sweep_;
  std::size_t counter_ = 0;
};

void MakeFieldCases(TSweep& sweep, TCaseMaker& maker) {
  const std::vector<std::vector<bool>> quick = QuickFields(sweep.Documents);
  for (std::size_t d = 0; d < sweep.Documents.size(); ++d) {
    const TDocument& document = sweep.Documents[d];
    if (document.Kind != TDocumentKind::Example) continue;
    maker.Baseline(static_cast<int>(d));
    for (std::size_t f = 0; f < document.Map.Fields.size(); ++f) {
      const TFileField& field = document.Map.Fields[f];
      // The flags exist only for examples; other kinds were skipped above, so the index is in
      // range.
      if (sweep.Options.Quick && !quick[d][f]) continue;
      if (!Wanted(sweep.Options.Kinds, field.RecordKind)) continue;
      for (const std::string& value : ValuesOf(field)) {
        maker.Add(static_cast<int>(d), {{static_cast<int>(f), value}});
      }
    }
  }
}

// Every field of a file of one record of each kind (the defaults file, a
// report options file).
void MakeFileCases(TSweep& sweep, TCaseMaker& maker, TDocumentKind kind) {
  for (std::size_t d = 0; d < sweep.Documents.size(); ++d) {
    const TDocument& document = sweep.Documents[d];
    if (document.Kind != kind) continue;
    maker.Baseline(static_cast<int>(d));
    for (std::size_t f = 0; f < document.Map.Fields.size(); ++f) {
      const TFileField& field = document.Map.Fields[f];
      if (!Wanted(sweep.Options.Kinds, field.RecordKind)) continue;
      // Only codes get the shorter list in the quick mode; the other kinds have few values
      // already.
      const bool quickCodes = sweep.Options.Quick && field.Kind == TFieldKind::Enum;
      for (const std::string& value : quickCodes ? QuickCodes(field, document.Map.Bytes) : ValuesOf(field)) {
        maker.Add(static_cast<int>(d), {{static_cast<int>(f), value}});
      }
    }
  }
}

// The values every record of a kind takes at once.
std::vector<std::string> AllAtOnceValues(const TFileField& field, bool quick) {
  // An empty list means fields of this kind are not edited all at once; MakeRelationCases uses it
  // as a filter as well as for the values.
  switch (field.Kind) {
    case TFieldKind::Real:
      if (quick) return {"0", "-1", "nan"};
      return {"0", "-1", "1e-300", "1e308", "nan"};
    case TFieldKind::Int32:
      if (quick) return {"0", "-1"};
      return {"0", "-1", "2147483647"};
    case TFieldKind::Boolean:
      return {"0", "1"};
    default:
      return {};
  }
}

void MakeRelationCases(TSweep& sweep, TCaseMaker& maker) {
  for (std::size_t d = 0; d < sweep.Documents.size(); ++d) {
    const TDocument& document = sweep.Documents[d];
    // Only a system that is its own baseline needs a baseline run here; a derived one is compared
    // with its base.
    if (document.Kind == TDocumentKind::Built && document.BaselineOf == static_cast<int>(d)) {
      maker.Baseline(static_cast<int>(d));
    }
  }
  for (const TRelationCase& relation : RelationCases()) {
    const int d = DocumentNamed(sweep, relation.System);
    if (d < 0) continue;
    const TDocument& document = sweep.Documents[static_cast<std::size_t>(d)];
    std::vector<TEdit> edits;
    // The edits are kept in the relation's own order, which MakeOneCase depends on when it
    // recognises a relation from a command line.
    for (const TRelationEdit& edit : relation.Edits) {
      for (std::size_t f = 0; f < document.Map.Fields.size(); ++f) {
        const TFileField& field = document.Map.Fields[f];
        if (field.Record == edit.Record && field.Field == edit.Field) {
          edits.push_back({static_cast<int>(f), edit.Value});
          break;
        }
      }
    }
    // An edit for which no field was found leaves the list short. Ending here leaves nothing
    // behind, because the cases are made before the work folder is.
    if (edits.size() != relation.Edits.size()) {
      std::cerr << "field_sweep: a relation edit names a field " << relation.System << " does not have ("
                << relation.Relation << ")\n";
      std::exit(2);
    }
    TCause cause;
    cause.Item = relation.Cause;
    cause.Names = relation.CauseNames;
    cause.Strict = relation.Strict;
    cause.MustSolve = relation.MustSolve;
    const std::string name =
        relation.Relation + (document.Description.empty() ? std::string() : " (" + document.Description + ")");
    maker.Add(d, std::move(edits), maker.Relation(name, cause));
  }
  // Every record of a kind at once: each field the records of the kind hold,
  // in every record in use of the built bases.
  for (std::size_t d = 0; d < sweep.Documents.size(); ++d) {
    const TDocument& document = sweep.Documents[d];
    if (document.Kind != TDocumentKind::Built || document.BaselineOf != static_cast<int>(d)) continue;
    std::map<std::string, std::vector<int>> groups;
    // The map sorts by key, so the order in which keys are first met is kept apart; the cases then
    // follow the file.
    std::vector<std::string> order;
    for (std::size_t f = 0; f < document.Map.Fields.size(); ++f) {
      const TFileField& field = document.Map.Fields[f];
      if (!field.InUse || field.Unread || AllAtOnceValues(field, false).empty()) continue;
      // Fields belong together when both the group and the field name agree, so each case sets one
      // field across all the group's records in use.
      const std::string key = field.QuickGroup + "|" + field.Field;
      if (groups.find(key) == groups.end()) order.push_back(key);
      groups[key].push_back(static_cast<int>(f));
    }
    for (const std::string& key : order) {
      const std::vector<int>& fields = groups[key];
      // With a single record there is nothing to set at once.
      if (fields.size() < 2) continue;
      const TFileField& first = document.Map.Fields[static_cast<std::size_t>(fields.front())];
      const int relation = maker.Relation("every record of a kind at once: " + first.QuickGroup, TCause{});
      for (const std::string& value : AllAtOnceValues(first, sweep.Options.Quick)) {
        std::vector<TEdit> edits;
        for (const int f : fields) edits.push_back({f, value});
        maker.Add(static_cast<int>(d), std::move(edits), relation);
      }
    }
  }
}

void MakeCases(TSweep& sweep) {
  TCaseMaker maker(sweep);
  const std::set<std::string>& parts = sweep.Options.Parts;
  if (parts.count("fields") > 0) MakeFieldCases(sweep, maker);
  if (parts.count("defaults") > 0) MakeFileCases(sweep, maker, TDocumentKind::Defaults);
  if (parts.count("report-options") > 0) MakeFileCases(sweep, maker, TDocumentKind::ReportOptions);
  if (parts.count("relations") > 0) MakeRelationCases(sweep, maker);
}

// --case NAME[:OFFSET:VALUE[,OFFSET:VALUE...]]: the baseline the case compares
// with, then the case.
bool MakeOneCase(TSweep& sweep, std::string& error) {
  const std::string& text = sweep.Options.Case;
  // Without a colon the position is npos and the name is the whole text. In Report.cvnrep:16:1 the
  // name ends at the first colon, 16 is the offset and 1 the value.
  const std::size_t colon = text.find(':');
  const std::string name = text.substr(0, colon);
  const int d = DocumentNamed(sweep, name);
  if (d < 0) {
    error = "No file " + name;
    return false;
  }
  const TDocument& document = sweep.Documents[static_cast<std::size_t>(d)];
  std::vector<TEdit> edits;
  if (colon != std::string::npos) {
    std::istringstream list(text.substr(colon + 1));
    for (std::string item; std::getline(list, item, ',');) {
      const std::size_t at = item.find(':');
      if (at == std::string::npos) {
        error = "--case needs OFFSET:VALUE for each edit: " + item;
        return false;
      }
      const std::size_t offset = std::strtoul(item.substr(0, at).c_str(), nullptr, 10);
      const std::string value = item.substr(at + 1);
      int found = -1;
      for (std::size_t f = 0; f < document.Map.Fields.size() && found < 0; ++f) {
        // The offset has to be a field's first byte; one inside a field is refused, not rounded
        // down.
        if (document.Map.Fields[f].Offset == offset) found = static_cast<int>(f);
      }
      if (found < 0) {
        error = "No field of " + name + " starts at byte " + std::to_string(offset);
        return false;
      }
      std::vector<std::uint8_t> bytes;
      // The value is encoded here only to test it, because CaseBytes does not look at whether
      // encoding succeeded.
      if (!EncodeValue(document.Map.Fields[static_cast<std::size_t>(found)].Kind, value, bytes)) {
        error = value + " is not a value of a " +
                FieldKindName(document.Map.Fields[static_cast<std::size_t>(found)].Kind) + " field";
        return false;
      }
      edits.push_back({found, value});
    }
  }
  TCaseMaker maker(sweep);
  maker.Baseline(document.BaselineOf);
  // An unedited file that is its own baseline is already covered by the baseline run. A derived
  // system without edits is a case of its own, compared with its base.
  if (!edits.empty() || document.BaselineOf != d) {
    // A relation of the file that these edits are: its cause is named.
    int relation = -1;
    for (const TRelationCase& r : RelationCases()) {
      // A relation is recognised by system, number of edits, and the record and field of each edit
      // in the same order; the values are not compared. The relation then supplies the cause the
      // outcome must name.
      if (r.System != name || r.Edits.size() != edits.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < edits.size() && same; ++i) {
        const TFileField& field = document.Map.Fields[static_cast<std::size_t>(edits[i].Field)];
        same = field.Record == r.Edits[i].Record && field.Field == r.Edits[i].Field;
      }
      if (!same) continue;
      relation = maker.Relation(r.Relation, TCause{r.Cause, r.CauseNames, r.Strict, r.MustSolve});
      break;
    }
    // Without a known relation, several edits have no single cause, so an empty one is attached. A
    // single edit of a system that is its own baseline stays without a relation and CauseOf uses
    // the edited record's item.
    if (relation < 0 && (edits.size() > 1 || document.BaselineOf != d)) {
      relation =
          maker.Relation(document.Description.empty() ? "several fields at once" : document.Description, TCause{});
    }
    maker.Add(d, std::move(edits), relation);
  }
  return true;
}

fs::path MakeWorkFolder(const TSweepOptions& options) {
  fs::path base = options.Work;
  if (base.empty()) {
    base = ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
  }
  // The process id keeps sweeps that run at the same time out of each other's folders.
  const fs::path folder = base / ("corvane-field-sweep-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  return folder;
}

}  // namespace

bool EncodeValue(TFieldKind kind, const std::string& value, std::vector<std::uint8_t>& bytes) {
  // Cleared first, so a refused value leaves no bytes and a caller that copies them regardless
  // changes nothing.
  bytes.clear();
  if (kind == TFieldKind::Real) {
    double real = 0;
    if (value == "nan") {
      real = std::numeric_limits<double>::quiet_NaN();
    } else if (value == "inf") {
      real = std::numeric_limits<double>::infinity();
    } else if (value == "-inf") {
      real = -std::numeric_limits<double>::infinity();
    } else {
      char* end = nullptr;
      real = std::strtod(value.c_str(), &end);
      // The whole text has to be a number. The range error that strtod may flag for a tiny value
      // such as 5e-324 is not consulted, so the denormal is accepted.
      if (end == value.c_str() || *end != '\0') return false;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &real, sizeof bits);
    // Lowest byte first, whatever the machine's own order. The real -1 has the bits
    // BFF0000000000000 and is written as six zero bytes, then F0 and BF.
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return true;
  }
  char* end = nullptr;
  const long long integer = std::strtoll(value.c_str(), &end, 10);
  if (end == value.c_str() || *end != '\0') return false;
  if (FieldKindSize(kind) == 4) {
    // Spans the signed and the unsigned range together, so -1 and 4294967295 both give four bytes
    // of FF.
    if (integer < INT_MIN || integer > static_cast<long long>(UINT32_MAX)) return false;
    const auto bits = static_cast<std::uint32_t>(integer);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return true;
  }
  // Codes, booleans and text lengths are one byte, so -1 and 256 are refused here.
  if (integer < 0 || integer > 255) return false;
  bytes.push_back(static_cast<std::uint8_t>(integer));
  return true;
}

std::vector<std::uint8_t> CaseBytes(const TDocument& document, const TCase& c) {
  if (c.Shipped) return document.Shipped;
  std::vector<std::uint8_t> bytes = document.Map.Bytes;
  // A value takes exactly the bytes of its field, so the file keeps its length and the offsets of
  // the other fields stay right. Where two edits hit the same field, the later one wins.
  for (const TEdit& edit : c.Edits) {
    const TFileField& field = document.Map.Fields[static_cast<std::size_t>(edit.Field)];
    std::vector<std::uint8_t> value;
    EncodeValue(field.Kind, edit.Value, value);
    std::copy(value.begin(), value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(field.Offset));
  }
  return bytes;
}

int FieldSweepMain(const std::vector<std::string>& args) {
  TSweep sweep;
  std::string error;
  if (!ParseOptions(args, sweep.Options, error)) {
    std::cerr << "field_sweep: " << error << '\n' << kFieldSweepUsage;
    return 2;
  }
  if (sweep.Options.Help) {
    std::cout << kFieldSweepUsage;
    return 0;
  }
  // One case may be of any part.
  if (!sweep.Options.Case.empty()) ParseParts("all", sweep.Options.Parts);
  if (!LoadDocuments(sweep, error)) {
    std::cerr << "field_sweep: " << error << '\n';
    return 2;
  }
  if (sweep.Options.ListFields) {
    ListFields(sweep);
    return 0;
  }
  if (!sweep.Options.Case.empty()) {
    if (!MakeOneCase(sweep, error)) {
      std::cerr << "field_sweep: " << error << '\n';
      return 2;
    }
  } else {
    MakeCases(sweep);
  }
  // Results and Done run parallel to the cases, so the list of cases must be complete before this
  // point.
  sweep.Results.assign(sweep.Cases.size(), TCaseResult{});
  sweep.Done.assign(sweep.Cases.size(), false);
  sweep.WorkFolder = MakeWorkFolder(sweep.Options);
  const auto start = std::chrono::steady_clock::now();
  std::vector<int> baselines;
  std::vector<int> edits;
  for (std::size_t id = 0; id < sweep.Cases.size(); ++id) {
    const TCase& c = sweep.Cases[id];
    if (c.Baseline) {
      baselines.push_back(static_cast<int>(id));
    } else if (EditChangesNothing(sweep.Documents[static_cast<std::size_t>(c.Document)], c)) {
      Record(sweep, static_cast<int>(id), TOutcome::Unchanged, std::string());
    } else {
      edits.push_back(static_cast<int>(id));
    }
  }
  // The baselines first: the edited cases compare their tables and logs with them.
  RunCases(sweep, baselines, "baselines");
  // The children are forked only after the baselines' tables and logs have been read into the
  // documents, and so find them in their copy of the sweep.
  RunCases(sweep, edits, "edits");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::error_code ec;
  fs::remove_all(sweep.WorkFolder, ec);

  if (!sweep.Options.Case.empty()) {
    for (std::size_t id = 0; id < sweep.Cases.size(); ++id) {
      const TCaseResult& result = sweep.Results[id];
      std::cout << CaseName(sweep, sweep.Cases[id]) << ": " << OutcomeName(result.Outcome)
                << (result.Detail.empty() ? "" : ": " + result.Detail) << '\n';
      if (result.SaveFault) std::cout << "  and " << OutcomeName(result.Save) << ": " << result.SaveDetail << '\n';
    }
  } else if (sweep.Options.Report.empty()) {
    WriteReport(sweep, std::cout, seconds);
  } else {
    std::ofstream report(sweep.Options.Report, std::ios::binary);
    WriteReport(sweep, report, seconds);
    // Tested after the writing, so a file that could not be opened is caught as well.
    if (!report) {
      std::cerr << "field_sweep: the report could not be written to " << sweep.Options.Report.string() << '\n';
      return 2;
    }
  }
  if (sweep.Options.ListFindings) WriteFindings(sweep, std::cout);
  std::fprintf(stderr, "field_sweep: %zu cases in %.0f s\n", sweep.Cases.size(), seconds);
  // Either of a case's two findings can fail the sweep, its outcome or what saving it showed.
  // Findings named in neither list leave the status at 0.
  for (const TCaseResult& result : sweep.Results) {
    if (sweep.Options.FailOn.count(result.Outcome) > 0) return 1;
    if (result.SaveFault && sweep.Options.FailOn.count(result.Save) > 0) return 1;
  }
  return 0;
}

}  // namespace corvane::sweep

int main(int argc, char** argv) {
  // Leaves out the program's name, so the parser sees options only.
  std::vector<std::string> args(argv + 1, argv + argc);
  return corvane::sweep::FieldSweepMain(args);
}
