#pragma once

// A check of a solved liquid network that takes nothing from the solver's own
// words: continuity at every joint from the pipes' flows and the joints'
// demands; the energy balance around every fundamental cycle of a spanning
// tree (every pressure reference taken as one root) and around every loop of
// the solve, from each pipe's losses worked out again at its solved flow and
// the reference grades taken from the input data; and every control valve at
// its setting with a loss that is not negative.
//
// The pressure references are the tanks and end pressures and the nodes a
// PRV (its end) or a BPV (its start) holds at the valve's setting. A control
// valve's loss is whatever its ends leave, so valve pipes take no part in
// the energy balance; their flows count in the continuity.

#include "network/network.h"

namespace corvane::testing {

struct TSolutionResiduals {
  double Continuity_m3s = 0;             // largest imbalance at a joint
  double Energy_bar = 0;                 // largest imbalance around a fundamental cycle or between two references
  double LoopEnergy_bar = 0;             // largest imbalance around a loop of the solve whose pipes are all open
  bool LoopsWalk = true;                 // every such loop is a closed walk or a walk between two references
  int Cycles = 0;                        // fundamental cycles that meet no reference twice
  int TankPaths = 0;                     // fundamental paths between two references
  int Valves = 0;                        // control valves in use
  double ValvePressure_bar = 0;          // largest departure of a PRV's or BPV's node from its setting
  double ValveFlow_m3s = 0;              // largest departure of an FCV's flow from its setting
  double LeastValveLoss_bar = 0;         // smallest valve loss (0 without valves)
  double LowestJointPressure_bar_g = 0;  // lowest pressure of a joint an open pipe touches
};

// Recalculates every open pipe at its solved flow (as the results show it)
// and checks the solution. Liquid networks of one fluid zone.
TSolutionResiduals CheckSolution(TNetwork& network);

}  // namespace corvane::testing
