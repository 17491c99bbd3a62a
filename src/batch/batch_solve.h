#pragma once

// The batch solve: corvane-batch [--method M] [--tables] [--data-dir DIR] [--threads N] PATH...
//
// Every system file named, or found in a named folder (its ".cvn" files in
// name order), is solved the way the Calculate command solves it, with no
// person present: a file of a newer program version is reported and skipped;
// the file is loaded, prepared, checked and validated; a system that fails a
// check is reported with the check's message and the item it names and is
// not solved; the others are solved. The log of each system is written
// beside its file (S.cvn -> S.log) and one line tells how the system came
// out. Questions are answered by TBatchPrompt and recorded in the log.
// With --tables the twelve results tables of each validly solved system are
// written beside it as workbooks named after the log's stem (S.PR639.xlsx ...);
// a system not validly solved loses the tables an earlier run left, so no
// table stands for results the program no longer gets.
//
// The files may come from somebody else: a log is never written through a
// symbolic link or over anything but a regular file at its name (the line
// "*** LOG NOT SAVED: S.log is a symbolic link" says so), so nothing outside
// the folders given is touched. An input that is not a regular file (a FIFO,
// a device, a socket, a link to nothing), named or found in a folder under a
// system's name, is not read, with the reason, and nothing is written or
// removed beside it. Names are shown with their control characters and
// backslashes escaped (BatchShownName), so that each result is one line.
//
// The data folder named by --data-dir is only read (its PipeTables and
// FittingTables, each where it has one that holds a file, else the shipped
// one, which a line on the error stream names); one that does not exist, is
// no folder or cannot be read is refused as a bad argument is.
//
// Exit status: 0 when every system solved with a valid solution, 2 when a
// file could not be read (missing, not a regular file, damaged, or made by a
// newer version), 1 otherwise (not solved, solution not valid, failed check,
// nothing to solve, a log or a table that could not be written, bad
// arguments, a data folder that cannot be used).

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engineering/seams.h"
#include "network/calculate_command.h"
#include "network/network.h"
#include "network/program_tables.h"
#include "results/core/result_tables.h"

namespace corvane {

inline constexpr const char* kBatchUsage =
    "Usage: corvane-batch [--method accurate|linear|node-adjust|flow-adjust] [--tables] [--data-dir DIR]\n"
    "                     [--threads N] PATH...\n"
    "       corvane-batch --help\n"
    "  PATH            a system file (.cvn) or a folder whose .cvn files are solved in name order\n"
    "  --method M      solve every file by this method instead of the file's own (any case):\n"
    "                    accurate     non-compressible flow, accurate (linear theory, then Newton)\n"
    "                    linear       non-compressible flow, linear approximation\n"
    "                    node-adjust  compressible gas flow, accurate node adjustment\n"
    "                    flow-adjust  compressible gas flow, accurate flow adjustment\n"
    "                  a compressible method uses the gas flow equation saved in each file\n"
    "  --tables        also write the twelve results tables of each validly solved system beside\n"
    "                  it as workbooks: S.cvn gives S.PR639.xlsx, S.PR.xlsx, S.FR.xlsx, S.PU.xlsx,\n"
    "                  S.FL.xlsx, S.NR.xlsx, S.PM.xlsx, S.ER.xlsx, S.FA.xlsx, S.FCV.xlsx, S.PRV.xlsx\n"
    "                  and S.BPV.xlsx; a system not validly solved loses those of an earlier run\n"
    "  --data-dir DIR  the per-user data folder (else CORVANE_DATA_DIR, else the standard one)\n"
    "  --threads N     the threads that share each solve's per-pipe arithmetic, 1 to 64 (else\n"
    "                  CORVANE_THREADS, else the cores this process may use, at most 8); 1: one\n"
    "                  thread; the results are the same to the bit whatever the number\n"
    "The log of each system S.cvn is written beside it as S.log. When another system of the run\n"
    "has taken that name (S.CVN and S.cvn), the log is named after the whole file name: S.CVN.log,\n"
    "and its tables likewise: S.CVN.PR639.xlsx ...\n";

enum class TBatchExitCode : int { AllSolved = 0, Failed = 1, Unreadable = 2 };

struct TBatchArguments {
  std::optional<TMethodOfSolution> Method;  // none: each file keeps its own
  std::string DataDir;
  std::optional<int> Threads;  // none: CORVANE_THREADS, else the default
  bool Tables = false;         // --tables: the results tables of each solved system
  std::vector<std::filesystem::path> Paths;
  bool Help = false;  // --help or -h: the usage only
};

// False with the reason when the arguments are not usable.
bool ParseBatchArguments(const std::vector<std::string>& Arguments, TBatchArguments& Parsed, std::string& Error);
// accurate, linear, node-adjust, flow-adjust.
bool BatchMethodOfSolution(const std::string& Name, TMethodOfSolution& Method);
// The file's path with its ".cvn" extension (any case) replaced by ".log";
// ".log" added to a name with another extension.
std::filesystem::path BatchLogFileName(const std::filesystem::path& SystemFile);

// A name as the batch prints it: a backslash doubled, a line feed, carriage
// return or tab as \n, \r, \t, any other control character as \ and three
// octal digits; every other byte as it is. One name stays on one line and
// reads back unambiguously.
std::string BatchShownName(const std::string& Name);

// Why the folder given to --data-dir cannot be the run's data folder, as the
// refusal's text; empty when it can. The run reads the data folder and never
// writes into it, so a folder it may list and enter will do, a read-only
// one too.
std::string BatchDataFolderRefusal(const std::filesystem::path& Folder);

// The lines that tell which table folders the data folder lacks, or has
// without a file in them, so that the shipped ones are read instead.
std::vector<std::string> BatchShippedTablesNotes(const TFolders& Folders);

// How one system came out.
enum class TBatchFileResult { Solved, SolvedNotValid, NotSolved, FailedCheck, NotRead };

struct TBatchFileOutcome {
  TBatchFileResult Result = TBatchFileResult::NotRead;
  std::string MessageString;  // the refusal of a check, or why the file was not read
  int ZoomToPipeId = 0;
  int ZoomToNodeId = 0;
  std::filesystem::path LogFile;                     // empty when no log was written
  std::string LogError;                              // the log could not be written
  std::string MethodChangedTo;                       // the method the checks changed to, to fit the fluids
  std::vector<TResultTableSave> Tables;              // the tables written, in order
  std::vector<std::filesystem::path> TablesRemoved;  // older tables of a system not validly solved
  // Older tables of a system not validly solved that the run may not write (read-only): left as they are.
  std::vector<std::filesystem::path> TablesLeftReadOnly;
};

// The solve itself: the network's SolveNetwork.
using TBatchSolveStep = TCalculateSolveStep;
void SolveNetworkForBatch(TNetwork& Network, bool& solved, bool& solutionOk, ILogSink& Log, ILogSink& PrivateLog,
                          IPrompt& Prompt);

// The stem of the results tables that go with a log: the log's path without
// its ".log" (S.log gives S, S.CVN.log gives S.CVN).
std::filesystem::path BatchTablesStem(const std::filesystem::path& LogFile);

// One system file, from the version test to its log file (LogFile, or
// BatchLogFileName of the file when empty). A file not read gets no log here.
// Workers: the program's column workers for the solve (none: one thread).
// TablesStem not empty: the results tables of a valid solution are written
// under it (each save, or why not, in the log and in Tables).
TBatchFileOutcome SolveBatchFile(const std::filesystem::path& SystemFile,
                                 const std::optional<TMethodOfSolution>& Method, const TProgramTables& Tables,
                                 const TBatchSolveStep& Solve, const std::filesystem::path& LogFile = {},
                                 IColumnWorkers* Workers = nullptr, const std::filesystem::path& TablesStem = {});

// The whole command. Out receives the report, Err the usage and problems
// with the tables. It makes the column workers that its solves share.
int RunBatch(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err);
int RunBatch(const std::vector<std::string>& Arguments, std::ostream& Out, std::ostream& Err,
             const TBatchSolveStep& Solve);

}  // namespace corvane
