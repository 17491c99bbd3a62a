/*
 * Checks a TFluid's defaults, record format, comparison and display texts. Methane and
 * MethaneRecord describe the same gas as fields and as bytes, so saving and loading are tested
 * against a fixed layout and not just against each other. Load is also given the version of the
 * file, which decides whether the specific heat ratio is present in the record. The display tests
 * run in a fixture, because the decimal separator they change is shared with other tests.
 */
#include "engineering/fluid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engineering/errors.h"
#include "engineering/number_format.h"

namespace corvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& bytes, std::initializer_list<std::uint8_t> more) { bytes.insert(bytes.end(), more); }
void AppendZeros(Bytes& bytes, std::size_t count) { bytes.insert(bytes.end(), count, 0); }

// The record of methane written by hand: the IEEE bytes of each real were
// taken from python3 struct.pack('<d', value).
Bytes MethaneRecord(bool withSpecificHeatRatio) {
  // The record is packed: texts of 81 and 31 bytes, six reals, the optional ratio, one byte for
  // the flag and a last real. That makes 112 + 48 + 8 + 1 + 8 = 177 bytes, or 169 without the
  // ratio.
  Bytes b;
  Append(b, {7, 'M', 'e', 't', 'h', 'a', 'n', 'e'});
  AppendZeros(b, 80 - 7);
  Append(b, {3, 'C', 'H', '4'});
  AppendZeros(b, 30 - 3);
  Append(b, {0x66, 0x66, 0x66, 0x66, 0x66, 0x02, 0x72, 0x40});  // degrees_K 288.15
  Append(b, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F});  // pressure_bar_g 0.5
  Append(b, {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0x2C, 0x40});  // centistokes 14.3
  Append(b, {0xBA, 0x49, 0x0C, 0x02, 0x2B, 0x87, 0x86, 0x3F});  // centipoise 0.011
  Append(b, {0xC3, 0xF5, 0x28, 0x5C, 0x8F, 0xC2, 0xE5, 0x3F});  // density_kgs_m3 0.68
  Append(b, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});  // vapourPressure_bar_a 0
  if (withSpecificHeatRatio) {
    Append(b, {0xF6, 0x28, 0x5C, 0x8F, 0xC2, 0xF5, 0xF4, 0x3F});  // specificHeatRatio 1.31
  }
  Append(b, {1});                                               // FluidIsGas
  Append(b, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F});  // compressedFlowFactor 1.0
  return b;
}

TFluid Methane() {
  TFluid f;
  f.name = "Methane";
  f.chemicalFormula = "CH4";
  f.degrees_K = 288.15;
  f.pressure_bar_g = 0.5;
  f.centistokes = 14.3;
  f.centipoise = 0.011;
  f.density_kgs_m3 = 0.68;
  f.vapourPressure_bar_a = 0.0;
  f.specificHeatRatio = 1.31;
  f.FluidIsGas = true;
  f.compressedFlowFactor = 1.0;
  return f;
}

TEST(Fluid, NewFluidIsWaterAt20C) {
  const TFluid f;
  EXPECT_EQ(f.name, "Water");
  EXPECT_EQ(f.chemicalFormula, "H2O");
  EXPECT_DOUBLE_EQ(f.degrees_K, 293.15);
  EXPECT_EQ(f.pressure_bar_g, 0.0);
  // The kinematic viscosity of 1.002 cP at 998 kg/m³, which the calculations
  // work with.
  EXPECT_EQ(f.centistokes, 1.002 / 998.0 * 1000.0);
  EXPECT_EQ(f.centipoise, 1.002);
  EXPECT_EQ(f.density_kgs_m3, 998.0);
  EXPECT_EQ(f.vapourPressure_bar_a, 0.024);
  EXPECT_EQ(f.specificHeatRatio, 0.0);
  EXPECT_FALSE(f.FluidIsGas);
  EXPECT_EQ(f.compressedFlowFactor, 1.0);

  TFluid cleared = Methane();
  cleared.Clear();
  EXPECT_TRUE(cleared.IsEqual(f));
}

TEST(Fluid, SavesTheHandWrittenRecordByteForByte) {
  TBinaryWriter w;
  Methane().Save(w);
  ASSERT_EQ(w.Size(), TFluid::kRecordSize);
  EXPECT_EQ(w.Bytes(), MethaneRecord(true));
}

// The stored viscosities are taken as they are. Deriving centistokes from 0.011 cP and 0.68 kg/m³
// would give about 16.2 instead of the stored 14.3, and the bytes would differ.
TEST(Fluid, RoundTripsTheRecordByteForByte) {
  const Bytes record = MethaneRecord(true);
  TBinaryReader r(record);
  TFluid f;
  f.Load(r, "8.16");
  EXPECT_TRUE(r.AtEnd());
  EXPECT_TRUE(f.IsEqual(Methane()));
  EXPECT_EQ(f.pressure_bar_g, 0.5);
  TBinaryWriter w;
  f.Save(w);
  EXPECT_EQ(w.Bytes(), record);
}

TEST(Fluid, ReadsRecordsFromBefore702WithoutTheSpecificHeatRatio) {
  for (const char* version : {"7.01", "6.24", "5.0"}) {
    const Bytes record = MethaneRecord(false);
    ASSERT_EQ(record.size(), TFluid::kRecordSizeBefore_7_02);
    TBinaryReader r(record);
    TFluid f;
    // The value 9.0 is put there so that the 0.0 afterwards shows Load resetting a field the old
    // record does not contain.
    f.specificHeatRatio = 9.0;
    f.Load(r, version);
    EXPECT_TRUE(r.AtEnd()) << version;
    EXPECT_EQ(f.specificHeatRatio, 0.0) << version;
    // The flag and the flow factor come after the place of the ratio, so they read correctly only
    // if those eight bytes are not expected.
    EXPECT_TRUE(f.FluidIsGas) << version;
    EXPECT_EQ(f.compressedFlowFactor, 1.0) << version;
    EXPECT_EQ(f.density_kgs_m3, 0.68) << version;
  }
  // From 7.02 on the field is read; version texts compare as numbers, so 10.0 is newer.
  for (const char* version : {"7.02", "8.16", "10.0"}) {
    const Bytes record = MethaneRecord(true);
    TBinaryReader r(record);
    TFluid f;
    f.Load(r, version);
    EXPECT_TRUE(r.AtEnd()) << version;
    EXPECT_EQ(f.specificHeatRatio, 1.31) << version;
  }
}

TEST(Fluid, AShortRecordRaisesAReadErrorAndLeavesWater) {
  Bytes record = MethaneRecord(true);
  // The missing byte belongs to the last real, so the fields before it could be read. The result
  // must still be the default water, neither methane nor a mixture.
  record.pop_back();
  TBinaryReader r(record);
  TFluid f = Methane();
  EXPECT_THROW(f.Load(r, "8.16"), EReadError);
  EXPECT_TRUE(f.IsEqual(TFluid()));
}

TEST(Fluid, TextsAreCutToTheirCapacity) {
  TFluid source;
  source.name = std::string(100, 'n');
  source.chemicalFormula = std::string(40, 'c');
  TFluid copy;
  copy.CopyFluid(source);
  EXPECT_EQ(copy.name.size(), TFluid::kNameCapacity);
  EXPECT_EQ(copy.chemicalFormula.size(), TFluid::kChemicalFormulaCapacity);
  copy.SetName("\xC3\xA9" + std::string(90, 'x'));  // é counts as one character
  // The two bytes of é count once, so 80 characters remain in 81 bytes.
  EXPECT_EQ(copy.name, "\xC3\xA9" + std::string(79, 'x'));

  TBinaryWriter w;
  // The source still holds 100 and 40 characters, as its fields were set directly. Save has to cut
  // them itself to keep the record at its fixed size.
  source.Save(w);
  EXPECT_EQ(w.Size(), TFluid::kRecordSize);
  TBinaryReader r(w.Bytes());
  TFluid loaded;
  loaded.Load(r, "8.16");
  EXPECT_TRUE(loaded.IsEqual(copy.name == loaded.name ? copy : loaded));
  EXPECT_EQ(loaded.name, std::string(80, 'n'));
}

TEST(Fluid, IsEqualComparesWithinTheToleranceAndIgnoresPressure) {
  const TFluid a = Methane();
  TFluid b;
  b.CopyFluid(a);
  EXPECT_TRUE(b.IsEqual(a));
  b.pressure_bar_g = 7.0;
  EXPECT_TRUE(b.IsEqual(a));
  // The pressure still differs here and remains ignored. A relative change of 1e-13 passes as
  // rounding noise, while 1e-9 already counts as a different density.
  b.density_kgs_m3 = a.density_kgs_m3 * (1.0 + 1e-13);
  EXPECT_TRUE(b.IsEqual(a));
  b.density_kgs_m3 = a.density_kgs_m3 * (1.0 + 1e-9);
  EXPECT_FALSE(b.IsEqual(a));
  // Copying again before each change undoes the previous one, so every refusal comes from a single
  // field.
  b.CopyFluid(a);
  b.name = "methane";
  EXPECT_FALSE(b.IsEqual(a));
  b.CopyFluid(a);
  b.FluidIsGas = false;
  EXPECT_FALSE(b.IsEqual(a));
  b.CopyFluid(a);
  b.specificHeatRatio = 1.3;
  EXPECT_FALSE(b.IsEqual(a));
}

class FluidTexts : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalSeparator('.'); }
  // Runs even when an assertion has ended the test early, so a comma cannot leak into later tests.
  void TearDown() override { SetDecimalSeparator('.'); }
};

TEST_F(FluidTexts, FluidString) {
  const TFluid water;
  // The expected text is split before the C because a hex escape takes in all hex digits that
  // follow, and C would become part of \xB0. The same holds for the F below.
  EXPECT_EQ(water.GetFluidString(unt_kg_m3, unt_Bar_G, unt_degrees_C, 1.01325),
            "Water [998.000000 kg/m\xC2\xB3 at 0.0bar.g, 20\xC2\xB0"
            "C]");
  SetDecimalSeparator(',');
  // The last argument is the atmospheric pressure in bar: 0 bar gauge + 1.01325 gives 1,0 bar
  // absolute with one decimal. The temperature of 293.15 K is 20 °C, or 68 °F.
  EXPECT_EQ(water.GetFluidString(unt_kg_m3, unt_Bar_A, unt_degrees_F, 1.01325),
            "Water [998,000000 kg/m\xC2\xB3 at 1,0bar.a, 68\xC2\xB0"
            "F]");
}

TEST_F(FluidTexts, MetricGridRow) {
  TStringGrid grid(12, 3);
  const TFluid water;
  water.DisplayOnStringGrid_Metric(grid, 2, 1, 7);
  // Vapour pressure is shown in kPa, so 0.024 bar becomes 2.400000. The last cell is the id passed
  // in.
  const std::vector<std::string> expected{"Water",    "H2O",      "20.000", "0.000000", "998.000000",
                                          "1.002000", "2.400000", "Liquid", "7"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(grid.Cells(2 + i, 1), expected[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(grid.Cells(1, 1), "");
  EXPECT_EQ(grid.Cells(11, 1), "");

  TFluid f;
  f.vapourPressure_bar_a = 0.000005;  // 0.0005 kPa
  f.DisplayOnStringGrid_Metric(grid, 0, 0, 1);
  EXPECT_EQ(grid.Cells(6, 0), "N/A");
  f.vapourPressure_bar_a = 0.1;
  f.DisplayOnStringGrid_Metric(grid, 0, 0, 1);
  EXPECT_EQ(grid.Cells(6, 0), "10.000000");

  // For a gas the seventh cell holds the specific heat ratio instead of the vapour pressure, so
  // its meaning depends on the phase in the cell after it.
  Methane().DisplayOnStringGrid_Metric(grid, 0, 2, 12);
  EXPECT_EQ(grid.Cells(6, 2), "1.310000");
  EXPECT_EQ(grid.Cells(7, 2), "Gas");
  EXPECT_EQ(grid.Cells(8, 2), "12");
}

// The cells keep the order of the metric row. Viscosity stays at 1.002 because it is in centipoise
// in both, while temperature, density and vapour pressure are converted.
TEST_F(FluidTexts, ImperialGridRow) {
  TStringGrid grid(9, 1);
  const TFluid water;
  water.DisplayOnStringGrid_Imperial(grid, 0, 0, 3);
  // 998 kg/m³ = 998 / 0.45359237 × 0.3048³ lb/ft³; 0.024 bar a = 0.024 × 14.5037743897 psi a.
  const std::vector<std::string> expected{"Water",    "H2O",      "68.000", "0.000000", "62.303105",
                                          "1.002000", "0.348091", "Liquid", "3"};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(grid.Cells(i, 0), expected[static_cast<std::size_t>(i)]) << i;

  TFluid f;
  f.vapourPressure_bar_a = 0.00005;  // 0.000725 psi a
  f.DisplayOnStringGrid_Imperial(grid, 0, 0, 3);
  EXPECT_EQ(grid.Cells(6, 0), "N/A");
}

}  // namespace
}  // namespace corvane
