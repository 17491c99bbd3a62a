// The data folder named by --data-dir: one the command cannot use is refused
// before anything is solved, as a bad argument is; one it can use that lacks
// a table folder is named, with the shipped tables read in its place.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch/batch_solve.h"
#include "batch_test_support.h"
#include "support/broken_networks.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::BuildValidLiquidLine;
using testing::ReportBody;
using testing::RunCommand;
using testing::SaveSystem;
using testing::TFakeSolve;
using testing::TTempFolder;

// The kinds down to Unreadable are refused by the command; from EmptyReadOnly on the folder is
// used, whole or with shipped tables filling in.
enum class TDataFolderKind {
  Missing,
  ThroughAFile,
  DanglingLink,
  LoopingLink,
  RegularFile,
  Fifo,
  LinkToTheNullDevice,
  Unreadable,
  EmptyReadOnly,
  LinkToAnEmptyFolder,
  PipeTablesOnly,
  BothTables,
  EmptyPipeTables,
  EmptyFittingTables,
  PipeTablesWithoutATable,
};

// What the error stream says of a table folder of the data folder read: no
// word (its tables are read), that it is missing or that it holds no file
// (the shipped tables are read in its place), or that it holds no table.
enum class TNote : std::uint8_t { None, NoFolder, NoFile, NoTable };

struct TDataFolderCase {
  const char* Name;
  TDataFolderKind Kind;
  const char* Refusal;  // what follows "--data-dir P"; empty: the folder is used
  // Both notes are compared only when Refusal is empty. The refused rows hold None because the
  // test returns before it looks at them.
  TNote PipeTables;
  TNote FittingTables;
};

// Makes the data folder of the case under `root` and gives its name.
fs::path MakeDataFolder(const fs::path& root, TDataFolderKind kind) {
  // TearDown gives the permissions back under this same name, so the two must agree.
  const fs::path data = root / "data";
  // Tables are copied out of the source folder, so a case can change or remove its own without
  // touching the originals.
  const fs::path source = CORVANE_SOURCE_DATA_DIR;
  switch (kind) {
    case TDataFolderKind::Missing:
      break;
    case TDataFolderKind::ThroughAFile:
      // The unnamed stream is closed at the end of this statement, so the file is complete on disk
      // before the command runs.
      std::ofstream(root / "plain") << "x";
      // A regular file stands where a folder is needed, so this path cannot exist. The expected
      // refusal is the same as for Missing.
      return root / "plain" / "data";
    case TDataFolderKind::DanglingLink:
      // A relative target is resolved from the link's own folder, so this points to root/nowhere,
      // which is not made.
      fs::create_symlink("nowhere", data);
      break;
    case TDataFolderKind::LoopingLink:
      // The link names itself, so following it ends in the system's error for too many levels of
      // links.
      fs::create_symlink("data", data);
      break;
    case TDataFolderKind::RegularFile:
      std::ofstream(data) << "tables";
      break;
    case TDataFolderKind::Fifo:
      ::mkfifo(data.c_str(), 0644);
      break;
    case TDataFolderKind::LinkToTheNullDevice:
      // A link gives a device without the privilege that making a device node needs. The refusal
      // speaks of a device, so the command judges the target and not the link.
      fs::create_symlink("/dev/null", data);
      break;
    case TDataFolderKind::Unreadable:
      // The inner folder has to be made first: once data has no permissions, an ordinary user can
      // create nothing in it.
      fs::create_directories(data / "PipeTables");
      fs::permissions(data, fs::perms::none);
      break;
    case TDataFolderKind::EmptyReadOnly:
      fs::create_directories(data);
      // Read and search rights for all but no write right (0555): the folder can still be used,
      // which shows that the command does not need to write there.
      fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
      break;
    case TDataFolderKind::LinkToAnEmptyFolder:
      // The counterpart of DanglingLink: a link whose target is a folder is accepted, and the
      // notes then name the link's path, not the target's.
      fs::create_directories(root / "empty");
      fs::create_symlink("empty", data);
      break;
    case TDataFolderKind::PipeTablesOnly:
      // fs::copy makes the last folder of its destination but not the parents, so data must exist
      // before the copy.
      fs::create_directories(data);
      fs::copy(source / "PipeTables", data / "PipeTables", fs::copy_options::recursive);
      break;
    case TDataFolderKind::BothTables:
      fs::create_directories(data);
      fs::copy(source / "PipeTables", data / "PipeTables", fs::copy_options::recursive);
      fs::copy(source / "FittingTables", data / "FittingTables", fs::copy_options::recursive);
      break;
    case TDataFolderKind::EmptyPipeTables:
      fs::create_directories(data / "PipeTables");
      fs::copy(source / "FittingTables", data / "FittingTables", fs::copy_options::recursive);
      break;
    case TDataFolderKind::EmptyFittingTables:
      fs::create_directories(data);
      fs::copy(source / "PipeTables", data / "PipeTables", fs::copy_options::recursive);
      // Nested folders without a file: the expected note is still NoFile, so folders inside do not
      // count as files.
      fs::create_directories(data / "FittingTables" / "Old" / "empty");
      break;
    case TDataFolderKind::PipeTablesWithoutATable:
      fs::create_directories(data / "PipeTables");
      // A file that is no table. The folder is then not taken as empty, so the shipped pipe tables
      // do not step in and the case expects NoTable.
      std::ofstream(data / "PipeTables" / "notes.txt") << "my notes";
      fs::copy(source / "FittingTables", data / "FittingTables", fs::copy_options::recursive);
      break;
  }
  return data;
}

class BatchDataFolder : public ::testing::TestWithParam<TDataFolderCase> {
 protected:
  void SetUp() override { testing::UseShippedDataFolders(); }
  void TearDown() override {
    // Runs before the fixture's members are destroyed. Unreadable and EmptyReadOnly leave data
    // without write permission, which would keep an ordinary user from removing what is in it. The
    // error code overload does not throw where data was not made, as in Missing.
    std::error_code ec;
    fs::permissions(folder.Path() / "data", fs::perms::owner_all, ec);
  }
  TTempFolder folder;
};

// One body serves both outcomes. A refused folder must end the command before any solve or log; a
// used one must give a normal run. In both, the error stream is compared whole, so an extra or
// missing line fails the test.
TEST_P(BatchDataFolder, IsRefusedOrReadAndSaysWhichTablesAreShipped) {
  const TDataFolderCase& c = GetParam();
  // Permission bits do not hold root back, so the expected "Permission denied" would not come. The
  // skip leaves the test before the folder is made.
  if (c.Kind == TDataFolderKind::Unreadable && ::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  const fs::path data = MakeDataFolder(folder.Path(), c.Kind);
  // The system has a folder of its own, apart from data, and its log is looked for beside it as
  // S.log.
  const fs::path system = folder.Path() / "systems" / "S.cvn";
  fs::create_directories(system.parent_path());
  SaveSystem(&BuildValidLiquidLine, system);
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({"--data-dir", data.string(), system.string()}, solve.Step());
  if (*c.Refusal != '\0') {
    EXPECT_EQ(run.ExitCode, 1);
    // Refusal follows the path directly, hence its leading space. Missing gives "corvane-batch:
    // --data-dir <root>/data does not exist." and then the usage text.
    EXPECT_EQ(run.Err, "corvane-batch: --data-dir " + data.string() + c.Refusal + "\n" + kBatchUsage);
    EXPECT_EQ(run.Out, "");
    EXPECT_TRUE(solve.Methods.empty());
    EXPECT_FALSE(fs::exists(folder.Path() / "systems" / "S.log"));
    return;
  }
  EXPECT_EQ(run.ExitCode, 0) << run.Out;
  // Gives the expected line for one table folder, or nothing. PipeTablesOnly yields an empty text
  // for the pipe tables and, for the fittings, "... has no FittingTables folder: the shipped
  // fittings tables are used." The folder parameter hides the fixture's member of that name.
  const auto note = [&](TNote kind, const std::string& folder, const std::string& tables) -> std::string {
    const std::string shipped = ": the shipped " + tables + " are used.\n";
    switch (kind) {
      case TNote::None:
      // NoTable gives nothing here because its line is worded differently and is added below,
      // after the notes of both folders.
      case TNote::NoTable:
        return "";
      case TNote::NoFolder:
        return "corvane-batch: The data folder " + data.string() + " has no " + folder + " folder" + shipped;
      case TNote::NoFile:
        return "corvane-batch: The data folder " + data.string() + " has a " + folder + " folder that holds no file" +
               shipped;
    }
    // Each enumerator has returned by now; this gives the function a result on the remaining path.
    return "";
  };
  // The order counts, since the texts are compared as one string: the pipe tables' note comes
  // before the fittings' note.
  std::string notes =
      note(c.PipeTables, "PipeTables", "pipe tables") + note(c.FittingTables, "FittingTables", "fittings tables");
  // No shipped tables are mentioned in this line: the folder holds a file, so nothing is read in
  // its place.
  if (c.PipeTables == TNote::NoTable)
    notes += "corvane-batch: The folder " + (data / "PipeTables").string() + " holds no pipe table.\n";
  EXPECT_EQ(run.Err, notes);
  EXPECT_EQ(ReportBody(run.OutLines),
            (std::vector<std::string>{"Solving " + system.string(), "Solved: " + system.string()}));
  // Where pipe tables were read, the log has no word of size data not loaded.
  std::ifstream log(folder.Path() / "systems" / "S.log");
  // The extra parentheses round the first iterator keep this from being parsed as the declaration
  // of a function.
  const std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  // Both sides are truth values, so the message must be present for NoTable and absent otherwise.
  // With NoFolder and NoFile it must be absent too, because the shipped tables supplied the sizes.
  EXPECT_EQ(logText.find("Nominal Size Data was not loaded") != std::string::npos, c.PipeTables == TNote::NoTable)
      << logText;
}

// clang-format off
const TDataFolderCase kDataFolderCases[] = {
    // name                    kind                                     refusal after "--data-dir P"                          pipe tables      fittings tables
    {"Missing",                TDataFolderKind::Missing,                " does not exist.",                                    TNote::None,     TNote::None},
    {"ThroughAFile",           TDataFolderKind::ThroughAFile,           " does not exist.",                                    TNote::None,     TNote::None},
    {"DanglingLink",           TDataFolderKind::DanglingLink,           " does not exist.",                                    TNote::None,     TNote::None},
    {"LoopingLink",            TDataFolderKind::LoopingLink,            " cannot be read: Too many levels of symbolic links.", TNote::None,     TNote::None},
    {"RegularFile",            TDataFolderKind::RegularFile,            " is a regular file, not a folder.",                   TNote::None,     TNote::None},
    {"Fifo",                   TDataFolderKind::Fifo,                   " is a named pipe, not a folder.",                     TNote::None,     TNote::None},
    {"LinkToTheNullDevice",    TDataFolderKind::LinkToTheNullDevice,    " is a device, not a folder.",                         TNote::None,     TNote::None},
    {"Unreadable",             TDataFolderKind::Unreadable,             " cannot be read: Permission denied.",                 TNote::None,     TNote::None},
    {"EmptyReadOnly",          TDataFolderKind::EmptyReadOnly,          "",                                                    TNote::NoFolder, TNote::NoFolder},
    {"LinkToAnEmptyFolder",    TDataFolderKind::LinkToAnEmptyFolder,    "",                                                    TNote::NoFolder, TNote::NoFolder},
    {"PipeTablesOnly",         TDataFolderKind::PipeTablesOnly,         "",                                                    TNote::None,     TNote::NoFolder},
    {"BothTables",             TDataFolderKind::BothTables,             "",                                                    TNote::None,     TNote::None},
    {"EmptyPipeTables",        TDataFolderKind::EmptyPipeTables,        "",                                                    TNote::NoFile,   TNote::None},
    {"EmptyFittingTables",     TDataFolderKind::EmptyFittingTables,     "",                                                    TNote::None,     TNote::NoFile},
    {"PipeTablesWithoutATable", TDataFolderKind::PipeTablesWithoutATable, "",                                                  TNote::NoTable,  TNote::None},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, BatchDataFolder, ::testing::ValuesIn(kDataFolderCases),
                         [](const ::testing::TestParamInfo<TDataFolderCase>& info) { return info.param.Name; });

// The data folder's standard fittings table, in place of the table: what the
// error stream says of it (the reader's reason), and the run goes on. A
// named pipe is refused unopened.
struct TFittingsTableCase {
  const char* Name;
  // Called once the copied table is gone, so it creates the file at that path. A plain function
  // pointer is enough, as the lambdas given below capture nothing.
  void (*Make)(const fs::path& table);
  // The words after the table's path and ": ", without the line feed, which the test adds.
  const char* Reason;
};

// BothTables takes no permissions away, so unlike BatchDataFolder this fixture has nothing to give
// back.
class BatchFittingsTable : public ::testing::TestWithParam<TFittingsTableCase> {
 protected:
  void SetUp() override { testing::UseShippedDataFolders(); }
  TTempFolder folder;
};

// Starts from a full copy of both table folders, so that the one replaced file is the sole cause
// of any word on the error stream.
TEST_P(BatchFittingsTable, ThatCannotBeReadIsNamedWithTheReason) {
  const fs::path data = MakeDataFolder(folder.Path(), TDataFolderKind::BothTables);
  const fs::path table = data / "FittingTables" / "Cvw_Fittings.cvfi";
  // mkfifo fails on a name that exists, so the copied table must go before Make is called.
  fs::remove(table);
  GetParam().Make(table);
  const fs::path system = folder.Path() / "systems" / "S.cvn";
  fs::create_directories(system.parent_path());
  SaveSystem(&BuildValidLiquidLine, system);
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({"--data-dir", data.string(), system.string()}, solve.Step());
  // A fittings table that cannot be read is a warning: the system is still solved and the exit
  // status stays 0.
  EXPECT_EQ(run.ExitCode, 0) << run.Out;
  EXPECT_EQ(run.Err,
            "corvane-batch: Cannot read the fittings table " + table.string() + ": " + GetParam().Reason + "\n");
  EXPECT_EQ(ReportBody(run.OutLines),
            (std::vector<std::string>{"Solving " + system.string(), "Solved: " + system.string()}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BatchFittingsTable,
    ::testing::Values(TFittingsTableCase{"NamedPipe", [](const fs::path& table) { ::mkfifo(table.c_str(), 0644); },
                                         "not a regular file (a named pipe)"},
                      TFittingsTableCase{"Empty", [](const fs::path& table) { std::ofstream{table}; },
                                         "the file is empty"},
                      TFittingsTableCase{"RandomBytes",
                                         [](const fs::path& table) {
                                           std::ofstream out(table, std::ios::binary);
                                           // A fixed start value makes the bytes the same in every
                                           // run, so the expected reason is stable.
                                           std::uint32_t x = 87;
                                           for (int i = 0; i < 5000; ++i) {
                                             // Unsigned arithmetic wraps at 32 bits by definition.
                                             // The first step gives 87 * 1664525 + 1013904223 =
                                             // 1158717898.
                                             x = x * 1664525u + 1013904223u;
                                             // The top byte is taken because the low bits of such
                                             // a generator repeat quickly; the lowest one merely
                                             // alternates. The first value, 1158717898, gives 69,
                                             // the letter E.
                                             out.put(static_cast<char>(x >> 24));
                                           }
                                         },
                                         "line 1 is not the header line of a fittings table"}),
    [](const ::testing::TestParamInfo<TFittingsTableCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace corvane
