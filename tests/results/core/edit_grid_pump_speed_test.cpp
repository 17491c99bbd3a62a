// The edit grid's curve pump sheet sets the running speed of the pumps picked
// in whole rpm: a speed the checks before a solve refuse (none, or more digits
// than the speed entries take) is not taken.

#include <gtest/gtest.h>

#include <string>

#include "items/pump_test_data.h"
#include "results/core/edit_grid_rules.h"
#include "results/core/edit_grid_writes.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

class EditGridPumpSpeed : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    testing::TNetworkBuilder build(network_);
    const int tank = build.Tank(1000, 1000, 0.5, 2);
    const int joint = build.Joint(2000, 1000, 5);
    pipe_ = build.Pipe(tank, joint, 50, 0.1);
    TPipe& pipe = network_.GetPipe(pipe_);
    pipe.PumpCount = 1;
    pipe.PumpUseInCalc = true;
    pipe.Pump->CopyPump(testing::MakeFivePointPump());
  }
  int Speed() { return network_.GetPipe(pipe_).Pump->Speed_rpm; }

  TNetwork network_;
  int pipe_ = 0;
};

TEST_P(EditGridPumpSpeed, RefusesASpeedTheChecksWouldRefuse) {
  EXPECT_FALSE(EditGridBulkUpdate(network_, SheetPumpsCurve, 1, {pipe_}, GetParam()));
  EXPECT_EQ(Speed(), 1450);
}

INSTANTIATE_TEST_SUITE_P(Speeds, EditGridPumpSpeed,
                         ::testing::Values("0", "0.5", "-1", "1000000", "1e12", "1e308", "5e-324", "nan", "inf"));

TEST_F(EditGridPumpSpeed, TakesTheSpeedsTheEntriesTake) {
  for (const auto& [text, speed] : {std::pair{"1", 1}, {"1780", 1780}, {"999999", 999999}, {"999999.9", 999999}}) {
    EXPECT_TRUE(EditGridBulkUpdate(network_, SheetPumpsCurve, 1, {pipe_}, text)) << text;
    EXPECT_EQ(Speed(), speed) << text;
  }
}

}  // namespace
}  // namespace corvane
