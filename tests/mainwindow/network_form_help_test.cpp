/*
 * Drives the help commands of the running main window: the PDF guides, the web site, the licence
 * viewer, the example browser and the Next Example button. Actions, clicks and handlers go through
 * the real controller, while desktop_ records the files and addresses it opens and prompt_
 * supplies the answers to its messages. Tests that act on the window call Start first and swap the
 * shipped folder afterwards if they need guides or examples to be present or absent. Expected
 * messages and the browser's choice must be set before the command that uses them. The browser and
 * Next Example share the remembered item indexes, so several tests check those along with the
 * loaded file.
 */
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <optional>
#include <utility>

#include "engineering/folders.h"
#include "engineering/maker_addresses.h"
#include "form_fixture.h"
#include "mainwindow/examples_form.h"
#include "mainwindow/help_controller.h"
#include "mainwindow/pdf_controller.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/view_controller.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// The loops over every guide command run from this list, so a new guide is covered by them once it
// is added here.
constexpr TGuide kAllGuides[] = {TGuide::QuickStartGuide,
                                 TGuide::UserGuide,
                                 TGuide::NonCompressibleResultsVerification,
                                 TGuide::CompressibleResultsVerification,
                                 TGuide::CompressibleFlowEquations,
                                 TGuide::Brochure,
                                 TGuide::ExampleStepByStep};

class HelpTest : public FormTest {
 protected:
  THelpController& Help() { return Form().Help(); }
  TExamplesForm& Browser() { return Help().ExamplesForm(); }
  // A shipped data folder of our own (with or without guides), used from
  // now on.
  fs::path UseOwnShippedFolder(bool withGuides) {
    // Without guides the folder is made but left empty. It then has neither a Documents folder nor
    // examples, which the missing-folder tests rely on.
    const fs::path shipped = temp_.Path() / "shipped";
    fs::create_directories(shipped);
    if (withGuides)
      for (TGuide guide : kAllGuides)
        temp_.WriteFile(fs::path("shipped/Documents") / GuideDocument(guide).FileName, "%PDF-1.4\n%%EOF\n");
    // Just the shipped side is replaced; the fixture's user folder is passed on as it was.
    SetFolders(TFolders(shipped, UserFolder()));
    return shipped;
  }
  std::vector<std::string> LiquidExamples() {
    std::vector<fs::path> files;
    // Tab 0 holds the liquid examples and tab 1 the gases. The order returned here is the order
    // that Next Example is expected to follow.
    EXPECT_TRUE(TExamplesForm::ExampleFiles(0, files));
    std::vector<std::string> paths;
    for (const fs::path& file : files) paths.push_back(file.string());
    return paths;
  }
  void NextExample() { Find<QPushButton>("BitBtnNextExample")->click(); }
  // The browser, when shown, picks entry Index of tab Tab and presses its
  // load button; without a choice it is closed. Counts the showings.
  void ChooseInBrowser(std::optional<std::pair<int, int>> choice) {
    // The choice is captured by value because the lambda runs later, when the browser opens, after
    // this method has returned.
    Browser().ModalLoop = [this, choice](QDialog& dialog) {
      ++shows_;
      TExamplesForm& browser = Browser();
      if (!choice) {
        // Cancelling through the real button closes the dialog the way a user would.
        browser.BitBtnCancel->click();
        return;
      }
      QTabBar& tabs = *browser.TabControlExampleSystems;
      // The tab is clicked just when it is not already the current one, so the change goes through
      // the browser's own handling of a tab click.
      if (tabs.currentIndex() != choice->first)
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(choice->first).center());
      QListWidget& list = *browser.ListBoxFilenames;
      QListWidgetItem* item = list.item(choice->second);
      // item gives null for an index past the end of the list. ASSERT can be used because the
      // lambda returns void.
      ASSERT_NE(item, nullptr);
      // The click is sent to the viewport, since visualItemRect is measured in viewport
      // coordinates and not in those of the list widget.
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
      browser.BitBtnLoad->click();
      // The load button has to close the browser by itself; nothing else in this loop does.
      EXPECT_FALSE(dialog.isVisible());
    };
  }
  // Lets a test tell a browser that was shown and cancelled from one that did not appear.
  int shows_ = 0;
};

TEST_F(HelpTest, TheGuideMessagesEndWithTheSupportAddress) {
  EXPECT_EQ(GuideFailureMessage(TGuide::QuickStartGuide),
            std::string("Cannot find Corvane Quick Start Guide PDF file. Please report to ") + kSupportEmailAddress);
  EXPECT_EQ(GuideFailureMessage(TGuide::CompressibleFlowEquations),
            std::string("Cannot find Compressible Flow Equations PDF file. Please report to ") + kSupportEmailAddress);
  EXPECT_EQ(std::string(GuideDocument(TGuide::ExampleStepByStep).FileName), "CorvaneExampleStepByStep.pdf");
}

TEST_F(HelpTest, WithTheDocumentsFolderMissingEveryGuideCommandSaysSoAndOpensNothing) {
  Start();
  UseOwnShippedFolder(false);
  for (TGuide guide : kAllGuides) {
    // Each message is expected before its command is triggered, so the messages must come one for
    // one and in the order of the guides.
    prompt_.Expect(kInformation, GuideFailureMessage(guide));
    Action(GuideDocument(guide).Handler)->trigger();
  }
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_TRUE(desktop_.Files.empty());
}

TEST_F(HelpTest, TheShippedGuidesOpenOnTheDesktop) {
  Start();
  const fs::path shipped = UseOwnShippedFolder(true);
  std::vector<std::string> expected;
  for (TGuide guide : kAllGuides) {
    Action(GuideDocument(guide).Handler)->trigger();
    // Collected in the same loop as the triggers, so the comparison below checks the order of
    // opening as well as the paths.
    expected.push_back((shipped / "Documents" / GuideDocument(guide).FileName).string());
  }
  EXPECT_EQ(desktop_.Files, expected);
  EXPECT_TRUE(prompt_.Asked().empty());
}

// A guide that is there but that no viewer opens is not called missing: the
// message is the one the PDF commands give when no viewer opens their file,
// with the guide's path.
TEST_F(HelpTest, AGuideTheDesktopCannotOpenIsSaidToNeedAViewer) {
  Start();
  const fs::path shipped = UseOwnShippedFolder(true);
  desktop_.Opens = false;
  for (TGuide guide : {TGuide::Brochure, TGuide::QuickStartGuide}) {
    const fs::path file = shipped / "Documents" / GuideDocument(guide).FileName;
    prompt_.Expect(kInformation, PdfCannotBeViewedMessage(file.string()));
    Action(GuideDocument(guide).Handler)->trigger();
  }
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(desktop_.Files.size(), 2u);
}

// The example browser belongs to the main window, which the window manager
// keeps beneath it.
TEST_F(HelpTest, TheBrowserIsADialogOfTheMainWindow) {
  Start();
  EXPECT_EQ(Browser().parentWidget(), &Form());
  EXPECT_EQ(Browser().windowType(), Qt::Dialog);
}

TEST_F(HelpTest, F1OpensTheQuickStartGuideAndF2TheUserGuide) {
  Start();
  const fs::path shipped = UseOwnShippedFolder(true);
  QAction* contents = Action("Contents1");
  QAction* index = Action("Index1");
  // The shortcuts are checked as properties and the actions are then triggered directly, so the
  // test does not depend on keyboard focus.
  EXPECT_EQ(contents->shortcut(), QKeySequence(Qt::Key_F1));
  EXPECT_EQ(index->shortcut(), QKeySequence(Qt::Key_F2));
  contents->trigger();
  index->trigger();
  EXPECT_EQ(desktop_.Files, std::vector<std::string>({(shipped / "Documents" / "CorvaneQuickStartGuide.pdf").string(),
                                                      (shipped / "Documents" / "CorvaneUserGuide.pdf").string()}));
}

TEST_F(HelpTest, TheWebSiteOpensInTheBrowserOrIsSaidMissing) {
  Start();
  EXPECT_EQ(Action("OpenWebSite1")->text().toStdString(), std::string("Go to ") + kMakerWebAddress);
  Action("OpenWebSite1")->trigger();
  EXPECT_EQ(desktop_.Urls, std::vector<std::string>({kMakerWebUrl}));
  desktop_.Opens = false;
  prompt_.Expect(kInformation, std::string("Cannot find web browser to view ") + kMakerWebUrl);
  // The logo is a second way to the web site. With the desktop refusing, it must end in the
  // message that names the address.
  Help().ImageCorvaneLogoClick();
}

TEST_F(HelpTest, TheLicenceCommandOpensTheViewerModally) {
  Start();
  Action("ViewLicenseAgreement1")->trigger();
  EXPECT_EQ(StubPorts().FormLicenseFile.Calls, std::vector<std::string>({"OpenForm"}));
}

TEST_F(HelpTest, NextExampleWalksTheLiquidExamplesAndWrapsToTheFirst) {
  Start();
  const std::vector<std::string> examples = LiquidExamples();
  ASSERT_GE(examples.size(), 2U);
  // Never opened: index -1 loads the first.
  EXPECT_EQ(Browser().ExampleLiquidsItemIndex, -1);
  // Press i + 1 loads entry i: with three examples, presses 1 to 3 load entries 0 to 2 and the
  // fourth, after the loop, wraps to entry 0.
  for (std::size_t i = 0; i < examples.size(); ++i) {
    NextExample();
    EXPECT_EQ(State().CurrentFilename, examples[i]);
    EXPECT_EQ(Browser().ExampleLiquidsItemIndex, static_cast<int>(i));
    // Loading must leave the system marked as unchanged. A changed system makes the button ask
    // first, and no answer is queued here.
    EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
    EXPECT_FALSE(State().ResultsMode);
    EXPECT_TRUE(State().AskBeforeUnitChange);
  }
  NextExample();
  EXPECT_EQ(State().CurrentFilename, examples.front());
  EXPECT_EQ(Browser().ExampleLiquidsItemIndex, 0);
  EXPECT_EQ(Form().windowTitle().toStdString(), State().MainWindowTitle + " - " + FileNamePart(examples.front()));
  EXPECT_GT(State().CurrentNetwork->GetPipeCount(), 0);
}

TEST_F(HelpTest, NextExampleOnAChangedSystemAsksFirst) {
  Start();
  // The flag is set by hand to stand for an edit. With the answer No, neither the file name nor
  // the remembered index may move.
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = true;
  prompt_.Expect(kConfirmation, kNextExampleQuestion, TModalResult::mrNo);
  NextExample();
  EXPECT_TRUE(State().CurrentFilename.empty());
  EXPECT_EQ(Browser().ExampleLiquidsItemIndex, -1);
}

TEST_F(HelpTest, CancellingTheBrowserLeavesTheSystemAndStillZoomsToFit) {
  Start({SmallSystem("Plant.cvn").string()});
  // Kept to show that cancelling does not replace the network object. The name and the pipe count
  // further down show that its content stayed too.
  TNetwork* before = State().CurrentNetwork;
  Form().ZoomtoFitonScreen1Click();
  // The scale is compared as a whole number of thousandths, so 0.1234 counts as 123 and tiny
  // floating-point differences do not matter.
  const int scale = static_cast<int>(State().MetaFileScale * 1000);
  const int x = State().MetaFileOffsetX;
  const int y = State().MetaFileOffsetY;
  // Somewhere else.
  Form().View().SelectZoomEntry(15);
  // The entry's handler is called directly. The view has to leave the fitted state first, or the
  // last three checks would pass even if nothing zoomed back.
  Form().View().ScaleComboBox1Click();
  State().MetaFileOffsetX = 0;
  State().MetaFileOffsetY = 0;
  ChooseInBrowser(std::nullopt);
  Action("OpenExamples1")->trigger();
  EXPECT_EQ(shows_, 1);
  EXPECT_EQ(State().CurrentNetwork, before);
  EXPECT_EQ(State().CurrentFilename, (Work() / "Plant.cvn").string());
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
  EXPECT_EQ(static_cast<int>(State().MetaFileScale * 1000), scale);
  EXPECT_EQ(State().MetaFileOffsetX, x);
  EXPECT_EQ(State().MetaFileOffsetY, y);
}

TEST_F(HelpTest, TheBrowserLoadsTheChosenExampleIntoTheShownTab) {
  Start();
  const std::vector<std::string> examples = LiquidExamples();
  // Tab 0, entry 1: the second liquid example, so a load that fell back to the first entry would
  // be caught.
  ChooseInBrowser(std::make_pair(0, 1));
  Action("OpenExamples1")->trigger();
  EXPECT_EQ(State().CurrentFilename, examples.at(1));
  EXPECT_EQ(Browser().ExampleLiquidsItemIndex, 1);
  // Comparing 8 characters keeps the check independent of how the rest of the name is shown on the
  // tab.
  EXPECT_EQ(Form().TabControl1->tabText(0).toStdString().substr(0, 8), FileNamePart(examples[1]).substr(0, 8));
  EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  // Next Example goes on from there.
  NextExample();
  // Entry 2 follows entry 1. With just two examples 2 % 2 = 0, the wrap to the first; with three,
  // 2 % 3 = 2.
  EXPECT_EQ(State().CurrentFilename, examples.at(2 % examples.size()));
}

TEST_F(HelpTest, TheGasesTabLoadsTheCompressibleExamples) {
  Start();
  std::vector<fs::path> gases;
  ASSERT_TRUE(TExamplesForm::ExampleFiles(1, gases));
  ASSERT_FALSE(gases.empty());
  ChooseInBrowser(std::make_pair(1, 0));
  // Opens the browser through the button's handler, where the liquid test uses the menu action.
  Help().BitBtnLoadExamplesClick();
  EXPECT_EQ(State().CurrentFilename, gases[0].string());
  EXPECT_EQ(Browser().ExampleGasesItemIndex, 0);
  // The browser opened on the liquids tab with its first example selected,
  // which that tab remembers.
  EXPECT_EQ(Browser().ExampleLiquidsItemIndex, 0);
}

TEST_F(HelpTest, AMissingExamplesFolderIsSaid) {
  Start();
  // The empty shipped folder also takes away the examples, so the browser has nothing to list and
  // the message comes instead.
  UseOwnShippedFolder(false);
  prompt_.Expect(kInformation, kExampleFoldersUnreadableMessage);
  Help().OpenExamples1Click();
  EXPECT_TRUE(State().CurrentFilename.empty());
}

}  // namespace
}  // namespace corvane::testing
