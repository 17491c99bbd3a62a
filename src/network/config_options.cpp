/*
 * Fills the settings record with its defaults and unit presets and repairs display units that do
 * not fit their quantity. Two layers do the resetting: an inner reset covers what the defaults
 * file holds, and the full clear, which the constructor also runs, calls it and then adds the
 * calculation and docking settings. Constant tables drive much of the work, so a new label switch,
 * calculation parameter or display unit has to be entered in its table. The pressure reference
 * must be set before a unit preset runs, because the preset reads it to choose between gauge and
 * absolute pressure.
 */
#include "network/config_options.h"

#include <cstddef>

#include "engineering/unit_display.h"

namespace corvane {
namespace {

using M = TMethodOfSolution;

// One row per calculation parameter. The row's position is the parameter's enumerator value, so a
// row added, removed or moved without the same change to the enumeration gives later parameters
// another's default.
struct TParameterDefault {
  TMethodOfSolution Method;
  double BestAccuracy;
};

// Best-accuracy value of every calculation parameter, in TCalculationParameter
// order, with the method whose settings it belongs to. Counts of iterations
// and guesses are held as reals like the rest.
constexpr std::array<TParameterDefault, kCalculationParameterCount> kParameterDefaults = {{
    {M::LinearTheoryOnly, 1e-05},             // FlowBalanceStopAdjustKgPerSec
    {M::LinearTheoryOnly, 0.0001},            // FlowBalanceStopRatioKgPerSec
    {M::LinearTheoryOnly, 5},                 // FluidZoneToActualGasDensityPercentageTolerance
    {M::LinearTheoryOnly, 20},                // NPSHPercentWarningTolerance
    {M::LinearTheoryOnly, 5},                 // HighLiquidVelocity_ms
    {M::LinearTheoryOnly, 100},               // HighGasVelocity_ms
    {M::EstimateDischargeNewtonOnly, 0.1},    // MinVelocity_mPerSec
    {M::EstimateDischargeNewtonOnly, 50},     // MaxVelocity_mPerSec
    {M::EstimateDischargeNewtonOnly, 100},    // NumOfVelocityGuesses
    {M::EstimateDischargeNewtonOnly, 1e-06},  // MinFlowBalanceKgPerSec
    {M::EstimateDischargeNewtonOnly, 0.2},    // MinLoopHeadBalanceInitialBar
    {M::EstimateDischargeNewtonOnly, 1e-05},  // MinLoopHeadBalanceFinalBar
    {M::EstimateDischargeNewtonOnly, 200},    // MaxIterationsInitial
    {M::EstimateDischargeNewtonOnly, 2000},   // MaxIterationsFinal
    {M::EstimateDischargeNewtonOnly, 0.5},    // DeltaMultiperInitial
    {M::EstimateDischargeNewtonOnly, 0.1},    // DeltaMultiperFinal
    {M::EstimateDischargeNewtonOnly, 5},      // FluidZoneToActualGasDensityPercentageTolerance
    {M::EstimateDischargeNewtonOnly, 20},     // NPSHPercentWarningTolerance
    {M::EstimateDischargeNewtonOnly, 5},      // HighLiquidVelocity_ms
    {M::EstimateDischargeNewtonOnly, 100},    // HighGasVelocity_ms
    {M::LinearTheoryThenNewton, 1e-06},       // MinFlowBalanceKgPerSec
    {M::LinearTheoryThenNewton, 0.2},         // MinLoopHeadBalanceInitialBar
    {M::LinearTheoryThenNewton, 1e-05},       // MinLoopHeadBalanceFinalBar
    {M::LinearTheoryThenNewton, 500},         // MaxIterationsInitial
    {M::LinearTheoryThenNewton, 2000},        // MaxIterationsFinal
    {M::LinearTheoryThenNewton, 1.0},         // DeltaMultiperInitial
    {M::LinearTheoryThenNewton, 0.1},         // DeltaMultiperFinal
    {M::LinearTheoryThenNewton, 5},           // FluidZoneToActualGasDensityPercentageTolerance
    {M::LinearTheoryThenNewton, 20},          // NPSHPercentWarningTolerance
    {M::LinearTheoryThenNewton, 5},           // HighLiquidVelocity_ms
    {M::LinearTheoryThenNewton, 100},         // HighGasVelocity_ms
    {M::CompressibleNodeAdjust, 1e-05},       // MinFlowBalanceKgPerSec
    {M::CompressibleNodeAdjust, 1e-12},       // StopAdjustPBar
    {M::CompressibleNodeAdjust, 50000},       // MaxIterationsFinal
    {M::CompressibleNodeAdjust, 1.0},         // DeltaMultiperFinal
    {M::CompressibleNodeAdjust, 0.1},         // PressureTolerancePercent
    {M::CompressibleNodeAdjust, 200},         // MaxFullSystemRecalculations
    {M::CompressibleNodeAdjust, 100},         // HighGasVelocity_ms
    {M::CompressibleFlowAdjust, 1e-06},       // MinFlowBalanceKgPerSec
    {M::CompressibleFlowAdjust, 0.0005},      // MinLoopHeadBalanceFinalBar
    {M::CompressibleFlowAdjust, 250},         // MaxIterationsFinal
    {M::CompressibleFlowAdjust, 1.0},         // DeltaMultiperFinal
    {M::CompressibleFlowAdjust, 0.1},         // PressureTolerancePercent
    {M::CompressibleFlowAdjust, 1000},        // MaxFullSystemRecalculations
    {M::CompressibleFlowAdjust, 0.001},       // InitialNodeBalanceSolutionMinFlowBalanceKgPerSec
    {M::CompressibleFlowAdjust, 100},         // HighGasVelocity_ms
}};

// The relaxed settings of the compressible node adjustment, from its first parameter on.
constexpr std::array<double, 7> kRelaxedNodeAdjust = {0.0005, 1e-12, 50000, 1.0, 0.5, 200, 100};

// The methods a full clear walks. Each table row names one method, so the passes write separate
// sets of parameters and their sequence does not affect the result. A method left out here would
// keep its parameters at zero in a new record.
constexpr std::array<TMethodOfSolution, kMethodOfSolutionCount> kResetOrder = {
    M::LinearTheoryOnly, M::EstimateDischargeNewtonOnly, M::LinearTheoryThenNewton, M::CompressibleNodeAdjust,
    M::CompressibleFlowAdjust};

// 101325 Pa, the same pressure that the metric gas flow reference condition names.
constexpr double kStandardAtmosphere_bar_a = 1.01325;

// Colours in $00BBGGRR: green, yellow, red.
constexpr TColor kResultsColorLow = 0x00FF00;
constexpr TColor kResultsColorMiddle = 0x00FFFF;
constexpr TColor kResultsColorHigh = 0x0000FF;

// Both grid windows share this rectangle: from 200 down to 650 (200 + 450) and from 200 across to
// 900 (200 + 700).
constexpr std::int32_t kUndockedTop = 200;
constexpr std::int32_t kUndockedLeft = 200;
constexpr std::int32_t kUndockedHeight = 450;
constexpr std::int32_t kUndockedWidth = 700;

}  // namespace

// Member pointers let a loop reach the switches as if they were an array. The reset clears labels
// only through this list, and the stored sections depend on its order, so moving an entry changes
// which label a stored value belongs to.
const std::array<bool TConfigOptions::*, kLabelSwitchCount> ConfigOptionsLabelSwitches = {
    &TConfigOptions::ShowPipeId,
    &TConfigOptions::ShowPipeName,
    &TConfigOptions::ShowPipeDiam,
    &TConfigOptions::ShowPipeLength,
    &TConfigOptions::ShowComponentName,
    &TConfigOptions::ShowFlowControlName,
    &TConfigOptions::ShowFittingsValves,
    &TConfigOptions::ShowFittingsBends,
    &TConfigOptions::ShowFittingsKValue,
    &TConfigOptions::ShowPumpName,
    &TConfigOptions::ShowPumpDistance,
    &TConfigOptions::ShowPumpElevation,
    &TConfigOptions::ShowNodeId,
    &TConfigOptions::ShowNodeName,
    &TConfigOptions::ShowNodeElevation,
    &TConfigOptions::ShowNodeTankInfo,
    &TConfigOptions::ShowPipeFlowRate,
    &TConfigOptions::ShowPipeMassFlowRate,
    &TConfigOptions::ShowPipeGasFlowRate,
    &TConfigOptions::ShowPipeVelocity,
    &TConfigOptions::ShowPipePressureLoss,
    &TConfigOptions::ShowFittingsNothing,
    &TConfigOptions::ShowFittingsPressureLoss,
    &TConfigOptions::ShowPumpNothing,
    &TConfigOptions::ShowPumpHead,
    &TConfigOptions::ShowPumpNPSHa,
    &TConfigOptions::ShowNodeNothing,
    &TConfigOptions::ShowNodePressure,
};

// A direct table lookup: the parameter must be below kCalculationParameterCount, as the index is
// not checked.
TMethodOfSolution CalculationParameterMethod(TCalculationParameter TheParameter) {
  return kParameterDefaults[TheParameter].Method;
}

// The best-accuracy value, even for a parameter that the relaxed settings also cover. It has the
// same index precondition as CalculationParameterMethod.
double CalculationParameterDefault(TCalculationParameter TheParameter) {
  return kParameterDefaults[TheParameter].BestAccuracy;
}

// Scans the whole table instead of assuming that a method's rows are adjacent. For
// CompressibleNodeAdjust this also undoes the relaxed settings, since it rewrites all seven of
// that method's values.
void ResetCalculationParametersBestAccuracy(TCalculationParameters& TheCalculationParameters,
                                            TMethodOfSolution TheMethodOfSolution) {
  for (std::size_t k = 0; k < kParameterDefaults.size(); ++k) {
    if (kParameterDefaults[k].Method == TheMethodOfSolution) {
      TheCalculationParameters[k] = kParameterDefaults[k].BestAccuracy;
    }
  }
}

// Compared with the best-accuracy values only two settings differ: the minimum flow balance rises
// from 1e-05 to 0.0005 kg/s and the pressure tolerance from 0.1 to 0.5 percent. The other five are
// written with the same numbers, which discards any edits made to them.
void ResetCalculationParametersRelaxNodeAdjust(TCalculationParameters& TheCalculationParameters,
                                               TMethodOfSolution TheMethodOfSolution) {
  if (TheMethodOfSolution != M::CompressibleNodeAdjust) return;
  for (std::size_t i = 0; i < kRelaxedNodeAdjust.size(); ++i) {
    // Relies on the method's seven parameters being consecutive in the enumeration and in the
    // order of kRelaxedNodeAdjust. By table position they are entries 31 to 37, so i = 4 writes
    // entry 35, the pressure tolerance.
    TheCalculationParameters[CompressibleNodeAdjustMinFlowBalanceKgPerSec + i] = kRelaxedNodeAdjust[i];
  }
}

// The constructor runs this over the zero member initialisers, so the values here are what a new
// record really holds. A field set neither here nor in the inner reset keeps its initialiser in a
// new record and its current value when an existing one is cleared.
void TConfigOptions::ClearExceptDefaultPipe() {
  ResetDefaultConfigOptionsExceptDefaultPipe();

  // 1.8e-05 bar is 1.8 Pa. This is a field of the record and not one of CalculationParameters, so
  // resetting a method's parameters does not restore it.
  NodeBalancingToleranceFinal_bar = 1.8e-05;
  MethodOfSolution = M::LinearTheoryThenNewton;
  // The non-compressible and the compressible equation are both set, whichever family the method
  // of solution belongs to, so a later change of method finds a defined choice.
  MethodOfCalculationNonCompressible = TMethodOfCalculationNonCompressible::DarcyWeisbachEquation;
  MethodOfCalculationCompressible = TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
  GasSystemCheckFinalNodeBalanceUsePercent = true;
  ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
  // A factor of 1 is that of an ideal gas, in line with the model chosen above.
  ZCompressibilityFactor = 1.0;
  PipelineEfficiencyE = 1.0;
  for (const TMethodOfSolution method : kResetOrder) {
    ResetCalculationParametersBestAccuracy(CalculationParameters, method);
  }

  // The docked flag, the current position and the saved position are separate fields; they are set
  // together so that they agree.
  EditGridFormIsDocked = true;
  ResultsGridFormIsDocked = true;
  EditGridDockPosition = TDockPosition::DockBottom;
  EditGridDockPositionSaved = TDockPosition::DockBottom;
  ResultsGridDockPosition = TDockPosition::DockBottom;
  ResultsGridDockPositionSaved = TDockPosition::DockBottom;
  EditGridSingleClickZoomToItem = true;
  ResultsGridSingleClickZoomToItem = true;
  EditGridUndockedPosTop = ResultsGridUndockedPosTop = kUndockedTop;
  EditGridUndockedPosLeft = ResultsGridUndockedPosLeft = kUndockedLeft;
  EditGridUndockedPosHeight = ResultsGridUndockedPosHeight = kUndockedHeight;
  EditGridUndockedPosWidth = ResultsGridUndockedPosWidth = kUndockedWidth;
  PerformanceRubberBanding = true;
}

// Shared by the full clear and by the case where no defaults can be read, so a setting added here
// is reset in both. It leaves the calculation and docking settings as they are.
void TConfigOptions::ResetDefaultConfigOptionsExceptDefaultPipe() {
  PressureReference = TPressureReference::PressureGage;
  Atmosphere_bar_a = kStandardAtmosphere_bar_a;
  UnitOfAtmosphere = unt_Bar_A;
  // Must follow the pressure reference: with gauge just set, the pressure unit becomes bar gauge
  // and the atmosphere unit its absolute counterpart. Called earlier, it would choose by the old
  // reference.
  SetMetricUnits();

  // Everything is switched off first, so the list that follows is the complete set of labels shown
  // by default.
  for (bool TConfigOptions::*label : ConfigOptionsLabelSwitches) this->*label = false;
  // Ten design labels and four result labels. The result labels give one choice each for pipes,
  // fittings, pumps and nodes; for fittings and pumps that choice is the "nothing" switch.
  for (bool TConfigOptions::*label :
       {&TConfigOptions::ShowPipeName, &TConfigOptions::ShowPipeLength, &TConfigOptions::ShowComponentName,
        &TConfigOptions::ShowFlowControlName, &TConfigOptions::ShowFittingsValves, &TConfigOptions::ShowFittingsBends,
        &TConfigOptions::ShowPumpDistance, &TConfigOptions::ShowNodeName, &TConfigOptions::ShowNodeElevation,
        &TConfigOptions::ShowNodeTankInfo, &TConfigOptions::ShowPipeFlowRate, &TConfigOptions::ShowFittingsNothing,
        &TConfigOptions::ShowPumpNothing, &TConfigOptions::ShowNodePressure}) {
    this->*label = true;
  }
  // The three sizes belong together: the demand text is one above the text size (7 + 1 = 8) and
  // the node label spacing four above it (7 + 4 = 11). Changing one means changing the others.
  DefaultTextSize = 7;
  DemandTextSize = 8;
  NodeLabelSpacingY = 11;

  UseResultsColors = true;
  ShowResultsColorKey = true;
  ResultsColor1 = kResultsColorLow;
  ResultsColor2 = kResultsColorMiddle;
  ResultsColor3 = kResultsColorHigh;
  ResultsColorItem = TResultsColorItemEnum::ResultsVelocity;

  OverrideDecimalsOnSystemDrawing = false;
  OverrideDecimalsOnResultsSheet = false;
  OverrideDecimalsOnPDFReport = false;
  // Filled although the three overrides are off, so that switching one on starts from the standard
  // decimals of each quantity.
  UnitAttributePostDecimalPlaces = DefaultUnitAttributeDecimals;
  LastSelectedUnitAttributeEnum = unt_length;

  RubberBanding = false;
  FirstPipeReminder = true;
  IsometricDrawingMode = false;
}

// Only the choice of units changes; stored values such as Atmosphere_bar_a are not converted. The
// default column of ConfigUnitFields repeats this set for a gauge reference, so a change here
// belongs there too.
void TConfigOptions::SetMetricUnits() {
  UnitOfLength = UnitOfLiquidLevel = UnitOfElevation = unt_m;
  UnitOfDiameter = UnitOfRoughness = unt_mm;
  UnitOfPressureLoss = unt_m_hd_fluid;
  UnitOfFlow = unt_m3_sec;
  UnitOfMassFlow = unt_kg_sec;
  UnitOfGasFlow = unt_SCMH;
  GasFlowTemperaturePressureModel = std_15degC_101325Pa;
  UnitOfVelocity = unt_m_Sec;
  UnitOfWeight = unt_kgs;
  UnitOfArea = unt_m2;
  UnitOfVolume = unt_m3;
  UnitOfSurfacePressure = unt_Bar_G;
  UnitOfTemperature = unt_degrees_C;
  // The surface pressure above stays in gauge units under either reference; only this unit follows
  // it. The atmosphere is derived from the result on the next line, so the two assignments cannot
  // be swapped.
  UnitOfPressure = PressureReference == TPressureReference::PressureGage ? unt_Bar_G : unt_Bar_A;
  UnitOfAtmosphere = associatedAbsolutePressureUnit(UnitOfPressure);
  UnitOfDensity = unt_kg_m3;
  UnitOfEnergy = unt_KW;
}

// Sets the same fields as the metric preset, so switching between them leaves no unit of the other
// system behind. The gas flow unit and its reference condition change together, because a standard
// volume flow means little without its temperature and pressure.
void TConfigOptions::SetImperialUnits() {
  UnitOfLength = UnitOfLiquidLevel = UnitOfElevation = unt_ft;
  UnitOfDiameter = UnitOfRoughness = unt_inch;
  UnitOfPressureLoss = unt_ft_hd_fluid;
  UnitOfFlow = unt_ft3_sec;
  UnitOfMassFlow = unt_lb_sec;
  UnitOfGasFlow = unt_SCFM;
  GasFlowTemperaturePressureModel = std_60degF_14pt696Psi;
  UnitOfVelocity = unt_ft_Sec;
  UnitOfWeight = unt_lbs;
  UnitOfArea = unt_ft2;
  UnitOfVolume = unt_ft3;
  UnitOfSurfacePressure = unt_Psi_G;
  UnitOfTemperature = unt_degrees_F;
  UnitOfPressure = PressureReference == TPressureReference::PressureGage ? unt_Psi_G : unt_Psi_A;
  UnitOfAtmosphere = associatedAbsolutePressureUnit(UnitOfPressure);
  UnitOfDensity = unt_lb_ft3;
  UnitOfEnergy = unt_HP;
}

// TheUnit matters only with the override off and TheUnitAttribute only with it on. Nothing checks
// that the two describe the same quantity; the caller has to pair them.
int TConfigOptions::unitPostDecimalPlacesUpdateIfOverrideOn(TUnit TheUnit, TUnitAttributeEnum TheUnitAttribute,
                                                            bool OverrideOn) const {
  return OverrideOn ? UnitAttributePostDecimalPlaces[TheUnitAttribute] : GetUnitPostDecimalPlaces(TheUnit);
}

// For callers that already have a number of decimals: with a stored 3 for the quantity and 2
// passed in, the result is 3 with the override on and 2 with it off.
int TConfigOptions::unitDecimalPlacesUpdateIfOverrideOn(int TheDecimalPlaces, TUnitAttributeEnum TheUnitAttribute,
                                                        bool OverrideOn) const {
  return OverrideOn ? UnitAttributePostDecimalPlaces[TheUnitAttribute] : TheDecimalPlaces;
}

// The atmosphere stands before the pressure here, which is why WithUnitsOfTheirQuantities walks
// the table backwards. The gas flow reference condition is not a unit and has no row, so the
// repair never touches it.
const std::array<TConfigUnitField, 19> ConfigUnitFields = {{
    {&TConfigOptions::UnitOfAtmosphere, "atmosphere unit", TUnitQuantity::PlainAbsolutePressure, unt_Bar_A},
    {&TConfigOptions::UnitOfLength, "length unit", TUnitQuantity::Length, unt_m},
    {&TConfigOptions::UnitOfDiameter, "diameter unit", TUnitQuantity::Length, unt_mm},
    {&TConfigOptions::UnitOfRoughness, "roughness unit", TUnitQuantity::Length, unt_mm},
    {&TConfigOptions::UnitOfFlow, "flow unit", TUnitQuantity::VolumeFlow, unt_m3_sec},
    {&TConfigOptions::UnitOfVelocity, "velocity unit", TUnitQuantity::Velocity, unt_m_Sec},
    {&TConfigOptions::UnitOfPressureLoss, "pressure loss unit", TUnitQuantity::PressureDifference, unt_m_hd_fluid},
    {&TConfigOptions::UnitOfWeight, "weight unit", TUnitQuantity::Weight, unt_kgs},
    {&TConfigOptions::UnitOfArea, "area unit", TUnitQuantity::Area, unt_m2},
    {&TConfigOptions::UnitOfVolume, "volume unit", TUnitQuantity::Volume, unt_m3},
    {&TConfigOptions::UnitOfSurfacePressure, "surface pressure unit", TUnitQuantity::GaugeOrAbsolutePressure,
     unt_Bar_G},
    {&TConfigOptions::UnitOfLiquidLevel, "liquid level unit", TUnitQuantity::Length, unt_m},
    {&TConfigOptions::UnitOfElevation, "elevation unit", TUnitQuantity::Length, unt_m},
    {&TConfigOptions::UnitOfTemperature, "temperature unit", TUnitQuantity::Temperature, unt_degrees_C},
    {&TConfigOptions::UnitOfPressure, "pressure unit", TUnitQuantity::GaugeOrAbsolutePressure, unt_Bar_G},
    {&TConfigOptions::UnitOfDensity, "density unit", TUnitQuantity::Density, unt_kg_m3},
    {&TConfigOptions::UnitOfMassFlow, "mass flow unit", TUnitQuantity::MassFlow, unt_kg_sec},
    {&TConfigOptions::UnitOfEnergy, "energy unit", TUnitQuantity::Power, unt_KW},
    {&TConfigOptions::UnitOfGasFlow, "gas flow unit", TUnitQuantity::GasFlow, unt_SCMH},
}};

// Works out the replacement without testing whether one is needed; the caller does that. Only the
// pressure and the atmosphere depend on other settings, and they are recognised by their member
// pointers, so their table defaults are not used here.
TUnit ConfigUnitReplacement(const TConfigOptions& TheOptions, const TConfigUnitField& TheField) {
  if (TheField.Member == &TConfigOptions::UnitOfPressure) {
    return TheOptions.PressureReference == TPressureReference::PressureGage ? unt_Bar_G : unt_Bar_A;
  }
  if (TheField.Member == &TConfigOptions::UnitOfAtmosphere) {
    const TUnit pressure = TheOptions.UnitOfPressure;
    // The twin is taken only of a real pressure unit. A psi gauge pressure leads to its absolute
    // twin, while a pressure field holding, say, millimetres leads to bar absolute.
    return IsUnitOfQuantity(pressure, TUnitQuantity::GaugeOrAbsolutePressure) ? AbsolutePressureTwin(pressure)
                                                                              : unt_Bar_A;
  }
  return TheField.MetricUnit;
}

// Works on a copy, so the caller's record keeps its units. The copy refers to the same default
// pipe as the original.
TConfigOptions WithUnitsOfTheirQuantities(const TConfigOptions& TheOptions) {
  TConfigOptions shown = TheOptions;
  // The pressure before the atmosphere, whose replacement follows it.
  for (auto field = ConfigUnitFields.rbegin(); field != ConfigUnitFields.rend(); ++field) {
    if (!IsUnitOfQuantity(shown.*field->Member, field->Quantity)) {
      // Passes the copy and not the argument, so the atmosphere sees a pressure unit already
      // repaired. If both fields hold millimetres under a gauge reference, the pressure becomes
      // bar gauge first and the atmosphere then takes the twin of that.
      shown.*field->Member = ConfigUnitReplacement(shown, *field);
    }
  }
  return shown;
}

}  // namespace corvane
