// Velocities at the two ends of a solved pipe. A gas expands as its pressure
// falls along the pipe, so the same mass flow leaves faster than it entered;
// a liquid keeps one velocity.

#include <numbers>

#include "engineering/gas_flow.h"
#include "network/network.h"

namespace corvane {
namespace {

// The atmosphere of a fluid's reference state in the fluid tables.
constexpr double kVelocityReferenceAtmosphere_bar_a = 1.01325;

}  // namespace

void TNetwork::GetGasFlowEntryAndExitVelocity_ms(int ThePipeId, double& EntryVelocity_ms, double& ExitVelocity_ms,
                                                 double& ExitFlowActual_m3_sec) const {
  const TPipe& pipe = GetPipe(ThePipeId);
  const TFluid& fluid = ZoneFluid(pipe.FluidZoneIndex);
  const long double diameter = pipe.InnerDiameter_m;
  const long double area = std::numbers::pi_v<long double> * diameter * diameter / 4;
  const auto velocity = [area](long double flow_m3s) -> double {
    return area > 0 ? static_cast<double>(flow_m3s / area) : 0.0;
  };
  const long double flow_m3s = pipe.FlowUncompressed_m3s;

  int from = 0;
  int to = 0;
  GetFromAndToNodeIds(ThePipeId, from, to);
  // Continuity at one density: a liquid, or a gas without end pressures to
  // expand between (a pipe with no link).
  if (!fluid.FluidIsGas || from <= 0 || to <= 0) {
    EntryVelocity_ms = velocity(flow_m3s);
    ExitVelocity_ms = EntryVelocity_ms;
    ExitFlowActual_m3_sec = pipe.FlowUncompressed_m3s;
    return;
  }

  // Isothermal gas: the reference density scaled to each end's pressure and
  // divided by that end's compressibility factor.
  const auto densityAt = [&](double pressure_bar_g) {
    const double atmosphere = ConfigOptions.Atmosphere_bar_a;
    const double z =
        CalcZCompressibilityFactor(ConfigOptions.ZCompressibilityModel, pressure_bar_g, atmosphere, fluid.degrees_K,
                                   fluid.density_kgs_m3, fluid.pressure_bar_g, kVelocityReferenceAtmosphere_bar_a,
                                   fluid.degrees_K, ConfigOptions.ZCompressibilityFactor);
    return CalcGasDensityAtPressure(fluid.density_kgs_m3, fluid.pressure_bar_g, kVelocityReferenceAtmosphere_bar_a,
                                    fluid.degrees_K, z, pressure_bar_g, atmosphere);
  };
  const long double massFlow_kgs = flow_m3s * fluid.density_kgs_m3;
  // The actual volume flow at a density; a gas whose reference state gives no
  // density keeps the flow at the zone's density.
  const auto actualFlow = [&](long double density) { return density > 0 ? massFlow_kgs / density : flow_m3s; };
  const long double entryFlow_m3s = actualFlow(densityAt(GetNode(from).Pressure_Bar_g));
  const long double exitFlow_m3s = actualFlow(densityAt(GetNode(to).Pressure_Bar_g));
  EntryVelocity_ms = velocity(entryFlow_m3s);
  ExitVelocity_ms = velocity(exitFlow_m3s);
  ExitFlowActual_m3_sec = static_cast<double>(exitFlow_m3s);
}

}  // namespace corvane
