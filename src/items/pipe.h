#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engineering/binary_stream.h"
#include "engineering/canvas.h"
#include "engineering/constants.h"
#include "engineering/errors.h"
#include "engineering/fitting.h"
#include "engineering/fitting_set.h"
#include "engineering/fluid.h"
#include "engineering/text_file.h"
#include "engineering/units.h"
#include "items/component_pressure.h"
#include "items/flow_control.h"
#include "items/on_demand.h"
#include "items/pump.h"

namespace corvane {

CORVANE_DECLARE_ERROR_CLASS(EPipeClass);

inline constexpr const char* kRemovePumpFailed = "TPipe.RemovePump Failed: Pipe May not have contained a pump";
inline constexpr const char* kSaveDiameterDataFailed =
    "TPipe.SaveDiameterDataToText Failed: Pipe size data cannot be written as one line";

// One pipe of a network, also the carrier of a pipe size of the pipe tables
// and of the default pipe. It owns the items that sit on it: five fitting
// slots, at most one pressure-loss component, one control valve and one pump.
// Each item has a count (0 or 1; the fittings count by their set), a
// use-in-calculation flag and a position in percent of the length from the
// start (the pump always at 0 %).
//
// The component and the pump are made only when first used (TOnDemand): an
// unused one reads as a cleared item. Clear releases them.
//
// Lengths in m, flows in m³/s at the fluid's reference density, heads in m of
// the pipe's fluid.
class TPipe {
 public:
  static constexpr std::size_t kNameCapacity = 20;
  static constexpr std::size_t kMaterialCapacity = 40;
  static constexpr std::size_t kNominalSizeCapacity = 20;
  static constexpr std::size_t kStandardReferenceCapacity = 20;
  static constexpr std::size_t kScheduleClassCapacity = 20;
  static constexpr std::size_t kPipeDataFilenameCapacity = 100;
  static constexpr std::size_t kFlowTypeCapacity = 30;
  static constexpr std::size_t kNotesCapacity = 200;
  static constexpr const char* kFlowTypeNotSet = "NotSet";

  double VelocityGuess_ms = 0;
  double ReynoldsNumber = 0;
  double FrictionFactor = 0;      // Darcy
  double TransmissionFactor = 0;  // gas transmission factor; Clear leaves it
  double CompressedFlowFactor = 1.0;
  double PipeFrictionLoss_mHd_Fluid = 0;
  double PipeFrictionLoss_mHd_Fluid_per100 = 0;  // per 100 displayed length units; Clear leaves it
  double FittingsLoss_mHd_Fluid = 0;
  double EntryFittingsLoss_mHd_Fluid = 0;
  double ExitFittingsLoss_mHd_Fluid = 0;
  double ComponentPressureLoss_mHd_Fluid = 0;
  double PumpNPSHr_mHd_Fluid = 0;
  double TotalPressureLossWithoutElevationChange_mHd = 0;
  double PressureLossDueToElevationChange_Bar = 0;
  double TotalPressureLossWithElevationChange_Bar = 0;
  // CalcPipeInfo found a loss that overflowed or is not a number (the result
  // fields then hold 0): such results are not a solution.
  bool LossesNotNumbers = false;
  std::string Name;  // at most kNameCapacity characters
  double Length_m = 0;
  double InnerDiameter_m = 0;
  double InnerRoughness_m = 0;
  std::string Material;                    // at most kMaterialCapacity characters
  std::int32_t NominalDiameterMetric = 0;  // mm
  std::string NominalDiameterImperialString;
  std::string NominalDiameterMetricString;
  std::string StandardReference;
  std::string ScheduleClass;
  double OuterDiameter_m = 0;
  double WallThickness_m = 0;
  double WeightPerMetre_kg = 0;
  TColor LineColor = 0;
  std::int32_t LineWidth = 0;
  TBrushStyle LineStyle = TBrushStyle::Solid;
  std::int32_t FluidZoneIndex = 1;  // 1 to 20
  std::string PipeDataFilename;     // at most kPipeDataFilenameCapacity characters
  double FlowGuessUncompressed_m3s = 0;
  bool FlowGuessUncompressedSet = false;
  std::string FlowType = kFlowTypeNotSet;  // flow regime text
  double FlowUncompressed_m3s = 0;         // signed by the direction of the pipe's link
  double Velocity_ms = 0;
  double EntryVelocity_ms = 0;  // gas velocities at the ends; Clear leaves them
  double ExitVelocity_ms = 0;
  double FlowKgsDivPressDiffBar = 0;
  bool FittingsUseInCalc = true;
  TFittingSet FittingSet{kPipeFittingSetSize};
  // Equivalent pipe lengths of the fittings and of a flow-coefficient
  // component; Clear leaves them.
  double equivPipeLengthForFittings_m = 0;
  double equivPipeLengthForEntryFittings_m = 0;
  double equivPipeLengthForExitFittings_m = 0;
  double equivPipeLengthForComponentCvKvSprinklerK = 0;
  std::int32_t ComponentPressureCount = 0;
  bool ComponentPressureUseInCalc = true;
  bool ComponentPressureUseInCalcPreSolve = true;
  TOnDemand<TComponentPressure> ComponentPressure;
  double ComponentPressurePositionPercentageAlongPipe = 0;
  std::int32_t ComponentPressurex = 0;
  std::int32_t ComponentPressurey = 0;
  std::int32_t FlowControlCount = 0;
  bool FlowControlUseInCalc = true;
  double FlowControlLoss_Bar = 0;
  double FlowControlLoss_mHd_Fluid = 0;  // Clear leaves it
  TFlowControl FlowControl;
  double FlowControlPositionPercentageAlongPipe = 0;
  std::int32_t FlowControlx = 0;
  std::int32_t FlowControly = 0;
  bool PreventBackflow = false;
  std::int32_t PumpCount = 0;
  bool PumpUseInCalc = true;
  TOnDemand<TPump> Pump;
  double PumpDistanceFromStartOfPipe_m = 0;
  double PumpPositionPercentageAlongPipe = 0;
  double PumpElevation_m = 0;
  double Pump_mHd_Fluid = 0;
  double labelPositionPercentageAlongPipe = 50.0;
  std::int32_t labelx = 0;
  std::int32_t labely = 0;
  double FittingsPositionPercentageAlongPipe = 50.0;
  std::int32_t EntryFittingsx = 0;
  std::int32_t EntryFittingsy = 0;
  std::int32_t ExitFittingsx = 0;
  std::int32_t ExitFittingsy = 0;
  bool Selected = false;
  bool SelectedSaved = false;
  std::vector<std::string> Notes;

  TPipe() = default;
  // Copies go through Copy, which leaves out the results a copy must not carry.
  TPipe(const TPipe&) = delete;
  TPipe& operator=(const TPipe&) = delete;
  TPipe(TPipe&&) noexcept = default;
  TPipe& operator=(TPipe&&) noexcept = default;

  // The defaults above; the attached items cleared (the control valve only
  // loses its name and set flow in m³/s). TransmissionFactor, the loss per
  // 100, the entry and exit velocities, the equivalent lengths and
  // FlowControlLoss_mHd_Fluid keep their values.
  void Clear();
  // Deep copy of the input, the drawing positions, the selection, the notes,
  // the four items, the solved flow with its velocities, Reynolds number,
  // friction factor, flow type, friction and fittings losses, pump head and
  // elevation, CompressedFlowFactor, the valve loss in bar and
  // FlowKgsDivPressDiffBar. The pump is put at 0 %.
  void Copy(const TPipe& The_Pipe);

  void SetName(const std::string& text);
  void SetMaterial(const std::string& text);
  void SetNominalDiameterImperialString(const std::string& text);
  void SetNominalDiameterMetricString(const std::string& text);
  void SetStandardReference(const std::string& text);
  void SetScheduleClass(const std::string& text);
  void SetPipeDataFilename(const std::string& text);

  // Read by the results grids and reports.
  double pVelocityGuess_ms() const { return VelocityGuess_ms; }
  double pVelocity_ms() const { return Velocity_ms; }
  double pReynoldsNumber() const { return ReynoldsNumber; }
  double pFrictionFactor() const { return FrictionFactor; }
  double pTransmissionFactor() const { return TransmissionFactor; }
  double pPipeFrictionLoss_mHd_Fluid() const { return PipeFrictionLoss_mHd_Fluid; }
  double pPipeFrictionLoss_mHd_Fluid_per100() const { return PipeFrictionLoss_mHd_Fluid_per100; }
  double pFittingsLoss_mHd_Fluid() const { return FittingsLoss_mHd_Fluid; }
  double pEntryFittingsLoss_mHd_Fluid() const { return EntryFittingsLoss_mHd_Fluid; }
  double pExitFittingsLoss_mHd_Fluid() const { return ExitFittingsLoss_mHd_Fluid; }
  double pComponentPressureLoss_mHd_Fluid() const { return ComponentPressureLoss_mHd_Fluid; }
  double pFlowControlLoss_mHd_Fluid() const { return FlowControlLoss_mHd_Fluid; }
  double pPump_mHd_Fluid() const { return Pump_mHd_Fluid; }
  double pPumpNPSHr_mHd_Fluid() const { return PumpNPSHr_mHd_Fluid; }
  double pTotalPressureLossWithoutElevationChange_mHd() const { return TotalPressureLossWithoutElevationChange_mHd; }
  double pPressureLossDueToElevationChange_Bar() const { return PressureLossDueToElevationChange_Bar; }
  double pTotalPressureLossWithElevationChange_Bar() const { return TotalPressureLossWithElevationChange_Bar; }

  // An item is in the calculation when it is present (count above 0; for the
  // fittings a set that is not empty) and its use flag is set.
  bool IsFittingsInCalc() const;
  bool IsComponentPressureInCalc() const;
  bool IsFlowControlInCalc() const;
  bool IsPumpInCalc() const;

  // Outer and inner diameter and wall thickness (in inches) and weight (lb/ft),
  // each rounded to 3 decimals, agree within 0.000999.
  bool EqualsPipeDiameter(const TPipe& ThePipe) const;
  // The imperial nominal size text for unt_ft and unt_inch, else the metric one.
  std::string getNominalDiameterString(TUnit TheDiameterUnits) const;
  std::string getNominalDiameterLabelString(TUnit TheDiameterUnits) const;
  std::string GetPipeNameSizeString(TUnit TheDiameterUnit) const;
  std::string GetPipeInternalDiameterString(TUnit TheUnit) const;
  std::string GetPipeNameSizeInternalDiameterString(TUnit TheUnit) const;
  double InternalVolume_m3_m() const;
  double SurfaceArea_m2_m() const;
  int GetFittingCount() const;
  int GetFittingCountIncludingQuantities() const;

  void RemoveComponentPressure();
  void RemoveFlowControl();
  // Raises EPipeClass kRemovePumpFailed when the pipe has no pump.
  void RemovePump();

  // ID + 2 × wall within 95 % to 105 % of OD; otherwise the message names the
  // three sizes in CurrentUnitOfDiameter.
  void CheckPipeSizeIDMatchOD(TUnit CurrentUnitOfDiameter, bool& MatchOk, std::string& ErrorMessage) const;
  // A fitting may be up to 7.5 % smaller than the pipe's nominal size, never
  // larger; a fitting of metric size 0 or below always matches.
  void CheckFittingSizeMatch(TUnit CurrentUnitOfDiameter, const TFitting& TheFitting, bool& MatchOk,
                             std::string& ErrorMessage) const;

  // Hydraulics (pipe_hydraulics.cpp). The results of the pipe from its solved
  // flow and the pressures and elevations of its start and end nodes, for the
  // fluid of its zone and the network's method of solution.
  void CalcPipeInfo(const TFluid& The_Fluid, TUnit CurrentUnitOfLength, TMethodOfSolution TheMethodOfSolution,
                    TMethodOfCalculationCompressible TheMethodOfCalculationCompressible,
                    double GasModel_Std_Temp_degrees_k, double GasModel_Std_Pressure_Pa_a, double PipelineEfficiencyE,
                    TZCompressibilityModel ZCompressibilityModel, double ZCompressibilityFactorValue,
                    double StartNodeElevation_m, double EndNodeElevation_m, double StartNodePressure_bar_g,
                    double EndNodePressure_bar_g, double Atmosphere_Bar_a);
  // Equivalent lengths K × ID / f of the fittings (all, entry, exit) and of a
  // Cv, Kv or sprinkler component; 0 unless the friction factor is positive
  // and the item is in the calculation.
  void SetEquivPipeLengthForFittings_m();
  void SetEquivPipeLengthForComponentCvKvSprinklerK();
  // The fixed loss of a component in use when the pipe carries no flow (its
  // losses are then shown as 0), in m of the fluid of that density, as the
  // solve's equations take it: in the direction of the flow, and at no flow
  // at all as a loss from the pipe's start to its end. 0 when the pipe
  // carries a flow or has no fixed loss in use.
  double FixedLossAtNoFlow_mHd_Fluid(double FluidDensity_kgs_m3) const;
  double CalcTotalKFittings() const;
  // The velocity in the bore, the fittings' K sum and a flow-coefficient
  // component's K are numbers (none overflowed).
  bool LossTermsAreNumbers() const;

  // The pipe-size line of the pipe tables: Material, ScheduleClass,
  // roughness (in), metric nominal size (integer mm), metric and imperial
  // nominal texts, wall thickness (in), outer diameter (in) and weight
  // (lb/ft), joined by "~|~"; reals rounded to 7 significant digits and
  // written with 9 decimals and "." as decimal mark. Raises EPipeClass when
  // a text holds the separator or a line break, or a number is not finite:
  // such a line would not read back.
  std::string DiameterDataTextLine() const;
  void SaveDiameterDataToText(TTextFileWriter& TheFile) const;
  // Reads the next line of a pipe table of FileVersion; tables before 1.05
  // have no metric nominal text (it becomes the metric size and " mm").
  // The inner diameter is worked out from the outer diameter and the wall,
  // and PipeDataFilename becomes FileName. A line that does not read (a
  // field missing or not a number, or a text longer than its capacity)
  // leaves the pipe cleared and Ok false; nothing is raised.
  void LoadDiameterDataFromText(TTextFileReader& TheFile, const std::string& FileName, bool& Ok,
                                const std::string& FileVersion);
  void LoadDiameterDataFromTextLine(const std::string& line, const std::string& FileName, bool& Ok,
                                    const std::string& FileVersion);

  // The pipe record for the version text given. Saving stamps the
  // component's and the pump's version texts, as their own Save does.
  void Save(TBinaryWriter& TheFileStream, const std::string& FileVersion);
  // Reads a pipe record of FileVersion; fields an older record lacks keep
  // their values. A short or damaged record, or an item record inside it that
  // does not read, raises and leaves the pipe cleared: nothing after a failed
  // item is read.
  void Load(TBinaryReader& TheFileStream, const std::string& FileVersion);
};

}  // namespace corvane
