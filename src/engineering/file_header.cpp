/*
 * Fills the header from given values, from the binary record or from one line of text, and writes
 * it back in both forms. The binary form relies on field order and fixed capacities, the text form
 * on the separator. Both ways of loading take the record apart before storing any field.
 */
#include "file_header.h"

#include "input_validation.h"
#include "text_encoding.h"

namespace corvane {
namespace {

constexpr const char* kLoadFromTextFailed = "TFileHeader.LoadFromText Failed";

}  // namespace

void TFileHeader::Clear() {
  VersionReference.clear();
  Filename.clear();
  FileDate.clear();
}

void TFileHeader::SetData(const std::string& TheVersion, const std::string& TheFilename,
                          const std::string& TheFileDate) {
  // The separator is replaced before the cut, and only in the version; the other texts keep
  // theirs.
  VersionReference = CutToCapacity(DelocalizeDecimalSeparator(TheVersion), kVersionCapacity);
  Filename = CutToCapacity(TheFilename, kFilenameCapacity);
  FileDate = CutToCapacity(TheFileDate, kFileDateCapacity);
}

void TFileHeader::Save(TBinaryWriter& TheFileStream) const {
  TheFileStream.WriteShortString(VersionReference, kVersionCapacity);
  TheFileStream.WriteShortString(Filename, kFilenameCapacity);
  TheFileStream.WriteShortString(FileDate, kFileDateCapacity);
}

void TFileHeader::Load(TBinaryReader& TheFileStream) {
  Clear();
  // Read in the order Save writes, since the record carries no field names. The locals hold the
  // texts until all three reads succeed, so a throw midway leaves the fields empty, not half
  // filled.
  TVersionReference version = TheFileStream.ReadShortString(kVersionCapacity, "version");
  std::string filename = TheFileStream.ReadShortString(kFilenameCapacity, "file name");
  std::string fileDate = TheFileStream.ReadShortString(kFileDateCapacity, "file date");
  VersionReference = std::move(version);
  Filename = std::move(filename);
  FileDate = std::move(fileDate);
}

std::string TFileHeader::TextLine() const {
  return VersionReference + kTextSeparator + Filename + kTextSeparator + FileDate;
}

void TFileHeader::SaveToText(TTextFileWriter& TheFile) const { TheFile.WriteLine(TextLine()); }

void TFileHeader::LoadFromText(TTextFileReader& TheFile) { LoadFromTextLine(TheFile.ReadLine()); }

void TFileHeader::LoadFromTextLine(const std::string& line) {
  const std::string separator = kTextSeparator;
  const std::size_t first = line.find(separator);
  // Both checks come before the first assignment, so a refused line leaves the old values in
  // place, unlike Load.
  if (first == std::string::npos) throw EFileHeaderClass(kLoadFromTextFailed);
  const std::size_t second = line.find(separator, first + separator.size());
  if (second == std::string::npos) throw EFileHeaderClass(kLoadFromTextFailed);
  VersionReference = CutToCapacity(line.substr(0, first), kVersionCapacity);
  // For "8.16~|~net~|~x", first is 4 and second 10: the name starts at 4 + 3 = 7 and has 10 - 4 -
  // 3 = 3 characters.
  Filename = CutToCapacity(line.substr(first + separator.size(), second - first - separator.size()), kFilenameCapacity);
  // Takes the whole rest of the line, any further separator included.
  FileDate = CutToCapacity(line.substr(second + separator.size()), kFileDateCapacity);
}

}  // namespace corvane
