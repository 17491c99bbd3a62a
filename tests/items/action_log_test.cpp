#include "items/action_log.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane {
namespace {

TNode Joint(const std::string& name) {
  TNode node;
  node.SetName(name);
  node.NodeType = TNodeType::Joint;
  return node;
}

TPipe NamedPipe(const std::string& name) {
  TPipe pipe;
  pipe.SetName(name);
  pipe.Length_m = 12;
  return pipe;
}

// Undo as the main window does it: back through records until a separator
// or nothing is left; returns the ids offered.
std::vector<int> UndoGroup(TActionLog& log) {
  std::vector<int> ids;
  for (int id = log.GetNextUndoActionId(); id != 0; id = log.GetNextUndoActionId()) {
    ids.push_back(id);
    if (log.GetAction(id).Action == TActionType::ActionSeparator) break;
  }
  return ids;
}

// Redo as the main window does it: onto the next group's separator first,
// then forward until the next separator, nothing, or an empty record.
std::vector<int> RedoGroup(TActionLog& log) {
  std::vector<int> ids;
  if (log.GetAction(log.pActionIdCurrent()).Action != TActionType::ActionSeparator) log.GetNextRedoActionId();
  for (int id = log.GetNextRedoActionId(); id != 0; id = log.GetNextRedoActionId()) {
    const TActionType action = log.GetAction(id).Action;
    if (action == TActionType::ActionSeparator || action == TActionType::ActionNone) break;
    ids.push_back(id);
  }
  return ids;
}

TEST(ActionLog, RingIdsWrap) {
  EXPECT_EQ(TActionLog::GetPreviousId(1), 3000);
  EXPECT_EQ(TActionLog::GetNextId(3000), 1);
  EXPECT_EQ(TActionLog::GetNextId(1), 2);
  EXPECT_EQ(TActionLog::GetPreviousId(3000), 2999);
}

TEST(ActionLog, RecordsKeepCopiesOfTheItems) {
  TActionLog log;
  log.AddSeparator();
  log.AddJoint(7, Joint("J7"));
  log.AddSupply(8, Joint("T8"));
  log.AddEndPressure(9, Joint("E9"));
  TPipe pipe = NamedPipe("P1");
  log.AddPipeLink(7, 8, 4, pipe);
  log.RemovePipeLink(8, 9, NamedPipe("P2"));
  log.RemoveClosedPipeLink(9, 7, NamedPipe("P3"));
  log.AddClosedPipeLink(9, 8, 5, NamedPipe("P4"));
  pipe.SetName("changed");

  EXPECT_EQ(log.GetAction(1).Action, TActionType::ActionSeparator);
  const TActionRecord joint = log.GetAction(2);
  EXPECT_EQ(joint.Action, TActionType::ActionAddJoint);
  EXPECT_EQ(joint.NodeId, 7);
  EXPECT_EQ(joint.Node->Name, "J7");
  EXPECT_EQ(joint.PipeId, 0);
  EXPECT_EQ(log.GetAction(3).Action, TActionType::ActionAddSupply);
  EXPECT_EQ(log.GetAction(4).Action, TActionType::ActionAddEndPressure);
  const TActionRecord added = log.GetAction(5);
  EXPECT_EQ(added.Action, TActionType::ActionAddPipeLink);
  EXPECT_EQ(added.NodeId, 0);
  EXPECT_EQ(added.PipeFromNodeId, 7);
  EXPECT_EQ(added.PipeToNodeId, 8);
  EXPECT_EQ(added.PipeId, 4);
  EXPECT_EQ(added.Pipe->Name, "P1");
  EXPECT_EQ(added.Pipe->Length_m, 12);
  const TActionRecord removed = log.GetAction(6);
  EXPECT_EQ(removed.Action, TActionType::ActionRemovePipeLink);
  EXPECT_EQ(removed.PipeId, 0);
  EXPECT_EQ(removed.PipeFromNodeId, 8);
  EXPECT_EQ(log.GetAction(7).Action, TActionType::ActionRemoveClosedPipeLink);
  EXPECT_EQ(log.GetAction(7).Pipe->Name, "P3");
  const TActionRecord relinked = log.GetAction(8);
  EXPECT_EQ(relinked.Action, TActionType::ActionAddClosedPipeLink);
  EXPECT_EQ(static_cast<int>(relinked.Action), 13);
  EXPECT_EQ(relinked.PipeFromNodeId, 9);
  EXPECT_EQ(relinked.PipeToNodeId, 8);
  EXPECT_EQ(relinked.PipeId, 5);
  EXPECT_EQ(relinked.Pipe->Name, "P4");
  EXPECT_EQ(log.pItemCount(), 0);

  const TActionRecord none = log.GetAction(0);
  EXPECT_EQ(none.Action, TActionType::ActionNone);
  EXPECT_EQ(none.NodeId, 0);
  ASSERT_NE(none.Pipe, nullptr);
  EXPECT_EQ(none.Pipe->Name, "");
  EXPECT_EQ(log.GetAction(3001).Action, TActionType::ActionNone);

  log.Clear();
  EXPECT_EQ(log.pActionIdCurrent(), 0);
  EXPECT_EQ(log.GetAction(5).Action, TActionType::ActionNone);
  EXPECT_EQ(log.GetAction(5).Pipe->Name, "");
}

// A refresh replaces the copy, the ends and the open or closed kind of a
// record and leaves its place in the log; it never turns a node record or
// a separator into a pipe record.
struct TRefreshCase {
  TActionType Recorded;
  bool Closed;
  TActionType Refreshed;
};

class ActionLogRefresh : public ::testing::TestWithParam<TRefreshCase> {};

TEST_P(ActionLogRefresh, PipeRecordsTakeThePipeAsItIs) {
  const TRefreshCase& c = GetParam();
  TActionLog log;
  log.AddSeparator();
  switch (c.Recorded) {
    case TActionType::ActionAddPipeLink:
      log.AddPipeLink(1, 2, 3, NamedPipe("P3"));
      break;
    case TActionType::ActionAddClosedPipeLink:
      log.AddClosedPipeLink(1, 2, 3, NamedPipe("P3"));
      break;
    case TActionType::ActionRemovePipeLink:
      log.RemovePipeLink(1, 2, NamedPipe("P3"));
      break;
    case TActionType::ActionRemoveClosedPipeLink:
      log.RemoveClosedPipeLink(1, 2, NamedPipe("P3"));
      break;
    default:
      log.AddJoint(1, Joint("J1"));
  }
  TPipe edited = NamedPipe("P3 edited");
  edited.Length_m = 100;
  log.RefreshPipe(2, 2, 1, edited, c.Closed);
  const TActionRecord record = log.GetAction(2);
  EXPECT_EQ(record.Action, c.Refreshed);
  const bool pipeRecord = c.Recorded != TActionType::ActionAddJoint;
  EXPECT_EQ(record.Pipe->Length_m, pipeRecord ? 100 : 0);
  EXPECT_EQ(record.PipeFromNodeId, pipeRecord ? 2 : 0);
  EXPECT_EQ(record.PipeToNodeId, pipeRecord ? 1 : 0);
  EXPECT_EQ(log.pActionIdCurrent(), 2);
  EXPECT_EQ(log.GetAction(1).Action, TActionType::ActionSeparator);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionLogRefresh,
    ::testing::Values(
        //           recorded                                  closed  refreshed
        TRefreshCase{TActionType::ActionAddPipeLink, false, TActionType::ActionAddPipeLink},
        TRefreshCase{TActionType::ActionAddPipeLink, true, TActionType::ActionAddClosedPipeLink},
        TRefreshCase{TActionType::ActionAddClosedPipeLink, false, TActionType::ActionAddPipeLink},
        TRefreshCase{TActionType::ActionRemovePipeLink, true, TActionType::ActionRemoveClosedPipeLink},
        TRefreshCase{TActionType::ActionRemoveClosedPipeLink, false, TActionType::ActionRemovePipeLink},
        TRefreshCase{TActionType::ActionAddJoint, true, TActionType::ActionAddJoint}));

TEST(ActionLog, NodeRecordsTakeTheNodeAsItIs) {
  TActionLog log;
  log.AddSeparator();
  log.AddJoint(7, Joint("J7"));
  TNode edited = Joint("J7");
  edited.Elevation_m = 12.5;
  log.RefreshNode(2, edited);
  log.RefreshNode(0, edited);
  log.RefreshNode(3001, edited);
  EXPECT_EQ(log.GetAction(2).Node->Elevation_m, 12.5);
  EXPECT_EQ(log.GetAction(2).NodeId, 7);
  EXPECT_EQ(log.GetAction(2).Action, TActionType::ActionAddJoint);
}

TEST(ActionLog, UndoAndRedoAGroup) {
  TActionLog log;
  log.AddSeparator();
  log.AddJoint(1, Joint("J1"));
  log.AddPipeLink(1, 2, 1, NamedPipe("P1"));

  // The first record of a fresh log is never offered for undo.
  EXPECT_EQ(log.GetNextUndoActionId(), 3);
  EXPECT_EQ(log.GetNextUndoActionId(), 2);
  EXPECT_EQ(log.GetNextUndoActionId(), 0);
  EXPECT_EQ(log.pActionIdCurrent(), 1);

  EXPECT_EQ(RedoGroup(log), (std::vector<int>{2, 3}));
  EXPECT_EQ(log.pActionIdCurrent(), 3);
  EXPECT_EQ(log.GetNextRedoActionId(), 0);
}

TEST(ActionLog, UndoOfAnEmptyLogOffersNothingAndStaysPut) {
  TActionLog log;
  EXPECT_EQ(log.GetNextUndoActionId(), 0);
  EXPECT_EQ(log.GetNextRedoActionId(), 0);
  EXPECT_EQ(log.pActionIdCurrent(), 0);
  log.AddSeparator();
  EXPECT_EQ(log.pActionIdCurrent(), 1);
  EXPECT_EQ(log.pActionIdLowestUndo(), 0);
}

TEST(ActionLog, ANewActionAfterUndoDropsTheRedoTail) {
  TActionLog log;
  log.AddSeparator();
  log.AddJoint(1, Joint("J1"));
  log.AddSeparator();
  log.AddJoint(2, Joint("J2"));
  log.AddJoint(3, Joint("J3"));
  EXPECT_EQ(UndoGroup(log), (std::vector<int>{5, 4, 3}));
  EXPECT_EQ(log.pActionIdCurrent(), 2);

  log.AddSeparator();
  EXPECT_EQ(log.pActionIdCurrent(), 3);
  EXPECT_EQ(log.pActionIdHighestRedo(), 3);
  EXPECT_EQ(log.GetNextRedoActionId(), 0);
  EXPECT_EQ(log.GetAction(4).Node->Name, "J2");  // still there, but out of reach
}

// RemoveSeparator takes back the separator just added: the positions are
// those before it, and nothing is left of it to undo or redo.
TEST(ActionLog, WithdrawnSeparators) {
  TActionLog fresh;
  fresh.AddSeparator();
  fresh.RemoveSeparator();
  EXPECT_EQ(fresh.pActionIdCurrent(), 0);
  EXPECT_EQ(fresh.pActionIdHighestRedo(), 0);
  EXPECT_EQ(fresh.GetAction(1).Action, TActionType::ActionNone);
  EXPECT_EQ(fresh.GetNextUndoActionId(), 0);
  EXPECT_EQ(fresh.GetNextRedoActionId(), 0);
  fresh.AddSeparator();
  EXPECT_EQ(fresh.pActionIdCurrent(), 1);

  TActionLog log;
  log.AddSeparator();
  log.AddJoint(1, Joint("J1"));
  log.AddSeparator();
  log.AddJoint(2, Joint("J2"));
  log.AddSeparator();
  log.RemoveSeparator();
  EXPECT_EQ(log.pActionIdCurrent(), 4);
  EXPECT_EQ(log.pActionIdHighestRedo(), 4);
  EXPECT_EQ(log.GetAction(5).Action, TActionType::ActionNone);
  EXPECT_EQ(log.GetNextRedoActionId(), 0);
  // A record that is no separator is not taken back.
  log.RemoveSeparator();
  EXPECT_EQ(log.pActionIdCurrent(), 4);
  EXPECT_EQ(log.GetAction(4).Action, TActionType::ActionAddJoint);
  log.AddSeparator();
  log.AddJoint(3, Joint("J3"));
  EXPECT_EQ(log.pActionIdCurrent(), 6);

  EXPECT_EQ(UndoGroup(log), (std::vector<int>{6, 5}));
  EXPECT_EQ(UndoGroup(log), (std::vector<int>{4, 3}));
  EXPECT_EQ(log.pActionIdCurrent(), 2);
  EXPECT_EQ(RedoGroup(log), (std::vector<int>{4}));
  EXPECT_EQ(log.pActionIdCurrent(), 5);
}

// Taken back at the wrap, the separator leaves the position on the last
// record before it.
TEST(ActionLog, ASeparatorWithdrawnAtTheWrapStepsBackToTheRingsEnd) {
  TActionLog log;
  for (int i = 0; i < 3000; ++i) log.AddSeparator();
  log.AddSeparator();
  EXPECT_EQ(log.pActionIdCurrent(), 1);
  log.RemoveSeparator();
  EXPECT_EQ(log.pActionIdCurrent(), 3000);
  EXPECT_EQ(log.pActionIdHighestRedo(), 3000);
}

// A record written into a log that holds nothing, as when the history is
// emptied while a step is being written, opens a group of its own: the
// oldest record, which undo never reaches, is its separator.
TEST(ActionLog, ARecordWrittenIntoAnEmptyLogOpensItsOwnGroup) {
  TActionLog log;
  log.AddSeparator();
  log.AddJoint(1, Joint("J1"));
  log.Clear();
  log.AddPipeLink(1, 2, 1, NamedPipe("P1"));
  EXPECT_EQ(log.GetAction(1).Action, TActionType::ActionSeparator);
  EXPECT_EQ(log.GetAction(2).Action, TActionType::ActionAddPipeLink);
  EXPECT_EQ(log.pActionIdCurrent(), 2);
  EXPECT_EQ(UndoGroup(log), (std::vector<int>{2}));
  EXPECT_EQ(log.pActionIdCurrent(), 1);
  EXPECT_EQ(log.GetNextUndoActionId(), 0);
}

// A node converted in place is recorded as it was before, after the kinds
// the log has always written.
TEST(ActionLog, ANodeTypeChangeHoldsTheNodeAsItWas) {
  TActionLog log;
  log.AddSeparator();
  TNode joint = Joint("N4");
  joint.JointDischarge_m3s = 0.004;
  log.ChangeNodeType(4, joint);
  const TActionRecord record = log.GetAction(2);
  EXPECT_EQ(record.Action, TActionType::ActionChangeNodeType);
  EXPECT_EQ(static_cast<int>(record.Action), 14);
  EXPECT_EQ(record.NodeId, 4);
  EXPECT_EQ(record.Node->NodeType, TNodeType::Joint);
  EXPECT_EQ(record.Node->JointDischarge_m3s, 0.004);
  EXPECT_EQ(record.PipeId, 0);
}

TEST(ActionLog, AStepWithoutRecordsLeavesAnEmptyGroup) {
  TActionLog log;
  log.AddSeparator();
  log.AddJoint(1, Joint("J1"));
  log.AddSeparator();
  EXPECT_EQ(UndoGroup(log), (std::vector<int>{3}));
  EXPECT_EQ(log.pActionIdCurrent(), 2);
}

TEST(ActionLog, TheRingOverwritesItsOldestRecords) {
  TActionLog log;
  for (int i = 0; i < 3001; ++i) log.AddSeparator();
  EXPECT_EQ(log.pActionIdCurrent(), 1);
  EXPECT_EQ(log.pActionIdLowestUndo(), 2);
}

// Groups of three records (separator, joint, pipe) written past the end of
// the ring: undo and redo walk across the wrap, and the oldest group that
// the ring has overwritten is out of reach.
TEST(ActionLog, UndoAndRedoAcrossTheWrap) {
  TActionLog log;
  constexpr int kGroups = 1002;  // 3006 records: the last two groups straddle and follow the wrap
  for (int g = 1; g <= kGroups; ++g) {
    log.AddSeparator();
    log.AddJoint(g, Joint("J" + std::to_string(g)));
    log.AddPipeLink(g, g + 1, g, NamedPipe("P" + std::to_string(g)));
  }
  EXPECT_EQ(log.pActionIdCurrent(), 6);
  EXPECT_EQ(log.pActionIdLowestUndo(), 7);
  EXPECT_EQ(log.GetAction(6).Pipe->Name, "P1002");

  EXPECT_EQ(UndoGroup(log), (std::vector<int>{6, 5, 4}));
  EXPECT_EQ(UndoGroup(log), (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(UndoGroup(log), (std::vector<int>{3000, 2999, 2998}));
  EXPECT_EQ(log.GetAction(2999).Node->Name, "J1000");
  EXPECT_EQ(log.pActionIdCurrent(), 2997);

  EXPECT_EQ(RedoGroup(log), (std::vector<int>{2999, 3000}));
  EXPECT_EQ(RedoGroup(log), (std::vector<int>{2, 3}));
  EXPECT_EQ(log.GetAction(3).Pipe->Name, "P1001");

  // Redo has left the position on the next group's separator (4). Undo
  // everything that is left: it stops before record 8, the one after
  // ActionIdLowestUndo, so of the oldest group (records 7 to 9) only the
  // last record is undone.
  std::vector<std::vector<int>> groups;
  for (std::vector<int> ids = UndoGroup(log); !ids.empty(); ids = UndoGroup(log)) groups.push_back(ids);
  ASSERT_EQ(groups.size(), 1000u);
  EXPECT_EQ(groups.front(), (std::vector<int>{4}));
  EXPECT_EQ(groups[1], (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(groups.back(), (std::vector<int>{9}));
  EXPECT_EQ(log.pActionIdCurrent(), 8);
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// Each record keeps the standard conditions of gas flows its copies were
// held under when it was written or brought up to date; none before the
// writer says, and none once cleared.
TEST(ActionLog, RecordsKeepTheStandardConditionsTheirCopiesWereHeldUnder) {
  TActionLog log;
  log.AddSeparator();
  log.AddJoint(1, Joint("J1"));
  EXPECT_FALSE(log.GetAction(2).GasFlowConditions.has_value());
  log.HoldGasFlowsUnder(std_15degC_101325Pa);
  log.AddJoint(2, Joint("J2"));
  log.AddPipeLink(1, 2, 1, NamedPipe("P1"));
  log.HoldGasFlowsUnder(std_0degC_101325Pa);
  log.RemovePipeLink(1, 2, NamedPipe("P2"));
  EXPECT_EQ(log.GetAction(3).GasFlowConditions, std_15degC_101325Pa);
  EXPECT_EQ(log.GetAction(4).GasFlowConditions, std_15degC_101325Pa);
  EXPECT_EQ(log.GetAction(5).GasFlowConditions, std_0degC_101325Pa);
  log.HoldGasFlowsUnder(std_60degF_14pt696Psi);
  log.RefreshNode(3, Joint("J2"));
  log.RefreshPipe(4, 1, 2, NamedPipe("P1"), false);
  EXPECT_EQ(log.GetAction(3).GasFlowConditions, std_60degF_14pt696Psi);
  EXPECT_EQ(log.GetAction(4).GasFlowConditions, std_60degF_14pt696Psi);
  EXPECT_EQ(log.GetAction(5).GasFlowConditions, std_0degC_101325Pa);
  log.Clear();
  EXPECT_FALSE(log.GetAction(3).GasFlowConditions.has_value());
  log.AddSeparator();
  log.AddJoint(1, Joint("J1"));
  EXPECT_EQ(log.GetAction(2).GasFlowConditions, std_60degF_14pt696Psi);
}

TEST(ActionLogWithdrawGroup, TakesBackTheRecordsAndTheSeparatorOfTheGroupBeingWritten) {
  TActionLog log;
  TNode node;
  TPipe pipe;
  log.AddSeparator();
  log.AddJoint(1, node);
  const int before = log.pActionIdCurrent();
  log.AddSeparator();
  log.AddJoint(2, node);
  log.AddPipeLink(1, 2, 1, pipe);
  log.WithdrawGroup();
  // As if the group had never been opened.
  EXPECT_EQ(log.pActionIdCurrent(), before);
  EXPECT_EQ(log.pActionIdHighestRedo(), before);
  EXPECT_EQ(log.GetAction(before + 1).Action, TActionType::ActionNone);
  EXPECT_EQ(log.GetAction(before + 2).Action, TActionType::ActionNone);
  EXPECT_EQ(log.GetAction(before + 3).Action, TActionType::ActionNone);
  EXPECT_EQ(log.GetNextRedoActionId(), 0);
  const int next = log.GetNextUndoActionId();
  EXPECT_EQ(next, before);
  EXPECT_EQ(log.GetAction(next).Action, TActionType::ActionAddJoint);
}

TEST(ActionLogWithdrawGroup, InAFreshLogLeavesItEmpty) {
  TActionLog log;
  TNode node;
  log.AddSeparator();
  log.AddJoint(1, node);
  log.WithdrawGroup();
  EXPECT_EQ(log.pActionIdCurrent(), 0);
  EXPECT_EQ(log.GetNextUndoActionId(), 0);
  log.AddSeparator();
  EXPECT_EQ(log.pActionIdCurrent(), 1);
}

}  // namespace
}  // namespace corvane
