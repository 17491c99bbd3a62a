/*
 * Drives the pump library dialog through browsing, filtering by ticked pumps, deleting, searching
 * by duty, and handing a chosen pump back. Tests that need the whole chain set libraryDrive_ and
 * click the open button in the pump dialog; the drive then runs inside that click, in place of the
 * modal loop. The others call PrepareLibrary, which shows the dialog without a loop, and work on
 * library_ directly. Expected prompts are queued on prompt_ before the action that raises them.
 * Library files are added to or removed from the Pumps folder before the dialog is prepared,
 * because that is when it reads them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <set>

#include "items/pump_file.h"
#include "pump_library_fixture.h"
#include "support/person_input.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// The first entry of the library list and so the library the tree opens on; also the name of its
// folder below Pumps.
constexpr const char* kEndSuction = "Sample End Suction";

std::string Title(QGroupBox* box) { return box->title().toStdString(); }

// ---- Opening and browsing ----

TEST_F(PumpLibraryTest, OpensFromThePumpDialogWithThePanelAtItsPlaceOnTheShippedLibrary) {
  StartOn();
  // Set by the drive and checked after the dialog has closed. Without it, a button that opened
  // nothing would skip the checks inside the drive and the test would still pass.
  bool opened = false;
  libraryDrive_ = [&](TPumpManagerForm& library) {
    opened = true;
    auto* folders = L<QComboBox>("ComboBoxPumpFolder");
    // A failed ASSERT inside a drive leaves only the lambda, not the test. The replaced modal loop
    // then returns as usual, so the pump dialog still gets control back.
    ASSERT_EQ(folders->count(), 2);
    EXPECT_EQ(folders->itemText(0).toStdString(), kEndSuction);
    EXPECT_EQ(folders->itemText(1).toStdString(), "Sample Inline 60Hz");
    auto* tree = L<QTreeWidget>("TreeView1");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0).toStdString(), kEndSuction);
    // Node starts below the top node, so the path leaves out the library's own name and begins
    // with its first sub folder.
    EXPECT_NE(Node(*tree, {"Four Pole", "Large", "ES 200-400-4.cvpm"}), nullptr);
    EXPECT_EQ(Form().PumpDatabase().pumpCount, 12);
    EXPECT_FALSE(L<QPushButton>("BitBtnSelectPump")->isEnabled());
    library.reject();
  };
  int expectedLeft = 0;
  int expectedTop = 0;
  OpenFromPipePanel([&](TPumpDataForm& dialog) {
    auto* button = D<QPushButton>("BitBtnOpenPumpDatabase");
    // The expected place is worked out before the click, while the pump dialog stands where the
    // panel will be placed. With the dialog's corner at (100, 50) and the button 30 pixels in, the
    // panel belongs at left 100 + 30 + 4 = 134 and top 50 + 72 = 122.
    const QPoint topLeft = dialog.mapToGlobal(QPoint(0, 0));
    expectedLeft = topLeft.x() + button->mapTo(&dialog, QPoint()).x() + 4;
    expectedTop = topLeft.y() + 72;
    Click("BitBtnOpenPumpDatabase");
  });
  EXPECT_TRUE(opened);
  // Comparing the whole list also shows that the panel was opened just once.
  ASSERT_EQ(panel_.Shown, std::vector<std::string>{"Opening Pump Database..."});
  ASSERT_FALSE(panel_.Placements.empty());
  EXPECT_EQ(panel_.Placements[0].Kind, TMessagePlacement::TKind::At);
  EXPECT_EQ(panel_.Placements[0].Left, expectedLeft);
  EXPECT_EQ(panel_.Placements[0].Top, expectedTop);
  EXPECT_GE(panel_.Closed, 1);
}

TEST_F(PumpLibraryTest, SelectPumpReplacesTheWorkingPumpAndADoubleClickOnAFolderDoesNot) {
  StartOn();
  libraryDrive_ = [&](TPumpManagerForm& library) {
    auto* tree = L<QTreeWidget>("TreeView1");
    QTreeWidgetItem* folder = Node(*tree, {"Two Pole"});
    ASSERT_NE(folder, nullptr);
    tree->setCurrentItem(folder);
    // The signal is emitted by hand, so the dialog's handler runs without the folder's row having
    // to be at a known place on the screen.
    emit tree->itemDoubleClicked(folder, 0);
    EXPECT_FALSE(library.PumpChosen());
    EXPECT_TRUE(library.isVisible());
    // Making a pump node current is enough to load it: the working pump and the labels are checked
    // straight afterwards, with no click in between.
    tree->setCurrentItem(Node(*tree, {"Two Pole", "ES 65-160.cvpm"}));
    EXPECT_EQ(library.WorkingPump().Name, "ES 65-160");
    EXPECT_EQ(L<QLabel>("LabelName")->text().toStdString(), "ES 65-160");
    EXPECT_EQ(L<QLabel>("LabelSpeed")->text().toStdString(), "2900  rpm");
    LClick("BitBtnSelectPump");
  };
  // Filled inside the pump dialog's drive and checked once more at the end, so the test fails if
  // that drive never ran.
  std::string nameAfter;
  OpenFromPipePanel([&](TPumpDataForm& dialog) {
    Click("BitBtnOpenPumpDatabase");
    // Click returns only after the library's drive has finished, so the pump dialog already holds
    // the chosen pump here.
    nameAfter = dialog.WorkingPump().Name;
    // Beyond the name and speed, the curve must have come across too; a pump without an allocated
    // curve would have nothing to draw or calculate from.
    EXPECT_TRUE(dialog.WorkingPump().PumpCurve_Qm3s_mHd.Allocated());
    EXPECT_EQ(dialog.WorkingPump().Speed_rpm, 2900);
    EXPECT_EQ(D<QLineEdit>("EditPumpName")->text().toStdString(), "ES 65-160");
  });
  EXPECT_EQ(nameAfter, "ES 65-160");
}

TEST_F(PumpLibraryTest, ADoubleClickWithNoPumpShownLeavesThePumpDialogsPump) {
  StartOn();
  libraryDrive_ = [&](TPumpManagerForm& library) {
    auto* tree = L<QTreeWidget>("TreeView1");
    // A pump shown once, then a folder: the folder's double click chooses nothing.
    tree->setCurrentItem(Node(*tree, {"Two Pole", "ES 65-160.cvpm"}));
    QTreeWidgetItem* folder = Node(*tree, {"Four Pole"});
    // Moving on to a folder must take back the pump shown just before. If the dialog kept it as
    // the choice, the double click below would hand over ES 65-160.
    tree->setCurrentItem(folder);
    emit tree->itemDoubleClicked(folder, 0);
    EXPECT_FALSE(library.PumpChosen());
    library.reject();
  };
  OpenFromPipePanel([&](TPumpDataForm& dialog) {
    Click("BitBtnOpenPumpDatabase");
    // The name of the pump the dialog started with. Rejecting the library must leave it as it was,
    // although ES 65-160 had been loaded for show.
    EXPECT_EQ(dialog.WorkingPump().Name, "Test pump");
  });
}

TEST_F(PumpLibraryTest, ADoubleClickOnTheCurveChoosesOnlyAPumpOnShow) {
  StartOn();
  TPump pump = MakeFivePointPump();
  // No drive is needed here: PrepareLibrary shows the dialog without entering the modal loop, so
  // the test can send it mouse events and read its state in between.
  ASSERT_TRUE(PrepareLibrary(pump));
  auto* tree = L<QTreeWidget>("TreeView1");
  auto* curve = L<QLabel>("ImagePumpCurve");
  tree->setCurrentItem(Node(*tree, {"Two Pole"}));
  // The event goes to the middle of the curve's label. With a folder current there is no pump on
  // show, so nothing may be chosen.
  QTest::mouseDClick(curve, Qt::LeftButton);
  EXPECT_FALSE(library_->PumpChosen());
  tree->setCurrentItem(Node(*tree, {"Two Pole", "ES 80-200.cvpm"}));
  QTest::mouseDClick(curve, Qt::LeftButton);
  EXPECT_TRUE(library_->PumpChosen());
  // FinishForm is what writes the choice into the caller's pump; until then only the library's
  // working pump has changed.
  ASSERT_TRUE(library_->FinishForm(pump));
  EXPECT_EQ(pump.Name, "ES 80-200");
}

TEST_F(PumpLibraryTest, TheLastOpeningsUnitsKeepTheTypedDutyAndANewFlowUnitResetsFlowAndPreference) {
  StartOn();
  TPump pump = MakeFivePointPump();
  ASSERT_TRUE(PrepareLibrary(pump));
  auto* search = L<QRadioButton>("RadioButtonSearch");
  search->setChecked(true);
  // setChecked emits no clicked signal in Qt, so the handler is called by hand to switch the
  // dialog to its search panel.
  library_->RadioButtonSearchClick();
  TypeInto(*library_, "RightEditFlow", "50");
  TypeInto(*library_, "RightEditHead", "20");
  // An entry other than the first, so that the later return to index 0 can be told from a list
  // that was never touched.
  Pick(*library_, "ComboBoxBEP", 2);
  // Preparing the same dialog again with the pump's units unchanged must keep what was typed,
  // although the dialog was never finished in between.
  ASSERT_TRUE(PrepareLibrary(pump));
  EXPECT_EQ(TextOf(*library_, "RightEditFlow"), "50");
  EXPECT_EQ(TextOf(*library_, "RightEditHead"), "20");
  EXPECT_EQ(L<QComboBox>("ComboBoxBEP")->currentIndex(), 2);
  // The flow typed in cubic metres per hour is held as a mass flow: 50 / 3600 is about 0.0139
  // m3/s, which at a density of 1000 kg/m3 would be about 13.9 kg/s. The test takes the density
  // from the network's zone 1 instead of assuming it.
  EXPECT_NEAR(library_->DutyFlow_kgs(), 50.0 / 3600 * Network().ZoneFluid(1).density_kgs_m3, 1e-9);

  // Only the flow unit changes. A kept 50 would now mean 50 l/s, 3.6 times the flow that was
  // typed, so the flow and the preference start afresh, while the head, whose unit is the same,
  // stays.
  pump.PumpPoints.FlowDisplayUnit = unt_L_sec;
  ASSERT_TRUE(PrepareLibrary(pump));
  EXPECT_EQ(TextOf(*library_, "RightEditFlow"), "0.0");
  EXPECT_EQ(L<QComboBox>("ComboBoxBEP")->currentIndex(), 0);
  EXPECT_EQ(TextOf(*library_, "RightEditHead"), "20");
  EXPECT_EQ(library_->FlowUnit(), unt_L_sec);
  EXPECT_EQ(L<QComboBox>("ComboBoxPumpFlowUnits")->currentText().toStdString(), "l/sec");
}

TEST_F(PumpLibraryTest, HeadsInMetresOfWaterShowAsMillimetresOfWater) {
  StartOn();
  TPump pump = MakeFivePointPump();
  pump.PumpPoints.HeadDisplayUnit = unt_m_H2O;
  ASSERT_TRUE(PrepareLibrary(pump));
  // The text is compared as the list spells it, with a zero in H20; the unit behind it is checked
  // separately below.
  EXPECT_EQ(L<QComboBox>("ComboBoxPumpHeadUnits")->currentText().toStdString(), "mm H20");
  EXPECT_EQ(library_->HeadUnit(), unt_mm_H2O);
}

TEST_F(PumpLibraryTest, AddToFilteredListWithNothingTickedListsNoPump) {
  StartOn();
  TPump pump = MakeFivePointPump();
  ASSERT_TRUE(PrepareLibrary(pump));
  library_->BitBtnAddSelectedPumpsClick();
  EXPECT_EQ(Title(L<QGroupBox>("GroupBoxPumpResults")), "Filtered List: 0 Pumps");
  // Two rows are the two heading rows alone. An empty search result differs: it keeps one blank
  // row below them, so it has three.
  EXPECT_EQ(L<QTableWidget>("StringGridPumps")->rowCount(), 2);
  // Cells takes the column first and then the row, so this is the heading of column 1.
  EXPECT_EQ(library_->ResultsGrid().Cells(1, 0), "Filename");
}

TEST_F(PumpLibraryTest, TickedPumpsFillTheFilteredList) {
  StartOn();
  TPump pump = MakeFivePointPump();
  ASSERT_TRUE(PrepareLibrary(pump));
  auto* tree = L<QTreeWidget>("TreeView1");
  // The nodes are selected directly, without becoming current, since the button works on the
  // selection and not on the pump on show.
  Node(*tree, {"Two Pole", "ES 65-160.cvpm"})->setSelected(true);
  Node(*tree, {"ES 32-160.cvpm"})->setSelected(true);
  Node(*tree, {"Four Pole", "Large", "ES 250-500-4.cvpm"})->setSelected(true);  // too deep to tick
  library_->BitBtnAddSelectedPumpsClick();
  // Three nodes were selected, but the one two folders down is left out, so the title counts two.
  EXPECT_EQ(Title(L<QGroupBox>("GroupBoxPumpResults")), "Filtered List: 2 Pumps");
}

TEST_F(PumpLibraryTest, DeletingASubFoldersLastFileThenTheSubFolderRemovesBoth) {
  StartOn();
  TPump pump = MakeFivePointPump();
  // The folders and files must be on disk before PrepareLibrary, which builds the list and the
  // tree from them. The second file, b.cvpm, is there to show that deleting Sub leaves its
  // neighbour alone.
  fs::create_directories(Pumps() / "Mine" / "Sub");
  ASSERT_TRUE(SavePumpFile(pump, Pumps() / "Mine" / "Sub" / "a.cvpm", 1000));
  ASSERT_TRUE(SavePumpFile(pump, Pumps() / "Mine" / "b.cvpm", 1000));
  ASSERT_TRUE(PrepareLibrary(pump));
  // The new library is looked up by its text, so the test does not depend on where it is sorted
  // among the others.
  Pick(*library_, "ComboBoxPumpFolder", L<QComboBox>("ComboBoxPumpFolder")->findText("Mine"));
  auto* tree = L<QTreeWidget>("TreeView1");
  tree->setCurrentItem(Node(*tree, {"Sub", "a.cvpm"}));
  prompt_.Expect(kConfirmation, "Are you sure you wish to delete the selected pump?\r", TModalResult::mrYes);
  LClick("BitBtnDelete");
  EXPECT_FALSE(fs::exists(Pumps() / "Mine" / "Sub" / "a.cvpm"));
  // After the file is gone its folder becomes the current node. The second click on the delete
  // button therefore acts on Sub without a new selection.
  ASSERT_EQ(tree->currentItem(), Node(*tree, {"Sub"}));
  EXPECT_EQ(Node(*tree, {"Sub"})->childCount(), 0);
  prompt_.Expect(kConfirmation, "Are you sure you wish to delete the selected folder?\r", TModalResult::mrYes);
  LClick("BitBtnDelete");
  EXPECT_FALSE(fs::exists(Pumps() / "Mine" / "Sub"));
  EXPECT_EQ(Node(*tree, {"Sub"}), nullptr);
  EXPECT_NE(Node(*tree, {"b.cvpm"}), nullptr);
  // The two shipped libraries and Mine: deleting a sub folder must not take its library off the
  // list.
  EXPECT_EQ(L<QComboBox>("ComboBoxPumpFolder")->count(), 3);
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(PumpLibraryTest, DeletingALibraryThatHoldsFilesSaysItMustBeEmpty) {
  StartOn();
  TPump pump = MakeFivePointPump();
  ASSERT_TRUE(PrepareLibrary(pump));
  auto* tree = L<QTreeWidget>("TreeView1");
  tree->setCurrentItem(tree->topLevelItem(0));
  // Two prompts in order: the folder is found not to be empty only after the user has confirmed,
  // so the question comes first and the warning second.
  prompt_.Expect(kConfirmation, "Are you sure you wish to delete the selected folder?\r", TModalResult::mrYes);
  prompt_.Expect(kWarning, "Cannot delete folder.\r\rFolder must be empty before it can be deleted.");
  LClick("BitBtnDelete");
  EXPECT_TRUE(fs::exists(Pumps() / kEndSuction / "ES 32-160.cvpm"));
  EXPECT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(PumpLibraryTest, WithNoLibraryTheDialogOpensEmptyAndNamesTheFolder) {
  StartOn();
  // The folder goes before the dialog is prepared, so that PrepareLibrary meets the missing
  // library. It must still return true and show the dialog.
  fs::remove_all(Pumps());
  TPump pump = MakeFivePointPump();
  ASSERT_TRUE(PrepareLibrary(pump));
  EXPECT_EQ(L<QComboBox>("ComboBoxPumpFolder")->count(), 0);
  EXPECT_EQ(L<QTreeWidget>("TreeView1")->topLevelItemCount(), 0);
  auto* label = L<QLabel>("LabelEmptyLibrary");
  // isHidden asks whether the label itself was hidden, whatever the state of the widgets around
  // it.
  EXPECT_FALSE(label->isHidden());
  EXPECT_NE(label->text().toStdString().find(Pumps().string()), std::string::npos);
  for (const char* name : {"BitBtnSelectPump", "BitBtnSelect", "BitBtnAddSelectedPumps"}) {
    EXPECT_FALSE(L<QPushButton>(name)->isEnabled()) << name;
  }
}

// The library dialogs with files that cannot be read in the shipped library.
class PumpLibraryLeftOutTest : public PumpLibraryTest {
 protected:
  // Opens the library on a pump, the warning expected; its tree shows the
  // shipped pumps.
  QTreeWidget& OpenWarned(const std::string& warning) {
    TPump pump = MakeFivePointPump();
    // Queued before the dialog is prepared, because the warning comes up while PrepareLibrary
    // reads the files.
    prompt_.Expect(TMsgDlgType::mtWarning, warning);
    EXPECT_TRUE(PrepareLibrary(pump));
    EXPECT_TRUE(prompt_.AllAnswered());
    // The tree belongs to the library dialog, so the reference stays good for the caller as long
    // as library_ is not reset.
    QTreeWidget& tree = *L<QTreeWidget>("TreeView1");
    EXPECT_NE(Node(tree, {"ES 32-160.cvpm"}), nullptr);
    return tree;
  }
};

// One pump file that cannot be read is named and left out; the library opens
// with every other pump.
TEST_F(PumpLibraryLeftOutTest, AnUnreadablePumpFileIsNamedAndTheRestOfTheLibraryShown) {
  StartOn();
  const fs::path bad = Pumps() / kEndSuction / "bad.cvpm";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the library reads it.
  std::ofstream(bad) << "not a pump";
  QTreeWidget& tree = OpenWarned("This pump file cannot be read and is left out of the pump library:\r\r" +
                                 bad.string() + "\r" + kPumpFileNotReadable);
  EXPECT_EQ(Node(tree, {"bad.cvpm"}), nullptr);
  EXPECT_GT(Form().PumpDatabase().pumpCount, 1);
}

// Pump entries that are no regular file are named with the reason their
// reading gives, one after the other; the library opens with every pump.
TEST_F(PumpLibraryLeftOutTest, APumpEntryThatIsNoFileIsNamedWithItsReason) {
  StartOn();
  const fs::path pipe = Pumps() / kEndSuction / "fifo.cvpm";
  const fs::path loop = Pumps() / kEndSuction / "loop.cvpm";
  // Opening a named pipe for reading waits until someone opens it for writing, and nobody does
  // here. A reader that simply opened each entry would hang, so the pipe has to be recognised
  // first.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  // A relative link target is resolved from the link's own folder, so this link points to itself
  // and following it ends in the system's error for too many links.
  fs::create_symlink("loop.cvpm", loop);
  QTreeWidget& tree =
      OpenWarned("These pump files cannot be read and are left out of the pump library:\r\r" + pipe.string() +
                 "\rCannot open file " + pipe.string() + ": not a regular file (a named pipe)\r\r" + loop.string() +
                 "\rCannot open file " + loop.string() + ": Too many levels of symbolic links");
  EXPECT_EQ(Node(tree, {"fifo.cvpm"}), nullptr);
  // The same count as on the untouched library: neither entry was counted and no real pump was
  // lost with them.
  EXPECT_EQ(Form().PumpDatabase().pumpCount, 12);
}

// The texts of the tree's pump nodes below a node, at any depth.
void PumpNodeTexts(const QTreeWidgetItem& node, std::vector<std::string>& texts) {
  for (int i = 0; i < node.childCount(); ++i) {
    const QTreeWidgetItem& child = *node.child(i);
    // An empty folder has no children either, so the ending tells a pump from a folder. A node
    // that has children is never listed itself, only searched.
    if (child.childCount() == 0 && child.text(0).endsWith(".cvpm")) texts.push_back(child.text(0).toStdString());
    PumpNodeTexts(child, texts);
  }
}

// A folder link back up inside the library: each pump is shown, found and
// named once, and the library beside it is not drawn in.
TEST_F(PumpLibraryLeftOutTest, AFolderLinkBackUpShowsFindsAndNamesEachPumpOnce) {
  StartOn();
  const fs::path bad = Pumps() / kEndSuction / "bad.cvpm";
  std::ofstream(bad) << "not a pump";
  // The target is resolved from the library's folder, so the link leads to Pumps. Followed, it
  // would reach this library again through up and Sample End Suction, without end, and the other
  // library beside it.
  fs::create_directory_symlink("..", Pumps() / kEndSuction / "up");
  QTreeWidget& tree = OpenWarned("This pump file cannot be read and is left out of the pump library:\r\r" +
                                 bad.string() + "\r" + kPumpFileNotReadable);
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_EQ(Node(tree, {"up"}), nullptr);
  std::vector<std::string> pumps;
  PumpNodeTexts(*tree.topLevelItem(0), pumps);
  // The count catches missing and extra pumps; the set below catches a pump listed twice in place
  // of another.
  EXPECT_EQ(pumps.size(), 12u);
  EXPECT_EQ(std::set<std::string>(pumps.begin(), pumps.end()).size(), 12u);

  auto* search = L<QRadioButton>("RadioButtonSearch");
  search->setChecked(true);
  library_->RadioButtonSearchClick();
  TypeKeysInto(*library_, "RightEditFlow", "72");  // 20 l/s at 25 m: the two-pole pumps
  TypeKeysInto(*library_, "RightEditHead", "25");
  TypeKeysInto(*library_, "RightEditSpeedMin", "0");
  TypeKeysInto(*library_, "RightEditSpeedMax", "3600");
  LClick("BitBtnFindPumps");
  const TStringGrid& grid = library_->ResultsGrid();
  ASSERT_GT(grid.RowCount(), 2);
  std::vector<std::string> found;
  // Results start at row 2, below the two heading rows, and column 1 holds the file name, which
  // identifies a pump here.
  for (int row = 2; row < grid.RowCount(); ++row) found.push_back(grid.Cells(1, row));
  EXPECT_EQ(std::set<std::string>(found.begin(), found.end()).size(), found.size());
}

TEST_F(PumpLibraryTest, TheLibraryListTakesOnlyHAndJAndShowsItsLibraryOnYellow) {
  StartOn();
  TPump pump = MakeFivePointPump();
  // Hydro and Jet both sort before the shipped libraries, so the list opens on Hydro, and each of
  // the two keys it accepts has one library to find.
  for (const char* library : {"Hydro", "Jet"}) {
    fs::create_directories(Pumps() / library);
    ASSERT_TRUE(SavePumpFile(pump, Pumps() / library / "a.cvpm", 1000));
  }
  ASSERT_TRUE(PrepareLibrary(pump));
  auto* list = L<QComboBox>("ComboBoxPumpFolder");
  auto* tree = L<QTreeWidget>("TreeView1");
  ASSERT_EQ(list->currentText().toStdString(), "Hydro");
  // Reads the tree each time it is called, so a key that changed only the list's text and not the
  // library shown would be noticed.
  const auto library = [&] { return tree->topLevelItem(0)->text(0).toStdString(); };
  // "S" would find "Sample End Suction", "j" the "Jet" library: both dropped.
  for (const char key : {'S', 'j', '1', 'x'}) {
    QTest::keyClick(list, key);
    EXPECT_EQ(list->currentText().toStdString(), "Hydro") << key;
  }
  QTest::keyClick(list, 'J');
  EXPECT_EQ(list->currentText().toStdString(), "Jet");
  EXPECT_EQ(library(), "Jet");  // the library changed as on a choice
  // A second key within the list's search interval would add to the first.
  QTest::qWait(QApplication::keyboardInputInterval() + 50);
  QTest::keyClick(list, 'H');
  EXPECT_EQ(list->currentText().toStdString(), "Hydro");
  EXPECT_EQ(library(), "Hydro");
  // Keys without text, such as the arrow keys, and Enter must pass, or the list could not be
  // worked from the keyboard. Letters count by case: a small h is dropped.
  EXPECT_TRUE(LibraryListKeyPasses(""));
  EXPECT_TRUE(LibraryListKeyPasses("\r"));
  EXPECT_FALSE(LibraryListKeyPasses("h"));

  // The chosen library in the list's field: black on yellow.
  const QImage field = list->grab().toImage();
  // A point three quarters across and half way down lies to the right of a short name such as
  // Hydro, so it shows the background and not a letter.
  EXPECT_EQ(field.pixelColor(list->width() * 3 / 4, list->height() / 2), QColor(Qt::yellow));
  // Its entries: black on white, on yellow when selected.
  for (const bool selected : {false, true}) {
    QImage entry(120, 18, QImage::Format_RGB32);
    // Red is neither of the expected colours, so a delegate that paints no background cannot pass
    // by chance.
    entry.fill(Qt::red);
    QPainter painter(&entry);
    QStyleOptionViewItem option;
    option.rect = entry.rect();
    option.state = selected ? QStyle::State_Selected : QStyle::State_None;
    list->itemDelegate()->paint(&painter, option, list->model()->index(0, 0));
    painter.end();
    // Near the right edge of the 120 pixel entry, at mid height, clear of the short text on the
    // left.
    EXPECT_EQ(entry.pixelColor(110, 9), selected ? QColor(Qt::yellow) : QColor(Qt::white)) << selected;
    bool black = false;
    // Letters have no fixed pixels, so the left half is scanned for a single pure black one; both
    // loops stop at the first.
    for (int x = 0; x < 60 && !black; ++x) {
      for (int y = 0; y < 18 && !black; ++y) black = entry.pixelColor(x, y) == QColor(Qt::black);
    }
    EXPECT_TRUE(black) << selected;
  }
}

// ---- The search panel ----

class PumpSearchTest : public PumpLibraryTest {
 protected:
  void OpenInSearchMode() {
    StartOn();
    // Kept in a member and not a local, because the tests go on using the dialog after this helper
    // has returned and PrepareForm was given the pump by reference.
    pump_ = MakeFivePointPump();
    ASSERT_TRUE(PrepareLibrary(pump_));
    auto* search = L<QRadioButton>("RadioButtonSearch");
    search->setChecked(true);
    library_->RadioButtonSearchClick();
  }
  // The flow is typed in cubic metres per hour and the head in metres, the units the five point
  // pump opens the dialog with; the speeds are in rpm.
  void Duty(const std::string& flow, const std::string& head, const std::string& minRpm, const std::string& maxRpm) {
    TypeInto(*library_, "RightEditFlow", flow);
    TypeInto(*library_, "RightEditHead", head);
    TypeInto(*library_, "RightEditSpeedMin", minRpm);
    TypeInto(*library_, "RightEditSpeedMax", maxRpm);
  }
  TPump pump_;
};

// One refused search: the four texts as typed, where an empty text leaves the field empty, and the
// full message including its closing carriage return.
struct TSearchCheckCase {
  const char* flow;
  const char* head;
  const char* minRpm;
  const char* maxRpm;
  const char* message;
};

class PumpSearchChecks : public PumpSearchTest, public ::testing::WithParamInterface<TSearchCheckCase> {};

TEST_P(PumpSearchChecks, RefuseTheSearchWithTheirMessage) {
  OpenInSearchMode();
  Duty(GetParam().flow, GetParam().head, GetParam().minRpm, GetParam().maxRpm);
  prompt_.Expect(TMsgDlgType::mtError, GetParam().message);
  LClick("BitBtnFindPumps");
  EXPECT_TRUE(prompt_.AllAnswered());
  // Two heading rows and the one blank row: a refused search leaves no result behind.
  EXPECT_EQ(L<QTableWidget>("StringGridPumps")->rowCount(), 3);
}

// Each case spoils one rule and keeps the other values usable. With both speeds 0 the message
// about zero is expected, not the one about the minimum, and an empty flow or head is refused just
// like a zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, PumpSearchChecks,
    ::testing::Values(TSearchCheckCase{"50", "20", "2000", "1000",
                                       "Maximum speed must be greater than minimum speed.\r"},
                      TSearchCheckCase{"50", "20", "0", "0", "Maximum speed must be greater than zero.\r"},
                      TSearchCheckCase{"0", "20", "0", "3600", "Flow must be greater than zero.\r"},
                      TSearchCheckCase{"50", "", "0", "3600", "Head must be greater than zero.\r"},
                      TSearchCheckCase{"", "20", "0", "3600", "Flow must be greater than zero.\r"}));

TEST_F(PumpSearchTest, TheSpeedFieldsTakeAtMostFourDigitsAndNoMinus) {
  OpenInSearchMode();
  for (const char* name : {"RightEditSpeedMin", "RightEditSpeedMax"}) {
    auto* edit = L<QLineEdit>(name);
    edit->setFocus();
    edit->selectAll();
    // The minus, the letter and the point are dropped, leaving the digits 1, 2, 3, 4 and 5; the
    // field is full after four, so the 5 is dropped too.
    QTest::keyClicks(edit, "-12a34.5");
    EXPECT_EQ(edit->text().toStdString(), "1234") << name;
    // A full field must still accept editing keys, or a wrong number could not be corrected.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text().toStdString(), "123") << name;
    // A selection is replaced: its digits do not count.
    edit->selectAll();
    // The 9 replaces the selected 123, and 8, 7 and 6 follow up to the limit. Had the old digits
    // counted, only one new digit would have fitted.
    QTest::keyClicks(edit, "98765");
    EXPECT_EQ(edit->text().toStdString(), "9876") << name;
  }
}

TEST_F(PumpSearchTest, AToleranceOfZeroOrEmptySearchesWithATenthOfAPercent) {
  OpenInSearchMode();
  TypeInto(*library_, "RightEditPercentMiss", "0");
  // Takes the typed texts over into the dialog's search values, so it is called after each change
  // and before PercentMiss is read.
  library_->UpdateGlobalFlowHeadSpeedFromForm();
  EXPECT_EQ(library_->PercentMiss(), 0.1);
  TypeInto(*library_, "RightEditPercentMiss", "");
  library_->UpdateGlobalFlowHeadSpeedFromForm();
  EXPECT_EQ(library_->PercentMiss(), 0.1);
  TypeInto(*library_, "RightEditPercentMiss", "2.5");
  library_->UpdateGlobalFlowHeadSpeedFromForm();
  EXPECT_EQ(library_->PercentMiss(), 2.5);
}

TEST_F(PumpSearchTest, ASearchThatFindsNothingShowsNoPumpAndOneEmptyRow) {
  OpenInSearchMode();
  // A head of 900 m is far beyond the sample pumps, so the search passes its checks, runs, and
  // finds nothing.
  Duty("50", "900", "0", "3600");
  LClick("BitBtnFindPumps");
  EXPECT_EQ(Title(L<QGroupBox>("GroupBoxPumpResults")), "Filtered Results: 0 Pumps");
  EXPECT_EQ(L<QTableWidget>("StringGridPumps")->rowCount(), 3);
  for (const char* name : {"BitBtnSelectPump", "BitBtnSelect", "BitBtnDelete", "BitBtnAddSelectedPumps"}) {
    EXPECT_FALSE(L<QPushButton>(name)->isEnabled()) << name;
  }
  // Only the last message matters here; earlier ones may stem from opening the dialog.
  EXPECT_EQ(panel_.Shown.back(), "Searching Pump Database...");
}

TEST_F(PumpSearchTest, AResultRowShowsItsPumpAtTheFoundSpeedAndDiameterAndAnyChangeEmptiesTheResults) {
  OpenInSearchMode();
  Duty("72", "25", "0", "3600");  // 20 l/s at 25 m: the two-pole pumps
  Pick(*library_, "ComboBoxLookFor", 1);
  LClick("BitBtnFindPumps");
  const TStringGrid& grid = library_->ResultsGrid();
  ASSERT_GT(grid.RowCount(), 2);
  const std::string title = Title(L<QGroupBox>("GroupBoxPumpResults"));
  EXPECT_EQ(title, "Filtered Results: " + std::to_string(grid.RowCount() - 2) + " Pumps");
  // The blank row of an empty search would sit in row 2 as well, so a filled cell is what shows
  // that the row is a real result.
  EXPECT_NE(grid.Cells(0, 2), "");
  EXPECT_TRUE(L<QPushButton>("BitBtnSelectPump")->isEnabled());
  EXPECT_FALSE(L<QPushButton>("BitBtnSelect")->isEnabled());
  // The first result is on show without a click. Columns 2, 3 and 4 hold the name, the speed and
  // the diameter, and the working pump must match the row and not the speed and diameter in its
  // file.
  EXPECT_EQ(library_->WorkingPump().Name, grid.Cells(2, 2));
  EXPECT_EQ(std::to_string(library_->WorkingPump().Speed_rpm), grid.Cells(3, 2));
  EXPECT_EQ(L<QLabel>("LabelSpeed")->text().toStdString(), grid.Cells(3, 2) + "  rpm");
  // The pump holds metres and the grid millimetres, so a diameter of 0.165 m has to read 165 to
  // within a thousandth of a millimetre.
  EXPECT_NEAR(library_->WorkingPump().ImpellerDiameter_m * 1000, std::stod(grid.Cells(4, 2)), 1e-3);

  // The results belong to the duty they were searched for. Going from 25 to 26 m makes them stale,
  // so the grid falls back to its blank row, the title loses its count and nothing can be
  // selected.
  TypeInto(*library_, "RightEditHead", "26");
  EXPECT_EQ(library_->ResultsGrid().RowCount(), 3);
  EXPECT_EQ(Title(L<QGroupBox>("GroupBoxPumpResults")), "Filtered Results");
  EXPECT_FALSE(L<QPushButton>("BitBtnSelectPump")->isEnabled());
}

// The library's lists are read, never edited in place: keys typed on a
// result row or on a pump of the tree, the edit key among them, open no
// editor.
TEST_F(PumpSearchTest, TheResultsAndTheTreeOpenNoEditor) {
  OpenInSearchMode();
  Duty("72", "25", "0", "3600");
  Pick(*library_, "ComboBoxLookFor", 1);
  LClick("BitBtnFindPumps");
  // Keyboard focus needs an active window; without it the focus checks below would find no editor
  // simply because nothing had the focus.
  QApplication::setActiveWindow(library_.get());
  auto* results = L<QTableWidget>("StringGridPumps");
  ASSERT_GT(results->rowCount(), 2);
  ExpectTypingOpensNoEditor(*results, 2, 2, "x5-");
  auto* tree = L<QTreeWidget>("TreeView1");
  QTreeWidgetItem* pump = Node(*tree, {"Two Pole", "ES 65-160.cvpm"});
  ASSERT_NE(pump, nullptr);
  tree->setCurrentItem(pump);
  tree->setFocus();
  // F2 is the key on which Qt's item views open an editor when their edit triggers allow it.
  QTest::keyClick(tree, Qt::Key_F2);
  LetEventsThrough();
  // An open editor would show up here as the widget of the current index; the next check looks for
  // the line edit that would have taken the focus.
  EXPECT_EQ(tree->indexWidget(tree->currentIndex()), nullptr);
  EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
  EXPECT_EQ(pump->text(0).toStdString(), "ES 65-160.cvpm");
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// ---- Screenshots ----

// Saves the window as NAME.png into CORVANE_SHOT_DIR when that is set (the
// screenshot script sets it).
void SaveManagerShot(QWidget& window, const char* name) {
  // Lets pending layout and paint events run first, so that the picture shows the finished window.
  QApplication::processEvents();
  const QImage shot = window.grab().toImage();
  ASSERT_FALSE(shot.isNull());
  // An unset variable gives an empty array. The window is still drawn and checked then, but no
  // file is written.
  const QByteArray folder = qgetenv("CORVANE_SHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/" + name + ".png"));
  }
}

TEST_F(PumpSearchTest, ScreenshotsOfTheLibraryBrowsingAndWithASearchResult) {
  StartOn();
  pump_ = MakeFivePointPump();
  ASSERT_TRUE(PrepareLibrary(pump_));
  auto* tree = L<QTreeWidget>("TreeView1");
  // The tree is opened fully so that the picture shows the sub folders' pumps as well.
  tree->expandAll();
  tree->setCurrentItem(Node(*tree, {"Two Pole", "ES 65-160.cvpm"}));
  SaveManagerShot(*library_, "pump-library-browse");
  auto* search = L<QRadioButton>("RadioButtonSearch");
  search->setChecked(true);
  library_->RadioButtonSearchClick();
  Duty("72", "25", "0", "3600");
  LClick("BitBtnFindPumps");
  ASSERT_GT(library_->ResultsGrid().RowCount(), 2);
  SaveManagerShot(*library_, "pump-library-search");
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// A new user on a fresh per-user folder: the pipe's pump dialog, the library,
// a pump found for a typed duty and selected, the pump saved to the pipe and
// the system saved and read again.
TEST_F(PumpSearchTest, ANewUserFindsSelectsAndKeepsALibraryPump) {
  StartOn();
  // Copied out while the library is open, because the found speed and diameter are the values that
  // must later turn up in the pipe and in the saved file.
  int foundSpeed = 0;
  double foundDiameter_m = 0;
  libraryDrive_ = [&](TPumpManagerForm& library) {
    auto* search = L<QRadioButton>("RadioButtonSearch");
    search->setChecked(true);
    library.RadioButtonSearchClick();
    Duty("72", "25", "0", "3600");
    LClick("BitBtnFindPumps");
    ASSERT_GT(library.ResultsGrid().RowCount(), 2);
    foundSpeed = library.WorkingPump().Speed_rpm;
    foundDiameter_m = library.WorkingPump().ImpellerDiameter_m;
    LClick("BitBtnSelectPump");
  };
  OpenFromPipePanel([&](TPumpDataForm&) {
    // The whole library drive runs inside this click, so the pump is already selected when the
    // next click saves it to the pipe.
    Click("BitBtnOpenPumpDatabase");
    Click("BitBtnSavePump");
  });
  // Still 0 if the drive stopped early at its own ASSERT or was never run; the comparisons below
  // would then say nothing about a library pump.
  ASSERT_GT(foundSpeed, 0);
  EXPECT_EQ(PipePump().Speed_rpm, foundSpeed);
  EXPECT_NEAR(PipePump().ImpellerDiameter_m, foundDiameter_m, 1e-12);
  EXPECT_EQ(PipePump().PumpCatalog, "Synthetic sample");

  const fs::path saved = Work() / "with library pump.cvn";
  ASSERT_TRUE(Network().SaveSystemFile(saved));
  // A second, fresh network reads the file, so the values can only come from what was saved and
  // not from the first network's memory.
  auto again = std::make_unique<TNetwork>();
  ASSERT_TRUE(again->LoadSystemFile(saved, prompt_));
  const TPump& reread = again->GetPipe(kPipe).Pump.Get();
  EXPECT_EQ(reread.Speed_rpm, foundSpeed);
  EXPECT_NEAR(reread.ImpellerDiameter_m, foundDiameter_m, 1e-12);
  EXPECT_EQ(reread.Name, PipePump().Name);
}

}  // namespace
}  // namespace corvane::testing
