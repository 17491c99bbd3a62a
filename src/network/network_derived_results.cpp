// What a solved pipe's pump and control valve work at, derived from the
// pipe's losses, its pump head and the pressure of its from-node: the pump's
// suction and discharge heads, the NPSH available and the flow coefficients
// a valve would need to take its calculated loss at the calculated flow.

#include <cmath>
#include <exception>

#include "engineering/units.h"
#include "network/network.h"

namespace corvane {
namespace {

// Water for the specific gravity of the flow coefficients.
constexpr double kCoefficientWaterDensity_kg_m3 = 998.0;
// The result of a flow coefficient that cannot be worked out.
constexpr double kCoefficientFailed = 999999.9999;

// Q * sqrt(SG / dP) with Q in `FlowUnit` and dP in `PressureUnit`: Cv with US
// gallons per minute and psi, Kv with m³/hour and bar.
double FlowCoefficient(const TFluid& fluid, const TPipe& pipe, TUnit FlowUnit, TUnit PressureUnit) {
  try {
    const double sg = fluid.density_kgs_m3 / kCoefficientWaterDensity_kg_m3;
    const double flow = ConvertFlowUnit(unt_m3_sec, FlowUnit, pipe.FlowUncompressed_m3s, fluid.density_kgs_m3, 0.0,
                                        288.15, 1.01325, std_15degC_101325Pa);
    const double dP =
        ConvertPressureUnit(unt_m_hd_fluid, PressureUnit, pipe.FlowControlLoss_mHd_Fluid, 0.0, fluid.density_kgs_m3);
    if (dP == 0) return 0;
    const double ratio = sg / dP;
    if (!(ratio >= 0) || !std::isfinite(ratio)) return kCoefficientFailed;
    const double result = flow * std::sqrt(ratio);
    return std::isfinite(result) ? result : kCoefficientFailed;
  } catch (const std::exception&) {
    return kCoefficientFailed;
  }
}

}  // namespace

double TNetwork::GetPumpSuctionPressure_mFluid(int ThePipeId) const {
  const TPipe& pipe = GetPipe(ThePipeId);
  if (pipe.PumpCount <= 0) return 0;
  int from = 0;
  int to = 0;
  GetFromAndToNodeIds(ThePipeId, from, to);
  const TNode& node = GetNode(from);
  const double head_from =
      ConvertPressureUnit(unt_Bar_G, unt_m_hd_fluid, node.Pressure_Bar_g, ConfigOptions.Atmosphere_bar_a,
                          ZoneFluid(pipe.FluidZoneIndex).density_kgs_m3);
  // A pipe of no length has no friction before its pump.
  const double friction_share =
      pipe.Length_m != 0 ? pipe.PumpDistanceFromStartOfPipe_m / pipe.Length_m * pipe.PipeFrictionLoss_mHd_Fluid : 0.0;
  return head_from - friction_share + (node.Elevation_m - pipe.PumpElevation_m) - pipe.EntryFittingsLoss_mHd_Fluid;
}

double TNetwork::GetPumpDischargePressure_mFluid(int ThePipeId) const {
  return GetPumpSuctionPressure_mFluid(ThePipeId) + GetPipe(ThePipeId).Pump_mHd_Fluid;
}

double TNetwork::GetPumpNPSHa_mFluid(int ThePipeId) const {
  const TPipe& pipe = GetPipe(ThePipeId);
  if (pipe.PumpCount <= 0) return 0;
  const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
  const double atmosphere = ConfigOptions.Atmosphere_bar_a;
  const double suction_a = ConvertPressureUnit(
      unt_m_hd_fluid, unt_m_hd_fluid_A, GetPumpSuctionPressure_mFluid(ThePipeId), atmosphere, fluid.density_kgs_m3);
  const double vapour_a =
      ConvertPressureUnit(unt_Bar_A, unt_m_hd_fluid_A, fluid.vapourPressure_bar_a, atmosphere, fluid.density_kgs_m3);
  return suction_a - vapour_a;
}

double TNetwork::CalculatedCvForControlValve(const TPipe& ThePipe) const {
  return FlowCoefficient(ZoneFluid(ThePipe.FluidZoneIndex), ThePipe, unt_gpm_USA, unt_Psi_G);
}

double TNetwork::CalculatedKvForControlValve(const TPipe& ThePipe) const {
  return FlowCoefficient(ZoneFluid(ThePipe.FluidZoneIndex), ThePipe, unt_m3_hour, unt_Bar_G);
}

}  // namespace corvane
