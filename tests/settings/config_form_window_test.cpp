// The configuration dialog in the real main window, as a user reaches it:
// the commands that open it land on their tabs, the pipe tab is refused in
// results mode, and the defaults it saves are what File New starts from.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "config_window_fixture.h"
#include "mainwindow/calculate_controller.h"
#include "mainwindow/commands_controller.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/selection_controller.h"
#include "settings/config_form.h"
#include "settings/core/config_rules.h"

namespace corvane::testing {
namespace {

class ConfigWindowTest : public ConfigWindowFixture {
 protected:
  // The tab the next opening shows; the dialog then answers with Cancel.
  void CancelOnOpening() {
    openedOn_ = -1;
    config_->ModalLoop = [this](QDialog&) {
      openedOn_ = config_->TabControlConfigOptions->currentIndex();
      config_->ButtonCancel->click();
    };
  }

  int openedOn_ = -1;
};

// The dialog opens again where it was when it closed, also where the window
// system leaves the place it records for the hidden dialog a title bar lower
// (as a window manager's frame does), and never off the screen: dragged
// partly off it, it opens again at the screen's edge.
TEST_F(ConfigWindowTest, OpensAgainWhereItWasOnTheScreen) {
  StartWithConfigForm();
  QPoint shownAt;
  QPoint dragTo;
  config_->ModalLoop = [&](QDialog& dialog) {
    shownAt = dialog.pos();
    // Dragged by its title bar.
    if (!dragTo.isNull()) dialog.move(dragTo);
    QTest::mouseClick(config_->ButtonCancel, Qt::LeftButton);
  };
  dragTo = QPoint(60, 100);
  Action("ChangeUnits1")->trigger();
  EXPECT_FALSE(config_->isVisible());
  config_->move(config_->pos() + QPoint(0, 20));
  dragTo = QPoint(500, 600);
  Action("ChangeUnits1")->trigger();
  EXPECT_EQ(shownAt, QPoint(60, 100));
  dragTo = QPoint();
  Action("ChangeUnits1")->trigger();
  const QRect area = config_->screen()->availableGeometry();
  const QSize frame = config_->frameGeometry().size();
  ASSERT_TRUE(area.width() >= frame.width() && area.height() >= frame.height());
  EXPECT_EQ(shownAt, QPoint(area.right() + 1 - frame.width(), area.bottom() + 1 - frame.height()));
}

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

// The atmosphere is shown in the unit of the system's pressures with six
// decimals: shown in psi a and not typed in, it is kept to the bit by OK
// (14.695949 psi a read back is not 1.01325 bar a); typed in, it is taken.
TEST_F(ConfigWindowTest, OkKeepsTheAtmosphereHeldUntilItIsTyped) {
  StartWithConfigForm();
  TConfigOptions& options = State().CurrentNetwork->ConfigOptions;
  ASSERT_EQ(options.Atmosphere_bar_a, 1.01325);
  config_->ModalLoop = [this](QDialog&) {
    config_->RadioButtonImperialUnits->setFocus();
    QTest::keyClick(config_->RadioButtonImperialUnits, Qt::Key_Space);
    EXPECT_EQ(config_->RightEditAtmosphere->text().toStdString(), "14.695949");
    config_->ButtonOK->click();
  };
  Action("ChangeUnits1")->trigger();
  ASSERT_EQ(options.UnitOfAtmosphere, TUnit::unt_Psi_A);
  EXPECT_EQ(options.Atmosphere_bar_a, 1.01325);

  config_->ModalLoop = [this](QDialog&) {
    QLineEdit* atmosphere = config_->RightEditAtmosphere;
    atmosphere->setFocus();
    QTest::keyClick(atmosphere, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(atmosphere, "14.5");
    config_->ButtonOK->click();
  };
  Action("ChangeUnits1")->trigger();
  EXPECT_NEAR(options.Atmosphere_bar_a, 14.5 / 14.5037743897, 1e-12);
}

}  // namespace
}  // namespace corvane::testing
