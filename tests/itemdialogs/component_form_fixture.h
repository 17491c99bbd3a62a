#pragma once

// The component dialog on a small network:
//
//   T1 --P1 0.1 m--> J2 --P2 0.05 m--> E3
//                    J2 --P3 0.1 m--> T4     (P1 ends at a join point with two out-flow pipes)
//   T5 --P4 0.1 m--> J6 --P5 0.05 m--> E7    (P4 followed by a single narrower pipe)
//   T8 --P6 0.1 m--> T9                      (P6 discharges into a tank)

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engineering/unit_display.h"
#include "item_dialog_fixture.h"
#include "itemdialogs/component_pressure_form.h"
#include "support/network_builder.h"
#include "support/person_input.h"
#include "support/scripted_prompt.h"

namespace corvane::testing {

// The unit a title names; a failure when none has that name.
inline TUnit UnitNamed(const std::string& title) {
  for (int unit = 0; unit < kUnitCount; ++unit)
    if (GetUnitDisplayName(static_cast<TUnit>(unit)) == title) return static_cast<TUnit>(unit);
  ADD_FAILURE() << "no unit is named '" << title << "'";
  return static_cast<TUnit>(kUnitCount);
}

// The loss curve grid's two titles.
inline std::array<std::string, 2> Titles(QDialog& d) {
  auto* grid = Child<QTableWidget>(d, "StringGridPressureCurve");
  return {grid->horizontalHeaderItem(0)->text().toStdString(), grid->horizontalHeaderItem(1)->text().toStdString()};
}

// A cell opened with a double click, the keys typed one by one and Return.
inline void TypeCell(QTableWidget& grid, int row, int col, const std::string& keys) {
  const QModelIndex index = grid.model()->index(row, col);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
  LetEventsThrough();
  TypeKeys(keys);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  LetEventsThrough();
}

// Picks the entry of a unit list with the keyboard: the list takes the focus
// and the arrow keys move it there.
inline void PickWithKeys(QDialog& d, const char* name, int entry) {
  auto* list = Child<QComboBox>(d, name);
  list->setFocus();
  while (list->currentIndex() < entry) QTest::keyClick(list, Qt::Key_Down);
  while (list->currentIndex() > entry) QTest::keyClick(list, Qt::Key_Up);
  LetEventsThrough();
}

class ComponentFormTest : public ::testing::Test {
 protected:
  ComponentFormTest() {
    TNetworkBuilder b(network_);
    const int t1 = b.Tank(0, 0, 1);
    const int j2 = b.Joint(100, 0);
    twoOut_ = b.Pipe(t1, j2, 10, 0.1);
    b.Pipe(j2, b.EndPressure(200, 0), 10, 0.05);
    b.Pipe(j2, b.Tank(200, 100), 10, 0.1);
    const int t5 = b.Tank(0, 200, 1);
    const int j6 = b.Joint(100, 200);
    single_ = b.Pipe(t5, j6, 10, 0.1);
    b.Pipe(j6, b.EndPressure(200, 200), 10, 0.05);
    intoTank_ = b.Pipe(b.Tank(0, 300, 1), b.Tank(100, 300), 10, 0.1);
    network_.ConfigOptions.Atmosphere_bar_a = 1.01325;
    network_.ConfigOptions.UnitOfFlow = unt_L_sec;
    network_.ConfigOptions.UnitOfPressureLoss = unt_Bar_G;
    network_.ConfigOptions.UnitOfPressure = unt_Bar_G;
    network_.ZoneFluid(1).density_kgs_m3 = 998;
  }

  TPipe& Pipe(int id) { return network_.GetPipe(id); }
  TComponentPressure& Component(int id) { return Pipe(id).ComponentPressure.Get(); }
  // Opens the dialog on the pipe's component; `drive` acts on the shown
  // dialog. What the dialog hands back goes onto the pipe as the main window
  // puts it there; true when the component was saved or taken off.
  bool Open(int pipeId, const std::function<void(QDialog&)>& drive, bool resultsMode = false) {
    form_.ModalLoop = drive;
    const std::optional<TComponentEdit> edit =
        form_.OpenForm(Component(pipeId), Pipe(pipeId), pipeId, network_, resultsMode);
    if (!edit) return false;
    ApplyComponentEdit(Pipe(pipeId), *edit);
    if (edit->Outcome == TComponentEdit::TOutcome::Saved) network_.SetAllComponentEquivalentMassFlowRates();
    return edit->Outcome != TComponentEdit::TOutcome::Moved;
  }
  // A component of the type on the pipe.
  TComponentPressure& Give(int pipeId, TPressureType type, double position) {
    TPipe& pipe = Pipe(pipeId);
    pipe.ComponentPressureCount = 1;
    pipe.ComponentPressurePositionPercentageAlongPipe = position;
    TComponentPressure& c = Component(pipeId);
    c.PressureType = type;
    return c;
  }

  TScriptedPrompt prompt_;
  TScriptedFileDialogs fileDialogs_;
  TRecordingClock clock_;
  TComponentPressureForm form_{prompt_, fileDialogs_, clock_};
  TNetwork network_;
  int twoOut_ = 0, single_ = 0, intoTank_ = 0;
};

}  // namespace corvane::testing
