#pragma once

// What the tabs and the example browser ask of the file commands. The file
// controller implements it.

#include <string>

namespace corvane {

class IFiles {
 public:
  virtual ~IFiles() = default;

  virtual void FileNewClick() = 0;
  // The example file loaded into the shown tab; false, said, when the tab
  // keeps its system.
  virtual bool LoadExampleIntoCurrentTab(const std::string& FileName) = 0;
};

}  // namespace corvane
