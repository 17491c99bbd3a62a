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
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "engineering/column_workers.h"
#include "engineering/gas_flow.h"
#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/sparse_solver.h"
#include "engineering/unit_display.h"
#include "network/matrix_equations.h"
#include "network/pressure_difference.h"
#include "network/solve_support.h"

namespace corvane {

namespace {

constexpr std::int32_t kMessagesEveryIterations = 200;
constexpr long double kSmallestStepMultiplier = 1e-8L;
// The atmosphere of the zone fluids' reference state, bar a.
constexpr double kGasReferenceAtmosphere_bar_a = 1.01325;
// The share of the flows a continuity row sums within which its residual is
// taken as the arithmetic's own (FindWorstNodePressureOpening).
constexpr long double kRoundingShareOfRowFlows = 1e-12L;
// A flow beyond a pipe's greatest flow by more than this share of it, and
// margin, is one the pipe cannot carry. The drop of a given flow
// (CalcGasPipePressureDropFromStart_Bar) meets it to 1e-10 kg/s where it
// can, and its test of whether the flow still rises, over 0.1 % of the
// drop, stops it some 2.5e-7 of the greatest flow short of it; its real-gas
// Z, found in passes, is that of the choke's own mean pressure there.
constexpr double kCarriedFlowShare = 1e-6;
constexpr double kCarriedFlowMargin_kgs = 1e-9;
constexpr const char* kNoFlowAdjustments = "Could not calculate flow adjustments: no solution on this iteration.";

// A value of the terms of flow variable `column` that is not finite.
[[noreturn, gnu::cold]] void RaiseNoFiniteValue(const char* what, std::int32_t column) {
  throw EMatrixEquationsFlowVariable(std::string("TMatrixEquations.") + what + " Failed: no finite value", column);
}

// A value of the equations as a whole (a row, a sum) that is not finite.
[[noreturn, gnu::cold]] void RaiseNoFiniteEquationValue(const char* what) {
  throw EMatrixEquationsClass(std::string("TMatrixEquations.") + what + " Failed: no finite value in the equations");
}

// A value of flow variable `column` handed to the 8-byte formulas; raises
// where it has no 8-byte form.
inline double ToReal(long double value, const char* what, std::int32_t column) {
  const double real = static_cast<double>(value);
  if (!IsFiniteValue(real)) [[unlikely]]
    RaiseNoFiniteValue(what, column);
  return real;
}

inline long double Finite(long double value, const char* what, std::int32_t column) {
  if (!IsFiniteValue(value)) [[unlikely]]
    RaiseNoFiniteValue(what, column);
  return value;
}

// The same for a value of the equations as a whole, or handed to the sparse
// solver.
inline double EquationToReal(long double value, const char* what) {
  const double real = static_cast<double>(value);
  if (!IsFiniteValue(real)) [[unlikely]]
    RaiseNoFiniteEquationValue(what);
  return real;
}

inline long double EquationFinite(long double value, const char* what) {
  if (!IsFiniteValue(value)) [[unlikely]]
    RaiseNoFiniteEquationValue(what);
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

double FrictionFactorAt(double flow_kgs, double density, double diameter, const TPipeFrictionTerms& terms,
                        double viscosity, double& velocity) {
  velocity = CalcVelocity_ms(flow_kgs / density, diameter, 1.0);
  const double reynolds = CalcReynoldsNumber(velocity, diameter, viscosity, density, 1.0);
  return CalcFrictionFactor(reynolds, terms);
}

bool IsHeadCode(TMatrixElementEnum code) {
  return code == TMatrixElementEnum::HeadKqn || code == TMatrixElementEnum::minus_HeadKqn;
}

// The isothermal gas model of column j: the pressure is carried from the
// start node through the entry fittings, the pump, the pipe (the isothermal
// flow equation of the configured method, solved for the drop), the
// component and the exit fittings, each loss at the pressure reached before
// it. The fluid's reference state is always taken at 1.01325 bar a.
struct TIsothermalColumn {
  const TMatrixEquations& m;
  std::int32_t j;
  double q;        // mass flow, kg/s
  double density;  // reference density, kg/m³
  double pf;       // reference pressure, bar g
  double t;        // temperature, K
  double diameter;

  TIsothermalColumn(const TMatrixEquations& equations, std::int32_t column, const char* what)
      : m(equations),
        j(column),
        q(ToReal(equations.QkgsVariables[column], what, column)),
        density(equations.QFluidDensity_kgs_m3[column]),
        pf(equations.QFluidPressure_bar_g[column]),
        t(equations.QFluidTemperature_degrees_k[column]),
        diameter(equations.PipeDiameters_m[column]) {
    if (!(density > 0)) {
      throw EMatrixEquationsFlowVariable(std::string("TMatrixEquations.") + what + " Failed: no fluid density", column);
    }
  }

  double Z(double pressure_bar_g) const {
    return CalcZCompressibilityFactor(m.MatrixZCompressibilityModel, pressure_bar_g, m.Atmosphere_Bar_a, t, density, pf,
                                      kGasReferenceAtmosphere_bar_a, t, m.MatrixZCompressibilityFactor);
  }
  // A fittings' K loss at a pressure; it follows the flow's sign, as every
  // other loss of the column does.
  double KLoss(double flow_kgs, double k, double pressure_bar_g) const {
    const double loss = CalcGasKLoss_Bar(std::fabs(flow_kgs), diameter, k, density, pf, kGasReferenceAtmosphere_bar_a,
                                         t, Z(pressure_bar_g), pressure_bar_g, m.Atmosphere_Bar_a);
    return flow_kgs < 0 ? -loss : loss;
  }
  double KLossSlope(double flow_kgs, double k, double pressure_bar_g) const {
    return CalcGasKLoss_Bar_DifferentialQkgs(std::fabs(flow_kgs), diameter, k, density, pf,
                                             kGasReferenceAtmosphere_bar_a, t, Z(pressure_bar_g), pressure_bar_g,
                                             m.Atmosphere_Bar_a);
  }
  // The pipe's drop from a start pressure for a flow, with the Colebrook-White
  // friction factor at that flow.
  double Drop(double flow_kgs, double start_bar_g) const {
    double velocity = 0;
    const double f =
        FrictionFactorAt(flow_kgs, density, diameter, m.PipeRoughnesses_m[j], m.QFluidCentipoise[j], velocity);
    return CalcGasPipePressureDropFromStart_Bar(
        m.MatrixMethodOfCalculationCompressible, m.MatrixZCompressibilityModel, m.MatrixGasModel_Std_Temp_degrees_k,
        m.MatrixGasModel_Std_Pressure_Pa_a, m.MatrixPipelineEfficiencyE, start_bar_g, flow_kgs, m.Atmosphere_Bar_a,
        m.PipeLengths_m[j], diameter, m.PipeRoughnesses_m[j], f, density, pf, kGasReferenceAtmosphere_bar_a, t,
        m.QFluidCentipoise[j], m.MatrixZCompressibilityFactor);
  }

  // Whether the pipe carries the column's flow: false only where the flow
  // lies beyond the greatest the pipe's equation gives from the column's
  // start pressure at any end pressure. Only the complete isothermal
  // equation has a greatest flow (its choke); a pipe without flow carries it.
  bool CarriesItsFlow() const {
    if (m.MatrixMethodOfCalculationCompressible != TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation ||
        q == 0) {
      return true;
    }
    const double p0 = m.PipeStartPressure_bar_g[j];
    const double p1 = p0 - KLoss(q, m.EntryFittingLossKValues[j], p0) + m.QPump[j].calcPumpHead_Bar(q, density);
    if (!(p1 + m.Atmosphere_Bar_a > 0)) return true;
    double velocity = 0;
    const double f = FrictionFactorAt(q, density, diameter, m.PipeRoughnesses_m[j], m.QFluidCentipoise[j], velocity);
    const double length = m.PipeLengths_m[j];
    const double choke = CalcGasFlowCompleteIsothermalChokePressure_bar_g(p1, m.Atmosphere_Bar_a, length, diameter, f);
    const double greatest = CalcGasPipeMassFlow_kgs(
        m.MatrixMethodOfCalculationCompressible, m.MatrixZCompressibilityModel, m.MatrixGasModel_Std_Temp_degrees_k,
        m.MatrixGasModel_Std_Pressure_Pa_a, m.MatrixPipelineEfficiencyE, p1, choke, m.Atmosphere_Bar_a, length,
        diameter, m.PipeRoughnesses_m[j], f, density, pf, kGasReferenceAtmosphere_bar_a, t, m.QFluidCentipoise[j],
        m.MatrixZCompressibilityFactor);
    return !(std::fabs(q) > greatest * (1 + kCarriedFlowShare) + kCarriedFlowMargin_kgs);
  }

  // The head term (slope false) or its slope (slope true).
  long double Evaluate(bool slope) const {
    const double p0 = m.PipeStartPressure_bar_g[j];
    const double kIn = m.EntryFittingLossKValues[j];
    const double kOut = m.ExitFittingLossKValues[j];
    const TPump& pump = m.QPump[j];
    TComponentPressure* component = m.QComponentPressure.Find(j);

    const double entry = KLoss(q, kIn, p0);
    const double head = pump.calcPumpHead_Bar(q, density);
    const double p1 = p0 - entry + head;
    const double drop = Drop(q, p1);
    const double p2 = p1 - drop;
    const double density2 = CalcGasDensity(density, pf, kGasReferenceAtmosphere_bar_a, t, m.Atmosphere_Bar_a, p2, t);
    const double componentLoss =
        component != nullptr ? component->calcLossCompressible_Bar(q, density2, p2, t, m.Atmosphere_Bar_a, diameter)
                             : 0.0;
    const double p3 = p2 - componentLoss;
    if (!slope) {
      const long double exit = KLoss(q, kOut, p3);
      return static_cast<long double>(drop) + entry + exit + componentLoss - head;
    }
    // The pipe's slope by a central difference of +-0.1 % of the flow.
    long double pipe = 0;
    const long double difference = static_cast<long double>(Drop(1.001 * q, p1)) - Drop(0.999 * q, p1);
    if (difference != 0 && q != 0) pipe = difference / (0.002L * q);
    const double p3Slope = p2 - (component != nullptr ? component->calcLoss_Bar(q, density, diameter) : 0.0);
    long double componentSlope = 0;
    if (component != nullptr) {
      componentSlope =
          component->CalcLossCompressible_DifferentialQkgs(std::fabs(q), density2, p2, t, m.Atmosphere_Bar_a, diameter);
    }
    return pipe + KLossSlope(q, kIn, p0) + KLossSlope(q, kOut, p3Slope) + componentSlope -
           pump.calcPumpHead_Bar_DifferentialQkgs(q, density);
  }
};

}  // namespace

void TMatrixEquations::SizeColumnMemos(std::int32_t columns) {
  const auto size = static_cast<std::size_t>(columns) + 1;
  if (FrictionMemo.size() < size) FrictionMemo.resize(size);
  if (FrictionTermsMemo.size() < size) FrictionTermsMemo.resize(size);
}

const TMatrixEquations::TFrictionTermsMemo& TMatrixEquations::WorkOutPipeTerms(std::int32_t j, double diameter,
                                                                               double roughness) {
  const auto index = static_cast<std::size_t>(j);
  if (index >= FrictionTermsMemo.size()) FrictionTermsMemo.resize(index + 1);
  TFrictionTermsMemo& memo = FrictionTermsMemo[index];
  memo.Terms = PipeFrictionTerms(diameter, roughness);
  memo.DiameterPow5 = std::pow(diameter, 5.0);
  memo.Diameter = diameter;
  memo.Roughness = roughness;
  memo.Held = true;
  return memo;
}

double TMatrixEquations::FrictionFactorAt(std::int32_t j, double flow_kgs, double density, double diameter,
                                          double roughness, double viscosity, double& velocity) {
  const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  if (j < 0) return corvane::FrictionFactorAt(flow_kgs, density, diameter, roughness, viscosity, velocity);
  const auto index = static_cast<std::size_t>(j);
  if (index >= FrictionMemo.size()) FrictionMemo.resize(index + 1);
  TFrictionMemo& memo = FrictionMemo[index];
  if (memo.Held && same(memo.Flow_kgs, flow_kgs) && same(memo.Density, density) && same(memo.Diameter, diameter) &&
      same(memo.Roughness, roughness) && same(memo.Viscosity, viscosity)) {
    velocity = memo.Velocity;
    return memo.FrictionFactor;
  }
  memo.FrictionFactor = corvane::FrictionFactorAt(flow_kgs, density, diameter, FrictionTermsOf(j, diameter, roughness),
                                                  viscosity, memo.Velocity);
  memo.Flow_kgs = flow_kgs;
  memo.Density = density;
  memo.Diameter = diameter;
  memo.Roughness = roughness;
  memo.Viscosity = viscosity;
  memo.Held = true;
  velocity = memo.Velocity;
  return memo.FrictionFactor;
}

// The head terms of the Darcy-Weisbach columns without a pump or a component,
// worked out ahead of the residuals' pass over the rows, shared among the
// processor cores. Each reads only its own column's entries and writes only
// its own value and friction memos, so it gets the bits the pass would give
// it; a column that fails is left to the pass, which then fails on it in its
// own order. (The slopes of the Jacobian after it find their friction
// factors in the memo and are too quick to share.)
void TMatrixEquations::WorkOutOverColumns(TColumnValues::TPass& pass, std::int32_t columns,
                                          const std::function<long double(std::int32_t)>& evaluate) {
  if (!SharesColumns(ColumnWorkers, columns) ||
      MatrixCalculationMethod != TMatrixCalculationMethod::MatrixCalculationMethodDarcy) {
    return;
  }
  // Storage for every column read, so that no read grows a table.
  for (TEquationTable<double>* table : {&Qm3sFittingLossCoefficents, &QFluidDensity_kgs_m3, &PipeDiameters_m,
                                        &PipeRoughnesses_m, &QFluidCentipoise, &PipeLengths_m}) {
    table->Stored(columns);
  }
  QkgsVariables.Stored(columns);
  Qm3sVariables.Stored(columns);
  SizeColumnMemos(columns);
  const double* densities = QFluidDensity_kgs_m3.Stored(columns);
  RunOverColumns(ColumnWorkers, columns, [&](std::int32_t first, std::int32_t last) {
    for (std::int32_t j = first; j <= last; ++j) {
      if (QPump.Find(j) != nullptr || QComponentPressure.Find(j) != nullptr || !IsFiniteValue(densities[j])) continue;
      try {
        pass.Values[j] = evaluate(j);
        pass.Done[j] = true;
      } catch (...) {
        // Left to the pass.
      }
    }
  });
}

bool TMatrixEquations::IsothermalColumnCarriesItsFlow(std::int32_t j) const {
  return TIsothermalColumn(*this, j, "IsothermalColumnCarriesItsFlow").CarriesItsFlow();
}

// Darcy-Weisbach friction, the fittings' quadratic loss c Q|Q|, the component
// and the pump at the fluid's density (bar); or the isothermal gas model.
long double TMatrixEquations::HeadTermBar(std::int32_t j) {
  if (MatrixCalculationMethod == TMatrixCalculationMethod::MatrixCalculationMethodIsothermal) {
    return Finite(TIsothermalColumn(*this, j, "HeadTermBar").Evaluate(false), "HeadTermBar", j);
  }
  const double q = ToReal(QkgsVariables[j], "HeadTermBar", j);
  const double qv = ToReal(Qm3sVariables[j], "HeadTermBar", j);
  const double density = QFluidDensity_kgs_m3[j];
  if (density == 0) throw EMatrixEquationsFlowVariable("TMatrixEquations.HeadTermBar Failed: no fluid density", j);
  const double diameter = PipeDiameters_m[j];
  double velocity = 0;
  const double f = FrictionFactorAt(j, q, density, diameter, PipeRoughnesses_m[j], QFluidCentipoise[j], velocity);
  const long double friction = MetresOfFluidToBar(CalcFrictionLoss_mHd_Fluid(f, PipeLengths_m[j], diameter, velocity),
                                                  Atmosphere_Bar_a, density);

  long double fittings = 0;
  if (const double c = Qm3sFittingLossCoefficents[j]; c != 0) {
    const double loss_m = c * qv * qv;
    fittings = MetresOfFluidToBar(qv < 0 ? -loss_m : loss_m, Atmosphere_Bar_a, density);
  }
  long double component = 0;
  if (TComponentPressure* item = QComponentPressure.Find(j)) component = item->calcLoss_Bar(q, density, diameter);
  // A column never given a pump holds a cleared one, whose head at a finite
  // density is +0.
  long double pump = 0;
  if (QPump.Find(j) != nullptr || !IsFiniteValue(density)) pump = QPump[j].calcPumpHead_Bar(q, density);
  return Finite(friction + fittings + component - pump, "HeadTermBar", j);
}

// The slope of HeadTermBar with the friction factor held at its present
// value. Every loss of the column is an odd function of the flow (its sign is
// the flow's), so its slope is an even one: the fittings' and the
// component's slopes are taken at |Q|, which keeps them positive in reverse
// flow. The pump's head follows |Q|, so its slope changes sign with the flow.
long double TMatrixEquations::HeadTermDifferentialBar(std::int32_t j) {
  if (MatrixCalculationMethod == TMatrixCalculationMethod::MatrixCalculationMethodIsothermal) {
    return Finite(TIsothermalColumn(*this, j, "HeadTermDifferentialBar").Evaluate(true), "HeadTermDifferentialBar", j);
  }
  const double q = ToReal(QkgsVariables[j], "HeadTermDifferentialBar", j);
  const double density = QFluidDensity_kgs_m3[j];
  if (density == 0) {
    throw EMatrixEquationsFlowVariable("TMatrixEquations.HeadTermDifferentialBar Failed: no fluid density", j);
  }
  const double diameter = PipeDiameters_m[j];
  double velocity = 0;
  const double roughness = PipeRoughnesses_m[j];
  const double viscosity = QFluidCentipoise[j];
  const double f = FrictionFactorAt(j, q, density, diameter, roughness, viscosity, velocity);
  const TFrictionTermsMemo& terms = PipeTermsOf(j, diameter, roughness);
  long double friction = 0;
  if (FrictionSlopeFollowsFlow) {
    const double reynolds = CalcReynoldsNumber(velocity, diameter, viscosity, density, 1.0);
    friction = CalcFrictionLoss_Bar_FlowDifferentialQkgs(q, PipeLengths_m[j], diameter, terms.DiameterPow5, viscosity,
                                                         density, reynolds, f, terms.Terms.RelativeRoughness);
  } else {
    friction = CalcFrictionLoss_Bar_DifferentialQkgs(q, PipeLengths_m[j], diameter, terms.DiameterPow5, f, density);
  }
  const long double fittings =
      CalcQuadraticLoss_Bar_DifferentialQkgs(std::fabs(q), Qm3sFittingLossCoefficents[j], density);
  long double component = 0;
  if (TComponentPressure* item = QComponentPressure.Find(j)) {
    component = item->calcLoss_Bar_DifferentialQkgs(std::fabs(q), density, diameter);
  }
  // A cleared pump (a column never given one) has no slope: +0.
  long double pump = 0;
  if (QPump.Find(j) != nullptr) pump = QPump[j].calcPumpHead_Bar_DifferentialQkgs(q, density);
  return Finite(friction + fittings + component - pump, "HeadTermDifferentialBar", j);
}

void TMatrixEquations::CalculateF(bool& success) {
  try {
    const std::int32_t columns = DimensionX;
    const std::int32_t rows = DimensionY;
    long double* results = FResults.Stored(rows);
    bool* resultHasHead = FResultsContainsHeadTerms.Stored(rows);
    const long double* knowns = QKnowns.Stored(rows);
    const long double* q = QkgsVariables.Stored(columns);
    TColumnValues::TPass terms = HeadTerms.StartPass(columns);
    const auto headTerm = [this](std::int32_t j) { return HeadTermBar(j); };
    WorkOutOverColumns(terms, columns, headTerm);
    for (std::int32_t i = 1; i <= rows; ++i) {
      results[i] = 0;
      resultHasHead[i] = false;
      long double f = 0;
      bool head = false;
      for (const auto& [j, code] : QMatrix.Row(i)) {
        if (j > columns) break;
        switch (code) {
          case TMatrixElementEnum::zero:
            break;
          case TMatrixElementEnum::one:
            f += q[j];
            break;
          case TMatrixElementEnum::minus_one:
            f -= q[j];
            break;
          case TMatrixElementEnum::HeadKqn:
            f += terms.Get(j, headTerm);
            break;
          case TMatrixElementEnum::minus_HeadKqn:
            f -= terms.Get(j, headTerm);
            break;
        }
        head = head || IsHeadCode(code);
      }
      results[i] = EquationFinite(f - knowns[i], "CalculateF");
      resultHasHead[i] = head;
    }
    success = true;
  } catch (const EGeneralError&) {
    success = false;
  }
}

bool TMatrixEquations::CheckFAccurate() {
  try {
    long double maxFlow = 0;
    long double maxHead = 0;
    std::int32_t worstFlowRow = 0;
    for (std::int32_t i = 1; i <= DimensionX; ++i) {
      const long double f = std::fabs(FResults[i]);
      const bool head = FResultsContainsHeadTerms[i];
      long double& largest = head ? maxHead : maxFlow;
      if (f > largest) {
        largest = f;
        if (!head) worstFlowRow = i;
      }
    }
    FResultBestFlowKgsAccuracy = maxFlow;
    FResultBestHeadBarAccuracy = maxHead;
    FResultWorstFlowRow = worstFlowRow;
    FResultWorstNodePressureBar = 0;
    FResultWorstNodePressureRow = 0;
    FResultWorstNodePressureBalance_bar = 0;
    const bool balanced = maxFlow <= MinFlowTermsAccuracy_kgs && maxHead <= MinHeadTermsAccuracy_bar;
    if (!balanced || !CheckNodePressureAccuracy ||
        MatrixCalculationMethod != TMatrixCalculationMethod::MatrixCalculationMethodIsothermal) {
      return balanced;
    }
    FindWorstNodePressureOpening();
    return NodePressuresSettled();
  } catch (const EGeneralError&) {
    return false;
  }
}

void TMatrixEquations::FindWorstNodePressureOpening() {
  FResultWorstNodePressureBar = 0;
  FResultWorstNodePressureRow = 0;
  FResultWorstNodePressureBalance_bar = 0;
  // The widest opening over its row's balance, and each column's slope once
  // (a pipe joins two rows); a row is left as soon as the conductance of the
  // pipes taken so far settles it, as the rest can only settle it further.
  long double worst = 1;
  std::vector<long double> slopes(static_cast<std::size_t>(DimensionX) + 1, -1);
  for (std::int32_t i = 1; i <= DimensionX; ++i) {
    if (FResultsContainsHeadTerms[i]) continue;
    const double balance = static_cast<std::size_t>(i) < MinNodePressureAccuracyOfRow_bar.size()
                               ? MinNodePressureAccuracyOfRow_bar[static_cast<std::size_t>(i)]
                               : MinNodePressureAccuracy_bar;
    if (!(balance > 0)) continue;
    const long double residual = std::fabs(FResults[i]);
    long double flows = std::fabs(QKnowns[i]);
    for (const auto& [j, code] : QMatrix.Row(i)) {
      if (j > DimensionX) break;
      if (code == TMatrixElementEnum::one || code == TMatrixElementEnum::minus_one)
        flows += std::fabs(QkgsVariables[j]);
    }
    // The corrections come from a solve in 8-byte reals: a residual within
    // a millionth of a millionth of the flows the row sums is what their
    // arithmetic leaves, and no step takes it further.
    if (residual <= kRoundingShareOfRowFlows * flows) continue;
    long double conductance = 0;
    bool slopeless = false;
    bool settled = false;
    for (const auto& [j, code] : QMatrix.Row(i)) {
      if (j > DimensionX) break;
      if (code != TMatrixElementEnum::one && code != TMatrixElementEnum::minus_one) continue;
      long double& slope = slopes[static_cast<std::size_t>(j)];
      if (slope < 0) slope = std::fabs(HeadTermDifferentialBar(j));
      if (!(slope > 0)) {
        slopeless = true;
        continue;
      }
      conductance += 1 / slope;
      if (residual <= balance * conductance) {
        settled = true;
        break;
      }
    }
    // A row one of whose pipes carries its flow without a slope is not
    // judged.
    if (settled || slopeless || !(conductance > 0)) continue;
    const long double opening = residual / conductance;
    if (opening / balance > worst) {
      worst = opening / balance;
      FResultWorstNodePressureBar = opening;
      FResultWorstNodePressureRow = i;
      FResultWorstNodePressureBalance_bar = balance;
    }
  }
}

void TMatrixEquations::CalculateFResultsSize(long double& FResultsSize, bool& Success) {
  try {
    long double sum = 0;
    for (std::int32_t i = 1; i <= DimensionX; ++i) sum += FResults[i] * FResults[i];
    FResultsSize = EquationFinite(sum / 2, "CalculateFResultsSize");
    Success = true;
  } catch (const EGeneralError&) {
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
  const std::int32_t columns = DimensionX;
  TColumnValues::TPass slopes = HeadTermSlopes.StartPass(columns);
  const auto slope = [this](std::int32_t j) { return HeadTermDifferentialBar(j); };
  DMatrix.Clear();
  for (std::int32_t i = 1; i <= DimensionY; ++i) {
    for (const auto& [j, code] : QMatrix.Row(i)) {
      if (j > columns) break;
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
          DMatrix.Set(i, j, slopes.Get(j, slope));
          break;
        case TMatrixElementEnum::minus_HeadKqn:
          DMatrix.Set(i, j, -slopes.Get(j, slope));
          break;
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
    TSparSolv& solver = SparSolv();
    solver.InitStrucOrRaise(DimensionX);
    // Only the stored (non-zero) coefficients are passed: the solver skips a
    // coefficient of 0, so the system it builds is the same.
    for (std::int32_t i = 1; i <= DimensionY; ++i) {
      solver.AddRHSOrRaise(i, EquationToReal(FResults[i], "SolveQDeltasFromDMatrixUsingSparSolv"));
      for (const auto& [j, value] : DMatrix.Row(i)) {
        if (j > DimensionX) break;
        solver.AddLHSOrRaise(i, j, EquationToReal(value, "SolveQDeltasFromDMatrixUsingSparSolv"));
      }
    }
    solver.SolveOrRaise();
    for (std::int32_t j = 1; j <= DimensionX; ++j) QDeltas[j] = solver.AnswerOrRaise(j);
  } catch (const ESparseSolvSolveError&) {
    solved = false;
    ResultStatus = -1;
    Log.Add(kNoFlowAdjustments);
    ResultString = kNoFlowAdjustments;
  }
}

void TMatrixEquations::SubtractQDeltasFromQkgsVariables(long double Lambda) {
  const std::int32_t columns = DimensionX;
  long double* q = QkgsVariables.Stored(columns);
  const long double* deltas = QDeltas.Stored(columns);
  for (std::int32_t j = 1; j <= columns; ++j) {
    q[j] = Finite(q[j] - Lambda * deltas[j], "SubtractQDeltasFromQkgsVariables", j);
  }
  CalculateQm3sVariables();
}

void TMatrixEquations::ClearBestAccuracyFound() {
  FResultBestFlowKgsAccuracy = 1e10;
  FResultBestHeadBarAccuracy = 1e10;
}

void TMatrixEquations::LogBestAccuracyFound(ILogSink& Log, TUnit MassFlowUnit, TUnit HeadUnit) const {
  LogFlowsBalanced(Log, MassFlowUnit);
  LogLoopsBalanced(Log, HeadUnit);
}

void TMatrixEquations::LogFlowsBalanced(ILogSink& Log, TUnit MassFlowUnit) const {
  if (FResultBestFlowKgsAccuracy == 0) return;
  const double flow = ConvertFlowUnit(unt_kg_sec, MassFlowUnit, static_cast<double>(FResultBestFlowKgsAccuracy), 1.0, 0,
                                      288.15, 1.01325, std_15degC_101325Pa);
  Log.Add("Flows Balanced to " + FormatValue(8, flow) + " " + GetUnitDisplayName(MassFlowUnit));
}

void TMatrixEquations::LogLoopsBalanced(ILogSink& Log, TUnit HeadUnit) const {
  if (FResultBestHeadBarAccuracy != 0) {
    const TPressureDifference head =
        PressureDifferenceInUnit(static_cast<double>(FResultBestHeadBarAccuracy), HeadUnit, 0);
    Log.Add("Loops Balanced to " + FormatValue(8, head.Value) + " " + GetUnitDisplayNameNoSuffix(head.Unit));
  } else {
    Log.Add("Loops Balanced.");
  }
  Log.Add(" ");
}

void TMatrixEquations::LogAccuracyAgainstTolerances(ILogSink& Log, TUnit MassFlowUnit, TUnit HeadUnit) const {
  if (FResultBestFlowKgsAccuracy > MinFlowTermsAccuracy_kgs) {
    const std::string kgSec = GetUnitDisplayName(unt_kg_sec);
    Log.Add("Flows out of balance by " + ImbalanceText(static_cast<double>(FResultBestFlowKgsAccuracy)) + " " + kgSec +
            " (Flow Balance " + ImbalanceText(MinFlowTermsAccuracy_kgs) + " " + kgSec + ")");
  } else {
    LogFlowsBalanced(Log, MassFlowUnit);
  }
  if (FResultBestHeadBarAccuracy > MinHeadTermsAccuracy_bar) {
    const std::string bar = GetUnitDisplayNameNoSuffix(unt_Bar_G);
    Log.Add("Loops out of balance by " + ImbalanceText(static_cast<double>(FResultBestHeadBarAccuracy)) + " " + bar +
            " (Loop Head Balance " + ImbalanceText(MinHeadTermsAccuracy_bar) + " " + bar + ")");
    Log.Add(" ");
  } else {
    LogLoopsBalanced(Log, HeadUnit);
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
  FailedSparseSolves = 0;
  try {
    long double size = 0;
    CalculateQm3sVariables();
    CalculateAndCheckFAccurate(success, accurate, size);
    if (success && KeepBestIterate) NoteIterate();
    long double previous = size + 1;
    while (previous > size && !accurate && success && IterationCount < MaxNewtonIterations) {
      ++IterationCount;
      if (IterationCount % kMessagesEveryIterations == 0 && MessagePump != nullptr) MessagePump->ProcessMessages();
      CalculateQm3sVariables();
      previous = size;
      // A failed solve leaves the previous corrections, which the step reuses.
      bool corrected = false;
      SolveQDeltasFromDMatrixUsingSparSolv(corrected, ResultStatus, ResultString, Log);
      if (!corrected) ++FailedSparseSolves;
      SubtractQDeltasFromQkgsVariables(b);
      CalculateAndCheckFAccurate(success, accurate, size);
      if (success && KeepBestIterate) NoteIterate();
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
      if (success && KeepBestIterate) NoteIterate();
      if (b >= kSmallestStepMultiplier) {
        previous = size + 1;
      } else {
        previous = size;
        ResultStatus = 1;
      }
    }
    Solved = accurate;
  } catch (const EGeneralError&) {
    Solved = false;
    ResultStatus = -3;
  }
}

}  // namespace corvane
