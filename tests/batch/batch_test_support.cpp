/*
 * Sets up, runs and reads back batch solves for the tests. Networks built in code are saved as
 * files, then solved either inside the test process with a solve step passed in, or by the batch
 * program in a child process. Both ways fill the same result, with the output text also split into
 * lines. The data folders set here apply to the test process; the child gets its own through
 * environment variables.
 */
#include "batch_test_support.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engineering/folders.h"
#include "support/network_builder.h"

namespace corvane::testing {

void UseShippedDataFolders() {
  SetFolders(TFolders(CORVANE_SOURCE_DATA_DIR, std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "no-such-user-folder"));
}

void SaveSystem(TNetwork& network, const std::filesystem::path& file) {
  std::string error;
  // A failed assertion returns from this function only, so the calling test goes on unless it
  // checks for the failure.
  ASSERT_TRUE(network.SaveSystemFile(file, &error)) << error;
}

void SaveSystem(void (*build)(TNetwork&), const std::filesystem::path& file) {
  TNetwork network;
  build(network);
  SaveSystem(network, file);
}

// A file that can't be opened gives an empty string, just as an empty file does.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final newline adds no empty line, but blank lines within the text are kept: "a\n\nb\n" gives
  // "a", "" and "b".
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) { return SplitLines(ReadText(file)); }

TBatchSolveStep TFakeSolve::Step() {
  // The step holds a pointer to this object, which must therefore outlive it and not be moved.
  return [this](TNetwork& network, bool& solved, bool& solutionOk, ILogSink& log, ILogSink&, IPrompt&) {
    Methods.push_back(network.ConfigOptions.MethodOfSolution);
    Equations.push_back(network.ConfigOptions.MethodOfCalculationCompressible);
    solved = Solved;
    solutionOk = SolutionOk;
    if (Solved) MarkAllNodePressuresSet(network);
    log.Add("Solved by the test.");
  };
}

TBatchRun RunCommand(const std::vector<std::string>& arguments, const TBatchSolveStep& solve) {
  std::ostringstream out;
  std::ostringstream err;
  TBatchRun run;
  run.ExitCode = RunBatch(arguments, out, err, solve);
  run.Out = out.str();
  run.Err = err.str();
  run.OutLines = SplitLines(run.Out);
  return run;
}

TBatchRun RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& temporaryFolder,
                     long FileSizeLimit) {
  TBatchRun run;
  int out[2];
  int err[2];
  if (::pipe(out) != 0 || ::pipe(err) != 0) {
    ADD_FAILURE() << "no pipe";
    return run;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // The duplicates on 1 and 2 stay open. A write end left open here would outlast them and could
    // delay the end of the stream.
    for (const int fd : {out[0], out[1], err[0], err[1]}) ::close(fd);
    ::setenv("CORVANE_SHIPPED_DATA_DIR", CORVANE_SOURCE_DATA_DIR, 1);
    ::setenv("CORVANE_DATA_DIR", (std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "no-such-user-folder").c_str(), 1);
    ::unsetenv("CORVANE_THREADS");
    if (!temporaryFolder.empty()) ::setenv("TMPDIR", temporaryFolder.c_str(), 1);
    if (FileSizeLimit > 0) {
      // Both the ignored signal and the limit survive execv, so they hold in the program itself.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(FileSizeLimit), static_cast<rlim_t>(FileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<std::string> all = {CORVANE_BATCH_PROGRAM};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, which must not change before execv.
    for (std::string& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(CORVANE_BATCH_PROGRAM, argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  // Both streams are read as they come, so that neither fills its pipe.
  pollfd streams[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* texts[2] = {&run.Out, &run.Err};
  int open = 2;
  while (open > 0 && ::poll(streams, 2, -1) > 0) {
    for (int i = 0; i < 2; ++i) {
      // poll skips a negative fd and sets its revents to 0, so a finished stream stays out of the
      // loop.
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = ::read(streams[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(got));
      } else {
        ::close(streams[i].fd);
        streams[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal gives -1; 127 also comes from a failed execv.
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.OutLines = SplitLines(run.Out);
  return run;
}

std::vector<std::string> ReportBody(const std::vector<std::string>& lines) {
  if (lines.size() < 7) return {};
  // Drops three lines in front and four behind: of 9 lines, the fourth and fifth remain.
  return std::vector<std::string>(lines.begin() + 3, lines.end() - 4);
}

}  // namespace corvane::testing
