/*
 * Draws the toolbar icons in code on a transparent 24 x 24 pixmap, so no image files are needed.
 * ToolBarIcon picks the drawing by enum value; the zoom icons share Magnifier and the new-grid
 * icon builds on Sheet. Later shapes cover earlier ones, and the helpers leave their pen and brush
 * set on the painter, so a caller must choose its own before drawing on.
 */
#include "mainwindow/toolbar_art.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace corvane {
namespace {

const QColor kInk(0x1F, 0x4E, 0x79);
const QColor kAccent(0xFF, 0x80, 0x00);
const QColor kPaper(0xFF, 0xFF, 0xFF);

// The characters in sign select the marks inside the lens. "-" gives the horizontal stroke, and
// "+" gives that stroke plus the vertical one, which is why the first test accepts both.
void Magnifier(QPainter& p, const QString& sign) {
  p.setPen(QPen(kInk, 2));
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(10, 10), 7, 7);
  p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(15, 15), QPointF(21, 21));
  p.setPen(QPen(kAccent, 2));
  if (sign.contains('-') || sign.contains('+')) p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
  if (sign.contains('+')) p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
  if (sign.contains('f')) p.drawRect(QRectF(6.5, 7, 7, 6));
  if (sign.contains('i')) {
    // The dot is filled without an outline, unlike the other marks, which are strokes.
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(10, 10), 2.5, 2.5);
  }
  if (sign.contains('s')) {
    p.setPen(QPen(kAccent, 1, Qt::DashLine));
    p.drawRect(QRectF(6, 6, 8, 8));
  }
}

void Sheet(QPainter& p) {
  p.setPen(QPen(kInk, 1.5));
  p.setBrush(kPaper);
  QPainterPath page;
  // The top right corner is cut off from (14, 2) to (19, 7), which makes the page look folded.
  page.moveTo(5, 2);
  page.lineTo(14, 2);
  page.lineTo(19, 7);
  page.lineTo(19, 22);
  page.lineTo(5, 22);
  page.closeSubpath();
  p.drawPath(page);
}

}  // namespace

QIcon ToolBarIcon(TToolBarArt art) {
  QPixmap pixmap(24, 24);
  // A new pixmap has undefined contents, so it is filled first. An enum value without a case below
  // would give a fully transparent icon.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (art) {
    case TToolBarArt::NewGrid:
      Sheet(p);
      p.setPen(QPen(QColor(0xB0, 0xC4, 0xDE), 1));
      // Lines at x = 8, 12, 16 and y = 10, 13, 16, 19 stay inside the page outline.
      for (int x = 8; x <= 16; x += 4) p.drawLine(x, 9, x, 20);
      for (int y = 10; y <= 19; y += 3) p.drawLine(7, y, 17, y);
      break;
    case TToolBarArt::Open:
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(0xFF, 0xD8, 0x70));
      p.drawRect(QRectF(2, 7, 18, 13));
      p.setBrush(QColor(0xFF, 0xE8, 0xA0));
      // Drawn after the back of the folder and slanted over it, so the folder looks open.
      p.drawPolygon(QPolygonF({QPointF(5, 11), QPointF(22, 11), QPointF(19, 20), QPointF(2, 20)}));
      break;
    case TToolBarArt::Save:
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(0x5B, 0x8D, 0xC9));
      p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
      p.setBrush(kPaper);
      p.drawRect(QRectF(7, 3, 10, 7));
      p.drawRect(QRectF(6, 14, 12, 7));
      break;
    case TToolBarArt::Undo:
    case TToolBarArt::Redo: {
      p.setPen(QPen(kInk, 2.5, Qt::SolidLine, Qt::RoundCap));
      QPainterPath arc;
      arc.moveTo(6, 12);
      arc.cubicTo(8, 5, 17, 5, 19, 13);
      // The transform maps x to 24 - x, mirroring the arc within the icon: its start (6, 12)
      // becomes (18, 12). The arrowhead below uses that same point.
      if (art == TToolBarArt::Redo) arc = QTransform(-1, 0, 0, 1, 24, 0).map(arc);
      p.drawPath(arc);
      const double x = art == TToolBarArt::Undo ? 6 : 18;
      // Flips the arrowhead along with the arc. Its strokes run to (3, 7) and (11, 11) for Undo,
      // and to (21, 7) and (13, 11) for Redo.
      const double d = art == TToolBarArt::Undo ? 1 : -1;
      p.drawLine(QPointF(x, 12), QPointF(x - 3 * d, 7));
      p.drawLine(QPointF(x, 12), QPointF(x + 5 * d, 11));
      break;
    }
    case TToolBarArt::Cut:
      p.setPen(QPen(kInk, 2));
      p.drawLine(7, 3, 15, 16);
      p.drawLine(17, 3, 9, 16);
      p.drawEllipse(QPointF(7, 18), 3, 3);
      p.drawEllipse(QPointF(17, 18), 3, 3);
      break;
    case TToolBarArt::Copy:
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(kPaper);
      p.drawRect(QRectF(3, 3, 12, 14));
      // The paper brush makes this front sheet hide the part of the first one it overlaps.
      p.drawRect(QRectF(9, 7, 12, 14));
      break;
    case TToolBarArt::Paste:
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(0xC8, 0x9B, 0x5A));
      p.drawRoundedRect(QRectF(4, 4, 15, 18), 2, 2);
      p.setBrush(kPaper);
      p.drawRect(QRectF(8, 9, 12, 13));
      break;
    case TToolBarArt::Delete:
      p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(6, 6, 18, 18);
      p.drawLine(18, 6, 6, 18);
      break;
    case TToolBarArt::ZoomIn:
      Magnifier(p, "+");
      break;
    case TToolBarArt::ZoomOut:
      Magnifier(p, "-");
      break;
    case TToolBarArt::ZoomFit:
      Magnifier(p, "f");
      break;
    case TToolBarArt::ZoomSelection:
      Magnifier(p, "s");
      break;
    case TToolBarArt::ZoomToItem:
      Magnifier(p, "i");
      break;
    case TToolBarArt::Calculate:
      p.setPen(QPen(kInk, 1.5));
      p.setBrush(QColor(0xE6, 0xEE, 0xF8));
      p.drawRoundedRect(QRectF(4, 2, 16, 20), 2, 2);
      p.setBrush(QColor(0x9E, 0xD2, 0x9E));
      p.drawRect(QRectF(7, 5, 10, 4));
      p.setBrush(kAccent);
      // Nine keys in a 3 x 3 grid: the columns start at x = 7, 10.6 and 14.2, the rows at y = 11,
      // 14.5 and 18. The last key ends at (16.6, 20.4), still inside the body.
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) p.drawRect(QRectF(7 + k * 3.6, 11 + r * 3.5, 2.4, 2.4));
      break;
    case TToolBarArt::Configure:
      p.setPen(QPen(kInk, 2));
      p.setBrush(QColor(0xD0, 0xD8, 0xE0));
      p.drawEllipse(QPointF(12, 12), 7, 7);
      p.setBrush(kPaper);
      p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
      // Eight teeth, 45 degrees apart, reach from the rim at radius 7 out to 10. Saving and
      // restoring the painter each time keeps the moves and rotations from adding up.
      for (int a = 0; a < 8; ++a) {
        p.save();
        p.translate(12, 12);
        p.rotate(a * 45);
        p.drawLine(QPointF(0, -7), QPointF(0, -10));
        p.restore();
      }
      break;
  }
  // Painting must be finished before the pixmap is handed to the icon.
  p.end();
  return QIcon(pixmap);
}

}  // namespace corvane
