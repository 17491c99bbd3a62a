// The limits of the pump data dialog's entries that the checks before a solve
// hold a pump to: the units they range over are the dialog's own lists, and
// each limit is the unit of those lists that gives it, worked out here from
// the units' definitions.

#include "items/pump_entry_limits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "pumps/core/pump_form_units.h"
#include "pumps/core/pump_graph_interaction.h"

namespace corvane {
namespace {

constexpr double kInch_m = 0.0254;
constexpr double kPound_kg = 0.45359237;
constexpr double kGravity = 9.80665;

TEST(PumpEntryLimits, RangeOverTheUnitListsOfThePumpDataDialog) {
  for (std::size_t i = 0; i < PumpFlowUnitItems.size(); ++i) {
    EXPECT_EQ(PumpEntryFlowUnits[i], PumpFlowUnitItems[i].Unit) << PumpFlowUnitItems[i].Text;
  }
  std::set<TUnit> npshr;
  for (std::size_t i = 0; i < PumpHeadUnitItems.size(); ++i) {
    EXPECT_EQ(PumpEntryHeadUnits[i], PumpHeadUnitItems[i].HeadUnit) << PumpHeadUnitItems[i].Text;
    EXPECT_EQ(PumpEntryHeadUnits[i], PumpSetHeadUnitItems[i].Unit) << PumpSetHeadUnitItems[i].Text;
    npshr.insert(PumpHeadUnitItems[i].NPSHrUnit);
  }
  EXPECT_EQ(npshr, std::set<TUnit>(PumpEntryNPSHrUnits.begin(), PumpEntryNPSHrUnits.end()));
}

void ExpectLimit(const TPumpEntryLimit& limit, double stored, TUnit unit, double shown, int decimals) {
  EXPECT_NEAR(limit.Stored, stored, stored * 1e-12);
  EXPECT_EQ(limit.Unit, unit);
  EXPECT_EQ(limit.Shown, shown);
  EXPECT_EQ(limit.Decimals, decimals);
}

// Nine digits and five decimals in the widest and the finest unit: in water
// the widest flow unit is m³/s, in a liquid lighter than 1 kg/m³ kg/s.
TEST(PumpEntryLimits, GridFlowsFromTheWidestAndFinestUnit) {
  const TPumpEntryRange water = PumpGridFlowRange(998);
  ExpectLimit(water.Beyond, 1e9, unt_m3_sec, 1e9, 5);
  ExpectLimit(water.Smallest, 1e-5 * kInch_m * kInch_m * kInch_m / 3600, unt_inch3_hour, 1e-5, 5);
  const TPumpEntryRange light = PumpGridFlowRange(0.5);
  ExpectLimit(light.Beyond, 2e9, unt_kg_sec, 1e9, 5);
  // Without a density the mass flow units take no part.
  for (const double density : {0.0, -998.0, std::numeric_limits<double>::quiet_NaN()}) {
    const TPumpEntryRange none = PumpGridFlowRange(density);
    ExpectLimit(none.Beyond, 1e9, unt_m3_sec, 1e9, 5);
    ExpectLimit(none.Smallest, 1e-5 * kInch_m * kInch_m * kInch_m / 3600, unt_inch3_hour, 1e-5, 5);
  }
}

// Heads in bar reach furthest in water, in mm of fluid finest; held in m of
// water or of the fluid.
TEST(PumpEntryLimits, GridHeadsFromTheWidestAndFinestUnit) {
  const double density = 998;
  const double barAsFluid_m = 1e5 / (density * kGravity);
  ExpectLimit(PumpGridHeadRange(false, density).Beyond, 1e9 * barAsFluid_m, unt_Bar_G, 1e9, 5);
  ExpectLimit(PumpGridHeadRange(false, density).Smallest, 1e-8, unt_mm_hd_fluid, 1e-5, 5);
  ExpectLimit(PumpGridHeadRange(true, density).Beyond, 1e9 * 1e5 / (1000 * kGravity), unt_Bar_G, 1e9, 5);
  ExpectLimit(PumpGridHeadRange(true, density).Smallest, 1e-8 * density / 1000, unt_mm_hd_fluid, 1e-5, 5);
  ExpectLimit(PumpGridNPSHrRange(false, density).Beyond, 1e9, unt_m_hd_fluid, 1e9, 5);
  ExpectLimit(PumpGridNPSHrRange(false, density).Smallest, 1e-8, unt_mm_hd_fluid, 1e-5, 5);
  // Mercury is heavier than a bar's column of it: metres of fluid reach
  // furthest.
  ExpectLimit(PumpGridHeadRange(false, 13595.1).Beyond, 1e9, unt_m_hd_fluid, 1e9, 5);
  // Without a density no head can be held in m of fluid: nothing is beyond.
  EXPECT_FALSE(IsBeyondEntryRange(1e308, PumpGridHeadRange(false, 0)));
  EXPECT_FALSE(IsBelowEntryRange(1e-300, PumpGridNPSHrRange(false, 0)));
}

// The set flow and set head take their unit's own digits and decimals.
TEST(PumpEntryLimits, SetValuesFromTheirUnitsDigits) {
  ExpectLimit(PumpSetFlowRange(false).Beyond, 1e6, unt_m3_sec, 1e6, 4);
  ExpectLimit(PumpSetFlowRange(false).Smallest, 0.01 * kInch_m * kInch_m * kInch_m / 3600, unt_inch3_hour, 0.01, 2);
  ExpectLimit(PumpSetFlowRange(true).Beyond, 1e6, unt_kg_sec, 1e6, 4);
  ExpectLimit(PumpSetFlowRange(true).Smallest, 1e-4 * kPound_kg / 3600, unt_lb_hour, 1e-4, 4);
  ExpectLimit(PumpSetHeadRange(false, 998).Beyond, 1e5 * 1e5 / (998 * kGravity), unt_Bar_G, 1e5, 4);
}

TEST(PumpEntryLimits, SpeedAndPreferredRegionAsTheirEntriesTakeThem) {
  for (const int speed : {1, 2900, 999999}) EXPECT_TRUE(IsPumpSpeedAnEntryTakes(speed)) << speed;
  for (const int speed : {0, -1, 1000000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    EXPECT_FALSE(IsPumpSpeedAnEntryTakes(speed)) << speed;
  }
  for (const int percent : {0, 70, 999}) EXPECT_TRUE(IsPreferredRegionPercentAnEntryTakes(percent)) << percent;
  for (const int percent : {-1, 1000, std::numeric_limits<int>::min()}) {
    EXPECT_FALSE(IsPreferredRegionPercentAnEntryTakes(percent)) << percent;
  }
}

// The graph's speed field (no speed range set to hold it) takes the speeds
// the running speed entry takes.
TEST(PumpEntryLimits, TheGraphSpeedFieldTakesWhatTheSpeedEntryTakes) {
  const TPump pump;
  EXPECT_TRUE(PumpGraphSpeedFromText(pump, "999999").Apply);
  EXPECT_EQ(PumpGraphSpeedFromText(pump, "999999").Speed_rpm, 999999);
  for (const char* pasted : {"1000000", "2147483647", "0"}) EXPECT_FALSE(PumpGraphSpeedFromText(pump, pasted).Apply);
}

// Zero and the step itself are taken, a value a rounding below the step too;
// anything above zero further below is not, nor anything at the largest.
TEST(PumpEntryLimits, BelowAndBeyondOverTheWholeRange) {
  const TPumpEntryRange range = PumpGridNPSHrRange(false, 998);
  const double step = range.Smallest.Stored;
  const double inf = std::numeric_limits<double>::infinity();
  for (const double value : {0.0, -0.0, -1.0, step, step * (1 - 1e-14), 1.0, 999999999.99999, -inf}) {
    EXPECT_FALSE(IsBelowEntryRange(value, range)) << value;
    EXPECT_FALSE(IsBeyondEntryRange(value, range)) << value;
  }
  for (const double value : {1e-300, 5e-324, step / 2, step * (1 - 1e-9)}) {
    EXPECT_TRUE(IsBelowEntryRange(value, range)) << value;
  }
  for (const double value : {1e9, 1e308, inf}) EXPECT_TRUE(IsBeyondEntryRange(value, range)) << value;
  EXPECT_FALSE(IsBelowEntryRange(std::numeric_limits<double>::quiet_NaN(), range));
  EXPECT_FALSE(IsBeyondEntryRange(std::numeric_limits<double>::quiet_NaN(), range));
}

}  // namespace
}  // namespace corvane
