#pragma once

// The folders service: the one place that answers where the program's data
// lives. Read-only tables, examples and documents ship in a data folder;
// everything the program writes (user tables, defaults, recent files, autosave
// copies, pump library additions) goes to a per-user folder that is seeded from
// the shipped tables on first run.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engineering/seams.h"

namespace corvane {

enum class TDataFolder : std::uint8_t {
  FittingTables,
  PipeTables,
  FluidTables,
  Pumps,
  ExampleSystems,
  ExampleSystemsCompressible,
  Documents,
  Help,
  AutoSaveFiles,
  RecentFiles,
  CorvaneSystems,
};

// The sub-folder's name, e.g. "FittingTables".
const char* DataFolderName(TDataFolder folder);

using TGetEnvironment = std::function<std::optional<std::string>(const std::string& name)>;
std::optional<std::string> SystemEnvironment(const std::string& name);

class TFolders {
 public:
  TFolders(std::filesystem::path shippedDataFolder, std::filesystem::path userDataFolder);

  // The folders of this run. Shipped data: CORVANE_SHIPPED_DATA_DIR, else the
  // installed data folder (InstalledDataFolder), else the data folder of the
  // source tree this program was built from. User data:
  // dataDirOption (the --data-dir argument), else CORVANE_DATA_DIR, else
  // $XDG_DATA_HOME/corvane, else ~/.local/share/corvane.
  static TFolders Resolve(const std::string& dataDirOption = std::string(),
                          const TGetEnvironment& getEnvironment = SystemEnvironment);

  const std::filesystem::path& ShippedDataFolder() const { return shipped_; }
  // The folder the program writes its own files into ("beside the program").
  const std::filesystem::path& UserDataFolder() const { return user_; }
  std::filesystem::path ShippedFolder(TDataFolder folder) const { return shipped_ / DataFolderName(folder); }
  std::filesystem::path UserFolder(TDataFolder folder) const { return user_ / DataFolderName(folder); }
  // The sub-folders of the user folder that the program writes into.
  std::vector<std::filesystem::path> UserSubFolders() const;

  // Creates the user folder with its sub-folders. Each seeded sub-folder
  // (fittings, pipes, fluids, pump library) that is missing or holds no file
  // at any depth is filled from its shipped copy; one that holds a file is
  // left as it is, so a shipped table the user removed stays removed. A
  // sub-folder is filled whole or not at all: the copy is made in a
  // temporary folder beside it (MakeTemporaryFolder) and renamed into place,
  // so that a start cut short (killed, or a full disk) leaves no half-filled
  // folder, and the next start removes the copy it left and fills the folder
  // again. The rename never replaces a folder that holds anything: one the
  // user made meanwhile, or the copy of another start that got there first,
  // stays, and this start's copy is discarded. A folder the user emptied and
  // kept folders in is refilled with those folders, which stand at its place
  // whenever the start is cut short (the copy and the emptied folder change
  // places in one step). The copies are made as new files and folders of
  // the user's (0666 and 0777 less the umask), whatever bits the shipped
  // ones carry. False, with `error` set, when a folder cannot be made or a
  // sub-folder cannot be copied (the other sub-folders are still filled):
  // one line (ended by a line feed but the last) for each sub-folder not
  // filled, with the folder and the cause.
  // `restored`, when given, lists the program's own tables (as
  // RestoreMissingTables counts them) that the filling put back into a data
  // folder in use (one that held a file before): a standard table the user
  // deleted, for the caller to tell as a restored table. A new data folder
  // lists none, and neither does one whose first filling is not complete
  // (another start still makes it, or one killed or stopped by a full disk
  // left it part way: a mark in the data folder, ".seeding-under-way", stands
  // until every sub-folder holds its tables), so that a sub-folder the user
  // never had is filled without a word.
  bool SeedUserFolder(std::string* error = nullptr, std::vector<std::filesystem::path>* restored = nullptr) const;

  // The program's own tables: each read under its one name and never deleted
  // by the program (the standard fittings table, the standard liquids and
  // gases tables, and the default nominal-size table, which stands for any
  // table of its extension). Where a user sub-folder exists but lacks one, its
  // shipped copy is written there. Lists, in the user folder, the tables so
  // restored; one that cannot be written is left missing (its reader then
  // reports it). Tables that form a list the user may shorten (pipe
  // materials, gas property tables, the pump library) are never restored.
  std::vector<std::filesystem::path> RestoreMissingTables() const;

  // A seeded sub-folder still to be filled: its shipped copy holds a file,
  // and the user's is missing or a folder that holds none (what a start fills
  // from the shipped copy).
  bool AwaitsItsTables(TDataFolder folder) const;

 private:
  std::filesystem::path shipped_;
  std::filesystem::path user_;
};

// Test hook: while an object of this class lives, the seeding calls
// `afterFile` each time it has copied a file into the temporary copy of a
// sub-folder, with the number of files copied since the object was made, so
// that a test can cut a start short there (kill it, or fill the disk).
class TSeedingCopyHook {
 public:
  explicit TSeedingCopyHook(std::function<void(int filesCopied)> afterFile);
  ~TSeedingCopyHook();
  TSeedingCopyHook(const TSeedingCopyHook&) = delete;
  TSeedingCopyHook& operator=(const TSeedingCopyHook&) = delete;
};

// The moments of a sub-folder's seeding at which a test can cut a start short.
enum class TSeedingMoment : std::uint8_t {
  CopyWhole,  // the copy is whole beside the sub-folder, not yet in its place
  InPlace,    // the copy has taken its place; what stood there (an emptied
              // folder) is not yet removed, the next sub-folder not begun
};

// Test hook: while an object of this class lives, the seeding calls
// `atMoment` at each of those moments, with the sub-folder it is filling.
class TSeedingMomentHook {
 public:
  explicit TSeedingMomentHook(std::function<void(TDataFolder folder, TSeedingMoment moment)> atMoment);
  ~TSeedingMomentHook();
  TSeedingMomentHook(const TSeedingMomentHook&) = delete;
  TSeedingMomentHook& operator=(const TSeedingMomentHook&) = delete;
};

// Tells that a missing table of the program was restored from its own copy.
std::string TableRestoredMessage(const std::filesystem::path& File);

// The seeding of the data folder failed (SeedUserFolder's error, one line a
// sub-folder): what could not be made, each with its folder and cause.
inline constexpr const char* kSeedingFailedWarning = "Warning: Could not make the data folder ready.\r\r";
inline constexpr const char* kSeedingFailedEnd =
    "The program starts without what is missing; the next start tries again.";
std::string SeedingFailedMessage(const std::string& Error);

// The data folder of an installed program: share/corvane beside the bin
// folder that holds the running program; empty when there is none (a program
// run from its build tree).
std::filesystem::path InstalledDataFolder();

// Takes "--data-dir DIR" or "--data-dir=DIR" out of the arguments. True when
// one was found.
bool TakeDataDirOption(std::vector<std::string>& arguments, std::string& dataDir);

// The folders of this run: resolved from the environment on first use unless
// the program set them at start-up.
const TFolders& Folders();
void SetFolders(const TFolders& folders);

// True when the folder exists; a symbolic link to a folder counts.
bool DirExists(const std::filesystem::path& folder);
// The system's folder for temporary files, with a trailing separator.
void GetTempFolder(std::string& path);
// The work folder for the files the program hands to the desktop (PDF
// documents, e-mail copies, exported spreadsheets), with a trailing separator:
// $XDG_RUNTIME_DIR/corvane/ when XDG_RUNTIME_DIR is an absolute path, else
// $XDG_CACHE_HOME/corvane/ (~/.cache/corvane/ without it). A folder of the
// user's own, never one that other users of the machine can enter.
std::string GetCVNTempPathString();
std::string GetCVNTempPathString(const TGetEnvironment& getEnvironment);
// Makes the work folder ready before a file is written into it: a missing
// folder is made with mode 0700 (and missing folders above it with 0700);
// an existing one must be a real folder (no symbolic link) owned by `owner`,
// and its mode is narrowed to 0700. False, with the reason in `reason` (a
// sentence for a person), when it cannot be made or is refused.
bool PrepareWorkFolder(const std::filesystem::path& folder, std::string& reason, unsigned owner);
// The work folder of this run (GetCVNTempPathString), prepared for the
// process's user. False with `reason` as PrepareWorkFolder gives it.
bool EnsureWorkFolder(std::string& folder, std::string& reason);
// Creates the folder (one level) when it does not exist. Ok is false when it
// does not exist afterwards; no error escapes.
void EnsureFolderExists(const std::filesystem::path& folder, bool& Ok);
// The file name without its folder, "_", the local time (Clock()) as
// yyyymmddhhnnss, then the extension: Report.pdf -> Report_20240303140509.pdf.
// A name holding a NUL character raises EGeneralError.
std::string TimeStampedFileName(const std::string& fileName);
// The same, timed by the clock given.
std::string TimeStampedFileName(const std::string& fileName, const IClock& clock);

}  // namespace corvane
