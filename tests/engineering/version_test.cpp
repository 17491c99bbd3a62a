/*
 * Checks that versions are compared as decimal numbers, not part by part or as text, and that the
 * minimum-version test follows the same order.
 */
#include "engineering/version.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct VersionCase {
  const char* a;
  const char* b;
  int expected;
};

class CompareVersionsTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CompareVersionsTest, OrdersAsNumbers) {
  const VersionCase& c = GetParam();
  EXPECT_EQ(CompareVersions(c.a, c.b), c.expected);
  // Swapping the arguments must flip the sign.
  EXPECT_EQ(CompareVersions(c.b, c.a), -c.expected);
}

// As decimals, 8.2 is greater than 8.16, and 8.1 equals 8.10. Empty text counts as 0, and a comma
// reads as a point.
INSTANTIATE_TEST_SUITE_P(Cases, CompareVersionsTest,
                         ::testing::Values(VersionCase{"8.07", "8.16", -1}, VersionCase{"8.16", "10.0", -1},
                                           VersionCase{"8.16", "8.16", 0}, VersionCase{"8.2", "8.16", 1},
                                           VersionCase{"8.1", "8.10", 0}, VersionCase{"6.38", "7.0", -1},
                                           VersionCase{"1.02", "1.1", -1}, VersionCase{"", "0", 0},
                                           VersionCase{"9", "8.99", 1}, VersionCase{"8,16", "8.16", 0}));

// The first argument is the version at hand, the second the one required.
TEST(VersionAtLeast, GatesOnTheVersionThatIntroducedAField) {
  EXPECT_TRUE(versionAtLeast("8.16", "8.16"));
  EXPECT_TRUE(versionAtLeast("8.16", "8.07"));
  EXPECT_FALSE(versionAtLeast("8.07", "8.16"));
  EXPECT_TRUE(versionAtLeast("10.0", "8.16"));
  EXPECT_FALSE(versionAtLeast("", "1.0"));
}

}  // namespace
}  // namespace corvane
