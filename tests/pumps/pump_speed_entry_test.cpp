// The pump data dialog's running speed and preferred operating region take
// what the checks before a solve take: no negative speed enters the field, a
// speed and a pasted region end of more digits than the fields' are refused
// with their limits, and a speed of 0 (typed as "0", "-0" or "00") is none
// given, as Calculate and the pump data sheet read it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "engineering/input_validation.h"
#include "pump_form_fixture.h"
#include "pumps/core/pump_form_rules.h"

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

class PumpSpeedNotGiven : public PumpFormTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PumpSpeedNotGiven, TakesASpeedOf0AsNoneGiven) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    Type("RightEditPumpSpeed", GetParam());
    EXPECT_EQ(d.WorkingPump().Speed_rpm, 0);
    EXPECT_TRUE(d.WorkingPump().isRunningOnBaseData());
    Click("BitBtnSavePump");
  });
  EXPECT_EQ(PipePump().Speed_rpm, 0);
}

INSTANTIATE_TEST_SUITE_P(Typed, PumpSpeedNotGiven, ::testing::Values("0", "-0", "00"));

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
