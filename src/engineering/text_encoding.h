#pragma once

#include <cstddef>
#include <string>

namespace corvane {

// Text inside the program is UTF-8; 8-bit text in files and tables is
// Windows-1252. Characters without a Windows-1252 form become '?'; bytes that
// are not valid UTF-8 are taken as Windows-1252 characters.
std::string Utf8ToAnsi(const std::string& utf8);
std::string AnsiToUtf8(const std::string& ansi);

// The number of characters the text has in its 8-bit form.
std::size_t AnsiLength(const std::string& utf8);

// Cuts a text to its first `capacity` characters (counted in the 8-bit form).
std::string CutToCapacity(const std::string& utf8, std::size_t capacity);

// The rule of every text the files keep in their 8-bit form, for the fields
// that type one: a character without a Windows-1252 form is refused where it
// is typed, and the text is cut at its capacity there.
// The first character of a text that has no Windows-1252 form; 0 when every
// character has one.
char32_t FirstCharacterWithoutAnsiForm(const std::string& utf8);
bool HasAnsiForm(const std::string& utf8);
// What a field says when it refuses such a character.
std::string CharacterWithoutAnsiFormText(char32_t character);
// A text of lines (broken by CR LF, CR or LF) cut so that its form in the
// files, its lines joined by CR LF, holds at most `capacity` characters: a
// line break counts two characters, and none is left cut in half.
std::string CutLinesToCapacity(const std::string& utf8, std::size_t capacity);

// The characters of a text, one code point each (invalid bytes read as
// Windows-1252), and back.
std::u32string Utf8ToCodePoints(const std::string& utf8);
std::string CodePointsToUtf8(const std::u32string& codePoints);
// The text as valid UTF-8: valid sequences kept, other bytes read as
// Windows-1252 characters.
std::string ValidUtf8(const std::string& bytes);
// The bytes of the UTF-8 character that begins at bytes[i] (1 to 4); 0 when
// the byte there begins none (a byte that is no part of a valid sequence).
std::size_t Utf8CharacterLength(const std::string& bytes, std::size_t i);

// What EscapedName writes as escapes besides the control characters.
struct TNameEscapes {
  bool Backslashes = true;   // a backslash as \\, so that the text reads back
  bool BytesNotUtf8 = true;  // a byte that is no part of a UTF-8 character
};
// A name on one line, readable: a line feed, carriage return and tab as \n,
// \r and \t, every other control character as \ and three octal digits;
// as Escapes says, a backslash as \\ and a byte that is no part of a UTF-8
// character as \ and three octal digits; every other byte as it is.
std::string EscapedName(const std::string& Name, const TNameEscapes& Escapes = {});

}  // namespace corvane
