// The document of a tab without a window: each kind of edit (a panel field,
// a command, a paste, an undo) writes, marks the system changed by the
// unsaved-changes rule and announces what changed; a refused edit does
// neither.

#include "mainwindow/core/network_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/action_log.h"
#include "items/pipe_nominal_size_set.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {
namespace {

// Keeps each announcement in the order it came. The tests mostly compare the whole list, so a
// surplus or repeated announcement fails them as well as a missing one.
class TRecordingDocumentListener : public IDocumentListener {
 public:
  void DocumentChanged(TChange what) override { Heard.push_back(what); }
  std::vector<TChange> Heard;
};

// A document with one pipe from a_ to b_, 10 m long, with a bore of 0.1 m and a roughness of 1e-4
// m. The builder writes straight into the network, past the document, so each test starts with the
// changed flag clear and nothing heard.
class DocumentTest : public ::testing::Test {
 protected:
  DocumentTest() : document_(states_), sizes_(10, 10) {
    document_.SetListener(&listener_);
    TNetworkBuilder build(Net());
    a_ = build.Joint(10000, 6000);
    b_ = build.Joint(12000, 6000);
    pipe_ = build.Pipe(a_, b_, 10, 0.1, 1e-4);
  }
  TNetwork& Net() { return document_.Network(); }
  std::vector<TChange>& Heard() { return listener_.Heard; }
  bool Changed() const { return states_.SystemUpdatedSinceLoad; }

  // Declared before document_, because members are built in this order and the document is
  // constructed from it. The tests read and set the document's flags here directly.
  TNetworkStates states_;
  TNetworkDocument document_;
  TRecordingDocumentListener listener_;
  TPipeNominalSizeSet sizes_;
  int a_ = 0;
  int b_ = 0;
  int pipe_ = 0;
};

// The panel takes the bore in millimetres, so 150 is stored as 0.15 m. One typed value gives
// exactly one announcement.
TEST_F(DocumentTest, ATypedValueIsStoredMarkedAndAnnouncedForTheField) {
  const TFieldOutcome outcome = document_.TypePipeField(TPanelField::PipeDiameter, pipe_, "150", sizes_);
  EXPECT_TRUE(outcome.StoredValue());
  EXPECT_DOUBLE_EQ(Net().GetPipe(pipe_).InnerDiameter_m, 0.15);
  EXPECT_TRUE(Changed());
  EXPECT_EQ(Heard(), std::vector<TChange>{TChange::Typed});
}

TEST_F(DocumentTest, ARefusedValueChangesAndAnnouncesNothing) {
  // Zero, a lone minus sign and an empty field are each refused, and the roughness from the
  // fixture stays after every attempt.
  for (const char* typed : {"0", "-", ""}) {
    document_.TypePipeField(TPanelField::PipeRoughness, pipe_, typed, sizes_);
    EXPECT_DOUBLE_EQ(Net().GetPipe(pipe_).InnerRoughness_m, 1e-4) << typed;
  }
  EXPECT_FALSE(Changed());
  EXPECT_TRUE(Heard().empty());
}

TEST_F(DocumentTest, NodeFieldsConvertWithTheNodesOwnFluid) {
  Net().ConfigOptions.UnitOfSurfacePressure = TUnit::unt_m_hd_fluid;
  // The surface pressure above has a different unit, and the 10 must be read in the elevation's
  // own: 10 ft x 0.3048 = 3.048 m.
  Net().ConfigOptions.UnitOfElevation = TUnit::unt_ft;
  document_.TypeNodeField(TPanelField::JointElevation, a_, "10");
  EXPECT_NEAR(Net().GetNode(a_).Elevation_m, 3.048, 1e-12);
  EXPECT_EQ(Heard(), std::vector<TChange>{TChange::Typed});
  // A node that is not there takes nothing.
  EXPECT_FALSE(document_.TypeNodeField(TPanelField::JointElevation, 999, "10").StoredValue());
  // Still the one announcement from the accepted value; the missing node added none.
  EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(DocumentTest, ANodeTypeChangeIsDataAndARefusalIsNothing) {
  EXPECT_TRUE(document_.ChangeNodeType(b_, 1).StoredValue());
  EXPECT_EQ(Net().GetNode(b_).NodeType, TNodeType::EndPressure);
  EXPECT_EQ(Heard(), std::vector<TChange>{TChange::Data});
  // The accepted change set the flag, so it is cleared by hand to show that the refused one does
  // not set it again.
  states_.SystemUpdatedSinceLoad = false;
  // The same choice that b_ accepted is refused for a_ once b_ has it.
  const TFieldOutcome refused = document_.ChangeNodeType(a_, 1);
  EXPECT_EQ(refused.Verdict, TFieldVerdict::Refused);
  EXPECT_FALSE(Changed());
  EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(DocumentTest, CommandsMarkAndAnnounceWhatTheyChange) {
  document_.ReversePipe(pipe_);
  int from = 0, to = 0;
  Net().GetFromAndToNodeIds(pipe_, from, to);
  // Reversing swaps the ends, so the pipe now starts at b_.
  EXPECT_EQ(from, b_);
  EXPECT_TRUE(Changed());
  document_.SetUnitsPreset(false);
  EXPECT_EQ(Net().ConfigOptions.UnitOfLength, TUnit::unt_ft);
  TScriptedPrompt prompt;
  document_.ToggleClosedPipe(pipe_, prompt);
  EXPECT_TRUE(Net().IsPipeClosed(pipe_));
  // Changes are flags that can be joined. Closing the pipe alters items and data but is announced
  // once, with both in one value, so three commands give three entries.
  EXPECT_EQ(Heard(), (std::vector<TChange>{TChange::Data, TChange::Data, TChange::Items | TChange::Data}));
}

// A field entered and then typed over puts back what it held through the one
// change path: the pipe's bore with its nominal size, said as a typed change;
// nothing is said when nothing differs, nor for a pipe that has gone.
TEST_F(DocumentTest, AFieldPutsBackWhatItHeldWhenEntered) {
  TPipe& pipe = Net().GetPipe(pipe_);
  // Written directly to the pipe, past the document, so the setup announces nothing.
  pipe.InnerDiameter_m = 0.15;
  pipe.NominalDiameterMetric = 150;
  pipe.SetNominalDiameterMetricString("150 mm");
  // Takes down the field's value on entry. The nominal size and its text belong to the bore and
  // have to come back along with it.
  const TPanelFieldEntry entered = document_.EnterPanelField(TPanelField::PipeDiameter, pipe_);
  EXPECT_FALSE(document_.RestorePanelField(entered));
  EXPECT_TRUE(Heard().empty());
  // Stands for typing over the field: the bore and both forms of the nominal size now differ from
  // what was taken down.
  pipe.InnerDiameter_m = 0.02;
  pipe.NominalDiameterMetric = 20;
  pipe.SetNominalDiameterMetricString("20 mm");
  states_.SystemUpdatedSinceLoad = false;
  EXPECT_TRUE(document_.RestorePanelField(entered));
  EXPECT_EQ(pipe.InnerDiameter_m, 0.15);
  EXPECT_EQ(pipe.NominalDiameterMetric, 150);
  EXPECT_EQ(pipe.NominalDiameterMetricString, "150 mm");
  EXPECT_TRUE(Changed());
  EXPECT_EQ(Heard(), std::vector<TChange>{TChange::Typed});
  // Entering a field of a pipe that does not exist still gives an entry, and restoring from it
  // returns false without a word to the listener.
  EXPECT_FALSE(document_.RestorePanelField(document_.EnterPanelField(TPanelField::PipeLength, 999)));
  EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(DocumentTest, ARefusedCommandLeavesTheFlag) {
  // There is no pump on the pipe to delete. Below, a flow control on the pipe makes the backflow
  // setting refuse to toggle.
  EXPECT_FALSE(document_.DeletePipeItem(pipe_, TPipeItemKind::Pump));
  Net().GetPipe(pipe_).FlowControlCount = 1;
  EXPECT_FALSE(document_.TogglePreventBackflow(pipe_));
  EXPECT_FALSE(Changed());
  EXPECT_TRUE(Heard().empty());
}

// What a dialog reports it changed: items or data are an edit and mark the
// system changed; a selection or a view is only shown again.
struct TDialogReportCase {
  TChange Reported;
  bool Edit;
};

// DocumentTest is a plain fixture, so the parameter comes in through the second base. Each case
// gets a new document with the flag clear.
class DialogReports : public DocumentTest, public ::testing::WithParamInterface<TDialogReportCase> {};

TEST_P(DialogReports, MarkTheSystemChangedOnlyForAnEdit) {
  document_.DialogChanged(GetParam().Reported);
  EXPECT_EQ(Changed(), GetParam().Edit);
  EXPECT_EQ(Heard(), std::vector<TChange>{GetParam().Reported});
  // Never cleared by a report.
  states_.SystemUpdatedSinceLoad = true;
  // The flag was set by hand just before, so even a report of a mere selection or view must leave
  // it standing.
  document_.DialogChanged(GetParam().Reported);
  EXPECT_TRUE(Changed());
}

// One edit flag is enough: a selection joined with data marks the system, a selection alone does
// not.
INSTANTIATE_TEST_SUITE_P(Kinds, DialogReports,
                         ::testing::Values(TDialogReportCase{TChange::Data, true},
                                           TDialogReportCase{TChange::Items, true},
                                           TDialogReportCase{TChange::Selection | TChange::Data, true},
                                           TDialogReportCase{TChange::Selection, false},
                                           TDialogReportCase{TChange::View, false}));

// The current fluid zone: chosen without an edit; the highlighted pipe asked
// to join it; after a zone is taken back or deleted, the highlighted pipe's.
TEST_F(DocumentTest, AChosenZoneIsOnlyShownAndTheHighlightedPipeMayJoinIt) {
  // The count is set directly, which gives zone 3 to choose without an announcement from adding
  // zones.
  Net().FluidZonesCount = 3;
  document_.ChooseFluidZone(3);
  EXPECT_EQ(Net().CurrentFluidZone, 3);
  EXPECT_FALSE(Changed());
  // Both ids are set because refusing has to clear both of them.
  states_.CurrentPipeIdSelected = pipe_;
  states_.PipeIdClick1 = pipe_;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtConfirmation, "Join?", TModalResult::mrYes);
  // A yes moves the pipe into zone 3, which is an edit and marks the system.
  document_.OfferCurrentZoneToHighlightedPipe("Join?", prompt);
  EXPECT_EQ(Net().GetPipe(pipe_).FluidZoneIndex, 3);
  EXPECT_TRUE(Changed());
  // The pipe is already in zone 3 and is asked about again. A no changes no data and only lets go
  // of the highlight.
  prompt.Expect(TMsgDlgType::mtConfirmation, "Join?", TModalResult::mrNo);
  document_.OfferCurrentZoneToHighlightedPipe("Join?", prompt);
  EXPECT_EQ(states_.CurrentPipeIdSelected, 0);
  EXPECT_EQ(states_.PipeIdClick1, 0);
  // With no pipe highlighted nothing is asked.
  document_.OfferCurrentZoneToHighlightedPipe("Join?", prompt);
  // Both scripted answers have been used up, one for each question.
  EXPECT_TRUE(prompt.AllAnswered());
  // Four calls but three entries: the last one had no highlighted pipe and so said nothing.
  EXPECT_EQ(Heard(),
            (std::vector<TChange>{TChange::CurrentZone, TChange::Data | TChange::Selection, TChange::Selection}));
}

TEST_F(DocumentTest, AZoneTakenBackOrDeletedLeavesTheHighlightedPipesZoneCurrent) {
  Net().FluidZonesCount = 3;
  Net().GetPipe(pipe_).FluidZoneIndex = 3;
  states_.CurrentPipeIdSelected = pipe_;
  // The added zone becomes the current one straight away, which is why dropping it has to choose
  // another.
  ASSERT_TRUE(document_.AddFluidZone());
  EXPECT_EQ(Net().CurrentFluidZone, 4);
  document_.DropNewFluidZone();
  EXPECT_EQ(Net().FluidZonesCount, 3);
  // The highlighted pipe lies in zone 3, so that zone becomes current again instead of zone 1.
  EXPECT_EQ(Net().CurrentFluidZone, 3);
  // Zone 2 deleted: the pipe's zone 3 becomes zone 2, and stays current.
  document_.DeleteFluidZone(2);
  EXPECT_EQ(Net().GetPipe(pipe_).FluidZoneIndex, 2);
  EXPECT_EQ(Net().CurrentFluidZone, 2);
  // Without a highlighted pipe, zone 1.
  document_.ReleaseHighlightedPipe();
  EXPECT_EQ(states_.CurrentPipeIdSelected, 0);
  ASSERT_TRUE(document_.AddFluidZone());
  document_.DropNewFluidZone();
  EXPECT_EQ(Net().CurrentFluidZone, 1);
  // In order: add, drop, delete, release of the highlight, add, drop. Releasing the highlight is
  // the one call here that touches no data.
  EXPECT_EQ(Heard(), (std::vector<TChange>{TChange::Data, TChange::Data, TChange::Data, TChange::Selection,
                                           TChange::Data, TChange::Data}));
}

TEST_F(DocumentTest, PastedItemsComeInAsAMovedSelection) {
  // The clipboard holds what Copy selected.
  TNetwork clipboard;
  TNetworkBuilder build(clipboard);
  const int c1 = build.Joint(2000, 2000);
  const int c2 = build.Joint(2400, 2000);
  // The pipe and both its joints are marked selected, as the paste is meant to bring in all three.
  clipboard.GetPipe(build.Pipe(c1, c2)).Selected = true;
  for (const int id : {c1, c2}) {
    TNode& node = clipboard.GetNode(id);
    node.Selected = true;
    node.OrigX = node.x;
    node.OrigY = node.y;
  }
  ASSERT_TRUE(document_.PasteSelection(clipboard, TPasteZoneAction::KeepNumbers));
  EXPECT_EQ(Net().GetNodeCount(), 4);
  EXPECT_EQ(Net().GetPipeCount(), 2);
  EXPECT_EQ(states_.SelectionStatus, 2);
  EXPECT_TRUE(states_.SelectionPasted);
  // The pasted joints, 10 units right and down, are the selection.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The expected bounds are computed from the pasted network itself, so they follow the selected
  // joints instead of repeating fixed coordinates.
  Net().GetMinMaxXYSelection(x1, y1, x2, y2, false);
  EXPECT_EQ(states_.SelectionStartX, x1);
  EXPECT_EQ(states_.SelectionEndY, y2);
  int moved = 0;
  // The walk starts from 0 and ends when no further id is given. The fixture's own joints lie at y
  // = 6000, so only pasted ones can match 2000 + 10 = 2010.
  for (int id = Net().GetNextNodeId(0); id > 0; id = Net().GetNextNodeId(id))
    if (Net().GetNode(id).Selected && Net().GetNode(id).y == 2010) ++moved;
  EXPECT_EQ(moved, 2);
  EXPECT_TRUE(Changed());
  EXPECT_EQ(Heard(), std::vector<TChange>{TChange::Items | TChange::Data | TChange::Selection});
}

TEST_F(DocumentTest, UndoBringsBackADeletedPipeAndRedoTakesItAgain) {
  TActionLog log;
  document_.DeletePipe(pipe_, log);
  EXPECT_EQ(Net().GetPipeCount(), 0);
  // The flag and the list are emptied after the deletion, so what is checked next comes from Undo
  // alone.
  states_.SystemUpdatedSinceLoad = false;
  Heard().clear();
  EXPECT_TRUE(document_.Undo(log));
  EXPECT_EQ(Net().GetPipeCount(), 1);
  EXPECT_TRUE(Changed());
  EXPECT_EQ(Heard(), std::vector<TChange>{TChange::Items | TChange::Data | TChange::Selection});
  EXPECT_TRUE(document_.Redo(log));
  EXPECT_EQ(Net().GetPipeCount(), 0);
}

// Redo puts back the pipe as it stood when Undo took it: the diameter typed
// after it was drawn comes back with it.
TEST_F(DocumentTest, RedoBringsBackAPlacedPipeWithTheDataTypedSinceItWasDrawn) {
  TActionLog log;
  // Drawn past the document and the log, so Undo takes back the pipe and leaves this joint in
  // place.
  const int c = TNetworkBuilder(Net()).Joint(14000, 6000);
  // Opens a step in the log; one Undo takes back what was logged since.
  log.AddSeparator();
  const int placed = document_.PlacePipe(b_, c, 1, log);
  ASSERT_GT(placed, 0);
  // Typed after the pipe was logged as placed, so a log that kept just the pipe as first drawn
  // would lose it.
  document_.TypePipeField(TPanelField::PipeDiameter, placed, "150", sizes_);
  ASSERT_TRUE(document_.Undo(log));
  ASSERT_EQ(Net().GetPipeCount(), 1);
  states_.SystemUpdatedSinceLoad = false;
  Heard().clear();
  EXPECT_TRUE(document_.Redo(log));
  EXPECT_TRUE(Changed());
  EXPECT_EQ(Heard(), std::vector<TChange>{TChange::Items | TChange::Data | TChange::Selection});
  ASSERT_EQ(Net().GetPipeCount(), 2);
  // The redone pipe is looked up by its ends, b_ to c, so the test does not depend on it getting
  // its former id back.
  int redone = 0;
  for (int id = Net().GetNextPipeId(0); id > 0; id = Net().GetNextPipeId(id)) {
    int from = 0, to = 0;
    Net().GetFromAndToNodeIds(id, from, to);
    if (from == b_ && to == c) redone = id;
  }
  ASSERT_GT(redone, 0);
  EXPECT_DOUBLE_EQ(Net().GetPipe(redone).InnerDiameter_m, 0.15);
}

// The pipe tool moving a pipe's end: the pipe comes off its end node and
// goes on again elsewhere with its data, each step announced.
TEST_F(DocumentTest, APipeEndUnlinkedAndLinkedAgainKeepsItsData) {
  TActionLog log;
  const int c = TNetworkBuilder(Net()).Joint(14000, 6000);
  TPipe kept;
  // Starts true, so that reading false afterwards shows the call filled it in for the open pipe.
  bool keptClosed = true;
  document_.UnlinkPipeEnd(pipe_, kept, keptClosed, log);
  EXPECT_EQ(Net().GetPipeCount(), 0);
  EXPECT_FALSE(keptClosed);
  states_.SystemUpdatedSinceLoad = false;
  // The pipe returns between a_ and c instead of a_ and b_. Its data comes from kept, while its
  // name is made from the id it now has.
  const int id = document_.RelinkPipe(a_, c, kept, keptClosed);
  ASSERT_GT(id, 0);
  EXPECT_EQ(Net().GetPipe(id).Name, "P" + std::to_string(id));
  EXPECT_DOUBLE_EQ(Net().GetPipe(id).InnerDiameter_m, 0.1);
  EXPECT_DOUBLE_EQ(Net().GetPipe(id).InnerRoughness_m, 1e-4);
  EXPECT_TRUE(Changed());
  EXPECT_EQ(Heard(), (std::vector<TChange>{TChange::Items | TChange::Selection, TChange::Items | TChange::Selection}));
}

// A pipe the pools refuse after its joint was placed: the whole step goes,
// the joint and the pipe it split included, and nothing is left to undo.
TEST_F(DocumentTest, APlacingStepTakenBackLeavesTheSystemAsItWas) {
  TActionLog log;
  log.AddSeparator();
  // The split point lies halfway between x = 10000 and 12000.
  document_.SplitPipe(pipe_, 11000, 6000, log);
  ASSERT_EQ(Net().GetNodeCount(), 3);
  Heard().clear();
  // Unlike Undo, this is for a step that could not be completed, so the step also leaves the log:
  // the Undo at the end finds nothing and returns false.
  document_.TakeBackStep(log);
  EXPECT_EQ(Net().GetNodeCount(), 2);
  EXPECT_EQ(Net().GetPipeCount(), 1);
  // The first half has its full 10 m again, so the split is truly reversed and not just the joint
  // removed.
  EXPECT_DOUBLE_EQ(Net().GetPipe(pipe_).Length_m, 10.0);
  EXPECT_EQ(Heard(), std::vector<TChange>{TChange::Items | TChange::Selection});
  EXPECT_FALSE(document_.Undo(log));
}

TEST_F(DocumentTest, AJointPlacedOnAPipeSplitsItAndOneUndoTakesTheStepBack) {
  TActionLog log;
  log.AddSeparator();
  const int joint = document_.SplitPipe(pipe_, 11000, 6000, log);
  EXPECT_EQ(Net().GetNodeCount(), 3);
  EXPECT_EQ(Net().GetPipeCount(), 2);
  EXPECT_EQ(Net().GetNode(joint).Name, "N" + std::to_string(joint));
  // Split in the middle, the 10 m pipe keeps its id with 5 m, and a second pipe takes the rest.
  EXPECT_DOUBLE_EQ(Net().GetPipe(pipe_).Length_m, 5.0);
  EXPECT_EQ(states_.CurrentNodeIdSelected, joint);
  EXPECT_TRUE(Changed());
  EXPECT_EQ(Heard(), std::vector<TChange>{TChange::Items | TChange::Selection});
  // The joint, the second pipe and the shortened length belong to one step, so a single Undo
  // restores them all.
  EXPECT_TRUE(document_.Undo(log));
  EXPECT_EQ(Net().GetNodeCount(), 2);
  EXPECT_EQ(Net().GetPipeCount(), 1);
  EXPECT_DOUBLE_EQ(Net().GetPipe(pipe_).Length_m, 10.0);
}

TEST_F(DocumentTest, APlacedPipeTakesTheDefaultPipeInTheZoneGiven) {
  TActionLog log;
  const int c = TNetworkBuilder(Net()).Joint(14000, 6000);
  log.AddSeparator();
  const int id = document_.PlacePipe(b_, c, 1, log);
  ASSERT_GT(id, 0);
  EXPECT_EQ(Net().GetPipe(id).Name, "P" + std::to_string(id));
  // Compared with the network's own default pipe rather than a fixed number, so the test holds if
  // the default changes.
  EXPECT_DOUBLE_EQ(Net().GetPipe(id).InnerDiameter_m, Net().ConfigOptions.DefaultPipe->InnerDiameter_m);
  // The new pipe becomes the selected one, which is why the announcement below includes the
  // selection.
  EXPECT_EQ(states_.CurrentPipeIdSelected, id);
  EXPECT_EQ(Heard(), std::vector<TChange>{TChange::Items | TChange::Selection});
  EXPECT_TRUE(document_.Undo(log));
  EXPECT_EQ(Net().GetPipeCount(), 1);
}

TEST_F(DocumentTest, UndoWithNothingToUndoOnlyAnnouncesTheClearedSelection) {
  TActionLog log;
  // Returns false for an empty log, yet the listener still hears of the selection; the system
  // stays unmarked.
  EXPECT_FALSE(document_.Undo(log));
  EXPECT_FALSE(Changed());
  EXPECT_EQ(Heard(), std::vector<TChange>{TChange::Selection});
}

TEST_F(DocumentTest, OnlyALoadASaveOrANewSystemClearsTheFlag) {
  document_.Changed(TChange::Data);
  // Announce only tells the listener. It neither sets the flag nor clears the one set by the call
  // before.
  document_.Announce(TChange::Selection | TChange::View);
  EXPECT_TRUE(Changed());
  // Clears the flag and passes on the given change, so the listener is told to bring everything up
  // to date.
  document_.Unchanged(kEverything);
  EXPECT_FALSE(Changed());
  EXPECT_EQ(Heard().back(), kEverything);
}

struct TRedrawCase {
  TDrawingObjectEnum tool;
  // The id of the picked node, with 0 for none.
  int node;
  bool marked;
};

class RedrawRule : public ::testing::TestWithParam<TRedrawCase> {};

// No listener is set on this document, so the rule is tested by the flag alone and Redrawn has to
// work without one.
TEST_P(RedrawRule, ARedrawWithAnItemPickedOrAnEditingToolIsAChange) {
  TNetworkStates states;
  TNetworkDocument document(states);
  states.DrawingObject = GetParam().tool;
  states.CurrentNodeIdSelected = GetParam().node;
  document.Redrawn();
  EXPECT_EQ(states.SystemUpdatedSinceLoad, GetParam().marked);
}

// The standard cursor appears twice, and the picked node 3 is what turns it into a change. The
// pipe tool does not count as an editing tool here, whereas the joint and selection tools mark the
// system with nothing picked.
INSTANTIATE_TEST_SUITE_P(Table, RedrawRule,
                         ::testing::Values(TRedrawCase{TDrawingObjectEnum::DrawingPipeAdd, 0, false},
                                           TRedrawCase{TDrawingObjectEnum::DrawingStandardCursor, 0, false},
                                           TRedrawCase{TDrawingObjectEnum::DrawingNone, 0, false},
                                           TRedrawCase{TDrawingObjectEnum::DrawingStandardCursor, 3, true},
                                           TRedrawCase{TDrawingObjectEnum::DrawingJoint, 0, true},
                                           TRedrawCase{TDrawingObjectEnum::DrawingSelection, 0, true}));

}  // namespace
}  // namespace corvane::testing
