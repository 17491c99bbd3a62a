// The calculation parameters that keep a solve from a solution: a balance
// tolerance the Calculations tab shows as zero, which the arithmetic of the
// solve seldom meets, a step multiplier it shows as zero, which leaves every
// adjustment at nothing, and a count of iterations or recalculations below 1.
// The Calculations tab takes them (zero is a value it offers), so they reach
// the solve; a stage that ends without a solution notes those of its own that
// it did not meet, and a solve that ends not solved names them.

#include <algorithm>
#include <string>

#include "engineering/constants.h"
#include "network/network.h"
#include "network/solve_support.h"
#include "network/value_check_texts.h"

namespace corvane {
namespace {

// The Calculations tab shows a parameter with 12 decimals: below this it
// shows zero.
constexpr double kSmallestParameterShownAboveZero = 0.5e-12;

enum class TSolveParameterKind { Tolerance, Count, Multiplier };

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
    default:
      return TSolveParameterKind::Tolerance;
  }
}

bool IsSolveParameterAtZero(TCalculationParameter parameter, double value) {
  if (SolveParameterKind(parameter) == TSolveParameterKind::Count) return IterationCountParameter(value) < 1;
  return !(value >= kSmallestParameterShownAboveZero);
}

}  // namespace

bool TNetwork::IsCalculationParameterAtZero(TCalculationParameter Parameter) const {
  return IsSolveParameterAtZero(Parameter, ConfigOptions.CalculationParameters[static_cast<std::size_t>(Parameter)]);
}

void TNetwork::NoteParametersAtZero(std::initializer_list<TCalculationParameter> Parameters) {
  for (const TCalculationParameter parameter : Parameters) {
    if (!IsCalculationParameterAtZero(parameter)) continue;
    if (std::find(SolveStoppedByParameters.begin(), SolveStoppedByParameters.end(), parameter) !=
        SolveStoppedByParameters.end()) {
      continue;
    }
    SolveStoppedByParameters.push_back(parameter);
  }
}

void TNetwork::LogParametersAtZero(ILogSink& Log) const {
  if (SolveStoppedByParameters.empty()) return;
  Log.Add(" ");
  Log.Add(">>> PROBLEM:");
  for (const TCalculationParameter parameter : SolveStoppedByParameters) {
    const auto index = static_cast<std::size_t>(parameter);
    const std::string start = std::string("The calculation parameter \"") + CalculationParameterNames[index] +
                              "\" is " + value_checks::ValueText(ConfigOptions.CalculationParameters[index], 6);
    std::string amendTo = "a value above zero";
    switch (SolveParameterKind(parameter)) {
      case TSolveParameterKind::Tolerance:
        Log.Add(start +
                ", which the Calculations tab shows as zero: the solve could not balance its equations to "
                "within it.");
        break;
      case TSolveParameterKind::Count:
        Log.Add(start + ", a count below 1: the solve made none of them.");
        amendTo = "1 or more";
        break;
      case TSolveParameterKind::Multiplier:
        Log.Add(start +
                ", which the Calculations tab shows as zero: every adjustment of the solve is multiplied by "
                "it, so none moved the solution towards a balance.");
        break;
    }
    Log.Add("Please amend it on the Calculations tab of the configuration options to " + amendTo +
            ", or press \"Reset to Default Values\" there.");
  }
}

}  // namespace corvane
