#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engineering/units.h"
#include "items/node.h"
#include "items/pipe.h"

namespace corvane {

// What one record of the undo log did. The log writes ActionNone,
// ActionSeparator, ActionAddSupply, ActionAddEndPressure, ActionAddJoint,
// ActionAddPipeLink, ActionRemovePipeLink, ActionRemoveClosedPipeLink,
// ActionAddClosedPipeLink (a closed pipe whose end was moved, linked again)
// and ActionChangeNodeType (a node converted to another type in place, held
// as it was before); the undo and redo commands recognise the others too.
enum class TActionType : std::uint8_t {
  ActionNone,
  ActionSeparator,
  ActionAddSupply,
  ActionAddDischarge,
  ActionAddEndPressure,
  ActionAddJoint,
  ActionAddPipeLink,
  ActionRemoveSupply,
  ActionRemoveDischarge,
  ActionRemoveEndPressure,
  ActionRemoveJoint,
  ActionRemovePipeLink,
  ActionRemoveClosedPipeLink,
  ActionAddClosedPipeLink,
  ActionChangeNodeType,
};

// One record as GetAction hands it out: Node and Pipe refer to the log's own
// copies, valid until the record is overwritten or the log cleared.
struct TActionRecord {
  TActionType Action = TActionType::ActionNone;
  std::int32_t NodeId = 0;
  const TNode* Node = nullptr;
  std::int32_t PipeFromNodeId = 0;
  std::int32_t PipeToNodeId = 0;
  std::int32_t PipeId = 0;
  const TPipe* Pipe = nullptr;
  // The standard conditions of gas flows the standard flows of Node and Pipe
  // are held under; none where the writer did not say.
  std::optional<TGasFlowTemperaturePressureModel> GasFlowConditions;
};

// The undo and redo history of drawing edits: a ring of 3000 records, each
// with its own node and pipe made once. One user step is a group of records
// opened by a separator; undo walks back through a group, redo forwards.
// Ids run 1 to 3000 and wrap; 0 means none. The log only keeps records and
// positions; it never touches a network. Each record keeps the standard
// conditions of gas flows its copies were held under when it was written or
// brought up to date (HoldGasFlowsUnder), so that a replay under other
// conditions can express them anew.
class TActionLog {
 public:
  static constexpr int kMaxActions = 3000;

  // Every record ActionNone with ids 0; positions 0.
  TActionLog();

  int pItemCount() const { return ItemCount; }
  // The record last written or reached by undo and redo; 0 when empty.
  int pActionIdCurrent() const { return ActionIdCurrent; }
  int pActionIdLowestUndo() const { return ActionIdLowestUndo; }
  int pActionIdHighestRedo() const { return ActionIdHighestRedo; }

  void Clear();

  static int GetNextId(int TheId);
  static int GetPreviousId(int TheId);

  // The id of a new record: the oldest record is overwritten once the ring
  // is full, and nothing can be redone after it.
  int GetNextActionId();
  // The record to undo next (ActionIdCurrent moves back), or 0.
  int GetNextUndoActionId();
  // The record to redo next (ActionIdCurrent moves onto it), or 0.
  int GetNextRedoActionId();
  // A copy of a record; an id outside 1 to 3000 gives an ActionNone record
  // with ids 0 whose node and pipe are cleared ones.
  TActionRecord GetAction(int TheActionId) const;

  // The standard conditions of gas flows of the system that the records
  // written or brought up to date from now on copy their items from.
  void HoldGasFlowsUnder(TGasFlowTemperaturePressureModel Conditions) { HeldUnder = Conditions; }

  // Opens a group. A record of the others written into a log that holds
  // nothing (cleared while a step was being written) opens its own group
  // first: the oldest record is never undone, and it is a separator.
  void AddSeparator();
  void AddSupply(int TheNodeId, const TNode& TheNode);
  void AddEndPressure(int TheNodeId, const TNode& TheNode);
  void AddJoint(int TheNodeId, const TNode& TheNode);
  void AddPipeLink(int TheFromNodeId, int TheToNodeId, int ThePipeId, const TPipe& ThePipe);
  void RemovePipeLink(int TheFromNodeId, int TheToNodeId, const TPipe& ThePipe);
  void RemoveClosedPipeLink(int TheFromNodeId, int TheToNodeId, const TPipe& ThePipe);
  void AddClosedPipeLink(int TheFromNodeId, int TheToNodeId, int ThePipeId, const TPipe& ThePipe);
  // A node about to be converted to another type in place, as it still is.
  void ChangeNodeType(int TheNodeId, const TNode& TheNode);
  // Brings a record's copy of its node up to date with the node as it is
  // now, for a replay that is about to remove the node: done again later,
  // the record then puts back what was there, edits made since it was
  // written included. Ids outside 1 to 3000 are ignored.
  void RefreshNode(int TheActionId, const TNode& TheNode);
  // The same for a pipe record: the pipe, its ends as they are now (a pipe
  // may have been reversed) and whether it is closed (an add or remove
  // record of an open pipe becomes that of a closed one and back).
  void RefreshPipe(int TheActionId, int TheFromNodeId, int TheToNodeId, const TPipe& ThePipe, bool Closed);
  // Takes back the separator just added: its record becomes ActionNone and
  // the positions are those before it was added (ActionIdCurrent 0 again in
  // a log that held nothing before), so nothing is left of it to undo or
  // redo. Does nothing when the current record is no separator.
  void RemoveSeparator();
  // Takes back the group being written: its records after the separator and
  // the separator itself, as RemoveSeparator takes back a separator alone.
  // For a step that fails after it has written records.
  void WithdrawGroup();

 private:
  struct TEntry {
    TActionType Action = TActionType::ActionNone;
    std::int32_t NodeId = 0;
    TNode Node;
    std::int32_t PipeFromNodeId = 0;
    std::int32_t PipeToNodeId = 0;
    std::int32_t PipeId = 0;
    TPipe Pipe;
    std::optional<TGasFlowTemperaturePressureModel> GasFlowConditions;
  };

  TEntry& NewEntry();
  TEntry& NewRecordInGroup();
  void AddNodeRecord(TActionType action, int TheNodeId, const TNode& TheNode);
  void AddPipeRecord(TActionType action, int TheFromNodeId, int TheToNodeId, int ThePipeId, const TPipe& ThePipe);

  std::int32_t ItemCount = 0;
  std::unique_ptr<TEntry[]> ActionLogArray;  // record id k at index k - 1
  std::int32_t ActionIdCurrent = 0;
  std::int32_t ActionIdLowestUndo = 0;
  std::int32_t ActionIdHighestRedo = 0;
  TNode NoNode;
  TPipe NoPipe;
  std::optional<TGasFlowTemperaturePressureModel> HeldUnder;
};

}  // namespace corvane
