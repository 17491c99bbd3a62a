#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/canvas.h"
#include "engineering/constants.h"

namespace corvane {

// The font style as the record's byte: bold, italic, underline and
// strike-out as bits 0 to 3.
std::uint8_t FontStyleBits(const TFontStyles& TheStyle);
// False, and the style left as it was, when a bit above 3 is set.
bool FontStylesFromBits(std::uint8_t TheBits, TFontStyles& TheStyle);

// The sizes in points the free text dialog lists, and the angles in degrees
// it takes (a typed angle is taken modulo 360, keeping its sign): a record
// holds them.
inline constexpr std::array<int, 14> kFreeTextSizes = {7, 8, 9, 10, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48};
inline constexpr std::int32_t kFreeTextAngleTurn = 360;

// A text annotation on the drawing: lines of text at a drawing position with a
// colour, font size, font style and rotation.
class TFreeText {
 public:
  // The record before 5.11 held the text as one 8-bit text of this capacity.
  static constexpr std::size_t kOldTextCapacity = 250;

  std::vector<std::string> TextStrings;
  std::int32_t x = 0;
  std::int32_t y = 0;
  TColor Color = 0;
  std::int32_t Size = 10;
  TFontStyles Style;
  std::int32_t Angle = 0;  // degrees
  // Editing state of the drawing, not stored.
  std::int32_t OrigX = 0;
  std::int32_t OrigY = 0;
  bool Selected = false;
  std::int32_t OrigAngle = 0;
  std::int32_t xEnd = 0;
  std::int32_t yEnd = 0;

  TFreeText() { Clear(); }

  void Clear();
  // Copies the text, position, look and editing state; the end point of a drag
  // becomes the copied position.
  void CopyFreeText(const TFreeText& FromFreeText);

  // Writes the current record: the text as UTF-16 (Int32 count of 16-bit
  // characters, every line followed by CR LF), then x, y, Color, Size, Style, Angle.
  void Save(TBinaryWriter& TheFileStream) const;
  // Reads the record of a file of version FileVersion; afterwards OrigAngle is
  // the angle read and the other editing fields keep their values. A size
  // outside the dialog's list's or an angle of a whole turn or more is
  // replaced (the size by a new text's, the angle by itself modulo 360) and
  // the reader's value notes say so. A short or damaged record raises
  // EReadError and leaves the free text cleared.
  void Load(TBinaryReader& TheFileStream, const std::string& FileVersion);
};

}  // namespace corvane
