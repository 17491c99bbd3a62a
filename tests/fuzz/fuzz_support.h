#pragma once

// Shared pieces of the fuzz targets: a prompt that answers every box with
// OK, a scratch file for the loaders that read files, and the check that
// aborts the run (a finding) when a property does not hold.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engineering/seams.h"

namespace corvane::fuzz {

class TSilentPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest&) override { return TModalResult::mrOk; }
};

// A folder of this process under the temporary folder, holding only the
// file that each input is written to.
inline std::filesystem::path ScratchFolder(const char* name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("corvane_fuzz_" + std::string(name) + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

// A file of this process in a folder of its own (reads tidy their folder, so
// the folder is kept small), rewritten with each input.
inline std::filesystem::path ScratchFile(const char* name) { return ScratchFolder(name) / "input.bin"; }

inline void WriteScratch(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property does not hold: %s\n", what);
  std::abort();
}

}  // namespace corvane::fuzz
