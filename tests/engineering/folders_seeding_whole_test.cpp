// The seeding of the per-user folder fills each sub-folder whole or not at
// all: a start cut short while it copies the shipped tables (killed, or on a
// full disk) leaves no half-filled folder that later starts would take for
// the user's own, and the next start finds every shipped table. A folder the
// user made meanwhile is never replaced, and of two starts at once the one
// that comes second discards its copy.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "support/ended_process.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TTempFolder;

const fs::path kShipped = CORVANE_SOURCE_DATA_DIR;
constexpr TDataFolder kSeeded[] = {TDataFolder::FittingTables, TDataFolder::PipeTables, TDataFolder::FluidTables,
                                   TDataFolder::Pumps};

// Every file below a folder, by its path inside it, with its bytes.
std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    files[it->path().lexically_relative(folder).string()] = bytes.str();
  }
  return files;
}

// The entries of a folder under a temporary name.
std::vector<std::string> TemporaryEntries(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsTemporaryName(it->path().filename().string())) names.push_back(it->path().filename().string());
  }
  return names;
}

// The seeded sub-folders of the data folder that are there, each of which
// must hold every shipped table and nothing else.
std::vector<TDataFolder> ExpectEachSeededFolderWholeOrMissing(const TFolders& folders) {
  std::vector<TDataFolder> present;
  for (const TDataFolder folder : kSeeded) {
    if (!fs::exists(folders.UserFolder(folder))) continue;
    present.push_back(folder);
    EXPECT_EQ(FilesBelow(folders.UserFolder(folder)), FilesBelow(folders.ShippedFolder(folder)))
        << DataFolderName(folder);
  }
  return present;
}

// A second start: it finds every shipped table, tells the program's own
// tables it put back (`told`, inside the data folder) and leaves no copy
// behind.
void ExpectTheNextStartSeedsEverything(const TFolders& folders, const std::vector<std::string>& told) {
  std::string error;
  std::vector<fs::path> restored = {"not cleared"};
  EXPECT_TRUE(folders.SeedUserFolder(&error, &restored)) << error;
  std::vector<fs::path> expected;
  for (const std::string& table : told) expected.push_back(folders.UserDataFolder() / table);
  EXPECT_EQ(restored, expected);
  EXPECT_EQ(ExpectEachSeededFolderWholeOrMissing(folders).size(), std::size(kSeeded));
  EXPECT_EQ(FilesBelow(folders.UserFolder(TDataFolder::PipeTables)).size(), 20U);
  EXPECT_EQ(FilesBelow(folders.UserFolder(TDataFolder::Pumps)).size(), 22U);
  EXPECT_TRUE(TemporaryEntries(folders.UserDataFolder()).empty());
}

// How a start is cut short, and after how many of the shipped files it had
// copied (the fittings table first, then the 20 pipe tables, the 5 fluid
// tables and the 22 pumps).
// A start killed part way leaves its copy, which tells the next start that
// the data folder is still being filled for the first time: it fills the
// rest without a word. A start that stopped on a full disk discarded its
// copy and said why; the data folder it leaves holds tables, so the next
// start tells the program's own tables that it puts back.
enum class TCut { Killed, DiskFull };
struct TCutCase {
  TCut How;
  int FilesBefore;
  std::vector<std::string> Told;
};

void PrintTo(const TCutCase& c, std::ostream* os) {
  *os << (c.How == TCut::Killed ? "killed" : "disk full") << " after " << c.FilesBefore << " files";
}

std::string CutName(const ::testing::TestParamInfo<TCutCase>& info) {
  return std::string(info.param.How == TCut::Killed ? "Killed" : "DiskFull") + "After" +
         std::to_string(info.param.FilesBefore);
}

class SeedingCutShort : public ::testing::TestWithParam<TCutCase> {
 protected:
  TTempFolder user_;
  const TFolders folders_{kShipped, user_.Path() / "corvane"};
};

// A start killed part way: a child process seeds, stops after the files
// given, and is killed there.
void KillAStartPartWay(const TFolders& folders, int filesBefore) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    const TSeedingCopyHook stop([&](int copied) {
      if (copied != filesBefore) return;
      const char byte = 'x';
      if (::write(ready[1], &byte, 1) == 1) {
        for (;;) ::pause();
      }
    });
    folders.SeedUserFolder();
    ::_exit(1);  // the seeding should have stopped
  }
  ::close(ready[1]);
  char byte = 0;
  const bool stopped = ::read(ready[0], &byte, 1) == 1;
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(stopped) << "the seeding ended before it had copied " << filesBefore << " files";
  ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_P(SeedingCutShort, LeavesNoHalfFilledFolderAndTheNextStartFindsEveryTable) {
  const TCutCase& c = GetParam();
  if (c.How == TCut::Killed) {
    KillAStartPartWay(folders_, c.FilesBefore);
    // The copy under way is left, under its temporary name.
    EXPECT_EQ(TemporaryEntries(folders_.UserDataFolder()).size(), 1U);
  } else {
    std::optional<TWriteFailureInjection> full;
    const TSeedingCopyHook fill([&](int copied) {
      if (copied == c.FilesBefore) full.emplace(0);
    });
    std::string error;
    EXPECT_FALSE(folders_.SeedUserFolder(&error));
    // The first folder that could not be copied is named, as the person
    // knows it.
    TDataFolder cut = TDataFolder::Pumps;
    if (c.FilesBefore < 21)
      cut = TDataFolder::PipeTables;
    else if (c.FilesBefore < 26)
      cut = TDataFolder::FluidTables;
    EXPECT_EQ(error, "Cannot copy " + folders_.ShippedFolder(cut).string() + " to " +
                         folders_.UserFolder(cut).string() + ": No space left on device");
    EXPECT_TRUE(TemporaryEntries(folders_.UserDataFolder()).empty());
  }
  const std::vector<TDataFolder> present = ExpectEachSeededFolderWholeOrMissing(folders_);
  EXPECT_LT(present.size(), std::size(kSeeded));
  EXPECT_FALSE(present.empty());
  ExpectTheNextStartSeedsEverything(folders_, c.Told);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeedingCutShort,
    ::testing::Values(TCutCase{TCut::Killed, 9, {}}, TCutCase{TCut::Killed, 24, {}}, TCutCase{TCut::Killed, 33, {}},
                      TCutCase{TCut::DiskFull,
                               9,
                               {"FluidTables/cvw_Liquids.cvli", "FluidTables/cvw_Gases.cvga",
                                "PipeTables/Default_NominalSizes.cvpin"}},
                      TCutCase{TCut::DiskFull, 24, {"FluidTables/cvw_Liquids.cvli", "FluidTables/cvw_Gases.cvga"}},
                      TCutCase{TCut::DiskFull, 33, {}}),
    CutName);

// What the user makes at the folder's name while a start copies into it
// stays as the user made it; a folder left empty is filled by the next start.
struct TMadeMeanwhileCase {
  const char* Name;
  bool WithATable;
};

void PrintTo(const TMadeMeanwhileCase& c, std::ostream* os) { *os << c.Name; }

class SeedingMeetsAFolderMadeMeanwhile : public ::testing::TestWithParam<TMadeMeanwhileCase> {};

TEST_P(SeedingMeetsAFolderMadeMeanwhile, NeverReplacesIt) {
  TTempFolder user;
  const TFolders folders(kShipped, user.Path());
  const fs::path pipes = folders.UserFolder(TDataFolder::PipeTables);
  {
    const TSeedingCopyHook meanwhile([&](int copied) {
      if (copied != 5) return;
      fs::create_directory(pipes);
      if (GetParam().WithATable) user.WriteFile("PipeTables/Mine.cvpi", "mine");
    });
    std::string error;
    EXPECT_TRUE(folders.SeedUserFolder(&error)) << error;
  }
  EXPECT_TRUE(TemporaryEntries(user.Path()).empty());
  if (GetParam().WithATable) {
    EXPECT_EQ(FilesBelow(pipes), (std::map<std::string, std::string>{{"Mine.cvpi", "mine"}}));
  } else {
    EXPECT_TRUE(FilesBelow(pipes).empty());
  }
  for (const TDataFolder folder : {TDataFolder::FittingTables, TDataFolder::FluidTables, TDataFolder::Pumps}) {
    EXPECT_EQ(FilesBelow(folders.UserFolder(folder)), FilesBelow(folders.ShippedFolder(folder)))
        << DataFolderName(folder);
  }
  std::string error;
  EXPECT_TRUE(folders.SeedUserFolder(&error)) << error;
  if (GetParam().WithATable) {
    EXPECT_EQ(FilesBelow(pipes).size(), 1U);
  } else {
    EXPECT_EQ(FilesBelow(pipes), FilesBelow(folders.ShippedFolder(TDataFolder::PipeTables)));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SeedingMeetsAFolderMadeMeanwhile,
                         ::testing::Values(TMadeMeanwhileCase{"HoldingATable", true},
                                           TMadeMeanwhileCase{"Empty", false}),
                         [](const ::testing::TestParamInfo<TMadeMeanwhileCase>& info) { return info.param.Name; });

// A second start (another process) seeds the whole data folder while this
// one is copying the pipe tables: this start's rename comes second, and its
// copy is discarded; both starts succeed.
TEST(SeedingTwoStartsAtOnce, TheSecondToRenameDiscardsItsCopy) {
  TTempFolder user;
  const TFolders folders(kShipped, user.Path());
  const pid_t starter = ::getpid();
  int otherStatus = -1;
  {
    const TSeedingCopyHook overtaken([&](int copied) {
      if (copied != 6 || ::getpid() != starter) return;
      const pid_t other = ::fork();
      if (other == 0) {
        std::vector<fs::path> restored;
        ::_exit(folders.SeedUserFolder(nullptr, &restored) && restored.empty() ? 0 : 1);
      }
      ::waitpid(other, &otherStatus, 0);
    });
    std::string error;
    std::vector<fs::path> restored;
    EXPECT_TRUE(folders.SeedUserFolder(&error, &restored)) << error;
    EXPECT_TRUE(restored.empty());
  }
  EXPECT_TRUE(WIFEXITED(otherStatus) && WEXITSTATUS(otherStatus) == 0);
  EXPECT_EQ(ExpectEachSeededFolderWholeOrMissing(folders).size(), std::size(kSeeded));
  EXPECT_TRUE(TemporaryEntries(user.Path()).empty());
}

// Two starts racing for real, a few times over: neither fails, and the data
// folder ends whole with no copy left.
TEST(SeedingTwoStartsAtOnce, BothSucceedAndLeaveOneWholeFolder) {
  for (int round = 0; round < 4; ++round) {
    TTempFolder user;
    const TFolders folders(kShipped, user.Path() / "corvane");
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) ::_exit(folders.SeedUserFolder() ? 0 : 1);
    std::string error;
    EXPECT_TRUE(folders.SeedUserFolder(&error)) << error;
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    EXPECT_EQ(ExpectEachSeededFolderWholeOrMissing(folders).size(), std::size(kSeeded));
    EXPECT_TRUE(TemporaryEntries(folders.UserDataFolder()).empty());
  }
}

// The copy a killed start left (a folder under a temporary name holding some
// of the pipe tables) is nobody's folder: the next start removes it and fills
// the pipe tables whole; the copy of a start still running is left to it.
TEST(SeedingLeftovers, TheCopyOfAnEndedStartGoesAndARunningOnesStays) {
  TTempFolder user;
  const TFolders folders(kShipped, user.Path());
  const std::string dead = TemporaryFileName(testing::EndedProcessId(), 0x1234);
  const std::string running = TemporaryFileName(static_cast<int>(::getppid()), 0x5678);
  for (const std::string& copy : {dead, running}) {
    user.WriteFile(fs::path(copy) / "Steel_ANSI_Sch40.cvpi", "part of a copy");
    user.WriteFile(fs::path(copy) / "Library A" / "p1.cvpm", "part of a copy");
  }
  std::string error;
  std::vector<fs::path> restored = {"not cleared"};
  ASSERT_TRUE(folders.SeedUserFolder(&error, &restored)) << error;
  EXPECT_TRUE(restored.empty());
  EXPECT_EQ(TemporaryEntries(user.Path()), std::vector<std::string>{running});
  EXPECT_EQ(ExpectEachSeededFolderWholeOrMissing(folders).size(), std::size(kSeeded));
}

// The folder listings that readers use (the pump library's) pass over a copy
// under way.
TEST(SeedingLeftovers, FolderListingsPassOverACopy) {
  TTempFolder folder;
  std::string otherMachine = TemporaryFileName(static_cast<int>(::getpid()), 9);
  otherMachine[18] = otherMachine[18] == '0' ? '1' : '0';
  for (const std::string& name : {TemporaryFileName(static_cast<int>(::getpid()), 8), otherMachine,
                                  std::string("Library A"), std::string(".cvtmp-not-a-copy")}) {
    folder.WriteFile(fs::path(name) / "p1.cvpm", "pump");
  }
  EXPECT_EQ(ListFoldersSorted(folder.Path()), (std::vector<std::string>{".cvtmp-not-a-copy", "Library A"}));
}

}  // namespace
}  // namespace corvane
