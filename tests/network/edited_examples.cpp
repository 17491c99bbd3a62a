#include "edited_examples.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engineering/binary_stream.h"
#include "network/calculate_command.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {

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
  options.Solve = [](TNetwork&, bool&, bool&, ILogSink&, ILogSink&, IPrompt&) { ADD_FAILURE() << "solved"; };
  const TCalculateResult result = RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr, options);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Refused);
  EXPECT_EQ(result.MessageString, message);
  EXPECT_EQ(result.ZoomToPipeId, zoomToPipeId);
  EXPECT_EQ(result.ZoomToNodeId, zoomToNodeId);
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
  options.Solve = [&](TNetwork&, bool&, bool&, ILogSink&, ILogSink&, IPrompt&) { solveRan = true; };
  const TCalculateResult result = RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr, options);
  EXPECT_TRUE(solveRan) << result.MessageString;
  EXPECT_NE(result.Outcome, TCalculateOutcome::Refused);
}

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
