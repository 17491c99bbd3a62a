#pragma once

#include <string>

#include "engineering/binary_stream.h"
#include "engineering/errors.h"
#include "items/item_pool.h"
#include "items/node.h"

namespace corvane {

CORVANE_DECLARE_ERROR_CLASS(ENodeClass);

inline constexpr int kMaxNodes = 1000;

inline constexpr const char* kAddNodeFailed = "TNodeSet.AddNode Failed: May have reached Max number of nodes allowed";

// The nodes of one network: a fixed pool of 1000 nodes made once and reused,
// known by their slot ids 1 to 1000 (see TPipeSet), and a spare node.
class TNodeSet {
 public:
  TNode TempNode;

  TNodeSet() = default;

  int pNodeCount() const { return NodeArray.UsedCount(); }
  // The first free slot, -1 when none is free.
  int pFreeListNodeId() const { return NodeArray.Head(); }
  // The link of a slot: 0 while used, else the next free slot or -1.
  int GetNextNodeIdOnFreeList(int TheNodeId) const;

  // Every node cleared and every slot free again, in ascending order.
  void Clear() { NodeArray.Clear(); }
  void DeSelectNodes();

  // Copies the node into the first free slot and returns its id. With every
  // slot used raises ENodeClass kAddNodeFailed and changes nothing.
  int AddNode(const TNode& TheNode);
  // Frees a used slot (its node cleared). An id of 0 or below is ignored;
  // a free slot or an id above 1000 raises ENodeClass.
  void RemoveNode(int TheNodeId);
  bool ExistsOnFreeList(int TheNodeId) const { return NodeArray.OnFreeChain(TheNodeId); }
  bool IsNodeUsed(int TheNodeId) const { return NodeArray.IsUsed(TheNodeId); }
  // The node of a slot, used or free. An id outside 1 to 1000 raises ENodeClass.
  TNode& GetNode(int TheNodeId);
  const TNode& GetNode(int TheNodeId) const;

  // The lowest used id above CurrentNodeId, or -1. From 0, feeding each
  // result back visits every used node in ascending order.
  int getNextNodeId(int CurrentNodeId) const;
  // The highest used id below CurrentNodeId, or -1.
  int getPreviousNodeId(int CurrentNodeId) const;
  // The highest used id, -1 when the pool is empty.
  int getHighestNodeId() const;
  // The highest used id other than CurrentNodeId whose node is at (X, Y); 0 when none.
  int ExistsNodeWithSamePosition(int X, int Y, int CurrentNodeId) const;
  // The highest used id other than CurrentNodeId whose node lies strictly
  // within xDistance and yDistance of (X, Y) and whose scale is at least
  // OfScaleOrHigher; 0 when none.
  int ExistsNodeWithinGivenDistance(int X, int Y, int xDistance, int yDistance, double OfScaleOrHigher,
                                    int CurrentNodeId) const;

  // The pool record, as the pipe pool's with node records.
  void Save(TBinaryWriter& TheFileStream, const std::string& FileVersion) {
    NodeArray.Save(TheFileStream, FileVersion);
  }
  // As TPipeSet::Load; a damaged record raises and leaves the pool cleared.
  void Load(TBinaryReader& TheFileStream, const std::string& FileVersion);

 private:
  TItemPool<TNode> NodeArray{kMaxNodes};
};

}  // namespace corvane
