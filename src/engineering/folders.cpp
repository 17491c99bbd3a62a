#include "folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <system_error>

#include "errors.h"
#include "file_io.h"
#include "seams.h"

#ifndef CORVANE_SOURCE_DATA_DIR
#define CORVANE_SOURCE_DATA_DIR "data"
#endif

namespace corvane {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 11> kFolderNames = {
    "FittingTables", "PipeTables", "FluidTables",   "Pumps",       "ExampleSystems", "ExampleSystemsCompressible",
    "Documents",     "Help",       "AutoSaveFiles", "RecentFiles", "CorvaneSystems"};

// The shipped folders whose files the user may change or add to.
constexpr std::array<TDataFolder, 4> kSeededFolders = {TDataFolder::FittingTables, TDataFolder::PipeTables,
                                                       TDataFolder::FluidTables, TDataFolder::Pumps};

// The program's own tables, by folder and name (see RestoreMissingTables).
struct TOwnTable {
  TDataFolder Folder;
  const char* Name;
  // Present when any file of this extension is there (empty: the name only).
  const char* AnyOfExtension;
};
constexpr std::array<TOwnTable, 4> kOwnTables = {{
    {TDataFolder::FittingTables, "Cvw_Fittings.cvfi", ""},
    {TDataFolder::FluidTables, "cvw_Liquids.cvli", ""},
    {TDataFolder::FluidTables, "cvw_Gases.cvga", ""},
    {TDataFolder::PipeTables, "Default_NominalSizes.cvpin", ".cvpin"},
}};

// The folders the program writes into.
constexpr std::array<TDataFolder, 7> kUserFolders = {
    TDataFolder::FittingTables, TDataFolder::PipeTables,  TDataFolder::FluidTables,   TDataFolder::Pumps,
    TDataFolder::AutoSaveFiles, TDataFolder::RecentFiles, TDataFolder::CorvaneSystems};

std::string NonEmpty(const TGetEnvironment& getEnvironment, const char* name) {
  const std::optional<std::string> value = getEnvironment(name);
  return value ? *value : std::string();
}

fs::path HomeFolder(const TGetEnvironment& getEnvironment) {
  const std::string home = NonEmpty(getEnvironment, "HOME");
  if (!home.empty()) return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  std::string temp;
  GetTempFolder(temp);
  return temp;
}

bool Fail(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
  return false;
}

// The test hook's state (TSeedingCopyHook).
std::function<void(int)>& SeedingCopyHook() {
  static std::function<void(int)> hook;
  return hook;
}
int gSeedingFilesCopied = 0;

// The test hook's state (TSeedingMomentHook).
std::function<void(TDataFolder, TSeedingMoment)>& SeedingMomentHook() {
  static std::function<void(TDataFolder, TSeedingMoment)> hook;
  return hook;
}

void ReachMoment(TDataFolder folder, TSeedingMoment moment) {
  if (SeedingMomentHook()) SeedingMomentHook()(folder, moment);
}

// The mark a first filling of the data folder stands under (see
// TFolders::SeedUserFolder): a file of the data folder, never one of a table
// folder, so no reader meets it.
constexpr const char* kFirstFillingMarkName = ".seeding-under-way";
constexpr const char* kFirstFillingMarkText =
    "The program's shipped tables are being copied into this folder for the first time. The program removes this "
    "file once every table folder holds its tables; until then it fills the missing ones without a word.\n";

// True when a file (anything but a folder) lies in the folder at any depth.
// What stands under a temporary name is nobody's file: a copy another start
// is assembling, or one a start cut short left behind.
bool HoldsAFile(const fs::path& folder) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsTemporaryName(it->path().filename().string())) {
      it.disable_recursion_pending();
      continue;
    }
    if (!it->is_directory(ec)) return true;
  }
  return false;
}

bool StandsAt(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Copies the shipped folder's files and folders into a new folder. The
// copies are the user's own, made as a new file of theirs is (the umask
// applied), whatever bits the shipped ones carry: an installed program's
// read-only data gives tables the user can change. False, with the reason,
// when one cannot be made.
bool CopyAsUsersOwn(const fs::path& from, const fs::path& to, std::string& reason) {
  std::error_code ec;
  fs::recursive_directory_iterator it(from, ec);
  for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
    const fs::path target = to / fs::relative(it->path(), from, ec);
    if (ec) break;
    if (it->is_directory(ec)) {
      fs::create_directories(target, ec);
      if (ec) break;
      continue;
    }
    if (!it->is_regular_file(ec)) continue;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(it->path(), bytes, &error)) {
      reason = error;
      return false;
    }
    if (!WriteFileAtomically(target, bytes, &error)) {
      // The copy's own name means nothing to the person: the reason alone.
      const std::string writing = "Cannot write file " + target.string() + ": ";
      reason = error.rfind(writing, 0) == 0 ? error.substr(writing.size()) : error;
      return false;
    }
    ++gSeedingFilesCopied;
    if (SeedingCopyHook()) SeedingCopyHook()(gSeedingFilesCopied);
  }
  if (ec) reason = ec.message();
  return !ec;
}

enum class TSeeding : std::uint8_t { Seeded, LeftAsFound, Failed };

// The folders inside a folder at any depth, the deepest first; links are not
// followed.
std::vector<fs::path> InnerFolders(const fs::path& folder) {
  std::vector<fs::path> inner;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError) && !it->is_symlink(typeError)) inner.push_back(it->path());
  }
  std::sort(inner.begin(), inner.end(), [](const fs::path& a, const fs::path& b) {
    return std::distance(a.begin(), a.end()) > std::distance(b.begin(), b.end());
  });
  return inner;
}

// Puts the whole copy at `place`, where nothing stood when the seeding looked.
// True when it is there; false when something now stands there, or when the
// rename fails (errno set).
bool RenameIntoPlace(const fs::path& copy, const fs::path& place) {
  // A folder the user made meanwhile, even an empty one, is never replaced.
  if (::renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, place.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A rename replaces an empty folder only: a file that arrived in it
  // meanwhile keeps it.
  return ::rename(copy.c_str(), place.c_str()) == 0;
}

// How the copy met the place it was to take.
enum class TPlacing : std::uint8_t { Placed, Refused, Failed };

TPlacing PlacingOf(bool placed) {
  if (placed) return TPlacing::Placed;
  return errno == EEXIST || errno == ENOTEMPTY || errno == ENOTDIR || errno == EISDIR ? TPlacing::Refused
                                                                                      : TPlacing::Failed;
}

// Puts the whole copy at `place`, where an empty folder (one holding folders
// alone) stood when the seeding looked; the folders in it have been made
// again in the copy. The copy and the emptied folder change places in one
// step, so the person's folders stand at the place before and after it,
// wherever the start is cut short; what stood there is then under the copy's
// name, for the caller to remove. Should a file have arrived in it meanwhile,
// the two change places back (Refused) and nothing of it is lost. Failed
// with errno set when the rename fails.
TPlacing ExchangeIntoPlace(TDataFolder folder, const fs::path& copy, const fs::path& place) {
  if (::renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, place.c_str(), RENAME_EXCHANGE) == 0) {
    ReachMoment(folder, TSeedingMoment::InPlace);
    if (!HoldsAFile(copy)) return TPlacing::Placed;
    if (::renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, place.c_str(), RENAME_EXCHANGE) == 0) return TPlacing::Refused;
    // The copy stays; what stood there is left under the copy's name, with
    // what arrived in it.
    return TPlacing::Placed;
  }
  // The emptied folder went meanwhile: the copy takes the empty place.
  if (errno == ENOENT) return PlacingOf(RenameIntoPlace(copy, place));
  if (errno != EINVAL && errno != ENOSYS) return PlacingOf(false);
  // A file system that cannot exchange: the emptied folder's own folders are
  // removed, deepest first, for the rename to replace it; a folder that is no
  // longer empty stops it, and those removed are made again.
  const std::vector<fs::path> inner = InnerFolders(place);
  for (const fs::path& made : inner) {
    if (::rmdir(made.c_str()) == 0) continue;
    std::error_code ec;
    for (const fs::path& again : inner) fs::create_directories(again, ec);
    return TPlacing::Refused;
  }
  const bool placed = ::rename(copy.c_str(), place.c_str()) == 0;
  if (placed) ReachMoment(folder, TSeedingMoment::InPlace);
  return PlacingOf(placed);
}

// Fills `place`, a folder that is missing (`exists` false) or holds no file,
// with a copy of `from`, whole or not at all (see TFolders::SeedUserFolder).
TSeeding SeedWhole(TDataFolder folder, const fs::path& from, fs::path place, bool exists, std::string& reason) {
  std::error_code ec;
  if (exists) {
    // A link to a folder stays a link: the folder it leads to is filled.
    const fs::path real = fs::canonical(place, ec);
    if (!ec) place = real;
  }
  const fs::path beside = place.parent_path();
  RemoveDeadTemporaryFiles(beside);
  fs::path copy;
  if (!MakeTemporaryFolder(beside, copy, &reason)) return TSeeding::Failed;
  const auto discard = [&copy](TSeeding outcome) {
    std::error_code ignored;
    fs::remove_all(copy, ignored);
    return outcome;
  };
  if (!CopyAsUsersOwn(from, copy, reason)) return discard(TSeeding::Failed);
  if (exists) {
    // What a save killed in the folder left is nobody's file. The empty
    // folders the person made there are made again in the copy.
    RemoveDeadTemporaryFiles(place);
    for (const fs::path& inner : InnerFolders(place))
      fs::create_directories(copy / inner.lexically_relative(place), ec);
  }
  // Each file is on disk already; so are the copy's folders before the copy
  // takes its place.
  for (const fs::path& inner : InnerFolders(copy)) FlushFolder(inner);
  FlushFolder(copy);
  ReachMoment(folder, TSeedingMoment::CopyWhole);
  TPlacing placing = TPlacing::Placed;
  if (exists) {
    placing = ExchangeIntoPlace(folder, copy, place);
  } else {
    placing = PlacingOf(RenameIntoPlace(copy, place));
    if (placing == TPlacing::Placed) ReachMoment(folder, TSeedingMoment::InPlace);
  }
  switch (placing) {
    case TPlacing::Refused:
      return discard(TSeeding::LeftAsFound);
    case TPlacing::Failed:
      reason = std::strerror(errno);
      return discard(TSeeding::Failed);
    case TPlacing::Placed:
      break;
  }
  // What the copy replaced (an emptied folder's folders) goes, unless a file
  // arrived in it that could not be put back.
  if (exists && !HoldsAFile(copy)) discard(TSeeding::Seeded);
  FlushFolder(beside);
  return TSeeding::Seeded;
}

std::unique_ptr<TFolders>& CurrentFolders() {
  static std::unique_ptr<TFolders> folders;
  return folders;
}

std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

}  // namespace

fs::path InstalledDataFolder() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec || program.empty()) return {};
  const fs::path data = program.parent_path().parent_path() / "share" / "corvane";
  return DirExists(data) ? data.lexically_normal() : fs::path();
}

const char* DataFolderName(TDataFolder folder) { return kFolderNames.at(static_cast<std::size_t>(folder)); }

std::optional<std::string> SystemEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

TFolders::TFolders(fs::path shippedDataFolder, fs::path userDataFolder)
    : shipped_(std::move(shippedDataFolder)), user_(std::move(userDataFolder)) {}

TFolders TFolders::Resolve(const std::string& dataDirOption, const TGetEnvironment& getEnvironment) {
  std::string shipped = NonEmpty(getEnvironment, "CORVANE_SHIPPED_DATA_DIR");
  if (shipped.empty()) {
    const fs::path installed = InstalledDataFolder();
    shipped = installed.empty() ? std::string(CORVANE_SOURCE_DATA_DIR) : installed.string();
  }

  fs::path user = dataDirOption;
  if (user.empty()) user = NonEmpty(getEnvironment, "CORVANE_DATA_DIR");
  if (user.empty()) {
    // Only an absolute XDG_DATA_HOME counts (the XDG base directory rules).
    const fs::path xdg = NonEmpty(getEnvironment, "XDG_DATA_HOME");
    user = xdg.is_absolute() ? xdg / "corvane" : HomeFolder(getEnvironment) / ".local" / "share" / "corvane";
  }
  return TFolders(shipped, user);
}

std::vector<fs::path> TFolders::UserSubFolders() const {
  std::vector<fs::path> folders;
  for (const TDataFolder folder : kUserFolders) folders.push_back(UserFolder(folder));
  return folders;
}

bool TFolders::AwaitsItsTables(TDataFolder folder) const {
  const fs::path place = UserFolder(folder);
  return HoldsAFile(ShippedFolder(folder)) && (!StandsAt(place) || (DirExists(place) && !HoldsAFile(place)));
}

bool TFolders::SeedUserFolder(std::string* error, std::vector<fs::path>* restored) const {
  if (restored != nullptr) restored->clear();
  // A data folder in use holds a file: a table of the program's own that its
  // seeding puts back is one the user deleted. A new one is filled without a
  // word, and so is one whose first filling is not complete: that filling
  // stands under a mark in the data folder, made before its first table
  // arrives and removed once every table folder holds its tables, so that
  // the filling another start is still making, or one killed or stopped by a
  // full disk part way, is ended by the next start as it began. (A file is
  // looked for before the mark, which is there whenever a file of a filling
  // under way is.)
  const fs::path mark = user_ / kFirstFillingMarkName;
  const bool inUse = DirExists(user_) && HoldsAFile(user_) && !StandsAt(mark);
  std::error_code ec;
  for (const TDataFolder folder : kUserFolders) {
    const fs::path path = UserFolder(folder);
    // A missing seeded sub-folder arrives whole from its shipped copy below.
    const bool arrives = std::find(kSeededFolders.begin(), kSeededFolders.end(), folder) != kSeededFolders.end() &&
                         DirExists(ShippedFolder(folder)) && !fs::exists(fs::symlink_status(path, ec));
    if (arrives) continue;
    fs::create_directories(path, ec);
    if (ec) return Fail(error, "Cannot create folder " + path.string() + ": " + ec.message());
  }
  // What starts that were cut short left here goes first.
  RemoveDeadTemporaryFiles(user_);
  const auto awaiting = [this](TDataFolder folder) { return AwaitsItsTables(folder); };
  if (!inUse && !StandsAt(mark) && std::any_of(kSeededFolders.begin(), kSeededFolders.end(), awaiting)) {
    // Without the mark (a full disk) the filling still goes ahead.
    const std::string text = kFirstFillingMarkText;
    WriteFileAtomically(mark, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  }
  // A sub-folder that holds a file is the user's: never topped up, so a
  // shipped table the user removed stays removed. One without any file (as
  // earlier starts may have left it) is filled from the shipped copy.
  std::vector<TDataFolder> seeded;
  std::string failures;
  for (const TDataFolder folder : kSeededFolders) {
    const fs::path from = ShippedFolder(folder);
    const fs::path place = UserFolder(folder);
    if (!DirExists(from) || HoldsAFile(place)) continue;
    std::string reason;
    switch (SeedWhole(folder, from, place, DirExists(place), reason)) {
      case TSeeding::Seeded:
        seeded.push_back(folder);
        break;
      case TSeeding::LeftAsFound:
        break;
      case TSeeding::Failed:
        if (!failures.empty()) failures += '\n';
        failures += "Cannot copy " + from.string() + " to " + place.string() + ": " + reason;
        break;
    }
  }
  if (StandsAt(mark) && std::none_of(kSeededFolders.begin(), kSeededFolders.end(), awaiting)) fs::remove(mark, ec);
  if (restored != nullptr && inUse) {
    for (const TOwnTable& table : kOwnTables) {
      const fs::path file = UserFolder(table.Folder) / table.Name;
      if (std::find(seeded.begin(), seeded.end(), table.Folder) != seeded.end() && fs::is_regular_file(file, ec)) {
        restored->push_back(file);
      }
    }
  }
  return failures.empty() || Fail(error, failures);
}

std::vector<fs::path> TFolders::RestoreMissingTables() const {
  std::vector<fs::path> restored;
  for (const TOwnTable& table : kOwnTables) {
    const fs::path folder = UserFolder(table.Folder);
    const fs::path file = folder / table.Name;
    const fs::path shipped = ShippedFolder(table.Folder) / table.Name;
    std::error_code ec;
    // Anything at the name (a folder, a link) is the user's and stays.
    if (!DirExists(folder) || fs::exists(fs::symlink_status(file, ec))) continue;
    if (*table.AnyOfExtension != '\0' && !ListFilesSorted(folder, table.AnyOfExtension).empty()) continue;
    std::vector<std::uint8_t> bytes;
    if (!fs::is_regular_file(shipped, ec) || !ReadFileBytes(shipped, bytes) || !WriteFileAtomically(file, bytes)) {
      continue;
    }
    restored.push_back(file);
  }
  return restored;
}

TSeedingCopyHook::TSeedingCopyHook(std::function<void(int filesCopied)> afterFile) {
  gSeedingFilesCopied = 0;
  SeedingCopyHook() = std::move(afterFile);
}

TSeedingCopyHook::~TSeedingCopyHook() { SeedingCopyHook() = nullptr; }

TSeedingMomentHook::TSeedingMomentHook(std::function<void(TDataFolder folder, TSeedingMoment moment)> atMoment) {
  SeedingMomentHook() = std::move(atMoment);
}

TSeedingMomentHook::~TSeedingMomentHook() { SeedingMomentHook() = nullptr; }

std::string SeedingFailedMessage(const std::string& Error) {
  std::string failures = Error;
  std::replace(failures.begin(), failures.end(), '\n', '\r');
  return std::string(kSeedingFailedWarning) + failures + "\r\r" + kSeedingFailedEnd;
}

std::string TableRestoredMessage(const fs::path& File) {
  return "Database file not found.\r\rThe program's own copy has been restored to:\r" + File.string();
}

bool TakeDataDirOption(std::vector<std::string>& arguments, std::string& dataDir) {
  static const std::string kOption = "--data-dir";
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == kOption && i + 1 < arguments.size()) {
      dataDir = arguments[i + 1];
      arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i),
                      arguments.begin() + static_cast<std::ptrdiff_t>(i + 2));
      return true;
    }
    if (a.rfind(kOption + "=", 0) == 0) {
      dataDir = a.substr(kOption.size() + 1);
      arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}

const TFolders& Folders() {
  std::unique_ptr<TFolders>& folders = CurrentFolders();
  if (!folders) folders = std::make_unique<TFolders>(TFolders::Resolve());
  return *folders;
}

void SetFolders(const TFolders& folders) { CurrentFolders() = std::make_unique<TFolders>(folders); }

bool DirExists(const fs::path& folder) {
  std::error_code ec;
  return fs::is_directory(folder, ec);
}

void GetTempFolder(std::string& path) {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  if (ec || temp.empty()) temp = "/tmp";
  path = temp.string();
  if (path.back() != '/') path.push_back('/');
}

std::string GetCVNTempPathString() { return GetCVNTempPathString(SystemEnvironment); }

std::string GetCVNTempPathString(const TGetEnvironment& getEnvironment) {
  // Only absolute paths count (the XDG base directory rules).
  const fs::path runtime = NonEmpty(getEnvironment, "XDG_RUNTIME_DIR");
  if (runtime.is_absolute()) return (runtime / "corvane").string() + "/";
  const fs::path cache = NonEmpty(getEnvironment, "XDG_CACHE_HOME");
  const fs::path base = cache.is_absolute() ? cache : HomeFolder(getEnvironment) / ".cache";
  return (base / "corvane").string() + "/";
}

bool PrepareWorkFolder(const fs::path& folder, std::string& reason, unsigned owner) {
  fs::path path = folder;
  while (path.has_relative_path() && !path.has_filename()) path = path.parent_path();
  const std::string shown = path.string();
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) {
      reason = "The folder " + shown + " cannot be reached: " + std::strerror(errno) + ".";
      return false;
    }
    // Made from the top down, each missing level for the user alone.
    fs::path made;
    for (const fs::path& part : path) {
      made /= part;
      if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
        reason = "The folder " + made.string() + " cannot be made: " + std::strerror(errno) + ".";
        return false;
      }
    }
    if (::lstat(path.c_str(), &info) != 0) {
      reason = "The folder " + shown + " cannot be made: " + std::strerror(errno) + ".";
      return false;
    }
  }
  if (S_ISLNK(info.st_mode)) {
    reason = "The folder " + shown +
             " is a symbolic link; the program writes its work files only into a folder of "
             "its own. Remove the link and try again.";
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    reason = "The folder " + shown + " is not a folder. Remove it and try again.";
    return false;
  }
  if (info.st_uid != static_cast<uid_t>(owner)) {
    reason = "The folder " + shown +
             " belongs to another user; the program writes its work files only into a "
             "folder of its own. Remove the folder and try again.";
    return false;
  }
  if ((info.st_mode & 07777) != 0700 && ::chmod(path.c_str(), 0700) != 0) {
    reason = "The folder " + shown + " cannot be closed to other users: " + std::strerror(errno) + ".";
    return false;
  }
  return true;
}

bool EnsureWorkFolder(std::string& folder, std::string& reason) {
  folder = GetCVNTempPathString();
  return PrepareWorkFolder(folder, reason, static_cast<unsigned>(::geteuid()));
}

void EnsureFolderExists(const fs::path& folder, bool& Ok) {
  Ok = true;
  if (DirExists(folder)) return;
  std::error_code ec;
  Ok = fs::create_directory(folder, ec) && !ec;
}

std::string TimeStampedFileName(const std::string& fileName) { return TimeStampedFileName(fileName, Clock()); }

std::string TimeStampedFileName(const std::string& fileName, const IClock& clock) {
  if (fileName.find('\0') != std::string::npos) throw EGeneralError("Invalid characters in file name");
  const std::size_t slash = fileName.rfind('/');
  const std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  const TLocalDateTime now = clock.Now();
  char year[16];
  std::snprintf(year, sizeof year, "%04d", now.Year);
  return stem + "_" + year + TwoDigits(now.Month) + TwoDigits(now.Day) + TwoDigits(now.Hour) + TwoDigits(now.Minute) +
         TwoDigits(now.Second) + extension;
}

}  // namespace corvane

#undef CORVANE_SOURCE_DATA_DIR
