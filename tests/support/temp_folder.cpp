/*
 * Gives tests real files on disk in a folder that lasts as long as its object.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace corvane::testing {

TTempFolder::TTempFolder() {
  // mkdtemp overwrites the six X's in place, so path_ takes the name only afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "corvane-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  path_ = pattern;
}

TTempFolder::~TTempFolder() {
  std::error_code ec;
  // With an error code, a failed removal does not throw out of the destructor.
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TTempFolder::WriteFile(const std::filesystem::path& relative, const std::string& contents) const {
  const std::filesystem::path path = path_ / relative;
  std::filesystem::create_directories(path.parent_path());
  // Binary mode keeps line breaks exactly as given.
  std::ofstream out(path, std::ios::binary);
  out << contents;
  return path;
}

}  // namespace corvane::testing
