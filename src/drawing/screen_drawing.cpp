#include "screen_drawing.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>

#include "painter_canvas.h"
#include "rounding.h"

namespace corvane {
namespace {

// The drawing units that the pixels `pixels` of a target show when the
// surface's corner lands on `origin`, grown by what a 1-pixel line drawn
// just outside may reach into them.
TRect DrawingAreaOf(const QRect& pixels, QPoint origin, double scale) {
  const double s = scale > 0 ? scale : 1.0;
  const int margin = static_cast<int>(std::ceil(3 / s)) + 3;
  return TRect{static_cast<int>(std::floor((pixels.left() - origin.x()) / s)) - margin,
               static_cast<int>(std::floor((pixels.top() - origin.y()) / s)) - margin,
               static_cast<int>(std::ceil((pixels.right() + 1 - origin.x()) / s)) + margin,
               static_cast<int>(std::ceil((pixels.bottom() + 1 - origin.y()) / s)) + margin};
}

// The pass onto the whole of `target`, whose top-left pixel is the view's
// pixel `topLeft`.
TCanvasState Paint(QPaintDevice& target, QPoint topLeft, const TScreenView& view, const TScreenPass& pass) {
  const QRect pixels(0, 0, target.width(), target.height());
  QPainter painter(&target);
  painter.fillRect(pixels, Qt::white);
  const QPoint origin = ScreenOrigin(view) - topLeft;
  painter.translate(origin.x(), origin.y());
  painter.scale(view.Scale, view.Scale);
  TPainterCanvas canvas(painter, TRect{0, 0, pass.Frame->Width, pass.Frame->Height});
  canvas.SetPictureCache(pass.Pictures);
  canvas.SetDrawsAsReplayedPicture(true);
  canvas.SetTextCache(pass.Texts);
  canvas.SetVisibleArea(DrawingAreaOf(pixels, origin, view.Scale));
  DrawNetworkOnCanvas(canvas, *pass.Network, *pass.States, pass.Options, *pass.Frame);
  return TCanvasState{canvas.Pen, canvas.Brush, canvas.Font, canvas.ClipRect()};
}

}  // namespace

QPoint ScreenOrigin(const TScreenView& view) {
  return QPoint(TruncInt(-view.OffsetX * view.Scale), TruncInt(-view.OffsetY * view.Scale));
}

QTransform ScreenTransform(const TScreenView& view) {
  const QPoint origin = ScreenOrigin(view);
  QTransform transform;
  transform.translate(origin.x(), origin.y());
  transform.scale(view.Scale, view.Scale);
  return transform;
}

TCanvasState DrawNetworkOnScreen(QPaintDevice& device, const QRect& area, const TScreenView& view,
                                 const TScreenPass& pass) {
  const QRect whole(0, 0, device.width(), device.height());
  const QRect pixels = area & whole;
  if (pixels == whole) return Paint(device, QPoint(0, 0), view, pass);
  // A strip is drawn into an image of its own, whose edges clip the pass as
  // the view's edges do, and copied into place.
  QImage strip(pixels.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  const TCanvasState state = Paint(strip, pixels.topLeft(), view, pass);
  if (!pixels.isEmpty()) {
    QPainter painter(&device);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(pixels.topLeft(), strip);
  }
  return state;
}

QPicture RecordNetworkMarks(const TScreenPass& pass, const TCanvasState& start) {
  QPicture picture;
  const QRect bounds(0, 0, pass.Frame->Width, pass.Frame->Height);
  picture.setBoundingRect(bounds);
  {
    QPainter painter(&picture);
    TPainterCanvas canvas(painter, TRect{0, 0, pass.Frame->Width, pass.Frame->Height});
    canvas.SetPictureCache(pass.Pictures);
    canvas.Pen = start.Pen;
    canvas.Brush = start.Brush;
    canvas.Font = start.Font;
    if (start.Clip) canvas.SetClipRect(*start.Clip);
    TDrawingPassOptions options = pass.Options;
    options.Layers = TDrawingPassLayers::Marks;
    DrawNetworkOnCanvas(canvas, *pass.Network, *pass.States, options, *pass.Frame);
  }
  picture.setBoundingRect(bounds);
  return picture;
}

}  // namespace corvane
