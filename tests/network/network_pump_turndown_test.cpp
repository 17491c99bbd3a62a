// Pump curves that turn up through their last three points: found before a
// solve, explained, and on request pulled back so that they turn down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "network/network.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::NaturalGas;
using testing::TNetworkBuilder;
using testing::TRecordingLog;
using testing::TScriptedPrompt;
using Lines = std::vector<std::string>;

// With 1000 kg/m³, a flow in kg/s divided by 1000 is the flow in m³/s, which keeps the expected
// figures easy to check: 24.95 kg/s is 0.02495 m³/s, and times 3600 that is 89.82 m³/hour.
constexpr double kDensity = 1000.0;

// Head falls 5 m over the first 10 kg/s, 10 m over the next, then only 5 m
// over the last 10 kg/s: the curve flattens, so it turns up. With the slope
// of the second step (1 m per kg/s), the last head is reached at 20 + 5 / 1 =
// 25 kg/s; 99 % of that reach gives 24.95 kg/s, 89.820 m³/hour in water of
// 1000 kg/m³ (worked by hand).
void SetCurveEndingAt(TPump& pump, double lastHead_m) {
  pump.PumpType = TPumpType::PumpFixedSpeed;
  pump.PumpPoints.FlowDisplayUnit = unt_m3_hour;
  // Setting the count to 0 lets the points be added from the start again. The tests rely on this
  // when they give a pump from BuildPumpLine a second curve: the new points replace the old ones
  // and don't follow them.
  pump.PumpPoints.PointsCount = 0;
  const double flows_kgs[] = {0, 10, 20, 30};
  const double heads_m[] = {50, 45, 35, lastHead_m};
  for (int i = 0; i < 4; ++i) {
    // The flow goes in as m³/s together with the density, so the point can hold both flows. The
    // points are counted from 1, which makes Points[4] the last of the four.
    pump.AddPumpCurvePointFlowm3s(flows_kgs[i] / kDensity, heads_m[i], 0, -1, kDensity);
  }
}

// From 35 to 30 m over 10 kg/s is a slope of 0.5 m per kg/s, half that of the step before, so the
// curve flattens and counts as turning up.
void SetTurningUpCurve(TPump& pump) { SetCurveEndingAt(pump, 30); }

// Tank -> joints -> end pressure through `pipes` pipes; every pipe listed in
// `pumped` carries a curve pump that turns up.
void BuildPumpLine(TNetwork& network, int pipes, const std::vector<int>& pumped) {
  TNetworkBuilder b(network);
  // The zone has to have the density with which the curve points are converted. Otherwise the
  // flows in m³/hour would no longer fit the expected texts.
  network.ZoneFluid(1).density_kgs_m3 = kDensity;
  network.ZoneFluid(1).pressure_bar_g = 0;
  network.ZoneFluid(1).degrees_K = 288.15;
  int previous = b.Tank(100, 100);
  for (int i = 1; i <= pipes; ++i) {
    // The last node is an end pressure and the ones before it are joints, so the pipes form a
    // single line numbered from 1. With one pipe, the tank leads straight to the end pressure.
    const int next = i == pipes ? b.EndPressure(100 + 200 * i, 100) : b.Joint(100 + 200 * i, 100);
    b.Pipe(previous, next);
    previous = next;
  }
  // The ids must lie between 1 and `pipes`. Count and in-use flag are both set, because a pump
  // outside the calculation is not checked.
  for (const int id : pumped) {
    TPipe& pipe = network.GetPipe(id);
    pipe.PumpCount = 1;
    pipe.PumpUseInCalc = true;
    SetTurningUpCurve(*pipe.Pump);
  }
}

// Used twice: as part of the question box and as a line of its own in the log.
const std::string kExtrapolation =
    "If extrapolation past the end of the pump curve occurs, then if it turns upwards, it may be possible to find a "
    "higher flow rate where the pump head starts to become larger and positive again (and pump head should always "
    "decrease as flow rate increases).";
// This string is built from kExtrapolation, and kPipe1Found is built from this one. Such constants
// are initialised in the order in which they stand in the file, so each has to come after the ones
// it uses.
const std::string kFoundIntro =
    "The system contains at least one pump with a curve that does not 'turn down' through the last 3 points. This is "
    "not recommended since it can lead to convergence issues when calculating the system results. \r\r" +
    kExtrapolation + "\r\r";
// The last question of every run that finds a turning curve, whether or not an update was offered
// or made. The answer to it decides the result.
const std::string kContinue = "Do you want to continue, to try and solve the system?\r\r";
// The first pump found, on pipe 1, with the curve of SetTurningUpCurve.
const std::string kPipe1Found = kFoundIntro +
                                "Pipe 1 contains such a pump. For the last pump head value on the curve, the max "
                                "permitted flow to ensure the curve 'turns down' is 89.820 m³/hour \r\r";
// Has no line breaks at its end, as it can close a box. A test that puts the text on predicted
// data after it adds the \r\r itself.
const std::string kNoUpdateOffered =
    "No automatic update of the final flow value is offered: it would not produce a curve that turns 'downwards'. "
    "The pump curves are kept as they are; the Results Log gives the reason for each pump found. You should consider "
    "amending the last points of the curve so that the head keeps falling through them.";
const std::string kPredictedExplanation =
    "The pump curve points are predicted from the pump base data, therefore it is not possible to offer an automatic "
    "update of the predicted points to produce a curve that turns 'downwards'. You should consider updating the pump "
    "curve base data or updating the predicted curve by adjusting the min and max impeller curvature (via the Adjust "
    "Pump Model button in Graph Options).";

// A speed other than the base speed: the pump runs on predicted data.
void RunOnPredictedData(TPump& pump) {
  // The pump counts as running on predicted data because 1200 differs from 1450 rpm. An impeller
  // diameter that differs from the base diameter has the same effect and is used in the last test.
  pump.BaseDataSpeed_rpm = 1450;
  pump.Speed_rpm = 1200;
}

// The starting values are ones the check wouldn't give by itself, so a test can see which outputs
// were written. The message has to be cleared to an empty text, while a zoom id still at -7 means
// that no pump was found.
struct TPumpCurveCheck {
  bool NetworkOk = false;
  std::string Message = "not cleared";
  int ZoomToPipeId = -7;
};

// Passes the fields as output arguments and returns them together, so a test can judge all three
// after one call.
TPumpCurveCheck CheckPumpCurves(TNetwork& network, TRecordingLog& log, TScriptedPrompt& prompt) {
  TPumpCurveCheck c;
  network.IsNetworkOkForPumpCurves(c.NetworkOk, c.Message, c.ZoomToPipeId, log, prompt);
  return c;
}

// Asks the pump directly, apart from the boxes and the log. The largest permitted flow that comes
// with the answer isn't needed here and is dropped.
bool TurnsUp(const TPump& pump) {
  bool turningUp = false;
  double maxFlow = 0;
  pump.CheckIfPumpCurveTurningUp(turningUp, maxFlow);
  return turningUp;
}

TEST(IsNetworkOkForPumpCurves, WithoutATurningCurveNothingIsSaid) {
  TNetwork network;
  BuildPumpLine(network, 3, {1, 2, 3});
  // All three pumps hold points that turn up, but none of these curves is used: fixed flow and
  // fixed head pumps don't run on them, and the pump on pipe 3 is out of the calculation.
  network.GetPipe(1).Pump->PumpType = TPumpType::PumpFixedFlow;
  network.GetPipe(2).Pump->PumpType = TPumpType::PumpFixedHead;
  network.GetPipe(3).PumpUseInCalc = false;
  TRecordingLog log;
  TScriptedPrompt prompt;
  const TPumpCurveCheck c = CheckPumpCurves(network, log, prompt);
  EXPECT_TRUE(c.NetworkOk);
  EXPECT_EQ(c.Message, "");
  // The zoom id is written only when a pump is found, so a caller must not take it as set after a
  // clean result.
  EXPECT_EQ(c.ZoomToPipeId, -7);
  EXPECT_EQ(log.Count(), 0u);
}

TEST(IsNetworkOkForPumpCurves, UpdatesTheLastPointWhenAskedAndGoesOn) {
  TNetwork network;
  BuildPumpLine(network, 3, {2});
  TRecordingLog log;
  TScriptedPrompt prompt;
  // Three boxes in a fixed order: the offer to update, the report of what was changed, and the
  // question whether to go on. A yes to the update doesn't answer the last one.
  prompt.Expect(TMsgDlgType::mtConfirmation,
                kFoundIntro +
                    "Pipe 2 contains such a pump. For the last pump head value on the curve, the max permitted flow to "
                    "ensure the curve 'turns down' is 89.820 m³/hour \r\rWhere possible, do you want to automatically "
                    "update the final flow value for each pump to produce a curve that turns 'downwards'?\r\r",
                TModalResult::mrYes);
  prompt.Expect(TMsgDlgType::mtInformation,
                "Update pumps to ensure curve 'turns down' through final point:\r\rPipe 2, pump point 4 set to 89.820 "
                "m³/hour \r");
  prompt.Expect(TMsgDlgType::mtConfirmation, kContinue, TModalResult::mrYes);
  const TPumpCurveCheck c = CheckPumpCurves(network, log, prompt);
  EXPECT_TRUE(c.NetworkOk);
  EXPECT_EQ(c.Message, "");
  // The pipe is still given although its curve has been put right and the network is accepted.
  EXPECT_EQ(c.ZoomToPipeId, 2);
  EXPECT_EQ(log.Lines(),
            (Lines{" ",
                   ">>> Pipe 2: found pump with a flow versus head curve that does not 'turn down' through the last 3 "
                   "points. ",
                   "For the last pump head value, the max permitted flow to ensure the curve 'turns down' is 89.820 "
                   "m³/hour",
                   " ", ">>> It is recommended that the curves be adjusted to 'turn down' through the last 3 points.",
                   kExtrapolation, " ", "Start auto update of pumps to ensure curve 'turns down' through final point:",
                   "Pipe 2, pump point 4 set to 89.820 m³/hour", " "}));
  const TPump& pump = *network.GetPipe(2).Pump;
  // Worked out as 20 + 0.99 × 5 = 24.95 kg/s. The last step now falls 5 m over 4.95 kg/s, about
  // 1.01 m per kg/s, which is just steeper than the 1 m per kg/s before it. Without the 0.99 the
  // two slopes would be equal.
  EXPECT_DOUBLE_EQ(pump.PumpPoints.Points[4].Flow_kgs, 24.95);
  // The point holds its flow in mass and in volume, and the update has to change both or they
  // would contradict each other.
  EXPECT_DOUBLE_EQ(pump.PumpPoints.Points[4].Flow_m3s, 0.02495);
  EXPECT_FALSE(TurnsUp(pump));
  // Only the flow of the last point is moved. The pump still gives its 30 m there, now at 0.02495
  // m³/s and no longer at 0.03.
  EXPECT_NEAR(pump.calcPumpHead_mHd_Fluid(0.02495, kDensity), 30.0, 1e-9);
}

TEST(IsNetworkOkForPumpCurves, NoAndNoStopsWithTheCurveUnchanged) {
  TNetwork network;
  BuildPumpLine(network, 2, {1, 2});
  TRecordingLog log;
  TScriptedPrompt prompt;
  // With two pumps found, the box describes the first, on pipe 1, while the zoom id ends at the
  // last, on pipe 2.
  prompt.ExpectContaining(TMsgDlgType::mtConfirmation, "Pipe 1 contains such a pump.", TModalResult::mrNo);
  prompt.Expect(TMsgDlgType::mtConfirmation, kContinue, TModalResult::mrNo);
  const TPumpCurveCheck c = CheckPumpCurves(network, log, prompt);
  EXPECT_FALSE(c.NetworkOk);
  // A refusal by the user comes back with an empty message, so a caller has to look at the result
  // and not at the text.
  EXPECT_EQ(c.Message, "");
  EXPECT_EQ(c.ZoomToPipeId, 2);  // the last one found
  EXPECT_TRUE(TurnsUp(*network.GetPipe(1).Pump));
  // Each pump found gives three lines: a blank one, the finding and the permitted flow. Four more
  // follow once: a blank line, the recommendation, the text on extrapolation and a closing blank
  // line. That makes 10 for two pumps.
  EXPECT_EQ(log.Count(), 2u * 3 + 4);
}

TEST(IsNetworkOkForPumpCurves, NoToTheUpdateYesToContinueSolvesWithTheOldCurve) {
  TNetwork network;
  BuildPumpLine(network, 1, {1});
  TRecordingLog log;
  TScriptedPrompt prompt;
  // Turning the update down doesn't end the check. The second answer alone decides, so the network
  // is accepted with a curve that still turns up.
  prompt.ExpectContaining(TMsgDlgType::mtConfirmation, "Where possible", TModalResult::mrNo);
  prompt.Expect(TMsgDlgType::mtConfirmation, kContinue, TModalResult::mrYes);
  EXPECT_TRUE(CheckPumpCurves(network, log, prompt).NetworkOk);
  EXPECT_TRUE(TurnsUp(*network.GetPipe(1).Pump));
}

TEST(IsNetworkOkForPumpCurves, PredictedCurvesAreOnlyExplained) {
  TNetwork network;
  BuildPumpLine(network, 1, {1});
  TPump& pump = *network.GetPipe(1).Pump;
  RunOnPredictedData(pump);
  TRecordingLog log;
  TScriptedPrompt prompt;
  // An information box and not a question, since there is nothing to choose: the points come from
  // the base data and can't be moved one by one. The permitted flow is stated all the same.
  prompt.Expect(TMsgDlgType::mtInformation, kPipe1Found + kPredictedExplanation);
  prompt.Expect(TMsgDlgType::mtConfirmation, kContinue, TModalResult::mrYes);
  EXPECT_TRUE(CheckPumpCurves(network, log, prompt).NetworkOk);
  EXPECT_TRUE(TurnsUp(pump));
}

// A running speed not given (0) predicts nothing from the base data: the
// pump runs on the curve it holds, whose last point the update may move.
TEST(IsNetworkOkForPumpCurves, APumpWithoutRunningSpeedRunsOnItsBaseData) {
  TNetwork network;
  BuildPumpLine(network, 1, {1});
  TPump& pump = *network.GetPipe(1).Pump;
  pump.BaseDataSpeed_rpm = 1450;
  pump.Speed_rpm = 0;
  // Stops the test here if the pump counts as running on predicted data. The boxes scripted below
  // would then be the wrong ones and the failures hard to read.
  ASSERT_TRUE(pump.isRunningOnBaseData());
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtConfirmation, "Where possible", TModalResult::mrYes);
  prompt.Expect(TMsgDlgType::mtInformation,
                "Update pumps to ensure curve 'turns down' through final point:\r\rPipe 1, pump point 4 set to 89.820 "
                "m³/hour \r");
  prompt.Expect(TMsgDlgType::mtConfirmation, kContinue, TModalResult::mrYes);
  EXPECT_TRUE(CheckPumpCurves(network, log, prompt).NetworkOk);
  EXPECT_FALSE(TurnsUp(pump));
  // The update moves the curve point only. The speed that was not given stays 0 and isn't filled
  // in from the base speed.
  EXPECT_EQ(pump.Speed_rpm, 0);
  EXPECT_EQ(pump.BaseDataSpeed_rpm, 1450);
}

TEST(IsNetworkOkForPumpCurves, GasSystemsSpeakOfCompressors) {
  TNetwork network;
  BuildPumpLine(network, 1, {1});
  TFluid gas = NaturalGas();
  gas.density_kgs_m3 = kDensity;  // keeps the flow text of the water case
  // Done after BuildPumpLine, because the copy replaces the water that it put into the zone. The
  // density is changed before the copy for the same reason.
  network.ZoneFluid(1).CopyFluid(gas);
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtConfirmation,
                          "Pipe 1 contains such a fan / blower / compressor. For the last fan / blower / compressor "
                          "head value on the curve",
                          TModalResult::mrNo);
  prompt.Expect(TMsgDlgType::mtConfirmation, kContinue, TModalResult::mrNo);
  EXPECT_FALSE(CheckPumpCurves(network, log, prompt).NetworkOk);
  EXPECT_EQ(log.Line(1),
            ">>> Pipe 1: found fan / blower / compressor with a flow versus head curve that does not 'turn down' "
            "through the last 3 points. ");
}

// The last of four points moved to the largest flow at which the curve turns
// down: 20 kg/s + 0.99 x the last fall in head over the slope before it (1 m
// per kg/s). A last head not below the one before gives no such flow; a fall
// of 0.00001 m gives 20.0000099 kg/s, 72.0000356 m³/hour, which the points
// grid shows as point 3's 72.0000 m³/hour; one of 0.0001 m gives 72.0003564
// m³/hour, which the grid shows as 72.0004 but the offer as point 3's 72.000
// m³/hour; one of 0.001 m gives 72.003564 m³/hour, shown as 72.004, and the
// move.
struct TLastHeadCase {
  // Becomes part of the test name, so it may hold only letters and digits and must differ from
  // case to case.
  const char* name;
  double lastHead_m;
  const char* why;  // why the curve is kept; nullptr: the update is offered
};

// Each case runs as a test of its own with a fresh network, so a curve moved in one can't affect
// another.
class TurnDownOfTheLastHead : public ::testing::TestWithParam<TLastHeadCase> {};

TEST_P(TurnDownOfTheLastHead, IsOfferedOnlyWhereAFinalFlowTurnsTheCurveDown) {
  const TLastHeadCase& c = GetParam();
  TNetwork network;
  BuildPumpLine(network, 1, {1});
  TPump& pump = *network.GetPipe(1).Pump;
  // The reason names the pump and not just the pipe, so the name has to be known to the expected
  // texts.
  pump.Name = "Lift";
  SetCurveEndingAt(pump, c.lastHead_m);
  // A full copy of the points before the check. Comparing against it later shows a change in any
  // point, not just in the last flow.
  const TPumpPoints entered = pump.PumpPoints;
  // Each of the last heads must make the curve turn up in the first place; otherwise the check
  // would have nothing to report and the case would prove nothing.
  ASSERT_TRUE(TurnsUp(pump));
  TRecordingLog log;
  TScriptedPrompt prompt;
  // Without a reason the update is offered as a yes/no question and then reported. With one, a
  // single information box takes the place of both.
  if (c.why == nullptr) {
    prompt.Expect(TMsgDlgType::mtConfirmation,
                  kFoundIntro +
                      "Pipe 1 contains such a pump. For the last pump head value on the curve, the max permitted flow "
                      "to ensure the curve 'turns down' is 72.004 m³/hour \r\rWhere possible, do you want to "
                      "automatically update the final flow value for each pump to produce a curve that turns "
                      "'downwards'?\r\r",
                  TModalResult::mrYes);
    prompt.Expect(TMsgDlgType::mtInformation,
                  "Update pumps to ensure curve 'turns down' through final point:\r\rPipe 1, pump point 4 set to "
                  "72.004 m³/hour \r");
  } else {
    // The reasons are written without a full stop at the end. The box adds one with its line
    // breaks, and the log adds a plain one.
    prompt.Expect(TMsgDlgType::mtInformation, kFoundIntro +
                                                  "Pipe 1 contains such a pump. The pump Lift cannot be updated "
                                                  "automatically: " +
                                                  c.why + ". \r\r" + kNoUpdateOffered);
  }
  prompt.Expect(TMsgDlgType::mtConfirmation, kContinue, TModalResult::mrYes);
  const TPumpCurveCheck check = CheckPumpCurves(network, log, prompt);
  EXPECT_TRUE(check.NetworkOk);
  EXPECT_EQ(check.ZoomToPipeId, 1);
  if (c.why == nullptr) {
    EXPECT_FALSE(TurnsUp(pump));
    // For the last head of 34.999 m this is 20 + 0.99 × 0.001 = 20.00099 kg/s, just above the 20
    // kg/s of point 3.
    EXPECT_DOUBLE_EQ(pump.PumpPoints.Points[4].Flow_kgs, 20 + 0.99 * (35 - c.lastHead_m));
    return;
  }
  // The user went on with the solve, but that must not alter a curve for which no update was
  // offered.
  EXPECT_EQ(pump.PumpPoints, entered);
  // The finding still takes three lines, but the third now holds the reason in place of the
  // permitted flow. No lines about an update follow.
  EXPECT_EQ(log.Lines(),
            (Lines{" ",
                   ">>> Pipe 1: found pump with a flow versus head curve that does not 'turn down' through the last 3 "
                   "points. ",
                   std::string("The pump Lift cannot be updated automatically: ") + c.why + ".", " ",
                   ">>> It is recommended that the curves be adjusted to 'turn down' through the last 3 points.",
                   kExtrapolation, " "}));
}

// "Flat" and "Rising" share a reason, as in both the head doesn't fall at all. The next two do
// fall, but the flow found is not shown as larger than that of point 3, and so they share the
// other reason. Only the last case gets the offer.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnDownOfTheLastHead,
    ::testing::Values(
        TLastHeadCase{"Flat", 35,
                      "its head does not fall from point 3 to point 4, so no final flow value can make its curve turn "
                      "'down'"},
        TLastHeadCase{"Rising", 35.1,
                      "its head does not fall from point 3 to point 4, so no final flow value can make its curve turn "
                      "'down'"},
        TLastHeadCase{"FallingTooLittleToShow", 34.99999,
                      "its head falls so little from point 3 to point 4 that no final flow value shown above that of "
                      "point 3 makes its curve turn 'down'"},
        TLastHeadCase{"FallingTooLittleToShowInTheOffer", 34.9999,
                      "its head falls so little from point 3 to point 4 that no final flow value shown above that of "
                      "point 3 makes its curve turn 'down'"},
        TLastHeadCase{"FallingEnoughToShow", 34.999, nullptr}),
    [](const ::testing::TestParamInfo<TLastHeadCase>& info) { return info.param.name; });

// The update is offered for the curve it turns down, and leaves the curve
// that no final flow turns down as it is, saying why.
TEST(IsNetworkOkForPumpCurves, UpdatesOnlyTheCurvesAFinalFlowTurnsDown) {
  TNetwork network;
  BuildPumpLine(network, 2, {1, 2});
  TPump& flat = *network.GetPipe(2).Pump;
  flat.Name = "P-2";
  // Replaces the curve from BuildPumpLine by one whose head stays at 35 m through points 3 and 4.
  // Pipe 1 keeps the curve that can be updated, and that one is enough for the offer to be made.
  SetCurveEndingAt(flat, 35);
  const TPumpPoints entered = flat.PumpPoints;
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtConfirmation, "Where possible", TModalResult::mrYes);
  // The report covers both pumps, the one that was changed and the one that was kept, so a yes to
  // the offer doesn't leave the user believing that both were updated.
  prompt.Expect(
      TMsgDlgType::mtInformation,
      "Update pumps to ensure curve 'turns down' through final point:\r\rPipe 1, pump point 4 set to 89.820 "
      "m³/hour \rPipe 2: The pump P-2 cannot be updated automatically: its head does not fall from point 3 to "
      "point 4, so no final flow value can make its curve turn 'down'.\r");
  prompt.Expect(TMsgDlgType::mtConfirmation, kContinue, TModalResult::mrNo);
  EXPECT_FALSE(CheckPumpCurves(network, log, prompt).NetworkOk);
  EXPECT_FALSE(TurnsUp(*network.GetPipe(1).Pump));
  EXPECT_EQ(flat.PumpPoints, entered);
  // The last line of the log is the closing blank one, so the entry for pipe 2 is the one before
  // it.
  EXPECT_EQ(
      log.Line(log.Count() - 2),
      "Pipe 2: The pump P-2 cannot be updated automatically: its head does not fall from point 3 to point 4, so no "
      "final flow value can make its curve turn 'down'.");
}

// A curve on predicted data beside one on base data that no final flow turns
// down: nothing is offered, and both reasons are given.
TEST(IsNetworkOkForPumpCurves, OffersNothingWhereNoCurveCanTakeTheUpdate) {
  TNetwork network;
  BuildPumpLine(network, 2, {1, 2});
  TPump& predicted = *network.GetPipe(1).Pump;
  RunOnPredictedData(predicted);
  // The last head of 36 m is above the 35 m of point 3, so the head rises and no final flow can
  // help. Pipe 1 is ruled out for a different reason, its predicted data.
  SetCurveEndingAt(*network.GetPipe(2).Pump, 36);
  TRecordingLog log;
  TScriptedPrompt prompt;
  // The finding describes pipe 1, the first found. The general refusal comes next and the advice
  // on predicted data last, joined by a blank line.
  prompt.Expect(TMsgDlgType::mtInformation, kPipe1Found + kNoUpdateOffered + "\r\r" + kPredictedExplanation);
  prompt.Expect(TMsgDlgType::mtConfirmation, kContinue, TModalResult::mrYes);
  EXPECT_TRUE(CheckPumpCurves(network, log, prompt).NetworkOk);
  EXPECT_TRUE(TurnsUp(predicted));
  // The last flow is still the 30 kg/s that was entered.
  EXPECT_EQ(network.GetPipe(2).Pump->PumpPoints.Points[4].Flow_kgs, 30);
}

// Calls the update directly, so no questions are asked and no prompt is needed. Twelve pumps are
// two more than the report holds, and one of them can't be updated.
TEST(UpdatePumpCurvesToTurnDown, ReportsTheFirstTenAndLogsThemAll) {
  TNetwork network;
  std::vector<int> pumped;
  for (int id = 1; id <= 12; ++id) pumped.push_back(id);
  BuildPumpLine(network, 12, pumped);
  TPump& predicted = *network.GetPipe(3).Pump;
  // The impeller of 0.2 m differs from the base diameter of 0.25 m, which puts pipe 3 on predicted
  // data although its speeds are left alone.
  predicted.BaseDataImpellerDiameter_m = 0.25;
  predicted.ImpellerDiameter_m = 0.2;
  TRecordingLog log;
  std::string report;
  network.UpdatePumpCurvesToTurnDown(report, log);

  std::string expected = "Update pumps to ensure curve 'turns down' through final point:\r\r";
  Lines expectedLog{"Start auto update of pumps to ensure curve 'turns down' through final point:"};
  // Builds the report and the log side by side, because they differ: the log has all twelve pipes,
  // the report stops after ten, and the wording for predicted data is not the same in both.
  for (int id = 1; id <= 12; ++id) {
    if (id == 3) {
      expected += "Pipe 3, pump curve is predicted data. Cannot auto update.\r";
      expectedLog.push_back("Pipe 3, pump runs on predicted data - cannot auto update. ");
      continue;
    }
    const std::string line = "Pipe " + std::to_string(id) + ", pump point 4 set to 89.820 m³/hour";
    // Pipe 3 takes up one of the ten places in the report, so pipes 11 and 12 are found only in
    // the log. The report's lines end in a space and \r, which the log lines lack.
    if (id <= 10) expected += line + " \r";
    expectedLog.push_back(line);
  }
  // The advice appears because at least one pump runs on predicted data, and once however many
  // there are. The pointer to the log closes the report because some pumps didn't fit into it.
  expected +=
      "\rFor pumps running on predicted data, we recommend you update the curve base data if the final point of base "
      "data causes the curve to 'turn down', or update the final point on the predicted curve by adjusting the "
      "curvature via the Adjust Pump Model button in Graph Options.\r\rSee log for info on more pump curves that "
      "'turn down'.";
  expectedLog.push_back(" ");
  expectedLog.push_back(
      "For pumps running on predicted data, we recommend you update the curve base data if the final point of base "
      "data causes the curve to 'turn down', or update the final point on the predicted curve by adjusting the "
      "curvature via the Adjust Pump Model button in Graph Options.");
  expectedLog.push_back(" ");
  EXPECT_EQ(report, expected);
  EXPECT_EQ(log.Lines(), expectedLog);
  // Pipes 11 and 12 must be corrected too: the limit of ten applies to the report and not to the
  // update. Only pipe 3 still turns up. The id is added to the output to show which pipe failed.
  for (int id = 1; id <= 12; ++id) EXPECT_EQ(TurnsUp(*network.GetPipe(id).Pump), id == 3) << id;
}

}  // namespace
}  // namespace corvane
