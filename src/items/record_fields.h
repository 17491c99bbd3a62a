#pragma once

// Small helpers shared by the item records: enumerations stored as one byte,
// checked against their range when read, and multi-line texts stored as one text.

#include <cstdint>
#include <string>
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

template <typename TEnum>
void WriteEnumByte(TBinaryWriter& writer, TEnum value) {
  writer.WriteByte(static_cast<std::uint8_t>(value));
}

// Reads a real; one that is not finite is a damaged record (EReadError).
double ReadFiniteReal(TBinaryReader& reader);

inline TUnit ReadUnitByte(TBinaryReader& reader) { return ReadEnumByte<TUnit>(reader, kUnitCount); }

inline TFlowType ReadFlowTypeByte(TBinaryReader& reader) { return ReadEnumByte<TFlowType>(reader, 3); }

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
