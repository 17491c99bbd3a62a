#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "mainwindow/stub_dialog_ports.h"
#include "pump_form_fixture.h"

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
    for (int i = 0; i < 30; ++i) Click("UpDown6Up");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.EfficiencyIsoPercent, 20);
    EXPECT_EQ(D<QLabel>("LabelIsoPercent")->text().toStdString(), "20%");
    for (int i = 0; i < 30; ++i) Click("UpDown6Down");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.EfficiencyIsoPercent, 1);
    for (int i = 0; i < 90; ++i) Click("UpDownMinFlowLineMaxDiamUp");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.MaxDiamMinFlowPercent, 100);
    for (int i = 0; i < 110; ++i) Click("UpDownMinFlowLineMinDiamDown");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.MinDiamMinFlowPercent, 0);
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, ClearingEfficiencyRemovesLineAndIsoAndTickingRestoresTheCheckedOne) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    OpenOptions(*this, d);
    Click("RadioButtonEfficIso");
    EXPECT_TRUE(d.WorkingPump().PumpGraphOptions.ShowEfficiencyIso);
    EXPECT_FALSE(d.WorkingPump().PumpGraphOptions.ShowEfficiencyLine);
    Click("CheckBoxEffic");
    EXPECT_FALSE(d.WorkingPump().PumpGraphOptions.ShowEfficiencyIso);
    EXPECT_FALSE(d.WorkingPump().PumpGraphOptions.ShowEfficiencyLine);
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
    Click("RadioButtonGridStandard");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.GridLinesStyle, TGraphGridLines::GraphGridStandard);
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, CancelAfterColoursAndSwitchesRestoresThePumpsOptions) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    const TPumpGraphOptions before = d.WorkingPump().PumpGraphOptions;
    OpenOptions(*this, d);
    colours_.Colors.push_back(0x123456);
    colours_.Answers.push_back(true);
    Click("LabelColorDesignCurve");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions.ColorDesignCurve, 0x123456);
    Click("CheckBoxNPSHr");
    Click("CheckBoxEnvelope");
    EXPECT_TRUE(d.WorkingPump().PumpGraphOptions.ShowNPSHr);
    Click("ButtonCancel");
    EXPECT_EQ(d.WorkingPump().PumpGraphOptions, before);
    EXPECT_TRUE(D<QFrame>("PanelGraphOptions")->isHidden());
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, AfterSlidingAsideThePanelComesBackOnTheTwentiethTick) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    OpenOptions(*this, d);
    auto* panel = D<QFrame>("PanelGraphOptions");
    const QPoint home = panel->pos();
    Click("BitBtnGraphOptionsPanelMoveUp");
    EXPECT_EQ(panel->pos().y(), -440);
    EXPECT_EQ(D<QLabel>("LabelGraphOptionsAutoReturn")->text().toStdString(), "Auto Returns in 20 seconds");
    for (int i = 0; i < 19; ++i) d.TimerPumpGraphOptionsMoveTick();
    EXPECT_EQ(panel->pos().y(), -440);
    EXPECT_EQ(D<QLabel>("LabelGraphOptionsAutoReturn")->text().toStdString(), "Auto Returns in 01 seconds");
    d.TimerPumpGraphOptionsMoveTick();
    EXPECT_EQ(panel->pos(), home);
    EXPECT_TRUE(D<QLabel>("LabelGraphOptionsAutoReturn")->isHidden());
    Click("BitBtnCancelPump");
  });
}

}  // namespace
}  // namespace corvane::testing
