/*
 * Checks CalcSpecificGravityDensity, which turns a specific gravity, an absolute temperature and a
 * gauge pressure into a density. One table of cases follows the ideal gas rule, a single case goes
 * through the imperial unit conversions, and a last table lists the states that must be refused. A
 * refusal returns false and sets the density to zero.
 */
#include "settings/core/specific_gravity.h"

#include <gtest/gtest.h>

#include "engineering/number_format.h"
#include "engineering/units.h"

namespace corvane {
namespace {

struct SpecificGravityCase {
  double SpecificGravity;
  double Temperature_degC;
  double Pressure_bar_g;
  const char* Density_kg_m3;  // six decimals
};

class SpecificGravityDensity : public ::testing::TestWithParam<SpecificGravityCase> {};

// SG x 1.205 x (P + 1.01325) / 1.01325 x 293.15 / T, worked by hand.
TEST_P(SpecificGravityDensity, IsTheIdealGasDensityFromDryAirAt20degC) {
  const SpecificGravityCase& c = GetParam();
  double density = -1.0;
  // The cases give degrees Celsius for easy reading, but the function takes kelvin, so 273.15 is
  // added here.
  ASSERT_TRUE(CalcSpecificGravityDensity(c.SpecificGravity, c.Temperature_degC + 273.15, c.Pressure_bar_g, density));
  EXPECT_EQ(FormatValue(6, density), c.Density_kg_m3);
}

// A gauge pressure of 1.01325 doubles the absolute pressure and so the density, 2.41. At 313.15 °C
// the absolute temperature is 586.3 K, twice 293.15, which halves the density and cancels a
// gravity of 2. At -50 °C it is 1.205 x 293.15 / 223.15 = 1.582997.
INSTANTIATE_TEST_SUITE_P(Cases, SpecificGravityDensity,
                         ::testing::Values(SpecificGravityCase{1.0, 20.0, 0.0, "1.205000"},
                                           SpecificGravityCase{1.0, 20.0, 1.01325, "2.410000"},
                                           SpecificGravityCase{0.6, 20.0, 0.0, "0.723000"},
                                           SpecificGravityCase{2.0, 20.0 + 293.15, 0.0, "1.205000"},
                                           SpecificGravityCase{1.0, -50.0, 0.0, "1.582997"}));

TEST(SpecificGravityDensity, SixTenthsAt68degFInPoundsPerCubicFoot) {
  double density = 0.0;
  ASSERT_TRUE(CalcSpecificGravityDensity(0.6, ConvertUnit(unt_degrees_F, unt_degrees_C, 68.0) + 273.15,
                                         ConvertGaugePressureUnit(unt_Psi_G, unt_Bar_G, 0.0, 0.0), density));
  // 68 °F is 20 °C, so the density is 0.6 x 1.205 = 0.723 kg/m³, which is 0.045135 lb/ft³.
  EXPECT_EQ(FormatValue(6, ConvertUnit(unt_kg_m3, unt_lb_ft3, density)), "0.045135");
}

struct RefusedGravityCase {
  double SpecificGravity;
  double Temperature_K;
  double Pressure_bar_g;
};

class SpecificGravityRefused : public ::testing::TestWithParam<RefusedGravityCase> {};

// No state at or below absolute zero or a vacuum, and no gas without weight.
TEST_P(SpecificGravityRefused, GivesNoDensity) {
  const RefusedGravityCase& c = GetParam();
  // Starting from 5 shows that a refusal really writes the zero and does not just leave the
  // caller's variable alone.
  double density = 5.0;
  EXPECT_FALSE(CalcSpecificGravityDensity(c.SpecificGravity, c.Temperature_K, c.Pressure_bar_g, density));
  EXPECT_EQ(density, 0.0);
}

// The limits themselves are refused: 0 K, a gravity of 0 and a gauge pressure of -1.01325, which
// is exactly a vacuum.
INSTANTIATE_TEST_SUITE_P(Cases, SpecificGravityRefused,
                         ::testing::Values(RefusedGravityCase{1.0, 0.0, 0.0}, RefusedGravityCase{1.0, -6.85, 0.0},
                                           RefusedGravityCase{0.0, 293.15, 0.0}, RefusedGravityCase{-1.0, 293.15, 0.0},
                                           RefusedGravityCase{1.0, 293.15, -1.01325},
                                           RefusedGravityCase{1.0, 293.15, -2.0}));

}  // namespace
}  // namespace corvane
