#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engineering/gas_flow.h"
#include "engineering/liquid_flow.h"
#include "engineering/units.h"
#include "network/network.h"
#include "network_builder.h"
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

// The compressible stages of a solve after its linear-theory estimates: the
// gas demand kinds, the node adjustment (for the flow adjustment with its
// coarser initial balance) and the flow adjustment.
struct TGasSolve {
  bool Solved = false;
  bool SolutionOk = false;
  TMemoryLog Log;
  TMemoryLog PrivateLog;
};

void SolveGas(TNetwork& n, IPrompt& prompt, TGasSolve& r) {
  n.SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
  TCalculationParameters& p = n.ConfigOptions.CalculationParameters;
  if (n.ConfigOptions.MethodOfSolution == TMethodOfSolution::CompressibleNodeAdjust) {
    n.SolveNetworkCompressibleIsothermalNodeAdjustments(r.Solved, r.SolutionOk, r.Log, r.PrivateLog, prompt);
    return;
  }
  const double own = p[CompressibleNodeAdjustMinFlowBalanceKgPerSec];
  p[CompressibleNodeAdjustMinFlowBalanceKgPerSec] = p[CompressibleFlowAdjustInitialNodeBalanceSolutionMinFlowBalanceKgPerSec];
  n.SolveNetworkCompressibleIsothermalNodeAdjustments(r.Solved, r.SolutionOk, r.Log, r.PrivateLog, prompt);
  p[CompressibleNodeAdjustMinFlowBalanceKgPerSec] = own;
  if (r.Solved) n.SolveNetworkNewtonCompressibleIsothermalFlowAdjustments(r.Solved, r.SolutionOk, r.Log, r.PrivateLog,
                                                                         prompt);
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
  const double flow = CalcGasPipeMassFlow_kgs(o.MethodOfCalculationCompressible, o.ZCompressibilityModel,
                                              n->GasModel_Std_Temp_degrees_k, n->GasModel_Std_Pressure_Pa_a,
                                              o.PipelineEfficiencyE, 5.0, p2, o.Atmosphere_bar_a, pipe.Length_m,
                                              pipe.InnerDiameter_m, pipe.InnerRoughness_m, pipe.FrictionFactor,
                                              gas.density_kgs_m3, gas.pressure_bar_g, kReferenceAtmosphere_bar_a,
                                              gas.degrees_K, gas.centipoise, o.ZCompressibilityFactor);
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
  for (const TEq eq : {TEq::CompleteIsothermalFlowEquation, TEq::GeneralIsothermalFlowEquation,
                       TEq::WeymouthIsothermalFlowEquation, TEq::PanhandleAIsomthermalFlowEquation,
                       TEq::PanhandleBIsomthermalFlowEquation, TEq::AGAIsothermalFlowEquation,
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
  // equation. Reference pressures from tools/gas_network_reference.py (the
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
  SolveGas(*n, prompt, r);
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
    bool ok = false;
    n->CheckNetworkSolutionOk(r.Log, ok, prompt);
    EXPECT_TRUE(ok) << ::testing::PrintToString(r.Log.Lines());
    n->CheckNetworkCompressibleSolutionOk(r.Log, ok);
    EXPECT_TRUE(ok);
    for (const int id : {ids.J2, ids.J3, ids.J4, ids.J5}) pressures[index].push_back(n->GetNode(id).Pressure_Bar_g);
    ++index;
  }
  // Within the verification's tolerance of each other: 0.1 % of the
  // absolute pressure.
  for (std::size_t i = 0; i < pressures[0].size(); ++i) {
    EXPECT_NEAR(pressures[0][i], pressures[1][i], 0.001 * (pressures[0][i] + 1.01325));
  }
}

}  // namespace
}  // namespace corvane
