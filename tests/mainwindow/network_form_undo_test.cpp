// Undo and Redo of the steps drawn in the real main window, clicked as a
// person clicks them: each Undo click takes back one step that changed the
// drawing, whatever steps that changed nothing lie between, and Redo brings
// it back.

#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "config_window_fixture.h"
#include "mainwindow/core/panel_field_rules.h"
#include "mainwindow/core/view_geometry.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/edit_controller.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/view_controller.h"
#include "support/network_builder.h"

namespace corvane::testing {
namespace {

// The drawing as a person sees it: every node with its place, type, symbol
// and demands, every pipe with its ends, size and whether it is closed; in
// an order that does not depend on ids a replay may reuse. (A node's label
// place is left out: the drawing pass puts a label it finds at 0, 0 in its
// default place.)
std::string DrawingOf(const TNetwork& n) {
  std::vector<std::string> lines;
  for (int id = n.GetNextNodeId(0); id > 0; id = n.GetNextNodeId(id)) {
    const TNode& node = n.GetNode(id);
    std::ostringstream line;
    line << "node " << node.x << "," << node.y << " " << node.Name << " " << node.getNodeTypeString() << " symbol "
         << node.NodeImageIndex << " demands " << node.JointSupply_m3s << "/" << node.JointDischarge_m3s << " level "
         << node.LiquidLevel_m;
    lines.push_back(line.str());
  }
  const auto pipes = [&](bool closed) {
    const int count = closed ? n.pNodeLinksClosedPipeCount() : n.pNodeLinksCount();
    for (int i = 1; i <= count; ++i) {
      const TNodeLink link = closed ? n.GetNodeLinkClosedPipe(i) : n.GetNodeLink(i);
      const TNode& from = n.GetNode(link.FromNodeId);
      const TNode& to = n.GetNode(link.ToNodeId);
      const TPipe& pipe = n.GetPipe(link.PipeId);
      std::ostringstream line;
      line << "pipe " << from.x << "," << from.y << " -> " << to.x << "," << to.y << " " << pipe.Name << " "
           << pipe.Length_m << " m " << pipe.InnerDiameter_m << " m" << (closed ? " closed" : "");
      lines.push_back(line.str());
    }
  };
  pipes(false);
  pipes(true);
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The real main window with the real configuration dialog, the view at
// 100 % with the drawing point (10000, 5000) at the top-left pixel.
class DrawnStepsTest : public ConfigWindowFixture {
 protected:
  void StartWindow() {
    StartWithConfigForm();
    Form().Edit().IsApplicationActive = [] { return true; };
    SetView();
  }
  void SetView() {
    State().MetaFileScale = 1.0;
    State().MetaFileOffsetX = 10000;
    State().MetaFileOffsetY = 5000;
    Form().View().DrawNetworkImageFromMetaFileAutomatic(10000, 5000);
  }
  QWidget* Viewport() { return Find<TDrawingView>("NetworkImage")->viewport(); }
  QPoint Pixel(int x, int y) {
    return QPoint(PixelFromDrawing(State().MetaFileOffsetX, State().MetaFileScale, x),
                  PixelFromDrawing(State().MetaFileOffsetY, State().MetaFileScale, y));
  }
  void Tool(const char* name) { QTest::mouseClick(Find<QToolButton>(name), Qt::LeftButton); }
  void Click(int x, int y) { QTest::mouseClick(Viewport(), Qt::LeftButton, {}, Pixel(x, y)); }
  void RightClick(int x, int y) { QTest::mouseClick(Viewport(), Qt::RightButton, {}, Pixel(x, y)); }
  // The view dragged with the button held from a press between grid points.
  void Pan(int x, int y, int dx, int dy) {
    const QPoint from = Pixel(x, y);
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(Viewport(), from + QPoint(dx, dy));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, from + QPoint(dx, dy));
  }
  // The Undo and Redo buttons of the tool bar.
  void ToolBarClick(const char* action) {
    QWidget* button = Find<QToolBar>("ToolBar1")->widgetForAction(Action(action));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << action;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  void UndoClick() { ToolBarClick("ToolButtonUndo1"); }
  void RedoClick() { ToolBarClick("ToolButtonRedo1"); }
};

// What a tester reported: on a new tab, after five or six drawing steps
// and as many Undo clicks, the first item drawn was still there. A press
// that pans the view while the pipe tool draws a chain opened a step that
// wrote nothing, and two such steps in a row cost an Undo click that did
// nothing.
TEST_F(DrawnStepsTest, EveryStepDrawnOnANewTabIsTakenBackByOneUndoClick) {
  StartWindow();
  QTest::mouseClick(Find<TTabStrip>("TabControl1")->SpeedButtonNewTab(), Qt::LeftButton);
  ASSERT_EQ(State().CurrentTabIndex, 2);
  SetView();
  Net().ConfigOptions.FirstPipeReminder = true;
  if (!Net().ConfigOptions.RubberBanding) Action("Rubberbanding1")->trigger();
  ASSERT_TRUE(Net().ConfigOptions.RubberBanding);

  std::vector<std::string> before;  // the drawing before each step
  const auto step = [&](const std::function<void()>& action) {
    before.push_back(DrawingOf(Net()));
    action();
    EXPECT_NE(DrawingOf(Net()), before.back()) << "step " << before.size();
  };
  // 1: a tank.
  step([&] {
    Tool("ToolButtonTank1");
    Click(10200, 5200);
  });
  // 2: the first pipe, from the tank. The reminder is answered Yes, a size
  // is chosen in the pipe size dialog from the defaults tab, and the
  // configuration dialog closed with OK.
  prompt_.ExpectContaining(kConfirmation, "First Pipe Reminder", TModalResult::mrYes);
  StubPorts().PipeDiameterDataForm.Answers = {true};
  StubPorts().PipeDiameterDataForm.WriteBack = [](TPipeSizeEdit& size) {
    size.InnerDiameter_m = 0.1023;
    size.NominalDiameterMetric = 100;
    size.NominalDiameterMetricString = "100";
  };
  bool configShown = false;
  config_->ModalLoop = [&](QDialog&) {
    configShown = true;
    QTest::mouseClick(config_->findChild<QPushButton*>("BitBtnPipeDiameter"), Qt::LeftButton);
    QTest::mouseClick(config_->ButtonOK, Qt::LeftButton);
  };
  step([&] {
    Tool("ToolButtonPipeAdd1");
    Click(10200, 5200);
    Click(10440, 5200);
  });
  ASSERT_TRUE(configShown);
  ASSERT_EQ(Net().pNodeLinksCount(), 1);
  EXPECT_EQ(Net().GetPipe(Net().GetNodeLink(1).PipeId).InnerDiameter_m, 0.1023);
  // The view panned twice while the chain goes on: no step.
  Pan(10500, 5300, 20, 20);
  Pan(10500, 5300, -20, -20);
  EXPECT_EQ(State().MetaFileOffsetX, 10000);
  // 3 and 4: two more pipes of the chain, which the right button ends.
  step([&] { Click(10680, 5200); });
  step([&] { Click(10680, 5440); });
  RightClick(10800, 5600);
  // 5: a joint splits the first pipe.
  prompt_.ExpectContaining(kConfirmation, "Do you wish to add the node and split the pipe?", TModalResult::mrYes);
  step([&] {
    Tool("ToolButtonJoint1");
    Click(10320, 5200);
  });
  // 6: a joint of its own.
  step([&] { Click(10200, 5440); });
  const std::string drawn = DrawingOf(Net());

  for (std::size_t i = before.size(); i-- > 0;) {
    UndoClick();
    EXPECT_EQ(DrawingOf(Net()), before[i]) << "after the Undo click of step " << i + 1;
  }
  EXPECT_EQ(Net().GetNodeCount(), 0);
  EXPECT_EQ(Net().GetPipeCount(), 0);
  for (std::size_t i = 1; i < before.size(); ++i) {
    RedoClick();
    EXPECT_EQ(DrawingOf(Net()), before[i]) << "after the Redo click of step " << i;
  }
  RedoClick();
  EXPECT_EQ(DrawingOf(Net()), drawn);
}

// A drawing-mode switch made in the configuration dialog that the first
// pipe reminder opens empties the history, as every switch does; the pipe
// that the step then adds is recorded in a step of its own, which Undo
// takes back.
TEST_F(DrawnStepsTest, APipeAddedAfterTheReminderSwitchedTheGridCanBeUndone) {
  StartWindow();
  Net().ConfigOptions.FirstPipeReminder = true;
  Tool("ToolButtonTank1");
  Click(10200, 5200);
  prompt_.ExpectContaining(kConfirmation, "First Pipe Reminder", TModalResult::mrYes);
  config_->ModalLoop = [&](QDialog&) {
    QTabBar* tabs = config_->TabControlConfigOptions->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QTest::mouseClick(config_->RadioButtonIsometricGrid, Qt::LeftButton);
    QTest::mouseClick(config_->ButtonOK, Qt::LeftButton);
  };
  Tool("ToolButtonPipeAdd1");
  Click(10200, 5200);
  Click(10440, 5200);
  ASSERT_TRUE(Net().ConfigOptions.IsometricDrawingMode);
  ASSERT_EQ(Net().pNodeLinksCount(), 1);
  const int nodes = Net().GetNodeCount();
  UndoClick();
  EXPECT_EQ(Net().pNodeLinksCount(), 0);
  // What was drawn before the switch is out of the history's reach.
  EXPECT_EQ(Net().GetNodeCount(), nodes);
  RedoClick();
  EXPECT_EQ(Net().pNodeLinksCount(), 1);
}

// A step of a drawing tool that changes nothing (refused, answered No, or
// a press that ends a chain or pans) and a step that changes a node in place
// (a conversion to another type). After a joint drawn first:
// - a step that changed nothing, taken twice, leaves no Undo click that
//   does nothing: the first click takes back the joint;
// - a conversion is taken back by the first click and brought back by Redo;
//   the next click takes back the joint.
struct TStepCase {
  const char* Name;
  const char* Tool;
  // Presses before the step that write nothing (a chain's start).
  std::vector<QPoint> Before;
  // The step's presses.
  std::vector<QPoint> Presses;
  // What the step asks, and the answer.
  TMsgDlgType Kind;
  const char* Question;
  TModalResult Answer;
  bool Changes;
};

void PrintTo(const TStepCase& c, std::ostream* os) { *os << c.Name; }

class DrawingSteps : public DrawnStepsTest, public ::testing::WithParamInterface<TStepCase> {};

constexpr TMsgDlgType kInfo = TMsgDlgType::mtInformation;
constexpr const char* kNoQuestion = "";
constexpr const char* kToTank = "Do you wish to change the type of the node to a tank?\r";
constexpr const char* kToEndPressure = "Do you wish to change the type of the node to an end demand pressure?\r";
constexpr const char* kToJoint = "Do you wish to change the type of the node to a joint?\r";
constexpr const char* kSplit =
    "A Node cannot be added on top of an existing pipe line in the Network without splitting the pipe into two "
    "sections. \r\rIf the pipe is split you will need to reset the pipe details manually. \r\rDo you wish to add the "
    "node and split the pipe?";
constexpr const char* kAlreadyConnected =
    "The nodes are already connected. \r\rIf you need to create another flow between these nodes then first add a "
    "node at a different location and then connect the nodes again via the new node.\r\rIf you are trying to "
    "highlight this node to draw from, then you first need to unselect the current node by clicking on the yellow "
    "highlight.";

TEST_P(DrawingSteps, OneUndoClickTakesBackOneStepThatChangedTheDrawing) {
  const TStepCase& c = GetParam();
  StartWindow();
  Net().ConfigOptions.FirstPipeReminder = false;
  Net().ConfigOptions.RubberBanding = true;
  // J1 -> J2 at (10200, 5200) -> (10440, 5200), a free joint at (10680,
  // 5200), a tank at (10200, 5600) and an end pressure at (10680, 5600).
  TNetworkBuilder build(Net());
  build.Pipe(build.Joint(10200, 5200), build.Joint(10440, 5200));
  build.Joint(10680, 5200);
  build.Tank(10200, 5600);
  build.EndPressure(10680, 5600);
  const std::string built = DrawingOf(Net());
  Tool("ToolButtonJoint1");
  Click(10800, 5800);
  const std::string joint = DrawingOf(Net());
  ASSERT_NE(joint, built);

  Tool(c.Tool);
  for (const QPoint& p : c.Before) Click(p.x(), p.y());
  for (int time = 0; time < (c.Changes ? 1 : 2); ++time) {
    if (*c.Question != '\0') prompt_.Expect(c.Kind, c.Question, c.Answer);
    for (const QPoint& p : c.Presses) Click(p.x(), p.y());
  }
  const std::string stepped = DrawingOf(Net());
  ASSERT_EQ(stepped != joint, c.Changes);

  UndoClick();
  if (c.Changes) {
    EXPECT_EQ(DrawingOf(Net()), joint);
    RedoClick();
    EXPECT_EQ(DrawingOf(Net()), stepped);
    UndoClick();
    EXPECT_EQ(DrawingOf(Net()), joint);
    UndoClick();
  }
  EXPECT_EQ(DrawingOf(Net()), built);
}

constexpr TModalResult kYes = TModalResult::mrYes;
constexpr TModalResult kNo = TModalResult::mrNo;
constexpr TModalResult kOk = TModalResult::mrOk;

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawingSteps,
    ::testing::Values(
        // Steps that change nothing.
        TStepCase{"TankOnATank", "ToolButtonTank1", {}, {{10200, 5600}}, kInfo, kNoQuestion, kOk, false},
        TStepCase{"TankOnAJointAnsweredNo", "ToolButtonTank1", {}, {{10680, 5200}}, kConfirmation, kToTank, kNo, false},
        TStepCase{"TankOnAPipe",
                  "ToolButtonTank1",
                  {},
                  {{10320, 5200}},
                  kInfo,
                  "Tank node cannot be added on top of an existing pipe.",
                  kOk,
                  false},
        TStepCase{"EndPressureOnAJointWithAPipeOut",
                  "ToolButtonDemandPressure",
                  {},
                  {{10200, 5200}},
                  kInfo,
                  kEndPressureRefusedSinglePipe,
                  kOk,
                  false},
        TStepCase{"JointOnAJoint", "ToolButtonJoint1", {}, {{10680, 5200}}, kInfo, kNoQuestion, kOk, false},
        TStepCase{"JointOnAPipeNotSplit", "ToolButtonJoint1", {}, {{10320, 5200}}, kConfirmation, kSplit, kNo, false},
        TStepCase{"PipeChainPressOffTheGrid",
                  "ToolButtonPipeAdd1",
                  {{10440, 5200}},
                  {{10500, 5300}},
                  kInfo,
                  kNoQuestion,
                  kOk,
                  false},
        TStepCase{"PipeChainPressBesideANodeOutsideItsSquare",
                  "ToolButtonPipeAdd1",
                  {},
                  {{10680, 5200}, {10692, 5600}},
                  kInfo,
                  kNoQuestion,
                  kOk,
                  false},
        TStepCase{"PipeBetweenNodesAlreadyJoined",
                  "ToolButtonPipeAdd1",
                  {{10200, 5200}},
                  {{10440, 5200}},
                  kInfo,
                  kAlreadyConnected,
                  kOk,
                  false},
        // Steps that change a node in place.
        TStepCase{"JointIntoATank", "ToolButtonTank1", {}, {{10680, 5200}}, kConfirmation, kToTank, kYes, true},
        TStepCase{"PipeEndIntoAnEndPressure",
                  "ToolButtonDemandPressure",
                  {},
                  {{10440, 5200}},
                  kConfirmation,
                  kToEndPressure,
                  kYes,
                  true},
        TStepCase{"TankIntoAJoint", "ToolButtonJoint1", {}, {{10200, 5600}}, kConfirmation, kToJoint, kYes, true},
        TStepCase{
            "EndPressureIntoAJoint", "ToolButtonJoint1", {}, {{10680, 5600}}, kConfirmation, kToJoint, kYes, true}),
    [](const ::testing::TestParamInfo<TStepCase>& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace corvane::testing
