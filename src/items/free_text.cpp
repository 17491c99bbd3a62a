/*
 * Keeps the text annotations of a drawing and moves them to and from a binary stream. In memory
 * the text is lines treated as UTF-8; Save joins them and writes UTF-16 units, while Load turns
 * the units back into UTF-8 or, for files before 5.11, reads one short text. The converters have
 * no failure result: input that forms no character is replaced by one that does. Load works on a
 * copy and assigns it at the end, refusing some bad values and replacing others.
 */
#include "items/free_text.h"

#include "engineering/errors.h"
#include "engineering/text_encoding.h"
#include "engineering/version.h"
#include "items/record_fields.h"

namespace corvane {

namespace {

// The version from which the text is stored as UTF-16.
const char* const kUnicodeTextVersion = "5.11";

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The size of the code point picks one to four bytes: U+20AC falls in the third range and gives E2
// 82 AC. The caller must pass no surrogate and nothing above 0x10FFFF, since neither is tested
// here.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes the character at text[i] and advances i; a byte that does not start
// a valid UTF-8 sequence is taken as a Windows-1252 character, as everywhere
// else in the program.
char32_t NextCodePoint(const std::string& text, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  int extra = 0;
  char32_t cp = b0;
  // The smallest code point that needs a sequence of this length. It rejects overlong forms: C0 80
  // decodes to 0, which is below 0x80.
  char32_t minimum = 0;
  if (b0 >= 0xC0 && b0 < 0xE0) {
    extra = 1;
    cp = b0 & 0x1F;
    minimum = 0x80;
  } else if (b0 >= 0xE0 && b0 < 0xF0) {
    extra = 2;
    cp = b0 & 0x0F;
    minimum = 0x800;
  } else if (b0 >= 0xF0 && b0 < 0xF8) {
    extra = 3;
    cp = b0 & 0x07;
    minimum = 0x10000;
  }
  // Bytes 80 to BF and F8 to FF cannot start a sequence; they leave extra at 0 and so are invalid
  // from the outset.
  bool valid = b0 < 0x80 || extra > 0;
  // The last continuation byte sits at i + extra, so that index must lie inside the text. A
  // sequence cut off by the end goes to the invalid branch.
  if (extra > 0 && i + static_cast<std::size_t>(extra) < text.size()) {
    for (int k = 1; k <= extra && valid; ++k) {
      const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0) != 0x80) valid = false;
      cp = (cp << 6) | (b & 0x3F);
    }
    valid = valid && cp >= minimum && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
  } else if (extra > 0) {
    valid = false;
  }
  if (!valid) {
    // Only the first byte is consumed, so the bytes after it are decoded afresh. E9 followed by a
    // space gives é and then the space.
    ++i;
    std::string single = AnsiToUtf8(std::string(1, static_cast<char>(b0)));
    std::size_t j = 0;
    // The converted byte is decoded by the same function; the recursion ends after one level as
    // long as AnsiToUtf8 returns valid UTF-8.
    return single.empty() ? kReplacementCharacter : NextCodePoint(single, j);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

std::u16string Utf8ToUtf16(const std::string& text) {
  std::u16string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t cp = NextCodePoint(text, i);
    if (cp >= 0x10000) {
      // Subtracting 0x10000 leaves 20 bits, ten for each surrogate: U+1F600 becomes D83D DE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

// An unpaired surrogate becomes the replacement character.
std::string Utf16ToUtf8(const std::u16string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // The bound is tested before the next unit is read. A high surrogate without a low one after
    // it is replaced alone, and the next unit is then judged by itself.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      const char32_t cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      AppendUtf8(out, cp);
      ++i;
    } else if (unit >= 0xD800 && unit < 0xE000) {
      AppendUtf8(out, kReplacementCharacter);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace

std::uint8_t FontStyleBits(const TFontStyles& TheStyle) {
  // Bold with underline gives 1 | 4 = 5. FontStylesFromBits takes the same bits apart, so the two
  // must change together.
  return static_cast<std::uint8_t>((TheStyle.Bold ? 1 : 0) | (TheStyle.Italic ? 2 : 0) | (TheStyle.Underline ? 4 : 0) |
                                   (TheStyle.StrikeOut ? 8 : 0));
}

bool FontStylesFromBits(std::uint8_t TheBits, TFontStyles& TheStyle) {
  if ((TheBits & ~0x0F) != 0) return false;
  TheStyle = TFontStyles{.Bold = (TheBits & 1) != 0,
                         .Italic = (TheBits & 2) != 0,
                         .Underline = (TheBits & 4) != 0,
                         .StrikeOut = (TheBits & 8) != 0};
  return true;
}

void TFreeText::Clear() {
  TextStrings.clear();
  x = 0;
  y = 0;
  Color = 0;
  // Load also uses this value, through a new TFreeText, in place of a size it cannot take.
  Size = 10;
  Style = TFontStyles{};
  Angle = 0;
  OrigX = 0;
  OrigY = 0;
  Selected = false;
  OrigAngle = 0;
  xEnd = 0;
  yEnd = 0;
}

void TFreeText::CopyFreeText(const TFreeText& FromFreeText) {
  *this = FromFreeText;
  // Must follow the assignment, which brings the source's own end point along.
  xEnd = FromFreeText.x;
  yEnd = FromFreeText.y;
}

void TFreeText::Save(TBinaryWriter& TheFileStream) const {
  const std::u16string text = Utf8ToUtf16(LinesToText(TextStrings));
  // Counts 16-bit units, not characters or bytes: U+1F600 counts as 2 and takes four bytes.
  TheFileStream.WriteInt32(static_cast<std::int32_t>(text.size()));
  for (const char16_t unit : text) {
    // Low byte first, so U+20AC is stored as AC 20; Load puts the units together in the same
    // order.
    TheFileStream.WriteByte(static_cast<std::uint8_t>(unit & 0xFF));
    TheFileStream.WriteByte(static_cast<std::uint8_t>(unit >> 8));
  }
  TheFileStream.WriteInt32(x);
  TheFileStream.WriteInt32(y);
  TheFileStream.WriteInt32(static_cast<std::int32_t>(Color));
  TheFileStream.WriteInt32(Size);
  TheFileStream.WriteByte(FontStyleBits(Style));
  TheFileStream.WriteInt32(Angle);
}

void TFreeText::Load(TBinaryReader& TheFileStream, const std::string& FileVersion) {
  // Starts from this text and not from a cleared one, so the editing fields the record lacks carry
  // over.
  TFreeText read = *this;
  try {
    std::string text;
    if (versionAtLeast(FileVersion, kUnicodeTextVersion)) {
      const std::int32_t n = TheFileStream.ReadInt32();
      if (n < 0) TheFileStream.RefuseField("the text is " + std::to_string(n) + " characters long, which cannot be.");
      // Bounds the allocation below by what the file can hold: with 100 bytes left, 50 units is
      // the limit. Halving the remainder avoids doubling n, which could overflow.
      if (static_cast<std::size_t>(n) > TheFileStream.Remaining() / 2) {
        TheFileStream.RefuseField("the text is " + std::to_string(n) + " characters long, more than the file holds.");
      }
      const auto count = static_cast<std::size_t>(n);
      std::u16string units(count, u'\0');
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t low = TheFileStream.ReadByte();
        const std::uint8_t high = TheFileStream.ReadByte();
        units[i] = static_cast<char16_t>(low | (high << 8));
      }
      text = Utf16ToUtf8(units);
    } else {
      text = TheFileStream.ReadShortString(kOldTextCapacity, "text");
    }
    read.TextStrings = TextToLines(text);
    read.x = ReadPlaceX(TheFileStream, "x position");
    read.y = ReadPlaceY(TheFileStream, "y position");
    read.Color = static_cast<TColor>(TheFileStream.ReadInt32());
    // The ends of the size list are the limits, not its entries: 11 lies within 7 to 48, while 60
    // is replaced by 10.
    read.Size = IntegerTakenOr(TheFileStream, TheFileStream.ReadInt32(), "size", kFreeTextSizes.front(),
                               kFreeTextSizes.back(), TFreeText().Size);
    const std::uint8_t style = TheFileStream.ReadByte();
    if (!FontStylesFromBits(style, read.Style)) TheFileStream.RefuseCode("font style", style);
    const std::int32_t angle = TheFileStream.ReadInt32();
    // The remainder keeps the sign of the angle: 450 becomes 90 and -450 becomes -90, while -359
    // to 359 pass unchanged.
    read.Angle = IntegerTakenOr(TheFileStream, angle, "angle", 1 - kFreeTextAngleTurn, kFreeTextAngleTurn - 1,
                                angle % kFreeTextAngleTurn);
  } catch (const EReadError&) {
    Clear();
    throw;
  }
  read.OrigAngle = read.Angle;
  *this = std::move(read);
}

}  // namespace corvane
