#include "mainwindow/drawing_view.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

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
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
}

void TDrawingView::SetView(double scale, int offsetX, int offsetY) {
  scale_ = scale;
  offsetX_ = offsetX;
  offsetY_ = offsetY;
  cacheValid_ = false;
  viewport()->update();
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
  if (!cacheValid_ || cache_.size() != viewport()->size()) {
    cache_ = QPixmap(viewport()->size());
    cache_.fill(Qt::white);
    if (picture_ != nullptr) {
      QPainter replay(&cache_);
      // The surface's top-left corner lands on Trunc(-X x S), Trunc(-Y x S).
      replay.translate(std::trunc(-offsetX_ * scale_), std::trunc(-offsetY_ * scale_));
      replay.scale(scale_, scale_);
      replay.drawPicture(0, 0, *picture_);
    }
    cacheValid_ = true;
  }
  QPainter painter(viewport());
  painter.setClipRect(event->rect());
  painter.drawPixmap(event->rect(), cache_, event->rect());
  if (OnPaintOverlay) OnPaintOverlay(painter);
  painter.end();
  ++paintCount_;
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
