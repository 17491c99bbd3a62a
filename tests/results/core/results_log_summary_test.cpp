/*
 * Runs ResultsLogSummary over a table of solve outcomes and compares the summary it returns, field
 * by field, with the expected one. Each row holds the arguments of one call followed by the
 * messages, colours and button state it should give, and a single parameterised test body serves
 * them all. Rows share no state, so their order is free. Texts are compared whole, so a changed
 * space or full stop fails the rows that use it.
 */
#include "results/core/results_log_summary.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Rows fill this struct by position: the first five fields are passed on as arguments, the rest
// are expectations. A field inserted in the middle shifts the meaning of every row.
struct TSummaryCase {
  bool solved;
  bool ok;
  int warnings;
  int comments;
  bool toleranceTooSmall;
  const char* message;
  const char* message2;
  TSummaryBackground background;
  bool bold;
  // Empty for the unsolved outcomes, which is a different expectation from false: an empty
  // optional equals only another empty one.
  std::optional<bool> red;
  bool resultButtons;
};

constexpr const char* kDisplayed = "The solution values are displayed on the drawing.";
constexpr auto kFace = TSummaryBackground::ButtonFace;
constexpr auto kYellow = TSummaryBackground::Yellow;

class ResultsLogSummaryTest : public ::testing::TestWithParam<TSummaryCase> {};

TEST_P(ResultsLogSummaryTest, GivesTheWholeSummary) {
  const TSummaryCase& c = GetParam();
  const TResultsLogSummary s = ResultsLogSummary(c.solved, c.ok, c.warnings, c.comments, c.toleranceTooSmall);
  EXPECT_EQ(s.LabelResultsMessage, c.message);
  EXPECT_EQ(s.LabelResultsMessage2, c.message2);
  EXPECT_EQ(s.Background, c.background);
  EXPECT_EQ(s.Bold, c.bold);
  EXPECT_EQ(s.Red, c.red);
  EXPECT_EQ(s.ShowResultButtons, c.resultButtons);
}

// Warnings, not comments, turn the summary yellow, bold and red: 0 warnings with 4 comments keeps
// the button face. A solved but not ok result gains only the INVALID SOLUTION prefix.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ResultsLogSummaryTest,
    ::testing::Values(
        TSummaryCase{true, true, 0, 0, false, "The network was solved successfully.", kDisplayed, kFace, false, false,
                     true},
        TSummaryCase{true, true, 1, 0, false, "Solved with 1 WARNING ***.", kDisplayed, kYellow, true, true, true},
        TSummaryCase{true, true, 3, 0, false, "Solved with 3 WARNINGS ***.", kDisplayed, kYellow, true, true, true},
        TSummaryCase{true, true, 1, 1, false, "Solved with 1 WARNING *** plus 1 comments", kDisplayed, kYellow, true,
                     true, true},
        TSummaryCase{true, true, 2, 2, false, "Solved with 2 WARNINGS *** plus 2 comments.", kDisplayed, kYellow, true,
                     true, true},
        TSummaryCase{true, true, 0, 4, false,
                     "The network was solved successfully. The log contains 4 comments for review.", kDisplayed, kFace,
                     false, false, true},
        TSummaryCase{true, false, 0, 0, false, "INVALID SOLUTION: The network was solved successfully.", kDisplayed,
                     kFace, false, false, true},
        TSummaryCase{true, false, 1, 1, true, "INVALID SOLUTION: Solved with 1 WARNING *** plus 1 comments", kDisplayed,
                     kYellow, true, true, true},
        TSummaryCase{false, true, 0, 0, false, "The network was not solved.",
                     "Please review the log details above (scroll through for details).\r\rAnd then review the "
                     "design of your system.",
                     kYellow, true, std::nullopt, false},
        TSummaryCase{false, false, 2, 1, true, "The network was not solved.",
                     "The Final Pressure balance tolerance may be set too low.\r\rPlease review the details above and "
                     "scroll to the end of the log.",
                     kYellow, true, std::nullopt, false}));

}  // namespace
}  // namespace corvane
