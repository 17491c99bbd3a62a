// The fitting manager as the program hands it to the main window.

#include <QTest>

#include "itemdialogs/fitting_manager_form.h"
#include "itemdialogs/pipe_diameter_data_form.h"
#include "mainwindow/commands_controller.h"
#include "panels_fixture.h"
#include "support/network_builder.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

// Adds a real fitting manager to the panels fixture. The window receives its bare pointer through
// ports_, while the fixture keeps ownership, so the manager has to live longer than the window.
class FittingManagerPortTest : public PanelsFormTest {
 protected:
  // The order matters: Start hands ports_ to the new window, so the manager must be in its port
  // before that, while SetMainWindowServices needs Form(), which exists only afterwards.
  void StartWithManager() {
    manager_ = std::make_unique<TFittingManagerForm>(prompt_, UserFolder() / "FittingTables");
    ports_.FittingManagerForm = manager_.get();
    Start();
    manager_->SetMainWindowServices(&Form());
  }
  int OnePipe() {
    TNetworkBuilder build(Net());
    const int pipe = build.Pipe(build.Joint(10000, 6000), build.Joint(12000, 6000));
    SelectPipe(pipe);
    return pipe;
  }
  // Fitting ids run from 1 up to and including the count, so an empty catalogue skips the loop and
  // gives false.
  bool InCatalogue(const TFittingSet& catalogue, const std::string& description) {
    for (int id = 1; id <= catalogue.pFittingCount(); ++id) {
      if (catalogue.GetFitting(id).Description == description) return true;
    }
    return false;
  }
  void TearDown() override {
    // The window goes first because it was given the manager's pointer; only then may the manager
    // be destroyed.
    Stop();
    manager_.reset();
    PanelsFormTest::TearDown();
  }
  std::unique_ptr<TFittingManagerForm> manager_;
  TStubFormMessage formMessage_;
};

TEST_F(FittingManagerPortTest, AFittingSavedIntoTheUserTableIsInTheMainWindowsCatalogueAtOnce) {
  StartWithManager();
  const int pipe = OnePipe();
  // Checked beforehand, so that finding the description at the end proves the dialog put it there.
  EXPECT_FALSE(InCatalogue(Form().FittingsCatalogue(), "Reducer 100 to 50"));
  // RunModal takes the place of the dialog's modal run, and the lambda plays the user inside it.
  manager_->RunModal = [&](QDialog&) {
    TFittingManagerForm& m = *manager_;
    // The calculator opens from within the manager, so its own script must be in place before the
    // button that opens it is clicked.
    m.SuddenContractionForm.RunModal = [](TLossCalculatorForm& f) {
      auto& c = static_cast<TSuddenContractionCalculationForm&>(f);
      c.SuddenContractionLargeDiameterRightEdit->setText("2");
      c.SuddenContractionSmallDiameterRightEdit->setText("1.6");
      f.CreateFittingButton->click();
    };
    m.SuddenContractionBitBtn->click();
    m.DescriptionEdit->setText("Reducer 100 to 50");
    // The question has to be scripted before the click on the save button that raises it.
    prompt_.Expect(kConfirmation, "Add new fitting data to Fitting database.\rProceed with this operation?",
                   TModalResult::mrYes);
    m.SaveNewEntryBitBtn->click();
    m.AddSelectionToPipeBitBtn->click();
    m.CloseWindowBitBtn->click();
  };
  QTest::mouseClick(W().BitBtnPipeFittings, Qt::LeftButton);
  EXPECT_TRUE(InCatalogue(Form().FittingsCatalogue(), "Reducer 100 to 50"));
  ASSERT_EQ(Net().GetPipe(pipe).FittingSet.pFittingCount(), 1);
  EXPECT_EQ(Net().GetPipe(pipe).FittingSet.GetFitting(1).Description, "Reducer 100 to 50");
  EXPECT_TRUE(fs::exists(UserFolder() / "FittingTables" / "Cvw_Fittings.cvfiu"));
}

TEST_F(FittingManagerPortTest, InResultsModeThePipeIsLookedAtAndLeftUnchanged) {
  StartWithManager();
  const int pipe = OnePipe();
  State().ResultsMode = true;
  manager_->RunModal = [&](QDialog& d) {
    // With the close button disabled, the script leaves through d.close() instead; clicking a
    // disabled button would do nothing.
    EXPECT_FALSE(manager_->CloseWindowBitBtn->isEnabled());
    d.close();
  };
  Form().Commands().BitBtnPipeFittingsClick();
  EXPECT_EQ(Net().GetPipe(pipe).FittingSet.pFittingCount(), 0);
}

TEST_F(FittingManagerPortTest, ThePipeManagerGivesThePipeItsSizeAndTheMaterialButtonOpensTheMaterialScreen) {
  // This form is local to the test, so the window that points to it is ended by the Stop at the
  // bottom, before the form goes out of scope.
  TPipeDiameterDataForm pipes(prompt_, formMessage_, UserFolder() / "PipeTables");
  ports_.PipeDiameterDataForm = &pipes;
  Start();
  const int pipe = OnePipe();
  Net().GetPipe(pipe).Material = "Steel";
  Net().GetPipe(pipe).ScheduleClass = "Sch 40";
  pipes.RunModal = [&](QDialog&) {
    // The sizes are in millimetres and agree with each other: 100 plus twice the wall of 5 is 110.
    // They reach the pipe as 0.1 m and 0.11 m.
    pipes.DmPipeInternalDiameterEdit->setText("100");
    pipes.DmPipeWallThicknessEdit->setText("5");
    pipes.DmPipeOutsideDiameterEdit->setText("110");
    pipes.DmPipeInternalRoughnessEdit->setText("0.05");
    pipes.CloseWindowBitBtn->click();
  };
  QTest::mouseClick(W().BitBtnPipeDiameter, Qt::LeftButton);
  EXPECT_NEAR(Net().GetPipe(pipe).InnerDiameter_m, 0.1, 1e-12);
  EXPECT_NEAR(Net().GetPipe(pipe).OuterDiameter_m, 0.11, 1e-12);
  // Starts false, so the test also fails if the material button opens no dialog at all.
  bool materialScreen = false;
  pipes.RunModal = [&](QDialog& d) {
    materialScreen = !pipes.ChoosePipeTypePanel->isHidden();
    d.close();
  };
  QTest::mouseClick(W().BitBtnPipeMaterial, Qt::LeftButton);
  EXPECT_TRUE(materialScreen);
  Stop();
}

}  // namespace
}  // namespace corvane::testing
