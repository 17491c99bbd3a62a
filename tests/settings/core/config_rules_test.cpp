// The configuration dialog's rules without its window: the smallest accepted
// atmosphere in each unit with its tolerance, the atmosphere's unit for any
// pressure unit, the entry clamps, the text-size fields, the parameter rows
// of each method, the unit boxes and the message texts.

#include "settings/core/config_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engineering/unit_display.h"

namespace corvane {
namespace {

// The bar_a field is compared only when check is Accepted, so the refused rows carry 0 there as
// filler. The text is passed on as typed, which lets a row hold letters, a sign or nothing.
struct AtmosphereCase {
  TUnit unit;
  const char* text;
  TAtmosphereCheck check;
  double bar_a;  // when accepted
};

class AtmosphereEntryTest : public ::testing::TestWithParam<AtmosphereCase> {};

TEST_P(AtmosphereEntryTest, IsAcceptedAboveTheMinimumLessItsTolerance) {
  const AtmosphereCase c = GetParam();
  // The last two arguments are the system's own atmosphere in bar a and the fluid density in
  // kg/m³, which matter for "atm." and for fluid heads. How far below the minimum an entry may
  // fall depends on its unit: 0.0095 bar a passes, while 0.99999 kPa a, which is 0.0099999 bar a,
  // is refused.
  const TAtmosphereEntry entry = CheckAtmosphereEntry(c.text, c.unit, 1.01325, 1000.0);
  EXPECT_EQ(entry.Check, c.check) << c.text;
  if (c.check == TAtmosphereCheck::Accepted) {
    EXPECT_NEAR(entry.Value_bar_a, c.bar_a, 1e-6);
    // An accepted entry leaves the message empty; a text appears only with a refusal.
    EXPECT_EQ(entry.Message, "");
  }
}

// 0.01 bar a is 0.145038 psi a, 1 kPa a, 0.101972 m H2O a, 0.334553 ft H2O a.
INSTANTIATE_TEST_SUITE_P(
    Units, AtmosphereEntryTest,
    ::testing::Values(AtmosphereCase{unt_Bar_A, "1.01325", TAtmosphereCheck::Accepted, 1.01325},
                      AtmosphereCase{unt_Bar_A, "0.0095", TAtmosphereCheck::Accepted, 0.0095},
                      AtmosphereCase{unt_Bar_A, "0.005", TAtmosphereCheck::BelowMinimum, 0},
                      AtmosphereCase{unt_Bar_A, "0", TAtmosphereCheck::BelowMinimum, 0},
                      AtmosphereCase{unt_Bar_A, "abc", TAtmosphereCheck::Invalid, 0},
                      AtmosphereCase{unt_Bar_A, "-1", TAtmosphereCheck::Invalid, 0},
                      AtmosphereCase{unt_Bar_A, "", TAtmosphereCheck::Invalid, 0},
                      AtmosphereCase{unt_Psi_A, "0.14500", TAtmosphereCheck::Accepted, 0.0099974},
                      AtmosphereCase{unt_Psi_A, "0.14490", TAtmosphereCheck::BelowMinimum, 0},
                      AtmosphereCase{unt_kPa_A, "1", TAtmosphereCheck::Accepted, 0.01},
                      AtmosphereCase{unt_kPa_A, "0.99999", TAtmosphereCheck::BelowMinimum, 0},
                      AtmosphereCase{unt_m_H2O_A, "0.10197", TAtmosphereCheck::Accepted, 0.0099997},
                      AtmosphereCase{unt_m_H2O_A, "0.10195", TAtmosphereCheck::BelowMinimum, 0},
                      AtmosphereCase{unt_ft_H2O_A, "0.326", TAtmosphereCheck::Accepted, 0.00974436},
                      AtmosphereCase{unt_ft_H2O_A, "0.32", TAtmosphereCheck::BelowMinimum, 0},
                      AtmosphereCase{unt_Atm, "0.0099", TAtmosphereCheck::Accepted, 0.0099 * 1.01325}));

TEST(AtmosphereEntry, BelowTheMinimumNamesItInBarA) {
  const TAtmosphereEntry entry = CheckAtmosphereEntry("0.005", unt_Bar_A, 1.01325, 1000.0);
  // The expected text is built with the same formatter and unit name as the display uses, so a
  // change to the unit's decimals or name does not break this line. The check below then fixes the
  // number itself as 0.01.
  EXPECT_EQ(entry.Message, "Minimum Atmosphere value is " + FormatValueForUnit(unt_Bar_A, 0.01) + " " +
                               GetUnitDisplayName(unt_Bar_A) + "\r\rPlease enter a valid Atmosphere value.");
  EXPECT_EQ(entry.Message.rfind("Minimum Atmosphere value is 0.01", 0), 0u) << entry.Message;
  // Text that is no number gets its own message, which names no minimum.
  EXPECT_EQ(CheckAtmosphereEntry("x", unt_Bar_A, 1.01325, 1000.0).Message, "Atmosphere value is invalid.");
}

struct TwinCase {
  TUnit pressure;
  TUnit atmosphere;
};
class AtmosphereUnitTest : public ::testing::TestWithParam<TwinCase> {};

// Every pressure unit an old file may hold has an atmosphere unit; none raises.
TEST_P(AtmosphereUnitTest, IsTheAbsoluteTwin) {
  // A gauge unit maps to its absolute partner and an absolute unit to itself. A unit that is no
  // pressure at all, such as unt_m, falls back to bar a instead of raising.
  EXPECT_EQ(AtmosphereUnitOf(GetParam().pressure), GetParam().atmosphere);
}

INSTANTIATE_TEST_SUITE_P(Units, AtmosphereUnitTest,
                         ::testing::Values(TwinCase{unt_Bar_G, unt_Bar_A}, TwinCase{unt_Psi_G, unt_Psi_A},
                                           TwinCase{unt_kPa_A, unt_kPa_A}, TwinCase{unt_Atm, unt_Atm},
                                           TwinCase{unt_m_hd_fluid, unt_m_hd_fluid_A},
                                           TwinCase{unt_ft_hd_fluid_A, unt_ft_hd_fluid_A}, TwinCase{unt_m, unt_Bar_A}));

TEST(AtmosphereUnit, FluidHeadsConvertWithTheDensityGiven) {
  // 1 bar a of a fluid of 1000 kg/m³ is 10.197 m of it.
  EXPECT_NEAR(AtmosphereFromBarA(unt_m_hd_fluid_A, 1.0, 1.01325, 1000.0), 1e5 / (1000.0 * 9.80665), 1e-3);
  // Both directions need the same density. At 800 kg/m³ 1 bar a is about 12.75 m of fluid, and
  // only 800 turns that back into 1 bar a.
  EXPECT_NEAR(
      AtmosphereToBarA(unt_m_hd_fluid_A, AtmosphereFromBarA(unt_m_hd_fluid_A, 1.0, 1.01325, 800.0), 1.01325, 800.0),
      1.0, 1e-9);
}

// "atm." counts multiples of the system's own atmosphere.
TEST(AtmosphereUnit, AtmCountsTheSystemsAtmosphere) {
  // The arguments are the unit, the value, the system's atmosphere and the density. The density is
  // 0 in these calls because "atm." does not depend on it.
  EXPECT_NEAR(AtmosphereFromBarA(unt_Atm, 1.01325, 1.01325, 0.0), 1.0, 1e-12);
  // Half of a system atmosphere of 0.9 bar a is 0.45 bar a; with the standard atmosphere it would
  // be 0.506625.
  EXPECT_NEAR(AtmosphereToBarA(unt_Atm, 0.5, 0.9, 0.0), 0.45, 1e-12);
  // 0.0098 atm. of 1 bar a is 0.0098 bar a: within the tolerance.
  EXPECT_EQ(CheckAtmosphereEntry("0.0098", unt_Atm, 1.0, 0.0).Check, TAtmosphereCheck::Accepted);
  // 0.0089 times 1 bar a is 0.0089 bar a, which lies below the minimum by more than the tolerance.
  EXPECT_EQ(CheckAtmosphereEntry("0.0089", unt_Atm, 1.0, 0.0).Check, TAtmosphereCheck::BelowMinimum);
  // Without an atmosphere (a damaged file) it counts standard atmospheres.
  EXPECT_NEAR(AtmosphereToBarA(unt_Atm, 1.0, 0.0, 0.0), 1.01325, 1e-12);
}

TEST(CalculationEntries, EfficiencyAndCompressibilityAreClamped) {
  EXPECT_DOUBLE_EQ(StoredPipelineEfficiency(1.2), 1.0);
  EXPECT_DOUBLE_EQ(StoredPipelineEfficiency(0.92), 0.92);
  EXPECT_DOUBLE_EQ(StoredCompressibilityFactor(1.6).Stored, 1.5);
  EXPECT_TRUE(StoredCompressibilityFactor(1.6).Clamped);
  EXPECT_DOUBLE_EQ(StoredCompressibilityFactor(1.5).Stored, 1.5);
  EXPECT_FALSE(StoredCompressibilityFactor(1.5).Clamped);
  // The space before the two line breaks belongs to the expected text, and the comparison is
  // exact.
  EXPECT_EQ(MaximumCompressibilityFactorMessage(), "Maximum compressibility factor allowed is 1.50 \r\r");
}

// Both ends of the range are included and count parameters from 0. The five ranges in the table
// meet without a gap or an overlap from 0 to 45, so moving one boundary means moving its neighbour
// too.
struct RowsCase {
  TMethodOfSolution method;
  int first;
  int last;
};
class ParameterRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(ParameterRowsTest, AreTheMethodsOwnParameters) {
  const RowsCase c = GetParam();
  // The expected rows are in ascending order, and the vector comparison checks order as well as
  // content. For 0 to 5 it is six entries, 0 first.
  std::vector<int> expected;
  for (int i = c.first; i <= c.last; ++i) expected.push_back(i);
  EXPECT_EQ(CalculationParameterRows(c.method), expected);
}

// Rows are shown numbered from 1: row r holds parameter r - 1.
INSTANTIATE_TEST_SUITE_P(Methods, ParameterRowsTest,
                         ::testing::Values(RowsCase{TMethodOfSolution::LinearTheoryOnly, 0, 5},
                                           RowsCase{TMethodOfSolution::EstimateDischargeNewtonOnly, 6, 19},
                                           RowsCase{TMethodOfSolution::LinearTheoryThenNewton, 20, 30},
                                           RowsCase{TMethodOfSolution::CompressibleNodeAdjust, 31, 37},
                                           RowsCase{TMethodOfSolution::CompressibleFlowAdjust, 38, 45}));

TEST(ParameterList, ShowsTwelveDecimalsAndReportsTextThatIsNoNumber) {
  EXPECT_EQ(CalculationParameterText(0.005), "0.005000000000");
  // At most 20 characters.
  EXPECT_EQ(CalculationParameterText(123456789.5), "123456789.5000000000");
  // The starting value of 7 shows that a refused text leaves the variable alone.
  double value = 7.0;
  std::string message;
  EXPECT_FALSE(ReadCalculationParameter("Flow Adjust -> Max Iterations Final", "abc", value, message));
  EXPECT_DOUBLE_EQ(value, 7.0);
  EXPECT_EQ(message,
            "Flow Adjust -> Max Iterations Final value = abc is not valid.\r\rThis parameter value will not be "
            "updated.");
  // Negative numbers are refused like letters, but 0 is accepted, so the lower limit is inclusive.
  EXPECT_FALSE(ReadCalculationParameter("k", "-2", value, message));
  EXPECT_TRUE(ReadCalculationParameter("k", "0", value, message));
  EXPECT_DOUBLE_EQ(value, 0.0);
  EXPECT_TRUE(ReadCalculationParameter("k", "250", value, message));
  EXPECT_DOUBLE_EQ(value, 250.0);
}

// The box offers three methods at positions 0 to 2. The other two report -1 because they have no
// place in it, and a position outside the box, such as 7, gives the method at position 0.
TEST(MethodBox, PositionsAndGasEquations) {
  EXPECT_EQ(MethodOfSolutionPosition(TMethodOfSolution::LinearTheoryThenNewton), 0);
  EXPECT_EQ(MethodOfSolutionPosition(TMethodOfSolution::LinearTheoryOnly), 1);
  EXPECT_EQ(MethodOfSolutionPosition(TMethodOfSolution::CompressibleNodeAdjust), 2);
  EXPECT_EQ(MethodOfSolutionPosition(TMethodOfSolution::CompressibleFlowAdjust), -1);
  EXPECT_EQ(MethodOfSolutionPosition(TMethodOfSolution::EstimateDischargeNewtonOnly), -1);
  EXPECT_EQ(MethodOfSolutionAtPosition(7), TMethodOfSolution::LinearTheoryThenNewton);
  // Going from position to equation and back must return the same position, which ties the order
  // of the two lookups together for the whole count.
  for (int position = 0; position < kMethodOfCalculationCompressibleCount; ++position)
    EXPECT_EQ(GasEquationDisplay(GasEquationAtPosition(position)).Position, position);
  const TGasEquationDisplay aga = GasEquationDisplay(TMethodOfCalculationCompressible::AGAIsothermalFlowEquation);
  // The label is turned into a std::string so that the characters are compared, not the addresses.
  EXPECT_EQ(std::string(aga.EfficiencyLabel), "Drag");
  EXPECT_TRUE(aga.EfficiencyShown);
  EXPECT_EQ(aga.BoxWidth, 210);
  EXPECT_FALSE(GasEquationDisplay(TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation).EfficiencyShown);
}

// The box position is not stored; it is found again from DefaultTextSize. A size that matches no
// position, such as 40, gives position 0.
TEST(TextSize, APositionSetsThreeFields) {
  TConfigOptions options;
  SetTextSizeFields(options, 3);  // "10"
  EXPECT_EQ(options.DefaultTextSize, 10);
  EXPECT_EQ(options.DemandTextSize, 11);
  EXPECT_EQ(options.NodeLabelSpacingY, 14);
  EXPECT_EQ(TextSizePosition(options), 3);
  options.DefaultTextSize = 40;
  EXPECT_EQ(TextSizePosition(options), 0);
}

TEST(NodeTab, ImageStepsWrapAndFlowTypesFollowTheFluids) {
  // Six images are numbered 0 to 5, so a step past either end lands on the other: 6 becomes 0 and
  // -1 becomes 5.
  EXPECT_EQ(WrapNodeImageIndex(6), 0);
  EXPECT_EQ(WrapNodeImageIndex(-1), 5);
  EXPECT_EQ(WrapNodeImageIndex(3), 3);
  using V = std::vector<TFlowType>;
  // Mass flow is offered even with both flags false. Either flag adds volume flow, and the second
  // one adds gas flow as well; the order of the list is checked too.
  EXPECT_EQ(OfferedFlowTypes(true, false), (V{TFlowType::MassFlow, TFlowType::VolumeFlow}));
  EXPECT_EQ(OfferedFlowTypes(false, true), (V{TFlowType::MassFlow, TFlowType::VolumeFlow, TFlowType::GasFlow}));
  EXPECT_EQ(OfferedFlowTypes(false, false), (V{TFlowType::MassFlow}));
}

TEST(UnitsTab, EveryBoxShowsUnitsOfItsOwnQuantityOnce) {
  for (const TUnitBox& box : ConfigUnitBoxes()) {
    // A set drops duplicates, so its size falls short of the item count when a unit is listed
    // twice in one box.
    std::set<int> units;
    for (const TUnitChoice& choice : box.Items) units.insert(choice.Unit);
    EXPECT_EQ(units.size(), box.Items.size()) << box.ObjectName;
    // The presets' units are all offered.
    for (const bool metric : {true, false}) {
      TConfigOptions options;
      if (metric) {
        options.SetMetricUnits();
      } else {
        options.SetImperialUnits();
      }
      // Each box holds a pointer to the options member it edits, which is how the loop reads the
      // preset for it. An index of 0 or more means the unit is among the items, and -1 means it is
      // not.
      EXPECT_GE(UnitChoiceIndex(box.Items, options.*(box.Field)), 0) << box.ObjectName << " " << metric;
    }
  }
  // The count is fixed here, so adding or removing a box means changing this number as well.
  EXPECT_EQ(ConfigUnitBoxes().size(), 17u);
  // The absolute and gauge lists are kept apart: psi a sits at index 1 of the first and is missing
  // from the second.
  EXPECT_EQ(UnitChoiceIndex(AbsolutePressureChoices(), unt_Psi_A), 1);
  EXPECT_EQ(UnitChoiceIndex(GaugePressureChoices(), unt_Psi_A), -1);
  EXPECT_TRUE(IsMetricLengthUnit(unt_km));
  EXPECT_FALSE(IsMetricLengthUnit(unt_mile));
}

TEST(Messages, DecimalsAndSaveDefaults) {
  // The argument names a quantity, not a single unit, and its display name goes into the sentence.
  EXPECT_EQ(InvalidDecimalsMessage(unt_pressure),
            "Invalid decimals value for Pressure.\r\rPlease enter a value between 0 and 6.");
  EXPECT_EQ(SaveDefaultsConfirmation(),
            "The following options will be saved as defaults:\r\rLabels, Units, Pipe Data, Results Colors & Editor.");
}

TEST(ResultsColours, SampleOneRunsRedYellowGreen) {
  // Red is held in the lowest byte, so 0x0000FF is red, 0x00FFFF is red plus green, which is
  // yellow, and 0x00FF00 is green.
  EXPECT_EQ(SampleGradients[1].Low, 0x0000FFu);
  EXPECT_EQ(SampleGradients[1].Middle, 0x00FFFFu);
  EXPECT_EQ(SampleGradients[1].High, 0x00FF00u);
}

}  // namespace
}  // namespace corvane
