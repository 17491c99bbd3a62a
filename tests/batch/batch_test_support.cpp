#include "batch_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engineering/folders.h"
#include "support/network_builder.h"

namespace corvane::testing {

void UseShippedDataFolders() {
  SetFolders(TFolders(CORVANE_SOURCE_DATA_DIR, std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "no-such-user-folder"));
}

void SaveSystem(TNetwork& network, const std::filesystem::path& file) {
  std::string error;
  ASSERT_TRUE(network.SaveSystemFile(file, &error)) << error;
}

void SaveSystem(void (*build)(TNetwork&), const std::filesystem::path& file) {
  TNetwork network;
  build(network);
  SaveSystem(network, file);
}

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) { return SplitLines(ReadText(file)); }

TBatchSolveStep TFakeSolve::Step() {
  return [this](TNetwork& network, bool& solved, bool& solutionOk, ILogSink& log, ILogSink&, IPrompt&) {
    Methods.push_back(network.ConfigOptions.MethodOfSolution);
    Equations.push_back(network.ConfigOptions.MethodOfCalculationCompressible);
    solved = Solved;
    solutionOk = SolutionOk;
    if (Solved) MarkAllNodePressuresSet(network);
    log.Add("Solved by the test.");
  };
}

TBatchRun RunCommand(const std::vector<std::string>& arguments, const TBatchSolveStep& solve) {
  std::ostringstream out;
  std::ostringstream err;
  TBatchRun run;
  run.ExitCode = RunBatch(arguments, out, err, solve);
  run.Out = out.str();
  run.Err = err.str();
  run.OutLines = SplitLines(run.Out);
  return run;
}

std::vector<std::string> ReportBody(const std::vector<std::string>& lines) {
  if (lines.size() < 7) return {};
  return std::vector<std::string>(lines.begin() + 3, lines.end() - 4);
}

}  // namespace corvane::testing
