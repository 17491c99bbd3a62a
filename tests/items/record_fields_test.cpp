#include "items/record_fields.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

struct TLinesCase {
  const char* text;
  std::vector<std::string> lines;
};

class TextLines : public ::testing::TestWithParam<TLinesCase> {};

TEST_P(TextLines, SplitAtEveryKindOfLineBreak) { EXPECT_EQ(TextToLines(GetParam().text), GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(Breaks, TextLines,
                         ::testing::Values(TLinesCase{"", {}}, TLinesCase{"one", {"one"}},
                                           TLinesCase{"one\r\n", {"one"}},
                                           TLinesCase{"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                                           TLinesCase{"a\r\n\r\nb", {"a", "", "b"}}, TLinesCase{"\n", {""}},
                                           TLinesCase{"a\n\r", {"a", ""}}));

TEST(TextLines, JoinedAndAsAStringList) {
  const std::vector<std::string> lines = {"a", "", "b"};
  EXPECT_EQ(JoinLines(lines), "a\r\n\r\nb");
  EXPECT_EQ(LinesToText(lines), "a\r\n\r\nb\r\n");
  EXPECT_EQ(TextToLines(LinesToText(lines)), lines);
  EXPECT_EQ(JoinLines({}), "");
}

// Stored notes are the lines joined by CR LF; reading them back must give the
// same lines, blank last lines included, so that saving and loading again
// changes nothing.
class JoinedLines : public ::testing::TestWithParam<TLinesCase> {};

TEST_P(JoinedLines, ReadBackAsTheLinesThatWereJoined) {
  const TLinesCase& c = GetParam();
  EXPECT_EQ(JoinedTextToLines(c.text), c.lines);
  EXPECT_EQ(JoinedTextToLines(JoinLines(c.lines)), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, JoinedLines,
                         ::testing::Values(TLinesCase{"", {}}, TLinesCase{"one", {"one"}},
                                           TLinesCase{"one\r\n", {"one", ""}}, TLinesCase{"a\r\n\r\nb", {"a", "", "b"}},
                                           TLinesCase{"\r\n\r\n", {"", "", ""}},
                                           TLinesCase{"a\r\n\r\n", {"a", "", ""}}));

TEST(JoinedLines, ALoneBreakIsWrittenBackAsCarriageReturnLineFeedOnce) {
  // A text cut inside a CR LF keeps its CR; joined again it reads the same.
  const auto lines = JoinedTextToLines("a\r");
  EXPECT_EQ(lines, (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(JoinLines(lines), "a\r\n");
  EXPECT_EQ(JoinedTextToLines(JoinLines(lines)), lines);
}

}  // namespace
}  // namespace corvane
