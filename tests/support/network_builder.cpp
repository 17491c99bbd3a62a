/*
 * Builds small networks by hand for tests, from a few nodes to one carrying valves, a pump and an
 * orifice, and gives tests ways to check and compare a network. TNetworkBuilder adds nodes and
 * pipes to the network it was given and returns their ids; nodes come first, because a pipe is
 * added between two node ids. The functions that build whole networks use it, then set devices and
 * fluids directly on the stored items. The rest read a network back as lists of links, as a text
 * of its state, or as the messages that would refuse a solve.
 */
#include "support/network_builder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "network/item_value_checks.h"

namespace corvane::testing {

// Fills a local node and hands it to the network. A refused node fails the test through EXPECT_GT
// but does not stop it, so the caller still gets the id that is not above 0.
int TNetworkBuilder::Node(TNodeType type, int x, int y, double elevation_m, const std::string& name) {
  TNode node;
  node.SetType(type);
  node.x = x;
  node.y = y;
  node.Elevation_m = elevation_m;
  node.SetName(name);
  const int id = network_.AddNode(node);
  EXPECT_GT(id, 0);
  return id;
}

int TNetworkBuilder::Joint(int x, int y, double elevation_m, const std::string& name) {
  return Node(TNodeType::Joint, x, y, elevation_m, name);
}

// The pressure and level are set on the stored node after Node has added it, so they rely on the
// id being a valid one.
int TNetworkBuilder::Tank(int x, int y, double surfacePressure_bar_g, double liquidLevel_m, double elevation_m) {
  const int id = Node(TNodeType::Tank, x, y, elevation_m);
  network_.GetNode(id).Surface_Pressure_Bar_g = surfacePressure_bar_g;
  network_.GetNode(id).LiquidLevel_m = liquidLevel_m;
  return id;
}

// An end pressure keeps its pressure in the same field as a tank's surface pressure; only the node
// type tells them apart.
int TNetworkBuilder::EndPressure(int x, int y, double pressure_bar_g, double elevation_m) {
  const int id = Node(TNodeType::EndPressure, x, y, elevation_m);
  network_.GetNode(id).Surface_Pressure_Bar_g = pressure_bar_g;
  return id;
}

// Clear runs before the four values go in, so it cannot wipe them; everything else about the pipe
// stays as Clear leaves it.
TPipe MakePipe(double length_m, double diameter_m, double roughness_m, int zone) {
  TPipe pipe;
  pipe.Clear();
  pipe.Length_m = length_m;
  pipe.InnerDiameter_m = diameter_m;
  pipe.InnerRoughness_m = roughness_m;
  pipe.FluidZoneIndex = zone;
  return pipe;
}

int TNetworkBuilder::Pipe(int from, int to, double length_m, double diameter_m, double roughness_m, int zone) {
  const int id = network_.AddPipeLink(from, to, MakePipe(length_m, diameter_m, roughness_m, zone));
  EXPECT_GT(id, 0);
  return id;
}

// The pipe goes into the table of closed links, not the open one, but takes its id from the same
// pipe slots as an open pipe.
int TNetworkBuilder::ClosedPipe(int from, int to, double length_m, double diameter_m, double roughness_m, int zone) {
  const int id = network_.AddClosedPipeLink(from, to, MakePipe(length_m, diameter_m, roughness_m, zone));
  EXPECT_GT(id, 0);
  return id;
}

// The zone count is only ever raised: setting zone 1 where three zones exist leaves 3, while
// setting zone 3 where one exists makes it 3, and zone 2 then counts too with whatever fluid it
// holds. The zone is used as an index unchecked.
void TNetworkBuilder::SetFluid(int zone, const TFluid& fluid) {
  network_.FluidZones[zone].Fluid.CopyFluid(fluid);
  if (network_.FluidZonesCount < zone) network_.FluidZonesCount = zone;
}

TFluid NaturalGas() {
  TFluid gas;
  gas.SetName("Natural Gas");
  gas.SetChemicalFormula("CH4");
  gas.degrees_K = 288.15;
  gas.pressure_bar_g = 0;
  gas.density_kgs_m3 = 0.68;
  gas.centipoise = 0.011;
  // Kinematic viscosity is dynamic viscosity over density, the 1000 matching the units: 0.011 cP /
  // 0.68 kg/m3 x 1000 is about 16.2 cSt. Change it together with the two values above.
  gas.centistokes = 0.011 / 0.68 * 1000.0;
  gas.specificHeatRatio = 1.31;
  gas.vapourPressure_bar_a = 0;
  gas.FluidIsGas = true;
  return gas;
}

// The tank feeds J2, the ring J2-J3-J4-J5-J2 is 30 + 40 + 50 + 60 = 180 m round, and the end
// pressure hangs on J4. Each pipe has a length of its own, so a test can tell them apart by it.
// BuildNetworkWithClosedPipes counts on the order in which they are added.
TTankLoopIds BuildTankLoopNetwork(TNetwork& network) {
  TNetworkBuilder b(network);
  TTankLoopIds ids;
  ids.Tank = b.Tank(100, 100, 0.0, 2.0, 10.0);
  ids.J2 = b.Joint(300, 100);
  ids.J3 = b.Joint(500, 100);
  ids.J4 = b.Joint(500, 300);
  ids.J5 = b.Joint(300, 300);
  ids.End = b.EndPressure(700, 300, 1.0);
  b.Pipe(ids.Tank, ids.J2, 20.0);
  b.Pipe(ids.J2, ids.J3, 30.0);
  b.Pipe(ids.J3, ids.J4, 40.0);
  b.Pipe(ids.J4, ids.J5, 50.0);
  b.Pipe(ids.J5, ids.J2, 60.0);
  b.Pipe(ids.J4, ids.End, 70.0);
  return ids;
}

// One unbranched line of three equal pipes, 3 km in all, between 5 and 3 bar g, so the gas has a 2
// bar drop to flow under.
void BuildGasNetwork(TNetwork& network) {
  TNetworkBuilder b(network);
  b.SetFluid(1, NaturalGas());
  const int tank = b.Tank(100, 100, 5.0);
  const int j2 = b.Joint(300, 100);
  const int j3 = b.Joint(500, 100);
  const int end = b.EndPressure(700, 100, 3.0);
  b.Pipe(tank, j2, 1000.0, 0.1);
  b.Pipe(j2, j3, 1000.0, 0.1);
  b.Pipe(j3, end, 1000.0, 0.1);
}

// The pump has to lift water to an end pressure at 30 m and 0 bar g. The caller picks the head of
// the last curve point, which decides how the curve ends.
void BuildPumpLiftLine(TNetwork& network, double lastHead_m) {
  TNetworkBuilder b(network);
  network.ZoneFluid(1).density_kgs_m3 = 1000;
  const int tank = b.Tank(100, 100);
  const int joint = b.Joint(300, 100);
  const int end = b.EndPressure(500, 100, 0, 30);
  // This reference is still used after the next pipe is added, so it relies on the network leaving
  // its stored pipes in place.
  TPipe& pipe = network.GetPipe(b.Pipe(tank, joint));
  b.Pipe(joint, end, 100);
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = true;
  TPump& pump = *pipe.Pump;
  pump.PumpType = TPumpType::PumpFixedSpeed;
  pump.Name = "Lift";
  pump.Speed_rpm = 1450;
  pump.PumpPoints.FlowDisplayUnit = unt_L_sec;
  pump.PumpPoints.HeadDisplayUnit = unt_m_hd_fluid;
  const double heads_m[] = {52, 50, 48, 44, 37.5, lastHead_m};
  // Six points 5 l/s apart: i = 0 gives 52 m at no flow, i = 4 gives 37.5 m at 20 l/s, and i = 5
  // gives lastHead_m at 25 l/s.
  for (int i = 0; i < 6; ++i) pump.AddPumpCurvePointFlowm3s(0.005 * i, heads_m[i], 0, -1, 1000);
  // Comes last, so that the base data take in the speed and all the curve points set above.
  pump.CopyBaseDataFromRunningData();
}

void BuildNetworkWithClosedPipes(TNetwork& network) {
  const TTankLoopIds ids = BuildTankLoopNetwork(network);
  // The 3 is the third pipe added, J3 to J4 of 40 m, which holds only if the network was empty
  // before. Closing it opens the ring: the end pressure is then reached through J5, and J3 is a
  // dead end.
  network.RemoveNodeLinkAddClosedPipeLink(3);
  TNetworkBuilder(network).ClosedPipe(ids.J3, ids.End, 80.0);
}

// Each used pipe must have exactly one link over both tables together, and each link must name a
// used pipe and used nodes. All problems are gathered rather than stopping at the first; why may
// be null, and is set to an empty text when nothing is wrong.
bool LinkInvariantHolds(const TNetwork& network, std::string* why) {
  std::string problem;
  std::map<int, int> linksOfPipe;
  auto scan = [&](const char* table, auto get, int count) {
    for (int i = 1; i <= count; ++i) {
      const TNodeLink link = get(i);
      // Counted over both scans, so a pipe that is both open and closed reaches 2 and is reported
      // below. A link to a free pipe has to be caught here, since the later loop skips free slots.
      ++linksOfPipe[link.PipeId];
      if (!network.PipeSet.IsPipeUsed(link.PipeId)) {
        problem += std::string(table) + " link " + std::to_string(i) + " names free pipe " +
                   std::to_string(link.PipeId) + "; ";
      }
      if (!network.NodeSet.IsNodeUsed(link.FromNodeId) || !network.NodeSet.IsNodeUsed(link.ToNodeId)) {
        problem += std::string(table) + " link " + std::to_string(i) + " names a free node; ";
      }
    }
  };
  scan(
      "open", [&](int i) { return network.GetNodeLink(i); }, network.pNodeLinksCount());
  scan(
      "closed", [&](int i) { return network.GetNodeLinkClosedPipe(i); }, network.pNodeLinksClosedPipeCount());
  int used = 0;
  // Goes over every slot, not just the first GetPipeCount() ids, because used ids can have gaps
  // between them.
  for (int id = 1; id <= kMaxPipes; ++id) {
    if (!network.PipeSet.IsPipeUsed(id)) continue;
    ++used;
    const auto it = linksOfPipe.find(id);
    const int links = it == linksOfPipe.end() ? 0 : it->second;
    if (links != 1) problem += "pipe " + std::to_string(id) + " has " + std::to_string(links) + " links; ";
  }
  if (used != network.GetPipeCount()) problem += "pipe count differs from the used slots; ";
  if (why != nullptr) *why = problem;
  return problem.empty();
}

// The ids come in the order of the link table, which need not be the order of the ids.
std::vector<int> OpenPipeIds(const TNetwork& network) {
  std::vector<int> ids;
  for (int i = 1; i <= network.pNodeLinksCount(); ++i) ids.push_back(network.GetNodeLink(i).PipeId);
  return ids;
}

std::vector<int> ClosedPipeIds(const TNetwork& network) {
  std::vector<int> ids;
  for (int i = 1; i <= network.pNodeLinksClosedPipeCount(); ++i) ids.push_back(network.GetNodeLinkClosedPipe(i).PipeId);
  return ids;
}

std::vector<TNodeLink> OpenLinks(const TNetwork& network) {
  std::vector<TNodeLink> links;
  for (int i = 1; i <= network.pNodeLinksCount(); ++i) links.push_back(network.GetNodeLink(i));
  return links;
}

std::vector<TNodeLink> ClosedLinks(const TNetwork& network) {
  std::vector<TNodeLink> links;
  for (int i = 1; i <= network.pNodeLinksClosedPipeCount(); ++i) links.push_back(network.GetNodeLinkClosedPipe(i));
  return links;
}

// The flow type is set to volume flow, so a flow valve takes its setting from FlowControl_m3s. The
// setting itself is left to the caller, through the returned reference.
TFlowControl& AddValve(TPipe& pipe, TControlType type, double positionPercentAlongPipe) {
  pipe.FlowControlCount = 1;
  pipe.FlowControlUseInCalc = true;
  pipe.FlowControlPositionPercentageAlongPipe = positionPercentAlongPipe;
  pipe.FlowControl.ControlType = type;
  pipe.FlowControl.FlowControlFlowType = TFlowType::VolumeFlow;
  return pipe.FlowControl;
}

// Only the running impeller is out of range: 0.999 m against a maximum of 0.219 m. The base
// diameter of 0.2 m lies within the limits and the running speed equals the base speed, so a
// refusal can be put down to the diameter alone.
void RunBeyondItsImpellerRange(TPump& pump) {
  pump.Name = "P-101";
  pump.PumpType = TPumpType::PumpFixedSpeed;
  pump.BaseDataSpeed_rpm = pump.Speed_rpm = 2900;
  pump.BaseDataImpellerDiameter_m = 0.2;
  pump.PumpImpellerDiameterMin_m = 0.16;
  pump.PumpImpellerDiameterMax_m = 0.219;
  pump.ImpellerDiameter_m = 0.999;
}

// Two branches run from J2 to the end pressure: one with an FCV, a PRV and a BPV in series, the
// other with a fixed-flow pump and an orifice. A closed pipe with its own FCV lies between them,
// from J3 to J9.
TFixedControlIds BuildFixedControlNetwork(TNetwork& network) {
  TNetworkBuilder b(network);
  TFixedControlIds ids;
  ids.Tank = b.Tank(100, 100, 0.5, 3.0, 10.0);
  ids.J2 = b.Joint(300, 100);
  ids.J3 = b.Joint(500, 100);
  ids.J4 = b.Joint(700, 100);
  ids.J5 = b.Joint(900, 100);
  ids.J6 = b.Joint(1100, 100);
  ids.J7 = b.Joint(1300, 100);
  ids.J8 = b.Joint(300, 300);
  ids.J9 = b.Joint(500, 300);
  ids.J10 = b.Joint(700, 300);
  ids.J11 = b.Joint(900, 300);
  ids.End = b.EndPressure(1500, 300, 1.0);
  const int p1 = b.Pipe(ids.Tank, ids.J2, 20.0);
  ids.Fcv = b.Pipe(ids.J2, ids.J3, 30.0);
  b.Pipe(ids.J3, ids.J4, 40.0);
  ids.Prv = b.Pipe(ids.J4, ids.J5, 10.0);
  b.Pipe(ids.J5, ids.J6, 50.0);
  ids.Bpv = b.Pipe(ids.J6, ids.J7, 10.0);
  b.Pipe(ids.J7, ids.End, 60.0);
  ids.Pump = b.Pipe(ids.J2, ids.J8, 5.0);
  b.Pipe(ids.J8, ids.J9, 30.0);
  b.Pipe(ids.J9, ids.J10, 30.0);
  ids.Orifice = b.Pipe(ids.J10, ids.J11, 5.0);
  const int p12 = b.Pipe(ids.J11, ids.End, 30.0);
  ids.ClosedFcv = b.ClosedPipe(ids.J3, ids.J9, 25.0);
  // Needs the pipe ids to run on without gaps from the first to the last added; in an empty
  // network this names P1 to P13.
  for (int id = p1; id <= ids.ClosedFcv; ++id) network.GetPipe(id).SetName("P" + std::to_string(id));
  (void)p12;

  auto valve = [&](int pipeId, TControlType type) -> TFlowControl& {
    return AddValve(network.GetPipe(pipeId), type, 50.0);
  };
  valve(ids.Fcv, TControlType::FCV).FlowControl_m3s = 0.01;
  valve(ids.Prv, TControlType::PRV).RegulatedPressure_Bar_g = 2.0;
  valve(ids.Bpv, TControlType::BPV).RegulatedPressure_Bar_g = 1.5;
  valve(ids.ClosedFcv, TControlType::FCV).FlowControl_m3s = 0.02;

  TPipe& pumpPipe = network.GetPipe(ids.Pump);
  pumpPipe.PumpCount = 1;
  pumpPipe.PumpUseInCalc = true;
  pumpPipe.Pump->PumpType = TPumpType::PumpFixedFlow;
  pumpPipe.Pump->SetFlowRateDisplayUnit = unt_m3_sec;
  pumpPipe.Pump->SetFlowRate_m3s = 0.005;

  TPipe& orificePipe = network.GetPipe(ids.Orifice);
  orificePipe.ComponentPressureCount = 1;
  orificePipe.ComponentPressureUseInCalc = true;
  orificePipe.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  TOrifice& orifice = orificePipe.ComponentPressure->Orifice;
  orifice.AutoSize = true;
  orifice.AutoFlowType = TFlowType::MassFlow;
  orifice.AutoFlow_kgs = 2.0;
  orifice.PipeD1_m = 0.1;
  orifice.PipeD2_m = 0.1;
  orifice.D0_m = 0.05;
  // Follows the diameters because K0 is worked out from them; here the bore is half the pipe
  // diameter, 0.05 to 0.1 m.
  orifice.UpdatePipeInfoAndCalculateK0(0.1, 0.1);
  // Set directly and not through AddValve, so the valve count and use flag are not raised: the
  // pipe holds PRV settings without a valve being put on it.
  orificePipe.FlowControl.ControlType = TControlType::PRV;
  orificePipe.FlowControl.RegulatedPressure_Bar_g = 3.0;
  orificePipe.FlowControlPositionPercentageAlongPipe = 40.0;

  network.GetNode(ids.J2).JointDischarge_m3s = 0.002;
  network.GetNode(ids.J3).JointDemandUseFlowType = TFlowType::MassFlow;
  network.GetNode(ids.J3).JointSupply_kgs = 0.5;
  network.GetNode(ids.J5).JointDischarge_m3s = 0.001;
  const TFluid& water = network.ZoneFluid(1);
  // Must follow the demands above, each given in one kind of flow only. This fills in the other
  // kinds: 0.002 m3/s of water at J2 is about 2 kg/s, and 0.5 kg/s at J3 about 0.0005 m3/s.
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    network.GetNode(id).SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(
        water, network.ConfigOptions.Atmosphere_bar_a, network.ConfigOptions.GasFlowTemperaturePressureModel);
  }
  // The same for the valve and pump settings, so both calls must come after the last of these is
  // set; the FCV's 0.01 m3/s is about 10 kg/s of water.
  network.SetAllFlowControlEquivalentMassFlowRates();
  network.SetAllPumpAtSetFlowRateEquivalentMassFlowRates();
  return ids;
}

namespace {

// Seventeen significant digits are enough to tell any two different doubles apart, so a change in
// the last bit still shows in the text.
std::string Real(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Each link reads from>to:pipe, so pipe 7 from node 2 to node 5 gives " 2>5:7". A reversed pipe or
// a changed table order therefore alters the text.
std::string LinksText(const std::vector<TNodeLink>& links) {
  std::string text;
  for (const TNodeLink& link : links) {
    text +=
        " " + std::to_string(link.FromNodeId) + ">" + std::to_string(link.ToNodeId) + ":" + std::to_string(link.PipeId);
  }
  return text;
}

}  // namespace

// Meant for comparing two states as strings, for example before and after a change that should
// leave no trace. Only what is written here is compared: lengths, bores and elevations, for
// instance, are not.
std::string NetworkStateText(const TNetwork& network) {
  std::string text = "open:" + LinksText(OpenLinks(network)) + "\n";
  text += "closed:" + LinksText(ClosedLinks(network)) + "\n";
  text += "solve tables: valves " + std::to_string(network.NodeLinksFlowControlCount) + ", pumps " +
          std::to_string(network.NodeLinksPumpAtSetFlowRateCount) + ", backflow " +
          std::to_string(network.NodeLinksPreventBackflowCount) + "\n";
  text += "nodes " + std::to_string(network.GetNodeCount()) + ", free:";
  // The free list is written in its own order, so two networks with the same items but different
  // free slots at the head differ. Eight entries at most keep the text short.
  for (int id = network.NodeSet.pFreeListNodeId(), k = 0; id > 0 && k < 8;
       id = network.NodeSet.GetNextNodeIdOnFreeList(id), ++k) {
    text += " " + std::to_string(id);
  }
  text += "\npipes " + std::to_string(network.GetPipeCount()) + ", free:";
  for (int id = network.PipeSet.pFreeListPipeId(), k = 0; id > 0 && k < 8;
       id = network.PipeSet.GetNextPipeId(id), ++k) {
    text += " " + std::to_string(id);
  }
  text += "\n";
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    const TNode& node = network.GetNode(id);
    text +=
        "node " + std::to_string(id) + " " + node.Name + " type " + std::to_string(static_cast<int>(node.NodeType)) +
        " surface " + Real(node.Surface_Pressure_Bar_g) + " level " + Real(node.LiquidLevel_m) + " kind " +
        std::to_string(static_cast<int>(node.JointDemandUseFlowType)) + " supply " + Real(node.JointSupply_m3s) + " " +
        Real(node.JointSupply_kgs) + " " + Real(node.JointSupply_SCMH) + " discharge " + Real(node.JointDischarge_m3s) +
        " " + Real(node.JointDischarge_kgs) + " " + Real(node.JointDischarge_SCMH) + "\n";
  }
  for (int id = 1; id <= kMaxPipes; ++id) {
    if (!network.PipeSet.IsPipeUsed(id)) continue;
    const TPipe& pipe = network.GetPipe(id);
    const TFlowControl& valve = pipe.FlowControl;
    text += "pipe " + std::to_string(id) + " " + pipe.Name + " valve " + std::to_string(pipe.FlowControlCount) +
            (pipe.FlowControlUseInCalc ? " in" : " out") + " at " + Real(pipe.FlowControlPositionPercentageAlongPipe) +
            " type " + std::to_string(static_cast<int>(valve.ControlType)) + " kind " +
            std::to_string(static_cast<int>(valve.FlowControlFlowType)) + " set " + Real(valve.FlowControl_m3s) + " " +
            Real(valve.FlowControl_kgs) + " " + Real(valve.FlowControl_SCMH) + " " +
            Real(valve.RegulatedPressure_Bar_g) + "; component " + std::to_string(pipe.ComponentPressureCount) +
            (pipe.ComponentPressureUseInCalc ? " in" : " out") + (pipe.ComponentPressure.IsMade() ? " made" : "");
    // The component, like the pump below, is read only once made; a pipe without one gets a
    // shorter line, so making one shows up as a difference too.
    if (pipe.ComponentPressure.IsMade()) {
      const TOrifice& orifice = pipe.ComponentPressure->Orifice;
      text += " type " + std::to_string(static_cast<int>(pipe.ComponentPressure->PressureType)) + " orifice " +
              (orifice.AutoSize ? "auto " : "fixed ") + Real(orifice.AutoFlow_kgs) + " bore " + Real(orifice.D0_m) +
              " K0 " + Real(orifice.K0);
    }
    text += "; pump " + std::to_string(pipe.PumpCount) + (pipe.PumpUseInCalc ? " in" : " out");
    if (pipe.Pump.IsMade()) {
      text += " type " + std::to_string(static_cast<int>(pipe.Pump->PumpType)) + " set " +
              Real(pipe.Pump->SetFlowRate_m3s) + " " + Real(pipe.Pump->SetFlowRate_kgs);
    }
    text += "\n";
  }
  return text;
}

// Messages on single items come first, then at most one from the check of the whole network. An
// empty list means that neither check refused; the pipe and node ids are dropped.
std::vector<std::string> RefusalsBeforeASolve(const TNetwork& network) {
  std::vector<std::string> found;
  CheckItemValues(network, [&](int, int, const std::string& message) { found.push_back(message); });
  bool ok = true;
  std::string message;
  int pipeId = 0;
  int nodeId = 0;
  network.IsNetworkOkToCalculate(ok, message, pipeId, nodeId);
  if (!ok) found.push_back(message);
  return found;
}

// Sets only the flag and leaves the pressures as they are, so a test can go on as if each node had
// been given one.
void MarkAllNodePressuresSet(TNetwork& network) {
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id))
    network.GetNode(id).IsPressureSet = true;
}

}  // namespace corvane::testing
