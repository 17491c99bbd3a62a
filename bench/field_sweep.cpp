// field_sweep: every numeric field of every record of the shipped example
// systems, edited one at a time to the edges of its range, each edited file
// solved by the batch command (RunBatch) in a fresh data folder of the
// shipped tables, and each outcome classified from the command's report, the
// system's log and its results tables. See kFieldSweepUsage.
//
// The field map comes from writing each example again with every write
// recorded (field_sweep_map.h); it is only used when its bytes are the bytes
// the network's own save writes. The edits are made in those bytes.
//
// Cases run in child processes, a shard of files per RunBatch, so that a
// crash or a hang ends one case, not the sweep: a child notes each case as it
// starts it, so the case a dead child was solving is reported as the crash
// (or, killed by its time limit, the hang), and the rest of its shard runs
// again in a new child.

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <climits>
#include <cmath>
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
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_solve.h"
#include "field_sweep_map.h"
#include "field_sweep_outcome.h"
#include "network/batch_prompt.h"

namespace corvane::sweep {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFieldSweepUsage =
    "Usage: field_sweep [options]\n"
    "Edits every numeric field of every record of the example systems, one at a time, and solves each\n"
    "edited file with the batch command; writes a Markdown report of the outcomes.\n"
    "  --data DIR          the data folder whose ExampleSystems and ExampleSystemsCompressible are swept\n"
    "                      and whose FittingTables, PipeTables and FluidTables are copied fresh for each\n"
    "                      process (default: the data folder of the source tree)\n"
    "  --example NAME      only this example (its file name; may be given again)\n"
    "  --kind KIND         only records of this kind, as the report names them (may be given again)\n"
    "  --quick             only the first record of each kind, once in a liquid system and once in a gas\n"
    "                      system (the first in use: of each type of node, component, valve and pump)\n"
    "  --stride N          only every Nth case, in the sweep's order (default 1)\n"
    "  --jobs N            processes solving at once (default 2)\n"
    "  --timeout S         seconds one case may take before it counts as a hang (default 30)\n"
    "  --shard N           cases per process (default 200)\n"
    "  --memory-limit MB   address space of each process (default 4096)\n"
    "  --report FILE       write the report here (default: standard output)\n"
    "  --work DIR          the folder the edited files are written in (default: /dev/shm, else the\n"
    "                      temporary folder); a folder of its own is made in it and removed at the end\n"
    "  --fail-on LIST      outcomes that make the exit status 1, comma-separated, from: unexpected-error,\n"
    "                      crash, hang, not-solved-naming-nothing, read-naming-nothing,\n"
    "                      refused-naming-nothing (or another item), raw (default:\n"
    "                      unexpected-error,crash,hang)\n"
    "  --list-fields       print the field map of each example and stop\n"
    "  --case FILE:OFFSET:VALUE\n"
    "                      run one case: the example's file name, the field's byte offset and the value\n"
    "                      (a real: 0, -1, 1e308, -1e308, 1e-300, 5e-324, nan, inf; an integer or a code)\n"
    "  --keep DIR          with --case: keep the edited file and its log in DIR\n"
    "  --help              this text\n"
    "Exit status: 0 when no case ends in an outcome of --fail-on, 1 when one does, 2 for bad arguments\n"
    "or an example whose field map does not match its saved bytes.\n";

constexpr const char* kDefaultFailOn = "unexpected-error,crash,hang";

struct TSweepOptions {
  fs::path DataFolder = CORVANE_SOURCE_DATA_DIR;
  std::vector<std::string> Examples;
  std::vector<std::string> Kinds;
  bool Quick = false;
  int Stride = 1;
  int Jobs = 2;
  int TimeoutSeconds = 30;
  int ShardSize = 200;
  long MemoryLimitMb = 4096;
  fs::path Report;
  fs::path Work;
  std::set<TOutcome> FailOn;
  bool ListFields = false;
  bool Help = false;
  std::string Case;
  fs::path Keep;
};

// ---- Examples and their cases ----

struct TExample {
  std::string Name;  // the file name
  fs::path File;
  std::vector<std::uint8_t> Shipped;
  TSystemFileMap Map;
  // What the baseline solve showed: the results tables and the log.
  TTableCells BaselineCells;
  std::vector<std::string> BaselineLog;
};

// The baselines are cases too: the file as the program saves it, and the
// shipped file as it is when its bytes differ.
constexpr int kBaselineSaved = -1;
constexpr int kBaselineShipped = -2;

struct TCase {
  int Example = 0;
  int Field = kBaselineSaved;
  std::string Value;
};

std::vector<std::string> ValuesOf(const TFileField& field) {
  std::vector<std::string> values;
  const auto add = [&values](const std::string& value) {
    if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
  };
  switch (field.Kind) {
    case TFieldKind::Real:
      for (const char* value : {"0", "-1", "1e308", "-1e308", "1e-300", "5e-324", "nan", "inf"}) add(value);
      break;
    case TFieldKind::Int32:
    case TFieldKind::UInt32:
      for (const long long value :
           {0LL, -1LL, 1LL, 2LL, 3LL, static_cast<long long>(INT_MAX), static_cast<long long>(INT_MIN)}) {
        add(std::to_string(value));
      }
      if (field.Capacity > 0) add(std::to_string(static_cast<long long>(field.Capacity) + 1));
      break;
    case TFieldKind::Enum:
      for (int code = 0; code <= 255; ++code) add(std::to_string(code));
      break;
    case TFieldKind::Boolean:
      for (const char* value : {"0", "1", "2", "255"}) add(value);
      break;
    case TFieldKind::TextLength:
      for (const int length : {0, 1, field.Capacity, field.Capacity + 1, 255}) {
        if (length <= 255) add(std::to_string(length));
      }
      break;
  }
  return values;
}

// The bytes of a value of the field's kind; false for a value that is not one.
bool EncodeValue(TFieldKind kind, const std::string& value, std::vector<std::uint8_t>& bytes) {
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
      if (end == value.c_str() || *end != '\0') return false;
    }
    std::uint64_t bits = 0;
    std::memcpy(&bits, &real, sizeof bits);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return true;
  }
  char* end = nullptr;
  const long long integer = std::strtoll(value.c_str(), &end, 10);
  if (end == value.c_str() || *end != '\0') return false;
  if (FieldKindSize(kind) == 4) {
    if (integer < INT_MIN || integer > static_cast<long long>(UINT32_MAX)) return false;
    const auto bits = static_cast<std::uint32_t>(integer);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    return true;
  }
  if (integer < 0 || integer > 255) return false;
  bytes.push_back(static_cast<std::uint8_t>(integer));
  return true;
}

// The file of a case.
std::vector<std::uint8_t> CaseBytes(const TExample& example, const TCase& c) {
  if (c.Field == kBaselineShipped) return example.Shipped;
  std::vector<std::uint8_t> bytes = example.Map.Bytes;
  if (c.Field == kBaselineSaved) return bytes;
  const TFileField& field = example.Map.Fields[static_cast<std::size_t>(c.Field)];
  std::vector<std::uint8_t> value;
  EncodeValue(field.Kind, c.Value, value);
  std::copy(value.begin(), value.end(), bytes.begin() + static_cast<std::ptrdiff_t>(field.Offset));
  return bytes;
}

bool EditChangesNothing(const TExample& example, const TFileField& field, const std::string& value) {
  std::vector<std::uint8_t> bytes;
  EncodeValue(field.Kind, value, bytes);
  return std::equal(bytes.begin(), bytes.end(), example.Map.Bytes.begin() + static_cast<std::ptrdiff_t>(field.Offset));
}

bool Wanted(const std::vector<std::string>& names, const std::string& name) {
  return names.empty() || std::find(names.begin(), names.end(), name) != names.end();
}

bool IsGasExample(const TExample& example) {
  return example.File.parent_path().filename() == "ExampleSystemsCompressible";
}

// The records the quick mode edits: of each group, in a liquid system and in a
// gas system, the first record in use over all the examples (the first
// record when none is). Per example, whether each field is one of them.
std::vector<std::vector<bool>> QuickFields(const std::vector<TExample>& examples) {
  struct TChoice {
    int Example = -1;
    int Record = -1;
    bool InUse = false;
  };
  std::map<std::string, TChoice> chosen;
  const auto groupOf = [&examples](std::size_t e, const TFileField& field) {
    return field.QuickGroup + (IsGasExample(examples[e]) ? " in a gas system" : " in a liquid system");
  };
  for (std::size_t e = 0; e < examples.size(); ++e) {
    for (const TFileField& field : examples[e].Map.Fields) {
      TChoice& choice = chosen[groupOf(e, field)];
      if (choice.Example < 0 || (!choice.InUse && field.InUse)) {
        choice = TChoice{static_cast<int>(e), field.RecordNumber, field.InUse};
      }
    }
  }
  std::vector<std::vector<bool>> take(examples.size());
  for (std::size_t e = 0; e < examples.size(); ++e) {
    for (const TFileField& field : examples[e].Map.Fields) {
      const TChoice& choice = chosen[groupOf(e, field)];
      take[e].push_back(choice.Example == static_cast<int>(e) && choice.Record == field.RecordNumber);
    }
  }
  return take;
}

// ---- One shard in a child process ----

std::string CaseFileName(int id) {
  char name[32];
  std::snprintf(name, sizeof name, "c%07d.cvn", id);
  return name;
}

int CaseIdOfFileName(const std::string& name) {
  const std::string file = fs::path(name).filename().string();
  return file.size() > 1 && file[0] == 'c' ? std::atoi(file.c_str() + 1) : -1;
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

void WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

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
  TReportWatcher(int progressFd, int timeoutSeconds) : progressFd_(progressFd), timeoutSeconds_(timeoutSeconds) {}
  const std::string& Text() const { return text_; }
  int CurrentCase() const { return current_; }

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return c;
    text_.push_back(static_cast<char>(c));
    if (c == '\n') {
      LineEnded();
      line_.clear();
    } else {
      line_.push_back(static_cast<char>(c));
    }
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) overflow(static_cast<unsigned char>(s[i]));
    return n;
  }

 private:
  void LineEnded() {
    static constexpr const char* kSolving = "Solving ";
    if (line_.rfind(kSolving, 0) != 0) return;
    current_ = CaseIdOfFileName(line_.substr(std::strlen(kSolving)));
    ::alarm(static_cast<unsigned>(timeoutSeconds_));
    WriteAll(progressFd_, std::to_string(current_) + "\n");
  }

  int progressFd_;
  int timeoutSeconds_;
  std::string text_;
  std::string line_;
  int current_ = -1;
};

struct TShard {
  std::vector<int> Cases;
  fs::path Folder;
};

struct TSweep {
  TSweepOptions Options;
  std::vector<TExample> Examples;
  std::vector<TCase> Cases;
  std::vector<TCaseResult> Results;  // by case id
  std::vector<bool> Done;
  fs::path WorkFolder;
  int ShardsMade = 0;
};

void CopyTables(const fs::path& from, const fs::path& to) {
  for (const char* folder : {"FittingTables", "PipeTables", "FluidTables"}) {
    fs::copy(from / folder, to / folder, fs::copy_options::recursive);
  }
}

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

[[noreturn]] void RunShardInChild(const TSweep& sweep, const TShard& shard) {
  const TSweepOptions& options = sweep.Options;
  // A sweep that is stopped takes its children with it.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  rlimit limit{};
  limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(options.MemoryLimitMb) * 1024 * 1024;
  setrlimit(RLIMIT_AS, &limit);
  // Up to the first case: the folder, the tables and the files.
  ::alarm(static_cast<unsigned>(options.TimeoutSeconds));
  std::error_code ec;
  fs::create_directories(shard.Folder / "data", ec);
  CopyTables(options.DataFolder, shard.Folder / "data");
  if (::chdir(shard.Folder.c_str()) != 0) _exit(3);
  std::vector<std::string> arguments = {"--threads", "1", "--data-dir", "data", "--"};
  for (const int id : shard.Cases) {
    const TCase& c = sweep.Cases[static_cast<std::size_t>(id)];
    const std::vector<std::uint8_t> bytes = CaseBytes(sweep.Examples[static_cast<std::size_t>(c.Example)], c);
    std::ofstream(CaseFileName(id), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    arguments.push_back(CaseFileName(id));
  }
  const int progress = ::open("progress", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  TReportWatcher watcher(progress, options.TimeoutSeconds);
  std::ostream out(&watcher);
  std::ostringstream err;

  // The solve itself, then what the tables of a solved system show.
  std::map<int, std::vector<std::string>> findings;
  const TBatchSolveStep solve = [&](TNetwork& network, bool& solved, bool& solutionOk, ILogSink& log,
                                    ILogSink& privateLog, IPrompt& prompt) {
    SolveNetworkForBatch(network, solved, solutionOk, log, privateLog, prompt);
    if (!solved) return;
    const int id = watcher.CurrentCase();
    if (id < 0 || static_cast<std::size_t>(id) >= sweep.Cases.size()) return;
    const TCase& c = sweep.Cases[static_cast<std::size_t>(id)];
    const TTableCells cells = ReadResultTables(network);
    if (c.Field < 0) {
      WriteCells("cells-" + std::to_string(id), cells);
      return;
    }
    const TExample& example = sweep.Examples[static_cast<std::size_t>(c.Example)];
    findings[id] = RawFindings(cells, example.BaselineCells, c.Value, 3);
  };
  RunBatch(arguments, out, err, solve);
  ::alarm(0);

  // The report's block of each file, from its "Solving" line to the next.
  std::map<int, std::vector<std::string>> blocks;
  {
    std::istringstream report(watcher.Text());
    int current = -1;
    for (std::string line; std::getline(report, line);) {
      if (line.rfind("Solving ", 0) == 0) current = CaseIdOfFileName(line.substr(8));
      if (line.rfind("Systems: ", 0) == 0) current = -1;
      if (current >= 0) blocks[current].push_back(line);
    }
  }
  std::string results;
  for (const int id : shard.Cases) {
    const TCase& c = sweep.Cases[static_cast<std::size_t>(id)];
    const TExample& example = sweep.Examples[static_cast<std::size_t>(c.Example)];
    fs::path logFile = CaseFileName(id);
    logFile.replace_extension(".log");
    const std::vector<std::string> log = ReadLinesOf(logFile);
    const auto found = findings.find(id);
    const std::string item =
        c.Field < 0 ? std::string() : ItemOfRecord(example.Map.Fields[static_cast<std::size_t>(c.Field)].Record);
    const TCaseResult result =
        ClassifyCase(blocks[id], log, found == findings.end() ? std::vector<std::string>() : found->second,
                     example.BaselineLog, item);
    results += std::to_string(id) + '\t' + std::to_string(static_cast<int>(result.Outcome)) + '\t' +
               OneLine(result.Detail) + '\n';
  }
  const int fd = ::open("results", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  WriteAll(fd, results);
  ::close(fd);
  _exit(0);
}

// ---- The parent: shards, children and what they leave ----

std::string SignalName(int signal) {
  const char* name = strsignal(signal);
  return "signal " + std::to_string(signal) + (name != nullptr ? std::string(" (") + name + ")" : std::string());
}

void Record(TSweep& sweep, int id, TOutcome outcome, const std::string& detail) {
  sweep.Results[static_cast<std::size_t>(id)] = TCaseResult{outcome, detail};
  sweep.Done[static_cast<std::size_t>(id)] = true;
}

// Reads what a child left; gives the cases to run again.
std::vector<int> CollectShard(TSweep& sweep, const TShard& shard, int status) {
  for (const std::string& line : ReadLinesOf(shard.Folder / "results")) {
    std::istringstream fields(line);
    std::string id;
    std::string outcome;
    std::getline(fields, id, '\t');
    std::getline(fields, outcome, '\t');
    std::string detail;
    std::getline(fields, detail);
    Record(sweep, std::stoi(id), static_cast<TOutcome>(std::stoi(outcome)), detail);
  }
  for (const int id : shard.Cases) {
    if (!sweep.Done[static_cast<std::size_t>(id)]) continue;
    const TCase& c = sweep.Cases[static_cast<std::size_t>(id)];
    fs::path log = shard.Folder / CaseFileName(id);
    log.replace_extension(".log");
    if (c.Field == kBaselineSaved) {
      TExample& example = sweep.Examples[static_cast<std::size_t>(c.Example)];
      example.BaselineCells = ReadCells(shard.Folder / ("cells-" + std::to_string(id)));
      example.BaselineLog = ReadLinesOf(log);
    }
    if (!sweep.Options.Keep.empty() && c.Field >= 0) {
      const TExample& example = sweep.Examples[static_cast<std::size_t>(c.Example)];
      const std::string stem = fs::path(example.Name).stem().string() + "-" +
                               std::to_string(example.Map.Fields[static_cast<std::size_t>(c.Field)].Offset) + "-" +
                               c.Value;
      std::error_code ec;
      fs::create_directories(sweep.Options.Keep, ec);
      fs::copy_file(shard.Folder / CaseFileName(id), sweep.Options.Keep / (stem + ".cvn"),
                    fs::copy_options::overwrite_existing, ec);
      fs::copy_file(log, sweep.Options.Keep / (stem + ".log"), fs::copy_options::overwrite_existing, ec);
    }
  }
  std::vector<int> again;
  for (const int id : shard.Cases) {
    if (!sweep.Done[static_cast<std::size_t>(id)]) again.push_back(id);
  }
  if (again.empty()) return again;
  // The child died: the case it was solving is the one that ended it.
  const std::vector<std::string> progress = ReadLinesOf(shard.Folder / "progress");
  int culprit = progress.empty() ? -1 : std::atoi(progress.back().c_str());
  std::string what;
  TOutcome outcome = TOutcome::Crash;
  if (WIFSIGNALED(status)) {
    what = SignalName(WTERMSIG(status));
    if (WTERMSIG(status) == SIGALRM) {
      outcome = TOutcome::Hang;
      what = "no outcome within " + std::to_string(sweep.Options.TimeoutSeconds) + " s";
    }
  } else {
    what = "the process ended with status " + std::to_string(WEXITSTATUS(status)) + " before reporting";
  }
  if (culprit < 0) {
    // Before its first case: only a shard of one case tells which.
    if (again.size() > 1) return again;
    culprit = again.front();
    what += ", before the batch command started";
  }
  Record(sweep, culprit, outcome, what);
  again.erase(std::remove(again.begin(), again.end(), culprit), again.end());
  return again;
}

void RunCases(TSweep& sweep, const std::vector<int>& ids, const char* phase) {
  std::deque<std::vector<int>> queue;
  const std::size_t size = static_cast<std::size_t>(std::max(1, sweep.Options.ShardSize));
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
      shard.Folder = sweep.WorkFolder / ("shard" + std::to_string(sweep.ShardsMade++));
      std::cout.flush();
      std::cerr.flush();
      const pid_t pid = ::fork();
      if (pid == 0) RunShardInChild(sweep, shard);
      if (pid < 0) {
        std::perror("field_sweep: fork");
        std::exit(2);
      }
      running.emplace(pid, std::move(shard));
    }
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) continue;
    const auto it = running.find(pid);
    if (it == running.end()) continue;
    const TShard shard = std::move(it->second);
    running.erase(it);
    std::vector<int> again = CollectShard(sweep, shard, status);
    done += shard.Cases.size() - again.size();
    if (!again.empty() && again.size() == shard.Cases.size()) {
      // Died before any case: split it so that the next deaths name one.
      const int times = ++deaths[again];
      if (times > 2 && again.size() == 1) {
        Record(sweep, again.front(), TOutcome::Crash, "the process died before the case started, three times");
        again.clear();
        ++done;
      } else {
        const std::size_t half = std::max<std::size_t>(1, again.size() / 2);
        queue.emplace_front(again.begin() + static_cast<std::ptrdiff_t>(half), again.end());
        queue.emplace_front(again.begin(), again.begin() + static_cast<std::ptrdiff_t>(half));
        if (queue.front().empty()) queue.pop_front();
        again.clear();
      }
    }
    if (!again.empty()) queue.push_front(std::move(again));
    std::error_code ec;
    fs::remove_all(shard.Folder, ec);
    const auto now = std::chrono::steady_clock::now();
    if (now - lastNote > std::chrono::seconds(10)) {
      lastNote = now;
      const double seconds = std::chrono::duration<double>(now - start).count();
      const double rate = done / std::max(seconds, 1e-3);
      std::fprintf(stderr, "field_sweep: %s: %zu of %zu cases, %.0f a second, about %.0f s left\n", phase, done,
                   ids.size(), rate, (ids.size() - done) / std::max(rate, 1e-3));
    }
  }
}

// ---- The report ----

std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '|') {
      out += "\\|";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string Shortened(const std::string& text, std::size_t most) {
  return text.size() <= most ? text : text.substr(0, most) + " ...";
}

// Field names with their indices as n, so that the points of a curve, the
// entries of a table and the cells of an array group together.
std::string FieldGroup(const std::string& field) {
  static const std::regex index(R"(\[[0-9]+\]|\([0-9]+, [0-9]+\))");
  return std::regex_replace(field, index, "[n]");
}

// Which of the faults being mended elsewhere a finding most likely belongs to
// (a guess from the record, the field and the outcome); empty when none.
std::string LikelyMend(TOutcome outcome, const TFileField& field, const std::string& value, const std::string& detail,
                       bool gas) {
  const std::string& kind = field.RecordKind;
  const std::string& name = field.Field;
  const auto kindIs = [&kind](const char* k) { return kind == k || kind == std::string("Default pipe: ") + k; };
  const bool tiny = value == "5e-324" || value == "1e-300";
  const bool huge = value == "1e308" || value == "-1e308";
  if (outcome == TOutcome::ReadRefusedNamingNothing) return "9 (read refusals naming the record and field)";
  if (detail.find("Not known mm") != std::string::npos) return "9 (\"Not known mm\" in refusals)";
  if (detail.find("zone 0") != std::string::npos || detail.find("Zone 0") != std::string::npos) return "9 (zone 0)";
  const bool solveRan = outcome == TOutcome::NotSolvedNamingNothing || outcome == TOutcome::SolvedShowingRaw;
  if (solveRan &&
      (detail.find("ighest pressure") != std::string::npos || detail.find("owest pressure") != std::string::npos)) {
    return "9 (highest/lowest pressure lines)";
  }
  if (kindIs("Component") && tiny &&
      (name == "Cv" || name == "Kv" || name == "SprinklerKimperial" || name == "SprinklerKmetric")) {
    return "2 (subnormal Cv/Kv/sprinkler K)";
  }
  if (kindIs("Pump") && name.find("PumpPoints.Points[") == 0 && name.find("BaseData") == std::string::npos) {
    return "3 (pump points beyond the pump grid)";
  }
  if (kindIs("Pump") && name.find("BaseDataPumpPoints.Points[") == 0) return "3 (pump points beyond the pump grid)";
  if (kindIs("Pump") && (name == "ImpellerDiameter_m" || name == "BaseDataImpellerDiameter_m")) {
    return "4 (trimmed impeller efficiency)";
  }
  if (kindIs("Orifice") && name == "D0_m") return "5 (overflowing orifice bore)";
  if (kindIs("Orifice") && name.find("AutoFlow_") == 0) return "5 (auto-sized orifice flow)";
  if (kindIs("Component") && name == "FixedPressureLoss_mHd") return "5 (overflowing fixed loss)";
  if (kindIs("Component") && name.find("CurvePoints.Points[") == 0) return "5 (overflowing loss curve point)";
  if (kindIs("Flow control valve") && name == "RegulatedPressure_Bar_g" &&
      field.QuickGroup.find("BPV") != std::string::npos) {
    return "5 (overflowing BPV setting)";
  }
  if (kind == "Node" && gas && name.find("Joint") == 0 && huge) return "5 (overflowing gas joint demand)";
  if (kindIs("Pipe") && name == "InnerDiameter_m" && tiny) return "5 (pipe bore below 0.001 mm)";
  if (kind == "Node" && field.QuickGroup == "Node (joint)" &&
      (name == "Surface_Pressure_Bar_g" || name == "LiquidLevel_m")) {
    return "6 (a joint's tank fields)";
  }
  if (kind == "Config: calculations") return "7 (solver parameters)";
  if (kindIs("Pump") && (name == "Speed_rpm" || name.find("PreferredOpRegion") == 0))
    return "8 (stored values shown raw)";
  if (kindIs("Pipe") && name == "WeightPerMetre_kg") return "8 (stored values shown raw)";
  if (kind == "Fluid zone" && name == "centistokes") return "8 (stored values shown raw)";
  if (kind == "Node" && name == "NodeType" && value == "3") return "10 (node type code 3)";
  if (kind == "Fluid zone" && name == "FluidIsGas" && !gas) return "10 (a liquid zone with FluidIsGas set)";
  if (kindIs("Pump") && name == "PumpPoints.PointsCount" && (value == "0" || value == "1" || value == "2")) {
    return "10 (pump running point counts 0-2)";
  }
  if (kindIs("Pipe") && name == "PumpCount" && value != "0") {
    return "10 (pump running point counts 0-2: the pipe's cleared pump record taken into use)";
  }
  if (field.Kind == TFieldKind::Enum && name.find("Unit") != std::string::npos &&
      (outcome == TOutcome::UnexpectedError || outcome == TOutcome::Crash)) {
    return "10 (unit codes that close File Open)";
  }
  if (kind == "Node" && gas && name == "Pressure_Bar_g") return "1 (gas stored pressure below absolute zero)";
  if (outcome == TOutcome::UnexpectedError) return "1 (errors inside a solve end it not solved naming the item)";
  return std::string();
}

// Severity order of the outcomes that are listed.
int Severity(TOutcome outcome) {
  switch (outcome) {
    case TOutcome::Crash:
      return 0;
    case TOutcome::Hang:
      return 1;
    case TOutcome::UnexpectedError:
      return 2;
    case TOutcome::NotSolvedNamingNothing:
      return 3;
    case TOutcome::SolvedShowingRaw:
      return 4;
    case TOutcome::RefusedShowingRaw:
      return 5;
    case TOutcome::RefusedNamingNothing:
    case TOutcome::RefusedNamingOtherItem:
      return 6;
    case TOutcome::ReadRefusedNamingNothing:
      return 7;
    case TOutcome::SolvedNotValid:
      return 8;
    case TOutcome::NotSolvedNamingItem:
      return 9;
    default:
      return 10;
  }
}

// The outcomes listed as faults; the others not wanted are listed for review.
bool IsFault(TOutcome outcome) {
  return !IsWanted(outcome) && outcome != TOutcome::SolvedNotValid && outcome != TOutcome::NotSolvedNamingItem;
}

// A list of values, consecutive codes as ranges.
std::string ValueList(const std::vector<std::string>& values) {
  std::vector<std::string> parts;
  std::size_t i = 0;
  const auto code = [](const std::string& v, long& out) {
    char* end = nullptr;
    out = std::strtol(v.c_str(), &end, 10);
    return end != v.c_str() && *end == '\0';
  };
  while (i < values.size()) {
    long first = 0;
    if (code(values[i], first)) {
      std::size_t j = i;
      long last = first;
      long next = 0;
      while (j + 1 < values.size() && code(values[j + 1], next) && next == last + 1) {
        ++j;
        last = next;
      }
      if (j >= i + 2) {
        parts.push_back(std::to_string(first) + "-" + std::to_string(last));
        i = j + 1;
        continue;
      }
    }
    parts.push_back(values[i]);
    ++i;
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

std::string ReproductionLine(const TSweep& sweep, const TCase& c) {
  const TExample& example = sweep.Examples[static_cast<std::size_t>(c.Example)];
  const std::string data = sweep.Options.DataFolder == fs::path(CORVANE_SOURCE_DATA_DIR)
                               ? std::string()
                               : " --data " + sweep.Options.DataFolder.string();
  if (c.Field < 0) return "corvane-batch --threads 1 " + example.File.string();
  const TFileField& field = example.Map.Fields[static_cast<std::size_t>(c.Field)];
  return "field_sweep" + data + " --case " + example.Name + ":" + std::to_string(field.Offset) + ":" + c.Value;
}

std::string CaseName(const TSweep& sweep, const TCase& c) {
  const TExample& example = sweep.Examples[static_cast<std::size_t>(c.Example)];
  if (c.Field == kBaselineSaved) return example.Name + " (as saved)";
  if (c.Field == kBaselineShipped) return example.Name + " (as shipped)";
  const TFileField& field = example.Map.Fields[static_cast<std::size_t>(c.Field)];
  return example.Name + ", " + field.Record + ", " + field.Field + " = " + c.Value;
}

void WriteReport(const TSweep& sweep, std::ostream& out, double seconds) {
  const TSweepOptions& options = sweep.Options;
  out << "# Field sweep of the example systems\n\n";
  out << "Data folder: " << options.DataFolder.string() << "  \n";
  out << "Mode: " << (options.Quick ? "quick (first record of each kind)" : "full");
  if (options.Stride > 1) out << ", every " << options.Stride << "th case";
  out << "; " << options.Jobs << " processes, shards of " << options.ShardSize << ", time limit "
      << options.TimeoutSeconds << " s a case  \n";
  std::size_t run = 0;
  std::size_t unchanged = 0;
  for (const TCaseResult& result : sweep.Results) {
    (result.Outcome == TOutcome::Unchanged ? unchanged : run)++;
  }
  char time[64];
  std::snprintf(time, sizeof time, "%.0f s (%.1f min)", seconds, seconds / 60);
  out << "Cases: " << sweep.Cases.size() << " (" << run << " run, " << unchanged
      << " unchanged by their edit); run time " << time << "\n\n";

  out << "## How the cases are made and judged\n\n"
      << "- Each example is loaded and written again by the program; the map of its fields (offset, kind, record, "
         "field) comes from recording that writing and is checked byte for byte against the program's own save. "
         "Every field of every record is edited in those bytes, stale ones included (a pipe's cleared pump, "
         "component and valve records, a joint's tank fields, stored results). Reals: 0, -1, 1e308, -1e308, "
         "1e-300, 5e-324, nan, inf. Integers and colours: 0, -1, 1, 2, 3, 2147483647, -2147483648 and one above "
         "the capacity where there is one. Codes: 0 to 255. Booleans: 0, 1, 2, 255. Text lengths: 0, 1, the "
         "capacity, one above it, 255. Text characters and picture bytes are not edited.\n"
      << "- Each edited file is solved by RunBatch (--threads 1) in a fresh data folder holding copies of the "
         "shipped FittingTables, PipeTables and FluidTables; the outcome is read from the command's report, the "
         "file's log, and the twelve results tables of a solved system as the results core fills them.\n"
      << "- Read refused: named when the refusal says more than \"The file does not have the correct format and "
         "cannot be loaded.\". Refused before the solve: named when the batch names a pipe or node, when the "
         "message names a pipe, node or zone above 0, or when it refuses a fault of the whole system (no pressure "
         "reference, the atmospheric pressure, liquids with gases); naming another item when it names pipes "
         "(nodes, zones) but never the edited one. Not solved: named when a line from the first problem mark (or "
         "from \"Start Calculations\") names a pipe, node or zone above 0, a node by name, "
         "or a pump or valve by its pipe's name and its own (\"Pump discharge,P-101 => ...\").\n"
      << "- Shown raw, in a solved system's tables (cells that differ from the baseline's): nan or inf; \"Not "
         "known\" (not where the pump table writes it on purpose: NPSHr of a pump not of fixed speed, efficiency "
         "and power where the pump's data give none); a number of 1E12 or more in magnitude or in scientific "
         "form; the edited value itself when it is an integer's extreme or a real's. In a refusal, and on a log "
         "line the baseline's log does not hold: nan, inf or \"Not known\".\n"
      << "- Unexpected error: the load's or the solve's unexpected-error texts, or an error that escaped the "
         "solve. Crash: the process died (the case it was solving is the one named). Hang: no outcome within the "
         "time limit.\n\n";

  out << "## Examples and their baselines\n\n";
  out << "| Example | Bytes | Fields mapped | Baseline (as saved) | Shipped file |\n|---|---|---|---|---|\n";
  for (std::size_t e = 0; e < sweep.Examples.size(); ++e) {
    const TExample& example = sweep.Examples[e];
    std::string saved = "-";
    std::string shipped = "same bytes as saved";
    for (std::size_t id = 0; id < sweep.Cases.size(); ++id) {
      const TCase& c = sweep.Cases[id];
      if (c.Example != static_cast<int>(e) || c.Field >= 0) continue;
      const TCaseResult& result = sweep.Results[id];
      const std::string text = std::string(OutcomeName(result.Outcome)) +
                               (result.Detail.empty() ? "" : ": " + Shortened(result.Detail, 120));
      (c.Field == kBaselineSaved ? saved : shipped) = text;
    }
    out << "| " << example.Name << " | " << example.Map.Bytes.size() << " | " << example.Map.Fields.size() << " | "
        << Escaped(saved) << " | " << Escaped(shipped) << " |\n";
  }

  // Per record kind, in the order the file holds them.
  std::vector<std::string> kinds;
  for (const TExample& example : sweep.Examples) {
    for (const TFileField& field : example.Map.Fields) {
      if (std::find(kinds.begin(), kinds.end(), field.RecordKind) == kinds.end()) kinds.push_back(field.RecordKind);
    }
  }
  std::map<std::string, std::array<std::size_t, kOutcomeCount>> counts;
  for (std::size_t id = 0; id < sweep.Cases.size(); ++id) {
    const TCase& c = sweep.Cases[id];
    if (c.Field < 0) continue;
    const std::string& kind =
        sweep.Examples[static_cast<std::size_t>(c.Example)].Map.Fields[static_cast<std::size_t>(c.Field)].RecordKind;
    ++counts[kind][static_cast<std::size_t>(sweep.Results[id].Outcome)];
  }
  kinds.erase(std::remove_if(kinds.begin(), kinds.end(),
                             [&counts](const std::string& kind) { return counts.find(kind) == counts.end(); }),
              kinds.end());
  out << "\n## Outcomes per record kind\n\n";
  out << "Wanted: read refused naming the record, refused before the solve naming its item, solved with sane "
         "results (and edits that leave the bytes as they were).\n\n";
  out << "| Record kind | Cases |";
  for (int o = 0; o < kOutcomeCount; ++o) out << ' ' << OutcomeHeading(static_cast<TOutcome>(o)) << " |";
  out << "\n|---|---|";
  for (int o = 0; o < kOutcomeCount; ++o) out << "---|";
  out << '\n';
  std::array<std::size_t, kOutcomeCount> totals{};
  for (const std::string& kind : kinds) {
    std::size_t all = 0;
    for (const std::size_t n : counts[kind]) all += n;
    out << "| " << kind << " | " << all << " |";
    for (int o = 0; o < kOutcomeCount; ++o) {
      const std::size_t n = counts[kind][static_cast<std::size_t>(o)];
      totals[static_cast<std::size_t>(o)] += n;
      out << ' ' << (n == 0 ? std::string() : std::to_string(n)) << " |";
    }
    out << '\n';
  }
  std::size_t all = 0;
  for (const std::size_t n : totals) all += n;
  out << "| **all** | " << all << " |";
  for (const std::size_t n : totals) out << ' ' << n << " |";
  out << '\n';

  // The cases not wanted, grouped by outcome, record kind and field.
  struct TGroup {
    TOutcome Outcome{};
    std::string Kind;
    std::string Field;
    std::string Mend;
    std::vector<std::string> Values;
    std::set<std::string> Records;
    std::set<std::string> ExamplesSeen;
    std::set<std::string> Details;
    int First = -1;
    std::size_t Count = 0;
  };
  std::map<std::string, TGroup> groups;
  std::vector<std::string> order;
  for (std::size_t id = 0; id < sweep.Cases.size(); ++id) {
    const TCaseResult& result = sweep.Results[id];
    if (IsWanted(result.Outcome)) continue;
    const TCase& c = sweep.Cases[id];
    const TExample& example = sweep.Examples[static_cast<std::size_t>(c.Example)];
    TFileField baselineField;
    baselineField.RecordKind = "Baseline";
    baselineField.Record = example.Name;
    baselineField.Field = c.Field == kBaselineShipped ? "(the shipped file)" : "(as saved)";
    const TFileField& field = c.Field < 0 ? baselineField : example.Map.Fields[static_cast<std::size_t>(c.Field)];
    const std::string mend =
        c.Field < 0 ? std::string() : LikelyMend(result.Outcome, field, c.Value, result.Detail, IsGasExample(example));
    const std::string key = std::to_string(static_cast<int>(result.Outcome)) + "|" + field.RecordKind + "|" +
                            FieldGroup(field.Field) + "|" + mend;
    TGroup& group = groups[key];
    if (group.First < 0) {
      order.push_back(key);
      group.Outcome = result.Outcome;
      group.Kind = field.RecordKind;
      group.Field = FieldGroup(field.Field);
      group.Mend = mend;
      group.First = static_cast<int>(id);
    }
    if (std::find(group.Values.begin(), group.Values.end(), c.Value) == group.Values.end()) {
      group.Values.push_back(c.Value);
    }
    group.Records.insert(example.Name + " " + field.Record);
    group.ExamplesSeen.insert(example.Name);
    if (group.Details.size() < 4) group.Details.insert(Shortened(result.Detail, 200));
    ++group.Count;
  }
  std::stable_sort(order.begin(), order.end(), [&groups](const std::string& a, const std::string& b) {
    const TGroup& x = groups[a];
    const TGroup& y = groups[b];
    const bool xNew = x.Mend.empty();
    const bool yNew = y.Mend.empty();
    if (xNew != yNew) return xNew;
    if (Severity(x.Outcome) != Severity(y.Outcome)) return Severity(x.Outcome) < Severity(y.Outcome);
    return x.Mend < y.Mend;
  });
  const auto writeGroups = [&](bool faults) {
    for (const std::string& key : order) {
      const TGroup& g = groups[key];
      if (IsFault(g.Outcome) != faults) continue;
      const TCase& first = sweep.Cases[static_cast<std::size_t>(g.First)];
      const std::string mark = g.Mend.empty() ? (faults ? "**NEW** " : std::string()) : "Likely item " + g.Mend + ": ";
      out << "- " << mark << "**" << OutcomeName(g.Outcome) << "**: " << g.Kind << " `" << g.Field
          << "` = " << ValueList(g.Values) << " (" << g.Count << " cases, " << g.Records.size() << " records in "
          << g.ExamplesSeen.size() << " examples)\n";
      for (const std::string& detail : g.Details) {
        if (!detail.empty()) out << "  - " << detail << '\n';
      }
      out << "  - first: " << CaseName(sweep, first) << "\n";
      out << "  - reproduce: `" << ReproductionLine(sweep, first) << "`\n";
    }
  };
  std::size_t faultGroups = 0;
  std::size_t newGroups = 0;
  for (const std::string& key : order) {
    if (!IsFault(groups[key].Outcome)) continue;
    ++faultGroups;
    newGroups += groups[key].Mend.empty() ? 1 : 0;
  }
  out << "\n## Faults: cases neither refused naming their item nor solved sanely\n\n";
  out << "Crashes, hangs, unexpected errors, solves not solved naming nothing, raw values shown, refusals naming "
         "nothing. Grouped by outcome, record kind and field (indices as [n]); the groups that fit none of the "
         "faults being mended come first, marked NEW; \"Likely item\" is a guess from the record, field, value and "
         "outcome. Each group gives its first case and one reproduction (field_sweep is built in bench/).\n\n";
  out << "Groups: " << faultGroups << " (" << newGroups << " new)\n\n";
  writeGroups(true);
  out << "\n## For review: not solved naming an item, and solutions not valid\n\n";
  out << "The edit changed the system the file describes (a demand reversed, a tank made a joint, a node moved off "
         "the drawing and removed by the load) and the solve says why it has no valid solution, naming an item; "
         "listed so that each can be judged.\n\n";
  writeGroups(false);
}

// ---- Setting up ----

bool TakeNumber(const std::vector<std::string>& args, std::size_t& i, long low, long high, long& value) {
  if (i + 1 >= args.size()) return false;
  char* end = nullptr;
  value = std::strtol(args[++i].c_str(), &end, 10);
  return *end == '\0' && value >= low && value <= high;
}

bool ParseFailOn(const std::string& list, std::set<TOutcome>& outcomes) {
  static const std::map<std::string, std::vector<TOutcome>> names = {
      {"unexpected-error", {TOutcome::UnexpectedError}},
      {"crash", {TOutcome::Crash}},
      {"hang", {TOutcome::Hang}},
      {"not-solved-naming-nothing", {TOutcome::NotSolvedNamingNothing}},
      {"read-naming-nothing", {TOutcome::ReadRefusedNamingNothing}},
      {"refused-naming-nothing", {TOutcome::RefusedNamingNothing, TOutcome::RefusedNamingOtherItem}},
      {"raw", {TOutcome::SolvedShowingRaw, TOutcome::RefusedShowingRaw}},
  };
  outcomes.clear();
  std::istringstream in(list);
  for (std::string name; std::getline(in, name, ',');) {
    const auto it = names.find(name);
    if (it == names.end()) return false;
    outcomes.insert(it->second.begin(), it->second.end());
  }
  return true;
}

bool ParseOptions(const std::vector<std::string>& args, TSweepOptions& options, std::string& error) {
  ParseFailOn(kDefaultFailOn, options.FailOn);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto text = [&](std::string& value) {
      if (i + 1 >= args.size()) return false;
      value = args[++i];
      return true;
    };
    std::string value;
    long number = 0;
    if (a == "--data" && text(value)) {
      options.DataFolder = value;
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

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool LoadExamples(TSweep& sweep, std::string& error) {
  std::vector<fs::path> files;
  for (const char* folder : {"ExampleSystems", "ExampleSystemsCompressible"}) {
    std::vector<fs::path> listed;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(sweep.Options.DataFolder / folder, ec)) {
      if (entry.path().extension() == ".cvn") listed.push_back(entry.path());
    }
    std::sort(listed.begin(), listed.end());
    files.insert(files.end(), listed.begin(), listed.end());
  }
  for (const fs::path& file : files) {
    if (!Wanted(sweep.Options.Examples, file.filename().string())) continue;
    TExample example;
    example.Name = file.filename().string();
    example.File = file;
    example.Shipped = ReadBytes(file);
    auto network = std::make_unique<TNetwork>();
    TBatchPrompt prompt;
    std::string readError;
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
    sweep.Examples.push_back(std::move(example));
  }
  if (sweep.Examples.empty()) {
    error = "No example systems found in " + sweep.Options.DataFolder.string();
    return false;
  }
  return true;
}

void ListFields(const TSweep& sweep) {
  for (const TExample& example : sweep.Examples) {
    std::cout << "# " << example.Name << ": " << example.Map.Bytes.size() << " bytes, " << example.Map.Fields.size()
              << " fields\n";
    for (const TFileField& field : example.Map.Fields) {
      std::cout << field.Offset << '\t' << FieldKindName(field.Kind) << '\t' << field.RecordKind << '\t' << field.Record
                << '\t' << field.Field << (field.InUse ? "" : "\t(not in use)") << (field.Unread ? "\t(not read)" : "")
                << (field.Capacity > 0 ? "\tcapacity " : "")
                << (field.Capacity > 0 ? std::to_string(field.Capacity) : "") << '\n';
    }
  }
}

// The cases of the sweep, in order: per example its baselines, then each
// field's values.
void MakeCases(TSweep& sweep) {
  std::size_t counter = 0;
  const std::vector<std::vector<bool>> quick = QuickFields(sweep.Examples);
  for (std::size_t e = 0; e < sweep.Examples.size(); ++e) {
    const TExample& example = sweep.Examples[e];
    sweep.Cases.push_back({static_cast<int>(e), kBaselineSaved, "(as saved)"});
    if (example.Shipped != example.Map.Bytes)
      sweep.Cases.push_back({static_cast<int>(e), kBaselineShipped, "(as shipped)"});
    for (std::size_t f = 0; f < example.Map.Fields.size(); ++f) {
      const TFileField& field = example.Map.Fields[f];
      if (sweep.Options.Quick && !quick[e][f]) continue;
      if (!Wanted(sweep.Options.Kinds, field.RecordKind)) continue;
      for (const std::string& value : ValuesOf(field)) {
        if (counter++ % static_cast<std::size_t>(sweep.Options.Stride) != 0) continue;
        sweep.Cases.push_back({static_cast<int>(e), static_cast<int>(f), value});
      }
    }
  }
}

bool MakeOneCase(TSweep& sweep, std::string& error) {
  const std::size_t first = sweep.Options.Case.find(':');
  const std::size_t second = sweep.Options.Case.find(':', first + 1);
  if (first == std::string::npos || second == std::string::npos) {
    error = "--case needs FILE:OFFSET:VALUE";
    return false;
  }
  const std::string name = sweep.Options.Case.substr(0, first);
  const std::size_t offset =
      std::strtoul(sweep.Options.Case.substr(first + 1, second - first - 1).c_str(), nullptr, 10);
  const std::string value = sweep.Options.Case.substr(second + 1);
  for (std::size_t e = 0; e < sweep.Examples.size(); ++e) {
    if (sweep.Examples[e].Name != name) continue;
    const std::vector<TFileField>& fields = sweep.Examples[e].Map.Fields;
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (fields[f].Offset != offset) continue;
      std::vector<std::uint8_t> bytes;
      if (!EncodeValue(fields[f].Kind, value, bytes)) {
        error = value + " is not a value of a " + FieldKindName(fields[f].Kind) + " field";
        return false;
      }
      sweep.Cases.push_back({static_cast<int>(e), kBaselineSaved, "(as saved)"});
      sweep.Cases.push_back({static_cast<int>(e), static_cast<int>(f), value});
      return true;
    }
    error = "No field of " + name + " starts at byte " + std::to_string(offset);
    return false;
  }
  error = "No example " + name;
  return false;
}

fs::path MakeWorkFolder(const TSweepOptions& options) {
  fs::path base = options.Work;
  if (base.empty()) {
    base = ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm") : fs::temp_directory_path();
  }
  const fs::path folder = base / ("corvane-field-sweep-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  return folder;
}

}  // namespace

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
  if (!LoadExamples(sweep, error)) {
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
  sweep.Results.assign(sweep.Cases.size(), TCaseResult{});
  sweep.Done.assign(sweep.Cases.size(), false);
  sweep.WorkFolder = MakeWorkFolder(sweep.Options);
  const auto start = std::chrono::steady_clock::now();
  std::vector<int> baselines;
  std::vector<int> edits;
  for (std::size_t id = 0; id < sweep.Cases.size(); ++id) {
    const TCase& c = sweep.Cases[id];
    if (c.Field < 0) {
      baselines.push_back(static_cast<int>(id));
    } else if (EditChangesNothing(
                   sweep.Examples[static_cast<std::size_t>(c.Example)],
                   sweep.Examples[static_cast<std::size_t>(c.Example)].Map.Fields[static_cast<std::size_t>(c.Field)],
                   c.Value)) {
      Record(sweep, static_cast<int>(id), TOutcome::Unchanged, std::string());
    } else {
      edits.push_back(static_cast<int>(id));
    }
  }
  // The baselines first: the edited cases compare their tables and logs with them.
  RunCases(sweep, baselines, "baselines");
  RunCases(sweep, edits, "edits");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::error_code ec;
  fs::remove_all(sweep.WorkFolder, ec);

  if (!sweep.Options.Case.empty()) {
    for (std::size_t id = 0; id < sweep.Cases.size(); ++id) {
      const TCaseResult& result = sweep.Results[id];
      std::cout << CaseName(sweep, sweep.Cases[id]) << ": " << OutcomeName(result.Outcome)
                << (result.Detail.empty() ? "" : ": " + result.Detail) << '\n';
    }
  } else if (sweep.Options.Report.empty()) {
    WriteReport(sweep, std::cout, seconds);
  } else {
    std::ofstream report(sweep.Options.Report, std::ios::binary);
    WriteReport(sweep, report, seconds);
    if (!report) {
      std::cerr << "field_sweep: the report could not be written to " << sweep.Options.Report.string() << '\n';
      return 2;
    }
  }
  std::fprintf(stderr, "field_sweep: %zu cases in %.0f s\n", sweep.Cases.size(), seconds);
  for (const TCaseResult& result : sweep.Results) {
    if (sweep.Options.FailOn.count(result.Outcome) > 0) return 1;
  }
  return 0;
}

}  // namespace corvane::sweep

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return corvane::sweep::FieldSweepMain(args);
}
