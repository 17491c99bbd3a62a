// The validation before a solve writes a refused Z factor, bevel angle or
// ratio of orifice bore to pipe apart from the range it breaks: a Z factor of
// 1.504 is "1.504", not "1.50" beside a range up to 1.5; a value that
// already reads as refused keeps its text.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "network/network.h"
#include "support/broken_networks.h"

namespace corvane {
namespace {

using testing::AddOrifice;
using testing::BuildValidGasLine;
using testing::BuildValidLiquidLine;

// Returns the text of the refusal, or an empty string when the network passes, so a case whose
// value is accepted fails its comparison. The pipe and node ids passed to the call are dropped.
std::string ValidationMessage(const TNetwork& network) {
  bool ok = true;
  std::string message;
  int pipeId = 0;
  int nodeId = 0;
  network.IsNetworkOkToCalculate(ok, message, pipeId, nodeId);
  return ok ? std::string() : message;
}

// The name becomes part of the test's name, where GoogleTest takes letters, digits and underscores
// only, so 1.5 is spelt 1_5. It must also be unique within its suite.
struct TZFactorCase {
  const char* name;
  double z;
  const char* shown;
};

class RefusedZFactorTest : public ::testing::TestWithParam<TZFactorCase> {};

TEST_P(RefusedZFactorTest, IsWrittenApartFromItsRange) {
  TNetwork network;
  BuildValidGasLine(network);
  network.ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::CustomZModel;
  network.ConfigOptions.ZCompressibilityFactor = GetParam().z;
  // The whole text is compared, with \r\r as its paragraph break, so a change of wording in the
  // validation fails each case here.
  EXPECT_EQ(ValidationMessage(network),
            std::string("Invalid value for Z Compressibility Factor\r\rZ Compressibility Factor = ") +
                GetParam().shown + "\r\rValid range for Z is 0.5 to 1.5");
}

// Two decimals are the usual form, as in "2.00". They would turn 0.496 into 0.50, a value in
// range, so it gets a third; 0.49 stays below 0.5 as it is. A value of 1e308 is expected in
// exponent form and a NaN in words.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedZFactorTest,
    ::testing::Values(TZFactorCase{"AHairAbove1_5", 1.504, "1.504"},
                      TZFactorCase{"JustAbove1_5", 1.5000001, "1.5000001"},
                      TZFactorCase{"AHairBelow0_5", 0.496, "0.496"}, TZFactorCase{"Of0_49", 0.49, "0.49"},
                      TZFactorCase{"Of2", 2, "2.00"}, TZFactorCase{"OfZero", 0, "0.00"},
                      TZFactorCase{"OfMinus1", -1, "-1.00"}, TZFactorCase{"Of1e308", 1e308, "1E308"},
                      TZFactorCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), "Not known"}),
    [](const ::testing::TestParamInfo<TZFactorCase>& info) { return info.param.name; });

struct TBevelAngleCase {
  const char* name;
  double angle;
  const char* shown;
};

class RefusedBevelAngleTest : public ::testing::TestWithParam<TBevelAngleCase> {};

TEST_P(RefusedBevelAngleTest, IsWrittenApartFromItsRange) {
  TNetwork network;
  BuildValidLiquidLine(network);
  AddOrifice(network.GetPipe(1));
  // Bound after AddOrifice, so the edits below go to the orifice in pipe 1, the pipe the expected
  // message names.
  TOrifice& orifice = network.GetPipe(1).ComponentPressure->Orifice;
  orifice.OrificeType = TOrificeType::OrificeBevelEdged;
  orifice.BevelWidth_m = 0.005;
  orifice.BevelAngleDegrees = GetParam().angle;
  EXPECT_EQ(ValidationMessage(network),
            std::string("Pipe 1 contains a bevel-edged orifice component.\r\rThe bevel angle is set to ") +
                GetParam().shown + " degrees.\r\rThe bevel angle must be between 5 and 85 degrees.");
}

// Angles are written in whole degrees unless that hides the refusal: 85.4 would round to 85 and
// 4.6 to 5, both allowed, so each keeps one decimal, while 4.4 rounds to 4, which is already
// outside, and stays "4".
INSTANTIATE_TEST_SUITE_P(Cases, RefusedBevelAngleTest,
                         ::testing::Values(TBevelAngleCase{"AHairAbove85", 85.4, "85.4"},
                                           TBevelAngleCase{"JustAbove85", 85.0001, "85.0001"},
                                           TBevelAngleCase{"AHairBelow5", 4.6, "4.6"},
                                           TBevelAngleCase{"Of90", 90, "90"}, TBevelAngleCase{"Of4_4", 4.4, "4"},
                                           TBevelAngleCase{"OfZero", 0, "0"}),
                         [](const ::testing::TestParamInfo<TBevelAngleCase>& info) { return info.param.name; });

// A round-edged orifice whose rounding limit is 0.5 (rounding radius half the
// bore), in a pipe that makes the ratio of bore to pipe a hair above it.
TEST(RefusedOrificeRatio, IsWrittenApartFromTheLimit) {
  TNetwork network;
  BuildValidLiquidLine(network);
  AddOrifice(network.GetPipe(1));
  TOrifice& orifice = network.GetPipe(1).ComponentPressure->Orifice;
  orifice.OrificeType = TOrificeType::OrificeRoundEdged;
  orifice.r0_m = orifice.D0_m / 2;
  // The ratio D0/PipeD1 works out at 0.500000003 whatever bore AddOrifice chose. Eight decimals
  // would write it as 0.50000000, the same as the limit, so the expected text has nine.
  orifice.PipeD1_m = orifice.D0_m / (0.5 + 3e-9);
  EXPECT_EQ(ValidationMessage(network),
            "Pipe 1 contains a round-edged orifice component.\r\rThe orifice diameter to pipe diameter ratio "
            "(0.500000003) exceeds the calculated rounding limit ratio (0.50000000). \r\rCalculations for orifices "
            "where the rounding limit is exceeded are not supported.\r\rBeyond this point, circular rounding is "
            "limited by the radial distance between the pipe wall and the orifice face.\r\rNote: The rounding radius "
            "may need to be decreased.");
}

}  // namespace
}  // namespace corvane
