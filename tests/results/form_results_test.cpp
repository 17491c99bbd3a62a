// The results sheet through the real main window: an example solved with
// Calculate, the log's "View Results Sheet" choice, then the sheet driven by
// its widgets.

#include "results/form_results.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include "mainwindow/screen_updater.h"
#include "mainwindow/tab_controller.h"
#include "mainwindow/tab_strip.h"
#include "recording_listener.h"
#include "recording_services.h"
#include "results/core/spreadsheet_export.h"
#include "results/core/xlsx_reader.h"
#include "results_fixture.h"
#include "support/person_input.h"
#include "support/text_fit.h"
#include "support/work_folder_scope.h"
#include "widgets/text_grid_table.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

class FormResultsTest : public ResultsFormTest {
 protected:
  void SolveAndShowSheet() {
    StartWithResultsWindows();
    Open(Example("Common_PumpedTankTransfer.cvn"));
    // Boxes that come up during the solve are not what these tests are about, so they are answered
    // without being listed. The switch goes off again afterwards, which leaves later boxes to each
    // test's own expectations.
    prompt_.AnswerEverything = true;
    Calculate("BitBtnViewResults");
    prompt_.AnswerEverything = false;
    // A failed ASSERT in a helper returns from the helper only: the calling test would still run
    // on, with a sheet that may be hidden.
    ASSERT_TRUE(logShown_);
    ASSERT_TRUE(sheet_->isVisible());
  }
  TTextGridTable& Table() { return sheet_->Table(); }
  QTabBar& Tabs() { return *sheet_->findChild<QTabBar*>("TabControlResultsGrid"); }
  // Takes the row first, while Cell and Cells take the column first. Nothing is scrolled, so the
  // cell must already be in sight for the click to land on it.
  void ClickCell(int row, int col) {
    const QRect cell = Table().visualRect(Table().model()->index(row, col));
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, cell.center());
  }
  // Starts below the fixed heading rows and passes over rows whose first cell gives no positive
  // id. Zero means that no such row was found; it can't be mistaken for a data row, because the
  // search never starts that high.
  int FirstDataRowWithId() {
    for (int row = sheet_->LastFixedRow() + 1; row < Table().rowCount(); ++row) {
      if (TFormResults::GetCellIdValue(Table().Cell(0, row)) > 0) return row;
    }
    return 0;
  }
};

// A tool window of the main window: kept above the main window by the window
// manager, never above other programs' windows or above what it opens.
TEST_F(FormResultsTest, TheSheetIsAToolWindowAndNotAboveEveryWindow) {
  StartWithResultsWindows();
  // windowType() leaves out the hint flags, so the stay-on-top hint needs a check of its own.
  EXPECT_EQ(sheet_->windowType(), Qt::Tool);
  EXPECT_FALSE(sheet_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(FormResultsTest, CalculateOpensTheLogAndTheSheetWithItsThirteenTabs) {
  SolveAndShowSheet();
  // rfind with position 0 matches only at the start of the text, so the message must either begin
  // with "Solved" or hold "solved successfully" somewhere.
  EXPECT_EQ(logMessage_.rfind("Solved", 0) == 0 || logMessage_.find("solved successfully") != std::string::npos, true)
      << logMessage_;
  ASSERT_EQ(Tabs().count(), 13);
  // The order matters: a caption's place in the list is its tab's index, and the cases of the
  // switch below count on the same order.
  const std::vector<std::string> captions = {"Pipes",          "Pumps",         "FCVs",       "PRVs",    "BPVs",
                                             "Components",     "Nodes",         "Energy",     "Factors", "Fluid Zones",
                                             "Pipe Materials", "Pipe Fittings", "All Results"};
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(Tabs().tabText(i).trimmed().toStdString(), captions[static_cast<std::size_t>(i)]);
    Tabs().setCurrentIndex(i);
    // Each tab shows its filler's table.
    TStringGrid expected(26, 5000);
    int finish = 0;
    const TNetwork& n = Network();
    const bool d = n.ConfigOptions.OverrideDecimalsOnResultsSheet;
    // Only Pipes (0), Nodes (6) and Energy (7) are filled again for comparison. For the other tabs
    // the continue goes on to the next turn of the for loop, so their tables are not compared.
    switch (i) {
      case 0:
        n.PopulateStringGridPipeSummaryResults(expected, 0, finish, d);
        break;
      case 6:
        n.PopulateStringGridNodeResults(expected, 0, finish, d);
        break;
      case 7:
        n.PopulateStringGridEnergyResults(expected, 0, finish, d);
        break;
      default:
        continue;
    }
    // Only row 0, the first heading row, is compared, across all 26 columns.
    for (int col = 0; col < 26; ++col) EXPECT_EQ(Table().Cell(col, 0), expected.Cells(col, 0)) << i << " " << col;
  }
}

TEST_F(FormResultsTest, ARowClickSelectsThePipeAndShowsItInTheStatusBar) {
  SolveAndShowSheet();
  Tabs().setCurrentIndex(TFormResults::Pipes);
  const int row = FirstDataRowWithId();
  ASSERT_GT(row, 0);
  const int id = TFormResults::GetCellIdValue(Table().Cell(0, row));
  // With the zoom off, the click can only select, so the checks below are about the selection
  // alone.
  Network().ConfigOptions.ResultsGridSingleClickZoomToItem = false;
  ClickCell(row, 2);
  EXPECT_EQ(State().CurrentNetworkStates.CurrentPipeIdSelected, id);
  EXPECT_EQ(sheet_->CurrentRow, row);
  EXPECT_NE(Form().StatusBarPanels[2]->text().toStdString(), " ");
}

// A row click draws the selection once, also when it zooms to the item.
TEST_F(FormResultsTest, ARowClickDrawsTheSelectionOnce) {
  SolveAndShowSheet();
  Tabs().setCurrentIndex(TFormResults::Pipes);
  const int row = FirstDataRowWithId();
  ASSERT_GT(row, 0);
  // Put in the main window's place for the sheet, so that the changes the sheet reports are
  // recorded.
  TRecordingServices services(Form());
  sheet_->SetMainWindowServices(&services, &StubPorts().ConfigForm);
  // Cleared first, so that finding it set afterwards proves that the click did it.
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
  Network().ConfigOptions.ResultsGridSingleClickZoomToItem = false;
  const TRedraws clicked = RedrawsOf([&] { ClickCell(row, 2); });
  EXPECT_EQ(clicked.Updates, 1);
  EXPECT_EQ(clicked.Passes, 1);
  // A redraw with a pipe picked counts as a change.
  EXPECT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  Network().ConfigOptions.ResultsGridSingleClickZoomToItem = true;
  // The next row is clicked, so the second click is again a change of selection and not a repeat
  // of the first.
  const TRedraws zoomed = RedrawsOf([&] { ClickCell(row + 1, 3); });
  EXPECT_EQ(zoomed.Updates, 1);
  EXPECT_EQ(zoomed.Passes, 1);
  // One entry for each of the two clicks: the zoom announces nothing beyond the selection.
  EXPECT_EQ(services.Changes, std::vector<TChange>(2, TChange::Selection));
}

TEST_F(FormResultsTest, RowsAreSixteenHighPerLineAndEighteenWithAnEmptyCell) {
  TStringGrid grid(3, 3);
  grid.Cells(0, 0) = "a";
  grid.Cells(1, 0) = "b";
  grid.Cells(2, 0) = "c";
  grid.Cells(0, 1) = "one\rtwo";
  grid.Cells(0, 2) = "x";
  EXPECT_EQ(TFormResults::GetCellHeight(grid, 0, 0), 16);
  // Column 1 of row 1 was never written, so it is the empty cell. The arguments are grid, column,
  // row.
  EXPECT_EQ(TFormResults::GetCellHeight(grid, 1, 1), 18);
  // A carriage return parts the lines: "one\rtwo" has two, so 2 x 16 = 32.
  EXPECT_EQ(TFormResults::GetCellHeight(grid, 0, 1), 32);
  SolveAndShowSheet();
  Tabs().setCurrentIndex(TFormResults::Pipes);
  for (int row = 0; row < Table().rowCount(); ++row) {
    // A row is as high as its highest cell. A data row of single lines is 16, one empty cell makes
    // it 18, and a cell of two lines makes it 32.
    int expected = 0;
    for (int col = 0; col < 26; ++col)
      expected = std::max(expected, TFormResults::GetCellHeight(sheet_->Grid(), col, row));
    // The headings grow with the lines their words are broken into.
    if (row <= sheet_->LastFixedRow()) {
      EXPECT_GE(Table().rowHeight(row), expected) << row;
      // Heading rows are whole lines of 16. If a heading row has an empty cell, the 18 asked for
      // above can't be its height, and the next whole number of lines is 32.
      EXPECT_EQ(Table().rowHeight(row) % 16, 0) << row;
    } else {
      EXPECT_EQ(Table().rowHeight(row), expected) << row;
    }
  }
}

TEST_F(FormResultsTest, TwoHeaderClicksSortUpThenDownAndTheFittingsRefuse) {
  SolveAndShowSheet();
  Tabs().setCurrentIndex(TFormResults::Pipes);
  auto ids = [this] {
    std::vector<int> found;
    // Rows are read from the table again on each call, because sorting moves them. Rows without a
    // positive id are left out and don't disturb the order.
    for (int row = 2; row < Table().rowCount(); ++row) {
      const int id = TFormResults::GetCellIdValue(Table().Cell(0, row));
      if (id > 0) found.push_back(id);
    }
    return found;
  };
  ClickCell(0, 0);
  std::vector<int> up = ids();
  // A single row would count as sorted both ways and prove nothing.
  ASSERT_GT(up.size(), 1u);
  EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
  ClickCell(0, 0);
  std::vector<int> down = ids();
  // Read from the back, the ids must rise, which means that they fall from the top down. Equal
  // neighbours are allowed in both directions.
  EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
  Tabs().setCurrentIndex(TFormResults::PipeFittings);
  prompt_.Expect(
      kInformation,
      "Fitting data cannot be sorted because some rows are sub-rows of the main row.\r\rTherefore sorting by "
      "individual values in a column is not allowed on this screen.");
  ClickCell(0, 1);
  Tabs().setCurrentIndex(TFormResults::AllResults);
  prompt_.ExpectContaining(kInformation, "The AllResults tab screen cannot be sorted by individual values");
  ClickCell(0, 1);
  EXPECT_TRUE(prompt_.AllAnswered());
}

// Keys typed on a cell of the sheet, answered by a prompt that acts on the
// windows as a real box does: the sheet refuses each, no cell changes.
class FormResultsTypingTest : public FormResultsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FormResultsTypingTest, ATypedKeyIsRefused) {
  SolveAndShowSheet();
  // Keys go to the focused widget of the active window, so the sheet is made active before the
  // cell is clicked and the table takes the focus.
  QApplication::setActiveWindow(sheet_.get());
  const int row = FirstDataRowWithId();
  ClickCell(row, 3);
  Table().setFocus();
  const std::string before = Table().Cell(3, row);
  // Taken before the key, so that the table's grid can be compared as well as the cell's text.
  const TStringGrid grid = Table().ToGrid();
  prompt_.OnAsk = [](const std::string&) { ActLikeAModalBox(); };
  prompt_.Expect(kConfirmation,
                 "This is a results screen and the values cannot be amended.\r\rPlease close this window and return to "
                 "Design Mode to update the data values.");
  TypeKeys(GetParam());
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_TRUE(sheet_->isVisible());
  EXPECT_EQ(Table().Cell(3, row), before);
  EXPECT_EQ(Table().ToGrid().Cells(3, row), grid.Cells(3, row));
  // Passes when nothing has the focus or when the focus is not in a line edit: no cell editor may
  // be left open after the refusal.
  EXPECT_EQ(QApplication::focusWidget() == nullptr || qobject_cast<QLineEdit*>(QApplication::focusWidget()) == nullptr,
            true);
}

// A digit, a letter and a sign, so the refusal does not hang on the key being part of a number.
INSTANTIATE_TEST_SUITE_P(Keys, FormResultsTypingTest, ::testing::Values("5", "x", "-"));

TEST_F(FormResultsTest, EachTabOpensAtItsFirstRowAndColumn) {
  SolveAndShowSheet();
  // Made small so that the tables are larger than the view and the scroll bars have somewhere to
  // go.
  sheet_->resize(420, 160);
  QApplication::processEvents();
  QScrollBar& down = *Table().verticalScrollBar();
  QScrollBar& across = *Table().horizontalScrollBar();
  for (const int tab : {TFormResults::AllResults, TFormResults::Pipes, TFormResults::Energy, TFormResults::Nodes}) {
    Tabs().setCurrentIndex(tab);
    QApplication::processEvents();
    EXPECT_EQ(down.value(), 0) << tab;
    EXPECT_EQ(across.value(), 0) << tab;
    // Left scrolled down and to the right for the next tab.
    down.setValue(down.maximum());
    across.setValue(across.maximum());
    // At least one bar must really have moved; otherwise the zeros found on the next tab would say
    // nothing about a reset.
    ASSERT_GT(down.value() + across.value(), 0) << tab;
  }
}

// Every heading of every tab shows whole beside its sort marker, as the
// sheet shows after a solve; the window fits a small screen.
TEST_F(FormResultsTest, EveryHeadingOfEveryTabShowsWhole) {
  SolveAndShowSheet();
  EXPECT_TRUE(WindowFitsWorkArea(*sheet_, kSmallWorkArea));
  for (int tab = 0; tab < TFormResults::kTabCount; ++tab) {
    Tabs().setCurrentIndex(tab);
    QApplication::processEvents();
    const TTextFitReport texts = CheckTextsFit(*sheet_);
    EXPECT_EQ(texts.Cut, std::vector<std::string>{}) << TFormResults::kTabCaptions[static_cast<std::size_t>(tab)];
    const TTextFitReport headings = CheckTableCellsFit(Table(), 0, sheet_->LastFixedRow(), {4, 2, 4, 17, true});
    // All Results has its headings among its rows.
    if (tab != TFormResults::AllResults) {
      // A report with no cells checked also has no cells cut, so this keeps the check below from
      // passing on nothing.
      EXPECT_GT(headings.Checked, 0);
    }
    EXPECT_EQ(headings.Cut, std::vector<std::string>{}) << TFormResults::kTabCaptions[static_cast<std::size_t>(tab)];
  }
}

TEST_F(FormResultsTest, TheGridCursorTakesItsLeftColumnAndTopRow) {
  SolveAndShowSheet();
  sheet_->resize(420, 160);
  QApplication::processEvents();
  QScrollBar& down = *Table().verticalScrollBar();
  QScrollBar& across = *Table().horizontalScrollBar();
  // Scrolled to the far right first, so that the zero below shows that placing the cursor brings
  // the view back.
  across.setValue(across.maximum());
  sheet_->PlaceGridCursor(1, 2, 1, 2);
  EXPECT_EQ(down.value(), 0);
  EXPECT_EQ(across.value(), 0);
  EXPECT_EQ(Table().currentRow(), 2);
  EXPECT_EQ(Table().currentColumn(), 1);
  // All Results has one fixed row and column: column 3 and row 5 first in
  // sight beside them.
  Tabs().setCurrentIndex(TFormResults::AllResults);
  QApplication::processEvents();
  sheet_->PlaceGridCursor(3, 5, 3, 5);
  // The bars count from the first column and row that are not fixed: column 3 less one fixed
  // column is 2, and row 5 less one fixed row is 4.
  EXPECT_EQ(across.value(), 2);
  EXPECT_EQ(down.value(), 4);
  // Asks the table itself what lies one pixel to the right of the frozen band, so the column in
  // sight is checked and not only the bar's value.
  EXPECT_EQ(Table().columnAt(Table().FrozenBand(TTextGridTable::kLeftBand)->width() + 1), 3);
}

TEST_F(FormResultsTest, SaveToExcelWritesTheGridAndTheClipboardHoldsEveryRow) {
  SolveAndShowSheet();
  Tabs().setCurrentIndex(TFormResults::Nodes);
  const fs::path file = Work() / "sheet.xlsx";
  // The file dialog's answer has to be waiting before the action is triggered.
  dialogs_.Answers.push_back(file.string());
  sheet_->findChild<QAction*>("SaveToExcel1")->trigger();
  ASSERT_EQ(dialogs_.Requests.back().Filter, "Corvane Network (*.xlsx)");
  const TXlsxSheet read = ReadFirstSheet(file);
  EXPECT_EQ(read.Name, "Corvane - Results");
  const TStringGrid& grid = sheet_->Grid();
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 8; ++col) {
      // The reader's cells are keyed by row and then column, the reverse of the grid's Cells(col,
      // row).
      const auto at = read.Cells.find({row, col});
      const std::string& text = grid.Cells(col, row);
      if (text.empty()) continue;
      ASSERT_NE(at, read.Cells.end()) << row << "," << col;
      // A cell stored as a number is compared by value with the grid's text, within a small
      // tolerance; other cells must match the text exactly.
      if (at->second.IsNumber) {
        EXPECT_NEAR(at->second.Number, std::stod(text), 1e-9) << text;
      } else {
        EXPECT_EQ(at->second.Text, text);
      }
    }
  }

  sheet_->findChild<QAction*>("SavetoClipboard1")->trigger();
  const QStringList lines = QApplication::clipboard()->text().split('\n');
  // Each row ends in a line feed, so splitting gives one more piece than there are rows, and that
  // last piece is empty.
  ASSERT_EQ(lines.size(), grid.RowCount() + 1);
  EXPECT_TRUE(lines.back().isEmpty());
  // A tab follows each of the 26 cells, the last one too, so a line has 26 tabs and not 25.
  EXPECT_EQ(lines[0].count('\t'), 26);
}

TEST_F(FormResultsTest, AnEmptySheetCopiesRowsOfTwentySixTabs) {
  // Nothing is solved and the sheet need not be shown: it is cleared and the copy handler is
  // called directly.
  StartWithResultsWindows();
  sheet_->ClearResultsGrid();
  sheet_->SaveToClipboardClick();
  const QString text = QApplication::clipboard()->text();
  EXPECT_EQ(text.count('\n'), sheet_->Grid().RowCount());
  EXPECT_TRUE(text.startsWith(QString(26, '\t') + "\n"));
  // Empty rows keep their full width, so the pasted text still has its columns.
  EXPECT_EQ(text.count('\t'), 26 * sheet_->Grid().RowCount());
}

TEST_F(FormResultsTest, DockedAtTheRightTheSheetTakesTheDockedBoundsAndAMoveFloatsIt) {
  SolveAndShowSheet();
  TConfigOptions& o = Network().ConfigOptions;
  sheet_->DockResultsForm(TDockPosition::DockRight);
  EXPECT_TRUE(o.ResultsGridFormIsDocked);
  const TWindowGeometry frame = Form().MainWindowFrame();
  // The cast drops the fraction: an image width of 1001 gives 400.4 and so a sheet 400 wide.
  const int w = static_cast<int>(Form().NetworkImageWidth() / 2.5);
  const TWindowGeometry g = sheet_->Geometry();
  // The sheet's right edge ends 29 short of the main window's, whatever the sheet's width.
  EXPECT_EQ(g.Left, frame.Left + frame.Width - w - 29);
  EXPECT_EQ(g.Top, frame.Top + 133);
  EXPECT_EQ(g.Width, w);
  // With its top 133 below the frame's top and its height 180 less than the frame's, the sheet
  // ends 47 above the frame's bottom.
  EXPECT_EQ(g.Height, frame.Height - 180);
  // A move away from the docked place is what undocks the sheet. The events are then let through
  // so that the sheet has handled the move before the options are read.
  sheet_->move(g.Left - 40, g.Top + 10);
  QApplication::processEvents();
  EXPECT_FALSE(o.ResultsGridFormIsDocked);
  const TWindowGeometry moved = sheet_->Geometry();
  // The sheet stays where it was moved instead of snapping back, and that place is what the
  // options must now hold.
  EXPECT_NE(moved.Left, g.Left);
  EXPECT_EQ(o.ResultsGridUndockedPosLeft, moved.Left);
  EXPECT_EQ(o.ResultsGridUndockedPosTop, moved.Top);
  EXPECT_EQ(o.ResultsGridUndockedPosWidth, moved.Width);
}

// Docking, moving and undocking the sheet keep its place in the
// configuration: no edit of the system, nothing announced.
TEST_F(FormResultsTest, DockingAndUndockingKeepThePlaceWithoutMarkingTheTab) {
  SolveAndShowSheet();
  const TConfigOptions& o = Network().ConfigOptions;
  // What the solve left waiting is handled before the flag is cleared and the listener made;
  // otherwise a late event could be taken for an effect of docking.
  LetEventsThrough();
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
  TRecordingListener listener(State(), Form().Screen());
  sheet_->DockResultsForm(TDockPosition::DockBottom);
  EXPECT_TRUE(o.ResultsGridFormIsDocked);
  EXPECT_EQ(o.ResultsGridDockPosition, TDockPosition::DockBottom);
  sheet_->findChild<QAction*>("ToolButtonUnDock")->trigger();
  EXPECT_FALSE(o.ResultsGridFormIsDocked);
  const TWindowGeometry g = sheet_->Geometry();
  EXPECT_EQ(g.Left, o.ResultsGridUndockedPosLeft);
  EXPECT_EQ(g.Top, o.ResultsGridUndockedPosTop);
  // Let through once more, so that an announcement still waiting would reach the listener before
  // the check.
  LetEventsThrough();
  EXPECT_EQ(listener.Announced, std::vector<TAnnouncement>{});
  EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

TEST_F(FormResultsTest, SingleClickZoomZoomsOnAClickAndNeverOnTheSheetsOwnMoves) {
  SolveAndShowSheet();
  Tabs().setCurrentIndex(TFormResults::Pipes);
  const int row = FirstDataRowWithId();
  const int id = TFormResults::GetCellIdValue(Table().Cell(0, row));
  // Moves the view to an offset that serves as a mark: if either offset differs afterwards,
  // something has zoomed.
  auto farAway = [this] {
    State().MetaFileOffsetX = 90000;
    State().MetaFileOffsetY = 90000;
  };
  auto zoomed = [this] { return State().MetaFileOffsetX != 90000 || State().MetaFileOffsetY != 90000; };
  Network().ConfigOptions.ResultsGridSingleClickZoomToItem = true;
  farAway();
  ClickCell(row, 3);
  EXPECT_TRUE(zoomed());
  farAway();
  // Filling the sheet again and moving to the pipe's row both happen without a click, so they must
  // leave the view alone even with single-click zoom on.
  sheet_->UpdateResultsGrid();
  sheet_->DisplayRowWithPipeId(id);
  EXPECT_FALSE(zoomed());
  // A double click zooms only when a single click does not.
  sheet_->StringGridResultsDblClick();
  EXPECT_FALSE(zoomed());
  Network().ConfigOptions.ResultsGridSingleClickZoomToItem = false;
  ClickCell(row, 2);
  EXPECT_FALSE(zoomed());
  // The handler is called directly, so no click comes before it and the zoom can only be its own.
  sheet_->StringGridResultsDblClick();
  EXPECT_TRUE(zoomed());
}

TEST_F(FormResultsTest, TheSelectedPipesRowIsCurrentOnEnergyBelowItsThreeHeaderRowsAndLastOnFittings) {
  SolveAndShowSheet();
  const int id = 2;
  // Set before a tab is chosen, since it is on the change of tab that the sheet looks for the
  // selected pipe's row.
  State().CurrentNetworkStates.CurrentPipeIdSelected = id;
  for (const int tab : {static_cast<int>(TFormResults::Energy), static_cast<int>(TFormResults::PipeFittings)}) {
    Tabs().setCurrentIndex(tab);
    int last = 0;
    for (int row = sheet_->LastFixedRow() + 1; row < Table().rowCount(); ++row) {
      // Each later match replaces the earlier one, so a pipe with several rows ends with its last.
      // Zero remains when the pipe has no row.
      if (TFormResults::GetCellIdValue(Table().Cell(0, row)) == id) last = row;
    }
    EXPECT_EQ(sheet_->CurrentRow, last) << tab;
    if (tab == TFormResults::Energy) {
      EXPECT_EQ(sheet_->LastFixedRow(), 2);
      // Rows 0 to 2 are headings, so data begins at row 3. This also proves that the pipe was
      // found, since last would otherwise be 0.
      EXPECT_GE(last, 3);
    }
  }
}

TEST_F(FormResultsTest, ImperialUnitsAskTheWholeTextAndOnYesMarkTheTabChanged) {
  SolveAndShowSheet();
  // Cleared so that both answers can be told apart: No must leave it clear, and Yes must set it.
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
  prompt_.ExpectContaining(kConfirmation, "Change To Imperial Units\r\rThe Units will be set as follows: \r\r",
                           TModalResult::mrNo);
  sheet_->findChild<QAction*>("ImperialUnits1")->trigger();
  EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  prompt_.ExpectContaining(kConfirmation, "Change To Imperial Units", TModalResult::mrYes);
  sheet_->findChild<QAction*>("ImperialUnits1")->trigger();
  EXPECT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  EXPECT_FALSE(IsMetricUnit(Network().ConfigOptions.UnitOfLength));
  prompt_.ExpectContaining(kConfirmation, "Change To Metric Units", TModalResult::mrYes);
  sheet_->findChild<QAction*>("MetricUnits1")->trigger();
  // Changing back shows that the choice works in both directions; the unit of length stands for
  // the whole set.
  EXPECT_TRUE(IsMetricUnit(Network().ConfigOptions.UnitOfLength));
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(FormResultsTest, ExportMakesTheWorkFolderAndHandsTheWorkbookToTheDesktop) {
  SolveAndShowSheet();
  const TWorkFolderScope work(Work() / "run");
  // The folder must be missing at the start, or the test could not show that the export makes it.
  ASSERT_FALSE(fs::exists(work.Folder()));
  sheet_->findChild<QAction*>("ExportToExcel1")->trigger();
  ASSERT_EQ(desktop_.Files.size(), 1u);
  // The path is taken from what the desktop was asked to open, so the file checked below is the
  // very one handed over.
  const fs::path workbook = desktop_.Files[0];
  EXPECT_EQ(workbook.parent_path(), work.Folder());
  EXPECT_EQ(workbook.extension(), ".xlsx");
  EXPECT_TRUE(fs::exists(workbook));
  EXPECT_EQ(ReadFirstSheet(workbook).Name, "Corvane - Results");
}

// Nothing on the desktop opens the workbook: the person is told it was
// saved and where, and nothing says the export failed.
TEST_F(FormResultsTest, AWorkbookNothingOpensIsSaidSavedAndWhere) {
  SolveAndShowSheet();
  const TWorkFolderScope work(Work() / "run");
  // The desktop now reports that it could not open the file, which is what leads to the message.
  desktop_.Opens = false;
  std::string shown;
  // The expectation below matches only a part of the text, so the whole text is kept here and
  // compared with the full message, path included.
  prompt_.OnAsk = [&shown](const std::string& text) { shown = text; };
  prompt_.ExpectContaining(kInformation, "Cannot start Excel. Excel may not be installed?");
  sheet_->findChild<QAction*>("ExportToExcel1")->trigger();
  EXPECT_TRUE(prompt_.AllAnswered());
  ASSERT_EQ(desktop_.Files.size(), 1u);
  // The workbook stays on disk although nothing opened it, so the place named in the message is a
  // real one.
  EXPECT_TRUE(fs::is_regular_file(desktop_.Files[0]));
  EXPECT_EQ(shown, ExcelCannotBeStartedMessage(desktop_.Files[0]));
  EXPECT_NE(shown.find(desktop_.Files[0]), std::string::npos);
}

TEST_F(FormResultsTest, ATabSwitchAndBackRestoresTheLogAndItsCaptions) {
  SolveAndShowSheet();
  // Noted before the switch, so that the log can be compared with itself after the way back.
  const std::string first = log_->LabelResultsMessage();
  const std::size_t lines = log_->MemoLog().Count();
  ASSERT_GT(lines, 0u);
  Action("NewTab1")->trigger();
  EXPECT_FALSE(sheet_->isVisible());
  TTabStrip* strip = Find<TTabStrip>("TabControl1");
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(0).center());
  // The timer's handler is called directly, so the switch is completed without waiting for the
  // timer to run out.
  Form().Tabs().TimerTabControlTimer();
  EXPECT_EQ(log_->LabelResultsMessage(), first);
  EXPECT_EQ(log_->MemoLog().Count(), lines);
  EXPECT_TRUE(sheet_->isVisible());
}

TEST_F(FormResultsTest, MismatchedPipeDiametersBringThePipeMaterialsMessage) {
  SolveAndShowSheet();
  TPipe& pipe = Network().GetPipe(1);
  // Makes the outer diameter 0.01 m too large for the other two. With an inner diameter of 0.1 and
  // a wall of 0.005, 0.11 would fit, but this gives 0.12.
  pipe.OuterDiameter_m = 2 * pipe.WallThickness_m + pipe.InnerDiameter_m + 0.01;
  prompt_.ExpectContaining(kInformation,
                           "Some of the data shown on the this grid does not match. \r\rSpecifically, some of the "
                           "internal diameter data does not match");
  // Choosing the tab is what brings the message, so the diameters are changed and the expectation
  // queued beforehand.
  Tabs().setCurrentIndex(TFormResults::PipeMaterials);
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(FormResultsTest, ANotchOfTheWheelMovesTheTopRowByOneAndNotTheCurrentRow) {
  SolveAndShowSheet();
  Tabs().setCurrentIndex(TFormResults::AllResults);
  sheet_->resize(600, 200);
  QApplication::processEvents();
  const int current = sheet_->CurrentRow;
  QScrollBar& bar = *Table().verticalScrollBar();
  const int top = bar.value();
  // Qt gives a wheel's turn in eighths of a degree, and a usual notch of 15 degrees is 120. A
  // negative value turns towards the person and scrolls down.
  auto wheel = [this](int delta) {
    QWheelEvent event(QPointF(20, 40), QPointF(20, 40), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent returns only after the event has been handled, so the bar can be read at once.
    QApplication::sendEvent(Table().viewport(), &event);
  };
  wheel(-120);
  EXPECT_EQ(bar.value(), top + 1);
  wheel(-120);
  wheel(120);
  // Two notches down and one up leave the top row one below where it began: 1 + 1 - 1 = 1.
  EXPECT_EQ(bar.value(), top + 1);
  EXPECT_EQ(sheet_->CurrentRow, current);
}

}  // namespace
}  // namespace corvane::testing
