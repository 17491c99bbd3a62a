#pragma once

// The drawing tabs' strip: tabs 165 pixels wide painted by the program (the
// shown tab white, the others $F0F0F0, the caption in black 6 pixels in and
// 4 down), with the "X" and "+" buttons placed on it by the tab controller. A
// press is handed to the tab controller; the strip never switches by itself.

#include <QTabBar>
#include <functional>

class QToolButton;

namespace corvane {

// The caption as it fits in `width` pixels: whole when it fits, else cut
// and ended with "..." (a caption already ending "..." is cut further).
QString FittedTabCaption(const QString& caption, const QFontMetrics& metrics, int width);

class TTabStrip : public QTabBar {
  Q_OBJECT
 public:
  static constexpr int kTabWidth = 165;
  // What the "X" button (14 pixels at the right end of the shown tab) takes
  // from the caption, with a gap of 2.
  static constexpr int kDeleteButtonRoom = 16;

  explicit TTabStrip(QWidget* parent = nullptr);

  QToolButton* SpeedButtonDeleteTab() const { return deleteButton_; }
  QToolButton* SpeedButtonNewTab() const { return newButton_; }

  // The 0-based tab under the point, or -1.
  int TabAt(const QPoint& point) const { return tabAt(point); }

  std::function<void(int tab)> OnTabPress;

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QToolButton* deleteButton_;
  QToolButton* newButton_;
};

}  // namespace corvane
