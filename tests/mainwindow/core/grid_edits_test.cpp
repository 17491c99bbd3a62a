// The edit grid's and the results sheet's writes through the tab's
// document: what each operation stores, whether it marks the system changed
// and what it announces. A value written into a cell, a refused text put
// back, a value set for every listed row and a pump saved are edits; the
// selection marks are only announced; where the windows sit is kept in the
// configuration without a mark or an announcement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/pump_test_data.h"
#include "mainwindow/core/network_document.h"
#include "results/core/edit_grid_rules.h"
#include "support/network_builder.h"

namespace corvane::testing {
namespace {

using TOutcome = TCellEditResult::TOutcome;

// Keeps the announcements in the order they came, so comparing the whole vector checks their kind
// and their number together: a repeated or extra one fails a test as surely as a missing one.
class THeard : public IDocumentListener {
 public:
  void DocumentChanged(TChange what) override { Kinds.push_back(what); }
  std::vector<TChange> Kinds;
};

// A tank feeding joint a (5 m) by pipe p (50 m), joint a feeding joint b
// (10 m) by pipe q (250 m), all in metres and bar.
class GridEditsTest : public ::testing::Test {
 protected:
  // The network is built straight through Net(), not through the edits, so each test starts with
  // the system unmarked and nothing heard even though the listener is already set.
  GridEditsTest() : document_(states_) {
    document_.SetListener(&heard_);
    TNetworkBuilder build(Net());
    tank_ = build.Tank(1000, 1000, 0.5, 2);
    a_ = build.Joint(2000, 1000, 5);
    b_ = build.Joint(3000, 1000, 10);
    p_ = build.Pipe(tank_, a_, 50, 0.1);
    q_ = build.Pipe(a_, b_, 250, 0.1);
    TConfigOptions& c = Net().ConfigOptions;
    // With metres chosen, a typed number is stored as it reads: "75" becomes a Length_m of 75.
    // Another unit here would put a conversion between the texts and the expected values in the
    // tables below.
    c.UnitOfLength = unt_m;
    c.UnitOfDiameter = unt_m;
    c.UnitOfRoughness = unt_m;
    c.UnitOfElevation = unt_m;
    c.UnitOfLiquidLevel = unt_m;
    c.UnitOfSurfacePressure = unt_Bar_G;
    c.Atmosphere_bar_a = 1.01325;
  }
  TNetwork& Net() { return document_.Network(); }
  // Gives the document as its grid interface, so the tests reach the operations as that interface
  // offers them, while Net() is kept for preparing and inspecting the network.
  IGridEdits& Edits() { return document_; }
  // An edit: the system marked changed and data announced once.
  void ExpectAnEdit() {
    EXPECT_TRUE(states_.SystemUpdatedSinceLoad);
    EXPECT_EQ(heard_.Kinds, std::vector<TChange>{TChange::Data});
  }
  // Both checks look back to the start of the test, so a single call at the end covers each
  // operation made before it.
  void ExpectNothingHeard() {
    EXPECT_FALSE(states_.SystemUpdatedSinceLoad);
    EXPECT_EQ(heard_.Kinds, std::vector<TChange>{});
  }

  // Must stay declared before document_, which is constructed from it; members are initialised in
  // the order of declaration.
  TNetworkStates states_;
  TNetworkDocument document_;
  THeard heard_;
  // Only handed on to TypeGridCell. No size tables are loaded into it, so a case that depends on
  // finding a nominal size would need them loaded first.
  TPipeNominalSizeSet sizes_{kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize};
  // The ids start at 0, which is also the id the tests pass for a row without an item; the
  // builder's ids replace them before a test runs.
  int tank_ = 0;
  int a_ = 0;
  int b_ = 0;
  int p_ = 0;
  int q_ = 0;
};

// ---- A text typed into a cell ----

struct TTypedCase {
  const char* Name;
  int Sheet;
  int Col;
  bool Pipe;  // the row's item: pipe p, else joint a; neither when Row0
  // Wins over Pipe when the id is chosen, but Pipe still decides which item's value is checked
  // afterwards.
  bool Row0;
  const char* Text;
  TOutcome Outcome;
  // The length of p or the elevation of a afterwards.
  double Stored;
  bool Changed;
  std::vector<TChange> Heard;
};

class GridEditsTyped : public GridEditsTest, public ::testing::WithParamInterface<TTypedCase> {};

// One body serves both sheets: the text goes in for the chosen id, then the outcome, the stored
// value, the changed mark and the announcements are compared separately, since a text may announce
// something without being stored.
TEST_P(GridEditsTyped, WritesMarksAndAnnounces) {
  const TTypedCase& c = GetParam();
  const int id = c.Row0 ? 0 : c.Pipe ? p_ : a_;
  const TCellEditResult result = Edits().TypeGridCell(c.Sheet, c.Col, id, c.Text, sizes_);
  EXPECT_EQ(result.Outcome, c.Outcome);
  // For the row without an item this still reads p, which shows that a write aimed at id 0 did not
  // land on a real pipe.
  EXPECT_DOUBLE_EQ(c.Pipe ? Net().GetPipe(p_).Length_m : Net().GetNode(a_).Elevation_m, c.Stored);
  EXPECT_EQ(states_.SystemUpdatedSinceLoad, c.Changed);
  EXPECT_EQ(heard_.Kinds, c.Heard);
}

const std::vector<TChange> kData = {TChange::Data};
const std::vector<TChange> kView = {TChange::View};
const std::vector<TChange> kNoChange = {};

// Three patterns run through the cases: Written marks the system and announces Data; Nothing
// leaves value and mark alone but announces View; Invalid and CannotEdit are silent. A lone "-"
// may be the start of a number such as -3.5, so it gives Nothing where "x" gives Invalid.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridEditsTyped,
    ::testing::Values(
        TTypedCase{"Length", SheetPipes, 7, true, false, "75", TOutcome::Written, 75, true, kData},
        // An open pipe of no length: nothing written until the cell is left.
        TTypedCase{"ZeroLength", SheetPipes, 7, true, false, "0", TOutcome::Nothing, 50, false, kView},
        TTypedCase{"EmptyLength", SheetPipes, 7, true, false, "", TOutcome::Nothing, 50, false, kView},
        TTypedCase{"LetterInLength", SheetPipes, 7, true, false, "x", TOutcome::Invalid, 50, false, kNoChange},
        TTypedCase{"Elevation", SheetNodes, 3, false, false, "-3.5", TOutcome::Written, -3.5, true, kData},
        TTypedCase{"LoneMinus", SheetNodes, 3, false, false, "-", TOutcome::Nothing, 5, false, kView},
        TTypedCase{"RowWithoutItem", SheetPipes, 7, true, true, "75", TOutcome::CannotEdit, 50, false, kNoChange}),
    [](const ::testing::TestParamInfo<TTypedCase>& info) { return std::string(info.param.Name); });

// ---- A refused text put back ----

TEST_F(GridEditsTest, ARefusedTextPutsTheRowsItemBackAsAnEdit) {
  // Has to be taken before the two writes below, as it holds the values that are to come back.
  const TCellEditSnapshot before = TakeCellEditSnapshot(Net(), SheetPipes, p_);
  // Written directly to the pipe, so the mark and the announcement checked at the end can come
  // only from RestoreGridCell.
  Net().GetPipe(p_).Length_m = 75;
  // A second field is changed to show that the restore covers more of the pipe than the one cell:
  // 0.2 must return to 0.1 along with the length.
  Net().GetPipe(p_).InnerDiameter_m = 0.2;
  Edits().RestoreGridCell(before);
  EXPECT_DOUBLE_EQ(Net().GetPipe(p_).Length_m, 50);
  EXPECT_DOUBLE_EQ(Net().GetPipe(p_).InnerDiameter_m, 0.1);
  ExpectAnEdit();
}

TEST_F(GridEditsTest, ARefusalOnARowWithoutAnItemPutsNothingBackAndIsAnEdit) {
  // The snapshot is of id 0, so there is no item to write back, yet the call still marks the
  // system and announces Data.
  Edits().RestoreGridCell(TakeCellEditSnapshot(Net(), SheetPipes, 0));
  EXPECT_DOUBLE_EQ(Net().GetPipe(p_).Length_m, 50);
  ExpectAnEdit();
}

// ---- A value for every listed row ----

struct TRowsCase {
  const char* Name;
  int Sheet;
  // Numbered separately from the cell columns: a pipe's length is entry 2 here but column 7 in the
  // typed cases.
  int Entry;
  bool Pipes;
  const char* Text;
  // The expected return value, which also selects between a full edit and complete silence.
  bool Updated;
  // p's and q's lengths, or a's and b's elevations, afterwards.
  double First;
  double Second;
};

class GridEditsRows : public GridEditsTest, public ::testing::WithParamInterface<TRowsCase> {};

// Two items with different starting values are listed, so a refused text that had reached only the
// first row would show up as well as one that reached both.
TEST_P(GridEditsRows, SetEveryListedItemOrNone) {
  const TRowsCase& c = GetParam();
  const std::vector<int> ids = c.Pipes ? std::vector<int>{p_, q_} : std::vector<int>{a_, b_};
  EXPECT_EQ(Edits().UpdateGridRows(c.Sheet, c.Entry, ids, c.Text), c.Updated);
  if (c.Pipes) {
    EXPECT_DOUBLE_EQ(Net().GetPipe(p_).Length_m, c.First);
    EXPECT_DOUBLE_EQ(Net().GetPipe(q_).Length_m, c.Second);
  } else {
    EXPECT_DOUBLE_EQ(Net().GetNode(a_).Elevation_m, c.First);
    EXPECT_DOUBLE_EQ(Net().GetNode(b_).Elevation_m, c.Second);
  }
  if (c.Updated) {
    ExpectAnEdit();
  } else {
    ExpectNothingHeard();
  }
}

// "7" turns 50 and 250 into 7 and 7. A length of "0" is refused outright and leaves 50 and 250,
// whereas the same text typed into a cell gives Nothing and a View announcement.
INSTANTIATE_TEST_SUITE_P(Entries, GridEditsRows,
                         ::testing::Values(TRowsCase{"Lengths", SheetPipes, 2, true, "7", true, 7, 7},
                                           TRowsCase{"ZeroLength", SheetPipes, 2, true, "0", false, 50, 250},
                                           TRowsCase{"LetterLength", SheetPipes, 2, true, "x", false, 50, 250},
                                           TRowsCase{"Elevations", SheetNodes, 0, false, "-2", true, -2, -2}),
                         [](const ::testing::TestParamInfo<TRowsCase>& info) { return std::string(info.param.Name); });

// ---- A pump saved from the grid's pump sheet ----

TEST_F(GridEditsTest, APumpSavedFromTheGridIsStoredAsAnEdit) {
  TPipe& pipe = Net().GetPipe(p_);
  // The count makes this a pipe that already has a pump, the case in which the use in the
  // calculation must survive the save.
  pipe.PumpCount = 1;
  pipe.Pump.Get().CopyPump(MakeFivePointPump());
  // Set to false so that a save which always switched the pump into use would be caught.
  pipe.PumpUseInCalc = false;
  TPumpEdit edit;
  edit.Pump = pipe.Pump.Get();
  edit.Pump.Name = "Booster";
  edit.PumpElevation_m = 1.5;
  edit.FluidDensity_kgs_m3 = 1000;
  Edits().ApplyGridPump(p_, edit);
  EXPECT_EQ(pipe.PumpCount, 1);
  EXPECT_EQ(pipe.Pump.Get().Name, "Booster");
  EXPECT_DOUBLE_EQ(pipe.PumpElevation_m, 1.5);
  // A pump the pipe had keeps its use in the calculation.
  EXPECT_FALSE(pipe.PumpUseInCalc);
  ExpectAnEdit();
}

// ---- Selection marks ----

TEST_F(GridEditsTest, TheListedPipesAloneAreSelectedAndTheSelectionAnnounced) {
  // A node and a pipe outside the list are marked first, to show that listing pipes clears old
  // marks of both kinds.
  Net().GetNode(a_).Selected = true;
  Net().GetPipe(q_).Selected = true;
  // The first argument tells what the ids are: false for pipes, true for nodes.
  Edits().SelectListedItems(false, {p_});
  EXPECT_TRUE(Net().GetPipe(p_).Selected);
  EXPECT_FALSE(Net().GetPipe(q_).Selected);
  EXPECT_FALSE(Net().GetNode(a_).Selected);
  // The status is written when the list holds an item; the empty-list test below expects its 0 to
  // remain.
  EXPECT_EQ(states_.SelectionStatus, 9);
  EXPECT_FALSE(states_.SystemUpdatedSinceLoad);
  EXPECT_EQ(heard_.Kinds, std::vector<TChange>{TChange::Selection});
}

TEST_F(GridEditsTest, TheListedNodesAloneAreSelected) {
  Net().GetPipe(p_).Selected = true;
  Edits().SelectListedItems(true, {a_, b_});
  EXPECT_TRUE(Net().GetNode(a_).Selected);
  EXPECT_TRUE(Net().GetNode(b_).Selected);
  EXPECT_FALSE(Net().GetNode(tank_).Selected);
  EXPECT_FALSE(Net().GetPipe(p_).Selected);
  EXPECT_EQ(heard_.Kinds, std::vector<TChange>{TChange::Selection});
}

TEST_F(GridEditsTest, AnEmptyListSelectsNothingAndLeavesTheSelectionStatus) {
  // Given a known value first, so that any write to the status by the empty list would be seen.
  states_.SelectionStatus = 0;
  Net().GetPipe(p_).Selected = true;
  Edits().SelectListedItems(false, {});
  EXPECT_FALSE(Net().GetPipe(p_).Selected);
  EXPECT_EQ(states_.SelectionStatus, 0);
  EXPECT_EQ(heard_.Kinds, std::vector<TChange>{TChange::Selection});
}

TEST_F(GridEditsTest, DeselectingClearsEveryMarkAndAnnouncesTheSelection) {
  Net().GetPipe(p_).Selected = true;
  Net().GetNode(b_).Selected = true;
  Edits().DeselectAllItems();
  EXPECT_EQ(Net().GetPipeSelectedCount(), 0);
  EXPECT_EQ(Net().GetNumberOfNodesSelected(), 0);
  EXPECT_FALSE(states_.SystemUpdatedSinceLoad);
  EXPECT_EQ(heard_.Kinds, std::vector<TChange>{TChange::Selection});
}

// ---- Where the windows sit ----

const TDockFrame kFrame{{100, 50, 1600, 1000}, 300, 1200};

struct TDockCase {
  const char* Name;
  TGridWindow Window;
};

class GridEditsDock : public GridEditsTest, public ::testing::WithParamInterface<TDockCase> {
 protected:
  // Built afresh on each call over the configuration's own fields, so an assignment through the
  // returned object changes the configuration and the next call reads it back.
  TDockSettings Settings() {
    return GetParam().Window == TGridWindow::EditGrid ? TDockSettings::EditGrid(Net().ConfigOptions)
                                                      : TDockSettings::ResultsGrid(Net().ConfigOptions);
  }
  // The other window's settings stay as they were.
  TDockSettings Others() {
    return GetParam().Window == TGridWindow::EditGrid ? TDockSettings::ResultsGrid(Net().ConfigOptions)
                                                      : TDockSettings::EditGrid(Net().ConfigOptions);
  }
};

TEST_P(GridEditsDock, DockingKeepsTheSideWithoutAMarkOrAnAnnouncement) {
  const TGridWindow window = GetParam().Window;
  Settings().FormIsDocked = false;
  Others().FormIsDocked = false;
  // Goes in as the window's present bounds and comes out as the docked ones, which is why the
  // expected value below spells out the original numbers again.
  TDockBounds bounds{10, 20, 300, 200};
  ASSERT_TRUE(Edits().DockGridWindow(window, TDockPosition::DockRight, kFrame, true, bounds));
  EXPECT_EQ(bounds, DockedBounds(TDockPosition::DockRight, kFrame, {10, 20, 300, 200}));
  EXPECT_TRUE(Settings().FormIsDocked);
  EXPECT_EQ(Settings().DockPosition, TDockPosition::DockRight);
  EXPECT_EQ(Settings().DockPositionSaved, TDockPosition::DockRight);
  EXPECT_FALSE(Others().FormIsDocked);
  // A hidden window is not docked.
  Edits().UndockGridWindow(window);
  // The fourth argument is the window's visibility. The window was undocked just before, so
  // FormIsDocked staying false shows that the refused call did not set it.
  EXPECT_FALSE(Edits().DockGridWindow(window, TDockPosition::DockBottom, kFrame, false, bounds));
  EXPECT_FALSE(Settings().FormIsDocked);
  ExpectNothingHeard();
}

TEST_P(GridEditsDock, AMoveFloatsTheWindowAndAPlacingTakesItsStoredBounds) {
  const TGridWindow window = GetParam().Window;
  Settings().FormIsDocked = true;
  // Matches the state DockGridWindow leaves, where the current and the saved side are equal.
  Settings().DockPositionSaved = Settings().DockPosition;
  Edits().GridWindowMovedByUser(window, {40, 60, 500, 300});
  EXPECT_FALSE(Settings().FormIsDocked);
  EXPECT_EQ(Settings().Stored(), (TDockBounds{40, 60, 500, 300}));
  TDockBounds bounds;
  // The bounds passed in differ from the stored ones, so getting 40, 60, 500, 300 back proves that
  // the move was kept and is what placing uses.
  ASSERT_TRUE(Edits().PlaceGridWindow(window, kFrame, false, {0, 0, 10, 10}, bounds));
  EXPECT_EQ(bounds, (TDockBounds{40, 60, 500, 300}));
  EXPECT_FALSE(Edits().PlaceGridWindow(window, kFrame, true, {0, 0, 10, 10}, bounds));
  ExpectNothingHeard();
}

TEST_P(GridEditsDock, UndockingLeavesTheSideAndFloats) {
  const TGridWindow window = GetParam().Window;
  Settings().FormIsDocked = true;
  Settings().DockPosition = TDockPosition::DockBottom;
  Settings().DockPositionSaved = TDockPosition::DockBottom;
  Others().FormIsDocked = true;
  Edits().UndockGridWindow(window);
  EXPECT_FALSE(Settings().FormIsDocked);
  // The side is kept while the window floats; only FormIsDocked tells whether it is docked.
  EXPECT_EQ(Settings().DockPosition, TDockPosition::DockBottom);
  EXPECT_TRUE(Others().FormIsDocked);
  ExpectNothingHeard();
}

INSTANTIATE_TEST_SUITE_P(Windows, GridEditsDock,
                         ::testing::Values(TDockCase{"EditGrid", TGridWindow::EditGrid},
                                           TDockCase{"ResultsSheet", TGridWindow::ResultsSheet}),
                         [](const ::testing::TestParamInfo<TDockCase>& info) { return std::string(info.param.Name); });

// ---- Values the results colours show ----

TEST_F(GridEditsTest, TheResultsColourOfAPipeIsItsValueWithoutAMark) {
  // The chosen colour item decides which of the pipe's values is returned; for the flow it is
  // FlowUncompressed_m3s as stored, 0.025.
  Net().ConfigOptions.ResultsColorItem = TResultsColorItemEnum::ResultsFlow;
  Net().GetPipe(p_).FlowUncompressed_m3s = 0.025;
  EXPECT_DOUBLE_EQ(Edits().ResultsColourPipeValue(p_), 0.025);
  ExpectNothingHeard();
}

}  // namespace
}  // namespace corvane::testing
