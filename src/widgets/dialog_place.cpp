#include "widgets/dialog_place.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace corvane {
namespace {

// Keeps the dialog's frame and inside rectangles as they were when it last
// closed; owned by the dialog.
class TLastPlace : public QObject {
 public:
  explicit TLastPlace(QDialog& dialog) : QObject(&dialog), dialog_(dialog) { dialog.installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide && !dialog_.isMinimized()) {
      frame_ = dialog_.frameGeometry();
      inside_ = dialog_.geometry();
      kept_ = true;
    }
    return false;
  }

  void MoveThere() const {
    if (!kept_) return;
    // The frame as large as it is now: the frame's margins round the size
    // the dialog has now.
    const QSize size = dialog_.size() + (frame_.size() - inside_.size());
    QScreen* screen = QGuiApplication::screenAt(frame_.center());
    if (screen == nullptr) screen = dialog_.screen();
    QPoint place = frame_.topLeft();
    if (screen != nullptr) {
      const QRect area = screen->availableGeometry();
      place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - size.width())));
      place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - size.height())));
    }
    dialog_.move(place);
  }

 private:
  QDialog& dialog_;
  QRect frame_;
  QRect inside_;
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
