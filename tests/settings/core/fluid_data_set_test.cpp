/*
 * Checks how fluid entries are written as text lines and read back, and how a table of fixed
 * capacity stores, loads, saves, sorts and removes them. A line passes through the reader into a
 * fluid, the table files it under one of four kinds, and saving writes one kind back out. Entries
 * are numbered from 1, and the table's count, not its capacity, says how many are in use. A
 * refused line leaves its fluid untouched. Tests that depend on the decimal mark set it through a
 * scope object around the call concerned.
 */
#include "settings/core/fluid_data_set.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "settings/core/fluid_texts.h"
#include "support/decimal_separator_scope.h"

namespace corvane {
namespace {

using testing::TDecimalSeparatorScope;

// Builds an entry with only the fields the table sorts, searches and filters by. The rest, such as
// density and formula, keep the values of a new fluid.
TFluidDataRec Entry(const std::string& name, bool gas, double kelvin = 293.15, bool user = false) {
  TFluidDataRec rec;
  rec.Fluid.SetName(name);
  rec.Fluid.FluidIsGas = gas;
  rec.Fluid.degrees_K = kelvin;
  rec.Is_UserFluidData = user;
  return rec;
}

// The characters are handed over as raw bytes, so a test can place a single 8-bit character such
// as 0xB0 in a file.
TTextFileReader Lines(const std::string& text) {
  return TTextFileReader(std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Each line ends in a carriage return and line feed, the last one included. A count of 0 gives an
// empty file.
std::string Repeat(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += line + "\r\n";
  return text;
}

// The outcome of a file whose first damaged line is that line of the file.
void ExpectDamagedLine(const TFluidLoadOutcome& outcome, int line) {
  EXPECT_FALSE(outcome.Ok);
  EXPECT_EQ(outcome.Message, "Code -01: Error on line number " + std::to_string(line));
  EXPECT_EQ(outcome.DamagedLine, line);
}

// The eight fields are name, formula, temperature in K, pressure in bar g, density in kg/m³,
// viscosity in cP, vapour pressure in kPa and the state, 0 for a liquid. The 2.339215 kPa here is
// held as 0.02339215 bar a.
constexpr const char* kWaterLine = "Water~|~H2O~|~293.150~|~0.000~|~998.206~|~1.002~|~2.339215~|~0";
// A gas has its specific heat ratio in the seventh field and 1 as its state. The empty formula
// leaves two separators side by side.
constexpr const char* kAirLine = "Air~|~~|~288.150~|~0.000~|~1.225~|~0.018~|~1.402165~|~1";

TEST(FluidToString, LiquidWritesItsVapourPressureInKilopascalsAndZeroLast) {
  TFluid fluid;
  fluid.SetName("Brine");
  fluid.SetChemicalFormula("NaCl");
  fluid.degrees_K = 288.15;
  fluid.pressure_bar_g = 1.5;
  fluid.density_kgs_m3 = 1100.25;
  fluid.centipoise = 1.2345;
  fluid.vapourPressure_bar_a = 0.5;
  // The vapour pressure is held in bar a and written in kPa, so 0.5 becomes 50.000000. The
  // viscosity 1.2345 needs a fourth decimal and gets it, while the other numbers stay at three.
  EXPECT_EQ(FluidToString(fluid), "Brine~|~NaCl~|~288.150~|~1.500~|~1100.250~|~1.2345~|~50.000000~|~0");
  TFluid back;
  // A value different from the expected one is set first, so the check passes only if reading
  // really overwrites it.
  back.vapourPressure_bar_a = 9.0;
  SetFluidFromString(FluidToString(fluid), back);
  EXPECT_DOUBLE_EQ(back.vapourPressure_bar_a, 0.5);
  EXPECT_FALSE(back.FluidIsGas);
}

TEST(FluidToString, GasWritesItsRatioAndOneLast) {
  TFluid fluid;
  fluid.SetName("Air");
  fluid.SetChemicalFormula("N2+O2");
  fluid.FluidIsGas = true;
  fluid.degrees_K = 288.15;
  fluid.density_kgs_m3 = 1.225;
  fluid.centipoise = 0.018;
  fluid.specificHeatRatio = 1.402165;
  // The scope object stays alive to the end of the test, so the line is written with a comma as
  // the decimal mark.
  const TDecimalSeparatorScope comma(',');
  EXPECT_EQ(FluidToString(fluid), "Air~|~N2+O2~|~288,150~|~0,000~|~1,225~|~0,018~|~1,402165~|~1");
}

// A number the line's 3 (or 6) decimals would cut is written with every
// digit it holds, the fewest that read back to it; one those decimals carry
// whole is written as before.
struct DigitsCase {
  // This text only labels a failing case; it takes no part in the check.
  const char* what;
  bool gas;
  double kelvin;
  double pressure;
  double density;
  double centipoise;
  double last;  // the ratio of a gas, the vapour pressure (bar a) of a liquid
  const char* line;
};

class FluidLineDigits : public ::testing::TestWithParam<DigitsCase> {};

TEST_P(FluidLineDigits, WritesEveryDigitAndReadsBackTheSameFluid) {
  const DigitsCase& c = GetParam();
  for (const char mark : {'.', ','}) {
    TFluid fluid;
    // No formula is set, so the expected lines show H2O, the formula a new fluid starts with.
    fluid.SetName("F");
    fluid.FluidIsGas = c.gas;
    fluid.degrees_K = c.kelvin;
    fluid.pressure_bar_g = c.pressure;
    fluid.density_kgs_m3 = c.density;
    fluid.centipoise = c.centipoise;
    (c.gas ? fluid.specificHeatRatio : fluid.vapourPressure_bar_a) = c.last;
    // The line is declared outside the inner block because it must outlive the locale it was
    // written in; the reading below sets its own.
    std::string line;
    {
      const TDecimalSeparatorScope locale(mark);
      line = FluidToString(fluid);
    }
    std::string expected = c.line;
    // The name and formula hold no point, so the replacement changes only the decimal marks of the
    // numbers.
    if (mark == ',') std::replace(expected.begin(), expected.end(), '.', ',');
    EXPECT_EQ(line, expected) << c.what << " " << mark;
    // Read in either locale.
    for (const char readMark : {'.', ','}) {
      const TDecimalSeparatorScope locale(readMark);
      TFluid back;
      SetFluidFromString(line, back);
      // The comparisons are exact, with no tolerance, because the digits written must give back
      // the very same double.
      EXPECT_EQ(back.degrees_K, fluid.degrees_K) << c.what;
      EXPECT_EQ(back.pressure_bar_g, fluid.pressure_bar_g) << c.what;
      EXPECT_EQ(back.density_kgs_m3, fluid.density_kgs_m3) << c.what;
      EXPECT_EQ(back.centipoise, fluid.centipoise) << c.what;
      EXPECT_EQ(c.gas ? back.specificHeatRatio : back.vapourPressure_bar_a, c.last) << c.what;
      // The kinematic viscosity is not in the line but is worked out on reading as viscosity over
      // density times 1000. For water that is 1.002 / 998.206 * 1000, about 1.0038 cSt.
      EXPECT_EQ(back.centistokes, fluid.centipoise / fluid.density_kgs_m3 * 1000.0) << c.what;
    }
  }
}

// Each number is judged by itself, so one line can mix short and long forms. In the imperial case
// 60 °F becomes 288.7055555555555 K, and 0.5 psi becomes 0.0344737864658418 bar, written as
// 3.44737864658418 kPa. A tiny value such as 1e-6 is written out as 0.000001, without an exponent.
INSTANTIATE_TEST_SUITE_P(
    Values, FluidLineDigits,
    ::testing::Values(
        DigitsCase{"whole in 3 decimals", false, 293.15, 0.0, 998.206, 1.002, 0.02339215,
                   "F~|~H2O~|~293.150~|~0.000~|~998.206~|~1.002~|~2.339215~|~0"},
        DigitsCase{"a typed liquid viscosity", false, 293.15, 0.0, 1000.0, 12.3456, 0.0,
                   "F~|~H2O~|~293.150~|~0.000~|~1000.000~|~12.3456~|~0.000000~|~0"},
        DigitsCase{"a gas viscosity", true, 288.15, 0.0, 1.225, 0.0176, 1.4,
                   "F~|~H2O~|~288.150~|~0.000~|~1.225~|~0.0176~|~1.400000~|~1"},
        DigitsCase{"the calculator's viscosity", true, 288.15, 0.0, 1.225, 0.018392, 1.4,
                   "F~|~H2O~|~288.150~|~0.000~|~1.225~|~0.018392~|~1.400000~|~1"},
        // 60 °F, 10 psi g and 62.4 lb/ft³ as the imperial entries give them.
        DigitsCase{"imperial entries", false, (60.0 - 32.0) / 1.8 + 273.15, 10.0 * 0.0689475729316836,
                   62.4 * 16.018463373960138, 1.0 / 3.0, 0.5 * 0.0689475729316836,
                   "F~|~H2O~|~288.7055555555555~|~0.6894757293168361~|~999.5521145351125~|~0.3333333333333333~|~"
                   "3.44737864658418~|~0"},
        DigitsCase{"a density the old decimals lost", false, 0.0001, -1.0, 0.0004, 1e-6, 1.0 / 3.0,
                   "F~|~H2O~|~0.0001~|~-1.000~|~0.0004~|~0.000001~|~33.33333333333333~|~0"},
        DigitsCase{"a ratio beyond 6 decimals", true, 273.15 + 1.0 / 7.0, 0.1 + 0.2, 1.0 / 3.0, 0.1 + 0.2,
                   1.0 / 3.0 + 1.0,
                   "F~|~H2O~|~273.29285714285714~|~0.30000000000000004~|~0.3333333333333333~|~0.30000000000000004~|~"
                   "1.3333333333333333~|~1"}));

// The localeMark is the decimal mark in force while reading and is independent of the mark used in
// the line, so the table can pair each with the other.
struct ReadCase {
  const char* line;
  char localeMark;
  bool gas;
  double kelvin;
  double density;
  double lastField;  // ratio of a gas, vapour pressure (bar a) of a liquid
};

class FluidLineRead : public ::testing::TestWithParam<ReadCase> {};

// Both marks read in either locale; the last field, "1" or "0", decides the state.
TEST_P(FluidLineRead, ReadsTheFields) {
  const ReadCase& c = GetParam();
  const TDecimalSeparatorScope mark(c.localeMark);
  TFluid fluid;
  SetFluidFromString(c.line, fluid);
  EXPECT_EQ(fluid.FluidIsGas, c.gas);
  EXPECT_DOUBLE_EQ(fluid.degrees_K, c.kelvin);
  EXPECT_DOUBLE_EQ(fluid.density_kgs_m3, c.density);
  EXPECT_DOUBLE_EQ(c.gas ? fluid.specificHeatRatio : fluid.vapourPressure_bar_a, c.lastField);
  // A small tolerance is enough here, since the value is calculated and not read from a field.
  EXPECT_NEAR(fluid.centistokes, fluid.centipoise / fluid.density_kgs_m3 * 1000.0, 1e-12);
  // The line has no field for this factor, and after reading it is 1.
  EXPECT_EQ(fluid.compressedFlowFactor, 1.0);
}

// The last row has a gauge pressure of -0.5, which is accepted, and fewer decimals than the writer
// would give, so the reader does not depend on a fixed number of digits.
INSTANTIATE_TEST_SUITE_P(Cases, FluidLineRead,
                         ::testing::Values(ReadCase{kWaterLine, '.', false, 293.15, 998.206, 0.02339215},
                                           ReadCase{kWaterLine, ',', false, 293.15, 998.206, 0.02339215},
                                           ReadCase{"Water~|~H2O~|~293,150~|~0,000~|~998,206~|~1,002~|~2,339215~|~0",
                                                    '.', false, 293.15, 998.206, 0.02339215},
                                           ReadCase{"Water~|~H2O~|~293,150~|~0,000~|~998,206~|~1,002~|~2,339215~|~0",
                                                    ',', false, 293.15, 998.206, 0.02339215},
                                           ReadCase{"Air~|~~|~288.150~|~0.000~|~1.225~|~0.018~|~1.402165~|~1", '.',
                                                    true, 288.15, 1.225, 1.402165},
                                           ReadCase{"Air~|~~|~288.150~|~0.000~|~1.225~|~0.018~|~1.402165~|~1", ',',
                                                    true, 288.15, 1.225, 1.402165},
                                           ReadCase{"Air~|~~|~288.150~|~-0.5~|~1.225~|~0.018~|~1.4~|~1", '.', true,
                                                    288.15, 1.225, 1.4}));

class FluidLineRefused : public ::testing::TestWithParam<const char*> {};

TEST_P(FluidLineRefused, RaisesTheLineError) {
  TFluid fluid;
  // FAIL leaves the test function without throwing, so a line that is wrongly accepted is reported
  // and does not end up in the catch block.
  try {
    SetFluidFromString(GetParam(), fluid);
    FAIL() << "no error";
  } catch (const EFluidDataSetClass& e) {
    EXPECT_STREQ(e.what(), kSetFluidFromStringFailed);
  }
}

// The refused lines include too few fields, a field with letters, an empty density, and a ninth
// field after the state. The line must therefore split into exactly eight parts.
INSTANTIATE_TEST_SUITE_P(
    Cases, FluidLineRefused,
    ::testing::Values("", "Water", "Water~|~H2O~|~abc~|~0~|~998~|~1~|~2~|~0", "Water~|~H2O~|~293~|~0~|~998~|~1~|~2",
                      "Water~|~H2O~|~293~|~0~|~~|~1~|~2~|~0",
                      // The state is exactly "0" or "1": nothing else stands for either.
                      "Water~|~H2O~|~293~|~0~|~998~|~1~|~2~|~0 ", "Water~|~H2O~|~293~|~0~|~998~|~1~|~2~|~ 0",
                      "Water~|~H2O~|~293~|~0~|~998~|~1~|~2~|~", "Water~|~H2O~|~293~|~0~|~998~|~1~|~2~|~00",
                      "Air~|~~|~288~|~0~|~1.2~|~0.02~|~1.4~|~1 ", "Air~|~~|~288~|~0~|~1.2~|~0.02~|~1.4~|~x",
                      "Air~|~~|~288~|~0~|~1.2~|~0.02~|~1.4~|~10", "Air~|~~|~288~|~0~|~1.2~|~0.02~|~1.4~|~1~|~1"));

// A line that does not read leaves the fluid as it was.
TEST(FluidLineRefused, LeavesTheFluidUnchanged) {
  TFluid fluid;
  SetFluidFromString(kAirLine, fluid);
  const TFluid before = fluid;
  // Only the very last field of this line is wrong, a state followed by a space. The name and all
  // numbers before it would read, so the test shows that nothing is stored until the whole line
  // has been accepted.
  EXPECT_THROW(SetFluidFromString("Oil~|~~|~300~|~0~|~880~|~9~|~1~|~0 ", fluid), EFluidDataSetClass);
  EXPECT_EQ(fluid.name, before.name);
  EXPECT_TRUE(fluid.FluidIsGas);
  EXPECT_EQ(fluid.density_kgs_m3, before.density_kgs_m3);
}

struct FieldCase {
  const char* text;
  bool fits;
};

class FluidTableField : public ::testing::TestWithParam<FieldCase> {};

// A name or formula is written as it stands only when its line reads it
// back whole.
TEST_P(FluidTableField, FitsWhenItReadsBack) {
  // The check function and the writer must agree. A text that does not fit makes the writer raise,
  // and one that fits has to come back unchanged through a full write and read.
  const FieldCase& c = GetParam();
  EXPECT_EQ(FitsFluidTableField(c.text), c.fits) << c.text;
  TFluid fluid;
  fluid.SetName(c.text);
  if (!c.fits) {
    EXPECT_THROW(FluidToString(fluid), EFluidDataSetClass);
    return;
  }
  TFluid back;
  SetFluidFromString(FluidToString(fluid), back);
  EXPECT_EQ(back.name, c.text);
}

// A name is followed directly by the separator, so its ending matters. "Ends~|" would give
// "Ends~|~|~", where the first separator is found right after "Ends" and the name is cut. "Ends|~"
// gives "Ends|~~|~", where the first match comes after the whole name.
INSTANTIATE_TEST_SUITE_P(Cases, FluidTableField,
                         ::testing::Values(FieldCase{"Mix A", true}, FieldCase{"", true}, FieldCase{"A~B|C", true},
                                           FieldCase{"Ends~", true}, FieldCase{"Ends|~", true},
                                           FieldCase{"Mix~|~A", false}, FieldCase{"~|~", false},
                                           FieldCase{"Ends~|", false}, FieldCase{"Two\rlines", false},
                                           FieldCase{"Two\nlines", false}));

// The error message gives the entry's temperature and pressure as well as its name, because
// several entries may share a name.
TEST(FluidTableField, AFormulaHoldingTheSeparatorFailsTheKindsSave) {
  TFluidDataSet table(3);
  TFluidDataRec rec = Entry("Mix", false, 300.0, true);
  rec.Fluid.SetChemicalFormula("A~|~B");
  table.AddFluidDataRec(rec);
  TTextFileWriter writer;
  try {
    table.SaveToText(writer, TFluidTableKind::UserLiquids);
    FAIL() << "no error";
  } catch (const EFluidDataSetClass& e) {
    EXPECT_EQ(std::string(e.what()), std::string(kUserLiquidsNotSaved) +
                                         "\r\rThe entry Mix at 300.000 K and 0.000 bar g cannot be written: its "
                                         "formula holds a line break or the separator \"~|~\", or ends in \"~|\".");
  }
  // The failed save leaves the output empty, so no half-written table can result.
  EXPECT_EQ(writer.Contents(), "");
}

// A name and formula as long as the fluid's record holds, counted in
// characters of the 8-bit form: "°" is one.
const std::string kFullName = std::string(79, 'n') + "\u00B0";
const std::string kFullFormula = std::string(29, 'f') + "\u00B0";

// The numbers already have the decimals the writer uses, so a line that is read and written again
// can be compared with the original text.
std::string LiquidLine(const std::string& name, const std::string& formula) {
  return name + "~|~" + formula + "~|~293.000~|~0.000~|~998.000~|~1.000~|~2.000000~|~0";
}

// In UTF-8 the full name takes 81 bytes but counts as 80 characters, and the formula takes 31
// bytes for 30 characters. Counting bytes would refuse both.
TEST(FluidLineRead, ANameAndFormulaAsLongAsTheRecordHoldsReadWholeAndAreWrittenBackAsRead) {
  TFluid fluid;
  SetFluidFromString(LiquidLine(kFullName, kFullFormula), fluid);
  EXPECT_EQ(fluid.name, kFullName);
  EXPECT_EQ(fluid.chemicalFormula, kFullFormula);
  EXPECT_EQ(FluidToString(fluid), LiquidLine(kFullName, kFullFormula));
}

// One character more than the record holds: the line does not read (it
// would be cut and written back cut), and the fluid stays as it was.
class FluidLineTooLong : public ::testing::TestWithParam<std::string> {};

TEST_P(FluidLineTooLong, RaisesTheLineErrorAndLeavesTheFluidUnchanged) {
  TFluid fluid;
  // The fluid is first filled with air, so any part of the refused liquid line that got through
  // would show in the name or the state.
  SetFluidFromString(kAirLine, fluid);
  try {
    SetFluidFromString(GetParam(), fluid);
    FAIL() << "no error";
  } catch (const EFluidDataSetClass& e) {
    EXPECT_STREQ(e.what(), kSetFluidFromStringFailed);
  }
  EXPECT_EQ(fluid.name, "Air");
  EXPECT_TRUE(fluid.FluidIsGas);
}

// The limit is passed by one character in the name or in the formula, once with the degree sign in
// the text and once with plain letters, 81 and 31 of them.
INSTANTIATE_TEST_SUITE_P(Cases, FluidLineTooLong,
                         ::testing::Values(LiquidLine(kFullName + "x", "H2O"), LiquidLine("Water", kFullFormula + "x"),
                                           LiquidLine(std::string(81, 'n'), ""),
                                           LiquidLine("Water", std::string(31, 'f'))));

// The old line has nine fields: the eighth is the state and the ninth the user flag, which a
// single fluid has no place for. The seventh is a vapour pressure in kPa, so 1.5 becomes 0.015 bar
// a.
TEST(OldFluidLineRead, StateFieldDecidesAndAGasLosesVapourPressureAndRatio) {
  TFluid liquid;
  SetFluidFromV639String("Oil~|~~|~293.15~|~0~|~850~|~10~|~1.5~|~0~|~1", liquid);
  EXPECT_FALSE(liquid.FluidIsGas);
  EXPECT_DOUBLE_EQ(liquid.vapourPressure_bar_a, 0.015);
  TFluid gas;
  // The ratio is set beforehand to show that reading an old gas line resets it to 0, since that
  // format has no ratio.
  gas.specificHeatRatio = 1.3;
  SetFluidFromV639String("Gas~|~~|~293.15~|~0~|~1.2~|~0.02~|~1.5~|~1~|~0", gas);
  EXPECT_TRUE(gas.FluidIsGas);
  EXPECT_EQ(gas.vapourPressure_bar_a, 0.0);
  EXPECT_EQ(gas.specificHeatRatio, 0.0);
  // A line that stops after the seventh field has no state and is refused.
  EXPECT_THROW(SetFluidFromV639String("Gas~|~~|~293.15~|~0~|~1.2~|~0.02~|~1.5", gas), EFluidDataSetClass);
}

// The count is the number of entries expected in the table after loading, which is 0 when the file
// overflows.
struct LoadCase {
  TFluidTableKind kind;
  int lines;
  bool ok;
  const char* message;
  int count;
};

class FluidFileLoad : public ::testing::TestWithParam<LoadCase> {};

// Capacity 3: a file that fills it exactly is read whole; one more line
// stops with the kind's text and the count from before the file.
TEST_P(FluidFileLoad, StopsPastTheCapacity) {
  const LoadCase& c = GetParam();
  TFluidDataSet table(3);
  // The lines must match the state the kind asks for, otherwise they would be refused as damaged
  // before the capacity was tested.
  const bool gas = c.kind == TFluidTableKind::StandardGases || c.kind == TFluidTableKind::UserGases;
  TTextFileReader reader = Lines(Repeat(gas ? kAirLine : kWaterLine, c.lines));
  const TFluidLoadOutcome outcome = table.LoadFromText(reader, c.kind);
  EXPECT_EQ(outcome.Ok, c.ok);
  EXPECT_EQ(outcome.Message, c.message);
  EXPECT_EQ(table.pFluidCount(), c.count);
  if (c.ok && c.count > 0) {
    const bool user = c.kind == TFluidTableKind::UserLiquids || c.kind == TFluidTableKind::UserGases;
    // The flag comes from the kind the file is loaded as, since the line itself has no field for
    // it.
    EXPECT_EQ(table.GetFluidDataRec(c.count).Is_UserFluidData, user);
  }
}

// Each kind has its own code and wording for a file that is too large. A file with no lines is
// accepted and adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FluidFileLoad,
    ::testing::Values(LoadCase{TFluidTableKind::StandardLiquids, 3, true, "", 3},
                      LoadCase{TFluidTableKind::StandardLiquids, 4, false,
                               "Code -02: File too large - Read past max number of Fluid entries.", 0},
                      LoadCase{TFluidTableKind::UserLiquids, 4, false,
                               "Code -02a: File too large - Read past max number of Fluids.", 0},
                      LoadCase{TFluidTableKind::StandardGases, 4, false,
                               "Code -02b: File too large - Read past max number of Fluid entries.", 0},
                      LoadCase{TFluidTableKind::UserGases, 4, false,
                               "Code -02c: File too large - Read past max number of Fluids.", 0},
                      LoadCase{TFluidTableKind::UserGases, 3, true, "", 3},
                      LoadCase{TFluidTableKind::UserLiquids, 0, true, "", 0}));

TEST(FluidFileLoad, SecondFileAppendsAndKeepsTheCountOfTheFirstWhenItOverflows) {
  // With two entries in the table and two more lines to read, the third entry would still fit and
  // the fourth would not. The count goes back to 2, so an overflowing file adds none of its lines.
  TFluidDataSet table(3);
  TTextFileReader first = Lines(Repeat(kWaterLine, 2));
  ASSERT_TRUE(table.LoadFromText(first, TFluidTableKind::StandardLiquids).Ok);
  TTextFileReader second = Lines(Repeat(kWaterLine, 2));
  EXPECT_FALSE(table.LoadFromText(second, TFluidTableKind::UserLiquids).Ok);
  EXPECT_EQ(table.pFluidCount(), 2);
}

// A damaged line is named by its line in the file and left out; the file's
// other lines are read.
TEST(FluidFileLoad, LettersInATemperatureNameTheLineAndTheOtherLinesAreRead) {
  TFluidDataSet table(10);
  TTextFileReader first = Lines(Repeat(kWaterLine, 2));
  ASSERT_TRUE(table.LoadFromText(first, TFluidTableKind::StandardLiquids).Ok);
  TTextFileReader second =
      Lines(std::string("1.03~|~~|~\r\n") + kWaterLine + "\r\nWater~|~H2O~|~2x3.15~|~0~|~998~|~1~|~2~|~0\r\n" +
            kWaterLine + "\r\nOil~|~~|~bad~|~0~|~998~|~1~|~2~|~0\r\nOil~|~~|~300~|~0~|~880~|~9~|~1~|~0\r\n");
  second.ReadLine();  // the header line
  const TFluidLoadOutcome outcome = table.LoadFromText(second, TFluidTableKind::UserLiquids);
  ExpectDamagedLine(outcome, 3);
  ASSERT_EQ(table.pFluidCount(), 5);
  EXPECT_TRUE(table.GetFluidDataRec(4).Is_UserFluidData);
  EXPECT_EQ(table.GetFluidDataRec(5).Fluid.name, "Oil");
  EXPECT_EQ(table.GetFluidDataRec(5).Fluid.density_kgs_m3, 880.0);
}

struct KindCase {
  TFluidTableKind kind;
  const char* damaged;  // line 3 of the file
};

class FluidFileOfTheOtherKind : public ::testing::TestWithParam<KindCase> {};

// A file of one kind holds that kind alone: a line of the other kind, or
// whose state is not exactly "0" or "1", is a damaged line, named by its line
// in the file and left out, the file's other lines read.
TEST_P(FluidFileOfTheOtherKind, IsADamagedLine) {
  const KindCase& c = GetParam();
  const bool gas = c.kind == TFluidTableKind::StandardGases || c.kind == TFluidTableKind::UserGases;
  // A good line stands on each side of the damaged one, so the expected count of 2 shows that
  // reading goes on past it.
  const std::string good = gas ? kAirLine : kWaterLine;
  TFluidDataSet table(10);
  TTextFileReader reader = Lines("1.03~|~~|~\r\n" + good + "\r\n" + c.damaged + "\r\n" + good + "\r\n");
  reader.ReadLine();  // the header line
  const TFluidLoadOutcome outcome = table.LoadFromText(reader, c.kind);
  ExpectDamagedLine(outcome, 3);
  ASSERT_EQ(table.pFluidCount(), 2);
  for (int id = 1; id <= 2; ++id) EXPECT_EQ(table.GetFluidDataRec(id).Fluid.FluidIsGas, gas) << id;
}

// The rows come in two sorts: a valid line of the other state, and a line of the right state whose
// last field has a trailing space or is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, FluidFileOfTheOtherKind,
    ::testing::Values(KindCase{TFluidTableKind::StandardLiquids, kAirLine},
                      KindCase{TFluidTableKind::UserLiquids, kAirLine},
                      KindCase{TFluidTableKind::UserLiquids, "Oil~|~~|~300~|~0~|~880~|~9~|~1~|~0 "},
                      KindCase{TFluidTableKind::UserLiquids, "Oil~|~~|~300~|~0~|~880~|~9~|~1~|~"},
                      KindCase{TFluidTableKind::StandardGases, kWaterLine},
                      KindCase{TFluidTableKind::UserGases, kWaterLine},
                      KindCase{TFluidTableKind::UserGases, "Gas~|~~|~300~|~0~|~1.1~|~0.02~|~1.3~|~1 "},
                      KindCase{TFluidTableKind::UserGases, "Gas~|~~|~300~|~0~|~1.1~|~0.02~|~1.3~|~"}));

// In the file's 8-bit form the name and formula as long as the record holds
// (0xB0 is the degree sign) read whole and are written back byte for byte;
// one character more makes the line a damaged line, named and left out.
TEST(FluidFileLoad, TextsAsLongAsTheRecordHoldsRoundTripAndLongerOnesAreDamagedLines) {
  const std::string full = std::string(79, 'n') + "\xB0~|~" + std::string(29, 'f') +
                           "\xB0~|~293.000~|~0.000~|~998.000~|~1.000~|~2.000000~|~0";
  // A hex escape takes in every hexadecimal digit that follows it. The letter x is not one, so it
  // can stand directly after \xB0; a letter from a to f would have to go in a separate literal.
  const std::string longName = std::string(79, 'n') + "\xB0x~|~~|~293.000~|~0.000~|~998.000~|~1.000~|~2.000000~|~0";
  const std::string longFormula = "Oil~|~" + std::string(29, 'f') + "\xB0x~|~293~|~0~|~880~|~9~|~1~|~0";
  TFluidDataSet table(10);
  TTextFileReader reader = Lines("1.03~|~~|~\r\n" + full + "\r\n" + longName + "\r\n" + longFormula + "\r\n");
  reader.ReadLine();  // the header line
  const TFluidLoadOutcome outcome = table.LoadFromText(reader, TFluidTableKind::UserLiquids);
  ExpectDamagedLine(outcome, 3);
  ASSERT_EQ(table.pFluidCount(), 1);
  TTextFileWriter writer;
  table.SaveToText(writer, TFluidTableKind::UserLiquids);
  EXPECT_EQ(writer.Contents(), full + "\r\n");
}

// The old single file is imported whole or not at all.
TEST(FluidFileLoad, ADamagedLineOfTheOldFileStopsItAndKeepsTheCount) {
  TFluidDataSet table(10);
  TTextFileReader reader = Lines(
      "Oil~|~~|~293.15~|~0~|~850~|~10~|~1.5~|~0~|~1\r\nGas~|~~|~hot~|~0~|~1.2~|~0.02~|~0~|~1~|~0\r\n"
      "Oil~|~~|~293.15~|~0~|~850~|~10~|~1.5~|~0~|~1\r\n");
  const TFluidLoadOutcome outcome = table.LoadFromText_V639FluidsDataSet(reader);
  EXPECT_FALSE(outcome.Ok);
  EXPECT_EQ(outcome.Message, "Code -01: Error on line number 2");
  EXPECT_EQ(table.pFluidCount(), 0);
}

TEST(FluidFileLoad, OldFileTakesTheUserFlagFromTheLastCharacter) {
  TFluidDataSet table(10);
  // The last character is the user flag, and the field before it is the state. The two differ in
  // both lines, so mixing them up would show.
  TTextFileReader reader =
      Lines("Oil~|~~|~293.15~|~0~|~850~|~10~|~1.5~|~0~|~1\r\nGas~|~~|~293.15~|~0~|~1.2~|~0.02~|~0~|~1~|~0\r\n");
  ASSERT_TRUE(table.LoadFromText_V639FluidsDataSet(reader).Ok);
  ASSERT_EQ(table.pFluidCount(), 2);
  EXPECT_TRUE(table.GetFluidDataRec(1).Is_UserFluidData);
  EXPECT_FALSE(table.GetFluidDataRec(2).Is_UserFluidData);
  EXPECT_TRUE(table.GetFluidDataRec(2).Fluid.FluidIsGas);
}

TEST(FluidDataSet, DuplicateNamesFindTheHigherId) {
  TFluidDataSet table(10);
  table.AddFluidDataRec(Entry("Oil", false, 300.0));
  table.AddFluidDataRec(Entry("Water", false));
  table.AddFluidDataRec(Entry("Oil", false, 310.0));
  // Entries 1 and 3 have the same name, and the search by name gives the higher id. Names are
  // compared with case, so "oil" is not found and gives -1.
  EXPECT_EQ(table.FindEntryNameId("Oil"), 3);
  EXPECT_EQ(table.FindEntryNameId("oil"), -1);
  EXPECT_EQ(table.FindEntryNameIDAndTemperaturePressure("Oil", 300.0, 0.0), 1);
  // Temperature and pressure must match exactly. A difference of 0.0000001 K already means another
  // entry, so a caller has to pass the stored values and not rounded ones.
  EXPECT_EQ(table.FindEntryNameIDAndTemperaturePressure("Oil", 300.0000001, 0.0), -1);
}

// Collects the names in id order, from 1 up to and including the count, so slots beyond the count
// do not appear.
std::vector<std::string> Names(const TFluidDataSet& table) {
  std::vector<std::string> names;
  for (int id = 1; id <= table.pFluidCount(); ++id) names.push_back(table.GetFluidDataRec(id).Fluid.name);
  return names;
}

TEST(FluidDataSet, AscendingSortPutsLiquidsFirstByNameTemperatureAndPressure) {
  TFluidDataSet table(10);
  table.AddFluidDataRec(Entry("Steam", true, 423.15));
  table.AddFluidDataRec(Entry("water", false, 283.15));
  table.AddFluidDataRec(Entry("Water", false, 333.15));
  table.AddFluidDataRec(Entry("Air", true));
  table.AddFluidDataRec(Entry("Water", false, 283.15, true));
  table.SortFluidDataSet(true);
  // Liquids come first, then names in order of their character codes, so "Water" stands before
  // "water" whatever their temperatures. The two entries named "Water" are ordered by temperature,
  // 283.15 K before 333.15 K.
  EXPECT_EQ(Names(table), (std::vector<std::string>{"Water", "Water", "water", "Air", "Steam"}));
  EXPECT_DOUBLE_EQ(table.GetFluidDataRec(1).Fluid.degrees_K, 283.15);
  EXPECT_TRUE(table.GetFluidDataRec(1).Is_UserFluidData);
  table.SortFluidDataSet(false);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"Steam", "Air", "water", "Water", "Water"}));
  // Sorting again in the same direction must leave the order as it is, not turn it round. The
  // entry at 283.15 K is still last, as the final check shows.
  table.SortFluidDataSet(false);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"Steam", "Air", "water", "Water", "Water"}));
  EXPECT_DOUBLE_EQ(table.GetFluidDataRec(5).Fluid.degrees_K, 283.15);
}

TEST(FluidDataSet, RemovingTheFirstOfFiveShiftsTheWholeCapacity) {
  TFluidDataSet table(7);
  for (const char* name : {"A", "B", "C", "D", "E"}) table.AddFluidDataRec(Entry(name, false));
  // Writing to slot 7 directly does not change the count, which is 5 here and 4 after the removal.
  // The entry marks the end of the capacity, so its move can be followed.
  table.CopyFluidDataRec(7, Entry("Last", true, 400.0, true));
  table.RemoveFluidDataRec(1);
  EXPECT_EQ(table.pFluidCount(), 4);
  EXPECT_EQ(Names(table), (std::vector<std::string>{"B", "C", "D", "E"}));
  // Slot 5 now holds what slot 6 held, an unused entry with the default name "Water". The marker
  // has moved from slot 7 to 6, and the freed last slot is reset to a default entry without the
  // user flag.
  EXPECT_EQ(table.GetFluidDataRec(5).Fluid.name, "Water");
  EXPECT_EQ(table.GetFluidDataRec(6).Fluid.name, "Last");
  EXPECT_TRUE(table.GetFluidDataRec(6).Is_UserFluidData);
  EXPECT_EQ(table.GetFluidDataRec(7).Fluid.name, "Water");
  EXPECT_FALSE(table.GetFluidDataRec(7).Is_UserFluidData);
}

class FluidDataSetRefusedId : public ::testing::TestWithParam<int> {};

// The refusal must come before anything is shifted, so the count and the entry are checked after
// the error.
TEST_P(FluidDataSetRefusedId, RemoveRaisesAndChangesNothing) {
  TFluidDataSet table(3);
  table.AddFluidDataRec(Entry("A", false));
  try {
    table.RemoveFluidDataRec(GetParam());
    FAIL() << "no error";
  } catch (const EFluidDataSetClass& e) {
    EXPECT_STREQ(e.what(), "TFluidDataSet.RemoveFluidData Failed: Specified Id may not be valid");
  }
  EXPECT_EQ(table.pFluidCount(), 1);
  EXPECT_EQ(table.GetFluidDataRec(1).Fluid.name, "A");
}

// The table in the test has a capacity of 3. The values 0 and -1 lie below the first id, 4 is the
// first one past the capacity, and 100 is far beyond it.
INSTANTIATE_TEST_SUITE_P(Cases, FluidDataSetRefusedId, ::testing::Values(0, -1, 4, 100));

TEST(FluidDataSet, AddingToAFullTableRaises) {
  TFluidDataSet table(2);
  // Adding returns the id of the new entry, which equals the new count. Both kinds share the one
  // capacity, so a liquid and a gas fill a table of two.
  EXPECT_EQ(table.AddFluidDataRec(Entry("A", false)), 1);
  EXPECT_EQ(table.AddFluidDataRec(Entry("B", true)), 2);
  try {
    table.AddFluidDataRec(Entry("C", false));
    FAIL() << "no error";
  } catch (const EFluidDataSetClass& e) {
    EXPECT_STREQ(e.what(), "TFluidDataSet.AddFluidData Failed: May have reached Max number of Fluids allowed");
  }
  // The refused entry leaves the count at 2.
  EXPECT_EQ(table.pFluidCount(), 2);
}

TEST(FluidDataSet, SavesOnlyTheEntriesOfTheKindInTableOrder) {
  TFluidDataSet table(10);
  table.AddFluidDataRec(Entry("A", false));
  table.AddFluidDataRec(Entry("B", true, 300.0, true));
  table.AddFluidDataRec(Entry("C", false, 300.0, true));
  table.AddFluidDataRec(Entry("D", true));
  table.AddFluidDataRec(Entry("E", false, 310.0, true));
  TTextFileWriter writer;
  table.SaveToText(writer, TFluidTableKind::UserLiquids);
  const std::string& text = writer.Contents();
  // A is a standard liquid and B a user gas, so both are skipped and C opens the text at position
  // 0. E follows on the next line, which shows that table order is kept.
  EXPECT_EQ(text.find("C~|~"), 0u);
  EXPECT_NE(text.find("\r\nE~|~"), std::string::npos);
  EXPECT_EQ(text.find("A~|~"), std::string::npos);
  TTextFileWriter gases;
  table.SaveToText(gases, TFluidTableKind::StandardGases);
  // D is the only standard gas, since B has the user flag. Its name and the first separator make
  // up the first four characters.
  EXPECT_EQ(gases.Contents().substr(0, 4), "D~|~");
}

}  // namespace
}  // namespace corvane
