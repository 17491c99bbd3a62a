/*
 * Checks how units and values are shown: unit names, default decimals and digit limits, number
 * formatting, conversion followed by formatting, and the summaries of units in use. Most
 * expectations are exact texts, so blanks, the degree sign and the \r between lines count. The
 * decimal separator is a setting shared by the formatting functions; tests that change it or
 * depend on it set it themselves, and the comma must be put back to a point before other tests
 * format values. The last table holds the display helpers to one rule for values that cannot be
 * shown.
 */
#include "engineering/unit_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engineering/number_format.h"

namespace corvane {
namespace {

struct NameCase {
  TUnit unit;
  const char* name;
  const char* nameNoSuffix;
};

class UnitNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(UnitNames, WithAndWithoutSuffix) {
  const NameCase& c = GetParam();
  EXPECT_EQ(GetUnitDisplayName(c.unit), c.name);
  EXPECT_EQ(GetUnitDisplayNameNoSuffix(c.unit), c.nameNoSuffix);
}

// Besides the .g and .a endings of pressures, the shorter form drops " Fluid" from a head of fluid
// and the trailing blank of UK gpm. Gauge heads of water or mercury carry no ending, so both of
// their forms agree.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnitNames,
    ::testing::Values(NameCase{unt_m, "m", "m"}, NameCase{unt_in2, "in²", "in²"}, NameCase{unt_degrees_K, "°K", "°K"},
                      NameCase{unt_gpm_UK, "UK gpm ", "UK gpm"}, NameCase{unt_gpm_USA, "US gpm", "US gpm"},
                      NameCase{unt_Barrels_Oil_hour, "Brls/hr", "Brls/hr"}, NameCase{unt_Bar_G, "bar.g", "bar"},
                      NameCase{unt_Bar_A, "bar.a", "bar"}, NameCase{unt_N_m2_G, "N/m².g", "N/m²"},
                      NameCase{unt_m_H2O, "m.H2O", "m.H2O"}, NameCase{unt_m_H2O_A, "m.H2O.a", "m.H2O"},
                      NameCase{unt_in_Hg, "in. Hg", "in. Hg"}, NameCase{unt_in_Hg_A, "in. Hg.a", "in. Hg"},
                      NameCase{unt_m_hd_fluid, "m.hd Fluid", "m.hd"}, NameCase{unt_in_hd_fluid_A, "in.hd.a", "in.hd"},
                      NameCase{unt_Atm, "atm.", "atm."}, NameCase{unt_Barrel_Oil, "Brls (oil)", "Brls (oil)"},
                      NameCase{unt_lb_ft3, "lb/ft³", "lb/ft³"}, NameCase{unt_kN_hour, "kN/hour", "kN/hour"},
                      NameCase{unt_MMSCFD, "MMSCFD", "MMSCFD"}));

TEST(UnitNames, SuffixDiffersOnlyForPressuresAndUkGpm) {
  // Unit numbers as they stand in the enumeration, so inserting a unit shifts those after it.
  const std::vector<int> differing = {37, 44, 45, 46, 47, 48, 55, 56, 57, 58, 60, 61, 62,
                                      63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74};
  for (int unit = 0; unit < kUnitCount; ++unit) {
    // Making one side a std::string compares the texts, not the addresses of the two table
    // entries. The check works both ways: a listed unit must differ and an unlisted one must not.
    const bool differs = std::string(UnitDisplayNames[unit]) != UnitDisplayNamesNoSuffix[unit];
    EXPECT_EQ(differs, std::count(differing.begin(), differing.end(), unit) == 1) << unit;
  }
}

TEST(UnitTables, DefaultDecimalsByUnit) {
  // Inclusive ranges of units with their decimals.
  const std::vector<std::array<int, 3>> bands = {
      {0, 24, 3},  {25, 25, 4}, {26, 28, 3}, {29, 30, 2}, {31, 31, 4}, {32, 34, 3}, {35, 40, 2}, {41, 43, 3},
      {44, 45, 4}, {46, 49, 3}, {50, 50, 1}, {51, 51, 2}, {52, 54, 1}, {55, 55, 3}, {56, 56, 1}, {57, 57, 2},
      {58, 58, 1}, {59, 61, 4}, {62, 65, 3}, {66, 66, 1}, {67, 67, 2}, {68, 70, 1}, {71, 71, 3}, {72, 72, 1},
      {73, 73, 2}, {74, 74, 1}, {75, 78, 3}, {79, 80, 6}, {81, 99, 4}};
  // Counts the units visited. The bands run from 0 to 99 without a gap, so a unit added to the
  // enumeration fails the final check until it gets a band.
  int checked = 0;
  for (const auto& [first, last, decimals] : bands) {
    for (int unit = first; unit <= last; ++unit, ++checked) {
      EXPECT_EQ(GetUnitPostDecimalPlaces(static_cast<TUnit>(unit)), decimals) << unit;
    }
  }
  EXPECT_EQ(checked, kUnitCount);
}

// Absolute psi is allowed one digit more than gauge psi. The loop relies on the gas flow units
// standing together in the enumeration, from SCCM to MMSCFD.
TEST(UnitTables, EntryDigitLimits) {
  EXPECT_EQ(GetUnitMaxPreDecimalDigits(unt_Psi_A), 6);
  EXPECT_EQ(GetUnitMaxPreDecimalDigits(unt_Psi_G), 5);
  EXPECT_EQ(GetUnitMaxPreDecimalDigits(unt_Bar_G), 5);
  EXPECT_EQ(GetUnitMaxPreDecimalDigits(unt_m), 6);
  EXPECT_EQ(GetUnitMaxPreDecimalDigits(unt_lb_hour), 6);
  for (int unit = unt_SCCM; unit <= unt_MMSCFD; ++unit) {
    EXPECT_EQ(GetUnitMaxPreDecimalDigits(static_cast<TUnit>(unit)), 9) << unit;
  }
}

struct DecimalsCase {
  TUnit unit;
  double value;
  int expected;
};

class DecimalsForValue : public ::testing::TestWithParam<DecimalsCase> {};

// The sign counts, not just the size: 50 m³/sec expects two decimals, while -50 and -1e9 fall into
// the lowest band and expect four. The MMSCF and MMSCM units in the table keep four decimals even
// at 500.
TEST_P(DecimalsForValue, ByMagnitude) {
  const DecimalsCase& c = GetParam();
  EXPECT_EQ(GetUnitPostDecimalPlacesForValue(c.unit, c.value), c.expected) << c.value;
}

// These give the nearest double on either side of a limit, the closest a test can get to it.
// Around 0.99 the step changes the result from 4 decimals to 2, and around 99.99 from 2 to 0;
// around 9.99 it stays at 2.
double Above(double x) { return std::nextafter(x, std::numeric_limits<double>::infinity()); }
double Below(double x) { return std::nextafter(x, -std::numeric_limits<double>::infinity()); }

// The doubles nearest 0.99 and 99.99 lie just below those decimals, so
// compared in extended precision they fall in the lower band; compared as
// doubles they would not. The double nearest 9.99 lies just above 9.99.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalsForValue,
                         ::testing::Values(DecimalsCase{unt_m3_sec, 0.5, 4}, DecimalsCase{unt_m3_sec, 5, 2},
                                           DecimalsCase{unt_m3_sec, 50, 2}, DecimalsCase{unt_m3_sec, 100, 0},
                                           DecimalsCase{unt_m3_sec, -50, 4}, DecimalsCase{unt_m3_sec, -1e9, 4},
                                           DecimalsCase{unt_m3_sec, 0, 4}, DecimalsCase{unt_SCFM, 0.99, 4},
                                           DecimalsCase{unt_SCFM, Above(0.99), 2},
                                           DecimalsCase{unt_SCFM, Below(0.99), 4}, DecimalsCase{unt_SCFM, 9.99, 2},
                                           DecimalsCase{unt_SCFM, Below(9.99), 2}, DecimalsCase{unt_SCFM, 99.99, 2},
                                           DecimalsCase{unt_SCFM, Above(99.99), 0},
                                           DecimalsCase{unt_SCFM, Below(99.99), 2}, DecimalsCase{unt_SCFM, 1e12, 0},
                                           DecimalsCase{unt_MMSCFD, 0.5, 4}, DecimalsCase{unt_MMSCFD, 500, 4},
                                           DecimalsCase{unt_MMSCMH, 500, 4}, DecimalsCase{unt_MMSCMD, -5, 4},
                                           DecimalsCase{unt_MMSCFH, 50, 4}, DecimalsCase{unt_Bar_G, 500, 0}));

struct PaddedCase {
  int integerDigits;
  int decimals;
  double value;
  const char* expected;
};

class ZeroPadded : public ::testing::TestWithParam<PaddedCase> {};

TEST_P(ZeroPadded, FillsWithLeadingZeros) {
  const PaddedCase& c = GetParam();
  EXPECT_EQ(FormatValueZeroPadded(c.integerDigits, c.decimals, c.value), c.expected);
}

// The expected texts fit a total width of integerDigits + 1 + decimals, with the place for the
// separator counted even when there are no decimals. So 3 and 2 give six characters, "005.50", and
// 2 and 0 give three, "007". A number wider than that is not cut: 12345.67 with 3 and 1 stays
// "12345.7".
INSTANTIATE_TEST_SUITE_P(Cases, ZeroPadded,
                         ::testing::Values(PaddedCase{3, 2, 5.5, "005.50"}, PaddedCase{1, 2, 5.5, "5.50"},
                                           PaddedCase{2, 0, 7, "007"}, PaddedCase{3, 1, 12345.67, "12345.7"},
                                           PaddedCase{10, 10, 3.25, "0000000003.2500000000"},
                                           PaddedCase{0, 0, 0, "0"}));

TEST(FormatForUnit, UsesTheUnitDefaultDecimals) {
  // The separator outlives the test, so it is set back to a point below, before the last check
  // here and for the tests that run later.
  SetDecimalSeparator(',');
  EXPECT_EQ(FormatValueForUnit(unt_kg_m3, 998.2), "998,200000");
  EXPECT_EQ(FormatValueForUnit(unt_mm_H2O, 12.34), "12,3");
  SetDecimalSeparator('.');
  EXPECT_EQ(FormatValueForUnit(unt_Bar_G, 1.5), "1.5000");
}

TEST(FormatForUnit, ConvertThenFormat) {
  EXPECT_EQ(ConvertAndFormatUnit(unt_m, unt_mm, 0.0254), "25.400");
  EXPECT_EQ(ConvertAndFormatUnit(unt_L_sec, unt_L_min, 1), "60.00");
  // The variants with explicit decimals take them right after the two units, ahead of the value:
  // here 1 decimal and 100 °C.
  EXPECT_EQ(ConvertAndFormatUnitDecimals(unt_degrees_C, unt_degrees_F, 1, 100), "212.0");
  // Zero gauge pressure is the atmosphere itself, 1.01325 bar.a, shown with the four decimals of
  // that unit.
  EXPECT_EQ(ConvertAndFormatPressure(unt_Bar_G, unt_Bar_A, 0, 1.01325, 1000), "1.0133");
  // 0.1 bar is 10000 Pa; divided by 1000 kg/m³ and 9.80665 m/s² this is 1.0197 m of water, or
  // 1019.7 mm.
  EXPECT_EQ(ConvertAndFormatPressure(unt_Bar_G, unt_mm_H2O, 0.1, 1.01325, 1000), "1019.7");
  // Ten metres of fluid at 998 kg/m³ press with 10 x 998 x 9.80665 = 97870.4 Pa, which is 0.978704
  // bar.
  EXPECT_EQ(ConvertAndFormatPressureDecimals(unt_m_hd_fluid, unt_Bar_G, 6, 10, 1.01325, 998), "0.978704");
  // Units of different kinds, such as a length and a mass flow, raise an exception and give no
  // text.
  EXPECT_THROW(ConvertAndFormatUnit(unt_m, unt_kg_sec, 1), EConversionsClass);
  EXPECT_THROW(ConvertAndFormatPressure(unt_Bar_G, unt_SCMH, 1, 1.01325, 1000), EConversionsClass);
}

// The second argument leaves out the gas flow line. The pressure reference changes the last line
// alone: surface pressure stays gauge even when the other pressures are absolute.
TEST(UnitsSummary, ImperialAllLiquidHasNoGasLine) {
  EXPECT_EQ(GetImperialUnitsSummary(TPressureReference::PressureGage, true),
            "Pipes\r--------\rLength: ft\rDiameter: inch\rRoughness: inch\rFlow: ft³/sec\rMass Flow: lb/sec\r"
            "Velocity: ft/sec\rWeight: lb\rArea: ft²\rVolume: ft³\rPressure Loss: ft.hd Fluid\r"
            "\rNodes\r--------\rSurface Pressure: psi.g\rLiquid Level: ft\rElevation: ft\rOther Pressures: psi.g");
}

// The gas line comes right after the mass flow, eighth when the heading and its dashes are
// counted. The two blanks before 14.696 belong to the expected text.
TEST(UnitsSummary, ImperialWithGasHasTheGasLineEighth) {
  const std::string text = GetImperialUnitsSummary(TPressureReference::PressureAbsolute, false);
  EXPECT_EQ(text,
            "Pipes\r--------\rLength: ft\rDiameter: inch\rRoughness: inch\rFlow: ft³/sec\rMass Flow: lb/sec\r"
            "Gas Flow: SCFM @ Standard 60°F,  14.696 psi.a\r"
            "Velocity: ft/sec\rWeight: lb\rArea: ft²\rVolume: ft³\rPressure Loss: ft.hd Fluid\r"
            "\rNodes\r--------\rSurface Pressure: psi.g\rLiquid Level: ft\rElevation: ft\rOther Pressures: psi.a");
}

// Pairs the two arguments the other way round from the imperial tests, so that between them the
// four combinations are covered.
TEST(UnitsSummary, Metric) {
  EXPECT_EQ(GetMetricUnitsSummary(TPressureReference::PressureGage, false),
            "Pipes\r--------\rLength: m\rDiameter: mm\rRoughness: mm\rFlow: m³/sec\rMass Flow: kg/sec\r"
            "Gas Flow: SCMH @ Standard 15°C, 101.325 kPa.a\r"
            "Velocity: m/sec\rWeight: kg\rArea: m²\rVolume: m³\rPressure Loss: m.hd Fluid\r"
            "\rNodes\r--------\rSurface Pressure: bar.g\rLiquid Level: m\rElevation: m\rOther Pressures: bar.g");
  EXPECT_EQ(GetMetricUnitsSummary(TPressureReference::PressureAbsolute, true),
            "Pipes\r--------\rLength: m\rDiameter: mm\rRoughness: mm\rFlow: m³/sec\rMass Flow: kg/sec\r"
            "Velocity: m/sec\rWeight: kg\rArea: m²\rVolume: m³\rPressure Loss: m.hd Fluid\r"
            "\rNodes\r--------\rSurface Pressure: bar.g\rLiquid Level: m\rElevation: m\rOther Pressures: bar.a");
}

// Every display helper shows a value that is not a number, or that
// overflowed on its way to the display unit, as not known, never as zero;
// a zero, and a value too small for its decimals, still show as zero.
struct NotKnownCase {
  // Also becomes part of the test's name, so it must be unique in the table and made of letters
  // and digits.
  const char* name;
  // A plain function pointer, which a lambda without captures converts to. Each case can so call a
  // different helper with its own arguments, and the call runs inside the test, after SetUp.
  std::string (*show)();
  const char* expected;
};

class DisplayHelpers : public ::testing::TestWithParam<NotKnownCase> {
 protected:
  // The expected zeros, such as "000.00", are written with a point, whatever separator an earlier
  // test left.
  void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_P(DisplayHelpers, ShowNoOverflowAsZero) { EXPECT_EQ(GetParam().show(), GetParam().expected); }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDisplayInfinity = std::numeric_limits<double>::infinity();

// The overflowing cases start from finite numbers: 1e307 bar is 1e309 kPa, beyond the largest
// double of about 1.8e308, and a head of 1e300 times a density of 1e300 goes far past it. Negative
// infinity with twelve digits must not be padded with zeros. The zero cases guard the other side:
// 1e-300 mm is still a number and shows as "0.000".
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayHelpers,
    ::testing::Values(
        NotKnownCase{"ValueNotANumber", [] { return FormatValue(4, kNaN); }, "Not known"},
        NotKnownCase{"ValueForUnitInfinite", [] { return FormatValueForUnit(unt_m, kDisplayInfinity); }, "Not known"},
        NotKnownCase{"ZeroPaddedIsNotPadded", [] { return FormatValueZeroPadded(12, 2, -kDisplayInfinity); },
                     "Not known"},
        NotKnownCase{"ZeroPaddedZero", [] { return FormatValueZeroPadded(3, 2, 0.0); }, "000.00"},
        // 1e307 m is a number; in millimetres it overflows.
        NotKnownCase{"UnitToStrOverflowing", [] { return ConvertUnitToStr(unt_m, unt_mm, 3, 1e307); }, "Not known"},
        NotKnownCase{"ConvertAndFormatOverflowing", [] { return ConvertAndFormatUnit(unt_m, unt_mm, 1e307); },
                     "Not known"},
        NotKnownCase{"ConvertAndFormatDecimalsNotANumber",
                     [] { return ConvertAndFormatUnitDecimals(unt_m3_sec, unt_L_sec, 4, kNaN); }, "Not known"},
        NotKnownCase{"PressureOverflowing",
                     [] { return ConvertAndFormatPressure(unt_Bar_G, unt_kPa_G, 1e307, 1.01325, 998); }, "Not known"},
        NotKnownCase{
            "PressureDecimalsOfAHugeDensity",
            [] { return ConvertAndFormatPressureDecimals(unt_m_hd_fluid, unt_Bar_G, 4, 1e300, 1.01325, 1e300); },
            "Not known"},
        NotKnownCase{"GaugePressureToStrInfinite",
                     [] { return ConvertGaugePressureUnitToStr(unt_Bar_G, unt_Psi_G, 4, kDisplayInfinity, 998); },
                     "Not known"},
        NotKnownCase{"PressureZero", [] { return ConvertAndFormatPressure(unt_Bar_G, unt_kPa_G, 0, 1.01325, 998); },
                     "0.000"},
        NotKnownCase{"UnitToStrTooSmallForItsDecimals", [] { return ConvertUnitToStr(unt_mm, unt_m, 3, 1e-300); },
                     "0.000"}),
    [](const ::testing::TestParamInfo<NotKnownCase>& info) { return info.param.name; });

}  // namespace
}  // namespace corvane
