// The configuration dialog in the real main window, as a user reaches it:
// the commands that open it land on their tabs, the pipe tab is refused in
// results mode, and the defaults it saves are what File New starts from.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "form_fixture.h"
#include "mainwindow/calculate_controller.h"
#include "mainwindow/commands_controller.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/selection_controller.h"
#include "settings/config_form.h"
#include "settings/core/config_rules.h"

namespace corvane::testing {
namespace {

class ConfigWindowTest : public FormTest {
 protected:
  void StartWithConfigForm() {
    TConfigFormPorts ports;
    ports.Prompt = &prompt_;
    ports.Desktop = &desktop_;
    ports.ColorDialog = &colours_;
    config_ = std::make_unique<TConfigForm>(ports);
    ports_.ConfigForm = config_.get();
    Start();
    config_->SetMainWindowServices(&Form(), Form().Context().Ports);
  }
  void TearDown() override {
    FormTest::TearDown();
    config_.reset();
  }
  // The tab the next opening shows; the dialog then answers with Cancel.
  void CancelOnOpening() {
    openedOn_ = -1;
    config_->ModalLoop = [this](QDialog&) {
      openedOn_ = config_->TabControlConfigOptions->currentIndex();
      config_->ButtonCancel->click();
    };
  }

  TStubColorDialog colours_;
  std::unique_ptr<TConfigForm> config_;
  int openedOn_ = -1;
};

TEST_F(ConfigWindowTest, TheCommandsOpenTheirTabs) {
  StartWithConfigForm();
  CancelOnOpening();
  Action("ChangeUnits1")->trigger();
  EXPECT_EQ(openedOn_, 1);
  CancelOnOpening();
  Action("ConfigureLabelling1")->trigger();
  EXPECT_EQ(openedOn_, 0);
  CancelOnOpening();
  Form().Calculate().ToolButtonCalculationsClick();
  EXPECT_EQ(openedOn_, 5);
  // Adjust Pipes on a selection: the pipe tab, the selection ticked.
  dialogs_.Answers.push_back(SmallSystem("small.cvn").string());
  Action("Open1")->trigger();
  TNetwork& network = *State().CurrentNetwork;
  network.GetPipe(network.GetNextPipeId(0)).Selected = true;
  State().CurrentNetworkStates.SelectionStatus = 1;
  openedOn_ = -1;
  bool ticked = false;
  config_->ModalLoop = [this, &ticked](QDialog&) {
    openedOn_ = config_->TabControlConfigOptions->currentIndex();
    ticked = config_->CheckListPipes->count() == 1 && config_->CheckListPipes->item(0)->checkState() == Qt::Checked;
    config_->ButtonOK->click();
  };
  Form().Selection().ToolButtonAdjustPipesClick();
  EXPECT_EQ(openedOn_, 2);
  EXPECT_TRUE(ticked);
}

// The options chosen on the calculations tab and kept by OK are an edit of
// the system: the tab counts as changed; Cancel changes nothing.
TEST_F(ConfigWindowTest, OkOnTheCalculationsTabMarksTheTabChanged) {
  StartWithConfigForm();
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
  const TMethodOfSolution before = State().CurrentNetwork->ConfigOptions.MethodOfSolution;
  auto chooseNextMethod = [this](QPushButton* closing) {
    config_->ModalLoop = [this, closing](QDialog&) {
      QComboBox* methods = config_->ComboBoxMethodOfSolution;
      methods->setFocus();
      QTest::keyClick(methods, Qt::Key_Down);
      closing->click();
    };
  };
  chooseNextMethod(config_->ButtonCancel);
  Form().Calculate().ToolButtonCalculationsClick();
  EXPECT_EQ(State().CurrentNetwork->ConfigOptions.MethodOfSolution, before);
  EXPECT_FALSE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
  chooseNextMethod(config_->ButtonOK);
  Form().Calculate().ToolButtonCalculationsClick();
  EXPECT_NE(State().CurrentNetwork->ConfigOptions.MethodOfSolution, before);
  EXPECT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
}

TEST_F(ConfigWindowTest, TheDefaultPipeIsRefusedInResultsModeWithoutADialog) {
  StartWithConfigForm();
  CancelOnOpening();
  State().ResultsMode = true;
  prompt_.Expect(kInformation, kDefaultPipeResultsModeMessage);
  config_->PrepareForm(TConfigTabs::ConfigDefaults, State().CurrentNetwork->ConfigOptions, *State().CurrentNetwork,
                       State().PumpDatabase, true);
  EXPECT_FALSE(config_->isVisible());
  EXPECT_EQ(openedOn_, -1);
  State().ResultsMode = false;
}

TEST_F(ConfigWindowTest, SavedDefaultsAreWhatFileNewStartsFrom) {
  StartWithConfigForm();
  config_->ModalLoop = [this](QDialog&) {
    auto* length = config_->findChild<QLineEdit*>("RightEditPipeLength");
    length->setText("33");
    emit length->textEdited("33");
    config_->ButtonSaveAsDefaults->click();
    config_->ButtonCancel->click();
  };
  prompt_.Expect(kConfirmation, SaveDefaultsConfirmation(), TModalResult::mrOk);
  Action("ChangeDefaultPipeData1")->trigger();
  EXPECT_TRUE(std::filesystem::exists(TNetwork::DefaultConfigOptionsFileName()));
  // Cancel: the shown system keeps its own default pipe.
  EXPECT_NE(State().CurrentNetwork->ConfigOptions.DefaultPipe->Length_m, 33.0);

  prompt_.Expect(kConfirmation, kNewGridOnNewTabQuestion, TModalResult::mrNo);
  prompt_.Expect(kConfirmation, kIsometricGridQuestion, TModalResult::mrNo);
  Action("New1")->trigger();
  EXPECT_DOUBLE_EQ(State().CurrentNetwork->ConfigOptions.DefaultPipe->Length_m, 33.0);
}

}  // namespace
}  // namespace corvane::testing
