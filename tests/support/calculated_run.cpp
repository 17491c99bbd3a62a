/*
 * Runs the Calculate command with a scripted prompt in place of a user, then gathers its result,
 * its log lines and the questions asked into one value that tests can compare.
 */
#include "support/calculated_run.h"

#include <algorithm>

#include "network/model_questions.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {

TCalculatedRun CalculateAsTheBatchAnswers(TNetwork& network) {
  TProgramTables tables;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  prompt.AnswerNoContaining = {kRelaxLoopBalanceQuestion, kRelaxFlowBalanceQuestion};
  TMemoryLog log;
  TMemoryLog privateLog;
  TCalculatedRun run;
  run.Result = RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr, TCalculateOptions{});
  run.Log = log.Lines();
  for (const TPromptRequest& asked : prompt.Asked()) run.Questions.push_back(asked.Text);
  return run;
}

// Compares whole lines: a part of a line, or a different case, does not match.
bool LogHolds(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

}  // namespace corvane::testing
