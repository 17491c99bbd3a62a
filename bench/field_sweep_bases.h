#pragma once

// The systems that the relation edits start from, built in code so that each
// holds what its relations need, with every item named:
//   liquid-devices   a curve pump, an orifice, a fixed loss, a loss curve and a
//                    Kv component in line, a joint fed by two pipes
//   liquid-controls  an FCV, a PRV, a BPV, a fixed-flow and a fixed-head pump,
//                    each on a branch of its own to one end pressure, no two
//                    valves on pipes that join
//   gas-two-parts    two gas lines that never meet, fluid zone 1 and 2, one
//                    with a PRV and one with an FCV; gas-one-zone is the same
//                    in one zone
// Each has a closed pipe with the lowest id, so that no pipe's id is its place
// in the table of open pipes. A variant is a base with pipes closed or turned
// round, which field edits cannot do.
//
// And the relation edits themselves: pairs and sets of fields of one item
// whose values are each valid alone (an orifice bore against its pipe bore,
// the points of a pump curve against each other, a zone's viscosities), and
// the variants (every pipe at a joint closed, every pipe closed, every pipe
// turned round). Each names the item a refusal or a failure must name.

#include <memory>
#include <string>
#include <vector>

#include "network/network.h"

namespace corvane::sweep {

struct TBuiltSystem {
  std::string Name;         // "liquid-devices.cvn"
  std::string Base;         // the base it was made from; its own name for a base
  std::string Description;  // what was changed, for a variant; empty for a base
  std::unique_ptr<TNetwork> Network;
};

// The bases, then their variants.
std::vector<TBuiltSystem> BuildRelationSystems();

// One field of a built system, by its record and field as the map names them
// ("Pipe 4 orifice", "D0_m"), and its new value as field_sweep writes values.
struct TRelationEdit {
  std::string Record;
  std::string Field;
  std::string Value;
};

struct TRelationCase {
  std::string Relation;  // "orifice bore against its pipe bore"
  std::string System;    // the built system's name
  std::vector<TRelationEdit> Edits;
  // The item a refusal or a failure of the solve must name ("Pipe 4",
  // "Node 8", "Fluid zone 1"), and other words that name it (the pipe's name,
  // the device's name); empty: any item.
  std::string Cause;
  std::vector<std::string> CauseNames;
  // Naming other items than the cause is a fault; not so where the edit can
  // make another item the first to fail (a valve's setting that closes
  // another valve).
  bool Strict = true;
  // The edit leaves a valid system, which must be solved.
  bool MustSolve = false;
};

std::vector<TRelationCase> RelationCases();

// Whether each relation's cause is the item its first name names in the
// built systems (a pipe or node of that name at that id); else what is not.
std::string CheckRelationCauses(const std::vector<TBuiltSystem>& Systems);

}  // namespace corvane::sweep
