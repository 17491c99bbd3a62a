#pragma once

// The edit grid's and the results sheet's writes as the main window hands
// them to those windows: each goes to the current tab's document, and what
// it announced is drawn before the window goes on, as with every change a
// dialog reports.

#include "windowports/core/grid_edits.h"

namespace corvane {

class TScreenUpdater;
class TWindowState;

class TDrawnGridEdits : public IGridEdits {
 public:
  TDrawnGridEdits(TWindowState& state, TScreenUpdater& screen) : state_(state), screen_(screen) {}

  TCellEditResult TypeGridCell(int Sheet, int Col, int Id, const std::string& Text,
                               const TPipeNominalSizeSet& Sizes) override;
  void RestoreGridCell(const TCellEditSnapshot& Snapshot) override;
  bool UpdateGridRows(int Sheet, int Entry, const std::vector<int>& Ids, const std::string& Text) override;
  void ApplyGridPump(int PipeId, const TPumpEdit& Edit) override;
  void DeselectAllItems() override;
  void SelectListedItems(bool Nodes, const std::vector<int>& Ids) override;
  bool PlaceGridWindow(TGridWindow Window, const TDockFrame& Frame, bool MaximisedOrMinimised,
                       const TDockBounds& Current, TDockBounds& Bounds) override;
  bool DockGridWindow(TGridWindow Window, TDockPosition Position, const TDockFrame& Frame, bool Visible,
                      TDockBounds& Bounds) override;
  void GridWindowMovedByUser(TGridWindow Window, const TDockBounds& Bounds) override;
  void UndockGridWindow(TGridWindow Window) override;
  double ResultsColourPipeValue(int PipeId) override;

 private:
  IGridEdits& Document();
  void DrawNow();

  TWindowState& state_;
  TScreenUpdater& screen_;
};

}  // namespace corvane
