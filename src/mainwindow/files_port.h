#pragma once

// What the tabs and the example browser ask of the file commands. The file
// controller implements it.

#include <string>

namespace corvane {

// How loading an example into the shown tab came out.
enum class TExampleLoad { Loaded, RefusedByVersion, Failed };

class IFiles {
 public:
  virtual ~IFiles() = default;

  virtual void FileNewClick() = 0;
  // The example file loaded into the shown tab. A file of a newer version is
  // refused with the version message; a file that cannot be read fails
  // (the caller says so in one box, with ReadError: the reader's error or
  // what in the file it refused). The tab keeps its system unless it
  // loaded.
  virtual TExampleLoad LoadExampleIntoCurrentTab(const std::string& FileName, std::string& ReadError) = 0;
};

}  // namespace corvane
