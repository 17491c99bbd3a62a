/*
 * Drives the demands dialog as a user would and checks what ends up on the node. The fixture puts
 * a function in place of the modal loop, so a test can read fields, pick units and press buttons
 * while the dialog is open. OpenForm then hands back an edit, or nothing after Cancel, and the
 * fixture applies it to the node. Messages go to a scripted prompt, and a test states the ones it
 * expects before it opens the dialog. Much of the checking is about the difference between a flow
 * as held and its text of four decimals.
 */
#include "itemdialogs/demands_form.h"

#include <gtest/gtest.h>

#include <optional>

#include "engineering/number_format.h"
#include "engineering/units.h"
#include "item_dialog_fixture.h"
#include "support/network_builder.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {
namespace {

class DemandsFormTest : public ::testing::Test {
 protected:
  // Water at 1000 kg/m³ makes 1 l/s equal to 1 kg/s, which keeps the expected figures easy to
  // follow. The default units decide which picks bring a notice.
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
    // The focus choice and the loop must be in place before OpenForm, which runs the loop and
    // returns when the dialog is done.
    form_.SetDemandsFormFocusInFlow(focusInFlow);
    form_.ModalLoop = drive;
    const std::optional<TDemandsEdit> edit = form_.OpenForm(node_, 7, options_, fluid, false);
    if (edit) ApplyDemandsEdit(node_, *edit);
    return edit.has_value();
  }

  // The prompt is declared before the form because members are built in this order and the form
  // takes the prompt in its initialiser.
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
  // The node goes back to a volume flow since m³/hour was the unit on OK. The flow itself was not
  // edited, so 0.5 m³/s stays exact and its mass is 0.5 x 0.68 = 0.34 kg/s.
  EXPECT_EQ(node_.JointDemandUseFlowType, TFlowType::VolumeFlow);
  EXPECT_DOUBLE_EQ(node_.JointDischarge_m3s, 0.5);
  EXPECT_NEAR(node_.JointDischarge_kgs, 0.5 * 0.68, 1e-12);
}

// The default unit has no entry in the lists, so 0.001 m³/s is shown as 0.001 x 1000 x 3600 = 3600
// kg/hour, and entry 16 is selected.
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

// One pick in the in-flow list serves both fields: 2 l/s becomes 120 l/min, 1 l/s becomes 60, and
// the out-flow list moves to the same entry.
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

// Clearing also drops the places the markers were moved to: the supply marker returns to 12, -28
// and the discharge marker to 12, 28.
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

// An empty field does not hold up OK. The message is shown and the old 0.001 m³/s is replaced by
// zero.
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
  // With kg/hour as the default, picking kg/sec below departs from it and so brings the notice.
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
  // The typed 2 kg/s is divided by 1000 kg/m³ for the volume. The gas figure is filled in too,
  // although the fluid is water.
  EXPECT_DOUBLE_EQ(node_.JointSupply_m3s, 0.002);
  EXPECT_GT(node_.JointSupply_SCMH, 0);
  EXPECT_DOUBLE_EQ(node_.JointDischarge_m3s, 0.0005);
}

TEST_F(DemandsFormTest, CancelOnAGasNodeLeavesEveryDemandFieldAsItWas) {
  const TFluid gas = NaturalGas();
  // The six figures deliberately do not agree with one another. Had opening or cancelling
  // recalculated one kind of flow from another, at least one of them would change.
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

// Both lists show one unit and each field follows its list, so that OK
// stores what the fields show: 100 typed in SCMH, then m³/hour picked in the
// out-flow list of a gas zone at 7 bar g, reads as the same flow in m³/hour.
TEST_F(DemandsFormTest, EachFieldFollowsItsListAndOKStoresWhatIsShown) {
  TFluid gas = NaturalGas();
  gas.pressure_bar_g = 7;
  // The density is scaled to the zone's absolute pressure: (7 + 1.01325) / 1.01325 = 7.91 times
  // 0.68, about 5.38 kg/m³. Without it the mass and volume figures would not belong to the same
  // gas.
  gas.density_kgs_m3 = 0.68 * 8.01325 / 1.01325;
  node_.JointDemandUseFlowType = TFlowType::GasFlow;
  const double m3h = ConvertFlowUnit(unt_SCMH, unt_m3_hour, 100, gas.density_kgs_m3, gas.pressure_bar_g, gas.degrees_K,
                                     options_.Atmosphere_bar_a, options_.GasFlowTemperaturePressureModel);
  prompt_.ExpectContaining(TMsgDlgType::mtInformation, "The chosen Demand Flow units specify the Actual Volume of gas");
  EXPECT_TRUE(Open(gas, [&](QDialog& d) {
    EXPECT_EQ(form_.FlowUnit(), unt_SCMH);
    TypeKeysInto(d, "RightEditDemandInFlow", "100");
    // The pick is made in the other list on purpose: the typed in-flow has to convert as well, or
    // OK would store 100 as m³/hour.
    Pick(d, "ComboBoxDemandOutUnits", 2);  // m³/hour
    EXPECT_EQ(Child<QComboBox>(d, "ComboBoxDemandInUnits")->currentIndex(), 2);
    EXPECT_EQ(TextOf(d, "RightEditDemandInFlow"), FormatValue(4, m3h));
    EXPECT_EQ(TextOf(d, "RightEditDemandOutFlow"), "0.0000");
    Click(d, "ButtonOK");
  }));
  EXPECT_EQ(node_.JointDemandUseFlowType, TFlowType::VolumeFlow);
  EXPECT_NEAR(node_.JointSupply_SCMH, 100, 1e-9);
  EXPECT_NEAR(node_.JointSupply_m3s * 3600, m3h, 1e-9);
}

// A flow typed in one unit and shown again through another is the flow
// typed, not its rounded text.
TEST_F(DemandsFormTest, ATypedFlowKeepsItsValueThroughAUnitRoundTrip) {
  EXPECT_TRUE(Open(water_, [&](QDialog& d) {
    EXPECT_EQ(form_.FlowUnit(), unt_L_sec);
    TypeKeysInto(d, "RightEditDemandInFlow", "1.234");
    Pick(d, "ComboBoxDemandInUnits", 2);  // m³/hour
    // 1.234 l/s x 3.6 = 4.4424 m³/hour.
    EXPECT_EQ(TextOf(d, "RightEditDemandInFlow"), "4.4424");
    Pick(d, "ComboBoxDemandInUnits", 3);  // l/sec
    EXPECT_EQ(TextOf(d, "RightEditDemandInFlow"), "1.2340");
    Click(d, "ButtonOK");
  }));
  EXPECT_DOUBLE_EQ(node_.JointSupply_m3s, 0.001234);
}

// A demand of -2 kg/s copied by the configuration's node tab into a file of
// an earlier version: the dialog names it when it opens, and OK without an
// edit keeps it (the checks before a solve refuse it, naming the node).
TEST_F(DemandsFormTest, AHeldFlowTheFieldsCannotTakeIsNamedAndKept) {
  node_.JointDemandUseFlowType = TFlowType::MassFlow;
  node_.JointDischarge_kgs = -2;
  node_.JointDischarge_m3s = -0.002;
  node_.JointSupply_kgs = 0.25;
  node_.JointSupply_m3s = 0.00025;
  // The message is expected before Open because it comes while the dialog is opening, before
  // anything is pressed.
  prompt_.Expect(TMsgDlgType::mtInformation,
                 "The node's Out Flow is -2.0000 kg/sec. A demand flow cannot be negative: a flow into the network "
                 "at a joint is its in-flow, and Calculate refuses it.\r\rThe Out Flow is kept as it is unless you "
                 "change it.");
  EXPECT_TRUE(Open(water_, [&](QDialog& d) {
    EXPECT_EQ(form_.FlowUnit(), unt_kg_sec);
    EXPECT_EQ(TextOf(d, "RightEditDemandOutFlow"), "-2.0000");
    Click(d, "ButtonOK");
  }));
  // Exact equality: the held figures must come back untouched by OK.
  EXPECT_EQ(node_.JointDischarge_kgs, -2);
  EXPECT_DOUBLE_EQ(node_.JointDischarge_m3s, -0.002);
  EXPECT_EQ(node_.JointSupply_kgs, 0.25);
}

// Shown through other units and back, nothing typed, a held flow is stored
// as it was held, not as its rounded text.
TEST_F(DemandsFormTest, AHeldFlowKeepsItsValueThroughUnitChanges) {
  // This is 0.123456789 l/s, shown as 0.1235. Had OK read the text back, the node would hold
  // 0.0001235, so the final comparison is exact.
  node_.JointSupply_m3s = 0.000123456789;
  EXPECT_TRUE(Open(water_, [&](QDialog& d) {
    EXPECT_EQ(TextOf(d, "RightEditDemandInFlow"), "0.1235");
    Pick(d, "ComboBoxDemandInUnits", 4);
    Pick(d, "ComboBoxDemandOutUnits", 3);
    EXPECT_EQ(TextOf(d, "RightEditDemandInFlow"), "0.1235");
    Click(d, "ButtonOK");
  }));
  EXPECT_EQ(node_.JointSupply_m3s, 0.000123456789);
}

}  // namespace
}  // namespace corvane::testing
