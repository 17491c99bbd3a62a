// Shipped examples with one value edited through the system file writer and
// reader, as a file from elsewhere would hold it: values that no entry takes
// and that the tables would show as they are (a fitting's quantity, a closed
// pipe's length), values that the solve cannot work with (two pipes joining
// the same two nodes, a gas at a perfect vacuum, a loss curve point held as
// a subnormal number) are refused by the Calculate command before anything is
// worked out from them, naming the item and the field; the values at the
// edge of what the entries take still reach the solve.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "edited_examples.h"
#include "network/item_value_checks.h"

namespace corvane {
namespace {

// Pipe 1 "Suction" runs from node 1 "Supply tank" to node 2 "Pump suction",
// pipe 2 "Pump discharge" from node 2 to node 3; pipe 2's fitting 3 is
// "Elbow 90° standard, K = 30 fT".
constexpr const char* kShownPumped = "ExampleSystems/Common_PumpedTankTransfer.cvn";
// Pipe 1 "Tank outlet" carries fitting 1 "Pipe entrance, sharp-edged flush".
constexpr const char* kShownRiser = "ExampleSystems/Isometric_BuildingWaterRiser.cvn";
// Pipes 17 "Standby header" and 18 are closed; pipe 5 "Cooler A" carries the
// loss curve "Cooler E-101" (flows in m³/s).
constexpr const char* kShownComponents = "ExampleSystems/General_PressureLossComponents.cvn";
// Pipe 1 "Outlet main" runs from node 1 "Hill reservoir" to node 2 "Valve
// house", pipe 2 "Trunk 1" from node 2 on.
constexpr const char* kShownValves = "ExampleSystems/General_ControlValves.cvn";
// Tank 1 "Air receiver"; pipe 3 "Ring main 1" carries no valve.
constexpr const char* kShownAir = "ExampleSystemsCompressible/Gases_CompressedAirRingMain.cvn";
// End pressure 23 "Bakery".
constexpr const char* kShownGas = "ExampleSystemsCompressible/Gases_NaturalGasDistribution.cvn";

void SetShownQuantity(TNetwork& n, int pipeId, int fittingId, int quantity) {
  n.GetPipe(pipeId).FittingSet.UpdateFittingQuantity(fittingId, quantity);
}

// Pipe 3 of the air ring main given a PRV in use, set to the pressure.
void AirPressureValveAt(TNetwork& n, double pressure_bar_g) {
  TPipe& pipe = n.GetPipe(3);
  pipe.FlowControlCount = 1;
  pipe.FlowControlUseInCalc = true;
  pipe.FlowControl.ControlType = TControlType::PRV;
  pipe.FlowControl.Name = "PRV-3";
  pipe.FlowControl.RegulatedPressure_Bar_g = pressure_bar_g;
}

TComponentPressureCurvePoint& ShownCurvePoint(TNetwork& n, int point) {
  return n.GetPipe(5).ComponentPressure->CurvePoints.Points[static_cast<std::size_t>(point - 1)];
}
void SetShownCurveFlow(TNetwork& n, int point, double flow_m3s) { ShownCurvePoint(n, point).Flow_m3s = flow_m3s; }
void SetShownCurveLoss(TNetwork& n, int point, double loss_m) { ShownCurvePoint(n, point).Loss_mHd = loss_m; }

using TShownRefusal = testing::TEditedRefusal;

class CalculateCommandRefusesAShownValue : public ::testing::TestWithParam<TShownRefusal> {};

TEST_P(CalculateCommandRefusesAShownValue, NamingTheItemAndTheField) {
  testing::ExpectEditedExampleRefused(GetParam());
}

constexpr const char* kShownNotAllowed = ", which is not allowed.\r\r";

std::string ElbowQuantity(const std::string& quantity) {
  return std::string("Pipe 2, Pump discharge, has fitting 3, Elbow 90° standard, K = 30 fT, with a quantity of ") +
         quantity + kShownNotAllowed + "Please amend the fitting's quantity to a value from 1 to 20.";
}

constexpr const char* kSecondPipeAdvice =
    "Two pipes cannot join the same two nodes. Please remove one of them, or add a node at a different location and "
    "connect the nodes again via the new node.";

std::string CurvePoint(const std::string& found, const std::string& advice) {
  return "Pipe 5, Cooler A, has a component, Cooler E-101, with a " + found + kShownNotAllowed + advice;
}

constexpr const char* kGasAtVacuum =
    ", that of a perfect vacuum (0.0 bar absolute), at which no gas can be held, which is not allowed.\r\r";

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandRefusesAShownValue,
    ::testing::Values(
        // The fitting entry offers quantities of 1 to 20; the fittings table
        // showed any other, and the riser ended not valid at 2147483647.
        TShownRefusal{"FittingQuantityOf2147483647", kShownPumped,
                      [](TNetwork& n) { SetShownQuantity(n, 2, 3, INT_MAX); }, ElbowQuantity("2147483647"), 2, 0},
        TShownRefusal{"FittingQuantityOf21", kShownPumped, [](TNetwork& n) { SetShownQuantity(n, 2, 3, 21); },
                      ElbowQuantity("21"), 2, 0},
        TShownRefusal{"FittingQuantityOfZero", kShownPumped, [](TNetwork& n) { SetShownQuantity(n, 2, 3, 0); },
                      ElbowQuantity("0"), 2, 0},
        TShownRefusal{"FittingQuantityOfMinus2147483648", kShownPumped,
                      [](TNetwork& n) { SetShownQuantity(n, 2, 3, INT_MIN); }, ElbowQuantity("-2147483648"), 2, 0},
        TShownRefusal{"RiserFittingQuantityOf2147483647", kShownRiser,
                      [](TNetwork& n) { SetShownQuantity(n, 1, 1, INT_MAX); },
                      "Pipe 1, Tank outlet, has fitting 1, Pipe entrance, sharp-edged flush, with a quantity of "
                      "2147483647, which is not allowed.\r\rPlease amend the fitting's quantity to a value from 1 "
                      "to 20.",
                      1, 0},
        // The fittings table shows the fittings of a pipe whose fittings are
        // left out of the calculation too.
        TShownRefusal{"QuantityOfFittingsLeftOut", kShownPumped,
                      [](TNetwork& n) {
                        n.GetPipe(2).FittingsUseInCalc = false;
                        SetShownQuantity(n, 2, 3, INT_MAX);
                      },
                      ElbowQuantity("2147483647"), 2, 0},
        // The tables show a closed pipe's length.
        TShownRefusal{"ClosedPipeLengthOf1e308", kShownComponents, [](TNetwork& n) { n.GetPipe(17).Length_m = 1e308; },
                      "Pipe 17, Standby header, has a length of 1000000.0000 m or more, which is not "
                      "allowed.\r\rPlease amend its length to a value below 1000000.0000 m.",
                      17, 0},
        TShownRefusal{"ClosedPipeLengthOfMinus1e308", kShownComponents,
                      [](TNetwork& n) { n.GetPipe(17).Length_m = -1e308; },
                      "Pipe 17, Standby header, has a negative length (-1E308 m), which is not allowed.\r\rPlease "
                      "amend its length to a positive value.",
                      17, 0},
        TShownRefusal{"ClosedPipeLengthOf1e300", kShownComponents, [](TNetwork& n) { n.GetPipe(17).Length_m = 1e-300; },
                      "Pipe 17, Standby header, has a length below 0.001 mm, which is not allowed.\r\rPlease amend "
                      "its length to 0.001 mm or more.",
                      17, 0},
        // A second pipe between two nodes, either way round: the equations
        // lacked the loop the two make, an unexpected error before.
        TShownRefusal{"SecondPipeBetweenTwoNodes", kShownPumped, [](TNetwork& n) { n.NodeLinks[2].ToNodeId = 1; },
                      std::string("Pipe 2, Pump discharge, joins the same two nodes as Pipe 1, Suction: Node 2, Pump "
                                  "suction, and Node 1, Supply tank") +
                          kShownNotAllowed + kSecondPipeAdvice,
                      2, 0},
        TShownRefusal{"SecondPipeBetweenTwoNodesTheSameWay", kShownPumped,
                      [](TNetwork& n) {
                        n.NodeLinks[2].FromNodeId = 1;
                        n.NodeLinks[2].ToNodeId = 2;
                      },
                      std::string("Pipe 2, Pump discharge, joins the same two nodes as Pipe 1, Suction: Node 1, "
                                  "Supply tank, and Node 2, Pump suction") +
                          kShownNotAllowed + kSecondPipeAdvice,
                      2, 0},
        TShownRefusal{"SecondPipeFromTheReservoir", kShownValves, [](TNetwork& n) { n.NodeLinks[2].ToNodeId = 1; },
                      std::string("Pipe 2, Trunk 1, joins the same two nodes as Pipe 1, Outlet main: Node 2, Valve "
                                  "house, and Node 1, Hill reservoir") +
                          kShownNotAllowed + kSecondPipeAdvice,
                      2, 0},
        // No gas is held at a perfect vacuum: the solve failed naming only a
        // flow balance.
        TShownRefusal{"GasEndPressureAtAPerfectVacuum", kShownGas,
                      [](TNetwork& n) { n.GetNode(23).Surface_Pressure_Bar_g = -n.ConfigOptions.Atmosphere_bar_a; },
                      std::string("Node 23, Bakery, has a pressure of -1.0133 bar.g") + kGasAtVacuum +
                          "Please amend its pressure to a value above that of a perfect vacuum.",
                      0, 23},
        TShownRefusal{"GasTankAtAPerfectVacuum", kShownAir,
                      [](TNetwork& n) { n.GetNode(1).Surface_Pressure_Bar_g = -n.ConfigOptions.Atmosphere_bar_a; },
                      std::string("Node 1, Air receiver, has a pressure of -1.0133 bar.g") + kGasAtVacuum +
                          "Please amend its pressure to a value above that of a perfect vacuum.",
                      0, 1},
        TShownRefusal{"GasTankBelowAVacuum", kShownAir, [](TNetwork& n) { n.GetNode(1).Surface_Pressure_Bar_g = -2; },
                      "Node 1, Air receiver, has a pressure of -2.0000 bar.g, less than that of a perfect vacuum (0.0 "
                      "bar absolute), which is not allowed.\r\rPlease amend its pressure to a value above that of a "
                      "perfect vacuum.",
                      0, 1},
        TShownRefusal{"GasPressureValveAtAPerfectVacuum", kShownAir,
                      [](TNetwork& n) { AirPressureValveAt(n, -n.ConfigOptions.Atmosphere_bar_a); },
                      std::string("Pipe 3, Ring main 1, has a PRV, PRV-3, with a set pressure of -1.0133 bar.g") +
                          kGasAtVacuum +
                          "Please amend the valve's set pressure to a value above that of a perfect "
                          "vacuum.",
                      3, 0},
        TShownRefusal{"GasPressureValveBelowAVacuum", kShownAir, [](TNetwork& n) { AirPressureValveAt(n, -5); },
                      "Pipe 3, Ring main 1, has a PRV, PRV-3, with a set pressure of -5.0000 bar.g, less than that of "
                      "a perfect vacuum (0.0 bar absolute), which is not allowed.\r\rPlease amend the valve's set "
                      "pressure to a value above that of a perfect vacuum.",
                      3, 0},
        // A subnormal flow or loss of a loss curve: the curve's slopes
        // overflowed and the linear equations could not be solved.
        TShownRefusal{"SubnormalLossCurveFlow", kShownComponents, [](TNetwork& n) { SetShownCurveFlow(n, 2, 5e-324); },
                      CurvePoint("flow too small to be worked with at loss curve point 2",
                                 "Please amend the loss curve's flows to zero or larger values."),
                      5, 0},
        TShownRefusal{"LossCurveFlowOf1e320", kShownComponents, [](TNetwork& n) { SetShownCurveFlow(n, 2, 1e-320); },
                      CurvePoint("flow too small to be worked with at loss curve point 2",
                                 "Please amend the loss curve's flows to zero or larger values."),
                      5, 0},
        TShownRefusal{"SubnormalLossCurveLoss", kShownComponents,
                      [](TNetwork& n) {
                        SetShownCurveLoss(n, 1, 0);
                        SetShownCurveLoss(n, 2, 5e-324);
                      },
                      CurvePoint("loss too small to be worked with at loss curve point 2",
                                 "Please amend the loss curve's losses to zero or larger values."),
                      5, 0}),
    testing::CaseName<TShownRefusal>);

// Values the entries take reach the solve.
using TShownAccepted = testing::TEditedAcceptance;

class CalculateCommandSolvesAShownValue : public ::testing::TestWithParam<TShownAccepted> {};

TEST_P(CalculateCommandSolvesAShownValue, AtTheEdgeOfTheEntries) {
  testing::ExpectEditedExampleReachesTheSolve(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandSolvesAShownValue,
    ::testing::Values(
        TShownAccepted{"FittingQuantityOf20", kShownPumped, [](TNetwork& n) { SetShownQuantity(n, 2, 3, 20); }},
        TShownAccepted{"FittingQuantityOf1", kShownPumped, [](TNetwork& n) { SetShownQuantity(n, 2, 3, 1); }},
        TShownAccepted{"ClosedPipeLengthOfZero", kShownComponents, [](TNetwork& n) { n.GetPipe(17).Length_m = 0; }},
        TShownAccepted{"ClosedPipeLengthJustBelow1000km", kShownComponents,
                       [](TNetwork& n) { n.GetPipe(17).Length_m = 999999.9999; }},
        // A liquid holds at a perfect vacuum, as the node panel stores one
        // typed below it.
        TShownAccepted{"LiquidTankAtAPerfectVacuum", kShownPumped,
                       [](TNetwork& n) { n.GetNode(1).Surface_Pressure_Bar_g = -n.ConfigOptions.Atmosphere_bar_a; }},
        TShownAccepted{
            "GasEndPressureJustAboveAPerfectVacuum", kShownGas,
            [](TNetwork& n) { n.GetNode(23).Surface_Pressure_Bar_g = -n.ConfigOptions.Atmosphere_bar_a + 0.0001; }},
        TShownAccepted{"GasPressureValveJustAboveAPerfectVacuum", kShownAir,
                       [](TNetwork& n) { AirPressureValveAt(n, -n.ConfigOptions.Atmosphere_bar_a + 0.0001); }},
        // A normal number keeps every digit, and the curve's slopes are numbers.
        TShownAccepted{"LossCurveFlowOf1e300", kShownComponents, [](TNetwork& n) { SetShownCurveFlow(n, 2, 1e-300); }}),
    testing::CaseName<TShownAccepted>);

// Every value these checks read, set in memory to each of the edges of its
// range: each check either passes it or refuses it naming the item, and no
// refusal writes out a value that is not a number or infinite.
using TShownField = testing::TEditedField;

class ShownValuesOverTheWholeRange : public ::testing::TestWithParam<TShownField> {};

TEST_P(ShownValuesOverTheWholeRange, NamesTheItemAndWritesOutNoNaN) {
  const double edges[] = {0,        -1,        1e-300,       5e-324,
                          -5e-324,  1e308,     -1e308,       std::numeric_limits<double>::quiet_NaN(),
                          HUGE_VAL, -HUGE_VAL, 2147483647.0, -2147483648.0,
                          21};
  testing::ExpectEveryEdgeNamed(GetParam(), edges, false);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ShownValuesOverTheWholeRange,
    ::testing::Values(
        TShownField{"FittingQuantity", kShownPumped,
                    [](TNetwork& n, double v) {
                      // The quantity is an Int32: the edges it holds.
                      const double held = std::isfinite(v) ? std::clamp(v, -2147483648.0, 2147483647.0) : 0;
                      SetShownQuantity(n, 2, 3, static_cast<int>(held));
                    }},
        TShownField{"ClosedPipeLength", kShownComponents, [](TNetwork& n, double v) { n.GetPipe(17).Length_m = v; }},
        TShownField{"GasEndPressure", kShownGas,
                    [](TNetwork& n, double v) { n.GetNode(23).Surface_Pressure_Bar_g = v; }},
        TShownField{
            "GasTankPressureFromAVacuum", kShownAir,
            [](TNetwork& n, double v) { n.GetNode(1).Surface_Pressure_Bar_g = -n.ConfigOptions.Atmosphere_bar_a + v; }},
        TShownField{"GasValveSetPressure", kShownAir, [](TNetwork& n, double v) { AirPressureValveAt(n, v); }},
        TShownField{"LossCurveFlow", kShownComponents, [](TNetwork& n, double v) { SetShownCurveFlow(n, 2, v); }},
        TShownField{"LossCurveLoss", kShownComponents, [](TNetwork& n, double v) { SetShownCurveLoss(n, 2, v); }}),
    testing::CaseName<TShownField>);

}  // namespace
}  // namespace corvane
