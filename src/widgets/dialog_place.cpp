#include "widgets/dialog_place.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <algorithm>

namespace corvane {
namespace {

// Keeps where the dialog's inside stood when it last closed, and the margins
// of its frame as the window manager last reported them; owned by the
// dialog. A dialog closed before the window manager has reported its frame
// (a quick reopening) shows no frame yet: its inside is where it stood all
// the same, and the margins reported before still hold.
class TLastPlace : public QObject {
 public:
  explicit TLastPlace(QDialog& dialog) : QObject(&dialog), dialog_(dialog) { dialog.installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
        KeepFrameMargins();
        break;
      case QEvent::Hide:
        if (dialog_.isMinimized()) break;
        KeepFrameMargins();
        inside_ = dialog_.geometry();
        kept_ = true;
        break;
      default:
        break;
    }
    return false;
  }

  void MoveThere() const {
    if (!kept_) return;
    // The frame round the inside as large as it is now, kept within the
    // work area of the screen that held it.
    const QSize size = dialog_.size();
    const QSize frameSize(size.width() + margins_.left() + margins_.right(),
                          size.height() + margins_.top() + margins_.bottom());
    QPoint frame = inside_.topLeft() - QPoint(margins_.left(), margins_.top());
    QScreen* screen = QGuiApplication::screenAt(QRect(frame, frameSize).center());
    if (screen == nullptr) screen = dialog_.screen();
    if (screen != nullptr) {
      const QRect area = screen->availableGeometry();
      frame.setX(std::max(area.left(), std::min(frame.x(), area.right() + 1 - frameSize.width())));
      frame.setY(std::max(area.top(), std::min(frame.y(), area.bottom() + 1 - frameSize.height())));
    }
    // Placed by its inside, which the window system keeps where it is asked
    // whether or not the frame is known yet.
    dialog_.setGeometry(QRect(frame + QPoint(margins_.left(), margins_.top()), size));
  }

 private:
  // The frame's margins, once the window manager has reported a frame.
  void KeepFrameMargins() {
    const QRect frame = dialog_.frameGeometry();
    const QRect inside = dialog_.geometry();
    if (frame == inside) return;
    margins_ = QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                        frame.bottom() - inside.bottom());
  }

  QDialog& dialog_;
  QRect inside_;
  QMargins margins_;
  bool kept_ = false;
};

constexpr const char* kLastPlaceName = "DialogLastPlace";

}  // namespace

void PlaceWhereItWas(QDialog& dialog) {
  for (QObject* child : dialog.children()) {
    if (child->objectName() == kLastPlaceName) {
      static_cast<const TLastPlace*>(child)->MoveThere();
      return;
    }
  }
  auto* place = new TLastPlace(dialog);
  place->setObjectName(kLastPlaceName);
}

}  // namespace corvane
