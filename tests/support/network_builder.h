#pragma once

// Small networks built in code for the network tests: a builder that adds
// nodes and pipes, the reference networks, and checks of the link tables.

#include <string>
#include <vector>

#include "engineering/fluid.h"
#include "items/node.h"
#include "items/pipe.h"
#include "network/network.h"

namespace corvane::testing {

// Adds items to a network and fails the current test when the network
// refuses one.
class TNetworkBuilder {
 public:
  explicit TNetworkBuilder(TNetwork& network) : network_(network) {}

  TNetwork& Network() { return network_; }

  int Node(TNodeType type, int x, int y, double elevation_m = 0, const std::string& name = "");
  int Joint(int x, int y, double elevation_m = 0, const std::string& name = "");
  // A tank whose surface is at surfacePressure_bar_g, liquidLevel_m above its elevation.
  int Tank(int x, int y, double surfacePressure_bar_g = 0, double liquidLevel_m = 0, double elevation_m = 0);
  // An end pressure held at pressure_bar_g (its Surface_Pressure_Bar_g).
  int EndPressure(int x, int y, double pressure_bar_g = 0, double elevation_m = 0);

  // An open (closed) pipe from -> to; returns its id.
  int Pipe(int from, int to, double length_m = 10.0, double diameter_m = 0.1, double roughness_m = 4.6e-5,
           int zone = 1);
  int ClosedPipe(int from, int to, double length_m = 10.0, double diameter_m = 0.1, double roughness_m = 4.6e-5,
                 int zone = 1);

  // The zone's fluid; the zone count grows to include the zone.
  void SetFluid(int zone, const TFluid& fluid);

 private:
  TNetwork& network_;
};

// A pipe with the given size, in the zone.
TPipe MakePipe(double length_m, double diameter_m, double roughness_m = 4.6e-5, int zone = 1);

// Natural gas at 15 °C and 0 bar g.
TFluid NaturalGas();

// Tank T (1) and end pressure E (6) joined through a loop of joints:
//
//   T1 --P1--> J2 --P2--> J3
//              ^          |
//              P5         P3
//              |          v
//              J5 <--P4-- J4 --P6--> E6
//
// Ids are those of an empty network: nodes 1..6, pipes 1..6.
struct TTankLoopIds {
  int Tank = 1, J2 = 2, J3 = 3, J4 = 4, J5 = 5, End = 6;
};
TTankLoopIds BuildTankLoopNetwork(TNetwork& network);

// A gas line, zone 1 natural gas: tank (1, 5 bar g) -> J2 -> J3 -> end
// pressure (4, 3 bar g) through pipes 1..3.
void BuildGasNetwork(TNetwork& network);

// Water of 1000 kg/m³ lifted 30 m: an open tank (1) at 0 m, pipe 1 of 10 m
// with the curve pump "Lift" at 1450 rpm on its base data to joint 2, pipe 2
// of 100 m to an end pressure (3) of 0 bar g at 30 m; pipes of 0.1 m bore.
// The curve, shown in l/sec, has six points 5 l/s apart from 0 to 25 l/s with
// heads 52, 50, 48, 44 and 37.5 m, then `lastHead_m`: with a last head not
// below 37.5 m it does not turn down, and no final flow makes it do so.
void BuildPumpLiftLine(TNetwork& network, double lastHead_m);

// The tank loop network with pipe 3 (J3 -> J4) closed, and a closed pipe 7
// from J3 to E6 added after it.
void BuildNetworkWithClosedPipes(TNetwork& network);

// Every used pipe has exactly one link in the open or closed table, no link
// names a free pipe or a free node, and no pipe has two links. When false,
// `why` says what is wrong.
bool LinkInvariantHolds(const TNetwork& network, std::string* why = nullptr);

// What the Calculate command refuses of the network before a solve: every
// value the checks of single values refuse, then the validation's message.
// Empty when it would go on to solve.
std::vector<std::string> RefusalsBeforeASolve(const TNetwork& network);

// What a solve leaves on every node: its pressure set. For stand-in solves,
// so that the review after the solve finds no node without a pressure.
void MarkAllNodePressuresSet(TNetwork& network);

// Pipe ids in table order.
std::vector<int> OpenPipeIds(const TNetwork& network);
std::vector<int> ClosedPipeIds(const TNetwork& network);
// Links in table order.
std::vector<TNodeLink> OpenLinks(const TNetwork& network);
std::vector<TNodeLink> ClosedLinks(const TNetwork& network);

// A control valve of the type in use on the pipe, positionPercentAlongPipe
// along it, its set flow a volume flow; the caller sets the flow or pressure.
TFlowControl& AddValve(TPipe& pipe, TControlType type, double positionPercentAlongPipe = 0);

// The pump made the curve pump "P-101" of 2900 rpm on its base impeller of
// 200 mm, impellers from 160 to 219 mm, running on one of 999 mm: a pump the
// pump data dialog would not save (only its type, name, speeds and impellers
// are set).
void RunBeyondItsImpellerRange(TPump& pump);

// A water system with one of each fixed control; ids are those of an empty
// network:
//
//   T1 --P1--> J2 --P2 FCV--> J3 --P3--> J4 --P4 PRV--> J5 --P5--> J6 --P6 BPV--> J7 --P7--> E12
//              J2 --P8 fixed-flow pump--> J8 --P9--> J9 --P10--> J10 --P11 orifice--> J11 --P12--> E12
//   closed:    J3 --P13 FCV--> J9
//
// FCV P2: 0.01 m³/s entered as a volume flow. PRV P4 at 2 bar g, BPV P6 at
// 1.5 bar g. Pump P8: fixed flow 0.005 m³/s. P11: an auto-sizing orifice for
// 2 kg/s (bore 50 mm in a 100 mm line) whose pipe also keeps the settings of
// a removed PRV (3 bar g at 40 %). Demands: J2 discharges 0.002 m³/s, J3 is
// supplied 0.5 kg/s entered as a mass flow, J5 discharges 0.001 m³/s. Tank T1
// at 0.5 bar g with 3 m of liquid at 10 m, end pressure E12 at 1 bar g.
// Pipe n is named "Pn".
struct TFixedControlIds {
  int Tank = 1, J2 = 2, J3 = 3, J4 = 4, J5 = 5, J6 = 6, J7 = 7, J8 = 8, J9 = 9, J10 = 10, J11 = 11, End = 12;
  int Fcv = 2, Prv = 4, Bpv = 6, Pump = 8, Orifice = 11, ClosedFcv = 13;
};
TFixedControlIds BuildFixedControlNetwork(TNetwork& network);

// Everything that taking the fixed controls out for a solve may change and
// putting them back must restore, as text: the open and closed links in table
// order, the tables of a solve, the pool counts and the first free ids, every
// used node's type, surface pressure, liquid level and demands, every used
// pipe's valve, component, orifice and pump settings. Results (flows,
// pressures) are left out. Reals with 17 significant digits.
std::string NetworkStateText(const TNetwork& network);

}  // namespace corvane::testing
