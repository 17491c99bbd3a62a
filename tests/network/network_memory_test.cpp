// Five networks exist for the whole run. What one asks of the heap when it is
// made, and what a cleared network keeps, stay small; the figures are printed
// for the record.

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <memory>

#include "allocation_counter.h"
#include "network/network.h"
#include "support/network_builder.h"

namespace corvane {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;

TEST(NetworkMemory, FiveNetworksStayWellUnderTheirBudget) {
  testing::StartCountingAllocations();
  std::array<std::unique_ptr<TNetwork>, 5> networks;
  for (auto& network : networks) network = std::make_unique<TNetwork>();
  const std::size_t bytes = testing::StopCountingAllocations();
  std::cout << "sizeof(TNetwork) = " << sizeof(TNetwork) << " bytes; one network asks "
            << bytes / networks.size() / 1024 << " KiB of the heap, five " << bytes / 1024 << " KiB\n";
  EXPECT_LT(bytes / networks.size(), 6 * kMiB);
  EXPECT_LT(bytes, 30 * kMiB);
}

// A network whose loop store and free texts were used gives that storage
// back when it is cleared.
TEST(NetworkMemory, ClearGivesTheLoopRowsBack) {
  auto network = std::make_unique<TNetwork>();
  for (int loop = 1; loop <= kMaxPipeLoops; ++loop) network->PipeLoops.Set(loop, kMaxPipeLoopPipes, loop);
  EXPECT_EQ(network->PipeLoops.pStoredRows(), kMaxPipeLoops);
  EXPECT_GE(network->PipeLoops.pHeapBytes(), std::size_t{kMaxPipeLoops} * kMaxPipeLoopPipes * 4);
  network->Clear();
  EXPECT_EQ(network->PipeLoops.pStoredRows(), 0);
  EXPECT_LT(network->PipeLoops.pHeapBytes(), 64u * 1024);
}

}  // namespace
}  // namespace corvane
