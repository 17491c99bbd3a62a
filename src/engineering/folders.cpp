#include "folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// True when a file lies in the folder at any depth.
bool HoldsAFile(const fs::path& folder) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_directory(ec)) return true;
  }
  return false;
}

// Copies the shipped folder's files and folders into the user's, leaving
// what is already there. The copies are the user's own, made as a new file
// of theirs is (the umask applied), whatever bits the shipped ones carry: an
// installed program's read-only data gives tables the user can change. False,
// with the reason, when one cannot be made.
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
    if (!it->is_regular_file(ec) || fs::exists(fs::symlink_status(target, ec))) continue;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadFileBytes(it->path(), bytes, &error) || !WriteFileAtomically(target, bytes, &error)) {
      reason = error;
      return false;
    }
  }
  if (ec) reason = ec.message();
  return !ec;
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

bool TFolders::SeedUserFolder(std::string* error, std::vector<fs::path>* restored) const {
  if (restored != nullptr) restored->clear();
  // A data folder in use holds a file: a table of the program's own that its
  // seeding puts back is one the user deleted. A new one is filled silently.
  const bool inUse = DirExists(user_) && HoldsAFile(user_);
  std::error_code ec;
  for (const TDataFolder folder : kUserFolders) {
    const fs::path path = UserFolder(folder);
    fs::create_directories(path, ec);
    if (ec) return Fail(error, "Cannot create folder " + path.string() + ": " + ec.message());
  }
  // A sub-folder that holds a file is the user's: never topped up, so a
  // shipped table the user removed stays removed. One without any file (as
  // earlier starts may have left it) is filled from the shipped copy.
  std::vector<TDataFolder> seeded;
  for (const TDataFolder folder : kSeededFolders) {
    const fs::path from = ShippedFolder(folder);
    if (!DirExists(from) || HoldsAFile(UserFolder(folder))) continue;
    std::string reason;
    if (!CopyAsUsersOwn(from, UserFolder(folder), reason))
      return Fail(error, "Cannot copy " + from.string() + ": " + reason);
    seeded.push_back(folder);
  }
  if (restored == nullptr || !inUse) return true;
  for (const TOwnTable& table : kOwnTables) {
    const fs::path file = UserFolder(table.Folder) / table.Name;
    if (std::find(seeded.begin(), seeded.end(), table.Folder) != seeded.end() && fs::is_regular_file(file, ec)) {
      restored->push_back(file);
    }
  }
  return true;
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
