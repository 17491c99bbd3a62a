#pragma once

// Replaying the undo history on a network: one record reversed or done
// again, and taking back the group a step is still writing when the step
// fails part-way.

#include "items/action_log.h"
#include "network/network.h"

namespace corvane {

// An added node is removed by its id and a removed one added back from the
// record's copy; an added pipe is removed by its end nodes, a removed pipe
// added back from the record's copy between its end nodes, open or closed as
// recorded.
void ReverseActionRecord(TNetwork& network, const TActionRecord& record);
// Does the record's action again; false for a separator or an empty record.
bool RedoActionRecord(TNetwork& network, const TActionRecord& record);
// Reverses the records written since the group's separator, newest first,
// then withdraws them and the separator from the log.
void RollBackGroupBeingWritten(TNetwork& network, TActionLog& log);
// Undoes one group: reverses records back to its separator; false when
// there was nothing to undo.
bool UndoOneGroup(TNetwork& network, TActionLog& log);

}  // namespace corvane
