#include "startup/column_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace corvane {
namespace {

// How often each column 1..n was worked, by the ranges of one call.
std::vector<int> TimesWorked(IColumnWorkers& workers, std::int32_t n, bool& ok) {
  std::vector<std::atomic<int>> counts(static_cast<std::size_t>(n) + 2);
  ok = workers.Share(n, [&](std::int32_t first, std::int32_t last) {
    EXPECT_LE(1, first);
    EXPECT_LE(first, last);
    EXPECT_LE(last, n);
    for (std::int32_t k = first; k <= last; ++k) counts[static_cast<std::size_t>(k)].fetch_add(1);
  });
  std::vector<int> times;
  for (const auto& count : counts) times.push_back(count.load());
  return times;
}

bool EachOnce(const std::vector<int>& times) {
  if (times.front() != 0 || times.back() != 0) return false;
  for (std::size_t k = 1; k + 1 < times.size(); ++k) {
    if (times[k] != 1) return false;
  }
  return true;
}

class ColumnWorkersThreads : public ::testing::TestWithParam<int> {};

TEST_P(ColumnWorkersThreads, EveryColumnIsWorkedOnceAndNoOther) {
  TColumnWorkers workers(GetParam());
  EXPECT_EQ(workers.WorkerCount(), GetParam() - 1);
  for (const std::int32_t n : {1, 2, 31, 32, 33, 255, 256, 1000, 1001, 4099}) {
    bool ok = false;
    EXPECT_TRUE(EachOnce(TimesWorked(workers, n, ok))) << n;
    EXPECT_TRUE(ok) << n;
  }
}

// Calls in quick succession: a worker that wakes late for one call finds it
// closed, or joins the next.
TEST_P(ColumnWorkersThreads, ThousandsOfCallsInARowEachWorkEveryColumn) {
  TColumnWorkers workers(GetParam());
  int failures = 0;
  for (int call = 0; call < 5000; ++call) {
    bool ok = false;
    if (!EachOnce(TimesWorked(workers, 40 + call % 300, ok)) || !ok) ++failures;
  }
  EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Threads, ColumnWorkersThreads, ::testing::Values(1, 2, 4, 8));

TEST(ColumnWorkers, OneThreadStartsNoWorkerAndRunsOnTheCaller) {
  for (const int threads : {1, 0, -3}) {
    TColumnWorkers workers(threads);
    EXPECT_EQ(workers.WorkerCount(), 0);
    const std::thread::id caller = std::this_thread::get_id();
    int ranges = 0;
    bool elsewhere = false;
    EXPECT_TRUE(workers.Share(5000, [&](std::int32_t first, std::int32_t last) {
      ++ranges;
      elsewhere = elsewhere || std::this_thread::get_id() != caller;
      EXPECT_EQ(first, 1);
      EXPECT_EQ(last, 5000);
    }));
    EXPECT_EQ(ranges, 1);
    EXPECT_FALSE(elsewhere);
  }
}

// The caller's first range waits until a worker has worked a range: the
// call ends only if the workers take part.
TEST(ColumnWorkers, TheWorkersTakeRangesBesideTheCaller) {
  TColumnWorkers workers(4);
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<bool> workerRan{false};
  EXPECT_TRUE(workers.Share(1000, [&](std::int32_t first, std::int32_t) {
    if (std::this_thread::get_id() != caller) {
      workerRan.store(true);
    } else if (first == 1) {
      const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!workerRan.load() && std::chrono::steady_clock::now() < give_up) std::this_thread::yield();
    }
  }));
  EXPECT_TRUE(workerRan.load());
}

TEST(ColumnWorkers, AThrowingRangeIsReportedAndTheWorkersStayUsable) {
  TColumnWorkers workers(4);
  for (const std::int32_t n : {10, 1000}) {
    std::atomic<int> calls{0};
    const bool ok = workers.Share(n, [&](std::int32_t first, std::int32_t last) {
      calls.fetch_add(1);
      if (first <= 7 && 7 <= last) throw std::runtime_error("column 7");
    });
    EXPECT_FALSE(ok) << n;
    EXPECT_GE(calls.load(), 1) << n;
    bool again = false;
    EXPECT_TRUE(EachOnce(TimesWorked(workers, n, again))) << n;
    EXPECT_TRUE(again) << n;
  }
}

// A call made while another holds the workers goes on its own thread.
TEST(ColumnWorkers, CallsFromSeveralThreadsAtOnceEachWorkEveryColumn) {
  TColumnWorkers workers(4);
  std::vector<std::thread> callers;
  std::atomic<int> failures{0};
  for (int t = 0; t < 4; ++t) {
    callers.emplace_back([&workers, &failures, t] {
      for (int round = 0; round < 50; ++round) {
        bool ok = false;
        if (!EachOnce(TimesWorked(workers, 300 + 97 * t + round, ok)) || !ok) failures.fetch_add(1);
      }
    });
  }
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(failures.load(), 0);
}

// Between calls the workers sleep: they take no processor time while no call
// runs (a worker that waited awake would take all of it). Every worker has
// first worked in a call, so that their start is behind them.
TEST(ColumnWorkers, IdleWorkersTakeNoProcessorTime) {
  TColumnWorkers workers(4);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  EXPECT_TRUE(workers.Share(1000, [&](std::int32_t, std::int32_t) {
    {
      const std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
    }
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      {
        const std::lock_guard lock(mutex);
        if (threads.size() == 4) break;
      }
      if (std::chrono::steady_clock::now() > give_up) break;
      std::this_thread::yield();
    }
  }));
  ASSERT_EQ(threads.size(), 4U);
  const double before = workers.WorkerCpuSeconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_LT(workers.WorkerCpuSeconds() - before, 0.001);
}

}  // namespace
}  // namespace corvane
