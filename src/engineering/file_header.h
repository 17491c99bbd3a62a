#pragma once

// The small record that heads the system file and every text data table: the
// version of the software that wrote the file, a file name and a date.

#include <cstddef>
#include <string>

#include "engineering/binary_stream.h"
#include "engineering/errors.h"
#include "engineering/text_file.h"

namespace corvane {

CORVANE_DECLARE_ERROR_CLASS(EFileHeaderClass);

// A version text such as "8.16", with "." as decimal mark.
using TVersionReference = std::string;

class TFileHeader {
 public:
  static constexpr std::size_t kVersionCapacity = 24;
  static constexpr std::size_t kFilenameCapacity = 40;
  static constexpr std::size_t kFileDateCapacity = 16;
  // Each field a length byte followed by its full capacity.
  static constexpr std::size_t kRecordSize = 3 + kVersionCapacity + kFilenameCapacity + kFileDateCapacity;
  // Joins the fields of the text form.
  static constexpr const char* kTextSeparator = "~|~";

  TVersionReference VersionReference;
  std::string Filename;
  std::string FileDate;

  void Clear();
  // The version has its first locale decimal separator turned into "."; each
  // text is cut to its capacity.
  void SetData(const std::string& TheVersion, const std::string& TheFilename, const std::string& TheFileDate);

  // The 83-byte binary record.
  void Save(TBinaryWriter& TheFileStream) const;
  // Raises EReadError when the record is short or damaged; the header is then
  // left cleared.
  void Load(TBinaryReader& TheFileStream);

  // The text form: one line "version~|~file name~|~date".
  std::string TextLine() const;
  void SaveToText(TTextFileWriter& TheFile) const;
  // Raises EFileHeaderClass when the line does not hold the three fields, and
  // the reader's EReadError at the end of the file.
  void LoadFromText(TTextFileReader& TheFile);
  void LoadFromTextLine(const std::string& line);
};

}  // namespace corvane
