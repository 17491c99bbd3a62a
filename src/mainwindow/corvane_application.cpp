/*
 * Catches exceptions at Qt's event delivery and passes their text to the installed handler, with
 * the standard error stream as the fallback.
 */
#include "mainwindow/corvane_application.h"

#include <exception>
#include <iostream>

namespace corvane {

TCorvaneApplication::TCorvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("Corvane");
  SetProgramClock(&clock_);
}

// Runs before clock_ is destroyed, so the program clock does not point at a dead member.
TCorvaneApplication::~TCorvaneApplication() { SetProgramClock(nullptr); }

bool TCorvaneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    Handle(e.what());
  } catch (...) {
    Handle("Unknown error");
  }
  return false;
}

void TCorvaneApplication::Handle(const std::string& message) {
  // An error inside the handler itself (its boxes run events) is not handled
  // twice.
  if (handling_ || !handler_) {
    std::cerr << "corvane: " << message << '\n';
    return;
  }
  handling_ = true;
  try {
    handler_(message);
  } catch (...) {
    std::cerr << "corvane: " << message << '\n';
  }
  // Reached after a throwing handler too; otherwise later errors would bypass it for good.
  handling_ = false;
}

}  // namespace corvane
