#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace {
bool counting = false;
std::size_t countedBytes = 0;
}  // namespace

void* operator new(std::size_t size) {
  if (counting) countedBytes += size;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The no-throw form too (std::stable_sort asks for its buffer so), so that
// every allocation this delete frees came from malloc.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (counting) countedBytes += size;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace corvane::testing {

void StartCountingAllocations() {
  countedBytes = 0;
  counting = true;
}

std::size_t StopCountingAllocations() {
  counting = false;
  return countedBytes;
}

}  // namespace corvane::testing
