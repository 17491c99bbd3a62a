// The edit grid's curve pump sheet sets the running speed or impeller
// diameter of the listed pumps only where the pump data dialog takes the pump
// as it would then run: within its impeller and speed ranges, on the base
// impeller where no impeller range is set, and where its speed and impeller
// data give running data. A refused update writes nothing and names the pipe
// and the pump; a taken one runs the pump on the very speed and impeller set.

#include <gtest/gtest.h>

#include <string>

#include "items/pump_entry_limits.h"
#include "items/pump_test_data.h"
#include "results/core/edit_grid_rules.h"
#include "results/core/edit_grid_writes.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

constexpr int kSpeedEntry = 1;
constexpr int kImpellerEntry = 2;

// The pump the cases start from: the five-point pump at 1450 rpm on its base
// impeller of 250 mm, impellers from 180 to 270 mm, no speed range.
void AsMade(TPump&) {}
void AtAnotherSpeed(TPump& p) { p.Speed_rpm = 1500; }
void EqualImpellers(TPump& p) { p.PumpImpellerDiameterMin_m = p.PumpImpellerDiameterMax_m = 0.25; }
void ImpellersTheWrongWayRound(TPump& p) {
  p.PumpImpellerDiameterMin_m = 0.27;
  p.PumpImpellerDiameterMax_m = 0.18;
}
void NoImpellerRange(TPump& p) { p.PumpImpellerDiameterMin_m = p.PumpImpellerDiameterMax_m = 0; }
void NoRangeOffTheBaseImpeller(TPump& p) {
  NoImpellerRange(p);
  p.ImpellerDiameter_m = 0.2;
}
void RunningBeyondTheRange(TPump& p) { p.ImpellerDiameter_m = 0.3; }
void SpeedRange(TPump& p) {
  p.PumpSpeedMinRpm = 1000;
  p.PumpSpeedMaxRpm = 1800;
}
void NoSpeedGiven(TPump& p) { p.Speed_rpm = 0; }

struct TRunCase {
  const char* Name;
  void (*Setup)(TPump&);
  int Entry;
  const char* Text;
  // What the update is refused with after "Pipe 2, Main, pump Test pump:";
  // empty when it is taken.
  std::string Refusal;
  int Speed_rpm = 0;
  double Diameter_m = 0;
};

constexpr const char* kRunningOutside =
    "The pump's running Impeller Diameter must be between the Min Impeller size and the Max Impeller size.\r\r";

class EditGridPumpRun : public ::testing::TestWithParam<TRunCase> {
 protected:
  void SetUp() override {
    testing::TNetworkBuilder build(network_);
    const int tank = build.Tank(1000, 1000, 0.5, 2);
    const int joint = build.Joint(2000, 1000, 5);
    build.Pipe(tank, joint, 20, 0.1);
    pipe_ = build.Pipe(joint, build.Joint(3000, 1000, 5), 50, 0.1);
    TPipe& pipe = network_.GetPipe(pipe_);
    pipe.SetName("Main");
    pipe.PumpCount = 1;
    pipe.PumpUseInCalc = true;
    pipe.Pump->CopyPump(testing::MakeFivePointPump());
    GetParam().Setup(*pipe.Pump);
  }
  TPump& Pump() { return *network_.GetPipe(pipe_).Pump; }

  TNetwork network_;
  int pipe_ = 0;
};

TEST_P(EditGridPumpRun, TakesOnlyWhatThePumpDialogTakes) {
  const TRunCase& c = GetParam();
  const TPump before = Pump();
  const bool taken = EditGridBulkUpdate(network_, SheetPumpsCurve, c.Entry, {pipe_}, c.Text);
  if (!c.Refusal.empty()) {
    EXPECT_FALSE(taken);
    EXPECT_EQ(EditGridBulkRelationRefusal(network_, SheetPumpsCurve, c.Entry, {pipe_}, c.Text),
              "Pipe " + std::to_string(pipe_) + ", Main, pump Test pump:\r\r" + c.Refusal);
    EXPECT_EQ(Pump().Speed_rpm, before.Speed_rpm);
    EXPECT_EQ(Pump().ImpellerDiameter_m, before.ImpellerDiameter_m);
    EXPECT_EQ(Pump().PumpPoints, before.PumpPoints);
    return;
  }
  EXPECT_TRUE(taken);
  EXPECT_EQ(EditGridBulkRelationRefusal(network_, SheetPumpsCurve, c.Entry, {pipe_}, c.Text), "");
  EXPECT_EQ(Pump().Speed_rpm, c.Speed_rpm);
  EXPECT_NEAR(Pump().ImpellerDiameter_m, c.Diameter_m, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditGridPumpRun,
    ::testing::Values(
        // Beyond the largest impeller: at the base speed it used to become the
        // largest without a word, at another it was stored as typed.
        TRunCase{
            "ImpellerBeyondTheRangeAtTheBaseSpeed", AsMade, kImpellerEntry, "999",
            std::string(kRunningOutside) + "Running Impeller Diameter 999.000 mm; Min 180.000 mm, Max 270.000 mm."},
        TRunCase{
            "ImpellerBeyondTheRangeAtAnotherSpeed", AtAnotherSpeed, kImpellerEntry, "999",
            std::string(kRunningOutside) + "Running Impeller Diameter 999.000 mm; Min 180.000 mm, Max 270.000 mm."},
        TRunCase{
            "ImpellerJustBeyondTheRange", AsMade, kImpellerEntry, "270.0001",
            std::string(kRunningOutside) + "Running Impeller Diameter 270.0001 mm; Min 180.000 mm, Max 270.000 mm."},
        TRunCase{
            "ImpellerBelowTheRange", AtAnotherSpeed, kImpellerEntry, "100",
            std::string(kRunningOutside) + "Running Impeller Diameter 100.000 mm; Min 180.000 mm, Max 270.000 mm."},
        TRunCase{"ImpellerFarBeyondTheRange", AsMade, kImpellerEntry, "999999999",
                 std::string(kRunningOutside) +
                     "Running Impeller Diameter 999999999.000 mm; Min 180.000 mm, Max 270.000 mm."},
        TRunCase{"ImpellerOfEqualMinAndMax", EqualImpellers, kImpellerEntry, "250",
                 "The pump's Min Impeller Diameter must be less than the Max Impeller Diameter.\r\rImpeller Diameter "
                 "Min 250.000 mm, Max 250.000 mm."},
        TRunCase{"SpeedOfImpellersTheWrongWayRound", ImpellersTheWrongWayRound, kSpeedEntry, "1500",
                 "The pump's Min Impeller Diameter must be less than the Max Impeller Diameter.\r\rImpeller Diameter "
                 "Min 270.000 mm, Max 180.000 mm."},
        // A speed change keeps the running impeller: one beyond the range is
        // no more run at than typed.
        TRunCase{
            "SpeedOfAPumpRunningBeyondItsRange", RunningBeyondTheRange, kSpeedEntry, "1450",
            std::string(kRunningOutside) + "Running Impeller Diameter 300.000 mm; Min 180.000 mm, Max 270.000 mm."},
        TRunCase{"SpeedBeyondTheSpeedRange", SpeedRange, kSpeedEntry, "2000",
                 "The pump's Running Speed must be between the Min and Max Speed.\r\rRunning Speed 2000 rpm; Min 1000 "
                 "rpm, Max 1800 rpm."},
        // Without an impeller range no curve is predicted off the base
        // impeller: at the base speed it used to become a 0 mm impeller.
        TRunCase{"ImpellerOffTheBaseWithNoRange", NoImpellerRange, kImpellerEntry, "200", kPredictedImpellerNeedsRange},
        TRunCase{"SpeedOffTheBaseImpellerWithNoRange", NoRangeOffTheBaseImpeller, kSpeedEntry, "1450",
                 kPredictedImpellerNeedsRange},
        // No running speed: the impeller alone gives no running data.
        TRunCase{"ImpellerWithNoSpeedGiven", NoSpeedGiven, kImpellerEntry, "200", kPumpDataNotUpdated},
        TRunCase{"ImpellerAtTheLargest", AsMade, kImpellerEntry, "270", "", 1450, 0.27},
        TRunCase{"ImpellerAtTheSmallest", AtAnotherSpeed, kImpellerEntry, "180", "", 1500, 0.18},
        TRunCase{"ImpellerWithinTheRange", AtAnotherSpeed, kImpellerEntry, "200", "", 1500, 0.2},
        TRunCase{"BaseImpellerWithNoRange", NoImpellerRange, kImpellerEntry, "250", "", 1450, 0.25},
        TRunCase{"SpeedWithinTheSpeedRange", SpeedRange, kSpeedEntry, "1800", "", 1800, 0.25},
        TRunCase{"SpeedOfAPumpWithNoRangeOnItsBaseImpeller", NoImpellerRange, kSpeedEntry, "1500", "", 1500, 0.25}),
    [](const ::testing::TestParamInfo<TRunCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace corvane
