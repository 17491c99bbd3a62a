#pragma once

// Numeric entry: the key filters that refuse characters as they are typed, the
// readers that turn typed text into numbers, the decimal-separator handling of
// typed text and text tables, and small text helpers. These are the cores of
// the edit-field handlers: the window passes in the field's text, caret and
// selection and applies the answer.

#include <cstdint>
#include <string>

#include "engineering/seams.h"

namespace corvane {

// Shown beside a field after a reader returned not valid.
inline constexpr const char* kNumericEntryNotValid = "Numeric entry is not valid";
inline constexpr const char* kMaxPreDecimalDigitsReached =
    "Maximum number of pre-decimal digits reached.\r\rDelete some pre-decimal digits and then update the value as "
    "required.";
inline constexpr const char* kMaxPostDecimalDigitsReached =
    "Maximum number of post-decimal digits reached.\r\rDelete some post-decimal digits and then update the value as "
    "required.";

inline constexpr char32_t kKeyNull = 0;
inline constexpr char32_t kKeyBackspace = 8;
inline constexpr char32_t kKeyTab = 9;
inline constexpr char32_t kKeyReturn = 13;

// An edit field as a key filter sees it. Positions count characters.
struct TEditKeyState {
  std::string Text;   // UTF-8
  int SelStart = 0;   // the caret, 0-based
  int SelLength = 0;  // characters selected from the caret on
};

// Key filters: a refused key is replaced by kKeyNull; the result is true when
// the key was let through.

// Backspace, digits, the locale decimal separator and "-" (when negatives are
// allowed); "-" or the separator is refused when the text already holds one,
// the selection not discounted.
bool NumericKeyPress(const TEditKeyState& edit, char32_t& key, bool allowNegative);
// As NumericKeyPress (tab and return also pass), counted on the text with its
// selection removed, and with limits on the digits before and after the
// separator; a digit refused by a limit is explained in an information box.
bool NumericKeyPressDigitLimits(const TEditKeyState& edit, char32_t& key, bool allowNegative, int maxPreDecimalDigits,
                                int maxPostDecimalDigits, IPrompt& prompt);
// Backspace, tab, return, digits and "-" (when allowed), counted on the text
// with its selection removed: a second "-" is refused, and a digit when the
// text already has maxDigits characters.
bool IntegerKeyPress(const TEditKeyState& edit, char32_t& key, bool allowNegative, int maxDigits);
// Backspace, "-", digits, "A" to "Z", "_", "a" to "z", and "." when allowed.
bool FileNameKeyPress(char32_t& key, bool allowDot);
// The name with only "-", ".", digits, "A" to "Z", "_", "a" to "z" and "~"
// kept, in order; every other character (blanks, other punctuation, letters
// outside A to Z) is dropped.
std::string FilterPumpFileName(const std::string& name);

// Readers. `Valid` tells whether the entry is acceptable; the number is
// returned also when it is not (-1 when the text is no number). A zero is not
// valid unless allowZero, a value below zero not unless allowNegative.

// The text of an edit field. A text that is exactly "-" returns 0 and leaves
// Valid unchanged, so that a minus sign typed first does not flag the field.
double EditToReal(const std::string& text, bool& Valid, bool allowZero, bool allowNegative);
double TextToReal(const std::string& text, bool& Valid, bool allowZero, bool allowNegative);
std::int32_t EditToInteger(const std::string& text, bool& Valid, bool allowZero, bool allowNegative);
std::int32_t TextToInteger(const std::string& text, bool& Valid, bool allowZero, bool allowNegative);
std::int64_t TextToInt64(const std::string& text, bool& Valid, bool allowZero, bool allowNegative);
// The older reader: any real the number format reads (sign, exponent and
// surrounding blanks included); an empty text is not valid (0 returned); a
// value not above zero is not valid unless allowNotPositive.
double ReadEditReal(const std::string& text, bool& Valid, bool allowNotPositive);
// True when the text holds an acceptable real (as ReadEditReal); otherwise the
// previous text is put back and false returned.
bool ValidateEditReal(std::string& text, const std::string& previousText, bool allowNotPositive);

// The first mark that is not the locale's decimal separator ("," or ".")
// becomes the locale's.
void LocalizeDecimalSeparator(std::string& text);
// The first locale decimal separator becomes "." (numbers in text tables).
std::string DelocalizeDecimalSeparator(const std::string& text);
// Every character a digit, "-" or the locale separator (true for "").
bool IsRealText(const std::string& text);
// Every character a digit or "-" (true for "").
bool IsIntegerText(const std::string& text);

// Padding to at least `length` characters.
void PadLeft(std::string& text, int length);
void PadRight(std::string& text, int length);
void PadLeftChar(std::string& text, char character, int length);
std::string PadLeftCharStr(const std::string& text, char character, int length);

// Line feeds removed, carriage returns turned into blanks.
std::string LineBreaksToBlanks(const std::string& text);
// Line feeds removed, each carriage return replaced by `replacement`.
std::string ReplaceLineBreaks(const std::string& text, const std::string& replacement);
std::string RemoveBlanks(const std::string& text);
// The key under which names are compared: blanks and "-" removed, A-Z lowered.
std::string SimplifyForMatch(const std::string& text);
// SimplifyForMatch with "." also removed (pipe material and schedule names).
std::string SimplifyForMatchNoDots(const std::string& text);

}  // namespace corvane
