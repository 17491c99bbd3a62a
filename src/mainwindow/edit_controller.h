#pragma once

// Editing on the drawing: the interaction-state services every command calls
// (ClearNetworkStates and the selection queries), the drawing view's mouse
// input and the right-button action. The drawing tools, selection, clipboard
// and undo come with their own issues and plug in here.

#include <string>

#include "mainwindow/main_window_context.h"

class QMouseEvent;

namespace corvane {

inline constexpr const char* kActiveSelectionMessageTail =
    "whilst there are items in a selection that have been moved/pasted and their positions on the drawing have not "
    "yet been finalised.\r\rPlease finish the move/paste operation by right clicking on the drawing or pressing "
    "Escape.";

class TEditController {
 public:
  explicit TEditController(TMainWindowContext& context) : c_(context) {}

  // Clears the record's ids and selection (never its changed-since-load
  // flag), the window's selection corners and style menu, selects the
  // standard cursor tool and forgets the fast rubber band.
  void ClearNetworkStates(TNetworkStates& TheNetworkStates);
  void ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(TNetworkStates& TheNetworkStates,
                                                                    bool HideStyleMenu);
  bool IsActiveSelection() const;
  void DisplayActiveSelectionMessage(const std::string& InvalidActionString);
  bool IsSelectionModeEnabled() const;

  // ---- The drawing view's input ----
  void NetworkImageMouseDown(QMouseEvent* event);
  void NetworkImageMouseMove(QMouseEvent* event);
  void NetworkImageMouseUp(QMouseEvent* event);
  // What a right press does: ends what the left button started. Escape and
  // zoom to selection call it directly.
  void RightButtonAction();
  void ToolButtonCursorArrowClick();
  void SetAddPipeStatusBarTextAsNeeded();
  void ClearRubberBandLineAsNeeded();
  void RedrawRubberBand();
  // Hit tests of the drawing tools; filled with the mouse tools.
  int CheckNodeClick(int MetaFileX, int MetaFileY) const;
  int CheckPipeClick(int MetaFileX, int MetaFileY) const;
  // The pipe tool's button; filled with the mouse tools.
  void ToolButtonPipeAdd1Click();

 private:
  TMainWindowContext& c_;
};

}  // namespace corvane
