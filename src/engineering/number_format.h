#pragma once

#include <string>

namespace corvane {

// The program-wide number format: the decimal mark of the user's locale, set
// once at start-up (tests set it themselves).
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// What a table or panel shows for a value that is not known: one that is not
// a number or that overflowed on its way, never read as zero.
inline constexpr const char* kValueNotKnownText = "Not known";

// The one fixed-point formatter of displayed numbers: the value rounded to 15
// significant digits, then to `decimals` decimals with halves away from zero,
// no thousands separators, the locale's decimal mark. A value with more than
// 15 digits before the decimal mark is written in scientific form
// ("1.5E20"). A value that is not finite is written as kValueNotKnownText.
std::string FormatValue(int decimals, double value);

// A number as the text tables write it: FormatValue's text of a finite value.
// A value that is not finite has no text a table reads back (FormatValue
// shows it as kValueNotKnownText): it raises EGeneralError, so that a writer
// never puts it into a file.
std::string FormatTableValue(int decimals, double value);

}  // namespace corvane
