/*
 * Builds the report column lists from the results grids and converts between a stored column array
 * and the ticks of a list. The titles are read cell by cell through a bounds check, and a title's
 * position in its list is the index that the ticks and the column array use, so the order of
 * titles must match the grid's columns. The message functions choose the opening text and where
 * the reason is placed.
 */
#include "settings/core/report_columns.h"

#include <algorithm>

#include "engineering/file_not_read.h"

namespace corvane {
namespace {

std::string Cell(const TStringGrid& Grid, int Col, int Row) {
  if (Col >= Grid.ColCount() || Row >= Grid.RowCount()) return std::string();
  return Grid.Cells(Col, Row);
}

// Returns exactly Count texts even when the grid is narrower, so list positions stay equal to
// column numbers.
std::vector<std::string> RowTexts(const TStringGrid& Grid, int Row, int Count) {
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(Count));
  for (int col = 0; col < Count; ++col) texts.push_back(Cell(Grid, col, Row));
  return texts;
}

}  // namespace

std::string ReportOptionsNotLoadedMessage(const std::string& Path, const std::string& Reason) {
  // Without a reason the longer opening is used, as it names the likely causes itself.
  if (Reason.empty()) return FileNotReadMessage(kReportFileCannotBeLoaded, Path, Reason);
  return FileNotReadMessage(kReportFileNotLoadedStart, Path, Reason, TReasonPlace::AfterBlankLine);
}

std::string ReportLogoNotReadMessage(const std::string& Path, const std::string& Reason) {
  return FileNotReadMessage(kReportFileCannotBeLoaded, Path, Reason);
}

std::string ReportLogoNotDecodedMessage(const std::string& Path) {
  return FileNotReadMessage(kReportFileNotLoadedStart, Path, "The file is not a JPEG picture that can be decoded.",
                            TReasonPlace::AfterBlankLine);
}

std::string ReportOptionsLogoNotDecodedMessage(const std::string& Path) {
  return FileNotReadMessage(kReportFileNotLoadedStart, Path,
                            "The cover sheet picture it holds is not a JPEG picture that can be decoded.",
                            TReasonPlace::AfterBlankLine);
}

std::string ReportColumnLimitMessage() {
  return "A maximum of " + std::to_string(kReportColumnLimit) + " items can be selected form this list " +
         "for inclusion in the PDF report.\r\rPlease deselect an existing item in order to be able to select a new "
         "item.\r";
}

std::vector<std::string> PipeReportColumnTitles(const TStringGrid& Grid, bool IsAllGasSystem) {
  return RowTexts(Grid, 0, IsAllGasSystem ? 21 : 20);
}

std::vector<std::string> NodeReportColumnTitles(const TStringGrid& Grid, bool IsAllGasSystem) {
  return RowTexts(Grid, 0, IsAllGasSystem ? 16 : 17);
}

std::vector<std::string> EnergyReportColumnTitles(const TStringGrid& Grid) {
  std::vector<std::string> texts = RowTexts(Grid, 0, 2);
  // These titles come from row 1, and the suffix is added even when the cell is missing.
  for (int col = 2; col <= 10; ++col) texts.push_back(Cell(Grid, col, 1) + " (Energy Loss)");
  return texts;
}

std::vector<bool> ReportColumnsTicked(const TReportDataColumns& Columns, int ItemCount) {
  // A negative count becomes 0 here, since converted to size_t it would ask for a huge vector.
  std::vector<bool> ticked(static_cast<std::size_t>(std::max(ItemCount, 0)), false);
  for (int i = 0; i < kReportColumnLimit; ++i) {
    const int column = Columns[static_cast<std::size_t>(i)];
    // Skips the -1 of unused entries and columns this list does not have; a repeated column just
    // sets the same tick again.
    if (column >= 0 && column < ItemCount) ticked[static_cast<std::size_t>(column)] = true;
  }
  return ticked;
}

TReportDataColumns ReportColumnsFromTicks(const std::vector<bool>& Ticked) {
  TReportDataColumns columns;
  // Marks every slot unused first: ticks at 0, 2 and 5 then give 0, 2, 5 and -1 in the rest.
  columns.fill(-1);
  std::size_t next = 0;
  for (std::size_t i = 0; i < Ticked.size() && next < columns.size(); ++i) {
    if (Ticked[i]) columns[next++] = static_cast<std::int32_t>(i);
  }
  return columns;
}

}  // namespace corvane
