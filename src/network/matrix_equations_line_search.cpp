// Newton's method with a line search on the continuity and loop equations
// (Dennis and Schnabel, "Numerical Methods for Unconstrained Optimization and
// Nonlinear Equations", 1983, algorithm A6.3.1): the Jacobian with each
// pipe's friction factor following its flow, one sparse solve for the full
// Newton step, and backtracking along it until the residual falls enough.
// The residual is that of the damped iteration (CalculateF) measured with
// each row in units of its own tolerance, so that every step taken brings
// the flows nearer to what CheckFAccurate accepts.
//
// Where a pipe's flow crosses a step of the friction factor (Re 2300 and
// 3500), its loss jumps: a full step across it that raises the residual is
// shortened until it does not, so the iteration never climbs over a step
// that does not pay.

#include <cmath>
#include <string>
#include <vector>

#include "engineering/liquid_flow.h"
#include "engineering/numeric.h"
#include "network/matrix_equations.h"

namespace corvane {

namespace {

// Armijo's constant: a step of length λ must lower the size by at least
// 2 × 1e-4 × λ × the size (the size falls at twice its own rate along the
// Newton step at its start).
constexpr long double kSufficientDecrease = 1e-4L;
// The shortest step tried, as a share of the full Newton step.
constexpr long double kShortestStep = 1e-10L;
// A step shortened to this share of the full Newton step or less is blocked.
constexpr long double kBlockedStep = 1e-2L;
// Steps that may pass after a blocked one before the residual must be below
// that of the point the first of them left.
constexpr std::int32_t kWatchedSteps = 30;

}  // namespace

std::vector<std::int32_t> TMatrixEquations::ColumnsAcrossFrictionStep(const long double* From, long double Step,
                                                                      const long double* Deltas) const {
  std::vector<std::int32_t> columns;
  for (std::int32_t j = 1; j <= DimensionX; ++j) {
    const double density = QFluidDensity_kgs_m3[j];
    const double diameter = PipeDiameters_m[j];
    const double viscosity = QFluidCentipoise[j];
    if (!(density > 0) || !(diameter > 0) || !(viscosity > 0)) continue;
    const auto above = [&](long double flow_kgs) {
      const double velocity = CalcVelocity_ms(static_cast<double>(flow_kgs) / density, diameter, 1.0);
      return CalcReynoldsNumber(velocity, diameter, viscosity, density, 1.0) > kCriticalBandTopReynolds;
    };
    const long double from = From[j];
    const long double to = From[j] - Step * Deltas[j];
    // A flow that turns round passes no flow on its way.
    const bool turns = (from < 0) != (to < 0);
    const bool crosses = above(from) != above(to) || (turns && (above(from) || above(to)));
    if (crosses && CriticalBandTopStep(diameter, PipeRoughnesses_m[j]).Rises()) columns.push_back(j);
  }
  return columns;
}

long double TMatrixEquations::ScaledResidualSize() const {
  const long double flowScale = MinFlowTermsAccuracy_kgs;
  const long double headScale = MinHeadTermsAccuracy_bar;
  long double sum = 0;
  for (std::int32_t i = 1; i <= DimensionX; ++i) {
    const long double scale = FResultsContainsHeadTerms[i] ? headScale : flowScale;
    const long double r = scale > 0 ? FResults[i] / scale : FResults[i];
    sum += r * r;
  }
  return sum / 2;
}

void TMatrixEquations::ClearBestIterate() {
  BestIterateHeld = false;
  BestIterateColumn = 0;
}

void TMatrixEquations::NoteIterate() {
  const long double size = ScaledResidualSize();
  if (!IsFiniteValue(size) || (BestIterateHeld && !(size < BestIterateSize))) return;
  const std::int32_t columns = DimensionX;
  const long double* q = QkgsVariables.Stored(columns);
  long double* best = QkgsVariablesBest.Stored(columns);
  for (std::int32_t j = 1; j <= columns; ++j) best[j] = q[j];
  BestIterateSize = size;
  BestIterateHeld = true;
}

bool TMatrixEquations::RestoreBestIterate() {
  if (!BestIterateHeld) return false;
  const std::int32_t columns = DimensionX;
  long double* q = QkgsVariables.Stored(columns);
  const long double* best = QkgsVariablesBest.Stored(columns);
  for (std::int32_t j = 1; j <= columns; ++j) q[j] = best[j];
  CalculateQm3sVariables();
  return true;
}

void TMatrixEquations::SolveQkgsVariablesWithLineSearch(bool& Solved, std::int32_t& ResultStatus, ILogSink& Log,
                                                        std::int32_t MaxIterations) {
  MatrixCalculationMethod = TMatrixCalculationMethod::MatrixCalculationMethodDarcy;
  Solved = false;
  ResultStatus = 0;
  IterationCount = 1;
  FrictionStepColumns.clear();
  ClearBestAccuracyFound();
  struct TSlopeModeOnExit {
    bool& flag;
    ~TSlopeModeOnExit() { flag = false; }
  } slopeMode{FrictionSlopeFollowsFlow};
  FrictionSlopeFollowsFlow = true;
  try {
    const std::int32_t columns = DimensionX;
    bool success = true;
    bool accurate = false;
    long double unscaled = 0;
    CalculateQm3sVariables();
    CalculateAndCheckFAccurate(success, accurate, unscaled);
    if (!success) {
      ResultStatus = -3;
      return;
    }
    long double size = ScaledResidualSize();
    // The watch over steps taken without a decrease: the point they left,
    // its size and how many have been taken since.
    long double* held = QkgsVariablesWatchPoint.Stored(columns);
    long double heldSize = 0;
    std::int32_t watchedSteps = 0;
    // The columns whose friction step the first blocked step from the watch
    // point met.
    std::vector<std::int32_t> heldAtFrictionSteps;
    auto setFlows = [&](const long double* from, long double step, const long double* deltas) {
      long double* q = QkgsVariables.Stored(columns);
      for (std::int32_t j = 1; j <= columns; ++j) q[j] = deltas != nullptr ? from[j] - step * deltas[j] : from[j];
      CalculateQm3sVariables();
    };
    auto backToWatchPoint = [&] {
      FrictionStepColumns = heldAtFrictionSteps;
      setFlows(held, 0, nullptr);
      CalculateAndCheckFAccurate(success, accurate, unscaled);
      ResultStatus = 1;
      Solved = success && accurate;
    };
    while (!accurate && IterationCount < MaxIterations) {
      bool solved = false;
      std::string text;
      SolveQDeltasFromDMatrixUsingSparSolv(solved, ResultStatus, text, Log);
      if (!solved) {
        if (watchedSteps > 0) backToWatchPoint();
        ResultStatus = -1;
        return;
      }
      ++IterationCount;

      long double* start = QkgsVariablesStepStart.Stored(columns);
      const long double* deltas = QDeltas.Stored(columns);
      const long double* q = QkgsVariables.Stored(columns);
      for (std::int32_t j = 1; j <= columns; ++j) start[j] = q[j];
      const long double startSize = size;
      long double step = 1;
      long double longestEvaluated = 0;  // the longest step whose residual could be evaluated
      long double longestSize = 0;
      long double shortestRefused = 0;  // the shortest step whose residual did not fall enough
      bool accepted = false;
      while (step >= kShortestStep) {
        setFlows(start, step, deltas);
        CalculateF(success);
        const long double trial = success ? ScaledResidualSize() : 0;
        const bool evaluated = success && IsFiniteValue(trial);
        if (evaluated && longestEvaluated == 0) {
          longestEvaluated = step;
          longestSize = trial;
        }
        if (evaluated && trial <= (1 - 2 * kSufficientDecrease * step) * startSize) {
          accepted = true;
          size = trial;
          break;
        }
        shortestRefused = step;
        // The quadratic through the size at the start, its slope there
        // (-2 × the size) and the trial's size gives the next length, held
        // within a tenth and a half of this one.
        long double next = step / 10;
        if (evaluated) {
          const long double slope = -2 * startSize;
          const long double curvature = trial - startSize - slope * step;
          next = curvature > 0 ? -slope * step * step / (2 * curvature) : step / 2;
        }
        step = std::fmin(std::fmax(next, step / 10), step / 2);
      }
      const bool blocked = !accepted || step <= kBlockedStep;
      if (blocked) {
        // Only a sliver of the step pays, or none: the flows sit against a
        // step of some pipe's friction factor, which the residual jumps at.
        // The longest step that can be evaluated is taken anyway, under
        // watch: unless the residual falls below that of the point the
        // watch began at within kWatchedSteps steps, the flows go back there.
        if (watchedSteps == 0) {
          for (std::int32_t j = 1; j <= columns; ++j) held[j] = start[j];
          heldSize = startSize;
          heldAtFrictionSteps = ColumnsAcrossFrictionStep(start, shortestRefused, deltas);
        }
        if (longestEvaluated == 0 || watchedSteps >= kWatchedSteps) {
          backToWatchPoint();
          return;
        }
        setFlows(start, longestEvaluated, deltas);
        CalculateF(success);
        size = longestSize;
      }
      if (blocked || watchedSteps > 0) {
        if (size < heldSize) {
          watchedSteps = 0;
        } else if (++watchedSteps > kWatchedSteps) {
          backToWatchPoint();
          return;
        }
      }
      accurate = CheckFAccurate();
    }
    if (!accurate && watchedSteps > 0) {
      backToWatchPoint();
      ResultStatus = 0;
      return;
    }
    Solved = accurate;
  } catch (const EGeneralError&) {
    Solved = false;
    ResultStatus = -3;
  }
}

}  // namespace corvane
