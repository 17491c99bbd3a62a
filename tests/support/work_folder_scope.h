#pragma once

// The program's work folder moved into a test's own folder for the length of
// a test: XDG_RUNTIME_DIR names `runtime` (made when missing), so the work
// folder is `runtime`/corvane.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace corvane::testing {

class TWorkFolderScope {
 public:
  explicit TWorkFolderScope(const std::filesystem::path& runtime) : folder_(runtime / "corvane") {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
    std::filesystem::create_directories(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
  ~TWorkFolderScope() {
    if (old_)
      setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }
  TWorkFolderScope(const TWorkFolderScope&) = delete;
  TWorkFolderScope& operator=(const TWorkFolderScope&) = delete;

  // The work folder the program uses meanwhile (without a trailing separator).
  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  std::optional<std::string> old_;
};

}  // namespace corvane::testing
