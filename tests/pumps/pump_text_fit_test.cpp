// Every pump window readable at a glance: in each state its screenshot shows
// it in, every label, button, check box, box title and list item shows its
// whole text, and the window fits a small laptop's work area as well as the
// large screen's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <string>

#include "pump_library_fixture.h"
#include "pumps/pump_popup_form.h"
#include "support/text_fit.h"

namespace corvane::testing {
namespace {

// The walk over `window`, shown and laid out; `state` names what is shown.
void ExpectReadable(QWidget& window, const std::string& state) {
  QApplication::processEvents();
  const TTextFitReport report = CheckTextsFit(window);
  EXPECT_GT(report.Checked, 5) << state;
  EXPECT_TRUE(report.Cut.empty()) << state << ": " << ::testing::PrintToString(report.Cut);
  EXPECT_TRUE(WindowFitsWorkArea(window, kSmallWorkArea))
      << state << ": " << window.width() << " x " << window.height() << " on " << kSmallWorkArea.width() << " x "
      << kSmallWorkArea.height();
  EXPECT_TRUE(WindowFitsWorkArea(window, kLargeWorkArea)) << state;
}

// Every heading and value of a table shows whole in its column, written 2
// pixels in from each side.
void ExpectTableReadable(const QTableWidget& table, const std::string& state) {
  const QFontMetrics metrics(table.font());
  int checked = 0;
  for (int col = 0; col < table.columnCount(); ++col) {
    if (table.isColumnHidden(col)) continue;
    for (int row = 0; row < table.rowCount(); ++row) {
      const QTableWidgetItem* cell = table.item(row, col);
      if (cell == nullptr || cell->text().isEmpty()) continue;
      ++checked;
      EXPECT_LE(metrics.horizontalAdvance(cell->text()) + 4, table.columnWidth(col))
          << state << ": \"" << cell->text().toStdString() << "\" in column " << col;
    }
  }
  EXPECT_GT(checked, 0) << state;
}

TEST_F(PumpFormTest, ThePumpDataDialogIsReadableAsItOpens) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    ExpectReadable(d, "pump data dialog");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, ThePumpDataDialogIsReadableWithTheGraphOptionsOut) {
  StartOn(MakeTenPointPumpShowingItAll());
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnDrawGraph");
    Click("BitBtnGraphOptions");
    ExpectReadable(d, "graph options out");
    Click("ButtonCancel");
    Click("BitBtnCancelPump");
  });
}

// A pump without speeds and impellers to predict from shows the note on
// that over the multipliers.
TEST_F(PumpFormTest, ThePumpDataDialogIsReadableWithTheGraphOptionsOutOnAPumpThatCannotBePredicted) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnDrawGraph");
    Click("BitBtnGraphOptions");
    ASSERT_TRUE(D<QWidget>("GroupBoxNoteSingleCurve")->isVisible());
    ExpectReadable(d, "graph options out on a single curve");
    Click("ButtonCancel");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, ThePumpDataDialogIsReadableWhileThePumpModelIsAdjusted) {
  StartOn(MakeTenPointPumpShowingItAll());
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnDrawGraph");
    Click("BitBtnGraphOptions");
    Click("BitBtnAdjustPumpGraphs");
    ExpectReadable(d, "adjusting the pump model");
    Click("BitBtnDoneAdjustingPump");
    Click("ButtonCancel");
    Click("BitBtnCancelPump");
  });
}

// Beyond the screenshots: the notes, the single points' panel and the
// adjustments beside the enlarged graph.
TEST_F(PumpFormTest, ThePumpDataDialogIsReadableWithTheNotesAndTheSinglePoints) {
  StartOn(MakeTenPointPumpShowingItAll());
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnDrawGraph");
    Click("BitBtnGraphOptions");
    Click("BitBtnNotes");
    ExpectReadable(d, "notes");
    Click("BitBtnCloseNotes");
    Click("BitBtnAdjustPumpGraphs");
    Click("BitBtnUpdateIndividualEfficiencyPoints");
    ExpectReadable(d, "single points");
    Click("BitBtnReturnToGroupAdjustments");
    Click("ButtonGraphOptionsOk");
    Click("BitBtnEnlargeGraph");
    Click("ToolButton5");
    Click("BitBtnAdjustPumpGraphs");
    ExpectReadable(d, "adjusting beside the enlarged graph");
    Click("ButtonGraphOptionsOk");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, ThePumpDataDialogIsReadableInResultsMode) {
  StartOn();
  State().ResultsMode = true;
  OpenFromPipePanel([&](TPumpDataForm& d) {
    ExpectReadable(d, "results mode");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, TheEnlargedGraphIsReadable) {
  StartOn(MakeTenPointPumpShowingItAll());
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Click("BitBtnDrawGraph");
    Click("BitBtnEnlargeGraph");
    ExpectReadable(d, "enlarged graph");
    // The enlarged graph shows whole inside the dialog.
    const QWidget* large = D<QWidget>("ImagePumpCurveLarge");
    EXPECT_TRUE(d.rect().contains(QRect(large->mapTo(&d, QPoint(0, 0)), large->size())))
        << d.width() << " x " << d.height();
    QTest::mouseClick(d.findChild<QAbstractButton*>("BitBtn1"), Qt::LeftButton);
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpLibraryTest, TheLibraryIsReadableBrowsingAndWithASearchResult) {
  StartOn();
  TPump pump = MakeFivePointPump();
  ASSERT_TRUE(PrepareLibrary(pump));
  auto* tree = L<QTreeWidget>("TreeView1");
  tree->expandAll();
  tree->setCurrentItem(Node(*tree, {"Two Pole", "ES 65-160.cvpm"}));
  ExpectReadable(*library_, "library browsing");
  L<QRadioButton>("RadioButtonSearch")->setChecked(true);
  library_->RadioButtonSearchClick();
  for (const auto& [field, text] : {std::pair{"RightEditFlow", "72"}, std::pair{"RightEditHead", "25"},
                                    std::pair{"RightEditSpeedMin", "0"}, std::pair{"RightEditSpeedMax", "3600"}}) {
    TypeInto(*library_, field, text);
  }
  LClick("BitBtnFindPumps");
  ASSERT_GT(library_->ResultsGrid().RowCount(), 2);
  ExpectReadable(*library_, "library with a search result");
  ExpectTableReadable(*L<QTableWidget>("StringGridPumps"), "the search's results");
  // The ticked pumps' list has columns of its own.
  L<QRadioButton>("RadioButtonBrowseFiles")->setChecked(true);
  library_->RadioButtonBrowseFilesClick();
  for (const char* pump : {"ES 65-160.cvpm", "ES 80-200.cvpm"}) Node(*tree, {"Two Pole", pump})->setSelected(true);
  library_->BitBtnAddSelectedPumpsClick();
  ExpectTableReadable(*L<QTableWidget>("StringGridPumps"), "the ticked pumps");
}

TEST_F(PumpLibraryTest, TheSaveDialogIsReadable) {
  StartOn();
  TPump pump = MakeFivePointPump();
  save_->PrepareForm(Form().PumpDatabase(), pump, Pipe(), kPipe, Network());
  save_->show();
  auto* tree = S<QTreeWidget>("TreeView1");
  tree->expandAll();
  tree->setCurrentItem(Node(*tree, {"Sample End Suction"}));
  S<QLineEdit>("EditFilename")->setText("My pump");
  ExpectReadable(*save_, "save dialog");
}

TEST(PumpPopupReadable, ThePopupIsReadable) {
  TScriptedPrompt prompt;
  TPumpPopupForm popup(prompt);
  TPump pump = MakeFivePointPump();
  pump.Speed_rpm = 1600;
  pump.ImpellerDiameter_m = 0.26;
  popup.ModalLoop = [&](QDialog& shown) {
    ExpectReadable(shown, "curve-point pop-up");
    shown.close();
  };
  popup.OpenForm(pump);
}

}  // namespace
}  // namespace corvane::testing
