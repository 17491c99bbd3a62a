/*
 * Drives the calculators of the component form through its real controls: the Cv, Kv and sprinkler
 * K helpers and the orifice sizing panel. A test prepares a pipe's component with Give, queues the
 * messages it expects in prompt_, and passes Open a function that clicks and types while the
 * dialog is up. Results are read from the fields inside that function, or from the component once
 * Open has returned. The expected messages must be queued before Open, since they are asked for
 * during it.
 */
#include <QLabel>
#include <QTableWidget>

#include "component_form_fixture.h"
#include "engineering/number_format.h"
#include "itemdialogs/core/orifice_rules.h"

namespace corvane::testing {
namespace {

// The flow is Cv * sqrt(loss / relative density), with 1198 / 998 = 1.2004. The prefilled flow at
// 1 psi is 5 / sqrt(1.2004) = 4.5636, so calculating at once gives the old Cv back. With 10 US gpm
// at 4 psi the new value is 10 * sqrt(1.2004 / 4) = 5.4781.
TEST_F(ComponentFormTest, TheCvCalculatorWorksOutAndPrefills) {
  network_.ZoneFluid(1).density_kgs_m3 = 1198;
  TComponentPressure& c = Give(single_, TPressureType::ComponentPressureCv, 30);
  c.Cv = 5;
  EXPECT_TRUE(Open(single_, [&](QDialog& d) {
    Click(d, "BitBtnCalcCv");
    EXPECT_TRUE(Child<QWidget>(d, "PanelHelperCalcCvKvSprinklerK")->isVisible());
    EXPECT_EQ(TextOf(d, "RightEditFlowRate"), "4.5636");
    EXPECT_EQ(TextOf(d, "RightEditLoss"), "1.0000");
    EXPECT_EQ(Child<QComboBox>(d, "ComboBoxFlowRateUnits")->currentText(), "US gpm");
    EXPECT_EQ(Child<QComboBox>(d, "ComboBoxLossUnits")->currentText(), "psi");
    Click(d, "ButtonCalc");
    EXPECT_EQ(TextOf(d, "RightEditCv"), "5.0000");
    EXPECT_FALSE(Child<QWidget>(d, "PanelHelperCalcCvKvSprinklerK")->isVisible());
    // A successful calculation hides the panel, so it has to be opened again for the second one.
    Click(d, "BitBtnCalcCv");
    TypeInto(d, "RightEditFlowRate", "10");
    TypeInto(d, "RightEditLoss", "4");
    Click(d, "ButtonCalc");
    Click(d, "ButtonOK");
  }));
  EXPECT_EQ(FormatValue(4, c.Cv), "5.4781");
}

// Kv is the flow in m³/hour of water at a loss of 1 bar, so 10 m³/hour at 1 bar must give exactly
// 10.
TEST_F(ComponentFormTest, TheKvCalculatorOnWater) {
  Give(single_, TPressureType::ComponentPressureKv, 30);
  Open(single_, [&](QDialog& d) {
    Click(d, "BitBtnCalcKv");
    Pick(d, "ComboBoxFlowRateUnits", 2);  // m³/hour
    TypeInto(d, "RightEditFlowRate", "10");
    Pick(d, "ComboBoxLossUnits", 4);  // bar
    TypeInto(d, "RightEditLoss", "1.0");
    Click(d, "ButtonCalc");
    EXPECT_EQ(TextOf(d, "RightEditKv"), "10.0000");
    Click(d, "ButtonCancel");
  });
}

// The flow is K * sqrt(loss), so at the prefilled loss of 1 the flow equals K, here 80, and
// calculating returns the same K.
TEST_F(ComponentFormTest, TheMetricSprinklerKPrefillsItsOwnFlow) {
  Give(single_, TPressureType::ComponentPressureSprinklerKmetric, 30).SprinklerKmetric = 80;
  Open(single_, [&](QDialog& d) {
    Click(d, "BitBtnCalcSprinklerKmetric");
    EXPECT_EQ(TextOf(d, "RightEditFlowRate"), "80.0000");
    EXPECT_EQ(TextOf(d, "RightEditLoss"), "1.0000");
    Click(d, "ButtonCalc");
    EXPECT_EQ(TextOf(d, "RightEditSprinklerKmetric"), "80.0000");
    Click(d, "ButtonCancel");
  });
}

TEST_F(ComponentFormTest, ALossOfZeroIsResetToOne) {
  Give(single_, TPressureType::ComponentPressureCv, 30).Cv = 5;
  prompt_.Expect(TMsgDlgType::mtInformation, "Pressure Loss is not valid. It will be reset to unity.\r");
  Open(single_, [&](QDialog& d) {
    Click(d, "BitBtnCalcCv");
    TypeInto(d, "RightEditLoss", "0");
    Click(d, "ButtonCalc");
    // The reset only replaces the text and leaves the panel open, so the user can see the new loss
    // and calculate again.
    EXPECT_EQ(TextOf(d, "RightEditLoss"), "1.0");
    EXPECT_TRUE(Child<QWidget>(d, "PanelHelperCalcCvKvSprinklerK")->isVisible());
    Click(d, "ButtonCancel");
  });
}

TEST_F(ComponentFormTest, AGasZoneWarnsAfterTheValueIsWritten) {
  network_.ZoneFluid(1) = NaturalGas();
  Give(single_, TPressureType::ComponentPressureKv, 30);
  std::string fieldWhenWarned;
  // Runs while the warning is being asked, which is the only moment that shows whether the field
  // was written before it.
  prompt_.OnAsk = [&](const std::string&) {
    fieldWhenWarned = form_.findChild<QLineEdit*>("RightEditKv")->text().toStdString();
  };
  prompt_.ExpectContaining(TMsgDlgType::mtWarning, "IMPORTANT NOTE for Kv calculation from Gas data: ");
  Open(single_, [&](QDialog& d) {
    Click(d, "BitBtnCalcKv");
    TypeInto(d, "RightEditFlowRate", "10");
    TypeInto(d, "RightEditLoss", "1");
    Click(d, "ButtonCalc");
    Click(d, "ButtonCancel");
  });
  EXPECT_NE(fieldWhenWarned, "0.0000");
  // The string starts empty and would pass the check above if the hook had never run, so this one
  // is needed too.
  EXPECT_FALSE(fieldWhenWarned.empty());
}

TEST_F(ComponentFormTest, SizingIsRefusedOnTheDefaultPipeAndWithoutOneFollowingPipe) {
  TPipe defaultPipe = MakePipe(10, 0.1);
  defaultPipe.ComponentPressurePositionPercentageAlongPipe = 95;
  defaultPipe.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  prompt_.Expect(TMsgDlgType::mtInformation, kOrificeSizingDefaultPipeMessage);
  form_.ModalLoop = [](QDialog& d) {
    Click(d, "BitBtnCalcOrifice");
    Click(d, "ButtonCancel");
  };
  // The default pipe is not one of the network's pipes, so the form is opened directly, with -999
  // in place of a pipe index, and ModalLoop is set by hand.
  form_.OpenForm(defaultPipe.ComponentPressure.Get(), defaultPipe, -999, network_, false);
  Give(twoOut_, TPressureType::ComponentPressureOrifice, 95);
  prompt_.Expect(TMsgDlgType::mtInformation, kOrificeSizingBoundaryMessage);
  Open(twoOut_, [](QDialog& d) {
    Click(d, "BitBtnCalcOrifice");
    // The refusal comes before the panel is shown, so there is nothing to close but the form.
    EXPECT_FALSE(Child<QWidget>(d, "PanelHelperOrifice")->isVisible());
    Click(d, "ButtonCancel");
  });
}

TEST_F(ComponentFormTest, SizingBelowAbsoluteZeroIsRefused) {
  Give(intoTank_, TPressureType::ComponentPressureOrifice, 95);
  prompt_.Expect(TMsgDlgType::mtWarning, kOrificeSizingBelowAbsoluteZeroMessage);
  prompt_.Expect(TMsgDlgType::mtWarning,
                 "The size of the orifice diameter cannot be calculated for the data values entered.\r");
  Open(intoTank_, [&](QDialog& d) {
    Click(d, "BitBtnCalcOrifice");
    EXPECT_TRUE(Child<QWidget>(d, "PanelHelperOrifice")->isVisible());
    // The form's OK is disabled while the sizing panel is open.
    EXPECT_FALSE(Child<QWidget>(d, "ButtonOK")->isEnabled());
    // An inlet of 1 bar less a loss of 2.5 leaves -1.5 bar gauge, lower than a full vacuum at
    // about -1.013. The later loss of 0 is refused with the second message, as no diameter follows
    // from it.
    TypeInto(d, "RightEditOrificeInletPressure", "1");
    TypeInto(d, "RightEditOrificePressureLoss", "2.5");
    TypeInto(d, "RightEditOrificeHelperFlowRate", "5");
    Click(d, "BitBtnSizeOrifice");
    EXPECT_EQ(Child<QLabel>(d, "LabelOrificeDiameter")->text(), "Orifice Diam = To be Calculated");
    TypeInto(d, "RightEditOrificePressureLoss", "0");
    Click(d, "BitBtnSizeOrifice");
    EXPECT_EQ(Child<QLabel>(d, "LabelOrificeDiameter")->text(), "Orifice Diam = To be Calculated");
    Click(d, "BitBtnSizeCancel");
    Click(d, "ButtonCancel");
  });
  // Only a successful sizing flashes its result, so two refusals must leave no wait on the clock.
  EXPECT_TRUE(clock_.waits.empty());
}

TEST_F(ComponentFormTest, AValidSizingFlashesOnceAndCancelKeepsTheOldDiameter) {
  TComponentPressure& c = Give(single_, TPressureType::ComponentPressureOrifice, 95);
  c.Orifice.D0_m = 0.04;
  std::string sized;
  EXPECT_TRUE(Open(single_, [&](QDialog& d) {
    Click(d, "BitBtnCalcOrifice");
    TypeInto(d, "RightEditOrificeInletPressure", "3");
    TypeInto(d, "RightEditOrificePressureLoss", "0.5");
    TypeInto(d, "RightEditOrificeHelperFlowRate", "5");  // l/s
    Click(d, "BitBtnSizeOrifice");
    sized = Child<QLabel>(d, "LabelOrificeDiameter")->text().toStdString();
    Click(d, "BitBtnSizeCancel");
    // The stored 0.04 m is shown in millimetres. Cancelling the sizing keeps this value in the
    // field, so the form's OK stores the old diameter.
    EXPECT_EQ(TextOf(d, "RightEditOrificeDiam"), "40.0000");
    EXPECT_TRUE(Child<QWidget>(d, "ButtonOK")->isEnabled());
    Click(d, "ButtonOK");
  }));
  // The flash is one wait of 1000, recorded by the test's clock.
  EXPECT_EQ(clock_.waits, std::vector<int>{1000});
  // Finding the text at position 0 means that the label starts with it.
  EXPECT_EQ(sized.rfind("Orifice Diam = ", 0), 0U);
  EXPECT_EQ(sized.find("nan"), std::string::npos);
  EXPECT_NE(sized, "Orifice Diam = To be Calculated");
  EXPECT_DOUBLE_EQ(c.Orifice.D0_m, 0.04);
}

TEST_F(ComponentFormTest, TheSizedDiameterIsTakenWithTheSizingOK) {
  TComponentPressure& c = Give(single_, TPressureType::ComponentPressureOrifice, 95);
  c.Orifice.D0_m = 0.04;
  EXPECT_TRUE(Open(single_, [&](QDialog& d) {
    Click(d, "BitBtnCalcOrifice");
    TypeInto(d, "RightEditOrificeInletPressure", "3");
    TypeInto(d, "RightEditOrificePressureLoss", "0.5");
    TypeInto(d, "RightEditOrificeHelperFlowRate", "5");
    Click(d, "BitBtnSizeOrifice");
    Click(d, "BitBtnOrificeDiamOk");
    Click(d, "ButtonOK");
  }));
  // The sized orifice loses the pressure asked for at the flow.
  TOrifice o = c.Orifice;
  // The check works on a copy, so updating the pipe data does not touch the component under test.
  o.UpdatePipeInfoAndCalculateK0(0.1, 0.05);
  // The typed flow of 5 l/s is turned into a mass flow, 5 * 998 / 1000 = 4.99 kg/s, and the loss
  // must come back as the 0.5 bar typed, within 0.01.
  EXPECT_NEAR(o.calcLoss_Bar(5.0 * 998 / 1000, 998), 0.5, 0.01);
  EXPECT_LT(c.Orifice.D0_m, 0.1);
}

}  // namespace
}  // namespace corvane::testing
