#include "itemdialogs/flow_control_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <optional>

#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "item_dialog_fixture.h"
#include "itemdialogs/core/valve_rules.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"
#include "support/stored_text_trial.h"

namespace corvane::testing {
namespace {

// T1 --P1--> J2 --P2--> J3 --P3--> T4, and J3 --P4--> J5 --P5--> E6.
class FlowControlFormTest : public ::testing::Test {
 protected:
  FlowControlFormTest() {
    TNetworkBuilder b(network_);
    const int t1 = b.Tank(0, 0, 1);
    const int j2 = b.Joint(100, 0);
    const int j3 = b.Joint(200, 0);
    const int t4 = b.Tank(300, 0);
    const int j5 = b.Joint(200, 100);
    const int e6 = b.EndPressure(300, 100);
    intoTank_ = b.Pipe(t1, j2, 10, 0.1);  // out of a tank
    middle_ = b.Pipe(j2, j3, 10, 0.05);
    tankEnd_ = b.Pipe(j3, t4, 10, 0.1);  // into a tank
    branch_ = b.Pipe(j3, j5, 10, 0.1);
    last_ = b.Pipe(j5, e6, 10, 0.1);
    network_.ConfigOptions.Atmosphere_bar_a = 1.01325;
    network_.ConfigOptions.UnitOfSurfacePressure = unt_Bar_G;
    network_.GetNode(j3).Elevation_m = 12.5;
    network_.GetNode(j2).Elevation_m = 7;
    network_.GetNode(j5).Elevation_m = 4.25;
  }
  // Opens the dialog on the pipe's valve; what it hands back goes onto the
  // pipe as the main window puts it there.
  bool Open(int pipeId, const std::function<void(QDialog&)>& drive) {
    form_.ModalLoop = drive;
    const std::optional<TControlValveEdit> edit =
        form_.OpenForm(network_, network_.GetPipe(pipeId), pipeId, network_.ConfigOptions, false);
    if (edit) ApplyControlValveEdit(network_.GetPipe(pipeId), *edit);
    return edit.has_value();
  }

  TScriptedPrompt prompt_;
  TFlowControlForm form_{prompt_};
  TNetwork network_;
  int intoTank_ = 0, middle_ = 0, tankEnd_ = 0, branch_ = 0, last_ = 0;
};

TEST_F(FlowControlFormTest, NewValvesLandWhereTheirKindStands) {
  EXPECT_TRUE(Open(middle_, [](QDialog& d) {
    TypeInto(d, "RightEditFlowControl", "0.001");
    Click(d, "ButtonOK");
  }));
  EXPECT_EQ(network_.GetPipe(middle_).FlowControlPositionPercentageAlongPipe, 70);
  EXPECT_EQ(network_.GetPipe(middle_).FlowControlCount, 1);
  EXPECT_TRUE(network_.GetPipe(middle_).FlowControlUseInCalc);
}

// Typed as a person types: the valve's name takes the 20 characters the file
// keeps of it and refuses a character the file cannot hold.
TEST_F(FlowControlFormTest, TheNameHoldsWhatTheFileKeeps) {
  EXPECT_TRUE(Open(middle_, [&](QDialog& d) {
    ExpectStoredTextRule(*Child<QLineEdit>(d, "EditName"), TFlowControl::kNameCapacity, prompt_);
    TypeInto(d, "RightEditFlowControl", "0.001");
    Click(d, "ButtonOK");
  }));
  EXPECT_EQ(network_.GetPipe(middle_).FlowControl.Name, std::string(20, 'x'));
}

TEST_F(FlowControlFormTest, ANewPRVLandsAtTheEnd) {
  EXPECT_TRUE(Open(branch_, [](QDialog& d) {
    Click(d, "RadioButtonPRV");
    EXPECT_EQ(TextOf(d, "RightEditElevation"), "4.250");
    TypeInto(d, "RightEditFlowControl", "2");
    Click(d, "ButtonOK");
  }));
  const TPipe& prv = network_.GetPipe(branch_);
  EXPECT_EQ(prv.FlowControlPositionPercentageAlongPipe, 100);
  EXPECT_EQ(prv.FlowControl.ControlType, TControlType::PRV);
  EXPECT_DOUBLE_EQ(prv.FlowControl.RegulatedPressure_Bar_g, 2);
}

TEST_F(FlowControlFormTest, ANewBPVLandsAtTheStart) {
  EXPECT_TRUE(Open(last_, [](QDialog& d) {
    Click(d, "RadioButtonBPV");
    EXPECT_EQ(TextOf(d, "RightEditElevation"), "4.250");
    TypeInto(d, "RightEditFlowControl", "1.5");
    Click(d, "ButtonOK");
  }));
  EXPECT_EQ(network_.GetPipe(last_).FlowControlPositionPercentageAlongPipe, 3);
}

TEST_F(FlowControlFormTest, PressureValvesNextToATankAreRefusedAndTheValveStaysAnFCV) {
  prompt_.Expect(TMsgDlgType::mtInformation, kPRVNotIntoJoinPointMessage);
  Open(tankEnd_, [&](QDialog& d) {
    Click(d, "RadioButtonPRV");
    EXPECT_TRUE(Child<QRadioButton>(d, "RadioButtonFCV")->isChecked());
    EXPECT_EQ(form_.WorkingValve().ControlType, TControlType::FCV);
    Click(d, "ButtonCancel");
  });
  prompt_.Expect(TMsgDlgType::mtInformation, kBPVNotOutOfJoinPointMessage);
  Open(intoTank_, [&](QDialog& d) {
    Click(d, "RadioButtonBPV");
    EXPECT_TRUE(Child<QRadioButton>(d, "RadioButtonFCV")->isChecked());
    Click(d, "ButtonCancel");
  });
}

TEST_F(FlowControlFormTest, ASetFlowAboveTheVelocityLimitIsWarnedOfOnOK) {
  auto& p = network_.ConfigOptions.CalculationParameters;
  p[LinearTheoryHighLiquidVelocity_ms] = p[NewtonDarcyFromLinearHighLiquidVelocity_ms] =
      p[NewtonDarcyFromDischargeEstHighLiquidVelocity_ms] = 8;
  network_.ConfigOptions.UnitOfVelocity = unt_m_Sec;
  prompt_.ExpectContaining(TMsgDlgType::mtWarning, "High Liquid Flow Velocity (10.186m/sec)");
  EXPECT_TRUE(Open(middle_, [](QDialog& d) {
    Pick(d, "ComboBoxFlowControlUnits", 0);
    TypeInto(d, "RightEditFlowControl", "0.02");
    Click(d, "ButtonOK");
  }));
  EXPECT_EQ(FormatValue(2, network_.GetPipe(middle_).Velocity_ms), "10.19");
  EXPECT_DOUBLE_EQ(network_.GetPipe(middle_).FlowUncompressed_m3s, 0.02);
}

TEST_F(FlowControlFormTest, APressureBelowVacuumIsRaisedToAbsoluteZero) {
  prompt_.Expect(TMsgDlgType::mtInformation, kValvePressureBelowVacuumMessage);
  EXPECT_TRUE(Open(branch_, [](QDialog& d) {
    Click(d, "RadioButtonPRV");
    TypeInto(d, "RightEditFlowControl", "-2");
    EXPECT_EQ(TextOf(d, "RightEditFlowControl"), "-1.01325");
    Click(d, "ButtonOK");
  }));
  EXPECT_DOUBLE_EQ(network_.GetPipe(branch_).FlowControl.RegulatedPressure_Bar_g, -1.01325);
}

TEST_F(FlowControlFormTest, TheDpRangeMustRise) {
  prompt_.Expect(TMsgDlgType::mtInformation, kValveDpRangeInvalidMessage);
  prompt_.Expect(TMsgDlgType::mtInformation, kValveToDpEmptyMessage);
  EXPECT_TRUE(Open(branch_, [](QDialog& d) {
    TypeInto(d, "RightEditFlowControl", "0.001");
    Click(d, "CheckBoxIncludeDpRange");
    TypeInto(d, "RightEditFromDpRange", "5");
    TypeInto(d, "RightEditToDpRange", "3");
    Click(d, "ButtonOK");
    EXPECT_TRUE(d.isVisible());
    TypeInto(d, "RightEditToDpRange", "");
    Click(d, "ButtonOK");
    EXPECT_TRUE(d.isVisible());
    TypeInto(d, "RightEditFromDpRange", "3");
    TypeInto(d, "RightEditToDpRange", "5");
    Click(d, "ButtonOK");
  }));
  const TFlowControl& v = network_.GetPipe(branch_).FlowControl;
  EXPECT_TRUE(v.UseAllowedDpRange);
  EXPECT_DOUBLE_EQ(v.MinAllowedDp_Bar_g, 3);
  EXPECT_DOUBLE_EQ(v.MaxAllowedDp_Bar_g, 5);
}

TEST_F(FlowControlFormTest, CancelPutsTheValveAndItsPositionBack) {
  TPipe& pipe = network_.GetPipe(branch_);
  AddValve(pipe, TControlType::FCV, 70).FlowControl_m3s = 0.01;
  pipe.FlowControl.SetName("V1");
  EXPECT_FALSE(Open(branch_, [](QDialog& d) {
    Click(d, "RadioButtonPRV");
    TypeInto(d, "RightEditFlowControl", "3");
    Click(d, "ButtonCancel");
  }));
  EXPECT_EQ(pipe.FlowControl.ControlType, TControlType::FCV);
  EXPECT_DOUBLE_EQ(pipe.FlowControl.FlowControl_m3s, 0.01);
  EXPECT_EQ(pipe.FlowControl.RegulatedPressure_Bar_g, 0);
  EXPECT_EQ(pipe.FlowControlPositionPercentageAlongPipe, 70);
}

TEST_F(FlowControlFormTest, ARefusedOKOfAPressureValveWritesNoPosition) {
  TPipe& pipe = network_.GetPipe(branch_);
  AddValve(pipe, TControlType::FCV, 70);
  prompt_.Expect(TMsgDlgType::mtInformation, kValvePressureEmptyMessage);
  EXPECT_FALSE(Open(branch_, [](QDialog& d) {
    Click(d, "RadioButtonPRV");
    TypeInto(d, "RightEditFlowControl", "");
    Click(d, "ButtonOK");
    Click(d, "ButtonCancel");
  }));
  EXPECT_EQ(pipe.FlowControlPositionPercentageAlongPipe, 70);
}

TEST_F(FlowControlFormTest, AnExistingPRVOnAPipeIntoATankOpensAsAPRV) {
  TPipe& pipe = network_.GetPipe(tankEnd_);
  AddValve(pipe, TControlType::PRV, 100).RegulatedPressure_Bar_g = 2;
  Open(tankEnd_, [](QDialog& d) {
    EXPECT_TRUE(Child<QRadioButton>(d, "RadioButtonPRV")->isChecked());
    EXPECT_EQ(TextOf(d, "RightEditFlowControl"), "2.0000");
    Click(d, "ButtonCancel");
  });
  EXPECT_EQ(pipe.FlowControl.ControlType, TControlType::PRV);
}

TEST_F(FlowControlFormTest, TheDefaultPipeTakesAPRVAndNoPipeOfTheNetworkChanges) {
  TPipe defaultPipe = MakePipe(10, 0.1);
  TConfigOptions options = network_.ConfigOptions;
  options.DefaultPipe = &defaultPipe;
  form_.ModalLoop = [](QDialog& d) {
    Click(d, "RadioButtonPRV");
    EXPECT_EQ(TextOf(d, "RightEditElevation"), "Automatic");
    TypeInto(d, "RightEditFlowControl", "2.5");
    Click(d, "ButtonOK");
  };
  const std::optional<TControlValveEdit> edit = form_.OpenForm(network_, defaultPipe, -999, options, false);
  ASSERT_TRUE(edit.has_value());
  ApplyControlValveEdit(defaultPipe, *edit);
  EXPECT_EQ(defaultPipe.FlowControl.ControlType, TControlType::PRV);
  EXPECT_DOUBLE_EQ(defaultPipe.FlowControl.RegulatedPressure_Bar_g, 2.5);
  EXPECT_EQ(defaultPipe.FlowControlCount, 1);
  for (int id : {intoTank_, middle_, tankEnd_, branch_, last_}) EXPECT_EQ(network_.GetPipe(id).FlowControlCount, 0);
}

TEST_F(FlowControlFormTest, APipeNextToAnotherValveIsRefusedBeforeTheDialogShows) {
  AddValve(network_.GetPipe(middle_), TControlType::FCV, 70);
  prompt_.Expect(TMsgDlgType::mtInformation, kValveNotAllowedNextToValveMessage);
  bool shown = false;
  EXPECT_FALSE(Open(tankEnd_, [&](QDialog&) { shown = true; }));
  EXPECT_FALSE(shown);
}

TEST_F(FlowControlFormTest, AVolumeSetFlowInAGasZoneBringsTheVolumetricNotice) {
  TNetwork gas;
  BuildGasNetwork(gas);
  form_.ModalLoop = [](QDialog& d) {
    Pick(d, "ComboBoxFlowControlUnits", 2);  // m³/hour
    TypeInto(d, "RightEditFlowControl", "100");
    Click(d, "ButtonOK");
  };
  prompt_.ExpectContaining(TMsgDlgType::mtConfirmation,
                           "The FCV is currently showing in units of volumetric flow (m³/hour) ");
  prompt_.AnswerEverything = true;
  EXPECT_TRUE(form_.OpenForm(gas, gas.GetPipe(2), 2, gas.ConfigOptions, false).has_value());
}

}  // namespace
}  // namespace corvane::testing
