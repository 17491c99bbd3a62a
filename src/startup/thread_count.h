#pragma once

// How many threads the program's column workers have: "--threads N" on the
// command line, else the environment variable CORVANE_THREADS, else the
// processor cores the process may use, at most kDefaultMostThreads. A count
// of 1 works every solve on its calling thread alone.

#include <optional>
#include <string>
#include <vector>

namespace corvane {

inline constexpr const char* kThreadsVariable = "CORVANE_THREADS";
// More threads than this, by default, wait longer to be woken than they save.
inline constexpr int kDefaultMostThreads = 8;
// The most that --threads and CORVANE_THREADS accept.
inline constexpr int kMostThreads = 64;

// "--threads needs a number from 1 to 64."
std::string ThreadsOptionError();

// The cores this process may run on: those of its affinity mask (taskset),
// and no more than the processor time its control group allows (cpu.max, or
// the older quota files), since a container may see every core of its host
// and be given the time of two.
int UsableCores();

// UsableCores(), at most kDefaultMostThreads.
int DefaultThreadCount();

// A plain decimal count from 1 to kMostThreads (surrounding blanks allowed).
bool ParseThreadCount(const std::string& Text, int& Threads);

// Takes "--threads N" and "--threads=N" out of the arguments; the last one
// given sets Threads. False where that value is no count (or missing): the
// message is ThreadsOptionError().
bool TakeThreadCountOption(std::vector<std::string>& Arguments, std::optional<int>& Threads);

// The count: Option when given, else the variable's value (Variable: its
// text, or null when it is not set), else DefaultThreadCount(). A variable
// that is empty counts as not set; one that holds no count is passed over
// and Warning says so. Warning is empty otherwise.
int ChooseThreadCount(std::optional<int> Option, const char* Variable, std::string& Warning);

}  // namespace corvane
