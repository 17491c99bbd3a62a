#pragma once

// Generated networks for the loop and equation tests and for timing: a grid
// of joints fed by tanks and end pressures on its edge, and a random mesh of
// joints each joined to its nearest neighbours. Everything is drawn from a
// seeded generator, so a seed always gives the same network.

#include <cstdint>
#include <vector>

#include "network/network.h"

namespace corvane::testing {

struct TGridNetworkOptions {
  int Rows = 10;                           // joints down
  int Columns = 10;                        // joints across
  int Tanks = 1;                           // on the left edge, each joined to one joint by a pipe
  int EndPressures = 1;                    // on the right edge
  int Diagonals = 0;                       // extra pipes across grid cells, at random cells
  double LeftOutFraction = 0;              // share of the grid pipes left out, at random
  bool RandomDirections = true;            // else pipes run left to right and top to bottom
  bool RandomSizes = true;                 // lengths 1 to 500 m in steps of 0.5 m, a mix of bores; else 10 m of 100 mm
  bool ShuffleIds = false;                 // nodes and pipes added in random order
  double JointDischarge_m3s = 0;           // drawn off at every joint
  double MinDiameter_m = 0;                // random bores at least this
  double TankSurfacePressure_bar_g = 0.5;  // tanks at 20 m with 2 m of water
  double EndPressure_bar_g = 0.2;          // end pressures at 0 m, as the joints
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
// mm; the 1000-pipe grid has the shape of CapacityGridOptions, its tanks at
// 7.5 bar g and its end pressures at 4 bar g, so that every joint lies
// between 1 and 8 bar g.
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

// A grid or a mesh of the loop tests, by the fields of its options.
struct TGeneratedCase {
  const char* Name;
  bool Mesh;
  int A;  // rows, or joints of a mesh
  int B;  // columns, or neighbours of a mesh
  int Tanks;
  int EndPressures;
  int Diagonals;
  double LeftOut;
  bool Shuffle;
  bool RandomSizes;
  std::uint32_t Seed;
};

// Grids of about 100 to 400 pipes with tanks and end pressures, some with
// pipes left out (pieces cut off, reports, trims), shuffled ids, equal sizes
// (the parallel-path shortfall); meshes of near neighbours, some in pieces.
const std::vector<TGeneratedCase>& LoopTestCases();

// Builds the case into an empty network.
void BuildGeneratedCase(TNetwork& network, const TGeneratedCase& c);

// A looped water network at capacity, as a user might draw one: a lattice of
// 25 x 21 to 32 x 25 joints (size drawn from the seed) with lattice pipes left
// out at random until 1000 pipes remain, never one whose loss would cut a
// joint off, three tanks (10 bar g) on the left edge each feeding one joint through 10 m of
// 300 mm, random
// lengths, bores of 50 to 300 mm and directions, and water drawn off at every
// joint (0.05 l/s). Returns the number of pipes added (1000).
int BuildLatticeNetwork(TNetwork& network, std::uint32_t Seed);
// The same lattice of Rows x Columns joints, whatever the seed.
int BuildLatticeNetwork(TNetwork& network, std::uint32_t Seed, int Rows, int Columns);

// What a generated lattice carries besides its pipes and tanks.
enum class TLatticeDevices {
  None,      // tanks on the left and right edges
  OneValve,  // one PRV, FCV or BPV
  Several,   // a pressure zone fed through PRVs, with an FCV, a pump and a BPV
};

struct TDeviceLatticeOptions {
  // Pipes in all, tank and device lines included; at most 1000 less one for
  // each PRV and BPV, whose stand-ins a solve adds.
  int Pipes = 400;
  TLatticeDevices Devices = TLatticeDevices::None;
  std::uint32_t Seed = 1;
};

// A looped water network as an engineer lays one out, with elevations (0 to
// 20 m) and a small draw-off at every joint (0.02 to 0.1 l/s): a lattice of
// joints, about 1.2 times as wide as high, with lattice pipes left out at
// random (never one whose loss would cut a joint off) until the pipe count is
// reached; lengths of 20 to 200 m, bores of 100 to 300 mm, random directions.
// Supply tanks on two edges (the left and the right, or the left and the
// top of the supply zone when there is a pressure zone), each feeding one
// edge joint through 10 m of 300 mm, hold a hydraulic grade of 80 m above
// the datum, so the joints they feed sit at about 6 to 8 bar g (those of a
// pressure zone 25 m lower at about 3.5 to 5.5 bar g). Its devices are
// placed where their settings can be met:
//  - a PRV on the line from a tank 20 m higher, set to hold its edge joint
//    at the grade of the other tanks (or on a line into a pressure zone);
//  - an FCV on the line from such a tank, set to a third of the draw-off;
//  - a BPV holding a spur joint 5 m below the grade around it, on the line
//    from that joint to a lower tank;
//  - with several devices, the right half of the lattice is a zone of its
//    own (tanks only on the left and top edges of the left half), fed only
//    through one or two PRVs on the lines between the halves, set 25 m
//    lower; a pump lifts a tank 10 m below the others into the left half.
// With no device or one valve, every network generated (1000 pipes, seeds 1
// to 400) has a solution with its valve active at its setting. With several
// devices, not every one: the grade the zone's PRVs leave at the far right
// of the lattice can fall below the BPV's setting, and then the BPV must
// close; with the BPV's pipe closed its inlet is below its setting, so there
// is no solution with every valve active. At 1000 pipes that is so for seeds
// 65, 133, 233, 256, 322 and 389 of 1 to 400, and 472, 593, 640, 656, 673, 881
// and 985 of 401 to 1000. Or the grade at a PRV's outlet with the valve fully
// open can fall below its setting, and then the PRV would stand fully open;
// with the valve taken off its pipe its outlet is below its setting, so again
// there is no solution with every valve active: at 1000 pipes, seed 899 of 1
// to 1000. (None of these is one of GeneratedLatticeOptions' networks.)
// Returns the number of pipes added.
int BuildDeviceLatticeNetwork(TNetwork& network, const TDeviceLatticeOptions& options);

// Network n (1 to 66) of the generated set of the solve tests: the kind by n
// modulo 3 (none, one valve, several devices), the size rising from 60 to
// 1000 pipes with n, the seed n.
TDeviceLatticeOptions GeneratedLatticeOptions(int n);

}  // namespace corvane::testing
