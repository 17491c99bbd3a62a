// The spreadsheet export of a text grid, read back from the .xlsx it wrote.

#include "results/core/spreadsheet_export.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "engineering/number_format.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "xlsx_reader.h"

namespace corvane {
namespace {

using testing::ReadFirstSheet;
using testing::TScriptedPrompt;
using testing::TTempFolder;
using testing::TXlsxSheet;

// The scratch workbooks left in a temporary folder (also those named as
// earlier versions of the program named them).
int ScratchWorkbooksIn(const std::filesystem::path& folder) {
  // Counts by name alone and does not descend into subfolders, so a symbolic link with a matching
  // name counts like a file. The folder must exist, because directory_iterator throws otherwise.
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("corvane-sheet-") || IsTemporaryFileName(name)) ++count;
  }
  return count;
}

// Each test has a temporary folder (TMPDIR) of its own, where the scratch
// workbooks go.
class SpreadsheetExport : public ::testing::Test {
 protected:
  // The old value is kept before it is overwritten. An empty oldTemp_ means the variable was not
  // set at all, so TearDown removes it again instead of leaving an empty string.
  void SetUp() override {
    if (const char* old = std::getenv("TMPDIR")) oldTemp_ = old;
    std::filesystem::create_directories(Temp());
    setenv("TMPDIR", Temp().c_str(), 1);
  }
  void TearDown() override {
    // The separator outlives a single test, so it is put back here, where it also happens after a
    // failed ASSERT has left the test early.
    SetDecimalSeparator('.');
    if (oldTemp_)
      setenv("TMPDIR", oldTemp_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  // A subfolder of its own, so that workbooks the tests save directly in folder.Path() are never
  // counted as scratch files.
  std::filesystem::path Temp() const { return folder.Path() / "tmp"; }
  int ScratchFilesLeft() const { return ScratchWorkbooksIn(Temp()); }

  TTempFolder folder;
  std::optional<std::string> oldTemp_;
};

// The row comes first and the column second, both counted from 1: row 40, column 26 gives Z40.
TEST(CellReference, OneLetterAndTheRow) {
  EXPECT_EQ(CellReference(1, 1), "A1");
  EXPECT_EQ(CellReference(40, 26), "Z40");
  EXPECT_EQ(CellReference(7, 3), "C7");
}

// The value is compared only where number is true; the zeros in the refused rows are fillers.
struct TNumberCase {
  const char* text;
  char separator;
  bool number;
  double value;
};

class CellNumbers : public ::testing::TestWithParam<TNumberCase> {
 protected:
  void TearDown() override { SetDecimalSeparator('.'); }
};

// The separator decides how the same text reads: "1,5" is 1.5 under a comma but plain text under a
// point. Units, exponents, a lone sign or mark and a second mark or inner minus make the whole
// text a non-number.
const TNumberCase kNumberCases[] = {
    // text     mark  number  value
    {"1.5", '.', true, 1.5},  {"1,5", ',', true, 1.5}, {"-12", '.', true, -12},   {"0.9876", '.', true, 0.9876},
    {"150", '.', true, 150},  {"", '.', false, 0},     {"-", '.', false, 0},      {"1-2", '.', false, 0},
    {"1.2.3", '.', false, 0}, {"N/A", '.', false, 0},  {"12.3 m", '.', false, 0}, {"1,5", '.', false, 0},
    {"1e5", '.', false, 0},   {".", '.', false, 0},    {"--1", '.', false, 0},
};

TEST_P(CellNumbers, WholeTextReadsAsOneNumber) {
  const TNumberCase& c = GetParam();
  SetDecimalSeparator(c.separator);
  // No row expects -999, so a call that returns true without storing a number fails the comparison
  // below.
  double value = -999;
  EXPECT_EQ(CellExportNumber(c.text, value), c.number) << c.text;
  if (c.number) {
    EXPECT_DOUBLE_EQ(value, c.value);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CellNumbers, ::testing::ValuesIn(kNumberCases));

// The second name has 32 characters and loses just its last one, "Data" becoming "Dat". Forbidden
// characters are dropped, not replaced, so the letters around them close up.
TEST(SheetName, CutTo31CharactersWithoutForbiddenOnes) {
  EXPECT_EQ(SpreadsheetSheetName("Corvane - Results"), "Corvane - Results");
  EXPECT_EQ(SpreadsheetSheetName("CVN - Sprinklers K (Metric) Data"), "CVN - Sprinklers K (Metric) Dat");
  EXPECT_EQ(SpreadsheetSheetName("a[b]:c*d?e/f\\g"), "abcdefg");
}

struct TCellTextCase {
  const char* text;
  const char* cell;
};

class CellTexts : public ::testing::TestWithParam<TCellTextCase> {};

TEST_P(CellTexts, LinesEndWithALineFeed) { EXPECT_EQ(SpreadsheetCellText(GetParam().text), GetParam().cell); }

// A carriage return, a line feed and the pair of both each count as one line end. A break at the
// very end is dropped, so "\r" becomes empty, while the blank line inside "a\r\rb" stays.
INSTANTIATE_TEST_SUITE_P(Cases, CellTexts,
                         ::testing::Values(TCellTextCase{"Pipe 3", "Pipe 3"},
                                           TCellTextCase{"Inlet = 4.0  \rOutlet = 3.1  \r",
                                                         "Inlet = 4.0  \nOutlet = 3.1  "},
                                           TCellTextCase{"a\r\nb\r\n", "a\nb"}, TCellTextCase{"a\nb", "a\nb"},
                                           TCellTextCase{"a\r\rb", "a\n\nb"}, TCellTextCase{"\r", ""}));

// A cell of several lines is written with line feeds, never as the escaped
// carriage return "_x000D_", and in a wrapping format, so that spreadsheets
// show its lines; one-line cells keep the default format.
TEST_F(SpreadsheetExport, CellsOfSeveralLinesWrapAtLineFeeds) {
  // The grid takes columns before rows, in its constructor and in Cells(col, row). The sheet read
  // back is keyed the other way, {row, column}, both from 0.
  TStringGrid grid(2, 1);
  grid.Cells(0, 0) = "Inlet Pressure = 4.0  \rOutlet Pressure = 3.1  \r";
  grid.Cells(1, 0) = "FCV-1";
  const auto file = folder.Path() / "lines.xlsx";
  ASSERT_TRUE(SaveStringGridToExcel(grid, "Sheet", file));
  const TXlsxSheet sheet = ReadFirstSheet(file);
  EXPECT_EQ(sheet.Cells.at({0, 0}).Text, "Inlet Pressure = 4.0  \nOutlet Pressure = 3.1  ");
  // An .xlsx file is a zip archive of XML parts. The stored text itself is searched here, so an
  // escape cannot hide behind what the reader makes of it.
  const std::string strings = testing::ReadZipPart(file, "xl/sharedStrings.xml");
  EXPECT_EQ(strings.find("_x000D_"), std::string::npos) << strings;
  const std::string xml = testing::ReadZipPart(file, "xl/worksheets/sheet1.xml");
  // Gives the format index of a cell, or -1 when its element has no s attribute and so uses the
  // default. For <c r="A1" s="1" t="s"> the search finds the space before s, and skipping four
  // characters lands on the 1.
  const auto style = [&xml](const std::string& reference) {
    const std::size_t at = xml.find("<c r=\"" + reference + "\"");
    const std::string element = xml.substr(at, xml.find('>', at) - at);
    const std::size_t s = element.find(" s=\"");
    return s == std::string::npos ? -1 : std::atoi(element.c_str() + s + 4);
  };
  const int wrapped = style("A1");
  // Index 0 is the default format, so a wrapped cell must point to a later one. It is an ASSERT
  // because the walk below relies on the index.
  ASSERT_GT(wrapped, 0) << xml;
  EXPECT_EQ(style("B1"), -1);
  // The cell formats in order: the wrapping one says so.
  const std::string styles = testing::ReadZipPart(file, "xl/styles.xml");
  // Starting at cellXfs passes over the xf elements of cellStyleXfs, which have an index of their
  // own.
  std::size_t at = styles.find("<cellXfs");
  // Indexes count from 0, so index 1 takes two steps and stops at the second xf element.
  for (int i = 0; i <= wrapped; ++i) at = styles.find("<xf ", at + 1);
  // The search runs to the closing tag because wrapText sits in an alignment element nested inside
  // the xf.
  const std::size_t end = styles.find("</xf>", at);
  EXPECT_NE(styles.substr(at, end - at).find("wrapText=\"1\""), std::string::npos) << styles;
}

TEST_F(SpreadsheetExport, FullGridFillsA1ToZ40WithNumbersAsNumbers) {
  TStringGrid grid(26, 40);
  for (int row = 0; row < 40; ++row) {
    // Row times 100 plus column gives each cell its own value, so a swapped or shifted cell shows:
    // column 25 of row 39 holds 3925.5.
    for (int col = 0; col < 26; ++col) grid.Cells(col, row) = std::to_string(row * 100 + col) + ".5";
  }
  const auto file = folder.Path() / "grid.xlsx";
  ASSERT_TRUE(SaveStringGridToExcel(grid, "Corvane - Results", file));
  const TXlsxSheet sheet = ReadFirstSheet(file);
  EXPECT_EQ(sheet.Name, "Corvane - Results");
  // The exact count also shows that no cell was written beyond Z40.
  EXPECT_EQ(sheet.Cells.size(), 26u * 40u);
  ASSERT_TRUE(sheet.Cells.contains({0, 0}));
  EXPECT_TRUE(sheet.Cells.at({0, 0}).IsNumber);
  EXPECT_DOUBLE_EQ(sheet.Cells.at({0, 0}).Number, 0.5);
  ASSERT_TRUE(sheet.Cells.contains({39, 25}));
  EXPECT_DOUBLE_EQ(sheet.Cells.at({39, 25}).Number, 3925.5);
  EXPECT_EQ(ScratchFilesLeft(), 0);
}

// The scratch workbook's name cannot be foretold: links planted in a shared
// temporary folder at the names a save could be expected to use are never
// written through.
TEST_F(SpreadsheetExport, TheScratchWorkbookNeverWritesThroughAPlantedLink) {
  const auto victim = folder.WriteFile("victim.txt", "somebody else's file");
  // The links carry this process's own id and the numbers 0 to 199, and the saves below run in
  // this same process.
  for (int n = 0; n < 200; ++n) {
    std::filesystem::create_symlink(
        victim, Temp() / ("corvane-sheet-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".xlsx"));
  }
  TStringGrid grid(2, 2);
  grid.Cells(0, 0) = "1.5";
  const auto file = folder.Path() / "saved.xlsx";
  // Several saves, so that a name that changes from one save to the next is put to the test too.
  for (int save = 0; save < 3; ++save) ASSERT_TRUE(SaveStringGridToExcel(grid, "Sheet", file));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(victim, bytes));
  EXPECT_TRUE(std::string(bytes.begin(), bytes.end()) == "somebody else's file") << "written through a link";
  EXPECT_DOUBLE_EQ(ReadFirstSheet(file).Cells.at({0, 0}).Number, 1.5);
  // The planted links match the counted prefix, so exactly 200 means the saves neither removed one
  // nor left a file of their own.
  EXPECT_EQ(ScratchFilesLeft(), 200);
  // A link replaced by a regular file would keep the count right, so the kind of each entry is
  // checked as well.
  for (const auto& entry : std::filesystem::directory_iterator(Temp())) EXPECT_TRUE(entry.is_symlink()) << entry;
}

// An export killed while it writes its workbook (here by the file-size
// limit, whose signal ends the process) leaves its scratch file behind; the
// next save removes it, but never the scratch file of a process that runs.
TEST_F(SpreadsheetExport, AScratchWorkbookOfAKilledExportIsRemovedByTheNextSave) {
  // The parent of the test process stays alive during the test, so a scratch file named after its
  // id belongs to a running process.
  const std::string running = TemporaryFileName(static_cast<int>(::getppid()), 1);
  const auto runningFile = Temp() / running;
  std::ofstream(runningFile) << "an export still running";
  TStringGrid grid(26, 40);
  for (int row = 0; row < 40; ++row) {
    for (int col = 0; col < 26; ++col) grid.Cells(col, row) = "cell " + std::to_string(row * 100 + col);
  }
  for (int kill = 0; kill < 3; ++kill) {
    // The export runs in a child because the limits set below cannot be confined to one call and
    // the signal would end the test program itself.
    const pid_t child = ::fork();
    if (child == 0) {
      // Keeps the deliberate kill from leaving a core dump.
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      // With 16 bytes allowed per file, the first larger write raises SIGXFSZ, whose default
      // action ends the process. The _exit below is reached only if that did not happen, and
      // WIFSIGNALED then fails.
      const rlimit tiny{16, 16};
      ::setrlimit(RLIMIT_FSIZE, &tiny);
      SaveStringGridToExcel(grid, "Sheet", folder.Path() / "never.xlsx");
      ::_exit(0);
    }
    int status = 0;
    // Collecting the child also frees its process id. Until then a dead child still occupies the
    // id and could pass for a running process.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the export was not killed";
  }
  // Each export removed what the one killed before it left.
  EXPECT_EQ(ScratchFilesLeft(), 2);

  // This save runs without limits in the test process. It has to clear the last killed export's
  // file and its own, leaving only the one of the running process.
  const auto file = folder.Path() / "grid.xlsx";
  ASSERT_TRUE(SaveStringGridToExcel(grid, "Sheet", file));
  EXPECT_EQ(ReadFirstSheet(file).Cells.at({0, 1}).Text, "cell 1");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(Temp())) left.push_back(entry.path().filename());
  // With a single name expected, the unspecified order of the directory listing does not matter.
  EXPECT_EQ(left, std::vector<std::string>{running});
}

TEST_F(SpreadsheetExport, CellTypesWithACommaDecimalMark) {
  SetDecimalSeparator(',');
  TStringGrid grid(6, 1);
  // Only the first text is a number under the comma. The next four must come back unchanged as
  // text, and the empty one must give no cell at all.
  const std::vector<std::string> texts = {"1,5", "N/A", "12,3 m", "-", "1-2", ""};
  for (int col = 0; col < 6; ++col) grid.Cells(col, 0) = texts[static_cast<std::size_t>(col)];
  const auto file = folder.Path() / "types.xlsx";
  ASSERT_TRUE(SaveStringGridToExcel(grid, "CVN - Sprinklers K (Metric) Data", file));
  const TXlsxSheet sheet = ReadFirstSheet(file);
  EXPECT_EQ(sheet.Name, "CVN - Sprinklers K (Metric) Dat");
  EXPECT_TRUE(sheet.Cells.at({0, 0}).IsNumber);
  EXPECT_DOUBLE_EQ(sheet.Cells.at({0, 0}).Number, 1.5);
  for (int col = 1; col <= 4; ++col) {
    EXPECT_FALSE(sheet.Cells.at({0, col}).IsNumber) << col;
    EXPECT_EQ(sheet.Cells.at({0, col}).Text, texts[static_cast<std::size_t>(col)]);
  }
  EXPECT_FALSE(sheet.Cells.contains({0, 5}));
}

TEST_F(SpreadsheetExport, ColumnWidthsWhenAsked) {
  TStringGrid grid(3, 2);
  grid.Cells(0, 0) = "a";
  const auto file = folder.Path() / "widths.xlsx";
  ASSERT_TRUE(SaveStringGridToExcel(grid, "Sheet", file, 14));
  const TXlsxSheet sheet = ReadFirstSheet(file);
  ASSERT_EQ(sheet.ColumnWidths.size(), 3u);
  // The stored width may differ slightly from the 14 asked for, since widths in this format can
  // include cell padding, hence the margin of 1.
  EXPECT_NEAR(sheet.ColumnWidths.at(2), 14.0, 1.0);
}

TEST_F(SpreadsheetExport, FailedSaveLeavesTheOldFileAndNoScratchFile) {
  // The parent folder does not exist and the save must not create it, so writing the target has to
  // fail.
  const auto file = folder.Path() / "missing-folder" / "grid.xlsx";
  TStringGrid grid(2, 2);
  grid.Cells(0, 0) = "1";
  EXPECT_FALSE(SaveStringGridToExcel(grid, "Sheet", file));
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_EQ(ScratchFilesLeft(), 0);
}

TEST_F(SpreadsheetExport, AFailedSaveSaysWhyAndKeepsTheOldBytes) {
  const auto file = folder.WriteFile("grid.xlsx", "old bytes");
  TStringGrid grid(2, 2);
  grid.Cells(0, 0) = "1";
  std::string error;
  {
    // The injected failure is confined to this block. The save after it goes to the same path and
    // succeeds, which shows that the first refusal came from the injection.
    const TWriteFailureInjection failure(10);
    EXPECT_FALSE(SaveStringGridToExcel(grid, "Sheet", file, 0, &error));
  }
  EXPECT_EQ(error, "Cannot write file " + file.string() + ": No space left on device");
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(file, bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old bytes");
  // Cleared first, so that the last check proves a successful save puts no message here.
  error.clear();
  EXPECT_TRUE(SaveStringGridToExcel(grid, "Sheet", file, 0, &error));
  EXPECT_EQ(error, "");
}

// A workbook the spreadsheet library cannot make (here its files may grow no
// larger than 2 KB, as on a full disk) is refused with the system's cause,
// and the library's own lines, which name scratch files the user never
// sees, stay off the standard error; what else is printed there stays.
TEST_F(SpreadsheetExport, AWorkbookThatCannotBeMadeNamesTheCauseAndTheLibraryPrintsNothing) {
  const auto file = folder.WriteFile("grid.xlsx", "old bytes");
  TStringGrid grid(26, 40);
  for (int row = 0; row < 40; ++row) {
    for (int col = 0; col < 26; ++col) grid.Cells(col, row) = "cell " + std::to_string(row * 100 + col);
  }
  // One pipe carries the child's standard error, the other the outcome of the save. A child is
  // needed because the redirection, the ignored signal and the size limit would otherwise stay
  // with the test program.
  int errPipe[2];
  int resultPipe[2];
  ASSERT_EQ(::pipe(errPipe), 0);
  ASSERT_EQ(::pipe(resultPipe), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(errPipe[1], 2);
    // With the signal ignored, a write past the limit fails with "File too large" instead of
    // killing the process, so the save can go on to report it.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{2048, 2048};
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The two marker lines frame the save: both must arrive, which shows that standard error works
    // again afterwards, and nothing may stand between them.
    std::fputs("before\n", stderr);
    std::string error;
    const bool saved = SaveStringGridToExcel(grid, "Sheet", file, 0, &error);
    std::fputs("after\n", stderr);
    const std::string result = saved ? "saved" : error;
    // A pipe is not bound by the file-size limit. The exit status is 0 only if the whole result
    // was written, and _exit skips the cleanup that belongs to the parent.
    const ssize_t written = ::write(resultPipe[1], result.data(), result.size());
    ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  ::close(errPipe[1]);
  ::close(resultPipe[1]);
  int status = 0;
  // The pipes are read only after the child has ended, so whatever it prints must fit in their
  // buffers or both processes would wait for each other.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Reads until end of file, which comes only when no process holds the write end open. That is
  // why the parent closes its own copies above.
  const auto readAll = [](int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
      text.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
  };
  EXPECT_EQ(readAll(resultPipe[0]), "the workbook could not be made in " + Temp().string() + ": File too large");
  EXPECT_EQ(readAll(errPipe[0]), "before\nafter\n");
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(file, bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "old bytes");
  EXPECT_EQ(ScratchFilesLeft(), 0);
}

TEST_F(SpreadsheetExport, VisibleWorkbookIsHandedToTheOpener) {
  TStringGrid grid(2, 2);
  grid.Cells(0, 0) = "2.5";
  std::filesystem::path opened;
  TScriptedPrompt prompt;
  EXPECT_TRUE(ExportStringGridToExcel(
      grid, "Corvane - Results", 14, folder.Path(),
      [&](const std::filesystem::path& path) {
        opened = path;
        return true;
      },
      prompt));
  ASSERT_TRUE(std::filesystem::exists(opened));
  EXPECT_EQ(opened.parent_path(), folder.Path());
  // What follows the underscore depends on the time of the export, so only the start of the name
  // is compared here.
  EXPECT_TRUE(opened.filename().string().starts_with("Corvane - Results_"));
  EXPECT_EQ(opened.extension(), ".xlsx");
  EXPECT_DOUBLE_EQ(ReadFirstSheet(opened).Cells.at({0, 0}).Number, 2.5);
}

// A workbook that nothing opens is still written: the person is told where
// it lies, and the export does not count as failed.
TEST_F(SpreadsheetExport, AWorkbookNothingOpensIsSaidSavedWithWhereItLies) {
  TStringGrid grid(2, 2);
  grid.Cells(1, 1) = "7";
  std::filesystem::path handed;
  std::string shown;
  TScriptedPrompt refused;
  // ExpectContaining is given only the first sentence. The full text is caught here and compared
  // at the end, once the path handed to the opener is known.
  refused.OnAsk = [&shown](const std::string& text) { shown = text; };
  refused.ExpectContaining(TMsgDlgType::mtInformation, "Cannot start Excel. Excel may not be installed?");
  EXPECT_TRUE(ExportStringGridToExcel(
      grid, "Sheet", 14, folder.Path(),
      [&handed](const std::filesystem::path& path) {
        handed = path;
        return false;
      },
      refused));
  EXPECT_TRUE(refused.AllAnswered());
  ASSERT_TRUE(std::filesystem::is_regular_file(handed));
  EXPECT_DOUBLE_EQ(ReadFirstSheet(handed).Cells.at({1, 1}).Number, 7);
  EXPECT_EQ(shown,
            "Cannot start Excel. Excel may not be installed?\r\rFor now the spreadsheet file has been saved "
            "to:\r\r" +
                handed.string() + "\r");
}

// Exports of the same second: each workbook keeps a name of its own, so the
// one already open in the spreadsheet program never changes under it.
TEST_F(SpreadsheetExport, ExportsOfTheSameSecondEachKeepTheirWorkbook) {
  // A clock that stands still puts all three exports in the same second, whatever the speed of the
  // machine.
  class TOneSecond : public IClock {
   public:
    TLocalDateTime Now() const override { return TLocalDateTime{2026, 3, 4, 14, 5, 9, 0}; }
    void Wait(int) const override {}
  } clock;
  // The clock is a local object, so it must be withdrawn before the test returns. The loop
  // therefore uses EXPECT, which carries on after a failure, and the first ASSERT comes after the
  // reset.
  SetClock(&clock);
  std::vector<std::filesystem::path> opened;
  for (int exportNumber = 1; exportNumber <= 3; ++exportNumber) {
    TStringGrid grid(1, 1);
    grid.Cells(0, 0) = std::to_string(exportNumber);
    TScriptedPrompt prompt;
    EXPECT_TRUE(ExportStringGridToExcel(
        grid, "Corvane - Results", 14, folder.Path(),
        [&](const std::filesystem::path& path) {
          opened.push_back(path);
          return true;
        },
        prompt));
  }
  SetClock(nullptr);
  ASSERT_EQ(opened.size(), 3u);
  // The time 2026-03-04 14:05:09 becomes 20260304140509. The first export gets the plain name, and
  // later ones add a number that starts at 2.
  EXPECT_EQ(opened[0], folder.Path() / "Corvane - Results_20260304140509.xlsx");
  EXPECT_EQ(opened[1], folder.Path() / "Corvane - Results_20260304140509_2.xlsx");
  EXPECT_EQ(opened[2], folder.Path() / "Corvane - Results_20260304140509_3.xlsx");
  // Each workbook must still hold the number of its own export, 1 to 3, so a later export that
  // overwrote an earlier file would show here.
  for (std::size_t i = 0; i < opened.size(); ++i)
    EXPECT_DOUBLE_EQ(ReadFirstSheet(opened[i]).Cells.at({0, 0}).Number, static_cast<double>(i + 1)) << i;
}

TEST_F(SpreadsheetExport, VisibleWorkbookFailuresAreTold) {
  TStringGrid grid(2, 2);
  // The opener would accept any path, so the failure can come only from the missing folder. Unlike
  // a workbook nothing opens, one that could not be written makes the export return false.
  TScriptedPrompt unwritable;
  unwritable.Expect(TMsgDlgType::mtInformation,
                    "Could not create sheet and copy data to Excel.\r\rThere may be an issue with Excel on this "
                    "machine?");
  EXPECT_FALSE(ExportStringGridToExcel(
      grid, "Sheet", 14, folder.Path() / "missing", [](const std::filesystem::path&) { return true; }, unwritable));
}

}  // namespace
}  // namespace corvane
