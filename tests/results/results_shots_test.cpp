// Pictures of the results windows for the screenshot script: the log after a
// solve, after a failed one and after a solution that is not valid, the sheet
// docked at the bottom of the main window (and scrolled), and the edit grid
// over the dimmed main window. Each is rendered offscreen and checked not to
// be blank; with CORVANE_SHOT_DIR set it is saved there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QSet>

#include "results/pipe_data_form.h"
#include "results_fixture.h"
#include "support/text_fit.h"
#include "widgets/form_dimmer.h"
#include "widgets/form_message.h"
#include "widgets/text_grid_table.h"

namespace corvane::testing {
namespace {

int Colours(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height() && colours.size() < 16; y += 5) {
    for (int x = 0; x < image.width() && colours.size() < 16; x += 5) colours.insert(image.pixel(x, y));
  }
  return static_cast<int>(colours.size());
}

void Save(const QImage& image, const char* name) {
  EXPECT_GE(Colours(image), 16) << name;
  const QByteArray folder = qgetenv("CORVANE_SHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(image.save(QString::fromUtf8(folder) + "/" + name));
  }
}

// Every text of the window shows whole as it is shown, and the window fits a
// small screen.
void ExpectTextsWhole(const QWidget& window, const char* name, bool fitsSmallScreen = true) {
  EXPECT_EQ(CheckTextsFit(window).Cut, std::vector<std::string>{}) << name;
  if (fitsSmallScreen) {
    EXPECT_TRUE(WindowFitsWorkArea(window, kSmallWorkArea)) << name;
  }
}

// The main window with a top-level window painted over it where it stands.
QImage Over(QWidget& main, QWidget& window) {
  QImage image = main.grab().toImage();
  QPainter painter(&image);
  painter.drawPixmap(main.mapFromGlobal(window.geometry().topLeft()), window.grab());
  return image;
}

class ResultsShotsTest : public ResultsFormTest {};

TEST_F(ResultsShotsTest, LogSheetAndEditGrid) {
  TFormMessage message;
  TFormDimmer dimmer;
  TPipeDataForm grid(prompt_, dialogs_, desktop_, message, dimmer);
  ports_.PipeDataForm = &grid;
  ports_.FormDimmer = &dimmer;
  ports_.FormMessage = &message;
  StartWithResultsWindows();
  dimmer.SetMainWindow(&Form());
  message.SetMainWindow(&Form());
  grid.SetMainWindowServices(&Form(), &StubPorts().PumpDataForm, &StubPorts().ConfigForm);
  Form().resize(1600, 1000);
  Open(Example("Common_PumpedTankTransfer.cvn"));
  prompt_.AnswerEverything = true;
  log_->ModalLoop = [this](QDialog& dialog) {
    QApplication::processEvents();
    Save(dialog.grab().toImage(), "results-log.png");
    ExpectTextsWhole(dialog, "results-log");
    dialog.findChild<QPushButton*>("BitBtnViewResults")->click();
  };
  QTest::mouseClick(Find<QPushButton>("BitBtnCalculate"), Qt::LeftButton);
  ASSERT_TRUE(sheet_->isVisible());
  sheet_->DockResultsForm(TDockPosition::DockBottom);
  QApplication::processEvents();
  Save(Over(Form(), *sheet_), "results-sheet-docked.png");
  // Docked, the sheet takes its size from the main window.
  ExpectTextsWhole(*sheet_, "results-sheet-docked", false);
  EXPECT_EQ(CheckTableCellsFit(sheet_->Table(), 0, sheet_->LastFixedRow(), {4, 2, 4, 17, true}).Cut,
            std::vector<std::string>{});
  // Scrolled down and to the right: the headings and the names stay.
  auto* table = sheet_->findChild<TTextGridTable*>();
  ASSERT_NE(table, nullptr);
  table->verticalScrollBar()->setValue(1);
  table->horizontalScrollBar()->setValue(4);
  QApplication::processEvents();
  Save(Over(Form(), *sheet_), "results-sheet-scrolled.png");
  ExpectTextsWhole(*sheet_, "results-sheet-scrolled", false);
  table->verticalScrollBar()->setValue(0);
  table->horizontalScrollBar()->setValue(0);

  // The log of a network that was not solved: the summary and the advice.
  log_->ModalLoop = [](QDialog& dialog) {
    QApplication::processEvents();
    Save(dialog.grab().toImage(), "results-log-not-solved.png");
    ExpectTextsWhole(dialog, "results-log-not-solved");
    dialog.close();
  };
  bool showSheet = false;
  bool showPdf = false;
  log_->OpenForm(false, true, 0, 0, showSheet, showPdf);

  // The log of a solution that is not valid, with comments: the longest
  // summary, on two lines.
  log_->ModalLoop = [](QDialog& dialog) {
    QApplication::processEvents();
    Save(dialog.grab().toImage(), "results-log-invalid.png");
    ExpectTextsWhole(dialog, "results-log-invalid");
    dialog.close();
  };
  log_->OpenForm(true, false, 0, 12, showSheet, showPdf);

  // Back to design mode, then the edit grid over the dimmer.
  QTest::mouseClick(Find<QPushButton>("BitBtnCalculate"), Qt::LeftButton);
  grid.ModalLoop = [&](QDialog& dialog) {
    dialog.resize(900, 420);
    dialog.move(Form().geometry().left() + 300, Form().geometry().top() + 300);
    QApplication::processEvents();
    Save(Over(Form(), dialog), "edit-grid.png");
    ExpectTextsWhole(dialog, "edit-grid");
    EXPECT_EQ(CheckTableCellsFit(grid.Table(), 0, 1, {2, 2, 2, 2}).Cut, std::vector<std::string>{});
    dialog.close();
  };
  Action("EditGrid2")->trigger();
  prompt_.AnswerEverything = false;
}

}  // namespace
}  // namespace corvane::testing
