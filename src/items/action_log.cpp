/*
 * Keeps drawing edits in a ring that three positions fill, walk back and walk forward. The methods
 * that write an item end in AddNodeRecord or AddPipeRecord, which take a slot through
 * NewRecordInGroup and NewEntry and copy the item into it. Undo moves ActionIdCurrent back, redo
 * moves it forward as far as ActionIdHighestRedo, and a new record sets both to its own id.
 * ActionIdLowestUndo stays 0 until the ring first wraps, and RemoveSeparator relies on that.
 */
#include "items/action_log.h"

namespace corvane {

TActionLog::TActionLog() : ActionLogArray(std::make_unique<TEntry[]>(kMaxActions)) {}

// HeldUnder is kept, so records written after a clear still carry the conditions last given to
// HoldGasFlowsUnder.
void TActionLog::Clear() {
  for (int id = 1; id <= kMaxActions; ++id) {
    TEntry& entry = ActionLogArray[id - 1];
    entry.Action = TActionType::ActionNone;
    entry.NodeId = 0;
    entry.Node.Clear();
    entry.PipeFromNodeId = 0;
    entry.PipeToNodeId = 0;
    entry.PipeId = 0;
    entry.Pipe.Clear();
    entry.GasFlowConditions.reset();
  }
  ActionIdCurrent = 0;
  ActionIdLowestUndo = 0;
  ActionIdHighestRedo = 0;
}

// Steps forward round the ring: 2999 gives 3000, 3000 gives 1, and the 0 of an empty log gives 1.
int TActionLog::GetNextId(int TheId) { return TheId + 1 > kMaxActions ? 1 : TheId + 1; }

int TActionLog::GetPreviousId(int TheId) { return TheId - 1 < 1 ? kMaxActions : TheId - 1; }

int TActionLog::GetNextActionId() {
  ++ActionIdCurrent;
  // At the wrap the lowest position becomes 1, equal to the new id, so the test below moves it on
  // to 2, off the slot about to be overwritten.
  if (ActionIdCurrent > kMaxActions) {
    ActionIdCurrent = 1;
    ActionIdLowestUndo = 1;
  }
  // The oldest record is being overwritten.
  if (ActionIdLowestUndo == ActionIdCurrent) ActionIdLowestUndo = GetNextId(ActionIdLowestUndo);
  // Records undone but not yet redone are given up here: with the current id also the highest,
  // GetNextRedoActionId returns 0.
  ActionIdHighestRedo = ActionIdCurrent;
  return ActionIdCurrent;
}

int TActionLog::GetNextUndoActionId() {
  // Nothing has been written: stepping back from 0 would land in the unused
  // end of the ring.
  if (ActionIdCurrent == 0) return 0;
  // Before the first wrap the lowest position is 0 and GetNextId gives 1, so undo stops at record
  // 1 without handing it out.
  if (GetNextId(ActionIdLowestUndo) == ActionIdCurrent) return 0;
  const int id = ActionIdCurrent;
  ActionIdCurrent = GetPreviousId(ActionIdCurrent);
  return id;
}

int TActionLog::GetNextRedoActionId() {
  if (ActionIdCurrent == ActionIdHighestRedo) return 0;
  // Undo returns the id it leaves, redo the id it arrives at: from 9, undo gives 9 and moves to 8,
  // and redo then gives 9 again.
  ActionIdCurrent = GetNextId(ActionIdCurrent);
  return ActionIdCurrent;
}

TActionRecord TActionLog::GetAction(int TheActionId) const {
  // NoNode and NoPipe are used so that both pointers can be followed for a bad id too.
  if (TheActionId < 1 || TheActionId > kMaxActions)
    return TActionRecord{.Node = &NoNode, .Pipe = &NoPipe, .GasFlowConditions = std::nullopt};
  const TEntry& entry = ActionLogArray[TheActionId - 1];
  return TActionRecord{entry.Action,       entry.NodeId, &entry.Node, entry.PipeFromNodeId,
                       entry.PipeToNodeId, entry.PipeId, &entry.Pipe, entry.GasFlowConditions};
}

TActionLog::TEntry& TActionLog::NewEntry() {
  ActionIdCurrent = GetNextActionId();
  return ActionLogArray[ActionIdCurrent - 1];
}

TActionLog::TEntry& TActionLog::NewRecordInGroup() {
  // Without a separator here, the first item written to an empty log would be the record that undo
  // never hands out.
  if (ActionIdCurrent == 0) AddSeparator();
  return NewEntry();
}

// Only the action is written; the ids and items of a reused slot may still be those of the record
// it replaces.
void TActionLog::AddSeparator() { NewEntry().Action = TActionType::ActionSeparator; }

void TActionLog::AddNodeRecord(TActionType action, int TheNodeId, const TNode& TheNode) {
  TEntry& entry = NewRecordInGroup();
  entry.Action = action;
  entry.NodeId = TheNodeId;
  entry.Node.Copy(TheNode);
  // The slot may last have held a pipe record, so its pipe half is blanked.
  entry.PipeFromNodeId = 0;
  entry.PipeToNodeId = 0;
  entry.PipeId = 0;
  entry.Pipe.Clear();
  entry.GasFlowConditions = HeldUnder;
}

void TActionLog::AddSupply(int TheNodeId, const TNode& TheNode) {
  AddNodeRecord(TActionType::ActionAddSupply, TheNodeId, TheNode);
}

void TActionLog::AddEndPressure(int TheNodeId, const TNode& TheNode) {
  AddNodeRecord(TActionType::ActionAddEndPressure, TheNodeId, TheNode);
}

void TActionLog::AddJoint(int TheNodeId, const TNode& TheNode) {
  AddNodeRecord(TActionType::ActionAddJoint, TheNodeId, TheNode);
}

void TActionLog::AddPipeRecord(TActionType action, int TheFromNodeId, int TheToNodeId, int ThePipeId,
                               const TPipe& ThePipe) {
  TEntry& entry = NewRecordInGroup();
  entry.Action = action;
  entry.NodeId = 0;
  entry.Node.Clear();
  entry.PipeFromNodeId = TheFromNodeId;
  entry.PipeToNodeId = TheToNodeId;
  entry.PipeId = ThePipeId;
  entry.Pipe.Copy(ThePipe);
  entry.GasFlowConditions = HeldUnder;
}

void TActionLog::AddPipeLink(int TheFromNodeId, int TheToNodeId, int ThePipeId, const TPipe& ThePipe) {
  AddPipeRecord(TActionType::ActionAddPipeLink, TheFromNodeId, TheToNodeId, ThePipeId, ThePipe);
}

void TActionLog::RemovePipeLink(int TheFromNodeId, int TheToNodeId, const TPipe& ThePipe) {
  AddPipeRecord(TActionType::ActionRemovePipeLink, TheFromNodeId, TheToNodeId, 0, ThePipe);
}

void TActionLog::RemoveClosedPipeLink(int TheFromNodeId, int TheToNodeId, const TPipe& ThePipe) {
  AddPipeRecord(TActionType::ActionRemoveClosedPipeLink, TheFromNodeId, TheToNodeId, 0, ThePipe);
}

void TActionLog::AddClosedPipeLink(int TheFromNodeId, int TheToNodeId, int ThePipeId, const TPipe& ThePipe) {
  AddPipeRecord(TActionType::ActionAddClosedPipeLink, TheFromNodeId, TheToNodeId, ThePipeId, ThePipe);
}

void TActionLog::ChangeNodeType(int TheNodeId, const TNode& TheNode) {
  AddNodeRecord(TActionType::ActionChangeNodeType, TheNodeId, TheNode);
}

void TActionLog::RefreshNode(int TheActionId, const TNode& TheNode) {
  if (TheActionId < 1 || TheActionId > kMaxActions) return;
  TEntry& entry = ActionLogArray[TheActionId - 1];
  entry.Node.Copy(TheNode);
  entry.GasFlowConditions = HeldUnder;
}

void TActionLog::RefreshPipe(int TheActionId, int TheFromNodeId, int TheToNodeId, const TPipe& ThePipe, bool Closed) {
  if (TheActionId < 1 || TheActionId > kMaxActions) return;
  TEntry& entry = ActionLogArray[TheActionId - 1];
  switch (entry.Action) {
    case TActionType::ActionAddPipeLink:
    case TActionType::ActionAddClosedPipeLink:
      entry.Action = Closed ? TActionType::ActionAddClosedPipeLink : TActionType::ActionAddPipeLink;
      break;
    case TActionType::ActionRemovePipeLink:
    case TActionType::ActionRemoveClosedPipeLink:
      entry.Action = Closed ? TActionType::ActionRemoveClosedPipeLink : TActionType::ActionRemovePipeLink;
      break;
    default:
      // Records of other kinds are left before any field is changed.
      return;
  }
  entry.PipeFromNodeId = TheFromNodeId;
  entry.PipeToNodeId = TheToNodeId;
  entry.Pipe.Copy(ThePipe);
  entry.GasFlowConditions = HeldUnder;
}

void TActionLog::RemoveSeparator() {
  if (ActionIdCurrent < 1 || ActionLogArray[ActionIdCurrent - 1].Action != TActionType::ActionSeparator) return;
  ActionLogArray[ActionIdCurrent - 1].Action = TActionType::ActionNone;
  // The separator at 1 of a log that has never wrapped was its first record.
  const bool first = ActionIdCurrent == 1 && ActionIdLowestUndo == 0;
  // At id 1 after a wrap the previous id is 3000; only a log that has never wrapped goes back to
  // 0.
  ActionIdCurrent = first ? 0 : GetPreviousId(ActionIdCurrent);
  ActionIdHighestRedo = ActionIdCurrent;
}

void TActionLog::WithdrawGroup() {
  // GetPreviousId never gives 0, so the step count is what ends the walk when the ring holds no
  // separator. With a separator at 7 and records 8 and 9, both records are blanked and
  // RemoveSeparator then sets the current and highest ids to 6.
  for (int steps = 0; steps < kMaxActions && ActionIdCurrent >= 1; ++steps) {
    TEntry& entry = ActionLogArray[ActionIdCurrent - 1];
    if (entry.Action == TActionType::ActionSeparator) {
      RemoveSeparator();
      return;
    }
    entry.Action = TActionType::ActionNone;
    entry.NodeId = 0;
    entry.PipeFromNodeId = 0;
    entry.PipeToNodeId = 0;
    entry.PipeId = 0;
    ActionIdCurrent = GetPreviousId(ActionIdCurrent);
  }
}

}  // namespace corvane
