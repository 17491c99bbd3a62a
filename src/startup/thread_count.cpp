/*
 * Settles the number of threads from the command-line option, a variable's text and the cores the
 * process can use, in that order. Option and variable texts go through one digit parser, so both
 * accept the same range. The option is taken out of the argument list first, and its result is
 * then handed to the final choice, which falls through to the core count.
 */
#include "startup/thread_count.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace corvane {

namespace {

constexpr const char* kThreadsOption = "--threads";

// The processor time the control group allows, in cores (rounded up), or 0
// where it sets no limit.
int CoresOfQuota() {
  // Minus one stays where a file cannot be opened, and ends below as no limit.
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
  // The negated comparisons also treat a NaN as no limit.
  if (!(quota > 0) || !(period > 0)) return 0;
  // A quota of 150000 over a period of 100000 is 1.5, which gives 2 cores.
  return std::max(1, static_cast<int>(std::ceil(quota / period)));
}

}  // namespace

std::string ThreadsOptionError() {
  return std::string(kThreadsOption) + " needs a number from 1 to " + std::to_string(kMostThreads) + ".";
}

int UsableCores() {
  int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  cpu_set_t set;
  CPU_ZERO(&set);
  // The mask's count replaces the hardware count; if the call fails, the hardware count stands.
  if (sched_getaffinity(0, sizeof set, &set) == 0) cores = std::max(1, CPU_COUNT(&set));
  if (const int quota = CoresOfQuota(); quota > 0) cores = std::min(cores, quota);
  return cores;
}

int DefaultThreadCount() { return std::min(UsableCores(), kDefaultMostThreads); }

bool ParseThreadCount(const std::string& Text, int& Threads) {
  const std::size_t first = Text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const std::size_t last = Text.find_last_not_of(" \t");
  int count = 0;
  for (std::size_t i = first; i <= last; ++i) {
    const char c = Text[i];
    if (c < '0' || c > '9') return false;
    count = count * 10 + (c - '0');
    // Tested after each digit, so count never passes 649 and a long text cannot overflow it.
    if (count > kMostThreads) return false;
  }
  if (count < 1) return false;
  Threads = count;
  return true;
}

bool TakeThreadCountOption(std::vector<std::string>& Arguments, std::optional<int>& Threads) {
  const std::string withValue = std::string(kThreadsOption) + "=";
  std::optional<std::string> value;
  for (std::size_t i = 0; i < Arguments.size();) {
    const std::string& a = Arguments[i];
    const auto at = Arguments.begin() + static_cast<std::ptrdiff_t>(i);
    if (a == kThreadsOption) {
      const bool hasValue = i + 1 < Arguments.size();
      // The value is copied before the erase, which invalidates a. A missing value becomes an
      // empty text, which the parser refuses.
      value = hasValue ? Arguments[i + 1] : std::string();
      Arguments.erase(at, at + (hasValue ? 2 : 1));
    } else if (a.rfind(withValue, 0) == 0) {
      value = a.substr(withValue.size());
      Arguments.erase(at);
    } else {
      // The index moves only past kept arguments, since an erase brings the next one to i.
      ++i;
    }
  }
  if (!value) return true;
  int threads = 0;
  if (!ParseThreadCount(*value, threads)) return false;
  Threads = threads;
  return true;
}

int ChooseThreadCount(std::optional<int> Option, const char* Variable, std::string& Warning) {
  Warning.clear();
  if (Option) return *Option;
  if (Variable != nullptr && *Variable != '\0') {
    int threads = 0;
    if (ParseThreadCount(Variable, threads)) return threads;
    Warning = std::string(kThreadsVariable) + "=\"" + Variable + "\" is not a number from 1 to " +
              std::to_string(kMostThreads) + "; the default is used.";
  }
  return DefaultThreadCount();
}

}  // namespace corvane
