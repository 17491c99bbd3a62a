// Pictures of the fitting manager and the pipe manager's screens and panels
// for the screenshot script: taken when CORVANE_SHOT_DIR names a folder,
// rendered offscreen.

#include <gtest/gtest.h>

#include <QTest>

#include "itemdialogs/fitting_manager_form.h"
#include "pipe_manager_fixture.h"
#include "support/scripted_prompt.h"
#include "support/stub_dialog_ports.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;

// Each test skips itself when the variable is unset or empty, since both read back as an empty
// string. Otherwise it opens a manager on a temporary copy of the shipped tables, and a callback
// set as the manager's RunModal clicks through to the wanted panel, lets events run and saves a
// grab of the window as a PNG in that folder. A picture that cannot be written fails its test.
QString ShotDir() { return qEnvironmentVariable("CORVANE_SHOT_DIR"); }

TEST(Screenshot, FittingManagerWithItsNewFittingPanel) {
  if (ShotDir().isEmpty()) GTEST_SKIP() << "CORVANE_SHOT_DIR not set";
  testing::TTempFolder folder;
  fs::copy(fs::path(CORVANE_SOURCE_DATA_DIR) / "FittingTables", folder.Path());
  testing::TScriptedPrompt prompt;
  TFittingManagerForm manager(prompt, folder.Path());
  TFittingSet pipe(kPipeFittingSetSize);
  manager.RunModal = [&](QDialog&) {
    manager.SelectCatalogueRow(3);
    manager.AddSelectionToPipeBitBtn->click();
    manager.SelectCatalogueRow(8);
    manager.AddSelectionToPipeBitBtn->click();
    // The calculator has its own RunModal, which must be set before the click below that opens it.
    manager.SuddenContractionForm.RunModal = [](TLossCalculatorForm& f) { f.CreateFittingButton->click(); };
    prompt.AnswerEverything = true;
    manager.SuddenContractionBitBtn->click();
    // Runs the event loop for 50 ms so pending layout and paint events are handled before the
    // grab.
    QTest::qWait(50);
    // A failed save returns from this lambda only, skipping the revert click below.
    ASSERT_TRUE(manager.grab().save(ShotDir() + "/fitting-manager-new-fitting.png"));
    manager.RevertToOriginalBitBtn->click();
  };
  manager.OpenFittingManager(pipe, 12, "Pipe 12", 100, false, TFittingPosition::EntryFitting);
}

// The size screen of a steel pipe with its new-size panel open, in metric
// units.
TEST(Screenshot, PipeManagerNewSizePanel) {
  if (ShotDir().isEmpty()) GTEST_SKIP() << "CORVANE_SHOT_DIR not set";
  testing::TSteelPipeManager pipes;
  ASSERT_TRUE(pipes.Loaded);
  pipes.Open(
      [&](QDialog& d) {
        pipes.Manager->CreateNewEntryBitBtn->click();
        QTest::qWait(50);
        ASSERT_TRUE(pipes.Manager->grab().save(ShotDir() + "/pipe-manager-new-size.png"));
        d.close();
      },
      true, false);
}

TEST(Screenshot, PipeManagerMaterialScreen) {
  if (ShotDir().isEmpty()) GTEST_SKIP() << "CORVANE_SHOT_DIR not set";
  testing::TSteelPipeManager pipes;
  ASSERT_TRUE(pipes.Loaded);
  pipes.Open(
      [&](QDialog& d) {
        QTest::qWait(50);
        ASSERT_TRUE(pipes.Manager->grab().save(ShotDir() + "/pipe-manager-material-screen.png"));
        // Clicked only after the first grab, so one opening gives both pictures.
        pipes.Manager->AddNewMaterialBitBtn->click();
        QTest::qWait(50);
        ASSERT_TRUE(pipes.Manager->grab().save(ShotDir() + "/pipe-manager-new-material.png"));
        d.close();
      },
      true, true);
}

}  // namespace
}  // namespace corvane
