// The example browser's window and its developer tools, driven through their
// widgets on the real main window.

#include "mainwindow/examples_form.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <fstream>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "form_fixture.h"
#include "mainwindow/core/example_systems.h"
#include "mainwindow/help_controller.h"
#include "mainwindow/tab_strip.h"
#include "results/core/result_tables.h"
#include "support/broken_networks.h"
#include "support/damaged_pictures.h"
#include "support/file_stand_ins.h"
#include "support/text_fit.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// Opens the example browser from the main window's own action and plays the user inside the
// browser's modal loop, which OpenBrowser replaces with the test's code. A test starts the
// program, swaps in data folders it has filled itself where it needs them, queues the message
// boxes and folder choices it expects, and then clicks. What the widgets show is checked inside
// the loop, while what a load leaves behind is read from the program's state and the main window
// afterwards. The developer tool tests build on the same path, with developer mode on and a tests
// folder of their own.
class ExamplesFormTest : public FormTest {
 protected:
  TExamplesForm& Browser() { return Form().Help().ExamplesForm(); }
  // A shipped data folder of our own whose liquid examples are the named
  // files (copies of a small system), used from now on.
  fs::path OwnExamples(const std::vector<std::string>& names) {
    // Takes bare file names with their ending, copies one small system under each, and returns the
    // liquids folder so that a test can add pictures, texts or damaged files beside them. Nothing
    // but the systems is put there at first.
    const fs::path shipped = temp_.Path() / "shipped";
    const fs::path examples = shipped / "ExampleSystems";
    fs::create_directories(examples);
    // The gases folder stays empty but has to exist: the browser answers a folder it cannot read
    // with a message in the description, which would be mistaken for a fault of the test at hand.
    fs::create_directories(shipped / "ExampleSystemsCompressible");
    const fs::path small = SmallSystem("small.cvn");
    // Without overwrite_existing, copy_file throws when the target is already there, so a second
    // call naming the same file would end the test.
    for (const std::string& name : names) fs::copy_file(small, examples / name, fs::copy_options::overwrite_existing);
    SetFolders(TFolders(shipped, UserFolder()));
    return examples;
  }
  // Opens the browser modally; Drive runs while it is shown.
  void OpenBrowser(const std::function<void(TExamplesForm&)>& Drive) {
    // Counts the runs of the loop. Without the count, a browser that never opened would skip every
    // check in Drive and the test would still pass.
    int shows = 0;
    // The handler refers to locals of this call, so each opening sets a new one. Drive has to
    // close the browser itself, by Cancel or by a load.
    Browser().ModalLoop = [&](QDialog& dialog) {
      ++shows;
      EXPECT_TRUE(dialog.isVisible());
      Drive(Browser());
    };
    // The trigger returns after the loop has run, so the count is final on the next line and
    // results that Drive copied out can be used once OpenBrowser returns.
    Action("OpenExamples1")->trigger();
    EXPECT_EQ(shows, 1);
  }
  // Gives the rows from top to bottom as the list shows them, that is, without the file ending:
  // "Common_1.cvn" comes back as "Common_1".
  static std::vector<std::string> Items(const QListWidget& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.count(); ++i) items.push_back(list.item(i)->text().toStdString());
    return items;
  }
  // Clicks as a person does, so the list's own selection handling runs. The click goes to the
  // viewport because item views take their mouse input there and visualItemRect counts from its
  // corner. The row has to be scrolled into view, or its rectangle lies outside the viewport.
  static void ClickRow(QListWidget& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
  }
};

TEST_F(ExamplesFormTest, TheGroupsListInTheirOrderEachSortedAndOtherFilesAreLeftOut) {
  Start();
  OwnExamples({"General_B.cvn", "Other.cvn", "Gases_A.cvn", "General_0.cvn", "Common_1.cvn", "Isometric_Q.cvn"});
  std::vector<std::string> listed;
  OpenBrowser([&](TExamplesForm& browser) {
    listed = Items(*browser.ListBoxFilenames);
    EXPECT_EQ(browser.windowTitle(), "Example Systems");
    EXPECT_EQ(browser.TabControlExampleSystems->tabText(0), "LIQUIDS");
    EXPECT_EQ(browser.TabControlExampleSystems->tabText(1), "GASES");
    browser.BitBtnCancel->click();
  });
  // The groups do not follow the alphabet: Gases_A would sort before General_0, yet it comes last,
  // after Isometric_Q. Inside a group the names are sorted, so General_0 precedes General_B
  // although it was copied later. Other.cvn has none of the listed prefixes and is missing.
  EXPECT_EQ(listed, std::vector<std::string>({"Common_1", "General_0", "General_B", "Isometric_Q", "Gases_A"}));
}

TEST_F(ExamplesFormTest, ARememberedIndexBeyondTheListSelectsTheFirstExample) {
  Start();
  OwnExamples({"Common_1.cvn", "Common_2.cvn", "Common_3.cvn", "Common_4.cvn", "Common_5.cvn"});
  // Five examples have the rows 0 to 4, so 7 points past the end. The browser falls back to row 0
  // and also writes the 0 back, which the check after closing sees even though the browser was
  // cancelled.
  Browser().ExampleLiquidsItemIndex = 7;
  OpenBrowser([](TExamplesForm& browser) {
    EXPECT_EQ(browser.ListBoxFilenames->currentRow(), 0);
    EXPECT_EQ(browser.LabelDescription->text(), "Common_1.cvn");
    browser.BitBtnCancel->click();
  });
  EXPECT_EQ(Browser().ExampleLiquidsItemIndex, 0);
}

TEST_F(ExamplesFormTest, AnExampleWithoutPictureOrDescriptionSaysSo) {
  Start();
  // OwnExamples writes only the system file, so neither a picture nor a text of the same stem lies
  // beside it.
  OwnExamples({"Common_1.cvn"});
  OpenBrowser([](TExamplesForm& browser) {
    EXPECT_TRUE(browser.LabelNoImageFile->isVisible());
    EXPECT_EQ(browser.LabelNoImageFile->text(), "There is no image file for this system.");
    EXPECT_FALSE(browser.ImageExample->isVisible());
    EXPECT_EQ(browser.MemoExampleText->toPlainText(), "No description file is present for this example system.");
    EXPECT_TRUE(browser.MemoExampleText->isReadOnly());
    browser.BitBtnCancel->click();
  });
}

TEST_F(ExamplesFormTest, TheSelectedExampleShowsItsPictureAndDescription) {
  Start();
  const fs::path examples = OwnExamples({"Common_1.cvn", "Common_2.cvn"});
  QImage picture(320, 200, QImage::Format_RGB32);
  picture.fill(QColor(30, 120, 200));
  // The browser finds an example's extras by the stem: Common_2.jpg and Common_2.txt belong to
  // Common_2.cvn. Common_1 gets neither, so opening on row 0 shows the label first and the click
  // on row 1 has to swap it for the picture.
  ASSERT_TRUE(picture.save(QString::fromStdString((examples / "Common_2.jpg").string()), "JPG"));
  temp_.WriteFile(fs::path("shipped/ExampleSystems/Common_2.txt"), "A pumped transfer between two tanks.");
  OpenBrowser([](TExamplesForm& browser) {
    EXPECT_TRUE(browser.LabelNoImageFile->isVisible());
    ClickRow(*browser.ListBoxFilenames, 1);
    EXPECT_EQ(browser.LabelDescription->text(), "Common_2.cvn");
    EXPECT_TRUE(browser.ImageExample->isVisible());
    EXPECT_FALSE(browser.LabelNoImageFile->isVisible());
    EXPECT_FALSE(browser.ImageExample->pixmap().isNull());
    EXPECT_EQ(browser.MemoExampleText->toPlainText(), "A pumped transfer between two tanks.");
    browser.BitBtnCancel->click();
  });
  // The click is remembered for the next opening.
  EXPECT_EQ(Browser().ExampleLiquidsItemIndex, 1);
}

// A picture cut short or damaged inside would show with a grey part or a
// corrupt band: the example shows as one without a picture.
TEST_F(ExamplesFormTest, ADamagedPictureShowsAsNoPicture) {
  Start();
  const fs::path examples = OwnExamples({"Common_1.cvn", "Common_2.cvn", "Common_3.cvn"});
  ASSERT_TRUE(WriteFileAtomically(examples / "Common_1.jpg", TruncatedJpeg(320, 240)));
  ASSERT_TRUE(WriteFileAtomically(examples / "Common_2.jpg", OverwrittenJpeg(640, 480)));
  // The third picture is whole. It shows that the two before it are turned away for their damage,
  // not because the browser shows no JPEG at all, and that the label gives way again after a
  // refused picture.
  ASSERT_TRUE(WriteFileAtomically(examples / "Common_3.jpg", PatternJpeg(320, 240)));
  OpenBrowser([](TExamplesForm& browser) {
    for (int row : {0, 1}) {
      ClickRow(*browser.ListBoxFilenames, row);
      EXPECT_TRUE(browser.LabelNoImageFile->isVisible()) << row;
      EXPECT_FALSE(browser.ImageExample->isVisible()) << row;
    }
    ClickRow(*browser.ListBoxFilenames, 2);
    EXPECT_FALSE(browser.LabelNoImageFile->isVisible());
    EXPECT_TRUE(browser.ImageExample->isVisible());
    browser.BitBtnCancel->click();
  });
}

// A tab whose folder cannot be read says so with the folder's name, instead
// of saying an example has no description.
TEST_F(ExamplesFormTest, AnUnreadableGasesFolderIsNamedInTheDescription) {
  Start();
  const fs::path examples = OwnExamples({"Common_1.cvn"});
  // The folder has to go before a plain file can take its name. A plain file in its place cannot
  // be listed by any user, whereas withdrawn permissions would not stop root.
  fs::remove_all(examples.parent_path() / "ExampleSystemsCompressible");
  temp_.WriteFile(fs::path("shipped/ExampleSystemsCompressible"), "not a folder");
  OpenBrowser([](TExamplesForm& browser) {
    browser.TabControlExampleSystems->setCurrentIndex(1);
    EXPECT_EQ(browser.ListBoxFilenames->count(), 0);
    EXPECT_EQ(browser.MemoExampleText->toPlainText().toStdString(),
              "Cannot read \"ExampleSystemsCompressible\" folder.\n"
              "Please check that this folder exists beneath the folder where Corvane is installed.");
    EXPECT_TRUE(browser.LabelDescription->text().isEmpty());
    // Going back to the liquids has to replace the folder message with the text for the selected
    // example, so one tab's failure does not stay on the other.
    browser.TabControlExampleSystems->setCurrentIndex(0);
    EXPECT_EQ(browser.MemoExampleText->toPlainText().toStdString(),
              "No description file is present for this example system.");
    browser.BitBtnCancel->click();
  });
}

TEST_F(ExamplesFormTest, ALoadSetsCaptionTabTextAndTopsTheRecentFiles) {
  Start();
  const std::string name = "Common_ThirtyCharactersLongNam.cvn";
  ASSERT_EQ(fs::path(name).stem().string().size(), 30u);
  const fs::path examples = OwnExamples({name, "Common_A.cvn"});
  OpenBrowser([](TExamplesForm& browser) {
    // Common_A sorts before Common_T, so the long name stands in row 1.
    ClickRow(*browser.ListBoxFilenames, 1);
    browser.BitBtnLoad->click();
  });
  const std::string file = (examples / name).string();
  EXPECT_EQ(State().CurrentFilename, file);
  EXPECT_EQ(Form().windowTitle().toStdString(), State().MainWindowTitle + " - " + name);
  // The tab holds the first 22 characters and three dots, here "Common_ThirtyCharacter...", while
  // the window's title and the recent files keep the whole name.
  EXPECT_EQ(Form().TabControl1->tabText(0).toStdString(), name.substr(0, 22) + "...");
  EXPECT_EQ(State().RecentFileStrings.GetFileString(1), file);
  EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
  EXPECT_EQ(Browser().ExampleLiquidsItemIndex, 1);
}

TEST_F(ExamplesFormTest, ADoubleClickOnTheListLoadsTheExample) {
  Start();
  const fs::path examples = OwnExamples({"Common_1.cvn", "Common_2.cvn"});
  OpenBrowser([](TExamplesForm& browser) {
    QListWidget& list = *browser.ListBoxFilenames;
    // The point is worked out once, before the clicks, since the list may no longer be shown after
    // them. The double click must both load and close the browser, as Load is never pressed here.
    const QPoint at = list.visualItemRect(list.item(1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(browser.isVisible());
  });
  EXPECT_EQ(State().CurrentFilename, (examples / "Common_2.cvn").string());
}

TEST_F(ExamplesFormTest, AnExampleOfANewerVersionIsRefusedAndTheTabKeepsItsSystem) {
  const fs::path plant = SmallSystem("Plant.cvn");
  Start({plant.string()});
  const fs::path examples = OwnExamples({"Common_1.cvn"});
  // Compared as text, "10.0" sorts before "8.20" although it is the larger number. With both in
  // the loop, a check that compares versions as text cannot pass by luck.
  for (const std::string version : {"8.20", "10.0"}) {
    // Reads the good Common_1 and writes it with the given version as Common_2, which each round
    // overwrites. Common_1 stays loadable and keeps the newer file in row 1.
    WriteWithVersion(examples / "Common_1.cvn", examples / "Common_2.cvn", version);
    // The answer has to be queued before the browser opens, because the box appears in the middle
    // of the click on Load. AllAnswered then proves that the box did come up.
    prompt_.Expect(kInformation, TNetwork::GetFileVersionErrorString(version));
    OpenBrowser([](TExamplesForm& browser) {
      ClickRow(*browser.ListBoxFilenames, 1);
      browser.BitBtnLoad->click();
      // Nothing was loaded: the browser stays open.
      EXPECT_TRUE(browser.isVisible());
      browser.BitBtnCancel->click();
    });
    EXPECT_TRUE(prompt_.AllAnswered()) << version;
    EXPECT_EQ(State().CurrentFilename, plant.string());
  }
}

TEST_F(ExamplesFormTest, AFailedLoadSaysSoAndTheTabKeepsItsSystemAndName) {
  const fs::path plant = SmallSystem("Plant.cvn");
  Start({plant.string()});
  const fs::path examples = OwnExamples({"Common_1.cvn"});
  // Named like an example, but no system inside: one box names the file and
  // the loader's reason after the browser's words.
  const fs::path damaged = temp_.WriteFile(fs::path("shipped/ExampleSystems/Common_0.cvn"), std::string(400, 'x'));
  // Compared by address after the load: the tab must keep the very same network object, not a
  // reloaded one with equal contents.
  TNetwork* before = State().CurrentNetwork;
  // The 120 in the reason is the character code of 'x', which fills the file and is taken for the
  // length of the version. Another fill character would change the number, and one with a code of
  // 24 or less would not run into this limit at all.
  prompt_.Expect(kInformation, std::string(kExampleLoadFailedMessage) + "\r\r" + damaged.string() +
                                   "\rThe file does not have the correct format and cannot be loaded.\r\rFile "
                                   "header: the version is 120 characters long; at most 24 are held.");
  OpenBrowser([](TExamplesForm& browser) {
    ClickRow(*browser.ListBoxFilenames, 0);
    browser.BitBtnLoad->click();
    // A load that fails closes the browser, unlike a file of a newer version, which leaves it open
    // for another choice.
    EXPECT_FALSE(browser.isVisible());
  });
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().CurrentNetwork, before);
  EXPECT_EQ(State().CurrentFilename, plant.string());
  EXPECT_EQ(Form().TabControl1->tabText(0).toStdString(), "Plant.cvn");
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
}

// An example that the reader cannot read (the listed file replaced while
// the browser shows it) is named with the reader's reason after the
// browser's own words, as File Open names a file; the tab keeps its system.
const TFileStandIn kEmptyFileStandIn{"EmptyFile", "", [](const fs::path& path) { std::ofstream{path}; }};

class UnreadExample : public ExamplesFormTest, public ::testing::WithParamInterface<TFileStandIn> {};

TEST_P(UnreadExample, IsNamedWithTheReasonAndTheTabKeepsItsSystem) {
  if (StandInNotMet(GetParam())) GTEST_SKIP() << "root reads any file";
  const fs::path plant = SmallSystem("Plant.cvn");
  Start({plant.string()});
  const fs::path example = OwnExamples({"Common_1.cvn"}) / "Common_1.cvn";
  const std::string reason = *GetParam().Reason == '\0' ? "The file " + example.string() + " is empty."
                                                        : example.string() + "\r" + GetParam().Reason;
  // The browser's words are written out here, not taken from kExampleLoadFailedMessage as in the
  // neighbouring tests, so a change to the constant's text is noticed.
  prompt_.Expect(kInformation,
                 "An error occured while attempting to load an example system.\r\rPlease check that your program was "
                 "installed correctly without errors.\r\r" +
                     reason);
  OpenBrowser([&](TExamplesForm& browser) {
    ClickRow(*browser.ListBoxFilenames, 0);
    // The row is chosen while the real file still stands, so that the browser lists and describes
    // a normal example. The file is then removed before Make runs, because a folder, for instance,
    // cannot be created at a path that is in use.
    fs::remove(example);
    GetParam().Make(example);
    QTest::mouseClick(browser.BitBtnLoad, Qt::LeftButton);
    EXPECT_FALSE(browser.isVisible());
  });
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().CurrentFilename, plant.string());
  EXPECT_EQ(Form().TabControl1->tabText(0).toStdString(), "Plant.cvn");
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(StandIns, UnreadExample,
                         ::testing::Values(kNamedPipeStandIn, kFolderStandIn, kEmptyFileStandIn, kLinkLoopStandIn,
                                           kMissingStandIn, kNoReadPermissionStandIn),
                         FileStandInName);

// Next Example loads through the same browser and says the same.
TEST_F(ExamplesFormTest, AnEmptyExampleReachedByNextExampleIsNamed) {
  const fs::path plant = SmallSystem("Plant.cvn");
  Start({plant.string()});
  const fs::path example = OwnExamples({"Common_1.cvn"}) / "Common_1.cvn";
  // The unnamed stream empties the file on opening and is closed at the end of the statement, so
  // the file has a length of zero before the button is pressed.
  std::ofstream{example, std::ios::trunc};
  prompt_.Expect(kInformation,
                 std::string(kExampleLoadFailedMessage) + "\r\rThe file " + example.string() + " is empty.");
  // The button belongs to the main window and the browser is not opened, so OpenBrowser is not
  // used and the message box is the only thing to wait for.
  QTest::mouseClick(Find<QPushButton>("BitBtnNextExample"), Qt::LeftButton);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().CurrentFilename, plant.string());
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
}

TEST_F(ExamplesFormTest, WithoutDeveloperModeTheToolsAreNotShown) {
  Start();
  OpenBrowser([](TExamplesForm& browser) {
    // These checks have to run while the browser is shown. A child of a hidden window counts as
    // not visible, so after closing they would pass whatever the mode.
    EXPECT_FALSE(browser.PanelButtons->isVisible());
    EXPECT_FALSE(browser.PanelGenerateTestResults->isVisible());
    EXPECT_FALSE(browser.PanelGenerateScreenshots->isVisible());
    browser.BitBtnCancel->click();
  });
}

// ---- Developer tools ----

class DeveloperToolsTest : public ExamplesFormTest {
 protected:
  // The tools write their tables and pictures next to the systems they run, so they get a folder
  // of their own under the temporary one and leave the shipped examples untouched.
  void SetUp() override {
    ExamplesFormTest::SetUp();
    tests_ = temp_.Path() / "tests";
    fs::create_directories(tests_);
  }
  // Developer mode has to be on before the browser is opened, since the opened browser is expected
  // to show the tool buttons at once.
  TNetworkForm& StartDeveloper(const std::vector<std::string>& arguments = {}) {
    TNetworkForm& form = Start(arguments);
    State().DeveloperMode = 1;
    return form;
  }
  // Opens the browser, chooses the test-results view and the tests folder,
  // and runs Drive.
  void InTestView(const std::function<void(TExamplesForm&)>& Drive) {
    // The folder's answer is queued before the click that asks for it. Drive must leave the
    // browser open, because Cancel is pressed here afterwards. A failed ASSERT inside Drive leaves
    // only Drive, so the browser is still closed.
    OpenBrowser([&](TExamplesForm& browser) {
      EXPECT_TRUE(browser.PanelButtons->isVisible());
      browser.BitBtnShowGenerateTestResults->click();
      EXPECT_EQ(State().TestResultsMode, 1);
      EXPECT_TRUE(browser.PanelGenerateTestResults->isVisible());
      dialogs_.Answers.push_back(tests_.string());
      browser.BitBtnSelectFolder->click();
      Drive(browser);
      browser.BitBtnCancel->click();
    });
  }
  // An empty memo gives one empty line, not an empty list.
  static std::vector<std::string> Lines(const QPlainTextEdit& memo) {
    std::vector<std::string> lines;
    for (const QString& line : memo.toPlainText().split('\n')) lines.push_back(line.toStdString());
    return lines;
  }
  // Counts the lines that begin with the text: rfind with position 0 can match only at the very
  // start. "Saved: " therefore counts "Saved: /x/S.ER.xlsx" but not the same line with a space
  // before it.
  static int Count(const std::vector<std::string>& lines, const std::string& start) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  fs::path CopyExample(const std::string& name, const std::string& as) {
    const fs::path to = tests_ / as;
    fs::copy_file(ShippedData() / "ExampleSystems" / name, to, fs::copy_options::overwrite_existing);
    return to;
  }
  fs::path tests_;
};

TEST_F(DeveloperToolsTest, RunAllFilesWritesTheTablesOfEachValidSolutionInItsOwnNetwork) {
  const fs::path plant = SmallSystem("Plant.cvn");
  StartDeveloper({plant.string()});
  // The flag serves twice: it makes the browser ask before opening, and the last check needs it
  // still set after a run that loaded three other systems.
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = true;
  const fs::path pumped = CopyExample("Common_PumpedTankTransfer.cvn", "A_Pumped.cvn");
  CopyExample("Common_PumpedTankTransfer.cvn", "B_Newer.cvn");
  WriteWithVersion(pumped, tests_ / "B_Newer.cvn", "8.20");
  {
    TNetwork broken;
    // The name has to be one that BrokenNetworks holds, as the entry found is used directly.
    const TBrokenNetwork& entry =
        *std::find_if(BrokenNetworks().begin(), BrokenNetworks().end(),
                      [](const TBrokenNetwork& b) { return b.Name == "no_pressure_reference"; });
    entry.Build(broken);
    ASSERT_TRUE(broken.SaveSystemFile(tests_ / "no_pressure_reference.cvn"));
  }
  // A table left by an earlier run of a system that no longer solves.
  temp_.WriteFile(fs::path("tests/no_pressure_reference.PR639.xlsx"), "old");
  TNetwork* before = State().CurrentNetwork;
  std::vector<std::string> log;
  // The browser opens on a changed system only when the person agrees.
  prompt_.Expect(kConfirmation, kLoadExampleQuestion, TModalResult::mrYes);
  // The boxes are queued in the order of the sorted run: A_Pumped raises none, B_Newer is refused
  // for its version, and no_pressure_reference loads but is not solved.
  prompt_.Expect(kInformation, TNetwork::GetFileVersionErrorString("8.20"));
  prompt_.Expect(kInformation, "*** SYSTEM NOT SOLVED: " + (tests_ / "no_pressure_reference.cvn").string() + "\r\r");
  InTestView([&](TExamplesForm& browser) {
    EXPECT_EQ(Items(*browser.ListBoxTestSystemsFilenames),
              std::vector<std::string>({"A_Pumped", "B_Newer", "no_pressure_reference"}));
    browser.ButtonSolveAllFiles->click();
    log = Lines(*browser.Memo1);
  });
  EXPECT_TRUE(prompt_.AllAnswered());
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], std::string(52, '-'));
  EXPECT_EQ(log[1], "Corvane - Generate Test Results");
  EXPECT_EQ(log[2], std::string(52, '-'));
  EXPECT_TRUE(Has(log, "Solving " + pumped.string()));
  EXPECT_TRUE(Has(log, "Solving " + (tests_ / "B_Newer.cvn").string()));
  // The first eight saves are listed.
  EXPECT_EQ(Count(log, "Saved: "), 8);
  EXPECT_TRUE(Has(log, "Saved: " + (tests_ / "A_Pumped.PR639.xlsx").string()));
  EXPECT_TRUE(Has(log, "Saved: " + (tests_ / "A_Pumped.ER.xlsx").string()));
  EXPECT_EQ(Count(log, "Could not save: "), 0);
  // The log names only eight of the tables, so the full set is looked for on the disk.
  for (const std::string& ending : ResultTableEndings())
    EXPECT_TRUE(fs::is_regular_file(tests_ / ("A_Pumped" + ending))) << ending;
  // The refusal of the validation is written into the log; no tables.
  const std::string refusal = "The system does not contain a Tank or End Pressure.";
  // Searches anywhere in the line, unlike Count, so the refusal may have other words before it; it
  // must appear exactly once.
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [&](const std::string& line) { return line.find(refusal) != std::string::npos; }),
            1);
  // For the unsolved system this covers more than writing nothing: the table marked "old" was put
  // there before the run and has to be gone, so that nobody takes it for a current result.
  for (const std::string& ending : ResultTableEndings()) {
    EXPECT_FALSE(fs::exists(tests_ / ("no_pressure_reference" + ending))) << ending;
    EXPECT_FALSE(fs::exists(tests_ / ("B_Newer" + ending))) << ending;
  }
  EXPECT_EQ(log.back(), std::string(52, '-'));
  EXPECT_EQ(log[log.size() - 2], "FINISHED Generate Test Results");
  // The shown tab keeps its system, name and changed flag.
  EXPECT_EQ(State().CurrentNetwork, before);
  EXPECT_EQ(State().CurrentFilename, plant.string());
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
  EXPECT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
}

TEST_F(DeveloperToolsTest, AFailedSaveIsLoggedWithItsNameAlsoPastTheEighth) {
  StartDeveloper();
  CopyExample("Common_PumpedTankTransfer.cvn", "S.cvn");
  std::vector<std::string> log;
  InTestView([&](TExamplesForm& browser) {
    // Writes fail for as long as this object lives. It ends with the lambda, before InTestView
    // presses Cancel, so only the run is affected.
    const TWriteFailureInjection failure(0);
    browser.ButtonSolveAllFiles->click();
    log = Lines(*browser.Memo1);
  });
  EXPECT_EQ(Count(log, "Saved: "), 0);
  // One system has twelve tables. Saves stop being listed after the eighth, but all twelve
  // failures must appear, or the last four would be lost in silence.
  EXPECT_EQ(Count(log, "Could not save: "), 12);
  EXPECT_EQ(Count(log, "Could not save: " + (tests_ / "S.BPV.xlsx").string()), 1);
  EXPECT_FALSE(fs::exists(tests_ / "S.PR639.xlsx"));
}

TEST_F(DeveloperToolsTest, SystemsOfTheSameStemGetTwoSetsOfTablesAndTheSelectedFileIsSolvedAlone) {
  StartDeveloper();
  CopyExample("Common_PumpedTankTransfer.cvn", "S.cvn");
  // The two names differ only in case, so this needs a file system that tells them apart.
  // Elsewhere the second copy would replace the first and the count of 2 below would stop the
  // test's lambda.
  CopyExample("Common_PumpedTankTransfer.cvn", "S.CVN");
  std::vector<std::string> log;
  InTestView([&](TExamplesForm& browser) {
    QListWidget& list = *browser.ListBoxTestSystemsFilenames;
    ASSERT_EQ(list.count(), 2);
    // S.CVN sorts first.
    ClickRow(list, 0);
    browser.ButtonSolveSelectedFile->click();
    ClickRow(list, 1);
    browser.ButtonSolveSelectedFile->click();
    log = Lines(*browser.Memo1);
  });
  EXPECT_TRUE(fs::is_regular_file(tests_ / "S.PR639.xlsx"));
  // The file ending in capitals keeps it in its table names, S.CVN.PR639.xlsx beside S.PR639.xlsx.
  // If both used the bare stem, the second run would overwrite the first one's tables.
  EXPECT_TRUE(fs::is_regular_file(tests_ / "S.CVN.PR639.xlsx"));
  // The selected file's run lists no saves and ends with the closing lines.
  EXPECT_EQ(Count(log, "Saved: "), 0);
  EXPECT_EQ(log[log.size() - 2], "FINISHED Generate Test Results");
}

// A clock that records the waits asked of it and returns at once.
class TWaitRecordingClock : public IClock {
 public:
  // The time is still the system's; only the waiting is replaced.
  TLocalDateTime Now() const override { return SystemClock().Now(); }
  void Wait(int Milliseconds) const override { waits.push_back(Milliseconds); }
  // Mutable because Wait is const in the interface and still has to record.
  mutable std::vector<int> waits;
};

// The screenshot's load shows the system drawn, the fluid list following
// the selection, before the picture is taken: the screen is drawn as often
// as it always was.
TEST_F(DeveloperToolsTest, TheSelectedFilesScreenshotDrawsTheLoadedSystemBeforeThePicture) {
  TWaitRecordingClock clock;
  SetClock(&clock);
  StartDeveloper();
  CopyExample("Common_PumpedTankTransfer.cvn", "Pumped.cvn");
  TRedraws shot;
  OpenBrowser([&](TExamplesForm& browser) {
    browser.BitBtnGenerateScreenshots->click();
    dialogs_.Answers.push_back(tests_.string());
    browser.BitBtnScreenshotsSelectFolder->click();
    ClickRow(*browser.ListBoxScreenshotsFilenames, 0);
    // Only the click is measured, so the redraws from opening the browser and choosing the folder
    // do not count.
    shot = RedrawsOf([&] { browser.ButtonScreenshotSelectedFile->click(); });
    browser.BitBtnCancel->click();
  });
  SetClock(nullptr);
  EXPECT_EQ(shot.Updates, 1);
  EXPECT_EQ(shot.Passes, 1);
  // The network counts its fluid zones from 1 and the combo box its rows from 0.
  EXPECT_EQ(Find<QComboBox>("ComboBoxFluidZone")->currentIndex(), State().CurrentNetwork->CurrentFluidZone - 1);
}

// The screenshot of the selected file: the system loaded into the shown tab
// as an example is, and the main window's picture written into the folder
// with the browser's border, $FF8C07 and 6 pixels wide at the start.
TEST_F(DeveloperToolsTest, TheSelectedFilesScreenshotIsTakenWithTheBordersColourAndWidth) {
  TWaitRecordingClock clock;
  SetClock(&clock);
  StartDeveloper();
  const fs::path file = CopyExample("Common_PumpedTankTransfer.cvn", "Pumped.cvn");
  std::vector<std::string> log;
  OpenBrowser([&](TExamplesForm& browser) {
    browser.BitBtnGenerateScreenshots->click();
    dialogs_.Answers.push_back(tests_.string());
    browser.BitBtnScreenshotsSelectFolder->click();
    ASSERT_EQ(Items(*browser.ListBoxScreenshotsFilenames), std::vector<std::string>({"Pumped"}));
    ClickRow(*browser.ListBoxScreenshotsFilenames, 0);
    browser.ButtonScreenshotSelectedFile->click();
    log = Lines(*browser.MemoScreenshotsLog);
    browser.BitBtnCancel->click();
  });
  // The program holds a pointer to the local clock, so it is taken back before the clock is
  // destroyed. An ASSERT that fails in the lambda above leaves only the lambda and still gets
  // here; one placed in the test's own body has to come after this line.
  SetClock(nullptr);
  // Two pauses of half a second are asked for. The recording clock returns at once, so the test
  // does not spend that second.
  EXPECT_EQ(clock.waits, std::vector<int>({500, 500}));
  EXPECT_EQ(log.back(), "SUCCESS: Screenshot generated for Pumped.cvn");
  EXPECT_EQ(State().CurrentFilename, file.string());
  const QImage image(QString::fromStdString((tests_ / "Pumped.jpg").string()));
  ASSERT_FALSE(image.isNull());
  // The border is added on both sides: 6 pixels left and 6 right make 12, and the same for top and
  // bottom.
  EXPECT_EQ(image.width(), Form().width() + 12);
  EXPECT_EQ(image.height(), Form().height() + 12);
  // $FF8C07 is blue 255, green 140, red 7.
  const QColor corner = image.pixelColor(2, 2);
  // The point (2, 2) lies inside the 6 pixel border. JPEG does not keep colours exactly, so the
  // check allows a margin: blue 255 has to stay above 200 and red 7 below 60.
  EXPECT_GT(corner.blue(), 200);
  EXPECT_LT(corner.red(), 60);
}

// The tools solve files as they stand: a pipe shorter than its nodes' fall
// is not questioned or corrected, and the file is not written.
TEST_F(DeveloperToolsTest, APipeShorterThanItsFallIsSolvedAsItStands) {
  StartDeveloper();
  const fs::path file = tests_ / "Fall.cvn";
  {
    TNetwork network;
    BuildValidLiquidLine(network);
    network.GetPipe(1).Length_m = 0.5;
    network.GetNode(1).Elevation_m = 10.0;
    ASSERT_TRUE(network.SaveSystemFile(file));
  }
  // Taken before the run and compared byte for byte after it, which would also show a rewrite that
  // changed something other than the length.
  const std::vector<std::uint8_t> bytes = FileBytes(file);
  std::vector<std::string> log;
  InTestView([&](TExamplesForm& browser) {
    browser.ButtonSolveAllFiles->click();
    log = Lines(*browser.Memo1);
  });
  // Count looks at the start of a line only, so the question is searched for both with and without
  // a leading space.
  EXPECT_EQ(Count(log, " Batch question: "), 0);
  EXPECT_EQ(Count(log, "Batch question: "), 0);
  EXPECT_EQ(Count(log, "Saved: "), 8);
  EXPECT_EQ(FileBytes(file), bytes);
  TNetwork solved;
  ASSERT_TRUE(solved.LoadSystemFile(file, prompt_));
  // Loading the file again proves that it did hold the short length, so the run really met the
  // case.
  EXPECT_DOUBLE_EQ(solved.GetPipe(1).Length_m, 0.5);
}

TEST_F(DeveloperToolsTest, TheCompressibleNoteShowsForTheTwoCompressibleMethods) {
  StartDeveloper();
  InTestView([](TExamplesForm& browser) {
    EXPECT_EQ(browser.SelectedMethodOfSolution(), TMethodOfSolution::LinearTheoryThenNewton);
    QComboBox& methods = *browser.ComboBoxCalcMethod;
    // Stands in the order of the combo box's rows and is read by the same index, so a method added
    // to the box needs its entry here.
    const TMethodOfSolution expected[] = {
        TMethodOfSolution::LinearTheoryThenNewton, TMethodOfSolution::LinearTheoryOnly,
        TMethodOfSolution::CompressibleNodeAdjust, TMethodOfSolution::CompressibleFlowAdjust,
        TMethodOfSolution::EstimateDischargeNewtonOnly};
    for (int i = 0; i < methods.count(); ++i) {
      methods.setCurrentIndex(i);
      // Setting the index from code does not send activated, which Qt keeps for a choice by the
      // user, so the test sends it itself.
      emit methods.activated(i);
      EXPECT_EQ(browser.SelectedMethodOfSolution(), expected[i]) << i;
      EXPECT_EQ(browser.LabelCompressibleNote->isVisible(), i == 2 || i == 3) << i;
    }
  });
}

TEST_F(DeveloperToolsTest, ApplySizesTheMainWindowForTheScreenshotAndReportsTheSizeGot) {
  StartDeveloper();
  OpenBrowser([this](TExamplesForm& browser) {
    EXPECT_EQ(browser.ColorDialog1.Color, 0xFF8C07u);
    EXPECT_EQ(browser.ComboBoxScreenshotBorderWidth->currentText(), "6");
    EXPECT_EQ(browser.ScreenshotBorderWidth(), 6);
    browser.BitBtnGenerateScreenshots->click();
    EXPECT_TRUE(browser.PanelGenerateScreenshots->isVisible());
    browser.EditFormWidth->setText("1680");
    browser.ComboBoxFormAspectRatio->setCurrentIndex(1);
    browser.ButtonFormAspectRatioApply->click();
    // The width typed in is the finished picture's, border included: 1680 less 2 x 6 gives a
    // window of 1668. The chosen ratio makes the picture 1680 x 10 / 16 = 1050 high, which leaves
    // 1038 for the window.
    EXPECT_EQ(Form().width(), 1668);
    EXPECT_EQ(Form().height(), 1038);
    EXPECT_EQ(browser.EditCalcFormWidth->text(), "1668");
    EXPECT_EQ(browser.EditCalcFormHeight->text(), "1038");
    EXPECT_EQ(browser.EditImageWidth->text(), "1680");
    EXPECT_EQ(browser.EditImageHeight->text(), "1050");
    // A border that is no number: its message, and no image size.
    browser.ComboBoxScreenshotBorderWidth->setEditText("wide");
    prompt_.Expect(kInformation, "Failed to get border width value.");
    browser.ButtonFormAspectRatioApply->click();
    EXPECT_TRUE(prompt_.AllAnswered());
    EXPECT_EQ(browser.EditImageWidth->text(), "");
    EXPECT_EQ(browser.EditImageHeight->text(), "");
    // A width that is no number.
    browser.ComboBoxScreenshotBorderWidth->setCurrentIndex(6);
    // Zero can be read as a number but is still refused as a width.
    browser.EditFormWidth->setText("0");
    prompt_.Expect(kInformation, "Please enter a valid form width.");
    browser.ButtonFormAspectRatioApply->click();
    EXPECT_TRUE(prompt_.AllAnswered());
    browser.BitBtnCancel->click();
  });
}

// The browser with an example's picture and description, and the developer
// panel after a run, saved as browser-with-picture.png and
// developer-panel.png into CORVANE_SHOT_DIR when that is set (the screenshot
// script sets it). The picture is the main window with the example loaded.
TEST_F(DeveloperToolsTest, ScreenshotsOfTheBrowserWithAPictureAndOfThePanel) {
  const std::string name = "Common_PumpedTankTransfer";
  StartDeveloper({Example(name + ".cvn").string()});
  Form().resize(1600, 1000);
  Form().ZoomtoFitonScreen1Click();
  // Lets the resize and the zoom be carried out and painted before the window is grabbed.
  QApplication::processEvents();
  const QImage main = Form().grab().toImage();
  const fs::path shipped = temp_.Path() / "shipped";
  fs::create_directories(shipped / "ExampleSystems");
  fs::create_directories(shipped / "ExampleSystemsCompressible");
  // The shipped examples with their descriptions, and a picture for one.
  for (const fs::path& file : ListFilesSorted(ShippedData() / "ExampleSystems"))
    fs::copy_file(file, shipped / "ExampleSystems" / file.filename());
  // The window was asked to be 1600 x 1000, which has the same 1.6 to 1 shape as 1680 x 1050, so
  // at that size the scaling does not distort the picture.
  ASSERT_TRUE(main.scaled(1680, 1050)
                  .save(QString::fromStdString((shipped / "ExampleSystems" / (name + ".jpg")).string()), "JPG"));
  SetFolders(TFolders(shipped, UserFolder()));
  CopyExample(name + ".cvn", "Pumped.cvn");
  CopyExample("General_LoopedWaterDistribution.cvn", "Looped.cvn");
  const QByteArray folder = qgetenv("CORVANE_SHOT_DIR");
  const auto colours = [](const QImage& image) {
    // Samples every fifth pixel in both directions and stops at 16 different colours, so 16 is the
    // most it returns and means "enough". A view that was not painted would give a single colour.
    QSet<QRgb> seen;
    for (int y = 0; y < image.height() && seen.size() < 16; y += 5)
      for (int x = 0; x < image.width() && seen.size() < 16; x += 5) seen.insert(image.pixel(x, y));
    return seen.size();
  };
  OpenBrowser([&](TExamplesForm& browser) {
    QListWidget& list = *browser.ListBoxFilenames;
    // The row is looked up by name, because its place depends on which examples are shipped.
    for (int i = 0; i < list.count(); ++i)
      if (list.item(i)->text().toStdString() == name) ClickRow(list, i);
    EXPECT_TRUE(browser.ImageExample->isVisible());
    QApplication::processEvents();
    const QImage shot = browser.grab().toImage();
    EXPECT_GE(colours(shot), 16);
    // With the variable unset or empty no file is written, but the views are still opened and
    // checked.
    if (!folder.isEmpty()) {
      EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/browser-with-picture.png"));
    }

    browser.BitBtnShowGenerateTestResults->click();
    dialogs_.Answers.push_back(tests_.string());
    browser.BitBtnSelectFolder->click();
    browser.ComboBoxCalcMethod->setCurrentIndex(0);
    browser.ButtonSolveAllFiles->click();
    ClickRow(*browser.ListBoxTestSystemsFilenames, 0);
    QApplication::processEvents();
    const QImage panel = browser.grab().toImage();
    EXPECT_GE(colours(panel), 16);
    if (!folder.isEmpty()) {
      EXPECT_TRUE(panel.save(QString::fromUtf8(folder) + "/developer-panel.png"));
    }

    browser.BitBtnGenerateScreenshots->click();
    // The folder's name is written straight into the memo, without the folder dialog. That fills
    // the view for the picture but chooses no folder, so no tool is run from here.
    browser.MemoScreenshotsSelectedFolder->setPlainText(QString::fromStdString(tests_.string()));
    QApplication::processEvents();
    if (!folder.isEmpty()) {
      EXPECT_TRUE(browser.grab().toImage().save(QString::fromUtf8(folder) + "/developer-screenshots.png"));
    }
    browser.BitBtnCancel->click();
  });
}

// Every text of the browser shows whole on both tabs with the shipped
// examples, and in the developer's test-results and screenshot views; the
// browser fits the work area of a small and of a large screen.
TEST_F(DeveloperToolsTest, EveryViewOfTheBrowserShowsItsTextsWhole) {
  StartDeveloper();
  CopyExample("Common_PumpedTankTransfer.cvn", "Pumped.cvn");
  OpenBrowser([&](TExamplesForm& browser) {
    // Measured again after each change of view, because only what is on show then can be judged;
    // the second argument tells the views apart.
    ExpectTextsFit(browser, "liquids");
    browser.TabControlExampleSystems->setCurrentIndex(1);
    ExpectTextsFit(browser, "gases");
    browser.BitBtnShowGenerateTestResults->click();
    dialogs_.Answers.push_back(tests_.string());
    browser.BitBtnSelectFolder->click();
    browser.ComboBoxCalcMethod->setCurrentIndex(2);
    ExpectTextsFit(browser, "test results");
    browser.BitBtnGenerateScreenshots->click();
    browser.MemoScreenshotsSelectedFolder->setPlainText(QString::fromStdString(tests_.string()));
    ExpectTextsFit(browser, "screenshots");
    browser.BitBtnCancel->click();
  });
}

}  // namespace
}  // namespace corvane::testing
