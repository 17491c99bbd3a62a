// Start-up of the program: the real corvane, offscreen, with the shipped data
// and a fresh per-user folder each run, timed from process start to its first
// completed paint of the drawing view with the event loop idle (the program
// quits there when CORVANE_EXIT_AFTER_FIRST_PAINT is set). Prints the median,
// the fastest and the slowest of the runs.
//
// Usage: startup_bench [PROGRAM] [RUNS]

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : CORVANE_PROGRAM;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
  const std::filesystem::path base = std::filesystem::temp_directory_path() / "corvane-startup-bench";
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const std::filesystem::path user = base / std::to_string(run);
    std::filesystem::remove_all(user);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      setenv("QT_SCALE_FACTOR", "1", 1);
      setenv("QT_FONT_DPI", "96", 1);
      setenv("CORVANE_EXIT_AFTER_FIRST_PAINT", "1", 1);
      setenv("CORVANE_SHIPPED_DATA_DIR", CORVANE_SOURCE_DATA_DIR, 1);
      const std::string dir = user.string();
      execl(program.c_str(), program.c_str(), "--data-dir", dir.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "startup_bench: %s failed (status %d)\n", program.c_str(), status);
      return 1;
    }
    times.push_back(ms);
  }
  std::filesystem::remove_all(base);
  std::sort(times.begin(), times.end());
  std::printf("corvane start-up to the first painted view, %d runs: median %.0f ms, fastest %.0f ms, slowest %.0f ms\n",
              runs, times[times.size() / 2], times.front(), times.back());
  return 0;
}
