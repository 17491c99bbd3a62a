// Editor geometry: whether a point hits a pipe's line, snapping onto it,
// nodes lying on other pipes or outside the drawing area, nodes dropped onto
// other nodes and their merge, and deleting the selection. Positions are
// integer drawing units; a pipe is the straight line between its two nodes.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engineering/numeric.h"
#include "network/line_geometry.h"
#include "network/network.h"
#include "network/pipe_overlap.h"

namespace corvane {
namespace {

// Answers geometric questions about the network's links and nodes, and carries out merges and
// deletions on them. The point tests all end in one band test, which the hit, distance and snap
// functions read in different ways; wrappers run it over the open link table, the closed one or
// both. For a drop, GetOverlappingNodes builds the pairs, the position checks judge them without
// changing the network, and ReplaceSelectedNodesWithExistingNodes plans the merges on copied links
// before it touches the live tables. Link tables and pair lists count from 1, and 0 stands for no
// pipe or no node.
constexpr int kVerticalBand = 10;
// Both bands are exclusive half-widths: a vertical line takes points up to 9 units to either side,
// a level line points up to 14 units above or below.
constexpr int kSlopedBand = 15;

// The band test shared by the hit test and the snap, with the ends ordered
// so that X1 <= X2.
struct TLineHit {
  bool Vertical = false;
  bool On = false;
  // Stays 0 for a vertical line, so it may be read only when Vertical is false.
  std::int64_t Height = 0;  // the sloping line's rounded height at the point's x
  // The smaller x of the two ends; on a vertical line this is the line's own x, which the snap
  // uses.
  std::int64_t X1 = 0;
};

// Works in 64 bits, so differences between extreme int coordinates cannot overflow. The ends of
// the line themselves never count as hits, and a line of zero length is never hit.
TLineHit HitLine(std::int64_t PointX, std::int64_t PointY, std::int64_t X1, std::int64_t Y1, std::int64_t X2,
                 std::int64_t Y2) {
  if (X1 > X2) {
    // Both coordinates must be swapped together, or the line would be mirrored. Afterwards X2 - X1
    // is not negative, and the sloping case below can test x against X1 and X2 directly.
    std::swap(X1, X2);
    std::swap(Y1, Y2);
  }
  TLineHit hit;
  hit.X1 = X1;
  // A vertical line has no slope, so it is settled here before the division by X2 - X1.
  if (X1 == X2) {
    hit.Vertical = true;
    // The y comparisons are strict, which keeps the line's own end nodes from counting as points
    // on it. The ends were ordered by x only, so y still needs min and max.
    hit.On = X1 - kVerticalBand < PointX && PointX < X1 + kVerticalBand && std::min(Y1, Y2) < PointY &&
             PointY < std::max(Y1, Y2);
    return hit;
  }
  const long double slope = static_cast<long double>(Y2 - Y1) / static_cast<long double>(X2 - X1);
  hit.Height = Round(static_cast<long double>(Y1) + static_cast<long double>(PointX - X1) * slope);
  // The band widens with the steepness: one unit per whole unit of slope.
  const std::int64_t widening = std::llabs(Trunc(slope));
  // The band is measured along y, not at right angles to the line. For a line from (0,0) to
  // (100,250) the slope is 2.5 and the widening 2, so the half-width is 17; at x = 40 the height
  // is 100, and y from 84 to 116 hits while 83 and 117 miss. The strict x test leaves out both
  // ends.
  hit.On = PointY - kSlopedBand - widening < hit.Height && hit.Height < PointY + kSlopedBand + widening &&
           X1 < PointX && PointX < X2;
  return hit;
}

bool IsOffDrawingArea(const TNode& node) {
  // The borders belong to the drawing area: a node at x = 0 or at kDrawingAreaMaxX is still
  // inside.
  return node.x < 0 || node.x > kDrawingAreaMaxX || node.y < 0 || node.y > kDrawingAreaMaxY;
}

bool PointOnLinkLine(const TNetwork& network, const TNodeLink& link, int PointX, int PointY) {
  const TNode& from = network.GetNode(link.FromNodeId);
  const TNode& to = network.GetNode(link.ToNodeId);
  return IsPointOnLine(PointX, PointY, from.x, from.y, to.x, to.y);
}

// The pipe whose line holds the point, -1 for more than one, 0 for none.
int PipeUnderPoint(const TNetwork& network, int count, auto&& linkAt, int PointX, int PointY) {
  int found = 0;
  int pipeId = 0;
  for (int i = 1; i <= count; ++i) {
    const TNodeLink link = linkAt(i);
    if (!PointOnLinkLine(network, link, PointX, PointY)) continue;
    ++found;
    pipeId = link.PipeId;
  }
  return found > 1 ? -1 : pipeId;
}

// The last pipe in table order, among the links that `consider` accepts,
// whose line holds the point; 0 when none.
int LastPipeUnderPoint(const TNetwork& network, int count, auto&& linkAt, auto&& consider, int PointX, int PointY) {
  int pipeId = 0;
  for (int i = 1; i <= count; ++i) {
    const TNodeLink link = linkAt(i);
    if (consider(link) && PointOnLinkLine(network, link, PointX, PointY)) pipeId = link.PipeId;
  }
  return pipeId;
}

// Open pipes take precedence: the closed table is searched only when no open link gives a hit, so
// a closed pipe lying under an open one is not reported.
int LastPipeUnderPointEitherTable(const TNetwork& network, auto&& consider, int PointX, int PointY) {
  const int open = LastPipeUnderPoint(
      network, network.pNodeLinksCount(), [&](int i) { return network.GetNodeLink(i); }, consider, PointX, PointY);
  if (open != 0) return open;
  return LastPipeUnderPoint(
      network, network.pNodeLinksClosedPipeCount(), [&](int i) { return network.GetNodeLinkClosedPipe(i); }, consider,
      PointX, PointY);
}

// Some used node lies on the line of an open or closed link that `consider`
// accepts.
bool NodeOnLinkLines(const TNetwork& network, auto&& consider) {
  auto scan = [&](int count, auto&& linkAt) {
    for (int i = 1; i <= count; ++i) {
      const TNodeLink link = linkAt(i);
      // The filter runs first because the second test walks the nodes for this one link. The
      // link's own end nodes are in that walk too, and are kept out only by the strict bounds in
      // HitLine.
      if (consider(link) && network.ExistsNodesOnPipeLinkLine(link.FromNodeId, link.ToNodeId)) return true;
    }
    return false;
  };
  return scan(network.pNodeLinksCount(), [&](int i) { return network.GetNodeLink(i); }) ||
         scan(network.pNodeLinksClosedPipeCount(), [&](int i) { return network.GetNodeLinkClosedPipe(i); });
}

// Some open pipe at the node carries a control valve.
bool HasValveAtNode(const TNetwork& network, int TheNodeId) {
  for (int i = 1; i <= network.pNodeLinksCount(); ++i) {
    const TNodeLink link = network.GetNodeLink(i);
    if (link.Touches(TheNodeId) && network.GetPipe(link.PipeId).FlowControlCount > 0) return true;
  }
  return false;
}

// The checks of one dropped pair; LinesCrossNodes is worked out on first need
// and kept, since it does not depend on the pair.
void OverlapReason(const TNetwork& network, int S, int E, std::optional<bool>& LinesCrossNodes, bool& Result,
                   std::string& ResultString) {
  Result = true;
  ResultString.clear();
  auto refuse = [&](const char* reason) {
    Result = false;
    ResultString = reason;
  };
  const int pipesAtS = network.GetNumberOfOutFlowPipes(S) + network.GetNumberOfInFlowPipes(S) +
                       network.GetNumberOfOutFlowPipesClosed(S) + network.GetNumberOfInFlowPipesClosed(S);
  if (pipesAtS == 0) {
    refuse(TNetwork::kOverlapStandaloneNode);
  } else if (network.ExistDirectOrIndirectIncludingClosedPipeLink(E, S)) {
    refuse(TNetwork::kOverlapAlreadyConnected);
  } else {
    // The scan covers every link against the nodes, so it is left until the cheaper refusals have
    // passed. The caller keeps the optional for the whole drop, and a drop of 20 pairs scans at
    // most once.
    if (!LinesCrossNodes) LinesCrossNodes = network.LinesCrossingOverOtherNodes(false);
    if (*LinesCrossNodes) {
      refuse(TNetwork::kOverlapPipeCrossesNode);
    } else if (network.GetNode(E).NodeType == TNodeType::EndPressure) {
      // Only open pipes are counted here: an end pressure node that already has an inflow takes no
      // further pipe, and a pipe that leaves S would leave the end pressure node after the merge.
      if (network.GetNumberOfInFlowPipes(E) > 0) {
        refuse(TNetwork::kOverlapEndPressureMoreThanOnePipe);
      } else if (network.GetNumberOfOutFlowPipes(S) > 0) {
        refuse(TNetwork::kOverlapEndPressureOutFlow);
      }
    }
  }
  // Checked whatever came before: it names the more serious fault.
  if (HasValveAtNode(network, E) && HasValveAtNode(network, S)) refuse(TNetwork::kOverlapAdjacentControlValves);
}

// Every to-node and then every from-node equal to S becomes E; true when one did.
bool RedirectEnds(TNodeLinkArray& open, int openCount, TNodeLinkArray& closed, int closedCount, int S, int E) {
  bool redirected = false;
  auto redirect = [&](TNodeLinkArray& table, int count) {
    for (int i = 1; i <= count; ++i) {
      if (table[i].ToNodeId == S) {
        table[i].ToNodeId = E;
        redirected = true;
      }
    }
    for (int i = 1; i <= count; ++i) {
      if (table[i].FromNodeId == S) {
        table[i].FromNodeId = E;
        redirected = true;
      }
    }
  };
  redirect(open, openCount);
  redirect(closed, closedCount);
  return redirected;
}

// Guards the use of ids taken from a pair list; 0 and negative ids fail as well as those above
// kMaxNodeIds.
bool ValidNodeId(int id) { return id >= 1 && id <= kMaxNodeIds; }

struct TMergeStep {
  TNetwork::TOverlappingNode Selected;
  // Holds the node that is really merged into after earlier steps were followed, which can differ
  // from the one in the pair list.
  TNetwork::TOverlappingNode Existing;
  bool AlreadyOne = false;  // an earlier step merged the two already
};

// The merges of a drop worked out on copies of the links, each existing node
// followed to the node that an earlier step merged it into. Empty when some
// step would leave a link to a free node, a pipe from a node to itself or two
// pipes between the same nodes.
std::vector<TMergeStep> PlanMerges(const TNetwork& network, const TNetwork::TOverlappingNodes& pairs) {
  std::vector<TNodeLink> links;
  for (int i = 1; i <= network.pNodeLinksCount(); ++i) links.push_back(network.GetNodeLink(i));
  for (int i = 1; i <= network.pNodeLinksClosedPipeCount(); ++i) links.push_back(network.GetNodeLinkClosedPipe(i));
  // Reads the copied links as they stand at the time of the call, so it gives the neighbours after
  // the steps planned so far. Open and closed links count alike.
  auto neighbours = [&](int node) {
    std::set<int> result;
    for (const TNodeLink& link : links) {
      if (link.FromNodeId == node) result.insert(link.ToNodeId);
      if (link.ToNodeId == node) result.insert(link.FromNodeId);
    }
    return result;
  };
  std::map<int, int> mergedInto;
  std::vector<TMergeStep> steps;
  for (int i = 1; i <= pairs.Count; ++i) {
    TMergeStep step{pairs.SelectedNode[i], pairs.ExistingNode[i]};
    const int S = step.Selected.NodeId;
    // A reference into the step, so that following the chain below also corrects the step before
    // it is stored.
    int& E = step.Existing.NodeId;
    bool followed = false;
    // The walk must end: a merged node has lost all its links and is not merged again, and each
    // target is recorded only after being followed, so no ring can form.
    for (auto it = mergedInto.find(E); it != mergedInto.end(); it = mergedInto.find(E)) {
      E = it->second;
      followed = true;
    }
    step.AlreadyOne = followed && S == E;
    // Stored before the checks below, so a pair that will change nothing still has its step, and
    // the caller counts it as not merged.
    steps.push_back(step);
    // Pairs that the merge refuses without a change need no further look.
    if (!ValidNodeId(S) || !ValidNodeId(E) || S == E) continue;
    const std::set<int> atS = neighbours(S);
    // A node without pipes has nothing to redirect; the real merge then returns false and keeps
    // the node, so no entry goes into mergedInto.
    if (atS.empty()) continue;
    if (!network.NodeSet.IsNodeUsed(E) || !network.NodeSet.IsNodeUsed(S)) return {};
    const std::set<int> atE = neighbours(E);
    // The pipe between S and E would end up joining E to itself.
    if (atS.contains(E)) return {};
    for (const int n : atS) {
      // A shared neighbour would give two pipes between the same nodes: with links 5-3 and 9-3,
      // merging 5 into 9 makes 9-3 twice.
      if (atE.contains(n)) return {};
    }
    // Carries the merge out on the copies, so that the neighbours of the next pair are judged on
    // the new layout.
    for (TNodeLink& link : links) {
      if (link.FromNodeId == S) link.FromNodeId = E;
      if (link.ToNodeId == S) link.ToNodeId = E;
    }
    mergedInto[S] = E;
  }
  return steps;
}

}  // namespace

bool IsPointOnLine(int PointX, int PointY, int LineX1, int LineY1, int LineX2, int LineY2) {
  return HitLine(PointX, PointY, LineX1, LineY1, LineX2, LineY2).On;
}

// Gives -1 for a miss, so 0 is a true hit. The distance runs along y only: on the line from (0,0)
// to (100,250) the point (40,90) is 10 away, since the height there is 100. A hit on a vertical
// line counts as 0 even when the point lies a few units to the side.
int PointToLineDistanceY(int PointX, int PointY, int LineX1, int LineY1, int LineX2, int LineY2) {
  const TLineHit hit = HitLine(PointX, PointY, LineX1, LineY1, LineX2, LineY2);
  if (!hit.On) return -1;
  return hit.Vertical ? 0 : static_cast<int>(std::llabs(PointY - hit.Height));
}

// Moves a point along one axis only: x for a vertical line, y for a sloping one. The two kinds
// answer a miss differently: beside a vertical line the point stays where it was, while off a
// sloping line both coordinates become 0.
void SnapPointToLine(int& PointX, int& PointY, int LineX1, int LineY1, int LineX2, int LineY2) {
  const TLineHit hit = HitLine(PointX, PointY, LineX1, LineY1, LineX2, LineY2);
  if (hit.Vertical) {
    if (hit.On) PointX = static_cast<int>(hit.X1);
  } else if (hit.On) {
    PointY = static_cast<int>(hit.Height);
  } else {
    PointX = 0;
    PointY = 0;
  }
}

int TNetwork::IsPointOnAnyNetworkLine(int PointX, int PointY) const {
  return PipeUnderPoint(
      *this, NodeLinksCount, [&](int i) { return NodeLinks[i]; }, PointX, PointY);
}

int TNetwork::IsPointOnAnyClosedNetworkLine(int PointX, int PointY) const {
  return PipeUnderPoint(
      *this, NodeLinksClosedPipeCount, [&](int i) { return NodeLinksClosedPipe[i]; }, PointX, PointY);
}

int TNetwork::IsPointOnAnyIncludingClosedNetworkLine(int PointX, int PointY) const {
  const int open = IsPointOnAnyNetworkLine(PointX, PointY);
  // An ambiguous -1 from the open pipes is returned as it is. The closed pipes are asked only
  // after a 0, so one open and one closed pipe under the point give the open one, not -1.
  return open != 0 ? open : IsPointOnAnyClosedNetworkLine(PointX, PointY);
}

int TNetwork::IsPointOnAnyLineOrClosedLineFromThisNode(int TheNodeId, int PointX, int PointY) const {
  return LastPipeUnderPointEitherTable(
      *this, [&](const TNodeLink& link) { return link.Touches(TheNodeId); }, PointX, PointY);
}

int TNetwork::IsPointOnAnyLineOrClosedLineNotFromThisNode(int TheNodeId, int PointX, int PointY) const {
  return LastPipeUnderPointEitherTable(
      *this, [&](const TNodeLink& link) { return !link.Touches(TheNodeId); }, PointX, PointY);
}

bool TNetwork::ExistsNodesOnPipeLinkLine(int TheFromNodeId, int TheToNodeId) const {
  const TNode& from = GetNode(TheFromNodeId);
  const TNode& to = GetNode(TheToNodeId);
  return ExistsNodesOnPipeLine(from.x, from.y, to.x, to.y);
}

bool TNetwork::ExistsNodesOnPipeLine(int LineX1, int LineY1, int LineX2, int LineY2) const {
  // GetNextNodeId started from 0 gives the first node and ends the walk with a result that is not
  // positive; the other node walks here rely on the same pattern.
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    const TNode& node = GetNode(id);
    if (IsPointOnLine(node.x, node.y, LineX1, LineY1, LineX2, LineY2)) return true;
  }
  return false;
}

bool TNetwork::ExistsNodesOnAnyLineFromThisNode(int TheNodeId) const {
  return NodeOnLinkLines(*this, [&](const TNodeLink& link) { return link.Touches(TheNodeId); });
}

bool TNetwork::ExistsNodesOnAnyLines() const { return LinesCrossingOverOtherNodes(false); }

bool TNetwork::LinesCrossingOverOtherNodes(bool SelectedNodesOnly) const {
  // Every link joins two used nodes, so the lines at all used nodes are the
  // lines of all links, each looked at once.
  if (!SelectedNodesOnly) return NodeOnLinkLines(*this, [](const TNodeLink&) { return true; });
  // The used test comes first, so GetNode is not called for an id that is not in use.
  auto selected = [&](int id) { return NodeSet.IsNodeUsed(id) && GetNode(id).Selected; };
  return NodeOnLinkLines(*this,
                         [&](const TNodeLink& link) { return selected(link.FromNodeId) || selected(link.ToNodeId); });
}

bool TNetwork::ExistsAnyNodeOrPipeDrawingIssue() const {
  std::set<std::pair<int, int>> positions;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    // The insert reports false when the position is already taken, which finds two nodes in one
    // place in a single walk. This runs before the costlier scan of links against nodes.
    if (!positions.insert({GetNode(id).x, GetNode(id).y}).second) return true;
  }
  return ExistsNodesOnAnyLines();
}

void TNetwork::SelectItemsOffScreen() {
  // Clears the earlier selection first, so that only what is found off the area stays selected.
  // The loop itself sets the flag on nodes alone.
  DeselectItems();
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    TNode& node = GetNode(id);
    node.Selected = IsOffDrawingArea(node);
  }
}

bool TNetwork::ExistsNodeOffScreen() const {
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    if (IsOffDrawingArea(GetNode(id))) return true;
  }
  return false;
}

bool TNetwork::ExistsSelectedNodeOffScreen() const {
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    if (GetNode(id).Selected && IsOffDrawingArea(GetNode(id))) return true;
  }
  return false;
}

// Returns the first other node met in the walk, so with three nodes in one place only one of the
// other two is named.
int TNetwork::ExistsAnyNodeWithSamePosition(int TheNodeId) const {
  const TNode& node = GetNode(TheNodeId);
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    if (id != TheNodeId && GetNode(id).x == node.x && GetNode(id).y == node.y) return id;
  }
  return 0;
}

// A SpecificNodeId of 0 means no restriction. When both nodes of an overlap pass the filters, the
// pair appears twice, once each way round; PlanMerges recognises the second as already merged.
TNetwork::TOverlappingNodes TNetwork::GetOverlappingNodes(bool SelectedNodesOnly, int SpecificNodeId) const {
  TOverlappingNodes overlaps;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    if (SelectedNodesOnly && !GetNode(id).Selected) continue;
    if (SpecificNodeId != 0 && id != SpecificNodeId) continue;
    const int other = ExistsAnyNodeWithSamePosition(id);
    if (other == 0) continue;
    ++overlaps.Count;
    // The count is raised first because the lists start at index 1. The -1 values mark the start
    // position as not given, which the merge tests for.
    overlaps.SelectedNode[overlaps.Count] = {id, -1, -1};
    overlaps.ExistingNode[overlaps.Count] = {other, -1, -1};
  }
  return overlaps;
}

void TNetwork::IsOverlappingNodePositionValid(int TheSelectedNodeId, int TheExistingNodeId, bool& Result,
                                              std::string& ResultString) const {
  std::optional<bool> linesCrossNodes;
  OverlapReason(*this, TheSelectedNodeId, TheExistingNodeId, linesCrossNodes, Result, ResultString);
}

bool DoPipesOverlap(const TNodeLinkArray& TheNodeLinks, int TheNodeLinksCount,
                    const TNodeLinkArray& TheNodeLinksClosedPipes, int TheNodeLinksClosedPipesCount) {
  // Shared by both scans below, so an open and a closed pipe between the same two nodes count as
  // an overlap too.
  std::set<std::pair<int, int>> joined;
  auto overlaps = [&](const TNodeLinkArray& table, int count) {
    for (int i = 1; i <= count; ++i) {
      const TNodeLink& link = table[i];
      // Ordering the ids makes the direction of the pipe irrelevant: links 3 to 8 and 8 to 3 both
      // become (3, 8), and the second insert fails.
      const auto ends = std::minmax(link.FromNodeId, link.ToNodeId);
      if (!joined.insert({ends.first, ends.second}).second) return true;
    }
    return false;
  };
  return overlaps(TheNodeLinks, TheNodeLinksCount) || overlaps(TheNodeLinksClosedPipes, TheNodeLinksClosedPipesCount);
}

// Works in two passes: each pair is first judged alone against the present network, then all pairs
// are applied together to local tables, because pipes can fall on each other only through the
// combined effect of several pairs. Both loops stop at the first refusal.
void TNetwork::AreOverlappingNodePositionsValid(const TOverlappingNodes& TheOverlappingNodes, bool& Result,
                                                std::string& ResultString, TActionLog& /*ActionLog*/) const {
  Result = true;
  ResultString.clear();
  std::optional<bool> linesCrossNodes;
  for (int i = 1; i <= TheOverlappingNodes.Count && Result; ++i) {
    OverlapReason(*this, TheOverlappingNodes.SelectedNode[i].NodeId, TheOverlappingNodes.ExistingNode[i].NodeId,
                  linesCrossNodes, Result, ResultString);
  }
  // A refusal above stands: the trial merge below only looks for new faults.
  if (!Result || (NodeLinksCount == 0 && NodeLinksClosedPipeCount == 0)) return;
  TNodeLinkArray open = NodeLinks;
  TNodeLinkArray closed = NodeLinksClosedPipe;
  for (int i = 1; i <= TheOverlappingNodes.Count && Result; ++i) {
    const int S = TheOverlappingNodes.SelectedNode[i].NodeId;
    const int E = TheOverlappingNodes.ExistingNode[i].NodeId;
    Result =
        ValidNodeId(S) && ValidNodeId(E) && RedirectEnds(open, NodeLinksCount, closed, NodeLinksClosedPipeCount, S, E);
  }
  if (DoPipesOverlap(open, NodeLinksCount, closed, NodeLinksClosedPipeCount)) {
    Result = false;
    ResultString = kOverlapPipesOverlap;
  }
}

// Redirects the links of the selected node to the existing one and reports whether a link changed.
// The counts come from the network, so tables passed for a dry run must hold the same number of
// links. A dry run changes only the passed tables and skips the checks on used, equal and
// connected nodes.
bool TNetwork::ReplaceSelectedNodeWithExistingNode(TNodeLinkArray& TheNodeLinks, TNodeLinkArray& TheClosedPipeNodeLinks,
                                                   const TOverlappingNode& TheSelectedNode,
                                                   const TOverlappingNode& TheExistingNode, bool DryRun) {
  const int S = TheSelectedNode.NodeId;
  const int E = TheExistingNode.NodeId;
  if ((NodeLinksCount == 0 && NodeLinksClosedPipeCount == 0) || !ValidNodeId(S) || !ValidNodeId(E)) return false;
  if (!DryRun) {
    // Compares addresses, not contents: the node is removed from the network afterwards, so links
    // redirected in some other table would leave the network's own links naming a removed node.
    if (&TheNodeLinks != &NodeLinks || &TheClosedPipeNodeLinks != &NodeLinksClosedPipe) {
      throw ENetworkClass(
          "TNetwork.ReplaceSelectedNodeWithExistingNode Failed: A merge that is not a dry run "
          "must work on the network's own link tables");
    }
    if (!NodeSet.IsNodeUsed(S) || !NodeSet.IsNodeUsed(E) || S == E ||
        ExistDirectOrIndirectIncludingClosedPipeLink(S, E)) {
      return false;
    }
  }
  const bool redirected =
      RedirectEnds(TheNodeLinks, NodeLinksCount, TheClosedPipeNodeLinks, NodeLinksClosedPipeCount, S, E);
  if (redirected && !DryRun) {
    TNode& node = GetNode(S);
    // Both start coordinates are needed, and 0 counts as given; if either is negative the position
    // becomes (-1, -1). The position must be set before RemoveNode, while the node still exists.
    const bool startGiven = TheSelectedNode.StartX >= 0 && TheSelectedNode.StartY >= 0;
    node.x = startGiven ? TheSelectedNode.StartX : -1;
    node.y = startGiven ? TheSelectedNode.StartY : -1;
    // No link names the node any more, so removing it removes no pipe.
    RemoveNode(S);
  }
  return redirected;
}

bool TNetwork::ReplaceSelectedNodesWithExistingNodes(const TOverlappingNodes& TheOverlappingNodes,
                                                     TActionLog& ActionLog) {
  if (TheOverlappingNodes.Count <= 0) return false;
  // Planned before the log is cleared, so a drop refused by the plan leaves both the links and the
  // log as they were.
  const std::vector<TMergeStep> steps = PlanMerges(*this, TheOverlappingNodes);
  if (steps.empty()) return false;
  ActionLog.Clear();
  bool allMerged = true;
  for (const TMergeStep& step : steps) {
    ActionLog.AddSeparator();
    // The merge is called before allMerged is updated, so one failed step does not stop the later
    // ones. A false result can therefore come back after some pairs were merged.
    const bool merged = step.AlreadyOne || ReplaceSelectedNodeWithExistingNode(NodeLinks, NodeLinksClosedPipe,
                                                                               step.Selected, step.Existing, false);
    allMerged = allMerged && merged;
  }
  return allMerged;
}

void TNetwork::DeleteSelectedItems() {
  // The ids are gathered first, since removing nodes during the walk would change what
  // GetNextNodeId steps through.
  std::vector<int> nodeIds;
  for (int id = GetNextNodeId(0); id > 0; id = GetNextNodeId(id)) {
    if (GetNode(id).Selected) nodeIds.push_back(id);
  }
  for (const int id : nodeIds) RemoveNode(id);
  // The index stays put after a removal, relying on the next link taking the freed place and the
  // count shrinking; advancing would skip that link. The count is read afresh on each pass for the
  // same reason.
  for (int i = 1; i <= NodeLinksCount;) {
    if (GetPipe(NodeLinks[i].PipeId).Selected) {
      RemovePipeLink(NodeLinks[i].PipeId);
    } else {
      ++i;
    }
  }
  for (int i = 1; i <= NodeLinksClosedPipeCount;) {
    if (GetPipe(NodeLinksClosedPipe[i].PipeId).Selected) {
      RemovePipeLink(NodeLinksClosedPipe[i].PipeId);
    } else {
      ++i;
    }
  }
  // Follows the same rule as the pipe loops: after a removal the same index holds the next text.
  for (int id = 1; id <= FreeTextsCount;) {
    if (FreeTexts[id].Selected) {
      RemoveFreeText(id);
    } else {
      ++id;
    }
  }
}

}  // namespace corvane
