#pragma once

// Reads back what the tests wrote as .xlsx: the parts of the zip container,
// the first worksheet's name and its cells with their types.

#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace corvane::testing {

struct TXlsxCell {
  bool IsNumber = false;
  double Number = 0;
  std::string Text;
};

struct TXlsxSheet {
  std::string Name;
  // Keyed by (row, column), both from 0; cells not written are absent.
  std::map<std::pair<int, int>, TXlsxCell> Cells;
  // The width of each column that has one set, by column from 0.
  std::map<int, double> ColumnWidths;
};

// The named part of the zip file, inflated; throws std::runtime_error when the
// file or the part cannot be read.
std::string ReadZipPart(const std::filesystem::path& file, const std::string& part);

// The first worksheet of a workbook.
TXlsxSheet ReadFirstSheet(const std::filesystem::path& file);

}  // namespace corvane::testing
