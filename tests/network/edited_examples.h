#pragma once

// A shipped example with one value edited, as a file from elsewhere would
// hold it, and what the Calculate command does with it: refuses it before
// the solve, or reaches the solve.

#include <gtest/gtest.h>

#include <functional>
#include <span>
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

// A shipped example with one value edited that the Calculate command refuses
// before the solve: the refusal's message and the pipe or node the view is
// sent to.
struct TEditedRefusal {
  const char* name;
  const char* example;
  void (*edit)(TNetwork& network);
  std::string message;
  int zoomToPipeId;
  int zoomToNodeId;
  // The system file's reader refuses the value, says something of it at
  // open, or works it out again: the network is edited as it is held, without
  // a file between.
  bool heldInMemory = false;
};
// The example edited (through the system file unless held in memory), and
// the Calculate command's refusal of it.
void ExpectEditedExampleRefused(const TEditedRefusal& Case);

// A shipped example with one value edited that reaches the solve.
struct TEditedAcceptance {
  const char* name;
  const char* example;
  void (*edit)(TNetwork& network);
};
void ExpectEditedExampleReachesTheSolve(const TEditedAcceptance& Case);

// One value of a shipped example that the checks before a solve read, set in
// memory to each of the edges of a number.
struct TEditedField {
  const char* name;
  const char* example;
  void (*set)(TNetwork& network, double value);
};
// The field set to each of Edges: each check either passes it or refuses it
// naming the item (a pipe or a node by its id; with ZonesAndSystemNamed also
// a fluid zone at its pipe and a setting of the system), and no refusal
// writes out a value that is not a number or infinite.
void ExpectEveryEdgeNamed(const TEditedField& Field, std::span<const double> Edges, bool ZonesAndSystemNamed);

// A case's name as the test's name.
template <typename TCase>
std::string CaseName(const ::testing::TestParamInfo<TCase>& Info) {
  return Info.param.name;
}

// The Calculate command run through the solve, every question answered; the
// lines of its log in `logLines` when given.
TCalculateResult CalculateAnsweringEverything(TNetwork& network, std::vector<std::string>* logLines = nullptr);

}  // namespace corvane::testing
