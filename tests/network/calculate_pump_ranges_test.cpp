// The pumped transfer example with its curve pump's speed or impeller data
// edited, as a file from elsewhere (or one written before every route held
// a pump to its ranges) would hold them: the system file reader loads the
// file, and the Calculate command refuses a pump whose speed and impeller the
// pump data dialog would not save, naming the pipe and the pump, before
// anything is worked out from its curve. Pumps the dialog saves still reach
// the solve.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "edited_examples.h"

namespace corvane {
namespace {

// Pipe 2 "Pump discharge" carries the curve pump "P-101": 2900 rpm on its base
// impeller of 200 mm, impellers from 160 to 219 mm, no speed range.
constexpr const char* kRangesExample = "ExampleSystems/Common_PumpedTankTransfer.cvn";

TPump& PumpOf(TNetwork& n) { return *n.GetPipe(2).Pump; }

constexpr const char* kPrefix = "Pipe 2, Pump discharge, has a pump, P-101, ";
constexpr const char* kRunningOutside =
    "whose running impeller diameter lies outside its impeller range, which is not allowed.\r\rThe pump's running "
    "Impeller Diameter must be between the Min Impeller size and the Max Impeller size.\r\rRunning Impeller Diameter ";
constexpr const char* kRange = "; Min 160.000 mm, Max 219.000 mm.";
constexpr const char* kAdvice = "\r\rPlease amend the pump's speed and impeller data in the pump data dialog.";

std::string RunningOutside(const std::string& shown) {
  return std::string(kPrefix) + kRunningOutside + shown + kRange + kAdvice;
}

using TRangeRefusal = testing::TEditedRefusal;

class CalculateCommandRefusesAPumpOutsideItsRanges : public ::testing::TestWithParam<TRangeRefusal> {};

TEST_P(CalculateCommandRefusesAPumpOutsideItsRanges, NamingThePipeAndThePump) {
  testing::ExpectEditedExampleRefused(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateCommandRefusesAPumpOutsideItsRanges,
    ::testing::Values(
        // What the edit grid once wrote: 999 typed in mm at 3000 rpm.
        TRangeRefusal{"RunningImpellerOf999mm", kRangesExample,
                      [](TNetwork& n) {
                        PumpOf(n).Speed_rpm = 3000;
                        PumpOf(n).ImpellerDiameter_m = 0.999;
                      },
                      RunningOutside("999.000 mm"), 2, 0},
        TRangeRefusal{"RunningImpellerJustAboveTheLargest", kRangesExample,
                      [](TNetwork& n) { PumpOf(n).ImpellerDiameter_m = 0.2190001; }, RunningOutside("219.0001 mm"), 2,
                      0},
        TRangeRefusal{"RunningImpellerJustBelowTheSmallest", kRangesExample,
                      [](TNetwork& n) { PumpOf(n).ImpellerDiameter_m = 0.1599999; }, RunningOutside("159.9999 mm"), 2,
                      0},
        TRangeRefusal{"RunningImpellerOfZero", kRangesExample, [](TNetwork& n) { PumpOf(n).ImpellerDiameter_m = 0; },
                      RunningOutside("0.000 mm"), 2, 0},
        TRangeRefusal{"NegativeRunningImpeller", kRangesExample,
                      [](TNetwork& n) { PumpOf(n).ImpellerDiameter_m = -0.2; }, RunningOutside("-200.000 mm"), 2, 0},
        TRangeRefusal{"RunningImpellerOf1e308", kRangesExample,
                      [](TNetwork& n) { PumpOf(n).ImpellerDiameter_m = 1e308; },
                      RunningOutside("more than 1000000000 mm"), 2, 0},
        TRangeRefusal{"RunningImpellerNotANumber", kRangesExample,
                      [](TNetwork& n) { PumpOf(n).ImpellerDiameter_m = std::numeric_limits<double>::quiet_NaN(); },
                      RunningOutside("not a number"), 2, 0, true},
        TRangeRefusal{"EqualMinAndMaxImpellers", kRangesExample,
                      [](TNetwork& n) { PumpOf(n).PumpImpellerDiameterMin_m = PumpOf(n).PumpImpellerDiameterMax_m; },
                      std::string(kPrefix) +
                          "whose min impeller diameter is not below its max impeller diameter, which is not "
                          "allowed.\r\rThe pump's Min Impeller Diameter must be less than the Max Impeller "
                          "Diameter.\r\rImpeller Diameter Min 219.000 mm, Max 219.000 mm." +
                          kAdvice,
                      2, 0},
        TRangeRefusal{"BaseImpellerOutsideTheRange", kRangesExample,
                      [](TNetwork& n) { PumpOf(n).PumpImpellerDiameterMax_m = 0.19; },
                      std::string(kPrefix) +
                          "whose base data impeller diameter lies outside its impeller range, which is not "
                          "allowed.\r\rThe Impeller Diameter for the pump's base data must be greater than the Min "
                          "Impeller size and less than the Max Impeller size.\r\rBase data Impeller Diameter 200.000 "
                          "mm; Min 160.000 mm, Max 190.000 mm." +
                          kAdvice,
                      2, 0},
        TRangeRefusal{"RunningSpeedOutsideTheSpeedRange", kRangesExample,
                      [](TNetwork& n) {
                        PumpOf(n).PumpSpeedMinRpm = 1450;
                        PumpOf(n).PumpSpeedMaxRpm = 2900;
                        PumpOf(n).Speed_rpm = 3000;
                      },
                      std::string(kPrefix) +
                          "whose running speed lies outside its speed range, which is not allowed.\r\rThe pump's "
                          "Running Speed must be between the Min and Max Speed.\r\rRunning Speed 3000 rpm; Min 1450 "
                          "rpm, Max 2900 rpm." +
                          kAdvice,
                      2, 0},
        // The pumps table shows a pump left out of the calculation too.
        TRangeRefusal{"PumpLeftOut", kRangesExample,
                      [](TNetwork& n) {
                        n.GetPipe(2).PumpUseInCalc = false;
                        PumpOf(n).ImpellerDiameter_m = 0.999;
                      },
                      RunningOutside("999.000 mm"), 2, 0}),
    testing::CaseName<TRangeRefusal>);

// What the pump data dialog saves reaches the solve.
using TRangeAccepted = testing::TEditedAcceptance;

class CalculateCommandSolvesAPumpWithinItsRanges : public ::testing::TestWithParam<TRangeAccepted> {};

TEST_P(CalculateCommandSolvesAPumpWithinItsRanges, AsThePumpDialogSavesIt) {
  testing::ExpectEditedExampleReachesTheSolve(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, CalculateCommandSolvesAPumpWithinItsRanges,
                         ::testing::Values(TRangeAccepted{"AsShipped", kRangesExample, [](TNetwork&) {}},
                                           TRangeAccepted{"RunningImpellerAtTheLargest", kRangesExample,
                                                          [](TNetwork& n) { PumpOf(n).ImpellerDiameter_m = 0.219; }},
                                           TRangeAccepted{"RunningImpellerAtTheSmallest", kRangesExample,
                                                          [](TNetwork& n) { PumpOf(n).ImpellerDiameter_m = 0.16; }},
                                           // With no impeller range set the dialog holds the impeller to none.
                                           TRangeAccepted{"NoImpellerRange", kRangesExample,
                                                          [](TNetwork& n) {
                                                            PumpOf(n).PumpImpellerDiameterMin_m = 0;
                                                            PumpOf(n).PumpImpellerDiameterMax_m = 0;
                                                            PumpOf(n).ImpellerDiameter_m = 0.999;
                                                          }},
                                           TRangeAccepted{"RunningSpeedWithinTheSpeedRange", kRangesExample,
                                                          [](TNetwork& n) {
                                                            PumpOf(n).PumpSpeedMinRpm = 1450;
                                                            PumpOf(n).PumpSpeedMaxRpm = 2900;
                                                          }},
                                           // A fixed flow pump runs on no impeller.
                                           TRangeAccepted{"FixedFlowPumpWithAnImpellerOutsideTheRange", kRangesExample,
                                                          [](TNetwork& n) {
                                                            TPump& pump = PumpOf(n);
                                                            pump.PumpType = TPumpType::PumpFixedFlow;
                                                            pump.SetFlowRateDisplayUnit = unt_m3_sec;
                                                            pump.SetFlowRate_m3s = 0.015;
                                                            pump.ImpellerDiameter_m = 0.999;
                                                          }}),
                         testing::CaseName<TRangeAccepted>);

// The running impeller over the whole range of a number: each value is
// passed or refused naming the pipe, and no refusal writes out a value that
// is not a number.
TEST(CalculatePumpRanges, RunningImpellerOverTheWholeRange) {
  const double edges[] = {0,    -1,    1e-300, 5e-324,   -5e-324,   1e308, -1e308,
                          0.16, 0.219, 0.2,    HUGE_VAL, -HUGE_VAL, 999,   std::numeric_limits<double>::quiet_NaN()};
  testing::ExpectEveryEdgeNamed(testing::TEditedField{"RunningImpeller", kRangesExample,
                                                      [](TNetwork& n, double v) { PumpOf(n).ImpellerDiameter_m = v; }},
                                edges, false);
}

}  // namespace
}  // namespace corvane
