#include "mainwindow/pdf_table_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/pdf_text.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// The fixed row height the report sets up for A4 portrait.
double PdfTableSettingsRowHeightA4() {
  TPdfDocument doc;
  doc.Page.PageWidth = 8.27;
  doc.Page.PageHeight = 11.7;
  PDFSetTableSettings(doc, TPaperSize::PaperSizeA4);
  return doc.TableSettings.RowHeight;
}

TReportDataColumns Columns(std::initializer_list<int> chosen) {
  TReportDataColumns columns;
  columns.fill(-1);
  int i = 0;
  for (int c : chosen) columns[static_cast<std::size_t>(i++)] = c;
  return columns;
}

// Two title rows, then `rows` data rows of `cols` columns.
TStringGrid Grid(int cols, int rows) {
  TStringGrid grid(cols, rows + 2);
  for (int c = 0; c < cols; ++c) {
    grid.Cells(c, 0) = "Title " + std::to_string(c);
    grid.Cells(c, 1) = "(unit)";
    for (int r = 0; r < rows; ++r) grid.Cells(c, r + 2) = std::to_string(r) + "." + std::to_string(c);
  }
  return grid;
}

struct TCounts {
  int Titles = 0;
  int Cells = 0;
  int Pages = 0;
};

TCounts Write(const TStringGrid& grid, const TReportDataColumns& columns, int titleRows = 2,
              TPdfDocument* out = nullptr) {
  TPdfDocument local;
  TPdfDocument& doc = out != nullptr ? *out : local;
  doc.Page.PageWidth = 16.5;
  doc.Page.PageHeight = 11.7;
  TReportColumnWidths widths{};
  SetAllReportColumnsWidths(widths, 96);
  doc.Render([&](TPdfDocument& d) {
    d.Font.Size = 9;
    PDFSetTableSettings(d, TPaperSize::PaperSizeA3);
    PDFTableInsertFromStringGrid(d, grid, columns, widths, titleRows, TPaperSize::PaperSizeA3);
  });
  TCounts counts;
  for (const TPdfRecordEntry& entry : doc.Record()) {
    counts.Titles += entry.Kind == TPdfRecordEntry::TKind::TableTitle;
    counts.Cells += entry.Kind == TPdfRecordEntry::TKind::TableCell;
  }
  counts.Pages = doc.PageCount();
  return counts;
}

TEST(PdfTableWriterTest, ColumnCount) {
  EXPECT_EQ(PDFGetNumDataCols(Columns({})), 0);
  EXPECT_EQ(PDFGetNumDataCols(Columns({3, 1, 2})), 3);
  EXPECT_EQ(PDFGetNumDataCols(Columns({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})), 15);
}

TEST(PdfTableWriterTest, AListStartingWithMinusOneGivesAnEmptyTable) {
  const TCounts counts = Write(Grid(4, 3), Columns({}));
  EXPECT_EQ(counts.Titles, 0);
  EXPECT_EQ(counts.Cells, 0);
}

TEST(PdfTableWriterTest, FifteenEntriesGiveFifteenColumns) {
  const TCounts counts = Write(Grid(15, 2), Columns({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(counts.Titles, 15);
  EXPECT_EQ(counts.Cells, 30);
}

TEST(PdfTableWriterTest, TitlesAreTheTitleRowsEachFollowedByABlank) {
  TPdfDocument doc;
  Write(Grid(4, 1), Columns({2, 0}), 2, &doc);
  std::vector<std::string> titles;
  std::vector<std::string> cells;
  for (const TPdfRecordEntry& entry : doc.Record()) {
    if (entry.Kind == TPdfRecordEntry::TKind::TableTitle) titles.push_back(entry.Text);
    if (entry.Kind == TPdfRecordEntry::TKind::TableCell) cells.push_back(entry.Text);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Title 2 (unit) ", "Title 0 (unit) "}));
  EXPECT_EQ(cells, (std::vector<std::string>{"0.2", "0.0"}));
}

TEST(PdfTableWriterTest, TitleRowsOnlyGiveNoDataRows) {
  const TCounts counts = Write(Grid(3, 0), Columns({0, 1, 2}));
  EXPECT_EQ(counts.Titles, 3);
  EXPECT_EQ(counts.Cells, 0);
}

TEST(PdfTableWriterTest, AnEmptyRowEndsTheTable) {
  TStringGrid grid = Grid(3, 5);
  // Row 3 of the data is empty in the printed grid columns 0..1, later rows
  // hold data.
  grid.Cells(0, 4) = "";
  grid.Cells(1, 4) = "";
  const TCounts counts = Write(grid, Columns({2, 1}));
  EXPECT_EQ(counts.Cells, 2 * 2);
}

// The height of a cell text is the lines it needs, however long the text:
// 31 characters that fit on one line take one line.
TEST(PdfTableWriterTest, RowHeightIsTheLinesTheTextNeeds) {
  TPdfDocument doc;
  double one = 0;
  double thirtyOne = 0;
  double twoLines = 0;
  doc.Render([&](TPdfDocument& d) {
    TPdfFont font;
    font.Name = "Arial";
    font.Size = 9;
    one = PDFGetCalculatedTableRowHeight(d, "x", 20, font);
    thirtyOne = PDFGetCalculatedTableRowHeight(d, std::string(31, 'x'), 20, font);
    d.Font = font;
    const double width = d.TextWidth("Gate valve, fully") - 0.01;
    twoLines = PDFGetCalculatedTableRowHeight(d, "Gate valve, fully open", width, font);
  });
  EXPECT_GT(one, 0);
  EXPECT_DOUBLE_EQ(thirtyOne, one);
  EXPECT_DOUBLE_EQ(twoLines, 2 * one);
}

struct TBreakCase {
  const char* text;
  // The width: the width of this text, a little more or a little less.
  const char* widthOf;
  double more;
  int lines;
};

class PdfLineBreaks : public ::testing::TestWithParam<TBreakCase> {};

// Lines break at blanks; a word longer than the width alone is broken.
TEST_P(PdfLineBreaks, BreakAtBlanksAndOnlyLongWordsInside) {
  const TBreakCase& c = GetParam();
  TPdfDocument doc;
  int lines = 0;
  doc.Render([&](TPdfDocument& d) {
    d.Font.Size = 9;
    lines = d.LineCount(c.text, d.TextWidth(c.widthOf) + c.more);
  });
  EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, PdfLineBreaks,
                         ::testing::Values(TBreakCase{"Gate valve, fully open", "Gate valve, fully open", 0.01, 1},
                                           TBreakCase{"Gate valve, fully open", "Gate valve, fully", -0.01, 2},
                                           TBreakCase{"Gate valve, fully open", "Gate valve,", 0.01, 2},
                                           TBreakCase{"Gate valve, fully open", "valve,", 0.01, 4},
                                           TBreakCase{"Fitting Position", "Fitting Positio", 0.0, 2},
                                           TBreakCase{"Position", "Posit", 0.0, 2},
                                           TBreakCase{"Position", "Pos", 0.0, 3}, TBreakCase{"a\rb", "a b", 0.0, 2},
                                           TBreakCase{"", "x", 0.0, 1}));

// In a narrow column the words of a cell stay whole on their lines, and each
// row is as high as its longest cell's lines, in the table's font within the
// cell margins: no fixed row height.
TEST(PdfTableWriterTest, ARowTakesTheLinesItsLongestCellNeeds) {
  TStringGrid grid(2, 4);
  grid.Cells(0, 0) = "Fitting Position";
  grid.Cells(1, 0) = "Fitting";
  grid.Cells(0, 2) = "Entry";
  grid.Cells(1, 2) = "Gate valve, fully open";
  grid.Cells(0, 3) = "Exit";
  grid.Cells(1, 3) = "Elbow";
  TPdfDocument doc;
  double line = 0;
  double margins = 0;
  TReportColumnWidths widths{};
  const QByteArray bytes = doc.Render([&](TPdfDocument& d) {
    d.Page.PageWidth = 8.27;
    d.Page.PageHeight = 11.7;
    d.Font.Size = 5;  // the report's table font on A4 portrait
    PDFSetTableSettings(d, TPaperSize::PaperSizeA4);
    line = d.TextHeight("");
    margins = d.TableSettings.MarginTop + d.TableSettings.MarginBottom;
    const double inner = d.TextWidth("Gate valve,") + 0.02;
    SetAllReportColumnsWidths(widths, (inner + d.TableSettings.MarginLeft + d.TableSettings.MarginRight) * 96);
    PDFTableInsertFromStringGrid(d, grid, Columns({0, 1}), widths, 2, TPaperSize::PaperSizeA4);
  });
  std::vector<double> heights;
  for (const TPdfRecordEntry& entry : doc.Record()) {
    if (entry.Kind == TPdfRecordEntry::TKind::TableCell && entry.Page == 1) heights.push_back(entry.Rect.height());
  }
  ASSERT_EQ(heights.size(), 4u);
  EXPECT_NEAR(heights[0], 2 * line + margins, 1e-9);  // "Gate valve," / "fully open"
  EXPECT_NEAR(heights[2], line + margins, 1e-9);
  EXPECT_LT(heights[2], PdfTableSettingsRowHeightA4());

  const fs::path pdf = fs::temp_directory_path() / ("corvane-table-" + std::to_string(::getpid()) + ".pdf");
  {
    std::ofstream out(pdf, std::ios::binary);
    out.write(bytes.constData(), bytes.size());
  }
  const std::string text = testing::PdfText(pdf);
  fs::remove(pdf);
  for (const char* whole : {"Gate valve,", "fully open", "Fitting", "Position"}) {
    EXPECT_NE(text.find(whole), std::string::npos) << whole << " in\n" << text;
  }
}

TEST(PdfTableWriterTest, ALongTableContinuesWithItsTitlesOnTheNextPage) {
  TPdfDocument doc;
  const TCounts counts = Write(Grid(3, 120), Columns({0, 1, 2}), 2, &doc);
  ASSERT_GE(counts.Pages, 2);
  EXPECT_EQ(counts.Cells, 3 * 120);
  EXPECT_EQ(counts.Titles, 3 * counts.Pages);
  // Every page after the first starts its table at the band's left edge.
  for (const TPdfRecordEntry& entry : doc.Record()) {
    if (entry.Page == 2 && entry.Kind == TPdfRecordEntry::TKind::TableTitle) {
      EXPECT_EQ(entry.Rect.top(), 0);
      EXPECT_EQ(entry.Rect.left(), 0);
      break;
    }
  }
  // No row runs into the footer band.
  for (const TPdfRecordEntry& entry : doc.Record()) {
    if (entry.Kind == TPdfRecordEntry::TKind::TableCell) {
      EXPECT_LE(entry.Rect.bottom(), doc.ContentHeight() + 1e-9);
    }
  }
}

}  // namespace
}  // namespace corvane
