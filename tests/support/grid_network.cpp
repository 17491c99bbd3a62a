/*
 * Plans a network as lists of nodes and pipes, adds it through TNetworkBuilder, then sets
 * pressures, demands and devices on what was added. Each builder takes its choices from one
 * std::mt19937 started from a seed, so the same seed and options repeat the same network; a draw
 * added, dropped or moved changes those after it. Start the builders on an empty network, as
 * several of their later passes touch all the nodes found there. MakeGasNetwork instead converts a
 * network that is already built.
 */
#include "support/grid_network.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engineering/liquid_flow.h"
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
  // Holds the sequence in which nodes are added, while ids below stays indexed by place in the
  // plan, so pipes find their ends whatever the shuffle did. If planned node 5 is added first, its
  // new id still goes to ids[5].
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
        // A surface pressure of 0.5 bar g, 2 m of liquid and an elevation of 20 m. The grid and
        // lattice builders put their own surface pressure over the 0.5; a mesh keeps it.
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
  // Gives 0 to n - 1 with equal chance, so n must be at least 1.
  auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random)); };
  auto sized = [&](int from, int to) {
    TPlannedPipe p{from, to, 10.0, 0.1};
    // Lengths run from 1 m to 1 + 0.5 x 998 = 500 m in half-metre steps. The bore is drawn again
    // until it reaches MinDiameter_m: 0.05 refuses the two smallest bores, and a minimum above
    // 0.3, the widest, would never let the loop end.
    if (options.RandomSizes) {
      p.Length_m = 1.0 + 0.5 * pick(999);
      p.Diameter_m = kBores_m[pick(static_cast<int>(std::size(kBores_m)))];
      while (p.Diameter_m < options.MinDiameter_m) p.Diameter_m = kBores_m[pick(static_cast<int>(std::size(kBores_m)))];
    }
    if (options.RandomDirections && pick(2) == 1) std::swap(p.From, p.To);
    return p;
  };

  std::vector<TPlannedNode> nodes;
  // Matches the order in which the loop below adds joints, so the number is also the joint's place
  // in nodes: with 23 columns, row 2, column 5 is 51. Tanks and end pressures must therefore be
  // appended after all the joints.
  auto joint = [&](int r, int c) { return r * options.Columns + c; };
  for (int r = 0; r < options.Rows; ++r) {
    for (int c = 0; c < options.Columns; ++c) nodes.push_back({TNodeType::Joint, 1000 + 400 * c, 1000 + 400 * r});
  }
  std::vector<TPlannedPipe> pipes;
  for (int r = 0; r < options.Rows; ++r) {
    for (int c = 0; c < options.Columns; ++c) {
      // At the edge && stops before the draw, so only pipes that could exist use up a random
      // number. Nothing checks that the joints stay connected, so a high LeftOutFraction can split
      // the grid.
      if (c + 1 < options.Columns && unit(random) >= options.LeftOutFraction) {
        pipes.push_back(sized(joint(r, c), joint(r, c + 1)));
      }
      if (r + 1 < options.Rows && unit(random) >= options.LeftOutFraction) {
        pipes.push_back(sized(joint(r, c), joint(r + 1, c)));
      }
    }
  }
  std::set<std::pair<int, int>> diagonalCells;
  // Draws cells until enough different ones have a diagonal, the set refusing repeats. The last
  // condition stops once every cell has one; without it, asking for more than there are cells
  // would loop forever.
  while (static_cast<int>(diagonalCells.size()) < options.Diagonals && options.Rows > 1 && options.Columns > 1 &&
         static_cast<int>(diagonalCells.size()) < (options.Rows - 1) * (options.Columns - 1)) {
    const int r = pick(options.Rows - 1);
    const int c = pick(options.Columns - 1);
    if (diagonalCells.insert({r, c}).second) pipes.push_back(sized(joint(r, c), joint(r + 1, c + 1)));
  }
  // Spreads the rows evenly from first to last: 4 tanks on 22 rows stand at rows 0, 7, 14 and 21.
  // A single one goes to the middle row, which also avoids dividing by count - 1 = 0.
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
  for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
    TNode& node = network.GetNode(id);
    if (node.NodeType == TNodeType::Tank) node.Surface_Pressure_Bar_g = options.TankSurfacePressure_bar_g;
    if (node.NodeType == TNodeType::EndPressure) node.Surface_Pressure_Bar_g = options.EndPressure_bar_g;
  }
  if (options.JointDischarge_m3s != 0) {
    for (int id = network.GetNextNodeId(0); id > 0; id = network.GetNextNodeId(id)) {
      TNode& node = network.GetNode(id);
      if (node.NodeType == TNodeType::Joint) node.JointDischarge_m3s = options.JointDischarge_m3s;
    }
  }
  return added;
}

// 22 x 23 joints have 22 x 22 + 21 x 23 = 967 grid pipes; 25 diagonals and 8 lines to tanks and
// end pressures make 1000 when none is left out.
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
  // A pipe count that is not in the table, 1000 included, keeps this shape of 1000 pipes; it is
  // not scaled to the count asked for.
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
  if (Pipes == 1000) {
    // The draw-off of the 514 joints needs the heads of pressurised tanks
    // and end pressures: every joint then lies between 3.6 and 4.5 bar g.
    options.TankSurfacePressure_bar_g = 7.5;
    options.EndPressure_bar_g = 4.0;
  }
  return options;
}

// Scatters joints at random and pipes each to its nearest neighbours, so pipes may cross and the
// mesh may fall into separate groups. With tanks or end pressures to place, Joints must be at
// least 1, as each picks a joint to connect to.
int BuildMeshNetwork(TNetwork& network, const TMeshNetworkOptions& options) {
  std::mt19937 random(options.Seed);
  std::uniform_int_distribution<int> coordinate(0, 20000);
  auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random)); };
  std::vector<TPlannedNode> nodes;
  for (int i = 0; i < options.Joints; ++i) nodes.push_back({TNodeType::Joint, coordinate(random), coordinate(random)});
  std::set<std::pair<int, int>> joined;
  std::vector<TPlannedPipe> pipes;
  // Refuses a pipe from a joint to itself and a second one between the same two joints. The key
  // puts the lower index first, so 7 to 3 and 3 to 7 are both (3, 7).
  auto join = [&](int a, int b) {
    if (a == b || !joined.insert({std::min(a, b), std::max(a, b)}).second) return;
    const double dx = nodes[static_cast<std::size_t>(a)].x - nodes[static_cast<std::size_t>(b)].x;
    const double dy = nodes[static_cast<std::size_t>(a)].y - nodes[static_cast<std::size_t>(b)].y;
    // Lengths follow the drawing at 20 units to the metre, rounded to half metres and never below
    // 1 m: joints 1234 units apart give 123.4, rounded to 123, halved to 61.5 m.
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
      // Squared distances sort in the same order as distances. Equal ones fall back on the lower
      // index, so the choice of neighbours is fixed by the coordinates.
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
    // Tank lines run into the mesh and end pressure lines out of it, each 5 to 204 m long. Several
    // may meet at one joint.
    pipes.push_back({tank ? self : target, tank ? target : self, 5.0 + pick(200), 0.1});
  }
  return AddPlanned(network, nodes, std::move(pipes), false, random);
}

// Sets elevations and liquid levels to 0, which leaves pressure alone to drive the gas. Joints
// start on a straight line by x between the two pressures: with 10 and 6 bar g, a joint a quarter
// of the way across starts at 10 - 4 x 0.25 = 9 bar g.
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
  // When all nodes share one x, a span of 1 avoids dividing by 0, and the joints all get the tank
  // pressure.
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
  // Read after SetFluid, so it is the gas's density. Every pipe starts from the same 0.05 kg/s,
  // which at 0.8 kg/m³ would be 0.0625 m³/s. RecalculatePipe comes last, once zone and flows are
  // in place.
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

const std::vector<TGeneratedCase>& LoopTestCases() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The values are name, mesh, A, B, tanks, end pressures, diagonals, fraction left out,
  // shuffle, random sizes and seed.
  static const std::vector<TGeneratedCase> cases = {
      {"grid8x8", false, 8, 8, 2, 2, 5, 0.0, false, true, 1},
      {"grid8x9shuffled", false, 8, 9, 1, 3, 0, 0.0, true, true, 2},
      {"grid10x10", false, 10, 10, 2, 2, 10, 0.0, false, true, 3},
      {"grid9x10overControlled", false, 9, 10, 2, 2, 0, 0.44, false, true, 19},
      {"grid12x12equal", false, 12, 12, 3, 3, 0, 0.0, false, false, 5},
      {"grid12x13cutShuffled", false, 12, 13, 1, 2, 8, 0.45, true, true, 6},
      {"grid14x14", false, 14, 14, 2, 3, 14, 0.05, true, true, 7},
      {"grid6x30", false, 6, 30, 2, 2, 3, 0.1, false, true, 8},
      {"grid9x9noTank", false, 9, 9, 0, 2, 2, 0.0, false, true, 9},
      {"grid11x11manyTanks", false, 11, 11, 6, 6, 0, 0.0, true, false, 10},
      {"mesh60", true, 60, 3, 2, 2, 0, 0.0, false, true, 11},
      {"mesh90", true, 90, 2, 3, 1, 0, 0.0, false, true, 12},
      {"mesh120", true, 120, 3, 1, 3, 0, 0.0, false, true, 13},
      {"mesh80overControlled", true, 80, 1, 3, 2, 0, 0.0, false, true, 5},
      {"mesh100dense", true, 100, 4, 2, 2, 0, 0.0, false, true, 15},
  };
  return cases;
}

// A and B are rows and columns for a grid, but joints and neighbours for a mesh: "mesh60" has 60
// joints, each joined to its 3 nearest. A mesh ignores the diagonals, left-out, shuffle and
// random-size values, so changing those in its row has no effect.
void BuildGeneratedCase(TNetwork& network, const TGeneratedCase& c) {
  if (c.Mesh) {
    TMeshNetworkOptions o;
    o.Joints = c.A;
    o.Neighbours = c.B;
    o.Tanks = c.Tanks;
    o.EndPressures = c.EndPressures;
    o.Seed = c.Seed;
    BuildMeshNetwork(network, o);
    return;
  }
  TGridNetworkOptions o;
  o.Rows = c.A;
  o.Columns = c.B;
  o.Tanks = c.Tanks;
  o.EndPressures = c.EndPressures;
  o.Diagonals = c.Diagonals;
  o.LeftOutFraction = c.LeftOut;
  o.ShuffleIds = c.Shuffle;
  o.RandomSizes = c.RandomSizes;
  o.Seed = c.Seed;
  BuildGridNetwork(network, o);
}

}  // namespace corvane::testing

namespace corvane::testing {

namespace {

// The lattice of BuildLatticeNetwork on the seed's generator, once its size
// is known.
int BuildLatticeOfSize(TNetwork& network, std::mt19937& random, int rows, int columns) {
  // Rows x columns must not exceed 998: n joined joints need at least n - 1 pipes, and the removal
  // below ends only when 997 remain beside the 3 tank lines. A lattice with fewer pipes than that
  // loses none and gives a smaller network.
  constexpr int kPipes = 1000;
  constexpr int kTanks = 3;
  auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random)); };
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
  // Works out the sections afresh from the kept pipes on each call. It has to run before the tanks
  // enter nodes: a tank without its line would count as one more section, and every removal would
  // be refused.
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
  // Takes out one pipe at a time and puts it back if the lattice came apart. A pipe put back stays
  // needed, as later removals open no new way round, so drawing it again only costs time. A 21 x
  // 25 lattice has 1004 pipes, so 7 go.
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
    // Braced values are evaluated left to right, so the length, 20 to 200 m in half-metre steps,
    // is drawn before the bore.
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
    // First, middle and last row: 0, 10 and 20 of 21. These lines bypass sized, so they use no
    // draws and always run from the tank.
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

}  // namespace

int BuildLatticeNetwork(TNetwork& network, std::uint32_t Seed) {
  std::mt19937 random(Seed);
  auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random)); };
  // Columns come to 25 to 32 and rows to 21 to 25, at most 800 joints, well within the limit of
  // 998. Exchanging these two lines would change what a seed builds.
  const int columns = 25 + pick(8);
  const int rows = 21 + pick(5);
  return BuildLatticeOfSize(network, random, rows, columns);
}

// Draws no size, so the generator goes straight to the choice of pipes. A seed therefore need not
// repeat the network of the overload above, even at the same size.
int BuildLatticeNetwork(TNetwork& network, std::uint32_t Seed, int Rows, int Columns) {
  std::mt19937 random(Seed);
  return BuildLatticeOfSize(network, random, Rows, Columns);
}

}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// The sections of a set of nodes joined by edges (union by index, path halving).
class TSections {
 public:
  // Each node starts as its own root, so the count starts at the number of nodes and drops by 1
  // with each Join that merges two sections.
  explicit TSections(int nodes) : parent_(static_cast<std::size_t>(nodes)), count_(nodes) {
    for (std::size_t i = 0; i < parent_.size(); ++i) parent_[i] = static_cast<int>(i);
  }
  // Two nodes are in one section when their roots are equal. A Join can change a root, so don't
  // keep one across it.
  int Find(int x) {
    while (parent_[static_cast<std::size_t>(x)] != x) {
      parent_[static_cast<std::size_t>(x)] = parent_[static_cast<std::size_t>(parent_[static_cast<std::size_t>(x)])];
      x = parent_[static_cast<std::size_t>(x)];
    }
    return x;
  }
  void Join(int a, int b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return;
    parent_[static_cast<std::size_t>(a)] = b;
    --count_;
  }
  int Count() const { return count_; }

 private:
  std::vector<int> parent_;
  int count_;
};

constexpr double kLatticeDensity_kgm3 = 998.0;  // the water of zone 1
// Grades (m above the datum) of the supply tanks, of the tanks that feed
// through a PRV or an FCV, of a pressure zone fed through PRVs, and the
// depth of a BPV's setting below the grade around it.
constexpr double kSupplyGrade_m = 80.0;
// Puts these tanks at 80 + 20 = 100 m, which leaves their valve 20 m to take off above the supply
// grade.
constexpr double kHighTankRise_m = 20.0;
// The zone's grade is 80 - 25 = 55 m.
constexpr double kZoneDrop_m = 25.0;
// Puts the pump's tank at 70 m, so it must lift 10 m to reach the supply grade; its curve below
// gives 0.06 m³/s at that head.
constexpr double kPumpTankDrop_m = 10.0;
constexpr double kBackPressureDrop_m = 5.0;
// The tank behind a BPV stands this far below the valve's setting: 75 - 10 = 65 m, or 50 - 10 = 40
// m in a zoned lattice.
constexpr double kSinkDrop_m = 10.0;

// Metres of water to bar: 10 m is about 0.98 bar.
double BarOfHead(double head_m) { return head_m * kLatticeDensity_kgm3 * kGravity_ms2 / 1e5; }

}  // namespace

// Settles the devices and their lines first, because their pipes come out of the pipe budget
// before the lattice is sized. Nothing enters the network until the whole layout is chosen. The
// result is the network's pipe count, which can exceed the number asked for if the removal of
// pipes runs out of attempts.
int BuildDeviceLatticeNetwork(TNetwork& network, const TDeviceLatticeOptions& options) {
  std::mt19937 random(options.Seed);
  auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random)); };
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };

  // What the network carries.
  enum class TValve { Prv, ZonePrv, Fcv, Bpv };
  TValve oneValve = TValve::Prv;
  if (options.Devices == TLatticeDevices::OneValve) {
    // Prv is listed twice, so it comes up two times in five.
    constexpr TValve kValves[] = {TValve::Prv, TValve::Prv, TValve::ZonePrv, TValve::Fcv, TValve::Bpv};
    oneValve = kValves[pick(static_cast<int>(std::size(kValves)))];
  }
  const bool one = options.Devices == TLatticeDevices::OneValve;
  const bool several = options.Devices == TLatticeDevices::Several;
  const bool zoned = several || (one && oneValve == TValve::ZonePrv);
  const int zonePrvs = several ? 1 + pick(2) : (zoned ? 1 : 0);
  const bool tankPrv = one && oneValve == TValve::Prv;
  const bool fcv = several || (one && oneValve == TValve::Fcv);
  const bool bpv = several || (one && oneValve == TValve::Bpv);
  const bool pump = several;

  // The pipes besides the lattice's: a line from each tank, and a spur and
  // a valve line for a BPV. A PRV or BPV needs a stand-in pipe during a
  // solve, which the pipe pool must have room for.
  const int leftTanks = 1 + pick(2);
  const int otherTanks = 1 + pick(2);
  // Several devices with two tanks of each sort need 4 + 1 + 1 + 2 = 8 pipes. These terms must
  // agree with the pipes added for each line further down, or the total misses its mark.
  const int extraPipes = leftTanks + otherTanks + (tankPrv ? 1 : 0) + (fcv ? 1 : 0) + (pump ? 1 : 0) + (bpv ? 2 : 0);
  const int standIns = zonePrvs + (tankPrv ? 1 : 0) + (bpv ? 1 : 0);
  const int pipes = std::min(options.Pipes, kMaxPipes - standIns);
  const int target = pipes - extraPipes;

  // The lattice: about 1.55 pipes per joint, 1.2 times as wide as high, with
  // a tenth of its pipes or more to leave out.
  const double joints = pipes / 1.55;
  // For 60 pipes and one tank of each sort, 60 / 1.55 = 38.7 joints give 6 rows and 6 columns with
  // 60 lattice pipes. The target of 58 plus a spare 5 needs 63, so a seventh column is added: 71
  // pipes, of which 13 are left out.
  const int rows = std::max(4, static_cast<int>(std::lround(std::sqrt(joints / 1.2))));
  int columns = std::max(5, static_cast<int>(std::lround(joints / rows)));
  // A zoned lattice loses the whole column of pipes between its halves, one per row, except those
  // that carry a PRV.
  auto latticePipes = [&](int c) { return rows * (c - 1) + c * (rows - 1) - (zoned ? rows - zonePrvs : 0); };
  while (latticePipes(columns) < target + std::max(2, target / 10)) ++columns;
  const int zoneColumn = zoned ? columns / 2 : columns;  // first column of the zone
  auto joint = [&](int r, int c) { return r * columns + c; };

  // Elevations: a tilted surface with a gentle wave, 0 to 20 m.
  const double tiltX = uniform(-6, 6);
  const double tiltY = uniform(-6, 6);
  const double wave = uniform(0, 4);
  const double waveX = uniform(0.5, 2.5);
  const double waveY = uniform(0.5, 2.5);
  const double phase = uniform(0, 6.283);
  // Draws nothing, so a later call for the same joint repeats the height it was built with. At
  // least 4 rows and 5 columns keep the divisors above 0. The sum could reach from -6 to 26 m,
  // hence the clamp.
  auto elevation = [&](int r, int c) {
    const double x = static_cast<double>(c) / (columns - 1);
    const double y = static_cast<double>(r) / (rows - 1);
    const double z =
        10 + tiltX * (x - 0.5) * 2 + tiltY * (y - 0.5) * 2 + wave * std::sin(6.283 * (waveX * x + waveY * y) + phase);
    return std::clamp(std::round(z * 10) / 10, 0.0, 20.0);
  };

  // Tanks and device lines, each on its own edge row or column.
  std::vector<int> freeLeftRows;
  for (int r = 0; r < rows; ++r) freeLeftRows.push_back(r);
  std::shuffle(freeLeftRows.begin(), freeLeftRows.end(), random);
  std::vector<int> freeRightRows = freeLeftRows;
  std::shuffle(freeRightRows.begin(), freeRightRows.end(), random);
  std::vector<int> freeTopColumns;
  for (int c = 0; c < zoneColumn; ++c) freeTopColumns.push_back(c);
  std::shuffle(freeTopColumns.begin(), freeTopColumns.end(), random);
  // Hands out each row or column once, so no two lines on one edge share a joint. The list must
  // not be empty: the left edge needs at most 4 rows, and the top at most 2 columns before the
  // zone, which the smallest lattice just provides.
  auto take = [](std::vector<int>& from) {
    const int value = from.back();
    from.pop_back();
    return value;
  };

  struct TLine {
    int Row;
    int Column;        // the joint fed (or the spur's joint)
    bool Top = false;  // a tank above the top edge, else beside the left or right edge
    bool Right = false;
    double Grade_m = kSupplyGrade_m;
    enum { Supply, Prv, Fcv, Pump, Bpv } Kind = Supply;
  };
  std::vector<TLine> lines;
  for (int i = 0; i < leftTanks; ++i) lines.push_back({take(freeLeftRows), 0});
  for (int i = 0; i < otherTanks; ++i) {
    // In a zoned lattice the right edge lies in the low zone, where a tank at the supply grade
    // would feed past the PRVs. These tanks go above the top edge instead, over the columns before
    // the zone.
    if (zoned) {
      TLine line{0, take(freeTopColumns)};
      line.Top = true;
      lines.push_back(line);
    } else {
      TLine line{take(freeRightRows), columns - 1};
      line.Right = true;
      lines.push_back(line);
    }
  }
  if (tankPrv) {
    TLine line{take(freeLeftRows), 0};
    line.Grade_m = kSupplyGrade_m + kHighTankRise_m;
    line.Kind = TLine::Prv;
    lines.push_back(line);
  }
  if (fcv) {
    TLine line{take(freeLeftRows), 0};
    line.Grade_m = kSupplyGrade_m + kHighTankRise_m;
    line.Kind = TLine::Fcv;
    lines.push_back(line);
  }
  if (pump) {
    TLine line{take(freeLeftRows), 0};
    line.Grade_m = kSupplyGrade_m - kPumpTankDrop_m;
    line.Kind = TLine::Pump;
    lines.push_back(line);
  }
  if (bpv) {
    TLine line{take(freeRightRows), columns - 1};
    line.Right = true;
    line.Grade_m = (zoned ? kSupplyGrade_m - kZoneDrop_m : kSupplyGrade_m) - kBackPressureDrop_m;
    line.Kind = TLine::Bpv;
    lines.push_back(line);
  }
  std::vector<int> zoneRows;
  for (int r = 0; r < rows && zoned; ++r) zoneRows.push_back(r);
  std::shuffle(zoneRows.begin(), zoneRows.end(), random);
  // Leaves 1 or 2 different rows for the PRVs, or none when the lattice is not zoned.
  zoneRows.resize(static_cast<std::size_t>(zonePrvs));

  // The lattice pipes: every pipe between the halves of a zoned lattice is
  // left out but those of the zone's PRVs.
  std::vector<std::pair<int, int>> lattice;
  std::vector<bool> kept;
  std::vector<bool> fixed;  // kept whatever happens
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      if (c + 1 < columns) {
        const bool crossing = zoned && c + 1 == zoneColumn;
        const bool zonePrv = crossing && std::find(zoneRows.begin(), zoneRows.end(), r) != zoneRows.end();
        lattice.emplace_back(joint(r, c), joint(r, c + 1));
        // The lists lattice, kept and fixed run in step, one entry per pipe. Crossing pipes
        // without a PRV start as left out, so the removal below never counts or draws them as
        // kept.
        kept.push_back(!crossing || zonePrv);
        fixed.push_back(zonePrv);
      }
      if (r + 1 < rows) {
        lattice.emplace_back(joint(r, c), joint(r + 1, c));
        kept.push_back(true);
        fixed.push_back(false);
      }
    }
  }
  // Skips the PRV pipes so that each half has to hold together by itself. If they counted, a half
  // split in two could pass as joined through two PRVs.
  auto sectionsKept = [&] {
    TSections s(rows * columns);
    for (std::size_t i = 0; i < lattice.size(); ++i) {
      if (kept[i] && !fixed[i]) s.Join(lattice[i].first, lattice[i].second);
    }
    return s.Count();
  };
  const int wanted = zoned ? 2 : 1;  // sections without the zone's PRV lines
  int remaining = static_cast<int>(std::count(kept.begin(), kept.end(), true));
  // The cap on attempts ends the loop even when no further pipe can go.
  for (int attempts = 0; remaining > target && attempts < 100000; ++attempts) {
    const auto i = static_cast<std::size_t>(pick(static_cast<int>(lattice.size())));
    if (!kept[i] || fixed[i]) continue;
    kept[i] = false;
    if (sectionsKept() == wanted) {
      --remaining;
    } else {
      kept[i] = true;
    }
  }

  TNetworkBuilder b(network);
  std::vector<int> ids(static_cast<std::size_t>(rows * columns));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      ids[static_cast<std::size_t>(joint(r, c))] = b.Joint(1000 + 400 * c, 1000 + 400 * r, elevation(r, c));
    }
  }
  constexpr double kLatticeBores_m[] = {0.1, 0.15, 0.2, 0.25, 0.3};
  std::vector<int> zonePrvPipes;
  for (std::size_t i = 0; i < lattice.size(); ++i) {
    if (!kept[i]) continue;
    int from = ids[static_cast<std::size_t>(lattice[i].first)];
    int to = ids[static_cast<std::size_t>(lattice[i].second)];
    const double length_m = 20.0 + 0.5 * pick(361);
    const double bore_m = kLatticeBores_m[pick(static_cast<int>(std::size(kLatticeBores_m)))];
    // The zone's PRVs run into the zone; other pipes either way.
    if (!fixed[i] && pick(2) == 1) std::swap(from, to);
    const int pipe = b.Pipe(from, to, length_m, bore_m);
    // These were not swapped, so they run left to right and end in the zone; the settings below
    // rely on that to find the downstream joint.
    if (fixed[i]) zonePrvPipes.push_back(pipe);
  }
  double demand_m3s = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      TNode& node = network.GetNode(ids[static_cast<std::size_t>(joint(r, c))]);
      // From 0.00002 to 0.0001 m³/s in whole steps of 1e-6. The total has to be complete before
      // the lines are built, as the FCV setting is a share of it.
      node.JointDischarge_m3s = 1e-6 * std::round(uniform(20, 100));
      demand_m3s += node.JointDischarge_m3s;
    }
  }

  // A tank whose grade is Grade_m, standing 5 m above the joint it feeds with
  // 2 to 5 m of water.
  auto tankAt = [&](int x, int y, double jointElevation_m, double grade_m) {
    const double elevation_m = jointElevation_m + 5;
    const double level_m = 2.0 + 0.5 * pick(7);
    // The surface pressure makes up what height and level do not: for a grade of 80 m, a joint at
    // 10 m and a level of 3 m, 80 - 15 - 3 = 62 m, about 6.07 bar g. Even the lowest grade, 40 m,
    // leaves 10 m over a joint at 20 m with 5 m of water.
    return b.Tank(x, y, BarOfHead(grade_m - elevation_m - level_m), level_m, elevation_m);
  };
  for (const TLine& line : lines) {
    const int fed = ids[static_cast<std::size_t>(joint(line.Row, line.Column))];
    const double z = elevation(line.Row, line.Column);
    const int x = 1000 + 400 * line.Column;
    const int y = 1000 + 400 * line.Row;
    if (line.Kind == TLine::Bpv) {
      // The lattice joint -> 100 m of 50 mm -> the spur joint -> BPV -> a lower tank.
      const int spur = b.Joint(x + 400, y, z);
      b.Pipe(fed, spur, 100.0, 0.05);
      const int sink = tankAt(x + 800, y, z, line.Grade_m - kSinkDrop_m);
      const int valvePipe = b.Pipe(spur, sink, 10.0, 0.08);
      // The spur joint has the elevation of the joint it leaves, so z serves for both. With z = 10
      // in an unzoned lattice the setting is 75 - 10 = 65 m of head.
      AddValve(network.GetPipe(valvePipe), TControlType::BPV).RegulatedPressure_Bar_g = BarOfHead(line.Grade_m - z);
      continue;
    }
    const int tank =
        line.Top ? tankAt(x, 600, z, line.Grade_m) : tankAt(line.Right ? x + 400 : 600, y, z, line.Grade_m);
    const int pipe = b.Pipe(tank, fed, 10.0, 0.3);
    TPipe& p = network.GetPipe(pipe);
    if (line.Kind == TLine::Prv) {
      // Brings the 100 m of the tank down to the supply grade at the joint fed: at z = 10, 70 m of
      // head or about 6.85 bar g.
      AddValve(p, TControlType::PRV).RegulatedPressure_Bar_g = BarOfHead(kSupplyGrade_m - z);
    } else if (line.Kind == TLine::Fcv) {
      // A third of the total demand, rounded to 1e-6 m³/s, so the other tanks still have to supply
      // the rest.
      AddValve(p, TControlType::FCV).FlowControl_m3s = std::round(demand_m3s / 3 * 1e6) / 1e6;
    } else if (line.Kind == TLine::Pump) {
      p.PumpCount = 1;
      p.PumpUseInCalc = true;
      p.Pump->PumpType = TPumpType::PumpFixedSpeed;
      p.Pump->Speed_rpm = 1450;
      // The head falls from 25 m at no flow to 0 at 0.08 m³/s, with the points in order of rising
      // flow.
      for (const auto& [flow_m3s, head_m] :
           {std::pair{0.0, 25.0}, {0.02, 23.0}, {0.04, 18.0}, {0.06, 10.0}, {0.08, 0.0}}) {
        p.Pump->AddPumpCurvePointFlowm3s(flow_m3s, head_m, 0, -1, kLatticeDensity_kgm3);
      }
    }
  }
  // Each setting is the zone's grade less the height of the joint where the pipe ends: 55 - 10 =
  // 45 m of head for a joint at 10 m.
  for (const int pipe : zonePrvPipes) {
    int from = 0;
    int to = 0;
    network.GetPipeNodes(pipe, from, to);
    AddValve(network.GetPipe(pipe), TControlType::PRV).RegulatedPressure_Bar_g =
        BarOfHead(kSupplyGrade_m - kZoneDrop_m - network.GetNode(to).Elevation_m);
  }
  return network.GetPipeCount();
}

// Numbers count from 1; 0 would give a remainder of -1 and index before the table. Each run of
// three shares a size and goes through the three kinds of devices.
TDeviceLatticeOptions GeneratedLatticeOptions(int n) {
  constexpr TLatticeDevices kKinds[] = {TLatticeDevices::None, TLatticeDevices::OneValve, TLatticeDevices::Several};
  TDeviceLatticeOptions options;
  options.Devices = kKinds[(n - 1) % 3];
  // (n - 1) / 3 is an integer division, so the size moves once in three numbers: 1 to 3 give 60
  // pipes, 4 to 6 give 60 + 45 = 105, and 64 to 66 give 1000.
  options.Pipes = 60 + static_cast<int>(std::lround((n - 1) / 3 * 940.0 / 21));
  options.Seed = static_cast<std::uint32_t>(n);
  return options;
}

}  // namespace corvane::testing
