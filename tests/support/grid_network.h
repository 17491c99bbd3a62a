#pragma once

// Generated networks for the loop and equation tests and for timing: a grid
// of joints fed by tanks and end pressures on its edge, and a random mesh of
// joints each joined to its nearest neighbours. Everything is drawn from a
// seeded generator, so a seed always gives the same network.

#include <cstdint>

#include "network/network.h"

namespace corvane::testing {

struct TGridNetworkOptions {
  int Rows = 10;                  // joints down
  int Columns = 10;               // joints across
  int Tanks = 1;                  // on the left edge, each joined to one joint by a pipe
  int EndPressures = 1;           // on the right edge
  int Diagonals = 0;              // extra pipes across grid cells, at random cells
  double LeftOutFraction = 0;     // share of the grid pipes left out, at random
  bool RandomDirections = true;   // else pipes run left to right and top to bottom
  bool RandomSizes = true;        // lengths 1 to 500 m in steps of 0.5 m, a mix of bores; else 10 m of 100 mm
  bool ShuffleIds = false;        // nodes and pipes added in random order
  double JointDischarge_m3s = 0;  // drawn off at every joint
  double MinDiameter_m = 0;       // random bores at least this
  std::uint32_t Seed = 1;
};

// Builds the grid into an empty network (water in zone 1). Returns the
// number of pipes added.
int BuildGridNetwork(TNetwork& network, const TGridNetworkOptions& options);

// The grid of about 1000 pipes used for timing: 22 x 23 joints, 4 tanks, 4
// end pressures and 25 diagonals, 1000 pipes in all.
TGridNetworkOptions CapacityGridOptions(std::uint32_t Seed = 1);

// Grids for timing a solve, with exactly 100, 300 or 1000 pipes: one or two
// tanks (up to four for 1000) and an end pressure on the edges, water drawn
// off at every joint, lengths 1 to 500 m and a mix of bores from 50 to 300
// mm; the 1000-pipe grid has the shape of CapacityGridOptions.
TGridNetworkOptions SolveGridOptions(int Pipes, std::uint32_t Seed = 1);

// Turns a built grid or mesh into a natural-gas system: zone 1 natural gas,
// every node at elevation 0, tanks at TankPressure_bar_g (no liquid level),
// end pressures at EndPressure_bar_g, and the joints' pressures and the
// pipes' flows primed as a first solve stage would leave them (joint
// pressures falling linearly across the drawing from the tanks' side to the
// end pressures' side, 0.05 kg/s in every pipe).
void MakeGasNetwork(TNetwork& network, double TankPressure_bar_g = 5.0, double EndPressure_bar_g = 3.0);

struct TMeshNetworkOptions {
  int Joints = 60;
  int Neighbours = 3;  // each joint is joined to this many of its nearest joints (no pipe twice)
  int Tanks = 2;
  int EndPressures = 2;
  bool RandomDirections = true;
  std::uint32_t Seed = 1;
};

// Joints at random points, each joined to its nearest joints; tanks and end
// pressures joined to random joints. The mesh may fall apart into pieces.
int BuildMeshNetwork(TNetwork& network, const TMeshNetworkOptions& options);

// A looped water network at capacity, as a user might draw one: a lattice of
// 25 x 21 to 32 x 25 joints (size drawn from the seed) with lattice pipes left
// out at random until 1000 pipes remain, never one whose loss would cut a
// joint off, three tanks (10 bar g) on the left edge each feeding one joint through 10 m of
// 300 mm, random
// lengths, bores of 50 to 300 mm and directions, and water drawn off at every
// joint (0.05 l/s). Returns the number of pipes added (1000).
int BuildLatticeNetwork(TNetwork& network, std::uint32_t Seed);

}  // namespace corvane::testing
