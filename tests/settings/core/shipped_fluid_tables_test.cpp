/*
 * Holds the fluid and gas tables in the source data folder to values worked out independently. The
 * liquid and gas lists are loaded, saved again and compared byte for byte, then single entries are
 * compared as rounded text. The gas property grids are loaded by name and run through
 * CalculateGasData at a grid point, between grid points and outside the usable range. A change to
 * a table, to its reader or writer, or to the interpolation shows up here.
 */
#include <gtest/gtest.h>

#include "engineering/file_io.h"
#include "engineering/number_format.h"
#include "settings/core/fluid_table_files.h"
#include "settings/core/gas_property_table.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

// The values below were worked out apart from the program with python3-iapws:
// IAPWS97(T, P=0.101325) for water's density and viscosity, IAPWS97(T, x=0).P
// for its vapour pressure, iapws.humidAir.Air for air.

const std::filesystem::path kFluidTables = std::filesystem::path(CORVANE_SOURCE_DATA_DIR) / "FluidTables";

// A file that cannot be read is reported with its path, and the text built from whatever bytes
// were read is returned, so the caller's comparison still runs.
std::string ShippedFileText(const std::filesystem::path& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return std::string(bytes.begin(), bytes.end());
}

struct ShippedFile {
  const char* name;
  TFluidTableKind kind;
  int entries;
};

class ShippedFluidTable : public ::testing::TestWithParam<ShippedFile> {};

// Read and written again by the program with the mark ".", a shipped table
// is byte for byte what the generator wrote.
TEST_P(ShippedFluidTable, WritesBackByteIdentical) {
  const ShippedFile& c = GetParam();
  TFluidDataSet table(2000);
  // The header filled by the load is handed to the save below. Without it the first line of the
  // written file could not match the shipped one.
  TFileHeader header;
  const TFluidFileResult read = LoadFluidDataSetFromText(table, kFluidTables / c.name, header);
  ASSERT_TRUE(read.Ok) << read.Text();
  // Counting the entries guards against a load that succeeds but drops lines, and names that cause
  // before the bytes are compared.
  EXPECT_EQ(table.pFluidCount(), c.entries);
  testing::TTempFolder folder;
  const TFluidFileResult written = SaveFluidDataSetToText(table, c.kind, folder.Path() / c.name, header);
  ASSERT_TRUE(written.Ok) << written.Text();
  EXPECT_EQ(ShippedFileText(folder.Path() / c.name), ShippedFileText(kFluidTables / c.name));
}

INSTANTIATE_TEST_SUITE_P(Files, ShippedFluidTable,
                         ::testing::Values(ShippedFile{"cvw_Liquids.cvli", TFluidTableKind::StandardLiquids, 11},
                                           ShippedFile{"cvw_Gases.cvga", TFluidTableKind::StandardGases, 3}));

struct ShippedValue {
  const char* name;
  double kelvin;
  const char* density;    // kg/m³, 3 decimals
  const char* viscosity;  // cP, 3 decimals
  const char* lastField;  // vapour pressure in kPa a or the ratio, 6 decimals
};

class ShippedFluidValue : public ::testing::TestWithParam<ShippedValue> {};

TEST_P(ShippedFluidValue, ReadsTheCheckedValues) {
  const ShippedValue& c = GetParam();
  TFluidDataSet table(2000);
  TFileHeader header;
  // The whole folder is loaded here, not one file, and an empty result means there was nothing to
  // report. The liquids and gases then share one table, so the search below goes by name.
  ASSERT_TRUE(LoadFluidTables(table, kFluidTables, header).empty());
  int found = -1;
  for (int id = 1; id <= table.pFluidCount(); ++id) {
    const TFluid& fluid = table.GetFluidDataRec(id).Fluid;
    // Several entries share the name "Water", so the temperature picks one. Both temperatures are
    // compared as text with three decimals, because a kelvin value that went through a file need
    // not equal the literal to the last bit.
    if (fluid.name == c.name && FormatValue(3, fluid.degrees_K) == FormatValue(3, c.kelvin)) found = id;
  }
  ASSERT_GT(found, 0) << c.name << " at " << c.kelvin;
  const TFluid& fluid = table.GetFluidDataRec(found).Fluid;
  EXPECT_EQ(FormatValue(3, fluid.density_kgs_m3), c.density);
  EXPECT_EQ(FormatValue(3, fluid.centipoise), c.viscosity);
  // A gas is checked by its heat ratio, a liquid by its vapour pressure. The record keeps that
  // pressure in bar, so 0.02339215 bar is multiplied by 100 to match the 2.339215 kPa of the case.
  EXPECT_EQ(FormatValue(6, fluid.FluidIsGas ? fluid.specificHeatRatio : fluid.vapourPressure_bar_a * 100.0),
            c.lastField);
  EXPECT_EQ(fluid.pressure_bar_g, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Values, ShippedFluidValue,
                         ::testing::Values(ShippedValue{"Water", 273.15, "999.844", "1.792", "0.611213"},
                                           ShippedValue{"Water", 293.15, "998.206", "1.002", "2.339215"},
                                           ShippedValue{"Water", 333.15, "983.211", "0.466", "19.945802"},
                                           ShippedValue{"Air", 288.15, "1.225", "0.018", "1.402165"}));

// A failed load is recorded under the file name and the rows read so far are returned, so the
// calculation in the calling test normally fails as well.
std::vector<TGasDataRow> ShippedGasTable(const char* name) {
  std::vector<TGasDataRow> rows;
  EXPECT_EQ(LoadFromText_GasDataArray(kFluidTables / name, rows), TGasTableLoad::Loaded) << name;
  return rows;
}

TEST(ShippedGasTables, EveryOneLoadsWithItsNameAndAGridOfRows) {
  // The sorted order is what lets names and rowCounts below be matched by position: Air, Ammonia,
  // Steam.
  const std::vector<std::filesystem::path> files = ListFilesSorted(kFluidTables, ".cvngp");
  ASSERT_EQ(files.size(), 3u);
  const char* names[] = {"Air", "Ammonia", "Steam"};
  // The row counts are products because a table is a full grid: 18 x 21 = 378 rows for Air and
  // Ammonia, 31 x 21 = 651 for Steam. A missing row breaks the count.
  const std::size_t rowCounts[] = {18 * 21, 18 * 21, 31 * 21};
  for (std::size_t i = 0; i < files.size(); ++i) {
    TGasTableHeader header;
    ASSERT_TRUE(ReadGasTableHeader(files[i], header));
    EXPECT_EQ(header.GasName, names[i]);
    std::vector<TGasDataRow> rows;
    EXPECT_EQ(LoadFromText_GasDataArray(files[i], rows), TGasTableLoad::Loaded);
    EXPECT_EQ(rows.size(), rowCounts[i]) << files[i];
  }
}

TEST(ShippedGasTables, AirRowAt20degCAnd50BarG) {
  const std::vector<TGasDataRow> rows = ShippedGasTable("Air.cvngp");
  TGasCalcResult grid;
  // This state lies on a row of the table, so the results are the row's own figures, not a mix of
  // neighbours.
  ASSERT_EQ(CalculateGasData(rows, 20.0, 50.0, grid), TGasCalcOutcome::Calculated);
  EXPECT_EQ(FormatValue(6, grid.Z), "0.987801");
  EXPECT_EQ(FormatValue(6, grid.Viscosity_cP), "0.019135");
  EXPECT_EQ(FormatValue(6, grid.SpecificHeatRatio), "1.494692");
  const auto row = std::find_if(rows.begin(), rows.end(), [](const TGasDataRow& r) {
    return r.Temperature_degC == 20 && r.Pressure_bar_g == 50;
  });
  // The iterator is dereferenced next, so a missing row has to end the test here.
  ASSERT_NE(row, rows.end());
  EXPECT_EQ(FormatValue(6, row->Density_kg_m3), "60.623267");
}

// Between the rows at 10 and 20 °C, from the reference row at 0 °C and 0 bar g.
TEST(ShippedGasTables, AirAt15degCAnd50BarG) {
  TGasCalcResult result;
  ASSERT_EQ(CalculateGasData(ShippedGasTable("Air.cvngp"), 15.0, 50.0, result), TGasCalcOutcome::Calculated);
  EXPECT_EQ(FormatValue(6, result.Density_kg_m3), "61.675208");
  EXPECT_EQ(FormatValue(6, result.Z), "0.985403");
  // The real density is the density divided by Z: 61.675208 / 0.985403 = 62.588817.
  EXPECT_EQ(FormatValue(6, result.RealDensity_kg_m3), "62.588817");
  EXPECT_EQ(FormatValue(6, result.Viscosity_cP), "0.018910");
}

TEST(ShippedGasTables, LiquidAmmoniaIsRefused) {
  TGasCalcResult result;
  // At 20 °C ammonia is a liquid at 10 bar g and a gas at 0 bar g, so the same temperature is
  // refused at the first pressure and calculated at the second.
  EXPECT_EQ(CalculateGasData(ShippedGasTable("Ammonia.cvngp"), 20.0, 10.0, result), TGasCalcOutcome::OutsideRange);
  EXPECT_EQ(CalculateGasData(ShippedGasTable("Ammonia.cvngp"), 20.0, 0.0, result), TGasCalcOutcome::Calculated);
}

TEST(ShippedGasTables, SteamWithoutAReferenceRowKeepsTheTableDensity) {
  const std::vector<TGasDataRow> rows = ShippedGasTable("Steam.cvngp");
  TGasCalcResult result;
  ASSERT_EQ(CalculateGasData(rows, 150.0, 0.0, result), TGasCalcOutcome::Calculated);
  const auto row = std::find_if(rows.begin(), rows.end(), [](const TGasDataRow& r) {
    return r.Temperature_degC == 150 && r.Pressure_bar_g == 0;
  });
  ASSERT_NE(row, rows.end());
  // The two densities are compared exactly, which holds because the table's number is passed on as
  // it stands. A density scaled from a reference row would differ in its last digits.
  EXPECT_EQ(result.Density_kg_m3, row->Density_kg_m3);
  EXPECT_EQ(CalculateGasData(rows, 100.0, 10.0, result), TGasCalcOutcome::OutsideRange);
}

}  // namespace
}  // namespace corvane
