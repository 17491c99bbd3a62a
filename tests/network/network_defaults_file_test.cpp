// The configuration sections and the per-machine defaults file: layouts, the
// older layouts of every section, the defaults file's name, round trip,
// refusals, the values the system file's reader refuses or replaces, and the
// stripped default pipe.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "engineering/machine_id.h"
#include "engineering/unit_display.h"
#include "engineering/version.h"
#include "items/pump_test_data.h"
#include "items/record_builder.h"
#include "network/config_option_sections.h"
#include "network/network.h"
#include "network/network_file_texts.h"
#include "support/scripted_prompt.h"
#include "support/temp_folder.h"
#include "system_file_samples.h"
#include "system_file_writer.h"

namespace corvane {
namespace {

using testing::Bytes;
using testing::SetConfigOptionsAwayFromDefaults;
using testing::TRecordBuilder;
using testing::TScriptedPrompt;
using testing::TTempFolder;
using testing::WithoutDefaultPipe;

// Gives the pipe's record in the 8.16 layout. Tests compare two pipes by these bytes, which covers
// the fields that are saved without naming them one by one; a field that Save leaves out is not
// compared.
Bytes PipeRecord(TPipe& pipe) {
  TBinaryWriter w;
  pipe.Save(w, "8.16");
  return w.Bytes();
}

// ---- Section layouts ----

TEST(ConfigSections, EachSectionHasItsSize) {
  TNetwork n;
  const TConfigOptions& c = n.ConfigOptions;
  // Runs one section's writer on its own and gives the number of bytes written, so a wrong size
  // points at the section and not at the whole file.
  const auto size = [&](auto save) {
    TBinaryWriter w;
    save(c, w);
    return w.Size();
  };
  // ReadCutDefaultsFile below cuts a file by this size of 133; a change to the units section has
  // to be followed there too.
  EXPECT_EQ(size(SaveConfigOptionsUnits), 133u);
  EXPECT_EQ(size(SaveConfigOptionsDrawingOptions), 43u);
  EXPECT_EQ(size(SaveConfigOptionsCalculations), 397u);
  EXPECT_EQ(size(SaveConfigOptionsResultsColors), 14u);
  EXPECT_EQ(size(SaveConfigOptionsEditorOptions), 8u);
}

// The writers are held, byte for byte, to a second set of writers kept with the tests. A field
// moved or widened in one of them alone fails here even when the section's size stays the same.
TEST(ConfigSections, TheSectionsAreWrittenInTheLayoutOfThisVersion) {
  TNetwork n;
  // With the standard values many fields are alike, and two of them written in the wrong order
  // could go unseen; values away from the defaults make a swap show.
  SetConfigOptionsAwayFromDefaults(n.ConfigOptions);
  const TConfigOptions& c = n.ConfigOptions;
  const auto saved = [&](auto save) {
    TBinaryWriter w;
    save(c, w);
    return w.Bytes();
  };
  EXPECT_EQ(saved(SaveConfigOptionsUnits), testing::UnitsSectionOfVersion(c, "8.16"));
  EXPECT_EQ(saved(SaveConfigOptionsDrawingOptions), testing::DrawingOptionsSectionOfVersion(c, "8.16"));
  EXPECT_EQ(saved(SaveConfigOptionsCalculations), testing::CalculationsSectionOfVersion(c, "8.16"));
  EXPECT_EQ(saved(SaveConfigOptionsResultsColors), testing::ResultsColorsSectionOfVersion(c, "8.16"));
  EXPECT_EQ(saved(SaveConfigOptionsEditorOptions), testing::EditorOptionsSectionOfVersion(c, "8.16"));
  // The sections joined into the whole defaults file are compared as well, which also covers their
  // order and what stands around them.
  TBinaryWriter defaults;
  SaveDefaultConfigOptions(c, defaults);
  EXPECT_TRUE(testing::SameBytes(defaults.Bytes(), testing::DefaultsFileOfVersion(c, "8.16")));
}

// Reads one section of a version into the record of a cleared network.
template <typename TLoad>
TConfigOptions Loaded(const Bytes& bytes, const std::string& version, TLoad load, TNetwork& n) {
  // The record starts as a copy of the network's options, so what a layout lacks keeps the cleared
  // value. The tests rely on this when they compare a missing field with n.ConfigOptions.
  TConfigOptions c = n.ConfigOptions;
  TBinaryReader r(bytes);
  load(c, r, version);
  // The section must be used up exactly. A reader that skips a field, or takes one the version
  // lacks, would leave the next section starting at the wrong byte.
  EXPECT_TRUE(r.AtEnd()) << version;
  return c;
}

// ---- Units ----

struct TUnitsCase {
  const char* version;
  // The flow and density units are what the file is given; the members after them are what the
  // reader has to arrive at.
  TUnit flow;
  TUnit density;
  TUnit massFlow;  // expected
  TUnit energy;
  TUnit gasFlow;
  TGasFlowTemperaturePressureModel gasModel;
};

// Names the case by version and flow unit when GoogleTest reports a failure; without it the
// structure would be printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const TUnitsCase& c) { return os << c.version << " " << int(c.flow); }

class OldUnitsSection : public ::testing::TestWithParam<TUnitsCase> {};

// The source holds values away from the defaults, so an expected unit that differs from the source
// must have been worked out, not read.
TEST_P(OldUnitsSection, DerivesTheUnitsItLacks) {
  const TUnitsCase& t = GetParam();
  TNetwork n;
  TConfigOptions source = n.ConfigOptions;
  SetConfigOptionsAwayFromDefaults(source);
  // Set after SetConfigOptionsAwayFromDefaults, which has its own flow unit. A gas unit such as
  // unt_SCMH comes after unt_Barrels_Oil_day in the order of the units, so it counts as no volume
  // flow and is replaced by m³/sec.
  source.UnitOfFlow = t.flow;
  source.UnitOfDensity = t.density;
  const TConfigOptions c =
      Loaded(testing::UnitsSectionOfVersion(source, t.version), t.version, LoadConfigOptionsUnits, n);
  // A flow unit that is no volume flow is replaced; the units derived from
  // it follow the unit the file holds.
  EXPECT_EQ(c.UnitOfFlow, t.flow <= unt_Barrels_Oil_day ? t.flow : unt_m3_sec);
  // Worked out from the flow unit before 2.063 and read from the file after it: gallons (UK) per
  // minute in a 2.062 file give lb/min, while the 6.40 row keeps the lb/hour that the file holds.
  EXPECT_EQ(c.UnitOfMassFlow, t.massFlow);
  EXPECT_EQ(c.UnitOfEnergy, t.energy);
  EXPECT_EQ(c.UnitOfGasFlow, t.gasFlow);
  EXPECT_EQ(c.GasFlowTemperaturePressureModel, t.gasModel);
  // Decimals and overrides came with 8.01: before it the cleared values stay.
  EXPECT_EQ(c.UnitAttributePostDecimalPlaces, n.ConfigOptions.UnitAttributePostDecimalPlaces);
  EXPECT_FALSE(c.OverrideDecimalsOnPDFReport);
  EXPECT_EQ(c.PressureReference, TPressureReference::PressureAbsolute);
  // The pressure unit is held by all the versions tried here, so it has to arrive unchanged.
  EXPECT_EQ(c.UnitOfPressure, source.UnitOfPressure);
}

// The standard conditions that go with the gas unit: 15 °C and 101325 Pa with the metric one, 68
// °F and 14.696 psi with the imperial one. kSourceGas is what the source record holds, so meeting
// it means the file's own choice was read.
constexpr auto kMetricGas = std_15degC_101325Pa;
constexpr auto kImperialGas = std_68degF_14pt696Psi;
constexpr auto kSourceGas = std_0degC_100000Pa;  // SetConfigOptionsAwayFromDefaults

// The time base of the flow carries over to the mass flow, and a flow by the day becomes one by
// the hour: oil barrels a day give lb/hour. When the flow unit is in neither list, the density
// settles mass and gas units, but the energy is HP in both rows. Versions compare as decimal
// numbers, so 6.9 lies past 6.41 and its gas unit is read from the file.
INSTANTIATE_TEST_SUITE_P(
    Versions, OldUnitsSection,
    ::testing::Values(
        // Before 2.063 the mass-flow unit follows the flow unit.
        TUnitsCase{"2.062", unt_m3_sec, unt_kg_m3, unt_kg_sec, unt_KW, unt_SCMH, kMetricGas},
        TUnitsCase{"2.062", unt_L_sec, unt_kg_m3, unt_kg_sec, unt_KW, unt_SCMH, kMetricGas},
        TUnitsCase{"2.062", unt_m3_min, unt_kg_m3, unt_kg_min, unt_KW, unt_SCMH, kMetricGas},
        TUnitsCase{"2.062", unt_L_min, unt_kg_m3, unt_kg_min, unt_KW, unt_SCMH, kMetricGas},
        TUnitsCase{"2.062", unt_m3_hour, unt_kg_m3, unt_kg_hour, unt_KW, unt_SCMH, kMetricGas},
        TUnitsCase{"2.062", unt_L_hour, unt_kg_m3, unt_kg_hour, unt_KW, unt_SCMH, kMetricGas},
        TUnitsCase{"2.062", unt_ft3_sec, unt_kg_m3, unt_lb_sec, unt_HP, unt_SCFM, kImperialGas},
        TUnitsCase{"2.062", unt_inch3_sec, unt_kg_m3, unt_lb_sec, unt_HP, unt_SCFM, kImperialGas},
        TUnitsCase{"2.062", unt_gpm_UK, unt_kg_m3, unt_lb_min, unt_HP, unt_SCFM, kImperialGas},
        TUnitsCase{"2.062", unt_Barrels_Oil_min, unt_kg_m3, unt_lb_min, unt_HP, unt_SCFM, kImperialGas},
        TUnitsCase{"2.062", unt_MGD_USA, unt_kg_m3, unt_lb_hour, unt_HP, unt_SCFM, kImperialGas},
        TUnitsCase{"2.062", unt_Barrels_Oil_day, unt_kg_m3, unt_lb_hour, unt_HP, unt_SCFM, kImperialGas},
        // A flow unit of no list: by the density unit.
        TUnitsCase{"2.062", unt_SCMH, unt_kg_m3, unt_kg_sec, unt_HP, unt_SCMH, kMetricGas},
        TUnitsCase{"2.062", unt_SCMH, unt_lb_ft3, unt_lb_sec, unt_HP, unt_SCFM, kImperialGas},
        // From 2.063 the stored mass-flow unit (lb/h) chooses the gas unit.
        TUnitsCase{"6.40", unt_m3_sec, unt_kg_m3, unt_lb_hour, unt_KW, unt_SCFM, kImperialGas},
        // 6.9 is newer than 6.41.
        TUnitsCase{"6.9", unt_m3_sec, unt_kg_m3, unt_lb_hour, unt_KW, unt_MMSCFD, kSourceGas}));

TEST(OldUnitsSection, AMetricMassFlowUnitGivesTheMetricGasUnit) {
  TNetwork n;
  TConfigOptions source = n.ConfigOptions;
  // The metric partner of the lb/hour rows above: at 6.40 the gas unit follows the stored
  // mass-flow unit.
  source.UnitOfMassFlow = unt_kg_hour;
  // Must not come through. The result has to be SCMH, worked out from kg/hour, not the MMSCFD set
  // here.
  source.UnitOfGasFlow = unt_MMSCFD;
  const TConfigOptions c = Loaded(testing::UnitsSectionOfVersion(source, "6.40"), "6.40", LoadConfigOptionsUnits, n);
  EXPECT_EQ(c.UnitOfGasFlow, unt_SCMH);
  EXPECT_EQ(c.GasFlowTemperaturePressureModel, std_15degC_101325Pa);
}

TEST(OldUnitsSection, A811SectionHas24DecimalsAndThe25thKeepsItsDefault) {
  TNetwork n;
  TConfigOptions source = n.ConfigOptions;
  SetConfigOptionsAwayFromDefaults(source);
  // One version on either side of the change: 8.11 lacks the last number of decimals and 8.12 has
  // it.
  for (const char* version : {"8.11", "8.12"}) {
    const TConfigOptions c =
        Loaded(testing::UnitsSectionOfVersion(source, version), version, LoadConfigOptionsUnits, n);
    // The loop stops one short of the count, at the 24 numbers that both layouts hold.
    for (int i = 0; i < kUnitAttributeCount - 1; ++i) {
      EXPECT_EQ(c.UnitAttributePostDecimalPlaces[i], source.UnitAttributePostDecimalPlaces[i]) << i;
    }
    // The atmospheric pressure is the 25th. At 8.11 it keeps its standard 6, at 8.12 it is the
    // source's.
    EXPECT_EQ(c.UnitAttributePostDecimalPlaces[unt_atmospheric_pressure],
              versionAtLeast(version, "8.12") ? source.UnitAttributePostDecimalPlaces[unt_atmospheric_pressure] : 6);
    // Fields that stand behind the decimals in the record's reading: they come out right just if
    // the shorter list of 8.11 was read at its own length.
    EXPECT_TRUE(c.OverrideDecimalsOnSystemDrawing);
    EXPECT_EQ(c.LastSelectedUnitAttributeEnum, unt_pressure);
  }
}

// ---- Drawing options ----

class OldDrawingOptions : public ::testing::TestWithParam<const char*> {};

TEST_P(OldDrawingOptions, TakeTheDocumentedValuesForWhatTheyLack) {
  const std::string V = GetParam();
  // True when the version under test is the gate's or newer, that is, when its layout holds the
  // field. The expectations below are written with it, one gate for each field that came later.
  const auto from = [&V](const char* gate) { return versionAtLeast(V, gate); };
  TNetwork n;
  TConfigOptions source = n.ConfigOptions;
  SetConfigOptionsAwayFromDefaults(source);
  const TConfigOptions c =
      Loaded(testing::DrawingOptionsSectionOfVersion(source, V), V, LoadConfigOptionsDrawingOptions, n);
  // Walks the label switches through pointers to members, so a switch added to the list is tested
  // without a change here. The two that came later are passed over in versions that lack them and
  // compared with the cleared values after the loop.
  for (bool TConfigOptions::*label : ConfigOptionsLabelSwitches) {
    if (label == &TConfigOptions::ShowPipeMassFlowRate && !from("2.063")) continue;
    if (label == &TConfigOptions::ShowPipeGasFlowRate && !from("6.41")) continue;
    EXPECT_EQ(c.*label, source.*label);
  }
  EXPECT_EQ(c.ShowPipeMassFlowRate, from("2.063") ? source.ShowPipeMassFlowRate : n.ConfigOptions.ShowPipeMassFlowRate);
  EXPECT_EQ(c.ShowPipeGasFlowRate, from("6.41") ? source.ShowPipeGasFlowRate : n.ConfigOptions.ShowPipeGasFlowRate);
  // The source has 9, 10 and 13. Before 7.17 the reader gives the standard 7, 8 and 11 instead.
  EXPECT_EQ(c.DefaultTextSize, from("7.17") ? 9 : 7);
  EXPECT_EQ(c.DemandTextSize, from("7.17") ? 10 : 8);
  EXPECT_EQ(c.NodeLabelSpacingY, from("7.17") ? 13 : 11);
  // In the order of the array: results report, pump sheet, system drawing. A file before 8.13
  // gives A3 for the first two and A0 for the drawing.
  const TPDFDocumentTypePaperSize old{TPaperSize::PaperSizeA3, TPaperSize::PaperSizeA3, TPaperSize::PaperSizeA0};
  EXPECT_EQ(c.PDFDocumentTypePaperSize, from("8.13") ? source.PDFDocumentTypePaperSize : old);
}

// The versions come in pairs on either side of a change: 2.062 and 2.063, 6.40 and 6.41, 7.16 and
// 7.17, 8.12 and 8.13. A gate moved by one version fails in one of them.
INSTANTIATE_TEST_SUITE_P(Versions, OldDrawingOptions,
                         ::testing::Values("2.062", "2.063", "6.40", "6.41", "7.16", "7.17", "8.12", "8.13"));

TEST(DrawingOptions, ThePaperSizesAreStoredResultsReportSystemDrawingPumpSheet) {
  TNetwork n;
  // Three different sizes, so that the order in the file can be told from the order in the array.
  n.ConfigOptions.PDFDocumentTypePaperSize = {TPaperSize::PaperSizeA4, TPaperSize::PaperSizeLetter,
                                              TPaperSize::PaperSizeA1};
  TBinaryWriter w;
  SaveConfigOptionsDrawingOptions(n.ConfigOptions, w);
  const Bytes& b = w.Bytes();
  // The sizes are the last three bytes of the section, one byte each. The array holds A4, Letter,
  // A1 but the file A4, A1, Letter: the pump sheet comes last in the file and second in memory.
  EXPECT_EQ(Bytes(b.end() - 3, b.end()), (Bytes{static_cast<std::uint8_t>(TPaperSize::PaperSizeA4),
                                                static_cast<std::uint8_t>(TPaperSize::PaperSizeA1),
                                                static_cast<std::uint8_t>(TPaperSize::PaperSizeLetter)}));
}

// ---- Calculations ----

struct TCalculationsCase {
  const char* version;
};

// Lets GoogleTest name the version when a case fails.
std::ostream& operator<<(std::ostream& os, const TCalculationsCase& c) { return os << c.version; }

class CalculationsFrom701 : public ::testing::TestWithParam<TCalculationsCase> {};

// For each field that came after 7.01 the expected value is the source's when the layout holds it
// and a fixed one when it does not.
TEST_P(CalculationsFrom701, ReadTheParametersTheLayoutHolds) {
  const std::string V = GetParam().version;
  const auto from = [&V](const char* gate) { return versionAtLeast(V, gate); };
  TNetwork n;
  TConfigOptions source = n.ConfigOptions;
  SetConfigOptionsAwayFromDefaults(source);
  // The calculations reader is a member of TNetwork, unlike the units and drawing readers, so a
  // lambda binds it to n before Loaded can call it.
  const TConfigOptions c = Loaded(
      testing::CalculationsSectionOfVersion(source, V), V,
      [&n](TConfigOptions& o, TBinaryReader& r, const std::string& v) { n.LoadConfigOptionsCalculations(o, r, v); }, n);
  EXPECT_EQ(c.MethodOfSolution,
            from("7.04") ? TMethodOfSolution::CompressibleFlowAdjust : TMethodOfSolution::LinearTheoryThenNewton);
  EXPECT_EQ(c.MethodOfCalculationCompressible, from("7.04")
                                                   ? TMethodOfCalculationCompressible::WeymouthIsothermalFlowEquation
                                                   : TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation);
  // The source has this switch off and a layout without it turns it on, hence the negated gate:
  // true below 7.04, false from there on.
  EXPECT_EQ(c.GasSystemCheckFinalNodeBalanceUsePercent, !from("7.04"));
  EXPECT_EQ(c.PipelineEfficiencyE, from("7.05") ? 0.92 : 1.0);
  EXPECT_EQ(c.ZCompressibilityModel,
            from("7.03") ? TZCompressibilityModel::CustomZModel : TZCompressibilityModel::IdealGasLawModel);
  EXPECT_EQ(c.ZCompressibilityFactor, from("7.03") ? 0.93 : 1.0);
  // Held by all the layouts from 7.01, so no gate applies.
  EXPECT_EQ(c.NodeBalancingToleranceFinal_bar, 2.5e-05);
  // Every parameter is read, except the per-method limits before 7.03, which
  // take the linear-theory limits.
  const auto& k = c.CalculationParameters;
  const auto& s = source.CalculationParameters;
  // Compares by index, so the order of the parameters in the file is tested too. The indexes left
  // out before 7.03 are 17 to 19, 28 to 30, 37 and 45.
  for (int i = 0; i < kCalculationParameterCount; ++i) {
    const bool perMethodLimit = (i >= 17 && i <= 19) || (i >= 28 && i <= 30) || i == 37 || i == 45;
    if (from("7.03") || !perMethodLimit) {
      EXPECT_EQ(k[i], s[i]) << "k" << i;
    }
  }
  // One set of limits used to serve all methods. Index 3 spreads to 17 and 28 and index 4 to 18
  // and 29, for the two Newton methods; index 5, the gas velocity, also reaches 37 and 45, the
  // compressible methods.
  if (!from("7.03")) {
    EXPECT_EQ(k[17], s[3]);
    EXPECT_EQ(k[28], s[3]);
    EXPECT_EQ(k[18], s[4]);
    EXPECT_EQ(k[29], s[4]);
    for (const int i : {19, 30, 37, 45}) EXPECT_EQ(k[i], s[5]) << "k" << i;
  }
}

// 7.02 and 7.03, 7.03 and 7.04, and 7.04 and 7.05 stand on either side of the changes the
// expectations name; 8.16 is the layout written now.
INSTANTIATE_TEST_SUITE_P(Versions, CalculationsFrom701,
                         ::testing::Values(TCalculationsCase{"7.01"}, TCalculationsCase{"7.02"},
                                           TCalculationsCase{"7.03"}, TCalculationsCase{"7.04"},
                                           TCalculationsCase{"7.05"}, TCalculationsCase{"7.15"},
                                           TCalculationsCase{"7.16"}, TCalculationsCase{"8.16"}));

TEST(CalculationsFrom701, A702SectionCarriesTheLimitsAfterTheFinalNodeTolerance) {
  // Written by hand: the 7.02 layout ends with the node tolerance and then
  // the NPSH tolerance, the liquid and the gas velocity limits.
  TRecordBuilder b;
  // The 35 numbers before the node tolerance, all 1. Should the reader take the four that matter
  // too early or too late, a 1 turns up in their place.
  for (int i = 0; i < 3 + 11 + 8 + 6 + 7; ++i) b.Double(1);
  // The node tolerance, then the NPSH tolerance, the liquid and the gas velocity limit, each
  // different so that a swap shows.
  b.Double(3e-05).Double(25).Double(4).Double(80);
  TNetwork n;
  TConfigOptions c = n.ConfigOptions;
  const Bytes bytes = b.Build();
  TBinaryReader r(bytes);
  n.LoadConfigOptionsCalculations(c, r, "7.02");
  // With the four above the section is 39 numbers long, and the reader must take them all.
  EXPECT_TRUE(r.AtEnd());
  const auto& k = c.CalculationParameters;
  EXPECT_EQ(c.NodeBalancingToleranceFinal_bar, 3e-05);
  EXPECT_EQ(k[LinearTheoryNPSHPercentWarningTolerance], 25);
  EXPECT_EQ(k[LinearTheoryHighLiquidVelocity_ms], 4);
  // The one gas velocity in the file has to reach the five methods; the compressible ones would
  // otherwise warn at a limit the file never held.
  for (const TCalculationParameter p :
       {LinearTheoryHighGasVelocity_ms, NewtonDarcyFromDischargeEstHighGasVelocity_ms,
        NewtonDarcyFromLinearHighGasVelocity_ms, CompressibleNodeAdjustHighGasVelocity_ms,
        CompressibleFlowAdjustHighGasVelocity_ms}) {
    EXPECT_EQ(k[p], 80) << CalculationParameterNames[p];
  }
}

// The tolerance in the file and the one the reader must make of it.
struct TFinalToleranceCase {
  double stored;
  double loaded;
};

class FinalNodeTolerance : public ::testing::TestWithParam<TFinalToleranceCase> {};

TEST_P(FinalNodeTolerance, BelowOneMillionthOrNotANumberBecomesTheDefault) {
  TNetwork n;
  TConfigOptions source = n.ConfigOptions;
  // The case's value goes through a section in the present layout, so the replacing is seen in the
  // reader and not in a version's missing field.
  source.NodeBalancingToleranceFinal_bar = GetParam().stored;
  source.ZCompressibilityFactor = 0;  // a factor of exactly 0 becomes 1
  TConfigOptions c = n.ConfigOptions;
  const Bytes bytes = testing::CalculationsSectionOfVersion(source, "8.16");
  TBinaryReader r(bytes);
  n.LoadConfigOptionsCalculations(c, r, "8.16");
  EXPECT_EQ(c.NodeBalancingToleranceFinal_bar, GetParam().loaded);
  EXPECT_EQ(c.ZCompressibilityFactor, 1.0);
}

// The limit itself is taken: 1e-06 stays, 9.99e-07 becomes 1.8e-05. Not-a-number needs a case of
// its own, because comparing it with a limit is false whichever way it is asked.
INSTANTIATE_TEST_SUITE_P(Values, FinalNodeTolerance,
                         ::testing::Values(TFinalToleranceCase{0, 1.8e-05}, TFinalToleranceCase{9.99e-07, 1.8e-05},
                                           TFinalToleranceCase{-1, 1.8e-05}, TFinalToleranceCase{std::nan(""), 1.8e-05},
                                           TFinalToleranceCase{1e-06, 1e-06}, TFinalToleranceCase{0.5, 0.5}));

// Infinity is above the least tolerance, so the replacing for small values does not catch it. It
// is refused with EReadError, while not-a-number in this field is replaced.
TEST(FinalNodeTolerance, AnInfiniteToleranceIsADamagedSection) {
  TNetwork n;
  TConfigOptions source = n.ConfigOptions;
  source.NodeBalancingToleranceFinal_bar = std::numeric_limits<double>::infinity();
  const Bytes bytes = testing::CalculationsSectionOfVersion(source, "8.16");
  TBinaryReader r(bytes);
  // The source serves as the target too, since nothing is looked at after the throw.
  EXPECT_THROW(n.LoadConfigOptionsCalculations(source, r, "8.16"), EReadError);
}

// The layouts before 7.01, written by hand field by field.
struct TOldCalculationsCase {
  const char* version;
  // Whether the layout holds the field. The four came at different versions and stand at different
  // places in the record, so the test writes each one only when its flag is set.
  bool finalTolerance;    // 4.60
  bool skipped;           // 6.45
  bool npshTolerance;     // 6.36
  bool densityTolerance;  // 6.34
};

std::ostream& operator<<(std::ostream& os, const TOldCalculationsCase& c) { return os << c.version; }

class CalculationsBefore701 : public ::testing::TestWithParam<TOldCalculationsCase> {};

TEST_P(CalculationsBefore701, FillBothNewtonMethodsAndTheLimitsOfAll) {
  const TOldCalculationsCase& t = GetParam();
  // Before 2.063 the first number is a volume flow in m³/s, and the reader has to turn it into a
  // mass flow.
  const bool volumeFlow = !versionAtLeast(t.version, "2.063");
  TRecordBuilder b;
  // The flow balance, then the loop head balance at the start and at the end.
  b.Double(0.002).Double(0.3).Double(2e-05);
  if (t.finalTolerance) b.Double(4e-05);
  // A number the reader has to pass over. If it were not skipped, the iteration counts that follow
  // would be read from the wrong bytes.
  if (t.skipped) b.Double(-7);
  // Iterations at the start and at the end as 32-bit integers, then the final multiplier and the
  // least and greatest velocity.
  b.Int32(300).Int32(3000).Double(0.2).Double(0.05).Double(40);
  if (t.npshTolerance) b.Double(15);
  // The liquid and the gas velocity limit, here for all the versions tried.
  b.Double(6).Double(90);
  if (t.densityTolerance) b.Double(7);
  const Bytes bytes = b.Build();

  TNetwork n;
  // The density has to be in place before the section is read, because the old volume flow is
  // multiplied by that of zone 1.
  n.ZoneFluid(1).density_kgs_m3 = 998;
  TConfigOptions c = n.ConfigOptions;
  // Kept to show, after the read, which parameters an old file leaves as they were.
  const TCalculationParameters before = c.CalculationParameters;
  TBinaryReader r(bytes);
  n.LoadConfigOptionsCalculations(c, r, t.version);
  EXPECT_TRUE(r.AtEnd());

  const auto& k = c.CalculationParameters;
  // A flow balance before 2.063 was a volume flow: 0.002 m3/s x 998 kg/m3.
  const double balance = volumeFlow ? 1.996 : 0.002;
  // One stored value fills both Newton methods. 0.002 x 998 need not come out as the very number
  // 1.996, so the comparison allows for rounding.
  EXPECT_DOUBLE_EQ(k[NewtonDarcyFromDischargeEstMinFlowBalanceKgPerSec], balance);
  EXPECT_DOUBLE_EQ(k[NewtonDarcyFromLinearMinFlowBalanceKgPerSec], balance);
  EXPECT_EQ(k[NewtonDarcyFromDischargeEstMinLoopHeadBalanceInitialBar], 0.3);
  EXPECT_EQ(k[NewtonDarcyFromLinearMinLoopHeadBalanceInitialBar], 0.3);
  EXPECT_EQ(k[NewtonDarcyFromDischargeEstMinLoopHeadBalanceFinalBar], 2e-05);
  EXPECT_EQ(k[NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar], 2e-05);
  // 1.8 x 2e-05 before 4.60.
  EXPECT_DOUBLE_EQ(c.NodeBalancingToleranceFinal_bar, t.finalTolerance ? 4e-05 : 3.6e-05);
  // From here the file's single set of Newton settings is looked for twice: in the method that
  // starts from a discharge estimate and in the one that starts from the linear theory.
  EXPECT_EQ(k[NewtonDarcyFromDischargeEstMaxIterationsInitial], 300);
  EXPECT_EQ(k[NewtonDarcyFromLinearMaxIterationsInitial], 300);
  EXPECT_EQ(k[NewtonDarcyFromDischargeEstMaxIterationsFinal], 3000);
  EXPECT_EQ(k[NewtonDarcyFromLinearMaxIterationsFinal], 3000);
  EXPECT_EQ(k[NewtonDarcyFromDischargeEstDeltaMultiperFinal], 0.2);
  EXPECT_EQ(k[NewtonDarcyFromLinearDeltaMultiperFinal], 0.2);
  EXPECT_EQ(k[NewtonDarcyFromDischargeEstMinVelocity_mPerSec], 0.05);
  EXPECT_EQ(k[NewtonDarcyFromDischargeEstMaxVelocity_mPerSec], 40);
  // A file before 6.36 has no NPSH tolerance and gets 20 %, for the linear theory as well as for
  // the two Newton methods.
  const double npsh = t.npshTolerance ? 15 : 20;
  for (const TCalculationParameter p :
       {LinearTheoryNPSHPercentWarningTolerance, NewtonDarcyFromDischargeEstNPSHPercentWarningTolerance,
        NewtonDarcyFromLinearNPSHPercentWarningTolerance}) {
    EXPECT_EQ(k[p], npsh) << CalculationParameterNames[p];
  }
  for (const TCalculationParameter p :
       {LinearTheoryHighLiquidVelocity_ms, NewtonDarcyFromDischargeEstHighLiquidVelocity_ms,
        NewtonDarcyFromLinearHighLiquidVelocity_ms}) {
    EXPECT_EQ(k[p], 6) << CalculationParameterNames[p];
  }
  // As with 7.02, the one gas velocity goes to five methods, while the liquid velocity above goes
  // to three: the compressible methods have no liquid limit in these lists.
  for (const TCalculationParameter p :
       {LinearTheoryHighGasVelocity_ms, NewtonDarcyFromDischargeEstHighGasVelocity_ms,
        NewtonDarcyFromLinearHighGasVelocity_ms, CompressibleNodeAdjustHighGasVelocity_ms,
        CompressibleFlowAdjustHighGasVelocity_ms}) {
    EXPECT_EQ(k[p], 90) << CalculationParameterNames[p];
  }
  // Without the field the three tolerances stay as they were, unlike the NPSH tolerance, which is
  // set to a fixed number.
  for (const TCalculationParameter p : {LinearTheoryFluidZoneToActualGasDensityPercentageTolerance,
                                        NewtonDarcyFromDischargeEstFluidZoneToActualGasDensityPercentageTolerance,
                                        NewtonDarcyFromLinearFluidZoneToActualGasDensityPercentageTolerance}) {
    EXPECT_EQ(k[p], t.densityTolerance ? 7 : before[p]) << CalculationParameterNames[p];
  }
  // Untouched: the linear-theory flow balances and the compressible methods.
  EXPECT_EQ(k[LinearTheoryFlowBalanceStopAdjustKgPerSec], before[LinearTheoryFlowBalanceStopAdjustKgPerSec]);
  EXPECT_EQ(k[CompressibleFlowAdjustMaxIterationsFinal], before[CompressibleFlowAdjustMaxIterationsFinal]);
  // These layouts hold no method, efficiency or Z model, so the options end at the linear theory
  // with Newton, an efficiency of 1 and an ideal gas.
  EXPECT_EQ(c.MethodOfSolution, TMethodOfSolution::LinearTheoryThenNewton);
  EXPECT_EQ(c.PipelineEfficiencyE, 1.0);
  EXPECT_EQ(c.ZCompressibilityModel, TZCompressibilityModel::IdealGasLawModel);
  EXPECT_EQ(c.ZCompressibilityFactor, 1.0);
}

// The flags are turned on in the order in which the fields came: 4.60, 6.34, 6.36, 6.45. A row's
// flags must agree with its version, as they decide which bytes the test writes.
INSTANTIATE_TEST_SUITE_P(Versions, CalculationsBefore701,
                         ::testing::Values(TOldCalculationsCase{"2.062", false, false, false, false},
                                           TOldCalculationsCase{"2.063", false, false, false, false},
                                           TOldCalculationsCase{"4.60", true, false, false, false},
                                           TOldCalculationsCase{"6.34", true, false, false, true},
                                           TOldCalculationsCase{"6.36", true, false, true, true},
                                           TOldCalculationsCase{"6.45", true, true, true, true},
                                           TOldCalculationsCase{"7.00", true, true, true, true}));

// ---- Results colours ----

struct TColoursCase {
  // The item written to the file, the item expected after loading, and whether this version's file
  // holds the section at all.
  const char* version;
  TResultsColorItemEnum stored;
  TResultsColorItemEnum loaded;
  bool read;
};

class ResultsColours : public ::testing::TestWithParam<TColoursCase> {};

TEST_P(ResultsColours, AreReadFrom115AndTheFlowBecomesTheVelocityBefore701) {
  const TColoursCase& t = GetParam();
  TNetwork n;
  TConfigOptions source = n.ConfigOptions;
  SetConfigOptionsAwayFromDefaults(source);
  // Set after the general changes to the source, so the case's own item is the one that is
  // written.
  source.ResultsColorItem = t.stored;
  TConfigOptions start = n.ConfigOptions;
  // Starts off so that the loader has to act even when nothing is read: at 1.14 UseResultsColors
  // stays on and the colour key is expected to be on with it.
  start.ShowResultsColorKey = false;
  const Bytes bytes = testing::ResultsColorsSectionOfVersion(source, t.version);
  TBinaryReader r(bytes);
  LoadConfigOptionsResultsColors(start, r, t.version);
  EXPECT_TRUE(r.AtEnd());
  // The source has the colours off and a cleared record has them on, so off means that the section
  // was read.
  EXPECT_EQ(start.UseResultsColors, !t.read);
  EXPECT_EQ(start.ShowResultsColorKey, start.UseResultsColors);
  // A plain colour tells the same: the source's 0x778899 when read, otherwise the cleared one.
  EXPECT_EQ(start.ResultsColor3, t.read ? 0x778899u : n.ConfigOptions.ResultsColor3);
  EXPECT_EQ(start.ResultsColorItem, t.loaded);
}

using R = TResultsColorItemEnum;
// The flow becomes the velocity up to 7.00 and stays the flow from 7.01. The pressure row shows
// that the change touches the flow alone and does not reset whatever item is stored.
INSTANTIATE_TEST_SUITE_P(Versions, ResultsColours,
                         ::testing::Values(TColoursCase{"1.14", R::ResultsFlow, R::ResultsVelocity, false},
                                           TColoursCase{"1.15", R::ResultsFlow, R::ResultsVelocity, true},
                                           TColoursCase{"7.00", R::ResultsFlow, R::ResultsVelocity, true},
                                           TColoursCase{"7.00", R::ResultsPressure, R::ResultsPressure, true},
                                           TColoursCase{"7.01", R::ResultsFlow, R::ResultsFlow, true}));

// ---- Editor options ----

class EditorOptions : public ::testing::TestWithParam<const char*> {};

TEST_P(EditorOptions, TakeTheDocumentedValuesForWhatTheyLack) {
  const std::string V = GetParam();
  const auto from = [&V](const char* gate) { return versionAtLeast(V, gate); };
  TNetwork n;
  TConfigOptions source = n.ConfigOptions;
  SetConfigOptionsAwayFromDefaults(source);
  // The opposite of the network's flag on the next line, so the result tells which of the two was
  // used.
  source.IsometricDrawingMode = false;
  n.v7IsometricDrawing = true;  // the flag of the system file being read
  const TConfigOptions c = Loaded(
      testing::EditorOptionsSectionOfVersion(source, V), V,
      [&n](TConfigOptions& o, TBinaryReader& r, const std::string& v) { n.LoadConfigEditorOptions(o, r, v); }, n);
  EXPECT_EQ(c.RubberBanding, from("8.04"));
  EXPECT_EQ(c.FirstPipeReminder, !from("8.04"));
  // Before 8.04 the drawing mode comes from the flag of the system file, which is on here; from
  // 8.04 the section's own value, off, takes its place. The flag must therefore be set before the
  // section is read.
  EXPECT_EQ(c.IsometricDrawingMode, !from("8.04"));
  // This one came later than its neighbours, at 8.11, and is on when the file lacks it.
  EXPECT_EQ(c.PerformanceRubberBanding, !from("8.11"));
  // Before 8.06 both grids dock at the bottom. From 8.06 the two positions differ, right and
  // floating, so mixing up the grids would show.
  EXPECT_EQ(c.EditGridDockPosition, from("8.06") ? TDockPosition::DockRight : TDockPosition::DockBottom);
  EXPECT_EQ(c.EditGridSingleClickZoomToItem, !from("8.06"));
  EXPECT_EQ(c.ResultsGridDockPosition, from("8.06") ? TDockPosition::DockFloat : TDockPosition::DockBottom);
  EXPECT_EQ(c.ResultsGridSingleClickZoomToItem, !from("8.06"));
}

INSTANTIATE_TEST_SUITE_P(Versions, EditorOptions, ::testing::Values("8.03", "8.04", "8.05", "8.06", "8.10", "8.11"));

// ---- The defaults file ----

class FixedMachine : public IMachineIdentifierProvider {
 public:
  // The defaults file's name contains this identifier. A fixed one makes the name the same on
  // whatever machine the tests run.
  std::string MacAddressString() const override { return "00155D0A1B2C"; }
};

// The defaults file's folder and machine for one test.
class DefaultsFileTest : public ::testing::Test {
 protected:
  // Folders and machine identifier are settings of the whole program, not of a network, so they
  // are exchanged before each test and put back after it.
  void SetUp() override {
    SetFolders(TFolders(folder_.Path() / "shipped", folder_.Path() / "user"));
    // Takes the address of a member of the fixture, so TearDown has to clear it before the fixture
    // is gone.
    SetMachineIdentifier(&machine_);
    // The defaults file and its sibling folders live under the user folder, which has to exist
    // before a test writes there.
    std::filesystem::create_directories(folder_.Path() / "user");
  }
  void TearDown() override {
    SetMachineIdentifier(nullptr);
    SetFolders(saved_);
  }

  TTempFolder folder_;
  // Taken while the fixture is being built, which is before SetUp puts the test's folders in
  // place; it is what TearDown restores.
  TFolders saved_ = Folders();
  FixedMachine machine_;
};

// A tank and an end pressure joined by a pipe drawn with the tab's default
// pipe: the pipe's id.
int DrawPipeWithTheDefaultPipe(TNetwork& tab) {
  // The id is known once the node has been added, so the name is given afterwards through the
  // network and not on the local node.
  const auto node = [&tab](TNodeType type, int x) {
    TNode n;
    n.Clear();
    n.SetType(type);
    n.x = x;
    n.y = 100;
    const int id = tab.AddNode(n);
    tab.GetNode(id).SetName("N" + std::to_string(id));
    return id;
  };
  // The order in which the two node calls run is left open by C++, so which node gets the lower id
  // is not fixed. Callers should depend on the pipe's id alone.
  return tab.AddPipeLink(node(TNodeType::Tank, 100), node(TNodeType::EndPressure, 300), *tab.ConfigOptions.DefaultPipe);
}

// The system saved, read back and saved again gives the bytes of its first
// save.
void ExpectSavedAsItReadsBack(TNetwork& tab, const std::filesystem::path& folder) {
  const std::filesystem::path first = folder / "First.cvn";
  const std::filesystem::path second = folder / "Second.cvn";
  std::string error;
  // An ASSERT in a helper ends the helper and not the test that called it; here the calls stand at
  // the end of their tests.
  ASSERT_TRUE(tab.SaveSystemFile(first, &error)) << error;
  TNetwork reopened;
  // No box is expected, so the file just written has to load without a message.
  TScriptedPrompt quiet;
  ASSERT_TRUE(reopened.LoadSystemFile(first, quiet));
  ASSERT_TRUE(reopened.SaveSystemFile(second, &error)) << error;
  std::vector<std::uint8_t> firstBytes;
  std::vector<std::uint8_t> secondBytes;
  ASSERT_TRUE(ReadFileBytes(first, firstBytes));
  ASSERT_TRUE(ReadFileBytes(second, secondBytes));
  // Comparing whole files finds a value that changes on its way through the reader even if nobody
  // thought of testing it by name.
  EXPECT_TRUE(testing::SameBytes(secondBytes, firstBytes));
}

TEST_F(DefaultsFileTest, TheFileCarriesTheMachineIdentifierInItsName) {
  // The name is made of the user folder, the machine's identifier and a fixed beginning and
  // ending, so two machines sharing a folder keep separate defaults.
  EXPECT_EQ(TNetwork::DefaultConfigOptionsFileName(), folder_.Path() / "user" / "ConfigOptions00155D0A1B2C.defaults");
}

TEST_F(DefaultsFileTest, RoundTripsUnderItsPerMachineName) {
  TNetwork source;
  // Values away from the defaults, so that a field which is dropped on the way comes back as
  // something else and is noticed.
  SetConfigOptionsAwayFromDefaults(source.ConfigOptions);
  std::string error;
  ASSERT_TRUE(
      TNetwork::SaveDefaultConfigOptionsFile(source.ConfigOptions, TNetwork::DefaultConfigOptionsFileName(), &error))
      << error;

  TNetwork tab;
  TScriptedPrompt prompt;
  ASSERT_TRUE(tab.LoadDefaultConfigOptionsFile(TNetwork::DefaultConfigOptionsFileName(), prompt));
  // Everything but the calculations, which the defaults file does not hold.
  TConfigOptions expected = WithoutDefaultPipe(source.ConfigOptions);
  // The calculations of a new network are put into the expected record below. The tab starts out
  // with the same ones, and the file has none to change them.
  const TConfigOptions cleared = TNetwork().ConfigOptions;
  expected.CalculationParameters = cleared.CalculationParameters;
  expected.MethodOfSolution = cleared.MethodOfSolution;
  expected.MethodOfCalculationCompressible = cleared.MethodOfCalculationCompressible;
  expected.GasSystemCheckFinalNodeBalanceUsePercent = cleared.GasSystemCheckFinalNodeBalanceUsePercent;
  expected.PipelineEfficiencyE = cleared.PipelineEfficiencyE;
  expected.ZCompressibilityModel = cleared.ZCompressibilityModel;
  expected.ZCompressibilityFactor = cleared.ZCompressibilityFactor;
  expected.NodeBalancingToleranceFinal_bar = cleared.NodeBalancingToleranceFinal_bar;
  EXPECT_EQ(WithoutDefaultPipe(tab.ConfigOptions), expected);
  // WithoutDefaultPipe takes the pipe out of the comparison above, so the two pipes are compared
  // here by their saved bytes.
  EXPECT_EQ(PipeRecord(*tab.ConfigOptions.DefaultPipe), PipeRecord(*source.ConfigOptions.DefaultPipe));
}

TEST_F(DefaultsFileTest, WithoutAFileTheOptionsStayAndAnUnreadableFileResetsThem) {
  TNetwork tab;
  tab.ConfigOptions.DefaultTextSize = 20;
  TScriptedPrompt prompt;
  // No file is the ordinary case of a first start: the answer is false, no box appears and the
  // text size of 20 survives.
  EXPECT_FALSE(tab.LoadDefaultConfigOptionsFile(TNetwork::DefaultConfigOptionsFileName(), prompt));
  EXPECT_EQ(tab.ConfigOptions.DefaultTextSize, 20);
  // A folder where the file should be cannot be read as a file: it is named
  // with the reason.
  const std::filesystem::path file = TNetwork::DefaultConfigOptionsFileName();
  // Makes the read fail although the path exists. The reason quoted in the box, "Is a directory",
  // is the system's own wording on POSIX platforms.
  std::filesystem::create_directories(file);
  tab.ConfigOptions.DefaultPipe->SetName("Changed");
  prompt.Expect(TMsgDlgType::mtWarning,
                "An error occured reading the default Config Options.\r\rPlease review the "
                "Config Options values and the Save as the Defaults.\r \r" +
                    file.string() +
                    "\rIs a directory\r\rThe config options will be set to the standard set "
                    "of defaults.");
  // Also false, but with the warning, and now the options are reset: the text size goes from 20 to
  // 7 and the changed pipe name back to the standard one.
  EXPECT_FALSE(tab.LoadDefaultConfigOptionsFile(file, prompt));
  EXPECT_TRUE(prompt.AllAnswered());
  EXPECT_EQ(tab.ConfigOptions.DefaultTextSize, 7);
  EXPECT_EQ(tab.ConfigOptions.DefaultPipe->Name, "Default Pipe");
}

TEST(DefaultsFile, ADefaultPipeWithAPumpAndAValveGivesNewPipesNeither) {
  TNetwork source;
  TPipe& pipe = *source.ConfigOptions.DefaultPipe;
  // From here each valve and pump field looked at below is moved off its standard value, the two
  // switches to false and PreventBackflow to true, so a field that is not stripped is seen.
  pipe.FlowControlCount = 1;
  pipe.FlowControlUseInCalc = false;
  pipe.FlowControl.SetName("FCV");
  pipe.FlowControl.FlowControl_m3s = 0.01;
  pipe.FlowControlLoss_Bar = 0.3;
  pipe.FlowControlPositionPercentageAlongPipe = 50;
  pipe.FlowControlx = 5;
  pipe.FlowControly = 6;
  pipe.PreventBackflow = true;
  pipe.PumpCount = 1;
  pipe.PumpUseInCalc = false;
  *pipe.Pump = testing::MakeFivePointPump();
  pipe.PumpElevation_m = 2;
  TBinaryWriter w;
  // Written straight to memory, without the file or its name, as the test is about the pipe in the
  // record.
  SaveDefaultConfigOptions(source.ConfigOptions, w);

  TNetwork tab;
  TScriptedPrompt prompt;
  TBinaryReader r(w.Bytes());
  tab.LoadDefaultConfigOptions(tab.ConfigOptions, r, prompt);
  const TPipe& loaded = *tab.ConfigOptions.DefaultPipe;
  EXPECT_EQ(loaded.Name, "Default Pipe");
  // A count of 0 is not enough: the position, the coordinates and the valve's data must be cleared
  // too, or a valve added to a new pipe later would start with the old settings.
  EXPECT_EQ(loaded.FlowControlCount, 0);
  EXPECT_TRUE(loaded.FlowControlUseInCalc);
  EXPECT_EQ(loaded.FlowControl.Name, "");
  EXPECT_EQ(loaded.FlowControl.FlowControl_m3s, 0);
  EXPECT_EQ(loaded.FlowControlLoss_Bar, 0);
  EXPECT_EQ(loaded.FlowControlPositionPercentageAlongPipe, 0);
  EXPECT_EQ(loaded.FlowControlx, 0);
  EXPECT_EQ(loaded.FlowControly, 0);
  EXPECT_FALSE(loaded.PreventBackflow);
  EXPECT_EQ(loaded.PumpCount, 0);
  EXPECT_TRUE(loaded.PumpUseInCalc);
  // Asks whether a pump record exists at all. The pipe comes back without one, not with an empty
  // one.
  EXPECT_FALSE(loaded.Pump.IsMade());
  EXPECT_EQ(loaded.PumpElevation_m, 0);
}

// The default pipe that was not read is the standard one, as a new system's:
// a cleared pipe has no length and no bore to draw pipes with.
TEST(DefaultsFile, ANewerFileLeavesTheOptionsAndGivesTheStandardDefaultPipe) {
  TNetwork source;
  SetConfigOptionsAwayFromDefaults(source.ConfigOptions);
  const Bytes bytes = testing::DefaultsFileOfVersion(source.ConfigOptions, "9.00");
  TNetwork tab;
  // The snapshot to which the options are held after the refused load; the file's own values are
  // all away from it.
  const TConfigOptions before = tab.ConfigOptions;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtInformation,
                "A default config options file exists that has been produced by Corvane version 9.00\r\r"
                "This version of Corvane is 8.16 and cannot load the default config options file.\r\r"
                "The config options will be set to the standard set of defaults.");
  TBinaryReader r(bytes);
  tab.LoadDefaultConfigOptions(tab.ConfigOptions, r, prompt);
  // The version is judged before any section is read, so not one option of the newer file may have
  // reached the tab.
  EXPECT_EQ(tab.ConfigOptions, before);
  // A network that has loaded nothing gives the standard pipe to compare with.
  TNetwork fresh;
  EXPECT_EQ(PipeRecord(*tab.ConfigOptions.DefaultPipe), PipeRecord(*fresh.ConfigOptions.DefaultPipe));
}

// The version record (8 bytes), the units section (133 bytes) and a part of
// the drawing options of a defaults file, read into the tab, which says the
// warning given and nothing else.
void ReadCutDefaultsFile(TNetwork& tab, Bytes bytes, const std::string& warning) {
  // Keeps 151 bytes. The units section is whole and the drawing options end after 10 of their 43
  // bytes.
  bytes.resize(8 + 133 + 10);
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, warning);
  TBinaryReader r(bytes);
  tab.LoadDefaultConfigOptions(tab.ConfigOptions, r, prompt);
}

TEST(DefaultsFile, ADamagedFileIsReportedAndKeepsWhatWasRead) {
  TNetwork source;
  SetConfigOptionsAwayFromDefaults(source.ConfigOptions);
  TNetwork tab;
  // The source's pipe is called otherwise, but the cut lies far before it, so the message can
  // speak of the options' record only.
  ReadCutDefaultsFile(tab, testing::DefaultsFileOfVersion(source.ConfigOptions, "8.16"),
                      "An error occured reading the default Config Options.\r\r"
                      "Please review the Config Options values and the Save as the Defaults.\r \r"
                      "Configuration options: the file ends inside this record.\r"
                      "The options not taken from the file keep their standard values, and the default pipe is the "
                      "standard one.");
  // The units were read before the break and are kept, gallons (USA) as in the source. The text
  // size, 9 in the source, was not reached and stays at 7.
  EXPECT_EQ(tab.ConfigOptions.UnitOfFlow, unt_gpm_USA);
  EXPECT_EQ(tab.ConfigOptions.DefaultTextSize, 7);
  EXPECT_EQ(tab.ConfigOptions.DefaultPipe->Name, "Default Pipe");
}

TEST(DefaultsFile, ADefaultPipeThatDoesNotReadIsSaidAndIsTheStandardOne) {
  TNetwork source;
  SetConfigOptionsAwayFromDefaults(source.ConfigOptions);
  Bytes bytes = testing::DefaultsFileOfVersion(source.ConfigOptions, "8.16");
  // One byte off the end falls into the default pipe, the last record of the file, and leaves the
  // options before it whole.
  bytes.resize(bytes.size() - 1);
  TNetwork tab;
  TScriptedPrompt prompt;
  // The damaged pipe is named by the name it has in the file, so that much of it had been read
  // before the end was met.
  prompt.Expect(TMsgDlgType::mtWarning,
                "An error occured reading the default Config Options.\r\r"
                "Please review the Config Options values and the Save as the Defaults.\r \r"
                "Configuration options, default pipe, My default: the file ends inside this record.\r"
                "The default pipe is the standard one.");
  TBinaryReader r(bytes);
  tab.LoadDefaultConfigOptions(tab.ConfigOptions, r, prompt);
  // The options are kept as read; damage in the pipe costs the pipe alone.
  EXPECT_EQ(tab.ConfigOptions.DefaultTextSize, 9);
  TNetwork fresh;
  EXPECT_EQ(PipeRecord(*tab.ConfigOptions.DefaultPipe), PipeRecord(*fresh.ConfigOptions.DefaultPipe));
}

class OldDefaultsFile : public ::testing::TestWithParam<const char*> {};

TEST_P(OldDefaultsFile, ReadsTheSectionsOfItsVersion) {
  const std::string V = GetParam();
  TNetwork source;
  SetConfigOptionsAwayFromDefaults(source.ConfigOptions);
  TNetwork tab;
  TScriptedPrompt prompt;
  const Bytes bytes = testing::DefaultsFileOfVersion(source.ConfigOptions, V);
  TBinaryReader r(bytes);
  tab.LoadDefaultConfigOptions(tab.ConfigOptions, r, prompt);
  // Read to the last byte: each version's sections must be taken at their own length for the pipe
  // at the end to be found.
  EXPECT_TRUE(r.AtEnd());
  // One field each from the drawing and the editor section shows that the file's version is handed
  // on to the readers of the sections.
  EXPECT_EQ(tab.ConfigOptions.DefaultTextSize, versionAtLeast(V, "7.17") ? 9 : 7);
  EXPECT_EQ(tab.ConfigOptions.EditGridDockPosition,
            versionAtLeast(V, "8.06") ? TDockPosition::DockRight : TDockPosition::DockBottom);
  EXPECT_EQ(tab.ConfigOptions.DefaultPipe->Name, "My default");
}

// 7.16 lies before both gates, 8.05 between them and 8.16 after them.
INSTANTIATE_TEST_SUITE_P(Versions, OldDefaultsFile, ::testing::Values("7.16", "8.05", "8.16"));

// ---- Values the system file's reader refuses or replaces ----
//
// The defaults file held to the system file's rules: a value the system
// file's reader refuses is damage, said naming the field, and never kept; a
// value beyond what its entry takes is replaced and said; a system saved
// after any of them opens again. And no defaults file is written that its
// reader would not take back.

constexpr double kDefaultsNaN = std::numeric_limits<double>::quiet_NaN();
// Together with the extreme integers below, the values a damaged file may hold that no entry would
// let through.
constexpr double kDefaultsInfinity = std::numeric_limits<double>::infinity();
constexpr std::int32_t kDefaultsIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kDefaultsIntMin = std::numeric_limits<std::int32_t>::min();

// The atmosphere a new system has.
constexpr double kDefaultsTestStandardAtmosphere_bar_a = 1.01325;

// The start of a message about the default pipe. It ends with the pipe's name, so a test that uses
// it has to name its pipe Default Pipe.
constexpr const char* kPipePlace = "Configuration options, default pipe, Default Pipe: ";
constexpr const char* kOptionsPlace = "Configuration options: ";

// The warning of options whose values were refused, each named, and of a
// damaged default pipe.
std::string OptionsRefused(const std::vector<std::string>& lines) {
  std::string text = kDefaultsFileReadError;
  // A line for each refused option, in the order given, which has to be the file's order.
  for (const std::string& line : lines) text += kOptionsPlace + line + "\r";
  return text + "The options named keep their standard values.";
}
// For damage in the pipe alone. The closing sentence then speaks of the pipe and says nothing of
// options kept at their standard values.
std::string PipeDamage(const std::string& line) {
  return std::string(kDefaultsFileReadError) + kPipePlace + line + "\rThe default pipe is the standard one.";
}
// The warning as the defaults file's reader gives it, which names the file
// after its first words.
std::string NamingTheDefaultsFile(const std::string& text) {
  const std::string start = kDefaultsFileReadError;
  // A text with another beginning, such as the box of replaced values, does not name the file and
  // is returned as it is.
  if (!text.starts_with(start)) return text;
  // The path goes between the fixed opening and the first line of detail, on a line of its own.
  return start + TNetwork::DefaultConfigOptionsFileName().string() + "\r" + text.substr(start.size());
}
// The box of values replaced, one line each.
std::string Replaced(const std::vector<std::string>& lines) {
  std::string text = "Values that the file holds are beyond what their entries take and have been replaced.\r\r";
  // Unlike the warning of refused values, this text ends with its last line and has no closing
  // sentence.
  for (const std::string& line : lines) text += line + "\r";
  return text;
}
// What a save refused for a value its file's reader refuses says, before
// the line that names the value.
constexpr const char* kNotWritten = "The file would hold a value that cannot be read back, so nothing was written:\r";

// One value of the defaults file, the box its reader shows, and what the
// record then holds.
struct TDefaultsValue {
  const char* what;
  // Puts the value into the source's options before they are written; check below is run on the
  // options read back.
  std::function<void(TConfigOptions&)> edit;
  // Tells the two outcomes apart: a warning for a value refused as damage, information for one
  // that was replaced.
  TMsgDlgType box;
  std::string text;
  std::function<void(const TConfigOptions&)> check;
};

std::ostream& operator<<(std::ostream& os, const TDefaultsValue& v) { return os << v.what; }

// Compares the pipe's main measures with those of a new network instead of with written-out
// numbers, so it keeps up with a change of the standard pipe.
void ExpectStandardPipe(const TConfigOptions& c) {
  const TNetwork fresh;
  const TPipe& standard = *fresh.ConfigOptions.DefaultPipe;
  const TPipe& pipe = *c.DefaultPipe;
  EXPECT_EQ(pipe.Name, "Default Pipe");
  EXPECT_EQ(pipe.Length_m, standard.Length_m);
  EXPECT_EQ(pipe.InnerDiameter_m, standard.InnerDiameter_m);
  EXPECT_EQ(pipe.InnerRoughness_m, standard.InnerRoughness_m);
  EXPECT_EQ(pipe.WeightPerMetre_kg, standard.WeightPerMetre_kg);
}

// Joins the test folders and the fixed machine to the table of values; the file has to exist on
// disk for these tests.
class DefaultsFileValue : public DefaultsFileTest, public ::testing::WithParamInterface<TDefaultsValue> {};

// A damaged defaults file is named, with the line naming what its reader
// refused, whatever the damage: the version record's size, the file's end.
struct TDamagedDefaults {
  // Also the name of the test case, so it may hold letters and digits but no blanks.
  const char* what;
  // A std::string and not a character pointer, because the damaged contents include zero bytes.
  std::string bytes;
  std::string refused;
};

std::ostream& operator<<(std::ostream& os, const TDamagedDefaults& c) { return os << c.what; }

class DamagedDefaultsFile : public DefaultsFileTest, public ::testing::WithParamInterface<TDamagedDefaults> {};

TEST_P(DamagedDefaultsFile, IsNamedWithWhatWasRefused) {
  const std::filesystem::path file = TNetwork::DefaultConfigOptionsFileName();
  // The stream is a temporary and closes at the end of the statement, so the bytes are on disk
  // before the file is loaded.
  std::ofstream(file, std::ios::binary) << GetParam().bytes;
  TNetwork tab;
  tab.ConfigOptions.DefaultPipe->SetName("Changed");
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning, std::string(kDefaultsFileReadError) + file.string() + "\r" +
                                            GetParam().refused + "\r" + kDefaultsSectionsKeptStandard);
  // The answer is true although the file is damaged. False is kept for a file that is missing or
  // cannot be read at all, as the folder in the test further up.
  EXPECT_TRUE(tab.LoadDefaultConfigOptionsFile(file, prompt));
  EXPECT_TRUE(prompt.AllAnswered());
  ExpectStandardPipe(tab.ConfigOptions);
}

// The file starts with the length of the version text in four bytes, lowest first: 40 42 0F 00 is
// 64 + 66 x 256 + 15 x 65536 = 1000000, and four bytes of FF are -1. Both must be refused before
// that many bytes are asked for. The explicit lengths keep the zero bytes in the strings.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDefaultsFile,
    ::testing::Values(TDamagedDefaults{"Empty", "", "Configuration options: the file ends inside this record."},
                      TDamagedDefaults{"ShorterThanTheVersionSize", std::string("\x02\x00", 2),
                                       "Configuration options: the file ends inside this record."},
                      TDamagedDefaults{
                          "AVersionLongerThanTheFile", std::string("\x40\x42\x0F\x00", 4) + std::string(5000, '\x5A'),
                          "Configuration options: the version is 1000000 bytes long, more than the file holds."},
                      TDamagedDefaults{"AVersionOfANegativeSize", std::string(6000, '\xFF'),
                                       "Configuration options: the version is -1 bytes long, which cannot be."}),
    [](const ::testing::TestParamInfo<TDamagedDefaults>& info) { return std::string(info.param.what); });

// The file as a damaged or foreign writer leaves it: the record's sections
// written as they stand.
void WriteDefaultsFile(const TConfigOptions& options) {
  TBinaryWriter w;
  // Not the writer SaveDefaultConfigOptionsFile, which refuses values its reader would refuse:
  // these tests need such a file to exist.
  SaveDefaultConfigOptions(options, w);
  ASSERT_TRUE(WriteFileAtomically(TNetwork::DefaultConfigOptionsFileName(), w.Bytes()));
}

TEST_P(DefaultsFileValue, IsSaidAndNeverReachesASavedSystem) {
  TNetwork source;
  // The expected texts contain this name. It is set before the case's own edit, which may go on to
  // change the pipe.
  source.ConfigOptions.DefaultPipe->SetName("Default Pipe");
  GetParam().edit(source.ConfigOptions);
  WriteDefaultsFile(source.ConfigOptions);

  TNetwork tab;
  {
    TScriptedPrompt prompt;
    // Exactly one box, of the case's kind. NamingTheDefaultsFile adds the path to the warnings and
    // leaves the information texts alone.
    prompt.Expect(GetParam().box, NamingTheDefaultsFile(GetParam().text));
    ASSERT_TRUE(tab.LoadDefaultConfigOptionsFile(TNetwork::DefaultConfigOptionsFileName(), prompt));
  }
  // The box is half of the rule; the other half is what the tab holds afterwards.
  GetParam().check(tab.ConfigOptions);

  // Every system saved afterwards opens again, without a word.
  const std::filesystem::path system = folder_.Path() / "Saved.cvn";
  std::string error;
  // Saving proves that nothing refused has stayed in the options, since a system file holds the
  // default pipe and the options too.
  ASSERT_TRUE(tab.SaveSystemFile(system, &error)) << error;
  TNetwork reopened;
  TScriptedPrompt quiet;
  EXPECT_TRUE(reopened.LoadSystemFile(system, quiet));
  // And so do the defaults saved from it.
  EXPECT_TRUE(
      TNetwork::SaveDefaultConfigOptionsFile(tab.ConfigOptions, TNetwork::DefaultConfigOptionsFileName(), &error))
      << error;
  // A second load of the defaults, now written from the repaired options, must be silent.
  TNetwork next;
  EXPECT_TRUE(next.LoadDefaultConfigOptionsFile(TNetwork::DefaultConfigOptionsFileName(), quiet));
}

// Shortens the edits in the table, which mostly change one field of the default pipe.
TPipe& Pipe(TConfigOptions& c) { return *c.DefaultPipe; }

// The split the table shows: a measure that is not a number, or an atmosphere out of bounds, is
// damage and gets the warning; a finite measure that its entry would not take is replaced and gets
// the information. The pipe's measures are held in metres and named in the unit of their entry, so
// a roughness of -1e-3 m reads -1.0000 mm and its replacement 4.6e-05 m reads 0.0460 mm.
INSTANTIATE_TEST_SUITE_P(
    Values, DefaultsFileValue,
    ::testing::Values(
        TDefaultsValue{"bore not a number", [](TConfigOptions& c) { Pipe(c).InnerDiameter_m = kDefaultsNaN; },
                       TMsgDlgType::mtWarning, PipeDamage("the inside diameter is not a number."), ExpectStandardPipe},
        TDefaultsValue{"bore infinite", [](TConfigOptions& c) { Pipe(c).InnerDiameter_m = kDefaultsInfinity; },
                       TMsgDlgType::mtWarning, PipeDamage("the inside diameter is not a number."), ExpectStandardPipe},
        TDefaultsValue{"velocity not a number", [](TConfigOptions& c) { Pipe(c).Velocity_ms = -kDefaultsNaN; },
                       TMsgDlgType::mtWarning, PipeDamage("the velocity is not a number."), ExpectStandardPipe},
        TDefaultsValue{"length -5 m", [](TConfigOptions& c) { Pipe(c).Length_m = -5; }, TMsgDlgType::mtInformation,
                       Replaced({std::string(kPipePlace) +
                                 "the length is -5.0000 m, which its entry does not take; 3.0480 m is used."}),
                       [](const TConfigOptions& c) { EXPECT_EQ(c.DefaultPipe->Length_m, 3.048); }},
        TDefaultsValue{"length 0", [](TConfigOptions& c) { Pipe(c).Length_m = 0; }, TMsgDlgType::mtInformation,
                       Replaced({std::string(kPipePlace) +
                                 "the length is 0.0000 m, which its entry does not take; 3.0480 m is used."}),
                       [](const TConfigOptions& c) { EXPECT_EQ(c.DefaultPipe->Length_m, 3.048); }},
        TDefaultsValue{"length 1e308", [](TConfigOptions& c) { Pipe(c).Length_m = 1e308; }, TMsgDlgType::mtInformation,
                       Replaced({std::string(kPipePlace) +
                                 "the length is more than 1000000000 m, which its entry does not take; 3.0480 m is "
                                 "used."}),
                       [](const TConfigOptions& c) { EXPECT_EQ(c.DefaultPipe->Length_m, 3.048); }},
        TDefaultsValue{"roughness 1e308", [](TConfigOptions& c) { Pipe(c).InnerRoughness_m = 1e308; },
                       TMsgDlgType::mtInformation,
                       Replaced({std::string(kPipePlace) +
                                 "the roughness is more than 1000000000 mm, which its entry does not take; 0.0460 mm "
                                 "is used."}),
                       [](const TConfigOptions& c) { EXPECT_EQ(c.DefaultPipe->InnerRoughness_m, 4.6e-05); }},
        TDefaultsValue{"roughness -1", [](TConfigOptions& c) { Pipe(c).InnerRoughness_m = -1e-3; },
                       TMsgDlgType::mtInformation,
                       Replaced({std::string(kPipePlace) +
                                 "the roughness is -1.0000 mm, which its entry does not take; 0.0460 mm is used."}),
                       [](const TConfigOptions& c) { EXPECT_EQ(c.DefaultPipe->InnerRoughness_m, 4.6e-05); }},
        TDefaultsValue{"bore 0 and 5e-324",
                       [](TConfigOptions& c) {
                         Pipe(c).InnerDiameter_m = 0;
                         // The smallest double above 0. The wall thickness takes it without a
                         // word, so the box names the bore alone.
                         Pipe(c).WallThickness_m = 5e-324;
                       },
                       TMsgDlgType::mtInformation,
                       Replaced({std::string(kPipePlace) +
                                 "the inside diameter is 0.0000 mm, which its entry does not take; 102.2600 mm is "
                                 "used."}),
                       [](const TConfigOptions& c) { EXPECT_EQ(c.DefaultPipe->InnerDiameter_m, 0.10226); }},
        TDefaultsValue{"weight and line width",
                       [](TConfigOptions& c) {
                         // The weight is set first, yet the line width is named first: the lines
                         // follow the reader's order and not the order of these edits.
                         Pipe(c).WeightPerMetre_kg = -1;
                         Pipe(c).LineWidth = kDefaultsIntMax;
                       },
                       TMsgDlgType::mtInformation,
                       Replaced({std::string(kPipePlace) +
                                     "the line width is 2147483647, which its entry does not take (0 to 5); 0 is used.",
                                 std::string(kPipePlace) +
                                     "the weight per length is -1.0000 kg/m, which its entry does not take; 16.0751 "
                                     "kg/m is used."}),
                       [](const TConfigOptions& c) {
                         EXPECT_EQ(c.DefaultPipe->LineWidth, 0);
                         EXPECT_EQ(c.DefaultPipe->WeightPerMetre_kg, 16.0751);
                       }},
        TDefaultsValue{"atmosphere -5 bar.a", [](TConfigOptions& c) { c.Atmosphere_bar_a = -5; },
                       TMsgDlgType::mtWarning,
                       OptionsRefused({"the atmosphere is -5.000 bar.a; it must be 0.009 bar.a or more."}),
                       [](const TConfigOptions& c) {
                         // Not -5, and not the nearest permitted 0.009 either, but the atmosphere
                         // of a new system. The default pipe is checked as well, since a refused
                         // option must not cost the rest.
                         EXPECT_EQ(c.Atmosphere_bar_a, kDefaultsTestStandardAtmosphere_bar_a);
                         ExpectStandardPipe(c);
                       }},
        TDefaultsValue{
            "atmosphere 0", [](TConfigOptions& c) { c.Atmosphere_bar_a = 0; }, TMsgDlgType::mtWarning,
            OptionsRefused({"the atmosphere is 0.000 bar.a; it must be 0.009 bar.a or more."}),
            [](const TConfigOptions& c) { EXPECT_EQ(c.Atmosphere_bar_a, kDefaultsTestStandardAtmosphere_bar_a); }},
        TDefaultsValue{
            "atmosphere just below", [](TConfigOptions& c) { c.Atmosphere_bar_a = 0.0089999; }, TMsgDlgType::mtWarning,
            OptionsRefused({"the atmosphere is 0.0089999 bar.a; it must be 0.009 bar.a or more."}),
            [](const TConfigOptions& c) { EXPECT_EQ(c.Atmosphere_bar_a, kDefaultsTestStandardAtmosphere_bar_a); }},
        TDefaultsValue{
            "atmosphere 1e308", [](TConfigOptions& c) { c.Atmosphere_bar_a = 1e308; }, TMsgDlgType::mtWarning,
            OptionsRefused({"the atmosphere is more than 1000000000 bar.a; it must be below 1000000.000 bar.a."}),
            [](const TConfigOptions& c) { EXPECT_EQ(c.Atmosphere_bar_a, kDefaultsTestStandardAtmosphere_bar_a); }},
        TDefaultsValue{
            "atmosphere not a number", [](TConfigOptions& c) { c.Atmosphere_bar_a = kDefaultsNaN; },
            TMsgDlgType::mtWarning, OptionsRefused({"the atmosphere is not a number."}),
            [](const TConfigOptions& c) { EXPECT_EQ(c.Atmosphere_bar_a, kDefaultsTestStandardAtmosphere_bar_a); }},
        TDefaultsValue{"text sizes at the int extremes",
                       [](TConfigOptions& c) {
                         // The extremes of a 32-bit integer must be printed in full in the message
                         // and must not run over when compared with the range.
                         c.DefaultTextSize = kDefaultsIntMax;
                         c.DemandTextSize = kDefaultsIntMin;
                         c.NodeLabelSpacingY = -1;
                       },
                       TMsgDlgType::mtInformation,
                       Replaced({std::string(kOptionsPlace) +
                                     "the text size is 2147483647, which its entry does not take (7 to 12); 7 is used.",
                                 std::string(kOptionsPlace) +
                                     "the demand text size is -2147483648, which its entry does not take (8 to 13); 8 "
                                     "is used.",
                                 std::string(kOptionsPlace) +
                                     "the node label spacing is -1, which its entry does not take (11 to 16); 11 is "
                                     "used."}),
                       [](const TConfigOptions& c) {
                         // The three ranges differ, 7 to 12, 8 to 13 and 11 to 16, and the value
                         // used is the lowest of its own range, whether the stored one was too
                         // great or too small.
                         EXPECT_EQ(c.DefaultTextSize, 7);
                         EXPECT_EQ(c.DemandTextSize, 8);
                         EXPECT_EQ(c.NodeLabelSpacingY, 11);
                       }},
        TDefaultsValue{"text sizes of 0 and the largest taken",
                       [](TConfigOptions& c) {
                         c.DefaultTextSize = 0;
                         // 13 and 16 are the largest their entries take and are kept, so the box
                         // has a line for the text size alone.
                         c.DemandTextSize = 13;
                         c.NodeLabelSpacingY = 16;
                       },
                       TMsgDlgType::mtInformation,
                       Replaced({std::string(kOptionsPlace) +
                                 "the text size is 0, which its entry does not take (7 to 12); 7 is used."}),
                       [](const TConfigOptions& c) {
                         EXPECT_EQ(c.DefaultTextSize, 7);
                         EXPECT_EQ(c.DemandTextSize, 13);
                         EXPECT_EQ(c.NodeLabelSpacingY, 16);
                       }},
        TDefaultsValue{"decimals",
                       [](TConfigOptions& c) {
                         // One of the first kind of decimals and the last one, with a value above
                         // the range and one below it.
                         c.UnitAttributePostDecimalPlaces[unt_length] = kDefaultsIntMax;
                         c.UnitAttributePostDecimalPlaces[unt_atmospheric_pressure] = -1;
                       },
                       TMsgDlgType::mtInformation,
                       Replaced({std::string(kOptionsPlace) +
                                     "the number of decimals shown for Length is 2147483647, which its entry does not "
                                     "take (0 to 6); 3 is used.",
                                 std::string(kOptionsPlace) +
                                     "the number of decimals shown for Atmospheric Pressure is -1, which its entry "
                                     "does not take (0 to 6); 6 is used."}),
                       [](const TConfigOptions& c) {
                         // The replacement is the standard number of that quantity, 3 for a length
                         // and 6 for the atmospheric pressure, not the end of the range that was
                         // passed.
                         EXPECT_EQ(c.UnitAttributePostDecimalPlaces[unt_length], 3);
                         EXPECT_EQ(c.UnitAttributePostDecimalPlaces[unt_atmospheric_pressure], 6);
                       }}));

// A refused value is never kept: its option keeps its standard value, and
// the fields before and after it are read.
TEST(DefaultsFileDamage, KeepsEveryFieldButTheRefusedValue) {
  TNetwork source;
  source.ConfigOptions.UnitOfFlow = unt_gpm_USA;
  source.ConfigOptions.PressureReference = TPressureReference::PressureAbsolute;
  // The refused value. The options set around it lie in the same file and have to come through as
  // they are.
  source.ConfigOptions.Atmosphere_bar_a = -5;
  source.ConfigOptions.DefaultTextSize = 9;
  TBinaryWriter w;
  SaveDefaultConfigOptions(source.ConfigOptions, w);
  TNetwork tab;
  TScriptedPrompt prompt;
  prompt.Expect(TMsgDlgType::mtWarning,
                OptionsRefused({"the atmosphere is -5.000 bar.a; it must be 0.009 bar.a or more."}));
  TBinaryReader r(w.Bytes());
  tab.LoadDefaultConfigOptions(tab.ConfigOptions, r, prompt);
  // Reading goes on at the right byte after a refusal, because the refused number has been taken
  // from the file and just its value is dropped.
  EXPECT_EQ(tab.ConfigOptions.PressureReference, TPressureReference::PressureAbsolute);
  EXPECT_EQ(tab.ConfigOptions.Atmosphere_bar_a, kDefaultsTestStandardAtmosphere_bar_a);
  EXPECT_EQ(tab.ConfigOptions.UnitOfFlow, unt_gpm_USA);
  EXPECT_EQ(tab.ConfigOptions.DefaultTextSize, 9);
}

// Each value refused is named, in the file's order, the options' and the
// default pipe's alike; the options keep every value that was not refused,
// and what was replaced is said as well.
TEST(DefaultsFileDamage, NamesEachValueRefused) {
  TNetwork source;
  TConfigOptions& c = source.ConfigOptions;
  // Codes no member of the enumeration has, written through a cast as a damaged file would hold
  // them.
  c.PressureReference = static_cast<TPressureReference>(5);
  c.Atmosphere_bar_a = kDefaultsNaN;
  c.UnitOfFlow = unt_gpm_USA;
  c.DefaultTextSize = 99;
  // A good value beside a bad one, as with the system drawing's paper, the second results colour
  // and the results grid below: the neighbours of a refused value must be kept.
  c.DemandTextSize = 10;
  c.PDFDocumentTypePaperSize[static_cast<std::size_t>(TPDFDocumentType::PDFResultsReport)] =
      static_cast<TPaperSize>(200);
  c.PDFDocumentTypePaperSize[static_cast<std::size_t>(TPDFDocumentType::PDFSystemDrawing)] = TPaperSize::PaperSizeA1;
  c.ResultsColorItem = static_cast<TResultsColorItemEnum>(99);
  c.ResultsColor2 = 0x00123456;
  c.EditGridDockPosition = static_cast<TDockPosition>(7);
  c.ResultsGridDockPosition = TDockPosition::DockRight;
  c.DefaultPipe->SetName("Default Pipe");
  c.DefaultPipe->InnerDiameter_m = kDefaultsNaN;
  TBinaryWriter w;
  SaveDefaultConfigOptions(c, w);

  TNetwork tab;
  // What a refused option has to fall back to, taken from a new network.
  const TConfigOptions standard = TNetwork().ConfigOptions;
  TScriptedPrompt prompt;
  // One box for all refusals, in the order of the file: units, drawing options, colours, editor
  // options, then the pipe. The closing sentence covers options and pipe, as both have a value
  // refused.
  prompt.Expect(TMsgDlgType::mtWarning,
                std::string(kDefaultsFileReadError) +
                    "Configuration options: the pressure reference has the code 5, which is not valid.\r"
                    "Configuration options: the atmosphere is not a number.\r"
                    "Configuration options: the paper size has the code 200, which is not valid.\r"
                    "Configuration options: the results colour item has the code 99, which is not valid.\r"
                    "Configuration options: the edit grid dock position has the code 7, which is not valid.\r"
                    "Configuration options, default pipe, Default Pipe: the inside diameter is not a number.\r"
                    "The options named keep their standard values, and the default pipe is the standard one.");
  // The text size of 99 was replaced, not refused, so it is told in a second box of the other
  // kind.
  prompt.Expect(TMsgDlgType::mtInformation,
                Replaced({std::string(kOptionsPlace) +
                          "the text size is 99, which its entry does not take (7 to 12); 7 is used."}));
  TBinaryReader r(w.Bytes());
  tab.LoadDefaultConfigOptions(tab.ConfigOptions, r, prompt);
  const TConfigOptions& read = tab.ConfigOptions;
  EXPECT_EQ(read.PressureReference, standard.PressureReference);
  EXPECT_EQ(read.Atmosphere_bar_a, kDefaultsTestStandardAtmosphere_bar_a);
  EXPECT_EQ(read.UnitOfFlow, unt_gpm_USA);
  EXPECT_EQ(read.DefaultTextSize, 7);
  EXPECT_EQ(read.DemandTextSize, 10);
  // Picks a document's size by its enumerator, so the test need not know the order of the array.
  const auto paper = [](const TConfigOptions& options, TPDFDocumentType document) {
    return options.PDFDocumentTypePaperSize[static_cast<std::size_t>(document)];
  };
  // The report's refused code 200 falls back to the standard size, while the drawing's A1 from the
  // same three bytes is kept.
  EXPECT_EQ(paper(read, TPDFDocumentType::PDFResultsReport), paper(standard, TPDFDocumentType::PDFResultsReport));
  EXPECT_EQ(paper(read, TPDFDocumentType::PDFSystemDrawing), TPaperSize::PaperSizeA1);
  EXPECT_EQ(read.ResultsColorItem, standard.ResultsColorItem);
  EXPECT_EQ(read.ResultsColor2, 0x00123456u);
  EXPECT_EQ(read.EditGridDockPosition, standard.EditGridDockPosition);
  EXPECT_EQ(read.ResultsGridDockPosition, TDockPosition::DockRight);
  ExpectStandardPipe(read);
  // What was read is saved again as the defaults, and read back without a
  // word.
  TBinaryWriter again;
  // The mended options go through the writer and the reader once more with no box expected: a load
  // must leave nothing that the next load would complain of.
  SaveDefaultConfigOptions(read, again);
  TNetwork next;
  TScriptedPrompt quiet;
  TBinaryReader back(again.Bytes());
  next.LoadDefaultConfigOptions(next.ConfigOptions, back, quiet);
  EXPECT_EQ(WithoutDefaultPipe(next.ConfigOptions), WithoutDefaultPipe(read));
}

// A file that ends after a refused value names that value and where the
// reading broke off; what follows the break keeps its standard values.
TEST(DefaultsFileDamage, NamesTheValuesRefusedBeforeTheFileEnds) {
  TNetwork source;
  source.ConfigOptions.UnitOfFlow = unt_gpm_USA;
  // This value lies in the part of the file that is kept, and the text size of 9 set below is lost
  // with the rest.
  source.ConfigOptions.Atmosphere_bar_a = -5;
  source.ConfigOptions.DefaultTextSize = 9;
  TBinaryWriter w;
  SaveDefaultConfigOptions(source.ConfigOptions, w);
  TNetwork tab;
  // The helper takes its own copy of the bytes and cuts it to 151, so the writer's buffer stays
  // whole.
  ReadCutDefaultsFile(tab, w.Bytes(),
                      std::string(kDefaultsFileReadError) +
                          "Configuration options: the atmosphere is -5.000 bar.a; it must be 0.009 bar.a or more.\r"
                          "Configuration options: the file ends inside this record.\r"
                          "The options not taken from the file keep their standard values, and the default pipe is "
                          "the standard one.");
  // Two reasons for a standard value meet here: the atmosphere was read and refused, the text size
  // was never reached. The flow unit was read and is kept.
  EXPECT_EQ(tab.ConfigOptions.Atmosphere_bar_a, kDefaultsTestStandardAtmosphere_bar_a);
  EXPECT_EQ(tab.ConfigOptions.UnitOfFlow, unt_gpm_USA);
  EXPECT_EQ(tab.ConfigOptions.DefaultTextSize, 7);
  ExpectStandardPipe(tab.ConfigOptions);
}

// ---- Values the reader works out from an older layout ----
//
// Before 4.06 a component's fixed loss is held in bar; the reader works it
// out in m of water (1e5 / (1000 x 9.80665) m a bar). One that no real holds
// once worked out is refused as the system file's reader refuses it, naming
// the field: the default pipe is the standard one, and the defaults and the
// systems saved afterwards open again.

struct TOldFixedLoss {
  const char* what;
  const char* version;
  double loss;          // as the file holds it
  std::string refusal;  // the line naming the field; empty when taken
  double taken_m;       // the loss the default pipe then holds, in m of water
};

// Names the case by its loss and, where it matters, its version.
std::ostream& operator<<(std::ostream& os, const TOldFixedLoss& c) { return os << c.what; }

class OldLayoutFixedLoss : public DefaultsFileTest, public ::testing::WithParamInterface<TOldFixedLoss> {};

// A default pipe whose component has the fixed loss given.
void SetFixedLossOnDefaultPipe(TNetwork& network, double loss) {
  // The loss is put into the field as a bare number. Which unit it has is settled by the layout it
  // is written in: bar in a 4.05 file, metres of water in a 4.06 one.
  TPipe& pipe = *network.ConfigOptions.DefaultPipe;
  pipe.SetName("Default Pipe");
  pipe.ComponentPressureCount = 1;
  pipe.ComponentPressure->SetName("Strainer");
  pipe.ComponentPressure->PressureType = TPressureType::ComponentPressureFixed;
  pipe.ComponentPressure->FixedPressureLoss_mHd = loss;
}

TEST_P(OldLayoutFixedLoss, IsRefusedAsTheSystemReaderRefusesIt) {
  TNetwork source;
  SetFixedLossOnDefaultPipe(source, GetParam().loss);
  const Bytes bytes = testing::DefaultsFileOfVersion(source.ConfigOptions, GetParam().version);
  ASSERT_TRUE(WriteFileAtomically(TNetwork::DefaultConfigOptionsFileName(), bytes));

  TNetwork tab;
  // A pipe is drawn in this network further down, which needs a fluid zone to lie in.
  tab.FluidZonesCount = 1;
  {
    TScriptedPrompt prompt;
    // A loss that can be worked out gives no box, so nothing is expected then and a box would fail
    // the test.
    if (!GetParam().refusal.empty()) {
      prompt.Expect(TMsgDlgType::mtWarning,
                    NamingTheDefaultsFile(std::string(kDefaultsFileReadError) + GetParam().refusal +
                                          "\rThe default pipe is the standard one."));
    }
    ASSERT_TRUE(tab.LoadDefaultConfigOptionsFile(TNetwork::DefaultConfigOptionsFileName(), prompt));
  }
  const TPipe& pipe = *tab.ConfigOptions.DefaultPipe;
  if (GetParam().refusal.empty()) {
    EXPECT_EQ(pipe.ComponentPressureCount, 1);
    // Compared as a ratio, since the losses run from 15 to over 1e303 m and no fixed difference
    // would suit both.
    EXPECT_NEAR(pipe.ComponentPressure->FixedPressureLoss_mHd / GetParam().taken_m, 1, 1e-6);
  } else {
    ExpectStandardPipe(tab.ConfigOptions);
    // The refused pipe is not kept with its component taken off; the whole of it gives way to the
    // standard pipe, which has none.
    EXPECT_EQ(pipe.ComponentPressureCount, 0);
    // The system file's reader refuses the same default pipe with the same
    // line.
    TNetwork twin;
    TScriptedPrompt told;
    // The two readers differ in what follows. The defaults file's reader goes on with the standard
    // pipe, whereas the system file's reader gives up the load and answers false.
    told.Expect(TMsgDlgType::mtInformation, std::string(kSystemFileFormatError) + "\r" + GetParam().refusal);
    const Bytes system = testing::SystemFileOfVersion(source, GetParam().version);
    TBinaryReader r(system);
    EXPECT_FALSE(twin.Load(r, told));
  }

  // The defaults read are saved again, and read back without a word.
  std::string error;
  // Whichever way the case went, the options are fit to be written again.
  ASSERT_TRUE(
      TNetwork::SaveDefaultConfigOptionsFile(tab.ConfigOptions, TNetwork::DefaultConfigOptionsFileName(), &error))
      << error;
  TNetwork next;
  TScriptedPrompt quiet;
  EXPECT_TRUE(next.LoadDefaultConfigOptionsFile(TNetwork::DefaultConfigOptionsFileName(), quiet));
  // A pipe drawn with them saves, and saves alike once read back.
  ASSERT_GT(DrawPipeWithTheDefaultPipe(tab), 0);
  // A value the reader would alter, such as a loss worked out anew at each load, would make the
  // second file differ from the first.
  ExpectSavedAsItReadsBack(tab, folder_.Path());
}

// The wording is shared by the three refused cases and by both readers. It names the component
// within the pipe, one level deeper than kPipePlace.
constexpr const char* kOverflowingLoss =
    "Configuration options, default pipe, Default Pipe, component: the fixed loss is too large to be worked with in "
    "the zone's fluid.";

// 1.8e303 x 1e5 is 1.8e308, just past the largest double of about 1.797e308, while 1e300 bar stays
// within it. An everyday 1.5 bar gives 150000 / 9806.65 = 15.2957 m. In 4.06 the same 1.8e303 is
// already in metres, needs no working out and is taken.
INSTANTIATE_TEST_SUITE_P(Losses, OldLayoutFixedLoss,
                         ::testing::Values(TOldFixedLoss{"1.8e303 bar", "4.05", 1.8e303, kOverflowingLoss, 0},
                                           TOldFixedLoss{"-1.8e303 bar", "4.05", -1.8e303, kOverflowingLoss, 0},
                                           TOldFixedLoss{"1e308 bar", "4.05", 1e308, kOverflowingLoss, 0},
                                           TOldFixedLoss{"1.5 bar", "4.05", 1.5, "", 15.295743},
                                           TOldFixedLoss{"1e300 bar", "4.05", 1e300, "", 1.0197162e301},
                                           TOldFixedLoss{"1.8e303 m of water in 4.06", "4.06", 1.8e303, "", 1.8e303}));

// ---- No file is written that its reader would not take back ----

class DefaultsFileWriter : public DefaultsFileTest {};

TEST_F(DefaultsFileWriter, RefusesAValueItsReaderRefusesNamingItAndLeavesTheOldFile) {
  TNetwork good;
  std::string error;
  // A good file has to be in place first, so that the refused saves below have something they
  // could spoil.
  ASSERT_TRUE(TNetwork::SaveDefaultConfigOptionsFile(good.ConfigOptions, TNetwork::DefaultConfigOptionsFileName()));
  std::vector<std::uint8_t> before;
  ASSERT_TRUE(ReadFileBytes(TNetwork::DefaultConfigOptionsFileName(), before));
  // A value below the range, the zero, one that is no number and one beyond the upper limit: all
  // that the reader refuses for the atmosphere.
  for (const double atmosphere : {-5.0, 0.0, kDefaultsNaN, 1e308}) {
    TNetwork bad;
    bad.ConfigOptions.Atmosphere_bar_a = atmosphere;
    EXPECT_FALSE(
        TNetwork::SaveDefaultConfigOptionsFile(bad.ConfigOptions, TNetwork::DefaultConfigOptionsFileName(), &error));
    // Just the beginning is compared, as the rest of the line differs with the value.
    EXPECT_TRUE(error.starts_with(std::string(kNotWritten) + "Configuration options: the atmosphere is ")) << error;
  }
  TNetwork bad;
  bad.ConfigOptions.DefaultPipe->InnerDiameter_m = kDefaultsNaN;
  EXPECT_FALSE(
      TNetwork::SaveDefaultConfigOptionsFile(bad.ConfigOptions, TNetwork::DefaultConfigOptionsFileName(), &error));
  // The pipe's refusal has one wording, so the whole message is compared, with the place and the
  // field.
  EXPECT_EQ(error, std::string(kNotWritten) + kPipePlace + "the inside diameter is not a number.");
  std::vector<std::uint8_t> after;
  ASSERT_TRUE(ReadFileBytes(TNetwork::DefaultConfigOptionsFileName(), after));
  // Byte for byte the file of the good save: five refused saves later it has been neither emptied
  // nor replaced.
  EXPECT_EQ(after, before);
}

// A default pipe whose component holds its losses in m of water while they
// are shown as a fluid head (a defaults file edited by hand): a pipe drawn
// with it holds them as the reader of a system would, so that the system
// saves alike before and after it is read back.
TEST_F(DefaultsFileTest, APipeDrawnWithALossHeldTheOtherWayIsSavedAsItReadsBack) {
  TNetwork tab;
  tab.FluidZonesCount = 1;
  TPipe& defaults = *tab.ConfigOptions.DefaultPipe;
  // The component is built by hand in a state that loading a file does not leave behind: the flag
  // says metres of water and the display unit says metres of the fluid.
  defaults.ComponentPressureCount = 1;
  TComponentPressure& component = *defaults.ComponentPressure;
  component.SetName("Strainer");
  component.PressureType = TPressureType::ComponentPressureFixed;
  component.SetPressureLoss_Stored_mH2O = true;
  component.CurvePoints.LossDisplayUnit = unt_m_hd_fluid;
  component.FixedPressureLoss_mHd = 2;
  const double density = tab.ZoneFluid(1).density_kgs_m3;
  // The expected loss is divided by this density.
  ASSERT_GT(density, 0);
  const int id = DrawPipeWithTheDefaultPipe(tab);
  ASSERT_GT(id, 0);
  const TComponentPressure& drawn = *tab.GetPipe(id).ComponentPressure;
  // The flag now agrees with the unit shown, so the number has to be converted along with it and
  // not just relabelled.
  EXPECT_FALSE(drawn.SetPressureLoss_Stored_mH2O);
  // The same pressure as a column of the zone's fluid: 2 m of water at 1000 kg/m³ would be 4 m of
  // a fluid of 500 kg/m³.
  EXPECT_DOUBLE_EQ(drawn.FixedPressureLoss_mHd, 2 * 1000 / density);

  ExpectSavedAsItReadsBack(tab, folder_.Path());
}

// A default pipe whose pump shows its NPSHr in another unit than its heads
// call for (a system file's default pipe edited by hand): a pipe drawn with
// it shows them as the reader of a system shows them, so that the system
// saves alike before and after it is read back.
struct TPumpUnitsCase {
  // The units given to the default pipe's pump, for its heads and for its NPSHr.
  TUnit head;
  TUnit npshr;
  TUnit shown;  // the NPSHr unit of the drawn pipe's pump
};

// Prints the units by their display names, so a failing case reads like the entries of the pump
// dialog.
std::ostream& operator<<(std::ostream& os, const TPumpUnitsCase& c) {
  return os << GetUnitDisplayName(c.head) << " and " << GetUnitDisplayName(c.npshr);
}

class DrawnPumpUnits : public DefaultsFileTest, public ::testing::WithParamInterface<TPumpUnitsCase> {};

TEST_P(DrawnPumpUnits, ADrawnPipeSavesAsItReadsBack) {
  TNetwork tab;
  tab.FluidZonesCount = 1;
  TPipe& defaults = *tab.ConfigOptions.DefaultPipe;
  defaults.PumpCount = 1;
  *defaults.Pump = testing::MakeFivePointPump();
  // Set after the whole pump has been assigned, which would overwrite them.
  defaults.Pump->PumpPoints.HeadDisplayUnit = GetParam().head;
  defaults.Pump->PumpPoints.NPSHrDisplayUnit = GetParam().npshr;
  const int id = DrawPipeWithTheDefaultPipe(tab);
  ASSERT_GT(id, 0);
  // The unit has to be put right when the pipe is drawn. Left until the system is read back, the
  // second file would hold another unit than the first.
  EXPECT_EQ(tab.GetPipe(id).Pump->PumpPoints.NPSHrDisplayUnit, GetParam().shown);

  ExpectSavedAsItReadsBack(tab, folder_.Path());
}

// The NPSHr is shown in feet of fluid when the heads are in feet and in metres when they are in
// metres. A pressure in psi is no fluid head itself but calls for feet. In the last row the units
// agree already and nothing changes.
INSTANTIATE_TEST_SUITE_P(Units, DrawnPumpUnits,
                         ::testing::Values(TPumpUnitsCase{unt_ft_hd_fluid, unt_m_hd_fluid, unt_ft_hd_fluid},
                                           TPumpUnitsCase{unt_m_hd_fluid, unt_ft_hd_fluid, unt_m_hd_fluid},
                                           TPumpUnitsCase{unt_Psi_G, unt_m_hd_fluid, unt_ft_hd_fluid},
                                           TPumpUnitsCase{unt_m_hd_fluid, unt_m_hd_fluid, unt_m_hd_fluid}));

}  // namespace
}  // namespace corvane
