/*
 * Turns file bytes into UTF-8 lines and UTF-8 lines back into file bytes, converting one line at a
 * time. The reader holds the whole file and walks one position through it; the writer gathers
 * bytes in memory until they are saved.
 */
#include "text_file.h"

#include <span>

#include "errors.h"
#include "file_io.h"
#include "text_encoding.h"

namespace corvane {

TTextFileReader::TTextFileReader(std::vector<std::uint8_t> bytes, TTextFileEncoding encoding)
    : bytes_(std::move(bytes)), utf8_(encoding == TTextFileEncoding::Utf8) {
  if (bytes_.size() >= 3 && bytes_[0] == 0xEF && bytes_[1] == 0xBB && bytes_[2] == 0xBF) {
    utf8_ = true;
    position_ = 3;
  }
}

bool TTextFileReader::Open(const std::filesystem::path& path, std::string* error) {
  std::vector<std::uint8_t> bytes;
  // A failed read leaves the reader as it was. A successful one replaces it whole, which also
  // restarts the position and the line count.
  if (!ReadFileBytes(path, bytes, error)) return false;
  *this = TTextFileReader(std::move(bytes), utf8_ ? TTextFileEncoding::Utf8 : TTextFileEncoding::Ansi);
  return true;
}

std::string TTextFileReader::ReadLine() {
  if (Eof()) throw EReadError("Read beyond end of file");
  const std::size_t start = position_;
  std::size_t end = start;
  while (end < bytes_.size() && bytes_[end] != '\r' && bytes_[end] != '\n') ++end;
  position_ = end;
  if (end < bytes_.size()) {
    // After a final CR LF the position equals the size, so no extra empty line follows.
    const bool crlf = bytes_[end] == '\r' && end + 1 < bytes_.size() && bytes_[end + 1] == '\n';
    position_ = end + (crlf ? 2 : 1);
  }
  ++lineNumber_;
  const std::string raw(reinterpret_cast<const char*>(bytes_.data() + start), end - start);
  return utf8_ ? ValidUtf8(raw) : AnsiToUtf8(raw);
}

// A line break inside the text is not removed and would start another line in the file.
void TTextFileWriter::WriteLine(const std::string& utf8) {
  contents_ += encoding_ == TTextFileEncoding::Utf8 ? ValidUtf8(utf8) : Utf8ToAnsi(utf8);
  contents_ += "\r\n";
}

bool TTextFileWriter::SaveToFile(const std::filesystem::path& path, std::string* error) const {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(contents_.data()), contents_.size());
  return WriteFileAtomically(path, bytes, error);
}

std::string DamagedTableRefusal(const TDamagedTable& Table) {
  const std::string until =
      Table.Line > 0 ? "line " + std::to_string(Table.Line) + " is mended or removed." : std::string("it can be read.");
  return "The file " + Table.File.string() + " cannot be changed until " + until;
}

}  // namespace corvane
