#pragma once

// The process port of the program: QProcess, no shell between.

#include <string>
#include <vector>

#include "engineering/process_port.h"

namespace corvane {

class TQtProcessPort : public IProcessPort {
 public:
  // How Run waits for the program to end: holding the thread, or in an event
  // loop that lets the windows paint (and keeps the person's input until the
  // wait is over).
  enum class TWaiting { Blocking, LetWindowsPaint };
  // WaitMilliseconds: how long Run waits for the program to end (once it
  // has started); one still running then is left to run (a mail program that
  // stays open).
  explicit TQtProcessPort(int WaitMilliseconds = 15000, TWaiting Waiting = TWaiting::Blocking)
      : wait_(WaitMilliseconds), waiting_(Waiting) {}
  TProcessOutcome Run(const std::string& Program, const std::vector<std::string>& Arguments) override;

 private:
  int wait_;
  TWaiting waiting_;
};

}  // namespace corvane
