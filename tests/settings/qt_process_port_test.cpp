// The program's process port: how a program ended, and what it wrote to its
// standard output (the desktop's answers are read from it).

#include "settings/qt_process_port.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(QtProcessPort, ReadsTheOutputOfAProgramThatEnded) {
  TQtProcessPort port;
  const TProcessOutcome answered = port.Run("sh", {"-c", "printf 'org.viewer.desktop\\n'; echo warned >&2"});
  EXPECT_TRUE(answered.Started);
  EXPECT_TRUE(answered.Finished);
  EXPECT_EQ(answered.ExitStatus, 0);
  EXPECT_EQ(answered.Output, "org.viewer.desktop\n");
  const TProcessOutcome silent = port.Run("sh", {"-c", "exit 3"});
  EXPECT_EQ(silent.ExitStatus, 3);
  EXPECT_EQ(silent.Output, "");
}

TEST(QtProcessPort, AProgramThatIsNotThereDoesNotStart) {
  TQtProcessPort port;
  const TProcessOutcome missing = port.Run("/nonexistent/corvane-helper", {});
  EXPECT_FALSE(missing.Started);
  EXPECT_FALSE(missing.Finished);
}

// Waiting with the windows painted: a program that ends is heard as the
// blocking wait hears it; one that has not ended when the wait is over (it
// waits on its input for good) is left running, not finished.
TEST(QtProcessPort, WaitingWhileTheWindowsPaintHearsTheEndOrLeavesTheProgramRunning) {
  TQtProcessPort port(60000, TQtProcessPort::TWaiting::LetWindowsPaint);
  const TProcessOutcome failed = port.Run("sh", {"-c", "echo said; exit 4"});
  EXPECT_TRUE(failed.Started);
  EXPECT_TRUE(failed.Finished);
  EXPECT_EQ(failed.ExitStatus, 4);
  EXPECT_EQ(failed.Output, "said\n");
  TQtProcessPort shortWait(100, TQtProcessPort::TWaiting::LetWindowsPaint);
  const TProcessOutcome running = shortWait.Run("sh", {"-c", "read line"});
  EXPECT_TRUE(running.Started);
  EXPECT_FALSE(running.Finished);
  EXPECT_FALSE(port.Run("/nonexistent/corvane-helper", {}).Started);
}

}  // namespace
}  // namespace corvane
