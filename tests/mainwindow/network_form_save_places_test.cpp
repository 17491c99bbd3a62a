// Where the window's saves go and what they leave behind: the temporary files
// of saves that were killed, a system in a folder that cannot be written; and
// what start-up says of its tables: those of the program's own it put back,
// and a pipe table's line it left out.

#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <fstream>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "form_fixture.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/program_tables.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// No process of the machine runs under this id (above any pid_max).
constexpr int kEndedProcess = 2'000'000'000;

fs::path Leftover(const fs::path& folder, int processId, std::uint32_t serial) {
  const fs::path file = folder / TemporaryFileName(processId, serial);
  std::ofstream(file, std::ios::binary) << std::string(4096, 'x');
  return file;
}

class SavePlacesTest : public FormTest {
 protected:
  bool Changed() { return State().CurrentNetworkStates.SystemUpdatedSinceLoad; }
};

// A save killed while it wrote leaves its temporary file beside the system;
// the next start takes away those of ended processes in the folders of the
// recent files, and keeps those of a process that still runs (this one) and
// those of folders the list does not name.
TEST_F(SavePlacesTest, TheStartRemovesTheLeftoversOfEndedSavesBesideTheRecentFiles) {
  const fs::path recent = SmallSystem("Recent.cvn");
  const fs::path elsewhere = Work() / "elsewhere";
  fs::create_directories(elsewhere);
  Start({recent.string()});
  Stop();
  const fs::path dead = Leftover(Work(), kEndedProcess, 0x1234abcd);
  const fs::path live = Leftover(Work(), static_cast<int>(::getpid()), 0x5678ef01);
  const fs::path notListed = Leftover(elsewhere, kEndedProcess, 0x0badf00d);
  Start();
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(notListed));
  EXPECT_TRUE(fs::exists(recent));
}

// An autosave killed while it wrote leaves its temporary file in the
// autosave folder: the next start takes away those of ended processes there,
// never one of a process that still runs, nor a file of the user's.
TEST_F(SavePlacesTest, TheStartRemovesTheLeftoversOfEndedAutosaves) {
  Start();
  Stop();
  const fs::path folder = UserFolder() / "AutoSaveFiles";
  const fs::path dead = Leftover(folder, kEndedProcess, 0x1234abcd);
  const fs::path live = Leftover(folder, static_cast<int>(::getpid()), 0x5678ef01);
  const fs::path hidden = folder / ".cvtmp-notours";
  std::ofstream(hidden) << "mine";
  Start();
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(hidden));
}

// Saves of the program's own files killed while they wrote (a fluid table,
// the first defaults file, a pump file) leave their temporary files in the
// data folder and its sub-folders: the next start takes away those of ended
// processes there, at any depth, and leaves a running process's, the user's
// own files and whatever lies behind a link to a folder elsewhere.
TEST_F(SavePlacesTest, TheStartRemovesTheLeftoversOfEndedSavesInTheDataFolder) {
  Start();
  Stop();
  const fs::path elsewhere = Work() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(UserFolder() / "Pumps" / "Mine" / "Deeper");
  fs::create_directory_symlink(elsewhere, UserFolder() / "Pumps" / "Linked");
  const std::vector<fs::path> dead = {Leftover(UserFolder(), kEndedProcess, 0x1234abcd),
                                      Leftover(UserFolder() / "FluidTables", kEndedProcess, 0x2345bcde),
                                      Leftover(UserFolder() / "PipeTables", kEndedProcess, 0x3456cdef),
                                      Leftover(UserFolder() / "Pumps" / "Mine" / "Deeper", kEndedProcess, 0x456789ab)};
  const std::vector<fs::path> kept = {
      Leftover(UserFolder() / "FluidTables", static_cast<int>(::getpid()), 0x5678ef01),
      Leftover(elsewhere, kEndedProcess, 0x0badf00d),
      temp_.WriteFile("user/FluidTables/.cvtmp-notours", "mine"),
      temp_.WriteFile("user/FluidTables/.cvw_Liquids.cvli.tmp12", "mine"),
      temp_.WriteFile("user/.mine", "mine"),
  };
  Start();
  for (const fs::path& file : dead) EXPECT_FALSE(fs::exists(file)) << file;
  for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
  EXPECT_TRUE(fs::exists(UserFolder() / "FluidTables" / "cvw_Liquids.cvli"));
}

// "Purge Auto Saved Files" takes away the temporary files of ended autosaves
// with the copies; a running process's temporary file and a hidden file of
// the user's stay.
TEST_F(SavePlacesTest, ThePurgeRemovesTheLeftoversOfEndedAutosaves) {
  Start();
  const fs::path folder = UserFolder() / "AutoSaveFiles";
  const fs::path copy = folder / "Copy.cvn";
  std::ofstream(copy) << "x";
  const fs::path dead = Leftover(folder, kEndedProcess, 0x1234abcd);
  const fs::path live = Leftover(folder, static_cast<int>(::getpid()), 0x5678ef01);
  const fs::path hidden = folder / ".mine";
  std::ofstream(hidden) << "mine";
  prompt_.Expect(kConfirmation, kPurgeQuestion, TModalResult::mrYes);
  prompt_.Expect(kInformation, kPurgeDoneMessage);
  Action("PurgeAutoSavedFiles1")->trigger();
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(live));
  EXPECT_TRUE(fs::exists(hidden));
}

// An example opened from the program's read-only examples folder, or any
// system whose folder cannot be written, is saved where the user chooses, as
// a copy recovered from the autosave folder is: Save asks where.
TEST_F(SavePlacesTest, SaveOfASystemInAFolderThatCannotBeWrittenGoesThroughSaveAs) {
  const fs::path readOnly = Work() / "examples";
  fs::create_directories(readOnly);
  const fs::path example = readOnly / "Example.cvn";
  fs::copy_file(SmallSystem("Source.cvn"), example);
  Start({example.string()});
  ASSERT_EQ(::chmod(readOnly.c_str(), 0555), 0);
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = true;
  const fs::path chosen = Work() / "Mine.cvn";
  dialogs_.Answers.push_back(chosen.string());
  Action("Save1")->trigger();
  ASSERT_EQ(::chmod(readOnly.c_str(), 0755), 0);
  ASSERT_EQ(dialogs_.Requests.size(), 1u);
  EXPECT_EQ(dialogs_.Requests[0].Title, "Save As");
  EXPECT_EQ(dialogs_.Requests[0].FileName, "Example.cvn");
  EXPECT_TRUE(fs::exists(chosen));
  EXPECT_EQ(State().CurrentFilename, chosen.string());
  EXPECT_FALSE(Changed());
  EXPECT_EQ(ListFilesSorted(readOnly), std::vector<fs::path>{example});

  // Cancelling the dialog writes nothing and leaves the system changed.
  Form().Files().LoadFileName(example.string());
  ASSERT_EQ(::chmod(readOnly.c_str(), 0555), 0);
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = true;
  EXPECT_FALSE(Form().Files().SaveFile());
  ASSERT_EQ(::chmod(readOnly.c_str(), 0755), 0);
  EXPECT_EQ(dialogs_.Requests.size(), 2u);
  EXPECT_TRUE(Changed());
  EXPECT_EQ(State().CurrentFilename, example.string());
}

// A table of the program's own that the user deleted from a sub-folder it
// left empty comes back at the next start, and is told as every restored
// table is; a new data folder is filled without a word.
TEST(StartUpTables, TheOwnTablesTheSeedingPutBackIntoAnExistingFolderAreTold) {
  TTempFolder temp;
  const fs::path shipped = CORVANE_SOURCE_DATA_DIR;
  const TFolders folders(shipped, temp.Path() / "user");
  std::vector<fs::path> restored;
  ASSERT_TRUE(folders.SeedUserFolder(nullptr, &restored));
  EXPECT_TRUE(restored.empty());
  const fs::path fittings = folders.UserFolder(TDataFolder::FittingTables) / "Cvw_Fittings.cvfi";
  ASSERT_TRUE(fs::remove(fittings));
  ASSERT_TRUE(folders.SeedUserFolder(nullptr, &restored));
  EXPECT_EQ(restored, std::vector<fs::path>{fittings});
  ASSERT_TRUE(fs::exists(fittings));

  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation, TableRestoredMessage(fittings));
  TFittingSet catalogue(kCatalogueFittingSetSize);
  TPipeNominalSizeSet sizes(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
  fs::path pipeTables;
  LoadProgramTables(folders, catalogue, sizes, pipeTables, prompt, nullptr, restored);
  EXPECT_TRUE(prompt.AllAnswered());
  EXPECT_GT(catalogue.pFittingCount(), 0);
}

// A size of a program pipe table whose outer diameter is no number is left
// out at start-up and named with its file and line; the table's other sizes
// are read.
TEST(StartUpTables, ALineOfAProgramPipeTableThatDoesNotReadIsNamed) {
  TTempFolder temp;
  const TFolders folders(CORVANE_SOURCE_DATA_DIR, temp.Path() / "user");
  ASSERT_TRUE(folders.SeedUserFolder());
  const fs::path table = folders.UserFolder(TDataFolder::PipeTables) / "Steel_ANSI_Sch40.cvpi";
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ReadFileBytes(table, bytes));
  std::string text(bytes.begin(), bytes.end());
  // Line 3 (the header is line 1): its outer diameter, the eighth field.
  std::size_t start = text.find("\r\n", text.find("\r\n") + 2) + 2;
  for (int field = 0; field < 7; ++field) start = text.find("~|~", start) + 3;
  text.replace(start, text.find("~|~", start) - start, "nan");
  std::ofstream(table, std::ios::binary | std::ios::trunc) << text;

  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, "Code -01: Error on line number 3\r\r" + table.string());
  TFittingSet catalogue(kCatalogueFittingSetSize);
  TPipeNominalSizeSet sizes(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
  fs::path pipeTables;
  LoadProgramTables(folders, catalogue, sizes, pipeTables, prompt, nullptr);
  EXPECT_TRUE(prompt.AllAnswered());
  TPipeNominalSizeSet whole(kStartUpPipeMaterialSetSize, kStartUpPipeNominalSizeSetSize);
  TScriptedPrompt quiet;
  ASSERT_TRUE(whole.LoadFromPipeDiameterSetData(CORVANE_SOURCE_DATA_DIR "/PipeTables", nullptr, quiet));
  EXPECT_EQ(sizes.pPipeCount(), whole.pPipeCount() - 1);
}

}  // namespace
}  // namespace corvane::testing
