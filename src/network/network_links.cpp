// The link tables: adding, removing, closing, re-opening, reversing and
// sorting links, the walks over pipes and the node and control-valve queries
// built on the links. Every query is a linear scan in table order; removal
// shifts the rest of the table up, because the open table's order is the
// order in which the user sees the pipes.

#include <algorithm>
#include <string>
#include <utility>

#include "network/item_value_checks.h"
#include "network/model_questions.h"
#include "network/network.h"

namespace corvane {
namespace {

// Finds a pipe by scanning positions 1 to count. Entry 0 is never examined, which leaves 0 free to
// mean "not found", and callers test for it before indexing. If an id appeared twice, the first
// position would be returned.
template <class TTable>
int FindPipeIn(const TTable& table, int count, int ThePipeId) {
  for (int i = 1; i <= count; ++i) {
    if (table[i].PipeId == ThePipeId) return i;
  }
  return 0;
}

// Removes the entry at a position, keeping the order of the rest; the freed
// last entry is zeroed.
template <class TTable>
void RemoveAt(TTable& table, std::int32_t& count, int position) {
  // With count 4 and position 2, entries 3 and 4 move to 2 and 3, slot 4 is zeroed and count
  // becomes 3. The loop stops one short of count so that table[i + 1] stays within the live
  // entries. Any position past the removed one that a caller still holds is now one too high.
  for (int i = position; i < count; ++i) table[i] = table[i + 1];
  table[count] = {};
  --count;
}

// Ascending pipe ids by exchanges: each later entry with a smaller pipe id
// than the one at i is swapped with it, whole.
void ExchangeSortByPipeId(TNodeLinkArray& table, int count) {
  // A table already in ascending order (as a solve leaves it) is left as it
  // is, which is what the exchanges would do, at a cost in proportion to its
  // length rather than its square.
  bool ascending = true;
  // The test is strict, so two equal ids send the table on to the exchanges, which leave such a
  // pair alone. A table of no or one entry counts as ascending.
  for (int i = 1; i < count && ascending; ++i) ascending = table[i].PipeId < table[i + 1].PipeId;
  if (ascending) return;
  // After each pass of i, position i holds the smallest id of those from i onwards. Ids 5, 3, 4
  // become 3, 5, 4 in the first pass and 3, 4, 5 in the second.
  for (int i = 1; i < count; ++i) {
    for (int j = i + 1; j <= count; ++j) {
      if (table[j].PipeId < table[i].PipeId) std::swap(table[i], table[j]);
    }
  }
}

// Counts the links for which the given test is true. It runs through the whole table, so the
// callers that only ask whether the count is above zero get no early exit.
int CountLinks(const TNodeLinkArray& table, int count, auto&& counts) {
  int n = 0;
  for (int i = 1; i <= count; ++i) n += counts(table[i]) ? 1 : 0;
  return n;
}

// The pipe of the only link that `matches`, else 0.
int SingleLinkPipe(const TNodeLinkArray& table, int count, auto&& matches) {
  int found = 0;
  int pipeId = 0;
  for (int i = 1; i <= count; ++i) {
    if (!matches(table[i])) continue;
    ++found;
    pipeId = table[i].PipeId;
  }
  // pipeId holds the last match at this point, so the count has to decide whether it may be used.
  // No match and several matches both give 0, and a caller can't tell them apart.
  return found == 1 ? pipeId : 0;
}

// One step of a walk in table order: 0 asks for the first pipe, and 0 comes back at the end. For a
// table holding 7, 3, 9 the calls with 0, 7, 3 and 9 return 7, 3, 9 and 0. A pipe that is not in
// the table also ends the walk, so a loop that removes pipes must fetch the next id before
// removing the current one.
int NextPipeIn(const TNodeLinkArray& table, int count, int CurrentPipeId) {
  if (CurrentPipeId == 0) return count > 0 ? table[1].PipeId : 0;
  const int position = FindPipeIn(table, count, CurrentPipeId);
  if (position == 0 || position == count) return 0;
  return table[position + 1].PipeId;
}

// TheLastNodeLinkId and the result are table positions, not pipe ids. The search resumes just
// after the last position, and std::max lets both 0 and -1 start at entry 1. Passing the final -1
// back in therefore starts the walk again instead of ending it.
int NextTouching(const TNodeLinkArray& table, int count, int TheNodeId, int TheLastNodeLinkId) {
  for (int i = std::max(TheLastNodeLinkId + 1, 1); i <= count; ++i) {
    if (table[i].Touches(TheNodeId)) return i;
  }
  return -1;
}

// The open and closed tables together hold at most one link per pipe, so a
// link moved from one to the other always finds room; a full table here is a
// broken invariant.
void CheckRoomToAppend(int count) {
  if (count >= kMaxNodeLinks) throw ENetworkClass(NetworkIndexMessage("link", count + 1, kMaxNodeLinks));
}

// The pipe has a control valve of that type, in use or not.
bool CarriesValve(const TPipe& pipe, TControlType type) {
  return pipe.FlowControlCount > 0 && pipe.FlowControl.ControlType == type;
}

}  // namespace

int TNetwork::FindNodeLink(int ThePipeId) const { return FindPipeIn(NodeLinks, NodeLinksCount, ThePipeId); }

int TNetwork::FindNodeLinkClosedPipe(int ThePipeId) const {
  return FindPipeIn(NodeLinksClosedPipe, NodeLinksClosedPipeCount, ThePipeId);
}

// Looking in both tables is what keeps a pipe to one link, open or closed. The pipe itself must
// already be in use, so it has to be added before its link.
bool TNetwork::IsNewLinkValid(int TheFromNodeId, int TheToNodeId, int ThePipeId) const {
  return PipeSet.IsPipeUsed(ThePipeId) && NodeSet.IsNodeUsed(TheFromNodeId) && NodeSet.IsNodeUsed(TheToNodeId) &&
         FindNodeLink(ThePipeId) == 0 && FindNodeLinkClosedPipe(ThePipeId) == 0;
}

bool TNetwork::AddLink(int TheFromNodeId, int TheToNodeId, int ThePipeId) {
  if (NodeLinksCount >= kMaxNodeLinks || !IsNewLinkValid(TheFromNodeId, TheToNodeId, ThePipeId)) return false;
  // The count is raised before it is used as an index, so the first link goes into slot 1 and slot
  // kMaxNodeLinks is the last that can be filled.
  NodeLinks[++NodeLinksCount] = {TheFromNodeId, TheToNodeId, ThePipeId};
  return true;
}

bool TNetwork::AddClosedLink(int TheFromNodeId, int TheToNodeId, int ThePipeId) {
  if (NodeLinksClosedPipeCount >= kMaxNodeLinks || !IsNewLinkValid(TheFromNodeId, TheToNodeId, ThePipeId)) {
    return false;
  }
  NodeLinksClosedPipe[++NodeLinksClosedPipeCount] = {TheFromNodeId, TheToNodeId, ThePipeId};
  return true;
}

// This table is checked only against itself. A pipe may be listed here while it also has a link in
// the open or closed table, so IsNewLinkValid, which would refuse that, is not used.
bool TNetwork::AddLinkPreventBackflow(int TheFromNodeId, int TheToNodeId, int ThePipeId) {
  if (NodeLinksPreventBackflowCount >= kMaxNodeLinks ||
      FindPipeIn(NodeLinksPreventBackflow, NodeLinksPreventBackflowCount, ThePipeId) != 0 ||
      !PipeSet.IsPipeUsed(ThePipeId) || !NodeSet.IsNodeUsed(TheFromNodeId) || !NodeSet.IsNodeUsed(TheToNodeId)) {
    return false;
  }
  NodeLinksPreventBackflow[++NodeLinksPreventBackflowCount] = {TheFromNodeId, TheToNodeId, ThePipeId};
  return true;
}

// Removes the pipe's link from whichever of the open and closed tables holds it, and does nothing
// when neither does. The pipe itself stays in PipeSet; RemovePipeLink drops both.
void TNetwork::RemoveLink(int ThePipeId) {
  const int position = FindNodeLink(ThePipeId);
  if (position > 0) {
    RemoveAt(NodeLinks, NodeLinksCount, position);
  } else {
    RemoveLinkClosedPipe(ThePipeId);
  }
}

void TNetwork::RemoveLinkClosedPipe(int ThePipeId) {
  const int position = FindNodeLinkClosedPipe(ThePipeId);
  if (position > 0) RemoveAt(NodeLinksClosedPipe, NodeLinksClosedPipeCount, position);
}

int TNetwork::AddPipeLink(int TheFromNodeId, int TheToNodeId, const TPipe& ThePipe) {
  CheckRoomForNewItems(0, 1);
  // These conditions are tested before the pipe is created, so that a refusal leaves no pipe
  // behind. Failure is reported as -1, not as the 0 that the find methods use.
  if (NodeLinksCount >= kMaxNodeLinks || !NodeSet.IsNodeUsed(TheFromNodeId) || !NodeSet.IsNodeUsed(TheToNodeId)) {
    return -1;
  }
  const int pipeId = AddPipe(ThePipe);
  // AddLink needs the pipe to exist, hence the order. If the link is still refused, the new pipe
  // is taken out again so that none remains without a link.
  if (!AddLink(TheFromNodeId, TheToNodeId, pipeId)) {
    PipeSet.RemovePipe(pipeId);
    return -1;
  }
  return pipeId;
}

// Works as AddPipeLink does, but the room that counts is that of the closed table, and the pipe
// starts out closed.
int TNetwork::AddClosedPipeLink(int TheFromNodeId, int TheToNodeId, const TPipe& ThePipe) {
  CheckRoomForNewItems(0, 1);
  if (NodeLinksClosedPipeCount >= kMaxNodeLinks || !NodeSet.IsNodeUsed(TheFromNodeId) ||
      !NodeSet.IsNodeUsed(TheToNodeId)) {
    return -1;
  }
  const int pipeId = AddPipe(ThePipe);
  if (!AddClosedLink(TheFromNodeId, TheToNodeId, pipeId)) {
    PipeSet.RemovePipe(pipeId);
    return -1;
  }
  return pipeId;
}

void TNetwork::RemovePipeLink(int ThePipeId) {
  RemoveLink(ThePipeId);
  PipeSet.RemovePipe(ThePipeId);
}

void TNetwork::RemoveAllPipeLinksFromToNode(int TheNodeId) {
  for (int i = 1; i <= NodeLinksCount;) {
    if (NodeLinks[i].Touches(TheNodeId)) {
      // The index stays put after a removal because the next entry has moved into this position.
      // If entries 2 and 3 both touch the node, removing 2 brings the old 3 to position 2, and
      // advancing would skip it.
      RemovePipeLink(NodeLinks[i].PipeId);
    } else {
      ++i;
    }
  }
  for (int i = 1; i <= NodeLinksClosedPipeCount;) {
    if (NodeLinksClosedPipe[i].Touches(TheNodeId)) {
      RemovePipeLink(NodeLinksClosedPipe[i].PipeId);
    } else {
      ++i;
    }
  }
}

// Removes at most one pipe per call. The loops run to the end, so the last matching link in table
// order is taken, and closed links are considered only when no open link matches.
void TNetwork::RemovePipeLinkBetweenNodes(int TheFromNodeId, int TheToNodeId) {
  int pipeId = 0;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    if (NodeLinks[i].Joins(TheFromNodeId, TheToNodeId)) pipeId = NodeLinks[i].PipeId;
  }
  if (pipeId == 0) {
    for (int i = 1; i <= NodeLinksClosedPipeCount; ++i) {
      if (NodeLinksClosedPipe[i].Joins(TheFromNodeId, TheToNodeId)) pipeId = NodeLinksClosedPipe[i].PipeId;
    }
  }
  if (pipeId != 0) RemovePipeLink(pipeId);
}

// Only an open link is reversed; for a closed or unknown pipe nothing happens. The two ends change
// places while the table position and the pipe's own data, including its flow, are left as they
// are.
void TNetwork::ReversePipeLink(int ThePipeId) {
  const int position = FindNodeLink(ThePipeId);
  if (position == 0) return;
  TNodeLink& link = NodeLinks[position];
  std::swap(link.FromNodeId, link.ToNodeId);
}

void TNetwork::SortNodeLinksByPipeId() { ExchangeSortByPipeId(NodeLinks, NodeLinksCount); }

void TNetwork::SortNodeLinksClosedPipeByPipeId() {
  ExchangeSortByPipeId(NodeLinksClosedPipe, NodeLinksClosedPipeCount);
}

int TNetwork::GetNextUndirectedNodeLinkId(int TheNodeId, int TheLastNodeLinkId) const {
  return NextTouching(NodeLinks, NodeLinksCount, TheNodeId, TheLastNodeLinkId);
}

int TNetwork::GetNextUndirectedClosedPipeNodeLinkId(int TheNodeId, int TheLastNodeLinkId) const {
  return NextTouching(NodeLinksClosedPipe, NodeLinksClosedPipeCount, TheNodeId, TheLastNodeLinkId);
}

void TNetwork::GetFromAndToNodeIds(int ThePipeId, int& TheFromNodeId, int& TheToNodeId) const {
  // Both results are set first, so a pipe with no open or closed link yields -1 and -1.
  TheFromNodeId = -1;
  TheToNodeId = -1;
  const TNodeLink* link = nullptr;
  if (const int open = FindNodeLink(ThePipeId); open > 0) {
    link = &NodeLinks[open];
  } else if (const int closed = FindNodeLinkClosedPipe(ThePipeId); closed > 0) {
    link = &NodeLinksClosedPipe[closed];
  }
  if (link == nullptr) return;
  TheFromNodeId = link->FromNodeId;
  TheToNodeId = link->ToNodeId;
}

// Searches five tables and takes the first hit, in the order open, flow control, closed, backflow
// prevention, pump at set flow rate. The order matters when a pipe is listed in more than one of
// them. GetFromAndToNodeIds looks only in the open and closed tables.
void TNetwork::GetPipeNodes(int ThePipeId, int& TheFromNodeId, int& TheToNodeId) const {
  // The parameter is generic because the entries of these tables are not all of one type; only
  // FromNodeId and ToNodeId are needed from them.
  auto found = [&](const auto& entry) {
    TheFromNodeId = entry.FromNodeId;
    TheToNodeId = entry.ToNodeId;
  };
  if (const int i = FindNodeLink(ThePipeId); i > 0) return found(NodeLinks[i]);
  if (const int i = FindPipeIn(NodeLinksFlowControl, NodeLinksFlowControlCount, ThePipeId); i > 0) {
    return found(NodeLinksFlowControl[i]);
  }
  if (const int i = FindNodeLinkClosedPipe(ThePipeId); i > 0) return found(NodeLinksClosedPipe[i]);
  if (const int i = FindPipeIn(NodeLinksPreventBackflow, NodeLinksPreventBackflowCount, ThePipeId); i > 0) {
    return found(NodeLinksPreventBackflow[i]);
  }
  if (const int i = FindPipeIn(NodeLinksPumpAtSetFlowRate, NodeLinksPumpAtSetFlowRateCount, ThePipeId); i > 0) {
    return found(NodeLinksPumpAtSetFlowRate[i]);
  }
  TheFromNodeId = -1;
  TheToNodeId = -1;
}

// The end node is the link's To node, so ReversePipeLink changes which pressure is returned. A
// closed or unknown pipe gives 0.0, which can't be told from a real gauge pressure of zero.
double TNetwork::GetPipeEndNodePressure_bar_g(int ThePipeId) const {
  const int position = FindNodeLink(ThePipeId);
  return position > 0 ? GetNode(NodeLinks[position].ToNodeId).Pressure_Bar_g : 0.0;
}

bool TNetwork::IsPipeClosed(int ThePipeId) const { return FindNodeLinkClosedPipe(ThePipeId) > 0; }

bool TNetwork::ExistsPipeLink(int TheFromNodeId, int TheToNodeId) const {
  return CountLinks(NodeLinks, NodeLinksCount,
                    [&](const TNodeLink& l) { return l.Joins(TheFromNodeId, TheToNodeId); }) > 0;
}

bool TNetwork::ExistsClosedPipeLink(int TheFromNodeId, int TheToNodeId) const {
  return CountLinks(NodeLinksClosedPipe, NodeLinksClosedPipeCount,
                    [&](const TNodeLink& l) { return l.Joins(TheFromNodeId, TheToNodeId); }) > 0;
}

// True when the nodes are joined directly or through one node in between, with either leg open or
// closed. With 1 to 2 open and 2 to 3 closed, asking for 1 and 3 finds the first link, takes 2 as
// its other end and finds 2 to 3 in the closed table. A chain of three pipes is not followed.
bool TNetwork::ExistDirectOrIndirectIncludingClosedPipeLink(int NodeId1, int NodeId2) const {
  auto joined = [&](int a, int b) { return ExistsPipeLink(a, b) || ExistsClosedPipeLink(a, b); };
  if (joined(NodeId1, NodeId2)) return true;
  auto throughOtherEnd = [&](const TNodeLink& link) {
    if (!link.Touches(NodeId1)) return false;
    const int other = link.FromNodeId == NodeId1 ? link.ToNodeId : link.FromNodeId;
    return other != NodeId2 && joined(other, NodeId2);
  };
  return CountLinks(NodeLinks, NodeLinksCount, throughOtherEnd) > 0 ||
         CountLinks(NodeLinksClosedPipe, NodeLinksClosedPipeCount, throughOtherEnd) > 0;
}

// Elevations and pressures are read from the nodes of the link passed in, so the caller decides
// the direction and the pipe needs no entry in a particular table. The pressures are whatever the
// nodes hold at the time of the call.
void TNetwork::RecalculatePipe(int ThePipeId, const TNodeLink& TheLink) {
  TPipe& pipe = GetPipe(ThePipeId);
  const TNode& from = GetNode(TheLink.FromNodeId);
  const TNode& to = GetNode(TheLink.ToNodeId);
  AtSolveItem(0, ThePipeId, [&] {
    pipe.CalcPipeInfo(ZoneFluid(pipe.FluidZoneIndex), ConfigOptions.UnitOfLength, CurrentMethodOfSolution,
                      ConfigOptions.MethodOfCalculationCompressible, GasModel_Std_Temp_degrees_k,
                      GasModel_Std_Pressure_Pa_a, ConfigOptions.PipelineEfficiencyE,
                      ConfigOptions.ZCompressibilityModel, ConfigOptions.ZCompressibilityFactor, from.Elevation_m,
                      to.Elevation_m, from.Pressure_Bar_g, to.Pressure_Bar_g, ConfigOptions.Atmosphere_bar_a);
  });
}

void TNetwork::RemoveNodeLinkAddClosedPipeLink(int ThePipeId) {
  const int position = FindNodeLink(ThePipeId);
  if (position == 0) return;
  // This may throw, so it comes before the first change; the link then stays in the open table.
  CheckRoomToAppend(NodeLinksClosedPipeCount);
  // A copy is needed, because RemoveAt writes the following entry over this slot.
  const TNodeLink link = NodeLinks[position];
  // The link moves before the pipe is recalculated, so that it is never in
  // both tables.
  RemoveAt(NodeLinks, NodeLinksCount, position);
  NodeLinksClosedPipe[++NodeLinksClosedPipeCount] = link;
  TPipe& pipe = GetPipe(ThePipeId);
  // Both the flow and its guess are cleared before the recalculation, so that the pipe is worked
  // out as one that carries nothing.
  pipe.FlowUncompressed_m3s = 0;
  pipe.FlowGuessUncompressed_m3s = 0;
  RecalculatePipe(ThePipeId, link);
}

// The reverse of RemoveNodeLinkAddClosedPipeLink, except that the pipe is not recalculated and its
// flows are not touched. The link goes to the end of the open table, not to its former place,
// until the table is sorted.
void TNetwork::RestoreNodeLinkForClosedPipe(int ThePipeId) {
  const int position = FindNodeLinkClosedPipe(ThePipeId);
  if (position == 0) return;
  CheckRoomToAppend(NodeLinksCount);
  const TNodeLink link = NodeLinksClosedPipe[position];
  RemoveAt(NodeLinksClosedPipe, NodeLinksClosedPipeCount, position);
  NodeLinks[++NodeLinksCount] = link;
}

// Returns true only when the link has been moved back to the open table. An invalid id or a pipe
// that isn't closed returns false without a message; a refusal is shown and can't be overridden; a
// neighbouring control valve is put to the user as a question.
bool TNetwork::RestoreNodeLinkForClosedPipeIfPermitted(int ThePipeId, IPrompt& Prompt) {
  if (ThePipeId <= 0 || !IsPipeClosed(ThePipeId)) return false;
  if (const std::string refused = PipeReopenRefusal(*this, ThePipeId); !refused.empty()) {
    Prompt.Information(refused);
    return false;
  }
  if (IsPipeOkToOpen_AdjacentFlowControlCheck(ThePipeId)) {
    RestoreNodeLinkForClosedPipe(ThePipeId);
    return true;
  }
  if (!Prompt.YesNo(kOpenPipeAdjacentControlValveQuestion)) return false;
  // Agreeing to the question costs the pipe its own control valve. The count is cleared before the
  // link moves, so two valve pipes never sit side by side in the open table as a result of this
  // step.
  GetPipe(ThePipeId).FlowControlCount = 0;
  RestoreNodeLinkForClosedPipe(ThePipeId);
  return true;
}

// A pipe without an open link passes at once. For a closed pipe the neighbours are checked on
// re-opening, by IsPipeOkToOpen_AdjacentFlowControlCheck.
bool TNetwork::IsPipeOkToAddFlowControl(int ThePipeId) const {
  const int position = FindNodeLink(ThePipeId);
  if (position == 0) return true;
  const TNodeLink& own = NodeLinks[position];
  return IsLinkOkToAddFlowControl(own.FromNodeId, own.ToNodeId, ThePipeId);
}

bool TNetwork::IsLinkOkToAddFlowControl(int TheFromNodeId, int TheToNodeId, int ExceptPipeId) const {
  // Only the two ends are filled in, for SharesNodeWith. The pipe to leave out comes from
  // ExceptPipeId, since an existing link shares nodes with itself and would otherwise block its
  // own valve.
  TNodeLink own;
  own.FromNodeId = TheFromNodeId;
  own.ToNodeId = TheToNodeId;
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& other = NodeLinks[i];
    if (other.PipeId != ExceptPipeId && other.SharesNodeWith(own) && GetPipe(other.PipeId).FlowControlCount > 0) {
      return false;
    }
  }
  return true;
}

std::string TNetwork::ValveNextToValveReason() {
  const std::string refusal = kValveNextToValveRefusal;
  // Keeps what follows the first pair of carriage returns, so "A\r\rB" gives "B". The message must
  // contain such a pair: without one, find returns npos, and adding 2 wraps round to 1, which
  // would cut off just the first character.
  return refusal.substr(refusal.find("\r\r") + 2);
}

// Only a closed pipe that has a control valve can fail this check. The pipe need not be excluded
// from the loop, because its link is in the closed table and the loop runs over the open one.
bool TNetwork::IsPipeOkToOpen_AdjacentFlowControlCheck(int ThePipeId) const {
  if (ThePipeId <= 0) return true;
  const int position = FindNodeLinkClosedPipe(ThePipeId);
  if (position == 0 || GetPipe(ThePipeId).FlowControlCount <= 0) return true;
  const TNodeLink& own = NodeLinksClosedPipe[position];
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& other = NodeLinks[i];
    if (other.SharesNodeWith(own) && GetPipe(other.PipeId).FlowControlCount > 0) return false;
  }
  return true;
}

// Looks at the open neighbours for three things that rule out the component: a control valve, a
// fixed-flow pump or an auto-sized orifice. Each counts only when it takes part in the
// calculation, unlike the valve checks above, which go by FlowControlCount alone.
bool TNetwork::IsPipeOkWithOrificeComponent(int ThePipeId) const {
  const int position = FindNodeLink(ThePipeId);
  if (position == 0) return true;
  const TNodeLink& own = NodeLinks[position];
  for (int i = 1; i <= NodeLinksCount; ++i) {
    const TNodeLink& other = NodeLinks[i];
    if (other.PipeId == ThePipeId || !other.SharesNodeWith(own)) continue;
    const TPipe& pipe = GetPipe(other.PipeId);
    // The InCalc test stands first so that Pump is followed only for a pipe whose pump is in the
    // calculation; the orifice test below is ordered the same way.
    const bool fixedFlowPump = pipe.IsPumpInCalc() && pipe.Pump->PumpType == TPumpType::PumpFixedFlow;
    const bool autoSizedOrifice = pipe.IsComponentPressureInCalc() &&
                                  pipe.ComponentPressure->PressureType == TPressureType::ComponentPressureOrifice &&
                                  pipe.ComponentPressure->Orifice.AutoSize;
    if (pipe.IsFlowControlInCalc() || fixedFlowPump || autoSizedOrifice) return false;
  }
  return true;
}

// A PRV is matched by the To node of its link and a BPV, in the next method, by the From node.
// DrawnNodeId uses the same sides, so the three must change together.
bool TNetwork::IsNodeAssociatedWithAnyPRV(int TheNodeId) const {
  return CountLinks(NodeLinks, NodeLinksCount, [&](const TNodeLink& l) {
           return l.ToNodeId == TheNodeId && CarriesValve(GetPipe(l.PipeId), TControlType::PRV);
         }) > 0;
}

bool TNetwork::IsNodeAssociatedWithAnyBPV(int TheNodeId) const {
  return CountLinks(NodeLinks, NodeLinksCount, [&](const TNodeLink& l) {
           return l.FromNodeId == TheNodeId && CarriesValve(GetPipe(l.PipeId), TControlType::BPV);
         }) > 0;
}

// Maps a pipe added for a control valve back to the pipe that carries the valve, or gives 0 when
// no entry names it. If several entries did, the last would win.
int TNetwork::GetOriginalPipeIdForThisControlPipe(int ThePipeId) const {
  if (ThePipeId <= 0) return 0;
  int original = 0;
  for (int i = 1; i <= NodeLinksFlowControlCount; ++i) {
    if (NodeLinksFlowControl[i].AddedPipeId == ThePipeId) original = NodeLinksFlowControl[i].PipeId;
  }
  return original;
}

// With an entry of PipeId 12 and AddedPipeId 40, pipe 40 gives 12 and pipe 12 gives itself. The
// mapping applies only while the valve on pipe 12 is in the calculation; otherwise 40 is returned
// unchanged.
int TNetwork::DrawnPipeId(int ThePipeId) const {
  const int original = IsPipePRVOrBPVNewControlPipe(ThePipeId) ? GetOriginalPipeIdForThisControlPipe(ThePipeId) : 0;
  return original > 0 ? original : ThePipeId;
}

// An added node is replaced by a node of the original link: the To node for a PRV, the From node
// for a BPV. Other nodes, and ids of 0 or below, for which the loop never starts, come back
// unchanged.
int TNetwork::DrawnNodeId(int TheNodeId) const {
  int drawn = TheNodeId;
  for (int i = 1; TheNodeId > 0 && i <= NodeLinksFlowControlCount; ++i) {
    const TFlowControlNodeLink& entry = NodeLinksFlowControl[i];
    if (entry.AddedNodeId != TheNodeId) continue;
    if (entry.AddedNodeRole == AddedNodeRolePRV) drawn = entry.ToNodeId;
    if (entry.AddedNodeRole == AddedNodeRoleBPV) drawn = entry.FromNodeId;
  }
  return drawn;
}

namespace {

bool IsNewControlPipeOfType(const TNetwork& network, int ThePipeId, bool prv, bool bpv) {
  if (ThePipeId <= 0) return false;
  for (int i = 1; i <= network.NodeLinksFlowControlCount; ++i) {
    const TFlowControlNodeLink& entry = network.NodeLinksFlowControl[i];
    if (entry.AddedPipeId != ThePipeId) continue;
    const TPipe& valvePipe = network.GetPipe(entry.PipeId);
    // The search goes on rather than ending here, since a later entry may name the same added pipe
    // with a valve that is in the calculation.
    if (!valvePipe.IsFlowControlInCalc()) continue;
    const TControlType type = valvePipe.FlowControl.ControlType;
    if ((prv && type == TControlType::PRV) || (bpv && type == TControlType::BPV)) return true;
  }
  return false;
}

}  // namespace

bool TNetwork::IsPipePRVNewControlPipe(int ThePipeId) const {
  return IsNewControlPipeOfType(*this, ThePipeId, true, false);
}

bool TNetwork::IsPipeBPVNewControlPipe(int ThePipeId) const {
  return IsNewControlPipeOfType(*this, ThePipeId, false, true);
}

bool TNetwork::IsPipePRVOrBPVNewControlPipe(int ThePipeId) const {
  return IsNewControlPipeOfType(*this, ThePipeId, true, true);
}

bool TNetwork::IsNodeControlNode(int TheNodeId) const {
  // Without this guard, 0 would match any entry whose AddedNodeId is zero.
  if (TheNodeId <= 0) return false;
  for (int i = 1; i <= NodeLinksFlowControlCount; ++i) {
    if (NodeLinksFlowControl[i].AddedNodeId == TheNodeId) return true;
  }
  return false;
}

// Out and in follow the From and To ends of the links, not the sign of a calculated flow, in this
// and the counting methods below. ReversePipeLink therefore moves a pipe from one count to the
// other.
int TNetwork::GetNumberOfOutFlowPipes(int TheNodeId) const {
  return CountLinks(NodeLinks, NodeLinksCount, [&](const TNodeLink& l) { return l.FromNodeId == TheNodeId; });
}

int TNetwork::GetNumberOfInFlowPipes(int TheNodeId) const {
  return CountLinks(NodeLinks, NodeLinksCount, [&](const TNodeLink& l) { return l.ToNodeId == TheNodeId; });
}

int TNetwork::GetNumberOfOutFlowPipesClosed(int TheNodeId) const {
  return CountLinks(NodeLinksClosedPipe, NodeLinksClosedPipeCount,
                    [&](const TNodeLink& l) { return l.FromNodeId == TheNodeId; });
}

int TNetwork::GetNumberOfInFlowPipesClosed(int TheNodeId) const {
  return CountLinks(NodeLinksClosedPipe, NodeLinksClosedPipeCount,
                    [&](const TNodeLink& l) { return l.ToNodeId == TheNodeId; });
}

int TNetwork::GetNumberOfOutFlowPipesWithFluidZone(int TheNodeId, int TheFluidZoneIndex) const {
  return CountLinks(NodeLinks, NodeLinksCount, [&](const TNodeLink& l) {
    return l.FromNodeId == TheNodeId && GetPipe(l.PipeId).FluidZoneIndex == TheFluidZoneIndex;
  });
}

int TNetwork::GetNumberOfInFlowPipesWithFluidZone(int TheNodeId, int TheFluidZoneIndex) const {
  return CountLinks(NodeLinks, NodeLinksCount, [&](const TNodeLink& l) {
    return l.ToNodeId == TheNodeId && GetPipe(l.PipeId).FluidZoneIndex == TheFluidZoneIndex;
  });
}

int TNetwork::GetSingleOutFlowPipe(int TheNodeId) const {
  return SingleLinkPipe(NodeLinks, NodeLinksCount, [&](const TNodeLink& l) { return l.FromNodeId == TheNodeId; });
}

int TNetwork::GetSingleInFlowPipe(int TheNodeId) const {
  return SingleLinkPipe(NodeLinks, NodeLinksCount, [&](const TNodeLink& l) { return l.ToNodeId == TheNodeId; });
}

// Takes the zone from the first open link in table order that fits the node's type. Closed links
// are not considered, so a node with only closed pipes gets zone 1, as does a node of type NotSet.
int TNetwork::GetNodeFluidZoneIndex(int TheNodeId) const {
  auto zoneOfFirst = [&](auto&& matches) {
    for (int i = 1; i <= NodeLinksCount; ++i) {
      if (matches(NodeLinks[i])) return GetPipe(NodeLinks[i].PipeId).FluidZoneIndex;
    }
    return 0;
  };
  int zone = 0;
  switch (GetNode(TheNodeId).NodeType) {
    case TNodeType::Tank:
    case TNodeType::EndPressure:
      zone = zoneOfFirst([&](const TNodeLink& l) { return l.Touches(TheNodeId); });
      break;
    case TNodeType::Joint:
      // Pipes leaving a joint take precedence over those entering it. With zone 2 coming in and
      // zone 3 going out the answer is 3; the incoming pipes decide only when no outgoing one
      // gives a zone.
      zone = zoneOfFirst([&](const TNodeLink& l) { return l.FromNodeId == TheNodeId; });
      if (zone == 0) zone = zoneOfFirst([&](const TNodeLink& l) { return l.ToNodeId == TheNodeId; });
      break;
    case TNodeType::NotSet:
      break;
  }
  return zone != 0 ? zone : 1;
}

// Goes by the configured method, whereas RecalculatePipe works with CurrentMethodOfSolution.
bool TNetwork::IsMethodOfSolutionCompressibleEngine() const {
  return ConfigOptions.MethodOfSolution == TMethodOfSolution::CompressibleNodeAdjust ||
         ConfigOptions.MethodOfSolution == TMethodOfSolution::CompressibleFlowAdjust;
}

int TNetwork::GetNextPipeId(int CurrentPipeId) const { return NextPipeIn(NodeLinks, NodeLinksCount, CurrentPipeId); }

// The walk of GetNextPipeId backwards: 0 asks for the last pipe, and 0 comes back after the first
// one or for a pipe that is not in the open table.
int TNetwork::GetPreviousPipeId(int CurrentPipeId) const {
  if (CurrentPipeId == 0) return NodeLinksCount > 0 ? NodeLinks[NodeLinksCount].PipeId : 0;
  const int position = FindNodeLink(CurrentPipeId);
  return position > 1 ? NodeLinks[position - 1].PipeId : 0;
}

// Reads the last entry without comparing ids, so the result is the highest id only while the open
// table is in ascending order. SortNodeLinksByPipeId establishes that order; a pipe re-opened
// since then sits at the end whatever its id.
int TNetwork::GetHighestPipeId() const { return NodeLinksCount > 0 ? NodeLinks[NodeLinksCount].PipeId : 0; }

int TNetwork::GetNextClosedPipeId(int CurrentPipeId) const {
  return NextPipeIn(NodeLinksClosedPipe, NodeLinksClosedPipeCount, CurrentPipeId);
}

}  // namespace corvane
