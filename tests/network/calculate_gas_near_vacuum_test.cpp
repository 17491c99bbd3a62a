// Gas systems whose joints sit close to absolute zero, through the Calculate
// command, on both compressible methods: with the General equation a long
// line whose far joint needs 0.030, 0.060 or 0.090 bar a, and a tank held at
// -1.0 bar g (0.01325 bar a) feeding three short pipes; with the complete
// isothermal equation an 80 mm line whose far joint needs 0.060 or 0.090
// bar a, or 0.030 bar a past the choke (it then lies on the near side). Each
// solves to the pressures that an independent isothermal calculation gives
// (the figures of gas_near_vacuum_reference.py) to within the final node
// balance, except where the gas would leave its pipe faster than sound,
// which the verification names; none is blamed on absolute zero. Near
// absolute zero a joint's pressure hardly changes the flow it gets, so a
// flow balance met does not settle its pressure: the solve goes on until it
// does. A demand a little beyond what its line can carry at absolute zero
// is named.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "edited_examples.h"
#include "network/calculate_command.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::CalculateAnsweringEverything;
using testing::NaturalGas;
using testing::TNetworkBuilder;

constexpr double kNearVacuumBore_m = 0.0779;
constexpr double kNearVacuumAtmosphere_bar_a = 1.01325;
// The final node balance of a new system.
constexpr double kFinalNodeBalance_bar = 1.8e-5;

enum class TNearVacuumSystem { LongLine, TankBelowAtmosphere };

struct TJointPressure {
  int NodeId;
  double Pressure_bar_a;
};

struct TNearVacuumCase {
  const char* Name;
  TNearVacuumSystem System;
  double Length_m;  // of the long line
  TMethodOfSolution Method;
  TCalculateOutcome Outcome;
  std::vector<TJointPressure> Expected;  // gas_near_vacuum_reference.py
  // The joints' flows balanced to the default 1e-5 kg/s, not closely, and
  // their pressures held to the figures this closely, bar.
  bool DefaultBalance = false;
  double Within_bar = kFinalNodeBalance_bar;
  TMethodOfCalculationCompressible Equation = TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation;
  double Bore_m = kNearVacuumBore_m;
};

void PrintTo(const TNearVacuumCase& c, std::ostream* os) { *os << c.Name; }

// LongLine: tank 1 (2 bar g) -> pipe 1 (Length_m) -> J2 "User", which draws
// 0.05 kg/s. TankBelowAtmosphere: tank 1 (-1.0 bar g) -> pipes 1, 2, 3
// (10 m each) through J2 "A" and J3 "B" to J4 "C", which draws 0.001 kg/s.
// Natural gas, 77.9 mm bore, General equation, ideal gas.
void BuildNearVacuum(TNetwork& network, const TNearVacuumCase& c) {
  TNetworkBuilder b(network);
  b.SetFluid(1, NaturalGas());
  int drawing = 0;
  double demand_kgs = 0;
  if (c.System == TNearVacuumSystem::LongLine) {
    const int tank = b.Tank(100, 100, 2.0);
    drawing = b.Joint(300, 100, 0, "User");
    b.Pipe(tank, drawing, c.Length_m, c.Bore_m);
    demand_kgs = 0.05;
  } else {
    int from = b.Tank(100, 100, -1.0);
    for (const char* name : {"A", "B", "C"}) {
      drawing = b.Joint(300 + 200 * (name[0] - 'A'), 100, 0, name);
      b.Pipe(from, drawing, 10.0, kNearVacuumBore_m);
      from = drawing;
    }
    demand_kgs = 0.001;
  }
  TNode& joint = network.GetNode(drawing);
  joint.JointDemandUseFlowType = TFlowType::MassFlow;
  joint.JointDischarge_kgs = demand_kgs;
  TConfigOptions& o = network.ConfigOptions;
  o.Atmosphere_bar_a = kNearVacuumAtmosphere_bar_a;
  o.MethodOfSolution = c.Method;
  o.MethodOfCalculationCompressible = c.Equation;
  o.ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
  // Near absolute zero a joint's pressure hardly changes the flow it gets:
  // at 0.03 bar a the default balance of 1e-5 kg/s leaves it uncertain by
  // some 0.03 bar. Balanced this closely, the equations alone decide it.
  if (c.DefaultBalance) return;
  o.CalculationParameters[CompressibleNodeAdjustMinFlowBalanceKgPerSec] = 1e-9;
  o.CalculationParameters[CompressibleFlowAdjustMinFlowBalanceKgPerSec] = 1e-9;
}

class CalculateGasNearVacuum : public ::testing::TestWithParam<TNearVacuumCase> {};

TEST_P(CalculateGasNearVacuum, SolvesToTheIsothermalFigureAndBlamesNothingOnAbsoluteZero) {
  const TNearVacuumCase& c = GetParam();
  auto network = std::make_unique<TNetwork>();
  BuildNearVacuum(*network, c);
  std::vector<std::string> lines;
  const TCalculateResult result = CalculateAnsweringEverything(*network, &lines);

  EXPECT_EQ(result.Outcome, c.Outcome) << ::testing::PrintToString(lines);
  for (const std::string& line : lines) EXPECT_EQ(line.find("absolute zero"), std::string::npos) << line;
  for (const TJointPressure& joint : c.Expected) {
    EXPECT_NEAR(network->GetNode(joint.NodeId).Pressure_Bar_g + kNearVacuumAtmosphere_bar_a, joint.Pressure_bar_a,
                c.Within_bar)
        << "node " << joint.NodeId;
  }
}

// At 0.030 bar a the gas leaves the line at 0.05 / (0.68 x 0.030 / 1.01325 x
// pi 0.0779² / 4) = 521 m/s, above its speed of sound, sqrt(1.31 x 101325 /
// 0.68) = 441.814 m/s: the verification refuses the solution for it.
TEST(CalculateGasNearVacuumSonic, ALineFasterThanSoundIsRefusedForItsVelocity) {
  const TNearVacuumCase c{"Sonic",
                          TNearVacuumSystem::LongLine,
                          20037.739,
                          TMethodOfSolution::CompressibleNodeAdjust,
                          TCalculateOutcome::SolvedNotValid,
                          {}};
  auto network = std::make_unique<TNetwork>();
  BuildNearVacuum(*network, c);
  std::vector<std::string> lines;
  EXPECT_EQ(CalculateAnsweringEverything(*network, &lines).Outcome, c.Outcome);
  EXPECT_NEAR(network->GetPipe(1).ExitVelocity_ms, 521.07, 3.0);
  const std::string prefix = "Pipe 1: Exit Velocity of ";
  const std::string suffix =
      " m/sec exceeds calculated sonic velocity of 441.814 m/sec based on defined fluid Specific Heat Ratio =1.310000";
  bool named = false;
  for (const std::string& line : lines) {
    named = named || (line.starts_with(prefix) && line.ends_with(suffix));
  }
  EXPECT_TRUE(named) << ::testing::PrintToString(lines);
}

constexpr TMethodOfSolution kNearVacuumByNodes = TMethodOfSolution::CompressibleNodeAdjust;
constexpr TMethodOfSolution kNearVacuumByFlows = TMethodOfSolution::CompressibleFlowAdjust;
constexpr TCalculateOutcome kNearVacuumSolved = TCalculateOutcome::Solved;
constexpr TCalculateOutcome kNearVacuumNotValid = TCalculateOutcome::SolvedNotValid;
constexpr TNearVacuumSystem kNearVacuumLine = TNearVacuumSystem::LongLine;
constexpr TNearVacuumSystem kNearVacuumTank = TNearVacuumSystem::TankBelowAtmosphere;
const std::vector<TJointPressure> kTankJoints = {{2, 0.0131123}, {3, 0.0129732}, {4, 0.0128326}};
constexpr TMethodOfCalculationCompressible kNearVacuumComplete =
    TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
constexpr double kEightyMillimetres = 0.08;

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateGasNearVacuum,
    ::testing::Values(
        TNearVacuumCase{
            "LineTo0030ByNodes", kNearVacuumLine, 20037.739, kNearVacuumByNodes, kNearVacuumNotValid, {{2, 0.030}}},
        TNearVacuumCase{
            "LineTo0060ByNodes", kNearVacuumLine, 20031.780, kNearVacuumByNodes, kNearVacuumSolved, {{2, 0.060}}},
        TNearVacuumCase{
            "LineTo0090ByNodes", kNearVacuumLine, 20021.848, kNearVacuumByNodes, kNearVacuumSolved, {{2, 0.090}}},
        TNearVacuumCase{
            "LineTo0030ByFlows", kNearVacuumLine, 20037.739, kNearVacuumByFlows, kNearVacuumNotValid, {{2, 0.030}}},
        TNearVacuumCase{
            "LineTo0060ByFlows", kNearVacuumLine, 20031.780, kNearVacuumByFlows, kNearVacuumSolved, {{2, 0.060}}},
        TNearVacuumCase{
            "LineTo0090ByFlows", kNearVacuumLine, 20021.848, kNearVacuumByFlows, kNearVacuumSolved, {{2, 0.090}}},
        // A joint that gets 1e-5 kg/s less than its 0.05 kg/s may lie as high
        // as sqrt(0.09² + 3.01325² (1 - (1 - 1e-5 / 0.05)²)) = 0.108 bar a:
        // the default flow balance alone does not settle its pressure.
        TNearVacuumCase{"LineTo0090ByNodesDefaultBalance",
                        kNearVacuumLine,
                        20021.848,
                        kNearVacuumByNodes,
                        kNearVacuumSolved,
                        {{2, 0.090}},
                        true},
        TNearVacuumCase{"LineTo0030ByNodesDefaultBalance",
                        kNearVacuumLine,
                        20037.739,
                        kNearVacuumByNodes,
                        kNearVacuumNotValid,
                        {{2, 0.030}},
                        true},
        // The complete isothermal equation on an 80 mm line, as a file
        // holds it, with its default balances.
        TNearVacuumCase{"CompleteLineTo0060ByFlows",
                        kNearVacuumLine,
                        22835.791,
                        kNearVacuumByFlows,
                        kNearVacuumSolved,
                        {{2, 0.060}},
                        true,
                        kFinalNodeBalance_bar,
                        kNearVacuumComplete,
                        kEightyMillimetres},
        TNearVacuumCase{"CompleteLineTo0090ByFlows",
                        kNearVacuumLine,
                        22827.466,
                        kNearVacuumByFlows,
                        kNearVacuumSolved,
                        {{2, 0.090}},
                        true,
                        kFinalNodeBalance_bar,
                        kNearVacuumComplete,
                        kEightyMillimetres},
        TNearVacuumCase{"CompleteLinePastTheChokeByFlows",
                        kNearVacuumLine,
                        22837.444,
                        kNearVacuumByFlows,
                        kNearVacuumSolved,
                        {{2, 0.0474595}},
                        true,
                        kFinalNodeBalance_bar,
                        kNearVacuumComplete,
                        kEightyMillimetres},
        TNearVacuumCase{"CompleteLineTo0060ByNodes",
                        kNearVacuumLine,
                        22835.791,
                        kNearVacuumByNodes,
                        kNearVacuumSolved,
                        {{2, 0.060}},
                        true,
                        kFinalNodeBalance_bar,
                        kNearVacuumComplete,
                        kEightyMillimetres},
        TNearVacuumCase{"CompleteLineTo0090ByNodes",
                        kNearVacuumLine,
                        22827.466,
                        kNearVacuumByNodes,
                        kNearVacuumSolved,
                        {{2, 0.090}},
                        true,
                        kFinalNodeBalance_bar,
                        kNearVacuumComplete,
                        kEightyMillimetres},
        TNearVacuumCase{"CompleteLinePastTheChokeByNodes",
                        kNearVacuumLine,
                        22837.444,
                        kNearVacuumByNodes,
                        kNearVacuumSolved,
                        {{2, 0.0474595}},
                        true,
                        kFinalNodeBalance_bar,
                        kNearVacuumComplete,
                        kEightyMillimetres},
        TNearVacuumCase{"TankBelowAtmosphereByNodes", kNearVacuumTank, 0, kNearVacuumByNodes, kNearVacuumSolved,
                        kTankJoints},
        TNearVacuumCase{"TankBelowAtmosphereByFlows", kNearVacuumTank, 0, kNearVacuumByFlows, kNearVacuumSolved,
                        kTankJoints}),
    [](const ::testing::TestParamInfo<TNearVacuumCase>& info) { return info.param.Name; });

// The line of the 0.030 bar a case made longer until its 0.05 kg/s lies
// 0.006 % above what it carries at absolute zero: the joint is named, with
// its demand, on both methods, though its flows fall short by less than
// their balance.
class CalculateGasDemandJustBeyondAbsoluteZero : public ::testing::TestWithParam<TMethodOfSolution> {};

TEST_P(CalculateGasDemandJustBeyondAbsoluteZero, NamesTheJoint) {
  const TNearVacuumCase c{
      "JustBeyond", TNearVacuumSystem::LongLine, 20042.130, GetParam(), TCalculateOutcome::NotSolved, {}, true};
  auto network = std::make_unique<TNetwork>();
  BuildNearVacuum(*network, c);
  std::vector<std::string> lines;
  EXPECT_EQ(CalculateAnsweringEverything(*network, &lines).Outcome, TCalculateOutcome::NotSolved);
  const std::vector<std::string> named = {
      ">>> PROBLEM:",
      "Pressure at node 2 (User) would need to be below 0 bar a (absolute zero) to deliver its demand of 0.0500 "
      "kg/sec, which is not physically possible.",
      "Reduce the demand, or raise the supply pressure or the size of the pipes that feed the node."};
  EXPECT_NE(std::search(lines.begin(), lines.end(), named.begin(), named.end()), lines.end())
      << ::testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(Methods, CalculateGasDemandJustBeyondAbsoluteZero,
                         ::testing::Values(kNearVacuumByNodes, kNearVacuumByFlows),
                         [](const ::testing::TestParamInfo<TMethodOfSolution>& info) {
                           return info.param == kNearVacuumByNodes ? "ByNodes" : "ByFlows";
                         });

}  // namespace
}  // namespace corvane
