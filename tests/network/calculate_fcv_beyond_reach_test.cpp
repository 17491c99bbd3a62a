// An FCV whose set flow no pressure can deliver, through the Calculate
// command: the log names the FCV and its setting, not the pressure valve or
// pump whose flow the impossible setting reverses.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "network/calculate_command.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TRecordingLog;
using testing::TScriptedPrompt;

const std::filesystem::path kFlowSettingData = CORVANE_SOURCE_DATA_DIR;
// Pipe 8 "FCV" carries FCV-1 (8 l/s); pipe 6 the BPV "PSV-1" downstream.
constexpr const char* kFlowSettingControlValves = "ExampleSystems/General_ControlValves.cvn";

// ---- A set flow no pressure can deliver ----

struct TFlowSettingCase {
  const char* name;
  double setFlow_m3s;
  TMethodOfSolution method;
  std::string setting;  // the setting as the log shows it
};

class CalculateNamesAnFcvBeyondReach : public ::testing::TestWithParam<TFlowSettingCase> {};

TEST_P(CalculateNamesAnFcvBeyondReach, NotTheValveItReverses) {
  const TFlowSettingCase& c = GetParam();
  TNetwork network;
  TScriptedPrompt quiet;
  ASSERT_TRUE(network.LoadSystemFile(kFlowSettingData / kFlowSettingControlValves, quiet));
  TFlowControl& valve = network.GetPipe(8).FlowControl;
  ASSERT_EQ(valve.ControlType, TControlType::FCV);
  ASSERT_EQ(valve.Name, "FCV-1");
  valve.FlowControl_m3s = c.setFlow_m3s;
  TCalculateOptions options;
  options.MethodOfSolution = c.method;
  TProgramTables tables;
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtWarning, "Cannot automatically check and update fitting sizes.");
  TRecordingLog log;
  TRecordingLog privateLog;
  const TCalculateResult result = RunCalculateCommand(network, tables, prompt, log, privateLog, nullptr, options);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::NotSolved);
  const std::vector<std::string>& lines = log.Lines();
  const std::vector<std::string> named = {
      "The pressure upstream of the FCV on pipe 8 (FCV-1) would have to be at or below absolute zero to deliver the "
      "FCV flow setting.",
      "In practice the FCV would pass less than its setting.", "This scenario is not automatically re-calculated.",
      "Remove the Pipe/FCV or decrease the FCV flow setting from " + c.setting + "."};
  EXPECT_NE(std::search(lines.begin(), lines.end(), named.begin(), named.end()), lines.end());
  for (const std::string& line : lines) EXPECT_EQ(line.find("BPV"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateNamesAnFcvBeyondReach,
    ::testing::Values(
        // The largest set flow the valve's entry takes: 999999 l/s.
        TFlowSettingCase{"LargestEntryAccurate", 999.999, TMethodOfSolution::LinearTheoryThenNewton,
                         "999999.000 l/sec"},
        TFlowSettingCase{"LargestEntryLinear", 999.999, TMethodOfSolution::LinearTheoryOnly, "999999.000 l/sec"},
        TFlowSettingCase{"HalfACubicMetre", 0.5, TMethodOfSolution::LinearTheoryThenNewton, "500.000 l/sec"}),
    [](const ::testing::TestParamInfo<TFlowSettingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane
