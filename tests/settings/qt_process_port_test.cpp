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

}  // namespace
}  // namespace corvane
