#pragma once

// What the file commands ask of the drawing tabs. The tab controller
// implements it.

#include <string>

namespace corvane {

class ITabs {
 public:
  virtual ~ITabs() = default;

  // The tab's record, caption and hint name the file.
  virtual void SetTabFilename(int TabIndex, const std::string& Filename) = 0;
  virtual void NewTab1Click() = 0;
  virtual void ClearNetworkTab(int TabIndex) = 0;
};

}  // namespace corvane
