/*
 * Keeps the properties of one fluid consistent, stores them in binary records and turns them into
 * text for labels and grids. A fluid starts as water and falls back to water when a record cannot
 * be read. Saving and loading go through the fields in the same order, so a change to one needs
 * the same change in the other and a version test for older files. Both grid displays convert the
 * values to their own units first and then hand them to one shared helper that fills the row.
 */
#include "engineering/fluid.h"

#include "engineering/errors.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/text_encoding.h"
#include "engineering/unit_display.h"
#include "engineering/version.h"

namespace corvane {

namespace {

// The version that added specificHeatRatio to the record.
const char* const kSpecificHeatRatioVersion = "7.02";

const char* const kWaterName = "Water";
const char* const kWaterFormula = "H2O";
const char* const kGasText = "Gas";
const char* const kLiquidText = "Liquid";
const char* const kNotApplicableText = "N/A";

// Vapour pressures at or below this (in the displayed unit) are shown as not applicable.
constexpr double kSmallestShownVapourPressure = 0.001;
// The grids show vapour pressure as absolute over an atmosphere of 1 bar.
constexpr double kGridAtmosphere_bar_a = 1.0;

}  // namespace

double KinematicViscosity_cSt(double Centipoise, double Density_kg_m3) { return Centipoise / Density_kg_m3 * 1000.0; }

// Serves as constructor and as Clear, so it has to set every data member: one left out would be
// carried over from the previous fluid when an object is reset.
void TFluid::SetToWater() {
  name = kWaterName;
  chemicalFormula = kWaterFormula;
  degrees_K = ConvertUnit(unt_degrees_C, unt_degrees_K, 20.0);
  pressure_bar_g = 0.0;
  centipoise = 1.002;
  density_kgs_m3 = 998.0;
  // Has to follow the two assignments it is worked out from.
  centistokes = KinematicViscosity_cSt(centipoise, density_kgs_m3);
  vapourPressure_bar_a = 0.024;
  specificHeatRatio = 0.0;
  FluidIsGas = false;
  compressedFlowFactor = 1.0;
}

void TFluid::FollowKinematicViscosity() {
  const double kinematic = KinematicViscosity_cSt(centipoise, density_kgs_m3);
  // The comparisons are negated so that a NaN, for which every ordering test is false, is turned
  // away too. The result is tested as well, because extreme but valid inputs can still overflow to
  // infinity or underflow to zero.
  if (!(centipoise > 0) || !(density_kgs_m3 > 0) || !IsFiniteValue(kinematic) || !(kinematic > 0)) return;
  // A value that already agrees within the tolerance is kept as it is, so rounding alone does not
  // alter a fluid.
  if (!SameValue(centistokes, kinematic)) centistokes = kinematic;
}

// The assignment takes over every field; the setters then cut the texts, which may be too long in
// the source because both are public members that can be assigned directly.
void TFluid::CopyFluid(const TFluid& TheFluid) {
  *this = TheFluid;
  SetName(TheFluid.name);
  SetChemicalFormula(TheFluid.chemicalFormula);
}

// The kinematic viscosity counts in its own right: two fluids with equal centipoise and density
// still differ if centistokes has not been brought into line in one of them.
bool TFluid::IsEqual(const TFluid& TheFluid) const {
  return name == TheFluid.name && chemicalFormula == TheFluid.chemicalFormula &&
         SameValue(degrees_K, TheFluid.degrees_K) && SameValue(centistokes, TheFluid.centistokes) &&
         SameValue(centipoise, TheFluid.centipoise) && SameValue(density_kgs_m3, TheFluid.density_kgs_m3) &&
         SameValue(vapourPressure_bar_a, TheFluid.vapourPressure_bar_a) &&
         SameValue(specificHeatRatio, TheFluid.specificHeatRatio) && FluidIsGas == TheFluid.FluidIsGas &&
         SameValue(compressedFlowFactor, TheFluid.compressedFlowFactor);
}

void TFluid::SetName(const std::string& text) { name = CutToCapacity(text, kNameCapacity); }

void TFluid::SetChemicalFormula(const std::string& text) {
  chemicalFormula = CutToCapacity(text, kChemicalFormulaCapacity);
}

// Writes the current form whatever the version, specificHeatRatio included, so the record must be
// read back as 7.02 or later. The 177 bytes are 81 and 31 for the texts (capacity plus one each),
// 64 for eight doubles and 1 for the flag.
void TFluid::Save(TBinaryWriter& TheFileStream) const {
  TheFileStream.WriteShortString(name, kNameCapacity);
  TheFileStream.WriteShortString(chemicalFormula, kChemicalFormulaCapacity);
  TheFileStream.WriteDouble(degrees_K);
  TheFileStream.WriteDouble(pressure_bar_g);
  TheFileStream.WriteDouble(centistokes);
  TheFileStream.WriteDouble(centipoise);
  TheFileStream.WriteDouble(density_kgs_m3);
  TheFileStream.WriteDouble(vapourPressure_bar_a);
  TheFileStream.WriteDouble(specificHeatRatio);
  TheFileStream.WriteBoolean(FluidIsGas);
  TheFileStream.WriteDouble(compressedFlowFactor);
}

void TFluid::Load(TBinaryReader& TheFileStream, const std::string& FileVersion) {
  // Filled in place of the fluid itself, so no half-read record ever mixes with the old values.
  TFluid read;
  try {
    read.name = TheFileStream.ReadShortString(kNameCapacity, "name");
    // Needs its name: an unnamed temporary would be destroyed at the end of this statement instead
    // of lasting through the reads that follow.
    const TReadPlace named(TheFileStream, read.name);
    read.chemicalFormula = TheFileStream.ReadShortString(kChemicalFormulaCapacity, "chemical formula");
    read.degrees_K = TheFileStream.ReadDouble("temperature");
    read.pressure_bar_g = TheFileStream.ReadDouble("pressure");
    read.centistokes = TheFileStream.ReadDouble("kinematic viscosity");
    read.centipoise = TheFileStream.ReadDouble("dynamic viscosity");
    read.density_kgs_m3 = TheFileStream.ReadDouble("density");
    read.vapourPressure_bar_a = TheFileStream.ReadDouble("vapour pressure");
    read.specificHeatRatio = 0.0;
    // Older records go straight from vapour pressure to the gas flag. Reading a ratio from them
    // would swallow eight bytes of the next fields and shift everything after it; their ratio
    // stays 0, unknown.
    if (versionAtLeast(FileVersion, kSpecificHeatRatioVersion)) {
      read.specificHeatRatio = TheFileStream.ReadDouble("specific heat ratio");
    }
    read.FluidIsGas = TheFileStream.ReadBoolean();
    read.compressedFlowFactor = TheFileStream.ReadDouble("compressed flow factor");
  } catch (const EReadError&) {
    // Nothing has been assigned to the fluid yet, so without this it would still hold its previous
    // contents after a failed load.
    Clear();
    throw;
  }
  *this = read;
}

std::string TFluid::GetFluidString(TUnit TheUnitOfDensity, TUnit TheUnitOfSurfacePressure, TUnit TheUnitOfTemperature,
                                   double Atmosphere_bar_a) const {
  const double pressure =
      ConvertPressureUnit(unt_Bar_G, TheUnitOfSurfacePressure, pressure_bar_g, Atmosphere_bar_a, density_kgs_m3);
  // Only the density is set apart from its unit by a space; pressure and temperature are joined
  // directly to theirs.
  return name + " [" + ConvertAndFormatUnit(unt_kg_m3, TheUnitOfDensity, density_kgs_m3) + " " +
         GetUnitDisplayName(TheUnitOfDensity) + " at " + FormatValue(1, pressure) +
         GetUnitDisplayName(TheUnitOfSurfacePressure) + ", " +
         ConvertUnitToStr(unt_degrees_K, TheUnitOfTemperature, 0, degrees_K) +
         GetUnitDisplayName(TheUnitOfTemperature) + "]";
}

namespace {

// The cells the two grids share; the caller supplies the unit-dependent ones.
void DisplayFluidRow(const TFluid& fluid, TStringGrid& grid, int startColumn, int row, int id,
                     const std::string& temperature, const std::string& pressure, const std::string& density,
                     double vapourPressureShown) {
  grid.Cells(startColumn, row) = fluid.name;
  grid.Cells(startColumn + 1, row) = fluid.chemicalFormula;
  grid.Cells(startColumn + 2, row) = temperature;
  grid.Cells(startColumn + 3, row) = pressure;
  grid.Cells(startColumn + 4, row) = density;
  grid.Cells(startColumn + 5, row) = FormatValue(6, fluid.centipoise);
  // One column serves two properties, the heat ratio for a gas and the vapour pressure for a
  // liquid. The limit applies to the converted figure, so the grids can differ: 0.003 kPa is shown
  // in the metric one, but as about 0.0004 psi it becomes N/A in the imperial one.
  if (fluid.FluidIsGas) {
    grid.Cells(startColumn + 6, row) = FormatValue(6, fluid.specificHeatRatio);
  } else if (vapourPressureShown > kSmallestShownVapourPressure) {
    grid.Cells(startColumn + 6, row) = FormatValue(6, vapourPressureShown);
  } else {
    grid.Cells(startColumn + 6, row) = kNotApplicableText;
  }
  grid.Cells(startColumn + 7, row) = fluid.FluidIsGas ? kGasText : kLiquidText;
  grid.Cells(startColumn + 8, row) = std::to_string(id);
}

}  // namespace

void TFluid::DisplayOnStringGrid_Metric(TStringGrid& The_StringGrid, int The_Start_Column, int The_Row_number,
                                        int TheFluid_ID) const {
  DisplayFluidRow(
      *this, The_StringGrid, The_Start_Column, The_Row_number, TheFluid_ID,
      ConvertUnitToStr(unt_degrees_K, unt_degrees_C, 3, degrees_K), FormatValue(6, pressure_bar_g),
      FormatValue(6, density_kgs_m3),
      ConvertPressureUnit(unt_Bar_A, unt_kPa_A, vapourPressure_bar_a, kGridAtmosphere_bar_a, density_kgs_m3));
}

// Water shows what the conversions do: 998 kg/m³ is about 2200 lb/m³ and so about 62.3 lb/ft³, and
// 293.15 K becomes 68 °F. The viscosity stays in centipoise, as in the metric grid.
void TFluid::DisplayOnStringGrid_Imperial(TStringGrid& The_StringGrid, int The_Start_Column, int The_Row_number,
                                          int TheFluid_ID) const {
  // kg/m³ to lb/m³, then per m³ to per ft³ (one m³ holds 1/0.3048³ ft³).
  const double density_lb_ft3 = ConvertUnit(unt_ft3, unt_m3, ConvertUnit(unt_kgs, unt_lbs, density_kgs_m3));
  DisplayFluidRow(
      *this, The_StringGrid, The_Start_Column, The_Row_number, TheFluid_ID,
      ConvertUnitToStr(unt_degrees_K, unt_degrees_F, 3, degrees_K),
      ConvertUnitToStr(unt_Bar_G, unt_Psi_G, 6, pressure_bar_g), FormatValue(6, density_lb_ft3),
      ConvertPressureUnit(unt_Bar_A, unt_Psi_A, vapourPressure_bar_a, kGridAtmosphere_bar_a, density_kgs_m3));
}

}  // namespace corvane
