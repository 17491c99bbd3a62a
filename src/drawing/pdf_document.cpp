/*
 * Builds a paged PDF in memory through a QPainter on a QPdfWriter and keeps a record of what was
 * put on each page. BeginDoc opens the writer and the first page, drawing calls take inches and
 * turn them into device pixels, and EndDoc closes the chain and returns the bytes; Render runs
 * that sequence twice to learn the page count. Paragraphs and tables share cursorY_, the height
 * reached on the page. Table rows are collected first and drawn when the next row starts or the
 * table ends, because their height depends on their text.
 */
#include "drawing/pdf_document.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "drawing/painter_canvas.h"

namespace corvane {

// The order of the members matters: they are destroyed from the last to the first, so the painter
// goes before the writer it draws on, the writer before its buffer, and the buffer before the
// bytes. The destructor ends a painter that is still active, as after an exception.
struct TPdfDocument::TWriter {
  QByteArray Bytes;
  QBuffer Buffer{&Bytes};
  std::unique_ptr<QPdfWriter> Writer;
  QPainter Painter;

  ~TWriter() {
    if (Painter.isActive()) Painter.end();
  }
};

// The table being filled. The caller sets up Columns after BeginTable returns, so the titles wait
// for the first NewRow or for EndTable. Cells holds the texts of the open row until FlushRow draws
// it.
struct TPdfDocument::TTable {
  double X = 0;
  double Top = 0;  // where the next row starts, inches in the content band
  std::vector<TPdfTableColumn> Columns;
  std::vector<std::string> Cells;
  bool TitlesDrawn = false;
  bool RowOpen = false;
};

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The text's lines: split at "\r\n", "\r" and "\n".
QStringList SourceLines(const std::string& text) {
  // The pair has to come first: with "\r" ahead of it, "a\r\nb" would give an empty line between
  // the two.
  static const QRegularExpression breaks("\r\n|\r|\n");
  return Q(text).split(breaks);
}

// The lines a text takes at a width (device pixels): broken at blanks, a
// word wider than the width alone broken between characters, and a new line
// at every "\r\n", "\r" and "\n". Blanks at a break are dropped; a text
// without words is one empty line.
QStringList BreakAtBlanks(const std::string& text, double width, const QFontMetricsF& metrics) {
  QStringList lines;
  for (const QString& source : SourceLines(text)) {
    QString line;
    bool any = false;
    // Skipping empty parts makes several blanks in a row count as one.
    for (QString word : source.split(' ', Qt::SkipEmptyParts)) {
      const QString joined = line.isEmpty() ? word : line + ' ' + word;
      if (metrics.horizontalAdvance(joined) <= width) {
        line = joined;
        continue;
      }
      if (!line.isEmpty()) {
        lines.append(line);
        any = true;
      }
      // A word that does not fit alone: as many characters as fit on each
      // line, at least one.
      while (word.size() > 1 && metrics.horizontalAdvance(word) > width) {
        // Starts at one character so that every round shortens the word, even when the width holds
        // none. With 4 characters to a line, a word of 10 gives lines of 4 and 4, and the last 2
        // stay open for the next word to join.
        qsizetype fit = 1;
        while (fit + 1 < word.size() && metrics.horizontalAdvance(word.left(fit + 1)) <= width) ++fit;
        lines.append(word.left(fit));
        any = true;
        word.remove(0, fit);
      }
      line = word;
    }
    // A source line without words ends up here as an empty line, so the result has at least one
    // line and LineCount is never 0.
    if (!line.isEmpty() || !any) lines.append(line);
  }
  return lines;
}

Qt::Alignment QtAlignment(TPdfAlignment alignment) {
  switch (alignment) {
    case TPdfAlignment::Center:
      return Qt::AlignHCenter;
    case TPdfAlignment::Right:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;
  }
}

}  // namespace

TPdfDocument::TPdfDocument() = default;
TPdfDocument::~TPdfDocument() = default;

// The first pass only counts: pageCount_ is 0 while it runs and its bytes are dropped. The second
// pass knows the total. Body is therefore called twice and has to produce the same pages both
// times, or the count will not fit.
QByteArray TPdfDocument::Render(const std::function<void(TPdfDocument&)>& Body) {
  const TPdfSettings saved = *this;
  try {
    counting_ = true;
    pageCount_ = 0;
    BeginDoc();
    Body(*this);
    EndDoc();
    // Taken before the second BeginDoc, which sets the page counter back.
    const int pages = currentPage_;
    // Body may have changed fonts, pens or page settings; putting them back lets both passes start
    // alike.
    static_cast<TPdfSettings&>(*this) = saved;
    counting_ = false;
    pageCount_ = pages;
    BeginDoc();
    Body(*this);
    return EndDoc();
  } catch (...) {
    // Drops the half-finished document, so the object is not left with an open writer or table.
    table_.reset();
    writer_.reset();
    counting_ = false;
    throw;
  }
}

void TPdfDocument::BeginDoc() {
  // The record survives EndDoc and is cleared only here, so PageTexts can still be asked after the
  // document is finished. After Render it describes the second pass.
  record_.clear();
  table_.reset();
  writer_ = std::make_unique<TWriter>();
  writer_->Buffer.open(QIODevice::WriteOnly);
  writer_->Writer = std::make_unique<QPdfWriter>(&writer_->Buffer);
  QPdfWriter& writer = *writer_->Writer;
  writer.setResolution(kResolution);
  writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_4);
  writer.setTitle(Q(DocInfo.Title));
  writer.setCreator(Q(DocInfo.Creator));
  const double shortSide = std::min(Page.PageWidth, Page.PageHeight);
  const double longSide = std::max(Page.PageWidth, Page.PageHeight);
  // Written as "not greater than" so that a short side that is not a number is refused as well.
  if (!(shortSide > 0)) throw std::invalid_argument("PDF page without a size");
  // The size is given upright and the orientation turns it: a page 11 wide and 8.5 high becomes
  // 8.5 by 11 in landscape. Passing the wide size together with landscape would turn it back
  // upright.
  const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Inch, QString(), QPageSize::ExactMatch);
  const QPageLayout layout(size, Page.PageWidth > Page.PageHeight ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(Page.LeftMargin, Page.TopMargin, Page.RightMargin, Page.BottomMargin),
                           QPageLayout::Inch);
  // Resolution and layout are in place before the painter begins, so the first page already has
  // them.
  writer.setPageLayout(layout);
  if (!writer_->Painter.begin(&writer)) throw std::runtime_error("The PDF writer could not start");
  currentPage_ = 0;
  StartPage();
}

QByteArray TPdfDocument::EndDoc() {
  // The last row of an open table is not drawn yet, and it needs the painter that ends on the next
  // line.
  if (table_) EndTable();
  // Ending the painter makes Qt write the closing part of the PDF, so the bytes are complete only
  // after this. They are copied out below before writer_ is destroyed along with them. The
  // document has to be open.
  writer_->Painter.end();
  writer_->Writer.reset();
  writer_->Buffer.close();
  QByteArray bytes = writer_->Bytes;
  writer_.reset();
  return bytes;
}

void TPdfDocument::NewPage() {
  if (!writer_) return;
  writer_->Writer->newPage();
  StartPage();
}

void TPdfDocument::StartPage() {
  ++currentPage_;
  band_ = TPdfBand::Content;
  // Set before the handler runs and not put back after it: a Paragraph called from OnBeginPage
  // moves the start of the page's content down.
  cursorY_ = 0;
  if (OnBeginPage) {
    // A page can begin in the middle of a paragraph, so what the handler does to font, pen and
    // brush must not show in the text that follows. Only these three and the band are put back.
    const TPdfFont font = Font;
    const TPdfPen pen = Pen;
    const TPdfBrush brush = Brush;
    OnBeginPage(*this);
    Font = font;
    Pen = pen;
    Brush = brush;
  }
  band_ = TPdfBand::Content;
}

double TPdfDocument::ContentWidth() const { return Page.PageWidth - Page.LeftMargin - Page.RightMargin; }

double TPdfDocument::ContentHeight() const {
  // A page 11 high with margins of 1 and header and footer of 0.5 each leaves 8 for the content.
  return Page.PageHeight - Page.TopMargin - Page.BottomMargin - Page.HeaderHeight - Page.FooterHeight;
}

// Counted from the inner corner of the margins, where the painter's origin lies. For the page of
// 11 above, the content starts at 0.5 and the footer at 8.5, just where the content ends.
QPointF TPdfDocument::BandOrigin(TPdfBand band) const {
  switch (band) {
    case TPdfBand::Header:
      return {0, 0};
    case TPdfBand::Footer:
      return {0, Px(Page.PageHeight - Page.TopMargin - Page.BottomMargin - Page.FooterHeight)};
    default:
      return {0, Px(Page.HeaderHeight)};
  }
}

QRectF TPdfDocument::Device(const QRectF& rect, TPdfBand band) const {
  const QPointF origin = BandOrigin(band);
  return {origin.x() + Px(rect.x()), origin.y() + Px(rect.y()), Px(rect.width()), Px(rect.height())};
}

QFont TPdfDocument::CurrentQFont() const {
  QFont font(TPainterCanvas::FontFamily(Font.Name));
  // A point is 1/72 inch, so 12 points make a sixth of kResolution. Tiny sizes are raised to 1
  // because Qt refuses a pixel size of 0.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(Font.Size * kResolution / 72.0))));
  font.setBold(Font.Bold);
  return font;
}

// The painter has one pen for outlines and text alike, so each caller chooses again before it
// draws.
void TPdfDocument::SetUpPen(bool shape) {
  QPainter& painter = writer_->Painter;
  if (shape) {
    QPen pen(TPainterCanvas::ToQColor(Pen.Color));
    // Pen widths count in units of InputXRes to the inch: if that is 96, a width of 2 is 1/48
    // inch. Widths below 1 are drawn as 1.
    pen.setWidthF(std::max(1.0, Pen.Width) * kResolution / InputXRes);
    if (Pen.Style == TPenStyle::Clear) pen.setStyle(Qt::NoPen);
    if (Pen.Style == TPenStyle::Dash) pen.setStyle(Qt::DashLine);
    if (Pen.Style == TPenStyle::Dot) pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
  } else {
    painter.setPen(TPainterCanvas::ToQColor(Font.Color));
  }
}

// Stamps the entry with the page, band and font in force now, so it has to be called before any of
// them changes. The rectangle is relative to band_.
void TPdfDocument::Add(TPdfRecordEntry::TKind kind, const QRectF& rect, const std::string& text) {
  TPdfRecordEntry entry;
  entry.Kind = kind;
  entry.Page = currentPage_;
  entry.Band = band_;
  entry.Rect = rect;
  entry.Text = text;
  entry.FontName = Font.Name;
  entry.FontSize = Font.Size;
  entry.Color = Font.Color;
  record_.push_back(std::move(entry));
}

std::vector<std::string> TPdfDocument::PageTexts(int PageNumber) const {
  std::vector<std::string> texts;
  for (const TPdfRecordEntry& entry : record_) {
    // Pages count from 1. Entries without text, such as rectangles, images and empty table cells,
    // are passed over; the others keep the order they were added in.
    if (entry.Page == PageNumber && !entry.Text.empty()) texts.push_back(entry.Text);
  }
  return texts;
}

// The height of one line of the current font, whatever the text. An open document is measured on
// its own writer, so that the figures match what is drawn.
double TPdfDocument::TextHeight(const std::string&) const {
  const QFont font = CurrentQFont();
  const QFontMetricsF metrics = writer_ ? QFontMetricsF(font, writer_->Writer.get()) : QFontMetricsF(font);
  return metrics.height() / kResolution;
}

double TPdfDocument::TextWidth(const std::string& Text) const {
  const QFont font = CurrentQFont();
  const QFontMetricsF metrics = writer_ ? QFontMetricsF(font, writer_->Writer.get()) : QFontMetricsF(font);
  return metrics.horizontalAdvance(Q(Text)) / kResolution;
}

int TPdfDocument::LineCount(const std::string& Text, double Width) const {
  const QFont font = CurrentQFont();
  const QFontMetricsF metrics = writer_ ? QFontMetricsF(font, writer_->Writer.get()) : QFontMetricsF(font);
  // Breaks the text with the same function as DrawRow, which is why a row sized by this count
  // holds its text. The width is at least one pixel.
  return static_cast<int>(BreakAtBlanks(Text, std::max(1.0, Px(Width)), metrics).size());
}

void TPdfDocument::TextOut(double X, double Y, const std::string& Text) {
  Add(TPdfRecordEntry::TKind::Text, QRectF(X, Y, TextWidth(Text), TextHeight(Text)), Text);
  if (!writer_) return;
  QPainter& painter = writer_->Painter;
  const QFont font = CurrentQFont();
  painter.setFont(font);
  SetUpPen(false);
  const QFontMetricsF metrics(font, writer_->Writer.get());
  const QPointF origin = BandOrigin(band_);
  // Y is the top of the text, but drawText wants the baseline, hence the ascent.
  painter.drawText(QPointF(origin.x() + Px(X), origin.y() + Px(Y) + metrics.ascent()), Q(Text));
}

void TPdfDocument::TextRect(const QRectF& Rect, double X, double Y, const std::string& Text) {
  // Only the right and bottom sides of Rect count; the text starts at X and Y. With a right side
  // at 5 and X at 2 the area is 3 wide, and a start beyond the side gives 0 instead of a negative
  // width.
  const QRectF area(X, Y, std::max(0.0, Rect.right() - X), std::max(0.0, Rect.bottom() - Y));
  Add(TPdfRecordEntry::TKind::Text, area, Text);
  if (!writer_) return;
  QPainter& painter = writer_->Painter;
  painter.setFont(CurrentQFont());
  SetUpPen(false);
  painter.drawText(Device(area, band_), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, Q(Text));
}

void TPdfDocument::Paragraph(const std::string& Text) {
  if (!writer_) return;
  QPainter& painter = writer_->Painter;
  const QFont font = CurrentQFont();
  const QFontMetricsF metrics(font, writer_->Writer.get());
  // The lower bound keeps the line height above zero, so each line moves the cursor on.
  const double lineHeight = metrics.lineSpacing() * std::max(0.1, TextFormatting.LineSpacing) / kResolution;
  const double width = std::max(0.1, ContentWidth() - TextFormatting.LeftIndent - TextFormatting.RightIndent);
  cursorY_ += TextFormatting.BeforeSpace;
  // The second condition leaves a line taller than the whole page at the top of it, where another
  // new page would not help. With a content height of 8, a cursor at 7.9 and lines of 0.2, the
  // page changes. The space before the paragraph is then dropped, as the cursor goes back to 0.
  if (cursorY_ + lineHeight > ContentHeight() && cursorY_ > 0) NewPage();
  // The whole text is recorded once, on the page where the paragraph starts and with the height of
  // a single line, even if it runs on to later pages.
  Add(TPdfRecordEntry::TKind::Paragraph, QRectF(TextFormatting.LeftIndent, cursorY_, width, lineHeight), Text);
  // Declared outside the loop, so only the first line of the whole text gets the first-line
  // indent, not each line after a line break.
  bool first = true;
  for (const QString& source : SourceLines(Text)) {
    QTextLayout layout(source, font, writer_->Writer.get());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<std::pair<QTextLine, double>> lines;  // each line with its indent
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      const double indent = first ? TextFormatting.FirstLineIndent : 0;
      line.setLineWidth(Px(std::max(0.1, width - indent)));
      lines.emplace_back(line, indent);
      first = false;
    }
    layout.endLayout();
    // A source line for which the layout gives no line still takes up one line's height.
    if (lines.empty()) {
      first = false;
      if (cursorY_ + lineHeight > ContentHeight() && cursorY_ > 0) NewPage();
      cursorY_ += lineHeight;
      continue;
    }
    for (const auto& [line, indent] : lines) {
      // Tested for each line, so a paragraph can run over several pages.
      if (cursorY_ + lineHeight > ContentHeight() && cursorY_ > 0) NewPage();
      double x = TextFormatting.LeftIndent + indent;
      const double room = width - indent;
      const double used = line.naturalTextWidth() / kResolution;
      // With 4 inches of room and 3 used, centring moves the line by 0.5 and right alignment by 1.
      // A line wider than its room stays at the left.
      if (TextFormatting.Alignment == TPdfAlignment::Center) x += std::max(0.0, (room - used) / 2);
      if (TextFormatting.Alignment == TPdfAlignment::Right) x += std::max(0.0, room - used);
      // Set for every line, because NewPage may have run a handler that left another pen on the
      // painter.
      SetUpPen(false);
      const QPointF origin = BandOrigin(TPdfBand::Content);
      // Drawing a line adds the position it has in its layout; subtracting that puts it exactly at
      // x and cursorY_.
      line.draw(&painter, QPointF(origin.x() + Px(x) - line.x(), origin.y() + Px(cursorY_) - line.y()));
      cursorY_ += lineHeight;
    }
  }
}

void TPdfDocument::Rectangle(double X1, double Y1, double X2, double Y2, bool IsFill) {
  // The corners may come in either order.
  const QRectF rect(QPointF(std::min(X1, X2), std::min(Y1, Y2)), QPointF(std::max(X1, X2), std::max(Y1, Y2)));
  Add(TPdfRecordEntry::TKind::Rectangle, rect, std::string());
  record_.back().Text.clear();
  if (!writer_) return;
  QPainter& painter = writer_->Painter;
  SetUpPen(true);
  if (IsFill && !Brush.Clear) {
    painter.setBrush(TPainterCanvas::ToQColor(Brush.Color));
  } else {
    // Has to be set, since the painter keeps the brush of an earlier filled rectangle.
    painter.setBrush(Qt::NoBrush);
  }
  painter.drawRect(Device(rect, band_));
}

void TPdfDocument::DrawImage(const QRectF& Rect, const QImage& Image) {
  Add(TPdfRecordEntry::TKind::Image, Rect, std::string());
  if (!writer_ || Image.isNull()) return;
  QRectF target = Device(Rect, band_);
  if (!ImageSettings.Stretch) {
    // Without stretching, the image's own resolution gives its size: 192 pixels at 96 dpi make 2
    // inches, starting at the top left of Rect. Only the size asked for goes into the record, not
    // this one.
    const double dpi = ImageSettings.SourceDPI > 0 ? ImageSettings.SourceDPI : 96;
    target.setSize(QSizeF(Image.width() * kResolution / dpi, Image.height() * kResolution / dpi));
  } else if (ImageSettings.KeepAspectRatio) {
    QSizeF size(Image.width(), Image.height());
    // An image of 200 by 100 in a target of 300 by 300 becomes 300 by 150. Center then moves it
    // down by 75; otherwise it stays at the top left.
    size.scale(target.size(), Qt::KeepAspectRatio);
    QRectF fitted(target.topLeft(), size);
    if (ImageSettings.Center) fitted.moveCenter(target.center());
    target = fitted;
  }
  writer_->Painter.drawImage(target, Image);
}

void TPdfDocument::DrawImageOnPage(const QRectF& PageRect, const QImage& Image) {
  Add(TPdfRecordEntry::TKind::Image, PageRect, std::string());
  if (!writer_ || Image.isNull()) return;
  // PageRect counts from the corner of the sheet, but the painter's origin lies inside the
  // margins: with a left margin of 1, a page x of 0 is at -1 inch. Bands play no part here.
  const QRectF target(Px(PageRect.x() - Page.LeftMargin), Px(PageRect.y() - Page.TopMargin), Px(PageRect.width()),
                      Px(PageRect.height()));
  writer_->Painter.drawImage(target, Image);
}

void TPdfDocument::PlayPicture(const QRectF& Rect, const QPicture& Picture, const QRectF& Source) {
  Add(TPdfRecordEntry::TKind::Picture, Rect, std::string());
  if (!writer_ || Source.width() <= 0 || Source.height() <= 0) return;
  QPainter& painter = writer_->Painter;
  const QRectF target = Device(Rect, band_);
  painter.save();
  painter.setClipRect(target);
  // A picture plays scaled by the device's resolution over its own; that
  // scale is taken out again.
  const double kx = static_cast<double>(Picture.logicalDpiX()) / writer_->Writer->logicalDpiX();
  const double ky = static_cast<double>(Picture.logicalDpiY()) / writer_->Writer->logicalDpiY();
  painter.translate(target.topLeft());
  // Example: a picture of 96 dpi on a device of 1200 gives kx = 0.08. With Source from x = 10 to
  // 110 and a target 1000 wide, picture x 60 plays at 750, the shift by 10 / 0.08 = 125 leaves
  // 625, and the scale of 10 * 0.08 = 0.8 brings it to 500, the middle. The shift is called after
  // the scale so that it applies first.
  painter.scale(target.width() / Source.width() * kx, target.height() / Source.height() * ky);
  painter.translate(-Source.x() / kx, -Source.y() / ky);
  painter.drawPicture(QPointF(0, 0), Picture);
  painter.restore();
}

// Draw works in device pixels and is clipped to the rectangle; saving and restoring undoes what it
// sets on the painter. It is not called when no document is open.
void TPdfDocument::Paint(const QRectF& Rect, const std::function<void(QPainter&, const QRect&)>& Draw) {
  Add(TPdfRecordEntry::TKind::Painted, Rect, std::string());
  if (!writer_) return;
  QPainter& painter = writer_->Painter;
  const QRectF target = Device(Rect, band_);
  painter.save();
  painter.setClipRect(target);
  Draw(painter, target.toRect());
  painter.restore();
}

std::vector<TPdfTableColumn>& TPdfDocument::BeginTable(double X, double Y, int ColumnCount) {
  // Ending the open table moves cursorY_ below it, so Y is then counted from there.
  if (table_) EndTable();
  table_ = std::make_unique<TTable>();
  table_->X = X;
  table_->Top = cursorY_ + Y;
  TPdfTableColumn column;
  // Column widths are kept in units of InputXRes to the inch, and DrawRow divides them back: at
  // 96, a width of 1.5 inches is stored as 144.
  column.Width = TableSettings.ColumnWidth * InputXRes;
  table_->Columns.assign(static_cast<std::size_t>(std::max(0, ColumnCount)), column);
  // The reference is good until the table ends. Titles, widths and alignments belong in it before
  // the first NewRow, which draws the titles.
  return table_->Columns;
}

double TPdfDocument::NewRow() {
  if (!table_) return 0;
  // On the first call there is no earlier row to draw, only the titles.
  if (!table_->TitlesDrawn) {
    DrawTitles();
  } else {
    FlushRow();
  }
  table_->RowOpen = true;
  table_->Cells.assign(table_->Columns.size(), std::string());
  // The space left below the new row at its least height, down to the bottom of the footer band;
  // it is negative when the row would pass that. Rows do not start a new page by themselves, so
  // the caller has to act on this.
  return ContentHeight() + Page.FooterHeight - (table_->Top + TableSettings.RowHeight);
}

void TPdfDocument::TableTextOut(int Column, const std::string& Text) {
  // Text for a column outside the table, or with no row open, is dropped. A second text for the
  // same cell replaces the first.
  if (!table_ || !table_->RowOpen || Column < 0 || Column >= static_cast<int>(table_->Cells.size())) return;
  table_->Cells[static_cast<std::size_t>(Column)] = Text;
}

void TPdfDocument::EndTable() {
  if (!table_) return;
  // A table that never got a row still shows its titles.
  if (!table_->TitlesDrawn) DrawTitles();
  FlushRow();
  // Lets the next paragraph or table continue below this one.
  cursorY_ = table_->Top;
  table_.reset();
}

double TPdfDocument::RowNeed(const std::vector<std::string>& cells, bool) const {
  const TPdfTableSettings& t = TableSettings;
  int lines = 1;
  for (std::size_t i = 0; i < cells.size() && i < table_->Columns.size(); ++i) {
    const double width = table_->Columns[i].Width / InputXRes - t.MarginLeft - t.MarginRight;
    if (!cells[i].empty()) lines = std::max(lines, LineCount(cells[i], width));
  }
  // The cell with the most lines decides: 3 lines of 0.2 and margins of 0.05 at top and bottom
  // need 0.7. A row of empty cells counts as one line.
  return lines * TextHeight(std::string()) + t.MarginTop + t.MarginBottom;
}

void TPdfDocument::DrawTitles() {
  // Set even if titles are turned off, so that the next NewRow goes on to draw the row before it.
  table_->TitlesDrawn = true;
  if (!TableSettings.EnableTitle || table_->Columns.empty()) return;
  std::vector<std::string> titles;
  for (const TPdfTableColumn& column : table_->Columns) titles.push_back(column.Title);
  const double height = std::max(TableSettings.TitleHeight, RowNeed(titles, true));
  DrawRow(titles, height, true);
  table_->Top += height;
}

// The row is measured and drawn only now, so it takes the font, pen and table settings in force at
// this moment, not those at the time of TableTextOut.
void TPdfDocument::FlushRow() {
  if (!table_ || !table_->RowOpen) return;
  table_->RowOpen = false;
  const double height = std::max(TableSettings.RowHeight, RowNeed(table_->Cells, false));
  DrawRow(table_->Cells, height, false);
  table_->Top += height;
}

void TPdfDocument::DrawRow(const std::vector<std::string>& cells, double height, bool titles) {
  const TPdfTableSettings& t = TableSettings;
  double x = table_->X;
  // Rows belong to the content band whichever band is current; Add reads band_ too, so it is
  // changed here and put back at the end.
  const TPdfBand saved = band_;
  band_ = TPdfBand::Content;
  for (std::size_t i = 0; i < table_->Columns.size(); ++i) {
    const double width = table_->Columns[i].Width / InputXRes;
    const QRectF cell(x, table_->Top, width, height);
    const std::string& text = i < cells.size() ? cells[i] : std::string();
    Add(titles ? TPdfRecordEntry::TKind::TableTitle : TPdfRecordEntry::TKind::TableCell, cell, text);
    if (writer_) {
      QPainter& painter = writer_->Painter;
      // Repeated for each cell, because the text of the cell before has left the pen in the font's
      // colour.
      SetUpPen(true);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(Device(cell, band_));
      if (!text.empty()) {
        // Line by line as LineCount breaks them, so that the row's height
        // holds them all.
        const QRectF inner = Device(
            QRectF(x + t.MarginLeft, table_->Top + t.MarginTop, std::max(0.01, width - t.MarginLeft - t.MarginRight),
                   std::max(0.01, height - t.MarginTop - t.MarginBottom)),
            band_);
        const QFont font = CurrentQFont();
        const QFontMetricsF metrics(font, writer_->Writer.get());
        painter.setFont(font);
        SetUpPen(false);
        // There is no word wrap among the flags: the lines are broken already and must not be
        // broken again.
        const int flags = static_cast<int>(QtAlignment(table_->Columns[i].Alignment) | Qt::AlignTop);
        double top = inner.top();
        for (const QString& line : BreakAtBlanks(text, std::max(1.0, inner.width()), metrics)) {
          painter.drawText(QRectF(inner.left(), top, inner.width(), metrics.height()), flags, line);
          top += metrics.height();
        }
      }
    }
    x += width;
  }
  band_ = saved;
}

// Overwrites dates and identifiers with fixed values of the same length. The length matters
// because a PDF's cross-reference table lists its objects by byte offset, and a shift would make
// those offsets wrong.
QByteArray MakePdfBytesReproducible(QByteArray Bytes) {
  // Dates: D:yyyymmddhhmmss in the information dictionary, yyyy-mm-ddThh:mm:ss
  // in the metadata.
  static const QRegularExpression pdfDate("D:\\d{14}");
  static const QRegularExpression xmpDate("\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}");
  static const QRegularExpression uuid("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}");
  static const QRegularExpression fileId("/ID\\s*\\[\\s*<([0-9a-fA-F]+)>\\s*<([0-9a-fA-F]+)>");
  // Latin-1 maps each byte to one character and back, so binary streams come through unchanged and
  // positions in the text are positions in the file.
  QString text = QString::fromLatin1(Bytes);
  auto replaceAll = [&text](const QRegularExpression& pattern, const std::function<QString(const QString&)>& with) {
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    std::vector<std::pair<qsizetype, QString>> hits;
    while (it.hasNext()) {
      const QRegularExpressionMatch match = it.next();
      // A pattern with groups has only its groups replaced, so the two strings of the file ID
      // change and the brackets around them stay. A pattern without groups is replaced as a whole,
      // as group 0.
      for (int group = match.lastCapturedIndex() > 0 ? 1 : 0; group <= match.lastCapturedIndex(); ++group) {
        hits.emplace_back(match.capturedStart(group), with(match.captured(group)));
      }
    }
    // Uses the replacement's length as the length to overwrite, which holds only while both are
    // equal; that also keeps the positions gathered earlier valid.
    for (const auto& [at, replacement] : hits) text.replace(at, replacement.size(), replacement);
  };
  // The pattern matches 2 + 14 = 16 characters, and the replacement has 16 too.
  replaceAll(pdfDate, [](const QString&) { return QString("D:20260101000000"); });
  replaceAll(xmpDate, [](const QString&) { return QString("2026-01-01T00:00:00"); });
  replaceAll(uuid, [](const QString& found) {
    QString zeros = found;
    for (QChar& c : zeros) {
      if (c != '-') c = '0';
    }
    return zeros;
  });
  replaceAll(fileId, [](const QString& found) { return QString(found.size(), '0'); });
  return text.toLatin1();
}

}  // namespace corvane
