// The proof that a BPV must close, tried on a small line: a tank at 3 bar g
// feeds joint F (2 l/s drawn off), a spur runs on to the BPV's inlet S, and
// the BPV lets into a sink tank. With the BPV's pipe closed S sits at the
// pressure the tank leaves at F; a setting above that cannot be held with
// any flow through the valve.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "network/network.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {
namespace {

class TNoSolutionYesPrompt : public IPrompt {
 public:
  TModalResult Ask(const TPromptRequest& /*request*/) override { return TModalResult::mrYes; }
};

struct TSpurIds {
  int Tank = 0, F = 0, S = 0, Sink = 0;
  int Feed = 0, Spur = 0, Valve = 0;
};

TSpurIds BuildSpurLine(TNetwork& network, double setting_bar_g) {
  TNetworkBuilder b(network);
  TSpurIds ids;
  ids.Tank = b.Tank(500, 500, 3.0);
  ids.F = b.Joint(1000, 500);
  ids.S = b.Joint(1500, 500);
  ids.Sink = b.Tank(2000, 500);
  ids.Feed = b.Pipe(ids.Tank, ids.F, 200, 0.1);
  ids.Spur = b.Pipe(ids.F, ids.S, 50, 0.08);
  ids.Valve = b.Pipe(ids.S, ids.Sink, 10, 0.08);
  network.GetNode(ids.F).JointDischarge_m3s = 0.002;
  AddValve(network.GetPipe(ids.Valve), TControlType::BPV).RegulatedPressure_Bar_g = setting_bar_g;
  network.ConfigOptions.MethodOfSolution = TMethodOfSolution::LinearTheoryThenNewton;
  return ids;
}

// Solves the network, Yes to every question: solved and verified.
bool SolvesAndVerifies(TNetwork& network) {
  bool solved = false;
  bool solutionOk = false;
  TMemoryLog log;
  TMemoryLog privateLog;
  TNoSolutionYesPrompt prompt;
  network.SolveNetwork(solved, solutionOk, log, privateLog, prompt);
  return solved && solutionOk;
}

// The pressure at S with the BPV's pipe closed, from a verified solve.
double ClosedInletPressure() {
  auto network = std::make_unique<TNetwork>();
  const TSpurIds ids = BuildSpurLine(*network, 1.0);
  network->RemoveNodeLinkAddClosedPipeLink(ids.Valve);
  EXPECT_TRUE(SolvesAndVerifies(*network));
  return network->GetNode(ids.S).Pressure_Bar_g;
}

// The proof as a solve would try it: with the fixed controls taken out.
std::optional<TNetwork::TBpvMustClose> Prove(TNetwork& network) {
  TMemoryLog log;
  EXPECT_TRUE(network.RemoveAllFixedControls(log, true));
  const std::optional<TNetwork::TBpvMustClose> proof = network.ProveBpvMustClose();
  network.RestoreAllFixedControls(log);
  return proof;
}

struct TProofCase {
  const char* Name;
  double SettingAboveClosed_bar;  // the setting less the closed inlet pressure
  std::function<void(TNetwork&, const TSpurIds&)> Change;
  bool Proven;
};

void PrintTo(const TProofCase& c, std::ostream* os) { *os << c.Name; }

class BpvMustClose : public ::testing::TestWithParam<TProofCase> {};

TEST_P(BpvMustClose, IsProvenOnlyWhereNoFlowThroughItCanHoldItsSetting) {
  const TProofCase& c = GetParam();
  const double closed = ClosedInletPressure();
  ASSERT_GT(closed, 2.9);
  ASSERT_LT(closed, 3.0);
  auto network = std::make_unique<TNetwork>();
  const double setting = closed + c.SettingAboveClosed_bar;
  const TSpurIds ids = BuildSpurLine(*network, setting);
  if (c.Change) c.Change(*network, ids);
  const std::optional<TNetwork::TBpvMustClose> proof = Prove(*network);
  ASSERT_EQ(proof.has_value(), c.Proven);
  if (!proof) return;
  EXPECT_EQ(proof->ValvePipeId, ids.Valve);
  // The bound lies between what the inlet reaches with the valve closed and
  // the setting, within the node tolerances and the band drops of 2 pipes.
  EXPECT_GE(proof->InletBound_bar_g, closed - 1e-6);
  EXPECT_LT(proof->InletBound_bar_g, closed + 1e-3);
  EXPECT_LT(proof->InletBound_bar_g, setting);
}

INSTANTIATE_TEST_SUITE_P(Cases, BpvMustClose,
                         ::testing::Values(TProofCase{"SettingATenthAboveWhatTheLineLeaves", 0.1, nullptr, true},
                                           TProofCase{"SettingAHundredthAbove", 0.01, nullptr, true},
                                           TProofCase{"SettingAboveByLessThanTheTolerancesAllow", 1e-6, nullptr, false},
                                           TProofCase{"SettingBelowWhatTheLineLeaves", -0.1, nullptr, false},
                                           TProofCase{"APumpInTheZone", 0.1,
                                                      [](TNetwork& n, const TSpurIds& ids) {
                                                        TPipe& feed = n.GetPipe(ids.Feed);
                                                        feed.PumpCount = 1;
                                                        feed.PumpUseInCalc = true;
                                                        feed.Pump->PumpType = TPumpType::PumpFixedHead;
                                                        feed.Pump->SetFixedHead_Stored_mH2O = false;
                                                        feed.Pump->SetFixedHead_FluidHead_m = 1.0;
                                                      },
                                                      false},
                                           TProofCase{"ByLinearTheoryAlone", 0.1,
                                                      [](TNetwork& n, const TSpurIds&) {
                                                        n.ConfigOptions.MethodOfSolution =
                                                            TMethodOfSolution::LinearTheoryOnly;
                                                      },
                                                      false},
                                           TProofCase{
                                               "ItsOutletInItsOwnZone", 0.1,
                                               [](TNetwork& n, const TSpurIds& ids) {
                                                 // The valve lets into joint G, which F also feeds: what
                                                 // passes the valve comes back into the zone.
                                                 TNetworkBuilder b(n);
                                                 const int g = b.Joint(2000, 1000);
                                                 b.Pipe(ids.F, g, 80, 0.1);
                                                 b.Pipe(g, ids.Sink, 30, 0.1);
                                                 n.RemoveNodeLinkAddClosedPipeLink(ids.Valve);
                                                 const int valve = b.Pipe(ids.S, g, 10, 0.08);
                                                 AddValve(n.GetPipe(valve), TControlType::BPV).RegulatedPressure_Bar_g =
                                                     n.GetPipe(ids.Valve).FlowControl.RegulatedPressure_Bar_g;
                                               },
                                               false}),
                         [](const ::testing::TestParamInfo<TProofCase>& info) { return info.param.Name; });

// Where the setting can be held, the solve holds it with flow through the
// valve: the proof above stayed silent on a network with a solution.
TEST(BpvMustCloseCheck, ALineThatHoldsTheSettingSolvesWithFlowThroughTheValve) {
  auto network = std::make_unique<TNetwork>();
  const double setting = ClosedInletPressure() - 0.1;
  const TSpurIds ids = BuildSpurLine(*network, setting);
  ASSERT_TRUE(SolvesAndVerifies(*network));
  EXPECT_GT(network->GetPipe(ids.Valve).FlowUncompressed_m3s, 0);
  EXPECT_NEAR(network->GetNode(ids.S).Pressure_Bar_g, setting, 1e-12);
}

}  // namespace
}  // namespace corvane::testing
