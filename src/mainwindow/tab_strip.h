#pragma once

// The drawing tabs' strip: tabs 165 pixels wide painted by the program (the
// shown tab white, the others $F0F0F0, the caption in black 6 pixels in and
// 4 down), with the "X" and "+" buttons placed on it by the tab controller. A
// press is handed to the tab controller; the strip never switches by itself.

#include <QTabBar>
#include <functional>

class QToolButton;

namespace corvane {

class TTabStrip : public QTabBar {
  Q_OBJECT
 public:
  static constexpr int kTabWidth = 165;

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
