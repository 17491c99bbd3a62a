#pragma once

// Work over the columns of a large system of equations, shared among the
// processor cores the program may use.
//
// The columns 1..n are cut into contiguous ranges; a few worker threads and
// the calling thread take ranges until none is left, and the call returns
// when every range is done. The work on a column must read only what no
// range writes and write only that column's own entries: then every column
// gets the same bits, whichever thread works it out and in whatever order.
//
// A range that throws is abandoned and the call returns false (the exception
// is dropped). The caller then does the whole work again on its own thread in
// column order, so that the first failure surfaces exactly as it would
// without the workers.
//
// Small systems, machines (or processes pinned, or given the processor time)
// of a single core, and a call made while another is running go on the
// calling thread alone. After a call the workers wait awake for about 2 ms,
// so that the next call of the same solve finds them ready, then sleep.

#include <cstdint>
#include <functional>

namespace corvane {

// Columns below this count are not worth waking the workers for.
inline constexpr std::int32_t kColumnWorkersLeast = 256;

// work(first, last) on ranges covering 1..n; false if a range threw.
bool RunOverColumns(std::int32_t n, const std::function<void(std::int32_t first, std::int32_t last)>& work);

// The worker threads that RunOverColumns uses besides the caller (0 where it
// runs on the calling thread alone).
int ColumnWorkerCount();

// While one lives, ColumnWorkerCount() is 0 and RunOverColumns runs on the
// calling thread alone: the solves take their steps in the order written, as
// on a single core, to compare with.
class TColumnWorkersOff {
 public:
  TColumnWorkersOff();
  ~TColumnWorkersOff();
  TColumnWorkersOff(const TColumnWorkersOff&) = delete;
  TColumnWorkersOff& operator=(const TColumnWorkersOff&) = delete;
};

}  // namespace corvane
