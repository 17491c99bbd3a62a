/*
 * Drives the fitting manager window with its modal loop replaced by a test's own steps, and checks
 * the pipe, the catalogue and the table files afterwards. Two sets of data are in play. The
 * working list belongs to the pipe and reaches it only when the window is closed by saving, while
 * the catalogue joins a standard table with the user's table and is written to disk as soon as an
 * entry is saved or removed. Each test works in a temporary folder with a copy of the shipped
 * table. Rows of both lists count from 1.
 */
#include "itemdialogs/fitting_manager_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engineering/file_io.h"
#include "itemdialogs/core/fitting_tables.h"
#include "support/damaged_line_row.h"
#include "support/person_input.h"
#include "support/scripted_prompt.h"
#include "support/stored_text_trial.h"
#include "support/temp_folder.h"
#include "widgets/grid_helpers.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::DamagedLineRowName;
using testing::TDamagedLineRow;
using testing::TScriptedPrompt;
using testing::TTempFolder;

const fs::path kShippedTable = fs::path(CORVANE_SOURCE_DATA_DIR) / "FittingTables" / "Cvw_Fittings.cvfi";

// The file is read in binary so that "\\r\\n" stays as stored and two readings can be compared
// byte for byte. A file that cannot be opened gives an empty string.
std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FittingManager : public ::testing::Test {
 protected:
  FittingManager() {
    // The copy keeps the shipped table out of reach of the tests that write. No user table is put
    // in the folder, so a test that needs one writes it itself.
    fs::copy_file(kShippedTable, folder.Path() / "Cvw_Fittings.cvfi");
    // The tables are read when the manager opens: a test may still replace or remove a file after
    // this point and see the effect in Open.
    manager = std::make_unique<TFittingManagerForm>(prompt, folder.Path());
  }

  // Opens the manager on the pipe; `drive` runs inside the modal loop. The
  // fittings saved go onto the pipe.
  bool Open(std::function<void(TFittingManagerForm&)> drive, int nominalSize = 100, bool resultsMode = false,
            TFittingPosition position = TFittingPosition::EntryFitting) {
    // The loop refers to this call's `drive`, so it serves this opening alone; the next Open sets
    // its own.
    manager->RunModal = [&](QDialog&) { drive(*manager); };
    const std::optional<TFittingSet> saved =
        manager->OpenFittingManager(pipe, 7, "P7", nominalSize, resultsMode, position);
    // Nothing comes back when the window is left without saving, and the pipe keeps its fittings.
    if (saved) pipe.CopyFittingSet(*saved);
    return saved.has_value();
  }

  // The catalogue row of the first fitting of that type and size.
  int CatalogueRow(const std::string& type, int size) const {
    // Ids start at 1, which leaves 0 free to mean that nothing matched. The answer holds for the
    // present order of the catalogue and must be asked for again after a sort.
    const TFittingSet& c = manager->Catalogue();
    for (int id = 1; id <= c.pFittingCount(); ++id) {
      if (c.GetFitting(id).PartTypeStr == type && c.GetFitting(id).MetricSize == size) return id;
    }
    return 0;
  }

  void AddFromCatalogue(const std::string& type, int size) {
    manager->SelectCatalogueRow(CatalogueRow(type, size));
    manager->AddSelectionToPipeBitBtn->click();
  }

  // The manager is declared last and so destroyed first, while the folder and the prompt it was
  // given still exist.
  TTempFolder folder;
  TScriptedPrompt prompt;
  TFittingSet pipe{kPipeFittingSetSize};
  std::unique_ptr<TFittingManagerForm> manager;
};

// The texts a new fitting keeps in the fittings table take what the table
// keeps of them and refuse a character it cannot hold, as typed.
TEST_F(FittingManager, ANewFittingsTextsHoldWhatTheTableKeeps) {
  Open([&](TFittingManagerForm& m) {
    ExpectStoredTextRule(*m.FittingTypeEdit, TFitting::kPartTypeStrCapacity, prompt);
    ExpectStoredTextRule(*m.DescriptionEdit, TFitting::kDescriptionCapacity, prompt);
    m.reject();
  });
}

TEST_F(FittingManager, ResultsModeDisablesEverythingAndLeavesThePipe) {
  TFitting elbow;
  elbow.SetFittingData(100, 0, "Elb90", "100 mm", "4\"", "Elbow", 0.51);
  pipe.AddFitting(elbow, 2, TFittingPosition::EntryFitting);
  const bool saved = Open(
      [](TFittingManagerForm& m) {
        // The casts give the list one element type; the buttons, grids, edit and combo box are of
        // different classes.
        for (QWidget* w :
             {static_cast<QWidget*>(m.CloseWindowBitBtn), static_cast<QWidget*>(m.RevertToOriginalBitBtn),
              static_cast<QWidget*>(m.ClearBitBtn), static_cast<QWidget*>(m.FittingDataStringGrid),
              static_cast<QWidget*>(m.PipeFittingDataStringGrid), static_cast<QWidget*>(m.AddSelectionToPipeBitBtn),
              static_cast<QWidget*>(m.CreateNewFittingBitBtn), static_cast<QWidget*>(m.KValueEdit),
              static_cast<QWidget*>(m.MetricDiameterComboBox2)}) {
          EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
        // The column comes before the row in Cell. The pipe's fittings are still listed although
        // nothing can be changed.
        EXPECT_EQ(m.PipeFittingDataStringGrid->Cell(3, 0), "Elb90");
        m.close();
      },
      100, true);
  EXPECT_FALSE(saved);
  ASSERT_EQ(pipe.pFittingCount(), 1);
  EXPECT_EQ(pipe.GetQuantity(1), 2);
}

TEST_F(FittingManager, TheWheelMovesTheCatalogueOneRowPerNotch) {
  Open([&](TFittingManagerForm& m) {
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    QTableWidget& grid = *m.FittingDataStringGrid;
    StringGridSetTopRow(grid, 0);
    const QPointF at(10, 10);
    // A wheel notch is 120 units and a negative one scrolls down, so the top row goes 0, 1, 2 and
    // back to 1.
    for (const int delta : {-120, -120, 120}) {
      QWheelEvent event(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(grid.viewport(), &event);
    }
    EXPECT_EQ(StringGridTopRow(grid), 1);
    m.RevertToOriginalBitBtn->click();
  });
}

// The edits cover adding, changing a quantity and removing the elbow the pipe came with. After
// them the working list holds just the gate valve, yet the pipe must still hold its one elbow.
TEST_F(FittingManager, CancelAfterEditsLeavesThePipeAsItWas) {
  TFitting elbow;
  elbow.SetFittingData(100, 0, "Elb90", "100 mm", "4\"", "Elbow", 0.51);
  pipe.AddFitting(elbow, 1, TFittingPosition::EntryFitting);
  Open([&](TFittingManagerForm& m) {
    AddFromCatalogue("GateV", 100);
    m.QuantityChosen(4);
    m.PipeGridClick(1);
    m.RemoveFittingFromPipeBitBtn->click();
    EXPECT_EQ(m.Working().pFittingCount(), 1);
    m.RevertToOriginalBitBtn->click();
  });
  ASSERT_EQ(pipe.pFittingCount(), 1);
  EXPECT_EQ(pipe.GetFitting(1).PartTypeStr, "Elb90");
  EXPECT_EQ(pipe.GetQuantity(1), 1);
}

TEST_F(FittingManager, SaveWritesTheListWithTheStartOfPipeFittingsFirst) {
  const bool saved = Open(
      [&](TFittingManagerForm& m) {
        // New fittings take the position the window was opened with, here the end of the pipe.
        AddFromCatalogue("GateV", 100);
        AddFromCatalogue("Elb90", 100);
        m.PipeGridClick(2);
        m.PositionChosen(0);  // the elbow to the start: listed first
        EXPECT_EQ(m.Working().GetFitting(1).PartTypeStr, "Elb90");
        // The elbow's move to the start pushed the gate valve down to row 2, so this click selects
        // the valve. Position 0 is the start of the pipe and 1 the end.
        m.PipeGridClick(2);
        m.PositionChosen(1);
        AddFromCatalogue("Elb45", 100);
        EXPECT_EQ(m.TotalKLabel->text().toStdString().rfind("Total K = ", 0), 0u);
        m.CloseWindowBitBtn->click();
      },
      100, false, TFittingPosition::ExitFitting);
  EXPECT_TRUE(saved);
  // The order is the elbow at the start, then the valve and the second elbow at the end.
  ASSERT_EQ(pipe.pFittingCount(), 3);
  EXPECT_EQ(pipe.GetFittingPosition(1), TFittingPosition::EntryFitting);
  EXPECT_EQ(pipe.GetFittingPosition(2), TFittingPosition::ExitFitting);
  EXPECT_EQ(pipe.GetFittingPosition(3), TFittingPosition::ExitFitting);
}

TEST_F(FittingManager, ANominalSizeOfZeroSetsTheFilterToDashAndShowsRowOne) {
  Open(
      [](TFittingManagerForm& m) {
        EXPECT_EQ(m.MetricDiameterComboBox2->currentText(), "-");
        EXPECT_EQ(m.ImperialDiameterComboBox2->currentText(), "-");
        EXPECT_EQ(m.CatalogueTopRow(), 1);
        EXPECT_EQ(m.TotalKLabel->text(), "Total K = 0.00");
        m.RevertToOriginalBitBtn->click();
      },
      0);
}

TEST_F(FittingManager, ThePipeSizeScrollsTheCatalogueToItsFirstFitting) {
  Open([&](TFittingManagerForm& m) {
    EXPECT_EQ(m.MetricDiameterComboBox2->currentText(), "100 mm");
    EXPECT_EQ(m.Catalogue().GetFitting(m.CatalogueTopRow()).MetricSize, 100);
    // That the row above has another size proves the list stopped at the first fitting of 100 mm
    // and not somewhere among them.
    EXPECT_NE(m.Catalogue().GetFitting(m.CatalogueTopRow() - 1).MetricSize, 100);
    m.RevertToOriginalBitBtn->click();
  });
}

// A pipe holds five fittings. The sixth brings a message, and the five already listed stay.
TEST_F(FittingManager, ASixthFittingIsRefused) {
  Open([&](TFittingManagerForm& m) {
    for (int i = 0; i < 5; ++i) AddFromCatalogue("Elb90", 100);
    prompt.Expect(TMsgDlgType::mtInformation, kPipeFittingRecordFull);
    AddFromCatalogue("Elb90", 100);
    EXPECT_EQ(m.Working().pFittingCount(), 5);
    m.RevertToOriginalBitBtn->click();
  });
  EXPECT_EQ(pipe.pFittingCount(), 0);
}

TEST_F(FittingManager, TwoClicksOnATitleSortAscendingThenDescending) {
  Open([&](TFittingManagerForm& m) {
    m.SortCatalogue(7);
    // The reference stays on the manager's own catalogue, so it shows the new order after the
    // second sort without being taken again.
    const TFittingSet& c = m.Catalogue();
    EXPECT_LE(c.GetFitting(1).KValue, c.GetFitting(c.pFittingCount()).KValue);
    m.SortCatalogue(7);
    EXPECT_GE(c.GetFitting(1).KValue, c.GetFitting(c.pFittingCount()).KValue);
    // The strict comparison makes sure the two ends differ; equal K values throughout would
    // satisfy the two checks before it.
    EXPECT_GT(c.GetFitting(1).KValue, c.GetFitting(c.pFittingCount()).KValue);
    EXPECT_EQ(m.CatalogueTopRow(), 1);
    m.RevertToOriginalBitBtn->click();
  });
}

TEST_F(FittingManager, ASymbolZeroFittingTakenIntoThePanelShowsSymbolFortyEight) {
  Open([&](TFittingManagerForm& m) {
    m.SelectCatalogueRow(CatalogueRow("Elb90", 100));
    m.CatalogueClick();
    EXPECT_EQ(m.FittingTypeEdit->text(), "Elb90");
    m.CreateNewFittingBitBtn->click();
    EXPECT_FALSE(m.UseThisDataPanel->isHidden());
    // The catalogue's elbow has symbol 0, and the panel puts 48 in its place when the fitting is
    // taken over.
    EXPECT_EQ(m.ImageIndexEdit->text(), "48");
    m.RevertToOriginalBitBtn->click();
  });
}

TEST_F(FittingManager, LeavingTheKFieldWithARefusedEntryPutsBackZero) {
  Open([&](TFittingManagerForm& m) {
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    // The check on the K value runs when the field loses the focus, so the window has to be shown
    // and made active for the focus changes to count.
    m.activateWindow();
    m.CreateNewFittingBitBtn->click();
    m.KValueEdit->setText(".");
    m.KValueEdit->setFocus(Qt::TabFocusReason);
    // The bad text is set after the field has the focus, and moving on to the description then
    // triggers the warning. The entry is replaced by 0.00 and not by the earlier text.
    m.KValueEdit->setText("..");
    prompt.Expect(TMsgDlgType::mtWarning, "Numeric entry is not valid");
    m.DescriptionEdit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(m.KValueEdit->text(), "0.00");
    m.RevertToOriginalBitBtn->click();
  });
}

TEST_F(FittingManager, ANewFittingSavedWhileSortedDescendingKeepsTheOrderAndIsSelected) {
  TFittingSet mainCatalogue(kCatalogueFittingSetSize);
  Open([&](TFittingManagerForm& m) {
    m.SortCatalogue(7);
    m.SortCatalogue(7);  // descending by K
    m.CreateNewFittingBitBtn->click();
    m.FittingTypeEdit->setText("Mine");
    m.DescriptionEdit->setText("My own fitting");
    m.KValueEdit->setText("3.25");
    prompt.Expect(TMsgDlgType::mtConfirmation,
                  "Add new fitting data to Fitting database.\rProceed with this operation?", TModalResult::mrYes);
    m.SaveNewEntryBitBtn->click();
    const TFittingSet& c = m.Catalogue();
    // The whole list is walked pair by pair: a new entry simply added at the end would break the
    // descending order unless its K happened to be the smallest.
    for (int id = 2; id <= c.pFittingCount(); ++id) EXPECT_GE(c.GetFitting(id - 1).KValue, c.GetFitting(id).KValue);
    const int row = m.CurrentCatalogueRow();
    ASSERT_GT(row, 0);
    EXPECT_EQ(c.GetFitting(row).Description, "My own fitting");
    EXPECT_EQ(c.GetFittingFileType(row), TFittingFileType::FittingFileUser);
    m.RevertToOriginalBitBtn->click();
  });
  // The window was left by the button that gives up changes, but that concerns the pipe's list.
  // The catalogue entry was written when it was saved and stays in the user's table.
  EXPECT_NE(Contents(folder.Path() / "Cvw_Fittings.cvfiu").find("My own fitting"), std::string::npos);
  // A fresh manager reads it back.
  TFittingManagerForm fresh(prompt, folder.Path());
  // The loop closes the window at once; opening is enough to have the tables read.
  fresh.RunModal = [](QDialog& d) { d.close(); };
  fresh.OpenFittingManager(pipe, 1, "P1", 0, false, TFittingPosition::EntryFitting);
  bool found = false;
  for (int id = 1; id <= fresh.Catalogue().pFittingCount(); ++id) {
    found = found || fresh.Catalogue().GetFitting(id).Description == "My own fitting";
  }
  EXPECT_TRUE(found);
}

TEST_F(FittingManager, AFailedWriteLeavesFileAndCatalogueAsTheyWere) {
  Open([&](TFittingManagerForm& m) {
    const int count = m.Catalogue().pFittingCount();
    m.CreateNewFittingBitBtn->click();
    m.KValueEdit->setText("1.5");
    prompt.Expect(TMsgDlgType::mtConfirmation,
                  "Add new fitting data to Fitting database.\rProceed with this operation?", TModalResult::mrYes);
    prompt.ExpectContaining(TMsgDlgType::mtWarning, "No space left on device");
    {
      // The inner block limits the failure to this one save, so that the steps after it run
      // normally.
      const TWriteFailureInjection failure(3);
      m.SaveNewEntryBitBtn->click();
    }
    EXPECT_EQ(m.Catalogue().pFittingCount(), count);
    m.RevertToOriginalBitBtn->click();
  });
  // The folder had no user table before, so a failed first write must not leave one behind, not
  // even a partial one.
  EXPECT_FALSE(fs::exists(folder.Path() / "Cvw_Fittings.cvfiu"));
}

// Leaving the first calculator with Cancel keeps the panel's K of 1.50 and its empty texts. The
// second one creates a fitting and fills in K, type and symbol.
TEST_F(FittingManager, ACalculatorLeftWithCancelGivesNoK) {
  Open([&](TFittingManagerForm& m) {
    m.SuddenContractionForm.RunModal = [](TLossCalculatorForm& f) { f.CancelButton->click(); };
    m.SuddenContractionBitBtn->click();
    EXPECT_EQ(m.KValueEdit->text(), "1.50");
    EXPECT_EQ(m.FittingTypeEdit->text(), "");
    EXPECT_EQ(m.DescriptionEdit->text(), "");
    m.SuddenEnlargementForm.RunModal = [](TLossCalculatorForm& f) { f.CreateFittingButton->click(); };
    m.SuddenEnlargementBitBtn->click();
    EXPECT_EQ(m.KValueEdit->text(), "0.88");
    EXPECT_EQ(m.FittingTypeEdit->text(), "SuEn");
    EXPECT_EQ(m.ImageIndexEdit->text(), "31");
    m.BitBtn1->click();
    ASSERT_EQ(m.Working().pFittingCount(), 1);
    // The window was opened for the start of the pipe, yet a sudden enlargement goes to the end.
    EXPECT_EQ(m.Working().GetFittingPosition(1), TFittingPosition::ExitFitting);
    // A calculated fitting belongs to no nominal size, which is stored as 0.
    EXPECT_EQ(m.Working().GetFitting(1).MetricSize, 0);
    m.CloseWindowBitBtn->click();
  });
  ASSERT_EQ(pipe.pFittingCount(), 1);
  EXPECT_DOUBLE_EQ(pipe.GetFitting(1).KValue, 0.88);
}

TEST_F(FittingManager, AFullCatalogueRefusesANewFittingWithItsCapacity) {
  std::string table = "1.02~|~~|~\r\n";
  TFitting fitting;
  const std::string shipped = Contents(kShippedTable);
  // One line is taken off for the header, so this is the number of standard fittings. The count
  // relies on the last line ending with a line feed.
  const int standardCount = static_cast<int>(std::count(shipped.begin(), shipped.end(), '\n')) - 1;
  // Standard and user fittings share one capacity, so the user table is filled with exactly what
  // the standard table leaves free. One more would already be too many on reading.
  for (int i = 0; i < kCatalogueFittingSetSize - standardCount; ++i) {
    fitting.SetFittingData(0, 48, "U", "N/A", "N/A", "User " + std::to_string(i), 1.0);
    table += fitting.TextLine() + "\r\n";
  }
  folder.WriteFile("Cvw_Fittings.cvfiu", table);
  manager = std::make_unique<TFittingManagerForm>(prompt, folder.Path());
  Open([&](TFittingManagerForm& m) {
    ASSERT_EQ(m.Catalogue().pFittingCount(), kCatalogueFittingSetSize);
    m.CreateNewFittingBitBtn->click();
    m.KValueEdit->setText("1.5");
    prompt.Expect(TMsgDlgType::mtConfirmation,
                  "Add new fitting data to Fitting database.\rProceed with this operation?", TModalResult::mrYes);
    // The question comes first and the refusal after the answer Yes, so both are expected, in this
    // order.
    prompt.Expect(TMsgDlgType::mtWarning, CatalogueFullMessage());
    m.SaveNewEntryBitBtn->click();
    EXPECT_EQ(m.Catalogue().pFittingCount(), kCatalogueFittingSetSize);
    m.RevertToOriginalBitBtn->click();
  });
}

// Losing the standard table is reported with its full path but does not stop the window: the
// user's one fitting is still read and becomes row 1.
TEST_F(FittingManager, AMissingStandardTableIsReportedAndTheUserFittingsShown) {
  fs::remove(folder.Path() / "Cvw_Fittings.cvfi");
  TFitting fitting;
  fitting.SetFittingData(0, 32, "SuCon", "N/A", "N/A", "Mine", 120);
  folder.WriteFile("Cvw_Fittings.cvfiu", "1.02~|~~|~\r\n" + fitting.TextLine() + "\r\n");
  prompt.Expect(TMsgDlgType::mtInformation, "Error reading Fittings database file.\r\rThe file does not exist:\r" +
                                                (folder.Path() / "Cvw_Fittings.cvfi").string());
  Open([&](TFittingManagerForm& m) {
    ASSERT_EQ(m.Catalogue().pFittingCount(), 1);
    EXPECT_EQ(m.FittingDataStringGrid->Cell(6, 0), "Mine");
    m.RevertToOriginalBitBtn->click();
  });
}

// A description one character longer than a fitting's record holds.
const std::string kLongDescriptionLine = "0~|~48~|~U~|~N/A~|~N/A~|~" + std::string(81, 'd') + "~|~51.00";
// One character more than the 40 a fitting's type can hold.
const std::string kLongTypeLine = "0~|~48~|~" + std::string(41, 'U') + "~|~N/A~|~N/A~|~User 51~|~51.00";

// A user table of 100 fittings whose line 52 (the 51st fitting) is the row's.
std::string DamagedUserTable(const TDamagedLineRow& c) {
  std::string table = "1.02~|~~|~\r\n";
  TFitting fitting;
  for (int i = 1; i <= 100; ++i) {
    fitting.SetFittingData(0, 48, "U", "N/A", "N/A", "User " + std::to_string(i), i);
    table += (i == 51 ? std::string(c.Line) : fitting.TextLine()) + "\r\n";
  }
  return table;
}

class FittingManagerDamagedTable : public FittingManager, public ::testing::WithParamInterface<TDamagedLineRow> {};

// A user table that did not read whole is listed as far as it reads and is
// never written: "Save To Database" is refused and the file stays as it was,
// while the standard table can still be changed.
TEST_P(FittingManagerDamagedTable, ThenSaveToDatabaseKeepsTheFile) {
  const std::string damaged = DamagedUserTable(GetParam());
  const fs::path user = folder.WriteFile("Cvw_Fittings.cvfiu", damaged);
  // The same sentence is used twice: after the error code when the window opens, and by itself
  // when a save is tried.
  const std::string refusal = "The file " + user.string() + " cannot be changed until line 52 is mended or removed.";
  prompt.Expect(TMsgDlgType::mtWarning, "Code -01u: Error on line number 52\r\r" + refusal);
  const std::string standardBefore = Contents(folder.Path() / "Cvw_Fittings.cvfi");
  Open([&](TFittingManagerForm& m) {
    int users = 0;
    for (int id = 1; id <= m.Catalogue().pFittingCount(); ++id) {
      if (m.Catalogue().GetFittingFileType(id) == TFittingFileType::FittingFileUser) ++users;
    }
    // Just the damaged line is left out. The 50 fittings before it and the 49 after it are listed.
    EXPECT_EQ(users, 99);
    const int count = m.Catalogue().pFittingCount();
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    m.CreateNewFittingBitBtn->click();
    m.DescriptionEdit->selectAll();
    QTest::keyClicks(m.DescriptionEdit, "Mine");
    m.KValueEdit->selectAll();
    QTest::keyClicks(m.KValueEdit, "1.5");
    // The refusal comes in place of the usual question, so nothing is asked before it.
    prompt.Expect(TMsgDlgType::mtWarning, refusal);
    m.SaveNewEntryBitBtn->click();
    EXPECT_EQ(m.Catalogue().pFittingCount(), count);
    // The standard table is whole and can still be changed.
    m.SelectCatalogueRow(CatalogueRow("GateV", 100));
    prompt.Expect(TMsgDlgType::mtConfirmation, RemoveCatalogueFittingQuestion(true), TModalResult::mrYes);
    m.RemoveFittingBitBtn->click();
    m.RevertToOriginalBitBtn->click();
  });
  // The file is compared byte for byte, damaged line included: rewriting it from the 99 fittings
  // that were read would lose that line for good.
  EXPECT_EQ(Contents(user), damaged);
  EXPECT_NE(Contents(folder.Path() / "Cvw_Fittings.cvfi"), standardBefore);
}

// The first row has a K value that is not a number; the other two each have a text one character
// too long. All of them damage the table in the same way.
INSTANTIATE_TEST_SUITE_P(Rows, FittingManagerDamagedTable,
                         ::testing::Values(TDamagedLineRow{"0~|~48~|~U~|~N/A~|~N/A~|~User 51~|~950,5,1", "KValue"},
                                           TDamagedLineRow{kLongDescriptionLine.c_str(), "LongDescription"},
                                           TDamagedLineRow{kLongTypeLine.c_str(), "LongType"}),
                         DamagedLineRowName);

// The new fitting's type and description take no more than the fitting's
// record holds: what is typed beyond it never enters the editor, and what the
// editor shows is what the table keeps.
TEST_F(FittingManager, TheNewFittingsTextsTakeNoMoreThanTheRecordHolds) {
  // The degree sign takes two bytes in UTF-8, so this text is 80 characters but 81 bytes. It must
  // fit whole, which shows that the limit counts characters.
  const std::string description = std::string(79, 'd') + "\u00B0";
  const std::string type(40, 'T');
  Open([&](TFittingManagerForm& m) {
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    m.CreateNewFittingBitBtn->click();
    m.FittingTypeEdit->selectAll();
    QTest::keyClicks(m.FittingTypeEdit, QString::fromStdString(type + "XYZ"));
    m.DescriptionEdit->selectAll();
    QTest::keyClicks(m.DescriptionEdit, QString::fromStdString(description + "beyond"));
    EXPECT_EQ(m.FittingTypeEdit->text().toStdString(), type);
    EXPECT_EQ(m.DescriptionEdit->text().toStdString(), description);
    m.KValueEdit->selectAll();
    QTest::keyClicks(m.KValueEdit, "1.5");
    prompt.Expect(TMsgDlgType::mtConfirmation,
                  "Add new fitting data to Fitting database.\rProceed with this operation?", TModalResult::mrYes);
    m.SaveNewEntryBitBtn->click();
    m.RevertToOriginalBitBtn->click();
  });
  // The user table holds the texts whole, and they read back.
  TFittingSet again(kCatalogueFittingSetSize);
  TFileHeader header;
  TFittingsTablesDamage damage;
  ASSERT_TRUE(ReadFittingsCatalogue(folder.Path(), again, header, prompt, damage));
  // The user's fittings follow the standard ones on reading, so the last one is the fitting just
  // made.
  const TFitting& made = again.GetFitting(again.pFittingCount());
  EXPECT_EQ(again.GetFittingFileType(again.pFittingCount()), TFittingFileType::FittingFileUser);
  EXPECT_EQ(made.PartTypeStr, type);
  EXPECT_EQ(made.Description, description);
}

TEST_F(FittingManager, CtrlShiftF12ShowsTheCatalogueHeaderAndAfterAWriteItsNameAndDateAreEmpty) {
  // The header line is exchanged for one with a name and a date, and the fittings after the first
  // line feed are kept as shipped.
  folder.WriteFile("Cvw_Fittings.cvfi", "1.02~|~Cvw_Fittings.cvfi~|~2026-12-01\r\n" +
                                            Contents(kShippedTable).substr(Contents(kShippedTable).find('\n') + 1));
  manager = std::make_unique<TFittingManagerForm>(prompt, folder.Path());
  std::vector<std::string> shown;
  manager->FileHeaderDisplayForm.RunModal = [&](TFileHeaderDisplayForm& d) {
    shown.push_back(d.VersionReferenceLabel->text().toStdString() + "|" + d.FilenameLabel->text().toStdString() + "|" +
                    d.FileDateLabel->text().toStdString());
  };
  Open([&](TFittingManagerForm& m) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    QTest::keyClick(&m, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    // These three presses must show nothing: either modifier missing, or Alt held as well, is a
    // different key.
    QTest::keyClick(&m, Qt::Key_F12, Qt::ControlModifier);
    QTest::keyClick(&m, Qt::Key_F12, Qt::ShiftModifier);
    QTest::keyClick(&m, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    m.CreateNewFittingBitBtn->click();
    m.KValueEdit->setText("1.5");
    prompt.Expect(TMsgDlgType::mtConfirmation,
                  "Add new fitting data to Fitting database.\rProceed with this operation?", TModalResult::mrYes);
    m.SaveNewEntryBitBtn->click();
    QTest::keyClick(&m, Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    m.RevertToOriginalBitBtn->click();
  });
  // Exactly two displays are recorded, one before the save and one after it. The write keeps the
  // 1.02 but leaves the name and date empty.
  EXPECT_EQ(shown, (std::vector<std::string>{"1.02|Cvw_Fittings.cvfi|2026-12-01", "1.02||"}));
}

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// Keys typed on the manager's lists as a person types them: the lists are
// not edited in place (their entries are edited in the panels), so no
// editor opens, no cell changes and nothing is asked.
class FittingManagerListTyping : public FittingManager, public ::testing::WithParamInterface<const char*> {};

TEST_P(FittingManagerListTyping, TypingOpensNoEditor) {
  Open([&](TFittingManagerForm& m) {
    QApplication::setActiveWindow(&m);
    AddFromCatalogue("GateV", 100);
    // The list is looked up by its object name, so renaming a grid makes the search return null
    // and the test stop at the next line.
    auto* grid = m.findChild<QTableWidget*>(GetParam());
    ASSERT_NE(grid, nullptr);
    testing::ExpectTypingOpensNoEditor(*grid, 1, 3, "x5-");
    EXPECT_TRUE(m.isVisible());
    m.reject();
  });
  // The working list did change, but leaving with reject must not ask about it either.
  EXPECT_TRUE(prompt.Asked().empty());
}

INSTANTIATE_TEST_SUITE_P(Lists, FittingManagerListTyping,
                         ::testing::Values("FittingDataStringGrid", "PipeFittingDataStringGrid"));

}  // namespace
}  // namespace corvane

namespace corvane {
namespace {

// Return or Enter pressed where a person presses it in the manager: after
// choosing a fitting's quantity in its list, after typing a K value in the
// new-fitting panel, and on the pipe's fittings or the catalogue. The keys
// never take a fitting off the pipe, close the window or ask anything: the
// pipe's fittings are taken off only by their Remove button.
enum class TEnterPlace : std::uint8_t { QuantityList, PositionList, KValue, PipeFittings, Catalogue };

struct TEnterCase {
  const char* Name;
  TEnterPlace Place;
  Qt::Key Key;
};

void PrintTo(const TEnterCase& c, std::ostream* os) { *os << c.Name; }

class FittingManagerEnterKey : public FittingManager, public ::testing::WithParamInterface<TEnterCase> {};

// A real click on the cell's middle is sent to the viewport, so selection and focus move as they
// do for a person. Row and column count from 0 here, and the cell has to be scrolled into view.
void ClickCell(QTableWidget& grid, int row, int col) {
  const QModelIndex index = grid.model()->index(row, col);
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
}

TEST_P(FittingManagerEnterKey, NeverTakesAFittingOffThePipe) {
  const TEnterCase& c = GetParam();
  Open([&](TFittingManagerForm& m) {
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m));
    QApplication::setActiveWindow(&m);
    // Two different fittings are added so that the checks at the end tell which of them went if
    // one is taken off.
    AddFromCatalogue("GateV", 100);
    AddFromCatalogue("Elb90", 100);
    // The first fitting chosen on the pipe: its quantity, position and
    // Remove button stand beside it.
    ClickCell(*m.PipeFittingDataStringGrid, 0, 3);
    ASSERT_TRUE(m.RemoveFittingFromPipeBitBtn->isVisible());
    QWidget* keys = nullptr;
    switch (c.Place) {
      case TEnterPlace::QuantityList:
        keys = m.FittingQuantityComboBox;
        // Clicking a row of the pipe's list has already moved the focus here, and Down raises the
        // quantity from 1 to 2.
        ASSERT_EQ(QApplication::focusWidget(), keys);
        QTest::keyClick(keys, Qt::Key_Down);
        EXPECT_EQ(m.Working().GetQuantity(1), 2);
        break;
      case TEnterPlace::PositionList:
        keys = m.FittingPositionComboBox;
        QTest::mouseClick(m.CreateNewFittingBitBtn, Qt::LeftButton);
        // The click on the new-fitting button moves the keys away from the quantity list first;
        // the position list is then given the focus directly.
        keys->setFocus(Qt::TabFocusReason);
        break;
      case TEnterPlace::KValue:
        QTest::mouseClick(m.CreateNewFittingBitBtn, Qt::LeftButton);
        keys = m.KValueEdit;
        QTest::mouseClick(keys, Qt::LeftButton);
        // Ctrl+A selects the value already in the field so that the typed one replaces it.
        QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(keys, "1.25");
        break;
      case TEnterPlace::PipeFittings:
        keys = m.PipeFittingDataStringGrid;
        ClickCell(*m.PipeFittingDataStringGrid, 1, 3);
        // A click on a row hands the focus to the quantity list, so it has to be brought back to
        // the grid before the key is sent.
        keys->setFocus(Qt::MouseFocusReason);
        break;
      case TEnterPlace::Catalogue:
        keys = m.FittingDataStringGrid;
        // CatalogueTopRow counts from 1 and the grid from 0, hence the 1 taken off. The top row is
        // certain to be in view.
        ClickCell(*m.FittingDataStringGrid, m.CatalogueTopRow() - 1, 3);
        break;
    }
    // A key sent to a widget without the focus would prove nothing, so the test stops here if the
    // focus went elsewhere.
    ASSERT_EQ(QApplication::focusWidget(), keys);
    QTest::keyClick(keys, c.Key);
    // Events still waiting in the queue are handled first; a delayed removal or closing would
    // otherwise go unnoticed by the checks below.
    testing::LetEventsThrough();
    EXPECT_TRUE(m.isVisible());
    ASSERT_EQ(m.Working().pFittingCount(), 2);
    EXPECT_EQ(m.Working().GetFitting(1).PartTypeStr, "GateV");
    EXPECT_EQ(m.Working().GetFitting(2).PartTypeStr, "Elb90");
    m.RevertToOriginalBitBtn->click();
  });
  EXPECT_TRUE(prompt.Asked().empty());
  // The working list is given up with the window, so neither fitting reaches the pipe.
  EXPECT_EQ(pipe.pFittingCount(), 0);
}

// Qt tells the main Return key from the Enter key of the number pad. Both are tried after a
// quantity and after a K value, where a person finishes an entry with them.
INSTANTIATE_TEST_SUITE_P(
    Places, FittingManagerEnterKey,
    ::testing::Values(TEnterCase{"ReturnAfterAQuantity", TEnterPlace::QuantityList, Qt::Key_Return},
                      TEnterCase{"EnterAfterAQuantity", TEnterPlace::QuantityList, Qt::Key_Enter},
                      TEnterCase{"ReturnOnThePosition", TEnterPlace::PositionList, Qt::Key_Return},
                      TEnterCase{"ReturnAfterAKValue", TEnterPlace::KValue, Qt::Key_Return},
                      TEnterCase{"EnterAfterAKValue", TEnterPlace::KValue, Qt::Key_Enter},
                      TEnterCase{"ReturnOnThePipesFittings", TEnterPlace::PipeFittings, Qt::Key_Return},
                      TEnterCase{"ReturnOnTheCatalogue", TEnterPlace::Catalogue, Qt::Key_Return}),
    [](const ::testing::TestParamInfo<TEnterCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace corvane
