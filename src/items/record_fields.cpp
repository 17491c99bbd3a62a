/*
 * Reads single fields of a binary record and keeps a load going where a bad value can be replaced.
 * A real that is not finite is refused, while a wrong unit code or an integer outside its range
 * gives way to a replacement and leaves a note on the reader. The integer readers end in WithinOr,
 * which makes the check and words the note; the place and offset readers only choose limits and
 * replacement. The remaining functions turn lists of lines into one text and back, with JoinLines
 * and JoinedTextToLines as a pair.
 */
#include "items/record_fields.h"

#include <algorithm>
#include <cmath>

#include "engineering/unit_display.h"
#include "items/drawing_extent.h"

namespace corvane {

double ReadFiniteReal(TBinaryReader& reader) {
  const double value = reader.ReadDouble();
  if (!std::isfinite(value)) throw EReadError();
  return value;
}

double ReadFiniteReal(TBinaryReader& reader, std::string_view field) {
  const double value = reader.ReadDouble(field);
  if (!std::isfinite(value)) reader.RefuseField("the " + std::string(field) + " is not a number.");
  return value;
}

// VolumeFlow leaves the switch, so it shares the last return with a value that matches no case.
TUnit DefaultFlowUnitOfType(TFlowType type) {
  switch (type) {
    case TFlowType::MassFlow:
      return unt_kg_sec;
    case TFlowType::GasFlow:
      return unt_SCMH;
    case TFlowType::VolumeFlow:
      break;
  }
  return unt_m3_sec;
}

TUnit ReadUnitByte(TBinaryReader& reader, std::string_view field, TUnitQuantity quantity, TUnit replacement) {
  return UnitOfQuantityOr(reader, reader.ReadByte(), field, quantity, replacement);
}

TUnit UnitOfQuantityOr(TBinaryReader& reader, std::uint8_t code, std::string_view field, TUnitQuantity quantity,
                       TUnit replacement) {
  // The code is tested before the cast, so no TUnit is made from a byte that names no unit of the
  // quantity.
  if (IsUnitOfQuantity(code, quantity)) return static_cast<TUnit>(code);
  reader.Note("the " + std::string(field) + " has the code " + std::to_string(code) + ", which is not a unit of " +
              UnitQuantityName(quantity) + "; " + GetUnitDisplayName(replacement) + " is used.");
  return replacement;
}

std::string ReplacedDisplayUnitsText(const std::vector<std::string>& lines) {
  std::string text = kReplacedDisplayUnitsNotice;
  for (const std::string& line : lines) text += line + "\r";
  return text;
}

namespace {

// A value outside First to Last gives the replacement, noted with what it
// lies beyond (", which its entry does not take (").
std::int32_t WithinOr(TBinaryReader& reader, std::int32_t value, std::string_view field, std::int32_t first,
                      std::int32_t last, std::int32_t replacement, const char* beyond) {
  // Both limits are inside the range: with 7 to 12, 12 is kept and 13 is replaced. The replacement
  // itself is not tested.
  if (value >= first && value <= last) return value;
  // `beyond` ends in the opening bracket that the text after `last` closes.
  reader.NoteValue("the " + std::string(field) + " is " + std::to_string(value) + beyond + std::to_string(first) +
                   " to " + std::to_string(last) + "); " + std::to_string(replacement) + " is used.");
  return replacement;
}

}  // namespace

std::int32_t IntegerTakenOr(TBinaryReader& reader, std::int32_t value, std::string_view field, std::int32_t first,
                            std::int32_t last, std::int32_t replacement) {
  return WithinOr(reader, value, field, first, last, replacement, ", which its entry does not take (");
}

std::int32_t DrawnIntegerOr(TBinaryReader& reader, std::int32_t value, std::string_view field, std::int32_t first,
                            std::int32_t last, std::int32_t replacement) {
  return WithinOr(reader, value, field, first, last, replacement, ", beyond what the drawing holds (");
}

std::int32_t ReadPlaceX(TBinaryReader& Reader, std::string_view Field) {
  const std::int32_t value = Reader.ReadInt32();
  // The clamped value is the nearest limit when the place lies outside, and equals the place
  // itself when it lies inside.
  return DrawnIntegerOr(Reader, value, Field, kSmallestPlaceX, kLargestPlaceX,
                        std::clamp(value, kSmallestPlaceX, kLargestPlaceX));
}

std::int32_t ReadPlaceY(TBinaryReader& Reader, std::string_view Field) {
  const std::int32_t value = Reader.ReadInt32();
  return DrawnIntegerOr(Reader, value, Field, kSmallestPlaceY, kLargestPlaceY,
                        std::clamp(value, kSmallestPlaceY, kLargestPlaceY));
}

std::int32_t ReadOffsetX(TBinaryReader& Reader, std::string_view Field, std::int32_t Replacement) {
  // The limits lie evenly about zero, as an offset may go to either side of the node.
  return DrawnIntegerOr(Reader, Reader.ReadInt32(), Field, -kLargestOffsetX, kLargestOffsetX, Replacement);
}

std::int32_t ReadOffsetY(TBinaryReader& Reader, std::string_view Field, std::int32_t Replacement) {
  return DrawnIntegerOr(Reader, Reader.ReadInt32(), Field, -kLargestOffsetY, kLargestOffsetY, Replacement);
}

std::string ReplacedValuesText(const std::vector<std::string>& lines) {
  // An empty list still gives the notice, so the caller has to look at the list to know whether
  // there is anything to show.
  std::string text = kReplacedValuesNotice;
  for (const std::string& line : lines) text += line + "\r";
  return text;
}

std::string LinesToText(const std::vector<std::string>& lines, const std::string& lineBreak) {
  std::string text;
  for (const std::string& line : lines) text += line + lineBreak;
  return text;
}

std::string JoinLines(const std::vector<std::string>& lines, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += separator;
    text += lines[i];
  }
  return text;
}

// `start` marks where the current line begins and moves past each break. "a", CR LF, CR, "b" gives
// "a", an empty line and "b".
std::vector<std::string> TextToLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
      // CR LF is taken as one break; LF CR counts as two and gives an empty line between them.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++i;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string> JoinedTextToLines(const std::string& text) {
  std::vector<std::string> lines = TextToLines(text);
  // TextToLines drops the empty line after a final break, so it is put back here: "a" CR LF gives
  // "a" and an empty line. A list of one empty line joins to an empty text and so comes back with
  // no lines.
  if (!text.empty() && (text.back() == '\r' || text.back() == '\n')) lines.emplace_back();
  return lines;
}

}  // namespace corvane
