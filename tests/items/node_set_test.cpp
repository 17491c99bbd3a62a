/*
 * Drives a pool of node slots with ids from 1 to 1000 through its public calls and its binary
 * record. A removed slot goes on a free list and AddNode takes its ids from there, so the ids
 * expected below depend on the exact order of the adds and removes before them. Walks and searches
 * skip free slots, while GetNode can still read them. A walk that finds nothing gives -1, a
 * position search gives 0.
 */
#include "items/node_set.h"

#include <gtest/gtest.h>

#include <memory>

#include "engineering/version.h"
#include "record_builder.h"

namespace corvane {
namespace {

using testing::Bytes;
using testing::TRecordBuilder;

// Sets a type other than NotSet, so a stored node can be told from the default one in a free slot.
TNode NodeAt(const std::string& name, int x, int y, double scale = 1.0) {
  TNode node;
  node.SetName(name);
  node.NodeType = TNodeType::Joint;
  node.x = x;
  node.y = y;
  node.NodeScale = scale;
  return node;
}

// Returns the refusal text so that tests can compare it whole. Another exception type escapes and
// fails the test, and a removal that succeeds returns a text that matches no expected message.
std::string RefusalOf(TNodeSet& set, int id) {
  try {
    set.RemoveNode(id);
  } catch (const ENodeClass& error) {
    return error.what();
  }
  return "no refusal";
}

TEST(NodeSet, HandsOutAndTakesBackIds) {
  TNodeSet set;
  for (int expected = 1; expected <= 5; ++expected) EXPECT_EQ(set.AddNode(NodeAt("N", 0, 0)), expected);
  set.RemoveNode(5);
  set.RemoveNode(3);
  // Slot 3 was freed last and comes back first, then 5.
  EXPECT_EQ(set.AddNode(NodeAt("N", 0, 0)), 3);
  EXPECT_EQ(set.AddNode(NodeAt("N", 0, 0)), 5);
  EXPECT_EQ(set.pNodeCount(), 5);
  // 0 and -1 are ignored without an error, unlike the free or too high ids in the next test.
  set.RemoveNode(0);
  set.RemoveNode(-1);
  EXPECT_EQ(set.pNodeCount(), 5);
  EXPECT_EQ(set.GetNode(1).NodeType, TNodeType::Joint);
  // Slot 9 is free but inside the pool, so it reads as a default node instead of throwing.
  EXPECT_EQ(set.GetNode(9).NodeType, TNodeType::NotSet);
}

TEST(NodeSet, RemovingAFreeOrUnknownNodeIsAnError) {
  TNodeSet set;
  set.AddNode(NodeAt("N", 0, 0));
  // One node is in use, so slot 2 heads the free list and its link names 3. Slot 1000 ends the
  // list with -1, and 1001 lies outside the pool and has no link to report.
  EXPECT_EQ(RefusalOf(set, 2),
            "TNodeSet.RemoveNode Failed: Specified NodeId 2 may not be valid (or is not a used Node). NextNodeId=3");
  EXPECT_EQ(RefusalOf(set, 1000),
            "TNodeSet.RemoveNode Failed: Specified NodeId 1000 may not be valid (or is not a used Node). "
            "NextNodeId=-1");
  EXPECT_EQ(RefusalOf(set, 1001),
            "TNodeSet.RemoveNode Failed: Specified NodeId 1001 may not be valid (or is not a used Node).)");
  EXPECT_EQ(set.pNodeCount(), 1);
  EXPECT_THROW(set.GetNode(1001), ENodeClass);
}

TEST(NodeSet, RefusesThe1001stNode) {
  auto set = std::make_unique<TNodeSet>();
  for (int i = 1; i <= kMaxNodes; ++i) ASSERT_EQ(set->AddNode(NodeAt("N", i, 0)), i);
  try {
    set->AddNode(NodeAt("extra", 0, 0));
    FAIL() << "no refusal";
  } catch (const ENodeClass& error) {
    EXPECT_STREQ(error.what(), "TNodeSet.AddNode Failed: May have reached Max number of nodes allowed");
  }
  EXPECT_EQ(set->pNodeCount(), kMaxNodes);
  // With 17 as the sole free id, the next add must return it and the one after must fail again.
  set->RemoveNode(17);
  EXPECT_EQ(set->AddNode(NodeAt("N", 0, 0)), 17);
  EXPECT_THROW(set->AddNode(NodeAt("N", 0, 0)), ENodeClass);
  EXPECT_EQ(set->getNextNodeId(999), 1000);
  EXPECT_EQ(set->getNextNodeId(1000), -1);
}

TEST(NodeSet, WalksTheUsedNodes) {
  TNodeSet set;
  for (int i = 0; i < 6; ++i) set.AddNode(NodeAt("N", 0, 0));
  set.RemoveNode(1);
  set.RemoveNode(4);
  std::vector<int> walked;
  for (int id = set.getNextNodeId(0); id != -1; id = set.getNextNodeId(id)) walked.push_back(id);
  EXPECT_EQ(walked, (std::vector<int>{2, 3, 5, 6}));
  // Free slot 4 is stepped over on the way from 5 to 3. Below 2 no used slot is left, hence -1.
  EXPECT_EQ(set.getPreviousNodeId(5), 3);
  EXPECT_EQ(set.getPreviousNodeId(2), -1);
  EXPECT_EQ(set.getPreviousNodeId(1), -1);
  // Start ids far outside the pool, the two int limits included, must neither index a slot nor
  // overflow when stepped by one. The smallest int is written as a difference because 2147483648
  // by itself does not fit an int.
  EXPECT_EQ(set.getPreviousNodeId(5000), 6);
  EXPECT_EQ(set.getHighestNodeId(), 6);
  EXPECT_EQ(set.getNextNodeId(-7), 2);
  EXPECT_EQ(set.getNextNodeId(2147483647), -1);
  EXPECT_EQ(set.getPreviousNodeId(-2147483647 - 1), -1);
  set.Clear();
  EXPECT_EQ(set.getHighestNodeId(), -1);
  EXPECT_EQ(set.getNextNodeId(0), -1);
}

TEST(NodeSet, FindsNodesAtOrNearAPosition) {
  TNodeSet set;
  set.AddNode(NodeAt("A", 100, 200));       // 1
  set.AddNode(NodeAt("B", 100, 200));       // 2
  set.AddNode(NodeAt("C", 110, 205, 0.5));  // 3
  set.AddNode(NodeAt("D", 500, 500));       // 4
  set.RemoveNode(4);
  // Nodes 1 and 2 share the position and the higher id is returned. The last argument is an id to
  // leave out; 0 leaves out none.
  EXPECT_EQ(set.ExistsNodeWithSamePosition(100, 200, 0), 2);
  EXPECT_EQ(set.ExistsNodeWithSamePosition(100, 200, 2), 1);
  EXPECT_EQ(set.ExistsNodeWithSamePosition(500, 500, 0), 0);  // a free slot's node does not count
  EXPECT_EQ(set.ExistsNodeWithinGivenDistance(105, 200, 10, 10, 0.5, 0), 3);
  // Node 3 lies as near as before, 5 away in x and in y, but its scale is 0.5, so at 1.0 it does
  // not count and 2 is found.
  EXPECT_EQ(set.ExistsNodeWithinGivenDistance(105, 200, 10, 10, 1.0, 0), 2);
  EXPECT_EQ(set.ExistsNodeWithinGivenDistance(105, 200, 5, 10, 1.0, 0), 0);  // |100 - 105| is not below 5
  EXPECT_EQ(set.ExistsNodeWithinGivenDistance(100, 200, 1, 1, 1.0, 2), 1);
}

TEST(NodeSet, DeselectsEveryNode) {
  TNodeSet set;
  TNode node = NodeAt("S", 0, 0);
  node.Selected = true;
  set.AddNode(node);
  // Slot 800 was never added, yet DeSelectNodes has to clear its flag too.
  set.GetNode(800).Selected = true;
  set.DeSelectNodes();
  EXPECT_FALSE(set.GetNode(1).Selected);
  EXPECT_FALSE(set.GetNode(800).Selected);
  EXPECT_EQ(set.TempNode.NodeType, TNodeType::NotSet);
}

TEST(NodeSet, KeepsIdsThroughItsRecord) {
  TNodeSet set;
  for (int i = 1; i <= 7; ++i) set.AddNode(NodeAt("N" + std::to_string(i), i, -i));
  // Leaves 3 and 7 in use, so the record must carry the ids; numbering the nodes anew on load
  // would give 1 and 2.
  for (const int id : {1, 2, 4, 5, 6}) set.RemoveNode(id);
  TBinaryWriter w;
  set.Save(w, kProgramFileVersion);

  TNodeSet loaded;
  TBinaryReader r(w.Bytes());
  loaded.Load(r, kProgramFileVersion);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(loaded.pNodeCount(), 2);
  EXPECT_EQ(loaded.GetNode(3).Name, "N3");
  EXPECT_EQ(loaded.GetNode(7).x, 7);
  // After a load the free ids come out in rising order, past the used 3: 1, 2, 4.
  EXPECT_EQ(loaded.AddNode(NodeAt("a", 0, 0)), 1);
  EXPECT_EQ(loaded.AddNode(NodeAt("b", 0, 0)), 2);
  EXPECT_EQ(loaded.AddNode(NodeAt("c", 0, 0)), 4);
}

TEST(NodeSet, DamagedRecordsAreRefusedAndLeaveThePoolCleared) {
  TNodeSet source;
  source.AddNode(NodeAt("A", 1, 1));
  source.AddNode(NodeAt("B", 2, 2));
  TBinaryWriter w;
  source.Save(w, kProgramFileVersion);
  const Bytes record = w.Bytes();

  std::vector<Bytes> damaged = testing::TruncatedCopies(record);
  // The record is a 4-byte count, then for each node a 4-byte id and the node, the first node
  // starting at byte 8. Numbers are little-endian, so 0x10 in byte 5 turns id 1 into 1 + 4096, and
  // 0x04 in byte 1 turns count 2 into 2 + 1024. The node type follows the 21-byte name field.
  damaged.push_back(testing::WithByte(record, 4, 0));       // first id 0
  damaged.push_back(testing::WithByte(record, 4, 2));       // ids 2 and 2
  damaged.push_back(testing::WithByte(record, 5, 0x10));    // id 4097
  damaged.push_back(testing::WithByte(record, 1, 0x04));    // count 1026
  damaged.push_back(testing::WithByte(record, 8 + 21, 9));  // node type 9
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    TNodeSet set;
    set.AddNode(NodeAt("before", 5, 5));
    TBinaryReader r(damaged[i]);
    EXPECT_THROW(set.Load(r, kProgramFileVersion), EReadError) << i;
    EXPECT_EQ(set.pNodeCount(), 0) << i;
    // The free list starts at 1 again, and slot 1 has lost the x of 5 that "before" gave it.
    EXPECT_EQ(set.pFreeListNodeId(), 1) << i;
    EXPECT_EQ(set.GetNode(1).x, 0) << i;
  }
}

}  // namespace
}  // namespace corvane
