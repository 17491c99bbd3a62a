/*
 * Converts text between UTF-8 and Windows-1252 and answers questions that depend on both, such as
 * where to cut a text so that its 8-bit form fits. All decoding of UTF-8 goes through
 * NextCodePoint, which moves an index past one character, so lengths, cuts and conversions agree
 * on where characters begin and how bad bytes read. AppendUtf8 is the way back. The functions
 * share no state besides a constant table.
 */
#include "text_encoding.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace corvane {
namespace {

// Unicode code points of the Windows-1252 bytes 0x80 to 0x9F (0 where undefined).
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t AnsiToCodePoint(unsigned char c) {
  if (c >= 0x80 && c <= 0x9F) {
    const char32_t mapped = kHighControls[c - 0x80];
    // An undefined byte stands for the control with its own number, so 0x81 becomes U+0081.
    // CodePointToAnsi turns it back, and every byte survives the trip to UTF-8 and home.
    return mapped != 0 ? mapped : c;
  }
  return c;
}

unsigned char CodePointToAnsi(char32_t cp) {
  // Answering below 0x80 first matters: code point 0 would otherwise match a zero that marks an
  // undefined table entry and come out as 0x81.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<unsigned char>(0x80 + i);
  }
  // The undefined bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D pass through as C1 controls.
  if (cp == 0x81 || cp == 0x8D || cp == 0x8F || cp == 0x90 || cp == 0x9D) return static_cast<unsigned char>(cp);
  return '?';
}

// Decodes one character at s[i]; advances i. An invalid sequence yields the
// byte itself, read as Windows-1252.
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++i;
    return AnsiToCodePoint(b0);
  }
  // The last continuation byte would lie at i + extra, so that index must be inside the text. A
  // lone 0xC3 at the end reads as U+00C3.
  if (i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return AnsiToCodePoint(b0);
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh. The
    // bytes E9 61 62 thus read as é, a, b.
    if ((b & 0xC0) != 0x80) {
      ++i;
      return AnsiToCodePoint(b0);
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Forms longer than needed, such as C0 80 for 0, are refused. Each accepted character therefore
  // has one encoding, and AppendUtf8 reproduces its bytes exactly.
  const bool overlong = (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return AnsiToCodePoint(b0);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Expects what NextCodePoint yields: at most 0x10FFFF and no surrogate. The lead byte takes the
// top bits and each further byte six more, so U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string Utf8ToAnsi(const std::string& utf8) {
  std::string out;
  // Each step reads at least one byte and writes exactly one, so the input size is room enough.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) out.push_back(static_cast<char>(CodePointToAnsi(NextCodePoint(utf8, i))));
  return out;
}

std::string AnsiToUtf8(const std::string& ansi) {
  std::string out;
  out.reserve(ansi.size());
  for (const char c : ansi) AppendUtf8(out, AnsiToCodePoint(static_cast<unsigned char>(c)));
  return out;
}

std::size_t AnsiLength(const std::string& utf8) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++count) NextCodePoint(utf8, i);
  return count;
}

std::string CutToCapacity(const std::string& utf8, std::size_t capacity) {
  // The result is the original bytes up to a character boundary, bad ones included. For "a€b" and
  // capacity 2 the index goes 0, 1, 4, and four bytes remain.
  std::size_t i = 0;
  for (std::size_t count = 0; i < utf8.size() && count < capacity; ++count) NextCodePoint(utf8, i);
  return utf8.substr(0, i);
}

char32_t FirstCharacterWithoutAnsiForm(const std::string& utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextCodePoint(utf8, i);
    // CodePointToAnsi answers '?' both for a real question mark and for a character it cannot map,
    // so the real one is ruled out first.
    if (cp != U'?' && CodePointToAnsi(cp) == '?') return cp;
  }
  return 0;
}

bool HasAnsiForm(const std::string& utf8) { return FirstCharacterWithoutAnsiForm(utf8) == 0; }

std::string CharacterWithoutAnsiFormText(char32_t character) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  std::string shown;
  AppendUtf8(shown, character);
  return "The character \"" + shown + "\" (" + code +
         ") cannot be entered: the files keep their texts in the Windows-1252 character set, which does not "
         "hold it.\r\rThe text stays as it was.";
}

std::string CutLinesToCapacity(const std::string& utf8, std::size_t capacity) {
  std::size_t i = 0;
  std::size_t count = 0;
  while (i < utf8.size()) {
    std::size_t next = i;
    const char32_t cp = NextCodePoint(utf8, next);
    std::size_t width = 1;
    if (cp == U'\r' || cp == U'\n') {
      width = 2;
      // CR LF is stepped over as one break, so it is kept or dropped whole.
      if (cp == U'\r' && next < utf8.size() && utf8[next] == '\n') ++next;
    }
    // With capacity 3, "ab", LF, "cd" stops after "ab", because the break would bring the count to
    // 4. The index moves on only after this test.
    if (count + width > capacity) break;
    count += width;
    i = next;
  }
  return utf8.substr(0, i);
}

std::u32string Utf8ToCodePoints(const std::string& utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) out.push_back(NextCodePoint(utf8, i));
  return out;
}

std::string CodePointsToUtf8(const std::u32string& codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (const char32_t cp : codePoints) AppendUtf8(out, cp);
  return out;
}

std::string ValidUtf8(const std::string& bytes) { return CodePointsToUtf8(Utf8ToCodePoints(bytes)); }

std::size_t Utf8CharacterLength(const std::string& bytes, std::size_t i) {
  if (i >= bytes.size()) return 0;
  std::size_t next = i;
  NextCodePoint(bytes, next);
  const std::size_t length = next - i;
  // NextCodePoint moves one byte for ASCII and for an invalid byte alike; the high bit tells them
  // apart.
  return length == 1 && static_cast<unsigned char>(bytes[i]) >= 0x80 ? 0 : length;
}

std::string EscapedName(const std::string& Name, const TNameEscapes& Escapes) {
  std::string text;
  text.reserve(Name.size());
  for (std::size_t i = 0; i < Name.size();) {
    const auto byte = static_cast<unsigned char>(Name[i]);
    std::size_t length = Utf8CharacterLength(Name, i);
    // Counting the bad byte as a one-byte character sends it to the plain copy below.
    if (length == 0 && !Escapes.BytesNotUtf8) length = 1;
    const bool control = byte < 0x20 || byte == 0x7F;
    if (length > 1 || (length == 1 && !control && (byte != '\\' || !Escapes.Backslashes))) {
      text.append(Name, i, length);
      i += length;
      continue;
    }
    if (byte == '\\') {
      text += "\\\\";
    } else if (byte == '\n') {
      text += "\\n";
    } else if (byte == '\r') {
      text += "\\r";
    } else if (byte == '\t') {
      text += "\\t";
    } else {
      text += '\\';
      // Three octal digits cover any byte: 0x1B gives 033 and 0xFF gives 377.
      for (const int shift : {6, 3, 0}) text += static_cast<char>('0' + ((byte >> shift) & 7));
    }
    ++i;
  }
  return text;
}

}  // namespace corvane
