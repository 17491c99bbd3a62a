/*
 * Fixes the numbering shared by stored records, display tables and parameter arrays. Enumerators
 * take their values from their position, counting from 0, so a value is also an index into the
 * tables of its enumeration. The count constants size those tables, but nothing ties a count to
 * the number of enumerators, so both have to be changed together. The tables are only declared
 * here and are defined in constants.cpp. TCalculationParameter and TUnitAttributeEnum are unscoped
 * and index an array directly, while the enum class types need a cast.
 */
#pragma once

// Program-wide enumerations, their display names and the default colour and
// width tables. Enumerations are stored as one byte in every record and file,
// so their order is part of the file formats.

#include <array>
#include <cstdint>

namespace corvane {

// A colour as the integer $00BBGGRR (red in the low byte).
using TColor = std::uint32_t;

// A method inserted in the middle would change the meaning of bytes already saved: a stored 3
// would no longer be CompressibleNodeAdjust.
enum class TMethodOfSolution : std::uint8_t {
  LinearTheoryOnly,
  LinearTheoryThenNewton,
  EstimateDischargeNewtonOnly,
  CompressibleNodeAdjust,
  CompressibleFlowAdjust,
};
inline constexpr int kMethodOfSolutionCount = 5;
// Without extern, a const at namespace scope is local to each source file and would need its
// initializer here.
extern const std::array<const char*, kMethodOfSolutionCount> MethodOfSolutionNames;

enum class TMethodOfCalculationNonCompressible : std::uint8_t { DarcyWeisbachEquation };

enum class TMethodOfCalculationCompressible : std::uint8_t {
  CompleteIsothermalFlowEquation,
  GeneralIsothermalFlowEquation,
  WeymouthIsothermalFlowEquation,
  PanhandleAIsomthermalFlowEquation,
  PanhandleBIsomthermalFlowEquation,
  AGAIsothermalFlowEquation,
  IGTIsothermalFlowEquation,
};
// One more than the highest value, IGTIsothermalFlowEquation, which is 6.
inline constexpr int kMethodOfCalculationCompressibleCount = 7;

enum class TZCompressibilityModel : std::uint8_t { IdealGasLawModel, CustomZModel, CNGAModel };

// Index of one setting in TCalculationParameters. The enumerators land directly in the namespace,
// so the long prefixes keep apart settings that recur from method to method.
enum TCalculationParameter : std::uint8_t {
  // Indexes 0 to 5, shown under "Linear Flow Adjust".
  LinearTheoryFlowBalanceStopAdjustKgPerSec,
  LinearTheoryFlowBalanceStopRatioKgPerSec,
  LinearTheoryFluidZoneToActualGasDensityPercentageTolerance,
  LinearTheoryNPSHPercentWarningTolerance,
  // The _ms ending means metres per second, as the display name shows, not milliseconds.
  LinearTheoryHighLiquidVelocity_ms,
  LinearTheoryHighGasVelocity_ms,
  // Indexes 6 to 19, shown under "Out-Flow Adjust".
  NewtonDarcyFromDischargeEstMinVelocity_mPerSec,
  NewtonDarcyFromDischargeEstMaxVelocity_mPerSec,
  // A count held as a double like its neighbours, so it has to be converted before it can serve as
  // a loop bound of integer type.
  NewtonDarcyFromDischargeEstNumOfVelocityGuesses,
  NewtonDarcyFromDischargeEstMinFlowBalanceKgPerSec,
  // Initial and Final settings come in pairs in this group and the next; the two compressible
  // groups have Final settings only.
  NewtonDarcyFromDischargeEstMinLoopHeadBalanceInitialBar,
  NewtonDarcyFromDischargeEstMinLoopHeadBalanceFinalBar,
  NewtonDarcyFromDischargeEstMaxIterationsInitial,
  NewtonDarcyFromDischargeEstMaxIterationsFinal,
  NewtonDarcyFromDischargeEstDeltaMultiperInitial,
  NewtonDarcyFromDischargeEstDeltaMultiperFinal,
  NewtonDarcyFromDischargeEstFluidZoneToActualGasDensityPercentageTolerance,
  NewtonDarcyFromDischargeEstNPSHPercentWarningTolerance,
  NewtonDarcyFromDischargeEstHighLiquidVelocity_ms,
  NewtonDarcyFromDischargeEstHighGasVelocity_ms,
  // Indexes 20 to 30, shown under "Flow Adjust". They repeat the out-flow settings from the flow
  // balance onwards, 11 places after the matching entry at index 9.
  NewtonDarcyFromLinearMinFlowBalanceKgPerSec,
  NewtonDarcyFromLinearMinLoopHeadBalanceInitialBar,
  NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar,
  NewtonDarcyFromLinearMaxIterationsInitial,
  NewtonDarcyFromLinearMaxIterationsFinal,
  NewtonDarcyFromLinearDeltaMultiperInitial,
  NewtonDarcyFromLinearDeltaMultiperFinal,
  NewtonDarcyFromLinearFluidZoneToActualGasDensityPercentageTolerance,
  NewtonDarcyFromLinearNPSHPercentWarningTolerance,
  NewtonDarcyFromLinearHighLiquidVelocity_ms,
  NewtonDarcyFromLinearHighGasVelocity_ms,
  // Indexes 31 to 37, shown under "Compressible Node Adjust".
  CompressibleNodeAdjustMinFlowBalanceKgPerSec,
  CompressibleNodeAdjustStopAdjustPBar,
  CompressibleNodeAdjustMaxIterationsFinal,
  CompressibleNodeAdjustDeltaMultiperFinal,
  CompressibleNodeAdjustPressureTolerancePercent,
  CompressibleNodeAdjustMaxFullSystemRecalculations,
  CompressibleNodeAdjustHighGasVelocity_ms,
  // Indexes 38 to 45, shown under "Compressible Flow Adjust".
  CompressibleFlowAdjustMinFlowBalanceKgPerSec,
  CompressibleFlowAdjustMinLoopHeadBalanceFinalBar,
  CompressibleFlowAdjustMaxIterationsFinal,
  CompressibleFlowAdjustDeltaMultiperFinal,
  CompressibleFlowAdjustPressureTolerancePercent,
  CompressibleFlowAdjustMaxFullSystemRecalculations,
  CompressibleFlowAdjustInitialNodeBalanceSolutionMinFlowBalanceKgPerSec,
  CompressibleFlowAdjustHighGasVelocity_ms,
};
// Also fixes the stored size, 46 * 8 = 368 bytes: one more setting would make the array 376 bytes
// and no longer match records already written.
inline constexpr int kCalculationParameterCount = 46;
// The 46 tuning values of the solver (counts held as reals too), 368 bytes in files.
using TCalculationParameters = std::array<double, kCalculationParameterCount>;
extern const std::array<const char*, kCalculationParameterCount> CalculationParameterNames;

enum class TResultsColorItemEnum : std::uint8_t {
  ResultsFlow,
  ResultsVelocity,
  ResultsPipeTotalPressureLossIncludingElevationChange,
  ResultsPipeTotalPressureLossIncludingElevationChangePer100,
  ResultsPipeFrictionLoss,
  ResultsPipeFrictionLossPer100,
  ResultsPipeTotalK,
  ResultsPipeFittingsLoss,
  ResultsPipeReynoldsNumber,
  ResultsPipeInternalDiameter,
  ResultsPipeLength,
  ResultsPressure,
  ResultsHGL,
  ResultsElevation,
  ResultsMassFlow,
};
// ResultsFlow is 0 and ResultsMassFlow 14, so valid values lie below 15.
inline constexpr int kResultsColorItemCount = 15;

enum class TPaperSize : std::uint8_t {
  PaperSizeA0,
  PaperSizeA1,
  PaperSizeA2,
  PaperSizeA3,
  PaperSizeA4,
  PaperSizeLegal,
  PaperSizeLetter,
};
// Sizes PaperSizeNames and also each row of PDFDocumentTypeAllowedPaperSizes, so a new paper needs
// a name and a flag in all three rows.
inline constexpr int kPaperSizeCount = 7;
extern const std::array<const char*, kPaperSizeCount> PaperSizeNames;

enum class TPDFDocumentType : std::uint8_t { PDFResultsReport, PDFPumpSheet, PDFSystemDrawing };
inline constexpr int kPDFDocumentTypeCount = 3;
extern const std::array<const char*, kPDFDocumentTypeCount> PDFDocumentTypeNames;
// The paper chosen for each kind of document (3 bytes in files).
using TPDFDocumentTypePaperSize = std::array<TPaperSize, kPDFDocumentTypeCount>;
// Which papers are offered for each kind of document.
extern const std::array<std::array<bool, kPaperSizeCount>, kPDFDocumentTypeCount> PDFDocumentTypeAllowedPaperSizes;

enum class TDockPosition : std::uint8_t { DockFloat, DockBottom, DockRight };

// The quantities to which the configuration assigns a display unit and decimals.
enum TUnitAttributeEnum : std::uint8_t {
  // Value 0; the names and the default decimals both start with length.
  unt_length,
  unt_area,
  unt_volume,
  unt_diameter,
  unt_roughness,
  unt_power,
  unt_efficiency,
  unt_weight,
  unt_temperature,
  unt_pressure,
  unt_density,
  unt_viscosity,
  unt_volume_flow,
  unt_mass_flow,
  unt_gas_flow,
  unt_velocity,
  unt_friction_loss,
  unt_fitting_loss,
  unt_component_loss,
  unt_control_loss,
  unt_pump_head,
  unt_pressure_loss,
  unt_elevation,
  unt_liquid_level,
  unt_atmospheric_pressure,
};
// A change here alters the decimals record too, which takes 25 * 4 = 100 bytes.
inline constexpr int kUnitAttributeCount = 25;
// The decimals shown for each quantity (25 Int32 in files).
using TUnitAttributePostDecimalPlacesDisplay = std::array<std::int32_t, kUnitAttributeCount>;
extern const std::array<const char*, kUnitAttributeCount> UnitAttributeNames;
extern const TUnitAttributePostDecimalPlacesDisplay DefaultUnitAttributeDecimals;

extern const std::array<TColor, 6> PipeColors;
extern const std::array<int, 3> PipeLineWidths;
extern const std::array<TColor, 6> JointColors;
extern const std::array<TColor, 20> FluidZoneDefaultColors;

// Colour and line width of pipe style 0 to 17.
inline TColor PipeStyleColor(int style) { return PipeColors[static_cast<std::size_t>(style % 6)]; }
// Style 13 gives colour 13 % 6 = 1 and width index 13 / 6 = 2, which is 5. The caller must keep to
// 0 to 17: style 18 would give width index 3, past the end, and operator[] does not check.
inline int PipeStyleLineWidth(int style) { return PipeLineWidths[static_cast<std::size_t>(style / 6)]; }

}  // namespace corvane
