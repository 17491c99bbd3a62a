// What the edit grid and the results sheet write into the tab's system.

#include "mainwindow/core/network_document.h"

namespace corvane {

namespace {

// The settings come back by value, yet UndockGridWindow assigns to a member of the result. That
// assignment lasts only if the member refers back into the options, so keep this in mind when
// changing TDockSettings.
TDockSettings DockSettingsOf(TGridWindow window, TConfigOptions& options) {
  return window == TGridWindow::EditGrid ? TDockSettings::EditGrid(options) : TDockSettings::ResultsGrid(options);
}

}  // namespace

TCellEditResult TNetworkDocument::TypeGridCell(int Sheet, int Col, int Id, const std::string& Text,
                                               const TPipeNominalSizeSet& Sizes) {
  using TOutcome = TCellEditResult::TOutcome;
  TCellEditResult result = EditGridCellEdit(*network_, Sizes, Sheet, Col, Id, Text);
  // A written cell counts as a data change, while an edit that came to nothing only has the view
  // announced. Any other outcome is announced by neither branch and is left to the caller, who
  // gets the full result.
  if (result.Outcome == TOutcome::Written) {
    Changed(TChange::Data);
  } else if (result.Outcome == TOutcome::Nothing) {
    Announce(TChange::View);
  }
  return result;
}

void TNetworkDocument::RestoreGridCell(const TCellEditSnapshot& Snapshot) {
  RestoreCellEditSnapshot(*network_, Snapshot);
  Changed(TChange::Data);
}

bool TNetworkDocument::UpdateGridRows(int Sheet, int Entry, const std::vector<int>& Ids, const std::string& Text) {
  // When the bulk update reports false, no change is announced and the caller gets the same false.
  if (!EditGridBulkUpdate(*network_, Sheet, Entry, Ids, Text)) return false;
  Changed(TChange::Data);
  return true;
}

void TNetworkDocument::ApplyGridPump(int PipeId, const TPumpEdit& Edit) { ApplyPump(PipeId, Edit); }

void TNetworkDocument::DeselectAllItems() {
  // The marks are cleared first because the next call looks at what is still selected before it
  // ends the group selection.
  ClearSelectionMarks();
  EndEmptyGroupSelection();
  Announce(TChange::Selection);
}

// The listed items replace the earlier node and pipe selection rather than add to it. Nodes tells
// which of the two kinds the ids belong to; one call cannot mix them.
void TNetworkDocument::SelectListedItems(bool Nodes, const std::vector<int>& Ids) {
  ClearSelectionMarks();
  for (const int id : Ids) {
    // Set inside the loop so that an empty list does not start a group selection.
    states_->SelectionStatus = 9;
    if (Nodes) {
      network_->GetNode(id).Selected = true;
    } else {
      network_->GetPipe(id).Selected = true;
    }
  }
  // Matters for an empty list: a status of 9 left from an earlier selection goes back to 0, unless
  // a free text is still selected.
  EndEmptyGroupSelection();
  Announce(TChange::Selection);
}

// The group selection the grid's filter made is over once it holds nothing:
// the tab has no selection in progress, and saving is no longer refused for
// it.
void TNetworkDocument::EndEmptyGroupSelection() {
  // Only the group selection, status 9, is ended here; any other status is left alone.
  if (states_->SelectionStatus != 9) return;
  const TNetwork& n = *network_;
  if (n.GetNumberOfNodesSelected() > 0 || n.GetPipeSelectedCount() > 0) return;
  // Free texts are looked through one by one, and a single selected one keeps the group selection
  // going. ClearSelectionMarks does not unmark them, so this can happen even straight after it.
  for (int id = 1; id <= n.pFreeTextsCount(); ++id)
    if (n.GetFreeText(id).Selected) return;
  states_->SelectionStatus = 0;
}

void TNetworkDocument::ClearSelectionMarks() {
  TNetwork& n = *network_;
  for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) n.GetNode(id).Selected = false;
  // Pipes are reached through their links. Closed pipes have a link list of their own, so without
  // the second loop their marks would survive.
  for (int i = 1; i <= n.pNodeLinksCount(); ++i) n.GetPipe(n.GetNodeLink(i).PipeId).Selected = false;
  for (int i = 1; i <= n.pNodeLinksClosedPipeCount(); ++i)
    n.GetPipe(n.GetNodeLinkClosedPipe(i).PipeId).Selected = false;
  n.SetSelectedItems(*states_);
}

bool TNetworkDocument::PlaceGridWindow(TGridWindow Window, const TDockFrame& Frame, bool MaximisedOrMinimised,
                                       const TDockBounds& Current, TDockBounds& Bounds) {
  return PlaceWindow(DockSettingsOf(Window, network_->ConfigOptions), Frame, MaximisedOrMinimised, Current, Bounds);
}

bool TNetworkDocument::DockGridWindow(TGridWindow Window, TDockPosition Position, const TDockFrame& Frame, bool Visible,
                                      TDockBounds& Bounds) {
  return DockWindow(Position, DockSettingsOf(Window, network_->ConfigOptions), Frame, Visible, Bounds);
}

void TNetworkDocument::GridWindowMovedByUser(TGridWindow Window, const TDockBounds& Bounds) {
  WindowMovedByUser(DockSettingsOf(Window, network_->ConfigOptions), Bounds);
}

void TNetworkDocument::UndockGridWindow(TGridWindow Window) {
  // The flag is written through the settings object that DockSettingsOf builds for this window;
  // the window's bounds are not touched.
  DockSettingsOf(Window, network_->ConfigOptions).FormIsDocked = false;
}

double TNetworkDocument::ResultsColourPipeValue(int PipeId) { return network_->GetResultsColorPipeItemValue(PipeId); }

}  // namespace corvane
