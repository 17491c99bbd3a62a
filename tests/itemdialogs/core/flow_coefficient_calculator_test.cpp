/*
 * Checks flow coefficients worked out from a flow, a pressure loss and a density, and the reverse
 * step that finds the flow for a given coefficient. Results are compared as texts of four
 * decimals, which hides floating-point noise. The two directions are run against each other, and a
 * sprinkler K is also fed to the component pressure calculation to show that both use the same
 * definition. The last test covers the warning text for gas data.
 */
#include "itemdialogs/core/flow_coefficient_calculator.h"

#include <gtest/gtest.h>

#include "engineering/number_format.h"
#include "items/component_pressure.h"

namespace corvane {
namespace {

struct TCoefficientCase {
  const char* name;
  TFlowCoefficientKind kind;
  double flow;
  TUnit flowUnit;
  double loss;
  TUnit lossUnit;
  double density;
  const char* expected;
};

class FlowCoefficient : public ::testing::TestWithParam<TCoefficientCase> {};

TEST_P(FlowCoefficient, MatchesTheDefinitionTo4Decimals) {
  const TCoefficientCase& c = GetParam();
  EXPECT_EQ(FormatValue(4, CalculateFlowCoefficient(c.kind, c.flow, c.flowUnit, c.loss, c.lossUnit, c.density)),
            c.expected);
}

// Units are converted before the formula is applied: 1 L/s is 3.6 m³/hour, so at 1 bar Kv is 3.6.
// Imperial K is 20 / sqrt(4) = 10. A loss of zero gives 0 instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlowCoefficient,
    ::testing::Values(
        TCoefficientCase{"CvWater", TFlowCoefficientKind::Cv, 10, unt_gpm_USA, 1, unt_Psi_G, 998, "10.0000"},
        TCoefficientCase{"KvWater", TFlowCoefficientKind::Kv, 10, unt_m3_hour, 1.0, unt_Bar_G, 998, "10.0000"},
        // sqrt(1.2004 / 4) × 10
        TCoefficientCase{"CvBrine", TFlowCoefficientKind::Cv, 10, unt_gpm_USA, 4, unt_Psi_G, 1198, "5.4781"},
        TCoefficientCase{"KvFromLitresPerSecond", TFlowCoefficientKind::Kv, 1, unt_L_sec, 1, unt_Bar_G, 998, "3.6000"},
        TCoefficientCase{"MetricKWater", TFlowCoefficientKind::SprinklerKmetric, 80, unt_L_min, 1, unt_Bar_G, 998,
                         "80.0000"},
        // 80 / sqrt(4)
        TCoefficientCase{"MetricKAt4Bar", TFlowCoefficientKind::SprinklerKmetric, 80, unt_L_min, 4, unt_Bar_G, 998,
                         "40.0000"},
        TCoefficientCase{"ImperialKWater", TFlowCoefficientKind::SprinklerKimperial, 20, unt_gpm_USA, 4, unt_Psi_G, 998,
                         "10.0000"},
        TCoefficientCase{"ZeroLoss", TFlowCoefficientKind::Cv, 10, unt_gpm_USA, 0, unt_Psi_G, 998, "0.0000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlowCoefficientPrefill, CvFiveOnBrineGivesBackFive) {
  // The inverse of the Cv formula at a loss of 1: 5 / sqrt(1198 / 998) = 5 / 1.0956 = 4.5636.
  // Brine is heavier than water, so less of it flows for the same loss.
  const double q = FlowForCoefficient(TFlowCoefficientKind::Cv, 5, 1, 1198);
  EXPECT_EQ(FormatValue(4, q), "4.5636");
  EXPECT_EQ(FormatValue(4, CalculateFlowCoefficient(TFlowCoefficientKind::Cv, q, unt_gpm_USA, 1, unt_Psi_G, 1198)),
            "5.0000");
}

TEST(FlowCoefficientPrefill, MetricKOnWaterIsItsOwnFlowAtOneBar) {
  EXPECT_EQ(FormatValue(4, FlowForCoefficient(TFlowCoefficientKind::SprinklerKmetric, 80, 1, 998)), "80.0000");
}

// The K calculated for a flow and loss of a fluid of SG 0.85 gives back that
// loss when the component loses pressure in the solve.
TEST(FlowCoefficientSprinkler, KFoundForALossGivesThatLossBack) {
  const double density = 0.85 * kCoefficientWaterDensity_kg_m3;
  const double k =
      CalculateFlowCoefficient(TFlowCoefficientKind::SprinklerKmetric, 120, unt_L_min, 2.5, unt_Bar_G, density);
  TComponentPressure sprinkler;
  sprinkler.PressureType = TPressureType::ComponentPressureSprinklerKmetric;
  sprinkler.SprinklerKmetric = k;
  // 120 L/min over 60000 is 0.002 m³/s; the density turns that into the mass flow that
  // calcLoss_Bar takes.
  const double flow_kgs = 120.0 / 60000 * density;
  EXPECT_NEAR(sprinkler.calcLoss_Bar(flow_kgs, density, 0.05), 2.5, 1e-6);
}

TEST(FlowCoefficientGasWarning, NamesTheValueAfterTheData) {
  const std::string text =
      GasCoefficientWarning(TFlowCoefficientKind::Kv, "1.2 kg/m³", "0.0 bar g", "10 m³/hour", "1 bar", "3.1000");
  // Searching backwards from position 0 can match only at the start, so this tests that the text
  // begins with the heading.
  EXPECT_EQ(text.rfind("IMPORTANT NOTE for Kv calculation from Gas data: \r\r", 0), 0U);
  EXPECT_NE(text.find("Tolerance: "), std::string::npos);
  EXPECT_NE(text.find("Presure Loss = 1 bar\r\rKv = 3.1000\r\r"), std::string::npos);
  // The tolerance part belongs to the Kv warning and is left out for a sprinkler K.
  EXPECT_EQ(GasCoefficientWarning(TFlowCoefficientKind::SprinklerKmetric, "", "", "", "", "").find("Tolerance"),
            std::string::npos);
}

}  // namespace
}  // namespace corvane
