#pragma once

// Working structures of the pipe-loop generation: an index of the open links
// by node and of the pipes' end nodes, so that a path search visits only the
// links at a node, and an exact test of linear independence for the signed
// pipe rows of the loops, kept up to date as loops are accepted.
//
// Both are scratch: the network builds them at the start of a generation from
// the link tables of that moment (which a generation never changes) and
// releases them at its end.

#include <cstdint>
#include <utility>
#include <vector>

namespace corvane {

// One open link as seen from one of its nodes.
struct TLoopAdjacentLink {
  std::int32_t Position = 0;     // 1-based position in the open link table
  std::int32_t OtherNodeId = 0;  // the other end (the node itself for a pipe that starts and ends there)
  std::int32_t PipeId = 0;
};

// The open links at every node id 1..MaxNodeId in link-table order, and the
// end nodes of every pipe id 1..MaxPipeId (-1 and -1 for a pipe in no table).
class TLoopLinkIndex {
 public:
  TLoopLinkIndex(int MaxNodeId, int MaxPipeId) : maxNodeId_(MaxNodeId), maxPipeId_(MaxPipeId) {}

  // Starts a new index: no links, every pipe without ends.
  void Reset();
  // Adds the open link at Position; links must be added in table order.
  // Node ids outside 1..MaxNodeId are left out of the node lists.
  void AddOpenLink(std::int32_t Position, std::int32_t FromNodeId, std::int32_t ToNodeId, std::int32_t PipeId);
  // Ends the adding of links; the node lists are ready afterwards.
  void FinishLinks();
  // Sets a pipe's ends unless it has ends already (the first table that
  // holds the pipe wins). Pipe ids outside 1..MaxPipeId are ignored.
  void SetPipeEnds(std::int32_t PipeId, std::int32_t FromNodeId, std::int32_t ToNodeId);

  bool IsBuilt() const { return built_; }
  // The links at a node; empty for an id outside 1..MaxNodeId.
  std::pair<const TLoopAdjacentLink*, const TLoopAdjacentLink*> LinksAt(std::int32_t NodeId) const {
    if (NodeId < 1 || NodeId > maxNodeId_ || adjacent_.empty()) return {nullptr, nullptr};
    const TLoopAdjacentLink* base = adjacent_.data();
    return {base + first_[static_cast<std::size_t>(NodeId)], base + first_[static_cast<std::size_t>(NodeId) + 1]};
  }
  // False for a pipe in no table or an id outside 1..MaxPipeId.
  bool PipeEnds(std::int32_t PipeId, std::int32_t& FromNodeId, std::int32_t& ToNodeId) const;
  // All storage released; not built.
  void Release();

 private:
  struct TLinkEntry {
    std::int32_t Position, FromNodeId, ToNodeId, PipeId;
  };

  int maxNodeId_;
  int maxPipeId_;
  bool built_ = false;
  std::vector<TLinkEntry> links_;
  std::vector<std::int32_t> first_;  // per node id 0..MaxNodeId+1: start of its links in adjacent_
  std::vector<TLoopAdjacentLink> adjacent_;
  std::vector<std::int32_t> pipeFrom_;
  std::vector<std::int32_t> pipeTo_;
};

// A loop as a row of signed pipe columns: the pipe ids in walking order, each
// +1 or -1. Where a pipe occurs twice, its last sign counts.
using TLoopSignedRow = std::vector<std::pair<std::int32_t, std::int8_t>>;

// What the caller knows a held row by: the stamp of the loop's contents in
// the store and its pipe count ({0, 0} for nothing known). While both stand
// unchanged, the row derived from the loop is the row held.
using TLoopRowKey = std::pair<std::uint64_t, std::int32_t>;

// Rows of loops 1..Count(), in order, with an exact test of whether a further
// row is linearly independent of them. Arithmetic is modulo the prime
// 2^61 - 1: rows of small integers that are independent over the rationals
// stay independent modulo so large a prime unless it divides one of their
// minors, which for rows of 0, 1 and -1 over at most a thousand columns does
// not happen in practice. The rows are kept in echelon form (each reduced by
// the rows before it, at value 1 at its pivot), so a test costs the row's
// length times the fill of the rows it meets, and adding a row costs no more.
class TLoopIndependenceBasis {
 public:
  explicit TLoopIndependenceBasis(int MaxColumn) : maxColumn_(MaxColumn) {}

  // Rows held (loops 1..Count()).
  int Count() const { return static_cast<int>(loops_.size()); }
  // Every row held added to the rank (the held loops are independent).
  bool AllIndependent() const { return dependentHeld_ == 0; }
  // Row i (1..Count()) is this row.
  bool Holds(int i, const TLoopSignedRow& row) const;
  // The key row i (1..Count()) was added with.
  TLoopRowKey Key(int i) const { return keys_[static_cast<std::size_t>(i - 1)]; }
  // Keeps rows 1..count only (rebuilding the echelon form when rows go).
  void Truncate(int count);
  // Whether the row is independent of the rows held. Columns outside
  // 1..MaxColumn are not allowed.
  bool IsIndependent(const TLoopSignedRow& row);
  // Holds the row as the next loop; returns whether it was independent.
  bool Add(const TLoopSignedRow& row, TLoopRowKey key = {});
  // Holds the row as the next loop when it is independent (as IsIndependent
  // and then Add, in one reduction); returns whether it was.
  bool AddIfIndependent(const TLoopSignedRow& row, TLoopRowKey key = {});
  // Nothing held, all storage released.
  void Release();

 private:
  using TEntry = std::pair<std::int32_t, std::uint64_t>;  // column, value mod p
  // Loads the row into the scratch and reduces it by the echelon rows;
  // returns whether something outside the pivot columns is left.
  bool Reduce(const TLoopSignedRow& row);
  void ClearScratch();
  // Holds the reduced row left in the scratch as the next echelon row.
  void HoldReduced();
  void EnsureScratch();

  int maxColumn_;
  std::vector<TLoopSignedRow> loops_;
  std::vector<TLoopRowKey> keys_;
  int dependentHeld_ = 0;
  std::vector<std::vector<TEntry>> echelon_;  // by column; value 1 at its pivot (the first), 0 at earlier pivots
  std::vector<std::int32_t> pivotRow_;        // per column: its echelon row, -1 when not a pivot
  std::vector<std::uint64_t> scratch_;        // per column
  std::vector<std::int32_t> touched_;         // columns of the scratch that may be non-zero
  std::vector<std::uint8_t> isTouched_;
  std::vector<std::uint8_t> isQueued_;  // per echelon row: in pending_
  std::vector<std::int32_t> pending_;   // heap of echelon rows still to take away, lowest first
  std::vector<std::int32_t> queued_;    // echelon rows queued since the scratch was cleared
};

}  // namespace corvane
