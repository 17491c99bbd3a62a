#include "engineering/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvane {
namespace {

struct FormatCase {
  int decimals;
  double value;
  const char* expected;
};

class FormatValueTest : public ::testing::TestWithParam<FormatCase> {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_P(FormatValueTest, FormatsFixedPoint) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatValue(c.decimals, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatValueTest,
    ::testing::Values(
        // Halves away from zero on the decimal digits, after 15 significant digits.
        FormatCase{2, 2.675, "2.68"}, FormatCase{2, 0.125, "0.13"}, FormatCase{2, -0.125, "-0.13"},
        FormatCase{2, 1.005, "1.01"}, FormatCase{1, 0.05, "0.1"}, FormatCase{0, 2.5, "3"}, FormatCase{0, -2.5, "-3"},
        FormatCase{3, 1.0, "1.000"}, FormatCase{4, 0.0, "0.0000"}, FormatCase{2, -0.001, "0.00"},
        FormatCase{2, 999.995, "1000.00"}, FormatCase{0, 0.4, "0"}, FormatCase{6, 1e-7, "0.000000"},
        FormatCase{6, 5e-7, "0.000001"}, FormatCase{3, 123456.7895, "123456.790"}, FormatCase{2, 0.1 + 0.2, "0.30"},
        // 15 significant digits first: the 16th digit never decides.
        FormatCase{15, 0.1234567890123456, "0.123456789012346"}, FormatCase{2, 123456789012345.0, "123456789012345.00"},
        // More than 15 digits before the decimal mark: scientific form.
        FormatCase{2, 1234567890123456.0, "1.23456789012346E15"}, FormatCase{2, 1.5e20, "1.5E20"},
        FormatCase{2, -1e16, "-1E16"}, FormatCase{2, 999999999999999.9, "1E15"},
        // Nothing that is not a number reaches a person, nor is it shown as zero.
        FormatCase{2, std::numeric_limits<double>::quiet_NaN(), "Not known"},
        FormatCase{1, std::numeric_limits<double>::infinity(), "Not known"},
        FormatCase{0, -std::numeric_limits<double>::infinity(), "Not known"},
        // The largest and the smallest numbers are numbers.
        FormatCase{2, 1e308, "1E308"}, FormatCase{2, -1.7976931348623157e308, "-1.79769313486232E308"},
        FormatCase{2, 4.9e-324, "0.00"}));

TEST(FormatValue, UsesTheLocaleDecimalMark) {
  SetDecimalSeparator(',');
  EXPECT_EQ(FormatValue(3, 60.0 / 60.0), "1,000");
  EXPECT_EQ(FormatValue(2, 1.5e20), "1,5E20");
  SetDecimalSeparator('.');
}

}  // namespace
}  // namespace corvane
