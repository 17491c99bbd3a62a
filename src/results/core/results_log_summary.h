#pragma once

// The summary under the results log: its two lines, how the first is shown
// and which buttons the window offers, worked out from the outcome of a
// solve.

#include <cstdint>
#include <optional>
#include <string>

namespace corvane {

enum class TSummaryBackground : std::uint8_t { ButtonFace, Yellow };

struct TResultsLogSummary {
  std::string LabelResultsMessage;
  std::string LabelResultsMessage2;
  TSummaryBackground Background = TSummaryBackground::ButtonFace;
  bool Bold = false;
  // Red or black; empty when the colour stays as it was (not solved).
  std::optional<bool> Red;
  // "View Results Drawing", "View Results Sheet" and "Create PDF Report"
  // shown and "OK" hidden, or the other way round.
  bool ShowResultButtons = false;
};

// Solved, SolutionOk, the counts of warnings and comments of the results
// check, and, for an unsolved network, whether the final pressure balance
// tolerance may be too small.
TResultsLogSummary ResultsLogSummary(bool Solved, bool SolutionOk, int WarningsCount, int CommentsCount,
                                     bool ToleranceMaybeTooSmall);

}  // namespace corvane
