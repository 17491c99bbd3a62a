#pragma once

#include <string>

namespace corvane {

// The version this program writes into its files, and the newest it reads.
inline constexpr const char* kProgramFileVersion = "8.16";

// Compares two version texts as numbers: the major part as an integer, then the
// decimals as written (as a decimal fraction, so "8.2" > "8.16" and "8.07" <
// "8.16"), which orders "10.0" after "8.16". A text that is not a version reads
// as 0. Returns -1, 0 or 1.
int CompareVersions(const std::string& a, const std::string& b);

// True when fileVersion is the same as or newer than gate.
inline bool versionAtLeast(const std::string& fileVersion, const std::string& gate) {
  return CompareVersions(fileVersion, gate) >= 0;
}

}  // namespace corvane
