// The gas data calculator whose chosen gas's table can no longer be read
// when it is read again for a calculation (replaced by a named pipe, a link
// that loops, a folder, an empty file, or removed): every way the dialog
// calculates names the file with its reason in one warning and stops there.
// No second box blames the temperature and pressure typed, and the earlier
// result is no longer offered for saving. With no gas table to read at all,
// a calculation says so, and only that.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "engineering/folders.h"
#include "settings/gas_data_calc_form.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "widgets/right_edit.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::TScriptedPrompt;
using testing::TTempFolder;

// How the person asks for a calculation.
enum class TCalcRoute { CalculateButton, DensityUnit, RealDensityBox };
// What stands at the table's name by then.
enum class TTableStandIn { NamedPipe, LinkLoop, Folder, Empty, Removed };

struct TUnreadableCase {
  TCalcRoute Route;
  TTableStandIn StandIn;
};

std::string CaseText(const TUnreadableCase& c) {
  static const char* const kRoutes[] = {"CalculateButton", "DensityUnit", "RealDensityBox"};
  static const char* const kStandIns[] = {"NamedPipe", "LinkLoop", "Folder", "Empty", "Removed"};
  return std::string(kRoutes[static_cast<int>(c.Route)]) + "_" + kStandIns[static_cast<int>(c.StandIn)];
}

void PrintTo(const TUnreadableCase& c, std::ostream* os) { *os << CaseText(c); }

std::string CaseName(const ::testing::TestParamInfo<TUnreadableCase>& info) { return CaseText(info.param); }

// The dialog on a data folder of the test's own, whose FluidTables folder
// holds the gas tables the test puts there.
template <typename Param>
class GasDataCalcOnOwnTables : public ::testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    saved_ = std::make_unique<TFolders>(Folders());
    fs::create_directories(user_.Path() / "FluidTables");
    SetFolders(TFolders(CORVANE_SOURCE_DATA_DIR, user_.Path()));
  }
  void TearDown() override { SetFolders(*saved_); }

  TTempFolder user_;
  std::unique_ptr<TFolders> saved_;
  TScriptedPrompt prompt_;
  TFormGasDataCalc form_{prompt_};
};

class GasDataCalcUnreadableTable : public GasDataCalcOnOwnTables<TUnreadableCase> {
 protected:
  void SetUp() override {
    GasDataCalcOnOwnTables::SetUp();
    fs::copy_file(fs::path(CORVANE_SOURCE_DATA_DIR) / "FluidTables" / "Air.cvngp", air_);
  }

  template <class T>
  T& Child(const char* name) {
    return *form_.findChild<T*>(name);
  }

  // Puts the stand-in at the table's name; the reason its reading gives.
  std::string ReplaceTheTable(TTableStandIn standIn) {
    fs::remove(air_);
    const std::string opening = "Cannot open file " + air_.string() + ": ";
    switch (standIn) {
      case TTableStandIn::NamedPipe:
        EXPECT_EQ(::mkfifo(air_.c_str(), 0644), 0);
        return opening + "not a regular file (a named pipe)";
      case TTableStandIn::LinkLoop:
        fs::create_symlink("Air.cvngp", air_);
        return opening + "Too many levels of symbolic links";
      case TTableStandIn::Folder:
        fs::create_directory(air_);
        return opening + "Is a directory";
      case TTableStandIn::Empty:
        user_.WriteFile("FluidTables/Air.cvngp", "");
        return "The file is empty (0 bytes).";
      case TTableStandIn::Removed:
        return opening + "No such file or directory";
    }
    return std::string();
  }

  void Ask(TCalcRoute route) {
    switch (route) {
      case TCalcRoute::CalculateButton:
        QTest::mouseClick(&Child<QPushButton>("CalculateGasDataBitBtn"), Qt::LeftButton);
        break;
      case TCalcRoute::DensityUnit:
        // kg/m³ to lb/ft³, picked from the keyboard.
        Child<QComboBox>("ComboBoxDensityUnit").setFocus();
        QTest::keyClick(&Child<QComboBox>("ComboBoxDensityUnit"), Qt::Key_Up);
        break;
      case TCalcRoute::RealDensityBox: {
        // On the box itself, at the left end of the wide control.
        QCheckBox& box = Child<QCheckBox>("CheckBoxRealDensity");
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
        break;
      }
    }
  }

  const fs::path air_ = user_.Path() / "FluidTables" / "Air.cvngp";
};

TEST_P(GasDataCalcUnreadableTable, NamesTheFileAloneAndOffersNothingToSave) {
  const TUnreadableCase& c = GetParam();
  TFluid fluid;
  bool toCurrent = false;
  bool toDatabase = false;
  form_.ModalLoop = [&](QDialog&) {
    QComboBox& gases = Child<QComboBox>("ComboBoxGasName");
    ASSERT_EQ(gases.currentText(), "Air");
    for (const char* edit : {"RightEditTemperature", "RightEditPressure"}) Child<TRightEdit>(edit).clear();
    QTest::keyClicks(&Child<TRightEdit>("RightEditTemperature"), "15");
    QTest::keyClicks(&Child<TRightEdit>("RightEditPressure"), "50");
    QTest::mouseClick(&Child<QPushButton>("CalculateGasDataBitBtn"), Qt::LeftButton);
    ASSERT_EQ(Child<TRightEdit>("RightEditDensity").text(), "61.675208");
    ASSERT_TRUE(Child<QPushButton>("SaveAsCurrentFluidBitBtn").isEnabled());

    const std::string reason = ReplaceTheTable(c.StandIn);
    prompt_.Expect(TMsgDlgType::mtWarning, GasDataFileUnreadableText(air_.string(), reason));
    Ask(c.Route);
    EXPECT_TRUE(prompt_.AllAnswered());
    EXPECT_EQ(prompt_.Asked().size(), 1U);
    for (const char* result : {"RightEditDensity", "RightEditViscosity", "RightEditSpecificHeatRatio"})
      EXPECT_TRUE(Child<TRightEdit>(result).text().isEmpty()) << result;
    EXPECT_FALSE(Child<QPushButton>("SaveAsCurrentFluidBitBtn").isEnabled());
    EXPECT_FALSE(Child<QPushButton>("SaveToFluidDatabaseBitBtn").isEnabled());
    QTest::mouseClick(&Child<QPushButton>("SaveToFluidDatabaseBitBtn"), Qt::LeftButton);
    QTest::mouseClick(&Child<QPushButton>("CancelBitBtn"), Qt::LeftButton);
  };
  form_.OpenForm(fluid, toCurrent, toDatabase, true);
  EXPECT_FALSE(toCurrent);
  EXPECT_FALSE(toDatabase);
}

INSTANTIATE_TEST_SUITE_P(Cases, GasDataCalcUnreadableTable,
                         ::testing::Values(TUnreadableCase{TCalcRoute::CalculateButton, TTableStandIn::NamedPipe},
                                           TUnreadableCase{TCalcRoute::CalculateButton, TTableStandIn::LinkLoop},
                                           TUnreadableCase{TCalcRoute::CalculateButton, TTableStandIn::Folder},
                                           TUnreadableCase{TCalcRoute::CalculateButton, TTableStandIn::Empty},
                                           TUnreadableCase{TCalcRoute::CalculateButton, TTableStandIn::Removed},
                                           TUnreadableCase{TCalcRoute::DensityUnit, TTableStandIn::NamedPipe},
                                           TUnreadableCase{TCalcRoute::DensityUnit, TTableStandIn::Removed},
                                           TUnreadableCase{TCalcRoute::RealDensityBox, TTableStandIn::NamedPipe},
                                           TUnreadableCase{TCalcRoute::RealDensityBox, TTableStandIn::Empty}),
                         CaseName);

// No gas to calculate: the folder holds no gas property table, or only one
// the list had to leave out (named when the dialog opened). A calculation
// asked for says there is no table, and blames nothing typed.
struct TNoGasCase {
  const char* Name;
  bool NamedPipe;  // else no table file at all
  TCalcRoute Route;
};

void PrintTo(const TNoGasCase& c, std::ostream* os) { *os << c.Name; }

using GasDataCalcNoGas = GasDataCalcOnOwnTables<TNoGasCase>;

TEST_P(GasDataCalcNoGas, SaysThereIsNoTable) {
  const TNoGasCase& c = GetParam();
  const fs::path air = user_.Path() / "FluidTables" / "Air.cvngp";
  if (c.NamedPipe) {
    ASSERT_EQ(::mkfifo(air.c_str(), 0644), 0);
    prompt_.ExpectContaining(TMsgDlgType::mtWarning, "Cannot find/read gas data files with extension: .cvngp");
  }
  TFluid fluid;
  bool toCurrent = false;
  bool toDatabase = false;
  form_.ModalLoop = [&](QDialog& dialog) {
    EXPECT_TRUE(prompt_.AllAnswered());
    const std::size_t before = prompt_.Asked().size();
    ASSERT_EQ(dialog.findChild<QComboBox*>("ComboBoxGasName")->count(), 0);
    auto* temperature = dialog.findChild<TRightEdit*>("RightEditTemperature");
    auto* pressure = dialog.findChild<TRightEdit*>("RightEditPressure");
    for (TRightEdit* edit : {temperature, pressure}) edit->clear();
    QTest::keyClicks(temperature, "15");
    QTest::keyClicks(pressure, "50");
    prompt_.Expect(TMsgDlgType::mtWarning, GasDataNamesUnreadableText(".cvngp"));
    if (c.Route == TCalcRoute::CalculateButton) {
      QTest::mouseClick(dialog.findChild<QPushButton*>("CalculateGasDataBitBtn"), Qt::LeftButton);
    } else {
      QCheckBox* box = dialog.findChild<QCheckBox*>("CheckBoxRealDensity");
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    EXPECT_TRUE(prompt_.AllAnswered());
    EXPECT_EQ(prompt_.Asked().size(), before + 1);
    EXPECT_TRUE(dialog.findChild<TRightEdit*>("RightEditDensity")->text().isEmpty());
    EXPECT_FALSE(dialog.findChild<QPushButton*>("SaveAsCurrentFluidBitBtn")->isEnabled());
    dialog.reject();
  };
  form_.OpenForm(fluid, toCurrent, toDatabase, true);
  EXPECT_FALSE(toCurrent);
  EXPECT_FALSE(toDatabase);
}

INSTANTIATE_TEST_SUITE_P(Cases, GasDataCalcNoGas,
                         ::testing::Values(TNoGasCase{"NoTableCalculate", false, TCalcRoute::CalculateButton},
                                           TNoGasCase{"NamedPipeCalculate", true, TCalcRoute::CalculateButton},
                                           TNoGasCase{"NamedPipeRealDensity", true, TCalcRoute::RealDensityBox}),
                         [](const ::testing::TestParamInfo<TNoGasCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace corvane
