#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engineering/gas_flow.h"
#include "engineering/liquid_flow.h"
#include "engineering/units.h"
#include "network/network.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::NaturalGas;
using testing::NetworkStateText;
using testing::TNetworkBuilder;
using testing::TScriptedPrompt;
using Lines = std::vector<std::string>;
using TEq = TMethodOfCalculationCompressible;

constexpr double kGasDensity_kg_m3 = 0.68;  // NaturalGas() at 0 bar g, 288.15 K
constexpr double kReferenceAtmosphere_bar_a = 1.01325;

void UseGasMethod(TNetwork& n, TMethodOfSolution method, TEq equation = TEq::CompleteIsothermalFlowEquation) {
  n.ConfigOptions.MethodOfSolution = method;
  n.ConfigOptions.MethodOfCalculationCompressible = equation;
  n.ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
  n.ConfigOptions.PipelineEfficiencyE = 0.92;
}

void SetMassDischarge(TNetwork& n, int node, double flow_kgs) {
  TNode& joint = n.GetNode(node);
  joint.JointDemandUseFlowType = TFlowType::MassFlow;
  joint.JointDischarge_kgs = flow_kgs;
}

// What a linear-theory stage leaves for the compressible drivers: rough
// flows in every pipe (turbulent, so that the friction factors are sensible)
// and joint pressures that fall along the pipes.
void Prime(TNetwork& n, const std::vector<std::pair<int, double>>& jointPressures, double flow_kgs = 0.3) {
  for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) {
    TNode& node = n.GetNode(id);
    if (node.NodeType != TNodeType::Joint) node.Pressure_Bar_g = node.Surface_Pressure_Bar_g;
  }
  for (const auto& [node, pressure] : jointPressures) n.GetNode(node).Pressure_Bar_g = pressure;
  for (int k = 1; k <= n.pNodeLinksCount(); ++k) {
    const TNodeLink link = n.GetNodeLink(k);
    TPipe& pipe = n.GetPipe(link.PipeId);
    pipe.FlowUncompressed_m3s = flow_kgs / kGasDensity_kg_m3;
    pipe.FlowGuessUncompressed_m3s = pipe.FlowUncompressed_m3s;
    n.RecalculatePipe(link.PipeId, link);
  }
}

// A whole solve (linear-theory and Newton estimates first), as the Calculate
// command runs it.
struct TGasSolve {
  bool Solved = false;
  bool SolutionOk = false;
  TMemoryLog Log;
  TMemoryLog PrivateLog;
};

void SolveGas(TNetwork& n, IPrompt& prompt, TGasSolve& r) {
  n.SolveNetwork(r.Solved, r.SolutionOk, r.Log, r.PrivateLog, prompt);
}

// The compressible drivers alone, from the state that Prime leaves: the gas
// demand kinds, the node adjustment (for the flow adjustment with its
// coarser initial balance) and the flow adjustment.
void RunCompressibleDrivers(TNetwork& n, IPrompt& prompt, TGasSolve& r) {
  n.SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
  TCalculationParameters& p = n.ConfigOptions.CalculationParameters;
  if (n.ConfigOptions.MethodOfSolution == TMethodOfSolution::CompressibleNodeAdjust) {
    n.SolveNetworkCompressibleIsothermalNodeAdjustments(r.Solved, r.SolutionOk, r.Log, r.PrivateLog, prompt);
    return;
  }
  const double own = p[CompressibleNodeAdjustMinFlowBalanceKgPerSec];
  p[CompressibleNodeAdjustMinFlowBalanceKgPerSec] =
      p[CompressibleFlowAdjustInitialNodeBalanceSolutionMinFlowBalanceKgPerSec];
  n.SolveNetworkCompressibleIsothermalNodeAdjustments(r.Solved, r.SolutionOk, r.Log, r.PrivateLog, prompt);
  p[CompressibleNodeAdjustMinFlowBalanceKgPerSec] = own;
  if (r.Solved) {
    n.SolveNetworkNewtonCompressibleIsothermalFlowAdjustments(r.Solved, r.SolutionOk, r.Log, r.PrivateLog, prompt);
  }
}

double PipeMassFlow(const TNetwork& n, int pipeId) {
  return n.GetPipe(pipeId).FlowUncompressed_m3s * kGasDensity_kg_m3;
}

// ---- A single pipe, every gas-flow equation, both methods ----

struct TSinglePipeCase {
  TEq Equation;
  TMethodOfSolution Method;
};

class CompressibleSinglePipe : public ::testing::TestWithParam<TSinglePipeCase> {};

TEST_P(CompressibleSinglePipe, AgreesWithTheOnePipeEquation) {
  // A tank at 5 bar g feeds 0.5 kg/s through 1000 m of 100 mm pipe to a
  // joint. The solved joint pressure must give that flow by the one-pipe
  // equation of the gas-flow unit, at the friction factor the pipe reports,
  // and the pipe's drop must be that equation's drop for the flow.
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  b.SetFluid(1, NaturalGas());
  const int tank = b.Tank(100, 100, 5.0);
  const int joint = b.Joint(300, 100);
  const int pipeId = b.Pipe(tank, joint, 1000.0, 0.1);
  SetMassDischarge(*n, joint, 0.5);
  UseGasMethod(*n, GetParam().Method, GetParam().Equation);
  Prime(*n, {{joint, 4.0}}, 0.5);

  TScriptedPrompt prompt;
  TGasSolve r;
  SolveGas(*n, prompt, r);
  ASSERT_TRUE(r.Solved) << ::testing::PrintToString(r.Log.Lines());

  const TConfigOptions& o = n->ConfigOptions;
  const TPipe& pipe = n->GetPipe(pipeId);
  const TFluid& gas = n->ZoneFluid(1);
  const double p2 = n->GetNode(joint).Pressure_Bar_g;
  const double flow = CalcGasPipeMassFlow_kgs(
      o.MethodOfCalculationCompressible, o.ZCompressibilityModel, n->GasModel_Std_Temp_degrees_k,
      n->GasModel_Std_Pressure_Pa_a, o.PipelineEfficiencyE, 5.0, p2, o.Atmosphere_bar_a, pipe.Length_m,
      pipe.InnerDiameter_m, pipe.InnerRoughness_m, pipe.FrictionFactor, gas.density_kgs_m3, gas.pressure_bar_g,
      kReferenceAtmosphere_bar_a, gas.degrees_K, gas.centipoise, o.ZCompressibilityFactor);
  EXPECT_NEAR(flow, 0.5, 2e-5);
  EXPECT_NEAR(PipeMassFlow(*n, pipeId), 0.5, 2e-5);
  const double drop = CalcGasPipePressureDropFromStart_Bar(
      o.MethodOfCalculationCompressible, o.ZCompressibilityModel, n->GasModel_Std_Temp_degrees_k,
      n->GasModel_Std_Pressure_Pa_a, o.PipelineEfficiencyE, 5.0, 0.5, o.Atmosphere_bar_a, pipe.Length_m,
      pipe.InnerDiameter_m, pipe.InnerRoughness_m, pipe.FrictionFactor, gas.density_kgs_m3, gas.pressure_bar_g,
      kReferenceAtmosphere_bar_a, gas.degrees_K, gas.centipoise, o.ZCompressibilityFactor);
  EXPECT_NEAR(5.0 - p2, drop, 2e-4);
  EXPECT_GT(5.0 - p2, 0.05);
}

std::vector<TSinglePipeCase> SinglePipeCases() {
  std::vector<TSinglePipeCase> cases;
  for (const TEq eq :
       {TEq::CompleteIsothermalFlowEquation, TEq::GeneralIsothermalFlowEquation, TEq::WeymouthIsothermalFlowEquation,
        TEq::PanhandleAIsomthermalFlowEquation, TEq::PanhandleBIsomthermalFlowEquation, TEq::AGAIsothermalFlowEquation,
        TEq::IGTIsothermalFlowEquation}) {
    for (const TMethodOfSolution method :
         {TMethodOfSolution::CompressibleNodeAdjust, TMethodOfSolution::CompressibleFlowAdjust}) {
      cases.push_back({eq, method});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(SevenEquationsTwoMethods, CompressibleSinglePipe, ::testing::ValuesIn(SinglePipeCases()));

// ---- Small networks against independent values ----

class CompressibleSeriesNetwork : public ::testing::TestWithParam<TMethodOfSolution> {};

TEST_P(CompressibleSeriesNetwork, MatchesTheReferenceSolution) {
  // Tank 1 at 5 bar g -> P1 (800 m, 100 mm) -> J2 drawing 0.2 kg/s -> P2
  // (600 m, 80 mm) -> J3 drawing 0.3 kg/s; natural gas, complete isothermal
  // equation; the compressible drivers alone, from primed estimates.
  // Reference pressures from tools/gas_network_reference.py (the
  // equation and the Colebrook-White friction factor written out afresh):
  // J2 4.259155081574173, J3 3.51755075729605 bar g.
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  b.SetFluid(1, NaturalGas());
  const int tank = b.Tank(100, 100, 5.0);
  const int j2 = b.Joint(300, 100);
  const int j3 = b.Joint(500, 100);
  b.Pipe(tank, j2, 800.0, 0.1);
  b.Pipe(j2, j3, 600.0, 0.08);
  SetMassDischarge(*n, j2, 0.2);
  SetMassDischarge(*n, j3, 0.3);
  UseGasMethod(*n, GetParam());
  Prime(*n, {{j2, 4.5}, {j3, 4.0}});

  TScriptedPrompt prompt;
  TGasSolve r;
  RunCompressibleDrivers(*n, prompt, r);
  ASSERT_TRUE(r.Solved) << ::testing::PrintToString(r.Log.Lines());
  EXPECT_NEAR(n->GetNode(j2).Pressure_Bar_g, 4.259155081574173, 1e-4);
  EXPECT_NEAR(n->GetNode(j3).Pressure_Bar_g, 3.51755075729605, 1e-4);
  EXPECT_NEAR(PipeMassFlow(*n, 1), 0.5, 1e-4);
  EXPECT_NEAR(PipeMassFlow(*n, 2), 0.3, 1e-4);

  bool ok = false;
  n->CheckNetworkSolutionOk(r.Log, ok, prompt);
  EXPECT_TRUE(ok);
  n->CheckNetworkCompressibleSolutionOk(r.Log, ok);
  EXPECT_TRUE(ok);
}

INSTANTIATE_TEST_SUITE_P(BothMethods, CompressibleSeriesNetwork,
                         ::testing::Values(TMethodOfSolution::CompressibleNodeAdjust,
                                           TMethodOfSolution::CompressibleFlowAdjust));

class CompressiblePrvLine : public ::testing::TestWithParam<TMethodOfSolution> {};

TEST_P(CompressiblePrvLine, HoldsTheSetPressureDownstream) {
  // Tank 1 at 6 bar g -> P1 (500 m, 80 mm) -> J2 -> P2 (100 m, 80 mm, PRV
  // at 3 bar g) -> J3 -> P3 (400 m, 80 mm) -> J4 drawing 0.3 kg/s. From
  // tools/gas_network_reference.py: J2 5.554375135088167, J4
  // 2.341020337209752 bar g; J3 is held at the setting.
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  b.SetFluid(1, NaturalGas());
  const int tank = b.Tank(100, 100, 6.0);
  const int j2 = b.Joint(300, 100);
  const int j3 = b.Joint(500, 100);
  const int j4 = b.Joint(700, 100);
  b.Pipe(tank, j2, 500.0, 0.08);
  const int prv = b.Pipe(j2, j3, 100.0, 0.08);
  b.Pipe(j3, j4, 400.0, 0.08);
  TPipe& valvePipe = n->GetPipe(prv);
  valvePipe.FlowControlCount = 1;
  valvePipe.FlowControlUseInCalc = true;
  valvePipe.FlowControlPositionPercentageAlongPipe = 98.0;
  valvePipe.FlowControl.ControlType = TControlType::PRV;
  valvePipe.FlowControl.RegulatedPressure_Bar_g = 3.0;
  SetMassDischarge(*n, j4, 0.3);
  UseGasMethod(*n, GetParam());
  Prime(*n, {{j2, 5.5}, {j3, 3.0}, {j4, 2.5}});
  n->SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
  const std::string before = NetworkStateText(*n);

  TScriptedPrompt prompt;
  TGasSolve r;
  SolveGas(*n, prompt, r);
  ASSERT_TRUE(r.Solved) << ::testing::PrintToString(r.Log.Lines());
  EXPECT_NEAR(n->GetNode(j2).Pressure_Bar_g, 5.554375135088167, 1e-4);
  EXPECT_NEAR(n->GetNode(j3).Pressure_Bar_g, 3.0, 1e-9);
  EXPECT_NEAR(n->GetNode(j4).Pressure_Bar_g, 2.341020337209752, 1e-4);
  for (int pipe = 1; pipe <= 3; ++pipe) EXPECT_NEAR(PipeMassFlow(*n, pipe), 0.3, 1e-4) << pipe;
  EXPECT_GT(n->GetPipe(prv).FlowControlLoss_Bar, 2.0);
  EXPECT_EQ(NetworkStateText(*n), before);
  bool ok = false;
  n->CheckNetworkSolutionOk(r.Log, ok, prompt);
  EXPECT_TRUE(ok) << ::testing::PrintToString(r.Log.Lines());
}

INSTANTIATE_TEST_SUITE_P(BothMethods, CompressiblePrvLine,
                         ::testing::Values(TMethodOfSolution::CompressibleNodeAdjust,
                                           TMethodOfSolution::CompressibleFlowAdjust));

class CompressibleBpvLine : public ::testing::TestWithParam<TMethodOfSolution> {};

TEST_P(CompressibleBpvLine, HoldsTheSetPressureUpstream) {
  // Tank 1 at 6 bar g -> P1 (500 m, 80 mm) -> J2 -> P2 (100 m, 80 mm, BPV
  // at 5 bar g) -> J3 -> P3 (400 m, 80 mm) -> end pressure 4 at 3 bar g.
  // From tools/gas_network_reference.py: 0.4434749821982966 kg/s, J3
  // 4.140081920670578 bar g; J2 is held at the setting.
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  b.SetFluid(1, NaturalGas());
  const int tank = b.Tank(100, 100, 6.0);
  const int j2 = b.Joint(300, 100);
  const int j3 = b.Joint(500, 100);
  const int end = b.EndPressure(700, 100, 3.0);
  b.Pipe(tank, j2, 500.0, 0.08);
  const int bpv = b.Pipe(j2, j3, 100.0, 0.08);
  b.Pipe(j3, end, 400.0, 0.08);
  TPipe& valvePipe = n->GetPipe(bpv);
  valvePipe.FlowControlCount = 1;
  valvePipe.FlowControlUseInCalc = true;
  valvePipe.FlowControlPositionPercentageAlongPipe = 98.0;
  valvePipe.FlowControl.ControlType = TControlType::BPV;
  valvePipe.FlowControl.RegulatedPressure_Bar_g = 5.0;
  UseGasMethod(*n, GetParam());
  n->SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
  const std::string before = NetworkStateText(*n);

  TScriptedPrompt prompt;
  TGasSolve r;
  SolveGas(*n, prompt, r);
  ASSERT_TRUE(r.Solved) << ::testing::PrintToString(r.Log.Lines());
  EXPECT_TRUE(r.SolutionOk) << ::testing::PrintToString(r.Log.Lines());
  EXPECT_NEAR(n->GetNode(j2).Pressure_Bar_g, 5.0, 1e-9);
  EXPECT_NEAR(n->GetNode(j3).Pressure_Bar_g, 4.140081920670578, 1e-4);
  for (int pipe = 1; pipe <= 3; ++pipe) EXPECT_NEAR(PipeMassFlow(*n, pipe), 0.4434749821982966, 1e-4) << pipe;
  EXPECT_GT(n->GetPipe(bpv).FlowControlLoss_Bar, 0.5);
  EXPECT_EQ(NetworkStateText(*n), before);
}

INSTANTIATE_TEST_SUITE_P(BothMethods, CompressibleBpvLine,
                         ::testing::Values(TMethodOfSolution::CompressibleNodeAdjust,
                                           TMethodOfSolution::CompressibleFlowAdjust));

class CompressibleCompressor : public ::testing::TestWithParam<TMethodOfSolution> {};

TEST_P(CompressibleCompressor, AFixedHeadLiftsTheGasAgainstTheEndPressure) {
  // Tank 1 at 3 bar g -> pipe 1 (1000 m, 100 mm) with a fixed head of 2 bar
  // at the gas's reference density -> end pressure 2 at 4 bar g: the pipe
  // runs from 5 to 4 bar g, 0.5138522592694913 kg/s
  // (tools/gas_network_reference.py).
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  b.SetFluid(1, NaturalGas());
  const int tank = b.Tank(100, 100, 3.0);
  const int end = b.EndPressure(300, 100, 4.0);
  b.Pipe(tank, end, 1000.0, 0.1);
  TPipe& pipe = n->GetPipe(1);
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = true;
  pipe.Pump->PumpType = TPumpType::PumpFixedHead;
  pipe.Pump->SetFixedHead_FluidHead_m = 2e5 / (kGasDensity_kg_m3 * 9.80665);
  UseGasMethod(*n, GetParam());
  TScriptedPrompt prompt;
  TGasSolve r;
  SolveGas(*n, prompt, r);
  ASSERT_TRUE(r.Solved) << ::testing::PrintToString(r.Log.Lines());
  EXPECT_TRUE(r.SolutionOk) << ::testing::PrintToString(r.Log.Lines());
  EXPECT_NEAR(PipeMassFlow(*n, 1), 0.5138522592694913, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(BothMethods, CompressibleCompressor,
                         ::testing::Values(TMethodOfSolution::CompressibleNodeAdjust,
                                           TMethodOfSolution::CompressibleFlowAdjust));

// Tank 1 (4 bar g) -> P1 -> J2; a loop J2 -> J3 -> J4 <- J5 <- J2; end
// pressures E6 (2.5 bar g) off J3 and E7 (2.0 bar g) off J4; J5 draws
// 0.25 kg/s.
struct TLoopIds {
  int Tank = 0, J2 = 0, J3 = 0, J4 = 0, J5 = 0, E6 = 0, E7 = 0;
};

TLoopIds BuildLoop(TNetwork& n) {
  TNetworkBuilder b(n);
  b.SetFluid(1, NaturalGas());
  TLoopIds ids;
  ids.Tank = b.Tank(100, 100, 4.0);
  ids.J2 = b.Joint(300, 100);
  ids.J3 = b.Joint(500, 100);
  ids.J4 = b.Joint(500, 300);
  ids.J5 = b.Joint(300, 300);
  ids.E6 = b.EndPressure(700, 100, 2.5);
  ids.E7 = b.EndPressure(700, 300, 2.0);
  b.Pipe(ids.Tank, ids.J2, 500.0, 0.15);
  b.Pipe(ids.J2, ids.J3, 400.0, 0.1);
  b.Pipe(ids.J3, ids.J4, 300.0, 0.1);
  b.Pipe(ids.J5, ids.J4, 400.0, 0.1);
  b.Pipe(ids.J2, ids.J5, 300.0, 0.1);
  b.Pipe(ids.J3, ids.E6, 200.0, 0.08);
  b.Pipe(ids.J4, ids.E7, 250.0, 0.08);
  SetMassDischarge(n, ids.J5, 0.25);
  return ids;
}

TEST(CompressibleLoopNetwork, BothMethodsMatchTheReferenceAndEachOther) {
  // Reference from tools/gas_network_reference.py: J2 3.6726736381564162,
  // J3 3.0739789875859267, J4 3.0326781370892206, J5 3.2325992281014018 bar g;
  // pipe flows 1.122072, 0.561331, 0.157059, 0.310741, 0.560741, 0.404272,
  // 0.467800 kg/s.
  const std::vector<double> referenceFlows = {1.1220716261323929,  0.5613305432275739, 0.15705869131190398,
                                              0.31074108290481894, 0.5607410829048199, 0.4042718519156695,
                                              0.46779977421672414};
  std::vector<double> pressures[2];
  int index = 0;
  for (const TMethodOfSolution method :
       {TMethodOfSolution::CompressibleNodeAdjust, TMethodOfSolution::CompressibleFlowAdjust}) {
    auto n = std::make_unique<TNetwork>();
    const TLoopIds ids = BuildLoop(*n);
    UseGasMethod(*n, method);
    Prime(*n, {{ids.J2, 3.5}, {ids.J3, 3.0}, {ids.J4, 2.8}, {ids.J5, 3.2}});
    TScriptedPrompt prompt;
    TGasSolve r;
    SolveGas(*n, prompt, r);
    ASSERT_TRUE(r.Solved) << ::testing::PrintToString(r.Log.Lines());
    EXPECT_NEAR(n->GetNode(ids.J2).Pressure_Bar_g, 3.6726736381564162, 1e-4);
    EXPECT_NEAR(n->GetNode(ids.J3).Pressure_Bar_g, 3.0739789875859267, 1e-4);
    EXPECT_NEAR(n->GetNode(ids.J4).Pressure_Bar_g, 3.0326781370892206, 1e-4);
    EXPECT_NEAR(n->GetNode(ids.J5).Pressure_Bar_g, 3.2325992281014018, 1e-4);
    for (int pipe = 1; pipe <= 7; ++pipe) {
      EXPECT_NEAR(PipeMassFlow(*n, pipe), referenceFlows[static_cast<std::size_t>(pipe - 1)], 2e-4) << pipe;
    }
    EXPECT_TRUE(r.SolutionOk) << ::testing::PrintToString(r.Log.Lines());
    const Lines& lines = r.Log.Lines();
    const auto has = [&lines](const std::string& line) {
      return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    const bool flowAdjust = method == TMethodOfSolution::CompressibleFlowAdjust;
    EXPECT_TRUE(has("Solve Network: Linear Theory method for initial approximate solution"));
    EXPECT_TRUE(has(std::string("Solve Network: Compressible Gas Flow [Accurate ") + (flowAdjust ? "Flow" : "Node") +
                    " Adjust] with Complete Isothermal Flow Equation (Colebrook-White Friction Factors)."));
    EXPECT_TRUE(has("Solve Network: Calculate compressible flow solution using updated node pressures"));
    EXPECT_TRUE(has(std::string("Flow Balanced at all Nodes to within ") +
                    (flowAdjust ? "0.001000000000" : "0.000010000000") + " kg/sec)"));
    EXPECT_EQ(has("Find Compressible Isothermal Flow Balance solution:"), flowAdjust);
    EXPECT_EQ(has("Compressible Isothermal Flow Balance. Refining..."), flowAdjust);
    EXPECT_TRUE(has("Compressibility Model: Ideal Gas Law, Compressibility Factor Z = 1.0"));
    EXPECT_TRUE(has(">>> Solution Verified."));
    for (const int id : {ids.J2, ids.J3, ids.J4, ids.J5}) pressures[index].push_back(n->GetNode(id).Pressure_Bar_g);
    ++index;
  }
  // Within the verification's tolerance of each other: 0.1 % of the
  // absolute pressure.
  for (std::size_t i = 0; i < pressures[0].size(); ++i) {
    EXPECT_NEAR(pressures[0][i], pressures[1][i], 0.001 * (pressures[0][i] + 1.01325));
  }
}

// ---- Verification of gas solutions ----

TEST(CompressibleVerification, AnExitVelocityAtTheSpeedOfSoundIsRefused) {
  // The solved series line with pipe 2's exit velocity raised to 500 m/s.
  // The speed of sound of the ideal natural gas is sqrt(k p / rho) with p /
  // rho the same at every pressure: sqrt(1.31 x 101325 / 0.68) = 441.814 m/s
  // (python3).
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  b.SetFluid(1, NaturalGas());
  const int tank = b.Tank(100, 100, 5.0);
  const int j2 = b.Joint(300, 100);
  b.Pipe(tank, j2, 800.0, 0.1);
  SetMassDischarge(*n, j2, 0.4);
  UseGasMethod(*n, TMethodOfSolution::CompressibleNodeAdjust);
  n->ConfigOptions.UnitOfVelocity = unt_m_Sec;
  Prime(*n, {{j2, 4.5}});
  TScriptedPrompt prompt;
  TGasSolve r;
  SolveGas(*n, prompt, r);
  ASSERT_TRUE(r.Solved);

  n->GetPipe(1).ExitVelocity_ms = 500;
  prompt.Expect(TMsgDlgType::mtInformation,
                "SOLUTION IS NOT VALID: \r\rVelocity in some pipes exceeds sonic velocity.\r\rMore information is "
                "provided at the end of the log file.\r");
  TMemoryLog log;
  bool ok = true;
  n->CheckNetworkSolutionOk(log, ok, prompt);
  EXPECT_FALSE(ok);
  EXPECT_EQ(log.Lines(), (Lines{">>> PROBLEM:",
                                "Pipe 1: Exit Velocity of 500.000 m/sec exceeds calculated sonic velocity of 441.814 "
                                "m/sec based on defined fluid Specific Heat Ratio =1.310000"}));

  // Just below the speed of sound the solution stands.
  n->GetPipe(1).ExitVelocity_ms = 441.8;
  TMemoryLog passed;
  n->CheckNetworkSolutionOk(passed, ok, prompt);
  EXPECT_TRUE(ok);
}

// Tank 1 at 5 bar g -> pipe 1 (1 m of 100 mm) -> end pressure 2, natural
// gas, with results set by hand.
std::unique_ptr<TNetwork> HandSetGasPipe(double endPressure_bar_g) {
  auto n = std::make_unique<TNetwork>();
  TNetworkBuilder b(*n);
  b.SetFluid(1, NaturalGas());
  const int tank = b.Tank(100, 100, 5.0);
  const int end = b.EndPressure(300, 100, endPressure_bar_g);
  b.Pipe(tank, end, 1.0, 0.1);
  n->GetNode(tank).Pressure_Bar_g = 5.0;
  n->GetNode(end).Pressure_Bar_g = endPressure_bar_g;
  UseGasMethod(*n, TMethodOfSolution::CompressibleNodeAdjust);
  TPipe& pipe = n->GetPipe(1);
  pipe.SetName("Feed");
  pipe.FrictionFactor = 0.02;
  pipe.FlowUncompressed_m3s = 1.0;
  return n;
}

TEST(CompressibleVerification, AChokedControlValveIsRefused) {
  // An FCV taking 3 bar where the flow chokes once the loss reaches
  // (1 - r) x 4.01325 bar a = 1.830335 bar, r = (2 / 2.31)^(1.31 / 0.31) =
  // 0.543927 (python3); downstream 0 bar g.
  auto n = HandSetGasPipe(0.0);
  n->ConfigOptions.UnitOfSurfacePressure = unt_Bar_G;
  TPipe& pipe = n->GetPipe(1);
  pipe.FlowControlCount = 1;
  pipe.FlowControlUseInCalc = true;
  pipe.FlowControl.ControlType = TControlType::FCV;
  pipe.FlowControlLoss_mHd_Fluid = ConvertPressureUnit(unt_Bar_G, unt_m_hd_fluid, 3.0, 0, kGasDensity_kg_m3);
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtInformation, "SOLUTION IS NOT VALID");
  TMemoryLog log;
  bool ok = true;
  n->CheckNetworkSolutionOk(log, ok, prompt);
  EXPECT_FALSE(ok);
  const Lines expected = {
      " ",
      ">>> PROBLEM:",
      "Pipe 1: Choked Flow through control valve (FCV).",
      "Pressure Loss (3.0000 bar) through the control valve exceeds the Critical Pressure Drop (1.8303 bar).",
      "For this fluid the Critical Pressure Drop Ratio (P_downstream/P_upstream) is calculated to be 0.5439",
      "P_upstream is 4.0133 bar.a",
      "P_downstream is 1.0133 bar.a",
      "Corvane does not currently support calculations for conditions where sonic choked flow may occur."};
  const Lines& lines = log.Lines();
  const auto at = std::find(lines.begin(), lines.end(), expected[2]);
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(Lines(at - 2, std::min(lines.end(), at - 2 + static_cast<long>(expected.size()))), expected);
}

TEST(CompressibleVerification, ADropBeyondTheEquationsRangeIsRefused) {
  // 1 m of pipe from 5 bar g down to 0.11 bar a: the complete isothermal
  // flow already falls as the end pressure falls further.
  auto n = HandSetGasPipe(-0.9);
  TMemoryLog log;
  bool ok = true;
  n->CheckNetworkCompressibleSolutionOk(log, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(log.Lines(),
            (Lines{" ", "Compressible Flow Check:", " ", "INVALID RESULT: Pipe 1 (Feed)",
                   "PRESSURE AND PIPE DATA OUTSIDE VALID RANGE for Complete Isothermal Flow Equation.",
                   "The difference in node pressures may cause a very high flow velocity which is beyond the valid "
                   "bounds for this equation (especially if the length of pipe is short).",
                   " "}));

  // A moderate drop, and a reverse one, pass and never set the flag.
  for (const double end : {4.0, 6.0}) {
    auto m = HandSetGasPipe(end);
    TMemoryLog quiet;
    bool stays = true;
    m->CheckNetworkCompressibleSolutionOk(quiet, stays);
    EXPECT_TRUE(stays) << end;
    EXPECT_EQ(quiet.Count(), 0u);
  }
}

// ---- Continuity bookkeeping and the accuracy report ----

TEST(CompressibleContinuity, ImbalancesAndConductancesPerNode) {
  // Tank 1 -> J2 -> J3 -> end 4 with flows 0.5, 0.3, 0.1 kg/s and J2
  // drawing 0.15 kg/s: J2 is out by +0.05, J3 by +0.2 kg/s; the fixed
  // pressures count nothing.
  auto n = std::make_unique<TNetwork>();
  testing::BuildGasNetwork(*n);
  SetMassDischarge(*n, 2, 0.15);
  const double flows[] = {0.5, 0.3, 0.1};
  const double conductances[] = {1.0, 2.0, 4.0};
  for (int id = 1; id <= 3; ++id) {
    n->GetPipe(id).FlowUncompressed_m3s = flows[id - 1] / kGasDensity_kg_m3;
    n->GetPipe(id).FlowKgsDivPressDiffBar = conductances[id - 1];
  }
  n->SetAllNodesFluidZoneIndexArray();
  n->SetAllNodesFlowContinuityKgSecArray();
  double s = 0;
  double c = 0;
  n->getNodeFlowContinuityKgSec(2, s, c);
  EXPECT_NEAR(s, 0.05, 1e-12);
  EXPECT_EQ(c, 3.0);
  n->getNodeFlowContinuityKgSec(3, s, c);
  EXPECT_NEAR(s, 0.2, 1e-12);
  EXPECT_EQ(c, 6.0);
  n->getNodeFlowContinuityKgSec(1, s, c);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(c, 0.0);
  EXPECT_TRUE(n->NodeContinuityIsolated[5]);
  EXPECT_FALSE(n->NodeContinuityIsolated[4]);

  bool ok = true;
  std::int32_t node = -5;
  double largest = 0;
  n->CheckNetworkGasFlowContinuity(0.1, ok, node, largest);
  EXPECT_FALSE(ok);
  EXPECT_EQ(node, 3);
  EXPECT_NEAR(largest, 0.2, 1e-12);
  n->CheckNetworkGasFlowContinuity(0.25, ok, node, largest);
  EXPECT_TRUE(ok);
}

TEST(CompressibleContinuity, AccuracyReport) {
  // Worst node 3 out by 0.2 kg/s, J2 by 0.05 kg/s (not below 5 % of 0.2):
  // none of the 4 nodes is in the general case. 0.2 kg/s of the gas at its
  // reference state is 0.2 / 0.68 x 3600 = 1058.8235 standard m³/h
  // (0 bar g, 15 °C, the standard conditions of the model), shown without
  // decimals above 99.99.
  auto n = std::make_unique<TNetwork>();
  testing::BuildGasNetwork(*n);
  n->ConfigOptions.UnitOfMassFlow = unt_kg_sec;
  n->ConfigOptions.UnitOfGasFlow = unt_SCMH;
  n->ConfigOptions.GasFlowTemperaturePressureModel = std_15degC_101325Pa;
  SetMassDischarge(*n, 2, 0.15);
  const double flows[] = {0.5, 0.3, 0.1};
  for (int id = 1; id <= 3; ++id) n->GetPipe(id).FlowUncompressed_m3s = flows[id - 1] / kGasDensity_kg_m3;
  n->SetAllNodesFluidZoneIndexArray();
  n->SetAllNodesFlowContinuityKgSecArray();
  std::string text;
  n->ReportOnGasFlowAccuracy(3, 0.2, text);
  EXPECT_EQ(text,
            "\r\rWORSE CASE:\r\rA node will have mass flow balance within 0.2000 kg/sec\r\rA node will "
            "have gas flow balance within 1059 SCMH\r\r\r\rGENERAL CASE:\r\r0.0% of all nodes will "
            "have mass flow balance within 0.0100 kg/sec\r\r0.0% of all nodes will have gas flow balance "
            "within 53 SCMH");

  // J2 within 5 % of a worst imbalance of 2 kg/s: one node in four.
  n->ReportOnGasFlowAccuracy(3, 2.0, text);
  EXPECT_NE(text.find("25.0% of all nodes will have mass flow balance within 0.1000 kg/sec"), std::string::npos)
      << text;
}

// ---- Stop and the acceptance question ----

class TStoppingPump : public IMessagePump {
 public:
  explicit TStoppingPump(TNetwork& network) : network_(network) {}
  void ProcessMessages() override {
    if (++calls_ >= 3) network_.StopCalculating = true;
  }

 private:
  TNetwork& network_;
  int calls_ = 0;
};

TEST(CompressibleDrivers, StopEndsBothDriversNotSolvedWithTheNetworkPutBack) {
  for (const TMethodOfSolution method :
       {TMethodOfSolution::CompressibleNodeAdjust, TMethodOfSolution::CompressibleFlowAdjust}) {
    auto n = std::make_unique<TNetwork>();
    const TLoopIds ids = BuildLoop(*n);
    UseGasMethod(*n, method);
    Prime(*n, {{ids.J2, 3.5}, {ids.J3, 3.0}, {ids.J4, 2.8}, {ids.J5, 3.2}});
    n->SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
    const std::string before = NetworkStateText(*n);
    TStoppingPump pump(*n);
    n->SetMessagePump(&pump);
    TScriptedPrompt prompt;
    TGasSolve r;
    r.Solved = true;
    if (method == TMethodOfSolution::CompressibleNodeAdjust) {
      n->SolveNetworkCompressibleIsothermalNodeAdjustments(r.Solved, r.SolutionOk, r.Log, r.PrivateLog, prompt);
    } else {
      n->SolveNetworkNewtonCompressibleIsothermalFlowAdjustments(r.Solved, r.SolutionOk, r.Log, r.PrivateLog, prompt);
    }
    EXPECT_FALSE(r.Solved);
    EXPECT_TRUE(n->StopCalculating);
    EXPECT_EQ(NetworkStateText(*n), before);
    n->SetMessagePump(nullptr);
  }
}

// Stops the solve at the first message let through once the gas iteration runs.
class TStopInGasIteration : public IMessagePump {
 public:
  explicit TStopInGasIteration(TNetwork& network) : network_(network) {}
  void ProcessMessages() override {
    if (network_.CalculatingString.rfind("Node Adjust, Iteration: ", 0) == 0) network_.StopCalculating = true;
  }

 private:
  TNetwork& network_;
};

TEST(CompressibleDrivers, StopInsideASolveEndsItNotSolved) {
  for (const TMethodOfSolution method :
       {TMethodOfSolution::CompressibleNodeAdjust, TMethodOfSolution::CompressibleFlowAdjust}) {
    auto n = std::make_unique<TNetwork>();
    BuildLoop(*n);
    UseGasMethod(*n, method);
    n->SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
    const std::string before = NetworkStateText(*n);
    const TFluid gasBefore = n->ZoneFluid(1);
    TStopInGasIteration pump(*n);
    n->SetMessagePump(&pump);
    TScriptedPrompt prompt;
    TGasSolve r;
    SolveGas(*n, prompt, r);
    n->SetMessagePump(nullptr);
    EXPECT_FALSE(r.Solved);
    EXPECT_FALSE(r.SolutionOk);
    ASSERT_GE(r.Log.Count(), 2u);
    const Lines& lines = r.Log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "*** Calculation Stopped. System was not solved."), lines.end());
    EXPECT_EQ(NetworkStateText(*n), before);
    EXPECT_TRUE(n->ZoneFluid(1).IsEqual(gasBefore));
  }
}

TEST(CompressibleDrivers, ANearlyBalancedSolutionIsOfferedForAcceptance) {
  // A balance of 0 kg/s can never be met; once the pressures stop moving and
  // the work done is large enough, the person is asked, and Yes accepts.
  auto n = std::make_unique<TNetwork>();
  const TLoopIds ids = BuildLoop(*n);
  UseGasMethod(*n, TMethodOfSolution::CompressibleNodeAdjust);
  TCalculationParameters& p = n->ConfigOptions.CalculationParameters;
  p[CompressibleNodeAdjustMinFlowBalanceKgPerSec] = 0;
  p[CompressibleNodeAdjustMaxIterationsFinal] = 1e9;
  Prime(*n, {{ids.J2, 3.5}, {ids.J3, 3.0}, {ids.J4, 2.8}, {ids.J5, 3.2}});
  TScriptedPrompt prompt;
  prompt.ExpectContaining(TMsgDlgType::mtConfirmation, "Do you wish to accept this solution?", TModalResult::mrYes);
  TGasSolve r;
  RunCompressibleDrivers(*n, prompt, r);
  EXPECT_TRUE(r.Solved);
  ASSERT_EQ(prompt.Asked().size(), 1u);
  const TPromptRequest& asked = prompt.Asked()[0];
  EXPECT_EQ(asked.Caption, "Confirm acceptance of solution");
  EXPECT_EQ(asked.ButtonCaptions,
            (std::vector<std::string>{"Yes, accept this solution", "No, continue to refine solution"}));
  EXPECT_EQ(asked.ButtonWidths, (std::vector<int>{210, 210}));
  EXPECT_EQ(asked.DefaultButton, TMsgDlgBtn::mbYes);
  EXPECT_EQ(asked.Text.rfind("Node Pressure accurate to: ", 0), 0u);
  EXPECT_NE(asked.Text.find(" bar\r\rFlow balance accurate to: "), std::string::npos);
  EXPECT_NE(asked.Text.find("\r\rFlow balance specified is: 0.000000000000 kg/sec \r\r"), std::string::npos);
  EXPECT_NE(asked.Text.find("WORSE CASE:"), std::string::npos);
}

// ---- What a node adjustment that cannot balance names ----

// Tank 1 (5 bar g) -> pipe 1 (500 m, 80 mm) -> J2 "Street A" -> pipe 2
// (200 m, 80 mm) -> J3 "Works B", which draws DrawnOff_kgs; solved by the
// node adjustment.
struct TWorksLine {
  int Street = 0, Works = 0, Branch = 0;
};

TWorksLine BuildWorksLine(TNetwork& n, double DrawnOff_kgs, TEq equation = TEq::CompleteIsothermalFlowEquation) {
  TNetworkBuilder b(n);
  b.SetFluid(1, NaturalGas());
  const int tank = b.Tank(100, 100, 5.0);
  TWorksLine ids;
  ids.Street = b.Joint(300, 100, 0, "Street A");
  ids.Works = b.Joint(500, 100, 0, "Works B");
  b.Pipe(tank, ids.Street, 500.0, 0.08);
  ids.Branch = b.Pipe(ids.Street, ids.Works, 200.0, 0.08);
  SetMassDischarge(n, ids.Works, DrawnOff_kgs);
  UseGasMethod(n, TMethodOfSolution::CompressibleNodeAdjust, equation);
  return ids;
}

// The node adjustment alone from primed pressures, which does not balance:
// its log.
Lines NodeAdjustmentLogNotSolved(TNetwork& n, const TWorksLine& ids) {
  Prime(n, {{ids.Street, 4.0}, {ids.Works, 3.0}});
  TScriptedPrompt prompt;
  TGasSolve r;
  RunCompressibleDrivers(n, prompt, r);
  EXPECT_FALSE(r.Solved);
  return r.Log.Lines();
}

// J3 draws 50 kg/s: far more than any pressure of the tank pushes through
// the line. By the General equation a pipe's flow rises as the pressure at
// its end falls, down to absolute zero.
TEST(CompressibleNodeAdjustBeyondReach, NamesTheDemandNoPressureDelivers) {
  auto n = std::make_unique<TNetwork>();
  const TWorksLine ids = BuildWorksLine(*n, 50.0, TEq::GeneralIsothermalFlowEquation);
  const Lines lines = NodeAdjustmentLogNotSolved(*n, ids);
  const Lines named = {" ", ">>> PROBLEM:",
                       "Pressure at node 3 (Works B) would need to be below 0 bar a (absolute zero) to deliver its "
                       "demand of 50.0000 kg/sec, which is not physically possible.",
                       "Reduce the demand, or raise the supply pressure or the size of the pipes that feed the node."};
  EXPECT_NE(std::search(lines.begin(), lines.end(), named.begin(), named.end()), lines.end())
      << ::testing::PrintToString(lines);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("Pressure at node ", 0) == 0; }),
            1);
}

// The same by the complete isothermal equation, whose flow is greatest at
// the pipe's choke and falls below it: the pipe that cannot carry the
// demand is named, not absolute zero.
TEST(CompressibleNodeAdjustBeyondReach, NamesThePipeWhoseFlowChokesShortOfTheDemand) {
  auto n = std::make_unique<TNetwork>();
  const TWorksLine ids = BuildWorksLine(*n, 50.0);
  const Lines lines = NodeAdjustmentLogNotSolved(*n, ids);
  const Lines named = {" ", ">>> PROBLEM:",
                       "Pipe 2, , cannot carry its flow of 50.0000 kg/sec at any pressure at its end: its flow chokes "
                       "short of it, so the pressure at node 3 (Works B) is not settled by the flow balance there.",
                       "Reduce the flow through the pipe, or raise the pressure at its start or its size."};
  EXPECT_NE(std::search(lines.begin(), lines.end(), named.begin(), named.end()), lines.end())
      << ::testing::PrintToString(lines);
  for (const std::string& line : lines) EXPECT_NE(line.rfind("Pressure at node ", 0), 0u) << line;
}

// J3 draws 0.3 kg/s and lets into end pressure 4 (1 bar g); pipe 2 carries
// FCV-1 set to 60 m³/s, whose set flow draws its inlet J2 down to absolute
// zero. The valve is named, not the demand that stands in for it at J2.
TEST(CompressibleNodeAdjustBeyondReach, NamesTheFcvNotItsInlet) {
  auto n = std::make_unique<TNetwork>();
  const TWorksLine ids = BuildWorksLine(*n, 0.3);
  TNetworkBuilder(*n).Pipe(ids.Works, TNetworkBuilder(*n).EndPressure(700, 100, 1.0), 100.0, 0.08);
  TFlowControl& valve = testing::AddValve(n->GetPipe(ids.Branch), TControlType::FCV, 90);
  valve.Name = "FCV-1";
  valve.FlowControl_m3s = 60.0;
  n->SetAllFlowControlEquivalentMassFlowRates();
  const Lines lines = NodeAdjustmentLogNotSolved(*n, ids);
  const Lines named = {
      " ",
      ">>> PROBLEM:",
      "The pressure upstream of the FCV on pipe 2 (FCV-1) would have to be at or below absolute zero to deliver the "
      "FCV flow setting.",
      "In practice the FCV would pass less than its setting.",
      "This scenario is not automatically re-calculated.",
      "Remove the Pipe/FCV or decrease the FCV flow setting from 60.0000 m³/sec."};
  EXPECT_NE(std::search(lines.begin(), lines.end(), named.begin(), named.end()), lines.end())
      << ::testing::PrintToString(lines);
  for (const std::string& line : lines) EXPECT_NE(line.rfind("Pressure at node ", 0), 0u) << line;
}

}  // namespace
}  // namespace corvane
