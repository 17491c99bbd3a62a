/*
 * Works the graph options panel inside the pump data dialog: the limits of its steps, its
 * efficiency and grid choices, Cancel, and its slide out of the way and back. Each test opens the
 * panel over the dialog and clicks controls by object name; the choices are read back from the
 * dialog's working pump. The panel's two timers are ticked by hand, one moving it a step and the
 * other counting the seconds until it returns, so no test waits on the clock. SlideTops records
 * the path taken and StepsTo works out the path expected.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <vector>

#include "pump_form_fixture.h"
#include "support/stub_dialog_ports.h"

namespace corvane::testing {
namespace {

void OpenOptions(PumpFormTest& t, TPumpDataForm& d) {
  (void)t;
  d.GraphOptions1Click();
}

TEST_F(PumpFormTest, TheIsoStepStopsAt1And20AndTheMinimumFlowPercentagesAt0And100) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    OpenOptions(*this, d);
    // The range from 1 to 20 is 19 steps wide, so 30 clicks reach the end from any start and the
    // rest press against the limit.
    for (int i = 0; i < 30; ++i) Click("UpDown6Up");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.EfficiencyIsoPercent, 20);
    EXPECT_EQ(D<QLabel>("LabelIsoPercent")->text().toStdString(), "20%");
    for (int i = 0; i < 30; ++i) Click("UpDown6Down");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.EfficiencyIsoPercent, 1);
    for (int i = 0; i < 90; ++i) Click("UpDownMinFlowLineMaxDiamUp");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.MaxDiamMinFlowPercent, 100);
    // A hundred steps cross the whole range, so 110 clicks reach 0 from wherever the percentage
    // stands and then try to go below it.
    for (int i = 0; i < 110; ++i) Click("UpDownMinFlowLineMinDiamDown");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.MinDiamMinFlowPercent, 0);
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, ClearingEfficiencyRemovesLineAndIsoAndTickingRestoresTheCheckedOne) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    OpenOptions(*this, d);
    // The iso curves and the line exclude each other, so choosing one must turn the other off in
    // the pump.
    Click("RadioButtonEfficIso");
    EXPECT_TRUE(d.WorkingPump().PumpGraphOptions.ShowEfficiencyIso);
    EXPECT_FALSE(d.WorkingPump().PumpGraphOptions.ShowEfficiencyLine);
    Click("CheckBoxEffic");
    EXPECT_FALSE(d.WorkingPump().PumpGraphOptions.ShowEfficiencyIso);
    EXPECT_FALSE(d.WorkingPump().PumpGraphOptions.ShowEfficiencyLine);
    // The radio button stays on the iso curves while the box is cleared, and ticking the box again
    // reads the choice from it.
    Click("CheckBoxEffic");
    EXPECT_TRUE(d.WorkingPump().PumpGraphOptions.ShowEfficiencyIso);
    EXPECT_FALSE(d.WorkingPump().PumpGraphOptions.ShowEfficiencyLine);
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, StandardWithGridLinesClearedDrawsTheStandardGrid) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    OpenOptions(*this, d);
    Click("RadioButtonGridFine");
    Click("CheckBoxGridLines");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.GridLinesStyle, TGraphGridLines::GraphGridNone);
    // Choosing a grid style turns the grid back on by itself, without CheckBoxGridLines being
    // ticked first.
    Click("RadioButtonGridStandard");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.GridLinesStyle, TGraphGridLines::GraphGridStandard);
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, CancelAfterColoursAndSwitchesRestoresThePumpsOptions) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    // A copy and not a reference, taken before the panel opens, so the changes below cannot reach
    // it.
    const TPumpGraphOptions before = d.WorkingPump().PumpGraphOptions;
    OpenOptions(*this, d);
    colours_.Colors.push_back(0x123456);
    // The stub needs an accepting answer as well as a colour, and both must be queued before the
    // click that asks for them.
    colours_.Answers.push_back(true);
    Click("LabelColorDesignCurve");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.ColorDesignCurve, 0x123456);
    Click("CheckBoxNPSHr");
    Click("CheckBoxEnvelope");
    EXPECT_TRUE(d.WorkingPump().PumpGraphOptions.ShowNPSHr);
    Click("ButtonCancel");
    // Compares the options as a whole, which covers the colour and both switches at once.
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions, before);
    EXPECT_TRUE(D<QFrame>("PanelGraphOptions")->isHidden());
    Click("BitBtnCancelPump");
  });
}

// Steps the panel's slide until it stops, giving its Top after each step.
std::vector<int> SlideTops(TPumpDataForm& d, const QFrame* panel, int homeLeft) {
  std::vector<int> tops;
  // The bound of 200 keeps a slide that never ends from hanging the test; the list is then longer
  // than expected and the comparison fails.
  while (d.OptionsPanel().GraphOptionsSliding() && tops.size() < 200) {
    d.OptionsPanel().TimerGraphOptionsSlideTick();
    // Checked at each step and not only at the end, so a sideways movement during the slide is
    // caught as well.
    EXPECT_EQ(panel->x(), homeLeft);
    tops.push_back(panel->y());
  }
  return tops;
}

// The Tops from `from` by `step` while short of `to` (the last step
// overshooting it), then `to`.
std::vector<int> StepsTo(int from, int step, int to) {
  std::vector<int> tops;
  // The direction of the comparison follows the sign of the step. From 44 by -10 to -440 it gives
  // 34, 24 and so on to -436; the next would be -446, so the loop ends and -440 is added. A step
  // landing exactly on `to` is left to the line below, so it appears once.
  for (int top = from + step; step < 0 ? top > to : top < to; top += step) tops.push_back(top);
  tops.push_back(to);
  return tops;
}

TEST_F(PumpFormTest, AfterSlidingAsideThePanelComesBackOnTheTwentiethTick) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    OpenOptions(*this, d);
    auto* panel = D<QFrame>("PanelGraphOptions");
    const QPoint home = panel->pos();
    ASSERT_EQ(home.y(), 44);
    Click("BitBtnGraphOptionsPanelMoveUp");
    // The dialog's commands are off while the panel moves; it moves up 10
    // pixels a step to -440.
    EXPECT_FALSE(D<QWidget>("ToolBarPump")->isEnabled());
    EXPECT_FALSE(D<QWidget>("GroupBoxPumpData")->isEnabled());
    // The countdown is not shown while the panel moves; its text is checked after the slide has
    // ended.
    EXPECT_TRUE(D<QLabel>("LabelGraphOptionsAutoReturn")->isHidden());
    const std::vector<int> up = SlideTops(d, panel, home.x());
    EXPECT_EQ(up, StepsTo(44, -10, -440));
    EXPECT_EQ(up.size(), 49u);
    // The 48th step: 44 - 480 = -436, which leaves only 4 pixels for the last one.
    EXPECT_EQ(up[47], -436);
    EXPECT_EQ(D<QLabel>("LabelGraphOptionsAutoReturn")->text().toStdString(), "Auto Returns in 20 seconds");
    EXPECT_FALSE(D<QPushButton>("BitBtnGraphOptionsPanelMoveDown")->isHidden());
    // Nineteen ticks take the label from 20 to 01 and must not move the panel.
    for (int i = 0; i < 19; ++i) d.OptionsPanel().TimerPumpGraphOptionsMoveTick();
    EXPECT_EQ(panel->pos().y(), -440);
    EXPECT_FALSE(d.OptionsPanel().GraphOptionsSliding());
    EXPECT_EQ(D<QLabel>("LabelGraphOptionsAutoReturn")->text().toStdString(), "Auto Returns in 01 seconds");
    // This tick only starts the slide. The panel is still at -440 until the slide's own timer
    // ticks.
    d.OptionsPanel().TimerPumpGraphOptionsMoveTick();
    // The twentieth second: back down 20 pixels a step, then home.
    EXPECT_TRUE(d.OptionsPanel().GraphOptionsSliding());
    EXPECT_EQ(panel->pos().y(), -440);
    const std::vector<int> down = SlideTops(d, panel, home.x());
    EXPECT_EQ(down, StepsTo(-440, 20, 44));
    EXPECT_EQ(down.size(), 25u);
    // The 24th step: -440 + 480 = 40. Another full step would pass 44, so the 25th stops at home.
    EXPECT_EQ(down[23], 40);
    EXPECT_EQ(panel->pos(), home);
    EXPECT_TRUE(D<QLabel>("LabelGraphOptionsAutoReturn")->isHidden());
    EXPECT_TRUE(D<QWidget>("ToolBarPump")->isEnabled());
    EXPECT_TRUE(D<QWidget>("GroupBoxPumpData")->isEnabled());
    EXPECT_FALSE(D<QPushButton>("ButtonGraphOptionsOk")->isHidden());
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, ReturnToOptionsSlidesThePanelHomeBeforeTheTwentiethSecond) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    OpenOptions(*this, d);
    auto* panel = D<QFrame>("PanelGraphOptions");
    const QPoint home = panel->pos();
    Click("BitBtnGraphOptionsPanelMoveUp");
    SlideTops(d, panel, home.x());
    // Three seconds are far short of twenty, so the return that follows comes from the button and
    // not from the countdown.
    for (int i = 0; i < 3; ++i) d.OptionsPanel().TimerPumpGraphOptionsMoveTick();
    Click("BitBtnGraphOptionsPanelMoveDown");
    // The button brings the panel back by the same 20-pixel steps as the automatic return.
    EXPECT_EQ(SlideTops(d, panel, home.x()), StepsTo(-440, 20, home.y()));
    EXPECT_EQ(panel->pos(), home);
    EXPECT_TRUE(D<QPushButton>("BitBtnGraphOptionsPanelMoveDown")->isHidden());
    EXPECT_FALSE(D<QPushButton>("BitBtnGraphOptionsPanelMoveUp")->isHidden());
    Click("ButtonGraphOptionsOk");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, ClosingTheDialogWhileThePanelSlidesBringsItHome) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    d.GraphOptions1Click();
    Click("BitBtnGraphOptionsPanelMoveUp");
    // Five steps of 10 from 44 leave the panel at -6, well short of -440, so the dialog closes in
    // the middle of the slide.
    for (int i = 0; i < 5; ++i) d.OptionsPanel().TimerGraphOptionsSlideTick();
    EXPECT_EQ(D<QFrame>("PanelGraphOptions")->y(), -6);
    d.BitBtnCancelPumpClick();
  });
  // Read after OpenFromPipePanel has returned, when the dialog is closed. Its panel must be home
  // and its commands on again, or the next opening would start from a half-finished slide.
  EXPECT_FALSE(Dialog().OptionsPanel().GraphOptionsSliding());
  EXPECT_EQ(D<QFrame>("PanelGraphOptions")->pos(), QPoint(24, 44));
  EXPECT_TRUE(D<QWidget>("ToolBarPump")->isEnabled());
}

}  // namespace
}  // namespace corvane::testing
