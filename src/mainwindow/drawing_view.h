#pragma once

// The drawing area: a scroll area whose viewport shows the network drawn
// straight into an image of the viewport's pixels, scaled by the zoom and
// moved by the view's origin. Scroll bars 0..25260 and 0..13330. The
// arithmetic and the commands live in the view controller, which also hands
// in the drawing pass; this widget keeps the last pass's image, paints it and
// the overlays over it, and passes the mouse, wheel and scroll-bar input on.
//
// The image follows the view when it is painted: a scroll moves its pixels
// and draws only the strips it uncovers, a new scale or size draws it whole;
// DrawNow draws it whole at once (the network changed). The marks that follow
// the mouse (rubber band, selection outline) are a small picture replayed
// over the image, so that they move without a pass over the network.

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <functional>

#include "drawing/screen_drawing.h"

namespace corvane {

class TDrawingView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TDrawingView(QWidget* parent = nullptr);

  // What the viewport shows: the scale (pixels per drawing unit) and the
  // drawing point at the top-left pixel.
  void SetView(double scale, int offsetX, int offsetY);
  // Paints the viewport now (the animated zoom's intermediate pictures).
  void RepaintNow();

  // Runs the drawing pass into the pixels `area` of `device` (an image of the
  // viewport's size) as `view` shows the surface, and gives the canvas state
  // it left (drawing/screen_drawing.h).
  std::function<TCanvasState(QPaintDevice& device, const QRect& area, const TScreenView& view)> OnDrawPass;
  // Draws the image whole now at the view set, with the pass handed in.
  void DrawNow();
  // The marks replayed over the image, in drawing units (repaints the part of
  // the viewport that the old and the new marks cover).
  void SetMarks(QPicture marks);
  // The image of the last pass, as it stands (without overlays).
  const QPixmap& Image() const { return cache_; }
  // Drawing passes into the image since creation: whole images and strips.
  int PassCount() const { return passCount_; }
  // The view set, as the screen drawing takes it.
  TScreenView View() const { return TScreenView{scale_, offsetX_, offsetY_}; }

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
  // Painted over the image and the marks, in the viewport's pixels.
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
  // Brings the image to the view set and the viewport's size.
  void UpdateImage();
  void Pass(const QRect& area);
  // The pixels of the viewport that the marks cover.
  QRect MarksPixels() const;

  // The image at the view's size, so that an overlay alone is repainted
  // without drawing the network again.
  QPixmap cache_;
  bool cacheValid_ = false;
  // True once the network has been drawn (DrawNow); until then the view is
  // white.
  bool straight_ = false;
  // The view at which the image was drawn.
  TScreenView cacheView_;
  QPicture marks_;
  double scale_ = 1.0;
  int offsetX_ = 0;
  int offsetY_ = 0;
  int paintCount_ = 0;
  int passCount_ = 0;
};

}  // namespace corvane
