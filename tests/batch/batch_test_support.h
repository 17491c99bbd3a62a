#pragma once

// Helpers of the batch tests: system files written from networks built in
// code, the data folders of the source tree, and a run of the command.

#include <filesystem>
#include <string>
#include <vector>

#include "batch/batch_solve.h"
#include "network/network.h"

namespace corvane::testing {

// The shipped tables of the source tree, and a per-user folder that does not
// exist, so that no table of the machine the tests run on is read.
void UseShippedDataFolders();

// Builds a network with `build` and saves it as a system file.
void SaveSystem(void (*build)(TNetwork&), const std::filesystem::path& file);
void SaveSystem(TNetwork& network, const std::filesystem::path& file);

std::string ReadText(const std::filesystem::path& file);
std::vector<std::string> ReadLines(const std::filesystem::path& file);
std::vector<std::string> SplitLines(const std::string& text);

// A solve step that reports the given outcome and remembers the method of
// solution the network held.
struct TFakeSolve {
  bool Solved = true;
  bool SolutionOk = true;
  std::vector<TMethodOfSolution> Methods;
  std::vector<TMethodOfCalculationCompressible> Equations;
  TBatchSolveStep Step();
};

struct TBatchRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
  std::vector<std::string> OutLines;
};
TBatchRun RunCommand(const std::vector<std::string>& arguments, const TBatchSolveStep& solve);

// The command itself (corvane-batch) run as its own process with the
// arguments, its standard output and error kept apart. It reads the tables
// of the source tree (its per-user folder does not exist) and has the
// temporary folder given (TMPDIR, none: the test's own). FileSizeLimit, when
// above 0, is the largest file in bytes it may write (its signal ignored, so
// a write beyond it fails as a full disk would).
TBatchRun RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& temporaryFolder = {},
                     long FileSizeLimit = 0);

// The lines of the report between its heading and its count and closing lines.
std::vector<std::string> ReportBody(const std::vector<std::string>& lines);

}  // namespace corvane::testing
