#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engineering/gas_flow.h"
#include "engineering/liquid_flow.h"
#include "engineering/sparse_solver.h"
#include "matrix_equations_fixtures.h"
#include "network/matrix_equations.h"

namespace corvane {
namespace {

using E = TMatrixElementEnum;
using MatrixMethod = TMatrixCalculationMethod;

constexpr double kNewtonWater_kg_m3 = 1000.0;
constexpr const char* kNoFlowAdjustments = "Could not calculate flow adjustments: no solution on this iteration.";

// The reference values of these tests were worked out apart from the program
// in python3 (double precision): the friction factor from the Colebrook-White
// form 1/√f = 1.14 - 2 log10(ε/D + 9.35/(Re √f)) solved to machine precision,
// the losses, the pump head and the derivatives written out by hand, and
// - the solutions by Newton's method with central-difference derivatives
//   until the correction was below 1e-14 (residuals below 5e-16);
// - the iteration counts by the same damped step rule as the program (full
//   step; a step that does not lower half the sum of squared residuals taken
//   back to start + 0.5 b Δ with b halved), with the friction factor held
//   fixed in the Jacobian. The head residual after the counted iteration and
//   the one before it are noted where the count is checked.
using testing::TTestPipe;
constexpr const auto& kNewtonPipes = testing::kLoopedNetworkPipes;

// Water at 1 cP through commercial steel (ε = 0.046 mm).
void SetPipe(TMatrixEquations& m, std::int32_t k, const TTestPipe& pipe) {
  m.PipeDiameters_m[k] = pipe.Diameter_m;
  m.PipeLengths_m[k] = pipe.Length_m;
  m.PipeRoughnesses_m[k] = 4.6e-5;
  m.QFluidDensity_kgs_m3[k] = kNewtonWater_kg_m3;
  m.QFluidCentipoise[k] = 1.0;
}

TPump NewtonCurvePump() { return testing::QuadraticCurvePump(); }

TComponentPressure KvComponent(double kv) {
  TComponentPressure c;
  c.PressureType = TPressureType::ComponentPressureKv;
  c.Kv = kv;
  return c;
}

// The looped network of the fixtures with a pump on pipe 1, fittings of K 3
// on pipe 2 and a valve of Kv 40 on pipe 5; the tanks are 1 bar apart.
void FillPumpedNetwork(TMatrixEquations& m) {
  testing::SetLoopedNetworkRows(m, 1.0);
  m.Atmosphere_Bar_a = 1.01325;
  for (std::int32_t k = 1; k <= 5; ++k) SetPipe(m, k, kNewtonPipes[static_cast<std::size_t>(k - 1)]);
  m.QPump.Edit(1).CopyPump(NewtonCurvePump());
  m.Qm3sFittingLossCoefficents[2] = CalcKLossQuadraticCoeff(3.0, 0.08);
  m.QComponentPressure.Edit(5).CopyComponentPressure(KvComponent(40.0));
}

// python3, see above.
constexpr std::array<double, 5> kPumpedNetworkFlows = {23.76763832026672, 6.967866485606137, 16.799771834660582,
                                                       1.9678664856061376, 18.76763832026672};

// Pipe 1 alone between two tanks 1 bar apart: one loop row.
void FillSinglePipe(TMatrixEquations& m) {
  m.ClearResults(1, 1);
  m.QMatrix.Set(1, 1, E::HeadKqn);
  m.QKnowns[1] = 1.0;
  SetPipe(m, 1, kNewtonPipes[0]);
}
constexpr double kSinglePipeFlow = 26.30460782288616;  // python3

// Two continuity rows that contradict each other (Q1 + Q2 = 1 and = 2): the
// Jacobian is singular and the residuals never change.
void FillContradiction(TMatrixEquations& m) {
  m.ClearResults(2, 2);
  for (std::int32_t i = 1; i <= 2; ++i) {
    m.QMatrix.Set(i, 1, E::one);
    m.QMatrix.Set(i, 2, E::one);
    m.QKnowns[i] = i;
  }
}

class TNewtonCountingPump : public IMessagePump {
 public:
  void ProcessMessages() override { ++Count; }
  int Count = 0;
};

struct TNewtonResult {
  bool Solved = false;
  std::int32_t Status = 99;
  std::string Text = "untouched";
  TMemoryLog Log;
};

void Newton(TMatrixEquations& m, TNewtonResult& r, MatrixMethod method = MatrixMethod::MatrixCalculationMethodDarcy) {
  m.SolveQkgsVariables(r.Solved, r.Status, r.Text, r.Log, method);
}

double QkgsFlow(const TMatrixEquations& m, std::int32_t k) { return static_cast<double>(m.QkgsVariables[k]); }

TEST(MatrixEquationsNewton, SolvesPipesWithAPumpCurveFittingsAndAValve) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillPumpedNetwork(m);
  m.MinHeadTermsAccuracy_bar = 1e-7;
  m.SetQkgsVariablesToUnity(10.0);
  TNewtonCountingPump pump;
  m.MessagePump = &pump;
  TNewtonResult r;
  Newton(m, r);
  ASSERT_TRUE(r.Solved);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Text, "");
  EXPECT_EQ(r.Log.Count(), 0u);
  // Largest loop residual 3.0e-7 bar after 8, 1.9e-8 bar after 9 (python3).
  EXPECT_EQ(m.IterationCount, 9);
  EXPECT_EQ(pump.Count, 0);
  for (std::int32_t k = 1; k <= 5; ++k) {
    EXPECT_NEAR(QkgsFlow(m, k), kPumpedNetworkFlows[static_cast<std::size_t>(k - 1)], 1e-6) << k;
    EXPECT_NEAR(static_cast<double>(m.Qm3sVariables[k]), QkgsFlow(m, k) / kNewtonWater_kg_m3, 1e-15) << k;
  }
  EXPECT_LE(m.FResultBestFlowKgsAccuracy, 1e-6L);
  EXPECT_LE(m.FResultBestHeadBarAccuracy, 1e-7L);
  EXPECT_GT(m.FResultBestHeadBarAccuracy, 0.0L);
  EXPECT_EQ(m.MatrixCalculationMethod, MatrixMethod::MatrixCalculationMethodDarcy);
  EXPECT_FALSE(SparSolv().pInitialised());
}

TEST(MatrixEquationsNewton, FlowsWithinBothTolerancesNeedNoIteration) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillPumpedNetwork(m);
  for (std::int32_t k = 1; k <= 5; ++k) m.QkgsVariables[k] = kPumpedNetworkFlows[static_cast<std::size_t>(k - 1)];
  TNewtonResult r;
  Newton(m, r);
  EXPECT_TRUE(r.Solved);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(m.IterationCount, 1);
  for (std::int32_t k = 1; k <= 5; ++k) {
    EXPECT_EQ(m.QkgsVariables[k], static_cast<long double>(kPumpedNetworkFlows[static_cast<std::size_t>(k - 1)]));
  }
  // The residuals of that one check, not the 1e10 of a cleared best.
  EXPECT_LT(m.FResultBestHeadBarAccuracy, 1e-12L);
}

TEST(MatrixEquationsNewton, ResidualsAreRowSumsLessTheKnowns) {
  // At 10 kg/s everywhere the continuity rows read 10 - 10 - 10 = -10,
  // 10 - 10 - 5 = -5 and 10 + 10 - 10 = 10; only the loop rows have head terms.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillPumpedNetwork(m);
  m.SetQkgsVariablesToUnity(10.0);
  m.CalculateQm3sVariables();
  bool success = false;
  m.CalculateF(success);
  ASSERT_TRUE(success);
  EXPECT_EQ(m.FResults[1], -10.0L);
  EXPECT_EQ(m.FResults[2], -5.0L);
  EXPECT_EQ(m.FResults[3], 10.0L);
  const std::array<bool, 5> head = {false, false, false, true, true};
  for (std::int32_t i = 1; i <= 5; ++i)
    EXPECT_EQ(m.FResultsContainsHeadTerms[i], head[static_cast<std::size_t>(i - 1)]);
  long double size = 0;
  m.CalculateFResultsSize(size, success);
  ASSERT_TRUE(success);
  long double expected = 0;
  for (std::int32_t i = 1; i <= 5; ++i) expected += m.FResults[i] * m.FResults[i] / 2;
  EXPECT_EQ(size, expected);
  // Continuity residuals of 10 kg/s fail the flow tolerance whatever the loops say.
  m.MinHeadTermsAccuracy_bar = 1e9;
  EXPECT_FALSE(m.CheckFAccurate());
  EXPECT_EQ(m.FResultBestFlowKgsAccuracy, 10.0L);
  EXPECT_EQ(m.FResultBestHeadBarAccuracy, std::max(std::fabs(m.FResults[4]), std::fabs(m.FResults[5])));
}

TEST(MatrixEquationsNewton, RejectedStepGoesBackPastItsStartWithHalfTheMultiplier) {
  // From 2 kg/s the full Newton step lands at 121.8 kg/s, where half the
  // squared residual is 182.9 against 0.49 at the start (python3: F = -0.99172307
  // bar, d = 0.0082769295 bar per kg/s, Δ = F / d = -119.8177494812814). The
  // step is taken back to 2 + 0.5 Δ = -57.9088747406407 kg/s: the pipe now
  // flows backwards, and the next step has half the multiplier.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillSinglePipe(m);
  m.MinHeadTermsAccuracy_bar = 1e-9;
  m.QkgsVariables[1] = 2.0;
  m.MaxNewtonIterations = 2;  // one correction
  TNewtonResult r;
  Newton(m, r);
  EXPECT_FALSE(r.Solved);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(m.IterationCount, 2);
  EXPECT_NEAR(QkgsFlow(m, 1), -57.9088747406407, 1e-9);
  EXPECT_NEAR(static_cast<double>(m.QDeltas[1]), -119.8177494812814, 1e-9);

  // With b = 0.5 the second step is accepted: -40.316102149480514 (python3).
  m.QkgsVariables[1] = 2.0;
  m.MaxNewtonIterations = 3;
  Newton(m, r);
  EXPECT_EQ(m.IterationCount, 3);
  EXPECT_NEAR(QkgsFlow(m, 1), -40.316102149480514, 1e-9);

  // Left to run, the iteration recovers: 11 iterations with that one
  // rejected step (residual 1.6e-8 bar after 10, 5.8e-10 bar after 11).
  m.QkgsVariables[1] = 2.0;
  m.MaxNewtonIterations = 2000;
  Newton(m, r);
  EXPECT_TRUE(r.Solved);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(m.IterationCount, 11);
  EXPECT_NEAR(QkgsFlow(m, 1), kSinglePipeFlow, 1e-7);
}

struct TShrinkCase {
  MatrixMethod Method;
  std::int32_t IterationCount;  // 1 + the rejected steps until b < 1e-8
};

class MatrixEquationsNewtonShrink : public ::testing::TestWithParam<TShrinkCase> {};

TEST_P(MatrixEquationsNewtonShrink, RepeatedRejectionsEndOnTheSmallestMultiplier) {
  // Every solve fails and leaves the corrections at 0, so no step lowers the
  // residuals: b shrinks by 0.5 (Darcy) or 0.75 (isothermal) until it is
  // below 1e-8: 0.5^27 = 7.5e-9 after 27 steps, 0.75^65 = 7.5e-9 after 65
  // (0.75^64 = 1.0045e-8 is not yet below).
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillContradiction(m);
  TNewtonResult r;
  Newton(m, r, GetParam().Method);
  EXPECT_FALSE(r.Solved);
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(m.IterationCount, GetParam().IterationCount);
  const auto rejected = static_cast<std::size_t>(GetParam().IterationCount - 1);
  ASSERT_EQ(r.Log.Count(), rejected);
  for (std::size_t i = 0; i < rejected; ++i) EXPECT_EQ(r.Log.Line(i), kNoFlowAdjustments);
  EXPECT_EQ(r.Text, kNoFlowAdjustments);
  EXPECT_EQ(m.QkgsVariables[1], 0.0L);
  EXPECT_EQ(m.FResultBestFlowKgsAccuracy, 2.0L);
  EXPECT_FALSE(SparSolv().pInitialised());
}

INSTANTIATE_TEST_SUITE_P(Methods, MatrixEquationsNewtonShrink,
                         ::testing::Values(TShrinkCase{MatrixMethod::MatrixCalculationMethodDarcy, 28},
                                           TShrinkCase{MatrixMethod::MatrixCalculationMethodIsothermal, 66}));

TEST(MatrixEquationsNewton, AFailedLastSolveEndsWithStatusMinusOne) {
  // The iteration limit ends the call while b is still large: the status is
  // that of the last sparse solve.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillContradiction(m);
  m.MaxNewtonIterations = 5;
  TNewtonResult r;
  Newton(m, r);
  EXPECT_FALSE(r.Solved);
  EXPECT_EQ(r.Status, -1);
  EXPECT_EQ(m.IterationCount, 5);
  EXPECT_EQ(r.Log.Count(), 4u);
}

TEST(MatrixEquationsNewton, AFailedSolveReusesThePreviousCorrections) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillContradiction(m);
  m.QDeltas[1] = 0.25;
  m.QDeltas[2] = -0.5;
  bool solved = true;
  std::int32_t status = 7;
  std::string text;
  TMemoryLog log;
  m.SolveQDeltasFromDMatrixUsingSparSolv(solved, status, text, log);
  EXPECT_FALSE(solved);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(text, kNoFlowAdjustments);
  ASSERT_EQ(log.Count(), 1u);
  EXPECT_EQ(m.QDeltas[1], 0.25L);
  EXPECT_EQ(m.QDeltas[2], -0.5L);
  m.SubtractQDeltasFromQkgsVariables(2.0L);
  EXPECT_EQ(m.QkgsVariables[1], -0.5L);
  EXPECT_EQ(m.QkgsVariables[2], 1.0L);
  EXPECT_FALSE(SparSolv().pInitialised());
}

TEST(MatrixEquationsNewton, LetsMessagesThroughEvery200IterationsUpToTheLimit) {
  // Q1 = 1 with a multiplier of 1e-6: every step lowers the residual a little
  // and none reaches the tolerance, so the limit of 601 ends the call after
  // 600 corrections, the pump having run at iterations 200, 400 and 600.
  // The flow is 1 - (1 - 1e-6)^600 from 0.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  m.ClearResults(1, 1);
  m.QMatrix.Set(1, 1, E::one);
  m.QKnowns[1] = 1.0;
  m.QFluidDensity_kgs_m3[1] = kNewtonWater_kg_m3;
  m.MaxNewtonIterations = 601;
  m.NewtonIterationDeltaMultiplier = 1e-6;
  TNewtonCountingPump pump;
  m.MessagePump = &pump;
  TNewtonResult r;
  Newton(m, r);
  EXPECT_FALSE(r.Solved);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(m.IterationCount, 601);
  EXPECT_EQ(pump.Count, 3);
  EXPECT_NEAR(QkgsFlow(m, 1), 1 - std::pow(1 - 1e-6, 600), 1e-12);
  EXPECT_NEAR(static_cast<double>(m.Qm3sVariables[1]), QkgsFlow(m, 1) / kNewtonWater_kg_m3, 1e-18);
}

TEST(MatrixEquationsNewton, AResidualThatCannotBeEvaluatedEndsTheCall) {
  // A loop row through a column without a fluid density: the flow has no
  // velocity, so the residual fails at the start and nothing is iterated.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillSinglePipe(m);
  m.QFluidDensity_kgs_m3[1] = 0;
  m.QkgsVariables[1] = 2.0;
  TNewtonResult r;
  Newton(m, r);
  EXPECT_FALSE(r.Solved);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(m.IterationCount, 1);
  EXPECT_EQ(m.FResultBestFlowKgsAccuracy, 1e10L);
  EXPECT_EQ(m.FResultBestHeadBarAccuracy, 1e10L);
  EXPECT_EQ(m.QkgsVariables[1], 2.0L);
}

TEST(MatrixEquationsNewton, AnErrorOtherThanASingularSystemEndsWithStatusMinusThree) {
  // Two rows for one variable: the solver refuses the second right-hand side.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  m.ClearResults(1, 2);
  m.QMatrix.Set(1, 1, E::one);
  m.QMatrix.Set(2, 1, E::one);
  m.QKnowns[1] = 1.0;
  TNewtonResult r;
  Newton(m, r);
  EXPECT_FALSE(r.Solved);
  EXPECT_EQ(r.Status, -3);
  EXPECT_EQ(m.IterationCount, 2);
  EXPECT_FALSE(SparSolv().pInitialised());
}

TEST(MatrixEquationsNewton, AFlowBeyondTheFormulasRangeIsAnError) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillSinglePipe(m);
  m.QkgsVariables[1] = 1e308L * 1e10L;  // no 8-byte value
  m.CalculateQm3sVariables();
  bool success = true;
  m.CalculateF(success);
  EXPECT_FALSE(success);
}

// d/dQ of the column's head term by central differences of the residual of
// a one-row system holding only that column.
long double NumericSlope(TMatrixEquations& m, long double q) {
  const long double h = 1e-4L;
  bool success = false;
  m.QkgsVariables[1] = q + h;
  m.CalculateQm3sVariables();
  m.CalculateF(success);
  const long double up = m.FResults[1];
  m.QkgsVariables[1] = q - h;
  m.CalculateQm3sVariables();
  m.CalculateF(success);
  return (up - m.FResults[1]) / (2 * h);
}

long double JacobianAt(TMatrixEquations& m, long double q) {
  m.QkgsVariables[1] = q;
  m.CalculateQm3sVariables();
  m.CalculateDMatrix();
  return m.DMatrix(1, 1);
}

TEST(MatrixEquationsNewton, SlopesOfFittingsAndValvesStayPositiveInReverseFlow) {
  // Fittings and a Kv valve on a pipe of no length: the head term is c Q|Q|,
  // whose slope 2 c |Q| is the same either way. (python3: c of fittings K 3
  // and of Kv 40 on 80 mm at 1000 kg/m³ give 2c|Q| g / (ρ 1e5) =
  // 0.0083115033456605 + 0.1136272545090181 bar per kg/s at 7 kg/s.)
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  m.ClearResults(1, 1);
  m.QMatrix.Set(1, 1, E::HeadKqn);
  SetPipe(m, 1, {0.08, 0});
  m.Qm3sFittingLossCoefficents[1] = CalcKLossQuadraticCoeff(3.0, 0.08);
  m.QComponentPressure.Edit(1).CopyComponentPressure(KvComponent(40.0));
  const long double forward = JacobianAt(m, 7.0L);
  const long double reverse = JacobianAt(m, -7.0L);
  EXPECT_GT(forward, 0.0L);
  EXPECT_EQ(reverse, forward);
  EXPECT_NEAR(static_cast<double>(reverse), static_cast<double>(NumericSlope(m, -7.0L)), 1e-9);
  EXPECT_NEAR(static_cast<double>(forward), static_cast<double>(NumericSlope(m, 7.0L)), 1e-9);
  EXPECT_NEAR(static_cast<double>(forward), 0.0083115033456605 + 0.1136272545090181, 1e-13);
}

TEST(MatrixEquationsNewton, PumpSlopeFollowsTheHeadInReverseFlow) {
  // The head is taken at |Q|, so its slope changes sign with the flow; the
  // Jacobian holds minus the pump's slope.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  m.ClearResults(1, 1);
  m.QMatrix.Set(1, 1, E::HeadKqn);
  SetPipe(m, 1, {0.1, 0});
  m.QPump.Edit(1).CopyPump(NewtonCurvePump());
  EXPECT_NEAR(static_cast<double>(JacobianAt(m, 30.0L)), static_cast<double>(NumericSlope(m, 30.0L)), 1e-9);
  EXPECT_NEAR(static_cast<double>(JacobianAt(m, -30.0L)), static_cast<double>(NumericSlope(m, -30.0L)), 1e-9);
  EXPECT_EQ(JacobianAt(m, -30.0L), -JacobianAt(m, 30.0L));
}

TEST(MatrixEquationsNewton, JacobianHoldsOnlyItsNonZeros) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillPumpedNetwork(m);
  m.SetQkgsVariablesToUnity(10.0);
  m.CalculateQm3sVariables();
  m.CalculateDMatrix();
  EXPECT_EQ(m.DMatrix.pNonZeroCount(), 14u);
  EXPECT_EQ(m.DMatrix(1, 2), -1.0L);
  EXPECT_EQ(m.DMatrix(3, 4), 1.0L);
  EXPECT_EQ(m.DMatrix(4, 3), -m.DMatrix(5, 3));
  EXPECT_GT(m.DMatrix(5, 3), 0.0L);
  EXPECT_EQ(m.DMatrix(1, 5), 0.0L);
}

// One gas pipe (natural gas, 0.68 kg/m³ at 0 bar g and 288.15 K, 0.011 cP;
// 1000 m of 100 mm) from 5 bar g with entry and exit fittings of K 0.5 and
// 1.0: the loop row holds the start-to-end pressure difference of 1 bar.
void FillGasPipe(TMatrixEquations& m) {
  m.ClearResults(1, 1);
  m.QMatrix.Set(1, 1, E::HeadKqn);
  m.QKnowns[1] = 1.0;
  m.Atmosphere_Bar_a = 1.01325;
  m.MatrixMethodOfCalculationCompressible = TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
  m.MatrixZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
  m.MatrixGasModel_Std_Temp_degrees_k = 288.15;
  m.MatrixGasModel_Std_Pressure_Pa_a = 101325;
  m.PipeDiameters_m[1] = 0.1;
  m.PipeLengths_m[1] = 1000;
  m.PipeRoughnesses_m[1] = 4.6e-5;
  m.QFluidDensity_kgs_m3[1] = 0.68;
  m.QFluidPressure_bar_g[1] = 0;
  m.QFluidTemperature_degrees_k[1] = 288.15;
  m.QFluidCentipoise[1] = 0.011;
  m.PipeStartPressure_bar_g[1] = 5.0;
  m.EntryFittingLossKValues[1] = 0.5;
  m.ExitFittingLossKValues[1] = 1.0;
}

TEST(MatrixEquationsNewton, IsothermalModelCarriesThePressureAlongTheGasPipe) {
  // The solved flow makes entry loss + pipe drop + exit loss 1 bar, each at
  // the pressure reached before it: the pipe alone, by the one-pipe equation
  // from the pressure after the entry fittings to that before the exit
  // fittings, carries the solved flow.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillGasPipe(m);
  m.MinHeadTermsAccuracy_bar = 1e-9;
  m.QkgsVariables[1] = 0.5;
  TNewtonResult r;
  Newton(m, r, MatrixMethod::MatrixCalculationMethodIsothermal);
  ASSERT_TRUE(r.Solved);
  const double q = QkgsFlow(m, 1);
  EXPECT_GT(q, 0.5);
  const auto kLoss = [&](double k, double pressure) {
    return CalcGasKLoss_Bar(q, 0.1, k, 0.68, 0, 1.01325, 288.15, 1.0, pressure, 1.01325);
  };
  const double p1 = 5.0 - kLoss(0.5, 5.0);
  const double f =
      CalcFrictionFactor(CalcReynoldsNumber(CalcVelocity_ms(q / 0.68, 0.1, 1.0), 0.1, 0.011, 0.68, 1.0), 0.1, 4.6e-5);
  // p3: where the exit fittings take the rest of the 1 bar.
  double p3 = 4.0;
  for (int i = 0; i < 50; ++i) p3 = 4.0 + kLoss(1.0, p3);
  EXPECT_NEAR(CalcGasFlowCompleteIsothermal_kgs(p1, p3, 1.01325, 1000, 0.1, f, 0.68, 0, 1.01325, 288.15, 1.0), q, 1e-6);

  // Its slope against a central difference of the head term; the slope
  // holds the pipe's start pressure where the entry fittings leave it.
  m.CalculateDMatrix();
  const long double slope = m.DMatrix(1, 1);
  const auto headAt = [&](double flow) {
    m.QkgsVariables[1] = flow;
    m.CalculateQm3sVariables();
    bool success = false;
    m.CalculateF(success);
    return static_cast<double>(m.FResults[1] + m.QKnowns[1]);
  };
  const double numeric = (headAt(q * 1.001) - headAt(q * 0.999)) / (0.002 * q);
  EXPECT_NEAR(static_cast<double>(slope), numeric, 0.01 * numeric);
}

constexpr TMethodOfCalculationCompressible kSevenGasEquations[] = {
    TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation,
    TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation,
    TMethodOfCalculationCompressible::WeymouthIsothermalFlowEquation,
    TMethodOfCalculationCompressible::PanhandleAIsomthermalFlowEquation,
    TMethodOfCalculationCompressible::PanhandleBIsomthermalFlowEquation,
    TMethodOfCalculationCompressible::AGAIsothermalFlowEquation,
    TMethodOfCalculationCompressible::IGTIsothermalFlowEquation};

// A gas pipe without flow carries it, by every equation; only the complete
// isothermal equation has a greatest flow, so a flow far beyond any other
// equation's reach is carried by them and not by it.
TEST(MatrixEquationsNewton, OnlyTheCompleteEquationsChokeKeepsAPipeFromItsFlow) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillGasPipe(m);
  m.MatrixPipelineEfficiencyE = 1.0;
  m.EntryFittingLossKValues[1] = 0;
  for (const TMethodOfCalculationCompressible equation : kSevenGasEquations) {
    m.MatrixMethodOfCalculationCompressible = equation;
    const bool complete = equation == TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
    for (const double flow : {0.0, -0.0, 1e-12, 50.0}) {
      m.QkgsVariables[1] = flow;
      EXPECT_EQ(m.IsothermalColumnCarriesItsFlow(1), !(complete && flow == 50.0))
          << static_cast<int>(equation) << " " << flow;
    }
  }
}

// Past the choke of the complete isothermal equation: the greatest flow
// the pipe gives from the pressure after its entry fittings, by the
// equation at its choke (1/x² - 1 + 2 ln x = f L / D) and the friction
// factor of the flow, is carried; a millionth more is not.
TEST(MatrixEquationsNewton, TheCompleteEquationsGreatestFlowIsCarried) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillGasPipe(m);
  m.EntryFittingLossKValues[1] = 0;
  double greatest = 10.0;
  for (int pass = 0; pass < 20; ++pass) {
    const double f = CalcFrictionFactor(
        CalcReynoldsNumber(CalcVelocity_ms(greatest / 0.68, 0.1, 1.0), 0.1, 0.011, 0.68, 1.0), 0.1, 4.6e-5);
    const double choke = CalcGasFlowCompleteIsothermalChokePressure_bar_g(5.0, 1.01325, 1000, 0.1, f);
    greatest = CalcGasFlowCompleteIsothermal_kgs(5.0, choke, 1.01325, 1000, 0.1, f, 0.68, 0, 1.01325, 288.15, 1.0);
  }
  m.QkgsVariables[1] = greatest;
  EXPECT_TRUE(m.IsothermalColumnCarriesItsFlow(1));
  m.QkgsVariables[1] = greatest * (1 + 2e-6);
  EXPECT_FALSE(m.IsothermalColumnCarriesItsFlow(1));
}

// A high-pressure service pipe under the CNGA compressibility (70 bar g in,
// 20 bar g out, 600 m of 32.6 mm): the drop of its flow finds its Z in
// passes, the flow takes it at the exact mean pressure; the pipe carries
// its flow by every equation.
TEST(MatrixEquationsNewton, AHighPressurePipeUnderCngaCarriesItsFlow) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillGasPipe(m);
  m.MatrixPipelineEfficiencyE = 1.0;
  m.MatrixZCompressibilityModel = TZCompressibilityModel::CNGAModel;
  m.EntryFittingLossKValues[1] = 0;
  m.ExitFittingLossKValues[1] = 0;
  m.PipeStartPressure_bar_g[1] = 70.0;
  m.PipeLengths_m[1] = 600;
  m.PipeDiameters_m[1] = 0.0326;
  m.PipeRoughnesses_m[1] = 7e-6;
  for (const TMethodOfCalculationCompressible equation : kSevenGasEquations) {
    m.MatrixMethodOfCalculationCompressible = equation;
    // The flow at 20 bar g, at the friction factor of the flow.
    double flow = 1.0;
    for (int pass = 0; pass < 20; ++pass) {
      const double f = CalcFrictionFactor(
          CalcReynoldsNumber(CalcVelocity_ms(flow / 0.68, 0.0326, 1.0), 0.0326, 0.011, 0.68, 1.0), 0.0326, 7e-6);
      flow = CalcGasPipeMassFlow_kgs(equation, TZCompressibilityModel::CNGAModel, 288.15, 101325, 1.0, 70.0, 20.0,
                                     1.01325, 600, 0.0326, 7e-6, f, 0.68, 0, 1.01325, 288.15, 0.011, 1.0);
    }
    m.QkgsVariables[1] = flow;
    EXPECT_TRUE(m.IsothermalColumnCarriesItsFlow(1)) << static_cast<int>(equation) << " " << flow;
  }
}

// Tank (5 bar g) -> pipe 1 -> joint -> pipe 2 -> tank (3 bar g), the gas
// pipes of FillGasPipe: row 1 the joint's continuity, row 2 the loop.
void FillGasJoint(TMatrixEquations& m) {
  FillGasPipe(m);
  m.ClearResults(2, 2);
  m.QMatrix.Set(1, 1, E::one);
  m.QMatrix.Set(1, 2, E::minus_one);
  m.QMatrix.Set(2, 1, E::HeadKqn);
  m.QMatrix.Set(2, 2, E::HeadKqn);
  m.QKnowns[1] = 0;
  m.QKnowns[2] = 2.0;
  for (const std::int32_t k : {1, 2}) {
    m.PipeDiameters_m[k] = 0.1;
    m.PipeLengths_m[k] = 1000;
    m.PipeRoughnesses_m[k] = 4.6e-5;
    m.QFluidDensity_kgs_m3[k] = 0.68;
    m.QFluidPressure_bar_g[k] = 0;
    m.QFluidTemperature_degrees_k[k] = 288.15;
    m.QFluidCentipoise[k] = 0.011;
    m.EntryFittingLossKValues[k] = 0;
    m.ExitFittingLossKValues[k] = 0;
  }
  m.PipeStartPressure_bar_g[1] = 5.0;
  m.PipeStartPressure_bar_g[2] = 4.0;
  m.MatrixCalculationMethod = MatrixMethod::MatrixCalculationMethodIsothermal;
  m.MinFlowTermsAccuracy_kgs = 1.0;
  m.MinHeadTermsAccuracy_bar = 10.0;
}

// A continuity row's residual over its pipes' conductance is judged against
// the row's own final node balance where the caller gives one (a balance in
// percent of each joint's pressure), else against the one balance.
TEST(MatrixEquationsNewton, AJointsPressureIsJudgedAgainstItsOwnFinalNodeBalance) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillGasJoint(m);
  m.QkgsVariables[1] = 1.0 + 1e-4;
  m.QkgsVariables[2] = 1.0;
  m.CalculateQm3sVariables();
  bool success = false;
  m.CalculateF(success);
  ASSERT_TRUE(success);
  m.CheckNodePressureAccuracy = true;
  m.MinNodePressureAccuracy_bar = 1e-30;
  EXPECT_FALSE(m.CheckFAccurate());
  const long double opening = m.FResultWorstNodePressureBar;
  ASSERT_GT(opening, 0.0L);
  EXPECT_EQ(m.FResultWorstNodePressureRow, 1);

  m.MinNodePressureAccuracy_bar = static_cast<double>(2 * opening);
  EXPECT_TRUE(m.CheckFAccurate());
  m.MinNodePressureAccuracyOfRow_bar = {0.0, static_cast<double>(opening / 2)};
  EXPECT_FALSE(m.CheckFAccurate());
  EXPECT_FALSE(m.NodePressuresSettled());
  EXPECT_EQ(m.FResultWorstNodePressureBar, opening);
  EXPECT_EQ(m.FResultWorstNodePressureBalance_bar, static_cast<double>(opening / 2));
  m.MinNodePressureAccuracy_bar = 1e-30;
  m.MinNodePressureAccuracyOfRow_bar = {0.0, static_cast<double>(2 * opening)};
  EXPECT_TRUE(m.CheckFAccurate());
  EXPECT_TRUE(m.NodePressuresSettled());
  // A balance of zero judges nothing.
  m.MinNodePressureAccuracyOfRow_bar = {0.0, 0.0};
  EXPECT_TRUE(m.CheckFAccurate());
}

TEST(MatrixEquationsNewton, IsothermalLossesFollowTheFlowsSign) {
  // With no flow nothing is lost; a reverse flow through the fittings loses
  // pressure in its own direction, so the head term is negative.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillGasPipe(m);
  m.MatrixCalculationMethod = MatrixMethod::MatrixCalculationMethodIsothermal;
  for (const double flow : {0.0, -0.4}) {
    m.QkgsVariables[1] = flow;
    m.CalculateQm3sVariables();
    bool success = false;
    m.CalculateF(success);
    ASSERT_TRUE(success);
    const long double head = m.FResults[1] + m.QKnowns[1];
    if (flow == 0) {
      EXPECT_EQ(head, 0.0L);
    } else {
      EXPECT_LT(head, 0.0L);
    }
  }
}

struct TBestAccuracyCase {
  long double Flow_kgs;
  long double Head_bar;
  TUnit MassFlowUnit;
  TUnit HeadUnit;
  std::vector<std::string> Lines;
};

class MatrixEquationsNewtonBestAccuracy : public ::testing::TestWithParam<TBestAccuracyCase> {};

TEST_P(MatrixEquationsNewtonBestAccuracy, LogsTheResidualsReached) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  m.FResultBestFlowKgsAccuracy = GetParam().Flow_kgs;
  m.FResultBestHeadBarAccuracy = GetParam().Head_bar;
  TMemoryLog log;
  m.LogBestAccuracyFound(log, GetParam().MassFlowUnit, GetParam().HeadUnit);
  EXPECT_EQ(log.Lines(), GetParam().Lines);
}

// 1e-6 kg/s = 6e-5 kg/min; 0.5 bar = 7.25188719 psi (14.5037743897 psi per bar);
// a fluid head or atm has nothing to convert a residual with, so it is shown
// in bar.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixEquationsNewtonBestAccuracy,
    ::testing::Values(
        TBestAccuracyCase{1e-6L,
                          0.5L,
                          unt_kg_sec,
                          unt_Bar_G,
                          {"Flows Balanced to 0.00000100 kg/sec", "Loops Balanced to 0.50000000 bar", " "}},
        TBestAccuracyCase{1e-6L,
                          0.5L,
                          unt_kg_min,
                          unt_Psi_G,
                          {"Flows Balanced to 0.00006000 kg/min", "Loops Balanced to 7.25188719 psi", " "}},
        TBestAccuracyCase{0, 0, unt_kg_sec, unt_Bar_G, {"Loops Balanced.", " "}},
        TBestAccuracyCase{
            2e-7L, 0, unt_kg_sec, unt_Bar_G, {"Flows Balanced to 0.00000020 kg/sec", "Loops Balanced.", " "}},
        TBestAccuracyCase{0, 0.125L, unt_kg_sec, unt_m_hd_fluid, {"Loops Balanced to 0.12500000 bar", " "}},
        TBestAccuracyCase{0, 0.125L, unt_kg_sec, unt_Atm, {"Loops Balanced to 0.12500000 bar", " "}},
        TBestAccuracyCase{
            1e10L,
            1e10L,
            unt_kg_sec,
            unt_Bar_G,
            {"Flows Balanced to 10000000000.00000000 kg/sec", "Loops Balanced to 10000000000.00000000 bar", " "}}));

TEST(MatrixEquationsNewton, ClearBestAccuracyFoundSetsBothTo1e10) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  m.ClearBestAccuracyFound();
  EXPECT_EQ(m.FResultBestFlowKgsAccuracy, 1e10L);
  EXPECT_EQ(m.FResultBestHeadBarAccuracy, 1e10L);
}

}  // namespace
}  // namespace corvane
