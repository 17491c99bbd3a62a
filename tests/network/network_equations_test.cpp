// Equation generation: continuity and loop rows with their signs and knowns
// worked out by hand, the per-flow data, the temporary joint of a
// pressure-reducing valve, the failure reports of each phase; equivalent
// lengths; and the write-back of solved flows into pipes and node pressures.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engineering/fitting.h"
#include "engineering/liquid_flow.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {
namespace {

using enum TMatrixElementEnum;
using TRow = std::vector<std::pair<int, TMatrixElementEnum>>;

constexpr const char* kCouldNotSolve =
    "The Network could not be solved.\r\rCheck the following:\r   is there at least one supply point?\r"
    "   is there at least one discharge point?\r   are all nodes connected?\r\rSpecific Information: ";

class TCountingPumpForReversal : public IMessagePump {
 public:
  void ProcessMessages() override { ++Count; }
  int Count = 0;
};

TRow RowOf(const TMatrixEquations& m, int row) {
  TRow codes;
  for (const auto& e : m.QMatrix.Row(row)) codes.emplace_back(e.Col, e.Value);
  return codes;
}

void GenerateLoops(TNetwork& n) {
  TRecordingLog log;
  TScriptedPrompt prompt;
  n.PipeLoopsGenerateAllLoops(log, prompt);
}

void Generate(TNetwork& n, bool includeLoops = true) {
  TRecordingLog log;
  TScriptedPrompt prompt;
  n.MatrixEquationsGenerate(n.MatrixEquations, log, prompt, includeLoops);
  EXPECT_EQ(log.Count(), 0u);
}

// The reference network: T1 -P1-> J2 -P2-> J3 -P3-> J4 -P4-> J5 -P5-> J2,
// J4 -P6-> E6; variable k is pipe k (the links are in pipe order). Its loops
// (worked out in the loop tests): the ring P2 P3 P4 P5 and the path
// P6 P3 P2 P1 from E6 back to T1.
//
// Continuity rows, joints in id order, +1 where a pipe ends at the joint and
// -1 where it starts: J2 +P1 -P2 +P5; J3 +P2 -P3; J4 +P3 -P4 -P6; J5 +P4 -P5.
// The ring is walked from P2's from-node J2, every pipe along its direction.
// The path's first pipe P6 ends at the end pressure, so it is walked from E6:
// every pipe against its direction. Knowns: J3 discharges 0.01 m³/s of water
// (998 kg/m³): 9.98 kg/s; J5 is supplied 5 kg/s: -5. The ring's known is 0
// (joints at one height); the path's is HGL(E6) - HGL(T1) = 1.0 bar - (10 m
// + 2 m) x 998 x 9.80665 / 1e5 bar = -0.174444404 bar (by hand).
TEST(MatrixEquationsGenerate, ReferenceNetworkRowsAndKnowns) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  n->GetNode(3).JointDemandUseFlowType = TFlowType::VolumeFlow;
  n->GetNode(3).JointDischarge_m3s = 0.01;
  n->GetNode(5).JointDemandUseFlowType = TFlowType::MassFlow;
  n->GetNode(5).JointSupply_kgs = 5.0;
  GenerateLoops(*n);
  ASSERT_EQ(n->PipeLoopsCount, 2);
  Generate(*n);

  const TMatrixEquations& m = n->MatrixEquations;
  EXPECT_EQ(RowOf(m, 1), (TRow{{1, one}, {2, minus_one}, {5, one}}));
  EXPECT_EQ(RowOf(m, 2), (TRow{{2, one}, {3, minus_one}}));
  EXPECT_EQ(RowOf(m, 3), (TRow{{3, one}, {4, minus_one}, {6, minus_one}}));
  EXPECT_EQ(RowOf(m, 4), (TRow{{4, one}, {5, minus_one}}));
  EXPECT_EQ(RowOf(m, 5), (TRow{{2, HeadKqn}, {3, HeadKqn}, {4, HeadKqn}, {5, HeadKqn}}));
  EXPECT_EQ(RowOf(m, 6), (TRow{{1, minus_HeadKqn}, {2, minus_HeadKqn}, {3, minus_HeadKqn}, {6, minus_HeadKqn}}));
  EXPECT_EQ(RowOf(m, 7), TRow{});

  EXPECT_EQ(m.QKnowns[1], 0.0L);
  EXPECT_NEAR(static_cast<double>(m.QKnowns[2]), 9.98, 1e-12);
  EXPECT_EQ(m.QKnowns[3], 0.0L);
  EXPECT_NEAR(static_cast<double>(m.QKnowns[4]), -5.0, 1e-12);
  EXPECT_EQ(m.QKnowns[5], 0.0L);
  EXPECT_NEAR(static_cast<double>(m.QKnowns[6]), -0.17444440400000016, 1e-12);

  EXPECT_EQ(m.DimensionX, 6);
  EXPECT_EQ(m.DimensionY, 6);
  EXPECT_EQ(m.DimensionXWithLinearTransformationEquations, 6);
  EXPECT_EQ(m.DimensionYWithLinearTransformationEquations, 6);
  EXPECT_EQ(m.Atmosphere_Bar_a, n->ConfigOptions.Atmosphere_bar_a);

  // The demands were brought into step in all three kinds.
  EXPECT_NEAR(n->GetNode(3).JointDischarge_kgs, 9.98, 1e-12);
  EXPECT_NEAR(n->GetNode(5).JointSupply_m3s, 5.0 / 998.0, 1e-15);
}

// A joint supplied 1 m³/s of water of 998 kg/m³ and discharging nothing has
// the known -998 kg/s.
TEST(MatrixEquationsGenerate, SupplyGivesANegativeKnown) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  n->GetNode(2).JointSupply_m3s = 1.0;
  GenerateLoops(*n);
  Generate(*n);
  EXPECT_EQ(n->MatrixEquations.QKnowns[1], -998.0L);
}

// Per flow variable: flow, fluid, pipe, start pressure, loss coefficient and
// exponent, fittings, component and pump. Pipe 1 carries an entry fitting of
// K 2 (quadratic coefficient K / (A² 2g) = 1653.1016588512941 for 100 mm, by
// hand), pipe 3 a fixed-head pump, pipe 4 a fixed-loss component, pipe 5 a
// pump not used in the calculation.
TEST(MatrixEquationsGenerate, PerVariableData) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  TFitting fitting;
  fitting.KValue = 2.0;
  n->GetPipe(1).FittingSet.AddFitting(fitting, 1, TFittingPosition::EntryFitting);
  n->GetPipe(2).FlowUncompressed_m3s = 0.02;
  n->GetPipe(3).PumpCount = 1;
  n->GetPipe(3).Pump->PumpType = TPumpType::PumpFixedHead;
  n->GetPipe(3).Pump->SetFixedHead_FluidHead_m = 12.0;
  n->GetPipe(4).ComponentPressureCount = 1;
  n->GetPipe(4).ComponentPressure->FixedPressureLoss_mHd = 3.0;
  n->GetPipe(5).PumpCount = 1;
  n->GetPipe(5).PumpUseInCalc = false;
  n->GetPipe(5).Pump->PumpType = TPumpType::PumpFixedHead;
  n->GetNode(2).Pressure_Bar_g = 1.5;
  GenerateLoops(*n);
  Generate(*n);

  const TMatrixEquations& m = n->MatrixEquations;
  EXPECT_NEAR(static_cast<double>(m.QkgsVariables[2]), 19.96, 1e-12);
  EXPECT_NEAR(static_cast<double>(m.Qm3sVariables[2]), 0.02, 1e-15);
  EXPECT_EQ(m.QFluidDensity_kgs_m3[2], 998.0);
  EXPECT_EQ(m.QFluidCentipoise[2], 1.002);
  EXPECT_NEAR(m.QFluidTemperature_degrees_k[2], 293.15, 1e-9);
  EXPECT_EQ(m.QFluidPressure_bar_g[2], 0.0);
  EXPECT_EQ(m.PipeLengths_m[2], 30.0);
  EXPECT_EQ(m.PipeDiameters_m[2], 0.1);
  EXPECT_EQ(m.PipeRoughnesses_m[2], 4.6e-5);
  EXPECT_EQ(m.PipeStartPressure_bar_g[2], 1.5);  // J2, the from-node of pipe 2
  double coeff = 0;
  double exponent = 0;
  CalcPipeLossCoeffAndExponent_Bar(coeff, exponent, 30.0, 19.96, 0.1, 4.6e-5, 1.002, 998.0, 1.0);
  EXPECT_EQ(m.KVariables[2], coeff);
  EXPECT_EQ(m.NVariables[2], exponent);
  EXPECT_GT(coeff, 0.0);
  // No flow, no fitted coefficient: the exponent of a square law.
  EXPECT_EQ(m.KVariables[1], 0.0);
  EXPECT_EQ(m.NVariables[1], 2.0);

  EXPECT_NEAR(m.Qm3sFittingLossCoefficents[1], 1653.1016588512941, 1e-9);
  EXPECT_EQ(m.EntryFittingLossKValues[1], 2.0);
  EXPECT_EQ(m.ExitFittingLossKValues[1], 0.0);
  EXPECT_EQ(m.Qm3sFittingLossCoefficents[2], 0.0);

  EXPECT_EQ(m.QPump[3].PumpType, TPumpType::PumpFixedHead);
  EXPECT_EQ(m.QPump[3].SetFixedHead_FluidHead_m, 12.0);
  EXPECT_EQ(m.QComponentPressure[4].FixedPressureLoss_mHd, 3.0);
  EXPECT_EQ(m.QPump[5].PumpType, TPumpType::PumpFixedSpeed);  // cleared: not in the calculation
  EXPECT_EQ(m.QPump.Find(6), nullptr);                        // never made

  // The pipes were recalculated first: the flowing pipe has a Reynolds number.
  EXPECT_GT(n->GetPipe(2).ReynoldsNumber, 0.0);
}

// A pressure-reducing valve on pipe 2 (J2 -> J3), as the solve preparation
// leaves it: J3 made a tank, a temporary joint J6 with a temporary pipe P5
// from J2, the valve pipe's link taken out. The temporary joint's row also
// counts the open pipes at J3: P3 leaves J3 (-1).
TEST(MatrixEquationsGenerate, TemporaryJointOfAPressureReducingValve) {
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  const int t1 = b.Tank(100, 100);
  const int j2 = b.Joint(300, 100);
  const int j3 = b.Joint(500, 100);
  const int j4 = b.Joint(700, 100);
  const int e5 = b.EndPressure(900, 100);
  b.Pipe(t1, j2);
  b.Pipe(j2, j3);  // the valve pipe
  b.Pipe(j3, j4);
  b.Pipe(j4, e5);
  const int j6 = b.Joint(500, 100);
  const int p5 = b.Pipe(j2, j6);
  n->GetNode(j3).SetType(TNodeType::Tank);
  n->RemoveLink(2);
  n->NodeLinksFlowControlCount = 1;
  n->NodeLinksFlowControl[1] = {j2, j3, 2, j6, p5, AddedNodeRolePRV};
  // Open links now: P1, P3, P4, P5 at positions 1 to 4.
  Generate(*n, false);
  const TMatrixEquations& m = n->MatrixEquations;
  EXPECT_EQ(RowOf(m, 1), (TRow{{1, one}, {4, minus_one}}));  // J2
  EXPECT_EQ(RowOf(m, 2), (TRow{{2, one}, {3, minus_one}}));  // J4
  EXPECT_EQ(RowOf(m, 3), (TRow{{2, minus_one}, {4, one}}));  // J6: +P5, and -P3 at J3
  EXPECT_EQ(RowOf(m, 4), TRow{});
}

TEST(MatrixEquationsGenerate, JointWithoutOpenLinksGetsNoRow) {
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  const int lonely = b.Joint(50, 50);
  BuildTankLoopNetwork(*n);
  n->GetNode(lonely).JointDischarge_m3s = 1.0;
  GenerateLoops(*n);
  Generate(*n);
  // Rows as for the reference network alone: the first belongs to J3 (id 3 now).
  EXPECT_EQ(RowOf(n->MatrixEquations, 1), (TRow{{1, one}, {2, minus_one}, {5, one}}));
  EXPECT_EQ(n->MatrixEquations.QKnowns[1], 0.0L);
}

// ---- Failures: a box naming the phase, then the error goes on ----

TEST(MatrixEquationsGenerate, TooFewEquations) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);  // no loops generated: 4 continuity rows for 6 flows
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, std::string(kCouldNotSolve) +
                                                "Number of equations generated (4) does not match number of unknown "
                                                "flows (6)");
  try {
    n->MatrixEquationsGenerate(n->MatrixEquations, log, prompt, true);
    FAIL() << "no error";
  } catch (const ENetworkClass& e) {
    EXPECT_STREQ(e.what(),
                 "TNetwork.TheMatrixEquationsGenerate Failed: Number of equations generated (4) does not match number "
                 "of unknown flows (6)");
  }
  EXPECT_EQ(log.Count(), 0u);
}

TEST(MatrixEquationsGenerate, LoopThatIsNoWalk) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  const int L = n->PipeLoopCreate();
  n->PipeLoopAddPipe(L, 2);  // J2 -> J3
  n->PipeLoopAddPipe(L, 4);  // J4 -> J5 touches neither end reached
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                std::string(kCouldNotSolve) +
                    "Could not generate equations for all loops and end to end paths.\r\rProblem occured generating "
                    "loop  1, pipe id 4\r\rPlease check the validity of the system you have drawn.");
  try {
    n->MatrixEquationsGenerate(n->MatrixEquations, log, prompt, true);
    FAIL() << "no error";
  } catch (const ENetworkClass& e) {
    EXPECT_STREQ(e.what(),
                 "TNetwork.TheMatrixEquationsGenerate Failed: Loop:  FromNodeId=4 ToNodeId=5 LastNodeId=3 - the "
                 "ordering of the loop may be wrong?");
  }
}

// A zone fluid without density cannot turn a mass-flow demand into a volume
// flow: the continuity phase fails at that joint.
TEST(MatrixEquationsGenerate, ContinuityFailureNamesTheJoint) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  n->GetNode(2).SetName("Joint A");
  n->GetNode(2).JointDemandUseFlowType = TFlowType::MassFlow;
  n->ZoneFluid(1).density_kgs_m3 = 0;
  TRecordingLog log;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                std::string(kCouldNotSolve) +
                    "Could not generate flow continuity equations.\r\rProblem occured at Joint A\r\rPlease check "
                    "your system is valid at this node.");
  EXPECT_THROW(n->MatrixEquationsGenerate(n->MatrixEquations, log, prompt, true), EGeneralError);
}

TEST(MatrixEquationsGenerate, QIndexOfPipeId) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  EXPECT_EQ(n->getQIndexOfPipeId(1), 1);
  EXPECT_EQ(n->getQIndexOfPipeId(6), 6);
  n->RemoveLink(2);
  EXPECT_EQ(n->getQIndexOfPipeId(2), -1);
  EXPECT_EQ(n->getQIndexOfPipeId(3), 2);
}

// ---- Equivalent lengths ----

// Pipe 1 (20 m of 100 mm) with fittings of total K 2 used in the calculation:
// + 2 x 0.1 / 0.02 = 10 m. Pipe 2 with fittings not used: unchanged. Pipe 3
// with a Kv 100 component: K = 2e5 (3600 A)² / (998 Kv²) = 16.0208 for water
// of 998 kg/m³ at 1 bar, + 80.1040036561361 m (by hand). Pipe 4 with a fixed
// loss: unchanged (fixed losses enter the rows).
TEST(MatrixEquationsEquivalentLengths, FittingsAndFlowCoefficientComponents) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  TFitting fitting;
  fitting.KValue = 1.0;
  n->GetPipe(1).FittingSet.AddFitting(fitting, 2, TFittingPosition::EntryFitting);
  n->GetPipe(2).FittingSet.AddFitting(fitting, 2, TFittingPosition::ExitFitting);
  n->GetPipe(2).FittingsUseInCalc = false;
  n->GetPipe(3).ComponentPressureCount = 1;
  n->GetPipe(3).ComponentPressure->PressureType = TPressureType::ComponentPressureKv;
  n->GetPipe(3).ComponentPressure->Kv = 100.0;
  n->GetPipe(4).ComponentPressureCount = 1;
  n->GetPipe(4).ComponentPressure->FixedPressureLoss_mHd = 3.0;
  GenerateLoops(*n);
  Generate(*n);
  TRecordingLog log;
  n->MatrixEquationsAddEquivalentLengthForFittings(n->MatrixEquations, log);
  n->MatrixEquationsAddEquivalentLengthForComponents(n->MatrixEquations, log);
  const TMatrixEquations& m = n->MatrixEquations;
  EXPECT_NEAR(m.PipeLengths_m[1], 30.0, 1e-12);
  EXPECT_EQ(m.PipeLengths_m[2], 30.0);
  EXPECT_NEAR(m.PipeLengths_m[3], 40.0 + 80.1040036561361, 1e-9);
  EXPECT_EQ(m.PipeLengths_m[4], 50.0);
  EXPECT_EQ(log.Count(), 0u);
}

// ---- Recalculation ----

// The flows of the matrix go into the pipes (÷ 998 kg/m³); the tank gets its
// surface pressure plus its 2 m level (2 x 998 x 9.80665 / 1e5 =
// 0.195740734 bar, by hand), the end pressure its 1 bar, and the joints are
// set outwards along the links in table order: J2 from T1 over P1, J3 from
// J2 over P2, J4 from J3 over P3, J5 from J4 over P4 (P5 then finds both ends
// set). A joint without links keeps 0.
TEST(ReCalcNetworkFromMatrixQVariables, FlowsIntoPipesAndPressuresOutwards) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  const int lonely = TNetworkBuilder(*n).Joint(900, 900);
  n->GetNode(lonely).Pressure_Bar_g = 7.0;
  GenerateLoops(*n);
  Generate(*n);
  const double flows_kgs[] = {9.98, 7.0, 6.0, -1.0, 2.0, 4.0};
  for (int k = 1; k <= 6; ++k) n->MatrixEquations.QkgsVariables[k] = flows_kgs[k - 1];
  bool solved = true;
  TRecordingLog log;
  n->ReCalcNetworkFromMatrixQVariables(solved, log);
  EXPECT_TRUE(solved);
  EXPECT_EQ(log.Count(), 0u);
  for (int k = 1; k <= 6; ++k) {
    EXPECT_NEAR(n->GetPipe(k).FlowUncompressed_m3s, flows_kgs[k - 1] / 998.0, 1e-15) << k;
    EXPECT_EQ(n->GetPipe(k).FlowGuessUncompressed_m3s, n->GetPipe(k).FlowUncompressed_m3s);
  }
  EXPECT_NEAR(n->MatrixEquations.Qm3sVariables[2], 7.0 / 998.0, 1e-15);
  auto loss = [&](int pipe) { return n->GetPipe(pipe).TotalPressureLossWithElevationChange_Bar; };
  auto pressure = [&](int node) { return n->GetNode(node).Pressure_Bar_g; };
  EXPECT_NEAR(pressure(1), 0.19574073399999997, 1e-12);
  EXPECT_EQ(pressure(6), 1.0);
  EXPECT_NEAR(pressure(2), pressure(1) - loss(1), 1e-12);
  EXPECT_NEAR(pressure(3), pressure(2) - loss(2), 1e-12);
  EXPECT_NEAR(pressure(4), pressure(3) - loss(3), 1e-12);
  EXPECT_NEAR(pressure(5), pressure(4) - loss(4), 1e-12);
  EXPECT_GT(pressure(5), pressure(4));  // P4 flows backwards
  EXPECT_LT(loss(1), 0.0);              // the tank stands 10 m above J2
  EXPECT_EQ(pressure(lonely), 0.0);
  EXPECT_FALSE(n->GetNode(lonely).IsPressureSet);
  EXPECT_TRUE(n->GetNode(5).IsPressureSet);
}

TEST(ReCalcNetworkFromMatrixQVariables, FluidWithoutDensityStopsTheRecalculation) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  GenerateLoops(*n);
  Generate(*n);
  n->ZoneFluid(1).density_kgs_m3 = 0;
  bool solved = true;
  TRecordingLog log;
  EXPECT_THROW(n->ReCalcNetworkFromMatrixQVariables(solved, log), ENetworkClass);
}

// An end pressure held at -2 bar g lies below absolute zero (atmosphere
// 1.01325 bar a): the first such node in id order is reported, once.
TEST(ReCalcNetworkFromMatrixQVariables, CompressibleRecalculationReportsPressureBelowAbsoluteZero) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  n->GetNode(6).Surface_Pressure_Bar_g = -2.0;
  GenerateLoops(*n);
  Generate(*n);
  n->ConfigOptions.UnitOfPressure = unt_Bar_G;
  bool solved = true;
  TRecordingLog log;
  n->ReCalcCompressibleFlowNetworkFromMatrixQVariables(solved, log);
  EXPECT_FALSE(solved);
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{"*** PROBLEM WITH SOLUTION: ",
                                      "Pressure at Node 6 is -2.0000 bar.g (which is not physically possible)"}));

  n->GetNode(6).Surface_Pressure_Bar_g = 1.0;
  solved = true;
  log.Clear();
  n->ReCalcCompressibleFlowNetworkFromMatrixQVariables(solved, log);
  EXPECT_TRUE(solved);
  EXPECT_EQ(log.Count(), 0u);
}

TEST(IsNegativeFlowInAnyPipe, AnyOpenPipeBelowZero) {
  auto n = std::make_unique<TNetwork>();
  BuildNetworkWithClosedPipes(*n);
  EXPECT_FALSE(n->IsNegativeFlowInAnyPipe());
  n->GetPipe(3).FlowUncompressed_m3s = -1.0;  // closed: not counted
  EXPECT_FALSE(n->IsNegativeFlowInAnyPipe());
  n->GetPipe(5).FlowUncompressed_m3s = -1e-7;
  EXPECT_TRUE(n->IsNegativeFlowInAnyPipe());
}

// ---- Reversal of negative flows ----

constexpr const char* kReverseQuestionStart =
    "Solution found with flow showing as negative in some pipes.\r\rThe following pipe directions will be "
    "automatically reversed to give a solution with positive flows:\r";
constexpr const char* kReverseQuestionEnd = "\r\rDo you wish to reverse the pipes and accept this solution?\r";

std::string ListLine(int pipe) {
  return "\rPipe " + std::to_string(pipe) + " direction will be changed to show positive flow.";
}

// T1, joints J2..J14, E15 in a chain of pipes 1..14 (all along the chain),
// loops and equations generated, every flow variable at +1 kg/s.
std::unique_ptr<TNetwork> ChainWithEquations() {
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  int previous = b.Tank(0, 0);
  for (int i = 1; i <= 13; ++i) {
    const int j = b.Joint(100 * i, 0);
    b.Pipe(previous, j);
    previous = j;
  }
  b.Pipe(previous, b.EndPressure(1400, 0));
  GenerateLoops(*n);
  Generate(*n);
  for (int k = 1; k <= 14; ++k) n->MatrixEquations.QkgsVariables[k] = 1.0;
  return n;
}

// Twelve pipes to turn: ten are listed, then "2 more pipes"; Yes turns all
// twelve, logs each and re-orders the loops.
TEST(ReverseAnyNegativeFlowPipes, TwelvePipesListTenAndTurnAll) {
  auto n = ChainWithEquations();
  for (int k = 1; k <= 12; ++k) n->MatrixEquations.QkgsVariables[k] = -2.0;
  std::string question = kReverseQuestionStart;
  for (int pipe = 1; pipe <= 10; ++pipe) question += ListLine(pipe);
  question += "\r... and 2 more pipes - see Results Log for full details.\r";
  question += kReverseQuestionEnd;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtConfirmation, question, TModalResult::mrYes);
  TCountingPumpForReversal pump;
  n->SetMessagePump(&pump);
  bool solved = true;
  TRecordingLog log;
  n->ReverseAnyNegativeFlowPipesForFinalSolution(solved, log, prompt);
  EXPECT_TRUE(solved);
  EXPECT_EQ(pump.Count, 1);
  std::vector<std::string> expected = {" ", std::string(123, '-'),
                                       "NEGATIVE FLOW: Solution found with flow showing as negative in some pipes.",
                                       "The following pipe directions have been reversed to give a solution with "
                                       "positive flows:"};
  for (int pipe = 1; pipe <= 12; ++pipe) {
    expected.push_back("  Pipe " + std::to_string(pipe) + " direction changed to show positive flow.");
  }
  expected.push_back(" ");
  EXPECT_EQ(log.Lines(), expected);
  for (int k = 1; k <= 12; ++k) {
    EXPECT_EQ(n->MatrixEquations.QkgsVariables[k], 2.0L);
    EXPECT_EQ(n->GetNodeLink(k).FromNodeId, k + 1);  // was k -> k + 1
  }
  EXPECT_EQ(n->MatrixEquations.QkgsVariables[13], 1.0L);
  EXPECT_EQ(n->GetNodeLink(13).FromNodeId, 13);
}

// Eleven: "1 more pipe", in the singular. A valve's temporary pipe (pipe 3)
// is counted but not listed or logged. No leaves the network not solved.
TEST(ReverseAnyNegativeFlowPipes, ElevenWithATemporaryPipeRefused) {
  auto n = ChainWithEquations();
  const int valvePipe = TNetworkBuilder(*n).ClosedPipe(1, 2);
  n->GetPipe(valvePipe).FlowControlCount = 1;
  n->GetPipe(valvePipe).FlowControl.ControlType = TControlType::PRV;
  n->NodeLinksFlowControlCount = 1;
  n->NodeLinksFlowControl[1] = {1, 2, valvePipe, 4, 3, AddedNodeRolePRV};
  for (int k = 1; k <= 11; ++k) n->MatrixEquations.QkgsVariables[k] = -2.0;
  std::string question = kReverseQuestionStart;
  for (int pipe = 1; pipe <= 10; ++pipe) {
    if (pipe != 3) question += ListLine(pipe);
  }
  question += "\r... and 1 more pipe - see Results Log for full details.\r";
  question += kReverseQuestionEnd;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtConfirmation, question, TModalResult::mrNo);
  bool solved = true;
  TRecordingLog log;
  n->ReverseAnyNegativeFlowPipesForFinalSolution(solved, log, prompt);
  EXPECT_FALSE(solved);
  EXPECT_EQ(log.Lines(),
            (std::vector<std::string>{" ", std::string(123, '-'),
                                      "NEGATIVE FLOW: Solution found with flow showing as negative in some pipes.",
                                      "Final solution with pipe direction reversed where negative flow exists was not "
                                      "accepted.",
                                      "System not solved."}));
  EXPECT_EQ(n->MatrixEquations.QkgsVariables[1], -2.0L);
  EXPECT_EQ(n->GetNodeLink(1).FromNodeId, 1);
}

// -1e-7 kg/s lies within MinFlowTermsAccuracy_kgs (1e-6): nothing is asked.
TEST(ReverseAnyNegativeFlowPipes, TinyNegativeFlowStays) {
  auto n = ChainWithEquations();
  n->MatrixEquations.QkgsVariables[4] = -1e-7;
  TScriptedPrompt prompt;
  bool solved = true;
  TRecordingLog log;
  n->ReverseAnyNegativeFlowPipesForFinalSolution(solved, log, prompt);
  EXPECT_TRUE(solved);
  EXPECT_EQ(log.Count(), 0u);
  EXPECT_EQ(n->MatrixEquations.QkgsVariables[4], static_cast<long double>(-1e-7));
}

// After a pipe of a real loop is turned, the loop is re-ordered to start
// along its first pipe: P2 now runs J3 -> J2, so the ring is walked P2, P5,
// P4, P3.
TEST(ReverseAnyNegativeFlowPipes, RealLoopsAreReOrderedAfterwards) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  GenerateLoops(*n);
  Generate(*n);
  for (int k = 1; k <= 6; ++k) n->MatrixEquations.QkgsVariables[k] = 1.0;
  n->MatrixEquations.QkgsVariables[2] = -1.0;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtConfirmation, std::string(kReverseQuestionStart) + ListLine(2) + kReverseQuestionEnd,
                TModalResult::mrYes);
  bool solved = true;
  TRecordingLog log;
  n->ReverseAnyNegativeFlowPipesForFinalSolution(solved, log, prompt);
  EXPECT_EQ(n->GetNodeLink(2), (TNodeLink{3, 2, 2}));
  std::vector<int> ring;
  for (int i = 1; i <= n->PipeLoopsPipeCount[1]; ++i) ring.push_back(n->PipeLoops(1, i));
  EXPECT_EQ(ring, (std::vector<int>{2, 5, 4, 3}));
}

// The node-balance variant looks at the pipes' own flows: -1e-7 m³/s is
// turned.
TEST(ReverseAnyNegativeFlowPipes, NodeBalanceTurnsAnyNegativePipeFlow) {
  auto n = std::make_unique<TNetwork>();
  BuildTankLoopNetwork(*n);
  n->GetPipe(4).FlowUncompressed_m3s = -1e-7;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtConfirmation,
                "Solution found with negative flow in some pipes\r\rThe following pipe directions will be "
                "automatically reversed to give a solution with positive flows:\r" +
                    ListLine(4) + kReverseQuestionEnd,
                TModalResult::mrYes);
  bool solved = true;
  TRecordingLog log;
  n->ReverseAnyNegativeFlowPipesForFinalSolutionNodeBalance(solved, log, prompt);
  EXPECT_TRUE(solved);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             " ", "Negative Flow: Solution found with negative in some pipes.",
                             "The following pipe directions have been reversed to give a solution with positive flows:",
                             "  Pipe 4 direction changed to show positive flow.", " "}));
  EXPECT_EQ(n->GetPipe(4).FlowUncompressed_m3s, 1e-7);
  EXPECT_EQ(n->GetNodeLink(4), (TNodeLink{5, 4, 4}));
}

}  // namespace
}  // namespace corvane::testing
