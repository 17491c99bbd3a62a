/*
 * Pins down how a thread count from 1 to 64 is read from text, taken out of the command-line
 * arguments and finally chosen. Two tables drive the parsing and option tests, while plain tests
 * cover the message, the default and the order of precedence. Refused input is checked as closely
 * as accepted input, down to what is left in the output, the arguments and the warning.
 */
#include "startup/thread_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace corvane {
namespace {

struct TCountCase {
  const char* Text;
  int Threads;  // 0: no count
};

class ThreadCountText : public ::testing::TestWithParam<TCountCase> {};

TEST_P(ThreadCountText, Parse) {
  const TCountCase& c = GetParam();
  // No accepted count is negative, so finding -1 afterwards shows that refused text leaves the
  // output untouched.
  int threads = -1;
  EXPECT_EQ(ParseThreadCount(c.Text, threads), c.Threads > 0) << c.Text;
  EXPECT_EQ(threads, c.Threads > 0 ? c.Threads : -1) << c.Text;
}

// 64 and 65 sit on either side of the upper limit, and the twenty nines exceed even a 64-bit
// integer. Blanks around a number are accepted, blanks inside it are not.
const TCountCase kCountCases[] = {
    {"1", 1},  {"8", 8},  {"64", 64}, {" 4 ", 4}, {"007", 7}, {"0", 0},   {"65", 0},  {"-1", 0},
    {"+4", 0}, {"4x", 0}, {"abc", 0}, {"", 0},    {"  ", 0},  {"4 4", 0}, {"2.5", 0}, {"99999999999999999999", 0},
};

INSTANTIATE_TEST_SUITE_P(Table, ThreadCountText, ::testing::ValuesIn(kCountCases));

struct TOptionCase {
  const char* Name;
  std::vector<std::string> Arguments;
  bool Valid;
  std::optional<int> Threads;
  std::vector<std::string> Left;
};

class ThreadsOption : public ::testing::TestWithParam<TOptionCase> {};

TEST_P(ThreadsOption, IsTakenOutOfTheArguments) {
  const TOptionCase& c = GetParam();
  std::vector<std::string> arguments = c.Arguments;
  std::optional<int> threads;
  EXPECT_EQ(TakeThreadCountOption(arguments, threads), c.Valid);
  EXPECT_EQ(threads, c.Threads);
  EXPECT_EQ(arguments, c.Left);
}

// A refused option is still removed together with the word after it: "--threads a.cvn" leaves no
// arguments.
const TOptionCase kOptionCases[] = {
    {"None", {"a.cvn"}, true, std::nullopt, {"a.cvn"}},
    {"Separate", {"--threads", "4", "a.cvn"}, true, 4, {"a.cvn"}},
    {"Joined", {"a.cvn", "--threads=1"}, true, 1, {"a.cvn"}},
    {"LastCounts", {"--threads=2", "a.cvn", "--threads", "3"}, true, 3, {"a.cvn"}},
    {"Missing", {"a.cvn", "--threads"}, false, std::nullopt, {"a.cvn"}},
    {"Empty", {"--threads=", "a.cvn"}, false, std::nullopt, {"a.cvn"}},
    {"Zero", {"--threads", "0"}, false, std::nullopt, {}},
    {"TooMany", {"--threads", "65"}, false, std::nullopt, {}},
    {"NotANumber", {"--threads", "a.cvn"}, false, std::nullopt, {}},
    {"OtherOptionsStay", {"--data-dir", "d", "--threadsx"}, true, std::nullopt, {"--data-dir", "d", "--threadsx"}},
};

// GoogleTest puts Name into the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, ThreadsOption, ::testing::ValuesIn(kOptionCases),
                         [](const ::testing::TestParamInfo<TOptionCase>& info) { return info.param.Name; });

TEST(ThreadCount, TheOptionHasItsMessage) { EXPECT_EQ(ThreadsOptionError(), "--threads needs a number from 1 to 64."); }

TEST(ThreadCount, TheDefaultIsTheUsableCoresAtMostEight) {
  EXPECT_GE(UsableCores(), 1);
  EXPECT_EQ(DefaultThreadCount(), std::min(UsableCores(), 8));
}

TEST(ThreadCount, TheOptionComesFirstThenTheVariableThenTheDefault) {
  // The old text shows that a call clears the warning when it has nothing to report.
  std::string warning = "stale";
  EXPECT_EQ(ChooseThreadCount(3, "5", warning), 3);
  EXPECT_EQ(warning, "");
  EXPECT_EQ(ChooseThreadCount(std::nullopt, "5", warning), 5);
  EXPECT_EQ(ChooseThreadCount(std::nullopt, " 1", warning), 1);
  EXPECT_EQ(warning, "");
  EXPECT_EQ(ChooseThreadCount(std::nullopt, nullptr, warning), DefaultThreadCount());
  // Empty text counts as no variable at all: the default is used without a warning.
  EXPECT_EQ(ChooseThreadCount(std::nullopt, "", warning), DefaultThreadCount());
  EXPECT_EQ(warning, "");
  EXPECT_EQ(ChooseThreadCount(std::nullopt, "lots", warning), DefaultThreadCount());
  EXPECT_EQ(warning, "CORVANE_THREADS=\"lots\" is not a number from 1 to 64; the default is used.");
  EXPECT_EQ(ChooseThreadCount(1, "lots", warning), 1);
  EXPECT_EQ(warning, "");
}

}  // namespace
}  // namespace corvane
