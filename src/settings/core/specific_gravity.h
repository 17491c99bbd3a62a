#pragma once

namespace corvane {

// Density of dry air at 20 °C and 1 atmosphere, the reference of a gas's
// specific gravity.
inline constexpr double kDryAirDensityAt20degC_kg_m3 = 1.205;

// Ideal-gas density of a gas of the given specific gravity (relative to dry
// air at 20 °C and 1.01325 bar a) at a gauge pressure over 1.01325 bar a and a
// temperature: SG x 1.205 x (P + 1.01325) / 1.01325 x 293.15 / T. Returns
// false (density 0) for a temperature at or below absolute zero, a specific
// gravity that is not positive or a pressure at or below a vacuum.
bool CalcSpecificGravityDensity(double SpecificGravity, double Temperature_K, double Pressure_bar_g,
                                double& Density_kgs_m3);

}  // namespace corvane
