/*
 * Turns a text grid into a PDF table that can run over several pages. The column list selects and
 * orders the grid columns, and ends at its first -1. The main routine opens the table, measures
 * each row in the document's current font, breaks the page when the row does not fit, and then
 * writes the cells. Table settings belong to the document, so the row height is changed for the
 * run and put back at the end.
 */
#include "mainwindow/pdf_table_writer.h"

namespace corvane {

namespace {

double TableLeft(TPaperSize paper) {
  switch (paper) {
    case TPaperSize::PaperSizeA0:
      return 1.6;
    case TPaperSize::PaperSizeA1:
      return 1.4;
    case TPaperSize::PaperSizeA2:
      return 1.0;
    case TPaperSize::PaperSizeA3:
      return 0.8;
    default:
      return 0.6;
  }
}

const std::string& Cell(const TStringGrid& grid, int col, int row) {
  // Static because the function returns a reference: a local string would be gone before the
  // caller read it. Positions outside the grid, a column of -1 included, read as empty text.
  static const std::string empty;
  if (col < 0 || row < 0 || col >= grid.ColCount() || row >= grid.RowCount()) return empty;
  return grid.Cells(col, row);
}

}  // namespace

int PDFGetNumDataCols(const TReportDataColumns& TheDataColumns) {
  int n = kReportDataColumnCount;
  for (int i = 0; i < n; ++i) {
    // Lowering n to i also ends the loop, so entries behind the first -1 do not count: 4, 7, -1, 2
    // gives 2.
    if (TheDataColumns[static_cast<std::size_t>(i)] == -1) n = i;
  }
  return n;
}

void SetAllReportColumnsWidths(TReportColumnWidths& TheReportColumnWidths, double TheWidth) {
  TheReportColumnWidths.fill(TheWidth);
}

void PDFTableInsertRowTitleFields(std::vector<TPdfTableColumn>& List1, const TStringGrid& TheStringGrid,
                                  const TReportDataColumns& TheDataColumns,
                                  const TReportColumnWidths& TheReportColumnWidths, int TheTitleRowCount) {
  // Bounded by the list as well, so a table begun with fewer columns is not written past its end.
  const int n = std::min(PDFGetNumDataCols(TheDataColumns), static_cast<int>(List1.size()));
  for (int i = 0; i < n; ++i) {
    const int column = TheDataColumns[static_cast<std::size_t>(i)];
    if (column < 0) continue;
    TPdfTableColumn& entry = List1[static_cast<std::size_t>(i)];
    entry.Title.clear();
    for (int k = 1; k <= TheTitleRowCount; ++k) {
      if (k > TheStringGrid.RowCount()) break;
      entry.Title += Cell(TheStringGrid, column, k - 1) + " ";
    }
    entry.Alignment = TPdfAlignment::General;
    entry.Width = TheReportColumnWidths[static_cast<std::size_t>(i)];
  }
}

double PDFGetCalculatedTableRowHeight(TPdfDocument& ThePDFEngine, const std::string& AString, double AColWidth,
                                      const TPdfFont& AFont) {
  // LineCount and TextHeight measure in the document's own font, so AFont is put in for the two
  // calls and the former font returned afterwards.
  const TPdfFont kept = ThePDFEngine.Font;
  ThePDFEngine.Font = AFont;
  const double height = ThePDFEngine.LineCount(AString, AColWidth) * ThePDFEngine.TextHeight(AString);
  ThePDFEngine.Font = kept;
  return height;
}

void PDFTableInsertFromStringGrid(TPdfDocument& ThePDFEngine, const TStringGrid& TheStringGrid,
                                  const TReportDataColumns& TheDataColumns,
                                  const TReportColumnWidths& TheReportColumnWidths, int TheTitleRowCount,
                                  TPaperSize ThePaperSize) {
  TPdfDocument& doc = ThePDFEngine;
  const int n = PDFGetNumDataCols(TheDataColumns);
  // A row takes the lines its longest cell needs, in the table's font within
  // the cell margins: at least one line, never a fixed height.
  TPdfTableSettings& table = doc.TableSettings;
  const double keptRowHeight = table.RowHeight;
  const double margins = table.MarginTop + table.MarginBottom;
  table.RowHeight = doc.TextHeight(std::string()) + margins;
  std::vector<TPdfTableColumn>* list = &doc.BeginTable(TableLeft(ThePaperSize), 0, n);
  PDFTableInsertRowTitleFields(*list, TheStringGrid, TheDataColumns, TheReportColumnWidths, TheTitleRowCount);
  double space = 999;
  // The rows' heights: the space the document reports counts the row just
  // opened at one line.
  double opened = table.RowHeight;
  // The loop steps on before it reads, so with two title rows the first data row is row 2, counted
  // from 0.
  int row = TheTitleRowCount - 1;
  while (row < TheStringGrid.RowCount() - 1) {
    ++row;
    bool empty = true;
    for (int col = 0; col < n && empty; ++col) empty = Cell(TheStringGrid, col, row).empty();
    if (empty) break;
    double height = 0;
    for (int i = 0; i < n; ++i) {
      const std::string& text = Cell(TheStringGrid, TheDataColumns[static_cast<std::size_t>(i)], row);
      const double width =
          (*list)[static_cast<std::size_t>(i)].Width / doc.InputXRes - table.MarginLeft - table.MarginRight;
      height = std::max(height, PDFGetCalculatedTableRowHeight(doc, text, width, doc.Font));
    }
    height += margins;
    // Corrects the reported space for the previous row's real height. With 10 reported, a one-line
    // height of 0.5 and a previous row of 1.5, 9 remain. Before the first row the correction is
    // zero and space is 999.
    space -= opened - table.RowHeight;
    opened = height;
    if (1.1 * height >= space - doc.Page.FooterHeight) {
      doc.EndTable();
      const int fontSize = doc.Font.Size;
      doc.NewPage();
      doc.Font.Size = fontSize;
      doc.Font.Color = 0;
      doc.Pen.Color = 0;
      list = &doc.BeginTable(0, 0, n);
      PDFTableInsertRowTitleFields(*list, TheStringGrid, TheDataColumns, TheReportColumnWidths, TheTitleRowCount);
    }
    space = doc.NewRow();
    for (int i = 0; i < n; ++i) {
      doc.TableTextOut(i, Cell(TheStringGrid, TheDataColumns[static_cast<std::size_t>(i)], row));
    }
  }
  doc.EndTable();
  table.RowHeight = keptRowHeight;
}

}  // namespace corvane
