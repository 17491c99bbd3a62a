#pragma once

// Isothermal gas flow in a pipe: gas properties at a pressure and temperature,
// the compressibility factor, the mass flow by each of the seven gas-flow
// equations, the pressure drop for a given mass flow, K-factor losses in a gas
// and a few related quantities.
//
// Pressures are gauge pressures in bar together with an atmospheric pressure in
// bar absolute. A gas is described by its reference state: FluidDensity_kg_m3 at
// FluidPressure_bar_g over FluidAtmosphere_bar_a and FluidTemperature_K. The
// standard (base) conditions of the gas-flow equations are StdTemperature_K and
// StdPressure_Pa_a (absolute, Pa). A mass flow in kg/s is positive from the
// pipe's start to its end.
//
// No routine here raises or reports: a bad argument gives the routine's guard
// value, and no result is ever NaN or infinite.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engineering/constants.h"

namespace corvane {

inline constexpr double kUniversalGasConstant_J_kmolK = 8314.4621;

// Gas properties.
double CalcGasMolecularWeight(double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                              double FluidTemperature_K);
double CalcGasSpecificConstant(double MolecularWeight);
// Ideal-gas density at a pressure and temperature (Z not applied).
double CalcGasDensity(double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                      double FluidTemperature_K, double Atmosphere_bar_a, double Pressure_bar_g, double Temperature_K);
// The reference density scaled isothermally to a pressure, divided by Z.
double CalcGasDensityAtPressure(double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                double Temperature_K, double Z, double Pressure_bar_g, double Atmosphere_bar_a);
// Density at 288.15 K and 1.01325 bar a over 1.225 kg/m³ (air).
double CalcGasSpecificGravity(double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                              double FluidTemperature_K);
// 2/3 (P1 + P2 - P1 P2 / (P1 + P2)) on absolute pressures, returned as gauge.
double CalcGasMeanPressure(double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a);

// Compressibility.
double CalcZCNGA(double Pressure_bar_g, double Atmosphere_bar_a, double Temperature_K, double SpecificGravity);
double CalcZCNGAForFluid(double Pressure_bar_g, double Atmosphere_bar_a, double Temperature_K,
                         double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                         double FluidTemperature_K);
double CalcZCompressibilityFactor(TZCompressibilityModel ZModel, double Pressure_bar_g, double Atmosphere_bar_a,
                                  double Temperature_K, double FluidDensity_kg_m3, double FluidPressure_bar_g,
                                  double FluidAtmosphere_bar_a, double FluidTemperature_K, double CustomZ);

// Other quantities.
double CalcSonicVelocity(double SpecificHeatRatio, double Pressure_bar_g, double Density_kg_m3,
                         double Atmosphere_bar_a);
double CalcCriticalPressureRatio(double SpecificHeatRatio);
double CalcPressureForGasVelocityLimit(double MaxVelocity_ms, double Velocity_ms, double FluidDensity_kg_m3,
                                       double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                       double FluidTemperature_K);
double CalcElevationPressureChange_Bar(TMethodOfSolution MethodOfSolution, double StartElevation_m,
                                       double EndElevation_m, double StartPressure_bar_g, double EndPressure_bar_g,
                                       double Atmosphere_bar_a, double FluidDensity_kg_m3, double FluidPressure_bar_g,
                                       double FluidAtmosphere_bar_a, double Temperature_K, double Z);

// Ordering of the end pressures: the higher absolute pressure first.
void OrderAbsolutePressures_Pa(double& P1_Pa, double& P2_Pa, bool& Reversed, double StartPressure_bar_g,
                               double EndPressure_bar_g, double Atmosphere_bar_a);
void OrderGaugePressures(double& Pressure1_bar_g, double& Pressure2_bar_g, bool& Swapped, double Atmosphere_bar_a);

// The complete isothermal flow of one pipe with everything that does not
// depend on its end pressures worked out once: the same value as
// CalcGasFlowCompleteIsothermal_kgs with the same arguments, to the last bit,
// for a caller that evaluates the same pipe many times.
struct TCompleteIsothermalPipe {
  TCompleteIsothermalPipe() = default;
  TCompleteIsothermalPipe(double Length_m, double Diameter_m, double FrictionFactor, double FluidDensity_kg_m3,
                          double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double Z);
  // kg/s, as CalcGasFlowCompleteIsothermal_kgs.
  double Flow_kgs(double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a) const;

 private:
  bool hasBore_ = false;
  double areaSquared_ = 0;   // (pi D^2 / 4)^2
  double frictionTerm_ = 0;  // f L / D
  double density_ = 0;       // of the fluid at its reference state
  double referencePressure_bar_a_ = 0;
  double z_ = 1;

  friend class TCompleteIsothermalPipes;
};

// Many pipes' complete isothermal flows worked out together: pipe i's flow
// is Pipe(i).Flow_kgs(Start_bar_g[i], End_bar_g[i], Atmosphere_bar_a), the
// same bits. Each step runs over all pipes before the next (the divisions of
// one pipe, its logarithm and its root do not wait on another pipe's), and a
// pipe whose pressures or terms leave the plain case takes Flow_kgs itself.
class TCompleteIsothermalPipes {
 public:
  void Clear();
  void Add(const TCompleteIsothermalPipe& Pipe);
  std::size_t Size() const { return pipes_.size(); }
  const TCompleteIsothermalPipe& Pipe(std::size_t Index) const { return pipes_[Index]; }
  void Flows_kgs(const double* Start_bar_g, const double* End_bar_g, double Atmosphere_bar_a, double* Flow_kgs);
  // Four pipes at a time where the processor can (else two); the same bits.
  bool InFours = true;

 private:
  std::vector<TCompleteIsothermalPipe> pipes_;
  // The terms of the pipes, one array each, filled up to a multiple of four
  // pipes with copies of the last.
  std::vector<double> areaSquared_;
  std::vector<double> frictionTerm_;
  std::vector<double> density_;
  std::vector<double> referencePressure_bar_a_;
  std::vector<double> z_;
  std::vector<std::int64_t> plain_;  // all bits where a bore, a reference pressure above 0 and Z above 0
  bool allZOne_ = true;
  // Per pipe between the steps, filled up alike.
  std::vector<double> start_bar_g_;
  std::vector<double> end_bar_g_;
  std::vector<double> higher_Pa_;
  std::vector<double> lower_Pa_;
  std::vector<double> u1_;
  std::vector<double> ratio_;  // then its logarithm
  std::vector<std::int64_t> reversed_;
  std::vector<std::int64_t> plainNow_;
  std::vector<double> flow_kgs_;
};

// The seven gas-flow equations, kg/s, negative when the end pressure is the higher.
double CalcGasFlowCompleteIsothermal_kgs(double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a,
                                         double Length_m, double Diameter_m, double FrictionFactor,
                                         double FluidDensity_kg_m3, double FluidPressure_bar_g,
                                         double FluidAtmosphere_bar_a, double FluidTemperature_K, double Z);
// The end pressure, bar g, at which the complete isothermal equation gives
// its greatest flow from a start pressure: below it the flow falls as the
// end pressure falls, so no end pressure lets a greater flow through (the
// flow chokes). Its ratio x to the start pressure, both absolute, solves
// 1/x² - 1 + 2 ln x = f L / D, whatever the gas and its Z. The start pressure
// itself where f L / D is not above 0 or the start is not above absolute
// zero (the flow then has no greatest value below it).
double CalcGasFlowCompleteIsothermalChokePressure_bar_g(double StartPressure_bar_g, double Atmosphere_bar_a,
                                                        double Length_m, double Diameter_m, double FrictionFactor);
double CalcGasFlowGeneral_kgs(double StdTemperature_K, double StdPressure_Pa_a, double StartPressure_bar_g,
                              double EndPressure_bar_g, double Atmosphere_bar_a, double Length_m, double Diameter_m,
                              double FrictionFactor, double FluidDensity_kg_m3, double FluidPressure_bar_g,
                              double FluidAtmosphere_bar_a, double FluidTemperature_K, double Z);
double CalcGasFlowWeymouth_kgs(double StdTemperature_K, double StdPressure_Pa_a, double PipelineEfficiencyE,
                               double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a,
                               double Length_m, double Diameter_m, double FluidDensity_kg_m3,
                               double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double FluidTemperature_K,
                               double Z);
double CalcGasFlowPanhandleA_kgs(double StdTemperature_K, double StdPressure_Pa_a, double PipelineEfficiencyE,
                                 double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a,
                                 double Length_m, double Diameter_m, double FluidDensity_kg_m3,
                                 double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double FluidTemperature_K,
                                 double Z);
double CalcGasFlowPanhandleB_kgs(double StdTemperature_K, double StdPressure_Pa_a, double PipelineEfficiencyE,
                                 double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a,
                                 double Length_m, double Diameter_m, double FluidDensity_kg_m3,
                                 double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double FluidTemperature_K,
                                 double Z);
double CalcGasFlowAGA_kgs(double StdTemperature_K, double StdPressure_Pa_a, double PipelineEfficiencyE,
                          double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a,
                          double Length_m, double Diameter_m, double Roughness_m, double FluidDensity_kg_m3,
                          double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double FluidTemperature_K,
                          double Viscosity_cP, double Z);
double CalcGasFlowAGAForTransmissionFactor_kgs(double StdTemperature_K, double StdPressure_Pa_a,
                                               double TransmissionFactorF, double StartPressure_bar_g,
                                               double EndPressure_bar_g, double Atmosphere_bar_a, double Length_m,
                                               double Diameter_m, double Roughness_m, double FluidDensity_kg_m3,
                                               double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                               double FluidTemperature_K, double Viscosity_cP, double Z);
double CalcGasFlowIGT_kgs(double StdTemperature_K, double StdPressure_Pa_a, double PipelineEfficiencyE,
                          double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a,
                          double Length_m, double Diameter_m, double FluidDensity_kg_m3, double FluidPressure_bar_g,
                          double FluidAtmosphere_bar_a, double FluidTemperature_K, double Viscosity_cP);

// AGA transmission factors.
double CalcAGASmoothPipeTransmissionFactor(double Re);
double CalcAGAFullyTurbulentFactor(double Diameter_m, double Roughness_m);
double CalcAGAPartiallyTurbulentFactor(double Re, double PipelineEfficiencyE);
double CalcAGATransmissionFactor(double Diameter_m, double Roughness_m, double Re, double PipelineEfficiencyE);
double TransmissionFactorToFrictionFactor(double F);

// Mass flow through a pipe by method, kg/s, signed.
double CalcGasPipeMassFlow_kgs_ForZ(TMethodOfCalculationCompressible Method, double StdTemperature_K,
                                    double StdPressure_Pa_a, double PipelineEfficiencyE, double StartPressure_bar_g,
                                    double EndPressure_bar_g, double Atmosphere_bar_a, double Length_m,
                                    double Diameter_m, double Roughness_m, double FrictionFactor,
                                    double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                    double FluidTemperature_K, double Viscosity_cP, double Z);
double CalcGasPipeMassFlow_kgs(TMethodOfCalculationCompressible Method, TZCompressibilityModel ZModel,
                               double StdTemperature_K, double StdPressure_Pa_a, double PipelineEfficiencyE,
                               double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a,
                               double Length_m, double Diameter_m, double Roughness_m, double FrictionFactor,
                               double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                               double FluidTemperature_K, double Viscosity_cP, double CustomZ);

// Pressure drop of a pipe carrying Flow_kgs, bar, found by bisection on the
// flow equation; negative for a negative flow.
double CalcGasPipePressureDropFromStartForZ_Bar(TMethodOfCalculationCompressible Method, double StdTemperature_K,
                                                double StdPressure_Pa_a, double PipelineEfficiencyE,
                                                double StartPressure_bar_g, double Flow_kgs, double Atmosphere_bar_a,
                                                double Length_m, double Diameter_m, double Roughness_m,
                                                double FrictionFactor, double FluidDensity_kg_m3,
                                                double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                                double FluidTemperature_K, double Viscosity_cP, double Z);
double CalcGasPipePressureDropFromEndForZ_Bar(TMethodOfCalculationCompressible Method, double StdTemperature_K,
                                              double StdPressure_Pa_a, double PipelineEfficiencyE,
                                              double EndPressure_bar_g, double Flow_kgs, double Atmosphere_bar_a,
                                              double Length_m, double Diameter_m, double Roughness_m,
                                              double FrictionFactor, double FluidDensity_kg_m3,
                                              double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                              double FluidTemperature_K, double Viscosity_cP, double Z);
// Start pressure less end pressure of a pipe carrying Flow_kgs, bar, from
// the pressure known at its start or at its end, with the Z of the Z model.
// A negative flow runs from the end to the start: its drop is negative, the
// rise that the flow loses from where it enters the pipe.
double CalcGasPipePressureDropFromStart_Bar(TMethodOfCalculationCompressible Method, TZCompressibilityModel ZModel,
                                            double StdTemperature_K, double StdPressure_Pa_a,
                                            double PipelineEfficiencyE, double StartPressure_bar_g, double Flow_kgs,
                                            double Atmosphere_bar_a, double Length_m, double Diameter_m,
                                            double Roughness_m, double FrictionFactor, double FluidDensity_kg_m3,
                                            double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                            double FluidTemperature_K, double Viscosity_cP, double CustomZ);
double CalcGasPipePressureDropFromEnd_Bar(TMethodOfCalculationCompressible Method, TZCompressibilityModel ZModel,
                                          double StdTemperature_K, double StdPressure_Pa_a, double PipelineEfficiencyE,
                                          double EndPressure_bar_g, double Flow_kgs, double Atmosphere_bar_a,
                                          double Length_m, double Diameter_m, double Roughness_m, double FrictionFactor,
                                          double FluidDensity_kg_m3, double FluidPressure_bar_g,
                                          double FluidAtmosphere_bar_a, double FluidTemperature_K, double Viscosity_cP,
                                          double CustomZ);

// K-factor losses in a gas.
double CalcVelocityFromMassFlow_ms(double Flow_kgs, double Density_kg_m3, double Diameter_m,
                                   double CompressedFlowFactor);
// Loss in m of the fluid at its reference density; never negative for K of 0 or more.
double CalcGasKLoss_mHd_Fluid(double Flow_kgs, double Diameter_m, double K, double FluidDensity_kg_m3,
                              double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double Temperature_K, double Z,
                              double Pressure_bar_g, double Atmosphere_bar_a);
double CalcGasKLoss_Bar(double Flow_kgs, double Diameter_m, double K, double FluidDensity_kg_m3,
                        double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double Temperature_K, double Z,
                        double Pressure_bar_g, double Atmosphere_bar_a);
double CalcGasKLoss_Bar_DifferentialQkgs(double Flow_kgs, double Diameter_m, double K, double FluidDensity_kg_m3,
                                         double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double Temperature_K,
                                         double Z, double Pressure_bar_g, double Atmosphere_bar_a);

}  // namespace corvane
