#include "file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>

#include "engineering/errors.h"

namespace corvane {
namespace {

constexpr const char* kTemporaryInfix = ".tmp";
constexpr std::size_t kTemporaryDigits = 6;
constexpr const char* kTemporaryPrefix = ".cvtmp-";
constexpr std::size_t kProcessIdDigits = 10;
constexpr std::size_t kHexDigits = 8;
constexpr std::size_t kTemporaryNameLength = 7 + kProcessIdDigits + 1 + kHexDigits + 1 + kHexDigits;
constexpr int kLargestLinkChain = 40;
constexpr int kTemporaryNameAttempts = 100;
constexpr std::size_t kReadChunk = 1 << 16;

// The test hook's state: -1 while no failure is injected.
std::atomic<long long> gBytesBeforeInjectedFailure{-1};
std::atomic<int> gInjectedFailures{0};
std::atomic<unsigned> gTemporaryModeAtCreation{0};
std::atomic<std::uint64_t> gFileBytesRead{0};

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

std::string Reason(int errorNumber) { return std::strerror(errorNumber); }

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Writes every byte; false with errno set when a write fails.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  const long long limit = gBytesBeforeInjectedFailure.load();
  while (written < bytes.size()) {
    std::size_t chunk = bytes.size() - written;
    if (limit >= 0) {
      if (written >= static_cast<std::size_t>(limit)) {
        ++gInjectedFailures;
        errno = ENOSPC;
        return false;
      }
      chunk = std::min(chunk, static_cast<std::size_t>(limit) - written);
    }
    const ssize_t n = ::write(fd, bytes.data() + written, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

std::string NotRegularFileReason(mode_t mode) {
  if (S_ISFIFO(mode)) return "not a regular file (a named pipe)";
  if (S_ISSOCK(mode)) return "not a regular file (a socket)";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "not a regular file (a device)";
  return "not a regular file";
}

// Opens a file for reading after making sure it is a regular file: a FIFO,
// device or socket is refused without being opened for reading. -1 with
// `error` set on failure.
int OpenRegularFile(const std::filesystem::path& path, std::string* error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    SetError(error, "Cannot open file " + path.string() + ": " + Reason(errno));
    return -1;
  }
  if (S_ISDIR(info.st_mode)) {
    SetError(error, "Cannot open file " + path.string() + ": " + Reason(EISDIR));
    return -1;
  }
  if (!S_ISREG(info.st_mode)) {
    SetError(error, "Cannot open file " + path.string() + ": " + NotRegularFileReason(info.st_mode));
    return -1;
  }
  // Non-blocking, so that a file swapped for a FIFO since the check cannot
  // hold the open; the type is checked again on what was opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    SetError(error, "Cannot open file " + path.string() + ": " + Reason(errno));
    return -1;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    SetError(error, "Cannot open file " + path.string() + ": not a regular file");
    return -1;
  }
  return fd;
}

// A load tidies its folder of the temporary files of ended processes; a look
// at a file's first bytes does not.
void RemoveDeadTemporaryFilesBeside(const std::filesystem::path& path) {
  RemoveDeadTemporaryFiles(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
}

// Reads up to `limit` bytes; false with errno set when a read fails.
bool ReadUpTo(int fd, std::size_t limit, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  while (bytes.size() < limit) {
    const std::size_t at = bytes.size();
    const std::size_t chunk = std::min(kReadChunk, limit - at);
    bytes.resize(at + chunk);
    const ssize_t n = ::read(fd, bytes.data() + at, chunk);
    if (n < 0) {
      bytes.resize(at);
      if (errno == EINTR) continue;
      return false;
    }
    bytes.resize(at + static_cast<std::size_t>(n));
    gFileBytesRead += static_cast<std::uint64_t>(n);
    if (n == 0) break;
  }
  return true;
}

bool ReadFile(const std::filesystem::path& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
              std::string* error) {
  bytes.clear();
  const int fd = OpenRegularFile(path, error);
  if (fd < 0) return false;
  const bool ok = ReadUpTo(fd, limit, bytes);
  const int readErrno = errno;
  ::close(fd);
  if (!ok) {
    bytes.clear();
    SetError(error, "Cannot read file " + path.string() + ": " + Reason(readErrno));
    return false;
  }
  return true;
}

// The file a chain of symbolic links ends at (the path itself when it is no
// link). False with errno set for a chain too long or a link unreadable.
bool FollowLinks(const std::filesystem::path& path, std::filesystem::path& target) {
  target = path;
  for (int hop = 0;; ++hop) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0) {
      if (errno == ENOENT) return true;  // a new file, or a link to one
      return false;
    }
    if (!S_ISLNK(info.st_mode)) return true;
    if (hop == kLargestLinkChain) {
      errno = ELOOP;
      return false;
    }
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) {
      errno = ec.value();
      return false;
    }
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
}

// Whether the permission bits let this process write the file. Root passes
// every access check, so for root any write bit counts.
bool PermissionBitsAllowWriting(const struct stat& info) {
  const uid_t user = ::geteuid();
  if (user == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
  if (info.st_uid == user) return (info.st_mode & S_IWUSR) != 0;
  if (info.st_gid == ::getegid()) return (info.st_mode & S_IWGRP) != 0;
  return (info.st_mode & S_IWOTH) != 0;
}

}  // namespace

bool IsReadOnlyFile(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && !PermissionBitsAllowWriting(info);
}

bool IsReadOnlyFolder(const std::filesystem::path& folder) {
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && !PermissionBitsAllowWriting(info);
}

void FlushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

namespace {

// Temporary files of the target left by earlier versions of the program,
// whose names tell nothing of the process that made them: removed after a
// successful save of that target.
void RemoveEarlierVersionsTemporaryFiles(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsTemporaryFileOf(target, name)) continue;
    std::error_code typeError;
    if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
    ::unlink(it->path().c_str());
  }
}

// A short tag of this machine's name, so that a folder shared between
// machines never loses a temporary file of a process running elsewhere.
std::uint32_t MachineTag() {
  static const std::uint32_t tag = [] {
    char host[HOST_NAME_MAX + 1] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char* c = host; *c != '\0'; ++c) {
      hash ^= static_cast<unsigned char>(*c);
      hash *= 16777619u;
    }
    return hash;
  }();
  return tag;
}

std::string Hex8(std::uint32_t value) {
  char text[kHexDigits + 1];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Whether a process of this id runs (one of another user counts too). One
// that has ended but is not yet waited for by its parent (a zombie, state Z
// in /proc/PID/stat; X as it goes) runs no more: what it left is a leftover.
bool ProcessRuns(int processId) {
  if (::kill(processId, 0) != 0 && errno != EPERM) return false;
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", processId);
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  char stat[512];
  const ssize_t count = ::read(fd, stat, sizeof stat - 1);
  ::close(fd);
  if (count <= 0) return true;
  stat[count] = '\0';
  // "PID (NAME) S ...": the name may hold any character, so the state
  // follows the last parenthesis.
  const char* close = std::strrchr(stat, ')');
  if (close == nullptr || close[1] != ' ') return true;
  return close[2] != 'Z' && close[2] != 'X';
}

// Makes a new entry of this process in the folder under a temporary name
// nobody can foretell: `create` makes it at the path given, exclusively, and
// gives a value of 0 or more, or -1 with errno set (EEXIST: the name is taken,
// another is tried). The last value `create` gave.
template <typename Create>
int CreateUnderTemporaryName(const std::filesystem::path& folder, std::filesystem::path& temporary, Create create) {
  std::random_device random;
  std::uniform_int_distribution<std::uint32_t> serials;
  int made = -1;
  for (int attempt = 0; made < 0 && attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = folder / TemporaryFileName(static_cast<int>(::getpid()), serials(random));
    made = create(temporary.c_str());
    if (made < 0 && errno != EEXIST) break;
  }
  return made;
}

// Creates a new temporary file of this process in the folder, exclusively,
// under a name nobody can foretell; its descriptor open for writing, or -1
// with errno set.
int CreateTemporaryFile(const std::filesystem::path& folder, mode_t mode, std::filesystem::path& temporary) {
  return CreateUnderTemporaryName(folder, temporary, [mode](const char* path) {
    return ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  });
}

// Why a save into the folder cannot go ahead; empty when it can.
std::string FolderRefusal(const std::filesystem::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    if (errno == ENOENT) return "the folder " + folder.string() + " does not exist";
    return Reason(errno);
  }
  if (!S_ISDIR(info.st_mode)) return Reason(ENOTDIR);
  if (!PermissionBitsAllowWriting(info)) return "the folder " + folder.string() + " is read-only";
  return std::string();
}

// Where a save of `path` writes: the path itself, or the file its chain of
// links ends at. Empty with `reason` set when the save is refused.
std::filesystem::path SaveTarget(const std::filesystem::path& path, const TWriteOptions& options, std::string& reason) {
  const std::filesystem::path named = path.has_parent_path() ? path : std::filesystem::path(".") / path;
  if (options.FollowLinks) {
    std::filesystem::path target;
    if (!FollowLinks(named, target)) {
      reason = Reason(errno);
      return {};
    }
    return target;
  }
  struct stat info {};
  if (!options.ReplaceLinks && ::lstat(named.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    reason = "it is a symbolic link";
    return {};
  }
  return named;
}

// What stands at the save's target: its status, never that of a file a link
// at it points to unless links are followed. False with errno set when it
// cannot be told (ENOENT: nothing stands there).
bool TargetStatus(const std::filesystem::path& target, const TWriteOptions& options, struct stat& info) {
  return (options.FollowLinks ? ::stat(target.c_str(), &info) : ::lstat(target.c_str(), &info)) == 0;
}

}  // namespace

bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string* error) {
  if (!ReadFile(path, static_cast<std::size_t>(-1), bytes, error)) return false;
  RemoveDeadTemporaryFilesBeside(path);
  return true;
}

bool ReadFilePrefix(const std::filesystem::path& path, std::size_t count, std::vector<std::uint8_t>& bytes,
                    std::string* error) {
  return ReadFile(path, count, bytes, error);
}

std::uint64_t FileBytesReadSoFar() { return gFileBytesRead.load(); }

std::string ReadErrorReason(const std::filesystem::path& path, const std::string& error) {
  for (const char* start : {"Cannot open file ", "Cannot read file "}) {
    const std::string prefix = start + path.string() + ": ";
    if (error.size() > prefix.size() && error.compare(0, prefix.size(), prefix) == 0)
      return error.substr(prefix.size());
  }
  return error;
}

TFileByteSource::~TFileByteSource() {
  if (fd_ >= 0) ::close(fd_);
}

bool TFileByteSource::Open(const std::filesystem::path& path, std::string* error) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = OpenRegularFile(path, error);
  bytes_.clear();
  size_ = 0;
  if (fd_ < 0) return false;
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    SetError(error, "Cannot read file " + path.string() + ": " + Reason(errno));
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  size_ = static_cast<std::size_t>(info.st_size);
  RemoveDeadTemporaryFilesBeside(path);
  return true;
}

std::span<const std::uint8_t> TFileByteSource::BytesUpTo(std::size_t end) {
  end = std::min(end, size_);
  if (fd_ >= 0 && bytes_.size() < end) {
    // At least a whole step, never past the size the file had when opened.
    const std::size_t wanted = std::min(std::max(end, bytes_.size() + kReadChunk), size_);
    if (wanted > bytes_.capacity()) bytes_.reserve(std::min(std::max(wanted, 2 * bytes_.capacity()), size_));
    std::size_t got = bytes_.size();
    bytes_.resize(wanted);
    while (got < wanted) {
      const ssize_t n = ::read(fd_, bytes_.data() + got, wanted - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
      gFileBytesRead += static_cast<std::uint64_t>(n);
    }
    bytes_.resize(got);
  }
  return bytes_;
}

bool IsTemporaryFileOf(const std::filesystem::path& path, const std::string& candidateName) {
  const std::string prefix = "." + path.filename().string() + kTemporaryInfix;
  if (candidateName.size() <= prefix.size() || candidateName.size() > prefix.size() + kTemporaryDigits) return false;
  if (candidateName.compare(0, prefix.size(), prefix) != 0) return false;
  return std::all_of(candidateName.begin() + static_cast<std::ptrdiff_t>(prefix.size()), candidateName.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string TemporaryFileName(int processId, std::uint32_t serial) {
  char id[kProcessIdDigits + 1];
  std::snprintf(id, sizeof id, "%010d", processId);
  return std::string(kTemporaryPrefix) + id + "-" + Hex8(MachineTag()) + "-" + Hex8(serial);
}

namespace {

// The parts of a temporary name made on any machine: the id of the process
// that made it and the tag of the machine. False for any other name.
bool TemporaryNameParts(const std::string& name, int* processId, std::uint32_t* machine) {
  const std::size_t prefix = std::strlen(kTemporaryPrefix);
  if (name.size() != kTemporaryNameLength || name.compare(0, prefix, kTemporaryPrefix) != 0) return false;
  const std::size_t idEnd = prefix + kProcessIdDigits;
  const std::size_t tagEnd = idEnd + 1 + kHexDigits;
  if (name[idEnd] != '-' || name[tagEnd] != '-') return false;
  long long id = 0;
  for (std::size_t i = prefix; i < idEnd; ++i) {
    if (name[i] < '0' || name[i] > '9') return false;
    id = id * 10 + (name[i] - '0');
  }
  std::uint32_t tag = 0;
  for (std::size_t i = idEnd + 1; i < name.size(); ++i) {
    if (i == tagEnd) continue;
    if (!IsHexDigit(name[i])) return false;
    if (i < tagEnd) tag = tag * 16 + static_cast<std::uint32_t>(name[i] <= '9' ? name[i] - '0' : name[i] - 'a' + 10);
  }
  if (id <= 0 || id > INT_MAX) return false;
  if (processId != nullptr) *processId = static_cast<int>(id);
  if (machine != nullptr) *machine = tag;
  return true;
}

}  // namespace

bool IsTemporaryName(const std::string& name) { return TemporaryNameParts(name, nullptr, nullptr); }

bool IsTemporaryFileName(const std::string& name, int* processId) {
  int id = 0;
  std::uint32_t machine = 0;
  if (!TemporaryNameParts(name, &id, &machine) || machine != MachineTag()) return false;
  if (processId != nullptr) *processId = id;
  return true;
}

void RemoveDeadTemporaryFiles(const std::filesystem::path& folder) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  const int folderFd = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    int processId = 0;
    if (!IsTemporaryFileName(entry->d_name, &processId) || ProcessRuns(processId)) continue;
    struct stat info {};
    if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode)) {
      ::unlinkat(folderFd, entry->d_name, 0);
    } else if (S_ISDIR(info.st_mode)) {
      // A copy that a killed process was assembling: nobody's but that
      // process's, whatever it holds (a link in it is removed, never followed).
      std::error_code ec;
      std::filesystem::remove_all(folder / entry->d_name, ec);
    }
  }
  ::closedir(listing);
}

bool MakeTemporaryFolder(const std::filesystem::path& folder, std::filesystem::path& made, std::string* error) {
  const int result =
      CreateUnderTemporaryName(folder, made, [](const char* path) { return ::mkdir(path, 0777) == 0 ? 0 : -1; });
  if (result < 0) {
    SetError(error, "no temporary folder can be made in " + folder.string() + ": " + Reason(errno));
    made.clear();
    return false;
  }
  return true;
}

bool MakeScratchFile(const std::filesystem::path& folder, std::filesystem::path& scratch, std::string* error) {
  RemoveDeadTemporaryFiles(folder);
  const int fd = CreateTemporaryFile(folder, 0600, scratch);
  if (fd < 0) {
    SetError(error, "no scratch file can be made in " + folder.string() + ": " + Reason(errno));
    scratch.clear();
    return false;
  }
  ::close(fd);
  return true;
}

TReservedFile::TReservedFile(const std::filesystem::path& folder, const std::string& name) {
  const std::filesystem::path plain(name);
  const std::string stem = plain.stem().string();
  const std::string extension = plain.extension().string();
  path_ = folder / name;
  for (long long counter = 2;; ++counter) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      struct stat info {};
      if (::fstat(fd, &info) == 0) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
        reserved_ = true;
      }
      ::close(fd);
      return;
    }
    // Anything already at the name (a file, a folder, a link) is passed by;
    // any other failure is the writer's to report.
    if (errno != EEXIST || counter == LLONG_MAX) {
      path_ = folder / name;
      return;
    }
    path_ = folder / (stem + "_" + std::to_string(counter) + extension);
  }
}

TReservedFile::~TReservedFile() {
  if (!reserved_) return;
  struct stat info {};
  if (::lstat(path_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_ && info.st_size == 0)
    ::unlink(path_.c_str());
}

bool ReadsBackWhole(const std::function<void()>& ReadBack, std::string* error) {
  try {
    ReadBack();
    return true;
  } catch (const EFieldReadError& e) {
    SetError(error, kValueTheFileCannotCarry + e.Line());
  } catch (const std::exception& e) {
    SetError(error, kValueTheFileCannotCarry + std::string(e.what()));
  }
  return false;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::string* error,
                         const TWriteOptions& options) {
  const std::string shown = path.string();
  const auto refuse = [&](const std::string& reason) {
    SetError(error, "Cannot write file " + shown + ": " + reason);
    return false;
  };
  std::string reason;
  const std::filesystem::path target = SaveTarget(path, options, reason);
  if (target.empty()) return refuse(reason);
  const std::filesystem::path folder = target.parent_path();
  reason = FolderRefusal(folder);
  if (!reason.empty()) return refuse(reason);

  // The old file decides the mode, owner and group of the new one.
  struct stat old {};
  bool replacing = false;
  if (TargetStatus(target, options, old)) {
    // A link that is not followed is replaced like a missing file: nothing
    // of the file it points to is read or kept.
    replacing = !S_ISLNK(old.st_mode);
  } else if (errno != ENOENT) {
    return refuse(Reason(errno));
  }
  if (replacing) {
    if (S_ISDIR(old.st_mode)) return refuse(Reason(EISDIR));
    if (!S_ISREG(old.st_mode)) return refuse(NotRegularFileReason(old.st_mode));
    if (!PermissionBitsAllowWriting(old)) return refuse("the file is read-only");
  }

  RemoveDeadTemporaryFiles(folder);

  // Created with the old file's mode from the start (the umask can only
  // narrow it), so that the new contents are never more open than the old.
  const mode_t mode = replacing ? (old.st_mode & 0777) : 0666;
  std::filesystem::path temporary;
  const int fd = CreateTemporaryFile(folder, mode, temporary);
  if (fd < 0) return refuse(Reason(errno));
  if (gBytesBeforeInjectedFailure.load() >= 0) {
    struct stat created {};
    if (::fstat(fd, &created) == 0) gTemporaryModeAtCreation = created.st_mode & 07777;
  }
  if (replacing) {
    // Owner and group only where the process may set them; the mode after the
    // owner, since a change of owner may clear mode bits.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      [[maybe_unused]] const int ignored = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    ::fchmod(fd, old.st_mode & 0777);
  }

  const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const int savedErrno = errno;
  const bool closed = ::close(fd) == 0;
  const int closeErrno = errno;
  if (!ok || !closed) {
    ::unlink(temporary.c_str());
    return refuse(Reason(ok ? closeErrno : savedErrno));
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int renameErrno = errno;
    ::unlink(temporary.c_str());
    SetError(error, "Cannot replace file " + shown + ": " + Reason(renameErrno));
    return false;
  }
  FlushFolder(folder);
  RemoveEarlierVersionsTemporaryFiles(target);
  return true;
}

TWriteFailureInjection::TWriteFailureInjection(std::size_t bytesBeforeFailure) {
  gInjectedFailures = 0;
  gBytesBeforeInjectedFailure = static_cast<long long>(bytesBeforeFailure);
}

TWriteFailureInjection::~TWriteFailureInjection() { gBytesBeforeInjectedFailure = -1; }

int TWriteFailureInjection::FailedWrites() const { return gInjectedFailures.load(); }

unsigned TWriteFailureInjection::TemporaryFileModeAtCreation() const { return gTemporaryModeAtCreation.load(); }

namespace {

// The entries of a folder whose names end with the extension (compared
// without regard to case; empty for every entry) that `keep` accepts, sorted
// by name (byte order).
template <typename Keep>
std::vector<std::filesystem::path> ListEntriesSorted(const std::filesystem::path& folder, const std::string& extension,
                                                     Keep keep) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  const std::string wanted = Lower(extension);
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!keep(*it)) continue;
    const std::string name = it->path().filename().string();
    if (!wanted.empty() && (name.size() < wanted.size() || Lower(name.substr(name.size() - wanted.size())) != wanted))
      continue;
    files.push_back(it->path());
  }
  std::sort(files.begin(), files.end(), [](const std::filesystem::path& a, const std::filesystem::path& b) {
    return a.filename().string() < b.filename().string();
  });
  return files;
}

}  // namespace

std::vector<std::filesystem::path> ListFilesSorted(const std::filesystem::path& folder, const std::string& extension) {
  return ListEntriesSorted(folder, extension, [](const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    return entry.is_regular_file(ec);
  });
}

std::vector<std::filesystem::path> ListFileEntriesSorted(const std::filesystem::path& folder,
                                                         const std::string& extension) {
  return ListEntriesSorted(folder, extension, [](const std::filesystem::directory_entry& entry) {
    // A link that leads nowhere or loops gives an error here: it is kept.
    std::error_code ec;
    return !entry.is_directory(ec);
  });
}

std::vector<std::string> ListFoldersSorted(const std::filesystem::path& folder) {
  std::vector<std::string> folders;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // A copy being assembled (or left by a process that was killed) is
    // nobody's folder yet.
    if (it->is_directory(ec) && !IsTemporaryName(name)) folders.push_back(name);
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

}  // namespace corvane
