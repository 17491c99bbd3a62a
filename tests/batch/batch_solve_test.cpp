// The batch command: its arguments, the files it takes, its refusals, the log
// it writes beside each system and its exit status. The solve itself is
// replaced by a step that reports a chosen outcome.

#include "batch/batch_solve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch_test_support.h"
#include "network/calculate_command.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::BuildValidGasLine;
using testing::BuildValidLiquidLine;
using testing::ReadLines;
using testing::ReportBody;
using testing::RunCommand;
using testing::SaveSystem;
using testing::TFakeSolve;
using testing::TTempFolder;

// Compares whole lines, so a report line that carries a path or other extra text is found only
// when the caller passes it complete. HasLineStarting covers the case where the end of a line is
// left open.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Calling rfind with position 0 tests the start of the line alone and does not scan the rest of
// it, so text that appears further along a line does not count.
bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

class BatchTest : public ::testing::Test {
 protected:
  // GoogleTest runs this before each test of the fixture. That matters because one test below
  // points the data folders at paths that do not exist, and the next test must not inherit them.
  void SetUp() override { testing::UseShippedDataFolders(); }
  // GoogleTest builds a new fixture object for each test, so the systems and logs of one test are
  // not seen by another, even where both use a name such as line.cvn.
  TTempFolder folder;
};

// ---- Arguments ----

struct TArgumentsCase {
  const char* Name;
  std::vector<std::string> Arguments;
  // When this is false the test checks that parsing fails with a message and then returns. The
  // three fields below are not looked at in such a row.
  bool Valid;
  // Says whether the parsed method must hold a value. When it is false, Method is a filler that no
  // check reads, as in the row OneFile.
  bool MethodGiven;
  TMethodOfSolution Method;
  // The number of path arguments, not their text. The values of options must not be counted:
  // "--threads", "2", "a.cvn" gives 1, and after "--" a name with a leading dash is a path, so
  // "--", "-odd.cvn" gives 1 as well.
  std::size_t Paths;
};

class BatchArguments : public ::testing::TestWithParam<TArgumentsCase> {};

TEST_P(BatchArguments, Parse) {
  const TArgumentsCase& c = GetParam();
  TBatchArguments parsed;
  std::string error;
  // The error text is streamed so that a row refused against expectation shows the parser's reason
  // in the test output.
  EXPECT_EQ(ParseBatchArguments(c.Arguments, parsed, error), c.Valid) << error;
  if (!c.Valid) {
    EXPECT_FALSE(error.empty());
    return;
  }
  EXPECT_EQ(parsed.Method.has_value(), c.MethodGiven);
  if (c.MethodGiven) {
    EXPECT_EQ(*parsed.Method, c.Method);
  }
  EXPECT_EQ(parsed.Paths.size(), c.Paths);
}

using M = TMethodOfSolution;
// Rows worth keeping in pairs: "--method accurate" and "--method=linear" show both spellings of an
// option. The same method given twice is accepted, while linear followed by accurate is refused.
// "Accurate" and "NODE-ADJUST" show that the case of a method name does not matter. Options may
// stand before or after the paths.
const TArgumentsCase kArgumentsCases[] = {
    // name              arguments                                            valid  method  which paths
    {"OneFile", {"a.cvn"}, true, false, M::LinearTheoryOnly, 1},
    {"FilesAndFolders", {"a.cvn", "examples", "b.cvn"}, true, false, M::LinearTheoryOnly, 3},
    {"Accurate", {"--method", "accurate", "a.cvn"}, true, true, M::LinearTheoryThenNewton, 1},
    {"Linear", {"--method=linear", "a.cvn"}, true, true, M::LinearTheoryOnly, 1},
    {"NodeAdjust", {"a.cvn", "--method", "node-adjust"}, true, true, M::CompressibleNodeAdjust, 1},
    {"FlowAdjust", {"--method", "flow-adjust", "a.cvn"}, true, true, M::CompressibleFlowAdjust, 1},
    {"SameMethodTwice", {"--method", "linear", "--method", "linear", "a"}, true, true, M::LinearTheoryOnly, 1},
    {"DataDir", {"--data-dir", "/tmp/x", "a.cvn"}, true, false, M::LinearTheoryOnly, 1},
    {"DashedFileName", {"--", "-odd.cvn"}, true, false, M::LinearTheoryOnly, 1},
    {"NoPath", {}, false, false, M::LinearTheoryOnly, 0},
    {"OnlyMethod", {"--method", "linear"}, false, false, M::LinearTheoryOnly, 0},
    {"MethodMissing", {"a.cvn", "--method"}, false, false, M::LinearTheoryOnly, 0},
    {"UnknownMethod", {"--method", "newton", "a.cvn"}, false, false, M::LinearTheoryOnly, 0},
    {"MethodCase", {"--method", "Accurate", "a.cvn"}, true, true, M::LinearTheoryThenNewton, 1},
    {"MethodUpperCase", {"--method=NODE-ADJUST", "a.cvn"}, true, true, M::CompressibleNodeAdjust, 1},
    {"TwoMethods", {"--method", "linear", "--method", "accurate", "a"}, false, false, M::LinearTheoryOnly, 0},
    {"UnknownOption", {"--fast", "a.cvn"}, false, false, M::LinearTheoryOnly, 0},
    {"Threads", {"--threads", "2", "a.cvn"}, true, false, M::LinearTheoryOnly, 1},
    {"ThreadsJoined", {"a.cvn", "--threads=1"}, true, false, M::LinearTheoryOnly, 1},
    {"ThreadsZero", {"--threads", "0", "a.cvn"}, false, false, M::LinearTheoryOnly, 0},
    {"ThreadsMissing", {"a.cvn", "--threads"}, false, false, M::LinearTheoryOnly, 0},
};

// Name becomes part of the test's name, so GoogleTest needs it to be unique within the table and
// made of letters, digits and underscores. A new row named "No path" or a repeated "Linear" would
// break the suite.
INSTANTIATE_TEST_SUITE_P(Table, BatchArguments, ::testing::ValuesIn(kArgumentsCases),
                         [](const ::testing::TestParamInfo<TArgumentsCase>& info) { return info.param.Name; });

// The path a.cvn comes first and does not exist, yet the status is 0 and the error stream stays
// empty. Help therefore takes effect before any path is looked at, wherever it stands among the
// arguments.
TEST_F(BatchTest, HelpPrintsTheUsageAndSolvesNothing) {
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({"a.cvn", "--help"}, solve.Step());
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(run.Out, kBatchUsage);
  EXPECT_EQ(run.Err, "");
  // The fake step records the method of each solve it is asked for, so an empty list means that
  // the step was not called.
  EXPECT_TRUE(solve.Methods.empty());
}

TEST(BatchThreads, TheOptionSetsTheThreadsAndNoneLeavesThemToTheDefault) {
  TBatchArguments parsed;
  std::string error;
  ASSERT_TRUE(ParseBatchArguments({"--threads", "3", "a.cvn"}, parsed, error));
  EXPECT_EQ(parsed.Threads, 3);
  // Parses into the same object that held 3 threads from the call above. The value has to be gone
  // afterwards, so the parser must not leave results of an earlier call in place.
  ASSERT_TRUE(ParseBatchArguments({"a.cvn"}, parsed, error));
  EXPECT_FALSE(parsed.Threads.has_value());
  EXPECT_FALSE(ParseBatchArguments({"--threads", "many", "a.cvn"}, parsed, error));
  // A word gets the message that states the range. The table above covers the value 0, just below
  // it.
  EXPECT_EQ(error, "--threads needs a number from 1 to 64.");
}

// A refusal leaves standard output empty and puts both the reason and the usage on the error
// stream, which is why that text is searched rather than compared whole.
TEST_F(BatchTest, BadArgumentsPrintTheUsageAndExitWithOne) {
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({"--method", "fast", "a.cvn"}, solve.Step());
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Out, "");
  EXPECT_NE(run.Err.find("Unknown method: fast"), std::string::npos);
  EXPECT_NE(run.Err.find(kBatchUsage), std::string::npos);
}

// ---- Log file names ----

struct TLogNameCase {
  const char* System;
  const char* Log;
};

class BatchLogName : public ::testing::TestWithParam<TLogNameCase> {};

// Only a trailing .cvn, in any case, gives way to .log: "/x/Test.CVN" becomes "/x/Test.log". Other
// endings are kept and extended, so "/x/system.bak" becomes "/x/system.bak.log", and a folder
// called "x.cvn" keeps its name.
TEST_P(BatchLogName, ReplacesTheExtension) { EXPECT_EQ(BatchLogFileName(GetParam().System), fs::path(GetParam().Log)); }

// No name function is given, so GoogleTest numbers these cases from 0. Inserting a row in the
// middle changes the numbers of the rows after it.
INSTANTIATE_TEST_SUITE_P(Table, BatchLogName,
                         ::testing::Values(TLogNameCase{"/x/Pumps.cvn", "/x/Pumps.log"},
                                           TLogNameCase{"/x/Test.CVN", "/x/Test.log"},
                                           TLogNameCase{"/x.cvn/a.b.cvn", "/x.cvn/a.b.log"},
                                           TLogNameCase{"rel/plain", "rel/plain.log"},
                                           TLogNameCase{"/x/system.bak", "/x/system.bak.log"}));

// ---- Files taken ----

TEST_F(BatchTest, AFolderIsSolvedInNameOrderAndOnlyItsSystemFiles) {
  const fs::path dir = folder.Path() / "systems";
  // A folder whose own name ends in .cvn. It must be neither taken for a system file nor searched,
  // which the missing inner.log at the end of the test confirms.
  fs::create_directories(dir / "sub.cvn");
  SaveSystem(&BuildValidLiquidLine, dir / "b.cvn");
  // Differs from a.cvn in case alone, so this test needs a file system that tells the two names
  // apart. Otherwise the next save would replace this file and the count of three systems would
  // not hold.
  SaveSystem(&BuildValidLiquidLine, dir / "A.CVN");
  SaveSystem(&BuildValidLiquidLine, dir / "a.cvn");
  folder.WriteFile("systems/notes.txt", "not a system");
  SaveSystem(&BuildValidLiquidLine, dir / "sub.cvn" / "inner.cvn");

  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({dir.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 0) << run.Out;
  // b.cvn was saved first but is expected last, so the order has to come from the names and not
  // from when the files were made. An upper case name goes ahead of the same name in lower case.
  const std::vector<std::string> expected = {
      "Solving " + (dir / "A.CVN").string(), "Solved: " + (dir / "A.CVN").string(),
      "Solving " + (dir / "a.cvn").string(), "Solved: " + (dir / "a.cvn").string(),
      "Solving " + (dir / "b.cvn").string(), "Solved: " + (dir / "b.cvn").string(),
  };
  // Compares the lines about the systems alone. The three heading lines and the four closing lines
  // are checked separately below.
  EXPECT_EQ(ReportBody(run.OutLines), expected);
  const std::string dashes(52, '-');
  EXPECT_EQ(std::vector<std::string>(run.OutLines.begin(), run.OutLines.begin() + 3),
            (std::vector<std::string>{dashes, "Corvane - Generate Test Results", dashes}));
  // notes.txt and sub.cvn appear in none of the counts. A file passed over inside a folder is not
  // one that was "not read", which would have changed the exit status to 2.
  EXPECT_EQ(std::vector<std::string>(run.OutLines.end() - 4, run.OutLines.end()),
            (std::vector<std::string>{
                "Systems: 3, solved: 3, solution not valid: 0, not solved: 0, check failed: 0, not read: 0", dashes,
                "FINISHED Generate Test Results", dashes}));
  EXPECT_TRUE(fs::exists(dir / "A.log"));
  EXPECT_TRUE(fs::exists(dir / "a.log"));
  EXPECT_TRUE(fs::exists(dir / "b.log"));
  EXPECT_FALSE(fs::exists(dir / "sub.cvn" / "inner.log"));
}

// The status is 1 and not 2: no file failed to read, but a run that found nothing to solve must
// not look like a success to a calling script.
TEST_F(BatchTest, AnEmptyFolderSolvesNothingAndFails) {
  fs::create_directories(folder.Path() / "empty");
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({(folder.Path() / "empty").string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(Has(run.OutLines, "No system files to solve."));
}

// ---- Files not read: exit 2 ----

// Versions compare as numbers, so "10.0" is newer than "8.16" as well.
TEST_F(BatchTest, AFileOfANewerVersionIsReportedAndSkipped) {
  // Both texts have four characters, the length of "8.16", because they are written over it in
  // place. Compared as text, "10.0" would come before "8.16", since '1' sorts before '8'.
  for (const std::string version : {"8.20", "10.0"}) {
    const fs::path file = folder.Path() / "newer.cvn";
    SaveSystem(&BuildValidLiquidLine, file);
    // The header's version text "8.16" becomes the newer one.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // The version text starts at the second byte of the file. Byte 0 keeps its value and bytes 1
    // to 4 are replaced, so the length of the file does not change.
    f.seekp(1);
    f.write(version.data(), 4);
    // The change must reach the file before the command reads it. Without this call the stream
    // would flush only at the end of the loop body, after the run.
    f.close();

    TFakeSolve solve;
    const testing::TBatchRun run = RunCommand({file.string()}, solve.Step());
    EXPECT_EQ(run.ExitCode, 2);
    // The first line belongs to the report alone. The log is compared from the second line on, so
    // these texts must match in both places.
    const std::vector<std::string> expected = {
        "Solving " + file.string(),
        "*** FILE NOT READ: " + file.string(),
        "    The file was produced by Corvane version " + version,
        "    This version of Corvane is 8.16 and cannot read the file.",
        "    Please use Corvane version " + version + " or newer to load the file.",
    };
    EXPECT_EQ(ReportBody(run.OutLines), expected);
    EXPECT_TRUE(solve.Methods.empty());
    // The log says the file was not read.
    EXPECT_EQ(ReadLines(folder.Path() / "newer.log"), std::vector<std::string>(expected.begin() + 1, expected.end()));
  }
}

// The prefixes a_ and b_ put the damaged file first. The good one being solved after it shows that
// an unreadable file does not end the batch.
TEST_F(BatchTest, ADamagedFileIsNotReadAndTheBatchGoesOn) {
  const fs::path damaged = folder.Path() / "a_damaged.cvn";
  const fs::path good = folder.Path() / "b_good.cvn";
  SaveSystem(&BuildValidLiquidLine, good);
  fs::copy_file(good, damaged);
  // The 200 bytes kept are those of a good file, so the header still passes. The refusal comes
  // later, when the count of fluid zones is held against the bytes that remain.
  fs::resize_file(damaged, 200);

  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({folder.Path().string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 2);
  const std::vector<std::string> expected = {
      "Solving " + damaged.string(),
      "*** FILE NOT READ: " + damaged.string(),
      "    The file does not have the correct format and cannot be loaded.",
      // Cut inside the first fluid zone.
      "    the fluid zone count is 1, more than the file holds.",
      "Solving " + good.string(),
      "Solved: " + good.string(),
  };
  EXPECT_EQ(ReportBody(run.OutLines), expected);
  // One call for two files: the damaged one is dropped before the step is reached.
  EXPECT_EQ(solve.Methods.size(), 1u);
}

// A path that does not exist is accepted as an argument and fails when the file is to be read. It
// is thus reported among the systems with status 2, and not as a usage error with status 1.
TEST_F(BatchTest, AMissingPathIsNotRead) {
  TFakeSolve solve;
  const fs::path missing = folder.Path() / "missing.cvn";
  const testing::TBatchRun run = RunCommand({missing.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_TRUE(Has(run.OutLines, "*** FILE NOT READ: " + missing.string()));
}

// The unsolved system alone would give 1, as the NotSolved case below shows. Together with a path
// that cannot be read the run gives 2, so the statuses are ranked and not added up.
TEST_F(BatchTest, AFileNotReadOutweighsASystemNotSolved) {
  SaveSystem(&BuildValidLiquidLine, folder.Path() / "a.cvn");
  TFakeSolve solve;
  solve.Solved = false;
  const testing::TBatchRun run = RunCommand({(folder.Path() / "a.cvn").string(), "/no/such.cvn"}, solve.Step());
  EXPECT_EQ(run.ExitCode, 2);
}

// ---- Outcomes: exit 0 or 1 ----

struct TOutcomeCase {
  const char* Name;
  bool Solved;
  bool SolutionOk;
  int ExitCode;
  // The text that stands before the file's path in the report. It ends in a space because the test
  // appends the path directly.
  const char* Line;
};

// BatchTest already derives from GoogleTest's Test class, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class BatchOutcome : public BatchTest, public ::testing::WithParamInterface<TOutcomeCase> {};

TEST_P(BatchOutcome, OneLinePerSystemAndTheExitStatus) {
  const TOutcomeCase& c = GetParam();
  const fs::path file = folder.Path() / "line.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  TFakeSolve solve;
  solve.Solved = c.Solved;
  solve.SolutionOk = c.SolutionOk;
  const testing::TBatchRun run = RunCommand({file.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, c.ExitCode);
  EXPECT_EQ(ReportBody(run.OutLines), (std::vector<std::string>{"Solving " + file.string(), c.Line + file.string()}));
  const std::vector<std::string> log = ReadLines(folder.Path() / "line.log");
  // Checked in both directions: the line must be there when the step reports no solution, and must
  // be absent when a solution was found but is not valid.
  EXPECT_EQ(Has(log, "Network was not solved."), !c.Solved);
}

INSTANTIATE_TEST_SUITE_P(Table, BatchOutcome,
                         ::testing::Values(TOutcomeCase{"Valid", true, true, 0, "Solved: "},
                                           TOutcomeCase{"NotValid", true, false, 1,
                                                        "*** System solved but SOLUTION NOT VALID: "},
                                           TOutcomeCase{"NotSolved", false, false, 1, "*** SYSTEM NOT SOLVED: "}),
                         [](const ::testing::TestParamInfo<TOutcomeCase>& info) { return info.param.Name; });

TEST_F(BatchTest, TheLogStartsAsTheCalculateCommandsLogAndIsWrittenBesideTheFile) {
  const fs::path file = folder.Path() / "Line.CVN";
  SaveSystem(&BuildValidLiquidLine, file);
  TFakeSolve solve;
  EXPECT_EQ(RunCommand({file.string()}, solve.Step()).ExitCode, 0);
  const std::vector<std::string> log = ReadLines(folder.Path() / "Line.log");
  const std::string breakLine(123, '-');
  // Stops the test on a shorter log, because the next check builds a range of three lines from its
  // beginning.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
            (std::vector<std::string>{breakLine, "Corvane - Results Log", breakLine}));
  // The command's steps in their order, then the solve.
  const std::vector<std::string> steps = {"Checking system data.",
                                          "System check complete.",
                                          "Calculation Engine:",
                                          "Method of Solution: " +
                                              [] {
                                                // Takes the wording of the method from the network
                                                // class itself, so the test fixes which method is
                                                // named in the log and not how its name is spelled.
                                                TNetwork n;
                                                n.ConfigOptions.MethodOfSolution =
                                                    TMethodOfSolution::LinearTheoryThenNewton;
                                                return n.GetMethodOfSolutionString();
                                              }(),
                                          "Start Calculations",
                                          "Generating Network equations...",
                                          "Solving Network equations...",
                                          "Solved by the test."};
  // The position is carried from one step to the next, so each search starts where the last one
  // ended. This checks the order while letting other lines lie between. It relies on the steps
  // having different texts, as a repeated text would match the same line again.
  auto at = log.begin();
  for (const std::string& step : steps) {
    at = std::find(at, log.end(), step);
    // Has to end the test at the first missing step. Going on from the end of the log would report
    // the remaining steps as missing too.
    ASSERT_NE(at, log.end()) << step;
  }
}

// A solve that an unexpected error ended points its log at the private log:
// the batch writes that text into the system's log, where it can be read.
TEST_F(BatchTest, TheTextOfAnUnexpectedErrorIsWrittenIntoTheLog) {
  const fs::path file = folder.Path() / "Line.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  // The solve lets messages through at its first phase change, where the
  // pump fails as no step expects.
  struct TFailingPump : IMessagePump {
    void ProcessMessages() override { throw std::runtime_error("The message queue is gone"); }
  } pump;
  // Runs the real SolveNetwork in place of the fake step, since the error has to arise inside a
  // solve for the private log to receive it.
  const TBatchSolveStep failing = [&pump](TNetwork& network, bool& solved, bool& solutionOk, ILogSink& log,
                                          ILogSink& privateLog, IPrompt& prompt) {
    network.SetMessagePump(&pump);
    network.SolveNetwork(solved, solutionOk, log, privateLog, prompt);
    // The pump is a local object of this test, so the network must not keep its address after the
    // solve.
    network.SetMessagePump(nullptr);
  };
  EXPECT_EQ(RunCommand({file.string()}, failing).ExitCode, 1);
  const std::vector<std::string> log = ReadLines(folder.Path() / "Line.log");
  // The three searches follow on from each other: first the line that points at the private log,
  // then the heading, then the error text below it. The same lines in another order would fail.
  const auto pointer = std::find(log.begin(), log.end(), kUnexpectedSolveErrorLine);
  ASSERT_NE(pointer, log.end());
  const auto heading = std::find(pointer, log.end(), "Private log:");
  ASSERT_NE(heading, log.end());
  EXPECT_NE(std::find(heading, log.end(), "Unexpected error: The message queue is gone"), log.end());
}

// A solve that ends without an unexpected error leaves its private log out.
TEST_F(BatchTest, APrivateLogWithoutAnUnexpectedErrorStaysOutOfTheLog) {
  const fs::path file = folder.Path() / "Line.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  // Fails in the ordinary way: nothing is solved, but no exception is thrown and no line about an
  // unexpected error is logged. A failed solve alone must not bring the private log into the
  // system's log.
  const TBatchSolveStep quiet = [](TNetwork&, bool& solved, bool& solutionOk, ILogSink&, ILogSink& privateLog,
                                   IPrompt&) {
    privateLog.Add("Linear theory: first pass.");
    solved = false;
    solutionOk = false;
  };
  RunCommand({file.string()}, quiet);
  const std::vector<std::string> log = ReadLines(folder.Path() / "Line.log");
  EXPECT_FALSE(Has(log, "Private log:"));
  EXPECT_FALSE(Has(log, "Linear theory: first pass."));
}

// ---- Method of solution ----

TEST_F(BatchTest, WithoutAMethodEachFileKeepsItsOwn) {
  // The prefixes fix the order of solving, because the results are compared by position below:
  // entry 0 is the liquid and entry 1 the gas.
  SaveSystem(&BuildValidLiquidLine, folder.Path() / "a_liquid.cvn");
  TNetwork gas;
  BuildValidGasLine(gas);
  // Differs from the general isothermal equation, which a later test expects after a change of
  // method. If the batch reset the equation on the way, the check at the end would show it.
  gas.ConfigOptions.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
  SaveSystem(gas, folder.Path() / "b_gas.cvn");
  TNetwork liquid;
  BuildValidLiquidLine(liquid);
  // Read from a newly built network, so the expected value follows the builder if its method is
  // ever changed.
  const TMethodOfSolution liquidMethod = liquid.ConfigOptions.MethodOfSolution;

  TFakeSolve solve;
  EXPECT_EQ(RunCommand({folder.Path().string()}, solve.Step()).ExitCode, 0);
  EXPECT_EQ(solve.Methods, (std::vector<TMethodOfSolution>{liquidMethod, TMethodOfSolution::CompressibleNodeAdjust}));
  EXPECT_EQ(solve.Equations[1], TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation);
}

TEST_F(BatchTest, AMethodGivenSolvesEveryFileByItAndGasesKeepTheirEquation) {
  TNetwork gas;
  BuildValidGasLine(gas);
  gas.ConfigOptions.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
  SaveSystem(gas, folder.Path() / "gas.cvn");

  // Both runs read the same gas.cvn. The second still finds the equation that was saved, and the
  // accurate method, although not a compressible one, is applied to the gas because it was asked
  // for.
  for (const auto& [name, method] : {std::pair{"flow-adjust", TMethodOfSolution::CompressibleFlowAdjust},
                                     std::pair{"accurate", TMethodOfSolution::LinearTheoryThenNewton}}) {
    TFakeSolve solve;
    EXPECT_EQ(RunCommand({"--method", name, folder.Path().string()}, solve.Step()).ExitCode, 0);
    // Entry 0 is read from both lists next, so the test must stop here if the step was not called.
    ASSERT_EQ(solve.Methods.size(), 1u);
    EXPECT_EQ(solve.Methods[0], method) << name;
    EXPECT_EQ(solve.Equations[0], TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation) << name;
    // The method chosen for the batch stays: no offer to change it.
    EXPECT_FALSE(Has(ReadLines(folder.Path() / "gas.log"), "Batch question: USE COMPRESSIBLE FLOW CALCULATIONS"));
  }
}

// The method is replaced for this system and the run still ends with 0, so the warning in the log
// is the sign that another method was used than the one on the command line.
TEST_F(BatchTest, ACompressibleMethodOnLiquidsBecomesTheAccurateOneWithAWarning) {
  SaveSystem(&BuildValidLiquidLine, folder.Path() / "liquid.cvn");
  TFakeSolve solve;
  EXPECT_EQ(RunCommand({"--method", "node-adjust", folder.Path().string()}, solve.Step()).ExitCode, 0);
  EXPECT_EQ(solve.Methods, std::vector<TMethodOfSolution>{TMethodOfSolution::LinearTheoryThenNewton});
  const std::vector<std::string> log = ReadLines(folder.Path() / "liquid.log");
  EXPECT_TRUE(Has(log, "Batch message: The fluids in this system are not all gases."));
}

// The counterpart of a method given on the command line: here the file's own method is the
// unsuitable one, so the question is asked. Answering Yes changes two settings, the method to node
// adjustment and the equation to the general isothermal one.
TEST_F(BatchTest, AGasSystemOnANonCompressibleMethodOfItsOwnIsOfferedTheCompressibleOne) {
  TNetwork gas;
  BuildValidGasLine(gas);
  gas.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryOnly;
  SaveSystem(gas, folder.Path() / "gas.cvn");
  TFakeSolve solve;
  EXPECT_EQ(RunCommand({folder.Path().string()}, solve.Step()).ExitCode, 0);
  EXPECT_EQ(solve.Methods, std::vector<TMethodOfSolution>{TMethodOfSolution::CompressibleNodeAdjust});
  EXPECT_EQ(solve.Equations[0], TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation);
  const std::vector<std::string> log = ReadLines(folder.Path() / "gas.log");
  const auto question = std::find(log.begin(), log.end(), "Batch question: USE COMPRESSIBLE FLOW CALCULATIONS");
  ASSERT_NE(question, log.end());
  // Searched from the question onwards, so a Yes given to some earlier question in the log does
  // not count.
  EXPECT_TRUE(std::find(question, log.end(), "Batch answer: Yes") != log.end());
}

TEST_F(BatchTest, MixedFluidsAreRefused) {
  TNetwork mixed;
  BuildValidLiquidLine(mixed);
  testing::TNetworkBuilder(mixed).SetFluid(2, testing::NaturalGas());
  // Marking zone 2 as in use and moving pipe 2 to it makes the gas part of the system, instead of
  // a definition that nothing refers to.
  mixed.FluidZones[2].InUse = true;
  mixed.GetPipe(2).FluidZoneIndex = 2;
  const fs::path file = folder.Path() / "mixed.cvn";
  SaveSystem(mixed, file);
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({file.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_TRUE(Has(run.OutLines, "*** SYSTEM CHECK FAILED: " + file.string()));
  EXPECT_TRUE(Has(run.OutLines, "    A system must have all fluid zones defined as either liquid or gas."));
  // The checks refuse the system before the step is reached. Its file was read without trouble, so
  // the status is 1 and not 2.
  EXPECT_TRUE(solve.Methods.empty());
}

// ---- Questions in the log ----

TEST_F(BatchTest, QuestionsOfTheSolveAreAnsweredAndLogged) {
  const fs::path file = folder.Path() / "line.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  // Both results start as neither Yes nor No, so a question that was not asked cannot pass for one
  // that was answered.
  TModalResult reverse = TModalResult::mrNone;
  TModalResult relax = TModalResult::mrNone;
  TBatchSolveStep step = [&](TNetwork&, bool& solved, bool& ok, ILogSink&, ILogSink&, IPrompt& prompt) {
    // The question is asked with mbNo among its arguments, and the expected answer is nevertheless
    // Yes. The batch decides by the question, as the No to the next one also shows.
    reverse = prompt.YesNo(
                  "Solution found with negative flow in some pipes\r\rDo you wish to reverse the pipes and accept this "
                  "solution?\r",
                  TMsgDlgType::mtConfirmation, TMsgDlgBtn::mbNo)
                  ? TModalResult::mrYes
                  : TModalResult::mrNo;
    relax = prompt.YesNo(
                "Cannot converge further.\r\rOption: Allow relaxation of Loop Balance.\r\rSet Loop Balance "
                "to 0.1 bar ?\r")
                ? TModalResult::mrYes
                : TModalResult::mrNo;
    solved = false;
    ok = false;
  };
  EXPECT_EQ(RunCommand({file.string()}, step).ExitCode, 1);
  EXPECT_EQ(reverse, TModalResult::mrYes);
  EXPECT_EQ(relax, TModalResult::mrNo);
  const std::vector<std::string> log = ReadLines(folder.Path() / "line.log");
  // Each '\r' in a question ends a line. The first part follows "Batch question: ", later parts
  // are indented by two spaces, and the empty parts between two '\r' or after the last one are
  // dropped.
  const std::vector<std::string> expected = {
      " ",
      "Batch question: Solution found with negative flow in some pipes",
      "  Do you wish to reverse the pipes and accept this solution?",
      "Batch answer: Yes",
      " ",
      "Batch question: Cannot converge further.",
      "  Option: Allow relaxation of Loop Balance.",
      "  Set Loop Balance to 0.1 bar ?",
      "Batch answer: No",
  };
  // Looks for the nine lines as one unbroken block, so nothing may be logged between a question
  // and its answer or between the two questions.
  const auto at = std::search(log.begin(), log.end(), expected.begin(), expected.end());
  EXPECT_NE(at, log.end());
}

TEST_F(BatchTest, AQuestionWhoseAnswerStartsTheLogAgainIsStillLogged) {
  // Outer diameter and wall that do not agree with the bore: the checks offer
  // to correct them, and on Yes start the log afresh.
  TNetwork network;
  BuildValidLiquidLine(network);
  TPipe& pipe = network.GetPipe(1);
  pipe.SetMaterial("Steel");
  pipe.SetScheduleClass("Sch 40");
  // The sizes are inches turned into metres. The bore and two walls make 4.026 + 2 × 0.237 = 4.5
  // inches, while the outer diameter set below is 6.0, so the three values disagree by 1.5 inches.
  pipe.InnerDiameter_m = 4.026 * 0.0254;
  pipe.WallThickness_m = 0.237 * 0.0254;
  pipe.OuterDiameter_m = 6.0 * 0.0254;
  const fs::path file = folder.Path() / "sizes.cvn";
  SaveSystem(network, file);

  TFakeSolve solve;
  EXPECT_EQ(RunCommand({file.string()}, solve.Step()).ExitCode, 0);
  const std::vector<std::string> log = ReadLines(folder.Path() / "sizes.log");
  const std::string breakLine(123, '-');
  // The new log must still open with its usual heading. The messages from before the restart come
  // after it, in a section of their own.
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
            (std::vector<std::string>{breakLine, "Corvane - Results Log", breakLine}));
  const auto section =
      std::find(log.begin(), log.end(), "Messages and questions answered before this log was started:");
  ASSERT_NE(section, log.end());
  const std::vector<std::string> expected = {
      " ",
      "Batch question: The Outer Diameter and Wall Thickness of some pipes is not consistent with the Internal "
      "Diameter.",
      "  Update the Outer Diameters, Wall Thicknesses & Nominal Sizes to make the pipe data consistent?",
      "  (Recommended)",
      "Batch answer: Yes",
  };
  // The comparison starts on the line right after the section's heading, so the question must
  // follow it directly with its lines in this order.
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), section + 1));
}

TEST_F(BatchTest, UnreadableTablesAreReportedAndTheChecksWarn) {
  // Neither folder exists, so there are no per-user tables and no shipped ones to fall back on.
  SetFolders(TFolders(folder.Path() / "no-shipped-data", folder.Path() / "no-user-data"));
  const fs::path file = folder.Path() / "line.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({file.string()}, solve.Step());
  // Missing tables do not fail the run. They show as a problem on the error stream and as a
  // warning in the system's log.
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_NE(run.Err.find("Cannot read the fittings table"), std::string::npos) << run.Err;
  EXPECT_TRUE(HasLineStarting(ReadLines(folder.Path() / "line.log"),
                              "Batch message: Cannot automatically check and update fitting sizes."));
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// The person's own copy of a table folder is read when there is one.
TEST(BatchTables, ThePerUserFolderWinsOverTheShippedOne) {
  testing::TTempFolder user;
  const fs::path shipped = CORVANE_SOURCE_DATA_DIR;
  TProgramTables fromShipped;
  std::vector<std::string> problems;
  LoadProgramTables(TFolders(shipped, user.Path()), fromShipped, problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(fromShipped.PipeTablesFolder, shipped / "PipeTables");
  EXPECT_GT(fromShipped.PipeNominalSizeSet.pPipeCount(), 0);
  EXPECT_GT(fromShipped.FittingsCatalogue.pFittingCount(), 0);

  fs::create_directories(user.Path() / "PipeTables");
  // A single file is copied, so the person's folder holds fewer pipes than the shipped one. The
  // smaller count expected below shows that this folder replaces the shipped folder whole and is
  // not merged with it.
  fs::copy_file(shipped / "PipeTables" / "Default_NominalSizes.cvpin",
                user.Path() / "PipeTables" / "Default_NominalSizes.cvpin");
  TProgramTables fromUser;
  LoadProgramTables(TFolders(shipped, user.Path()), fromUser, problems);
  // The list still comes from the first load, where it was checked to be empty, so an entry here
  // would stem from the second load.
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(fromUser.PipeTablesFolder, user.Path() / "PipeTables");
  EXPECT_GT(fromUser.PipeNominalSizeSet.pPipeCount(), 0);
  EXPECT_LT(fromUser.PipeNominalSizeSet.pPipeCount(), fromShipped.PipeNominalSizeSet.pPipeCount());
  // The person has no folder of fittings tables, so the shipped fittings are still read. The
  // choice is made for each table folder by itself.
  EXPECT_EQ(fromUser.FittingsCatalogue.pFittingCount(), fromShipped.FittingsCatalogue.pFittingCount());
}

}  // namespace
}  // namespace corvane
