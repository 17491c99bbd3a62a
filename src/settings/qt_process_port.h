#pragma once

// The process port of the program: QProcess, no shell between.

#include <string>
#include <vector>

#include "engineering/process_port.h"

namespace corvane {

class TQtProcessPort : public IProcessPort {
 public:
  // WaitMilliseconds: how long Run waits for the program to end; one still
  // running then is left to run (a mail program that stays open).
  explicit TQtProcessPort(int WaitMilliseconds = 15000) : wait_(WaitMilliseconds) {}
  TProcessOutcome Run(const std::string& Program, const std::vector<std::string>& Arguments) override;

 private:
  int wait_;
};

}  // namespace corvane
