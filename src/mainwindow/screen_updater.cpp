#include "mainwindow/screen_updater.h"

#include <QThread>

namespace corvane {
namespace {

constexpr TChange kPanelChanges = TChange::Items | TChange::Data | TChange::Results | TChange::Selection;
constexpr TChange kFluidListChanges =
    TChange::Items | TChange::Data | TChange::Results | TChange::Selection | TChange::CurrentZone;
constexpr TChange kKeyChanges = TChange::Data | TChange::Results;

// Typed data waits for its field to be confirmed or left; every other
// change is shown at the end of the turn.
constexpr TChange kTurnChanges = kEverything | TChange::Marks | TChange::CurrentZone;
// What the drawing shows; the current zone is shown by the fluid list alone.
constexpr TChange kDrawnChanges = kEverything | TChange::Marks | TChange::Typed;
// What needs a pass over the network; the marks alone are drawn over the
// last pass.
constexpr TChange kPassChanges = kEverything | TChange::Typed;

bool EventLoopRunning() { return QThread::currentThread()->loopLevel() > 0; }

}  // namespace

TScreenUpdater::TScreenUpdater(TScreenParts parts, QObject* parent) : QObject(parent), parts_(std::move(parts)) {}

void TScreenUpdater::DocumentChanged(TChange what) {
  pending_ |= what;
  if (!HasAny(what, kTurnChanges)) return;
  Schedule();
}

void TScreenUpdater::FieldConfirmed() {
  pending_ |= TChange::Typed;
  Schedule();
}

void TScreenUpdater::Schedule() {
  if (updating_) return;
  if (!EventLoopRunning()) {
    Update();
    return;
  }
  if (scheduled_) return;
  scheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        scheduled_ = false;
        Update();
      },
      Qt::QueuedConnection);
}

void TScreenUpdater::DrawNow() { Update(); }

void TScreenUpdater::Update() {
  if (updating_ || pending_ == TChange::None) return;
  const TChange what = pending_;
  pending_ = TChange::None;
  updating_ = true;
  if (HasAny(what, kPanelChanges) && parts_.RefillPanels) parts_.RefillPanels();
  if (HasAny(what, kFluidListChanges) && parts_.RefillFluidList)
    parts_.RefillFluidList(HasAny(what, TChange::Selection));
  if (HasAny(what, kKeyChanges) && parts_.RefreshKeys) parts_.RefreshKeys();
  if (HasAny(what, kDrawnChanges)) {
    if (HasAny(what, kPassChanges) || !parts_.RedrawMarks) {
      if (parts_.RedrawDrawing) parts_.RedrawDrawing();
    } else {
      parts_.RedrawMarks();
    }
    ++updates_;
  }
  updating_ = false;
  // What the refills announced is shown in the next turn.
  if (HasAny(pending_, kTurnChanges)) Schedule();
}

TModalResult TScreenDrawingPrompt::Ask(const TPromptRequest& request) {
  screen_.DrawNow();
  return prompt_.Ask(request);
}

}  // namespace corvane
