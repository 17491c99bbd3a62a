// The results tables the batch command writes with --tables: the twelve
// workbooks of every shipped example read back and compared with the kept
// dumps of the tables, their names beside files of any case and in folders
// whose names hold ".cvn", saves that fail, and the tables of a system that
// is no longer validly solved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "batch/batch_solve.h"
#include "batch_test_support.h"
#include "engineering/file_io.h"
#include "results/core/result_tables.h"
#include "results/core/spreadsheet_export.h"
#include "support/broken_networks.h"
#include "support/temp_folder.h"
#include "xlsx_reader.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::BuildValidLiquidLine;
using testing::ReadLines;
using testing::ReadText;
using testing::ReportBody;
using testing::RunCommand;
using testing::SaveSystem;
using testing::TFakeSolve;
using testing::TTempFolder;

// Written out here and not taken from the program, so that a changed ending or order is noticed.
// The order counts: reports are compared line by line with names built from this list, and the
// last test labels its sheets by index.
const std::vector<std::string> kEndings = {".PR639.xlsx", ".PR.xlsx",  ".FR.xlsx",  ".PU.xlsx",
                                           ".FL.xlsx",    ".NR.xlsx",  ".PM.xlsx",  ".ER.xlsx",
                                           ".FA.xlsx",    ".FCV.xlsx", ".PRV.xlsx", ".BPV.xlsx"};

// Copies the stem and appends the ending as plain characters: "S" gives "S.PR.xlsx" and "S.CVN"
// gives "S.CVN.PR.xlsx". Using replace_extension would lose the ".CVN" of the second, and the
// operator / would make a folder of it.
std::vector<fs::path> TableFiles(const fs::path& stem) {
  std::vector<fs::path> files;
  for (const std::string& ending : kEndings) files.push_back(fs::path(stem) += ending);
  return files;
}

// Gives the lines in the order of kEndings, which callers that compare a whole report depend on.
std::vector<std::string> SavedLines(const fs::path& stem) {
  std::vector<std::string> lines;
  for (const fs::path& file : TableFiles(stem)) lines.push_back("Saved: " + file.string());
  return lines;
}

// Takes the first list by value, so the caller's own list is not changed and a braced list can be
// passed directly.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class BatchResultTables : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseShippedDataFolders(); }
  TTempFolder folder;
};

TEST_F(BatchResultTables, EndingsAreTheTwelveInTheirOrder) { EXPECT_EQ(ResultTableEndings(), kEndings); }

TEST_F(BatchResultTables, WithoutTheOptionOnlyTheLogIsWritten) {
  const fs::path file = folder.Path() / "S.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({file.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 0) << run.Out;
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) names.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no fixed order, so the names are sorted before they
  // are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"S.cvn", "S.log"}));
}

TEST_F(BatchResultTables, AFileOfAnyCaseHasItsTrailingEndingReplacedAlone) {
  // The folder's name holds ".cvn" in its middle and the file's ending is in upper case. Only the
  // ending of the file may go: x.cvn.d/Test.CVN gives x.cvn.d/Test.PR.xlsx.
  const fs::path inner = folder.Path() / "x.cvn.d";
  const fs::path file = inner / "Test.CVN";
  fs::create_directories(inner);
  SaveSystem(&BuildValidLiquidLine, file);
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({"--tables", file.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 0) << run.Out;
  EXPECT_EQ(ReportBody(run.OutLines),
            Joined({"Solving " + file.string(), "Solved: " + file.string()}, SavedLines(inner / "Test")));
  for (const fs::path& table : TableFiles(inner / "Test")) EXPECT_TRUE(fs::is_regular_file(table)) << table;
  // The system's log tells the same saves.
  const std::vector<std::string> log = ReadLines(inner / "Test.log");
  // Each line is looked for anywhere in the log, since the log also holds the steps of the checks
  // and the solve.
  for (const std::string& line : SavedLines(inner / "Test"))
    EXPECT_TRUE(std::find(log.begin(), log.end(), line) != log.end()) << line;
}

// Dropping the ending would give both systems the stem S, and the second would write over the
// tables of the first. S.cvn gets S.PR.xlsx, while S.CVN keeps its full name and gets
// S.CVN.PR.xlsx. The test needs a file system that tells the two names apart.
TEST_F(BatchResultTables, TwoFilesWhoseNamesDifferInCaseGetTwoSets) {
  const fs::path lower = folder.Path() / "S.cvn";
  const fs::path upper = folder.Path() / "S.CVN";
  SaveSystem(&BuildValidLiquidLine, lower);
  SaveSystem(&BuildValidLiquidLine, upper);
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({"--tables", lower.string(), upper.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 0) << run.Out;
  for (const fs::path& table : TableFiles(folder.Path() / "S")) EXPECT_TRUE(fs::is_regular_file(table)) << table;
  for (const fs::path& table : TableFiles(folder.Path() / "S.CVN")) EXPECT_TRUE(fs::is_regular_file(table)) << table;
  const std::vector<std::string> body = ReportBody(run.OutLines);
  for (const std::string& line : SavedLines(folder.Path() / "S.CVN"))
    EXPECT_TRUE(std::find(body.begin(), body.end(), line) != body.end()) << line;
}

TEST_F(BatchResultTables, ATableThatCannotBeSavedIsReportedWithItsReasonAndFailsTheRun) {
  const fs::path file = folder.Path() / "S.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  TFakeSolve solve;
  // Declared outside the block so that the result outlives the injected failure and can be checked
  // after it has ended.
  testing::TBatchRun run;
  {
    // The failure is tied to this object and therefore covers the run alone. The system file was
    // saved before it and the checks come after it.
    const TWriteFailureInjection failure(10);
    run = RunCommand({"--tables", file.string()}, solve.Step());
  }
  EXPECT_EQ(run.ExitCode, 1);
  const std::vector<std::string> body = ReportBody(run.OutLines);
  for (const fs::path& table : TableFiles(folder.Path() / "S")) {
    const std::string line = "*** TABLE NOT SAVED: " + table.string() + ": Cannot write file " + table.string() +
                             ": No space left on device";
    EXPECT_TRUE(std::find(body.begin(), body.end(), line) != body.end()) << line << "\n" << run.Out;
    // A failed save must not leave a file under the table's name, not even a part of one.
    EXPECT_FALSE(fs::exists(table)) << table;
  }
}

// A table that cannot be written over the one of an earlier run (a full
// disk) takes the earlier one away, so that it does not stand in for this
// run's, and the run says so beside the table not saved, as it does for a
// system no longer validly solved.
TEST_F(BatchResultTables, ATableNotSavedOverAnEarlierOneSaysTheEarlierOneWasRemoved) {
  const fs::path file = folder.Path() / "S.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  TFakeSolve solve;
  ASSERT_EQ(RunCommand({"--tables", file.string()}, solve.Step()).ExitCode, 0);
  // Read before the second run, because the log of that run is to fail as well and the earlier
  // text is needed for the last check.
  const std::vector<std::string> earlierLog = ReadLines(folder.Path() / "S.log");
  testing::TBatchRun run;
  {
    const TWriteFailureInjection failure(10);
    run = RunCommand({"--tables", file.string()}, solve.Step());
  }
  EXPECT_EQ(run.ExitCode, 1);
  // The report is compared whole, so the order is fixed: the failed log comes first, then for each
  // table the failed save followed by the removal. That makes 3 + 12 × 2 = 27 lines.
  std::vector<std::string> expected = {
      "Solving " + file.string(),
      "Solved: " + file.string(),
      "*** LOG NOT SAVED: " + (folder.Path() / "S.log").string() + ": Cannot write file " +
          (folder.Path() / "S.log").string() + ": No space left on device",
  };
  for (const fs::path& table : TableFiles(folder.Path() / "S")) {
    expected.push_back("*** TABLE NOT SAVED: " + table.string() + ": Cannot write file " + table.string() +
                       ": No space left on device");
    expected.push_back("Removed the table of an earlier run: " + table.string());
    EXPECT_FALSE(fs::exists(table)) << table;
  }
  EXPECT_EQ(ReportBody(run.OutLines), expected);
  // The log is treated differently from the tables: when its save fails, the log of the earlier
  // run stays with its text unchanged.
  EXPECT_EQ(ReadLines(folder.Path() / "S.log"), earlierLog);
}

TEST_F(BatchResultTables, ASystemSolvedThenDamagedLosesItsTables) {
  const fs::path file = folder.Path() / "S.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  TFakeSolve solve;
  ASSERT_EQ(RunCommand({"--tables", file.string()}, solve.Step()).ExitCode, 0);
  // The tables have to exist at this point, or their absence after the second run would prove
  // nothing.
  for (const fs::path& table : TableFiles(folder.Path() / "S")) ASSERT_TRUE(fs::exists(table));
  // Replaces the system under the same name, so the stem and with it the names of the tables stay
  // those of the first run.
  folder.WriteFile("S.cvn", "not a system\n");
  // A table name held by something the run did not make stays.
  const fs::path other = folder.WriteFile("S.other.xlsx", "kept");
  const testing::TBatchRun run = RunCommand({"--tables", file.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 2);
  for (const fs::path& table : TableFiles(folder.Path() / "S")) {
    EXPECT_FALSE(fs::exists(table)) << table;
    const std::string line = "Removed the table of an earlier run: " + table.string();
    EXPECT_TRUE(std::find(run.OutLines.begin(), run.OutLines.end(), line) != run.OutLines.end()) << line;
  }
  // This name shares the stem and .xlsx with the tables, but .other.xlsx is not one of the twelve
  // endings. Removal must go by the exact names and not by a pattern such as S.*.xlsx.
  EXPECT_EQ(ReadText(other), "kept");
}

// What the user protected stays: a read-only table of an earlier run is
// neither removed when its system is no longer validly solved nor deleted
// when a new table cannot be written over it, and the run says so.
TEST_F(BatchResultTables, AReadOnlyTableOfAnEarlierRunIsLeftAndNamed) {
  const fs::path file = folder.Path() / "S.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  TFakeSolve solve;
  ASSERT_EQ(RunCommand({"--tables", file.string()}, solve.Step()).ExitCode, 0);
  const fs::path kept = folder.Path() / "S.PR.xlsx";
  const std::string before = ReadText(kept);
  // Called without options, fs::permissions replaces the whole set of permissions, so leaving out
  // the write bits takes the owner's right to write away.
  fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  // Solved again: the new table cannot replace the protected one.
  testing::TBatchRun run = RunCommand({"--tables", file.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 1);
  const std::string notSaved = "*** TABLE NOT SAVED: " + kept.string() + ": Cannot write file " + kept.string() +
                               ": the file is read-only; the read-only table of an earlier run is left as it is";
  EXPECT_TRUE(std::find(run.OutLines.begin(), run.OutLines.end(), notSaved) != run.OutLines.end()) << run.Out;
  // Compares the content as well, because a file that was replaced by a new table would also still
  // exist.
  EXPECT_EQ(ReadText(kept), before);

  // No longer validly solved: the others go, the protected one stays.
  TFakeSolve bad;
  // Solved keeps its default, so this run takes the path of a system that was solved with a
  // solution that is not valid.
  bad.SolutionOk = false;
  run = RunCommand({"--tables", file.string()}, bad.Step());
  EXPECT_EQ(run.ExitCode, 1);
  const std::string left =
      "*** TABLE NOT REMOVED: " + kept.string() + ": the read-only table of an earlier run is left as it is";
  EXPECT_TRUE(std::find(run.OutLines.begin(), run.OutLines.end(), left) != run.OutLines.end()) << run.Out;
  EXPECT_EQ(ReadText(kept), before);
  // One of the tables that were not protected. Its absence shows that the protected table does not
  // stop the removal of those after it.
  EXPECT_FALSE(fs::exists(folder.Path() / "S.FR.xlsx"));
}

// The system file is the same in both runs and only the outcome differs. Tables of an earlier good
// run must go here too, although the file could be read and the status is 1, not 2.
TEST_F(BatchResultTables, ASolutionNotValidLeavesNoTables) {
  const fs::path file = folder.Path() / "S.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  TFakeSolve good;
  ASSERT_EQ(RunCommand({"--tables", file.string()}, good.Step()).ExitCode, 0);
  TFakeSolve bad;
  bad.SolutionOk = false;
  const testing::TBatchRun run = RunCommand({"--tables", file.string()}, bad.Step());
  EXPECT_EQ(run.ExitCode, 1);
  for (const fs::path& table : TableFiles(folder.Path() / "S")) EXPECT_FALSE(fs::exists(table)) << table;
}

TEST_F(BatchResultTables, ATableNameHeldByALinkIsNotWrittenThrough) {
  const fs::path file = folder.Path() / "S.cvn";
  SaveSystem(&BuildValidLiquidLine, file);
  const fs::path outside = folder.WriteFile("outside/target.xlsx", "untouched");
  // The link has the name of one of the tables and points to a file in another folder. Following
  // it would overwrite that file, so the run has to refuse the name and end with 1.
  fs::create_symlink(outside, folder.Path() / "S.PR.xlsx");
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({"--tables", file.string()}, solve.Step());
  EXPECT_EQ(run.ExitCode, 1);
  const std::string line =
      "*** TABLE NOT SAVED: " + (folder.Path() / "S.PR.xlsx").string() + ": the name is held by a symbolic link";
  EXPECT_TRUE(std::find(run.OutLines.begin(), run.OutLines.end(), line) != run.OutLines.end()) << run.Out;
  EXPECT_EQ(ReadText(outside), "untouched");
}

// ---- The shipped examples, solved for real ----

// The kept dump of one example: each table's rows, each row's cells.
using TDumpTable = std::vector<std::vector<std::string>>;

// Splits a dump into tables by heading lines of the form "== Name ==". For "== Pump results ==",
// with 18 characters, the name is the 12 characters from position 3. Each other line becomes one
// row of the table last named, so row and column numbers count from 0 below the heading.
std::map<std::string, TDumpTable> ReadDump(const fs::path& file) {
  std::map<std::string, TDumpTable> tables;
  // Points at a table inside the map. Elements of a std::map stay where they are when others are
  // added, and the pointer is set anew at each heading.
  TDumpTable* current = nullptr;
  for (const std::string& line : ReadLines(file)) {
    // Both ends must match and the line must be longer than the two markers together, so a heading
    // without a name is not taken as one.
    if (line.rfind("== ", 0) == 0 && line.size() > 6 && line.compare(line.size() - 3, 3, " ==") == 0) {
      current = &tables[line.substr(3, line.size() - 6)];
      continue;
    }
    // Lines before the first heading belong to no table and are passed over.
    if (current == nullptr) continue;
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
      // The bar counts as a separator only with a space on both sides. In "12 | Steel" it is found
      // at 2, the first cell is "12" and the next starts at 5. The last cell runs to the end of
      // the line, and a line without a bar gives one cell.
      const std::size_t bar = line.find(" | ", start);
      std::string cell = line.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
      // A dump keeps each row on one line, so a carriage return in a cell stands there as a
      // backslash and an r. The two characters become one again, and the search goes on behind it.
      for (std::size_t at = cell.find("\\r"); at != std::string::npos; at = cell.find("\\r", at + 1))
        cell.replace(at, 2, "\r");
      cells.push_back(cell);
      if (bar == std::string::npos) break;
      start = bar + 3;
    }
    current->push_back(cells);
  }
  return tables;
}

// The dumped table each workbook holds (the pipe results have no dump).
const std::map<std::string, std::string> kDumpedTable = {
    {".PR.xlsx", "Pipe summary results"}, {".FR.xlsx", "Fitting results"},     {".PU.xlsx", "Pump results"},
    {".FL.xlsx", "Fluid results"},        {".NR.xlsx", "Node results"},        {".PM.xlsx", "Pipe material results"},
    {".ER.xlsx", "Energy results"},       {".FA.xlsx", "Pipe factor results"}, {".FCV.xlsx", "FCV results"},
    {".PRV.xlsx", "PRV results"},         {".BPV.xlsx", "BPV results"},
};

// Checks both directions. Each dumped cell with text must be in the sheet at the same row and
// column, and the final count makes sure that the sheet holds nothing more.
void ExpectSheetHoldsDump(const testing::TXlsxSheet& sheet, const TDumpTable& dump, const std::string& what) {
  std::size_t written = 0;
  for (std::size_t row = 0; row < dump.size(); ++row) {
    for (std::size_t col = 0; col < dump[row].size(); ++col) {
      const std::string& text = dump[row][col];
      // An empty text must have no cell in the sheet. It is not counted, so a cell written for it
      // would make the totals differ at the end.
      if (text.empty()) continue;
      ++written;
      const auto cell = sheet.Cells.find({static_cast<int>(row), static_cast<int>(col)});
      if (cell == sheet.Cells.end()) {
        ADD_FAILURE() << what << " lacks (" << row << ", " << col << "): " << text;
        continue;
      }
      double number = 0;
      // The same text decides the kind of cell: if it reads as a number, the sheet must hold a
      // number and not text that looks like one.
      if (CellExportNumber(text, number)) {
        EXPECT_TRUE(cell->second.IsNumber) << what << " (" << row << ", " << col << ")";
        // The tolerance is relative: for 250 it is 2.5e-10. For 0 it is 0, so a zero must be
        // matched exactly.
        EXPECT_NEAR(cell->second.Number, number, std::abs(number) * 1e-12) << what << " (" << row << ", " << col << ")";
      } else {
        EXPECT_EQ(cell->second.Text, SpreadsheetCellText(text)) << what << " (" << row << ", " << col << ")";
      }
    }
  }
  EXPECT_EQ(sheet.Cells.size(), written) << what;
}

// The pipe results: the two header rows of 25 columns, then one row per pipe
// of the pipe summary, in the same order, with the same name and bore.
void ExpectPipeResults(const testing::TXlsxSheet& sheet, const TDumpTable& summary) {
  // Gives an empty text for a cell that is not there, so a missing heading shows as a mismatch and
  // the end of the map is not read.
  const auto text = [&](int row, int col) {
    const auto cell = sheet.Cells.find({row, col});
    return cell == sheet.Cells.end() ? std::string() : cell->second.Text;
  };
  EXPECT_EQ(text(0, 0), "Pipe Id");
  // Columns count from 0, so 24 is the last of the 25.
  EXPECT_EQ(text(0, 24), "Pump Head (+)");
  EXPECT_EQ(text(1, 1), "and Notes");
  // The summary also opens with two heading rows. One that holds nothing else gives 0, and the
  // next check stops there.
  const int pipes = static_cast<int>(summary.size()) - 2;
  ASSERT_GT(pipes, 0);
  int maxRow = 0;
  for (const auto& [at, cell] : sheet.Cells) maxRow = std::max(maxRow, at.first);
  // The pipes fill rows 2 to pipes + 1: with three pipes the last row is 4. A larger value would
  // mean rows that the summary does not have.
  EXPECT_EQ(maxRow, pipes + 1);
  for (int i = 0; i < pipes; ++i) {
    const std::vector<std::string>& row = summary[static_cast<std::size_t>(i) + 2];
    const auto id = sheet.Cells.find({i + 2, 0});
    // A failed ASSERT leaves only this function, so the calling test goes on with its next table.
    // The row is named because the failure arises inside a loop.
    ASSERT_TRUE(id != sheet.Cells.end() && id->second.IsNumber) << "row " << i + 2;
    // The sheet holds the id as a number and the dump as text, so the number is turned into an int
    // first. Printed as a double it would carry decimals and not match.
    EXPECT_EQ(std::to_string(static_cast<int>(id->second.Number)), row[0]);
    EXPECT_EQ(text(i + 2, 1), row[1]);
  }
}

TEST_F(BatchResultTables, EveryShippedExampleGetsTwelveTablesHoldingWhatTheTablesShow) {
  const fs::path source = CORVANE_SOURCE_DATA_DIR;
  const fs::path dumps = CORVANE_TABLE_DUMPS_DIR;
  std::vector<std::string> arguments = {"--tables"};
  for (const char* name : {"ExampleSystems", "ExampleSystemsCompressible"}) {
    // The examples are copied because the run writes logs and tables beside each system, and the
    // source folder has to stay as it is.
    fs::copy(source / name, folder.Path() / name, fs::copy_options::recursive);
    arguments.push_back((folder.Path() / name).string());
  }
  // Uses the program's own solve step, unlike the tests above, since the figures in the tables are
  // compared here.
  const testing::TBatchRun run = RunCommand(arguments, &SolveNetworkForBatch);
  EXPECT_EQ(run.ExitCode, 0) << run.Out;
  int examples = 0;
  for (const char* name : {"ExampleSystems", "ExampleSystemsCompressible"}) {
    for (const fs::path& file : ListFilesSorted(folder.Path() / name, ".cvn")) {
      ++examples;
      const fs::path stem = fs::path(file).replace_extension();
      const std::string base = stem.filename().string();
      const std::map<std::string, TDumpTable> dump = ReadDump(dumps / (base + ".txt"));
      for (const std::string& ending : kEndings) {
        const fs::path table = fs::path(stem) += ending;
        // Adds the table's path to failures reported inside the two helper functions, which would
        // otherwise show only their own lines.
        SCOPED_TRACE(table.string());
        ASSERT_TRUE(fs::is_regular_file(table));
        const testing::TXlsxSheet sheet = testing::ReadFirstSheet(table);
        EXPECT_EQ(sheet.Name, "Corvane - Results");
        if (ending == ".PR639.xlsx") ExpectPipeResults(sheet, dump.at("Pipe summary results"));
        const auto dumped = kDumpedTable.find(ending);
        if (dumped != kDumpedTable.end()) {
          // Makes sure that the dump holds this table before it is fetched with at(), which throws
          // for a name that is not there.
          ASSERT_EQ(dump.count(dumped->second), 1u) << dumped->second;
          ExpectSheetHoldsDump(sheet, dump.at(dumped->second), base + ending);
        }
      }
    }
  }
  // Without this count the loops would pass unnoticed if the folders held no examples. It has to
  // be changed when an example is added or removed.
  EXPECT_EQ(examples, 7);
}

// All cells of a workbook's sheet as text, to compare two runs.
std::vector<std::string> SheetCells(const fs::path& table) {
  std::vector<std::string> cells;
  for (const auto& [at, cell] : testing::ReadFirstSheet(table).Cells) {
    char number[40];
    // The format %a writes the binary value of a double without rounding, so two equal texts mean
    // equal numbers. The longest form of a 64-bit double takes about 25 characters and fits the
    // buffer.
    std::snprintf(number, sizeof number, "%a", cell.Number);
    cells.push_back(std::to_string(at.first) + "," + std::to_string(at.second) + ": " +
                    (cell.IsNumber ? std::string(number) : cell.Text));
  }
  return cells;
}

// A data folder whose pipe tables hold one that cannot be read gives the
// natural gas example the tables it has with the shipped pipe tables alone,
// and the run names that table.
TEST_F(BatchResultTables, ADamagedPipeTableInTheDataFolderLeavesTheExamplesTablesAsTheShippedOnesGive) {
  const fs::path source = CORVANE_SOURCE_DATA_DIR;
  // Gives each run a folder, data and system of its own, so the two share no files. The second
  // argument is the only other difference between them.
  const auto run = [&](const std::string& name, bool damaged) {
    const fs::path data = folder.Path() / name / "data";
    fs::create_directories(data);
    // Only the pipe tables are copied. The data folder thus has no fittings tables, which is why
    // both runs are expected to print the note about the shipped ones.
    fs::copy(source / "PipeTables", data / "PipeTables", fs::copy_options::recursive);
    // Adds an empty file beside the copied tables, so the folder still holds all the shipped ones
    // when the damaged one is left out.
    if (damaged) folder.WriteFile(name + "/data/PipeTables/AAA_zero.cvpi", "");
    const fs::path system = folder.Path() / name / "Gases_NaturalGasDistribution.cvn";
    fs::copy_file(source / "ExampleSystemsCompressible" / system.filename(), system);
    const testing::TBatchRun result =
        RunCommand({"--tables", "--data-dir", data.string(), system.string()}, &SolveNetworkForBatch);
    EXPECT_EQ(result.ExitCode, 0) << result.Out;
    std::vector<std::vector<std::string>> sheets;
    // The sheets are gathered in the order of kEndings, so an index means the same table in both
    // runs and can name it in a failure.
    for (const fs::path& table : TableFiles(fs::path(system).replace_extension())) sheets.push_back(SheetCells(table));
    return std::make_pair(result.Err, sheets);
  };
  const auto [shippedErr, shipped] = run("shipped", false);
  const auto [damagedErr, damaged] = run("damaged", true);
  const std::string fittingsNote = " has no FittingTables folder: the shipped fittings tables are used.\n";
  EXPECT_EQ(shippedErr,
            "corvane-batch: The data folder " + (folder.Path() / "shipped" / "data").string() + fittingsNote);
  const fs::path table = folder.Path() / "damaged" / "data" / "PipeTables" / "AAA_zero.cvpi";
  // The whole error text is compared, so the run must name the damaged table and its reason once
  // and say nothing else beyond the fittings note.
  EXPECT_EQ(damagedErr, "corvane-batch: The data folder " + (folder.Path() / "damaged" / "data").string() +
                            fittingsNote +
                            "corvane-batch: Error reading Pipe database files.\n"
                            "corvane-batch: This pipe table cannot be read and is left out:\n"
                            "corvane-batch: " +
                            table.string() +
                            "\n"
                            "corvane-batch: the file is empty\n"
                            "corvane-batch: The other pipe tables are read.\n");
  // Has to hold before the loop, which uses one index for both lists.
  ASSERT_EQ(damaged.size(), shipped.size());
  for (std::size_t i = 0; i < shipped.size(); ++i) EXPECT_EQ(damaged[i], shipped[i]) << kEndings[i];
}

}  // namespace
}  // namespace corvane
