// The values a line of the fluid tables carries: what no entry of the fluid
// dialog could hold (a temperature at or below absolute zero, a pressure at
// or below a perfect vacuum, a density or viscosity not above zero, a
// negative vapour pressure or ratio of specific heats, more digits or
// decimals than an entry takes, a value not finite) makes a damaged line on
// reading, and is refused by the writer, which names the entry and leaves the
// file as it was. Whatever the writer writes reads back.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engineering/file_io.h"
#include "settings/core/fluid_data_set.h"
#include "settings/core/fluid_table_files.h"
#include "settings/core/fluid_texts.h"
#include "support/temp_folder.h"

namespace corvane {
namespace {

using testing::TTempFolder;

// Comparisons with a NaN are false, so a test such as "value <= 0" lets it through. It needs a
// check of its own, which is why it appears among the values below.
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinite = std::numeric_limits<double>::infinity();

// Valid lines to start from, one for each kind, in the order of the fields in a file. A case
// replaces a single field, so a refusal can be put down to that field alone.
constexpr const char* kGasFields[] = {"Air", "", "288.150", "0.000", "1.225", "0.018", "1.402165", "1"};
constexpr const char* kLiquidFields[] = {"Water", "H2O", "293.150", "0.000", "998.206", "1.002", "2.339215", "0"};

// Builds one line without a line end, with the given text at the 0-based field. LineWith(true, 4,
// "0") gives the Air line with 0 in place of 1.225. A field of -1 matches no index and leaves the
// line as it is.
std::string LineWith(bool gas, int field, const std::string& text) {
  std::string line;
  for (int i = 0; i < 8; ++i) {
    line += (i == 0 ? "" : "~|~") + (i == field ? text : std::string(gas ? kGasFields[i] : kLiquidFields[i]));
  }
  return line;
}

TTextFileReader FileOf(const std::vector<std::string>& lines) {
  std::string text = "1.03~|~~|~\r\n";
  for (const std::string& line : lines) text += line + "\r\n";
  return TTextFileReader(std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The ends of the double range as the tables write numbers, in decimals (the
// tables take no exponents: "1e-300" is no number to them).
const std::string kTinyText = "0." + std::string(299, '0') + "1";       // 1e-300
// The last digit stands at decimal place 324, which makes this the smallest positive double. It is
// above zero, so a check of the sign alone would let it pass.
const std::string kSubnormalText = "0." + std::string(323, '0') + "5";  // 5e-324
// A digit 1 and 308 zeros: still finite as a double, so it has to be refused for its size and not
// as an infinity.
const std::string kHugeText = "1" + std::string(308, '0');              // 1e308
// Built from kHugeText and so must stay below it: objects at namespace scope in one source file
// are initialised from top to bottom.
const std::string kNegativeHugeText = "-" + kHugeText;

// One value in one field, and whether the reader must accept it. The value is kept as text because
// what matters is the spelling in the file: "nan" and "1e-300" have to reach the reader as
// written.
struct LineCase {
  bool gas;
  int field;  // 0-based: 2 kelvin, 3 bar g, 4 kg/m³, 5 cP, 6 ratio (gas) or kPa a (liquid)
  std::string text;
  bool carried;
};

// Found by GoogleTest through the argument's namespace and used when it prints a case. Fields are
// shown counted from 1, so index 2 reads "field 3", and a text over 20 characters is cut, as the
// largest ones run to more than 300.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << (c.gas ? "gas" : "liquid") << " field " << c.field + 1 << " = "
      << (c.text.size() > 20 ? c.text.substr(0, 20) + "..." : c.text);
}

class FluidTableLineValue : public ::testing::TestWithParam<LineCase> {};

// A three-line file whose second data line (line 3 of the file) holds the
// value: read, or named as a damaged line with the two others read.
TEST_P(FluidTableLineValue, IsReadOrIsADamagedLine) {
  const LineCase& c = GetParam();
  const TFluidTableKind kind = c.gas ? TFluidTableKind::StandardGases : TFluidTableKind::StandardLiquids;
  // Carries a pressure of 0.500 where the base line has 0.000, which lets the last check tell a
  // good line from the one under test.
  const std::string good = LineWith(c.gas, 3, "0.500");
  TTextFileReader reader = FileOf({good, LineWith(c.gas, c.field, c.text), good});
  // Takes the header off first, because LoadFromText expects to begin at the entries. The reader
  // goes on counting from there, so the line under test is still number 3.
  reader.ReadLine();
  TFluidDataSet table(10);
  const TFluidLoadOutcome outcome = table.LoadFromText(reader, kind);
  if (c.carried) {
    EXPECT_TRUE(outcome.Ok) << outcome.Message;
    // The first and third lines are identical and both count, so equal entries are not merged on
    // reading.
    EXPECT_EQ(table.pFluidCount(), 3);
  } else {
    EXPECT_FALSE(outcome.Ok);
    EXPECT_EQ(outcome.Message, "Code -01: Error on line number 3");
    EXPECT_EQ(outcome.DamagedLine, 3);
    ASSERT_EQ(table.pFluidCount(), 2);
    // The second record comes from the line after the damaged one: reading goes on past the
    // damage, and nothing of the damaged line is left in the table.
    EXPECT_EQ(table.GetFluidDataRec(2).Fluid.pressure_bar_g, 0.5);
  }
}

// Zero kelvin is refused and 0.001 is taken. The tiny values are above zero but have more decimals
// than an entry takes. At the upper end 999999.000 is taken and 1000300 is not.
INSTANTIATE_TEST_SUITE_P(Temperature, FluidTableLineValue,
                         ::testing::Values(LineCase{true, 2, "0", false}, LineCase{true, 2, "-1", false},
                                           LineCase{true, 2, kTinyText, false},
                                           LineCase{true, 2, kSubnormalText, false},
                                           LineCase{true, 2, kHugeText, false}, LineCase{true, 2, "1e-300", false},
                                           LineCase{true, 2, "nan", false}, LineCase{true, 2, "inf", false},
                                           LineCase{true, 2, "-inf", false}, LineCase{true, 2, "0.001", true},
                                           LineCase{false, 2, "999999.000", true}, LineCase{false, 2, "1000300", false},
                                           LineCase{false, 2, "-1.000", false}));
// This is gauge pressure, so zero and -1 are valid, and the lower limit is the perfect vacuum at
// -1.01325 bar g, itself refused. 0.0004 is taken although it has more than three decimals.
INSTANTIATE_TEST_SUITE_P(Pressure, FluidTableLineValue,
                         ::testing::Values(LineCase{true, 3, "0", true}, LineCase{true, 3, "-1", true},
                                           LineCase{true, 3, "-1.01325", false}, LineCase{false, 3, "-2", false},
                                           LineCase{true, 3, kTinyText, false},
                                           LineCase{true, 3, kSubnormalText, false},
                                           LineCase{true, 3, kHugeText, false},
                                           LineCase{true, 3, kNegativeHugeText, false},
                                           LineCase{false, 3, "0.0004", true}, LineCase{false, 3, "999999.999", true},
                                           LineCase{false, 3, "1000000", false}, LineCase{true, 3, "-inf", false}));
// Zero is refused here, unlike for pressure. The upper limit lies between 16018000 and 16019000,
// well above the one for temperature or pressure, so the fields cannot share one maximum.
INSTANTIATE_TEST_SUITE_P(Density, FluidTableLineValue,
                         ::testing::Values(LineCase{true, 4, "0", false}, LineCase{true, 4, "-1", false},
                                           LineCase{true, 4, "-1.000", false}, LineCase{false, 4, kTinyText, false},
                                           LineCase{true, 4, kSubnormalText, false},
                                           LineCase{true, 4, kHugeText, false}, LineCase{true, 4, "nan", false},
                                           LineCase{false, 4, "0.0004", true}, LineCase{true, 4, "0.001", true},
                                           LineCase{false, 4, "16018000", true},
                                           LineCase{false, 4, "16019000", false}));
// The same lower limit as for density, zero being refused, but with the upper limit of pressure:
// 999999.999 is taken and 1000000 is not.
INSTANTIATE_TEST_SUITE_P(Viscosity, FluidTableLineValue,
                         ::testing::Values(LineCase{true, 5, "0", false}, LineCase{true, 5, "-1", false},
                                           LineCase{false, 5, "-1", false}, LineCase{true, 5, kTinyText, false},
                                           LineCase{true, 5, kSubnormalText, false},
                                           LineCase{false, 5, kHugeText, false}, LineCase{true, 5, "inf", false},
                                           LineCase{true, 5, "0.001", true}, LineCase{false, 5, "999999.999", true},
                                           LineCase{false, 5, "1000000", false}));
// Zero is taken here, and so is 0.5; a ratio below 1 is not refused. Six decimals are allowed, as
// 999999.999999 shows.
INSTANTIATE_TEST_SUITE_P(RatioOfSpecificHeats, FluidTableLineValue,
                         ::testing::Values(LineCase{true, 6, "0", true}, LineCase{true, 6, "-1", false},
                                           LineCase{true, 6, kTinyText, false},
                                           LineCase{true, 6, kSubnormalText, false},
                                           LineCase{true, 6, kHugeText, false}, LineCase{true, 6, "nan", false},
                                           LineCase{true, 6, "0.5", true}, LineCase{true, 6, "999999.999999", true},
                                           LineCase{true, 6, "1000000", false}));
// Shares its field position with the ratio of specific heats, but a liquid has its own upper
// limit: 6894757 is taken and 6894758 is refused, where a ratio stops short of 1000000.
INSTANTIATE_TEST_SUITE_P(VapourPressure, FluidTableLineValue,
                         ::testing::Values(LineCase{false, 6, "0", true}, LineCase{false, 6, "-1", false},
                                           LineCase{false, 6, kTinyText, false},
                                           LineCase{false, 6, kSubnormalText, false},
                                           LineCase{false, 6, kHugeText, false}, LineCase{false, 6, "-inf", false},
                                           LineCase{false, 6, "101.417978", true}, LineCase{false, 6, "6894757", true},
                                           LineCase{false, 6, "6894758", false}));

// The old single fluids file is held to the same values: a line of one no
// entry could hold stops its import as any damaged line does.
TEST(FluidTableLineValue, TheOldFluidsFileTakesNoValueAnEntryCouldNotHold) {
  for (const char* density : {"-1", "0"}) {
    const std::string text = std::string("Oil~|~~|~293.15~|~0~|~850~|~10~|~1.5~|~0~|~1\r\n") +
                             "Brine~|~~|~293.15~|~0~|~" + density + "~|~1.2~|~2~|~0~|~1\r\n";
    TTextFileReader reader(std::vector<std::uint8_t>(text.begin(), text.end()));
    TFluidDataSet table(10);
    const TFluidLoadOutcome outcome = table.LoadFromText_V639FluidsDataSet(reader);
    EXPECT_EQ(outcome.Message, "Code -01: Error on line number 2") << density;
    EXPECT_EQ(table.pFluidCount(), 0) << density;
  }
}

// A fluid with the value in one of its fields.
enum class TField { Kelvin, Pressure, Density, Centipoise, Last };

// Parses a valid line and then sets one member directly. Going around the parser is what allows
// values that no line could bring in, such as a NaN or an infinity, to reach the writer.
TFluid FluidWith(bool gas, TField field, double value) {
  TFluid fluid;
  SetFluidFromString(LineWith(gas, -1, ""), fluid);
  switch (field) {
    case TField::Kelvin:
      fluid.degrees_K = value;
      break;
    case TField::Pressure:
      fluid.pressure_bar_g = value;
      break;
    case TField::Density:
      fluid.density_kgs_m3 = value;
      break;
    case TField::Centipoise:
      fluid.centipoise = value;
      break;
    // The last value has a different meaning for each kind, so the conditional picks the member
    // that is assigned: the ratio for a gas, the vapour pressure for a liquid.
    case TField::Last:
      (gas ? fluid.specificHeatRatio : fluid.vapourPressure_bar_a) = value;
      break;
  }
  return fluid;
}

// Over the whole double range in every field, for either kind: the writer
// writes exactly what the reader takes, and what it writes reads back.
TEST(FluidTableWriter, WritesWhatTheReaderTakesAndNothingElse) {
  // Mixes the extremes with values close to a limit. For pressure, -1.01325 is the vacuum itself
  // and must be refused, while -1.0132 lies just above it.
  const double values[] = {0.0,   -1.0, 1e-300, 5e-324, 1e308,    -1e308, kNotANumber, kInfinite, -kInfinite, 0.0004,
                           0.001, 0.25, 1.5,    300.0,  999999.0, 1e6,    -1.01325,    -1.0132,   2e7};
  // Two kinds, five fields and 19 values make 190 combinations, so each check carries a context
  // text that says which one failed.
  for (const bool gas : {false, true}) {
    for (const TField field : {TField::Kelvin, TField::Pressure, TField::Density, TField::Centipoise, TField::Last}) {
      for (const double value : values) {
        const TFluid fluid = FluidWith(gas, field, value);
        // A new table for each value, so that the output can hold one line at most.
        TFluidDataSet table(2);
        TFluidDataRec rec;
        rec.Fluid.CopyFluid(fluid);
        table.AddFluidDataRec(rec);
        // The record is not marked as a user entry, so the standard kind is the one that selects
        // it.
        const TFluidTableKind kind = gas ? TFluidTableKind::StandardGases : TFluidTableKind::StandardLiquids;
        TTextFileWriter writer;
        bool written = true;
        try {
          // SaveToText refuses a value by throwing. Other exception types are not caught here and
          // would fail the test.
          table.SaveToText(writer, kind);
        } catch (const EFluidDataSetClass&) {
          written = false;
        }
        const std::string context = std::string(gas ? "gas" : "liquid") + " field " +
                                    std::to_string(static_cast<int>(field)) + " value " + std::to_string(value);
        // An empty problem text means that the entry can be written. The writer and this check
        // must agree for each value, otherwise an entry would be refused without a reason or
        // written in spite of one.
        EXPECT_EQ(written, FluidTableLineProblem(fluid).empty()) << context;
        if (!written) {
          // A refusal must come before any output, so that no part of a line is left in the
          // writer.
          EXPECT_EQ(writer.Contents(), "") << context;
          continue;
        }
        std::string line = writer.Contents();
        // Removes the closing CR LF, because SetFluidFromString takes a line without its end.
        // SaveToText adds no header of its own, so what remains is the single entry.
        line.erase(line.size() - 2);
        TFluid back;
        EXPECT_NO_THROW(SetFluidFromString(line, back)) << context << ": " << line;
        // Checks the value again after it has been turned into text and back, as rounding to the
        // written decimals could otherwise move it over a limit.
        EXPECT_EQ(FluidTableLineProblem(back), "") << context;
      }
    }
  }
}

// The first entry is valid and the second is not, so the refusal comes part of the way through the
// table. The file must still hold its old bytes, with not even the good entry written to it.
TEST(FluidTableWriter, RefusesAValueNotANumberNamingTheEntryAndKeepsTheFile) {
  TTempFolder folder;
  const std::vector<std::uint8_t> before = {'o', 'l', 'd'};
  const std::filesystem::path file = folder.WriteFile("cvw_Gases.cvgau", "old");
  TFluidDataSet table(5);
  TFluidDataRec rec;
  rec.Is_UserFluidData = true;
  rec.Fluid = FluidWith(true, TField::Pressure, 6.0);
  rec.Fluid.degrees_K = 295.15;
  table.AddFluidDataRec(rec);
  // The record is used again, so the second entry differs from the first in its density alone.
  rec.Fluid.density_kgs_m3 = kNotANumber;
  table.AddFluidDataRec(rec);
  TFileHeader header;
  const TFluidFileResult result = SaveFluidDataSetToText(table, TFluidTableKind::UserGases, file, header);
  EXPECT_FALSE(result.Ok);
  // The entry is named by fluid, temperature and pressure, with both numbers at three decimals:
  // 295.15 is shown as 295.150 and 6.0 as 6.000. The reason and the path follow.
  EXPECT_EQ(result.Text(),
            "Code -03c: Could not save User Gases file.\r\rThe entry Air at 295.150 K and 6.000 bar g cannot be "
            "written: its density is not a number.\r\r" +
                file.string());
  std::vector<std::uint8_t> after;
  ASSERT_TRUE(ReadFileBytes(file, after));
  EXPECT_EQ(after, before);
}

// A value set directly in one field and the exact problem text it must give. An empty text means
// that the value is accepted, so cases that are not refusals fit in here as well.
struct RefusalCase {
  bool gas;
  TField field;
  double value;
  const char* problem;
};

class FluidTableWriterRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Asks the check itself, with no table, writer or file in between.
TEST_P(FluidTableWriterRefusal, SaysWhy) {
  const RefusalCase& c = GetParam();
  EXPECT_EQ(FluidTableLineProblem(FluidWith(c.gas, c.field, c.value)), c.problem);
}

// Where several reasons could apply, these cases fix which one is given. Minus infinity in the
// density is called infinite, not "not above zero", and 1e-300 as a ratio is above zero but fails
// for its decimals. The last case is a valid zero pressure with no problem at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, FluidTableWriterRefusal,
    ::testing::Values(RefusalCase{true, TField::Density, kNotANumber, "its density is not a number"},
                      RefusalCase{true, TField::Density, -kInfinite, "its density is infinite"},
                      RefusalCase{true, TField::Density, -1.0, "its density is not above zero"},
                      RefusalCase{false, TField::Centipoise, 0.0, "its viscosity is not above zero"},
                      RefusalCase{false, TField::Kelvin, -1.0, "its temperature is at or below absolute zero"},
                      RefusalCase{true, TField::Pressure, -2.0, "its pressure is at or below a perfect vacuum"},
                      RefusalCase{false, TField::Last, -0.01, "its vapour pressure is negative"},
                      RefusalCase{true, TField::Last, -1.0, "its ratio of specific heats is negative"},
                      RefusalCase{true, TField::Density, 1e308, "its density has more digits than an entry takes"},
                      RefusalCase{true, TField::Last, 1e-300,
                                  "its ratio of specific heats has more decimals than an entry takes"},
                      RefusalCase{true, TField::Pressure, 0.0, ""}));

// Written with every digit it holds, a value below the reach of three
// decimals is carried whole.
INSTANTIATE_TEST_SUITE_P(CarriedWhole, FluidTableWriterRefusal,
                         ::testing::Values(RefusalCase{false, TField::Density, 0.0004, ""},
                                           RefusalCase{false, TField::Kelvin, 0.0001, ""}));

}  // namespace
}  // namespace corvane
