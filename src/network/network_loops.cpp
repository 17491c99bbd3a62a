// Pipe loops: the store of loops, the shortest-path searches that find real
// loops (closed cycles of open pipes through a joint) and pseudo loops (paths
// between two tanks or end pressures), the filters that keep only loops that
// add an independent energy equation, the schedule of passes that tries
// several path-length measures until joints + loops equal the open links,
// and the search for joints cut off from every pressure reference.
//
// The order of everything here decides which loops become equations, and so
// the iteration counts of a solve and which pipes a solve reverses: links are
// scanned in table order, nodes in id order, equal path lengths go to the
// lower node id. The indexed searches and the incremental independence test
// make exactly the choices of the plain scans and the full elimination that
// PipeLoopsLiteralProcedures selects.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "network/link_sections.h"
#include "network/network.h"

namespace corvane {
namespace {

constexpr std::int64_t kNoPath = TShortestPathEntry::kNoPath;
constexpr int kMaxSearchSteps = 1000000;
// Step lengths are held within +-2^40 so that a path of a thousand steps
// stays far inside 64 bits.
constexpr long double kStepLimit = 1099511627776.0L;

constexpr const char* kLoopSearchFailed =
    "TNetworkClass.RemovePipeLoopsGenerate Failed: Failed to complete shortestsPath search";
constexpr const char* kIsolationSearchFailed =
    "TNetworkClass.PipeLoopsGenerateFromNodeCheckNotIsolated Failed: Failed to complete shortestsPath search";

constexpr const char* kRealLoopProgress = "Generating loops from Node: ";
constexpr const char* kPseudoLoopProgress = "Generating Loops from Node: ";

struct TLoopPass {
  const char* Title;
  std::vector<std::pair<TLoopLengthTest, bool>> RealPasses;  // length test, loop must have a new pipe
};

const std::vector<TLoopPass>& LoopPasses() {
  using enum TLoopLengthTest;
  static const std::vector<TLoopPass> passes = {
      {"Loop Algorithm => Unique Loop, Path Length, Any Pipe",
       {{LoopLengthPathLength, true}, {LoopLengthPathLength, false}}},
      {"Loop Algorithm => Unique Loop, Pipe Length, Any Pipe", {{LoopLengthPipeLength, false}}},
      {"Loop Algorithm => Unique Loop, Inverse Pipe Length, Any Pipe", {{LoopLengthPipeLengthInverse, false}}},
      {"Loop Algorithm => Unique Loop, Pipe Diameter, Any Pipe", {{LoopLengthPipeDiameter, false}}},
      {"Loop Algorithm => Unique Loop, Path Length, Pipe Length, Inverse Length, Diameter, Any Pipe",
       {{LoopLengthPathLength, false},
        {LoopLengthPipeLength, false},
        {LoopLengthPipeLengthInverse, false},
        {LoopLengthPipeDiameter, false}}},
  };
  return passes;
}

constexpr TLoopLengthTest kPseudoPassTests[] = {
    TLoopLengthTest::LoopLengthPathLength, TLoopLengthTest::LoopLengthPipeLength,
    TLoopLengthTest::LoopLengthPipeLengthInverse, TLoopLengthTest::LoopLengthPipeDiameter};

const std::vector<std::string>& OverControlledParagraphs() {
  static const std::vector<std::string> paragraphs = {
      "For example, a system with fixed 'supply' flow rates (defined via FCVs or Fixed Flow Rate Pumps), that also "
      "contains FCVs fixing the flow rate on all 'discharge' paths, will be over controlled.",
      "Similarly, a system with FCVs in a series one after another would also be over controlled. Only one FCV is "
      "needed to control the flow rates in such a series of pipes.",
      "Systems that contain fixed flow rate pumps, FCVs, PRVs, & BPVs, require that the software temporarily "
      "'removes' these pipes when generating the inital mathematical model and they are replaced as appropriate by "
      "demand flows or pressure references at the prior and subsequent nodes. Once solved, the pipes are replaced "
      "in the system and the flows and pressure losses in these pipes and across any components on these pipes are "
      "calculated to give the final solution.",
      "If temporary 'removal' of these pipes (pipes with a fixed flow rate pump, FCV, PRV, or BPV on) causes part "
      "of the network to become isolated from all pressure references (tanks and end pressures) then this part of "
      "the network cannot be solved because there is no specified pressure reference to work from. ",
      "This message often means that part of the network has become isolated from any pressure reference when "
      "these pipes are temporarily 'removed'.",
      "If you imagine your network with these pipes removed and you cannot find a path from a particular section "
      "to a point of pressure reference then the network cannot be solved.",
      "Please review your design and see if you need to remove, move, or change, any of your fixed flow rate "
      "pumps, FCVs, PRVs, & BPVs, to stop your pipe system being over controlled.",
  };
  return paragraphs;
}

// A frontier entry as one key that orders by distance, then node id: the
// distance (within +-2^51: a thousand steps of at most 2^40) shifted to be
// positive, above ten bits of node id.
constexpr std::int64_t kKeyDistanceOffset = std::int64_t{1} << 52;
constexpr int kKeyIdBits = 10;
static_assert(kMaxNodeIds < (1 << kKeyIdBits));

std::uint64_t FrontierKey(std::int64_t distance, int nodeId) {
  return (static_cast<std::uint64_t>(distance + kKeyDistanceOffset) << kKeyIdBits) | static_cast<std::uint64_t>(nodeId);
}

// The kinds of candidate loops a search makes, as kept for later passes.
enum TCandidateKind : std::int32_t {
  kPseudoCandidate,       // a path from a reference taken back to the start
  kRealCandidate,         // the starting pipe and the path from its far end back
  kDroppedRealCandidate,  // the same, through two references or more: removed at once
  kBranchCandidate,       // the starting pipe, a pipe at its far end and the path back
};
constexpr std::size_t kLengthTests = 4;
static_assert(static_cast<std::size_t>(TLoopLengthTest::LoopLengthPipeLengthInverse) < kLengthTests);
constexpr std::size_t kCandidateSlots = kLengthTests * (kMaxNodeIds + 1);

// The users of the loop store's change marks.
constexpr int kEarlierLoopsWatcher = 0;
constexpr int kBasisWatcher = 1;
constexpr int kReOrderWatcher = 2;
static_assert(kReOrderWatcher < TPipeLoopTable::kLoopWatchers);

std::pair<std::int64_t, int> FromFrontierKey(std::uint64_t key) {
  return {static_cast<std::int64_t>(key >> kKeyIdBits) - kKeyDistanceOffset,
          static_cast<int>(key & ((std::uint64_t{1} << kKeyIdBits) - 1))};
}

// The nearest integer, halves to the even neighbour, held within the step limit.
std::int64_t NearestStep(long double x) {
  if (std::isnan(x) || x > kStepLimit) return static_cast<std::int64_t>(kStepLimit);
  if (x < -kStepLimit) return -static_cast<std::int64_t>(kStepLimit);
  return static_cast<std::int64_t>(std::nearbyintl(x));
}

}  // namespace

// Keeps the link index (and, within it, the independence basis) for as long
// as the outermost operation that needs it runs; the links do not change
// meanwhile.
class TNetwork::TLoopWorkScope {
 public:
  explicit TLoopWorkScope(TNetwork& network) : network_(network) {
    if (network_.PipeLoopsWorkDepth++ == 0) Build();
  }
  ~TLoopWorkScope() {
    if (--network_.PipeLoopsWorkDepth == 0) {
      network_.PipeLoopsLinkIndex.Release();
      network_.PipeLoopsBasis.Release();
      std::vector<std::uint64_t>().swap(network_.PipeLoopsFrontier);
      std::vector<std::int64_t>().swap(network_.PipeLoopsSteps);
      network_.PipeLoopsStepsTest = -1;
      std::vector<std::uint32_t>().swap(network_.PipeLoopsPipeMarks);
      std::vector<std::int32_t>().swap(network_.PipeLoopsEarlierMarks);
      std::vector<std::vector<std::int32_t>>().swap(network_.PipeLoopsEarlierCounted);
      std::vector<TLoopRowKey>().swap(network_.PipeLoopsOrderedKeys);
      std::vector<std::int32_t>().swap(network_.PipeLoopsPathTouched);
      network_.PipeLoopsPathTouchedCount = 0;
      network_.PipeLoopsPathTouchedKnown = false;
      std::vector<std::vector<std::int32_t>>().swap(network_.PipeLoopsCandidates);
      std::vector<std::uint8_t>().swap(network_.PipeLoopsCandidatesKnown);
    }
  }
  TLoopWorkScope(const TLoopWorkScope&) = delete;
  TLoopWorkScope& operator=(const TLoopWorkScope&) = delete;

 private:
  void Build() {
    TNetwork& n = network_;
    TLoopLinkIndex& index = n.PipeLoopsLinkIndex;
    index.Reset();
    for (int i = 1; i <= n.NodeLinksCount; ++i) {
      const TNodeLink& l = n.NodeLinks[i];
      index.AddOpenLink(i, l.FromNodeId, l.ToNodeId, l.PipeId);
    }
    index.FinishLinks();
    // Pipe ends by the precedence of GetPipeNodes: the first table holding
    // the pipe, its first entry there.
    auto ends = [&](const auto& table, int count) {
      for (int i = 1; i <= count; ++i) index.SetPipeEnds(table[i].PipeId, table[i].FromNodeId, table[i].ToNodeId);
    };
    ends(n.NodeLinks, n.NodeLinksCount);
    ends(n.NodeLinksFlowControl, n.NodeLinksFlowControlCount);
    ends(n.NodeLinksClosedPipe, n.NodeLinksClosedPipeCount);
    ends(n.NodeLinksPreventBackflow, n.NodeLinksPreventBackflowCount);
    ends(n.NodeLinksPumpAtSetFlowRate, n.NodeLinksPumpAtSetFlowRateCount);
    n.PipeLoopsBasis.Release();
    n.PipeLoopsEarlierMarks.clear();
    n.PipeLoopsEarlierCounted.clear();
    n.PipeLoopsOrderedKeys.clear();
    n.PipeLoopsFrontier.reserve(static_cast<std::size_t>(n.NodeLinksCount) * 2 + 16);
    // A search writes each entry once, the start's at most twice.
    n.PipeLoopsPathTouched.assign(static_cast<std::size_t>(kMaxNodeIds) + 2, 0);
    n.PipeLoopsPathTouchedCount = 0;
    n.PipeLoopsPathTouchedKnown = false;
    n.PipeLoopsCandidates.assign(kCandidateSlots, {});
    n.PipeLoopsCandidatesKnown.assign(kCandidateSlots, 0);
  }

  TNetwork& network_;
};

// ---- The store ----

int TNetwork::PipeLoopCreate() {
  if (PipeLoopsCount >= kMaxPipeLoops) return -1;
  ++PipeLoopsCount;
  PipeLoops.ClearRow(PipeLoopsCount);
  PipeLoopsPipeCount[PipeLoopsCount] = 0;
  return PipeLoopsCount;
}

void TNetwork::PipeLoopClear(int LoopId) {
  if (LoopId < 1 || LoopId > kMaxPipeLoops) {
    throw ENetworkClass("TNetwork.PipeLoopClear Failed: Specified LoopId may not be valid");
  }
  PipeLoops.ClearRow(LoopId);
  PipeLoopsPipeCount[LoopId] = 0;
}

void TNetwork::PipeLoopRemove(int LoopId) {
  if (LoopId < 1 || LoopId > PipeLoopsCount) {
    throw ENetworkClass("TNetwork.PipeLoopRemove Failed: Specified LoopId may not be valid");
  }
  PipeLoops.RemoveRow(LoopId, PipeLoopsCount);
  for (int L = LoopId; L < PipeLoopsCount; ++L) PipeLoopsPipeCount[L] = PipeLoopsPipeCount[L + 1];
  PipeLoopsPipeCount[PipeLoopsCount] = 0;
  --PipeLoopsCount;
}

void TNetwork::PipeLoopAddPipe(int LoopId, int PipeId) {
  if (LoopId < 1 || LoopId > PipeLoopsCount || PipeLoopsPipeCount[LoopId] >= kMaxPipeLoopPipes) {
    throw ENetworkClass("TNetwork.PipeLoopAddPipe Failed: Either LoopId invalid or PipeId invalid. LoopId=" +
                        std::to_string(LoopId) + "; PipeId=" + std::to_string(PipeId));
  }
  const int position = ++PipeLoopsPipeCount[LoopId];
  PipeLoops.Set(LoopId, position, PipeId);
}

void TNetwork::PipeLoopsRemoveAllLoops() {
  for (int L = PipeLoopsCount; L >= 1; --L) PipeLoopRemove(L);
  PipeLoopsCount = 0;
}

void TNetwork::PipeLoopsShortestPathClear() { ShortestPaths.Fill(TShortestPathEntry{}); }

// ---- Helpers ----

void TNetwork::PipeLoopsPipeEnds(int PipeId, int& FromNodeId, int& ToNodeId) const {
  if (PipeLoopsLinkIndex.IsBuilt()) {
    PipeLoopsLinkIndex.PipeEnds(PipeId, FromNodeId, ToNodeId);
  } else {
    GetPipeNodes(PipeId, FromNodeId, ToNodeId);
  }
}

bool TNetwork::IsPressureReferenceNode(int NodeId) const {
  const TNodeType type = GetNode(NodeId).NodeType;
  return type == TNodeType::Tank || type == TNodeType::EndPressure;
}

// Step length of an open pipe by the length measure. The products and
// quotients are formed in extended precision before rounding, so that a
// diameter of 12.5 mm held as 0.0125 m (a little above) counts as 13.
std::int64_t TNetwork::PipeLoopsStepLength(int PipeId, TLoopLengthTest LoopLengthTest) const {
  if (LoopLengthTest == TLoopLengthTest::LoopLengthPathLength) return 1;
  const TPipe& pipe = GetPipe(PipeId);
  switch (LoopLengthTest) {
    case TLoopLengthTest::LoopLengthPipeLength:
      return NearestStep(pipe.Length_m) + 1;
    case TLoopLengthTest::LoopLengthPipeDiameter:
      return NearestStep(static_cast<long double>(pipe.InnerDiameter_m) * 1000.0L) + 1;
    case TLoopLengthTest::LoopLengthPipeLengthInverse:
      if (pipe.Length_m == 0) return 1;
      return NearestStep(1000.0L / static_cast<long double>(pipe.Length_m)) + 1;
    case TLoopLengthTest::LoopLengthPathLength:
      break;
  }
  return 1;
}

void TNetwork::PipeLoopsMarkPipes(int First, int Last, int Except) {
  if (PipeLoopsPipeMarks.empty()) PipeLoopsPipeMarks.assign(kMaxPipes + 1, 0);
  if (++PipeLoopsPipeMark == 0) {
    std::fill(PipeLoopsPipeMarks.begin(), PipeLoopsPipeMarks.end(), 0);
    PipeLoopsPipeMark = 1;
  }
  for (int L = std::max(First, 1); L <= Last; ++L) {
    const std::int32_t* row = PipeLoops.Row(L);
    if (L == Except || row == nullptr) continue;
    const int count = std::min(PipeLoopsPipeCount[L], PipeLoops.Length(L));
    for (int i = 0; i < count; ++i) {
      const int pipeId = row[i];
      if (pipeId >= 1 && pipeId <= kMaxPipes) PipeLoopsPipeMarks[static_cast<std::size_t>(pipeId)] = PipeLoopsPipeMark;
    }
  }
}

bool TNetwork::IsPipeMarked(int PipeId) const {
  return PipeId >= 1 && PipeId <= kMaxPipes && !PipeLoopsPipeMarks.empty() &&
         PipeLoopsPipeMarks[static_cast<std::size_t>(PipeId)] == PipeLoopsPipeMark;
}

bool TNetwork::PipeLoopsAnyPipeUnmarked(int LoopId) const {
  const int count = std::min(PipeLoopsPipeCount[LoopId], kMaxPipeLoopPipes);
  const int stored = std::min(count, PipeLoops.Length(LoopId));
  const std::int32_t* row = PipeLoops.Row(LoopId);
  for (int i = 0; i < stored; ++i) {
    if (!IsPipeMarked(row[i])) return true;
  }
  return stored < count;  // a position past the stored ones holds no pipe
}

void TNetwork::PipeLoopsAddPathToStart(int LoopId, int NodeId, int StartNodeId, int* PressureReferencesPassed) {
  // A path of the search tree never repeats a node; a walk that does has
  // filled the loop before it could run on (PipeLoopAddPipe refuses).
  for (int node = NodeId; node != StartNodeId;) {
    const TShortestPathEntry& entry = ShortestPaths[node];
    if (PressureReferencesPassed != nullptr && IsPressureReferenceNode(node)) ++*PressureReferencesPassed;
    PipeLoopAddPipe(LoopId, entry.PrevPipeId);
    node = entry.PrevNodeId;
  }
}

// ---- The path search ----

// From StartNodeId over the open links: relax the links at the current node
// (in table order, not back to the node it was reached from, and not the
// excluded link while at the start), then take the node not yet done with
// the smallest distance not below the current one, the lower id on equal
// distances. OnMeet sees every neighbour that is relaxed, OnTake every node
// taken.
template <class TTakeHook, class TMeetHook>
void TNetwork::PipeLoopsPathSearch(int StartNodeId, int ExcludedLinkPosition, TLoopLengthTest LoopLengthTest,
                                   bool UnitSteps, const char* FailureMessage, TTakeHook&& OnTake, TMeetHook&& OnMeet,
                                   int StopAfterNodeId) {
  std::int64_t stopDistance = kNoPath;  // the distance of StopAfterNodeId once taken
  const bool literal = PipeLoopsLiteralProcedures || !PipeLoopsLinkIndex.IsBuilt();
  // Within a generation only the searches write the table: clearing the
  // entries the last one wrote clears it all.
  std::int32_t* const touched = PipeLoopsPathTouched.data();
  int& touchedCount = PipeLoopsPathTouchedCount;
  if (literal || !PipeLoopsPathTouchedKnown) {
    PipeLoopsShortestPathClear();
  } else {
    TShortestPathEntry* const entries = ShortestPaths.begin();
    for (int i = 0; i < touchedCount; ++i) entries[touched[i] - 1] = TShortestPathEntry{};
  }
  touchedCount = 0;
  PipeLoopsPathTouchedKnown = !literal;
  ShortestPaths[StartNodeId].Done = true;
  if (!literal) touched[touchedCount++] = StartNodeId;
  int current = StartNodeId;
  std::int64_t distance = 0;
  bool finished = false;
  // The frontier: keys in increasing order from `next` on. A new key is
  // mostly among the largest (a step longer than the node just taken), so
  // it is put in place from the end.
  auto& frontier = PipeLoopsFrontier;
  frontier.clear();
  std::size_t next = 0;
  if (!UnitSteps && PipeLoopsStepsTest != static_cast<int>(LoopLengthTest)) {
    PipeLoopsSteps.assign(kMaxPipes + 1, 1);
    for (int id = 1; id <= kMaxPipes; ++id) {
      if (PipeSet.IsPipeUsed(id))
        PipeLoopsSteps[static_cast<std::size_t>(id)] = PipeLoopsStepLength(id, LoopLengthTest);
    }
    PipeLoopsStepsTest = static_cast<int>(LoopLengthTest);
  }
  auto step = [&](int pipeId) {
    if (UnitSteps) return std::int64_t{1};
    if (pipeId >= 1 && pipeId <= kMaxPipes) return PipeLoopsSteps[static_cast<std::size_t>(pipeId)];
    return PipeLoopsStepLength(pipeId, LoopLengthTest);
  };

  auto relax = [&](int position, int other, int pipeId) {
    if (other == ShortestPaths[current].PrevNodeId) return;
    if (position == ExcludedLinkPosition && current == StartNodeId) return;
    OnMeet(other);
    const std::int64_t reached = distance + step(pipeId);
    TShortestPathEntry& entry = ShortestPaths[other];
    if (entry.Distance > reached) {
      entry.Distance = reached;
      entry.PrevNodeId = current;
      entry.PrevPipeId = pipeId;
    }
  };
  const std::int64_t* const stepOf = PipeLoopsSteps.empty() ? nullptr : PipeLoopsSteps.data();

  for (int steps = 0; !finished && steps < kMaxSearchSteps;) {
    ++steps;
    if (literal) {
      for (int i = 1; i <= NodeLinksCount; ++i) {
        const TNodeLink& link = NodeLinks[i];
        if (link.FromNodeId == current) {
          relax(i, link.ToNodeId, link.PipeId);
        } else if (link.ToNodeId == current) {
          relax(i, link.FromNodeId, link.PipeId);
        }
      }
    } else {
      // As relax above, and each node written first is noted for the clearing.
      const auto [first, last] = PipeLoopsLinkIndex.LinksAt(current);
      const TShortestPathEntry& atCurrent = ShortestPaths[current];
      const bool atStart = current == StartNodeId;
      for (const TLoopAdjacentLink* l = first; l != last; ++l) {
        const int other = l->OtherNodeId;
        if (other == atCurrent.PrevNodeId) continue;
        if (atStart && l->Position == ExcludedLinkPosition) continue;
        OnMeet(other);
        const int pipeId = l->PipeId;
        std::int64_t length = 1;
        if (!UnitSteps) length = pipeId >= 1 && pipeId <= kMaxPipes ? stepOf[pipeId] : step(pipeId);
        const std::int64_t reached = distance + length;
        TShortestPathEntry& entry = ShortestPaths[other];
        if (entry.Distance > reached) {
          if (entry.Distance == kNoPath) touched[touchedCount++] = other;
          entry.Distance = reached;
          entry.PrevNodeId = current;
          entry.PrevPipeId = pipeId;
          const std::uint64_t key = FrontierKey(reached, other);
          frontier.push_back(key);
          std::size_t at = frontier.size() - 1;
          for (; at > next && frontier[at - 1] > key; --at) frontier[at] = frontier[at - 1];
          frontier[at] = key;
        }
      }
    }

    int taken = 0;
    if (literal) {
      std::int64_t best = kNoPath;
      for (int id = 1; id <= kMaxNodeIds; ++id) {
        const TShortestPathEntry& entry = ShortestPaths[id];
        if (!entry.Done && entry.Distance >= distance && entry.Distance < kNoPath && entry.Distance < best) {
          best = entry.Distance;
          taken = id;
        }
      }
    } else {
      // Entries left behind by a later improvement, for nodes done, or below
      // the current distance (never to be taken) are dropped.
      while (next < frontier.size() && taken == 0) {
        const std::uint64_t key = frontier[next++];
        const auto [d, id] = FromFrontierKey(key);
        const TShortestPathEntry& entry = ShortestPaths[id];
        if (!entry.Done && entry.Distance == d && d >= distance) taken = id;
      }
    }
    if (taken == 0 || ShortestPaths[taken].Distance > stopDistance) {
      finished = true;
    } else {
      ShortestPaths[taken].Done = true;
      distance = ShortestPaths[taken].Distance;
      current = taken;
      if (taken == StopAfterNodeId) stopDistance = distance;
      OnTake(taken);
    }
  }
  if (!finished) throw ENetworkClass(FailureMessage);
}

// ---- Candidate loops from one node ----

void TNetwork::PipeLoopsFilterNewLoop(int LoopId, bool CheckNewPipe) {
  const int before = PipeLoopsCount;
  if (CheckNewPipe) {
    bool newPipe = false;
    if (PipeLoopsLiteralProcedures) {
      PipeLoopsCheckPipeLoopHasAtLeastOneNewPipeOverPreviousLoops(LoopId, newPipe, false);
    } else {
      newPipe = PipeLoopsHasPipeOutsideEarlierLoops(LoopId);
    }
    if (!newPipe) PipeLoopRemove(LoopId);
  }
  if (PipeLoopsCount == before) PipeLoopsRemoveLastIfDuplicate();
}

void TNetwork::PipeLoopsTakeCandidates(const std::vector<std::int32_t>& Candidates, bool LoopMustHaveNewPipe) {
  for (std::size_t at = 0; at + 1 < Candidates.size();) {
    const std::int32_t kind = Candidates[at];
    const auto pipes = static_cast<std::size_t>(Candidates[at + 1]);
    const int loopId = PipeLoopCreate();
    for (std::size_t i = 0; i < pipes; ++i) PipeLoopAddPipe(loopId, Candidates[at + 2 + i]);
    at += 2 + pipes;
    switch (kind) {
      case kPseudoCandidate:
        PipeLoopsRemoveLastIfPseudoLoopViaIntermediateTank();
        if (LoopMustHaveNewPipe) {
          PipeLoopsRemoveLastUnlessAtLeastOneNewPipe(true);
        } else {
          PipeLoopsRemoveLastIfDuplicate();
        }
        break;
      case kDroppedRealCandidate:
        PipeLoopRemove(loopId);
        break;
      case kRealCandidate:
        PipeLoopsFilterNewLoop(loopId, LoopMustHaveNewPipe);
        break;
      default:
        PipeLoopsFilterNewLoop(loopId, true);
        break;
    }
  }
}

void TNetwork::PipeLoopsGenerateFromNode(int FromNodeId, std::int64_t minLoopLength, std::int64_t maxLoopLength,
                                         TLoopLengthTest LoopLengthTest, bool LoopMustHaveNewPipe) {
  TLoopWorkScope scope(*this);
  const int S = FromNodeId;
  // Over the whole range of lengths a search's candidates are the same in
  // every pass of its length measure: made once, then taken again.
  std::vector<std::int32_t>* candidates = nullptr;
  std::size_t slot = 0;
  if (!PipeLoopsLiteralProcedures && minLoopLength <= 0 && maxLoopLength >= kNoPath && S >= 1 && S <= kMaxNodeIds &&
      !PipeLoopsCandidatesKnown.empty()) {
    slot = static_cast<std::size_t>(LoopLengthTest) * (kMaxNodeIds + 1) + static_cast<std::size_t>(S);
    if (PipeLoopsCandidatesKnown[slot] != 0) {
      PipeLoopsTakeCandidates(PipeLoopsCandidates[slot], LoopMustHaveNewPipe);
      return;
    }
    candidates = &PipeLoopsCandidates[slot];
    candidates->clear();
  }
  auto keep = [&](TCandidateKind kind, int loopId) {
    if (candidates == nullptr) return;
    const int count = PipeLoopsPipeCount[loopId];
    candidates->push_back(kind);
    candidates->push_back(count);
    for (int i = 1; i <= count; ++i) candidates->push_back(PipeLoops(loopId, i));
  };
  const bool startIsJoint = GetNode(S).NodeType == TNodeType::Joint;
  const bool startIsReference = IsPressureReferenceNode(S);

  auto pseudoLoopHook = [&](int taken) {
    if (!startIsReference || taken == S || !IsPressureReferenceNode(taken)) return;
    const int loopId = PipeLoopCreate();
    PipeLoopsAddPathToStart(loopId, taken, S, nullptr);
    keep(kPseudoCandidate, loopId);
    PipeLoopsRemoveLastIfPseudoLoopViaIntermediateTank();
    if (LoopMustHaveNewPipe) {
      PipeLoopsRemoveLastUnlessAtLeastOneNewPipe(true);
    } else {
      PipeLoopsRemoveLastIfDuplicate();
    }
  };
  auto noMeet = [](int) {};

  // From a joint only the path tree up to the far end N of the starting link
  // is read, and nothing when N is no joint: with the whole range of loop
  // lengths the search may then end early, or not run at all, and the loops
  // are the same.
  const bool searchOnlyToN =
      startIsJoint && !PipeLoopsLiteralProcedures && minLoopLength <= 0 && maxLoopLength >= kNoPath;
  auto fromStartingLink = [&](int position) {
    const TNodeLink startLink = NodeLinks[position];
    const int N = startLink.FromNodeId == S ? startLink.ToNodeId : startLink.FromNodeId;
    const int P = startLink.PipeId;
    if (searchOnlyToN && GetNode(N).NodeType != TNodeType::Joint) return;
    PipeLoopsPathSearch(S, startIsJoint ? position : 0, LoopLengthTest, false, kLoopSearchFailed, pseudoLoopHook,
                        noMeet, searchOnlyToN ? N : 0);
    if (!startIsJoint) return;
    const std::int64_t distanceN = ShortestPaths[N].Distance;
    if (GetNode(N).NodeType != TNodeType::Joint || distanceN < minLoopLength || distanceN >= maxLoopLength ||
        distanceN >= kNoPath) {
      return;
    }
    const int loopId = PipeLoopCreate();
    PipeLoopAddPipe(loopId, P);
    int referencesPassed = 0;
    PipeLoopsAddPathToStart(loopId, N, S, &referencesPassed);
    const std::int64_t distanceS = ShortestPaths[S].Distance;
    if (referencesPassed > 1 || distanceS > maxLoopLength || distanceS < minLoopLength) {
      keep(kDroppedRealCandidate, loopId);
      PipeLoopRemove(loopId);
      return;
    }
    keep(kRealCandidate, loopId);
    PipeLoopsFilterNewLoop(loopId, LoopMustHaveNewPipe);

    // Branch loops: the starting pipe, a further pipe at N towards a node no
    // farther from S than N, and that node's path back to S.
    const TShortestPathEntry atN = ShortestPaths[N];
    auto branch = [&](int otherEnd, int pipeId) {
      if (pipeId == P || otherEnd == atN.PrevNodeId || ShortestPaths[otherEnd].Distance > atN.Distance) return;
      const int branchId = PipeLoopCreate();
      PipeLoopAddPipe(branchId, P);
      PipeLoopAddPipe(branchId, pipeId);
      PipeLoopsAddPathToStart(branchId, otherEnd, S, nullptr);
      keep(kBranchCandidate, branchId);
      PipeLoopsFilterNewLoop(branchId, true);
    };
    if (PipeLoopsLiteralProcedures) {
      for (int i = 1; i <= NodeLinksCount; ++i) {
        const TNodeLink& link = NodeLinks[i];
        if (link.FromNodeId == N) {
          branch(link.ToNodeId, link.PipeId);
        } else if (link.ToNodeId == N) {
          branch(link.FromNodeId, link.PipeId);
        }
      }
    } else {
      const auto [first, last] = PipeLoopsLinkIndex.LinksAt(N);
      for (const TLoopAdjacentLink* l = first; l != last; ++l) branch(l->OtherNodeId, l->PipeId);
    }
  };

  if (PipeLoopsLiteralProcedures) {
    for (int position = GetNextUndirectedNodeLinkId(S, 0); position > 0;
         position = GetNextUndirectedNodeLinkId(S, position)) {
      fromStartingLink(position);
    }
  } else {
    const auto [first, last] = PipeLoopsLinkIndex.LinksAt(S);
    for (const TLoopAdjacentLink* l = first; l != last; ++l) fromStartingLink(l->Position);
  }
  if (candidates != nullptr) PipeLoopsCandidatesKnown[slot] = 1;
}

// ---- Filters ----

void TNetwork::PipeLoopsRemoveLastIfPseudoLoopViaIntermediateTank() {
  if (PipeLoopsCount < 1) return;
  const int L = PipeLoopsCount;
  int references = 0;
  for (int i = 1; i <= PipeLoopsPipeCount[L]; ++i) {
    int from = 0;
    int to = 0;
    PipeLoopsPipeEnds(PipeLoops(L, i), from, to);
    if (IsPressureReferenceNode(from)) ++references;
    if (IsPressureReferenceNode(to)) ++references;
  }
  if (references > 2) PipeLoopRemove(L);
}

int TNetwork::PipeLoopCountTanks(int LoopId) const {
  int a = 0;
  int b = 0;
  int n = 0;
  for (int i = 1; i <= PipeLoopsPipeCount[LoopId]; ++i) {
    int from = 0;
    int to = 0;
    PipeLoopsPipeEnds(PipeLoops(LoopId, i), from, to);
    if (IsPressureReferenceNode(from) && from != a && from != b) {
      a = from;
      ++n;
    }
    if (IsPressureReferenceNode(to) && to != a && to != b) {
      b = to;
      ++n;
    }
  }
  return n;
}

void TNetwork::PipeLoopsRemoveLastIfDuplicate() {
  if (PipeLoopsCount < 1) return;
  const int last = PipeLoopsCount;
  const int count = PipeLoopsPipeCount[last];
  PipeLoopsMarkPipes(last, last, 0);
  // A loop with a pipe whose summary bit the marked pipes lack has an
  // unmarked pipe: only the others are read.
  std::uint64_t marked = 0;
  const std::int32_t* lastRow = PipeLoops.Row(last);
  for (int i = 0, n = std::min(count, PipeLoops.Length(last)); i < n; ++i) {
    if (IsPipeMarked(lastRow[i])) marked |= TPipeLoopTable::SignatureBit(lastRow[i]);
  }
  // (The summary covers the stored positions: of use for a loop that
  // stores no more positions than its count.)
  const bool summaries = !PipeLoopsLiteralProcedures;
  const std::int32_t* counts = PipeLoopsPipeCount.begin();   // index L - 1
  const std::uint64_t* signatures = PipeLoops.Signatures();  // index L - 1
  const std::int32_t* lengths = PipeLoops.Lengths();         // index L - 1
  for (int L = 1; L < last; ++L) {
    const auto i = static_cast<std::size_t>(L - 1);
    if (counts[i] != count) continue;
    if (summaries && (signatures[i] & ~marked) != 0 && lengths[i] <= count) continue;
    if (PipeLoopsAnyPipeUnmarked(L)) continue;
    PipeLoopRemove(last);
    return;
  }
}

void TNetwork::PipeLoopsRemoveLastUnlessAtLeastOneNewPipe(bool CheckOnlyInPseudoLoops) {
  if (PipeLoopsCount < 1) return;
  const int first = CheckOnlyInPseudoLoops ? PipeRealLoopCount + 1 : 1;
  PipeLoopsMarkPipes(first, PipeLoopsCount - 1, 0);
  if (!PipeLoopsAnyPipeUnmarked(PipeLoopsCount)) PipeLoopRemove(PipeLoopsCount);
}

void TNetwork::PipeLoopsCheckPipeLoopHasAtLeastOneNewPipeOverPreviousLoops(int LoopId, bool& AtLeastOneNewPipe,
                                                                           bool CheckOnlyInPseudoLoops) {
  if (PipeLoopsCount <= 1) {
    if (LoopId == 1 && PipeLoopsCount == 1) AtLeastOneNewPipe = true;
    return;
  }
  const int first = CheckOnlyInPseudoLoops ? PipeRealLoopCount + 1 : 1;
  PipeLoopsMarkPipes(first, LoopId - 1, 0);
  AtLeastOneNewPipe = PipeLoopsAnyPipeUnmarked(LoopId);
}

bool TNetwork::PipeLoopsHasPipeOutsideEarlierLoops(int LoopId) {
  if (PipeLoopsCount <= 1) return LoopId == 1 && PipeLoopsCount == 1;
  // Per pipe id, how often loops 1..PipeLoopsEarlierThrough hold it. The
  // counts of the loops below the lowest one changed since the last call
  // stand; those of the loops from there on are taken back and counted
  // again.
  auto& marks = PipeLoopsEarlierMarks;
  auto& counted = PipeLoopsEarlierCounted;
  const int last = LoopId - 1;
  if (marks.empty()) {
    marks.assign(kMaxPipes + 1, 0);
    counted.assign(1, {});
    PipeLoopsEarlierThrough = 0;
  }
  const int keep =
      std::max(0, std::min({PipeLoopsEarlierThrough, last, PipeLoops.LowestChanged(kEarlierLoopsWatcher) - 1}));
  for (int L = PipeLoopsEarlierThrough; L > keep; --L) {
    for (const std::int32_t pipeId : counted[static_cast<std::size_t>(L)]) --marks[static_cast<std::size_t>(pipeId)];
    counted[static_cast<std::size_t>(L)].clear();
  }
  if (counted.size() < static_cast<std::size_t>(last) + 1) counted.resize(static_cast<std::size_t>(last) + 1);
  for (int L = keep + 1; L <= last; ++L) {
    std::vector<std::int32_t>& ids = counted[static_cast<std::size_t>(L)];
    ids.clear();
    const std::int32_t* row = PipeLoops.Row(L);
    if (row == nullptr) continue;
    const int count = std::min(PipeLoopsPipeCount[L], PipeLoops.Length(L));
    for (int i = 0; i < count; ++i) {
      const int pipeId = row[i];
      if (pipeId < 1 || pipeId > kMaxPipes) continue;
      ++marks[static_cast<std::size_t>(pipeId)];
      ids.push_back(pipeId);
    }
  }
  PipeLoopsEarlierThrough = std::max(last, 0);
  PipeLoops.ResetLowestChanged(kEarlierLoopsWatcher);

  const int count = std::min(PipeLoopsPipeCount[LoopId], kMaxPipeLoopPipes);
  const int stored = std::min(count, PipeLoops.Length(LoopId));
  const std::int32_t* row = PipeLoops.Row(LoopId);
  for (int i = 0; i < stored; ++i) {
    const int pipeId = row[i];
    if (pipeId < 1 || pipeId > kMaxPipes || marks[static_cast<std::size_t>(pipeId)] == 0) return true;
  }
  return stored < count;  // a position past the stored ones holds no pipe
}

void TNetwork::PipeLoopsCheckPipeLoopHasAtLeastOneNewPipeNotInAnyOtherLoops(int LoopId, bool& AtLeastOneNewPipe,
                                                                            bool CheckOnlyInPseudoLoops) {
  if (PipeLoopsCount <= 1) {
    if (LoopId == 1 && PipeLoopsCount == 1) AtLeastOneNewPipe = true;
    return;
  }
  const int first = CheckOnlyInPseudoLoops ? PipeRealLoopCount + 1 : 1;
  PipeLoopsMarkPipes(first, PipeLoopsCount - 1, LoopId);
  AtLeastOneNewPipe = PipeLoopsAnyPipeUnmarked(LoopId);
}

// ---- Independence ----

// The loop as a signed row over pipe columns, walked as the equation
// generator walks it: from the first pipe's from-node, or from its to-node
// when only that end is a pressure reference (a pseudo loop listed from the
// far end); each pipe +1 and on to its to-node when it starts at the node
// reached, else -1 and on to its from-node. The independence of the loops is
// so judged on the very rows their equations get: a pseudo loop listed from
// the other reference counts as the path it is, so the same path listed the
// other way round is refused, not taken for a new equation.
TLoopSignedRow TNetwork::PipeLoopSignedRow(int LoopId) const {
  TLoopSignedRow row;
  const int count = PipeLoopsPipeCount[LoopId];
  row.reserve(static_cast<std::size_t>(count));
  int current = 0;
  for (int i = 1; i <= count; ++i) {
    const int pipeId = PipeLoops(LoopId, i);
    if (pipeId < 1 || pipeId > kMaxPipes) throw ENetworkClass(NetworkIndexMessage("pipe column", pipeId, kMaxPipes));
    int from = 0;
    int to = 0;
    PipeLoopsPipeEnds(pipeId, from, to);
    if (i == 1) current = !IsPressureReferenceNode(from) && IsPressureReferenceNode(to) ? to : from;
    if (from == current) {
      row.emplace_back(pipeId, std::int8_t{1});
      current = to;
    } else {
      row.emplace_back(pipeId, std::int8_t{-1});
      current = from;
    }
  }
  return row;
}

// Rank of loops 1..LoopCount by Gaussian elimination over all pipe columns,
// in reals: a zero pivot is replaced by the row below with the largest
// entry, else by the first non-zero column to its right; a row with neither
// is dropped and the last row takes its place.
int TNetwork::PipeLoopsLiteralRank(int LoopCount) const {
  const int columns = kMaxPipes;
  const auto width = static_cast<std::size_t>(columns) + 1;
  std::vector<double> m((static_cast<std::size_t>(LoopCount) + 1) * width, 0.0);
  auto at = [&](int r, int c) -> double& {
    return m[static_cast<std::size_t>(r) * width + static_cast<std::size_t>(c)];
  };
  for (int r = 1; r <= LoopCount; ++r) {
    for (const auto& [pipeId, sign] : PipeLoopSignedRow(r)) at(r, pipeId) = sign;
  }
  int r = 0;
  int k = LoopCount;
  while (r < k) {
    ++r;
    if (at(r, r) == 0) {
      double best = 0;
      int bestRow = 0;
      for (int q = r + 1; q <= k; ++q) {
        if (std::fabs(at(q, r)) > best) {
          best = std::fabs(at(q, r));
          bestRow = q;
        }
      }
      if (bestRow > 0) {
        for (int c = 1; c <= columns; ++c) std::swap(at(r, c), at(bestRow, c));
      } else {
        for (int c = r + 1; c <= columns; ++c) {
          if (at(r, c) != 0) {
            for (int q = 1; q <= k; ++q) std::swap(at(q, c), at(q, r));
            break;
          }
        }
      }
    }
    if (at(r, r) != 0) {
      for (int q = r + 1; q <= k; ++q) {
        if (at(q, r) == 0) continue;
        const long double ratio = static_cast<long double>(at(r, r)) / at(q, r);
        for (int c = 1; c <= columns; ++c) {
          at(q, c) = static_cast<double>(static_cast<long double>(at(r, c)) - ratio * at(q, c));
        }
      }
    } else {
      for (int c = 0; c <= columns; ++c) at(r, c) = at(k, c);
      --k;
      --r;
    }
  }
  return r;
}

// Loops 1..LoopId-1 are held in the basis as long as they stand unchanged in
// the store; the held part is checked and brought up to date, then loop
// LoopId is tested and, when independent, held too.
bool TNetwork::PipeLoopsIsIndependentOfPriorLoops(int LoopId) {
  TLoopIndependenceBasis& basis = PipeLoopsBasis;
  const int prior = LoopId - 1;
  // A loop whose contents and count stand as they were when it was added
  // gives the row held; only a loop changed since is derived again.
  auto key = [&](int L) { return TLoopRowKey{PipeLoops.Stamp(L), PipeLoopsPipeCount[L]}; };
  auto holds = [&](int L) {
    const TLoopRowKey k = basis.Key(L);
    return (k.first != 0 && k == key(L)) || basis.Holds(L, PipeLoopSignedRow(L));
  };
  // Every row held stood for its loop at the end of the last call; the loops
  // below the lowest one changed since then still do.
  const int limit = std::min(prior, basis.Count());
  int held = std::max(0, std::min(limit, PipeLoops.LowestChanged(kBasisWatcher) - 1));
  while (held < limit && holds(held + 1)) ++held;
  basis.Truncate(held);
  for (int L = held + 1; L <= prior; ++L) basis.Add(PipeLoopSignedRow(L), key(L));
  PipeLoops.ResetLowestChanged(kBasisWatcher);
  if (!basis.AllIndependent()) return false;
  return basis.AddIfIndependent(PipeLoopSignedRow(LoopId), key(LoopId));
}

void TNetwork::PipeLoopsIsUniqueAgainstPriorLoopsAfterGuassElim(int LoopId, bool& UniqueLoop) {
  TLoopWorkScope scope(*this);
  UniqueLoop = false;
  PipeLoopsReOrderRealLoopsForPositiveStartDirection();
  if (LoopId < 1) return;
  UniqueLoop =
      PipeLoopsLiteralProcedures ? PipeLoopsLiteralRank(LoopId) == LoopId : PipeLoopsIsIndependentOfPriorLoops(LoopId);
}

// ---- Re-ordering ----

void TNetwork::PipeLoopsReOrderRealLoopForPositiveStartDirection(int LoopId) {
  const int count = PipeLoopsPipeCount[LoopId];
  if (count < 2) return;
  int from1 = 0;
  int to1 = 0;
  int from2 = 0;
  int to2 = 0;
  PipeLoopsPipeEnds(PipeLoops(LoopId, 1), from1, to1);
  PipeLoopsPipeEnds(PipeLoops(LoopId, 2), from2, to2);
  const bool bothJoints = GetNode(from1).NodeType == TNodeType::Joint && GetNode(to1).NodeType == TNodeType::Joint;
  if (bothJoints && to1 != from2 && to1 != to2) PipeLoops.ReverseRow(LoopId, 2, count);
}

void TNetwork::PipeLoopsReOrderRealLoopsForPositiveStartDirection() {
  TLoopWorkScope scope(*this);
  if (PipeLoopsLiteralProcedures) {
    for (int L = 1; L <= PipeLoopsCount; ++L) PipeLoopsReOrderRealLoopForPositiveStartDirection(L);
    return;
  }
  // A loop the re-ordering left as it was is left again while its contents
  // and count stay (the test reads nothing else that a generation changes).
  // The loops below the lowest one changed since the last pass were left
  // as they were then, and would be again.
  auto& unchanged = PipeLoopsOrderedKeys;
  int first = 1;
  if (unchanged.empty()) {
    unchanged.assign(kMaxPipeLoops + 1, TLoopRowKey{});
  } else {
    first = std::max(1, PipeLoops.LowestChanged(kReOrderWatcher));
  }
  PipeLoops.ResetLowestChanged(kReOrderWatcher);
  for (int L = first; L <= PipeLoopsCount; ++L) {
    const TLoopRowKey key{PipeLoops.Stamp(L), PipeLoopsPipeCount[L]};
    TLoopRowKey& known = unchanged[static_cast<std::size_t>(L)];
    if (key.first != 0 && key == known) continue;
    PipeLoopsReOrderRealLoopForPositiveStartDirection(L);
    if (PipeLoops.Stamp(L) == key.first) known = key;
  }
}

// ---- Passes ----

void TNetwork::PipeLoopsKeepNewLoops(int Noted, int TooManyTanks) {
  for (int L = Noted + 1; L <= PipeLoopsCount;) {
    if (PipeLoopCountTanks(L) >= TooManyTanks) {
      PipeLoopRemove(L);
    } else {
      ++L;
    }
  }
  for (int L = Noted + 1; L <= PipeLoopsCount;) {
    bool unique = false;
    PipeLoopsIsUniqueAgainstPriorLoopsAfterGuassElim(L, unique);
    if (!unique) {
      PipeLoopRemove(L);
    } else {
      ++L;
    }
  }
}

void TNetwork::PipeLoopsGenerateAllRealLoops(int startAtNodeId, std::int64_t minLoopLength, std::int64_t maxLoopLength,
                                             TLoopLengthTest LoopLengthTest, bool LoopMustHaveNewPipe,
                                             ILogSink& /*Log*/) {
  TLoopWorkScope scope(*this);
  std::vector<int> nodeIds;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) nodeIds.push_back(id);
  // From the start (the first used id at or above it), wrapping round.
  const int start = startAtNodeId > 0 ? startAtNodeId : (nodeIds.empty() ? 0 : nodeIds.front());
  const auto from = std::lower_bound(nodeIds.begin(), nodeIds.end(), start);
  std::rotate(nodeIds.begin(), from, nodeIds.end());

  int joints = 0;
  for (const int id : nodeIds) {
    if (GetNode(id).NodeType != TNodeType::Joint) continue;
    if (PipeLoopsLiteralProcedures) {
      if (GetNumberOfInFlowPipes(id) + GetNumberOfOutFlowPipes(id) <= 0) continue;
    } else if (const auto [first, last] = PipeLoopsLinkIndex.LinksAt(id); first == last) {
      continue;
    }
    ++joints;
    CalculatingString = kRealLoopProgress + std::to_string(id);
    if (joints % 5 == 0) LetMessagesThrough();
    const int noted = PipeLoopsCount;
    PipeLoopsGenerateFromNode(id, minLoopLength, maxLoopLength, LoopLengthTest, LoopMustHaveNewPipe);
    PipeLoopsKeepNewLoops(noted, 2);
  }
  PipeRealLoopCount = PipeLoopsCount;
  PipeLoopsJointsCount = joints;
}

void TNetwork::PipeLoopsGenerateAllPseduoLoops(std::int64_t minLoopLength, std::int64_t maxLoopLength,
                                               TLoopLengthTest LoopLengthTest, bool LoopMustHaveNewPipe,
                                               ILogSink& /*Log*/) {
  TLoopWorkScope scope(*this);
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    if (!IsPressureReferenceNode(id)) continue;
    CalculatingString = kPseudoLoopProgress + std::to_string(id);
    LetMessagesThrough();
    const int noted = PipeLoopsCount;
    PipeLoopsGenerateFromNode(id, minLoopLength, maxLoopLength, LoopLengthTest, LoopMustHaveNewPipe);
    PipeLoopsKeepNewLoops(noted, 3);
  }
  PipePseudoLoopCount = PipeLoopsCount - PipeRealLoopCount;
}

void TNetwork::PipeLoopsGenerateAllLoops(ILogSink& Log, IPrompt& Prompt) {
  TLoopWorkScope scope(*this);
  const int links = NodeLinksCount;
  int joints = 0;
  for (const TLoopPass& pass : LoopPasses()) {
    if (joints + PipeLoopsCount >= links) break;
    CalculatingLoopString = pass.Title;
    LetMessagesThrough();
    PipeLoopsCount = 0;
    for (const auto& [test, mustHaveNewPipe] : pass.RealPasses) {
      PipeLoopsGenerateAllRealLoops(0, 0, kNoPath, test, mustHaveNewPipe, Log);
    }
    joints = PipeLoopsJointsCount;
    for (const TLoopLengthTest test : kPseudoPassTests) PipeLoopsGenerateAllPseduoLoops(0, kNoPath, test, false, Log);
  }

  // The passes can miss loops (a search finds one path between two nodes
  // for each starting link); a connected network with a pressure reference
  // always has joints + independent loops = links, so the set is completed.
  PipeLoopsCompleteLoopSet(joints, links);

  LetMessagesThrough();
  PipeLoopsReOrderRealLoopsForPositiveStartDirection();

  auto surplus = [&] { return links < joints + PipeLoopsCount && joints < links && PipeLoopsCount > 0; };
  // Loops without a pipe of their own go first, from the last one down.
  for (int L = PipeLoopsCount; L >= 1 && surplus(); --L) {
    bool ownPipe = false;
    PipeLoopsCheckPipeLoopHasAtLeastOneNewPipeNotInAnyOtherLoops(L, ownPipe, false);
    if (ownPipe) continue;
    PipeLoopRemove(L);
    if (L <= PipeRealLoopCount) --PipeRealLoopCount;
  }
  // Then real loops, from the last one down.
  for (int L = PipeRealLoopCount; L >= 1 && surplus(); --L) {
    PipeLoopRemove(L);
    if (L <= PipeRealLoopCount) --PipeRealLoopCount;
  }
  PipePseudoLoopCount = PipeLoopsCount - PipeRealLoopCount;

  const int equations = joints + PipeLoopsCount;
  if (equations == links) return;
  std::vector<std::string> lines = {
      "Problem: The Network may not be solvable.",
      " ",
      "Pipes Count  =" + std::to_string(links),
      "Pipe Links Count =" + std::to_string(NodeLinksCount) + " (after removing pipes with FCVs, PRVs, BPVs)",
      "Joints Count =" + std::to_string(joints),
      "Loops Count  =" + std::to_string(PipeLoopsCount),
      "Real Loops   =" + std::to_string(PipeRealLoopCount),
      "Pseudo Loops =" + std::to_string(PipePseudoLoopCount),
      "Joints Count (" + std::to_string(joints) + ") + Loops Count (" + std::to_string(PipeLoopsCount) +
          ") = " + std::to_string(equations),
      "which should equal the Links Count =" + std::to_string(NodeLinksCount),
      " ",
  };
  if (equations > links) {
    lines.push_back("*** The System may be Over Controlled.");
    lines.push_back(" ");
    for (const std::string& paragraph : OverControlledParagraphs()) {
      lines.push_back(paragraph);
      lines.push_back(" ");
    }
  }
  std::string box;
  for (const std::string& line : lines) {
    Log.Add(line);
    box += line + "\r";
  }
  if (PipeLoopsMessagesOn) Prompt.Information(box);
}

// ---- Completion of a short loop set ----

void TNetwork::PipeLoopsCompleteLoopSet(int Joints, int Links) {
  if (Joints + PipeLoopsCount >= Links || PipeLoopsCount >= kMaxPipeLoops) return;
  TLoopWorkScope scope(*this);
  // Vertex 0 stands for every pressure reference.
  auto vertex = [&](int nodeId) { return IsPressureReferenceNode(nodeId) ? 0 : nodeId; };
  auto valid = [](int nodeId) { return nodeId >= 1 && nodeId <= kMaxNodeIds; };
  const auto vertices = static_cast<std::size_t>(kMaxNodeIds) + 1;
  std::vector<std::vector<int>> linksAt(vertices);
  std::vector<int> fromVertex(static_cast<std::size_t>(NodeLinksCount) + 1, -1);
  std::vector<int> toVertex(static_cast<std::size_t>(NodeLinksCount) + 1, -1);
  bool anyReference = false;
  for (int k = 1; k <= NodeLinksCount; ++k) {
    const TNodeLink& link = NodeLinks[k];
    if (!valid(link.FromNodeId) || !valid(link.ToNodeId)) continue;
    const int a = vertex(link.FromNodeId);
    const int b = vertex(link.ToNodeId);
    fromVertex[static_cast<std::size_t>(k)] = a;
    toVertex[static_cast<std::size_t>(k)] = b;
    anyReference = anyReference || a == 0 || b == 0;
    linksAt[static_cast<std::size_t>(a)].push_back(k);
    if (b != a) linksAt[static_cast<std::size_t>(b)].push_back(k);
  }

  // A breadth-first forest in link-table order: from the references first,
  // then from each joint not yet reached, in id order.
  std::vector<int> parentLink(vertices, -1);  // -1 not reached, 0 a root
  std::vector<int> depth(vertices, 0);
  std::vector<bool> inTree(static_cast<std::size_t>(NodeLinksCount) + 1, false);
  std::vector<int> queue;
  auto grow = [&](int root) {
    parentLink[static_cast<std::size_t>(root)] = 0;
    queue.assign(1, root);
    for (std::size_t next = 0; next < queue.size(); ++next) {
      const int v = queue[next];
      for (const int k : linksAt[static_cast<std::size_t>(v)]) {
        const int a = fromVertex[static_cast<std::size_t>(k)];
        const int other = a == v ? toVertex[static_cast<std::size_t>(k)] : a;
        if (parentLink[static_cast<std::size_t>(other)] != -1) continue;
        parentLink[static_cast<std::size_t>(other)] = k;
        depth[static_cast<std::size_t>(other)] = depth[static_cast<std::size_t>(v)] + 1;
        inTree[static_cast<std::size_t>(k)] = true;
        queue.push_back(other);
      }
    }
  };
  if (anyReference) grow(0);
  for (int id = 1; id <= kMaxNodeIds; ++id) {
    if (parentLink[static_cast<std::size_t>(id)] == -1 && !linksAt[static_cast<std::size_t>(id)].empty()) grow(id);
  }

  // A pipe of a cycle: its link position and whether the walk goes along it.
  struct TStep {
    int Position;
    bool Along;
  };
  auto pipeOf = [&](const TStep& s) { return NodeLinks[s.Position].PipeId; };
  auto reversed = [](std::vector<TStep> steps) {
    std::reverse(steps.begin(), steps.end());
    for (TStep& s : steps) s.Along = !s.Along;
    return steps;
  };
  // Climbs from a node to its parent in the forest: the step taken and the
  // node reached (a real node id: the reference at the top is kept).
  auto climb = [&](int& node, std::vector<TStep>& steps) {
    const int k = parentLink[static_cast<std::size_t>(vertex(node))];
    const TNodeLink& link = NodeLinks[k];
    const bool along = vertex(link.FromNodeId) == vertex(node);
    steps.push_back({k, along});
    node = along ? link.ToNodeId : link.FromNodeId;
  };

  TLoopIndependenceBasis basis(kMaxPipes);
  for (int L = 1; L <= PipeLoopsCount; ++L) basis.Add(PipeLoopSignedRow(L));
  const int heldReal = PipeRealLoopCount;
  const int held = PipeLoopsCount;
  std::vector<bool> addedIsReal;
  for (int k = 1; k <= NodeLinksCount && Joints + PipeLoopsCount < Links && PipeLoopsCount < kMaxPipeLoops; ++k) {
    if (inTree[static_cast<std::size_t>(k)] || fromVertex[static_cast<std::size_t>(k)] < 0) continue;
    const TNodeLink& closing = NodeLinks[k];
    if (closing.FromNodeId == closing.ToNodeId) continue;
    // The cycle walks the closing link from its from-node, climbs from its
    // to-node to where the two climbs meet and comes down to its from-node.
    std::vector<TStep> up;    // from the to-node upwards
    std::vector<TStep> down;  // from the from-node upwards
    int top = closing.ToNodeId;
    int bottom = closing.FromNodeId;
    while (vertex(top) != vertex(bottom)) {
      if (depth[static_cast<std::size_t>(vertex(top))] >= depth[static_cast<std::size_t>(vertex(bottom))]) {
        climb(top, up);
      } else {
        climb(bottom, down);
      }
    }
    std::vector<TStep> cycle{{k, true}};
    cycle.insert(cycle.end(), up.begin(), up.end());
    const std::vector<TStep> fall = reversed(down);
    cycle.insert(cycle.end(), fall.begin(), fall.end());
    bool real = true;
    if (vertex(top) == 0 && top != bottom) {
      // Between two references: a pseudo loop listed from one of them, from
      // the one whose first pipe leaves it when only one does, else from the
      // higher id.
      real = false;
      std::vector<TStep> fromBottomTank(fall);
      fromBottomTank.push_back({k, true});
      fromBottomTank.insert(fromBottomTank.end(), up.begin(), up.end());
      const std::vector<TStep> fromTopTank = reversed(fromBottomTank);
      const bool bottomLeaves = fromBottomTank.front().Along;
      const bool topLeaves = fromTopTank.front().Along;
      if (bottomLeaves != topLeaves) {
        cycle = bottomLeaves ? fromBottomTank : fromTopTank;
      } else {
        cycle = bottom > top ? fromBottomTank : fromTopTank;
      }
    } else {
      // A closed cycle, through one reference at most: it starts along a
      // pipe between two joints.
      auto isJointPipe = [&](const TStep& s) {
        const TNodeLink& link = NodeLinks[s.Position];
        return !IsPressureReferenceNode(link.FromNodeId) && !IsPressureReferenceNode(link.ToNodeId);
      };
      const auto first = std::find_if(cycle.begin(), cycle.end(), isJointPipe);
      if (first == cycle.end()) continue;
      std::rotate(cycle.begin(), first, cycle.end());
      if (!cycle.front().Along) {
        cycle = reversed(cycle);
        std::rotate(cycle.begin(), cycle.end() - 1, cycle.end());
      }
    }
    if (static_cast<int>(cycle.size()) > kMaxPipeLoopPipes) continue;
    const int loopId = PipeLoopCreate();
    for (const TStep& s : cycle) PipeLoopAddPipe(loopId, pipeOf(s));
    const int before = PipeLoopsCount;
    PipeLoopsRemoveLastIfDuplicate();
    if (PipeLoopsCount == before && PipeLoopCountTanks(loopId) < (real ? 2 : 3)) {
      const TLoopSignedRow row = PipeLoopSignedRow(loopId);
      if (basis.IsIndependent(row)) {
        basis.Add(row);
        addedIsReal.push_back(real);
        continue;
      }
    }
    if (PipeLoopsCount == before) PipeLoopRemove(loopId);
  }
  if (addedIsReal.empty()) return;

  // Real loops before pseudo loops: the added real loops go after the real
  // loops held, the pseudo loops held and added follow.
  std::vector<std::vector<int>> addedReal;
  std::vector<std::vector<int>> pseudo;
  std::vector<std::vector<int>> addedPseudo;
  for (int L = heldReal + 1; L <= PipeLoopsCount; ++L) {
    std::vector<int> pipes;
    for (int i = 1; i <= PipeLoopsPipeCount[L]; ++i) pipes.push_back(PipeLoops(L, i));
    if (L <= held) {
      pseudo.push_back(std::move(pipes));
    } else if (addedIsReal[static_cast<std::size_t>(L - held - 1)]) {
      addedReal.push_back(std::move(pipes));
    } else {
      addedPseudo.push_back(std::move(pipes));
    }
  }
  while (PipeLoopsCount > heldReal) PipeLoopRemove(PipeLoopsCount);
  for (const auto* group : {&addedReal, &pseudo, &addedPseudo}) {
    for (const std::vector<int>& pipes : *group) {
      const int loopId = PipeLoopCreate();
      for (const int pipeId : pipes) PipeLoopAddPipe(loopId, pipeId);
    }
  }
  PipeRealLoopCount = heldReal + static_cast<int>(addedReal.size());
  PipePseudoLoopCount = PipeLoopsCount - PipeRealLoopCount;
}

// ---- Isolated sections ----

void TNetwork::PipeLoopsGenerateFromNodeCheckNotIsolated(int FromNodeId, bool& Isolated, std::string& msgString) {
  Isolated = true;
  msgString.clear();
  try {
    TLoopWorkScope scope(*this);
    const int S = FromNodeId;
    const bool startIsJoint = GetNode(S).NodeType == TNodeType::Joint;
    auto onTake = [&](int taken) {
      if (!startIsJoint || taken == S || !IsPressureReferenceNode(taken)) return;
      Isolated = false;
      for (int id = 1; id <= kMaxNodeIds; ++id) {
        const int pipeId = ShortestPaths[id].PrevPipeId;
        if (pipeId > 0) GetPipe(pipeId).Selected = false;
      }
    };
    auto onMeet = [](int) {};
    auto search = [&](int) {
      PipeLoopsPathSearch(S, 0, TLoopLengthTest::LoopLengthPathLength, true, kIsolationSearchFailed, onTake, onMeet);
    };
    if (PipeLoopsLiteralProcedures || !PipeLoopsLinkIndex.IsBuilt()) {
      for (int position = GetNextUndirectedNodeLinkId(S, 0); position > 0;
           position = GetNextUndirectedNodeLinkId(S, position)) {
        search(position);
      }
    } else {
      const auto [first, last] = PipeLoopsLinkIndex.LinksAt(S);
      for (const TLoopAdjacentLink* l = first; l != last; ++l) search(l->Position);
    }
    if (!Isolated) return;
    // The search reached every node of the joint's section: each with the
    // pipe that led to it, nearest first (the lower id on equal steps), so
    // that the text names the whole section, not one path through it.
    std::vector<std::pair<std::int64_t, int>> reached;
    for (int node = 1; node <= kMaxNodeIds; ++node) {
      if (node != S && ShortestPaths[node].PrevPipeId > 0) reached.emplace_back(ShortestPaths[node].Distance, node);
    }
    std::sort(reached.begin(), reached.end());
    std::string path;
    for (const auto& [distance, node] : reached) {
      const int pipeId = ShortestPaths[node].PrevPipeId;
      if (IsNodeControlNode(node) || IsPipeClosed(pipeId)) continue;
      TPipe& pipe = GetPipe(pipeId);
      pipe.Selected = true;
      path += "  Pipe Id =" + std::to_string(DrawnPipeId(pipeId)) + " (" + pipe.Name + ")     to   " +
              "  Node Id = " + std::to_string(node) + " (" + GetNode(node).Name + ")" + "\r\n";
    }
    msgString = "\r\n" + path;
  } catch (const std::exception&) {
    Isolated = false;
    msgString.clear();
  }
}

void TNetwork::NoteIsolatedSection(int IsolatedJointId) {
  const std::vector<std::int32_t> section = SectionsOfLinks(OpenLinksWithout());
  const auto sectionOf = [&](int id) { return section[static_cast<std::size_t>(id)]; };
  std::vector<bool> referenced(static_cast<std::size_t>(kMaxNodeIds) + 1, false);
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    if (IsPressureReferenceNode(id)) referenced[static_cast<std::size_t>(sectionOf(id))] = true;
  }
  // A joint whose only pipes are fixed controls' has none here: it has no
  // pressure reference either.
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    if (GetNode(id).NodeType != TNodeType::Joint || IsNodeControlNode(id)) continue;
    if (!referenced[static_cast<std::size_t>(sectionOf(id))]) JointsWithoutPressureReference.push_back(id);
  }

  // The fixed controls on the section's border, by their pipes' ids: a PRV
  // borders the section before it, a BPV the section after it (the node on
  // its other side is held at its setting), a control of the flow either.
  const int isolated = sectionOf(IsolatedJointId);
  const auto inSection = [&](int id) { return id > 0 && sectionOf(id) == isolated; };
  std::vector<std::pair<int, std::string>> controls;
  const auto control = [&](int pipeId, const std::string& what) {
    const TPipe& pipe = GetPipe(pipeId);
    controls.emplace_back(pipeId, "  Pipe Id =" + std::to_string(pipeId) + " (" + pipe.Name + "): " + what);
  };
  const std::string setsFlow = ", which sets the flow through it, not a pressure";
  for (int e = 1; e <= NodeLinksFlowControlCount; ++e) {
    const TFlowControlNodeLink& entry = NodeLinksFlowControl[e];
    const TPipe& pipe = GetPipe(entry.PipeId);
    const std::string setting = ValvePressureText(pipe, pipe.FlowControl.RegulatedPressure_Bar_g);
    switch (pipe.FlowControl.ControlType) {
      case TControlType::PRV:
        if (inSection(entry.FromNodeId)) {
          control(entry.PipeId, "PRV, which holds the pressure after it at its setting of " + setting +
                                    ", not the pressure before it");
        }
        break;
      case TControlType::BPV:
        if (inSection(entry.ToNodeId)) {
          control(entry.PipeId, "BPV, which holds the pressure before it at its setting of " + setting +
                                    ", not the pressure after it");
        }
        break;
      case TControlType::FCV: {
        if (!inSection(entry.FromNodeId) && !inSection(entry.ToNodeId)) break;
        const bool orifice =
            std::any_of(SolveOrificesReplaced.begin(), SolveOrificesReplaced.end(),
                        [&](const TSolveReplacedOrifice& replaced) { return replaced.PipeId == entry.PipeId; });
        control(entry.PipeId, std::string(orifice ? "Orifice [auto size] at Fixed Flow" : "FCV") + setsFlow);
        break;
      }
    }
  }
  for (int e = 1; e <= NodeLinksPumpAtSetFlowRateCount; ++e) {
    const TNodeLink& entry = NodeLinksPumpAtSetFlowRate[e];
    if (inSection(entry.FromNodeId) || inSection(entry.ToNodeId))
      control(entry.PipeId, "Pump at Fixed Flow" + setsFlow);
  }
  if (controls.empty()) return;
  std::sort(controls.begin(), controls.end());
  IsolatedSectionControlLines.push_back("The section from Node Id = " + std::to_string(IsolatedJointId) + " (" +
                                        GetNode(IsolatedJointId).Name +
                                        ") has no pressure reference of its own. It is joined to the rest of the "
                                        "system only through these 'Fixed Control' items, and none of them holds "
                                        "a pressure for it:");
  for (const auto& [pipeId, line] : controls) IsolatedSectionControlLines.push_back(line);
}

void TNetwork::CheckForIsolatedSections(bool& Isolated, int& NodeId, ILogSink& Log, std::string& msgString) {
  Isolated = false;
  NodeId = 0;
  msgString.clear();
  IsolatedSectionCheckRefused = false;
  JointsWithoutPressureReference.clear();
  IsolatedSectionControlLines.clear();
  PressureReferenceReachKnown = false;
  if (!RemoveAllFixedControls(Log, false)) {
    IsolatedSectionCheckRefused = true;
    return;
  }
  try {
    auto isJointWithOpenPipe = [this](int id) {
      return GetNode(id).NodeType == TNodeType::Joint && GetNumberOfInFlowPipes(id) + GetNumberOfOutFlowPipes(id) > 0;
    };
    if (PipeLoopsLiteralProcedures) {
      // A search from every joint in turn.
      for (NodeId = GetNextNodeId(0); NodeId > 0 && !Isolated;) {
        if (isJointWithOpenPipe(NodeId)) {
          DeselectItems();
          PipeLoopsGenerateFromNodeCheckNotIsolated(NodeId, Isolated, msgString);
        }
        if (!Isolated) NodeId = GetNextNodeId(NodeId);
      }
    } else {
      // The search from a joint reaches exactly the nodes joined to it by
      // open links, so a joint is isolated when its section holds no tank or
      // end pressure. The first such joint in id order is searched as above
      // for its path; every joint before it would only have cleared the
      // selection.
      const std::vector<std::int32_t> section = SectionsOfLinks(OpenLinksWithout());
      std::vector<bool> referenced(static_cast<std::size_t>(kMaxNodeIds) + 1, false);
      for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
        if (IsPressureReferenceNode(id))
          referenced[static_cast<std::size_t>(section[static_cast<std::size_t>(id)])] = true;
      }
      bool anyJoint = false;
      int isolatedJoint = -1;
      for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
        if (!isJointWithOpenPipe(id)) continue;
        anyJoint = true;
        if (!referenced[static_cast<std::size_t>(section[static_cast<std::size_t>(id)])]) {
          isolatedJoint = id;
          break;
        }
      }
      if (anyJoint) DeselectItems();
      NodeId = -1;
      if (isolatedJoint > 0) {
        NodeId = isolatedJoint;
        PipeLoopsGenerateFromNodeCheckNotIsolated(NodeId, Isolated, msgString);
        if (!Isolated) NodeId = GetNextNodeId(NodeId);
      }
    }
    if (Isolated) NoteIsolatedSection(NodeId);
    PressureReferenceReachKnown = true;
  } catch (...) {
    RestoreAllFixedControls(Log);
    throw;
  }
  // Nothing was solved: the orifices go back as they were, not sized.
  RestoreAllFixedControls(Log);
}

}  // namespace corvane
