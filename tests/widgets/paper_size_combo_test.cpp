/*
 * Fills a plain combo box for three document types in turn and reads it back as strings. The list
 * is compared with what PaperSizeListItems gives and also with the seven names written out, so a
 * change in that shared list fails here too. Selection is checked through both the text and the
 * index.
 */
#include "widgets/paper_size_combo.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <string>
#include <vector>

#include "engineering/util.h"

namespace corvane {
namespace {

std::vector<std::string> Items(const QComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
  return items;
}

class PaperSizeComboTest : public ::testing::TestWithParam<TPDFDocumentType> {};

TEST_P(PaperSizeComboTest, ListsTheAllowedNamesAndReplacesWhatWasThere) {
  QComboBox box;
  // If the fill appended instead of replacing, this entry would make the list eight long and both
  // comparisons would fail.
  box.addItem("left over");
  FillPaperSizeComboBox(box, GetParam());
  EXPECT_EQ(Items(box), PaperSizeListItems(GetParam()));
  EXPECT_EQ(Items(box), (std::vector<std::string>{"A0", "A1", "A2", "A3", "A4", "Legal", "Letter"}));
}

TEST_P(PaperSizeComboTest, SelectsTheStoredSizeAndEntryZeroForOneNotAllowed) {
  QComboBox box;
  FillPaperSizeComboBox(box, GetParam());
  SelectPaperSizeInComboBox(box, GetParam(), TPaperSize::PaperSizeA3);
  EXPECT_EQ(box.currentText().toStdString(), "A3");
  SelectPaperSizeInComboBox(box, GetParam(), TPaperSize::PaperSizeLetter);
  // Letter is the last of seven names, hence 6. It also moves the box off entry 0, so the 0
  // expected below is a real change.
  EXPECT_EQ(box.currentIndex(), 6);
  // A size outside the list (from a damaged file) is not allowed.
  SelectPaperSizeInComboBox(box, GetParam(), static_cast<TPaperSize>(9));
  EXPECT_EQ(box.currentIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(DocumentTypes, PaperSizeComboTest,
                         ::testing::Values(TPDFDocumentType::PDFResultsReport, TPDFDocumentType::PDFPumpSheet,
                                           TPDFDocumentType::PDFSystemDrawing));

}  // namespace
}  // namespace corvane
