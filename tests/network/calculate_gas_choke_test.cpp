// Where a gas pipe's flow chokes, through the Calculate command. Of the
// seven isothermal gas-flow equations only the complete isothermal equation
// has a greatest flow for a start pressure: past it the flow falls as the
// end pressure falls. A pipe is named as one that cannot carry its flow only
// where its flow truly lies past that greatest flow, by both methods; a pipe
// that carries no flow (a dead end) is never named, nor one whose flow the
// pressure drop gives back to within the drop's own accuracy (the real-gas
// Z found in passes), and a node held at a fixed pressure is never called
// unsettled. Where a flow balance leaves a joint's pressure open, the
// stop names the final node balance in force there, in percent of the
// joint's absolute pressure or in bar.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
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

using TEquation = TMethodOfCalculationCompressible;
using TZModel = TZCompressibilityModel;

constexpr TEquation kSevenEquations[] = {
    TEquation::CompleteIsothermalFlowEquation,    TEquation::GeneralIsothermalFlowEquation,
    TEquation::WeymouthIsothermalFlowEquation,    TEquation::PanhandleAIsomthermalFlowEquation,
    TEquation::PanhandleBIsomthermalFlowEquation, TEquation::AGAIsothermalFlowEquation,
    TEquation::IGTIsothermalFlowEquation};

std::string EquationName(TEquation equation) {
  switch (equation) {
    case TEquation::CompleteIsothermalFlowEquation:
      return "Complete";
    case TEquation::GeneralIsothermalFlowEquation:
      return "General";
    case TEquation::WeymouthIsothermalFlowEquation:
      return "Weymouth";
    case TEquation::PanhandleAIsomthermalFlowEquation:
      return "PanhandleA";
    case TEquation::PanhandleBIsomthermalFlowEquation:
      return "PanhandleB";
    case TEquation::AGAIsothermalFlowEquation:
      return "AGA";
    case TEquation::IGTIsothermalFlowEquation:
      return "IGT";
  }
  return "Unknown";
}

void Draw(TNetwork& network, int joint, double flow_kgs) {
  TNode& node = network.GetNode(joint);
  node.JointDemandUseFlowType = TFlowType::MassFlow;
  node.JointDischarge_kgs = flow_kgs;
}

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

constexpr const char* kVerified = ">>> Solution Verified.";

// ---- A dead end that carries no flow ----

// Natural gas: tank GT (15 bar g) -> P1 (1,000 m) -> J1 (0.8 kg/s); J2, a
// dead end without demand, -> P2 (1,400 m) -> J1; J1 -> P3 (800 m) -> J3
// (0.01 kg/s) <- P4 (900 m) <- end pressure E1 (14.55 bar g). Pipes of 100 mm
// bore and 0.045 mm roughness; node ids GT 1, J1 2, J2 3, J3 4, E1 5.
void BuildDeadEndNetwork(TNetwork& network, TEquation equation) {
  TNetworkBuilder b(network);
  b.SetFluid(1, NaturalGas());
  const int tank = b.Tank(100, 100, 15.0);
  network.GetNode(tank).Name = "GT";
  const int j1 = b.Joint(300, 100, 0, "J1");
  const int j2 = b.Joint(300, 300, 0, "J2");
  const int j3 = b.Joint(500, 100, 0, "J3");
  const int e1 = b.EndPressure(700, 100, 14.55);
  network.GetNode(e1).Name = "E1";
  constexpr double kBore_m = 0.1;
  constexpr double kRoughness_m = 0.045e-3;
  b.Pipe(tank, j1, 1000, kBore_m, kRoughness_m);
  b.Pipe(j2, j1, 1400, kBore_m, kRoughness_m);
  b.Pipe(j1, j3, 800, kBore_m, kRoughness_m);
  b.Pipe(e1, j3, 900, kBore_m, kRoughness_m);
  for (int pipe = 1; pipe <= 4; ++pipe) network.GetPipe(pipe).Name = "P" + std::to_string(pipe);
  Draw(network, j1, 0.8);
  Draw(network, j3, 0.01);
  TConfigOptions& o = network.ConfigOptions;
  o.MethodOfSolution = TMethodOfSolution::CompressibleFlowAdjust;
  o.MethodOfCalculationCompressible = equation;
  o.ZCompressibilityModel = TZModel::IdealGasLawModel;
}

class CalculateGasDeadEndPipe : public ::testing::TestWithParam<TEquation> {};

TEST_P(CalculateGasDeadEndPipe, SolvesByFlowAdjustmentWithTheDeadEndAtItsJointsPressure) {
  auto network = std::make_unique<TNetwork>();
  BuildDeadEndNetwork(*network, GetParam());
  std::vector<std::string> lines;
  const TCalculateResult result = CalculateAnsweringEverything(*network, &lines);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved) << ::testing::PrintToString(lines);
  EXPECT_TRUE(Contains(lines, kVerified)) << ::testing::PrintToString(lines);
  EXPECT_FALSE(Contains(lines, "cannot carry its flow")) << ::testing::PrintToString(lines);
  EXPECT_FALSE(Contains(lines, "not settled")) << ::testing::PrintToString(lines);
  // The dead end carries nothing and stands at its joint's pressure.
  EXPECT_NEAR(network->GetPipe(2).FlowUncompressed_m3s, 0.0, 1e-9);
  EXPECT_NEAR(network->GetNode(3).Pressure_Bar_g, network->GetNode(2).Pressure_Bar_g, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(SevenEquations, CalculateGasDeadEndPipe, ::testing::ValuesIn(kSevenEquations),
                         [](const ::testing::TestParamInfo<TEquation>& info) { return EquationName(info.param); });

// ---- A high-pressure line ----

struct THighPressureCase {
  TEquation Equation;
  TZModel ZModel;
  double Tank_bar_g;
  double End_bar_g;
};

std::string HighPressureText(const THighPressureCase& c) {
  return EquationName(c.Equation) + (c.ZModel == TZModel::CNGAModel ? "Cnga" : "Ideal") +
         std::to_string(static_cast<int>(c.Tank_bar_g)) + "To" + std::to_string(static_cast<int>(c.End_bar_g));
}

void PrintTo(const THighPressureCase& c, std::ostream* os) { *os << HighPressureText(c); }

std::string HighPressureName(const ::testing::TestParamInfo<THighPressureCase>& info) {
  return HighPressureText(info.param);
}

// Natural gas: tank 1 -> "Feed" (10 m, 200 mm) -> J1 (2) -> "Service" (600 m,
// 32.6 mm) -> end pressure "End" (3); roughness 0.007 mm, every node at 10 m.
void BuildHighPressureLine(TNetwork& network, const THighPressureCase& c) {
  TNetworkBuilder b(network);
  b.SetFluid(1, NaturalGas());
  constexpr double kElevation_m = 10;
  const int tank = b.Tank(100, 100, c.Tank_bar_g, 0, kElevation_m);
  const int j1 = b.Joint(300, 100, kElevation_m, "J1");
  const int end = b.EndPressure(500, 100, c.End_bar_g, kElevation_m);
  network.GetNode(end).Name = "End";
  constexpr double kRoughness_m = 0.007e-3;
  network.GetPipe(b.Pipe(tank, j1, 10, 0.2, kRoughness_m)).Name = "Feed";
  network.GetPipe(b.Pipe(j1, end, 600, 0.0326, kRoughness_m)).Name = "Service";
  TConfigOptions& o = network.ConfigOptions;
  o.MethodOfSolution = TMethodOfSolution::CompressibleFlowAdjust;
  o.MethodOfCalculationCompressible = c.Equation;
  o.ZCompressibilityModel = c.ZModel;
}

class CalculateGasHighPressureLine : public ::testing::TestWithParam<THighPressureCase> {};

TEST_P(CalculateGasHighPressureLine, SolvesByFlowAdjustment) {
  auto network = std::make_unique<TNetwork>();
  BuildHighPressureLine(*network, GetParam());
  std::vector<std::string> lines;
  const TCalculateResult result = CalculateAnsweringEverything(*network, &lines);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved) << ::testing::PrintToString(lines);
  EXPECT_TRUE(Contains(lines, kVerified)) << ::testing::PrintToString(lines);
  EXPECT_FALSE(Contains(lines, "cannot carry its flow")) << ::testing::PrintToString(lines);
  EXPECT_FALSE(Contains(lines, "not settled")) << ::testing::PrintToString(lines);
}

std::vector<THighPressureCase> HighPressureCases() {
  std::vector<THighPressureCase> cases;
  for (const TEquation equation : kSevenEquations) {
    for (const TZModel z : {TZModel::IdealGasLawModel, TZModel::CNGAModel}) {
      cases.push_back({equation, z, 70, 20});
    }
  }
  for (const auto& [tank, end] : {std::pair{70.0, 7.0}, {70.0, 21.0}, {100.0, 10.0}, {100.0, 30.0}, {100.0, 50.0}}) {
    cases.push_back({TEquation::GeneralIsothermalFlowEquation, TZModel::CNGAModel, tank, end});
    cases.push_back({TEquation::CompleteIsothermalFlowEquation, TZModel::CNGAModel, tank, end});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, CalculateGasHighPressureLine, ::testing::ValuesIn(HighPressureCases()),
                         HighPressureName);

// ---- Lines whose flow chokes ----

// Natural gas, the complete isothermal equation, ideal gas, pipes of 0.046
// mm roughness. Line: tank 1 (1 bar g) -> P1 (6,080.69 m, 80 mm) -> J1 (2,
// 0.02 kg/s) -> P2 (Length_m, 64 mm) -> J2 (3, 0.03 kg/s). The greatest flow
// of P2 from the pressure J1 has when P1 carries 0.05 kg/s is 0.03 kg/s at
// 3,504.3236 m (worked out from the equation's choke, 1/x² - 1 + 2 ln x =
// f L / D, at each pipe's friction factor): a longer P2 leaves J2 past the
// choke. TankLine: tank 1 (1 bar g) -> P1 (6,080.69 m, 80 mm) -> J1 (2,
// 0.07 kg/s), past the 0.0646 kg/s P1 carries at its choke.
// EndPressureLine: tank 1 (1 bar g) -> P1 (100 m, 80 mm) -> J1 (2) -> P2
// (3,600 m, 64 mm) -> end pressure E (3, -0.99 bar g), below the pressure
// at which P2 chokes.
enum class TChokeSystem { Line, TankLine, EndPressureLine };

struct TChokeCase {
  const char* Name;
  TChokeSystem System;
  double Length_m;
  TMethodOfSolution Method;
  bool Percent;       // the final node balance in percent
  std::string Named;  // the line naming the pipe
};

void PrintTo(const TChokeCase& c, std::ostream* os) { *os << c.Name; }

void BuildChokeSystem(TNetwork& network, const TChokeCase& c) {
  TNetworkBuilder b(network);
  b.SetFluid(1, NaturalGas());
  const int tank = b.Tank(100, 100, 1.0);
  const int j1 = b.Joint(300, 100, 0, "J1");
  switch (c.System) {
    case TChokeSystem::Line: {
      const int j2 = b.Joint(500, 100, 0, "J2");
      network.GetPipe(b.Pipe(tank, j1, 6080.69, 0.08)).Name = "P1";
      network.GetPipe(b.Pipe(j1, j2, c.Length_m, 0.064)).Name = "P2";
      Draw(network, j1, 0.02);
      Draw(network, j2, 0.03);
      break;
    }
    case TChokeSystem::TankLine:
      network.GetPipe(b.Pipe(tank, j1, 6080.69, 0.08)).Name = "P1";
      Draw(network, j1, 0.07);
      break;
    case TChokeSystem::EndPressureLine: {
      const int end = b.EndPressure(500, 100, -0.99);
      network.GetNode(end).Name = "E";
      network.GetPipe(b.Pipe(tank, j1, 100, 0.08)).Name = "P1";
      network.GetPipe(b.Pipe(j1, end, 3600, 0.064)).Name = "P2";
      break;
    }
  }
  TConfigOptions& o = network.ConfigOptions;
  o.MethodOfSolution = c.Method;
  o.MethodOfCalculationCompressible = TEquation::CompleteIsothermalFlowEquation;
  o.ZCompressibilityModel = TZModel::IdealGasLawModel;
  o.GasSystemCheckFinalNodeBalanceUsePercent = c.Percent;
}

constexpr const char* kChokeAdvice =
    "Reduce the flow through the pipe, or raise the pressure at its start or its size.";

class CalculateGasChokedPipe : public ::testing::TestWithParam<TChokeCase> {};

TEST_P(CalculateGasChokedPipe, IsNamedInsteadOfAbsoluteZero) {
  const TChokeCase& c = GetParam();
  auto network = std::make_unique<TNetwork>();
  BuildChokeSystem(*network, c);
  std::vector<std::string> lines;
  const TCalculateResult result = CalculateAnsweringEverything(*network, &lines);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::NotSolved) << ::testing::PrintToString(lines);
  const std::vector<std::string> named = {">>> PROBLEM:", c.Named, kChokeAdvice};
  EXPECT_NE(std::search(lines.begin(), lines.end(), named.begin(), named.end()), lines.end())
      << ::testing::PrintToString(lines);
  EXPECT_FALSE(Contains(lines, "absolute zero")) << ::testing::PrintToString(lines);
}

const std::string kP2CannotCarry =
    "Pipe 2, P2, cannot carry its flow of 0.0300 kg/sec at any pressure at its end: its flow chokes short of it, so "
    "the pressure at node 3 (J2) is not settled by the flow balance there.";
const std::string kP2AtItsChoke =
    "Pipe 2, P2, carries its flow of 0.0300 kg/sec only at its choke, where its flow no longer changes with the "
    "pressure at its end, so the pressure at node 3 (J2) is not settled by the flow balance there.";
const std::string kP1CannotCarry =
    "Pipe 1, P1, cannot carry its flow of 0.0700 kg/sec at any pressure at its end: its flow chokes short of it, so "
    "the pressure at node 2 (J1) is not settled by the flow balance there.";
// The flow the loop balance puts through P2, whose drop stops at its choke.
const std::string kP2ChokesAboveTheEnd =
    "Pipe 2, P2, cannot carry its flow of 0.4930 kg/sec at any pressure at its end: its flow chokes short of it, "
    "above the pressure held at node 3 (E).";

constexpr TMethodOfSolution kChokeByNodes = TMethodOfSolution::CompressibleNodeAdjust;
constexpr TMethodOfSolution kChokeByFlows = TMethodOfSolution::CompressibleFlowAdjust;

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateGasChokedPipe,
    ::testing::Values(
        TChokeCase{"PastTheChokeByNodes", TChokeSystem::Line, 3600, kChokeByNodes, true, kP2CannotCarry},
        TChokeCase{"PastTheChokeByFlows", TChokeSystem::Line, 3600, kChokeByFlows, true, kP2CannotCarry},
        // 1e-8 of the flow beyond the choke, within the flow balance: the
        // node adjustment runs the joint down past the choke.
        TChokeCase{"AtTheChokeByNodes", TChokeSystem::Line, 3504.3237, kChokeByNodes, true, kP2AtItsChoke},
        TChokeCase{"AtTheChokeByNodesInBar", TChokeSystem::Line, 3504.3237, kChokeByNodes, false, kP2AtItsChoke},
        TChokeCase{"NearTheChokeByNodes", TChokeSystem::Line, 3504.4, kChokeByNodes, true, kP2AtItsChoke},
        TChokeCase{"TankLineByNodes", TChokeSystem::TankLine, 0, kChokeByNodes, true, kP1CannotCarry},
        TChokeCase{"TankLineByFlows", TChokeSystem::TankLine, 0, kChokeByFlows, true, kP1CannotCarry},
        TChokeCase{"AboveAnEndPressureByFlows", TChokeSystem::EndPressureLine, 0, kChokeByFlows, true,
                   kP2ChokesAboveTheEnd}),
    [](const ::testing::TestParamInfo<TChokeCase>& info) { return info.param.Name; });

// ---- The final node balance in force ----

// The line of the recalculation that balanced the flows and left J2's
// pressure open, at the choke: it names the final node balance the person
// set, in percent of the joint's absolute pressure or in bar.
class CalculateGasPressureLeftOpen : public ::testing::TestWithParam<bool> {};

TEST_P(CalculateGasPressureLeftOpen, NamesTheFinalNodeBalanceInForce) {
  const bool percent = GetParam();
  const TChokeCase c{"", TChokeSystem::Line, 3504.3237, kChokeByNodes, percent, ""};
  auto network = std::make_unique<TNetwork>();
  BuildChokeSystem(*network, c);
  std::vector<std::string> lines;
  CalculateAnsweringEverything(*network, &lines);
  const std::regex open(
      R"(Flow Balanced at all Nodes to within 0\.000010000000 kg/sec, but the pressure at node 3 \(J2\) is left open )"
      R"(by ([0-9.]+) bar \(final node balance (.*)\))");
  bool named = false;
  for (const std::string& line : lines) {
    std::smatch match;
    if (!std::regex_match(line, match, open)) continue;
    named = true;
    if (percent) {
      // 0.1 % of J2's absolute pressure, near the choke's 0.036 bar a.
      const std::regex balance(R"(0\.10000000% of its absolute pressure, (0\.0000[0-9]+) bar)");
      std::smatch value;
      const std::string text = match[2].str();
      ASSERT_TRUE(std::regex_match(text, value, balance)) << line;
      EXPECT_NEAR(std::stod(value[1].str()), 0.001 * 0.036, 0.001 * 0.004) << line;
    } else {
      EXPECT_EQ(match[2].str(), "0.000018000000 bar") << line;
    }
  }
  EXPECT_TRUE(named) << ::testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(Units, CalculateGasPressureLeftOpen, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Percent" : "Bar"; });

// A flow adjustment stopped after one iteration, with the flows balanced
// and the pressure of the far joint of a long General-equation line (tank 2
// bar g, 20,037.739 m of 77.9 mm to "User", which draws 0.05 kg/s and lies
// near 0.03 bar a) still open: the stop names the final node balance the
// person set, in percent of the joint's absolute pressure (some 0.000032
// bar there) or in bar.
class CalculateGasPressureNotSettledByFlows : public ::testing::TestWithParam<bool> {};

TEST_P(CalculateGasPressureNotSettledByFlows, NamesTheFinalNodeBalanceInForce) {
  const bool percent = GetParam();
  auto network = std::make_unique<TNetwork>();
  TNetworkBuilder b(*network);
  b.SetFluid(1, NaturalGas());
  const int tank = b.Tank(100, 100, 2.0);
  const int user = b.Joint(300, 100, 0, "User");
  b.Pipe(tank, user, 20037.739, 0.0779);
  Draw(*network, user, 0.05);
  TConfigOptions& o = network->ConfigOptions;
  o.MethodOfSolution = TMethodOfSolution::CompressibleFlowAdjust;
  o.MethodOfCalculationCompressible = TEquation::GeneralIsothermalFlowEquation;
  o.ZCompressibilityModel = TZModel::IdealGasLawModel;
  o.GasSystemCheckFinalNodeBalanceUsePercent = percent;
  o.CalculationParameters[CompressibleFlowAdjustMaxIterationsFinal] = 1;
  std::vector<std::string> lines;
  EXPECT_NE(CalculateAnsweringEverything(*network, &lines).Outcome, TCalculateOutcome::Solved);
  const std::regex open(
      R"(The pressure at node 2 \(User\) is not settled by its flow balance: the flows there balance to within the )"
      R"(Flow Balance, yet leave its pressure open by ([0-9.]+) bar, more than the final node balance there of )"
      R"((.*)\.)");
  bool named = false;
  for (const std::string& line : lines) {
    std::smatch match;
    if (!std::regex_match(line, match, open)) continue;
    named = true;
    const double opening = std::stod(match[1].str());
    const std::string balance = match[2].str();
    if (percent) {
      const std::regex inPercent(R"(0\.10000000% of its absolute pressure, (0\.0000[0-9]+) bar)");
      std::smatch value;
      ASSERT_TRUE(std::regex_match(balance, value, inPercent)) << line;
      const double balance_bar = std::stod(value[1].str());
      EXPECT_NEAR(balance_bar, 0.001 * 0.0324, 0.001 * 0.002) << line;
      EXPECT_GT(opening, balance_bar) << line;
    } else {
      EXPECT_EQ(balance, "0.000018000000 bar") << line;
      EXPECT_GT(opening, 1.8e-5) << line;
    }
  }
  EXPECT_TRUE(named) << ::testing::PrintToString(lines);
}

INSTANTIATE_TEST_SUITE_P(Units, CalculateGasPressureNotSettledByFlows, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Percent" : "Bar"; });

// A final node balance finer than the arithmetic resolves at a joint's
// pressure (a "Node Pressure Tolerance %" of 1e-300) is not asked of the
// node adjustment's iterations: the air ring main example solves, and the
// verification holds the solution to that balance and states it, instead
// of the adjustment running on and ending with the over-controlled sentence.
TEST(CalculateGasFinalNodeBalanceBeyondTheArithmetic, IsLeftToTheVerification) {
  TNetwork network;
  testing::LoadEditedExample(
      "ExampleSystemsCompressible/Gases_CompressedAirRingMain.cvn",
      [](TNetwork& n) {
        n.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
        n.ConfigOptions.GasSystemCheckFinalNodeBalanceUsePercent = true;
        n.ConfigOptions.CalculationParameters[CompressibleNodeAdjustPressureTolerancePercent] = 1e-300;
      },
      network);
  std::vector<std::string> lines;
  EXPECT_EQ(CalculateAnsweringEverything(network, &lines).Outcome, TCalculateOutcome::SolvedNotValid)
      << ::testing::PrintToString(lines);
  EXPECT_TRUE(Contains(lines,
                       "Node balance percentage tolerance is set at 0.00000000% of absolute pressure at "
                       "downstream node."))
      << ::testing::PrintToString(lines);
  EXPECT_FALSE(Contains(lines, "over-controlled")) << ::testing::PrintToString(lines);
  EXPECT_FALSE(Contains(lines, "left open")) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace corvane
