#pragma once

// A shipped example with one value edited, as a file from elsewhere would
// hold it, and what the Calculate command does with it: refuses it before
// the solve, or reaches the solve.

#include <functional>
#include <string>
#include <vector>

#include "network/calculate_command.h"
#include "network/network.h"

namespace corvane::testing {

// The example (a path below the source tree's data folder) loaded, edited,
// written with the system file writer and read back into `network`.
void LoadEditedExample(const char* example, const std::function<void(TNetwork&)>& edit, TNetwork& network);
// The example loaded into `network` and edited there, with no file between:
// for values the system file's reader refuses, which only a network held in
// memory can hold.
void EditLoadedExample(const char* example, const std::function<void(TNetwork&)>& edit, TNetwork& network);

// The Calculate command refuses the network before anything is worked out
// from it: one information box with `message`, the view sent to the pipe or
// node, no log line, no solve.
void ExpectRefusedBeforeTheSolve(TNetwork& network, const std::string& message, int zoomToPipeId, int zoomToNodeId);

// The Calculate command reaches the solve, every question answered.
void ExpectReachesTheSolve(TNetwork& network);

// The Calculate command run through the solve, every question answered; the
// lines of its log in `logLines` when given.
TCalculateResult CalculateAnsweringEverything(TNetwork& network, std::vector<std::string>* logLines = nullptr);

}  // namespace corvane::testing
