/*
 * Renders small documents to PDF bytes and checks the result, mostly by saving it in a temporary
 * folder and reading back its page count, its text or what pdfinfo says of it. Page size, title
 * and page callback are set on the document before the render; the body then draws through the
 * document passed to it. Afterwards the same object is asked for its page count, cursor position
 * and record, which have to agree with the file.
 */
#include "drawing/pdf_document.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPicture>
#include <fstream>
#include <string>

#include "support/pdf_text.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::PdfPageCount;
using testing::PdfText;
using testing::TTempFolder;

// The temporary stream is destroyed at the end of its statement, which flushes and closes the file
// before a reader gets the path.
std::filesystem::path Save(const TTempFolder& folder, const std::string& name, const QByteArray& bytes) {
  const std::filesystem::path path = folder.Path() / name;
  std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
  return path;
}

// Asks for the total while a page is still being drawn: page 1 can say "of 3" only if the pages
// were counted before it is written.
void PageFrame(TPdfDocument& doc) {
  doc.BeginHeader();
  doc.TextOut(0, 0.2, "Heading of page " + std::to_string(doc.CurrentPage()));
  doc.EndHeader();
  doc.BeginFooter();
  doc.TextOut(0, 0.2, "Page " + std::to_string(doc.CurrentPage()) + " of " + std::to_string(doc.PageCount()));
  doc.EndFooter();
}

TEST(PdfDocumentTest, CountsItsPagesBeforeWritingThem) {
  TTempFolder folder;
  TPdfDocument doc;
  doc.OnBeginPage = PageFrame;
  const QByteArray bytes = doc.Render([](TPdfDocument& d) {
    d.Font.Size = 12;
    d.TextOut(1, 1, "First");
    // Two calls of NewPage make three pages, since the first page is already open when the body
    // starts.
    d.NewPage();
    d.TextOut(1, 1, "Second");
    d.NewPage();
    d.TextOut(1, 1, "Third");
  });
  const auto pdf = Save(folder, "three.pdf", bytes);
  ASSERT_EQ(PdfPageCount(pdf), 3);
  EXPECT_NE(PdfText(pdf, 1).find("Page 1 of 3"), std::string::npos) << PdfText(pdf, 1);
  EXPECT_NE(PdfText(pdf, 3).find("Page 3 of 3"), std::string::npos);
  EXPECT_NE(PdfText(pdf, 2).find("Heading of page 2"), std::string::npos);
  EXPECT_NE(PdfText(pdf, 2).find("Second"), std::string::npos);
  EXPECT_EQ(doc.PageCount(), 3);
  // The settings changed by the body are those of the second run only.
  EXPECT_EQ(doc.Font.Size, 12);
}

TEST(PdfDocumentTest, PageSizeAndOrientationFollowTheSides) {
  TTempFolder folder;
  TPdfDocument doc;
  doc.Page.PageWidth = 16.5;
  doc.Page.PageHeight = 11.7;
  const auto pdf = Save(folder, "a3.pdf", doc.Render([](TPdfDocument& d) { d.TextOut(0, 0, "x"); }));
  // popen succeeds as soon as the shell starts. Without pdfinfo installed the text stays empty and
  // the last expectation fails, not the null check.
  FILE* pipe = popen(("pdfinfo '" + pdf.string() + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string info;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) info += buffer;
  pclose(pipe);
  // 16.5 x 11.7 inches are 1188 x 842.4 points, shown rounded.
  EXPECT_NE(info.find("1188 x 842 pts"), std::string::npos) << info;
}

TEST(PdfDocumentTest, ParagraphsRunOnToTheNextPage) {
  TTempFolder folder;
  TPdfDocument doc;
  doc.Page.PageWidth = 8.27;
  doc.Page.PageHeight = 11.7;
  std::string text;
  // Even at a bare 12 points a line, 120 lines need 1440 points, while the page is 11.7 x 72 =
  // 842.4 points high.
  for (int i = 1; i <= 120; ++i) text += "Line " + std::to_string(i) + "\n";
  const auto pdf = Save(folder, "long.pdf", doc.Render([&text](TPdfDocument& d) {
    d.Font.Size = 12;
    d.Paragraph(text);
  }));
  const int pages = PdfPageCount(pdf);
  EXPECT_GE(pages, 2);
  EXPECT_EQ(doc.PageCount(), pages);
  EXPECT_NE(PdfText(pdf, 1).find("Line 1\n"), std::string::npos);
  EXPECT_NE(PdfText(pdf, pages).find("Line 120"), std::string::npos);
  EXPECT_EQ(PdfText(pdf, 1).find("Line 120"), std::string::npos);
}

TEST(PdfDocumentTest, TablesDrawTitlesAndCellsAndMoveTheRunningPosition) {
  TTempFolder folder;
  TPdfDocument doc;
  double before = 0;
  double after = 0;
  const auto pdf = Save(folder, "table.pdf", doc.Render([&](TPdfDocument& d) {
    auto& columns = d.BeginTable(0.5, 0, 2);
    columns[0].Title = "Pipe Id";
    columns[1].Title = "Flow";
    before = d.NewRow();
    d.TableTextOut(0, "1");
    d.TableTextOut(1, "12.5");
    after = d.NewRow();
    d.TableTextOut(0, "2");
    d.TableTextOut(1, "7.25");
    d.EndTable();
  }));
  // The value NewRow returns falls from one row to the next.
  EXPECT_GT(before, after);
  EXPECT_GT(doc.CursorY(), 0);
  const std::string text = PdfText(pdf, 1);
  EXPECT_NE(text.find("Pipe Id"), std::string::npos) << text;
  EXPECT_NE(text.find("12.5"), std::string::npos);
  EXPECT_NE(text.find("7.25"), std::string::npos);
  int titles = 0;
  int cells = 0;
  for (const TPdfRecordEntry& entry : doc.Record()) {
    titles += entry.Kind == TPdfRecordEntry::TKind::TableTitle;
    cells += entry.Kind == TPdfRecordEntry::TKind::TableCell;
  }
  // Two titles and two rows of two cells: the record holds one run of the body, though the body
  // runs twice.
  EXPECT_EQ(titles, 2);
  EXPECT_EQ(cells, 4);
}

TEST(PdfDocumentTest, APictureKeepsItsTextsAsText) {
  TTempFolder folder;
  QPicture picture;
  {
    // The inner block ends the painter, which completes the recording before the picture is
    // played.
    QPainter painter(&picture);
    QFont font("Liberation Sans");
    font.setPixelSize(13);
    painter.setFont(font);
    painter.drawText(QPointF(120, 120), "Node N7");
    painter.drawLine(100, 100, 400, 300);
  }
  TPdfDocument doc;
  const auto pdf = Save(folder, "picture.pdf", doc.Render([&](TPdfDocument& d) {
    // The source rectangle spans the drawn line, 100,100 to 400,300. Both sides shrink by the same
    // factor, 300 / 6 = 200 / 4 = 50.
    d.PlayPicture(QRectF(1, 1, 6, 4), picture, QRectF(100, 100, 300, 200));
  }));
  EXPECT_NE(PdfText(pdf, 1).find("Node N7"), std::string::npos) << PdfText(pdf, 1);
}

TEST(PdfDocumentTest, ReproducibleBytesDoNotDependOnTheTimeOfWriting) {
  TPdfDocument doc;
  doc.DocInfo.Title = "Guide";
  const QByteArray raw = doc.Render([](TPdfDocument& d) { d.Paragraph("Same text"); });
  const qsizetype date = raw.indexOf("D:");
  ASSERT_GE(date, 0);
  QByteArray other = raw;
  // Skips "D:" and overwrites the 14 digits from year to second with as many others, so only the
  // date differs.
  other.replace(date + 2, 14, "19990101010101");
  ASSERT_NE(raw, other);
  EXPECT_EQ(MakePdfBytesReproducible(raw), MakePdfBytesReproducible(other));
  // A PDF finds its objects by byte offsets, so a changed length would invalidate them.
  EXPECT_EQ(MakePdfBytesReproducible(raw).size(), raw.size());
}

}  // namespace
}  // namespace corvane
