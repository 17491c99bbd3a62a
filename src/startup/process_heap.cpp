#include "startup/process_heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace corvane {

namespace {

constexpr int kHeapStep_bytes = 32 << 20;
constexpr std::uintptr_t kLargePage_bytes = std::uintptr_t{2} << 20;

std::uintptr_t HeapEnd() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

}  // namespace

void PrepareProcessHeap() {
  if (mallopt(M_MMAP_THRESHOLD, kHeapStep_bytes) == 0 || mallopt(M_TOP_PAD, kHeapStep_bytes) == 0) return;
  // A block larger than the heap's free top grows the heap by a step now, so
  // that the advice below covers that step. Only the heap's new part, which
  // no other mapping shares, is advised; later steps are not.
  const std::uintptr_t before = HeapEnd();
  void* volatile probe = std::malloc(std::size_t{1} << 20);
  std::free(probe);
  const std::uintptr_t after = HeapEnd();
  if (before == static_cast<std::uintptr_t>(-1) || after == static_cast<std::uintptr_t>(-1) || after <= before) {
    return;
  }
  const std::uintptr_t from = (before + kLargePage_bytes - 1) & ~(kLargePage_bytes - 1);
  const std::uintptr_t to = after & ~(kLargePage_bytes - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace corvane
