// A report options file with a field the reader cannot take is refused
// naming the field: a code outside its enumeration, a column that no table
// has, a text longer than its field; and none is written.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/file_io.h"
#include "network/report_options.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using RefusedBytes = std::vector<std::uint8_t>;

// The current layout: the version (25 bytes), the all-gas flag, the company,
// project and engineer texts (41 bytes each), the cover-sheet switch, the
// title and subtitle, four switches, the orientation, then sixteen
// switches, twelve column lists of fifteen and the paper size.
constexpr std::size_t kCompanyAt = 25 + 1;
constexpr std::size_t kOrientationAt = kCompanyAt + 3 * 41 + 1 + 2 * 41 + 4;
constexpr std::size_t kFirstColumnsAt = kOrientationAt + 1 + 16;
constexpr std::size_t kColumnListBytes = 15 * 4;
constexpr std::size_t kPaperSizeAt = kFirstColumnsAt + 12 * kColumnListBytes;

RefusedBytes SavedReportOptions() {
  TReportOptions options;
  options.ClearPDFReportOptions(false);
  TBinaryWriter writer;
  options.SaveReportOptions(writer, false);
  return writer.Bytes();
}

struct TRefusedReportField {
  const char* what;
  std::size_t at;
  std::vector<std::uint8_t> bytes;
  const char* line;
};

std::ostream& operator<<(std::ostream& os, const TRefusedReportField& f) { return os << f.what; }

class RefusedReportOptionsField : public ::testing::TestWithParam<TRefusedReportField> {};

TEST_P(RefusedReportOptionsField, IsNamed) {
  const TRefusedReportField& row = GetParam();
  RefusedBytes bytes = SavedReportOptions();
  ASSERT_EQ(bytes.size(), kPaperSizeAt + 1);
  std::copy(row.bytes.begin(), row.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(row.at));
  testing::TTempFolder folder;
  const auto path = folder.Path() / "Damaged.cvnrep";
  ASSERT_TRUE(WriteFileAtomically(path, bytes));
  TReportOptions options;
  TPicture logo;
  testing::TScriptedPrompt prompt;
  std::string error;
  std::string refused;
  EXPECT_FALSE(LoadReportOptionsFile(path, options, false, TPaperSize::PaperSizeA3, logo, prompt, &error, &refused));
  EXPECT_EQ(refused, row.line);
  EXPECT_EQ(error, row.line);
  EXPECT_EQ(options, TReportOptions());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, RefusedReportOptionsField,
    ::testing::Values(
        TRefusedReportField{
            "paper size", kPaperSizeAt, {7}, "Report options: the paper size has the code 7, which is not valid."},
        TRefusedReportField{"paper size 255",
                            kPaperSizeAt,
                            {255},
                            "Report options: the paper size has the code 255, which is not valid."},
        TRefusedReportField{"page orientation",
                            kOrientationAt,
                            {3},
                            "Report options: the page orientation has the code 3, which is not valid."},
        TRefusedReportField{"page orientation 255",
                            kOrientationAt,
                            {255},
                            "Report options: the page orientation has the code 255, which is not valid."},
        TRefusedReportField{"fluid data column",
                            kFirstColumnsAt + 4,
                            {0xFE, 0xFF, 0xFF, 0xFF},
                            "Report options: the fluid data column 2 is -2; it must be -1 or more."},
        TRefusedReportField{"BPV column",
                            kFirstColumnsAt + 11 * kColumnListBytes,
                            {0x00, 0x00, 0x00, 0x80},
                            "Report options: the BPVs column 1 is -2147483648; it must be -1 or more."},
        TRefusedReportField{"company name",
                            kCompanyAt,
                            {41},
                            "Report options: the company name is 41 characters long; at most 40 are held."}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// No report options file is written that its reader would refuse: the save
// names the value and leaves the old file as it was.
TEST(ReportOptionsWriter, RefusesAColumnNoTableHasNamingIt) {
  testing::TTempFolder folder;
  const auto path = folder.Path() / "Kept.cvnrep";
  TReportOptions good;
  good.ClearPDFReportOptions(false);
  ASSERT_TRUE(SaveReportOptionsFile(path, good, false, TPicture()));
  RefusedBytes before;
  ASSERT_TRUE(ReadFileBytes(path, before));
  for (const std::int32_t column : {-2, -2147483647 - 1}) {
    TReportOptions options = good;
    options.pumpDataColumns[3] = column;
    std::string error;
    EXPECT_FALSE(SaveReportOptionsFile(path, options, false, TPicture(), &error));
    EXPECT_EQ(error,
              "The file would hold a value that cannot be read back, so nothing was written:\rReport options: "
              "the pump data column 4 is " +
                  std::to_string(column) + "; it must be -1 or more.");
  }
  RefusedBytes after;
  ASSERT_TRUE(ReadFileBytes(path, after));
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace corvane
