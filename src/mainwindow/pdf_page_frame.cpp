/*
 * Sets up the pages of a PDF document and draws what repeats on them: paper size, orientation and
 * margins, header and footer, and the sizes of table text, cells and logos. Lengths are in inches,
 * and the base values are scaled by factors taken between A3 and the chosen paper.
 * PDFSetUpPDFEngineAndVariables has to run first, because the page frame, table settings and cell
 * margins read the page size and margins it stores in the document. The remaining functions build
 * texts or compute sizes from their arguments alone.
 */
#include "mainwindow/pdf_page_frame.h"

#include <QDate>
#include <QLocale>
#include <cmath>

#include "engineering/maker_addresses.h"
#include "engineering/util.h"

namespace corvane {

namespace {

double Round2(double value) { return std::round(value * 100.0) / 100.0; }

// A square page counts as portrait here, whereas the set-up below treats a square picture as
// landscape.
bool Landscape(const TPdfDocument& doc) { return doc.Page.PageWidth > doc.Page.PageHeight; }

}  // namespace

TPdfDocumentInfo PdfDocumentInfo(const std::string& Author) {
  TPdfDocumentInfo info;
  info.Title = kPdfDocumentTitle;
  info.Subject = kPdfDocumentSubject;
  info.Creator = std::string("Corvane Software from ") + kMakerWebAddress;
  info.Keywords = std::string(kMakerWebAddress) + ", Teslund, Pipe Pressure Drop, Pressure Drop Calculations";
  info.Author = Author;
  return info;
}

void PDFSetUpPDFEngineAndVariables(TPdfDocument& ThePDFEngine, const TReportOptions& TheReportOptions,
                                   double MetaFileWidth, double MetaFileHeight, int ScreenPixelsPerInch) {
  TPdfDocument& doc = ThePDFEngine;
  // The company name becomes the document's author even when includeCompanyName keeps it out of
  // the header.
  doc.DocInfo = PdfDocumentInfo(TheReportOptions.companyName);
  TPdfPageSetup& page = doc.Page;
  page.HeaderHeight = 0.8;
  page.FooterHeight = 0.8;
  page.LeftMargin = 0.8;
  page.RightMargin = 0.8;
  page.BottomMargin = 0.5;
  page.TopMargin = 0.5;
  // The factors follow the picture's orientation, not the page's.
  double xScale = 1;
  double yScale = 1;
  // The page size is not set until the end of this function, so the picture's size is what can be
  // passed here.
  PaperSizeScaleFactors(TPaperSize::PaperSizeA3, TheReportOptions.PaperSize, xScale, MetaFileWidth, MetaFileHeight,
                        yScale);
  page.HeaderHeight *= yScale;
  page.FooterHeight *= yScale;
  page.BottomMargin *= yScale;
  page.TopMargin *= yScale;
  page.LeftMargin *= xScale;
  page.RightMargin *= xScale;
  doc.InputXRes = ScreenPixelsPerInch;
  doc.InputYRes = ScreenPixelsPerInch;
  doc.ImageSettings.JPEGQuality = 100;
  bool landscape = false;
  switch (TheReportOptions.pageOrientation) {
    case TPageOrientation::PageOrientationLandscape:
      landscape = true;
      break;
    case TPageOrientation::PageOrientationPortrait:
      landscape = false;
      break;
    // Any other setting lets the picture decide: 800 x 600 and 800 x 800 both give landscape, 600
    // x 800 gives portrait.
    default:
      landscape = MetaFileWidth >= MetaFileHeight;
      break;
  }
  const double shortSide = PaperShortSideInches(TheReportOptions.PaperSize);
  const double longSide = PaperLongSideInches(TheReportOptions.PaperSize);
  page.PageWidth = landscape ? longSide : shortSide;
  page.PageHeight = landscape ? shortSide : longSide;
}

// Takes the factors from the page's own width and height, so they can differ from those of the
// set-up when the options force an orientation unlike the picture's.
void PDFPageScale(const TPdfDocument& ThePDFEngine, TPaperSize Paper, double& XScale, double& YScale) {
  PaperSizeScaleFactors(TPaperSize::PaperSizeA3, Paper, XScale, ThePDFEngine.Page.PageWidth,
                        ThePDFEngine.Page.PageHeight, YScale);
}

std::string PDFHeaderText(const TReportOptions& TheReportOptions) {
  std::string text;
  const std::string separator = kPdfHeaderSeparator;
  if (TheReportOptions.includeCompanyName) text += TheReportOptions.companyName + separator;
  if (TheReportOptions.includeProjectName) text += TheReportOptions.projectName + separator;
  if (TheReportOptions.includeEngineerRef) text += TheReportOptions.engineerRef + separator;
  // Each part brings its own separator, so the last one is cut off. With no part included the text
  // is empty, and without the size test the subtraction would wrap and erase would throw.
  if (text.size() >= separator.size()) text.erase(text.size() - separator.size());
  return text;
}

// Gives "Page 3 of 12", or "Page 3" without the count. includePageCount has no effect when
// includePageNumber is off.
std::string PDFPageNumberText(const TReportOptions& TheReportOptions, int CurrentPage, int PageCount) {
  if (!TheReportOptions.includePageNumber) return std::string();
  std::string text = "Page " + std::to_string(CurrentPage);
  if (TheReportOptions.includePageCount) text += " of " + std::to_string(PageCount);
  return text;
}

// The month name follows the application's default locale.
std::string PDFHeaderDate(const TLocalDateTime& Today) {
  const QDate date(Today.Year, Today.Month, Today.Day);
  return QLocale().toString(date, "dd MMMM, yyyy").toStdString();
}

void PDFWritePageFrame(TPdfDocument& ThePDFEngine, const TReportOptions& TheReportOptions) {
  TPdfDocument& doc = ThePDFEngine;
  // With a cover sheet, page 1 carries neither header nor footer.
  if (TheReportOptions.includeCoverSheet && doc.CurrentPage() <= 1) return;
  double xScale = 1;
  double yScale = 1;
  PDFPageScale(doc, TheReportOptions.PaperSize, xScale, yScale);
  const double contentWidth = doc.Page.PageWidth - doc.Page.LeftMargin - doc.Page.RightMargin;

  doc.BeginHeader();
  const double headerY = doc.Page.HeaderHeight / 2;
  doc.Font.Name = "Verdana";
  // Sizes are cut to whole points, not rounded: a factor of 0.78 gives 7.
  doc.Font.Size = static_cast<int>(std::trunc(10 * xScale));
  doc.Font.Color = 0;
  doc.Font.Bold = false;
  doc.TextOut(0, headerY, PDFHeaderText(TheReportOptions));
  if (TheReportOptions.includeDate) {
    doc.Font.Size = static_cast<int>(std::trunc(8 * xScale));
    doc.TextOut(contentWidth - 1.5 * xScale, headerY, PDFHeaderDate(Clock().Now()));
  }
  doc.EndHeader();

  doc.BeginFooter();
  const double footerY = doc.Page.FooterHeight / 1.5;
  doc.Font.Name = "Verdana";
  doc.Font.Size = static_cast<int>(std::trunc(8 * xScale));
  doc.Font.Color = 0;
  doc.TextOut(0, footerY, std::string(kPdfFooterCredit) + kMakerWebAddress);
  const std::string pageText = PDFPageNumberText(TheReportOptions, doc.CurrentPage(), doc.PageCount());
  if (!pageText.empty()) {
    // These offsets are inches whatever the paper.
    const double offset = TheReportOptions.includePageCount ? 1.5 : 1.0;
    doc.TextOut(contentWidth - offset, footerY, pageText);
  }
  doc.EndFooter();
}

// Shrinks a size until it fits the box, keeping its proportions and never enlarging it. Width is
// halved until another halving would undershoot, then cut by 1% a step: for a width of 20 and a
// limit of 8 it goes 20, 10, 9.9 and on to about 7.94. Height then takes 1% steps only, which
// cannot break the width limit again.
void FitSizeIntoBox(double& Width, double& Height, double MaxWidth, double MaxHeight) {
  // A negative limit would keep the loops running forever, since a shrinking size never drops
  // below zero. Written as negations, the tests also reject NaN; the size is then left as it was.
  if (!(MaxWidth > 0) || !(MaxHeight > 0)) return;
  double factor = 0.5;
  while (Width > MaxWidth) {
    if (Width * factor < MaxWidth) factor = 0.99;
    Width *= factor;
    Height *= factor;
  }
  while (Height > MaxHeight) {
    Width *= 0.99;
    Height *= 0.99;
  }
}

// The base is 8 points in portrait and 10 in landscape, scaled, truncated and then reduced for
// large paper. With xScale 1, A3 gives 7 in portrait and 9 in landscape.
int PDFTableFontSize(TPaperSize Paper, double PageWidth, double PageHeight) {
  double xScale = 1;
  double yScale = 1;
  PaperSizeScaleFactors(TPaperSize::PaperSizeA3, Paper, xScale, PageWidth, PageHeight, yScale);
  const int base = PageWidth > PageHeight ? static_cast<int>(std::trunc(8 * 1.25)) : 8;
  int size = static_cast<int>(std::trunc(base * xScale));
  switch (Paper) {
    case TPaperSize::PaperSizeA0:
      size -= 2;
      break;
    case TPaperSize::PaperSizeA1:
    case TPaperSize::PaperSizeA2:
    case TPaperSize::PaperSizeA3:
      size -= 1;
      break;
    default:
      break;
  }
  return size;
}

void PDFSetTableSettings(TPdfDocument& ThePDFEngine, TPaperSize Paper) {
  TPdfDocument& doc = ThePDFEngine;
  TPdfTableSettings& table = doc.TableSettings;
  table.AutoAdjustColumnWidth = false;
  // Divides the height left after the margins and 2 more inches into 42 rows: 11 inches with
  // margins of 0.5 gives 8 / 42, about 0.19.
  table.RowHeight = (doc.Page.PageHeight - doc.Page.TopMargin - doc.Page.BottomMargin - 2) / 42;
  table.EnableTitle = true;
  table.TitleHeight = table.RowHeight + 0.1;
  PDFSetTableCellMargins(doc, Paper);
  doc.TextFormatting.BeforeSpace = 0.1;
  doc.TextFormatting.Alignment = TPdfAlignment::Left;
}

void PDFSetTableCellMargins(TPdfDocument& ThePDFEngine, TPaperSize Paper) {
  TPdfDocument& doc = ThePDFEngine;
  double xScale = 1;
  double yScale = 1;
  PDFPageScale(doc, Paper, xScale, yScale);
  TPdfTableSettings& table = doc.TableSettings;
  table.MarginLeft = Round2(0.03 * xScale);
  table.MarginTop = Round2(0.02 * yScale);
  table.MarginRight = Round2(0.06 * yScale);
  table.MarginBottom = Round2(0.02 * xScale);
  // These corrections follow the rounding to two decimals, so Legal's 0.005 is kept: 0.06 becomes
  // 0.055.
  switch (Paper) {
    case TPaperSize::PaperSizeA4:
      if (Landscape(doc)) table.MarginRight += 0.01;
      break;
    case TPaperSize::PaperSizeLegal:
      table.MarginRight -= 0.005;
      break;
    case TPaperSize::PaperSizeA1:
    case TPaperSize::PaperSizeA2:
    case TPaperSize::PaperSizeLetter:
      table.MarginRight -= 0.01;
      break;
    default:
      break;
  }
}

// Converts pixels at 72 to the inch, then shrinks in proportion. On an 8.5 x 11 page, 720 x 360
// pixels is 10 x 5 inches; 10 exceeds 5.5, so the width becomes 4.25 and the height 2.125, within
// the limit of 4.4.
void PDFCoverLogoSize(int PixelWidth, int PixelHeight, double PageWidth, double PageHeight, double& Width,
                      double& Height) {
  Width = PixelWidth / 72.0;
  Height = PixelHeight / 72.0;
  // On a page narrower than 3 inches the limit is negative, and the second test keeps a zero width
  // from being divided by.
  if (Width > PageWidth - 3 && Width > 0) {
    const double factor = (PageWidth / 2) / Width;
    Width *= factor;
    Height *= factor;
  }
  if (Height > PageHeight / 2.5 && Height > 0) {
    const double factor = (PageHeight / 2.5) / Height;
    Width *= factor;
    Height *= factor;
  }
}

}  // namespace corvane
