#include "mainwindow/core/undo_replay.h"

namespace corvane {

void ReverseActionRecord(TNetwork& network, const TActionRecord& record) {
  switch (record.Action) {
    case TActionType::ActionAddSupply:
    case TActionType::ActionAddDischarge:
    case TActionType::ActionAddEndPressure:
    case TActionType::ActionAddJoint:
      if (record.NodeId > 0 && network.NodeSet.IsNodeUsed(record.NodeId)) network.RemoveNode(record.NodeId);
      break;
    case TActionType::ActionAddPipeLink:
      network.RemovePipeLinkBetweenNodes(record.PipeFromNodeId, record.PipeToNodeId);
      break;
    case TActionType::ActionRemovePipeLink:
      network.AddPipeLink(record.PipeFromNodeId, record.PipeToNodeId, *record.Pipe);
      break;
    case TActionType::ActionRemoveClosedPipeLink:
      network.AddClosedPipeLink(record.PipeFromNodeId, record.PipeToNodeId, *record.Pipe);
      break;
    default:
      break;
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
