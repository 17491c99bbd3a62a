/*
 * Turns the outcome of a solve into plain display values, without touching a window. A helper
 * words the counts of warnings and comments, and the main function adds the validity prefix, the
 * second line, the colours and the button choice.
 */
#include "results/core/results_log_summary.h"

namespace corvane {

namespace {

// The cases run from none to both: 0 and 0 is plain success, 2 and 0 gives "Solved with 2 WARNINGS
// ***.", and 0 and 3 falls through to the last line.
std::string SolvedText(int W, int C) {
  const std::string w = std::to_string(W);
  const std::string c = std::to_string(C);
  if (W == 0 && C == 0) return "The network was solved successfully.";
  if (W > 0 && C == 0) return "Solved with " + w + (W == 1 ? " WARNING ***." : " WARNINGS ***.");
  if (W > 0) {
    return "Solved with " + w + (W == 1 ? " WARNING *** plus " : " WARNINGS *** plus ") + c +
           (C == 1 ? " comments" : " comments.");
  }
  return "The network was solved successfully. The log contains " + c + " comments for review.";
}

}  // namespace

TResultsLogSummary ResultsLogSummary(bool Solved, bool SolutionOk, int WarningsCount, int CommentsCount,
                                     bool ToleranceMaybeTooSmall) {
  TResultsLogSummary s;
  if (Solved) {
    s.LabelResultsMessage = SolvedText(WarningsCount, CommentsCount);
    // The prefix goes before the finished count text, as in "INVALID SOLUTION: Solved with 2
    // WARNINGS ***."
    if (!SolutionOk) s.LabelResultsMessage = "INVALID SOLUTION: " + s.LabelResultsMessage;
    s.LabelResultsMessage2 = "The solution values are displayed on the drawing.";
    s.Background = WarningsCount > 0 ? TSummaryBackground::Yellow : TSummaryBackground::ButtonFace;
    s.Bold = WarningsCount > 0;
    s.Red = WarningsCount > 0;
    s.ShowResultButtons = true;
    return s;
  }
  s.LabelResultsMessage = "The network was not solved.";
  s.LabelResultsMessage2 =
      ToleranceMaybeTooSmall
          ? "The Final Pressure balance tolerance may be set too low.\r\rPlease review the details above and scroll "
            "to the end of the log."
          : "Please review the log details above (scroll through for details).\r\rAnd then review the design of "
            "your system.";
  s.Background = TSummaryBackground::Yellow;
  s.Bold = true;
  s.ShowResultButtons = false;
  return s;
}

}  // namespace corvane
