#include "widgets/scroll_wheel_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace corvane {
namespace {

bool TakesTheWheel(const QWidget& control) {
  return qobject_cast<const QComboBox*>(&control) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(&control) != nullptr ||
         (qobject_cast<const QAbstractSlider*>(&control) != nullptr &&
          qobject_cast<const QScrollBar*>(&control) == nullptr);
}

// Watches the wheel over the controls of one scroll area; owned by the area.
class TScrollWheelGuard : public QObject {
 public:
  explicit TScrollWheelGuard(QAbstractScrollArea& area) : QObject(&area), area_(area) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    auto* control = qobject_cast<QWidget*>(watched);
    if (control == nullptr || control->hasFocus()) return false;
    // The area's view scrolls as if the wheel were rolled over its own
    // background.
    const auto* wheel = static_cast<QWheelEvent*>(event);
    QWidget* viewport = area_.viewport();
    QWheelEvent scroll(viewport->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(), wheel->pixelDelta(),
                       wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
                       wheel->source(), wheel->pointingDevice());
    QCoreApplication::sendEvent(viewport, &scroll);
    return true;
  }

 private:
  QAbstractScrollArea& area_;
};

// Takes the wheel events that reach the panel it watches, so that none goes
// on to the panel's parents; owned by the panel.
class TWheelStop : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Wheel) return false;
    event->accept();
    return true;
  }
};

}  // namespace

void KeepWheelInPanel(QWidget& panel) { panel.installEventFilter(new TWheelStop(&panel)); }

void ScrollWheelOverControlsScrollsArea(QAbstractScrollArea& area) {
  auto* guard = new TScrollWheelGuard(area);
  for (QWidget* control : area.findChildren<QWidget*>()) {
    if (!TakesTheWheel(*control)) continue;
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(guard);
  }
}

}  // namespace corvane
