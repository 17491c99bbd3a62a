#include "engineering/column_workers.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace corvane {

namespace {

// More threads than this wait longer to be woken than they save.
constexpr int kMostThreads = 8;
// Ranges per thread: enough to even out the columns that cost more.
constexpr int kRangesPerThread = 4;

// The cores this process may run on.
int UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

struct TJob {
  const std::function<void(std::int32_t, std::int32_t)>* work = nullptr;
  std::int32_t n = 0;
  std::int32_t size = 0;
  std::int32_t ranges = 0;
  std::atomic<std::int32_t> next{0};
  std::atomic<bool> failed{false};
  int attached = 0;  // workers inside the job (under the pool's mutex)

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
      stop_ = true;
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
    {
      std::lock_guard lock(mutex_);
      job_ = &job;
      ++generation_;
    }
    wake_.notify_all();
    job.Work();
    std::unique_lock lock(mutex_);
    job_ = nullptr;  // no worker joins from here on
    // Every range is taken; those taken by workers are done once they leave.
    left_.wait(lock, [&job] { return job.attached == 0; });
    return true;
  }

 private:
  void Serve() {
    std::uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || (job_ != nullptr && generation_ != seen); });
      if (stop_) return;
      seen = generation_;
      TJob* job = job_;
      ++job->attached;
      lock.unlock();
      job->Work();
      lock.lock();
      if (--job->attached == 0) left_.notify_all();
    }
  }

  std::vector<std::thread> threads_;
  std::mutex busy_;   // held by the call in progress
  std::mutex mutex_;  // guards what follows
  std::condition_variable wake_;
  std::condition_variable left_;
  TJob* job_ = nullptr;
  std::uint64_t generation_ = 0;
  bool stop_ = false;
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
