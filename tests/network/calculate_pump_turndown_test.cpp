// The Calculate command with a pump curve that does not turn down and that no
// final flow value can make turn down: nothing is offered that would spoil
// the curve, the person is told why, and the system is solved on the curve as
// it was entered when the person goes on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "network/calculate_command.h"
#include "network/model_questions.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TRecordingLog;
using testing::TScriptedPrompt;

struct TKeptCurveCase {
  const char* name;
  double lastHead_m;
};

class CalculateKeepsACurveNoFinalFlowTurnsDown : public ::testing::TestWithParam<TKeptCurveCase> {};

TEST_P(CalculateKeepsACurveNoFinalFlowTurnsDown, SaysWhyAndSolvesOnTheCurveEntered) {
  const TKeptCurveCase& c = GetParam();
  TNetwork network;
  testing::BuildPumpLiftLine(network, c.lastHead_m);
  const TPumpPoints entered = network.GetPipe(1).Pump->PumpPoints;
  TScriptedPrompt prompt;
  TRecordingLog log;
  TRecordingLog privateLog;
  const std::string kept =
      "The pump Lift cannot be updated automatically: its head does not fall from point 5 to point 6, so no final "
      "flow value can make its curve turn 'down'.";
  prompt.ExpectContaining(TMsgDlgType::mtWarning, "Nominal Size Data was not loaded on start up.");
  prompt.Expect(TMsgDlgType::mtInformation,
                "The system contains at least one pump with a curve that does not 'turn down' through the last 3 "
                "points. This is not recommended since it can lead to convergence issues when calculating the "
                "system results. \r\rIf extrapolation past the end of the pump curve occurs, then if it turns "
                "upwards, it may be possible to find a higher flow rate where the pump head starts to become larger "
                "and positive again (and pump head should always decrease as flow rate increases).\r\rPipe 1 "
                "contains such a pump. " +
                    kept +
                    " \r\rNo automatic update of the final flow value is offered: it would not produce a curve that "
                    "turns 'downwards'. The pump curves are kept as they are; the Results Log gives the reason for "
                    "each pump found. You should consider amending the last points of the curve so that the head "
                    "keeps falling through them.");
  prompt.Expect(TMsgDlgType::mtConfirmation, kContinueToSolveQuestion, TModalResult::mrYes);
  const TCalculateResult result = RunCalculateCommand(network, TProgramTables{}, prompt, log, privateLog, nullptr, {});
  EXPECT_TRUE(prompt.AllAnswered());
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved) << result.MessageString;
  EXPECT_EQ(network.GetPipe(1).Pump->PumpPoints, entered);
  const std::vector<std::string>& lines = log.Lines();
  const auto found = std::find(lines.begin(), lines.end(),
                               ">>> Pipe 1: found pump with a flow versus head curve that does not 'turn down' "
                               "through the last 3 points. ");
  ASSERT_NE(found, lines.end());
  ASSERT_NE(found + 1, lines.end());
  EXPECT_EQ(*(found + 1), kept);
  // The duty lies on the last segment of the curve as it was entered.
  const double flow_m3s = network.GetPipe(1).FlowUncompressed_m3s;
  EXPECT_GT(flow_m3s, 0.020);
  EXPECT_LT(flow_m3s, 0.025);
}

INSTANTIATE_TEST_SUITE_P(LastSegments, CalculateKeepsACurveNoFinalFlowTurnsDown,
                         ::testing::Values(TKeptCurveCase{"Flat", 37.5}, TKeptCurveCase{"Rising", 37.6}),
                         [](const ::testing::TestParamInfo<TKeptCurveCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane
