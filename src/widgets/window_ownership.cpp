#include "widgets/window_ownership.h"

#include <QApplication>

namespace corvane {
namespace {

// Windows a person works in; never a menu, a tooltip, the splash window or a
// frameless panel.
bool IsWorkingWindow(const QWidget* window) {
  if (window == nullptr || !window->isVisible()) return false;
  if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) return false;
  switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
      return true;
    default:
      return false;
  }
}

// The window given to its owner (or to none), its flags kept (a window
// without them would become a part of its owner's window).
void GiveTo(QWidget& window, QWidget* owner) { window.setParent(owner, window.windowFlags()); }

}  // namespace

QWidget* AskingWindow(QWidget* fallback) {
  if (QWidget* modal = QApplication::activeModalWidget(); IsWorkingWindow(modal)) return modal;
  if (QWidget* active = QApplication::activeWindow(); IsWorkingWindow(active)) return active;
  return fallback;
}

TOwnedWindows::~TOwnedWindows() {
  for (const QPointer<QWidget>& window : windows_) {
    if (window.isNull()) continue;
    window->hide();
    GiveTo(*window, nullptr);
  }
}

void TOwnedWindows::Adopt(QWidget& window, QWidget& owner) {
  GiveTo(window, &owner);
  windows_.emplace_back(&window);
}

TAskingWindowScope::TAskingWindowScope(QWidget& dialog) : dialog_(&dialog), owner_(dialog.parentWidget()) {
  QWidget* asking = AskingWindow(nullptr);
  if (asking == nullptr || asking == &dialog || asking == owner_.data() || dialog.isAncestorOf(asking)) return;
  if (owner_ != nullptr && asking == owner_->window()) return;
  GiveTo(dialog, asking);
  lent_ = true;
}

TAskingWindowScope::~TAskingWindowScope() {
  if (!lent_ || dialog_.isNull()) return;
  dialog_->hide();
  GiveTo(*dialog_, owner_.data());
}

}  // namespace corvane
