// The points grid refuses a value that no unit of its lists takes, as the
// checks before a solve refuse it: a pasted value beyond the grid's digits or
// above zero below its last decimal, and a stored value the grid was filled
// with. The five-point test pump shows m³/hour and m of fluid, in water.

#include <gtest/gtest.h>

#include <string>

#include "items/pump_test_data.h"
#include "pumps/core/pump_points_grid.h"

namespace corvane::testing {
namespace {

using TGridRow = std::array<std::string, kPumpGridColumns>;

TPumpGridTexts ThreeRows(const TGridRow& second) {
  TPumpGridTexts cells;
  cells[0] = {"0", "60", "0", "1.5"};
  cells[1] = second;
  cells[2] = {"72", "40", "70", "3"};
  return cells;
}

struct TGridLimitCase {
  const char* name;
  TGridRow second;
  std::string refusal;  // empty: read
};

class PumpGridLimits : public ::testing::TestWithParam<TGridLimitCase> {};

TEST_P(PumpGridLimits, RefuseWhatNoUnitOfTheGridTakes) {
  const TGridLimitCase& c = GetParam();
  TPump pump = MakeFivePointPump();
  const TPump before = pump;
  TPumpGridTexts cells = ThreeRows(c.second);
  const TPumpGridRead read = ReadPumpGrid(cells, pump, kWaterDensity, true);
  EXPECT_TRUE(read.Check.Valid);
  EXPECT_EQ(read.RowMessage, c.refusal);
  EXPECT_EQ(read.Valid, c.refusal.empty());
  if (!c.refusal.empty()) {
    EXPECT_EQ(pump.PumpPoints, before.PumpPoints);
  }
}

const std::string kRow2 = "Pump data for row 2 is not valid: it holds ";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PumpGridLimits,
    ::testing::Values(
        TGridLimitCase{"HeadOfElevenDigits", {"36", "99999999999", "60", "2"},
                       kRow2 + "a head of 1000000000.00000 bar.g or more.\r\rPlease enter values below "
                               "1000000000.00000 bar.g."},
        TGridLimitCase{"FlowOfTenDecimals", {"0.0000000001", "55", "60", "2"},
                       kRow2 + "a flow above zero but below 0.00001 in³/hour.\r\rPlease enter zero or values of "
                               "0.00001 in³/hour or more."},
        TGridLimitCase{"EfficiencyOfSixDecimals", {"36", "55", "0.000001", "2"},
                       kRow2 + "an efficiency above zero but below 0.00001%.\r\rPlease enter zero or values of "
                               "0.00001% or more."},
        TGridLimitCase{"NPSHrOfNineDecimals", {"36", "55", "60", "0.000000001"},
                       kRow2 + "an NPSHr above zero but below 0.00001 mm.hd Fluid.\r\rPlease enter zero or values "
                               "of 0.00001 mm.hd Fluid or more."},
        TGridLimitCase{"TheGridsLargestHead", {"36", "999999999.99999", "60", "2"}, ""},
        TGridLimitCase{"TheGridsLastDecimals", {"0.00001", "55", "0.00001", "0.00001"}, ""},
        TGridLimitCase{"Zeros", {"36", "0", "0", "0"}, ""}),
    [](const ::testing::TestParamInfo<TGridLimitCase>& info) { return info.param.name; });
// clang-format on

// The NPSHr of the last point (it rises with the flow).
TEST(PumpGridLimits, RefuseAnNPSHrOfTwelveDigits) {
  TPump pump = MakeFivePointPump();
  TPumpGridTexts cells = ThreeRows({"36", "55", "60", "2"});
  cells[2][3] = "100000000000";
  const TPumpGridRead read = ReadPumpGrid(cells, pump, kWaterDensity, true);
  EXPECT_TRUE(read.Check.Valid);
  EXPECT_FALSE(read.Valid);
  EXPECT_EQ(read.RowMessage,
            "Pump data for row 3 is not valid: it holds an NPSHr of 1000000000.00000 m.hd Fluid or more.\r\rPlease "
            "enter values below 1000000000.00000 m.hd Fluid.");
}

// A pump whose stored head no unit of the grid takes (from a file) fills the
// grid with it; reading the grid back, even untouched, names its row.
TEST(PumpGridLimitsOfAStoredPump, NameTheRowOfAHeadNoGridUnitTakes) {
  TPump pump = MakeFivePointPump();
  pump.PumpPoints.Points[3].Head_mHd = 2e10;
  const TPumpGridShown shown = PumpGridShownFromPump(pump, kWaterDensity);
  TPumpGridTexts cells = shown.Texts;
  const TPumpGridRead read = ReadPumpGrid(cells, pump, kWaterDensity, true, &shown);
  EXPECT_FALSE(read.Valid);
  EXPECT_EQ(read.RowMessage,
            "Pump data for row 3 is not valid: it holds a head of 1000000000.00000 bar.g or more.\r\rPlease enter "
            "values below 1000000000.00000 bar.g.");
}

}  // namespace
}  // namespace corvane::testing
