// Gas systems that solve with the default calculation parameters, solved
// with one parameter the Calculations tab takes set where the solve stops on
// it: the node adjustment's iterations, recalculations, stop pressure or
// step multiplier, the flow adjustment's flow or loop balance. The log names
// the parameter, its value and the imbalance the solve reached, in the
// problem block and in the verdict after "Network was not solved.", never
// says "Balanced" of a balance that was not met, and offers to relax only
// the balance that was not met (a No, as the batch command answers, stops
// the calculation, and the parameter is named all the same).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engineering/number_format.h"
#include "network/calculate_command.h"
#include "network/model_questions.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::NaturalGas;
using testing::TNetworkBuilder;
using testing::TRecordingLog;
using testing::TScriptedPrompt;

const std::filesystem::path kGasStopData = CORVANE_SOURCE_DATA_DIR;

enum class TGasStopSystem {
  Line,
  Loop,
  RingMain,
  Distribution,
  AirLoop,
  ChokedLine,
  NearVacuumLine,
  PanhandleRing,
  PanhandleRingBeyondReach,
  AirGrid
};

// Air at 20 °C, as the shipped compressed-air ring main has it.
TFluid CompressedAir() {
  TFluid air;
  air.SetName("Air");
  air.degrees_K = 293.15;
  air.pressure_bar_g = 0;
  air.density_kgs_m3 = 1.204;
  air.centipoise = 0.0181;
  air.centistokes = 0.0181 / 1.204 * 1000.0;
  air.specificHeatRatio = 1.4;
  air.vapourPressure_bar_a = 0;
  air.FluidIsGas = true;
  return air;
}

// Line: tank 1 (5 bar g) -> pipe 1 (800 m, 100 mm) -> J2 (0.2 kg/s) -> pipe 2
// (600 m, 80 mm) -> J3 (0.3 kg/s). Loop: tank 1 (4 bar g), joints J2 to J5,
// end pressures 6 (2.5 bar g) and 7 (2.0 bar g), J5 drawing 0.25 kg/s; the
// air loop: tank 1 (7 bar g) -> pipe 1 (200 m, 80 mm) -> J2 (0.05 kg/s) ->
// pipe 2 (300 m, 40 mm) -> J3 (0.1 kg/s) -> pipe 3 (800 m, 40 mm) -> J4
// (0.1 kg/s), and pipe 4 (300 m, 50 mm) from J2 to J4: pipe 3 carries its
// flow from J4 to J3; the systems of tools/gas_network_reference.py. The
// shipped compressed-air ring main and natural gas distribution. The choked
// line: tank 1 (1 bar g) -> pipe 1 (6,080.69 m, 80 mm) -> J2 (0.02 kg/s) ->
// pipe 2 (3,504.3236188 m, 64 mm) -> J3 (0.03 kg/s), which draws the most
// that pipe 2 carries from J2: J3 sits at the choke of the complete
// isothermal equation and no pressure there settles its flows; the near
// vacuum line: pipe 2 of 3,500 m, J3 at 0.071 bar a. The Panhandle A ring:
// tank 1 (0.05 bar g) -> pipe 1 (79 m, 100 mm) -> J2, pipes 2 (J2 -> J3), 3
// (J3 -> J4), 4 (J5 -> J4) and 5 (J2 -> J5) of 237, 237, 189.6 and 237 m,
// 60 mm; J3 and J5 draw 0.05 kg/s, J4 0.08 kg/s, which puts J4 at 0.109 bar
// a; from the first approximate solution J4 lies below absolute zero. The
// ring beyond reach: its pipes 1.9 times as long, J4 beyond the reach of any
// pressure.
void BuildGasStopSystem(TNetwork& network, TGasStopSystem system) {
  if (system == TGasStopSystem::RingMain || system == TGasStopSystem::Distribution) {
    TScriptedPrompt quiet;
    std::string error;
    const char* file = system == TGasStopSystem::RingMain
                           ? "ExampleSystemsCompressible/Gases_CompressedAirRingMain.cvn"
                           : "ExampleSystemsCompressible/Gases_NaturalGasDistribution.cvn";
    ASSERT_TRUE(network.LoadSystemFile(kGasStopData / file, quiet, &error)) << error;
    return;
  }
  TNetworkBuilder b(network);
  b.SetFluid(1,
             system == TGasStopSystem::AirLoop || system == TGasStopSystem::AirGrid ? CompressedAir() : NaturalGas());
  const auto draw = [&](int joint, double flow_kgs) {
    TNode& node = network.GetNode(joint);
    node.JointDemandUseFlowType = TFlowType::MassFlow;
    node.JointDischarge_kgs = flow_kgs;
  };
  network.ConfigOptions.MethodOfCalculationCompressible =
      TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
  network.ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
  if (system == TGasStopSystem::AirLoop) {
    const int tank = b.Tank(100, 100, 7.0);
    const int j2 = b.Joint(300, 100, 0, "J2");
    const int j3 = b.Joint(500, 100, 0, "J3");
    const int j4 = b.Joint(400, 300, 0, "J4");
    b.Pipe(tank, j2, 200, 0.08);
    b.Pipe(j2, j3, 300, 0.04);
    b.Pipe(j3, j4, 800, 0.04);
    b.Pipe(j2, j4, 300, 0.05);
    draw(j2, 0.05);
    draw(j3, 0.1);
    draw(j4, 0.1);
    return;
  }
  if (system == TGasStopSystem::AirGrid) {
    const int a = b.Joint(100, 100, 0, "A");
    const int bj = b.Joint(300, 100, 0, "B");
    const int c = b.Joint(100, 300, 0, "C");
    const int d = b.Joint(300, 300, 0, "D");
    const int tank = b.Tank(0, 400, 7.0);
    const int end = b.EndPressure(400, 400, 6.0);
    b.Pipe(bj, a, 484.5, 0.04);
    b.Pipe(a, c, 408.5, 0.04);
    b.Pipe(bj, d, 216, 0.12);
    b.Pipe(d, c, 436.5, 0.048);
    b.Pipe(c, tank, 278, 0.04);
    b.Pipe(d, end, 351, 0.12);
    draw(a, 0.01946);
    draw(bj, 0.00796);
    draw(c, 0.01462);
    draw(d, 0.00758);
    return;
  }
  if (system == TGasStopSystem::ChokedLine || system == TGasStopSystem::NearVacuumLine) {
    const int tank = b.Tank(100, 100, 1.0);
    const int j2 = b.Joint(300, 100, 0, "J1");
    const int j3 = b.Joint(500, 100, 0, "J2");
    b.Pipe(tank, j2, 6080.69, 0.08);
    b.Pipe(j2, j3, system == TGasStopSystem::ChokedLine ? 3504.3236188 : 3500.0, 0.064);
    draw(j2, 0.02);
    draw(j3, 0.03);
    return;
  }
  if (system == TGasStopSystem::PanhandleRing || system == TGasStopSystem::PanhandleRingBeyondReach) {
    const double scale = system == TGasStopSystem::PanhandleRing ? 1.0 : 1.9;
    const int tank = b.Tank(100, 100, 0.05);
    const int j2 = b.Joint(300, 100, 0, "J1");
    const int j3 = b.Joint(500, 100, 0, "J2");
    const int j4 = b.Joint(500, 300, 0, "J3");
    const int j5 = b.Joint(300, 300, 0, "J4");
    b.Pipe(tank, j2, 79 * scale, 0.1);
    b.Pipe(j2, j3, 237 * scale, 0.06);
    b.Pipe(j3, j4, 237 * scale, 0.06);
    b.Pipe(j5, j4, 189.6 * scale, 0.06);
    b.Pipe(j2, j5, 237 * scale, 0.06);
    draw(j3, 0.05);
    draw(j4, 0.08);
    draw(j5, 0.05);
    network.ConfigOptions.MethodOfCalculationCompressible =
        TMethodOfCalculationCompressible::PanhandleAIsomthermalFlowEquation;
    return;
  }
  if (system == TGasStopSystem::Line) {
    const int tank = b.Tank(100, 100, 5.0);
    const int j2 = b.Joint(300, 100, 0, "J2");
    const int j3 = b.Joint(500, 100, 0, "J3");
    b.Pipe(tank, j2, 800, 0.1);
    b.Pipe(j2, j3, 600, 0.08);
    draw(j2, 0.2);
    draw(j3, 0.3);
  } else {
    const int tank = b.Tank(100, 100, 4.0);
    const int j2 = b.Joint(300, 100, 0, "J2");
    const int j3 = b.Joint(500, 100, 0, "J3");
    const int j4 = b.Joint(500, 300, 0, "J4");
    const int j5 = b.Joint(300, 300, 0, "J5");
    const int e6 = b.EndPressure(700, 100, 2.5);
    const int e7 = b.EndPressure(700, 300, 2.0);
    b.Pipe(tank, j2, 500, 0.15);
    b.Pipe(j2, j3, 400, 0.1);
    b.Pipe(j3, j4, 300, 0.1);
    b.Pipe(j5, j4, 400, 0.1);
    b.Pipe(j2, j5, 300, 0.1);
    b.Pipe(j3, e6, 200, 0.08);
    b.Pipe(j4, e7, 250, 0.08);
    draw(j5, 0.25);
  }
}

struct TParameterValue {
  TCalculationParameter Parameter;
  double Value;
};

struct TGasStopRun {
  TCalculateResult Result;
  std::vector<std::string> Log;
  std::vector<std::string> Questions;
};

// The system solved with the parameters set, every question answered Yes
// but the offers to relax a balance, which get the batch command's No.
TGasStopRun SolveWithParameters(TGasStopSystem system, TMethodOfSolution method,
                                const std::vector<TParameterValue>& parameters) {
  TGasStopRun run;
  auto network = std::make_unique<TNetwork>();
  BuildGasStopSystem(*network, system);
  network->ConfigOptions.MethodOfSolution = method;
  for (const TParameterValue& p : parameters) network->ConfigOptions.CalculationParameters[p.Parameter] = p.Value;
  TProgramTables tables;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  prompt.AnswerNoContaining = {kRelaxLoopBalanceQuestion, kRelaxFlowBalanceQuestion};
  TRecordingLog log;
  TRecordingLog privateLog;
  run.Result = RunCalculateCommand(*network, tables, prompt, log, privateLog, nullptr, TCalculateOptions{});
  run.Log = log.Lines();
  for (const TPromptRequest& asked : prompt.Asked()) run.Questions.push_back(asked.Text);
  return run;
}

// The lines of the problem block that names a calculation parameter, blank
// lines left out: from its ">>> PROBLEM:" to the line before the next blank.
std::vector<std::string> ParameterProblemBlock(const std::vector<std::string>& log) {
  for (std::size_t i = 0; i + 2 < log.size(); ++i) {
    if (log[i] != ">>> PROBLEM:") continue;
    const bool names = log[i + 1].starts_with("The calculation parameter \"") ||
                       log[i + 2].starts_with("The calculation parameter \"");
    if (!names) continue;
    std::vector<std::string> block;
    for (std::size_t k = i; k < log.size() && log[k] != " "; ++k) block.push_back(log[k]);
    return block;
  }
  return {};
}

// The line after "Network was not solved." and its blank line.
std::string VerdictLine(const std::vector<std::string>& log) {
  const auto at = std::find(log.begin(), log.end(), std::string("Network was not solved."));
  return at != log.end() && at + 2 < log.end() ? *(at + 2) : std::string();
}

struct TNamedParameter {
  TCalculationParameter Parameter;
  const char* Shown;  // as the Calculations tab shows the value (6 decimals at zero)
  const char* Why;
  const char* Advice;
};

constexpr const char* kIterationsWhy = ": each recalculation stopped after that many iterations.";
constexpr const char* kRecalculationsWhy = ": the solve stopped after that many recalculations.";
constexpr const char* kStopPressureWhy =
    ": each recalculation stopped adjusting the node pressures once its largest adjustment fell to within it.";
constexpr const char* kStepMultiplierWhy = ": every adjustment of the solve is multiplied by it.";
constexpr const char* kBalanceWhy = ": the solve could not balance its equations to within it.";
constexpr const char* kBalanceAtZeroWhy =
    ", which the Calculations tab shows as zero: the solve could not balance its equations to within it.";
constexpr const char* kLarger =
    "Please amend it on the Calculations tab of the configuration options to a larger value, or press \"Reset to "
    "Default Values\" there.";
constexpr const char* kSmaller =
    "Please amend it on the Calculations tab of the configuration options to a smaller value, or press \"Reset to "
    "Default Values\" there.";
constexpr const char* kAboveZero =
    "Please amend it on the Calculations tab of the configuration options to a value above zero, or press \"Reset "
    "to Default Values\" there.";
constexpr const char* kCountBelowOneWhy = ", a count below 1: the solve made none of them.";
constexpr const char* kOneOrMore =
    "Please amend it on the Calculations tab of the configuration options to 1 or more, or press \"Reset to "
    "Default Values\" there.";

enum class TStopStage { NodeAdjustFlows, NodeAdjustPressure, FlowAdjustFlows, FlowAdjustLoops };

struct TGasStopCase {
  const char* Name;
  TGasStopSystem System;
  TMethodOfSolution Method;
  std::vector<TParameterValue> Parameters;
  TStopStage Stage;
  std::vector<TNamedParameter> Named;
  // The balance the flow adjustment offers to relax, when it offers one.
  const char* RelaxationOffered = nullptr;
  // A flow adjustment that leaves the flows and pressures as they were ends
  // its stage: the flow adjustments it runs at most (0: not counted).
  int FlowAdjustmentsAtMost = 0;
};

void PrintTo(const TGasStopCase& c, std::ostream* os) { *os << c.Name; }

// "The node adjustment stopped with the flows at node 2 (J2) out of balance
// by 0.026985487160 kg/sec": the stage, what it reached, and the figure.
const std::regex& StagePattern(TStopStage stage) {
  static const std::regex nodeFlows(
      R"(^The node adjustment stopped (with the flows at node (\d+) \([^)]*\) out of balance by ([0-9.]+) kg/sec)\.$)");
  static const std::regex nodePressure(
      R"(^The node adjustment stopped (with the pressure at node (\d+) \([^)]*\) left open by ([0-9.]+) bar)\.$)");
  static const std::regex flowFlows(
      R"(^The flow adjustment stopped (with the flows at node (\d+) \([^)]*\) out of balance by ((less than )?[0-9.]+) kg/sec)\.$)");
  static const std::regex flowLoops(
      R"(^The flow adjustment stopped (with the loops out of balance by ()([0-9.]+) bar)\.$)");
  switch (stage) {
    case TStopStage::NodeAdjustFlows:
      return nodeFlows;
    case TStopStage::NodeAdjustPressure:
      return nodePressure;
    case TStopStage::FlowAdjustFlows:
      return flowFlows;
    case TStopStage::FlowAdjustLoops:
      return flowLoops;
  }
  return nodeFlows;
}

class GasSolveStoppedByAParameter : public ::testing::TestWithParam<TGasStopCase> {};

TEST_P(GasSolveStoppedByAParameter, NamesItsValueAndTheImbalanceReached) {
  const TGasStopCase& c = GetParam();
  const TGasStopRun run = SolveWithParameters(c.System, c.Method, c.Parameters);
  const std::vector<std::string>& log = run.Log;

  EXPECT_EQ(run.Result.Outcome, c.RelaxationOffered ? TCalculateOutcome::Stopped : TCalculateOutcome::NotSolved);
  const std::vector<std::string> block = ParameterProblemBlock(log);
  ASSERT_EQ(block.size(), 2 + 2 * c.Named.size()) << ::testing::PrintToString(log);
  std::smatch stage;
  ASSERT_TRUE(std::regex_match(block[1], stage, StagePattern(c.Stage))) << block[1];
  std::string named;
  for (std::size_t i = 0; i < c.Named.size(); ++i) {
    const TNamedParameter& n = c.Named[i];
    EXPECT_EQ(block[2 + 2 * i], std::string("The calculation parameter \"") + CalculationParameterNames[n.Parameter] +
                                    "\" is " + n.Shown + n.Why);
    EXPECT_EQ(block[3 + 2 * i], n.Advice);
    const auto value = std::find_if(c.Parameters.begin(), c.Parameters.end(),
                                    [&](const TParameterValue& p) { return p.Parameter == n.Parameter; });
    ASSERT_NE(value, c.Parameters.end());
    if (i > 0) named += i + 1 == c.Named.size() ? " and " : ", ";
    named += std::string("\"") + CalculationParameterNames[n.Parameter] + "\" (" +
             FormatValue(12, value->Value).substr(0, 20) + ")";
  }
  EXPECT_EQ(VerdictLine(log), std::string("It was stopped by the calculation parameter") +
                                  (c.Named.size() > 1 ? "s " : " ") + named + ", " + stage[1].str() + ".");

  // The figure reached is the one the stage reported last.
  const std::string figure = stage[3].str();
  if (c.Stage == TStopStage::NodeAdjustFlows || c.Stage == TStopStage::NodeAdjustPressure) {
    const auto last = std::find_if(
        log.rbegin(), log.rend(), [](const std::string& line) { return line.starts_with("Node Adjust Iterations: "); });
    ASSERT_NE(last, log.rend());
    const auto lastBlock = last.base() - 1;
    if (c.Stage == TStopStage::NodeAdjustFlows) {
      EXPECT_EQ(*(last - 2), "Node " + stage[2].str() + ", Flow Balance: " + figure + " kg/sec");
      // Flows left out of balance are never said to be balanced.
      for (auto line = lastBlock; line != log.end(); ++line) EXPECT_FALSE(line->starts_with("Flow Balanced")) << *line;
    } else {
      const std::string open = "but the pressure at node " + stage[2].str();
      const auto said =
          std::find_if(lastBlock, log.end(), [&](const std::string& l) { return l.find(open) != std::string::npos; });
      ASSERT_NE(said, log.end());
      EXPECT_NE(said->find(" is left open by " + figure + " bar "), std::string::npos) << *said;
    }
  } else {
    const char* start =
        c.Stage == TStopStage::FlowAdjustFlows ? "Flows out of balance by " : "Loops out of balance by ";
    const auto notConverged =
        std::find(log.begin(), log.end(), std::string("Solution did not converge to accurate solution."));
    const auto reported =
        std::find_if(notConverged, log.end(), [&](const std::string& l) { return l.starts_with(start); });
    ASSERT_NE(reported, log.end());
    EXPECT_TRUE(reported->starts_with(start + figure + " ")) << *reported;
    // A balance not met is never said to be balanced.
    const char* claim = c.Stage == TStopStage::FlowAdjustFlows ? "Flows Balanced" : "Loops Balanced";
    for (const std::string& l : log) EXPECT_FALSE(l.starts_with(claim)) << l;
  }

  std::vector<std::string> offers;
  for (const std::string& q : run.Questions) {
    if (q.find(kCannotConvergeFurther) != std::string::npos) offers.push_back(q);
  }
  if (c.RelaxationOffered == nullptr) {
    EXPECT_TRUE(offers.empty());
  } else {
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_NE(offers[0].find(c.RelaxationOffered), std::string::npos) << offers[0];
    EXPECT_NE(std::find(log.begin(), log.end(), std::string("*** Calculation Stopped. System was not solved.")),
              log.end());
  }
  for (const std::string& line : log) {
    EXPECT_EQ(line.find("over-controlled"), std::string::npos) << line;
    // Pressures the parameter left unsettled are not judged for demands
    // beyond reach, nor is a solution claimed.
    EXPECT_EQ(line.find("would need to be below 0 bar a"), std::string::npos) << line;
    EXPECT_NE(line, ">>> Solution Verified.");
  }
  if (c.FlowAdjustmentsAtMost > 0) {
    const auto adjustments = std::count_if(log.begin(), log.end(), [](const std::string& l) {
      return l.starts_with("Flow Adjustment ") && l.find(", Total Iterations: ") != std::string::npos;
    });
    EXPECT_LE(adjustments, c.FlowAdjustmentsAtMost);
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
      return l.ends_with(" left the flows and the node pressures as they were: the flow adjustment ends.");
    }));
  }
}

constexpr TMethodOfSolution kByNodes = TMethodOfSolution::CompressibleNodeAdjust;
constexpr TMethodOfSolution kByFlows = TMethodOfSolution::CompressibleFlowAdjust;
constexpr TGasStopSystem kGasLine = TGasStopSystem::Line;
constexpr TGasStopSystem kGasLoop = TGasStopSystem::Loop;
constexpr TGasStopSystem kRingMain = TGasStopSystem::RingMain;
constexpr TGasStopSystem kDistribution = TGasStopSystem::Distribution;
constexpr TGasStopSystem kAirLoop = TGasStopSystem::AirLoop;
constexpr TGasStopSystem kPanhandleRing = TGasStopSystem::PanhandleRing;

const TNamedParameter kOneIteration{CompressibleNodeAdjustMaxIterationsFinal, "1.000000000000", kIterationsWhy,
                                    kLarger};
const TNamedParameter kOneRecalculation{CompressibleNodeAdjustMaxFullSystemRecalculations, "1.000000000000",
                                        kRecalculationsWhy, kLarger};
const TNamedParameter kNoIterations{CompressibleNodeAdjustMaxIterationsFinal, "0.000000", kCountBelowOneWhy,
                                    kOneOrMore};
const TNamedParameter kNoNodeAdjustMultiplier{CompressibleNodeAdjustDeltaMultiperFinal, "0.000000000001",
                                              kStepMultiplierWhy, kLarger};

// The flow adjustment's balances, with a single recalculation where the
// balance cannot be met in any (every one of them runs to its last
// iteration): a balance the solve cannot meet is named, not the
// recalculations it ran out of.
const std::vector<TParameterValue> kFlowAdjustOnce = {{CompressibleFlowAdjustMaxFullSystemRecalculations, 1}};
std::vector<TParameterValue> OnceWith(TCalculationParameter parameter, double value) {
  std::vector<TParameterValue> parameters = kFlowAdjustOnce;
  parameters.insert(parameters.begin(), {parameter, value});
  return parameters;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GasSolveStoppedByAParameter,
    ::testing::Values(
        TGasStopCase{
            "LineOneIterationOneRecalculation",
            kGasLine,
            kByNodes,
            {{CompressibleNodeAdjustMaxIterationsFinal, 1}, {CompressibleNodeAdjustMaxFullSystemRecalculations, 1}},
            TStopStage::NodeAdjustFlows,
            {kOneIteration, kOneRecalculation}},
        TGasStopCase{
            "LoopOneIterationOneRecalculation",
            kGasLoop,
            kByNodes,
            {{CompressibleNodeAdjustMaxIterationsFinal, 1}, {CompressibleNodeAdjustMaxFullSystemRecalculations, 1}},
            TStopStage::NodeAdjustFlows,
            {kOneIteration, kOneRecalculation}},
        TGasStopCase{"RingMainOneIteration",
                     kRingMain,
                     kByNodes,
                     {{CompressibleNodeAdjustMaxIterationsFinal, 1}},
                     TStopStage::NodeAdjustFlows,
                     {kOneIteration}},
        TGasStopCase{"RingMainStopPressureOf0_01",
                     kRingMain,
                     kByNodes,
                     {{CompressibleNodeAdjustStopAdjustPBar, 0.01}},
                     TStopStage::NodeAdjustFlows,
                     {{CompressibleNodeAdjustStopAdjustPBar, "0.010000000000", kStopPressureWhy, kSmaller}}},
        TGasStopCase{"RingMainStopPressureOf0_5",
                     kRingMain,
                     kByNodes,
                     {{CompressibleNodeAdjustStopAdjustPBar, 0.5}},
                     TStopStage::NodeAdjustFlows,
                     {{CompressibleNodeAdjustStopAdjustPBar, "0.500000000000", kStopPressureWhy, kSmaller}}},
        TGasStopCase{"LineMultiplierOf1e12",
                     kGasLine,
                     kByNodes,
                     {{CompressibleNodeAdjustDeltaMultiperFinal, 1e-12}},
                     TStopStage::NodeAdjustFlows,
                     {{CompressibleNodeAdjustDeltaMultiperFinal, "0.000000000001", kStepMultiplierWhy, kLarger}}},
        TGasStopCase{"LoopMultiplierOf1e12",
                     kGasLoop,
                     kByNodes,
                     {{CompressibleNodeAdjustDeltaMultiperFinal, 1e-12}},
                     TStopStage::NodeAdjustFlows,
                     {{CompressibleNodeAdjustDeltaMultiperFinal, "0.000000000001", kStepMultiplierWhy, kLarger}}},
        TGasStopCase{"LineMultiplierOf1e6",
                     kGasLine,
                     kByNodes,
                     {{CompressibleNodeAdjustDeltaMultiperFinal, 1e-6}},
                     TStopStage::NodeAdjustFlows,
                     {{CompressibleNodeAdjustDeltaMultiperFinal, "0.000001000000", kStepMultiplierWhy, kLarger}}},
        TGasStopCase{"LoopFlowBalanceOfZero",
                     kGasLoop,
                     kByFlows,
                     OnceWith(CompressibleFlowAdjustMinFlowBalanceKgPerSec, 0),
                     TStopStage::FlowAdjustFlows,
                     {{CompressibleFlowAdjustMinFlowBalanceKgPerSec, "0.000000", kBalanceAtZeroWhy, kAboveZero}}},
        TGasStopCase{"LoopFlowBalanceOf1e300",
                     kGasLoop,
                     kByFlows,
                     OnceWith(CompressibleFlowAdjustMinFlowBalanceKgPerSec, 1e-300),
                     TStopStage::FlowAdjustFlows,
                     {{CompressibleFlowAdjustMinFlowBalanceKgPerSec, "0.000000", kBalanceAtZeroWhy, kAboveZero}}},
        TGasStopCase{"LoopLoopBalanceOfZero",
                     kGasLoop,
                     kByFlows,
                     OnceWith(CompressibleFlowAdjustMinLoopHeadBalanceFinalBar, 0),
                     TStopStage::FlowAdjustLoops,
                     {{CompressibleFlowAdjustMinLoopHeadBalanceFinalBar, "0.000000", kBalanceAtZeroWhy, kAboveZero}}},
        TGasStopCase{"LoopLoopBalanceOf1e12",
                     kGasLoop,
                     kByFlows,
                     OnceWith(CompressibleFlowAdjustMinLoopHeadBalanceFinalBar, 1e-12),
                     TStopStage::FlowAdjustLoops,
                     {{CompressibleFlowAdjustMinLoopHeadBalanceFinalBar, "0.000000000001", kBalanceWhy, kLarger}}},
        // The iteration gets no closer: the offer is to relax the balance
        // not met, and declining it still names the parameter.
        TGasStopCase{"DistributionFlowBalanceOfZero",
                     kDistribution,
                     kByFlows,
                     {{CompressibleFlowAdjustMinFlowBalanceKgPerSec, 0}},
                     TStopStage::FlowAdjustFlows,
                     {{CompressibleFlowAdjustMinFlowBalanceKgPerSec, "0.000000", kBalanceAtZeroWhy, kAboveZero}},
                     kRelaxFlowBalanceQuestion},
        TGasStopCase{"DistributionFlowBalanceOf1e300",
                     kDistribution,
                     kByFlows,
                     {{CompressibleFlowAdjustMinFlowBalanceKgPerSec, 1e-300}},
                     TStopStage::FlowAdjustFlows,
                     {{CompressibleFlowAdjustMinFlowBalanceKgPerSec, "0.000000", kBalanceAtZeroWhy, kAboveZero}},
                     kRelaxFlowBalanceQuestion},
        TGasStopCase{"DistributionLoopBalanceOf1e12",
                     kDistribution,
                     kByFlows,
                     {{CompressibleFlowAdjustMinLoopHeadBalanceFinalBar, 1e-12}},
                     TStopStage::FlowAdjustLoops,
                     {{CompressibleFlowAdjustMinLoopHeadBalanceFinalBar, "0.000000000001", kBalanceWhy, kLarger}},
                     kRelaxLoopBalanceQuestion},
        // No iteration: the flows the first approximate solution left,
        // which balance by construction, are not taken for a balance.
        TGasStopCase{"AirLoopNoIterations",
                     kAirLoop,
                     kByNodes,
                     {{CompressibleNodeAdjustMaxIterationsFinal, 0}},
                     TStopStage::NodeAdjustFlows,
                     {kNoIterations}},
        TGasStopCase{"AirLoopHalfAnIteration",
                     kAirLoop,
                     kByNodes,
                     {{CompressibleNodeAdjustMaxIterationsFinal, 0.5}},
                     TStopStage::NodeAdjustFlows,
                     {{CompressibleNodeAdjustMaxIterationsFinal, "0.500000", kCountBelowOneWhy, kOneOrMore}}},
        TGasStopCase{"AirLoopIterationsOf1e300",
                     kAirLoop,
                     kByNodes,
                     {{CompressibleNodeAdjustMaxIterationsFinal, 1e-300}},
                     TStopStage::NodeAdjustFlows,
                     {kNoIterations}},
        TGasStopCase{"DistributionNoIterations",
                     kDistribution,
                     kByNodes,
                     {{CompressibleNodeAdjustMaxIterationsFinal, 0}},
                     TStopStage::NodeAdjustFlows,
                     {kNoIterations}},
        // A flow adjustment that leaves the flows and pressures as they
        // were ends the stage at once.
        TGasStopCase{"RingMainFlowBalanceOfZero",
                     kRingMain,
                     kByFlows,
                     {{CompressibleFlowAdjustMinFlowBalanceKgPerSec, 0}},
                     TStopStage::FlowAdjustFlows,
                     {{CompressibleFlowAdjustMinFlowBalanceKgPerSec, "0.000000", kBalanceAtZeroWhy, kAboveZero}},
                     nullptr,
                     3},
        TGasStopCase{"RingMainLoopBalanceOfZero",
                     kRingMain,
                     kByFlows,
                     {{CompressibleFlowAdjustMinLoopHeadBalanceFinalBar, 0}},
                     TStopStage::FlowAdjustLoops,
                     {{CompressibleFlowAdjustMinLoopHeadBalanceFinalBar, "0.000000", kBalanceAtZeroWhy, kAboveZero}},
                     nullptr,
                     3},
        TGasStopCase{"DistributionMultiplierOf1e12",
                     kDistribution,
                     kByFlows,
                     {{CompressibleFlowAdjustDeltaMultiperFinal, 1e-12}},
                     TStopStage::FlowAdjustFlows,
                     {{CompressibleFlowAdjustDeltaMultiperFinal, "0.000000000001", kStepMultiplierWhy, kLarger}},
                     nullptr,
                     3},
        // A flow adjustment from a start the node adjustment never balanced
        // whose one recalculation balances its equations but not the loops
        // at the pressures it finds: the loops are out by what those
        // pressures hold, and the count of recalculations is named.
        TGasStopCase{
            "AirLoopFromAnUnsettledStartOneRecalculation",
            kAirLoop,
            kByFlows,
            {{CompressibleNodeAdjustMaxFullSystemRecalculations, 0},
             {CompressibleFlowAdjustMaxFullSystemRecalculations, 1}},
            TStopStage::FlowAdjustLoops,
            {{CompressibleFlowAdjustMaxFullSystemRecalculations, "1.000000000000", kRecalculationsWhy, kLarger}}},
        // From pressures the parameter left unsettled, a joint at absolute
        // zero is not taken for one beyond reach.
        TGasStopCase{"PanhandleRingMultiplierOf1e12",
                     kPanhandleRing,
                     kByNodes,
                     {{CompressibleNodeAdjustDeltaMultiperFinal, 1e-12}},
                     TStopStage::NodeAdjustFlows,
                     {kNoNodeAdjustMultiplier}},
        TGasStopCase{
            "PanhandleRingOneIterationOneRecalculation",
            kPanhandleRing,
            kByNodes,
            {{CompressibleNodeAdjustMaxIterationsFinal, 1}, {CompressibleNodeAdjustMaxFullSystemRecalculations, 1}},
            TStopStage::NodeAdjustFlows,
            {kOneIteration, kOneRecalculation}}),
    [](const ::testing::TestParamInfo<TGasStopCase>& info) { return info.param.Name; });

// The same systems where the parameter does not keep the solve from a valid
// solution: the node adjustment's stop pressure on a line it balances all
// the same, and the flow adjustment from a node adjustment cut short, which
// rebuilds its equations from the pressures it finds until its loops balance
// at them.
struct TGasMetCase {
  const char* Name;
  TGasStopSystem System;
  TMethodOfSolution Method;
  std::vector<TParameterValue> Parameters;
};

void PrintTo(const TGasMetCase& c, std::ostream* os) { *os << c.Name; }

class GasSolveMeetsAParameter : public ::testing::TestWithParam<TGasMetCase> {};

TEST_P(GasSolveMeetsAParameter, SolvesValidlyNamingNone) {
  const TGasMetCase& c = GetParam();
  const TGasStopRun run = SolveWithParameters(c.System, c.Method, c.Parameters);
  EXPECT_EQ(run.Result.Outcome, TCalculateOutcome::Solved) << ::testing::PrintToString(run.Log);
  EXPECT_TRUE(ParameterProblemBlock(run.Log).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GasSolveMeetsAParameter,
    ::testing::Values(
        TGasMetCase{"LineStopPressureOf0_5", kGasLine, kByNodes, {{CompressibleNodeAdjustStopAdjustPBar, 0.5}}},
        TGasMetCase{
            "LoopByFlowsFromOneIterationOneRecalculation",
            kGasLoop,
            kByFlows,
            {{CompressibleNodeAdjustMaxIterationsFinal, 1}, {CompressibleNodeAdjustMaxFullSystemRecalculations, 1}}},
        TGasMetCase{
            "LoopByFlowsFromMultiplierOf1e12", kGasLoop, kByFlows, {{CompressibleNodeAdjustDeltaMultiperFinal, 1e-12}}},
        TGasMetCase{"PanhandleRingAtItsDefaults", kPanhandleRing, kByNodes, {}},
        // A stop pressure above the last adjustments of a line near a vacuum:
        // the recalculations go on until the joint's pressure settles.
        TGasMetCase{"NearVacuumLineStopPressureOf1e4",
                    TGasStopSystem::NearVacuumLine,
                    kByNodes,
                    {{CompressibleNodeAdjustStopAdjustPBar, 1e-4}}}),
    [](const ::testing::TestParamInfo<TGasMetCase>& info) { return info.param.Name; });

// A flow adjustment from a start the node adjustment never balanced (no
// recalculation of it), on systems where some pipes carry their flow
// against their drawn direction: it ends as a solution only where its loops
// balance at the pressures it ends with, and states that balance. The
// joints' pressures lie within the loop balance of the independent
// isothermal figures of tools/gas_network_reference.py.
struct TReferencePressure {
  int NodeId;
  double Pressure_bar_g;
};

struct TUnsettledStartCase {
  const char* Name;
  TGasStopSystem System;
  std::vector<TReferencePressure> Expected;
};

void PrintTo(const TUnsettledStartCase& c, std::ostream* os) { *os << c.Name; }

class GasFlowAdjustFromAnUnsettledStart : public ::testing::TestWithParam<TUnsettledStartCase> {};

TEST_P(GasFlowAdjustFromAnUnsettledStart, EndsAtPressuresItsLoopsBalanceAt) {
  const TUnsettledStartCase& c = GetParam();
  auto network = std::make_unique<TNetwork>();
  BuildGasStopSystem(*network, c.System);
  network->ConfigOptions.MethodOfSolution = kByFlows;
  network->ConfigOptions.CalculationParameters[CompressibleNodeAdjustMaxFullSystemRecalculations] = 0;
  const double balance_bar =
      network->ConfigOptions.CalculationParameters[CompressibleFlowAdjustMinLoopHeadBalanceFinalBar];
  TProgramTables tables;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  TRecordingLog log;
  TRecordingLog privateLog;
  const TCalculateResult result = RunCalculateCommand(*network, tables, prompt, log, privateLog, nullptr);
  const std::vector<std::string>& lines = log.Lines();
  ASSERT_EQ(result.Outcome, TCalculateOutcome::Solved) << ::testing::PrintToString(lines);
  for (const TReferencePressure& joint : c.Expected) {
    EXPECT_NEAR(network->GetNode(joint.NodeId).Pressure_Bar_g, joint.Pressure_bar_g, balance_bar) << joint.NodeId;
  }
  // The loop balance stated is the one the solution holds: of the size of
  // the node pressure balance the verification finds (its largest pipe
  // against its end pressures, where the loop sums a cycle's pipes).
  const auto stated = std::find_if(lines.rbegin(), lines.rend(),
                                   [](const std::string& l) { return l.starts_with("Loops Balanced to "); });
  ASSERT_NE(stated, lines.rend());
  const double loops_bar = std::stod(stated->substr(std::string("Loops Balanced to ").size()));
  const auto held = std::find_if(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.starts_with("    Node Pressure Balance to: "); });
  ASSERT_NE(held, lines.end());
  const double held_bar = std::stod(held->substr(std::string("    Node Pressure Balance to: ").size()));
  EXPECT_LE(loops_bar, balance_bar);
  EXPECT_LE(held_bar, balance_bar);
  EXPECT_LE(held_bar, 2 * loops_bar + 1e-9);
  EXPECT_LE(loops_bar, 2 * held_bar + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GasFlowAdjustFromAnUnsettledStart,
    ::testing::Values(
        TUnsettledStartCase{"AirLoop",
                            TGasStopSystem::AirLoop,
                            {{2, 6.937920860172808}, {3, 6.592080764184079}, {4, 6.677210176490337}}},
        TUnsettledStartCase{
            "AirGrid",
            TGasStopSystem::AirGrid,
            {{1, 6.047190874409224}, {2, 6.001801422580805}, {3, 6.184203436939122}, {4, 6.0017616066263395}}}),
    [](const ::testing::TestParamInfo<TUnsettledStartCase>& info) { return info.param.Name; });

// A parameter is named only for a stop it governs, where what it allowed
// stopped the solve: on the line whose far joint sits at the choke the node
// adjustment balances the flows to far inside the Flow Balance with any of
// these values as with the defaults, and the pipe at its choke is what is
// named; on the ring beyond reach the joint
// that no pressure serves is named whatever the parameters that let the
// adjustment settle the other joints.
struct TNotTheCauseCase {
  const char* Name;
  TGasStopSystem System;
  std::vector<TParameterValue> Parameters;
};

void PrintTo(const TNotTheCauseCase& c, std::ostream* os) { *os << c.Name; }

class GasSolveNotStoppedByAParameter : public ::testing::TestWithParam<TNotTheCauseCase> {};

TEST_P(GasSolveNotStoppedByAParameter, EndsAsTheDefaultsDoNamingNone) {
  const TNotTheCauseCase& c = GetParam();
  const TGasStopRun byDefault = SolveWithParameters(c.System, kByNodes, {});
  const TGasStopRun run = SolveWithParameters(c.System, kByNodes, c.Parameters);
  EXPECT_NE(run.Result.Outcome, TCalculateOutcome::Solved);
  EXPECT_NE(byDefault.Result.Outcome, TCalculateOutcome::Solved);
  EXPECT_TRUE(ParameterProblemBlock(run.Log).empty()) << ::testing::PrintToString(run.Log);
  const std::string verdict = VerdictLine(run.Log);
  EXPECT_FALSE(verdict.starts_with("It was stopped by the calculation parameter")) << verdict;
  if (c.System == TGasStopSystem::ChokedLine) {
    // The far pipe carries its flow only at its choke: where the adjustments
    // leave its joint's pressure open it is named as choked, and where they
    // end within the stop pressure the verification finds it outside the
    // equation's range. Either way it is the pipe named, never a parameter.
    const auto namesThePipe = [](const std::vector<std::string>& log) {
      return std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.starts_with("INVALID RESULT: Pipe 2 ") ||
               (line.starts_with("Pipe 2, ") && line.find("only at its choke") != std::string::npos);
      });
    };
    EXPECT_TRUE(namesThePipe(run.Log)) << ::testing::PrintToString(run.Log);
    EXPECT_TRUE(namesThePipe(byDefault.Log)) << ::testing::PrintToString(byDefault.Log);
  } else {
    EXPECT_EQ(run.Result.Outcome, byDefault.Result.Outcome);
    EXPECT_EQ(verdict, VerdictLine(byDefault.Log));
  }
  for (const std::string& line : run.Log) EXPECT_EQ(line.find("calculation parameter"), std::string::npos) << line;
  if (c.System == TGasStopSystem::PanhandleRingBeyondReach) {
    const std::string demand =
        "Pressure at node 4 (J3) would need to be below 0 bar a (absolute zero) to deliver its demand of 0.0800 "
        "kg/sec, which is not physically possible.";
    EXPECT_NE(std::find(run.Log.begin(), run.Log.end(), demand), run.Log.end());
    EXPECT_NE(std::find(byDefault.Log.begin(), byDefault.Log.end(), demand), byDefault.Log.end());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GasSolveNotStoppedByAParameter,
                         ::testing::Values(TNotTheCauseCase{"ChokedLineMultiplierOf0_5",
                                                            TGasStopSystem::ChokedLine,
                                                            {{CompressibleNodeAdjustDeltaMultiperFinal, 0.5}}},
                                           TNotTheCauseCase{"ChokedLineFlowBalanceOf1e6",
                                                            TGasStopSystem::ChokedLine,
                                                            {{CompressibleNodeAdjustMinFlowBalanceKgPerSec, 1e-6}}},
                                           TNotTheCauseCase{"ChokedLine20000Iterations",
                                                            TGasStopSystem::ChokedLine,
                                                            {{CompressibleNodeAdjustMaxIterationsFinal, 20000}}},
                                           TNotTheCauseCase{"ChokedLineStopPressureOf1e6",
                                                            TGasStopSystem::ChokedLine,
                                                            {{CompressibleNodeAdjustStopAdjustPBar, 1e-6}}},
                                           TNotTheCauseCase{"RingBeyondReachMultiplierOf0_5",
                                                            TGasStopSystem::PanhandleRingBeyondReach,
                                                            {{CompressibleNodeAdjustDeltaMultiperFinal, 0.5}}},
                                           TNotTheCauseCase{"RingBeyondReach20000Iterations",
                                                            TGasStopSystem::PanhandleRingBeyondReach,
                                                            {{CompressibleNodeAdjustMaxIterationsFinal, 20000}}},
                                           TNotTheCauseCase{"RingBeyondReachFlowBalanceOf1e6",
                                                            TGasStopSystem::PanhandleRingBeyondReach,
                                                            {{CompressibleNodeAdjustMinFlowBalanceKgPerSec, 1e-6}}}),
                         [](const ::testing::TestParamInfo<TNotTheCauseCase>& info) { return info.param.Name; });

// The offer to relax the flow balance accepted: the flow adjustment runs once
// more to the balance offered, and the system solves.
TEST(GasSolveRelaxedFlowBalance, SolvesToTheBalanceAccepted) {
  auto network = std::make_unique<TNetwork>();
  BuildGasStopSystem(*network, TGasStopSystem::Distribution);
  network->ConfigOptions.MethodOfSolution = kByFlows;
  network->ConfigOptions.CalculationParameters[CompressibleFlowAdjustMinFlowBalanceKgPerSec] = 0;
  TProgramTables tables;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  TRecordingLog log;
  TRecordingLog privateLog;
  const TCalculateResult result = RunCalculateCommand(*network, tables, prompt, log, privateLog, nullptr);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::Solved);
  const std::vector<std::string>& lines = log.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      std::string("Relax Flow Balance Tolerance to 0.000000000100 kg/sec [Confirmed by User]")),
            lines.end())
      << ::testing::PrintToString(lines);
  EXPECT_TRUE(ParameterProblemBlock(lines).empty());
}

}  // namespace
}  // namespace corvane
