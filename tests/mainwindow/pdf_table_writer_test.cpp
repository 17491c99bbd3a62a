#include "mainwindow/pdf_table_writer.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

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

TEST(PdfTableWriterTest, RowHeightEstimateCountsLongTextsAgain) {
  TPdfDocument doc;
  double one = 0;
  double fifteen = 0;
  double thirtyOne = 0;
  doc.Render([&](TPdfDocument& d) {
    const TPdfFont font = PDFMainWindowFont();
    one = PDFGetCalculatedTableRowHeight(d, "x", 20, font);
    fifteen = PDFGetCalculatedTableRowHeight(d, std::string(15, 'x'), 20, font);
    thirtyOne = PDFGetCalculatedTableRowHeight(d, std::string(31, 'x'), 20, font);
  });
  EXPECT_GT(one, 0);
  EXPECT_DOUBLE_EQ(fifteen, one);
  EXPECT_DOUBLE_EQ(thirtyOne, 2 * one);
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
