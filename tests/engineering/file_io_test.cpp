// Reading and saving files safely: permissions, links, read-only files, stray
// temporary files, special files and failures part-way through a save.

#include "engineering/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engineering/errors.h"
#include "engineering/folders.h"
#include "engineering/seams.h"
#include "support/ended_process.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Reading goes through ReadFileBytes, which also clears the folder of temporary files left by
// ended processes, so a call here can change what the folder holds.
std::string Contents(const fs::path& path) {
  Bytes bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes));
  return std::string(bytes.begin(), bytes.end());
}

// lstat looks at a link itself rather than its target. The mask drops the file type and keeps the
// permission, set-id and sticky bits.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0);
  return info.st_mode & 07777;
}

// Names in the folder other than the given ones.
std::vector<std::string> OtherNames(const fs::path& folder, const std::vector<std::string>& known) {
  // The names come in no set order, so callers compare the result with an empty list or only count
  // it.
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (std::find(known.begin(), known.end(), name) == known.end()) names.push_back(name);
  }
  return names;
}

// The umask belongs to the whole process. The destructor puts the old one back even when a failed
// ASSERT leaves the test early, so later tests are not affected.
class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
  ~UmaskScope() { ::umask(old_); }

 private:
  mode_t old_;
};

TEST(WriteFileAtomically, NewFileGetsTheDefaultModeLessTheUmask) {
  testing::TTempFolder folder;
  const UmaskScope mask(027);
  const fs::path path = folder.Path() / "new.cvn";
  ASSERT_TRUE(WriteFileAtomically(path, BytesOf("new")));
  EXPECT_EQ(Contents(path), "new");
  // 0666 less the umask 027 is 0640.
  EXPECT_EQ(ModeOf(path), 0640u);
}

TEST(WriteFileAtomically, SaveOverPrivateFileKeepsItsMode) {
  testing::TTempFolder folder;
  // With this umask a new file would get 0644, so the 0600 found at the end can only come from the
  // file that was replaced.
  const UmaskScope mask(022);
  const fs::path path = folder.WriteFile("private.cvn", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileAtomically(path, BytesOf("new")));
  EXPECT_EQ(Contents(path), "new");
  EXPECT_EQ(ModeOf(path), 0600u);
}

TEST(WriteFileAtomically, SaveOverGroupWritableFileKeepsItsModeAndOwner) {
  testing::TTempFolder folder;
  const fs::path path = folder.WriteFile("shared.cvn", "old");
  // A usual umask of 022 would cut 0664 to 0644 at creation, so passing the mode when the
  // temporary file is opened is not enough to keep the group's write bit.
  ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ASSERT_TRUE(WriteFileAtomically(path, BytesOf("new")));
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & 07777, 0664u);
  // The rename puts a new file at the name, so owner and group stay only if the save carries them
  // over.
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
}

TEST(WriteFileAtomically, SaveThroughSymbolicLinkKeepsTheLinkAndUpdatesItsTarget) {
  testing::TTempFolder folder;
  const fs::path target = folder.WriteFile("store/real.cvn", "old");
  fs::create_directories(folder.Path() / "work");
  const fs::path link = folder.Path() / "work" / "link.cvn";
  // The relative target counts from the link's own folder, work, and not from the current folder
  // of the process.
  fs::create_symlink("../store/real.cvn", link);
  ASSERT_TRUE(WriteFileAtomically(link, BytesOf("new")));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), fs::path("../store/real.cvn"));
  EXPECT_EQ(Contents(target), "new");
  // The temporary file was made beside the target, and is gone.
  EXPECT_EQ(OtherNames(folder.Path() / "store", {"real.cvn"}), std::vector<std::string>{});
  EXPECT_EQ(OtherNames(folder.Path() / "work", {"link.cvn"}), std::vector<std::string>{});
}

TEST(WriteFileAtomically, SaveThroughChainOfLinksToNewFileCreatesTheTarget) {
  testing::TTempFolder folder;
  const fs::path link = folder.Path() / "a.cvn";
  // The first link is relative, the second absolute, and c.cvn does not exist yet. Both links have
  // to survive while the file appears at the end of the chain.
  fs::create_symlink("b.cvn", link);
  fs::create_symlink(folder.Path() / "c.cvn", folder.Path() / "b.cvn");
  ASSERT_TRUE(WriteFileAtomically(link, BytesOf("new")));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(fs::is_symlink(folder.Path() / "b.cvn"));
  EXPECT_EQ(Contents(folder.Path() / "c.cvn"), "new");
}

TEST(WriteFileAtomically, LinkLoopIsRefused) {
  testing::TTempFolder folder;
  // Each link leads to the other, so following them never reaches a file. The save has to stop
  // with the system's own message for this.
  fs::create_symlink("b.cvn", folder.Path() / "a.cvn");
  fs::create_symlink("a.cvn", folder.Path() / "b.cvn");
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(folder.Path() / "a.cvn", BytesOf("new"), &error));
  EXPECT_EQ(error, "Cannot write file " + (folder.Path() / "a.cvn").string() + ": Too many levels of symbolic links");
}

// Root writes read-only files as it likes; the save goes by the mode bits.
TEST(WriteFileAtomically, ReadOnlyFileIsRefusedAndLeftUnchanged) {
  testing::TTempFolder folder;
  const fs::path path = folder.WriteFile("locked.cvn", "old");
  // A rename needs write permission on the folder only and would replace this file without
  // complaint, so the save has to look at the file's mode itself.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(path, BytesOf("new"), &error));
  EXPECT_EQ(error, "Cannot write file " + path.string() + ": the file is read-only");
  EXPECT_EQ(Contents(path), "old");
  EXPECT_EQ(ModeOf(path), 0444u);
  EXPECT_EQ(OtherNames(folder.Path(), {"locked.cvn"}), std::vector<std::string>{});
}

TEST(WriteFileAtomically, ReadOnlyTargetOfLinkIsRefused) {
  testing::TTempFolder folder;
  const fs::path target = folder.WriteFile("locked.cvn", "old");
  // The mode that counts is that of the file at the end of the link, not that of the link.
  ASSERT_EQ(::chmod(target.c_str(), 0400), 0);
  fs::create_symlink("locked.cvn", folder.Path() / "link.cvn");
  EXPECT_FALSE(WriteFileAtomically(folder.Path() / "link.cvn", BytesOf("new")));
  EXPECT_EQ(Contents(target), "old");
}

// The refusal comes with the system's reason, and no temporary file stays beside the folder.
TEST(WriteFileAtomically, FolderWhereTheFileShouldGoIsRefused) {
  testing::TTempFolder folder;
  fs::create_directories(folder.Path() / "sub.cvn");
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(folder.Path() / "sub.cvn", BytesOf("new"), &error));
  EXPECT_EQ(error, "Cannot write file " + (folder.Path() / "sub.cvn").string() + ": Is a directory");
  EXPECT_TRUE(fs::is_directory(folder.Path() / "sub.cvn"));
  EXPECT_EQ(OtherNames(folder.Path(), {"sub.cvn"}), std::vector<std::string>{});
}

// The message names the folder that is missing, since the file's own absence would be no error for
// a save.
TEST(WriteFileAtomically, MissingFolderIsReportedWithTheReason) {
  testing::TTempFolder folder;
  const fs::path path = folder.Path() / "none" / "x.cvn";
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(path, BytesOf("new"), &error));
  EXPECT_EQ(error, "Cannot write file " + path.string() + ": the folder " + (folder.Path() / "none").string() +
                       " does not exist");
}

// A folder without write bits is refused by its mode bits, so root meets the
// same rule as any user.
TEST(WriteFileAtomically, FolderWithoutWriteBitsIsRefusedAndLeftUnchanged) {
  testing::TTempFolder folder;
  const fs::path locked = folder.Path() / "locked";
  const fs::path path = folder.WriteFile("locked/S.cvn", "old");
  ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(path, BytesOf("new"), &error));
  // A new name is refused as well: the rule is about the folder, whether or not the file exists.
  EXPECT_FALSE(WriteFileAtomically(locked / "T.cvn", BytesOf("new")));
  // The write bits come back before the checks, because without them a user other than root could
  // not delete S.cvn from the folder afterwards.
  ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
  EXPECT_EQ(error, "Cannot write file " + path.string() + ": the folder " + locked.string() + " is read-only");
  EXPECT_EQ(Contents(path), "old");
  EXPECT_EQ(OtherNames(locked, {"S.cvn"}), std::vector<std::string>{});
}

TEST(WriteFileAtomically, SymbolicLinkIsRefusedWhenLinksAreNotFollowed) {
  testing::TTempFolder folder;
  const fs::path outside = folder.WriteFile("outside", "the user's own file");
  fs::create_directories(folder.Path() / "sent");
  const fs::path link = folder.Path() / "sent" / "S.log";
  fs::create_symlink("../outside", link);
  // A link to nothing must be refused too, or the save would create a file at the place it points
  // to.
  const fs::path dangling = folder.Path() / "sent" / "T.log";
  fs::create_symlink("../nothing", dangling);
  TWriteOptions options;
  options.FollowLinks = false;
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(link, BytesOf("log"), &error, options));
  EXPECT_EQ(error, "Cannot write file " + link.string() + ": it is a symbolic link");
  // The same refusal has to come before anything is made, which the check on "nothing" below
  // confirms.
  EXPECT_FALSE(WriteFileAtomically(dangling, BytesOf("log"), &error, options));
  EXPECT_EQ(Contents(outside), "the user's own file");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_FALSE(fs::exists(folder.Path() / "nothing"));
  EXPECT_EQ(OtherNames(folder.Path() / "sent", {"S.log", "T.log"}), std::vector<std::string>{});
  // A plain file at the path is replaced as always.
  const fs::path plain = folder.WriteFile("sent/U.log", "old");
  EXPECT_TRUE(WriteFileAtomically(plain, BytesOf("new"), nullptr, options));
  EXPECT_EQ(Contents(plain), "new");
}

// The work folder's files: a link at a name the program chose is put aside
// with the new file, and neither the file it points to nor its mode or
// owner is touched or copied.
TEST(WriteFileAtomically, AWorkFileReplacesALinkAtItsNameWithoutFollowingIt) {
  testing::TTempFolder folder;
  const fs::path outside = folder.WriteFile("outside", "the user's own file");
  ASSERT_EQ(::chmod(outside.c_str(), 0644), 0);
  fs::create_directories(folder.Path() / "work");
  const fs::path link = folder.Path() / "work" / "Sheet.pdf";
  fs::create_symlink("../outside", link);
  const fs::path dangling = folder.Path() / "work" / "Other.pdf";
  fs::create_symlink("../nothing", dangling);
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(link, BytesOf("%PDF"), &error, kWorkFileWriteOptions)) << error;
  ASSERT_TRUE(WriteFileAtomically(dangling, BytesOf("%PDF"), &error, kWorkFileWriteOptions)) << error;
  EXPECT_EQ(Contents(outside), "the user's own file");
  EXPECT_FALSE(fs::exists(folder.Path() / "nothing"));
  // The name now holds a plain file. Renaming over a link replaces the link itself, so "outside"
  // is never opened for writing.
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(Contents(link), "%PDF");
  EXPECT_EQ(Contents(dangling), "%PDF");
  EXPECT_EQ(ModeOf(outside), 0644U);
  EXPECT_EQ(OtherNames(folder.Path() / "work", {"Sheet.pdf", "Other.pdf"}), std::vector<std::string>{});
}

// Every name the file system allows can be saved, and saved over: the
// temporary file's name does not grow with the target's.
class LongFileName : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LongFileName, IsSavedAndSavedOver) {
  testing::TTempFolder folder;
  // The four characters of ".cvn" are part of the length, so the parameter is the length of the
  // whole name.
  const fs::path path = folder.Path() / (std::string(GetParam() - 4, 'n') + ".cvn");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, BytesOf("first"), &error)) << error;
  // The first save creates the file and the second replaces it; both need a temporary file whose
  // name the folder accepts.
  ASSERT_TRUE(WriteFileAtomically(path, BytesOf("second"), &error)) << error;
  EXPECT_EQ(Contents(path), "second");
  EXPECT_EQ(OtherNames(folder.Path(), {path.filename().string()}), std::vector<std::string>{});
}

// Linux file systems commonly allow 255 bytes in a name. A temporary name built like
// .S.cvn.tmp123456 adds 11 to the target's, so a target of 245 would already need 256.
INSTANTIATE_TEST_SUITE_P(Bytes, LongFileName, ::testing::Values(200, 245, 248, 250, 251, 255));

TEST(WriteFileAtomically, FifoAtThePathIsRefusedAndLeftAlone) {
  testing::TTempFolder folder;
  const fs::path path = folder.Path() / "pipe.cvn";
  // Opening a pipe to write can block until a reader comes, and a rename would put a plain file in
  // its place, so its type has to be checked before either.
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(path, BytesOf("new"), &error));
  EXPECT_EQ(error, "Cannot write file " + path.string() + ": not a regular file (a named pipe)");
  EXPECT_TRUE(fs::is_fifo(path));
}

// A hard-linked file is replaced by rename: the saved name gets the new
// contents and the other name keeps the old file, whole.
TEST(WriteFileAtomically, HardLinkedFileIsReplacedByRename) {
  testing::TTempFolder folder;
  const fs::path path = folder.WriteFile("a.cvn", "old");
  // Both names share one file on disk. Writing in place would change what b.cvn shows as well; a
  // rename only gives a.cvn another file.
  fs::create_hard_link(path, folder.Path() / "b.cvn");
  ASSERT_TRUE(WriteFileAtomically(path, BytesOf("new")));
  EXPECT_EQ(Contents(path), "new");
  EXPECT_EQ(Contents(folder.Path() / "b.cvn"), "old");
}

TEST(WriteFileAtomically, StaleTemporaryFilesOfTheTargetAreRemovedAndNoOthers) {
  testing::TTempFolder folder;
  const fs::path path = folder.WriteFile("S.cvn", "old");
  // The pattern is a dot, the target's name, ".tmp" and one to six digits. These two have the
  // shortest and the longest number.
  for (const char* name : {".S.cvn.tmp1", ".S.cvn.tmp123456"}) folder.WriteFile(name, "stale");
  // Apart from the target, each name breaks the pattern in one way: another target, seven digits,
  // a letter after the digits, no digits, no leading dot, other case, ".tm", a second dot, or text
  // after the number.
  const std::vector<std::string> kept = {"S.cvn",         ".T.cvn.tmp12",     ".S.cvn.tmp1234567", ".S.cvn.tmp12a",
                                         ".S.cvn.tmp",    "S.cvn.tmp12",      ".S.CVN.tmp12",      ".S.cvn.tm12",
                                         "..S.cvn.tmp12", ".S.cvn.tmp12.keep"};
  // Index 0 is the target itself, which the save is meant to change, so both loops start at 1.
  for (std::size_t i = 1; i < kept.size(); ++i) folder.WriteFile(kept[i], "other");
  ASSERT_TRUE(WriteFileAtomically(path, BytesOf("new")));
  EXPECT_EQ(Contents(path), "new");
  EXPECT_EQ(OtherNames(folder.Path(), kept), std::vector<std::string>{});
  for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(Contents(folder.Path() / kept[i]), "other") << kept[i];
}

TEST(WriteFileAtomically, FailedSaveLeavesStaleTemporaryFilesForTheNextOne) {
  testing::TTempFolder folder;
  const fs::path path = folder.WriteFile("S.cvn", "old");
  folder.WriteFile(".S.cvn.tmp42", "stale");
  {
    // Writing fails beyond the first byte, and "new" has three. The inner block ends the injection
    // so that the second save can succeed.
    const TWriteFailureInjection failure(1);
    EXPECT_FALSE(WriteFileAtomically(path, BytesOf("new")));
  }
  // Stale files go only after a save has succeeded, so a failed one leaves the folder as it was.
  EXPECT_TRUE(fs::exists(folder.Path() / ".S.cvn.tmp42"));
  ASSERT_TRUE(WriteFileAtomically(path, BytesOf("new")));
  EXPECT_FALSE(fs::exists(folder.Path() / ".S.cvn.tmp42"));
}

// The temporary file is created with the target's mode: with no umask to
// narrow it, a 0600 file's temporary copy is 0600 from its creation on.
TEST(WriteFileAtomically, TemporaryFileIsNeverWiderThanTheTarget) {
  testing::TTempFolder folder;
  const UmaskScope mask(0);
  const fs::path path = folder.WriteFile("private.cvn", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  // The save breaks off after 3 of the 12 bytes. The injection also records the mode the temporary
  // file was created with, which could not be seen afterwards because the file is gone.
  const TWriteFailureInjection failure(3);
  EXPECT_FALSE(WriteFileAtomically(path, BytesOf("new contents")));
  EXPECT_EQ(failure.TemporaryFileModeAtCreation(), 0600u);
  EXPECT_EQ(Contents(path), "old");
}

using testing::EndedProcessId;

TEST(TemporaryFileName, IsShortOfFixedLengthAndNamesItsProcess) {
  const std::string name = TemporaryFileName(12345, 0xABCDEF01u);
  // The parts add up: 7 characters of ".cvtmp-", 10 digits for the process, a dash, 8 characters
  // for the machine, and 9 for a dash and the number in hexadecimal, 35 in all.
  EXPECT_EQ(name.size(), 35u);
  EXPECT_EQ(name.substr(0, 18), ".cvtmp-0000012345-");
  EXPECT_EQ(name.substr(26), "-abcdef01");
  int processId = 0;
  EXPECT_TRUE(IsTemporaryFileName(name, &processId));
  EXPECT_EQ(processId, 12345);
  std::string otherMachine = name;
  // Offset 18 is the first character of the machine's part. Choosing between two digits makes sure
  // it really changes.
  otherMachine[18] = otherMachine[18] == '0' ? '1' : '0';
  // Beside the other machine's name, these are one character short, one too long, and of the right
  // length but with process number 0.
  for (const std::string& other :
       {otherMachine, name.substr(1), name + "0", std::string(".cvtmp-0000000000") + name.substr(17)}) {
    EXPECT_FALSE(IsTemporaryFileName(other)) << other;
  }
}

// Temporary files of processes that no longer run are removed by the next
// save or load in their folder; those of running processes, and those made
// on another machine, are kept.
TEST(RemoveDeadTemporaryFiles, RemovesOnlyThoseOfEndedProcessesOnThisMachine) {
  testing::TTempFolder folder;
  // The second argument differs from name to name, so no two of these files can collide even if a
  // process number comes up twice.
  const std::string dead = TemporaryFileName(EndedProcessId(), 1);
  const std::string mine = TemporaryFileName(static_cast<int>(::getpid()), 2);
  const std::string parent = TemporaryFileName(static_cast<int>(::getppid()), 3);
  std::string elsewhere = TemporaryFileName(EndedProcessId(), 4);
  // The process number is that of an ended process, but here it says nothing about a process on
  // another machine, so the file has to stay.
  elsewhere[18] = elsewhere[18] == '0' ? '1' : '0';
  const std::vector<std::string> kept = {mine, parent, elsewhere};
  for (const std::string& name : kept) folder.WriteFile(name, "in use");

  folder.WriteFile(dead, "left by a save that died");
  ASSERT_TRUE(WriteFileAtomically(folder.Path() / "S.cvn", BytesOf("new")));
  EXPECT_FALSE(fs::exists(folder.Path() / dead));

  // The file is put back because the save has just removed it; this time a load has to do the
  // same.
  folder.WriteFile(dead, "left by a save that died");
  Bytes bytes;
  ASSERT_TRUE(ReadFileBytes(folder.Path() / "S.cvn", bytes));
  EXPECT_FALSE(fs::exists(folder.Path() / dead));

  // Contents loads from this same folder, so the kept files live through several more clean-ups
  // while they are checked.
  for (const std::string& name : kept) EXPECT_EQ(Contents(folder.Path() / name), "in use") << name;
}

// A process that was killed and that its parent has not yet waited for (a
// zombie) runs no more: what it left is removed as any ended process's is.
TEST(RemoveDeadTemporaryFiles, TakesAnEndedProcessNotYetWaitedForAsEnded) {
  testing::TTempFolder folder;
  testing::TUnreapedProcess zombie;
  // Signal 0 only asks whether the process exists, and for a zombie the answer is yes. That
  // question alone would therefore keep its files for as long as the parent does not wait for it.
  ASSERT_EQ(::kill(zombie.Id(), 0), 0);
  const std::string file = TemporaryFileName(zombie.Id(), 5);
  const std::string copy = TemporaryFileName(zombie.Id(), 6);
  folder.WriteFile(file, "left by a save that was killed");
  // The second leftover is a folder with files below it, under a name of the same form, so the
  // removal has to take whole trees.
  folder.WriteFile(fs::path(copy) / "Pumps" / "p1.cvpm", "left by a seeding that was killed");
  RemoveDeadTemporaryFiles(folder.Path());
  EXPECT_EQ(OtherNames(folder.Path(), {}), std::vector<std::string>{});
}

// Two processes saving the same file over and over: neither removes the
// other's temporary file, so every save succeeds.
TEST(WriteFileAtomically, TwoProcessesSavingTheSameFileBothSucceed) {
  testing::TTempFolder folder;
  const fs::path path = folder.Path() / "S.log";
  constexpr int kSaves = 300;
  // Failures are counted and returned, not checked here: a failed EXPECT in the child would not
  // reach the parent's test result.
  const auto saveMany = [&](char fill) {
    int failed = 0;
    for (int i = 0; i < kSaves; ++i) {
      if (!WriteFileAtomically(path, Bytes(20000, static_cast<std::uint8_t>(fill)))) ++failed;
    }
    return failed;
  };
  const pid_t child = ::fork();
  // _exit ends the child at once, without exit handlers or a second flush of output buffers copied
  // by fork. The exit status is all that it reports back.
  if (child == 0) ::_exit(saveMany('b') == 0 ? 0 : 1);
  const int failedHere = saveMany('a');
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(failedHere, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string last = Contents(path);
  // Each save writes 20000 copies of one letter, so a mixed or shorter file would show that a
  // reader can meet a save half done.
  EXPECT_TRUE(last == std::string(20000, 'a') || last == std::string(20000, 'b'));
  EXPECT_EQ(OtherNames(folder.Path(), {"S.log"}), std::vector<std::string>{});
}

// A scratch file of a process that was killed is removed by the next scratch
// file made in the same folder; one of a running process stays.
TEST(MakeScratchFile, RemovesTheScratchFilesOfEndedProcessesOnly) {
  testing::TTempFolder folder;
  const std::string dead = TemporaryFileName(EndedProcessId(), 7);
  const std::string mine = TemporaryFileName(static_cast<int>(::getpid()), 8);
  folder.WriteFile(dead, "left by an export that was killed");
  folder.WriteFile(mine, "in use");
  fs::path scratch;
  std::string error;
  ASSERT_TRUE(MakeScratchFile(folder.Path(), scratch, &error)) << error;
  // Making a scratch file cleans the folder first or on the way, by the same rule as a save or a
  // load.
  EXPECT_FALSE(fs::exists(folder.Path() / dead));
  EXPECT_EQ(Contents(folder.Path() / mine), "in use");
  int processId = 0;
  ASSERT_EQ(scratch.parent_path(), folder.Path());
  // The new file carries the name form of temporary files with this process's number, so it too
  // can be cleared away if the process dies before using it.
  EXPECT_TRUE(IsTemporaryFileName(scratch.filename().string(), &processId));
  EXPECT_EQ(processId, static_cast<int>(::getpid()));
  EXPECT_EQ(fs::file_size(scratch), 0u);
  // The file exists already, empty and open to its owner only, before the caller writes anything
  // into it.
  EXPECT_EQ(ModeOf(scratch), 0600u);
  EXPECT_FALSE(MakeScratchFile(folder.Path() / "missing", scratch, &error));
  EXPECT_EQ(error,
            "no scratch file can be made in " + (folder.Path() / "missing").string() + ": No such file or directory");
}

// What already stands in the folder, and the name the next writer is given.
struct TReservationCase {
  // The name asked for; "taken" is the one that has to be given in its place, or the same if it is
  // free.
  const char* name;
  std::vector<std::string> present;  // files; "link:" a dangling link, "dir:" a folder
  const char* taken;
};

class ReservedFileName : public ::testing::TestWithParam<TReservationCase> {};

TEST_P(ReservedFileName, TakesTheFirstNameNothingStandsAt) {
  testing::TTempFolder folder;
  for (const std::string& entry : GetParam().present) {
    if (entry.starts_with("link:")) {
      // The link points to nothing, so a test for existence that follows links would call this
      // name free. The name is nevertheless occupied.
      fs::create_symlink(folder.Path() / "nowhere", folder.Path() / entry.substr(5));
    } else if (entry.starts_with("dir:")) {
      fs::create_directory(folder.Path() / entry.substr(4));
    } else {
      folder.WriteFile(entry, "earlier");
    }
  }
  const TReservedFile reserved(folder.Path(), GetParam().name);
  ASSERT_TRUE(reserved.Reserved());
  EXPECT_EQ(reserved.Path(), folder.Path() / GetParam().taken);
  // symlink_status does not follow links, so this holds only if a plain file of its own stands at
  // the name.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(reserved.Path())));
  EXPECT_EQ(fs::file_size(reserved.Path()), 0u);
  for (const std::string& entry : GetParam().present) {
    if (entry.starts_with("link:")) {
      EXPECT_TRUE(fs::is_symlink(folder.Path() / entry.substr(5)));
      // Had the reservation gone through the link, an empty file would have appeared at the link's
      // target.
      EXPECT_FALSE(fs::exists(folder.Path() / "nowhere"));
    } else if (!entry.starts_with("dir:")) {
      EXPECT_EQ(Contents(folder.Path() / entry), "earlier");
    }
  }
}

// Numbering starts at _2 and goes to the first free name; a _2 that stands alone does not matter
// while the plain name is free. The number goes before the last extension, so
// "a.b_20260304140509.xlsx" keeps its first dot, and at the very end when there is no extension.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReservedFileName,
    ::testing::Values(
        TReservationCase{"R_20260304140509.pdf", {}, "R_20260304140509.pdf"},
        TReservationCase{"R_20260304140509.pdf", {"R_20260304140509.pdf"}, "R_20260304140509_2.pdf"},
        TReservationCase{
            "R_20260304140509.pdf", {"R_20260304140509.pdf", "R_20260304140509_2.pdf"}, "R_20260304140509_3.pdf"},
        TReservationCase{"R_20260304140509.pdf", {"R_20260304140509_2.pdf"}, "R_20260304140509.pdf"},
        TReservationCase{"R_20260304140509.pdf", {"link:R_20260304140509.pdf"}, "R_20260304140509_2.pdf"},
        TReservationCase{"R_20260304140509.pdf", {"dir:R_20260304140509.pdf"}, "R_20260304140509_2.pdf"},
        TReservationCase{"_20260304140509", {"_20260304140509"}, "_20260304140509_2"},
        TReservationCase{"a.b_20260304140509.xlsx", {"a.b_20260304140509.xlsx"}, "a.b_20260304140509_2.xlsx"}));

// Two writers in the same second: each gets a file of its own, and the
// second never replaces what the first wrote (a viewer opened on it).
TEST(ReservedFile, TwoWritersInTheSameSecondKeepTheirOwnFiles) {
  testing::TTempFolder folder;
  const TLocalDateTime second{2026, 3, 4, 14, 5, 9, 0};
  // The clock stands still, so every call builds the same time stamp and only the reservation can
  // keep the names apart.
  class TOneSecond : public IClock {
   public:
    explicit TOneSecond(TLocalDateTime now) : now_(now) {}
    TLocalDateTime Now() const override { return now_; }
    void Wait(int) const override {}

   private:
    TLocalDateTime now_;
  } clock(second);
  const std::string name = TimeStampedFileName("Pump_Graph.pdf", clock);
  std::vector<fs::path> written;
  for (int writer = 1; writer <= 6; ++writer) {
    // The reservation lasts for one turn of the loop. Its file stays after that because it has
    // been written.
    const TReservedFile reserved(folder.Path(), TimeStampedFileName("Pump_Graph.pdf", clock));
    ASSERT_TRUE(WriteFileAtomically(reserved.Path(), BytesOf("sheet " + std::to_string(writer)), nullptr,
                                    kWorkFileWriteOptions));
    written.push_back(reserved.Path());
  }
  EXPECT_EQ(written.front(), folder.Path() / name);
  // The first writer gets the plain name and the second _2, so the sixth gets _6.
  EXPECT_EQ(written.back(), folder.Path() / "Pump_Graph_20260304140509_6.pdf");
  for (std::size_t i = 0; i < written.size(); ++i) EXPECT_EQ(Contents(written[i]), "sheet " + std::to_string(i + 1));
  // Six files in all also means that no temporary file was left behind.
  EXPECT_EQ(OtherNames(folder.Path(), {}).size(), 6u);
}

TEST(ReservedFile, ANameNeverWrittenIsGivenUp) {
  testing::TTempFolder folder;
  fs::path path;
  {
    const TReservedFile reserved(folder.Path(), "Report.pdf");
    path = reserved.Path();
    // The empty file stands at the name as long as the object lives, which is what keeps other
    // writers off it.
    EXPECT_TRUE(fs::exists(path));
  }
  EXPECT_FALSE(fs::exists(path));
  {
    const TReservedFile reserved(folder.Path(), "Report.pdf");
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // the reservation ends. It has to notice them although the save did not go through
    // WriteFileAtomically.
    std::ofstream(reserved.Path()) << "written in place";
  }
  EXPECT_EQ(Contents(path), "written in place");
  const TReservedFile missing(folder.Path() / "missing", "Report.pdf");
  EXPECT_FALSE(missing.Reserved());
  // A failed reservation still gives the plain path, so a caller that goes on to write there gets
  // an ordinary write error.
  EXPECT_EQ(missing.Path(), folder.Path() / "missing" / "Report.pdf");
  EXPECT_FALSE(WriteFileAtomically(missing.Path(), BytesOf("x")));
}

TEST(IsTemporaryFileOf, MatchesOnlyTheTargetsOwnPattern) {
  // No such file is made for this test: the match goes by the two names alone.
  const fs::path target = "/x/S.cvn";
  EXPECT_TRUE(IsTemporaryFileOf(target, ".S.cvn.tmp0"));
  EXPECT_TRUE(IsTemporaryFileOf(target, ".S.cvn.tmp999999"));
  EXPECT_FALSE(IsTemporaryFileOf(target, ".S.cvn.tmp"));
  // Six digits are the most, so 999999 matches and 1000000 does not.
  EXPECT_FALSE(IsTemporaryFileOf(target, ".S.cvn.tmp1000000"));
  EXPECT_FALSE(IsTemporaryFileOf(target, ".S.cvn.tmp-1"));
  EXPECT_FALSE(IsTemporaryFileOf(target, ".s.cvn.tmp1"));
  EXPECT_FALSE(IsTemporaryFileOf(target, "S.cvn"));
}

class WriteFailurePartWay : public ::testing::TestWithParam<std::size_t> {};

TEST_P(WriteFailurePartWay, LeavesTheOldBytesAndNoTemporaryFile) {
  testing::TTempFolder folder;
  const fs::path path = folder.WriteFile("S.cvn", "the old system");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const Bytes bytes(100000, 0x5A);
  std::string error;
  {
    // The parameter is the number of bytes that can be written before the disk seems full.
    const TWriteFailureInjection failure(GetParam());
    EXPECT_FALSE(WriteFileAtomically(path, bytes, &error));
    // One failed write ends the save; it is not tried again.
    EXPECT_EQ(failure.FailedWrites(), 1);
  }
  EXPECT_EQ(error, "Cannot write file " + path.string() + ": No space left on device");
  EXPECT_EQ(Contents(path), "the old system");
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(OtherNames(folder.Path(), {"S.cvn"}), std::vector<std::string>{});
}

// The limits run from nothing written at all to all but the last of the 100000 bytes.
INSTANTIATE_TEST_SUITE_P(Bytes, WriteFailurePartWay, ::testing::Values(0, 1, 4096, 65536, 99999));

TEST(WriteFailureInjection, EndsWithItsScope) {
  testing::TTempFolder folder;
  const fs::path path = folder.Path() / "S.cvn";
  { const TWriteFailureInjection failure(10); }
  // 100 bytes are more than the limit of 10, so this save would fail if the injection were still
  // in force.
  EXPECT_TRUE(WriteFileAtomically(path, Bytes(100, 1)));
}

TEST(WriteFailureInjection, WriteNoLongerThanTheLimitSucceeds) {
  testing::TTempFolder folder;
  const TWriteFailureInjection failure(10);
  // Exactly 10 bytes reach the limit without passing it, which fixes the edge: the failure needs
  // an eleventh.
  EXPECT_TRUE(WriteFileAtomically(folder.Path() / "S.cvn", Bytes(10, 1)));
  EXPECT_EQ(failure.FailedWrites(), 0);
}

TEST(ReadFileBytes, FifoIsRefusedWithoutBeingOpened) {
  testing::TTempFolder folder;
  const fs::path path = folder.Path() / "x.cvn";
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  Bytes bytes;
  std::string error;
  // Opening a FIFO with no writer for reading would block this test forever.
  EXPECT_FALSE(ReadFileBytes(path, bytes, &error));
  EXPECT_EQ(error, "Cannot open file " + path.string() + ": not a regular file (a named pipe)");
}

TEST(ReadFileBytes, ReasonsOfFailure) {
  testing::TTempFolder folder;
  const fs::path file = folder.WriteFile("plain.cvn", "x");
  Bytes bytes;
  std::string error;
  EXPECT_FALSE(ReadFileBytes(folder.Path() / "none.cvn", bytes, &error));
  EXPECT_EQ(error, "Cannot open file " + (folder.Path() / "none.cvn").string() + ": No such file or directory");
  // A plain file used as a folder gives another reason than a missing file, and the message keeps
  // the two apart.
  EXPECT_FALSE(ReadFileBytes(file / "x.cvn", bytes, &error));
  EXPECT_EQ(error, "Cannot open file " + (file / "x.cvn").string() + ": Not a directory");
  EXPECT_FALSE(ReadFileBytes(folder.Path(), bytes, &error));
  EXPECT_EQ(error, "Cannot open file " + folder.Path().string() + ": Is a directory");
}

// The reason alone, for a message that names the file on a line of its own.
TEST(ReadErrorReason, IsTheTextAfterTheFilesName) {
  testing::TTempFolder folder;
  const fs::path fifo = folder.Path() / "x.cvpi";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const fs::path loop = folder.Path() / "loop.cvpi";
  // The link points to itself, so opening it cannot end at a file.
  fs::create_symlink("loop.cvpi", loop);
  Bytes bytes;
  std::string error;
  EXPECT_FALSE(ReadFileBytes(fifo, bytes, &error));
  EXPECT_EQ(ReadErrorReason(fifo, error), "not a regular file (a named pipe)");
  EXPECT_FALSE(ReadFileBytes(loop, bytes, &error));
  EXPECT_EQ(ReadErrorReason(loop, error), "Too many levels of symbolic links");
  // This message is written by hand, since a failing read is hard to bring about; both the "open"
  // and the "read" wording have to be cut off.
  EXPECT_EQ(ReadErrorReason(loop, "Cannot read file " + loop.string() + ": Input/output error"), "Input/output error");
  // An error about another file, or of another kind, is given back whole.
  EXPECT_EQ(ReadErrorReason(fifo, error), "Cannot open file " + loop.string() + ": Too many levels of symbolic links");
  // The file's name does not occur here, so there is nothing to cut.
  EXPECT_EQ(ReadErrorReason(fifo, "Read beyond end of file"), "Read beyond end of file");
}

// A listing of file entries keeps what a reader refuses, so that its
// caller can name it; the listing of files leaves it out.
TEST(ListFileEntriesSorted, KeepsWhatAReaderRefusesAndLeavesOutFolders) {
  testing::TTempFolder folder;
  // The extension is in capitals to show that matching ignores case.
  folder.WriteFile("b.CVPM", "x");
  folder.WriteFile("other.txt", "x");
  ASSERT_EQ(::mkfifo((folder.Path() / "a.cvpm").c_str(), 0644), 0);
  fs::create_symlink("loop.cvpm", folder.Path() / "loop.cvpm");
  fs::create_symlink("none", folder.Path() / "gone.cvpm");
  fs::create_directories(folder.Path() / "folder.cvpm");
  std::vector<std::string> entries;
  for (const fs::path& entry : ListFileEntriesSorted(folder.Path(), ".cvpm")) {
    entries.push_back(entry.filename().string());
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"a.cvpm", "b.CVPM", "gone.cvpm", "loop.cvpm"}));
  // The pipe, the looping link and the link to nothing drop out, which leaves the one file that
  // can be read.
  EXPECT_EQ(ListFilesSorted(folder.Path(), ".cvpm"), std::vector<fs::path>{folder.Path() / "b.CVPM"});
  // Without an extension other.txt joins the four entries, while folder.cvpm stays out because it
  // is a folder.
  EXPECT_EQ(ListFileEntriesSorted(folder.Path()).size(), 5u);
  // A missing folder gives an empty list, not an error.
  EXPECT_TRUE(ListFileEntriesSorted(folder.Path() / "none").empty());
}

TEST(ReadFilePrefix, ReadsNoMoreThanAsked) {
  testing::TTempFolder folder;
  const fs::path path = folder.Path() / "big.bin";
  ASSERT_TRUE(WriteFileAtomically(path, Bytes(200000, 7)));
  Bytes bytes;
  // The counter is a running total, so only differences mean anything. It is taken after the save
  // so that nothing read during the save is counted.
  const std::uint64_t before = FileBytesReadSoFar();
  ASSERT_TRUE(ReadFilePrefix(path, 83, bytes));
  EXPECT_EQ(bytes, Bytes(83, 7));
  // Just 83 of the 200000 bytes are read, so looking at the start of a large file costs no more
  // than at that of a small one.
  EXPECT_EQ(FileBytesReadSoFar() - before, 83u);
  ASSERT_TRUE(ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes.size(), 200000u);
  EXPECT_EQ(FileBytesReadSoFar() - before, 83u + 200000u);
  // A file shorter than the limit is no error; the caller has to look at the size of what it got.
  ASSERT_TRUE(ReadFilePrefix(folder.WriteFile("short.bin", "ab"), 83, bytes));
  EXPECT_EQ(bytes, BytesOf("ab"));
}

// ---- Reading back what a writer is about to write ----

// What the read-back raises, and the writer's error it gives.
struct TReadBackCase {
  const char* what;
  // A plain function pointer is enough because the lambdas below capture nothing.
  void (*readBack)();
  bool whole;
  std::string error;
};

// The test framework uses this to print a case by its description when it fails, in place of its
// raw bytes.
std::ostream& operator<<(std::ostream& os, const TReadBackCase& c) { return os << c.what; }

class ReadBack : public ::testing::TestWithParam<TReadBackCase> {};

TEST_P(ReadBack, GivesTheReadersLineAfterTheWritersWords) {
  // The starting text shows that a read-back without error leaves the caller's message alone.
  std::string error = "untouched";
  EXPECT_EQ(ReadsBackWhole(GetParam().readBack, &error), GetParam().whole);
  EXPECT_EQ(error, GetParam().error);
  // The error text is optional: the verdict has to be the same with no place to put it.
  EXPECT_EQ(ReadsBackWhole(GetParam().readBack, nullptr), GetParam().whole);
}

// The message is the writer's sentence, a carriage return, then the reader's own line. An error
// raised without a text still gives a second line, the default "Stream read error".
INSTANTIATE_TEST_SUITE_P(
    Errors, ReadBack,
    ::testing::Values(TReadBackCase{"read whole", [] {}, true, "untouched"},
                      TReadBackCase{"a field refused",
                                    [] { throw EFieldReadError("Pump, point 2: the head is not a number."); }, false,
                                    "The file would hold a value that cannot be read back, so nothing was written:\r"
                                    "Pump, point 2: the head is not a number."},
                      TReadBackCase{"a refusal of its own", [] { throw EReadError("The system has 1001 pipes."); },
                                    false,
                                    "The file would hold a value that cannot be read back, so nothing was written:\r"
                                    "The system has 1001 pipes."},
                      TReadBackCase{"an error that names nothing", [] { throw EReadError(); }, false,
                                    "The file would hold a value that cannot be read back, so nothing was written:\r"
                                    "Stream read error"}));

}  // namespace
}  // namespace corvane
