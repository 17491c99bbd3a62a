#include "engineering/column_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace corvane {
namespace {

// How often each column 1..n was worked, by ranges of one call.
std::vector<int> TimesWorked(std::int32_t n, bool& ok) {
  std::vector<std::atomic<int>> counts(static_cast<std::size_t>(n) + 2);
  ok = RunOverColumns(n, [&](std::int32_t first, std::int32_t last) {
    EXPECT_LE(1, first);
    EXPECT_LE(first, last);
    EXPECT_LE(last, n);
    for (std::int32_t k = first; k <= last; ++k) counts[static_cast<std::size_t>(k)].fetch_add(1);
  });
  std::vector<int> times;
  for (const auto& count : counts) times.push_back(count.load());
  return times;
}

TEST(ColumnWorkers, EveryColumnIsWorkedOnceAndNoOther) {
  for (const std::int32_t n : {1, 2, kColumnWorkersLeast - 1, kColumnWorkersLeast, 1000, 1001, 4099}) {
    bool ok = false;
    const std::vector<int> times = TimesWorked(n, ok);
    EXPECT_TRUE(ok) << n;
    EXPECT_EQ(times.front(), 0) << n;
    EXPECT_EQ(times.back(), 0) << n;
    for (std::int32_t k = 1; k <= n; ++k) ASSERT_EQ(times[static_cast<std::size_t>(k)], 1) << n << " column " << k;
  }
}

TEST(ColumnWorkers, NoColumnsIsNoWork) {
  bool worked = false;
  EXPECT_TRUE(RunOverColumns(0, [&](std::int32_t, std::int32_t) { worked = true; }));
  EXPECT_FALSE(worked);
}

TEST(ColumnWorkers, AThrowingRangeIsReportedAndTheCallStillReturns) {
  for (const std::int32_t n : {10, 1000}) {
    std::atomic<int> calls{0};
    const bool ok = RunOverColumns(n, [&](std::int32_t first, std::int32_t last) {
      calls.fetch_add(1);
      if (first <= 7 && 7 <= last) throw std::runtime_error("column 7");
    });
    EXPECT_FALSE(ok) << n;
    EXPECT_GE(calls.load(), 1) << n;
    // The workers are free again.
    bool again = false;
    EXPECT_TRUE(TimesWorked(n, again).size() == static_cast<std::size_t>(n) + 2 && again) << n;
  }
}

TEST(ColumnWorkers, SwitchedOffEverythingRunsOnTheCallingThread) {
  const TColumnWorkersOff off;
  EXPECT_EQ(ColumnWorkerCount(), 0);
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> elsewhere{0};
  std::atomic<int> ranges{0};
  EXPECT_TRUE(RunOverColumns(5000, [&](std::int32_t, std::int32_t) {
    ranges.fetch_add(1);
    if (std::this_thread::get_id() != caller) elsewhere.fetch_add(1);
  }));
  EXPECT_EQ(ranges.load(), 1);
  EXPECT_EQ(elsewhere.load(), 0);
}

TEST(ColumnWorkers, CallsFromSeveralThreadsAtOnceEachWorkEveryColumn) {
  std::vector<std::thread> callers;
  std::atomic<int> failures{0};
  for (int t = 0; t < 4; ++t) {
    callers.emplace_back([&failures, t] {
      for (int round = 0; round < 50; ++round) {
        bool ok = false;
        const std::int32_t n = 300 + 97 * t + round;
        const std::vector<int> times = TimesWorked(n, ok);
        bool once = ok;
        for (std::int32_t k = 1; k <= n; ++k) once = once && times[static_cast<std::size_t>(k)] == 1;
        if (!once) failures.fetch_add(1);
      }
    });
  }
  for (std::thread& caller : callers) caller.join();
  EXPECT_EQ(failures.load(), 0);
}

}  // namespace
}  // namespace corvane
