#pragma once

// The program's column workers: threads that share the per-pipe arithmetic of
// a solve with the thread that runs it. The program makes one set at its
// start, sized by ChooseThreadCount (thread_count.h), and hands it to every
// solve (TCalculateOptions::ColumnWorkers, TNetwork::SetColumnWorkers).
//
// A call cuts the columns into ranges, a few per thread, wakes the workers and
// takes ranges itself; the workers take ranges as they come in, so a worker
// that wakes late finds fewer. The call returns once every range is done.
// Between calls (the sparse solve of each pass, the whole time between two
// solves) the workers sleep on a futex and take no processor time; a call
// wakes them with one system call. It wakes one more worker than took part
// in the call before (all at first), so that on a busy machine workers that
// would wake too late to find a range sleep on.
//
// A call made while another runs (a second solve on another thread) works on
// its own thread alone.

#include <cstdint>
#include <memory>

#include "engineering/column_workers.h"

namespace corvane {

class TColumnWorkers final : public IColumnWorkers {
 public:
  // Threads: the threads that work a call, the caller included; 1 (or less)
  // starts none and every call runs on the calling thread. Where the system
  // refuses a thread, the workers are as many as it gave.
  explicit TColumnWorkers(int Threads);
  // Wakes the workers and waits for them to end; no call may be running.
  ~TColumnWorkers() override;
  TColumnWorkers(const TColumnWorkers&) = delete;
  TColumnWorkers& operator=(const TColumnWorkers&) = delete;

  int WorkerCount() const override;
  bool Share(std::int32_t n, const TColumnWork& work) override;

  // The processor time the worker threads have taken since they started
  // (seconds), for the benchmarks and the tests.
  double WorkerCpuSeconds() const;

 private:
  struct TPool;
  std::unique_ptr<TPool> pool_;
};

}  // namespace corvane
