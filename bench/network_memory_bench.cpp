// Peak resident memory of what the program makes at start-up: five networks
// (four drawing tabs and the clipboard) with their pools. Prints the peak
// before and after making them; the budget for the whole is 100 MB.

#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <memory>

#include "network/network.h"
#include "startup/process_heap.h"

namespace {

// Peak resident set size of this process so far, in KiB (Linux reports kilobytes).
long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main() {
  // As the program does at its start.
  corvane::PrepareProcessHeap();
  const long before = PeakResidentKiB();
  std::array<std::unique_ptr<corvane::TNetwork>, 5> networks;
  for (auto& network : networks) network = std::make_unique<corvane::TNetwork>();
  // A clear of each, as a new system does, and a touch of every pool slot.
  int used = 0;
  for (auto& network : networks) {
    network->Clear();
    for (int id = 1; id <= corvane::kMaxPipes; ++id) used += network->GetPipe(id).FluidZoneIndex;
    for (int id = 1; id <= corvane::kMaxNodes; ++id) used += network->GetNode(id).NodeImageIndex;
  }
  const long after = PeakResidentKiB();
  std::printf("peak resident memory: %ld KiB before, %ld KiB with five networks (%ld KiB for the networks)\n", before,
              after, after - before);
  std::printf("budget: 102400 KiB -> %s\n", after < 100 * 1024 ? "within" : "EXCEEDED");
  return used < 0 || after >= 100 * 1024 ? 1 : 0;
}
