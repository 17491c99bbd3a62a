#pragma once

// Replaying the undo history on a network: one record reversed or done
// again, and taking back the group a step is still writing when the step
// fails part-way.

#include <cstdint>
#include <optional>
#include <vector>

#include "items/action_log.h"
#include "network/network.h"

namespace corvane {

// The nodes and pipes a replay put back, each with the standard conditions
// of gas flows its record held it under.
struct TReplayedItems {
  struct TItem {
    int Id = 0;
    TGasFlowTemperaturePressureModel Conditions{};
  };
  std::vector<TItem> Nodes;
  std::vector<TItem> Pipes;
};

// An added node is removed by its id and a removed one added back from the
// record's copy; an added pipe is removed by its end nodes, a removed pipe
// added back from the record's copy between its end nodes, open or closed as
// recorded; a converted node takes back the type the record's copy has.
void ReverseActionRecord(TNetwork& network, const TActionRecord& record);
// Undo and redo of the log's record `actionId`: as above (redo does the
// record's action again), and a node or pipe that the replay removes or
// converts is first copied back into the record as it is, so that replaying
// the record the other way restores it with every edit made to it meanwhile.
// An item put back whose record held it under other standard conditions of
// gas flows than the network's is listed in `putBack` (when given).
void UndoActionRecord(TNetwork& network, TActionLog& log, int actionId, TReplayedItems* putBack = nullptr);
// False for a separator or an empty record.
bool RedoActionRecord(TNetwork& network, TActionLog& log, int actionId, TReplayedItems* putBack = nullptr);
// After a group's replay: the standard gas flows of the items put back
// expressed under the network's standard conditions, each as the mass flow
// it stood for (in the fluid of the zone it is in once the whole group is
// back).
void ReexpressPutBackGasFlows(TNetwork& network, const TReplayedItems& putBack);
// Reverses the records written since the group's separator, newest first,
// then withdraws them and the separator from the log.
void RollBackGroupBeingWritten(TNetwork& network, TActionLog& log);
enum class TReplayDirection : std::uint8_t { Undo, Redo };
// Undoes or redoes one step: the records of the next group that holds any
// (undoing, the newest back to its separator; redoing, the next one after
// the position), the groups without records on the way passed over, its
// items' gas flows expressed under the network's standard conditions. A redo
// leaves the position on the separator after its group. False when there was
// nothing to replay.
bool ReplayOneGroup(TNetwork& network, TActionLog& log, TReplayDirection direction);

}  // namespace corvane
