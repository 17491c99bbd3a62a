/*
 * Runs the readers that turn edit text into numbers, the filters that pass or refuse a typed key,
 * and the text routines that pad, strip and simplify strings. Many checks are rows of a table fed
 * to one parameterized body, and each row states its outcome in full. The decimal mark is state
 * shared by the readers and the key filters, so a test that depends on it holds a guard object
 * while it makes its calls. Readers report through two channels, a returned number and a flag
 * passed by reference. Key filters also have two: the returned bool and the key itself, which is
 * nulled on refusal.
 */
#include "engineering/input_validation.h"

#include <gtest/gtest.h>

#include <string>

#include "engineering/number_format.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TScriptedPrompt;

// Sets the locale decimal mark for one test and restores "." afterwards.
class DecimalMark {
 public:
  explicit DecimalMark(char separator) { SetDecimalSeparator(separator); }
  // Goes back to "." and not to the mark that was set before, so nesting two of these would leave
  // the outer scope with ".". Running in a destructor covers the early return in the real-number
  // test below.
  ~DecimalMark() { SetDecimalSeparator('.'); }
};

// What TextToReal returns for text it cannot read. The text "-1" reads as the same number, so only
// the flag tells the two apart, and the tests check both.
constexpr double kNoNumber = -1;

// The value is expected even when the row is not valid: "-3" with negatives barred still returns
// -3.
struct RealCase {
  char separator;
  const char* text;
  bool allowZero;
  bool allowNegative;
  double value;
  bool valid;
};

// Lets GoogleTest name the failing row by its mark and text. It has to sit in the namespace of the
// struct to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const RealCase& c) {
  return os << "'" << c.separator << "' \"" << c.text << "\"";
}

class TextToRealTest : public ::testing::TestWithParam<RealCase> {};

TEST_P(TextToRealTest, ReturnsTheValueAndSaysWhetherItIsValid) {
  const RealCase& c = GetParam();
  DecimalMark mark(c.separator);
  // Starts as the opposite of the expected flag, so a reader that forgets to write it fails the
  // row.
  bool valid = !c.valid;
  // Exact comparison works because values such as 1.5, 7.25 and 123456789.125 have exact binary
  // forms. Since -0.0 equals 0.0, the "-0" row does not check the sign of the zero.
  EXPECT_EQ(TextToReal(c.text, valid, c.allowZero, c.allowNegative), c.value);
  EXPECT_EQ(valid, c.valid);
  // The edit reader agrees on every text but "-".
  if (std::string(c.text) == "-") return;
  // The first call has already written the expected flag, so it is turned round again before the
  // second reader is tried.
  valid = !c.valid;
  EXPECT_EQ(EditToReal(c.text, valid, c.allowZero, c.allowNegative), c.value);
  EXPECT_EQ(valid, c.valid);
}

// With "." as the mark, "1,5,2" becomes "1.5,2" and the comma left over makes it unreadable. With
// "," as the mark, "1.5.2" becomes "1,5.2" and fails the same way. Barring zero does not touch
// other values, so "-2,25" is still valid there when negatives are allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToRealTest,
    ::testing::Values(
        //      mark text        zero   neg    value      valid
        RealCase{'.', "1.5", true, true, 1.5, true},
        RealCase{'.', "1,5", true, true, 1.5, true},           // the other mark becomes the locale's
        RealCase{'.', "1,5,2", true, true, kNoNumber, false},  // only the first is turned
        RealCase{'.', "1.5.2", true, true, kNoNumber, false}, RealCase{'.', "1e5", true, true, kNoNumber, false},
        RealCase{'.', "", true, true, kNoNumber, false},
        RealCase{'.', "-", true, true, kNoNumber, false},  // not the edit reader: see below
        RealCase{'.', "--1", true, true, kNoNumber, false}, RealCase{'.', "12-3", true, true, kNoNumber, false},
        RealCase{'.', "+5", true, true, kNoNumber, false}, RealCase{'.', " 5", true, true, kNoNumber, false},
        RealCase{'.', "1 000", true, true, kNoNumber, false}, RealCase{'.', "abc", true, true, kNoNumber, false},
        RealCase{'.', ".", true, true, kNoNumber, false}, RealCase{'.', ".5", true, true, 0.5, true},
        RealCase{'.', "5.", true, true, 5, true}, RealCase{'.', "007.25", true, true, 7.25, true},
        RealCase{'.', "-3", true, true, -3, true},
        RealCase{'.', "-3", true, false, -3, false},  // negative not allowed: value kept, not valid
        RealCase{'.', "0", true, true, 0, true}, RealCase{'.', "0", false, true, 0, false},  // zero not allowed
        RealCase{'.', "0.000", false, false, 0, false},
        RealCase{'.', "-0", true, false, 0, true},  // minus zero is zero, not below zero
        RealCase{'.', "123456789.125", true, true, 123456789.125, true}, RealCase{',', "1.5", true, true, 1.5, true},
        RealCase{',', "1,5", true, true, 1.5, true}, RealCase{',', "1.5.2", true, true, kNoNumber, false},
        RealCase{',', "1,5.2", true, true, kNoNumber, false}, RealCase{',', "1e5", true, true, kNoNumber, false},
        RealCase{',', "-2,25", false, true, -2.25, true}, RealCase{',', "-2,25", false, false, -2.25, false}));

// The text is 1 followed by 400 zeros, or 1e400, while a double ends near 1.8e308. Its characters
// are all digits, so it is the size alone that makes it fail, and the answer is -1 and not
// infinity.
TEST(TextToReal, ANumberBeyondTheRangeOfARealIsNotValid) {
  bool valid = true;
  EXPECT_EQ(TextToReal("1" + std::string(400, '0'), valid, true, true), -1);
  EXPECT_FALSE(valid);
}

// Both starting flags are tried because one alone could not tell "left as it was" from "set to
// that value".
TEST(EditToReal, AMinusSignAloneReturnsZeroAndLeavesValidAsItWas) {
  for (const bool before : {true, false}) {
    bool valid = before;
    EXPECT_EQ(EditToReal("-", valid, true, true), 0);
    EXPECT_EQ(valid, before);
  }
  // The strict reader refuses the same text, which is why the table test above returns before it
  // asks the edit reader about "-".
  bool valid = true;
  EXPECT_EQ(TextToReal("-", valid, true, true), -1);
  EXPECT_FALSE(valid);
}

// The value is a long long, wide enough for the results of the 32-bit readers at both ends of
// their range.
struct IntegerCase {
  const char* text;
  bool allowZero;
  bool allowNegative;
  long long value;
  bool valid;
};

std::ostream& operator<<(std::ostream& os, const IntegerCase& c) { return os << "\"" << c.text << "\""; }

class TextToIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

// Here both readers agree on every row, a lone "-" included, so no text is skipped as it is for
// reals.
TEST_P(TextToIntegerTest, ReadsA32BitInteger) {
  const IntegerCase& c = GetParam();
  bool valid = !c.valid;
  EXPECT_EQ(TextToInteger(c.text, valid, c.allowZero, c.allowNegative), c.value);
  EXPECT_EQ(valid, c.valid);
  valid = !c.valid;
  EXPECT_EQ(EditToInteger(c.text, valid, c.allowZero, c.allowNegative), c.value);
  EXPECT_EQ(valid, c.valid);
}

// The last three rows sit on the edges: 2147483647 and -2147483648 are read, while 2147483648
// gives -1 and not a wrapped negative number.
INSTANTIATE_TEST_SUITE_P(Cases, TextToIntegerTest,
                         ::testing::Values(
                             //          text            zero   neg    value         valid
                             IntegerCase{"123", true, true, 123, true}, IntegerCase{"007", true, true, 7, true},
                             IntegerCase{"-5", true, true, -5, true}, IntegerCase{"-5", true, false, -5, false},
                             IntegerCase{"0", false, true, 0, false}, IntegerCase{"0", true, true, 0, true},
                             IntegerCase{"", true, true, -1, false}, IntegerCase{"-", true, true, -1, false},
                             IntegerCase{"--5", true, true, -1, false}, IntegerCase{"1.5", true, true, -1, false},
                             IntegerCase{"1 2", true, true, -1, false},
                             IntegerCase{"2147483647", true, true, 2147483647, true},
                             IntegerCase{"-2147483648", true, true, -2147483648LL, true},
                             IntegerCase{"2147483648", true, true, -1, false}));

// 2147483648 is the first value the 32-bit readers refuse, and 9223372036854775808 is 2^63, one
// more than a signed 64-bit integer holds. As with the other readers, a barred negative keeps its
// value and loses only its validity.
TEST(TextToInt64, ReadsBeyondThe32BitRange) {
  bool valid = false;
  EXPECT_EQ(TextToInt64("2147483648", valid, true, true), 2147483648LL);
  EXPECT_TRUE(valid);
  EXPECT_EQ(TextToInt64("9223372036854775808", valid, true, true), -1);
  EXPECT_FALSE(valid);
  EXPECT_EQ(TextToInt64("-12", valid, true, false), -12);
  EXPECT_FALSE(valid);
}

// This reader takes texts that TextToReal refuses: an exponent as in "1e5", and blanks around the
// number. The point in "2.5" is read although the mark is a comma.
TEST(ReadEditReal, ReadsAnyRealTheNumberFormatReads) {
  DecimalMark mark(',');
  bool valid = false;
  EXPECT_EQ(ReadEditReal("1e5", valid, false), 100000);
  EXPECT_TRUE(valid);
  EXPECT_EQ(ReadEditReal(" 2.5 ", valid, false), 2.5);
  EXPECT_TRUE(valid);
  // Empty text gives 0 here, not the -1 of TextToReal, so a caller must look at the flag to tell
  // it from a typed zero.
  EXPECT_EQ(ReadEditReal("", valid, true), 0);
  EXPECT_FALSE(valid);
  EXPECT_EQ(ReadEditReal("0", valid, false), 0);
  EXPECT_FALSE(valid);
  EXPECT_EQ(ReadEditReal("-4", valid, true), -4);
  EXPECT_TRUE(valid);
  // Only the flag is checked for unreadable text; the returned number is left open.
  ReadEditReal("abc", valid, true);
  EXPECT_FALSE(valid);
}

// The first argument is edited in place. On refusal it is overwritten with the previous text,
// whether the entry is unreadable ("12x") or a readable number that the last argument bars ("-1");
// on acceptance it stays as typed.
TEST(ValidateEditReal, PutsThePreviousTextBackWhenTheEntryIsNotAcceptable) {
  std::string text = "12x";
  EXPECT_FALSE(ValidateEditReal(text, "12", false));
  EXPECT_EQ(text, "12");
  text = "-1";
  EXPECT_FALSE(ValidateEditReal(text, "3", false));
  EXPECT_EQ(text, "3");
  text = "-1";
  EXPECT_TRUE(ValidateEditReal(text, "3", true));
  EXPECT_EQ(text, "-1");
}

// Localizing changes its argument in place, while delocalizing returns the result and turns the
// first locale mark into a point. Under "." there is nothing to delocalize, so "8.16.1" comes back
// the same. Each block has its own guard, so the first mark is gone before the second is set.
TEST(DecimalSeparator, OnlyTheFirstOtherMarkIsLocalized) {
  {
    DecimalMark mark('.');
    std::string text = "1,2,3";
    LocalizeDecimalSeparator(text);
    EXPECT_EQ(text, "1.2,3");
    EXPECT_EQ(DelocalizeDecimalSeparator("8.16.1"), "8.16.1");
  }
  {
    DecimalMark mark(',');
    std::string text = "1.2.3";
    LocalizeDecimalSeparator(text);
    EXPECT_EQ(text, "1,2.3");
    EXPECT_EQ(DelocalizeDecimalSeparator("8,16,1"), "8.16,1");
  }
}

// These look at characters and not at whether a number results, so the empty text passes both
// although the readers call it not valid. "12.5" fails under a comma, yet TextToReal reads such
// text because it turns the mark first.
TEST(DecimalSeparator, RealAndIntegerTextsAllowOnlyTheirCharacters) {
  DecimalMark mark(',');
  EXPECT_TRUE(IsRealText(""));
  EXPECT_TRUE(IsRealText("-12,5"));
  EXPECT_FALSE(IsRealText("12.5"));
  EXPECT_FALSE(IsRealText("1e5"));
  EXPECT_TRUE(IsIntegerText(""));
  EXPECT_TRUE(IsIntegerText("-12"));
  EXPECT_FALSE(IsIntegerText("12,0"));
}

// Key filters ---------------------------------------------------------------

TEditKeyState Edit(const std::string& text, int selStart, int selLength = 0) { return {text, selStart, selLength}; }

struct KeyCase {
  char separator;
  const char* text;
  int selStart;
  int selLength;
  char32_t key;
  bool allowNegative;
  bool passes;
};

std::ostream& operator<<(std::ostream& os, const KeyCase& c) {
  // The key is printed as its code, which also makes Tab or Backspace readable. A char32_t cannot
  // be streamed to a narrow stream in C++20.
  return os << "'" << c.separator << "' \"" << c.text << "\" key " << static_cast<int>(c.key);
}

class NumericKeyPressTest : public ::testing::TestWithParam<KeyCase> {};

// A refused key must come back as kKeyNull and a passed one unchanged; callers may rely on either
// the bool or the key.
TEST_P(NumericKeyPressTest, LetsThroughOnlyNumberCharacters) {
  const KeyCase& c = GetParam();
  DecimalMark mark(c.separator);
  char32_t key = c.key;
  EXPECT_EQ(NumericKeyPress(Edit(c.text, c.selStart, c.selLength), key, c.allowNegative), c.passes);
  EXPECT_EQ(key, c.passes ? c.key : kKeyNull);
}

// The whole text is searched for an existing mark or minus, selected or not. Tab and Return are
// refused here, unlike in the two filters with limits below.
INSTANTIATE_TEST_SUITE_P(Cases, NumericKeyPressTest,
                         ::testing::Values(
                             //      mark  text   sel  len key           neg    passes
                             KeyCase{'.', "12", 2, 0, U'5', true, true}, KeyCase{'.', "12", 2, 0, U'.', true, true},
                             KeyCase{'.', "12", 2, 0, U',', true, false},  // not the locale's mark
                             KeyCase{'.', "1.2", 3, 0, U'.', true, false},
                             KeyCase{'.', "1.2", 1, 1, U'.', true, false},  // selection not discounted
                             KeyCase{',', "12", 2, 0, U',', true, true}, KeyCase{',', "12", 2, 0, U'.', true, false},
                             KeyCase{',', "1,2", 3, 0, U',', true, false}, KeyCase{'.', "12", 0, 0, U'-', true, true},
                             KeyCase{'.', "12", 0, 0, U'-', false, false},
                             KeyCase{'.', "-12", 0, 1, U'-', true, false},  // even when the "-" is selected
                             KeyCase{'.', "12", 2, 0, kKeyBackspace, true, true},
                             KeyCase{'.', "12", 2, 0, kKeyTab, true, false},
                             KeyCase{'.', "12", 2, 0, kKeyReturn, true, false},
                             KeyCase{'.', "12", 2, 0, U'a', true, false}, KeyCase{'.', "12", 2, 0, U'e', true, false},
                             KeyCase{'.', "12", 2, 0, U'\u00E9', true, false}));

struct LimitCase {
  char separator;
  const char* text;
  int selStart;
  int selLength;
  char32_t key;
  const char* message;  // nullptr when the key passes
};

std::ostream& operator<<(std::ostream& os, const LimitCase& c) {
  return os << "\"" << c.text << "\" caret " << c.selStart << " key " << static_cast<int>(c.key);
}

class DigitLimitsTest : public ::testing::TestWithParam<LimitCase> {};

// Limits of 6 digits before and 3 after the decimal mark.
TEST_P(DigitLimitsTest, RefusesADigitBeyondALimitWithItsMessage) {
  const LimitCase& c = GetParam();
  DecimalMark mark(c.separator);
  TScriptedPrompt prompt;
  // The message is announced to the prompt before the key is tried, because the filter shows it
  // during the call.
  if (c.message != nullptr) prompt.Expect(TMsgDlgType::mtInformation, c.message);
  char32_t key = c.key;
  const bool passes = NumericKeyPressDigitLimits(Edit(c.text, c.selStart, c.selLength), key, true, 6, 3, prompt);
  EXPECT_EQ(passes, c.message == nullptr);
  EXPECT_EQ(key, passes ? c.key : kKeyNull);
}

// Selected characters are taken off before counting: "123456" with three selected leaves 3, and
// the new digit makes 4 of 6. The caret decides which limit applies: in "12.345" a digit at 3
// would be a fourth decimal, while at 2 it joins the two before the mark. A minus uses up a place,
// so "-12345" is already full.
INSTANTIATE_TEST_SUITE_P(
    Cases, DigitLimitsTest,
    ::testing::Values(
        //        mark  text       sel len key  message
        LimitCase{'.', "123456", 6, 0, U'7', kMaxPreDecimalDigitsReached},
        LimitCase{'.', "123456", 0, 0, U'7', kMaxPreDecimalDigitsReached},
        LimitCase{'.', "123456", 0, 3, U'7', nullptr},  // three digits selected: they are replaced
        LimitCase{'.', "12345", 5, 0, U'6', nullptr},
        LimitCase{'.', "-12345", 6, 0, U'6', kMaxPreDecimalDigitsReached},  // the "-" counts
        LimitCase{'.', "12.345", 6, 0, U'6', kMaxPostDecimalDigitsReached},
        LimitCase{'.', "12.345", 3, 0, U'6', kMaxPostDecimalDigitsReached},  // just after the mark
        LimitCase{'.', "12.345", 2, 0, U'6', nullptr},                       // before the mark
        LimitCase{'.', "12.345", 5, 1, U'6', nullptr}, LimitCase{'.', "12.34", 5, 0, U'5', nullptr},
        LimitCase{'.', "123456.1", 3, 0, U'9', kMaxPreDecimalDigitsReached},
        LimitCase{',', "12,345", 6, 0, U'6', kMaxPostDecimalDigitsReached}, LimitCase{',', "12,3", 4, 0, U'4', nullptr},
        LimitCase{'.', "1.5", 1, 1, U'.', nullptr},  // the selected mark is replaced
        LimitCase{'.', "12", 2, 0, kKeyTab, nullptr}, LimitCase{'.', "12", 2, 0, kKeyReturn, nullptr},
        LimitCase{'.', "123456", 6, 0, kKeyBackspace, nullptr}));

// The prompt is given no message to expect. The minus is refused when negatives are barred or one
// is already there, but passes when it replaces the selected one. The key is set again before each
// call because a refusal nulls it.
TEST(DigitLimits, RefusesOtherCharactersWithoutAMessage) {
  TScriptedPrompt prompt;
  for (const char32_t refused : {U',', U'a', U' '}) {
    char32_t key = refused;
    EXPECT_FALSE(NumericKeyPressDigitLimits(Edit("12", 2), key, true, 6, 3, prompt));
    EXPECT_EQ(key, kKeyNull);
  }
  char32_t key = U'-';
  EXPECT_FALSE(NumericKeyPressDigitLimits(Edit("12", 0), key, false, 6, 3, prompt));
  key = U'-';
  EXPECT_FALSE(NumericKeyPressDigitLimits(Edit("-12", 3), key, true, 6, 3, prompt));
  key = U'-';
  EXPECT_TRUE(NumericKeyPressDigitLimits(Edit("-12", 0, 1), key, true, 6, 3, prompt));
}

// The last argument is the limit: "123" is full at 3, but with one character selected two remain
// and the digit fits. Backspace, Tab and Return pass even when the text is full.
TEST(IntegerKeyPress, CountsTheTextWithoutItsSelection) {
  char32_t key = U'4';
  EXPECT_FALSE(IntegerKeyPress(Edit("123", 3), key, true, 3));
  EXPECT_EQ(key, kKeyNull);
  for (const char32_t passes : {kKeyBackspace, kKeyTab, kKeyReturn}) {
    key = passes;
    EXPECT_TRUE(IntegerKeyPress(Edit("123", 3), key, true, 3));
    EXPECT_EQ(key, passes);
  }
  key = U'4';
  EXPECT_TRUE(IntegerKeyPress(Edit("123", 0, 1), key, true, 3));
  key = U'-';
  EXPECT_FALSE(IntegerKeyPress(Edit("-12", 3), key, true, 5));
  key = U'-';
  EXPECT_TRUE(IntegerKeyPress(Edit("-12", 0, 1), key, true, 5));
  key = U'-';
  EXPECT_FALSE(IntegerKeyPress(Edit("12", 0), key, false, 5));
  key = U'.';
  EXPECT_FALSE(IntegerKeyPress(Edit("12", 2), key, true, 5));
}

// The second argument admits the dot and nothing else tried here: a blank, a slash and Tab stay
// refused with it set.
TEST(FileNameKeyPress, LetsThroughLettersDigitsDashAndUnderscore) {
  for (const char32_t passes : {U'a', U'z', U'A', U'Z', U'0', U'9', U'-', U'_', kKeyBackspace}) {
    char32_t key = passes;
    EXPECT_TRUE(FileNameKeyPress(key, false));
  }
  for (const char32_t refused : {U' ', U'/', U'\\', U'*', U'\u00E9', kKeyTab}) {
    char32_t key = refused;
    EXPECT_FALSE(FileNameKeyPress(key, true));
    EXPECT_EQ(key, kKeyNull);
  }
  char32_t key = U'.';
  EXPECT_FALSE(FileNameKeyPress(key, false));
  key = U'.';
  EXPECT_TRUE(FileNameKeyPress(key, true));
}

struct TFilterCase {
  const char* name;
  const char* filtered;
};

class FilterPumpFileNameTest : public ::testing::TestWithParam<TFilterCase> {};

// Characters are dropped, not replaced, so neighbours close up: "a/../b" gives "a..b". Dots and
// "~" are kept, an accented letter goes as a whole, and the result can be empty.
TEST_P(FilterPumpFileNameTest, KeepsOnlyTheNameCharactersInOrder) {
  EXPECT_EQ(corvane::FilterPumpFileName(GetParam().name), GetParam().filtered);
}

INSTANTIATE_TEST_SUITE_P(Cases, FilterPumpFileNameTest,
                         ::testing::Values(TFilterCase{"Pump-A_1.cvpm", "Pump-A_1.cvpm"}, TFilterCase{"a/../b", "a..b"},
                                           TFilterCase{"My pump (v2)", "Mypumpv2"}, TFilterCase{"~x~", "~x~"},
                                           TFilterCase{"", ""}, TFilterCase{"\\ /*?", ""},
                                           TFilterCase{"Caf\u00e9 \u00d8l", "Cafl"}, TFilterCase{"..", ".."},
                                           TFilterCase{"a\tb\r", "ab"}));

// Text routines -------------------------------------------------------------

TEST(TextRoutines, PadToAtLeastTheLengthInCharacters) {
  std::string text = "ab";
  PadLeft(text, 4);
  EXPECT_EQ(text, "  ab");
  PadRight(text, 6);
  EXPECT_EQ(text, "  ab  ");
  // A length below the present one, 3 against 6, changes nothing; padding does not cut.
  PadRight(text, 3);
  EXPECT_EQ(text, "  ab  ");
  text = "\xC3\xA9";  // one character, two bytes
  // Counting bytes would add one zero to this two-byte letter. Counting characters adds two to
  // reach 3.
  PadLeftChar(text, '0', 3);
  EXPECT_EQ(text, "00\xC3\xA9");
  EXPECT_EQ(PadLeftCharStr("7", '0', 3), "007");
  EXPECT_EQ(PadLeftCharStr("1234", '0', 3), "1234");
}

// A CR LF pair and a lone CR each become one blank, while a lone LF vanishes and joins "b" to "c".
// ReplaceLineBreaks also replaces the break that ends the text.
TEST(TextRoutines, LineBreaksAndBlanks) {
  EXPECT_EQ(LineBreaksToBlanks("a\r\nb\nc\rd"), "a bc d");
  EXPECT_EQ(ReplaceLineBreaks("a\r\nb\r\n", "; "), "a; b; ");
  EXPECT_EQ(RemoveBlanks(" a b  c "), "abc");
}

// Both forms drop blanks and dashes and lower the letters; they differ in whether the dot stays.
// The two bytes of the accented capital pass through unchanged.
TEST(TextRoutines, SimplifyForMatchMakesTheNameKey) {
  EXPECT_EQ(SimplifyForMatchNoDots("Sch. 40-S"), "sch40s");
  EXPECT_EQ(SimplifyForMatch("Sch. 40-S"), "sch.40s");
  EXPECT_EQ(SimplifyForMatch("PVC \xC3\x89"), "pvc\xC3\x89");  // only A-Z are lowered
}

}  // namespace
}  // namespace corvane
