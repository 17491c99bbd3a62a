// The Calculate command with a pump curve that does not turn down. Where no
// final flow value can make it turn down, or none that shows above the flow
// of the point before, nothing is offered that would spoil the curve, the
// person is told why, and the system is solved on the curve as it was entered
// when the person goes on. Where the last point is moved, the solve reads the
// pump's efficiency and NPSHr from the curves as they were entered.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "edited_examples.h"
#include "engineering/string_grid.h"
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

// The pump P-101 of a shipped example (points 1 to 6 at 0, 5, ... 25 l/s of
// water of 998 kg/m³; heads 52, 51, 48.5, 44, 37.5 and 29 m; efficiencies of
// points 2 to 6 42, 63, 74, 75 and 66 %; NPSHr 1.4, 1.6, 2.0, 2.7, 3.6 and
// 4.9 m) with its last head 37.5 m less a fall, so that its curve turns up.
// The offer moves point 6 to 20 + 0.99 x 5 / 6.5 x fall l/s (the slope of
// 6.5 m over the 5 l/s before point 5). The curves of efficiency and NPSHr
// through points 4, 5 and 6 as entered are, in l/s,
//   E(q) = 74 + 0.2 (q - 15) - 0.2 (q - 15)(q - 20) %, highest 75.8 % at 18 l/s,
//   N(q) = 2.7 + 0.18 (q - 15) + 0.008 (q - 15)(q - 20) m,
// which point 6 takes at its new flow, so that the curves are as entered
// from point 4 on and the solve reads the pump's efficiency and NPSHr from
// them.
constexpr const char* kTurnDownExample = "ExampleSystems/Common_PumpedTankTransfer.cvn";
constexpr int kTurnDownPipe = 2;

double EnteredEfficiency(double q_ls) { return 74 + 0.2 * (q_ls - 15) - 0.2 * (q_ls - 15) * (q_ls - 20); }
double EnteredNPSHr(double q_ls) { return 2.7 + 0.18 * (q_ls - 15) + 0.008 * (q_ls - 15) * (q_ls - 20); }

struct TFallCase {
  const char* name;
  double fall_m;
  const char* movedTo;     // the flow of point 6 the offer gives; nullptr: the pump is named instead
  const char* efficiency;  // the pumps results table's efficiency, NPSHr and power
  const char* npshr;
  const char* power;
};

class CalculateTurnsDownALastHeadThatFalls : public ::testing::TestWithParam<TFallCase> {};

TEST_P(CalculateTurnsDownALastHeadThatFalls, WithinTheResolutionShownAndTheCurveEntered) {
  const TFallCase& c = GetParam();
  TNetwork network;
  testing::LoadEditedExample(
      kTurnDownExample,
      [&](TNetwork& n) {
        TPump& pump = *n.GetPipe(kTurnDownPipe).Pump;
        pump.PumpPoints.Points[6].Head_mHd = pump.BaseDataPumpPoints.Points[6].Head_mHd = 37.5 - c.fall_m;
      },
      network);
  const TPumpPoints entered = network.GetPipe(kTurnDownPipe).Pump->PumpPoints;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  TRecordingLog log;
  TRecordingLog privateLog;
  const TCalculateResult result = RunCalculateCommand(network, TProgramTables{}, prompt, log, privateLog, nullptr, {});
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved) << result.MessageString;
  std::vector<std::string> asked;
  for (const TPromptRequest& request : prompt.Asked()) asked.push_back(request.Text);
  const auto askedContaining = [&](const std::string& fragment) {
    return std::ranges::count_if(asked, [&](const std::string& text) { return text.find(fragment) != text.npos; });
  };
  const TPump& pump = *network.GetPipe(kTurnDownPipe).Pump;
  const TPumpCurvePoint& last = pump.PumpPoints.Points[6];
  if (c.movedTo == nullptr) {
    EXPECT_EQ(askedContaining("The pump P-101 cannot be updated automatically: its head falls so little from point 5 "
                              "to point 6 that no final flow value shown above that of point 5 makes its curve turn "
                              "'down'. \r\rNo automatic update of the final flow value is offered"),
              1);
    EXPECT_EQ(askedContaining("Where possible"), 0);
    EXPECT_EQ(pump.PumpPoints, entered);
  } else {
    const std::string flow = std::string(c.movedTo) + " l/sec";
    EXPECT_EQ(
        askedContaining("the max permitted flow to ensure the curve 'turns down' is " + flow + " \r\rWhere possible"),
        1);
    EXPECT_EQ(askedContaining("Pipe 2, pump point 6 set to " + flow + " \r"), 1);
    const double q_ls = 20 + 0.99 * 5 / 6.5 * c.fall_m;
    EXPECT_NEAR(last.Flow_m3s * 1000, q_ls, 1e-9);
    EXPECT_DOUBLE_EQ(last.Head_mHd, 37.5 - c.fall_m);
    EXPECT_NEAR(last.EfficiencyPercent, EnteredEfficiency(q_ls), 1e-9);
    EXPECT_NEAR(last.NPSHr_mHd, EnteredNPSHr(q_ls), 1e-9);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(pump.PumpPoints.Points[i], entered.Points[i]) << i;
  }
  // The duty, between points 4 and 5, read from the curves as entered.
  const TPipe& pipe = network.GetPipe(kTurnDownPipe);
  const double q_ls = pipe.FlowUncompressed_m3s * 1000;
  EXPECT_GT(q_ls, 15);
  EXPECT_LT(q_ls, 20);
  const double density = network.ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3;
  const double efficiency = pump.calcPumpEfficiency(pipe.FlowUncompressed_m3s, density);
  EXPECT_NEAR(efficiency, EnteredEfficiency(q_ls), 1e-9);
  EXPECT_NEAR(pipe.PumpNPSHr_mHd_Fluid, EnteredNPSHr(q_ls), 1e-9);
  // Within what the curves as entered give over their points (E(q) rises
  // above point 5's 75 % between points 4 and 5).
  EXPECT_GE(efficiency, 42);
  EXPECT_LE(efficiency, 75.8);
  EXPECT_GE(pipe.PumpNPSHr_mHd_Fluid, 1.4);
  EXPECT_LE(pipe.PumpNPSHr_mHd_Fluid, 4.9);
  TStringGrid grid(16, 0);
  int finish = 0;
  network.PopulateStringGridPumpResults(grid, 0, finish, false);
  EXPECT_EQ(grid.Cells(0, 2), "2");
  EXPECT_EQ(grid.Cells(11, 2), c.npshr);
  EXPECT_EQ(grid.Cells(13, 2), c.efficiency);
  EXPECT_EQ(grid.Cells(14, 2), c.power);
}

INSTANTIATE_TEST_SUITE_P(Falls, CalculateTurnsDownALastHeadThatFalls,
                         ::testing::Values(TFallCase{"Of0_0004m", 0.0004, nullptr, "74.90", "2.830", "8.7949"},
                                           TFallCase{"Of0_001m", 0.001, "20.001", "75.03", "2.854", "8.9248"},
                                           TFallCase{"Of0_01m", 0.01, "20.008", "75.03", "2.854", "8.9248"},
                                           TFallCase{"Of0_05m", 0.05, "20.038", "75.03", "2.854", "8.9248"},
                                           TFallCase{"Of0_1m", 0.1, "20.076", "75.03", "2.854", "8.9247"},
                                           TFallCase{"Of0_5m", 0.5, "20.381", "75.03", "2.854", "8.9246"},
                                           TFallCase{"Of1_5m", 1.5, "21.142", "75.03", "2.854", "8.9242"}),
                         [](const ::testing::TestParamInfo<TFallCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane
