#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace corvane {

// Reads a whole file. False (and `error` set) when it cannot be read.
bool ReadFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string* error = nullptr);

// Writes a file safely: a temporary file in the same folder is written,
// flushed to disk and renamed over the old one. On any failure the old file is
// left as it was, the temporary file is removed and false is returned with
// `error` set.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);

// Sorted (byte order) names of the regular files in a folder whose names end
// with `extension` (compared without regard to case; empty for every file).
std::vector<std::filesystem::path> ListFilesSorted(const std::filesystem::path& folder,
                                                   const std::string& extension = std::string());

}  // namespace corvane
