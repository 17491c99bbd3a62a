#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engineering/binary_stream.h"
#include "engineering/errors.h"
#include "engineering/fluid.h"
#include "engineering/seams.h"
#include "engineering/units.h"
#include "items/orifice.h"

namespace corvane {

CORVANE_DECLARE_ERROR_CLASS(EComponentPressureClass);

enum class TPressureType : std::uint8_t {
  ComponentPressureFixed,
  ComponentPressureCurve,
  ComponentPressureCv,
  ComponentPressureKv,
  ComponentPressureSprinklerKimperial,
  ComponentPressureSprinklerKmetric,
  ComponentPressureOrifice,
};
inline constexpr int kPressureTypeCount = 7;

// "Fixed Loss", "Curve Loss", "Cv", "Kv", "Sprinkler K imperial", "Sprinkler K metric", "Orifice (Balancing)".
extern const std::array<const char*, kPressureTypeCount> ComponentTypeNames;

// The loss coefficient K of a Cv, Kv or sprinkler K value of that type in a
// pipe of that bore (not a number when the loss overflows); 0 for the other
// types.
double FlowCoefficientK(TPressureType Type, double Value, double PipeDiameter_m);

struct TComponentPressureCurvePoint {
  double Flow_m3s = 0;
  double Flow_kgs = 0;
  double Loss_mHd = 0;  // m of water or m of the fluid, see SetPressureLoss_Stored_mH2O
};

// The loss curve: points 0 .. PointsCount-1 of Points are used, in ascending flow.
struct TComponentPressureCurvePoints {
  static constexpr int kMaxPoints = 8;
  bool UseMassFlow = false;  // the curve was entered against mass flow
  TUnit FlowDisplayUnit = unt_m3_sec;
  TUnit LossDisplayUnit = unt_m_hd_fluid;
  std::int32_t PointsCount = 0;
  std::array<TComponentPressureCurvePoint, kMaxPoints> Points{};
};

// The pressure-loss component a pipe can carry: a fixed loss, a loss curve, a
// valve given by Cv or Kv, a sprinkler given by its K factor, or a balancing
// orifice plate. Flows are mass flows in kg/s whose sign is the direction
// along the pipe; every loss carries the sign of the flow.
class TComponentPressure {
 public:
  static constexpr std::size_t kNameCapacity = 20;
  static constexpr std::size_t kVersionTextCapacity = 20;
  static constexpr const char* kFileVersionMarker = "cvcowithversion";
  // Sizes of the record without and with the component-file prefix.
  static constexpr std::size_t kRecordSize = 392;
  static constexpr std::size_t kFileRecordSize = 434;

  std::string ComponentFileVersionMarker;  // marker of a component file
  std::string ComponentFileVersionString;  // version text of the record last saved or loaded
  std::string Name;                        // at most kNameCapacity characters
  std::int32_t ImageIndex = 0;
  TPressureType PressureType = TPressureType::ComponentPressureFixed;
  double Cv = 0;
  double Kv = 0;
  double SprinklerKimperial = 0;
  double SprinklerKmetric = 0;
  TOrifice Orifice;
  // The fixed loss and the curve losses are held in m of water (true) or in m
  // of the pipe's fluid (false).
  bool SetPressureLoss_Stored_mH2O = false;
  double FixedPressureLoss_mHd = 0;
  TComponentPressureCurvePoints CurvePoints;
  bool CheckCompressibleChokedFlow = true;

  TComponentPressure() { Clear(); }

  // The defaults, the curve emptied and the orifice cleared; the marker and
  // the version text keep their values.
  void Clear();
  // Copies everything but the marker and the version text.
  void CopyComponentPressure(const TComponentPressure& TheComponentPressure);
  void SetName(const std::string& text);

  void ClearComponentPressureCurve();
  // Appends a point; with all points used raises EComponentPressureClass.
  void AddCurvePointFlowm3s(double Flow_m3s, double Loss_mHd, double FluidDensity_kgs_m3);
  // One flow column of the used points from the other; nothing changes at a
  // density that is not positive.
  void SetCurvePointsQm3sFromQkgs(double FluidDensity_kgs_m3);
  void SetCurvePointsQkgsFromQm3s(double FluidDensity_kgs_m3);
  // The first when the curve was entered against mass flow, else the second.
  void SetEquivalentFlowAndMassFlowRate(double TheDensity_kgs_m3s);
  // Replaces the curve by 8 points, evenly spaced from the first to the third
  // point's flow, on the quadratic through the first three points.
  void CreateQuadraticCurvePointsFromFirst3Points(double FluidDensity_kgs_m3);
  void CheckIfCurveContainsNegativeValues(bool& ContainsNegativeValues) const;
  // Brings the fixed loss and the curve losses to m of fluid when the curve's
  // loss display unit is a fluid-head unit, else to m of water.
  void UpdateToStoredFluidHeadIfDisplaySetFluidHead(double FluidDensity_kgs_m3);

  // The loss in m of fluid for a mass flow through a pipe of the given bore.
  double calcLoss_mHd_Fluid(double Flow_kgs, double FluidDensity_kgs_m3, double PipeDiameter_m);
  double calcLoss_Bar(double Flow_kgs, double FluidDensity_kgs_m3, double PipeDiameter_m);
  // Slope of the loss in bar per kg/s.
  double calcLoss_Bar_DifferentialQkgs(double Flow_kgs, double FluidDensity_kgs_m3, double PipeDiameter_m);
  double calcLossCompressible_Bar(double Flow_kgs, double FluidDensity_kgs_m3, double P2Pressure_Bar_g,
                                  double Fluid_Temperature_degrees_k, double TheAtmosphere_Bar_a,
                                  double PipeDiameter_m);
  double CalcLossCompressible_DifferentialQkgs(double Flow_kgs, double FluidDensity_kgs_m3, double P2Pressure_Bar_g,
                                               double Fluid_Temperature_degrees_k, double TheAtmosphere_Bar_a,
                                               double PipeDiameter_m);
  // The loss curve as loss (bar) = a m² + b m + c in mass flow m (kg/s),
  // through the first, the second and the last used point.
  void LinearTheoryGetQuadraticCoeffForCurveFlowKgsAndBar(double FluidDensity_kgs_m3, double& a, double& b,
                                                          double& c) const;

  std::string getComponentTypeString() const;
  int GetDefaultImageIndex() const;
  std::string getComponentValueString(TUnit TheUnitOfPressureLoss, TUnit TheUnitOfDiameter, double TheAtmosphere_Bar_a,
                                      double TheFluidDensity_kgs_m3) const;
  std::string getComponentValueStringSetDecimals(TUnit TheUnitOfPressureLoss, TUnit TheUnitOfDiameter,
                                                 double TheAtmosphere_Bar_a, double TheFluidDensity_kgs_m3,
                                                 int decPlaces) const;
  std::string getComponentInfoString(bool ResultsMode, TUnit TheUnitOfPressureLoss, TUnit TheUnitOfDiameter,
                                     const TFluid& TheFluid, double TheAtmosphere_bar_a,
                                     TGasFlowTemperaturePressureModel TheGasFlowTemperaturePressureModel,
                                     const std::string& TitleText, int LeftPadding) const;

  // Writes the component record for FileVersion; with SaveFileVersion first the
  // marker and the version text (the component file). ComponentFileVersionString
  // becomes FileVersion either way.
  void Save(TBinaryWriter& TheFileStream, const std::string& FileVersion, bool SaveFileVersion);
  // Reads a component record of FileVersion; with LoadFileVersion a component
  // file whose own version text follows its marker (a file without marker is
  // read as version "0"). A short or damaged record, or a component file newer
  // than FileVersion, raises (EReadError, EComponentPressureClass) and leaves
  // the component cleared with an empty version text.
  void Load(TBinaryReader& TheFileStream, const std::string& FileVersion, bool LoadFileVersion);

  // The component file (.cvco): written whole at the program's version through
  // a temporary file; read whole. A failure is shown through the prompt and
  // returns false; a failed read leaves the component cleared.
  bool SaveToFile(const std::filesystem::path& FileName, IPrompt& Prompt);
  bool LoadFromFile(const std::filesystem::path& FileName, IPrompt& Prompt);

  // The loss coefficient K of a Cv, Kv or sprinkler component in a pipe of
  // that bore; 0 for the other types.
  double CoefficientK(double PipeDiameter_m) const;

 private:
  double CurveLossAndSlope(double absoluteFlow_m3s, double FluidDensity_kgs_m3, double& slope_bar_per_kgs) const;
  double HeldLossToFluidHead(double loss, double FluidDensity_kgs_m3) const;
  std::string ValueString(TUnit TheUnitOfPressureLoss, TUnit TheUnitOfDiameter, double TheAtmosphere_Bar_a,
                          double TheFluidDensity_kgs_m3, int decimals) const;
};

}  // namespace corvane
