/*
 * Helpers that load an example system, change it and see whether the calculate command refuses it
 * or goes on to the solver. The edit is either saved and loaded again in memory or applied
 * directly to the loaded network. The solver is then replaced by a function that fails the test or
 * records the call, so these checks need no real solution. Another helper tries edge values on one
 * field and checks the wording of the complaints.
 */
#include "edited_examples.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engineering/binary_stream.h"
#include "network/calculate_command.h"
#include "network/item_value_checks.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {

// Edits a first network, writes it to bytes and loads those into the caller's, so the test sees
// the edit as it comes back from storage. The result goes through a parameter because ASSERT_TRUE
// needs a function returning void.
void LoadEditedExample(const char* example, const std::function<void(TNetwork&)>& edit, TNetwork& network) {
  TNetwork shipped;
  TScriptedPrompt quiet;
  std::string error;
  ASSERT_TRUE(shipped.LoadSystemFile(std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / example, quiet, &error)) << error;
  edit(shipped);
  TBinaryWriter writer;
  shipped.Save(writer);
  TBinaryReader reader(writer.Bytes());
  ASSERT_TRUE(network.Load(reader, quiet));
}

// Skips the save and load, so the network keeps the edit exactly as made, even a value that
// storing might alter.
void EditLoadedExample(const char* example, const std::function<void(TNetwork&)>& edit, TNetwork& network) {
  TScriptedPrompt quiet;
  std::string error;
  ASSERT_TRUE(network.LoadSystemFile(std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / example, quiet, &error)) << error;
  edit(network);
}

void ExpectRefusedBeforeTheSolve(TNetwork& network, const std::string& message, int zoomToPipeId, int zoomToNodeId) {
  TProgramTables tables;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, message);
  TRecordingLog log;
  TRecordingLog privateLog;
  TCalculateOptions options;
  // Takes the solver's place and fails the test if called, which proves that the refusal came
  // first.
  options.Solve = [](TNetwork&, bool&, bool&, ILogSink&, ILogSink&, IPrompt&) { ADD_FAILURE() << "solved"; };
  const TCalculateResult result = RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr, options);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Refused);
  EXPECT_EQ(result.MessageString, message);
  EXPECT_EQ(result.ZoomToPipeId, zoomToPipeId);
  EXPECT_EQ(result.ZoomToNodeId, zoomToNodeId);
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty log.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
}

void ExpectReachesTheSolve(TNetwork& network) {
  TProgramTables tables;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  TRecordingLog log;
  TRecordingLog privateLog;
  bool solveRan = false;
  TCalculateOptions options;
  // Notes the call and solves nothing, so the outcome below is checked only for not being Refused.
  options.Solve = [&](TNetwork&, bool&, bool&, ILogSink&, ILogSink&, IPrompt&) { solveRan = true; };
  const TCalculateResult result = RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr, options);
  EXPECT_TRUE(solveRan) << result.MessageString;
  EXPECT_NE(result.Outcome, TCalculateOutcome::Refused);
}

void ExpectEditedExampleRefused(const TEditedRefusal& Case) {
  TNetwork network;
  if (Case.heldInMemory) {
    EditLoadedExample(Case.example, Case.edit, network);
  } else {
    LoadEditedExample(Case.example, Case.edit, network);
  }
  ExpectRefusedBeforeTheSolve(network, Case.message, Case.zoomToPipeId, Case.zoomToNodeId);
}

void ExpectEditedExampleReachesTheSolve(const TEditedAcceptance& Case) {
  TNetwork network;
  LoadEditedExample(Case.example, Case.edit, network);
  ExpectReachesTheSolve(network);
}

void ExpectEveryEdgeNamed(const TEditedField& Field, std::span<const double> Edges, bool ZonesAndSystemNamed) {
  for (const double value : Edges) {
    // A new network for each value, so complaints about one edge cannot carry over to the next.
    TNetwork network;
    LoadEditedExample(
        Field.example, [](TNetwork&) {}, network);
    Field.set(network, value);
    CheckItemValues(network, [&](int PipeId, int NodeId, const std::string& Message) {
      // The comma ends the number: for pipe 1 the text must start with "Pipe 1, ", which "Pipe 12,
      // " does not. A value that draws no complaint passes.
      const bool named = (PipeId > 0 && Message.starts_with("Pipe " + std::to_string(PipeId) + ", ")) ||
                         (NodeId > 0 && Message.starts_with("Node " + std::to_string(NodeId) + ", ")) ||
                         (ZonesAndSystemNamed && PipeId > 0 && Message.starts_with("Fluid zone ")) ||
                         (ZonesAndSystemNamed && PipeId == 0 && NodeId == 0 && Message.starts_with("The "));
      EXPECT_TRUE(named) << value << ": " << Message;
      for (const char* raw : {"nan", "NaN", "inf", "INF", "Inf"}) {
        EXPECT_EQ(Message.find(std::string(" ") + raw), std::string::npos) << value << ": " << Message;
      }
    });
  }
}

// Passes no options, so no substitute solver is set. The log lines are optional and replace
// whatever the vector held.
TCalculateResult CalculateAnsweringEverything(TNetwork& network, std::vector<std::string>* logLines) {
  TProgramTables tables;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  TRecordingLog log;
  TRecordingLog privateLog;
  const TCalculateResult result = RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr);
  if (logLines != nullptr) *logLines = log.Lines();
  return result;
}

}  // namespace corvane::testing
