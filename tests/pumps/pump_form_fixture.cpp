/*
 * Builds a one-pipe system file around a given pump, starts the main window on it and works the
 * pump dialog through simulated mouse and key input. A test calls StartOn first, then
 * OpenFromPipePanel with a callback, which the dialog's replaced modal loop runs while the dialog
 * is open. The input helpers are meant for use inside that callback.
 */
#include "pump_form_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QTest>

#include "mainwindow/commands_controller.h"
#include "support/network_builder.h"

namespace corvane::testing {

namespace fs = std::filesystem;

void PumpFormTest::SetUp() {
  FormTest::SetUp();
  dialog_ = std::make_unique<TPumpDataForm>(TPumpDataFormPorts{&prompt_, &dialogs_, &desktop_, &Clock(), &colours_});
  // An opening without a drive only processes pending events and returns, so it cannot block the
  // test.
  dialog_->ModalLoop = [this](QDialog&) {
    QApplication::processEvents();
    if (drive_) drive_(*dialog_);
  };
  ports_.PumpDataForm = dialog_.get();
}

void PumpFormTest::TearDown() {
  // The window stops before the dialog goes, because ports_ holds only a raw pointer to it.
  Stop();
  dialog_.reset();
  FormTest::TearDown();
}

fs::path PumpFormTest::PumpSystem(const TPump& pump, bool gas) {
  TNetwork network;
  TNetworkBuilder build(network);
  const int a = build.Joint(10000, 6000, kStartElevation_m);
  const int b = build.Joint(12000, 6000, kEndElevation_m);
  const int pipe = build.Pipe(a, b, kPipeLength_m);
  if (gas) build.SetFluid(1, NaturalGas());
  TPipe& p = network.GetPipe(pipe);
  p.Name = "Main";
  p.PumpCount = 1;
  p.PumpUseInCalc = true;
  p.Pump.Get().CopyPump(pump);
  // 3 m lies outside the pipe's 5 to 9 m ends, so a kept stale value is distinguishable from one
  // derived from the joints.
  p.PumpElevation_m = kStaleElevation_m;
  const fs::path path = Work() / (gas ? "PumpGas.cvn" : "Pump.cvn");
  EXPECT_TRUE(network.SaveSystemFile(path));
  return path;
}

void PumpFormTest::StartOn(const TPump& pump, bool gas) { Start({PumpSystem(pump, gas).string()}); }

void PumpFormTest::OpenFromPipePanel(const std::function<void(TPumpDataForm&)>& drive) {
  drive_ = drive;
  State().CurrentNetworkStates.CurrentPipeIdSelected = kPipe;
  Form().Commands().BitBtnPumpClick();
  drive_ = nullptr;
}

// Rows here count grid rows, whereas Cell and SetCell take points: point 1 is row 2.
void PumpFormTest::TypeIntoCell(int row, int column, const char* text) {
  QTableWidget* grid = Grid();
  QTableWidgetItem* item = grid->item(row, column);
  grid->setCurrentItem(item);
  grid->editItem(item);
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(row, column)));
  ASSERT_NE(editor, nullptr) << row << "," << column;
  EXPECT_EQ(editor->objectName().toStdString(), "StringGridPumpPointsEditor");
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Backspace);
  QTest::keyClicks(editor, QString::fromUtf8(text));
  QTest::keyClick(editor, Qt::Key_Return);
}

void PumpFormTest::Click(const char* name) {
  auto* button = D<QAbstractButton>(name);
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled()) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

void PumpFormTest::Type(const char* name, const std::string& text) {
  auto* edit = D<QLineEdit>(name);
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, QString::fromStdString(text));
}

void PumpFormTest::Choose(const char* comboName, int index) {
  auto* combo = D<QComboBox>(comboName);
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(combo->isEnabled()) << comboName;
  combo->setCurrentIndex(index);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is sent by hand.
  emit combo->activated(index);
}

}  // namespace corvane::testing
