// A pump saved from its dialog keeps every curve point nobody typed into bit
// for bit, whether the dialog is opened from the pipe's pump menu or from the
// edit grid's pump sheet; a point typed into is taken as typed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <memory>

#include "mainwindow/file_controller.h"
#include "pump_form_fixture.h"
#include "pumps/core/pump_points_grid.h"
#include "results/core/edit_grid_rules.h"
#include "results/form_results.h"
#include "results/pipe_data_form.h"
#include "widgets/form_dimmer.h"
#include "widgets/form_message.h"
#include "widgets/text_grid_table.h"

namespace corvane::testing {
namespace {

namespace fs = std::filesystem;

enum class TOpenedFrom { PumpMenu, EditGridPumpSheet };

// GoogleTest prints a case's parameter through this operator, so a failure names the way the
// dialog was opened.
std::ostream& operator<<(std::ostream& os, TOpenedFrom from) {
  return os << (from == TOpenedFrom::PumpMenu ? "PumpMenu" : "EditGridPumpSheet");
}

class PumpPointsUntouched : public PumpFormTest, public ::testing::WithParamInterface<TOpenedFrom> {
 protected:
  // The base set-up runs first. The form and the ports that point at it are then in place before
  // StartOnExample starts the program.
  void SetUp() override {
    PumpFormTest::SetUp();
    grid_ = std::make_unique<TPipeDataForm>(prompt_, dialogs_, desktop_, message_, dimmer_);
    ports_.PipeDataForm = grid_.get();
    ports_.FormMessage = &message_;
    ports_.FormDimmer = &dimmer_;
  }
  // The base is taken down while grid_ still exists, because ports_ holds its bare pointer; only
  // then is the form destroyed.
  void TearDown() override {
    PumpFormTest::TearDown();
    grid_.reset();
  }

  // The example with its one pump, as the window shows it.
  void StartOnExample() {
    file_ = Example("Common_PumpedTankTransfer.cvn");
    Start({file_.string()});
    dimmer_.SetMainWindow(&Form());
    message_.SetMainWindow(&Form());
    grid_->SetMainWindowServices(&Form(), dialog_.get(), &StubPorts().ConfigForm);
    TNetwork& network = *State().CurrentNetwork;
    // Walks the pipe ids upwards from 0 until none is left and keeps the last pipe that carries a
    // pump. An id of 0 afterwards means no pump was found, which the assertion below catches.
    for (int id = network.GetNextPipeId(0); id > 0; id = network.GetNextPipeId(id)) {
      if (network.GetPipe(id).PumpCount > 0) pumpPipe_ = id;
    }
    ASSERT_GT(pumpPipe_, 0);
  }
  // Refers to the live pump, which an edit changes, so the tests copy it before they open the
  // dialog.
  const TPump& PumpOnPipe() { return *State().CurrentNetwork->GetPipe(pumpPipe_).Pump; }
  double Density() {
    const TNetwork& network = *State().CurrentNetwork;
    return network.ZoneFluid(network.GetPipe(pumpPipe_).FluidZoneIndex).density_kgs_m3;
  }

  // Opens the pump's dialog the way the test names and drives it.
  void EditPump(const std::function<void()>& drive) {
    // Set before either way opens the dialog, since the triggers below return only after the drive
    // has run.
    drive_ = [drive](TPumpDataForm&) { drive(); };
    if (GetParam() == TOpenedFrom::PumpMenu) {
      State().CurrentNetworkStates.CurrentPipeIdSelected = pumpPipe_;
      // The menu is never really popped up here, so its signal is sent by hand to run whatever is
      // tied to its opening before the command is triggered.
      emit Find<QMenu>("AddEditPump1")->aboutToShow();
      Action("EditPumpSubMenu")->trigger();
    } else {
      // Stands in for the edit grid's modal loop. The pump sheet must be chosen first, because the
      // id check and the press both address row 2 of the sheet on show; the check proves that row
      // belongs to the pump's pipe.
      grid_->ModalLoop = [this](QDialog& dialog) {
        QApplication::setActiveWindow(&dialog);
        dialog.findChild<QTabBar*>("TabControlForStringGrid")->setCurrentIndex(SheetPumpsCurve);
        ASSERT_EQ(TFormResults::GetCellIdValue(grid_->Table().Cell(0, 2)), pumpPipe_);
        grid_->StringGridDataMouseDown(Qt::LeftButton, 7, 2);
        dialog.findChild<QPushButton*>("BitBtnDone")->click();
      };
      Action("EditGrid2")->trigger();
    }
    drive_ = nullptr;
  }

  // The pump as the saved system file holds it.
  TPump SavedPump() {
    // Reads the file back into a separate network, so the result shows what was written and not
    // what is still in memory. The pump is returned by value because that network ends with this
    // call.
    EXPECT_TRUE(Form().Files().SaveFile());
    TNetwork saved;
    TScriptedPrompt quiet;
    EXPECT_TRUE(saved.LoadSystemFile(file_, quiet));
    return *saved.GetPipe(pumpPipe_).Pump;
  }

  TFormMessage message_;
  TFormDimmer dimmer_;
  std::unique_ptr<TPipeDataForm> grid_;
  fs::path file_;
  int pumpPipe_ = 0;
};

// Every value of every point bit for bit as it was, but the head of point
// `typedHead` (when given).
void ExpectPointsAsTheyWere(const TPumpPoints& is, const TPumpPoints& was, int typedHead = 0) {
  // Points count from 1, so the default typedHead of 0 excuses none. EXPECT_EQ on doubles allows
  // no tolerance, and a typed point still has its flow, efficiency and NPSHr compared.
  ASSERT_EQ(is.PointsCount, was.PointsCount);
  for (int i = 1; i <= was.PointsCount; ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_EQ(is.Points[i].Flow_m3s, was.Points[i].Flow_m3s);
    if (i != typedHead) {
      EXPECT_EQ(is.Points[i].Head_mHd, was.Points[i].Head_mHd);
    }
    EXPECT_EQ(is.Points[i].EfficiencyPercent, was.Points[i].EfficiencyPercent);
    EXPECT_EQ(is.Points[i].NPSHr_mHd, was.Points[i].NPSHr_mHd);
  }
}

TEST_P(PumpPointsUntouched, ANameChangeLeavesEveryPointAsItWas) {
  StartOnExample();
  const TPump before = PumpOnPipe();
  ASSERT_GE(before.PumpPoints.PointsCount, 3);
  EditPump([&] {
    Type("EditPumpName", "Transfer Pump B");
    Click("BitBtnSavePump");
  });
  // Proves the dialog's save reached the pipe; without that, unchanged points would prove nothing.
  ASSERT_EQ(PumpOnPipe().Name, "Transfer Pump B");
  const TPump saved = SavedPump();
  EXPECT_EQ(saved.Name, "Transfer Pump B");
  ExpectPointsAsTheyWere(saved.PumpPoints, before.PumpPoints);
  // The call above names the point and value that differ; this compares the point sets as a whole.
  EXPECT_EQ(saved.PumpPoints, before.PumpPoints);
  EXPECT_EQ(saved.BaseDataPumpPoints, before.BaseDataPumpPoints);
}

TEST_P(PumpPointsUntouched, ATypedHeadIsTakenAndTheRestStaysAsItWas) {
  StartOnExample();
  const TPump before = PumpOnPipe();
  ASSERT_GE(before.PumpPoints.PointsCount, 3);
  EditPump([&] {
    // Two rows below the first point is point 3, and column 1 is its head, hence Points[3] below.
    TypeIntoCell(kPumpGridFirstPointRow + 2, 1, "45.5");
    Click("BitBtnSavePump");
  });
  const TPump saved = SavedPump();
  const TPumpPoints& points = saved.PumpPoints;
  ASSERT_EQ(points.PointsCount, before.PumpPoints.PointsCount);
  // The stored head is turned back into the dialog's unit before it is compared with the typed
  // 45.5, with a small tolerance for the conversion's rounding.
  EXPECT_NEAR(
      PumpHeadToDisplay(points.Points[3].Head_mHd, points.SetHead_Stored_mH2O, points.HeadDisplayUnit, Density()), 45.5,
      1e-9);
  EXPECT_NE(points.Points[3].Head_mHd, before.PumpPoints.Points[3].Head_mHd);
  ExpectPointsAsTheyWere(points, before.PumpPoints, 3);
}

INSTANTIATE_TEST_SUITE_P(Ways, PumpPointsUntouched,
                         ::testing::Values(TOpenedFrom::PumpMenu, TOpenedFrom::EditGridPumpSheet),
                         [](const ::testing::TestParamInfo<TOpenedFrom>& info) {
                           return info.param == TOpenedFrom::PumpMenu ? std::string("PumpMenu")
                                                                      : std::string("EditGridPumpSheet");
                         });

}  // namespace
}  // namespace corvane::testing
