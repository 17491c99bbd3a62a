#include "startup/column_workers.h"

#include <linux/futex.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace corvane {

namespace {

// Ranges per thread: enough to even out the columns that cost more and the
// workers that wake later than others.
constexpr std::int32_t kRangesPerThread = 4;

// The entry word of a call: this bit while workers may still join it, plus
// the number of workers inside it.
constexpr std::uint32_t kOpen = 0x80000000u;

// The workers and the caller sleep on plain futexes: the C++ library's atomic
// wait spins and yields before it sleeps, which cost the workers more
// processor time per solve (solve_bench, worker_cpu_ms).

// Sleeps while word holds expected (or until woken; the caller looks again).
void FutexWait(std::atomic<std::uint32_t>& word, std::uint32_t expected) {
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

// Wakes up to count threads that sleep on word.
void FutexWake(std::atomic<std::uint32_t>& word, int count) {
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
              std::atomic<std::uint32_t>::is_always_lock_free);

}  // namespace

struct TColumnWorkers::TPool {
  std::vector<std::thread> Threads;
  std::mutex Busy;  // held by the call in progress

  // The call in progress, written before it opens.
  const TColumnWork* Work = nullptr;
  std::int32_t N = 0;
  std::int32_t Size = 0;
  std::int32_t Ranges = 0;
  std::atomic<std::int32_t> Next{0};
  std::atomic<bool> Failed{false};
  std::atomic<int> TookPart{0};  // workers that worked a range of it

  // How many workers a call wakes: one more than took part in the last call
  // (all of them at first). On a busy machine, where a worker may wake too
  // late to find a range left, the others sleep on.
  int Wake = 0;

  // The workers sleep on this count; each call (and the end) moves it on.
  std::atomic<std::uint32_t> Calls{0};
  std::atomic<std::uint32_t> Entry{0};
  std::atomic<bool> Stop{false};

  // Takes ranges of the call until none is left; false if none was left for
  // this thread.
  bool TakeRanges() {
    for (bool took = false;; took = true) {
      const std::int32_t r = Next.fetch_add(1, std::memory_order_relaxed);
      if (r >= Ranges) return took;
      if (Failed.load(std::memory_order_relaxed)) continue;
      const std::int32_t first = 1 + r * Size;
      const std::int32_t last = std::min(N, first + Size - 1);
      try {
        (*Work)(first, last);
      } catch (...) {
        Failed.store(true, std::memory_order_relaxed);
      }
    }
  }

  // Joins the open call, if there is one.
  bool Enter() {
    std::uint32_t entry = Entry.load(std::memory_order_relaxed);
    while ((entry & kOpen) != 0) {
      if (Entry.compare_exchange_weak(entry, entry + 1, std::memory_order_acquire, std::memory_order_relaxed)) {
        return true;
      }
    }
    return false;
  }

  void Leave() {
    // The last worker out of a closed call wakes its caller.
    if (Entry.fetch_sub(1, std::memory_order_acq_rel) == 1) FutexWake(Entry, 1);
  }

  void Serve() {
    std::uint32_t seen = 0;
    for (;;) {
      while (Calls.load(std::memory_order_acquire) == seen) FutexWait(Calls, seen);
      seen = Calls.load(std::memory_order_acquire);
      if (Stop.load(std::memory_order_acquire)) return;
      if (!Enter()) continue;  // that call was over before this worker woke
      if (TakeRanges()) TookPart.fetch_add(1, std::memory_order_relaxed);
      Leave();
    }
  }
};

TColumnWorkers::TColumnWorkers(int Threads) : pool_(std::make_unique<TPool>()) {
  for (int i = 1; i < Threads; ++i) {
    try {
      pool_->Threads.emplace_back([pool = pool_.get()] { pool->Serve(); });
    } catch (const std::system_error&) {
      break;  // as many as the system gives
    }
  }
  pool_->Wake = WorkerCount();
}

TColumnWorkers::~TColumnWorkers() {
  pool_->Stop.store(true, std::memory_order_release);
  pool_->Calls.fetch_add(1, std::memory_order_release);
  FutexWake(pool_->Calls, INT32_MAX);
  for (std::thread& thread : pool_->Threads) thread.join();
}

int TColumnWorkers::WorkerCount() const { return static_cast<int>(pool_->Threads.size()); }

bool TColumnWorkers::Share(std::int32_t n, const TColumnWork& work) {
  if (n < 1) return true;
  TPool& p = *pool_;
  std::unique_lock<std::mutex> busy(p.Busy, std::try_to_lock);
  if (!busy.owns_lock() || p.Threads.empty()) {
    try {
      work(1, n);
    } catch (...) {
      return false;
    }
    return true;
  }
  const std::int32_t wanted = static_cast<std::int32_t>(p.Threads.size() + 1) * kRangesPerThread;
  p.Work = &work;
  p.N = n;
  p.Size = (n + wanted - 1) / wanted;
  p.Ranges = (n + p.Size - 1) / p.Size;
  p.Next.store(0, std::memory_order_relaxed);
  p.Failed.store(false, std::memory_order_relaxed);
  p.TookPart.store(0, std::memory_order_relaxed);
  // Open the call, then wake the workers.
  p.Entry.store(kOpen, std::memory_order_release);
  p.Calls.fetch_add(1, std::memory_order_release);
  FutexWake(p.Calls, p.Wake);
  p.TakeRanges();
  // Close it: no worker joins from here on. Every range is taken; those that
  // workers took are done once the workers inside have left.
  std::uint32_t inside = p.Entry.fetch_and(~kOpen, std::memory_order_acq_rel) & ~kOpen;
  while (inside != 0) {
    FutexWait(p.Entry, inside);
    inside = p.Entry.load(std::memory_order_acquire);
  }
  const int tookPart = p.TookPart.load(std::memory_order_relaxed);
  p.Wake = std::min(WorkerCount(), tookPart + 1);
  return !p.Failed.load(std::memory_order_relaxed);
}

double TColumnWorkers::WorkerCpuSeconds() const {
  double seconds = 0;
  for (std::thread& thread : pool_->Threads) {
    clockid_t clock{};
    timespec time{};
    if (pthread_getcpuclockid(thread.native_handle(), &clock) == 0 && clock_gettime(clock, &time) == 0) {
      seconds += static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    }
  }
  return seconds;
}

}  // namespace corvane
