/*
 * Paints fixed-width tabs itself and turns a left press into a callback with the tab's index. The
 * QTabBar mouse handlers are not called, so the current tab changes only when the receiver of
 * OnTabPress sets it. Both buttons are children of the strip without a position of their own;
 * whoever owns the tabs places them.
 */
#include "mainwindow/tab_strip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace corvane {

TTabStrip::TTabStrip(QWidget* parent) : QTabBar(parent) {
  setObjectName("TabControl1");
  setExpanding(false);
  setDrawBase(false);
  setUsesScrollButtons(false);
  setElideMode(Qt::ElideNone);
  setMouseTracking(true);
  // Arial of 10 pixels: a caption of 22 characters and "..." fits on a tab
  // beside the "X".
  QFont captionFont("Arial");
  captionFont.setPixelSize(10);
  setFont(captionFont);

  deleteButton_ = new QToolButton(this);
  deleteButton_->setObjectName("SpeedButtonDeleteTab");
  deleteButton_->setText("X");
  deleteButton_->setToolTip("Delete Tab");
  deleteButton_->setAutoRaise(true);
  deleteButton_->setStyleSheet("QToolButton { color: red; font-weight: bold; border: none; }");
  deleteButton_->setFixedSize(14, 14);

  newButton_ = new QToolButton(this);
  newButton_->setObjectName("SpeedButtonNewTab");
  newButton_->setText("+");
  newButton_->setToolTip("New Tab");
  newButton_->setAutoRaise(true);
  newButton_->setStyleSheet("QToolButton { font-weight: bold; border: none; }");
  newButton_->setFixedSize(18, 18);
}

// An ending "..." is taken off before cutting, so a shortened caption never shows six dots. If
// even the dots are too wide, they are still returned alone.
QString FittedTabCaption(const QString& caption, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(caption) <= width) return caption;
  static const QString kMore = "...";
  QString kept = caption.endsWith(kMore) ? caption.chopped(kMore.size()) : caption;
  while (!kept.isEmpty() && metrics.horizontalAdvance(kept + kMore) > width) kept.chop(1);
  return kept + kMore;
}

// The same width for every tab lets the button positions be computed as multiples of kTabWidth.
QSize TTabStrip::tabSizeHint(int) const { return QSize(kTabWidth, 24); }

void TTabStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int i = 0; i < count(); ++i) {
    QRect r = tabRect(i);
    const bool active = i == currentIndex();
    if (active) {
      r.adjust(0, 0, 1, 0);
      painter.fillRect(r, Qt::white);
    } else {
      // Tabs are painted from left to right, so the 8 pixels an unselected one spills over its
      // right neighbour are covered when that one is drawn.
      r.adjust(-2, 0, 8, 4);
      painter.fillRect(r, QColor(0xF0, 0xF0, 0xF0));
    }
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font());
    // The caption stops short of the "X" button that stands on the shown tab.
    const int room = tabRect(i).right() + 1 - (active ? kDeleteButtonRoom : 4) - (r.left() + 6);
    // drawText places the baseline, so the ascent is added to put the top of the text 4 pixels
    // down. For a tab spanning 0 to 164 the room is 165 - 16 - 6 = 143 pixels when shown and 165 -
    // 4 - 4 = 157 otherwise.
    painter.drawText(r.left() + 6, r.top() + 4 + metrics.ascent(), FittedTabCaption(tabText(i), metrics, room));
  }
}

void TTabStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A press outside the tabs is passed on as -1, so the receiver has to check for it.
  if (OnTabPress) OnTabPress(tabAt(event->position().toPoint()));
}

void TTabStrip::mouseReleaseEvent(QMouseEvent*) {}

// Left empty to keep QTabBar's own move handling, such as dragging tabs, out of play.
void TTabStrip::mouseMoveEvent(QMouseEvent*) {}

}  // namespace corvane
