/*
 * Checks a configuration record's defaults, its two unit presets, its two resets, its copying and
 * its decimal lookups. Table rows feed the parameterized cases; those on calculation parameters
 * fill the array with a marker value, run a reset and see which entries lost the marker. The reset
 * cases move fields off their defaults with the Disturb helpers and compare whole records with ==,
 * so they depend on that operator covering the fields. Order counts: the pressure reference is set
 * before a preset runs, because the preset's choice of pressure unit depends on it.
 */
#include "network/config_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engineering/unit_display.h"

namespace corvane {
namespace {

using M = TMethodOfSolution;

// The length comes from kMethodOfSolutionCount, so if the count grew to six this list would still
// compile, with the last element set to value 0. Add the new method's name here as well, or the
// loops below never reach it.
constexpr std::array<M, kMethodOfSolutionCount> kAllMethods = {M::LinearTheoryOnly, M::LinearTheoryThenNewton,
                                                               M::EstimateDischargeNewtonOnly,
                                                               M::CompressibleNodeAdjust, M::CompressibleFlowAdjust};

// A value no default takes, to see which entries a reset wrote.
constexpr double kUntouched = -7.25;

// Gives a parameter array in which an entry still equal to -7.25 after a reset was not written.
// The marker is exact in binary and is only copied, never computed with, so plain equality is
// enough to recognise it.
TCalculationParameters Untouched() {
  TCalculationParameters p;
  p.fill(kUntouched);
  return p;
}

// One row of the tuning table: a parameter, the one method whose reset may write it, and the
// values expected from the two kinds of reset.
struct TParameterCase {
  TCalculationParameter parameter;
  M method;
  double bestAccuracy;
  // Empty means the relaxed reset must leave the entry alone. The rows of CompressibleNodeAdjust
  // fill it in even where it equals bestAccuracy, because the entry must still be written.
  std::optional<double> relaxed;
};

// Empty fixture that TEST_P needs to hand out the rows. The plain TEST cases further down use the
// same suite name without a clash, because the instantiated suite is registered with the prefix
// AllParameters/.
class CalculationParameterDefaults : public ::testing::TestWithParam<TParameterCase> {};

// Runs the five resets against one parameter and expects just the owner to write it. For
// CompressibleFlowAdjustMaxIterationsFinal the CompressibleFlowAdjust reset must leave 250, and
// the other four must leave -7.25.
TEST_P(CalculationParameterDefaults, BelongToTheirMethodAlone) {
  const TParameterCase& c = GetParam();
  EXPECT_EQ(CalculationParameterMethod(c.parameter), c.method);
  for (const M method : kAllMethods) {
    // A fresh array for each method: if one were reused, the owner's write would still be there
    // when the later methods are checked, and they would seem to have written the entry.
    TCalculationParameters p = Untouched();
    ResetCalculationParametersBestAccuracy(p, method);
    if (method == c.method) {
      EXPECT_EQ(p[c.parameter], c.bestAccuracy) << CalculationParameterNames[c.parameter];
    } else {
      EXPECT_EQ(p[c.parameter], kUntouched) << CalculationParameterNames[c.parameter];
    }
  }
}

// Calls the relaxed reset with all five methods, although it may write for one of them only. With
// the other four it must do nothing at all, not fall back to the best accuracy values.
TEST_P(CalculationParameterDefaults, RelaxedValuesOnlyForTheNodeAdjustment) {
  const TParameterCase& c = GetParam();
  for (const M method : kAllMethods) {
    TCalculationParameters p = Untouched();
    ResetCalculationParametersRelaxNodeAdjust(p, method);
    // The && binds tighter than the ?:, so a value is expected only when both the method and the
    // row call for it. CompressibleNodeAdjustMinFlowBalanceKgPerSec expects 0.0005 here, not its
    // best accuracy 1e-05; a LinearTheoryOnly row expects -7.25 even under CompressibleNodeAdjust,
    // since its relaxed value is empty.
    const double expected = method == M::CompressibleNodeAdjust && c.relaxed ? *c.relaxed : kUntouched;
    EXPECT_EQ(p[c.parameter], expected) << CalculationParameterNames[c.parameter];
  }
}

// Ties the constructor to the same table, so a default changed in the reset but not in a new
// record, or the other way round, fails for that parameter.
TEST_P(CalculationParameterDefaults, AClearedRecordHoldsTheBestAccuracyValue) {
  const TParameterCase& c = GetParam();
  EXPECT_EQ(TConfigOptions().CalculationParameters[c.parameter], c.bestAccuracy);
}

// The solver's tuning table, one row per parameter in TCalculationParameter order.
INSTANTIATE_TEST_SUITE_P(
    AllParameters, CalculationParameterDefaults,
    ::testing::Values(
        TParameterCase{LinearTheoryFlowBalanceStopAdjustKgPerSec, M::LinearTheoryOnly, 1e-05, {}},
        TParameterCase{LinearTheoryFlowBalanceStopRatioKgPerSec, M::LinearTheoryOnly, 0.0001, {}},
        TParameterCase{LinearTheoryFluidZoneToActualGasDensityPercentageTolerance, M::LinearTheoryOnly, 5, {}},
        TParameterCase{LinearTheoryNPSHPercentWarningTolerance, M::LinearTheoryOnly, 20, {}},
        TParameterCase{LinearTheoryHighLiquidVelocity_ms, M::LinearTheoryOnly, 5, {}},
        TParameterCase{LinearTheoryHighGasVelocity_ms, M::LinearTheoryOnly, 100, {}},
        TParameterCase{NewtonDarcyFromDischargeEstMinVelocity_mPerSec, M::EstimateDischargeNewtonOnly, 0.1, {}},
        TParameterCase{NewtonDarcyFromDischargeEstMaxVelocity_mPerSec, M::EstimateDischargeNewtonOnly, 50, {}},
        TParameterCase{NewtonDarcyFromDischargeEstNumOfVelocityGuesses, M::EstimateDischargeNewtonOnly, 100, {}},
        TParameterCase{NewtonDarcyFromDischargeEstMinFlowBalanceKgPerSec, M::EstimateDischargeNewtonOnly, 1e-06, {}},
        TParameterCase{
            NewtonDarcyFromDischargeEstMinLoopHeadBalanceInitialBar, M::EstimateDischargeNewtonOnly, 0.2, {}},
        TParameterCase{
            NewtonDarcyFromDischargeEstMinLoopHeadBalanceFinalBar, M::EstimateDischargeNewtonOnly, 1e-05, {}},
        TParameterCase{NewtonDarcyFromDischargeEstMaxIterationsInitial, M::EstimateDischargeNewtonOnly, 200, {}},
        TParameterCase{NewtonDarcyFromDischargeEstMaxIterationsFinal, M::EstimateDischargeNewtonOnly, 2000, {}},
        TParameterCase{NewtonDarcyFromDischargeEstDeltaMultiperInitial, M::EstimateDischargeNewtonOnly, 0.5, {}},
        TParameterCase{NewtonDarcyFromDischargeEstDeltaMultiperFinal, M::EstimateDischargeNewtonOnly, 0.1, {}},
        TParameterCase{NewtonDarcyFromDischargeEstFluidZoneToActualGasDensityPercentageTolerance,
                       M::EstimateDischargeNewtonOnly,
                       5,
                       {}},
        TParameterCase{NewtonDarcyFromDischargeEstNPSHPercentWarningTolerance, M::EstimateDischargeNewtonOnly, 20, {}},
        TParameterCase{NewtonDarcyFromDischargeEstHighLiquidVelocity_ms, M::EstimateDischargeNewtonOnly, 5, {}},
        TParameterCase{NewtonDarcyFromDischargeEstHighGasVelocity_ms, M::EstimateDischargeNewtonOnly, 100, {}},
        TParameterCase{NewtonDarcyFromLinearMinFlowBalanceKgPerSec, M::LinearTheoryThenNewton, 1e-06, {}},
        TParameterCase{NewtonDarcyFromLinearMinLoopHeadBalanceInitialBar, M::LinearTheoryThenNewton, 0.2, {}},
        TParameterCase{NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar, M::LinearTheoryThenNewton, 1e-05, {}},
        TParameterCase{NewtonDarcyFromLinearMaxIterationsInitial, M::LinearTheoryThenNewton, 500, {}},
        TParameterCase{NewtonDarcyFromLinearMaxIterationsFinal, M::LinearTheoryThenNewton, 2000, {}},
        TParameterCase{NewtonDarcyFromLinearDeltaMultiperInitial, M::LinearTheoryThenNewton, 1.0, {}},
        TParameterCase{NewtonDarcyFromLinearDeltaMultiperFinal, M::LinearTheoryThenNewton, 0.1, {}},
        TParameterCase{
            NewtonDarcyFromLinearFluidZoneToActualGasDensityPercentageTolerance, M::LinearTheoryThenNewton, 5, {}},
        TParameterCase{NewtonDarcyFromLinearNPSHPercentWarningTolerance, M::LinearTheoryThenNewton, 20, {}},
        TParameterCase{NewtonDarcyFromLinearHighLiquidVelocity_ms, M::LinearTheoryThenNewton, 5, {}},
        TParameterCase{NewtonDarcyFromLinearHighGasVelocity_ms, M::LinearTheoryThenNewton, 100, {}},
        TParameterCase{CompressibleNodeAdjustMinFlowBalanceKgPerSec, M::CompressibleNodeAdjust, 1e-05, 0.0005},
        TParameterCase{CompressibleNodeAdjustStopAdjustPBar, M::CompressibleNodeAdjust, 1e-12, 1e-12},
        TParameterCase{CompressibleNodeAdjustMaxIterationsFinal, M::CompressibleNodeAdjust, 50000, 50000},
        TParameterCase{CompressibleNodeAdjustDeltaMultiperFinal, M::CompressibleNodeAdjust, 1.0, 1.0},
        TParameterCase{CompressibleNodeAdjustPressureTolerancePercent, M::CompressibleNodeAdjust, 0.1, 0.5},
        TParameterCase{CompressibleNodeAdjustMaxFullSystemRecalculations, M::CompressibleNodeAdjust, 200, 200},
        TParameterCase{CompressibleNodeAdjustHighGasVelocity_ms, M::CompressibleNodeAdjust, 100, 100},
        TParameterCase{CompressibleFlowAdjustMinFlowBalanceKgPerSec, M::CompressibleFlowAdjust, 1e-06, {}},
        TParameterCase{CompressibleFlowAdjustMinLoopHeadBalanceFinalBar, M::CompressibleFlowAdjust, 0.0005, {}},
        TParameterCase{CompressibleFlowAdjustMaxIterationsFinal, M::CompressibleFlowAdjust, 250, {}},
        TParameterCase{CompressibleFlowAdjustDeltaMultiperFinal, M::CompressibleFlowAdjust, 1.0, {}},
        TParameterCase{CompressibleFlowAdjustPressureTolerancePercent, M::CompressibleFlowAdjust, 0.1, {}},
        TParameterCase{CompressibleFlowAdjustMaxFullSystemRecalculations, M::CompressibleFlowAdjust, 1000, {}},
        TParameterCase{CompressibleFlowAdjustInitialNodeBalanceSolutionMinFlowBalanceKgPerSec,
                       M::CompressibleFlowAdjust,
                       0.001,
                       {}},
        TParameterCase{CompressibleFlowAdjustHighGasVelocity_ms, M::CompressibleFlowAdjust, 100, {}}),
    [](const ::testing::TestParamInfo<TParameterCase>& info) {
      // Test names may hold only letters, digits and underscores and must be unique within the
      // suite, so the parameter's number is used: entry 38 becomes k38. Two rows for the same
      // parameter would give the same name, which GoogleTest rejects.
      return "k" + std::to_string(static_cast<int>(info.param.parameter));
    });

// The array is deliberately shared by the five resets, so their writes add up. The final loop runs
// over kCalculationParameterCount and not over the table, which means a parameter added to the
// enum without a default in some reset is caught even if it has no row above.
TEST(CalculationParameterDefaults, TheFiveResetsTogetherWriteEveryEntry) {
  TCalculationParameters p = Untouched();
  for (const M method : kAllMethods) ResetCalculationParametersBestAccuracy(p, method);
  for (int k = 0; k < kCalculationParameterCount; ++k) EXPECT_NE(p[k], kUntouched) << CalculationParameterNames[k];
}

// Pins the block by number as well as by name. With the rows above in enum order, 6 + 14 + 11 + 7
// = 38 parameters come before the first CompressibleFlowAdjust one, and its eight rows end at 45.
TEST(CalculationParameterDefaults, FlowAdjustResetWritesEntries38To45Only) {
  TCalculationParameters p = Untouched();
  ResetCalculationParametersBestAccuracy(p, M::CompressibleFlowAdjust);
  for (int k = 0; k < kCalculationParameterCount; ++k) {
    // Compares two truth values, so it fails both ways: for an entry inside the block left
    // unwritten and for one outside it that was written, such as 37, the last of the
    // CompressibleNodeAdjust rows.
    EXPECT_EQ(p[k] != kUntouched, k >= 38 && k <= 45) << k;
  }
}

// One unit field with the unit it must take under each preset. The pointer to member lets a single
// test body reach whichever field the row names.
struct TUnitPresetCase {
  // Serves as failure text and as the test's name, so it has to be a plain identifier that no
  // other row uses.
  const char* field;
  TUnit TConfigOptions::*member;
  TUnit metric;
  TUnit imperial;
};

class UnitPresets : public ::testing::TestWithParam<TUnitPresetCase> {};

// Imperial comes first because a new record starts out in metric units such as unt_m. UnitOfLength
// goes from unt_m to unt_ft and back; with metric first, a preset that wrote nothing could pass
// that half of the check.
TEST_P(UnitPresets, SetTheFieldsDisplayUnit) {
  const TUnitPresetCase& c = GetParam();
  TConfigOptions options;
  options.SetImperialUnits();
  EXPECT_EQ(options.*c.member, c.imperial) << c.field;
  options.SetMetricUnits();
  EXPECT_EQ(options.*c.member, c.metric) << c.field;
}

// Gauge pressure reference (the default).
INSTANTIATE_TEST_SUITE_P(
    AllUnitFields, UnitPresets,
    ::testing::Values(
        TUnitPresetCase{"UnitOfLength", &TConfigOptions::UnitOfLength, unt_m, unt_ft},
        TUnitPresetCase{"UnitOfLiquidLevel", &TConfigOptions::UnitOfLiquidLevel, unt_m, unt_ft},
        TUnitPresetCase{"UnitOfElevation", &TConfigOptions::UnitOfElevation, unt_m, unt_ft},
        TUnitPresetCase{"UnitOfDiameter", &TConfigOptions::UnitOfDiameter, unt_mm, unt_inch},
        TUnitPresetCase{"UnitOfRoughness", &TConfigOptions::UnitOfRoughness, unt_mm, unt_inch},
        TUnitPresetCase{"UnitOfPressureLoss", &TConfigOptions::UnitOfPressureLoss, unt_m_hd_fluid, unt_ft_hd_fluid},
        TUnitPresetCase{"UnitOfFlow", &TConfigOptions::UnitOfFlow, unt_m3_sec, unt_ft3_sec},
        TUnitPresetCase{"UnitOfMassFlow", &TConfigOptions::UnitOfMassFlow, unt_kg_sec, unt_lb_sec},
        TUnitPresetCase{"UnitOfGasFlow", &TConfigOptions::UnitOfGasFlow, unt_SCMH, unt_SCFM},
        TUnitPresetCase{"UnitOfVelocity", &TConfigOptions::UnitOfVelocity, unt_m_Sec, unt_ft_Sec},
        TUnitPresetCase{"UnitOfWeight", &TConfigOptions::UnitOfWeight, unt_kgs, unt_lbs},
        TUnitPresetCase{"UnitOfArea", &TConfigOptions::UnitOfArea, unt_m2, unt_ft2},
        TUnitPresetCase{"UnitOfVolume", &TConfigOptions::UnitOfVolume, unt_m3, unt_ft3},
        TUnitPresetCase{"UnitOfSurfacePressure", &TConfigOptions::UnitOfSurfacePressure, unt_Bar_G, unt_Psi_G},
        TUnitPresetCase{"UnitOfTemperature", &TConfigOptions::UnitOfTemperature, unt_degrees_C, unt_degrees_F},
        TUnitPresetCase{"UnitOfPressure", &TConfigOptions::UnitOfPressure, unt_Bar_G, unt_Psi_G},
        TUnitPresetCase{"UnitOfAtmosphere", &TConfigOptions::UnitOfAtmosphere, unt_Bar_A, unt_Psi_A},
        TUnitPresetCase{"UnitOfDensity", &TConfigOptions::UnitOfDensity, unt_kg_m3, unt_lb_ft3},
        TUnitPresetCase{"UnitOfEnergy", &TConfigOptions::UnitOfEnergy, unt_KW, unt_HP}),
    [](const ::testing::TestParamInfo<TUnitPresetCase>& info) { return std::string(info.param.field); });

// A standard gas volume means something only at a stated temperature and pressure, so the
// reference condition must change together with the gas flow unit. A preset that switched the unit
// alone would leave flows counted at the wrong condition.
TEST(UnitPresets, GasFlowReferenceConditionFollowsThePreset) {
  TConfigOptions options;
  options.SetImperialUnits();
  EXPECT_EQ(options.GasFlowTemperaturePressureModel, std_60degF_14pt696Psi);
  options.SetMetricUnits();
  EXPECT_EQ(options.GasFlowTemperaturePressureModel, std_15degC_101325Pa);
}

// The reference is set before the preset because the preset picks UnitOfPressure from it:
// unt_Psi_A here, against unt_Psi_G under the gauge default.
TEST(UnitPresets, AbsoluteReferenceGivesAbsolutePressuresAndIsKept) {
  TConfigOptions options;
  options.PressureReference = TPressureReference::PressureAbsolute;
  options.SetImperialUnits();
  EXPECT_EQ(options.UnitOfPressure, unt_Psi_A);
  EXPECT_EQ(options.UnitOfAtmosphere, unt_Psi_A);
  // Surface pressure stays in gauge units even with the absolute reference; of the three pressure
  // fields only UnitOfPressure follows it. UnitOfAtmosphere is absolute under both references.
  EXPECT_EQ(options.UnitOfSurfacePressure, unt_Psi_G);
  // The preset reads the reference but must not write it. If it fell back to gauge here, the
  // metric call below would choose unt_Bar_G.
  EXPECT_EQ(options.PressureReference, TPressureReference::PressureAbsolute);
  options.SetMetricUnits();
  EXPECT_EQ(options.UnitOfPressure, unt_Bar_A);
  EXPECT_EQ(options.UnitOfAtmosphere, unt_Bar_A);
  EXPECT_EQ(options.PressureReference, TPressureReference::PressureAbsolute);
}

// Compares by elimination: apply a preset to a copy, put back what it may change, then demand
// equality with the original. The fields set first all differ from their defaults, so a preset
// that quietly reset one of them would show up.
TEST(UnitPresets, TouchNothingButTheUnits) {
  TConfigOptions options;
  options.ShowPipeId = true;
  options.UnitAttributePostDecimalPlaces[unt_pressure] = 1;
  options.OverrideDecimalsOnPDFReport = true;
  options.Atmosphere_bar_a = 0.9;
  options.DefaultTextSize = 12;
  TConfigOptions imperial = options;
  imperial.SetImperialUnits();
  // Put the units back: what remains must be the record as it was.
  for (TUnit TConfigOptions::*unit :
       {&TConfigOptions::UnitOfAtmosphere, &TConfigOptions::UnitOfLength, &TConfigOptions::UnitOfDiameter,
        &TConfigOptions::UnitOfRoughness, &TConfigOptions::UnitOfFlow, &TConfigOptions::UnitOfMassFlow,
        &TConfigOptions::UnitOfGasFlow, &TConfigOptions::UnitOfVelocity, &TConfigOptions::UnitOfPressureLoss,
        &TConfigOptions::UnitOfWeight, &TConfigOptions::UnitOfArea, &TConfigOptions::UnitOfVolume,
        &TConfigOptions::UnitOfSurfacePressure, &TConfigOptions::UnitOfLiquidLevel, &TConfigOptions::UnitOfElevation,
        &TConfigOptions::UnitOfTemperature, &TConfigOptions::UnitOfPressure, &TConfigOptions::UnitOfDensity,
        &TConfigOptions::UnitOfEnergy}) {
    // The list holds the same 19 fields as the preset table above. A new unit field that the
    // presets write must be added to both, or the final comparison fails.
    imperial.*unit = options.*unit;
  }
  // Restored on its own because it is not a TUnit and so cannot be reached through the list of
  // member pointers.
  imperial.GasFlowTemperaturePressureModel = options.GasFlowTemperaturePressureModel;
  EXPECT_EQ(imperial, options);
}

// Spells the defaults out as literals, so changing one in the record has to be a deliberate change
// here too.
TEST(ConfigOptionsDefaults, AClearedRecordHoldsTheDefaults) {
  const TConfigOptions o;
  EXPECT_EQ(o.PressureReference, TPressureReference::PressureGage);
  // This is 101325 Pa in bar, the same pressure as in the metric gas flow reference
  // std_15degC_101325Pa.
  EXPECT_EQ(o.Atmosphere_bar_a, 1.01325);
  EXPECT_EQ(o.UnitOfAtmosphere, unt_Bar_A);
  EXPECT_EQ(o.UnitOfLength, unt_m);
  EXPECT_EQ(o.DefaultTextSize, 7);
  EXPECT_EQ(o.DemandTextSize, 8);
  EXPECT_EQ(o.NodeLabelSpacingY, 11);

  EXPECT_EQ(o.NodeBalancingToleranceFinal_bar, 1.8e-05);
  EXPECT_EQ(o.MethodOfSolution, M::LinearTheoryThenNewton);
  EXPECT_EQ(o.MethodOfCalculationNonCompressible, TMethodOfCalculationNonCompressible::DarcyWeisbachEquation);
  EXPECT_EQ(o.MethodOfCalculationCompressible, TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation);
  EXPECT_TRUE(o.GasSystemCheckFinalNodeBalanceUsePercent);
  EXPECT_EQ(o.ZCompressibilityModel, TZCompressibilityModel::IdealGasLawModel);
  // Agrees with the model above: under the ideal gas law the compressibility factor is 1.
  EXPECT_EQ(o.ZCompressibilityFactor, 1.0);
  EXPECT_EQ(o.PipelineEfficiencyE, 1.0);
  // Two samples from different methods show that the record is filled for all methods and not just
  // for the selected one, LinearTheoryThenNewton.
  EXPECT_EQ(o.CalculationParameters[CompressibleNodeAdjustMaxIterationsFinal], 50000);
  EXPECT_EQ(o.CalculationParameters[NewtonDarcyFromLinearMaxIterationsInitial], 500);

  EXPECT_TRUE(o.UseResultsColors);
  EXPECT_TRUE(o.ShowResultsColorKey);
  // Red sits in the lowest byte and green in the next, the reverse of the usual web notation.
  // Yellow is therefore 0x0000FF + 0x00FF00 = 0x00FFFF; read as red-green-blue, that number would
  // be cyan.
  EXPECT_EQ(o.ResultsColor1, 0x00FF00u);  // green
  EXPECT_EQ(o.ResultsColor2, 0x00FFFFu);  // yellow
  EXPECT_EQ(o.ResultsColor3, 0x0000FFu);  // red
  EXPECT_EQ(o.ResultsColorItem, TResultsColorItemEnum::ResultsVelocity);

  EXPECT_FALSE(o.OverrideDecimalsOnSystemDrawing);
  EXPECT_FALSE(o.OverrideDecimalsOnResultsSheet);
  EXPECT_FALSE(o.OverrideDecimalsOnPDFReport);
  // The arrays are compared whole, so one wrong place fails the check. The values 1, 5 and 9 do
  // not occur here, which is why other tests use them as settings that cannot be mistaken for
  // defaults.
  const TUnitAttributePostDecimalPlacesDisplay decimals = {3, 3, 4, 3, 6, 2, 2, 2, 2, 4, 6, 6, 4,
                                                           4, 2, 2, 4, 4, 4, 4, 2, 4, 2, 2, 6};
  EXPECT_EQ(o.UnitAttributePostDecimalPlaces, decimals);
  EXPECT_EQ(o.LastSelectedUnitAttributeEnum, unt_length);

  EXPECT_FALSE(o.RubberBanding);
  EXPECT_TRUE(o.FirstPipeReminder);
  EXPECT_FALSE(o.IsometricDrawingMode);
  EXPECT_TRUE(o.EditGridFormIsDocked);
  EXPECT_TRUE(o.ResultsGridFormIsDocked);
  for (const TDockPosition dock : {o.EditGridDockPosition, o.EditGridDockPositionSaved, o.ResultsGridDockPosition,
                                   o.ResultsGridDockPositionSaved}) {
    EXPECT_EQ(dock, TDockPosition::DockBottom);
  }
  EXPECT_TRUE(o.EditGridSingleClickZoomToItem);
  EXPECT_TRUE(o.ResultsGridSingleClickZoomToItem);
  EXPECT_EQ(o.EditGridUndockedPosTop, 200);
  EXPECT_EQ(o.EditGridUndockedPosLeft, 200);
  EXPECT_EQ(o.EditGridUndockedPosHeight, 450);
  EXPECT_EQ(o.EditGridUndockedPosWidth, 700);
  EXPECT_EQ(o.ResultsGridUndockedPosTop, 200);
  EXPECT_EQ(o.ResultsGridUndockedPosLeft, 200);
  EXPECT_EQ(o.ResultsGridUndockedPosHeight, 450);
  EXPECT_EQ(o.ResultsGridUndockedPosWidth, 700);
  EXPECT_TRUE(o.PerformanceRubberBanding);

  // A new record: paper A0 everywhere, no default pipe yet.
  for (const TPaperSize paper : o.PDFDocumentTypePaperSize) EXPECT_EQ(paper, TPaperSize::PaperSizeA0);
  // A new record has no pipe until its user assigns one, so code that reads DefaultPipe has to
  // allow for null.
  EXPECT_EQ(o.DefaultPipe, nullptr);
}

// Checks the switch table in three steps: no member is listed twice, each switch has the default
// its name calls for, and a few positions hold exactly the expected member.
TEST(ConfigOptionsDefaults, LabelSwitches) {
  // The 14 switches that start on; the other 14 must be off. A name misspelt here would count as
  // off and fail at its own switch.
  const std::set<std::string> shown = {
      "ShowPipeName",      "ShowPipeLength",      "ShowComponentName", "ShowFlowControlName", "ShowFittingsValves",
      "ShowFittingsBends", "ShowPumpDistance",    "ShowNodeName",      "ShowNodeElevation",   "ShowNodeTankInfo",
      "ShowPipeFlowRate",  "ShowFittingsNothing", "ShowPumpNothing",   "ShowNodePressure"};
  // Record order of the 28 switches.
  const std::array<const char*, kLabelSwitchCount> names = {"ShowPipeId",
                                                            "ShowPipeName",
                                                            "ShowPipeDiam",
                                                            "ShowPipeLength",
                                                            "ShowComponentName",
                                                            "ShowFlowControlName",
                                                            "ShowFittingsValves",
                                                            "ShowFittingsBends",
                                                            "ShowFittingsKValue",
                                                            "ShowPumpName",
                                                            "ShowPumpDistance",
                                                            "ShowPumpElevation",
                                                            "ShowNodeId",
                                                            "ShowNodeName",
                                                            "ShowNodeElevation",
                                                            "ShowNodeTankInfo",
                                                            "ShowPipeFlowRate",
                                                            "ShowPipeMassFlowRate",
                                                            "ShowPipeGasFlowRate",
                                                            "ShowPipeVelocity",
                                                            "ShowPipePressureLoss",
                                                            "ShowFittingsNothing",
                                                            "ShowFittingsPressureLoss",
                                                            "ShowPumpNothing",
                                                            "ShowPumpHead",
                                                            "ShowPumpNPSHa",
                                                            "ShowNodeNothing",
                                                            "ShowNodePressure"};
  const TConfigOptions o;
  // Pointers to members have equality but no ordering, so they cannot go into a std::set, and each
  // pair is compared once instead: 28 * 27 / 2 = 378 comparisons. With 28 slots, a repeated switch
  // would push another one out.
  for (int i = 0; i < kLabelSwitchCount; ++i) {
    for (int j = i + 1; j < kLabelSwitchCount; ++j) {
      EXPECT_NE(ConfigOptionsLabelSwitches[i], ConfigOptionsLabelSwitches[j]) << names[i] << " " << names[j];
    }
  }
  for (int i = 0; i < kLabelSwitchCount; ++i) {
    // Relies on names being in the same order as ConfigOptionsLabelSwitches, because the index is
    // the only link between a name and its member.
    EXPECT_EQ(o.*ConfigOptionsLabelSwitches[i], shown.count(names[i]) == 1) << names[i];
  }
  // The switches the stored sections place by name.
  EXPECT_EQ(ConfigOptionsLabelSwitches[0], &TConfigOptions::ShowPipeId);
  // The loop above sees defaults, not identities: ShowPipeMassFlowRate and ShowPipeGasFlowRate are
  // both off and would look alike there. Comparing the member pointers settles which one stands at
  // 17 and which at 18.
  EXPECT_EQ(ConfigOptionsLabelSwitches[16], &TConfigOptions::ShowPipeFlowRate);
  EXPECT_EQ(ConfigOptionsLabelSwitches[17], &TConfigOptions::ShowPipeMassFlowRate);
  EXPECT_EQ(ConfigOptionsLabelSwitches[18], &TConfigOptions::ShowPipeGasFlowRate);
  EXPECT_EQ(ConfigOptionsLabelSwitches[27], &TConfigOptions::ShowNodePressure);
}

// Every field a reset must leave alone set to a value no default has.
TConfigOptions WithUnusualValues() {
  TConfigOptions o;
  // The four limits differ from one another, as do the four zone indexes below, so a reset that
  // copied one field into its neighbour would be noticed too.
  o.ResultsColorItemMinValue = -3;
  o.ResultsColorItemMaxValue = 4;
  o.ResultsColorItemAxisMinValue = -5;
  o.ResultsColorItemAxisMaxValue = 6;
  o.ResultsColorItemUnit = unt_Psi_G;
  o.ResultsColorItemMinValueFluidZoneIndex = 2;
  o.ResultsColorItemMaxValueFluidZoneIndex = 3;
  o.ResultsColorItemAxisMinValueFluidZoneIndex = 4;
  o.ResultsColorItemAxisMaxValueFluidZoneIndex = 5;
  // Three different sizes, none of them the default PaperSizeA0, so both a reset and a swap of
  // entries are visible.
  o.PDFDocumentTypePaperSize = {TPaperSize::PaperSizeA4, TPaperSize::PaperSizeLetter, TPaperSize::PaperSizeA1};
  return o;
}

// Every field a reset must restore moved off its default.
void Disturb(TConfigOptions& o) {
  o.PressureReference = TPressureReference::PressureAbsolute;
  o.Atmosphere_bar_a = 0.95;
  // Comes after the reference was made absolute, so UnitOfPressure becomes unt_Psi_A and a reset
  // has to restore the unit as well as the reference.
  o.SetImperialUnits();
  // Flips instead of assigning, since half the switches start on and half off and one fixed value
  // would leave 14 of them at their default. This needs the table free of repeats: a switch listed
  // twice would flip back.
  for (bool TConfigOptions::*label : ConfigOptionsLabelSwitches) o.*label = !(o.*label);
  // One value serves the three fields because it differs from each of their defaults, 7, 8 and 11.
  o.DefaultTextSize = o.DemandTextSize = o.NodeLabelSpacingY = 30;
  o.UseResultsColors = o.ShowResultsColorKey = false;
  o.ResultsColor1 = o.ResultsColor2 = o.ResultsColor3 = 0x123456;
  o.ResultsColorItem = TResultsColorItemEnum::ResultsPressure;
  o.OverrideDecimalsOnSystemDrawing = o.OverrideDecimalsOnResultsSheet = o.OverrideDecimalsOnPDFReport = true;
  o.UnitAttributePostDecimalPlaces.fill(9);
  o.LastSelectedUnitAttributeEnum = unt_gas_flow;
  o.RubberBanding = true;
  o.FirstPipeReminder = false;
  o.IsometricDrawingMode = true;
}

// Kept apart from Disturb because the two resets treat these fields differently:
// ClearExceptDefaultPipe must restore them, while ResetDefaultConfigOptionsExceptDefaultPipe must
// leave them as they are.
void DisturbCalculationAndDockSettings(TConfigOptions& o) {
  o.CalculationParameters.fill(kUntouched);
  o.MethodOfSolution = M::CompressibleFlowAdjust;
  o.MethodOfCalculationCompressible = TMethodOfCalculationCompressible::IGTIsothermalFlowEquation;
  o.GasSystemCheckFinalNodeBalanceUsePercent = false;
  o.ZCompressibilityModel = TZCompressibilityModel::CustomZModel;
  o.ZCompressibilityFactor = 0.9;
  o.PipelineEfficiencyE = 0.92;
  o.NodeBalancingToleranceFinal_bar = 1e-3;
  // The current and the saved positions get different values, so a reset meant to keep them cannot
  // exchange the two unnoticed.
  o.EditGridDockPosition = o.ResultsGridDockPosition = TDockPosition::DockRight;
  o.EditGridDockPositionSaved = o.ResultsGridDockPositionSaved = TDockPosition::DockFloat;
  o.EditGridSingleClickZoomToItem = o.ResultsGridSingleClickZoomToItem = false;
  o.EditGridFormIsDocked = o.ResultsGridFormIsDocked = false;
  o.EditGridUndockedPosTop = o.ResultsGridUndockedPosWidth = 17;
  o.PerformanceRubberBanding = false;
}

// Only o is disturbed, after it was copied, so expected still has the defaults in the fields that
// must come back and the unusual values in those that must survive. The pipe is null in both
// records here; keeping a real reference is checked in the copy test.
TEST(ConfigOptionsDefaults, ClearRestoresEverythingButTheRangeThePapersAndThePipe) {
  const TConfigOptions expected = WithUnusualValues();
  TConfigOptions o = expected;
  Disturb(o);
  DisturbCalculationAndDockSettings(o);
  o.ClearExceptDefaultPipe();
  EXPECT_EQ(o, expected);
}

TEST(ConfigOptionsDefaults, DefaultsFileResetLeavesCalculationDockAndPaperSettings) {
  TConfigOptions expected = WithUnusualValues();
  // Done before o is copied, so both records carry these changes and the reset must keep them.
  // Disturb then touches o alone, and its changes must vanish. Swapping the two steps would demand
  // that the reset restore calculation and dock settings.
  DisturbCalculationAndDockSettings(expected);
  TConfigOptions o = expected;
  Disturb(o);
  o.ResetDefaultConfigOptionsExceptDefaultPipe();
  EXPECT_EQ(o, expected);
}

// Stands in for the network's default pipe: only its address is used.
struct TPipeStandIn {
  int unused = 0;
};

// Goes through void* because static_cast does not convert directly between unrelated object
// pointers. The result may be stored and compared but never dereferenced, as no TPipe lives at
// that address.
TPipe* AsPipe(TPipeStandIn& standIn) { return static_cast<TPipe*>(static_cast<void*>(&standIn)); }

TEST(ConfigOptionsCopy, CopiesTheDefaultPipeReferenceNotThePipe) {
  TPipeStandIn networkPipe;
  TPipeStandIn dialogPipe;
  TConfigOptions network;
  network.DefaultPipe = AsPipe(networkPipe);
  network.DefaultTextSize = 9;

  // This is the copy constructor; the working record further down uses assignment, so both ways of
  // copying are covered.
  TConfigOptions copy = network;
  EXPECT_EQ(copy.DefaultPipe, AsPipe(networkPipe));
  EXPECT_EQ(copy, network);

  // A working copy pointed at its own pipe leaves the original's reference.
  TConfigOptions working;
  working = network;
  working.DefaultPipe = AsPipe(dialogPipe);
  EXPECT_EQ(network.DefaultPipe, AsPipe(networkPipe));
  // The pipe reference is the one difference left after the assignment, so this also shows that
  // equality takes DefaultPipe into account.
  EXPECT_NE(working, network);

  // Both resets run in turn with a pipe set, and neither may drop the reference.
  network.ClearExceptDefaultPipe();
  network.ResetDefaultConfigOptionsExceptDefaultPipe();
  EXPECT_EQ(network.DefaultPipe, AsPipe(networkPipe));
}

// The switch is the last argument, not the record's own Override fields: those stay false here,
// yet passing true still gives the user's 1. One function falls back to the decimals of the unit,
// the other to the number passed in.
TEST(DecimalOverrides, UseTheUsersDecimalsOnlyWhenTheOverrideIsOn) {
  TConfigOptions o;
  o.UnitAttributePostDecimalPlaces[unt_pressure] = 1;
  o.UnitAttributePostDecimalPlaces[unt_velocity] = 5;
  EXPECT_EQ(o.unitPostDecimalPlacesUpdateIfOverrideOn(unt_Psi_G, unt_pressure, true), 1);
  EXPECT_EQ(o.unitPostDecimalPlacesUpdateIfOverrideOn(unt_Psi_G, unt_pressure, false),
            GetUnitPostDecimalPlaces(unt_Psi_G));
  // Guards the two checks above: if the unit's own decimals were also 1, they could not tell the
  // override from the fallback.
  EXPECT_NE(GetUnitPostDecimalPlaces(unt_Psi_G), 1);
  // The fallback 3 and the user's 5 differ, so the result shows which one was used.
  EXPECT_EQ(o.unitDecimalPlacesUpdateIfOverrideOn(3, unt_velocity, true), 5);
  EXPECT_EQ(o.unitDecimalPlacesUpdateIfOverrideOn(3, unt_velocity, false), 3);
}

}  // namespace
}  // namespace corvane
