/*
 * Drives the dialog that saves a pump into the library on disk: its tree of libraries, the
 * filtering of file and folder names, the overwrite question, a failed write, new folders and
 * deletion. Open prepares and shows the dialog without a modal loop, after which a test selects a
 * node, sets a name and clicks a button. The prompts a click raises must be queued before it.
 * Results are judged by the files below Pumps, by the tree, and by FinishForm, which tells whether
 * a pump was saved.
 */
#include "pumps/pump_manager_save_form.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTreeWidget>
#include <fstream>

#include "engineering/file_io.h"
#include "engineering/input_validation.h"
#include "items/pump_file.h"
#include "pump_library_fixture.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLibrary = "Sample End Suction";
constexpr const char* kSaved = "The Pump has been saved to the Pump Database.";

class PumpSaveTest : public PumpLibraryTest {
 protected:
  void Open() {
    StartOn();
    pump_ = MakeFivePointPump();
    // Unlike the library dialog's PrepareForm, the result is not checked here; a tree that was not
    // filled shows up in the tests' own checks.
    save_->PrepareForm(Form().PumpDatabase(), pump_, Pipe(), kPipe, Network());
    save_->show();
  }
  QTreeWidget& Tree() { return *S<QTreeWidget>("TreeView1"); }
  void SelectLibrary(const std::string& library = kLibrary) { Tree().setCurrentItem(Node(Tree(), {library})); }
  // Puts the whole text in at once without key events, as a paste does, so a filter that acted
  // only on typed keys would be bypassed.
  void Name(const char* field, const std::string& text) { S<QLineEdit>(field)->setText(QString::fromStdString(text)); }
  TPump pump_;
};

TEST_F(PumpSaveTest, OpeningShowsTheLibrariesAndTheirFilesAfterOneRecordedPause) {
  Open();
  // The single top node stands for the Pumps folder itself and the libraries hang below it, so
  // paths given to Node start with a library's name here.
  ASSERT_EQ(Tree().topLevelItemCount(), 1);
  EXPECT_EQ(Tree().topLevelItem(0)->text(0).toStdString(), "Pumps");
  EXPECT_NE(Node(Tree(), {kLibrary, "ES 32-160.cvpm"}), nullptr);
  EXPECT_EQ(Node(Tree(), {kLibrary, "Two Pole"}), nullptr);  // only a library's own files
  // The wait goes to the recording clock, so the test sees its 1000 without spending the time.
  EXPECT_EQ(clock_.waits, std::vector<int>{1000});
  ASSERT_EQ(panel_.Shown.size(), 1U);
  EXPECT_EQ(panel_.Shown[0], "\rOpening Pump Database...\r\rThis may take a few seconds...\r\rPlease wait...");
  EXPECT_EQ(panel_.Closed, 1);
}

TEST_F(PumpSaveTest, APastedNameIsSavedFiltered) {
  Open();
  SelectLibrary();
  Name("EditFilename", "My Pump #1");
  prompt_.Expect(TMsgDlgType::mtInformation, kSaved);
  SClick("BitBtn2");
  // The filter drops the blanks and the number sign: My Pump #1 becomes MyPump1.
  EXPECT_TRUE(fs::exists(Pumps() / kLibrary / "MyPump1.cvpm"));
  EXPECT_TRUE(save_->FinishForm());
  TPump back;
  ASSERT_TRUE(LoadPumpFile(back, Pumps() / kLibrary / "MyPump1.cvpm", 1000, prompt_));
  // Only the file name was typed and filtered; the pump inside keeps its own name.
  EXPECT_EQ(back.Name, "Test pump");
}

TEST_F(PumpSaveTest, ANameTheFilterEmptiesIsRefusedAndNothingIsWritten) {
  Open();
  SelectLibrary();
  Name("EditFilename", "#%&");
  prompt_.Expect(TMsgDlgType::mtInformation, "Please enter a filename.");
  SClick("BitBtn2");
  // With the name filtered down to nothing, only the ending would be left, so this is the file a
  // missing check would produce.
  EXPECT_FALSE(fs::exists(Pumps() / kLibrary / ".cvpm"));
  EXPECT_FALSE(save_->FinishForm());
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(PumpSaveTest, SaveOnTheRootAsksForAFolder) {
  Open();
  Tree().setCurrentItem(Tree().topLevelItem(0));
  Name("EditFilename", "x");
  prompt_.Expect(TMsgDlgType::mtInformation, "Please select a pump folder to save to.");
  SClick("BitBtn2");
  EXPECT_FALSE(fs::exists(Pumps() / "x.cvpm"));
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(PumpSaveTest, AFileNodeGivesItsNameAndLibraryAndYesOverwritesIt) {
  Open();
  Tree().setCurrentItem(Node(Tree(), {kLibrary, "ES 32-160.cvpm"}));
  // Setting the current item is no click, so the click handler that fills in the name is called
  // directly.
  save_->TreeView1Click();
  EXPECT_EQ(S<QLineEdit>("EditFilename")->text().toStdString(), "ES 32-160");
  // A name the filter leaves as it is, so the target below can be spelled as typed. The file node
  // stays current, and its library is the one saved to.
  Name("EditFilename", "ES_32-160");
  const fs::path target = Pumps() / kLibrary / "ES_32-160.cvpm";
  std::ofstream(target) << "old";
  prompt_.Expect(TMsgDlgType::mtConfirmation,
                 "File already exists in selected Pump Folder\r\rDo wish to overwrite the existing file?",
                 TModalResult::mrNo);
  SClick("BitBtn2");
  // The answer No must leave the three bytes of old as they are; the dialog stays usable for the
  // second try.
  EXPECT_EQ(FileBytes(target).size(), 3U);
  prompt_.Expect(TMsgDlgType::mtConfirmation,
                 "File already exists in selected Pump Folder\r\rDo wish to overwrite the existing file?",
                 TModalResult::mrYes);
  prompt_.Expect(TMsgDlgType::mtInformation, kSaved);
  SClick("BitBtn2");
  // Comparing all the bytes shows that the old content was replaced and not added to or partly
  // kept.
  EXPECT_EQ(FileBytes(target), PumpFileBytes(pump_, Network().ZoneFluid(1).density_kgs_m3));
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(PumpSaveTest, AFailedSaveLeavesTheOldFileAndSaysSo) {
  Open();
  SelectLibrary();
  Name("EditFilename", "ES 32-160");
  // The blank is filtered out, so this is a new file beside the shipped ES 32-160.cvpm, which is
  // not touched.
  const fs::path target = Pumps() / kLibrary / "ES32-160.cvpm";
  std::ofstream(target) << "the old pump";
  const std::vector<std::uint8_t> before = FileBytes(target);
  prompt_.ExpectContaining(TMsgDlgType::mtConfirmation, "File already exists", TModalResult::mrYes);
  prompt_.ExpectContaining(TMsgDlgType::mtWarning, std::string(kPumpSaveFailedMessage) + "\r\r");
  {
    // Writes fail only while this object lives. The block ends before the file is read back and
    // compared, so those steps run under normal conditions.
    TWriteFailureInjection failure(16);
    SClick("BitBtn2");
  }
  EXPECT_EQ(FileBytes(target), before);
  EXPECT_FALSE(save_->FinishForm());
  EXPECT_TRUE(prompt_.AllAnswered());
}

// A folder name as typed and the warning it must bring.
struct TFolderCase {
  const char* typed;
  const char* refusal;  // empty: the folder is made
};

class PumpSaveFolders : public PumpSaveTest, public ::testing::WithParamInterface<TFolderCase> {};

TEST_P(PumpSaveFolders, ANewFolderIsMadeOrRefused) {
  Open();
  Name("EditFolderName", GetParam().typed);
  const std::string refusal = GetParam().refusal;
  if (!refusal.empty()) prompt_.Expect(TMsgDlgType::mtWarning, refusal);
  SClick("BitBtnCreateNewFolder");
  EXPECT_TRUE(prompt_.AllAnswered());
  // The folder is made under the filtered name, so the test passes the typed text through the same
  // filter before it looks for it.
  const std::string name = FilterPumpFileName(GetParam().typed);
  if (refusal.empty()) {
    EXPECT_TRUE(fs::is_directory(Pumps() / name));
    EXPECT_NE(Node(Tree(), {name}), nullptr);
  } else if (name == "Pumps") {
    // Checked for this name alone: the paths for a single dot, two dots and a blank name lead to
    // folders that exist anyway, so their presence would prove nothing.
    EXPECT_FALSE(fs::exists(Pumps() / name));
  }
}

// Pumps is refused but pumps is made, so the comparison is by case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PumpSaveFolders,
    ::testing::Values(TFolderCase{"Pumps", "Sub folder called Pumps is not allowed."}, TFolderCase{"pumps", ""},
                      TFolderCase{"My Library!", ""}, TFolderCase{".", "Sub folder called . is not allowed."},
                      TFolderCase{"..", "Sub folder called .. is not allowed."},
                      TFolderCase{"  ", "Folder name cannot be blank.\r\rPlease enter a folder name and try again. "}));

TEST_F(PumpSaveTest, DeletingAPumpFileRemovesItFromTreeAndDisk) {
  Open();
  Tree().setCurrentItem(Node(Tree(), {kLibrary, "ES 32-160.cvpm"}));
  prompt_.Expect(TMsgDlgType::mtConfirmation, "Are you sure you wish to delete the selected pump?\r",
                 TModalResult::mrYes);
  save_->DeleteFolder1Click();
  EXPECT_FALSE(fs::exists(Pumps() / kLibrary / "ES 32-160.cvpm"));
  EXPECT_EQ(Node(Tree(), {kLibrary, "ES 32-160.cvpm"}), nullptr);
  // The library that held the file becomes current, so the tree is not left without a selection.
  EXPECT_EQ(Tree().currentItem(), Node(Tree(), {kLibrary}));
}

// The dialog on the shipped library with a library chosen, saved as
// pump-save-dialog.png into CORVANE_SHOT_DIR when that is set.
TEST_F(PumpSaveTest, ScreenshotOfTheSaveDialog) {
  Open();
  Tree().expandAll();
  SelectLibrary();
  Name("EditFilename", "My pump");
  // Handles the pending layout and paint events before the window is drawn into the picture.
  QApplication::processEvents();
  const QImage shot = save_->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  const QByteArray folder = qgetenv("CORVANE_SHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(shot.save(QString::fromUtf8(folder) + "/pump-save-dialog.png"));
  }
}

}  // namespace
}  // namespace corvane::testing
