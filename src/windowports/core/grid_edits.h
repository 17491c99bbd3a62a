#pragma once

// What the edit grid and the results sheet write into the system they show,
// as operations of the tab's document: the values typed into the grid's
// cells, a value set for every listed row, a pump edited from the grid, the
// selection marks of listed rows, and where the two windows sit (kept in the
// system's configuration). Each operation writes, marks the tab changed when
// it edited the system, and announces what the drawing shows anew.

#include <cstdint>
#include <string>
#include <vector>

#include "items/item_edits.h"
#include "items/pipe_nominal_size_set.h"
#include "results/core/dock_placement.h"
#include "results/core/edit_grid_cell_session.h"
#include "results/core/edit_grid_writes.h"

namespace corvane {

// The window whose place an operation keeps.
enum class TGridWindow : std::uint8_t { EditGrid, ResultsSheet };

class IGridEdits {
 public:
  virtual ~IGridEdits() = default;

  // ---- The edit grid's cells ----
  // The text typed into column Col of the row of item Id on the sheet,
  // checked and written: a value written is an edit (data announced), a
  // text that wrote nothing shows the view again, a refused one announces
  // nothing (its refusal puts the item back). Throws, with nothing
  // announced, where the text cannot be taken at all.
  virtual TCellEditResult TypeGridCell(int Sheet, int Col, int Id, const std::string& Text,
                                       const TPipeNominalSizeSet& Sizes) = 0;
  // A refused text: the row's item given its values as the editor found
  // them (nothing for a row without an item), an edit either way.
  virtual void RestoreGridCell(const TCellEditSnapshot& Snapshot) = 0;
  // The update entry set to the text for every listed item (pipe ids, or
  // node ids on the node sheets), an edit; false, with nothing written or
  // announced, when the text or its value is refused.
  virtual bool UpdateGridRows(int Sheet, int Entry, const std::vector<int>& Ids, const std::string& Text) = 0;
  // A pump edited in its dialog from the pump sheet saved onto the pipe, an
  // edit.
  virtual void ApplyGridPump(int PipeId, const TPumpEdit& Edit) = 0;

  // ---- Selection marks ----
  // No item selected any more; the selection announced.
  virtual void DeselectAllItems() = 0;
  // Only the listed items selected (node ids when Nodes, else pipe ids);
  // the selection announced.
  virtual void SelectListedItems(bool Nodes, const std::vector<int>& Ids) = 0;

  // ---- Where the windows sit ----
  // The placing and docking of dock_placement.h on the window's settings
  // in the configuration; nothing marked or announced.
  virtual bool PlaceGridWindow(TGridWindow Window, const TDockFrame& Frame, bool MaximisedOrMinimised,
                               const TDockBounds& Current, TDockBounds& Bounds) = 0;
  virtual bool DockGridWindow(TGridWindow Window, TDockPosition Position, const TDockFrame& Frame, bool Visible,
                              TDockBounds& Bounds) = 0;
  virtual void GridWindowMovedByUser(TGridWindow Window, const TDockBounds& Bounds) = 0;
  // The window floats at its stored bounds when next placed.
  virtual void UndockGridWindow(TGridWindow Window) = 0;

  // ---- Derived values shown ----
  // The value the results colours give the pipe (its friction loss per 100
  // length units brought up to date on the way); nothing marked or
  // announced.
  virtual double ResultsColourPipeValue(int PipeId) = 0;
};

}  // namespace corvane
