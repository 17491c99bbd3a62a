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
};

struct TDataFolderCase {
  const char* Name;
  TDataFolderKind Kind;
  const char* Refusal;  // what follows "--data-dir P"; empty: the folder is used
  bool PipeTablesNote;
  bool FittingTablesNote;
};

// Makes the data folder of the case under `root` and gives its name.
fs::path MakeDataFolder(const fs::path& root, TDataFolderKind kind) {
  const fs::path data = root / "data";
  const fs::path source = CORVANE_SOURCE_DATA_DIR;
  switch (kind) {
    case TDataFolderKind::Missing:
      break;
    case TDataFolderKind::ThroughAFile:
      std::ofstream(root / "plain") << "x";
      return root / "plain" / "data";
    case TDataFolderKind::DanglingLink:
      fs::create_symlink("nowhere", data);
      break;
    case TDataFolderKind::LoopingLink:
      fs::create_symlink("data", data);
      break;
    case TDataFolderKind::RegularFile:
      std::ofstream(data) << "tables";
      break;
    case TDataFolderKind::Fifo:
      ::mkfifo(data.c_str(), 0644);
      break;
    case TDataFolderKind::LinkToTheNullDevice:
      fs::create_symlink("/dev/null", data);
      break;
    case TDataFolderKind::Unreadable:
      fs::create_directories(data / "PipeTables");
      fs::permissions(data, fs::perms::none);
      break;
    case TDataFolderKind::EmptyReadOnly:
      fs::create_directories(data);
      fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
      break;
    case TDataFolderKind::LinkToAnEmptyFolder:
      fs::create_directories(root / "empty");
      fs::create_symlink("empty", data);
      break;
    case TDataFolderKind::PipeTablesOnly:
      fs::create_directories(data);
      fs::copy(source / "PipeTables", data / "PipeTables", fs::copy_options::recursive);
      break;
    case TDataFolderKind::BothTables:
      fs::create_directories(data);
      fs::copy(source / "PipeTables", data / "PipeTables", fs::copy_options::recursive);
      fs::copy(source / "FittingTables", data / "FittingTables", fs::copy_options::recursive);
      break;
  }
  return data;
}

class BatchDataFolder : public ::testing::TestWithParam<TDataFolderCase> {
 protected:
  void SetUp() override { testing::UseShippedDataFolders(); }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(folder.Path() / "data", fs::perms::owner_all, ec);
  }
  TTempFolder folder;
};

TEST_P(BatchDataFolder, IsRefusedOrReadAndSaysWhichTablesAreShipped) {
  const TDataFolderCase& c = GetParam();
  if (c.Kind == TDataFolderKind::Unreadable && ::geteuid() == 0) GTEST_SKIP() << "root reads every folder";
  const fs::path data = MakeDataFolder(folder.Path(), c.Kind);
  const fs::path system = folder.Path() / "systems" / "S.cvn";
  fs::create_directories(system.parent_path());
  SaveSystem(&BuildValidLiquidLine, system);
  TFakeSolve solve;
  const testing::TBatchRun run = RunCommand({"--data-dir", data.string(), system.string()}, solve.Step());
  if (*c.Refusal != '\0') {
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_EQ(run.Err, "corvane-batch: --data-dir " + data.string() + c.Refusal + "\n" + kBatchUsage);
    EXPECT_EQ(run.Out, "");
    EXPECT_TRUE(solve.Methods.empty());
    EXPECT_FALSE(fs::exists(folder.Path() / "systems" / "S.log"));
    return;
  }
  EXPECT_EQ(run.ExitCode, 0) << run.Out;
  std::string notes;
  if (c.PipeTablesNote) {
    notes += "corvane-batch: The data folder " + data.string() +
             " has no PipeTables folder: the shipped pipe tables are used.\n";
  }
  if (c.FittingTablesNote) {
    notes += "corvane-batch: The data folder " + data.string() +
             " has no FittingTables folder: the shipped fittings tables are used.\n";
  }
  EXPECT_EQ(run.Err, notes);
  EXPECT_EQ(ReportBody(run.OutLines),
            (std::vector<std::string>{"Solving " + system.string(), "Solved: " + system.string()}));
}

// clang-format off
const TDataFolderCase kDataFolderCases[] = {
    // name                  kind                                   refusal after "--data-dir P"                          pipe   fittings
    {"Missing",              TDataFolderKind::Missing,              " does not exist.",                                    false, false},
    {"ThroughAFile",         TDataFolderKind::ThroughAFile,         " does not exist.",                                    false, false},
    {"DanglingLink",         TDataFolderKind::DanglingLink,         " does not exist.",                                    false, false},
    {"LoopingLink",          TDataFolderKind::LoopingLink,          " cannot be read: Too many levels of symbolic links.", false, false},
    {"RegularFile",          TDataFolderKind::RegularFile,          " is a regular file, not a folder.",                   false, false},
    {"Fifo",                 TDataFolderKind::Fifo,                 " is a named pipe, not a folder.",                     false, false},
    {"LinkToTheNullDevice",  TDataFolderKind::LinkToTheNullDevice,  " is a device, not a folder.",                         false, false},
    {"Unreadable",           TDataFolderKind::Unreadable,           " cannot be read: Permission denied.",                 false, false},
    {"EmptyReadOnly",        TDataFolderKind::EmptyReadOnly,        "",                                                    true,  true},
    {"LinkToAnEmptyFolder",  TDataFolderKind::LinkToAnEmptyFolder,  "",                                                    true,  true},
    {"PipeTablesOnly",       TDataFolderKind::PipeTablesOnly,       "",                                                    false, true},
    {"BothTables",           TDataFolderKind::BothTables,           "",                                                    false, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Table, BatchDataFolder, ::testing::ValuesIn(kDataFolderCases),
                         [](const ::testing::TestParamInfo<TDataFolderCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace corvane
