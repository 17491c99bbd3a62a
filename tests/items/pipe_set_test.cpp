/*
 * Exercises a pipe pool that hands out ids 1 to 1000 from a chain of free slots, and the record
 * that saves and restores it. The tests see the chain through its head and each slot's next link:
 * a free slot links to another free one, -1 ends the chain and 0 marks a slot in use. Pipes come
 * from one helper, whose serialized form is also used to build expected and damaged pool records
 * by hand. A load that fails must leave the pool as empty as a new one.
 */
#include "items/pipe_set.h"

#include <gtest/gtest.h>

#include <memory>

#include "engineering/version.h"
#include "record_builder.h"

namespace corvane {
namespace {

using testing::Bytes;
using testing::TRecordBuilder;

TPipe NamedSetPipe(const std::string& name) {
  TPipe pipe;
  pipe.SetName(name);
  pipe.Length_m = 25;
  return pipe;
}

// The bytes come from the pipe's own Save, so the pool tests pin down only what surrounds each
// pipe, not the pipe's format.
Bytes PipeRecord(const std::string& name) {
  TPipe pipe = NamedSetPipe(name);
  TBinaryWriter w;
  pipe.Save(w, kProgramFileVersion);
  return w.Bytes();
}

TEST(PipeSet, HandsOutIdsFromTheFreeChain) {
  TPipeSet set;
  EXPECT_EQ(set.pPipeCount(), 0);
  EXPECT_EQ(set.pFreeListPipeId(), 1);
  for (int expected = 1; expected <= 6; ++expected) EXPECT_EQ(set.AddPipe(NamedSetPipe("P")), expected);
  set.RemovePipe(2);
  EXPECT_EQ(set.pPipeCount(), 5);
  EXPECT_EQ(set.GetPipe(2).Name, "");  // a freed pipe is cleared
  EXPECT_EQ(set.AddPipe(NamedSetPipe("again")), 2);
  set.RemovePipe(5);
  set.RemovePipe(3);
  EXPECT_TRUE(set.ExistsOnFreeList(3));
  EXPECT_TRUE(set.ExistsOnFreeList(5));
  EXPECT_FALSE(set.ExistsOnFreeList(4));
  EXPECT_EQ(set.AddPipe(NamedSetPipe("P")), 3);
  EXPECT_EQ(set.AddPipe(NamedSetPipe("P")), 5);
  EXPECT_EQ(set.AddPipe(NamedSetPipe("P")), 7);
  // Ids 1 to 7 are all in use here, so 7 links to 0, while 8 heads the untouched rest of the
  // chain.
  EXPECT_EQ(set.GetNextPipeId(7), 0);
  EXPECT_EQ(set.GetNextPipeId(8), 9);
  EXPECT_EQ(set.GetNextPipeId(1000), -1);
}

TEST(PipeSet, RefusesThe1001stPipeAndChangesNothing) {
  auto set = std::make_unique<TPipeSet>();
  for (int i = 1; i <= kMaxPipes; ++i) ASSERT_EQ(set->AddPipe(NamedSetPipe("P" + std::to_string(i))), i);
  EXPECT_EQ(set->pFreeListPipeId(), -1);
  try {
    set->AddPipe(NamedSetPipe("one too many"));
    FAIL() << "no refusal";
  } catch (const EPipeClass& error) {
    EXPECT_STREQ(error.what(), "TPipeSet.AddPipe Failed: May have reached Max number of pipes allowed");
  }
  EXPECT_EQ(set->pPipeCount(), kMaxPipes);
  EXPECT_EQ(set->GetPipe(1000).Name, "P1000");

  // The chain was empty, so freeing 400 makes it the only free slot: one add succeeds and the next
  // is refused again.
  set->RemovePipe(400);
  EXPECT_EQ(set->AddPipe(NamedSetPipe("room for one")), 400);
  EXPECT_THROW(set->AddPipe(NamedSetPipe("none")), EPipeClass);
}

TEST(PipeSet, RemovingAndReachingBadIds) {
  TPipeSet set;
  set.AddPipe(NamedSetPipe("P1"));
  // Zero and negative ids are ignored, unlike 1001 below, which throws.
  set.RemovePipe(0);
  set.RemovePipe(-3);
  set.RemovePipe(2);  // a free slot: ignored
  EXPECT_EQ(set.pPipeCount(), 1);
  EXPECT_EQ(set.pFreeListPipeId(), 2);
  try {
    set.RemovePipe(1001);
    FAIL() << "no refusal";
  } catch (const EPipeClass& error) {
    EXPECT_STREQ(error.what(),
                 "TPipeSet.RemovePipe Failed: Specified PipeId=1001 may not be valid (or is not a used Pipe)");
  }
  EXPECT_THROW(set.GetPipe(0), EPipeClass);
  EXPECT_THROW(set.GetPipe(1001), EPipeClass);
  EXPECT_FALSE(set.ExistsOnFreeList(0));
}

TEST(PipeSet, DeselectsEveryPipeAndClears) {
  TPipeSet set;
  TPipe selected = NamedSetPipe("S");
  selected.Selected = true;
  set.AddPipe(selected);
  // Slot 500 was never added, yet GetPipe reaches it, so deselecting has to cover free slots as
  // well as used ones.
  set.GetPipe(500).Selected = true;
  set.DeSelectPipes();
  EXPECT_FALSE(set.GetPipe(1).Selected);
  EXPECT_FALSE(set.GetPipe(500).Selected);

  set.AddPipe(NamedSetPipe("T"));
  // With 2 still in use, slot 1 now links to 3. The link to 2 checked after Clear therefore shows
  // that the chain was rebuilt in order.
  set.RemovePipe(1);
  set.Clear();
  EXPECT_EQ(set.pPipeCount(), 0);
  EXPECT_EQ(set.pFreeListPipeId(), 1);
  EXPECT_EQ(set.GetNextPipeId(1), 2);
  EXPECT_EQ(set.GetPipe(2).Name, "");
}

TEST(PipeSet, KeepsIdsThroughItsRecord) {
  TPipeSet set;
  for (int i = 1; i <= 7; ++i) set.AddPipe(NamedSetPipe("P" + std::to_string(i)));
  for (const int id : {1, 2, 4, 5, 6}) set.RemovePipe(id);
  TBinaryWriter w;
  set.Save(w, kProgramFileVersion);
  // The layout is the used count, then id, pipe and link for each used slot in ascending order.
  // Free slots are not written.
  const Bytes expected = TRecordBuilder()
                             .Int32(2)
                             .Int32(3)
                             .Append(PipeRecord("P3"))
                             .Int32(0)
                             .Int32(7)
                             .Append(PipeRecord("P7"))
                             .Int32(0)
                             .Build();
  EXPECT_EQ(w.Bytes(), expected);

  TPipeSet loaded;
  // This pipe takes id 1, which the record leaves free, so its name must be gone after Load.
  loaded.AddPipe(NamedSetPipe("old"));
  TBinaryReader r(w.Bytes());
  loaded.Load(r, kProgramFileVersion);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(loaded.pPipeCount(), 2);
  EXPECT_EQ(loaded.GetPipe(3).Name, "P3");
  EXPECT_EQ(loaded.GetPipe(7).Name, "P7");
  EXPECT_EQ(loaded.GetPipe(1).Name, "");
  // The record holds no chain, so Load has to rebuild it around the used ids: 1, 2, then 4,
  // skipping 3.
  EXPECT_EQ(loaded.AddPipe(NamedSetPipe("a")), 1);
  EXPECT_EQ(loaded.AddPipe(NamedSetPipe("b")), 2);
  EXPECT_EQ(loaded.AddPipe(NamedSetPipe("c")), 4);
}

struct TDamagedPool {
  const char* what;
  Bytes record;
};

class DamagedPipePool : public ::testing::TestWithParam<TDamagedPool> {};

TEST_P(DamagedPipePool, IsRefusedAndLeftCleared) {
  TPipeSet set;
  set.AddPipe(NamedSetPipe("before"));
  set.AddPipe(NamedSetPipe("before"));
  TBinaryReader r(GetParam().record);
  EXPECT_THROW(set.Load(r, kProgramFileVersion), EReadError);
  EXPECT_EQ(set.pPipeCount(), 0);
  EXPECT_EQ(set.pFreeListPipeId(), 1);
  for (int id = 1; id <= 3; ++id) {
    EXPECT_EQ(set.GetPipe(id).Name, "") << id;
    EXPECT_EQ(set.GetNextPipeId(id), id + 1);
  }
}

// The count is passed apart from the ids so that the two can disagree: ids {1, 2} with count 3
// make the reader run out at the third entry.
Bytes Pool(std::initializer_list<std::int32_t> ids, std::int32_t count, std::int32_t link = 0) {
  TRecordBuilder b;
  b.Int32(count);
  for (const std::int32_t id : ids) b.Int32(id).Append(PipeRecord("X")).Int32(link);
  return b.Build();
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedPipePool,
                         ::testing::Values(TDamagedPool{"count above 1000", TRecordBuilder().Int32(1001).Build()},
                                           TDamagedPool{"negative count", TRecordBuilder().Int32(-1).Build()},
                                           TDamagedPool{"id 0", Pool({0}, 1)}, TDamagedPool{"id 1001", Pool({1001}, 1)},
                                           TDamagedPool{"negative id", Pool({-5}, 1)},
                                           TDamagedPool{"repeated id", Pool({4, 4}, 2)},
                                           TDamagedPool{"free-list link in a used slot", Pool({4}, 1, 5)},
                                           TDamagedPool{"more entries counted than held", Pool({1, 2}, 3)},
                                           TDamagedPool{"empty", Bytes{}}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PipeSet, EveryTruncatedRecordIsRefused) {
  TPipeSet set;
  set.AddPipe(NamedSetPipe("A"));
  set.AddPipe(NamedSetPipe("B"));
  TBinaryWriter w;
  set.Save(w, kProgramFileVersion);
  const Bytes record = w.Bytes();
  // Every field boundary of the pool record and a spread of points inside the pipe records.
  for (std::size_t length = 0; length < record.size(); length += (length < 8 ? 1 : 29)) {
    // Lengths run 0 to 8 one by one, then 37, 66 and so on, always short of the full record.
    const Bytes cut(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
    TPipeSet loaded;
    TBinaryReader r(cut);
    EXPECT_THROW(loaded.Load(r, kProgramFileVersion), EReadError) << length;
    EXPECT_EQ(loaded.pPipeCount(), 0) << length;
    // Longer cuts can hold all of pipe A, so this also requires that entries already read are
    // dropped when a later one fails.
    EXPECT_EQ(loaded.GetPipe(1).Name, "") << length;
  }
}

}  // namespace
}  // namespace corvane
