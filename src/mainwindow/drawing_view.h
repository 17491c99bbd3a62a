#pragma once

// The drawing area: a scroll area whose viewport replays the drawing surface's
// picture, scaled by the zoom and moved by the view's origin, clipped to the
// visible part. Scroll bars 0..25260 and 0..13330. The arithmetic and the
// commands live in the view controller; this widget paints and passes the
// mouse, wheel and scroll-bar input on.

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <functional>

namespace corvane {

class TDrawingView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TDrawingView(QWidget* parent = nullptr);

  // What the viewport shows: the picture, the scale (pixels per drawing unit)
  // and the drawing point at the top-left pixel.
  void SetPicture(const QPicture* picture) {
    picture_ = picture;
    cacheValid_ = false;
  }
  void SetView(double scale, int offsetX, int offsetY);
  // Paints the viewport now (the animated zoom's intermediate pictures).
  void RepaintNow();

  int VisibleWidth() const;
  int VisibleHeight() const;
  // Completed paints of the viewport since creation.
  int PaintCount() const { return paintCount_; }

  std::function<void(int delta)> OnWheel;
  std::function<void(QMouseEvent*)> OnMousePress;
  std::function<void(QMouseEvent*)> OnMouseMove;
  std::function<void(QMouseEvent*)> OnMouseRelease;
  std::function<void()> OnFirstPaint;
  std::function<void(QMouseEvent*)> OnMouseDoubleClick;
  std::function<void()> OnMouseLeave;
  std::function<void(QContextMenuEvent*)> OnContextMenu;
  // Painted over the replayed picture, in the viewport's pixels.
  std::function<void(QPainter&)> OnPaintOverlay;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  const QPicture* picture_ = nullptr;
  // The replayed picture at the view's size, so that an overlay alone is
  // repainted without replaying the picture.
  QPixmap cache_;
  bool cacheValid_ = false;
  double scale_ = 1.0;
  int offsetX_ = 0;
  int offsetY_ = 0;
  int paintCount_ = 0;
};

}  // namespace corvane
