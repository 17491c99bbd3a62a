#pragma once

// Small helpers shared by the item records: enumerations stored as one byte,
// checked against their range when read, and multi-line texts stored as one text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/errors.h"
#include "engineering/units.h"

namespace corvane {

// Reads a one-byte enumeration of `count` values; a byte outside the range is
// a damaged record (EReadError).
template <typename TEnum>
TEnum ReadEnumByte(TBinaryReader& reader, int count) {
  const std::uint8_t value = reader.ReadByte();
  if (value >= count) throw EReadError();
  return static_cast<TEnum>(value);
}

// The same for a named field: a byte outside the range is refused naming the
// field ("the pump type has the code 7, which is not valid.").
template <typename TEnum>
TEnum ReadEnumByte(TBinaryReader& reader, int count, std::string_view field) {
  const std::uint8_t value = reader.ReadByte();
  if (value >= count) reader.RefuseCode(field, value);
  return static_cast<TEnum>(value);
}

template <typename TEnum>
void WriteEnumByte(TBinaryWriter& writer, TEnum value) {
  writer.WriteByte(static_cast<std::uint8_t>(value));
}

// How the texts that refuse a record name its notes.
inline constexpr const char* kNotesTextField = "text of the notes";

// Reads a real; one that is not finite is a damaged record (EReadError).
double ReadFiniteReal(TBinaryReader& reader);
// The same for a named field, refused naming it.
double ReadFiniteReal(TBinaryReader& reader, std::string_view field);

inline TFlowType ReadFlowTypeByte(TBinaryReader& reader, std::string_view field) {
  return ReadEnumByte<TFlowType>(reader, 3, field);
}

// The unit a flow of the kind is shown in by default: m³/sec, kg/sec or SCMH.
TUnit DefaultFlowUnitOfType(TFlowType type);

// A display unit as the record holds it. A code that is not one of the
// quantity's units (another quantity's unit, or no unit at all) gives the
// replacement, and the reader's notes say so: the values the unit shows are
// held in base units, so the record loses nothing.
TUnit ReadUnitByte(TBinaryReader& reader, std::string_view field, TUnitQuantity quantity, TUnit replacement);
// The same for a code read before the replacement was known.
TUnit UnitOfQuantityOr(TBinaryReader& reader, std::uint8_t code, std::string_view field, TUnitQuantity quantity,
                       TUnit replacement);

// The box that lists the display units a file's records replaced, one line
// per unit after the notice, each naming the record and the field.
inline constexpr const char* kReplacedDisplayUnitsNotice =
    "Display units that the file holds are not units of their quantity and have been replaced. The values they "
    "show are held in base units and are unchanged.\r\r";
std::string ReplacedDisplayUnitsText(const std::vector<std::string>& lines);

// An integer of a drawing or display setting as the record holds it: one
// outside First to Last (what its entry takes) gives the replacement, and
// the reader's value notes say so ("the text size is 99, which its entry
// does not take (7 to 12); 7 is used.").
std::int32_t IntegerTakenOr(TBinaryReader& reader, std::int32_t value, std::string_view field, std::int32_t first,
                            std::int32_t last, std::int32_t replacement);

// The same for a place, offset or size drawn: one outside First to Last
// (what the drawing holds) gives the replacement, and the reader's value
// notes say so ("the label x offset is 2147483647, beyond what the drawing
// holds (-25260 to 25260); 0 is used.").
std::int32_t DrawnIntegerOr(TBinaryReader& reader, std::int32_t value, std::string_view field, std::int32_t first,
                            std::int32_t last, std::int32_t replacement);

// A place as the record holds it (the limits of items/drawing_extent.h);
// one beyond what the drawing holds is replaced by the nearest limit, and
// the reader's value notes say so.
std::int32_t ReadPlaceX(TBinaryReader& Reader, std::string_view Field);
std::int32_t ReadPlaceY(TBinaryReader& Reader, std::string_view Field);
// An offset from a node as the record holds it; one beyond what the drawing
// holds is replaced by `Replacement`, and the reader's value notes say so.
std::int32_t ReadOffsetX(TBinaryReader& Reader, std::string_view Field, std::int32_t Replacement);
std::int32_t ReadOffsetY(TBinaryReader& Reader, std::string_view Field, std::int32_t Replacement);

// The box that lists the values a file's records held beyond what their
// entries take, each replaced, one line per value after the notice, each
// naming the record and the field.
inline constexpr const char* kReplacedValuesNotice =
    "Values that the file holds are beyond what their entries take and have been replaced.\r\r";
std::string ReplacedValuesText(const std::vector<std::string>& lines);

// A list of lines as one text, as a string list gives it: every line followed
// by `lineBreak`.
std::string LinesToText(const std::vector<std::string>& lines, const std::string& lineBreak = "\r\n");

// The lines joined by `separator` (no break after the last one).
std::string JoinLines(const std::vector<std::string>& lines, const std::string& separator = "\r\n");

// Splits a text into lines at CR LF, CR or LF; a break at the very end adds no
// empty line, and an empty text has no lines.
std::vector<std::string> TextToLines(const std::string& text);

// The lines of a text that JoinLines made: split at CR LF, CR or LF, a break
// at the very end giving a last, empty line, so that notes ending in blank
// lines keep them through a save and a load; an empty text has no lines.
std::vector<std::string> JoinedTextToLines(const std::string& text);

}  // namespace corvane
