#pragma once

// The edit grid through the real main window: started in place of its stub
// with the information panel and the dimmer, opened in design mode, and
// driven by its widgets inside the modal loop as a person does.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/pump_test_data.h"
#include "results/core/edit_grid_cell_session.h"
#include "results/core/edit_grid_rules.h"
#include "results/form_results.h"
#include "results/pipe_data_form.h"
#include "results_fixture.h"
#include "support/network_builder.h"
#include "support/person_input.h"
#include "widgets/form_dimmer.h"
#include "widgets/form_message.h"
#include "widgets/text_grid_table.h"

namespace corvane::testing {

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
    grid_->SetMainWindowServices(&Form(), &StubPorts().PumpDataForm, &StubPorts().ConfigForm);
    TConfigOptions& c = Network().ConfigOptions;
    c.UnitOfLength = unt_m;
    c.UnitOfElevation = unt_m;
    c.UnitOfDiameter = unt_m;
    c.UnitOfSurfacePressure = unt_Bar_G;
    c.Atmosphere_bar_a = 1.01325;
    // Every box acts on the windows as a real one does: it takes the focus
    // and runs a loop of its own.
    prompt_.OnAsk = [](const std::string&) { ActLikeAModalBox(); };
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
      QApplication::setActiveWindow(&dialog);
      inside();
      if (dialog.isVisible()) dialog.findChild<QPushButton*>("BitBtnDone")->click();
    };
    Action("EditGrid2")->trigger();
  }
  // A tank feeding two joints.
  void BuildCellSystem() {
    TNetworkBuilder build(Network());
    const int tank = build.Tank(10000, 6000, 0.5, 1);
    const int a = build.Joint(11000, 6000, 5, "a");
    const int b = build.Joint(12000, 6000, 10, "b");
    pipes_ = {build.Pipe(tank, a, 50), build.Pipe(a, b, 100)};
  }
  TPipeDataForm& Grid() { return *grid_; }
  TTextGridTable& Table() { return grid_->Table(); }
  template <class T>
  T* InGrid(const char* name) {
    T* found = grid_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Types into a field as a person does: its text selected, then the keys.
  static void TypeInto(QLineEdit* edit, const std::string& text) {
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.empty()) {
      QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
      QTest::keyClicks(edit, QString::fromStdString(text));
    }
  }
  void Filter(int column, int criterion, const std::string& value) {
    if (!InGrid<QCheckBox>("CheckBoxFilter")->isChecked()) InGrid<QCheckBox>("CheckBoxFilter")->click();
    InGrid<QComboBox>("ComboBoxShowColumn")->setCurrentIndex(column);
    InGrid<QComboBox>("ComboBoxShowCriteria")->setCurrentIndex(criterion);
    TypeInto(InGrid<QLineEdit>("EditShowValue"), value);
    InGrid<QPushButton>("BitBtnShowRows")->click();
  }
  std::vector<std::string> Column(int col) {
    std::vector<std::string> cells;
    for (int row = 2; row < Table().rowCount(); ++row) cells.push_back(Table().Cell(col, row));
    return cells;
  }
  void ChooseSheet(int sheet) { InGrid<QTabBar>("TabControlForStringGrid")->setCurrentIndex(sheet); }
  // The editor open on the grid, if any.
  QLineEdit* Editor() { return grid_->CellEditor(); }
  bool EditorOn(int col, int row) {
    return Editor() != nullptr && Table().indexWidget(Table().model()->index(row, col)) == Editor();
  }
  void ClickCell(int col, int row) {
    const QModelIndex index = Table().model()->index(row, col);
    Table().scrollTo(index);
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, Table().visualRect(index).center());
  }
  // A click selects the row; a click on a cell of the selected row opens
  // the editor.
  void OpenEditor(int col, int row) {
    ClickCell(col, row);
    if (!EditorOn(col, row)) ClickCell(col, row);
    ASSERT_TRUE(EditorOn(col, row)) << "column " << col << " row " << row;
  }
  // Return in the open editor: the cell is left.
  void Leave() {
    if (Editor() != nullptr) QTest::keyClick(Editor(), Qt::Key_Return);
    LetEventsThrough();
  }
  void EditCell(int col, int row, const std::string& text) {
    OpenEditor(col, row);
    TypeKeys(text);
  }
  // The row's cell as the sheet shows the item's values now.
  std::string ModelCell(int col, int row) {
    const std::vector<std::string> texts =
        EditGridRowTexts(Network(), Grid().Sheet(), TFormResults::GetCellIdValue(Table().Cell(0, row)));
    return col < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(col)] : std::string();
  }

  // Opens the grid on the sheet, types into the cell of its first row (the
  // row of item Id) as a person does and leaves it. A refused text brings
  // its message (the invalid-value message unless another is given), and
  // the cell's old text back in the table, the grid and the model's row; a
  // kept one shows as the sheet shows the item's values, with no message.
  void TypeIntoFirstRowAndLeave(int sheet, int col, int id, const std::string& typed, bool refused,
                                const std::string& message = kCellValueNotValidMessage) {
    if (refused) prompt_.Expect(kConfirmation, message);
    std::string old;
    OpenGrid([&] {
      ChooseSheet(sheet);
      ASSERT_EQ(TFormResults::GetCellIdValue(Table().Cell(0, 2)), id);
      old = Table().Cell(col, 2);
      EditCell(col, 2, typed);
      Leave();
      LetEventsThrough();
      EXPECT_TRUE(prompt_.AllAnswered());
      if (refused) {
        EXPECT_EQ(Table().Cell(col, 2), old);
        EXPECT_EQ(Grid().Grid().Cells(col, 2), old);
        EXPECT_EQ(ModelCell(col, 2), old);
      } else {
        EXPECT_EQ(Table().Cell(col, 2), ModelCell(col, 2));
      }
    });
    LetEventsThrough();
    EXPECT_TRUE(prompt_.AllAnswered());
    if (!refused) {
      EXPECT_TRUE(prompt_.Asked().empty());
    }
  }

  void EveryAction(const std::function<void(const char*, const std::function<void()>&)>& step);
  // The pipe given a fixed-speed pump of five curve points, which the pump
  // dialog saves named "Booster" on OK.
  TPipe& PumpSavedAsBooster(int pipeId) {
    TPipe& pipe = Network().GetPipe(pipeId);
    pipe.PumpCount = 1;
    pipe.Pump.Get().CopyPump(MakeFivePointPump());
    pipe.Pump.Get().PumpType = TPumpType::PumpFixedSpeed;
    StubPorts().PumpDataForm.Answers = {true};
    StubPorts().PumpDataForm.WriteBack = [](TPumpEdit& edit) { edit.Pump.Name = "Booster"; };
    return pipe;
  }

  TFormMessage message_;
  TFormDimmer dimmer_;
  std::unique_ptr<TPipeDataForm> grid_;
  std::vector<int> pipes_;
  std::vector<int> joints_;
};

}  // namespace corvane::testing
