// The component, valve and demand dialogs handed to the real main window in
// place of their stubs, opened from the pipe and node panels' buttons.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <utility>

#include "engineering/file_io.h"
#include "item_dialog_fixture.h"
#include "itemdialogs/component_pressure_form.h"
#include "itemdialogs/core/orifice_rules.h"
#include "itemdialogs/demands_form.h"
#include "itemdialogs/flow_control_form.h"
#include "panels_fixture.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

class TNoWaitClock : public IClock {
 public:
  TLocalDateTime Now() const override { return {}; }
  void Wait(int) const override {}
};

class ItemDialogsWindowTest : public PanelsFormTest {
 protected:
  void StartWithItemDialogs(const std::vector<std::string>& arguments = {}) {
    component_ = std::make_unique<TComponentPressureForm>(prompt_, dialogs_, clock_);
    valve_ = std::make_unique<TFlowControlForm>(prompt_);
    demands_ = std::make_unique<TDemandsForm>(prompt_);
    ports_.ComponentPressureForm = component_.get();
    ports_.FlowControlForm = valve_.get();
    ports_.DemandsForm = demands_.get();
    Start(arguments);
  }
  void TearDown() override {
    FormTest::TearDown();
    component_.reset();
    valve_.reset();
    demands_.reset();
  }
  // A pipe that carries nothing and may take a valve.
  int FreePipe(int after = 0) {
    for (int id = Net().GetNextPipeId(0); id > 0; id = Net().GetNextPipeId(id)) {
      const TPipe& p = Net().GetPipe(id);
      if (id > after && p.PumpCount == 0 && p.FlowControlCount == 0 && p.ComponentPressureCount == 0 &&
          Net().IsPipeOkToAddFlowControl(id))
        return id;
    }
    return 0;
  }
  int FirstJoint() {
    for (int id = Net().NodeSet.getNextNodeId(0); id > 0; id = Net().NodeSet.getNextNodeId(id))
      if (Net().GetNode(id).NodeType == TNodeType::Joint) return id;
    return 0;
  }
  void Open(const fs::path& file) {
    dialogs_.Answers.push_back(file.string());
    Action("Open1")->trigger();
  }
  void SaveAs(const fs::path& file) {
    dialogs_.Answers.push_back(file.string());
    Action("SaveAs1")->trigger();
  }

  TNoWaitClock clock_;
  std::unique_ptr<TComponentPressureForm> component_;
  std::unique_ptr<TFlowControlForm> valve_;
  std::unique_ptr<TDemandsForm> demands_;
};

TEST_F(ItemDialogsWindowTest, AComponentValveAndDemandKeepTheirValuesThroughSaveAndOpenAndSolve) {
  StartWithItemDialogs();
  Open(Example("Common_PumpedTankTransfer.cvn"));
  const int componentPipe = FreePipe();
  ASSERT_GT(componentPipe, 0);
  // A Kv from the calculator: 36 m³/h of the zone's fluid losing 1 bar.
  SelectPipe(componentPipe);
  component_->ModalLoop = [](QDialog& d) {
    Pick(d, "ComboBoxComponentType", 3);
    Click(d, "BitBtnCalcKv");
    Pick(d, "ComboBoxFlowRateUnits", 2);
    TypeInto(d, "RightEditFlowRate", "36");
    Pick(d, "ComboBoxLossUnits", 4);
    TypeInto(d, "RightEditLoss", "1");
    Click(d, "ButtonCalc");
    Click(d, "ButtonOK");
  };
  QTest::mouseClick(W().BitBtnComponentPressure, Qt::LeftButton);
  const TComponentPressure& component = *std::as_const(Net().GetPipe(componentPipe)).ComponentPressure;
  ASSERT_EQ(component.PressureType, TPressureType::ComponentPressureKv);
  const double kv = component.Kv;
  EXPECT_GT(kv, 30);
  EXPECT_EQ(Net().GetPipe(componentPipe).ComponentPressurePositionPercentageAlongPipe, 30);

  const int valvePipe = FreePipe(componentPipe);
  ASSERT_GT(valvePipe, 0);
  SelectPipe(valvePipe);
  valve_->ModalLoop = [](QDialog& d) {
    Pick(d, "ComboBoxFlowControlUnits", 3);  // l/sec
    TypeInto(d, "RightEditFlowControl", "2");
    Click(d, "ButtonOK");
  };
  QTest::mouseClick(W().BitBtnFlowControl, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(Net().GetPipe(valvePipe).FlowControl.FlowControl_m3s, 0.002);

  const int joint = FirstJoint();
  ASSERT_GT(joint, 0);
  SelectNode(joint);
  demands_->ModalLoop = [](QDialog& d) {
    Pick(d, "ComboBoxDemandOutUnits", 3);  // l/sec
    TypeInto(d, "RightEditDemandOutFlow", "0.5");
    Click(d, "ButtonOK");
  };
  prompt_.AnswerEverything = true;
  QTest::mouseClick(W().BitBtnDemandOutFlow, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(Net().GetNode(joint).JointDischarge_m3s, 0.0005);
  EXPECT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);

  const fs::path saved = Work() / "WithItems.cvn";
  SaveAs(saved);
  Open(saved);
  EXPECT_DOUBLE_EQ(std::as_const(Net().GetPipe(componentPipe)).ComponentPressure->Kv, kv);
  EXPECT_DOUBLE_EQ(Net().GetPipe(valvePipe).FlowControl.FlowControl_m3s, 0.002);
  EXPECT_EQ(Net().GetPipe(valvePipe).FlowControlPositionPercentageAlongPipe, 70);
  EXPECT_DOUBLE_EQ(Net().GetNode(joint).JointDischarge_m3s, 0.0005);

  QTest::mouseClick(Find<QPushButton>("BitBtnCalculate"), Qt::LeftButton);
  ASSERT_FALSE(StubPorts().ResultsLogForm.Calls.empty());
  EXPECT_EQ(StubPorts().ResultsLogForm.Calls.back().rfind("OpenForm 1 1 ", 0), 0U);
}

TEST_F(ItemDialogsWindowTest, CancelLeavesTheSavedSystemAsItWas) {
  const fs::path file = Example("Common_PumpedTankTransfer.cvn", "Cancelled.cvn");
  StartWithItemDialogs({file.string()});
  const fs::path before = Work() / "Before.cvn";
  SaveAs(before);
  const int pipe = FreePipe();
  ASSERT_GT(pipe, 0);
  SelectPipe(pipe);
  component_->ModalLoop = [](QDialog& d) {
    Pick(d, "ComboBoxComponentType", 2);
    TypeInto(d, "RightEditCv", "12");
    Click(d, "ButtonCancel");
  };
  QTest::mouseClick(W().BitBtnComponentPressure, Qt::LeftButton);
  valve_->ModalLoop = [](QDialog& d) {
    TypeInto(d, "RightEditFlowControl", "3");
    Click(d, "ButtonCancel");
  };
  QTest::mouseClick(W().BitBtnFlowControl, Qt::LeftButton);
  const fs::path again = Work() / "Again.cvn";
  SaveAs(again);
  EXPECT_EQ(FileBytes(again), FileBytes(before));
}

TEST_F(ItemDialogsWindowTest, AnOrificeMovedToThePipeEndAtOpeningStaysMovedAfterCancel) {
  const fs::path file = Example("Common_PumpedTankTransfer.cvn", "Orifice.cvn");
  StartWithItemDialogs({file.string()});
  const int pipe = FreePipe();
  ASSERT_GT(pipe, 0);
  TPipe& onPipe = Net().GetPipe(pipe);
  onPipe.ComponentPressureCount = 1;
  onPipe.ComponentPressurePositionPercentageAlongPipe = 50;
  onPipe.ComponentPressure->PressureType = TPressureType::ComponentPressureOrifice;
  onPipe.ComponentPressure->Orifice.D0_m = 0.05;
  State().CurrentNetworkStates.SystemUpdatedSinceLoad = false;
  SelectPipe(pipe);
  prompt_.Expect(TMsgDlgType::mtInformation, kOrificeAtPipeEndMessage);
  component_->ModalLoop = [](QDialog& d) {
    Pick(d, "ComboBoxComponentType", 2);
    Click(d, "ButtonCancel");
  };
  QTest::mouseClick(W().BitBtnComponentPressure, Qt::LeftButton);
  const TPipe& after = Net().GetPipe(pipe);
  EXPECT_EQ(after.ComponentPressurePositionPercentageAlongPipe, 90);
  EXPECT_EQ(std::as_const(after).ComponentPressure->PressureType, TPressureType::ComponentPressureOrifice);
  EXPECT_EQ(after.ComponentPressureCount, 1);
  EXPECT_TRUE(State().CurrentNetworkStates.SystemUpdatedSinceLoad);
}

TEST(StubFlowControlForm, HandsBackTheValveOfTheDefaultPipe) {
  TNetwork network;
  TPipe defaultPipe;
  TConfigOptions options;
  options.DefaultPipe = &defaultPipe;
  TStubFlowControlForm stub;
  stub.Answers = {true};
  stub.WriteBack = [](TFlowControl& valve) { valve.ControlType = TControlType::PRV; };
  const std::optional<TControlValveEdit> edit = stub.OpenForm(network, defaultPipe, -999, options, false);
  ASSERT_TRUE(edit.has_value());
  EXPECT_EQ(defaultPipe.FlowControlCount, 0);
  ApplyControlValveEdit(defaultPipe, *edit);
  EXPECT_EQ(defaultPipe.FlowControlCount, 1);
  EXPECT_EQ(defaultPipe.FlowControl.ControlType, TControlType::PRV);
}

}  // namespace
}  // namespace corvane::testing
