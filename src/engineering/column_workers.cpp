#include "engineering/column_workers.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace corvane {

namespace {

// More threads than this wait longer to be woken than they save.
constexpr int kMostThreads = 8;
// Ranges per thread: enough to even out the columns that cost more.
constexpr int kRangesPerThread = 4;
// How long a worker waits awake for the next call before it sleeps: longer
// than the sparse solve between two calls of one solve.
constexpr std::chrono::microseconds kAwake{2000};
// Waiting awake, a thread yields its core after this many pauses.
constexpr int kSpinsBeforeYield = 64;

// The processor time the control group allows, in cores (rounded up), or 0
// where it sets no limit: a container may see every core of its host yet be
// given the time of two.
int CoresOfQuota() {
  double quota = -1;
  double period = -1;
  if (std::ifstream v2("/sys/fs/cgroup/cpu.max"); v2) {
    std::string first;
    v2 >> first >> period;
    if (first == "max") return 0;
    quota = std::strtod(first.c_str(), nullptr);
  } else {
    std::ifstream("/sys/fs/cgroup/cpu/cpu.cfs_quota_us") >> quota;
    std::ifstream("/sys/fs/cgroup/cpu/cpu.cfs_period_us") >> period;
  }
  if (!(quota > 0) || !(period > 0)) return 0;
  return std::max(1, static_cast<int>(std::ceil(quota / period)));
}

// The cores this process may run on.
int UsableCores() {
  int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = std::max(1, CPU_COUNT(&set));
  if (const int quota = CoresOfQuota(); quota > 0) cores = std::min(cores, quota);
  return cores;
}

struct TJob {
  const std::function<void(std::int32_t, std::int32_t)>* work = nullptr;
  std::int32_t n = 0;
  std::int32_t size = 0;
  std::int32_t ranges = 0;
  std::atomic<std::int32_t> next{0};
  std::atomic<bool> failed{false};
  std::atomic<int> attached{0};  // workers inside the job

  // Takes ranges until none is left.
  void Work() {
    for (;;) {
      const std::int32_t r = next.fetch_add(1, std::memory_order_relaxed);
      if (r >= ranges) return;
      if (failed.load(std::memory_order_relaxed)) continue;
      const std::int32_t first = 1 + r * size;
      const std::int32_t last = std::min(n, first + size - 1);
      try {
        (*work)(first, last);
      } catch (...) {
        failed.store(true, std::memory_order_relaxed);
      }
    }
  }
};

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

class TColumnWorkerPool {
 public:
  TColumnWorkerPool() {
    const int workers = std::min(UsableCores(), kMostThreads) - 1;
    for (int i = 0; i < workers; ++i) {
      try {
        threads_.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        break;  // as many as the system gives
      }
    }
  }

  ~TColumnWorkerPool() {
    {
      std::lock_guard lock(mutex_);
      stop_.store(true);
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  TColumnWorkerPool(const TColumnWorkerPool&) = delete;
  TColumnWorkerPool& operator=(const TColumnWorkerPool&) = delete;

  int Workers() const { return static_cast<int>(threads_.size()); }

  // False when another call holds the workers: the caller goes alone.
  bool TryRun(TJob& job) {
    std::unique_lock<std::mutex> busy(busy_, std::try_to_lock);
    if (!busy.owns_lock()) return false;
    bool sleeping = false;
    {
      std::lock_guard lock(mutex_);
      job_ = &job;
      generation_.fetch_add(1, std::memory_order_release);
      sleeping = sleepers_ > 0;
    }
    if (sleeping) wake_.notify_all();
    job.Work();
    {
      std::lock_guard lock(mutex_);
      job_ = nullptr;  // no worker joins from here on
    }
    // Every range is taken; those taken by workers are done once they leave.
    for (int spins = 0; job.attached.load(std::memory_order_acquire) != 0; ++spins) {
      if (spins < kSpinsBeforeYield) {
        Pause();
      } else {
        std::this_thread::yield();
      }
    }
    return true;
  }

 private:
  // Between the calls of one solve a worker waits awake for a while, so that
  // the next call finds it ready; then it sleeps until woken.
  void Serve() {
    std::uint64_t seen = 0;
    for (;;) {
      const auto until = std::chrono::steady_clock::now() + kAwake;
      // Yielding now and then gives the core to any other thread that wants it.
      for (int spins = 1; generation_.load(std::memory_order_acquire) == seen && !stop_.load(); ++spins) {
        Pause();
        if (spins % kSpinsBeforeYield == 0) {
          if (std::chrono::steady_clock::now() > until) break;
          std::this_thread::yield();
        }
      }
      std::unique_lock lock(mutex_);
      ++sleepers_;
      wake_.wait(lock, [&] { return stop_.load() || (job_ != nullptr && generation_.load() != seen); });
      --sleepers_;
      if (stop_.load()) return;
      seen = generation_.load();
      TJob* job = job_;
      job->attached.fetch_add(1, std::memory_order_relaxed);
      lock.unlock();
      job->Work();
      job->attached.fetch_sub(1, std::memory_order_release);
    }
  }

  std::vector<std::thread> threads_;
  std::mutex busy_;   // held by the call in progress
  std::mutex mutex_;  // guards what follows
  std::condition_variable wake_;
  TJob* job_ = nullptr;
  int sleepers_ = 0;
  std::atomic<std::uint64_t> generation_{0};
  std::atomic<bool> stop_{false};
};

std::atomic<int> workersOff{0};

TColumnWorkerPool& Pool() {
  static TColumnWorkerPool pool;
  return pool;
}

void RunAlone(std::int32_t n, const std::function<void(std::int32_t, std::int32_t)>& work, bool& ok) {
  try {
    work(1, n);
  } catch (...) {
    ok = false;
  }
}

}  // namespace

bool RunOverColumns(std::int32_t n, const std::function<void(std::int32_t, std::int32_t)>& work) {
  if (n < 1) return true;
  bool ok = true;
  if (n < kColumnWorkersLeast || ColumnWorkerCount() == 0) {
    RunAlone(n, work, ok);
    return ok;
  }
  TJob job;
  job.work = &work;
  job.n = n;
  const std::int32_t wanted = static_cast<std::int32_t>((Pool().Workers() + 1) * kRangesPerThread);
  job.size = (n + wanted - 1) / wanted;
  job.ranges = (n + job.size - 1) / job.size;
  if (!Pool().TryRun(job)) {
    RunAlone(n, work, ok);
    return ok;
  }
  return !job.failed.load();
}

int ColumnWorkerCount() { return workersOff.load() > 0 ? 0 : Pool().Workers(); }

TColumnWorkersOff::TColumnWorkersOff() { workersOff.fetch_add(1); }
TColumnWorkersOff::~TColumnWorkersOff() { workersOff.fetch_sub(1); }

}  // namespace corvane
