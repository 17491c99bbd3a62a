#pragma once

// The records declared beside the network object: the link that joins a pipe
// to its two nodes, the control-valve link a solve takes out, a fluid zone, a
// background-image slot, the drawing tools, the interaction state of a drawing
// tab, and the fixed 1-based tables the network keeps them in.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engineering/constants.h"
#include "engineering/errors.h"
#include "engineering/fluid.h"
#include "engineering/picture.h"

namespace corvane {

CORVANE_DECLARE_ERROR_CLASS(ENetworkClass);

inline constexpr int kMaxNodeLinks = 1000;
inline constexpr int kMaxFreeTexts = 1000;
inline constexpr int kMaxFluidZones = 20;
inline constexpr int kMaxBackgroundImages = 10;
inline constexpr int kMaxPipeLoops = 1000;
inline constexpr int kMaxPipeLoopPipes = 1000;
inline constexpr int kMaxNodeIds = 1000;

// Raised when an index of a fixed table lies outside 1..capacity: a broken
// invariant of the caller, never an answer to the user.
std::string NetworkIndexMessage(const char* table, int index, int capacity);
// Raises ENetworkClass for a table index outside 1..capacity (kept out of
// line so that the checked accessors stay small enough to inline).
[[noreturn, gnu::cold, gnu::noinline]] void ThrowNetworkTableIndex(int index, int capacity);

// N entries indexed 1..N, kept on the heap so that the network object itself
// stays small. An index outside 1..N raises ENetworkClass. Copies are deep.
template <class T, int N>
class TNetworkTable {
 public:
  TNetworkTable() : items_(std::make_unique<T[]>(N)) {}
  TNetworkTable(const TNetworkTable& other) : TNetworkTable() { *this = other; }
  TNetworkTable& operator=(const TNetworkTable& other) {
    std::copy(other.begin(), other.end(), begin());
    return *this;
  }

  static constexpr int Capacity() { return N; }

  T& operator[](int i) { return items_[Checked(i)]; }
  const T& operator[](int i) const { return items_[Checked(i)]; }

  // Every entry := value.
  void Fill(const T& value) { std::fill(begin(), end(), value); }

  T* begin() { return items_.get(); }
  T* end() { return items_.get() + N; }
  const T* begin() const { return items_.get(); }
  const T* end() const { return items_.get() + N; }

  bool operator==(const TNetworkTable& other) const { return std::equal(begin(), end(), other.begin()); }

 private:
  static std::size_t Checked(int i) {
    if (i < 1 || i > N) [[unlikely]]
      ThrowNetworkTableIndex(i, N);
    return static_cast<std::size_t>(i - 1);
  }

  std::unique_ptr<T[]> items_;
};

// One pipe joined to its two nodes. The pipe's positive direction is from
// FromNodeId to ToNodeId; a solved negative flow runs from the to-node to the
// from-node.
struct TNodeLink {
  std::int32_t FromNodeId = 0;
  std::int32_t ToNodeId = 0;
  std::int32_t PipeId = 0;

  // The link starts or ends at the node.
  bool Touches(std::int32_t NodeId) const { return FromNodeId == NodeId || ToNodeId == NodeId; }
  // The link joins the two nodes, in either direction.
  bool Joins(std::int32_t NodeId1, std::int32_t NodeId2) const {
    return (FromNodeId == NodeId1 && ToNodeId == NodeId2) || (FromNodeId == NodeId2 && ToNodeId == NodeId1);
  }
  // Either end of this link is either end of the other.
  bool SharesNodeWith(const TNodeLink& other) const { return Touches(other.FromNodeId) || Touches(other.ToNodeId); }

  bool operator==(const TNodeLink&) const = default;
};

using TNodeLinkArray = TNetworkTable<TNodeLink, kMaxNodeLinks>;

// What a solve put in place of a control-valve pipe it took out.
enum TAddedNodeRole : std::uint8_t { AddedNodeRoleFCV = 0, AddedNodeRolePRV = 1, AddedNodeRoleBPV = 2 };

// The open link of a control-valve pipe taken out for a solve, with the joint
// and pipe added in its place for a PRV or BPV (0 for an FCV).
struct TFlowControlNodeLink {
  std::int32_t FromNodeId = 0;
  std::int32_t ToNodeId = 0;
  std::int32_t PipeId = 0;
  std::int32_t AddedNodeId = 0;
  std::int32_t AddedPipeId = 0;
  std::uint8_t AddedNodeRole = AddedNodeRoleFCV;

  bool operator==(const TFlowControlNodeLink&) const = default;
};

// A fluid zone: the fluid that the pipes naming this zone carry, and its colour.
struct TFluidZone {
  TFluid Fluid;
  TColor Color = 0;
  bool InUse = false;
};

// The next number of the program-wide sequence of adjusted-picture writes;
// never 0, never the same twice in a run.
std::uint64_t NextAdjustedPictureChange();

enum class TBackgroundImageEnum : std::uint8_t { BackgroundImageBitmap, BackgroundImageWMF };

// A picture laid under the drawing. A bitmap image owns Bitmap (as imported)
// and BitmapAdjusted (as adjusted for display), a metafile image MetaFile and
// MetaFileAdjusted; the other pair, and both pairs of a free slot, are empty.
// Position and size in drawing units, opacity in percent.
//
// AdjustedPictureChange tells which write of the adjusted picture the record
// holds: every record starts with, and every write of BitmapAdjusted or
// MetaFileAdjusted takes (AdjustedPictureChanged), a new number of one
// program-wide sequence, so that a form decoded for drawing and kept under
// the slot and this number is never taken for another picture, also after
// the image moved to another slot. It is never saved.
struct TBackgroundImage {
  TBackgroundImageEnum ImageType = TBackgroundImageEnum::BackgroundImageBitmap;
  TPicture MetaFile;
  TPicture MetaFileAdjusted;
  TPicture Bitmap;
  TPicture BitmapAdjusted;
  std::int32_t ImageX = 0;
  std::int32_t ImageY = 0;
  std::int32_t ImageStretchWidth = 400;
  std::int32_t ImageStretchHeight = 400;
  std::int32_t DisplayLayer = 2;
  std::int32_t ImageOpacity = 100;
  bool UseGreyScale = false;
  bool HideImage = false;
  bool Selected = false;
  std::int32_t OrigX = 0;  // position at the start of a drag
  std::int32_t Origy = 0;
  std::uint64_t AdjustedPictureChange = NextAdjustedPictureChange();

  void AdjustedPictureChanged() { AdjustedPictureChange = NextAdjustedPictureChange(); }
};

// Slots 0..kMaxBackgroundImages; slot 0 is never used.
using TBackgroundImages = std::array<TBackgroundImage, kMaxBackgroundImages + 1>;

// The drawing tools of the main window.
enum class TDrawingObjectEnum : std::uint8_t {
  DrawingNone,
  DrawingSupply,
  DrawingDischarge,
  DrawingDemandPressure,
  DrawingDemandFlow,
  DrawingPump,
  DrawingFittings,
  DrawingComponentPressure,
  DrawingFlowControl,
  DrawingJoint,
  DrawingPipeAdd,
  DrawingPipePlusNode,
  DrawingHand,
  DrawingStandardCursor,
  DrawingDragNode,
  DrawingSelection,
  DrawingText,
  DrawingCopyDefaultPipe,
  DrawingClosePipe,
  DrawingReversePipe,
  DrawingFluidZone,
};
inline constexpr int kDrawingObjectCount = 21;

// The saved end points of a line being drawn.
struct TDrawPipeLinkStates {
  std::int32_t x1Saved = 0;
  std::int32_t y1Saved = 0;
  std::int32_t x2Saved = 0;
  std::int32_t y2Saved = 0;
  bool ClearLink = false;
};

// The interaction state of one drawing tab, kept by the main window and
// handed to the network and the drawing. The ids name the nodes, pipes and
// free texts that the tools and property panels are working with; the
// network itself reads only the selection rectangles and DrawingObject.
struct TNetworkStates {
  std::int32_t CurrentNodeIdSelected = 0;
  std::int32_t CurrentPipeIdSelected = 0;
  std::int32_t NodeIdClick1 = 0;
  std::int32_t NodeIdClick2 = 0;
  std::int32_t PipeIdClick1 = 0;
  std::int32_t PipeIdClick2 = 0;
  std::int32_t PumpPipeId = 0;
  std::int32_t TextPipeId = 0;
  std::int32_t FittingsPipeId = 0;
  std::int32_t ComponentPressurePipeId = 0;
  std::int32_t FlowControlPipeId = 0;
  std::int32_t DemandOutNodeId = 0;
  std::int32_t DemandinNodeId = 0;
  std::int32_t TextNodeId = 0;
  std::int32_t FreeTextId = 0;
  std::int32_t CurrentPanelNodeId = 0;
  std::int32_t CurrentPanelPipeId = 0;
  bool RubberBand = false;
  bool MovingPipe = false;
  std::int32_t SelectionStatus = 0;
  bool SelectionPasted = false;
  // The selection rectangle on the plan grid, start the lower corner.
  std::int32_t SelectionStartX = 0;
  std::int32_t SelectionStartY = 0;
  std::int32_t SelectionEndX = 0;
  std::int32_t SelectionEndY = 0;
  // The start and end corners of a selection drawn on the isometric grid.
  std::int32_t SelectionIsoStartX = 0;
  std::int32_t SelectionIsoStartY = 0;
  std::int32_t SelectionIsoEndX = 0;
  std::int32_t SelectionIsoEndY = 0;
  std::int32_t CursorX = 0;
  std::int32_t CursorY = 0;
  TDrawingObjectEnum DrawingObject = TDrawingObjectEnum::DrawingNone;
  bool SystemUpdatedSinceLoad = false;
  std::int32_t ImageId = 0;
  std::int32_t ImagePointId = 0;
  bool HideAllImages = false;
  TDrawPipeLinkStates DrawPipeLinkStates;
};

// One node's entry in the work table of the loop search. Path lengths are
// 64-bit: a path of a thousand long pipes, or of a thousand steps of the
// inverse-length measure, must not wrap around; kNoPath, the largest value,
// stands for "no path found yet" and for "no upper limit" of a loop length.
struct TShortestPathEntry {
  static constexpr std::int64_t kNoPath = std::numeric_limits<std::int64_t>::max();

  std::int64_t Distance = kNoPath;
  std::int32_t PrevNodeId = 0;
  std::int32_t PrevPipeId = 0;
  bool Done = false;

  bool operator==(const TShortestPathEntry&) const = default;
};

// The length of one step of the loop search along an open pipe.
enum class TLoopLengthTest : std::uint8_t {
  LoopLengthPathLength,         // 1
  LoopLengthPipeLength,         // the length in m to the nearest integer, + 1
  LoopLengthPipeDiameter,       // the inner diameter in mm to the nearest integer, + 1
  LoopLengthPipeLengthInverse,  // 1000 / length in m to the nearest integer, + 1; 1 for a length of 0
};

// The pipe ids of up to kMaxPipeLoops loops, kMaxPipeLoopPipes positions
// each, both 1-based. A loop's row holds its positions up to the highest one
// written with a pipe id (every position after it reads as 0), so a store of
// short loops stays small; a row never written holds nothing, and reading
// never stores anything. Indexes outside the capacities raise ENetworkClass.
class TPipeLoopTable {
 public:
  TPipeLoopTable();

  std::int32_t operator()(int LoopId, int Position) const {
    Check(LoopId, Position);
    const TRow& row = rows_[static_cast<std::size_t>(LoopId - 1)];
    return static_cast<std::size_t>(Position) <= row.size() ? row[static_cast<std::size_t>(Position - 1)] : 0;
  }
  // Positions 1..Length(LoopId) of the loop at [0..Length(LoopId)-1]; every
  // later position is 0. nullptr when the length is 0.
  const std::int32_t* Row(int LoopId) const {
    Check(LoopId, 1);
    const TRow& row = rows_[static_cast<std::size_t>(LoopId - 1)];
    return row.empty() ? nullptr : row.data();
  }
  int Length(int LoopId) const {
    Check(LoopId, 1);
    return static_cast<int>(rows_[static_cast<std::size_t>(LoopId - 1)].size());
  }
  // Stores the pipe id at the position (a 0 past the row's length stores
  // nothing: it reads as 0 already).
  void Set(int LoopId, int Position, std::int32_t PipeId);

  // Every position of the loop := 0 (its storage is kept).
  void ClearRow(int LoopId);
  // Loop ToLoopId := a copy of loop FromLoopId.
  void CopyRow(int ToLoopId, int FromLoopId);
  // Loops LoopId+1..LastLoopId move down one place, with their storage, and
  // loop LastLoopId becomes zeros: the removal of loop LoopId from a store of
  // LastLoopId loops without copying rows.
  void RemoveRow(int LoopId, int LastLoopId);
  // Positions First..Last of the loop in reverse order.
  void ReverseRow(int LoopId, int First, int Last);
  // Every loop := zeros, all storage released.
  void Clear();

  // A stamp of each loop's contents: a new one whenever the loop is written,
  // cleared, copied into or reversed; a loop that moves down keeps its stamp.
  // The same stamp at one place at two moments means the same contents.
  std::uint64_t Stamp(int LoopId) const {
    Check(LoopId, 1);
    return stamps_[static_cast<std::size_t>(LoopId - 1)];
  }
  // The lowest loop whose contents changed since the watcher's last
  // ResetLowestChanged (INT32_MAX when none did). Each of the watchers
  // 0..kLoopWatchers-1 has its own mark, for one user each.
  static constexpr int kLoopWatchers = 3;
  int LowestChanged(int Watcher = 0) const { return lowestChanged_[static_cast<std::size_t>(Watcher)]; }
  void ResetLowestChanged(int Watcher = 0) { lowestChanged_[static_cast<std::size_t>(Watcher)] = INT32_MAX; }

  // A summary of the loop's stored pipe ids: bit (id % 64) set for every
  // non-zero id at positions 1..Length(LoopId), no other bit. A loop whose
  // ids are all among another's has no bit the other's summary lacks.
  std::uint64_t Signature(int LoopId) const {
    Check(LoopId, 1);
    return signatures_[static_cast<std::size_t>(LoopId - 1)];
  }
  // The summaries and the lengths of loops 1..kMaxPipeLoops at
  // [0..kMaxPipeLoops-1].
  const std::uint64_t* Signatures() const { return signatures_.data(); }
  const std::int32_t* Lengths() const { return lengths_.data(); }
  static std::uint64_t SignatureBit(std::int32_t PipeId) {
    return PipeId == 0 ? 0 : std::uint64_t{1} << (static_cast<std::uint32_t>(PipeId) % 64);
  }

  // Rows holding storage, and their heap bytes, for the memory accounting.
  int pStoredRows() const;
  std::size_t pHeapBytes() const;

 private:
  using TRow = std::vector<std::int32_t>;
  static void Check(int LoopId, int Position) {
    if (LoopId < 1 || LoopId > kMaxPipeLoops || Position < 1 || Position > kMaxPipeLoopPipes) [[unlikely]]
      ThrowIndex(LoopId, Position);
  }
  [[noreturn, gnu::cold, gnu::noinline]] static void ThrowIndex(int LoopId, int Position);
  void Changed(int LoopId) {
    stamps_[static_cast<std::size_t>(LoopId - 1)] = ++lastStamp_;
    LowerChanged(LoopId);
  }
  void LowerChanged(int LoopId) {
    for (int& lowest : lowestChanged_) lowest = std::min(lowest, LoopId);
  }

  std::vector<TRow> rows_;                 // index LoopId - 1
  std::vector<std::uint64_t> stamps_;      // index LoopId - 1
  std::vector<std::uint64_t> signatures_;  // index LoopId - 1
  std::vector<std::int32_t> lengths_;      // index LoopId - 1: the row's size
  std::uint64_t lastStamp_ = 0;
  std::array<int, kLoopWatchers> lowestChanged_{1, 1, 1};
};

}  // namespace corvane
