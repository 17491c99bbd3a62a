/*
 * Manages the nodes of a network by slot id, on top of the pool NodeArray, which does the adding
 * and freeing. Bad ids and a full pool become ENodeClass exceptions here. The id walks report
 * "none" as -1 and the position searches as 0, so callers must test for the right one.
 */
#include "items/node_set.h"

#include <algorithm>
#include <cstdlib>

namespace corvane {

namespace {

const char* const kRemoveNodeFailed = "TNodeSet.RemoveNode Failed: Specified NodeId ";
const char* const kNotAUsedNode = " may not be valid (or is not a used Node).";

std::string NodeIdOutOfRangeMessage(const char* operation, int id) {
  return std::string("TNodeSet.") + operation + " Failed: Specified NodeId " + std::to_string(id) + " may not be valid";
}

}  // namespace

int TNodeSet::GetNextNodeIdOnFreeList(int TheNodeId) const {
  if (!NodeArray.InRange(TheNodeId)) throw ENodeClass(NodeIdOutOfRangeMessage("GetNextNodeIdOnFreeList", TheNodeId));
  return NodeArray.SlotAt(TheNodeId).NextId;
}

void TNodeSet::DeSelectNodes() {
  // Goes over free slots as well as used ones, so no used test is needed.
  for (int id = 1; id <= kMaxNodes; ++id) NodeArray.SlotAt(id).Item.Selected = false;
}

int TNodeSet::AddNode(const TNode& TheNode) {
  const int id = NodeArray.Add(TheNode);
  // The pool answers 0 when no slot is free, which can't be mistaken for an id because ids start
  // at 1.
  if (id == 0) throw ENodeClass(kAddNodeFailed);
  return id;
}

void TNodeSet::RemoveNode(int TheNodeId) {
  if (TheNodeId <= 0) return;
  // Asked before the range test, so IsUsed has to answer false for an id above kMaxNodes. The
  // range test below then decides whether the slot's link can be read for the message.
  if (NodeArray.IsUsed(TheNodeId)) {
    NodeArray.Free(TheNodeId);
    return;
  }
  const std::string id = std::to_string(TheNodeId);
  if (NodeArray.InRange(TheNodeId)) {
    throw ENodeClass(kRemoveNodeFailed + id + kNotAUsedNode +
                     " NextNodeId=" + std::to_string(NodeArray.SlotAt(TheNodeId).NextId));
  }
  throw ENodeClass(kRemoveNodeFailed + id + kNotAUsedNode + ")");
}

// Returns the slot's own node, so changes made through the reference go straight into the pool.
TNode& TNodeSet::GetNode(int TheNodeId) {
  if (!NodeArray.InRange(TheNodeId)) throw ENodeClass(NodeIdOutOfRangeMessage("GetNode", TheNodeId));
  return NodeArray.SlotAt(TheNodeId).Item;
}

const TNode& TNodeSet::GetNode(int TheNodeId) const {
  if (!NodeArray.InRange(TheNodeId)) throw ENodeClass(NodeIdOutOfRangeMessage("GetNode", TheNodeId));
  return NodeArray.SlotAt(TheNodeId).Item;
}

int TNodeSet::getNextNodeId(int CurrentNodeId) const {
  // Also keeps CurrentNodeId + 1 from overflowing for the largest int.
  if (CurrentNodeId >= kMaxNodes) return -1;
  // A negative id starts at slot 1. With 2 and 5 used, 0 gives 2, 2 gives 5 and 5 gives -1.
  for (int id = std::max(CurrentNodeId + 1, 1); id <= kMaxNodes; ++id) {
    if (NodeArray.IsUsed(id)) return id;
  }
  return -1;
}

int TNodeSet::getPreviousNodeId(int CurrentNodeId) const {
  if (CurrentNodeId <= 1) return -1;
  // An id beyond the pool starts at the top slot; getHighestNodeId relies on this bound when it
  // passes kMaxNodes + 1.
  for (int id = std::min(CurrentNodeId - 1, kMaxNodes); id >= 1; --id) {
    if (NodeArray.IsUsed(id)) return id;
  }
  return -1;
}

int TNodeSet::getHighestNodeId() const { return getPreviousNodeId(kMaxNodes + 1); }

int TNodeSet::ExistsNodeWithSamePosition(int X, int Y, int CurrentNodeId) const {
  for (int id = kMaxNodes; id >= 1; --id) {
    // Leaves out the node being placed or moved, which would otherwise match itself. Passing 0
    // leaves out none.
    if (id == CurrentNodeId || !NodeArray.IsUsed(id)) continue;
    const TNode& node = NodeArray.SlotAt(id).Item;
    if (node.x == X && node.y == Y) return id;
  }
  return 0;
}

int TNodeSet::ExistsNodeWithinGivenDistance(int X, int Y, int xDistance, int yDistance, double OfScaleOrHigher,
                                            int CurrentNodeId) const {
  for (int id = kMaxNodes; id >= 1; --id) {
    if (id == CurrentNodeId || !NodeArray.IsUsed(id)) continue;
    const TNode& node = NodeArray.SlotAt(id).Item;
    // Widened before subtracting, so coordinates far apart can't overflow an int. The comparison
    // is strict: with X 100 and xDistance 10, a node at 109 is near and one at 110 is not. A
    // distance of 0 matches nothing.
    if (std::abs(static_cast<long long>(node.x) - X) < xDistance &&
        std::abs(static_cast<long long>(node.y) - Y) < yDistance && node.NodeScale >= OfScaleOrHigher) {
      return id;
    }
  }
  return 0;
}

void TNodeSet::Load(TBinaryReader& TheFileStream, const std::string& FileVersion) {
  NodeArray.Load(TheFileStream, FileVersion, "Node");
}

}  // namespace corvane
