#pragma once

// The Calculate command run on a network as the batch command answers it,
// with what it wrote and asked.

#include <string>
#include <vector>

#include "network/calculate_command.h"
#include "network/network.h"

namespace corvane::testing {

struct TCalculatedRun {
  TCalculateResult Result;
  std::vector<std::string> Log;
  // The text of every question asked, in order.
  std::vector<std::string> Questions;
};

// Every question answered Yes (or OK) but the offers to relax a balance the
// solve could not meet, which get No; no program tables.
TCalculatedRun CalculateAsTheBatchAnswers(TNetwork& network);

// Whether the log holds the line.
bool LogHolds(const std::vector<std::string>& log, const std::string& line);

}  // namespace corvane::testing
