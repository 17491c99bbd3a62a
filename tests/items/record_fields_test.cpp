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

INSTANTIATE_TEST_SUITE_P(
    Breaks, TextLines,
    ::testing::Values(TLinesCase{"", {}},
                      TLinesCase{"one", {"one"}},
                      TLinesCase{"one\r\n", {"one"}},
                      TLinesCase{"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                      TLinesCase{"a\r\n\r\nb", {"a", "", "b"}},
                      TLinesCase{"\n", {""}},
                      TLinesCase{"a\n\r", {"a", ""}}));

TEST(TextLines, JoinedAndAsAStringList) {
  const std::vector<std::string> lines = {"a", "", "b"};
  EXPECT_EQ(JoinLines(lines), "a\r\n\r\nb");
  EXPECT_EQ(LinesToText(lines), "a\r\n\r\nb\r\n");
  EXPECT_EQ(TextToLines(LinesToText(lines)), lines);
  EXPECT_EQ(JoinLines({}), "");
}

}  // namespace
}  // namespace corvane
