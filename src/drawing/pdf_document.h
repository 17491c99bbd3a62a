#pragma once

// The one PDF document class of the program, over QPdfWriter and QPainter.
// The system drawing, the results report, the pump data sheet and the shipped
// guides all write through it.
//
// Lengths are inches. Positions are relative to the band being written: the
// content band (between the margins, below the header band and above the
// footer band), or the header or footer band while it is being written
// (BeginHeader ... EndHeader, BeginFooter ... EndFooter). Pages start with
// their header and footer empty; OnBeginPage, called after every page has
// begun, writes them.
//
// A PDF page cannot be written before the number of pages is known when the
// footer says "Page N of M", so Render lays the document out once to count its
// pages and then writes it: the body runs twice, and every setting it changes
// is put back before the second run. The body must therefore write the same
// document both times.
//
// Font sizes are points and are set as pixel sizes of the writer's resolution,
// so text measures the same on every run. Every operation is also written into
// Record(), with its page, band, place and font size, for tests.

#include <QByteArray>
#include <QImage>
#include <QPicture>
#include <QRectF>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engineering/canvas.h"

class QPainter;
class QPdfWriter;
class QBuffer;
class QFont;

namespace corvane {

enum class TPdfBand { Content, Header, Footer };
enum class TPdfAlignment { Left, Center, Right, General };

struct TPdfPageSetup {
  double PageWidth = 16.5;
  double PageHeight = 11.7;
  double LeftMargin = 0.8;
  double RightMargin = 0.8;
  double TopMargin = 0.5;
  double BottomMargin = 0.5;
  double HeaderHeight = 0.8;
  double FooterHeight = 0.8;
};

struct TPdfDocumentInfo {
  std::string Title;
  std::string Author;
  std::string Subject;
  std::string Creator;
  std::string Keywords;
};

struct TPdfFont {
  std::string Name = "Arial";
  int Size = 9;  // points
  TColor Color = 0;
  bool Bold = false;
};

struct TPdfPen {
  TColor Color = 0;
  double Width = 1;  // input pixels; 0 and 1 are hairlines
  TPenStyle Style = TPenStyle::Solid;
  // Kept as set; a PDF page has no raster operations, so every mode draws as
  // Copy.
  TPenMode Mode = TPenMode::Copy;
};

struct TPdfBrush {
  TColor Color = 0xFFFFFF;
  bool Clear = true;
};

struct TPdfTextFormatting {
  double BeforeSpace = 0;
  double LeftIndent = 0;
  double RightIndent = 0;
  double FirstLineIndent = 0;
  double LineSpacing = 1;  // times the font's line height
  TPdfAlignment Alignment = TPdfAlignment::Left;
};

struct TPdfImageSettings {
  bool Center = true;
  bool Stretch = true;
  bool KeepAspectRatio = true;
  int SourceDPI = 96;
  int JPEGQuality = 100;
};

struct TPdfTableSettings {
  double ColumnWidth = 1;
  double RowHeight = 0.25;
  double TitleHeight = 0.35;
  // Cell margins.
  double MarginLeft = 0.03;
  double MarginTop = 0.02;
  double MarginRight = 0.06;
  double MarginBottom = 0.02;
  bool EnableTitle = true;
  bool AutoAdjustColumnWidth = false;
};

struct TPdfTableColumn {
  std::string Title;
  TPdfAlignment Alignment = TPdfAlignment::General;
  double Width = 96;  // input pixels
};

// Everything a body may change; Render puts it back before the second run.
struct TPdfSettings {
  TPdfPageSetup Page;
  TPdfDocumentInfo DocInfo;
  TPdfFont Font;
  TPdfPen Pen;
  TPdfBrush Brush;
  TPdfTextFormatting TextFormatting;
  TPdfImageSettings ImageSettings;
  TPdfTableSettings TableSettings;
  // Pixels per inch of the sizes handed in as pixels (pen widths, column
  // widths): the screen's.
  double InputXRes = 96;
  double InputYRes = 96;
};

// One operation as written.
struct TPdfRecordEntry {
  enum class TKind { Text, Paragraph, Rectangle, Image, Picture, Painted, TableTitle, TableCell };
  TKind Kind = TKind::Text;
  int Page = 0;  // from 1
  TPdfBand Band = TPdfBand::Content;
  QRectF Rect;  // inches in the band (page coordinates for images placed on the page)
  std::string Text;
  std::string FontName;
  int FontSize = 0;
  TColor Color = 0;
};

class TPdfDocument : public TPdfSettings {
 public:
  // Resolution of the writer, dots per inch.
  static constexpr int kResolution = 1200;

  TPdfDocument();
  ~TPdfDocument();
  TPdfDocument(const TPdfDocument&) = delete;
  TPdfDocument& operator=(const TPdfDocument&) = delete;

  // Called after every page has begun, the header and footer bands empty.
  std::function<void(TPdfDocument&)> OnBeginPage;

  // Lays the document out, counts its pages and writes it; the PDF file's
  // bytes. Exceptions of the body pass on (the document is then dropped).
  QByteArray Render(const std::function<void(TPdfDocument&)>& Body);

  // ---- Pages ----
  void NewPage();
  // The page being written, from 1.
  int CurrentPage() const { return currentPage_; }
  // The pages of the finished document; 0 while it is first laid out.
  int PageCount() const { return pageCount_; }
  // True while the document is laid out only to count its pages.
  bool Counting() const { return counting_; }
  double ContentWidth() const;
  double ContentHeight() const;

  // ---- Bands ----
  void BeginHeader() { band_ = TPdfBand::Header; }
  void EndHeader() { band_ = TPdfBand::Content; }
  void BeginFooter() { band_ = TPdfBand::Footer; }
  void EndFooter() { band_ = TPdfBand::Content; }
  TPdfBand Band() const { return band_; }

  // ---- Text ----
  // Text with the top-left of its cell at (X, Y).
  void TextOut(double X, double Y, const std::string& Text);
  // Text broken into the lines that fit the rectangle, from (X, Y) on.
  void TextRect(const QRectF& Rect, double X, double Y, const std::string& Text);
  // A paragraph at the running position of the content band, with the text
  // formatting; lines (and "\r\n", "\r" or "\n" inside the text) that do not
  // fit on the page go on to the next.
  void Paragraph(const std::string& Text);
  // The running position of paragraphs and tables in the content band.
  double CursorY() const { return cursorY_; }
  void SetCursorY(double Y) { cursorY_ = Y; }
  // The height of one line of the text in the current font.
  double TextHeight(const std::string& Text) const;
  double TextWidth(const std::string& Text) const;
  // How many lines the text takes when broken to the width.
  int LineCount(const std::string& Text, double Width) const;

  // ---- Shapes and pictures ----
  void Rectangle(double X1, double Y1, double X2, double Y2, bool IsFill);
  // An image into a rectangle of the band, as the image settings say.
  void DrawImage(const QRectF& Rect, const QImage& Image);
  // An image into a rectangle of the page (the margins included).
  void DrawImageOnPage(const QRectF& PageRect, const QImage& Image);
  // The part Source of the picture (picture units) played into the rectangle
  // of the band, clipped to it.
  void PlayPicture(const QRectF& Rect, const QPicture& Picture, const QRectF& Source);
  // Anything else drawn by the caller into the rectangle of the band: the
  // painter and the rectangle in device pixels.
  void Paint(const QRectF& Rect, const std::function<void(QPainter&, const QRect&)>& Draw);

  // ---- Tables ----
  // Starts a table at (X, Y) of the content band (Y below the running
  // position) with the columns to fill in before the first row.
  std::vector<TPdfTableColumn>& BeginTable(double X, double Y, int ColumnCount);
  // Ends the row being filled and starts the next; the space left on the
  // page below the new row (at its least height), down to the bottom margin
  // (the footer band counts).
  double NewRow();
  void TableTextOut(int Column, const std::string& Text);
  void EndTable();

  const std::vector<TPdfRecordEntry>& Record() const { return record_; }
  // The text of every entry of a page, in the order written.
  std::vector<std::string> PageTexts(int Page) const;

 private:
  struct TWriter;
  struct TTable;

  void BeginDoc();
  QByteArray EndDoc();
  void StartPage();
  QPointF BandOrigin(TPdfBand band) const;
  double Px(double inches) const { return inches * kResolution; }
  QRectF Device(const QRectF& rect, TPdfBand band) const;
  QFont CurrentQFont() const;
  void SetUpPen(bool shape);
  void Add(TPdfRecordEntry::TKind kind, const QRectF& rect, const std::string& text);
  void FlushRow();
  void DrawTitles();
  double RowNeed(const std::vector<std::string>& cells, bool titles) const;
  void DrawRow(const std::vector<std::string>& cells, double height, bool titles);

  std::unique_ptr<TWriter> writer_;
  std::unique_ptr<TTable> table_;
  std::vector<TPdfRecordEntry> record_;
  TPdfBand band_ = TPdfBand::Content;
  int currentPage_ = 0;
  int pageCount_ = 0;
  bool counting_ = false;
  double cursorY_ = 0;
};

// For documents whose bytes must not change between runs (the shipped
// guides): the creation date and the file identifiers that the writer puts in
// are replaced by fixed texts of the same length, so the cross-reference
// offsets stay right.
QByteArray MakePdfBytesReproducible(QByteArray Bytes);

}  // namespace corvane
