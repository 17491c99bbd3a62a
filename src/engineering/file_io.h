#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engineering/binary_stream.h"

namespace corvane {

// Reads a whole file. False (and `error` set, with the system's reason) when
// it cannot be read; anything but a regular file is refused without being
// opened for reading. Once it is read, dead temporary files in its folder are
// removed (RemoveDeadTemporaryFiles).
bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string* error = nullptr);

// Reads at most `count` bytes from the start of a file (fewer when the file is
// shorter), refused like ReadFileBytes.
bool ReadFilePrefix(const std::filesystem::path& path, std::size_t count, std::vector<std::uint8_t>& bytes,
                    std::string* error = nullptr);

// A regular file read only as far as a reader asks, in steps of 64 KB: a
// loader that stops early (a damaged or a complete file followed by more
// bytes) never holds the rest of the file in memory. Opened like
// ReadFileBytes; its size is the file's when it was opened.
class TFileByteSource : public IByteSource {
 public:
  TFileByteSource() = default;
  ~TFileByteSource() override;
  TFileByteSource(const TFileByteSource&) = delete;
  TFileByteSource& operator=(const TFileByteSource&) = delete;

  // False with `error` set (the system's reason) when the file cannot be read.
  bool Open(const std::filesystem::path& path, std::string* error = nullptr);
  std::size_t Size() const override { return size_; }
  std::span<const std::uint8_t> BytesUpTo(std::size_t end) override;

 private:
  int fd_ = -1;
  std::size_t size_ = 0;
  std::vector<std::uint8_t> bytes_;
};

// The reason alone in an error that ReadFileBytes, ReadFilePrefix or
// TFileByteSource::Open gave for `path` ("not a regular file (a named pipe)",
// "Too many levels of symbolic links", "Permission denied"), for a message
// that names the file itself; any other text is given back whole.
std::string ReadErrorReason(const std::filesystem::path& path, const std::string& error);

// The bytes that ReadFileBytes, ReadFilePrefix and TFileByteSource have read
// since the program started, so that tests can tell how much of a file a
// loader read.
std::uint64_t FileBytesReadSoFar();

// How WriteFileAtomically treats a symbolic link at the path.
struct TWriteOptions {
  // True: the link is followed and the file it points to replaced (a person
  // saving their own file through a link they made). False: a symbolic link,
  // or anything but a regular file, at the path is refused and nothing is
  // written (the batch command, writing beside files somebody sent).
  bool FollowLinks = true;
  // With FollowLinks false: true puts the new file in the place of a symbolic
  // link at the path (the file the link points to is never opened), false
  // refuses it.
  bool ReplaceLinks = false;
};

// How files of the program's work folder are written: a symbolic link found at
// a name the program chose is replaced, never followed.
inline constexpr TWriteOptions kWorkFileWriteOptions{false, true};

// Writes a file safely: a temporary file in the same folder is written,
// flushed to disk and renamed over the old one, and the folder is flushed.
// - The temporary file is created with the old file's permission bits (and
//   then gets its owner and group where the process may set them), so it is
//   never more open than the file it replaces; a new file gets 0666 less the
//   umask.
// - A symbolic link is followed (unless `options` says otherwise): the file it
//   points to is replaced and the link stays a link.
// - A file without write permission, or a folder without it, is refused, even
//   when the process could write it (root), and nothing is written.
// - A file with more than one hard link is replaced by rename like any other:
//   the given name gets the new contents, the other names keep the old file.
// - Temporary files in the folder left by saves of processes that no longer
//   run are removed first (see RemoveDeadTemporaryFiles), and those of the
//   target left by earlier versions of the program after a successful save.
// On any failure the old file is left as it was, the temporary file is
// removed and false is returned with `error` set: "Cannot write file P: " and
// the reason (no space left, the folder does not exist, permission denied,
// the file or the folder is read-only, ...).
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr, const TWriteOptions& options = {});

// A writer reads its bytes back as its file's reader would before it writes
// them: a file that reader would refuse is not written, and the writer's
// error is this text followed by the reader's line naming the value.
inline constexpr const char* kValueTheFileCannotCarry =
    "The file would hold a value that cannot be read back, so nothing was written:\r";

// The read-back of the bytes a writer is about to write: `ReadBack` reads them
// as the file's reader would and raises the reader's error where it refuses
// them. True when they read back whole; otherwise false, with `error` (when
// given) set to kValueTheFileCannotCarry followed by the reader's line naming
// the value (that of an EFieldReadError), or else the error's own text.
bool ReadsBackWhole(const std::function<void()>& ReadBack, std::string* error);

// True when the file is there and its permission bits forbid this process to
// write it, as WriteFileAtomically judges (for root: no write bit at all).
// What the user protected so is neither replaced nor deleted.
bool IsReadOnlyFile(const std::filesystem::path& path);
// True when the folder is there and its permission bits forbid this process
// to write into it, as WriteFileAtomically judges: no save can be made in it.
bool IsReadOnlyFolder(const std::filesystem::path& folder);

// The temporary files of saves are named "." + "cvtmp-" + the writing
// process's id in 10 digits + "-" + 8 hex digits naming the machine + "-" +
// 8 hex digits told apart at random: a short name of fixed length, so that
// any file name the file system allows can be saved, and one that tells
// whether the process that wrote it still runs.
std::string TemporaryFileName(int processId, std::uint32_t serial);
// True when the name is that of a temporary file made on this machine, with
// the id of the process that made it.
bool IsTemporaryFileName(const std::string& name, int* processId = nullptr);
// True when the name is that of a temporary file or folder made on any
// machine: what a reader of a folder passes over, since it belongs to a save
// or a copy under way, or to one cut short.
bool IsTemporaryName(const std::string& name);
// Removes the temporary files and folders (MakeTemporaryFolder, with all
// they hold) in the folder whose process no longer runs; never one of a
// running process, nor one made on another machine. Saves, whole reads and
// byte sources call it for the folder they work in (a read of a file's first
// bytes does not).
void RemoveDeadTemporaryFiles(const std::filesystem::path& folder);
// A new folder of this process in `folder` under a temporary file's name
// (TemporaryFileName), made exclusively with mode 0777 less the umask, as any
// new folder of the user's is: what is assembled in it and then renamed into
// place is never seen half made, and what a process that was killed left in
// it is removed by the next RemoveDeadTemporaryFiles there. False, with
// `error` set, when none can be made.
bool MakeTemporaryFolder(const std::filesystem::path& folder, std::filesystem::path& made,
                         std::string* error = nullptr);
// Flushes the folder's entries to disk (after a rename into it), where the
// folder can be opened.
void FlushFolder(const std::filesystem::path& folder);

// A scratch file of this process in the folder (a shared temporary folder
// too): made exclusively, for the user alone, under a temporary file's name
// (TemporaryFileName), so that what a process that was killed left behind is
// removed by the next save, read or scratch file in that folder; the
// leftovers of processes that no longer run are removed first. False, with
// `error` set, when none can be made.
bool MakeScratchFile(const std::filesystem::path& folder, std::filesystem::path& scratch, std::string* error = nullptr);

// A name for a new file taken for one writer: `name` in `folder`, or, when
// something already stands at that name, the name with "_2", "_3", ... before
// its extension. The name is taken by creating an empty file there
// exclusively, so no two writers (of this process or another) get the same
// name and nothing already there is written over or through. The writer puts
// its contents in that file's place (WriteFileAtomically renames over it). A
// name never written is given up when the object goes; a written one stays.
class TReservedFile {
 public:
  TReservedFile(const std::filesystem::path& folder, const std::string& name);
  ~TReservedFile();
  TReservedFile(const TReservedFile&) = delete;
  TReservedFile& operator=(const TReservedFile&) = delete;

  // The name taken; when none could be taken (the folder is missing or
  // cannot be written), `name` in `folder`, whose writing then fails.
  const std::filesystem::path& Path() const { return path_; }
  bool Reserved() const { return reserved_; }

 private:
  std::filesystem::path path_;
  bool reserved_ = false;
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
};

// The name pattern of the temporary files of a save of `path` by earlier
// versions of the program: "." + file name + ".tmp" + 1 to 6 digits.
bool IsTemporaryFileOf(const std::filesystem::path& path, const std::string& candidateName);

// Test hook: while an object of this class lives, every WriteFileAtomically
// fails once `bytesBeforeFailure` bytes of its temporary file are written, as a
// full disk would (the reason given is "No space left on device").
class TWriteFailureInjection {
 public:
  explicit TWriteFailureInjection(std::size_t bytesBeforeFailure);
  ~TWriteFailureInjection();
  TWriteFailureInjection(const TWriteFailureInjection&) = delete;
  TWriteFailureInjection& operator=(const TWriteFailureInjection&) = delete;

  // The writes failed so far.
  int FailedWrites() const;
  // The permission bits of the last temporary file as it was created, before
  // anything else was done to it.
  unsigned TemporaryFileModeAtCreation() const;
};

// Sorted (byte order) names of the regular files in a folder whose names end
// with `extension` (compared without regard to case; empty for every file).
std::vector<std::filesystem::path> ListFilesSorted(const std::filesystem::path& folder,
                                                   const std::string& extension = std::string());
// As ListFilesSorted, but every entry that is not a folder: besides the
// regular files also what a reader refuses (a named pipe, a socket, a device,
// a symbolic link that leads nowhere or round in a loop), so that a caller
// can name each such entry with the reason its reading gives rather than
// leave it out without a word.
std::vector<std::filesystem::path> ListFileEntriesSorted(const std::filesystem::path& folder,
                                                         const std::string& extension = std::string());
// Sorted (byte order) names of the folders directly inside a folder, but for
// temporary ones (IsTemporaryName); empty when it cannot be listed.
std::vector<std::string> ListFoldersSorted(const std::filesystem::path& folder);

}  // namespace corvane
