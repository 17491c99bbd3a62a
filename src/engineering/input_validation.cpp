/*
 * Guards numeric and file-name entry at two points: while a key is typed and when the finished
 * text is read. The key filters work on a snapshot of the field, and a refusal goes through one
 * helper that blanks the key. The readers first check which characters occur, then leave order and
 * range to a strict conversion that must consume the whole text, and last apply the zero and sign
 * rules. Nothing is stored between calls; the decimal separator is asked for anew on each one. The
 * text helpers count in characters where length matters and work on bytes elsewhere.
 */
#include "input_validation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "number_format.h"
#include "text_encoding.h"

namespace corvane {
namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The step through unsigned char keeps a separator above 127 from being sign-extended into a huge
// code point where char is signed.
char32_t Separator() { return static_cast<unsigned char>(DecimalSeparator()); }

// The text of the field with its selection taken out at the caret.
std::u32string TextWithoutSelection(const TEditKeyState& edit) {
  std::u32string text = Utf8ToCodePoints(edit.Text);
  const auto size = static_cast<int>(text.size());
  // Both values are clamped so that a stale caret or selection cannot make erase throw: with
  // "12345", SelStart 3 and SelLength 9 the length becomes 2 and "123" remains.
  const int start = std::clamp(edit.SelStart, 0, size);
  const int length = std::clamp(edit.SelLength, 0, size - start);
  text.erase(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
  return text;
}

bool Contains(const std::u32string& text, char32_t c) { return text.find(c) != std::u32string::npos; }

// Writes through the caller's key, so a filter must finish its own tests on the key before it
// returns this.
bool Refuse(char32_t& key) {
  key = kKeyNull;
  return false;
}

// Reads a real as the number format does: blanks around, an optional sign,
// digits with at most one locale separator (at least one digit), an optional
// exponent. False when the text is no number or out of range.
bool ConvertReal(const std::string& text, double& value) {
  // Rebuilds the text in the one form std::from_chars accepts, which is "." as the mark and no
  // leading plus. With "," as separator, " +,5E+3 " becomes "0.5e3" and gives 500. The value is
  // written on success alone, so callers keep their preset on failure.
  const char separator = DecimalSeparator();
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skipBlanks = [&] {
    while (i < n && text[i] == ' ') ++i;
  };
  auto digits = [&](std::string& out) {
    while (i < n && text[i] >= '0' && text[i] <= '9') out.push_back(text[i++]);
  };
  skipBlanks();
  std::string number;
  if (i < n && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') number.push_back('-');
    ++i;
  }
  std::string whole;
  std::string fraction;
  digits(whole);
  if (i < n && text[i] == separator) {
    ++i;
    digits(fraction);
  }
  // A lone sign or separator has no digit on either side and ends here.
  if (whole.empty() && fraction.empty()) return false;
  number += whole.empty() ? "0" : whole;
  if (!fraction.empty()) number += "." + fraction;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    std::string exponent = "e";
    if (i < n && (text[i] == '-' || text[i] == '+')) {
      if (text[i] == '-') exponent.push_back('-');
      ++i;
    }
    const std::size_t before = exponent.size();
    digits(exponent);
    // "1e" and "1e-" have added no digits to the exponent by this point.
    if (exponent.size() == before) return false;
    number += exponent;
  }
  skipBlanks();
  // Left-over characters refuse the text: in "1.2.3" reading stops at the second separator.
  if (i != n) return false;
  double result = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), result);
  // Catches numbers beyond double, such as 1e999, which from_chars reports as an error.
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(result)) return false;
  value = result + 0.0;  // no negative zero
  return true;
}

// Can only withdraw validity, so a reader sets Valid to true before calling it.
template <typename T>
void CheckZeroAndSign(T value, bool& Valid, bool allowZero, bool allowNegative) {
  if (!Valid) return;
  if (value == 0 && !allowZero) Valid = false;
  if (value < 0 && !allowNegative) Valid = false;
}

// The text is taken by value because its separator is rewritten. IsRealText makes this stricter
// than ConvertReal alone: blanks, "+" and exponents are refused, so "1e3" fails here although
// ReadEditReal takes it. A genuine "-1" returns the same number as a failure, so callers must look
// at Valid.
double ReadReal(std::string text, bool& Valid, bool allowZero, bool allowNegative, bool isEdit) {
  LocalizeDecimalSeparator(text);
  if (isEdit && text == "-") return 0;
  double value = -1;
  // An empty text fails like any text that is no number.
  if (text.empty() || !IsRealText(text) || !ConvertReal(text, value)) {
    Valid = false;
    return -1;
  }
  Valid = true;
  CheckZeroAndSign(value, Valid, allowZero, allowNegative);
  return value;
}

// IsIntegerText checks characters, not their order, so "1-2" gets past it; from_chars then stops
// at the inner "-" and the end test refuses it. A number too large for T, such as 2147483648 for
// 32 bits, gives -1 and not valid, as does a lone "-".
template <typename T>
T ReadInteger(const std::string& text, bool& Valid, bool allowZero, bool allowNegative) {
  const std::string& s = text;
  T value = 0;
  if (s.empty() || !IsIntegerText(s)) {
    Valid = false;
    return -1;
  }
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) {
    Valid = false;
    return -1;
  }
  Valid = true;
  CheckZeroAndSign(value, Valid, allowZero, allowNegative);
  return value;
}

std::size_t CharacterCount(const std::string& text) { return Utf8ToCodePoints(text).size(); }

// Compares single bytes, which keeps UTF-8 intact as long as the removed characters are ASCII, as
// they are in the calls here.
std::string WithoutCharacters(const std::string& text, const std::string& removed) {
  std::string out;
  for (const char c : text) {
    if (removed.find(c) == std::string::npos) out.push_back(c);
  }
  return out;
}

}  // namespace

// Where a "-" is put is not looked at; "12-" can be typed, and the readers refuse it.
bool NumericKeyPress(const TEditKeyState& edit, char32_t& key, bool allowNegative) {
  const char32_t separator = Separator();
  const bool allowed = key == kKeyBackspace || IsDigit(key) || key == separator || (key == U'-' && allowNegative);
  if (!allowed) return Refuse(key);
  const std::u32string text = Utf8ToCodePoints(edit.Text);
  if ((key == U'-' || key == separator) && Contains(text, key)) return Refuse(key);
  return true;
}

bool NumericKeyPressDigitLimits(const TEditKeyState& edit, char32_t& key, bool allowNegative, int maxPreDecimalDigits,
                                int maxPostDecimalDigits, IPrompt& prompt) {
  const char32_t separator = Separator();
  const std::u32string text = TextWithoutSelection(edit);
  const bool allowed = key == kKeyBackspace || key == kKeyTab || key == kKeyReturn || IsDigit(key) ||
                       key == separator || (key == U'-' && allowNegative);
  if (!allowed) return Refuse(key);
  if ((key == U'-' || key == separator) && Contains(text, key)) return Refuse(key);
  if (IsDigit(key)) {
    const auto length = static_cast<long long>(text.size());
    const std::size_t found = text.find(separator);
    // p is the 1-based place of the separator, or one past the end without one, so p - 1
    // characters stand before it and length - p after it. With both limits at 3 and 2, "123" gives
    // p = 4 and a digit at caret 3 is refused; "123.45" gives 6 - 4 = 2 and a digit at caret 4 or
    // later is refused. Without a separator length - p is -1, so a limit of 0 or more is not
    // reached.
    const long long p = found == std::u32string::npos ? length + 1 : static_cast<long long>(found) + 1;
    const long long caret = edit.SelStart;
    if (p > maxPreDecimalDigits && caret <= maxPreDecimalDigits) {
      prompt.Information(kMaxPreDecimalDigitsReached);
      return Refuse(key);
    }
    if (length - p >= maxPostDecimalDigits && caret >= p) {
      prompt.Information(kMaxPostDecimalDigitsReached);
      return Refuse(key);
    }
  }
  return true;
}

bool IntegerKeyPress(const TEditKeyState& edit, char32_t& key, bool allowNegative, int maxDigits) {
  const bool allowed =
      key == kKeyBackspace || key == kKeyTab || key == kKeyReturn || IsDigit(key) || (key == U'-' && allowNegative);
  if (!allowed) return Refuse(key);
  const std::u32string text = TextWithoutSelection(edit);
  if (key == U'-' && Contains(text, U'-')) return Refuse(key);
  // The selection is already gone from the count, so a digit typed over selected ones passes in a
  // full field.
  if (IsDigit(key) && static_cast<long long>(text.size()) >= maxDigits) return Refuse(key);
  return true;
}

bool FileNameKeyPress(char32_t& key, bool allowDot) {
  const bool allowed = key == kKeyBackspace || key == U'-' || IsDigit(key) || (key >= U'A' && key <= U'Z') ||
                       key == U'_' || (key >= U'a' && key <= U'z') || (key == U'.' && allowDot);
  return allowed ? true : Refuse(key);
}

// Bytes of a multi-byte UTF-8 character fall outside these ranges, so such a character disappears
// whole.
std::string FilterPumpFileName(const std::string& name) {
  std::string filtered;
  for (const char c : name) {
    const bool kept = c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' ||
                      (c >= 'a' && c <= 'z') || c == '~';
    if (kept) filtered.push_back(c);
  }
  return filtered;
}

double EditToReal(const std::string& text, bool& Valid, bool allowZero, bool allowNegative) {
  return ReadReal(text, Valid, allowZero, allowNegative, true);
}

double TextToReal(const std::string& text, bool& Valid, bool allowZero, bool allowNegative) {
  return ReadReal(text, Valid, allowZero, allowNegative, false);
}

std::int32_t EditToInteger(const std::string& text, bool& Valid, bool allowZero, bool allowNegative) {
  return TextToInteger(text, Valid, allowZero, allowNegative);
}

std::int32_t TextToInteger(const std::string& text, bool& Valid, bool allowZero, bool allowNegative) {
  return ReadInteger<std::int32_t>(text, Valid, allowZero, allowNegative);
}

std::int64_t TextToInt64(const std::string& text, bool& Valid, bool allowZero, bool allowNegative) {
  return ReadInteger<std::int64_t>(text, Valid, allowZero, allowNegative);
}

double ReadEditReal(const std::string& text, bool& Valid, bool allowNotPositive) {
  std::string s = text;
  LocalizeDecimalSeparator(s);
  double value = 0;
  // ConvertReal is used without IsRealText, which is what admits signs, exponents and blanks.
  Valid = !s.empty() && ConvertReal(s, value);
  if (!Valid) return 0;
  if (!allowNotPositive && !(value > 0)) Valid = false;
  return value;
}

// An accepted text stays as typed, since the separator is changed in ReadEditReal's own copy. The
// previous text is put back without being checked.
bool ValidateEditReal(std::string& text, const std::string& previousText, bool allowNotPositive) {
  bool valid = false;
  ReadEditReal(text, valid, allowNotPositive);
  if (!valid) text = previousText;
  return valid;
}

// One mark is changed, so with "," as separator "1.234.5" becomes "1,234.5", which the readers
// then refuse.
void LocalizeDecimalSeparator(std::string& text) {
  const char separator = DecimalSeparator();
  const char other = separator == '.' ? ',' : '.';
  const std::size_t at = text.find(other);
  if (at != std::string::npos) text[at] = separator;
}

std::string DelocalizeDecimalSeparator(const std::string& text) {
  std::string result = text;
  const std::size_t at = result.find(DecimalSeparator());
  if (at != std::string::npos) result[at] = '.';
  return result;
}

bool IsRealText(const std::string& text) {
  const char separator = DecimalSeparator();
  return std::all_of(text.begin(), text.end(),
                     [separator](char c) { return (c >= '0' && c <= '9') || c == '-' || c == separator; });
}

bool IsIntegerText(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

void PadLeft(std::string& text, int length) { PadLeftChar(text, ' ', length); }

void PadRight(std::string& text, int length) {
  const std::size_t count = CharacterCount(text);
  // The test for length > 0 comes first because a negative length would turn into a huge size.
  // Counting characters makes a two-byte letter padded to 3 receive two blanks.
  if (length > 0 && count < static_cast<std::size_t>(length))
    text.append(static_cast<std::size_t>(length) - count, ' ');
}

// "7" padded with '0' to 3 becomes "007"; a text already long enough is left uncut.
void PadLeftChar(std::string& text, char character, int length) {
  const std::size_t count = CharacterCount(text);
  if (length > 0 && count < static_cast<std::size_t>(length)) {
    text.insert(0, static_cast<std::size_t>(length) - count, character);
  }
}

std::string PadLeftCharStr(const std::string& text, char character, int length) {
  std::string result = text;
  PadLeftChar(result, character, length);
  return result;
}

std::string LineBreaksToBlanks(const std::string& text) { return ReplaceLineBreaks(text, " "); }

// A "\r\n" pair yields one replacement, while a lone "\n" joins its neighbours: "a\nb" becomes
// "ab".
std::string ReplaceLineBreaks(const std::string& text, const std::string& replacement) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') continue;
    if (c == '\r') {
      out += replacement;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string RemoveBlanks(const std::string& text) { return WithoutCharacters(text, " "); }

// Lowers ASCII letters by arithmetic, so the key does not depend on the locale: "Sch-40 S" becomes
// "sch40s".
std::string SimplifyForMatch(const std::string& text) {
  std::string out = WithoutCharacters(text, " -");
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string SimplifyForMatchNoDots(const std::string& text) { return WithoutCharacters(SimplifyForMatch(text), "."); }

}  // namespace corvane
