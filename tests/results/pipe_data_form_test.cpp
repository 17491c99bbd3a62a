// The edit grid through the real main window: opened in design mode over the
// dimmer, driven by its widgets inside the modal loop, closed by "Done".

#include "results/pipe_data_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "items/pump_test_data.h"
#include "results_fixture.h"
#include "support/network_builder.h"
#include "widgets/form_dimmer.h"
#include "widgets/form_message.h"
#include "widgets/text_grid_table.h"

namespace corvane::testing {
namespace {

class PipeDataFormTest : public ResultsFormTest {
 protected:
  void StartWithEditGrid() {
    grid_ = std::make_unique<TPipeDataForm>(prompt_, dialogs_, desktop_, message_, dimmer_);
    ports_.PipeDataForm = grid_.get();
    ports_.FormMessage = &message_;
    ports_.FormDimmer = &dimmer_;
    Start();
    dimmer_.SetMainWindow(&Form());
    message_.SetMainWindow(&Form());
    grid_->SetMainWindow(&Form(), &StubPorts().PumpDataForm, &StubPorts().ConfigForm);
    TConfigOptions& c = Network().ConfigOptions;
    c.UnitOfLength = unt_m;
    c.UnitOfElevation = unt_m;
    c.UnitOfDiameter = unt_m;
    c.UnitOfSurfacePressure = unt_Bar_G;
    c.Atmosphere_bar_a = 1.01325;
  }
  void TearDown() override {
    ResultsFormTest::TearDown();
    grid_.reset();
  }
  // Joints at -10, -5, 5 and 10 m joined by pipes of 50, 100 and 250 m.
  void BuildSystem() {
    TNetworkBuilder build(Network());
    const int a = build.Joint(10000, 6000, -10, "AB-1");
    const int b = build.Joint(11000, 6000, -5, "ab 2");
    const int c = build.Joint(12000, 6000, 5, "cd");
    const int d = build.Joint(13000, 6000, 10, "ef");
    pipes_ = {build.Pipe(a, b, 50), build.Pipe(b, c, 100), build.Pipe(c, d, 250)};
    joints_ = {a, b, c, d};
  }
  // Opens the grid; `inside` drives it, then "Done" closes it.
  void OpenGrid(const std::function<void()>& inside) {
    grid_->ModalLoop = [this, inside](QDialog& dialog) {
      inside();
      if (dialog.isVisible()) dialog.findChild<QPushButton*>("BitBtnDone")->click();
    };
    Action("EditGrid2")->trigger();
  }
  TPipeDataForm& Grid() { return *grid_; }
  TTextGridTable& Table() { return grid_->Table(); }
  template <class T>
  T* InGrid(const char* name) {
    T* found = grid_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void Filter(int column, int criterion, const std::string& value) {
    if (!InGrid<QCheckBox>("CheckBoxFilter")->isChecked()) InGrid<QCheckBox>("CheckBoxFilter")->click();
    InGrid<QComboBox>("ComboBoxShowColumn")->setCurrentIndex(column);
    InGrid<QComboBox>("ComboBoxShowCriteria")->setCurrentIndex(criterion);
    InGrid<QLineEdit>("EditShowValue")->setText(QString::fromStdString(value));
    InGrid<QPushButton>("BitBtnShowRows")->click();
  }
  std::vector<std::string> Column(int col) {
    std::vector<std::string> cells;
    for (int row = 2; row < Table().rowCount(); ++row) cells.push_back(Table().Cell(col, row));
    return cells;
  }
  // The editor open on the grid, if any.
  QLineEdit* Editor() { return grid_->CellEditor(); }
  void Type(const std::string& text) {
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    editor->setText(QString::fromStdString(text));
    emit editor->textEdited(editor->text());
  }
  void EditCell(int col, int row, const std::string& text) {
    Grid().StringGridDataMouseDown(Qt::LeftButton, col, row);
    Grid().StringGridDataMouseDown(Qt::LeftButton, col, row);
    Type(text);
  }

  TFormMessage message_;
  TFormDimmer dimmer_;
  std::unique_ptr<TPipeDataForm> grid_;
  std::vector<int> pipes_;
  std::vector<int> joints_;
};

TEST_F(PipeDataFormTest, OpensOverTheDimmerWithSixteenSheetsUntilDone) {
  StartWithEditGrid();
  BuildSystem();
  bool opened = false;
  OpenGrid([&] {
    opened = true;
    ASSERT_NE(dimmer_.Panel(), nullptr);
    EXPECT_TRUE(dimmer_.Panel()->isVisible());
    EXPECT_EQ(dimmer_.Panel()->geometry(), Form().rect());
    EXPECT_EQ(dimmer_.Transparency(), 128);
    QTabBar* tabs = InGrid<QTabBar>("TabControlForStringGrid");
    ASSERT_EQ(tabs->count(), 16);
    EXPECT_EQ(tabs->tabText(0), "Pipes");
    EXPECT_EQ(tabs->tabText(15), "Pumps (Curve)");
    EXPECT_EQ(Column(7), (std::vector<std::string>{Table().Cell(7, 2), Table().Cell(7, 3), Table().Cell(7, 4)}));
    EXPECT_EQ(Table().rowCount(), 5);
  });
  EXPECT_TRUE(opened);
  EXPECT_FALSE(dimmer_.Panel()->isVisible());
  EXPECT_FALSE(Grid().isVisible());
}

TEST_F(PipeDataFormTest, TheFirstClickSelectsAndASecondOnTheRowEdits) {
  StartWithEditGrid();
  BuildSystem();
  OpenGrid([&] {
    Grid().StringGridDataMouseDown(Qt::LeftButton, 7, 3);
    EXPECT_EQ(State().CurrentNetworkStates.CurrentPipeIdSelected, pipes_[1]);
    EXPECT_EQ(Editor(), nullptr);
    Grid().StringGridDataMouseDown(Qt::LeftButton, 7, 3);
    EXPECT_NE(Editor(), nullptr);
    // A right click in column 0 clears the selection.
    Grid().StringGridDataMouseDown(Qt::RightButton, 0, 3);
    EXPECT_EQ(State().CurrentNetworkStates.CurrentPipeIdSelected, 0);
    EXPECT_EQ(Grid().EditGridCurrentRow, 0);
  });
}

TEST_F(PipeDataFormTest, FiltersKeepTheMatchingRowsAndShowRowsSelectsThem) {
  StartWithEditGrid();
  BuildSystem();
  OpenGrid([&] {
    Filter(6, 3, "100");  // "Length" more than 100
    ASSERT_EQ(Column(0), std::vector<std::string>{std::to_string(pipes_[2])});
    EXPECT_TRUE(Network().GetPipe(pipes_[2]).Selected);
    EXPECT_FALSE(Network().GetPipe(pipes_[0]).Selected);
    EXPECT_EQ(State().CurrentNetworkStates.SelectionStatus, 9);
    EXPECT_TRUE(Grid().IsFilteredByCriteria());
    InGrid<QTabBar>("TabControlForStringGrid")->setCurrentIndex(SheetNodes);
    Filter(2, 2, "-5");  // "Elevation" less than -5
    EXPECT_EQ(Column(0), std::vector<std::string>{std::to_string(joints_[0])});
    Filter(1, 1, "ab");  // "Node Name" starts with ab
    EXPECT_EQ(Column(2), (std::vector<std::string>{"AB-1", "ab 2"}));
    prompt_.ExpectContaining(kConfirmation, "Leave filtered items selected", TModalResult::mrYes);
  });
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(PipeDataFormTest, ADrawingSelectionListsOnlyTheSelectedItems) {
  StartWithEditGrid();
  BuildSystem();
  Network().GetPipe(pipes_[1]).Selected = true;
  OpenGrid([&] {
    EXPECT_FALSE(InGrid<QCheckBox>("CheckBoxFilter")->isEnabled());
    EXPECT_TRUE(InGrid<QLabel>("PanelDrawingSelection")->isVisible());
    EXPECT_EQ(InGrid<QLabel>("PanelDrawingSelection")->text(), " Filtered rows based on selected items.");
    EXPECT_EQ(Column(0), std::vector<std::string>{std::to_string(pipes_[1])});
  });
}

TEST_F(PipeDataFormTest, UpdateRowsRefusesZeroAndSetsEveryListedLength) {
  StartWithEditGrid();
  BuildSystem();
  OpenGrid([&] {
    InGrid<QComboBox>("ComboBoxUpdateColumn")->setCurrentIndex(2);
    InGrid<QLineEdit>("EditUpdateValue")->setText("0");
    prompt_.Expect(kConfirmation, "Confirm update of ALL rows listed in edit grid.\r\rSet Length = 0 ?\r",
                   TModalResult::mrYes);
    prompt_.Expect(kConfirmation,
                   "Update column Length = 0 is not valid.\r\rPlease correct the value and try again.\r");
    InGrid<QPushButton>("BitBtnUpdateRows")->click();
    EXPECT_DOUBLE_EQ(Network().GetPipe(pipes_[0]).Length_m, 50);
    InGrid<QLineEdit>("EditUpdateValue")->setText("12.5");
    prompt_.Expect(kConfirmation, "Confirm update of ALL rows listed in edit grid.\r\rSet Length = 12.5 ?\r",
                   TModalResult::mrYes);
    InGrid<QPushButton>("BitBtnUpdateRows")->click();
    for (const int pipe : pipes_) EXPECT_DOUBLE_EQ(Network().GetPipe(pipe).Length_m, 12.5);
    EXPECT_EQ(Column(7)[0].substr(0, 4), "12.5");
  });
  EXPECT_TRUE(prompt_.AllAnswered());
}

TEST_F(PipeDataFormTest, CellEditsWriteCheckAndRestore) {
  StartWithEditGrid();
  BuildSystem();
  OpenGrid([&] {
    EditCell(5, 2, "1.5");  // the diameter, before the editor is left
    EXPECT_DOUBLE_EQ(Network().GetPipe(pipes_[0]).InnerDiameter_m, 1.5);
    EXPECT_EQ(Table().Cell(5, 2), "1.5");
    prompt_.Expect(kConfirmation, "Value entered is not valid for this cell. The value will be reset.");
    EditCell(5, 3, "0");
    EXPECT_DOUBLE_EQ(Network().GetPipe(pipes_[1]).InnerDiameter_m, 0.1);
    EXPECT_EQ(Editor()->text().toStdString(), Grid().EditGridOldCellText);
    prompt_.Expect(kConfirmation, "Value entered is not valid for this cell. The value will be reset.");
    EditCell(7, 4, "-");
    InGrid<QTabBar>("TabControlForStringGrid")->setCurrentIndex(SheetNodes);
    EditCell(3, 2, "-");  // a lone minus sign on a node passes silently
    EXPECT_TRUE(prompt_.AllAnswered());
  });
}

TEST_F(PipeDataFormTest, ATankBelowVacuumAndARowWithoutAnId) {
  StartWithEditGrid();
  TNetworkBuilder build(Network());
  const int tank = build.Tank(10000, 6000, 0.5, 1);
  build.Pipe(tank, build.Joint(11000, 6000));
  OpenGrid([&] {
    InGrid<QTabBar>("TabControlForStringGrid")->setCurrentIndex(SheetTanks);
    prompt_.ExpectContaining(kInformation, "The pressure value is less than that of a perfect vacuum");
    EditCell(5, 2, "-2");
    EXPECT_NEAR(Network().GetNode(tank).Surface_Pressure_Bar_g, -1.01325, 1e-12);
    InGrid<QTabBar>("TabControlForStringGrid")->setCurrentIndex(SheetEndPressures);
    prompt_.Expect(kConfirmation, "This cell cannot be edited.");
    Grid().StringGridDataSetEditText(3, 2, "4");
    EXPECT_TRUE(prompt_.AllAnswered());
  });
}

TEST_F(PipeDataFormTest, UsedInModelShowsNoAtOnce) {
  StartWithEditGrid();
  BuildSystem();
  Network().GetPipe(pipes_[0]).PumpCount = 1;
  Network().GetPipe(pipes_[0]).Pump.Get().CopyPump(MakeFivePointPump());
  Network().GetPipe(pipes_[0]).Pump.Get().PumpType = TPumpType::PumpFixedSpeed;
  OpenGrid([&] {
    InGrid<QTabBar>("TabControlForStringGrid")->setCurrentIndex(SheetPumpsCurve);
    ASSERT_EQ(TFormResults::GetCellIdValue(Table().Cell(0, 2)), pipes_[0]);
    EditCell(8, 2, "n");
    EXPECT_EQ(Editor()->text(), "No (Not In Use)");
    EXPECT_FALSE(Network().GetPipe(pipes_[0]).PumpUseInCalc);
  });
}

TEST_F(PipeDataFormTest, ViewEditKeepsThePumpWhenTheDialogDeletesIt) {
  StartWithEditGrid();
  BuildSystem();
  TPipe& pipe = Network().GetPipe(pipes_[0]);
  pipe.PumpCount = 1;
  pipe.Pump.Get().CopyPump(MakeFivePointPump());
  pipe.Pump.Get().PumpType = TPumpType::PumpFixedSpeed;
  const TPumpPoints points = pipe.Pump.Get().PumpPoints;
  StubPorts().PumpDataForm.DeleteNext = true;
  OpenGrid([&] {
    InGrid<QTabBar>("TabControlForStringGrid")->setCurrentIndex(SheetPumpsCurve);
    prompt_.Expect(kConfirmation, "Pump cannot be deleted when editing network data via the Edit Grid.");
    Grid().StringGridDataMouseDown(Qt::LeftButton, 7, 2);
    EXPECT_EQ(StubPorts().PumpDataForm.Calls, std::vector<std::string>{"OpenForm " + std::to_string(pipes_[0]) + " 0"});
  });
  EXPECT_EQ(pipe.PumpCount, 1);
  EXPECT_EQ(pipe.Pump.Get().PumpPoints, points);
  EXPECT_TRUE(prompt_.AllAnswered());
}

}  // namespace
}  // namespace corvane::testing
