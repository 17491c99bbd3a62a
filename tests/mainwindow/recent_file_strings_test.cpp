/*
 * Checks the recent files list in memory, in its menu captions and in its file under the user's
 * data folder. Each test starts with a fresh temporary folder and a list of four places, adds
 * names or writes the list file by hand, then compares positions, captions or the bytes on disk.
 * Position 1 is the newest entry. Boxes go to a scripted prompt, which is told what to expect
 * before the call that shows the box. Where a name must survive saving, a second list object reads
 * the file, so that nothing comes from the first one's memory.
 */
#include "mainwindow/core/recent_file_strings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engineering/folders.h"
#include "engineering/machine_id.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

class TMachine : public IMachineIdentifierProvider {
 public:
  std::string MacAddressString() const override { return "0A0B0C0D0E0F"; }
};

class RecentFiles : public ::testing::Test {
 protected:
  // The list gets its relative name before the folders are set, so that name is looked up under
  // the user folder when the file is used, not when the list is built. The RecentFiles folder is
  // made here because loading and saving warn when it is absent and do not create it.
  void SetUp() override {
    SetMachineIdentifier(&machine_);
    list_ = std::make_unique<TRecentFileStrings>("RecentFiles/RecentFiles.txt", 4, 50);
    SetFolders(TFolders(folder_.Path() / "shipped", folder_.Path() / "user"));
    fs::create_directories(folder_.Path() / "user" / "RecentFiles");
  }
  // The fixture's members are destroyed after TearDown, so the pointer to machine_ is withdrawn
  // while it still points to a living object.
  void TearDown() override { SetMachineIdentifier(nullptr); }
  // The machine's address string goes between stem and extension: RecentFiles.txt becomes
  // RecentFiles0A0B0C0D0E0F.txt.
  fs::path ListFile() const { return folder_.Path() / "user" / "RecentFiles" / "RecentFiles0A0B0C0D0E0F.txt"; }
  std::string ListText() const {
    std::ifstream in(ListFile(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TTempFolder folder_;
  TMachine machine_;
  std::unique_ptr<TRecentFileStrings> list_;
};

TEST_F(RecentFiles, AFifthFileDropsTheOldest) {
  for (const char* f : {"/a.cvn", "/b.cvn", "/c.cvn", "/d.cvn", "/e.cvn"}) list_->AddFileString(f);
  EXPECT_EQ(list_->Count(), 4);
  EXPECT_EQ(list_->GetFileString(1), "/e.cvn");
  // Five names went into four places, so /a.cvn is gone and /b.cvn is last; a position past the
  // count gives an empty string.
  EXPECT_EQ(list_->GetFileString(4), "/b.cvn");
  EXPECT_EQ(list_->GetFileString(5), "");
}

TEST_F(RecentFiles, AddingAgainMovesTheFileToTheTopWithoutADuplicate) {
  for (const char* f : {"/a.cvn", "/b.cvn", "/c.cvn"}) list_->AddFileString(f);
  list_->AddFileString("/a.cvn");
  EXPECT_EQ(list_->Count(), 3);
  EXPECT_EQ(list_->GetFileString(1), "/a.cvn");
  EXPECT_EQ(list_->GetFileString(2), "/c.cvn");
  EXPECT_EQ(list_->GetFileString(3), "/b.cvn");
}

TEST_F(RecentFiles, PathsDifferingInCaseAreTwoEntries) {
  list_->AddFileString("/x/System.cvn");
  list_->AddFileString("/x/system.cvn");
  EXPECT_EQ(list_->Count(), 2);
}

struct CaptionCase {
  std::string path;
  std::string caption;
};

class Captions : public RecentFiles, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(Captions, ShortenTheFolderBeforeTheName) {
  list_->AddFileString(GetParam().path);
  EXPECT_EQ(list_->GetFileStringForMenuDisplay(1, 50), "1 " + GetParam().caption);
}

const std::string kName60 = std::string(56, 'n') + ".cvn";
const std::string kFolder30 = "/" + std::string(28, 'f') + "/";
const std::string kFolder60 = "/" + std::string(29, 'g') + std::string(29, 'h') + "/";

// A path too long for the width of 50 keeps 45 characters. A name of 60 uses them all, and a
// folder before it shrinks to "...", which makes 51 characters with both marks, so 50 is no strict
// limit. Short.cvn takes 9 and leaves 36 for the end of the 60-character folder: six g, 29 h and
// the slash. The 30-character folder with Short.cvn makes 39 and stays whole. The number and space
// in front are not counted in these lengths.
INSTANTIATE_TEST_SUITE_P(MenuCaptions, Captions,
                         ::testing::Values(CaptionCase{"/data/" + kName60, "..." + kName60.substr(0, 45) + "..."},
                                           CaptionCase{kName60, kName60.substr(0, 45) + "..."},
                                           CaptionCase{kFolder30 + "Short.cvn", kFolder30 + "Short.cvn"},
                                           CaptionCase{kFolder60 + "Short.cvn",
                                                       "..." + kFolder60.substr(60 - 36) + "Short.cvn"},
                                           CaptionCase{"/home/ж/Насос.cvn", "/home/ж/Насос.cvn"}));

TEST_F(RecentFiles, AMissingListFileIsCreatedHoldingZero) {
  TScriptedPrompt prompt;
  list_->LoadFile(prompt);
  EXPECT_EQ(list_->Count(), 0);
  EXPECT_EQ(ListText(), "0\r\n");
}

TEST_F(RecentFiles, AMissingFolderIsReportedWithWhatStandsThere) {
  const fs::path folder = folder_.Path() / "user" / "RecentFiles";
  fs::remove_all(folder);
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning,
                kRecentFilesFolderMissingWarning + folder.string() + "\rNo such file or directory");
  list_->LoadFile(prompt);
  std::ofstream(folder) << "a file";
  prompt.Expect(TMsgDlgType::mtWarning, kRecentFilesFolderMissingWarning + folder.string() + "\rnot a folder");
  list_->LoadFile(prompt);
}

// Where the data folder could not be made ready, that is the cause given.
TEST_F(RecentFiles, AMissingFolderIsReportedWithTheDataFoldersError) {
  const fs::path folder = folder_.Path() / "user" / "RecentFiles";
  fs::remove_all(folder);
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning,
                kRecentFilesFolderMissingWarning + folder.string() + "\rCannot create folder X: Permission denied");
  list_->LoadFile(prompt, "Cannot create folder X: Permission denied");
}

TEST_F(RecentFiles, ACountAboveThePathsReadsThePathsThereAre) {
  // Nine paths are announced and two are there: reading ends with the file, and Count() gives what
  // was read.
  std::ofstream(ListFile(), std::ios::binary) << "9\r\n/a.cvn\r\n/b.cvn\r\n";
  TScriptedPrompt prompt;
  list_->LoadFile(prompt);
  EXPECT_EQ(list_->Count(), 2);
  EXPECT_EQ(list_->GetFileString(2), "/b.cvn");
}

TEST_F(RecentFiles, ACountAboveTheCapacityReadsFourPaths) {
  std::ofstream(ListFile(), std::ios::binary) << "6\r\n/1\r\n/2\r\n/3\r\n/4\r\n/5\r\n/6\r\n";
  TScriptedPrompt prompt;
  list_->LoadFile(prompt);
  EXPECT_EQ(list_->Count(), 4);
  EXPECT_EQ(list_->GetFileString(4), "/4");
}

TEST_F(RecentFiles, AnUnreadableCountGivesAnEmptyList) {
  std::ofstream(ListFile(), std::ios::binary) << "x\r\n/a.cvn\r\n";
  TScriptedPrompt prompt;
  list_->LoadFile(prompt);
  EXPECT_EQ(list_->Count(), 0);
}

TEST_F(RecentFiles, TheListIsUtf8WithCarriageReturnLineFeedsAndReadsBack) {
  TScriptedPrompt prompt;
  list_->AddFileAndSave("/home/ж/one.cvn", prompt);
  list_->AddFileAndSave("/two.cvn", prompt);
  EXPECT_EQ(ListText(), "2\r\n/two.cvn\r\n/home/\xD0\xB6/one.cvn\r\n");
  TRecentFileStrings again("RecentFiles/RecentFiles.txt", 4, 50);
  again.LoadFile(prompt);
  EXPECT_EQ(again.Count(), 2);
  EXPECT_EQ(again.GetFileString(2), "/home/ж/one.cvn");
}

// Names the list's lines cannot hold as they are (a line break, bytes that
// are not UTF-8, a leading backslash) are written escaped behind a
// backslash, and each reads back as one entry naming its file byte for byte.
TEST_F(RecentFiles, EveryNameReadsBackWholeAsOneEntry) {
  // The bytes are written in octal because an octal escape ends after three digits; a hexadecimal
  // one would take the b of "byte" as a further digit.
  const std::vector<std::string> names = {"/d/new\nline.cvn", "/d/bad\377\376byte.cvn", "/d/cr\rtab\t.cvn",
                                          "\\lead\\ing.cvn"};
  TScriptedPrompt prompt;
  for (const std::string& name : names) list_->AddFileAndSave(name, prompt);
  // Without the C++ escaping the first line is \\\lead\\ing.cvn: one backslash marks the line as
  // escaped, and each pair after it stands for one backslash of the name. The newest name comes
  // first, so position 1 must give names[3] below.
  EXPECT_EQ(ListText(),
            "4\r\n"
            "\\\\\\lead\\\\ing.cvn\r\n"
            "\\/d/cr\\rtab\\t.cvn\r\n"
            "\\/d/bad\\377\\376byte.cvn\r\n"
            "\\/d/new\\nline.cvn\r\n");
  TRecentFileStrings again("RecentFiles/RecentFiles.txt", 4, 50);
  again.LoadFile(prompt);
  ASSERT_EQ(again.Count(), 4);
  for (int pos = 1; pos <= 4; ++pos) EXPECT_EQ(again.GetFileString(pos), names[static_cast<std::size_t>(4 - pos)]);
}

// A list of earlier versions holds every name as it stands (a full path):
// it is read as it is, a backslash inside a name included.
TEST_F(RecentFiles, AnEarlierListIsReadAsItStands) {
  // No line here begins with a backslash, so \n and \377 inside these names stay the two and four
  // characters they are.
  std::ofstream(ListFile(), std::ios::binary)
      << "3\r\n/d/back\\nslash.cvn\r\n/d/plain \xD0\xB6.cvn\r\n/d/a\\377.cvn\r\n";
  TScriptedPrompt prompt;
  list_->LoadFile(prompt);
  ASSERT_EQ(list_->Count(), 3);
  EXPECT_EQ(list_->GetFileString(1), "/d/back\\nslash.cvn");
  EXPECT_EQ(list_->GetFileString(2), "/d/plain ж.cvn");
  EXPECT_EQ(list_->GetFileString(3), "/d/a\\377.cvn");
}

// An escaped line that does not read back names no file: it is left out,
// and never taken for another name.
TEST_F(RecentFiles, AnEscapedLineThatDoesNotReadBackIsLeftOut) {
  // Three ways to fail: 9 is no octal digit, a backslash ends the line with nothing after it, and
  // \37 has two digits where three are written. The lines left out leave no gap, so /d/d.cvn,
  // fourth in the file, gets position 1.
  std::ofstream(ListFile(), std::ios::binary) << "4\r\n\\/d/a\\9.cvn\r\n\\/d/b\\\r\n\\/d/c\\37\r\n/d/d.cvn\r\n";
  TScriptedPrompt prompt;
  list_->LoadFile(prompt);
  ASSERT_EQ(list_->Count(), 1);
  EXPECT_EQ(list_->GetFileString(1), "/d/d.cvn");
}

// The menu shows what a name holds that a menu cannot show escaped.
TEST_F(RecentFiles, TheCaptionShowsALineBreakAndBytesThatAreNotUtf8Escaped) {
  // Unlike a line of the list file, a caption has no marking backslash and does not double a
  // backslash of the name. It is for reading only: a name holding the four characters \377 would
  // look the same as one holding that byte.
  list_->AddFileString("/d/new\nline.cvn");
  list_->AddFileString("/d/bad\377\376byte.cvn");
  list_->AddFileString("/d/back\\slash ж.cvn");
  EXPECT_EQ(list_->GetFileStringForMenuDisplay(1, 50), "1 /d/back\\slash ж.cvn");
  EXPECT_EQ(list_->GetFileStringForMenuDisplay(2, 50), "2 /d/bad\\377\\376byte.cvn");
  EXPECT_EQ(list_->GetFileStringForMenuDisplay(3, 50), "3 /d/new\\nline.cvn");
}

TEST_F(RecentFiles, AListThatCannotBeWrittenIsReported) {
  fs::remove_all(folder_.Path() / "user" / "RecentFiles");
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning,
                kRecentFilesWriteWarning + ("\rCannot write file " + ListFile().string() + ": the folder " +
                                            (folder_.Path() / "user" / "RecentFiles").string() + " does not exist"));
  list_->AddFileAndSave("/a.cvn", prompt);
  // The name is in the list although the file could not be written.
  EXPECT_EQ(list_->GetFileString(1), "/a.cvn");
}

}  // namespace
}  // namespace corvane::testing
