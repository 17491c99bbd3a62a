#pragma once

// Starting another program and hearing how it ended. The program runs one
// through Qt; tests hand in a recording port.

#include <string>
#include <vector>

namespace corvane {

struct TProcessOutcome {
  bool Started = false;   // false: the program could not be started (missing, not executable)
  bool Finished = false;  // false: still running when the wait ended (left to run)
  int ExitStatus = -1;    // the exit status of a program that finished normally; -1 for a crash
  std::string Output;     // what a program that finished wrote to its standard output
};

class IProcessPort {
 public:
  virtual ~IProcessPort() = default;
  // Runs Program with Arguments (no shell between), waiting a short while for it to end.
  virtual TProcessOutcome Run(const std::string& Program, const std::vector<std::string>& Arguments) = 0;
};

}  // namespace corvane
