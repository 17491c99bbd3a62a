// A pump and a control valve on one pipe of a liquid system, through the
// Calculate command: the valve holds the pressure beside it at its setting,
// and a valve elsewhere that must close because of it is reported with the
// drawn pipe that carries the holding valve, not only by its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "edited_examples.h"
#include "network/calculate_command.h"
#include "support/broken_networks.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

using testing::AddValve;
using testing::CalculateAnsweringEverything;
using testing::TNetworkBuilder;
using Lines = std::vector<std::string>;

// Water from tank 1 "T1" (30 m up, 2 m of water) through pipe 2 "Main" to
// header J2, and from there to end pressure 8 "E8" (0.5 bar g) along four
// lines: pipe 15 "FCV feed" to J9 and pipe 3 "FCV line" (FCV-1, 0.005 m³/s)
// to J3 and pipe 4; pipe 16 "PRV feed" to J10 and pipe 5 "PRV line" (PRV-1,
// 1.5 bar g) to J5 and pipe 6; pipe 7 "BPV feed" to J6 and pipe 8 "BPV line"
// (BPV-1, 2 bar g); pipe 9 "Fixed-head line" (FH-1, 10 m) to J7 and pipe 10.
// J3 and J5 meet at J4 (drawing 0.001 m³/s) through pipes 11 and 12; pipe 1
// "Spare" is closed. Pipe 9 also carries `valve` set at `setting_bar_g`, half
// way along it; the feeds keep the valves of the header's pipes apart.
void BuildPumpAndValve(TNetwork& network, TControlType valve, double setting_bar_g) {
  TNetworkBuilder b(network);
  constexpr double kBore_m = 0.10226;
  const int tank = b.Tank(100, 300, 0, 2, 30);
  const int header = b.Joint(300, 300, 0, "J2");
  const int fcvOutlet = b.Joint(500, 100, 0, "J3");
  const int twoPipe = b.Joint(700, 200, 0, "J4");
  const int prvOutlet = b.Joint(500, 300, 0, "J5");
  const int bpvInlet = b.Joint(500, 500, 0, "J6");
  const int pumpOutlet = b.Joint(500, 700, 0, "J7");
  const int end = b.EndPressure(1100, 500, 0.5);
  const int fcvInlet = b.Joint(400, 200, 0, "J9");
  const int prvInlet = b.Joint(400, 300, 0, "J10");
  const auto named = [&](int pipe, const char* name) -> TPipe& {
    network.GetPipe(pipe).SetName(name);
    return network.GetPipe(pipe);
  };
  named(b.ClosedPipe(fcvOutlet, prvOutlet, 30, kBore_m), "Spare");
  named(b.Pipe(tank, header, 20, 0.15), "Main");
  TFlowControl& fcv = AddValve(named(b.Pipe(fcvInlet, fcvOutlet, 10, kBore_m), "FCV line"), TControlType::FCV);
  fcv.Name = "FCV-1";
  fcv.FlowControl_m3s = 0.005;
  named(b.Pipe(fcvOutlet, end, 60, kBore_m), "FCV outlet");
  TFlowControl& prv = AddValve(named(b.Pipe(prvInlet, prvOutlet, 10, kBore_m), "PRV line"), TControlType::PRV);
  prv.Name = "PRV-1";
  prv.RegulatedPressure_Bar_g = 1.5;
  named(b.Pipe(prvOutlet, end, 60, 0.05), "PRV outlet");
  named(b.Pipe(header, bpvInlet, 30, 0.05), "BPV feed");
  TFlowControl& bpv = AddValve(named(b.Pipe(bpvInlet, end, 10, 0.05), "BPV line"), TControlType::BPV);
  bpv.Name = "BPV-1";
  bpv.RegulatedPressure_Bar_g = 2.0;
  TPipe& pumpPipe = named(b.Pipe(header, pumpOutlet, 10, kBore_m), "Fixed-head line");
  TPump& pump = testing::AddPump(pumpPipe, TPumpType::PumpFixedHead);
  pump.Name = "FH-1";
  pump.SetFixedHead_FluidHead_m = 10;
  pumpPipe.PumpPositionPercentageAlongPipe = 50;
  TFlowControl& added = AddValve(pumpPipe, valve, 50);
  added.RegulatedPressure_Bar_g = setting_bar_g;
  named(b.Pipe(pumpOutlet, end, 100, 0.025), "Fixed-head outlet");
  named(b.Pipe(fcvOutlet, twoPipe, 40, 0.05), "To J4 from J3");
  named(b.Pipe(prvOutlet, twoPipe, 40, 0.05), "To J4 from J5");
  named(b.Pipe(header, fcvInlet, 10, kBore_m), "FCV feed");
  named(b.Pipe(header, prvInlet, 10, kBore_m), "PRV feed");
  TNode& drawing = network.GetNode(twoPipe);
  drawing.JointDischarge_m3s = 0.001;
  const TConfigOptions& c = network.ConfigOptions;
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    network.GetNode(id).SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(
        network.ZoneFluid(network.GetNodeFluidZoneIndex(id)), c.Atmosphere_bar_a, c.GasFlowTemperaturePressureModel);
  }
  network.SetAllFlowControlEquivalentMassFlowRates();
}

// Pipe 9's BPV holds the header J2 at 1 bar g, below the 2 bar g that BPV-1
// on pipe 8, fed from the header, is set to: BPV-1 must close, and the valve
// that holds its supply low is named by the drawn pipe that carries it.
TEST(CalculatePumpAndValveOnOnePipe, BpvThatMustCloseNamesTheValveHoldingItsSupply) {
  TNetwork network;
  BuildPumpAndValve(network, TControlType::BPV, 1.0);
  Lines log;
  EXPECT_EQ(CalculateAnsweringEverything(network, &log).Outcome, TCalculateOutcome::NotSolved);
  const Lines named = {
      "The pressure upstream of the BPV on pipe 8 is less than the BPV pressure setting.",
      "In practice the BPV would Fully Close.",
      "This scenario is not automatically re-calculated.",
      "Remove the Pipe/BPV or decrease the BPV pressure setting from 2.0000 bar.g.",
      "Node 2 (J2), which feeds it, is held at 1.0000 bar.g by the BPV on pipe 9, Fixed-head line.",
  };
  EXPECT_NE(std::search(log.begin(), log.end(), named.begin(), named.end()), log.end())
      << ::testing::PrintToString(log);
}

}  // namespace
}  // namespace corvane
