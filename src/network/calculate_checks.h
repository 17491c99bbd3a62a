#pragma once

// Everything the Calculate command checks and corrects before it solves, in
// its order, for every caller that solves a network (the main window, the
// batch command): the log heading, the pipe and fitting size reconciliation
// (skipped with a warning when the nominal size tables are empty), the
// pipe-length questions, the length reports and position corrections, then
// "Checking system data.", the pump-curve turn-down check and, when that
// passes, the validation, "System check complete." and the volume-flow
// notices. The steps that belong to the caller (the method of solution
// reconciled with the fluids, showing a pipe, the calculation-engine lines)
// are hooks.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engineering/fitting_set.h"
#include "engineering/seams.h"
#include "items/pipe_nominal_size_set.h"
#include "network/network.h"

namespace corvane {

// The nominal size set's file named in the warning shown when the tables are
// empty.
inline constexpr const char* kPipeNominalSizeSetFileName = "PipeNominalSizeSet.cvns";

struct TCalculateCheckHooks {
  // Before each pipe-length question: select the pipe and bring it into view.
  std::function<void(int PipeId)> ShowPipe;
  // After the position corrections, before "Checking system data.": the
  // method of solution reconciled with the fluids.
  std::function<void()> ReconcileMethodOfSolution;
  // After "System check complete.", before the volume-flow notices: the
  // calculation-engine lines of the log.
  std::function<void()> BeforeVolumeFlowNotices;
};

// NetworkOk true: the network may be solved. False: MessageString (shown
// already, when not empty) and the item to show, as the validation reports
// them.
struct TCalculateChecksResult {
  bool NetworkOk = false;
  std::string MessageString;
  int ZoomToPipeId = 0;
  int ZoomToNodeId = 0;
};

// Clears the log and writes its heading first. PipeTablesFolder is the folder
// the nominal size tables are read from; the warning about empty tables names
// kPipeNominalSizeSetFileName in it. The network is changed by the
// corrections the person agrees to and by the automatic ones. With
// ChecksAndCorrections false the size reconciliation, the pipe-length
// questions, the length reports and the position corrections are left out.
TCalculateChecksResult RunCalculateChecks(TNetwork& Network, const TPipeNominalSizeSet& PipeNominalSizeSet,
                                          const TFittingSet& FittingsCatalogue,
                                          const std::filesystem::path& PipeTablesFolder, IPrompt& Prompt, ILogSink& Log,
                                          const TCalculateCheckHooks& Hooks = {}, bool ChecksAndCorrections = true);

// The heading of the results log: a break line, "Corvane - Results Log" and a
// break line.
void LogAddResultsLogHeading(const TNetwork& Network, ILogSink& Log);

}  // namespace corvane
