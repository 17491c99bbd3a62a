// The pump data dialog's running speed and preferred operating region take
// what the checks before a solve take: a speed of 0 (typed as "0" or "-0")
// and a pasted region end of more digits than the field's are refused with
// their limits, the field shows the value the pump keeps, and the pump saved
// to the pipe keeps it.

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

// A text typed and the refusals it meets (the kept speed is selected after
// each, so the next key replaces it).
struct TSpeedTyped {
  const char* text;
  int refusals;
};

class PumpSpeedEntry : public PumpFormTest, public ::testing::WithParamInterface<TSpeedTyped> {};

TEST_P(PumpSpeedEntry, RefusesASpeedOfZeroWithItsLimits) {
  StartOn();
  OpenFromPipePanel([&](TPumpDataForm& d) {
    ASSERT_EQ(PumpSpeedRefusal(),
              "The running speed of a pump must be from 1 to 999999 rpm.\r\rThe pump keeps the "
              "speed it had.");
    for (int i = 0; i < GetParam().refusals; ++i) prompt_.Expect(kWarning, PumpSpeedRefusal());
    Type("RightEditPumpSpeed", GetParam().text);
    EXPECT_EQ(d.WorkingPump().Speed_rpm, 1450);
    EXPECT_EQ(d.WorkingPump().BaseDataSpeed_rpm, 1450);
    EXPECT_EQ(FieldText(D<QLineEdit>("RightEditPumpSpeed")), "1450");
    EXPECT_EQ(FieldText(D<QLineEdit>("RightEditPumpSpeedGraph")), "1450");
    Click("BitBtnSavePump");
  });
  EXPECT_EQ(PipePump().Speed_rpm, 1450);
}

INSTANTIATE_TEST_SUITE_P(Typed, PumpSpeedEntry,
                         ::testing::Values(TSpeedTyped{"0", 1}, TSpeedTyped{"-0", 1}, TSpeedTyped{"00", 2}));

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
