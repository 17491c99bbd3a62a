/*
 * Converts values between units of length, flow, pressure and other quantities, and refuses pairs
 * that have no rule by throwing EConversionsClass. A conversion goes through a base value:
 * SimpleToBase brings the source to it and SimpleFromBase leaves it for the target. Pressures meet
 * in bar gauge, where the atmosphere and fluid density come in, and flows meet in kg/s, where
 * density and a gas reference condition come in. Grouping rests on ranges of TUnit numbers, so the
 * order of that enum is part of the rules here. Calls keep no results between them.
 */
#include "units.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"

// Every rule below is evaluated left to right in double precision with its
// factors exactly as written; reordering or folding them would change the last
// digits that files and reports were made with. Exact definitions: 1 ft =
// 0.3048 m, 1 lb = 0.45359237 kg, 1 US gal = 3.785411784 l, 1 UK gal =
// 4.546092 l, g = 9.80665 m/s² (NIST SP 811); water columns at 1000 kg/m³,
// mercury columns at relative density 13.5950980632.

namespace corvane {
namespace {

constexpr const char* kNoRoute = "Conversions failed : routine does not exist";
// ConvertFlowUnit completes this text with the two unit names, so it ends in an arrow and a space.
constexpr const char* kNoRouteBetween = "Conversions failed : routine does not exist => ";
// StandardDensity serves both directions of the gas conversion and is handed one of these two
// texts, so the message names the conversion that was asked for.
constexpr const char* kSCMHToKgsecBadPressure = "Conversion failed : SCMH_To_kgsec invalid less than 0 bar a pressures";
constexpr const char* kKgsecToSCMHBadPressure = "Conversion failed : kgsec_To_SCMH invalid less than 0 bar a pressure";
constexpr const char* kKgsecToSCMHZeroStandardDensity =
    "Conversion failed : kgsec_To_SCMH invalid zero standard density";
constexpr const char* kZeroDensity = "Conversion failed : invalid zero density";
constexpr const char* kZeroAtmosphere = "Conversion failed : invalid zero atmospheric pressure";
constexpr const char* kNoAbsoluteAssociation = "associatedAbsolutePressureUnit failed : association does not exist";
constexpr const char* kNoFluidHeadAssociation = "associatedFluidHeadUnitUnit failed : association does not exist";

constexpr double kGravity = 9.80665;                 // m/s²
constexpr double kUniversalGasConstant = 8314.4621;  // J/(kmol·K)

// Both ends belong to the range. The callers rely on related units being numbered side by side, so
// a unit inserted in the middle of a range joins that group without any change here.
constexpr bool InRange(TUnit unit, int first, int last) { return unit >= first && unit <= last; }

// The groups of units that convert into one another by factors alone; -1 for
// the units that need a density, an atmosphere or a gas reference condition.
int SimpleGroup(TUnit unit) {
  // Litres, gallons and barrels are numbered apart from the cubic units, yet they convert with
  // them, so they answer with the same group number.
  if (InRange(unit, unt_Litre, unt_Barrel_Oil)) return unt_m3;
  static constexpr std::array<std::array<int, 2>, 12> kGroups = {{
      {unt_m, unt_mile},
      {unt_m2, unt_in2},
      {unt_m3, unt_in3},
      {unt_m_Sec, unt_ft_Sec},
      {unt_KW, unt_HP},
      {unt_lbs, unt_kgs},
      {unt_lbs_per_ft, unt_kgs_per_m},
      {unt_degrees_C, unt_degrees_K},
      {unt_m3_sec, unt_Barrels_Oil_day},
      {unt_Bar_G, unt_in_Hg},
      {unt_kg_m3, unt_lb_ft3},
      {unt_kg_sec, unt_lb_hour},
  }};
  for (const auto& group : kGroups) {
    // The first unit of a range serves only as the group's label. It need not be the base unit:
    // weights answer unt_lbs, while their base value is in kilograms.
    if (InRange(unit, group[0], group[1])) return group[0];
  }
  return -1;
}

// The base values are m, m², m³, m/s, kW, kg, kg/m, °C, m³/s, bar gauge, kg/m³ and kg/s.
// SimpleFromBase must use the same base for each unit, so a unit added here needs its inverse
// there. Absolute pressures, fluid heads and standard gas flows have no case and throw.
double SimpleToBase(TUnit unit, double x) {
  switch (unit) {
    case unt_m:
      return x;
    case unt_mm:
      return x / 1000;
    case unt_ft:
      return x * 0.3048;
    case unt_inch:
      return x * 0.0254;
    case unt_km:
      return x * 1000;
    case unt_mile:
      return x * 1609.344;
    case unt_m2:
      return x;
    case unt_mm2:
      return x / 1000 / 1000;
    case unt_ft2:
      return x * 0.3048 * 0.3048;
    case unt_in2:
      return x * 0.3048 * 0.3048 / 144;
    case unt_m3:
      return x;
    case unt_mm3:
      return x / 1000 / 1000 / 1000;
    case unt_ft3:
      return x * 0.3048 * 0.3048 * 0.3048;
    case unt_in3:
      return x * 0.3048 * 0.3048 * 0.3048 / 1728;
    case unt_m_Sec:
      return x;
    case unt_ft_Sec:
      return x * 0.3048;
    case unt_KW:
      return x;
    case unt_HP:
      return x * 0.7456999;
    case unt_lbs:
      return x * 0.45359237;
    case unt_kgs:
      return x;
    case unt_lbs_per_ft:
      return x * 0.45359237 / 0.3048;
    case unt_kgs_per_m:
      return x;
    case unt_degrees_C:
      return x;
    case unt_degrees_F:
      // Temperatures are readings, not differences, so the offset counts: 212 °F gives (212 - 32)
      // / 1.8 = 100 °C.
      return (x - 32) / 1.8;
    case unt_degrees_K:
      return x - 273.15;
    case unt_m3_sec:
      return x;
    case unt_m3_min:
      return x / 60;
    case unt_m3_hour:
      return x / 3600;
    case unt_L_sec:
      return x / 1000;
    case unt_L_min:
      return x / 1000 / 60;
    case unt_L_hour:
      return x / 1000 / 3600;
    case unt_ft3_sec:
      return x * 0.3048 * 0.3048 * 0.3048;
    case unt_ft3_min:
      return x * 0.3048 * 0.3048 * 0.3048 / 60;
    case unt_ft3_hour:
      return x * 0.3048 * 0.3048 * 0.3048 / 3600;
    case unt_inch3_sec:
      return x * 0.0254 * 0.0254 * 0.0254;
    case unt_inch3_min:
      return x * 0.0254 * 0.0254 * 0.0254 / 60;
    case unt_inch3_hour:
      return x * 0.0254 * 0.0254 * 0.0254 / 3600;
    case unt_gpm_UK:
      return x * 0.004546092 / 60;
    case unt_gpm_USA:
      return x * 0.003785411784 / 60;
    case unt_MGD_UK:
      // Million gallons a day: gallons to m³, times a million, then down from a day to a second by
      // 24 and 3600.
      return x * 0.004546092 * 1000000 / 24 / 3600;
    case unt_MGD_USA:
      return x * 0.003785411784 * 1000000 / 24 / 3600;
    case unt_Barrels_Oil_min:
      // A barrel is 42 US gallons here.
      return x * 42 * 0.003785411784 / 60;
    case unt_Barrels_Oil_hour:
      return x * 42 * 0.003785411784 / 3600;
    case unt_Barrels_Oil_day:
      return x * 42 * 0.003785411784 / 24 / 3600;
    case unt_Bar_G:
      return x;
    case unt_Psi_G:
      return x / 14.5037743897;
    case unt_N_m2_G:
      return x / 100000;
    case unt_Pa_G:
      return x / 100000;
    case unt_kPa_G:
      return x * 1000 / 100000;
    case unt_m_H2O:
      // Height times g times 1000 kg/m³ gives pascals, and 100000 turns those into bar. A column
      // of 10 m gives 0.980665 bar.
      return x * kGravity * 1000 / 100000;
    case unt_mm_H2O:
      return x / 1000 * kGravity * 1000 / 100000;
    case unt_ft_H2O:
      return x * 0.3048 * kGravity * 1000 / 100000;
    case unt_in_H2O:
      // Inches become feet by 12 and then metres by 0.3048. The factor 0.0254 would be the same
      // length but could round differently.
      return x / 12 * 0.3048 * kGravity * 1000 / 100000;
    case unt_mm_Hg:
      // The water rule with the relative density of mercury as the last factor; 760 mm comes to
      // about 1.01325 bar.
      return x / 1000 * kGravity * 1000 / 100000 * 13.5950980632;
    case unt_in_Hg:
      return x / 12 * 0.3048 * kGravity * 1000 / 100000 * 13.5950980632;
    case unt_Litre:
      return x / 1000;
    case unt_gallon_UK:
      return x * 4.546092 / 1000;
    case unt_gallon_USA:
      return x * 3.785411784 / 1000;
    case unt_Barrel_Oil:
      return x * 42 * 3.785411784 / 1000;
    case unt_kg_m3:
      return x;
    case unt_lb_ft3:
      return x / 2.20462262185 / 0.3048 / 0.3048 / 0.3048;
    case unt_kg_sec:
      return x;
    case unt_kg_min:
      return x / 60;
    case unt_kg_hour:
      return x / 60 / 60;
    case unt_kN_sec:
      // A weight flow: kilonewtons become newtons and are divided by g, so 9.80665 kN/s is 1000
      // kg/s.
      return x * 1000 / kGravity;
    case unt_kN_min:
      return x * 1000 / 60 / kGravity;
    case unt_kN_hour:
      return x * 1000 / 60 / 60 / kGravity;
    case unt_lb_sec:
      // Pound flows divide by 2.20462262185, whereas pound weights above multiply by 0.45359237.
      // The two factors agree to about twelve digits, so sharing one of them would change the last
      // digits of results.
      return x / 2.20462262185;
    case unt_lb_min:
      return x / 60 / 2.20462262185;
    case unt_lb_hour:
      return x / 60 / 60 / 2.20462262185;
    default:
      throw EConversionsClass(kNoRoute);
  }
}

// Undoes SimpleToBase unit by unit. The factors are applied in an order of their own, so a value
// taken to the base and back may differ in its last digits, and code that compares such values
// exactly has to allow for it.
double SimpleFromBase(TUnit unit, double x) {
  switch (unit) {
    case unt_m:
      return x;
    case unt_mm:
      return x * 1000;
    case unt_ft:
      return x / 0.3048;
    case unt_inch:
      return x / 0.0254;
    case unt_km:
      return x / 1000;
    case unt_mile:
      return x / 1609.344;
    case unt_m2:
      return x;
    case unt_mm2:
      return x * 1000 * 1000;
    case unt_ft2:
      return x / 0.3048 / 0.3048;
    case unt_in2:
      return x / 0.3048 / 0.3048 * 144;
    case unt_m3:
      return x;
    case unt_mm3:
      return x * 1000 * 1000 * 1000;
    case unt_ft3:
      return x / 0.3048 / 0.3048 / 0.3048;
    case unt_in3:
      return x / 0.3048 / 0.3048 / 0.3048 * 1728;
    case unt_m_Sec:
      return x;
    case unt_ft_Sec:
      return x / 0.3048;
    case unt_KW:
      return x;
    case unt_HP:
      return x / 0.7456999;
    case unt_lbs:
      return x / 0.45359237;
    case unt_kgs:
      return x;
    case unt_lbs_per_ft:
      return x / 0.45359237 * 0.3048;
    case unt_kgs_per_m:
      return x;
    case unt_degrees_C:
      return x;
    case unt_degrees_F:
      // The offset is added after scaling, the reverse of the way in: 100 °C gives 100 × 1.8 + 32
      // = 212 °F.
      return x * 1.8 + 32;
    case unt_degrees_K:
      return x + 273.15;
    case unt_m3_sec:
      return x;
    case unt_m3_min:
      return x * 60;
    case unt_m3_hour:
      return x * 3600;
    case unt_L_sec:
      return x * 1000;
    case unt_L_min:
      return x * 1000 * 60;
    case unt_L_hour:
      return x * 1000 * 3600;
    case unt_ft3_sec:
      return x / 0.3048 / 0.3048 / 0.3048;
    case unt_ft3_min:
      return x / 0.3048 / 0.3048 / 0.3048 * 60;
    case unt_ft3_hour:
      return x / 0.3048 / 0.3048 / 0.3048 * 3600;
    case unt_inch3_sec:
      return x / 0.0254 / 0.0254 / 0.0254;
    case unt_inch3_min:
      return x / 0.0254 / 0.0254 / 0.0254 * 60;
    case unt_inch3_hour:
      return x / 0.0254 / 0.0254 / 0.0254 * 3600;
    case unt_gpm_UK:
      return x / 0.004546092 * 60;
    case unt_gpm_USA:
      return x / 0.003785411784 * 60;
    case unt_MGD_UK:
      return x / 0.004546092 * 3600 * 24 / 1000000;
    case unt_MGD_USA:
      return x / 0.003785411784 * 3600 * 24 / 1000000;
    // One digit shorter than 42 × 0.003785411784 = 0.158987294928: a barrel
    // flow converted there and back differs in its last digits.
    case unt_Barrels_Oil_min:
      return x / 0.15898729492 * 60;
    case unt_Barrels_Oil_hour:
      return x / 0.15898729492 * 3600;
    case unt_Barrels_Oil_day:
      return x / 0.15898729492 * 3600 * 24;
    case unt_Bar_G:
      return x;
    case unt_Psi_G:
      return x * 14.5037743897;
    case unt_N_m2_G:
      return x * 100000;
    case unt_Pa_G:
      return x * 100000;
    case unt_kPa_G:
      return x * 100000 / 1000;
    case unt_m_H2O:
      return x * 100000 / 1000 / kGravity;
    case unt_mm_H2O:
      return x * 100000 / 1000 / kGravity * 1000;
    case unt_ft_H2O:
      return x * 100000 / 1000 / kGravity / 0.3048;
    case unt_in_H2O:
      return x * 100000 / 1000 / kGravity / 0.3048 * 12;
    case unt_mm_Hg:
      return x * 100000 / 1000 / kGravity * 1000 / 13.5950980632;
    case unt_in_Hg:
      return x * 100000 / 1000 / kGravity / 0.3048 * 12 / 13.5950980632;
    case unt_Litre:
      return x * 1000;
    case unt_gallon_UK:
      return x * 1000 / 4.546092;
    case unt_gallon_USA:
      return x * 1000 / 3.785411784;
    case unt_Barrel_Oil:
      return x * 1000 / 3.785411784 / 42;
    case unt_kg_m3:
      return x;
    case unt_lb_ft3:
      return x * 2.20462262185 * 0.3048 * 0.3048 * 0.3048;
    case unt_kg_sec:
      return x;
    case unt_kg_min:
      return x * 60;
    case unt_kg_hour:
      return x * 60 * 60;
    case unt_kN_sec:
      return x * kGravity / 1000;
    case unt_kN_min:
      return x * 60 * kGravity / 1000;
    case unt_kN_hour:
      return x * 60 * 60 * kGravity / 1000;
    case unt_lb_sec:
      return x * 2.20462262185;
    case unt_lb_min:
      return x * 60 * 2.20462262185;
    case unt_lb_hour:
      return x * 60 * 60 * 2.20462262185;
    default:
      throw EConversionsClass(kNoRoute);
  }
}

// Gauge units without the fluid heads, which need a density. These are the pressures that the
// simple factor rules can handle.
bool IsGaugePressureUnit(TUnit unit) { return InRange(unit, unt_Bar_G, unt_in_Hg); }
// Takes in "atm." but stops before the absolute fluid heads, so a caller that accepts those as
// well must test for them separately.
bool IsAbsolutePressureUnit(TUnit unit) { return InRange(unit, unt_Atm, unt_in_Hg_A); }
// One unbroken range from the gauge units through the gauge heads, "atm." and the absolute units
// to the absolute heads.
bool IsPressureUnit(TUnit unit) { return InRange(unit, unt_Bar_G, unt_in_hd_fluid_A); }
bool IsVolumeFlowUnit(TUnit unit) { return InRange(unit, unt_m3_sec, unt_Barrels_Oil_day); }
bool IsFlowUnit(TUnit unit) { return IsVolumeFlowUnit(unit) || IsMassFlowUnit(unit) || IsGasFlowUnit(unit); }

// Pressure of a fluid column: h ρ g, in bar.
double FluidHeadToBarGauge(TUnit unit, double x, double density) {
  switch (unit) {
    case unt_m_hd_fluid:
      return x * kGravity * density / 100000;
    case unt_mm_hd_fluid:
      return x / 1000 * kGravity * density / 100000;
    case unt_ft_hd_fluid:
      return x * 0.3048 * kGravity * density / 100000;
    default:
      return x / 12 * 0.3048 * kGravity * density / 100000;
  }
}

double FluidHeadFromBarGauge(TUnit unit, double x, double density) {
  // This direction divides by the density. The other one multiplies by it, so there a zero density
  // simply gives zero pressure.
  if (density == 0) throw EConversionsClass(kZeroDensity);
  switch (unit) {
    case unt_m_hd_fluid:
      return x * 100000 / density / kGravity;
    case unt_mm_hd_fluid:
      return x * 100000 / density / kGravity * 1000;
    case unt_ft_hd_fluid:
      return x * 100000 / density / kGravity / 0.3048;
    default:
      return x * 100000 / density / kGravity / 0.3048 * 12;
  }
}

// The gauge unit of the same scale as an absolute unit 60 to 74.
TUnit GaugeTwin(TUnit absoluteUnit) {
  // The gauge and absolute ranges list their scales in the same order, so a fixed shift pairs
  // them: 61 (psi.a) gives 45 (psi.g). "atm." has no gauge unit and must be handled before the
  // call, since 59 would give 43, a barrel flow.
  if (absoluteUnit >= unt_m_hd_fluid_A) return static_cast<TUnit>(absoluteUnit - unt_m_hd_fluid_A + unt_m_hd_fluid);
  return static_cast<TUnit>(absoluteUnit - unt_Bar_A + unt_Bar_G);
}

// An absolute value is its gauge rule less the atmosphere; "atm." counts
// multiples of the system's own atmosphere.
double PressureToBarGauge(TUnit unit, double x, double atmosphere, double density) {
  if (IsGaugePressureUnit(unit)) return SimpleToBase(unit, x);
  if (InRange(unit, unt_m_hd_fluid, unt_in_hd_fluid)) return FluidHeadToBarGauge(unit, x, density);
  // 2 atm at an atmosphere of 1.01325 bar is 2.0265 - 1.01325 = 1.01325 bar gauge.
  if (unit == unt_Atm) return x * atmosphere - atmosphere;
  const TUnit gauge = GaugeTwin(unit);
  if (IsFluidHeadUnit(gauge)) return FluidHeadToBarGauge(gauge, x, density) - atmosphere;
  return SimpleToBase(gauge, x) - atmosphere;
}

// The mirror of PressureToBarGauge. For absolute units the atmosphere is added in bar before the
// scale is applied, since it is given in bar and not in the target unit.
double PressureFromBarGauge(TUnit unit, double x, double atmosphere, double density) {
  if (IsGaugePressureUnit(unit)) return SimpleFromBase(unit, x);
  if (InRange(unit, unt_m_hd_fluid, unt_in_hd_fluid)) return FluidHeadFromBarGauge(unit, x, density);
  if (unit == unt_Atm) {
    // The result counts atmospheres, so a zero atmosphere would divide by zero.
    if (atmosphere == 0) throw EConversionsClass(kZeroAtmosphere);
    return (x + atmosphere) / atmosphere;
  }
  const TUnit gauge = GaugeTwin(unit);
  if (IsFluidHeadUnit(gauge)) return FluidHeadFromBarGauge(gauge, x + atmosphere, density);
  return SimpleFromBase(gauge, x + atmosphere);
}

// Bar gauge is the meeting point for all pairs, even two absolute units, where the atmosphere is
// taken off and put back. Neither unit is checked here.
double ConvertPressure(TUnit sourceUnit, TUnit targetUnit, double value, double atmosphere, double density) {
  return PressureFromBarGauge(targetUnit, PressureToBarGauge(sourceUnit, value, atmosphere, density), atmosphere,
                              density);
}

// The units that convert without an atmosphere, though the heads among them need a density.
bool IsGaugeOrFluidHeadUnit(TUnit unit) { return InRange(unit, unt_Bar_G, unt_in_hd_fluid); }
// The units that convert without a density, though the absolute ones among them need an
// atmosphere.
bool IsGaugeOrAbsoluteUnit(TUnit unit) { return IsGaugePressureUnit(unit) || IsAbsolutePressureUnit(unit); }

// The reference pressure is kept twice, in pascals for GetGasModelStdConditions and in bar for the
// density calculation. Both numbers in a row must describe the same pressure, or reported and used
// conditions would part.
struct TGasModelData {
  double referenceTemperature_K;
  double referencePressure_Pa_a;
  double conversionPressure_bar_a;
  const char* text;
};

// 60 °F is taken as 288.7055 K.
constexpr std::array<TGasModelData, kGasFlowTemperaturePressureModelCount> kGasModels = {{
    {273.15, 100000, 1.0, " 0\u00B0C, 100.000 kPa.a"},
    {273.15, 101325, 1.01325, " 0\u00B0C, 101.325 kPa.a"},
    {288.15, 101325, 1.01325, "15\u00B0C, 101.325 kPa.a"},
    {293.15, 101325, 1.01325, "20\u00B0C, 101.325 kPa.a"},
    {298.15, 101325, 1.01325, "25\u00B0C, 101.325 kPa.a"},
    {288.7055, 101325, 1.01325, "60\u00B0F,  14.696 psi.a"},
    {293.15, 101325, 1.01325, "68\u00B0F,  14.696 psi.a"},
}};

const TGasModelData& GasModelData(TGasFlowTemperaturePressureModel model) {
  // The model is an index into the table, so its rows must stay in the order of the enum.
  if (model >= kGasFlowTemperaturePressureModelCount) throw EConversionsClass(kNoRoute);
  return kGasModels[model];
}

// Density of the gas at the reference condition by the ideal gas law: the
// molecular weight follows from the given density at the fluid's own state,
// MW = R ρ T / P, and ρstd = Pstd / (Tstd R / MW). The reference pressure, not
// the atmosphere, is added to the gauge pressure; the atmosphere only guards
// against a state below vacuum. 0 when the state gives no positive molecular weight.
double StandardDensity(TGasFlowTemperaturePressureModel model, double density, double pressure_bar_g,
                       double temperature_K, double atmosphere_bar_a, const char* belowVacuumMessage) {
  const TGasModelData& reference = GasModelData(model);
  const double standardTemperature = reference.referenceTemperature_K;
  const double standardPressure_bar_a = reference.conversionPressure_bar_a;
  // Written as "not above zero" so that a NaN pressure is refused too; a plain "at or below zero"
  // would let it through.
  if (!(pressure_bar_g + atmosphere_bar_a > 0) || !(standardPressure_bar_a > 0)) {
    throw EConversionsClass(belowVacuumMessage);
  }
  // This sum can still be zero or less when the atmosphere is above the reference pressure and the
  // gauge pressure is low. The steps below are then skipped and the result is 0.
  const double pressure_Pa_a = (pressure_bar_g + standardPressure_bar_a) * 100000;
  double gasConstant = 0;
  double referencePressure_Pa_a = 0;
  if (pressure_Pa_a > 0) {
    const double molecularWeight = kUniversalGasConstant * density * temperature_K / pressure_Pa_a;
    gasConstant = molecularWeight > 0 ? kUniversalGasConstant / molecularWeight : 0;
    referencePressure_Pa_a = standardPressure_bar_a * 100000;
  }
  if (referencePressure_Pa_a > 0 && gasConstant > 0 && standardTemperature > 0) {
    // Worked through for the first model: density 2 at 1 bar gauge and 273.15 K stands at 200000
    // Pa here, so at 100000 Pa and the same temperature the result is about 1 kg/m³. A zero
    // density gives no gas constant and ends in the 0 below.
    return referencePressure_Pa_a / (standardTemperature * gasConstant);
  }
  return 0;
}

// Brings a standard gas flow to standard m³ per hour, the meeting point of these units. A rate per
// minute is multiplied by 60 and a rate per day divided by 24, so 1000000 SCCM is 60 SCMH.
double GasToSCMH(TUnit unit, double x) {
  switch (unit) {
    case unt_SCCM:
      return x * 60 / 1000000;
    case unt_SLM:
      return x * 60 / 1000;
    case unt_SCMH:
      return x;
    case unt_MMSCMH:
      return x * 1000000;
    case unt_MMSCMD:
      return x * 1000000 / 24;
    case unt_SCFM:
      return x * 60 * 0.028316846592;
    case unt_SCFH:
      // 0.3048 cubed is 0.028316846592, the factor used in neighbouring cases. The three separate
      // products may round differently, so the two spellings are not interchangeable.
      return x * 0.3048 * 0.3048 * 0.3048;
    case unt_SCFD:
      return x / 24 * 0.028316846592;
    case unt_MMSCFH:
      return x * 1000000 * 0.3048 * 0.3048 * 0.3048;
    case unt_MMSCFD:
      return x * 1000000 / 24 * 0.028316846592;
    default:
      throw EConversionsClass(kNoRoute);
  }
}

// Undoes GasToSCMH. The factors are applied in another order in places, so a round trip may change
// the last digits.
double GasFromSCMH(TUnit unit, double x) {
  switch (unit) {
    case unt_SCCM:
      return x * 1000000 / 60;
    case unt_SLM:
      return x * 1000 / 60;
    case unt_SCMH:
      return x;
    case unt_MMSCMH:
      return x / 1000000;
    case unt_MMSCMD:
      return x / 1000000 * 24;
    case unt_SCFM:
      return x / 60 / 0.028316846592;
    case unt_SCFH:
      return x / 0.028316846592;
    case unt_SCFD:
      return x / 0.028316846592 * 24;
    case unt_MMSCFH:
      return x / 0.028316846592 / 1000000;
    case unt_MMSCFD:
      return x / 0.028316846592 / 1000000 * 24;
    default:
      throw EConversionsClass(kNoRoute);
  }
}

std::array<bool, kUnitCount> MakeMetricTable() {
  // Starts with false for each unit, so a unit that no line below names counts as not metric.
  std::array<bool, kUnitCount> table{};
  const auto set = [&table](int first, int last) {
    for (int unit = first; unit <= last; ++unit) table[static_cast<std::size_t>(unit)] = true;
  };
  // The numbers are TUnit values: 44 is bar.g, 59 is "atm." and 79 is kg/m³. They are written out
  // rather than named, so any renumbering of the enum has to be carried over here by hand.
  for (int unit : {0, 1, 4, 6, 7, 10, 11, 14, 16, 19, 21, 22, 24, 44, 53, 55, 56, 59, 60, 69, 71, 72, 75, 79}) {
    set(unit, unit);
  }
  set(25, 30);
  set(46, 50);
  set(62, 66);
  set(81, 86);
  set(90, 94);
  return table;
}

}  // namespace

// Gives the base value that SimpleToBase defines, so feet come back as metres and psi.g as bar
// gauge. Units that need a density, an atmosphere or a gas condition throw.
double ConvertToBaseUnit(TUnit unit, double value) { return SimpleToBase(unit, value); }

double ConvertUnit(TUnit sourceUnit, TUnit targetUnit, double value) {
  const int group = SimpleGroup(sourceUnit);
  // The test for a negative group is needed because two units without a group both answer -1 and
  // would otherwise look like a matching pair.
  if (group < 0 || group != SimpleGroup(targetUnit)) throw EConversionsClass(kNoRoute);
  // One foot to inches goes through metres: 1 × 0.3048, then / 0.0254, which is 12. Equal units
  // take the same path.
  return SimpleFromBase(targetUnit, SimpleToBase(sourceUnit, value));
}

std::string ConvertUnitToStr(TUnit sourceUnit, TUnit targetUnit, int decimals, double value) {
  return FormatValue(decimals, ConvertUnit(sourceUnit, targetUnit, value));
}

bool IsMetricUnit(TUnit unit) {
  // Built on the first call, so the answer does not depend on the order in which source files
  // initialise. A number outside the enum is simply not metric and does not throw.
  static const std::array<bool, kUnitCount> kMetric = MakeMetricTable();
  return unit < kUnitCount && kMetric[unit];
}

// The gauge and absolute heads are two separate ranges with the absolute units between them, so
// both must be tested.
bool IsFluidHeadUnit(TUnit unit) {
  return InRange(unit, unt_m_hd_fluid, unt_in_hd_fluid) || InRange(unit, unt_m_hd_fluid_A, unt_in_hd_fluid_A);
}

bool IsMassFlowUnit(TUnit unit) { return InRange(unit, unt_kg_sec, unt_lb_hour); }

bool IsGasFlowUnit(TUnit unit) { return InRange(unit, unt_SCCM, unt_MMSCFD); }

void GetGasModelStdConditions(TGasFlowTemperaturePressureModel model, double& Temp_degrees_K, double& Pressure_Pa_a) {
  const TGasModelData& data = GasModelData(model);
  Temp_degrees_K = data.referenceTemperature_K;
  Pressure_Pa_a = data.referencePressure_Pa_a;
}

std::string GetGasFlowModelString(TGasFlowTemperaturePressureModel model) { return GasModelData(model).text; }

// The standard density turns standard m³ into kilograms, and 3600 turns hours into seconds: 3600
// SCMH at 1.2 kg/m³ is 1.2 kg/s. The other arguments describe the fluid's own state and serve only
// to find that density. A standard density of 0 gives a mass flow of 0.
double SCMH_To_kgsec(TGasFlowTemperaturePressureModel model, double value_SCMH, double Density_kg_m3,
                     double Pressure_bar_g, double Temperature_K, double Atmosphere_bar_a) {
  const double standardDensity =
      StandardDensity(model, Density_kg_m3, Pressure_bar_g, Temperature_K, Atmosphere_bar_a, kSCMHToKgsecBadPressure);
  return value_SCMH * standardDensity / 3600;
}

double kgsec_To_SCMH(TGasFlowTemperaturePressureModel model, double value_kgs, double Density_kg_m3,
                     double Pressure_bar_g, double Temperature_K, double Atmosphere_bar_a) {
  const double standardDensity =
      StandardDensity(model, Density_kg_m3, Pressure_bar_g, Temperature_K, Atmosphere_bar_a, kKgsecToSCMHBadPressure);
  // Unlike the opposite direction, this one divides by the standard density, so a gas without one
  // is refused.
  if (standardDensity == 0) throw EConversionsClass(kKgsecToSCMHZeroStandardDensity);
  return value_kgs / standardDensity * 3600;
}

// The route always runs source, kg/s, target. Which arguments matter depends on the units: mass to
// mass uses none of them, a volume flow needs the density, and a standard gas flow needs the
// density, state, atmosphere and gas model.
double ConvertFlowUnit(TUnit sourceUnit, TUnit targetUnit, double value, double Density_kg_m3, double Pressure_bar_g,
                       double Temperature_K, double Atmosphere_bar_a, TGasFlowTemperaturePressureModel gasModel) {
  if (!IsFlowUnit(sourceUnit) || !IsFlowUnit(targetUnit)) {
    throw EConversionsClass(kNoRouteBetween + GetUnitDisplayName(sourceUnit) + " to " + GetUnitDisplayName(targetUnit));
  }
  double massFlow_kgs = 0;
  if (IsVolumeFlowUnit(sourceUnit)) {
    // At 1000 kg/m³, 0.01 m³/s becomes 10 kg/s.
    massFlow_kgs = SimpleToBase(sourceUnit, value) * Density_kg_m3;
  } else if (IsMassFlowUnit(sourceUnit)) {
    massFlow_kgs = SimpleToBase(sourceUnit, value);
  } else {
    massFlow_kgs = SCMH_To_kgsec(gasModel, GasToSCMH(sourceUnit, value), Density_kg_m3, Pressure_bar_g, Temperature_K,
                                 Atmosphere_bar_a);
  }
  if (IsVolumeFlowUnit(targetUnit)) {
    // Volume to volume also passes through mass, so a zero density is refused even though it would
    // cancel out.
    if (Density_kg_m3 == 0) throw EConversionsClass(kZeroDensity);
    return SimpleFromBase(targetUnit, massFlow_kgs / Density_kg_m3);
  }
  if (IsMassFlowUnit(targetUnit)) return SimpleFromBase(targetUnit, massFlow_kgs);
  return GasFromSCMH(targetUnit, kgsec_To_SCMH(gasModel, massFlow_kgs, Density_kg_m3, Pressure_bar_g, Temperature_K,
                                               Atmosphere_bar_a));
}

// Finds the mass flow for a standard flow but prefers the mass already held when that mass
// converts back to exactly the same standard flow. Rounding lets several neighbouring masses stand
// for one flow; without this preference a recalculation could shift a stored mass in its last
// digits although nothing had changed.
double StandardFlowMass_kgs(double Flow_SCMH, double HeldMass_kgs, double Density_kg_m3, double Pressure_bar_g,
                            double Temperature_K, double Atmosphere_bar_a, TGasFlowTemperaturePressureModel gasModel) {
  // Outside the try block, so units or states that cannot be converted at all still reach the
  // caller as an exception.
  const double converted = ConvertFlowUnit(unt_SCMH, unt_kg_sec, Flow_SCMH, Density_kg_m3, Pressure_bar_g,
                                           Temperature_K, Atmosphere_bar_a, gasModel);
  // A held value that is infinite or NaN cannot stand for the flow, so the fresh conversion wins.
  if (converted == HeldMass_kgs || !std::isfinite(HeldMass_kgs)) return converted;
  try {
    // The exact comparison is intended. With a tolerance, a held mass that belongs to a slightly
    // different flow would be kept.
    if (ConvertFlowUnit(unt_kg_sec, unt_SCMH, HeldMass_kgs, Density_kg_m3, Pressure_bar_g, Temperature_K,
                        Atmosphere_bar_a, gasModel) == Flow_SCMH) {
      return HeldMass_kgs;
    }
  } catch (const EConversionsClass&) {
    // No standard flow stands for a mass flow of a gas without standard
    // density: the held one is not that of the standard flow.
  }
  return converted;
}

// Mass_kgs goes in as the held mass and comes out as the mass for the flow; the volume is derived
// from that same mass, so the two agree.
void SetStandardFlowTwins(double Flow_SCMH, double& Mass_kgs, double& Volume_m3s, double Density_kg_m3,
                          double Pressure_bar_g, double Temperature_K, double Atmosphere_bar_a,
                          TGasFlowTemperaturePressureModel gasModel) {
  const double mass = StandardFlowMass_kgs(Flow_SCMH, Mass_kgs, Density_kg_m3, Pressure_bar_g, Temperature_K,
                                           Atmosphere_bar_a, gasModel);
  Volume_m3s = ConvertFlowUnit(unt_kg_sec, unt_m3_sec, mass, Density_kg_m3, Pressure_bar_g, Temperature_K,
                               Atmosphere_bar_a, gasModel);
  // Stored last, after each conversion that can throw, so a failure leaves both the caller's mass
  // and volume untouched.
  Mass_kgs = mass;
}

namespace {

// The significant digits of the shortest text that reads back as the value.
int ShortestDigitCount(double value) {
  char buffer[64];
  // Without a precision, to_chars writes the fewest digits that read back exactly. In scientific
  // form 125 is "1.25e+02", which has 3 digits before the 'e', and 100 is "1e+02", which has one.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  // The largest int makes a value that could not be written lose every comparison of digit counts.
  if (error != std::errc()) return std::numeric_limits<int>::max();
  int digits = 0;
  for (const char* c = buffer; c != end && *c != 'e'; ++c) {
    if (*c >= '0' && *c <= '9') ++digits;
  }
  return digits;
}

// How many neighbours either side of the converted standard flow may stand
// for the mass flow in its stead.
constexpr int kStandardFlowNeighbours = 4;

}  // namespace

// Returns a standard flow for a mass, and among nearly equal candidates the one with the shortest
// decimal text. A flow of 100 stored as mass may come back as 100.00000000000001; its neighbour
// 100 is then chosen, provided it converts to the very same mass.
double StandardFlowOfMass_SCMH(double Mass_kgs, double Density_kg_m3, double Pressure_bar_g, double Temperature_K,
                               double Atmosphere_bar_a, TGasFlowTemperaturePressureModel gasModel) {
  const auto toMass = [&](double flow) {
    return ConvertFlowUnit(unt_SCMH, unt_kg_sec, flow, Density_kg_m3, Pressure_bar_g, Temperature_K, Atmosphere_bar_a,
                           gasModel);
  };
  const double converted = ConvertFlowUnit(unt_kg_sec, unt_SCMH, Mass_kgs, Density_kg_m3, Pressure_bar_g, Temperature_K,
                                           Atmosphere_bar_a, gasModel);
  // An infinity or NaN has no useful neighbours to try.
  if (!std::isfinite(converted)) return converted;
  double best = converted;
  int bestDigits = ShortestDigitCount(converted);
  double below = converted;
  double above = converted;
  for (int step = 0; step < kStandardFlowNeighbours; ++step) {
    // Each step moves one representable double further out on both sides, so the candidates stay
    // within the last digits of the converted value.
    below = std::nextafter(below, -std::numeric_limits<double>::infinity());
    above = std::nextafter(above, std::numeric_limits<double>::infinity());
    for (const double flow : {below, above}) {
      const int digits = ShortestDigitCount(flow);
      // Strictly fewer digits are required, so on a tie the candidate found earlier, which lies no
      // further from the converted value, stays. The digit test runs first and spares the
      // conversion for candidates that could not win.
      if (digits < bestDigits && toMass(flow) == Mass_kgs) {
        best = flow;
        bestDigits = digits;
      }
    }
  }
  return best;
}

std::string ConvertFlowUnitToStr(TUnit sourceUnit, TUnit targetUnit, int decimals, double value, double Density_kg_m3,
                                 double Pressure_bar_g, double Temperature_K, double Atmosphere_bar_a,
                                 TGasFlowTemperaturePressureModel gasModel) {
  // Checked here as well so that the text form fails with the short message; ConvertFlowUnit would
  // name the two units.
  if (!IsFlowUnit(sourceUnit) || !IsFlowUnit(targetUnit)) throw EConversionsClass(kNoRoute);
  return FormatValue(decimals, ConvertFlowUnit(sourceUnit, targetUnit, value, Density_kg_m3, Pressure_bar_g,
                                               Temperature_K, Atmosphere_bar_a, gasModel));
}

double ConvertGaugePressureUnit(TUnit sourceUnit, TUnit targetUnit, double value, double Density_kg_m3) {
  if (!IsGaugeOrFluidHeadUnit(sourceUnit) || !IsGaugeOrFluidHeadUnit(targetUnit)) {
    throw EConversionsClass(kNoRoute);
  }
  // The atmosphere is passed as 0 because neither unit can be absolute after the check above. The
  // density matters only when one of them is a fluid head.
  return ConvertPressure(sourceUnit, targetUnit, value, 0, Density_kg_m3);
}

std::string ConvertGaugePressureUnitToStr(TUnit sourceUnit, TUnit targetUnit, int decimals, double value,
                                          double Density_kg_m3) {
  return FormatValue(decimals, ConvertGaugePressureUnit(sourceUnit, targetUnit, value, Density_kg_m3));
}

double ConvertGaugeAbsolutePressureUnit(TUnit sourceUnit, TUnit targetUnit, double value, double Atmosphere_bar_a) {
  if (!IsGaugeOrAbsoluteUnit(sourceUnit) || !IsGaugeOrAbsoluteUnit(targetUnit)) {
    throw EConversionsClass(kNoRoute);
  }
  // The density is passed as 0 because fluid heads were refused above. The atmosphere must not be
  // zero when the target is "atm.".
  return ConvertPressure(sourceUnit, targetUnit, value, Atmosphere_bar_a, 0);
}

std::string ConvertGaugeAbsolutePressureUnitToStr(TUnit sourceUnit, TUnit targetUnit, int decimals, double value,
                                                  double Atmosphere_bar_a) {
  return FormatValue(decimals, ConvertGaugeAbsolutePressureUnit(sourceUnit, targetUnit, value, Atmosphere_bar_a));
}

// The widest pressure conversion: gauge, absolute, "atm." and both kinds of fluid head. The caller
// supplies atmosphere and density for any pair, though each is used only when a unit calls for it.
double ConvertAnyPressureUnit(TUnit sourceUnit, TUnit targetUnit, double value, double Atmosphere_bar_a,
                              double Density_kg_m3) {
  if (!IsPressureUnit(sourceUnit) || !IsPressureUnit(targetUnit)) throw EConversionsClass(kNoRoute);
  return ConvertPressure(sourceUnit, targetUnit, value, Atmosphere_bar_a, Density_kg_m3);
}

double ConvertPressureUnit(TUnit sourceUnit, TUnit targetUnit, double value, double Atmosphere_bar_a,
                           double Density_kg_m3) {
  return ConvertAnyPressureUnit(sourceUnit, targetUnit, value, Atmosphere_bar_a, Density_kg_m3);
}

// Takes a plain int, so a number can be tested before it is turned into a TUnit. The ranges repeat
// those of the predicates and groups above, and a change to the enum has to reach both places.
bool IsUnitOfQuantity(int code, TUnitQuantity quantity) {
  const auto within = [code](int first, int last) { return code >= first && code <= last; };
  switch (quantity) {
    case TUnitQuantity::Length:
      return within(unt_m, unt_mile);
    case TUnitQuantity::Area:
      return within(unt_m2, unt_in2);
    case TUnitQuantity::Volume:
      return within(unt_m3, unt_in3) || within(unt_Litre, unt_Barrel_Oil);
    case TUnitQuantity::Velocity:
      return within(unt_m_Sec, unt_ft_Sec);
    case TUnitQuantity::Power:
      return within(unt_KW, unt_HP);
    case TUnitQuantity::Weight:
      return within(unt_lbs, unt_kgs);
    case TUnitQuantity::Temperature:
      return within(unt_degrees_C, unt_degrees_K);
    case TUnitQuantity::Density:
      return within(unt_kg_m3, unt_lb_ft3);
    case TUnitQuantity::VolumeFlow:
      return within(unt_m3_sec, unt_Barrels_Oil_day);
    case TUnitQuantity::MassFlow:
      return within(unt_kg_sec, unt_lb_hour);
    case TUnitQuantity::GasFlow:
      return within(unt_SCCM, unt_MMSCFD);
    case TUnitQuantity::LiquidFlow:
      return within(unt_m3_sec, unt_Barrels_Oil_day) || within(unt_kg_sec, unt_lb_hour);
    case TUnitQuantity::AnyFlow:
      // Mass flows and standard gas flows are numbered back to back, so one range covers both.
      return within(unt_m3_sec, unt_Barrels_Oil_day) || within(unt_kg_sec, unt_MMSCFD);
    case TUnitQuantity::PressureDifference:
      return within(unt_Bar_G, unt_in_hd_fluid);
    case TUnitQuantity::AbsolutePressure:
      // Wider than IsAbsolutePressureUnit: the absolute fluid heads belong here as well.
      return within(unt_Atm, unt_in_hd_fluid_A);
    case TUnitQuantity::AnyPressure:
      return within(unt_Bar_G, unt_in_hd_fluid_A);
    case TUnitQuantity::GaugeOrAbsolutePressure:
      // Two ranges, because the gauge heads and "atm." lie between them and are left out.
      return within(unt_Bar_G, unt_in_Hg) || within(unt_Bar_A, unt_in_Hg_A);
    case TUnitQuantity::PlainAbsolutePressure:
      return within(unt_Bar_A, unt_in_Hg_A);
  }
  // Reached only when the quantity is not one of the enum's listed values.
  return false;
}

std::string UnitQuantityName(TUnitQuantity quantity) {
  switch (quantity) {
    case TUnitQuantity::Length:
      return "length";
    case TUnitQuantity::Area:
      return "area";
    case TUnitQuantity::Volume:
      return "volume";
    case TUnitQuantity::Velocity:
      return "velocity";
    case TUnitQuantity::Power:
      return "power";
    case TUnitQuantity::Weight:
      return "weight";
    case TUnitQuantity::Temperature:
      return "temperature";
    case TUnitQuantity::Density:
      return "density";
    case TUnitQuantity::VolumeFlow:
      return "volume flow";
    case TUnitQuantity::MassFlow:
      return "mass flow";
    case TUnitQuantity::GasFlow:
      return "standard gas flow";
    case TUnitQuantity::LiquidFlow:
      return "volume or mass flow";
    case TUnitQuantity::AnyFlow:
      return "flow";
    case TUnitQuantity::PressureDifference:
      return "gauge pressure or fluid head";
    case TUnitQuantity::AbsolutePressure:
      return "absolute pressure";
    case TUnitQuantity::AnyPressure:
      return "pressure";
    case TUnitQuantity::GaugeOrAbsolutePressure:
      return "gauge or absolute pressure other than atm. or a fluid head";
    case TUnitQuantity::PlainAbsolutePressure:
      return "absolute pressure other than atm. or a fluid head";
  }
  return std::string();
}

TUnit associatedAbsolutePressureUnit(TUnit unit) {
  // The gauge and absolute units run in the same order, so the shift keeps the scale: 45 (psi.g)
  // becomes 61 (psi.a). An absolute unit is its own answer, while "atm." and the fluid heads
  // throw.
  if (IsGaugePressureUnit(unit)) return static_cast<TUnit>(unit - unt_Bar_G + unt_Bar_A);
  if (InRange(unit, unt_Bar_A, unt_in_Hg_A)) return unit;
  throw EConversionsClass(kNoAbsoluteAssociation);
}

// Extends associatedAbsolutePressureUnit to the units it refuses: a gauge head gets the absolute
// head of the same length unit, and absolute heads and "atm." stay as they are. Units that are not
// pressures still throw there.
TUnit AbsolutePressureTwin(TUnit unit) {
  if (unit >= unt_m_hd_fluid && unit <= unt_in_hd_fluid) {
    return static_cast<TUnit>(unit - unt_m_hd_fluid + unt_m_hd_fluid_A);
  }
  if ((unit >= unt_m_hd_fluid_A && unit <= unt_in_hd_fluid_A) || unit == unt_Atm) return unit;
  return associatedAbsolutePressureUnit(unit);
}

// Chooses between metres and feet of fluid by the family of the pressure unit: bar, pascal and
// millimetre scales give metres, psi, foot and inch scales give feet. The answer is a gauge head
// even for an absolute unit. "atm." and the absolute heads have no case and throw.
TUnit associatedFluidHeadUnitUnit(TUnit unit) {
  switch (unit) {
    case unt_Bar_G:
    case unt_N_m2_G:
    case unt_Pa_G:
    case unt_kPa_G:
    case unt_m_H2O:
    case unt_mm_H2O:
    case unt_mm_Hg:
    case unt_m_hd_fluid:
    case unt_mm_hd_fluid:
    case unt_Bar_A:
    case unt_N_m2_A:
    case unt_Pa_A:
    case unt_kPa_A:
    case unt_m_H2O_A:
    case unt_mm_H2O_A:
    case unt_mm_Hg_A:
      return unt_m_hd_fluid;
    case unt_Psi_G:
    case unt_ft_H2O:
    case unt_in_H2O:
    case unt_in_Hg:
    case unt_ft_hd_fluid:
    case unt_in_hd_fluid:
    case unt_Psi_A:
    case unt_ft_H2O_A:
    case unt_in_H2O_A:
    case unt_in_Hg_A:
      return unt_ft_hd_fluid;
    default:
      throw EConversionsClass(kNoFluidHeadAssociation);
  }
}

}  // namespace corvane
