// Five networks exist at once, each with its pools of 1000 pipes and 1000
// nodes made up front, and one undo log of 3000 pipes and nodes. These
// tests keep a pool pair, and so the five, small.

#include <gtest/gtest.h>
#include <malloc.h>

#include <iostream>
#include <memory>

#include "items/action_log.h"
#include "items/node_set.h"
#include "items/pipe_set.h"
#include "support/address_sanitizer.h"

namespace corvane {
namespace {

// The sanitizer's allocator keeps its own books.
bool HeapIsMeasurable() { return !testing::UnderAddressSanitizer(); }

// Bytes in use from the heap, large blocks mapped on their own included.
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

template <typename TMake>
std::size_t HeapTakenBy(TMake make, std::shared_ptr<void>& keep) {
  const std::size_t before = HeapInUse();
  keep = make();
  return HeapInUse() - before;
}

TEST(PoolMemory, ObjectSizes) {
  std::cout << "sizeof(TPipe) = " << sizeof(TPipe) << " bytes, sizeof(TNode) = " << sizeof(TNode)
            << " bytes; made only where used: sizeof(TPump) = " << sizeof(TPump)
            << " bytes, sizeof(TComponentPressure) = " << sizeof(TComponentPressure) << " bytes\n";
  // The pump and the component are made only where used.
  EXPECT_LT(sizeof(TPipe), 1500u);
  EXPECT_LT(sizeof(TNode), 400u);
}

TEST(PoolMemory, APoolPairStaysSmall) {
  if (!HeapIsMeasurable()) GTEST_SKIP() << "heap use is not measurable under the address sanitizer";
  std::shared_ptr<void> pools;
  const std::size_t pair = HeapTakenBy(
      [] {
        auto both = std::make_shared<std::pair<TPipeSet, TNodeSet>>();
        both->first.Clear();
        both->second.Clear();
        return both;
      },
      pools);
  std::shared_ptr<void> log;
  const std::size_t undo = HeapTakenBy([] { return std::make_shared<TActionLog>(); }, log);
  std::cout << "one pool pair: " << pair / 1024 << " KiB, five: " << 5 * pair / 1024
            << " KiB; undo log: " << undo / 1024 << " KiB\n";
  EXPECT_LT(pair, 4u * 1024 * 1024);
  EXPECT_LT(5 * pair + undo, 40u * 1024 * 1024);
}

// A pool where every pipe once carried a component and then lost it, or was
// removed, comes back to the size of a new pool.
TEST(PoolMemory, RemovedItemsGiveTheirStorageBack) {
  if (!HeapIsMeasurable()) GTEST_SKIP() << "heap use is not measurable under the address sanitizer";
  auto pipes = std::make_unique<TPipeSet>();
  TPipe pipe;
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressure->SetName("Valve");
  const std::size_t empty = HeapInUse();
  for (int i = 0; i < kMaxPipes; ++i) pipes->AddPipe(pipe);
  const std::size_t full = HeapInUse();
  EXPECT_GT(full - empty, kMaxPipes * sizeof(TComponentPressure));
  for (int id = 1; id <= kMaxPipes / 2; ++id) pipes->GetPipe(id).RemoveComponentPressure();
  for (int id = kMaxPipes / 2 + 1; id <= kMaxPipes; ++id) pipes->RemovePipe(id);
  EXPECT_LT(HeapInUse(), empty + 64 * 1024);
}

}  // namespace
}  // namespace corvane
