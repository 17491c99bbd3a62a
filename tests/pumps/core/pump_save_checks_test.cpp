/*
 * Checks the messages that refuse a pump: first its place on the pipe, then its impeller and speed
 * ranges. An empty list means the pump passes. The fixture cases start from a pump that passes on
 * a 100 m pipe rising from 10 m to 20 m and then change single values; the table cases use a bare
 * pump on the default pipe, so that only the range checks can answer.
 */
#include "pumps/core/pump_save_checks.h"

#include <gtest/gtest.h>

#include "engineering/number_format.h"
#include "items/pump_test_data.h"

namespace corvane::testing {
namespace {

class PumpSaveChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator('.');
    input_.PipeLength_m = 100;
    input_.StartElevation_m = 10;
    input_.EndElevation_m = 20;
    // The pump sits exactly at the start elevation, so the passing baseline also shows that this
    // end counts as inside.
    input_.PumpElevation_m = 10;
  }
  // Runs the checks afresh on the current members, so a test can change a value and ask again.
  std::vector<std::string> Messages() { return PumpSaveCheckMessages(input_, pump_); }
  TPumpSaveCheckInput input_;
  TPump pump_ = MakeFivePointPump();
};

TEST_F(PumpSaveChecks, APumpOnItsPipeWithinItsRangesPasses) { EXPECT_TRUE(Messages().empty()); }

TEST_F(PumpSaveChecks, TheElevationMustLieBetweenThePipesEnds) {
  // The pipe falls here, so the start is the higher end. 12.5 equals the lower end and passes, 25
  // lies above 20 and is refused. The text keeps the order start to end, not low to high.
  input_.StartElevation_m = 20;
  input_.EndElevation_m = 12.5;
  input_.PumpElevation_m = 12.5;
  EXPECT_TRUE(Messages().empty());
  input_.PumpElevation_m = 25;
  EXPECT_EQ(Messages(), std::vector<std::string>{"The elevation of the pump must be between start and end elevation of "
                                                 "the pipe. \r(20.000 m to 12.500 m)"});
}

TEST_F(PumpSaveChecks, TheDistanceMustNotPassTheLength) {
  input_.PumpDistance_m = 101;
  // The unit changes only the text: 101 m is still compared with 100 m, and the limit is shown as
  // 100 / 0.3048 = 328.084 ft.
  input_.LengthUnit = unt_ft;
  EXPECT_EQ(Messages(), std::vector<std::string>{"The distance of the pump from the start of the pipe \rcannot be "
                                                 "greater than the length of the pipe (328.084 ft)"});
}

TEST_F(PumpSaveChecks, TheDefaultPipeHasNoPlaceChecks) {
  input_.IsDefaultPipe = true;
  // On an ordinary pipe both values would be refused: 500 m is past the 100 m length and -3 m is
  // below the 10 m start.
  input_.PumpDistance_m = 500;
  input_.PumpElevation_m = -3;
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PumpSaveChecks, EveryCheckRunsAndEachRefusesWithItsText) {
  input_.PumpDistance_m = 101;
  pump_.PumpImpellerDiameterMin_m = 0.3;
  pump_.PumpSpeedMinRpm = 1500;
  pump_.PumpSpeedMaxRpm = 1000;
  const std::vector<std::string> messages = Messages();
  // The place message comes first, then impeller, then speed. The count is asserted before
  // indexing, since a shorter list would be read out of bounds.
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[1], kMinImpellerNotBelowMax);
  EXPECT_EQ(messages[2], kMinSpeedNotBelowMax);
}

// One row of impeller diameters in metres and speeds in rpm; the rows use 0 for a value not given.
struct TRangeCase {
  const char* name;
  double minImpeller, maxImpeller, baseImpeller, runningImpeller;
  int minSpeed, maxSpeed, baseSpeed, runningSpeed;
  const char* message;  // nullptr: passes
};

class PumpSaveRanges : public ::testing::TestWithParam<TRangeCase> {};

TEST_P(PumpSaveRanges, RefuseWithTheirText) {
  const TRangeCase& c = GetParam();
  TPump pump;
  pump.PumpImpellerDiameterMin_m = c.minImpeller;
  pump.PumpImpellerDiameterMax_m = c.maxImpeller;
  pump.BaseDataImpellerDiameter_m = c.baseImpeller;
  pump.ImpellerDiameter_m = c.runningImpeller;
  pump.PumpSpeedMinRpm = c.minSpeed;
  pump.PumpSpeedMaxRpm = c.maxSpeed;
  pump.BaseDataSpeed_rpm = c.baseSpeed;
  pump.Speed_rpm = c.runningSpeed;
  TPumpSaveCheckInput input;
  // Turns the place checks off, so the empty pipe data cannot add a message.
  input.IsDefaultPipe = true;
  const std::vector<std::string> messages = PumpSaveCheckMessages(input, pump);
  if (c.message == nullptr) {
    EXPECT_TRUE(messages.empty());
  } else {
    EXPECT_EQ(messages, std::vector<std::string>{c.message});
  }
}

// Equal limits are refused, as 0.27 is not below 0.27. A reversed range reports once: with 1800 to
// 1000 the speed 1450 fits nowhere, yet no second message follows. A running speed of 0 counts as
// not given, while -1 is a value and is refused; leaving it out does not excuse a base speed of
// 1450 above 1400. With both speed limits 0, even 99999 passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, PumpSaveRanges,
    ::testing::Values(
        TRangeCase{"InRange", 0.18, 0.27, 0.25, 0.2, 1000, 1800, 1450, 1700, nullptr},
        TRangeCase{"BaseImpellerOutside", 0.18, 0.27, 0.28, 0.2, 0, 0, 0, 0, kBaseImpellerOutsideRange},
        TRangeCase{"RunningImpellerOutside", 0.18, 0.27, 0.25, 0.17, 0, 0, 0, 0, kRunningImpellerOutsideRange},
        TRangeCase{"MinImpellerNotBelowMax", 0.27, 0.27, 0.27, 0.27, 0, 0, 0, 0, kMinImpellerNotBelowMax},
        TRangeCase{"OnlyMaxImpellerSet", 0, 0.27, 0.25, 0.25, 0, 0, 0, 0, nullptr},
        TRangeCase{"MinSpeedAboveMax", 0, 0, 0, 0, 1800, 1000, 1450, 1450, kMinSpeedNotBelowMax},
        TRangeCase{"BaseSpeedOutside", 0, 0, 0, 0, 1000, 1400, 1450, 1300, kBaseSpeedOutsideRange},
        TRangeCase{"RunningSpeedOutside", 0, 0, 0, 0, 1000, 1800, 1450, 1900, kRunningSpeedOutsideRange},
        TRangeCase{"RunningSpeedNotGiven", 0, 0, 0, 0, 1000, 1800, 1450, 0, nullptr},
        TRangeCase{"RunningSpeedNegative", 0, 0, 0, 0, 1000, 1800, 1450, -1, kRunningSpeedOutsideRange},
        TRangeCase{"RunningSpeedNotGivenBaseOutside", 0, 0, 0, 0, 1000, 1400, 1450, 0, kBaseSpeedOutsideRange},
        TRangeCase{"NoSpeedRange", 0, 0, 0, 0, 0, 0, 1450, 99999, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvane::testing
