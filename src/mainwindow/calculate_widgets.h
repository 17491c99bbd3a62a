#pragma once

// The widgets of the Calculate command and the working modes, over the
// drawing view: the results key and the results colour key (small panels the
// user drags about by their own mouse handlers), the calculating panel with
// its Stop button, the invalid-solution band and the click-Calculate hint.

#include <QFrame>
#include <QImage>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace corvane {

// A panel that follows the mouse while its left button is held down on it
// or on its title.
class TDragFrame : public QFrame {
  Q_OBJECT
 public:
  explicit TDragFrame(QWidget* parent);
  // Presses on this child (the title) drag the panel too.
  void DragBy(QWidget* handle);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Press(const QPointF& global);
  void Move(const QPointF& global);
  QPoint grab_;
  bool dragging_ = false;
};

class TResultsKeyPanel : public TDragFrame {
  Q_OBJECT
 public:
  explicit TResultsKeyPanel(QWidget* parent);
  QLabel* LabelresultsKeyTitle = nullptr;
  QLabel* LabelResultsKey = nullptr;
  QPushButton* BitBtnresultsKeyLabel = nullptr;
  QPushButton* BitBtnResultsKeyUnits = nullptr;
  std::function<void()> OnKeyClick;  // a click or double click on the key text or the title

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class TResultsColorKeyPanel : public TDragFrame {
  Q_OBJECT
 public:
  explicit TResultsColorKeyPanel(QWidget* parent);
  QLabel* LabelColorKeyTitle = nullptr;
  QLabel* ImageResultsColors = nullptr;  // shows Picture
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* Button4 = nullptr;
  QPushButton* BitBtnResultsColorKey = nullptr;
  QImage Picture;                    // 266 x 24
  std::function<void()> OnKeyClick;  // a click on the key picture, a double click on the title

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class TCalculatingPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TCalculatingPanel(QWidget* parent);
  QFrame* Inner = nullptr;
  QLabel* LabelCalculatingIteration = nullptr;
  QLabel* LabelCalculatingUpdate = nullptr;
  QLabel* LabelCalculatingLoopUpdate = nullptr;
  QPushButton* ButtonStopCalculating = nullptr;
  // The phase label's background: yellow ($00FFFF) or white.
  void SetUpdateYellow(bool yellow);
  bool UpdateYellow() const { return yellow_; }

 private:
  bool yellow_ = false;
};

// The red band across the drawing that says the solution shown is not valid.
class TInvalidSolutionBand : public QFrame {
  Q_OBJECT
 public:
  explicit TInvalidSolutionBand(QWidget* parent);
};

// "<= Click CALCULATE to solve this Example."
class TClickCalculateHint : public QFrame {
  Q_OBJECT
 public:
  explicit TClickCalculateHint(QWidget* parent);
  // Keeps the hint just right of the button and at its height, wherever the
  // button's bar lays it out; the button is a sibling of the hint.
  void PointAt(QWidget* button);
  void Place();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* button_ = nullptr;
};

}  // namespace corvane
