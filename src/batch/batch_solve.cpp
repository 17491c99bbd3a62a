#include "batch/batch_solve.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <ostream>
#include <system_error>

#include "engineering/file_header.h"
#include "engineering/file_io.h"
#include "engineering/text_encoding.h"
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
// Heads the line of a table of an earlier run that was removed.
constexpr const char* kEarlierTableRemoved = "Removed the table of an earlier run: ";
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
  if (fs::is_symlink(status)) return BatchShownName(file.string()) + " is a symbolic link";
  if (!fs::is_regular_file(status)) return BatchShownName(file.string()) + " is not a regular file";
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
  error = BatchShownName(file.string() + ": " + reason);
  return false;
}

// What loading asked and said, as the reason the file was not read.
std::string LastMessageOf(const TBatchPrompt& prompt) {
  return prompt.Records().empty() ? std::string() : prompt.Records().back().Text;
}

// The text with every place it names `file` showing the name as the batch
// shows names, so that a name holding a line break stays on its line.
std::string WithNameShown(const std::string& text, const fs::path& file) {
  const std::string name = file.string();
  const std::string shown = BatchShownName(name);
  if (name.empty() || shown == name) return text;
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, from)) {
    result.append(text, from, at - from).append(shown);
    from = at + name.size();
  }
  return result.append(text, from, std::string::npos);
}

// One line per message of a text that names `file`, indented.
std::vector<std::string> IndentedLines(const std::string& text, const fs::path& file) {
  std::vector<std::string> lines;
  for (const std::string& line : TBatchPrompt::TextLines(WithNameShown(text, file))) lines.push_back("    " + line);
  return lines;
}

// The line of a table not saved, and the line that says its older one was removed.
std::vector<std::string> TableSaveLines(const TResultTableSave& table, const std::string& notSavedHead) {
  const std::string name = BatchShownName(table.FileName.string());
  if (table.Saved) return {"Saved: " + name};
  std::vector<std::string> lines = {notSavedHead + name + ": " + BatchShownName(table.Error)};
  if (table.EarlierRemoved) lines.push_back(kEarlierTableRemoved + name);
  return lines;
}

std::string ItemNamed(const TBatchFileOutcome& outcome) {
  if (outcome.ZoomToPipeId >= 1) return " [Pipe " + std::to_string(outcome.ZoomToPipeId) + "]";
  if (outcome.ZoomToNodeId > 0) return " [Node " + std::to_string(outcome.ZoomToNodeId) + "]";
  return std::string();
}

void Report(std::ostream& out, const fs::path& file, const TBatchFileOutcome& outcome) {
  const std::string name = BatchShownName(file.string());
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
      for (const std::string& line : IndentedLines(outcome.MessageString, file)) out << line << '\n';
      break;
    case TBatchFileResult::NotRead:
      out << "*** FILE NOT READ: " << name << '\n';
      for (const std::string& line : IndentedLines(outcome.MessageString, file)) out << line << '\n';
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
    for (const std::string& line : TableSaveLines(table, "*** TABLE NOT SAVED: ")) out << line << '\n';
  }
  for (const fs::path& removed : outcome.TablesRemoved) {
    out << kEarlierTableRemoved << BatchShownName(removed.string()) << '\n';
  }
  for (const fs::path& left : outcome.TablesLeftReadOnly) {
    out << "*** TABLE NOT REMOVED: " << BatchShownName(left.string())
        << ": the read-only table of an earlier run is left as it is" << '\n';
  }
}

bool AllTablesSaved(const TBatchFileOutcome& outcome) {
  return std::all_of(outcome.Tables.begin(), outcome.Tables.end(),
                     [](const TResultTableSave& table) { return table.Saved; });
}

// The log of a file that was not read says so, so that a log beside a file
// always tells of the last run. Only a regular file gets one (see
// IsRegularInput).
void WriteNotReadLog(const fs::path& file, const fs::path& logFile, TBatchFileOutcome& outcome) {
  TMemoryLog log;
  log.Add("*** FILE NOT READ: " + BatchShownName(file.string()));
  for (const std::string& line : IndentedLines(outcome.MessageString, file)) log.Add(line);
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

// Whether the batch may write beside an input (its log) or remove what an
// earlier run left there (its tables): only beside a regular file, or a link
// to one, that it was given as a system. Beside anything else (a FIFO, a
// device, a socket, a link to nothing or round in a loop, a name where
// nothing is) it changes nothing.
bool IsRegularInput(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(fs::status(file, ec));
}

// The files of the paths: every entry of a folder named like a system file
// (".cvn" in any case) that is not a folder, sorted, and any other path as
// named. Whatever is no regular file, named or found in a folder, is then
// reported as not read, with the reason its reading gives.
std::vector<fs::path> CollectFiles(const std::vector<fs::path>& paths, std::ostream& out) {
  std::vector<fs::path> files;
  for (const fs::path& path : paths) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
      const std::vector<fs::path> listed = ListFileEntriesSorted(path, kSystemFileExtension);
      if (listed.empty())
        out << "No system files (" << kSystemFileExtension << ") in " << BatchShownName(path.string()) << '\n';
      files.insert(files.end(), listed.begin(), listed.end());
    } else {
      files.push_back(path);
    }
  }
  return files;
}

const char* KindOfNonFolder(mode_t mode) {
  if (S_ISREG(mode)) return "a regular file";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "something else";
}

// The table folders the run reads from the data folder, and what each holds.
struct TTableFolder {
  TDataFolder Folder;
  const char* Holds;
};
constexpr TTableFolder kTableFolders[] = {
    {TDataFolder::PipeTables, "pipe tables"},
    {TDataFolder::FittingTables, "fittings tables"},
};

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

std::string BatchShownName(const std::string& Name) { return EscapedName(Name, {.BytesNotUtf8 = false}); }

std::string BatchDataFolderRefusal(const fs::path& Folder) {
  const std::string named = "--data-dir " + BatchShownName(Folder.string());
  struct stat info {};
  if (::stat(Folder.c_str(), &info) != 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return named + " does not exist.";
    return named + " cannot be read: " + std::generic_category().message(error) + ".";
  }
  if (!S_ISDIR(info.st_mode)) return named + " is " + KindOfNonFolder(info.st_mode) + ", not a folder.";
  if (::access(Folder.c_str(), R_OK | X_OK) != 0)
    return named + " cannot be read: " + std::generic_category().message(errno) + ".";
  return std::string();
}

std::vector<std::string> BatchShippedTablesNotes(const TFolders& Folders) {
  std::vector<std::string> notes;
  for (const TTableFolder& table : kTableFolders) {
    const fs::path user = Folders.UserFolder(table.Folder);
    if (ProgramTablesFolder(Folders, table.Folder) == user) continue;
    // One that holds no file is what the window's next start fills from the
    // shipped copy.
    const std::string has = DirExists(user)
                                ? std::string(" has a ") + DataFolderName(table.Folder) + " folder that holds no file"
                                : std::string(" has no ") + DataFolderName(table.Folder) + " folder";
    notes.push_back("The data folder " + BatchShownName(Folders.UserDataFolder().string()) + has + ": the shipped " +
                    table.Holds + " are used.");
  }
  return notes;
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
      for (const std::string& line : TableSaveLines(table, "Could not save: ")) log.Add(line);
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

  // A data folder named that the run cannot use is refused as a bad argument
  // is: a mistyped name must not leave the user's own tables out unseen.
  if (!arguments.DataDir.empty()) {
    error = BatchDataFolderRefusal(arguments.DataDir);
    if (!error.empty()) {
      Err << "corvane-batch: " << error << '\n' << kBatchUsage;
      return static_cast<int>(TBatchExitCode::Failed);
    }
  }
  const TFolders folders = arguments.DataDir.empty() ? Folders() : TFolders::Resolve(arguments.DataDir);
  TProgramTables tables;
  std::vector<std::string> problems;
  LoadProgramTables(folders, tables, problems);
  if (!arguments.DataDir.empty()) {
    for (const std::string& note : BatchShippedTablesNotes(folders)) Err << "corvane-batch: " << note << '\n';
  }
  for (const std::string& problem : problems) Err << "corvane-batch: " << BatchShownName(problem) << '\n';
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
    Out << "Solving " << BatchShownName(file.string()) << '\n';
    fs::path logFile = BatchLogFileName(file);
    std::string logNameNote;
    const auto owner = logOwners.find(LogKey(logFile));
    if (owner != logOwners.end() && owner->second != LogKey(file)) {
      const fs::path taken = logFile;
      logFile = UnusedLogFileName(file, logOwners);
      logNameNote = "    Log " + BatchShownName(taken.string()) + " is that of " +
                    BatchShownName(owner->second.filename().string()) + ": this system's log is " +
                    BatchShownName(logFile.string());
    }
    logOwners[LogKey(logFile)] = LogKey(file);
    TBatchFileOutcome outcome;
    try {
      outcome = SolveBatchFile(file, arguments.Method, tables, Solve, logFile, &workers,
                               arguments.Tables ? BatchTablesStem(logFile) : fs::path());
      if (outcome.Result == TBatchFileResult::NotRead && IsRegularInput(file)) WriteNotReadLog(file, logFile, outcome);
    } catch (const std::exception& e) {
      // Whatever escapes a solve ends that system, not the batch.
      outcome.Result = TBatchFileResult::NotSolved;
      outcome.LogError.clear();
      Out << "An error occured while attempting to solve file:" << BatchShownName(file.string()) << '\n'
          << "    " << BatchShownName(e.what()) << '\n';
    }
    // Tables of an earlier run must not outlive the valid solution they came from.
    if (arguments.Tables && outcome.Result != TBatchFileResult::Solved && IsRegularInput(file))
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
