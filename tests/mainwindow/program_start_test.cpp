// The real program started as the start-up benchmark starts it: offscreen,
// told to quit once its drawing view has first been painted. It must quit
// every time, also when the first paint comes while the start-up still lets
// events through (a system of 1000 pipes opened from the command line). Its
// command line is read before Qt sees it: the cases that need the real start
// (what Qt is given, names as the bytes argv holds) are run here.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "network/network.h"
#include "startup/program_arguments.h"
#include "support/grid_network.h"
#include "support/temp_folder.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// How the program is started: its arguments after "--data-dir DIR", the
// folder it starts in, variables set for it, and where its standard error
// goes.
struct TStart {
  fs::path DataDir;
  std::vector<std::string> Arguments;
  fs::path WorkingFolder;  // empty: this process's
  std::vector<std::pair<std::string, std::string>> Environment;
  fs::path StandardError;   // empty: this process's
  fs::path StandardOutput;  // empty: this process's
};

// The exit status of the program started so, or -1 when it had not ended
// after the time allowed (it is then killed): a box it shows waits for an
// answer, and the program then never quits.
int RunToFirstPaint(const TStart& start, std::chrono::seconds allowed) {
  const pid_t child = fork();
  if (child == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_SCALE_FACTOR", "1", 1);
    setenv("QT_FONT_DPI", "96", 1);
    setenv("CORVANE_EXIT_AFTER_FIRST_PAINT", "1", 1);
    setenv("CORVANE_SHIPPED_DATA_DIR", CORVANE_SOURCE_DATA_DIR, 1);
    for (const auto& [name, value] : start.Environment) setenv(name.c_str(), value.c_str(), 1);
    if (!start.WorkingFolder.empty() && chdir(start.WorkingFolder.c_str()) != 0) _exit(126);
    for (const auto& [file, stream] : {std::pair{start.StandardError, 2}, std::pair{start.StandardOutput, 1}}) {
      if (file.empty()) continue;
      const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0 || dup2(fd, stream) < 0) _exit(126);
    }
    std::vector<std::string> all = {CORVANE_PROGRAM, "--data-dir", start.DataDir.string()};
    all.insert(all.end(), start.Arguments.begin(), start.Arguments.end());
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

int RunToFirstPaint(const fs::path& dataDir, const std::vector<std::string>& arguments, std::chrono::seconds allowed) {
  return RunToFirstPaint(TStart{dataDir, arguments, {}, {}, {}, {}}, allowed);
}

std::string TextOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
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

// How the command line is read, seen from outside the program: a file that
// opens lets the program quit at its first paint (exit 0); one that does not
// shows a box, and the program waits. The files lie in the folder the program
// starts in, each a small system.
struct TCommandLineCase {
  const char* Name;
  std::vector<std::string> Arguments;
  std::vector<std::pair<std::string, std::string>> Environment;
  int Status;
  const char* StandardError;  // its whole text; null: not looked at
};

std::ostream& operator<<(std::ostream& os, const TCommandLineCase& c) { return os << c.Name; }

class ProgramCommandLine : public ::testing::TestWithParam<TCommandLineCase> {};

TEST_P(ProgramCommandLine, IsReadAsTheBytesItHolds) {
  const TCommandLineCase& c = GetParam();
  TTempFolder temp;
  const fs::path here = temp.Path() / "here";
  fs::create_directories(here);
  for (const char* name : {"bad\377\376byte.cvn", "-reverse", "-plant.cvn", "Plant.cvn", "--help"}) {
    TNetwork network;
    ASSERT_TRUE(network.SaveSystemFile(here / name)) << name;
  }
  TStart start{temp.Path() / "user", c.Arguments, here, c.Environment, temp.Path() / "stderr.txt", {}};
  EXPECT_EQ(RunToFirstPaint(start, std::chrono::seconds(60)), c.Status);
  if (c.StandardError != nullptr) {
    EXPECT_EQ(TextOf(start.StandardError), c.StandardError);
  }
}

const TCommandLineCase kCommandLineCases[] = {
    {"ANameThatIsNotUtf8Opens", {"bad\377\376byte.cvn"}, {}, 0, nullptr},
    {"ANameLikeAQtOptionOpensAfterTheEndOfOptions", {"--", "-reverse"}, {}, 0, nullptr},
    {"ANameLikeNoOptionOpens", {"-plant.cvn"}, {}, 0, nullptr},
    {"AFileNamedHelpOpensAfterTheEndOfOptions", {"--", "--help"}, {}, 0, nullptr},
    {"QtsOptionReachesQt",
     {"-platform", "offscreen", "Plant.cvn"},
     {{"QT_QPA_PLATFORM", "no-such-platform"}},
     0,
     nullptr},
    {"QtsOptionWithoutItsValueIsRefused",
     {"-platform"},
     {},
     1,
     "corvane: -platform needs a value; a file named -platform is opened with -- before its name.\n"},
    {"TheDataFolderOptionWithoutItsFolderIsRefused",
     {"Plant.cvn", "--data-dir"},
     {},
     1,
     "corvane: --data-dir needs a folder.\n"},
};

INSTANTIATE_TEST_SUITE_P(Table, ProgramCommandLine, ::testing::ValuesIn(kCommandLineCases),
                         [](const ::testing::TestParamInfo<TCommandLineCase>& info) { return info.param.Name; });

// --help and -h print the usage and end the program at once: no window, no
// data folder, nothing on the error stream; a file named --help lying in the
// folder is not opened.
class ProgramHelpOption : public ::testing::TestWithParam<const char*> {};

TEST_P(ProgramHelpOption, PrintsTheUsageAndEnds) {
  TTempFolder temp;
  const fs::path here = temp.Path() / "here";
  fs::create_directories(here);
  TNetwork network;
  ASSERT_TRUE(network.SaveSystemFile(here / GetParam()));
  TStart start{temp.Path() / "user", {GetParam()}, here, {}, temp.Path() / "stderr.txt", temp.Path() / "stdout.txt"};
  EXPECT_EQ(RunToFirstPaint(start, std::chrono::seconds(60)), 0);
  EXPECT_EQ(TextOf(start.StandardOutput), kProgramUsage);
  EXPECT_EQ(TextOf(start.StandardError), "");
  EXPECT_FALSE(fs::exists(start.DataDir));
}

INSTANTIATE_TEST_SUITE_P(Options, ProgramHelpOption, ::testing::Values("--help", "-h"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "--help" ? "Long" : "Short";
                         });

}  // namespace
}  // namespace corvane::testing
