/*
 * Drives a start-up window through two timers that share one opacity value, kept from 0 to 255 and
 * handed to Qt as a fraction. ShowSplash centres the window and starts one timer; FormCloseDown,
 * also reached by a click, stops it and starts the other, whose ticks lower the opacity until the
 * window closes. CloseNow skips the fade. Text and first paint are forced out with repaint, so
 * they appear even while start-up code keeps the event loop from running.
 */
#include "mainwindow/splash_screen_form.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace corvane {

TSplashScreenForm::TSplashScreenForm(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("SplashScreenForm");
  setFixedSize(400, 400);
  auto* version = new QLabel("Version 8.16", this);
  version->setObjectName("LabelVersion");
  version->setGeometry(0, 300, 400, 24);
  version->setAlignment(Qt::AlignCenter);
  // The year label is set when the window is shown and stays hidden.
  auto* year = new QLabel("2023", this);
  year->setObjectName("LabelYear");
  year->setGeometry(0, 276, 400, 24);
  year->setAlignment(Qt::AlignCenter);
  year->hide();
  loadInfo_ = new QLabel("Loading files...", this);
  loadInfo_->setObjectName("LabelLoadInfo");
  loadInfo_->setGeometry(0, 340, 400, 24);
  loadInfo_->setAlignment(Qt::AlignCenter);
  TimerFadeIn = new QTimer(this);
  TimerFadeOut = new QTimer(this);
  // Gets no timeout handler here; this form only stops it.
  TimerSplashOff = new QTimer(this);
  connect(TimerFadeIn, &QTimer::timeout, this, [this] { TimerFadeInTimer(); });
  connect(TimerFadeOut, &QTimer::timeout, this, [this] { TimerFadeOutTimer(); });
}

void TSplashScreenForm::ShowSplash() {
  // With no primary screen the window stays where the platform puts it.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  opacity_ = 255;
  setWindowOpacity(1.0);
  show();
  repaint();
  TimerFadeIn->start(1000);
}

void TSplashScreenForm::ShowSplashLoadInfo(const std::string& Text) {
  loadInfo_->setText(QString::fromStdString(Text));
  if (isVisible()) repaint();
}

void TSplashScreenForm::TimerFadeInTimer() {
  // At the 1000 ms interval the step is 1000 * 255 / 1500 = 170. Starting from 255, the first tick
  // already takes the else branch and stops the timer.
  const int step = TimerFadeIn->interval() * 255 / 1500;
  if (opacity_ + step < 255) {
    opacity_ += step;
  } else {
    opacity_ = 255;
    TimerFadeIn->stop();
  }
  setWindowOpacity(opacity_ / 255.0);
}

// The opacity is not reset, so a second click during the fade restarts the 25 ms wait but carries
// on from the level reached.
void TSplashScreenForm::FormCloseDown() {
  show();
  repaint();
  TimerFadeIn->stop();
  TimerSplashOff->stop();
  TimerFadeOut->start(25);
}

void TSplashScreenForm::CloseNow() {
  TimerFadeIn->stop();
  TimerFadeOut->stop();
  TimerSplashOff->stop();
  opacity_ = 0;
  close();
}

void TSplashScreenForm::TimerFadeOutTimer() {
  const int interval = TimerFadeOut->interval();
  // At 25 ms this is 255 / (1000 / 50) = 12.75, cut to 12, so 255 runs out on the 22nd tick, after
  // about 550 ms. A zero interval would divide by zero and therefore takes the full 255 at once.
  const int step = interval > 0 ? static_cast<int>(255 / (1000.0 / (2 * interval))) : 255;
  opacity_ -= step;
  if (opacity_ <= 0 || interval == 0) {
    TimerFadeOut->stop();
    opacity_ = 0;
    close();
    return;
  }
  setWindowOpacity(opacity_ / 255.0);
}

void TSplashScreenForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QLinearGradient gradient(0, 0, 0, height());
  gradient.setColorAt(0, QColor(0xB7, 0xE1, 0xFF));
  gradient.setColorAt(1, QColor(0xF7, 0xFC, 0xFF));
  painter.fillRect(rect(), gradient);
  painter.setPen(QColor(0x1F, 0x4E, 0x79));
  QFont title = font();
  title.setPixelSize(44);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QRect(0, 120, width(), 80), Qt::AlignCenter, "Corvane");
  QFont sub = font();
  sub.setPixelSize(15);
  painter.setFont(sub);
  painter.drawText(QRect(0, 200, width(), 30), Qt::AlignCenter, "Pipe network flow and pressure");
  // A small network as the logo: three nodes joined by pipes.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x1F, 0x4E, 0x79), 3));
  painter.drawLine(120, 70, 200, 100);
  painter.drawLine(200, 100, 280, 70);
  painter.setBrush(QColor(0xFF, 0x80, 0x00));
  for (const QPoint p : {QPoint(120, 70), QPoint(200, 100), QPoint(280, 70)}) painter.drawEllipse(p, 8, 8);
}

void TSplashScreenForm::mousePressEvent(QMouseEvent*) { FormCloseDown(); }

}  // namespace corvane
