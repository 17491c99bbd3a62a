/*
 * Checks the conversion between UTF-8 and the Windows-1252 form the files use, and the helpers
 * built around it. Lengths and capacities count characters of that eight-bit form, not UTF-8
 * bytes, and a line break counts as two. Other tests cover finding and reporting a character that
 * has no such form, measuring one UTF-8 character, and escaping names so that they stay on one
 * line. Texts are spelled as byte escapes, which keeps the exact input visible.
 */
#include "engineering/text_encoding.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace corvane {
namespace {

TEST(TextEncoding, RoundTripsWindows1252) {
  // The literal is split before the C because a hex escape runs on over each hex digit that
  // follows, and C is one.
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
  // Three UTF-8 bytes make one character, hence one question mark.
  EXPECT_EQ(Utf8ToAnsi("\xE4\xB8\xAD"), "?");  // a CJK character
  EXPECT_EQ(Utf8ToAnsi("a\xFF"
                       "b"),
            "a\xFF"
            "b");  // an invalid byte is kept as it stands
}

TEST(TextEncoding, CutsByCharactersOfTheEightBitForm) {
  // The text has three characters in five bytes; a capacity of 2 keeps three bytes and never half
  // a character.
  EXPECT_EQ(CutToCapacity("\xC3\xA9t\xC3\xA9", 2), "\xC3\xA9t");
  EXPECT_EQ(AnsiLength("\xC3\xA9t\xC3\xA9"), 3u);
  EXPECT_EQ(CutToCapacity("abc", 10), "abc");
  EXPECT_EQ(CutToCapacity("abc", 0), "");
}

struct TAnsiFormCase {
  const char* name;
  const char* text;
  char32_t refused;  // 0: every character has a Windows-1252 form
};

class AnsiFormTest : public ::testing::TestWithParam<TAnsiFormCase> {};

TEST_P(AnsiFormTest, NamesTheFirstCharacterWithoutOne) {
  const TAnsiFormCase& c = GetParam();
  EXPECT_EQ(FirstCharacterWithoutAnsiForm(c.text), c.refused);
  // Both functions must agree: a code of 0 means that the whole text can be stored.
  EXPECT_EQ(HasAnsiForm(c.text), c.refused == 0);
  // A text that has one keeps every character through the files' form.
  if (c.refused == 0) EXPECT_EQ(AnsiToUtf8(Utf8ToAnsi(c.text)), c.text);
}

// The question mark case matters because the same sign stands in for unmappable characters, so a
// real one must not be refused. With two unmappable characters the earlier is reported, and one
// beyond the basic plane comes back as a full code point.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnsiFormTest,
    ::testing::Values(TAnsiFormCase{"Plain", "trunk main 4", 0}, TAnsiFormCase{"QuestionMark", "why?", 0},
                      TAnsiFormCase{"Latin1",
                                    "\xC3\xA9t\xC3\xA9 \xC2\xB0"
                                    "C",
                                    0},                                                        // été °C
                      TAnsiFormCase{"HighControls", "\xE2\x82\xAC \xE2\x80\x9C \xC5\x93", 0},  // € “ œ
                      TAnsiFormCase{"Omega", "\xCE\xA9trunk", U'\u03A9'},
                      TAnsiFormCase{"AfterOthers", "mega\xE2\x82\xAC\xC3\xA9\xCE\xA9", U'\u03A9'},  // mega€éΩ
                      TAnsiFormCase{"FirstOfTwo", "a\xE2\x88\x9A\xCE\xA9", U'\u221A'},              // a√Ω
                      TAnsiFormCase{"BeyondTheBasicPlane", "x\xF0\x9F\x98\x80", U'\U0001F600'},
                      TAnsiFormCase{"Cjk", "\xE4\xB8\xAD", U'\u4E2D'}),
    [](const ::testing::TestParamInfo<TAnsiFormCase>& info) { return std::string(info.param.name); });

TEST(TextEncoding, NamesARefusedCharacterWithItsCode) {
  EXPECT_EQ(CharacterWithoutAnsiFormText(U'\u03A9'),
            "The character \"\xCE\xA9\" (U+03A9) cannot be entered: the files keep their texts in the Windows-1252 "
            "character set, which does not hold it.\r\rThe text stays as it was.");
  // The code grows past four hex digits when the character needs it.
  EXPECT_NE(CharacterWithoutAnsiFormText(U'\U0001F600').find("(U+1F600)"), std::string::npos);
}

struct TLinesCase {
  const char* name;
  const char* text;
  std::size_t capacity;
  const char* kept;
};

class CutLinesTest : public ::testing::TestWithParam<TLinesCase> {};

TEST_P(CutLinesTest, CountsALineBreakAsTheFilesDo) {
  const TLinesCase& c = GetParam();
  EXPECT_EQ(CutLinesToCapacity(c.text, c.capacity), c.kept);
}

// In "ab\ncd" the break takes two places, so capacity 5 leaves room for c but not d. With capacity
// 3 one place is left after ab, too little for a break, so it is dropped whole. A CR LF pair and a
// lone CR each cost two places as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, CutLinesTest,
    ::testing::Values(TLinesCase{"Fits", "ab\ncd", 6, "ab\ncd"}, TLinesCase{"BreakCountsTwo", "ab\ncd", 5, "ab\nc"},
                      TLinesCase{"NoHalfBreak", "ab\ncd", 3, "ab"},
                      TLinesCase{"CrLfIsOneBreak", "ab\r\ncd", 4, "ab\r\n"}, TLinesCase{"LoneCr", "a\rb", 3, "a\r"},
                      TLinesCase{"EightBitCharacters", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9"},
                      TLinesCase{"Nothing", "abc", 0, ""}),
    [](const ::testing::TestParamInfo<TLinesCase>& info) { return std::string(info.param.name); });

TEST(TextEncoding, TellsTheLengthOfAUtf8Character) {
  // The characters start at bytes 0, 1, 3 and 6; byte 10 is invalid, and byte 11 begins a two-byte
  // character that never ends. A length of 0 means no whole character starts there.
  const std::string text = "a\xD0\xB6\xE2\x82\xAC\xF0\x9F\x98\x80\xFF\xC3";
  EXPECT_EQ(Utf8CharacterLength(text, 0), 1u);
  EXPECT_EQ(Utf8CharacterLength(text, 1), 2u);
  EXPECT_EQ(Utf8CharacterLength(text, 2), 0u);  // inside a character
  EXPECT_EQ(Utf8CharacterLength(text, 3), 3u);
  EXPECT_EQ(Utf8CharacterLength(text, 6), 4u);
  EXPECT_EQ(Utf8CharacterLength(text, 10), 0u);  // no UTF-8 byte
  EXPECT_EQ(Utf8CharacterLength(text, 11), 0u);  // cut short
  EXPECT_EQ(Utf8CharacterLength(text, 12), 0u);  // past the end
}

struct TEscapedCase {
  const char* Name;
  // A std::string, since a text may hold a zero byte.
  std::string Text;
  TNameEscapes Escapes;
  std::string Escaped;
};

// Lets GoogleTest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const TEscapedCase& c) { return os << c.Name; }

class EscapedNames : public ::testing::TestWithParam<TEscapedCase> {};

TEST_P(EscapedNames, StayOnOneLine) { EXPECT_EQ(EscapedName(GetParam().Text, GetParam().Escapes), GetParam().Escaped); }

constexpr TNameEscapes kAll{};
// The first flag covers backslashes, the second bytes that are not UTF-8. Line breaks are escaped
// under either setting.
constexpr TNameEscapes kNoBackslashes{false, true};
constexpr TNameEscapes kBytesAsTheyAre{true, false};

// Control characters without a short form become three octal digits, so 0x1B gives \033. The
// inputs with bad bytes use octal escapes because these stop after three digits and cannot swallow
// the b of "byte".
INSTANTIATE_TEST_SUITE_P(
    Table, EscapedNames,
    ::testing::Values(TEscapedCase{"Plain", "/d/Pump \xD0\xB6.cvn", kAll, "/d/Pump \xD0\xB6.cvn"},
                      TEscapedCase{"LineBreaksAndTab", "a\nb\rc\td", kAll, "a\\nb\\rc\\td"},
                      TEscapedCase{"OtherControls", std::string("a\x01\x1B\x7F", 4) + std::string(1, '\0'), kAll,
                                   "a\\001\\033\\177\\000"},
                      TEscapedCase{"Backslash", "a\\b", kAll, "a\\\\b"},
                      TEscapedCase{"BackslashShown", "a\\b\n", kNoBackslashes, "a\\b\\n"},
                      TEscapedCase{"BytesNotUtf8", "bad\377\376byte", kAll, "bad\\377\\376byte"},
                      TEscapedCase{"BytesNotUtf8AsTheyAre", "bad\377\376\\\n", kBytesAsTheyAre, "bad\377\376\\\\\\n"}),
    [](const ::testing::TestParamInfo<TEscapedCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace corvane
