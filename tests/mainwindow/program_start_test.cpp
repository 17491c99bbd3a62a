// The real program started as the start-up benchmark starts it: offscreen,
// told to quit once its drawing view has first been painted. It must quit
// every time, also when the first paint comes while the start-up still lets
// events through (a system of 1000 pipes opened from the command line).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "network/network.h"
#include "support/grid_network.h"
#include "support/temp_folder.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// The exit status of the program run with the arguments, or -1 when it had
// not ended after the time allowed (it is then killed).
int RunToFirstPaint(const fs::path& dataDir, const std::vector<std::string>& arguments, std::chrono::seconds allowed) {
  const pid_t child = fork();
  if (child == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_SCALE_FACTOR", "1", 1);
    setenv("QT_FONT_DPI", "96", 1);
    setenv("CORVANE_EXIT_AFTER_FIRST_PAINT", "1", 1);
    setenv("CORVANE_SHIPPED_DATA_DIR", CORVANE_SOURCE_DATA_DIR, 1);
    std::vector<std::string> all = {CORVANE_PROGRAM, "--data-dir", dataDir.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(CORVANE_PROGRAM, argv.data());
    _exit(127);
  }
  const auto deadline = std::chrono::steady_clock::now() + allowed;
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

TEST(ProgramStart, QuitsAfterTheFirstPaintEveryTime) {
  TTempFolder temp;
  auto network = std::make_unique<TNetwork>();
  ASSERT_EQ(BuildGridNetwork(*network, CapacityGridOptions()), 1000);
  const fs::path system = temp.Path() / "Grid1000.cvn";
  ASSERT_TRUE(network->SaveSystemFile(system));
  for (int run = 0; run < 6; ++run) {
    const fs::path user = temp.Path() / ("user" + std::to_string(run));
    const std::vector<std::string> arguments =
        run % 3 == 2 ? std::vector<std::string>{} : std::vector<std::string>{system.string()};
    EXPECT_EQ(RunToFirstPaint(user, arguments, std::chrono::seconds(90)), 0) << "run " << run;
  }
}

}  // namespace
}  // namespace corvane::testing
