// The pump data dialog's running speed and preferred operating region take
// what the checks before a solve take: no negative speed enters the field, a
// speed and a pasted region end of more digits than the fields' are refused
// with their limits, and a speed of 0 (typed as "0", "-0" or "00", or the
// field emptied) is none given, as Calculate and the pump data sheet read it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "engineering/input_validation.h"
#include "pump_form_fixture.h"
#include "pumps/core/pump_form_rules.h"
#include "support/person_input.h"

namespace corvane::testing {
namespace {

std::string FieldText(QLineEdit* edit) { return edit->text().toStdString(); }

// No speed below 0 can be typed: the field's key filter takes no minus sign
// (a "-" typed is dropped, so "-5" leaves a speed of 5), and a pasted text
// is judged as the same keys typed. A stored negative speed is refused by
// the checks before a solve; the speed's refusal names the field and its
// limits, 0 among them.
TEST_F(PumpFormTest, TakesNoMinusSignIntoTheRunningSpeed) {
  ASSERT_EQ(PumpSpeedRefusal(),
            "The running speed of a pump must be from 1 to 999999 rpm, or 0 where it is not known.\r\rThe pump "
            "keeps the speed it had.");
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Type("RightEditPumpSpeed", "-5");
    EXPECT_EQ(d.WorkingPump().Speed_rpm, 5);
    EXPECT_EQ(FieldText(D<QLineEdit>("RightEditPumpSpeed")), "5");
    auto* speed = D<QLineEdit>("RightEditPumpSpeed");
    QApplication::clipboard()->setText("-1450");
    speed->setFocus();
    speed->selectAll();
    QTest::keyClick(speed, Qt::Key_V, Qt::ControlModifier);
    EXPECT_GE(d.WorkingPump().Speed_rpm, 0);
    Click("BitBtnSavePump");
  });
  EXPECT_GE(PipePump().Speed_rpm, 0);
}

// A speed of 0, typed or left by emptying the field, is none given: the
// pump runs on its base data, whose speed (1450 rpm, or the speed typed
// before) stays that at which its points were taken, as the pump keeps it
// when its base data follow its running data. Leaving the points grid, which
// brings the base data in step, and the save keep it too.
struct TSpeedNotGivenCase {
  const char* name;
  const char* typedFirst;  // "" types nothing first
  const char* typed;       // "" empties the field
  int baseSpeed_rpm;
};

class PumpSpeedNotGiven : public PumpFormTest, public ::testing::WithParamInterface<TSpeedNotGivenCase> {};

TEST_P(PumpSpeedNotGiven, TakesASpeedOf0AsNoneGivenAndKeepsTheBaseSpeed) {
  const TSpeedNotGivenCase& c = GetParam();
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    if (*c.typedFirst != '\0') Type("RightEditPumpSpeed", c.typedFirst);
    Type("RightEditPumpSpeed", c.typed);
    EXPECT_EQ(d.WorkingPump().Speed_rpm, 0);
    EXPECT_EQ(d.WorkingPump().BaseDataSpeed_rpm, c.baseSpeed_rpm);
    EXPECT_TRUE(d.WorkingPump().isRunningOnBaseData());
    // A head typed into point 2, then the grid left for the name field.
    QApplication::setActiveWindow(&d);
    QTableWidget* grid = Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(3, 1)).center());
    grid->setFocus();
    LetEventsThrough();
    TypeKeys("47");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    LetEventsThrough();
    auto* name = D<QLineEdit>("EditPumpName");
    QTest::mouseClick(name, Qt::LeftButton);
    name->setFocus();
    LetEventsThrough();
    ASSERT_DOUBLE_EQ(d.WorkingPump().BaseDataPumpPoints.Points[2].Head_mHd, 47);
    EXPECT_EQ(d.WorkingPump().BaseDataSpeed_rpm, c.baseSpeed_rpm);
    Click("BitBtnSavePump");
  });
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(PipePump().Speed_rpm, 0);
  EXPECT_EQ(PipePump().BaseDataSpeed_rpm, c.baseSpeed_rpm);
}

INSTANTIATE_TEST_SUITE_P(Typed, PumpSpeedNotGiven,
                         ::testing::Values(TSpeedNotGivenCase{"Zero", "", "0", 1450},
                                           TSpeedNotGivenCase{"MinusZero", "", "-0", 1450},
                                           TSpeedNotGivenCase{"TwoZeros", "", "00", 1450},
                                           TSpeedNotGivenCase{"Emptied", "", "", 1450},
                                           TSpeedNotGivenCase{"ZeroAfterASpeed", "1500", "0", 1500},
                                           TSpeedNotGivenCase{"EmptiedAfterASpeed", "1500", "", 1500}),
                         [](const ::testing::TestParamInfo<TSpeedNotGivenCase>& info) { return info.param.name; });

// A pump with a speed range saves without a running speed: a speed not given
// is no speed outside the range, and the base data keep theirs inside it.
TEST_F(PumpFormTest, SavesNoRunningSpeedInsideASpeedRange) {
  StartOn(MakeTenPointPump());
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Type("RightEditPumpSpeed", "");
    EXPECT_EQ(d.WorkingPump().Speed_rpm, 0);
    Click("BitBtnSavePump");
  });
  EXPECT_TRUE(prompt_.AllAnswered());
  EXPECT_EQ(PipePump().Speed_rpm, 0);
  EXPECT_EQ(PipePump().BaseDataSpeed_rpm, 1450);
  EXPECT_EQ(PipePump().PumpSpeedMinRpm, 900);
  EXPECT_EQ(PipePump().PumpSpeedMaxRpm, 1800);
}

// A seventh digit is beyond the field: its key filter refuses it, and the
// speed stays the six digits typed.
TEST_F(PumpFormTest, RefusesARunningSpeedBeyondItsDigits) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    prompt_.Expect(TMsgDlgType::mtInformation, kMaxPreDecimalDigitsReached);
    Type("RightEditPumpSpeed", "1234567");
    EXPECT_EQ(d.WorkingPump().Speed_rpm, 123456);
    EXPECT_EQ(FieldText(D<QLineEdit>("RightEditPumpSpeed")), "123456");
    Click("BitBtnCancelPump");
  });
}

TEST_F(PumpFormTest, TakesARunningSpeedFrom1Rpm) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Type("RightEditPumpSpeed", "1");
    EXPECT_EQ(d.WorkingPump().Speed_rpm, 1);
    Type("RightEditPumpSpeed", "999999");
    EXPECT_EQ(d.WorkingPump().Speed_rpm, 999999);
    Click("BitBtnCancelPump");
  });
}

// Pasted into the field, a region end of four digits: the field's key filter
// refuses it as it refuses the fourth digit typed.
TEST_F(PumpFormTest, RefusesAPastedPreferredRegionEndBeyondItsDigits) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    auto* to = D<QLineEdit>("RightEditPreferredOpRegionToPercent");
    const std::string kept = FieldText(to);
    const int keptPercent = d.WorkingPump().PreferredOpRegionToPercent;
    prompt_.Expect(TMsgDlgType::mtInformation, kMaxPreDecimalDigitsReached);
    QApplication::clipboard()->setText("1000");
    to->setFocus();
    to->selectAll();
    QTest::keyClick(to, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.WorkingPump().PreferredOpRegionToPercent, keptPercent);
    EXPECT_EQ(FieldText(to), kept);
    QApplication::clipboard()->setText("999");
    to->selectAll();
    QTest::keyClick(to, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.WorkingPump().PreferredOpRegionToPercent, 999);
    Click("BitBtnCancelPump");
  });
}

}  // namespace
}  // namespace corvane::testing
