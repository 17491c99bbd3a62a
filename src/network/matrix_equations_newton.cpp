// The Newton-Raphson iteration on the continuity and loop equations (the
// "simultaneous path" or loop-flow method of Epp and Fowler, "Efficient code
// for steady-state flows in networks", J. Hydraulics Div. ASCE, 1970): the
// residual of every row, the Jacobian, one sparse solve for the corrections
// and a damped step; a step that does not lower half the sum of the squared
// residuals is taken back past its start and the multiplier shrinks.
//
// Flows, residuals, the Jacobian and the corrections are held in extended
// precision. Where the arithmetic of a step cannot give a finite value (a flow
// beyond the range of the loss formulas, a zero density) the step raises
// EMatrixEquationsClass, and the iteration takes the path of an error there.

#include <cmath>
#include <exception>
#include <string>

#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/sparse_solver.h"
#include "engineering/unit_display.h"
#include "network/matrix_equations.h"
#include "network/pressure_difference.h"

namespace corvane {

namespace {

constexpr std::int32_t kMessagesEveryIterations = 200;
constexpr long double kSmallestStepMultiplier = 1e-8L;
constexpr const char* kNoFlowAdjustments = "Could not calculate flow adjustments: no solution on this iteration.";

// A value handed to the 8-byte formulas or to the sparse solver; raises
// where it has no 8-byte form.
double ToReal(long double value, const char* what, std::int32_t index) {
  const double real = static_cast<double>(value);
  if (!IsFiniteValue(real)) {
    throw EMatrixEquationsClass(std::string("TMatrixEquations.") + what + " Failed: no finite value for " +
                                std::to_string(index));
  }
  return real;
}

long double Finite(long double value, const char* what, std::int32_t index) {
  if (!IsFiniteValue(value)) {
    throw EMatrixEquationsClass(std::string("TMatrixEquations.") + what + " Failed: no finite value for " +
                                std::to_string(index));
  }
  return value;
}

double MetresOfFluidToBar(double head_m, double atmosphere_bar_a, double density_kg_m3) {
  return ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, head_m, atmosphere_bar_a, density_kg_m3);
}

// The Darcy friction factor at the column's flow, by the Colebrook-White
// equation (laminar and transition bands below it).
double FrictionFactorAt(double flow_kgs, double density, double diameter, double roughness, double viscosity,
                        double& velocity) {
  velocity = CalcVelocity_ms(flow_kgs / density, diameter, 1.0);
  const double reynolds = CalcReynoldsNumber(velocity, diameter, viscosity, density, 1.0);
  return CalcFrictionFactor(reynolds, diameter, roughness);
}

bool IsHeadCode(TMatrixElementEnum code) {
  return code == TMatrixElementEnum::HeadKqn || code == TMatrixElementEnum::minus_HeadKqn;
}

}  // namespace

// Darcy-Weisbach friction, the fittings' quadratic loss c Q|Q|, the component
// and the pump at the fluid's density (bar).
long double TMatrixEquations::HeadTermBar(std::int32_t j) {
  if (MatrixCalculationMethod == TMatrixCalculationMethod::MatrixCalculationMethodIsothermal) {
    // The isothermal gas model (pressure carried from the start node through
    // the entry fittings, pump, pipe, component and exit fittings) comes with
    // the compressible solve.
    throw EMatrixEquationsClass("TMatrixEquations.HeadTermBar Failed: the isothermal model is not available");
  }
  const double q = ToReal(QkgsVariables[j], "HeadTermBar", j);
  const double qv = ToReal(Qm3sVariables[j], "HeadTermBar", j);
  const double density = QFluidDensity_kgs_m3[j];
  if (density == 0) throw EMatrixEquationsClass("TMatrixEquations.HeadTermBar Failed: no fluid density for " +
                                                std::to_string(j));
  const double diameter = PipeDiameters_m[j];
  double velocity = 0;
  const double f = FrictionFactorAt(q, density, diameter, PipeRoughnesses_m[j], QFluidCentipoise[j], velocity);
  const long double friction =
      MetresOfFluidToBar(CalcFrictionLoss_mHd_Fluid(f, PipeLengths_m[j], diameter, velocity), Atmosphere_Bar_a, density);

  long double fittings = 0;
  if (const double c = Qm3sFittingLossCoefficents[j]; c != 0) {
    const double loss_m = c * qv * qv;
    fittings = MetresOfFluidToBar(qv < 0 ? -loss_m : loss_m, Atmosphere_Bar_a, density);
  }
  long double component = 0;
  if (TComponentPressure* item = QComponentPressure.Find(j)) component = item->calcLoss_Bar(q, density, diameter);
  const long double pump = QPump[j].calcPumpHead_Bar(q, density);
  return Finite(friction + fittings + component - pump, "HeadTermBar", j);
}

// The slope of HeadTermBar with the friction factor held at its present
// value. Every loss of the column is an odd function of the flow (its sign is
// the flow's), so its slope is an even one: the fittings' and the
// component's slopes are taken at |Q|, which keeps them positive in reverse
// flow. The pump's head follows |Q|, so its slope changes sign with the flow.
long double TMatrixEquations::HeadTermDifferentialBar(std::int32_t j) {
  if (MatrixCalculationMethod == TMatrixCalculationMethod::MatrixCalculationMethodIsothermal) {
    // The isothermal gas model comes with the compressible solve (see HeadTermBar).
    throw EMatrixEquationsClass(
        "TMatrixEquations.HeadTermDifferentialBar Failed: the isothermal model is not available");
  }
  const double q = ToReal(QkgsVariables[j], "HeadTermDifferentialBar", j);
  const double density = QFluidDensity_kgs_m3[j];
  if (density == 0) {
    throw EMatrixEquationsClass("TMatrixEquations.HeadTermDifferentialBar Failed: no fluid density for " +
                                std::to_string(j));
  }
  const double diameter = PipeDiameters_m[j];
  double velocity = 0;
  const double f = FrictionFactorAt(q, density, diameter, PipeRoughnesses_m[j], QFluidCentipoise[j], velocity);
  const long double friction = CalcFrictionLoss_Bar_DifferentialQkgs(q, PipeLengths_m[j], diameter, f, density);
  const long double fittings =
      CalcQuadraticLoss_Bar_DifferentialQkgs(std::fabs(q), Qm3sFittingLossCoefficents[j], density);
  long double component = 0;
  if (TComponentPressure* item = QComponentPressure.Find(j)) {
    component = item->calcLoss_Bar_DifferentialQkgs(std::fabs(q), density, diameter);
  }
  const long double pump = QPump[j].calcPumpHead_Bar_DifferentialQkgs(q, density);
  return Finite(friction + fittings + component - pump, "HeadTermDifferentialBar", j);
}

void TMatrixEquations::CalculateF(bool& success) {
  try {
    HeadTerms.Done.Fill(false);
    const auto headTerm = [this](std::int32_t j) { return HeadTermBar(j); };
    for (std::int32_t i = 1; i <= DimensionY; ++i) {
      FResults[i] = 0;
      FResultsContainsHeadTerms[i] = false;
      long double f = 0;
      bool head = false;
      for (const auto& [j, code] : QMatrix.Row(i)) {
        if (j > DimensionX) break;
        switch (code) {
          case TMatrixElementEnum::zero: break;
          case TMatrixElementEnum::one: f += QkgsVariables[j]; break;
          case TMatrixElementEnum::minus_one: f -= QkgsVariables[j]; break;
          case TMatrixElementEnum::HeadKqn: f += HeadTerms.Get(j, headTerm); break;
          case TMatrixElementEnum::minus_HeadKqn: f -= HeadTerms.Get(j, headTerm); break;
        }
        head = head || IsHeadCode(code);
      }
      FResults[i] = Finite(f - QKnowns[i], "CalculateF", i);
      FResultsContainsHeadTerms[i] = head;
    }
    success = true;
  } catch (const std::exception&) {
    success = false;
  }
}

bool TMatrixEquations::CheckFAccurate() {
  try {
    long double maxFlow = 0;
    long double maxHead = 0;
    for (std::int32_t i = 1; i <= DimensionX; ++i) {
      const long double f = std::fabs(FResults[i]);
      long double& largest = FResultsContainsHeadTerms[i] ? maxHead : maxFlow;
      if (f > largest) largest = f;
    }
    FResultBestFlowKgsAccuracy = maxFlow;
    FResultBestHeadBarAccuracy = maxHead;
    return maxFlow <= MinFlowTermsAccuracy_kgs && maxHead <= MinHeadTermsAccuracy_bar;
  } catch (const std::exception&) {
    return false;
  }
}

void TMatrixEquations::CalculateFResultsSize(long double& FResultsSize, bool& Success) {
  try {
    long double sum = 0;
    for (std::int32_t i = 1; i <= DimensionX; ++i) sum += FResults[i] * FResults[i];
    FResultsSize = Finite(sum / 2, "CalculateFResultsSize", DimensionX);
    Success = true;
  } catch (const std::exception&) {
    Success = false;
  }
}

void TMatrixEquations::CalculateAndCheckFAccurate(bool& Success, bool& FResultAccurate, long double& FResultSize) {
  CalculateF(Success);
  if (Success) {
    FResultAccurate = CheckFAccurate();
    CalculateFResultsSize(FResultSize, Success);
  }
}

void TMatrixEquations::CalculateDMatrix() {
  HeadTermSlopes.Done.Fill(false);
  const auto slope = [this](std::int32_t j) { return HeadTermDifferentialBar(j); };
  DMatrix.Clear();
  for (std::int32_t i = 1; i <= DimensionY; ++i) {
    for (const auto& [j, code] : QMatrix.Row(i)) {
      if (j > DimensionX) break;
      switch (code) {
        case TMatrixElementEnum::zero: break;
        case TMatrixElementEnum::one: DMatrix.Set(i, j, 1.0L); break;
        case TMatrixElementEnum::minus_one: DMatrix.Set(i, j, -1.0L); break;
        case TMatrixElementEnum::HeadKqn: DMatrix.Set(i, j, HeadTermSlopes.Get(j, slope)); break;
        case TMatrixElementEnum::minus_HeadKqn: DMatrix.Set(i, j, -HeadTermSlopes.Get(j, slope)); break;
      }
    }
  }
}

void TMatrixEquations::SolveQDeltasFromDMatrixUsingSparSolv(bool& solved, std::int32_t& ResultStatus,
                                                            std::string& ResultString, ILogSink& Log) {
  solved = true;
  ResultStatus = 0;
  ResultString.clear();
  CalculateDMatrix();
  struct TReleaseOnExit {
    ~TReleaseOnExit() { ReleaseStruc(); }
  } release;
  try {
    InitStrucOrRaise(DimensionX);
    // Only the stored (non-zero) coefficients are passed: the solver skips a
    // coefficient of 0, so the system it builds is the same.
    for (std::int32_t i = 1; i <= DimensionY; ++i) {
      AddRHSOrRaise(i, ToReal(FResults[i], "SolveQDeltasFromDMatrixUsingSparSolv", i));
      for (const auto& [j, value] : DMatrix.Row(i)) {
        if (j > DimensionX) break;
        AddLHSOrRaise(i, j, ToReal(value, "SolveQDeltasFromDMatrixUsingSparSolv", i));
      }
    }
    SolveOrRaise();
    for (std::int32_t j = 1; j <= DimensionX; ++j) QDeltas[j] = AnswerOrRaise(j);
  } catch (const ESparseSolvSolveError&) {
    solved = false;
    ResultStatus = -1;
    Log.Add(kNoFlowAdjustments);
    ResultString = kNoFlowAdjustments;
  }
}

void TMatrixEquations::SubtractQDeltasFromQkgsVariables(long double Lambda) {
  for (std::int32_t j = 1; j <= DimensionX; ++j) {
    QkgsVariables[j] = Finite(QkgsVariables[j] - Lambda * QDeltas[j], "SubtractQDeltasFromQkgsVariables", j);
  }
  CalculateQm3sVariables();
}

void TMatrixEquations::ClearBestAccuracyFound() {
  FResultBestFlowKgsAccuracy = 1e10;
  FResultBestHeadBarAccuracy = 1e10;
}

void TMatrixEquations::LogBestAccuracyFound(ILogSink& Log, TUnit MassFlowUnit, TUnit HeadUnit) const {
  if (FResultBestFlowKgsAccuracy != 0) {
    const double flow = ConvertFlowUnit(unt_kg_sec, MassFlowUnit, static_cast<double>(FResultBestFlowKgsAccuracy),
                                        1.0, 0, 288.15, 1.01325, std_15degC_101325Pa);
    Log.Add("Flows Balanced to " + FormatValue(8, flow) + " " + GetUnitDisplayName(MassFlowUnit));
  }
  if (FResultBestHeadBarAccuracy != 0) {
    const TPressureDifference head =
        PressureDifferenceInUnit(static_cast<double>(FResultBestHeadBarAccuracy), HeadUnit, 0);
    Log.Add("Loops Balanced to " + FormatValue(8, head.Value) + " " + GetUnitDisplayNameNoSuffix(head.Unit));
    Log.Add(" ");
  } else {
    Log.Add("Loops Balanced.");
    Log.Add(" ");
  }
}

void TMatrixEquations::SolveQkgsVariables(bool& Solved, std::int32_t& ResultStatus, std::string& ResultString,
                                          ILogSink& Log, TMatrixCalculationMethod TheMatrixCalculationMethod) {
  MatrixCalculationMethod = TheMatrixCalculationMethod;
  const bool isothermal = TheMatrixCalculationMethod == TMatrixCalculationMethod::MatrixCalculationMethodIsothermal;
  long double b = NewtonIterationDeltaMultiplier;
  Solved = false;
  ResultStatus = 0;
  ResultString.clear();
  bool accurate = false;
  ClearBestAccuracyFound();
  bool success = true;
  IterationCount = 1;
  try {
    long double size = 0;
    CalculateQm3sVariables();
    CalculateAndCheckFAccurate(success, accurate, size);
    long double previous = size + 1;
    while (previous > size && !accurate && success && IterationCount < MaxNewtonIterations) {
      ++IterationCount;
      if (IterationCount % kMessagesEveryIterations == 0 && MessagePump != nullptr) MessagePump->ProcessMessages();
      CalculateQm3sVariables();
      previous = size;
      // A failed solve leaves the previous corrections, which the step reuses.
      bool corrected = false;
      SolveQDeltasFromDMatrixUsingSparSolv(corrected, ResultStatus, ResultString, Log);
      SubtractQDeltasFromQkgsVariables(b);
      CalculateAndCheckFAccurate(success, accurate, size);
      if (previous > size) {
        b = NewtonIterationDeltaMultiplier;
        continue;
      }
      // The step did not lower the residuals: go back past the start point,
      // to start + 0.5 b QDeltas (Darcy) or start + 0.1 b QDeltas
      // (isothermal), with a shorter step from there.
      if (isothermal) {
        SubtractQDeltasFromQkgsVariables(-1.1L * b);
        b *= 0.75L;
      } else {
        SubtractQDeltasFromQkgsVariables(-1.5L * b);
        b *= 0.5L;
      }
      CalculateAndCheckFAccurate(success, accurate, size);
      if (b >= kSmallestStepMultiplier) {
        previous = size + 1;
      } else {
        previous = size;
        ResultStatus = 1;
      }
    }
    Solved = accurate;
  } catch (const std::exception&) {
    Solved = false;
    ResultStatus = -3;
  }
}

}  // namespace corvane
