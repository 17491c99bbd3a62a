#pragma once

#include <cstddef>
#include <string>

#include "engineering/binary_stream.h"
#include "engineering/string_grid.h"
#include "engineering/units.h"

namespace corvane {

// One liquid or gas: its name and formula, the temperature and pressure at
// which its properties hold, density, viscosities, vapour pressure and, for a
// gas, its ratio of specific heats. A new fluid is water at 20 °C.
// The kinematic viscosity in centistokes of a dynamic viscosity in centipoise
// at a density in kg/m³: cP / density x 1000.
double KinematicViscosity_cSt(double Centipoise, double Density_kg_m3);

// The fluid dialogs take six digits before the decimal mark and six after in
// the viscosity, pressure, density, vapour pressure and ratio of specific
// heats, three after in the temperature. The checks before a solve and the
// readers of the fluid tables hold a fluid's values to the same.
inline constexpr int kFluidEntryDigits = 6;
inline constexpr int kFluidEntryDecimals = 6;
inline constexpr int kFluidTemperatureEntryDecimals = 3;

class TFluid {
 public:
  static constexpr std::size_t kNameCapacity = 80;
  static constexpr std::size_t kChemicalFormulaCapacity = 30;
  // Size of the binary record as written, and as read from files before 7.02
  // (which lack specificHeatRatio).
  static constexpr std::size_t kRecordSize = 177;
  static constexpr std::size_t kRecordSizeBefore_7_02 = 169;

  std::string name;             // at most kNameCapacity characters
  std::string chemicalFormula;  // at most kChemicalFormulaCapacity characters
  double degrees_K = 0.0;
  double pressure_bar_g = 0.0;
  double centistokes = 0.0;
  double centipoise = 0.0;
  double density_kgs_m3 = 0.0;
  double vapourPressure_bar_a = 0.0;
  double specificHeatRatio = 0.0;  // 0 when unknown
  bool FluidIsGas = false;
  // Factor applied to velocities and Reynolds numbers of this fluid.
  double compressedFlowFactor = 1.0;

  TFluid() { SetToWater(); }

  // Water at 20 °C: 1.002 cP at 998 kg/m³, and the kinematic viscosity they
  // give.
  void SetToWater();
  void Clear() { SetToWater(); }
  // The dynamic viscosity at the density is the one every calculation works
  // with; the kinematic one shown beside it follows them. Sets centistokes to
  // what centipoise and the density give (KinematicViscosity_cSt), unless it
  // agrees with that already to within the program's tolerance, or they give
  // no number above zero (then the checks before a solve name the fluid).
  void FollowKinematicViscosity();
  void CopyFluid(const TFluid& TheFluid);
  // Same names and formulas, same reals within the program's tolerance;
  // pressure_bar_g is not compared.
  bool IsEqual(const TFluid& TheFluid) const;

  // Assign a text cut to its capacity.
  void SetName(const std::string& text);
  void SetChemicalFormula(const std::string& text);

  void Save(TBinaryWriter& TheFileStream) const;
  // Reads the record of a file of version FileVersion. A short or damaged
  // record raises EReadError and leaves the fluid holding the water defaults.
  void Load(TBinaryReader& TheFileStream, const std::string& FileVersion);

  // "Name [density unit at pressure unit, temperature unit]".
  std::string GetFluidString(TUnit TheUnitOfDensity, TUnit TheUnitOfSurfacePressure, TUnit TheUnitOfTemperature,
                             double Atmosphere_bar_a) const;
  // Nine cells from The_Start_Column in row The_Row_number: name, formula,
  // temperature, pressure, density, viscosity (cP), specific heat ratio (gas)
  // or vapour pressure (liquid), "Gas"/"Liquid", and the id.
  void DisplayOnStringGrid_Metric(TStringGrid& The_StringGrid, int The_Start_Column, int The_Row_number,
                                  int TheFluid_ID) const;
  void DisplayOnStringGrid_Imperial(TStringGrid& The_StringGrid, int The_Start_Column, int The_Row_number,
                                    int TheFluid_ID) const;
};

}  // namespace corvane
