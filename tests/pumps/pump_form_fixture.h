#pragma once

// The main window started on a small system whose one pipe carries the
// five-point test pump, with the real pump data dialog as its port. The
// dialog's modal loop is replaced: it shows the dialog and runs the test's
// drive, which ends by leaving the dialog through one of its ways out.

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "../mainwindow/form_fixture.h"
#include "items/pump_test_data.h"
#include "pumps/pump_data_form.h"
#include "pumps/pump_graph_view.h"
#include "support/stub_dialog_ports.h"
#include "support/text_fit.h"

namespace corvane::testing {

class PumpFormTest : public FormTest {
 protected:
  static constexpr int kPipe = 1;
  static constexpr double kStartElevation_m = 5;
  static constexpr double kEndElevation_m = 9;
  static constexpr double kStaleElevation_m = 3;
  static constexpr double kPipeLength_m = 50;

  void SetUp() override;
  void TearDown() override;

  // The system file: joint 1 (elevation 5 m) to joint 2 (9 m), pipe 1
  // "Main" of 50 m carrying the pump, whose stored elevation (3 m) is stale.
  std::filesystem::path PumpSystem(const TPump& pump, bool gas = false);
  // Starts the window on that system with the dialog as the pump port.
  void StartOn(const TPump& pump = MakeFivePointPump(), bool gas = false);
  // Opens the dialog from the pipe panel's pump button, driving it with
  // `drive`.
  void OpenFromPipePanel(const std::function<void(TPumpDataForm&)>& drive);

  TPumpDataForm& Dialog() { return *dialog_; }
  TPipe& Pipe() { return Form().State().CurrentNetwork->GetPipe(kPipe); }
  TPump& PipePump() { return Pipe().Pump.Get(); }
  template <class T>
  T* D(const char* name) {
    T* found = dialog_->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QTableWidget* Grid() { return D<QTableWidget>("StringGridPumpPoints"); }
  // The text of point `point`'s cell in column `column` (0 flow ... 3 NPSHr).
  std::string Cell(int point, int column) { return Grid()->item(point + 1, column)->text().toStdString(); }
  void SetCell(int point, int column, const std::string& text) {
    Grid()->item(point + 1, column)->setText(QString::fromStdString(text));
  }
  // Types the text into a cell of the points grid (grid row `row`, from 2
  // for point 1) through the editor the grid's delegate makes, and presses
  // Enter.
  void TypeIntoCell(int row, int column, const char* text);
  void Click(const char* name);
  void Type(const char* name, const std::string& text);
  void Choose(const char* comboName, int index);

  TStubColorDialog colours_;
  std::unique_ptr<TPumpDataForm> dialog_;
  std::function<void(TPumpDataForm&)> drive_;
};

}  // namespace corvane::testing
