#pragma once

// Incompressible flow in a pipe: velocity, Reynolds number, Darcy friction
// factor, head losses and their derivatives, hydraulic power, loss coefficients
// from flow coefficients, and the weight of a pipe wall.
//
// Units: lengths, diameters and roughness in m; velocity in m/s; volume flow in
// m³/s; mass flow in kg/s; density in kg/m³; dynamic viscosity in cP; head in m
// of the flowing fluid; pressure differences in bar; power in kW or HP. A flow's
// sign is its direction along the pipe.
//
// None of these routines raises or reports: a bad argument (a diameter, density
// or viscosity not above 0, a zero flow or velocity) gives the routine's guard
// value, 0 unless said otherwise, and no result is ever NaN or infinite, except
// that a K loss and a K from a flow coefficient that overflow are given as
// they are, never as no loss: the checks before a solve refuse the
// values that give them, and a solve that meets one ends not solved.
//
// `CompressedFlowFactor` is the fluid's compressedFlowFactor: velocities are
// multiplied by it, the Reynolds number and the flow from a velocity divided by it.

#include <string>

namespace corvane {

inline constexpr double kGravity_ms2 = 9.80665;
inline constexpr double kTwoGravity_ms2 = 19.6133;

// Flow / (π D² / 4) × CompressedFlowFactor.
// The bore's cross-section, π D² / 4, as it is: no guard value.
double Area_m2(double Diameter_m);
double CalcVelocity_ms(double Flow_m3s, double Diameter_m, double CompressedFlowFactor);
// Velocity × (π D² / 4) / CompressedFlowFactor.
double CalcFlowFromVelocity_m3s(double Velocity_ms, double Diameter_m, double CompressedFlowFactor);
// |V D ρ / μ / CompressedFlowFactor|, μ in cP; never negative.
double CalcReynoldsNumber(double Velocity_ms, double Diameter_m, double Viscosity_cP, double Density_kg_m3,
                          double CompressedFlowFactor);

// Darcy friction factor: 64/Re up to Re 2300, the linear band (Re - 1500)/30000
// below 3500, the Haaland form from 3500 on.
double CalcFrictionFactorExplicit(double Re, double Diameter_m, double Roughness_m);
// Darcy friction factor: 64/Re up to Re 2300, the linear band up to and
// including 3500, the Colebrook-White equation above it.
double CalcFrictionFactor(double Re, double Diameter_m, double Roughness_m);
// The terms of the friction factor that depend on the pipe alone, for a pipe
// whose friction factor is wanted at many flows.
struct TPipeFrictionTerms {
  double RelativeRoughness = 0;     // e/D; 0 for no bore
  double HaalandRoughnessTerm = 0;  // (e/D / 3.7)^1.11, with 1e-7 for e/D/3.7 not above 0
};
TPipeFrictionTerms PipeFrictionTerms(double Diameter_m, double Roughness_m);
// CalcFrictionFactor from the pipe's terms: the same value.
double CalcFrictionFactor(double Re, const TPipeFrictionTerms& Terms);
// The step of CalcFrictionFactor at the top of the critical band, Re 3500
// (the band's last Reynolds number): the band's factor there and the
// Colebrook-White factor just above it. Where the second is the larger, the
// friction loss steps up with the flow there, and no flow gives a loss
// between the two sides of the step.
inline constexpr double kCriticalBandTopReynolds = 3500.0;
struct TCriticalBandTopStep {
  double Band = 0;
  double Turbulent = 0;
  bool Rises() const { return Turbulent > Band; }
};
TCriticalBandTopStep CriticalBandTopStep(double Diameter_m, double Roughness_m);
// "Laminar", "Critical" or "Turbulent".
std::string GetFlowRegimeString(double Re);

// Darcy-Weisbach head loss f (L/D) V²/2g, with the sign of V.
double CalcFrictionLoss_mHd_Fluid(double FrictionFactor, double Length_m, double Diameter_m, double Velocity_ms);
// K V²/2g, with the sign of V; not a number where it overflows.
double CalcKLoss_mHd_Fluid(double K, double Velocity_ms);
// d(Darcy loss in bar)/d(mass flow) with f held fixed: 16 f L |Q| / (D⁵ π² ρ 1e5).
double CalcFrictionLoss_Bar_DifferentialQkgs(double Flow_kgs, double Length_m, double Diameter_m, double FrictionFactor,
                                             double Density_kg_m3);
// The same with D⁵ given as std::pow(Diameter_m, 5.0), for a pipe whose slope
// is wanted at many flows.
double CalcFrictionLoss_Bar_DifferentialQkgs(double Flow_kgs, double Length_m, double Diameter_m, double DiameterPow5,
                                             double FrictionFactor, double Density_kg_m3);
// d(ln f)/d(ln Re) of CalcFrictionFactor at Re, f being its value there: -1
// laminar, Re / (Re - 1500) in the critical band, and above it that of the
// Colebrook-White equation by implicit differentiation, -2b / (1 + b) with
// b = 18.7 / (ln 10 Re (9.35 / (Re √f) + e/D)). 0 for Re or f not above 0.
double CalcFrictionFactorReynoldsElasticity(double Re, double FrictionFactor, double RelativeRoughness);
// d(Darcy loss in bar)/d(mass flow) with the friction factor following the
// flow as CalcFrictionFactor gives it, at Reynolds number Re and friction
// factor f of the flow: up to Re 2300 (Q = 0 included) the laminar slope
// 32 μ L / (ρ D² A 1e5); above it the slope at f fixed times
// 1 + CalcFrictionFactorReynoldsElasticity / 2. Never negative.
double CalcFrictionLoss_Bar_FlowDifferentialQkgs(double Flow_kgs, double Length_m, double Diameter_m,
                                                 double DiameterPow5, double Viscosity_cP, double Density_kg_m3,
                                                 double Re, double FrictionFactor, double RelativeRoughness);
// Writes the Darcy loss of a pipe in bar as Coeff × |Q|^Exponent, Q in kg/s,
// fitted to the friction factors at 0.8 Q and 1.2 Q.
void CalcPipeLossCoeffAndExponent_Bar(double& Coeff, double& Exponent, double Length_m, double Flow_kgs,
                                      double Diameter_m, double Roughness_m, double Viscosity_cP, double Density_kg_m3,
                                      double CompressedFlowFactor);
// The same from the pipe's friction terms.
void CalcPipeLossCoeffAndExponent_Bar(double& Coeff, double& Exponent, double Length_m, double Flow_kgs,
                                      double Diameter_m, const TPipeFrictionTerms& Terms, double Viscosity_cP,
                                      double Density_kg_m3, double CompressedFlowFactor);
// The c of a K-factor loss c Q² in m of fluid, Q in m³/s: K / (A² 2g).
double CalcKLossQuadraticCoeff(double K, double Diameter_m);
// d(loss in bar)/d(mass flow) of the loss c (Q/ρ)² m of fluid; keeps the sign of Q.
double CalcQuadraticLoss_Bar_DifferentialQkgs(double Flow_kgs, double Coeff, double Density_kg_m3);

// Q ρ g H / 1000, kW, with sign.
double CalcHydraulicPowerSigned_kW(double Flow_m3s, double Density_kg_m3, double Head_mHd_Fluid);
// Its magnitude, kW.
double CalcHydraulicPower_kW(double Flow_m3s, double Density_kg_m3, double Head_mHd_Fluid);
// Its magnitude, HP.
double CalcHydraulicPower_HP(double Flow_m3s, double Density_kg_m3, double Head_mHd_Fluid);

// Loss coefficient K of a flow coefficient Kv (m³/h of water at 1 bar) in a
// pipe of the given bore, for water of 998 kg/m³; infinite where a flow
// coefficient too small for the bore makes it overflow. Pass Cv as
// Cv × 0.86497767.
double CalcKFromKv(double Kv, double Diameter_m);
// The same for a sprinkler K factor in US gpm at 1 psi.
double CalcKFromSprinklerKimperial(double SprinklerKimperial, double Diameter_m);
// The same for a sprinkler K factor in l/min at 1 bar.
double CalcKFromSprinklerKmetric(double SprinklerKmetric, double Diameter_m);

// Weight of a pipe wall, kg/m, from its material density in lb/in³.
double CalcPipeWeightPerLength(double InnerDiameter_m, double OuterDiameter_m, double MaterialDensity_lb_in3);
// Material density, lb/in³, from the weight of a pipe wall; 0 when the wall has no area.
double CalcMaterialDensityFromWeightPerLength(double InnerDiameter_m, double OuterDiameter_m,
                                              double WeightPerLength_kg_m);

}  // namespace corvane
