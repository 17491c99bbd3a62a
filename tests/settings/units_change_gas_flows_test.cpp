// A change of units or of the standard conditions of gas flows, by every
// route a person has (the configuration dialog's presets and its "@ Standard"
// list, the side panel's Metric and Imperial), keeps what a standard gas flow
// stands for: the mass flow of a demand and of a control valve's set flow
// stays to the bit, through later solves' bookkeeping and a save and reload,
// and the standard flow shown is the same mass under the new conditions.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>

#include "config_window_fixture.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "mainwindow/file_controller.h"
#include "network/network.h"
#include "support/broken_networks.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// What a system holds of its gas flows: the joint's discharge and the control
// valve's set flow, each as standard flow, mass flow and volume flow.
struct THeldFlows {
  double Demand_SCMH = 0, Demand_kgs = 0, Demand_m3s = 0;
  double Valve_SCMH = 0, Valve_kgs = 0, Valve_m3s = 0;
};

// Natural gas of 0.68 kg/m³ at 15 °C and 0 bar g: its standard density is
// 0.68 × 288.15 / T_std, so 100 SCMH at 15 °C is 0.68 / 36 kg/s, which is
// 100 × 288.7055 / 288.15 = 100.192782 SCMH at 60 °F (58.971245 SCFM) and
// 100 × 273.15 / 288.15 = 94.794378 SCMH at 0 °C.
class UnitsChangeGasFlows : public ConfigWindowFixture {
 protected:
  void StartWithGasLine() {
    StartWithConfigForm();

    TNetwork network;
    BuildValidGasLine(network);
    network.ConfigOptions.SetMetricUnits();
    // The joint's discharge and the valve's set flow as typed: 100 and 50 SCMH.
    joint_ = network.GetNextNodeId(network.GetNextNodeId(0));
    TNode& joint = network.GetNode(joint_);
    joint.NodeType = TNodeType::Joint;
    joint.JointDemandUseFlowType = TFlowType::GasFlow;
    joint.JointDischarge_SCMH = 100.0;
    valvePipe_ = network.GetNextPipeId(0);
    TPipe& pipe = network.GetPipe(valvePipe_);
    pipe.FlowControlCount = 1;
    pipe.FlowControlUseInCalc = true;
    pipe.FlowControl.ControlType = TControlType::FCV;
    pipe.FlowControl.FlowControlFlowType = TFlowType::GasFlow;
    pipe.FlowControl.FlowControl_SCMH = 50.0;
    pipe.FlowControl.FlowControlDisplayUnit = TUnit::unt_SCMH;
    pipe.FlowControlPositionPercentageAlongPipe = 70;
    const fs::path file = Work() / "GasLine.cvn";
    ASSERT_TRUE(network.SaveSystemFile(file));
    Form().Files().LoadFileName(file.string());
    ASSERT_EQ(Net().GetNode(joint_).JointDischarge_SCMH, 100.0);
    typed_ = Held();
    ASSERT_DOUBLE_EQ(typed_.Demand_kgs, 100.0 * 0.68 / 3600);
    ASSERT_TRUE(Net().SaveSystemFile(Work() / "before.cvn"));
  }
  THeldFlows Held() {
    const TNode& joint = Net().GetNode(joint_);
    const TFlowControl& valve = Net().GetPipe(valvePipe_).FlowControl;
    return {joint.JointDischarge_SCMH, joint.JointDischarge_kgs, joint.JointDischarge_m3s,
            valve.FlowControl_SCMH,    valve.FlowControl_kgs,    valve.FlowControl_m3s};
  }
  // The mass flows held are those typed, to the bit.
  void ExpectMassKept(const char* after) {
    const THeldFlows held = Held();
    EXPECT_EQ(Bits(held.Demand_kgs), Bits(typed_.Demand_kgs)) << after;
    EXPECT_EQ(Bits(held.Demand_m3s), Bits(typed_.Demand_m3s)) << after;
    EXPECT_EQ(Bits(held.Valve_kgs), Bits(typed_.Valve_kgs)) << after;
    EXPECT_EQ(Bits(held.Valve_m3s), Bits(typed_.Valve_m3s)) << after;
  }
  // Kept through what every solve does first, and through a save and reload.
  void ExpectMassKeptThroughSolveAndFile() {
    ExpectMassKept("the change");
    Net().SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
    Net().SetAllFlowControlEquivalentMassFlowRates();
    ExpectMassKept("a solve's bookkeeping");
    const fs::path file = Work() / "after.cvn";
    ASSERT_TRUE(Net().SaveSystemFile(file));
    Form().Files().LoadFileName(file.string());
    ExpectMassKept("a save and reload");
  }
  // The joint's discharge as the side panel shows it, with its unit.
  std::string ShownDemand() {
    SelectNode(joint_);
    return W().RightEditDemandOutFlow->text().toStdString() + " " + W().LabelDemandOutFlowUnits->text().toStdString();
  }
  std::string Expected(double value, TUnit unit) {
    return FormatValue(GetUnitPostDecimalPlaces(Net().ConfigOptions.UnitOfFlow), value) + " " +
           GetUnitDisplayName(unit);
  }
  // Opens the units tab, lets `choose` act on it and closes it with OK.
  void ChangeInConfiguration(const std::function<void()>& choose) {
    config_->ModalLoop = [this, choose](QDialog&) {
      choose();
      QTest::mouseClick(config_->ButtonOK, Qt::LeftButton);
    };
    Action("ChangeUnits1")->trigger();
  }
  void ConfigurationPreset(const char* button) {
    // Chosen from the keyboard: a click so soon after the side panel's
    // would be taken for a double click.
    ChangeInConfiguration([this, button] {
      QRadioButton* preset = config_->findChild<QRadioButton*>(button);
      preset->setFocus();
      QTest::keyClick(preset, Qt::Key_Space);
    });
  }
  void SidePanel(const char* button, const char* question) {
    prompt_.ExpectContaining(kConfirmation, question, TModalResult::mrYes);
    QTest::mouseClick(Find<QRadioButton>(button), Qt::LeftButton);
    EXPECT_TRUE(prompt_.AllAnswered());
  }

  int joint_ = 0;
  int valvePipe_ = 0;
  THeldFlows typed_;
};

TEST_F(UnitsChangeGasFlows, TheConfigurationsImperialPresetKeepsTheMassFlows) {
  StartWithGasLine();
  ConfigurationPreset("RadioButtonImperialUnits");
  ASSERT_EQ(Net().ConfigOptions.GasFlowTemperaturePressureModel, std_60degF_14pt696Psi);
  EXPECT_EQ(ShownDemand(), Expected(58.971245, TUnit::unt_SCFM));
  EXPECT_EQ(FormatValue(6, Held().Demand_SCMH), "100.192782");
  EXPECT_EQ(FormatValue(6, Held().Valve_SCMH), "50.096391");
  // The atmosphere shown in psi a and not typed in is kept as it was.
  EXPECT_EQ(Bits(Net().ConfigOptions.Atmosphere_bar_a), Bits(1.01325));
  ExpectMassKeptThroughSolveAndFile();
}

TEST_F(UnitsChangeGasFlows, TheSidePanelsImperialKeepsTheMassFlows) {
  StartWithGasLine();
  SidePanel("RadioButtonImperial", "Change To Imperial Units");
  ASSERT_EQ(Net().ConfigOptions.GasFlowTemperaturePressureModel, std_60degF_14pt696Psi);
  EXPECT_EQ(ShownDemand(), Expected(58.971245, TUnit::unt_SCFM));
  EXPECT_EQ(FormatValue(6, Held().Demand_SCMH), "100.192782");
  ExpectMassKeptThroughSolveAndFile();
}

// The standard conditions chosen alone, in the "@ Standard" list.
TEST_F(UnitsChangeGasFlows, TheStandardConditionsChosenInTheListKeepTheMassFlows) {
  StartWithGasLine();
  ChangeInConfiguration([this] {
    QComboBox* conditions = config_->ComboBoxGasFlowTemperaturePressureModel;
    conditions->setFocus();
    // From "15°C, 101.325 kPa.a" up to "0°C, 101.325 kPa.a".
    QTest::keyClick(conditions, Qt::Key_Up);
  });
  ASSERT_EQ(Net().ConfigOptions.GasFlowTemperaturePressureModel, std_0degC_101325Pa);
  EXPECT_EQ(ShownDemand(), Expected(94.794378, TUnit::unt_SCMH));
  EXPECT_EQ(FormatValue(6, Held().Demand_SCMH), "94.794378");
  ExpectMassKeptThroughSolveAndFile();
}

// The configuration's Imperial, then the side panel's Metric: the demand
// typed as 100 SCMH comes back as 100 SCMH, and the system saved is the one
// saved before the two changes.
TEST_F(UnitsChangeGasFlows, ImperialInTheConfigurationThenMetricOnTheSidePanelGivesBackTheTypedDemand) {
  StartWithGasLine();
  ConfigurationPreset("RadioButtonImperialUnits");
  SidePanel("RadioButtonMetric", "Change To Metric Units");
  ASSERT_EQ(Net().ConfigOptions.GasFlowTemperaturePressureModel, std_15degC_101325Pa);
  EXPECT_EQ(ShownDemand(), Expected(100.0, TUnit::unt_SCMH));
  EXPECT_EQ(Held().Demand_SCMH, 100.0);
  EXPECT_EQ(Held().Valve_SCMH, 50.0);
  ExpectMassKept("both changes");
  ASSERT_TRUE(Net().SaveSystemFile(Work() / "back.cvn"));
  EXPECT_EQ(FileBytes(Work() / "back.cvn"), FileBytes(Work() / "before.cvn"));
}

TEST_F(UnitsChangeGasFlows, TheSidePanelsImperialThenTheConfigurationsMetricGivesBackTheTypedDemand) {
  StartWithGasLine();
  SidePanel("RadioButtonImperial", "Change To Imperial Units");
  ConfigurationPreset("RadioButtonMetricUnits");
  ASSERT_EQ(Net().ConfigOptions.GasFlowTemperaturePressureModel, std_15degC_101325Pa);
  EXPECT_EQ(ShownDemand(), Expected(100.0, TUnit::unt_SCMH));
  EXPECT_EQ(Held().Demand_SCMH, 100.0);
  ExpectMassKeptThroughSolveAndFile();
}

}  // namespace
}  // namespace corvane::testing
