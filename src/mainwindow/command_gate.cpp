/*
 * Filters the events of the whole application before their receivers see them, and calls the
 * settle callback for shortcuts, closes and mouse gestures that belong to one window and would not
 * move the focus. The filter passes each event on, so settling has ended before the command's own
 * handler starts.
 */
#include "mainwindow/command_gate.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <utility>

namespace corvane {

bool PressTakesFocus(const QWidget& widget) {
  for (const QWidget* w = &widget; w != nullptr; w = w->parentWidget()) {
    if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) return true;
    // A click's focus is not handed up past a window, so the widgets behind a dialog or popup do
    // not count.
    if (w->isWindow()) break;
  }
  return false;
}

TCommandGate::TCommandGate(QWidget& window, std::function<void()> settle)
    : window_(window), settle_(std::move(settle)) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

TCommandGate::~TCommandGate() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool TCommandGate::OfWindow(const QObject* object) const {
  for (const QObject* o = object; o != nullptr; o = o->parent())
    if (o == &window_) return true;
  return false;
}

bool TCommandGate::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Shortcut:
      if (OfWindow(watched)) settle_();
      break;
    case QEvent::Close:
      if (watched == &window_) settle_();
      break;
    case QEvent::MouseButtonPress: {
      // A button acts on its release, and is judged there: a message shown
      // on the press would leave it held down.
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget != nullptr && qobject_cast<QAbstractButton*>(widget) == nullptr && !PressTakesFocus(*widget) &&
          OfWindow(widget))
        settle_();
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* button = qobject_cast<QAbstractButton*>(watched);
      // The filter runs before the button handles its release, so isDown() still tells whether a
      // click will follow; a pointer dragged off the button has cleared it.
      if (button != nullptr && button->isDown() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
          !PressTakesFocus(*button) && OfWindow(button))
        settle_();
      break;
    }
    default:
      break;
  }
  return false;
}

}  // namespace corvane
