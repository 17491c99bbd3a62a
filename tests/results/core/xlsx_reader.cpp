/*
 * Pulls named parts out of a zip container and turns a workbook's XML into plain cells by
 * searching the text for tags, without an XML parser. ReadFirstSheet asks ReadZipPart for each
 * part in turn: the workbook for the sheet name, the shared strings, then the worksheet, whose
 * text cells index into those strings, so they must be loaded first. Each call opens and reads the
 * file afresh, and no state is kept between calls.
 */
#include "xlsx_reader.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace corvane::testing {
namespace {

// Little-endian: bytes 34 12 (hex) give 0x1234. The cast to an unsigned byte keeps values above
// 0x7F from sign-extending into the upper bits, and at() throws when the offset lies past the end.
std::uint32_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint8_t>(b.at(at)) | static_cast<std::uint8_t>(b.at(at + 1)) << 8;
}
std::uint32_t U32(const std::string& b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }

std::string Inflate(const std::string& data, std::size_t size) {
  std::string out(size, '\0');
  z_stream stream{};
  // Negative window bits select raw deflate, since zip entries carry no zlib header or checksum.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw std::runtime_error("inflateInit2");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = inflate(&stream, Z_FINISH);
  // Releases zlib's state before the result is checked, so the throw below does not leak it.
  inflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("inflate");
  return out;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    const std::size_t end = text.find(';', i);
    const std::string entity = text.substr(i + 1, end - i - 1);
    if (entity == "amp") out += '&';
    if (entity == "lt") out += '<';
    if (entity == "gt") out += '>';
    if (entity == "quot") out += '"';
    if (entity == "apos") out += '\'';
    i = end;
  }
  return out;
}

std::string Attribute(const std::string& element, const std::string& name) {
  // The leading space makes the whole attribute name match: "width" is not found inside
  // "customWidth".
  const std::string key = " " + name + "=\"";
  const std::size_t at = element.find(key);
  if (at == std::string::npos) return "";
  const std::size_t start = at + key.size();
  return Unescape(element.substr(start, element.find('"', start) - start));
}

// The text between the element's opening tag and its closing tag.
std::string Inner(const std::string& xml, std::size_t from, const std::string& tag, std::size_t* next = nullptr) {
  const std::size_t open = xml.find("<" + tag, from);
  if (open == std::string::npos) return "";
  const std::size_t start = xml.find('>', open) + 1;
  // A self-closing element has no closing tag to look for, so its text is empty and the search
  // resumes just after it.
  if (xml[start - 2] == '/') {
    if (next) *next = start;
    return "";
  }
  const std::size_t end = xml.find("</" + tag + ">", start);
  if (next) *next = end;
  return xml.substr(start, end - start);
}

// "AB12" -> (11, 27): row and column from 0.
std::pair<int, int> CellIndex(const std::string& reference) {
  int col = 0;
  std::size_t i = 0;
  // Letters are base-26 digits running from 1 to 26: "AB" gives 1, then 1 * 26 + 2 = 28, which is
  // column 27 from 0.
  for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i)
    col = col * 26 + (reference[i] - 'A' + 1);
  return {std::atoi(reference.c_str() + i) - 1, col - 1};
}

}  // namespace

std::string ReadZipPart(const std::filesystem::path& file, const std::string& part) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  const std::string zip((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The end-of-central-directory record sits at the end of the file, so the search runs backwards;
  // it gives the entry count and where the directory starts.
  const std::size_t eocd = zip.rfind(std::string("PK\x05\x06", 4));
  if (eocd == std::string::npos) throw std::runtime_error("not a zip file");
  const std::uint32_t entries = U16(zip, eocd + 10);
  std::size_t at = U32(zip, eocd + 16);
  for (std::uint32_t e = 0; e < entries; ++e) {
    const std::uint32_t method = U16(zip, at + 10);
    const std::uint32_t compressed = U32(zip, at + 20);
    const std::uint32_t size = U32(zip, at + 24);
    const std::uint32_t nameLength = U16(zip, at + 28);
    const std::uint32_t extra = U16(zip, at + 30);
    const std::uint32_t comment = U16(zip, at + 32);
    const std::uint32_t local = U32(zip, at + 42);
    const std::string name = zip.substr(at + 46, nameLength);
    if (name == part) {
      // The name and extra lengths are read again from the local header, because its extra field
      // can differ in length from the directory's. The sizes come from the directory, as a local
      // header may leave them zero.
      const std::size_t data = local + 30 + U16(zip, local + 26) + U16(zip, local + 28);
      const std::string bytes = zip.substr(data, compressed);
      if (method == 0) return bytes;
      if (method == 8) return Inflate(bytes, size);
      throw std::runtime_error("unknown compression");
    }
    // Directory records vary in length: a 15-character name with no extra field or comment moves
    // on 46 + 15 = 61 bytes.
    at += 46 + nameLength + extra + comment;
  }
  throw std::runtime_error("no part " + part);
}

TXlsxSheet ReadFirstSheet(const std::filesystem::path& file) {
  TXlsxSheet sheet;
  const std::string workbook = ReadZipPart(file, "xl/workbook.xml");
  // The trailing space keeps the enclosing "sheets" element from matching.
  const std::size_t sheetTag = workbook.find("<sheet ");
  sheet.Name = Attribute(workbook.substr(sheetTag, workbook.find('>', sheetTag) - sheetTag), "name");

  std::vector<std::string> shared;
  try {
    const std::string strings = ReadZipPart(file, "xl/sharedStrings.xml");
    std::size_t at = 0;
    while ((at = strings.find("<si>", at)) != std::string::npos) {
      std::size_t next = at;
      // Pushes one entry per si element, empty ones included, so that positions here equal the
      // indexes the cells hold.
      shared.push_back(Unescape(Inner(strings, at, "t", &next)));
      at = next;
    }
  } catch (const std::runtime_error&) {
    // A workbook without texts has no shared strings.
  }

  const std::string xml = ReadZipPart(file, "xl/worksheets/sheet1.xml");
  for (std::size_t at = xml.find("<col "); at != std::string::npos; at = xml.find("<col ", at + 1)) {
    const std::string element = xml.substr(at, xml.find('>', at) - at);
    const int min = std::atoi(Attribute(element, "min").c_str());
    const int max = std::atoi(Attribute(element, "max").c_str());
    // One col element covers an inclusive range counted from 1: min 2 and max 4 set keys 1, 2 and
    // 3.
    for (int col = min; col <= max; ++col) sheet.ColumnWidths[col - 1] = std::atof(Attribute(element, "width").c_str());
  }
  for (std::size_t at = xml.find("<c "); at != std::string::npos; at = xml.find("<c ", at + 1)) {
    const std::string element = xml.substr(at, xml.find('>', at) - at);
    TXlsxCell cell;
    const std::string type = Attribute(element, "t");
    const std::string value = Unescape(Inner(xml, at, "v"));
    // Type "s" holds an index into the shared strings, "str" its text directly, and "inlineStr"
    // its text in a t element. Anything else, a missing type included, is read as a number, with
    // its written digits kept in Text.
    if (type == "s") {
      cell.Text = shared.at(static_cast<std::size_t>(std::atoi(value.c_str())));
    } else if (type == "str" || type == "inlineStr") {
      cell.Text = type == "str" ? value : Unescape(Inner(xml, at, "t"));
    } else {
      cell.IsNumber = true;
      cell.Number = std::strtod(value.c_str(), nullptr);
      cell.Text = value;
    }
    sheet.Cells[CellIndex(Attribute(element, "r"))] = cell;
  }
  return sheet;
}

}  // namespace corvane::testing
