// The results tables of the command itself, run as its own process, where
// the disk is full: in a small file system mounted for the test where the
// machine allows it, and, everywhere, with the files it may write held to a
// size no workbook reaches. A table not saved says why, with the system's
// cause, and that the table of an earlier run at its name was removed; the
// spreadsheet library prints nothing on the standard error.

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "batch_test_support.h"
#include "engineering/file_io.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TTempFolder;

const char* const kTableEndings[] = {".PR639.xlsx", ".PR.xlsx", ".FR.xlsx", ".PU.xlsx",  ".FL.xlsx",  ".NR.xlsx",
                                     ".PM.xlsx",    ".ER.xlsx", ".FA.xlsx", ".FCV.xlsx", ".PRV.xlsx", ".BPV.xlsx"};

// A shipped example that solves validly, copied into `folder`.
fs::path CopyExample(const fs::path& folder) {
  const fs::path example = fs::path(CORVANE_SOURCE_DATA_DIR) / "ExampleSystems" / "Common_PumpedTankTransfer.cvn";
  const fs::path system = folder / "sys.cvn";
  fs::copy_file(example, system);
  return system;
}

// The lines of the report that tell of the tables, checked pairwise: each
// table not saved is followed by the removal of its earlier one. The number
// of tables not saved.
int CheckNotSavedTablesWereRemoved(const testing::TBatchRun& run, const fs::path& stem,
                                   const std::function<std::string(const std::string&)>& reason) {
  int notSaved = 0;
  for (const char* ending : kTableEndings) {
    const std::string table = (fs::path(stem) += ending).string();
    const std::string line = "*** TABLE NOT SAVED: " + table + ": " + reason(table);
    const auto at = std::find(run.OutLines.begin(), run.OutLines.end(), line);
    if (at == run.OutLines.end()) {
      EXPECT_NE(std::find(run.OutLines.begin(), run.OutLines.end(), "Saved: " + table), run.OutLines.end())
          << table << "\n"
          << run.Out;
      continue;
    }
    ++notSaved;
    EXPECT_TRUE(at + 1 != run.OutLines.end() && *(at + 1) == "Removed the table of an earlier run: " + table)
        << table << "\n"
        << run.Out;
    EXPECT_FALSE(fs::exists(table)) << table;
  }
  return notSaved;
}

// A tmpfs of 1 MB mounted on a folder of the test, taken down when the
// object goes; Mounted() is false where the machine does not allow it.
class TSmallFileSystem {
 public:
  explicit TSmallFileSystem(const fs::path& folder) : folder_(folder) {
    fs::create_directories(folder_);
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=1m") == 0) {
      mounted_ = true;
    } else {
      why_ = std::strerror(errno);
    }
  }
  ~TSmallFileSystem() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  TSmallFileSystem(const TSmallFileSystem&) = delete;
  TSmallFileSystem& operator=(const TSmallFileSystem&) = delete;
  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }

  // Fills it until `keep` bytes are left free.
  void FillLeaving(unsigned long keep) const {
    struct statvfs info {};
    ASSERT_EQ(::statvfs(folder_.c_str(), &info), 0);
    const unsigned long free = info.f_bavail * info.f_frsize;
    ASSERT_GE(free, keep);
    std::ofstream fill(folder_ / "fill", std::ios::binary);
    const std::string block(4096, 'f');
    for (unsigned long left = free - keep; left > 0;) {
      const unsigned long part = std::min<unsigned long>(left, block.size());
      fill.write(block.data(), static_cast<std::streamsize>(part));
      left -= part;
    }
    fill.close();
    ASSERT_EQ(::statvfs(folder_.c_str(), &info), 0);
    ASSERT_LE(info.f_bavail * info.f_frsize, keep);
  }

 private:
  fs::path folder_;
  bool mounted_ = false;
  std::string why_;
};

class BatchFullDisk : public ::testing::Test {
 protected:
  TTempFolder folder;
};

// The system's own folder full to its last 4 KB, the workbooks of an earlier
// run in it: a table that no longer fits is not saved, with the cause, and
// its earlier table is named as removed.
TEST_F(BatchFullDisk, TheSystemsFolderFullToItsLastBlock) {
  const TSmallFileSystem disk(folder.Path() / "disk");
  if (!disk.Mounted()) GTEST_SKIP() << "no file system can be mounted here: " << disk.Why();
  const fs::path system = CopyExample(folder.Path() / "disk");
  const fs::path temp = folder.Path() / "tmp";
  fs::create_directories(temp);
  ASSERT_EQ(testing::RunProgram({"--tables", system.string()}, temp).ExitCode, 0);
  disk.FillLeaving(4096);
  const testing::TBatchRun run = testing::RunProgram({"--tables", system.string()}, temp);
  EXPECT_EQ(run.ExitCode, 1);
  const int notSaved = CheckNotSavedTablesWereRemoved(
      run, folder.Path() / "disk" / "sys",
      [](const std::string& table) { return "Cannot write file " + table + ": No space left on device"; });
  EXPECT_GE(notSaved, 1) << run.Out;
  EXPECT_EQ(run.Err, "");
  EXPECT_TRUE(fs::is_empty(temp));
}

// The temporary folder full: no workbook can be made, each table says why,
// and the spreadsheet library's own lines stay off the standard error.
TEST_F(BatchFullDisk, AFullTemporaryFolder) {
  const TSmallFileSystem disk(folder.Path() / "tmp");
  if (!disk.Mounted()) GTEST_SKIP() << "no file system can be mounted here: " << disk.Why();
  fs::create_directories(folder.Path() / "systems");
  const fs::path system = CopyExample(folder.Path() / "systems");
  const fs::path temp = folder.Path() / "tmp";
  ASSERT_EQ(testing::RunProgram({"--tables", system.string()}, temp).ExitCode, 0);
  disk.FillLeaving(0);
  const testing::TBatchRun run = testing::RunProgram({"--tables", system.string()}, temp);
  EXPECT_EQ(run.ExitCode, 1);
  const int notSaved = CheckNotSavedTablesWereRemoved(run, folder.Path() / "systems" / "sys", [&](const std::string&) {
    return "the workbook could not be made in " + temp.string() + ": No space left on device";
  });
  EXPECT_EQ(notSaved, 12) << run.Out;
  EXPECT_EQ(run.Err, "");
  // The system's folder has room: its log tells the same.
  const std::vector<std::string> log = testing::ReadLines(folder.Path() / "systems" / "sys.log");
  for (const char* ending : kTableEndings) {
    const std::string table = (folder.Path() / "systems" / "sys").string() + ending;
    const auto at = std::find(log.begin(), log.end(),
                              "Could not save: " + table + ": the workbook could not be made in " + temp.string() +
                                  ": No space left on device");
    EXPECT_TRUE(at != log.end() && at + 1 != log.end() && *(at + 1) == "Removed the table of an earlier run: " + table)
        << table;
  }
  std::vector<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(temp)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"fill"});
}

// The same rule without a file system of its own: the command may write no
// file larger than 2 KB, as on a disk about full, so that no workbook can
// be made in the temporary folder.
TEST_F(BatchFullDisk, NoWorkbookCanGrowAsLargeAsItMust) {
  fs::create_directories(folder.Path() / "systems");
  const fs::path system = CopyExample(folder.Path() / "systems");
  const fs::path temp = folder.Path() / "tmp";
  fs::create_directories(temp);
  ASSERT_EQ(testing::RunProgram({"--tables", system.string()}, temp).ExitCode, 0);
  const testing::TBatchRun run = testing::RunProgram({"--tables", system.string()}, temp, 2048);
  EXPECT_EQ(run.ExitCode, 1);
  const int notSaved = CheckNotSavedTablesWereRemoved(run, folder.Path() / "systems" / "sys", [&](const std::string&) {
    return "the workbook could not be made in " + temp.string() + ": File too large";
  });
  EXPECT_EQ(notSaved, 12) << run.Out;
  EXPECT_EQ(run.Err, "");
  EXPECT_TRUE(fs::is_empty(temp));
}

}  // namespace
}  // namespace corvane
