#pragma once

// The application object: every error that escapes an event handler reaches
// one handler (the main window's GlobalExceptionHandler) instead of ending
// the program.

#include <QApplication>
#include <functional>
#include <string>

namespace corvane {

class TCorvaneApplication : public QApplication {
 public:
  TCorvaneApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // The handler of escaped errors; without one the error is written to the
  // standard error stream and the event counts as not handled.
  void SetExceptionHandler(std::function<void(const std::string&)> handler) { handler_ = std::move(handler); }

 private:
  void Handle(const std::string& message);
  std::function<void(const std::string&)> handler_;
  bool handling_ = false;
};

}  // namespace corvane
