// A data line of a gas property table that holds a value no gas can have (a
// field missing or no number, a temperature at or below absolute zero, a
// pressure at or below a perfect vacuum, a density, Z or viscosity not above
// zero, a ratio of specific heats not above 1, more digits or decimals than
// an entry takes) is a damaged line: the table is named with the line and
// nothing is calculated from it, so no damaged cell is ever blended.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "settings/core/gas_property_table.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::TTempFolder;

// A 2 x 2 grid: A (10 °C, 5 bar g), B (10 °C, 15 bar g), C (30 °C, 5 bar g),
// D (30 °C, 15 bar g).
const std::vector<std::vector<std::string>> kGrid = {{"10", "5", "7.0", "0.99", "0.018", "1.40"},
                                                     {"10", "15", "19.0", "0.98", "0.019", "1.42"},
                                                     {"30", "5", "6.5", "0.995", "0.020", "1.39"},
                                                     {"30", "15", "17.5", "0.97", "0.021", "1.41"}};

std::string TableWith(std::size_t row, std::size_t field, const std::string& text) {
  std::string table = "generated~|~Test gas~|~TG~|~\r\n";
  for (std::size_t r = 0; r < kGrid.size(); ++r) {
    for (std::size_t f = 0; f < kGrid[r].size(); ++f) {
      table += (f == 0 ? "" : "~|~") + (r == row && f == field ? text : kGrid[r][f]);
    }
    table += "\r\n";
  }
  return table;
}

// The ends of the double range as a table writes numbers, in decimals (the
// tables take no exponents: "1e-300" is no number to them).
const std::string kTiny = "0." + std::string(299, '0') + "1";       // 1e-300
const std::string kSubnormal = "0." + std::string(323, '0') + "5";  // 5e-324
const std::string kHuge = "1" + std::string(308, '0');              // 1e308
const std::string kNegativeHuge = "-" + kHuge;

struct RowCase {
  std::size_t field;  // 0 °C, 1 bar g, 2 kg/m³, 3 Z, 4 cP, 5 ratio
  std::string text;
  const char* problem;  // empty: the row is sound
};

void PrintTo(const RowCase& c, std::ostream* os) {
  *os << "field " << c.field + 1 << " = " << (c.text.size() > 20 ? c.text.substr(0, 20) + "..." : c.text);
}

class GasTableRowValue : public ::testing::TestWithParam<RowCase> {};

// Corner D (line 5 of the file) holds the value: the table loads, or is
// refused naming line 5 and why, with no row left to calculate from.
TEST_P(GasTableRowValue, LoadsOrNamesTheDamagedLine) {
  const RowCase& c = GetParam();
  TTempFolder folder;
  const std::filesystem::path file = folder.WriteFile("t.cvngp", TableWith(3, c.field, c.text));
  std::vector<TGasDataRow> rows;
  TGasTableDamage damage;
  const TGasTableLoad load = LoadFromText_GasDataArray(file, rows, &damage);
  if (std::string(c.problem).empty()) {
    EXPECT_EQ(load, TGasTableLoad::Loaded);
    EXPECT_EQ(rows.size(), 4u);
    EXPECT_EQ(damage.Line, 0);
    return;
  }
  EXPECT_EQ(load, TGasTableLoad::DamagedLine);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(damage.Line, 5);
  EXPECT_EQ(damage.Problem, c.problem);
  TGasCalcResult result;
  EXPECT_EQ(CalculateGasData(rows, 20.0, 10.0, result), TGasCalcOutcome::OutsideRange);
}

INSTANTIATE_TEST_SUITE_P(Temperature, GasTableRowValue,
                         ::testing::Values(RowCase{0, "30.00", ""}, RowCase{0, "0", ""}, RowCase{0, "-1", ""},
                                           RowCase{0, "-273.15", "its temperature is at or below absolute zero"},
                                           RowCase{0, kNegativeHuge, "its temperature is at or below absolute zero"},
                                           RowCase{0, kTiny, "its temperature has more decimals than an entry takes"},
                                           RowCase{0, kSubnormal,
                                                   "its temperature has more decimals than an entry takes"},
                                           RowCase{0, kHuge, "its temperature has more digits than an entry takes"},
                                           RowCase{0, "1e-300", "a field is missing or is not a number"},
                                           RowCase{0, "nan", "a field is missing or is not a number"},
                                           RowCase{0, "inf", "a field is missing or is not a number"}));
INSTANTIATE_TEST_SUITE_P(Pressure, GasTableRowValue,
                         ::testing::Values(RowCase{1, "0", ""}, RowCase{1, "-1", ""},
                                           RowCase{1, "-1.01325", "its pressure is at or below a perfect vacuum"},
                                           RowCase{1, kTiny, "its pressure has more decimals than an entry takes"},
                                           RowCase{1, kHuge, "its pressure has more digits than an entry takes"},
                                           RowCase{1, "-inf", "a field is missing or is not a number"}));
INSTANTIATE_TEST_SUITE_P(Density, GasTableRowValue,
                         ::testing::Values(RowCase{2, "0", "its density is not above zero"},
                                           RowCase{2, "-1", "its density is not above zero"},
                                           RowCase{2, kTiny, "its density has more decimals than an entry takes"},
                                           RowCase{2, kSubnormal, "its density has more decimals than an entry takes"},
                                           RowCase{2, kHuge, "its density has more digits than an entry takes"},
                                           RowCase{2, "1e308", "a field is missing or is not a number"},
                                           RowCase{2, "NaN", "a field is missing or is not a number"},
                                           RowCase{2, "x", "a field is missing or is not a number"}));
INSTANTIATE_TEST_SUITE_P(Z, GasTableRowValue,
                         ::testing::Values(RowCase{3, "0.007", ""}, RowCase{3, "1.3", ""},
                                           RowCase{3, "0", "its compressibility factor Z is not above zero"},
                                           RowCase{3, "-1", "its compressibility factor Z is not above zero"},
                                           RowCase{3, kHuge,
                                                   "its compressibility factor Z has more digits than an "
                                                   "entry takes"}));
INSTANTIATE_TEST_SUITE_P(Viscosity, GasTableRowValue,
                         ::testing::Values(RowCase{4, "0", "its viscosity is not above zero"},
                                           RowCase{4, "-1", "its viscosity is not above zero"},
                                           RowCase{4, kTiny, "its viscosity has more decimals than an entry takes"},
                                           RowCase{4, kHuge, "its viscosity has more digits than an entry takes"},
                                           RowCase{4, "", "a field is missing or is not a number"}));
INSTANTIATE_TEST_SUITE_P(RatioOfSpecificHeats, GasTableRowValue,
                         ::testing::Values(RowCase{5, "1.000001", ""}, RowCase{5, "1.41~|~a note", ""},
                                           RowCase{5, "1", "its ratio of specific heats is not above 1"},
                                           RowCase{5, "0", "its ratio of specific heats is not above 1"},
                                           RowCase{5, "0.5", "its ratio of specific heats is not above 1"},
                                           RowCase{5, "-1", "its ratio of specific heats is not above 1"},
                                           RowCase{5, kSubnormal, "its ratio of specific heats is not above 1"},
                                           RowCase{5, kHuge,
                                                   "its ratio of specific heats has more digits than an entry takes"},
                                           RowCase{5, "inf", "a field is missing or is not a number"}));

TEST(GasTableDamagedLine, AMissingFieldOrABlankLineIsADamagedLine) {
  TTempFolder folder;
  std::vector<TGasDataRow> rows;
  TGasTableDamage damage;
  const std::string header = "generated~|~Test gas~|~TG~|~\r\n";
  EXPECT_EQ(
      LoadFromText_GasDataArray(folder.WriteFile("a.cvngp", header + "10~|~5~|~7.0~|~0.99~|~0.018\r\n"), rows, &damage),
      TGasTableLoad::DamagedLine);
  EXPECT_EQ(damage.Line, 2);
  EXPECT_EQ(damage.Problem, "a field is missing or is not a number");
  const std::string row = "10~|~5~|~7.0~|~0.99~|~0.018~|~1.4\r\n";
  EXPECT_EQ(LoadFromText_GasDataArray(folder.WriteFile("b.cvngp", header + row + row + "\r\n" + row), rows, &damage),
            TGasTableLoad::DamagedLine);
  EXPECT_EQ(damage.Line, 4);
}

TEST(GasTableDamagedLine, TheMessageNamesTheFileAndTheLine) {
  EXPECT_EQ(GasDataFileDamagedText("/t/Air.cvngp", TGasTableDamage{87, "its ratio of specific heats is not above 1"}),
            "Gas data file: /t/Air.cvngp\r\rLine 87 cannot be used: its ratio of specific heats is not above 1.\r\r"
            "No gas data is calculated from this file until the line is mended or removed.");
}

// Rows handed to the calculation directly: a corner holding a value no gas
// can have gives no result, wherever the state lies in its cell.
TEST(GasTableDamagedLine, TheCalculationNeverBlendsACornerNoGasCanHave) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const auto grid = [] {
    std::vector<TGasDataRow> rows;
    for (const auto& fields : kGrid) {
      TGasDataRow row;
      row.Temperature_degC = std::stod(fields[0]);
      row.Pressure_bar_g = std::stod(fields[1]);
      row.Density_kg_m3 = std::stod(fields[2]);
      row.Z = std::stod(fields[3]);
      row.Viscosity_cP = std::stod(fields[4]);
      row.SpecificHeatRatio = std::stod(fields[5]);
      rows.push_back(row);
    }
    return rows;
  };
  TGasCalcResult result;
  ASSERT_EQ(CalculateGasData(grid(), 20.0, 10.0, result), TGasCalcOutcome::Calculated);
  for (double TGasDataRow::*field :
       {&TGasDataRow::SpecificHeatRatio, &TGasDataRow::Viscosity_cP, &TGasDataRow::Density_kg_m3, &TGasDataRow::Z}) {
    for (const double value : {0.0, kNaN}) {
      std::vector<TGasDataRow> rows = grid();
      rows[3].*field = value;
      EXPECT_EQ(CalculateGasData(rows, 25.0, 12.0, result), TGasCalcOutcome::OutsideRange) << value;
      EXPECT_EQ(CalculateGasData(rows, 30.0, 15.0, result), TGasCalcOutcome::OutsideRange) << value;
    }
  }
}

}  // namespace
}  // namespace corvane
