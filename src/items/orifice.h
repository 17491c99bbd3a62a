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
