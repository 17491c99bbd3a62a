#pragma once

// A process port that records the programs it is asked to run and answers
// from a script: the next scripted outcome, else Outcome.

#include <deque>
#include <string>
#include <vector>

#include "engineering/process_port.h"

namespace corvane::testing {

class TRecordingProcess : public IProcessPort {
 public:
  TProcessOutcome Run(const std::string& Program, const std::vector<std::string>& Arguments) override {
    Programs.push_back(Program);
    ArgumentLists.push_back(Arguments);
    if (Answers.empty()) return Outcome;
    TProcessOutcome answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  // A program that ran and ended well, saying nothing.
  TProcessOutcome Outcome{true, true, 0, {}};
  std::deque<TProcessOutcome> Answers;
  std::vector<std::string> Programs;
  std::vector<std::vector<std::string>> ArgumentLists;
};

// The desktop's answer to "xdg-mime query default TYPE": the program that
// opens the type, or nothing.
inline TProcessOutcome DesktopHandlerAnswer(const std::string& handler) {
  return TProcessOutcome{true, true, 0, handler.empty() ? std::string("\n") : handler + "\n"};
}

}  // namespace corvane::testing
