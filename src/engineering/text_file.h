#pragma once

// Line-oriented 8-bit text files (Windows-1252): the text tables of fittings,
// pipe sizes and fluids. Inside the program every line is UTF-8.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace corvane {

// How the bytes of a text file hold its characters: Windows-1252 for the
// files people exchange, UTF-8 (no byte-order mark) for per-user files that
// never leave the machine.
enum class TTextFileEncoding : std::uint8_t { Ansi, Utf8 };

// Reads the lines of a text file held in memory. A line ends at CR LF, LF or
// a lone CR; the last line needs no line break. A file that starts with the
// UTF-8 byte-order mark is read as UTF-8, whatever the encoding given.
class TTextFileReader {
 public:
  TTextFileReader() = default;
  explicit TTextFileReader(std::vector<std::uint8_t> bytes, TTextFileEncoding encoding = TTextFileEncoding::Ansi);
  explicit TTextFileReader(TTextFileEncoding encoding) : utf8_(encoding == TTextFileEncoding::Utf8) {}

  // Reads a whole file. False (and `error` set) when it cannot be read.
  bool Open(const std::filesystem::path& path, std::string* error = nullptr);

  bool Eof() const { return position_ >= bytes_.size(); }
  // The next line, without its line break. Raises EReadError at the end of
  // the file.
  std::string ReadLine();
  // How many lines have been read: after a ReadLine, the number of the line
  // it returned (1 is the file's first line), as an editor shows it.
  int LineNumber() const { return lineNumber_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
  int lineNumber_ = 0;
  bool utf8_ = false;
};

// A table file that did not read whole: rewriting it from what was read
// would lose the lines that were not, so it is kept as it stands until the
// user mends it. Line is the first line that could not be read (1 is the
// header line); 0 when the file could not be read at all.
struct TDamagedTable {
  std::filesystem::path File;
  int Line = 0;
};

// Why a damaged table is not written: "The file F cannot be changed until
// line N is mended or removed." (or, for a file that could not be read at
// all, "... until it can be read.").
std::string DamagedTableRefusal(const TDamagedTable& Table);

// Collects the lines of a text file and writes them in one go (each ended by
// CR LF), through a temporary file renamed over the old one.
class TTextFileWriter {
 public:
  TTextFileWriter() = default;
  explicit TTextFileWriter(TTextFileEncoding encoding) : encoding_(encoding) {}

  void WriteLine(const std::string& utf8);
  // The file's bytes so far.
  const std::string& Contents() const { return contents_; }
  bool SaveToFile(const std::filesystem::path& path, std::string* error = nullptr) const;

 private:
  TTextFileEncoding encoding_ = TTextFileEncoding::Ansi;
  std::string contents_;
};

}  // namespace corvane
