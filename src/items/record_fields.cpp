#include "items/record_fields.h"

#include <cmath>

namespace corvane {

double ReadFiniteReal(TBinaryReader& reader) {
  const double value = reader.ReadDouble();
  if (!std::isfinite(value)) throw EReadError();
  return value;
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

std::vector<std::string> TextToLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start));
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
  if (!text.empty() && (text.back() == '\r' || text.back() == '\n')) lines.emplace_back();
  return lines;
}

}  // namespace corvane
