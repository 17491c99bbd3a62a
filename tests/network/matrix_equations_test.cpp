#include "network/matrix_equations.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "allocation_counter.h"
#include "engineering/sparse_solver.h"
#include "matrix_equations_fixtures.h"

namespace corvane {
namespace {

using E = TMatrixElementEnum;

constexpr double kWater_kg_m3 = 1000.0;
// Pressure of 1 m of water in bar: ρ g / 1e5.
constexpr double kBarPerMetre = kWater_kg_m3 * 9.80665 / 1e5;

// The test network is the looped network of the fixtures (five pipes, three
// joints, a real and a pseudo loop).
//
// The pipes have roughness 2 mm and a viscosity of 1e-6 cP, so the Reynolds
// numbers are about 1e11 and the friction factors those of Nikuradse's fully
// rough law 1/√f = 1.14 - 2 log10(ε / D): each loss is R Q|Q| in bar, Q in
// kg/s, R = f L 1e-5 / (2 D ρ A²), which lets the flows be worked out apart
// from the program (python3, Newton's method on the five equations, residuals below 2e-15).
using testing::kLoopedNetworkPipes;
using testing::TTestPipe;
constexpr const auto& kPipes = kLoopedNetworkPipes;

void SetPipeData(TMatrixEquations& m, std::int32_t k, const TTestPipe& pipe) {
  m.PipeDiameters_m[k] = pipe.Diameter_m;
  m.PipeLengths_m[k] = pipe.Length_m;
  m.PipeRoughnesses_m[k] = 0.002;
  m.QFluidDensity_kgs_m3[k] = kWater_kg_m3;
  m.QFluidCentipoise[k] = 1e-6;
}

void FillLoopedNetwork(TMatrixEquations& m, double dH_bar) {
  testing::SetLoopedNetworkRows(m, dH_bar);
  for (std::int32_t k = 1; k <= 5; ++k) SetPipeData(m, k, kPipes[static_cast<std::size_t>(k - 1)]);
  m.LinearTheoryFlowBalanceStopAdjustKgPerSec = 1e-10;
  m.LinearTheoryFlowBalanceStopRatioKgPerSec = 0;
}

// A loss curve in m of fluid on the quadratic 1 + 200 q + 20000 q², q in m³/s.
TComponentPressure CurveComponent() {
  TComponentPressure c;
  c.PressureType = TPressureType::ComponentPressureCurve;
  c.SetPressureLoss_Stored_mH2O = false;
  for (const double q : {0.005, 0.015, 0.03}) c.AddCurvePointFlowm3s(q, 1 + 200 * q + 20000 * q * q, kWater_kg_m3);
  return c;
}

TComponentPressure FixedComponent(double loss_m) {
  TComponentPressure c;
  c.PressureType = TPressureType::ComponentPressureFixed;
  c.SetPressureLoss_Stored_mH2O = false;
  c.FixedPressureLoss_mHd = loss_m;
  return c;
}

TPump CurvePump() { return testing::QuadraticCurvePump(); }

TPump FixedHeadPump(double head_m) {
  TPump pump;
  pump.PumpType = TPumpType::PumpFixedHead;
  pump.SetFixedHead_Stored_mH2O = false;
  pump.SetFixedHead_FluidHead_m = head_m;
  return pump;
}

template <class F>
void ExpectRefused(const std::string& text, F&& f) {
  try {
    f();
    ADD_FAILURE() << text;
  } catch (const EMatrixEquationsClass& e) {
    EXPECT_EQ(std::string(e.what()), text);
  }
}

struct TSolveResult {
  bool Solved = false;
  std::int32_t Status = 99;
  std::string Text = "untouched";
  TMemoryLog Log;
};

void SolveLinearTheory(TMatrixEquations& m, TSolveResult& r, double start) {
  m.LinearTheorySolveQkgsVariables(r.Solved, r.Status, r.Text, r.Log, start);
}

TEST(MatrixEquationsLinearTheory, SolvesALoopedNetworkOfPipes) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillLoopedNetwork(m, 2.0);
  TSolveResult r;
  SolveLinearTheory(m, r, 1.0);
  ASSERT_TRUE(r.Solved);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Text, "");
  EXPECT_EQ(r.Log.Count(), 0u);
  // python3, see above; pipe 4 flows against its direction.
  const std::array<double, 5> expected = {14.8349708985, 4.78385782402, 10.0511130745, -0.216142175984, 9.83497089849};
  for (std::int32_t k = 1; k <= 5; ++k) {
    EXPECT_NEAR(static_cast<double>(m.QkgsVariables[k]), expected[static_cast<std::size_t>(k - 1)], 1e-6) << k;
    EXPECT_NEAR(static_cast<double>(m.Qm3sVariables[k]), expected[static_cast<std::size_t>(k - 1)] / 1000, 1e-9);
  }
  EXPECT_EQ(m.DimensionY, 5);
  EXPECT_EQ(m.DimensionXWithLinearTransformationEquations, 5);
  EXPECT_EQ(m.DimensionYWithLinearTransformationEquations, 5);
  EXPECT_FALSE(SparSolv().pInitialised());
}

TEST(MatrixEquationsLinearTheory, SolvesTheNetworkWithAFixedAndACurveComponent) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillLoopedNetwork(m, 5.0);
  m.QComponentPressure.Edit(2).CopyComponentPressure(FixedComponent(3.0));
  m.QComponentPressure.Edit(5).CopyComponentPressure(CurveComponent());
  TSolveResult r;
  SolveLinearTheory(m, r, 1.0);
  ASSERT_TRUE(r.Solved);
  // python3 as above, with 3 m of water on pipe 2 and the curve's quadratic on pipe 5.
  const std::array<double, 5> expected = {20.269988164, 5.82074087817, 14.4492472858, 0.820740878168, 15.269988164};
  for (std::int32_t k = 1; k <= 5; ++k) {
    EXPECT_NEAR(static_cast<double>(m.QkgsVariables[k]), expected[static_cast<std::size_t>(k - 1)], 1e-6) << k;
  }
  // The curve's extra variable Q' = Q5 + b/2a, b/2a = 200 / (2 · 20000) m³/s = 5 kg/s.
  EXPECT_EQ(m.DimensionXWithLinearTransformationEquations, 6);
  EXPECT_NEAR(static_cast<double>(m.QkgsVariables[6]), expected[4] + 5.0, 1e-6);
}

TEST(MatrixEquationsLinearTheory, SolvesTheNetworkDrivenByACurvePump) {
  // Both tanks at the same level; the pump on pipe 1 drives the flow. python3
  // as above, with pipe 1's head term R1 Q|Q| - (50 + 0.1 Q - 0.02 Q²) ρg·1e-5.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillLoopedNetwork(m, 0.0);
  m.QPump.Edit(1).CopyPump(CurvePump());
  TSolveResult r;
  SolveLinearTheory(m, r, 1.0);
  ASSERT_TRUE(r.Solved);
  const std::array<double, 5> expected = {20.6996289336, 6.38205303971, 14.3175758938, 1.38205303971, 15.6996289336};
  for (std::int32_t k = 1; k <= 5; ++k) {
    EXPECT_NEAR(static_cast<double>(m.QkgsVariables[k]), expected[static_cast<std::size_t>(k - 1)], 1e-6) << k;
  }
  // Q' = Q1 + b/2a, b/2a = 0.1 / (2 · -0.02) = -2.5 kg/s.
  EXPECT_EQ(m.QPumpLinearTheoryXIndex[1], 6);
  EXPECT_NEAR(static_cast<double>(m.QkgsVariables[6]), expected[0] - 2.5, 1e-6);
}

TEST(MatrixEquationsLinearTheory, OnePassMovesHalfWayToTheLinearisedSolution) {
  // Pipes 1 and 3 of the table in series between two tanks 2 bar apart:
  // rows Q1 - Q2 = 0 and h1 + h2 = 2. At the start value 100 kg/s each loss
  // is linearised to (R 100) Q, so the linear system gives
  // Q = 2 / (100 (R1 + R3)) = 2.03243771757 kg/s (R1 = 0.00393615997718,
  // R3 = 0.00590423996578, python3), and one pass ends half-way: 51.0162188588.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  m.ClearResults(2, 2);
  m.QMatrix.Set(1, 1, E::one);
  m.QMatrix.Set(1, 2, E::minus_one);
  m.QMatrix.Set(2, 1, E::HeadKqn);
  m.QMatrix.Set(2, 2, E::HeadKqn);
  m.QKnowns[2] = 2.0;
  SetPipeData(m, 1, kPipes[0]);
  SetPipeData(m, 2, kPipes[2]);
  m.MaxNewtonIterations = -199;  // a pass limit of one
  TSolveResult r;
  SolveLinearTheory(m, r, 100.0);
  EXPECT_FALSE(r.Solved);
  EXPECT_EQ(r.Status, 0);
  const double linear = 2.0 / (100 * (0.00393615997718 + 0.00590423996578));
  for (std::int32_t k = 1; k <= 2; ++k) {
    EXPECT_NEAR(static_cast<double>(m.QkgsVariables[k]), (100 + linear) / 2, 1e-7);
    EXPECT_EQ(m.QkgsVariablesLinearTheorySaved[k], 100.0L);
  }
}

// The check the owner hands in is asked once, after the 100th pass of a
// call that has not settled; its true ends the call there, not solved.
TEST(MatrixEquationsLinearTheory, AnUnsettledCallAsksItsCheckOnceAfterItsHundredthPass) {
  for (const bool stop : {false, true}) {
    TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
    FillLoopedNetwork(m, 2.0);
    // No flow change passes the settle test.
    m.LinearTheoryFlowBalanceStopAdjustKgPerSec = -1;
    m.LinearTheoryFlowBalanceStopRatioKgPerSec = 0;
    int asked = 0;
    std::int32_t askedAtPass = 0;
    m.LinearTheoryUnsettledCheck = [&] {
      ++asked;
      askedAtPass = m.LinearTheoryPassCount;
      return stop;
    };
    TSolveResult r;
    SolveLinearTheory(m, r, 1.0);
    EXPECT_FALSE(r.Solved);
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedAtPass, 100);
    EXPECT_EQ(m.LinearTheoryStopped, stop);
    EXPECT_EQ(m.LinearTheoryPassCount, stop ? 100 : 2200);
  }
}

// A call that settles within its first 100 passes never asks.
TEST(MatrixEquationsLinearTheory, ACallThatSettlesDoesNotAskItsCheck) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillLoopedNetwork(m, 2.0);
  bool asked = false;
  m.LinearTheoryUnsettledCheck = [&] { return asked = true; };
  TSolveResult r;
  SolveLinearTheory(m, r, 1.0);
  EXPECT_TRUE(r.Solved);
  EXPECT_FALSE(asked);
  EXPECT_FALSE(m.LinearTheoryStopped);
}

TEST(MatrixEquationsLinearTheory, NoFlowVariablesIsSolvedAtOnce) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  m.ClearResults(0, 0);
  TSolveResult r;
  SolveLinearTheory(m, r, 1.0);
  EXPECT_TRUE(r.Solved);
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(m.QkgsVariables[1],
            1.0L);  // every flow still set to the start value
}

TEST(MatrixEquationsLinearTheory, SingularSystemIsReportedAndReleased) {
  // x + y = 1 twice: the solver finds no pivot in row 2.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  m.ClearResults(2, 2);
  for (std::int32_t i = 1; i <= 2; ++i) {
    m.QMatrix.Set(i, 1, E::one);
    m.QMatrix.Set(i, 2, E::one);
    m.QKnowns[i] = 1.0;
  }
  TSolveResult r;
  SolveLinearTheory(m, r, 1.0);
  EXPECT_FALSE(r.Solved);
  EXPECT_EQ(r.Status, -3);
  EXPECT_EQ(r.Text, "");
  ASSERT_EQ(r.Log.Count(), 1u);
  EXPECT_EQ(r.Log.Line(0), "Err: Numerically Singular, 24, 2, 0");
  EXPECT_FALSE(SparSolv().pInitialised());
}

TEST(MatrixEquationsLinearTheory, SparseSolveReportsItsFailureAndRaisesAgain) {
  // Three rows for two variables: the dimensions are reported, the solve goes
  // on, and the solver refuses the third right-hand side.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  m.ClearResults(2, 3);
  for (std::int32_t i = 1; i <= 3; ++i) m.DMatrix.Set(i, 1, 1.0L);
  m.DimensionXWithLinearTransformationEquations = 2;
  m.DimensionYWithLinearTransformationEquations = 3;
  TMemoryLog log;
  std::int32_t status = 7;
  EXPECT_THROW(m.LinearTheorySolveQkgsVariablesUsingSparSolv(status, log), ESparseSolvAddRHSError);
  EXPECT_EQ(status, -1);
  ASSERT_EQ(log.Count(), 2u);
  EXPECT_EQ(log.Line(0),
            "Generated invalid set of matrix equations: DimensionX=2, DimensionY=3. note: dimensions include any "
            "extra pump transformation equations.");
  EXPECT_EQ(log.Line(1), "Err: Row > Neq, 8, 3, 2");
  EXPECT_FALSE(SparSolv().pInitialised());
}

TEST(MatrixEquationsLinearTheory, PassingOnlyTheNonZerosGivesTheSameAnswers) {
  // The same system handed to the solver with every one of its zeros gives
  // bit for bit the same flows.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillLoopedNetwork(m, 5.0);
  m.QComponentPressure.Edit(5).CopyComponentPressure(CurveComponent());
  m.SetQkgsVariablesToUnity(3.0);
  m.LinearTheoryCalculatePipeKNVariables_Qkgs();
  m.LinearTheoryCalculatePipeKLinearVariables_Qkgs();
  m.LinearTheoryCalculateDMatrix();
  const std::int32_t n = m.DimensionXWithLinearTransformationEquations;
  ASSERT_EQ(n, 6);

  InitStrucOrRaise(n);
  for (std::int32_t r = 1; r <= n; ++r) {
    AddRHSOrRaise(r, static_cast<double>(m.FResults[r]));
    for (std::int32_t c = 1; c <= n; ++c) AddLHSOrRaise(r, c, static_cast<double>(m.DMatrix(r, c)));
  }
  SolveOrRaise();
  std::array<double, 6> dense{};
  for (std::int32_t i = 1; i <= n; ++i) dense[static_cast<std::size_t>(i - 1)] = AnswerOrRaise(i);
  ReleaseStruc();

  TMemoryLog log;
  std::int32_t status = 7;
  m.LinearTheorySolveQkgsVariablesUsingSparSolv(status, log);
  EXPECT_EQ(status, 0);
  for (std::int32_t i = 1; i <= n; ++i) EXPECT_EQ(m.QkgsVariables[i], dense[static_cast<std::size_t>(i - 1)]) << i;
}

TEST(MatrixEquationsLinearTheory, CurveComponentGetsAnExtraVariableAndRow) {
  // A curve component on pipe 3 of 5: column 3 is first met with a head code
  // in row 4 (walked against), so the extra variable is column 6 and the
  // extra row 6 reads -Q3 + Q6 = b/2a. In bar and kg/s the curve is
  // a Q² + b Q + c with a = ρg·1e-5·20000/ρ², b = ρg·1e-5·200/ρ, c = ρg·1e-5.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillLoopedNetwork(m, 2.0);
  m.QComponentPressure.Edit(3).CopyComponentPressure(CurveComponent());
  for (std::int32_t k = 1; k <= 5; ++k) m.LinearTheoryKVariables[k] = 0.5 * k;
  m.QkgsVariables[3] = 12.0;
  m.LinearTheoryCalculateDMatrix();

  const double a = kBarPerMetre * 20000 / (kWater_kg_m3 * kWater_kg_m3);
  const double b = kBarPerMetre * 200 / kWater_kg_m3;
  const double c = kBarPerMetre;
  const double shift = b / (2 * a);             // 5 kg/s
  const double constant = c - b * b / (4 * a);  // c'
  EXPECT_EQ(m.DimensionXWithLinearTransformationEquations, 6);
  EXPECT_EQ(m.DimensionYWithLinearTransformationEquations, 6);
  EXPECT_EQ(m.QComponentPressureLinearTheoryXIndex[3], 6);
  EXPECT_EQ(m.QFluidDensity_kgs_m3[6], kWater_kg_m3);
  EXPECT_NEAR(static_cast<double>(m.QkgsVariables[6]), 12.0 + shift, 1e-9);
  const double slope = (12.0 + shift) * a;
  EXPECT_NEAR(static_cast<double>(m.DMatrix(4, 6)), -slope, 1e-12);
  EXPECT_NEAR(static_cast<double>(m.DMatrix(5, 6)), slope, 1e-12);
  EXPECT_NEAR(static_cast<double>(m.FResults[4]), constant, 1e-12);
  EXPECT_NEAR(static_cast<double>(m.FResults[5]), 2.0 - constant, 1e-12);
  EXPECT_EQ(m.DMatrix(6, 3), -1.0L);
  EXPECT_EQ(m.DMatrix(6, 6), 1.0L);
  EXPECT_NEAR(static_cast<double>(m.FResults[6]), shift, 1e-9);
  // The pipe coefficients themselves, with the sign of the code.
  EXPECT_EQ(m.DMatrix(4, 3), -1.5L);
  EXPECT_EQ(m.DMatrix(5, 3), 1.5L);
  EXPECT_EQ(m.DMatrix(1, 2), -1.0L);
  EXPECT_EQ(m.DMatrix.pNonZeroCount(), 14u + 2u + 2u);
}

TEST(MatrixEquationsLinearTheory, FixedComponentMovesItsLossToTheRightHandSide) {
  // 3 m of water on pipe 3: row 4 walks it against its direction (+loss),
  // row 5 along it (-loss).
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillLoopedNetwork(m, 2.0);
  m.QComponentPressure.Edit(3).CopyComponentPressure(FixedComponent(3.0));
  m.LinearTheoryCalculateDMatrix();
  EXPECT_EQ(m.DimensionXWithLinearTransformationEquations, 5);
  EXPECT_NEAR(static_cast<double>(m.FResults[4]), 3 * kBarPerMetre, 1e-12);
  EXPECT_NEAR(static_cast<double>(m.FResults[5]), 2.0 - 3 * kBarPerMetre, 1e-12);
}

TEST(MatrixEquationsLinearTheory, FixedHeadPumpAddsItsHeadToTheRightHandSide) {
  // A pump of 2 bar (2 / (ρg·1e-5) m of fluid) on pipe 3: row 5 walks it
  // along its direction (+2 bar), row 4 against it (-2 bar).
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillLoopedNetwork(m, 1.0);
  m.QPump.Edit(3).CopyPump(FixedHeadPump(2.0 / kBarPerMetre));
  m.LinearTheoryCalculateDMatrix();
  EXPECT_EQ(m.DimensionXWithLinearTransformationEquations, 5);
  EXPECT_NEAR(static_cast<double>(m.FResults[5]), 1.0 + 2.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(m.FResults[4]), -2.0, 1e-12);
  EXPECT_EQ(m.FResults[1], 0.0L);
}

TEST(MatrixEquationsLinearTheory, CurvePumpGetsAnExtraVariableAndRow) {
  // A curve pump on pipe 3 of 5: 6 variables and 6 rows, the extra row
  // reading -Q3 + Q6 = b/2a. In bar and kg/s the curve is a Q² + b Q + c with
  // a = -0.02 ρg·1e-5, b = 0.1 ρg·1e-5, c = 50 ρg·1e-5 (ρg·1e-5 bar per m).
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillLoopedNetwork(m, 2.0);
  m.QPump.Edit(3).CopyPump(CurvePump());
  m.QkgsVariables[3] = 12.0;
  m.LinearTheoryCalculateDMatrix();
  const double a = -0.02 * kBarPerMetre;
  const double b = 0.1 * kBarPerMetre;
  const double c = 50 * kBarPerMetre;
  const double shift = b / (2 * a);  // -2.5 kg/s
  const double constant = c - b * b / (4 * a);
  EXPECT_EQ(m.DimensionXWithLinearTransformationEquations, 6);
  EXPECT_EQ(m.DimensionYWithLinearTransformationEquations, 6);
  EXPECT_NEAR(static_cast<double>(m.QkgsVariables[6]), 12.0 + shift, 1e-9);
  const double slope = (12.0 + shift) * a;
  EXPECT_NEAR(static_cast<double>(m.DMatrix(4, 6)), slope, 1e-12);   // against: Q' a
  EXPECT_NEAR(static_cast<double>(m.DMatrix(5, 6)), -slope, 1e-12);  // along: -(Q' a)
  EXPECT_NEAR(static_cast<double>(m.FResults[4]), -constant, 1e-12);
  EXPECT_NEAR(static_cast<double>(m.FResults[5]), 2.0 + constant, 1e-12);
  EXPECT_EQ(m.DMatrix(6, 3), -1.0L);
  EXPECT_EQ(m.DMatrix(6, 6), 1.0L);
  EXPECT_NEAR(static_cast<double>(m.FResults[6]), shift, 1e-9);
}

TEST(MatrixEquationsLinearTheory, PumpRowsComeBeforeComponentRows) {
  // A curve component on pipe 2 and, on pipe 3, both a curve pump and a curve
  // component. Scanning row 4 by columns: the component of 2 takes column 6,
  // the pump of 3 column 7, the component of 3 column 8. The extra rows put
  // the pumps first: row 6 for the pump of 3, then rows 7 and 8 for the
  // components of 2 and 3.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillLoopedNetwork(m, 2.0);
  m.QComponentPressure.Edit(2).CopyComponentPressure(CurveComponent());
  m.QComponentPressure.Edit(3).CopyComponentPressure(CurveComponent());
  m.QPump.Edit(3).CopyPump(CurvePump());
  m.LinearTheoryCalculateDMatrix();
  EXPECT_EQ(m.DimensionXWithLinearTransformationEquations, 8);
  EXPECT_EQ(m.DimensionYWithLinearTransformationEquations, 8);
  EXPECT_EQ(m.QComponentPressureLinearTheoryXIndex[2], 6);
  EXPECT_EQ(m.QPumpLinearTheoryXIndex[3], 7);
  EXPECT_EQ(m.QComponentPressureLinearTheoryXIndex[3], 8);
  const std::array<std::array<std::int32_t, 2>, 3> extraRows = {{{3, 7}, {2, 6}, {3, 8}}};
  for (std::int32_t r = 6; r <= 8; ++r) {
    const auto& [j, k] = extraRows[static_cast<std::size_t>(r - 6)];
    ASSERT_EQ(m.DMatrix.Row(r).size(), 2u) << r;
    EXPECT_EQ(m.DMatrix(r, j), -1.0L) << r;
    EXPECT_EQ(m.DMatrix(r, k), 1.0L) << r;
  }
  EXPECT_NEAR(static_cast<double>(m.FResults[6]), -2.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(m.FResults[7]), 5.0, 1e-9);
}

TEST(MatrixEquationsLinearTheory, CurveWithoutAQuadraticTermEntersItsOwnColumn) {
  // A single point gives no quadratic term (its three points are one): the
  // curve is linear in the flow already, and enters column 5 itself with no
  // extra variable and no transformation row.
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  FillLoopedNetwork(m, 2.0);
  TComponentPressure c;
  c.PressureType = TPressureType::ComponentPressureCurve;
  c.AddCurvePointFlowm3s(0.01, 2.0, kWater_kg_m3);
  m.QComponentPressure.Edit(5).CopyComponentPressure(c);
  m.LinearTheoryCalculateDMatrix();
  EXPECT_EQ(m.QComponentPressureLinearTheoryXIndex[5], 0);
  EXPECT_EQ(m.DimensionXWithLinearTransformationEquations, m.DimensionX);
  EXPECT_EQ(m.DimensionYWithLinearTransformationEquations, m.DimensionY);
  TSolveResult r;
  SolveLinearTheory(m, r, 1.0);
  EXPECT_TRUE(r.Solved);
  EXPECT_EQ(r.Status, 0);
}

TEST(MatrixEquationsLinearTheory, SettleTestTakesTheAbsoluteOrTheRelativeChange) {
  struct TCase {
    double q, saved, adjust, ratio;
    bool settled;
  };
  const TCase cases[] = {
      {10.0, 10.5, 0.5, 0.0, true},     // change equal to the absolute value
      {10.0, 10.5, 0.4, 0.05, true},    // change equal to |Q| × ratio
      {10.0, 10.5, 0.4, 0.04, false},   // neither
      {-10.0, -10.5, 0.0, 0.05, true},  // the relative test takes |Q|
      {0.0, 0.0, 0.0, 0.0, true},       // no change at all
  };
  for (const TCase& c : cases) {
    TMatrixEquations m(2, 2);
    m.DimensionXWithLinearTransformationEquations = 2;
    m.QkgsVariables[1] = 1.0;
    m.QkgsVariablesLinearTheorySaved[1] = 1.0;
    m.QkgsVariables[2] = c.q;
    m.QkgsVariablesLinearTheorySaved[2] = c.saved;
    m.LinearTheoryFlowBalanceStopAdjustKgPerSec = c.adjust;
    m.LinearTheoryFlowBalanceStopRatioKgPerSec = c.ratio;
    bool converged = !c.settled;
    m.LinearTheoryCheckConvergenceQkgs(converged);
    EXPECT_EQ(converged, c.settled) << c.q << " " << c.saved << " " << c.adjust << " " << c.ratio;
  }
}

TEST(MatrixEquationsCapacity, DimensionsOutsideTheCapacityAreRefused) {
  struct TCase {
    std::int32_t x, y;
  };
  for (const TCase c : {TCase{2001, 0}, TCase{0, 2001}, TCase{-1, 5}}) {
    ExpectRefused("TMatrixEquations.Create Failed: Dimensions " + std::to_string(c.x) + " x " + std::to_string(c.y) +
                      " are outside the equations allowed (0 to 2000)",
                  [&] { TMatrixEquations refused(c.x, c.y); });
  }
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  ExpectRefused(
      "TMatrixEquations.ClearResults Failed: Dimensions 5 x 2001 are outside the equations allowed (0 to 2000)",
      [&] { m.ClearResults(5, 2001); });
  EXPECT_EQ(m.DimensionX, 2000);  // the refused call changed nothing
}

TEST(MatrixEquationsCapacity, IndexesOutsideTheCapacityAreRefused) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  const std::string beyond = "TMatrixEquations Failed: Index 2001 is outside the equations allowed (1 to 2000)";
  const std::string below = "TMatrixEquations Failed: Index 0 is outside the equations allowed (1 to 2000)";
  ExpectRefused(beyond, [&] { m.QMatrix.Set(2001, 1, E::one); });
  ExpectRefused(beyond, [&] { m.DMatrix.Set(1, 2001, 1.0L); });
  ExpectRefused(below, [&] { m.QKnowns[0] = 1; });
  ExpectRefused(beyond, [&] { (void)m.PipeLengths_m[2001]; });
  ExpectRefused(beyond, [&] { m.QComponentPressure.Edit(2001); });
  m.QMatrix.Set(2000, 2000, E::HeadKqn);
  EXPECT_EQ(m.QMatrix(2000, 2000), E::HeadKqn);
}

TEST(MatrixEquationsCapacity, CurveVariablesBeyondTheCapacityAreRefused) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  const auto curveOnColumnOne = [&m](std::int32_t x, std::int32_t y) {
    m.ClearResults(x, y);
    m.QMatrix.Set(1, 1, E::HeadKqn);
    m.QFluidDensity_kgs_m3[1] = kWater_kg_m3;
    m.QComponentPressure.Edit(1).CopyComponentPressure(CurveComponent());
  };
  // 2000 flow variables leave no column for a curve's extra variable.
  curveOnColumnOne(2000, 2000);
  ExpectRefused(
      "TMatrixEquations.LinearTheoryCalculateDMatrix Failed: May have reached Max number of flow variables allowed "
      "(2000) with the pump and component curve variables",
      [&] { m.LinearTheoryCalculateDMatrix(); });
  // With 1999 variables and 2000 rows the column fits but the extra row does not.
  curveOnColumnOne(1999, 2000);
  ExpectRefused(
      "TMatrixEquations.LinearTheoryCalculateDMatrix Failed: May have reached Max number of equations allowed (2000) "
      "with the pump and component curve equations",
      [&] { m.LinearTheoryCalculateDMatrix(); });
  // Through the iteration the refusal ends the call as failed.
  curveOnColumnOne(2000, 2000);
  TSolveResult r;
  SolveLinearTheory(m, r, 1.0);
  EXPECT_FALSE(r.Solved);
  EXPECT_EQ(r.Status, -3);
}

TEST(MatrixEquationsState, CreateGivesTheInitialValues) {
  TMatrixEquations m(12, 34);
  EXPECT_EQ(m.DimensionX, 12);
  EXPECT_EQ(m.DimensionY, 34);
  EXPECT_EQ(m.DimensionXWithLinearTransformationEquations, 0);
  EXPECT_EQ(m.DimensionYWithLinearTransformationEquations, 0);
  EXPECT_EQ(m.MatrixCalculationMethod, TMatrixCalculationMethod::MatrixCalculationMethodDarcy);
  EXPECT_EQ(m.IterationCount, 0);
  EXPECT_EQ(m.IterationCountTotal, 0);
  EXPECT_EQ(m.IterationCountTotalSaved, 0);
  EXPECT_EQ(m.MinFlowTermsAccuracy_kgs, 1e-6);
  EXPECT_EQ(m.MinHeadTermsAccuracyNormal_bar, 0.196133);
  EXPECT_EQ(m.MinHeadTermsAccuracy_bar, 0.196133);
  EXPECT_EQ(m.LinearTheoryFlowBalanceStopAdjustKgPerSec, 0);
  EXPECT_EQ(m.LinearTheoryFlowBalanceStopRatioKgPerSec, 0);
  EXPECT_EQ(m.MaxNewtonIterations, 2000);
  EXPECT_EQ(m.NewtonIterationDeltaMultiplier, 1.0);
  EXPECT_EQ(m.FResultBestFlowKgsAccuracy, 0);
  EXPECT_EQ(m.FResultBestHeadBarAccuracy, 0);
  EXPECT_EQ(m.Atmosphere_Bar_a, 0);
  for (const std::int32_t k : {1, 1000, 2000}) {
    EXPECT_EQ(m.QkgsVariables[k], 0);
    EXPECT_EQ(m.QMatrix(k, k), E::zero);
    EXPECT_EQ(m.DMatrix(k, 1), 0);
    EXPECT_EQ(m.QComponentPressure[k].PressureType, TPressureType::ComponentPressureFixed);
    EXPECT_EQ(m.QComponentPressure[k].FixedPressureLoss_mHd, 0);
    EXPECT_EQ(m.QComponentPressure.Find(k), nullptr);
    EXPECT_EQ(m.QPump[k].PumpType, TPumpType::PumpFixedSpeed);
    EXPECT_EQ(m.QPump[k].PumpPoints.PointsCount, 0);
    EXPECT_EQ(m.QPump.Find(k), nullptr);
  }
}

TEST(MatrixEquationsState, ClearResultsResetsTheSystemAndKeepsTheRest) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  // Every field away from its default.
  m.MaxNewtonIterations = 5;
  m.NewtonIterationDeltaMultiplier = 0.25;
  m.MinHeadTermsAccuracyNormal_bar = 0.01;
  m.MinHeadTermsAccuracy_bar = 0.5;
  m.MinFlowTermsAccuracy_kgs = 1e-3;
  m.LinearTheoryFlowBalanceStopAdjustKgPerSec = 0.1;
  m.LinearTheoryFlowBalanceStopRatioKgPerSec = 0.2;
  m.IterationCount = 3;
  m.IterationCountTotal = 4;
  m.IterationCountTotalSaved = 5;
  m.FResultBestFlowKgsAccuracy = 6;
  m.FResultBestHeadBarAccuracy = 7;
  m.Atmosphere_Bar_a = 1.01325;
  m.MatrixCalculationMethod = TMatrixCalculationMethod::MatrixCalculationMethodIsothermal;
  for (const std::int32_t k : {1, 1999}) {
    m.QMatrix.Set(k, k + 1, E::minus_HeadKqn);
    m.DMatrix.Set(k, k + 1, 2.5L);
    for (auto* t :
         {&m.QKnowns, &m.FResults, &m.QkgsVariables, &m.QDeltas, &m.Qm3sVariables, &m.QkgsVariablesLinearTheorySaved}) {
      (*t)[k] = 8;
    }
    for (auto* t : {&m.KVariables, &m.NVariables, &m.QFluidCentipoise, &m.QFluidDensity_kgs_m3, &m.QFluidPressure_bar_g,
                    &m.QFluidTemperature_degrees_k, &m.PipeDiameters_m, &m.PipeRoughnesses_m, &m.PipeLengths_m,
                    &m.PipeStartPressure_bar_g, &m.LinearTheoryKVariables, &m.Qm3sFittingLossCoefficents,
                    &m.EntryFittingLossKValues, &m.ExitFittingLossKValues}) {
      (*t)[k] = 9;
    }
    m.FResultsContainsHeadTerms[k] = true;
    m.QPumpLinearTheoryXIndex[k] = 10;
    m.QComponentPressureLinearTheoryXIndex[k] = 11;
    m.QComponentPressure.Edit(k).CopyComponentPressure(FixedComponent(4.0));
    m.QPump.Edit(k).CopyPump(FixedHeadPump(4.0));
  }

  m.ClearResults(7, 14);

  EXPECT_EQ(m.DimensionX, 7);
  EXPECT_EQ(m.DimensionXWithLinearTransformationEquations, 7);
  EXPECT_EQ(m.DimensionY, 14);
  EXPECT_EQ(m.DimensionYWithLinearTransformationEquations, 14);
  EXPECT_EQ(m.MaxNewtonIterations, 2000);
  EXPECT_EQ(m.NewtonIterationDeltaMultiplier, 1.0);
  EXPECT_EQ(m.MinHeadTermsAccuracy_bar, 0.01);
  EXPECT_EQ(m.QMatrix.pNonZeroCount(), 0u);
  EXPECT_EQ(m.DMatrix.pNonZeroCount(), 0u);
  for (const std::int32_t k : {1, 1999}) {
    for (auto* t : {&m.QKnowns, &m.FResults, &m.QkgsVariables, &m.QDeltas}) EXPECT_EQ((*t)[k], 0) << k;
    for (auto* t : {&m.Qm3sVariables, &m.QkgsVariablesLinearTheorySaved}) EXPECT_EQ((*t)[k], 8) << k;
    for (auto* t : {&m.KVariables, &m.NVariables, &m.QFluidCentipoise, &m.QFluidDensity_kgs_m3, &m.QFluidPressure_bar_g,
                    &m.QFluidTemperature_degrees_k, &m.PipeDiameters_m, &m.PipeRoughnesses_m, &m.PipeLengths_m,
                    &m.PipeStartPressure_bar_g}) {
      EXPECT_EQ((*t)[k], 0) << k;
    }
    for (auto* t : {&m.LinearTheoryKVariables, &m.Qm3sFittingLossCoefficents, &m.EntryFittingLossKValues,
                    &m.ExitFittingLossKValues}) {
      EXPECT_EQ((*t)[k], 9) << k;
    }
    EXPECT_TRUE(m.FResultsContainsHeadTerms[k]);
    EXPECT_EQ(m.QPumpLinearTheoryXIndex[k], 10);
    EXPECT_EQ(m.QComponentPressureLinearTheoryXIndex[k], 11);
    EXPECT_EQ(m.QComponentPressure[k].FixedPressureLoss_mHd, 0) << "cleared";
    EXPECT_EQ(m.QPump[k].PumpType, TPumpType::PumpFixedSpeed) << "cleared";
    EXPECT_EQ(m.QPump[k].SetFixedHead_FluidHead_m, 0) << "cleared";
  }
  // Kept: the thresholds but the head accuracy, the stop values, the counters,
  // the best accuracies and the settings.
  EXPECT_EQ(m.MinHeadTermsAccuracyNormal_bar, 0.01);
  EXPECT_EQ(m.MinFlowTermsAccuracy_kgs, 1e-3);
  EXPECT_EQ(m.LinearTheoryFlowBalanceStopAdjustKgPerSec, 0.1);
  EXPECT_EQ(m.LinearTheoryFlowBalanceStopRatioKgPerSec, 0.2);
  EXPECT_EQ(m.IterationCount, 3);
  EXPECT_EQ(m.IterationCountTotal, 4);
  EXPECT_EQ(m.IterationCountTotalSaved, 5);
  EXPECT_EQ(m.FResultBestFlowKgsAccuracy, 6);
  EXPECT_EQ(m.FResultBestHeadBarAccuracy, 7);
  EXPECT_EQ(m.Atmosphere_Bar_a, 1.01325);
  EXPECT_EQ(m.MatrixCalculationMethod, TMatrixCalculationMethod::MatrixCalculationMethodIsothermal);
}

TEST(MatrixEquationsState, FlowTablesOperations) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  m.ClearResults(3, 3);
  m.SetQkgsVariablesToUnity(2.5);
  EXPECT_EQ(m.QkgsVariables[1], 2.5L);
  EXPECT_EQ(m.QkgsVariables[2000], 2.5L);  // all 2000, without storing them

  m.QkgsVariables[2] = -4;
  m.SaveQkgsVariablesLinearTheory();
  m.SetQkgsVariablesToUnity(0);
  m.RestoreQkgsVariablesLinearTheory();
  EXPECT_EQ(m.QkgsVariables[1], 2.5L);
  EXPECT_EQ(m.QkgsVariables[2], -4.0L);
  EXPECT_EQ(m.QkgsVariables[2000], 2.5L);

  // Volume flows of columns 1..DimensionX only.
  for (const std::int32_t k : {1, 2, 3, 4}) m.QFluidDensity_kgs_m3[k] = 500;
  m.Qm3sVariables[4] = 77;
  m.CalculateQm3sVariables();
  EXPECT_EQ(m.Qm3sVariables[1], 2.5L / 500);
  EXPECT_EQ(m.Qm3sVariables[2], -4.0L / 500);
  EXPECT_EQ(m.Qm3sVariables[4], 77.0L);
}

TEST(MatrixEquationsState, NegativeFlowsBeyondTheFlowAccuracy) {
  struct TCase {
    double flow;
    double accuracy;
    bool negative;
  };
  const TCase cases[] = {
      {-1e-7, 1e-6, false}, {-1e-6, 1e-6, false},  // equal to the accuracy
      {-2e-6, 1e-6, true},  {-1e-7, 1e-8, true},  {5.0, 1e-6, false},
  };
  for (const TCase& c : cases) {
    TMatrixEquations m(2, 2);
    m.QkgsVariables[1] = 1;
    m.QkgsVariables[2] = c.flow;
    m.QkgsVariables[3] = -100;  // beyond DimensionX
    m.MinFlowTermsAccuracy_kgs = c.accuracy;
    EXPECT_EQ(m.IsAnyQVariableNegative(), c.negative) << c.flow;
  }
}

TEST(MatrixEquationsState, CodeMatrixKeepsOnlyItsNonZeros) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  m.QMatrix.Set(3, 9, E::HeadKqn);
  m.QMatrix.Set(3, 2, E::minus_HeadKqn);
  m.QMatrix.Set(3, 5, E::one);
  m.QMatrix.Set(3, 5, E::minus_one);  // written again
  m.QMatrix.Set(3, 9, E::zero);       // taken out
  ASSERT_EQ(m.QMatrix.Row(3).size(), 2u);
  EXPECT_EQ(m.QMatrix.Row(3)[0].Col, 2);
  EXPECT_EQ(m.QMatrix.Row(3)[0].Value, E::minus_HeadKqn);
  EXPECT_EQ(m.QMatrix.Row(3)[1].Col, 5);
  EXPECT_EQ(m.QMatrix.Row(3)[1].Value, E::minus_one);
  EXPECT_EQ(m.QMatrix(3, 9), E::zero);
  EXPECT_TRUE(m.QMatrix.Row(1999).empty());
}

TEST(MatrixEquationsState, CoefficientRowWrittenInOrderAppendsAndKeepsOnlyNonZeros) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  m.DMatrix.Set(4, 1, 1.5L);
  m.DMatrix.Set(4, 3, 0.0L);  // a zero after the last: not stored
  m.DMatrix.Set(4, 7, -2.0L);
  m.DMatrix.Set(4, 7, 3.0L);  // the last written again
  m.DMatrix.Set(4, 2, 4.0L);  // before the last: put in its place
  m.DMatrix.Set(4, 1, 0.0L);  // taken out
  ASSERT_EQ(m.DMatrix.Row(4).size(), 2u);
  EXPECT_EQ(m.DMatrix.Row(4)[0].Col, 2);
  EXPECT_EQ(m.DMatrix.Row(4)[0].Value, 4.0L);
  EXPECT_EQ(m.DMatrix.Row(4)[1].Col, 7);
  EXPECT_EQ(m.DMatrix.Row(4)[1].Value, 3.0L);
  EXPECT_EQ(m.DMatrix(4, 3), 0.0L);
  m.DMatrix.Clear();
  m.DMatrix.Set(4, 9, 0.0L);
  EXPECT_TRUE(m.DMatrix.Row(4).empty());
}

TEST(MatrixEquationsState, StoredEntriesAreTheTableEntries) {
  TMatrixEquations m(kMaxMatrixEquations, kMaxMatrixEquations);
  m.KVariables.Fill(7.0);
  m.KVariables[2] = 3.0;
  double* k = m.KVariables.Stored(5);
  EXPECT_EQ(k[2], 3.0);
  EXPECT_EQ(k[5], 7.0);  // grown with the value of the last Fill
  k[4] = -1.0;
  EXPECT_EQ(m.KVariables[4], -1.0);
  EXPECT_EQ(m.KVariables[2000], 7.0);
  EXPECT_THROW(m.KVariables.Stored(kMaxMatrixEquations + 1), EMatrixEquationsClass);
}

TEST(MatrixEquationsMemory, ObjectsSizedForTheCapacityStaySmall) {
  testing::StartCountingAllocations();
  auto m = std::make_unique<TMatrixEquations>(kMaxMatrixEquations, kMaxMatrixEquations);
  m->ClearResults(0, kMaxMatrixEquations);
  const std::size_t afterCreate = testing::StopCountingAllocations();
  EXPECT_LT(sizeof(TMatrixEquations), 4096u);
  EXPECT_LT(afterCreate, 4096u);
  EXPECT_EQ(m->pHeapBytes(), 0u);

  // A solve holds storage for what it used, not for the capacity.
  FillLoopedNetwork(*m, 5.0);
  m->QComponentPressure.Edit(5).CopyComponentPressure(CurveComponent());
  m->QPump.Edit(1).CopyPump(CurvePump());
  TSolveResult r;
  SolveLinearTheory(*m, r, 1.0);
  ASSERT_TRUE(r.Solved);
  EXPECT_LT(m->pHeapBytes(), 16u * 1024u + sizeof(TPump));
  EXPECT_EQ(m->QComponentPressure.pItemsMade(), 1u);
  EXPECT_EQ(m->QPump.pItemsMade(), 1u);
  EXPECT_LE(m->QkgsVariables.pStoredCount(), 16);
}

}  // namespace
}  // namespace corvane
