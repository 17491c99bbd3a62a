/*
 * Builds small pipe networks for tests and checks how their links are stored. The builder wraps a
 * network owned by the caller and adds nodes first, since pipes are joined by the ids those calls
 * return. Ready-made networks (a tank loop, a gas line, a loop with closed pipes) are built on top
 * of it, and tests address their parts by id, so the order of the calls matters. The remaining
 * functions read the open and closed link tables back, either to check their consistency or to
 * list them.
 */
#include "network_builder.h"

#include <gtest/gtest.h>

#include <map>

namespace corvane::testing {

int TNetworkBuilder::Node(TNodeType type, int x, int y, double elevation_m, const std::string& name) {
  TNode node;
  node.SetType(type);
  node.x = x;
  node.y = y;
  node.Elevation_m = elevation_m;
  node.SetName(name);
  const int id = network_.AddNode(node);
  // EXPECT_GT records a failure without stopping, so a bad id is still returned and the caller
  // carries on with it.
  EXPECT_GT(id, 0);
  return id;
}

int TNetworkBuilder::Joint(int x, int y, double elevation_m, const std::string& name) {
  return Node(TNodeType::Joint, x, y, elevation_m, name);
}

int TNetworkBuilder::Tank(int x, int y, double surfacePressure_bar_g, double liquidLevel_m, double elevation_m) {
  const int id = Node(TNodeType::Tank, x, y, elevation_m);
  // The id is known only after the node is added, so the tank's own fields are set on the stored
  // node.
  network_.GetNode(id).Surface_Pressure_Bar_g = surfacePressure_bar_g;
  network_.GetNode(id).LiquidLevel_m = liquidLevel_m;
  return id;
}

int TNetworkBuilder::EndPressure(int x, int y, double pressure_bar_g, double elevation_m) {
  const int id = Node(TNodeType::EndPressure, x, y, elevation_m);
  // The fixed pressure goes into the same field that holds a tank's surface pressure.
  network_.GetNode(id).Surface_Pressure_Bar_g = pressure_bar_g;
  return id;
}

TPipe MakePipe(double length_m, double diameter_m, double roughness_m, int zone) {
  TPipe pipe;
  // Clear comes first so that the values assigned below it stand.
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

int TNetworkBuilder::ClosedPipe(int from, int to, double length_m, double diameter_m, double roughness_m,
                                int zone) {
  // Same pipe data as an open pipe, but linked through the closed table, which has its own count
  // and numbering.
  const int id = network_.AddClosedPipeLink(from, to, MakePipe(length_m, diameter_m, roughness_m, zone));
  EXPECT_GT(id, 0);
  return id;
}

void TNetworkBuilder::SetFluid(int zone, const TFluid& fluid) {
  network_.FluidZones[zone].Fluid.CopyFluid(fluid);
  // The count only grows: filling zone 1 after zone 2 leaves it at 2.
  if (network_.FluidZonesCount < zone) network_.FluidZonesCount = zone;
}

TFluid NaturalGas() {
  TFluid gas;
  gas.SetName("Natural Gas");
  gas.SetChemicalFormula("CH4");
  // 288.15 K is 15 °C. Together with 0 bar g it fixes the state the density below belongs to, and
  // the gas flow tests rely on it.
  gas.degrees_K = 288.15;
  gas.pressure_bar_g = 0;
  gas.density_kgs_m3 = 0.68;
  gas.centipoise = 0.011;
  // Kinematic from dynamic viscosity: cP divided by kg/m³, times 1000, gives cSt, here about
  // 16.18.
  gas.centistokes = 0.011 / 0.68 * 1000.0;
  gas.specificHeatRatio = 1.31;
  gas.vapourPressure_bar_a = 0;
  gas.FluidIsGas = true;
  return gas;
}

// Tank to J2, then the loop J2-J3-J4-J5, with the end pressure hanging off J4. Tests count on
// nodes 1 to 6 and pipes 1 to 6 in the order added here.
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

void BuildNetworkWithClosedPipes(TNetwork& network) {
  const TTankLoopIds ids = BuildTankLoopNetwork(network);
  // Pipe 3 is J3 to J4, the third one added. The closed pipe added next becomes number 7, leaving
  // 1, 2, 4, 5 and 6 open.
  network.RemoveNodeLinkAddClosedPipeLink(3);
  TNetworkBuilder(network).ClosedPipe(ids.J3, ids.End, 80.0);
}

// Problems are collected rather than stopping at the first, so a failing test can print them
// together.
bool LinkInvariantHolds(const TNetwork& network, std::string* why) {
  std::string problem;
  std::map<int, int> linksOfPipe;
  auto scan = [&](const char* table, auto get, int count) {
    for (int i = 1; i <= count; ++i) {
      const TNodeLink link = get(i);
      // One map serves both tables, so a pipe listed as open and closed counts two links and fails
      // below.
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
  scan("open", [&](int i) { return network.GetNodeLink(i); }, network.pNodeLinksCount());
  scan("closed", [&](int i) { return network.GetNodeLinkClosedPipe(i); }, network.pNodeLinksClosedPipeCount());
  int used = 0;
  // Walking the pipe slots, not the links, also finds a used pipe that no link names.
  for (int id = 1; id <= kMaxPipes; ++id) {
    if (!network.PipeSet.IsPipeUsed(id)) continue;
    ++used;
    const auto it = linksOfPipe.find(id);
    const int links = it == linksOfPipe.end() ? 0 : it->second;
    if (links != 1) problem += "pipe " + std::to_string(id) + " has " + std::to_string(links) + " links; ";
  }
  if (used != network.GetPipeCount()) problem += "pipe count differs from the used slots; ";
  // Written on success too, which clears text left from an earlier call.
  if (why != nullptr) *why = problem;
  return problem.empty();
}

// The ids come in link order, not sorted.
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

}  // namespace corvane::testing
