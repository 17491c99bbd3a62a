#pragma once

// Report tables from text grids: the chosen grid columns, their titles from
// the grid's first rows, each row's height, and a new page with the titles
// repeated when a row would run into the footer.

#include <string>

#include "drawing/pdf_document.h"
#include "engineering/string_grid.h"
#include "mainwindow/pdf_page_frame.h"

namespace corvane {

// The number of entries before the first -1; 15 when there is none.
int PDFGetNumDataCols(const TReportDataColumns& TheDataColumns);

void SetAllReportColumnsWidths(TReportColumnWidths& TheReportColumnWidths, double TheWidth);

// Titles, alignment and widths of the table's columns: each title is the
// grid's title rows of the column, each followed by a blank.
void PDFTableInsertRowTitleFields(std::vector<TPdfTableColumn>& List1, const TStringGrid& TheStringGrid,
                                  const TReportDataColumns& TheDataColumns,
                                  const TReportColumnWidths& TheReportColumnWidths, int TheTitleRowCount);

// The height of a cell text: the lines it breaks into at the width (at
// blanks, a word longer than the width alone broken) times the height of a
// line in the font.
double PDFGetCalculatedTableRowHeight(TPdfDocument& ThePDFEngine, const std::string& AString, double AColWidth,
                                      const TPdfFont& AFont);

// Writes one table at the document's running position: each row as high as
// the lines its longest cell needs, a new page (titles repeated) before a row
// that would run into the footer.
void PDFTableInsertFromStringGrid(TPdfDocument& ThePDFEngine, const TStringGrid& TheStringGrid,
                                  const TReportDataColumns& TheDataColumns,
                                  const TReportColumnWidths& TheReportColumnWidths, int TheTitleRowCount,
                                  TPaperSize ThePaperSize);

}  // namespace corvane
