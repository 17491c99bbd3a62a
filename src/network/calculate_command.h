#pragma once

// The Calculate command without its window steps, for every caller that
// solves a network: the main window (which adds its panel, animation, timer
// and results display through the hooks and after the return), the batch
// command, the example-system generator and the tests.
//
// In order: the method given for this solve; the refusal of a system with
// liquid and gas fluid zones; the preparations (gas reference conditions,
// demand flow kinds, equivalent mass flows); RunCalculateChecks (the log
// heading, size reconciliation, pipe-length questions and corrections, the
// method of solution reconciled with the fluids, the validation, the
// calculation-engine lines and the volume-flow notices); "Start
// Calculations"; the solve; the log lines of a system not solved; and the
// review of the solve (CheckResults), which may clear Solved.

#include <functional>
#include <optional>
#include <string>

#include "engineering/column_workers.h"
#include "engineering/seams.h"
#include "network/model_questions.h"
#include "network/network.h"
#include "network/program_tables.h"

namespace corvane {

inline constexpr const char* kMixedFluidsRefusal =
    "The system contains some fluid zones that are liquids and some that are gases.\r\r"
    "A system must have all fluid zones defined as either liquid or gas.\r\r"
    "A system cannot be solved when both liquid and gas data is present in the same system.\r";

inline constexpr const char* kNotAllGasesForCompressibleWarning =
    "The fluids in this system are not all gases.\r\rUSE NON-COMPRESSIBLE CALCULATIONS\r"
    "(Cannot use compressible gas flow equations with liquids)\r\rCalculations will be changed to use:\r\r"
    "Non-Compressible Flow Adjust Engine with\rDarcy-Weisbach Equation?\r";

inline constexpr const char* kGasFlowLabelNotice =
    "For gas systems, flow rate on pipe drawing will show in gas flow units.\r\r"
    "Configuration Options on Labels Tab will be updated to select [Show Gas Flow Rate].";

inline constexpr const char* kLiquidFlowLabelNotice =
    "For liquid systems, flow rate on pipe drawing will show in volumetric flow rate units.\r\r"
    "Configuration Options on Labels Tab will be updated to select [Show Flow Rate].";

// How a Calculate ended.
enum class TCalculateOutcome {
  Refused,         // mixed fluids or a failed validation: MessageString and the item named
  Stopped,         // the person pressed Stop
  NotSolved,       // no solution, an inaccurate one declined, or one the review found invalid
  SolvedNotValid,  // solved, but not to an accurate solution; shown for troubleshooting
  Solved,          // solved accurately, and the review left it valid
};

struct TCalculateResult {
  TCalculateOutcome Outcome = TCalculateOutcome::Refused;
  std::string MessageString;  // the refusal, shown already
  // The item a refusal names (pipe first), or for a solve that an error
  // ended, the pipe or node where it arose (0 when not known).
  int ZoomToPipeId = 0;
  int ZoomToNodeId = 0;
  // The method of solution was changed to fit the fluids (compressible on
  // liquids, or the compressible method accepted for gases).
  bool MethodOfSolutionChanged = false;
  // What the results log opens with: Solved after the review (true for an
  // inaccurate solution that is shown), and whether the solve was accurate.
  bool Solved = false;
  bool SolutionOk = false;
  // Solved inaccurately and shown for troubleshooting.
  bool ShowInvalid = false;
};

// The solve itself; by default TNetwork::SolveNetwork.
using TCalculateSolveStep = std::function<void(TNetwork& Network, bool& solved, bool& solutionOk, ILogSink& Log,
                                               ILogSink& PrivateLog, IPrompt& Prompt)>;

struct TCalculateOptions {
  // Off: the file is solved as it stands: no size reconciliation, no
  // pipe-length questions, no position corrections. The method
  // reconciliation and the validation still run.
  bool ChecksAndCorrections = true;
  // Set: the network is solved by this method, and the compressible method
  // is not offered for gases.
  std::optional<TMethodOfSolution> MethodOfSolution;
  // Window steps: before each pipe-length question (select the pipe and
  // show it); after "System check complete." (the calculating panel and the
  // start animation); just before the solve (the timer, controls disabled).
  std::function<void(int PipeId)> ShowPipe;
  std::function<void()> AfterSystemCheck;
  std::function<void()> BeforeSolve;
  // Right after the solve, before its outcome is looked at (the controls
  // back, the drawing refreshed).
  std::function<void()> AfterSolve;
  // Solved, but not accurately: whether the solution is shown for
  // troubleshooting. Without it the solution is shown.
  std::function<bool()> ViewInvalidSolution;
  TCalculateSolveStep Solve;
  // Set: the program's column workers share the solve's per-pipe arithmetic
  // (they are the network's for this solve only). None: the network's own
  // setting, by default the calling thread alone.
  IColumnWorkers* ColumnWorkers = nullptr;
};

// Runs the command on Network. MessagePump, when not null, becomes the
// network's message pump for the solve. An error that a step raises ends the
// command not solved, its log naming the node or pipe where it arose when
// known (and AfterSolve run when the solve had begun); none passes on.
TCalculateResult RunCalculateCommand(TNetwork& Network, const TProgramTables& Tables, IPrompt& Prompt, ILogSink& Log,
                                     ILogSink& PrivateLog, IMessagePump* MessagePump,
                                     const TCalculateOptions& Options = {});

// The preparations before the checks: the gas reference conditions of the
// chosen model, the demand flow kinds that fit the fluids, and the equivalent
// mass flows of components, flow controls, set-flow pumps and pump points.
void PrepareNetworkForCalculate(TNetwork& Network);

// True when every fluid zone in use is a liquid or every one is a gas.
bool IsSingleKindOfFluid(const TNetwork& Network);

// The method of solution, the gas tank levels, the flow labels and the
// pressure-loss unit brought in line with the fluids. A compressible method
// on liquids is changed to the accurate non-compressible one (with a
// warning). On gases solved by a non-compressible method the person is
// offered the compressible node adjustment, unless OfferCompressible is
// false. True when the method of solution was changed.
bool ReconcileMethodOfSolutionWithFluids(TNetwork& Network, IPrompt& Prompt, bool OfferCompressible);

// " ", "Calculation Engine:", the method, calculation, friction and (for a
// compressible method) compressibility lines, the ideal-gas note, " ", " ".
void LogCalculationEngine(const TNetwork& Network, ILogSink& Log);

// "Start Calculations", a break line, the method line and the two progress
// lines, " ".
void LogStartCalculations(const TNetwork& Network, ILogSink& Log);

// The explanation of a system that was not solved, with the advice on the
// final pressure balance tolerance when it may be too small.
void LogNetworkNotSolved(const TNetwork& Network, ILogSink& Log);

}  // namespace corvane
