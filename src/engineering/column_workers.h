#pragma once

// Work over the columns of a large system of equations, shared between the
// calling thread and worker threads that the program owns and hands to the
// solve (the model starts no thread of its own).
//
// The columns 1..n are cut into contiguous ranges; the workers and the
// calling thread take ranges until none is left, and the call returns when
// every range is done. The work on a column must read only what no range
// writes and write only that column's own entries: then every column gets the
// same bits, whichever thread works it out and in whatever order.
//
// A range that throws is abandoned and the call returns false (the exception
// is dropped). The caller then does the whole work again on its own thread in
// column order, so that the first failure surfaces exactly as it would
// without the workers.
//
// Without workers (none handed in, or none besides the caller) and for small
// systems the work runs on the calling thread alone, as one range.

#include <cstdint>
#include <functional>

namespace corvane {

// Columns below this count are not worth waking the workers for.
inline constexpr std::int32_t kColumnWorkersLeast = 256;

// work(first, last) on the columns first..last.
using TColumnWork = std::function<void(std::int32_t first, std::int32_t last)>;

// Threads that share column work with the caller.
class IColumnWorkers {
 public:
  virtual ~IColumnWorkers() = default;
  // The worker threads besides the caller (0: the caller works alone).
  virtual int WorkerCount() const = 0;
  // Runs work on ranges covering 1..n (n >= 1), the calling thread taking its
  // share, and returns when every range is done; false if a range threw.
  virtual bool Share(std::int32_t n, const TColumnWork& work) = 0;
};

// Whether RunOverColumns shares n columns among threads.
bool SharesColumns(const IColumnWorkers* workers, std::int32_t n);

// work(first, last) on ranges covering 1..n: through the workers where
// SharesColumns, else on the calling thread as one range; false if a range
// threw.
bool RunOverColumns(IColumnWorkers* workers, std::int32_t n, const TColumnWork& work);

}  // namespace corvane
