/*
 * Drives the main window's tab strip with mouse clicks, menu actions and direct controller calls,
 * then checks which file, network, view, log and undo history the shared state holds. The fixture
 * tests call Start() before any helper, and queue file dialog answers and expected prompts before
 * the action that uses them. Strip positions count from 0 while State's tab numbers count from 1,
 * so strip tab 1 is State().Tab(2). The caption shortening is also tested alone, without a window.
 */
#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include "form_fixture.h"
#include "mainwindow/tab_controller.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/view_controller.h"
#include "support/stub_dialog_ports.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

class TabsTest : public FormTest {
 protected:
  TTabStrip* Strip() { return Find<TTabStrip>("TabControl1"); }
  // Opens a file into the shown tab through File, Open.
  void Open(const fs::path& file) {
    // The answer has to be queued first, because triggering the action runs the dialog that takes
    // it.
    dialogs_.Answers.push_back(file.string());
    Action("Open1")->trigger();
  }
  void NewTab() { Action("NewTab1")->trigger(); }
  // Takes the strip's zero-based index. The timer handler is run by hand because a press disables
  // the strip; without it the next click would meet a disabled strip.
  void ClickTab(int index) {
    QTest::mouseClick(Strip(), Qt::LeftButton, {}, Strip()->tabRect(index).center());
    Form().Tabs().TimerTabControlTimer();
  }
  // An undoable step in the undo history.
  void UndoableEdit() {
    State().ActionLog->AddSeparator();
    TNode joint;
    State().ActionLog->AddJoint(1, joint);
    ASSERT_GT(State().ActionLog->pActionIdCurrent(), 0);
  }
  bool UndoHistoryEmpty() { return State().ActionLog->GetNextUndoActionId() == 0; }
};

TEST_F(TabsTest, DeletingTheMiddleOfThreeShowsTheNextWithItsSystemViewAndLog) {
  Start();
  Open(SmallSystem("A.cvn"));
  NewTab();
  Open(Example("General_ControlValves.cvn", "B.cvn"));
  // Kept now, while B still has a tab, to recognise its network again after the deletion.
  const int bNetwork = State().Tab(2).NetworkIndex;
  NewTab();
  Open(Example("General_LoopedWaterDistribution.cvn", "C.cvn"));
  // C's own view, mode and log.
  Find<QComboBox>("ScaleComboBox1")->setCurrentIndex(12);
  // Index 12 is the 200% entry, which must come back as a scale of 2.0 once C is shown again.
  Form().View().ScaleComboBox1Click();
  State().MetaFileOffsetX = 4321;
  State().MetaFileOffsetY = 1234;
  StubPorts().ResultsLogForm.MemoLog().Add("C solved");
  StubPorts().ResultsLogForm.SetLabelResultsMessages("C first", "C second");
  // Read while C is shown, since CurrentNetwork follows the tab.
  const int cPipes = State().CurrentNetwork->GetPipeCount();
  ClickTab(1);
  EXPECT_EQ(State().CurrentFilename, (Work() / "B.cvn").string());
  // Made after the switch to B, because switching empties the history. The empty history checked
  // later is thus the deletion's doing.
  UndoableEdit();

  Form().Tabs().SpeedButtonDeleteTabClick();
  ASSERT_EQ(Strip()->count(), 2);
  // The number stays 2 but now means C, which moved down from 3.
  EXPECT_EQ(State().CurrentTabIndex, 2);
  EXPECT_EQ(Strip()->tabText(0), "A.cvn");
  EXPECT_EQ(Strip()->tabText(1), "C.cvn");
  EXPECT_EQ(State().CurrentFilename, (Work() / "C.cvn").string());
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), cPipes);
  EXPECT_EQ(Find<QComboBox>("ScaleComboBox1")->currentText(), "200%");
  EXPECT_DOUBLE_EQ(State().MetaFileScale, 2.0);
  EXPECT_EQ(State().MetaFileOffsetX, 4321);
  EXPECT_EQ(State().MetaFileOffsetY, 1234);
  EXPECT_FALSE(State().ResultsMode);
  ASSERT_EQ(StubPorts().ResultsLogForm.MemoLog().Count(), 1u);
  EXPECT_EQ(StubPorts().ResultsLogForm.MemoLog().Line(0), "C solved");
  EXPECT_EQ(StubPorts().ResultsLogForm.LabelResultsMessage2(), "C second");
  EXPECT_TRUE(UndoHistoryEmpty());

  // A new tab reuses B's cleared network.
  NewTab();
  // The new tab is number 3 again, yet its network is the one tab 2 had: tab numbers and network
  // indexes are independent.
  EXPECT_EQ(State().Tab(3).NetworkIndex, bNetwork);
  EXPECT_EQ(State().CurrentNetwork, &State().Network(bNetwork));
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 0);
  EXPECT_EQ(Strip()->tabText(2), "No Name");
}

TEST_F(TabsTest, DeletingTheLastOfThreeShowsTheSecond) {
  Start();
  Open(SmallSystem("One.cvn"));
  NewTab();
  Open(SmallSystem("Two.cvn"));
  NewTab();
  Form().Tabs().SpeedButtonDeleteTabClick();
  ASSERT_EQ(Strip()->count(), 2);
  // No tab follows the deleted third one, so the shown tab goes from 3 to 2, which is strip index
  // 1.
  EXPECT_EQ(State().CurrentTabIndex, 2);
  EXPECT_EQ(State().CurrentFilename, (Work() / "Two.cvn").string());
  EXPECT_EQ(Strip()->currentIndex(), 1);
}

TEST_F(TabsTest, ALongFileNameIsCutOnTheTabAndTheHintShowsThePath) {
  Start();
  const fs::path file = SmallSystem("abcdefghijklmnopqrstuvwxyz.cvn");  // 30 characters
  Open(file);
  // The first 22 characters, a to v, plus three dots: 25 in place of 30.
  EXPECT_EQ(Strip()->tabText(0), "abcdefghijklmnopqrstuv...");
  EXPECT_EQ(Strip()->tabToolTip(0).toStdString(), file.string());
}

// A shipped example's name, cut to 22 characters and "...", shows whole on
// its tab, left of the "X" button; with four tabs on the strip nothing
// scrolls: each tab stands at its place, 165 pixels apart.
TEST_F(TabsTest, ACutCaptionShowsWholeBesideTheDeleteButtonAndNothingScrolls) {
  Start();
  Form().resize(1700, 1000);
  Open(Example("Common_PumpedTankTransfer.cvn"));
  NewTab();
  NewTab();
  NewTab();
  ClickTab(0);
  ASSERT_EQ(Strip()->currentIndex(), 0);
  const QString caption = Strip()->tabText(0);
  EXPECT_EQ(caption, "Common_PumpedTankTrans...");
  const QFontMetrics metrics(Strip()->font());
  const QRect tab = Strip()->tabRect(0);
  // The caption is taken to start 6 pixels inside the tab; the same 6 come off the room passed to
  // FittedTabCaption below.
  const int captionRight = tab.left() + 6 + metrics.horizontalAdvance(caption);
  const QRect cross = Strip()->SpeedButtonDeleteTab()->geometry();
  EXPECT_LE(captionRight, cross.left()) << "the X covers the caption";
  EXPECT_EQ(FittedTabCaption(caption, metrics, tab.width() - TTabStrip::kDeleteButtonRoom - 6), caption);
  for (int i = 0; i < Strip()->count(); ++i) EXPECT_EQ(Strip()->tabRect(i).left(), i * TTabStrip::kTabWidth) << i;
  // QTabBar keeps its scroll arrows as QToolButton children, so any visible button besides the
  // strip's own two would mean scrolling.
  for (QToolButton* button : Strip()->findChildren<QToolButton*>()) {
    if (button != Strip()->SpeedButtonDeleteTab() && button != Strip()->SpeedButtonNewTab()) {
      EXPECT_FALSE(button->isVisible()) << button->objectName().toStdString();
    }
  }
}

// A caption wider than its room is cut further, still ending "...".
TEST(TabCaptionTest, FitsItsRoom) {
  const QFont font("Arial");
  const QFontMetrics metrics(font);
  EXPECT_EQ(FittedTabCaption("Short.cvn", metrics, 200), "Short.cvn");
  const QString wide = QString(22, 'W') + "...";
  const QString fitted = FittedTabCaption(wide, metrics, 100);
  EXPECT_TRUE(fitted.endsWith("...")) << fitted.toStdString();
  // Six dots would mean the new ending was added to the old one instead of replacing it.
  EXPECT_FALSE(fitted.endsWith("......"));
  EXPECT_LE(metrics.horizontalAdvance(fitted), 100);
  EXPECT_LT(fitted.size(), wide.size());
}

TEST_F(TabsTest, AFifthTabIsRefusedAndThePlusButtonIsHidden) {
  Start();
  NewTab();
  NewTab();
  NewTab();
  EXPECT_EQ(Strip()->count(), 4);
  EXPECT_FALSE(Strip()->SpeedButtonNewTab()->isVisible());
  // The menu action still works with the plus button hidden, so the limit has to hold there too.
  prompt_.Expect(kInformation, "Cannot create new tab. Max tab limit reached.");
  NewTab();
  EXPECT_EQ(Strip()->count(), 4);
}

TEST_F(TabsTest, ClickingTheShownTabNeitherReloadsItNorClearsTheUndoHistory) {
  Start();
  Open(SmallSystem("Shown.cvn"));
  UndoableEdit();
  // A marker value that reloading the tab's view would overwrite.
  State().MetaFileOffsetX = 777;
  ClickTab(0);
  EXPECT_EQ(State().MetaFileOffsetX, 777);
  EXPECT_FALSE(UndoHistoryEmpty());
  // The strip is disabled for a second after a press.
  QTest::mouseClick(Strip(), Qt::LeftButton, {}, Strip()->tabRect(0).center());
  // Clicked without ClickTab, whose timer call would already have enabled the strip again.
  EXPECT_FALSE(Strip()->isEnabled());
  Form().Tabs().TimerTabControlTimer();
  EXPECT_TRUE(Strip()->isEnabled());
}

TEST_F(TabsTest, ClickingRightOfTheLastTabSwitchesNothing) {
  Start();
  NewTab();
  ClickTab(0);
  EXPECT_EQ(State().CurrentTabIndex, 1);
  // -1 is the index QTabBar reports for a point on no tab.
  Form().Tabs().TabControl1MouseDown(-1);
  EXPECT_EQ(State().CurrentTabIndex, 1);
}

TEST_F(TabsTest, SwitchingTabsEmptiesTheUndoHistory) {
  Start();
  NewTab();
  // Comes after NewTab, which empties the history itself; otherwise ClickTab would have nothing to
  // clear.
  UndoableEdit();
  ClickTab(0);
  EXPECT_TRUE(UndoHistoryEmpty());
}

TEST_F(TabsTest, NewTabFromTheMenuLeavesTheUndoHistoryEmpty) {
  Start();
  UndoableEdit();
  NewTab();
  EXPECT_TRUE(UndoHistoryEmpty());
  EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
}

TEST_F(TabsTest, NewTabFromThePlusButtonLeavesTheUndoHistoryEmpty) {
  Start();
  UndoableEdit();
  QTest::mouseClick(Strip()->SpeedButtonNewTab(), Qt::LeftButton);
  EXPECT_EQ(Strip()->count(), 2);
  EXPECT_TRUE(UndoHistoryEmpty());
}

TEST_F(TabsTest, FileNewAnsweredYesOpensANewTabWithAnEmptyUndoHistory) {
  Start();
  UndoableEdit();
  prompt_.Expect(kConfirmation, "Open New Grid on a New Tab?\r\r", TModalResult::mrYes);
  Action("New1")->trigger();
  EXPECT_EQ(Strip()->count(), 2);
  EXPECT_TRUE(UndoHistoryEmpty());
  EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
}

TEST_F(TabsTest, DeletingAChangedTabAsksFirst) {
  Start();
  NewTab();
  // Set by hand in place of a real edit; the question depends on this flag, and No keeps both
  // tabs.
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = true;
  prompt_.Expect(kConfirmation, kDeleteChangedTabQuestion, TModalResult::mrNo);
  QTest::mouseClick(Strip()->SpeedButtonDeleteTab(), Qt::LeftButton);
  EXPECT_EQ(Strip()->count(), 2);
}

TEST_F(TabsTest, DeletingTheOnlyTabOffersANewGrid) {
  Start();
  prompt_.Expect(kConfirmation, kDeleteOnlyTabQuestion, TModalResult::mrNo);
  Form().Tabs().SpeedButtonDeleteTabClick();
  EXPECT_EQ(Strip()->count(), 1);
}

}  // namespace
}  // namespace corvane::testing
