#pragma once

// What the controllers ask of the main window itself: its caption, the
// defaults file read into a tab's network, and the handler of an error that
// escaped a command. The main window implements it.

#include <string>

namespace corvane {

class IMainWindowFrame {
 public:
  virtual ~IMainWindowFrame() = default;

  // The title, then " - " and the file name when there is one.
  virtual void UpdateCaption() = 0;
  // The defaults file read into network TheNetworkIndex (1..4), else into
  // the current network.
  virtual void LoadDefaultConfigFromFile(int TheNetworkIndex) = 0;
  // Stops the autosave, shows the error, offers the crash backup and closes
  // the window through the close query.
  virtual void GlobalExceptionHandler(const std::string& ErrorMessage) = 0;
};

}  // namespace corvane
