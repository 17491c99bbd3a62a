/*
 * Runs the poppler command-line tools through the shell and turns what they print into page text,
 * a page count or a page size. These readers quote the path, let one helper collect the standard
 * output, and return it whole or search it with a regular expression. Error output is discarded,
 * so a failed read shows as missing text; rendering to PNG goes by the exit status instead.
 */
#include "support/pdf_text.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <regex>

namespace corvane::testing {

namespace {

std::string Quoted(const std::filesystem::path& path) {
  std::string quoted = "'";
  for (char c : path.string()) {
    if (c == '\'') {
      // A single-quoted shell word cannot hold a single quote, so the word is closed, an escaped
      // quote added and the word reopened.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string Run(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer{};
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), got);
  pclose(pipe);
  return output;
}

}  // namespace

std::string PdfText(const std::filesystem::path& pdf, int page) {
  std::string command = "pdftotext -layout -enc UTF-8";
  if (page > 0) command += " -f " + std::to_string(page) + " -l " + std::to_string(page);
  return Run(command + " " + Quoted(pdf) + " - 2>/dev/null");
}

int PdfPageCount(const std::filesystem::path& pdf) {
  const std::string info = Run("pdfinfo " + Quoted(pdf) + " 2>/dev/null");
  std::smatch match;
  static const std::regex pages("Pages:\\s+(\\d+)");
  if (!std::regex_search(info, match, pages)) return 0;
  return std::stoi(match[1].str());
}

bool PdfPageSizeInches(const std::filesystem::path& pdf, double& Width, double& Height) {
  const std::string info = Run("pdfinfo " + Quoted(pdf) + " 2>/dev/null");
  std::smatch match;
  static const std::regex size("Page size:\\s+([0-9.]+) x ([0-9.]+) pts");
  // Without a match, Width and Height keep the caller's values.
  if (!std::regex_search(info, match, size)) return false;
  // A point is 1/72 inch: 612 x 792 pts gives 8.5 by 11.
  Width = std::stod(match[1].str()) / 72;
  Height = std::stod(match[2].str()) / 72;
  return true;
}

bool PdfPageToPng(const std::filesystem::path& pdf, int page, int dpi, const std::filesystem::path& pngBase) {
  const std::string command = "pdftoppm -png -singlefile -r " + std::to_string(dpi) + " -f " + std::to_string(page) +
                              " -l " + std::to_string(page) + " " + Quoted(pdf) + " " + Quoted(pngBase) +
                              " 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

}  // namespace corvane::testing
