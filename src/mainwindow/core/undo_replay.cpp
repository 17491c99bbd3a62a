#include "mainwindow/core/undo_replay.h"

namespace corvane {

namespace {

enum class TReplayStep { None, AddNode, RemoveNode, AddPipe, AddClosedPipe, RemovePipe };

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
    case TActionType::ActionNone:
    case TActionType::ActionSeparator:
      break;
  }
  return TReplayStep::None;
}

void Replay(TNetwork& network, const TActionRecord& r, TReplayStep step) {
  switch (step) {
    case TReplayStep::AddNode:
      network.AddNode(*r.Node);
      break;
    case TReplayStep::RemoveNode:
      if (r.NodeId > 0 && network.NodeSet.IsNodeUsed(r.NodeId)) network.RemoveNode(r.NodeId);
      break;
    case TReplayStep::AddPipe:
      network.AddPipeLink(r.PipeFromNodeId, r.PipeToNodeId, *r.Pipe);
      break;
    case TReplayStep::AddClosedPipe:
      network.AddClosedPipeLink(r.PipeFromNodeId, r.PipeToNodeId, *r.Pipe);
      break;
    case TReplayStep::RemovePipe:
      network.RemovePipeLinkBetweenNodes(r.PipeFromNodeId, r.PipeToNodeId);
      break;
    case TReplayStep::None:
      break;
  }
}

}  // namespace

void ReverseActionRecord(TNetwork& network, const TActionRecord& record) {
  Replay(network, record, ReplayStep(record.Action, false));
}

bool RedoActionRecord(TNetwork& network, const TActionRecord& record) {
  const TReplayStep step = ReplayStep(record.Action, true);
  if (step == TReplayStep::None) return false;
  Replay(network, record, step);
  return true;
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

bool UndoOneGroup(TNetwork& network, TActionLog& log) {
  bool any = false;
  for (int id = log.GetNextUndoActionId(); id != 0; id = log.GetNextUndoActionId()) {
    any = true;
    const TActionRecord record = log.GetAction(id);
    if (record.Action == TActionType::ActionSeparator) break;
    ReverseActionRecord(network, record);
  }
  return any;
}

}  // namespace corvane
