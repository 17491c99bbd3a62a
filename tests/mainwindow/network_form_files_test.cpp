/*
 * Drives the main window's file commands end to end: open, save, recent files and autosave. A test
 * starts the form, puts the system in some state, queues the answers that the scripted prompt and
 * file dialogs will give, triggers a menu action or calls the file controller, then checks state,
 * files on disk and window texts. The answers must be queued before the trigger, because the
 * questions are asked while the action runs. Much of the checking turns on one flag,
 * SystemUpdatedSinceLoad, which decides whether the person is asked before a system is dropped.
 */
#include <sys/stat.h>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <fstream>

#include "engineering/binary_stream.h"
#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "form_fixture.h"
#include "mainwindow/edit_controller.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/tab_controller.h"
#include "mainwindow/tab_strip.h"
#include "network/system_file_writer.h"
#include "support/network_builder.h"
#include "support/oversized_system.h"
#include "system_file_samples.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// Helpers over the form fixture. State() is asked again on each use instead of being kept, so a
// helper acts on the tab shown at that moment, also after a tab is added or clicked.
class FilesTest : public FormTest {
 protected:
  // Queues the path as the dialog's answer and then triggers the menu action. A test that has
  // marked the system changed must queue the answer to the unsaved changes question before calling
  // this, as the question comes up inside the trigger.
  void Open(const fs::path& file) {
    dialogs_.Answers.push_back(file.string());
    Action("Open1")->trigger();
  }
  bool Changed() { return State().CurrentNetworkStates.SystemUpdatedSinceLoad; }
  void MarkChanged() { State().CurrentNetworkStates.SystemUpdatedSinceLoad = true; }
  TTabStrip* Strip() { return Find<TTabStrip>("TabControl1"); }
  // Clicks the middle of the tab and then runs the tab timer's handler directly, so that a test
  // can look at the newly shown system at once, without waiting for a timer.
  void ClickTab(int index) {
    QTest::mouseClick(Strip(), Qt::LeftButton, {}, Strip()->tabRect(index).center());
    Form().Tabs().TimerTabControlTimer();
  }
  // Joints added to the shown system as an edit.
  void AddJoints(int count) {
    // The builder writes into the network itself, not through the drawing commands, so the changed
    // flag has to be set by hand afterwards. A count of 3 puts joints at x 10000, 10080 and 10160.
    // A second call starts at 10000 again, which does not matter here because the tests look only
    // at how many nodes there are.
    TNetworkBuilder build(*State().CurrentNetwork);
    for (int i = 0; i < count; ++i) build.Joint(10000 + 80 * i, 6000);
    MarkChanged();
  }
  fs::path AutoSaveFolder() const { return UserFolder() / "AutoSaveFiles"; }
  fs::path Copy(const std::string& name) const { return AutoSaveFolder() / name; }
  // File names without their folder, in the order ListFilesSorted gives, so a test can compare the
  // whole content of the folder and notice a copy too many.
  std::vector<std::string> CopiesMade() const {
    std::vector<std::string> names;
    for (const fs::path& file : ListFilesSorted(AutoSaveFolder())) names.push_back(file.filename().string());
    return names;
  }
  // The joints of the system in a copy; -1 when it cannot be read.
  static int JointsIn(const fs::path& copy) {
    // Loads into a network and a prompt of its own, so that neither the shown system nor the
    // answers queued in prompt_ are touched. A readable but empty system gives 0, which is why
    // failure needs -1.
    TNetwork network;
    TScriptedPrompt quiet;
    return network.LoadSystemFile(copy, quiet) ? network.GetNodeCount() : -1;
  }
};

// Compared with what the form asks, line breaks included, so it must change together with the
// wording in the program.
constexpr const char* kAskClose =
    "There may be unsaved changes in the existing system.\r\rAny unsaved changes will be lost.\r\rDo you wish to "
    "continue to close the application?";

// ---- Unsaved changes ----

TEST_F(FilesTest, ClearNetworkStatesLeavesTheChangedFlagSet) {
  Start();
  MarkChanged();
  // Any number but 0 will do: it only has to differ from the 0 expected after the clearing.
  State().CurrentNetworkStates.CurrentNodeIdSelected = 3;
  Form().Edit().ClearNetworkStates(State().CurrentNetworkStates);
  EXPECT_TRUE(Changed());
  EXPECT_EQ(State().CurrentNetworkStates.CurrentNodeIdSelected, 0);
  EXPECT_EQ(State().CurrentDrawingObject, TDrawingObjectEnum::DrawingStandardCursor);
}

TEST_F(FilesTest, OpenClearsTheChangedFlagAfterAskingAndEmptiesTheUndoHistory) {
  Start();
  MarkChanged();
  // The log is written to before the open, so the check below is made on a log that has been used.
  State().ActionLog->AddSeparator();
  prompt_.Expect(kConfirmation, kLoadNewSystemQuestion, TModalResult::mrYes);
  const fs::path file = SmallSystem("Open.cvn");
  Open(file);
  EXPECT_FALSE(Changed());
  EXPECT_EQ(State().CurrentFilename, file.string());
  EXPECT_EQ(State().ActionLog->GetNextUndoActionId(), 0);
  // An assertion that stops the test, since the lines below index the first request.
  ASSERT_EQ(dialogs_.Requests.size(), 1u);
  EXPECT_EQ(dialogs_.Requests[0].Filter, "Corvane Network (*.cvn)");
  EXPECT_EQ(dialogs_.Requests[0].InitialFolder, (UserFolder() / "CorvaneSystems").string());
}

// The warnings Qt writes to standard error while the test runs.
std::vector<std::string>& QtWarnings() {
  // Qt takes the message handler as a plain function pointer, which cannot carry a captured list,
  // so the list lives in a static that the handler and the test both reach.
  static std::vector<std::string> warnings;
  return warnings;
}

// Keeps warnings and anything graver, and drops debug and information messages. While it is
// installed it takes the place of the previous handler, so the messages go nowhere else.
void KeepQtWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg) QtWarnings().push_back(message.toStdString());
}

// Text sizes and a label spacing beyond what the labels tab takes, as a file
// from elsewhere holds them, are replaced at open and said; the labels are
// drawn in sizes a font takes.
TEST_F(FilesTest, TextSizesBeyondTheirEntriesAreReplacedAtOpenAndTheLabelsAreDrawn) {
  // Built in a network apart from the form and written before Start, so the only way the form
  // learns of these values is by reading the file.
  TNetwork source;
  TNetworkBuilder build(source);
  const int a = build.Joint(10000, 6000, 0, "A");
  const int b = build.Joint(10400, 6000, 0, "B");
  build.Pipe(a, b, 10, 0.05);
  // The two discharges agree: 0.001 m³/s at 998 kg/m³ is 0.998 kg/s.
  source.GetNode(a).JointDischarge_m3s = 0.001;
  source.GetNode(a).JointDischarge_kgs = 0.998;
  // The largest 32-bit signed integer, so even adding 1 to it before the range check would
  // overflow. Each of the three values is expected to come back as the lower end of its range: 7
  // of 7 to 12, 8 of 8 to 13, 11 of 11 to 16.
  source.ConfigOptions.DefaultTextSize = 2147483647;
  source.ConfigOptions.DemandTextSize = 2147483647;
  source.ConfigOptions.NodeLabelSpacingY = 2147483647;
  TBinaryWriter writer;
  source.Save(writer);
  const fs::path file = Work() / "Sizes.cvn";
  ASSERT_TRUE(WriteFileAtomically(file, writer.Bytes()));
  Start();
  // One box lists all three replacements. A separate box for each value, or another order of the
  // lines, would not match this text.
  prompt_.Expect(kInformation,
                 "Values that the file holds are beyond what their entries take and have been replaced.\r\r"
                 "Configuration options: the text size is 2147483647, which its entry does not take (7 to 12); 7 is "
                 "used.\r"
                 "Configuration options: the demand text size is 2147483647, which its entry does not take (8 to 13); "
                 "8 is used.\r"
                 "Configuration options: the node label spacing is 2147483647, which its entry does not take (11 to "
                 "16); 11 is used.\r");
  // The list is static and outlives a test, so it is emptied before the handler goes in.
  QtWarnings().clear();
  // The handler is in place only for the open and the drawing. No assertion that leaves the test
  // stands between here and the restoring call, so the previous handler is put back before
  // anything is judged.
  const QtMessageHandler previous = qInstallMessageHandler(KeepQtWarning);
  Open(file);
  QApplication::processEvents();
  // Renders the form into a picture, which makes the labels get painted now whether or not a paint
  // event was due.
  Form().grab();
  qInstallMessageHandler(previous);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().CurrentNetwork->ConfigOptions.DefaultTextSize, 7);
  EXPECT_EQ(State().CurrentNetwork->ConfigOptions.DemandTextSize, 8);
  EXPECT_EQ(State().CurrentNetwork->ConfigOptions.NodeLabelSpacingY, 11);
  // Only messages naming QFont count as failures; other warnings from the platform are let
  // through.
  for (const std::string& warning : QtWarnings()) EXPECT_EQ(warning.find("QFont"), std::string::npos) << warning;
}

// A water zone marked as a gas opens, and the open says so naming the zone.
TEST_F(FilesTest, AWaterZoneMarkedAsAGasIsSaidAtOpen) {
  TNetwork source;
  BuildSmallNetwork(source);
  // Only the gas mark is altered; the density stays that of water, and that contradiction is what
  // the open has to notice.
  source.FluidZones[1].Fluid.FluidIsGas = true;
  const fs::path file = Work() / "Marked.cvn";
  ASSERT_TRUE(source.SaveSystemFile(file));
  Start();
  // For an ideal gas to weigh 998 kg/m³ at atmospheric pressure and 20 °C it would need about 998
  // × 8314 × 293.15 / 101325, roughly 24000 kg/kmol, far above the 2000 in the message. It is a
  // warning and no refusal: the checks below want the file opened.
  prompt_.Expect(kWarning,
                 "Fluid zone 1, Water, is marked as a gas but is heavier than any gas: 998.0000 kg/m³ at 0.0000 bar.g "
                 "and 20.00 °C, more than 2000 kg/kmol.\r\rThe demands of such a zone are shown as gas flows, and "
                 "Calculate refuses the system until its fluid is made a liquid or its density is amended.");
  Open(file);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().CurrentFilename, file.string());
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
}

TEST_F(FilesTest, OpenAnsweredNoKeepsTheSystem) {
  const fs::path first = SmallSystem("First.cvn");
  Start({first.string()});
  MarkChanged();
  prompt_.Expect(kConfirmation, kLoadNewSystemQuestion, TModalResult::mrNo);
  // Triggered directly and not through Open(), because the answer No must end the command before
  // the file dialog is reached, and a queued path would have no taker.
  Action("Open1")->trigger();
  EXPECT_TRUE(Changed());
  EXPECT_TRUE(dialogs_.Requests.empty());
}

// A file named at start takes another way in than the menu, yet has to end in the same state:
// nothing unsaved and nothing to undo.
TEST_F(FilesTest, TheCommandLineLoadClearsTheFlagAndTheUndoHistory) {
  const fs::path file = SmallSystem("Line.cvn");
  Start({file.string()});
  EXPECT_FALSE(Changed());
  EXPECT_EQ(State().ActionLog->GetNextUndoActionId(), 0);
}

TEST_F(FilesTest, FileNewOnTheShownTabClearsTheFlag) {
  Start();
  Form().Tabs();
  MarkChanged();
  // The three questions come in this order: No to a new tab, so the shown tab is reused; Yes to
  // giving up its system; No to an isometric grid. The flag may fall only after the second is
  // answered Yes.
  prompt_.Expect(kConfirmation, kNewGridOnNewTabQuestion, TModalResult::mrNo);
  prompt_.Expect(kWarning, kNewGridQuestion, TModalResult::mrYes);
  prompt_.Expect(kConfirmation, kIsometricGridQuestion, TModalResult::mrNo);
  Action("New1")->trigger();
  EXPECT_FALSE(Changed());
  EXPECT_EQ(Strip()->count(), 1);
  EXPECT_EQ(Strip()->tabText(0), "No Name");
  EXPECT_EQ(Form().windowTitle(), " Corvane v8.16");
}

TEST_F(FilesTest, FileNewWithFourTabsAsksOnlyTheClosingQuestion) {
  Start();
  // The form starts with one tab, so three more make four.
  for (int i = 0; i < 3; ++i) Action("NewTab1")->trigger();
  ASSERT_EQ(Strip()->count(), 4);
  MarkChanged();
  // The only question queued. With four tabs open the offer of a new tab is left out, and the No
  // here ends the command before the kind of grid is asked.
  prompt_.Expect(kWarning, kNewGridQuestion, TModalResult::mrNo);
  Action("New1")->trigger();
  EXPECT_TRUE(Changed());
  EXPECT_EQ(Strip()->count(), 4);
}

TEST_F(FilesTest, AnEditThenEscapeThenCloseStillAsks) {
  Start();
  MarkChanged();
  // Escape abandons what is being drawn or selected, not the edits already made, so it must not
  // lower the flag that the closing question depends on.
  QTest::keyClick(&Form(), Qt::Key_Escape);
  EXPECT_TRUE(Changed());
  prompt_.Expect(kConfirmation, kAskClose, TModalResult::mrNo);
  // The answer No makes the form refuse to close, which close() reports as false.
  EXPECT_FALSE(Form().close());
}

// ---- Save and Save As ----

TEST_F(FilesTest, SaveReopenAndSaveAgainGiveTheSameBytes) {
  const fs::path file = Example("General_LoopedWaterDistribution.cvn", "Loop.cvn");
  Start({file.string()});
  MarkChanged();
  ASSERT_TRUE(Form().Files().SaveFile());
  EXPECT_FALSE(Changed());
  // Taken after the first save, so the comparison is between two files written by this program,
  // with a load in between. The bytes of the example as delivered are not part of it.
  const std::vector<std::uint8_t> first = FileBytes(file);
  Open(file);
  ASSERT_TRUE(Form().Files().SaveFile());
  EXPECT_EQ(FileBytes(file), first);
  EXPECT_EQ(State().RecentFileStrings.GetFileString(1), file.string());
}

TEST_F(FilesTest, SaveWithoutANameRunsSaveAsAndCancelLeavesTheSystemChanged) {
  Start();
  MarkChanged();
  // An empty optional stands for a dialog that the person cancels.
  dialogs_.Answers.push_back(std::nullopt);
  EXPECT_FALSE(Form().Files().SaveFile());
  EXPECT_TRUE(Changed());
  // The cancelled save must not have lowered the flag, so closing still has to ask.
  prompt_.Expect(kConfirmation, kAskClose, TModalResult::mrNo);
  EXPECT_FALSE(Form().close());
}

TEST_F(FilesTest, SaveAsThenCancelLeavesTheSystemChanged) {
  Start();
  MarkChanged();
  dialogs_.Answers.push_back(std::nullopt);
  Action("SaveAs1")->trigger();
  EXPECT_TRUE(Changed());
}

TEST_F(FilesTest, SaveAsNamesTheSystemAndAsksBeforeWritingOverAFile) {
  Start();
  MarkChanged();
  const fs::path target = Work() / "Named.cvn";
  dialogs_.Answers.push_back(target.string());
  Action("SaveAs1")->trigger();
  EXPECT_TRUE(fs::exists(target));
  EXPECT_FALSE(Changed());
  EXPECT_EQ(State().CurrentFilename, target.string());
  EXPECT_EQ(Strip()->tabText(0), "Named.cvn");
  EXPECT_EQ(Form().windowTitle(), " Corvane v8.16 - Named.cvn");
  // Marked again because the first Save As cleared the flag; otherwise the last check could not
  // tell a refused overwrite from a finished save.
  MarkChanged();
  dialogs_.Answers.push_back(target.string());
  prompt_.Expect(kConfirmation, kOverwriteQuestion, TModalResult::mrNo);
  Action("SaveAs1")->trigger();
  EXPECT_TRUE(Changed());
}

TEST_F(FilesTest, AFailedSaveSaysSoAndLeavesTheOldFileAsItWas) {
  const fs::path file = SmallSystem("Keep.cvn");
  Start({file.string()});
  const std::vector<std::uint8_t> before = FileBytes(file);
  // A background picture that cannot be written in its record.
  TNetwork& network = *State().CurrentNetwork;
  // The images are counted from 1, so a count of 1 means that the entry at index 1 is in use.
  network.BackgroundImagesCount = 1;
  network.BackgroundImages[1].ImageType = TBackgroundImageEnum::BackgroundImageBitmap;
  // The type says bitmap but the picture is a metafile, so the save breaks while the picture's
  // record is being formed. The file on disk must still be the old one, byte for byte.
  network.BackgroundImages[1].Bitmap = MetafilePicture(9);
  MarkChanged();
  prompt_.Expect(kInformation, SaveFailedMessage(file.string(), "Picture cannot be saved as a bitmap"));
  EXPECT_FALSE(Form().Files().SaveFile());
  EXPECT_EQ(FileBytes(file), before);
  EXPECT_TRUE(Changed());
}

// The box says why a save failed, in the system's words: a full disk, a
// folder that is gone, a read-only file or folder.
TEST_F(FilesTest, AFailedSaveSaysWhy) {
  const fs::path file = SmallSystem("Why.cvn");
  Start({file.string()});
  const std::vector<std::uint8_t> before = FileBytes(file);
  MarkChanged();
  {
    // The injection lasts as long as this block, so the saves after it fail for their own reasons
    // and not for a full disk.
    const TWriteFailureInjection full(100);
    prompt_.Expect(kInformation, "Save File operation failed.\r\rCannot write file " + file.string() +
                                     ": No space left on device\r\r");
    EXPECT_FALSE(Form().Files().SaveFile());
  }
  // Mode 0444 lets everyone read the file and no one write it. The mode is put back after the
  // attempt, so that the next case is not refused for this reason too.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  prompt_.Expect(kInformation,
                 "Save File operation failed.\r\rCannot write file " + file.string() + ": the file is read-only\r\r");
  EXPECT_FALSE(Form().Files().SaveFile());
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  // A folder that cannot be written is no failure of Save: it asks where
  // (SavePlacesTest), and the dialog cancelled writes nothing.
  ASSERT_EQ(::chmod(Work().c_str(), 0555), 0);
  // No box is expected here and no answer is queued for the dialog; the false comes from the save
  // being given up.
  EXPECT_FALSE(Form().Files().SaveFile());
  // The folder must be writable again for the cases that follow and for the temporary files to be
  // removed.
  ASSERT_EQ(::chmod(Work().c_str(), 0755), 0);
  // One comparison covers the full disk, the read-only file and the read-only folder: none of them
  // may have altered a byte.
  EXPECT_EQ(FileBytes(file), before);
  // The name is set in the state directly, since no file could be opened from a folder that was
  // never made.
  State().CurrentFilename = (Work() / "gone" / "Why.cvn").string();
  prompt_.Expect(kInformation, "Save File operation failed.\r\rCannot write file " + State().CurrentFilename +
                                   ": the folder " + (Work() / "gone").string() + " does not exist\r\r");
  EXPECT_FALSE(Form().Files().SaveFile());
  EXPECT_TRUE(Changed());
}

TEST_F(FilesTest, SavingWithAnActiveSelectionIsRefused) {
  Start();
  // Set by hand; no selection is drawn. The refusal is decided from this status.
  State().CurrentNetworkStates.SelectionStatus = 2;
  prompt_.Expect(kInformation, kSaveWithSelectionMessage);
  EXPECT_FALSE(Form().Files().SaveFile());
}

// ---- Versions and damaged files ----

TEST_F(FilesTest, AFileOfVersion8Point2IsRefusedAnd8Point09IsRead) {
  const fs::path shown = SmallSystem("Shown.cvn");
  Start({shown.string()});
  const fs::path newer = Work() / "Newer.cvn";
  // Versions here compare as decimal numbers: 8.2 lies beyond the 8.16 of the window title and
  // 8.09 lies below it. Compared part by part, 2 would come before 16 and the file would wrongly
  // count as older.
  WriteWithVersion(Example("General_ControlValves.cvn"), newer, "8.2");
  prompt_.Expect(kInformation, TNetwork::GetFileVersionErrorString("8.2"));
  Open(newer);
  EXPECT_EQ(State().CurrentFilename, shown.string());
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);

  const fs::path older = Work() / "Older.cvn";
  // Two pipes, against the one pipe of the system shown before, so the pipe count tells which of
  // the two is loaded.
  TNetwork source;
  TNetworkBuilder build(source);
  const int a = build.Joint(1000, 1000);
  const int b = build.Joint(2000, 1000);
  const int c = build.Joint(3000, 1000);
  build.Pipe(a, b);
  build.Pipe(b, c);
  const Bytes bytes = SystemFileOfVersion(source, "8.09");
  std::ofstream(older, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  Open(older);
  EXPECT_EQ(State().CurrentFilename, older.string());
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 2);
}

TEST_F(FilesTest, ADamagedFileLeavesTheLoadedSystemAndItsNameUntouched) {
  const fs::path shown = SmallSystem("Good.cvn");
  Start({shown.string()});
  // The address is kept as well as the pipe count: a failed open must leave the very same network
  // object in the tab, not an equal one built anew.
  TNetwork* before = State().CurrentNetwork;
  std::vector<std::uint8_t> bytes = FileBytes(Example("General_ControlValves.cvn"));
  // Cutting the file in half keeps its beginning valid, so the reading gets under way and then
  // runs out of data.
  bytes.resize(bytes.size() / 2);
  const fs::path damaged = Work() / "Damaged.cvn";
  std::ofstream(damaged, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  prompt_.ExpectContaining(kInformation, "");
  Open(damaged);
  EXPECT_EQ(State().CurrentFilename, shown.string());
  EXPECT_EQ(State().CurrentNetwork, before);
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
  EXPECT_EQ(Strip()->tabText(0), "Good.cvn");
  // The next save still writes the good system.
  MarkChanged();
  // Goes on to save and read back, because a half-loaded system could look right in the window and
  // still be written over the good file.
  ASSERT_TRUE(Form().Files().SaveFile());
  TNetwork reread;
  TScriptedPrompt quiet;
  ASSERT_TRUE(reread.LoadSystemFile(shown, quiet));
  EXPECT_EQ(reread.GetPipeCount(), 1);
}

// A system bigger than the program holds is refused with both its counts and
// the limit, after File Open's words and the file; the tab keeps the system
// it shows, its name and its file.
TEST_F(FilesTest, ASystemBeyondTheProgramsCapacityIsRefusedWithItsCountsAndTheTabKeepsItsSystem) {
  const fs::path shown = SmallSystem("Kept.cvn");
  Start({shown.string()});
  TNetwork* before = State().CurrentNetwork;
  // Nodes come first and pipes second, the other way round from the message. Both are beyond the
  // limit of 1000, so the message has to give both counts.
  const std::vector<std::uint8_t> bytes = OversizedSystemFile(1003, 1987);
  const fs::path big = Work() / "Bigger.cvn";
  std::ofstream(big, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  prompt_.Expect(kInformation,
                 std::string(kOpenFailedMessage) + "\r" + big.string() +
                     "\rThe system has 1987 pipes and 1003 nodes. Corvane holds at most 1000 pipes and 1000 nodes.");
  Open(big);
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(State().CurrentFilename, shown.string());
  EXPECT_EQ(State().CurrentNetwork, before);
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
  EXPECT_EQ(Strip()->tabText(0), "Kept.cvn");
}

// ---- Recent files ----

TEST_F(FilesTest, ARecentFileThatNoLongerExistsIsReportedAndTheTabKeepsItsSystem) {
  const fs::path gone = SmallSystem("Gone.cvn");
  const fs::path shown = SmallSystem("Here.cvn");
  // The order of opening fixes the list: the newest comes first, so after the second open Here.cvn
  // is entry 1 and Gone.cvn entry 2.
  Start({gone.string()});
  Open(shown);
  // Removed only after both opens, so that the list still holds its path.
  fs::remove(gone);
  ASSERT_EQ(State().RecentFileStrings.GetFileString(2), gone.string());
  prompt_.Expect(kInformation, RecentFileFailedMessage(gone.string(), "No such file or directory"));
  Action("RecentFile2")->trigger();
  EXPECT_EQ(State().CurrentFilename, shown.string());
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
}

TEST_F(FilesTest, TheMenuShowsTheRecentFilesAfterTheExamplesAndOpensThem) {
  const fs::path a = SmallSystem("Alpha.cvn");
  const fs::path b = SmallSystem("Beta.cvn");
  Start({a.string()});
  Open(b);
  const QList<QAction*> items = Form().File1->actions();
  // Guards the indexing below, which reaches item 28.
  ASSERT_GT(items.size(), 28);
  // The positions are fixed: an item added to the menu above this point shifts them all. Entries 1
  // to 4 sit at 25 to 28, and with two files opened only the first two show.
  EXPECT_EQ(items[23]->objectName(), "NextExample1");
  EXPECT_TRUE(items[24]->isSeparator());
  EXPECT_EQ(items[25]->objectName(), "RecentFile1");
  EXPECT_EQ(items[28]->objectName(), "RecentFile4");
  EXPECT_TRUE(items[25]->isVisible());
  EXPECT_TRUE(items[26]->isVisible());
  EXPECT_FALSE(items[27]->isVisible());
  // A path of more than 48 characters shows as "..." and its last 45: the
  // temporary folder's length decides which.
  const auto caption = [](int position, const std::string& path) {
    // A path of 60 characters becomes three dots and its last 45, 48 in all, so the file name at
    // the end stays readable. One of exactly 48 is shown whole.
    const std::string shown = path.size() <= 48 ? path : "..." + path.substr(path.size() - 45);
    return std::to_string(position) + " " + shown;
  };
  EXPECT_EQ(items[25]->text().toStdString(), caption(1, b.string()));
  EXPECT_EQ(items[26]->text().toStdString(), caption(2, a.string()));
  items[26]->trigger();
  EXPECT_EQ(State().CurrentFilename, a.string());
  EXPECT_FALSE(Changed());
  // Opening the second entry moves it to the front of the list.
  EXPECT_EQ(State().RecentFileStrings.GetFileString(1), a.string());
}

TEST_F(FilesTest, TheRecentFilesSurviveARestart) {
  // The letter outside ASCII checks that the stored list keeps such names intact, since the path
  // is used to open the file after the restart.
  const fs::path a = SmallSystem("Restart ж.cvn");
  Start({a.string()});
  Stop();
  Start();
  EXPECT_EQ(State().RecentFileStrings.GetFileString(1), a.string());
  Action("RecentFile1")->trigger();
  EXPECT_EQ(State().CurrentFilename, a.string());
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
}

// ---- Autosave ----

TEST_F(FilesTest, AutosaveWritesTheCopyWithTheMachineIdentifier) {
  const fs::path file = SmallSystem("Station.cvn");
  Start({file.string()});
  MarkChanged();
  // The timer's handler is called directly, so the test does not depend on the autosave interval.
  Form().Files().TimerAutoSaveTimer();
  const fs::path copy = UserFolder() / "AutoSaveFiles" / (std::string("Station_") + kTestMachine + ".cvn");
  ASSERT_TRUE(fs::exists(copy));
  // An autosave is not a save: the system stays changed and keeps its own file name, or the next
  // Save would go to the copy.
  EXPECT_TRUE(Changed());
  EXPECT_EQ(State().CurrentFilename, file.string());
  TNetwork copied;
  TScriptedPrompt quiet;
  ASSERT_TRUE(copied.LoadSystemFile(copy, quiet));
  EXPECT_EQ(copied.GetPipeCount(), 1);
}

TEST_F(FilesTest, TheAutosaveTimerWritesAnUnnamedSystem) {
  Start();
  // Runs the real timer, at 10 ms, to show that it is connected to the handler. The system is
  // neither named nor changed, so the copy's name begins with the underscore, and the shown tab is
  // copied all the same.
  Form().TimerAutoSave->start(10);
  const fs::path copy = UserFolder() / "AutoSaveFiles" / (std::string("_") + kTestMachine + ".cvn");
  // Keeps the event loop running, without which the timer could not fire, and returns as soon as
  // the copy exists or after 5 seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(copy); }, 5000));
}

TEST_F(FilesTest, AutosaveWithoutItsFolderDoesNothing) {
  Start();
  // Removed after Start, so the folder is missing when the timer comes. It must not be made again,
  // and no box is expected.
  fs::remove_all(UserFolder() / "AutoSaveFiles");
  Form().Files().TimerAutoSaveTimer();
  EXPECT_FALSE(fs::exists(UserFolder() / "AutoSaveFiles"));
}

TEST_F(FilesTest, AnAutosaveFailureIsReportedOnceUntilAPurge) {
  Start();
  const fs::path folder = UserFolder() / "AutoSaveFiles";
  // A folder bearing the copy's own name stands in the way, so the old copy cannot be removed as a
  // file.
  fs::create_directories(folder / (std::string("_") + kTestMachine + ".cvn"));
  // Expected once for two runs of the timer: the first sets AutoSaveFailed, and while that is set
  // the second says nothing.
  prompt_.Expect(kInformation, kAutoSaveRemoveFailedMessage);
  Form().Files().TimerAutoSaveTimer();
  Form().Files().TimerAutoSaveTimer();
  EXPECT_TRUE(State().AutoSaveFailed);
  // The purge clears the failure; the folder in the way is not a file and stays.
  std::ofstream(folder / "old_copy.cvn") << "x";
  prompt_.Expect(kConfirmation, kPurgeQuestion, TModalResult::mrYes);
  prompt_.Expect(kInformation, kPurgeDoneMessage);
  Action("PurgeAutoSavedFiles1")->trigger();
  EXPECT_FALSE(State().AutoSaveFailed);
  EXPECT_FALSE(fs::exists(folder / "old_copy.cvn"));
  // The purge has lowered the flag but the obstacle is still there, so the next run fails and is
  // reported afresh.
  prompt_.Expect(kInformation, kAutoSaveRemoveFailedMessage);
  Form().Files().TimerAutoSaveTimer();
}

TEST_F(FilesTest, AutosaveSkipsWhileASolveRuns) {
  Start();
  State().Calculating = true;
  Form().Files().TimerAutoSaveTimer();
  EXPECT_FALSE(fs::exists(Form().Files().AutoSaveFileName()));
}

// Every tab with unsaved changes has a copy of its own: two systems without
// a name no longer share one, and a crash loses no tab's work. The copies
// keep their names whichever tab is shown.
TEST_F(FilesTest, EveryChangedTabIsAutosavedIntoACopyOfItsOwn) {
  Start();
  // The tabs get 1, 3 and 5 joints, so the count read from a copy tells which tab it came from.
  AddJoints(1);
  Action("NewTab1")->trigger();
  AddJoints(3);
  Action("NewTab1")->trigger();
  AddJoints(5);
  // Makes the third tab look saved. It must be done while that tab is still shown, because the
  // flag reached through State() is the shown tab's.
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
  ClickTab(1);
  ASSERT_EQ(State().CurrentNetwork->GetNodeCount(), 3);
  Form().Files().TimerAutoSaveTimer();
  const std::string machine = kTestMachine;
  EXPECT_EQ(JointsIn(Copy("_" + machine + ".cvn")), 1);
  EXPECT_EQ(JointsIn(Copy("_" + machine + "_2.cvn")), 3);
  // The third tab holds nothing unsaved and is not shown: no copy.
  EXPECT_FALSE(fs::exists(Copy("_" + machine + "_3.cvn")));
  // The answer is for the shown tab, here the second, and includes its number.
  EXPECT_EQ(Form().Files().AutoSaveFileName(), Copy("_" + machine + "_2.cvn"));

  ClickTab(0);
  // The first tab now holds 1 + 1 = 2 joints. Its copy must follow while the second tab's stays at
  // 3, which shows that switching tabs did not swap the two names.
  AddJoints(1);
  Form().Files().TimerAutoSaveTimer();
  EXPECT_EQ(JointsIn(Copy("_" + machine + ".cvn")), 2);
  EXPECT_EQ(JointsIn(Copy("_" + machine + "_2.cvn")), 3);
  EXPECT_TRUE(Changed());
  EXPECT_TRUE(State().CurrentFilename.empty());
}

// The copy each tab's system goes to: the file name and the machine, where
// no other tab's system goes there.
TEST_F(FilesTest, TabsWhoseSystemsWouldShareACopyEachGetOneOfTheirOwn) {
  const fs::path a = SmallSystem("Station.cvn");
  fs::create_directories(Work() / "other");
  const fs::path b = Work() / "other" / "Station.cvn";
  // The same file name in two folders: the copies are named after the file name alone, so these
  // two would collide.
  fs::copy_file(a, b);
  Start({a.string()});
  Action("NewTab1")->trigger();
  Open(b);
  Action("NewTab1")->trigger();
  Action("NewTab1")->trigger();
  Open(SmallSystem("Pump House.cvn"));
  const std::string machine = kTestMachine;
  std::vector<std::string> names;
  for (const TAutoSaveCopy& copy : Form().Files().AutoSaveCopies()) {
    EXPECT_EQ(copy.Path.parent_path(), AutoSaveFolder());
    names.push_back(copy.Path.filename().string());
  }
  // The names come in tab order. The number is added only on a collision: the second Station gets
  // _2, while the unnamed third tab and the fourth need none.
  EXPECT_EQ(names, (std::vector<std::string>{"Station_" + machine + ".cvn", "Station_" + machine + "_2.cvn",
                                             "_" + machine + ".cvn", "Pump House_" + machine + ".cvn"}));
}

// A copy recovered from the autosave folder is work not yet saved: it is
// marked changed, goes on being autosaved into the same copy, and its first
// Save asks where the system goes instead of writing into the folder that a
// purge empties.
TEST_F(FilesTest, ARecoveredCopyIsSavedWhereThePersonSays) {
  Start();
  AddJoints(2);
  Form().Files().TimerAutoSaveTimer();
  const fs::path copy = Copy(std::string("_") + kTestMachine + ".cvn");
  ASSERT_EQ(JointsIn(copy), 2);

  // The added joints are still unsaved, since the autosave did not clear the flag, so the question
  // comes before the dialog.
  prompt_.Expect(kConfirmation, kLoadNewSystemQuestion, TModalResult::mrYes);
  dialogs_.Answers.push_back(copy.string());
  Action("OpenRecoverfromAutosaveFiles1")->trigger();
  ASSERT_EQ(State().CurrentNetwork->GetNodeCount(), 2);
  EXPECT_TRUE(Changed());
  // The copy's name already ends with the machine. Treated as an ordinary file name it would get
  // the machine a second time and a second copy would appear.
  EXPECT_EQ(Form().Files().AutoSaveFileName(), copy);
  prompt_.Expect(kConfirmation, kAskClose, TModalResult::mrNo);
  EXPECT_FALSE(Form().close());

  AddJoints(1);
  Form().Files().TimerAutoSaveTimer();
  EXPECT_EQ(JointsIn(copy), 3);
  // The whole folder is compared, so a further copy beside the recovered one would be noticed.
  EXPECT_EQ(CopiesMade(), std::vector<std::string>{copy.filename().string()});

  // Taken just before the Save, to show afterwards that the Save went elsewhere and left the copy
  // alone.
  const std::vector<std::uint8_t> copied = FileBytes(copy);
  const fs::path kept = Work() / "Recovered.cvn";
  dialogs_.Answers.push_back(kept.string());
  Action("Save1")->trigger();
  // The recovery made the first request and Save As the second. Had Save written straight to the
  // current name, there would be only one.
  ASSERT_EQ(dialogs_.Requests.size(), 2u);
  EXPECT_EQ(dialogs_.Requests[1].Title, "Save As");
  EXPECT_EQ(dialogs_.Requests[1].InitialFolder, (UserFolder() / "CorvaneSystems").string());
  EXPECT_EQ(FileBytes(copy), copied);
  EXPECT_EQ(JointsIn(kept), 3);
  EXPECT_EQ(State().CurrentFilename, kept.string());
  EXPECT_FALSE(Changed());

  // A recovered copy that the person declines to name stays unsaved.
  Open(copy);
  // This time the copy came in through the ordinary Open, and it counts as unsaved there too. No
  // question was queued for that open because the save before it had cleared the flag.
  EXPECT_TRUE(Changed());
  dialogs_.Answers.push_back(std::nullopt);
  EXPECT_FALSE(Form().Files().SaveFile());
  EXPECT_EQ(FileBytes(copy), copied);
  EXPECT_TRUE(Changed());
}

TEST_F(FilesTest, RecoverOpensTheAutosaveFolder) {
  Start();
  dialogs_.Answers.push_back(std::nullopt);
  Action("OpenRecoverfromAutosaveFiles1")->trigger();
  ASSERT_EQ(dialogs_.Requests.size(), 1u);
  EXPECT_EQ(dialogs_.Requests[0].InitialFolder, (UserFolder() / "AutoSaveFiles").string());
  // Looking into the autosave folder and cancelling must not make it the folder remembered for the
  // person's own files.
  EXPECT_TRUE(State().CurrentFileDir.empty());
}

}  // namespace
}  // namespace corvane::testing
