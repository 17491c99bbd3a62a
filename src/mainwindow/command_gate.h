#pragma once

// The gate every command of the main window passes before it runs.
//
// A person gives a command by a gesture: a key sequence of a menu entry or
// tool, a press on the menu bar or the tab strip, a click of a tool button,
// closing the window. A gesture that takes the focus leaves the side panel's
// field being typed in, and leaving the field confirms it. These gestures
// leave the focus where it is, so the gate hands them first to `settle`,
// which confirms such a field the same way: the command then finds the
// item as the field shows it.

#include <QObject>
#include <functional>

class QWidget;

namespace corvane {

class TCommandGate : public QObject {
 public:
  // Watches every event of the application for the gestures of `window`
  // until it is destroyed (before the window's parts that `settle` uses).
  TCommandGate(QWidget& window, std::function<void()> settle);
  ~TCommandGate() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The object is the window, or one of its widgets, menus, actions or
  // shortcuts.
  bool OfWindow(const QObject* object) const;

  QWidget& window_;
  std::function<void()> settle_;
};

// Whether a press on the widget gives the focus to it or to one of the
// widgets it stands in (as the toolkit passes the focus up to the first
// enabled widget that takes it from a click), leaving a focused field.
bool PressTakesFocus(const QWidget& widget);

}  // namespace corvane
