#include "itemdialogs/demands_form.h"

#include <gtest/gtest.h>

#include <optional>

#include "engineering/number_format.h"
#include "item_dialog_fixture.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {
namespace {

class DemandsFormTest : public ::testing::Test {
 protected:
  DemandsFormTest() {
    options_.Atmosphere_bar_a = 1.01325;
    options_.UnitOfFlow = unt_L_sec;
    options_.UnitOfMassFlow = unt_kg_sec;
    options_.UnitOfGasFlow = unt_SCMH;
    water_.density_kgs_m3 = 1000;
    node_.NodeType = TNodeType::Joint;
  }
  // Opens the dialog on the node; `drive` acts on the shown dialog. The
  // demands handed back go onto the node as the main window puts them there.
  bool Open(const TFluid& fluid, const std::function<void(QDialog&)>& drive, bool focusInFlow = true) {
    form_.SetDemandsFormFocusInFlow(focusInFlow);
    form_.ModalLoop = drive;
    const std::optional<TDemandsEdit> edit = form_.OpenForm(node_, 7, options_, fluid, false);
    if (edit) ApplyDemandsEdit(node_, *edit);
    return edit.has_value();
  }

  TScriptedPrompt prompt_;
  TDemandsForm form_{prompt_};
  TConfigOptions options_;
  TFluid water_;
  TNode node_;
};

TEST_F(DemandsFormTest, GasVolumeDemandsOpenInTheGasUnitAndAVolumeEntryBringsTheNotice) {
  node_.JointDemandUseFlowType = TFlowType::VolumeFlow;
  node_.JointDischarge_m3s = 0.5;
  const TFluid gas = NaturalGas();
  prompt_.ExpectContaining(TMsgDlgType::mtInformation, "The chosen Demand Flow units specify the Actual Volume of gas");
  EXPECT_TRUE(Open(gas, [&](QDialog& d) {
    EXPECT_EQ(form_.FlowUnit(), unt_SCMH);
    EXPECT_EQ(form_.FlowType(), TFlowType::GasFlow);
    EXPECT_EQ(Child<QComboBox>(d, "ComboBoxDemandInUnits")->count(), 30);
    Pick(d, "ComboBoxDemandInUnits", 2);  // m³/hour
    Click(d, "ButtonOK");
  }));
  EXPECT_EQ(node_.JointDemandUseFlowType, TFlowType::VolumeFlow);
  EXPECT_DOUBLE_EQ(node_.JointDischarge_m3s, 0.5);
  EXPECT_NEAR(node_.JointDischarge_kgs, 0.5 * 0.68, 1e-12);
}

TEST_F(DemandsFormTest, AUnitTheListsLackOpensInKilogramsPerHour) {
  options_.UnitOfFlow = unt_MGD_USA;
  node_.JointDemandUseFlowType = TFlowType::VolumeFlow;
  node_.JointSupply_m3s = 0.001;
  Open(water_, [&](QDialog& d) {
    EXPECT_EQ(form_.FlowUnit(), unt_kg_hour);
    EXPECT_EQ(form_.FlowType(), TFlowType::MassFlow);
    EXPECT_EQ(Child<QComboBox>(d, "ComboBoxDemandInUnits")->currentIndex(), 16);
    EXPECT_EQ(TextOf(d, "RightEditDemandInFlow"), "3600.0000");
    Click(d, "ButtonCancel");
  });
}

TEST_F(DemandsFormTest, LitresPerMinuteConvertsBothFieldsAndMovesTheOtherList) {
  node_.JointSupply_m3s = 0.002;
  node_.JointDischarge_m3s = 0.001;
  Open(water_, [&](QDialog& d) {
    EXPECT_EQ(TextOf(d, "RightEditDemandInFlow"), "2.0000");
    Pick(d, "ComboBoxDemandInUnits", 4);
    EXPECT_EQ(TextOf(d, "RightEditDemandInFlow"), "120.0000");
    EXPECT_EQ(TextOf(d, "RightEditDemandOutFlow"), "60.0000");
    EXPECT_EQ(Child<QComboBox>(d, "ComboBoxDemandOutUnits")->currentIndex(), 4);
    Click(d, "ButtonCancel");
  });
}

TEST_F(DemandsFormTest, ClearAndOKRemoveBothDemandsAndBringTheMarkersBack) {
  node_.JointSupply_m3s = 0.002;
  node_.JointDischarge_m3s = 0.001;
  node_.JointSupplyRelativeX = 40;
  node_.JointSupplyRelativeY = -60;
  node_.JointDischargeRelativeX = -30;
  node_.JointDischargeRelativeY = 50;
  EXPECT_TRUE(Open(water_, [&](QDialog& d) {
    Click(d, "ButtonClear");
    Click(d, "ButtonOK");
  }));
  EXPECT_EQ(node_.JointSupply_m3s, 0);
  EXPECT_EQ(node_.JointDischarge_kgs, 0);
  EXPECT_EQ(node_.JointSupplyRelativeX, 12);
  EXPECT_EQ(node_.JointSupplyRelativeY, -28);
  EXPECT_EQ(node_.JointDischargeRelativeX, 12);
  EXPECT_EQ(node_.JointDischargeRelativeY, 28);
}

TEST_F(DemandsFormTest, TheOutFlowFieldTakesTheFocusWhenAsked) {
  Open(
      water_,
      [&](QDialog& d) {
        EXPECT_EQ(d.focusWidget(), Child<QWidget>(d, "RightEditDemandOutFlow"));
        Click(d, "ButtonCancel");
      },
      false);
  Open(water_, [&](QDialog& d) {
    EXPECT_EQ(d.focusWidget(), Child<QWidget>(d, "RightEditDemandInFlow"));
    Click(d, "ButtonCancel");
  });
}

TEST_F(DemandsFormTest, AnEmptyOutFlowIsStoredAsZeroWithItsMessage) {
  node_.JointDischarge_m3s = 0.001;
  prompt_.Expect(TMsgDlgType::mtInformation, kDemandOutFlowNotValidMessage);
  EXPECT_TRUE(Open(water_, [&](QDialog& d) {
    TypeInto(d, "RightEditDemandOutFlow", "");
    Click(d, "ButtonOK");
  }));
  EXPECT_EQ(node_.JointDischarge_m3s, 0);
}

TEST_F(DemandsFormTest, OKStoresEachDemandInAllThreeKinds) {
  options_.UnitOfMassFlow = unt_kg_hour;
  prompt_.ExpectContaining(TMsgDlgType::mtInformation, "default unit for mass flow, which is kg/hour");
  EXPECT_TRUE(Open(water_, [&](QDialog& d) {
    Pick(d, "ComboBoxDemandInUnits", 14);  // kg/sec
    TypeInto(d, "RightEditDemandInFlow", "2");
    TypeInto(d, "RightEditDemandOutFlow", "0.5");
    Click(d, "ButtonOK");
  }));
  EXPECT_EQ(node_.JointDemandUseFlowType, TFlowType::MassFlow);
  EXPECT_DOUBLE_EQ(node_.JointSupply_kgs, 2);
  EXPECT_DOUBLE_EQ(node_.JointSupply_m3s, 0.002);
  EXPECT_GT(node_.JointSupply_SCMH, 0);
  EXPECT_DOUBLE_EQ(node_.JointDischarge_m3s, 0.0005);
}

TEST_F(DemandsFormTest, CancelOnAGasNodeLeavesEveryDemandFieldAsItWas) {
  const TFluid gas = NaturalGas();
  node_.JointDemandUseFlowType = TFlowType::VolumeFlow;
  node_.JointSupply_m3s = 1;
  node_.JointDischarge_m3s = 2;
  node_.JointSupply_kgs = 3;
  node_.JointDischarge_kgs = 4;
  node_.JointSupply_SCMH = 5;
  node_.JointDischarge_SCMH = 6;
  const TNode before = node_;
  EXPECT_FALSE(Open(gas, [&](QDialog& d) {
    TypeInto(d, "RightEditDemandInFlow", "99");
    Click(d, "ButtonCancel");
  }));
  EXPECT_EQ(node_.JointSupply_m3s, before.JointSupply_m3s);
  EXPECT_EQ(node_.JointDischarge_m3s, before.JointDischarge_m3s);
  EXPECT_EQ(node_.JointSupply_kgs, before.JointSupply_kgs);
  EXPECT_EQ(node_.JointDischarge_kgs, before.JointDischarge_kgs);
  EXPECT_EQ(node_.JointSupply_SCMH, before.JointSupply_SCMH);
  EXPECT_EQ(node_.JointDischarge_SCMH, before.JointDischarge_SCMH);
}

}  // namespace
}  // namespace corvane::testing
