// The gas data calculator on a copy of the shipped air table whose line 87
// (20 °C, 5 bar g) holds a value no gas can have: a state in that line's
// cells (22 °C, 6 bar g) gets no blend of it; the table is named with the
// line and nothing can be saved.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <sstream>

#include "engineering/folders.h"
#include "settings/gas_data_calc_form.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "widgets/right_edit.h"

namespace corvane {
namespace {

using testing::TScriptedPrompt;
using testing::TTempFolder;

// The shipped air table with field `field` (0-based) of line `line` (1 is
// the header) replaced.
std::string AirTableWith(int line, std::size_t field, const std::string& text) {
  // Binary mode keeps the CR LF line ends that the searches below rely on.
  std::ifstream in(std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "FluidTables" / "Air.cvngp", std::ios::binary);
  std::stringstream whole;
  whole << in.rdbuf();
  std::string table = whole.str();
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = table.find("\r\n", start) + 2;
  const std::size_t end = table.find("\r\n", start);
  std::string row = table.substr(start, end - start);
  std::size_t from = 0;
  // The separator is three characters long; field 2 is reached after skipping two of them.
  for (std::size_t i = 0; i < field; ++i) from = row.find("~|~", from) + 3;
  const std::size_t to = row.find("~|~", from);
  // A last field has no separator after it, so the replacement then runs to the end of the row.
  row.replace(from, to == std::string::npos ? std::string::npos : to - from, text);
  return table.replace(start, end - start, row);
}

// The field index is 0-based, and problem is the reason the warning must give for that text.
struct DamagedAirCase {
  std::size_t field;
  const char* text;
  const char* problem;
};

// GoogleTest finds this by argument type and uses it to name a failing case; field 5 prints as
// "field 6 = 0", counted from 1.
void PrintTo(const DamagedAirCase& c, std::ostream* os) { *os << "field " << c.field + 1 << " = " << c.text; }

class GasDataCalcDamagedTable : public ::testing::TestWithParam<DamagedAirCase> {
 protected:
  // The folders are shared by the whole process, so the old ones are kept for TearDown. form_ is
  // already built here; the folders need only be in place when a test opens it.
  void SetUp() override {
    saved_ = std::make_unique<TFolders>(Folders());
    SetFolders(TFolders(CORVANE_SOURCE_DATA_DIR, user_.Path()));
  }
  void TearDown() override { SetFolders(*saved_); }

  template <class T>
  T& Child(const char* name) {
    return *form_.findChild<T*>(name);
  }

  TTempFolder user_;
  std::unique_ptr<TFolders> saved_;
  TScriptedPrompt prompt_;
  TFormGasDataCalc form_{prompt_};
};

TEST_P(GasDataCalcDamagedTable, NamesTheLineAndCalculatesNothing) {
  const DamagedAirCase& c = GetParam();
  const std::filesystem::path air = user_.WriteFile("FluidTables/Air.cvngp", AirTableWith(87, c.field, c.text));
  prompt_.Expect(TMsgDlgType::mtWarning, GasDataFileDamagedText(air.string(), TGasTableDamage{87, c.problem}));
  TFluid fluid;
  bool toCurrent = false;
  bool toDatabase = false;
  form_.ModalLoop = [&](QDialog&) {
    QComboBox& gases = Child<QComboBox>("ComboBoxGasName");
    gases.setCurrentIndex(gases.findText("Air"));
    // Setting the index from code does not emit activated, the signal of a user's choice, so it is
    // sent by hand.
    emit gases.activated(gases.currentIndex());
    // Keys are added to what a field already holds, so both are emptied first.
    for (const char* edit : {"RightEditTemperature", "RightEditPressure"}) Child<TRightEdit>(edit).clear();
    QTest::keyClicks(&Child<TRightEdit>("RightEditTemperature"), "22");
    QTest::keyClicks(&Child<TRightEdit>("RightEditPressure"), "6");
    QTest::mouseClick(&Child<QPushButton>("CalculateGasDataBitBtn"), Qt::LeftButton);
    EXPECT_TRUE(prompt_.AllAnswered());
    EXPECT_TRUE(Child<TRightEdit>("RightEditSpecificHeatRatio").text().isEmpty());
    EXPECT_TRUE(Child<TRightEdit>("RightEditViscosity").text().isEmpty());
    EXPECT_TRUE(Child<TRightEdit>("RightEditDensity").text().isEmpty());
    EXPECT_FALSE(Child<QPushButton>("SaveAsCurrentFluidBitBtn").isEnabled());
    EXPECT_FALSE(Child<QPushButton>("SaveToFluidDatabaseBitBtn").isEnabled());
    // A click on the disabled button must change nothing; toCurrent is checked after closing.
    QTest::mouseClick(&Child<QPushButton>("SaveAsCurrentFluidBitBtn"), Qt::LeftButton);
    form_.reject();
  };
  form_.OpenForm(fluid, toCurrent, toDatabase, true);
  EXPECT_FALSE(toCurrent);
  EXPECT_FALSE(toDatabase);
}

// "nan" must count as no number at all, while "-1" reads as a number and fails on its range
// instead.
INSTANTIATE_TEST_SUITE_P(Cases, GasDataCalcDamagedTable,
                         ::testing::Values(DamagedAirCase{5, "0", "its ratio of specific heats is not above 1"},
                                           DamagedAirCase{4, "0", "its viscosity is not above zero"},
                                           DamagedAirCase{2, "nan", "a field is missing or is not a number"},
                                           DamagedAirCase{2, "-1", "its density is not above zero"}));

}  // namespace
}  // namespace corvane
