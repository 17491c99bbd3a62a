// The calculation parameters that keep a solve from a solution: a balance
// tolerance the Calculations tab shows as zero, which the arithmetic of the
// solve seldom meets, a step multiplier it shows as zero, which leaves every
// adjustment at nothing, a count of iterations or recalculations below 1, and
// both stop values of linear theory's settle test at zero, which no flow meets;
// and those the person set stricter than their defaults where the stage
// stopped on them: a balance not met, a stop pressure the adjustments fell to
// first, iterations or recalculations that ran out, a step multiplier that
// scales every adjustment. The Calculations tab takes them all (zero is a
// value it offers), so they reach the solve; a stage that ends without a
// solution notes those of its own that stopped it, and a solve that ends not
// solved names them, their values and what the stage reached.

#include <algorithm>
#include <string>

#include "engineering/constants.h"
#include "engineering/number_format.h"
#include "network/item_value_checks.h"
#include "network/network.h"
#include "network/solve_support.h"
#include "network/value_check_texts.h"

namespace corvane {
namespace {

// The Calculations tab shows a parameter with 12 decimals: below this it
// shows zero.
constexpr double kSmallestParameterShownAboveZero = 0.5e-12;
// The Calculations tab cuts a parameter's text to this many characters.
constexpr std::size_t kParameterTextCharacters = 20;

enum class TSolveParameterKind { Tolerance, Count, Multiplier, StopPressure, SettleStop };

TSolveParameterKind SolveParameterKind(TCalculationParameter parameter) {
  switch (parameter) {
    case NewtonDarcyFromLinearMaxIterationsInitial:
    case NewtonDarcyFromLinearMaxIterationsFinal:
    case CompressibleNodeAdjustMaxIterationsFinal:
    case CompressibleNodeAdjustMaxFullSystemRecalculations:
    case CompressibleFlowAdjustMaxIterationsFinal:
    case CompressibleFlowAdjustMaxFullSystemRecalculations:
      return TSolveParameterKind::Count;
    case NewtonDarcyFromLinearDeltaMultiperInitial:
    case NewtonDarcyFromLinearDeltaMultiperFinal:
    case CompressibleNodeAdjustDeltaMultiperFinal:
    case CompressibleFlowAdjustDeltaMultiperFinal:
      return TSolveParameterKind::Multiplier;
    case CompressibleNodeAdjustStopAdjustPBar:
      return TSolveParameterKind::StopPressure;
    case LinearTheoryFlowBalanceStopAdjustKgPerSec:
    case LinearTheoryFlowBalanceStopRatioKgPerSec:
      return TSolveParameterKind::SettleStop;
    default:
      return TSolveParameterKind::Tolerance;
  }
}

bool IsSolveParameterAtZero(TCalculationParameter parameter, double value) {
  switch (SolveParameterKind(parameter)) {
    case TSolveParameterKind::Count:
      return IterationCountParameter(value) < 1;
    case TSolveParameterKind::StopPressure:
      // The adjustments stop soonest at a large stop pressure: zero only
      // lets them run on.
      return false;
    default:
      return !(value >= kSmallestParameterShownAboveZero);
  }
}

// The parameter's value as the Calculations tab shows it.
std::string ShownParameterText(double value) {
  return value_checks::ValueText(value, kCalculationParameterEntryDecimals).substr(0, kParameterTextCharacters);
}

// Whether the person set the parameter where it can stop a stage its
// default lets go on: a count or a balance below the default, a stop
// pressure above it, a step multiplier other than it.
bool IsStricterThanDefault(TCalculationParameter parameter, double value) {
  const double byDefault = CalculationParameterDefault(parameter);
  switch (SolveParameterKind(parameter)) {
    case TSolveParameterKind::Count:
      return IterationCountParameter(value) < IterationCountParameter(byDefault);
    case TSolveParameterKind::StopPressure:
      return value > byDefault;
    case TSolveParameterKind::Multiplier:
      return value != byDefault;
    case TSolveParameterKind::Tolerance:
    case TSolveParameterKind::SettleStop:
      return value < byDefault;
  }
  return false;
}

// What the parameter did to the stage, after "The calculation parameter "P"
// is V".
std::string ParameterStopReason(TParameterStop how, TSolveParameterKind kind) {
  switch (how) {
    case TParameterStop::AtZero:
      switch (kind) {
        case TSolveParameterKind::Count:
          return ", a count below 1: the solve made none of them.";
        case TSolveParameterKind::Multiplier:
          return ", which the Calculations tab shows as zero: every adjustment of the solve is multiplied by it, "
                 "so none moved the solution towards a balance.";
        case TSolveParameterKind::SettleStop:
          return ", which the Calculations tab shows as zero: linear theory takes a flow as settled only when it "
                 "changes from one pass to the next by no more than one of its two stop values, so with both at "
                 "zero none settled.";
        default:
          return ", which the Calculations tab shows as zero: the solve could not balance its equations to within "
                 "it.";
      }
    case TParameterStop::BalanceNotMet:
      return ": the solve could not balance its equations to within it.";
    case TParameterStop::StopPressureReached:
      return ": each recalculation stopped adjusting the node pressures once its largest adjustment fell to "
             "within it.";
    case TParameterStop::IterationsRanOut:
      return ": each recalculation stopped after that many iterations.";
    case TParameterStop::RecalculationsRanOut:
      return ": the solve stopped after that many recalculations.";
    case TParameterStop::StepMultiplier:
      return ": every adjustment of the solve is multiplied by it.";
  }
  return ".";
}

// What to amend the parameter to.
std::string ParameterStopAdvice(TParameterStop how, TSolveParameterKind kind, double value, double byDefault) {
  std::string amendTo = "a larger value";
  if (how == TParameterStop::AtZero) {
    amendTo = kind == TSolveParameterKind::Count ? "1 or more" : "a value above zero";
  } else if (kind == TSolveParameterKind::StopPressure ||
             (kind == TSolveParameterKind::Multiplier && value > byDefault)) {
    amendTo = "a smaller value";
  }
  return "Please amend it on the Calculations tab of the configuration options to " + amendTo +
         ", or press \"Reset to Default Values\" there.";
}

}  // namespace

bool TNetwork::IsCalculationParameterAtZero(TCalculationParameter Parameter) const {
  return IsSolveParameterAtZero(Parameter, ConfigOptions.CalculationParameters[static_cast<std::size_t>(Parameter)]);
}

void TNetwork::NoteParametersAtZero(std::initializer_list<TCalculationParameter> Parameters) {
  for (const TCalculationParameter parameter : Parameters) {
    if (IsCalculationParameterAtZero(parameter)) NoteParameterStop(parameter, TParameterStop::AtZero);
  }
}

void TNetwork::NoteParameterStop(TCalculationParameter Parameter, TParameterStop How, double Reached) {
  // A parameter at zero stops the stage whatever else it ran into.
  if (IsCalculationParameterAtZero(Parameter)) {
    How = TParameterStop::AtZero;
  } else if (How == TParameterStop::AtZero ||
             !IsStricterThanDefault(Parameter,
                                    ConfigOptions.CalculationParameters[static_cast<std::size_t>(Parameter)])) {
    return;
  } else if (How == TParameterStop::BalanceNotMet && !(Reached <= CalculationParameterDefault(Parameter))) {
    // A balance the stage missed by more than the default allows was not
    // kept from it by the person's stricter value.
    return;
  }
  const auto noted = [&](const TSolveParameterStop& stop) { return stop.Parameter == Parameter; };
  if (std::any_of(SolveStoppedByParameters.begin(), SolveStoppedByParameters.end(), noted)) return;
  SolveStoppedByParameters.push_back({Parameter, How});
}

void TNetwork::NoteParameterStopImbalance(const std::string& Stage, const std::string& Imbalance) {
  SolveStoppedStage = Stage;
  SolveStoppedImbalance = Imbalance;
}

void TNetwork::LogSolveStoppedByParameters(ILogSink& Log) const {
  if (SolveStoppedByParameters.empty()) return;
  Log.Add(" ");
  Log.Add(">>> PROBLEM:");
  if (!SolveStoppedImbalance.empty()) Log.Add(SolveStoppedStage + " stopped " + SolveStoppedImbalance + ".");
  for (const TSolveParameterStop& stop : SolveStoppedByParameters) {
    const auto index = static_cast<std::size_t>(stop.Parameter);
    const double value = ConfigOptions.CalculationParameters[index];
    const TSolveParameterKind kind = SolveParameterKind(stop.Parameter);
    const std::string shown =
        stop.How == TParameterStop::AtZero ? value_checks::ValueText(value, 6) : ShownParameterText(value);
    Log.Add(std::string("The calculation parameter \"") + CalculationParameterNames[index] + "\" is " + shown +
            ParameterStopReason(stop.How, kind));
    Log.Add(ParameterStopAdvice(stop.How, kind, value, CalculationParameterDefault(stop.Parameter)));
  }
}

std::string TNetwork::SolveStoppedByParametersVerdict() const {
  const std::size_t count = SolveStoppedByParameters.size();
  if (count == 0) return std::string();
  std::string named;
  for (std::size_t i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(SolveStoppedByParameters[i].Parameter);
    if (i > 0) named += i + 1 == count ? " and " : ", ";
    named += std::string("\"") + CalculationParameterNames[index] + "\" (" +
             ShownParameterText(ConfigOptions.CalculationParameters[index]) + ")";
  }
  return std::string("It was stopped by the calculation parameter") + (count > 1 ? "s " : " ") + named +
         (SolveStoppedImbalance.empty() ? std::string() : ", " + SolveStoppedImbalance) + ".";
}

std::string TNetwork::NotSolvedCauseLine() const {
  if (SolveMethodNotSupported) {
    return "The method of solution \"" + GetMethodOfSolutionString() +
           "\" is no longer supported: please choose another on the Calculations tab of the configuration options.";
  }
  const std::string verdict = SolveStoppedByParametersVerdict();
  if (!verdict.empty()) return verdict;
  return "It may be that the system is over-controlled, or that flow rates cannot be met with the defined pressure "
         "conditions.";
}

std::string TNetwork::SolveNodeText(int TheNodeId) const {
  const int drawn = DrawnNodeId(TheNodeId);
  return "node " + std::to_string(drawn) + " (" + GetNode(drawn).Name + ")";
}

}  // namespace corvane
