#pragma once

// The splash window that covers the start-up: borderless, on top, 400 x 400
// pixels in the middle of the screen, with the version and a load-progress
// line; it fades in and out by its window opacity (where the desktop blends
// windows; elsewhere it shows and closes).

#include <QTimer>
#include <QWidget>
#include <string>

class QLabel;

namespace corvane {

class TSplashScreenForm : public QWidget {
  Q_OBJECT
 public:
  explicit TSplashScreenForm(QWidget* parent = nullptr);

  void ShowSplashLoadInfo(const std::string& Text);
  // Starts the fade-out.
  void FormCloseDown();
  // Closes it at once, its timers stopped: nothing of the program may be
  // hidden under it (a box the start-up shows).
  void CloseNow();
  // Shows it at full opacity and starts the fade-in.
  void ShowSplash();

  QTimer* TimerFadeIn = nullptr;
  QTimer* TimerFadeOut = nullptr;
  // Stopped by FormCloseDown (the About box's 6-second timer).
  QTimer* TimerSplashOff = nullptr;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void TimerFadeInTimer();
  void TimerFadeOutTimer();

  QLabel* loadInfo_ = nullptr;
  int opacity_ = 255;
};

}  // namespace corvane
