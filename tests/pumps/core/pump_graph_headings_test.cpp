#include "pumps/core/pump_graph_headings.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::testing {
namespace {

struct TStackCase {
  const char* What;
  std::vector<TStackedHeading> Headings;
  int Top, Bottom, Gap;
  std::vector<int> Shifts;
};

void PrintTo(const TStackCase& c, std::ostream* os) { *os << c.What; }

class StackedHeadings : public ::testing::TestWithParam<TStackCase> {};

TEST_P(StackedHeadings, MoveApartAsLittleAsTheyMust) {
  const TStackCase& c = GetParam();
  EXPECT_EQ(StackedHeadingShifts(c.Headings, c.Top, c.Bottom, c.Gap), c.Shifts);
}

// Starts: centre + length / 2 - length, e.g. 118 + 62 - 125 = 55.
INSTANTIATE_TEST_SUITE_P(
    Cases, StackedHeadings,
    ::testing::Values(TStackCase{"apart already: none moves", {{118, 125}, {247, 60}, {303, 40}}, 0, 348, 4, {0, 0, 0}},
                      // NPSHr 217..277, power 279..327: power goes down to 281.
                      TStackCase{"the lowest moves down", {{118, 125}, {247, 60}, {303, 48}}, 0, 348, 4, {0, 0, 2}},
                      // Power would end at 352 below 348: it goes up to 300 and NPSHr
                      // with it to 236..296, still clear of the head's 55..180.
                      TStackCase{
                          "the bottom pushes back up", {{118, 125}, {270, 60}, {328, 48}}, 0, 348, 4, {0, -4, -4}},
                      TStackCase{"one heading outside is brought in", {{20, 80}}, 0, 348, 4, {20}},
                      // 0..20 and 5..25 in 30 pixels: the lower goes to the bottom, the
                      // top one stays at the top.
                      TStackCase{"no room: each as far as the picture lets it", {{10, 20}, {15, 20}}, 0, 30, 4, {0, 5}},
                      TStackCase{"nothing to place", {}, 0, 348, 4, {}}));

}  // namespace
}  // namespace corvane::testing
