#pragma once

// The program's column workers, counting the calls they share (for tests
// that check a solve used them). Link the startup library.

#include "startup/column_workers.h"

namespace corvane::testing {

class TCountedWorkers : public IColumnWorkers {
 public:
  explicit TCountedWorkers(int threads) : workers_(threads) {}
  int WorkerCount() const override { return workers_.WorkerCount(); }
  bool Share(std::int32_t n, const TColumnWork& work) override {
    ++Calls;
    return workers_.Share(n, work);
  }
  int Calls = 0;

 private:
  TColumnWorkers workers_;
};

}  // namespace corvane::testing
