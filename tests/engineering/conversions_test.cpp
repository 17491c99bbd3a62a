/*
 * Checks the pressure and flow conversions, the unit associations and the standard gas conditions.
 * Round trips over ranges of unit numbers show that each conversion undoes its reverse, while
 * tables of independently worked values catch errors that would cancel out in a round trip.
 * Pressures are taken through bar gauge and flows through kg/s, so atmosphere, density and gas
 * state enter on the way. Refusals are compared by their exact message. Tests that change the
 * decimal separator must put it back, because it is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "conversion_test_helpers.h"
#include "engineering/number_format.h"
#include "engineering/units.h"

namespace corvane {
namespace {

using testing::ConversionError;
using testing::NearRelative;
using testing::UnitCaseName;
constexpr const char* kConversionNoRoute = testing::kNoRouteMessage;

// Both ends are included, so 44 to 74 gives 31 units. The numbers are cast straight to TUnit,
// which ties the callers to the numeric order of that enum.
std::vector<int> UnitRange(int first, int last) {
  std::vector<int> units;
  for (int unit = first; unit <= last; ++unit) units.push_back(unit);
  return units;
}

// Pressures.

constexpr double kSiteAtmosphere = 0.95;  // bar a, a site above sea level
constexpr double kOilDensity = 850;       // kg/m³

class PressureRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(PressureRoundTrip, ThroughBarGaugeWithAtmosphereAndDensity) {
  const TUnit unit = static_cast<TUnit>(GetParam());
  // The values cover a pressure above atmosphere, a partial vacuum and a high pressure. At the
  // site's 0.95 bar, -0.3 bar gauge is still 0.65 bar absolute.
  for (double bar_g : {2.5, -0.3, 40.0}) {
    const double inUnit = ConvertAnyPressureUnit(unt_Bar_G, unit, bar_g, kSiteAtmosphere, kOilDensity);
    const double back = ConvertAnyPressureUnit(unit, unt_Bar_G, inUnit, kSiteAtmosphere, kOilDensity);
    EXPECT_TRUE(NearRelative(back, bar_g, 1e-12)) << bar_g << " came back as " << back;
    // Exact equality is intended: ConvertPressureUnit has to give the same result as
    // ConvertAnyPressureUnit, down to the last bit.
    EXPECT_EQ(ConvertPressureUnit(unt_Bar_G, unit, bar_g, kSiteAtmosphere, kOilDensity), inUnit);
  }
}

// A pressure unit numbered outside 44 to 74 would not be covered until this range is widened.
INSTANTIATE_TEST_SUITE_P(AllPressureUnits, PressureRoundTrip, ::testing::ValuesIn(UnitRange(44, 74)),
                         [](const auto& info) { return UnitCaseName(info.param); });

struct PressureCase {
  TUnit source;
  TUnit target;
  double value;
  double atmosphere_bar_a;
  double density_kg_m3;
  double expected;
  double tolerance;  // relative, or absolute for an expected 0
};

// Two rows worked through: 1 bar gauge at a 0.9 bar site is 1.9 bar absolute, and 1.9 / 0.9 =
// 2.111 atmospheres. A head of 10 m of a 998 kg/m³ fluid is 10 × 998 × 9.80665 = 97870.367 Pa, or
// 0.97870367 bar, whereas 10 m of water stays at 0.980665 bar whatever density is passed.
class KnownPressure : public ::testing::TestWithParam<PressureCase> {};

TEST_P(KnownPressure, MatchesIndependentValue) {
  const PressureCase& c = GetParam();
  const double actual = ConvertAnyPressureUnit(c.source, c.target, c.value, c.atmosphere_bar_a, c.density_kg_m3);
  // A relative tolerance shrinks to nothing around an expected zero, so those rows are compared by
  // absolute difference.
  if (c.expected == 0) {
    EXPECT_LE(std::fabs(actual), c.tolerance) << actual;
  } else {
    EXPECT_TRUE(NearRelative(actual, c.expected, c.tolerance)) << actual << " expected " << c.expected;
  }
}

// Expected values worked out by hand or with python3 from the definitions
// (psi = lbf/in², h ρ g for a column, 1 mm Hg = 1 torr = 101325/760 Pa);
// "atm." counts multiples of the site's own atmosphere. The program's 14.5037743897
// psi per bar is 4e-8 away from lbf/in².
INSTANTIATE_TEST_SUITE_P(
    Cases, KnownPressure,
    ::testing::Values(PressureCase{unt_Bar_G, unt_Bar_A, 0, 1.01325, 1000, 1.01325, 1e-15},
                      PressureCase{unt_Atm, unt_Bar_G, 1, 1.01325, 1000, 0, 1e-15},
                      PressureCase{unt_Atm, unt_Bar_G, 1, 0.9, 1000, 0, 1e-15},
                      PressureCase{unt_Atm, unt_Bar_A, 1, 0.9, 1000, 0.9, 1e-15},
                      PressureCase{unt_Atm, unt_Bar_G, 2, 0.9, 1000, 0.9, 1e-15},
                      PressureCase{unt_Bar_G, unt_Atm, 1, 0.9, 1000, 2.111111111111111, 1e-15},
                      PressureCase{unt_m_hd_fluid, unt_Bar_G, 10, 1.01325, 998, 0.97870367, 1e-15},
                      PressureCase{unt_m_H2O, unt_Bar_G, 10, 1.01325, 998, 0.980665, 1e-15},
                      PressureCase{unt_in_hd_fluid, unt_in_H2O, 1, 1.01325, 1000, 1, 1e-15},
                      PressureCase{unt_m_hd_fluid_A, unt_Bar_A, 10, 1.01325, 998, 0.97870367, 1e-15},
                      PressureCase{unt_Psi_G, unt_Bar_G, 1, 1.01325, 1000, 0.06894757293168362, 1e-7},
                      PressureCase{unt_Psi_A, unt_Bar_G, 100, 1.01325, 1000, 5.881507293168362, 1e-7},
                      PressureCase{unt_mm_Hg_A, unt_Bar_G, 1000, 1.01325, 1000, 0.3199736842105263, 1e-10},
                      PressureCase{unt_kPa_A, unt_Pa_G, 200, 1.0, 1000, 100000, 1e-15},
                      PressureCase{unt_ft_H2O_A, unt_ft_H2O, 40, 1.01325, 1000, 40 - 1.01325e5 / 9806.65 / 0.3048,
                                   1e-13}));

// Which pressure units each routine accepts on either side.
struct PressureRoutineCase {
  // Selects the routine in CallPressureRoutine: "Gauge" and "GaugeAbsolute" are matched by name,
  // and other text falls through to ConvertAnyPressureUnit, so a misspelt name would test the
  // wrong routine.
  const char* routine;
  TUnit source;
  TUnit target;
  bool accepted;
};

// Density and atmosphere are fixed at non-zero values, so the zero guards cannot cause a refusal
// and only the unit pair decides the outcome.
double CallPressureRoutine(const PressureRoutineCase& c) {
  const std::string routine = c.routine;
  if (routine == "Gauge") return ConvertGaugePressureUnit(c.source, c.target, 1, 1000);
  if (routine == "GaugeAbsolute") return ConvertGaugeAbsolutePressureUnit(c.source, c.target, 1, 1.01325);
  return ConvertAnyPressureUnit(c.source, c.target, 1, 1.01325, 1000);
}

class PressureRoutineUnits : public ::testing::TestWithParam<PressureRoutineCase> {};

TEST_P(PressureRoutineUnits, AcceptOnlyTheirUnits) {
  const PressureRoutineCase& c = GetParam();
  // An empty string means that no EConversionsClass was raised, which is how an accepted pair is
  // recognised.
  const std::string error = ConversionError([&c] { CallPressureRoutine(c); });
  EXPECT_EQ(error, c.accepted ? "" : kConversionNoRoute);
}

// The gauge routine has no atmosphere argument and refuses absolute units and unt_Atm. The
// gauge-absolute routine takes those but has no density argument, so it refuses fluid heads on
// either side. The general routine accepts both kinds and refuses units that are not pressures,
// such as flows and volumes.
INSTANTIATE_TEST_SUITE_P(Cases, PressureRoutineUnits,
                         ::testing::Values(PressureRoutineCase{"Gauge", unt_Bar_G, unt_in_hd_fluid, true},
                                           PressureRoutineCase{"Gauge", unt_in_hd_fluid, unt_Psi_G, true},
                                           PressureRoutineCase{"Gauge", unt_Bar_A, unt_Bar_G, false},
                                           PressureRoutineCase{"Gauge", unt_Bar_G, unt_Atm, false},
                                           PressureRoutineCase{"Gauge", unt_Bar_G, unt_m_hd_fluid_A, false},
                                           PressureRoutineCase{"Gauge", unt_m, unt_Bar_G, false},
                                           PressureRoutineCase{"GaugeAbsolute", unt_Bar_G, unt_in_Hg_A, true},
                                           PressureRoutineCase{"GaugeAbsolute", unt_Atm, unt_in_Hg, true},
                                           PressureRoutineCase{"GaugeAbsolute", unt_m_hd_fluid, unt_Bar_G, false},
                                           PressureRoutineCase{"GaugeAbsolute", unt_Bar_G, unt_in_hd_fluid, false},
                                           PressureRoutineCase{"GaugeAbsolute", unt_Bar_A, unt_m_hd_fluid_A, false},
                                           PressureRoutineCase{"Any", unt_Bar_A, unt_Bar_G, true},
                                           PressureRoutineCase{"Any", unt_in_hd_fluid_A, unt_Bar_G, true},
                                           PressureRoutineCase{"Any", unt_Bar_G, unt_Barrels_Oil_day, false},
                                           PressureRoutineCase{"Any", unt_Litre, unt_Bar_G, false},
                                           PressureRoutineCase{"Any", unt_SCMH, unt_Bar_G, false}));

TEST(PressureTextTwins, FormatTheConvertedValue) {
  // The separator is process-wide state. The comma shows that the text forms follow it, and it is
  // set back to a point below so that later tests do not inherit it.
  SetDecimalSeparator(',');
  // The third argument is the number of decimals and the fourth the value: 10 m of fluid gives
  // 0.97870367 bar, shown with four decimals.
  EXPECT_EQ(ConvertGaugePressureUnitToStr(unt_m_hd_fluid, unt_Bar_G, 4, 10, 998), "0,9787");
  EXPECT_EQ(ConvertGaugeAbsolutePressureUnitToStr(unt_Bar_G, unt_Bar_A, 5, 0, 1.01325), "1,01325");
  SetDecimalSeparator('.');
  // The text form refuses the same pair as the numeric routine, so no text is returned for an
  // unsupported unit.
  EXPECT_THROW(ConvertGaugePressureUnitToStr(unt_Bar_A, unt_Bar_G, 2, 1, 1000), EConversionsClass);
}

// Dividing by a zero density or atmosphere never yields a number.
TEST(PressureGuards, ZeroDensityAndZeroAtmosphereAreRefused) {
  // Turning a pressure into a fluid head divides by the density, so the gauge and the absolute
  // head both need the guard.
  EXPECT_EQ(ConversionError([] { ConvertAnyPressureUnit(unt_Bar_G, unt_m_hd_fluid, 1, 1.01325, 0); }),
            "Conversion failed : invalid zero density");
  EXPECT_EQ(ConversionError([] { ConvertAnyPressureUnit(unt_Bar_G, unt_ft_hd_fluid_A, 1, 1.01325, 0); }),
            "Conversion failed : invalid zero density");
  // A result in atmospheres is a multiple of the site's own atmosphere, which makes that
  // atmosphere the divisor.
  EXPECT_EQ(ConversionError([] { ConvertGaugeAbsolutePressureUnit(unt_Bar_G, unt_Atm, 1, 0); }),
            "Conversion failed : invalid zero atmospheric pressure");
  // Into bar gauge a fluid head multiplies by the density: no division.
  EXPECT_EQ(ConvertAnyPressureUnit(unt_m_hd_fluid, unt_Bar_G, 5, 1.01325, 0), 0);
}

// Shared by the three association suites below, each of which passes the unit to a different
// lookup function.
struct AssociationCase {
  TUnit unit;
  TUnit expected;
};

class AbsoluteAssociation : public ::testing::TestWithParam<AssociationCase> {};

TEST_P(AbsoluteAssociation, SameScale) {
  EXPECT_EQ(associatedAbsolutePressureUnit(GetParam().unit), GetParam().expected);
}

// A gauge unit maps to the absolute unit of the same scale, and an absolute unit maps to itself.
// Fluid heads and unt_Atm are missing here because they belong to the wider lookup tested next.
INSTANTIATE_TEST_SUITE_P(
    Cases, AbsoluteAssociation,
    ::testing::Values(AssociationCase{unt_Bar_G, unt_Bar_A}, AssociationCase{unt_Bar_A, unt_Bar_A},
                      AssociationCase{unt_Psi_G, unt_Psi_A}, AssociationCase{unt_N_m2_G, unt_N_m2_A},
                      AssociationCase{unt_Pa_G, unt_Pa_A}, AssociationCase{unt_kPa_G, unt_kPa_A},
                      AssociationCase{unt_m_H2O, unt_m_H2O_A}, AssociationCase{unt_mm_H2O, unt_mm_H2O_A},
                      AssociationCase{unt_ft_H2O, unt_ft_H2O_A}, AssociationCase{unt_in_H2O, unt_in_H2O_A},
                      AssociationCase{unt_mm_Hg, unt_mm_Hg_A}, AssociationCase{unt_in_Hg, unt_in_Hg_A},
                      AssociationCase{unt_in_Hg_A, unt_in_Hg_A}, AssociationCase{unt_kPa_A, unt_kPa_A}));

class AbsoluteTwin : public ::testing::TestWithParam<AssociationCase> {};

TEST_P(AbsoluteTwin, EveryPressureUnitHasOne) { EXPECT_EQ(AbsolutePressureTwin(GetParam().unit), GetParam().expected); }

// Compared with the lookup above, this one also pairs the fluid heads with their absolute forms
// and returns unt_Atm unchanged, as that unit already counts from vacuum.
INSTANTIATE_TEST_SUITE_P(Cases, AbsoluteTwin,
                         ::testing::Values(AssociationCase{unt_Bar_G, unt_Bar_A}, AssociationCase{unt_Psi_G, unt_Psi_A},
                                           AssociationCase{unt_in_Hg, unt_in_Hg_A},
                                           AssociationCase{unt_kPa_A, unt_kPa_A},
                                           AssociationCase{unt_m_hd_fluid, unt_m_hd_fluid_A},
                                           AssociationCase{unt_mm_hd_fluid, unt_mm_hd_fluid_A},
                                           AssociationCase{unt_ft_hd_fluid, unt_ft_hd_fluid_A},
                                           AssociationCase{unt_in_hd_fluid, unt_in_hd_fluid_A},
                                           AssociationCase{unt_m_hd_fluid_A, unt_m_hd_fluid_A},
                                           AssociationCase{unt_in_hd_fluid_A, unt_in_hd_fluid_A},
                                           AssociationCase{unt_Atm, unt_Atm}));

TEST(PressureAssociations, NoTwinOutsideThePressureUnits) {
  // 43 and 75 are the direct neighbours of the pressure range 44 to 74, so an off-by-one in the
  // bounds shows up here.
  for (int unit : {0, 43, 75, 92}) {
    // The expected text names associatedAbsolutePressureUnit although AbsolutePressureTwin is
    // called, so a change to that message affects both lookups.
    EXPECT_EQ(ConversionError([unit] { AbsolutePressureTwin(static_cast<TUnit>(unit)); }),
              "associatedAbsolutePressureUnit failed : association does not exist")
        << unit;
  }
}

class FluidHeadAssociation : public ::testing::TestWithParam<AssociationCase> {};

TEST_P(FluidHeadAssociation, MetricOrImperialHead) {
  EXPECT_EQ(associatedFluidHeadUnitUnit(GetParam().unit), GetParam().expected);
}

// The two lists together cover 44 to 70 except 59. The units left over in the pressure range, 59
// and 71 to 74, appear among the refusals below, so each pressure unit is checked one way or the
// other. Keep that split complete when a unit is added.
std::vector<AssociationCase> FluidHeadCases() {
  std::vector<AssociationCase> cases;
  for (int unit : {44, 46, 47, 48, 49, 50, 53, 55, 56, 60, 62, 63, 64, 65, 66, 69}) {
    cases.push_back({static_cast<TUnit>(unit), unt_m_hd_fluid});
  }
  for (int unit : {45, 51, 52, 54, 57, 58, 61, 67, 68, 70})
    cases.push_back({static_cast<TUnit>(unit), unt_ft_hd_fluid});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, FluidHeadAssociation, ::testing::ValuesIn(FluidHeadCases()));

TEST(PressureAssociations, OtherUnitsHaveNone) {
  // 55, 58, 59, 71 and 74 lie inside the pressure range and still have no association here, so a
  // plain range check in the lookup would not pass.
  for (int unit : {0, 43, 55, 58, 59, 71, 74, 75, 92}) {
    EXPECT_EQ(ConversionError([unit] { associatedAbsolutePressureUnit(static_cast<TUnit>(unit)); }),
              "associatedAbsolutePressureUnit failed : association does not exist")
        << unit;
  }
  for (int unit : {0, 43, 59, 71, 72, 73, 74, 75, 81}) {
    EXPECT_EQ(ConversionError([unit] { associatedFluidHeadUnitUnit(static_cast<TUnit>(unit)); }),
              "associatedFluidHeadUnitUnit failed : association does not exist")
        << unit;
  }
}

// Standard gas flows.

struct GasModelCase {
  TGasFlowTemperaturePressureModel model;
  double temperature_K;
  double pressure_Pa_a;
  const char* text;
};

// The comparisons are exact, for the numbers as well as the text. The 60°F row therefore needs
// 288.7055 K as written, not the longer 288.70556 that the formula gives, and the padding blanks
// in the texts count too.
class GasModelConditions : public ::testing::TestWithParam<GasModelCase> {};

TEST_P(GasModelConditions, TemperaturePressureAndText) {
  const GasModelCase& c = GetParam();
  // Both outputs start at zero, which matches no row, so a model that leaves them unset fails.
  double temperature = 0;
  double pressure = 0;
  GetGasModelStdConditions(c.model, temperature, pressure);
  EXPECT_EQ(temperature, c.temperature_K);
  EXPECT_EQ(pressure, c.pressure_Pa_a);
  EXPECT_EQ(GetGasFlowModelString(c.model), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, GasModelConditions,
                         ::testing::Values(GasModelCase{std_0degC_100000Pa, 273.15, 100000, " 0°C, 100.000 kPa.a"},
                                           GasModelCase{std_0degC_101325Pa, 273.15, 101325, " 0°C, 101.325 kPa.a"},
                                           GasModelCase{std_15degC_101325Pa, 288.15, 101325, "15°C, 101.325 kPa.a"},
                                           GasModelCase{std_20degC_101325Pa, 293.15, 101325, "20°C, 101.325 kPa.a"},
                                           GasModelCase{std_25degC_101325Pa, 298.15, 101325, "25°C, 101.325 kPa.a"},
                                           GasModelCase{std_60degF_14pt696Psi, 288.7055, 101325, "60°F,  14.696 psi.a"},
                                           GasModelCase{std_68degF_14pt696Psi, 293.15, 101325, "68°F,  14.696 psi.a"}));

// A gas at the reference condition itself has its own density as standard density.
TEST(StandardGasFlow, AtTheReferenceConditionStandardDensityIsTheDensity) {
  // At 0 bar gauge and 293.15 K both correction factors are 1, so 3600 standard m³/h at 1.204
  // kg/m³ is 1.204 kg/s.
  EXPECT_TRUE(NearRelative(SCMH_To_kgsec(std_20degC_101325Pa, 3600, 1.204, 0, 293.15, 1.01325), 1.204, 1e-14));
  EXPECT_TRUE(NearRelative(kgsec_To_SCMH(std_20degC_101325Pa, 1.204, 1.204, 0, 293.15, 1.01325), 3600, 1e-14));
}

// Ideal gas law worked out with python3: ρstd = ρ × Pstd / P × T / Tstd, with
// P the gauge pressure plus the reference pressure (1.01325 bar).
TEST(StandardGasFlow, IdealGasLawAtAnotherState) {
  // Worked through for 15°C: 5 × 1.01325 / 4.01325 × 300 / 288.15 gives a standard density of
  // about 1.3143 kg/m³. Then 1000 m³/h carries 1314.3 kg/h, or 0.36508 kg/s, and 1 kg/s is 3600 /
  // 1.3143 = 2739.1 m³/h.
  const double density = 5;  // kg/m³ at 3 bar g and 300 K
  EXPECT_TRUE(
      NearRelative(SCMH_To_kgsec(std_15degC_101325Pa, 1000, density, 3, 300, 1.01325), 0.365082093640471, 1e-13));
  EXPECT_TRUE(NearRelative(kgsec_To_SCMH(std_15degC_101325Pa, 1, density, 3, 300, 1.01325), 2739.1099629903774, 1e-13));
  EXPECT_TRUE(NearRelative(ConvertFlowUnit(unt_kg_sec, unt_SCFM, 1, density, 3, 300, 1.01325, std_60degF_14pt696Psi),
                           1615.2872415669292, 1e-13));
}

// The reference pressure is added to the gauge pressure; the site atmosphere
// only decides whether the state lies below vacuum.
TEST(StandardGasFlow, ReferencePressureNotAtmosphereMakesTheAbsolutePressure) {
  // Only the atmosphere differs between the two calls, 0.8 against 1.01325 bar, and the results
  // must be identical.
  EXPECT_EQ(SCMH_To_kgsec(std_15degC_101325Pa, 1000, 5, 3, 300, 0.8),
            SCMH_To_kgsec(std_15degC_101325Pa, 1000, 5, 3, 300, 1.01325));
  // With the site's 0.9 bar the state is at -0.05 bar absolute and is refused. Adding the
  // reference pressure would give +0.06325 bar and let it through, so this shows which of the two
  // the check uses.
  EXPECT_EQ(ConversionError([] { SCMH_To_kgsec(std_15degC_101325Pa, 1000, 1.2, -0.95, 288.15, 0.9); }),
            "Conversion failed : SCMH_To_kgsec invalid less than 0 bar a pressures");
  EXPECT_EQ(ConversionError([] { kgsec_To_SCMH(std_15degC_101325Pa, 1, 1.2, -0.95, 288.15, 0.9); }),
            "Conversion failed : kgsec_To_SCMH invalid less than 0 bar a pressure");
}

TEST(StandardGasFlow, ZeroStandardDensityIsRefusedIntoStandardFlow) {
  // Towards mass flow the standard density is a factor, so a zero density gives zero flow. The
  // opposite direction divides by it and has to refuse.
  EXPECT_EQ(SCMH_To_kgsec(std_15degC_101325Pa, 1000, 0, 0, 288.15, 1.01325), 0);
  EXPECT_EQ(ConversionError([] { kgsec_To_SCMH(std_15degC_101325Pa, 1, 0, 0, 288.15, 1.01325); }),
            "Conversion failed : kgsec_To_SCMH invalid zero standard density");
  // The density is valid here, but a temperature of 0 K multiplies the standard density down to
  // zero, so the same guard applies.
  EXPECT_EQ(ConversionError([] { kgsec_To_SCMH(std_15degC_101325Pa, 1, 1.2, 0, 0, 1.01325); }),
            "Conversion failed : kgsec_To_SCMH invalid zero standard density");
  // The general routine passes the inner error on unchanged, without adding the unit pair.
  EXPECT_EQ(
      ConversionError([] { ConvertFlowUnit(unt_kg_hour, unt_SCFD, 1, 0, 0, 288.15, 1.01325, std_15degC_101325Pa); }),
      "Conversion failed : kgsec_To_SCMH invalid zero standard density");
}

// Flow conversions through mass flow.

constexpr double kGasDensity = 5;  // kg/m³ at the state below
constexpr double kGasPressure_bar_g = 3;
constexpr double kGasTemperature_K = 300;

// Fixes the pressure, temperature and standard condition, and leaves the density to the caller.
// That lets the tests below use a gas, a liquid or a zero density with the same gas state.
double ConvertGasStateFlow(TUnit source, TUnit target, double value, double density) {
  return ConvertFlowUnit(source, target, value, density, kGasPressure_bar_g, kGasTemperature_K, 1.01325,
                         std_15degC_101325Pa);
}

class FlowRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(FlowRoundTrip, ThroughMassFlowWithADensity) {
  const TUnit unit = static_cast<TUnit>(GetParam());
  // Barrel flows are held to 1e-10 and the other units to 1e-12. The test relies on the barrel
  // units being numbered without a gap from unt_Barrels_Oil_min to unt_Barrels_Oil_day.
  const bool barrelFlow = unit >= unt_Barrels_Oil_min && unit <= unt_Barrels_Oil_day;
  for (double x : {123.456, 0.0625}) {
    const double kgs = ConvertGasStateFlow(unit, unt_kg_sec, x, kGasDensity);
    const double back = ConvertGasStateFlow(unt_kg_sec, unit, kgs, kGasDensity);
    EXPECT_TRUE(NearRelative(back, x, barrelFlow ? 1e-10 : 1e-12)) << x << " came back as " << back;
  }
}

// The flow units sit in two blocks, 25 to 43 and 81 to 99, with the pressure units between them.
// The lambda is called on the spot because ValuesIn needs the finished list.
INSTANTIATE_TEST_SUITE_P(VolumeMassAndGasFlowUnits, FlowRoundTrip, ::testing::ValuesIn([] {
                           std::vector<int> units = UnitRange(25, 43);
                           for (int unit : UnitRange(81, 99)) units.push_back(unit);
                           return units;
                         }()),
                         [](const auto& info) { return UnitCaseName(info.param); });

struct FlowCase {
  TUnit source;
  TUnit target;
  double value;
  double density;
  double expected;
};

// Two rows worked through: 100 US gallons a minute is 378.5411784 l/min, or 6.30902 l/s, and at
// 0.998 kg/l that is 6.2964 kg/s. For 2.4 MMSCMD, 2,400,000 m³ a day divided by 24 hours is
// 100,000 m³/h.
class KnownFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(KnownFlow, MatchesIndependentValue) {
  const FlowCase& c = GetParam();
  const double actual = ConvertGasStateFlow(c.source, c.target, c.value, c.density);
  EXPECT_TRUE(NearRelative(actual, c.expected, 1e-12)) << actual << " expected " << c.expected;
}

// Computed with python3 from 1 ft = 0.3048 m and 1 US gal = 3.785411784 l;
// between two standard-flow units the gas state cancels out.
INSTANTIATE_TEST_SUITE_P(Cases, KnownFlow,
                         ::testing::Values(FlowCase{unt_SCFM, unt_SCMH, 1, kGasDensity, 1.69901079552},
                                           FlowCase{unt_MMSCFD, unt_SCMH, 1, kGasDensity, 1179.868608},
                                           FlowCase{unt_SLM, unt_SCMH, 1000, kGasDensity, 60},
                                           FlowCase{unt_SCCM, unt_SLM, 1000, 1.2, 1},
                                           FlowCase{unt_MMSCMD, unt_SCMH, 2.4, 1.2, 100000},
                                           FlowCase{unt_gpm_USA, unt_kg_sec, 100, 998, 6.29640160072},
                                           FlowCase{unt_m3_sec, unt_L_sec, 1, 850, 1000},
                                           FlowCase{unt_kg_sec, unt_m3_hour, 850, 850, 3600}));

TEST(ConvertFlowUnit, NonFlowUnitsNameThePair) {
  const auto convert = [](TUnit source, TUnit target) {
    return ConversionError([=] { ConvertFlowUnit(source, target, 1, 1000, 0, 288.15, 1.01325, std_15degC_101325Pa); });
  };
  // ConvertFlowUnit appends the names of both units to the basic message. The double blank after
  // "UK gpm" below comes from the unit's own name, which ends in a blank.
  EXPECT_EQ(convert(unt_m, unt_kg_sec), "Conversions failed : routine does not exist => m to kg/sec");
  EXPECT_EQ(convert(unt_gpm_UK, unt_Bar_G), "Conversions failed : routine does not exist => UK gpm  to bar.g");
  EXPECT_EQ(convert(unt_SCMH, unt_kg_m3), "Conversions failed : routine does not exist => SCMH to kg/m³");
  // The text form raises the bare message without the pair, so the two routines cannot share one
  // expected string.
  EXPECT_EQ(ConversionError(
                [] { ConvertFlowUnitToStr(unt_m, unt_kg_sec, 2, 1, 1000, 0, 288.15, 1.01325, std_15degC_101325Pa); }),
            kConversionNoRoute);
}

TEST(ConvertFlowUnit, ZeroDensityIsRefusedIntoVolumeFlow) {
  const auto convert = [](TUnit source, TUnit target) {
    return ConversionError([=] { ConvertGasStateFlow(source, target, 1, 0); });
  };
  EXPECT_EQ(convert(unt_kg_sec, unt_m3_sec), "Conversion failed : invalid zero density");
  // Even between two volume flows the value goes through kg/s. The density would cancel out, but
  // the way back still divides by it, so zero is refused here as well.
  EXPECT_EQ(convert(unt_m3_sec, unt_L_sec), "Conversion failed : invalid zero density");
  EXPECT_EQ(convert(unt_SCMH, unt_gpm_USA), "Conversion failed : invalid zero density");
  // Out of a volume flow the density multiplies: no division.
  EXPECT_EQ(ConvertGasStateFlow(unt_m3_sec, unt_kg_sec, 1, 0), 0);
}

TEST(ConvertFlowUnitToStr, FormatsTheConvertedValue) {
  // Set to a comma and restored at the end, because the separator outlives this test.
  SetDecimalSeparator(',');
  // 850 kg/s at 850 kg/m³ is 1 m³/s, or 3600 m³/h, shown with two decimals and no thousands
  // separator.
  EXPECT_EQ(ConvertFlowUnitToStr(unt_kg_sec, unt_m3_hour, 2, 850, 850, 0, 288.15, 1.01325, std_15degC_101325Pa),
            "3600,00");
  SetDecimalSeparator('.');
}

}  // namespace
}  // namespace corvane
