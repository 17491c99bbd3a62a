#pragma once

// The selection tool and the fluid-zone tool: the box dragged over the
// drawing, moving and placing what it selected, and the individual pick.
// The drawing view's mouse input hands these tools' presses, motion and
// releases here, in drawing coordinates.

#include "mainwindow/main_window_context.h"

namespace corvane {

class TSelectionController {
 public:
  explicit TSelectionController(TMainWindowContext& context) : c_(context) {}

  void ToolButtonSelectionClick();
  void EnterSelectionMode();
  void EndSelectionMode();

  // The selection tool (also the individual pick).
  void SelectionToolLeftPress(int X, int Y);
  void SelectionToolMove(int X, int Y, bool LeftButtonDown);
  void SelectionToolLeftRelease(int X, int Y);
  // A right press with the selection tool, and a left press outside the
  // selection: places what was moved or ends the selection.
  void SelectionToolRightPress();

  // The fluid-zone tool.
  void FluidZoneToolLeftPress(int X, int Y);
  void FluidZoneToolMove(int X, int Y, bool LeftButtonDown);
  void FluidZoneToolLeftRelease(int X, int Y);
  void FluidZoneToolRightPress();

  // Called by the drawing and pipe menus and the edit grid's return to the
  // individual pick; filled with the selection commands.
  void ToolButtonSelection2Click();
  void RotateMirror1Click();
  void RotateInvert1Click();
  void MovePipe1Click();

 private:
  [[maybe_unused]] TMainWindowContext& c_;
};

}  // namespace corvane
