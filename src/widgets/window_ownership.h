#pragma once

// Which window owns which. A window manager keeps a dialog above the window
// it belongs to (its owner: the parent it is shown for) and raises them
// together, so every dialog, box and tool window is given its owner: the
// main window, or the window that asks. A dialog made before its owner gets
// it once the owner exists (TOwnedWindows); a dialog opened from another
// window than its owner belongs, while it is open, to the window that opened
// it (TAskingWindowScope).

#include <QPointer>
#include <QWidget>
#include <vector>

namespace corvane {

// The window a person is working in, that a box or dialog shown now belongs
// to: the dialog whose modal loop runs, else the active window (a normal
// window, a dialog or a tool window with a frame), else `fallback`.
QWidget* AskingWindow(QWidget* fallback);

// Gives windows made before their owner to it, keeping their window flags,
// and gives them back (ownerless, hidden) when it goes, so that an owner
// that goes first never takes windows that it does not own down with it.
class TOwnedWindows {
 public:
  TOwnedWindows() = default;
  ~TOwnedWindows();
  TOwnedWindows(const TOwnedWindows&) = delete;
  TOwnedWindows& operator=(const TOwnedWindows&) = delete;

  void Adopt(QWidget& window, QWidget& owner);

 private:
  std::vector<QPointer<QWidget>> windows_;
};

// While it lives, a dialog belongs to the window that asks for it (see
// AskingWindow) when that is another window than its owner; afterwards its
// owner gets it back.
class TAskingWindowScope {
 public:
  explicit TAskingWindowScope(QWidget& dialog);
  ~TAskingWindowScope();
  TAskingWindowScope(const TAskingWindowScope&) = delete;
  TAskingWindowScope& operator=(const TAskingWindowScope&) = delete;

 private:
  QPointer<QWidget> dialog_;
  QPointer<QWidget> owner_;
  bool lent_ = false;
};

}  // namespace corvane
