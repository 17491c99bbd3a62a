#pragma once

// The settings every network carries: pressure reference and atmosphere, the
// display unit of every quantity, the drawing's labels, the solver's methods
// and tuning values, the results colouring, the default pipe, decimal places
// and the editor's options, with their defaults and the unit presets.

#include <array>
#include <cstdint>

#include "engineering/constants.h"
#include "engineering/units.h"

namespace corvane {

class TPipe;

// The label switches of the drawing, in record order: 16 shown while
// designing (ShowPipeId .. ShowNodeTankInfo), then 12 shown with results.
inline constexpr int kLabelSwitchCount = 28;

struct TConfigOptions {
  TPressureReference PressureReference = TPressureReference::PressureGage;
  double Atmosphere_bar_a = 0.0;
  TUnit UnitOfAtmosphere{};
  TUnit UnitOfLength{};
  TUnit UnitOfDiameter{};
  TUnit UnitOfRoughness{};
  TUnit UnitOfFlow{};
  TUnit UnitOfMassFlow{};
  TUnit UnitOfGasFlow{};
  TGasFlowTemperaturePressureModel GasFlowTemperaturePressureModel{};
  TUnit UnitOfVelocity{};
  TUnit UnitOfPressureLoss{};
  TUnit UnitOfWeight{};
  TUnit UnitOfArea{};
  TUnit UnitOfVolume{};
  TUnit UnitOfSurfacePressure{};
  TUnit UnitOfLiquidLevel{};
  TUnit UnitOfElevation{};
  TUnit UnitOfTemperature{};
  TUnit UnitOfPressure{};
  TUnit UnitOfDensity{};
  TUnit UnitOfEnergy{};

  // Labels while designing.
  bool ShowPipeId = false;
  bool ShowPipeName = false;
  bool ShowPipeDiam = false;
  bool ShowPipeLength = false;
  bool ShowComponentName = false;
  bool ShowFlowControlName = false;
  bool ShowFittingsValves = false;
  bool ShowFittingsBends = false;
  bool ShowFittingsKValue = false;
  bool ShowPumpName = false;
  bool ShowPumpDistance = false;
  bool ShowPumpElevation = false;
  bool ShowNodeId = false;
  bool ShowNodeName = false;
  bool ShowNodeElevation = false;
  bool ShowNodeTankInfo = false;
  // Labels with results.
  bool ShowPipeFlowRate = false;
  bool ShowPipeMassFlowRate = false;
  bool ShowPipeGasFlowRate = false;
  bool ShowPipeVelocity = false;
  bool ShowPipePressureLoss = false;
  bool ShowFittingsNothing = false;
  bool ShowFittingsPressureLoss = false;
  bool ShowPumpNothing = false;
  bool ShowPumpHead = false;
  bool ShowPumpNPSHa = false;
  bool ShowNodeNothing = false;
  bool ShowNodePressure = false;

  std::int32_t DefaultTextSize = 0;
  std::int32_t DemandTextSize = 0;
  std::int32_t NodeLabelSpacingY = 0;

  TCalculationParameters CalculationParameters{};
  TZCompressibilityModel ZCompressibilityModel = TZCompressibilityModel::IdealGasLawModel;
  double ZCompressibilityFactor = 0.0;
  TMethodOfSolution MethodOfSolution = TMethodOfSolution::LinearTheoryOnly;
  TMethodOfCalculationNonCompressible MethodOfCalculationNonCompressible =
      TMethodOfCalculationNonCompressible::DarcyWeisbachEquation;
  TMethodOfCalculationCompressible MethodOfCalculationCompressible =
      TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
  double PipelineEfficiencyE = 0.0;
  bool GasSystemCheckFinalNodeBalanceUsePercent = false;
  double NodeBalancingToleranceFinal_bar = 0.0;

  bool UseResultsColors = false;
  bool ShowResultsColorKey = false;
  TColor ResultsColor1 = 0;
  TColor ResultsColor2 = 0;
  TColor ResultsColor3 = 0;
  TResultsColorItemEnum ResultsColorItem = TResultsColorItemEnum::ResultsFlow;
  // The range of the colour item found after a solve and the range on the key;
  // set by the drawing side, untouched by the resets.
  double ResultsColorItemMinValue = 0.0;
  double ResultsColorItemMaxValue = 0.0;
  double ResultsColorItemAxisMinValue = 0.0;
  double ResultsColorItemAxisMaxValue = 0.0;
  TUnit ResultsColorItemUnit{};
  std::int32_t ResultsColorItemMinValueFluidZoneIndex = 0;
  std::int32_t ResultsColorItemMaxValueFluidZoneIndex = 0;
  std::int32_t ResultsColorItemAxisMinValueFluidZoneIndex = 0;
  std::int32_t ResultsColorItemAxisMaxValueFluidZoneIndex = 0;

  // The pipe that new pipes copy. The network owns it and makes it once;
  // copying the record copies this reference, never the pipe.
  TPipe* DefaultPipe = nullptr;

  bool OverrideDecimalsOnSystemDrawing = false;
  bool OverrideDecimalsOnResultsSheet = false;
  bool OverrideDecimalsOnPDFReport = false;
  TUnitAttributePostDecimalPlacesDisplay UnitAttributePostDecimalPlaces{};
  TUnitAttributeEnum LastSelectedUnitAttributeEnum = unt_length;

  bool RubberBanding = false;
  bool FirstPipeReminder = false;
  bool IsometricDrawingMode = false;
  TDockPosition EditGridDockPosition = TDockPosition::DockFloat;
  bool EditGridSingleClickZoomToItem = false;
  TDockPosition ResultsGridDockPosition = TDockPosition::DockFloat;
  bool ResultsGridSingleClickZoomToItem = false;
  bool ResultsGridFormIsDocked = false;
  TDockPosition ResultsGridDockPositionSaved = TDockPosition::DockFloat;
  std::int32_t ResultsGridUndockedPosTop = 0;
  std::int32_t ResultsGridUndockedPosLeft = 0;
  std::int32_t ResultsGridUndockedPosHeight = 0;
  std::int32_t ResultsGridUndockedPosWidth = 0;
  bool EditGridFormIsDocked = false;
  TDockPosition EditGridDockPositionSaved = TDockPosition::DockFloat;
  std::int32_t EditGridUndockedPosTop = 0;
  std::int32_t EditGridUndockedPosLeft = 0;
  std::int32_t EditGridUndockedPosHeight = 0;
  std::int32_t EditGridUndockedPosWidth = 0;
  bool PerformanceRubberBanding = false;
  // Paper of the results report, the pump sheet and the system drawing; A0
  // until a system file or the defaults file sets it.
  TPDFDocumentTypePaperSize PDFDocumentTypePaperSize{};

  // A new record holds the defaults of a cleared network (see
  // ClearExceptDefaultPipe) and refers to no default pipe.
  TConfigOptions() { ClearExceptDefaultPipe(); }

  // Field by field; the default pipe compares as a reference.
  bool operator==(const TConfigOptions&) const = default;

  // The defaults a cleared network takes: pressure reference, atmosphere,
  // metric units, labels, the calculation settings of all five methods,
  // results colours, decimals and editor options. The results-colour range,
  // the paper sizes and the default pipe (reference and values) stay; the
  // network resets the pipe with ResetDefaultPipeValues.
  void ClearExceptDefaultPipe();
  // The part of the record that the defaults file holds, used when no defaults
  // can be read: everything ClearExceptDefaultPipe sets except the calculation
  // settings, the dock settings and PerformanceRubberBanding. The network adds
  // ResetDefaultPipeValues.
  void ResetDefaultConfigOptionsExceptDefaultPipe();

  // The unit presets. UnitOfPressure follows PressureReference, and
  // UnitOfAtmosphere becomes the absolute twin of UnitOfPressure. Nothing but
  // the display units and the gas-flow reference condition changes.
  void SetMetricUnits();
  void SetImperialUnits();

  // With OverrideOn the user's decimals of the quantity, else the unit's own.
  int unitPostDecimalPlacesUpdateIfOverrideOn(TUnit TheUnit, TUnitAttributeEnum TheUnitAttribute,
                                              bool OverrideOn) const;
  // With OverrideOn the user's decimals of the quantity, else TheDecimalPlaces.
  int unitDecimalPlacesUpdateIfOverrideOn(int TheDecimalPlaces, TUnitAttributeEnum TheUnitAttribute,
                                          bool OverrideOn) const;
};

// The label switches in record order, so that the stored sections and the
// resets can walk them.
extern const std::array<bool TConfigOptions::*, kLabelSwitchCount> ConfigOptionsLabelSwitches;

// A display unit of the record: its words in the texts, what it shows, and
// the unit of the metric set.
struct TConfigUnitField {
  TUnit TConfigOptions::*Member;
  const char* Name;
  TUnitQuantity Quantity;
  TUnit MetricUnit;
};

// Every display unit of the record, in the order of the stored units section.
extern const std::array<TConfigUnitField, 19> ConfigUnitFields;

// What replaces a unit of another quantity in the field: the unit of the
// metric set; for the pressure bar gauge or bar absolute by the pressure
// reference, and for the atmosphere the absolute twin of the pressure unit.
TUnit ConfigUnitReplacement(const TConfigOptions& TheOptions, const TConfigUnitField& TheField);

// The record with every display unit of another quantity replaced: what the
// texts of a check show values in when a unit was set past the readers, so
// that no display unit can change what the check decides.
TConfigOptions WithUnitsOfTheirQuantities(const TConfigOptions& TheOptions);

// The method of solution whose settings a calculation parameter belongs to.
TMethodOfSolution CalculationParameterMethod(TCalculationParameter TheParameter);
// A calculation parameter's default: its value after "Reset to Default Values".
double CalculationParameterDefault(TCalculationParameter TheParameter);

// Writes the best-accuracy defaults of the parameters that belong to the
// method and leaves those of the other methods alone.
void ResetCalculationParametersBestAccuracy(TCalculationParameters& TheCalculationParameters,
                                            TMethodOfSolution TheMethodOfSolution);
// For CompressibleNodeAdjust writes that method's relaxed values; any other
// method changes nothing.
void ResetCalculationParametersRelaxNodeAdjust(TCalculationParameters& TheCalculationParameters,
                                               TMethodOfSolution TheMethodOfSolution);

// What ResetDefaultPipeValues gives the default pipe after clearing it: a
// 4-inch schedule 40 steel pipe 10 ft long.
namespace default_pipe {
inline constexpr const char* kName = "Default Pipe";
inline constexpr double kLength_m = 3.048;
inline constexpr double kInnerDiameter_m = 0.10226;
inline constexpr double kInnerRoughness_m = 4.6e-05;
inline constexpr const char* kMaterial = "Steel";
inline constexpr std::int32_t kNominalDiameterMetric = 100;
inline constexpr const char* kNominalDiameterMetricString = "100 mm";
inline constexpr const char* kNominalDiameterImperialString = "4\"";
inline constexpr const char* kStandardReference = "";
inline constexpr const char* kScheduleClass = "Sch. 40";
inline constexpr double kOuterDiameter_m = 0.1143;
inline constexpr double kWallThickness_m = 0.00602;
inline constexpr double kWeightPerMetre_kg = 16.0751;
}  // namespace default_pipe

// Clears the pipe and gives it the standard default pipe's name and sizes.
void SetToStandardDefaultPipe(TPipe& pipe);

}  // namespace corvane
