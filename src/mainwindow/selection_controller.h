#pragma once

// The selection tool and the fluid-zone tool: the box dragged over the
// drawing, moving and placing what it selected, and the individual pick.
// The drawing view's mouse input hands these tools' presses, motion and
// releases here, in drawing coordinates. The Edit commands on a selection
// live here too: Undo and Redo over the window's undo history, Delete, Cut,
// Copy and Paste through the clipboard network, rotate, mirror and invert,
// the two Adjust commands and the move of a pipe's end.

#include <string>

#include "mainwindow/commands_port.h"
#include "mainwindow/drawing_input_port.h"
#include "mainwindow/main_window_context.h"
#include "mainwindow/main_window_widgets.h"
#include "mainwindow/modes_port.h"
#include "mainwindow/selection_port.h"
#include "mainwindow/selection_tool_port.h"
#include "mainwindow/status_bar_port.h"
#include "mainwindow/view_port.h"

class QFrame;
class QToolButton;

namespace corvane {

inline constexpr const char* kSelectionMovedOffDrawingMessage =
    "The selection cannot be moved off the drawing grid.\r\rPlease reposition the selection elsewhere.";
inline constexpr const char* kSelectionRepositionButton = "Reposition Selected Items";
inline constexpr const char* kSelectionDeleteButton = "Delete Selected Items";

// The other parts the selection and the Edit commands call.
struct TSelectionLinks {
  IViewPort* View = nullptr;
  ISelectionState* Selection = nullptr;
  IDrawingInput* Input = nullptr;
  IWorkingModes* Modes = nullptr;
  IStatusBar* StatusBar = nullptr;
  ICommandsDisplay* Commands = nullptr;
};

class TSelectionController : public ISelectionTool {
 public:
  TSelectionController(TMainWindowContext& context, TMainWindowWidgets& widgets) : c_(context), w_(widgets) {}
  void Link(const TSelectionLinks& links) { links_ = links; }

  // Fills the Edit menu, wires the Edit tool buttons, adds the selection
  // tool buttons and the selection style menu; the window calls it once.
  void BuildMenusAndToolButtons();

  // ---- Selection tool (selection_controller.cpp) ----
  void ToolButtonSelectionClick();
  void RectangularSelectionClick();
  void IsometricSelectionClick();
  void SpeedButtonSelectionStyleRectangularClick() { SetSelectionStyle(false); }
  void SpeedButtonSelectionStyleIsometricClick() { SetSelectionStyle(true); }
  void SetSelectionStyle(bool IsometricSelection);
  void MarkSelectionStyleMenu();
  void HideSelectionStyleMenu() override;
  bool SelectionStyleMenuVisible() const;
  void EnterSelectionMode();
  void EndSelectionMode();

  // The selection tool (also the individual pick).
  void SelectionToolLeftPress(int X, int Y) override;
  void SelectionToolMove(int X, int Y, bool LeftButtonDown) override;
  void SelectionToolLeftRelease(int X, int Y) override;
  // A right press with the selection tool, and a left press outside the
  // selection: places what was moved or ends the selection.
  void SelectionToolRightPress() override;

  // The fluid-zone tool. The fluid-zone command chooses it (DrawingFluidZone,
  // SelectionStatus 0, empty box); a box dragged with it puts the open pipes
  // inside into the network's CurrentFluidZone, then the show-info tool
  // returns.
  void FluidZoneToolLeftPress(int X, int Y) override;
  void FluidZoneToolMove(int X, int Y, bool LeftButtonDown) override;
  void FluidZoneToolLeftRelease(int X, int Y) override;
  void FluidZoneToolRightPress() override;

  // ---- Edit commands (selection_commands.cpp) ----
  void ToolButtonUndo1Click();
  void ToolButtonRedo1Click();
  void Undo1Click() { ToolButtonUndo1Click(); }
  void Redo1Click() { ToolButtonRedo1Click(); }
  void Delete1Click();
  void Copy1Click();
  void Cut1Click();
  void SelectionRotate90Degrees1Click();
  void SelectionRotate90Degrees2Click();
  void SelectionMirror1Click();
  void SelectionInvert1Click();
  void RotateMirror1Click();
  void RotateInvert1Click();
  void ToolButtonAdjustPipesClick();
  void ToolButtonAdjustNodesClick();
  void ToolButtonSelection2Click() override;
  // "Move / Unlink end of Pipe": the highlighted pipe is unlinked (one undo
  // group) and kept in WorkPipe; the pipe tool's press on the new end node
  // links it again through AddMovedPipeLink and RecordMovedPipeLink.
  void MovePipe1Click();
  // Links the pipe kept in WorkPipe from -> to as it was before its end was
  // moved (a closed pipe stays closed) and clears MovingPipe; the new pipe
  // id, or -1 when it could not be linked (the network unchanged).
  int AddMovedPipeLink(int TheFromNodeId, int TheToNodeId) override;
  // The add record of the re-linked pipe, in the group the press opened:
  // ActionAddClosedPipeLink for a closed pipe, else ActionAddPipeLink.
  void RecordMovedPipeLink(int TheFromNodeId, int TheToNodeId, int ThePipeId) override;

  // ---- Paste (selection_paste.cpp) ----
  void Paste1Click();

 private:
  void RedrawImage();
  void ClearAfterReplay();
  void SetStatusHint(const char* text);
  void SetCursorSlot(int slot);
  void SetEditCommandsEnabled(bool enabled);
  void BoxFromItemExtents();
  void RepositionSelection();
  void DeleteSelectionAndEnd();
  void PlaceSelection();
  void StartBox(int X, int Y);
  void FollowBox(int X, int Y);
  void OrderBox();
  void FillClipboard();
  void RotateSelection(bool Clockwise);
  void MirrorOrInvertSelection(bool Mirror);
  void MirrorOrInvertView(bool Mirror);
  void AdjustSelected(bool Pipes);

  TMainWindowContext& c_;
  TMainWindowWidgets& w_;
  TSelectionLinks links_;
  QFrame* PanelSelectionStyleMenu = nullptr;
  QFrame* PanelSelectionStyleRectangular = nullptr;
  QFrame* PanelSelectionStyleIsometric = nullptr;
  QToolButton* SpeedButtonSelectionStyleRectangular = nullptr;
  QToolButton* SpeedButtonSelectionStyleIsometric = nullptr;
};

}  // namespace corvane
