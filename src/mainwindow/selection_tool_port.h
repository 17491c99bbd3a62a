#pragma once

// The selection tool, the fluid-zone tool and the individual pick as the
// drawing tools hand them their input (in drawing units), the selection
// style menu, and the re-linking of a pipe whose end was moved. The
// selection controller implements it.

namespace corvane {

class ISelectionTool {
 public:
  virtual ~ISelectionTool() = default;

  virtual void SelectionToolLeftPress(int X, int Y) = 0;
  virtual void SelectionToolMove(int X, int Y, bool LeftButtonDown) = 0;
  virtual void SelectionToolLeftRelease(int X, int Y) = 0;
  virtual void SelectionToolRightPress() = 0;
  virtual void FluidZoneToolLeftPress(int X, int Y) = 0;
  virtual void FluidZoneToolMove(int X, int Y, bool LeftButtonDown) = 0;
  virtual void FluidZoneToolLeftRelease(int X, int Y) = 0;
  virtual void FluidZoneToolRightPress() = 0;
  virtual void HideSelectionStyleMenu() = 0;
  // The individual pick chosen.
  virtual void ToolButtonSelection2Click() = 0;
  // The pipe kept in WorkPipe linked from -> to again; its id, or -1.
  virtual int AddMovedPipeLink(int TheFromNodeId, int TheToNodeId) = 0;
  virtual void RecordMovedPipeLink(int TheFromNodeId, int TheToNodeId, int ThePipeId) = 0;
};

}  // namespace corvane
