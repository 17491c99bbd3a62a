/*
 * Checks how gas properties are worked out from a table of rows over temperature and pressure, and
 * how such tables are read from files. Rows are built by hand or parsed from lines split at "~|~",
 * then passed to CalculateGasData, which blends the four rows around a state and returns an
 * outcome beside the result. A state beyond the table, or a cell with an unusable corner, gives
 * OutsideRange instead of a blend. The file tests write small tables to a temporary folder and
 * check the load outcome, the row limit, the refusal reasons and the exact message texts.
 */
#include "settings/core/gas_property_table.h"

#include <gtest/gtest.h>

#include "engineering/number_format.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::TTempFolder;

// The arguments follow the field order of a data line in the file: temperature, pressure, density,
// Z, viscosity, ratio.
TGasDataRow Row(double t, double p, double density, double z, double viscosity, double ratio) {
  TGasDataRow row;
  row.Temperature_degC = t;
  row.Pressure_bar_g = p;
  row.Density_kg_m3 = density;
  row.Z = z;
  row.Viscosity_cP = viscosity;
  row.SpecificHeatRatio = ratio;
  return row;
}

// Corners A (10 °C, 5 bar g), B (10 °C, 15 bar g), C (30 °C, 5 bar g),
// D (30 °C, 15 bar g), in file order, without a reference row.
std::vector<TGasDataRow> TwoByTwo(double zOfD = 0.97) {
  // Sorted by temperature and then pressure, so indices 0 to 3 are A to D; the tests below rely on
  // that order.
  return {Row(10, 5, 7.0, 0.99, 0.018, 1.40), Row(10, 15, 19.0, 0.98, 0.019, 1.42), Row(30, 5, 6.5, 0.995, 0.020, 1.39),
          Row(30, 15, 17.5, zOfD, 0.021, 1.41)};
}

struct GridPointCase {
  double t;
  double p;
  int row;
};

class GasGridPoint : public ::testing::TestWithParam<GridPointCase> {};

// On a grid point the blend must reduce to that one row. The points at 30 °C or 15 bar g also show
// that the upper edges belong to the table.
TEST_P(GasGridPoint, GivesItsRow) {
  const GridPointCase& c = GetParam();
  const std::vector<TGasDataRow> rows = TwoByTwo();
  TGasCalcResult result;
  ASSERT_EQ(CalculateGasData(rows, c.t, c.p, result), TGasCalcOutcome::Calculated);
  const TGasDataRow& row = rows[static_cast<std::size_t>(c.row)];
  EXPECT_DOUBLE_EQ(result.Density_kg_m3, row.Density_kg_m3);
  EXPECT_DOUBLE_EQ(result.Z, row.Z);
  EXPECT_DOUBLE_EQ(result.Viscosity_cP, row.Viscosity_cP);
  EXPECT_DOUBLE_EQ(result.SpecificHeatRatio, row.SpecificHeatRatio);
  // The real density is the tabulated one divided by Z: for the first row 7.0 / 0.99, about 7.07.
  EXPECT_DOUBLE_EQ(result.RealDensity_kg_m3, row.Density_kg_m3 / row.Z);
}

INSTANTIATE_TEST_SUITE_P(Cases, GasGridPoint,
                         ::testing::Values(GridPointCase{10, 5, 0}, GridPointCase{10, 15, 1}, GridPointCase{30, 5, 2},
                                           GridPointCase{30, 15, 3}));

// At (15 °C, 7.5 bar g): a quarter of the way in temperature and pressure,
// each property 0.5625 A + 0.1875 B + 0.1875 C + 0.0625 D.
TEST(GasInterpolation, InsideTheCellWeighsTheFourCornersByHand) {
  const std::vector<TGasDataRow> rows = TwoByTwo();
  TGasCalcResult result;
  ASSERT_EQ(CalculateGasData(rows, 15.0, 7.5, result), TGasCalcOutcome::Calculated);
  // The pointer to member lets one lambda weigh each property. The weights are products of the
  // fractions: A gets 0.75 x 0.75, B and C get 0.75 x 0.25, D gets 0.25 x 0.25, which add up to 1.
  auto weighed = [&](double TGasDataRow::*x) {
    return 0.5625 * (rows[0].*x) + 0.1875 * (rows[1].*x) + 0.1875 * (rows[2].*x) + 0.0625 * (rows[3].*x);
  };
  EXPECT_NEAR(result.Density_kg_m3, weighed(&TGasDataRow::Density_kg_m3), 1e-12);
  EXPECT_NEAR(result.Z, weighed(&TGasDataRow::Z), 1e-12);
  EXPECT_NEAR(result.Viscosity_cP, weighed(&TGasDataRow::Viscosity_cP), 1e-15);
  EXPECT_NEAR(result.SpecificHeatRatio, weighed(&TGasDataRow::SpecificHeatRatio), 1e-12);
  // By hand: 3.9375 + 3.5625 + 1.21875 + 1.09375 = 9.8125. The fixed number guards against the
  // same slip in both the lambda and the calculation.
  EXPECT_NEAR(result.Density_kg_m3, 9.8125, 1e-12);
  // The corners are row indices. A and B share the lower temperature, A and C the lower pressure.
  const TGasCorners corners = FindGasCorners(rows, 15.0, 7.5);
  EXPECT_EQ(corners.A, 0);
  EXPECT_EQ(corners.B, 1);
  EXPECT_EQ(corners.C, 2);
  EXPECT_EQ(corners.D, 3);
}

TEST(GasInterpolation, TheReferenceRowGivesTheIdealGasDensity) {
  const std::vector<TGasDataRow> rows = {Row(0, 0, 1.2, 1.0, 0.017, 1.4), Row(0, 5, 7.1, 0.99, 0.017, 1.41),
                                         Row(10, 0, 1.16, 1.0, 0.018, 1.4), Row(10, 5, 6.9, 0.99, 0.018, 1.41)};
  TGasCalcResult result;
  // With a row at 0 °C and 0 bar g, density is scaled by absolute pressure: 1.2 x (1.01325 +
  // 1.01325) / 1.01325 = 2.4. Blending the rows at 0 and 5 bar g would give about 2.396, so the
  // tolerance tells the two ways apart.
  ASSERT_EQ(CalculateGasData(rows, 0.0, 1.01325, result), TGasCalcOutcome::Calculated);
  EXPECT_NEAR(result.Density_kg_m3, 2.4, 1e-12);
  EXPECT_EQ(FormatValue(6, result.Density_kg_m3), "2.400000");
}

// zOfD replaces the Z of corner D, so a case can spoil the cell while the state itself stays
// within the table.
struct RefusedCase {
  const char* what;
  double t;
  double p;
  double zOfD;
};

class GasStateRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(GasStateRefused, IsOutsideTheRange) {
  const RefusedCase& c = GetParam();
  TGasCalcResult result;
  EXPECT_EQ(CalculateGasData(TwoByTwo(c.zOfD), c.t, c.p, result), TGasCalcOutcome::OutsideRange) << c.what;
}

// The table spans 10 to 30 °C and 5 to 15 bar g, and nothing is extrapolated: one degree beyond is
// refused. In the liquid case the state is mid-cell, and a Z of 0.59 at D alone is enough to
// refuse it.
INSTANTIATE_TEST_SUITE_P(Cases, GasStateRefused,
                         ::testing::Values(RefusedCase{"above the table", 31.0, 10.0, 0.97},
                                           RefusedCase{"below the table", 9.0, 10.0, 0.97},
                                           RefusedCase{"above the pressures", 20.0, 16.0, 0.97},
                                           RefusedCase{"corner D liquid", 20.0, 10.0, 0.59},
                                           RefusedCase{"absolute zero", -273.15, 10.0, 0.97},
                                           RefusedCase{"below absolute zero", -300.0, 10.0, 0.97},
                                           RefusedCase{"a vacuum", 20.0, -1.01325, 0.97}));

// A row whose field does not read (it counts as -1) gives no result when it
// is a corner: the state on the row itself and one inside its cell alike.
struct UnreadableCornerCase {
  // Becomes the suffix of the test's name, so it must be unique and hold no spaces or punctuation,
  // as GoogleTest requires.
  const char* name;
  const char* lineOfD;  // corner D (30 °C, 15 bar g) as it stands in the file
  double t;
  double p;
};

class GasUnreadableCorner : public ::testing::TestWithParam<UnreadableCornerCase> {};

TEST_P(GasUnreadableCorner, IsOutsideTheRange) {
  const UnreadableCornerCase& c = GetParam();
  std::vector<TGasDataRow> rows = TwoByTwo();
  // Parsing a single line does not refuse a bad field but stores -1, so the calculation has to
  // catch it at the corner.
  rows[3] = GasDataRowFromLine(c.lineOfD);
  TGasCalcResult result;
  EXPECT_EQ(CalculateGasData(rows, c.t, c.p, result), TGasCalcOutcome::OutsideRange);
  // The -1 must not leak into the result: after a refusal the viscosity reads 0.
  EXPECT_EQ(result.Viscosity_cP, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GasUnreadableCorner,
    ::testing::Values(UnreadableCornerCase{"ViscosityOnTheRow", "30~|~15~|~17.5~|~0.97~|~n/a~|~1.41", 30.0, 15.0},
                      UnreadableCornerCase{"ViscosityInTheCell", "30~|~15~|~17.5~|~0.97~|~n/a~|~1.41", 20.0, 10.0},
                      UnreadableCornerCase{"Ratio", "30~|~15~|~17.5~|~0.97~|~0.021~|~?", 30.0, 15.0},
                      UnreadableCornerCase{"Density", "30~|~15~|~x~|~0.97~|~0.021~|~1.41", 20.0, 10.0}),
    [](const ::testing::TestParamInfo<UnreadableCornerCase>& info) { return info.param.name; });

// Rows of no viscosity and no ratio of specific heats are rows of no gas:
// no corner of them is blended.
TEST(GasInterpolation, NoViscosityAndNoRatioIsOutsideTheRange) {
  std::vector<TGasDataRow> rows = TwoByTwo();
  // Density and Z stay sound, so the refusal can only come from the two zeroed properties.
  for (TGasDataRow& row : rows) row.Viscosity_cP = row.SpecificHeatRatio = 0.0;
  TGasCalcResult result;
  EXPECT_EQ(CalculateGasData(rows, 20.0, 10.0, result), TGasCalcOutcome::OutsideRange);
}

TEST(GasInterpolation, RowsOutsideTheTableGiveTheStartValues) {
  double density = 5.0, z = 5.0, viscosity = 5.0, ratio = 5.0;
  // Index 4 is one past the last of the four rows. The outputs enter as 5.0 to prove they are
  // overwritten: Z becomes 1 and the others 0.
  CalculateAverageOfFourRows(TwoByTwo(), 20.0, 10.0, 0, 1, 2, 4, density, z, viscosity, ratio);
  EXPECT_EQ(density, 0.0);
  EXPECT_EQ(z, 1.0);
  EXPECT_EQ(viscosity, 0.0);
  EXPECT_EQ(ratio, 0.0);
}

TEST(GasTableLines, HeaderAndRowsReadAsTheFormatSays) {
  const TGasTableHeader header = GasTableHeaderFromLine("generated~|~Air~|~N2+O2~|~");
  EXPECT_EQ(header.GasName, "Air");
  EXPECT_EQ(header.ChemicalFormula, "N2+O2");
  // A header field counts only when a separator closes it, so the unclosed "N2" reads as empty
  // while "Air" is still found.
  EXPECT_EQ(GasTableHeaderFromLine("x~|~Air~|~N2").ChemicalFormula, "");
  EXPECT_EQ(GasTableHeaderFromLine("x~|~Air~|~N2").GasName, "Air");
  // A decimal comma reads like a point, a field that is no number becomes -1, and anything after
  // the sixth field is ignored.
  const TGasDataRow row = GasDataRowFromLine("-20,5~|~5~|~1.2~|~abc~|~0.017~|~1.4~|~note");
  EXPECT_EQ(row.Temperature_degC, -20.5);
  EXPECT_EQ(row.Pressure_bar_g, 5.0);
  EXPECT_EQ(row.Z, -1.0);
  EXPECT_EQ(row.SpecificHeatRatio, 1.4);
  // A missing field gives the same -1 as an unreadable one.
  EXPECT_EQ(GasDataRowFromLine("1~|~2").Density_kg_m3, -1.0);
}

// Each row's temperature is its index, which lets a test tell which rows were kept. The header
// line does not count towards the number of rows.
std::string TableOfRows(int count) {
  std::string text = "generated~|~Test gas~|~TG~|~\r\n";
  for (int i = 0; i < count; ++i) text += std::to_string(i) + "~|~0~|~1.2~|~1~|~0.018~|~1.4\r\n";
  return text;
}

TEST(GasTableFile, FiveThousandRowsLoadAndOneMoreIsLeftOut) {
  TTempFolder folder;
  std::vector<TGasDataRow> rows;
  EXPECT_EQ(LoadFromText_GasDataArray(folder.WriteFile("full.cvngp", TableOfRows(5000)), rows), TGasTableLoad::Loaded);
  EXPECT_EQ(rows.size(), 5000u);
  // Going over the limit still leaves usable rows: the first 5000 are kept, ending at temperature
  // 4999, and the outcome reports the cut.
  EXPECT_EQ(LoadFromText_GasDataArray(folder.WriteFile("over.cvngp", TableOfRows(5001)), rows),
            TGasTableLoad::TooManyRows);
  EXPECT_EQ(rows.size(), 5000u);
  EXPECT_EQ(rows.back().Temperature_degC, 4999.0);
  // rows still holds 5000 entries from the load before, so this shows that a failed load empties
  // it.
  EXPECT_EQ(LoadFromText_GasDataArray(folder.Path() / "missing.cvngp", rows), TGasTableLoad::Unreadable);
  EXPECT_TRUE(rows.empty());
  TGasTableHeader header;
  ASSERT_TRUE(ReadGasTableHeader(folder.Path() / "full.cvngp", header));
  EXPECT_EQ(header.GasName, "Test gas");
}

TEST(GasTableFile, Messages) {
  EXPECT_EQ(GasDataFileTooLargeText("/t/a.cvngp"),
            "Gas data file: /t/a.cvngp\r\rContains more than 5000 rows.\r\rLoaded first 5000 data points.\r\r"
            "Any data outside of these points cannot be used for calculations.");
  EXPECT_EQ(GasDataFileUnreadableText("/t/a.cvngp"), "Cannot load/read gas data file: /t/a.cvngp");
  EXPECT_EQ(GasDataNamesUnreadableText(".cvngp"), "Cannot find/read gas data files with extension: .cvngp");
  // The optional second argument adds the reason after a blank line. Line breaks in these messages
  // are bare \r.
  EXPECT_EQ(GasDataFileUnreadableText("/t/a.cvngp", "The file is empty (0 bytes)."),
            "Cannot load/read gas data file: /t/a.cvngp\r\rThe file is empty (0 bytes).");
  EXPECT_EQ(GasDataFilesNotListedText(".cvngp", {{"/t/a.cvngp", "A."}, {"/t/b.cvngp", "B."}}),
            "Cannot find/read gas data files with extension: .cvngp\r\r/t/a.cvngp\rA.\r\r/t/b.cvngp\rB.");
}

// The files left out of the list: ten named, the rest counted.
TEST(GasTableFile, TheFilesLeftOutAreNamedTenAndCounted) {
  // The numbered paths let the expected text show that the first ten files are named, in their
  // given order.
  const auto files = [](int count) {
    std::vector<TGasTableNotListed> left;
    for (int i = 0; i < count; ++i) left.push_back({"/t/" + std::to_string(i) + ".cvngp", "R."});
    return left;
  };
  const auto named = [](int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "\r\r/t/" + std::to_string(i) + ".cvngp\rR.";
    return text;
  };
  const std::string head = "Cannot find/read gas data files with extension: .cvngp";
  EXPECT_EQ(GasDataFilesNotListedText(".cvngp", files(10)), head + named(10));
  // The closing line counts only the files not named: 11 - 10 = 1, and 30 - 10 = 20 below. With
  // exactly ten files it is absent.
  EXPECT_EQ(GasDataFilesNotListedText(".cvngp", files(11)), head + named(10) + "\r\r... and 1 more.");
  EXPECT_EQ(GasDataFilesNotListedText(".cvngp", files(30)), head + named(10) + "\r\r... and 20 more.");
}

// A file that gives no table is refused with its reason, when it is listed
// and when it is loaded.
struct TUnreadableGasTable {
  const char* contents;  // nullptr: no file
  const char* problem;   // after "Cannot open file P: " for a reading error
  bool readingError;
  bool headerRead;
};

class GasTableFileRefused : public ::testing::TestWithParam<TUnreadableGasTable> {};

TEST_P(GasTableFileRefused, WithItsReason) {
  const TUnreadableGasTable& c = GetParam();
  TTempFolder folder;
  const std::filesystem::path file =
      c.contents != nullptr ? folder.WriteFile("t.cvngp", c.contents) : folder.Path() / "t.cvngp";
  // The prefix is added here because the path lies in a temporary folder and is known only at run
  // time.
  const std::string problem = c.readingError ? "Cannot open file " + file.string() + ": " + c.problem : c.problem;
  TGasTableHeader header;
  std::string refusal;
  EXPECT_EQ(ReadGasTableHeader(file, header, &refusal), c.headerRead);
  EXPECT_EQ(refusal, c.headerRead ? "" : problem);
  std::vector<TGasDataRow> rows;
  TGasTableDamage damage;
  const TGasTableLoad load = LoadFromText_GasDataArray(file, rows, &damage);
  if (c.headerRead) {
    // A header with no data lines still counts as loaded.
    EXPECT_EQ(load, TGasTableLoad::Loaded);
  } else if (c.contents == nullptr || std::string(c.contents).empty()) {
    EXPECT_EQ(load, TGasTableLoad::Unreadable);
    EXPECT_EQ(damage.Line, 0);
    EXPECT_EQ(damage.Problem, problem);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GasTableFileRefused,
    ::testing::Values(
        TUnreadableGasTable{nullptr, "No such file or directory", true, false},
        TUnreadableGasTable{"", "The file is empty (0 bytes).", false, false},
        TUnreadableGasTable{"\r\n", "Line 1 names no gas: it is not the header line of a gas property table.", false,
                            false},
        TUnreadableGasTable{"a~|~  ~|~F~|~\r\n",
                            "Line 1 names no gas: it is not the header line of a gas property table.", false, false},
        TUnreadableGasTable{"a~|~Gas", "Line 1 names no gas: it is not the header line of a gas property table.", false,
                            false},
        TUnreadableGasTable{"a~|~Gas~|~", "", false, true}));

}  // namespace
}  // namespace corvane
