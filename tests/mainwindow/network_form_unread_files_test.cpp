// Files the window cannot read or refuses as damaged, and what it says of
// them: a system opened from the command line, by File Open or from the
// recent files, the defaults file, the recent-files list and a data folder
// that cannot be used. Each message keeps its own words and adds the file (or
// folder) and the reason the reader gave, in one box; the tab keeps what it
// showed. Names the recent-files list cannot hold as they are stay whole.

#include <QAction>
#include <QTest>
#include <QToolBar>
#include <cstring>
#include <fstream>
#include <random>

#include "engineering/binary_stream.h"
#include "engineering/folders.h"
#include "form_fixture.h"
#include "mainwindow/core/recent_file_strings.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/tab_strip.h"
#include "network/network_file_texts.h"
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

// Files that are read but refused as damaged: one box, with the route's own
// words, the file and the loader's reason. 5000 bytes at random whose first
// gives the header's version a length of 35; a system whose header says
// 8.16 and whose rows stop after the header and the reserved fields.
const TFileStandIn kRandomSystemStandIn{
    "RandomBytes",
    "The file does not have the correct format and cannot be loaded.\r\rFile header: the version is 35 characters "
    "long; at most 24 are held.",
    [](const fs::path& path) {
      std::mt19937 random(87);
      std::string bytes(5000, '\0');
      for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
      bytes[0] = 35;
      std::ofstream(path, std::ios::binary) << bytes;
    }};
const TFileStandIn kCutShortSystemStandIn{
    "CutShort",
    "The file does not have the correct format and cannot be loaded.\r\rthe fluid zone count is 1, more than the "
    "file holds.",
    [](const fs::path& path) {
      TNetwork network;
      TBinaryWriter writer;
      network.Save(writer);
      std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(writer.Bytes().data()), 220);
    }};

INSTANTIATE_TEST_SUITE_P(StandIns, UnreadSystemFile,
                         ::testing::Values(kNamedPipeStandIn, kFolderStandIn, kLinkLoopStandIn, kMissingStandIn,
                                           kNoReadPermissionStandIn, kRandomSystemStandIn, kCutShortSystemStandIn),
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

// A name that the recent-files list cannot hold on a line as it is (a line
// feed; bytes that are not UTF-8), opened from the command line, stays one
// entry through a restart: the list written, a new window reading it. The
// entry names the file byte for byte, its menu entry shows the name escaped,
// and a click opens that file: never the file the name's first line or its
// re-encoded bytes would name, which lies beside it.
struct TRecentName {
  const char* Name;
  std::string File;
  std::string Shown;  // the name as the menu shows it
  std::string Other;  // the file a broken entry would name
};

std::ostream& operator<<(std::ostream& os, const TRecentName& c) { return os << c.Name; }

class RecentName : public FormTest, public ::testing::WithParamInterface<TRecentName> {};

TEST_P(RecentName, StaysOneEntryThroughARestartAndOpensItsFile) {
  const TRecentName& c = GetParam();
  // Four files in the list before it: the oldest alone drops off.
  std::vector<fs::path> earlier;
  for (const char* name : {"a.cvn", "b.cvn", "c.cvn", "d.cvn"}) earlier.push_back(SmallSystem(name));
  Start({earlier[0].string()});
  for (std::size_t i = 1; i < earlier.size(); ++i) {
    dialogs_.Answers.push_back(earlier[i].string());
    Action("Open1")->trigger();
  }
  Stop();
  const fs::path file = SmallSystem(c.File);
  const fs::path other = Example("General_LoopedWaterDistribution.cvn", c.Other);
  Start({file.string()});
  EXPECT_EQ(State().CurrentFilename, file.string());
  Stop();

  Start();
  EXPECT_TRUE(prompt_.AllAnswered());
  ASSERT_EQ(State().RecentFileStrings.Count(), 4);
  EXPECT_EQ(State().RecentFileStrings.GetFileString(1), file.string());
  EXPECT_EQ(State().RecentFileStrings.GetFileString(2), earlier[3].string());
  EXPECT_EQ(State().RecentFileStrings.GetFileString(4), earlier[1].string());
  const std::string shown = (Work() / c.Shown).string();
  const std::string caption = shown.size() <= 48 ? shown : "..." + shown.substr(shown.size() - 45);
  EXPECT_EQ(Action("RecentFile1")->text().toStdString(), "1 " + caption);
  Action("RecentFile1")->trigger();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().CurrentFilename, file.string());
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
  EXPECT_TRUE(fs::exists(other));
}

INSTANTIATE_TEST_SUITE_P(Names, RecentName,
                         ::testing::Values(TRecentName{"ALineFeed", "new\nline.cvn", "new\\nline.cvn", "new"},
                                           TRecentName{"BytesNotUtf8", "bad\377\376byte.cvn", "bad\\377\\376byte.cvn",
                                                       "bad\xC3\xBF\xC3\xBE"
                                                       "byte.cvn"}),
                         [](const ::testing::TestParamInfo<TRecentName>& info) {
                           return std::string(info.param.Name);
                         });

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

// A defaults file that is read but damaged is named at start-up, with the
// line naming what its reader refused: 6000 bytes at random, whose first four
// give the version record's size, and an empty file.
std::string RandomDefaultsBytes() {
  std::mt19937 random(5);
  std::string bytes(6000, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  return bytes;
}

TEST_F(FormTest, ADefaultsFileOfRandomBytesIsNamedWithWhatWasRefused) {
  const fs::path file = TNetwork::DefaultConfigOptionsFileName();
  const std::string bytes = RandomDefaultsBytes();
  std::ofstream(file, std::ios::binary) << bytes;
  std::int32_t size = 0;
  std::memcpy(&size, bytes.data(), sizeof size);
  const std::string refused = size < 0 ? std::to_string(size) + " bytes long, which cannot be."
                                       : std::to_string(size) + " bytes long, more than the file holds.";
  prompt_.Expect(kWarning, std::string(kDefaultsFileReadError) + file.string() +
                               "\rConfiguration options: the version is " + refused + "\r" +
                               kDefaultsSectionsKeptStandard);
  Start();
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(FormTest, AnEmptyDefaultsFileIsNamedWithWhatWasRefused) {
  const fs::path file = TNetwork::DefaultConfigOptionsFileName();
  std::ofstream{file};
  prompt_.Expect(kWarning, std::string(kDefaultsFileReadError) + file.string() +
                               "\rConfiguration options: the file ends inside this record.\r" +
                               kDefaultsSectionsKeptStandard);
  Start();
  EXPECT_TRUE(prompt_.AllAnswered());
}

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
