#pragma once

// The pump graph as the pump data dialog shows it, at one of its two sizes:
// the small graph beside the pump's data or the enlarged one over the whole
// dialog. The view draws a pump's graph into its own picture, keeps the plot
// frame of the drawing, reads the flow and head under the mouse and, while
// its magnifier is on, shows the part under the mouse twice as large. It
// knows nothing of the dialog: what it draws is an argument, what the mouse
// does it signals.

#include <QImage>
#include <QLabel>
#include <QPoint>

#include "items/pump.h"
#include "pumps/core/pump_graph_drawing.h"

class QMouseEvent;

namespace corvane {

class TPumpGraphView : public QLabel {
  Q_OBJECT
 public:
  enum class TSize { Small, Large };
  explicit TPumpGraphView(TSize Size, QWidget* parent = nullptr);

  TSize Size() const { return size_; }
  int GraphWidth() const;
  int GraphHeight() const;

  // Draws the pump's graph into the picture, keeps its frame and shows it.
  TPumpGraphResult Draw(const TPump& ThePump, const TPumpGraphInput& Input);
  // The how-to of entering a pump curve in place of a graph.
  void ShowHowTo();

  // The picture as drawn, and as shown (with the magnified part).
  const QImage& Image() const { return image_; }
  const QImage& ShownImage() const { return shownImage_; }
  // The head graph's frame of the last drawing.
  const TPumpGraphFrame& Frame() const { return frame_; }

  // The magnifier enlarges the picture kept last (KeepImageForMagnifier)
  // around the mouse.
  void SetMagnifierOn(bool On) { magnifierOn_ = On; }
  bool MagnifierOn() const { return magnifierOn_; }
  void KeepImageForMagnifier() { imageSaved_ = image_; }

  // The mouse at a pixel of the picture: the flow and head there, in the
  // graph's display units; the magnifier follows it.
  void ImagePumpCurveMouseMove(QPoint Pixel);

 signals:
  void MouseValue(double Flow, double Head);
  // A click released at a pixel of the picture.
  void Clicked(QPoint Pixel);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TSize size_;
  QImage image_;
  QImage shownImage_;
  QImage imageSaved_;
  TPumpGraphFrame frame_;
  bool magnifierOn_ = false;
};

}  // namespace corvane
