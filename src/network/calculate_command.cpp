/*
 * Runs one Calculate command from the first refusals to the final outcome. RunCalculateCommand
 * wraps RunCalculateSteps and turns an exception into a not-solved result. The steps refuse mixed
 * fluids and unacceptable item values, prepare the network's flow values, run the shared checks,
 * solve, and then settle the outcome. ReconcileMethodOfSolutionWithFluids and LogCalculationEngine
 * are reached through hooks, so they run in the middle of RunCalculateChecks. The network and its
 * ConfigOptions are shared state changed in place, and the code here does not roll them back after
 * a refusal or failure.
 */
#include "network/calculate_command.h"

#include <exception>
#include <stdexcept>

#include "engineering/constants.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/calculate_checks.h"
#include "network/item_value_checks.h"

namespace corvane {
namespace {

// The program's column workers serve the network for one command.
class TColumnWorkersForSolve {
 public:
  // Remembers the workers the network had before replacing them. A null Workers leaves the
  // network's own in place.
  TColumnWorkersForSolve(TNetwork& Network, IColumnWorkers* Workers)
      : network_(Network), before_(Network.GetColumnWorkers()) {
    if (Workers != nullptr) network_.SetColumnWorkers(Workers);
  }
  // Puts the earlier workers back on a normal return and when an exception unwinds the solve, so
  // the network does not keep a pointer meant for one command.
  ~TColumnWorkersForSolve() { network_.SetColumnWorkers(before_); }
  // A copy would restore the workers a second time, at the end of its own lifetime.
  TColumnWorkersForSolve(const TColumnWorkersForSolve&) = delete;
  TColumnWorkersForSolve& operator=(const TColumnWorkersForSolve&) = delete;

 private:
  // Held by reference, so the network must outlive this object.
  TNetwork& network_;
  IColumnWorkers* before_;
};

std::string PressureLossUnitNotice(TUnit oldUnit, TUnit newUnit) {
  const std::string oldName = GetUnitDisplayNameNoSuffix(oldUnit);
  const std::string newName = GetUnitDisplayNameNoSuffix(newUnit);
  return std::string("Configuration Options => Units:\r\rPressure Loss is set to show in ") + oldName + "." + "\r\r" +
         "This will be updated to show in " + newName + "." + "\r\r" + "Note:" + "\r\r" +
         "Pressure loss for a gas system, when reported in " + oldName + "\r" +
         "would refer to the pressure loss in terms of height of the fluid" + "\r" +
         "at the specified fluid zone density, but actual density of the gas" + "\r" +
         "will vary throughout the system, therefore it is better to report" + "\r" +
         "pressure loss in a none relative and consistent unit." + "\r\r";
}

}  // namespace

namespace {

// The Calculate command's steps; an error they raise passes on.
TCalculateResult RunCalculateSteps(TNetwork& Network, const TProgramTables& Tables, IPrompt& Prompt, ILogSink& Log,
                                   ILogSink& PrivateLog, IMessagePump* MessagePump, const TCalculateOptions& Options,
                                   bool& InSolve) {
  TCalculateResult result;
  // The override is written to the network's options and stays there after the command. It also
  // suppresses the offer of a compressible method below, but a compressible override on a network
  // that is not all gas is still replaced during reconciliation.
  if (Options.MethodOfSolution) Network.ConfigOptions.MethodOfSolution = *Options.MethodOfSolution;

  if (!IsSingleKindOfFluid(Network)) {
    Prompt.Information(kMixedFluidsRefusal);
    result.MessageString = kMixedFluidsRefusal;
    return result;
  }

  // Values that no entry takes (a file may hold a density of zero, a pump
  // curve whose flows fall, a node a million kilometres up) are refused
  // before anything is worked out from them, or corrected: the refusal names
  // the real cause.
  CheckItemValues(Network, [&](int PipeId, int NodeId, const std::string& Message) {
    // The message doubles as the signal: if it is still empty after the call, no value was refused
    // and the command goes on.
    result.MessageString = Message;
    result.ZoomToPipeId = PipeId;
    result.ZoomToNodeId = NodeId;
  });
  if (!result.MessageString.empty()) {
    Prompt.Information(result.MessageString);
    return result;
  }

  // Must precede the checks and the solve, which work on the flow values and standard conditions
  // set here.
  PrepareNetworkForCalculate(Network);
  TCalculateCheckHooks hooks;
  hooks.ShowPipe = Options.ShowPipe;
  // The hooks capture locals by reference. That works because RunCalculateChecks runs them before
  // it returns, while result is still in scope.
  hooks.ReconcileMethodOfSolution = [&] {
    result.MethodOfSolutionChanged =
        ReconcileMethodOfSolutionWithFluids(Network, Prompt, !Options.MethodOfSolution.has_value());
  };
  hooks.BeforeVolumeFlowNotices = [&] {
    if (Options.AfterSystemCheck) Options.AfterSystemCheck();
    LogCalculationEngine(Network, Log);
  };
  const TCalculateChecksResult checks =
      RunCalculateChecks(Network, Tables.PipeNominalSizeSet, Tables.FittingsCatalogue, Tables.PipeTablesFolder, Prompt,
                         Log, hooks, Options.ChecksAndCorrections);
  if (!checks.NetworkOk) {
    // RunCalculateChecks has already shown this message, so it is passed on without a second
    // prompt.
    result.MessageString = checks.MessageString;
    result.ZoomToPipeId = checks.ZoomToPipeId;
    result.ZoomToNodeId = checks.ZoomToNodeId;
    return result;
  }

  LogStartCalculations(Network, Log);
  // Set before BeforeSolve runs, so an error raised there or in the solve still leads
  // RunCalculateCommand to call AfterSolve.
  InSolve = true;
  if (Options.BeforeSolve) Options.BeforeSolve();
  if (MessagePump != nullptr) Network.SetMessagePump(MessagePump);
  PrivateLog.Clear();
  bool solved = false;
  bool solutionOk = false;
  // Drops the flag left by an earlier solve before the new one starts.
  Network.solvedSuccessful = false;
  // Lives until this function returns, so the result checks below also run with these workers.
  const TColumnWorkersForSolve workers(Network, Options.ColumnWorkers);
  if (Options.Solve) {
    Options.Solve(Network, solved, solutionOk, Log, PrivateLog, Prompt);
  } else {
    Network.SolveNetwork(solved, solutionOk, Log, PrivateLog, Prompt);
  }
  // Cleared before AfterSolve is called, so an error raised by AfterSolve itself does not make the
  // error path call it again.
  InSolve = false;
  if (Options.AfterSolve) Options.AfterSolve();
  const bool stopped = Network.IsStopRequested();
  if (solved && !solutionOk) {
    // A solution that was found but is not valid counts as solved unless the callback declines it;
    // without a callback it is kept. If the callback returns false, solved and ShowInvalid both
    // become false and the outcome is NotSolved, or Stopped if a stop was requested.
    solved = !Options.ViewInvalidSolution || Options.ViewInvalidSolution();
    result.ShowInvalid = solved;
  }
  if (solved) {
    Log.Add(" ");
  } else {
    LogNetworkNotSolved(Network, Log);
  }
  // Gets solved as it stands after the decision above, so a declined solution is checked as an
  // unsolved network.
  Network.CheckResults(Log, solved, Network.WarningCount);
  result.Solved = solved;
  result.SolutionOk = solutionOk;
  if (!solved) {
    result.ShowInvalid = false;
    result.Outcome = stopped ? TCalculateOutcome::Stopped : TCalculateOutcome::NotSolved;
    // A solve that an error ended names where it arose.
    if (Network.IsSolveEndedByUnexpectedError()) {
      result.ZoomToPipeId = Network.SolveEndedByErrorAt().PipeId;
      result.ZoomToNodeId = Network.SolveEndedByErrorAt().NodeId;
    }
  } else {
    // Reached with solutionOk false when an invalid solution was kept for viewing.
    result.Outcome = solutionOk ? TCalculateOutcome::Solved : TCalculateOutcome::SolvedNotValid;
  }
  return result;
}

}  // namespace

TCalculateResult RunCalculateCommand(TNetwork& Network, const TProgramTables& Tables, IPrompt& Prompt, ILogSink& Log,
                                     ILogSink& PrivateLog, IMessagePump* MessagePump,
                                     const TCalculateOptions& Options) {
  // Declared outside the try block so that the handlers can still read how far the steps had got.
  bool inSolve = false;
  // An error raised by any step ends the command not solved, with the node or
  // pipe it arose at named where known; it never reaches the caller.
  const auto endOnError = [&](const std::exception& error) {
    // Pairs AfterSolve with the BeforeSolve stage when the solve was cut short. A standard
    // exception from it is dropped so that the first error is the one reported.
    if (inSolve && Options.AfterSolve) {
      try {
        Options.AfterSolve();
      } catch (const std::exception&) {
      }
    }
    // Comes before the ids are read below, so that they are taken after the network has handled
    // this error.
    Network.EndCalculateOnError(error, Log, PrivateLog);
    // Starts from a fresh result, so values the steps had gathered before the error are not
    // returned.
    TCalculateResult result;
    result.Outcome = TCalculateOutcome::NotSolved;
    result.ZoomToPipeId = Network.SolveEndedByErrorAt().PipeId;
    result.ZoomToNodeId = Network.SolveEndedByErrorAt().NodeId;
    return result;
  };
  try {
    return RunCalculateSteps(Network, Tables, Prompt, Log, PrivateLog, MessagePump, Options, inSolve);
  } catch (const std::exception& error) {
    return endOnError(error);
  } catch (...) {
    return endOnError(std::runtime_error("Unknown error"));
  }
}

// Brings the network's derived flow data into line with its current options and fluids. The
// standard conditions are passed in as network fields to be filled for the chosen gas flow model,
// then the demand units are settled, and the equivalent mass flow rates come last.
void PrepareNetworkForCalculate(TNetwork& Network) {
  GetGasModelStdConditions(Network.ConfigOptions.GasFlowTemperaturePressureModel, Network.GasModel_Std_Temp_degrees_k,
                           Network.GasModel_Std_Pressure_Pa_a);
  Network.SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
  Network.SetAllDemandFlowsMasterUnitToUseMassFlowUnitIfCurrentlyLiquidAndUseGasFlowUnit();
  Network.SetAllComponentEquivalentMassFlowRates();
  Network.SetAllFlowControlEquivalentMassFlowRates();
  Network.SetAllPumpAtSetFlowRateEquivalentMassFlowRates();
  Network.SetEquivalentMassFlowRateFromVolumeFlowForAllPumpPoints();
}

// A network that mixes gas and liquid passes neither test, which makes RunCalculateSteps refuse
// it.
bool IsSingleKindOfFluid(const TNetwork& Network) { return Network.IsAllLiquidSystem() || Network.IsAllGasSystem(); }

// Makes the solution method, flow labels and pressure-loss unit fit the fluids. Some changes are
// imposed with a notice, while the move to a compressible method needs a Yes. The method on entry
// is kept for comparison at the end.
bool ReconcileMethodOfSolutionWithFluids(TNetwork& Network, IPrompt& Prompt, bool OfferCompressible) {
  TConfigOptions& options = Network.ConfigOptions;
  const TMethodOfSolution method = options.MethodOfSolution;
  const bool allGas = Network.IsAllGasSystem();

  // A compressible method needs gas throughout, so it is replaced without a choice. The flow
  // labels are switched here as well, which keeps the liquid label notice further down from
  // following this warning.
  if (!allGas && Network.IsMethodOfSolutionCompressibleEngine()) {
    Prompt.Warning(kNotAllGasesForCompressibleWarning);
    options.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
    options.MethodOfCalculationNonCompressible = TMethodOfCalculationNonCompressible::DarcyWeisbachEquation;
    options.ShowPipeFlowRate = true;
    options.ShowPipeGasFlowRate = false;
  }

  Network.SetAllTankLiquidLevelsEqualZeroWhereFluidIsGas();

  // The prompt is the last operand, so the question is asked when the other three conditions hold.
  // A Yes also clears ShowPipeFlowRate, and the gas label notice below is then skipped.
  if (allGas && OfferCompressible && !Network.IsMethodOfSolutionCompressibleEngine() &&
      Prompt.YesNo(kUseCompressibleQuestion)) {
    options.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
    options.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation;
    options.GasSystemCheckFinalNodeBalanceUsePercent = true;
    options.ShowPipeFlowRate = false;
    options.ShowPipeMassFlowRate = false;
    options.ShowPipeGasFlowRate = true;
  }

  // Still applies when the offer was declined or not made, or when the method was compressible
  // already but the labels showed the other flow rate.
  if (allGas && options.ShowPipeFlowRate) {
    Prompt.Information(kGasFlowLabelNotice);
    options.ShowPipeFlowRate = false;
    options.ShowPipeMassFlowRate = false;
    options.ShowPipeGasFlowRate = true;
  }
  if (!allGas && options.ShowPipeGasFlowRate) {
    Prompt.Information(kLiquidFlowLabelNotice);
    options.ShowPipeFlowRate = true;
    options.ShowPipeMassFlowRate = false;
    options.ShowPipeGasFlowRate = false;
  }

  if (allGas && IsFluidHeadUnit(options.UnitOfPressureLoss)) {
    const TUnit oldUnit = options.UnitOfPressureLoss;
    // A metric head unit becomes unt_Bar_G and a head unit that is not metric becomes unt_Psi_G,
    // so the new unit stays in the same family.
    const TUnit newUnit = IsMetricUnit(oldUnit) ? unt_Bar_G : unt_Psi_G;
    Prompt.Information(PressureLossUnitNotice(oldUnit, newUnit));
    options.UnitOfPressureLoss = newUnit;
  }
  // Reports a change of method alone: if just the labels or the pressure-loss unit were altered,
  // the result is false.
  return options.MethodOfSolution != method;
}

// In a Calculate run this comes after the reconciliation hook, so the lines name the method that
// will be used and not the one first configured.
void LogCalculationEngine(const TNetwork& Network, ILogSink& Log) {
  Log.Add(" ");
  Log.Add("Calculation Engine:");
  Log.Add("Method of Solution: " + Network.GetMethodOfSolutionString());
  Log.Add("Method of Calculation: " + Network.GetMethodOfCalculationString());
  Log.Add("Friction Model: " + Network.GetFrictionModelString());
  if (Network.IsMethodOfSolutionCompressibleEngine()) {
    Log.Add("Compressibility Model: " + Network.GetCompressibilityModelString());
    // The note is for real-gas models, where a compressibility factor is applied on top of
    // ideal-gas fluid data; the ideal gas model skips it.
    if (Network.ConfigOptions.ZCompressibilityModel != TZCompressibilityModel::IdealGasLawModel) {
      Log.Add(" ");
      Log.Add("Note:");
      Log.Add("Fluid data should be defined using ideal gas law.");
      Log.Add("Compressibility factor will be applied during calculations.");
    }
  }
  Log.Add(" ");
  Log.Add(" ");
}

// Written in one go before the solve begins, so the lines about generating and solving equations
// announce the work and do not track its progress.
void LogStartCalculations(const TNetwork& Network, ILogSink& Log) {
  Log.Add("Start Calculations");
  TNetwork::LogAddBreakLine(Log);
  Network.LogAddMethodOfSolution(Log);
  Log.Add("Generating Network equations...");
  Log.Add("Solving Network equations...");
  Log.Add(" ");
}

// Also used when a solution was found but declined as invalid, since RunCalculateSteps clears
// solved in that case.
void LogNetworkNotSolved(const TNetwork& Network, ILogSink& Log) {
  Log.Add(" ");
  Log.Add("Network was not solved.");
  Log.Add(" ");
  Log.Add(Network.NotSolvedCauseLine());
  Network.LogFixedLossesBeyondReach(Log);
  // The long advice on tolerances and discharge velocity estimates is added when the network has
  // raised this flag, so other failures keep a short log.
  if (Network.FinalPressureBalanceToleranceMaybeTooSmall) {
    Log.Add(" ");
    Log.Add("Final Pressure balance tolerance may be too small for this system to be solved.");
    Log.Add(" ");
    Log.Add(
        "NOTE: It is not normally necessary to adjust the configuration options related to the system "
        "calculations, however in a very finely balanced system, it may be necessary to do so.");
    Log.Add(" ");
    Log.Add("Adjusting the final pressure balance tolerance under calculations options:");
    Log.Add(
        "If a solution can be found with a larger final pressure balance tolerance then note the velocity at "
        "several discharge points and reconfigure the minimum and maximum discharge estimates that are specified "
        "under calculations options (such that these bound the range of discharge velocities found in the less "
        "accurate solution). Specifying a shorter range for the minimum and maximum discharge velocity estimates "
        "(provided the range bounds the final solution) may allow the program to converge to an accurate "
        "solution for the original lower final pressure balance tolerance (or some suitable tolerance that "
        "provides for a sufficiently accurate solution.");
  }
  Log.Add(" ");
}

}  // namespace corvane
