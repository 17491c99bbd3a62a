// A gas solve that fails, through the Calculate command: the demands keep
// the values they were read with (the solve works their other flow kinds
// out at the zone densities of its stages, which are not the person's), so
// the system saved after the failure and read back saves alike; and a
// demand no pressure can carry is named when the first approximate solution
// already fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "edited_examples.h"
#include "engineering/binary_stream.h"
#include "network/calculate_command.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::AddValve;
using testing::CalculateAnsweringEverything;
using testing::NaturalGas;
using testing::TNetworkBuilder;
using testing::TScriptedPrompt;
using Lines = std::vector<std::string>;

const std::filesystem::path kFailedSolveData = CORVANE_SOURCE_DATA_DIR;

// Tank 1 "TA" (natural gas, 5 bar g) -> pipe 1 "A main" (1000 m) -> J2 "JA2"
// -> pipe 2 "A line" (1000 m) -> J3 "JA3" -> pipe 3 "A PRV" (10 m, PRV-A at
// 3 bar g) -> J4 "JA4" -> pipe 4 "A outlet" (500 m) -> end pressure 5 "EA5"
// (2.9 bar g); and tank 6 (6 bar g) -> pipe 5 "B main" (1000 m) -> J7 "JB7"
// -> pipe 6 "B FCV" (10 m, FCV-B set to `fcv_SCMH`) -> J8 "JB8" -> pipe 7
// "B outlet" (500 m) -> end pressure 9 (4 bar g); every pipe of 102.26 mm
// bore.
// J2 draws `demand_SCMH` and J7 200 SCMH, entered as standard gas flows;
// solved by node adjustment.
void BuildTwoGasLines(TNetwork& network, double demand_SCMH, double fcv_SCMH = 300) {
  TNetworkBuilder b(network);
  b.SetFluid(1, NaturalGas());
  const int tank = b.Tank(100, 100, 5.0);
  const int j2 = b.Joint(300, 100, 0, "JA2");
  const int j3 = b.Joint(500, 100, 0, "JA3");
  const int j4 = b.Joint(700, 100, 0, "JA4");
  const int end = b.EndPressure(900, 100, 2.9);
  network.GetNode(tank).SetName("TA");
  network.GetNode(end).SetName("EA5");
  constexpr double kBore_m = 0.10226;
  network.GetPipe(b.Pipe(tank, j2, 1000.0, kBore_m)).SetName("A main");
  network.GetPipe(b.Pipe(j2, j3, 1000.0, kBore_m)).SetName("A line");
  const int prv = b.Pipe(j3, j4, 10.0, kBore_m);
  network.GetPipe(prv).SetName("A PRV");
  TFlowControl& valve = AddValve(network.GetPipe(prv), TControlType::PRV, 100);
  valve.Name = "PRV-A";
  valve.RegulatedPressure_Bar_g = 3.0;
  network.GetPipe(b.Pipe(j4, end, 500.0, kBore_m)).SetName("A outlet");
  const int tankB = b.Tank(100, 400, 6.0);
  const int j7 = b.Joint(300, 400, 0, "JB7");
  const int j8 = b.Joint(500, 400, 0, "JB8");
  network.GetPipe(b.Pipe(tankB, j7, 1000.0, kBore_m)).SetName("B main");
  const int fcv = b.Pipe(j7, j8, 10.0, kBore_m);
  network.GetPipe(fcv).SetName("B FCV");
  TFlowControl& setFlow = AddValve(network.GetPipe(fcv), TControlType::FCV, 100);
  setFlow.Name = "FCV-B";
  setFlow.FlowControlFlowType = TFlowType::GasFlow;
  setFlow.FlowControl_SCMH = fcv_SCMH;
  network.GetPipe(b.Pipe(j8, b.EndPressure(700, 400, 4.0), 500.0, kBore_m)).SetName("B outlet");
  const TConfigOptions& c = network.ConfigOptions;
  for (const auto& [id, flow_SCMH] : {std::pair{j2, demand_SCMH}, {j7, 200.0}}) {
    TNode& joint = network.GetNode(id);
    joint.JointDemandUseFlowType = TFlowType::GasFlow;
    joint.JointDischarge_SCMH = flow_SCMH;
    joint.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(NaturalGas(), c.Atmosphere_bar_a,
                                                                      c.GasFlowTemperaturePressureModel);
  }
  network.SetAllFlowControlEquivalentMassFlowRates();
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleNodeAdjust;
  network.ConfigOptions.MethodOfCalculationCompressible =
      TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation;
}

std::vector<std::uint8_t> SavedBytes(TNetwork& network) {
  TBinaryWriter writer;
  network.Save(writer);
  return writer.Bytes();
}

// Saved, read back and saved again: the second save's bytes.
std::vector<std::uint8_t> SavedAgainAfterReading(const std::vector<std::uint8_t>& bytes) {
  TNetwork read;
  TScriptedPrompt quiet;
  TBinaryReader reader(bytes);
  EXPECT_TRUE(read.Load(reader, quiet));
  return SavedBytes(read);
}

// A joint's demand as the file holds it.
struct TDemandValues {
  double Supply_m3s, Discharge_m3s, Supply_kgs, Discharge_kgs, Supply_SCMH, Discharge_SCMH;
  TFlowType Kind;
  bool operator==(const TDemandValues&) const = default;
};

void PrintTo(const TDemandValues& d, std::ostream* os) {
  *os << "{in " << d.Supply_m3s << " m3/s, " << d.Supply_kgs << " kg/s, " << d.Supply_SCMH << " SCMH; out "
      << d.Discharge_m3s << " m3/s, " << d.Discharge_kgs << " kg/s, " << d.Discharge_SCMH << " SCMH; kind "
      << static_cast<int>(d.Kind) << "}";
}

std::vector<TDemandValues> Demands(const TNetwork& network) {
  std::vector<TDemandValues> demands;
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    const TNode& n = network.GetNode(id);
    demands.push_back({n.JointSupply_m3s, n.JointDischarge_m3s, n.JointSupply_kgs, n.JointDischarge_kgs,
                       n.JointSupply_SCMH, n.JointDischarge_SCMH, n.JointDemandUseFlowType});
  }
  return demands;
}

std::string LogText(const Lines& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The network as a file gives it: saved and read back.
std::unique_ptr<TNetwork> AsRead(TNetwork& built) {
  auto network = std::make_unique<TNetwork>();
  TScriptedPrompt quiet;
  const std::vector<std::uint8_t> bytes = SavedBytes(built);
  TBinaryReader reader(bytes);
  EXPECT_TRUE(network->Load(reader, quiet));
  return network;
}

// The Calculate command fails on the network, which keeps its demands as
// they were and saves, once read back, as it saved.
void ExpectFailsKeepingWhatWasRead(TNetwork& network) {
  const std::vector<TDemandValues> before = Demands(network);
  EXPECT_EQ(CalculateAnsweringEverything(network).Outcome, TCalculateOutcome::NotSolved);
  EXPECT_EQ(Demands(network), before);
  const std::vector<std::uint8_t> saved = SavedBytes(network);
  EXPECT_TRUE(SavedAgainAfterReading(saved) == saved);
}

TEST(CalculateGasFailedSolve, KeepsTheDemandsOfADemandNoPressureCanCarry) {
  TNetwork built;
  BuildTwoGasLines(built, 1e6);
  ExpectFailsKeepingWhatWasRead(*AsRead(built));
}

TEST(CalculateGasFailedSolve, KeepsTheDemandsWhenALoopBalanceOfZeroStopsTheRingMain) {
  auto network = std::make_unique<TNetwork>();
  TScriptedPrompt quiet;
  std::string error;
  ASSERT_TRUE(network->LoadSystemFile(kFailedSolveData / "ExampleSystemsCompressible/Gases_CompressedAirRingMain.cvn",
                                      quiet, &error))
      << error;
  network->ConfigOptions.CalculationParameters[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar] = 0;
  ExpectFailsKeepingWhatWasRead(*network);
}

TEST(CalculateGasFailedSolve, NamesTheDemandWhenTheFirstApproximateSolutionFails) {
  TNetwork built;
  BuildTwoGasLines(built, 1e6);
  std::unique_ptr<TNetwork> network = AsRead(built);
  Lines log;
  EXPECT_EQ(CalculateAnsweringEverything(*network, &log).Outcome, TCalculateOutcome::NotSolved);
  const Lines named = {
      ">>> PROBLEM:",
      "Pressure at node 2 (JA2) would need to be below 0 bar a (absolute zero) to deliver its demand of 188.8889 "
      "kg/sec, which is not physically possible.",
      "Reduce the demand, or raise the supply pressure or the size of the pipes that feed the node.",
  };
  EXPECT_NE(std::search(log.begin(), log.end(), named.begin(), named.end()), log.end()) << LogText(log);
}

// An FCV set far beyond its supply, solved by flow adjustment: the pressures
// about the valve that the failed balance reaches lie far below absolute
// zero. They are not shown; the valve, its pipe and the setting to lower
// are named.
TEST(CalculateGasFailedSolve, NamesAnFcvBeyondItsSupplyWithoutPressuresBelowAVacuum) {
  TNetwork built;
  BuildTwoGasLines(built, 100, 1e6);
  built.ConfigOptions.MethodOfSolution = TMethodOfSolution::CompressibleFlowAdjust;
  std::unique_ptr<TNetwork> network = AsRead(built);
  Lines log;
  EXPECT_EQ(CalculateAnsweringEverything(*network, &log).Outcome, TCalculateOutcome::NotSolved);
  const Lines named = {
      "Pressure in pipe is not enough to deliver the valve flow setting of 277.7778 m³/sec.",
      "The pressure upstream of the FCV on pipe 6 (FCV-B) would have to be at or below absolute zero to deliver the "
      "FCV flow setting.",
      "In practice the FCV would pass less than its setting.",
      "This scenario is not automatically re-calculated.",
      "Remove the Pipe/FCV or decrease the FCV flow setting from 277.7778 m³/sec.",
  };
  EXPECT_NE(std::search(log.begin(), log.end(), named.begin(), named.end()), log.end()) << LogText(log);
  for (const std::string& line : log) {
    EXPECT_EQ(line.find("Pressure at start of pipe is"), std::string::npos) << line;
    EXPECT_EQ(line.find("Pressure needed at end of pipe"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace corvane
