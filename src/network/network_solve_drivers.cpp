// The solve: the one entry (SolveNetwork) with its isolated-section test and
// its common tail (absolute-zero test, verification, summary), and the two
// drivers of the liquid methods, linear theory and the Newton refinement
// that starts from a linear-theory solution.
//
// A driver takes the fixed controls out (control valves, fixed-flow pumps,
// auto-sizing orifices), builds the loops and equations on what is left,
// iterates, writes the flows back, checks what the controls must do and puts
// the controls back. Whatever happens inside, the network leaves a driver as
// it entered it apart from its results.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/network.h"
#include "network/pressure_difference.h"
#include "network/solve_support.h"

namespace corvane {
namespace {

// Start values of linear theory (kg/s) in the order tried.
constexpr double kLinearTheoryStartValues[] = {100, 1000, 10, 1, 0.1};

constexpr const char* kPreparingToSolve = "Preparing to solve network.";
constexpr const char* kRefining = "Found linear solution flow values. Refining...";
constexpr const char* kRefiningUnsettled = "Refining the flows that came nearest to settling...";
constexpr const char* kOutsideTolerance = "Solution outside specified loop balance tolerance (using refinement delta=";
constexpr const char* kFinalBalanceRefining =
    "Pipe losses do not balance the node pressures within the final tolerance. Refining...";
constexpr const char* kLineSearchContinues =
    "Continuing from the closest balance found, with Newton steps shortened by a line search...";
constexpr const char* kLineSearchStalled =
    "No step along the Newton direction lowers the loop and flow imbalances further.";
constexpr const char* kLineSearchSingular =
    "The flow adjustments could not be calculated: the equations have no unique solution at these flows.";
constexpr const char* kLineSearchNoValue = "The pipe losses could not be evaluated at these flows.";
constexpr std::int32_t kLineSearchMaxIterations = 100;
constexpr const char* kLinearTheoryNoSolution =
    "Linear theory found no solution from any start value: the linear equations could not be solved.";
constexpr const char* kNewtonFromUnsettledFlows =
    "The Newton refinement starts from the flows that came nearest to settling.";
constexpr const char* kLinearStageFailed =
    "The initial approximate solution (linear theory) from which the Newton refinement starts failed:";
constexpr const char* kBpvMustCloseShown =
    "Shown without waiting for linear theory to settle: with any flow through the BPV, the pressure upstream of it "
    "can be at most ";
constexpr const char* kFinalBalanceNotReached =
    "The tighter loop balance was not reached within the iteration limit; the closest balance found is kept.";
// After "Pipe [id], [name], ": a solution whose losses overflowed is none.
constexpr const char* kLossNotANumberLine =
    "has a loss at the flows found that is too large to be a number: the system was not solved.";

// The lines of the isolated-section block before the pipe list.
constexpr const char* kIsolatedSectionLines[] = {
    " ",
    ">>> PROBLEM:",
    "The system contains an 'isolated' section that has no access to a pressure reference (Tank or End "
    "Pressure).",
    "This can occur when there are clear disconnected sections within the model.",
    "This can also occur when the system is fully connected, but where there are pipes in series containing a "
    "'Fixed Control' item (FCV, PRV, BPV, Pump at Fixed Flow, Orifice [auto size] at Fixed Flow). ",
    " ",
    "When generating mathematical balancing equations for the fixed controls, it is necessary to temporarily "
    "remove the associated pipe, and to replace it with in-flow and/or out-flow demands at the start and end "
    "nodes.If the system design is over-controlled, then the temporary removal of these pipes can leave the "
    "system with a section that is 'isolated' from any pressure reference, hence it is impossible to calculate "
    "a solution.",
    " ",
    "For example, a system cannot have several FCVs in series, where removal of the associated pipes, leaves "
    "the section between them as an isolated run of pipes that are not connected to any other part of the "
    "system.",
    " ",
    ">>> DETAILS: ",
    "It is not possible to find a path through the system to a tank or end pressure node when starting with any "
    "of the following pipes (and the path must not go through a 'Fixed Control' item): ",
};

// What a verification writes and shows, held back in its order until the
// solve knows whether the solution stands as it is (then it is passed on as
// it came) or is refined first (then it is dropped). Every box is answered
// OK here; passed on, the real prompt answers it.
class THeldVerificationOutput : public ILogSink, public IPrompt {
 public:
  void Add(const std::string& line) override { events_.push_back({line, std::nullopt}); }
  void Clear() override { events_.clear(); }
  std::size_t Count() const override {
    std::size_t lines = 0;
    for (const TEvent& e : events_) lines += e.Box ? 0 : 1;
    return lines;
  }
  std::string Line(std::size_t index) const override {
    for (const TEvent& e : events_) {
      if (e.Box) continue;
      if (index == 0) return e.Line;
      --index;
    }
    return std::string();
  }
  TModalResult Ask(const TPromptRequest& request) override {
    events_.push_back({std::string(), request});
    return TModalResult::mrOk;
  }
  void PassOn(ILogSink& Log, IPrompt& Prompt) const {
    for (const TEvent& e : events_) {
      if (e.Box) {
        Prompt.Ask(*e.Box);
      } else {
        Log.Add(e.Line);
      }
    }
  }

 private:
  struct TEvent {
    std::string Line;
    std::optional<TPromptRequest> Box;
  };
  std::vector<TEvent> events_;
};

}  // namespace

int TNetwork::getIterationCountTotal() const { return MatrixEquations.IterationCountTotal; }

// ---- Pieces shared by the drivers ----

void TNetwork::SolveDriverStart(TMethodOfSolution Method, bool& solved, bool& solutionOk) {
  solved = false;
  solutionOk = false;
  // Every driver starts without a verdict.
  solvedSuccessful = false;
  CurrentMethodOfSolution = Method;
  WarningCount = 0;
  CommentCount = 0;
  MatrixEquations.IterationCountTotal = 1;
  MatrixEquations.IterationCountTotalSaved = 1;
  MatrixEquations.KeepBestIterate = false;
  CalculatingString = kPreparingToSolve;
  LetMessagesThrough();
}

void TNetwork::NoteStopRequestAndClear() {
  if (StopCalculating) SolveStopRequested = true;
  StopCalculating = false;
}

std::vector<TNetwork::TSolveLoopsInput> TNetwork::SolveLoopsInput() const {
  std::vector<TSolveLoopsInput> input;
  input.reserve(static_cast<std::size_t>(NodeLinksCount));
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& link = NodeLinks[i];
    const TPipe& pipe = GetPipe(link.PipeId);
    input.push_back({link.FromNodeId, link.ToNodeId, link.PipeId, GetNode(link.FromNodeId).NodeType,
                     GetNode(link.ToNodeId).NodeType, pipe.Length_m, pipe.InnerDiameter_m});
  }
  return input;
}

void TNetwork::SolveGenerateLoops(ILogSink& Log, IPrompt& Prompt) {
  const auto start = TSolveClock::now();
  std::vector<TSolveLoopsInput> input = SolveLoopsInput();
  TSolveLoopsCopy& copy = SolveLoopsCopy;
  if (SolveReusesLoops && copy.Valid && copy.Literal == PipeLoopsLiteralProcedures && copy.Input == input) {
    PipeLoopsRemoveAllLoops();
    for (const std::vector<std::int32_t>& loop : copy.Loops) {
      const int loopId = PipeLoopCreate();
      for (const std::int32_t pipeId : loop) PipeLoopAddPipe(loopId, pipeId);
    }
    PipeRealLoopCount = copy.RealLoopCount;
    PipePseudoLoopCount = copy.PseudoLoopCount;
    PipeLoopsJointsCount = copy.JointsCount;
    CalculatingLoopString = copy.CalculatingLoopString;
    CalculatingString = copy.CalculatingString;
    LetMessagesThrough();
  } else {
    copy.Valid = false;
    PipeLoopsRemoveAllLoops();
    PipeLoopsGenerateAllLoops(Log, Prompt);
    // Kept only when the counts matched: then the generation wrote nothing.
    if (PipeLoopsJointsCount + PipeLoopsCount == NodeLinksCount) {
      copy.Literal = PipeLoopsLiteralProcedures;
      copy.Input = std::move(input);
      copy.Loops.assign(static_cast<std::size_t>(PipeLoopsCount), {});
      for (int l = 1; l <= PipeLoopsCount; ++l) {
        std::vector<std::int32_t>& loop = copy.Loops[static_cast<std::size_t>(l - 1)];
        for (int k = 1; k <= PipeLoopsPipeCount[l]; ++k) loop.push_back(PipeLoops(l, k));
      }
      copy.RealLoopCount = PipeRealLoopCount;
      copy.PseudoLoopCount = PipePseudoLoopCount;
      copy.JointsCount = PipeLoopsJointsCount;
      copy.CalculatingLoopString = CalculatingLoopString;
      copy.CalculatingString = CalculatingString;
      copy.Valid = true;
    }
  }
  SolvePhaseTimes.LoopGeneration_s += SecondsSince(start);
}

void TNetwork::SolveGenerateEquations(ILogSink& Log, IPrompt& Prompt) {
  const auto start = TSolveClock::now();
  MatrixEquationsGenerate(MatrixEquations, Log, Prompt, true);
  SolvePhaseTimes.EquationGeneration_s += SecondsSince(start);
}

void TNetwork::SolveLinearTheoryIteration(bool& solved, ILogSink& Log, double UnityStartValue) {
  const auto start = TSolveClock::now();
  std::int32_t status = 0;
  std::string text;
  MatrixEquations.LinearTheorySolveQkgsVariables(solved, status, text, Log, UnityStartValue);
  SolvePhaseTimes.LinearTheory_s += SecondsSince(start);
  SolvePhaseTimes.LinearTheoryIterations += MatrixEquations.LinearTheoryPassCount;
}

void TNetwork::SolveNewtonIteration(bool& solved, ILogSink& Log, TMatrixCalculationMethod Method) {
  const auto start = TSolveClock::now();
  std::int32_t status = 0;
  std::string text;
  MatrixEquations.SolveQkgsVariables(solved, status, text, Log, Method);
  SolvePhaseTimes.Newton_s += SecondsSince(start);
  SolvePhaseTimes.NewtonIterations += MatrixEquations.IterationCount;
}

void TNetwork::SolveNewtonLineSearch(bool& solved, ILogSink& Log, std::string& Reason) {
  TMatrixEquations& m = MatrixEquations;
  const auto start = TSolveClock::now();
  // From the closest flows the damped iteration reached; where they sit
  // against a step of some pipe's friction factor and no way past it pays,
  // once more from the flows the damped iteration started from.
  std::int32_t status = 0;
  std::int32_t iterations = 0;
  solved = false;
  FrictionStepPipeIds.clear();
  for (const bool fromClosest : {true, false}) {
    if (fromClosest) {
      if (!m.RestoreBestIterate()) continue;
    } else {
      m.RestoreQkgsVariablesLinearTheory();
      m.CalculateQm3sVariables();
    }
    m.SolveQkgsVariablesWithLineSearch(solved, status, Log, kLineSearchMaxIterations);
    iterations += m.IterationCount;
    if (solved) break;
    // Both starts may end at a step of a pipe's friction factor: each one
    // met blocks the way to a balance.
    for (const std::int32_t column : m.FrictionStepColumns) {
      if (column < 1 || column > NodeLinksCount) continue;
      const std::int32_t pipeId = DrawnPipeId(NodeLinks[column].PipeId);
      if (std::find(FrictionStepPipeIds.begin(), FrictionStepPipeIds.end(), pipeId) == FrictionStepPipeIds.end())
        FrictionStepPipeIds.push_back(pipeId);
    }
  }
  if (solved) FrictionStepPipeIds.clear();
  std::sort(FrictionStepPipeIds.begin(), FrictionStepPipeIds.end());
  m.IterationCount = iterations;
  SolvePhaseTimes.Newton_s += SecondsSince(start);
  SolvePhaseTimes.NewtonIterations += iterations;
  Reason.clear();
  if (solved) return;
  switch (status) {
    case 1:
      Reason = kLineSearchStalled;
      break;
    case -1:
      Reason = kLineSearchSingular;
      break;
    case -3:
      Reason = kLineSearchNoValue;
      break;
    default:
      Reason = "The line search did not reach the balance tolerances within " +
               std::to_string(kLineSearchMaxIterations) + " iterations.";
      break;
  }
}

void TNetwork::NoteFrictionStepsAfterLinearTheory(IPrompt& Prompt) {
  TMatrixEquations& m = MatrixEquations;
  FrictionStepPipeIds.clear();
  if (!m.IsBestIterateHeld()) return;
  // Linear theory fits each pipe's loss over a span of flows around its own,
  // so a step of a friction factor anywhere in that span makes the passes
  // swing, whether or not the pipe's own law has a balance there: the line
  // search of the Newton solve tells a step that no flow gets past. The
  // equations are made afresh, as the linear stage added the fittings to the
  // pipes' lengths.
  TMemoryLog aside;
  try {
    SolveGenerateEquations(aside, Prompt);
    m.MinHeadTermsAccuracy_bar = ConfigOptions.CalculationParameters[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar];
    bool solved = false;
    std::string reason;
    SolveNewtonLineSearch(solved, aside, reason);
  } catch (const EGeneralError&) {
    FrictionStepPipeIds.clear();
  }
}

void TNetwork::SolveWriteBack(ILogSink& Log) {
  bool unused = true;
  ReCalcNetworkFromMatrixQVariables(unused, Log);
}

void TNetwork::SolveRestoreAfterError(ILogSink& Log) {
  RestoreAllFixedControls(Log);
  SortNodeLinksByPipeId();
}

void TNetwork::NoteSolveErrorAt(int NodeId, int PipeId) const {
  const std::exception_ptr error = std::current_exception();
  if (!error || SolveErrorNote.Error == error) return;
  // The temporary pipe and joint that stand in for a PRV or BPV go when the
  // controls are put back: the valve's own pipe and node are named.
  SolveErrorNote = {{DrawnNodeId(NodeId), DrawnPipeId(PipeId)}, error};
}

void TNetwork::NoteSolveErrorOfFlowVariable() const {
  try {
    throw;
  } catch (const EMatrixEquationsFlowVariable& e) {
    if (e.Column >= 1 && e.Column <= NodeLinksCount) NoteSolveErrorAt(0, NodeLinks[e.Column].PipeId);
  } catch (...) {
  }
}

TNetwork::TSolveErrorAt TNetwork::NotedSolveErrorAt() const {
  const std::exception_ptr error = std::current_exception();
  return error && SolveErrorNote.Error == error ? SolveErrorNote.At : TSolveErrorAt{};
}

std::string TNetwork::SolveErrorItemText(TSolveErrorAt At) const {
  if (At.PipeId >= 1 && At.PipeId <= kMaxPipes) {
    return "Pipe " + std::to_string(At.PipeId) + ", " + GetPipe(At.PipeId).Name;
  }
  if (At.NodeId >= 1 && At.NodeId <= kMaxNodeIds) {
    return "Node " + std::to_string(At.NodeId) + ", " + GetNode(At.NodeId).Name;
  }
  return std::string();
}

void TNetwork::LogSolveError(const std::exception& Error, ILogSink& Log, ILogSink& PrivateLog) {
  const TSolveErrorAt at = NotedSolveErrorAt();
  SolveErrorNote = {};
  const std::string item = SolveErrorItemText(at);
  SolveErrorAt = item.empty() ? TSolveErrorAt{} : at;
  PrivateLog.Add("Unexpected error: " + std::string(Error.what()));
  Log.Add(" ");
  if (item.empty()) {
    Log.Add(kUnexpectedSolveErrorLine);
    return;
  }
  Log.Add(">>> PROBLEM:");
  Log.Add(kSolveErrorAtLineStart + item + ": " + Error.what());
}

void TNetwork::SolveEndOnUnexpectedError(const std::exception& Error, bool& solved, bool& solutionOk, ILogSink& Log) {
  solved = false;
  solutionOk = false;
  solvedSuccessful = false;
  SolveUnexpectedError = true;
  ILogSink& privateLog = SolvePrivateLog != nullptr ? *SolvePrivateLog : Log;
  ILogSink& log = SolveLog != nullptr ? *SolveLog : Log;
  LogSolveError(Error, log, privateLog);
}

void TNetwork::EndCalculateOnError(const std::exception& Error, ILogSink& Log, ILogSink& PrivateLog) {
  solvedSuccessful = false;
  SolveUnexpectedError = true;
  LogSolveError(Error, Log, PrivateLog);
}

void TNetwork::SolveCheckPipeLossesAreNumbers(bool& solved, bool& solutionOk, ILogSink& Log) const {
  bool problemOpened = false;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const int pipeId = NodeLinks[i].PipeId;
    const TPipe& pipe = GetPipe(pipeId);
    if (!pipe.LossesNotNumbers) continue;
    if (!problemOpened) {
      Log.Add(" ");
      Log.Add(">>> PROBLEM:");
      problemOpened = true;
    }
    Log.Add("Pipe " + std::to_string(pipeId) + ", " + pipe.Name + ", " + kLossNotANumberLine);
  }
  if (!problemOpened) return;
  solved = false;
  solutionOk = false;
}

void TNetwork::SolveCheckPressuresAboveAbsoluteZero(bool& solutionOk, ILogSink& Log) {
  solutionOk = true;
  double minPressure_bar_g = 0;
  double maxPressure_bar_g = 0;
  std::string minNode;
  std::string maxNode;
  GetMinAndMaxPressureAtAnyNode_bar_g(minPressure_bar_g, minNode, maxPressure_bar_g, maxNode);
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  if (!(minPressure_bar_g >= -atmosphere)) {
    solutionOk = false;
    const TUnit unit = ConfigOptions.UnitOfSurfacePressure;
    const std::string unitName = GetUnitDisplayName(unit);
    Log.Add(" ");
    Log.Add(">>> PROBLEM:");
    Log.Add("Pressure at some nodes would need to be less than 0 bar a, which is not physically possible.");
    Log.Add("In this model, 0 bar a (absolute zero) is " + ConvertAndFormatPressure(unt_Bar_A, unit, 0, atmosphere, 0) +
            " " + unitName);
    Log.Add("Pressure at node " + minNode + " would need to be " +
            ConvertAndFormatPressure(unt_Bar_G, unit, minPressure_bar_g, atmosphere, 0) + " " + unitName +
            " (not physically possible)");
  }
  SetAllPipeEntryAndExitVelocities();
  SetResultsColorItemMinMaxValues();
}

// ---- The entry ----

void TNetwork::SolveNetwork(bool& solved, bool& solutionOk, ILogSink& Log, ILogSink& PrivateLog, IPrompt& Prompt) {
  solved = false;
  solutionOk = true;
  // A failed solve after a good one must not leave the earlier verdict.
  solvedSuccessful = false;
  SolveStopRequested = false;
  ReversalDeclinedThisSolve = false;
  SolveMethodNotSupported = false;
  SolveUnexpectedError = false;
  SolveErrorNote = {};
  SolveErrorAt = {};
  SolveStoppedByParameters.clear();
  SolveStoppedStage.clear();
  SolveStoppedImbalance.clear();
  FlowAdjustRelaxationDeclined = false;
  FixedLossNotMetPipeId = 0;
  SolveShutBackflowPipeIds.clear();
  FrictionStepPipeIds.clear();
  SolvePhaseTimes = {};
  SolveLoopsCopy = {};
  const TMethodOfSolution method = ConfigOptions.MethodOfSolution;
  SolveLog = &Log;
  SolvePrivateLog = &PrivateLog;
  struct TForgetLogs {
    TNetwork& network;
    ~TForgetLogs() { network.SolveLog = network.SolvePrivateLog = nullptr; }
  } forgetLogs{*this};
  // A gas solve works the other flow kinds of the demands and of the valves',
  // pumps' and components' set flows out at the zone densities of its
  // stages. A solve that fails puts back the demands it started from and
  // works the set flows out again at the zone fluids, as the Calculate
  // command did before it, so that what is saved after it is what was read.
  struct TJointDemand {
    int NodeId;
    TFlowType Kind;
    TJointDemandFlows Flows;
  };
  std::vector<TJointDemand> demandsAtStart;
  bool gasSolveRan = false;
  const auto putBackSetFlows = [&] {
    if (!gasSolveRan) return;
    for (const TJointDemand& d : demandsAtStart) {
      if (!NodeSet.IsNodeUsed(d.NodeId)) continue;
      TNode& node = GetNode(d.NodeId);
      node.JointDemandUseFlowType = d.Kind;
      PutBackJointDemandFlows(node, d.Flows);
    }
    try {
      SetAllFlowControlEquivalentMassFlowRates();
      SetAllPumpAtSetFlowRateEquivalentMassFlowRates();
      SetAllComponentEquivalentMassFlowRates();
    } catch (const EGeneralError&) {
    }
  };

  try {
    bool isolated = false;
    int isolatedNodeId = 0;
    std::string pipeText;
    CheckForIsolatedSections(isolated, isolatedNodeId, Log, pipeText);
    if (IsolatedSectionCheckRefused) {
      solved = false;
      solutionOk = false;
    } else if (isolated) {
      solved = false;
      for (const char* line : kIsolatedSectionLines) Log.Add(line);
      Log.Add(pipeText);
      for (const std::string& line : IsolatedSectionControlLines) Log.Add(line);
      Log.Add(" ");
    } else {
      if (IsMethodOfSolutionCompressibleEngine()) {
        SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
      } else {
        SetAllDemandFlowsMasterUnitToUseMassFlowUnitIfCurrentlyLiquidAndUseGasFlowUnit();
      }
      switch (method) {
        case TMethodOfSolution::LinearTheoryOnly:
          SolveNetworkLinearTheory(solved, solutionOk, Log, Prompt);
          break;
        case TMethodOfSolution::LinearTheoryThenNewton:
          PrivateLog.Clear();
          PipeLoopsMessagesOn = false;
          SolveLinearHeadingLine = 0;
          SolveNetworkLinearTheory(solved, solutionOk, PrivateLog, Prompt);
          PipeLoopsMessagesOn = true;
          if (solved && !IsStopRequested()) {
            SolveNetworkNewtonWithLinearTheoryEstimates(solved, solutionOk, Log, Prompt);
          } else if (!solved && !IsStopRequested() && !SolveUnexpectedError) {
            // What stopped the first stage is in the private log: the person
            // reads it here.
            Log.Add(" ");
            Log.Add(">>> PROBLEM:");
            Log.Add(kLinearStageFailed);
            for (std::size_t i = 0; i < PrivateLog.Count(); ++i) {
              if (i >= SolveLinearHeadingLine && i < SolveLinearHeadingLine + 3) continue;
              Log.Add(PrivateLog.Line(i));
            }
          }
          break;
        case TMethodOfSolution::EstimateDischargeNewtonOnly:
          Prompt.Information("MethodOfSolution=EstimateDischargeNewtonOnly no longer supported.\r\r");
          SolveMethodNotSupported = true;
          solved = false;
          break;
        case TMethodOfSolution::CompressibleNodeAdjust:
        case TMethodOfSolution::CompressibleFlowAdjust:
          gasSolveRan = true;
          for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
            const TNode& n = GetNode(id);
            demandsAtStart.push_back({id, n.JointDemandUseFlowType, JointDemandFlowsOf(n)});
          }
          SolveNetworkCompressible(solved, solutionOk, Log, PrivateLog, Prompt);
          break;
      }
    }

    if (SolveUnexpectedError) solved = false;
    // Pipes that a successful linear stage closed to prevent backflow wait
    // for the next stage; when none follows they come back here.
    if (IsAnyFixedControlRemoved()) SolveRestoreAfterError(Log);

    // A stop asked for during the solve ends it unsolved, whatever the stage
    // that was running when it came.
    bool stopped = IsStopRequested();
    if (stopped) {
      solved = false;
      solutionOk = false;
    }
    if (!solved && !stopped && !SolveUnexpectedError) {
      // A fixed loss that no flow meets is the cause, whatever the stages
      // made of it (a system refused as isolated was not solved at all).
      if (!isolated && !IsolatedSectionCheckRefused) {
        if (const std::optional<TFixedLossNotMet> notMet = ProveFixedLossNotMet()) {
          LogFixedLossNotMet(Log, *notMet);
          FixedLossNotMetPipeId = notMet->PipeId;
        }
        LogFrictionStepsNotMet(Log);
      }
    }
    // A stage that a calculation parameter kept from any solution names it,
    // also where the person declined to relax the balance it set.
    if (!solved && (!stopped || FlowAdjustRelaxationDeclined) && !SolveUnexpectedError) {
      LogSolveStoppedByParameters(Log);
    }

    if (solved) SolveCheckPipeLossesAreNumbers(solved, solutionOk, Log);
    if (solved) SolveCheckPressuresAboveAbsoluteZero(solutionOk, Log);

    if (solved) {
      auto start = TSolveClock::now();
      const bool okSoFar = solutionOk;
      bool checkOk = true;
      if (okSoFar && method == TMethodOfSolution::LinearTheoryThenNewton) {
        // A Newton solution that fails only on the node balance is refined
        // before it is judged, with a loop tolerance below the balance its
        // loops already hold, and again while each refinement reaches its
        // tighter balance and the solution still fails only there: the
        // verdict is that of the last solution, and waits until it is known.
        THeldVerificationOutput held;
        const std::int32_t warnings = WarningCount;
        CheckNetworkSolutionOk(held, checkOk, held);
        double tolerance_bar = ConfigOptions.CalculationParameters[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar];
        bool aboveZero = true;
        while (!checkOk && SolutionFailedOnlyOnNodeBalance) {
          tolerance_bar = FinalBalanceRefinementTolerance(
              tolerance_bar, static_cast<double>(MatrixEquations.FResultBestHeadBarAccuracy));
          if (tolerance_bar == 0) break;
          WarningCount = warnings;
          SolvePhaseTimes.Verification_s += SecondsSince(start);
          bool tighter = false;
          SolveNetworkNewtonFinalBalance(solved, tighter, tolerance_bar, Log, Prompt);
          if (IsStopRequested()) {
            stopped = true;
            solved = false;
          }
          start = TSolveClock::now();
          checkOk = false;
          held.Clear();
          if (!solved) break;
          SolveCheckPressuresAboveAbsoluteZero(aboveZero, held);
          CheckNetworkSolutionOk(held, checkOk, held);
          if (!aboveZero || !tighter) break;
        }
        if (solved) held.PassOn(Log, Prompt);
        checkOk = checkOk && aboveZero;
      } else {
        CheckNetworkSolutionOk(Log, checkOk, Prompt);
      }
      solutionOk = okSoFar && checkOk;
      if (IsMethodOfSolutionCompressibleEngine()) {
        const bool okBefore = solutionOk;
        bool compressibleOk = true;
        CheckCompressibleSolutionAfterVerification(Log, compressibleOk, Prompt);
        solutionOk = okBefore && compressibleOk;
      }
      SolvePhaseTimes.Verification_s += SecondsSince(start);
    }

    if (solutionOk) {
      if (solved) solvedSuccessful = true;
      SolveLogSummary(Log, solved, solutionOk);
    }
    if (stopped) LogCalculationStopped(Log);
    LogOneTimeMessages(Log);
  } catch (const std::exception& e) {
    // The drivers guard themselves; this covers the entry's own steps.
    NoteSolveErrorOfFlowVariable();
    if (IsAnyFixedControlRemoved()) SolveRestoreAfterError(Log);
    SolveEndOnUnexpectedError(e, solved, solutionOk, Log);
  }
  // Only a solved network can hold a valid solution.
  if (!solved) solutionOk = false;
  if (!solved) putBackSetFlows();
  SolveLoopsCopy = {};
}

// ---- Linear theory ----

void TNetwork::LogLinearTheoryNotSettled(ILogSink& Log) const {
  const TMatrixEquations& m = MatrixEquations;
  if (!m.IsBestIterateHeld()) {
    Log.Add(kLinearTheoryNoSolution);
    return;
  }
  const int column = m.BestIterateColumn;
  const int pipeId = column >= 1 && column <= NodeLinksCount ? DrawnPipeId(NodeLinks[column].PipeId) : 0;
  Log.Add(pipeId > 0 ? "Linear theory did not settle from any start value: the flow in pipe " + std::to_string(pipeId) +
                           " kept changing from pass to pass."
                     : std::string("Linear theory did not settle from any start value."));
}

void TNetwork::SolveNetworkLinearTheory(bool& solved, bool& solutionOk, ILogSink& Log, IPrompt& Prompt) {
  const TMethodOfSolution method = ConfigOptions.MethodOfSolution;
  const bool linearOnly = method == TMethodOfSolution::LinearTheoryOnly;
  const TCalculationParameters& parameters = ConfigOptions.CalculationParameters;
  TMatrixEquations& m = MatrixEquations;

  SolveDriverStart(TMethodOfSolution::LinearTheoryOnly, solved, solutionOk);
  NoteStopRequestAndClear();
  SolveLinearTheoryUnsettled = false;
  FinalPressureBalanceToleranceMaybeTooSmall = false;
  HighestPressureBalancingToleranceFinal_bar = 0;

  try {
    SortNodeLinksByPipeId();
    if (!RemoveAllFixedControls(Log, true)) {
      SolveRestoreAfterError(Log);
      return;
    }
    SolveGenerateLoops(Log, Prompt);
    SolveGenerateEquations(Log, Prompt);
    MatrixEquationsAddEquivalentLengthForFittings(m, Log);
    MatrixEquationsAddEquivalentLengthForComponents(m, Log);

    SolveLinearHeadingLine = Log.Count();
    if (linearOnly) {
      Log.Add("Solving network to approximate solution using linear convergence.");
      Log.Add(" ");
      Log.Add(
          "*** Note: The solution flow rates will be used in the Darcy-Weisbach equation to calculate an "
          "accurate pressure drop through each pipe. The resulting node pressures will be verified against "
          "all connected nodes, again using the accurate Darcy-Weisbach method. The solution obtained using "
          "linear convergence may produce a result that is not accurate enough to pass verification via the "
          "Darcy-Weisbach method.");
    } else if (method == TMethodOfSolution::LinearTheoryThenNewton) {
      Log.Add("Solving network to accurate solution using Newton convergence.");
      Log.Add(" ");
      Log.Add("First find initial approximate solution using linear convergence.");
    }

    m.LinearTheoryFlowBalanceStopAdjustKgPerSec = parameters[LinearTheoryFlowBalanceStopAdjustKgPerSec];
    m.LinearTheoryFlowBalanceStopRatioKgPerSec = parameters[LinearTheoryFlowBalanceStopRatioKgPerSec];
    bool attemptSolved = false;
    m.ClearBestIterate();
    m.KeepBestIterate = true;
    // A first stage of the Newton method that has not settled after its
    // first passes asks, once, whether some BPV must close: then no
    // solution can be accepted, and the stage ends there with that reason.
    std::optional<TBpvMustClose> mustClose;
    bool mustCloseTried = false;
    if (method == TMethodOfSolution::LinearTheoryThenNewton) {
      m.LinearTheoryUnsettledCheck = [&] {
        if (!mustCloseTried) {
          mustCloseTried = true;
          mustClose = ProveBpvMustClose();
        }
        return mustClose.has_value();
      };
    }
    struct TForgetCheck {
      TMatrixEquations& m;
      ~TForgetCheck() { m.LinearTheoryUnsettledCheck = nullptr; }
    } forgetCheck{m};
    bool stopped = false;
    for (const double startValue : kLinearTheoryStartValues) {
      if (attemptSolved && !IsNegativeFlowInAnyPipeWithPump()) break;
      LinearTheoryUnityStartValue = startValue;
      SolveLinearTheoryIteration(attemptSolved, Log, startValue);
      stopped = m.LinearTheoryStopped;
      if (stopped) break;
      if (attemptSolved) SolveWriteBack(Log);
    }
    m.LinearTheoryUnsettledCheck = nullptr;
    m.KeepBestIterate = false;
    solved = attemptSolved && !stopped;

    // No start value settled. Where a pipe's flow sits in the critical band
    // just above 1.25 times the laminar limit, the loss exponent that linear
    // theory fits between 0.8 and 1.2 times the flow exceeds 4, and each pass
    // then overshoots that flow by more than the averaging takes back: the
    // flows swing about the solution for good. Newton's refinement needs no
    // settled start; it goes on from the flows nearest to settling.
    bool unsettled = false;
    if (stopped && mustClose) {
      const TPipe& valvePipe = GetPipe(mustClose->ValvePipeId);
      LogBpvMustClose(Log, mustClose->ValvePipeId,
                      ValvePressureText(valvePipe, valvePipe.FlowControl.RegulatedPressure_Bar_g));
      Log.Add(kBpvMustCloseShown + ValvePressureText(valvePipe, mustClose->InletBound_bar_g) +
              ", so no solution holds the valve open.");
    } else if (!solved) {
      LogLinearTheoryNotSettled(Log);
      if (method == TMethodOfSolution::LinearTheoryThenNewton && m.RestoreBestIterate()) {
        Log.Add(kNewtonFromUnsettledFlows);
        if (SolveLog != nullptr && SolveLog != &Log) {
          LogLinearTheoryNotSettled(*SolveLog);
          SolveLog->Add(kNewtonFromUnsettledFlows);
        }
        SolveWriteBack(Log);
        solved = unsettled = true;
        SolveLinearTheoryUnsettled = true;
      } else if (linearOnly) {
        NoteFrictionStepsAfterLinearTheory(Prompt);
        // A flow settles when its change from one pass to the next is
        // within either stop value: with both at nothing none does.
        const std::initializer_list<TCalculationParameter> stops = {LinearTheoryFlowBalanceStopAdjustKgPerSec,
                                                                    LinearTheoryFlowBalanceStopRatioKgPerSec};
        if (m.IsBestIterateHeld() &&
            std::all_of(stops.begin(), stops.end(), [&](auto p) { return IsCalculationParameterAtZero(p); })) {
          NoteParametersAtZero(stops);
        }
      }
    }

    if (solved && !unsettled) {
      for (int round = 0; round < 2 && solved; ++round) {
        SolveWriteBack(Log);
        CheckNetworkForNegativeFlowsInPumpsPrvsBpvs(solved, Log);
        CheckNetworkForNegativeFlowsPreventBackflow(solved, Log, Prompt);
      }
      if (linearOnly && solved) ReverseAnyNegativeFlowPipesForFinalSolution(solved, Log, Prompt);
      if (solved) SolveWriteBack(Log);
    }

    RestoreAllNodeLinksForPipesWithFlowControl(Log);
    RestoreAllNodeLinksForPipesWithPumpsAtSetFlowRate(Log);
    if (!solved && NodeLinksPreventBackflowCount > 0) {
      Log.Add(" ");
      Log.Add("System cannot be solved when backflow is prevented in these pipes:");
    }
    if (linearOnly) RestoreAllNodeLinksForPreventBackflow(Log);
    SortNodeLinksByPipeId();

    const bool stageSolved = solved;
    if (solved) {
      SetFlowControlPressureLosses(solved, Log);
      SetPumpsSetFlowRatePressureLosses(solved, Log);
      if (linearOnly) {
        SetResultsColorItemMinMaxValues();
        const auto start = TSolveClock::now();
        CheckNetworkSolutionOk(Log, solutionOk, Prompt);
        SolvePhaseTimes.Verification_s += SecondsSince(start);
        if (!solved) solutionOk = false;
        SolveLogSummary(Log, solved, solutionOk);
      } else {
        solutionOk = true;
      }
    }

    if (!solved) RestoreAllNodeLinksForPreventBackflow(Log);
    // An orifice is sized from the final solution only: a stage that a
    // Newton refinement follows leaves it as it was, so that a failure of
    // that refinement finds it unchanged.
    RestoreAllOrificesWithSetFlowFromFCVs(solved && linearOnly);
    SortNodeLinksByPipeId();
    // The control checks do not stop a following stage: it checks them again.
    if (!linearOnly) solved = stageSolved;
  } catch (const std::exception& e) {
    NoteSolveErrorOfFlowVariable();
    SolveRestoreAfterError(Log);
    SolveEndOnUnexpectedError(e, solved, solutionOk, Log);
  }
}

// ---- Newton from linear-theory estimates ----

void TNetwork::SolveNetworkNewtonWithLinearTheoryEstimates(bool& solved, bool& solutionOk, ILogSink& Log,
                                                           IPrompt& Prompt) {
  const TCalculationParameters& parameters = ConfigOptions.CalculationParameters;
  TMatrixEquations& m = MatrixEquations;
  const TUnit massFlowUnit = ConfigOptions.UnitOfMassFlow;
  const TUnit headUnit = ConfigOptions.UnitOfSurfacePressure;

  SolveDriverStart(TMethodOfSolution::LinearTheoryThenNewton, solved, solutionOk);
  NoteStopRequestAndClear();
  FinalPressureBalanceToleranceMaybeTooSmall = false;
  HighestPressureBalancingToleranceFinal_bar = 0;

  try {
    SortNodeLinksByPipeId();
    if (!RemoveAllFixedControls(Log, true)) {
      SolveRestoreAfterError(Log);
      return;
    }
    SolveGenerateLoops(Log, Prompt);
    m.IterationCountTotal += 1;
    CalculatingString = "Solving Network Equations...";
    LetMessagesThrough();
    SolveGenerateEquations(Log, Prompt);
    LetMessagesThrough();

    // Where linear theory did not settle, no linear solution was found: the
    // flows refined are those that came nearest to settling.
    const char* refining = std::exchange(SolveLinearTheoryUnsettled, false) ? kRefiningUnsettled : kRefining;
    Log.Add(" ");
    Log.Add(refining);
    CalculatingString = refining;
    LetMessagesThrough();
    m.MinHeadTermsAccuracy_bar = parameters[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar];
    const double initialMultiplier = parameters[NewtonDarcyFromLinearDeltaMultiperInitial];
    const double finalMultiplier = parameters[NewtonDarcyFromLinearDeltaMultiperFinal];
    m.MaxNewtonIterations = IterationCountParameter(parameters[NewtonDarcyFromLinearMaxIterationsInitial]);

    // Pass 1 from the linear-theory flows.
    m.ClearBestIterate();
    m.KeepBestIterate = true;
    NodeLinksSave();
    m.SaveQkgsVariablesLinearTheory();
    m.NewtonIterationDeltaMultiplier = initialMultiplier;
    SolveNewtonIteration(solved, Log, TMatrixCalculationMethod::MatrixCalculationMethodDarcy);
    if (!solved) m.LogAccuracyAgainstTolerances(Log, massFlowUnit, headUnit);
    LetMessagesThrough();

    // Every pass starts from the same flows: a pass with the step and the
    // iteration limit of an earlier one that failed with every sparse solve
    // made repeats it to the bit (the sole state it could take from the
    // passes before is the corrections a failed solve reuses), so it fails
    // the same way and is not run again.
    struct TPassOutcome {
      double Multiplier;
      std::int32_t MaxIterations;
      std::int32_t IterationCount;
      long double BestFlow, BestHead;
    };
    std::vector<TPassOutcome> failedPasses;
    const auto noteFailedPass = [&] {
      if (solved || m.FailedSparseSolves != 0) return;
      failedPasses.push_back({m.NewtonIterationDeltaMultiplier, m.MaxNewtonIterations, m.IterationCount,
                              m.FResultBestFlowKgsAccuracy, m.FResultBestHeadBarAccuracy});
    };
    noteFailedPass();

    // Passes 2 to 4 start from the linear-theory flows again with another step.
    struct TPass {
      const char* Title;
      double Multiplier;
      int PreviousDecimals;
      int NewDecimals;
    };
    const TPass passes[] = {
        {"First pass failed to converge to accurate solution. Continue refining...", finalMultiplier, 2, 10},
        {"Second pass failed to converge to accurate solution. Continue refining...",
         (initialMultiplier + finalMultiplier) / 4, 10, 10},
        {"Third pass failed to converge to accurate solution. Continue refining...", finalMultiplier, 2, 2},
    };
    for (const TPass& pass : passes) {
      if (solved) break;
      CalculatingString = pass.Title;
      LetMessagesThrough();
      Log.Add(kOutsideTolerance + FormatValue(pass.PreviousDecimals, m.NewtonIterationDeltaMultiplier) + " over " +
              std::to_string(m.IterationCount) + " iterations)");
      m.ClearBestAccuracyFound();
      m.NewtonIterationDeltaMultiplier = pass.Multiplier;
      m.MaxNewtonIterations = IterationCountParameter(parameters[NewtonDarcyFromLinearMaxIterationsFinal]);
      Log.Add("Set Delta Multiplier to " + FormatValue(pass.NewDecimals, pass.Multiplier));
      NodeLinksRestore();
      m.RestoreQkgsVariablesLinearTheory();
      const auto repeated = std::find_if(failedPasses.begin(), failedPasses.end(), [&](const TPassOutcome& p) {
        return p.Multiplier == m.NewtonIterationDeltaMultiplier && p.MaxIterations == m.MaxNewtonIterations;
      });
      if (repeated != failedPasses.end()) {
        solved = false;
        m.IterationCount = repeated->IterationCount;
        m.FResultBestFlowKgsAccuracy = repeated->BestFlow;
        m.FResultBestHeadBarAccuracy = repeated->BestHead;
      } else {
        SolveNewtonIteration(solved, Log, TMatrixCalculationMethod::MatrixCalculationMethodDarcy);
        noteFailedPass();
      }
      if (!solved) m.LogAccuracyAgainstTolerances(Log, massFlowUnit, headUnit);
      LetMessagesThrough();
    }
    m.KeepBestIterate = false;
    if (!solved) {
      CalculatingString = "Final pass failed to converge to accurate solution.";
      Log.Add(kOutsideTolerance + FormatValue(2, m.NewtonIterationDeltaMultiplier) + " over " +
              std::to_string(m.IterationCount) + " iterations)");
      m.ClearBestAccuracyFound();
      // The damped passes stall where a pipe's flow sits on a step of its
      // friction factor: Newton's method with a line search goes on from
      // the closest flows they reached.
      Log.Add(kLineSearchContinues);
      CalculatingString = kLineSearchContinues;
      LetMessagesThrough();
      NodeLinksRestore();
      std::string reason;
      SolveNewtonLineSearch(solved, Log, reason);
      if (!solved) {
        Log.Add(reason);
        m.LogAccuracyAgainstTolerances(Log, massFlowUnit, headUnit);
        const long double loops_bar = m.FResultBestHeadBarAccuracy;
        const bool loopsNotBalanced = loops_bar > m.MinHeadTermsAccuracy_bar;
        m.ClearBestAccuracyFound();
        Log.Add("Failed to converge from linear solution start values.");
        // A loop balance at nothing is never met; one the person set tighter
        // than its default stopped the refinement where the loops reached
        // what the default allows.
        const TCalculationParameter loopBalance = NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar;
        if (loopsNotBalanced && loops_bar <= CalculationParameterDefault(loopBalance)) {
          NoteParameterStop(loopBalance, TParameterStop::BalanceNotMet);
        } else if (loopsNotBalanced) {
          NoteParametersAtZero({loopBalance});
        }
      }
    }

    SolveNewtonDriverEnd(solved, Log, Prompt);
  } catch (const std::exception& e) {
    NoteSolveErrorOfFlowVariable();
    SolveRestoreAfterError(Log);
    SolveEndOnUnexpectedError(e, solved, solutionOk, Log);
  }
}

// The end of a Newton driver: the flows written back and checked, the
// negative flows turned, the fixed controls put back with their losses.
void TNetwork::SolveNewtonDriverEnd(bool& solved, ILogSink& Log, IPrompt& Prompt) {
  TMatrixEquations& m = MatrixEquations;
  const TUnit massFlowUnit = ConfigOptions.UnitOfMassFlow;
  const TUnit headUnit = ConfigOptions.UnitOfSurfacePressure;
  if (solved) {
    SolveWriteBack(Log);
    CheckNetworkForNegativeFlowsInPumpsPrvsBpvs(solved, Log);
    CheckNetworkForNegativeFlowsPreventBackflow(solved, Log, Prompt);
    if (solved) {
      CalculatingString = "Found accurate solution.";
      Log.Add("Final solution iterations: " + std::to_string(m.IterationCount));
      m.LogBestAccuracyFound(Log, massFlowUnit, headUnit);
    }
    LetMessagesThrough();
    if (solved) {
      ReverseAnyNegativeFlowPipesForFinalSolution(solved, Log, Prompt);
      SolveWriteBack(Log);
    }
  }

  RestoreAllNodeLinksForPipesWithFlowControl(Log);
  RestoreAllNodeLinksForPipesWithPumpsAtSetFlowRate(Log);
  RestoreAllNodeLinksForPreventBackflow(Log);
  SortNodeLinksByPipeId();
  if (solved) {
    SetFlowControlPressureLosses(solved, Log);
    SetPumpsSetFlowRatePressureLosses(solved, Log);
  }
  RestoreAllOrificesWithSetFlowFromFCVs(solved);
  SortNodeLinksByPipeId();
}

// ---- The final balance ----

double TNetwork::FinalBalanceRefinementTolerance(double Previous_bar, double Reached_bar) {
  // Below the smallest normal double a tenth no longer holds its digits.
  constexpr double kSmallestTolerance_bar = 1e-300;
  if (!(Reached_bar > 0) || !std::isfinite(Reached_bar)) return 0;
  double tolerance_bar = Previous_bar / 10;
  while (tolerance_bar >= Reached_bar && tolerance_bar >= kSmallestTolerance_bar) tolerance_bar /= 10;
  return tolerance_bar >= kSmallestTolerance_bar ? tolerance_bar : 0;
}

// The Newton refinement continued from the solution it found (the flows the
// pipes hold) with a tighter loop tolerance, for a solution whose loops
// balance within their tolerance but whose pipes, taken one by one, do not
// all balance their end nodes within the final node tolerance: the node
// pressures are carried out from the tanks pipe by pipe, and the small
// imbalances of the loops add up along the way.
void TNetwork::SolveNetworkNewtonFinalBalance(bool& solved, bool& Tighter, double Tolerance_bar, ILogSink& Log,
                                              IPrompt& Prompt) {
  const TCalculationParameters& parameters = ConfigOptions.CalculationParameters;
  TMatrixEquations& m = MatrixEquations;
  solved = false;
  Tighter = false;
  solvedSuccessful = false;
  NoteStopRequestAndClear();
  FinalPressureBalanceToleranceMaybeTooSmall = false;
  HighestPressureBalancingToleranceFinal_bar = 0;

  try {
    const double tolerance_bar = Tolerance_bar;
    const TPressureDifference shown =
        PressureDifferenceInUnit(tolerance_bar, ConfigOptions.UnitOfSurfacePressure, ZoneFluid(1).density_kgs_m3);
    Log.Add(" ");
    Log.Add(kFinalBalanceRefining);
    Log.Add("Refining with the loop balance tolerance set to " + ImbalanceText(shown.Value, 8) + " " +
            GetUnitDisplayNameNoSuffix(shown.Unit));
    CalculatingString = kFinalBalanceRefining;
    LetMessagesThrough();

    SortNodeLinksByPipeId();
    if (!RemoveAllFixedControls(Log, true)) {
      SolveRestoreAfterError(Log);
      return;
    }
    SolveGenerateLoops(Log, Prompt);
    SolveGenerateEquations(Log, Prompt);
    LetMessagesThrough();

    m.MinHeadTermsAccuracy_bar = tolerance_bar;
    m.MaxNewtonIterations = IterationCountParameter(parameters[NewtonDarcyFromLinearMaxIterationsInitial]);
    m.NewtonIterationDeltaMultiplier = parameters[NewtonDarcyFromLinearDeltaMultiperInitial];
    NodeLinksSave();
    m.SaveQkgsVariablesLinearTheory();
    m.ClearBestIterate();
    m.KeepBestIterate = true;
    SolveNewtonIteration(solved, Log, TMatrixCalculationMethod::MatrixCalculationMethodDarcy);
    m.KeepBestIterate = false;
    LetMessagesThrough();
    if (!solved) {
      // As in the refinement passes, a damped iteration that stalls on a
      // step of some pipe's friction factor is continued with a line search.
      Log.Add(kLineSearchContinues);
      CalculatingString = kLineSearchContinues;
      LetMessagesThrough();
      std::string reason;
      SolveNewtonLineSearch(solved, Log, reason);
      if (!solved) Log.Add(reason);
    }
    Tighter = solved;
    if (!solved) {
      // The tighter balance was not reached within the iteration limit: the
      // flows reached stand when they keep the loop tolerance of the
      // refinement, else the solution found before does.
      Log.Add(kFinalBalanceNotReached);
      m.MinHeadTermsAccuracy_bar = parameters[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar];
      bool success = true;
      bool accurate = false;
      long double size = 0;
      m.CalculateQm3sVariables();
      m.CalculateAndCheckFAccurate(success, accurate, size);
      if (!success || !accurate) {
        NodeLinksRestore();
        m.RestoreQkgsVariablesLinearTheory();
        m.CalculateQm3sVariables();
        m.CalculateAndCheckFAccurate(success, accurate, size);
        m.IterationCount = 1;
      }
      solved = true;
    }
    SolveNewtonDriverEnd(solved, Log, Prompt);
  } catch (const std::exception& e) {
    NoteSolveErrorOfFlowVariable();
    SolveRestoreAfterError(Log);
    bool unused = false;
    SolveEndOnUnexpectedError(e, solved, unused, Log);
  }
}

}  // namespace corvane
