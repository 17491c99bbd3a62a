/*
 * Paints the pump graph, or a short how-to text in its place, into an image kept by a label and
 * shows it as a pixmap. Drawing also stores the frame of the head graph, which mouse moves then
 * use to turn a pixel into flow and head. The magnifier starts from a separately held image, so
 * its circle never gets into the drawn one.
 */
#include "pumps/pump_graph_view.h"

#include <QFont>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <utility>

#include "drawing/painter_canvas.h"
#include "engineering/graph.h"
#include "pumps/core/pump_graph_interaction.h"

namespace corvane {

namespace {

constexpr int kMagnifierRadius = 200;
constexpr QRgb kHowToBackground = 0xE0E0E0;
constexpr QRgb kHowToText = 0x808080;

// The large image with the part under the mouse shown twice as large inside
// a circle; the clip is the painter's, so the image keeps none.
QImage Magnified(const QImage& Saved, QPoint Centre) {
  QImage shown = Saved.copy();
  QPainter painter(&shown);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  // Drawn before the clip is set and one pixel wider than it, so the enlarged part painted
  // afterwards does not cover the outline.
  painter.drawEllipse(Centre, kMagnifierRadius + 1, kMagnifierRadius + 1);
  QPainterPath circle;
  circle.addEllipse(QPointF(Centre), kMagnifierRadius, kMagnifierRadius);
  painter.setClipPath(circle);
  const int half = kMagnifierRadius / 2;
  // A square of 200 pixels fills one of 400. With the centre at (300, 250), the source starts at
  // (200, 150) and the target at (100, 50), so the point under the mouse stays where it is.
  painter.drawImage(
      QRect(Centre.x() - kMagnifierRadius, Centre.y() - kMagnifierRadius, 2 * kMagnifierRadius, 2 * kMagnifierRadius),
      Saved, QRect(Centre.x() - half, Centre.y() - half, 2 * half, 2 * half));
  return shown;
}

}  // namespace

TPumpGraphView::TPumpGraphView(TSize Size, QWidget* parent) : QLabel(parent), size_(Size) {
  if (size_ == TSize::Small) {
    setObjectName("ImagePumpCurve");
    setFixedSize(kPumpGraphSmallWidth, kPumpGraphSmallHeight);
  } else {
    setObjectName("ImagePumpCurveLarge");
    resize(kPumpGraphLargeWidth, kPumpGraphLargeHeight);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without tracking, Qt reports moves only while a button is held down.
    setMouseTracking(true);
  }
}

int TPumpGraphView::GraphWidth() const { return size_ == TSize::Large ? kPumpGraphLargeWidth : kPumpGraphSmallWidth; }

int TPumpGraphView::GraphHeight() const {
  return size_ == TSize::Large ? kPumpGraphLargeHeight : kPumpGraphSmallHeight;
}

TPumpGraphResult TPumpGraphView::Draw(const TPump& ThePump, const TPumpGraphInput& Input) {
  const int width = GraphWidth();
  const int height = GraphHeight();
  // The image is reused while the size fits, so it still holds the previous picture when drawing
  // starts.
  if (image_.size() != QSize(width, height)) image_ = QImage(width, height, QImage::Format_RGB32);
  TPumpGraphResult result;
  {
    // The inner block ends the painter before the image is shared and turned into a pixmap.
    QPainter painter(&image_);
    TPainterCanvas canvas(painter, TRect{0, 0, width, height});
    TGraph graph(canvas, 96, width, height);
    result = corvane::DrawPumpGraph(graph, ThePump, Input);
  }
  frame_ = result.HeadFrame;
  shownImage_ = image_;
  setPixmap(QPixmap::fromImage(shownImage_));
  return result;
}

void TPumpGraphView::ShowHowTo() {
  const int width = GraphWidth();
  const int height = GraphHeight();
  if (image_.size() != QSize(width, height)) image_ = QImage(width, height, QImage::Format_RGB32);
  image_.fill(QColor::fromRgb(kHowToBackground));
  {
    QPainter painter(&image_);
    QFont font("Arial");
    font.setPointSize(10);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(kHowToText));
    const std::pair<int, const char*> lines[] = {{40, "To enter a pump curve:"},
                                                 {70, "Select 'Set Speed' as the pump model."},
                                                 {95, "Enter the pump curve points in the grid."},
                                                 {150, "Click on the Draw Graph button."},
                                                 {170, "to show the pump curve."}};
    for (const auto& [y, text] : lines) {
      const QString line = QString::fromUtf8(text);
      const int x = (width - painter.fontMetrics().horizontalAdvance(line)) / 2;
      // drawText takes the baseline; adding the ascent makes the table's y the top of each line.
      painter.drawText(x, y + painter.fontMetrics().ascent(), line);
    }
  }
  shownImage_ = image_;
  setPixmap(QPixmap::fromImage(shownImage_));
}

void TPumpGraphView::ImagePumpCurveMouseMove(QPoint Pixel) {
  double flow = 0;
  double head = 0;
  PumpGraphValueAt(frame_, Pixel.x(), Pixel.y(), flow, head);
  emit MouseValue(flow, head);
  // The value has already gone out, so readings continue with the magnifier off.
  if (!magnifierOn_ || imageSaved_.isNull()) return;
  shownImage_ = Magnified(imageSaved_, Pixel);
  setPixmap(QPixmap::fromImage(shownImage_));
}

void TPumpGraphView::mouseMoveEvent(QMouseEvent* event) {
  ImagePumpCurveMouseMove(event->position().toPoint());
  QLabel::mouseMoveEvent(event);
}

void TPumpGraphView::mouseReleaseEvent(QMouseEvent* event) {
  // Sent on release of any button; after a drag the position can lie outside the label.
  emit Clicked(event->position().toPoint());
  QLabel::mouseReleaseEvent(event);
}

}  // namespace corvane
