/*
 * Drives the head-loss calculator dialogs and compares the K value and the ratio or angle they
 * show. A test that opens a dialog puts a function in RunModal that presses the buttons in a
 * user's place, and Open then tells whether a fitting was chosen; the other tests call Calculate
 * or press a button directly. Messages go to a TScriptedPrompt, so an expected message and its
 * answer must be queued before the step that raises it. Results are compared as shown texts, so
 * rounding and the decimal separator are checked too.
 */
#include "itemdialogs/loss_calculator_form.h"

#include <gtest/gtest.h>

#include <QTest>

#include "support/decimal_separator_scope.h"
#include "support/scripted_prompt.h"

namespace corvane {
namespace {

using testing::TScriptedPrompt;

const char* kContractionQuestion =
    "The sudden contraction ratio is greater than normally experienced and this may produce a large head "
    "loss.\r\rDo you wish to continue?";

void Type(QLineEdit& edit, const char* text) { edit.setText(text); }

std::string Label(const QLabel& label) { return label.text().toStdString(); }

// Nothing is typed, so the result comes from the texts the form starts with: 0.5 × (1 − 1/16) × 4⁴
// = 120 for a large diameter four times the small one.
TEST(SuddenContractionForm, FourToOneGivesOneHundredTwentyAndAsksBeforeCreating) {
  TScriptedPrompt prompt;
  TSuddenContractionCalculationForm form(prompt);
  form.RunModal = [&](TLossCalculatorForm& f) {
    f.CalculateButton->click();
    EXPECT_EQ(Label(*f.KValueLabel), "120.00");
    // No must clear the shown K and leave no fitting chosen, and the dialog stays open for another
    // try.
    prompt.Expect(TMsgDlgType::mtConfirmation, kContractionQuestion, TModalResult::mrNo);
    f.CreateFittingButton->click();
    EXPECT_FALSE(f.CreateFittingChosen);
    EXPECT_EQ(Label(*f.KValueLabel), "");
    // The label is empty now and Calculate is not pressed again, yet 120.00 stands there at the
    // end: creating a fitting works out K afresh.
    prompt.Expect(TMsgDlgType::mtConfirmation, kContractionQuestion, TModalResult::mrYes);
    f.CreateFittingButton->click();
  };
  EXPECT_TRUE(form.Open());
  EXPECT_EQ(Label(*form.KValueLabel), "120.00");
}

TEST(SuddenContractionForm, AKInScientificNotationIsRefusedOnCreating) {
  TScriptedPrompt prompt;
  TSuddenContractionCalculationForm form(prompt);
  form.RunModal = [&](TLossCalculatorForm& f) {
    auto& c = static_cast<TSuddenContractionCalculationForm&>(f);
    Type(*c.SuddenContractionLargeDiameterRightEdit, "100");
    Type(*c.SuddenContractionSmallDiameterRightEdit, "1");
    f.CalculateButton->click();
    // K grows with the fourth power of the ratio, so a hundredfold ratio makes it about 50
    // million, and so large a value is shown with an exponent.
    EXPECT_NE(Label(*f.KValueLabel).find('E'), std::string::npos) << Label(*f.KValueLabel);
    prompt.Expect(TMsgDlgType::mtWarning,
                  "The K value is not valid.\r\rThe ratio of contraction values may be too large.");
    // Calculate let the value pass; it is creating a fitting that refuses it and clears the label.
    f.CreateFittingButton->click();
    EXPECT_EQ(Label(*f.KValueLabel), "");
    f.CancelButton->click();
  };
  EXPECT_FALSE(form.Open());
}

TEST(SuddenContractionForm, ALargeDiameterBelowTheSmallOneGivesNoResult) {
  TScriptedPrompt prompt;
  TSuddenContractionCalculationForm form(prompt);
  Type(*form.SuddenContractionLargeDiameterRightEdit, "1");
  Type(*form.SuddenContractionSmallDiameterRightEdit, "2");
  prompt.Expect(TMsgDlgType::mtWarning, "The large diameter value cannot\rbe less than the small diameter");
  form.Calculate();
  EXPECT_FALSE(form.CalculationOk);
  EXPECT_EQ(Label(*form.KValueLabel), "");
}

// (1 − 1/16)² is 0.879, shown as 0.88. The zero typed next is a number but no diameter, so it is
// refused and the earlier result is wiped.
TEST(SuddenEnlargementForm, OneToFourGivesPointEightyEight) {
  TScriptedPrompt prompt;
  TSuddenEnlargementCalculationForm form(prompt);
  form.Calculate();
  EXPECT_EQ(Label(*form.KValueLabel), "0.88");
  Type(*form.SuddenEnlargementSmallDiameterRightEdit, "0");
  prompt.Expect(TMsgDlgType::mtWarning, "Numeric entry is not valid");
  form.Calculate();
  EXPECT_EQ(Label(*form.KValueLabel), "");
}

struct TGradualCase {
  bool contraction;
  const char* large;
  const char* small;
  const char* length;
  const char* angle;
  const char* k;
};

class GradualForm : public ::testing::TestWithParam<TGradualCase> {};

TEST_P(GradualForm, AngleAndK) {
  const TGradualCase& c = GetParam();
  TScriptedPrompt prompt;
  std::unique_ptr<TGradualCalculationForm> form;
  if (c.contraction) {
    form = std::make_unique<TGradualContractionCalculationForm>(prompt);
  } else {
    form = std::make_unique<TGradualEnlargementCalculationForm>(prompt);
  }
  // Called by hand because the dialog is not opened here; the fields that both kinds of form share
  // are used only after it.
  form->PrepareForm();
  Type(*form->LargeDiameterEdit, c.large);
  Type(*form->SmallDiameterEdit, c.small);
  Type(*form->LengthEdit, c.length);
  form->Calculate();
  EXPECT_EQ(form->SecondResultLabel->text(), QString::fromUtf8(c.angle));
  EXPECT_EQ(Label(*form->KValueLabel), c.k);
}

// With diameters 2 and 1 over a length of 1.866 the half angle is atan(0.5 / 1.866) = 15°. The
// contraction then gives 0.8 × sin 15° × 0.75 × 16 = 2.48 and the enlargement 2.6 × sin 15° ×
// 0.75² = 0.38. Equal diameters have no slope, so angle and K are zero and no message comes.
INSTANTIATE_TEST_SUITE_P(Cases, GradualForm,
                         ::testing::Values(TGradualCase{true, "2.00", "1.00", "1.866", "30.0°", "2.48"},
                                           TGradualCase{false, "2.00", "1.00", "1.866", "30.0°", "0.38"},
                                           TGradualCase{true, "1.00", "1.00", "1.866", "0.0°", "0.00"},
                                           TGradualCase{false, "1.00", "1.00", "1.866", "0.0°", "0.00"}));

TEST(GradualForm, TheUpArrowSetsTheLengthForOneDegreeMore) {
  TScriptedPrompt prompt;
  TGradualContractionCalculationForm form(prompt);
  form.PrepareForm();
  form.UpButton->click();
  EXPECT_EQ(form.SecondResultLabel->text(), QString::fromUtf8("31.0°"));
  EXPECT_EQ(form.LengthEdit->text(), "1.803");  // 0.5 / tan 15.5°
}

TEST(GradualForm, AtOneHundredAndEightyDegreesTheLengthBecomesZero) {
  TScriptedPrompt prompt;
  TGradualEnlargementCalculationForm form(prompt);
  form.PrepareForm();
  Type(*form.LengthEdit, "0.001");  // 179.8°
  // One degree more would pass 180°, where no length fits, so the length is set to zero; working
  // out K from that length then brings the message and leaves the K label empty.
  prompt.Expect(TMsgDlgType::mtWarning, "Numeric entry is not valid");
  form.UpButton->click();
  EXPECT_EQ(form.LengthEdit->text(), "0.000");
  EXPECT_EQ(Label(*form.KValueLabel), "");
}

TEST(GradualForm, TheDesignTextsTakeTheDecimalCommaOnTheFirstShowing) {
  // Switched before the form is built, so both the starting texts and the results worked out from
  // them must carry the comma.
  const testing::TDecimalSeparatorScope comma(',');
  TScriptedPrompt prompt;
  TGradualContractionCalculationForm form(prompt);
  form.RunModal = [](TLossCalculatorForm& f) { f.CalculateButton->click(); };
  form.Open();
  auto& g = static_cast<TGradualCalculationForm&>(form);
  EXPECT_EQ(g.LengthEdit->text(), "1,866");
  EXPECT_EQ(g.LargeDiameterEdit->text(), "2,00");
  EXPECT_EQ(g.SecondResultLabel->text(), QString::fromUtf8("30,0°"));
  EXPECT_EQ(Label(*form.KValueLabel), "2,48");
}

struct TBendCase {
  const char* r;
  const char* d;
  bool inch;
  const char* ratio;
  const char* k;
};

class LongBendForm : public ::testing::TestWithParam<TBendCase> {};

TEST_P(LongBendForm, RatioAndK) {
  TScriptedPrompt prompt;
  TLongPipeBendCalculationForm form(prompt);
  Type(*form.LongPipeBendRadiusRightEdit, GetParam().r);
  Type(*form.LongPipeBendDiameterRightEdit, GetParam().d);
  (GetParam().inch ? form.inchLongPipeBendRadioButton : form.mmLongPipeBendRadioButton)->click();
  // No Calculate is called: the click on the unit's button has to bring the result.
  EXPECT_EQ(Label(*form.SecondResultLabel), GetParam().ratio);
  EXPECT_EQ(Label(*form.KValueLabel), GetParam().k);
}

// K depends on the diameter as well as on the ratio: 20 / 5 mm gives 4.00 and 0.44, while 10 /
// 2.36 inch gives 4.24 and a smaller 0.30.
INSTANTIATE_TEST_SUITE_P(Cases, LongBendForm,
                         ::testing::Values(TBendCase{"200.00", "60.00", false, "3.33", "0.27"},
                                           TBendCase{"10", "2.36", true, "4.24", "0.30"},
                                           TBendCase{"12500", "500", false, "25.00", "0.72"},
                                           TBendCase{"20", "5", false, "4.00", "0.44"}));

TEST(LongBendForm, ARatioBelowThreeIsNoLongBend) {
  TScriptedPrompt prompt;
  TLongPipeBendCalculationForm form(prompt);
  Type(*form.LongPipeBendRadiusRightEdit, "100");
  prompt.Expect(TMsgDlgType::mtInformation,
                "The bend radius to pipe diameter ratio is < 3\r\rThis is too small to be classed as a long "
                "bend.\r\rConsider use of a Standard Bend.");
  // Only the create button is pressed, so it must run the ratio check itself, and a refused ratio
  // must not end as a chosen fitting.
  form.RunModal = [](TLossCalculatorForm& f) { f.CreateFittingButton->click(); };
  EXPECT_FALSE(form.Open());
  EXPECT_EQ(Label(*form.KValueLabel), "");
}

// Types the text into the field over what it holds, key by key.
void TypeOver(TRightEdit& edit, const char* text) {
  // Keys pass through the editor's own key handling, which setText skips; the old text is deleted
  // first so that the new one stands alone.
  edit.selectAll();
  QTest::keyClick(&edit, Qt::Key_Delete);
  QTest::keyClicks(&edit, text);
}

// r 0.3 and d 0.1 make 2.9999999999999996, shown as 3.00: a long bend, in
// column 3; r 0.31 gives 3.10, column 3 as well.
TEST(LongBendForm, ARatioOfThreeUpToRoundingIsALongBendAndATenthAboveRoundsDown) {
  TScriptedPrompt prompt;
  TLongPipeBendCalculationForm form(prompt);
  form.show();
  TypeOver(*form.LongPipeBendDiameterRightEdit, "0.1");
  TypeOver(*form.LongPipeBendRadiusRightEdit, "0.3");
  EXPECT_EQ(form.LongPipeBendRadiusRightEdit->text(), "0.3");
  form.CalculateButton->click();
  EXPECT_TRUE(form.CalculationOk);
  EXPECT_EQ(Label(*form.SecondResultLabel), "3.00");
  EXPECT_EQ(Label(*form.KValueLabel), "0.36");  // the 10 mm row below 10 mm, column 3
  TypeOver(*form.LongPipeBendRadiusRightEdit, "0.31");
  form.CalculateButton->click();
  EXPECT_EQ(Label(*form.SecondResultLabel), "3.10");
  EXPECT_EQ(Label(*form.KValueLabel), "0.36");
  TypeOver(*form.LongPipeBendRadiusRightEdit, "0.32");
  form.CalculateButton->click();
  EXPECT_EQ(Label(*form.SecondResultLabel), "3.20");
  // The K that 20 / 5 gives at ratio 4.00 in the cases above: beyond a tenth over 3 the lookup
  // goes up to the next column.
  EXPECT_EQ(Label(*form.KValueLabel), "0.44");
}

// 0.3/3 and 0.4/4 both show r/d 0.10 and take its K.
TEST(PipeEntranceForm, EqualShownRatiosGiveEqualK) {
  TScriptedPrompt prompt;
  TPipeEntranceCalculationForm form(prompt);
  form.show();
  // In binary 0.3 / 3 and 0.15 / 1.5 fall just below 0.1 while 0.4 / 4 does not, so a lookup by
  // the unrounded quotient could give equal shown ratios a different K.
  for (const auto& [r, d] : {std::pair{"0.3", "3"}, std::pair{"0.4", "4"}, std::pair{"0.15", "1.5"}}) {
    SCOPED_TRACE(r);
    TypeOver(*form.PipeRadiusRightEdit, r);
    TypeOver(*form.PipeEntranceDiameterRightEdit, d);
    form.CalculateButton->click();
    EXPECT_EQ(Label(*form.SecondResultLabel), "0.10");
    EXPECT_EQ(Label(*form.KValueLabel), "0.09");
  }
}

struct TEntranceCase {
  const char* r;
  const char* ratio;
  const char* k;
};

class PipeEntranceForm : public ::testing::TestWithParam<TEntranceCase> {};

TEST_P(PipeEntranceForm, RatioAndK) {
  TScriptedPrompt prompt;
  TPipeEntranceCalculationForm form(prompt);
  // Only the radius is typed, against a starting diameter of 4: 0.62 / 4 = 0.155 shows as 0.16 and
  // 0.02 / 4 = 0.005 as 0.01.
  Type(*form.PipeRadiusRightEdit, GetParam().r);
  form.Calculate();
  EXPECT_EQ(Label(*form.SecondResultLabel), GetParam().ratio);
  EXPECT_EQ(Label(*form.KValueLabel), GetParam().k);
}

INSTANTIATE_TEST_SUITE_P(Cases, PipeEntranceForm,
                         ::testing::Values(TEntranceCase{"0.24", "0.06", "0.15"}, TEntranceCase{"0.62", "0.16", "0.04"},
                                           TEntranceCase{"2", "0.50", "0.04"}, TEntranceCase{"0.02", "0.01", "0.45"}));

TEST(LossCalculatorForm, LeavingAFieldWithAnInvalidEntryPutsBackZero) {
  TScriptedPrompt prompt;
  TSuddenEnlargementCalculationForm form(prompt);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The check under test runs when the field loses the focus, and focus changes reach a widget
  // only in an active window.
  form.activateWindow();
  form.SuddenEnlargementSmallDiameterRightEdit->setFocus();
  form.SuddenEnlargementSmallDiameterRightEdit->setText("-");
  prompt.Expect(TMsgDlgType::mtWarning, "Numeric entry is not valid");
  form.SuddenEnlargementLargeDiameterRightEdit->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(form.SuddenEnlargementSmallDiameterRightEdit->text(), "0.00");
}

TEST(LossCalculatorForm, TheSuddenCalculatorsBeepOnAKeyThatIsNoPartOfANumber) {
  TScriptedPrompt prompt;
  TSuddenContractionCalculationForm form(prompt);
  int beeps = 0;
  // The counter stands in for the sound. The refused letter must beep once and leave the text
  // alone; the digit after it must pass without a second beep.
  form.Beep = [&] { ++beeps; };
  TRightEdit& edit = *form.SuddenContractionSmallDiameterRightEdit;
  edit.setText("1");
  edit.setCursorPosition(1);
  QTest::keyClick(&edit, Qt::Key_A, Qt::NoModifier);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(edit.text(), "1");
  QTest::keyClick(&edit, Qt::Key_2, Qt::NoModifier);
  EXPECT_EQ(beeps, 1);
  EXPECT_EQ(edit.text(), "12");
}

}  // namespace
}  // namespace corvane
