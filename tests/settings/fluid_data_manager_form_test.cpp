/*
 * Drives the fluid data manager dialog as a user would, over a temporary user folder holding
 * copies of the shipped tables. Open replaces the modal loop with a function that fills fields,
 * clicks buttons and ends the dialog, and the test then looks at the returned fluid, the files on
 * disk and the questions asked. Expected prompts are set before the click that raises them. The
 * groups cover unit conversion, refused input, adding and removing entries, failed writes, damaged
 * or missing tables, and the read-only results mode.
 */
#include "settings/fluid_data_manager_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <optional>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "engineering/number_format.h"
#include "engineering/units.h"
#include "settings/core/fluid_texts.h"
#include "settings/gas_data_calc_form.h"
#include "support/damaged_line_row.h"
#include "support/person_input.h"
#include "support/scripted_prompt.h"
#include "support/stored_text_trial.h"
#include "support/temp_folder.h"
#include "support/text_fit.h"
#include "widgets/file_header_display_form.h"
#include "widgets/right_edit.h"
#include "widgets/text_grid_table.h"

namespace corvane {
namespace {

using testing::DamagedLineRowName;
using testing::TDamagedLineRow;
using testing::TScriptedPrompt;
using testing::TTempFolder;

const std::filesystem::path kShippedTables = std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "FluidTables";

// Returns from Wait at once and keeps the requested time, so a test can check a pause without
// spending it. Wait is const in the interface, which is why the list is mutable.
class TRecordingClock : public IClock {
 public:
  TLocalDateTime Now() const override { return {}; }
  void Wait(int Milliseconds) const override { waits.push_back(Milliseconds); }
  mutable std::vector<int> waits;
};

constexpr const char* kRemoveQuestionText =
    "The selected fluid data will be permanently removed.\rThis action cannot be reversed.\r\rContinue with removal?";

std::string FileText(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  // A marker text tells a file that cannot be read from one that is empty, which would give an
  // empty string.
  if (!ReadFileBytes(path, bytes)) return "<none>";
  return std::string(bytes.begin(), bytes.end());
}

// Gives each test its own user folder and a fresh dialog over it. The program's folders are a
// global setting, so they are replaced before the test and put back after it.
class FluidDataManagerForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folders in force are copied before SetFolders replaces them, because TearDown needs them
    // again.
    saved_ = std::make_unique<TFolders>(Folders());
    std::filesystem::create_directories(Tables());
    // The copies let a test remove entries or damage files without touching the source data.
    for (const auto& entry : std::filesystem::directory_iterator(kShippedTables)) {
      std::filesystem::copy_file(entry.path(), Tables() / entry.path().filename());
    }
    SetFolders(TFolders(CORVANE_SOURCE_DATA_DIR, user_.Path()));
    // Built after the folders are switched and the tables copied, so the dialog cannot pick up the
    // tables of the real user folder.
    form = std::make_unique<TFluidDataManagerForm>(prompt, clock);
  }
  void TearDown() override {
    // The dialog goes first, while the temporary folders are still the ones in force.
    form.reset();
    SetFolders(*saved_);
  }

  std::filesystem::path Tables() const { return user_.Path() / "FluidTables"; }
  template <typename T = TRightEdit>
  T& Find(const char* name) {
    // The name must belong to a child widget of the type T, since the result is dereferenced. The
    // expectation puts the missing name into the test output.
    T* widget = form->findChild<T*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
  }
  void Click(const char* name) { Find<QPushButton>(name).click(); }
  // setText replaces the whole text in one step and does not emit textEdited as key strokes do.
  // Tests that depend on real typing use QTest::keyClicks instead.
  void Set(const char* name, const char* text) { Find<QLineEdit>(name).setText(text); }
  std::string Shown(const char* name) { return Find<QLineEdit>(name).text().toStdString(); }
  TTextGridTable& List() { return Find<TTextGridTable>("FluidDataStringGrid"); }
  // The names of the list's shown entries, top to bottom.
  std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    // Row 0 holds the titles, so entries begin at row 1. The table keeps liquids and gases
    // together and hides rows, which is why hidden ones are left out.
    for (int row = 1; row < List().rowCount(); ++row) {
      if (!List().isRowHidden(row)) names.push_back(List().Cell(0, row) + " " + List().Cell(2, row));
    }
    return names;
  }
  // Opens the dialog on the fluid and runs `drive` as its modal loop.
  // The fluid saved is taken as the caller takes it.
  bool Open(TFluid& fluid, std::function<void()> drive, bool metric = true, bool resultsMode = false) {
    // The function runs inside OpenFluidDataManager, so the captured reference to drive is still
    // valid when it is called. The function has to end the dialog itself, by a button or by
    // reject.
    form->ModalLoop = [&](QDialog&) { drive(); };
    const std::optional<TFluid> saved = form->OpenFluidDataManager(fluid, metric, resultsMode);
    // An empty result means nothing was saved, and the caller's fluid then keeps its values.
    if (saved) fluid.CopyFluid(*saved);
    return saved.has_value();
  }
  // Fills the row in one go by setText but leaves the Add click to the test, so a test can still
  // change a field or prepare a prompt.
  void FillAddRow(const char* name, const char* temperature, const char* density) {
    Click("CreateNewEntryBitBtn");
    Set("UserFluidNameEdit", name);
    Set("UserTemperatureEdit", temperature);
    Set("UserPressureEdit", "0");
    Set("UserDensityEdit", density);
    Set("UserCentipoiseEdit", "1.5");
    Set("UserVapourPressureEdit", "3");
  }
  // Opens the add row and types a liquid into it as a person does.
  void TypeAddRow(const char* name) {
    Click("CreateNewEntryBitBtn");
    // Key strokes pass the length limit and the input checks of the editors, which the tests on
    // long names and on the separator depend on. The vapour pressure is left untouched.
    QTest::keyClicks(&Find<QLineEdit>("UserFluidNameEdit"), name);
    QTest::keyClicks(&Find<QLineEdit>("UserTemperatureEdit"), "10");
    QTest::keyClicks(&Find<QLineEdit>("UserPressureEdit"), "0");
    QTest::keyClicks(&Find<QLineEdit>("UserDensityEdit"), "1150");
    QTest::keyClicks(&Find<QLineEdit>("UserCentipoiseEdit"), "1.5");
  }
  // Matches the shipped entry in name, temperature, density and viscosity to the decimals shown.
  // FluidIsGas is what makes the dialog open on the gases.
  static TFluid Air() {
    TFluid air;
    air.SetName("Air");
    air.FluidIsGas = true;
    air.degrees_K = 288.15;
    air.density_kgs_m3 = 1.225;
    air.centipoise = 0.018;
    air.specificHeatRatio = 1.4;
    return air;
  }

  TTempFolder user_;
  std::unique_ptr<TFolders> saved_;
  TScriptedPrompt prompt;
  TRecordingClock clock;
  // Declared after prompt and clock, which it is built with, so it would be destroyed before them
  // even if TearDown did not run.
  std::unique_ptr<TFluidDataManagerForm> form;
};

TEST_F(FluidDataManagerForm, AGasListsGasesWithTheirNoteTheSGButtonAndTheRatioTitle) {
  TFluid air = Air();
  Open(air, [&] {
    EXPECT_TRUE(Find<QRadioButton>("GasesRadioButton").isChecked());
    // One entry per shipped gas, as name and temperature in °C. The liquids are in the same table
    // but must not appear.
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Air 15.000", "Ammonia 15.000", "Steam 150.000"}));
    EXPECT_TRUE(Find<QLabel>("LabelGasesPressureNote").isVisible());
    EXPECT_EQ(Find<QLabel>("LabelGasesPressureNote").text().toStdString(),
              "Gauge pressure is referenced against standard atmosphere @ 1.013250 bar.a");
    EXPECT_TRUE(Find<QPushButton>("BitBtnSpecificGravity").isVisible());
    // The last column changes its meaning with the kind of fluid: a heat ratio for gases, a vapour
    // pressure for liquids. Both grids have to follow.
    EXPECT_EQ(Find<TTextGridTable>("ChosenFluidStringGrid").Cell(6, 0), "Specific Heat\rRatio");
    EXPECT_EQ(List().Cell(6, 0), "Specific Heat\rRatio");
    EXPECT_TRUE(Find<QPushButton>("CalculateGasDataBitBtn").isVisible());
    form->reject();
  });
}

TEST_F(FluidDataManagerForm, ALiquidListsTheShippedWaterRowsAndNoNote) {
  TFluid water;
  Open(water, [&] {
    const std::vector<std::string> names = ListedNames();
    // Ends the test step here if the list is empty, since front and back need at least one name.
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names.front(), "Water 0.000");
    EXPECT_EQ(names.back(), "Water 100.000");
    EXPECT_FALSE(Find<QLabel>("LabelGasesPressureNote").isVisible());
    EXPECT_FALSE(Find<QPushButton>("BitBtnSpecificGravity").isVisible());
    EXPECT_EQ(List().Cell(6, 0), "Vapour Press.\rkPa (abs)");
    form->reject();
  });
}

TEST_F(FluidDataManagerForm, ImperialToMetricConvertsTheTypedTemperature) {
  TFluid water;
  Open(
      water,
      [&] {
        EXPECT_EQ(Shown("FmTemperatureEdit"), "68.000");
        Set("FmTemperatureEdit", "68");
        Find<QRadioButton>("MetricRadioButton").click();
        // (68 - 32) / 1.8 = 20, so switching the display converts the number and not just its unit
        // label.
        EXPECT_EQ(Shown("FmTemperatureEdit"), "20.000");
        form->reject();
      },
      false);
}

// Imperial then Metric, nothing typed: every value saved is the one the
// fluid held, not its rounded text read back through the other system.
TEST_F(FluidDataManagerForm, ARoundTripOfDisplaySystemsChangesNothingSaved) {
  TFluid water;
  water.SetName("Water 25");
  // This value and the next have more digits than the fields show. 298.123456 K is 24.973456 °C,
  // and reading back a text of three decimals would lose the rest.
  water.degrees_K = 298.123456;
  water.pressure_bar_g = 0.0123456789;
  water.density_kgs_m3 = 998;
  water.centipoise = 0.8900004;
  water.vapourPressure_bar_a = 0.024;
  const TFluid before = water;
  ASSERT_TRUE(Open(water, [&] {
    EXPECT_EQ(Shown("FmDensityEdit"), "998.000000");
    Find<QRadioButton>("ImperialRadioButton").click();
    // 998 kg/m³ is 62.3031047 lb/ft³, shown rounded to six decimals. Converting that text back
    // would not give 998 exactly, and that is the loss this test watches for.
    EXPECT_EQ(Shown("FmDensityEdit"), "62.303105");
    Find<QRadioButton>("MetricRadioButton").click();
    EXPECT_EQ(Shown("FmDensityEdit"), "998.000000");
    EXPECT_EQ(Shown("FmVapourPressureEdit"), "2.400000");
    Click("CloseWindowBitBtn");
  }));
  // These comparisons are exact on purpose. A tolerance would hide a value that had been rebuilt
  // from its rounded text.
  EXPECT_EQ(water.density_kgs_m3, before.density_kgs_m3);
  EXPECT_EQ(water.vapourPressure_bar_a, before.vapourPressure_bar_a);
  EXPECT_EQ(water.degrees_K, before.degrees_K);
  EXPECT_EQ(water.pressure_bar_g, before.pressure_bar_g);
  EXPECT_EQ(water.centipoise, before.centipoise);
  EXPECT_EQ(water.name, "Water 25");
}

// A value typed is read in the unit its field shows, once: shown through the
// other system and back it is saved as typed.
TEST_F(FluidDataManagerForm, ATypedValueIsSavedAsTypedThroughARoundTripOfDisplaySystems) {
  TFluid water;
  // Its text selected and deleted, then the keys.
  const auto retype = [&](const char* name, const char* keys) {
    auto& field = Find<QLineEdit>(name);
    field.setFocus();
    field.selectAll();
    // The selection is deleted by a key first, so the following keys land in an empty field and
    // the editor sees an edit as from a person.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, keys);
  };
  ASSERT_TRUE(Open(water, [&] {
    retype("FmDensityEdit", "997.1234");
    Find<QRadioButton>("ImperialRadioButton").click();
    Find<QRadioButton>("MetricRadioButton").click();
    // The typed 997.1234 comes back after the trip through imperial units with the field's six
    // decimals and no drift.
    EXPECT_EQ(Shown("FmDensityEdit"), "997.123400");
    // Typed in the imperial system, read in it.
    Find<QRadioButton>("ImperialRadioButton").click();
    retype("FmTemperatureEdit", "77.123");
    Find<QRadioButton>("MetricRadioButton").click();
    Click("CloseWindowBitBtn");
  }));
  EXPECT_EQ(water.density_kgs_m3, 997.1234);
  // The expected value is converted once, straight from °F to K. A detour through the °C text
  // shown after the switch would not match exactly.
  EXPECT_EQ(water.degrees_K, ConvertUnit(unt_degrees_F, unt_degrees_K, 77.123));
}

// A fluid's name and formula take what the fluid tables and the system file
// keep of them and refuse a character they cannot hold, as typed.
TEST_F(FluidDataManagerForm, NamesAndFormulasHoldWhatTheFilesKeep) {
  TFluid water;
  Open(water, [&] {
    testing::ExpectStoredTextRule(Find<QLineEdit>("FmFluidnameEdit"), TFluid::kNameCapacity, prompt);
    testing::ExpectStoredTextRule(Find<QLineEdit>("FmFormulaEdit"), TFluid::kChemicalFormulaCapacity, prompt);
    // The add row has editors of its own, so the same two rules are tried again there once the row
    // is open.
    Click("CreateNewEntryBitBtn");
    testing::ExpectStoredTextRule(Find<QLineEdit>("UserFluidNameEdit"), TFluid::kNameCapacity, prompt);
    testing::ExpectStoredTextRule(Find<QLineEdit>("UserFormulaEdit"), TFluid::kChemicalFormulaCapacity, prompt);
    form->reject();
  });
}

TEST_F(FluidDataManagerForm, ABlankNameIsRefused) {
  prompt.Expect(TMsgDlgType::mtWarning, "The fluid name cannot be blank.");
  TFluid water;
  const bool saved = Open(water, [&] {
    // Blanks alone count as no name, which a plain check for an empty text would miss.
    Set("FmFluidnameEdit", "   ");
    Click("CloseWindowBitBtn");
    // The refusal leaves the dialog open, so the test has to end it with reject. That gives no
    // fluid back.
    EXPECT_TRUE(form->isVisible());
    form->reject();
  });
  EXPECT_FALSE(saved);
}

TEST_F(FluidDataManagerForm, AnEmptyVapourPressureSavesZero) {
  TFluid water;
  const bool saved = Open(water, [&] {
    // The leading blanks are there to be trimmed: the saved name is "Brine".
    Set("FmFluidnameEdit", "  Brine");
    Set("FmVapourPressureEdit", "");
    Set("FmTemperatureEdit", "-10");
    Click("CloseWindowBitBtn");
  });
  ASSERT_TRUE(saved);
  EXPECT_EQ(water.name, "Brine");
  EXPECT_EQ(water.vapourPressure_bar_a, 0.0);
  // -10 °C is 263.15 K. The sum is made in floating point, so this check allows the last bits to
  // differ.
  EXPECT_DOUBLE_EQ(water.degrees_K, 263.15);
  EXPECT_EQ(water.compressedFlowFactor, 1.0);
}

struct RefusedSave {
  const char* edit;
  const char* text;
};

// The parameter comes from WithParamInterface because the fixture already derives from
// ::testing::Test. TestWithParam would bring in a second Test base.
class FluidDataSaveRefused : public FluidDataManagerForm, public ::testing::WithParamInterface<RefusedSave> {};

TEST_P(FluidDataSaveRefused, SaysTheDataIsNotComplete) {
  prompt.Expect(TMsgDlgType::mtWarning, "The fluid data is not complete.\rPlease enter missing data.");
  TFluid water;
  const TFluid before = water;
  const bool saved = Open(water, [&] {
    Set(GetParam().edit, GetParam().text);
    Click("CloseWindowBitBtn");
    form->reject();
  });
  EXPECT_FALSE(saved);
  // Being refused also means that the caller's fluid keeps every value it had, including the ones
  // that were fine.
  EXPECT_TRUE(water.IsEqual(before));
}

// A density or viscosity of zero counts as missing data. -273.15 °C is absolute zero and is
// refused just like the lower -300, so the limit itself is outside.
INSTANTIATE_TEST_SUITE_P(Cases, FluidDataSaveRefused,
                         ::testing::Values(RefusedSave{"FmDensityEdit", "0"}, RefusedSave{"FmCentipoiseEdit", "0"},
                                           RefusedSave{"FmTemperatureEdit", "-300"},
                                           RefusedSave{"FmTemperatureEdit", "-273.15"},
                                           RefusedSave{"FmPressureEdit", "-1"}));

struct RefusedAdd {
  const char* temperature;
  const char* density;
  const char* reason;
};

class FluidDataAddRefused : public FluidDataManagerForm, public ::testing::WithParamInterface<RefusedAdd> {};

TEST_P(FluidDataAddRefused, NamesTheReason) {
  const RefusedAdd& c = GetParam();
  prompt.Expect(TMsgDlgType::mtWarning,
                std::string("The fluid data cannot be added.\r") + c.reason + "\rPlease correct the data.");
  TFluid water;
  Open(water, [&] {
    FillAddRow("Mine", c.temperature, c.density);
    Click("AddNewEntryBitBtn");
    form->reject();
  });
  // The shipped folder has no user liquids file, so finding one here would mean that the refused
  // entry had been written.
  EXPECT_FALSE(std::filesystem::exists(Tables() / "cvw_Liquids.cvliu"));
}

// "abc" is no number and gets the same reason as a temperature below absolute zero.
INSTANTIATE_TEST_SUITE_P(Cases, FluidDataAddRefused,
                         ::testing::Values(RefusedAdd{"20", "0", "Density value is incorrect"},
                                           RefusedAdd{"-300", "900", "Temperature value is incorrect"},
                                           RefusedAdd{"abc", "900", "Temperature value is incorrect"}));

// A liquid whose every number is small, near a thousand or large shows each
// number of its list row whole, in both unit systems, as typed.
struct TListedNumber {
  const char* Typed;
  bool Metric;
};

// GoogleTest finds this function through the namespace of its argument and prints the case with
// it, so a failure shows the number and unit system instead of raw bytes.
void PrintTo(const TListedNumber& c, std::ostream* os) { *os << c.Typed << (c.Metric ? " metric" : " imperial"); }

class FluidDataListedNumbers : public FluidDataManagerForm, public ::testing::WithParamInterface<TListedNumber> {};

TEST_P(FluidDataListedNumbers, ShowWholeInEveryNumberColumn) {
  const TListedNumber& c = GetParam();
  prompt.Expect(TMsgDlgType::mtConfirmation, "Add new fluid data to Fluid database.\rProceed with this operation?",
                TModalResult::mrYes);
  TFluid water;
  Open(
      water,
      [&] {
        Click("CreateNewEntryBitBtn");
        QTest::keyClicks(&Find<QLineEdit>("UserFluidNameEdit"), "Test liquid");
        // The same text goes into all five number fields, so one case tries every number column at
        // that size.
        for (const char* edit : {"UserTemperatureEdit", "UserPressureEdit", "UserDensityEdit", "UserCentipoiseEdit",
                                 "UserVapourPressureEdit"}) {
          QTest::keyClicks(&Find<QLineEdit>(edit), c.Typed);
        }
        Click("AddNewEntryBitBtn");
        // Pending layout events are handled first, because the fit of the texts is measured on the
        // real column widths.
        QApplication::processEvents();
        // After an add the new entry is the current row, and the name check on the next line
        // confirms it before its cells are read.
        const int row = List().currentRow();
        ASSERT_EQ(List().Cell(0, row), "Test liquid");
        const double typed = std::stod(c.Typed);
        EXPECT_EQ(List().Cell(2, row), FormatValue(3, typed));
        // The temperature shows three decimals, these columns six: 999.9 appears as "999.900000"
        // and must still fit.
        for (int col = 3; col <= 5; ++col) EXPECT_EQ(List().Cell(col, row), FormatValue(6, typed)) << col;
        // A vapour pressure of 0.001 or less in its unit shows as "N/A".
        const std::string vapour = List().Cell(6, row);
        EXPECT_TRUE(vapour == FormatValue(6, typed) || (typed <= 0.001 && vapour == "N/A")) << vapour;
        const testing::TTextFitReport report =
            testing::CheckTextsFit(*form, testing::TTextFitChecks{true, false, false});
        // The list of cut texts is printed on failure, so the output names the cells that were too
        // narrow.
        EXPECT_TRUE(report.Cut.empty()) << ::testing::PrintToString(report.Cut);
        form->reject();
      },
      c.Metric);
}

INSTANTIATE_TEST_SUITE_P(SmallToLarge, FluidDataListedNumbers,
                         ::testing::Values(TListedNumber{"0.001", true}, TListedNumber{"999.9", true},
                                           TListedNumber{"1040", true}, TListedNumber{"13600", true},
                                           TListedNumber{"0.001", false}, TListedNumber{"999.9", false},
                                           TListedNumber{"1040", false}, TListedNumber{"13600", false}));

// An added user liquid is written at once and is there for a dialog that
// reads the folder afresh, as the next run of the program does.
TEST_F(FluidDataManagerForm, AnAddedUserLiquidIsWrittenAndReadAgain) {
  prompt.Expect(TMsgDlgType::mtConfirmation, "Add new fluid data to Fluid database.\rProceed with this operation?",
                TModalResult::mrYes);
  TFluid water;
  Open(water, [&] {
    FillAddRow("Cold brine", "-10", "1150");
    Click("AddNewEntryBitBtn");
    // A successful add closes the add row. A refused one leaves it open, as the separator test
    // below shows.
    EXPECT_FALSE(Find<QWidget>("CreateNewEntryPanel").isVisible());
    EXPECT_EQ(List().Cell(0, List().currentRow()), "Cold brine");
    form->reject();
  });
  // The first line is the header with the version, then one line per fluid. -10 °C is stored as
  // 263.150 K and the vapour pressure of 3 stays in kPa. The last field is 0 for a liquid and 1
  // for a gas.
  EXPECT_EQ(FileText(Tables() / "cvw_Liquids.cvliu"),
            "1.03~|~~|~\r\nCold brine~|~~|~263.150~|~0.000~|~1150.000~|~1.500~|~3.000000~|~0\r\n");
  // A new dialog starts without the entries the old one held in memory, so the name found below
  // must have come from the file.
  form = std::make_unique<TFluidDataManagerForm>(prompt, clock);
  Open(water, [&] {
    const std::vector<std::string> names = ListedNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Cold brine -10.000"), names.end());
    form->reject();
  });
}

// The entry with the number of `name` in the table (-1 when none).
int EntryId(const TFluidDataSet& table, const std::string& name) { return table.FindEntryNameId(name); }

// Compares exactly, without tolerance, because the files are meant to keep every digit. The last
// field depends on the kind of fluid, so a gas is compared by its heat ratio and a liquid by its
// vapour pressure.
void ExpectSameFluid(const TFluid& read, const TFluid& entered) {
  EXPECT_EQ(read.name, entered.name);
  EXPECT_EQ(read.FluidIsGas, entered.FluidIsGas);
  EXPECT_EQ(read.degrees_K, entered.degrees_K);
  EXPECT_EQ(read.pressure_bar_g, entered.pressure_bar_g);
  EXPECT_EQ(read.density_kgs_m3, entered.density_kgs_m3);
  EXPECT_EQ(read.centipoise, entered.centipoise);
  EXPECT_EQ(read.centistokes, entered.centistokes);
  EXPECT_EQ(read.FluidIsGas ? read.specificHeatRatio : read.vapourPressure_bar_a,
            entered.FluidIsGas ? entered.specificHeatRatio : entered.vapourPressure_bar_a);
}

// A liquid typed into the add row in imperial units, with a viscosity of
// more decimals than the table's three, is written with every digit and read
// back, by the next opening of a fresh dialog as by the next run, as the
// fluid that was added.
TEST_F(FluidDataManagerForm, AnAddedFluidReadsBackAsEntered) {
  prompt.Expect(TMsgDlgType::mtConfirmation, "Add new fluid data to Fluid database.\rProceed with this operation?",
                TModalResult::mrYes);
  TFluid water;
  TFluid added;
  Open(
      water,
      [&] {
        Click("CreateNewEntryBitBtn");
        QTest::keyClicks(&Find<QLineEdit>("UserFluidNameEdit"), "Brine");
        // The dialog is open in imperial units, so 60 is °F and 62.4 is lb/ft³. The viscosity is
        // in cP in both systems and is kept as typed.
        QTest::keyClicks(&Find<QLineEdit>("UserTemperatureEdit"), "60");
        QTest::keyClicks(&Find<QLineEdit>("UserPressureEdit"), "10");
        QTest::keyClicks(&Find<QLineEdit>("UserDensityEdit"), "62.4");
        QTest::keyClicks(&Find<QLineEdit>("UserCentipoiseEdit"), "12.3456");
        QTest::keyClicks(&Find<QLineEdit>("UserVapourPressureEdit"), "0.5");
        Click("AddNewEntryBitBtn");
        const int id = EntryId(form->FluidDataSet(), "Brine");
        ASSERT_GT(id, 0);
        // Copied out while the dialog is alive, since the form that owns the table is replaced
        // further down.
        added.CopyFluid(form->FluidDataSet().GetFluidDataRec(id).Fluid);
        form->reject();
      },
      false);
  // Makes sure the confirmation was really asked, so the entry did not get in by a path without
  // the question.
  EXPECT_TRUE(prompt.AllAnswered());
  EXPECT_EQ(added.centipoise, 12.3456);
  // The separators on both sides pin the whole field, so a rounded 12.346 or one with extra digits
  // would not be found.
  EXPECT_NE(FileText(Tables() / "cvw_Liquids.cvliu").find("~|~12.3456~|~"), std::string::npos);
  form = std::make_unique<TFluidDataManagerForm>(prompt, clock);
  Open(water, [&] {
    const int id = EntryId(form->FluidDataSet(), "Brine");
    ASSERT_GT(id, 0);
    ExpectSameFluid(form->FluidDataSet().GetFluidDataRec(id).Fluid, added);
    form->reject();
  });
}

// A gas worked out by the Gas Data Calculator and saved to the fluid
// database reads back as the gas the calculator gave, its viscosity whole.
TEST_F(FluidDataManagerForm, AGasSavedFromTheCalculatorReadsBackAsCalculated) {
  TFluid air = Air();
  TFluid calculated;
  Open(air, [&] {
    // The calculator opens a dialog inside the dialog. Its loop must be set before the click at
    // the end, because that click does not return until the inner dialog is done.
    form->GasDataCalcForm().ModalLoop = [&](QDialog& calc) {
      auto* temperature = calc.findChild<TRightEdit*>("RightEditTemperature");
      auto* pressure = calc.findChild<TRightEdit*>("RightEditPressure");
      // Ctrl+A selects the text already in the field, so the keys typed next replace it instead of
      // adding to it.
      for (TRightEdit* edit : {temperature, pressure}) QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(temperature, "17.3");
      QTest::keyClicks(pressure, "3.7");
      calc.findChild<QPushButton*>("CalculateGasDataBitBtn")->click();
      calc.findChild<QPushButton*>("SaveToFluidDatabaseBitBtn")->click();
    };
    Click("CalculateGasDataBitBtn");
    // The calculator's result is copied before the form is replaced, to serve as the expected
    // value for the second dialog.
    calculated.CopyFluid(form->GasDataCalcForm().GasDataFluid());
    form->reject();
  });
  ASSERT_EQ(calculated.name, "Air");
  // Interpolated between the shipped table's rows: more decimals than three.
  EXPECT_NE(std::nearbyint(calculated.centipoise * 1000.0) / 1000.0, calculated.centipoise);
  form = std::make_unique<TFluidDataManagerForm>(prompt, clock);
  Open(air, [&] {
    const TFluidDataSet& table = form->FluidDataSet();
    // The name alone is not enough, since the shipped table already has an "Air" entry at 15 °C.
    // The temperature and pressure tell the saved one apart.
    const int id = table.FindEntryNameIDAndTemperaturePressure("Air", calculated.degrees_K, calculated.pressure_bar_g);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(table.GetFluidDataRec(id).Is_UserFluidData);
    TFluid expected;
    expected.CopyFluid(calculated);
    // The table holds the kinematic viscosity as well, worked out from the other two values. As an
    // example, 0.018 cP at 1.225 kg/m³ gives 0.018 / 1.225 x 1000 = 14.69 cSt.
    expected.centistokes = calculated.centipoise / calculated.density_kgs_m3 * 1000.0;
    ExpectSameFluid(table.GetFluidDataRec(id).Fluid, expected);
    form->reject();
  });
}

TEST_F(FluidDataManagerForm, RemovingAStandardLiquidRewritesThePerUserFileOnly) {
  prompt.Expect(TMsgDlgType::mtConfirmation,
                "The selected fluid data will be permanently removed.\rThis action cannot be reversed.\r\rContinue "
                "with removal?",
                TModalResult::mrYes);
  const std::string shipped = FileText(kShippedTables / "cvw_Liquids.cvli");
  TFluid water;
  Open(water, [&] {
    // Row 1 is the first entry below the titles, water at 0 °C. The next line checks that before
    // the entry is removed.
    List().setCurrentCell(1, 0);
    ASSERT_EQ(List().Cell(2, 1), "0.000");
    Click("RemoveEntryBitBtn");
    EXPECT_EQ(ListedNames().size(), 10u);
    form->reject();
  });
  const std::string rewritten = FileText(Tables() / "cvw_Liquids.cvli");
  // 0 °C is stored as 273.150 K, so that text must be gone, while 283.150 shows that the
  // neighbouring entry was kept and the file not emptied.
  EXPECT_EQ(rewritten.find("273.150"), std::string::npos);
  EXPECT_NE(rewritten.find("283.150"), std::string::npos);
  EXPECT_EQ(FileText(kShippedTables / "cvw_Liquids.cvli"), shipped);
}

TEST_F(FluidDataManagerForm, AFailedWriteLeavesTheOldFileAndSaysSo) {
  const std::filesystem::path file = Tables() / "cvw_Liquids.cvli";
  const std::string before = FileText(file);
  prompt.Expect(TMsgDlgType::mtConfirmation,
                "The selected fluid data will be permanently removed.\rThis action cannot be reversed.\r\rContinue "
                "with removal?",
                TModalResult::mrYes);
  prompt.ExpectContaining(TMsgDlgType::mtError, std::string("Code -03: Could not save Standard Liquids file."));
  TFluid water;
  Open(water, [&] {
    List().setCurrentCell(1, 0);
    // Lives until the end of this function, so the write started by the click falls inside its
    // lifetime.
    const TWriteFailureInjection failure(16);
    Click("RemoveEntryBitBtn");
    EXPECT_TRUE(form->isVisible());
    form->reject();
  });
  // The old bytes have to survive in full. A writer that emptied the file before it failed would
  // be caught here.
  EXPECT_EQ(FileText(file), before);
  ASSERT_FALSE(prompt.Asked().empty());
  // The user needs to know which file was not saved, so the last message must hold the full path.
  EXPECT_NE(prompt.Asked().back().Text.find(file.string()), std::string::npos);
}

// A click on a list row, as a person picks an entry.
void ClickListRow(TTextGridTable& list, int row) {
  // The row is scrolled into view first, because the rectangle below is in viewport coordinates
  // and a click outside the visible part would miss it.
  list.scrollToItem(list.item(row, 0));
  const QRect cell = list.visualItemRect(list.item(row, 0));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// A removal whose file cannot be written is taken back: the list shows what
// the file holds, in this opening and the next.
TEST_F(FluidDataManagerForm, AFailedRemovalKeepsTheEntryListed) {
  const std::filesystem::path file = Tables() / "cvw_Liquids.cvli";
  const std::string before = FileText(file);
  prompt.Expect(TMsgDlgType::mtConfirmation, kRemoveQuestionText, TModalResult::mrYes);
  prompt.ExpectContaining(TMsgDlgType::mtError, std::string("Code -03: Could not save Standard Liquids file."));
  TFluid water;
  std::vector<std::string> listed;
  Open(water, [&] {
    listed = ListedNames();
    ClickListRow(List(), 1);
    // Confirms that the click landed on the wanted row, since the removal acts on the current one.
    ASSERT_EQ(List().currentRow(), 1);
    ASSERT_EQ(ListedNames().front(), "Water 0.000");
    {
      // The inner block ends the failure right after the click, so nothing later in the test is
      // affected by it.
      const TWriteFailureInjection failure(16);
      Click("RemoveEntryBitBtn");
    }
    EXPECT_EQ(ListedNames(), listed);
    // 11 liquids and 3 gases make 14. The entry has to be back in the table itself and not just in
    // the shown rows.
    EXPECT_EQ(form->FluidDataSet().pFluidCount(), 14);
    // The restored entry is selected again, so the user stands where the removal began.
    EXPECT_EQ(List().Cell(0, List().currentRow()) + " " + List().Cell(2, List().currentRow()), "Water 0.000");
    form->reject();
  });
  EXPECT_TRUE(prompt.AllAnswered());
  EXPECT_EQ(FileText(file), before);
  // The same form is opened a second time, which would bring out a table in memory that no longer
  // matched its file.
  Open(water, [&] {
    EXPECT_EQ(ListedNames(), listed);
    form->reject();
  });
}

// An entry added while its file cannot be written is not listed: the list
// shows what the file holds.
TEST_F(FluidDataManagerForm, AFailedAddListsNothingNew) {
  prompt.Expect(TMsgDlgType::mtConfirmation, "Add new fluid data to Fluid database.\rProceed with this operation?",
                TModalResult::mrYes);
  prompt.ExpectContaining(TMsgDlgType::mtError, std::string("Code -03a: Could not save User Liquids file."));
  TFluid water;
  Open(water, [&] {
    const std::vector<std::string> listed = ListedNames();
    TypeAddRow("Cold brine");
    {
      // The failure covers just the Add click, after the row has been typed in and the old list
      // has been noted.
      const TWriteFailureInjection failure(4);
      Click("AddNewEntryBitBtn");
    }
    EXPECT_EQ(ListedNames(), listed);
    // -1 is the answer for a name that is not there, so the entry was taken out of the table and
    // is not merely hidden.
    EXPECT_EQ(form->FluidDataSet().FindEntryNameId("Cold brine"), -1);
    form->reject();
  });
  EXPECT_TRUE(prompt.AllAnswered());
  // The user file did not exist before, and a failed first write must not leave a partial one
  // behind.
  EXPECT_FALSE(std::filesystem::exists(Tables() / "cvw_Liquids.cvliu"));
}

TEST_F(FluidDataManagerForm, TwoClicksOnTheFirstHeaderCellRestoreTheFirstOrder) {
  TFluid water;
  Open(water, [&] {
    const std::vector<std::string> first = ListedNames();
    TTextGridTable& list = List();
    // The title row is an ordinary row of the grid, so its cell is found through the model at row
    // 0, not through a header widget.
    const QPoint header = list.visualRect(list.model()->index(0, 0)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, header);
    EXPECT_EQ(ListedNames().front(), "Water 100.000");
    // After sorting no entry is current: the row is the title row or none. A selection kept by row
    // number would now point at another fluid.
    EXPECT_LT(List().currentRow(), 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, header);
    // The second click turns the order round again and must give back the first list exactly.
    EXPECT_EQ(ListedNames(), first);
    form->reject();
  });
}

TEST_F(FluidDataManagerForm, ADamagedUserGasesFileIsReportedWithItsNameAndTheDialogStaysUsable) {
  const std::filesystem::path damaged = Tables() / "cvw_Gases.cvgau";
  user_.WriteFile("FluidTables/cvw_Gases.cvgau", "1.03~|~~|~\r\nBroken~|~~|~hot~|~0~|~1~|~1~|~1~|~1\r\n");
  prompt.Expect(TMsgDlgType::mtError, "Code -01: Error on line number 2\r\rThe file " + damaged.string() +
                                          " cannot be changed until line 2 is mended or removed.");
  TFluid air = Air();
  const bool saved = Open(air, [&] {
    // The three standard gases are still listed, because the damage is confined to the user file.
    EXPECT_EQ(ListedNames().size(), 3u);
    Click("CloseWindowBitBtn");
  });
  // Closing with the save button still returns a fluid, so the reported file does not block the
  // rest of the dialog.
  EXPECT_TRUE(saved);
}

// What stands at the standard gases table's name in place of the table.
enum class TGasesStandIn { Empty, LinkLoop, LinkToNothing };

struct TGasesStandInCase {
  TGasesStandIn StandIn;
  const char* Name;
};

std::string GasesStandInName(const ::testing::TestParamInfo<TGasesStandInCase>& info) { return info.param.Name; }

// Replaces the gases table before the dialog is first opened. The form itself is already built in
// SetUp, so the case relies on the tables being read at opening.
class FluidDataGasesTableStandIn : public FluidDataManagerForm,
                                   public ::testing::WithParamInterface<TGasesStandInCase> {};

// A standard gases table that gives no gases is named with the reason when
// the dialog first opens; the liquids are listed and the dialog stays usable.
TEST_P(FluidDataGasesTableStandIn, IsNamedWithItsReason) {
  const std::filesystem::path gases = Tables() / "cvw_Gases.cvga";
  // The copy made by SetUp has to go first, since a symbolic link cannot be created under a name
  // that exists.
  std::filesystem::remove(gases);
  std::string text;
  switch (GetParam().StandIn) {
    case TGasesStandIn::Empty:
      user_.WriteFile("FluidTables/cvw_Gases.cvga", "");
      // An empty file can be read, so unlike the two link cases its message says nothing about the
      // file being closed to changes.
      text = "The fluid table file is empty (0 bytes): it holds no header line and no fluids.\r\r" + gases.string();
      break;
    case TGasesStandIn::LinkLoop:
      // The link points at its own name, so opening it goes round until the system gives up. The
      // reason in the message is the system's own text for that error.
      std::filesystem::create_symlink("cvw_Gases.cvga", gases);
      text = "Cannot open file " + gases.string() + ": Too many levels of symbolic links\r\rThe file " +
             gases.string() + " cannot be changed until it can be read.";
      break;
    case TGasesStandIn::LinkToNothing:
      // The target does not exist, so the open fails as for a missing file although the folder
      // does list the name.
      std::filesystem::create_symlink("Gases.bak", gases);
      text = "Cannot open file " + gases.string() + ": No such file or directory\r\rThe file " + gases.string() +
             " cannot be changed until it can be read.";
      break;
  }
  prompt.Expect(TMsgDlgType::mtError, text);
  TFluid air = Air();
  Open(air, [&] {
    // Checked first inside the loop, which shows that the message came while the dialog opened and
    // not after some later action.
    EXPECT_TRUE(prompt.AllAnswered());
    EXPECT_TRUE(ListedNames().empty());
    Find<QRadioButton>("LiquidsRadioButton").click();
    EXPECT_EQ(ListedNames().size(), 11u);
    form->reject();
  });
}

INSTANTIATE_TEST_SUITE_P(Cases, FluidDataGasesTableStandIn,
                         ::testing::Values(TGasesStandInCase{TGasesStandIn::Empty, "Empty"},
                                           TGasesStandInCase{TGasesStandIn::LinkLoop, "LinkLoop"},
                                           TGasesStandInCase{TGasesStandIn::LinkToNothing, "LinkToNothing"}),
                         GasesStandInName);

// 100 user liquids "Liquid 1" to "Liquid 100" (or gases "Gas 1" to "Gas
// 100"), line 52 of the file (the 51st entry) replaced by the row's line.
std::string DamagedUserTable(const TDamagedLineRow& c) {
  std::string text = "1.03~|~~|~\r\n";
  for (int i = 1; i <= 100; ++i) {
    const std::string name = (c.Gas ? "Gas " : "Liquid ") + std::to_string(i);
    const std::string entry = c.Gas ? name + "~|~~|~300.000~|~0.000~|~1.100~|~0.020~|~1.300000~|~1"
                                    : name + "~|~~|~300.000~|~0.000~|~900.000~|~2.000~|~1.000000~|~0";
    text += (i == 51 ? std::string(c.Line) : entry) + "\r\n";
  }
  return text;
}

// Names and formulas one character longer than a fluid's record holds, in
// the file's 8-bit form (0xB0 is the degree sign, one character).
const std::string kLongLiquidName =
    "Liquid 51" + std::string(71, 'n') + "\xB0~|~~|~300.000~|~0.000~|~900.000~|~2.000~|~1.000000~|~0";
// The formula has 30 letters and a degree sign, 31 characters, one more than the 30 the record
// takes. These strings are defined before the cases below, which keep pointers into them.
const std::string kLongLiquidFormula =
    "Liquid 51~|~" + std::string(30, 'f') + "\xB0~|~300.000~|~0.000~|~900.000~|~2.000~|~1.000000~|~0";
// "Gas 51" has 6 characters and the filler 75, which makes 81, one more than the 80 a name may
// have.
const std::string kLongGasName =
    "Gas 51" + std::string(75, 'n') + "~|~~|~300.000~|~0.000~|~1.100~|~0.020~|~1.300000~|~1";
const std::string kLongGasFormula =
    "Gas 51~|~" + std::string(31, 'f') + "~|~300.000~|~0.000~|~1.100~|~0.020~|~1.300000~|~1";

// The row gives the bad line, a name for the case and whether it belongs to the gases or the
// liquids. The one test body below uses that flag to choose files, counts and fluids.
class FluidDataManagerDamagedTable : public FluidDataManagerForm,
                                     public ::testing::WithParamInterface<TDamagedLineRow> {};

// A damaged user table is listed as far as it reads and never rewritten:
// adding a user fluid of its kind is refused before anything is asked and
// the file keeps its bytes; the standard table of that kind stays usable.
TEST_P(FluidDataManagerDamagedTable, ThenAddKeepsTheFileAndSaysWhichLine) {
  const TDamagedLineRow& c = GetParam();
  const std::string damaged = DamagedUserTable(c);
  const std::string entry = c.Gas ? "Gas " : "Liquid ";
  const std::filesystem::path file =
      user_.WriteFile(std::string("FluidTables/") + (c.Gas ? "cvw_Gases.cvgau" : "cvw_Liquids.cvliu"), damaged);
  const std::filesystem::path standard = Tables() / (c.Gas ? "cvw_Gases.cvga" : "cvw_Liquids.cvli");
  // Used three times below: as the end of the message on opening and as the full warning when an
  // add or a removal is refused.
  const std::string refusal = "The file " + file.string() + " cannot be changed until line 52 is mended or removed.";
  prompt.Expect(TMsgDlgType::mtError, "Code -01: Error on line number 52\r\r" + refusal);
  TFluid fluid = c.Gas ? Air() : TFluid();
  Open(fluid, [&] {
    const std::vector<std::string> names = ListedNames();
    // 99 of the 100 user entries are listed, next to the 3 standard gases or 11 standard liquids.
    // Reading goes on after the bad line instead of stopping there.
    EXPECT_EQ(names.size(), (c.Gas ? 3u : 11u) + 99u);
    // 300 K is 26.85 °C. The entries on both sides of the damaged one are looked for, and the
    // damaged one itself must be absent.
    EXPECT_NE(std::find(names.begin(), names.end(), entry + "50 26.850"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), entry + "52 26.850"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), entry + "51 26.850"), names.end());
    TypeAddRow("Brine");
    // What is expected here is the warning and not the usual question about adding, so the refusal
    // has to come before the user is asked to confirm.
    prompt.Expect(TMsgDlgType::mtWarning, refusal);
    Click("AddNewEntryBitBtn");
    EXPECT_EQ(ListedNames().size(), names.size());
    Click("CloseNewEntryBitBtn");
    // Removing a user fluid is refused the same way.
    const auto rowOf = [&](const std::string& name, const std::string& temperature) {
      // Looks for name and temperature together, because the shipped water rows share one name.
      // Without a match it returns the row count, which is no valid row.
      int row = 1;
      while (row < List().rowCount() && (List().Cell(0, row) != name || List().Cell(2, row) != temperature)) ++row;
      return row;
    };
    List().setCurrentCell(rowOf(entry + "1", "26.850"), 0);
    prompt.Expect(TMsgDlgType::mtWarning, refusal);
    Click("RemoveEntryBitBtn");
    EXPECT_EQ(ListedNames().size(), names.size());
    // The standard table read whole: it can still be changed.
    List().setCurrentCell(c.Gas ? rowOf("Steam", "150.000") : rowOf("Water", "0.000"), 0);
    prompt.Expect(TMsgDlgType::mtConfirmation, kRemoveQuestionText, TModalResult::mrYes);
    Click("RemoveEntryBitBtn");
    // One entry fewer shows that the standard table was changed, while the two refused actions
    // above left the count alone.
    EXPECT_EQ(ListedNames().size(), names.size() - 1);
    form->reject();
  });
  // The damaged file must keep its exact bytes, even though the dialog has written the other table
  // of the same kind in the meantime.
  EXPECT_EQ(FileText(file), damaged);
  EXPECT_EQ(FileText(standard).find(c.Gas ? "Steam" : "273.150"), std::string::npos);
}

// Each line is wrong in one way: a number with commas, a blank after the last field, a missing or
// wrong gas flag, or a name or formula one character too long. A flag of 1 in the liquids file
// counts as damage as well, because the entry would belong to the other table.
INSTANTIATE_TEST_SUITE_P(
    Rows, FluidDataManagerDamagedTable,
    ::testing::Values(
        TDamagedLineRow{"Liquid 51~|~~|~300.000~|~0.000~|~950,5,1~|~2.000~|~1.000000~|~0", "LiquidDensity", false},
        TDamagedLineRow{"Liquid 51~|~~|~300.000~|~0.000~|~900.000~|~2.000~|~1.000000~|~0 ", "LiquidTrailingBlank",
                        false},
        TDamagedLineRow{"Liquid 51~|~~|~300.000~|~0.000~|~900.000~|~2.000~|~1.000000~|~", "LiquidFlagDropped", false},
        TDamagedLineRow{"Liquid 51~|~~|~300.000~|~0.000~|~900.000~|~2.000~|~1.000000~|~1", "LiquidAsGas", false},
        TDamagedLineRow{"Gas 51~|~~|~300.000~|~0.000~|~1.100~|~0.020~|~1.300000~|~1 ", "GasTrailingBlank", true},
        TDamagedLineRow{"Gas 51~|~~|~300.000~|~0.000~|~1.100~|~0.020~|~1.300000~|~", "GasFlagDropped", true},
        TDamagedLineRow{"Gas 51~|~~|~300.000~|~0.000~|~1.100~|~0.020~|~1.300000~|~0", "GasAsLiquid", true},
        TDamagedLineRow{kLongLiquidName.c_str(), "LiquidLongName", false},
        TDamagedLineRow{kLongLiquidFormula.c_str(), "LiquidLongFormula", false},
        TDamagedLineRow{kLongGasName.c_str(), "GasLongName", true},
        TDamagedLineRow{kLongGasFormula.c_str(), "GasLongFormula", true}),
    DamagedLineRowName);

// Values no entry of the dialog could hold are damaged lines too, never read
// and written back as they stand.
INSTANTIATE_TEST_SUITE_P(
    ValuesNoEntryHolds, FluidDataManagerDamagedTable,
    ::testing::Values(
        TDamagedLineRow{"Gas 51~|~~|~300.000~|~0.000~|~-1.000~|~0.020~|~1.300000~|~1", "GasDensityMinusOne", true},
        TDamagedLineRow{"Gas 51~|~~|~300.000~|~0.000~|~0.000~|~0.020~|~1.300000~|~1", "GasDensityZero", true},
        TDamagedLineRow{"Gas 51~|~~|~-1.000~|~0.000~|~1.100~|~0.020~|~1.300000~|~1", "GasMinusOneKelvin", true},
        TDamagedLineRow{"Gas 51~|~~|~300.000~|~0.000~|~1e308~|~0.020~|~1.300000~|~1", "GasDensityBeyondEntries", true},
        TDamagedLineRow{"Gas 51~|~~|~300.000~|~0.000~|~1.100~|~0.020~|~-1.000000~|~1", "GasRatioMinusOne", true},
        TDamagedLineRow{"Liquid 51~|~~|~300.000~|~0.000~|~900.000~|~-1.000~|~1.000000~|~0", "LiquidViscosityMinusOne",
                        false},
        TDamagedLineRow{"Liquid 51~|~~|~300.000~|~0.000~|~900.000~|~2.000~|~-1.000000~|~0",
                        "LiquidVapourPressureMinusOne", false}),
    DamagedLineRowName);

// A new fluid's name and formula take no more than the fluid's record holds:
// what is typed beyond it never enters the editor, and what the editor shows
// is what the table keeps, written in the file's 8-bit form and read back
// whole.
TEST_F(FluidDataManagerForm, ANewFluidsNameAndFormulaTakeNoMoreThanTheRecordHolds) {
  // 79 letters and the degree sign make 80 characters, the full length of a name. The sign takes
  // two bytes in UTF-8, so a limit counted in bytes would cut it off.
  const std::string name = std::string(79, 'n') + "\u00B0";
  const std::string formula = std::string(29, 'f') + "\u00B0";
  prompt.Expect(TMsgDlgType::mtConfirmation, "Add new fluid data to Fluid database.\rProceed with this operation?",
                TModalResult::mrYes);
  TFluid water;
  Open(water, [&] {
    TypeAddRow((name + "beyond").c_str());
    QTest::keyClicks(&Find<QLineEdit>("UserFormulaEdit"), QString::fromStdString(formula + "beyond"));
    // The surplus "beyond" never shows in the editor, so the user sees exactly what will be stored
    // and nothing is shortened later without notice.
    EXPECT_EQ(Shown("UserFluidNameEdit"), name);
    EXPECT_EQ(Shown("UserFormulaEdit"), formula);
    Click("AddNewEntryBitBtn");
    form->reject();
  });
  // The degree sign is written as the single byte B0. The temperature of 10 °C becomes 283.150 K,
  // and the vapour pressure that was never typed is written as zero.
  EXPECT_EQ(FileText(Tables() / "cvw_Liquids.cvliu"),
            "1.03~|~~|~\r\n" + std::string(79, 'n') + "\xB0~|~" + std::string(29, 'f') +
                "\xB0~|~283.150~|~0.000~|~1150.000~|~1.500~|~0.000000~|~0\r\n");
  form = std::make_unique<TFluidDataManagerForm>(prompt, clock);
  Open(water, [&] {
    const std::vector<std::string> names = ListedNames();
    // Read back in a new dialog, the name compares equal in UTF-8, so the byte B0 was turned into
    // the degree sign again.
    EXPECT_NE(std::find(names.begin(), names.end(), name + " 10.000"), names.end());
    form->reject();
  });
}

// The field separator in a new fluid's name would split its line: the name
// is refused at entry and nothing is written.
TEST_F(FluidDataManagerForm, ANameHoldingTheFieldSeparatorIsRefused) {
  TFluid water;
  Open(water, [&] {
    // The text is accepted while it is typed, and the check comes with the Add click. Written as
    // it is, the name would split into two fields.
    TypeAddRow("Mix~|~A");
    prompt.Expect(TMsgDlgType::mtWarning,
                  "The fluid data cannot be added.\rThe name cannot contain \"~|~\" or end in \"~|\"\rPlease correct "
                  "the data.");
    Click("AddNewEntryBitBtn");
    // The add row stays open with its contents, so the user can correct the name without typing
    // everything again.
    EXPECT_TRUE(Find<QWidget>("CreateNewEntryPanel").isVisible());
    form->reject();
  });
  EXPECT_FALSE(std::filesystem::exists(Tables() / "cvw_Liquids.cvliu"));
}

TEST_F(FluidDataManagerForm, ShiftCtrlF12ShowsTheTableHeader) {
  TFluid water;
  std::string shown;
  // The header display would wait for a user, so its modal run is replaced by a function that
  // notes the shown version and returns.
  form->FileHeaderDisplayForm().RunModal = [&](TFileHeaderDisplayForm& display) {
    shown = display.VersionReferenceLabel->text().toStdString();
  };
  Open(water, [&] {
    form->activateWindow();
    // Waits until the window is really active, because the focus and the key combination sent next
    // depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Find<QLineEdit>("FmFluidnameEdit").setFocus();
    QTest::keyClick(&Find<QLineEdit>("FmFluidnameEdit"), Qt::Key_F12, Qt::ShiftModifier | Qt::ControlModifier);
    form->reject();
  });
  // The version comes from the first line of the table files, which begins with 1.03.
  EXPECT_EQ(shown, "1.03");
}

TEST_F(FluidDataManagerForm, TransferIntoTheAddRowFlashesThroughTheClock) {
  TFluid water;
  Open(water, [&] {
    Click("CreateNewEntryBitBtn");
    // The liquids are listed in steps of 10 °C from 0, so row 3 is water at 20 °C, the state the
    // two fields must show afterwards.
    List().setCurrentCell(3, 0);
    Click("BitBtn2");
    EXPECT_EQ(Shown("UserTemperatureEdit"), "20.000");
    EXPECT_EQ(Shown("UserDensityEdit"), "998.206000");
    form->reject();
  });
  // Exactly one pause of 500 ms was asked for. Waiting through the clock interface keeps the test
  // from really spending that time.
  EXPECT_EQ(clock.waits, (std::vector<int>{500}));
}

TEST_F(FluidDataManagerForm, TransferSelectedFluidThenSaveHandsItBack) {
  TFluid water;
  const bool saved = Open(water, [&] {
    // Row 7 is water at 60 °C, which the saved fluid must hold as 333.15 K.
    List().setCurrentCell(7, 0);
    Click("UseSelectedFluidBitBtn");
    EXPECT_EQ(Shown("FmTemperatureEdit"), "60.000");
    Click("CloseWindowBitBtn");
  });
  ASSERT_TRUE(saved);
  // The values are the table's own numbers and not the rounded texts of the list, and they reach
  // the caller only after the save click.
  EXPECT_DOUBLE_EQ(water.degrees_K, 333.15);
  EXPECT_DOUBLE_EQ(water.density_kgs_m3, 983.211);
  EXPECT_DOUBLE_EQ(water.centipoise, 0.466);
}

// Earlier starts left an empty per-user FluidTables folder: the next start
// fills it from the shipped tables, and a standard liquid removed through the
// dialog stays removed across later starts.
TEST(FluidTablesSeeding, AnEmptyFolderIsFilledOnceAndARemovedEntryStaysRemoved) {
  // This test does not use the fixture, so it keeps the folders itself and puts them back on its
  // last line.
  const TFolders saved = Folders();
  TTempFolder user;
  // The folder exists but is empty. Seeding that only looked for the folder would leave it without
  // tables.
  std::filesystem::create_directories(user.Path() / "FluidTables");
  const TFolders folders(CORVANE_SOURCE_DATA_DIR, user.Path());
  SetFolders(folders);
  ASSERT_TRUE(folders.SeedUserFolder());
  const std::filesystem::path liquids = user.Path() / "FluidTables" / "cvw_Liquids.cvli";
  EXPECT_EQ(FileText(liquids), FileText(kShippedTables / "cvw_Liquids.cvli"));
  for (const char* name : {"cvw_Gases.cvga", "Air.cvngp", "Ammonia.cvngp", "Steam.cvngp"}) {
    EXPECT_TRUE(std::filesystem::exists(user.Path() / "FluidTables" / name)) << name;
  }
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtConfirmation,
                "The selected fluid data will be permanently removed.\rThis action cannot be reversed.\r\rContinue "
                "with removal?",
                TModalResult::mrYes);
  TRecordingClock clock;
  {
    // The block destroys the dialog before the next seeding, as the end of a program run would.
    TFluidDataManagerForm form(prompt, clock);
    TFluid water;
    form.ModalLoop = [&](QDialog&) {
      auto* list = form.findChild<TTextGridTable*>("FluidDataStringGrid");
      list->setCurrentCell(1, 0);
      form.findChild<QPushButton*>("RemoveEntryBitBtn")->click();
      form.reject();
    };
    // Nothing is saved into the fluid, yet the removal stands: it is written to the file when the
    // button is clicked, not when the dialog closes.
    EXPECT_FALSE(form.OpenFluidDataManager(water, true, false).has_value());
  }
  // The second seeding finds a table that is there but differs from the shipped one, and it must
  // not put the removed entry back.
  ASSERT_TRUE(folders.SeedUserFolder());
  const std::string afterRestart = FileText(liquids);
  EXPECT_EQ(afterRestart.find("273.150"), std::string::npos);
  EXPECT_NE(afterRestart.find("283.150"), std::string::npos);
  SetFolders(saved);
}

TEST_F(FluidDataManagerForm, ResultsModeIsReadOnly) {
  TFluid water;
  Open(
      water,
      [&] {
        // The dialog still opens and shows the fluid, but neither saving nor removing can be
        // reached and the name cannot be edited, so reject is what ends it here.
        EXPECT_FALSE(Find<QPushButton>("CloseWindowBitBtn").isEnabled());
        EXPECT_FALSE(Find<QPushButton>("RemoveEntryBitBtn").isVisible());
        EXPECT_TRUE(Find<QLineEdit>("FmFluidnameEdit").isReadOnly());
        form->reject();
      },
      true, true);
}

// Keys typed on the fluid list as a person types them: the list is not
// edited in place (an entry is edited in the top or the add row), so no
// editor opens, no cell changes and nothing is asked.
class FluidListTyping : public FluidDataManagerForm, public ::testing::WithParamInterface<const char*> {};

TEST_P(FluidListTyping, TypingOpensNoEditor) {
  TFluid water;
  Open(water, [&] {
    // The window is made active first, so the keys go to the list as they would for a person.
    QApplication::setActiveWindow(form.get());
    testing::ExpectTypingOpensNoEditor(List(), 2, 4, GetParam());
    EXPECT_TRUE(form->isVisible());
    Click("RevertToOriginalBitBtn");
  });
  // No prompt was prepared, and none may have been recorded after the typing or after the dialog
  // was left through the revert button.
  EXPECT_TRUE(prompt.Asked().empty());
}

// A letter, one digit and a whole number are tried, since typing a number over a cell is the
// likeliest way to start an edit by mistake.
INSTANTIATE_TEST_SUITE_P(Keys, FluidListTyping, ::testing::Values("x", "0", "1040"));

}  // namespace
}  // namespace corvane
