#include "support/grid_network.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "support/network_builder.h"

namespace corvane::testing {
namespace {

struct TPlannedPipe {
  int From;  // indexes into the planned nodes
  int To;
  double Length_m;
  double Diameter_m;
};

struct TPlannedNode {
  TNodeType Type;
  int x;
  int y;
};

constexpr double kBores_m[] = {0.0125, 0.025, 0.05, 0.08, 0.1, 0.15, 0.2, 0.3};

// Adds the planned nodes and pipes, in random order when asked, so that ids
// and the link table order follow the plan or the shuffle.
int AddPlanned(TNetwork& network, const std::vector<TPlannedNode>& nodes, std::vector<TPlannedPipe> pipes, bool shuffle,
               std::mt19937& random) {
  TNetworkBuilder b(network);
  std::vector<int> order(nodes.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  if (shuffle) {
    std::shuffle(order.begin(), order.end(), random);
    std::shuffle(pipes.begin(), pipes.end(), random);
  }
  std::vector<int> ids(nodes.size(), 0);
  for (const int i : order) {
    const TPlannedNode& node = nodes[static_cast<std::size_t>(i)];
    switch (node.Type) {
      case TNodeType::Tank:
        ids[static_cast<std::size_t>(i)] = b.Tank(node.x, node.y, 0.5, 2.0, 20.0);
        break;
      case TNodeType::EndPressure:
        ids[static_cast<std::size_t>(i)] = b.EndPressure(node.x, node.y, 0.2);
        break;
      default:
        ids[static_cast<std::size_t>(i)] = b.Joint(node.x, node.y);
        break;
    }
  }
  for (const TPlannedPipe& p : pipes) {
    b.Pipe(ids[static_cast<std::size_t>(p.From)], ids[static_cast<std::size_t>(p.To)], p.Length_m, p.Diameter_m);
  }
  return static_cast<int>(pipes.size());
}

}  // namespace

int BuildGridNetwork(TNetwork& network, const TGridNetworkOptions& options) {
  std::mt19937 random(options.Seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random)); };
  auto sized = [&](int from, int to) {
    TPlannedPipe p{from, to, 10.0, 0.1};
    if (options.RandomSizes) {
      p.Length_m = 1.0 + 0.5 * pick(999);
      p.Diameter_m = kBores_m[pick(static_cast<int>(std::size(kBores_m)))];
      while (p.Diameter_m < options.MinDiameter_m) p.Diameter_m = kBores_m[pick(static_cast<int>(std::size(kBores_m)))];
    }
    if (options.RandomDirections && pick(2) == 1) std::swap(p.From, p.To);
    return p;
  };

  std::vector<TPlannedNode> nodes;
  auto joint = [&](int r, int c) { return r * options.Columns + c; };
  for (int r = 0; r < options.Rows; ++r) {
    for (int c = 0; c < options.Columns; ++c) nodes.push_back({TNodeType::Joint, 1000 + 400 * c, 1000 + 400 * r});
  }
  std::vector<TPlannedPipe> pipes;
  for (int r = 0; r < options.Rows; ++r) {
    for (int c = 0; c < options.Columns; ++c) {
      if (c + 1 < options.Columns && unit(random) >= options.LeftOutFraction) {
        pipes.push_back(sized(joint(r, c), joint(r, c + 1)));
      }
      if (r + 1 < options.Rows && unit(random) >= options.LeftOutFraction) {
        pipes.push_back(sized(joint(r, c), joint(r + 1, c)));
      }
    }
  }
  std::set<std::pair<int, int>> diagonalCells;
  while (static_cast<int>(diagonalCells.size()) < options.Diagonals && options.Rows > 1 && options.Columns > 1 &&
         static_cast<int>(diagonalCells.size()) < (options.Rows - 1) * (options.Columns - 1)) {
    const int r = pick(options.Rows - 1);
    const int c = pick(options.Columns - 1);
    if (diagonalCells.insert({r, c}).second) pipes.push_back(sized(joint(r, c), joint(r + 1, c + 1)));
  }
  auto edgeRow = [&](int i, int count) { return count <= 1 ? options.Rows / 2 : i * (options.Rows - 1) / (count - 1); };
  for (int i = 0; i < options.Tanks; ++i) {
    const int r = edgeRow(i, options.Tanks);
    nodes.push_back({TNodeType::Tank, 600, 1000 + 400 * r});
    pipes.push_back(sized(static_cast<int>(nodes.size()) - 1, joint(r, 0)));
  }
  for (int i = 0; i < options.EndPressures; ++i) {
    const int r = edgeRow(i, options.EndPressures);
    nodes.push_back({TNodeType::EndPressure, 1000 + 400 * options.Columns, 1000 + 400 * r});
    pipes.push_back(sized(joint(r, options.Columns - 1), static_cast<int>(nodes.size()) - 1));
  }
  const int added = AddPlanned(network, nodes, std::move(pipes), options.ShuffleIds, random);
  if (options.JointDischarge_m3s != 0) {
    for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
      TNode& node = network.GetNode(id);
      if (node.NodeType == TNodeType::Joint) node.JointDischarge_m3s = options.JointDischarge_m3s;
    }
  }
  return added;
}

TGridNetworkOptions CapacityGridOptions(std::uint32_t Seed) {
  TGridNetworkOptions options;
  options.Rows = 22;
  options.Columns = 23;
  options.Tanks = 4;
  options.EndPressures = 4;
  options.Diagonals = 25;
  options.Seed = Seed;
  return options;
}

TGridNetworkOptions SolveGridOptions(int Pipes, std::uint32_t Seed) {
  // Rows x columns of joints, diagonals, tanks and end pressures:
  // 7 x 7 has 84 grid pipes, + 12 + 2 + 2 = 100; 12 x 12 has 264, + 32 + 2 + 2 = 300.
  struct TShape {
    int Pipes, Rows, Columns, Diagonals, References;
  };
  constexpr TShape kShapes[] = {{100, 7, 7, 12, 2}, {300, 12, 12, 32, 2}};
  TGridNetworkOptions options = CapacityGridOptions(Seed);
  for (const TShape& shape : kShapes) {
    if (shape.Pipes != Pipes) continue;
    options.Rows = shape.Rows;
    options.Columns = shape.Columns;
    options.Diagonals = shape.Diagonals;
    options.Tanks = shape.References;
    options.EndPressures = shape.References;
  }
  options.JointDischarge_m3s = 0.0002;
  options.MinDiameter_m = 0.05;
  return options;
}

int BuildMeshNetwork(TNetwork& network, const TMeshNetworkOptions& options) {
  std::mt19937 random(options.Seed);
  std::uniform_int_distribution<int> coordinate(0, 20000);
  auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random)); };
  std::vector<TPlannedNode> nodes;
  for (int i = 0; i < options.Joints; ++i) nodes.push_back({TNodeType::Joint, coordinate(random), coordinate(random)});
  std::set<std::pair<int, int>> joined;
  std::vector<TPlannedPipe> pipes;
  auto join = [&](int a, int b) {
    if (a == b || !joined.insert({std::min(a, b), std::max(a, b)}).second) return;
    const double dx = nodes[static_cast<std::size_t>(a)].x - nodes[static_cast<std::size_t>(b)].x;
    const double dy = nodes[static_cast<std::size_t>(a)].y - nodes[static_cast<std::size_t>(b)].y;
    TPlannedPipe p{a, b, std::max(1.0, std::round(std::hypot(dx, dy) / 10.0) / 2.0),
                   kBores_m[pick(static_cast<int>(std::size(kBores_m)))]};
    if (options.RandomDirections && pick(2) == 1) std::swap(p.From, p.To);
    pipes.push_back(p);
  };
  for (int a = 0; a < options.Joints; ++a) {
    std::vector<std::pair<double, int>> byDistance;
    for (int b = 0; b < options.Joints; ++b) {
      if (b == a) continue;
      const double dx = nodes[static_cast<std::size_t>(a)].x - nodes[static_cast<std::size_t>(b)].x;
      const double dy = nodes[static_cast<std::size_t>(a)].y - nodes[static_cast<std::size_t>(b)].y;
      byDistance.emplace_back(dx * dx + dy * dy, b);
    }
    std::sort(byDistance.begin(), byDistance.end());
    for (int k = 0; k < options.Neighbours && k < static_cast<int>(byDistance.size()); ++k) {
      join(a, byDistance[static_cast<std::size_t>(k)].second);
    }
  }
  for (int i = 0; i < options.Tanks + options.EndPressures; ++i) {
    const bool tank = i < options.Tanks;
    const int target = pick(options.Joints);
    nodes.push_back({tank ? TNodeType::Tank : TNodeType::EndPressure, coordinate(random), coordinate(random)});
    const int self = static_cast<int>(nodes.size()) - 1;
    pipes.push_back({tank ? self : target, tank ? target : self, 5.0 + pick(200), 0.1});
  }
  return AddPlanned(network, nodes, std::move(pipes), false, random);
}

void MakeGasNetwork(TNetwork& network, double TankPressure_bar_g, double EndPressure_bar_g) {
  TNetworkBuilder(network).SetFluid(1, NaturalGas());
  int left = 0;
  int right = 0;
  bool first = true;
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    const int x = network.GetNode(id).x;
    left = first ? x : std::min(left, x);
    right = first ? x : std::max(right, x);
    first = false;
  }
  const double span = right > left ? right - left : 1;
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    TNode& node = network.GetNode(id);
    node.Elevation_m = 0;
    node.LiquidLevel_m = 0;
    if (node.NodeType == TNodeType::Tank) node.Surface_Pressure_Bar_g = TankPressure_bar_g;
    if (node.NodeType == TNodeType::EndPressure) node.Surface_Pressure_Bar_g = EndPressure_bar_g;
    node.Pressure_Bar_g = node.NodeType == TNodeType::Joint
                              ? TankPressure_bar_g - (TankPressure_bar_g - EndPressure_bar_g) * (node.x - left) / span
                              : node.Surface_Pressure_Bar_g;
  }
  const double density = network.ZoneFluid(1).density_kgs_m3;
  for (int k = 1; k <= network.pNodeLinksCount(); ++k) {
    const TNodeLink link = network.GetNodeLink(k);
    TPipe& pipe = network.GetPipe(link.PipeId);
    pipe.FluidZoneIndex = 1;
    pipe.FlowUncompressed_m3s = 0.05 / density;
    pipe.FlowGuessUncompressed_m3s = pipe.FlowUncompressed_m3s;
    network.RecalculatePipe(link.PipeId, link);
  }
}

}  // namespace corvane::testing

namespace corvane::testing {

int BuildLatticeNetwork(TNetwork& network, std::uint32_t Seed) {
  constexpr int kPipes = 1000;
  constexpr int kTanks = 3;
  std::mt19937 random(Seed);
  auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random)); };
  const int columns = 25 + pick(8);
  const int rows = 21 + pick(5);
  auto joint = [&](int r, int c) { return r * columns + c; };
  std::vector<TPlannedNode> nodes;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) nodes.push_back({TNodeType::Joint, 1000 + 400 * c, 1000 + 400 * r});
  }
  std::vector<std::pair<int, int>> lattice;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (c + 1 < columns) lattice.emplace_back(joint(r, c), joint(r, c + 1));
      if (r + 1 < rows) lattice.emplace_back(joint(r, c), joint(r + 1, c));
    }
  }
  // Leaves out random lattice pipes while every joint stays joined to every
  // other one through the pipes kept.
  std::vector<bool> kept(lattice.size(), true);
  auto allJoined = [&] {
    std::vector<int> parent(nodes.size());
    for (std::size_t i = 0; i < parent.size(); ++i) parent[i] = static_cast<int>(i);
    auto find = [&](int x) {
      while (parent[static_cast<std::size_t>(x)] != x)
        x = parent[static_cast<std::size_t>(x)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(x)])];
      return x;
    };
    int sections = static_cast<int>(nodes.size());
    for (std::size_t i = 0; i < lattice.size(); ++i) {
      if (!kept[i]) continue;
      const int a = find(lattice[i].first);
      const int b = find(lattice[i].second);
      if (a != b) {
        parent[static_cast<std::size_t>(a)] = b;
        --sections;
      }
    }
    return sections == 1;
  };
  int remaining = static_cast<int>(lattice.size());
  while (remaining + kTanks > kPipes) {
    const auto i = static_cast<std::size_t>(pick(static_cast<int>(lattice.size())));
    if (!kept[i]) continue;
    kept[i] = false;
    if (allJoined()) {
      --remaining;
    } else {
      kept[i] = true;
    }
  }
  constexpr double kLatticeBores_m[] = {0.1, 0.15, 0.2, 0.25, 0.3};
  auto sized = [&](int from, int to) {
    TPlannedPipe p{from, to, 20.0 + 0.5 * pick(361),
                   kLatticeBores_m[pick(static_cast<int>(std::size(kLatticeBores_m)))]};
    if (pick(2) == 1) std::swap(p.From, p.To);
    return p;
  };
  std::vector<TPlannedPipe> pipes;
  for (std::size_t i = 0; i < lattice.size(); ++i) {
    if (kept[i]) pipes.push_back(sized(lattice[i].first, lattice[i].second));
  }
  for (int i = 0; i < kTanks; ++i) {
    const int r = i * (rows - 1) / (kTanks - 1);
    nodes.push_back({TNodeType::Tank, 600, 1000 + 400 * r});
    pipes.push_back({static_cast<int>(nodes.size()) - 1, joint(r, 0), 10.0, 0.3});
  }
  const int added = AddPlanned(network, nodes, std::move(pipes), false, random);
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    TNode& node = network.GetNode(id);
    if (node.NodeType == TNodeType::Joint) node.JointDischarge_m3s = 0.0002;
    if (node.NodeType == TNodeType::Tank) node.Surface_Pressure_Bar_g = 10.0;
  }
  return added;
}

}  // namespace corvane::testing
