#include "batch/batch_solve.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <ostream>
#include <system_error>

#include "engineering/file_header.h"
#include "engineering/file_io.h"
#include "engineering/text_file.h"
#include "engineering/units.h"
#include "engineering/version.h"
#include "network/batch_prompt.h"
#include "network/calculate_checks.h"
#include "network/calculate_command.h"
#include "results/core/result_tables.h"
#include "startup/column_workers.h"
#include "startup/thread_count.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSystemFileExtension = ".cvn";
constexpr const char* kLogFileExtension = ".log";
// Heads the private log's text where a solve's log points at it.
constexpr const char* kPrivateLogHeading = "Private log:";

const std::string kDashes(52, '-');

struct TMethodName {
  const char* Name;
  TMethodOfSolution Method;
};

// The entries of the developer tool's method list that are still solved.
constexpr TMethodName kMethodNames[] = {
    {"accurate", TMethodOfSolution::LinearTheoryThenNewton},
    {"linear", TMethodOfSolution::LinearTheoryOnly},
    {"node-adjust", TMethodOfSolution::CompressibleNodeAdjust},
    {"flow-adjust", TMethodOfSolution::CompressibleFlowAdjust},
};

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The command-line name of a method; empty for one the command cannot name.
std::string MethodName(TMethodOfSolution method) {
  for (const TMethodName& entry : kMethodNames) {
    if (entry.Method == method) return entry.Name;
  }
  return std::string();
}

// The log of one system. Lines the model clears away (the Calculate
// command's log starts afresh more than once) take the records of the boxes
// answered so far with them; those are written again at the end.
class TBatchFileLog : public TMemoryLog {
 public:
  explicit TBatchFileLog(const TBatchPrompt& ThePrompt) : Prompt(ThePrompt) {}
  void Clear() override {
    TMemoryLog::Clear();
    RecordsCleared = Prompt.Records().size();
  }
  void AddClearedRecords() {
    if (RecordsCleared == 0) return;
    Add(" ");
    TNetwork::LogAddBreakLine(*this);
    Add("Messages and questions answered before this log was started:");
    for (std::size_t i = 0; i < RecordsCleared && i < Prompt.Records().size(); ++i)
      TBatchPrompt::AddRecordLines(Prompt.Records()[i], *this);
  }

 private:
  const TBatchPrompt& Prompt;
  std::size_t RecordsCleared = 0;
};

// Why a log cannot be written at this name; empty when it can. The batch
// writes beside files somebody may have sent: it never writes through a
// symbolic link, nor over anything but a regular file.
std::string LogNameRefusal(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  if (ec || !fs::exists(status)) return std::string();
  if (fs::is_symlink(status)) return file.string() + " is a symbolic link";
  if (!fs::is_regular_file(status)) return file.string() + " is not a regular file";
  return std::string();
}

// The log written beside its system; false with the line's text in `error`.
bool WriteLogFile(const fs::path& file, const TMemoryLog& log, std::string& error) {
  error = LogNameRefusal(file);
  if (!error.empty()) return false;
  std::string text;
  for (const std::string& line : log.Lines()) text += line + "\n";
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  TWriteOptions options;
  options.FollowLinks = false;
  std::string reason;
  if (WriteFileAtomically(file, std::span<const std::uint8_t>(data, text.size()), &reason, options)) return true;
  error = file.string() + ": " + reason;
  return false;
}

// What loading asked and said, as the reason the file was not read.
std::string LastMessageOf(const TBatchPrompt& prompt) {
  return prompt.Records().empty() ? std::string() : prompt.Records().back().Text;
}

// One line per message of a text, indented.
void WriteIndented(std::ostream& out, const std::string& text) {
  for (const std::string& line : TBatchPrompt::TextLines(text)) out << "    " << line << '\n';
}

std::string ItemNamed(const TBatchFileOutcome& outcome) {
  if (outcome.ZoomToPipeId >= 1) return " [Pipe " + std::to_string(outcome.ZoomToPipeId) + "]";
  if (outcome.ZoomToNodeId > 0) return " [Node " + std::to_string(outcome.ZoomToNodeId) + "]";
  return std::string();
}

void Report(std::ostream& out, const fs::path& file, const TBatchFileOutcome& outcome) {
  const std::string name = file.string();
  switch (outcome.Result) {
    case TBatchFileResult::Solved:
      if (outcome.MethodChangedTo.empty()) {
        out << "Solved: " << name << '\n';
      } else {
        out << "Solved (method changed to " << outcome.MethodChangedTo << "): " << name << '\n';
      }
      break;
    case TBatchFileResult::SolvedNotValid:
      out << "*** System solved but SOLUTION NOT VALID: " << name << '\n';
      break;
    case TBatchFileResult::NotSolved:
      out << "*** SYSTEM NOT SOLVED: " << name << '\n';
      break;
    case TBatchFileResult::FailedCheck:
      out << "*** SYSTEM CHECK FAILED: " << name << ItemNamed(outcome) << '\n';
      WriteIndented(out, outcome.MessageString);
      break;
    case TBatchFileResult::NotRead:
      out << "*** FILE NOT READ: " << name << '\n';
      WriteIndented(out, outcome.MessageString);
      break;
  }
  // A system that was solved by another method than the one asked says so.
  const bool solveRan =
      outcome.Result == TBatchFileResult::SolvedNotValid || outcome.Result == TBatchFileResult::NotSolved;
  if (!outcome.MethodChangedTo.empty() && solveRan) {
    out << "    Method of solution changed to " << outcome.MethodChangedTo << " to fit the fluids." << '\n';
  }
  if (!outcome.LogError.empty()) out << "*** LOG NOT SAVED: " << outcome.LogError << '\n';
  for (const TResultTableSave& table : outcome.Tables) {
    if (table.Saved) {
      out << "Saved: " << table.FileName.string() << '\n';
    } else {
      out << "*** TABLE NOT SAVED: " << table.FileName.string() << ": " << table.Error << '\n';
    }
  }
  for (const fs::path& removed : outcome.TablesRemoved) {
    out << "Removed the table of an earlier run: " << removed.string() << '\n';
  }
  for (const fs::path& left : outcome.TablesLeftReadOnly) {
    out << "*** TABLE NOT REMOVED: " << left.string() << ": the read-only table of an earlier run is left as it is"
        << '\n';
  }
}

bool AllTablesSaved(const TBatchFileOutcome& outcome) {
  return std::all_of(outcome.Tables.begin(), outcome.Tables.end(),
                     [](const TResultTableSave& table) { return table.Saved; });
}

// The log of a file that was not read says so, so that a log beside a file
// always tells of the last run. No log is written for a path where nothing
// exists.
void WriteNotReadLog(const fs::path& file, const fs::path& logFile, TBatchFileOutcome& outcome) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return;
  TMemoryLog log;
  log.Add("*** FILE NOT READ: " + file.string());
  for (const std::string& line : TBatchPrompt::TextLines(outcome.MessageString)) log.Add("    " + line);
  std::string error;
  if (WriteLogFile(logFile, log, error)) {
    outcome.LogFile = logFile;
  } else {
    outcome.LogError = error;
  }
}

// The key under which a log file is known in one run.
fs::path LogKey(const fs::path& file) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(file, ec);
  return (ec ? file : absolute).lexically_normal();
}

// A log name for `file` that no other input of the run has taken: the file's
// whole name with ".log" added, then with "-2", "-3" ... before ".log".
fs::path UnusedLogFileName(const fs::path& file, const std::map<fs::path, fs::path>& owners) {
  fs::path candidate = fs::path(file) += kLogFileExtension;
  for (int n = 2; owners.count(LogKey(candidate)) > 0; ++n) {
    candidate = fs::path(file) += "-" + std::to_string(n) + kLogFileExtension;
  }
  return candidate;
}

int ExitCodeOf(const TBatchFileOutcome& outcome) {
  if (outcome.Result == TBatchFileResult::NotRead) return static_cast<int>(TBatchExitCode::Unreadable);
  if (outcome.Result != TBatchFileResult::Solved || !outcome.LogError.empty() || !AllTablesSaved(outcome))
    return static_cast<int>(TBatchExitCode::Failed);
  return static_cast<int>(TBatchExitCode::AllSolved);
}

bool HasSystemFileExtension(const fs::path& path) { return Lower(path.extension().string()) == kSystemFileExtension; }

// Named as the folder listing names system files: ending with ".cvn" in any case.
bool NamedLikeSystemFile(const fs::path& path) {
  const std::string name = Lower(path.filename().string());
  const std::string extension = kSystemFileExtension;
  return name.size() >= extension.size() &&
         name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
}

// The entries of a folder named like system files that are neither regular
// files nor folders (a FIFO, a device, a socket, a link to nothing), sorted.
// Folders are never looked into, and are not named.
std::vector<fs::path> SkippedEntries(const fs::path& folder) {
  std::vector<fs::path> skipped;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (NamedLikeSystemFile(it->path()) && !it->is_regular_file(typeError) && !it->is_directory(typeError))
      skipped.push_back(it->path());
  }
  std::sort(skipped.begin(), skipped.end(),
            [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
  return skipped;
}

// The files of the paths: a folder's system files sorted, any other path as
// named (a missing one, or one that is no regular file, is then reported as
// not read, with the reason). What a folder holds that is named like a
// system but is a special file is skipped with a line.
std::vector<fs::path> CollectFiles(const std::vector<fs::path>& paths, std::ostream& out) {
  std::vector<fs::path> files;
  for (const fs::path& path : paths) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
      for (const fs::path& skipped : SkippedEntries(path))
        out << "Skipped: " << skipped.string() << " is not a regular file" << '\n';
      const std::vector<fs::path> listed = ListFilesSorted(path, kSystemFileExtension);
      if (listed.empty()) out << "No system files (" << kSystemFileExtension << ") in " << path.string() << '\n';
      files.insert(files.end(), listed.begin(), listed.end());
    } else {
      // Anything else is read as a file, which reports why it cannot be.
      files.push_back(path);
    }
  }
  return files;
}

}  // namespace

bool BatchMethodOfSolution(const std::string& Name, TMethodOfSolution& Method) {
  for (const TMethodName& entry : kMethodNames) {
    if (Lower(Name) == entry.Name) {
      Method = entry.Method;
      return true;
    }
  }
  return false;
}

bool ParseBatchArguments(const std::vector<std::string>& Arguments, TBatchArguments& Parsed, std::string& Error) {
  Parsed = TBatchArguments();
  std::vector<std::string> arguments = Arguments;
  std::string dataDir;
  if (TakeDataDirOption(arguments, dataDir)) {
    if (dataDir.empty()) {
      Error = "--data-dir needs a folder.";
      return false;
    }
    Parsed.DataDir = dataDir;
  }
  if (!TakeThreadCountOption(arguments, Parsed.Threads)) {
    Error = ThreadsOptionError();
    return false;
  }
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (a == "--help" || a == "-h")) {
      Parsed.Help = true;
      return true;
    } else if (!optionsEnded && a == "--tables") {
      Parsed.Tables = true;
    } else if (!optionsEnded && (a == "--method" || a.rfind("--method=", 0) == 0)) {
      std::string name;
      if (a == "--method") {
        if (i + 1 >= arguments.size()) {
          Error = "--method needs a method.";
          return false;
        }
        name = arguments[++i];
      } else {
        name = a.substr(std::string("--method=").size());
      }
      TMethodOfSolution method{};
      if (!BatchMethodOfSolution(name, method)) {
        Error = "Unknown method: " + name;
        return false;
      }
      if (Parsed.Method && *Parsed.Method != method) {
        Error = "--method given twice.";
        return false;
      }
      Parsed.Method = method;
    } else if (!optionsEnded && a.size() > 1 && a[0] == '-') {
      Error = "Unknown option: " + a;
      return false;
    } else {
      Parsed.Paths.emplace_back(a);
    }
  }
  if (Parsed.Paths.empty()) {
    Error = "No system file or folder given.";
    return false;
  }
  return true;
}

fs::path BatchLogFileName(const fs::path& SystemFile) {
  fs::path log = SystemFile;
  if (HasSystemFileExtension(SystemFile)) return log.replace_extension(kLogFileExtension);
  return log += kLogFileExtension;
}

fs::path BatchTablesStem(const fs::path& LogFile) {
  fs::path stem = LogFile;
  if (stem.extension() == kLogFileExtension) stem.replace_extension();
  return stem;
}

void SolveNetworkForBatch(TNetwork& Network, bool& solved, bool& solutionOk, ILogSink& Log, ILogSink& PrivateLog,
                          IPrompt& Prompt) {
  Network.SolveNetwork(solved, solutionOk, Log, PrivateLog, Prompt);
}

TBatchFileOutcome SolveBatchFile(const fs::path& SystemFile, const std::optional<TMethodOfSolution>& Method,
                                 const TProgramTables& Tables, const TBatchSolveStep& Solve, const fs::path& LogFile,
                                 IColumnWorkers* Workers, const fs::path& TablesStem) {
  TBatchFileOutcome outcome;
  auto network = std::make_unique<TNetwork>();
  TBatchPrompt prompt;

  // The load reads the header first: a file of a newer version, or one that
  // is no system, is refused with its message before the rest is read.
  std::string readError;
  if (!network->LoadSystemFile(SystemFile, prompt, &readError)) {
    outcome.MessageString = readError.empty() ? LastMessageOf(prompt) : readError;
    return outcome;
  }

  TBatchFileLog log(prompt);
  TMemoryLog privateLog;
  prompt.SetLog(&log);

  network->UpdateNominalPipeSizes(Tables.PipeNominalSizeSet);

  // The log of a refused system starts with the heading too.
  log.Clear();
  LogAddResultsLogHeading(*network, log);
  TCalculateOptions options;
  options.MethodOfSolution = Method;
  options.Solve = Solve;
  options.ColumnWorkers = Workers;
  const TCalculateResult result = RunCalculateCommand(*network, Tables, prompt, log, privateLog, nullptr, options);
  outcome.MessageString = result.MessageString;
  outcome.ZoomToPipeId = result.ZoomToPipeId;
  outcome.ZoomToNodeId = result.ZoomToNodeId;
  switch (result.Outcome) {
    case TCalculateOutcome::Refused:
      outcome.Result = TBatchFileResult::FailedCheck;
      break;
    case TCalculateOutcome::Stopped:
    case TCalculateOutcome::NotSolved:
      outcome.Result = TBatchFileResult::NotSolved;
      break;
    case TCalculateOutcome::SolvedNotValid:
      outcome.Result = TBatchFileResult::SolvedNotValid;
      break;
    case TCalculateOutcome::Solved:
      outcome.Result = TBatchFileResult::Solved;
      break;
  }

  // The log of a solve that an unexpected error ended points at the private
  // log, which no window shows here: its text goes into this log.
  if (network->IsSolveEndedByUnexpectedError()) {
    log.Add(" ");
    log.Add(kPrivateLogHeading);
    for (const std::string& line : privateLog.Lines()) log.Add(line);
  }

  if (result.MethodOfSolutionChanged) {
    outcome.MethodChangedTo = MethodName(network->ConfigOptions.MethodOfSolution);
  }
  if (!TablesStem.empty() && outcome.Result == TBatchFileResult::Solved) {
    outcome.Tables = WriteResultTables(*network, TablesStem);
    log.Add(" ");
    for (const TResultTableSave& table : outcome.Tables) {
      log.Add(table.Saved ? "Saved: " + table.FileName.string()
                          : "Could not save: " + table.FileName.string() + ": " + table.Error);
    }
  }
  prompt.SetLog(nullptr);
  log.AddClearedRecords();
  outcome.LogFile = LogFile.empty() ? BatchLogFileName(SystemFile) : LogFile;
  std::string error;
  if (!WriteLogFile(outcome.LogFile, log, error)) {
    outcome.LogError = error;
    outcome.LogFile.clear();
  }
  return outcome;
}

int RunBatch(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err) {
  return RunBatch(Arguments, Out, Err, &SolveNetworkForBatch);
}

int RunBatch(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err,
             const TBatchSolveStep& Solve) {
  TBatchArguments arguments;
  std::string error;
  if (!ParseBatchArguments(Arguments, arguments, error)) {
    Err << "corvane-batch: " << error << '\n' << kBatchUsage;
    return static_cast<int>(TBatchExitCode::Failed);
  }
  if (arguments.Help) {
    Out << kBatchUsage;
    return static_cast<int>(TBatchExitCode::AllSolved);
  }

  const TFolders folders = arguments.DataDir.empty() ? Folders() : TFolders::Resolve(arguments.DataDir);
  TProgramTables tables;
  std::vector<std::string> problems;
  LoadProgramTables(folders, tables, problems);
  for (const std::string& problem : problems) Err << "corvane-batch: " << problem << '\n';
  std::string warning;
  TColumnWorkers workers(ChooseThreadCount(arguments.Threads, std::getenv(kThreadsVariable), warning));
  if (!warning.empty()) Err << "corvane-batch: " << warning << '\n';

  Out << kDashes << '\n' << "Corvane - Generate Test Results" << '\n' << kDashes << '\n';
  int exitCode = static_cast<int>(TBatchExitCode::AllSolved);
  const std::vector<fs::path> files = CollectFiles(arguments.Paths, Out);
  if (files.empty()) {
    Out << "No system files to solve." << '\n';
    exitCode = std::max(exitCode, static_cast<int>(TBatchExitCode::Failed));
  }
  std::array<int, 5> counts{};
  // Each log of the run and the input it belongs to: a second input whose
  // log would have the same name gets another name.
  std::map<fs::path, fs::path> logOwners;
  for (const fs::path& file : files) {
    Out << "Solving " << file.string() << '\n';
    fs::path logFile = BatchLogFileName(file);
    std::string logNameNote;
    const auto owner = logOwners.find(LogKey(logFile));
    if (owner != logOwners.end() && owner->second != LogKey(file)) {
      const fs::path taken = logFile;
      logFile = UnusedLogFileName(file, logOwners);
      logNameNote = "    Log " + taken.string() + " is that of " + owner->second.filename().string() +
                    ": this system's log is " + logFile.string();
    }
    logOwners[LogKey(logFile)] = LogKey(file);
    TBatchFileOutcome outcome;
    try {
      outcome = SolveBatchFile(file, arguments.Method, tables, Solve, logFile, &workers,
                               arguments.Tables ? BatchTablesStem(logFile) : fs::path());
      if (outcome.Result == TBatchFileResult::NotRead) WriteNotReadLog(file, logFile, outcome);
    } catch (const std::exception& e) {
      // Whatever escapes a solve ends that system, not the batch.
      outcome.Result = TBatchFileResult::NotSolved;
      outcome.LogError.clear();
      Out << "An error occured while attempting to solve file:" << file.string() << '\n' << "    " << e.what() << '\n';
    }
    // Tables of an earlier run must not outlive the valid solution they came from.
    if (arguments.Tables && outcome.Result != TBatchFileResult::Solved)
      outcome.TablesRemoved = RemoveResultTables(BatchTablesStem(logFile), &outcome.TablesLeftReadOnly);
    Report(Out, file, outcome);
    if (!logNameNote.empty()) Out << logNameNote << '\n';
    ++counts[static_cast<std::size_t>(outcome.Result)];
    exitCode = std::max(exitCode, ExitCodeOf(outcome));
  }
  if (!files.empty()) {
    using R = TBatchFileResult;
    const auto count = [&](R result) { return std::to_string(counts[static_cast<std::size_t>(result)]); };
    Out << "Systems: " << files.size() << ", solved: " << count(R::Solved)
        << ", solution not valid: " << count(R::SolvedNotValid) << ", not solved: " << count(R::NotSolved)
        << ", check failed: " << count(R::FailedCheck) << ", not read: " << count(R::NotRead) << '\n';
  }
  Out << kDashes << '\n' << "FINISHED Generate Test Results" << '\n' << kDashes << '\n';
  return exitCode;
}

}  // namespace corvane
