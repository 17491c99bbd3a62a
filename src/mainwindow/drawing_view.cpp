/*
 * Paints a viewport from a cached pixmap and redraws that pixmap only as far as the view has moved
 * on from it. SetView merely records the scale and offsets and queues a repaint; paintEvent then
 * lets UpdateImage keep, shift or redraw the pixmap, copies the damaged rectangle and puts marks
 * and overlay on top. Until the first DrawNow the pixmap is plain white and OnDrawPass is not
 * called. Input events go to hooks that are tested before each call, so they may stay unset.
 */
#include "mainwindow/drawing_view.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "mainwindow/core/view_geometry.h"

namespace corvane {

TDrawingView::TDrawingView(QWidget* parent) : QAbstractScrollArea(parent) {
  setObjectName("NetworkImage");
  horizontalScrollBar()->setObjectName("ScrollBar1");
  verticalScrollBar()->setObjectName("ScrollBar2");
  horizontalScrollBar()->setRange(0, kDrawingWidth);
  verticalScrollBar()->setRange(0, kDrawingHeight);
  for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()}) {
    bar->setSingleStep(2);
    bar->setPageStep(80);
  }
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFrameShape(QFrame::NoFrame);
  // Qt no longer clears the viewport before a paint, so paintEvent must cover every damaged pixel;
  // copying the pixmap does that.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // Without tracking, Qt reports moves only while a button is held, and OnMouseMove would miss
  // plain hovering.
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
}

void TDrawingView::SetView(double scale, int offsetX, int offsetY) {
  if (straight_ && scale == scale_ && offsetX == offsetX_ && offsetY == offsetY_) return;
  scale_ = scale;
  offsetX_ = offsetX;
  offsetY_ = offsetY;
  if (!straight_) cacheValid_ = false;
  viewport()->update();
}

void TDrawingView::DrawNow() {
  straight_ = true;
  // At least one pixel: the pass also stores where it drew things, which the
  // hit tests read, so it runs also while the viewport has no size.
  const QSize size = viewport()->size().expandedTo(QSize(1, 1));
  if (cache_.size() != size) cache_ = QPixmap(size);
  Pass(cache_.rect());
  viewport()->update();
}

void TDrawingView::Pass(const QRect& area) {
  cacheView_ = View();
  cacheValid_ = true;
  if (OnDrawPass) {
    OnDrawPass(cache_, area, cacheView_);
  } else {
    cache_.fill(Qt::white);
  }
  // Counts each strip, so one scroll that uncovers two rectangles adds 2.
  ++passCount_;
}

// Maps the marks' bounds with the view now set and adds 4 pixels on each side: 100 to 150 becomes
// 96 to 154.
QRect TDrawingView::MarksPixels() const {
  if (marks_.isNull() || marks_.boundingRect().isEmpty()) return {};
  return ScreenTransform(View()).mapRect(marks_.boundingRect()).adjusted(-4, -4, 4, 4);
}

void TDrawingView::SetMarks(QPicture marks) {
  // Taken before the marks are replaced; otherwise the old ones would stay on screen where the new
  // ones do not reach.
  const QRect before = MarksPixels();
  marks_ = std::move(marks);
  const QRect dirty = before | MarksPixels();
  if (!dirty.isEmpty()) viewport()->update(dirty);
}

void TDrawingView::UpdateImage() {
  const QSize size = viewport()->size().expandedTo(QSize(1, 1));
  if (!straight_) {
    if (cacheValid_ && cache_.size() == size) return;
    cache_ = QPixmap(size);
    cache_.fill(Qt::white);
    cacheValid_ = true;
    return;
  }
  const TScreenView view = View();
  if (cacheValid_ && cache_.size() == size && cacheView_ == view) return;
  if (!cacheValid_ || cache_.size() != size || cacheView_.Scale != view.Scale) {
    if (cache_.size() != size) cache_ = QPixmap(size);
    Pass(cache_.rect());
    return;
  }
  // The same scale: the pixels move by whole pixels; only what they uncover
  // is drawn.
  const QPoint shift = ScreenOrigin(view) - ScreenOrigin(cacheView_);
  // Shifted by the full width or height, no old pixel stays in view: at 800 pixels wide, a shift
  // of 800 draws everything.
  if (std::abs(shift.x()) >= size.width() || std::abs(shift.y()) >= size.height()) {
    Pass(cache_.rect());
    return;
  }
  QRegion exposed;
  cache_.scroll(shift.x(), shift.y(), cache_.rect(), &exposed);
  for (const QRect& strip : exposed) Pass(strip);
  // Pass records the view too, but no strip is exposed, and Pass does not run, when both origins
  // fall on the same pixel.
  cacheView_ = view;
}
void TDrawingView::RepaintNow() { viewport()->repaint(); }

// From the scroll area's own rectangle, which its layout sets at once (the
// viewport follows only when the resize event arrives).
int TDrawingView::VisibleWidth() const {
  return std::max(1, contentsRect().width() - verticalScrollBar()->sizeHint().width());
}

int TDrawingView::VisibleHeight() const {
  return std::max(1, contentsRect().height() - horizontalScrollBar()->sizeHint().height());
}

void TDrawingView::paintEvent(QPaintEvent* event) {
  UpdateImage();
  QPainter painter(viewport());
  painter.setClipRect(event->rect());
  painter.drawPixmap(event->rect(), cache_, event->rect());
  if (straight_ && !marks_.isNull()) {
    painter.save();
    painter.setTransform(ScreenTransform(View()));
    painter.drawPicture(0, 0, marks_);
    painter.restore();
  }
  if (OnPaintOverlay) OnPaintOverlay(painter);
  painter.end();
  ++paintCount_;
  // The painter has ended and the count is already 1, so a repaint from inside the hook does not
  // fire it again.
  if (paintCount_ == 1 && OnFirstPaint) OnFirstPaint();
}

void TDrawingView::wheelEvent(QWheelEvent* event) {
  if (OnWheel) OnWheel(event->angleDelta().y());
  event->accept();
}

void TDrawingView::mousePressEvent(QMouseEvent* event) {
  if (OnMousePress) OnMousePress(event);
}

void TDrawingView::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove) OnMouseMove(event);
}

void TDrawingView::mouseReleaseEvent(QMouseEvent* event) {
  if (OnMouseRelease) OnMouseRelease(event);
}

void TDrawingView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (OnMouseDoubleClick) OnMouseDoubleClick(event);
}

void TDrawingView::contextMenuEvent(QContextMenuEvent* event) {
  if (OnContextMenu) OnContextMenu(event);
  event->accept();
}

void TDrawingView::leaveEvent(QEvent* event) {
  if (OnMouseLeave) OnMouseLeave();
  QAbstractScrollArea::leaveEvent(event);
}

// The scroll bars move the view through the view controller, not by
// scrolling the viewport's pixels.
void TDrawingView::scrollContentsBy(int, int) {}

}  // namespace corvane
