/*
 * Drives the network window with simulated mouse and key events and checks what the drawing tools
 * leave in the network model, the undo log, the prompts and the view's pixels. Tests name drawing
 * coordinates, and the shared fixture turns them into pixels before it sends an event. A network
 * is drawn by clicks, or put into the model with TNetworkBuilder where only a later step matters.
 * Messages and dialog answers are queued before the event that brings them up. The parameterised
 * classes run one body over a table of limits, and the last group writes a defaults file before
 * the window starts.
 */
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engineering/file_io.h"
#include "form_fixture.h"
#include "items/pipe_set.h"
#include "mainwindow/calculate_controller.h"
#include "mainwindow/core/undo_replay.h"
#include "mainwindow/drawing_tools.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/edit_controller.h"
#include "mainwindow/item_placement.h"
#include "mainwindow/panels_controller.h"
#include "mainwindow/property_panels.h"
#include "mainwindow/view_controller.h"
#include "network/calculate_command.h"
#include "network/config_option_sections.h"
#include "network/item_value_checks.h"
#include "network/system_file_writer.h"
#include "pipe_item_bytes.h"
#include "pump_test_data.h"
#include "support/network_builder.h"
#include "support/stub_dialog_ports.h"
#include "widgets/right_edit.h"

namespace corvane::testing {
namespace {

// At 100 % a pixel is the drawing coordinate less this offset, so drawing point (10200, 5200) is
// pixel (200, 200). Both offsets are multiples of the grid step of 40 (10000 = 250 x 40, 5000 =
// 125 x 40), which puts grid points on pixels that are multiples of 40 too.
constexpr int kOffsetX = 10000;
constexpr int kOffsetY = 5000;

// The drawing tests start the window with the view at 100 % and the
// drawing point (10000, 5000) at the top-left pixel of the view.
class DrawingTest : public FormTest {
 protected:
  // Starts the window, then replaces two hooks of the edit controller: the application counts as
  // active whatever the desktop says, and the pick menu is answered here instead of waiting for a
  // user. A test that expects a message during start-up has to queue it before calling this.
  void StartDrawing() {
    Start();
    Form().Edit().IsApplicationActive = [] { return true; };
    // The hook reads pick_ when the menu is asked for, so a test can set the name long after
    // StartDrawing. An empty pick_ stands for a menu dismissed without a choice. A name the menu
    // does not hold triggers nothing, but the menu is counted all the same.
    Form().Edit().ExecPickMenu = [this](QMenu& menu) {
      menusShown_ += 1;
      if (!pick_.empty())
        if (auto* action = menu.findChild<QAction*>(QString::fromStdString(pick_))) action->trigger();
    };
    SetView(1.0, kOffsetX, kOffsetY);
  }
  // The state is written before the redraw, and Pixel maps from the same three values, so picture
  // and clicks agree afterwards.
  void SetView(double scale, int x, int y) {
    State().MetaFileScale = scale;
    State().MetaFileOffsetX = x;
    State().MetaFileOffsetY = y;
    Form().View().DrawNetworkImageFromMetaFileAutomatic(x, y);
  }
  TNetwork& Net() { return *State().CurrentNetwork; }
  TNetworkStates& States() { return State().CurrentNetworkStates; }
  TActionLog& Log() { return *State().ActionLog; }
  QWidget* Viewport() { return Find<TDrawingView>("NetworkImage")->viewport(); }
  // The pixel of a drawing point, by the window's own mapping.
  QPoint Pixel(int x, int y) {
    // Reads offset and scale at each call, so the mapping stays right after a pan or a SetView. A
    // pixel kept from before a pan belongs to another drawing point afterwards.
    return QPoint(PixelFromDrawing(State().MetaFileOffsetX, State().MetaFileScale, x),
                  PixelFromDrawing(State().MetaFileOffsetY, State().MetaFileScale, y));
  }
  // Clicks the real toolbar button, so the button's own handling runs as it does for a user. If
  // the button is missing, the ASSERT leaves only this helper: the failure is recorded and the
  // calling test goes on.
  void Tool(const char* name) {
    auto* button = Find<QToolButton>(name);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // A press and a release at one pixel. Coordinates off a grid point are sent as they are; whether
  // they still count as that grid point is for the window to decide.
  void Click(int x, int y) { QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Pixel(x, y)); }
  void RightClick(int x, int y) { QTest::mouseClick(Viewport(), Qt::RightButton, {}, Pixel(x, y)); }
  void DoubleClick(int x, int y) { QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, Pixel(x, y)); }
  // Passes through the midpoint, so the window gets two motions between press and release. Each
  // step asks Pixel afresh: if a motion pans the view, the next step is mapped with the offset as
  // it then is.
  void Drag(int x1, int y1, int x2, int y2) {
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, Pixel(x1, y1));
    QTest::mouseMove(Viewport(), Pixel((x1 + x2) / 2, (y1 + y2) / 2));
    QTest::mouseMove(Viewport(), Pixel(x2, y2));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, Pixel(x2, y2));
  }
  // A motion without a button, as the hover sees it.
  void Hover(QPoint pixel) {
    // The event is sent straight to the viewport with no button in either button argument, so the
    // handler cannot take the motion for a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(pixel), Viewport()->mapToGlobal(QPointF(pixel)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
  }
  // Gives the id of the node at the point, or 0 when there is none, which is why tests check for
  // more than 0 before they use the id.
  int NodeAt(int x, int y) { return Net().ExistsNodeWithSamePosition(x, y, 0); }
  // Queues the answer No to the reminder that comes with the first pipe. Call it before the clicks
  // that draw that pipe, and leave it out where FirstPipeReminder is switched off.
  void ExpectFirstPipeReminder() { prompt_.ExpectContaining(kConfirmation, "First Pipe Reminder", TModalResult::mrNo); }
  // A pipe drawn with the pipe tool from (10200, 5200) to (10440, 5200): its
  // two joints and the pipe, or zeros when it was not drawn.
  std::tuple<int, int, int> DrawOnePipe() {
    // The right click ends the chain, so no loose start is left behind. Link 1 is taken to be the
    // drawn pipe, which is why exactly one open pipe must exist afterwards: the helper suits a
    // network without open pipes. The zeros it gives otherwise are caught by the callers'
    // ASSERT_GT.
    Tool("ToolButtonPipeAdd1");
    ExpectFirstPipeReminder();
    Click(10200, 5200);
    Click(10440, 5200);
    RightClick(10600, 5400);
    const int first = NodeAt(10200, 5200);
    const int second = NodeAt(10440, 5200);
    if (first <= 0 || second <= 0 || Net().pNodeLinksCount() != 1) return {0, 0, 0};
    return {first, second, Net().GetNodeLink(1).PipeId};
  }

  // Object name of the pick menu action to trigger; empty means that the menu is dismissed.
  std::string pick_;
  // Counts each time the pick menu is asked for, whether or not an action was chosen.
  int menusShown_ = 0;
};

// The history ends with five groups: the tank, two pipes each with its new joint, the end pressure
// and the split. The pump and the three drags come later than the split, yet the first replay
// takes back the split, so they add no group of their own.
TEST_F(DrawingTest, ANetworkDrawnByClicksIsTakenBackOneActionAtATime) {
  StartDrawing();
  Net().ConfigOptions.RubberBanding = true;
  // A tank.
  Tool("ToolButtonTank1");
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingSupply);
  Click(10200, 5200);
  const int tank = NodeAt(10200, 5200);
  ASSERT_EQ(tank, 1);
  EXPECT_EQ(Net().GetNode(tank).NodeType, TNodeType::Tank);
  EXPECT_EQ(Net().GetNode(tank).Name, "N1");
  // A chain tank -> empty grid point -> empty grid point, a click 5 units off
  // the grid point taking the grid point.
  Tool("ToolButtonPipeAdd1");
  ExpectFirstPipeReminder();
  Click(10200, 5200);
  // NodeIdClick1 holds the node the next pipe will start from. The first click takes the tank that
  // stands there instead of making a joint.
  EXPECT_EQ(States().NodeIdClick1, tank);
  Click(10445, 5195);
  const int j2 = NodeAt(10440, 5200);
  ASSERT_GT(j2, 0);
  Click(10680, 5200);
  const int j3 = NodeAt(10680, 5200);
  ASSERT_GT(j3, 0);
  RightClick(10800, 5400);
  EXPECT_FALSE(States().RubberBand);
  ASSERT_EQ(Net().pNodeLinksCount(), 2);
  EXPECT_EQ(Net().GetNode(j3).Name, "N" + std::to_string(j3));
  const TNodeLink first = Net().GetNodeLink(1);
  EXPECT_EQ(first.FromNodeId, tank);
  EXPECT_EQ(first.ToNodeId, j2);
  EXPECT_EQ(Net().GetPipe(first.PipeId).Name, "P" + std::to_string(first.PipeId));
  // The last joint becomes an end pressure.
  Tool("ToolButtonDemandPressure");
  prompt_.Expect(kConfirmation, "Do you wish to change the type of the node to an end demand pressure?\r",
                 TModalResult::mrYes);
  Click(10680, 5200);
  EXPECT_EQ(Net().GetNode(j3).NodeType, TNodeType::EndPressure);
  EXPECT_EQ(Net().GetNode(j3).NodeImageIndex, 5);
  // The first pipe is split by a joint at its middle.
  const double length = Net().GetPipe(first.PipeId).Length_m;
  // The length is read before the joint is placed, because the split removes the pipe and adds two
  // new ones, after which the old id is no longer a way to the original length.
  Tool("ToolButtonJoint1");
  prompt_.ExpectContaining(kConfirmation, "Do you wish to add the node and split the pipe?", TModalResult::mrYes);
  Click(10320, 5200);
  const int j4 = NodeAt(10320, 5200);
  ASSERT_GT(j4, 0);
  EXPECT_EQ(Net().pNodeLinksCount(), 3);
  EXPECT_TRUE(Net().ExistsPipeLink(tank, j4));
  EXPECT_TRUE(Net().ExistsPipeLink(j4, j2));
  EXPECT_FALSE(Net().ExistsPipeLink(tank, j2));
  // The joint at 10320 is half-way between 10200 and 10440, so the two links that touch it carry
  // half the length each. The third link, j2 to j3, is passed over.
  for (int i = 1; i <= 3; ++i) {
    const TNodeLink link = Net().GetNodeLink(i);
    if (link.ToNodeId == j4 || link.FromNodeId == j4) {
      EXPECT_DOUBLE_EQ(Net().GetPipe(link.PipeId).Length_m, length / 2);
    }
  }
  // A pump on the pipe j2 -> j3; the pump dialog's OK.
  Tool("ToolButtonPumpAdd1");
  prompt_.ExpectContaining(kConfirmation, "Do you want to enter the pump data now?", TModalResult::mrYes);
  // The stub dialog answers OK and, with CopyFixture set, hands over the five-point pump as if a
  // user had entered it. The click that opens it lies 3 units off the pipe and is still taken as
  // on it.
  StubPorts().PumpDataForm.FixturePump = MakeFivePointPump();
  StubPorts().PumpDataForm.CopyFixture = true;
  StubPorts().PumpDataForm.Answers = {true};
  Click(10560, 5203);
  // After the split the pipe is looked up by its start node and not by its place in the list: the
  // link j2 to j3 is the one that begins at j2.
  int pumped = 0;
  for (int i = 1; i <= Net().pNodeLinksCount(); ++i)
    if (Net().GetNodeLink(i).FromNodeId == j2) pumped = Net().GetNodeLink(i).PipeId;
  ASSERT_GT(pumped, 0);
  EXPECT_EQ(Net().GetPipe(pumped).PumpCount, 1);
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingStandardCursor);
  // Move a node, a pipe label and a node label.
  Tool("ToolButtonDragNode");
  // The drop at (10443, 5318) is brought to the nearest grid point: 10440 is 261 x 40 and 5320 is
  // 133 x 40.
  Drag(10440, 5200, 10443, 5318);
  EXPECT_EQ(Net().GetNode(j2).x, 10440);
  EXPECT_EQ(Net().GetNode(j2).y, 5320);
  Form().View().RefreshScreen(true);  // the pass records the label places
  const TPipe& labelled = Net().GetPipe(pumped);
  // The label's place is copied out before the drag. The name labelled is a reference into the
  // network, so its fields can change while the label moves.
  const int lx = labelled.labelx;
  const int ly = labelled.labely;
  const double before = labelled.labelPositionPercentageAlongPipe;
  Drag(lx, ly, lx + 60, ly - 30);
  EXPECT_NE(Net().GetPipe(pumped).labelPositionPercentageAlongPipe, before);
  const TNode& moved = Net().GetNode(tank);
  const int nx = moved.x + moved.labelRelativex;
  const int ny = moved.y + moved.labelRelativey;
  Drag(nx, ny, nx - 20, ny + 10);
  // A node label's place is stored relative to its node, so the drop at nx - 20 becomes nx - 20 -
  // 10200 for the tank at x = 10200. The shift of 20 is kept as it is although the grid step is
  // 40.
  EXPECT_EQ(Net().GetNode(tank).labelRelativex, nx - 20 - 10200);

  // Undo: split, then end pressure, then the two pipes, then the tank.
  ASSERT_TRUE(ReplayOneGroup(Net(), Log(), TReplayDirection::Undo));
  EXPECT_EQ(Net().GetNodeCount(), 3);
  EXPECT_TRUE(Net().ExistsPipeLink(tank, j2));
  EXPECT_EQ(Net().pNodeLinksCount(), 2);
  ASSERT_TRUE(ReplayOneGroup(Net(), Log(), TReplayDirection::Undo));
  EXPECT_EQ(Net().GetNode(j3).NodeType, TNodeType::Joint);
  EXPECT_EQ(Net().GetNode(j3).NodeImageIndex, 0);
  EXPECT_EQ(Net().GetNodeCount(), 3);
  ASSERT_TRUE(ReplayOneGroup(Net(), Log(), TReplayDirection::Undo));
  // Undoing a pipe takes along the joint that its click made: three nodes and two pipes become two
  // and one, and the next replay leaves the tank alone.
  EXPECT_EQ(Net().GetNodeCount(), 2);
  EXPECT_EQ(Net().pNodeLinksCount(), 1);
  ASSERT_TRUE(ReplayOneGroup(Net(), Log(), TReplayDirection::Undo));
  EXPECT_EQ(Net().GetNodeCount(), 1);
  EXPECT_EQ(Net().pNodeLinksCount(), 0);
  ASSERT_TRUE(ReplayOneGroup(Net(), Log(), TReplayDirection::Undo));
  EXPECT_EQ(Net().GetNodeCount(), 0);
  // With the history used up the replay returns false, which is how a caller learns that there was
  // nothing to take back.
  EXPECT_FALSE(ReplayOneGroup(Net(), Log(), TReplayDirection::Undo));
}

// Undo takes back what was drawn as it stands, edits included: Redo brings
// the joints and the pipe back with the values typed into the panels and
// given in the demand dialog after they were drawn, not as first drawn.
TEST_F(DrawingTest, RedoBringsBackDrawnItemsWithTheirEdits) {
  StartDrawing();
  // The fields read typed text in the units chosen here, so the test fixes them: 100 is 100 m, and
  // 150 is 150 mm, stored as 0.15 m.
  Net().ConfigOptions.UnitOfLength = TUnit::unt_m;
  Net().ConfigOptions.UnitOfDiameter = TUnit::unt_mm;
  Net().ConfigOptions.UnitOfElevation = TUnit::unt_m;
  const auto [first, second, pipe] = DrawOnePipe();
  ASSERT_GT(pipe, 0);
  const double drawnLength = Net().GetPipe(pipe).Length_m;
  // Guards the test itself: if a new pipe were already 100 m long, the check after Redo would pass
  // without the edit having been kept.
  ASSERT_NE(drawnLength, 100.0);

  TPanelsController& panels = Form().Panels();
  TPropertyPanels& w = panels.Widgets();
  // Selecting the old text makes the keys replace it, and Tab moves the focus on, at which the
  // field takes the new value into the model.
  const auto type = [](TRightEdit* field, const char* text) {
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
  };
  // The pipe shown in the panel and the pipe marked as selected have to be the same one while its
  // fields are edited. The selection is taken back before the nodes get their turn.
  States().CurrentPipeIdSelected = pipe;
  panels.UpdatePanelsPipe(pipe, true);
  type(w.RightEditPipeLength, "100");
  type(w.RightEditPipeDiameter, "150");
  ASSERT_EQ(Net().GetPipe(pipe).Length_m, 100.0);
  ASSERT_NEAR(Net().GetPipe(pipe).InnerDiameter_m, 0.15, 1e-15);
  States().CurrentPipeIdSelected = 0;
  // The loop ends with the second joint selected, so the demand button pressed after it belongs to
  // that joint: the outflow of 0.004 m3/s lands there and not on the first.
  for (const auto& [node, elevation] : {std::pair{first, "7.5"}, std::pair{second, "12.25"}}) {
    States().CurrentNodeIdSelected = node;
    panels.UpdatePanelsNode(node, true);
    type(w.RightEditJointElevation, elevation);
  }
  StubPorts().DemandsForm.Answers = {true};
  StubPorts().DemandsForm.OutFlow = 0.004;
  QTest::mouseClick(w.BitBtnDemandOutFlow, Qt::LeftButton);
  ASSERT_EQ(Net().GetNode(second).JointDischarge_m3s, 0.004);
  ASSERT_EQ(Net().GetNode(first).Elevation_m, 7.5);
  ASSERT_EQ(Net().GetNode(second).Elevation_m, 12.25);

  // The drawing recorded two groups, the first joint and then the pipe with its second joint. The
  // typed values and the demand made none, so the first Undo removes the pipe at once and leaves
  // one node.
  Action("Undo1")->trigger();
  EXPECT_EQ(Net().GetPipeCount(), 0);
  EXPECT_EQ(Net().GetNodeCount(), 1);
  Action("Undo1")->trigger();
  EXPECT_EQ(Net().GetNodeCount(), 0);
  Action("Redo1")->trigger();
  Action("Redo1")->trigger();
  ASSERT_EQ(Net().pNodeLinksCount(), 1);
  // Nodes and pipe are found again through the link, so these checks hold whatever ids Redo gives
  // out.
  const TNodeLink link = Net().GetNodeLink(1);
  EXPECT_EQ(Net().GetNode(link.FromNodeId).Elevation_m, 7.5);
  EXPECT_EQ(Net().GetNode(link.ToNodeId).Elevation_m, 12.25);
  EXPECT_EQ(Net().GetNode(link.ToNodeId).JointDischarge_m3s, 0.004);
  EXPECT_EQ(Net().GetPipe(link.PipeId).Length_m, 100.0);
  EXPECT_NEAR(Net().GetPipe(link.PipeId).InnerDiameter_m, 0.15, 1e-15);

  // Undo and Redo once more give the same again.
  Action("Undo1")->trigger();
  EXPECT_EQ(Net().GetPipeCount(), 0);
  // The second round is a case of its own: the first Undo took its values from items edited by
  // hand, this one takes them from items that Redo had put back.
  Action("Redo1")->trigger();
  ASSERT_EQ(Net().pNodeLinksCount(), 1);
  EXPECT_EQ(Net().GetPipe(Net().GetNodeLink(1).PipeId).Length_m, 100.0);
  EXPECT_EQ(Net().GetNode(Net().GetNodeLink(1).ToNodeId).JointDischarge_m3s, 0.004);
}

// A pipe reversed and closed after it was drawn comes back reversed and
// closed.
TEST_F(DrawingTest, RedoBringsBackADrawnPipeReversedAndClosedAsItWas) {
  StartDrawing();
  const auto [first, second, pipe] = DrawOnePipe();
  ASSERT_GT(pipe, 0);
  // Reversing swaps the ends of the link, and closing moves it from the open list to the closed
  // one. Neither adds to the history here, so the first Undo goes straight to the drawn pipe.
  Net().ReversePipeLink(pipe);
  Net().RemoveNodeLinkAddClosedPipeLink(pipe);
  ASSERT_TRUE(Net().IsPipeClosed(pipe));
  Action("Undo1")->trigger();
  EXPECT_EQ(Net().GetPipeCount(), 0);
  Action("Redo1")->trigger();
  ASSERT_EQ(Net().pNodeLinksClosedPipeCount(), 1);
  EXPECT_EQ(Net().pNodeLinksCount(), 0);
  // Drawn from first to second, the pipe has to come back in the closed list running from second
  // to first, with the open list empty.
  const TNodeLink link = Net().GetNodeLinkClosedPipe(1);
  EXPECT_EQ(link.FromNodeId, second);
  EXPECT_EQ(link.ToNodeId, first);
}

// A press that edits the network has to bring a fresh pass over the drawing. The count need only
// grow, so the test does not depend on how many passes one press takes.
TEST_F(DrawingTest, ScreensAfterEveryPressShowTheNetwork) {
  StartDrawing();
  const int passes = Form().View().SurfacePassCount();
  Tool("ToolButtonJoint1");
  Click(10400, 5400);
  EXPECT_GT(Form().View().SurfacePassCount(), passes);
  EXPECT_EQ(Net().GetNodeCount(), 1);
}

// Drawn by clicks, given its data through the model and solved by the
// Calculate command's model part: results mode colours the pipes.
TEST_F(DrawingTest, ANetworkDrawnByClicksSolvesAndShowsItsResults) {
  StartDrawing();
  // With the reminder off no message is queued for the first pipe. Rubber banding carries the
  // chain on from the second joint, so three clicks give two pipes.
  Net().ConfigOptions.FirstPipeReminder = false;
  Net().ConfigOptions.RubberBanding = true;
  Tool("ToolButtonTank1");
  Click(10200, 5200);
  Tool("ToolButtonPipeAdd1");
  Click(10200, 5200);
  Click(10440, 5200);
  Click(10680, 5200);
  RightClick(10900, 5400);
  Tool("ToolButtonDemandPressure");
  prompt_.Expect(kConfirmation, "Do you wish to change the type of the node to an end demand pressure?\r",
                 TModalResult::mrYes);
  Click(10680, 5200);
  const int tank = NodeAt(10200, 5200);
  const int end = NodeAt(10680, 5200);
  ASSERT_GT(tank, 0);
  ASSERT_EQ(Net().GetNode(end).NodeType, TNodeType::EndPressure);
  // 3 bar g at the tank against 1 bar g at the end drives the flow the way the pipes were drawn.
  // That is why the flows below must be greater than 0 and not merely different from it.
  Net().GetNode(tank).Surface_Pressure_Bar_g = 3;
  Net().GetNode(end).Surface_Pressure_Bar_g = 1;
  // Length, bore and roughness are set on both pipes, so the solution does not hang on the values
  // of the default pipe.
  for (int i = 1; i <= Net().pNodeLinksCount(); ++i) {
    TPipe& pipe = Net().GetPipe(Net().GetNodeLink(i).PipeId);
    pipe.Length_m = 100;
    pipe.InnerDiameter_m = 0.1;
    pipe.InnerRoughness_m = 4.6e-5;
  }
  // The command is called directly, with the test's own prompt and logs. It solves the model only;
  // turning the window to results mode and redrawing it are separate steps afterwards, and the
  // colours are looked up once those are done.
  TProgramTables tables;
  TRecordingLog log;
  TRecordingLog privateLog;
  TCalculateOptions options;
  options.ChecksAndCorrections = false;
  const TCalculateResult result = RunCalculateCommand(Net(), tables, prompt_, log, privateLog, nullptr, options);
  ASSERT_EQ(result.Outcome, TCalculateOutcome::Solved);
  Form().Calculate().SetResultsMode();
  Form().View().RefreshScreen(true);
  for (int i = 1; i <= Net().pNodeLinksCount(); ++i)
    EXPECT_GT(Net().GetPipe(Net().GetNodeLink(i).PipeId).FlowUncompressed_m3s, 0);
  // The first pipe's line, half-way, in the colour of its result.
  const int first = Net().GetNodeLink(1).PipeId;
  // The colour keeps red in its lowest byte, green in the next and blue in the third, hence the
  // shifts of 0, 8 and 16 when it is compared with a pixel.
  const TColor expected = Net().GetColorFromItemMinMaxValues(Net().GetResultsColorPipeItemValue(first));
  const QImage shot = Viewport()->grab().toImage();
  const QPoint mid = Pixel(10320, 5200);
  bool found = false;
  // Rounding and line width can put the line slightly off the computed row, so five rows, from 2
  // above to 2 below, are searched for the exact colour.
  for (int dy = -2; dy <= 2 && !found; ++dy) {
    const QColor c = shot.pixelColor(mid.x(), mid.y() + dy);
    found = c.red() == int(expected & 0xFF) && c.green() == int((expected >> 8) & 0xFF) &&
            c.blue() == int((expected >> 16) & 0xFF);
  }
  EXPECT_TRUE(found) << std::hex << expected;
}

// ---- Refusals ----

TEST_F(DrawingTest, APipeThroughANodeIsRefused) {
  StartDrawing();
  // The second joint stands at 10400, half-way along the line from 10200 to the click at 10600.
  // The clicked point is empty, so the count of two nodes at the end also shows that the refused
  // press left no joint there.
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  build.Joint(10400, 5200);
  Tool("ToolButtonPipeAdd1");
  Click(10200, 5200);
  EXPECT_EQ(States().NodeIdClick1, a);
  prompt_.Expect(kInformation,
                 "Pipe cannot be added. \r\rThe pipe would pass through other nodes on the drawing and then some nodes "
                 "would appear to be connected when they were not.\r\rThis is not allowed so as to avoid "
                 "confusion.\r\rIn order to create a flow between the chosen points, first add a separate joint "
                 "elsewhere and then connect the nodes via the joint.");
  Click(10600, 5200);
  EXPECT_EQ(Net().GetNodeCount(), 2);
  EXPECT_EQ(Net().pNodeLinksCount(), 0);
}

// Two sides of one rule. The end pressure already has its pipe from the first joint, so a second
// pipe into it is refused; then a press on it as the start of a pipe is refused as well, and no
// chain begins.
TEST_F(DrawingTest, EndPressuresTakeOnePipeInAndNoneOut) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  const int b = build.Joint(10200, 5400);
  const int e = build.EndPressure(10400, 5200);
  build.Pipe(a, e);
  Tool("ToolButtonPipeAdd1");
  Click(10200, 5400);
  EXPECT_EQ(States().NodeIdClick1, b);
  prompt_.Expect(kInformation,
                 "Pipe cannot be added. \r\rCannot connect more than one pipe to a End Pressure Demand node.");
  Click(10400, 5200);
  EXPECT_EQ(Net().pNodeLinksCount(), 1);
  // Ends the chain that still starts at b. Without this the next press on the end pressure would
  // once more be the second click of a pipe and not the first.
  RightClick(10000, 5000);
  prompt_.Expect(kInformation,
                 "Demand pressure nodes cannot have any out flow pipes. \rIf you wish to draw a pipe from this node "
                 "then you will first need to change the node type to either a Joint or a tank.");
  Click(10400, 5200);
  EXPECT_EQ(States().NodeIdClick1, 0);
  EXPECT_FALSE(States().RubberBand);
}

// The direction of the pipe matters: it runs from a to b, so its PRV feeds b, the joint that is
// clicked. After the refusal that node is still a joint.
TEST_F(DrawingTest, ATankOnAJointFedThroughAPrvIsRefused) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  const int b = build.Joint(10400, 5200);
  const int pipe = build.Pipe(a, b);
  Net().GetPipe(pipe).FlowControlCount = 1;
  Net().GetPipe(pipe).FlowControl.ControlType = TControlType::PRV;
  Tool("ToolButtonTank1");
  prompt_.Expect(kInformation,
                 "Node cannot be changed to a tank. \r\rAt least one pipe coming in to the node contains a PRV, which "
                 "is not allowed.");
  Click(10400, 5200);
  EXPECT_EQ(Net().GetNode(b).NodeType, TNodeType::Joint);
}

struct TSpacingCase {
  // Added to both x and y, so the tank at (10400, 5400) is about 57 units away for 40 and about
  // 113 for 80.
  int Dx;
  bool Refused;
};
class TankSpacing : public DrawingTest, public ::testing::WithParamInterface<TSpacingCase> {};

// Both clicks fall on grid points, so the grid has no part in the refusal. What turns the nearer
// one away is the space kept round a node drawn at 1.5 times its size; after a refusal the first
// tank is the only node.
TEST_P(TankSpacing, ASecondTankKeepsClearOfAScaledUpNode) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int big = build.Tank(10400, 5400);
  Net().GetNode(big).NodeScale = 1.5;
  Tool("ToolButtonTank1");
  if (GetParam().Refused)
    prompt_.Expect(kInformation, "Node cannot be added at a position too close to another scaled up node.\r\r");
  Click(10400 + GetParam().Dx, 5400 + GetParam().Dx);
  EXPECT_EQ(Net().GetNodeCount(), GetParam().Refused ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, TankSpacing, ::testing::Values(TSpacingCase{40, true}, TSpacingCase{80, false}));

// The open pipe along y = 5400 and the closed one along x = 10400 cross exactly at the clicked
// point. The crossing counts although one pipe is closed, and the four pipe ends remain the only
// nodes.
TEST_F(DrawingTest, AJointWhereAnOpenPipeCrossesAClosedPipeIsRefused) {
  StartDrawing();
  TNetworkBuilder build(Net());
  build.Pipe(build.Joint(10200, 5400), build.Joint(10600, 5400));
  build.ClosedPipe(build.Joint(10400, 5200), build.Joint(10400, 5600));
  Tool("ToolButtonJoint1");
  prompt_.Expect(kInformation,
                 "A Node cannot be added at a point where pipes cross. \r\rIf you wish to connect the pipes at this "
                 "point then remove the existing pipes, add a joint node at this point, and then re-draw the pipes to "
                 "the node.");
  Click(10400, 5400);
  EXPECT_EQ(Net().GetNodeCount(), 4);
}

TEST_F(DrawingTest, AValveIsNotMovedInResultsModeAndTheHeldButtonPans) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int pipe = build.Pipe(build.Joint(10200, 5200), build.Joint(10600, 5200));
  TPipe& p = Net().GetPipe(pipe);
  p.FlowControlCount = 1;
  // The valve's place on the drawing is given by hand, half-way along the pipe, so that the press
  // below lands on it.
  p.FlowControlx = 10400;
  p.FlowControly = 5200;
  p.FlowControlPositionPercentageAlongPipe = 50;
  State().ResultsMode = true;
  Form().Edit().ChooseTool(TDrawingObjectEnum::DrawingDragNode);
  prompt_.Expect(kInformation, "Control valves cannot be moved when in results mode.");
  QTest::mousePress(Viewport(), Qt::LeftButton, {}, Pixel(10400, 5200));
  // The state is checked while the button is still held: the press on the valve brings the message
  // and then counts as the start of a pan.
  EXPECT_EQ(State().DragStatus, kDragPan);
  QTest::mouseMove(Viewport(), Pixel(10450, 5260));
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, Pixel(10450, 5260));
  // At 100 % the offset moves against the cursor: 50 to the right and 60 down take 50 from x and
  // 60 from y. The valve keeps its 50 %.
  EXPECT_EQ(State().MetaFileOffsetX, kOffsetX - 50);
  EXPECT_EQ(State().MetaFileOffsetY, kOffsetY - 60);
  EXPECT_DOUBLE_EQ(p.FlowControlPositionPercentageAlongPipe, 50);
}

// ---- Presses ----

struct TGridCase {
  // Distance in x from the grid point at 10400; y stays on the grid line.
  int Off;
  // True when the press adds a joint, false when it arms a drag that may become a pan.
  bool Added;
};
class JointOffGrid : public DrawingTest, public ::testing::WithParamInterface<TGridCase> {};

// The limit is tried on both sides of the grid point: 14 units off still takes it, 15 does not.
// Node count and drag state are checked between press and release, because it is the press that
// adds the joint or arms the drag.
TEST_P(JointOffGrid, FifteenUnitsOffArmsAPan) {
  StartDrawing();
  Tool("ToolButtonJoint1");
  QTest::mousePress(Viewport(), Qt::LeftButton, {}, Pixel(10400 + GetParam().Off, 5400));
  EXPECT_EQ(Net().GetNodeCount(), GetParam().Added ? 1 : 0);
  EXPECT_EQ(State().DragStatus, GetParam().Added ? kDragNone : kDragNodeOrPan);
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, Pixel(10400 + GetParam().Off, 5400));
  if (GetParam().Added) {
    EXPECT_EQ(NodeAt(10400, 5400), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, JointOffGrid,
                         ::testing::Values(TGridCase{14, true}, TGridCase{15, false}, TGridCase{-14, true},
                                           TGridCase{-15, false}));

// Four clicks give two separate pipes. The second click sets NodeIdClick1 back to 0, so the third
// one starts from a new joint and is not joined to the node at 10400. One unbroken chain over the
// same four points would have three pipes.
TEST_F(DrawingTest, WithoutRubberBandingEachPairOfClicksAddsOnePipe) {
  StartDrawing();
  Net().ConfigOptions.RubberBanding = false;
  Net().ConfigOptions.FirstPipeReminder = false;
  Tool("ToolButtonPipeAdd1");
  Click(10200, 5200);
  Click(10400, 5200);
  EXPECT_EQ(Net().pNodeLinksCount(), 1);
  EXPECT_EQ(States().NodeIdClick1, 0);
  Click(10600, 5200);  // a new chain starts with a new joint
  EXPECT_EQ(Net().pNodeLinksCount(), 1);
  Click(10600, 5400);
  EXPECT_EQ(Net().pNodeLinksCount(), 2);
  EXPECT_EQ(Net().GetNodeCount(), 4);
}

// The second press is 1 and 2 units off the joint and still counts as that node. Instead of a pipe
// from the node to itself, the chain ends and the node becomes the selected one.
TEST_F(DrawingTest, ClickingTheStartNodeAgainEndsTheChain) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  Tool("ToolButtonPipeAdd1");
  Click(10200, 5200);
  EXPECT_TRUE(States().RubberBand);
  Click(10201, 5202);
  EXPECT_FALSE(States().RubberBand);
  EXPECT_EQ(States().NodeIdClick1, 0);
  EXPECT_EQ(States().CurrentNodeIdSelected, a);
}

// The double click does two things at once: it changes to the pipe tool and takes the joint as the
// start of the pipe. The toolbar has to follow, since the tool was changed here without its button
// being pressed.
TEST_F(DrawingTest, ADoubleClickOnAJointWithShowInfoStartsAPipe) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  Form().Edit().ToolButtonCursorArrowClick();
  Click(10200, 5200);
  EXPECT_EQ(States().CurrentNodeIdSelected, a);
  DoubleClick(10200, 5200);
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingPipeAdd);
  EXPECT_EQ(States().NodeIdClick1, a);
  EXPECT_TRUE(States().RubberBand);
  EXPECT_TRUE(Find<QAction>("ToolButtonPipeAdd1")->isChecked());
}

// The two ways out of a placing tool arrive by different paths: the right press goes to the
// drawing, Escape to the window itself.
TEST_F(DrawingTest, ARightPressWithTheTankToolAndEscapeReturnToShowInfo) {
  StartDrawing();
  Tool("ToolButtonTank1");
  RightClick(10400, 5400);
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingStandardCursor);
  Tool("ToolButtonJoint1");
  QTest::keyClick(&Form(), Qt::Key_Escape);
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingStandardCursor);
}

// Sets a pump and a component so close together that one press finds both. The pick menu is then
// opened twice, once by a direct call and dismissed, once by a press with a choice made.
TEST_F(DrawingTest, ADismissedPickMenuClearsAllFourIds) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int pipe = build.Pipe(build.Joint(10200, 5200), build.Joint(10600, 5200));
  TPipe& p = Net().GetPipe(pipe);
  p.PumpCount = 1;
  p.Pump->x = 10400;
  p.Pump->y = 5200;
  p.ComponentPressureCount = 1;
  p.ComponentPressurex = 10402;
  p.ComponentPressurey = 5200;
  Form().Edit().ToolButtonCursorArrowClick();
  // The pass puts the pump at the pipe's start; the component goes beside it.
  const int pumpX = p.Pump->x;
  // The pipe is 400 units long, so dividing by 4 turns a distance from its start into a
  // percentage: 20 units would give 5. The drawing pass then works out the component's own x and y
  // from it.
  p.ComponentPressurePositionPercentageAlongPipe = (pumpX - 10200) / 4.0;
  Form().View().RefreshScreen(true);
  ASSERT_LT(std::abs(p.ComponentPressurex - pumpX), 10);
  // These ids name the pipe whose items lay under a press. With pick_ still empty the menu is
  // dismissed, and the ids have to be cleared, or a later step could act on items that were not
  // chosen.
  States().PumpPipeId = pipe;
  States().ComponentPressurePipeId = pipe;
  Form().Edit().OpenPipeItemsSelectPopupMenuIfNeeded();
  EXPECT_EQ(menusShown_, 1);
  EXPECT_EQ(States().PumpPipeId, 0);
  EXPECT_EQ(States().ComponentPressurePipeId, 0);
  EXPECT_EQ(States().FittingsPipeId, 0);
  EXPECT_EQ(States().FlowControlPipeId, 0);
  // Choosing "Show Pump" on a press over both opens the pump dialog.
  pick_ = "ShowPump1";
  // The dialog is cancelled, because the test needs to see only that it was opened, and for which
  // pipe.
  StubPorts().PumpDataForm.Answers = {false};
  Click(pumpX, p.Pump->y);  // selects the pipe and tests the items under it
  EXPECT_EQ(menusShown_, 2);
  ASSERT_FALSE(StubPorts().PumpDataForm.Calls.empty());
  EXPECT_EQ(StubPorts().PumpDataForm.Calls.back(), "OpenForm " + std::to_string(pipe) + " 0");
}

// A pump opened from the drawing shows its pipe's zone in the fluid list.
TEST_F(DrawingTest, APumpOpenedFromTheDrawingMakesItsZoneCurrent) {
  StartDrawing();
  TNetworkBuilder build(Net());
  // The zone count is raised before the second zone is named and used. The last argument of the
  // builder's pipe puts the pipe in that zone, while zone 1 stays the current one until the pump
  // is pressed.
  Net().FluidZonesCount = 2;
  Net().ZoneFluid(2).SetName("Glycol");
  const int pipe = build.Pipe(build.Joint(10200, 5200), build.Joint(10600, 5200), 10, 0.1, 4.6e-5, 2);
  TPipe& p = Net().GetPipe(pipe);
  p.PumpCount = 1;
  Form().Edit().ToolButtonCursorArrowClick();
  Form().View().RefreshScreen(true);
  ASSERT_EQ(Net().CurrentFluidZone, 1);
  StubPorts().PumpDataForm.Answers = {false};
  Click(p.Pump->x, p.Pump->y);
  ASSERT_FALSE(StubPorts().PumpDataForm.Calls.empty());
  EXPECT_EQ(Net().CurrentFluidZone, 2);
  // Zones are numbered from 1 and the rows of the box from 0, so zone 2 is row 1.
  EXPECT_EQ(Find<QComboBox>("ComboBoxFluidZone")->currentIndex(), 1);
  EXPECT_EQ(Find<QLineEdit>("EditFluid")->text().toStdString(), "Glycol");
}

// The press falls between two limits: 12 units off still takes the grid point, where up to 14 are
// allowed, but lies outside the node's own square of 10. The grid point turns out to be occupied
// by a node that was not pressed, so the chain ends and no pipe is added.
TEST_F(DrawingTest, APressOnAGridPointUnderANodeOutsideItsSquareEndsTheChain) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5400);
  build.Joint(10400, 5400);
  Tool("ToolButtonPipeAdd1");
  Click(10200, 5400);
  EXPECT_EQ(States().NodeIdClick1, a);
  const int current = Log().pActionIdCurrent();
  Click(10412, 5400);  // 12 units off the node: outside its square of 10
  EXPECT_EQ(States().NodeIdClick1, 0);
  EXPECT_FALSE(States().RubberBand);
  EXPECT_EQ(Net().pNodeLinksCount(), 0);
  // The group stays, empty.
  EXPECT_EQ(Log().pActionIdCurrent(), current + 1);
  // The newest entry is the separator that opened a group for the press; no action follows it.
  EXPECT_EQ(Log().GetAction(current + 1).Action, TActionType::ActionSeparator);
}

// Two presses on one spot do different things: the first selects the pipe, the second takes its
// to-end loose and begins a chain at its from-node. The old link is gone from that moment until
// the end is put down on another node.
TEST_F(DrawingTest, APressOnTheSelectedPipeMovesItsEndToAnotherNode) {
  StartDrawing();
  Net().ConfigOptions.RubberBanding = true;
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  const int b = build.Joint(10600, 5200);
  const int c = build.Joint(10600, 5600);
  const int pipe = build.Pipe(a, b, 123.0);
  Net().GetPipe(pipe).SetName("Main");
  build.Pipe(b, c);
  Tool("ToolButtonPipeAdd1");
  Click(10400, 5203);  // selects the pipe
  EXPECT_EQ(States().CurrentPipeIdSelected, pipe);
  Click(10400, 5203);  // the selected pipe: its to-end comes loose
  EXPECT_TRUE(States().MovingPipe);
  EXPECT_EQ(States().CurrentPipeIdSelected, -1);
  EXPECT_EQ(States().NodeIdClick1, a);
  EXPECT_FALSE(Net().ExistsPipeLink(a, b));
  Click(10600, 5600);
  ASSERT_TRUE(Net().ExistsPipeLink(a, c));
  EXPECT_FALSE(States().MovingPipe);
  // The moved pipe is reached through the selection, as its id may be a new one. Its length of 123
  // m is carried over, whatever the distance between the new ends, while its name is the standard
  // one for the id and no longer Main.
  const int moved = States().CurrentPipeIdSelected;
  ASSERT_GT(moved, 0);
  EXPECT_DOUBLE_EQ(Net().GetPipe(moved).Length_m, 123.0);
  EXPECT_EQ(Net().GetPipe(moved).Name, "P" + std::to_string(moved));
}

// A pipe drawn from a node where another pipe carries a control valve, with
// a default pipe that carries one, is drawn without it, and the placement
// rule's message says so; drawn away from any valve it keeps it.
TEST_F(DrawingTest, ADefaultPipeValveIsLeftOffAPipeBesideAnotherValve) {
  StartDrawing();
  Net().ConfigOptions.RubberBanding = false;
  Net().ConfigOptions.FirstPipeReminder = false;
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  const int b = build.Joint(10400, 5200);
  // AddValve gives back the valve, so its flow can be set in the same statement. This valve makes
  // node b a place where no second one may come; the valve on the default pipe is what a newly
  // drawn pipe would bring with it.
  AddValve(Net().GetPipe(build.Pipe(a, b)), TControlType::FCV).FlowControl_m3s = 0.01;
  TPipe& defaults = *Net().ConfigOptions.DefaultPipe;
  AddValve(defaults, TControlType::FCV).FlowControl_m3s = 0.02;
  Tool("ToolButtonPipeAdd1");
  prompt_.Expect(kInformation, std::string(TNetwork::kValveNextToValveRefusal) +
                                   "\r\rThe pipe has been drawn without the default pipe's control valve.");
  Click(10400, 5200);
  Click(10400, 5400);
  EXPECT_TRUE(prompt_.AllAnswered());
  ASSERT_EQ(Net().pNodeLinksCount(), 2);
  const int drawn = Net().GetNodeLink(2).PipeId;
  EXPECT_EQ(Net().GetPipe(drawn).FlowControlCount, 0);
  // The valve is left off the drawn pipe only. The default pipe keeps its own, which the next
  // pipe, drawn well away from the first valve, does receive.
  EXPECT_EQ(defaults.FlowControlCount, 1);
  // Away from the valves the default pipe's valve comes with the pipe.
  Click(10800, 5600);
  Click(10800, 5800);
  ASSERT_EQ(Net().pNodeLinksCount(), 3);
  EXPECT_EQ(Net().GetPipe(Net().GetNodeLink(3).PipeId).FlowControlCount, 1);
  // One message in all: the pipe drawn away from the other valve must not bring up another.
  EXPECT_EQ(prompt_.Asked().size(), 1u);
}

// A pipe end moved with the pipe tool takes the pipe's control valve only to
// a node where no other pipe carries one: onto such a node the placement
// rule's message, and the end stays loose for another node.
TEST_F(DrawingTest, AMovedPipeEndKeepsItsValveAwayFromAnotherValve) {
  StartDrawing();
  Net().ConfigOptions.RubberBanding = true;
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  const int b = build.Joint(10600, 5200);
  const int c = build.Joint(10600, 5600);
  const int d = build.Joint(10800, 5600);
  const int pipe = build.Pipe(a, b, 123.0);
  AddValve(Net().GetPipe(pipe), TControlType::FCV).FlowControl_m3s = 0.01;
  // The second valve sits on the pipe c to d, so c is the node the moving pipe may not reach with
  // its own valve. The drop on c below is the refused one.
  AddValve(Net().GetPipe(build.Pipe(c, d)), TControlType::PRV).RegulatedPressure_Bar_g = 2;
  Tool("ToolButtonPipeAdd1");
  Click(10400, 5203);  // selects the pipe
  Click(10400, 5203);  // its to-end comes loose
  ASSERT_TRUE(States().MovingPipe);
  prompt_.Expect(kInformation, std::string(TNetwork::kValveNextToValveRefusal) +
                                   "\r\rThe pipe carries a control valve: its end has not been moved to this node.");
  Click(10600, 5600);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_FALSE(Net().ExistsPipeLink(a, c));
  // A refused drop does not end the move. The flag and the start node are kept, so the next click
  // can put the end elsewhere without the pipe being selected again.
  EXPECT_TRUE(States().MovingPipe);
  EXPECT_EQ(States().NodeIdClick1, a);
  Click(10200, 5600);  // a new joint away from the valves
  const int e = NodeAt(10200, 5600);
  ASSERT_GT(e, 0);
  ASSERT_TRUE(Net().ExistsPipeLink(a, e));
  EXPECT_FALSE(States().MovingPipe);
  const int moved = States().CurrentPipeIdSelected;
  ASSERT_GT(moved, 0);
  // At the new joint no other pipe has a valve, so the valve comes along with the moved pipe, as
  // does its length.
  EXPECT_EQ(Net().GetPipe(moved).FlowControlCount, 1);
  EXPECT_DOUBLE_EQ(Net().GetPipe(moved).Length_m, 123.0);
}

// The pool is filled with pipes between two far joints, which keeps them clear of the clicks and
// uses no more nodes. The history position is read after the first click, so the comparison at the
// end covers the refused click alone.
TEST_F(DrawingTest, WithThePipePoolFullANewJointIsRefusedAndNothingChanges) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int start = build.Joint(10200, 5200);
  const int far1 = build.Joint(20000, 1000);
  const int far2 = build.Joint(20400, 1000);
  while (Net().GetPipeCount() < kMaxPipes) build.Pipe(far1, far2);
  Tool("ToolButtonPipeAdd1");
  Click(10200, 5200);
  EXPECT_EQ(States().NodeIdClick1, start);
  const int nodes = Net().GetNodeCount();
  const int undoable = Log().pActionIdCurrent();
  prompt_.Expect(kInformation,
                 "Node cannot be added.\r\rThe pipe would need to be split in to two pipes, therefore adding a pipe to "
                 "the system.\r\rMaximum number of 1000 pipes reached. ");
  Click(10400, 5200);
  EXPECT_EQ(Net().GetNodeCount(), nodes);
  EXPECT_EQ(Net().GetPipeCount(), kMaxPipes);
  // The separator is taken back: the history is as it was.
  EXPECT_EQ(Log().pActionIdCurrent(), undoable);
  // The highest redo entry is checked too: the separator must not merely be stepped back over, it
  // must not be there for Redo either.
  EXPECT_EQ(Log().pActionIdHighestRedo(), undoable);
}

// The counterpart of the double click that starts a pipe: the same presses with ResultsMode set
// leave the standard cursor in place and start no rubber band.
TEST_F(DrawingTest, InResultsModeADoubleClickOnlySelects) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  Form().Edit().ToolButtonCursorArrowClick();
  State().ResultsMode = true;
  Click(10200, 5200);
  DoubleClick(10200, 5200);
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingStandardCursor);
  EXPECT_FALSE(States().RubberBand);
  (void)a;
}

// Only the supply of the joint is above zero, so only its inflow marker is drawn. A press where
// the outflow marker would stand picks neither marker nor node. A press on the inflow marker
// selects the node and opens the demand dialog for the inflow.
TEST_F(DrawingTest, AShowInfoPressOnAnUndrawnMarkerPicksNothing) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10400, 5400);
  TNode& node = Net().GetNode(a);
  node.JointSupply_m3s = 0.01;
  Form().Edit().ToolButtonCursorArrowClick();
  // Marker places are stored relative to the node, so the node's own coordinates are added to get
  // the point to press.
  Click(10400 + node.JointDischargeRelativeX, 5400 + node.JointDischargeRelativeY);
  EXPECT_EQ(States().DemandOutNodeId, 0);
  EXPECT_EQ(States().CurrentNodeIdSelected, 0);
  EXPECT_TRUE(StubPorts().DemandsForm.Calls.empty());
  Click(10400 + node.JointSupplyRelativeX, 5400 + node.JointSupplyRelativeY);
  EXPECT_EQ(States().DemandinNodeId, a);
  EXPECT_EQ(States().CurrentNodeIdSelected, a);
  ASSERT_EQ(StubPorts().DemandsForm.Calls.size(), 1U);
  EXPECT_EQ(StubPorts().DemandsForm.Calls[0], "OpenForm " + std::to_string(a) + " in");
}

// The two nodes differ in scale so that the picker's content can be told apart: 100% for the first
// and 200% for the second. That shows the picker was filled anew for the pressed node and not
// merely left open.
TEST_F(DrawingTest, AnOpenSymbolPickerFollowsTheNodePressedAndClosesWithTheSelection) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  const int b = build.Joint(10600, 5200);
  Net().GetNode(b).NodeScale = 2.0;
  Form().Edit().ToolButtonCursorArrowClick();
  TPropertyPanels& w = Form().Panels().Widgets();
  Click(10200, 5200);
  ASSERT_EQ(States().CurrentNodeIdSelected, a);
  EXPECT_FALSE(w.PanelTankTypes->isVisible());
  Form().Panels().ImageNodeSymbolClick();
  ASSERT_TRUE(w.PanelTankTypes->isVisible());
  EXPECT_EQ(w.ComboBoxIconSize->currentText().toStdString(), "100%");
  // Pressing another node re-opens the picker for that node.
  Click(10600, 5200);
  ASSERT_EQ(States().CurrentNodeIdSelected, b);
  EXPECT_TRUE(w.PanelTankTypes->isVisible());
  EXPECT_EQ(w.ComboBoxIconSize->currentText().toStdString(), "200%");
  // A second press on the node takes the selection away and closes the
  // picker; it stays closed for the next node.
  Click(10600, 5200);
  EXPECT_EQ(States().CurrentNodeIdSelected, 0);
  EXPECT_FALSE(w.PanelTankTypes->isVisible());
  Click(10200, 5200);
  EXPECT_EQ(States().CurrentNodeIdSelected, a);
  EXPECT_FALSE(w.PanelTankTypes->isVisible());
}

// ---- Placement ----

struct TSplitCase {
  const char* What;
  // Goes straight into the pipe's PumpCount: 0 for none, 1 for a pump.
  int Pump;
  int Valve;           // -1 none, else TControlType
  double ComponentAt;  // < 0: none
  // Whether the item is expected on the half that starts at the from-node. A flag for an item that
  // the case leaves out is not looked at.
  bool PumpFirst, ValveFirst, ComponentFirst;
};
class SplitPipe : public DrawingTest, public ::testing::WithParamInterface<TSplitCase> {};

// Splits a 100 m pipe at its middle and checks which half each item lands on. A component alone
// goes by its place: 30 % to the first half, 70 % to the second. With a pump on the pipe, the
// component at 30 % goes to the second half. A PRV or FCV goes to the second half, while the BPV
// tried together with a pump stays with it on the first.
TEST_P(SplitPipe, ItemsGoToTheirHalf) {
  const TSplitCase& c = GetParam();
  StartDrawing();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  const int b = build.Joint(10600, 5200);
  const int pipe = build.Pipe(a, b, 100.0);
  TPipe& p = Net().GetPipe(pipe);
  p.PumpCount = c.Pump;
  if (c.Valve >= 0) {
    p.FlowControlCount = 1;
    p.FlowControl.ControlType = static_cast<TControlType>(c.Valve);
  }
  if (c.ComponentAt >= 0) {
    p.ComponentPressureCount = 1;
    p.ComponentPressurePositionPercentageAlongPipe = c.ComponentAt;
  }
  Tool("ToolButtonJoint1");
  prompt_.ExpectContaining(kConfirmation, "split the pipe?", TModalResult::mrYes);
  Click(10400, 5200);
  const int mid = NodeAt(10400, 5200);
  ASSERT_GT(mid, 0);
  int first = 0;
  int second = 0;
  // The halves are told apart by their outer ends: the first leaves a and the second enters b.
  // Their order in the list of links plays no part.
  for (int i = 1; i <= Net().pNodeLinksCount(); ++i) {
    const TNodeLink link = Net().GetNodeLink(i);
    if (link.FromNodeId == a) first = link.PipeId;
    if (link.ToNodeId == b) second = link.PipeId;
  }
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  const TPipe& f = Net().GetPipe(first);
  const TPipe& s = Net().GetPipe(second);
  EXPECT_DOUBLE_EQ(f.Length_m, 50.0) << c.What;
  EXPECT_DOUBLE_EQ(s.Length_m, 50.0) << c.What;
  EXPECT_EQ(s.Name, "P" + std::to_string(second));
  // A pump may not turn up on the second half at all. A valve or a component has to be on exactly
  // one half, so an item that was lost fails the test just as one that was doubled does.
  if (c.Pump > 0) {
    EXPECT_EQ(f.PumpCount > 0, c.PumpFirst) << c.What;
    EXPECT_EQ(s.PumpCount, 0) << c.What;
  }
  if (c.Valve >= 0) {
    EXPECT_EQ(f.FlowControlCount > 0, c.ValveFirst) << c.What;
    EXPECT_EQ(s.FlowControlCount > 0, !c.ValveFirst) << c.What;
  }
  if (c.ComponentAt >= 0) {
    EXPECT_EQ(f.ComponentPressureCount > 0, c.ComponentFirst) << c.What;
    EXPECT_EQ(s.ComponentPressureCount > 0, !c.ComponentFirst) << c.What;
  }
  // One group: removed pipe, joint, two pipes.
  EXPECT_EQ(Log().GetAction(Log().pActionIdCurrent()).Action, TActionType::ActionAddPipeLink);
  // One replay has to bring the three nodes and two pipes back to two and one, which holds only if
  // the whole split was logged as a single group.
  ASSERT_TRUE(ReplayOneGroup(Net(), Log(), TReplayDirection::Undo));
  EXPECT_EQ(Net().GetNodeCount(), 2);
  EXPECT_EQ(Net().pNodeLinksCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitPipe,
                         ::testing::Values(TSplitCase{"pump and BPV", 1, int(TControlType::BPV), -1, true, true, false},
                                           TSplitCase{"PRV", 0, int(TControlType::PRV), -1, false, false, false},
                                           TSplitCase{"FCV", 0, int(TControlType::FCV), -1, false, false, false},
                                           TSplitCase{"component at 30 %", 0, -1, 30, false, false, true},
                                           TSplitCase{"component at 70 %", 0, -1, 70, false, false, false},
                                           TSplitCase{"pump, component at 30 %", 1, -1, 30, true, false, false}));

// Closed pipes are kept in a list of their own. Both halves have to appear there and the open list
// has to stay empty, since a split must not open a pipe.
TEST_F(DrawingTest, AClosedPipeSplitsIntoClosedPipes) {
  StartDrawing();
  TNetworkBuilder build(Net());
  build.ClosedPipe(build.Joint(10200, 5200), build.Joint(10600, 5200));
  Tool("ToolButtonJoint1");
  prompt_.ExpectContaining(kConfirmation, "split the pipe?", TModalResult::mrYes);
  Click(10400, 5200);
  EXPECT_EQ(Net().pNodeLinksCount(), 0);
  EXPECT_EQ(Net().pNodeLinksClosedPipeCount(), 2);
}

// A closed pipe whose length no open pipe may have (none, below a thousandth
// of a millimetre, a thousand kilometres or more, as a file may hold it) is
// not opened by the open/close tool nor by the pipe menu: each says why and
// the pipe stays closed, selected; given a length in the pipe panel, the tool
// opens it.
struct TClosedLengthCase {
  const char* Name;
  double Length_m;
  // The wording after the colon of the refusal; Advice is the part that follows the word Please.
  // Neither has a full stop, as the test adds the punctuation.
  const char* Why;
  const char* Advice;
};

// GoogleTest finds this function through the type of its argument and prints the name of the case
// where it would otherwise print the bytes of the struct.
void PrintTo(const TClosedLengthCase& c, std::ostream* os) { *os << c.Name; }

class ClosedPipeOfLength : public DrawingTest, public ::testing::WithParamInterface<TClosedLengthCase> {};

TEST_P(ClosedPipeOfLength, IsNotReopenedUntilItHasALengthAnOpenPipeTakes) {
  const TClosedLengthCase& c = GetParam();
  StartDrawing();
  TNetworkBuilder build(Net());
  const int pipe = build.ClosedPipe(build.Joint(10200, 5200), build.Joint(10600, 5200), c.Length_m);
  Net().GetPipe(pipe).SetName("Spool");
  // The unit counts in both directions: the upper limit is written as 1000000.0000 m in the
  // refusal, and the 12 typed later means 12 m.
  Net().ConfigOptions.UnitOfLength = TUnit::unt_m;
  const std::string refusal = "Pipe " + std::to_string(pipe) + ", Spool, cannot be re-opened: " + c.Why +
                              ".\r\rThe pipe stays closed. Please " + c.Advice + " first.";
  Tool("ToolButtonClosePipe");
  prompt_.Expect(kInformation, refusal);
  Click(10400, 5200);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_TRUE(Net().IsPipeClosed(pipe));
  // The refused click leaves the pipe selected. The menu command that follows names no pipe and
  // works on the selected one, so the second refusal depends on this.
  EXPECT_EQ(States().CurrentPipeIdSelected, pipe);
  EXPECT_EQ(Net().GetPipe(pipe).Length_m, c.Length_m);
  prompt_.Expect(kInformation, refusal);
  Action("ClosePipe1")->trigger();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_TRUE(Net().IsPipeClosed(pipe));

  TRightEdit* length = Form().Panels().Widgets().RightEditPipeLength;
  ASSERT_TRUE(length->isEnabled());
  // The field is given the focus before the keys, because it is leaving the field with Tab that
  // makes it take the new length.
  length->setFocus();
  length->selectAll();
  QTest::keyClicks(length, "12");
  QTest::keyClick(length, Qt::Key_Tab);
  ASSERT_EQ(Net().GetPipe(pipe).Length_m, 12.0);
  Click(10400, 5200);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_FALSE(Net().IsPipeClosed(pipe));
  EXPECT_EQ(Net().GetPipe(pipe).Length_m, 12.0);
}

// Zero has its own wording and advice. 1e-9 m is 0.000001 mm, below the least length of 0.001 mm,
// and 2e6 m is twice the length at which the upper limit begins.
INSTANTIATE_TEST_SUITE_P(
    Lengths, ClosedPipeOfLength,
    ::testing::Values(TClosedLengthCase{"None", 0,
                                        "its length is zero, and an open pipe must have a length greater than zero",
                                        "give it a length"},
                      TClosedLengthCase{"ANanometre", 1e-9,
                                        "its length is below 0.001 mm, and an open pipe must have a length of "
                                        "0.001 mm or more",
                                        "amend its length"},
                      TClosedLengthCase{"TwoThousandKilometres", 2e6,
                                        "its length is 1000000.0000 m or more, and an open pipe must have a length "
                                        "below 1000000.0000 m",
                                        "amend its length"}),
    [](const ::testing::TestParamInfo<TClosedLengthCase>& info) { return info.param.Name; });

// A pipe whose halves would be shorter than the shortest pipe a calculation
// takes (0.001 mm) is not split, open or closed, and says why before asking;
// one whose halves are that long splits.
struct TShortSplitCase {
  const char* Name;
  bool Closed;
  // Length of the whole pipe; the rule is about the half of it.
  double Length_m;
  // False when the refusal is expected, and then no question about splitting is queued.
  bool Splits;
};

void PrintTo(const TShortSplitCase& c, std::ostream* os) { *os << c.Name; }

class ShortPipeSplit : public DrawingTest, public ::testing::WithParamInterface<TShortSplitCase> {};

// 2e-6 m halves to 1e-6 m, which is 0.001 mm and just long enough; 1.999e-6 m halves to 0.9995e-6
// m and is refused. A closed pipe of 1e-6 m is refused as well, while a closed pipe with no length
// at all is split.
TEST_P(ShortPipeSplit, IsRefusedWhenAHalfIsTooShortToCalculate) {
  const TShortSplitCase& c = GetParam();
  StartDrawing();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  const int b = build.Joint(10600, 5200);
  const int pipe = c.Closed ? build.ClosedPipe(a, b, c.Length_m) : build.Pipe(a, b, c.Length_m);
  Net().GetPipe(pipe).SetName("Spool");
  Tool("ToolButtonJoint1");
  if (c.Splits) {
    prompt_.ExpectContaining(kConfirmation, "split the pipe?", TModalResult::mrYes);
  } else {
    prompt_.Expect(kInformation, "Pipe " + std::to_string(pipe) +
                                     ", Spool, cannot be split: each half would be shorter than 0.001 mm, the "
                                     "shortest pipe a calculation takes.\r\rThe pipe is left as it is.");
  }
  Click(10400, 5200);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(Net().GetNodeCount(), c.Splits ? 3 : 2);
  // Open and closed links are added together so that one check serves both kinds: two after a
  // split, one after a refusal.
  EXPECT_EQ(Net().pNodeLinksCount() + Net().pNodeLinksClosedPipeCount(), c.Splits ? 2 : 1);
  if (!c.Splits) {
    EXPECT_EQ(Net().GetPipe(pipe).Length_m, c.Length_m);
  }
  // Looks at open links only. The halves of the closed pipe without length have none either, and
  // the limit asked for here is that of an open pipe.
  for (int i = 1; i <= Net().pNodeLinksCount(); ++i) {
    EXPECT_TRUE(IsPipeLengthTaken(Net().GetPipe(Net().GetNodeLink(i).PipeId).Length_m, true));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortPipeSplit,
                         ::testing::Values(TShortSplitCase{"OpenOfTwoThousandthsMm", false, 2e-6, true},
                                           TShortSplitCase{"OpenBelowTwoThousandthsMm", false, 1.999e-6, false},
                                           TShortSplitCase{"OpenOfAThousandthMm", false, 1e-6, false},
                                           TShortSplitCase{"ClosedOfAThousandthMm", true, 1e-6, false},
                                           TShortSplitCase{"ClosedOfNoLength", true, 0, true}),
                         [](const ::testing::TestParamInfo<TShortSplitCase>& info) { return info.param.Name; });

// Three clicks in one chain draw two pipes, but one reminder is queued and the options dialog may
// be opened once, so the second pipe has to come without a question. The answer Yes is what opens
// the dialog, which is then cancelled.
TEST_F(DrawingTest, AReminderOnTheFirstPipeOnly) {
  StartDrawing();
  Net().ConfigOptions.FirstPipeReminder = true;
  Net().ConfigOptions.RubberBanding = true;
  Tool("ToolButtonPipeAdd1");
  prompt_.ExpectContaining(kConfirmation,
                           "First Pipe Reminder \r\rThe default pipe values for drawing are:", TModalResult::mrYes);
  StubPorts().ConfigForm.Answers = {false};
  Click(10200, 5200);
  Click(10400, 5200);
  Click(10600, 5200);
  EXPECT_EQ(Net().pNodeLinksCount(), 2);
  ASSERT_EQ(StubPorts().ConfigForm.Calls.size(), 1U);
  // The defaults tab, design mode, no ticked pipes.
  EXPECT_EQ(StubPorts().ConfigForm.Calls[0], "openForm " + std::to_string(int(TConfigTabs::ConfigDefaults)) + " 0 0");
}

TEST_F(DrawingTest, APipeFromANodeWithAnOutPipeTakesThatPipesZone) {
  StartDrawing();
  Net().ConfigOptions.FirstPipeReminder = false;
  TNetworkBuilder build(Net());
  // Zone 3 gets the fluid of zone 1, so the two differ in number only: the message must come from
  // the zone index, not from a difference between the fluids.
  build.SetFluid(3, Net().ZoneFluid(1));
  const int a = build.Joint(10200, 5200);
  build.Pipe(a, build.Joint(10400, 5200), 10, 0.1, 4.6e-5, 3);
  Net().CurrentFluidZone = 1;
  Tool("ToolButtonPipeAdd1");
  Click(10200, 5200);
  // The message is queued between the two clicks, since the first only picks the start node. The
  // current zone is 1, but a pipe in zone 3 leaves that node already, and the new pipe has to
  // follow it.
  prompt_.Expect(kInformation,
                 "All pipes leaving a node must have the same fluid zone.\r\rThe fluid zone of the new pipe will be "
                 "set to match the fluid zone of other pipes leaving this node.");
  Click(10200, 5400);
  ASSERT_EQ(Net().pNodeLinksCount(), 2);
  EXPECT_EQ(Net().GetPipe(Net().GetNodeLink(2).PipeId).FluidZoneIndex, 3);
}

// Answering No skips the dialog but not the placing. The click is half-way along the pipe and 5
// units off it, yet the pump is stored at 0 %, so the clicked place does not decide where the pump
// goes.
TEST_F(DrawingTest, NoToThePumpQuestionLeavesAPumpAtTheStart) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int pipe = build.Pipe(build.Joint(10200, 5200), build.Joint(10600, 5200));
  Tool("ToolButtonPumpAdd1");
  prompt_.ExpectContaining(kConfirmation, "Do you want to enter the pump data now?", TModalResult::mrNo);
  Click(10400, 5205);
  EXPECT_EQ(Net().GetPipe(pipe).PumpCount, 1);
  EXPECT_DOUBLE_EQ(Net().GetPipe(pipe).PumpPositionPercentageAlongPipe, 0);
  EXPECT_TRUE(StubPorts().PumpDataForm.Calls.empty());
}

TEST_F(DrawingTest, ATextClickWithAThousandTextsDoesNothing) {
  StartDrawing();
  // Fills the list of free texts to its limit. The click after it may neither add a text nor open
  // the dialog for one.
  for (int i = 0; i < kMaxFreeTexts; ++i) Net().AddFreeText("t", 100, 100, 0, 10, TFontStyles{});
  Tool("ToolButtonText");
  Click(10400, 5400);
  EXPECT_EQ(Net().pFreeTextsCount(), kMaxFreeTexts);
  EXPECT_TRUE(StubPorts().FreeTextsForm.Calls.empty());
}

// The pool is one short of its 1000 pipes. The split removes one pipe and adds two, which makes
// 1000, so the pipe from the start joint to the new one finds no place. The split that was just
// agreed to has to be taken back with it.
TEST_F(DrawingTest, AFailedPipeAfterASplitTakesTheWholeStepBack) {
  StartDrawing();
  Net().ConfigOptions.FirstPipeReminder = false;
  TNetworkBuilder build(Net());
  // 5000 + 40 x 30 is 6200, a grid point well below the pipe that is going to be split.
  const int start = build.Joint(10200, 5000 + 40 * 30);
  const int a = build.Joint(10400, 5200);
  const int b = build.Joint(10800, 5200);
  build.Pipe(a, b);
  // Fill the pipe pool to one short: the split takes the last slot.
  TNetwork& n = Net();
  const int far1 = build.Joint(20000, 1000);
  const int far2 = build.Joint(20400, 1000);
  while (n.GetPipeCount() < kMaxPipes - 1) build.Pipe(far1, far2);
  ASSERT_EQ(n.GetPipeCount(), kMaxPipes - 1);
  const int nodes = n.GetNodeCount();
  Tool("ToolButtonPipeAdd1");
  Click(10200, 5000 + 40 * 30);
  EXPECT_EQ(States().NodeIdClick1, start);
  const int current = Log().pActionIdCurrent();
  // The messages are queued in the order in which they come up: first the question about the
  // split, then the refusal of the pipe that was to end at the new joint.
  prompt_.ExpectContaining(kConfirmation, "split the pipe?", TModalResult::mrYes);
  prompt_.Expect(kInformation, "Pipe cannot be added. Maximum number of 1000 pipes reached. ");
  Click(10600, 5200);
  EXPECT_EQ(n.GetNodeCount(), nodes);
  EXPECT_EQ(n.GetPipeCount(), kMaxPipes - 1);
  // The original link has to be back, not just the number of pipes: a count of 999 could also come
  // from some other mix of pipes.
  EXPECT_TRUE(n.ExistsPipeLink(a, b));
  EXPECT_EQ(NodeAt(10600, 5200), 0);
  // Undo finds the history as it was: nothing of the step is left to undo.
  EXPECT_EQ(Log().pActionIdCurrent(), current);
}

TEST_F(DrawingTest, ADeletedPumpClearsTheUndoHistory) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int pipe = build.Pipe(build.Joint(10200, 5200), build.Joint(10600, 5200));
  Net().GetPipe(pipe).PumpCount = 1;
  // Gives the history something to lose; on an empty one the check for 0 at the end would hold
  // from the start.
  Log().AddSeparator();
  Log().AddJoint(1, Net().GetNode(1));
  Tool("ToolButtonPumpAdd1");
  // The stub acts as a user who deletes the pump in the dialog. No question is queued before it,
  // as the pipe has a pump already and nothing new is being placed.
  StubPorts().PumpDataForm.DeleteNext = true;
  Click(10400, 5205);
  EXPECT_EQ(Net().GetPipe(pipe).PumpCount, 0);
  EXPECT_EQ(Log().pActionIdCurrent(), 0);
}

// A placing tool whose item dialog is cancelled keeps what the placing
// wrote before the dialog opened: the new item's place a quarter of the way
// along, its use in the calculation and, for a pump, the cleared pump named
// at the start node's elevation; no item is counted. The rest of the pipe's
// items stay as they were.
// The click's distance from the pipe's start as a percentage of its length.
const double kQuarterAlong = std::hypot(100.0, 3.0) / 400 * 100;

struct TCancelledPlacing {
  // Becomes the last part of the test's name.
  const char* Name;
  const char* Tool;
  // The pump tool asks first whether to enter the pump's data now.
  bool AsksForPumpData;
  // Writes on a copy of the pipe what the placing is expected to have written by the time its
  // dialog opens. It is a plain function pointer, so the lambdas of the table cannot capture;
  // kQuarterAlong is usable in them because it belongs to the namespace.
  void (*Opening)(TPipe& pipe);
};

class CancelledPlacing : public DrawingTest, public ::testing::WithParamInterface<TCancelledPlacing> {};

TEST_P(CancelledPlacing, KeepsWhatThePlacingWroteBeforeTheDialog) {
  StartDrawing();
  TNetworkBuilder build(Net());
  // The 4 is the start joint's elevation, which the pump case expects to find again as the
  // elevation of the pump.
  const int pipe = build.Pipe(build.Joint(10200, 5200, 4), build.Joint(10600, 5200));
  KeepItemsOutOfTheCalc(Net().GetPipe(pipe));
  // The expected pipe is copied before the click. The pump's distance and percentage are then
  // assigned one by one, so the comparison does not rest on Copy taking those two along.
  TPipe expected;
  expected.Copy(Net().GetPipe(pipe));
  expected.PumpDistanceFromStartOfPipe_m = Net().GetPipe(pipe).PumpDistanceFromStartOfPipe_m;
  expected.PumpPositionPercentageAlongPipe = Net().GetPipe(pipe).PumpPositionPercentageAlongPipe;
  GetParam().Opening(expected);
  Tool(GetParam().Tool);
  if (GetParam().AsksForPumpData)
    prompt_.ExpectContaining(kConfirmation, "Do you want to enter the pump data now?", TModalResult::mrYes);
  // A quarter of the way along the pipe; every dialog answers Cancel.
  Click(10300, 5203);
  TStubDialogPorts& stubs = StubPorts();
  // The calls of the four dialogs are added up: exactly one may have been opened, whichever tool
  // the case uses.
  EXPECT_EQ(stubs.FittingManagerForm.Calls.size() + stubs.ComponentPressureForm.Calls.size() +
                stubs.FlowControlForm.Calls.size() + stubs.PumpDataForm.Calls.size(),
            1u);
  const TPipe& kept = Net().GetPipe(pipe);
  EXPECT_EQ(kept.FittingSet.pFittingCount() + kept.ComponentPressureCount + kept.FlowControlCount + kept.PumpCount, 0);
  // Compares the items as bytes, so that a value written without being expected is noticed even
  // though no check here names its field.
  EXPECT_EQ(PipeItemBytes(kept), PipeItemBytes(expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tools, CancelledPlacing,
    ::testing::Values(
        TCancelledPlacing{"Fittings", "ToolButtonFittingsAdd", false, [](TPipe& p) {
          p.FittingsUseInCalc = true;
          // The click at (10300, 5203) is hypot(100, 3), about 100.04 units, from the start of a
          // pipe 400 units long, so kQuarterAlong is about 25.01 and not exactly 25.
          p.FittingsPositionPercentageAlongPipe = kQuarterAlong;
        }},
        TCancelledPlacing{"Component", "ToolButtonComponentPressureLossAdd", false, [](TPipe& p) {
          p.ComponentPressureUseInCalc = true;
          p.ComponentPressurePositionPercentageAlongPipe = kQuarterAlong;
        }},
        TCancelledPlacing{"ControlValve", "ToolButtonFlowControlAdd", false, [](TPipe& p) {
          // For a control valve only the place is expected to change. Unlike the fittings and
          // component cases, this one has no flag for use in the calculation to set.
          p.FlowControlPositionPercentageAlongPipe = kQuarterAlong;
        }},
        TCancelledPlacing{"Pump", "ToolButtonPumpAdd1", true, [](TPipe& p) {
          // The pump is cleared before its name, place and units are set, the order in which the
          // values given here survive.
          p.Pump->Clear();
          p.Pump->Name = "Pump";
          p.Pump->x = 10300;  // the click brought onto the pipe's line
          p.Pump->y = 5200;
          p.Pump->SetFlowRateDisplayUnit = unt_m3_sec;
          p.Pump->SetFixedHeadDisplayUnit = unt_m_hd_fluid;
          p.PumpUseInCalc = true;
          p.PumpElevation_m = 4;
          // The pump's x is that of the click, 10300, while its place along the pipe is 0: the two
          // are kept apart and are expected to differ at this point.
          p.PumpDistanceFromStartOfPipe_m = 0;
          p.PumpPositionPercentageAlongPipe = 0;
        }}),
    [](const auto& info) { return std::string(info.param.Name); });
// clang-format on

TEST_F(DrawingTest, AFreeTextLeftBlankIsRemovedAndAWrittenOneKeepsItsPlace) {
  StartDrawing();
  Tool("ToolButtonText");
  // OK with no text entered counts as blank, so the text made for the dialog has to be gone
  // afterwards.
  StubPorts().FreeTextsForm.Answers = {true};
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
  Click(10400, 5400);
  EXPECT_EQ(Net().pFreeTextsCount(), 0);
  // The text made for the dialog and removed again is an edit all the same.
  EXPECT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  StubPorts().FreeTextsForm.Text = {"Pump house"};
  StubPorts().FreeTextsForm.Answers = {true};
  // The flag is lowered again before the second click; otherwise it would still be up from the
  // first one and show nothing about the second.
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
  Click(10403, 5401);
  EXPECT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  ASSERT_EQ(Net().pFreeTextsCount(), 1);
  EXPECT_EQ(Net().GetFreeText(1).TextStrings, std::vector<std::string>{"Pump house"});
  // The click was 3 and 1 units off a grid point and is stored as it was, so a free text, unlike a
  // joint, is not brought to the grid.
  EXPECT_EQ(Net().GetFreeText(1).x, 10403);
  EXPECT_EQ(Net().GetFreeText(1).y, 5401);
}

// Three presses: on a tank, on an empty point and on a joint, the last one 4 units off in both
// directions. The first two have messages of their own, and the single dialog call at the end
// shows that neither of them opened it.
TEST_F(DrawingTest, TheDemandFlowToolOpensTheDemandsOfAJointOnly) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int joint = build.Joint(10400, 5400);
  build.Tank(10600, 5400);
  Tool("ToolButtonDemandFlow");
  prompt_.Expect(kInformation,
                 "Flow demands can only be added at nodes that are\rnot of type tank or end pressure.\r\rClick on a "
                 "regular node to add a flow demand at that point.");
  Click(10600, 5400);
  prompt_.Expect(kInformation,
                 "Cannot add a flow demand at this point.\r\rClick on a regular joint node to add a flow demand at "
                 "that point.");
  Click(10800, 5400);
  Click(10404, 5396);
  ASSERT_EQ(StubPorts().DemandsForm.Calls.size(), 1U);
  EXPECT_EQ(States().CurrentNodeIdSelected, joint);
}

// ---- Drags ----

struct TLabelCase {
  // True when the pipe runs from the right joint to the left one.
  bool RightToLeft;
  int ToX;  // drawing x of the drop
  // Percentage along the pipe at which the label is expected to stand after the drop.
  double Expected;
};
class PipeLabelDrag : public DrawingTest, public ::testing::WithParamInterface<TLabelCase> {};

// The pipe covers 10200 to 10600. A drop at 10201 would be 0.25 % and is held at 3, one at 10599
// would be 99.75 % and is held at 97, and 10300 gives 25. The figures are the same for a pipe
// drawn from right to left, so the percentage counts from the left end and not from the pipe's
// start.
TEST_P(PipeLabelDrag, StopsAtThreeAndNinetySevenPercent) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int left = build.Joint(10200, 5200);
  const int right = build.Joint(10600, 5200);
  const int pipe = GetParam().RightToLeft ? build.Pipe(right, left) : build.Pipe(left, right);
  Form().View().RefreshScreen(true);
  const TPipe& p = Net().GetPipe(pipe);
  Form().Edit().ChooseTool(TDrawingObjectEnum::DrawingDragNode);
  Drag(p.labelx, p.labely, GetParam().ToX, 5200);
  EXPECT_DOUBLE_EQ(Net().GetPipe(pipe).labelPositionPercentageAlongPipe, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PipeLabelDrag,
                         ::testing::Values(TLabelCase{false, 10201, 3.0}, TLabelCase{false, 10599, 97.0},
                                           TLabelCase{true, 10201, 3.0}, TLabelCase{true, 10599, 97.0},
                                           TLabelCase{false, 10300, 25.0}, TLabelCase{true, 10300, 25.0}));

// Each kind of item has its own limit: a valve stops at 98 % and a component at 90 % of the pipe,
// although both are dropped on its end node at 100 %.
TEST_F(DrawingTest, ValvesComponentsImagesAndNodeLabelsStopAtTheirLimits) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  const int pipe = build.Pipe(a, build.Joint(10600, 5200));
  TPipe& p = Net().GetPipe(pipe);
  p.FlowControlCount = 1;
  p.FlowControlPositionPercentageAlongPipe = 50;
  p.ComponentPressureCount = 1;
  p.ComponentPressurePositionPercentageAlongPipe = 30;
  Form().View().RefreshScreen(true);
  Form().Edit().ChooseTool(TDrawingObjectEnum::DrawingDragNode);
  // The variable p refers to the pipe in the network, so its marker coordinates are those of the
  // last drawing pass. A pass is therefore made before each marker is picked up by its place.
  Drag(p.FlowControlx, p.FlowControly, 10600, 5200);
  EXPECT_DOUBLE_EQ(Net().GetPipe(pipe).FlowControlPositionPercentageAlongPipe, 98.0);
  Form().View().RefreshScreen(true);
  Drag(p.ComponentPressurex, p.ComponentPressurey, 10600, 5200);
  EXPECT_DOUBLE_EQ(Net().GetPipe(pipe).ComponentPressurePositionPercentageAlongPipe, 90.0);
  // A node label far to the left stops 80 x NodeScale units left.
  Net().GetNode(a).NodeScale = 1.5;
  Net().GetNode(a).labelRelativex = 0;
  Net().GetNode(a).labelRelativey = 40;
  // The label starts at x = 10200 and is dropped 200 units to the left. With a scale of 1.5 the
  // limit is 80 x 1.5 = 120, hence the -120.
  Drag(10200, 5240, 10000, 5240);
  EXPECT_EQ(Net().GetNode(a).labelRelativex, -120);
  // An image's bottom-right handle dragged above its top-left corner.
  Net().BackgroundImagesCount = 1;
  TBackgroundImage& image = Net().BackgroundImages.at(1);
  image.ImageX = 10800;
  image.ImageY = 5600;
  image.ImageStretchWidth = 200;
  image.ImageStretchHeight = 200;
  // The handle is at (10800 + 200, 5600 + 200). Dropped 100 units above and to the left of the
  // top-left corner it would give a negative size; width and height stop at 10 instead.
  Drag(11000, 5800, 10700, 5500);
  EXPECT_EQ(image.ImageStretchWidth, 10);
  EXPECT_EQ(image.ImageStretchHeight, 10);
}

TEST_F(DrawingTest, TheUndrawnOutFlowMarkerIsNotTaken) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10400, 5400);
  TNode& node = Net().GetNode(a);
  node.JointSupply_m3s = 0.01;
  // The marker places are worked out once, before any drag, because the second drag changes the
  // relative values they are made from.
  const int outX = 10400 + node.JointDischargeRelativeX;
  const int outY = 5400 + node.JointDischargeRelativeY;
  const int inX = 10400 + node.JointSupplyRelativeX;
  const int inY = 5400 + node.JointSupplyRelativeY;
  Form().Edit().ChooseTool(TDrawingObjectEnum::DrawingDragNode);
  // Only the supply is set, so there is no outflow marker to pick up and its relative place has to
  // stay as it was. The next drag still finds the inflow marker even if this one shifts the view,
  // since Drag maps through the current offset.
  Drag(outX, outY, outX + 100, outY + 100);
  EXPECT_EQ(node.JointDischargeRelativeX, outX - 10400);
  EXPECT_EQ(node.JointDischargeRelativeY, outY - 5400);
  Drag(inX, inY, inX + 100, inY + 60);
  EXPECT_EQ(node.JointSupplyRelativeX, inX + 100 - 10400);
  EXPECT_EQ(node.JointSupplyRelativeY, inY + 60 - 5400);
}

TEST_F(DrawingTest, ANodeDroppedBesideAnotherSnapsOntoItAndOffersToAttach) {
  StartDrawing();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  const int b = build.Joint(10600, 5200);
  const int moving = build.Joint(10400, 5600);
  build.Pipe(a, moving);
  // Demands entered in mass flow through the demands dialog.
  StubPorts().DemandsForm.FlowType = TFlowType::MassFlow;
  // The demands are entered as mass flow, while the model holds a volume flow. The exact figure
  // depends on the fluid, so the test asks only that a discharge is there.
  StubPorts().DemandsForm.InFlow = 2;
  StubPorts().DemandsForm.OutFlow = 3;
  StubPorts().DemandsForm.Answers = {true};
  Form().Edit().Placement().OpenDemandsDialog(moving);
  EXPECT_NE(Net().GetNode(moving).JointDischarge_m3s, 0);
  Form().Edit().ChooseTool(TDrawingObjectEnum::DrawingDragNode);
  prompt_.Expect(kConfirmation,
                 "The node has been positioned over an existing node.\r\rDo you want to attach to the existing "
                 "node?\r\rNOTE: The in flow and out flow demands on the node being moved will be lost when "
                 "connected to the other node.\r\rNOTE: You will not be able to undo this action.\r\r",
                 TModalResult::mrNo);
  // The drop at 10612 is 12 units beside the other joint; brought to the grid point at 10600 it
  // would lie on top of it, and that is what raises the question.
  Drag(10400, 5600, 10612, 5200);
  const TPromptRequest& asked = prompt_.Asked().back();
  EXPECT_EQ(asked.Caption, "Confirm");
  // "Reposition": back to where the drag began.
  EXPECT_EQ(Net().GetNode(moving).x, 10400);
  EXPECT_EQ(Net().GetNode(moving).y, 5600);
  // "Attach" joins its pipe onto the other node.
  prompt_.ExpectContaining(kConfirmation, "Do you want to attach to the existing node?", TModalResult::mrYes);
  // The same drag can be repeated because the answer No put the node back to where it started.
  // This time its end of the pipe goes to the other joint and the moved node is no longer in use.
  Drag(10400, 5600, 10612, 5200);
  EXPECT_FALSE(Net().NodeSet.IsNodeUsed(moving));
  EXPECT_TRUE(Net().ExistsPipeLink(a, b));
}

// The drop is the one that offers to attach the nodes in design mode. In results mode there is no
// question, only a message, and the node returns to where the drag began.
TEST_F(DrawingTest, InResultsModeADropOntoANodeIsRefused) {
  StartDrawing();
  TNetworkBuilder build(Net());
  build.Joint(10600, 5200);
  const int moving = build.Joint(10400, 5600);
  State().ResultsMode = true;
  Form().Edit().ChooseTool(TDrawingObjectEnum::DrawingDragNode);
  prompt_.Expect(kInformation, "Results Mode.\r\rThe node cannot be moved on top of another node.");
  Drag(10400, 5600, 10612, 5200);
  EXPECT_EQ(Net().GetNode(moving).x, 10400);
  EXPECT_EQ(Net().GetNode(moving).y, 5600);
}

// The drop point is between the ends of the pipe, with no node there, so the rule about pipes
// applies and not the offer to attach.
TEST_F(DrawingTest, ANodeDroppedOnAPipeGoesBack) {
  StartDrawing();
  TNetworkBuilder build(Net());
  build.Pipe(build.Joint(10200, 5200), build.Joint(10600, 5200));
  const int moving = build.Joint(10400, 5600);
  Form().Edit().ChooseTool(TDrawingObjectEnum::DrawingDragNode);
  prompt_.Expect(kInformation, "The node cannot be moved on top of an existing pipe.");
  Drag(10400, 5600, 10400, 5200);
  EXPECT_EQ(Net().GetNode(moving).y, 5600);
}

class PanZoom : public DrawingTest, public ::testing::WithParamInterface<double> {};

// Works with pixels, since the rule is about the cursor: the drawing point under pixel (300, 200)
// at the press has to be under (420, 130) after the move, at 25, 100 and 400 %. It is checked
// before the release because the view must follow while the button is held.
TEST_P(PanZoom, ThePressedPointStaysUnderTheCursor) {
  StartDrawing();
  SetView(GetParam(), 9000, 4000);
  Form().Edit().ChooseTool(TDrawingObjectEnum::DrawingHand);
  const QPoint from(300, 200);
  const QPoint to(420, 130);
  int x = 0, y = 0;
  Form().View().CalcMetaFileDrawingXY(from.x(), from.y(), x, y);
  QTest::mousePress(Viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(Viewport(), to);
  int nx = 0, ny = 0;
  Form().View().CalcMetaFileDrawingXY(to.x(), to.y(), nx, ny);
  EXPECT_EQ(nx, x);
  EXPECT_EQ(ny, y);
  QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, to);
}

INSTANTIATE_TEST_SUITE_P(Zooms, PanZoom, ::testing::Values(0.25, 1.0, 4.0));

TEST_F(DrawingTest, TheGridNumbersAndTheInfoPanelFollowTheCursor) {
  StartDrawing();
  // With both offsets at 0 and a view at 100 % a pixel equals its drawing coordinate. On a grid of
  // 40 units pixel (85, 121) is then in column 2 (85 / 40) and row 3 (121 / 40).
  SetView(1.0, 0, 0);
  Form().Edit().ToolButtonCursorArrowClick();
  Hover(QPoint(0, 0));
  EXPECT_EQ(Find<QLabel>("StatusBarPanel1")->text().toStdString(), " Grid  X=0  Y=0");
  Hover(QPoint(85, 121));
  EXPECT_EQ(Find<QLabel>("StatusBarPanel1")->text().toStdString(), " Grid  X=2  Y=3");
  SetView(1.0, kOffsetX, kOffsetY);
  TNetworkBuilder build(Net());
  build.Joint(10400, 5400);
  Hover(Pixel(10402, 5401));
  QFrame* panel = Form().Edit().InfoPanel();
  EXPECT_TRUE(panel->isVisible());
  // The panel's position is given in its parent's coordinates, so it is mapped into the viewport
  // before it is compared. It stands 11 pixels to the right of the cursor and 14 below it.
  const QPoint onView = Viewport()->mapFrom(panel->parentWidget(), panel->pos());
  EXPECT_EQ(onView, Pixel(10402, 5401) + QPoint(11, 14));
  Hover(Pixel(10700, 5700));
  EXPECT_FALSE(panel->isVisible());
}

// A node hovered in the middle of the view, near each edge and in a corner:
// the information panel stands beside it inside the view and never over the
// hovered pixel, so that a click there reaches the drawing and picks the
// node; the press hides the panel.
struct HoverCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  double fx;  // the node's place as a fraction of the view's width
  double fy;  // and of its height
};
class HoverPanel : public DrawingTest, public ::testing::WithParamInterface<HoverCase> {
 protected:
  QFrame* InfoPanel() { return Find<QFrame>("PanelResultInfo"); }
  // The panel's rectangle in the view's pixels.
  QRect OnView(const QFrame* panel) {
    return QRect(Viewport()->mapFrom(panel->parentWidget(), panel->pos()), panel->size());
  }
};

TEST_P(HoverPanel, StandsBesideTheNodeAndLeavesTheClickToTheDrawing) {
  StartDrawing();
  Form().Edit().ToolButtonCursorArrowClick();
  QWidget* viewport = Viewport();
  // Integer division and multiplication by 40 round down to a grid point. In a view 800 pixels
  // wide a fraction of 0.97 gives 10776, and 10776 / 40 * 40 is 10760, so the node stays inside
  // the right edge.
  const int x = (kOffsetX + static_cast<int>(viewport->width() * GetParam().fx)) / 40 * 40;
  const int y = (kOffsetY + static_cast<int>(viewport->height() * GetParam().fy)) / 40 * 40;
  const int node = TNetworkBuilder(Net()).Joint(x, y);
  const QPoint at = Pixel(x, y);
  Hover(at);
  QFrame* panel = InfoPanel();
  ASSERT_TRUE(panel->isVisible());
  const QRect onView = OnView(panel);
  EXPECT_FALSE(onView.contains(at)) << onView.x() << "," << onView.y() << " " << onView.width() << "x"
                                    << onView.height();
  EXPECT_TRUE(viewport->rect().contains(onView));
  QWidget* central = Form().centralWidget();
  // childAt gives the topmost visible widget at the pixel. It has to be the viewport, or a real
  // click there would go to the panel and not to the drawing.
  EXPECT_EQ(central->childAt(viewport->mapTo(central, at)), viewport);
  QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
  EXPECT_EQ(States().CurrentNodeIdSelected, node);
  EXPECT_FALSE(panel->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Places, HoverPanel,
                         ::testing::Values(HoverCase{"middle", 0.5, 0.5}, HoverCase{"right_edge", 0.97, 0.5},
                                           HoverCase{"bottom_edge", 0.5, 0.97},
                                           HoverCase{"bottom_right_corner", 0.97, 0.97},
                                           HoverCase{"top_left_corner", 0.05, 0.08}),
                         [](const ::testing::TestParamInfo<HoverCase>& info) { return std::string(info.param.name); });

// The panel takes the height of each text it shows: 15 pixels below the
// text, shorter for a shorter text after a longer one.
TEST_F(HoverPanel, FitsEachTextItShows) {
  // This test borrows the fixture for InfoPanel only. Run through TEST_F it has no parameter, so
  // GetParam may not be called in it.
  StartDrawing();
  Form().Edit().ToolButtonCursorArrowClick();
  TNetworkBuilder build(Net());
  const int a = build.Joint(10200, 5200);
  const int b = build.Joint(10600, 5200);
  const int pipe = build.Pipe(a, b);
  // The lines of the information text end in a carriage return, so counting those compares the two
  // texts without drawing them.
  const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\r'); };
  const bool pipeLonger =
      lines(Net().PopulateStringPipeResultsInfo(pipe, false)) > lines(Net().PopulateStringNodeResultsInfo(a, false));
  // If both texts had the same number of lines, the panel could not be seen to shrink, so the test
  // stops here instead of failing later for no fault of the panel.
  ASSERT_NE(lines(Net().PopulateStringPipeResultsInfo(pipe, false)),
            lines(Net().PopulateStringNodeResultsInfo(a, false)));
  const QPoint overPipe = Pixel(10400, 5200);
  const QPoint overNode = Pixel(10200, 5200);
  QFrame* panel = InfoPanel();
  const auto* group = Find<QGroupBox>("GroupBoxInfo");
  const auto* label = Find<QLabel>("LabelInfo1");
  // Hovers, checks that label, group and panel fit round the text, and returns the panel's height.
  // It uses EXPECT throughout because ASSERT cannot be used in a function that returns a value.
  const auto heightOver = [&](QPoint at) {
    Hover(at);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(label->size(), label->sizeHint());
    EXPECT_EQ(panel->height(), group->y() + label->y() + label->height() + 15);
    EXPECT_EQ(group->y() + group->height(), panel->height() - 5);
    return panel->height();
  };
  // The order matters: long, short, then long again. The second step shows that the panel shrinks,
  // the third that it grows back to the same height.
  const int longer = heightOver(pipeLonger ? overPipe : overNode);
  const int shorter = heightOver(pipeLonger ? overNode : overPipe);
  EXPECT_LT(shorter, longer);
  EXPECT_EQ(heightOver(pipeLonger ? overPipe : overNode), longer);
}

// Choosing another tool takes the panel away.
TEST_F(HoverPanel, GoesWithAToolChange) {
  StartDrawing();
  Form().Edit().ToolButtonCursorArrowClick();
  TNetworkBuilder(Net()).Joint(10400, 5400);
  for (const char* tool : {"ToolButtonPipeAdd1", "ToolButtonHand1", "ToolButtonSelection", "ToolButtonClosePipe"}) {
    // Each round leaves another tool chosen, so the arrow is chosen again before the next hover.
    // The ASSERT after it makes sure that there is a panel for the tool change to take away.
    Form().Edit().ToolButtonCursorArrowClick();
    Hover(Pixel(10400, 5400));
    ASSERT_TRUE(InfoPanel()->isVisible());
    Tool(tool);
    EXPECT_FALSE(InfoPanel()->isVisible()) << tool;
  }
}

TEST_F(DrawingTest, TheFastRubberBandIsAnOverlay) {
  StartDrawing();
  Net().ConfigOptions.PerformanceRubberBanding = true;
  TNetworkBuilder build(Net());
  build.Joint(10200, 5200);
  Tool("ToolButtonPipeAdd1");
  Click(10200, 5200);
  // The passes are counted from here, after the click, so that only the motion is measured. The
  // controller is called directly and gets pixels, not drawing coordinates.
  const int passes = Form().View().SurfacePassCount();
  Form().Edit().MouseMove(300, 250, false);
  EXPECT_EQ(Form().View().SurfacePassCount(), passes);
  const TDrawPipeLinkStates& link = States().DrawPipeLinkStates;
  EXPECT_TRUE(link.ClearLink);
  // The saved ends are pixels: (200, 200) is the joint at (10200, 5200), and (300, 250) is where
  // the cursor went.
  EXPECT_EQ(link.x1Saved, 200);
  EXPECT_EQ(link.y1Saved, 200);
  EXPECT_EQ(link.x2Saved, 300);
  EXPECT_EQ(link.y2Saved, 250);
  // Without the fast band every motion redraws the network.
  Net().ConfigOptions.PerformanceRubberBanding = false;
  Form().Edit().MouseMove(310, 250, false);
  EXPECT_EQ(Form().View().SurfacePassCount(), passes + 1);
  // CursorX is in drawing units: the offset 10000 plus pixel 310.
  EXPECT_EQ(States().CursorX, 10310);
}

// The normal rubber band is a mark of the drawing: a move draws it again over
// the last drawing, with no pass over the network, and it shows where the
// band runs.
TEST_F(DrawingTest, TheNormalRubberBandMovesWithoutAPassOverTheNetwork) {
  StartDrawing();
  TNetworkBuilder build(Net());
  build.Joint(10200, 5200);
  Tool("ToolButtonPipeAdd1");
  Click(10200, 5200);
  TDrawingView* view = Find<TDrawingView>("NetworkImage");
  // Paints still waiting are let through before the count is read, so that their passes are not
  // put down to the motion.
  QApplication::processEvents();
  const int passes = view->PassCount();
  Form().Edit().MouseMove(400, 200, false);
  QApplication::processEvents();
  EXPECT_EQ(view->PassCount(), passes);
  const QImage shot = Viewport()->grab().toImage();
  // Half-way along the band from the node's pixel (200, 200): the band's blue.
  EXPECT_EQ(shot.pixelColor(300, 200), QColor(0, 0, 255));
  Form().Edit().MouseMove(400, 300, false);
  QApplication::processEvents();
  const QImage moved = Viewport()->grab().toImage();
  // The band now runs from (200, 200) to (400, 300) and is at y = 250 where x = 300. Pixel (300,
  // 200) has to be clear again, which shows that the earlier band was not left standing.
  EXPECT_NE(moved.pixelColor(300, 200), QColor(0, 0, 255));
  EXPECT_EQ(view->PassCount(), passes);
}

// ---- The defaults file read at start ----

// A value of the defaults file that no system may hold, and what the start-up
// says of it.
struct TStartDefaults {
  const char* what;
  // Damages the options before they are written to the file. A plain function pointer, so the
  // lambdas in the table cannot capture.
  void (*edit)(TConfigOptions& options);
  // Kind of message box: a warning where standard values are kept for what was damaged, plain
  // information where a single value was replaced.
  TMsgDlgType box;
  // Expected message without the file's name, which the test puts in after kStartDamage.
  std::string text;
  // The layout of an older version the file is written in; empty for this
  // version's.
  std::string version = std::string();
};

// Lets GoogleTest name the case in its output by its description.
std::ostream& operator<<(std::ostream& os, const TStartDefaults& d) { return os << d.what; }

constexpr const char* kStartDamage =
    "An error occured reading the default Config Options.\r\rPlease review the Config Options values and the Save as "
    "the Defaults.\r \r";

class DefaultsAtStart : public DrawingTest, public ::testing::WithParamInterface<TStartDefaults> {};

// The defaults file as a damaged or foreign writer leaves it is read at start
// and said once, naming each value; a pipe drawn after it, saved with Save
// As, opens again with Open.
TEST_P(DefaultsAtStart, AreSaidAndEverySystemSavedAfterwardsOpensAgain) {
  TNetwork source;
  // The messages name the default pipe, so it gets the name that the expected texts contain.
  source.ConfigOptions.DefaultPipe->SetName("Default Pipe");
  GetParam().edit(source.ConfigOptions);
  TBinaryWriter w;
  // The current layout is written in any case and used when the version is empty; otherwise the
  // same options are written again in the layout of the older version.
  SaveDefaultConfigOptions(source.ConfigOptions, w);
  const Bytes bytes =
      GetParam().version.empty() ? w.Bytes() : DefaultsFileOfVersion(source.ConfigOptions, GetParam().version);
  ASSERT_TRUE(WriteFileAtomically(TNetwork::DefaultConfigOptionsFileName(), bytes));
  // The warning of damage names the file after its first words.
  std::string text = GetParam().text;
  if (text.starts_with(kStartDamage))
    text.insert(std::string(kStartDamage).size(), TNetwork::DefaultConfigOptionsFileName().string() + "\r");
  // Queued before the window starts, because the defaults file is read and reported during
  // start-up.
  prompt_.Expect(GetParam().box, text);
  StartDrawing();
  ASSERT_TRUE(prompt_.AllAnswered());
  const auto [from, to, pipeId] = DrawOnePipe();
  ASSERT_GT(pipeId, 0);
  const TPipe& pipe = Net().GetPipe(pipeId);
  // Whether the file cost one value or the whole default pipe, a new pipe has the standard length,
  // bore and roughness and no component. That is why these figures hold for all the cases.
  EXPECT_EQ(pipe.Length_m, 3.048);
  EXPECT_EQ(pipe.InnerDiameter_m, 0.10226);
  EXPECT_EQ(pipe.InnerRoughness_m, 4.6e-05);
  EXPECT_EQ(pipe.ComponentPressureCount, 0);
  EXPECT_EQ(Net().ConfigOptions.Atmosphere_bar_a, 1.01325);

  const std::filesystem::path file = Work() / "Drawn.cvn";
  // One file name is queued for each command, the first for Save As and the second for Open.
  // Opening the saved file is the proof that no damaged value was carried into it.
  dialogs_.Answers.push_back(file.string());
  Action("SaveAs1")->trigger();
  ASSERT_TRUE(std::filesystem::exists(file));
  dialogs_.Answers.push_back(file.string());
  Action("Open1")->trigger();
  EXPECT_EQ(State().CurrentFilename, file.string());
  EXPECT_EQ(Net().GetPipeCount(), 1);
  EXPECT_EQ(Net().GetPipe(Net().GetNodeLink(1).PipeId).InnerDiameter_m, 0.10226);
}

// Opens the message about replaced values. The test adds no file name to it, as it does so only
// for texts that begin with kStartDamage.
constexpr const char* kStartReplaced =
    "Values that the file holds are beyond what their entries take and have been replaced.\r\r";
// A component on the default pipe whose fixed loss is the one given: in a file
// older than 4.06 it is held in bar, and near the largest real either way 1e5
// times it (its m of water) is beyond every real.
void SetDefaultPipeFixedLoss(TConfigOptions& c, double loss) {
  // The count puts the component on the pipe. The loss goes in as a bare number whatever the
  // field's name says: for the older layout in the cases below it stands for bar.
  c.DefaultPipe->ComponentPressureCount = 1;
  c.DefaultPipe->ComponentPressure->SetName("Strainer");
  c.DefaultPipe->ComponentPressure->PressureType = TPressureType::ComponentPressureFixed;
  c.DefaultPipe->ComponentPressure->FixedPressureLoss_mHd = loss;
}
// Expected for losses of either sign. With 1.8e303 bar the step by 1e5 gives 1.8e308, just above
// the largest double of about 1.798e308, so that case is close to the limit while 1e308 bar is far
// beyond it.
constexpr const char* kStartOverflowingLoss =
    "Configuration options, default pipe, Default Pipe, component: the fixed loss is too large to be worked with in "
    "the zone's fluid.\r"
    "The default pipe is the standard one.";

// Two outcomes are covered. A length of -5 m or a roughness of 1e308 m is replaced by the standard
// value, and the rest of the default pipe is kept. A bore that is not a number, or a loss that
// overflows, makes the whole default pipe the standard one, and an atmosphere below its limit
// falls back alone.
INSTANTIATE_TEST_SUITE_P(
    Values, DefaultsAtStart,
    ::testing::Values(
        TStartDefaults{"bore not a number", [](TConfigOptions& c) { c.DefaultPipe->InnerDiameter_m = std::nan(""); },
                       kWarning,
                       std::string(kStartDamage) +
                           "Configuration options, default pipe, Default Pipe: the inside diameter is not a number.\r"
                           "The default pipe is the standard one."},
        TStartDefaults{"length -5 m", [](TConfigOptions& c) { c.DefaultPipe->Length_m = -5; }, kInformation,
                       std::string(kStartReplaced) +
                           "Configuration options, default pipe, Default Pipe: the length is -5.0000 m, which its "
                           "entry does not take; 3.0480 m is used.\r"},
        TStartDefaults{"roughness 1e308", [](TConfigOptions& c) { c.DefaultPipe->InnerRoughness_m = 1e308; },
                       kInformation,
                       std::string(kStartReplaced) +
                           "Configuration options, default pipe, Default Pipe: the roughness is more than 1000000000 "
                           "mm, which its entry does not take; 0.0460 mm is used.\r"},
        TStartDefaults{"atmosphere -5 bar a", [](TConfigOptions& c) { c.Atmosphere_bar_a = -5; }, kWarning,
                       std::string(kStartDamage) +
                           "Configuration options: the atmosphere is -5.000 bar.a; it must be 0.009 bar.a or more.\r"
                           "The options named keep their standard values."},
        TStartDefaults{"atmosphere 0", [](TConfigOptions& c) { c.Atmosphere_bar_a = 0; }, kWarning,
                       std::string(kStartDamage) +
                           "Configuration options: the atmosphere is 0.000 bar.a; it must be 0.009 bar.a or more.\r"
                           "The options named keep their standard values."},
        TStartDefaults{"atmosphere, dock position and bore",
                       [](TConfigOptions& c) {
                         // Three faults in one file give one message. Each has its own line, the
                         // options before the default pipe, and the closing sentence speaks of
                         // both the options and the pipe.
                         c.Atmosphere_bar_a = -5;
                         c.ResultsGridDockPosition = static_cast<TDockPosition>(3);
                         c.DefaultPipe->InnerDiameter_m = std::nan("");
                       },
                       kWarning,
                       std::string(kStartDamage) +
                           "Configuration options: the atmosphere is -5.000 bar.a; it must be 0.009 bar.a or more.\r"
                           "Configuration options: the results sheet dock position has the code 3, which is not "
                           "valid.\r"
                           "Configuration options, default pipe, Default Pipe: the inside diameter is not a number.\r"
                           "The options named keep their standard values, and the default pipe is the standard one."},
        TStartDefaults{"fixed loss 1.8e303 bar", [](TConfigOptions& c) { SetDefaultPipeFixedLoss(c, 1.8e303); },
                       kWarning, std::string(kStartDamage) + kStartOverflowingLoss, "4.05"},
        TStartDefaults{"fixed loss -1.8e303 bar", [](TConfigOptions& c) { SetDefaultPipeFixedLoss(c, -1.8e303); },
                       kWarning, std::string(kStartDamage) + kStartOverflowingLoss, "4.05"},
        TStartDefaults{"fixed loss 1e308 bar", [](TConfigOptions& c) { SetDefaultPipeFixedLoss(c, 1e308); }, kWarning,
                       std::string(kStartDamage) + kStartOverflowingLoss, "4.05"}));

}  // namespace
}  // namespace corvane::testing
