/*
 * Checks the inputs, then scales the reference air density by the specific gravity and has
 * CalcGasDensity convert it to the requested state.
 */
#include "settings/core/specific_gravity.h"

#include <cmath>

#include "engineering/gas_flow.h"

namespace corvane {

namespace {
constexpr double kGravityStandardAtmosphere_bar_a = 1.01325;
constexpr double kReferenceTemperature_K = 293.15;
}  // namespace

bool CalcSpecificGravityDensity(double SpecificGravity, double Temperature_K, double Pressure_bar_g,
                                double& Density_kgs_m3) {
  Density_kgs_m3 = 0.0;
  // Written as negated comparisons so that NaN is refused too.
  if (!(SpecificGravity > 0.0) || !(Temperature_K > 0.0) ||
      !(Pressure_bar_g + kGravityStandardAtmosphere_bar_a > 0.0)) {
    return false;
  }
  // Gravity 1 at 293.15 K and 1.01325 bar g doubles the absolute pressure, giving 2.41.
  const double density =
      CalcGasDensity(SpecificGravity * kDryAirDensityAt20degC_kg_m3, 0.0, kGravityStandardAtmosphere_bar_a,
                     kReferenceTemperature_K, kGravityStandardAtmosphere_bar_a, Pressure_bar_g, Temperature_K);
  if (!(density > 0.0) || !std::isfinite(density)) return false;
  Density_kgs_m3 = density;
  return true;
}

}  // namespace corvane
