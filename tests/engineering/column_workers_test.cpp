/*
 * Checks when column work goes to a worker pool and when the calling thread does it. Each table
 * row runs SharesColumns and RunOverColumns on the same input, so the predicate and the actual
 * dispatch must agree. A recording pool shows whether Share was called, and the callback collects
 * the ranges it was given.
 */
#include "engineering/column_workers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace corvane {
namespace {

// Workers that record the calls handed to them and work each on the caller.
class TRecordingWorkers : public IColumnWorkers {
 public:
  explicit TRecordingWorkers(int workers) : workers_(workers) {}
  int WorkerCount() const override { return workers_; }
  bool Share(std::int32_t n, const TColumnWork& work) override {
    Calls.push_back(n);
    // Ranges start at 1 and include their last column, so this single call covers all n columns.
    work(1, n);
    return true;
  }
  std::vector<std::int32_t> Calls;

 private:
  int workers_;
};

struct TSharingCase {
  const char* Name;
  int Workers;  // -1: none handed in
  std::int32_t Columns;
  bool Shared;
};

class ColumnWorkersSharing : public ::testing::TestWithParam<TSharingCase> {};

TEST_P(ColumnWorkersSharing, SharesOnlyLargeSystemsWithWorkers) {
  const TSharingCase& c = GetParam();
  // For -1 the recorder is built but not handed over, so its call list must stay empty.
  TRecordingWorkers recording(std::max(c.Workers, 0));
  IColumnWorkers* workers = c.Workers < 0 ? nullptr : &recording;
  EXPECT_EQ(SharesColumns(workers, c.Columns), c.Shared);
  std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
  EXPECT_TRUE(RunOverColumns(workers, c.Columns,
                             [&](std::int32_t first, std::int32_t last) { ranges.emplace_back(first, last); }));
  EXPECT_EQ(recording.Calls, c.Shared ? std::vector<std::int32_t>{c.Columns} : std::vector<std::int32_t>{});
  // Not shared: the calling thread works every column as one range.
  if (c.Columns < 1) {
    // With no columns the run still reports success, but the callback is not called.
    EXPECT_TRUE(ranges.empty());
  } else {
    EXPECT_EQ(ranges, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, c.Columns}}));
  }
}

const TSharingCase kSharingCases[] = {
    // name            workers  columns                   shared
    {"NoneHandedIn", -1, 5000, false},
    {"NoWorkerThreads", 0, 5000, false},
    {"BelowTheLeast", 7, kColumnWorkersLeast - 1, false},
    {"AtTheLeast", 7, kColumnWorkersLeast, true},
    {"Large", 1, 4099, true},
    {"NoColumns", 7, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Table, ColumnWorkersSharing, ::testing::ValuesIn(kSharingCases),
                         [](const ::testing::TestParamInfo<TSharingCase>& info) { return info.param.Name; });

TEST(ColumnWorkers, AThrowingRangeOnTheCallingThreadIsReported) {
  // The null pool forces the calling-thread path, where the exception must come back as false and
  // not escape.
  EXPECT_FALSE(RunOverColumns(nullptr, 10, [](std::int32_t, std::int32_t) { throw std::runtime_error("column"); }));
}

}  // namespace
}  // namespace corvane
