/*
 * Works the gas data calculator through its modal loop, on a user folder built afresh for each
 * test from two shipped tables and one small made table. A test scripts the warnings it expects,
 * opens the form with its actions, and reads the fields while the form is open. What the form
 * hands back arrives in the fixture's fluid and two flags, which are checked after the opening
 * returns. The later tests spoil, lengthen or replace table files before an opening, so they also
 * check what the form does when it reads them.
 */
#include "settings/gas_data_calc_form.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <random>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "engineering/number_format.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "widgets/right_edit.h"

namespace corvane {
namespace {

using testing::TScriptedPrompt;
using testing::TTempFolder;

const std::filesystem::path kShippedData = CORVANE_SOURCE_DATA_DIR;

// A 2 x 2 table without reference row, every Z at least 0.6: A (10 °C,
// 5 bar g), B (10 °C, 15 bar g), C (30 °C, 5 bar g), D (30 °C, 15 bar g).
constexpr const char* kTwoByTwo =
    "fixture~|~Fixture gas~|~FG~|~\r\n"
    "10~|~5~|~7.0~|~0.99~|~0.018~|~1.40\r\n"
    "10~|~15~|~19.0~|~0.98~|~0.019~|~1.42\r\n"
    "30~|~5~|~6.5~|~0.995~|~0.020~|~1.39\r\n"
    "30~|~15~|~17.5~|~0.97~|~0.021~|~1.41\r\n";

// Gives count rows below the header, one for each whole degree from 0, all at 0 bar g and with the
// same values. Any row used alone therefore gives a density of 1.2.
std::string Rows(int count) {
  std::string text = "fixture~|~Long gas~|~LG~|~\r\n";
  for (int i = 0; i < count; ++i) text += std::to_string(i) + "~|~0~|~1.2~|~1~|~0.018~|~1.4\r\n";
  return text;
}

class GasDataCalcForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept so that TearDown can put the process-wide folders back for the tests that follow.
    saved_ = std::make_unique<TFolders>(Folders());
    const std::filesystem::path tables = user_.Path() / "FluidTables";
    std::filesystem::create_directories(tables);
    // Copies, so that a test can remove or overwrite a table without touching the shipped one.
    // With the made table they give a list of exactly three gases.
    for (const char* name : {"Air.cvngp", "Ammonia.cvngp"}) {
      std::filesystem::copy_file(kShippedData / "FluidTables" / name, tables / name);
    }
    user_.WriteFile("FluidTables/Fixture.cvngp", kTwoByTwo);
    SetFolders(TFolders(kShippedData, user_.Path()));
  }
  void TearDown() override { SetFolders(*saved_); }

  TRightEdit& Edit(const char* name) { return *form.findChild<TRightEdit*>(name); }
  QComboBox& List(const char* name) { return *form.findChild<QComboBox*>(name); }
  QPushButton& Button(const char* name) { return *form.findChild<QPushButton*>(name); }
  std::string Label(const char* name) { return form.findChild<QLabel*>(name)->text().toStdString(); }
  std::string Shown(const char* name) { return Edit(name).text().toStdString(); }
  void Pick(const char* list, const QString& item) {
    QComboBox& combo = List(list);
    combo.setCurrentIndex(combo.findText(item));
    // setCurrentIndex alone does not emit activated, which is how the form hears of a user's
    // choice.
    emit combo.activated(combo.currentIndex());
  }
  // The numbers are read in whatever units the form shows at the time, °C and bar.g after a metric
  // opening.
  void State(const char* gas, const char* temperature, const char* pressure) {
    Pick("ComboBoxGasName", gas);
    Edit("RightEditTemperature").setText(temperature);
    Edit("RightEditPressure").setText(pressure);
  }
  // Opens the dialog (metric) and runs `drive` as its modal loop.
  void Open(std::function<void()> drive, bool metric = true) {
    // The actions run inside OpenForm, so the flags are checked only after Open returns. Each
    // drive ends with reject or with a click on a save button.
    form.ModalLoop = [&](QDialog&) { drive(); };
    form.OpenForm(fluid, toCurrent, toDatabase, metric);
  }

  TTempFolder user_;
  std::unique_ptr<TFolders> saved_;
  TScriptedPrompt prompt;
  TFormGasDataCalc form{prompt};
  TFluid fluid;
  bool toCurrent = false;
  bool toDatabase = false;
};

TEST_F(GasDataCalcForm, ListsTheGasesOfTheTablesSortedByFileName) {
  Open([&] {
    QComboBox& gases = List("ComboBoxGasName");
    ASSERT_EQ(gases.count(), 3);
    EXPECT_EQ(gases.itemText(0), "Air");
    EXPECT_EQ(gases.itemText(1), "Ammonia");
    // The list shows the gas name from the header's second field, not the file's name.
    EXPECT_EQ(gases.itemText(2), "Fixture gas");
    EXPECT_EQ(List("ComboBoxTemperatureUnit").currentText(), "°C");
    EXPECT_EQ(List("ComboBoxPressureUnit").currentText(), "bar.g");
    EXPECT_EQ(List("ComboBoxDensityUnit").currentText(), "kg/m³");
    EXPECT_EQ(Label("LabelGasPressureNote"), "Gauge pressure references std atmosphere @ 1.013250 bar.a");
    form.reject();
  });
}

TEST_F(GasDataCalcForm, AGridPointGivesItsRowAndInsideTheCellTheHandWorkedWeights) {
  Open([&] {
    // Exactly row D, so the row's own values must come back unblended.
    State("Fixture gas", "30", "15");
    Button("CalculateGasDataBitBtn").click();
    EXPECT_EQ(Shown("RightEditDensity"), "17.500000");
    EXPECT_EQ(Label("LabelZFactor"), "Z = 0.970000");
    EXPECT_EQ(Shown("RightEditViscosity"), "0.021000");
    EXPECT_EQ(Shown("RightEditSpecificHeatRatio"), "1.410000");
    // 0.5625 A + 0.1875 B + 0.1875 C + 0.0625 D.
    State("Fixture gas", "15", "7.5");
    // 15 °C lies a quarter of the way from 10 to 30, and 7.5 bar g a quarter of the way from 5 to
    // 15. A thus weighs 0.75 x 0.75 = 0.5625, and D 0.25 x 0.25 = 0.0625.
    Button("CalculateGasDataBitBtn").click();
    // 0.5625 x 7 + 0.1875 x 19 + 0.1875 x 6.5 + 0.0625 x 17.5 = 9.8125.
    EXPECT_EQ(Shown("RightEditDensity"), "9.812500");
    EXPECT_EQ(Label("LabelZFactor"), "Z = 0.987813");
    EXPECT_EQ(Shown("RightEditViscosity"), "0.018750");
    EXPECT_EQ(Shown("RightEditSpecificHeatRatio"), "1.402500");
    form.reject();
  });
}

TEST_F(GasDataCalcForm, ShippedAirAt15degCAnd50BarG) {
  Open([&] {
    State("Air", "15", "50");
    Button("CalculateGasDataBitBtn").click();
    EXPECT_EQ(Label("LabelDensity"), "Density (from Ideal Gas Law)");
    EXPECT_EQ(Shown("RightEditDensity"), "61.675208");
    EXPECT_EQ(Label("LabelZFactor"), "Z = 0.985403");
    // The real density is the ideal one divided by Z: 61.675208 / 0.985403 = 62.5888.
    EXPECT_EQ(Label("LabelRealDensity"), "Real Density = 62.588817 kg/m³");
    EXPECT_EQ(Shown("RightEditViscosity"), "0.018910");
    // The box is ticked after the calculation, and the shown density must follow without a second
    // one.
    form.findChild<QCheckBox*>("CheckBoxRealDensity")->click();
    EXPECT_EQ(Label("LabelDensity"), "Density (from Real Gas Law)");
    EXPECT_EQ(Shown("RightEditDensity"), "62.588817");
    Button("SaveAsCurrentFluidBitBtn").click();
  });
  EXPECT_TRUE(toCurrent);
  EXPECT_FALSE(toDatabase);
  EXPECT_EQ(fluid.name, "Air");
  EXPECT_TRUE(fluid.FluidIsGas);
  // Compared as text to six places, since the expected figure is itself rounded.
  EXPECT_EQ(FormatValue(6, fluid.density_kgs_m3), "62.588817");
  EXPECT_DOUBLE_EQ(fluid.degrees_K, 288.15);
  EXPECT_DOUBLE_EQ(fluid.pressure_bar_g, 50.0);
  // The kinematic viscosity at the density the fluid holds, the real one: the
  // one the calculations work with (not the ideal gas law's 61.675208 kg/m³).
  EXPECT_EQ(fluid.centistokes, fluid.centipoise / fluid.density_kgs_m3 * 1000.0);
  // Guards the line above against a mix-up of the two densities: they give about 0.3021 and 0.3066
  // cSt, far more than 1e-6 apart.
  EXPECT_GT(std::abs(fluid.centistokes - fluid.centipoise / 61.675208 * 1000.0), 1e-6);
}

// The temperature is meant in temperatureUnit, the pressure in the bar.g of a metric opening.
struct RefusedCase {
  const char* gas;
  const char* temperatureUnit;
  const char* temperature;
  const char* pressure;
};

class GasDataCalcRefused : public GasDataCalcForm, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(GasDataCalcRefused, ShowsTheFirstCannotCalculateMessage) {
  const RefusedCase& c = GetParam();
  // Scripted before the opening, because the box comes up inside it.
  prompt.Expect(TMsgDlgType::mtInformation, kGasOutsideRangeText);
  Open([&] {
    State(c.gas, c.temperature, c.pressure);
    Pick("ComboBoxTemperatureUnit", c.temperatureUnit);
    Button("CalculateGasDataBitBtn").click();
    EXPECT_TRUE(Shown("RightEditDensity").empty());
    EXPECT_FALSE(Button("SaveAsCurrentFluidBitBtn").isEnabled());
    form.reject();
  });
}

// 31 °C is one degree past the last row of the made table, though 10 bar g is within it. Ammonia
// at 20 °C condenses at about 8.6 bar absolute, so it is no gas at 10 bar g. 0 °K is absolute
// zero.
INSTANTIATE_TEST_SUITE_P(Cases, GasDataCalcRefused,
                         ::testing::Values(RefusedCase{"Fixture gas", "°C", "31", "10"},
                                           RefusedCase{"Ammonia", "°C", "20", "10"},
                                           RefusedCase{"Air", "°K", "0", "0"}));

// A row whose viscosity does not read is a damaged line: the calculator
// gives no result from the table (no viscosity to save), and names the line.
TEST_F(GasDataCalcForm, ARowWhoseViscosityDoesNotReadGivesNoResult) {
  // Only the viscosity of the last row is spoilt, with a decimal comma and a unit. The state asked
  // for below is exactly that row, so its density would read, yet it must not be shown either.
  const std::filesystem::path damaged = user_.WriteFile("FluidTables/Damaged.cvngp",
                                                        "damaged~|~Damaged gas~|~DG~|~\r\n"
                                                        "10~|~5~|~7.0~|~0.99~|~0.018~|~1.40\r\n"
                                                        "10~|~15~|~19.0~|~0.98~|~0.019~|~1.42\r\n"
                                                        "30~|~5~|~6.5~|~0.995~|~0.020~|~1.39\r\n"
                                                        "30~|~15~|~17.5~|~0.97~|~0,021cP~|~1.41\r\n");
  prompt.Expect(TMsgDlgType::mtWarning,
                GasDataFileDamagedText(damaged.string(), TGasTableDamage{5, "a field is missing or is not a number"}));
  Open([&] {
    Pick("ComboBoxGasName", "Damaged gas");
    Edit("RightEditTemperature").clear();
    Edit("RightEditPressure").clear();
    QTest::keyClicks(&Edit("RightEditTemperature"), "30");
    QTest::keyClicks(&Edit("RightEditPressure"), "15");
    QTest::mouseClick(&Button("CalculateGasDataBitBtn"), Qt::LeftButton);
    EXPECT_TRUE(Shown("RightEditViscosity").empty());
    EXPECT_TRUE(Shown("RightEditDensity").empty());
    EXPECT_FALSE(Button("SaveAsCurrentFluidBitBtn").isEnabled());
    EXPECT_FALSE(Button("SaveToFluidDatabaseBitBtn").isEnabled());
    form.reject();
  });
  EXPECT_FALSE(toCurrent);
  EXPECT_FALSE(toDatabase);
}

TEST_F(GasDataCalcForm, AFullTableLoadsQuietlyAndOneRowMoreWarns) {
  // 5000 rows are the most a table may hold without a warning; no box is scripted for this
  // opening.
  user_.WriteFile("FluidTables/Long.cvngp", Rows(5000));
  Open([&] {
    State("Long gas", "0", "0");
    Button("CalculateGasDataBitBtn").click();
    EXPECT_EQ(Shown("RightEditDensity"), "1.200000");
    form.reject();
  });
  const std::filesystem::path file = user_.Path() / "FluidTables" / "Long.cvngp";
  // The same file grows by one row between two openings of one form, so the warning comes only if
  // the second opening reads it again.
  user_.WriteFile("FluidTables/Long.cvngp", Rows(5001));
  prompt.Expect(TMsgDlgType::mtWarning, GasDataFileTooLargeText(file.string()));
  Open([&] {
    State("Long gas", "0", "0");
    Button("CalculateGasDataBitBtn").click();
    // The state is the table's first row, which is still used although the table is too long.
    EXPECT_EQ(Shown("RightEditDensity"), "1.200000");
    form.reject();
  });
}

TEST_F(GasDataCalcForm, SwitchingTheDensityUnitConvertsTheShownDensity) {
  Open([&] {
    State("Fixture gas", "30", "15");
    Button("CalculateGasDataBitBtn").click();
    Pick("ComboBoxDensityUnit", "lb/ft³");
    EXPECT_EQ(Shown("RightEditDensity"), FormatValue(6, ConvertUnit(unt_kg_m3, unt_lb_ft3, 17.5)));
    // The fixed figure, 17.5 / 16.018463, also checks the conversion that the line above relies
    // on.
    EXPECT_EQ(Shown("RightEditDensity"), "1.092489");
    form.reject();
  });
}

// Nothing calculated in this opening: nothing to hand back.
TEST_F(GasDataCalcForm, SaveButtonsWaitForACalculationOfThisOpening) {
  Open([&] {
    State("Fixture gas", "30", "15");
    Button("CalculateGasDataBitBtn").click();
    Button("SaveToFluidDatabaseBitBtn").click();
  });
  EXPECT_TRUE(toDatabase);
  Open([&] {
    // The first opening ended with a result, but that result must not carry over into this one.
    EXPECT_FALSE(Button("SaveAsCurrentFluidBitBtn").isEnabled());
    EXPECT_FALSE(Button("SaveToFluidDatabaseBitBtn").isEnabled());
    // No state is entered again: the calculation must work with what the form still holds.
    Button("CalculateGasDataBitBtn").click();
    EXPECT_TRUE(Button("SaveToFluidDatabaseBitBtn").isEnabled());
    // One more digit makes the shown result belong to another pressure, so saving must be barred
    // until the next calculation.
    QTest::keyClicks(&Edit("RightEditPressure"), "1");
    EXPECT_FALSE(Button("SaveToFluidDatabaseBitBtn").isEnabled());
    form.reject();
  });
  EXPECT_FALSE(toCurrent);
  // The first opening left this flag true, so it is the form that must clear it.
  EXPECT_FALSE(toDatabase);
}

TEST_F(GasDataCalcForm, ImperialOpeningUsesItsOwnUnitsAndAPsiNote) {
  Open(
      [&] {
        EXPECT_EQ(List("ComboBoxTemperatureUnit").currentText(), "°F");
        EXPECT_EQ(List("ComboBoxPressureUnit").currentText(), "psi.g");
        EXPECT_EQ(List("ComboBoxDensityUnit").currentText(), "lb/ft³");
        // The same standard atmosphere as 1.013250 bar, given in psi.
        EXPECT_EQ(Label("LabelGasPressureNote"), "Gauge pressure references std atmosphere @ 14.695949 psi.a");
        form.reject();
      },
      false);
}

// What stands at a table's name in place of a readable gas property table.
enum class TGasTableStandIn { RandomBytes, Empty, NoGasName, NamedPipe, LinkLoop };

// Name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores.
struct TGasStandInCase {
  TGasTableStandIn StandIn;
  const char* Name;
};

std::string GasStandInName(const ::testing::TestParamInfo<TGasStandInCase>& info) { return info.param.Name; }

class GasDataCalcFileLeftOut : public GasDataCalcForm, public ::testing::WithParamInterface<TGasStandInCase> {};

// A table file the gas list cannot show is named with its reason when the
// dialog opens; the other gases are listed and calculate as before.
TEST_P(GasDataCalcFileLeftOut, IsNamedWithItsReason) {
  const std::filesystem::path air = user_.Path() / "FluidTables" / "Air.cvngp";
  // The copy made by SetUp must go first, as neither a pipe nor a link can be made at a name
  // already taken.
  std::filesystem::remove(air);
  // Holds for the random bytes and for the blank gas name; the other cases replace it.
  std::string problem = "Line 1 names no gas: it is not the header line of a gas property table.";
  switch (GetParam().StandIn) {
    case TGasTableStandIn::RandomBytes: {
      // The fixed seed gives the same bytes on every run, so a failure can be repeated.
      std::mt19937 random(7);
      std::string bytes(4096, '\0');
      for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
      user_.WriteFile("FluidTables/Air.cvngp", bytes);
      break;
    }
    case TGasTableStandIn::Empty:
      user_.WriteFile("FluidTables/Air.cvngp", "");
      problem = "The file is empty (0 bytes).";
      break;
    case TGasTableStandIn::NoGasName:
      // The name field holds a single space, which must count as no name even though the row below
      // it is sound.
      user_.WriteFile("FluidTables/Air.cvngp", "fixture~|~ ~|~FG~|~\r\n10~|~5~|~7.0~|~0.99~|~0.018~|~1.40\r\n");
      break;
    case TGasTableStandIn::NamedPipe:
      // Opening a pipe to read can wait for a writer without end, so the form must tell what it is
      // beforehand.
      ASSERT_EQ(::mkfifo(air.c_str(), 0644), 0);
      problem = "Cannot open file " + air.string() + ": not a regular file (a named pipe)";
      break;
    case TGasTableStandIn::LinkLoop:
      // The target is relative to the link's own folder, so the link points to itself and the
      // system reports a loop.
      std::filesystem::create_symlink("Air.cvngp", air);
      problem = "Cannot open file " + air.string() + ": Too many levels of symbolic links";
      break;
  }
  prompt.Expect(TMsgDlgType::mtWarning,
                "Cannot find/read gas data files with extension: .cvngp\r\r" + air.string() + "\r" + problem);
  Open([&] {
    // Checked before any action, so the warning must belong to the opening and not to a
    // calculation.
    EXPECT_TRUE(prompt.AllAnswered());
    QComboBox& gases = List("ComboBoxGasName");
    std::vector<std::string> listed;
    for (int i = 0; i < gases.count(); ++i) listed.push_back(gases.itemText(i).toStdString());
    EXPECT_EQ(listed, (std::vector<std::string>{"Ammonia", "Fixture gas"}));
    Pick("ComboBoxGasName", "Fixture gas");
    for (const char* edit : {"RightEditTemperature", "RightEditPressure"}) Edit(edit).clear();
    // 20 °C and 10 bar g is the middle of the made table's only cell, so a density is due.
    QTest::keyClicks(&Edit("RightEditTemperature"), "20");
    QTest::keyClicks(&Edit("RightEditPressure"), "10");
    QTest::mouseClick(&Button("CalculateGasDataBitBtn"), Qt::LeftButton);
    EXPECT_FALSE(Shown("RightEditDensity").empty());
    form.reject();
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, GasDataCalcFileLeftOut,
                         ::testing::Values(TGasStandInCase{TGasTableStandIn::RandomBytes, "RandomBytes"},
                                           TGasStandInCase{TGasTableStandIn::Empty, "Empty"},
                                           TGasStandInCase{TGasTableStandIn::NoGasName, "NoGasName"},
                                           TGasStandInCase{TGasTableStandIn::NamedPipe, "NamedPipe"},
                                           TGasStandInCase{TGasTableStandIn::LinkLoop, "LinkLoop"}),
                         GasStandInName);

// Thirty tables that give no gas: the warning names the first ten, by file
// name, each with its reason, and counts the rest, as the pipe and pump
// warnings do, so that the box keeps to the screen; the readable tables are
// listed.
TEST_F(GasDataCalcForm, ManyUnreadableTablesAreNamedTenAndCounted) {
  const std::filesystem::path tables = user_.Path() / "FluidTables";
  std::string expected = "Cannot find/read gas data files with extension: .cvngp";
  for (int i = 1; i <= 30; ++i) {
    // The padding makes order by name the same as order by number; without it Broken10 would come
    // before Broken2.
    const std::string name = "Broken" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".cvngp";
    user_.WriteFile("FluidTables/" + name, "");
    if (i <= 10) expected += "\r\r" + (tables / name).string() + "\rThe file is empty (0 bytes).";
  }
  // Thirty files less the ten named.
  expected += "\r\r... and 20 more.";
  prompt.Expect(TMsgDlgType::mtWarning, expected);
  Open([&] {
    EXPECT_TRUE(prompt.AllAnswered());
    // The three tables from SetUp are still all listed.
    EXPECT_EQ(List("ComboBoxGasName").count(), 3);
    form.reject();
  });
}

}  // namespace
}  // namespace corvane
