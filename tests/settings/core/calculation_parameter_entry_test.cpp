// The calculations tab's parameter list read at OK keeps each parameter to
// the limits the checks before a solve hold it to, and names them when it
// refuses a value.

#include <gtest/gtest.h>

#include <string>

#include "settings/core/config_rules.h"

namespace corvane {
namespace {

// One row of the table: a text entered for a parameter and the outcome expected. A row with taken
// false must set allowed, because the refusal branch appends it to a std::string, which a null
// pointer would make undefined behaviour.
struct TParameterEntryCase {
  // Becomes the last part of the generated test's name, so it must be unique in the table and made
  // of characters GoogleTest accepts there, with no spaces or dots.
  const char* name;
  TCalculationParameter parameter;
  const char* text;
  bool taken;
  const char* allowed;  // the limits a refusal names; none for a value taken
};

class CalculationParameterEntry : public ::testing::TestWithParam<TParameterEntryCase> {};

TEST_P(CalculationParameterEntry, TakesWhatTheChecksTake) {
  const TParameterEntryCase& c = GetParam();
  // The same name is the key handed to the reader and the opening of the expected refusal.
  const std::string key = CalculationParameterNames[c.parameter];
  // A marker that no row enters: an accepted text must replace it, and a refused one must leave it
  // as it was.
  double value = 0.25;
  std::string message;
  EXPECT_EQ(ReadCalculationParameter(key, c.text, value, message), c.taken);
  if (c.taken) {
    EXPECT_DOUBLE_EQ(value, std::stod(c.text));
    EXPECT_EQ(message, "");
  } else {
    EXPECT_DOUBLE_EQ(value, 0.25);
    // The whole message is compared, with the text as entered, so 100.000001 must come back with
    // all its decimals and not rounded to 100.
    EXPECT_EQ(message, key + " value = " + c.text + " is not allowed.\r\rThe value must be " + c.allowed +
                           ".\r\rThis parameter value will not be updated.");
  }
}

// The bound itself is excluded: 99999.999999 is taken and 100000 is refused.
constexpr const char* kBelowTheHighestPressure = "zero or a positive value below 100000";
constexpr const char* kBelowSevenDigits = "zero or a positive value below 10000000";

// The rows sit on or near the limits and show that these depend on the parameter: 9999999 is
// refused as a loop head balance but taken as a flow balance or an iteration count. The "from 0
// to" ranges include their upper end, so 100 and 2 are taken, while the "below" ranges do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculationParameterEntry,
    ::testing::Values(
        TParameterEntryCase{"LoopHeadBalanceOf9999999", NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, "9999999",
                            false, kBelowTheHighestPressure},
        TParameterEntryCase{"LoopHeadBalanceOf100000", NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, "100000", false,
                            kBelowTheHighestPressure},
        TParameterEntryCase{"LoopHeadBalanceJustBelow100000", NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar,
                            "99999.999999", true, nullptr},
        TParameterEntryCase{"InitialLoopHeadBalance", NewtonDarcyFromDischargeEstMinLoopHeadBalanceInitialBar, "250000",
                            false, kBelowTheHighestPressure},
        TParameterEntryCase{"StopAdjustPressure", CompressibleNodeAdjustStopAdjustPBar, "1000000", false,
                            kBelowTheHighestPressure},
        TParameterEntryCase{"FlowBalanceOfSevenDigits", NewtonDarcyFromLinearMinFlowBalanceKgPerSec, "9999999", true,
                            nullptr},
        TParameterEntryCase{"FlowBalanceOfZero", CompressibleFlowAdjustMinFlowBalanceKgPerSec, "0", true, nullptr},
        TParameterEntryCase{"IterationsOfSevenDigits", NewtonDarcyFromLinearMaxIterationsFinal, "9999999", true,
                            nullptr},
        TParameterEntryCase{"IterationsOfEightDigits", NewtonDarcyFromLinearMaxIterationsFinal, "10000000", false,
                            kBelowSevenDigits},
        TParameterEntryCase{"NodePressureToleranceOf100", CompressibleFlowAdjustPressureTolerancePercent, "100", true,
                            nullptr},
        TParameterEntryCase{"NodePressureToleranceAbove100", CompressibleFlowAdjustPressureTolerancePercent,
                            "100.000001", false, "a value from 0 to 100"},
        TParameterEntryCase{"NodeAdjustMultiplierOf2", CompressibleNodeAdjustDeltaMultiperFinal, "2", true, nullptr},
        TParameterEntryCase{"NodeAdjustMultiplierAbove2", CompressibleNodeAdjustDeltaMultiperFinal, "2.5", false,
                            "a value from 0 to 2"},
        // A Newton multiplier above 2 still solves.
        TParameterEntryCase{"NewtonMultiplierOf5", NewtonDarcyFromLinearDeltaMultiperFinal, "5", true, nullptr}),
    [](const ::testing::TestParamInfo<TParameterEntryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane
