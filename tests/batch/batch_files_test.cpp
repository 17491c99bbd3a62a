// The files the batch command is given that are not plain, readable systems:
// special files, empty and huge files, missing paths, damaged files after a
// good run, logs whose names would collide, and methods changed to fit the
// fluids. Nothing is timed: what the command read is counted instead.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/batch_solve.h"
#include "batch_test_support.h"
#include "engineering/file_header.h"
#include "engineering/file_io.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"
#include "support/oversized_system.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::BuildValidLiquidLine;
using testing::ReadLines;
using testing::ReportBody;
using testing::RunCommand;
using testing::SaveSystem;
using testing::TFakeSolve;
using testing::TTempFolder;

// gtest builds a new fixture for each test, so each starts with its own temporary folder and sees
// no logs of another test.
class BatchFiles : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseShippedDataFolders(); }
  TTempFolder folder;
};

TEST_F(BatchFiles, AFifoIsNotReadAndNeverOpened) {
  const fs::path fifo = folder.Path() / "x.cvn";
  // Without the FIFO the run would meet a missing file and give another reason, so the test stops
  // here if it was not made.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  TFakeSolve solve;
  // Opening the FIFO for reading would block this test forever.
  const testing::TBatchRun run = RunCommand({fifo.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 2);
  const std::vector<std::string> expected = {
      "Solving " + fifo.string(),
      "*** FILE NOT READ: " + fifo.string(),
      "    Cannot open file " + fifo.string() + ": not a regular file (a named pipe)",
  };
  EXPECT_EQ(ReportBody(run.OutLines), expected);
  // The name must still be a FIFO: it was neither removed nor replaced by a file.
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_TRUE(solve.Methods.empty());
}

// An input that is not a regular file follows one rule whether it is named
// or found in a folder under a system's name: it is not read, with the
// reason, counts among the files not read and makes the exit status 2; and
// nothing is written or removed beside it (no log, no table of an earlier
// run taken away).
enum class TSpecialInput { Fifo, LinkToTheNullDevice, DanglingLink, LoopingLink };

struct TSpecialInputCase {
  const char* Name;
  TSpecialInput Kind;
  // The words after "Cannot open file", the path and a colon.
  const char* Reason;
};

// BatchFiles already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class BatchSpecialInputs : public BatchFiles, public ::testing::WithParamInterface<TSpecialInputCase> {};

// Puts a good system and a special input side by side, then runs the command on the folder and on
// the two names. Both runs must report the same text and leave the special input's neighbours
// alone.
TEST_P(BatchSpecialInputs, AreNotReadAlikeNamedOrInAFolderAndNothingIsWrittenBesideThem) {
  const TSpecialInputCase& c = GetParam();
  const fs::path sent = folder.Path() / "sent";
  fs::create_directories(sent);
  // S sorts before x in byte order, so the folder run meets the good system first, as the named
  // run does. The whole-text comparison below depends on that.
  const fs::path system = sent / "S.cvn";
  SaveSystem(&BuildValidLiquidLine, system);
  const fs::path special = sent / "x.cvn";
  switch (c.Kind) {
    case TSpecialInput::Fifo:
      ASSERT_EQ(::mkfifo(special.c_str(), 0644), 0);
      break;
    case TSpecialInput::LinkToTheNullDevice:
      fs::create_symlink("/dev/null", special);
      break;
    case TSpecialInput::DanglingLink:
      // The target is relative to sent, where no such file is made.
      fs::create_symlink("nowhere.cvn", special);
      break;
    case TSpecialInput::LoopingLink:
      // The target is the link's own name, so following it does not end.
      fs::create_symlink("x.cvn", special);
      break;
  }
  // Stands for a table left by an earlier run on x.cvn. Both runs ask for tables, so it would be
  // at risk if the input that is not read were handled like a system.
  const fs::path earlierTable = folder.WriteFile("sent/x.PR639.xlsx", "an earlier run's table");
  TFakeSolve solve;
  const testing::TBatchRun inFolder = RunCommand({"--tables", sent.string()}, solve.Step());
  // Runs in the folder where the first run has already left its output, and must still print the
  // same.
  const testing::TBatchRun named = RunCommand({"--tables", system.string(), special.string()}, solve.Step());
  for (const testing::TBatchRun* run : {&inFolder, &named}) {
    EXPECT_EQ(run->ExitCode, 2);
    const std::vector<std::string> body = ReportBody(run->OutLines);
    // The iterators below step back three lines from the end, which needs at least three.
    ASSERT_GE(body.size(), 3u) << run->Out;
    // The special input comes last, so its three lines close the body; the good system's lines
    // stand before them and are not compared here.
    EXPECT_EQ(std::vector<std::string>(body.end() - 3, body.end()),
              (std::vector<std::string>{"Solving " + special.string(), "*** FILE NOT READ: " + special.string(),
                                        "    Cannot open file " + special.string() + ": " + c.Reason}));
    // The totals are the fourth line from the end of the full output. Two systems are counted:
    // S.cvn solved and the special input not read.
    EXPECT_EQ(run->OutLines.at(run->OutLines.size() - 4),
              "Systems: 2, solved: 1, solution not valid: 0, not solved: 0, check failed: 0, not read: 1");
  }
  EXPECT_EQ(inFolder.Out, named.Out);
  // symlink_status does not follow a link, so even a dangling link left at x.log would count as
  // existing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(sent / "x.log")));
  EXPECT_EQ(testing::ReadText(earlierTable), "an earlier run's table");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, BatchSpecialInputs, ::testing::Values(
    TSpecialInputCase{"Fifo",                TSpecialInput::Fifo,                "not a regular file (a named pipe)"},
    TSpecialInputCase{"LinkToTheNullDevice", TSpecialInput::LinkToTheNullDevice, "not a regular file (a device)"},
    TSpecialInputCase{"DanglingLink",        TSpecialInput::DanglingLink,        "No such file or directory"},
    TSpecialInputCase{"LoopingLink",         TSpecialInput::LoopingLink,         "Too many levels of symbolic links"}),
    [](const ::testing::TestParamInfo<TSpecialInputCase>& info) { return info.param.Name; });
// clang-format on

// Names are shown with their control characters and backslashes escaped, so
// that each line of the report stays one line and tells the name whole:
// named or found in a folder, solved or not read, on the console and in the
// log.
struct TShownNameCase {
  const char* Name;
  // The name's raw bytes, without the extension; the files on disk really carry them.
  std::string File;
  // The same name as a report must print it. Line feed, carriage return and tab become two
  // characters, other control characters a backslash and three octal digits (byte 0x1b becomes
  // \033, 0x7f becomes \177), and a backslash is doubled. The UTF-8 bytes of an accented letter
  // stay as they are.
  std::string Shown;
};

class BatchShownNames : public BatchFiles, public ::testing::WithParamInterface<TShownNameCase> {};

// Runs a solved system and an empty one whose names share the same odd characters, so that the
// escaping is checked in the lines of both outcomes and in the log.
TEST_P(BatchShownNames, KeepEachResultOnOneLine) {
  const TShownNameCase& c = GetParam();
  const fs::path sent = folder.Path() / "sent";
  fs::create_directories(sent);
  const fs::path solved = sent / (c.File + ".cvn");
  SaveSystem(&BuildValidLiquidLine, solved);
  // Sorted after the solved file, as "." comes before "_" in byte order. One expected list
  // therefore serves the folder run and the named run.
  const fs::path empty = folder.WriteFile("sent/" + c.File + "_empty.cvn", "");
  // Just the file's name is given in its escaped form. The folder is joined as it is, so this
  // holds while the temporary folder's path has no character to escape.
  const std::string shownSolved = sent.string() + "/" + c.Shown + ".cvn";
  const std::string shownEmpty = sent.string() + "/" + c.Shown + "_empty.cvn";
  const std::vector<std::string> expected = {
      "Solving " + shownSolved,
      "Solved: " + shownSolved,
      "Solving " + shownEmpty,
      "*** FILE NOT READ: " + shownEmpty,
      "    The file " + shownEmpty + " is empty.",
  };
  TFakeSolve solve;
  // First the folder, then the two files by name: the report must be the same both ways.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{sent.string()}, std::vector<std::string>{solved.string(), empty.string()}}) {
    const testing::TBatchRun run = RunCommand(arguments, solve.Step());
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(ReportBody(run.OutLines), expected);
  }
  // The log is found under the raw name, while the text inside it shows the escaped one.
  EXPECT_EQ(
      ReadLines(sent / (c.File + "_empty.log")),
      (std::vector<std::string>{"*** FILE NOT READ: " + shownEmpty, "    The file " + shownEmpty + " is empty."}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, BatchShownNames, ::testing::Values(
    TShownNameCase{"LineFeed",       "a\nb",          "a\\nb"},
    TShownNameCase{"CarriageReturn", "a\rb",          "a\\rb"},
    TShownNameCase{"Tab",            "a\tb",          "a\\tb"},
    TShownNameCase{"Backslash",      "a\\nb",         "a\\\\nb"},
    TShownNameCase{"Escape",         "a\x1b[31mb",    "a\\033[31mb"},
    TShownNameCase{"Delete",         "a\x7f" "b",     "a\\177b"},
    TShownNameCase{"Plain",          "Pipes-2 (v1)",  "Pipes-2 (v1)"},
    TShownNameCase{"Accented",       "R\xc3\xa9seau", "R\xc3\xa9seau"}),
    [](const ::testing::TestParamInfo<TShownNameCase>& info) { return info.param.Name; });
// clang-format on

// An unpacked archive holding a system and a symbolic link where its log
// goes: the batch never writes through the link, so nothing outside the
// folder it was given changes, and it says why the log was not saved.
TEST_F(BatchFiles, APlantedLinkWhereALogGoesIsNeverWrittenThrough) {
  const fs::path sent = folder.Path() / "sent";
  fs::create_directories(sent);
  const fs::path solved = sent / "S.cvn";
  SaveSystem(&BuildValidLiquidLine, solved);
  // The header holds a length byte for its version text. Here it is an "x", which is 120 and above
  // the limit of 24, so the file is refused at its header.
  const fs::path damaged = folder.WriteFile("sent/D.cvn", std::string(200, 'x'));
  const fs::path outside = folder.WriteFile("outside", "the user's own file\n");
  // Relative to sent, this leads to the file beside that folder, out of what the command was
  // given.
  fs::create_symlink("../outside", sent / "S.log");
  fs::create_symlink("../outside", sent / "D.log");
  // This link leads to no file. Writing through it would create one in the parent folder, which is
  // checked below.
  fs::create_symlink("../nowhere", sent / "N.log");
  const fs::path dangling = sent / "N.cvn";
  SaveSystem(&BuildValidLiquidLine, dangling);
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({sent.string()}, solve.Step());
  // The file not read decides the status: 2, although logs were not saved either. An unsaved log
  // by itself gives 1, as ALogThatCannotBeWrittenIsReportedAndTheOldOneKept shows.
  EXPECT_EQ(run.ExitCode, 2);
  // The systems come in the order D, N, S, and the two that were solved are still reported as
  // solved before the line about their log.
  const std::vector<std::string> expected = {
      "Solving " + damaged.string(),
      "*** FILE NOT READ: " + damaged.string(),
      "    The file does not have the correct format and cannot be loaded.",
      "    File header: the version is 120 characters long; at most 24 are held.",  // 'x'
      "*** LOG NOT SAVED: " + (sent / "D.log").string() + " is a symbolic link",
      "Solving " + dangling.string(),
      "Solved: " + dangling.string(),
      "*** LOG NOT SAVED: " + (sent / "N.log").string() + " is a symbolic link",
      "Solving " + solved.string(),
      "Solved: " + solved.string(),
      "*** LOG NOT SAVED: " + (sent / "S.log").string() + " is a symbolic link",
  };
  EXPECT_EQ(ReportBody(run.OutLines), expected);
  EXPECT_EQ(ReadLines(outside), std::vector<std::string>{"the user's own file"});
  EXPECT_FALSE(fs::exists(folder.Path() / "nowhere"));
  // Saving by renaming a new file over the name would spare the target but replace the link, so
  // the links themselves must still be there.
  for (const char* log : {"S.log", "D.log", "N.log"}) EXPECT_TRUE(fs::is_symlink(sent / log)) << log;
  // Listing the whole parent folder also catches a file under a name that the checks above do not
  // think of. The names are sorted because a directory iterator gives them in no fixed order.
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"outside", "sent"}));
}

TEST_F(BatchFiles, AnEmptyFileIsReportedAsEmpty) {
  // With no bytes at all the reason is that the file is empty, not that its format is wrong.
  const fs::path empty = folder.WriteFile("empty.cvn", "");
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({empty.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 2);
  const std::vector<std::string> expected = {
      "Solving " + empty.string(),
      "*** FILE NOT READ: " + empty.string(),
      "    The file " + empty.string() + " is empty.",
  };
  EXPECT_EQ(ReportBody(run.OutLines), expected);
}

TEST_F(BatchFiles, ALargeFileThatIsNoSystemIsRefusedAfterItsHeader) {
  const fs::path big = folder.Path() / "big.cvn";
  // 50u << 20 is 52428800 bytes, all 0xA5. Read as the length of the version text that byte is
  // 165, the number in the expected reason.
  std::vector<std::uint8_t> bytes(50u << 20, 0xA5);
  ASSERT_TRUE(WriteFileAtomically(big, bytes));
  TFakeSolve solve;
  // The counter is a running total, so the bytes of one run are a difference. It is read after the
  // big file has been written.
  const std::uint64_t before = FileBytesReadSoFar();
  const testing::TBatchRun run = RunCommand({big.string()}, solve.Step());
  const std::uint64_t read = FileBytesReadSoFar() - before;
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(ReportBody(run.OutLines),
            (std::vector<std::string>{"Solving " + big.string(), "*** FILE NOT READ: " + big.string(),
                                      "    The file does not have the correct format and cannot be loaded.",
                                      "    File header: the version is 165 characters long; at most 24 are held."}));
  // The tables of the data folder are read too: count only what is more than
  // a run over an empty folder reads.
  TFakeSolve none;
  fs::create_directories(folder.Path() / "none");
  const std::uint64_t tablesBefore = FileBytesReadSoFar();
  // The report is not looked at: this run serves to measure what is read when there is no system
  // at all.
  RunCommand({(folder.Path() / "none").string()}, none.Step());
  const std::uint64_t tables = FileBytesReadSoFar() - tablesBefore;
  // What remains is the big file's share, at most one header record out of 50 MiB. Reading the
  // whole file before checking the header would fail here.
  EXPECT_LE(read - tables, TFileHeader::kRecordSize);
}

TEST_F(BatchFiles, AMissingFileAndAPathThroughAFileNameTheirReasons) {
  const fs::path plain = folder.WriteFile("plain.cvn", "x");
  const fs::path missing = folder.Path() / "missing.cvn";
  // The parent is a regular file, so the system answers "Not a directory" and not "No such file or
  // directory". The two reasons must not be merged.
  const fs::path through = plain / "inner.cvn";
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({missing.string(), through.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 2);
  const std::vector<std::string> expected = {
      "Solving " + missing.string(),
      "*** FILE NOT READ: " + missing.string(),
      "    Cannot open file " + missing.string() + ": No such file or directory",
      "Solving " + through.string(),
      "*** FILE NOT READ: " + through.string(),
      "    Cannot open file " + through.string() + ": Not a directory",
  };
  EXPECT_EQ(ReportBody(run.OutLines), expected);
  // No log is made for a file that does not exist.
  EXPECT_FALSE(fs::exists(folder.Path() / "missing.log"));
}

TEST_F(BatchFiles, ADamagedFileAfterAGoodRunLeavesALogThatSaysItWasNotRead) {
  const fs::path file = folder.Path() / "T.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  TFakeSolve solve;
  // The good run has to succeed and leave a log first; otherwise there would be no old log for the
  // second run to replace.
  ASSERT_EQ(RunCommand({file.string()}, solve.Step()).ExitCode, 0);
  ASSERT_FALSE(ReadLines(folder.Path() / "T.log").empty());
  // Cut to 200 bytes, the file keeps its genuine start. It gets past the header, unlike 200 bytes
  // of "x", and fails at the fluid zone count, whose one zone no longer fits in what is left.
  fs::resize_file(file, 200);
  const testing::TBatchRun run = RunCommand({file.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 2);
  // Comparing the whole log shows that no line of the good run is left in it, so it cannot be
  // taken for the result of the damaged file.
  EXPECT_EQ(ReadLines(folder.Path() / "T.log"),
            (std::vector<std::string>{"*** FILE NOT READ: " + file.string(),
                                      "    The file does not have the correct format and cannot be loaded.",
                                      "    the fluid zone count is 1, more than the file holds."}));
}

// A system bigger than the program holds is not read, and the line says why.
TEST_F(BatchFiles, ASystemBeyondTheProgramsCapacityNamesItsCountsAndTheLimit) {
  const fs::path big = folder.Path() / "Bigger.cvn";
  // The nodes are given first and the pipes second, while the message names the pipes first. Both
  // counts are above 1000.
  ASSERT_TRUE(WriteFileAtomically(big, testing::OversizedSystemFile(1003, 1987)));
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({big.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 2);
  const std::vector<std::string> expected = {
      "Solving " + big.string(),
      "*** FILE NOT READ: " + big.string(),
      "    The system has 1987 pipes and 1003 nodes. Corvane holds at most 1000 pipes and 1000 nodes.",
  };
  EXPECT_EQ(ReportBody(run.OutLines), expected);
  EXPECT_TRUE(solve.Methods.empty());
}

// Both names would give S.log, since they differ just in the case of the extension. This needs a
// file system that tells S.cvn from S.CVN.
TEST_F(BatchFiles, TwoFilesWhoseLogsWouldShareANameGetTwoLogs) {
  const fs::path lower = folder.Path() / "S.cvn";
  const fs::path upper = folder.Path() / "S.CVN";
  SaveSystem(&BuildValidLiquidLine, lower);
  SaveSystem(&BuildValidLiquidLine, upper);
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({folder.Path().string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 0) << run.Out;
  const fs::path log = folder.Path() / "S.log";
  // The second system's log keeps the full file name and adds .log. S.CVN is handled first, as "C"
  // comes before "c" in byte order, and so it has S.log.
  const fs::path second = folder.Path() / "S.cvn.log";
  const std::vector<std::string> expected = {
      "Solving " + upper.string(),
      "Solved: " + upper.string(),
      "Solving " + lower.string(),
      "Solved: " + lower.string(),
      "    Log " + log.string() + " is that of S.CVN: this system's log is " + second.string(),
  };
  EXPECT_EQ(ReportBody(run.OutLines), expected);
  EXPECT_FALSE(ReadLines(log).empty());
  EXPECT_FALSE(ReadLines(second).empty());
}

// A path given twice is no clash between two systems: the second run uses S.log again, and no
// S.cvn.log appears.
TEST_F(BatchFiles, TheSameFileTwiceKeepsItsOwnLog) {
  const fs::path file = folder.Path() / "S.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({file.string(), file.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_FALSE(fs::exists(folder.Path() / "S.cvn.log"));
}

// The method asked for does not suit a liquid. The system is solved with another, the exit status
// stays 0 and the result line names the method used.
TEST_F(BatchFiles, AMethodChangedToFitTheFluidsShowsOnTheConsole) {
  const fs::path file = folder.Path() / "liquid.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({"--method", "Node-Adjust", file.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 0);
  EXPECT_EQ(
      ReportBody(run.OutLines),
      (std::vector<std::string>{"Solving " + file.string(), "Solved (method changed to accurate): " + file.string()}));
}

TEST_F(BatchFiles, ALogThatCannotBeWrittenIsReportedAndTheOldOneKept) {
  const fs::path file = folder.Path() / "S.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  const fs::path log = folder.WriteFile("S.log", "the old log\n");
  TFakeSolve solve;
  // Declared outside the block so that the result outlives the injected failure.
  testing::TBatchRun run;
  {
    // Writes fail while this object lives. The block ends it before the log is read back.
    const TWriteFailureInjection failure(10);
    run = RunCommand({file.string()}, solve.Step());
  }
  // The system was solved, yet the status is 1, because its log was not saved.
  EXPECT_EQ(run.ExitCode, 1);
  // The log's path stands twice in the last line: once from the batch and once in the reason given
  // for the failed write.
  EXPECT_EQ(ReportBody(run.OutLines),
            (std::vector<std::string>{"Solving " + file.string(), "Solved: " + file.string(),
                                      "*** LOG NOT SAVED: " + log.string() + ": Cannot write file " + log.string() +
                                          ": No space left on device"}));
  // The old text must be whole: a failed save may not have emptied or partly overwritten the log.
  EXPECT_EQ(ReadLines(log), std::vector<std::string>{"the old log"});
}

// The counterpart of AMethodChangedToFitTheFluidsShowsOnTheConsole: the same liquid system with a
// method that fits gives the plain "Solved" line, with no words in brackets.
TEST_F(BatchFiles, AMethodKeptIsNotMentioned) {
  const fs::path file = folder.Path() / "liquid.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({"--method", "linear", file.string()}, solve.Step());
  EXPECT_EQ(ReportBody(run.OutLines),
            (std::vector<std::string>{"Solving " + file.string(), "Solved: " + file.string()}));
}

}  // namespace
}  // namespace corvane
