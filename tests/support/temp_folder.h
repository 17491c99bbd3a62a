#pragma once

#include <filesystem>
#include <string>

namespace corvane::testing {

// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Writes a file (creating its folders) below the folder; returns its path.
  std::filesystem::path WriteFile(const std::filesystem::path& relative, const std::string& contents) const;

 private:
  std::filesystem::path path_;
};

}  // namespace corvane::testing
