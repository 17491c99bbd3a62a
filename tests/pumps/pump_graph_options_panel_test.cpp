// The graph options panel constructed alone with a pump, without the pump
// data dialog or the main window: a recording host stands for the dialog.

#include "pumps/pump_graph_options_panel.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <deque>
#include <vector>

#include "items/pump_test_data.h"
#include "support/scripted_prompt.h"
#include "windowports/dialog_ports.h"

namespace corvane::testing {
namespace {

// The dialog as the panel sees it: the pump, and a record of what the panel
// asked of it.
class TRecordingHost : public IPumpGraphOptionsHost {
 public:
  // Hands out a reference, so what the panel changes lands in Pump itself, where the tests read
  // it.
  TPump& OptionsPump() override { return Pump; }
  double OptionsDensity() const override { return kWaterDensity; }
  // Redraws and predictions are counted apart, so a test can tell a change of display from one
  // that alters the predicted curves.
  void GraphOptionChanged() override { ++Drawn; }
  void GraphPredictionChanged() override { ++Predicted; }
  // Keeps each call in order: {false, true} shows that the commands went off once and then came
  // back on once.
  void SetCommandsEnabled(bool Enabled) override { CommandsEnabled.push_back(Enabled); }
  void ShowAdjustments(bool Show) override {
    Adjustments.push_back(Show);
    // Besides recording the request, the host remembers it, so AdjustmentsShown answers the panel
    // as a dialog that had obeyed would.
    AdjustmentsOn = Show;
  }
  bool AdjustmentsShown() const override { return AdjustmentsOn; }

  TPump Pump = MakeFivePointPump();
  int Drawn = 0;
  int Predicted = 0;
  std::vector<bool> CommandsEnabled;
  std::vector<bool> Adjustments;
  bool AdjustmentsOn = false;
};

// Gives the queued colours in turn. With none left it returns false and leaves Color as it was,
// like a dialog the user cancelled.
class TChosenColour : public IColorDialog {
 public:
  bool Execute(TColor& Color) override {
    if (Answers.empty()) return false;
    Color = Answers.front();
    Answers.pop_front();
    return true;
  }
  std::deque<TColor> Answers;
};

class PumpGraphOptionsPanelTest : public ::testing::Test {
 protected:
  // Finds a control by type and object name. A name that does not match records a failure and
  // gives null without ending the test, which is why Click checks the pointer again.
  template <class T>
  T* P(const char* name) {
    T* found = panel_.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Qt ignores clicks on a disabled control, so a disabled button is made a failure here. The
  // assertions leave only this helper; the calling test goes on.
  void Click(const char* name) {
    auto* button = P<QAbstractButton>(name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  // Opened as the dialog opens it: the options kept for Cancel, the
  // controls filled, then shown.
  void Open(bool ResultsMode = false, bool LargeGraphShown = false) {
    panel_.KeepOptionsOf(host_.Pump);
    panel_.UpdateGraphOptionsFromPump();
    panel_.SetMemoMultiplierStrings();
    panel_.Open(ResultsMode, LargeGraphShown);
  }
  std::string Text(const char* label) { return P<QLabel>(label)->text().toStdString(); }

  TRecordingHost host_;
  TScriptedPrompt prompt_;
  TChosenColour colours_;
  // Declared last because it is built from the three members above: they exist before the panel
  // does and are destroyed after it.
  TPumpGraphOptionsPanel panel_{host_, prompt_, &colours_};
};

TEST_F(PumpGraphOptionsPanelTest, FillingShowsThePumpsOptionsAndDrawsNothing) {
  TPumpGraphOptions& o = host_.Pump.PumpGraphOptions;
  o.ShowNPSHr = true;
  o.ShowEnvelope = false;
  o.GridLinesStyle = TGraphGridLines::GraphGridFine;
  // The iso curves without the line must tick CheckBoxEffic and pick RadioButtonEfficIso, as
  // checked below.
  o.ShowEfficiencyIso = true;
  o.ShowEfficiencyLine = false;
  o.EfficiencyIsoPercent = 7;
  o.MinDiamMinFlowPercent = 35;
  o.SystemCurveHeadStart_mHd = 12;
  // A copy to compare with after filling. Setting a check box can fire the same signals as a
  // user's click, so equal options and no redraw show that filling writes nothing back.
  const TPumpGraphOptions before = o;
  panel_.UpdateGraphOptionsFromPump();
  EXPECT_EQ(host_.Drawn, 0);
  EXPECT_EQ(host_.Pump.PumpGraphOptions, before);
  EXPECT_TRUE(P<QCheckBox>("CheckBoxNPSHr")->isChecked());
  EXPECT_FALSE(P<QCheckBox>("CheckBoxEnvelope")->isChecked());
  EXPECT_TRUE(P<QCheckBox>("CheckBoxGridLines")->isChecked());
  EXPECT_TRUE(P<QRadioButton>("RadioButtonGridFine")->isChecked());
  EXPECT_TRUE(P<QCheckBox>("CheckBoxEffic")->isChecked());
  EXPECT_TRUE(P<QRadioButton>("RadioButtonEfficIso")->isChecked());
  EXPECT_EQ(Text("LabelIsoPercent"), "7%");
  EXPECT_EQ(Text("LabelMinDiamMinFlowPercent"), "35%");
  EXPECT_EQ(P<QLineEdit>("RightEditSystemCurveStartHead")->text().toStdString(), "12.00");
  EXPECT_EQ(Text("LabelStartHeadUnit"), "m.hd");
}

TEST_F(PumpGraphOptionsPanelTest, ASwitchAColourAndATypedStaticHeadGoIntoThePumpAndDrawTheGraph) {
  Open();
  // The starting value is read and not assumed, so the test holds whichever way the switch is set
  // at first.
  const bool npshr = host_.Pump.PumpGraphOptions.ShowNPSHr;
  Click("CheckBoxNPSHr");
  EXPECT_NE(host_.Pump.PumpGraphOptions.ShowNPSHr, npshr);
  EXPECT_EQ(host_.Drawn, 1);
  // Queued before the click, since the colour is asked for during it; an empty queue would count
  // as a cancelled choice.
  colours_.Answers.push_back(0x123456);
  Click("LabelColorDesignCurve");
  EXPECT_EQ(host_.Pump.PumpGraphOptions.ColorDesignCurve, 0x123456);
  EXPECT_EQ(host_.Drawn, 2);
  auto* head = P<QLineEdit>("RightEditSystemCurveStartHead");
  head->setFocus();
  // Selecting everything and deleting it empties the field, so 8.5 replaces the old number instead
  // of being added to it.
  head->selectAll();
  QTest::keyClick(head, Qt::Key_Backspace);
  QTest::keyClicks(head, "8.5");
  EXPECT_DOUBLE_EQ(host_.Pump.PumpGraphOptions.SystemCurveHeadStart_mHd, 8.5);
  // The minimum-flow percentages change what the predicted curves use.
  Click("UpDownMinFlowLineMaxDiamUp");
  // One click moves the percentage by one, here from 20 to 21.
  EXPECT_EQ(host_.Pump.PumpGraphOptions.MaxDiamMinFlowPercent, 21);
  EXPECT_EQ(Text("LabelMaxDiamMinFlowPercent"), "21%");
  EXPECT_EQ(host_.Predicted, 1);
}

TEST_F(PumpGraphOptionsPanelTest, CancelRestoresTheKeptOptionsAndMultipliersAndSaveKeepsTheNewOnes) {
  // Set before Open, which keeps the multipliers along with the options; 0.1 is therefore the
  // value Cancel must bring back.
  host_.Pump.FlowHeadCurveMaxImpellerMultipliers[1] = 0.1;
  Open();
  const TPumpGraphOptions before = host_.Pump.PumpGraphOptions;
  Click("CheckBoxEnvelope");
  Click("UpDown6Up");
  // Changed directly in the pump, past the panel's own controls, so Cancel has to restore it from
  // the kept copy.
  host_.Pump.FlowHeadCurveMaxImpellerMultipliers[1] = 0.3;
  Click("ButtonCancel");
  EXPECT_TRUE(panel_.isHidden());
  EXPECT_EQ(host_.Pump.PumpGraphOptions, before);
  EXPECT_DOUBLE_EQ(host_.Pump.FlowHeadCurveMaxImpellerMultipliers[1], 0.1);
  EXPECT_EQ(P<QCheckBox>("CheckBoxEnvelope")->isChecked(), before.ShowEnvelope);
  // One prediction is asked for in the whole sequence up to here, and the adjustments are told to
  // close once.
  EXPECT_EQ(host_.Predicted, 1);
  EXPECT_EQ(host_.Adjustments, std::vector<bool>{false});

  Open();
  Click("CheckBoxEnvelope");
  // Read after the switch has already caused its redraw, so the one further redraw expected below
  // belongs to the OK button.
  const int drawn = host_.Drawn;
  Click("ButtonGraphOptionsOk");
  EXPECT_TRUE(panel_.isHidden());
  EXPECT_NE(host_.Pump.PumpGraphOptions.ShowEnvelope, before.ShowEnvelope);
  EXPECT_EQ(host_.Drawn, drawn + 1);
}

TEST_F(PumpGraphOptionsPanelTest, ThePanelSlidesAwayWithTheDialogsCommandsOffAndComesBackOnTheTwentiethSecond) {
  Open();
  EXPECT_EQ(panel_.pos(), QPoint(24, 44));
  Click("BitBtnGraphOptionsPanelMoveUp");
  EXPECT_EQ(host_.CommandsEnabled, std::vector<bool>{false});
  EXPECT_FALSE(P<QPushButton>("ButtonGraphOptionsOk")->isEnabled());
  int steps = 0;
  // The limit of 200 steps ends the loop if the slide never stops, and the count below then fails.
  while (panel_.GraphOptionsSliding() && steps < 200) {
    panel_.TimerGraphOptionsSlideTick();
    ++steps;
  }
  // The way from 44 to -440 is 484 pixels. At 10 a step, 48 steps reach -436 and the 49th goes the
  // last 4 to -440.
  EXPECT_EQ(steps, 49);
  EXPECT_EQ(panel_.pos(), QPoint(24, -440));
  EXPECT_EQ(Text("LabelGraphOptionsAutoReturn"), "Auto Returns in 20 seconds");
  // Twenty ticks stand for twenty seconds, called by hand so that the test does not wait. The last
  // one starts the slide home but does not finish it.
  for (int i = 0; i < 20; ++i) panel_.TimerPumpGraphOptionsMoveTick();
  EXPECT_TRUE(panel_.GraphOptionsSliding());
  while (panel_.GraphOptionsSliding()) panel_.TimerGraphOptionsSlideTick();
  EXPECT_EQ(panel_.pos(), QPoint(24, 44));
  // The single true after the false shows that the commands come back on once, by the time the
  // panel is home.
  EXPECT_EQ(host_.CommandsEnabled, (std::vector<bool>{false, true}));
  EXPECT_TRUE(P<QPushButton>("ButtonGraphOptionsOk")->isEnabled());
  EXPECT_TRUE(P<QLabel>("LabelGraphOptionsAutoReturn")->isHidden());
}

TEST_F(PumpGraphOptionsPanelTest, OverTheEnlargedGraphThePanelSitsHigherAndDoesNotSlide) {
  // The second argument says that the enlarged graph is shown. It gives the panel another place
  // than its usual (24, 44) and hides the button that starts the slide.
  Open(false, true);
  EXPECT_EQ(panel_.pos(), QPoint(4, 54));
  EXPECT_TRUE(P<QPushButton>("BitBtnGraphOptionsPanelMoveUp")->isHidden());
}

TEST_F(PumpGraphOptionsPanelTest, AdjustPumpModelAsksForTheAdjustmentsAndTheNotesKeepWhichButtonShows) {
  // With a speed range the pump can be predicted, so the single-curve note stays hidden; the
  // results-mode test below leaves the range out and sees the note.
  host_.Pump.PumpSpeedMinRpm = 1000;
  host_.Pump.PumpSpeedMaxRpm = 1500;
  Open();
  EXPECT_TRUE(P<QGroupBox>("GroupBoxNoteSingleCurve")->isHidden());
  Click("BitBtnAdjustPumpGraphs");
  EXPECT_EQ(host_.Adjustments, std::vector<bool>{true});
  EXPECT_TRUE(P<QPushButton>("BitBtnAdjustPumpGraphs")->isHidden());
  EXPECT_FALSE(P<QPushButton>("BitBtnDoneAdjustingPump")->isHidden());
  Click("BitBtnNotes");
  EXPECT_FALSE(P<QGroupBox>("GroupBoxNotes")->isHidden());
  EXPECT_EQ(P<QPlainTextEdit>("MemoMaxImpellerMultipliers")->height(), 132);
  Click("BitBtnCloseNotes");
  // Closing the notes must bring back the button that fits the state the host still reports, which
  // is adjusting, and not the one shown when the panel was first opened.
  EXPECT_FALSE(P<QPushButton>("BitBtnDoneAdjustingPump")->isHidden());
  Click("BitBtnDoneAdjustingPump");
  // The notes add no entry between the two, so opening and closing them asks nothing of the
  // adjustments.
  EXPECT_EQ(host_.Adjustments, (std::vector<bool>{true, false}));
  EXPECT_FALSE(P<QPushButton>("BitBtnAdjustPumpGraphs")->isHidden());
}

TEST_F(PumpGraphOptionsPanelTest, InResultsModeOnlyTheDisplayOptionsWork) {
  Open(true);
  for (const char* name : {"BitBtnAdjustPumpGraphs", "BitBtnNotes", "GroupBoxCurveMultipliers",
                           "UpDownMinFlowLineMaxDiamUp", "UpDownMinFlowLineMinDiamDown"}) {
    // Looked up as QWidget because the list mixes buttons with a group box, and the enabled state
    // belongs to their common base.
    EXPECT_FALSE(P<QWidget>(name)->isEnabled()) << name;
  }
  Click("CheckBoxPower");
  EXPECT_EQ(host_.Drawn, 1);
  // A pump without a speed range cannot be predicted: the note says so.
  EXPECT_FALSE(P<QGroupBox>("GroupBoxNoteSingleCurve")->isHidden());
}

}  // namespace
}  // namespace corvane::testing
