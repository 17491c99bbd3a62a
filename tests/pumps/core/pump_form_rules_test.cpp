/*
 * Checks the rules behind the pump form's entry fields: reading a set flow or head from text,
 * changing its display unit, stepping speed and impeller diameter, and finding units in the lists.
 * The set value tests share a fixture whose pump holds both the display unit and the stored value,
 * so each test sets the unit before it has text read. The stepping tests are tables that pass a
 * value, a range and a direction to one function.
 */
#include "pumps/core/pump_form_rules.h"

#include <gtest/gtest.h>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "pumps/core/pump_form_units.h"

namespace corvane::testing {
namespace {

constexpr double kAtmosphere = 1.01325;

class PumpSetValues : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }
  TPump pump_;
};

TEST_F(PumpSetValues, AUnitChangeKeepsThePhysicalFlow) {
  const double density = 850;
  pump_.SetFlowRateDisplayUnit = unt_L_sec;
  ASSERT_TRUE(SetPumpSetFlowFromText(pump_, "10", density));
  EXPECT_DOUBLE_EQ(pump_.SetFlowRate_m3s, 0.01);
  // The text is read in the old unit and shown in the new one: 10 L/s is 0.01 m³/s, which at 850
  // kg/m³ is 8.5 kg/s.
  const std::string shown = ChangePumpSetFlowUnit(pump_, "10", PumpFlowUnitIndex(unt_kg_sec), density);
  EXPECT_EQ(shown, "8.5000");
  EXPECT_EQ(pump_.SetFlowRateDisplayUnit, unt_kg_sec);
  EXPECT_DOUBLE_EQ(pump_.SetFlowRate_kgs, 0.01 * density);
  EXPECT_DOUBLE_EQ(pump_.SetFlowRate_m3s, 0.01);
}

TEST_F(PumpSetValues, AnEmptiedFieldAndAUnitChangeStoreZero) {
  pump_.SetFlowRate_m3s = 0.2;
  pump_.SetFlowRate_kgs = 200;
  // Empty text is refused here and leaves 0.2 in place, while the unit change below takes the same
  // empty text as zero and overwrites both stored flows.
  EXPECT_FALSE(SetPumpSetFlowFromText(pump_, "", 1000));
  EXPECT_EQ(pump_.SetFlowRate_m3s, 0.2);
  EXPECT_EQ(ChangePumpSetFlowUnit(pump_, "", PumpFlowUnitIndex(unt_m3_hour), 1000), "0.0000");
  EXPECT_EQ(pump_.SetFlowRate_m3s, 0);
  EXPECT_EQ(pump_.SetFlowRate_kgs, 0);
}

TEST_F(PumpSetValues, AHeadTypedInBarIsStoredInMetresOfWater) {
  pump_.SetFixedHeadDisplayUnit = unt_Bar_G;
  ASSERT_TRUE(SetPumpSetHeadFromText(pump_, "5", 850, kAtmosphere));
  EXPECT_TRUE(pump_.SetFixedHead_Stored_mH2O);
  // 5 bar is 500000 Pa, and divided by 1000 × 9.80665 gives 50.9858 m. The fluid's 850 kg/m³ takes
  // no part; with it the head would be about 59.98 m.
  EXPECT_NEAR(pump_.SetFixedHead_FluidHead_m, 50.9858, 1e-3);
}

TEST_F(PumpSetValues, AHeadTypedInMetresOfFluidIsStoredSo) {
  pump_.SetFixedHeadDisplayUnit = unt_m_hd_fluid;
  // Set beforehand so that the test sees the flag being cleared, not just left at its starting
  // value.
  pump_.SetFixedHead_Stored_mH2O = true;
  ASSERT_TRUE(SetPumpSetHeadFromText(pump_, "5", 850, kAtmosphere));
  EXPECT_FALSE(pump_.SetFixedHead_Stored_mH2O);
  EXPECT_DOUBLE_EQ(pump_.SetFixedHead_FluidHead_m, 5);
}

TEST_F(PumpSetValues, ASetHeadUnitChangeShowsTheStoredHeadInTheNewUnit) {
  pump_.SetFixedHeadDisplayUnit = unt_m_hd_fluid;
  ASSERT_TRUE(SetPumpSetHeadFromText(pump_, "10", 1000, kAtmosphere));
  const std::string shown = ChangePumpSetHeadUnit(pump_, PumpSetHeadUnitIndex(unt_ft_hd_fluid), 1000, kAtmosphere);
  EXPECT_EQ(shown, FormatValue(GetUnitPostDecimalPlaces(unt_ft_hd_fluid), 10 / 0.3048));
}

struct TSpeedCase {
  int speed, minimum, maximum;
  bool up;
  int expected;
};

class PumpSpeedStep : public ::testing::TestWithParam<TSpeedCase> {};

TEST_P(PumpSpeedStep, StepsTenRpmWithinTheRange) {
  const TSpeedCase& c = GetParam();
  EXPECT_EQ(StepPumpSpeed(c.speed, c.minimum, c.maximum, c.up), c.expected);
}

// A step that would pass a limit ends on it: 1780 + 10 = 1790 is cut to 1785, and 1005 - 10 = 995
// is raised to 1000.
INSTANTIATE_TEST_SUITE_P(Cases, PumpSpeedStep,
                         ::testing::Values(TSpeedCase{1780, 1000, 1785, true, 1785},
                                           TSpeedCase{1450, 1000, 1785, true, 1460},
                                           TSpeedCase{1450, 1000, 1785, false, 1440},
                                           TSpeedCase{1005, 1000, 1785, false, 1000}));

struct TImpellerCase {
  double diameter;
  TUnit unit;
  bool up;
  double expected;  // in the unit
};

class PumpImpellerStep : public ::testing::TestWithParam<TImpellerCase> {};

TEST_P(PumpImpellerStep, StepsOnTheUnitsIncrement) {
  const TImpellerCase& c = GetParam();
  const double d_m = ConvertUnit(c.unit, unt_m, c.diameter);
  const double stepped = StepPumpImpellerDiameter(d_m, 0.1, 0.3, c.unit, c.up);
  EXPECT_NEAR(ConvertUnit(unt_m, c.unit, stepped), c.expected, 1e-9);
}

// The increments are 0.025 inch and 1 mm. A value between two increments counts from the lower
// one: 6.76 steps down from 6.75 to 6.725, and 299.6 steps up from 299 to 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, PumpImpellerStep,
    ::testing::Values(TImpellerCase{6.75, unt_inch, true, 6.775}, TImpellerCase{6.76, unt_inch, false, 6.725},
                      // A whole number of increments up to rounding steps one down.
                      TImpellerCase{6.75, unt_inch, false, 6.725}, TImpellerCase{250, unt_mm, true, 251},
                      TImpellerCase{250.4, unt_mm, false, 249}, TImpellerCase{299.6, unt_mm, true, 300}));

TEST(PumpImpellerStepRange, IsHeldWithinTheRange) {
  EXPECT_DOUBLE_EQ(StepPumpImpellerDiameter(0.27, 0.18, 0.27, unt_mm, true), 0.27);
  EXPECT_DOUBLE_EQ(StepPumpImpellerDiameter(0.18, 0.18, 0.27, unt_mm, false), 0.18);
}

// The indexes are positions in the form's lists, so adding or reordering entries there changes the
// numbers expected here.
TEST(PumpUnitLists, HeadsInWaterShowAsMillimetresAndInches) {
  EXPECT_EQ(PumpHeadUnitIndex(unt_m_H2O), 9);
  EXPECT_EQ(PumpHeadUnitIndex(unt_ft_H2O), 10);
  EXPECT_EQ(PumpHeadUnitIndex(unt_Psi_G), 5);
  EXPECT_EQ(PumpHeadUnitItems[5].NPSHrUnit, unt_ft_hd_fluid);
  EXPECT_STREQ(PumpHeadUnitItems[9].Text, "mm.H²O");
  EXPECT_STREQ(PumpSetHeadUnitItems[9].Text, "mm H20");
  EXPECT_EQ(PumpFlowUnitIndex(unt_lb_hour), 19);
  EXPECT_EQ(PumpFlowUnitIndex(unt_gpm_USA), kPumpLastVolumeFlowIndex);
  EXPECT_EQ(PumpImpellerUnitIndex(unt_inch), 3);
}

}  // namespace
}  // namespace corvane::testing
