#include "mainwindow/core/undo_replay.h"

#include <exception>

namespace corvane {

namespace {

enum class TReplayStep { None, AddNode, RemoveNode, AddPipe, AddClosedPipe, RemovePipe, NodeTypeBack };

// What a conversion to another node type sets (the node's demands too, which
// a conversion to a tank or an end pressure zeroes), taken from a node as it
// was.
void TakeNodeTypeFrom(TNode& node, const TNode& was) {
  node.NodeType = was.NodeType;
  node.NodeImageIndex = was.NodeImageIndex;
  node.labelRelativex = was.labelRelativex;
  node.labelRelativey = was.labelRelativey;
  node.LiquidLevel_m = was.LiquidLevel_m;
  node.JointDemandUseFlowType = was.JointDemandUseFlowType;
  node.JointSupply_m3s = was.JointSupply_m3s;
  node.JointDischarge_m3s = was.JointDischarge_m3s;
  node.JointSupply_kgs = was.JointSupply_kgs;
  node.JointDischarge_kgs = was.JointDischarge_kgs;
  node.JointSupply_SCMH = was.JointSupply_SCMH;
  node.JointDischarge_SCMH = was.JointDischarge_SCMH;
}

// What replaying a record does to the network: forwards (redo) its own
// action, backwards (undo) the opposite one.
TReplayStep ReplayStep(TActionType action, bool forwards) {
  switch (action) {
    case TActionType::ActionAddSupply:
    case TActionType::ActionAddDischarge:
    case TActionType::ActionAddEndPressure:
    case TActionType::ActionAddJoint:
      return forwards ? TReplayStep::AddNode : TReplayStep::RemoveNode;
    case TActionType::ActionRemoveSupply:
    case TActionType::ActionRemoveDischarge:
    case TActionType::ActionRemoveEndPressure:
    case TActionType::ActionRemoveJoint:
      return forwards ? TReplayStep::RemoveNode : TReplayStep::AddNode;
    case TActionType::ActionAddPipeLink:
      return forwards ? TReplayStep::AddPipe : TReplayStep::RemovePipe;
    case TActionType::ActionAddClosedPipeLink:
      return forwards ? TReplayStep::AddClosedPipe : TReplayStep::RemovePipe;
    case TActionType::ActionRemovePipeLink:
      return forwards ? TReplayStep::RemovePipe : TReplayStep::AddPipe;
    case TActionType::ActionRemoveClosedPipeLink:
      return forwards ? TReplayStep::RemovePipe : TReplayStep::AddClosedPipe;
    case TActionType::ActionChangeNodeType:
      // Either way the node takes the type the record holds, and the record
      // the type the node had.
      return TReplayStep::NodeTypeBack;
    case TActionType::ActionNone:
    case TActionType::ActionSeparator:
      break;
  }
  return TReplayStep::None;
}

// Replays the step; the id of the node or pipe it added or gave its type
// back, else 0.
int Replay(TNetwork& network, const TActionRecord& r, TReplayStep step) {
  switch (step) {
    case TReplayStep::NodeTypeBack:
      if (r.NodeId <= 0 || !network.NodeSet.IsNodeUsed(r.NodeId)) break;
      TakeNodeTypeFrom(network.GetNode(r.NodeId), *r.Node);
      return r.NodeId;
    case TReplayStep::AddNode:
      return network.AddNode(*r.Node);
    case TReplayStep::RemoveNode:
      if (r.NodeId > 0 && network.NodeSet.IsNodeUsed(r.NodeId)) network.RemoveNode(r.NodeId);
      break;
    case TReplayStep::AddPipe:
      return network.AddPipeLink(r.PipeFromNodeId, r.PipeToNodeId, *r.Pipe);
    case TReplayStep::AddClosedPipe:
      return network.AddClosedPipeLink(r.PipeFromNodeId, r.PipeToNodeId, *r.Pipe);
    case TReplayStep::RemovePipe:
      network.RemovePipeLinkBetweenNodes(r.PipeFromNodeId, r.PipeToNodeId);
      break;
    case TReplayStep::None:
      break;
  }
  return 0;
}

// The pipe that RemovePipeLinkBetweenNodes takes: the last open pipe joining
// the two nodes (either way round), else the last closed one; 0 for none.
int PipeBetween(const TNetwork& network, int fromNodeId, int toNodeId, TNodeLink& link, bool& closed) {
  for (const bool closedLinks : {false, true}) {
    int found = 0;
    const int count = closedLinks ? network.pNodeLinksClosedPipeCount() : network.pNodeLinksCount();
    for (int i = 1; i <= count; ++i) {
      const TNodeLink candidate = closedLinks ? network.GetNodeLinkClosedPipe(i) : network.GetNodeLink(i);
      if (!candidate.Joins(fromNodeId, toNodeId)) continue;
      link = candidate;
      found = candidate.PipeId;
    }
    if (found != 0) {
      closed = closedLinks;
      return found;
    }
  }
  return 0;
}

// Before a replay removes the record's node or pipe, the record takes its
// copy of the item as the item is now.
void RefreshBeforeRemoval(const TNetwork& network, TActionLog& log, int actionId, TReplayStep step) {
  const TActionRecord record = log.GetAction(actionId);
  if (step == TReplayStep::RemoveNode || step == TReplayStep::NodeTypeBack) {
    if (record.NodeId > 0 && network.NodeSet.IsNodeUsed(record.NodeId))
      log.RefreshNode(actionId, network.GetNode(record.NodeId));
  } else if (step == TReplayStep::RemovePipe) {
    TNodeLink link;
    bool closed = false;
    if (PipeBetween(network, record.PipeFromNodeId, record.PipeToNodeId, link, closed) != 0)
      log.RefreshPipe(actionId, link.FromNodeId, link.ToNodeId, network.GetPipe(link.PipeId), closed);
  }
}

bool ReplayLogRecord(TNetwork& network, TActionLog& log, int actionId, bool forwards, TReplayedItems* putBack) {
  TActionRecord record = log.GetAction(actionId);
  const TReplayStep step = ReplayStep(record.Action, forwards);
  if (step == TReplayStep::None) return false;
  // A type given back swaps with the node's: the record's copy is kept
  // aside before the record takes the node as it is.
  TNode was;
  if (step == TReplayStep::NodeTypeBack) was.Copy(*record.Node);
  RefreshBeforeRemoval(network, log, actionId, step);
  if (step == TReplayStep::NodeTypeBack) {
    record.Node = &was;
  } else {
    record = log.GetAction(actionId);
  }
  const int added = Replay(network, record, step);
  const std::optional<TGasFlowTemperaturePressureModel> held = record.GasFlowConditions;
  if (putBack != nullptr && added > 0 && held && *held != network.ConfigOptions.GasFlowTemperaturePressureModel) {
    const bool node = step == TReplayStep::AddNode || step == TReplayStep::NodeTypeBack;
    (node ? putBack->Nodes : putBack->Pipes).push_back({added, *held});
  }
  return true;
}

}  // namespace

void ReverseActionRecord(TNetwork& network, const TActionRecord& record) {
  Replay(network, record, ReplayStep(record.Action, false));
}

void UndoActionRecord(TNetwork& network, TActionLog& log, int actionId, TReplayedItems* putBack) {
  ReplayLogRecord(network, log, actionId, false, putBack);
}

bool RedoActionRecord(TNetwork& network, TActionLog& log, int actionId, TReplayedItems* putBack) {
  return ReplayLogRecord(network, log, actionId, true, putBack);
}

void ReexpressPutBackGasFlows(TNetwork& network, const TReplayedItems& putBack) {
  for (const TReplayedItems::TItem& node : putBack.Nodes) {
    if (network.NodeSet.IsNodeUsed(node.Id)) network.ReexpressNodeGasFlowsFrom(node.Id, node.Conditions);
  }
  for (const TReplayedItems::TItem& pipe : putBack.Pipes) {
    if (network.PipeSet.IsPipeUsed(pipe.Id)) network.ReexpressPipeGasFlowsFrom(pipe.Id, pipe.Conditions);
  }
}

void RollBackGroupBeingWritten(TNetwork& network, TActionLog& log) {
  for (int id = log.pActionIdCurrent(), steps = 0; id >= 1 && steps < TActionLog::kMaxActions;
       id = TActionLog::GetPreviousId(id), ++steps) {
    const TActionRecord record = log.GetAction(id);
    if (record.Action == TActionType::ActionSeparator) break;
    ReverseActionRecord(network, record);
  }
  log.WithdrawGroup();
}

bool ReplayOneGroup(TNetwork& network, TActionLog& log, TReplayDirection direction) {
  const bool forwards = direction == TReplayDirection::Redo;
  bool replayed = false;
  TReplayedItems putBack;
  log.HoldGasFlowsUnder(network.ConfigOptions.GasFlowTemperaturePressureModel);
  // After an undo the current position lies on the last record of the group
  // before: a redo steps onto the separator of the group to redo.
  if (forwards && log.GetAction(log.pActionIdCurrent()).Action != TActionType::ActionSeparator)
    log.GetNextRedoActionId();
  const auto next = [&log, forwards] { return forwards ? log.GetNextRedoActionId() : log.GetNextUndoActionId(); };
  // Through the next group that holds a record, up to its separator: the
  // separators of steps that wrote nothing (and, undoing, the separator a
  // redo stopped on) are passed over, so that neither ever does nothing
  // while there is something to replay. A redo stays on the separator that
  // ends its group.
  try {
    for (int id = next(); id != 0; id = next()) {
      const TActionType action = log.GetAction(id).Action;
      if (action == TActionType::ActionSeparator && replayed) break;
      if (action == TActionType::ActionSeparator || action == TActionType::ActionNone) continue;
      ReplayLogRecord(network, log, id, forwards, &putBack);
      replayed = true;
    }
  } catch (const std::exception&) {
    // A pool without room: the rest of the group cannot be replayed.
  }
  ReexpressPutBackGasFlows(network, putBack);
  return replayed;
}

}  // namespace corvane
