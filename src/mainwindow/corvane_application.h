#pragma once

// The application object: every error that escapes an event handler reaches
// one handler (the main window's GlobalExceptionHandler) instead of ending
// the program. While it exists, the program's clock is the windows' clock,
// whose waits run the event loop.

#include <QApplication>
#include <functional>
#include <string>

#include "mainwindow/qt_platform_ports.h"

namespace corvane {

class TCorvaneApplication : public QApplication {
 public:
  TCorvaneApplication(int& argc, char** argv);
  ~TCorvaneApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;

  // The handler of escaped errors; without one the error is written to the
  // standard error stream and the event counts as not handled.
  void SetExceptionHandler(std::function<void(const std::string&)> handler) { handler_ = std::move(handler); }

 private:
  void Handle(const std::string& message);
  std::function<void(const std::string&)> handler_;
  bool handling_ = false;
  TEventLoopClock clock_;
};

}  // namespace corvane
