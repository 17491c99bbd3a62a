#pragma once

// The drawing tools: what a press, a double click, a motion, a release and a
// right press on the drawing do for the tool chosen on the drawing tool bar.
// Each tool is a small class behind one interface; the edit controller picks
// the tool of CurrentDrawingObject and runs the steps every event shares.

#include <array>
#include <memory>

#include "mainwindow/edit_links.h"

namespace corvane {

class TItemPlacement;

// One mouse event on the drawing: the pixel of the view, the drawing point P
// and the grid point G, and whether P lies within 14 units of G on both axes.
struct TDrawingPress {
  int X = 0;
  int Y = 0;
  int Px = 0;
  int Py = 0;
  int Gx = 0;
  int Gy = 0;
  bool OnGrid = false;
  bool Double = false;
  bool LeftHeld = false;
};

// What the held left button moves (DragStatus).
enum : int {
  kDragNone = 0,
  kDragNodeOrPan = 1,
  kDragPipeLabel = 20,
  kDragDemandOut = 30,
  kDragDemandIn = 40,
  kDragNodeLabel = 50,
  kDragComponent = 70,
  kDragFlowControl = 80,
  kDragFreeText = 90,
  kDragPan = 200,
  kDragImage = 300,
};

// The cursor slots the tools use.
enum : int {
  kCursorArrow = 0,
  kCursorOpenHand = 13,
  kCursorGrabHand = 14,
  kCursorShowInfo = 20,
  kCursorMove = 21,
  kCursorAddTank = 22,
  kCursorAddDemandPressure = 23,
  kCursorAddJoint = 24,
  kCursorAddPipes = 25,
  kCursorAddFitting = 26,
  kCursorAddComponent = 27,
  kCursorAddControlValve = 28,
  kCursorAddPump = 29,
  kCursorAddDemandFlow = 30,
  kCursorOpenClosePipe = 31,
  kCursorAddText = 32,
  kCursorShowText = 35,
};

class TDrawingTool {
 public:
  TDrawingTool(TEditContext& edit, TItemPlacement& placement) : c_(edit.Window), e_(edit), place_(placement) {}
  virtual ~TDrawingTool() = default;

  virtual void LeftPress(const TDrawingPress& press) = 0;
  // Motion: with the left button held and DragStatus 1 the tools that pan
  // pan; otherwise they show their cursor.
  virtual void Move(const TDrawingPress& press);
  virtual void LeftRelease(const TDrawingPress& press);
  // The right button: by default back to the show-info tool.
  virtual void RightPress(const TDrawingPress& press);

 protected:
  TWindowState& S() { return c_.State; }
  TNetwork& Net() { return *c_.State.CurrentNetwork; }
  TNetworkStates& States() { return c_.State.CurrentNetworkStates; }
  void SetCursor(int slot);
  // Holding the button after this press pans the view.
  void ArmPan(const TDrawingPress& press, int status = kDragNodeOrPan);
  // The pan step of a motion: the pressed drawing point stays under the
  // cursor.
  void PanStep(const TDrawingPress& press, bool alwaysShow = false);
  bool AnyPipeItemId();
  // The cursor shown while no button pans: -1 for none.
  virtual int IdleCursor() const { return -1; }

  TMainWindowContext& c_;
  TEditContext& e_;
  TItemPlacement& place_;
};

// Every tool, indexed by TDrawingObjectEnum.
std::array<std::unique_ptr<TDrawingTool>, 21> MakeDrawingTools(TEditContext& edit, TItemPlacement& placement);

}  // namespace corvane
