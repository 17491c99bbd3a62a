// Files the window cannot read, and what it says of them: a system opened
// from the command line, by File Open or from the recent files, the defaults
// file, the recent-files list and a data folder that cannot be used. Each
// message keeps its own words and adds the file (or folder) and the reason
// the reader gave; the tab keeps what it showed.

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <fstream>

#include "engineering/folders.h"
#include "form_fixture.h"
#include "mainwindow/core/recent_file_strings.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/tab_strip.h"
#include "support/file_stand_ins.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

class UnreadSystemFile : public FormTest, public ::testing::WithParamInterface<TFileStandIn> {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    if (StandInNotMet(GetParam())) GTEST_SKIP() << "root reads any file";
    GetParam().Make(Chosen());
  }
  fs::path Chosen() const { return Work() / "Chosen.cvn"; }
  std::string Reason() const { return GetParam().Reason; }
  TTabStrip* Strip() { return Find<TTabStrip>("TabControl1"); }
  // The tool bar's Open File button, clicked.
  void ClickOpen(const fs::path& file) {
    dialogs_.Answers.push_back(file.string());
    auto* toolBar = Find<QToolBar>("ToolBar1");
    QWidget* button = toolBar->widgetForAction(Action("ToolButtonLoad"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
  }
};

TEST_P(UnreadSystemFile, FromTheCommandLineIsNamedWithTheReason) {
  prompt_.Expect(kInformation,
                 "An error occured while attempting to auto load the file which was clicked on. \r\rPlease check the "
                 "file is valid or try to load it using File->Open.\r\r" +
                     Chosen().string() + "\r" + Reason());
  Start({Chosen().string()});
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().CurrentFilename, "");
  EXPECT_EQ(Strip()->tabText(0), "No Name");
}

TEST_P(UnreadSystemFile, ByFileOpenIsNamedWithTheReasonAndTheTabKeepsItsSystem) {
  const fs::path shown = SmallSystem("Shown.cvn");
  Start({shown.string()});
  prompt_.Expect(kInformation,
                 "Could not open specified file.\r\rFile does not exist or you do not have permission to access this "
                 "file.\r \r" +
                     Chosen().string() + "\r" + Reason());
  ClickOpen(Chosen());
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().CurrentFilename, shown.string());
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
  EXPECT_EQ(Strip()->tabText(0), "Shown.cvn");
}

TEST_P(UnreadSystemFile, FromTheRecentFilesIsNamedWithTheReason) {
  const fs::path shown = SmallSystem("Shown.cvn");
  Start({shown.string()});
  State().RecentFileStrings.AddFileString(Chosen().string());
  Form().Files().ShowRecentFileStringsOnMenu();
  prompt_.Expect(kInformation, "Cannot open " + Chosen().string() +
                                   "\r\rFile may no longer exist or is not accessible?\r\r" + Reason());
  Action("RecentFile1")->trigger();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().CurrentFilename, shown.string());
}

INSTANTIATE_TEST_SUITE_P(StandIns, UnreadSystemFile,
                         ::testing::Values(kNamedPipeStandIn, kFolderStandIn, kLinkLoopStandIn, kMissingStandIn,
                                           kNoReadPermissionStandIn),
                         FileStandInName);

// The name as the command line holds it, bytes that are no UTF-8 included,
// is the file opened and the name the window keeps.
TEST_F(FormTest, ACommandLineNameThatIsNotUtf8OpensItsFile) {
  const fs::path file = SmallSystem("bad\377\376byte.cvn");
  Start({file.string()});
  EXPECT_EQ(State().CurrentFilename, file.string());
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
  EXPECT_EQ(State().RecentFileStrings.GetFileString(1), file.string());
}

TEST_F(FormTest, TwoCommandLineNamesOpenNoneAndAreNamed) {
  const fs::path a = SmallSystem("a.cvn");
  const fs::path b = SmallSystem("b.cvn");
  prompt_.Expect(kInformation,
                 "Only one system file can be opened from the command line. These 2 were named, and "
                 "none of them was opened:\r\r" +
                     a.string() + "\r" + b.string() + "\r\rPlease load them using File->Open.");
  Start({a.string(), b.string()});
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 0);
  EXPECT_TRUE(State().CurrentFilename.empty());
}

// Qt's option stays Qt's where a file of its name lies in the current
// folder; the window says that file was not opened, and how to open it. The
// one file named is opened.
TEST_F(FormTest, AQtOptionNamingAFileSaysTheFileWasNotOpened) {
  const fs::path file = SmallSystem("Plant.cvn");
  toolkitOptionsNamingFiles_ = {"-reverse"};
  prompt_.Expect(kInformation,
                 "-reverse on the command line was taken as an option of Qt, and the file -reverse in the current "
                 "folder was not opened.\r\rTo open a file whose name is that of an option, put -- before its name: "
                 "corvane -- -reverse");
  Start({file.string()});
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().CurrentFilename, file.string());
}

class UnreadDefaultsFile : public FormTest, public ::testing::WithParamInterface<TFileStandIn> {};

// A defaults file that cannot be read is named with the reason at start-up.
TEST_P(UnreadDefaultsFile, IsNamedAtStartUp) {
  if (StandInNotMet(GetParam())) GTEST_SKIP() << "root reads any file";
  const fs::path file = TNetwork::DefaultConfigOptionsFileName();
  GetParam().Make(file);
  prompt_.Expect(kWarning,
                 "An error occured reading the default Config Options.\r\rPlease review the Config Options "
                 "values and the Save as the Defaults.\r \r" +
                     file.string() + "\r" + GetParam().Reason +
                     "\r\rThe config options will be set to the standard set of defaults.");
  Start();
  EXPECT_TRUE(prompt_.AllAnswered());
}

INSTANTIATE_TEST_SUITE_P(StandIns, UnreadDefaultsFile,
                         ::testing::Values(kNamedPipeStandIn, kFolderStandIn, kNoReadPermissionStandIn),
                         FileStandInName);

class UnreadRecentFilesList : public FormTest, public ::testing::WithParamInterface<TFileStandIn> {};

// A recent-files list that cannot be read is named with the reason, not put
// down to a missing folder.
TEST_P(UnreadRecentFilesList, IsNamedAtStartUp) {
  if (StandInNotMet(GetParam())) GTEST_SKIP() << "root reads any file";
  const fs::path list = UserFolder() / "RecentFiles" / ("RecentFiles" + std::string(kTestMachine) + ".txt");
  GetParam().Make(list);
  prompt_.Expect(kWarning,
                 "Warning: Could not access the the selected recent file.\r\rPlease ensure a folder named "
                 "'RecentFiles' exists in the folder \rwhere you installed your application and that the referenced "
                 "file exists.\r\r" +
                     list.string() + "\r" + GetParam().Reason);
  Start();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().RecentFileStrings.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(StandIns, UnreadRecentFilesList,
                         ::testing::Values(kNamedPipeStandIn, kFolderStandIn, kNoReadPermissionStandIn),
                         FileStandInName);

class UnusableDataFolder : public FormTest, public ::testing::WithParamInterface<TFileStandIn> {};

// A data folder that cannot be used: the recent files warning names the
// folder it looked for and the true cause, the seeding's error.
TEST_P(UnusableDataFolder, IsNamedWithTheCauseAtStartUp) {
  if (StandInNotMet(GetParam())) GTEST_SKIP() << "root writes into any folder";
  const fs::path data = temp_.Path() / "data";
  GetParam().Make(data);
  const TFolders folders(ShippedData(), data);
  SetFolders(folders);
  std::string error;
  ASSERT_FALSE(folders.SeedUserFolder(&error));
  EXPECT_NE(error.find(data.string() + "/"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().Reason), std::string::npos) << error;
  dataFolderError_ = error;
  prompt_.Expect(kWarning,
                 "Warning: Could not access the recent files folder.\r\rPlease ensure a folder named 'RecentFiles' "
                 "exists in the folder where you installed your application.\r\r" +
                     (data / "RecentFiles").string() + "\r" + error);
  Start();
  EXPECT_TRUE(prompt_.AllAnswered());
}

// What stands at the data folder's name, and the reason its seeding gives.
const TFileStandIn kRegularDataFile{"RegularFile", "Not a directory",
                                    [](const fs::path& path) { std::ofstream(path) << "data"; }};
const TFileStandIn kNamedPipeDataFile{"NamedPipe", "Not a directory", kNamedPipeStandIn.Make};
const TFileStandIn kReadOnlyDataFolder{"ReadOnlyFolder", "Permission denied",
                                       [](const fs::path& path) {
                                         fs::create_directory(path);
                                         fs::permissions(path, fs::perms::owner_read | fs::perms::owner_exec);
                                       },
                                       true};

INSTANTIATE_TEST_SUITE_P(StandIns, UnusableDataFolder,
                         ::testing::Values(kRegularDataFile, kNamedPipeDataFile, kReadOnlyDataFolder), FileStandInName);

// Without the seeding's error (the folder went after start-up was told it
// was made) the warning gives what stands at the folder's name.
TEST_F(FormTest, AMissingRecentFilesFolderIsNamedWithWhatStandsThere) {
  fs::remove_all(UserFolder() / "RecentFiles");
  prompt_.Expect(kWarning, std::string(kRecentFilesFolderMissingWarning) + (UserFolder() / "RecentFiles").string() +
                               "\rNo such file or directory");
  Start();
  EXPECT_TRUE(prompt_.AllAnswered());
}

}  // namespace
}  // namespace corvane::testing
