#pragma once

// Editing on the drawing: the interaction-state services every command calls
// (ClearNetworkStates and the selection queries), the drawing view's mouse
// input and the right-button action. The drawing tools, selection, clipboard
// and undo are built on their own and plug in here.

#include <QtCore/qnamespace.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "mainwindow/drawing_input_port.h"
#include "mainwindow/edit_links.h"
#include "mainwindow/main_window_context.h"
#include "mainwindow/main_window_widgets.h"
#include "mainwindow/selection_port.h"

class QMouseEvent;
class QPainter;
class QFrame;
class QMenu;

namespace corvane {

inline constexpr const char* kActiveSelectionMessageTail =
    "whilst there are items in a selection that have been moved/pasted and their positions on the drawing have not "
    "yet been finalised.\r\rPlease finish the move/paste operation by right clicking on the drawing or pressing "
    "Escape.";

class TItemPlacement;
class TDrawingTool;
struct TDrawingPress;

class TEditController : public ISelectionState, public IDrawingInput {
 public:
  TEditController(TMainWindowContext& context, TMainWindowWidgets& widgets);
  ~TEditController() override;
  void Link(const TEditLinks& links) { links_ = links; }

  // Clears the record's ids and selection (never its changed-since-load
  // flag), the window's selection corners and style menu, selects the
  // standard cursor tool and forgets the fast rubber band.
  void ClearNetworkStates(TNetworkStates& TheNetworkStates) override;
  void ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(TNetworkStates& TheNetworkStates,
                                                                    bool HideStyleMenu) override;
  bool IsActiveSelection() const override;
  void DisplayActiveSelectionMessage(const std::string& InvalidActionString) override;
  bool IsSelectionModeEnabled() const override;

  // ---- The drawing view's input ----
  void NetworkImageMouseDown(QMouseEvent* event);
  // Qt's double click stands for the second press of a double click.
  void NetworkImageMouseDoubleClick(QMouseEvent* event);
  void NetworkImageMouseMove(QMouseEvent* event);
  void NetworkImageMouseUp(QMouseEvent* event);
  void NetworkImageMouseLeave();
  // The right-button menu request: the pipe menu over the selected pipe, in
  // design mode only.
  void NetworkImageContextPopup(int X, int Y, int ScreenX, int ScreenY);
  // The same at a pixel of the view.
  void MouseDown(Qt::MouseButton Button, int X, int Y, bool Double);
  void MouseMove(int X, int Y, bool LeftHeld);
  void MouseUp(Qt::MouseButton Button, int X, int Y);
  // What a right press does: ends what the left button started. Escape and
  // zoom to selection call it directly, at the cursor.
  void RightButtonAction() override;

  // ---- Tools ----
  // Chooses a tool as its tool button does.
  void ChooseTool(TDrawingObjectEnum Tool);
  void ToolButtonCursorArrowClick() override;
  void ToolButtonPipeAdd1Click() override;
  void ToolButtonDragNodeClick() override;
  void SetAddPipeStatusBarTextAsNeeded() override;
  TItemPlacement& Placement() { return *placement_; }
  // Sets the pipe-item ids to 0 when two or more kinds lie under a press
  // and the pick menu was dismissed.
  void OpenPipeItemsSelectPopupMenuIfNeeded() override;
  // Runs the pick menu; the tests replace it (the answer is the menu entry
  // chosen, nullptr when dismissed).
  std::function<void(QMenu&)> ExecPickMenu;
  // ---- Rubber band, info panel, status ----
  void DrawRubberBandLine(int X, int Y) override;
  void ClearRubberBandLineAsNeeded() override;
  void StopRubberBandingAsNeeded() override;
  void RedrawRubberBand() override;
  // The fast rubber band's line and arrow over the drawing.
  void PaintRubberBandOverlay(QPainter& painter);
  void HideInfoPanel() override;
  bool InfoPanelVisible() const override;
  QFrame* InfoPanel();
  void ShowResultsModeStatus() override;
  // Whether this application is the active one; the tests replace it
  // (offscreen it may never become active).
  std::function<bool()> IsApplicationActive;
  bool ApplicationActive() const override { return IsApplicationActive ? IsApplicationActive() : true; }

 private:
  TDrawingPress PressAt(int X, int Y) const;
  TDrawingTool& Tool();
  void EndPress();
  void UpdateInfoPanel(int X, int Y, int Px, int Py);
  void HintYellow();

  TMainWindowContext& c_;
  TMainWindowWidgets& w_;
  TEditLinks links_;
  TEditContext edit_;
  std::unique_ptr<TItemPlacement> placement_;
  std::array<std::unique_ptr<TDrawingTool>, 21> tools_;
  QFrame* infoPanel_ = nullptr;
};

}  // namespace corvane
