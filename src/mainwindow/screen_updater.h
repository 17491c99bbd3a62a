#pragma once

// The one screen updater of the main window. It hears what the shown tab's
// document announces and brings the screen up to date once per turn of the
// event loop, whatever the number of announcements: the drawing for every
// kind of change but the current zone, the side panels for items, data,
// results and the selection, the fluid list for items, data, results, the
// selection and the current zone, the keys for data and results. Data typed
// into a side-panel field is in the field already: the drawing follows when
// the field is left or confirmed. A turn that moved only the marks following
// the mouse draws them alone.
//
// It draws at once where the window shows a state before it waits: before a
// message box (DrawNow, through the window's prompt) and before the window's
// other waits. Outside a running event loop (start-up, a test or benchmark
// driving the window) there is no turn to wait for, and an announcement is
// drawn at once.

#include <QObject>
#include <functional>

#include "engineering/seams.h"
#include "mainwindow/core/network_document.h"
#include "mainwindow/screen_port.h"

namespace corvane {

// The parts of the screen the updater refreshes, in this order.
struct TScreenParts {
  // Both property panels for the selected node and pipe.
  std::function<void()> RefillPanels;
  // The fluid-zone list and the fluid name; after a change of the
  // selection the current zone follows the selected pipe's.
  std::function<void(bool followSelection)> RefillFluidList;
  // The results key and the colour key.
  std::function<void()> RefreshKeys;
  // The drawing pass and the view showing it: the view controller's one
  // entry.
  std::function<void()> RedrawDrawing;
  // The marks that follow the mouse drawn again over the last drawing, for a
  // turn in which nothing else of the drawing changed.
  std::function<void()> RedrawMarks;
};

class TScreenUpdater : public QObject, public IDocumentListener, public IScreenUpdates {
  Q_OBJECT
 public:
  explicit TScreenUpdater(TScreenParts parts, QObject* parent = nullptr);

  void DocumentChanged(TChange what) override;
  void DrawNow() override;
  void FieldConfirmed() override;

  // What is waiting for the end of the turn.
  TChange Pending() const { return pending_; }
  // How many times the updater brought the screen up to date (a current
  // zone shown by the fluid list alone draws nothing and is not counted).
  int Updates() const { return updates_; }

 private:
  void Schedule();
  void Update();

  TScreenParts parts_;
  TChange pending_ = TChange::None;
  bool scheduled_ = false;
  bool updating_ = false;
  int updates_ = 0;
};

// The window's prompt: every box is preceded by the screen as it stands.
class TScreenDrawingPrompt : public IPrompt {
 public:
  TScreenDrawingPrompt(IPrompt& prompt, IScreenUpdates& screen) : prompt_(prompt), screen_(screen) {}
  TModalResult Ask(const TPromptRequest& request) override;

 private:
  IPrompt& prompt_;
  IScreenUpdates& screen_;
};

}  // namespace corvane
