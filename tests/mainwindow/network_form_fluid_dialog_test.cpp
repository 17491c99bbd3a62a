// The real fluid data dialog in the running window: "Change Fluid" opens it
// with the current fluid zone's fluid, a fluid picked from the shipped list
// and saved goes into the zone, and the system solves with it.

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "form_fixture.h"
#include "settings/fluid_data_manager_form.h"
#include "widgets/text_grid_table.h"

namespace corvane::testing {
namespace {

// Wait returns at once, so code under test that pauses through the clock costs no time. Now gives
// a value-initialised time, as no check here reads a date.
class TFluidNoWaitClock : public IClock {
 public:
  TLocalDateTime Now() const override { return {}; }
  void Wait(int) const override {}
};

class FluidDialogTest : public FormTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first. The dialog then goes into ports_ before a test calls
    // Start, so the window meets the real form behind its port.
    FormTest::SetUp();
    fluidForm_ = std::make_unique<TFluidDataManagerForm>(prompt_, clock_);
    ports_.FluidDataManagerForm = fluidForm_.get();
  }
  void TearDown() override {
    // The reverse of SetUp: the base is torn down while the dialog still exists, because ports_
    // holds a raw pointer to it.
    FormTest::TearDown();
    fluidForm_.reset();
  }
  TNetwork& Network() { return *State().CurrentNetwork; }
  template <class T>
  T& InDialog(const char* name) {
    // findChild matches the object name together with the type T, so a renamed widget or one of
    // another class both give null.
    T* widget = fluidForm_->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
  }

  // Declared before fluidForm_, so it is destroyed after the form that was given it.
  TFluidNoWaitClock clock_;
  std::unique_ptr<TFluidDataManagerForm> fluidForm_;
};

TEST_F(FluidDialogTest, ChangeFluidPicksWaterAt60degCFromTheListAndTheSystemSolvesWithIt) {
  Start();
  dialogs_.Answers.push_back(Example("Common_PumpedTankTransfer.cvn").string());
  Action("Open1")->trigger();
  ASSERT_FALSE(Network().ZoneFluid(1).FluidIsGas);
  bool opened = false;
  // The lambda runs in place of the dialog's own modal loop and plays the user. It must be set
  // before the action is triggered.
  fluidForm_->ModalLoop = [&](QDialog&) {
    opened = true;
    EXPECT_TRUE(InDialog<QRadioButton>("LiquidsRadioButton").isChecked());
    TTextGridTable& list = InDialog<TTextGridTable>("FluidDataStringGrid");
    int row60 = -1;
    // Cell takes the column first, then the row. Row 0 is passed over, and hidden rows are skipped
    // because a user could not pick them.
    for (int row = 1; row < list.rowCount(); ++row) {
      if (!list.isRowHidden(row) && list.Cell(0, row) == "Water" && list.Cell(2, row) == "60.000") row60 = row;
    }
    // A failed ASSERT here leaves just the lambda, not the test, so the checks after the trigger
    // still run.
    ASSERT_GT(row60, 0);
    list.setCurrentCell(row60, 0);
    InDialog<QPushButton>("UseSelectedFluidBitBtn").click();
    InDialog<QPushButton>("CloseWindowBitBtn").click();
  };
  Action("ChangeFluid1")->trigger();
  // Without this, a dialog that did not open would pass unnoticed, since the checks inside the
  // lambda would not run.
  ASSERT_TRUE(opened);
  const TFluid& fluid = Network().ZoneFluid(Network().CurrentFluidZone);
  EXPECT_EQ(fluid.name, "Water");
  // 60 degrees C + 273.15 = 333.15 K.
  EXPECT_DOUBLE_EQ(fluid.degrees_K, 333.15);
  EXPECT_DOUBLE_EQ(fluid.density_kgs_m3, 983.211);
  EXPECT_DOUBLE_EQ(fluid.centipoise, 0.466);
  EXPECT_EQ(Find<QLineEdit>("EditFluid")->text().toStdString(), "Water");

  QTest::mouseClick(Find<QPushButton>("BitBtnCalculate"), Qt::LeftButton);
  EXPECT_TRUE(State().ResultsMode);
  EXPECT_EQ(StubPorts().ResultsLogForm.Calls.size(), 1u);
  // Solving must leave the picked fluid in the zone, so the density is read again afterwards.
  EXPECT_DOUBLE_EQ(Network().ZoneFluid(Network().CurrentFluidZone).density_kgs_m3, 983.211);
}

// In results mode the command refuses before the dialog opens.
TEST_F(FluidDialogTest, ResultsModeRefusesBeforeTheDialog) {
  Start();
  dialogs_.Answers.push_back(Example("Common_PumpedTankTransfer.cvn").string());
  Action("Open1")->trigger();
  QTest::mouseClick(Find<QPushButton>("BitBtnCalculate"), Qt::LeftButton);
  ASSERT_TRUE(State().ResultsMode);
  bool opened = false;
  // Replaces the loop with one that just records a showing, so an unwanted dialog would fail the
  // test instead of waiting for input.
  fluidForm_->ModalLoop = [&](QDialog&) { opened = true; };
  prompt_.AnswerEverything = true;
  Action("ChangeFluid1")->trigger();
  EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace corvane::testing
