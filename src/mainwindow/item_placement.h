#pragma once

// Putting new items into the current network where a drawing tool clicks:
// tanks, end pressures, joints (splitting a pipe they land on), pipes, the
// items pipes carry, flow demands and free texts. Each checks the place,
// refuses with a message when the place or the network does not allow the
// item, names the item, records node and pipe changes in the undo history
// (the caller opens the group) and opens the item's dialog where the item
// needs data.

#include <string>

#include "mainwindow/edit_links.h"

namespace corvane {

class TItemPlacement {
 public:
  explicit TItemPlacement(TEditContext& edit) : c_(edit.Window), e_(edit) {}

  // The node routines take the grid point.
  void AddTankContainer(int MetaFileX, int MetaFileY, int NodeImageIndex);
  void AddDemandPressure(int MetaFileX, int MetaFileY, int NodeImageIndex);
  void AddDemandFlow(int MetaFileX, int MetaFileY);
  // The new node's id, or -1.
  int AddJoint(int MetaFileX, int MetaFileY, double Elevation_m, int NodeImageIndex);
  // True when a pipe was added.
  bool AddPipeLink(int FromNodeId, int ToNodeId);
  // The items on pipes take the click and the grid point.
  void AddPump(int MetaFileX, int MetaFileY, int MetaFileXSnappedToGrid, int MetaFileYSnappedToGrid);
  void AddFittings(int MetaFileX, int MetaFileY, int MetaFileXSnappedToGrid, int MetaFileYSnappedToGrid);
  void AddComponentPressureLoss(int MetaFileX, int MetaFileY, int MetaFileXSnappedToGrid, int MetaFileYSnappedToGrid);
  void AddFlowControl(int MetaFileX, int MetaFileY, int MetaFileXSnappedToGrid, int MetaFileYSnappedToGrid);
  void AddFreeText(int MetaFileX, int MetaFileY);

  // The item dialogs of a pipe, as a click with the show-info tool opens
  // them, or a placing tool for a new item where it clicked. Each dialog
  // edits a copy that the document applies.
  void OpenPumpDialog(int ThePipeId, const TItemPlacing& Placing = {});
  void OpenFittingsDialog(int ThePipeId, TFittingPosition ThePosition, const TItemPlacing& Placing = {});
  void OpenComponentDialog(int ThePipeId, const TItemPlacing& Placing = {});
  void OpenFlowControlDialog(int ThePipeId, const TItemPlacing& Placing = {});
  // The demand dialog of a joint (the caller sets DemandsFormFocusInFlow).
  void OpenDemandsDialog(int TheNodeId);

 private:
  TNetwork& Net() { return *c_.State.CurrentNetwork; }
  TNetworkStates& States() { return c_.State.CurrentNetworkStates; }
  bool TooCloseToScaledUpNode(int x, int y);
  // A new tank or end pressure at the grid point, or the refusal.
  void AddNewSupplyNode(TNodeType type, int MetaFileX, int MetaFileY, int NodeImageIndex);
  // Steps 1 and 2 shared by the items on pipes: the pipe under the click, or
  // 0 after the refusal.
  int PipeForItem(int x, int y, int sx, int sy, const char* onNodeMessage, const char* offPipeMessage);
  void AskFirstPipeReminder();
  // The item picked shows on the drawing when its dialog opens.
  void ShowBeforeDialog();

  TMainWindowContext& c_;
  TEditContext& e_;
};

}  // namespace corvane
