// The view, selection and panels controllers built on their own, without the
// main window: each gets the window state, the ports, the few widgets it
// drives and recording stand-ins for the interfaces of the other parts it
// calls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "mainwindow/core/view_geometry.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/panels_controller.h"
#include "mainwindow/property_panels.h"
#include "mainwindow/selection_controller.h"
#include "mainwindow/view_controller.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"
#include "support/stub_dialog_ports.h"
#include "widgets/right_edit.h"

namespace corvane::testing {
namespace {

class TRecordingListener : public IDocumentListener {
 public:
  void DocumentChanged(TChange what) override { Heard.push_back(what); }
  std::vector<TChange> Heard;
};

// Only counts the requests and draws nothing, so a test can tell a request for a drawing from a
// drawing the controller makes itself.
class TRecordingScreen : public IScreenUpdates {
 public:
  void DrawNow() override { ++DrawNows; }
  void FieldConfirmed() override { ++Confirmed; }
  int DrawNows = 0;
  int Confirmed = 0;
};

// Keeps the ids asked for and how often the left panel was shown; the other calls are accepted and
// dropped.
class TRecordingPanels : public IPanels {
 public:
  void UpdatePanelsNode(int id, bool) override { Nodes.push_back(id); }
  void UpdatePanelsPipe(int id, bool) override { Pipes.push_back(id); }
  void UpdatePanelsNodeImage(const TNode&, TColor) override {}
  void UpdatePanelsNodeImageClear(TColor) override {}
  void UpdatePanelResultPipeInfo(int) override {}
  void UpdatePanelResultNodeInfo(int) override {}
  void ShowPanelResultInfo(const std::string&, const std::string&, TColor) override {}
  void HidePanelResultInfo() override {}
  void ShowLeftPanel() override { ++LeftPanelShown; }
  std::vector<int> Nodes;
  std::vector<int> Pipes;
  int LeftPanelShown = 0;
};

// All recorded calls go into one list, so their order is kept across the kinds. Tests compare the
// complete list, which makes an additional recorded call a failure too.
class TRecordingStatusBar : public IStatusBar {
 public:
  void StatusBarShowCalculationEngine() override { Calls.push_back("engine"); }
  void StatusBarShowPipe(int id) override { Calls.push_back("pipe " + std::to_string(id)); }
  void StatusBarShowNode(int id) override { Calls.push_back("node " + std::to_string(id)); }
  void StatusBarShowPump(int) override {}
  void StatusBarShowFitting(int) override {}
  void StatusBarShowComponent(int) override {}
  void StatusBarShowFlowControl(int) override {}
  void ShowStatusBarHint(const std::string& text) override { Calls.push_back("hint " + text); }
  void StartStatusBarHint() override { Calls.push_back("hint"); }
  std::vector<std::string> Calls;
};

// Answers that the application is active and that no info panel is visible, so handlers that ask
// take the ordinary path. The only call it counts is the clearing of the rubber band.
class TRecordingInput : public IDrawingInput {
 public:
  bool ApplicationActive() const override { return true; }
  void DrawRubberBandLine(int, int) override {}
  void ClearRubberBandLineAsNeeded() override { ++Cleared; }
  void StopRubberBandingAsNeeded() override {}
  void RedrawRubberBand() override {}
  void SetAddPipeStatusBarTextAsNeeded() override {}
  void HideInfoPanel() override {}
  bool InfoPanelVisible() const override { return false; }
  void OpenPipeItemsSelectPopupMenuIfNeeded() override {}
  void ShowResultsModeStatus() override {}
  void RightButtonAction() override {}
  int Cleared = 0;
};

// Reports the selection mode as enabled and no selection as active, whatever the network holds.
class TRecordingSelection : public ISelectionState {
 public:
  void ClearNetworkStates(TNetworkStates&) override {}
  void ClearNetworkStates_SelectionStartEndAndHideStyleMenuAsNeeded(TNetworkStates& states, bool) override {
    // The one call here with an effect: it clears the corners in the states passed in, so that a
    // later selection does not start from old ones.
    ClearSelectionCorners(states);
  }
  bool IsActiveSelection() const override { return false; }
  void DisplayActiveSelectionMessage(const std::string&) override {}
  bool IsSelectionModeEnabled() const override { return true; }
  void ToolButtonCursorArrowClick() override {}
  void ToolButtonPipeAdd1Click() override {}
  void ToolButtonDragNodeClick() override {}
};

// Notes the mode asked for without switching anything, so the ResultsMode of the window state
// stays as the test set it.
class TRecordingModes : public IWorkingModes {
 public:
  void SetDesignMode() override { Calls.push_back("design"); }
  void SetResultsMode() override { Calls.push_back("results"); }
  void SetSelectionMode() override { Calls.push_back("selection"); }
  void ClickCalculateTextOnOff() override {}
  void BitBtnResultsTableClick() override {}
  bool InvalidSolutionShown() const override { return false; }
  void UpdateResultsColorKey(QImage&, int, TColor, TColor, int) override {}
  void UpdateResultsColorKeyOnCanvas(ICanvas&, int, int, int, int, int, TColor, TColor, int) override {}
  std::vector<std::string> Calls;
};

class TRecordingCommands : public ICommandsDisplay {
 public:
  void UpdateDrawingMenuFromNetwork() override { ++Menus; }
  void ApplyConfigEditorOptions() override {}
  void UpdateFluidDisplay(bool) override {}
  void RefillFluidZoneList() override {}
  void SetUnitRadioButtonsFromNetwork() override {}
  QMenu* PopupMenu1() const override { return nullptr; }
  QMenu* PopupMenu2() const override { return nullptr; }
  void BitBtnPipeDiameterClick() override {}
  int Menus = 0;
};

// The parts every controller shares, made without a window of the program.
class ControllerAloneTest : public ::testing::Test {
 protected:
  ControllerAloneTest()
      : locale_(TUserLocale{false, '.'}), context_{state_, prompt_, dialogs_, locale_, stubs_.Ports()}, build_(Net()) {
    context_.Screen = &screen_;
    // Items made through the builder are not announced: the refusal tests of the panels build a
    // pipe first and still expect an empty list.
    state_.SetDocumentListener(&listener_);
    window_.resize(1000, 700);
    widgets_.Window = &window_;
  }
  // Goes through the state at each call, so it gives the network the state holds at that moment.
  TNetwork& Net() { return *state_.CurrentNetwork; }
  std::vector<TChange>& Heard() { return listener_.Heard; }

  // The order of these members matters, because they are initialised as declared and not as the
  // constructor lists them. The state, prompt, dialogs, locale and stubs have to exist before the
  // context that is made from them, and the state before the builder that is given its network.
  TWindowState state_;
  TScriptedPrompt prompt_;
  TScriptedFileDialogs dialogs_;
  TFixedLocale locale_;
  TStubDialogPorts stubs_;
  TRecordingScreen screen_;
  TRecordingListener listener_;
  TMainWindowContext context_;
  QMainWindow window_;
  TMainWindowWidgets widgets_;
  TNetworkBuilder build_;
};

// ---- The view ----

class ViewAloneTest : public ControllerAloneTest {
 protected:
  ViewAloneTest() {
    // Widgets made with a parent are deleted by it, so the fixture keeps plain pointers and never
    // deletes them.
    auto* central = new QWidget(&window_);
    auto* column = new QVBoxLayout(central);
    zoom_ = new QComboBox(central);
    for (const char* entry : kZoomEntries) zoom_->addItem(entry);
    // The entries have to be in the list first, since an empty combo box has no such index to
    // select.
    zoom_->setCurrentIndex(kZoomEntry100);
    view_ = new TDrawingView(central);
    column->addWidget(zoom_);
    column->addWidget(view_, 1);
    window_.setCentralWidget(central);
    // Shown before the controller is used, so that the layout has given the view its size when the
    // visible width and height are read.
    window_.show();
    widgets_.NetworkImage = view_;
    widgets_.ScaleComboBox1 = zoom_;
    controller_ = std::make_unique<TViewController>(context_, widgets_);
    controller_->Link(TViewLinks{&panels_, &statusBar_, &input_});
  }
  QComboBox* zoom_ = nullptr;
  TDrawingView* view_ = nullptr;
  TRecordingPanels panels_;
  TRecordingStatusBar statusBar_;
  TRecordingInput input_;
  // Belongs to the derived fixture and is declared last, so it is destroyed before the recorders
  // it is linked to and before the window with its widgets.
  std::unique_ptr<TViewController> controller_;
};

TEST_F(ViewAloneTest, ZoomToPipeCentresItsMidpointAndAnnouncesTheView) {
  const int pipe = build_.Pipe(build_.Joint(10000, 6000), build_.Joint(12000, 6400));
  state_.CurrentNetworkStates.CurrentPipeIdSelected = pipe;
  controller_->ZoomtoPipe();
  EXPECT_EQ(panels_.LeftPanelShown, 1);
  EXPECT_EQ(zoom_->currentIndex(), kZoomEntry100);
  // The middle of the pipe is (10000 + 12000) / 2 = 11000 across and (6000 + 6400) / 2 = 6200
  // down. Half of the visible area is subtracted to get the top left corner of the view.
  EXPECT_EQ(state_.MetaFileOffsetX, 11000 - controller_->VisibleWidth() / 2);
  EXPECT_EQ(state_.MetaFileOffsetY, 6200 - controller_->VisibleHeight() / 2);
  // Fatal, because back() on an empty vector is undefined.
  ASSERT_FALSE(Heard().empty());
  EXPECT_EQ(Heard().back(), TChange::View | TChange::Selection);
}

TEST_F(ViewAloneTest, TheDrawingEntryDrawsOncePerCallAndAppliesTheRedrawRule) {
  const int node = build_.Joint(10000, 6000);
  // The count is taken just before the call, so the test measures one call and not what went
  // before.
  const int passes = controller_->SurfacePassCount();
  controller_->RefreshScreenImageOnly(true);
  EXPECT_EQ(controller_->SurfacePassCount(), passes + 1);
  // Nothing is picked yet, so drawing alone must not mark the system as changed.
  EXPECT_FALSE(state_.CurrentNetworkStates.SystemUpdatedSinceLoad);
  // A redraw with a node picked under the show-info tool counts as a change.
  state_.CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingStandardCursor;
  state_.CurrentNetworkStates.CurrentNodeIdSelected = node;
  controller_->RefreshScreenImageOnly(true);
  EXPECT_TRUE(state_.CurrentNetworkStates.SystemUpdatedSinceLoad);
  // Two calls were made, and each cleared the rubber band once.
  EXPECT_EQ(input_.Cleared, 2);
}

TEST_F(ViewAloneTest, EnterAndTabOfAFieldAskForTheDrawingOnly) {
  // 13 is the code of Enter and 9 that of Tab. The letter after them is the counter-example: three
  // keys, but only two confirmations.
  controller_->RefreshScreenOnKeyPress(13);
  controller_->RefreshScreenOnKeyPress(9);
  controller_->RefreshScreenOnKeyPress('a');
  EXPECT_EQ(screen_.Confirmed, 2);
  EXPECT_EQ(controller_->SurfacePassCount(), 0);
}

TEST_F(ViewAloneTest, TheIdListPicksThePipeAndSaysSoInResultsMode) {
  const int pipe = build_.Pipe(build_.Joint(10000, 6000), build_.Joint(12000, 6000));
  // Has to be set before the pick, because the status bar line is expected for results mode.
  state_.ResultsMode = true;
  // The text has the form of a list entry, with the id after a prefix and spaces, so the handler
  // has to get the number out of it.
  controller_->ComboBoxPipeIdChange("Pipe:   " + std::to_string(pipe));
  EXPECT_EQ(state_.CurrentNetworkStates.CurrentPipeIdSelected, pipe);
  EXPECT_EQ(statusBar_.Calls, std::vector<std::string>{"pipe " + std::to_string(pipe)});
  EXPECT_EQ(Heard().back(), TChange::Selection);
}

// ---- The selection ----

class SelectionAloneTest : public ControllerAloneTest {
 protected:
  SelectionAloneTest() {
    auto* central = new QWidget(&window_);
    window_.setCentralWidget(central);
    drawingView_ = new TDrawingView(central);
    widgets_.NetworkImage = drawingView_;
    // The loop variable is a reference to the pointer, so each slot of the array itself receives
    // its label; a copy would leave the slots as they were.
    for (QLabel*& panel : widgets_.StatusBarPanels) panel = new QLabel(central);
    view_ = std::make_unique<TViewController>(context_, widgets_);
    controller_ = std::make_unique<TSelectionController>(context_, widgets_);
    controller_->Link(TSelectionLinks{view_.get(), &selection_, &input_, &modes_, &statusBar_, &commands_});
  }
  TDrawingView* drawingView_ = nullptr;
  std::unique_ptr<TViewController> view_;
  TRecordingSelection selection_;
  TRecordingInput input_;
  TRecordingModes modes_;
  TRecordingStatusBar statusBar_;
  TRecordingCommands commands_;
  // Declared after the view controller and the recorders, so it is destroyed first and its links
  // stay valid to the end.
  std::unique_ptr<TSelectionController> controller_;
};

TEST_F(SelectionAloneTest, ABoxSelectsTheNodesInsideAndDeleteRemovesThem) {
  const int inside1 = build_.Joint(10000, 6000);
  const int inside2 = build_.Joint(10400, 6000);
  const int outside = build_.Joint(14000, 6000);
  build_.Pipe(inside1, inside2);
  state_.CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingSelection;
  // The box runs from (9900, 5900) to (10500, 6100). The joints at 10000 and 10400 lie inside it,
  // the one at 14000 does not.
  controller_->SelectionToolLeftPress(9900, 5900);
  controller_->SelectionToolMove(10500, 6100, true);
  EXPECT_EQ(Heard().back(), TChange::View);  // the box follows the mouse
  controller_->SelectionToolLeftRelease(10500, 6100);
  EXPECT_EQ(state_.CurrentNetworkStates.SelectionStatus, 2);
  EXPECT_TRUE(Net().GetNode(inside1).Selected);
  EXPECT_TRUE(Net().GetNode(inside2).Selected);
  EXPECT_FALSE(Net().GetNode(outside).Selected);
  // Selecting marks nodes but does not alter the system, so nothing counts as changed before the
  // deletion.
  EXPECT_FALSE(state_.CurrentNetworkStates.SystemUpdatedSinceLoad);

  // The answer has to be scripted before the click, since Delete1Click asks while it runs.
  prompt_.ExpectContaining(TMsgDlgType::mtConfirmation, "delete the selected Nodes", TModalResult::mrYes);
  controller_->Delete1Click();
  // Three joints less the two selected leave one. The pipe was not deleted by name: it goes
  // because its end nodes do.
  EXPECT_EQ(Net().GetNodeCount(), 1);
  EXPECT_EQ(Net().GetPipeCount(), 0);
  EXPECT_TRUE(state_.CurrentNetworkStates.SystemUpdatedSinceLoad);
  EXPECT_EQ(Heard().back(), TChange::Items | TChange::Selection);
  // The complete list is compared, so the deletion may ask for design mode once and for no other
  // mode.
  EXPECT_EQ(modes_.Calls, std::vector<std::string>{"design"});
  EXPECT_EQ(commands_.Menus, 1);
}

TEST_F(SelectionAloneTest, MovingTheSelectionMovesItsNodesAndIsAChange) {
  const int node = build_.Joint(10000, 6000);
  state_.CurrentNetworkStates.DrawingObject = TDrawingObjectEnum::DrawingSelection;
  controller_->SelectionToolLeftPress(9900, 5900);
  controller_->SelectionToolMove(10100, 6100, true);
  controller_->SelectionToolLeftRelease(10100, 6100);
  // This press falls inside the box just drawn, so it takes hold of the selection and does not
  // start a new box.
  controller_->SelectionToolLeftPress(10000, 6000);
  controller_->SelectionToolMove(10400, 6200, true);
  // The mouse went from (10000, 6000) to (10400, 6200), and the node is shifted by the same 400
  // and 200. It has moved before the button is released.
  EXPECT_EQ(Net().GetNode(node).x, 10400);
  EXPECT_EQ(Net().GetNode(node).y, 6200);
  EXPECT_EQ(Heard().back(), TChange::Moved);
  EXPECT_TRUE(state_.CurrentNetworkStates.SystemUpdatedSinceLoad);
}

// ---- The panels ----

class PanelsAloneTest : public ControllerAloneTest {
 protected:
  PanelsAloneTest() {
    auto* central = new QWidget(&window_);
    window_.setCentralWidget(central);
    auto* left = new QWidget(central);
    auto* layout = new QVBoxLayout(left);
    drawingView_ = new TDrawingView(central);
    widgets_.NetworkImage = drawingView_;
    widgets_.PanelLeft = left;
    controller_ = std::make_unique<TPanelsController>(context_, widgets_);
    // Creates the fields, so it has to come before UpdatePanelsPipe fills them and before a test
    // types into one.
    controller_->BuildPanels(left, layout);
    view_ = std::make_unique<TViewController>(context_, widgets_);
    controller_->Link(TPanelsLinks{view_.get(), &commands_, &statusBar_});
    window_.show();
    from_ = build_.Joint(10000, 6000);
    // The 0.1 is the inner diameter in metres that the refusal test expects to find unchanged.
    pipe_ = build_.Pipe(from_, build_.Joint(12000, 6000), 10, 0.1, 1e-4);
    // The pipe is picked as well as shown, so the state and the panel agree on which one is being
    // edited.
    state_.CurrentNetworkStates.CurrentPipeIdSelected = pipe_;
    controller_->UpdatePanelsPipe(pipe_, true);
  }
  TPropertyPanels& W() { return controller_->Widgets(); }
  void Type(TRightEdit* field, const char* text) {
    // Selects the present text so that the keys replace it instead of adding to it. The closing
    // Tab ends the entry as a user would.
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
  }
  TDrawingView* drawingView_ = nullptr;
  std::unique_ptr<TViewController> view_;
  TRecordingCommands commands_;
  TRecordingStatusBar statusBar_;
  std::unique_ptr<TPanelsController> controller_;
  int from_ = 0;
  int pipe_ = 0;
};

TEST_F(PanelsAloneTest, ATypedLengthGoesThroughTheDocumentAndTheDrawingFollowsTheTab) {
  // With metres as the unit, the number typed is the number stored, and no conversion enters the
  // comparison.
  Net().ConfigOptions.UnitOfLength = TUnit::unt_m;
  Type(W().RightEditPipeLength, "42.5");
  EXPECT_DOUBLE_EQ(Net().GetPipe(pipe_).Length_m, 42.5);
  EXPECT_TRUE(state_.CurrentNetworkStates.SystemUpdatedSinceLoad);
  ASSERT_FALSE(Heard().empty());
  EXPECT_EQ(Heard().back(), TChange::Typed);
  // At least one, because the test fixes that the Tab asks for the drawing but not how often.
  EXPECT_GE(screen_.Confirmed, 1);
  EXPECT_EQ(W().RightEditPipeLength->text().toStdString(), "42.5");
}

TEST_F(PanelsAloneTest, ARefusedDiameterIsSaidAndTheStoredValueShownAgain) {
  // Kept before typing, so the comparison needs no knowledge of the unit or the number format of
  // the field.
  const std::string shown = W().RightEditPipeDiameter->text().toStdString();
  prompt_.Expect(TMsgDlgType::mtInformation, kPipeDiameterRefused);
  Type(W().RightEditPipeDiameter, "0");
  EXPECT_DOUBLE_EQ(Net().GetPipe(pipe_).InnerDiameter_m, 0.1);
  EXPECT_EQ(W().RightEditPipeDiameter->text().toStdString(), shown);
  EXPECT_FALSE(state_.CurrentNetworkStates.SystemUpdatedSinceLoad);
  // Neither the keys nor the Tab may announce a change when the value is refused.
  EXPECT_TRUE(Heard().empty());
}

TEST_F(PanelsAloneTest, ARefusedNodeTypeIsSaidAndTheListShowsTheNodesOwnType) {
  // A pipe leaves the joint: it cannot be an end pressure.
  const int joint = from_;
  state_.CurrentNetworkStates.CurrentNodeIdSelected = joint;
  controller_->UpdatePanelsNode(joint, true);
  prompt_.Expect(TMsgDlgType::mtInformation, kEndPressureRefusedSinglePipe);
  controller_->ComboBoxNodeTypeChange(1);
  EXPECT_EQ(Net().GetNode(joint).NodeType, TNodeType::Joint);
  // Entry 1 was asked for and refused, so the list has to go back to entry 2, which stands for the
  // joint the node still is.
  EXPECT_EQ(W().ComboBoxNodeType->currentIndex(), 2);
  EXPECT_TRUE(Heard().empty());
}

}  // namespace
}  // namespace corvane::testing
