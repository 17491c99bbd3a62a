/*
 * Drives the main window's selection, clipboard, undo and pipe-moving commands, and checks the
 * network, the selection status and the questions asked. SelectionTest turns gestures into press,
 * move and release calls in drawing coordinates; DropTest adds a selection dragged onto an
 * existing node, UndoTest a chain of pipes to delete and restore, and MovePipeEndTest repeats a
 * move for an open and a closed pipe. Results are compared as a text snapshot of nodes and pipes
 * or as the bytes of a saved file. Expected questions are queued on prompt_ before the action that
 * asks them.
 */
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <sstream>

#include "form_fixture.h"
#include "mainwindow/edit_controller.h"
#include "mainwindow/selection_controller.h"
#include "mainwindow/view_controller.h"
#include "support/network_builder.h"
#include "support/stub_dialog_ports.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOffDrawing =
    "The selection cannot be moved off the drawing grid.\r\rPlease reposition the selection elsewhere.";
constexpr const char* kAutoNames =
    "The names/ids of the pasted items were copied from the original items.\r\rDo you wish to auto update the item "
    "names to match the actual pipe and node ids?\r";
// The space at the end belongs to the text: Expect is given the whole question, not a part of it
// as ExpectContaining is.
constexpr const char* kDeletePipe = "Are you sure you wish to delete the current highlighted pipe? ";

// Differs from the water of a new system, which is what makes a paste ask about fluid zones; the
// name is read back to see whose zones were kept.
TFluid SelectionLightOil() {
  TFluid oil;
  oil.SetName("Light Oil");
  oil.density_kgs_m3 = 850;
  return oil;
}

// The SelectionStatus values met in these tests: 0 no selection, 1 a box being drawn, 2 a box
// finished or items just pasted, 3 a selection being dragged, 4 a dragged selection let go but not
// yet put down, 9 picking single items.
class SelectionTest : public FormTest {
 protected:
  TSelectionController& Sel() { return Form().Selection(); }
  // Looked up afresh at each call, so after NewTab1 it gives the new tab's network. Do not keep
  // its result across a change of tab.
  TNetwork& Net() { return *State().CurrentNetwork; }
  TNetworkStates& St() { return State().CurrentNetworkStates; }

  void EnterSelection() { Action("ToolButtonSelection")->trigger(); }
  // The release with the common end of the drawing view's mouse input,
  // which brings the Edit menu up to date.
  void Release(int x, int y) {
    Sel().SelectionToolLeftRelease(x, y);
    Form().UpdateDrawingMenuFromNetwork();
  }
  // Sends the same calls as Drag; the state decides what they mean. With status 0 the press starts
  // a box, while a press inside a finished box starts a move. The corners may be given in either
  // order.
  void Box(int x1, int y1, int x2, int y2) {
    Sel().SelectionToolLeftPress(x1, y1);
    Sel().SelectionToolMove((x1 + x2) / 2, (y1 + y2) / 2, true);
    Sel().SelectionToolMove(x2, y2, true);
    Release(x2, y2);
  }
  // A clipboard filled as Copy fills it.
  void FillClipboard() {
    // Sets the flag and nothing more: the test puts the items into ClipboardNetwork itself
    // beforehand. The menu is then brought up to date as it would be after a real copy.
    State().ClipboardFilled = true;
    Form().UpdateDrawingMenuFromNetwork();
  }
  // The first point has to lie inside the selection's box. The nodes move by the difference of the
  // two points, and the release then snaps them to the grid.
  void Drag(int fromX, int fromY, int toX, int toY) {
    Sel().SelectionToolLeftPress(fromX, fromY);
    Sel().SelectionToolMove((fromX + toX) / 2, (fromY + toY) / 2, true);
    Sel().SelectionToolMove(toX, toY, true);
    Release(toX, toY);
  }
  std::vector<int> SelectedNodes() {
    std::vector<int> ids;
    // getNextNodeId(0) gives the first id and a result of 0 or less ends the walk. Counting from 1
    // up to the node count would go wrong after a deletion, which leaves gaps in the ids.
    for (int id = Net().NodeSet.getNextNodeId(0); id > 0; id = Net().NodeSet.getNextNodeId(id))
      if (Net().GetNode(id).Selected) ids.push_back(id);
    return ids;
  }
  std::vector<std::uint8_t> Bytes() {
    // Saves through the network rather than the window's Save command, and writes over the same
    // file at each call. The bytes are read back at once, so earlier results stay valid for
    // comparison.
    const fs::path file = Work() / "snapshot.cvn";
    EXPECT_TRUE(Net().SaveSystemFile(file));
    return FileBytes(file);
  }
  // Nodes (id, name, position) and pipes (id, name, ends, open or closed,
  // zone) in id and table order.
  std::string Snapshot() {
    std::ostringstream out;
    for (int id = Net().NodeSet.getNextNodeId(0); id > 0; id = Net().NodeSet.getNextNodeId(id)) {
      const TNode& node = Net().GetNode(id);
      out << "N" << id << " " << node.Name << " " << node.x << "," << node.y << "\n";
    }
    // Open pipes are listed first with the letter P, then closed ones with C, so closing a pipe
    // changes both its letter and its place in the text. A pipe without a name leaves two spaces,
    // as in "P1  1>2 z1".
    auto pipes = [&](const std::vector<TNodeLink>& links, const char* kind) {
      for (const TNodeLink& link : links) {
        const TPipe& pipe = Net().GetPipe(link.PipeId);
        out << kind << link.PipeId << " " << pipe.Name << " " << link.FromNodeId << ">" << link.ToNodeId << " z"
            << pipe.FluidZoneIndex << "\n";
      }
    };
    pipes(OpenLinks(Net()), "P");
    pipes(ClosedLinks(Net()), "C");
    return out.str();
  }
  // J1 (4000, 4000) -P1-> J2 (4400, 4000) -P2-> J3 (4400, 4400), and J4 far away
  // (6000, 6000) joined from J3 by P3.
  void ThreeInABox() {
    // Needs an empty network: the Pipe calls name their ends by the ids 1 to 4 that the joints get
    // in the order they are added.
    TNetworkBuilder build(Net());
    build.Joint(4000, 4000, 0, "A");
    build.Joint(4400, 4000, 0, "B");
    build.Joint(4400, 4400, 0, "C");
    build.Joint(6000, 6000, 0, "D");
    build.Pipe(1, 2);
    build.Pipe(2, 3);
    build.Pipe(3, 4);
    // The builder leaves pipes unnamed, so they are named here for the snapshots to show.
    for (int id = 1; id <= 3; ++id) Net().GetPipe(id).SetName("P" + std::to_string(id));
  }
};

// ---- The box, moving and placing ----

TEST_F(SelectionTest, ABoxDrawnFromBottomRightSelectsWhatTheBoxFromTopLeftSelects) {
  Start();
  ThreeInABox();
  EnterSelection();
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingSelection);
  EXPECT_EQ(St().SelectionStatus, 0);
  Box(3900, 3900, 4500, 4500);
  EXPECT_EQ(St().SelectionStatus, 2);
  EXPECT_EQ(SelectedNodes(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(Net().GetPipe(1).Selected);
  EXPECT_TRUE(Net().GetPipe(2).Selected);
  // P3 starts at J3 inside the box but ends at J4 (6000, 6000) outside it, and a pipe with one end
  // outside is not taken.
  EXPECT_FALSE(Net().GetPipe(3).Selected);
  Sel().SelectionToolRightPress();
  EXPECT_EQ(St().SelectionStatus, 0);
  EXPECT_TRUE(SelectedNodes().empty());

  EnterSelection();
  Box(4500, 4500, 3900, 3900);
  EXPECT_EQ(SelectedNodes(), (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(Net().GetPipe(2).Selected);
  EXPECT_FALSE(Net().GetPipe(3).Selected);
  // Although the box was drawn from (4500, 4500) back to (3900, 3900), the stored start is the
  // smaller corner, as code that reads the box may expect.
  EXPECT_EQ(St().SelectionStartX, 3900);
  EXPECT_EQ(St().SelectionStartY, 3900);
  EXPECT_EQ(St().SelectionEndX, 4500);
  EXPECT_EQ(St().SelectionEndY, 4500);
  EXPECT_TRUE(prompt_.Asked().empty());
}

TEST_F(SelectionTest, ADragMovesTheNodesAndTheReleaseSnapsThemAndFitsTheBox) {
  Start();
  ThreeInABox();
  EnterSelection();
  Box(3900, 3900, 4500, 4500);
  // A press inside the finished box takes hold of the selection (status 3) instead of starting a
  // new box.
  Sel().SelectionToolLeftPress(4200, 4200);
  EXPECT_EQ(St().SelectionStatus, 3);
  // While dragging, nodes follow the cursor without snapping: the offset is 97 across and 43 down,
  // so node 1 goes from 4000 to 4097 and 4043. Node 4 is not selected and stays. The box travels
  // along, from 3900 to 3997.
  Sel().SelectionToolMove(4297, 4243, true);
  EXPECT_EQ(Net().GetNode(1).x, 4097);
  EXPECT_EQ(Net().GetNode(1).y, 4043);
  EXPECT_EQ(Net().GetNode(3).x, 4497);
  EXPECT_EQ(Net().GetNode(3).y, 4443);
  EXPECT_EQ(Net().GetNode(4).x, 6000);
  EXPECT_EQ(St().SelectionStartX, 3997);
  EXPECT_EQ(St().SelectionEndY, 4543);
  // The release puts the nodes on multiples of 40: 4097 becomes 4080 and 4043 becomes 4040, while
  // 4497 becomes 4480 and 4443 becomes 4440. The selection stays held with status 4 until a right
  // press puts it down.
  Sel().SelectionToolLeftRelease(4297, 4243);
  EXPECT_EQ(St().SelectionStatus, 4);
  EXPECT_EQ(Snapshot(),
            "N1 A 4080,4040\nN2 B 4480,4040\nN3 C 4480,4440\nN4 D 6000,6000\n"
            "P1 P1 1>2 z1\nP2 P2 2>3 z1\nP3 P3 3>4 z1\n");
  // The box is the items' extent, 40 units about the nodes.
  EXPECT_EQ(St().SelectionStartX, 4040);
  EXPECT_EQ(St().SelectionStartY, 4000);
  EXPECT_EQ(St().SelectionEndX, 4520);
  EXPECT_EQ(St().SelectionEndY, 4480);
  // A right press puts the selection down where it lies.
  Sel().SelectionToolRightPress();
  EXPECT_EQ(St().SelectionStatus, 0);
  EXPECT_EQ(Net().GetNode(2).x, 4480);
  EXPECT_EQ(Net().GetNode(2).y, 4040);
  EXPECT_TRUE(prompt_.Asked().empty());
}

TEST_F(SelectionTest, ASelectionDroppedPartlyOffTheDrawingGoesBack) {
  Start();
  ThreeInABox();
  EnterSelection();
  Box(3900, 3900, 4500, 4500);
  prompt_.Expect(kInformation, kOffDrawing);
  // The offset of -4500 would carry node 1 from x 4000 to -500, off the drawing.
  Drag(4200, 4200, -300, 4200);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(St().SelectionStatus, 4);
  EXPECT_EQ(Net().GetNode(1).x, 4000);
  EXPECT_EQ(Net().GetNode(1).y, 4000);
  EXPECT_EQ(Net().GetNode(3).x, 4400);
  // The box returns to the one drawn, 3900 to 4500, and is not fitted about the nodes as after a
  // drop that is accepted. The selection stays held, so it can be dragged again.
  EXPECT_EQ(St().SelectionStartX, 3900);
  EXPECT_EQ(St().SelectionEndX, 4500);
}

class DropTest : public SelectionTest {
 protected:
  // S1 (3000, 3000) -P1-> S2 (3400, 3000), selected and dragged so that S2
  // lands on E (4200, 4000), which has a pipe down to F (4200, 4400).
  void DropOntoExistingNode() {
    TNetworkBuilder build(Net());
    build.Joint(3000, 3000, 0, "S1");
    build.Joint(3400, 3000, 0, "S2");
    build.Joint(4200, 4000, 0, "E");
    build.Joint(4200, 4400, 0, "F");
    build.Pipe(1, 2);
    build.Pipe(3, 4);
    EnterSelection();
    Box(2900, 2900, 3500, 3100);
    // A failed ASSERT in a helper leaves the helper and not the test that called it, so the test
    // would still run on after a failure here.
    ASSERT_EQ(SelectedNodes(), (std::vector<int>{1, 2}));
    // The offset is 800 across and 1000 down: S1 goes to (3800, 4000) and S2 to (4200, 4000),
    // exactly where E lies. These are multiples of 40 already, so the snap changes nothing.
    Drag(3200, 3000, 4000, 4000);
    ASSERT_EQ(St().SelectionStatus, 4);
    ASSERT_EQ(Net().GetNode(2).x, 4200);
    ASSERT_EQ(Net().GetNode(2).y, 4000);
  }
  static constexpr const char* kAttachOne =
      "The selection contains a node that is positioned over an existing node.\r\rDo you want to attach the "
      "selection on to the existing node?\r\rNOTE: You will not be able to undo this action.\r\r";
};

TEST_F(DropTest, ANodeDroppedOnAnExistingNodeAsksToAttachAndRepositionMovesTenUnits) {
  Start();
  DropOntoExistingNode();
  // Attach answers mrYes and Reposition mrNo, in the order of the captions checked below. The
  // question comes with the right press that puts the selection down, not with the drop itself.
  prompt_.Expect(kConfirmation, kAttachOne, TModalResult::mrNo);
  Sel().SelectionToolRightPress();
  ASSERT_TRUE(prompt_.AllAnswered());
  const TPromptRequest& asked = prompt_.Asked().back();
  EXPECT_TRUE(asked.CustomButtons);
  EXPECT_EQ(asked.Caption, "Confirm");
  EXPECT_EQ(asked.ButtonCaptions, (std::vector<std::string>{"Attach", "Reposition"}));
  EXPECT_EQ(asked.ButtonWidths, (std::vector<int>{100, 100}));
  EXPECT_EQ(asked.DefaultButton, TMsgDlgBtn::mbNo);
  EXPECT_EQ(St().SelectionStatus, 4);
  EXPECT_EQ(SelectedNodes(), (std::vector<int>{1, 2}));
  // S1 moves from (3800, 4000) to (3810, 4010) and S2 from (4200, 4000) to (4210, 4010). S2 no
  // longer covers E, and the selection is still held for another drag.
  EXPECT_EQ(Snapshot(), "N1 S1 3810,4010\nN2 S2 4210,4010\nN3 E 4200,4000\nN4 F 4200,4400\nP1  1>2 z1\nP2  3>4 z1\n");
}

TEST_F(DropTest, AttachJoinsTheDroppedNodesPipesOntoTheExistingNodeAndEndsTheSelection) {
  Start();
  DropOntoExistingNode();
  prompt_.Expect(kConfirmation, kAttachOne, TModalResult::mrYes);
  Sel().SelectionToolRightPress();
  EXPECT_EQ(St().SelectionStatus, 0);
  // S2 is merged into E: four nodes become three, both pipes remain, and pipe 1 now runs from node
  // 1 to node 3 instead of node 2.
  EXPECT_EQ(Net().GetNodeCount(), 3);
  EXPECT_EQ(Net().GetPipeCount(), 2);
  int from = 0, to = 0;
  Net().GetFromAndToNodeIds(1, from, to);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 3);
  EXPECT_TRUE(LinkInvariantHolds(Net()));
  // The question warns that attaching cannot be undone, and the history is accordingly empty
  // afterwards.
  EXPECT_EQ(State().ActionLog->pActionIdCurrent(), 0);
}

// Items placed onto an existing node join it only when that keeps control
// valves apart: a selection whose pipe carries an FCV dropped onto a node whose
// pipe carries a PRV is not attached, and the person repositions it.
TEST_F(DropTest, AValveDroppedOntoANodeBesideAnotherValveIsNotAttached) {
  Start();
  DropOntoExistingNode();
  // The valves go on after the drop but before the right press, which is where the check is made.
  // Joining S2 to E would make pipes 1 and 2 neighbours, each with a valve.
  AddValve(Net().GetPipe(1), TControlType::FCV).FlowControl_m3s = 0.01;
  AddValve(Net().GetPipe(2), TControlType::PRV).RegulatedPressure_Bar_g = 2;
  // In this question mrYes means reposition and mrNo means delete, unlike the attach question,
  // where repositioning is mrNo. So the four nodes remain and the selection is still held.
  prompt_.Expect(kConfirmation,
                 "The selection cannot be moved to this position.\rControl valves cannot be on adjacent pipes.\r\rYou "
                 "can reposition the selected items.\r\rOR\r\rYou can delete the selected items.\r\r",
                 TModalResult::mrYes);
  Sel().SelectionToolRightPress();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetNodeCount(), 4);
  EXPECT_EQ(St().SelectionStatus, 4);
  EXPECT_TRUE(Net().IsPipeOkToAddFlowControl(2));
}

TEST_F(DropTest, APipeCrossingAnotherNodeIsAskedOnceAndDeleteRemovesTheSelection) {
  Start();
  TNetworkBuilder build(Net());
  build.Joint(3000, 3000, 0, "S1");
  build.Joint(3800, 3000, 0, "S2");
  build.Joint(4400, 4000, 0, "X");
  build.Pipe(1, 2);
  EnterSelection();
  Box(2900, 2900, 3900, 3100);
  // The offset of 1000 both ways puts S1 at (4000, 4000) and S2 at (4800, 4000). The pipe between
  // them then runs straight over X at (4400, 4000), though no node lies on another.
  Drag(3400, 3000, 4400, 4000);
  ASSERT_EQ(St().SelectionStatus, 4);
  prompt_.Expect(kConfirmation,
                 "The selection cannot be moved to this position.\rA pipe from one of the nodes now crosses over "
                 "another node or pipe.\r\rThis type of drawing is not allowed to avoid confusion.\r\rYou can "
                 "reposition the selected items.\r\rOR\r\rYou can delete the selected items.\r\r",
                 TModalResult::mrNo);
  Sel().SelectionToolRightPress();
  ASSERT_EQ(prompt_.Asked().size(), 1u);
  EXPECT_EQ(prompt_.Asked().back().ButtonCaptions,
            (std::vector<std::string>{"Reposition Selected Items", "Delete Selected Items"}));
  EXPECT_EQ(prompt_.Asked().back().ButtonWidths, (std::vector<int>{175, 175}));
  EXPECT_EQ(St().SelectionStatus, 0);
  // Deleting the selection leaves X with its id 3; ids are not renumbered.
  EXPECT_EQ(Snapshot(), "N3 X 4400,4000\n");
}

TEST_F(SelectionTest, ARightPressWithNothingSelectedReturnsToDesignModeWithoutAQuestion) {
  Start();
  ThreeInABox();
  EnterSelection();
  State().ResultsMode = false;
  Sel().SelectionToolRightPress();
  EXPECT_EQ(St().SelectionStatus, 0);
  EXPECT_FALSE(State().ResultsMode);
  EXPECT_TRUE(prompt_.Asked().empty());
  EXPECT_FALSE(Form().Edit().IsActiveSelection());
}

// ---- Copy, paste into another tab, place, turn ----

TEST_F(SelectionTest, CopyPasteIntoAnotherTabPlaceRotateAndMirrorMoveExactlyThePastedItems) {
  Start();
  {
    TNetworkBuilder build(Net());
    // A second zone gives the copied system more zones than the new tab's single one, which is
    // what the paste asks about. Pipe 2 is put in that zone by the last argument of its Pipe call.
    build.SetFluid(2, SelectionLightOil());
    build.Joint(4000, 4000, 0, "A");
    build.Joint(4400, 4000, 0, "B");
    build.Joint(4400, 4400, 0, "C");
    build.Pipe(1, 2, 10, 0.1, 4.6e-5, 1);
    build.Pipe(2, 3, 10, 0.1, 4.6e-5, 2);
    Net().GetPipe(1).SetName("P-one");
    Net().GetPipe(2).SetName("P-two");
  }
  const std::string first = Snapshot();
  EnterSelection();
  Box(3900, 3900, 4500, 4500);
  Action("Copy1")->trigger();
  EXPECT_TRUE(State().ClipboardFilled);
  // Ends the selection in the first tab before the second is opened; the clipboard keeps its copy.
  Sel().SelectionToolRightPress();

  Action("NewTab1")->trigger();
  ASSERT_EQ(State().CurrentTabIndex, 2);
  EXPECT_EQ(Snapshot(), "");
  // mrNo is the middle button, which puts the pasted pipes in zone 1. The doubled && in the
  // captions below is how Qt shows a single ampersand on a button.
  prompt_.ExpectContaining(kConfirmation, "with more fluid zones than the current system", TModalResult::mrNo);
  Action("Paste1")->trigger();
  ASSERT_TRUE(prompt_.AllAnswered());
  const TPromptRequest& zones = prompt_.Asked().back();
  EXPECT_EQ(zones.Caption, "Confirm");
  EXPECT_EQ(zones.ButtonCaptions,
            (std::vector<std::string>{"Paste && Replace Fluid Zones", "Paste && Use Fluid Zone 1", "Cancel"}));
  EXPECT_EQ(zones.ButtonWidths, (std::vector<int>{210, 210, 80}));
  EXPECT_EQ(zones.DefaultButton, TMsgDlgBtn::mbCancel);
  // Zone 1 for every pasted pipe; the current zones stay.
  EXPECT_EQ(Snapshot(), "N1 A 4010,4010\nN2 B 4410,4010\nN3 C 4410,4410\nP1 P-one 1>2 z1\nP2 P-two 2>3 z1\n");
  EXPECT_EQ(Net().FluidZonesCount, 1);
  // Pasted items arrive as a finished selection, so they can be dragged at once without drawing a
  // box. Their box is 40 units about them: 4010 - 40 = 3970 and 4410 + 40 = 4450.
  EXPECT_EQ(St().SelectionStatus, 2);
  EXPECT_TRUE(St().SelectionPasted);
  EXPECT_TRUE(Form().Edit().IsActiveSelection());
  EXPECT_FALSE(Find<QMenu>("Edit1")->isEnabled());
  EXPECT_FALSE(Action("ToolButtonCut")->isEnabled());
  EXPECT_EQ(St().SelectionStartX, 3970);
  EXPECT_EQ(St().SelectionEndY, 4450);

  // Moved and put down on the grid.
  Drag(4200, 4200, 4600, 4200);
  EXPECT_EQ(St().SelectionStatus, 4);
  // The drag adds 400 across: A goes from 4010 to 4410 and snaps to 4400, while its y of 4010
  // snaps to 4000. The ten units added by the paste are gone.
  EXPECT_EQ(Snapshot(), "N1 A 4400,4000\nN2 B 4800,4000\nN3 C 4800,4400\nP1 P-one 1>2 z1\nP2 P-two 2>3 z1\n");

  // A quarter turn clockwise: right becomes down, down becomes left.
  Action("SelectionRotate90Degrees1")->trigger();
  // References to the live nodes, so they show the new positions after each command below. Old
  // coordinates have to be copied into plain integers before the next command.
  const TNode& a = Net().GetNode(1);
  const TNode& b = Net().GetNode(2);
  const TNode& c = Net().GetNode(3);
  EXPECT_EQ(b.x - a.x, 0);
  EXPECT_EQ(b.y - a.y, 400);
  EXPECT_EQ(c.x - b.x, -400);
  EXPECT_EQ(c.y - b.y, 0);
  // A turn must not leave nodes between grid points, even where the centre of the selection is not
  // on one.
  for (const TNode* node : {&a, &b, &c}) {
    EXPECT_EQ(node->x % 40, 0);
    EXPECT_EQ(node->y % 40, 0);
  }
  EXPECT_EQ(OpenLinks(Net()).size(), 2u);
  EXPECT_TRUE(LinkInvariantHolds(Net()));
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Works out the extent from the turned nodes, so a box left as it was before the turn would be
  // noticed. The saved states have to carry the same box.
  Net().GetMinMaxXYSelection(x1, y1, x2, y2, false);
  EXPECT_EQ(St().SelectionStartX, x1);
  EXPECT_EQ(St().SelectionEndY, y2);
  EXPECT_EQ(State().SavedNetworkStates.SelectionStartX, x1);

  // Mirrored left to right within the selection's extent.
  const int ax = a.x, bx = b.x, cx = c.x, ay = a.y, by = b.y;
  // A mirrored x is smallest plus largest minus x. After the turn A and B share an x and C lies
  // 400 to their left, so A and B move 400 left and C moves 400 right; the extent stays the same.
  const int sum = std::min({ax, bx, cx}) + std::max({ax, bx, cx});
  Action("SelectionMirror1")->trigger();
  EXPECT_EQ(a.x, sum - ax);
  EXPECT_EQ(b.x, sum - bx);
  EXPECT_EQ(c.x, sum - cx);
  EXPECT_EQ(a.y, ay);
  EXPECT_EQ(b.y, by);
  // Inverted top to bottom.
  const int ys = std::min({a.y, b.y, c.y}) + std::max({a.y, b.y, c.y});
  // C's height is kept before the command changes it. ay still holds A's height, because the
  // mirror left the heights alone.
  const int cy = c.y;
  Action("SelectionInvert1")->trigger();
  EXPECT_EQ(a.y, ys - ay);
  EXPECT_EQ(c.y, ys - cy);
  EXPECT_EQ(OpenLinks(Net()).size(), 2u);
  EXPECT_TRUE(LinkInvariantHolds(Net()));

  // Putting it down asks about names made from ids.
  prompt_.Expect(kConfirmation, kAutoNames, TModalResult::mrYes);
  Sel().SelectionToolRightPress();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(St().SelectionStatus, 0);
  EXPECT_FALSE(St().SelectionPasted);
  EXPECT_FALSE(Form().Edit().IsActiveSelection());
  // Yes replaces the copied names "B" and "P-two" by names made from the ids in this tab.
  EXPECT_EQ(Net().GetNode(2).Name, "N2");
  EXPECT_EQ(Net().GetPipe(2).Name, "P2");
  EXPECT_TRUE(Find<QMenu>("Edit1")->isEnabled());
  // The copied tab is untouched.
  EXPECT_EQ(State().Network(State().Tab(1).NetworkIndex).GetNodeCount(), 3);
  (void)first;
}

// ---- Paste refusals and the clipboard ----

TEST_F(SelectionTest, PasteIsRefusedWhileATextFieldHasTheFocus) {
  Start();
  TNetworkBuilder(*State().ClipboardNetwork).Joint(4000, 4000);
  FillClipboard();
  // PanelLeft owns the field as its parent and deletes it, so the test must not.
  auto* field = new QLineEdit(Form().PanelLeft);
  field->setObjectName("EditNumericStandIn");
  field->show();
  field->setFocus();
  prompt_.Expect(kInformation,
                 "Cursor is currently active in a text box.\r\rPaste is not supported within text box areas on this "
                 "screen (for validation reasons).\r\rIf you are trying to Paste previously copied items to the "
                 "drawing then please click anywhere on the drawing first, in order to de-activate the current text "
                 "box.");
  Action("Paste1")->trigger();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetNodeCount(), 0);
}

TEST_F(SelectionTest, APasteThatWouldMakeOneThousandAndOneNodesReportsAnExcessOfOne) {
  Start();
  TNetworkBuilder build(Net());
  // Rows of 100 joints, 160 units apart so that none lies on another. With the two of the
  // clipboard there would be 1001 nodes, one above the limit of 1000.
  for (int i = 0; i < 999; ++i) build.Joint(1000 + 160 * (i % 100), 1000 + 160 * (i / 100));
  TNetworkBuilder clip(*State().ClipboardNetwork);
  clip.Joint(4000, 4000);
  clip.Joint(4400, 4000);
  FillClipboard();
  prompt_.Expect(kInformation,
                 "Problem: Cannot add on selection. \r\rToo many nodes to add to existing network.\rReduce number of "
                 "nodes to add by at least 1.\r");
  Action("Paste1")->trigger();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetNodeCount(), 999);
  EXPECT_EQ(St().SelectionStatus, 0);
}

TEST_F(SelectionTest, PastingNodesWithoutPipesAsksNoZoneQuestion) {
  Start();
  TNetworkBuilder clip(*State().ClipboardNetwork);
  // The clipboard has one zone more than the drawing, which raises the zone question when pipes
  // are pasted. Without pipes there is nothing to put in a zone.
  clip.SetFluid(2, NaturalGas());
  clip.Joint(4000, 4000, 0, "X");
  clip.Joint(4400, 4000, 0, "Y");
  // No Copy command ran here, so the clipboard's items are marked as selected by hand.
  for (int id : {1, 2}) State().ClipboardNetwork->GetNode(id).Selected = true;
  State().ClipboardNetwork->ResetSelectedNodesXY(0, 0);
  FillClipboard();
  Action("Paste1")->trigger();
  EXPECT_TRUE(prompt_.Asked().empty());
  EXPECT_EQ(Snapshot(), "N1 X 4010,4010\nN2 Y 4410,4010\n");
  EXPECT_EQ(St().SelectionStatus, 2);
}

TEST_F(SelectionTest, PasteBetweenPlanAndIsometricDrawingsIsRefused) {
  Start();
  TNetworkBuilder(*State().ClipboardNetwork).Joint(4000, 4000);
  // The refusal rests on the two networks' drawing modes being different, so each is made
  // isometric in turn while the other is not.
  State().ClipboardNetwork->ConfigOptions.IsometricDrawingMode = true;
  FillClipboard();
  prompt_.ExpectContaining(kInformation,
                           "Items cannot be pasted directly from an Isometric drawing onto a Standard drawing.");
  Action("Paste1")->trigger();
  State().ClipboardNetwork->ConfigOptions.IsometricDrawingMode = false;
  Net().ConfigOptions.IsometricDrawingMode = true;
  prompt_.ExpectContaining(kInformation,
                           "Items cannot be pasted directly from an Standard drawing onto an Isometric drawing.");
  Action("Paste1")->trigger();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetNodeCount(), 0);
}

TEST_F(SelectionTest, ReplaceTakesTheClipboardZonesBeforeThePaste) {
  Start();
  TNetworkBuilder clip(*State().ClipboardNetwork);
  // Both systems have one zone here, so it is the different fluid in zone 1 that raises the
  // question.
  clip.SetFluid(1, SelectionLightOil());
  clip.Joint(4000, 4000, 0, "X");
  clip.Joint(4400, 4000, 0, "Y");
  clip.Pipe(1, 2);
  for (int id : {1, 2}) State().ClipboardNetwork->GetNode(id).Selected = true;
  State().ClipboardNetwork->GetPipe(1).Selected = true;
  State().ClipboardNetwork->ResetSelectedNodesXY(0, 0);
  FillClipboard();
  prompt_.ExpectContaining(kConfirmation, "When pasting the selection, do you wish to:", TModalResult::mrYes);
  Action("Paste1")->trigger();
  EXPECT_EQ(Net().ZoneFluid(1).name, "Light Oil");
  EXPECT_EQ(Snapshot(), "N1 X 4010,4010\nN2 Y 4410,4010\nP1  1>2 z1\n");
  // Cancel pastes nothing.
  Net().ZoneFluid(1).SetToWater();
  // Zone 1 was set back to water so that it differs from the clipboard's oil and the question
  // comes again. The two nodes counted below are those of the first paste.
  prompt_.ExpectContaining(kConfirmation, "When pasting the selection, do you wish to:", TModalResult::mrCancel);
  Action("Paste1")->trigger();
  EXPECT_EQ(Net().GetNodeCount(), 2);
}

TEST_F(SelectionTest, ACopyOfFreeTextsOnlyFillsTheClipboard) {
  Start();
  Net().AddFreeText("Pump house", 4000, 4000, 0, 10, TFontStyles{});
  EnterSelection();
  Box(3900, 3900, 4100, 4100);
  Action("Copy1")->trigger();
  EXPECT_TRUE(prompt_.Asked().empty());
  EXPECT_TRUE(State().ClipboardFilled);
  EXPECT_EQ(State().ClipboardNetwork->pFreeTextsCount(), 1);
  EXPECT_EQ(State().ClipboardNetwork->GetNodeCount(), 0);
}

TEST_F(SelectionTest, CutWhileTheBoxIsStillBeingDrawnDoesNothing) {
  Start();
  ThreeInABox();
  Net().GetNode(1).Selected = true;
  EnterSelection();
  // Set again after EnterSelection so that a selected node is certainly there for Cut to take. The
  // unfinished box, status 1, is then what holds the command back.
  Net().GetNode(1).Selected = true;
  Sel().SelectionToolLeftPress(3900, 3900);
  Sel().SelectionToolMove(4100, 4100, true);
  ASSERT_EQ(St().SelectionStatus, 1);
  Action("Cut1")->trigger();
  EXPECT_TRUE(prompt_.Asked().empty());
  EXPECT_FALSE(State().ClipboardFilled);
  EXPECT_EQ(Net().GetNodeCount(), 4);
}

TEST_F(SelectionTest, CutFillsTheClipboardRemovesTheItemsAndEmptiesTheHistory) {
  Start();
  ThreeInABox();
  // Puts an entry into the history, so that the zero checked below shows that Cut emptied it.
  State().ActionLog->AddSeparator();
  EnterSelection();
  Box(3900, 3900, 4500, 4500);
  prompt_.ExpectContaining(kConfirmation, "Are you sure you wish to cut the selected Nodes", TModalResult::mrYes);
  Action("Cut1")->trigger();
  // P3 goes too, because its end J3 is removed. It is not among the two pipes on the clipboard,
  // since its other end D was not selected.
  EXPECT_EQ(Snapshot(), "N4 D 6000,6000\n");
  EXPECT_EQ(State().ClipboardNetwork->GetNodeCount(), 3);
  EXPECT_EQ(State().ClipboardNetwork->GetPipeCount(), 2);
  EXPECT_EQ(State().ActionLog->pActionIdCurrent(), 0);
  EXPECT_EQ(St().SelectionStatus, 0);
}

// ---- Undo and Redo ----

class UndoTest : public SelectionTest {
 protected:
  // Builds the network directly and records nothing in ActionLog, so the history is still empty
  // afterwards and a test's own deletion is its first entry.
  void Chain() {
    TNetworkBuilder build(Net());
    build.Joint(4000, 4000, 0, "J1");
    build.Joint(4400, 4000, 0, "J2");
    build.Joint(4400, 4400, 0, "J3");
    build.Pipe(1, 2);
    build.Pipe(2, 3);
    Net().GetPipe(1).SetName("P1");
    Net().GetPipe(2).SetName("P2");
    // The drawing pass stores where it drew the labels: draw once first.
    Form().View().RefreshScreen(true);
  }
  void DeletePipe(int id) {
    St().CurrentPipeIdSelected = id;  // as a press on the pipe highlights it
    Form().UpdateDrawingMenuFromNetwork();
    prompt_.Expect(kConfirmation, kDeletePipe, TModalResult::mrYes);
    Action("Delete1")->trigger();
    ASSERT_TRUE(prompt_.AllAnswered());
  }
};

TEST_F(UndoTest, AnEmptyHistoryUndoesAndRedoesNothing) {
  Start();
  Chain();
  const auto before = Bytes();
  Action("Undo1")->trigger();
  EXPECT_EQ(Bytes(), before);
  Action("Redo1")->trigger();
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(St().SystemUpdatedSinceLoad);
}

TEST_F(UndoTest, ADeletedPipeComesBackBetweenTheSameNodesAndRedoRemovesItAgain) {
  Start();
  Chain();
  const auto before = Bytes();
  DeletePipe(2);
  EXPECT_EQ(Net().GetPipeCount(), 1);
  const auto deleted = Bytes();
  // The toolbar button and the menu command work on the same history: this test undoes with the
  // one and then with the other. The pipe returns under its old id 2, and the saved bytes match as
  // well as the snapshot.
  Action("ToolButtonUndo1")->trigger();
  EXPECT_EQ(Snapshot(), "N1 J1 4000,4000\nN2 J2 4400,4000\nN3 J3 4400,4400\nP1 P1 1>2 z1\nP2 P2 2>3 z1\n");
  EXPECT_EQ(Bytes(), before);
  Action("ToolButtonRedo1")->trigger();
  EXPECT_EQ(Bytes(), deleted);
  Action("Undo1")->trigger();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(UndoTest, ADeletedClosedPipeComesBackClosedAndRedoRemovesItAgain) {
  Start();
  Chain();
  Net().RemoveNodeLinkAddClosedPipeLink(2);
  ASSERT_TRUE(Net().IsPipeClosed(2));
  // Draws again after closing the pipe, so that what the drawing pass stores is settled before the
  // bytes to compare with are taken.
  Form().View().RefreshScreen(true);
  const auto before = Bytes();
  DeletePipe(2);
  // A closed pipe's removal is recorded under an action of its own; that is how Undo can bring it
  // back closed instead of open.
  EXPECT_EQ(State().ActionLog->GetAction(State().ActionLog->pActionIdCurrent()).Action,
            TActionType::ActionRemoveClosedPipeLink);
  const auto deleted = Bytes();
  Action("Undo1")->trigger();
  EXPECT_TRUE(Net().IsPipeClosed(2));
  EXPECT_EQ(Bytes(), before);
  Action("Redo1")->trigger();
  EXPECT_EQ(Net().GetPipeCount(), 1);
  EXPECT_EQ(Bytes(), deleted);
}

TEST_F(UndoTest, DeletingANodeEmptiesTheHistory) {
  Start();
  Chain();
  DeletePipe(2);
  ASSERT_GT(State().ActionLog->pActionIdCurrent(), 0);
  St().CurrentNodeIdSelected = 1;
  Form().UpdateDrawingMenuFromNetwork();
  prompt_.ExpectContaining(kConfirmation, "delete the current highlighted node", TModalResult::mrYes);
  Action("Delete1")->trigger();
  // The earlier deletion of pipe 2 can no longer be undone either: the whole history goes, and the
  // Undo below changes no byte. P1 went with node 1, so two nodes without pipes remain.
  EXPECT_EQ(State().ActionLog->pActionIdCurrent(), 0);
  const auto after = Bytes();
  Action("Undo1")->trigger();
  EXPECT_EQ(Bytes(), after);
  EXPECT_EQ(Snapshot(), "N2 J2 4400,4000\nN3 J3 4400,4400\n");
}

TEST_F(UndoTest, AfterUndoTheCloseQueryAsksAboutUnsavedChanges) {
  Start();
  Chain();
  DeletePipe(2);
  St().SystemUpdatedSinceLoad = false;  // as after a save
  Action("Undo1")->trigger();
  EXPECT_TRUE(St().SystemUpdatedSinceLoad);
  prompt_.Expect(kConfirmation,
                 "There may be unsaved changes in the existing system.\r\rAny unsaved changes will be lost.\r\rDo you "
                 "wish to continue to close the application?",
                 TModalResult::mrNo);
  // Answering No refuses the close, so the query returns false and the window stays open.
  EXPECT_FALSE(Form().FormCloseQuery());
}

TEST_F(UndoTest, AnUndoRightAfterARedoUndoesTheRedoneGroup) {
  Start();
  Chain();
  TActionLog& log = *State().ActionLog;
  // Two groups as the drawing tools write them: a joint, then a pipe to it.
  TNode joint;
  joint.SetType(TNodeType::Joint);
  joint.x = 4800;
  joint.y = 4400;
  const int j4 = Net().AddNode(joint);
  // A separator opens each group, and one Undo takes back what follows the latest separator. The
  // joint is added to the network first, because the log entry needs the id it was given.
  log.AddSeparator();
  log.AddJoint(j4, Net().GetNode(j4));
  TPipe pipe;
  pipe.SetName("P3");
  const int p3 = Net().AddPipeLink(3, j4, pipe);
  log.AddSeparator();
  log.AddPipeLink(3, j4, p3, Net().GetPipe(p3));
  Form().View().RefreshScreen(true);
  const auto both = Bytes();

  // The groups come off in reverse order: first the pipe, leaving four nodes and two pipes, then
  // the joint, leaving three nodes.
  Action("Undo1")->trigger();
  EXPECT_EQ(Net().GetPipeCount(), 2);
  EXPECT_EQ(Net().GetNodeCount(), 4);
  Action("Undo1")->trigger();
  EXPECT_EQ(Net().GetNodeCount(), 3);
  Action("Undo1")->trigger();  // nothing left to undo
  EXPECT_EQ(Net().GetNodeCount(), 3);
  Action("Redo1")->trigger();
  EXPECT_EQ(Net().GetNodeCount(), 4);
  EXPECT_EQ(Net().GetPipeCount(), 2);
  // The redo stopped on the next group's separator; one Undo takes the
  // redone joint back.
  Action("Undo1")->trigger();
  EXPECT_EQ(Net().GetNodeCount(), 3);
  Action("Redo1")->trigger();
  Action("Redo1")->trigger();
  EXPECT_EQ(Net().GetPipeCount(), 3);
  EXPECT_EQ(Bytes(), both);
}

class MovePipeEndTest : public UndoTest, public ::testing::WithParamInterface<bool> {
 protected:
  // What the pipe tool's press on the new end node does with a moved pipe.
  int PressOnNewEnd(int from, int to) {
    // The separator makes the new link a group apart from the removal made by MovePipe1Click, so a
    // move takes two Undos to take back and two Redos to repeat.
    State().ActionLog->AddSeparator();
    const int id = Sel().AddMovedPipeLink(from, to);
    EXPECT_GT(id, 0);
    Sel().RecordMovedPipeLink(from, to, id);
    return id;
  }
};

TEST_P(MovePipeEndTest, AMovedPipeKeepsBeingOpenOrClosedThroughUndoAndRedo) {
  const bool closed = GetParam();
  Start();
  Chain();
  if (closed) Net().RemoveNodeLinkAddClosedPipeLink(1);
  St().CurrentPipeIdSelected = 1;
  Sel().MovePipe1Click();
  // Moving takes the pipe out of the network at once. Its start node 1 stays highlighted as the
  // end the new pipe is drawn from.
  EXPECT_EQ(Net().GetPipeCount(), 1);
  EXPECT_TRUE(St().MovingPipe);
  EXPECT_EQ(St().CurrentPipeIdSelected, -1);
  EXPECT_EQ(St().CurrentNodeIdSelected, 1);
  const int id = PressOnNewEnd(1, 3);
  // The pipe was already removed when its new end is pressed, so its being closed has to be
  // carried over to the new link.
  EXPECT_EQ(Net().IsPipeClosed(id), closed);
  int from = 0, to = 0;
  Net().GetFromAndToNodeIds(id, from, to);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 3);
  EXPECT_EQ(State().ActionLog->GetAction(State().ActionLog->pActionIdCurrent()).Action,
            closed ? TActionType::ActionAddClosedPipeLink : TActionType::ActionAddPipeLink);

  Action("Undo1")->trigger();
  EXPECT_EQ(Net().GetPipeCount(), 1);
  Action("Undo1")->trigger();
  ASSERT_EQ(Net().GetPipeCount(), 2);
  Net().GetFromAndToNodeIds(1, from, to);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 2);
  EXPECT_EQ(Net().IsPipeClosed(1), closed);

  Action("Redo1")->trigger();
  EXPECT_EQ(Net().GetPipeCount(), 1);
  Action("Redo1")->trigger();
  ASSERT_EQ(Net().GetPipeCount(), 2);
  // The moved pipe comes back under id 1, now ending at node 3; after the two Undos the same id
  // ended at node 2.
  Net().GetFromAndToNodeIds(1, from, to);
  EXPECT_EQ(from, 1);
  EXPECT_EQ(to, 3);
  EXPECT_EQ(Net().IsPipeClosed(1), closed);
  EXPECT_TRUE(LinkInvariantHolds(Net()));
}

INSTANTIATE_TEST_SUITE_P(OpenAndClosed, MovePipeEndTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Closed" : "Open"; });

// ---- Individual pick ----

TEST_F(SelectionTest, TheIndividualPickTogglesSingleNodesAndPipes) {
  Start();
  ThreeInABox();
  Action("ToolButtonSelection2")->trigger();
  EXPECT_EQ(St().SelectionStatus, 9);
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingSelection);
  Sel().SelectionToolLeftPress(4000, 4000);
  Sel().SelectionToolLeftRelease(4000, 4000);
  EXPECT_TRUE(Net().GetNode(1).Selected);
  // The middle of P1, between x 4000 and 4400, so the press meets the pipe and neither of its
  // nodes. The press alone picks it, without a release.
  Sel().SelectionToolLeftPress(4200, 4000);
  EXPECT_TRUE(Net().GetPipe(1).Selected);
  Sel().SelectionToolLeftPress(4000, 4000);
  EXPECT_FALSE(Net().GetNode(1).Selected);
  EXPECT_EQ(St().SelectionStatus, 9);
}

TEST_F(SelectionTest, APickPressOnNothingArmsAPan) {
  Start();
  ThreeInABox();
  Action("ToolButtonSelection2")->trigger();
  EXPECT_FALSE(Action("ToolButtonCut")->isEnabled());
  Sel().SelectionToolLeftPress(9000, 9000);
  EXPECT_EQ(State().DragStatus, 1);
  // The pressed point stays under the cursor: the offsets move by the
  // difference, and the drawing is made afresh for them.
  bool active = false;
  Form().Edit().IsApplicationActive = [&active] { return active; };
  const int passes = Form().View().SurfacePassCount();
  const int x0 = State().MetaFileOffsetX;
  const int y0 = State().MetaFileOffsetY;
  // The move is measured from the press at (9000, 9000): 100 to the left and 50 up add 100 and 50
  // to the offsets.
  Sel().SelectionToolMove(8900, 8950, true);
  EXPECT_EQ(State().MetaFileOffsetX, x0 + 100);
  EXPECT_EQ(State().MetaFileOffsetY, y0 + 50);
  EXPECT_EQ(Form().View().SurfacePassCount(), passes);  // not while another program is active
  active = true;
  // The same point adds another 100, because each move is measured against the pressed point and
  // not against the cursor's last position. With the application active the surface is now drawn
  // again.
  Sel().SelectionToolMove(8900, 8950, true);
  EXPECT_EQ(State().MetaFileOffsetX, x0 + 200);
  EXPECT_GT(Form().View().SurfacePassCount(), passes);
  Sel().SelectionToolLeftRelease(9000, 9000);
  EXPECT_EQ(State().DragStatus, 0);
  EXPECT_FALSE(Net().GetNode(1).Selected);
}

TEST_F(SelectionTest, DeleteAndBothAdjustCommandsActOnThePickedItems) {
  Start();
  ThreeInABox();
  Action("ToolButtonSelection2")->trigger();
  Net().GetPipe(3).Selected = true;  // as picked
  Net().GetNode(4).Selected = true;
  // One accepting answer for each of the two adjust commands.
  StubPorts().ConfigForm.Answers = {true, true};
  TStubConfigForm& config = StubPorts().ConfigForm;
  // Stands in for the edits a user would make in the dialog. The latest recorded call tells which
  // command opened it: text starting with "openForm 2 " is for pipes, otherwise nodes are
  // adjusted.
  config.WriteBack = [this, &config](const TConfigOptions&, const TNetwork&) {
    TNetwork& network = Net();
    const bool pipes = config.Calls.back().rfind("openForm 2 ", 0) == 0;
    for (int id = 1; id <= 3; ++id)
      if (pipes && network.GetPipe(id).Selected) network.GetPipe(id).Length_m = 99;
    if (!pipes && network.GetNode(4).Selected) network.GetNode(4).Elevation_m = 7;
  };
  // Afterwards the picked items stay picked.
  prompt_.ExpectContaining(kConfirmation, "Leave items selected and return to individual item selection mode.",
                           TModalResult::mrYes);
  Action("ToolButtonAdjustPipes")->trigger();
  prompt_.ExpectContaining(kConfirmation, "Leave items selected and return to individual item selection mode.",
                           TModalResult::mrYes);
  Action("ToolButtonAdjustNodes")->trigger();
  EXPECT_EQ(St().SelectionStatus, 9);
  EXPECT_EQ(StubPorts().ConfigForm.Calls, (std::vector<std::string>{"openForm 2 0 1", "openForm 3 0 1"}));
  EXPECT_EQ(Net().GetPipe(3).Length_m, 99);
  // Pipe 2 was not picked and keeps the length of 10 it was built with.
  EXPECT_EQ(Net().GetPipe(2).Length_m, 10);
  EXPECT_EQ(Net().GetNode(4).Elevation_m, 7);

  prompt_.Expect(kConfirmation,
                 "Are you sure you wish to delete the selected Items?\r\rAny pipes that connect to selected nodes will "
                 "also be deleted.\r\rYou will not be able to undo this action.",
                 TModalResult::mrYes);
  Action("Delete1")->trigger();
  EXPECT_EQ(Snapshot(), "N1 A 4000,4000\nN2 B 4400,4000\nN3 C 4400,4400\nP1 P1 1>2 z1\nP2 P2 2>3 z1\n");
  EXPECT_EQ(St().SelectionStatus, 0);
}

// ---- Fluid-zone box and the style menu ----

TEST_F(SelectionTest, TheFluidZoneBoxPutsTheOpenPipesInTheCurrentZoneAndReturnsToShowInfo) {
  Start();
  TNetworkBuilder build(Net());
  build.SetFluid(2, SelectionLightOil());
  build.Joint(4000, 4000);
  build.Joint(4400, 4000);
  build.Joint(4400, 4400);
  build.Joint(4000, 4400);
  build.Joint(8000, 8000);
  build.Pipe(1, 2);
  build.Pipe(2, 3);
  build.Pipe(3, 4);
  // Lies wholly inside the box but is closed, so it keeps zone 1. The pipe after it is open but
  // ends at (8000, 8000), outside the box, and keeps zone 1 too.
  build.ClosedPipe(4, 1);
  build.Pipe(4, 5);
  Net().CurrentFluidZone = 2;
  // The current tool is held both here and in the network states, so a test that does not use the
  // tool button sets both.
  State().CurrentDrawingObject = TDrawingObjectEnum::DrawingFluidZone;
  St().DrawingObject = TDrawingObjectEnum::DrawingFluidZone;
  Sel().FluidZoneToolLeftPress(4500, 4500);
  Sel().FluidZoneToolMove(4200, 4200, true);
  Sel().FluidZoneToolMove(3900, 3900, true);
  Sel().FluidZoneToolLeftRelease(3900, 3900);
  EXPECT_EQ(Net().GetPipe(1).FluidZoneIndex, 2);
  EXPECT_EQ(Net().GetPipe(2).FluidZoneIndex, 2);
  EXPECT_EQ(Net().GetPipe(3).FluidZoneIndex, 2);
  EXPECT_EQ(Net().GetPipe(4).FluidZoneIndex, 1);
  EXPECT_EQ(Net().GetPipe(5).FluidZoneIndex, 1);
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingStandardCursor);
  EXPECT_EQ(St().SelectionStatus, 0);
  // The box is cleared along with the status, so nothing of it is left for the next tool.
  EXPECT_EQ(St().SelectionEndX, 0);
}

TEST_F(SelectionTest, TheStyleMenuShowsOnlyOnTheIsometricGrid) {
  Start();
  auto* menu = Find<QFrame>("PanelSelectionStyleMenu");
  EnterSelection();
  EXPECT_FALSE(menu->isVisible());
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingSelection);
  // The selection button is off in selection mode: a right press ends it.
  Sel().SelectionToolRightPress();
  Net().ConfigOptions.IsometricDrawingMode = true;
  EnterSelection();
  EXPECT_TRUE(menu->isVisible());
  Find<QToolButton>("SpeedButtonSelectionStyleIsometric")->click();
  EXPECT_TRUE(Net().IsometricSelection);
  Sel().SelectionToolLeftPress(4000, 4000);
  // The style is chosen before drawing: the press that starts the box hides the menu.
  EXPECT_FALSE(menu->isVisible());
}

}  // namespace
}  // namespace corvane::testing
