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
#include <set>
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
  // Nothing is left beside the sub-folders: no copy, no mark of a filling
  // under way.
  std::set<std::string> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(folders.UserDataFolder()))
    entries.insert(entry.path().filename().string());
  EXPECT_EQ(entries, (std::set<std::string>{"AutoSaveFiles", "CorvaneSystems", "FittingTables", "FluidTables",
                                            "PipeTables", "Pumps", "RecentFiles"}));
}

// Where a start is cut short: after how many of the shipped files it had
// copied (the fittings table first, then the 20 pipe tables, the 5 fluid
// tables and the 22 pumps), or at a moment of a sub-folder's seeding.
struct TStopAt {
  int FilesBefore = 0;  // 0: at the moment below
  TDataFolder Folder = TDataFolder::FittingTables;
  TSeedingMoment Moment = TSeedingMoment::InPlace;
};

std::ostream& operator<<(std::ostream& os, const TStopAt& at) {
  if (at.FilesBefore > 0) return os << "After" << at.FilesBefore << "Files";
  return os << (at.Moment == TSeedingMoment::CopyWhole ? "BeforeTheCopyOf" : "AfterTheCopyOf")
            << DataFolderName(at.Folder);
}

// Whether the start cut short is waited for before the next start begins: a
// killed start its parent has not yet waited for (a zombie) has ended all
// the same.
enum class TReaped : std::uint8_t { Yes, No };

// A start killed part way: a child process seeds, stops where it is told, and
// is killed there; the child is waited for at once, or (TReaped::No) when the
// object goes.
class TKilledStart {
 public:
  TKilledStart(const TFolders& folders, const TStopAt& at, TReaped reaped) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ready[0]);
      const auto stop = [&] {
        const char byte = 'x';
        if (::write(ready[1], &byte, 1) == 1) {
          for (;;) ::pause();
        }
      };
      const TSeedingCopyHook afterFile([&](int copied) {
        if (copied == at.FilesBefore) stop();
      });
      const TSeedingMomentHook atMoment([&](TDataFolder folder, TSeedingMoment moment) {
        if (at.FilesBefore == 0 && folder == at.Folder && moment == at.Moment) stop();
      });
      folders.SeedUserFolder();
      ::_exit(1);  // the seeding should have stopped
    }
    ::close(ready[1]);
    char byte = 0;
    stopped_ = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ::kill(child_, SIGKILL);
    siginfo_t info{};
    ::waitid(P_PID, static_cast<id_t>(child_), &info, WEXITED | (reaped == TReaped::No ? WNOWAIT : 0));
    killed_ = info.si_code == CLD_KILLED;
    if (reaped == TReaped::Yes) child_ = -1;
  }
  ~TKilledStart() {
    int status = 0;
    if (child_ > 0) ::waitpid(child_, &status, 0);
  }
  TKilledStart(const TKilledStart&) = delete;
  TKilledStart& operator=(const TKilledStart&) = delete;

  // The seeding reached the place and was killed there.
  bool StoppedThere() const { return stopped_ && killed_; }

 private:
  pid_t child_ = -1;
  bool stopped_ = false;
  bool killed_ = false;
};

// How a start is cut short. A start killed part way leaves its copy, or
// nothing under way; a start stopped by a full disk discards its copy and
// says why. Either leaves the first filling of the data folder incomplete,
// so the next start fills the rest without a word: none of it is a table
// the user had and lost.
enum class TCut : std::uint8_t { Killed, KilledNotWaitedFor, DiskFull };
struct TCutCase {
  TCut How;
  TStopAt At;
};

void PrintTo(const TCutCase& c, std::ostream* os) {
  *os << (c.How == TCut::DiskFull ? "disk full " : "killed ") << c.At;
}

std::string CutName(const ::testing::TestParamInfo<TCutCase>& info) {
  std::ostringstream name;
  name << (info.param.How == TCut::DiskFull ? "DiskFull" : "Killed")
       << (info.param.How == TCut::KilledNotWaitedFor ? "NotWaitedFor" : "") << info.param.At;
  return name.str();
}

class SeedingCutShort : public ::testing::TestWithParam<TCutCase> {
 protected:
  TTempFolder user_;
  const TFolders folders_{kShipped, user_.Path() / "corvane"};
};

// The sub-folders (in the order they are filled) a full disk after the
// files given leaves unfilled, each named with the cause, as the person
// knows it.
std::string FullDiskError(const TFolders& folders, int filesBefore) {
  std::size_t first = 3;
  if (filesBefore < 21)
    first = 1;
  else if (filesBefore < 26)
    first = 2;
  std::string error;
  for (std::size_t k = first; k < std::size(kSeeded); ++k) {
    if (!error.empty()) error += '\n';
    error += "Cannot copy " + folders.ShippedFolder(kSeeded[k]).string() + " to " +
             folders.UserFolder(kSeeded[k]).string() + ": No space left on device";
  }
  return error;
}

TEST_P(SeedingCutShort, LeavesNoHalfFilledFolderAndTheNextStartFillsTheRestWithoutAWord) {
  const TCutCase& c = GetParam();
  std::optional<TKilledStart> killed;
  if (c.How != TCut::DiskFull) {
    killed.emplace(folders_, c.At, c.How == TCut::Killed ? TReaped::Yes : TReaped::No);
    ASSERT_TRUE(killed->StoppedThere()) << "the seeding ended before it got there";
  } else {
    std::optional<TWriteFailureInjection> full;
    const TSeedingCopyHook fill([&](int copied) {
      if (copied == c.At.FilesBefore) full.emplace(0);
    });
    std::string error;
    EXPECT_FALSE(folders_.SeedUserFolder(&error));
    EXPECT_EQ(error, FullDiskError(folders_, c.At.FilesBefore));
    EXPECT_TRUE(TemporaryEntries(folders_.UserDataFolder()).empty());
  }
  const std::vector<TDataFolder> present = ExpectEachSeededFolderWholeOrMissing(folders_);
  EXPECT_LT(present.size(), std::size(kSeeded));
  // The next start removes what the cut start left, even before its parent
  // has waited for it.
  ExpectTheNextStartSeedsEverything(folders_, {});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeedingCutShort,
    ::testing::Values(TCutCase{TCut::Killed, {9}}, TCutCase{TCut::Killed, {24}}, TCutCase{TCut::Killed, {33}},
                      TCutCase{TCut::Killed, {0, TDataFolder::FittingTables, TSeedingMoment::CopyWhole}},
                      TCutCase{TCut::Killed, {0, TDataFolder::FittingTables, TSeedingMoment::InPlace}},
                      TCutCase{TCut::Killed, {0, TDataFolder::PipeTables, TSeedingMoment::InPlace}},
                      TCutCase{TCut::Killed, {0, TDataFolder::FluidTables, TSeedingMoment::CopyWhole}},
                      TCutCase{TCut::Killed, {0, TDataFolder::FluidTables, TSeedingMoment::InPlace}},
                      TCutCase{TCut::KilledNotWaitedFor, {24}},
                      TCutCase{TCut::KilledNotWaitedFor, {0, TDataFolder::PipeTables, TSeedingMoment::InPlace}},
                      TCutCase{TCut::DiskFull, {9}}, TCutCase{TCut::DiskFull, {24}}, TCutCase{TCut::DiskFull, {33}}),
    CutName);

// A data folder in use: a start refilling a sub-folder the user emptied is
// killed part way. The next start fills it and tells the program's own
// tables it put back: the user's folder held them and lost them.
TEST(SeedingCutShortInAFolderInUse, TheNextStartTellsTheTablesTheUserLost) {
  TTempFolder user;
  const TFolders folders(kShipped, user.Path() / "corvane");
  ASSERT_TRUE(folders.SeedUserFolder());
  for (const fs::directory_entry& entry : fs::directory_iterator(folders.UserFolder(TDataFolder::FluidTables)))
    fs::remove_all(entry.path());
  {
    const TKilledStart killed(folders, {3}, TReaped::Yes);
    ASSERT_TRUE(killed.StoppedThere());
  }
  ExpectTheNextStartSeedsEverything(folders, {"FluidTables/cvw_Liquids.cvli", "FluidTables/cvw_Gases.cvga"});
}

// The user emptied the pump library and kept a folder of their own in it,
// with an empty folder inside: a start that refills the library keeps them,
// also when it is killed before or after its copy takes the library's place.
class SeedingRefillsAnEmptiedFolder : public ::testing::TestWithParam<std::optional<TSeedingMoment>> {};

TEST_P(SeedingRefillsAnEmptiedFolder, KeepsTheUsersEmptyFolders) {
  TTempFolder user;
  const TFolders folders(kShipped, user.Path() / "corvane");
  ASSERT_TRUE(folders.SeedUserFolder());
  const fs::path pumps = folders.UserFolder(TDataFolder::Pumps);
  for (const fs::directory_entry& entry : fs::directory_iterator(pumps)) fs::remove_all(entry.path());
  fs::create_directories(pumps / "My own pumps" / "empty");
  if (GetParam()) {
    const TKilledStart killed(folders, {0, TDataFolder::Pumps, *GetParam()}, TReaped::Yes);
    ASSERT_TRUE(killed.StoppedThere());
    EXPECT_TRUE(fs::is_directory(pumps / "My own pumps" / "empty"));
  }
  std::string error;
  EXPECT_TRUE(folders.SeedUserFolder(&error)) << error;
  EXPECT_EQ(FilesBelow(pumps), FilesBelow(folders.ShippedFolder(TDataFolder::Pumps)));
  EXPECT_TRUE(fs::is_directory(pumps / "My own pumps" / "empty"));
  EXPECT_TRUE(fs::is_empty(pumps / "My own pumps" / "empty"));
  EXPECT_TRUE(TemporaryEntries(folders.UserDataFolder()).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SeedingRefillsAnEmptiedFolder,
                         ::testing::Values(std::nullopt, TSeedingMoment::CopyWhole, TSeedingMoment::InPlace),
                         [](const ::testing::TestParamInfo<std::optional<TSeedingMoment>>& info) {
                           if (!info.param) return std::string("Whole");
                           return std::string(*info.param == TSeedingMoment::CopyWhole
                                                  ? "KilledBeforeItsCopyTakesItsPlace"
                                                  : "KilledAfterItsCopyTookItsPlace");
                         });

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
