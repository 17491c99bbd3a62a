#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engineering/units.h"
#include "network/network.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"
#include "support/solution_check.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;
using testing::TScriptedPrompt;
using Lines = std::vector<std::string>;

constexpr double kVerificationWater_kg_m3 = 998.0;  // the zone fluid of a cleared network
const std::string kVerificationBreakLine(123, '-');
const Lines kVerifiedLines = {" ", kVerificationBreakLine, ">>> Found final solution.",
                              ">>> Verifying pipe losses against node pressures at start and end of pipe... Passed.",
                              ">>> Solution Verified."};
const Lines kFailedLines = {" ", kVerificationBreakLine, ">>> Check Results",
                            ">>> Verifying pipe losses against node pressures at start and end of pipe.",
                            ">>> FAILED: Solution Invalid."};
constexpr const char* kNotValidBox =
    "SOLUTION IS NOT VALID: Failed solution verification\r\rMore information is provided at the end of the log "
    "file.\r";

double BarOfMetres(double head_m) {
  return ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, head_m, 0, kVerificationWater_kg_m3);
}

// A fixed-loss component in use on the pipe, losing loss_m of the fluid.
void FitFixedLoss(TPipe& pipe, double loss_m) {
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressureUseInCalc = true;
  pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureFixed;
  pipe.ComponentPressure->FixedPressureLoss_mHd = loss_m;
}

Lines ConcatLines(const Lines& a, const Lines& b) {
  Lines all = a;
  all.insert(all.end(), b.begin(), b.end());
  return all;
}

// Tank 1 -> pipe 1 -> joint 2 -> pipe 2 -> end pressure 3, water. Pipe 1
// loses 5 m by friction; pipe 2 3 m by friction, 1 m in its component and
// 0.1 bar by elevation. The node pressures balance those losses exactly
// (2 bar g at the tank), so the solution verifies.
class NetworkVerification : public ::testing::Test {
 protected:
  void SetUp() override {
    TNetworkBuilder b(network);
    b.Tank(100, 100);
    b.Joint(200, 100);
    b.EndPressure(300, 100);
    b.Pipe(1, 2);
    b.Pipe(2, 3);
    TPipe& pipe1 = network.GetPipe(1);
    pipe1.PipeFrictionLoss_mHd_Fluid = 5;
    pipe1.FlowUncompressed_m3s = 0.02;
    TPipe& pipe2 = network.GetPipe(2);
    pipe2.PipeFrictionLoss_mHd_Fluid = 3;
    pipe2.ComponentPressureCount = 1;
    pipe2.ComponentPressure->PressureType = TPressureType::ComponentPressureFixed;
    pipe2.ComponentPressureLoss_mHd_Fluid = 1;
    pipe2.PressureLossDueToElevationChange_Bar = 0.1;
    pipe2.FlowUncompressed_m3s = 0.02;
    SetPressures(2.0, 2.0 - BarOfMetres(5));
  }

  // The tank and the joint; the end node balances pipe 2.
  void SetPressures(double tank_bar_g, double joint_bar_g) {
    network.GetNode(1).Pressure_Bar_g = tank_bar_g;
    network.GetNode(2).Pressure_Bar_g = joint_bar_g;
    network.GetNode(3).Pressure_Bar_g = joint_bar_g - (BarOfMetres(4) + 0.1);
  }

  // Pipe 1 prevents backflow and carries no flow, so it loses nothing.
  void StopPipe1ByBackflowPrevention() {
    TPipe& pipe1 = network.GetPipe(1);
    pipe1.PreventBackflow = true;
    pipe1.PipeFrictionLoss_mHd_Fluid = 0;
    pipe1.FlowUncompressed_m3s = 0;
  }

  bool Verify(TScriptedPrompt& prompt) {
    bool ok = false;
    network.CheckNetworkSolutionOk(log, ok, prompt);
    return ok;
  }

  TNetwork network;
  TMemoryLog log;
};

TEST_F(NetworkVerification, AConsistentSolutionIsVerified) {
  TScriptedPrompt prompt;
  EXPECT_TRUE(Verify(prompt));
  EXPECT_EQ(log.Lines(), kVerifiedLines);
  EXPECT_LE(network.HighestPressureBalancingToleranceFinal_bar, 1e-15);
  EXPECT_EQ(network.WarningCount, 0);
}

TEST_F(NetworkVerification, APipeOutOfBalanceIsReportedWithItsNodes) {
  // The joint 0.01 bar low: pipe 1 sees 0.49935184 bar across it against a
  // loss of 5 m x 998 kg/m³ x 9.80665 / 1e5 = 0.489351835 bar.
  SetPressures(2.0, 2.0 - BarOfMetres(5) - 0.01);
  network.HighestPressureBalancingTolerancePipeId = 9;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, kNotValidBox);
  EXPECT_FALSE(Verify(prompt));
  const Lines problem = {" ",
                         "*** PROBLEM WITH SOLUTION: ",
                         "Pressure at Node 1 is 2.0000 bar.g",
                         "Pressure at Node 2 is 1.5006 bar.g",
                         "The Node Pressure Diff = 0.49935184 bar",
                         "Pipe 1 Pressure Loss = 0.48935184 bar (out by 0.01000000 bar)",
                         "Node balance absolute tolerance is set at 0.00001800 bar.g",
                         " "};
  EXPECT_EQ(log.Lines(), ConcatLines(problem, kFailedLines));
  EXPECT_NEAR(network.HighestPressureBalancingToleranceFinal_bar, 0.01, 1e-12);
  EXPECT_EQ(network.HighestPressureBalancingTolerancePipeId, 1);
}

TEST_F(NetworkVerification, APipeEndBelowAbsoluteZeroIsSaid) {
  // 0.5 bar g at the tank and a loss of 5 m + 2 bar of elevation: the end of
  // pipe 1 would be at 0.5 - 2.489 + 1.01325 bar a. The joint and the end
  // node stay above the vapour pressure.
  network.GetPipe(1).PressureLossDueToElevationChange_Bar = 2.0;
  SetPressures(0.5, 0.4);
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, kNotValidBox);
  EXPECT_FALSE(Verify(prompt));
  ASSERT_GE(log.Count(), 9u);
  EXPECT_EQ(log.Line(5), "Pipe 1 Pressure Loss = 2.48935184 bar (out by -2.38935184 bar)");
  EXPECT_EQ(log.Line(6), "Pressure at end of pipe would be below zero bar absolute, which is not physically possible.");
  EXPECT_EQ(log.Line(7), "Node balance absolute tolerance is set at 0.00001800 bar.g");
}

TEST_F(NetworkVerification, AClosedPreventBackflowPipeIsVerifiedOk) {
  // Its end 0.3 bar above its start: backflow prevention holds it closed.
  StopPipe1ByBackflowPrevention();
  SetPressures(2.0, 2.3);
  TScriptedPrompt prompt;
  EXPECT_TRUE(Verify(prompt));
  EXPECT_EQ(log.Lines(), ConcatLines({"Prevent BackFlow in Pipe 1 verified ok against start and end node pressures."},
                                     kVerifiedLines));
  EXPECT_EQ(network.HighestPressureBalancingTolerancePipeId, 0);
  EXPECT_LE(network.HighestPressureBalancingToleranceFinal_bar, 1e-15);
}

TEST_F(NetworkVerification, APreventBackflowPipeWithAHigherStartFails) {
  StopPipe1ByBackflowPrevention();
  SetPressures(2.0, 1.7);
  network.FinalPressureBalanceToleranceMaybeTooSmall = true;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                "SOLUTION IS NOT VALID: Failed solution verification\r\rThe problem relates to preventing backflow in "
                "certain pipes.\r\rMore information is provided at the end of the log file.\r");
  EXPECT_FALSE(Verify(prompt));
  const Lines problem = {
      "*** PROBLEM WITH SOLUTION: ",
      ">>> Prevent BackFlow in Pipe 1 FAILED CHECK against start and end node pressures.",
      "The Initial Approximate Solution must have converged to give a system where flow in this pipe was reversed, "
      "but since it was marked to prevent backflow, the system was then recalculated with no flow in this pipe.",
      ">>> However the recalculated solution has been detected to be invalid since the calculated pressure at the "
      "start of this pipe is now greater than the pressure at the end of this pipe, hence positive flow should "
      "occur in this pipe.",
      ">>> The issue is caused by convergence to an initial approximate solution that is not valid.",
      ">>> Try reducing the Pressure Balance Tolerance for the Initial Approximate Soltuion on the Config Options "
      "Calculation Tab, to a lower value, so that the system converges to a different intial solution.",
      ">>> Note: This problem normally only occurs with systems that contain pipes that are set to Prevent Backflow.",
      " "};
  EXPECT_EQ(log.Lines(), ConcatLines(problem, kFailedLines));
  EXPECT_FALSE(network.FinalPressureBalanceToleranceMaybeTooSmall);
  EXPECT_EQ(network.HighestPressureBalancingTolerancePipeId, 1);
}

TEST_F(NetworkVerification, AnFcvSetToNoFlowCannotOperate) {
  TPipe& pipe1 = network.GetPipe(1);
  pipe1.FlowControlCount = 1;
  pipe1.FlowControl.ControlType = TControlType::FCV;
  pipe1.FlowControl.FlowControl_m3s = 0;
  pipe1.FlowUncompressed_m3s = 0;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, kNotValidBox);
  EXPECT_FALSE(Verify(prompt));
  // Not a balance problem: no verdict lines.
  EXPECT_EQ(log.Lines(), (Lines{" ", ">>> PROBLEM:", "Pipe 1: Flow Control is set to zero flow.",
                                "Pipe 1: Hence there is No Flow in the pipe, which means the Control Valve cannot "
                                "operate correctly. Please review your system design or remove the control valve "
                                "from this pipe."}));
}

TEST_F(NetworkVerification, ABpvOutletBelowAbsoluteZeroFails) {
  // 0.5 bar g before a BPV that loses 2 bar: its outlet would be at
  // 1.01325 + 0.5 - 2 = -0.48675 bar a, which is -1.5 bar g. The end node,
  // balanced at -1.5 - 0.49148 bar g, is below absolute zero and below the
  // vapour pressure of water (0.024 bar a).
  TPipe& pipe1 = network.GetPipe(1);
  pipe1.PipeFrictionLoss_mHd_Fluid = 0;
  pipe1.FlowControlCount = 1;
  pipe1.FlowControl.ControlType = TControlType::BPV;
  pipe1.FlowControlLoss_Bar = 2.0;
  pipe1.FlowControlLoss_mHd_Fluid = ConvertPressureUnit(unt_Bar_G, unt_m_hd_fluid, 2.0, 0, kVerificationWater_kg_m3);
  SetPressures(0.5, -1.5);
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, kNotValidBox);
  EXPECT_FALSE(Verify(prompt));
  EXPECT_EQ(log.Lines(),
            (Lines{">>> PROBLEM:", "Pipe 1 : BPV outlet pressure is -1.500000 bar.g",
                   "This pressure is not physically possible since it is below absolute zero -1.013250 bar.g",
                   "BPV pressure setting cannot be achieved.", ">>> PROBLEM:",
                   "Node 2, , Pressure at node -0.4868 bar.a is less than the fluid vapour pressure 0.0240 bar.a",
                   ">>> PROBLEM:",
                   "Node 3, , Pressure at node -0.9782 bar.a is less than the fluid vapour pressure 0.0240 bar.a"}));
}

TEST_F(NetworkVerification, ANodeBelowAbsoluteZeroWithoutPipesFailsSilently) {
  TNetworkBuilder b(network);
  const int tank = b.Tank(400, 100);
  network.GetNode(tank).Pressure_Bar_g = -2.0;
  TScriptedPrompt prompt;
  EXPECT_FALSE(Verify(prompt));
  EXPECT_EQ(log.Count(), 0u);
}

TEST_F(NetworkVerification, VapourPressureInAGaugeUnitUsesItsAbsoluteTwin) {
  // 0.01 bar g at the joint is 1.02325 bar a = 10.4342 m.H2O.a, and the
  // vapour pressure of 1.1 bar a 11.2169 m.H2O.a (1e5 / (1000 x 9.80665) m
  // per bar, python3); the tank and the end node are above it. (A fluid-head
  // pressure unit is no unit of the pressure: it is shown in bar.)
  network.ZoneFluid(1).vapourPressure_bar_a = 1.1;
  network.ConfigOptions.UnitOfPressure = unt_m_H2O;
  SetPressures(0.01 + BarOfMetres(5), 0.01);
  network.GetNode(3).Pressure_Bar_g = 0.2;  // the end node above it; pipe 2 now out of balance
  network.GetPipe(2).PressureLossDueToElevationChange_Bar = 0.01 - 0.2 - BarOfMetres(4);
  TScriptedPrompt prompt;
  EXPECT_FALSE(Verify(prompt));
  EXPECT_EQ(log.Lines(),
            (Lines{">>> PROBLEM:",
                   "Node 2, , Pressure at node 10.4342 m.H2O.a is less than the fluid vapour pressure 11.2169 "
                   "m.H2O.a"}));
}

TEST_F(NetworkVerification, AnOrificeThatCannotBeSizedIsReported) {
  // A thick-edged auto-sizing plate whose bore is below its thickness / 1.4.
  TPipe& pipe1 = network.GetPipe(1);
  pipe1.ComponentPressureCount = 1;
  pipe1.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  TOrifice& orifice = pipe1.ComponentPressure->Orifice;
  orifice.OrificeType = TOrificeType::OrificeThickEdged;
  orifice.Thickness_m = 0.014;
  orifice.D0_m = 0.005;
  orifice.AutoSize = true;
  bool valid = true;
  std::string message;
  orifice.CheckOrificeDiametersValidAfterSolution(valid, message);
  ASSERT_FALSE(valid);
  const std::string flow = orifice.getAutoFlowStringWithUnits(network.ZoneFluid(1), 1.01325,
                                                              network.ConfigOptions.GasFlowTemperaturePressureModel);
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, kNotValidBox);
  EXPECT_FALSE(Verify(prompt));
  EXPECT_EQ(log.Lines(),
            (Lines{">>> PROBLEM:", "Pipe 1: " + message,
                   "  Auto size of the orifice diameter for the given flow rate is not possible.",
                   "  For the current orifice thickness = 14.000 mm the smallest allowed orifice diameter = 10.000 mm",
                   "  Cannot find an orifice diameter that gives the specified flow rate of " + flow}));
}

TEST_F(NetworkVerification, AnOrificeJetAtTheSonicVelocityOfWaterIsAWarning) {
  TPipe& pipe2 = network.GetPipe(2);
  pipe2.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  TOrifice& orifice = pipe2.ComponentPressure->Orifice;
  orifice.OrificeType = TOrificeType::OrificeThickEdged;
  orifice.Thickness_m = 0.01;
  orifice.D0_m = 0.05;
  orifice.PipeD1_m = 0.1;
  orifice.V0_m_sec = 1481;
  TScriptedPrompt prompt;
  EXPECT_TRUE(Verify(prompt));
  EXPECT_EQ(log.Lines(),
            ConcatLines(
                {" ", ">>> Warning:", "Pipe 2: Velocity through Orifice 1481.000 m/sec is high.",
                 "Velocity through orifice exceeds sonic velocity in water: 1481.000 m/sec", "Result may not be valid.",
                 "Check velocity through orifice is less than sonic velocity for the fluid in the pipe."},
                kVerifiedLines));
  EXPECT_EQ(network.WarningCount, 1);
}

TEST_F(NetworkVerification, CompressibleMethodsMayHoldTheBalanceToAPercentage) {
  // 0.1 % of the end node's absolute pressure (1.50065 + 1.01325 bar a) is
  // 0.00251390 bar: pipe 1, out by 0.01 bar, fails it.
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleFlowAdjust;
  network.ConfigOptions.GasSystemCheckFinalNodeBalanceUsePercent = true;
  network.ConfigOptions.CalculationParameters[CompressibleFlowAdjustPressureTolerancePercent] = 0.1;
  SetPressures(2.0, 2.0 - BarOfMetres(5) - 0.01);
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, kNotValidBox);
  EXPECT_FALSE(Verify(prompt));
  ASSERT_GE(log.Count(), 8u);
  EXPECT_EQ(log.Line(6),
            "Node balance percentage tolerance is set at 0.10000000% of absolute pressure at downstream "
            "node. ");
  EXPECT_EQ(log.Line(7),
            "In absolute terms Node balance tolerance is 0.00251390 bar (solution tolerance has not been met)");

  log.Clear();
  network.ConfigOptions.GasSystemCheckFinalNodeBalanceUsePercent = false;
  prompt.Expect(TMsgDlgType::mtInformation, kNotValidBox);
  EXPECT_FALSE(Verify(prompt));
  EXPECT_EQ(log.Line(6),
            "Node balance absolute tolerance is set at 0.00001800 bar (solution tolerance has not been met)");
}

TEST_F(NetworkVerification, SprinklersOnACompressibleMethodAreWarnedAbout) {
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
  TPipe& pipe2 = network.GetPipe(2);
  pipe2.SetName("Branch");
  pipe2.ComponentPressure->PressureType = TPressureType::ComponentPressureSprinklerKmetric;
  TScriptedPrompt prompt;
  EXPECT_TRUE(Verify(prompt));
  EXPECT_EQ(
      log.Lines(),
      ConcatLines({" ", " ", ">>> Warning:",
                   "Pipe 2, Branch, contains a component that is defined by a Sprinkler K value, however the fluid "
                   "associated with this pipe is a compressible gas.",
                   " ",
                   "Sprinkler K values are normally used to define liquid flow rate versus pressure loss through a "
                   "sprinkler, however the associated fluid is a compressible gas for some pipes with Sprinkler K "
                   "components (as listed above)."},
                  kVerifiedLines));
  EXPECT_EQ(network.WarningCount, 1);
}

TEST_F(NetworkVerification, GasZonesWithoutAHeatRatioAreListed) {
  TNetworkBuilder b(network);
  TFluid gas = testing::NaturalGas();
  gas.specificHeatRatio = 0;
  b.SetFluid(1, gas);
  // The losses in m of gas balance the node pressures again.
  const double barPerMetre = ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, 1, 0, gas.density_kgs_m3);
  network.GetNode(2).Pressure_Bar_g = 2.0 - 5 * barPerMetre;
  network.GetNode(3).Pressure_Bar_g = network.GetNode(2).Pressure_Bar_g - 4 * barPerMetre - 0.1;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning,
                "This system contains gas fluid zones where the Specific Heat Ratio is set to zero.\r\r"
                "Fluid Zone 1: Natural Gas has Specific Heat Ratio =  0.00000000\r\r"
                "The calculated results for flow in these fluid zones have not be checked against sonic flow "
                "conditions.\r\r"
                "If the calculated results give high velocities then it is up to the user to check if these are "
                "actually achievable and to confirm that sonic flow conditions have not been exceeded.\r\r"
                "The Specific Heat Ratio for each fluid should be specified in order to allow the software to check "
                "and warn of any sonic flow conditions.\r");
  EXPECT_TRUE(Verify(prompt));
  EXPECT_EQ(log.Lines(),
            ConcatLines({" ", ">>> Warning:",
                         "This system contains gas fluid zones where the Specific Heat Ratio is set "
                         "to zero.",
                         " ", "Fluid Zone 1: Natural Gas has Specific Heat Ratio =  0.00000000", " ",
                         "The calculated results for flow in these fluid zones have not be checked against sonic flow "
                         "conditions.",
                         "The Specific Heat Ratio for each fluid should be specified in order to allow the software to "
                         "check and warn of any sonic flow conditions."},
                        kVerifiedLines));
}

TEST_F(NetworkVerification, AnErrorInsideIsReportedAndFails) {
  // A node's pressure is compared with the vapour pressure of its pipes'
  // zone, and a zone of no fluid-zone slot cannot be looked up.
  network.ZoneFluid(1).vapourPressure_bar_a = 100;
  for (int id = network.GetNextPipeId(0); id > 0; id = network.GetNextPipeId(id)) {
    network.GetPipe(id).FluidZoneIndex = kMaxFluidZones + 1;
  }
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                "An error occured while verifying the system solution.\r\rPlease report this to the Corvane "
                "developers\r");
  EXPECT_FALSE(Verify(prompt));
  EXPECT_EQ(log.Lines(), (Lines{" ", "**** Exception occured while verifying the solution.",
                                "**** Please report to the Corvane developers", " "}));
}

// A display unit of another quantity, set past the file readers, is shown
// as its quantity's default unit: the verdict stays that of the pressures.
TEST_F(NetworkVerification, AUnitOfAnotherQuantityLeavesTheVerdict) {
  for (const TUnit unit : {unt_m, unt_kg_sec, static_cast<TUnit>(200)}) {
    network.ConfigOptions.UnitOfPressure = unit;
    network.ConfigOptions.UnitOfVelocity = unit;
    TScriptedPrompt prompt;
    log.Clear();
    EXPECT_TRUE(Verify(prompt)) << static_cast<int>(unit);
    EXPECT_EQ(log.Lines(), kVerifiedLines);
  }
}

// Pipe 2 of the verification's line carries no flow through its fixed loss
// of 4 m: the solve's equations take the loss in the direction of the flow,
// and at no flow at all as a loss from the pipe's start to its end, so the
// pipe balances its ends only where they differ by the loss that way (once
// any difference up to the loss either way was taken as balanced, and
// before that a difference of exactly the loss was reported out of balance
// by it). A flow too small to show, drawn the other way, loses it from the
// end to the start.
struct TNoFlowCase {
  const char* Name;
  double Flow_m3s;
  double Across_m;  // the end pressures' difference, less the elevation's 0.1 bar
  bool Verified;
};

void PrintTo(const TNoFlowCase& c, std::ostream* os) { *os << c.Name; }

class FixedLossWithoutFlow : public NetworkVerification, public ::testing::WithParamInterface<TNoFlowCase> {};

TEST_P(FixedLossWithoutFlow, IsLostAsTheSolveTakesIt) {
  const TNoFlowCase& c = GetParam();
  TPipe& pipe2 = network.GetPipe(2);
  pipe2.PipeFrictionLoss_mHd_Fluid = 0;
  pipe2.ComponentPressureLoss_mHd_Fluid = 0;
  pipe2.FlowUncompressed_m3s = c.Flow_m3s;
  pipe2.ComponentPressureUseInCalc = true;
  pipe2.ComponentPressure->FixedPressureLoss_mHd = 4;
  network.GetNode(3).Pressure_Bar_g = network.GetNode(2).Pressure_Bar_g - (BarOfMetres(c.Across_m) + 0.1);
  TScriptedPrompt prompt;
  if (!c.Verified) prompt.Expect(TMsgDlgType::mtInformation, kNotValidBox);
  EXPECT_EQ(Verify(prompt), c.Verified);
  EXPECT_TRUE(prompt.AllAnswered());
  if (c.Verified) {
    EXPECT_EQ(log.Lines(), kVerifiedLines);
    EXPECT_LE(network.HighestPressureBalancingToleranceFinal_bar, 1e-15);
  } else {
    // Out of balance by the difference from the loss the solve takes.
    const double takenAcross_m = c.Flow_m3s < 0 ? -4 : 4;
    EXPECT_NEAR(network.HighestPressureBalancingToleranceFinal_bar, BarOfMetres(std::fabs(c.Across_m - takenAcross_m)),
                1e-12);
    EXPECT_EQ(network.HighestPressureBalancingTolerancePipeId, 2);
  }
}

// A flow of 1e-13 m³/s in the 100 mm bore is 1.3e-11 m/s, below the
// 1e-10 m/s up to which a pipe shows no flow.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedLossWithoutFlow,
    ::testing::Values(TNoFlowCase{"TheLossFromStartToEnd", 0, 4, true}, TNoFlowCase{"NoDifference", 0, 0, false},
                      TNoFlowCase{"TheLossFromEndToStart", 0, -4, false}, TNoFlowCase{"HalfTheLoss", 0, 2, false},
                      TNoFlowCase{"BeyondTheLoss", 0, 4.5, false},
                      TNoFlowCase{"BeyondTheLossTheOtherWay", 0, -4.5, false},
                      TNoFlowCase{"MinusZeroFlowFromStartToEnd", -0.0, 4, true},
                      TNoFlowCase{"AFlowTooSmallToShowTheOtherWay", -1e-13, -4, true},
                      TNoFlowCase{"AFlowTooSmallToShowAlong", 1e-13, 4, true},
                      TNoFlowCase{"AFlowTooSmallToShowTheOtherWayLosesNothingAlong", -1e-13, 4, false}),
    [](const ::testing::TestParamInfo<TNoFlowCase>& info) { return info.param.Name; });

// The summary of the invalid solution describes pipe 2 as the check took it:
// with its ends at the same pressure but for the elevation's 0.1 bar, it is
// out by the fixed loss, 4 m of water at 998 kg/m³ = 0.39148147 bar.
TEST_F(NetworkVerification, TheSummaryTakesAFixedLossWithoutFlowAsTheCheckDoes) {
  TPipe& pipe2 = network.GetPipe(2);
  pipe2.PipeFrictionLoss_mHd_Fluid = 0;
  pipe2.ComponentPressureLoss_mHd_Fluid = 0;
  pipe2.TotalPressureLossWithoutElevationChange_mHd = 0;
  pipe2.FlowUncompressed_m3s = 0;
  pipe2.ComponentPressureUseInCalc = true;
  pipe2.ComponentPressure->FixedPressureLoss_mHd = 4;
  network.GetNode(3).Pressure_Bar_g = network.GetNode(2).Pressure_Bar_g - 0.1;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, kNotValidBox);
  EXPECT_FALSE(Verify(prompt));
  TMemoryLog summary;
  network.SolveLogSummary(summary, true, false);
  const Lines lines = summary.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "    Pipe 2 Pressure Loss = 0.49148147 bar (out by -0.39148147 bar)"),
            lines.end());
}

// The independent check of a solution reads a fixed loss without flow as the
// solve and its verification do: tank 1, 4 m above tank 2, joined by a pipe
// whose fixed loss of 4 m carries nothing, balances to the last bit.
TEST(IndependentSolutionCheck, TakesAFixedLossWithoutFlowFromThePipesStartToItsEnd) {
  TNetwork network;
  TNetworkBuilder b(network);
  b.Tank(100, 100, 0, 0, 4.0);
  b.Tank(300, 100);
  TPipe& pipe = network.GetPipe(b.Pipe(1, 2));
  FitFixedLoss(pipe, 4);
  pipe.FlowUncompressed_m3s = 0;
  const testing::TSolutionResiduals r = testing::CheckSolution(network);
  EXPECT_EQ(r.TankPaths, 1);
  EXPECT_LE(r.Energy_bar, 1e-15);
}

struct TSolveOutcome {
  bool Solved = false;
  bool SolutionOk = false;
  Lines Log;
};

// Solves with the method, every question unexpected.
TSolveOutcome SolveWith(TNetwork& network, TMethodOfSolution method) {
  network.ConfigOptions.MethodOfSolution = method;
  network.SetAllComponentEquivalentMassFlowRates();
  TScriptedPrompt prompt;
  TMemoryLog log;
  TMemoryLog privateLog;
  TSolveOutcome outcome;
  network.SolveNetwork(outcome.Solved, outcome.SolutionOk, log, privateLog, prompt);
  outcome.Log = log.Lines();
  return outcome;
}

// A solved line with a branch through a fixed loss of 5 m to a joint where
// it ends: the branch lies on no loop and no path between the tank and the
// end pressure, so no equation holds its loss; it carries no flow, its end
// takes the pressure of its start, and the solution verifies.
TEST(VerificationOfASolve, ABranchEndingBehindAFixedLossVerifies) {
  TNetwork network;
  TNetworkBuilder b(network);
  const int tank = b.Tank(100, 100, 1.0);
  const int joint = b.Joint(300, 100);
  const int end = b.EndPressure(500, 100);
  const int deadEnd = b.Joint(300, 300);
  b.Pipe(tank, joint, 50);
  b.Pipe(joint, end, 50);
  b.Pipe(joint, deadEnd, 20);
  FitFixedLoss(network.GetPipe(3), 5);
  const TSolveOutcome outcome = SolveWith(network, TMethodOfSolution::LinearTheoryThenNewton);
  ASSERT_TRUE(outcome.Solved);
  EXPECT_TRUE(outcome.SolutionOk);
  EXPECT_NEAR(network.GetPipe(3).FlowUncompressed_m3s, 0, 1e-9);
  EXPECT_NEAR(network.GetNode(joint).Pressure_Bar_g - network.GetNode(deadEnd).Pressure_Bar_g, 0, 1e-12);
  EXPECT_FALSE(network.IsPipeOnLoopOrPathBetweenReferences(3));
  EXPECT_TRUE(network.IsPipeOnLoopOrPathBetweenReferences(1));
  EXPECT_TRUE(network.IsPipeOnLoopOrPathBetweenReferences(2));
  const Lines& lines = outcome.Log;
  EXPECT_NE(std::find(lines.begin(), lines.end(), ">>> Solution Verified."), lines.end());
}

// A standby branch behind a check valve: tank T1 (10 m up) feeds J1 through
// pipe 1 and its 2 m strainer, pipe 2 (prevent backflow) runs on to J3 and
// pipe 3 to J2, which draws 2 l/s; tank T2, 30 m up, feeds J2 through pipe 4.
// T2 pushes back through pipe 2, which shuts: pipe 1 then ends at J1 and
// carries nothing, no equation holds its strainer's loss, and J1 keeps the
// pressure of T1's head. The verification judges the branch as the solve
// took it, on both liquid methods, as it does its twin with pipe 2 closed and
// the one without the strainer.
struct TShutBranchCase {
  const char* Name;
  TMethodOfSolution Method;
  bool Pipe2Closed;
  bool Strainer;
};

void PrintTo(const TShutBranchCase& c, std::ostream* os) { *os << c.Name; }

class AFixedLossBehindAShutBackflowPipe : public ::testing::TestWithParam<TShutBranchCase> {};

TEST_P(AFixedLossBehindAShutBackflowPipe, VerifiesAsTheSolveLeftIt) {
  const TShutBranchCase& c = GetParam();
  TNetwork network;
  TNetworkBuilder b(network);
  const int t1 = b.Tank(100, 100, 0, 0, 10);
  const int j1 = b.Joint(300, 100);
  const int j3 = b.Joint(500, 100);
  const int j2 = b.Joint(700, 100);
  const int t2 = b.Tank(900, 100, 0, 0, 30);
  const int pipe1 = b.Pipe(t1, j1, 100);
  const int pipe2 = c.Pipe2Closed ? b.ClosedPipe(j1, j3, 100) : b.Pipe(j1, j3, 100);
  b.Pipe(j3, j2, 100);
  b.Pipe(t2, j2, 100);
  network.GetPipe(pipe2).PreventBackflow = true;
  if (c.Strainer) {
    FitFixedLoss(network.GetPipe(pipe1), 2);
    network.GetPipe(pipe1).ComponentPressure->Name = "Strainer";
  }
  TNode& demand = network.GetNode(j2);
  demand.JointDemandUseFlowType = TFlowType::VolumeFlow;
  demand.JointDischarge_m3s = 0.002;
  demand.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(
      network.ZoneFluid(1), network.ConfigOptions.Atmosphere_bar_a,
      network.ConfigOptions.GasFlowTemperaturePressureModel);
  const TSolveOutcome outcome = SolveWith(network, c.Method);
  ASSERT_TRUE(outcome.Solved);
  EXPECT_TRUE(outcome.SolutionOk);
  const Lines& lines = outcome.Log;
  EXPECT_NE(std::find(lines.begin(), lines.end(), ">>> Solution Verified."), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "*** PROBLEM WITH SOLUTION: "), lines.end());
  EXPECT_NEAR(network.GetPipe(4).FlowUncompressed_m3s, 0.002, 1e-7);
  // Newton's method leaves pipe 1 without flow, losing nothing but T1's
  // 10 m of elevation; linear theory leaves a flow of some 6e-9 m³/s in it,
  // which takes the strainer's loss as any flow does.
  if (c.Method == TMethodOfSolution::LinearTheoryThenNewton) {
    EXPECT_NEAR(network.GetPipe(pipe1).FlowUncompressed_m3s, 0, 1e-15);
    EXPECT_NEAR(network.GetNode(j1).Pressure_Bar_g - network.GetNode(t1).Pressure_Bar_g, BarOfMetres(10), 1e-12);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AFixedLossBehindAShutBackflowPipe,
    ::testing::Values(TShutBranchCase{"ShutByTheSolveNewton", TMethodOfSolution::LinearTheoryThenNewton, false, true},
                      TShutBranchCase{"ShutByTheSolveLinear", TMethodOfSolution::LinearTheoryOnly, false, true},
                      TShutBranchCase{"ClosedNewton", TMethodOfSolution::LinearTheoryThenNewton, true, true},
                      TShutBranchCase{"ClosedLinear", TMethodOfSolution::LinearTheoryOnly, true, true},
                      TShutBranchCase{"WithoutTheStrainerNewton", TMethodOfSolution::LinearTheoryThenNewton, false,
                                      false},
                      TShutBranchCase{"WithoutTheStrainerLinear", TMethodOfSolution::LinearTheoryOnly, false, false}),
    [](const ::testing::TestParamInfo<TShutBranchCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace corvane
