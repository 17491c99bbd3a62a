/*
 * Implements the IGridEdits interface so that each override records a GoogleTest failure carrying
 * its own name, which tells from the test log which write was reached. ADD_FAILURE is not fatal
 * and does not leave the test, so the overrides with a result go on to return an empty, false or
 * zero one and the calling code runs on.
 */
#pragma once

// A stand-in for the grid windows' writes where no test reaches them: any
// call fails the test.

#include <gtest/gtest.h>

#include "windowports/core/grid_edits.h"

namespace corvane::testing {

class TUnusedGridEdits : public IGridEdits {
 public:
  TCellEditResult TypeGridCell(int, int, int, const std::string&, const TPipeNominalSizeSet&) override {
    ADD_FAILURE() << "TypeGridCell";
    return {};
  }
  void RestoreGridCell(const TCellEditSnapshot&) override { ADD_FAILURE() << "RestoreGridCell"; }
  bool UpdateGridRows(int, int, const std::vector<int>&, const std::string&) override {
    ADD_FAILURE() << "UpdateGridRows";
    return false;
  }
  void ApplyGridPump(int, const TPumpEdit&) override { ADD_FAILURE() << "ApplyGridPump"; }
  void DeselectAllItems() override { ADD_FAILURE() << "DeselectAllItems"; }
  void SelectListedItems(bool, const std::vector<int>&) override { ADD_FAILURE() << "SelectListedItems"; }
  // Besides returning false, this leaves the non-const TDockBounds reference untouched, so a
  // caller reads back only what it stored there itself.
  bool PlaceGridWindow(TGridWindow, const TDockFrame&, bool, const TDockBounds&, TDockBounds&) override {
    ADD_FAILURE() << "PlaceGridWindow";
    return false;
  }
  bool DockGridWindow(TGridWindow, TDockPosition, const TDockFrame&, bool, TDockBounds&) override {
    ADD_FAILURE() << "DockGridWindow";
    return false;
  }
  void GridWindowMovedByUser(TGridWindow, const TDockBounds&) override { ADD_FAILURE() << "GridWindowMovedByUser"; }
  void UndockGridWindow(TGridWindow) override { ADD_FAILURE() << "UndockGridWindow"; }
  double ResultsColourPipeValue(int) override {
    ADD_FAILURE() << "ResultsColourPipeValue";
    return 0;
  }
};

}  // namespace corvane::testing
