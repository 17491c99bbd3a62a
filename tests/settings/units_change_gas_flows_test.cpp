// A change of units or of the standard conditions of gas flows, by every
// route a person has (the configuration dialog's presets and its "@ Standard"
// list, the side panel's Metric and Imperial), keeps what a standard gas flow
// stands for: the mass flow of a demand and of a control valve's set flow
// stays to the bit, through later solves' bookkeeping and a save and reload,
// and the standard flow shown is the same mass under the new conditions.
// So do the items that carry standard flows from one set of conditions to
// another: a copy pasted into a system of other conditions, a drawing step
// undone or redone after the conditions changed, and the default pipe whose
// valve and orifice the next pipe drawn takes.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "config_window_fixture.h"
#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "mainwindow/core/view_geometry.h"
#include "mainwindow/drawing_view.h"
#include "mainwindow/edit_controller.h"
#include "mainwindow/file_controller.h"
#include "mainwindow/selection_controller.h"
#include "mainwindow/tab_strip.h"
#include "mainwindow/view_controller.h"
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
    PutGasValve(pipe);
    pipe.FlowControlPositionPercentageAlongPipe = 70;
    const fs::path file = Work() / "GasLine.cvn";
    ASSERT_TRUE(network.SaveSystemFile(file));
    Form().Files().LoadFileName(file.string());
    ASSERT_EQ(Net().GetNode(joint_).JointDischarge_SCMH, 100.0);
    typed_ = Held();
    ASSERT_DOUBLE_EQ(typed_.Demand_kgs, 100.0 * 0.68 / 3600);
    ASSERT_TRUE(Net().SaveSystemFile(Work() / "before.cvn"));
  }
  // A flow control valve set to 50 SCMH, as typed.
  static void PutGasValve(TPipe& pipe) {
    pipe.FlowControlCount = 1;
    pipe.FlowControlUseInCalc = true;
    pipe.FlowControl.ControlType = TControlType::FCV;
    pipe.FlowControl.FlowControlFlowType = TFlowType::GasFlow;
    pipe.FlowControl.FlowControl_SCMH = 50.0;
    pipe.FlowControl.FlowControlDisplayUnit = TUnit::unt_SCMH;
  }
  // One step along the "@ Standard" list, from the keyboard.
  void StepStandardConditions(Qt::Key key) {
    QComboBox* conditions = config_->ComboBoxGasFlowTemperaturePressureModel;
    conditions->setFocus();
    QTest::keyClick(conditions, key);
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
  // From "15°C, 101.325 kPa.a" up to "0°C, 101.325 kPa.a".
  ChangeInConfiguration([this] { StepStandardConditions(Qt::Key_Up); });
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

// ---- Standard flows carried from one set of conditions to another ----

// The same mass flow of natural gas, as the standard flow of 15 °C (typed)
// and of 0 °C: 50 SCMH at 15 °C is 47.397189 SCMH at 0 °C, 20 SCMH is
// 18.959... and 30 SCMH is 28.438313.
class GasFlowsCarriedAcross : public UnitsChangeGasFlows {
 protected:
  // The gas line with an orifice on its last pipe sized for 30 SCMH, and a
  // default pipe whose control valve holds 50 SCMH: both as typed under the
  // system's 15 °C.
  void StartWithOrificeAndDefaultValve() {
    StartWithGasLine();
    const TFluid& gas = Net().ZoneFluid(1);
    const double atmosphere = Net().ConfigOptions.Atmosphere_bar_a;
    const TGasFlowTemperaturePressureModel conditions = Net().ConfigOptions.GasFlowTemperaturePressureModel;
    orificePipe_ = Net().GetNextPipeId(Net().GetNextPipeId(valvePipe_));
    TPipe& pipe = Net().GetPipe(orificePipe_);
    AddOrifice(pipe);
    TOrifice& orifice = pipe.ComponentPressure->Orifice;
    orifice.AutoFlowType = TFlowType::GasFlow;
    orifice.AutoFlowUnit = TUnit::unt_SCMH;
    orifice.AutoFlow_SCMH = 30.0;
    orifice.SetAllAutoFlowVolumetricMassAndGasFlowsEquivalent(gas, atmosphere, conditions);
    typedOrifice_kgs_ = orifice.AutoFlow_kgs;
    ASSERT_DOUBLE_EQ(typedOrifice_kgs_, 30.0 * 0.68 / 3600);

    TPipe& defaults = *Net().ConfigOptions.DefaultPipe;
    defaults.FluidZoneIndex = 1;
    PutGasValve(defaults);
    defaults.FlowControl.SetEquivalentFlowAndMassFlowRate(gas, atmosphere, conditions);
    ASSERT_EQ(Bits(defaults.FlowControl.FlowControl_kgs), Bits(typed_.Valve_kgs));
  }
  // "@ Standard" one step up: from 15 °C to 0 °C, or from 20 °C to 15 °C.
  void StandardConditionsOneUp() {
    ChangeInConfiguration([this] { StepStandardConditions(Qt::Key_Up); });
  }
  void StandardConditionsOneDown() {
    ChangeInConfiguration([this] { StepStandardConditions(Qt::Key_Down); });
  }
  TSelectionController& Sel() { return Form().Selection(); }
  // The whole gas line boxed with the selection tool, as the mouse code
  // hands the presses on.
  void SelectAll() {
    Action("ToolButtonSelection")->trigger();
    Sel().SelectionToolLeftPress(40, 40);
    Sel().SelectionToolMove(400, 100, true);
    Sel().SelectionToolMove(760, 160, true);
    Sel().SelectionToolLeftRelease(760, 160);
    Form().UpdateDrawingMenuFromNetwork();
  }
  // The pasted selection put down where it lies, its names kept.
  void PutDown() {
    prompt_.ExpectContaining(kConfirmation, "auto update the item names", TModalResult::mrNo);
    Sel().SelectionToolRightPress();
    EXPECT_TRUE(prompt_.AllAnswered());
  }
  // The view at 100 %, the drawing point (0, 0) at the top-left pixel.
  void ViewAtOrigin() {
    Form().Edit().IsApplicationActive = [] { return true; };
    State().MetaFileScale = 1.0;
    State().MetaFileOffsetX = 0;
    State().MetaFileOffsetY = 0;
    Form().View().DrawNetworkImageFromMetaFileAutomatic(0, 0);
  }
  void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
    QWidget* viewport = Find<TDrawingView>("NetworkImage")->viewport();
    QTest::mouseClick(viewport, button, {},
                      QPoint(PixelFromDrawing(State().MetaFileOffsetX, State().MetaFileScale, x),
                             PixelFromDrawing(State().MetaFileOffsetY, State().MetaFileScale, y)));
  }

  // The pipe menu's control valve submenu opened as the toolkit opens it,
  // then the entry picked.
  void PipeMenu(const char* entry) {
    emit Find<QMenu>("AddEditControlValve1")->aboutToShow();
    ASSERT_TRUE(Action(entry)->isEnabled());
    Action(entry)->trigger();
  }
  // Ticks the pipe in the default pipe page's list, from the keyboard.
  void TickPipeInDialog(int pipeId) {
    auto* list = config_->findChild<QListWidget*>("CheckListPipes");
    ASSERT_NE(list, nullptr);
    const std::vector<int> ids = Net().ConfigPipeListIds();
    const auto at = std::find(ids.begin(), ids.end(), pipeId);
    ASSERT_NE(at, ids.end());
    list->setFocus();
    list->setCurrentRow(static_cast<int>(at - ids.begin()));
    QTest::keyClick(list, Qt::Key_Space);
    ASSERT_EQ(list->currentItem()->checkState(), Qt::Checked);
  }

  int orificePipe_ = 0;
  double typedOrifice_kgs_ = 0;
};

// Copied from a system at 15 °C and pasted into one at 0 °C, the demand, the
// control valve's set flow and the orifice's sizing flow are the same mass
// flows, shown as the standard flows of 0 °C; so is a control valve copied
// on its own from the pipe menu and pasted onto a pipe of the other system.
TEST_F(GasFlowsCarriedAcross, APasteIntoASystemOfOtherStandardConditionsKeepsTheMassFlows) {
  StartWithOrificeAndDefaultValve();
  SelectAll();
  Action("Copy1")->trigger();
  ASSERT_TRUE(State().ClipboardFilled);
  Sel().SelectionToolRightPress();
  SelectPipe(valvePipe_);
  PipeMenu("CopyControlValveSubMenu");

  Action("NewTab1")->trigger();
  ASSERT_EQ(State().CurrentTabIndex, 2);
  StandardConditionsOneUp();
  ASSERT_EQ(Net().ConfigOptions.GasFlowTemperaturePressureModel, std_0degC_101325Pa);
  prompt_.ExpectContaining(kConfirmation, "Fluid Zone 1 will become", TModalResult::mrYes);
  Action("Paste1")->trigger();
  ASSERT_TRUE(prompt_.AllAnswered());
  ASSERT_EQ(Net().GetNodeCount(), 4);
  PutDown();

  const THeldFlows held = Held();
  EXPECT_EQ(Bits(held.Demand_kgs), Bits(typed_.Demand_kgs));
  EXPECT_EQ(Bits(held.Valve_kgs), Bits(typed_.Valve_kgs));
  EXPECT_EQ(FormatValue(6, held.Demand_SCMH), "94.794378");
  EXPECT_EQ(FormatValue(6, held.Valve_SCMH), "47.397189");
  const TOrifice& orifice = Net().GetPipe(orificePipe_).ComponentPressure->Orifice;
  EXPECT_EQ(Bits(orifice.AutoFlow_kgs), Bits(typedOrifice_kgs_));
  EXPECT_EQ(FormatValue(6, orifice.AutoFlow_SCMH), "28.438313");
  EXPECT_EQ(ShownDemand(), Expected(94.794378, TUnit::unt_SCMH));

  // The valve copied on its own, pasted over the pasted pipe's valve (a
  // pipe beside it may carry no other).
  SelectPipe(valvePipe_);
  prompt_.Expect(kConfirmation, "Overwrite existing control valve on this pipe?", TModalResult::mrYes);
  PipeMenu("PasteControlValveSubMenu");
  ASSERT_TRUE(prompt_.AllAnswered());
  const TFlowControl& pasted = Net().GetPipe(valvePipe_).FlowControl;
  EXPECT_EQ(Bits(pasted.FlowControl_kgs), Bits(typed_.Valve_kgs));
  EXPECT_EQ(FormatValue(6, pasted.FlowControl_SCMH), "47.397189");

  // What a solve first does keeps them.
  Net().SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
  Net().SetAllFlowControlEquivalentMassFlowRates();
  EXPECT_EQ(Bits(Held().Demand_kgs), Bits(typed_.Demand_kgs));
  EXPECT_EQ(Bits(Net().GetPipe(valvePipe_).FlowControl.FlowControl_kgs), Bits(typed_.Valve_kgs));
}

// Pasted back into the system it came from after its conditions changed,
// the copy is the same mass flow too; pasted under the conditions it was
// copied under, it is the standard flow typed.
TEST_F(GasFlowsCarriedAcross, APasteAfterTheStandardConditionsChangedKeepsTheMassFlows) {
  StartWithOrificeAndDefaultValve();
  SelectAll();
  Action("Copy1")->trigger();
  Sel().SelectionToolRightPress();
  Action("NewTab1")->trigger();
  prompt_.ExpectContaining(kConfirmation, "Fluid Zone 1 will become", TModalResult::mrYes);
  Action("Paste1")->trigger();
  ASSERT_TRUE(prompt_.AllAnswered());
  PutDown();
  EXPECT_EQ(Held().Demand_SCMH, 100.0);
  EXPECT_EQ(Held().Valve_SCMH, 50.0);
  EXPECT_EQ(Bits(Held().Demand_kgs), Bits(typed_.Demand_kgs));

  // Back in the first tab at 0 °C, the clipboard still holds 15 °C's flows.
  auto* strip = Find<TTabStrip>("TabControl1");
  QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(0).center());
  ASSERT_EQ(State().CurrentTabIndex, 1);
  StandardConditionsOneUp();
  const int nodesBefore = Net().GetNodeCount();
  Action("Paste1")->trigger();
  ASSERT_EQ(Net().GetNodeCount(), nodesBefore + 4);
  for (int id = Net().GetNextNodeId(0); id > 0; id = Net().GetNextNodeId(id)) {
    const TNode& node = Net().GetNode(id);
    if (!node.Selected || node.JointDemandUseFlowType != TFlowType::GasFlow || node.JointDischarge_SCMH == 0) continue;
    EXPECT_EQ(Bits(node.JointDischarge_kgs), Bits(typed_.Demand_kgs));
    EXPECT_EQ(FormatValue(6, node.JointDischarge_SCMH), "94.794378");
  }
}

// A pipe drawn with the default pipe's control valve onto a new joint given
// a demand, undone, then redone after "@ Standard" changed: the pipe and the
// joint come back with the mass flows they held, shown under the new
// conditions; the conditions changed back and the step undone and redone
// again, the standard flows are those typed, to the bit.
TEST_F(GasFlowsCarriedAcross, AStepRedoneUnderOtherStandardConditionsKeepsTheMassFlows) {
  StartWithOrificeAndDefaultValve();
  ViewAtOrigin();
  const int pipesBefore = Net().GetPipeCount();
  QTest::mouseClick(Find<QToolButton>("ToolButtonPipeAdd1"), Qt::LeftButton);
  Click(200, 400);
  Click(440, 400);
  Click(600, 600, Qt::RightButton);
  ASSERT_EQ(Net().GetPipeCount(), pipesBefore + 1);
  const int joint = Net().ExistsNodeWithSamePosition(440, 400, 0);
  ASSERT_GT(joint, 0);
  int drawn = 0;
  for (int id : Net().ConfigPipeListIds()) drawn = std::max(drawn, id);
  ASSERT_EQ(Bits(Net().GetPipe(drawn).FlowControl.FlowControl_kgs), Bits(typed_.Valve_kgs));
  {
    TNode& node = Net().GetNode(joint);
    node.JointDemandUseFlowType = TFlowType::GasFlow;
    node.JointDischarge_SCMH = 20.0;
    node.SetAllJointInFlowOutFlowVolumetricMassAndGasFlowsEquivalent(
        Net().ZoneFluid(1), Net().ConfigOptions.Atmosphere_bar_a, Net().ConfigOptions.GasFlowTemperaturePressureModel);
  }
  const double demand_kgs = Net().GetNode(joint).JointDischarge_kgs;
  const double demand_m3s = Net().GetNode(joint).JointDischarge_m3s;

  Action("Undo1")->trigger();
  ASSERT_EQ(Net().GetPipeCount(), pipesBefore);
  ASSERT_FALSE(Net().NodeSet.IsNodeUsed(joint));
  StandardConditionsOneUp();
  ASSERT_EQ(Net().ConfigOptions.GasFlowTemperaturePressureModel, std_0degC_101325Pa);
  Action("Redo1")->trigger();
  ASSERT_EQ(Net().GetPipeCount(), pipesBefore + 1);
  ASSERT_TRUE(Net().NodeSet.IsNodeUsed(joint));
  const TNode& back = Net().GetNode(joint);
  EXPECT_EQ(Bits(back.JointDischarge_kgs), Bits(demand_kgs));
  EXPECT_EQ(Bits(back.JointDischarge_m3s), Bits(demand_m3s));
  EXPECT_EQ(FormatValue(6, back.JointDischarge_SCMH), FormatValue(6, 20.0 * 273.15 / 288.15));
  const TFlowControl& valve = Net().GetPipe(drawn).FlowControl;
  EXPECT_EQ(Bits(valve.FlowControl_kgs), Bits(typed_.Valve_kgs));
  EXPECT_EQ(FormatValue(6, valve.FlowControl_SCMH), "47.397189");
  Net().SetAllDemandFlowsMasterUnitToUseGasFlowUnitIfCurrentlyGasAndUseVolumetricFlowUnit();
  Net().SetAllFlowControlEquivalentMassFlowRates();
  EXPECT_EQ(Bits(Net().GetNode(joint).JointDischarge_kgs), Bits(demand_kgs));
  EXPECT_EQ(Bits(Net().GetPipe(drawn).FlowControl.FlowControl_kgs), Bits(typed_.Valve_kgs));

  // Undone under 0 °C, redone under 15 °C again: as typed.
  Action("Undo1")->trigger();
  ASSERT_FALSE(Net().NodeSet.IsNodeUsed(joint));
  StandardConditionsOneDown();
  ASSERT_EQ(Net().ConfigOptions.GasFlowTemperaturePressureModel, std_15degC_101325Pa);
  Action("Redo1")->trigger();
  ASSERT_TRUE(Net().NodeSet.IsNodeUsed(joint));
  EXPECT_EQ(Net().GetNode(joint).JointDischarge_SCMH, 20.0);
  EXPECT_EQ(Bits(Net().GetNode(joint).JointDischarge_kgs), Bits(demand_kgs));
  EXPECT_EQ(Net().GetPipe(drawn).FlowControl.FlowControl_SCMH, 50.0);
  EXPECT_EQ(Bits(Net().GetPipe(drawn).FlowControl.FlowControl_kgs), Bits(typed_.Valve_kgs));
}

// The default pipe's control valve follows the conditions chosen in the
// configuration's "@ Standard" list and by the side panel's Imperial, so that
// the next pipe drawn carries the mass flow typed.
TEST_F(GasFlowsCarriedAcross, TheDefaultPipesValveFollowsTheStandardConditions) {
  StartWithOrificeAndDefaultValve();
  StandardConditionsOneUp();
  ASSERT_EQ(Net().ConfigOptions.GasFlowTemperaturePressureModel, std_0degC_101325Pa);
  const TFlowControl& valve = Net().ConfigOptions.DefaultPipe->FlowControl;
  EXPECT_EQ(Bits(valve.FlowControl_kgs), Bits(typed_.Valve_kgs));
  EXPECT_EQ(FormatValue(6, valve.FlowControl_SCMH), "47.397189");
  // The valve of a pipe drawn now, as a solve takes it.
  TFlowControl drawn;
  drawn.CopyFlowControl(valve);
  drawn.SetEquivalentFlowAndMassFlowRate(Net().ZoneFluid(1), Net().ConfigOptions.Atmosphere_bar_a,
                                         Net().ConfigOptions.GasFlowTemperaturePressureModel);
  EXPECT_EQ(Bits(drawn.FlowControl_kgs), Bits(typed_.Valve_kgs));

  SidePanel("RadioButtonImperial", "Change To Imperial Units");
  ASSERT_EQ(Net().ConfigOptions.GasFlowTemperaturePressureModel, std_60degF_14pt696Psi);
  EXPECT_EQ(Bits(valve.FlowControl_kgs), Bits(typed_.Valve_kgs));
  EXPECT_EQ(FormatValue(6, valve.FlowControl_SCMH), "50.096391");

  SidePanel("RadioButtonMetric", "Change To Metric Units");
  EXPECT_EQ(valve.FlowControl_SCMH, 50.0);
  EXPECT_EQ(Bits(valve.FlowControl_kgs), Bits(typed_.Valve_kgs));
}

// Within the dialog: "@ Standard" chosen, then the default pipe's valve
// copied onto a pipe, then OK: the copy and the default pipe hold the mass
// flow typed.
TEST_F(GasFlowsCarriedAcross, AValveCopiedFromTheDefaultPipeAfterTheConditionsChangedInTheDialogKeepsItsMassFlow) {
  StartWithOrificeAndDefaultValve();
  const int last = orificePipe_;
  ChangeInConfiguration([this, last] {
    StepStandardConditions(Qt::Key_Up);
    TickPipeInDialog(last);
    prompt_.Expect(kInformation, "The control valve has been copied to the selected pipes.");
    QTest::mouseClick(config_->findChild<QPushButton*>("BitBtnCopyControlValve"), Qt::LeftButton);
    // The tick leaves the pipe selected on the drawing.
    prompt_.ExpectContaining(kConfirmation, "Leave items selected and return to individual item selection mode.",
                             TModalResult::mrNo);
  });
  const TFlowControl& copied = Net().GetPipe(last).FlowControl;
  EXPECT_EQ(Bits(copied.FlowControl_kgs), Bits(typed_.Valve_kgs));
  EXPECT_EQ(FormatValue(6, copied.FlowControl_SCMH), "47.397189");
  const TFlowControl& defaults = Net().ConfigOptions.DefaultPipe->FlowControl;
  EXPECT_EQ(Bits(defaults.FlowControl_kgs), Bits(typed_.Valve_kgs));
}

}  // namespace
}  // namespace corvane::testing
