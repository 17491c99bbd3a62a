/*
 * Sends column work to the workers or runs it as one range here, with false standing for a dropped
 * exception.
 */
#include "engineering/column_workers.h"

namespace corvane {

bool SharesColumns(const IColumnWorkers* workers, std::int32_t n) {
  return workers != nullptr && n >= kColumnWorkersLeast && workers->WorkerCount() > 0;
}

bool RunOverColumns(IColumnWorkers* workers, std::int32_t n, const TColumnWork& work) {
  // An empty system succeeds without calling work.
  if (n < 1) return true;
  if (SharesColumns(workers, n)) return workers->Share(n, work);
  try {
    work(1, n);
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace corvane
