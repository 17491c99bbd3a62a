/*
 * Drives the main form through start-up, closing and an escaping exception, and checks the splash
 * window by itself. Whatever start-up reads or asks (table files, the shipped folder, command-line
 * arguments, queued prompts) is arranged before Start(), because the form loads its tables and
 * shows its messages inside that call. Afterwards the tests compare State(), the named widgets and
 * the files in the user's folder with what is expected. The closing tests work the other way
 * round: they start first, raise the changed flags by hand and then queue the answer that close()
 * will meet.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <stdexcept>

#include "engineering/folders.h"
#include "form_fixture.h"
#include "mainwindow/corvane_application.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/program_tables.h"
#include "mainwindow/splash_screen_form.h"
#include "mainwindow/tab_strip.h"
#include "support/text_fit.h"
#include "windowports/cursors.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

TEST_F(FormTest, StartsWithAnEmptyGridAt100PercentOnTabNoName) {
  Start();
  EXPECT_TRUE(Form().FormInitialised());
  // The flag above would also be true after a second initialisation; only the count shows that it
  // ran once.
  EXPECT_EQ(Form().FormInitialisedCount(), 1);
  EXPECT_EQ(Form().windowTitle(), " Corvane v8.16");
  EXPECT_EQ(Find<QComboBox>("ScaleComboBox1")->currentText(), "100%");
  auto* tabs = Find<TTabStrip>("TabControl1");
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0), "No Name");
  EXPECT_EQ(State().CurrentNetwork->GetNodeCount(), 0);
  EXPECT_DOUBLE_EQ(State().MetaFileScale, 1.0);
  EXPECT_EQ(Find<QComboBox>("ComboBoxFluidZone")->currentText(), "Fluid Zone 1");
  EXPECT_GT(State().FittingsCatalogue->pFittingCount(), 0);
  // Filling in the units, scale and tables at start-up must not count as an edit, or closing an
  // untouched program would ask about unsaved changes.
  EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
}

// The window's frame, caption and borders included, fills the work area: the
// frame's corner is the work area's, so the caption is on the screen, and the
// client area is the work area less the frame (the test screen is narrower
// than the window can be, which then keeps its least width).
TEST_F(FormTest, TheWindowsFrameFillsTheWorkArea) {
  Start();
  Form().setWindowSizeToAvailableScreen();
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  const QMargins frame = Form().windowHandle()->frameMargins();
  // With no margins the frame and the client area would coincide, and the checks below could not
  // tell one from the other.
  ASSERT_FALSE(frame.isNull());
  EXPECT_EQ(Form().frameGeometry().topLeft(), work.topLeft());
  EXPECT_EQ(Form().geometry().topLeft(), work.topLeft() + QPoint(frame.left(), frame.top()));
  // expandedTo takes the larger value in each direction separately. For example, a work area of
  // 800x600 with 2 pixels of frame at the left, right and bottom and 20 at the top leaves 796x578;
  // a least width of 1000 then makes it 1000x578.
  EXPECT_EQ(Form().size(), work.size().shrunkBy(frame).expandedTo(Form().minimumSizeHint()));
  // Only the height is compared with the work area, since the least width may push the frame past
  // its right edge.
  EXPECT_EQ(Form().frameGeometry().height(), work.height());
}

TEST_F(FormTest, WithoutADefaultsFileAUnitedStatesLocaleSetsInchesAndImperial) {
  // The first argument is the command line, empty here; the second chooses a United States locale.
  Start({}, true);
  EXPECT_EQ(State().CurrentNetwork->ConfigOptions.UnitOfLength, TUnit::unt_inch);
  EXPECT_TRUE(Find<QRadioButton>("RadioButtonImperial")->isChecked());
  EXPECT_FALSE(State().SuppressUnitCommands);
  EXPECT_TRUE(State().AskBeforeUnitChange);
}

TEST_F(FormTest, WithoutADefaultsFileOtherTerritoriesSetMetresAndMetric) {
  Start({}, false);
  EXPECT_EQ(State().CurrentNetwork->ConfigOptions.UnitOfLength, TUnit::unt_m);
  EXPECT_TRUE(Find<QRadioButton>("RadioButtonMetric")->isChecked());
}

TEST_F(FormTest, WithADefaultsFileTheLocaleIsNotConsulted) {
  TNetwork defaults;
  // Millimetres are neither of the units a locale would choose (inches or metres), so finding them
  // after start-up proves that they came from the file.
  defaults.ConfigOptions.UnitOfLength = TUnit::unt_mm;
  ASSERT_TRUE(TNetwork::SaveDefaultConfigOptionsFile(defaults.ConfigOptions, TNetwork::DefaultConfigOptionsFileName()));
  Start({}, true);
  EXPECT_TRUE(State().DefaultsFileFound);
  EXPECT_EQ(State().CurrentNetwork->ConfigOptions.UnitOfLength, TUnit::unt_mm);
  EXPECT_FALSE(Find<QRadioButton>("RadioButtonImperial")->isChecked());
}

TEST_F(FormTest, OnePositionalArgumentOpensThatFile) {
  const fs::path file = SmallSystem("Pumping Station.cvn");
  Start({file.string()});
  EXPECT_EQ(State().CurrentNetwork->GetPipeCount(), 1);
  EXPECT_EQ(State().CurrentFilename, file.string());
  EXPECT_EQ(Form().windowTitle(), " Corvane v8.16 - Pumping Station.cvn");
  EXPECT_EQ(Find<TTabStrip>("TabControl1")->tabText(0), "Pumping Station.cvn");
  // Loading fills the network but leaves it unchanged in the sense of the close query.
  EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  EXPECT_EQ(State().RecentFileStrings.GetFileString(1), file.string());
}

TEST_F(FormTest, AMissingFittingsTableIsReportedAndStartUpGoesOn) {
  // Shipped data without fittings: the user's folder gets an empty one.
  const fs::path shipped = temp_.Path() / "shipped";
  fs::create_directories(shipped);
  fs::copy(ShippedData() / "PipeTables", shipped / "PipeTables", fs::copy_options::recursive);
  // Both places must lack the fittings: a table left in the user's folder would simply be read,
  // and one in the shipped folder could be copied from there.
  fs::remove_all(UserFolder() / "FittingTables");
  UseShippedFolder(shipped);
  const fs::path table = UserFolder() / "FittingTables" / "Cvw_Fittings.cvfi";
  prompt_.Expect(kInformation, "Error reading Fittings database file.\r\rThe file does not exist:\r" + table.string());
  Start();
  EXPECT_TRUE(Form().FormInitialised());
  EXPECT_EQ(Find<TTabStrip>("TabControl1")->tabText(0), "No Name");
  // The pipe sizes are still loaded, so one unreadable table does not stop the others.
  EXPECT_GT(State().PipeNominalSizeSet->pPipeCount(), 0);
}

// A fittings folder that holds only the user's table is never seeded again;
// the missing standard table comes back from the program's own copy at
// start-up, which says so, and the catalogue holds both tables.
TEST_F(FormTest, AMissingStandardFittingsTableIsRestoredAndSaid) {
  const fs::path table = UserFolder() / "FittingTables" / "Cvw_Fittings.cvfi";
  // fs::remove returns false when there was nothing to delete, so this also checks that the
  // fixture had put the table there.
  ASSERT_TRUE(fs::remove(table));
  temp_.WriteFile("user/FittingTables/Cvw_Fittings.cvfiu",
                  "1.02~|~~|~\r\n0~|~32~|~SuCon~|~N/A~|~N/A~|~Mine~|~120.00\r\n");
  UseShippedFolder(ShippedData());
  // Guards the premise: if choosing the shipped folder had already brought the table back,
  // start-up would have nothing to restore.
  ASSERT_FALSE(fs::exists(table));
  prompt_.Expect(kInformation,
                 "Database file not found.\r\rThe program's own copy has been restored to:\r" + table.string());
  Start();
  const std::vector<std::uint8_t> shipped = FileBytes(ShippedData() / "FittingTables" / "Cvw_Fittings.cvfi");
  EXPECT_EQ(FileBytes(table), shipped);
  // The first line is a heading, so the fittings number one less than the line ends. A table of 4
  // lines gives 3 standard fittings; with the user's one the catalogue holds 4, and the user's is
  // number 4, as numbering starts at 1 and the standard table comes first.
  const int standard = static_cast<int>(std::count(shipped.begin(), shipped.end(), '\n')) - 1;
  ASSERT_EQ(State().FittingsCatalogue->pFittingCount(), standard + 1);
  EXPECT_EQ(State().FittingsCatalogue->GetFitting(standard + 1).Description, "Mine");
}

// Each of the program's own tables missing from the user's folder is restored
// at start-up and told; nothing else is asked.
class FormRestoresATable : public FormTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FormRestoresATable, AtStartUpAndSaysSo) {
  // The parameter is a path relative to both the user's and the shipped folder, so one string
  // finds the file to delete and the copy to compare it with.
  const fs::path table = UserFolder() / GetParam();
  ASSERT_TRUE(fs::remove(table));
  prompt_.Expect(kInformation,
                 "Database file not found.\r\rThe program's own copy has been restored to:\r" + table.string());
  Start();
  EXPECT_EQ(FileBytes(table), FileBytes(ShippedData() / GetParam()));
  EXPECT_GT(State().FittingsCatalogue->pFittingCount(), 0);
}

// Each path runs as a separate test, so just one table is missing at a time and a single message
// is expected.
INSTANTIATE_TEST_SUITE_P(Tables, FormRestoresATable,
                         ::testing::Values("FittingTables/Cvw_Fittings.cvfi", "FluidTables/cvw_Liquids.cvli",
                                           "FluidTables/cvw_Gases.cvga", "PipeTables/Default_NominalSizes.cvpin"));

// A standard table that is there but cannot be read keeps its message, and
// the reason follows the file.
TEST_F(FormTest, AStandardFittingsTableThatCannotBeReadIsToldWithTheReason) {
  const fs::path table = UserFolder() / "FittingTables" / "Cvw_Fittings.cvfi";
  ASSERT_TRUE(fs::remove(table));
  // A directory under the table's name exists yet cannot be read as a file. Unlike cleared
  // permission bits, this also fails for a privileged user.
  fs::create_directory(table);
  // A file of the user's keeps the folder the user's own.
  temp_.WriteFile("user/FittingTables/notes.txt", "mine");
  prompt_.Expect(kInformation,
                 "Error reading Fittings database file.\r\rPlease check read/write file permissions on:\r" +
                     table.string() + "\rIs a directory");
  Start();
  // Restoring applies to a missing table only; what stands under the name is left alone.
  EXPECT_TRUE(fs::is_directory(table));
  EXPECT_EQ(State().FittingsCatalogue->pFittingCount(), 0);
}

// The splash window stays on top while it shows: a damaged table's message
// at start-up comes after it has gone, never under it.
TEST_F(FormTest, ADamagedTableAtStartUpIsToldWithTheSplashWindowGone) {
  temp_.WriteFile("user/FittingTables/Cvw_Fittings.cvfi", "\x01\x02 not a fittings table\r\n\xff\xfe");
  showSplash_ = true;
  // How many messages the damaged table causes is not the point here, so any prompt is answered
  // without being queued.
  prompt_.AnswerEverything = true;
  int asked = 0;
  int underTheSplash = 0;
  // Runs at the moment a prompt is put up, the only time at which an overlap with the splash
  // window can be seen.
  prompt_.OnAsk = [this, &asked, &underTheSplash](const std::string&) {
    ++asked;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<TSplashScreenForm*>(window) != nullptr && window->isVisible()) ++underTheSplash;
    }
  };
  Start();
  // Without at least one prompt the zero below would hold for no reason.
  EXPECT_GT(asked, 0);
  EXPECT_EQ(underTheSplash, 0);
  EXPECT_TRUE(Form().FormInitialised());
}

TEST_F(FormTest, TheFittingsMessageNamesTheFileAndTheReason) {
  EXPECT_EQ(FittingsTableNotReadMessage("/d/Cvw_Fittings.cvfi", "the file is empty"),
            "Error reading Fittings database file.\r\rPlease check read/write file permissions on:\r"
            "/d/Cvw_Fittings.cvfi\rthe file is empty");
}

TEST_F(FormTest, StartUpLoadsTheCursorsIntoSlots2To35) {
  Start();
  // The first and last names pin both ends of the resource table, whose entries are meant to fill
  // the slots in order.
  EXPECT_STREQ(kCursorResources.front().Name, "BRANCHLINECURSOR");
  EXPECT_STREQ(kCursorResources.back().Name, "SHOWTEXTCURSROR");
  for (int slot = kFirstCursorSlot; slot <= kLastCursorSlot; ++slot) {
    const QCursor cursor = CursorOfSlot(slot);
    // Qt reports this shape for a cursor made from a pixmap, so a slot that had fallen back to a
    // stock cursor fails here.
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << slot;
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << slot;
  }
  // Left to itself Qt puts the hot spot of a 32x32 pixmap at its centre, (16, 16); these two
  // values show that each cursor brings its own.
  EXPECT_EQ(CursorOfSlot(21).hotSpot(), QPoint(0, 0));    // SHOWINFOCURSOR
  EXPECT_EQ(CursorOfSlot(25).hotSpot(), QPoint(15, 15));  // ADDJOINTCURSOR
  // A slot below the loaded range yields the ordinary arrow.
  EXPECT_EQ(CursorOfSlot(1).shape(), Qt::ArrowCursor);
}

// ---- Close query ----

constexpr const char* kAskShown =
    "There may be unsaved changes in the existing system.\r\rAny unsaved changes will be lost.\r\rDo you wish to "
    "continue to close the application?";
// The three questions differ in the systems they name: the shown one, the shown one and another,
// or another only. The changed flags decide which is asked.
constexpr const char* kAskBoth =
    "There may be unsaved changes in the existing system and in a system open on another tab.\r\rAny unsaved "
    "changes will be lost.\r\rDo you wish to continue to close the application?";
constexpr const char* kAskOther =
    "There may be unsaved changes in a system open on another tab.\r\rAny unsaved changes will be lost.\r\rDo you "
    "wish to continue to close the application?";

TEST_F(FormTest, CloseWithoutChangesAsksNothing) {
  Start();
  // close() returns true when the window accepted the close event and false when it was refused,
  // which is how these tests read the outcome.
  EXPECT_TRUE(Form().close());
}

TEST_F(FormTest, CloseAsksAboutTheShownTab) {
  Start();
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = true;
  prompt_.Expect(kConfirmation, kAskShown, TModalResult::mrNo);
  EXPECT_FALSE(Form().close());
  // A refusal leaves the changed flag set, so the second attempt asks the same question again.
  prompt_.Expect(kConfirmation, kAskShown, TModalResult::mrYes);
  EXPECT_TRUE(Form().close());
}

TEST_F(FormTest, CloseAsksAboutTheShownTabAndAnother) {
  Start();
  Action("NewTab1")->trigger();
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = true;
  // The new tab is now the shown one and its flags are in CurrentNetworkStates; the first tab's
  // are reached through Tab(1).
  State().Tab(1).NetworkStates.SystemUpdatedSinceLoad = true;
  prompt_.Expect(kConfirmation, kAskBoth, TModalResult::mrNo);
  EXPECT_FALSE(Form().close());
}

TEST_F(FormTest, CloseAsksAboutAnotherTabOnlyAndNoKeepsEveryTab) {
  Start();
  Action("NewTab1")->trigger();
  State().Tab(1).NetworkStates.SystemUpdatedSinceLoad = true;
  prompt_.Expect(kConfirmation, kAskOther, TModalResult::mrNo);
  EXPECT_FALSE(Form().close());
  EXPECT_EQ(Find<TTabStrip>("TabControl1")->count(), 2);
  EXPECT_TRUE(State().Tab(1).NetworkStates.SystemUpdatedSinceLoad);
}

// ---- Errors escaping an event handler ----

class TThrowingObject : public QObject {
 public:
  // Throws for one event type only; everything else goes to QObject, so the object behaves
  // normally apart from the event sent on purpose.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw std::runtime_error("Access violation in the test");
    return QObject::event(e);
  }
};

TEST_F(FormTest, AnErrorFromAnEventHandlerOffersTheBackupAndADeclinedCloseKeepsRunning) {
  const fs::path file = SmallSystem("Crash.cvn");
  Start({file.string()});
  // Needed for the last of the four prompts below: with nothing changed, the close that follows
  // the backup would go through without asking.
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = true;
  // The cast relies on the test program having created its application object as this class.
  auto* app = static_cast<TCorvaneApplication*>(QCoreApplication::instance());
  app->SetExceptionHandler([this](const std::string& message) { Form().GlobalExceptionHandler(message); });
  const fs::path folder = UserFolder() / "AutoSaveFiles";
  const fs::path backup = folder / "Crash.cvn";
  // The prompts are queued in the order they come: the error, the offer of a backup, the notice
  // that the program closes, and the ordinary close query, whose No keeps it running.
  prompt_.Expect(TMsgDlgType::mtError, "Access violation in the test");
  prompt_.Expect(kConfirmation, CrashBackupQuestion(folder.string(), backup.string()), TModalResult::mrYes);
  prompt_.Expect(kInformation, kApplicationClosesMessage);
  prompt_.Expect(kConfirmation, kAskShown, TModalResult::mrNo);
  TThrowingObject thrower;
  QEvent event(QEvent::User);
  // sendEvent delivers at once through the application's notify(), so the whole dialogue is over
  // when it returns.
  QCoreApplication::sendEvent(&thrower, &event);
  // The handler captures this fixture, so it is taken off the application, which outlives the
  // test.
  app->SetExceptionHandler(nullptr);

  // The backup loads again.
  TNetwork reloaded;
  // A prompt of its own keeps the reload apart from the expectations queued on the fixture's.
  TScriptedPrompt quiet;
  ASSERT_TRUE(reloaded.LoadSystemFile(backup, quiet));
  EXPECT_EQ(reloaded.GetPipeCount(), 1);
  // Still running, with the autosave stopped for good.
  EXPECT_TRUE(Form().isVisible());
  EXPECT_TRUE(State().AutoSaveStopped);
  EXPECT_FALSE(Form().TimerAutoSave->isActive());
  // Calls the timer's handler directly: even a tick that still arrived must write no file once
  // autosave is stopped.
  Form().Files().TimerAutoSaveTimer();
  EXPECT_FALSE(fs::exists(Form().Files().AutoSaveFileName()));
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// The splash window carries its version and, hidden, its year.
TEST(SplashScreen, ShowsTheVersionAndKeepsTheYearHidden) {
  TSplashScreenForm splash;
  const QLabel* version = splash.findChild<QLabel*>("LabelVersion");
  const QLabel* year = splash.findChild<QLabel*>("LabelYear");
  ASSERT_NE(version, nullptr);
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(version->text(), "Version 8.16");
  EXPECT_EQ(year->text(), "2023");
  // A child counts as visible only once its window is shown, so the two labels can be told apart
  // only after this call.
  splash.ShowSplash();
  EXPECT_TRUE(version->isVisible());
  EXPECT_FALSE(year->isVisible());
  EXPECT_EQ(splash.size(), QSize(400, 400));
}

// The splash window's texts show whole, its loading line too.
TEST(SplashScreen, ItsTextsShowWhole) {
  TSplashScreenForm splash;
  splash.ShowSplash();
  // The loading line is filled before measuring, so that its text is among those checked for fit.
  splash.ShowSplashLoadInfo("Loading pipe size tables...");
  ExpectTextsFit(splash, "splash");
}

}  // namespace
}  // namespace corvane::testing
