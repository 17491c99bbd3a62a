/*
 * Checks the unit catalogue and the conversions built on it. The catalogue test pins the numbers
 * of selected units, and later tests pick units by number, so moving a unit upsets the ranges
 * written out below. Conversions are tested by a trip to the base unit and back, against
 * independently computed values, and with pairs that must be refused. The last tests cover
 * formatted output and the yes/no classification of units over the whole catalogue.
 */
#include "engineering/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "conversion_test_helpers.h"
#include "engineering/number_format.h"

namespace corvane {
namespace {

using testing::NearRelative;
using testing::UnitCaseName;
constexpr const char* kNoRoute = testing::kNoRouteMessage;

// Many of the listed units are the first or last of a group, so an insertion or removal further up
// shifts a number checked here. The last one, 99, is kUnitCount - 1.
TEST(UnitCatalogue, IsOneByteInItsFixedOrder) {
  EXPECT_EQ(sizeof(TUnit), 1u);
  EXPECT_EQ(kUnitCount, 100);
  const std::vector<std::pair<TUnit, int>> positions = {
      {unt_mile, 5},
      {unt_in2, 9},
      {unt_in3, 13},
      {unt_ft_Sec, 15},
      {unt_HP, 17},
      {unt_kgs, 19},
      {unt_kgs_per_m, 21},
      {unt_degrees_K, 24},
      {unt_m3_sec, 25},
      {unt_gpm_UK, 37},
      {unt_Barrels_Oil_day, 43},
      {unt_Bar_G, 44},
      {unt_in_Hg, 54},
      {unt_m_hd_fluid, 55},
      {unt_in_hd_fluid, 58},
      {unt_Atm, 59},
      {unt_in_Hg_A, 70},
      {unt_m_hd_fluid_A, 71},
      {unt_in_hd_fluid_A, 74},
      {unt_Litre, 75},
      {unt_Barrel_Oil, 78},
      {unt_kg_m3, 79},
      {unt_lb_ft3, 80},
      {unt_kg_sec, 81},
      {unt_lb_hour, 89},
      {unt_SCCM, 90},
      {unt_SCFM, 95},
      {unt_MMSCFD, 99},
  };
  for (const auto& [unit, number] : positions) EXPECT_EQ(static_cast<int>(unit), number);
  EXPECT_EQ(static_cast<int>(TFlowType::GasFlow), 2);
  EXPECT_EQ(static_cast<int>(TPressureReference::PressureGage), 1);
  EXPECT_EQ(static_cast<int>(std_15degC_101325Pa), 2);
  EXPECT_EQ(static_cast<int>(std_68degF_14pt696Psi), 6);
}

// The base unit of the quantity of each unit that converts by factors alone.
TUnit BaseUnitOf(int unit) {
  // The bounds are tested in rising order and the first match wins, so the order of these lines
  // matters.
  if (unit <= 5) return unt_m;
  if (unit <= 9) return unt_m2;
  // Volumes lie in two separate runs, 10 to 13 and 75 to 78. The second run must be caught here,
  // before the test against 80 would turn it into a density.
  if (unit <= 13 || (unit >= 75 && unit <= 78)) return unt_m3;
  if (unit <= 15) return unt_m_Sec;
  if (unit <= 17) return unt_KW;
  if (unit <= 19) return unt_kgs;
  if (unit <= 21) return unt_kgs_per_m;
  if (unit <= 24) return unt_degrees_C;
  if (unit <= 43) return unt_m3_sec;
  if (unit <= 54) return unt_Bar_G;
  // Of the numbers SimpleUnits supplies, only 79 and 80 get this far. 55 to 74 would match as
  // well, so the answer means nothing for them.
  if (unit <= 80) return unt_kg_m3;
  return unt_kg_sec;
}

// Gives 70 numbers: 55 from 0 to 54 and 15 from 75 to 89. Left out are the fluid head, absolute
// pressure and gas flow units, samples of which ConvertToBaseUnitRefuses expects to fail.
std::vector<int> SimpleUnits() {
  std::vector<int> units;
  for (int unit = 0; unit <= 54; ++unit) units.push_back(unit);
  for (int unit = 75; unit <= 89; ++unit) units.push_back(unit);
  return units;
}

class SimpleUnitRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(SimpleUnitRoundTrip, ToBaseAndBack) {
  const TUnit unit = static_cast<TUnit>(GetParam());
  const TUnit base = BaseUnitOf(unit);
  // For these flows 42 × 0.003785411784 is 0.158987294928, so the way back through 0.15898729492
  // is off by about 5e-11 of the value. That breaks the 1e-12 limit used for the other units but
  // stays within 1e-10.
  const bool barrelFlow = unit >= unt_Barrels_Oil_min && unit <= unt_Barrels_Oil_day;
  // The values include a negative number, a large one and 2 to the power -9, which a double holds
  // exactly.
  for (double x : {123.456, -7.25, 0.001953125, 4.0e6}) {
    const double inBase = ConvertToBaseUnit(unit, x);
    // There is no tolerance here: both calls must yield the very same double, and a base unit
    // converted to itself must not pick up any rounding.
    EXPECT_EQ(ConvertUnit(unit, base, x), inBase);
    EXPECT_EQ(ConvertUnit(base, base, inBase), inBase);
    const double back = ConvertUnit(base, unit, inBase);
    if (barrelFlow) {
      // Out through 42 × 0.003785411784, back through 0.15898729492.
      EXPECT_NE(back, x);
      EXPECT_TRUE(NearRelative(back, x * (42 * 0.003785411784) / 0.15898729492, 1e-14)) << back;
      EXPECT_TRUE(NearRelative(back, x, 1e-10)) << back;
    } else {
      EXPECT_TRUE(NearRelative(back, x, 1e-12)) << x << " came back as " << back;
      EXPECT_TRUE(NearRelative(ConvertUnit(unit, unit, x), x, 1e-12));
    }
  }
}

// GoogleTest needs a distinct name of letters, digits and underscores for each case, so the name
// is built from the unit number.
INSTANTIATE_TEST_SUITE_P(AllSimpleUnits, SimpleUnitRoundTrip, ::testing::ValuesIn(SimpleUnits()),
                         [](const auto& info) { return UnitCaseName(info.param); });

struct KnownValue {
  TUnit source;
  TUnit target;
  double value;
  double expected;
  double tolerance;  // relative
};

class KnownConversion : public ::testing::TestWithParam<KnownValue> {};

TEST_P(KnownConversion, MatchesIndependentValue) {
  const KnownValue& c = GetParam();
  const double actual = ConvertUnit(c.source, c.target, c.value);
  // EXPECT_TRUE alone would report just false, so the message adds both values.
  EXPECT_TRUE(NearRelative(actual, c.expected, c.tolerance)) << actual << " expected " << c.expected;
}

// Expected values computed separately with python3 in exact rational
// arithmetic from the defining values (1 ft = 0.3048 m, 1 lb = 0.45359237 kg,
// 1 US gal = 3.785411784 l, 1 UK gal = 4.546092 l, g = 9.80665 m/s²,
// 1 hp = 550 ft·lbf/s). Looser tolerances where the program carries a
// rounded factor (psi per bar 4e-8 off, kW per hp, lb per kg).
INSTANTIATE_TEST_SUITE_P(
    Cases, KnownConversion,
    ::testing::Values(
        KnownValue{unt_gpm_USA, unt_m3_sec, 100, 0.00630901964, 1e-12},
        KnownValue{unt_lb_ft3, unt_kg_m3, 62.4, 999.5521145351128, 1e-11},
        KnownValue{unt_Psi_G, unt_Bar_G, 1, 0.06894757293168362, 1e-7},
        KnownValue{unt_degrees_C, unt_degrees_K, 20, 293.15, 1e-15},
        KnownValue{unt_degrees_F, unt_degrees_C, 212, 100, 1e-15},
        KnownValue{unt_degrees_F, unt_degrees_C, -40, -40, 1e-15},
        KnownValue{unt_degrees_K, unt_degrees_F, 300, 80.33, 1e-13}, KnownValue{unt_mile, unt_km, 1, 1.609344, 1e-15},
        KnownValue{unt_km, unt_ft, 1, 3280.839895013123, 1e-14},
        KnownValue{unt_HP, unt_KW, 1, 0.7456998715822702, 1e-7},
        KnownValue{unt_MGD_UK, unt_m3_sec, 1, 0.052616805555555556, 1e-14},
        KnownValue{unt_Barrels_Oil_day, unt_m3_sec, 1, 1.8401307283333333e-06, 1e-14},
        KnownValue{unt_ft3_min, unt_L_sec, 1, 0.4719474432, 1e-14},
        KnownValue{unt_inch3_min, unt_m3_sec, 1, 2.7311773333333333e-07, 1e-14},
        KnownValue{unt_kg_sec, unt_lb_hour, 1, 7936.6414386555925, 1e-11},
        KnownValue{unt_kg_min, unt_lb_sec, 1, 0.03674371036414626, 1e-11},
        KnownValue{unt_kN_sec, unt_kg_sec, 1, 101.97162129779282, 1e-14},
        KnownValue{unt_in2, unt_mm2, 1, 645.16, 1e-14}, KnownValue{unt_ft3, unt_in3, 1, 1728, 1e-14},
        KnownValue{unt_mm3, unt_m3, 1, 1e-9, 1e-14}, KnownValue{unt_gallon_UK, unt_Litre, 1, 4.546092, 1e-14},
        KnownValue{unt_Barrel_Oil, unt_gallon_USA, 1, 42, 1e-14}, KnownValue{unt_m3, unt_Litre, 1, 1000, 0},
        KnownValue{unt_lbs_per_ft, unt_kgs_per_m, 1, 1.4881639435695537, 1e-14},
        KnownValue{unt_m_H2O, unt_kPa_G, 1, 9.80665, 1e-14}, KnownValue{unt_ft_H2O, unt_Bar_G, 1, 0.0298906692, 1e-14},
        // Conventional 1 inHg = 3386.389 Pa (mercury at 0 °C); 760 mm Hg = 1 atm.
        KnownValue{unt_in_Hg, unt_Bar_G, 1, 0.03386389, 1e-6}, KnownValue{unt_mm_Hg, unt_Bar_G, 760, 1.01325, 1e-9}));

// Compared exactly, where the table above allows 1e-11 for this pair. The order of the factors
// matters, since floating-point products can round differently in another order. The result is
// about 7936.64.
TEST(ConvertUnit, KilogramPerSecondToPoundPerHourFollowsItsRule) {
  EXPECT_EQ(ConvertUnit(unt_kg_sec, unt_lb_hour, 1), 1.0 * 60 * 60 * 2.20462262185);
}

// 0.7456999 is about 4e-8 off the exact horsepower, which the 1e-7 tolerance of the table lets
// through; here the rounded factor itself is required. A flow of 0.15898729492 m³/s is one barrel
// a second, so it must give exactly 60 a minute.
TEST(ConvertUnit, HorsepowerAndBarrelsKeepTheirOwnFactors) {
  EXPECT_EQ(ConvertUnit(unt_HP, unt_KW, 1), 0.7456999);
  EXPECT_EQ(ConvertUnit(unt_m3_sec, unt_Barrels_Oil_min, 0.15898729492), 60);
}

struct RefusedPair {
  TUnit source;
  TUnit target;
};

class ConvertUnitRefuses : public ::testing::TestWithParam<RefusedPair> {};

// FAIL() returns from the test at once, so the string variant is tried only after ConvertUnit has
// thrown. The try block allows the message to be compared, as EXPECT_THROW checks the type alone.
TEST_P(ConvertUnitRefuses, PairsOutsideOneGroup) {
  const RefusedPair& c = GetParam();
  try {
    ConvertUnit(c.source, c.target, 1);
    FAIL() << "no error";
  } catch (const EConversionsClass& e) {
    EXPECT_STREQ(e.what(), kNoRoute);
  }
  EXPECT_THROW(ConvertUnitToStr(c.source, c.target, 2, 1), EConversionsClass);
}

// Some pairs name the same unit twice, such as unt_Bar_A with unt_Bar_A: a unit without a route is
// refused even when nothing would need converting. Gauge and absolute pressure are refused in both
// directions, and so are volume flow and mass flow.
INSTANTIATE_TEST_SUITE_P(Cases, ConvertUnitRefuses,
                         ::testing::Values(RefusedPair{unt_kg_sec, unt_m}, RefusedPair{unt_m, unt_m2},
                                           RefusedPair{unt_mile, unt_m3}, RefusedPair{unt_m3_sec, unt_kg_sec},
                                           RefusedPair{unt_kg_sec, unt_m3_sec}, RefusedPair{unt_kgs, unt_kg_sec},
                                           RefusedPair{unt_kgs, unt_kgs_per_m}, RefusedPair{unt_Litre, unt_L_sec},
                                           RefusedPair{unt_kg_m3, unt_kg_sec}, RefusedPair{unt_degrees_C, unt_Bar_G},
                                           RefusedPair{unt_Bar_G, unt_Bar_A}, RefusedPair{unt_Bar_A, unt_Bar_G},
                                           RefusedPair{unt_Bar_A, unt_Bar_A},
                                           RefusedPair{unt_m_hd_fluid, unt_m_hd_fluid}, RefusedPair{unt_SCMH, unt_SCMH},
                                           RefusedPair{unt_SCMH, unt_kg_sec}, RefusedPair{unt_m_Sec, unt_KW},
                                           RefusedPair{unt_lb_hour, unt_SCFM}));

class ConvertToBaseUnitRefuses : public ::testing::TestWithParam<int> {};

TEST_P(ConvertToBaseUnitRefuses, FluidHeadAbsoluteAndGasUnits) {
  try {
    ConvertToBaseUnit(static_cast<TUnit>(GetParam()), 1);
    FAIL() << "no error";
  } catch (const EConversionsClass& e) {
    EXPECT_STREQ(e.what(), kNoRoute);
  }
}

// Samples from the runs without a base unit: 55 to 58 and 71 to 74 are fluid heads, 59 to 70
// absolute pressures, 90 to 99 gas flows.
INSTANTIATE_TEST_SUITE_P(Cases, ConvertToBaseUnitRefuses,
                         ::testing::Values(55, 58, 59, 60, 64, 70, 71, 74, 90, 92, 95, 99),
                         [](const auto& info) { return UnitCaseName(info.param); });

// The third argument is the number of decimals and the fourth the value: 60 kg/min is 1 kg/s,
// shown with three decimals as 1,000. The separator stays set after the test ends, which leaves it
// at a point.
TEST(ConvertUnitToStr, FormatsInTheTargetUnitWithTheLocaleMark) {
  SetDecimalSeparator(',');
  EXPECT_EQ(ConvertUnitToStr(unt_kg_min, unt_kg_sec, 3, 60), "1,000");
  EXPECT_EQ(ConvertUnitToStr(unt_m3, unt_Litre, 1, 0.25), "250,0");
  SetDecimalSeparator('.');
  EXPECT_EQ(ConvertUnitToStr(unt_degrees_F, unt_degrees_C, 2, 212), "100.00");
}

TEST(UnitClassification, MetricUnits) {
  // Checked both ways: a number in the set must be metric, and one missing from it must not be.
  // Thus 79 (kg/m³) is listed and 80 (lb/ft³) is not.
  const std::set<int> metric = {0,  1,  4,  6,  7,  10, 11, 14, 16, 19, 21, 22, 24, 25, 26, 27, 28,
                                29, 30, 44, 46, 47, 48, 49, 50, 53, 55, 56, 59, 60, 62, 63, 64, 65,
                                66, 69, 71, 72, 75, 79, 81, 82, 83, 84, 85, 86, 90, 91, 92, 93, 94};
  for (int unit = 0; unit < kUnitCount; ++unit) {
    EXPECT_EQ(IsMetricUnit(static_cast<TUnit>(unit)), metric.count(unit) == 1) << unit;
  }
}

// Runs through the whole catalogue, so a unit wrongly claimed by a class fails just like one left
// out. Fluid heads form two runs, the second one being the absolute heads.
TEST(UnitClassification, FluidHeadMassFlowAndGasFlowUnits) {
  for (int unit = 0; unit < kUnitCount; ++unit) {
    const TUnit u = static_cast<TUnit>(unit);
    EXPECT_EQ(IsFluidHeadUnit(u), (unit >= 55 && unit <= 58) || (unit >= 71 && unit <= 74)) << unit;
    EXPECT_EQ(IsMassFlowUnit(u), unit >= 81 && unit <= 89) << unit;
    EXPECT_EQ(IsGasFlowUnit(u), unit >= 90) << unit;
  }
}

}  // namespace
}  // namespace corvane
