#pragma once

// The display units of measure and the arithmetic that converts a value
// between two units of one quantity. Inside the model every value is held in
// the base unit of its quantity (m, m², m³, m/s, kW, kg, kg/m, °C, m³/s,
// bar gauge, kg/m³, kg/s, standard m³/h); a display unit is applied only when
// a value is shown, typed or reported.

#include <cstdint>
#include <string>

#include "engineering/errors.h"

namespace corvane {

CORVANE_DECLARE_ERROR_CLASS(EConversionsClass);

// The 100 display units. Tables are indexed by it and records store it as one
// byte, so the order is part of the file formats.
enum TUnit : std::uint8_t {
  unt_m,  // 0: length
  unt_mm,
  unt_ft,
  unt_inch,
  unt_km,
  unt_mile,
  unt_m2,  // 6: area
  unt_mm2,
  unt_ft2,
  unt_in2,
  unt_m3,  // 10: volume
  unt_mm3,
  unt_ft3,
  unt_in3,
  unt_m_Sec,  // 14: velocity
  unt_ft_Sec,
  unt_KW,  // 16: power
  unt_HP,
  unt_lbs,  // 18: weight
  unt_kgs,
  unt_lbs_per_ft,  // 20: weight per length
  unt_kgs_per_m,
  unt_degrees_C,  // 22: temperature
  unt_degrees_F,
  unt_degrees_K,
  unt_m3_sec,  // 25: volume flow
  unt_m3_min,
  unt_m3_hour,
  unt_L_sec,
  unt_L_min,
  unt_L_hour,
  unt_ft3_sec,
  unt_ft3_min,
  unt_ft3_hour,
  unt_inch3_sec,
  unt_inch3_min,
  unt_inch3_hour,
  unt_gpm_UK,
  unt_gpm_USA,
  unt_MGD_UK,
  unt_MGD_USA,
  unt_Barrels_Oil_min,
  unt_Barrels_Oil_hour,
  unt_Barrels_Oil_day,
  unt_Bar_G,  // 44: gauge pressure
  unt_Psi_G,
  unt_N_m2_G,
  unt_Pa_G,
  unt_kPa_G,
  unt_m_H2O,
  unt_mm_H2O,
  unt_ft_H2O,
  unt_in_H2O,
  unt_mm_Hg,
  unt_in_Hg,
  unt_m_hd_fluid,  // 55: gauge pressure in fluid head
  unt_mm_hd_fluid,
  unt_ft_hd_fluid,
  unt_in_hd_fluid,
  unt_Atm,  // 59: absolute pressure
  unt_Bar_A,
  unt_Psi_A,
  unt_N_m2_A,
  unt_Pa_A,
  unt_kPa_A,
  unt_m_H2O_A,
  unt_mm_H2O_A,
  unt_ft_H2O_A,
  unt_in_H2O_A,
  unt_mm_Hg_A,
  unt_in_Hg_A,
  unt_m_hd_fluid_A,  // 71: absolute pressure in fluid head
  unt_mm_hd_fluid_A,
  unt_ft_hd_fluid_A,
  unt_in_hd_fluid_A,
  unt_Litre,  // 75: liquid volume
  unt_gallon_UK,
  unt_gallon_USA,
  unt_Barrel_Oil,
  unt_kg_m3,  // 79: density
  unt_lb_ft3,
  unt_kg_sec,  // 81: mass flow
  unt_kg_min,
  unt_kg_hour,
  unt_kN_sec,
  unt_kN_min,
  unt_kN_hour,
  unt_lb_sec,
  unt_lb_min,
  unt_lb_hour,
  unt_SCCM,  // 90: standard gas flow
  unt_SLM,
  unt_SCMH,
  unt_MMSCMH,
  unt_MMSCMD,
  unt_SCFM,
  unt_SCFH,
  unt_SCFD,
  unt_MMSCFH,
  unt_MMSCFD,
};
inline constexpr int kUnitCount = 100;

// The kind in which a flow was given.
enum class TFlowType : std::uint8_t { VolumeFlow, MassFlow, GasFlow };

// Whether the system shows its pressures absolute or gauge.
enum class TPressureReference : std::uint8_t { PressureAbsolute, PressureGage };

// The reference condition (temperature, absolute pressure) of standard gas flows.
enum TGasFlowTemperaturePressureModel : std::uint8_t {
  std_0degC_100000Pa,
  std_0degC_101325Pa,
  std_15degC_101325Pa,
  std_20degC_101325Pa,
  std_25degC_101325Pa,
  std_60degF_14pt696Psi,
  std_68degF_14pt696Psi,
};
inline constexpr int kGasFlowTemperaturePressureModelCount = 7;

// What a display-unit field of a record shows, and so the units it may hold.
enum class TUnitQuantity : std::uint8_t {
  Length,              // 0 to 5
  Area,                // 6 to 9
  Volume,              // 10 to 13 and the liquid volumes 75 to 78
  Velocity,            // 14, 15
  Power,               // 16, 17
  Weight,              // 18, 19
  Temperature,         // 22 to 24
  Density,             // 79, 80
  VolumeFlow,          // 25 to 43
  MassFlow,            // 81 to 89
  GasFlow,             // 90 to 99
  LiquidFlow,          // a volume or a mass flow: 25 to 43 and 81 to 89
  AnyFlow,             // a volume, mass or standard gas flow: 25 to 43 and 81 to 99
  PressureDifference,  // a gauge pressure or a fluid head: 44 to 58
  AbsolutePressure,    // 59 to 74
  AnyPressure,         // 44 to 74
  // The pressures shown without the atmosphere or a fluid's density: neither
  // atm. (a multiple of the atmosphere) nor a fluid head.
  GaugeOrAbsolutePressure,  // 44 to 54 and 60 to 70
  PlainAbsolutePressure,    // 60 to 70
};

// Whether a unit code, as a file may hold it (0 to 255), is one of the
// quantity's units.
bool IsUnitOfQuantity(int code, TUnitQuantity quantity);
// The quantity as a text names it: "length", "volume flow", ...
std::string UnitQuantityName(TUnitQuantity quantity);

// Simple quantities: every unit except the fluid-head, absolute and standard
// gas-flow units. Raise EConversionsClass for a unit or pair without a route.
double ConvertToBaseUnit(TUnit unit, double value);
double ConvertUnit(TUnit sourceUnit, TUnit targetUnit, double value);
std::string ConvertUnitToStr(TUnit sourceUnit, TUnit targetUnit, int decimals, double value);

bool IsMetricUnit(TUnit unit);
bool IsFluidHeadUnit(TUnit unit);
bool IsMassFlowUnit(TUnit unit);
bool IsGasFlowUnit(TUnit unit);

void GetGasModelStdConditions(TGasFlowTemperaturePressureModel model, double& Temp_degrees_K, double& Pressure_Pa_a);
std::string GetGasFlowModelString(TGasFlowTemperaturePressureModel model);

// Standard gas flow (SCMH at the model's reference condition) to and from mass
// flow, for a gas of the given density at the given gauge pressure and temperature.
double SCMH_To_kgsec(TGasFlowTemperaturePressureModel model, double value_SCMH, double Density_kg_m3,
                     double Pressure_bar_g, double Temperature_K, double Atmosphere_bar_a);
double kgsec_To_SCMH(TGasFlowTemperaturePressureModel model, double value_kgs, double Density_kg_m3,
                     double Pressure_bar_g, double Temperature_K, double Atmosphere_bar_a);

// Between any two volume-flow, mass-flow and standard gas-flow units, through kg/s.
double ConvertFlowUnit(TUnit sourceUnit, TUnit targetUnit, double value, double Density_kg_m3, double Pressure_bar_g,
                       double Temperature_K, double Atmosphere_bar_a, TGasFlowTemperaturePressureModel gasModel);
std::string ConvertFlowUnitToStr(TUnit sourceUnit, TUnit targetUnit, int decimals, double value, double Density_kg_m3,
                                 double Pressure_bar_g, double Temperature_K, double Atmosphere_bar_a,
                                 TGasFlowTemperaturePressureModel gasModel);

// A standard gas flow entered by a person is held beside the mass flow it
// stands for. The mass flow a held standard flow stands for: the mass flow
// held beside it where the standard flow is the one that mass flow gives
// under these conditions (a standard flow re-expressed from its mass flow,
// as a change of standard conditions makes it), else the standard flow
// converted (ConvertFlowUnit, raising as it does). So a change of standard
// conditions keeps the mass flow to the bit.
double StandardFlowMass_kgs(double Flow_SCMH, double HeldMass_kgs, double Density_kg_m3, double Pressure_bar_g,
                            double Temperature_K, double Atmosphere_bar_a, TGasFlowTemperaturePressureModel gasModel);
// The mass and volume flows held beside a standard gas flow brought into
// step with it, the mass flow as StandardFlowMass_kgs gives it: both written,
// or neither when a conversion raises (as ConvertFlowUnit does).
void SetStandardFlowTwins(double Flow_SCMH, double& Mass_kgs, double& Volume_m3s, double Density_kg_m3,
                          double Pressure_bar_g, double Temperature_K, double Atmosphere_bar_a,
                          TGasFlowTemperaturePressureModel gasModel);
// A mass flow as a standard gas flow under these conditions, to be held
// beside it: of the standard flows next to the converted one that give back
// the mass flow to the bit, the one written with the fewest digits, so that a
// flow typed as 100 SCMH is 100 again when its standard conditions come back.
// Raises as ConvertFlowUnit does.
double StandardFlowOfMass_SCMH(double Mass_kgs, double Density_kg_m3, double Pressure_bar_g, double Temperature_K,
                               double Atmosphere_bar_a, TGasFlowTemperaturePressureModel gasModel);

// Pressures through bar gauge. Gauge: units 44 to 58; gauge and absolute:
// 44 to 54 and 59 to 70; any: 44 to 74.
double ConvertGaugePressureUnit(TUnit sourceUnit, TUnit targetUnit, double value, double Density_kg_m3);
std::string ConvertGaugePressureUnitToStr(TUnit sourceUnit, TUnit targetUnit, int decimals, double value,
                                          double Density_kg_m3);
double ConvertGaugeAbsolutePressureUnit(TUnit sourceUnit, TUnit targetUnit, double value, double Atmosphere_bar_a);
std::string ConvertGaugeAbsolutePressureUnitToStr(TUnit sourceUnit, TUnit targetUnit, int decimals, double value,
                                                  double Atmosphere_bar_a);
double ConvertAnyPressureUnit(TUnit sourceUnit, TUnit targetUnit, double value, double Atmosphere_bar_a,
                              double Density_kg_m3);
double ConvertPressureUnit(TUnit sourceUnit, TUnit targetUnit, double value, double Atmosphere_bar_a,
                           double Density_kg_m3);

// The absolute unit of the same scale as a gauge unit 44 to 54 or absolute unit 60 to 70.
TUnit associatedAbsolutePressureUnit(TUnit unit);
// The absolute unit in which a pressure shown in `unit` is shown absolute,
// for every pressure unit: a fluid head gives its absolute fluid-head twin,
// atm is absolute already, every other unit its associatedAbsolutePressureUnit.
TUnit AbsolutePressureTwin(TUnit unit);
// unt_m_hd_fluid for a metric pressure unit, unt_ft_hd_fluid for an imperial one.
TUnit associatedFluidHeadUnitUnit(TUnit unit);

}  // namespace corvane
