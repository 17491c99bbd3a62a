#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engineering/binary_stream.h"
#include "engineering/fluid.h"
#include "engineering/units.h"

namespace corvane {

enum class TOrificeType : std::uint8_t { OrificeSharpEdged, OrificeRoundEdged, OrificeBevelEdged, OrificeThickEdged };
inline constexpr int kOrificeTypeCount = 4;

// "Sharp Edged", "Round Edged", "Bevel Edged", "Thick Edged".
extern const std::array<const char*, kOrificeTypeCount> OrificeTypeNames;
std::string GetOrificeTypeName(TOrificeType type);

// The edges the loss coefficients hold for, to which the checks before a
// solve and the entries hold an orifice, as ratios to the orifice diameter
// d0: a rounding radius of 0.0004 to 1 d0, a bevel no thicker than d0 at 5
// to 85 degrees, a thick plate of at most 1.4 d0; an auto-sized thick plate
// at most 1.4 times the largest bore it is taken to be sized to, 0.8 of the
// pipe's inside diameter: 1.12 pipe bores (written out, as the product of
// the two doubles is a last bit less).
inline constexpr double kSmallestOrificeRoundingRatio = 0.0004;
inline constexpr double kLargestOrificeRoundingRatio = 1;
inline constexpr double kLargestOrificeBevelRatio = 1;
inline constexpr double kSmallestOrificeBevelAngle = 5;
inline constexpr double kLargestOrificeBevelAngle = 85;
inline constexpr double kLargestOrificeThicknessRatio = 1.4;
inline constexpr double kLargestAutoSizeBorePerPipeBore = 0.8;
inline constexpr double kLargestAutoSizeThicknessPerPipeBore = 1.12;
// The component dialog's orifice diameter entry takes four digits before the
// decimal mark and four after it, in metres, millimetres, feet or inches; the
// flow entry of an auto-sized orifice four and four in any flow unit.
inline constexpr int kOrificeBoreEntryDigits = 4;
inline constexpr int kOrificeBoreEntryDecimals = 4;
inline constexpr int kOrificeFlowEntryDigits = 4;
inline constexpr int kOrificeFlowEntryDecimals = 4;
// A ratio of bore to pipe this far above a rounding or bevel limit still
// counts as within it.
inline constexpr double kOrificeLimitTolerance = 1e-9;

// A rounding radius to d0 ratio below what a rounded edge takes (or not a
// number), and one above. A ratio that is the same value as its limit
// (engineering/numeric.h) is the limit: the lengths typed in the displayed
// units come back a last bit to either side of it.
bool IsOrificeRoundingRatioBelowLimit(double Ratio);
bool IsOrificeRoundingRatioAboveLimit(double Ratio);
// A bevel angle in degrees that a bevelled edge takes.
bool IsOrificeBevelAngleInRange(double Degrees);
// A bevel thickness to d0 ratio above what a bevelled edge takes.
bool IsOrificeBevelRatioAboveLimit(double Ratio);
// A thick plate's thickness to d0 ratio above what it takes (the limit
// itself taken as above).
bool IsOrificeThicknessRatioAboveLimit(double Ratio);
// Whether a thick plate of that thickness has a loss coefficient at that
// bore: within 1.4 bores as the coefficient compares them. At 1.4 bores its
// jet has wholly reattached and the coefficient is that of the reattached
// jet alone.
bool HasThickEdgeLossCoefficient(double Thickness_m, double D0_m);
// A ratio of bore to pipe beyond a rounding or bevel limit, or either not a
// number: the rounding or bevel would reach past the pipe wall.
bool IsBeyondOrificeEdgeLimit(double Beta, double Limit);
// An auto-sized thick plate too thick for a pipe of that inside diameter
// (or the limit not a number).
bool IsAutoSizeThicknessAboveLimit(double Thickness_m, double PipeD1_m);

// The balancing orifice plate of an orifice component: its geometry, the
// inner diameters of the pipes before and after it, and its loss coefficient
// K0 (referred to the bore velocity) for four edge forms. Lengths in metres.
class TOrifice {
 public:
  // A downstream pipe diameter of exactly this value is a discharge into an
  // unbounded space.
  static constexpr double kInfiniteDischargeDiameter_m = 10000;
  static constexpr std::size_t kRecordSize = 125;
  // A record of exactly version 8.07 carries this many bytes before the auto-size block.
  static constexpr std::size_t kVersion_8_07_ExtraBytes = 33;

  TOrificeType OrificeType = TOrificeType::OrificeSharpEdged;
  double B = 0;  // beta, bore over upstream pipe diameter, as last computed
  double D0_m = 0;
  TUnit D0_DisplayUnit = unt_mm;
  double r0_m = 0;
  double BevelAngleDegrees = 0;
  double BevelWidth_m = 0;
  double Thickness_m = 0;
  double PipeD1_m = 0;
  double PipeD2_m = 0;
  double Lambda = 0;  // jet coefficient of the last K0 calculation
  bool AutoSize = false;
  double AutoFlow_m3s = 0;
  double AutoFlow_kgs = 0;
  double AutoFlow_SCMH = 0;
  TFlowType AutoFlowType = TFlowType::MassFlow;
  TUnit AutoFlowUnit = unt_kg_sec;
  double K0 = 0;
  double K0FluidDensity_kg_m3 = 0;
  double V0_m_sec = 0;
  double Loss_bar = 0;
  // Kept for the component dialog; Clear and CopyOrifice leave them.
  double EntryPressure_bar_g = 0;
  double PressureRatio = 0;

  TOrifice() = default;

  void Clear();
  void CopyOrifice(const TOrifice& TheOrifice);

  // Stores the two pipe diameters and recomputes B, Lambda and K0 (thin, rounded,
  // bevelled and thick orifice plates after Idelchik, Handbook of Hydraulic
  // Resistance, chapter 4). K0 is 0 unless the downstream diameter and the bore
  // are positive, and when the arithmetic fails.
  void UpdatePipeInfoAndCalculateK0(double ThePipeD1_m, double ThePipeD2_m);

  // Loss in m of fluid for a mass flow, never negative; stores the density,
  // the bore velocity and the loss in bar.
  double calcLoss_mHd_Fluid(double Flow_kgs, double FluidDensity_kgs_m3);
  double calcLoss_Bar(double Flow_kgs, double FluidDensity_kgs_m3);
  // Central-difference slope of calcLoss_Bar, bar per kg/s; 0 at zero flow.
  double calcLoss_Bar_DifferentialQkgs(double Flow_kgs, double FluidDensity_kgs_m3);
  // Loss of a gas whose downstream state is known: the upstream density is
  // found by three fixed-point passes.
  double CalcLossCompressible_Bar(double Flow_kgs, double P2FluidDensity_kgs_m3, double P2Pressure_Bar_g,
                                  double P2Fluid_Temperature_degrees_k, double TheAtmosphere_Bar_a);
  double CalcLossCompressible_DifferentialQkgs(double Flow_kgs, double P2FluidDensity_kgs_m3, double P2Pressure_Bar_g,
                                               double P2Fluid_Temperature_degrees_k, double TheAtmosphere_Bar_a);

  // Sets D0_m by bisection so that the plate loses PressureLoss_Bar at Flow_kgs.
  void SizeAndSetOrificeDiameter(double Flow_kgs, const TFluid& TheFluid, double TheAtmosphere_Bar_a,
                                 double PressureLoss_Bar, double P2FluidDensity_kgs_m3, double P2Pressure_Bar_g,
                                 bool& ValidResult);
  // Geometry checks after a solve; the message of the last failed check remains.
  void CheckOrificeDiametersValidAfterSolution(bool& Valid, std::string& ErrorMsg) const;

  double GetEquivalentOnPipeKValue() const;
  double Getd0d1Beta() const;
  double GetRoundingLimit() const;
  double GetBevelLimit() const;
  double GetThickEdgedMinDiam() const;

  void SetAllAutoFlowVolumetricMassAndGasFlowsEquivalent(
      const TFluid& TheFluid, double Atmosphere_bar_a,
      TGasFlowTemperaturePressureModel GasFlowTemperaturePressureModel);

  // Texts of dialogs, grids and the results log. Lines are separated by "  \r";
  // LeftPadLength blanks indent a line.
  std::string getAutoFlowStringWithoutUnits(const TFluid& TheFluid, double TheAtmosphere_bar_a,
                                            TGasFlowTemperaturePressureModel TheGasFlowTemperaturePressureModel) const;
  std::string getAutoFlowStringWithUnits(const TFluid& TheFluid, double TheAtmosphere_bar_a,
                                         TGasFlowTemperaturePressureModel TheGasFlowTemperaturePressureModel) const;
  std::string getOrificeInfoStringWithoutPipeDiam(const TFluid& TheFluid, double TheAtmosphere_bar_a,
                                                  TGasFlowTemperaturePressureModel TheGasFlowTemperaturePressureModel,
                                                  int LeftPadLength, bool ResultsMode) const;
  std::string getOrificeInfoStringPipeDiamOnly(int LeftPadLength) const;
  std::string getOrificeInfoStringWithPipeDiam(const TFluid& TheFluid, double TheAtmosphere_bar_a,
                                               TGasFlowTemperaturePressureModel TheGasFlowTemperaturePressureModel,
                                               int LeftPadLength, bool ResultsMode) const;
  std::string getOrificeHelperInfoString(int LeftPadLength, bool ShowCalculatedDiameter) const;
  std::string GetOrificeEditGridInfoString(const TFluid& TheFluid, double TheAtmosphere_bar_a,
                                           TGasFlowTemperaturePressureModel TheGasFlowTemperaturePressureModel,
                                           int LeftPadLength) const;

  // The orifice record inside the component record: always all ten fields.
  void Save(TBinaryWriter& TheFileStream) const;
  // Reads the record of version FileVersion (the auto-size block from 8.07).
  // A short or damaged record raises EReadError and leaves the orifice cleared.
  void Load(TBinaryReader& TheFileStream, const std::string& FileVersion);

 private:
  std::string LengthText(double length_m) const;
  std::string GeometryLines(const std::string& pad, const std::string& separator) const;
};

}  // namespace corvane
