// The header click of the results sheet: alternating directions per column,
// cleared by a refill, and the tabs that refuse a sort.

#include "results/core/results_sort_rule.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(ResultsSortRule, AscendingDescendingAscendingAndAscendingAfterARefill) {
  TResultsSortDirections directions;
  int flag = -1;
  EXPECT_EQ(directions.HeaderClick("Pipe Results", 3, flag), "");
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(directions.HeaderClick("Pipe Results", 3, flag), "");
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(directions.HeaderClick("Pipe Results", 3, flag), "");
  EXPECT_EQ(flag, 1);
  // Each column keeps its own direction.
  EXPECT_EQ(directions.HeaderClick("Pipe Results", 4, flag), "");
  EXPECT_EQ(flag, 1);
  directions.Clear();
  EXPECT_EQ(directions.HeaderClick("Pipe Results", 3, flag), "");
  EXPECT_EQ(flag, 1);
}

TEST(ResultsSortRule, FittingsAndAllResultsRefuse) {
  TResultsSortDirections directions;
  int flag = -1;
  EXPECT_EQ(directions.HeaderClick("Pipe Fittings", 1, flag),
            "Fitting data cannot be sorted because some rows are sub-rows of the main row.\r\r"
            "Therefore sorting by individual values in a column is not allowed on this screen.");
  EXPECT_EQ(directions.HeaderClick("All Results", 1, flag),
            "The AllResults tab screen cannot be sorted by individual values in a column.\r\r");
  EXPECT_EQ(flag, -1);
  EXPECT_EQ(directions.Direction(1), 0);
}

}  // namespace
}  // namespace corvane
