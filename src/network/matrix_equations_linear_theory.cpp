// The linear-theory iteration (Wood and Charles, "Hydraulic network analysis
// using linear theory", J. Hydraulics Div. ASCE, 1972): every pipe loss
// C|Q|^n is written as (C|Q|^(n-1)) Q around the last flows, a quadratic pump
// or component curve a Q² + b Q + c as a (Q + b/2a)² + c - b²/4a in an extra
// variable Q' = Q + b/2a, the linear system is solved, and the new flows are
// averaged with the old until every flow has settled.

#include <atomic>
#include <cmath>
#include <exception>
#include <string>

#include "engineering/column_workers.h"
#include "engineering/liquid_flow.h"
#include "engineering/numeric.h"
#include "engineering/scaled_power.h"
#include "engineering/sparse_solver.h"
#include "network/matrix_equations.h"

namespace corvane {

namespace {

// Passes of a linear-theory call before its closest pass is looked for.
constexpr std::int64_t kPassesBeforeWatching = TMatrixEquations::kLinearTheoryPassesBeforeCheck;

// The vertex form a (Q + b/2a)² + c' of a curve a Q² + b Q + c: its shift
// b/2a and its constant c' = c - b²/4a. A curve without a quadratic term has
// no vertex form.
struct TVertexForm {
  long double Shift;
  long double Constant;
};

TVertexForm VertexForm(double a, double b, double c, const char* operation, std::int32_t column) {
  TVertexForm form{0, 0};
  if (a != 0) {
    form.Shift = static_cast<long double>(b) / (2.0L * a);
    form.Constant = c - static_cast<long double>(b) * b / (4.0L * a);
  }
  if (a == 0 || !IsFiniteValue(form.Shift) || !IsFiniteValue(form.Constant)) {
    throw EMatrixEquationsFlowVariable(
        std::string("TMatrixEquations.") + operation + " Failed: the curve of the flow has no quadratic term", column);
  }
  return form;
}

bool HasComponentCurve(const TComponentPressure& component) {
  return component.PressureType == TPressureType::ComponentPressureCurve && component.CurvePoints.PointsCount > 0;
}

}  // namespace

void TMatrixEquations::LinearTheorySolveQkgsVariables(bool& Solved, std::int32_t& ResultStatus,
                                                      std::string& ResultString, ILogSink& Log,
                                                      double UnityStartValue) {
  Solved = false;
  ResultStatus = 0;
  ResultString.clear();
  try {
    NewtonIterationDeltaMultiplier = 1.0;
    SetQkgsVariablesToUnity(UnityStartValue);
    DimensionY = DimensionX;
    DimensionXWithLinearTransformationEquations = DimensionX;
    DimensionYWithLinearTransformationEquations = DimensionX;

    std::int64_t passes = 0;
    std::int32_t status = 0;
    bool converged = DimensionX == 0;
    const std::int64_t passLimit = static_cast<std::int64_t>(MaxNewtonIterations) + 200;
    LinearTheoryPassCount = 0;
    LinearTheoryStopped = false;
    while (!converged && passes < passLimit && status == 0) {
      ++passes;
      LinearTheoryPassCount = static_cast<std::int32_t>(passes);
      SaveQkgsVariablesLinearTheory();
      if (!LinearTheoryCalculatePipeKVariablesOverColumns()) {
        LinearTheoryCalculatePipeKNVariables_Qkgs();
        LinearTheoryCalculatePipeKLinearVariables_Qkgs();
      }
      LinearTheoryCalculateDMatrix();
      LinearTheorySolveQkgsVariablesUsingSparSolv(status, Log);
      if (status == 0) {
        const std::int32_t n = DimensionXWithLinearTransformationEquations;
        long double* q = QkgsVariables.Stored(n);
        const long double* saved = QkgsVariablesLinearTheorySaved.Stored(n);
        for (std::int32_t k = 1; k <= n; ++k) q[k] = (q[k] + saved[k]) / 2;
        LinearTheoryCheckConvergenceQkgs(converged);
        // An attempt that settles does so within a few dozen passes; only
        // one that has not by then is watched for its closest pass.
        if (!converged && KeepBestIterate && passes > kPassesBeforeWatching) NoteLinearTheoryPass();
        if (!converged && passes == kPassesBeforeWatching && LinearTheoryUnsettledCheck &&
            LinearTheoryUnsettledCheck()) {
          LinearTheoryStopped = true;
          break;
        }
      }
    }
    if (converged) {
      Solved = true;
      CalculateQm3sVariables();
    }
  } catch (const EGeneralError&) {
    Solved = false;
    ResultStatus = -3;
  }
}

void TMatrixEquations::LinearTheoryCalculatePipeKNVariables_Qkgs() {
  const std::int32_t n = DimensionX;
  TPipeKTables t = PipeKTables(n);
  for (std::int32_t k = 1; k <= n; ++k) LinearTheoryPipeKN(t, k);
}

void TMatrixEquations::LinearTheoryCalculatePipeKLinearVariables_Qkgs() {
  const std::int32_t n = DimensionX;
  TPipeKTables t = PipeKTables(n);
  for (std::int32_t k = 1; k <= n; ++k) {
    // A zero flow with an exponent below 1 has no linear coefficient.
    if (!LinearTheoryPipeKLinear(t, k)) {
      throw EMatrixEquationsFlowVariable(
          "TMatrixEquations.LinearTheoryCalculatePipeKLinearVariables_Qkgs Failed: no linear loss coefficient", k);
    }
  }
}

TMatrixEquations::TPipeKTables TMatrixEquations::PipeKTables(std::int32_t n) {
  return {QkgsVariables.Stored(n), PipeDiameters_m.Stored(n),  PipeRoughnesses_m.Stored(n),
          PipeLengths_m.Stored(n), QFluidCentipoise.Stored(n), QFluidDensity_kgs_m3.Stored(n),
          KVariables.Stored(n),    NVariables.Stored(n),       LinearTheoryKVariables.Stored(n)};
}

void TMatrixEquations::LinearTheoryPipeKN(const TPipeKTables& t, std::int32_t k) {
  double coeff = 0;
  double exponent = 0;
  const double diameter = t.Diameters[k];
  CalcPipeLossCoeffAndExponent_Bar(coeff, exponent, t.Lengths[k], static_cast<double>(t.Q[k]), diameter,
                                   FrictionTermsOf(k, diameter, t.Roughnesses[k]), t.Viscosities[k], t.Densities[k],
                                   1.0);
  t.Coeffs[k] = coeff;
  t.Exponents[k] = exponent;
}

bool TMatrixEquations::LinearTheoryPipeKLinear(const TPipeKTables& t, std::int32_t k) {
  return ScaledPowerAsDouble(t.Coeffs[k], std::fabs(t.Q[k]), t.Exponents[k] - 1.0L, t.LinearCoeffs[k]);
}

// Both steps for every pipe, the pipes shared among the cores: each column's
// steps read only that column's entries and write only its own results and
// friction terms, so every column gets the bits of the steps above. False
// (some column failed) leaves the steps above to be taken in column order.
bool TMatrixEquations::LinearTheoryCalculatePipeKVariablesOverColumns() {
  const std::int32_t n = DimensionX;
  if (!SharesColumns(ColumnWorkers, n)) return false;
  const TPipeKTables t = PipeKTables(n);
  SizeColumnMemos(n);
  std::atomic<bool> missing{false};
  const bool ran = RunOverColumns(ColumnWorkers, n, [&](std::int32_t first, std::int32_t last) {
    for (std::int32_t k = first; k <= last; ++k) LinearTheoryPipeKN(t, k);
    for (std::int32_t k = first; k <= last; ++k) {
      if (!LinearTheoryPipeKLinear(t, k)) {
        missing.store(true, std::memory_order_relaxed);
        return;
      }
    }
  });
  return ran && !missing.load();
}

std::int32_t TMatrixEquations::NewLinearTheoryColumn() {
  if (DimensionXWithLinearTransformationEquations >= kMaxMatrixEquations) {
    throw EMatrixEquationsClass(MatrixEquationsTooManyVariablesMessage());
  }
  return ++DimensionXWithLinearTransformationEquations;
}

std::int32_t TMatrixEquations::NewLinearTheoryRow() {
  if (DimensionYWithLinearTransformationEquations >= kMaxMatrixEquations) {
    throw EMatrixEquationsClass(MatrixEquationsTooManyEquationsMessage());
  }
  return ++DimensionYWithLinearTransformationEquations;
}

void TMatrixEquations::LinearTheoryCalculateDMatrix() {
  DimensionXWithLinearTransformationEquations = DimensionX;
  DimensionYWithLinearTransformationEquations = DimensionY;
  QPumpLinearTheoryXIndex.Fill(0);
  QComponentPressureLinearTheoryXIndex.Fill(0);
  {
    long double* results = FResults.Stored(DimensionY);
    const long double* knowns = QKnowns.Stored(DimensionY);
    for (std::int32_t i = 1; i <= DimensionY; ++i) results[i] = knowns[i];
  }

  // The system is rebuilt whole: no coefficient of an earlier pass survives.
  DMatrix.Clear();
  const double* linearCoeffs = LinearTheoryKVariables.Stored(DimensionX);
  for (std::int32_t i = 1; i <= DimensionY; ++i) {
    for (const auto& [j, code] : QMatrix.Row(i)) {
      if (j > DimensionX) break;
      switch (code) {
        case TMatrixElementEnum::zero:
          break;
        case TMatrixElementEnum::one:
          DMatrix.Set(i, j, 1.0L);
          break;
        case TMatrixElementEnum::minus_one:
          DMatrix.Set(i, j, -1.0L);
          break;
        case TMatrixElementEnum::HeadKqn:
        case TMatrixElementEnum::minus_HeadKqn: {
          const long double k = linearCoeffs[j];
          DMatrix.Set(i, j, code == TMatrixElementEnum::HeadKqn ? k : -k);
          // Only a column given a pump or a component has a curve or a fixed term.
          if (QPump.Find(j) != nullptr) LinearTheoryIncludePumpHeadBar(i, j, code);
          if (QComponentPressure.Find(j) != nullptr) LinearTheoryIncludeComponentHeadBar(i, j, code);
          break;
        }
      }
    }
  }
  LinearTheoryIncludePumpTransformationEquations();
  LinearTheoryIncludeComponentTransformationEquations();
}

// The curve a Q² + b Q + c (bar, kg/s) of column j in row i, as a Q'·Q' + c'
// in the column's extra variable Q' = Q + b/2a, linearised at the present Q;
// sign +1 enters it like a loss walked along the pipe, -1 the other way. A
// curve without a quadratic term (a head or loss of one value throughout, or
// a straight line) is linear in Q already: it enters the column itself, with
// no extra variable.
void TMatrixEquations::IncludeLinearTheoryCurve(std::int32_t row, std::int32_t column,
                                                TEquationTable<std::int32_t>& xIndex, double a, double b, double c,
                                                int sign, const char* operation) {
  if (a == 0 && xIndex[column] == 0 && IsFiniteValue(b) && IsFiniteValue(c)) {
    DMatrix.Set(row, column, DMatrix(row, column) + sign * static_cast<long double>(b));
    FResults[row] -= sign * static_cast<long double>(c);
    return;
  }
  std::int32_t k = xIndex[column];
  if (k == 0) {
    k = NewLinearTheoryColumn();
    xIndex[column] = k;
    QFluidDensity_kgs_m3[k] = QFluidDensity_kgs_m3[column];
  }
  const TVertexForm curve = VertexForm(a, b, c, operation, column);
  QkgsVariables[k] = curve.Shift + QkgsVariables[column];
  DMatrix.Set(row, k, sign * (QkgsVariables[k] * a));
  FResults[row] -= sign * curve.Constant;
}

void TMatrixEquations::LinearTheoryIncludePumpHeadBar(std::int32_t row, std::int32_t column,
                                                      TMatrixElementEnum MatrixElementEnum) {
  // A column never given a pump holds a cleared one, which has no points.
  const TPump* pump = QPump.Find(column);
  if (pump == nullptr) return;
  const bool along = MatrixElementEnum == TMatrixElementEnum::HeadKqn;
  const double density = QFluidDensity_kgs_m3[column];
  switch (pump->PumpType) {
    case TPumpType::PumpFixedSpeed: {
      if (pump->PumpPoints.PointsCount < 1) return;
      double a = 0;
      double b = 0;
      double c = 0;
      pump->LinearTheoryGetQuadraticCoeffForFlowKgsAndBar(density, a, b, c);
      // The pump's head is a gain: it enters the row against the losses.
      IncludeLinearTheoryCurve(row, column, QPumpLinearTheoryXIndex, a, b, c, along ? -1 : 1,
                               "LinearTheoryIncludePumpHeadBar");
      break;
    }
    case TPumpType::PumpFixedHead: {
      const double head = pump->calcPumpHead_Bar(0, density);
      FResults[row] += along ? head : -head;
      break;
    }
    case TPumpType::PumpFixedFlow:
      break;
  }
}

void TMatrixEquations::LinearTheoryIncludeComponentHeadBar(std::int32_t row, std::int32_t column,
                                                           TMatrixElementEnum MatrixElementEnum) {
  // A column never given a component holds a cleared one: a fixed loss of 0.
  TComponentPressure* component = QComponentPressure.Find(column);
  if (component == nullptr) return;
  const bool along = MatrixElementEnum == TMatrixElementEnum::HeadKqn;
  const double density = QFluidDensity_kgs_m3[column];
  if (HasComponentCurve(*component)) {
    double a = 0;
    double b = 0;
    double c = 0;
    component->LinearTheoryGetQuadraticCoeffForCurveFlowKgsAndBar(density, a, b, c);
    // The component's loss enters the row like a pipe's.
    IncludeLinearTheoryCurve(row, column, QComponentPressureLinearTheoryXIndex, a, b, c, along ? 1 : -1,
                             "LinearTheoryIncludeComponentHeadBar");
  } else if (component->PressureType == TPressureType::ComponentPressureFixed) {
    const double loss = component->calcLoss_Bar(0, density, PipeDiameters_m[column]);
    FResults[row] += along ? -loss : loss;
  }
}

// The extra row of the curve of column j with its extra variable k: Q' - Q = b/2a.
void TMatrixEquations::AddLinearTheoryTransformationRow(std::int32_t j, std::int32_t k, long double shift) {
  const std::int32_t r = NewLinearTheoryRow();
  DMatrix.Set(r, j, -1.0L);
  DMatrix.Set(r, k, 1.0L);
  FResults[r] = shift;
}

void TMatrixEquations::LinearTheoryIncludePumpTransformationEquations() {
  for (std::int32_t j = 1; j <= DimensionX; ++j) {
    const std::int32_t k = QPumpLinearTheoryXIndex[j];
    if (k == 0) continue;
    const TPump* pump = QPump.Find(j);
    if (pump == nullptr || pump->PumpPoints.PointsCount < 1) continue;
    double a = 0;
    double b = 0;
    double c = 0;
    pump->LinearTheoryGetQuadraticCoeffForFlowKgsAndBar(QFluidDensity_kgs_m3[j], a, b, c);
    AddLinearTheoryTransformationRow(j, k,
                                     VertexForm(a, b, c, "LinearTheoryIncludePumpTransformationEquations", j).Shift);
  }
}

void TMatrixEquations::LinearTheoryIncludeComponentTransformationEquations() {
  for (std::int32_t j = 1; j <= DimensionX; ++j) {
    const std::int32_t k = QComponentPressureLinearTheoryXIndex[j];
    if (k == 0) continue;
    TComponentPressure* component = QComponentPressure.Find(j);
    if (component == nullptr || component->CurvePoints.PointsCount <= 0) continue;
    double a = 0;
    double b = 0;
    double c = 0;
    component->LinearTheoryGetQuadraticCoeffForCurveFlowKgsAndBar(QFluidDensity_kgs_m3[j], a, b, c);
    AddLinearTheoryTransformationRow(
        j, k, VertexForm(a, b, c, "LinearTheoryIncludeComponentTransformationEquations", j).Shift);
  }
}

void TMatrixEquations::LinearTheorySolveQkgsVariablesUsingSparSolv(std::int32_t& solveStatus, ILogSink& Log) {
  const std::int32_t x = DimensionXWithLinearTransformationEquations;
  const std::int32_t y = DimensionYWithLinearTransformationEquations;
  if (x != y) {
    Log.Add("Generated invalid set of matrix equations: DimensionX=" + std::to_string(x) + ", " + "DimensionY=" +
            std::to_string(y) + ". " + "note: dimensions include any extra pump transformation equations.");
  }
  solveStatus = 0;
  struct TReleaseOnExit {
    ~TReleaseOnExit() { ReleaseStruc(); }
  };
  std::string message;
  std::int32_t code = 0;
  std::int32_t info1 = 0;
  std::int32_t info2 = 0;
  try {
    TReleaseOnExit release;
    TSparSolv& solver = SparSolv();
    solver.InitStrucOrRaise(x);
    // Only the stored (non-zero) coefficients are passed: the solver skips a
    // coefficient of 0, so the system it builds is the same.
    for (std::int32_t r = 1; r <= y; ++r) {
      solver.AddRHSOrRaise(r, static_cast<double>(FResults[r]));
      for (const auto& [c, value] : DMatrix.Row(r)) {
        if (c > x) break;
        solver.AddLHSOrRaise(r, c, static_cast<double>(value));
      }
    }
    solver.SolveOrRaise();
    for (std::int32_t i = 1; i <= x; ++i) QkgsVariables[i] = solver.AnswerOrRaise(i);
  } catch (const ESparSolvError&) {
    solveStatus = -1;
    GetSparSolvError(message, code, info1, info2);
    Log.Add("Err: " + message + ", " + std::to_string(code) + ", " + std::to_string(info1) + ", " +
            std::to_string(info2));
    throw;
  }
}

void TMatrixEquations::LinearTheoryCheckConvergenceQkgs(bool& Converged) {
  Converged = true;
  for (std::int32_t i = 1; i <= DimensionXWithLinearTransformationEquations; ++i) {
    const long double q = QkgsVariables[i];
    const long double change = std::fabs(q - QkgsVariablesLinearTheorySaved[i]);
    if (!(change <= LinearTheoryFlowBalanceStopAdjustKgPerSec ||
          change <= std::fabs(q * LinearTheoryFlowBalanceStopRatioKgPerSec))) {
      Converged = false;
      return;
    }
  }
}

// How far each flow is from the settle test: its change over the allowed
// change, the larger of the absolute and the relative stop values.
void TMatrixEquations::NoteLinearTheoryPass() {
  const std::int32_t columns = DimensionX;
  const long double* q = QkgsVariables.Stored(columns);
  const long double* saved = QkgsVariablesLinearTheorySaved.Stored(columns);
  long double largest = 0;
  std::int32_t column = 0;
  for (std::int32_t j = 1; j <= columns; ++j) {
    const long double change = std::fabs(q[j] - saved[j]);
    const long double allowed =
        std::fmax(static_cast<long double>(LinearTheoryFlowBalanceStopAdjustKgPerSec),
                  std::fabs(q[j] * static_cast<long double>(LinearTheoryFlowBalanceStopRatioKgPerSec)));
    const long double ratio = allowed > 0 ? change / allowed : (change > 0 ? change * 1e30L : 0);
    if (!IsFiniteValue(ratio)) return;
    if (ratio > largest) {
      largest = ratio;
      column = j;
    }
  }
  if (BestIterateHeld && !(largest < BestIterateSize)) return;
  long double* best = QkgsVariablesBest.Stored(columns);
  for (std::int32_t j = 1; j <= columns; ++j) best[j] = q[j];
  BestIterateSize = largest;
  BestIterateColumn = column;
  BestIterateHeld = true;
}

}  // namespace corvane
