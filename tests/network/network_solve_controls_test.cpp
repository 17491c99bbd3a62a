// The losses of the fixed controls after a solve, on results set by hand:
// the loss across each control valve and the head of each fixed-flow pump,
// the exact log of every control that cannot be met, the warning thresholds
// of each method and the reverse-flow test of pump pipes.
//
// Hand values use water of 998 kg/m³ and g = 9.80665 m/s², so 1 m of water
// is 998 x 9.80665 / 1e5 = 0.0978703... bar (worked out with python3).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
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

using Lines = std::vector<std::string>;

// Closes the log once after all the valve blocks of a call, so tests append it to their expected
// lines or look for it right after the last block. The first and last entries are one space, not
// empty strings, and the comparison is exact.
const Lines kValveSettingsNotMet = {
    " ", ">>> System not solved. Control valve settings not met.",
    "Either remove the Controls where the setting cannot be met or adjust the specified control settings.", " "};

// `count` lines of the log from line `first`.
Lines Slice(const TRecordingLog& log, std::size_t first, std::size_t count) {
  // Stops at the end of the log as well as at `count`. A log that is too short gives a shorter
  // list, so the comparison fails with a readable difference instead of reading past the last
  // line.
  Lines lines;
  for (std::size_t i = first; i < first + count && i < log.Count(); ++i) lines.push_back(log.Line(i));
  return lines;
}

// T1 --P1--> "Start" (2) --P2 "Valve"--> "Finish" (3) --P3--> E4, water;
// both ends of P2 have solved pressures. P2 is a 100 mm pipe carrying
// 0.05 m³/s (6.3662 m/s).
class SolveControlLosses : public ::testing::Test {
 protected:
  // Must stay declared before `n`: members are initialised in the order of declaration, and `n` is
  // bound to the object this pointer owns.
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;
  TRecordingLog log;
  // Passed to the call under test, which clears it on a problem. It starts as true so that a test
  // can tell a cleared flag from one left alone.
  bool solved = true;
  int start = 0, finish = 0, valvePipe = 0;

  // Nodes and pipes are numbered from 1 in the order they are added, so the valve's pipe is "Pipe
  // 2" in the log and the nodes are 1 to 4. No solve runs here: flow, velocity and pressures are
  // all written by hand.
  void SetUp() override {
    TNetworkBuilder b(n);
    const int tank = b.Tank(0, 0, 1.0);
    start = b.Joint(100, 0, 0, "Start");
    finish = b.Joint(200, 0, 0, "Finish");
    const int end = b.EndPressure(300, 0, 1.0);
    b.Pipe(tank, start);
    // The 0.1 is the diameter in metres: 0.05 / (pi / 4 x 0.1²) = 6.3662 m/s, the velocity stored
    // below.
    valvePipe = b.Pipe(start, finish, 10.0, 0.1);
    b.Pipe(finish, end);
    Pipe().SetName("Valve");
    Pipe().FlowControlCount = 1;
    Pipe().FlowControlUseInCalc = true;
    Pipe().FlowControl.ControlType = TControlType::FCV;
    Pipe().FlowControl.FlowControl_m3s = 0.05;
    // The flow equals the valve's setting, as it would after a solve. Tests that expect no
    // velocity warning lower this flow and leave the setting at 0.05, which is why the log still
    // quotes 0.0500 m³/sec.
    Pipe().FlowUncompressed_m3s = 0.05;
    Pipe().Velocity_ms = 6.3662;
    // Marks all four pressures as calculated. Without this the losses could not be worked out, and
    // the tests would get the "has not been calculated" block instead of the one they look for.
    for (int id = 1; id <= 4; ++id) n.GetNode(id).IsPressureSet = true;
  }

  TPipe& Pipe() { return n.GetPipe(valvePipe); }
  void SetPressures(double start_bar_g, double finish_bar_g) {
    n.GetNode(start).Pressure_Bar_g = start_bar_g;
    n.GetNode(finish).Pressure_Bar_g = finish_bar_g;
  }
  // 2.5 m of pipe losses (0.2446759175 bar) and 0.1 bar for the rise.
  void SetLosses() {
    Pipe().PipeFrictionLoss_mHd_Fluid = 2.0;
    Pipe().FittingsLoss_mHd_Fluid = 0.5;
    Pipe().PressureLossDueToElevationChange_Bar = 0.1;
  }
  // The valve as an auto-sizing orifice replaced for the solve.
  void MakeOrifice() {
    Pipe().ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
    Pipe().ComponentPressure->Orifice.AutoSize = true;
    // The orifice has no count and is out of the calculation, yet its pre-solve flag is set, while
    // the flow control from SetUp stays in place. This combination makes the log speak of an
    // orifice instead of an FCV.
    Pipe().ComponentPressureCount = 0;
    Pipe().ComponentPressureUseInCalc = false;
    Pipe().ComponentPressureUseInCalcPreSolve = true;
  }
};

// Items 5 + 1 + 0.5 - 2 (pump) = 4.5 m = 0.4404166515 bar; loss = 3.0 - 0.1
// - 0.4404166515 - 1.5 = 0.9595833485 bar = 9.8046362542 m.
TEST_F(SolveControlLosses, ValveLossIsWhatThePipeDoesNotUseUp) {
  SetPressures(3.0, 1.5);
  Pipe().PipeFrictionLoss_mHd_Fluid = 5.0;
  Pipe().FittingsLoss_mHd_Fluid = 1.0;
  Pipe().ComponentPressureLoss_mHd_Fluid = 0.5;
  // Pump head counts against the losses because it adds pressure. If it were added instead, the
  // items would come to 8.5 m and the valve loss would be 0.784 m³-free head lower by 4 m.
  Pipe().Pump_mHd_Fluid = 2.0;
  Pipe().PressureLossDueToElevationChange_Bar = 0.1;
  n.SetFlowControlPressureLosses(solved, log);
  EXPECT_NEAR(Pipe().FlowControlLoss_Bar, 0.9595833484999998, 1e-13);
  EXPECT_NEAR(Pipe().FlowControlLoss_mHd_Fluid, 9.804636254199394, 1e-12);
  EXPECT_TRUE(solved);
  EXPECT_TRUE(log.Lines().empty());
  // A valve that can be met keeps its flow; the failing cases below expect it to be set to zero.
  EXPECT_EQ(Pipe().FlowUncompressed_m3s, 0.05);
  EXPECT_FALSE(n.FixedFlowRatePumpWarning);
}

// The limit case: 2.0 - 2.0 with no other losses is exactly 0, and only a loss below zero is a
// problem. The 7.0 on pipe 1 shows that old results are cleared on pipes without a valve too.
TEST_F(SolveControlLosses, EqualPressuresWithoutLossesGiveNoLossAndNoProblem) {
  SetPressures(2.0, 2.0);
  n.GetPipe(1).FlowControlLoss_Bar = 7.0;  // a pipe without a valve: cleared
  n.SetFlowControlPressureLosses(solved, log);
  EXPECT_EQ(Pipe().FlowControlLoss_Bar, 0.0);
  EXPECT_EQ(n.GetPipe(1).FlowControlLoss_Bar, 0.0);
  EXPECT_TRUE(solved);
  EXPECT_TRUE(log.Lines().empty());
}

// Loss = 1.0 - 0.1 - 0.2446759175 - 2.0 = -1.3446759175 bar; without the
// valve the end would be at 1.0 - (0.1 + 0.2446759175) = 0.6553240825 bar g.
TEST_F(SolveControlLosses, AnFcvThatWouldAddPressureIsExplained) {
  SetPressures(1.0, 2.0);
  SetLosses();
  // Cleared first so that the true expected below can only come from this call.
  n.FixedFlowRatePumpWarning = false;
  n.SetFlowControlPressureLosses(solved, log);
  EXPECT_NEAR(Pipe().FlowControlLoss_Bar, -1.3446759175, 1e-12);
  EXPECT_FALSE(solved);
  EXPECT_TRUE(n.FixedFlowRatePumpWarning);
  // Flow and velocity are zeroed on failure, yet the block below quotes 6.366 m/sec. The text
  // therefore has to be made before the velocity is cleared.
  EXPECT_EQ(Pipe().FlowUncompressed_m3s, 0.0);
  EXPECT_EQ(Pipe().Velocity_ms, 0.0);
  // The velocity warning comes before the head loss text, and the pressures follow the pipe from
  // start to end: 1.0000 - 0.1000 - 0.2447 = 0.6553 without the valve, against the 2.0000 needed
  // at its end.
  Lines expected = {" ",
                    ">>> PROBLEM:",
                    "Pipe 2, Valve",
                    "The flow rate is high in comparison to the current diameter of the pipe.",
                    "This will cause a High Liquid Flow Velocity (6.366m/sec)",
                    "The head loss across the control valve cannot be negative.",
                    "Pressure in pipe is not enough to deliver the valve flow setting of 0.0500 m³/sec.",
                    "Pressure at start of pipe is 1.0000 bar.g ",
                    "Pressure loss due to elevation change is 0.1000 bar.g ",
                    "Pressure loss due to pipe items and friction is 0.2447 bar.g",
                    "Pressure at end of pipe is 0.6553 bar.g",
                    "However to balance and solve the system,",
                    "Pressure needed at end of pipe (downstream) is 2.0000 bar.g",
                    "The FCV would need to act as pump to add pressure, which it cannot do.",
                    " "};
  expected.insert(expected.end(), kValveSettingsNotMet.begin(), kValveSettingsNotMet.end());
  EXPECT_EQ(log.Lines(), expected);
}

// A start pressure below absolute zero is no pressure anyone can have: the
// block says the setting needs one and names the valve's pipe and the
// setting to lower, and shows none of the pressures.
TEST_F(SolveControlLosses, PressuresBelowAbsoluteZeroAreNotShown) {
  SetPressures(-1.5, 0.5);
  SetLosses();
  // Gives 0.001 / 0.00785398 = 0.127 m/s. Velocity_ms still holds 6.3662, so the lack of a warning
  // shows that the check for a liquid goes by the flow and not by the stored velocity.
  Pipe().FlowUncompressed_m3s = 0.001;  // not a high velocity
  n.SetFlowControlPressureLosses(solved, log);
  EXPECT_FALSE(solved);
  // Skips the blank line and the ">>> PROBLEM:" heading. The head loss text follows the pipe's
  // name directly, which also proves that no velocity warning was written.
  EXPECT_EQ(Slice(log, 2, 7),
            (Lines{"Pipe 2, Valve", "The head loss across the control valve cannot be negative.",
                   "Pressure in pipe is not enough to deliver the valve flow setting of 0.0500 m³/sec.",
                   "The pressure upstream of the FCV on pipe 2 would have to be at or below absolute zero to deliver "
                   "the FCV flow setting.",
                   "In practice the FCV would pass less than its setting.",
                   "This scenario is not automatically re-calculated.",
                   "Remove the Pipe/FCV or decrease the FCV flow setting from 0.0500 m³/sec."}));
  // Searches the whole log, closing lines included, for the pressure unit, so a pressure printed
  // anywhere would fail the test.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("bar.g"), std::string::npos) << line;
}

// The block has the same layout as for an FCV, with the two velocity lines at 3 and 4, so only the
// wording at 5, 6 and 13 differs. The pump warning flag is set here as well.
TEST_F(SolveControlLosses, AnAutoSizingOrificeIsNamedAsSuch) {
  MakeOrifice();
  SetPressures(1.0, 2.0);
  SetLosses();
  n.SetFlowControlPressureLosses(solved, log);
  EXPECT_EQ(log.Line(5), "The head loss across the orifice cannot be negative.");
  EXPECT_EQ(log.Line(6),
            "Pressure in pipe is not enough to deliver the Orifice Auto Size for Flow setting of 0.0500 m³/sec.");
  EXPECT_EQ(log.Line(13), "The Orifice would need to act as pump to add pressure, which it cannot do.");
  EXPECT_TRUE(n.FixedFlowRatePumpWarning);
}

// Loss = 1.0 - 2.0 = -1.0 bar, which gives the first block; the setting of 2.0 above the upstream
// 1.0 gives the second. Both are about one valve, so the closing lines still appear once. Unlike
// an FCV, a PRV leaves the pump warning flag unset.
TEST_F(SolveControlLosses, APrvSetAboveTheUpstreamPressureGivesTwoBlocks) {
  Pipe().FlowControl.ControlType = TControlType::PRV;
  Pipe().FlowControl.RegulatedPressure_Bar_g = 2.0;
  Pipe().FlowUncompressed_m3s = 0.001;
  SetPressures(1.0, 2.0);
  n.SetFlowControlPressureLosses(solved, log);
  Lines expected = {" ",
                    ">>> PROBLEM:",
                    "Pipe 2, Valve",
                    "The head loss across the control valve cannot be negative.",
                    " ",
                    ">>> PROBLEM:",
                    "Pipe 2, Valve",
                    "The PRV pressure setting cannot be higher than the upstream pressure.",
                    "In practice the PRV valve would fully open, which may not meet your design criteria, so",
                    "Corvane does not automatically recalculate for this scenario.",
                    "Reduce the PRV pressure setting from 2.0000 bar.g (or remove the PRV)."};
  expected.insert(expected.end(), kValveSettingsNotMet.begin(), kValveSettingsNotMet.end());
  EXPECT_EQ(log.Lines(), expected);
  EXPECT_FALSE(solved);
  EXPECT_FALSE(n.FixedFlowRatePumpWarning);
  EXPECT_EQ(Pipe().FlowUncompressed_m3s, 0.0);
}

TEST_F(SolveControlLosses, ABpvSetBelowTheUpstreamPressureIsExplained) {
  Pipe().FlowControl.ControlType = TControlType::BPV;
  Pipe().FlowControl.RegulatedPressure_Bar_g = 1.5;
  Pipe().FlowUncompressed_m3s = 0.001;
  SetPressures(1.0, 1.2);
  n.SetFlowControlPressureLosses(solved, log);
  EXPECT_EQ(Slice(log, 7, 4),
            (Lines{"The BPV pressure setting cannot be lower than the upstream pressure.",
                   "In practice the BPV valve would fully open, which may not meet your design criteria, so",
                   "Corvane does not automatically recalculate for this scenario.",
                   "Increase the BPV pressure setting from 1.5000 bar.g (or remove the BPV)."}));
  EXPECT_FALSE(solved);
}

TEST_F(SolveControlLosses, PressuresThatWereNotCalculatedAreNamed) {
  SetPressures(1.0, 2.0);
  n.GetNode(start).IsPressureSet = false;
  n.SetFlowControlPressureLosses(solved, log);
  EXPECT_EQ(Slice(log, 0, 4),
            (Lines{" ", ">>> PROBLEM:", "Pipe 2, Valve",
                   "Pressure at start of pipe (Node: Start) has not been calculated. Additional reference pressures "
                   "are required within the network."}));
  EXPECT_EQ(Slice(log, 4, 4), kValveSettingsNotMet);

  // The second half reuses the network, so the log is emptied to make the line numbers start from
  // 0 again, and the flow is put back because a failed valve can leave it at zero.
  log.Clear();
  n.GetNode(start).IsPressureSet = true;
  n.GetNode(finish).IsPressureSet = false;
  Pipe().FlowUncompressed_m3s = 0.05;
  n.SetFlowControlPressureLosses(solved, log);
  EXPECT_EQ(log.Line(3),
            "Pressure at end of pipe (Node: Finish) has not been calculated. Additional reference pressures are "
            "required within the network.");
  // Four lines of the problem and four closing lines: nothing else is written for this valve.
  EXPECT_EQ(log.Count(), 8u);
}

TEST_F(SolveControlLosses, ATankFeedingTheValveIsGivenAsTheReason) {
  n.GetNode(start).SetType(TNodeType::Tank);
  SetPressures(1.0, 2.0);
  Pipe().FlowUncompressed_m3s = 0.001;
  n.SetFlowControlPressureLosses(solved, log);
  EXPECT_EQ(log.Line(12), " ");
  EXPECT_EQ(log.Line(13), "Reason: The liquid level in the tank feeding the pipe is not suffcient.");
  EXPECT_EQ(log.Line(15), ">>> System not solved. Control valve settings not met.");
}

TEST_F(SolveControlLosses, AGasValveWarnsOfItsExitVelocity) {
  TNetworkBuilder(n).SetFluid(1, NaturalGas());
  SetPressures(1.0, 2.0);
  // The stored Velocity_ms of 6.3662 is far below a gas limit of 100 m/s, so the warning depends
  // on this exit velocity.
  Pipe().ExitVelocity_ms = 150.0;  // above the 100 m/s of linear theory
  n.SetFlowControlPressureLosses(solved, log);
  EXPECT_EQ(Slice(log, 3, 3), (Lines{"The flow rate is high in comparison to the current diameter of the pipe.",
                                     "This will cause a High Gas Flow Velocity (6.366m/sec)",
                                     "The head loss across the control valve cannot be negative."}));
}

// The same pressures would give -1.0 bar and a failure if the valve were in use. The valve is
// still counted on the pipe, so the flag alone decides.
TEST_F(SolveControlLosses, AValveOutOfTheCalculationIsSkipped) {
  Pipe().FlowControlUseInCalc = false;
  SetPressures(1.0, 2.0);
  n.SetFlowControlPressureLosses(solved, log);
  EXPECT_EQ(Pipe().FlowControlLoss_Bar, 0.0);
  EXPECT_TRUE(solved);
  EXPECT_TRUE(log.Lines().empty());
}

// T1 --P1--> J2 (1 m) --P2 "Pump pipe", fixed flow 0.005 m³/s--> J3 (4 m) --P3--> E4.
class SolvePumpHeads : public ::testing::Test {
 protected:
  std::unique_ptr<TNetwork> network_ = std::make_unique<TNetwork>();
  TNetwork& n = *network_;
  TRecordingLog log;
  bool solved = true;

  void SetUp() override {
    TNetworkBuilder b(n);
    const int tank = b.Tank(0, 0);
    const int j2 = b.Joint(100, 0, 1.0);
    // J3 lies 3 m above J2, which is the rise that the pump head has to include.
    const int j3 = b.Joint(200, 0, 4.0);
    const int end = b.EndPressure(300, 0);
    b.Pipe(tank, j2);
    b.Pipe(j2, j3);
    b.Pipe(j3, end);
    TPipe& pipe = n.GetPipe(2);
    pipe.SetName("Pump pipe");
    pipe.PumpCount = 1;
    pipe.Pump->PumpType = TPumpType::PumpFixedFlow;
    pipe.Pump->SetFlowRate_m3s = 0.005;
    pipe.FlowUncompressed_m3s = 0.005;
    // The three losses come to 3.7 m, and each has a different value so that leaving one out
    // changes the head.
    pipe.PipeFrictionLoss_mHd_Fluid = 3.0;
    pipe.FittingsLoss_mHd_Fluid = 0.5;
    pipe.ComponentPressureLoss_mHd_Fluid = 0.2;
  }
};

// He - Hs = 1 bar = 1e5 / (998 x 9.80665) = 10.2175973... m; + 3.7 m of
// losses + 3 m of rise = 16.9175973244 m.
TEST_F(SolvePumpHeads, TheHeadLiftsAndMakesUpTheLosses) {
  n.GetNode(2).Pressure_Bar_g = 2.0;
  n.GetNode(3).Pressure_Bar_g = 3.0;
  n.SetPumpsSetFlowRatePressureLosses(solved, log);
  EXPECT_NEAR(n.GetPipe(2).Pump_mHd_Fluid, 16.91759732442814, 1e-12);
  EXPECT_TRUE(solved);
  EXPECT_TRUE(log.Lines().empty());
}

// Equal pressures, equal elevations and no losses give a head of exactly 0. Both joints have to be
// at 1.0 m, or the rise alone would need 3 m of head. Zero passes; only a negative head is a
// problem.
TEST_F(SolvePumpHeads, AZeroHeadIsAccepted) {
  TPipe& pipe = n.GetPipe(2);
  pipe.PipeFrictionLoss_mHd_Fluid = pipe.FittingsLoss_mHd_Fluid = pipe.ComponentPressureLoss_mHd_Fluid = 0;
  n.GetNode(3).Elevation_m = 1.0;
  n.GetNode(2).Pressure_Bar_g = n.GetNode(3).Pressure_Bar_g = 2.5;
  n.SetPumpsSetFlowRatePressureLosses(solved, log);
  EXPECT_EQ(pipe.Pump_mHd_Fluid, 0.0);
  EXPECT_TRUE(solved);
  EXPECT_TRUE(log.Lines().empty());
}

// He - Hs = -2 bar = -20.4351946... m; + 3.7 + 3 = -13.7351946489 m.
TEST_F(SolvePumpHeads, ANegativeHeadIsExplained) {
  n.GetNode(2).Pressure_Bar_g = 3.0;
  n.GetNode(3).Pressure_Bar_g = 1.0;
  n.SetPumpsSetFlowRatePressureLosses(solved, log);
  // The negative head stays on the pipe after the failure, while the flow is set to zero. The
  // 0.0050 in the log is the pump's fixed flow rate, and "x1" counts the problem pumps.
  EXPECT_NEAR(n.GetPipe(2).Pump_mHd_Fluid, -13.735194648856282, 1e-12);
  EXPECT_FALSE(solved);
  EXPECT_EQ(n.GetPipe(2).FlowUncompressed_m3s, 0.0);
  EXPECT_EQ(log.Lines(),
            (Lines{" ", ">>> PROBLEM:",
                   "Pipe 2, Pump pipe, The pump may not be needed (the pump head is negative). The pressure in the "
                   "pipe will already deliver more flow than the pump's fixed flow rate of 0.0050m³/sec. Remove the "
                   "pump and use a flow control valve to limit the flow rate if required, or increase the pump's "
                   "fixed flow rate so that the pump head required is positive.",
                   " ", ">>> System not solved. Problem with some pumps.",
                   "Pumps (x1) exist where the pump head produced would have to be negative. In these cases, the "
                   "Pump's Fixed Flow Rate is set lower than the flow that would occur in the pipe if the pump was "
                   "not present. See log details above for information on each problem pump.",
                   "Solution: Either remove the problem pump or increase the pump's fixed flow rate.", " "}));
}

// Turning bar into metres divides by density x g, so a density of 0 has no usable result. The head
// is then 0, but unlike the true zero head above it counts as a failure.
TEST_F(SolvePumpHeads, WithoutADensityThereIsNoHead) {
  n.ZoneFluid(1).density_kgs_m3 = 0;
  n.GetNode(2).Pressure_Bar_g = 2.0;
  n.GetNode(3).Pressure_Bar_g = 3.0;
  n.SetPumpsSetFlowRatePressureLosses(solved, log);
  EXPECT_EQ(n.GetPipe(2).Pump_mHd_Fluid, 0.0);
  EXPECT_FALSE(solved);
  EXPECT_EQ(log.Line(4), ">>> System not solved. Problem with some pumps.");
}

// Only fixed-flow pumps get their head from the pressures. The 12.5 is a marker that would be
// overwritten if a fixed-speed pump were treated the same way.
TEST_F(SolvePumpHeads, OtherPumpsAreNotFixedFlowPumps) {
  n.GetPipe(2).Pump->PumpType = TPumpType::PumpFixedSpeed;
  n.GetPipe(2).Pump_mHd_Fluid = 12.5;
  n.GetNode(2).Pressure_Bar_g = 3.0;
  n.SetPumpsSetFlowRatePressureLosses(solved, log);
  EXPECT_EQ(n.GetPipe(2).Pump_mHd_Fluid, 12.5);
  EXPECT_TRUE(solved);
}

// Each step changes one thing, so the order matters: reverse flow in pipe 1, which has no pump, is
// ignored, and the later steps reuse the state that the earlier ones leave in pipe 2.
TEST_F(SolvePumpHeads, ReverseFlowCountsOnlyInPumpPipesInUse) {
  EXPECT_FALSE(n.IsNegativeFlowInAnyPipeWithPump());
  n.GetPipe(1).FlowUncompressed_m3s = -1.0;
  EXPECT_FALSE(n.IsNegativeFlowInAnyPipeWithPump());
  n.GetPipe(2).FlowUncompressed_m3s = -0.001;
  EXPECT_TRUE(n.IsNegativeFlowInAnyPipeWithPump());
  n.GetPipe(2).PumpUseInCalc = false;
  EXPECT_FALSE(n.IsNegativeFlowInAnyPipeWithPump());
  n.GetPipe(2).PumpUseInCalc = true;
  // Every comparison with NaN is false, so a test for flow < 0 would miss it. This value also
  // stays for the last step, where closing the pipe is all that turns the answer to false.
  n.GetPipe(2).FlowUncompressed_m3s = std::numeric_limits<double>::quiet_NaN();  // not >= 0
  EXPECT_TRUE(n.IsNegativeFlowInAnyPipeWithPump());
  n.RemoveNodeLinkAddClosedPipeLink(2);  // closed pipes do not count
  EXPECT_FALSE(n.IsNegativeFlowInAnyPipeWithPump());
}

// Each method's thresholds, with every parameter set to a value of its own.
struct TThresholdCase {
  TMethodOfSolution method;
  // Positions in CalculationParameters, not velocities or percentages. They are double so that -1
  // can mark a threshold that the method does not have.
  double liquidVelocity, gasVelocity, npshTolerance;
};

class SolveThresholds : public ::testing::TestWithParam<TThresholdCase> {};

TEST_P(SolveThresholds, FollowTheMethodOfSolution) {
  std::unique_ptr<TNetwork> network = std::make_unique<TNetwork>();
  TCalculationParameters& p = network->ConfigOptions.CalculationParameters;
  // Makes each value tell its own position, so entry 7 holds 1007. A getter that reads the wrong
  // entry then returns a number that shows which one it took.
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = 1000.0 + static_cast<double>(i);
  network->ConfigOptions.MethodOfSolution = GetParam().method;
  // Turns a position into the value expected from the getter; without a parameter the getter has
  // to return 0. Whole numbers of this size are exact in a double, so EXPECT_EQ needs no
  // tolerance.
  const auto parameter = [](double index) { return index < 0 ? 0.0 : 1000.0 + index; };
  EXPECT_EQ(network->getHighLiquidVelocity_ms(), parameter(GetParam().liquidVelocity));
  EXPECT_EQ(network->getHighGasVelocity_ms(), parameter(GetParam().gasVelocity));
  EXPECT_EQ(network->getNPSHPercentWarningTolerance(), parameter(GetParam().npshTolerance));
}

// The parameter's index, -1 for none.
INSTANTIATE_TEST_SUITE_P(
    Methods, SolveThresholds,
    ::testing::Values(
        TThresholdCase{TMethodOfSolution::LinearTheoryOnly, LinearTheoryHighLiquidVelocity_ms,
                       LinearTheoryHighGasVelocity_ms, LinearTheoryNPSHPercentWarningTolerance},
        TThresholdCase{TMethodOfSolution::LinearTheoryThenNewton, NewtonDarcyFromLinearHighLiquidVelocity_ms,
                       NewtonDarcyFromLinearHighGasVelocity_ms, NewtonDarcyFromLinearNPSHPercentWarningTolerance},
        TThresholdCase{TMethodOfSolution::EstimateDischargeNewtonOnly, NewtonDarcyFromDischargeEstHighLiquidVelocity_ms,
                       NewtonDarcyFromDischargeEstHighGasVelocity_ms,
                       NewtonDarcyFromDischargeEstNPSHPercentWarningTolerance},
        TThresholdCase{TMethodOfSolution::CompressibleNodeAdjust, -1, CompressibleNodeAdjustHighGasVelocity_ms, -1},
        TThresholdCase{TMethodOfSolution::CompressibleFlowAdjust, -1, CompressibleFlowAdjustHighGasVelocity_ms, -1}));

}  // namespace
}  // namespace corvane
