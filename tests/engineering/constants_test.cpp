/*
 * Pins display names, default decimals, pipe styles and the parameter block's size, so that an
 * edit to the constant tables shows up as a failing test.
 */
#include "engineering/constants.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

TEST(Constants, NamesAreShownAsTheyStand) {
  EXPECT_STREQ(MethodOfSolutionNames[static_cast<int>(TMethodOfSolution::LinearTheoryThenNewton)],
               "Non-Compressible Flow Adjust");
  EXPECT_STREQ(CalculationParameterNames[NewtonDarcyFromDischargeEstMaxVelocity_mPerSec],
               "Out-Flow Adjust -> Max Velocity_m/s");
  EXPECT_STREQ(CalculationParameterNames[CompressibleFlowAdjustHighGasVelocity_ms],
               "Compressible Flow Adjust -> Warning: High Gas Velocity m/s");
  EXPECT_STREQ(UnitAttributeNames[unt_temperature], "Tempertaure");
  EXPECT_EQ(DefaultUnitAttributeDecimals[unt_atmospheric_pressure], 6);
  EXPECT_EQ(DefaultUnitAttributeDecimals[unt_roughness], 6);
  // Ties the last enumerator to the count: a parameter appended after it fails here until this
  // line is updated.
  EXPECT_EQ(static_cast<int>(CompressibleFlowAdjustHighGasVelocity_ms), kCalculationParameterCount - 1);
  EXPECT_EQ(sizeof(TCalculationParameters), 368u);
}

TEST(Constants, PipeStylesTakeColourAndWidthFromTheirTables) {
  // Styles 13, 8 and 0 are each looked up in both tables, which catches one table shifting against
  // the other.
  EXPECT_EQ(PipeStyleColor(13), 0x008080u);
  EXPECT_EQ(PipeStyleLineWidth(13), 5);
  EXPECT_EQ(PipeStyleColor(8), 0x0000FFu);
  EXPECT_EQ(PipeStyleLineWidth(8), 3);
  EXPECT_EQ(PipeStyleColor(0), 0x000000u);
  EXPECT_EQ(PipeStyleLineWidth(0), 0);
  EXPECT_EQ(FluidZoneDefaultColors[0], 0xFFFFFFu);
}

}  // namespace
}  // namespace corvane
