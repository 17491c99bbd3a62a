// A gas system that cannot be solved, through the Calculate command: the log
// names the item that fails (a pipe whose flow chokes short of its demand, a PRV set
// above what its source gives, an FCV set beyond any supply), with the
// system in one fluid zone and with a second line of another gas that never
// meets it. The advice about pipes drawn against the flow where fluid zones
// join is for systems whose zones meet at a node: neither form gets it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "network/calculate_command.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::AddValve;
using testing::NaturalGas;
using testing::TNetworkBuilder;
using testing::TRecordingLog;
using testing::TScriptedPrompt;
using Lines = std::vector<std::string>;

enum class TGasFailure { Demand, Prv, Fcv };

// Tank 1 (natural gas, 5 bar g) -> pipe 1 "Main" (500 m, 80 mm) -> J2
// "Street A" -> pipe 2 "Branch" (200 m, 80 mm) -> J3 "Works B", which draws
// 0.3 kg/s. Demand: J3 draws 50 kg/s instead. PRV: pipe 2 carries PRV-1 set
// at 7 bar g. FCV: pipe 2 carries FCV-1 set to 60 m³/s, and J3 lets into end
// pressure 4 (1 bar g) through pipe 3 (100 m, 80 mm). Two zones: a line of
// air, tank 5 (3 bar g) -> pipe 4 (100 m, 50 mm) -> J6 "Air user" drawing
// 0.05 kg/s, in zone 2.
void BuildGasFailure(TNetwork& network, TGasFailure failure, bool twoZones, TMethodOfSolution method) {
  TNetworkBuilder b(network);
  b.SetFluid(1, NaturalGas());
  const int tank = b.Tank(100, 100, 5.0);
  const int street = b.Joint(300, 100, 0, "Street A");
  const int works = b.Joint(500, 100, 0, "Works B");
  network.GetPipe(b.Pipe(tank, street, 500.0, 0.08)).SetName("Main");
  const int branch = b.Pipe(street, works, 200.0, 0.08);
  network.GetPipe(branch).SetName("Branch");
  TNode& drawn = network.GetNode(works);
  drawn.JointDemandUseFlowType = TFlowType::MassFlow;
  drawn.JointDischarge_kgs = failure == TGasFailure::Demand ? 50.0 : 0.3;
  if (failure == TGasFailure::Prv) {
    TFlowControl& valve = AddValve(network.GetPipe(branch), TControlType::PRV, 90);
    valve.Name = "PRV-1";
    valve.RegulatedPressure_Bar_g = 7.0;
  }
  if (failure == TGasFailure::Fcv) {
    TFlowControl& valve = AddValve(network.GetPipe(branch), TControlType::FCV, 90);
    valve.Name = "FCV-1";
    valve.FlowControl_m3s = 60.0;
    b.Pipe(works, b.EndPressure(700, 100, 1.0), 100.0, 0.08);
  }
  if (twoZones) {
    TFluid air = NaturalGas();
    air.SetName("Air");
    air.density_kgs_m3 = 1.225;
    air.centipoise = 0.018;
    b.SetFluid(2, air);
    const int user = b.Joint(300, 500, 0, "Air user");
    b.Pipe(b.Tank(100, 500, 3.0), user, 100.0, 0.05, 4.6e-5, 2);
    TNode& airDrawn = network.GetNode(user);
    airDrawn.JointDemandUseFlowType = TFlowType::MassFlow;
    airDrawn.JointDischarge_kgs = 0.05;
  }
  network.ConfigOptions.MethodOfSolution = method;
  network.ConfigOptions.ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
}

struct TGasFailureCase {
  const char* Name;
  TGasFailure Failure;
  bool TwoZones;
  TMethodOfSolution Method;
  Lines Named;  // lines the log holds one after another
};

void PrintTo(const TGasFailureCase& c, std::ostream* os) { *os << c.Name; }

// By the complete isothermal equation a pipe's flow is greatest at its
// choke: the pipe that cannot carry the demand is named.
const Lines kDemandNamed = {
    " ",
    ">>> PROBLEM:",
    "Pipe 2, Branch, cannot carry its flow of 50.0000 kg/sec at any pressure at its end: its flow chokes short of "
    "it, so the pressure at node 3 (Works B) is not settled by the flow balance there.",
    "Reduce the flow through the pipe, or raise the pressure at its start or its size.",
};

const Lines kPrvNamed = {
    ">>> PROBLEM:",
    "Pipe 2, Branch",
    "The PRV pressure setting cannot be higher than the upstream pressure.",
    "In practice the PRV valve would fully open, which may not meet your design criteria, so",
    "Corvane does not automatically recalculate for this scenario.",
    "Reduce the PRV pressure setting from 7.0000 bar.g (or remove the PRV).",
};

const Lines kFcvNamed = {
    ">>> PROBLEM:",
    "Pipe 2, Branch",
    "The head loss across the control valve cannot be negative.",
    "Pressure in pipe is not enough to deliver the valve flow setting of 60.0000 m³/sec.",
};

// The flow adjustment's own stage reports the gas velocity first.
const Lines kFcvNamedWithVelocity = {
    ">>> PROBLEM:",
    "Pipe 2, Branch",
    "The flow rate is high in comparison to the current diameter of the pipe.",
    "This will cause a High Gas Flow Velocity (11936.621m/sec)",
    "The head loss across the control valve cannot be negative.",
    "Pressure in pipe is not enough to deliver the valve flow setting of 60.0000 m³/sec.",
};

class CalculateNamesTheGasFailure : public ::testing::TestWithParam<TGasFailureCase> {};

TEST_P(CalculateNamesTheGasFailure, AndGivesTheZonesJoinAdviceOnlyWhereZonesMeet) {
  const TGasFailureCase& c = GetParam();
  auto network = std::make_unique<TNetwork>();
  BuildGasFailure(*network, c.Failure, c.TwoZones, c.Method);
  TProgramTables tables;
  TScriptedPrompt prompt;
  prompt.AnswerEverything = true;
  TRecordingLog log;
  TRecordingLog privateLog;
  TCalculateOptions options;
  options.MethodOfSolution = c.Method;
  const TCalculateResult result = RunCalculateCommand(*network, tables, prompt, log, privateLog, nullptr, options);
  EXPECT_EQ(result.Outcome, TCalculateOutcome::NotSolved);
  const Lines& lines = log.Lines();
  EXPECT_NE(std::search(lines.begin(), lines.end(), c.Named.begin(), c.Named.end()), lines.end())
      << ::testing::PrintToString(lines);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("multiple fluid zones"), std::string::npos) << line;
    EXPECT_EQ(line.find("fluid zones join"), std::string::npos) << line;
  }
}

constexpr TMethodOfSolution kByNodeAdjustment = TMethodOfSolution::CompressibleNodeAdjust;
constexpr TMethodOfSolution kByFlowAdjustment = TMethodOfSolution::CompressibleFlowAdjust;

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculateNamesTheGasFailure,
    ::testing::Values(TGasFailureCase{"DemandOneZone", TGasFailure::Demand, false, kByNodeAdjustment, kDemandNamed},
                      TGasFailureCase{"DemandTwoZones", TGasFailure::Demand, true, kByNodeAdjustment, kDemandNamed},
                      TGasFailureCase{"PrvOneZone", TGasFailure::Prv, false, kByNodeAdjustment, kPrvNamed},
                      TGasFailureCase{"PrvTwoZones", TGasFailure::Prv, true, kByNodeAdjustment, kPrvNamed},
                      TGasFailureCase{"FcvOneZone", TGasFailure::Fcv, false, kByNodeAdjustment, kFcvNamed},
                      TGasFailureCase{"FcvTwoZones", TGasFailure::Fcv, true, kByNodeAdjustment, kFcvNamed},
                      TGasFailureCase{"PrvTwoZonesFlowAdjust", TGasFailure::Prv, true, kByFlowAdjustment, kPrvNamed},
                      TGasFailureCase{"FcvTwoZonesFlowAdjust", TGasFailure::Fcv, true, kByFlowAdjustment,
                                      kFcvNamedWithVelocity}),
    [](const ::testing::TestParamInfo<TGasFailureCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace corvane
