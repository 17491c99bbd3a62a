#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// Reads a whole file. False (and `error` set, with the system's reason) when
// it cannot be read; anything but a regular file is refused without being
// opened for reading.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string* error = nullptr);

// Reads at most `count` bytes from the start of a file (fewer when the file is
// shorter), refused like ReadFileBytes.
bool ReadFilePrefix(const std::filesystem::path& path, std::size_t count, std::vector<std::uint8_t>& bytes,
                    std::string* error = nullptr);

// The bytes that ReadFileBytes and ReadFilePrefix have read since the program
// started, so that tests can tell how much of a file a loader read.
std::uint64_t FileBytesReadSoFar();

// Writes a file safely: a temporary file in the same folder is written,
// flushed to disk and renamed over the old one, and the folder is flushed.
// - The new file keeps the old one's permission bits (and owner and group
//   where the process may set them); a new file gets 0666 less the umask.
// - A symbolic link is followed: the file it points to is replaced and the
//   link stays a link.
// - A file without write permission is refused, even when the process could
//   write it (root), and nothing is written.
// - A file with more than one hard link is replaced by rename like any other:
//   the given name gets the new contents, the other names keep the old file.
// - Temporary files of the same target left by an earlier save that died are
//   removed after a successful save.
// On any failure the old file is left as it was, the temporary file is
// removed and false is returned with `error` set.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);

// The name pattern of the temporary files of a save of `path`:
// "." + file name + ".tmp" + 1 to 6 digits.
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
};

// Sorted (byte order) names of the regular files in a folder whose names end
// with `extension` (compared without regard to case; empty for every file).
std::vector<std::filesystem::path> ListFilesSorted(const std::filesystem::path& folder,
                                                   const std::string& extension = std::string());

}  // namespace corvane
