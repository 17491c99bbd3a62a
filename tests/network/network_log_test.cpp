/*
 * Checks the text and the totals a TNetwork reports about a calculation. No test runs a solver:
 * each sets options, flows, pressures and losses by hand, then compares a returned string, an
 * output value or the lines collected in a TMemoryLog. The summary tests share a small three-node
 * network and expected blocks of lines, which they join in print order or look up by index.
 * Because of that sharing, a changed number in the network or a line moved within a block affects
 * several tests at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engineering/units.h"
#include "network/network.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::TNetworkBuilder;
using Lines = std::vector<std::string>;

// Round brackets matter here: they select the count-and-character constructor and give 123 dashes,
// while braces would build a two-character string. The constant must also stay above the line
// lists that copy it, since globals in one source file are initialised from top to bottom.
const std::string kBreakLine(123, '-');

// Joins blocks of expected lines in the order given, so a test can state a whole log as its
// sections. An empty block adds nothing, and blank lines between sections must be part of a block
// because none are inserted here.
Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(NetworkLog, LineConventions) {
  TMemoryLog log;
  TNetwork::LogAddBreakLine(log);
  // The two counters start at different values so that the checks tell adding one from setting to
  // one: warnings must go from 2 to 3 and comments from 0 to 1.
  std::int32_t warnings = 2;
  std::int32_t comments = 0;
  TNetwork::CountWarnings(warnings, log);
  TNetwork::CountComments(comments, log);
  TNetwork::LogCalculationStopped(log);
  EXPECT_EQ(kBreakLine.size(), 123u);
  EXPECT_EQ(log.Lines(), (Lines{kBreakLine, " ", ">>> Warning:", " ", "Comment:", " ",
                                "*** Calculation Stopped. System was not solved."}));
  EXPECT_EQ(warnings, 3);
  EXPECT_EQ(comments, 1);
}

// One pairing of solution method and gas equation with the texts expected for it. The texts are
// written out in full, not assembled from each other, so that a change in how the combined
// sentence is put together shows up as a failure.
struct TMethodCase {
  TMethodOfSolution Method;
  TMethodOfCalculationCompressible Equation;
  const char* EngineLine;  // nullptr: none
  const char* Solution;
  const char* Calculation;
  const char* Friction;
  // Usually Solution, " with ", Calculation, then the friction text in brackets and a full stop.
  // It is not always so: for AGA the bracket holds just "Drag Factor = 0.920", while Friction has
  // the longer transmission factor wording.
  const char* Combined;
};

class NetworkLogMethodNames : public ::testing::TestWithParam<TMethodCase> {};

TEST_P(NetworkLogMethodNames, NameTheMethodEquationAndFrictionModel) {
  TNetwork network;
  network.ConfigOptions.MethodOfSolution = GetParam().Method;
  network.ConfigOptions.MethodOfCalculationCompressible = GetParam().Equation;
  // One option feeds both wordings: it is printed as pipeline efficiency for Weymouth and
  // Panhandle and as drag factor for AGA, with three decimals, so 0.92 reads 0.920.
  network.ConfigOptions.PipelineEfficiencyE = 0.92;
  TMemoryLog log;
  network.LogAddMethodOfSolution(log);
  // The null test has to come first, because a std::string must not be built from a null pointer.
  // A null EngineLine means that the call has to leave the log empty.
  EXPECT_EQ(log.Lines(), GetParam().EngineLine ? Lines{GetParam().EngineLine} : Lines{});
  EXPECT_EQ(network.GetMethodOfSolutionString(), GetParam().Solution);
  EXPECT_EQ(network.GetMethodOfCalculationString(), GetParam().Calculation);
  EXPECT_EQ(network.GetFrictionModelString(), GetParam().Friction);
  EXPECT_EQ(network.GetMethodOfSolutionAndCalculationString(), GetParam().Combined);
}

using S = TMethodOfSolution;
using C = TMethodOfCalculationCompressible;
// The first three cases are the liquid methods. They expect Darcy-Weisbach and Colebrook-White
// whatever gas equation is set, which is why the first one is paired with Weymouth. The
// compressible cases show the equation taking effect: the complete and general equations keep
// Colebrook-White, while Weymouth and both Panhandle forms print the efficiency instead. These
// compressible cases also expect no engine line.
INSTANTIATE_TEST_SUITE_P(
    Methods, NetworkLogMethodNames,
    ::testing::Values(
        TMethodCase{S::LinearTheoryOnly, C::WeymouthIsothermalFlowEquation,
                    "Calculation Engine: Linear Approximation Solution", "Non-Compressible Flow [Linear Approx]",
                    "Darcy-Weisbach Equation", "Colebrook-White Friction Factors",
                    "Non-Compressible Flow [Linear Approx] with Darcy-Weisbach Equation (Colebrook-White Friction "
                    "Factors)."},
        TMethodCase{S::LinearTheoryThenNewton, C::CompleteIsothermalFlowEquation,
                    "Calculation Engine: Accurate Newton Solution after Linear Approximation",
                    "Non-Compressible Flow [Accurate]", "Darcy-Weisbach Equation", "Colebrook-White Friction Factors",
                    "Non-Compressible Flow [Accurate] with Darcy-Weisbach Equation (Colebrook-White Friction "
                    "Factors)."},
        TMethodCase{S::EstimateDischargeNewtonOnly, C::CompleteIsothermalFlowEquation,
                    "Calculation Engine: Accurate Newton Solution using Discharge Estimates",
                    "Non-Compressible Flow [Est Out-Flow]", "Darcy-Weisbach Equation",
                    "Colebrook-White Friction Factors",
                    "Non-Compressible Flow [Est Out-Flow] with Darcy-Weisbach Equation (Colebrook-White Friction "
                    "Factors)."},
        TMethodCase{S::CompressibleNodeAdjust, C::CompleteIsothermalFlowEquation, nullptr,
                    "Compressible Gas Flow [Accurate Node Adjust]", "Complete Isothermal Flow Equation",
                    "Colebrook-White Friction Factors",
                    "Compressible Gas Flow [Accurate Node Adjust] with Complete Isothermal Flow Equation "
                    "(Colebrook-White Friction Factors)."},
        TMethodCase{S::CompressibleFlowAdjust, C::GeneralIsothermalFlowEquation, nullptr,
                    "Compressible Gas Flow [Accurate Flow Adjust]", "General Fundamental Isothermal Flow Equation",
                    "Colebrook-White Friction Factors",
                    "Compressible Gas Flow [Accurate Flow Adjust] with General Fundamental Isothermal Flow Equation "
                    "(Colebrook-White Friction Factors)."},
        TMethodCase{S::CompressibleFlowAdjust, C::WeymouthIsothermalFlowEquation, nullptr,
                    "Compressible Gas Flow [Accurate Flow Adjust]", "Weymouth Isothermal Flow Equation",
                    "Pipeline Efficiency = 0.920",
                    "Compressible Gas Flow [Accurate Flow Adjust] with Weymouth Isothermal Flow Equation (Pipeline "
                    "Efficiency = 0.920)."},
        TMethodCase{S::CompressibleFlowAdjust, C::PanhandleAIsomthermalFlowEquation, nullptr,
                    "Compressible Gas Flow [Accurate Flow Adjust]", "Panhandle A Isothermal Flow Equation",
                    "Pipeline Efficiency = 0.920",
                    "Compressible Gas Flow [Accurate Flow Adjust] with Panhandle A Isothermal Flow Equation (Pipeline "
                    "Efficiency = 0.920)."},
        TMethodCase{S::CompressibleNodeAdjust, C::PanhandleBIsomthermalFlowEquation, nullptr,
                    "Compressible Gas Flow [Accurate Node Adjust]", "Panhandle B Isothermal Flow Equation",
                    "Pipeline Efficiency = 0.920",
                    "Compressible Gas Flow [Accurate Node Adjust] with Panhandle B Isothermal Flow Equation (Pipeline "
                    "Efficiency = 0.920)."},
        TMethodCase{S::CompressibleNodeAdjust, C::AGAIsothermalFlowEquation, nullptr,
                    "Compressible Gas Flow [Accurate Node Adjust]", "AGA Isothermal Flow Equation",
                    "AGA Transmission Factors with Drag Factor = 0.920",
                    "Compressible Gas Flow [Accurate Node Adjust] with AGA Isothermal Flow Equation (Drag Factor = "
                    "0.920)."},
        TMethodCase{S::CompressibleNodeAdjust, C::IGTIsothermalFlowEquation, nullptr,
                    "Compressible Gas Flow [Accurate Node Adjust]", "IGT Isothermal Flow Equation", "",
                    "Compressible Gas Flow [Accurate Node Adjust] with IGT Isothermal Flow Equation (Pipeline "
                    "Efficiency = 0.920)."}));

TEST(NetworkLog, CompressibilityModelNames) {
  TNetwork network;
  // The factor is set once and kept through all three models, yet only the custom model prints it,
  // rounded from 0.9876 to 0.988. The ideal gas text has a fixed 1.0, and the CNGA text says that
  // the value is worked out for each pipe.
  network.ConfigOptions.ZCompressibilityFactor = 0.9876;
  network.ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
  EXPECT_EQ(network.GetCompressibilityModelString(), "Ideal Gas Law, Compressibility Factor Z = 1.0");
  network.ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::CustomZModel;
  EXPECT_EQ(network.GetCompressibilityModelString(), "Real Gas with Custom Compressibility Factor Z = 0.988");
  network.ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::CNGAModel;
  EXPECT_EQ(network.GetCompressibilityModelString(),
            "Real Gas with CNGA Compressibility Factor Z = [calculated for each pipe]");
}

TEST(NetworkLog, OneTimeAdviceOnlyAfterAFixedFlowPumpWarning) {
  TNetwork network;
  TMemoryLog log;
  // With the flag still unset the call must write nothing. The same log is used again below, so
  // the full comparison at the end also relies on this first call having added no lines.
  network.LogOneTimeMessages(log);
  EXPECT_EQ(log.Count(), 0u);
  network.FixedFlowRatePumpWarning = true;
  network.LogOneTimeMessages(log);
  // Neighbouring literals with no comma between them form a single log line, and a comma starts
  // the next one. Dropping or adding a comma while rewrapping the text therefore changes the
  // number of expected lines.
  const Lines expected = {
      " ",
      kBreakLine,
      "Cannot solve system with data as currently defined.",
      " ",
      "Items to consider and check =>",
      " ",
      "Fixed Flow Pumps:",
      "If your system contains a Pump set to a fixed flow rate and you have a number of branch lines, all with a "
      "flow control on except for one branch line  without a flow control (where the flow will be set anyway by the "
      "total flow from the pump minus the sum of the flows in each of the other branch lines) then try one of the "
      "following options:",
      "a) remove the flow control from one of the branch lines and replace it with a flow control on a branch line "
      "that currently has no flow control. Ideally, the branch line that has the maximum pressure loss to overcome "
      "should contain no flow control, when you are using a fixed flow pump with a set flow.",
      "OR",
      "b) Change the pump type to be a Fixed Head Pump and set the fixed pressure to be added by the pump (rather "
      "than setting a fixed flow). If necessary, you can now also place a flow control on every branch line. If the "
      "system will not solve then you will need to increase the head added by the pump.",
      " ",
      "Flow Control Valves:",
      "If you have multiple FCVs in series where the flow in a particular path is defined by several different items "
      "(FCVs, Fixed Flow Pumps, Orifices set to Auto Size for flow) then it may be that the system is "
      "overcontrolled, where one or more of these items needs to be removed.",
      " ",
      "Set Flow Rates that cannot be achieved:",
      "It is possible to define and set fixed flow rates for Pumps, FCVs, Orifices (Auto Size for flow) where the "
      "flow rate cannot be achieved. It may be that there is not enough pressure to achieve the set flow rate, or it "
      "may be that even with added pressure, flow takes a different path that stops the flow rate on another path "
      "reaching the set flow rate.",
      " "};
  EXPECT_EQ(log.Lines(), expected);
}

// Tank 1 "Reservoir" (10 m up, 1 bar g) -> pipe 1 (100 m of 100 mm, a pump
// adding 20 m, 4 m of friction, 0.03 m³/s) -> joint 2 "Junction" (0 m,
// 2.5 bar g, discharge 0.01 m³/s) -> pipe 2 (50 m of 80 mm, 2.5 m of
// friction and 0.5 m in a fixed-loss component, 0.0199 m³/s) -> end
// pressure 3 "Outlet" (2 m, 0.3 bar g); water of 998 kg/m³; one loop of
// both pipes; solved by Newton after linear theory to a loop tolerance of
// 1e-5 bar.
//
// By hand (python3): the joint is out of balance by (0.03 - 0.0199 - 0.01) x
// 998 = 0.0998 kg/s; the loop's resistance loss is 7 m = 0.685092569 bar,
// and 1e-5 bar is 0.00146 % of it; the volume is π/4 (0.1² 100 + 0.08² 50)
// = 1.0367 m³.
class NetworkLogSummary : public ::testing::Test {
 protected:
  // Nodes and pipes get ids from 1 in the order they are added, so the GetNode and GetPipe calls
  // below depend on the order of the builder calls. The flows, pressures and losses are then
  // filled in as if a calculation had just ended.
  void SetUp() override {
    TNetworkBuilder b(network);
    b.Node(TNodeType::Tank, 100, 100, 10, "Reservoir");
    b.Node(TNodeType::Joint, 200, 100, 0, "Junction");
    b.Node(TNodeType::EndPressure, 300, 100, 2, "Outlet");
    b.Pipe(1, 2, 100, 0.1);
    b.Pipe(2, 3, 50, 0.08);
    network.GetNode(1).Pressure_Bar_g = 1.0;
    network.GetNode(2).Pressure_Bar_g = 2.5;
    network.GetNode(2).JointDischarge_m3s = 0.01;
    network.GetNode(3).Pressure_Bar_g = 0.3;
    TPipe& pipe1 = network.GetPipe(1);
    pipe1.PumpCount = 1;
    pipe1.Pump_mHd_Fluid = 20;
    pipe1.PipeFrictionLoss_mHd_Fluid = 4;
    // This flow and the 0.0199 in pipe 2 are chosen not to balance exactly at the joint, so that
    // the flow balance line has a value other than zero to print.
    pipe1.FlowUncompressed_m3s = 0.03;
    TPipe& pipe2 = network.GetPipe(2);
    pipe2.ComponentPressureCount = 1;
    pipe2.ComponentPressure->PressureType = TPressureType::ComponentPressureFixed;
    pipe2.ComponentPressureLoss_mHd_Fluid = 0.5;
    pipe2.PipeFrictionLoss_mHd_Fluid = 2.5;
    pipe2.FlowUncompressed_m3s = 0.0199;
    network.PipeLoopsCount = 1;
    // Loop data is indexed from 1: loop 1 holds two pipes, with pipe 1 in its first position and
    // pipe 2 in its second. The count and the entries must agree when a loop is changed.
    network.PipeLoopsPipeCount[1] = 2;
    network.PipeLoops.Set(1, 1, 1);
    network.PipeLoops.Set(1, 2, 2);
    network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
    // The summary prints this tolerance as the absolute loop balance. The percentage line is the
    // same figure over the largest loop loss: 0.00001 / 0.685092569 is 0.00146 %, shown as
    // 0.0015%.
    network.ConfigOptions.CalculationParameters[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar] = 1e-5;
    network.HighestPressureBalancingToleranceFinal_bar = 2.5e-6;
  }

  // Uses a fresh log for each call, so a test can ask for several summaries and compare each one
  // from its first line. The two flags are passed straight on, which lets a test pick any outcome
  // without changing the network.
  Lines Summary(bool solved, bool solutionOk) {
    TMemoryLog log;
    network.SolveLogSummary(log, solved, solutionOk);
    return log.Lines();
  }

  // GoogleTest creates a new fixture object for every test, so a test may alter this network
  // freely without affecting the others.
  TNetwork network;
};

// Tests refer to these lines by position: 1 is the node pressure balance, 3 the largest loop loss
// and 5 the absolute loop balance. Inserting a line means updating those indexes. The loop loss of
// 7 m is friction 4 + 2.5 plus the component's 0.5; the pump's 20 m is not taken off.
const Lines kBalanceLines = {"    Flow Balance to: 0.099800000000 kg/sec",
                             "    Node Pressure Balance to: 0.000002500000 bar",
                             " ",
                             "    Largest 'Loop' Resistance Loss balanced is: 0.685092569000 bar",
                             " ",
                             "    Loop Pressure Balance (absolute) to: 0.000010000000 bar",
                             " ",
                             "    Loop Pressure Balance (percentage) to: 0.0015%"};
// Printed whether or not the system was solved. Index 12 (demands in) and index 15 (system volume)
// are used by the two-zone test. Demands out is the joint's discharge of 0.01 m³/s, and demands in
// is zero because no node has a supply.
const Lines kConfigurationLines = {" ",
                                   kBreakLine,
                                   "Configuration:",
                                   " ",
                                   "Pipes: 2",
                                   "Tanks: 1",
                                   "Join Points: 1",
                                   "Demand Pressures: 1",
                                   "Pumps: 1",
                                   "Components: 1",
                                   "Control Valves: 0",
                                   "Overall Volumes:",
                                   "Flow Demands In: 0.0000 m³/sec",
                                   "Flow Demands Out: 0.0100 m³/sec",
                                   "Flow Controls: 0.0000 m³/sec",
                                   "System Volume: 1.037 m³ (does not include any closed pipes)",
                                   " "};
// Expected only after a solve. The friction total is 4 + 2.5 = 6.5 m, and the losses of the
// component are totalled on their own line, not mixed into friction. Indexes 0, 3 and 5 are used
// by the two-zone test.
const Lines kSolvedResultLines = {"Total Friction Losses in all pipes is: 6.500000 m.hd",
                                  "Total Fitting Losses in all pipes is: 0.000000 m.hd",
                                  "Total Component Losses in all pipes is: 0.500000 m.hd",
                                  "Total Control Valve Losses in all pipes is: 0.000000 m.hd",
                                  " ",
                                  "Pipe 1: Pump Head Added is 20.000 m.hd Fluid",
                                  " ",
                                  "Lowest Pressure at any node is: 0.300000 bar.g (3 (Outlet))",
                                  "Highest Pressure at any node is: 2.500000 bar.g (2 (Junction))",
                                  " ",
                                  "Lowest Elevation of any node is: 0.000 m (Junction)",
                                  "Highest Elevation of any node is: 10.000 m (Reservoir)",
                                  " "};

TEST_F(NetworkLogSummary, SolvedAndValid) {
  const Lines head = {" ",
                      " ",
                      "Final Solution Details:",
                      kBreakLine,
                      "Calculation Engine:",
                      "Method of Solution: Non-Compressible Flow [Accurate]",
                      "Method of Calculation: Darcy-Weisbach Equation",
                      "Friction Model: Colebrook-White Friction Factors"};
  EXPECT_EQ(Summary(true, true), Concat({head, kBalanceLines, kConfigurationLines, kSolvedResultLines}));
}

// With solved false the second flag makes no difference, so both calls expect the same text. The
// balance lines and the loss, pump, pressure and elevation results are left out even though the
// network still holds values for them.
TEST_F(NetworkLogSummary, NotSolvedHasOnlyTheConfiguration) {
  const Lines head = {" ", "SYSTEM WAS NOT SOLVED.", " ",
                      "It may be that the system is over-controlled, or that flow rates cannot be met with the defined "
                      "pressure conditions."};
  EXPECT_EQ(Summary(false, false), Concat({head, kConfigurationLines}));
  EXPECT_EQ(Summary(false, true), Concat({head, kConfigurationLines}));
}

TEST_F(NetworkLogSummary, SolvedButInvalidDescribesThePipeOutOfBalance) {
  // Pipe 1 loses -16 m (4 m of friction less the pump's 20 m) = -1.565925872
  // bar against a node difference of 1 - 2.5 bar: out by 0.065925872 bar.
  network.HighestPressureBalancingToleranceFinal_bar = 0.01;
  // Selects the pipe that the report describes. The summary takes this id and the tolerance above
  // as they stand, and works out the pressure figures from that pipe and its two end nodes.
  network.HighestPressureBalancingTolerancePipeId = 1;
  network.GetPipe(1).TotalPressureLossWithoutElevationChange_mHd = -16;
  const Lines head = {" ", "System solved but solution is NOT VALID:", kBreakLine,
                      "INVALID SOLUTION using Non-Compressible Flow [Accurate] with Darcy-Weisbach Equation "
                      "(Colebrook-White Friction Factors).",
                      " "};
  // Works on a copy, as the shared list is constant. Only the node pressure line differs, because
  // the new tolerance of 0.01 has no part in the flow or loop figures.
  Lines balance = kBalanceLines;
  balance[1] = "    Node Pressure Balance to: 0.010000000000 bar";
  const Lines invalid = {
      " ",
      "*** Solution is only accurate to: 0.010000 bar.g",
      " ",
      "*** Pipe Id 1 has the largest inaccuracy when comparing pipe loss for the given flow",
      "    against the diff in node pressures:",
      "    Pressure at Node 1 is 1.0000 bar.g",
      "    Pressure at Node 2 is 2.5000 bar.g",
      "    The Node Pressure Diff = -1.50000000 bar",
      "    Pipe 1 Pressure Loss = -1.56592587 bar (out by 0.06592587 bar)",
      " ",
      "If the inaccuracy is small enough to be acceptable then the specified final balance accuracy can be increased "
      "on Calculations tab of Configuration Options screen.",
      " "};
  EXPECT_EQ(Summary(true, false), Concat({head, balance, invalid, kConfigurationLines, kSolvedResultLines}));
}

// Pipe id 0 stands for no pipe. The pipe block drops out, but the blank lines on either side of it
// stay, so two blanks in a row come before the advice.
TEST_F(NetworkLogSummary, InvalidWithoutAPipeOutOfBalanceSkipsThePipeLines) {
  network.HighestPressureBalancingToleranceFinal_bar = 0;
  network.HighestPressureBalancingTolerancePipeId = 0;
  const Lines lines = Summary(true, false);
  const auto at = std::find(lines.begin(), lines.end(), "*** Solution is only accurate to: 0.000000 bar.g");
  // ASSERT, not EXPECT, because the lines after it read past the found position, and a failed
  // search would leave an end iterator that must not be dereferenced.
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), " ");
  EXPECT_EQ(*(at + 2), " ");
  EXPECT_EQ(*(at + 3),
            "If the inaccuracy is small enough to be acceptable then the specified final balance accuracy can be "
            "increased on Calculations tab of Configuration Options screen.");
}

TEST_F(NetworkLogSummary, AnEndBelowAbsoluteZeroIsSaid) {
  network.HighestPressureBalancingTolerancePipeId = 1;
  // 30 m x 998 x 9.80665 / 1e5 = 2.936 bar. Taken from 1 bar g this leaves about -1.94 bar g, well
  // beyond the roughly one bar between atmospheric pressure and absolute zero.
  network.GetPipe(1).TotalPressureLossWithoutElevationChange_mHd = 30;  // 2.94 bar from 1 bar g
  const Lines lines = Summary(true, false);
  const auto at =
      std::find(lines.begin(), lines.end(),
                "Pressure at end of pipe would be below zero bar absolute, which is not physically possible.");
  ASSERT_NE(at, lines.end());
  // A reverse search limited to position 0 can match only at the start, so this tests for a prefix
  // and leaves the rest of the line open. It also fixes the order: the warning comes directly
  // after the pipe's loss line.
  EXPECT_EQ((at - 1)->rfind("    Pipe 1 Pressure Loss = 2.93611101 bar", 0), 0u);
}

TEST_F(NetworkLogSummary, OnlyNewtonAndFlowAdjustmentReportTheLoopBalance) {
  // The loop stays in the network, so it is the method alone that removes the loop lines. The node
  // pressure balance is still reported.
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryOnly;
  const Lines lines = Summary(true, true);
  EXPECT_EQ(std::find(lines.begin(), lines.end(), kBalanceLines[3]), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), kBalanceLines[1]), lines.end());
}

TEST_F(NetworkLogSummary, ATreeHasNoLoopBalanceLines) {
  // Here the method still reports loop balances, and it is the loop count of zero that removes
  // them. The pipe entries of the old loop are left in place, so the count decides.
  network.PipeLoopsCount = 0;
  const Lines lines = Summary(true, true);
  EXPECT_EQ(std::find(lines.begin(), lines.end(), kBalanceLines[3]), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), kBalanceLines[5]), lines.end());
}

TEST_F(NetworkLogSummary, TwoZonesLeaveOutTheVolumesAndLossTotals) {
  // Raising the count is enough; no second zone is set up. The demand volumes and the loss totals
  // go, while the system volume and the pump lines, checked at the end, remain.
  network.FluidZonesCount = 2;
  const Lines lines = Summary(true, true);
  for (const std::string& line :
       {std::string("Overall Volumes:"), kConfigurationLines[12], kSolvedResultLines[0], kSolvedResultLines[3]}) {
    EXPECT_EQ(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(), kConfigurationLines[15]), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), kSolvedResultLines[5]), lines.end());
}

TEST_F(NetworkLogSummary, SeveralPumpsGetTheParallelPumpsNote) {
  TPipe& pipe2 = network.GetPipe(2);
  // A second pump brings in the note. With the fixture's single pump it is absent, which the exact
  // comparison in SolvedAndValid covers. Pump lines follow pipe order, and the note comes straight
  // after the last of them.
  pipe2.PumpCount = 1;
  pipe2.Pump_mHd_Fluid = 1.25;
  const Lines lines = Summary(true, true);
  const auto at = std::find(lines.begin(), lines.end(), "Pipe 1: Pump Head Added is 20.000 m.hd Fluid");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(*(at + 1), "Pipe 2: Pump Head Added is 1.250 m.hd Fluid");
  EXPECT_EQ(*(at + 2),
            "Note: Systems that contain pumps in parallel have multiple paths of flow that have to be moved, and "
            "therefore although the elevation change across the whole system may only be 'X' m Head, each pump may "
            "be working against this and hence the total sum of all pump heads can be much larger than the "
            "elevation change along one particular path of flow.");
}

TEST_F(NetworkLogSummary, GasSystemsNameTheCompressibilityModelAndTheStandardConditions) {
  // The temporary builder changes the fixture's own network, so the new fluid remains after the
  // statement ends.
  TNetworkBuilder(network).SetFluid(1, testing::NaturalGas());
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
  const Lines lines = Summary(true, true);
  // Guards the fixed indexes below. The gas lines come right after the friction model, at index 8,
  // where a liquid summary goes on with its balance lines.
  ASSERT_GE(lines.size(), 13u);
  EXPECT_EQ(lines[7], "Friction Model: Colebrook-White Friction Factors");
  EXPECT_EQ(lines[8], "Compressibility Model: Ideal Gas Law, Compressibility Factor Z = 1.0");
  EXPECT_EQ(lines[9], " ");
  // The expected text is built from the network's own setting, so this checks where the standard
  // conditions appear and not which ones are the default.
  EXPECT_EQ(lines[10], "Standard Conditions => Flow Volumes @ Temperature & Pressure: " +
                           GetGasFlowModelString(network.ConfigOptions.GasFlowTemperaturePressureModel));
  EXPECT_EQ(lines[11], " ");
}

TEST_F(NetworkLogSummary, SummaryDataCountsAndTotals) {
  TNetwork::TSystemSummaryData data;
  network.GetPipe(2).FlowControlCount = 1;
  network.GetPipe(2).FlowControl.FlowControl_m3s = 0.02;
  // The flow control's 1.5 m joins the loop loss, which becomes 4 + 2.5 + 0.5 + 1.5 = 8.5 m, but
  // it stays out of the friction total, which is still 6.5 m.
  network.GetPipe(2).FlowControlLoss_mHd_Fluid = 1.5;
  network.GetSystemSummaryData(data);
  EXPECT_EQ(data.PipesCount, 2);
  EXPECT_EQ(data.TanksCount, 1);
  EXPECT_EQ(data.JointsCount, 1);
  EXPECT_EQ(data.DemandPressuresCount, 1);
  EXPECT_EQ(data.PumpsCount, 1);
  EXPECT_EQ(data.ComponentsCount, 1);
  EXPECT_EQ(data.FlowControlsCount, 1);
  // Exact comparison works for these totals because each has a single non-zero term or, like 4 +
  // 2.5, terms that binary floating point holds exactly. The volume and the loop loss involve
  // rounding and so get a small tolerance.
  EXPECT_EQ(data.TotalFlowDemandsOut_m3s, 0.01);
  EXPECT_EQ(data.TotalFlowControls_m3s, 0.02);
  EXPECT_NEAR(data.SystemVolume_m3, 1.0367255756846319, 1e-15);
  EXPECT_EQ(data.TotalFrictionLosses_mHd, 6.5);
  EXPECT_EQ(data.TotalFlowControlLosses_mHd, 1.5);
  EXPECT_EQ(data.TotalPumpHeadAdded_mHd, 20);
  // 8.5 m of water of 998 kg/m³ around the loop.
  EXPECT_NEAR(data.HighestLoopLoss_bar, 8.5 * 998 * 9.80665 / 1e5, 1e-14);
  EXPECT_EQ(data.LowestElevation_m, 0);
  EXPECT_EQ(data.LowestElevationNodeName, "Junction");
  EXPECT_EQ(data.HighestElevation_m, 10);
  EXPECT_EQ(data.HighestElevationNodeName, "Reservoir");
}

TEST_F(NetworkLogSummary, TheFirstNodeAtAnExtremeElevationIsNamed) {
  // The new node ties with "Junction" at 0 m and comes later, so the name may change only for a
  // strictly lower elevation.
  TNetworkBuilder(network).Node(TNodeType::Joint, 400, 100, 0, "Second");
  TNetwork::TSystemSummaryData data;
  network.GetSystemSummaryData(data);
  EXPECT_EQ(data.LowestElevationNodeName, "Junction");
}

TEST_F(NetworkLogSummary, FlowContinuityStopsAtTheFirstJointOutOfBalance) {
  // A second joint after the first, out by 2 x 998 kg/s: the scan stops at
  // joint 2 (0.0998 kg/s) when 0.05 kg/s is allowed, and goes on to it when
  // 1 kg/s is.
  TNetworkBuilder b(network);
  const int joint = b.Joint(400, 100);
  // Without an open pipe the joint would count as having nothing to balance, as the lone joint
  // further down shows. With this one its supply of 2 m³/s becomes an imbalance of 2 x 998 = 1996
  // kg/s.
  b.Pipe(2, joint);  // no flow
  network.GetNode(joint).JointSupply_m3s = 2.0;
  bool ok = true;
  std::int32_t node = 0;
  double largest = 0;
  network.CheckNetworkFlowContinuity(0.05, ok, node, largest);
  EXPECT_FALSE(ok);
  EXPECT_EQ(node, 2);
  EXPECT_NEAR(largest, 0.0998, 1e-12);
  network.CheckNetworkFlowContinuity(1.0, ok, node, largest);
  EXPECT_FALSE(ok);
  EXPECT_EQ(node, joint);
  EXPECT_NEAR(largest, 1996, 1e-9);
  // A joint no open pipe touches has nothing to balance, its supply included.
  const int lone = b.Joint(500, 100);
  network.GetNode(lone).JointSupply_m3s = 2.0;
  // Both results start at 7 so that the zeros below prove the call writes its outputs even when
  // the joint has no pipe.
  double imbalance = 7;
  double conductance = 7;
  network.calcFlowContinuityKgSec(lone, imbalance, conductance);
  EXPECT_EQ(imbalance, 0);
  EXPECT_EQ(conductance, 0);
}

TEST(NetworkLog, FlowContinuityOfAJointCountsItsPipesAndDemands) {
  // 0.05 m³/s in through pipe 1, 0.03 out through pipe 2, a supply of 0.01
  // and a discharge of 0.025 m³/s: (0.05 - 0.03 + 0.01 - 0.025) x 998 = 4.99 kg/s.
  TNetwork network;
  TNetworkBuilder b(network);
  b.Tank(100, 100);
  const int joint = b.Joint(200, 100);
  b.EndPressure(300, 100);
  b.Pipe(1, joint);
  b.Pipe(joint, 3);
  network.GetPipe(1).FlowUncompressed_m3s = 0.05;
  network.GetPipe(1).FlowKgsDivPressDiffBar = 3;
  network.GetPipe(2).FlowUncompressed_m3s = 0.03;
  network.GetPipe(2).FlowKgsDivPressDiffBar = 1;
  network.GetNode(joint).JointSupply_m3s = 0.01;
  network.GetNode(joint).JointDischarge_m3s = 0.025;
  double imbalance = 0;
  double conductance = 0;
  network.calcFlowContinuityKgSec(joint, imbalance, conductance);
  EXPECT_NEAR(imbalance, 4.99, 1e-12);
  EXPECT_EQ(conductance, 2);
  // Node 1 is the tank. Pipe 1 carries 0.05 m³/s away from it, yet its imbalance is reported as
  // zero, and the 4.99 left from the joint is overwritten.
  network.calcFlowContinuityKgSec(1, imbalance, conductance);
  EXPECT_EQ(imbalance, 0);
}

TEST(NetworkLog, MinAndMaxPressures) {
  TNetwork network;
  TNetworkBuilder b(network);
  const int a = b.Node(TNodeType::Joint, 100, 100, 0, "A");
  const int c = b.Node(TNodeType::Joint, 200, 100, 0, "B");
  b.Pipe(a, c);
  network.GetNode(1).Pressure_Bar_g = -0.5;
  network.GetNode(2).Pressure_Bar_g = -0.2;
  double minPressure = 0;
  // Starts above both real pressures, and the name starts as "x", so a search that began from the
  // caller's values would keep 7. One that began from zero would also fail, since both nodes are
  // below it.
  double maxPressure = 7;
  std::string minNode;
  std::string maxNode = "x";
  network.GetMinAndMaxPressureAtAnyNode_bar_g(minPressure, minNode, maxPressure, maxNode);
  EXPECT_EQ(minPressure, -0.5);
  EXPECT_EQ(minNode, "1 (A)");
  // All negative: the highest is still one of them, named.
  EXPECT_EQ(maxPressure, -0.2);
  EXPECT_EQ(maxNode, "2 (B)");
}

}  // namespace
}  // namespace corvane
