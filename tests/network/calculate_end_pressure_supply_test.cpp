// An end pressure that supplies the network: drawn with its pipe pointing
// into it, the solve finds the flow leaving it and offers to turn the pipe
// round; once it is turned (and on every solve after), the review counts the
// end pressure as a supply point and does not say that no flow enters it,
// in a gas and a liquid network alike. An end pressure whose pipes carry no
// flow out of it is still reviewed as one that no flow enters.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "network/calculate_command.h"
#include "support/calculated_run.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::NaturalGas;
using testing::TNetworkBuilder;

constexpr const char* kTurnPipeOne = "Pipe 1 direction will be changed to show positive flow.";
constexpr const char* kNoSupplyPoints = "The network has no supply points where fluid flows in.";

using TSupplyRun = testing::TCalculatedRun;

// Every question answered Yes (the turn of the pipes included).
TSupplyRun CalculateSupplied(TNetwork& network) { return testing::CalculateAsTheBatchAnswers(network); }

bool AsksToTurnPipeOne(const TSupplyRun& run) {
  return std::any_of(run.Questions.begin(), run.Questions.end(),
                     [](const std::string& q) { return q.find(kTurnPipeOne) != std::string::npos; });
}

bool Logs(const TSupplyRun& run, const std::string& line) { return testing::LogHolds(run.Log, line); }

// End pressure 1 (Name, at Pressure_bar_g) -> pipe 1, drawn from J2 into
// the end pressure -> J2 -> pipe 2 -> J3, the joints drawing Demands of Kind.
struct TSupplyCase {
  const char* Name;
  double Pressure_bar_g;
  double Lengths_m[2];
  double Diameters_m[2];
  TFlowType Kind;
  double Demands[2];
  bool Gas;
};

void PrintTo(const TSupplyCase& c, std::ostream* os) { *os << c.Name; }

void BuildSuppliedThroughAnEndPressure(TNetwork& network, const TSupplyCase& c) {
  TNetworkBuilder b(network);
  if (c.Gas) b.SetFluid(1, NaturalGas());
  const int supply = b.EndPressure(100, 100, c.Pressure_bar_g);
  network.GetNode(supply).Name = c.Name;
  const int joints[2] = {b.Joint(300, 100, 0, "J2"), b.Joint(500, 100, 0, "J3")};
  b.Pipe(joints[0], supply, c.Lengths_m[0], c.Diameters_m[0]);
  b.Pipe(joints[0], joints[1], c.Lengths_m[1], c.Diameters_m[1]);
  for (int k = 0; k < 2; ++k) {
    TNode& node = network.GetNode(joints[k]);
    node.JointDemandUseFlowType = c.Kind;
    (c.Kind == TFlowType::MassFlow ? node.JointDischarge_kgs : node.JointDischarge_m3s) = c.Demands[k];
  }
  TConfigOptions& options = network.ConfigOptions;
  options.MethodOfSolution =
      c.Gas ? TMethodOfSolution::CompressibleNodeAdjust : TMethodOfSolution::LinearTheoryThenNewton;
  options.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
  options.ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
}

class EndPressureSupply : public ::testing::TestWithParam<TSupplyCase> {};

TEST_P(EndPressureSupply, CountsAsASupplyOnceItsPipeIsTurned) {
  const TSupplyCase& c = GetParam();
  TNetwork network;
  BuildSuppliedThroughAnEndPressure(network, c);
  const TSupplyRun first = CalculateSupplied(network);
  EXPECT_TRUE(AsksToTurnPipeOne(first)) << ::testing::PrintToString(first.Questions);
  ASSERT_EQ(first.Result.Outcome, TCalculateOutcome::Solved) << ::testing::PrintToString(first.Log);
  // Pipe 1 now leaves the end pressure and carries the whole demand out of it.
  EXPECT_GT(network.GetPipe(1).FlowUncompressed_m3s, 0);
  for (const TSupplyRun& run : {first, CalculateSupplied(network)}) {
    EXPECT_EQ(run.Result.Outcome, TCalculateOutcome::Solved) << ::testing::PrintToString(run.Log);
    EXPECT_FALSE(Logs(run, std::string("Node 1, ") + c.Name + " has no flow entering the node."))
        << ::testing::PrintToString(run.Log);
    EXPECT_FALSE(Logs(run, "Therefore all pipes leaving this node will have zero flow."));
    EXPECT_FALSE(Logs(run, kNoSupplyPoints));
  }
  // The second solve finds the pipe drawn the way its flow runs.
  EXPECT_FALSE(AsksToTurnPipeOne(CalculateSupplied(network)));
}

// A gas supply: "Gate Station" at 4 bar g, pipes of 1000 m x 100 mm and
// 800 m x 80 mm, joints drawing 0.1 and 0.15 kg/s of natural gas, node
// adjustment with the complete isothermal equation. A water supply: "Mains"
// at 3 bar g, pipes of 200 m x 100 mm and 150 m x 80 mm, joints drawing 10
// and 5 l/s, the Newton method.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndPressureSupply,
    ::testing::Values(
        TSupplyCase{"Gate Station", 4.0, {1000, 800}, {0.1, 0.08}, TFlowType::MassFlow, {0.1, 0.15}, true},
        TSupplyCase{"Mains", 3.0, {200, 150}, {0.1, 0.08}, TFlowType::VolumeFlow, {0.01, 0.005}, false}),
    [](const ::testing::TestParamInfo<TSupplyCase>& info) { return info.param.Gas ? "Gas" : "Water"; });

// Tank 1 (2 bar g) -> pipe 1 -> J2 (5 l/s); end pressure 3 "Spur" (1 bar g)
// -> pipe 2 -> J4, a dead end without a demand: no flow leaves the end
// pressure, and the review says so, as it says J4 passes none on.
TEST(EndPressureSupply, AnEndPressureWhosePipesCarryNoFlowStillHasNoneEntering) {
  TNetwork network;
  TNetworkBuilder b(network);
  const int tank = b.Tank(100, 100, 2.0);
  const int j2 = b.Joint(300, 100, 0, "J2");
  const int spur = b.EndPressure(100, 300, 1.0);
  network.GetNode(spur).Name = "Spur";
  const int j4 = b.Joint(300, 300, 0, "J4");
  b.Pipe(tank, j2, 100, 0.1);
  b.Pipe(spur, j4, 100, 0.1);
  TNode& demand = network.GetNode(j2);
  demand.JointDemandUseFlowType = TFlowType::VolumeFlow;
  demand.JointDischarge_m3s = 0.005;
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  const TSupplyRun run = CalculateSupplied(network);
  ASSERT_EQ(run.Result.Outcome, TCalculateOutcome::Solved) << ::testing::PrintToString(run.Log);
  const auto entering =
      std::find(run.Log.begin(), run.Log.end(), std::string("Node 3, Spur has no flow entering the node."));
  ASSERT_NE(entering, run.Log.end()) << ::testing::PrintToString(run.Log);
  ASSERT_LT(entering + 1, run.Log.end());
  EXPECT_EQ(*(entering + 1), "Therefore all pipes leaving this node will have zero flow.");
  EXPECT_TRUE(Logs(run, "Node 4, J4 has no flow leaving the node."));
  EXPECT_FALSE(Logs(run, kNoSupplyPoints));
}

}  // namespace
}  // namespace corvane
