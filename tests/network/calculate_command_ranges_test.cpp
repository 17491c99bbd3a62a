// Shipped examples with one value edited through the system file writer and
// reader, as a file from elsewhere would hold it, over the whole range of a
// number: values that no entry takes and that a solve would fail on without
// naming them, or solve to nonsense, are refused by the Calculate command
// before anything is worked out from them, naming the item and the field;
// the values at the edge of what the entries take, and those that mean "not
// known", still reach the solve.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "edited_examples.h"
#include "engineering/binary_stream.h"
#include "network/calculate_command.h"
#include "network/item_value_checks.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::LoadEditedExample;

// Pipe 4 "Branch A in" carries the Cv valve "TCV-101"; pipe 5 "Cooler A" the
// curve "Cooler E-101" (5 points, losses in metres of fluid); pipe 7 "Branch
// B in" the orifice "FO-102"; pipe 10 "Branch C in" the fixed loss "Strainer
// S-103".
constexpr const char* kRangeComponents = "ExampleSystems/General_PressureLossComponents.cvn";
// Pipe 3 "Rising main"; node 5 "Delivery tank" at the end of pipe 4.
constexpr const char* kRangePumped = "ExampleSystems/Common_PumpedTankTransfer.cvn";
// Pipe 6 "PSV" carries the BPV "PSV-1", pipe 8 "FCV" the FCV "FCV-1", pipe
// 10 "PRV" the PRV "PRV-1"; joint 3 "High Street" draws water off.
constexpr const char* kRangeValves = "ExampleSystems/General_ControlValves.cvn";
// Zone 1 "Water".
constexpr const char* kRangeLooped = "ExampleSystems/General_LoopedWaterDistribution.cvn";
// Zone 1 "Air", ratio of specific heats 1.4.
constexpr const char* kRangeAir = "ExampleSystemsCompressible/Gases_CompressedAirRingMain.cvn";
// Joint 2 "GB1" draws 120 SCMH; end pressure 23 "Bakery" at 3.5 bar g.
constexpr const char* kRangeGas = "ExampleSystemsCompressible/Gases_NaturalGasDistribution.cvn";

// Follows the pipe's component pointer without a null check, so the pipe named must carry a
// component: in the components example pipes 4, 5, 7 and 10 are used. The reference lets an edit
// change the network's own component.
TComponentPressure& ComponentOf(TNetwork& n, int pipeId) { return *n.GetPipe(pipeId).ComponentPressure; }

// The Cv valve of pipe 4 made a component of the type, with the value.
void SetFlowCoefficient(TNetwork& n, TPressureType type, double value) {
  // A reference, so that the changes below reach the valve held by pipe 4. With a copy the network
  // would be checked with its shipped Cv.
  TComponentPressure& valve = ComponentOf(n, 4);
  // Selects which of the four coefficients the component is judged by, and with it the name that
  // CoefficientOutOfRange must be given for the expected message.
  valve.PressureType = type;
  // All four fields get the value, so the caller need not match a field to the type: whichever one
  // the type selects holds the value under test. The other three are not the selected coefficient
  // and so play no part in the outcome.
  valve.Cv = valve.Kv = valve.SprinklerKimperial = valve.SprinklerKmetric = value;
}

// The delivery tank made an end pressure, as the node panel makes one: its
// level 0, then the level given.
void DeliveryEndPressureAtLevel(TNetwork& n, double level_m) {
  // Node 5 is the delivery tank of the pumped example, so this helper belongs with that file
  // alone. The reference makes the changes land in the network.
  TNode& node = n.GetNode(5);
  // Only the type changes; the surface pressure and the elevation stay as the tank had them. The
  // liquid level is then the one value that can be refused.
  node.NodeType = TNodeType::EndPressure;
  // An end pressure has no entry for a level, yet its set pressure includes it. At 0 the node
  // reaches the solve, at -1 it is refused, and at 1e308 it falls under the same limit of 1000000
  // m that a tank has.
  node.LiquidLevel_m = level_m;
}

// Edits the last point because it is the one a check is likeliest to miss if its loop ends too
// soon. The expected message counts points from 1, so this is "loss curve point 5" of the
// five-point curve.
void SetLastCurveLoss(TNetwork& n, double loss) {
  // Pipe 5 carries the curve component. A reference is taken to its points, so that the new loss
  // is stored in the network.
  TComponentPressureCurvePoints& curve = ComponentOf(n, 5).CurvePoints;
  // The points are indexed from 0, so a count of 5 gives index 4. The curve must hold at least one
  // point: a count of 0 would give -1, which the cast turns into an enormous index.
  curve.Points[static_cast<std::size_t>(curve.PointsCount - 1)].Loss_mHd = loss;
}

// Sets a flow for the orifice to be sized by, and leaves its stored bore alone. A refusal here is
// therefore about the flow and not about the diameter, which has its own cases.
void AutoSizeOrificeFor(TNetwork& n, double flow_kgs) {
  // Pipe 7 of the components example carries the orifice. The reference keeps the three settings
  // below on the network's own component.
  TOrifice& orifice = ComponentOf(n, 7).Orifice;
  // With the flag off the orifice would go by its stored bore, and the flow set below would not be
  // the value under test.
  orifice.AutoSize = true;
  // Picks the mass flow as the one that counts, so the limit and the advice in the expected
  // message are in kg/sec.
  orifice.AutoFlowType = TFlowType::MassFlow;
  // The limit is exclusive: 9999.9999 kg/sec reaches the solve, and the message refuses 10000.0000
  // or more.
  orifice.AutoFlow_kgs = flow_kgs;
}

// Writes the number straight into the stored parameters, past the configuration tab that would
// normally take it.
void SetParameter(TNetwork& n, TCalculationParameter parameter, double value) {
  // The enumerator serves as the index here and again in CalculationParameterNames, from which the
  // expected message takes the parameter's name. The two stay in step as long as both are indexed
  // by the same enumerator.
  n.ConfigOptions.CalculationParameters[parameter] = value;
}

// A case whose value the system file's reader says something of at open, or
// works out again, is held in memory.
using TRangeRefusal = testing::TEditedRefusal;

// Has no state: the file, the edit and the expected refusal all come from the case. A case's two
// numbers are the pipe or fluid zone and the node, both 0 for a setting of the system, and a
// closing true marks a case held in memory.
class CalculateCommandRefusesAValueOutOfRange : public ::testing::TestWithParam<TRangeRefusal> {};

// The name states what a refusal must do: point to the item and to the field, so that the user
// knows what to amend.
TEST_P(CalculateCommandRefusesAValueOutOfRange, NamingTheItemAndTheField) {
  // The same helper as for the limits cases, so both lists of refusals are held to the same
  // standard.
  testing::ExpectEditedExampleRefused(GetParam());
}

// Ends the statement and opens the advice. The two carriage returns are part of the expected text,
// and the message builders below share them so that they cannot drift apart.
constexpr const char* kNotAllowedPara = ", which is not allowed.\r\r";

// The node is passed as number and name together. The second argument has to start with a space,
// since it follows "has a" directly: " negative liquid level (-1.0000 m)" gives "has a negative
// liquid level (-1.0000 m)".
std::string EndPressureLevel(const std::string& node, const std::string& found) {
  // The advice differs from a tank's because the user has no entry in which to amend the level of
  // an end pressure. Changing the node to a tank and back sets the level to 0, which is accepted.
  return "Node " + node + ", has a" + found + kNotAllowedPara +
         "Please change the node to a tank and back to an end pressure, which clears its liquid level.";
}

// One flag drives both halves of the message, so the fault and its remedy cannot disagree: true
// gives "too small" with "to a larger value", false gives "too large" with "to a smaller value".
std::string CoefficientOutOfRange(const std::string& name, bool small) {
  // The pipe and the valve are written in, as SetFlowCoefficient always edits pipe 4. For "Cv" and
  // true the result is "Pipe 4, Branch A in, has a component, TCV-101, with a Cv too small for its
  // loss to be worked out", followed by the advice. The coefficient's name appears twice, so it
  // must be given just as the message words it, such as "Sprinkler K (Metric)".
  return "Pipe 4, Branch A in, has a component, TCV-101, with a " + name + (small ? " too small" : " too large") +
         " for its loss to be worked out" + kNotAllowedPara + "Please amend the component's " + name +
         (small ? " to a larger value." : " to a smaller value.");
}

// For bores smaller than the entry's last decimal, 0.0001 mm or 1e-7 m. Bores of 1e-20 m and
// 5e-324 m both fall here, and the message gives the limit instead of writing out the tiny value
// found.
constexpr const char* kOrificeBelowEntry =
    "Pipe 7, Branch B in, has a component, FO-102, with an orifice diameter below 0.0001 mm, which is not "
    "allowed.\r\rPlease amend the orifice diameter to 0.0001 mm or more.";

// For bores the entry would take but that are too small against the pipe. 0.0103 mm in a bore of
// 102.2604 mm is a ratio of about 0.0001007. A bore of 0.0102 mm is refused and one of 0.0103 mm
// is accepted, while exactly 0.0001 mm passes the entry's limit and is caught by this one. Both
// figures depend on the bore of pipe 7 in the shipped example.
constexpr const char* kOrificeBelowTheSolvable =
    "Pipe 7, Branch B in, has a component, FO-102, with an orifice diameter below 0.0103 mm, the smallest the "
    "calculation carries in a pipe of 102.2604 mm inside diameter, which is not allowed.\r\rNo flow through a bore "
    "so small against its pipe can be worked out. Please amend the orifice diameter to 0.0103 mm or more.";

// The first argument runs from the pipe's number to the valve's tag, as in "6, PSV, has a BPV,
// PSV-1", because the valve's type and its article change from case to case. The second starts
// with "of" and gives the pressure found.
std::string ValveSetPressure(const std::string& pipeAndValve, const std::string& found, const std::string& advice) {
  // Supplies the words common to both ends of the range. The caller pairs what was found with the
  // matching advice from the two texts below.
  return "Pipe " + pipeAndValve + ", with a set pressure " + found + kNotAllowedPara + advice;
}
// "Or more" means that a set pressure exactly at a perfect vacuum is allowed. A gas end pressure
// is held to a stricter rule: its message asks for a value above that of a perfect vacuum.
constexpr const char* kBelowVacuumAdvice = "Please amend the valve's set pressure to that of a perfect vacuum or more.";
// The limit itself is not allowed: 100000 bar.g would be refused, while 99999.9999 is accepted in
// the suite below.
constexpr const char* kBeyondEntryAdvice = "Please amend the valve's set pressure to a value below 100000.0000 bar.g.";

// Both arguments bring their own ending or article: the first includes "an out-flow", and the
// advice must close with its own full stop, because none is added here.
std::string GasOutFlow(const std::string& found, const std::string& advice) {
  // The field holds SCMH while the limit is worded in MMSCMH, a million times larger. The limit of
  // 1000000000 MMSCMH is thus 1e15 SCMH, and the accepted case of 9.99e14 SCMH lies just below it.
  return "Node 2, GB1, has " + found + kNotAllowedPara + "Please amend its out-flow to " + advice;
}

// The value is passed as the message words it: six decimals for ordinary numbers, such as
// "-1.000000", but "more than 1000000000" for 1e308. The range is passed without a full stop,
// which is added here.
std::string Parameter(TCalculationParameter parameter, const std::string& value, const std::string& allowed) {
  // Takes the parameter's name from the program's own table, so renaming a parameter does not
  // break these cases. The first literal is wrapped in a std::string so that the pieces after it
  // can be joined with a plus sign.
  return std::string("The calculation parameter \"") + CalculationParameterNames[parameter] + "\" is " + value +
         kNotAllowedPara + "Please amend it on the Calculations tab of the configuration options to " + allowed + ".";
}

// Follows a ratio written to six decimals. This wording covers ratios from 0.000001 up to and
// including 1. Smaller and negative ratios have messages of their own, 0 means not known and is
// accepted, and 1.000001 is the first six-decimal value above 1 to reach the solve.
constexpr const char* kRatioNotAboveOne =
    ", not above 1, which is not allowed.\r\rA gas's ratio of specific heats is above 1. Please amend the fluid's "
    "ratio of specific heats to a value above 1, or to zero where it is not known.";

// The names cannot show the sign of an exponent: "CvOf1e320" edits the Cv to 1e-320, but
// "CvOf1e308" really is 1e308. Some limits look odd because they are round in another unit:
// 1488163.944 kg/m is 1000000 lb/ft. Water marked as a gas is refused by its apparent molar mass:
// by the ideal gas law 998 kg/m³ at atmospheric pressure and 20 °C would mean about 24000 kg/kmol,
// against the 2000 allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandRefusesAValueOutOfRange,
    ::testing::Values(
        // An end pressure's set pressure is its surface pressure and its
        // liquid level, which no entry shows: both get a tank's limits.
        TRangeRefusal{"LiquidEndPressureAtANegativeLevel", kRangePumped,
                      [](TNetwork& n) { DeliveryEndPressureAtLevel(n, -1); },
                      EndPressureLevel("5, Delivery tank", " negative liquid level (-1.0000 m)"), 0, 5},
        TRangeRefusal{"LiquidEndPressureAtALevelOf1e308", kRangePumped,
                      [](TNetwork& n) { DeliveryEndPressureAtLevel(n, 1e308); },
                      EndPressureLevel("5, Delivery tank", " liquid level of 1000000.0000 m or more"), 0, 5},
        TRangeRefusal{"GasEndPressureAtALevelOfMinus1e308", kRangeGas,
                      [](TNetwork& n) { n.GetNode(23).LiquidLevel_m = -1e308; },
                      EndPressureLevel("23, Bakery", " negative liquid level (-1E308 m)"), 0, 23},
        TRangeRefusal{"GasEndPressureBelowAVacuum", kRangeGas,
                      [](TNetwork& n) { n.GetNode(23).Surface_Pressure_Bar_g = -10; },
                      "Node 23, Bakery, has a pressure of -10.0000 bar.g, less than that of a perfect vacuum (0.0 bar "
                      "absolute), which is not allowed.\r\rPlease amend its pressure to a value above that of a "
                      "perfect vacuum.",
                      0, 23},
        TRangeRefusal{"GasEndPressureAt1e308", kRangeGas,
                      [](TNetwork& n) { n.GetNode(23).Surface_Pressure_Bar_g = 1e308; },
                      "Node 23, Bakery, has a pressure of 100000.0000 bar.g or more, which is not allowed.\r\rPlease "
                      "amend its pressure to a value below 100000.0000 bar.g.",
                      0, 23},
        // Flow coefficients whose flow underflows to nothing, or whose loss
        // does: solved as no loss before.
        TRangeRefusal{"SubnormalCv", kRangeComponents,
                      [](TNetwork& n) { SetFlowCoefficient(n, TPressureType::ComponentPressureCv, 5e-324); },
                      CoefficientOutOfRange("Cv", true), 4, 0},
        TRangeRefusal{"CvOf1e320", kRangeComponents,
                      [](TNetwork& n) { SetFlowCoefficient(n, TPressureType::ComponentPressureCv, 1e-320); },
                      CoefficientOutOfRange("Cv", true), 4, 0},
        TRangeRefusal{"SubnormalKv", kRangeComponents,
                      [](TNetwork& n) { SetFlowCoefficient(n, TPressureType::ComponentPressureKv, 5e-324); },
                      CoefficientOutOfRange("Kv", true), 4, 0},
        TRangeRefusal{
            "SubnormalImperialSprinklerK", kRangeComponents,
            [](TNetwork& n) { SetFlowCoefficient(n, TPressureType::ComponentPressureSprinklerKimperial, 1e-320); },
            CoefficientOutOfRange("Sprinkler K (Imperial)", true), 4, 0},
        TRangeRefusal{
            "SubnormalMetricSprinklerK", kRangeComponents,
            [](TNetwork& n) { SetFlowCoefficient(n, TPressureType::ComponentPressureSprinklerKmetric, 5e-324); },
            CoefficientOutOfRange("Sprinkler K (Metric)", true), 4, 0},
        TRangeRefusal{"CvOf1e308", kRangeComponents,
                      [](TNetwork& n) { SetFlowCoefficient(n, TPressureType::ComponentPressureCv, 1e308); },
                      CoefficientOutOfRange("Cv", false), 4, 0},
        TRangeRefusal{
            "MetricSprinklerKOf1e200", kRangeComponents,
            [](TNetwork& n) { SetFlowCoefficient(n, TPressureType::ComponentPressureSprinklerKmetric, 1e200); },
            CoefficientOutOfRange("Sprinkler K (Metric)", false), 4, 0},
        // Values that overflowed or underflowed inside the solve.
        TRangeRefusal{"OrificeBoreOf1e20", kRangeComponents,
                      [](TNetwork& n) { ComponentOf(n, 7).Orifice.D0_m = 1e-20; }, kOrificeBelowEntry, 7, 0},
        TRangeRefusal{"SubnormalOrificeBore", kRangeComponents,
                      [](TNetwork& n) { ComponentOf(n, 7).Orifice.D0_m = 5e-324; }, kOrificeBelowEntry, 7, 0},
        // Bores the entry takes but the solve cannot carry in a pipe of
        // 102.26 mm: once "solution not valid", naming two other pipes.
        TRangeRefusal{"OrificeBoreOfTheEntrysLastDecimal", kRangeComponents,
                      [](TNetwork& n) { ComponentOf(n, 7).Orifice.D0_m = 0.0001e-3; }, kOrificeBelowTheSolvable, 7, 0},
        TRangeRefusal{"OrificeBoreOf0Point0003mm", kRangeComponents,
                      [](TNetwork& n) { ComponentOf(n, 7).Orifice.D0_m = 0.0003e-3; }, kOrificeBelowTheSolvable, 7, 0},
        // A pipe bore no entry takes is refused with the pipe, not set
        // against the orifice's.
        TRangeRefusal{"OrificePipeBoreOf1e308", kRangeComponents,
                      [](TNetwork& n) { n.GetPipe(7).InnerDiameter_m = 1e308; },
                      "Pipe 7, Branch B in, has an inside diameter of 1000000000.0000 mm or more, which is not "
                      "allowed.\r\rPlease amend its inside diameter to a value below 1000000000.0000 mm.",
                      7, 0},
        TRangeRefusal{"OrificeBoreJustBelowTheSmallestTheSolveCarries", kRangeComponents,
                      [](TNetwork& n) { ComponentOf(n, 7).Orifice.D0_m = 0.0102e-3; }, kOrificeBelowTheSolvable, 7, 0},
        TRangeRefusal{"FixedLossOf1e308", kRangeComponents,
                      [](TNetwork& n) { ComponentOf(n, 10).FixedPressureLoss_mHd = 1e308; },
                      "Pipe 10, Branch C in, has a component, Strainer S-103, with a fixed loss of 1000000.000 m.hd "
                      "Fluid or more, which is not allowed.\r\rPlease amend the component's fixed loss to a value "
                      "below 1000000.000 m.hd Fluid.",
                      10, 0},
        TRangeRefusal{"FixedLossHeldAsAPressureOf1e300", kRangeComponents,
                      [](TNetwork& n) {
                        // Chooses bar as the unit of the loss, which lives with the curve points
                        // even though this component has a fixed loss. The expected message then
                        // gives its limit in bar.
                        ComponentOf(n, 10).CurvePoints.LossDisplayUnit = unt_Bar_G;
                        // Marks the stored loss as one held as a pressure. The case before leaves
                        // this alone and so gets its limit in metres of fluid, as 1000000.000 m.hd
                        // Fluid.
                        ComponentOf(n, 10).SetPressureLoss_Stored_mH2O = true;
                        // The loss stays in the same field whichever way it is held, so the flag
                        // and the unit above are what tell the two kinds apart. Here 1e300 has to
                        // be set against the limit of 1000000.0000 bar.
                        ComponentOf(n, 10).FixedPressureLoss_mHd = 1e300;
                      },
                      "Pipe 10, Branch C in, has a component, Strainer S-103, with a fixed loss of 1000000.0000 bar "
                      "or more, which is not allowed.\r\rPlease amend the component's fixed loss to a value below "
                      "1000000.0000 bar.",
                      10, 0},
        TRangeRefusal{"LastLossCurvePointOf1e308", kRangeComponents, [](TNetwork& n) { SetLastCurveLoss(n, 1e308); },
                      "Pipe 5, Cooler A, has a component, Cooler E-101, with a loss of 1000000.000 m.hd Fluid or more "
                      "at loss curve point 5, which is not allowed.\r\rPlease amend the loss curve's losses to values "
                      "below 1000000.000 m.hd Fluid.",
                      5, 0},
        TRangeRefusal{"BackPressureValveAt1e308", kRangeValves,
                      [](TNetwork& n) { n.GetPipe(6).FlowControl.RegulatedPressure_Bar_g = 1e308; },
                      ValveSetPressure("6, PSV, has a BPV, PSV-1", "of 100000.0000 bar.g or more", kBeyondEntryAdvice),
                      6, 0},
        TRangeRefusal{"BackPressureValveAtMinus1e308", kRangeValves,
                      [](TNetwork& n) { n.GetPipe(6).FlowControl.RegulatedPressure_Bar_g = -1e308; },
                      ValveSetPressure("6, PSV, has a BPV, PSV-1",
                                       "of -1E308 bar.g, less than that of a perfect vacuum (0.0 bar absolute)",
                                       kBelowVacuumAdvice),
                      6, 0},
        TRangeRefusal{"PressureReducingValveBelowAVacuum", kRangeValves,
                      [](TNetwork& n) { n.GetPipe(10).FlowControl.RegulatedPressure_Bar_g = -10; },
                      ValveSetPressure("10, PRV, has a PRV, PRV-1",
                                       "of -10.0000 bar.g, less than that of a perfect vacuum (0.0 bar absolute)",
                                       kBelowVacuumAdvice),
                      10, 0},
        TRangeRefusal{"FlowControlValveAt1e7CubicMetresASecond", kRangeValves,
                      [](TNetwork& n) { n.GetPipe(8).FlowControl.FlowControl_m3s = 1e7; },
                      "Pipe 8, FCV, has an FCV, FCV-1, with a set flow of 1000000.0000 m³/sec or more, which is not "
                      "allowed.\r\rPlease amend the valve's set flow to a value below 1000000.0000 m³/sec.",
                      8, 0},
        TRangeRefusal{
            "GasDemandOf1e308", kRangeGas, [](TNetwork& n) { n.GetNode(2).JointDischarge_SCMH = 1e308; },
            GasOutFlow("an out-flow of 1000000000.0000 MMSCMH or more", "a value below 1000000000.0000 MMSCMH."), 0, 2},
        TRangeRefusal{
            "GasDemandOfMinus1e308", kRangeGas, [](TNetwork& n) { n.GetNode(2).JointDischarge_SCMH = -1e308; },
            "Node 2, GB1, has an out-flow of less than -1000000000 SCMH, which is not allowed.\r\rA demand flow "
            "cannot be negative: a flow into the network at a joint is its in-flow. Please amend its out-flow to zero "
            "or a positive value.",
            0, 2},
        TRangeRefusal{"NegativeGasDemand", kRangeGas, [](TNetwork& n) { n.GetNode(2).JointDischarge_SCMH = -10; },
                      "Node 2, GB1, has an out-flow of -10.0000 SCMH, which is not allowed.\r\rA demand flow cannot be "
                      "negative: a flow into the network at a joint is its in-flow. Please amend its out-flow to zero "
                      "or a positive value.",
                      0, 2},
        TRangeRefusal{"GasSupplyOf1e308", kRangeGas, [](TNetwork& n) { n.GetNode(2).JointSupply_SCMH = 1e308; },
                      "Node 2, GB1, has an in-flow of 1000000000.0000 MMSCMH or more, which is not allowed.\r\rPlease "
                      "amend its in-flow to a value below 1000000000.0000 MMSCMH.",
                      0, 2},
        TRangeRefusal{"WaterDemandOfMinus1e7CubicMetresASecond", kRangeValves,
                      [](TNetwork& n) { n.GetNode(3).JointDischarge_m3s = -1e7; },
                      "Node 3, High Street, has an out-flow of -10000000.0000 m³/sec, which is not allowed.\r\rA "
                      "demand flow cannot be negative: a flow into the network at a joint is its in-flow. Please "
                      "amend its out-flow to zero or a positive value.",
                      0, 3},
        TRangeRefusal{"WaterDemandOutOfMinus2KgASecond", kRangeValves,
                      [](TNetwork& n) {
                        // Joint 3 is the one that draws water off in the valves example. The
                        // reference makes both edits below reach the network.
                        TNode& node = n.GetNode(3);
                        // Makes the mass flow the one that counts. Otherwise the volume flow would
                        // be judged, and the negative value set next would not be noticed.
                        node.JointDemandUseFlowType = TFlowType::MassFlow;
                        // The field that goes with the mass flow type. The message gives the value
                        // in kg/sec, where the cases around it, left on the volume flow, give
                        // m³/sec.
                        node.JointDischarge_kgs = -2;
                      },
                      "Node 3, High Street, has an out-flow of -2.0000 kg/sec, which is not allowed.\r\rA demand flow "
                      "cannot be negative: a flow into the network at a joint is its in-flow. Please amend its "
                      "out-flow to zero or a positive value.",
                      0, 3},
        TRangeRefusal{"WaterDemandInOfMinusALitreASecond", kRangeValves,
                      [](TNetwork& n) { n.GetNode(3).JointSupply_m3s = -0.001; },
                      "Node 3, High Street, has an in-flow of -0.0010 m³/sec, which is not allowed.\r\rA demand flow "
                      "cannot be negative: a flow out of the network at a joint is its out-flow. Please amend its "
                      "in-flow to zero or a positive value.",
                      0, 3},
        TRangeRefusal{"AutoSizedOrificeFor1e308KgASecond", kRangeComponents,
                      [](TNetwork& n) { AutoSizeOrificeFor(n, 1e308); },
                      "Pipe 7, Branch B in, has a component, FO-102, auto-sized for a flow of 10000.0000 kg/sec or "
                      "more, which is not allowed.\r\rPlease amend the orifice's flow to a value below 10000.0000 "
                      "kg/sec.",
                      7, 0},
        TRangeRefusal{
            "PipeBoreOf1e7", kRangePumped, [](TNetwork& n) { n.GetPipe(3).InnerDiameter_m = 1e-7; },
            "Pipe 3, Rising main, has an inside diameter below 0.001 mm, which is not allowed.\r\rPlease amend "
            "its inside diameter to 0.001 mm or more.",
            3, 0},
        TRangeRefusal{
            "PipeBoreOf1e100", kRangePumped, [](TNetwork& n) { n.GetPipe(3).InnerDiameter_m = 1e-100; },
            "Pipe 3, Rising main, has an inside diameter below 0.001 mm, which is not allowed.\r\rPlease amend "
            "its inside diameter to 0.001 mm or more.",
            3, 0},
        TRangeRefusal{"PipeBoreOfMinus1e308", kRangePumped, [](TNetwork& n) { n.GetPipe(3).InnerDiameter_m = -1e308; },
                      "Pipe 3, Rising main, has an inside diameter of less than -1000000000 mm, which is not "
                      "allowed.\r\rPlease amend its inside diameter to a value above zero.",
                      3, 0},
        // The solver's parameters, as the calculations tab takes them.
        TRangeRefusal{"NegativeLoopHeadBalance", kRangeValves,
                      [](TNetwork& n) { SetParameter(n, NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, -1); },
                      Parameter(NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, "-1.000000",
                                "zero or a positive value below 100000"),
                      0, 0},
        TRangeRefusal{"LoopHeadBalanceOf9999999Bar", kRangeValves,
                      [](TNetwork& n) { SetParameter(n, NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, 9999999); },
                      Parameter(NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, "9999999.000000",
                                "zero or a positive value below 100000"),
                      0, 0},
        TRangeRefusal{"FlowBalanceOf1e308", kRangeValves,
                      [](TNetwork& n) { SetParameter(n, NewtonDarcyFromLinearMinFlowBalanceKgPerSec, 1e308); },
                      Parameter(NewtonDarcyFromLinearMinFlowBalanceKgPerSec, "more than 1000000000",
                                "zero or a positive value below 10000000"),
                      0, 0},
        TRangeRefusal{"NodeAdjustFlowBalanceOf1e308", kRangeAir,
                      [](TNetwork& n) { SetParameter(n, CompressibleNodeAdjustMinFlowBalanceKgPerSec, 1e308); },
                      Parameter(CompressibleNodeAdjustMinFlowBalanceKgPerSec, "more than 1000000000",
                                "zero or a positive value below 10000000"),
                      0, 0},
        TRangeRefusal{"NegativeRecalculations", kRangeAir,
                      [](TNetwork& n) { SetParameter(n, CompressibleNodeAdjustMaxFullSystemRecalculations, -1); },
                      Parameter(CompressibleNodeAdjustMaxFullSystemRecalculations, "-1.000000",
                                "zero or a positive value below 10000000"),
                      0, 0},
        TRangeRefusal{"NodeAdjustMultiplierOf2AndAHalf", kRangeAir,
                      [](TNetwork& n) { SetParameter(n, CompressibleNodeAdjustDeltaMultiperFinal, 2.5); },
                      Parameter(CompressibleNodeAdjustDeltaMultiperFinal, "2.500000", "a value from 0 to 2"), 0, 0},
        TRangeRefusal{"NodePressureToleranceOf150Percent", kRangeAir,
                      [](TNetwork& n) { SetParameter(n, CompressibleNodeAdjustPressureTolerancePercent, 150); },
                      Parameter(CompressibleNodeAdjustPressureTolerancePercent, "150.000000", "a value from 0 to 100"),
                      0, 0},
        TRangeRefusal{"FinalNodeBalanceOf1e308Bar", kRangeValves,
                      [](TNetwork& n) { n.ConfigOptions.NodeBalancingToleranceFinal_bar = 1e308; },
                      "The final node balance of the system is more than 1000000000 bar, which is not "
                      "allowed.\r\rPlease amend the "
                      "final node balance on the Calculations tab of the configuration options to zero or a positive "
                      "value below 100000 bar.",
                      0, 0},
        // Stored values the solve never reads, which the tables show.
        TRangeRefusal{
            "NegativePipeWeight", kRangePumped, [](TNetwork& n) { n.GetPipe(3).WeightPerMetre_kg = -1; },
            "Pipe 3, Rising main, has a negative weight (-1.0000 kg/m), which is not allowed.\r\rPlease amend "
            "its weight to zero or a positive value.",
            3, 0},
        TRangeRefusal{"PipeWeightOf1e308", kRangePumped, [](TNetwork& n) { n.GetPipe(3).WeightPerMetre_kg = 1e308; },
                      "Pipe 3, Rising main, has a weight of 1488163.944 kg/m or more, which is not allowed.\r\rPlease "
                      "amend its weight to a value below 1488163.944 kg/m.",
                      3, 0},
        TRangeRefusal{
            "NegativeWallThickness", kRangePumped, [](TNetwork& n) { n.GetPipe(3).WallThickness_m = -0.006; },
            "Pipe 3, Rising main, has a negative wall thickness (-6.0000 mm), which is not allowed.\r\rPlease "
            "amend its wall thickness to zero or a positive value.",
            3, 0},
        TRangeRefusal{"OuterDiameterOf1e308", kRangePumped, [](TNetwork& n) { n.GetPipe(3).OuterDiameter_m = 1e308; },
                      "Pipe 3, Rising main, has an outer diameter of 1000000000.0000 mm or more, which is not "
                      "allowed.\r\rPlease amend its outer diameter to a value below 1000000000.0000 mm.",
                      3, 0},
        TRangeRefusal{"KinematicViscosityOfMinus1e308", kRangePumped,
                      [](TNetwork& n) { n.ZoneFluid(1).centistokes = -1e308; },
                      "Fluid zone 1, Water, has a kinematic viscosity of less than -1000000000 centistokes, which is "
                      "not allowed.\r\rPlease choose the fluid again in the fluid dialog, which works its kinematic "
                      "viscosity out from its viscosity and density.",
                      1, 0, true},
        TRangeRefusal{"KinematicViscosityOfZero", kRangePumped, [](TNetwork& n) { n.ZoneFluid(1).centistokes = 0; },
                      "Fluid zone 1, Water, has a kinematic viscosity of 0.000000 centistokes, which is not "
                      "allowed.\r\rPlease choose the fluid again in the fluid dialog, which works its kinematic "
                      "viscosity out from its viscosity and density.",
                      1, 0, true},
        // What no gas is.
        TRangeRefusal{"WaterMarkedAsAGas", kRangeLooped, [](TNetwork& n) { n.ZoneFluid(1).FluidIsGas = true; },
                      "Fluid zone 1, Water, is a gas of 998.0000 kg/m³ at 0.0000 bar.g and 20.00 °C, heavier than any "
                      "gas (more than 2000 kg/kmol), which is not allowed.\r\rThe gas equations cannot be worked out "
                      "for it. Please amend the fluid's density, or make the fluid a liquid.",
                      1, 0, true},
        TRangeRefusal{
            "GasOfARatioOfSpecificHeatsOf1", kRangeAir, [](TNetwork& n) { n.ZoneFluid(1).specificHeatRatio = 1; },
            std::string("Fluid zone 1, Air, has a ratio of specific heats of 1.000000") + kRatioNotAboveOne, 1, 0},
        TRangeRefusal{
            "GasOfARatioOfSpecificHeatsOfAHalf", kRangeAir, [](TNetwork& n) { n.ZoneFluid(1).specificHeatRatio = 0.5; },
            std::string("Fluid zone 1, Air, has a ratio of specific heats of 0.500000") + kRatioNotAboveOne, 1, 0},
        TRangeRefusal{"GasOfTheSmallestRatioTheDialogTakes", kRangeAir,
                      [](TNetwork& n) { n.ZoneFluid(1).specificHeatRatio = 0.000001; },
                      std::string("Fluid zone 1, Air, has a ratio of specific heats of 0.000001") + kRatioNotAboveOne,
                      1, 0}),
    testing::CaseName<TRangeRefusal>);

// Values the entries take, and values the program reads as not given, reach
// the solve.
using TRangeAccepted = testing::TEditedAcceptance;

// The counterpart of the refusing fixture, with a parameter type that needs no message and no item
// numbers.
class CalculateCommandSolvesAValueInRange : public ::testing::TestWithParam<TRangeAccepted> {};

// The edge values belong here as much as ordinary ones: a limit that was tightened by mistake
// would show up as a refusal in this suite.
TEST_P(CalculateCommandSolvesAValueInRange, AtTheEdgeOfTheEntries) {
  // Checks that the calculation gets to the solve and leaves the quality of the solution open. The
  // smallest orifice bore, for which a valid solution is required, has its own test further down.
  testing::ExpectEditedExampleReachesTheSolve(GetParam());
}

// Each limit is tried from its accepted side, next to the refused value above. The node adjust
// multiplier shows the edge included: 2 is accepted and 2.5 refused. The fixed loss shows it left
// out: 999999.999 is accepted, while the message refuses 1000000.000 or more. A Cv of 1e150 has an
// inverse square of about 1e-300, still above zero, whereas 1e308 would give one that underflows
// to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandSolvesAValueInRange,
    ::testing::Values(
        TRangeAccepted{"LiquidEndPressureAtLevelZero", kRangePumped,
                       [](TNetwork& n) { DeliveryEndPressureAtLevel(n, 0); }},
        // A Cv this large passes nearly everything, but its loss is a number
        // above zero.
        TRangeAccepted{"CvOf1e150", kRangeComponents,
                       [](TNetwork& n) { SetFlowCoefficient(n, TPressureType::ComponentPressureCv, 1e150); }},
        TRangeAccepted{"OrificeBoreOfTheSmallestTheSolveCarries", kRangeComponents,
                       [](TNetwork& n) { ComponentOf(n, 7).Orifice.D0_m = 0.0103e-3; }},
        TRangeAccepted{"FixedLossJustBelowTheEntrysLimit", kRangeComponents,
                       [](TNetwork& n) { ComponentOf(n, 10).FixedPressureLoss_mHd = 999999.999; }},
        TRangeAccepted{"BackPressureValveJustBelow100000BarG", kRangeValves,
                       [](TNetwork& n) { n.GetPipe(6).FlowControl.RegulatedPressure_Bar_g = 99999.9999; }},
        TRangeAccepted{"GasDemandOfZero", kRangeGas, [](TNetwork& n) { n.GetNode(2).JointDischarge_SCMH = 0; }},
        TRangeAccepted{"GasDemandJustBelowTheEntrysLimit", kRangeGas,
                       [](TNetwork& n) { n.GetNode(2).JointDischarge_SCMH = 9.99e14; }},
        TRangeAccepted{"AutoSizedOrificeJustBelowTheEntrysLimit", kRangeComponents,
                       [](TNetwork& n) { AutoSizeOrificeFor(n, 9999.9999); }},
        TRangeAccepted{"PipeBoreOfTheEntrysLastDecimal", kRangePumped,
                       [](TNetwork& n) { n.GetPipe(3).InnerDiameter_m = 1e-6; }},
        TRangeAccepted{"LoopHeadBalanceOfZero", kRangeValves,
                       [](TNetwork& n) { SetParameter(n, NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, 0); }},
        TRangeAccepted{"LoopHeadBalanceJustBelow100000Bar", kRangeValves,
                       [](TNetwork& n) { SetParameter(n, NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, 99999.9); }},
        TRangeAccepted{"IterationsOfSevenDigits", kRangeValves,
                       [](TNetwork& n) { SetParameter(n, NewtonDarcyFromLinearMaxIterationsFinal, 9999999); }},
        TRangeAccepted{"NodeAdjustMultiplierOf2", kRangeAir,
                       [](TNetwork& n) { SetParameter(n, CompressibleNodeAdjustDeltaMultiperFinal, 2); }},
        TRangeAccepted{"NodePressureToleranceOf100Percent", kRangeAir,
                       [](TNetwork& n) { SetParameter(n, CompressibleNodeAdjustPressureTolerancePercent, 100); }},
        // A weight of zero is one not known; the tables leave it empty.
        TRangeAccepted{"PipeWeightOfZero", kRangePumped, [](TNetwork& n) { n.GetPipe(3).WeightPerMetre_kg = 0; }},
        // A ratio of specific heats of zero is one not known: the solve warns
        // and leaves out the sonic checks.
        TRangeAccepted{"GasOfUnknownRatio", kRangeAir, [](TNetwork& n) { n.ZoneFluid(1).specificHeatRatio = 0; }},
        TRangeAccepted{"GasOfARatioJustAbove1", kRangeAir,
                       [](TNetwork& n) { n.ZoneFluid(1).specificHeatRatio = 1.000001; }},
        // A gas given at a high pressure is dense, but a gas.
        TRangeAccepted{"DenseGasAtHighPressure", kRangeAir,
                       [](TNetwork& n) {
                         // The pressure has to rise with the density, since the two together
                         // decide whether the fluid can be a gas. At atmospheric pressure and room
                         // temperature, 240 kg/m³ would mean nearly 5800 kg/kmol, more than the
                         // 2000 allowed.
                         n.ZoneFluid(1).pressure_bar_g = 200;
                         // At 200 bar.g and room temperature this density gives about 29 kg/kmol
                         // by the ideal gas law, close to that of ordinary air. It shows that the
                         // check must not refuse a gas for its density alone.
                         n.ZoneFluid(1).density_kgs_m3 = 240;
                       }}),
    testing::CaseName<TRangeAccepted>);

// An orifice at the smallest bore the checks take against its pipe is solved
// to a valid solution, in the shipped pipe and in one ten times as wide.
class CalculateCommandSolvesTheSmallestOrificeBore : public ::testing::TestWithParam<double> {};

// Asks more than the suites above: the bore that the checks accept must lead to a solved network,
// not just to a solve. It ties the limit used in the checks to what the solver can really carry,
// so changing either one alone can break it.
TEST_P(CalculateCommandSolvesTheSmallestOrificeBore, ToAValidSolution) {
  // In metres: 0.1022604 is the shipped 102.2604 mm.
  const double pipeBore_m = GetParam();
  // Declared outside the edit because the loaded and edited system is delivered into it, and the
  // calculation below then runs on it.
  TNetwork network;
  // The edit captures the bore of this case, unlike the edits in the lists above, which capture
  // nothing. Pipes 7, 8 and 9 are all given the bore, so the whole branch is widened and not just
  // the pipe with the orifice.
  LoadEditedExample(
      kRangeComponents,
      [&](TNetwork& n) {
        // Branch B and the cooler after it.
        for (const int id : {7, 8, 9}) n.GetPipe(id).InnerDiameter_m = pipeBore_m;
        // The limit comes from the function the checks provide, so the test follows it if it
        // changes. It scales with the pipe: about 0.0103 mm for the shipped bore. It is given the
        // same bore as the pipe, as a mismatch would put the orifice off the edge that is being
        // tried.
        ComponentOf(n, 7).Orifice.D0_m = SmallestSolvableOrificeBore_m(pipeBore_m);
      },
      network);
  // Runs the whole command on the edited network, with the helper answering whatever it asks, so
  // that a prompt does not hold up the run.
  const TCalculateResult result = testing::CalculateAnsweringEverything(network);
  // Compares the outcome itself, since a solve that was reached but ended without a valid solution
  // must fail here. The message is printed on failure to show what the command reported.
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved) << result.MessageString;
}

// The second bore is ten times the first, which shows that the limit holds as a proportion of the
// pipe and does not just happen to suit the shipped size. No name function is given, so GoogleTest
// numbers the two cases 0 and 1.
INSTANTIATE_TEST_SUITE_P(PipeBores, CalculateCommandSolvesTheSmallestOrificeBore,
                         ::testing::Values(0.1022604, 1.022604));

// Every value these checks read, set in memory to each of the edges of a
// number (no file reader lets a value that is not a number or infinite in):
// each check either passes it or refuses it naming the item, and no refusal
// writes out a value that is not a number or infinite.
using TRangeField = testing::TEditedField;

// A case here is a field and not a value: its edit takes the number to store, so the same list of
// edges can be run through each field.
class CheckItemValuesOverTheWholeRange : public ::testing::TestWithParam<TRangeField> {};

// States the two things required of a refusal: that it names the item, and that its text contains
// no value that is not a number or infinite. A value that passes the checks is equally acceptable,
// so no expected message is listed.
TEST_P(CheckItemValuesOverTheWholeRange, NamesTheItemAndWritesOutNoNaN) {
  // Covers the places where arithmetic changes its behaviour. 5e-324 is the smallest double above
  // zero, and halving or squaring it gives 0; 1e308 is near the largest, and multiplying it by 10
  // gives infinity. The value that is not a number fails every ordered comparison, so a check
  // written as "below the minimum or above the maximum" would let it through unnoticed. HUGE_VAL
  // is infinity for these doubles.
  const double edges[] = {
      0, -1, 1e-300, 5e-324, -5e-324, 1e308, -1e308, std::numeric_limits<double>::quiet_NaN(), HUGE_VAL, -HUGE_VAL};
  // All the edges are run within one test per field, so a failing test names the field, and the
  // value has to be found from the failure's own text.
  testing::ExpectEveryEdgeNamed(GetParam(), edges, true);
}

// A new check on a stored value should get an entry here as well as its cases above. Several
// entries go through the same helpers as those cases, so that the type or flag that makes a field
// count is set along with the value: without AutoSizeOrificeFor, for instance, the orifice's flow
// would not be the value in use.
INSTANTIATE_TEST_SUITE_P(
    Fields, CheckItemValuesOverTheWholeRange,
    ::testing::Values(
        TRangeField{"EndPressureLevel", kRangeGas, [](TNetwork& n, double v) { n.GetNode(23).LiquidLevel_m = v; }},
        TRangeField{"Cv", kRangeComponents,
                    [](TNetwork& n, double v) { SetFlowCoefficient(n, TPressureType::ComponentPressureCv, v); }},
        TRangeField{"SprinklerK", kRangeComponents,
                    [](TNetwork& n, double v) {
                      // Stores the edge in all four coefficients and makes the valve an imperial
                      // sprinkler, so the number under test is the one that type selects. The Cv
                      // entry before it covers the other kind of coefficient.
                      SetFlowCoefficient(n, TPressureType::ComponentPressureSprinklerKimperial, v);
                    }},
        TRangeField{"OrificeBore", kRangeComponents, [](TNetwork& n, double v) { ComponentOf(n, 7).Orifice.D0_m = v; }},
        TRangeField{"AutoSizedOrificeFlow", kRangeComponents, [](TNetwork& n, double v) { AutoSizeOrificeFor(n, v); }},
        TRangeField{"FixedLoss", kRangeComponents,
                    [](TNetwork& n, double v) { ComponentOf(n, 10).FixedPressureLoss_mHd = v; }},
        TRangeField{"LastCurveLoss", kRangeComponents, [](TNetwork& n, double v) { SetLastCurveLoss(n, v); }},
        TRangeField{"ValveSetPressure", kRangeValves,
                    [](TNetwork& n, double v) { n.GetPipe(6).FlowControl.RegulatedPressure_Bar_g = v; }},
        TRangeField{"ValveSetFlow", kRangeValves,
                    [](TNetwork& n, double v) { n.GetPipe(8).FlowControl.FlowControl_m3s = v; }},
        TRangeField{"WaterDemand", kRangeValves, [](TNetwork& n, double v) { n.GetNode(3).JointDischarge_m3s = v; }},
        TRangeField{"GasSupply", kRangeGas, [](TNetwork& n, double v) { n.GetNode(2).JointSupply_SCMH = v; }},
        TRangeField{"PipeBore", kRangePumped, [](TNetwork& n, double v) { n.GetPipe(3).InnerDiameter_m = v; }},
        TRangeField{"PipeWeight", kRangePumped, [](TNetwork& n, double v) { n.GetPipe(3).WeightPerMetre_kg = v; }},
        TRangeField{"PipeWallThickness", kRangePumped, [](TNetwork& n, double v) { n.GetPipe(3).WallThickness_m = v; }},
        TRangeField{"KinematicViscosity", kRangePumped, [](TNetwork& n, double v) { n.ZoneFluid(1).centistokes = v; }},
        TRangeField{"GasRatioOfSpecificHeats", kRangeAir,
                    [](TNetwork& n, double v) { n.ZoneFluid(1).specificHeatRatio = v; }},
        TRangeField{"GasDensity", kRangeAir, [](TNetwork& n, double v) { n.ZoneFluid(1).density_kgs_m3 = v; }},
        TRangeField{"GasPressure", kRangeAir, [](TNetwork& n, double v) { n.ZoneFluid(1).pressure_bar_g = v; }},
        TRangeField{"LoopHeadBalance", kRangeValves,
                    [](TNetwork& n, double v) { SetParameter(n, NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, v); }},
        TRangeField{"NodeAdjustMultiplier", kRangeAir,
                    [](TNetwork& n, double v) { SetParameter(n, CompressibleNodeAdjustDeltaMultiperFinal, v); }},
        TRangeField{"FinalNodeBalance", kRangeValves,
                    [](TNetwork& n, double v) { n.ConfigOptions.NodeBalancingToleranceFinal_bar = v; }}),
    testing::CaseName<TRangeField>);

}  // namespace
}  // namespace corvane
