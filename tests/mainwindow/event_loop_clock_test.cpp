// The windows' clock: while the program's application object exists, every
// wait of the window (the calculating animation's frames, the pauses before a
// report) sleeps in an event loop with a timer. The time passes, timers and
// posted work run meanwhile, user input waits, and the wait takes next to no
// processor time.

#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>
#include <chrono>
#include <ctime>

#include "engineering/seams.h"
#include "mainwindow/qt_platform_ports.h"

namespace corvane::testing {
namespace {

// The processor time of the calling thread, in milliseconds.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

TEST(EventLoopClock, IsTheProgramsClockWhileTheApplicationRuns) {
  EXPECT_NE(dynamic_cast<const TEventLoopClock*>(&Clock()), nullptr);
}

TEST(EventLoopClock, AWaitSleepsWhileTimersRun) {
  const TEventLoopClock clock;
  QObject context;
  int fired = 0;
  QTimer::singleShot(50, &context, [&fired] { ++fired; });
  const double cpuBefore = ThreadCpuMs();
  const auto wallBefore = std::chrono::steady_clock::now();
  clock.Wait(300);
  const double wallMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallBefore).count();
  const double cpuMs = ThreadCpuMs() - cpuBefore;
  EXPECT_GE(wallMs, 295.0);
  // A wait that spun would take about the whole 300 ms of processor time.
  EXPECT_LT(cpuMs, 60.0);
  EXPECT_EQ(fired, 1);
}

TEST(EventLoopClock, NoWaitForNothing) {
  const TEventLoopClock clock;
  const auto before = std::chrono::steady_clock::now();
  clock.Wait(0);
  clock.Wait(-5);
  const double tookMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
  EXPECT_LT(tookMs, 50.0);
}

}  // namespace
}  // namespace corvane::testing
