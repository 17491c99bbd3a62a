// The configuration, image and printing dialogs in the real main window:
// what each of their actions draws, and whether the tab counts as changed
// after it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engineering/image_codec.h"
#include "engineering/picture.h"
#include "form_fixture.h"
#include "mainwindow/calculate_controller.h"
#include "mainwindow/commands_controller.h"
#include "mainwindow/outputs_controller.h"
#include "recording_services.h"
#include "settings/config_form.h"
#include "settings/image_edit_form.h"
#include "settings/printing_form.h"
#include "support/person_input.h"

namespace corvane::testing {
namespace {

// Hands the image dialog one fixed time and returns from Wait at once, so no step depends on the
// hour it runs at or spends time waiting.
class TQuietClock : public IClock {
 public:
  TLocalDateTime Now() const override { return TLocalDateTime{2026, 3, 4, 14, 5, 9, 0}; }
  void Wait(int) const override {}
};

// Each test puts its actions into a dialog's ModalLoop, which runs while the dialog is open, and
// wraps those to be measured in Step. The results collect in steps_ and reported_ and are compared
// once the dialog has closed.
class SettingsRedrawsTest : public FormTest {
 protected:
  // The order matters. The dialogs are built first, because their pointers must be in ports_
  // before Start; the recording services are built from Form(), so they can only follow Start. All
  // three dialogs then share one recorder, and their reports land in the same Changes list.
  void StartWithDialogs() {
    TConfigFormPorts ports;
    ports.Prompt = &prompt_;
    ports.Desktop = &desktop_;
    ports.ColorDialog = &colours_;
    config_ = std::make_unique<TConfigForm>(ports);
    printing_ = std::make_unique<TPrintingForm>(prompt_);
    image_ = std::make_unique<TFormImageEdit>(prompt_, clock_);
    ports_.ConfigForm = config_.get();
    ports_.PrintingForm = printing_.get();
    ports_.FormImageEdit = image_.get();
    Start();
    services_ = std::make_unique<TRecordingServices>(Form());
    config_->SetMainWindowServices(services_.get(), Form().Context().Ports);
    printing_->SetMainWindowServices(services_.get());
    image_->SetMainWindowServices(services_.get());
  }
  // The base is torn down first, while the dialogs whose raw pointers went into ports_ still
  // exist. services_ goes last, because each dialog was given a raw pointer to it.
  void TearDown() override {
    FormTest::TearDown();
    image_.reset();
    printing_.reset();
    config_.reset();
    services_.reset();
  }
  TNetwork& Network() { return *State().CurrentNetwork; }
  // The flag stays set once an edit has set it, so a test that wants to see a later action set it
  // again clears it first.
  bool Changed() { return State().CurrentNetworkStates.SystemUpdatedSinceLoad; }
  // The action's redraws, and what the dialog reported of it.
  void Step(const char* action, const std::function<void()>& act) {
    // Marks where this action's reports begin, as Changes keeps growing over the whole test. With
    // 2 entries before and 3 after, the step is given a list holding just the third.
    const std::size_t before = services_->Changes.size();
    steps_.push_back(ActionRedraws(action, act));
    // A list is added even when nothing was reported, so the entry at an index here belongs to the
    // step at the same index in steps_.
    reported_.emplace_back(services_->Changes.begin() + static_cast<std::ptrdiff_t>(before), services_->Changes.end());
  }
  // A system of three pipes in a row, loaded as a file is.
  void OpenThreePipes() {
    // Queued before the trigger, because the Open action takes its file name from the scripted
    // dialogs while it runs.
    dialogs_.Answers.push_back(Example("Common_PumpedTankTransfer.cvn").string());
    Action("Open1")->trigger();
    // A fresh load has to leave the flag clear, or a true seen later could not be put down to the
    // action under test. A failure here ends this helper only; the calling test goes on.
    ASSERT_FALSE(Changed());
  }
  // Clicks the middle of the tab with a mouse event, as a person would. The index counts from 0:
  // the tests use 2 for the page with the pipe list and 3 for the one with the node list.
  void ClickConfigTab(int index) {
    QTabBar* bar = config_->TabControlConfigOptions->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }
  // The row must exist, as item() gives null past the end of the list. Changing the state makes
  // the list signal it, which is what sets the dialog to work.
  static void Tick(QListWidget* list, int row) { list->item(row)->setCheckState(Qt::Checked); }

  // The stub and the clock are declared ahead of the dialogs that are handed them, so they are
  // destroyed after them.
  TStubColorDialog colours_;
  TQuietClock clock_;
  std::unique_ptr<TConfigForm> config_;
  std::unique_ptr<TPrintingForm> printing_;
  std::unique_ptr<TFormImageEdit> image_;
  std::unique_ptr<TRecordingServices> services_;
  // One entry for each measured action, in the order run: its name, two redraw counts and whether
  // the tab counted as changed after it.
  std::vector<TActionRedraws> steps_;
  // Filled by Step alone. A test that calls ActionRedraws directly adds to steps_ without adding
  // here, so the two match by index only where every action went through Step.
  std::vector<std::vector<TChange>> reported_;
};

TEST_F(SettingsRedrawsTest, TheConfigurationsTicksAndCopiesDrawOnceEach) {
  StartWithDialogs();
  OpenThreePipes();
  // Must be set before the dialog is opened, since the body runs inside the opening call.
  config_->ModalLoop = [this](QDialog&) {
    Step("pipe ticked", [this] { Tick(config_->CheckListPipes, 0); });
    // The message appears during the click, so its expectation has to be waiting before the step
    // starts.
    prompt_.Expect(kInformation, "The Pipe Length values have been copied to the selected pipes.");
    Step("length copied", [this] { config_->findChild<QPushButton*>("BitBtnCopyLength")->click(); });
    Step("nodes tab", [this] { ClickConfigTab(3); });
    Step("node ticked", [this] { Tick(config_->CheckListNodes, 0); });
    // The ticks leave items selected on the drawing.
    prompt_.ExpectContaining(kConfirmation, "Leave items selected and return to individual item selection mode.",
                             TModalResult::mrNo);
    config_->ButtonOK->click();
  };
  // Returns only after the loop above has run and OK has closed the dialog, so steps_ and
  // reported_ are complete from here on.
  Form().Commands().ChangeDefaultPipeData1Click();
  // The copy is an edit: the tab counts as changed from it on.
  const std::vector<TActionRedraws> expected = {
      {"pipe ticked", 1, 1, false},
      {"length copied", 1, 1, true},
      {"nodes tab", 0, 0, true},
      {"node ticked", 1, 1, true},
  };
  EXPECT_EQ(steps_, expected);
  // The ticks and the copy go through the document, which announces them:
  // the dialog reports nothing of its own.
  EXPECT_EQ(reported_, std::vector<std::vector<TChange>>(4));
  EXPECT_TRUE(Changed());
  EXPECT_TRUE(prompt_.AllAnswered());
}

// Opened on its calculations tab, the dialog's copies on the pipe tab are
// edits all the same: the tab counts as changed.
TEST_F(SettingsRedrawsTest, ACopyMadeAfterOpeningOnTheCalculationsMarksTheTabChanged) {
  StartWithDialogs();
  OpenThreePipes();
  config_->ModalLoop = [this](QDialog&) {
    // The dialog did not open on the pipe page, so that page is brought up before its list and
    // copy button are used.
    ClickConfigTab(2);
    Tick(config_->CheckListPipes, 0);
    prompt_.Expect(kInformation, "The Pipe Length values have been copied to the selected pipes.");
    config_->findChild<QPushButton*>("BitBtnCopyLength")->click();
    prompt_.ExpectContaining(kConfirmation, "Leave items selected and return to individual item selection mode.",
                             TModalResult::mrNo);
    config_->ButtonOK->click();
  };
  Form().Calculate().ToolButtonCalculationsClick();
  EXPECT_TRUE(Changed());
  EXPECT_TRUE(prompt_.AllAnswered());
}

// The node tab's copies are edits when they change a node; one that changes
// none (a demand on a tank) only draws the drawing again.
TEST_F(SettingsRedrawsTest, TheNodeCopiesMarkTheTabOnlyWhenANodeChanged) {
  StartWithDialogs();
  OpenThreePipes();
  constexpr int tankRow = 0;
  config_->ModalLoop = [&](QDialog&) {
    ClickConfigTab(3);
    // Guards the premise of the demand step: the ticked row has to be a tank. A failure leaves the
    // loop's body at once, without the steps below.
    ASSERT_TRUE(config_->CheckListNodes->item(tankRow)->text().contains("Tank"));
    Step("tank ticked", [this] { Tick(config_->CheckListNodes, 0); });
    // Gives the copy a real value to hand on, so that the refusal comes from the node being a tank
    // and not from an empty entry.
    config_->findChild<QLineEdit*>("RightEditDemandIn")->setText("5");
    prompt_.ExpectContaining(kInformation, "has NOT been copied to the selected nodes.");
    // Has to come before the elevation copy. The flag would stay true after that one, and the
    // false expected here could no longer be seen.
    Step("demand on the tank", [this] { config_->findChild<QPushButton*>("BitBtnCopyDemandIn")->click(); });
    prompt_.ExpectContaining(kInformation, "");
    Step("elevation copied", [this] { config_->findChild<QPushButton*>("BitBtnCopyNodeElevation")->click(); });
    prompt_.ExpectContaining(kConfirmation, "Leave items selected and return to individual item selection mode.",
                             TModalResult::mrNo);
    config_->ButtonOK->click();
  };
  Form().Commands().ChangeDefaultPipeData1Click();
  const std::vector<TActionRedraws> expected = {
      {"tank ticked", 1, 1, false},
      {"demand on the tank", 1, 1, false},
      {"elevation copied", 1, 1, true},
  };
  EXPECT_EQ(steps_, expected);
  EXPECT_TRUE(Changed());
  EXPECT_TRUE(prompt_.AllAnswered());
}

// Closing and opening pipes are edits, also a closing that closed nothing.
TEST_F(SettingsRedrawsTest, ClosingAndOpeningPipesMarkTheTab) {
  StartWithDialogs();
  OpenThreePipes();
  config_->ModalLoop = [&](QDialog&) {
    Tick(config_->CheckListPipes, 0);
    // Ticking is not what is tested here, so the flag is cleared after it. The same is done before
    // each later step; otherwise the first true would carry through all three.
    State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
    prompt_.ExpectContaining(kInformation, "");
    Step("closed", [this] { config_->findChild<QPushButton*>("BitBtnClosePipes")->click(); });
    // A closed pipe is looked for in the last row, with "Closed: " before its name, and no longer
    // in row 0 where it was ticked.
    const int last = config_->CheckListPipes->count() - 1;
    ASSERT_TRUE(config_->CheckListPipes->item(last)->text().startsWith("Closed: "));
    // The tick has to survive the move, because the next two steps act on the same pipe without
    // ticking it again.
    EXPECT_EQ(config_->CheckListPipes->item(last)->checkState(), Qt::Checked);
    State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
    // The one selected pipe is closed already, so the message says that nothing was closed, yet
    // the step is still expected to draw and to set the flag.
    prompt_.ExpectContaining(kInformation, "None of the selected pipes have been set to 'closed'.");
    Step("closed again", [this] { config_->findChild<QPushButton*>("BitBtnClosePipes")->click(); });
    config_->ButtonCopyLogCancel->click();
    State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
    prompt_.ExpectContaining(kInformation, "");
    Step("opened", [this] { config_->findChild<QPushButton*>("BitBtnOpenPipes")->click(); });
    prompt_.ExpectContaining(kConfirmation, "Leave items selected and return to individual item selection mode.",
                             TModalResult::mrNo);
    config_->ButtonOK->click();
  };
  Form().Commands().ChangeDefaultPipeData1Click();
  const std::vector<TActionRedraws> expected = {
      {"closed", 1, 1, true},
      {"closed again", 1, 1, true},
      {"opened", 1, 1, true},
  };
  EXPECT_EQ(steps_, expected);
  // Back to zero: the opening step undid the closing, besides marking the tab.
  EXPECT_EQ(Network().pNodeLinksClosedPipeCount(), 0);
  EXPECT_TRUE(prompt_.AllAnswered());
}

// OK writes the options (the demands' master units and the equivalent flows
// following them), and the tab counts as changed; Cancel writes nothing.
TEST_F(SettingsRedrawsTest, OkWritesTheOptionsAsAnEditAndCancelNothing) {
  StartWithDialogs();
  OpenThreePipes();
  // Kept so that the checks compare with the option as loaded, whichever way it was set.
  const bool before = Network().ConfigOptions.ShowNodeName;
  QAbstractButton* names = nullptr;
  // Finds the button through the option it is bound to, not through its object name. It stays null
  // when no pair holds ShowNodeName, which is checked before the loops use it.
  for (const auto& [button, member] : config_->LabelControls)
    if (member == &TConfigOptions::ShowNodeName) names = button;
  ASSERT_NE(names, nullptr);
  config_->ModalLoop = [&](QDialog&) {
    names->click();
    config_->ButtonCancel->click();
  };
  // ActionRedraws is called directly here, because the action measured is the whole dialog from
  // opening to closing and not a click inside it.
  steps_.push_back(ActionRedraws("cancelled", [this] { Form().Commands().ConfigureLabelling1Click(); }));
  EXPECT_EQ(Network().ConfigOptions.ShowNodeName, before);
  // The second opening has to start from the stored option again. Had the cancelled click lingered
  // in the button, this click would flip it back and OK would write the old value.
  config_->ModalLoop = [&](QDialog&) {
    names->click();
    config_->ButtonOK->click();
  };
  steps_.push_back(ActionRedraws("ok", [this] { Form().Commands().ConfigureLabelling1Click(); }));
  EXPECT_EQ(Network().ConfigOptions.ShowNodeName, !before);
  // Cancelling still draws once; only the flag tells the two ways of closing apart.
  const std::vector<TActionRedraws> expected = {{"cancelled", 1, 1, false}, {"ok", 1, 1, true}};
  EXPECT_EQ(steps_, expected);
}

TEST_F(SettingsRedrawsTest, EachChangeOfAnImageDrawsOnceAndMarksTheTab) {
  StartWithDialogs();
  OpenThreePipes();
  // The images are counted from 1: entry 1 is the first, matching the count of 1 set below and the
  // index passed to OpenForm.
  TBackgroundImage& image = Network().BackgroundImages[1];
  TRgbImage pixels;
  pixels.Width = 40;
  pixels.Height = 30;
  // Three bytes for each pixel, 40 × 30 × 3 = 3600 in all, each 90, which makes an even grey.
  pixels.Pixels.assign(40 * 30 * 3, 90);
  ASSERT_TRUE(PictureFromBytes(EncodeBitmap(pixels), image.Bitmap));
  image.ImageType = TBackgroundImageEnum::BackgroundImageBitmap;
  image.BitmapAdjusted = image.Bitmap;
  // Ten times the 40 × 30 pixels, so the picture keeps its 4:3 shape.
  image.ImageStretchWidth = 400;
  image.ImageStretchHeight = 300;
  // Starts away from the 40 set in the first step, since a slider set to the value it already
  // holds signals no change.
  image.ImageOpacity = 100;
  image.DisplayLayer = 2;
  Network().BackgroundImagesCount = 1;
  // The move tool opens the dialog from the image's edit mark.
  Action("ToolButtonDragNode")->trigger();
  // Cleared at the end of the preparations, so the true expected after the first step comes from
  // the opacity change.
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
  image_->ModalLoop = [this](QDialog& dialog) {
    Step("opacity", [&] { dialog.findChild<QSlider*>("TrackBarImageOpacity")->setValue(40); });
    Step("grey scale", [&] { dialog.findChild<QCheckBox*>("CheckBoxGreyScale")->click(); });
    Step("hidden", [&] { dialog.findChild<QCheckBox*>("CheckBoxHideImage")->click(); });
    Step("layer", [&] { dialog.findChild<QComboBox*>("ComboBoxDisplayLayer")->setCurrentIndex(0); });
    Step("width typed", [&] {
      QLineEdit* width = dialog.findChild<QLineEdit*>("RightEditScaledSizeX");
      // End only moves the cursor behind the last digit; Backspace is the one edit. The two keys
      // together are therefore expected to draw once.
      QTest::keyClick(width, Qt::Key_End);
      QTest::keyClick(width, Qt::Key_Backspace);
    });
    prompt_.ExpectContaining(kConfirmation, "", TModalResult::mrYes);
    // Comes last, because it removes the image that the other steps work on.
    Step("deleted", [&] { dialog.findChild<QPushButton*>("ButtonDeleteImage")->click(); });
  };
  int index = 1;
  image_->OpenForm(index, Network(), State().CurrentNetworkStates);
  const std::vector<TActionRedraws> expected = {
      {"opacity", 1, 1, true}, {"grey scale", 1, 1, true},  {"hidden", 1, 1, true},
      {"layer", 1, 1, true},   {"width typed", 1, 1, true}, {"deleted", 1, 1, true},
  };
  EXPECT_EQ(steps_, expected);
  // Each change goes through the document, which announces it: the dialog
  // reports nothing of its own.
  EXPECT_EQ(reported_, std::vector<std::vector<TChange>>(6));
  EXPECT_EQ(Network().BackgroundImagesCount, 0);
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(SettingsRedrawsTest, PrintingDrawsTheScreenAgainOnceAndChangesNothing) {
  StartWithDialogs();
  OpenThreePipes();
  QPrinter& printer = Form().Outputs().Printer();
  // Printing goes to a PDF file in the test's work folder, so no printer is needed. Both settings
  // must be in place before the Print action runs.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString((Work() / "printed.pdf").string()));
  printing_->ModalLoop = [this](QDialog& dialog) {
    dialog.findChild<QLineEdit*>("RightEditPagesWide")->setText("1");
    dialog.findChild<QLineEdit*>("RightEditPagesHigh")->setText("1");
    Step("printed", [&] { dialog.findChild<QPushButton*>("ButtonPrint")->click(); });
  };
  Action("Print1")->trigger();
  // The second count is 2 here, where the steps of the other dialogs have 1, and the flag stays
  // false because printing edits nothing.
  const std::vector<TActionRedraws> expected = {{"printed", 1, 2, false}};
  EXPECT_EQ(steps_, expected);
  // The picture printed was drawn without the grid: the view is drawn again.
  EXPECT_EQ(reported_, std::vector<std::vector<TChange>>{{TChange::View}});
}

}  // namespace
}  // namespace corvane::testing
