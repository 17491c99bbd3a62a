#include "engineering/text_encoding.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(TextEncoding, RoundTripsWindows1252) {
  const std::string utf8 =
      "\xC3\xA9 \xE2\x82\xAC \xC2\xB0"
      "C m\xC2\xB3/h \xE2\x80\x9Cq\xE2\x80\x9D";  // é € °C m³/h “q”
  const std::string ansi = Utf8ToAnsi(utf8);
  EXPECT_EQ(ansi,
            "\xE9 \x80 \xB0"
            "C m\xB3/h \x93q\x94");
  EXPECT_EQ(AnsiToUtf8(ansi), utf8);
}

TEST(TextEncoding, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD"), "?");  // a CJK character
  EXPECT_EQ(Utf8ToAnsi("a\xFF"
                       "b"),
            "a\xFF"
            "b");  // an invalid byte is kept as it stands
}

TEST(TextEncoding, CutsByCharactersOfTheEightBitForm) {
  EXPECT_EQ(CutToCapacity("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
  EXPECT_EQ(AnsiLength("\xC3\xA9t\xC3\xA9"), 3u);
  EXPECT_EQ(CutToCapacity("abc", 10), "abc");
  EXPECT_EQ(CutToCapacity("abc", 0), "");
}

}  // namespace
}  // namespace corvane
