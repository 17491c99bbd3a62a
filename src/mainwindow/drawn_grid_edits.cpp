/*
 * Forwards grid edits to the current tab's document and redraws the screen after those that can
 * change the drawing. Each write runs to its end before DrawNow, so the picture shows the finished
 * edit, and any result is handed back only after that. Window placement, docking and the colour
 * value query pass straight through without a redraw.
 */
#include "mainwindow/drawn_grid_edits.h"

#include "mainwindow/core/window_state.h"
#include "mainwindow/screen_updater.h"

namespace corvane {

// Asked for on each call rather than kept, so an edit after a tab switch reaches the tab that is
// current then.
IGridEdits& TDrawnGridEdits::Document() { return state_.CurrentDocument(); }

void TDrawnGridEdits::DrawNow() { screen_.DrawNow(); }

TCellEditResult TDrawnGridEdits::TypeGridCell(int Sheet, int Col, int Id, const std::string& Text,
                                              const TPipeNominalSizeSet& Sizes) {
  TCellEditResult result = Document().TypeGridCell(Sheet, Col, Id, Text, Sizes);
  // Draws whatever the result says; only UpdateGridRows makes the redraw depend on its outcome.
  DrawNow();
  return result;
}

void TDrawnGridEdits::RestoreGridCell(const TCellEditSnapshot& Snapshot) {
  Document().RestoreGridCell(Snapshot);
  DrawNow();
}

bool TDrawnGridEdits::UpdateGridRows(int Sheet, int Entry, const std::vector<int>& Ids, const std::string& Text) {
  const bool updated = Document().UpdateGridRows(Sheet, Entry, Ids, Text);
  // No redraw when the document reports that nothing was updated.
  if (updated) DrawNow();
  return updated;
}

void TDrawnGridEdits::ApplyGridPump(int PipeId, const TPumpEdit& Edit) {
  Document().ApplyGridPump(PipeId, Edit);
  DrawNow();
}

void TDrawnGridEdits::DeselectAllItems() {
  Document().DeselectAllItems();
  DrawNow();
}

void TDrawnGridEdits::SelectListedItems(bool Nodes, const std::vector<int>& Ids) {
  Document().SelectListedItems(Nodes, Ids);
  DrawNow();
}

// Placing announces nothing: nothing to draw.
bool TDrawnGridEdits::PlaceGridWindow(TGridWindow Window, const TDockFrame& Frame, bool MaximisedOrMinimised,
                                      const TDockBounds& Current, TDockBounds& Bounds) {
  return Document().PlaceGridWindow(Window, Frame, MaximisedOrMinimised, Current, Bounds);
}

bool TDrawnGridEdits::DockGridWindow(TGridWindow Window, TDockPosition Position, const TDockFrame& Frame, bool Visible,
                                     TDockBounds& Bounds) {
  return Document().DockGridWindow(Window, Position, Frame, Visible, Bounds);
}

void TDrawnGridEdits::GridWindowMovedByUser(TGridWindow Window, const TDockBounds& Bounds) {
  Document().GridWindowMovedByUser(Window, Bounds);
}

void TDrawnGridEdits::UndockGridWindow(TGridWindow Window) { Document().UndockGridWindow(Window); }

double TDrawnGridEdits::ResultsColourPipeValue(int PipeId) { return Document().ResultsColourPipeValue(PipeId); }

}  // namespace corvane
