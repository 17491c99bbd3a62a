/*
 * Drives the specific gravity dialog through its own fields and buttons and checks the density it
 * shows and the state it hands back. Open runs a test's steps as the modal loop and returns what
 * the dialog wrote into the caller's variables. Checks on fields therefore belong inside the
 * steps, and checks on the outcome after Open. Warnings must be queued in the scripted prompt
 * before the click that raises them.
 */
#include "settings/specific_gravity_form.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "engineering/number_format.h"
#include "support/scripted_prompt.h"
#include "widgets/right_edit.h"

namespace corvane {
namespace {

using testing::TScriptedPrompt;

constexpr const char* kEntryNotValid = "Numeric entry is not valid";

// The density of -1 and the true in Saved are values the dialog has to overwrite: a test that then
// finds 0 and false knows they were written and not just left alone.
struct TOutcome {
  double Temperature_K = 293.15;
  double Pressure_bar_g = 0.0;
  double Density_kgs_m3 = -1.0;
  bool Saved = true;
};

class SpecificGravityForm : public ::testing::Test {
 protected:
  // The name must be that of an existing field, as the result of findChild is dereferenced
  // unchecked.
  TRightEdit& Edit(const char* name) { return *form.findChild<TRightEdit*>(name); }
  void Click(const char* name) { form.findChild<QPushButton*>(name)->click(); }
  // Sends real key presses, so the field's key filter and its reactions to typing take part,
  // unlike with setText.
  void Type(const char* name, const char* text) {
    Edit(name).clear();
    QTest::keyClicks(&Edit(name), text);
  }
  // Opens the dialog and runs `drive` as its modal loop.
  TOutcome Open(bool forLiquid, bool metric, std::function<void()> drive) {
    // Passed by reference field by field and read only after the dialog has closed. The steps in
    // `drive` end with a button that closes it.
    TOutcome outcome;
    form.ModalLoop = [&](QDialog&) { drive(); };
    form.OpenFormSpecificGravity(forLiquid, metric, outcome.Temperature_K, outcome.Pressure_bar_g,
                                 outcome.Density_kgs_m3, outcome.Saved);
    return outcome;
  }

  TScriptedPrompt prompt;
  // Declared after the prompt it is built with, so it is destroyed before it.
  TFormSpecificGravity form{prompt};
};

// Entries and result are texts, so the number of decimals shown is checked as well. The units
// follow `metric`.
struct DensityCase {
  bool metric;
  const char* sg;
  const char* temperature;
  const char* pressure;
  const char* density;
};

class SpecificGravityDensityShown : public SpecificGravityForm, public ::testing::WithParamInterface<DensityCase> {};

TEST_P(SpecificGravityDensityShown, CalculateShowsTheIdealGasDensity) {
  const DensityCase& c = GetParam();
  Open(false, c.metric, [&] {
    Type("RightEditSpecificGravity", c.sg);
    Type("RightEditTemperature", c.temperature);
    Type("RightEditPressure", c.pressure);
    Click("BitBtnCalcDensity");
    EXPECT_EQ(Edit("RightEditDensity").text().toStdString(), c.density);
    Click("RevertToOriginalBitBtn");
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, SpecificGravityDensityShown,
                         ::testing::Values(DensityCase{true, "1", "20", "0", "1.205000"},
                                           DensityCase{true, "1.0", "20", "1.01325", "2.410000"},
                                           DensityCase{false, "0.6", "68", "0", "0.045135"}));

// The state handed in is 293.15 K, which is 20 °C and shows as 68 °F.
TEST_F(SpecificGravityForm, OpensWithTheStateInTheUnitsAndAnEmptyDensity) {
  Open(false, false, [&] {
    EXPECT_EQ(Edit("RightEditTemperature").text().toStdString(), "68.000");
    EXPECT_EQ(Edit("RightEditPressure").text().toStdString(), "0.000000");
    EXPECT_TRUE(Edit("RightEditDensity").text().isEmpty());
    EXPECT_FALSE(Edit("RightEditDensity").isEnabled());
    Click("RevertToOriginalBitBtn");
  });
}

TEST_F(SpecificGravityForm, ALiquidIsRefused) {
  prompt.Expect(TMsgDlgType::mtWarning, "Specific Gravity helper not currently available for liquids.");
  const TOutcome outcome = Open(true, true, [&] {
    // A usable value, so the one warning expected can only be about the liquid.
    Type("RightEditSpecificGravity", "0.9");
    Click("BitBtnCalcDensity");
    EXPECT_TRUE(Edit("RightEditDensity").text().isEmpty());
    Click("RevertToOriginalBitBtn");
  });
  EXPECT_FALSE(outcome.Saved);
}

TEST_F(SpecificGravityForm, CancelHandsBackTheTypedStateUnsaved) {
  const TOutcome outcome = Open(false, true, [&] {
    Type("RightEditSpecificGravity", "1");
    Type("RightEditTemperature", "40");
    Type("RightEditPressure", "2.5");
    Click("RevertToOriginalBitBtn");
  });
  EXPECT_FALSE(outcome.Saved);
  // 40 + 273.15 = 313.15: the state goes back in kelvin even though nothing is saved.
  EXPECT_DOUBLE_EQ(outcome.Temperature_K, 313.15);
  EXPECT_DOUBLE_EQ(outcome.Pressure_bar_g, 2.5);
  // Calculate was not pressed, so the density comes back as 0 in place of the -1 passed in.
  EXPECT_EQ(outcome.Density_kgs_m3, 0.0);
}

TEST_F(SpecificGravityForm, SaveWithoutCalculateHandsBackTheDensity) {
  const TOutcome outcome = Open(false, true, [&] {
    Type("RightEditSpecificGravity", "1");
    Type("RightEditPressure", "1.01325");
    Click("CloseWindowBitBtn");
  });
  EXPECT_TRUE(outcome.Saved);
  // Save works the density out itself: twice 1.205 at the untouched 20 °C, as the typed pressure
  // doubles the absolute one.
  EXPECT_EQ(FormatValue(6, outcome.Density_kgs_m3), "2.410000");
}

TEST_F(SpecificGravityForm, TypingEmptiesTheDensity) {
  Open(false, true, [&] {
    Type("RightEditSpecificGravity", "1");
    Click("BitBtnCalcDensity");
    // Without a density shown first, the empty field below would prove nothing.
    ASSERT_FALSE(Edit("RightEditDensity").text().isEmpty());
    Edit("RightEditPressure").selectAll();
    QTest::keyClicks(&Edit("RightEditPressure"), "1");
    EXPECT_TRUE(Edit("RightEditDensity").text().isEmpty());
    Click("RevertToOriginalBitBtn");
  });
}

TEST_F(SpecificGravityForm, MissingEntriesAreRefusedOnCalculateAndSave) {
  prompt.Expect(TMsgDlgType::mtWarning, "Valid values must be provided for Specific Gravity, Temperature, Pressure.");
  prompt.Expect(TMsgDlgType::mtWarning, "Valid values must be provided for Specific Gravity, Temperature, Pressure.");
  const TOutcome outcome = Open(false, true, [&] {
    Click("BitBtnCalcDensity");
    // The first refusal is for an empty specific gravity, the second for a zero, which counts as
    // missing too.
    Type("RightEditSpecificGravity", "0");
    Click("CloseWindowBitBtn");
    // The refused Save leaves the dialog open, so it still has to be closed here.
    Click("RevertToOriginalBitBtn");
  });
  EXPECT_FALSE(outcome.Saved);
}

// No gas below absolute zero: the temperature entry is refused on Calculate
// and on Save, and nothing is saved.
TEST_F(SpecificGravityForm, BelowAbsoluteZeroIsRefused) {
  prompt.Expect(TMsgDlgType::mtWarning, kEntryNotValid);
  prompt.Expect(TMsgDlgType::mtWarning, kEntryNotValid);
  const TOutcome outcome = Open(false, true, [&] {
    Type("RightEditSpecificGravity", "1");
    // The key filter takes no minus sign: the text is set as a paste would.
    Edit("RightEditTemperature").setText("-280");
    Click("BitBtnCalcDensity");
    EXPECT_TRUE(Edit("RightEditDensity").text().isEmpty());
    Click("CloseWindowBitBtn");
    Click("RevertToOriginalBitBtn");
  });
  EXPECT_FALSE(outcome.Saved);
  EXPECT_EQ(outcome.Density_kgs_m3, 0.0);
}

}  // namespace
}  // namespace corvane
