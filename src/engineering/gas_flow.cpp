/*
 * Computes steady gas flow through pipes and the pressure drop that goes with a flow, along with
 * the gas properties both need. A gas is described by one reference state (density, gauge
 * pressure, atmosphere, temperature), from which density, specific gravity and Z at other states
 * are derived. A flow calculation picks Z, then an equation by method, orders the end pressures so
 * that the higher comes first and puts the direction back as the sign of the result. Pressure
 * drops are found by bisection over those same flow equations, with Z refreshed from the mean
 * pressure when it depends on pressure. The complete isothermal equation exists as a plain
 * function, as an object with its pipe terms precomputed and as a batch over many pipes, and the
 * three must stay in step. Unusable input mostly ends in a fixed fallback value such as 0 rather
 * than an exception.
 */
#include "engineering/gas_flow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engineering/double_pairs.h"
#include "engineering/liquid_flow.h"
#include "engineering/numeric.h"
#include "engineering/units.h"

namespace corvane {

namespace {

// This density belongs to air at the temperature and pressure of the next two constants.
// CalcGasSpecificGravity brings the gas to that same state before dividing, so changing one of the
// three without the others would shift every specific gravity.
constexpr double kAirDensity_kg_m3 = 1.225;
constexpr double kAirTemperature_K = 288.15;
constexpr double kStandardAtmosphere_bar_a = 1.01325;
constexpr double kSecondsPerDay = 86400.0;

// Replaces infinity and NaN by the guard, so that a failed division or power does not spread into
// later arithmetic. Finite values pass through unchanged, negative ones included.
double OrGuard(double value, double guard = 0.0) { return IsFiniteValue(value) ? value : guard; }

// The final 0 is the fluid density argument, which matters for heads of fluid; neither unit here
// is one.
double GaugeBarToAbsolutePa(double Pressure_bar_g, double Atmosphere_bar_a) {
  return ConvertPressureUnit(unt_Bar_G, unt_Pa_A, Pressure_bar_g, Atmosphere_bar_a, 0.0);
}

double AbsolutePaToGaugeBar(double Pressure_Pa_a, double Atmosphere_bar_a) {
  return ConvertPressureUnit(unt_Pa_A, unt_Bar_G, Pressure_Pa_a, Atmosphere_bar_a, 0.0);
}

// What the six standard-volume equations share: the ordered end pressures in
// kPa, the pipe in km and mm, the gas's specific gravity, Tb/Pb, and the
// standard density that turns m³/day into kg/s.
struct TStandardFlowTerms {
  // StandardFlowTerms stores the higher pressure here and the lower in P2_kPa, whichever end each
  // came from.
  double P1_kPa = 0.0;
  double P2_kPa = 0.0;
  // True when the end pressure was the higher one; the flow then gets a minus sign.
  bool Reversed = false;
  double Length_km = 0.0;
  double Diameter_mm = 0.0;
  double G = 0.0;
  // Stays 0 when the standard pressure is not positive, which StandardEquationFlow_kgs takes as a
  // sign to return no flow.
  double TbOverPb = 0.0;
  double StdDensity_kg_m3 = 0.0;

  // The clamp at 0 matters because the difference is raised to a fractional power, where a
  // negative base would give NaN. Ends at 600 and 500 kPa give 360000 - 250000 = 110000.
  double PressureSquaresDifference() const { return std::max(P1_kPa * P1_kPa - P2_kPa * P2_kPa, 0.0); }
};

// Turns the SI arguments into the mixed units the published constants expect: kPa, km and mm. The
// constants in the TStandardEquation table are tied to these units, so a unit changed here needs
// new constants there.
TStandardFlowTerms StandardFlowTerms(double StdTemperature_K, double StdPressure_Pa_a, double StartPressure_bar_g,
                                     double EndPressure_bar_g, double Atmosphere_bar_a, double Length_m,
                                     double Diameter_m, double FluidDensity_kg_m3, double FluidPressure_bar_g,
                                     double FluidAtmosphere_bar_a, double FluidTemperature_K) {
  TStandardFlowTerms t;
  double p1 = 0.0;
  double p2 = 0.0;
  OrderAbsolutePressures_Pa(p1, p2, t.Reversed, StartPressure_bar_g, EndPressure_bar_g, Atmosphere_bar_a);
  t.P1_kPa = p1 / 1000.0;
  t.P2_kPa = p2 / 1000.0;
  t.Length_km = ConvertUnit(unt_m, unt_km, Length_m);
  t.Diameter_mm = ConvertUnit(unt_m, unt_mm, Diameter_m);
  t.G = CalcGasSpecificGravity(FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K);
  const double pb_kPa = StdPressure_Pa_a / 1000.0;
  t.TbOverPb = pb_kPa > 0.0 ? StdTemperature_K / pb_kPa : 0.0;
  // CalcGasDensity takes a gauge pressure and adds the atmosphere back, so the absolute standard
  // pressure is first made gauge against the same Atmosphere_bar_a. The atmosphere cancels: 101325
  // Pa with an atmosphere of 1.01325 bar goes in as 0 bar g and is used as 1.01325 bar a.
  t.StdDensity_kg_m3 =
      CalcGasDensity(FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K,
                     Atmosphere_bar_a, AbsolutePaToGaugeBar(StdPressure_Pa_a, Atmosphere_bar_a), StdTemperature_K);
  return t;
}

// The shape of the six standard-volume equations:
//   Q [m³/day] = C s (Tb/Pb)^a [ (P1² - P2²) / (G^g Tf L X) ]^b D^d
// with s the efficiency E or transmission factor F (1 for the general
// equation) and X the factor that differs between them (Z, Z f, or
// (μ/100)^0.2). The result is the mass flow in kg/s, signed by the direction
// of flow.
struct TStandardEquation {
  // Holds for pressures in kPa, length in km, diameter in mm and temperature in K, with the flow
  // in m³/day.
  double C;
  double TbPbExponent;
  // Applies to G inside the bracket, so the bracket's exponent acts on it as well. For Panhandle A
  // the flow varies with G to the power -0.8539 x 0.5394, about -0.461.
  double GExponent;
  double BracketExponent;
  double DiameterExponent;
};

// Evaluates one row of the equation table. The scale multiplies the flow directly, whereas
// extraDenominator sits inside the bracket and acts through the bracket's exponent, so an
// efficiency and a Z are not interchangeable. The direction is dropped when the pressures are
// ordered and restored in the last line.
double StandardEquationFlow_kgs(const TStandardEquation& eq, double scale, double extraDenominator,
                                double StdTemperature_K, double StdPressure_Pa_a, double StartPressure_bar_g,
                                double EndPressure_bar_g, double Atmosphere_bar_a, double Length_m, double Diameter_m,
                                double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                double FluidTemperature_K) {
  const TStandardFlowTerms t = StandardFlowTerms(
      StdTemperature_K, StdPressure_Pa_a, StartPressure_bar_g, EndPressure_bar_g, Atmosphere_bar_a, Length_m,
      Diameter_m, FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K);
  // Written as a negated comparison so that NaN is turned away together with zero and negative
  // values. The other guards of this form work the same way.
  if (!(t.Diameter_mm > 0.0) || !(t.TbOverPb > 0.0)) return 0.0;
  // A pipe of zero length, a gas with specific gravity 0 or a Z of 0 makes this 0, and the next
  // line then returns no flow instead of dividing by it.
  const double denominator = std::pow(t.G, eq.GExponent) * FluidTemperature_K * t.Length_km * extraDenominator;
  if (!(denominator > 0.0) || !IsFiniteValue(denominator)) return 0.0;
  const double q_m3day = eq.C * scale * std::pow(t.TbOverPb, eq.TbPbExponent) *
                         std::pow(t.PressureSquaresDifference() / denominator, eq.BracketExponent) *
                         std::pow(t.Diameter_mm, eq.DiameterExponent);
  // From m³/day to m³/s and then to mass: 86400 m³/day of a gas with a standard density of 0.8
  // kg/m³ is 1 m³/s, or 0.8 kg/s.
  const double flow = OrGuard(q_m3day / kSecondsPerDay * t.StdDensity_kg_m3);
  return t.Reversed ? -flow : flow;
}

// Menon, Gas Pipeline Hydraulics (2005), SI forms, Q in m³/day.
constexpr TStandardEquation kGeneralEquation{1.1494e-3, 1.0, 1.0, 0.5, 2.5};
// The values follow the field order of TStandardEquation: the constant, then the exponents of
// Tb/Pb, G, the bracket and the diameter.
constexpr TStandardEquation kWeymouthEquation{3.7435e-3, 1.0, 1.0, 0.5, 2.667};
constexpr TStandardEquation kPanhandleAEquation{4.5965e-3, 1.0788, 0.8539, 0.5394, 2.6182};
constexpr TStandardEquation kPanhandleBEquation{1.002e-2, 1.02, 0.961, 0.51, 2.53};
// The constant is half that of the general equation with the same exponents. The two agree when F
// = 2 / sqrt(f), the relation that TransmissionFactorToFrictionFactor inverts, so these two
// constants have to change together.
constexpr TStandardEquation kAGAEquation{5.747e-4, 1.0, 1.0, 0.5, 2.5};
// The row for the equation whose extra factor is a power of the viscosity instead of Z. G ends up
// with the exponent -0.8 x 0.555 = -0.444.
constexpr TStandardEquation kIGTEquation{1.2822e-3, 1.0, 0.8, 0.555, 2.667};

}  // namespace

// Solves the ideal gas law for the molecular weight at the reference state, M = R ρ T / p, with no
// Z involved. Air at 1.225 kg/m³, 1.01325 bar a and 288.15 K comes out near 29 kg/kmol. A
// reference pressure at or below 0 bar a gives 0, which CalcGasDensity reads as no usable gas.
double CalcGasMolecularWeight(double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                              double FluidTemperature_K) {
  const double p_Pa = GaugeBarToAbsolutePa(FluidPressure_bar_g, FluidAtmosphere_bar_a);
  if (!(p_Pa > 0.0)) return 0.0;
  return OrGuard(kUniversalGasConstant_J_kmolK * FluidDensity_kg_m3 * FluidTemperature_K / p_Pa);
}

// The universal constant per kg of this gas instead of per kmol, in J/(kg K). A molecular weight
// of about 29 gives about 287. A weight that is not positive gives 0 rather than a division by
// zero.
double CalcGasSpecificConstant(double MolecularWeight) {
  if (!(MolecularWeight > 0.0)) return 0.0;
  return OrGuard(kUniversalGasConstant_J_kmolK / MolecularWeight);
}

// Carries the reference density to another pressure and temperature by the ideal gas law, by way
// of the molecular weight. The result equals the reference density times p / pRef times TRef / T.
// No Z enters; CalcGasDensityAtPressure is the variant that applies one, but it leaves the
// temperature alone.
double CalcGasDensity(double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                      double FluidTemperature_K, double Atmosphere_bar_a, double Pressure_bar_g, double Temperature_K) {
  const double pRef_bar_a = FluidPressure_bar_g + FluidAtmosphere_bar_a;
  const double p_bar_a = Pressure_bar_g + Atmosphere_bar_a;
  // A gas's reference state is always above 0 bar absolute; without one there is no density.
  if (!(pRef_bar_a > 0.0)) return 0.0;
  // At or below 0 bar a the density is taken as if the pressure were 0.1 bar a, so it stays above
  // 0 for callers that divide by it. A reference of 0.8 kg/m³ at 1.01325 bar a gives about 0.079.
  // The temperature is not applied on this path.
  if (!(p_bar_a > 0.0)) return OrGuard(FluidDensity_kg_m3 * 0.1 / pRef_bar_a);
  const double molecularWeight =
      CalcGasMolecularWeight(FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K);
  // A value of 0 marks a reference state that gave no molecular weight; the test two lines down
  // turns it into a density of 0.
  const double rs = molecularWeight > 0.0 ? kUniversalGasConstant_J_kmolK / molecularWeight : 0.0;
  const double p_Pa = GaugeBarToAbsolutePa(Pressure_bar_g, Atmosphere_bar_a);
  if (!(p_Pa > 0.0) || !(rs > 0.0) || !(Temperature_K > 0.0)) return 0.0;
  return OrGuard(p_Pa / (rs * Temperature_K));
}

double CalcGasDensityAtPressure(double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                double /*Temperature_K*/, double Z, double Pressure_bar_g, double Atmosphere_bar_a) {
  const double pRef_bar_a = FluidPressure_bar_g + FluidAtmosphere_bar_a;
  const double p_bar_a = Pressure_bar_g + Atmosphere_bar_a;
  if (!(pRef_bar_a > 0.0)) return 0.0;
  if (p_bar_a > 0.0 && Z > 0.0) return OrGuard(FluidDensity_kg_m3 * (p_bar_a / pRef_bar_a) / Z);
  // Reached when the pressure is not above 0 bar a and also when Z is not positive, even at a
  // usable pressure.
  return OrGuard(FluidDensity_kg_m3 * 0.1 / pRef_bar_a);
}

// The ratio of the gas's density to that of air, both at 288.15 K and 1.01325 bar a; the 0 bar g
// passed on is relative to that standard atmosphere, not to the site's. A density of exactly 0
// counts as air and gives 1. An unusable reference pressure gives 0, which in turn makes
// StandardEquationFlow_kgs return 0.
double CalcGasSpecificGravity(double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                              double FluidTemperature_K) {
  if (FluidDensity_kg_m3 == 0.0) return 1.0;
  return CalcGasDensity(FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K,
                        kStandardAtmosphere_bar_a, 0.0, kAirTemperature_K) /
         kAirDensity_kg_m3;
}

// The mean along a pipe whose squared pressure falls evenly with length, which lies above the
// arithmetic mean. For 6 and 3 bar a, the sum is 9, product over sum is 2, and 2/3 x (9 - 2) =
// 4.67 bar a against 4.5. The formula is symmetric, so callers need not order the ends first.
double CalcGasMeanPressure(double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a) {
  const double p1 = StartPressure_bar_g + Atmosphere_bar_a;
  const double p2 = EndPressure_bar_g + Atmosphere_bar_a;
  const double sum = p1 + p2;
  const double mean = sum > 0.0 ? 2.0 / 3.0 * (sum - p1 * p2 / sum) : 0.0;
  // Without a finite mean the result is 0 bar a, expressed as a gauge pressure.
  return OrGuard(mean - Atmosphere_bar_a, -Atmosphere_bar_a);
}

// California Natural Gas Association method for the compressibility of
// natural gas, applied above 100 psig.
double CalcZCNGA(double Pressure_bar_g, double Atmosphere_bar_a, double Temperature_K, double SpecificGravity) {
  // A unit conversion can throw EGeneralError; the handler turns that into ideal behaviour, so
  // that an odd pressure or temperature does not abort a flow calculation.
  try {
    const double p_psia = ConvertPressureUnit(unt_Bar_G, unt_Psi_A, Pressure_bar_g, Atmosphere_bar_a, 0.0);
    // The gauge pressure is taken again relative to the standard atmosphere rather than the
    // site's. The 100 psig limit and the correlation therefore refer to the same absolute pressure
    // at any altitude.
    const double p_psig = ConvertPressureUnit(unt_Psi_A, unt_Psi_G, p_psia, kStandardAtmosphere_bar_a, 0.0);
    // Rankine is reached through Fahrenheit: 288.15 K is 59 °F, hence 518.67 °R.
    const double t_R = ConvertUnit(unt_degrees_K, unt_degrees_F, Temperature_K) + 459.67;
    if (!(p_psig > 100.0)) return 1.0;
    if (!(Temperature_K > 0.0) || !(t_R > 0.0)) return 1.0;
    // At 500 psig, a specific gravity of 0.6 and 518.67 °R the added term is about 0.084, so x is
    // about 1.084 and Z about 0.923. Z falls with rising pressure and rises towards 1 with rising
    // temperature.
    const double x = 1.0 + p_psig * 344400.0 * std::pow(10.0, 1.785 * SpecificGravity) / std::pow(t_R, 3.825);
    if (x == 0.0) return 1.0;
    return OrGuard(1.0 / x, 1.0);
  } catch (const EGeneralError&) {
    return 1.0;
  }
}

// Derives the specific gravity from the reference state and leaves the rest to CalcZCNGA.
// Temperature_K is where Z is wanted, while FluidTemperature_K belongs to the reference density;
// they need not be equal.
double CalcZCNGAForFluid(double Pressure_bar_g, double Atmosphere_bar_a, double Temperature_K,
                         double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                         double FluidTemperature_K) {
  return CalcZCNGA(
      Pressure_bar_g, Atmosphere_bar_a, Temperature_K,
      CalcGasSpecificGravity(FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K));
}

// Of the three models, CNGA alone looks at the pressure and temperature. That is why callers
// refine Z with a mean pressure for that model and not for the others.
double CalcZCompressibilityFactor(TZCompressibilityModel ZModel, double Pressure_bar_g, double Atmosphere_bar_a,
                                  double Temperature_K, double FluidDensity_kg_m3, double FluidPressure_bar_g,
                                  double FluidAtmosphere_bar_a, double FluidTemperature_K, double CustomZ) {
  switch (ZModel) {
    case TZCompressibilityModel::CustomZModel:
      // Handed back without a range check. The functions that divide by Z test the result
      // themselves.
      return CustomZ;
    case TZCompressibilityModel::CNGAModel:
      return CalcZCNGAForFluid(Pressure_bar_g, Atmosphere_bar_a, Temperature_K, FluidDensity_kg_m3, FluidPressure_bar_g,
                               FluidAtmosphere_bar_a, FluidTemperature_K);
    case TZCompressibilityModel::IdealGasLawModel:
      break;
  }
  return 1.0;
}

// The ideal-gas speed of sound, sqrt(k p / ρ). The density has to be the one at the given
// pressure, not the reference density, since the two are divided. Air with k = 1.4, 101325 Pa and
// 1.225 kg/m³ gives about 340 m/s.
double CalcSonicVelocity(double SpecificHeatRatio, double Pressure_bar_g, double Density_kg_m3,
                         double Atmosphere_bar_a) {
  const double p_Pa = GaugeBarToAbsolutePa(Pressure_bar_g, Atmosphere_bar_a);
  if (!(p_Pa > 0.0) || !(Density_kg_m3 > 0.0)) return 0.0;
  const double square = SpecificHeatRatio * p_Pa / Density_kg_m3;
  if (!(square > 0.0)) return 0.0;
  return OrGuard(std::sqrt(square));
}

// The ratio of absolute downstream to upstream pressure at which an ideal nozzle flow becomes
// sonic. For k = 1.4 it is (2 / 2.4)^3.5, about 0.528. At k = 1 the exponent would divide by zero,
// so k at or below 1 gives the fixed value 0.5.
double CalcCriticalPressureRatio(double SpecificHeatRatio) {
  const double k = SpecificHeatRatio;
  if (!(k - 1.0 > 0.0)) return 0.5;
  return OrGuard(std::pow(2.0 / (k + 1.0), k / (k - 1.0)), 0.5);
}

// At a fixed mass flow the velocity varies inversely with the absolute pressure, so the pressure
// is scaled by velocity over limit. Velocity_ms is the velocity at the fluid pressure given. With
// 40 m/s at 4 bar g, a limit of 20 m/s and an atmosphere of 1 bar, the ratio is 0.5 and the answer
// 5 / 0.5 - 1 = 9 bar g. Density and temperature do not enter.
double CalcPressureForGasVelocityLimit(double MaxVelocity_ms, double Velocity_ms, double /*FluidDensity_kg_m3*/,
                                       double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                       double /*FluidTemperature_K*/) {
  // A resting gas is treated as moving at 0.001 m/s, which keeps the ratio finite.
  double ratio = Velocity_ms == 0.0 ? MaxVelocity_ms / 0.001 : MaxVelocity_ms / Velocity_ms;
  if (!IsFiniteValue(ratio)) ratio = 0.0;
  // The ratio is a divisor in the next line. A limit of 0 m/s thus asks for a very high pressure,
  // 100000 times the absolute fluid pressure, rather than an infinite one.
  if (ratio == 0.0) ratio = 1e-5;
  return OrGuard((FluidPressure_bar_g + FluidAtmosphere_bar_a) / ratio - FluidAtmosphere_bar_a, FluidPressure_bar_g);
}

// Treats the rise from start to end as a head of gas and converts it to bar.
// CompressibleNodeAdjust weighs the gas at the pipe's mean pressure and Z; the other solution
// methods use the reference density as it stands.
double CalcElevationPressureChange_Bar(TMethodOfSolution MethodOfSolution, double StartElevation_m,
                                       double EndElevation_m, double StartPressure_bar_g, double EndPressure_bar_g,
                                       double Atmosphere_bar_a, double FluidDensity_kg_m3, double FluidPressure_bar_g,
                                       double FluidAtmosphere_bar_a, double Temperature_K, double Z) {
  double density = FluidDensity_kg_m3;
  if (MethodOfSolution == TMethodOfSolution::CompressibleNodeAdjust) {
    density = CalcGasDensityAtPressure(FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a, Temperature_K, Z,
                                       CalcGasMeanPressure(StartPressure_bar_g, EndPressure_bar_g, Atmosphere_bar_a),
                                       Atmosphere_bar_a);
  }
  return OrGuard(
      ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, EndElevation_m - StartElevation_m, Atmosphere_bar_a, density));
}

// Puts the higher absolute pressure in P1_Pa and records whether that was the end. The flow
// functions can then work with P1 at or above P2 and apply the direction at the end. Equal
// pressures leave Reversed false.
void OrderAbsolutePressures_Pa(double& P1_Pa, double& P2_Pa, bool& Reversed, double StartPressure_bar_g,
                               double EndPressure_bar_g, double Atmosphere_bar_a) {
  Reversed = false;
  // A pressure at or below 0 bar a becomes 1e-4 Pa, small but above 0, because callers take the
  // logarithm of P1/P2. When both ends are that low they come out equal and the flow is 0.
  P1_Pa = StartPressure_bar_g + Atmosphere_bar_a > 0.0
              ? std::fabs(GaugeBarToAbsolutePa(StartPressure_bar_g, Atmosphere_bar_a))
              : 1e-4;
  P2_Pa = EndPressure_bar_g + Atmosphere_bar_a > 0.0
              ? std::fabs(GaugeBarToAbsolutePa(EndPressure_bar_g, Atmosphere_bar_a))
              : 1e-4;
  if (P2_Pa > P1_Pa) {
    std::swap(P1_Pa, P2_Pa);
    Reversed = true;
  }
}

// Exchanges the two gauge pressures in place if the second is higher. The floors of 0.001 and
// 0.0001 Pa serve the comparison and are not written back, so a pressure below vacuum keeps its
// value. If both are below vacuum, the first floor is the larger and the pair stays as it was. A
// second call on an ordered pair reports no swap.
void OrderGaugePressures(double& Pressure1_bar_g, double& Pressure2_bar_g, bool& Swapped, double Atmosphere_bar_a) {
  Swapped = false;
  const double p1 =
      Pressure1_bar_g + Atmosphere_bar_a > 0.0 ? GaugeBarToAbsolutePa(Pressure1_bar_g, Atmosphere_bar_a) : 0.001;
  const double p2 =
      Pressure2_bar_g + Atmosphere_bar_a > 0.0 ? GaugeBarToAbsolutePa(Pressure2_bar_g, Atmosphere_bar_a) : 0.0001;
  if (p2 > p1) {
    std::swap(Pressure1_bar_g, Pressure2_bar_g);
    Swapped = true;
  }
}

// Complete isothermal flow equation (Coulson & Richardson, vol. 1, ch. 6):
//   ṁ² = A² (P1² - P2²) / (P1 u1 (2 ln(P1/P2) + f L / D))
// with u1 the specific volume at the upstream (higher) pressure, so that
// exchanging the two ends exactly negates the flow.
double CalcGasFlowCompleteIsothermal_kgs(double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a,
                                         double Length_m, double Diameter_m, double FrictionFactor,
                                         double FluidDensity_kg_m3, double FluidPressure_bar_g,
                                         double FluidAtmosphere_bar_a, double FluidTemperature_K, double Z) {
  double p1 = 0.0;
  double p2 = 0.0;
  bool reversed = false;
  OrderAbsolutePressures_Pa(p1, p2, reversed, StartPressure_bar_g, EndPressure_bar_g, Atmosphere_bar_a);
  // Equal ends mean no flow, and the strict comparison also turns away NaN. From here on P1/P2 is
  // above 1, so its logarithm is positive.
  if (p1 == 0.0 || p2 == 0.0 || !(p2 < p1) || !(Diameter_m > 0.0)) return 0.0;

  // The specific volume belongs to the inlet of the actual flow, which is the drawn end when the
  // pressures were swapped. Using the drawn start instead would break the exact negation on
  // exchanging the ends.
  const double upstream_bar_g = reversed ? EndPressure_bar_g : StartPressure_bar_g;
  const double upstreamDensity =
      CalcGasDensityAtPressure(FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K, Z,
                               upstream_bar_g, Atmosphere_bar_a);
  // With no usable density the specific volume is taken as 1 m³/kg, which avoids dividing by zero.
  const double u1 = upstreamDensity == 0.0 ? 1.0 : 1.0 / upstreamDensity;
  const double area = std::numbers::pi * Diameter_m * Diameter_m / 4.0;
  const double numerator = area * area * (p1 * p1 - p2 * p2);
  // For D = 0.1 m, L = 100 m, f = 0.02, 2 to 1 bar a and a gas of 2 kg/m³ at the inlet, u1 is 0.5
  // and the bracket is 2 ln 2 + 20 = 21.39. The denominator is then about 2.139e6, the numerator
  // 1.851e6, and the flow sqrt(0.865), about 0.93 kg/s.
  const double denominator = p1 * u1 * (2.0 * std::log(p1 / p2) + FrictionFactor * Length_m / Diameter_m);
  if (!(denominator > 0.0)) return 0.0;
  const double square = numerator / denominator;
  if (!(square >= 0.0) || !IsFiniteValue(square)) return 0.0;
  const double flow = OrGuard(std::sqrt(square));
  return reversed ? -flow : flow;
}

// Finds the end pressure at which the complete isothermal equation gives its greatest flow from a
// fixed start. With x = P2/P1 and c = f L / D, the flow squared varies as (1 - x²) / (2 ln(1/x) +
// c). Setting its derivative to zero gives 1/x² - 1 = 2 ln(1/x) + c, which the loop solves. For c
// = 20, x is about 0.203, so a start at 2 bar a chokes near 0.41 bar a.
double CalcGasFlowCompleteIsothermalChokePressure_bar_g(double StartPressure_bar_g, double Atmosphere_bar_a,
                                                        double Length_m, double Diameter_m, double FrictionFactor) {
  const double start_bar_a = StartPressure_bar_g + Atmosphere_bar_a;
  const double c = FrictionFactor * Length_m / Diameter_m;
  // Without friction the equation has its root at x = 1, the start pressure itself, so that is
  // returned; it also serves for input that cannot be solved.
  if (!(start_bar_a > 0.0) || !(c > 0.0) || !IsFiniteValue(c)) return StartPressure_bar_g;
  // With y = ln(1/x): g(y) = e^(2y) - 1 - 2y - c rises and is convex for
  // y > 0, so Newton's steps from a y above the root fall to it without
  // passing it. At y = ln(1 + c) / 2 + 1, g is (e² - 1)(1 + c) - ln(1 + c) - 2
  // > 0.
  double y = std::log1p(c) / 2.0 + 1.0;
  for (int step = 0; step < 200; ++step) {
    const double e = std::exp(2.0 * y);
    // Using expm1 keeps the digits that e^(2y) - 1 would lose for a small y, as in a short pipe
    // with little friction.
    const double g = std::expm1(2.0 * y) - 2.0 * y - c;
    const double slope = 2.0 * (e - 1.0);
    if (!(slope > 0.0)) break;
    const double next = y - g / slope;
    // The steps should fall towards the root, so one that no longer falls means that rounding has
    // taken over and y is as near as it will get. This test normally ends the loop, with the 200
    // steps as a bound.
    if (!(next < y)) break;
    y = next;
  }
  // y was ln(1/x), so e^(-y) turns it back into the pressure ratio.
  return start_bar_a * std::exp(-y) - Atmosphere_bar_a;
}

// Works out everything that does not depend on the end pressures, so that a solver trying many
// pressures on one pipe repeats little more than the pressure terms and one logarithm. The
// atmosphere added here belongs to the reference state; that of the end pressures comes with each
// call of Flow_kgs.
TCompleteIsothermalPipe::TCompleteIsothermalPipe(double Length_m, double Diameter_m, double FrictionFactor,
                                                 double FluidDensity_kg_m3, double FluidPressure_bar_g,
                                                 double FluidAtmosphere_bar_a, double Z)
    : hasBore_(Diameter_m > 0.0),
      density_(FluidDensity_kg_m3),
      referencePressure_bar_a_(FluidPressure_bar_g + FluidAtmosphere_bar_a),
      z_(Z) {
  const double area = std::numbers::pi * Diameter_m * Diameter_m / 4.0;
  areaSquared_ = area * area;
  // Without a bore this division gives no usable number. Flow_kgs checks hasBore_ before it reads
  // the term, and the batch marks such a pipe as not plain.
  frictionTerm_ = FrictionFactor * Length_m / Diameter_m;
}

// The steps of CalcGasFlowCompleteIsothermal_kgs, OrderAbsolutePressures_Pa
// and CalcGasDensityAtPressure in their order, the bar g to Pa conversion
// written out ((p + atmosphere) x 100000, as the unit conversion does it).
double TCompleteIsothermalPipe::Flow_kgs(double StartPressure_bar_g, double EndPressure_bar_g,
                                         double Atmosphere_bar_a) const {
  // OrGuard and IsFiniteValue in double precision: the same answers.
  const auto Guarded = [](double value) { return std::isfinite(value) ? value : 0.0; };
  const double start_bar_a = StartPressure_bar_g + Atmosphere_bar_a;
  const double end_bar_a = EndPressure_bar_g + Atmosphere_bar_a;
  double p1 = start_bar_a > 0.0 ? std::fabs(start_bar_a * 100000) : 1e-4;
  double p2 = end_bar_a > 0.0 ? std::fabs(end_bar_a * 100000) : 1e-4;
  bool reversed = false;
  if (p2 > p1) {
    std::swap(p1, p2);
    reversed = true;
  }
  if (p1 == 0.0 || p2 == 0.0 || !(p2 < p1) || !hasBore_) return 0.0;
  // Already absolute, so unlike the plain function no atmosphere is added again when the density
  // is worked out.
  const double upstream_bar_a = reversed ? end_bar_a : start_bar_a;
  double upstreamDensity = 0.0;
  // The three outcomes match CalcGasDensityAtPressure: no reference pressure leaves the density at
  // 0, a usable pressure and Z scale it, and anything else takes the density at 0.1 bar a.
  if (referencePressure_bar_a_ > 0.0) {
    if (upstream_bar_a > 0.0 && z_ > 0.0) {
      const double density = density_ * (upstream_bar_a / referencePressure_bar_a_);
      // A division by 1 changes nothing.
      upstreamDensity = Guarded(z_ == 1.0 ? density : density / z_);
    } else {
      upstreamDensity = Guarded(density_ * 0.1 / referencePressure_bar_a_);
    }
  }
  const double u1 = upstreamDensity == 0.0 ? 1.0 : 1.0 / upstreamDensity;
  const double numerator = areaSquared_ * (p1 * p1 - p2 * p2);
  const double denominator = p1 * u1 * (2.0 * std::log(p1 / p2) + frictionTerm_);
  if (!(denominator > 0.0)) return 0.0;
  const double square = numerator / denominator;
  if (!(square >= 0.0) || !std::isfinite(square)) return 0.0;
  const double flow = Guarded(std::sqrt(square));
  return reversed ? -flow : flow;
}

namespace {

// The pipes of TCompleteIsothermalPipes go through its steps in fours.
constexpr std::size_t kPipesAtOnce = 4;

}  // namespace

// Empties the pipes and their constants. The working arrays stay, because Flows_kgs sizes them
// anew on each evaluation. allZOne_ has to return to true here, since Add can only turn it off.
void TCompleteIsothermalPipes::Clear() {
  pipes_.clear();
  areaSquared_.clear();
  frictionTerm_.clear();
  density_.clear();
  referencePressure_bar_a_.clear();
  z_.clear();
  plain_.clear();
  allZOne_ = true;
}

// Stores the pipe once in pipes_ and its constants in separate arrays, padded to a multiple of
// four so that the vector steps need no remainder loop. With five pipes the arrays hold eight
// entries, the last three repeating the fifth pipe. A sixth pipe first cuts them back to five
// entries and then appends itself three times.
void TCompleteIsothermalPipes::Add(const TCompleteIsothermalPipe& Pipe) {
  // The copies of the last pipe give way to the new one.
  const std::size_t n = pipes_.size();
  areaSquared_.resize(n);
  frictionTerm_.resize(n);
  density_.resize(n);
  referencePressure_bar_a_.resize(n);
  z_.resize(n);
  plain_.resize(n);
  pipes_.push_back(Pipe);
  // The first turn stores the pipe itself, so the body has to run at least once even when the
  // count is already a multiple of four; the further turns are the padding.
  do {
    areaSquared_.push_back(Pipe.areaSquared_);
    frictionTerm_.push_back(Pipe.frictionTerm_);
    density_.push_back(Pipe.density_);
    referencePressure_bar_a_.push_back(Pipe.referencePressure_bar_a_);
    z_.push_back(Pipe.z_);
    // Either all bits set or none, so the entry can be combined directly with the results of
    // vector comparisons. It covers the conditions that do not depend on the end pressures. Pipes
    // marked 0 are worked out one at a time by TCompleteIsothermalPipe::Flow_kgs.
    plain_.push_back(Pipe.hasBore_ && Pipe.referencePressure_bar_a_ > 0.0 && Pipe.z_ > 0.0 ? -1 : 0);
  } while (plain_.size() % kPipesAtOnce != 0);
  // One pipe with another Z brings the division back for the whole batch; in the lanes with a Z of
  // 1 it changes nothing.
  if (Pipe.z_ != 1.0) allZOne_ = false;
}

namespace {

// The arrays of one evaluation of TCompleteIsothermalPipes, all of Lanes
// entries (a multiple of four).
struct TPipeSteps {
  // Counts the padding as well, so it can exceed the number of pipes by up to three.
  std::size_t Lanes;
  double Atmosphere_bar_a;
  bool ZOne;
  const double* Start_bar_g;
  const double* End_bar_g;
  const double* AreaSquared;
  const double* FrictionTerm;
  const double* Density;
  const double* Reference_bar_a;
  const double* Z;
  // Fixed by Add, whereas PlainNow starts from it and is narrowed by the tests of each evaluation.
  const std::int64_t* Plain;
  double* Higher_Pa;
  double* Lower_Pa;
  // Specific volume at the inlet, m³/kg. In lanes that are not plain it may be infinite or NaN.
  double* U1;
  // Serves two purposes in turn: the first steps leave P1/P2 here, and Flows_kgs replaces it with
  // its logarithm before the last steps read it.
  double* Ratio;
  // All bits set where the end pressure is the higher one, otherwise 0; used to set the sign of
  // the flow.
  std::int64_t* Reversed;
  std::int64_t* PlainNow;
  double* Flow_kgs;
};

// Copies the bytes instead of casting the pointer, so neither the alignment of the array nor the
// aliasing rules matter. One pair covers two entries, hence the loops that advance by 2.
TMaskPair LoadMaskPair(const std::int64_t* From) {
  TMaskPair v;
  std::memcpy(&v, From, sizeof v);
  return v;
}

void StoreMaskPair(std::int64_t* To, TMaskPair Value) { std::memcpy(To, &Value, sizeof Value); }

// Flow_kgs's steps for pipes whose end pressures lie above 0 bar a and
// differ, whose upstream density is a number other than 0 and whose
// denominator and square come out positive and finite: there every test of
// Flow_kgs takes the same branch, so the arithmetic below is its arithmetic
// in its order, lane by lane. (A division by a Z of 1 changes nothing.)
// The steps up to the logarithm's argument; a pipe outside the plain case
// takes the logarithm of 2 (no error).
void FirstStepsInPairs(const TPipeSteps& s) {
  const TDoublePair atmosphere = PairOf(s.Atmosphere_bar_a);
  const TDoublePair zero = PairOf(0.0);
  for (std::size_t i = 0; i < s.Lanes; i += 2) {
    const TDoublePair start_bar_a = LoadPair(s.Start_bar_g + i) + atmosphere;
    const TDoublePair end_bar_a = LoadPair(s.End_bar_g + i) + atmosphere;
    // Above 0 bar a the absolute value of the product is the product.
    const TDoublePair p1 = start_bar_a * 100000;
    const TDoublePair p2 = end_bar_a * 100000;
    // The strict comparison matches that of Flow_kgs, so equal ends count as not reversed in both.
    const TMaskPair swap = p2 > p1;
    const TDoublePair high = Select(swap, p2, p1);
    const TDoublePair low = Select(swap, p1, p2);
    const TDoublePair upstream_bar_a = Select(swap, end_bar_a, start_bar_a);
    TDoublePair upstreamDensity = LoadPair(s.Density + i) * (upstream_bar_a / LoadPair(s.Reference_bar_a + i));
    if (!s.ZOne) upstreamDensity = upstreamDensity / LoadPair(s.Z + i);
    // Collects the conditions under which the scalar code would follow the same path. A NaN fails
    // the comparisons, and equal ends fail low < high, so such lanes are left to Flow_kgs, which
    // has the fallbacks for them.
    const TMaskPair ok = LoadMaskPair(s.Plain + i) & (start_bar_a > zero) & (end_bar_a > zero) & (low < high) &
                         IsFinitePair(upstreamDensity) & (upstreamDensity != zero);
    StorePair(s.Higher_Pa + i, high);
    StorePair(s.Lower_Pa + i, low);
    StorePair(s.U1 + i, 1.0 / upstreamDensity);
    // The quotient is replaced where the lane is not plain because the logarithm is taken for
    // every lane without a test; an argument of 0 or below could raise a floating-point error
    // there.
    StorePair(s.Ratio + i, Select(ok, high / low, PairOf(2.0)));
    StoreMaskPair(s.Reversed + i, swap);
    StoreMaskPair(s.PlainNow + i, ok);
  }
}

// The steps after the logarithm; true when every pipe stayed plain.
bool LastStepsInPairs(const TPipeSteps& s) {
  const TDoublePair zero = PairOf(0.0);
  // Comparing zero with itself is a way to get a mask with all bits set, which the loop then
  // narrows.
  TMaskPair allPlain = zero == zero;
  for (std::size_t i = 0; i < s.Lanes; i += 2) {
    const TDoublePair p1 = LoadPair(s.Higher_Pa + i);
    const TDoublePair p2 = LoadPair(s.Lower_Pa + i);
    const TDoublePair numerator = LoadPair(s.AreaSquared + i) * (p1 * p1 - p2 * p2);
    const TDoublePair denominator =
        p1 * LoadPair(s.U1 + i) * (2.0 * LoadPair(s.Ratio + i) + LoadPair(s.FrictionTerm + i));
    const TDoublePair square = numerator / denominator;
    // Adds the tests that need the finished quotient to those of the first steps, and stores the
    // outcome so that Flows_kgs knows which pipes to repeat.
    const TMaskPair ok = LoadMaskPair(s.PlainNow + i) & (denominator > zero) & (square >= zero) & IsFinitePair(square);
    // Zero is selected before the root is taken, so a negative or NaN square does not reach it.
    // The flow of a lane that is not plain is 0 here and is overwritten later by the scalar
    // result.
    StorePair(s.Flow_kgs + i, NegateWhere(LoadMaskPair(s.Reversed + i), SqrtPair(Select(ok, square, zero))));
    StoreMaskPair(s.PlainNow + i, ok);
    allPlain &= ok;
  }
  return allPlain[0] != 0 && allPlain[1] != 0;
}

#if defined(__GNUC__) && defined(__x86_64__)
// Tells Flows_kgs that the versions for four lanes exist. They rely on compiler extensions and
// x86-64 intrinsics, so other builds have just the pairs.
#define CORVANE_PIPE_STEPS_IN_FOURS 1

// The same steps four lanes at a time on processors with AVX (twice the
// divisions per instruction; each still the IEEE division of its lane).
__attribute__((target("avx"))) void FirstStepsInFours(const TPipeSteps& s) {
  const __m256d atmosphere = _mm256_set1_pd(s.Atmosphere_bar_a);
  const __m256d zero = _mm256_setzero_pd();
  const __m256d pa = _mm256_set1_pd(100000);
  // Every bit but the sign, so that an AND with it gives the absolute value.
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(INT64_MAX));
  const __m256d infinity = _mm256_set1_pd(HUGE_VAL);
  for (std::size_t i = 0; i < s.Lanes; i += kPipesAtOnce) {
    const __m256d start_bar_a = _mm256_add_pd(_mm256_loadu_pd(s.Start_bar_g + i), atmosphere);
    const __m256d end_bar_a = _mm256_add_pd(_mm256_loadu_pd(s.End_bar_g + i), atmosphere);
    const __m256d p1 = _mm256_mul_pd(start_bar_a, pa);
    const __m256d p2 = _mm256_mul_pd(end_bar_a, pa);
    // The ordered comparison yields false for NaN, like the plain > of the scalar code.
    const __m256d swap = _mm256_cmp_pd(p2, p1, _CMP_GT_OQ);
    // The blend takes its second operand where the mask is set, the opposite of Select's argument
    // order. The higher pressure is therefore written here with p1 first, and swapping the two
    // would exchange inlet and outlet.
    const __m256d high = _mm256_blendv_pd(p1, p2, swap);
    const __m256d low = _mm256_blendv_pd(p2, p1, swap);
    const __m256d upstream_bar_a = _mm256_blendv_pd(start_bar_a, end_bar_a, swap);
    __m256d upstreamDensity = _mm256_mul_pd(_mm256_loadu_pd(s.Density + i),
                                            _mm256_div_pd(upstream_bar_a, _mm256_loadu_pd(s.Reference_bar_a + i)));
    if (!s.ZOne) upstreamDensity = _mm256_div_pd(upstreamDensity, _mm256_loadu_pd(s.Z + i));
    // The integer masks are loaded as doubles for their bits alone. All bits set reads as a NaN,
    // so they may go into bitwise operations and blends but not into arithmetic.
    __m256d ok = _mm256_loadu_pd(reinterpret_cast<const double*>(s.Plain + i));
    ok = _mm256_and_pd(ok, _mm256_cmp_pd(start_bar_a, zero, _CMP_GT_OQ));
    ok = _mm256_and_pd(ok, _mm256_cmp_pd(end_bar_a, zero, _CMP_GT_OQ));
    ok = _mm256_and_pd(ok, _mm256_cmp_pd(low, high, _CMP_LT_OQ));
    // Being below infinity in absolute value is false for both infinities and for NaN, so this one
    // comparison is the finiteness test.
    ok = _mm256_and_pd(ok, _mm256_cmp_pd(_mm256_and_pd(upstreamDensity, magnitude), infinity, _CMP_LT_OQ));
    ok = _mm256_and_pd(ok, _mm256_cmp_pd(upstreamDensity, zero, _CMP_NEQ_UQ));
    _mm256_storeu_pd(s.Higher_Pa + i, high);
    _mm256_storeu_pd(s.Lower_Pa + i, low);
    _mm256_storeu_pd(s.U1 + i, _mm256_div_pd(_mm256_set1_pd(1.0), upstreamDensity));
    // As in the pairs, lanes that are not plain get 2 so that the logarithm has a valid argument.
    _mm256_storeu_pd(s.Ratio + i, _mm256_blendv_pd(_mm256_set1_pd(2.0), _mm256_div_pd(high, low), ok));
    _mm256_storeu_pd(reinterpret_cast<double*>(s.Reversed + i), swap);
    _mm256_storeu_pd(reinterpret_cast<double*>(s.PlainNow + i), ok);
  }
}

__attribute__((target("avx"))) bool LastStepsInFours(const TPipeSteps& s) {
  const __m256d zero = _mm256_setzero_pd();
  const __m256d two = _mm256_set1_pd(2.0);
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(INT64_MAX));
  // The sign bit alone. An exclusive or with it negates a number without touching its size.
  const __m256d sign = _mm256_castsi256_pd(_mm256_set1_epi64x(INT64_MIN));
  const __m256d infinity = _mm256_set1_pd(HUGE_VAL);
  __m256d allPlain = _mm256_cmp_pd(zero, zero, _CMP_EQ_OQ);
  for (std::size_t i = 0; i < s.Lanes; i += kPipesAtOnce) {
    const __m256d p1 = _mm256_loadu_pd(s.Higher_Pa + i);
    const __m256d p2 = _mm256_loadu_pd(s.Lower_Pa + i);
    const __m256d numerator =
        _mm256_mul_pd(_mm256_loadu_pd(s.AreaSquared + i), _mm256_sub_pd(_mm256_mul_pd(p1, p1), _mm256_mul_pd(p2, p2)));
    const __m256d denominator = _mm256_mul_pd(
        _mm256_mul_pd(p1, _mm256_loadu_pd(s.U1 + i)),
        _mm256_add_pd(_mm256_mul_pd(two, _mm256_loadu_pd(s.Ratio + i)), _mm256_loadu_pd(s.FrictionTerm + i)));
    const __m256d square = _mm256_div_pd(numerator, denominator);
    __m256d ok = _mm256_loadu_pd(reinterpret_cast<const double*>(s.PlainNow + i));
    ok = _mm256_and_pd(ok, _mm256_cmp_pd(denominator, zero, _CMP_GT_OQ));
    ok = _mm256_and_pd(ok, _mm256_cmp_pd(square, zero, _CMP_GE_OQ));
    ok = _mm256_and_pd(ok, _mm256_cmp_pd(_mm256_and_pd(square, magnitude), infinity, _CMP_LT_OQ));
    // The AND clears the square to +0 in lanes that are not plain, which does the work of Select
    // in the version for pairs.
    const __m256d flow = _mm256_sqrt_pd(_mm256_and_pd(square, ok));
    const __m256d reversed = _mm256_loadu_pd(reinterpret_cast<const double*>(s.Reversed + i));
    _mm256_storeu_pd(s.Flow_kgs + i, _mm256_xor_pd(flow, _mm256_and_pd(reversed, sign)));
    _mm256_storeu_pd(reinterpret_cast<double*>(s.PlainNow + i), ok);
    allPlain = _mm256_and_pd(allPlain, ok);
  }
  // The mask gathers one bit from each of the four lanes, so 0xF means that all of them stayed
  // plain through the whole loop.
  return _mm256_movemask_pd(allPlain) == 0xF;
}

// The processor is asked once, on the first call, and the answer kept. Without the check a
// processor lacking AVX would stop on an illegal instruction, since the functions above are
// compiled for AVX whatever the rest of the program targets.
bool PipeStepsInFours() {
  static const bool avx = __builtin_cpu_supports("avx");
  return avx;
}
#endif

}  // namespace

// Gives each pipe the flow its own Flow_kgs would give, in the order of the Add calls. The vector
// steps run over all lanes first, then the pipes that left the plain case are done again singly.
// The working arrays are members, so one object must not evaluate on two threads at once. Both
// inputs need an entry for each pipe, and the output must not overlap them, because they are read
// again after it has been written.
void TCompleteIsothermalPipes::Flows_kgs(const double* Start_bar_g, const double* End_bar_g, double Atmosphere_bar_a,
                                         double* Flow_kgs) {
  const std::size_t n = pipes_.size();
  // Besides saving work, this keeps the index n - 1 below from wrapping round on an empty batch.
  if (n == 0) return;
  const std::size_t lanes = plain_.size();
  for (std::vector<double>* v : {&start_bar_g_, &end_bar_g_, &higher_Pa_, &lower_Pa_, &u1_, &ratio_, &flow_kgs_}) {
    v->resize(lanes);
  }
  reversed_.resize(lanes);
  plainNow_.resize(lanes);
  std::copy(Start_bar_g, Start_bar_g + n, start_bar_g_.begin());
  std::copy(End_bar_g, End_bar_g + n, end_bar_g_.begin());
  // The padding lanes get the last pipe's pressures along with its constants. They are then plain
  // exactly when that pipe is and cannot by themselves cause the slower pass at the end.
  std::fill(start_bar_g_.begin() + static_cast<std::ptrdiff_t>(n), start_bar_g_.end(), Start_bar_g[n - 1]);
  std::fill(end_bar_g_.begin() + static_cast<std::ptrdiff_t>(n), end_bar_g_.end(), End_bar_g[n - 1]);
  // The values are matched to the fields of TPipeSteps by position. Many neighbours share a type,
  // so a field moved there without moving it here would still compile.
  const TPipeSteps steps{lanes,
                         Atmosphere_bar_a,
                         allZOne_,
                         start_bar_g_.data(),
                         end_bar_g_.data(),
                         areaSquared_.data(),
                         frictionTerm_.data(),
                         density_.data(),
                         referencePressure_bar_a_.data(),
                         z_.data(),
                         plain_.data(),
                         higher_Pa_.data(),
                         lower_Pa_.data(),
                         u1_.data(),
                         ratio_.data(),
                         reversed_.data(),
                         plainNow_.data(),
                         flow_kgs_.data()};
#if defined(CORVANE_PIPE_STEPS_IN_FOURS)
  // Both conditions are needed: the setting has to allow four lanes and the processor has to have
  // AVX. Either way the same arithmetic is done per lane.
  const bool fours = InFours && PipeStepsInFours();
  const auto firstSteps = fours ? &FirstStepsInFours : &FirstStepsInPairs;
  const auto lastSteps = fours ? &LastStepsInFours : &LastStepsInPairs;
#else
  const auto firstSteps = &FirstStepsInPairs;
  const auto lastSteps = &LastStepsInPairs;
#endif
  firstSteps(steps);
  // The copies of the last pipe take its logarithm.
  double* const ratio = ratio_.data();
  // The logarithm is taken one value at a time with std::log, the function Flow_kgs uses, so that
  // the batch gives the same digits as the single pipe.
  for (std::size_t i = 0; i < n; ++i) ratio[i] = std::log(ratio[i]);
  std::fill(ratio_.begin() + static_cast<std::ptrdiff_t>(n), ratio_.end(), ratio[n - 1]);
  const bool allPlain = lastSteps(steps);
  // Copies the pipes alone and leaves the padding behind.
  std::copy(flow_kgs_.begin(), flow_kgs_.begin() + static_cast<std::ptrdiff_t>(n), Flow_kgs);
  if (allPlain) return;
  for (std::size_t i = 0; i < n; ++i) {
    // A zero mask means that some test failed in this lane, such as equal end pressures, a missing
    // bore or a pressure below vacuum. The scalar function decides what the flow is then.
    if (plainNow_[i] == 0) Flow_kgs[i] = pipes_[i].Flow_kgs(Start_bar_g[i], End_bar_g[i], Atmosphere_bar_a);
  }
}

// General flow equation with the Darcy friction factor.
double CalcGasFlowGeneral_kgs(double StdTemperature_K, double StdPressure_Pa_a, double StartPressure_bar_g,
                              double EndPressure_bar_g, double Atmosphere_bar_a, double Length_m, double Diameter_m,
                              double FrictionFactor, double FluidDensity_kg_m3, double FluidPressure_bar_g,
                              double FluidAtmosphere_bar_a, double FluidTemperature_K, double Z) {
  // A friction factor that is missing or negative becomes 0.001, since f divides inside the
  // bracket and 0 would otherwise give no flow at all.
  const double f = FrictionFactor > 0.0 ? FrictionFactor : 0.001;
  return StandardEquationFlow_kgs(kGeneralEquation, 1.0, Z * f, StdTemperature_K, StdPressure_Pa_a, StartPressure_bar_g,
                                  EndPressure_bar_g, Atmosphere_bar_a, Length_m, Diameter_m, FluidDensity_kg_m3,
                                  FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K);
}

// Weymouth equation.
double CalcGasFlowWeymouth_kgs(double StdTemperature_K, double StdPressure_Pa_a, double PipelineEfficiencyE,
                               double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a,
                               double Length_m, double Diameter_m, double FluidDensity_kg_m3,
                               double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double FluidTemperature_K,
                               double Z) {
  // The efficiency acts in proportion: 0.95 gives 5 % less flow than 1. Z sits in the bracket with
  // exponent 0.5, so the flow varies as 1 / sqrt(Z).
  return StandardEquationFlow_kgs(kWeymouthEquation, PipelineEfficiencyE, Z, StdTemperature_K, StdPressure_Pa_a,
                                  StartPressure_bar_g, EndPressure_bar_g, Atmosphere_bar_a, Length_m, Diameter_m,
                                  FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K);
}

// Panhandle A equation.
double CalcGasFlowPanhandleA_kgs(double StdTemperature_K, double StdPressure_Pa_a, double PipelineEfficiencyE,
                                 double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a,
                                 double Length_m, double Diameter_m, double FluidDensity_kg_m3,
                                 double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double FluidTemperature_K,
                                 double Z) {
  // With the diameter exponent 2.6182, doubling the bore multiplies the flow by about 6.14 at the
  // same pressures.
  return StandardEquationFlow_kgs(kPanhandleAEquation, PipelineEfficiencyE, Z, StdTemperature_K, StdPressure_Pa_a,
                                  StartPressure_bar_g, EndPressure_bar_g, Atmosphere_bar_a, Length_m, Diameter_m,
                                  FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K);
}

// Panhandle B equation.
double CalcGasFlowPanhandleB_kgs(double StdTemperature_K, double StdPressure_Pa_a, double PipelineEfficiencyE,
                                 double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a,
                                 double Length_m, double Diameter_m, double FluidDensity_kg_m3,
                                 double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double FluidTemperature_K,
                                 double Z) {
  // The bracket exponent is 0.51 here, so doubling P1² - P2² raises the flow by a factor of about
  // 1.42.
  return StandardEquationFlow_kgs(kPanhandleBEquation, PipelineEfficiencyE, Z, StdTemperature_K, StdPressure_Pa_a,
                                  StartPressure_bar_g, EndPressure_bar_g, Atmosphere_bar_a, Length_m, Diameter_m,
                                  FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K);
}

// AGA (NB-13) equation for a given transmission factor F.
double CalcGasFlowAGAForTransmissionFactor_kgs(double StdTemperature_K, double StdPressure_Pa_a,
                                               double TransmissionFactorF, double StartPressure_bar_g,
                                               double EndPressure_bar_g, double Atmosphere_bar_a, double Length_m,
                                               double Diameter_m, double /*Roughness_m*/, double FluidDensity_kg_m3,
                                               double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                               double FluidTemperature_K, double /*Viscosity_cP*/, double Z) {
  // The transmission factor takes the place of the efficiency as the multiplier. Roughness and
  // viscosity are not used, as their effect is already contained in F.
  return StandardEquationFlow_kgs(kAGAEquation, TransmissionFactorF, Z, StdTemperature_K, StdPressure_Pa_a,
                                  StartPressure_bar_g, EndPressure_bar_g, Atmosphere_bar_a, Length_m, Diameter_m,
                                  FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K);
}

// AGA equation with its transmission factor found from the Reynolds number
// of the flow it gives, by successive substitution.
double CalcGasFlowAGA_kgs(double StdTemperature_K, double StdPressure_Pa_a, double PipelineEfficiencyE,
                          double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a,
                          double Length_m, double Diameter_m, double Roughness_m, double FluidDensity_kg_m3,
                          double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double FluidTemperature_K,
                          double Viscosity_cP, double Z) {
  // Working copies, because OrderGaugePressures exchanges the pair in place.
  double p1 = StartPressure_bar_g;
  double p2 = EndPressure_bar_g;
  // The factor needs the flow and the flow needs the factor, so the loop starts from a guess of 20
  // and feeds each result into the next pass. It ends when the factor moves by 1e-4 or less, or
  // after 20 passes.
  double f = 20.0;
  double change = 1000.0;
  int steps = 0;
  bool reversed = false;
  double flow = 0.0;
  while (change > 1e-4 && steps < 20) {
    ++steps;
    bool swapped = false;
    OrderGaugePressures(p1, p2, swapped, Atmosphere_bar_a);
    // The first pass may swap the pressures, and later passes then find them in order and report
    // no swap. The earlier answer has to be kept, or the direction would be lost after the second
    // pass.
    reversed = reversed || swapped;
    flow = CalcGasFlowAGAForTransmissionFactor_kgs(
        StdTemperature_K, StdPressure_Pa_a, f, p1, p2, Atmosphere_bar_a, Length_m, Diameter_m, Roughness_m,
        FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K, Viscosity_cP, Z);
    // The velocity is taken at the reference density, and the Reynolds number is given that same
    // density. What counts is their product, which the mass flow fixes at any pressure along the
    // pipe.
    const double volumeFlow = FluidDensity_kg_m3 > 0.0 ? flow / FluidDensity_kg_m3 : 0.0;
    const double v = CalcVelocity_ms(volumeFlow, Diameter_m, 1.0);
    const double re = CalcReynoldsNumber(v, Diameter_m, Viscosity_cP, FluidDensity_kg_m3, 1.0);
    const double fNew = CalcAGATransmissionFactor(Diameter_m, Roughness_m, re, PipelineEfficiencyE);
    change = std::fabs(fNew - f);
    f = fNew;
  }
  // At a Reynolds number of about 14 or less the partially turbulent factor
  // turns negative; the flow never runs against the pressure difference.
  flow = std::max(flow, 0.0);
  // The pressures were put in order before each pass, so the flow up to here is a magnitude and
  // the sign comes from the recorded swap.
  return reversed ? -flow : flow;
}

// IGT distribution equation.
double CalcGasFlowIGT_kgs(double StdTemperature_K, double StdPressure_Pa_a, double PipelineEfficiencyE,
                          double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a,
                          double Length_m, double Diameter_m, double FluidDensity_kg_m3, double FluidPressure_bar_g,
                          double FluidAtmosphere_bar_a, double FluidTemperature_K, double Viscosity_cP) {
  // From centipoise to poise, the unit this equation's constant expects: 0.011 cP is 1.1e-4 P, and
  // its power 0.2 is about 0.16. The equation takes no Z. Without a positive viscosity the factor
  // would be 0 or undefined, so the flow is 0.
  const double viscosity_P = Viscosity_cP / 100.0;
  if (!(viscosity_P > 0.0)) return 0.0;
  return StandardEquationFlow_kgs(kIGTEquation, PipelineEfficiencyE, std::pow(viscosity_P, 0.2), StdTemperature_K,
                                  StdPressure_Pa_a, StartPressure_bar_g, EndPressure_bar_g, Atmosphere_bar_a, Length_m,
                                  Diameter_m, FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a,
                                  FluidTemperature_K);
}

// AGA smooth-pipe law Ft = 4 log10(Re / Ft) - 0.6, solved by the secant method.
double CalcAGASmoothPipeTransmissionFactor(double Re) {
  // The distance of x from satisfying the law. A quotient that is not positive has no logarithm,
  // so it is replaced by 1e-7, which yields a large finite residual instead of NaN.
  auto residual = [Re](double x) {
    double quotient = Re / x;
    if (!(quotient > 0.0)) quotient = 1e-7;
    return x - (4.0 * std::log10(quotient) - 0.6);
  };
  // The secant method needs two starting points, here 20 and 19. For Re = 1e6 the root lies near
  // 18.35.
  double x1 = 20.0;
  double x0 = 0.95 * 20.0;
  double r1 = residual(x1);
  double r0 = residual(x0);
  int steps = 0;
  bool settled = true;
  while (std::fabs(r1) > 1e-4 && steps < 100) {
    const double slopeDenominator = r1 - r0;
    // Two equal residuals make the secant flat, and the next step would divide by zero. The search
    // is then marked as not settled instead of passing on whatever x1 holds.
    if (!IsFiniteValue(r1) || !IsFiniteValue(r0) || slopeDenominator == 0.0) {
      settled = false;
      break;
    }
    const double xNew = x1 - r1 * (x1 - x0) / slopeDenominator;
    x0 = x1;
    r0 = r1;
    x1 = xNew;
    r1 = residual(x1);
    ++steps;
  }
  // A search that did not settle falls back on its own starting value of 20.
  double result = (settled && steps < 100 && IsFiniteValue(x1)) ? x1 : 20.0;
  // The factor is kept at 10 or more. At Re = 2000 the law itself gives about 8.8, so 10 is
  // returned.
  if (result < 10.0) result = 10.0;
  return result;
}

// AGA fully turbulent (rough-pipe) law.
double CalcAGAFullyTurbulentFactor(double Diameter_m, double Roughness_m) {
  if (!(Roughness_m > 0.0)) return 1.0;
  const double quotient = 3.7 * Diameter_m / Roughness_m;
  if (!(quotient > 0.0)) return 1.0;
  // This law depends on the relative roughness and not on the flow. With D = 0.1 m and a roughness
  // of 0.05 mm the quotient is 7400 and the factor 4 x 3.869, about 15.5.
  return OrGuard(4.0 * std::log10(quotient), 1.0);
}

// AGA partially turbulent law with the drag factor E.
double CalcAGAPartiallyTurbulentFactor(double Re, double PipelineEfficiencyE) {
  if (!(Re > 0.0)) return 1.0;
  // Since 4 log10(1.4125) is 0.6, an efficiency of 1 gives back the smooth-pipe factor itself
  // whenever that was solved without its limits. The smooth factor is at least 10, so a Reynolds
  // number below about 14 brings the quotient under 1 and the result below 0, which
  // CalcGasFlowAGA_kgs has to handle.
  double quotient = Re / (1.4125 * CalcAGASmoothPipeTransmissionFactor(Re));
  if (!(quotient > 0.0)) quotient = 1e-7;
  return OrGuard(4.0 * PipelineEfficiencyE * std::log10(quotient), 1.0);
}

// The lower factor means the greater resistance, and it decides the regime. With 15.5 from the
// rough-pipe law and 18.35 from the partially turbulent one the flow counts as fully turbulent; at
// lower Reynolds numbers the second value drops below the first and takes over.
double CalcAGATransmissionFactor(double Diameter_m, double Roughness_m, double Re, double PipelineEfficiencyE) {
  return std::min(CalcAGAFullyTurbulentFactor(Diameter_m, Roughness_m),
                  CalcAGAPartiallyTurbulentFactor(Re, PipelineEfficiencyE));
}

// The Darcy friction factor that gives the general equation the same flow as F gives the AGA one:
// F = 20 corresponds to 4 / 400 = 0.01. An F of 0 returns 0 instead of dividing by zero.
double TransmissionFactorToFrictionFactor(double F) {
  if (F == 0.0) return 0.0;
  return OrGuard(4.0 / (F * F));
}

// Chooses the equation for a Z that is already known, which lets the drop solvers hold Z fixed
// while they search. The friction factor matters to the complete and general equations alone, the
// roughness to AGA and the viscosity to AGA and IGT. A method outside the listed ones gives 0.
double CalcGasPipeMassFlow_kgs_ForZ(TMethodOfCalculationCompressible Method, double StdTemperature_K,
                                    double StdPressure_Pa_a, double PipelineEfficiencyE, double StartPressure_bar_g,
                                    double EndPressure_bar_g, double Atmosphere_bar_a, double Length_m,
                                    double Diameter_m, double Roughness_m, double FrictionFactor,
                                    double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                    double FluidTemperature_K, double Viscosity_cP, double Z) {
  using M = TMethodOfCalculationCompressible;
  switch (Method) {
    case M::CompleteIsothermalFlowEquation:
      return CalcGasFlowCompleteIsothermal_kgs(StartPressure_bar_g, EndPressure_bar_g, Atmosphere_bar_a, Length_m,
                                               Diameter_m, FrictionFactor, FluidDensity_kg_m3, FluidPressure_bar_g,
                                               FluidAtmosphere_bar_a, FluidTemperature_K, Z);
    case M::GeneralIsothermalFlowEquation:
      return CalcGasFlowGeneral_kgs(StdTemperature_K, StdPressure_Pa_a, StartPressure_bar_g, EndPressure_bar_g,
                                    Atmosphere_bar_a, Length_m, Diameter_m, FrictionFactor, FluidDensity_kg_m3,
                                    FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K, Z);
    case M::WeymouthIsothermalFlowEquation:
      return CalcGasFlowWeymouth_kgs(StdTemperature_K, StdPressure_Pa_a, PipelineEfficiencyE, StartPressure_bar_g,
                                     EndPressure_bar_g, Atmosphere_bar_a, Length_m, Diameter_m, FluidDensity_kg_m3,
                                     FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K, Z);
    case M::PanhandleAIsomthermalFlowEquation:
      return CalcGasFlowPanhandleA_kgs(StdTemperature_K, StdPressure_Pa_a, PipelineEfficiencyE, StartPressure_bar_g,
                                       EndPressure_bar_g, Atmosphere_bar_a, Length_m, Diameter_m, FluidDensity_kg_m3,
                                       FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K, Z);
    case M::PanhandleBIsomthermalFlowEquation:
      return CalcGasFlowPanhandleB_kgs(StdTemperature_K, StdPressure_Pa_a, PipelineEfficiencyE, StartPressure_bar_g,
                                       EndPressure_bar_g, Atmosphere_bar_a, Length_m, Diameter_m, FluidDensity_kg_m3,
                                       FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K, Z);
    case M::AGAIsothermalFlowEquation:
      return CalcGasFlowAGA_kgs(StdTemperature_K, StdPressure_Pa_a, PipelineEfficiencyE, StartPressure_bar_g,
                                EndPressure_bar_g, Atmosphere_bar_a, Length_m, Diameter_m, Roughness_m,
                                FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K,
                                Viscosity_cP, Z);
    case M::IGTIsothermalFlowEquation:
      return CalcGasFlowIGT_kgs(StdTemperature_K, StdPressure_Pa_a, PipelineEfficiencyE, StartPressure_bar_g,
                                EndPressure_bar_g, Atmosphere_bar_a, Length_m, Diameter_m, FluidDensity_kg_m3,
                                FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K, Viscosity_cP);
  }
  return 0.0;
}

// Settles Z first and then calls the equation. Both ends are known here, so the mean pressure is
// available at once and no iteration on Z is needed, unlike in the drop functions.
double CalcGasPipeMassFlow_kgs(TMethodOfCalculationCompressible Method, TZCompressibilityModel ZModel,
                               double StdTemperature_K, double StdPressure_Pa_a, double PipelineEfficiencyE,
                               double StartPressure_bar_g, double EndPressure_bar_g, double Atmosphere_bar_a,
                               double Length_m, double Diameter_m, double Roughness_m, double FrictionFactor,
                               double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                               double FluidTemperature_K, double Viscosity_cP, double CustomZ) {
  // Ideal and custom Z ignore the pressure, so any value would do for them. CNGA gets the mean
  // because the gas expands along the pipe and Z at one end would not represent the whole.
  const double zPressure_bar_g = ZModel == TZCompressibilityModel::CNGAModel
                                     ? CalcGasMeanPressure(StartPressure_bar_g, EndPressure_bar_g, Atmosphere_bar_a)
                                     : StartPressure_bar_g;
  const double z =
      CalcZCompressibilityFactor(ZModel, zPressure_bar_g, Atmosphere_bar_a, FluidTemperature_K, FluidDensity_kg_m3,
                                 FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K, CustomZ);
  return CalcGasPipeMassFlow_kgs_ForZ(Method, StdTemperature_K, StdPressure_Pa_a, PipelineEfficiencyE,
                                      StartPressure_bar_g, EndPressure_bar_g, Atmosphere_bar_a, Length_m, Diameter_m,
                                      Roughness_m, FrictionFactor, FluidDensity_kg_m3, FluidPressure_bar_g,
                                      FluidAtmosphere_bar_a, FluidTemperature_K, Viscosity_cP, z);
}

// Bisection on the end pressure for the flow's magnitude; the drop takes the
// sign of the flow. A step that finds the flow falling as the end pressure
// falls (past the maximum of the complete isothermal curve) counts as too
// large a drop.
double CalcGasPipePressureDropFromStartForZ_Bar(TMethodOfCalculationCompressible Method, double StdTemperature_K,
                                                double StdPressure_Pa_a, double PipelineEfficiencyE,
                                                double StartPressure_bar_g, double Flow_kgs, double Atmosphere_bar_a,
                                                double Length_m, double Diameter_m, double Roughness_m,
                                                double FrictionFactor, double FluidDensity_kg_m3,
                                                double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                                double FluidTemperature_K, double Viscosity_cP, double Z) {
  // The complete isothermal equation with its pipe's terms worked out once.
  const bool complete = Method == TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
  // Built once before the search, because each step of the bisection evaluates the flow twice. For
  // the other methods the object is a default one that flowTo does not touch.
  const TCompleteIsothermalPipe pipe =
      complete ? TCompleteIsothermalPipe(Length_m, Diameter_m, FrictionFactor, FluidDensity_kg_m3, FluidPressure_bar_g,
                                         FluidAtmosphere_bar_a, Z)
               : TCompleteIsothermalPipe();
  auto flowTo = [&](double end_bar_g) {
    if (complete) return pipe.Flow_kgs(StartPressure_bar_g, end_bar_g, Atmosphere_bar_a);
    return CalcGasPipeMassFlow_kgs_ForZ(Method, StdTemperature_K, StdPressure_Pa_a, PipelineEfficiencyE,
                                        StartPressure_bar_g, end_bar_g, Atmosphere_bar_a, Length_m, Diameter_m,
                                        Roughness_m, FrictionFactor, FluidDensity_kg_m3, FluidPressure_bar_g,
                                        FluidAtmosphere_bar_a, FluidTemperature_K, Viscosity_cP, Z);
  };
  const double target = std::fabs(Flow_kgs);
  // The search runs from 0 bar a up to the start pressure. With a start of 5 bar g and an
  // atmosphere of 1 bar the first trial is at 2 bar g.
  double lower = -Atmosphere_bar_a;
  double upper = StartPressure_bar_g;
  // Far from any target, so that the loop is entered; a target is a magnitude and cannot be
  // negative.
  double computed = -1e6;
  double mid = upper;
  for (int steps = 0; std::fabs(computed - target) > 1e-10 && steps < 1000; ++steps) {
    mid = (lower + upper) / 2.0;
    computed = flowTo(mid);
    // Probes a drop 0.1 % larger to see which way the flow is heading. From 5 bar g with a trial
    // at 3 bar g the probe is at 2.998 bar g.
    const double further = flowTo(StartPressure_bar_g - 1.001 * (StartPressure_bar_g - mid));
    // Either sign of too large a drop raises the end pressure. If the pipe cannot carry the target
    // at all, the search closes in on the pressure of greatest flow, so the drop returned is the
    // one at that maximum.
    if (computed > further || computed > target) {
      lower = mid;
    } else {
      upper = mid;
    }
    // Once the midpoint can no longer move every further step repeats this
    // one, so stopping here gives the result of running out the steps.
    if ((lower + upper) / 2.0 == mid) break;
  }
  const double drop = OrGuard(StartPressure_bar_g - mid);
  return Flow_kgs < 0.0 ? -drop : drop;
}

// Bisection on the start pressure for the flow's magnitude; the drop takes
// the sign of the flow.
double CalcGasPipePressureDropFromEndForZ_Bar(TMethodOfCalculationCompressible Method, double StdTemperature_K,
                                              double StdPressure_Pa_a, double PipelineEfficiencyE,
                                              double EndPressure_bar_g, double Flow_kgs, double Atmosphere_bar_a,
                                              double Length_m, double Diameter_m, double Roughness_m,
                                              double FrictionFactor, double FluidDensity_kg_m3,
                                              double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                              double FluidTemperature_K, double Viscosity_cP, double Z) {
  // The complete isothermal equation with its pipe's terms worked out once.
  const bool complete = Method == TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation;
  // Set up as in the search from the start, this time with the end pressure held fixed.
  const TCompleteIsothermalPipe pipe =
      complete ? TCompleteIsothermalPipe(Length_m, Diameter_m, FrictionFactor, FluidDensity_kg_m3, FluidPressure_bar_g,
                                         FluidAtmosphere_bar_a, Z)
               : TCompleteIsothermalPipe();
  auto flowFrom = [&](double start_bar_g) {
    if (complete) return pipe.Flow_kgs(start_bar_g, EndPressure_bar_g, Atmosphere_bar_a);
    return CalcGasPipeMassFlow_kgs_ForZ(Method, StdTemperature_K, StdPressure_Pa_a, PipelineEfficiencyE, start_bar_g,
                                        EndPressure_bar_g, Atmosphere_bar_a, Length_m, Diameter_m, Roughness_m,
                                        FrictionFactor, FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a,
                                        FluidTemperature_K, Viscosity_cP, Z);
  };
  const double target = std::fabs(Flow_kgs);
  double lower = EndPressure_bar_g;
  // The highest start pressure considered, in bar g. A flow that would need more ends close to
  // this bound without an error being raised.
  double upper = 10000.0;
  double computed = -1e6;
  double mid = lower;
  for (int steps = 0; std::fabs(computed - target) > 1e-10 && steps < 5000; ++steps) {
    mid = (lower + upper) / 2.0;
    computed = flowFrom(mid);
    // With the end fixed the flow grows with the start pressure, the complete isothermal equation
    // included, so comparing with the target is enough and no probe past a maximum is needed.
    if (target >= computed) {
      lower = mid;
    } else {
      upper = mid;
    }
    // Once the midpoint can no longer move every further step repeats this
    // one, so stopping here gives the result of running out the steps.
    if ((lower + upper) / 2.0 == mid) break;
  }
  const double drop = OrGuard(mid - EndPressure_bar_g);
  return Flow_kgs < 0.0 ? -drop : drop;
}

namespace {

using TPressureDropSolverForZ = double (*)(TMethodOfCalculationCompressible, double, double, double, double, double,
                                           double, double, double, double, double, double, double, double, double,
                                           double, double);

// A drop solver run with the Z of a Z model: first at the known pressure; for
// CNGA three further passes with Z at the mean pressure of the pipe as found.
// The drop's magnitude is that of a flow from the start to the end, whatever
// the sign of the flow.
double PressureDropForZModel(TPressureDropSolverForZ solver, bool knownIsStart, TMethodOfCalculationCompressible Method,
                             TZCompressibilityModel ZModel, double StdTemperature_K, double StdPressure_Pa_a,
                             double PipelineEfficiencyE, double Known_bar_g, double Flow_kgs, double Atmosphere_bar_a,
                             double Length_m, double Diameter_m, double Roughness_m, double FrictionFactor,
                             double FluidDensity_kg_m3, double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                             double FluidTemperature_K, double Viscosity_cP, double CustomZ) {
  // Z at a given pressure with all else held; the gas is taken at its reference temperature
  // throughout the pipe.
  auto zAt = [&](double pressure_bar_g) {
    return CalcZCompressibilityFactor(ZModel, pressure_bar_g, Atmosphere_bar_a, FluidTemperature_K, FluidDensity_kg_m3,
                                      FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K, CustomZ);
  };
  auto dropFor = [&](double z) {
    return solver(Method, StdTemperature_K, StdPressure_Pa_a, PipelineEfficiencyE, Known_bar_g, Flow_kgs,
                  Atmosphere_bar_a, Length_m, Diameter_m, Roughness_m, FrictionFactor, FluidDensity_kg_m3,
                  FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K, Viscosity_cP, z);
  };
  // The other end is still unknown, so the first estimate takes Z at the known pressure. For an
  // ideal or custom Z that is already the answer, as their Z does not change with pressure.
  double drop = dropFor(zAt(Known_bar_g));
  if (ZModel == TZCompressibilityModel::CNGAModel) {
    for (int pass = 0; pass < 3; ++pass) {
      // The unknown end follows from the last drop: above the known pressure when the end is
      // known, below it when the start is. With a start of 40 bar g, a drop of 10 bar and an
      // atmosphere of 1 bar the ends are 41 and 31 bar a, and Z is taken at about 35.2 bar g.
      const double start_bar_g = knownIsStart ? Known_bar_g : Known_bar_g + std::fabs(drop);
      const double end_bar_g = knownIsStart ? Known_bar_g - std::fabs(drop) : Known_bar_g;
      drop = dropFor(zAt(CalcGasMeanPressure(start_bar_g, end_bar_g, Atmosphere_bar_a)));
    }
  }
  return drop;
}

}  // namespace

double CalcGasPipePressureDropFromStart_Bar(TMethodOfCalculationCompressible Method, TZCompressibilityModel ZModel,
                                            double StdTemperature_K, double StdPressure_Pa_a,
                                            double PipelineEfficiencyE, double StartPressure_bar_g, double Flow_kgs,
                                            double Atmosphere_bar_a, double Length_m, double Diameter_m,
                                            double Roughness_m, double FrictionFactor, double FluidDensity_kg_m3,
                                            double FluidPressure_bar_g, double FluidAtmosphere_bar_a,
                                            double FluidTemperature_K, double Viscosity_cP, double CustomZ) {
  // A flow against the drawn direction leaves the pipe at its start: the
  // pressure known is where it ends, and the pressure rises to the end.
  if (Flow_kgs < 0.0) {
    // The flow is passed on with its sign removed, so the other function goes straight to its
    // solver and the two cannot keep calling each other. The minus sign in front expresses a
    // pressure that rises from start to end.
    return -CalcGasPipePressureDropFromEnd_Bar(Method, ZModel, StdTemperature_K, StdPressure_Pa_a, PipelineEfficiencyE,
                                               StartPressure_bar_g, -Flow_kgs, Atmosphere_bar_a, Length_m, Diameter_m,
                                               Roughness_m, FrictionFactor, FluidDensity_kg_m3, FluidPressure_bar_g,
                                               FluidAtmosphere_bar_a, FluidTemperature_K, Viscosity_cP, CustomZ);
  }
  // The flag has to match the solver: true says that the known pressure is the start, which
  // decides on which side the other end is placed for the mean pressure.
  return PressureDropForZModel(&CalcGasPipePressureDropFromStartForZ_Bar, true, Method, ZModel, StdTemperature_K,
                               StdPressure_Pa_a, PipelineEfficiencyE, StartPressure_bar_g, Flow_kgs, Atmosphere_bar_a,
                               Length_m, Diameter_m, Roughness_m, FrictionFactor, FluidDensity_kg_m3,
                               FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K, Viscosity_cP, CustomZ);
}

double CalcGasPipePressureDropFromEnd_Bar(TMethodOfCalculationCompressible Method, TZCompressibilityModel ZModel,
                                          double StdTemperature_K, double StdPressure_Pa_a, double PipelineEfficiencyE,
                                          double EndPressure_bar_g, double Flow_kgs, double Atmosphere_bar_a,
                                          double Length_m, double Diameter_m, double Roughness_m, double FrictionFactor,
                                          double FluidDensity_kg_m3, double FluidPressure_bar_g,
                                          double FluidAtmosphere_bar_a, double FluidTemperature_K, double Viscosity_cP,
                                          double CustomZ) {
  // A flow against the drawn direction enters the pipe at its end: the
  // pressure known is where it starts, and the pressure falls to the start.
  if (Flow_kgs < 0.0) {
    // The mirror image of the case above: a positive flow reaches the other function, and the drop
    // it finds is turned round.
    return -CalcGasPipePressureDropFromStart_Bar(
        Method, ZModel, StdTemperature_K, StdPressure_Pa_a, PipelineEfficiencyE, EndPressure_bar_g, -Flow_kgs,
        Atmosphere_bar_a, Length_m, Diameter_m, Roughness_m, FrictionFactor, FluidDensity_kg_m3, FluidPressure_bar_g,
        FluidAtmosphere_bar_a, FluidTemperature_K, Viscosity_cP, CustomZ);
  }
  return PressureDropForZModel(&CalcGasPipePressureDropFromEndForZ_Bar, false, Method, ZModel, StdTemperature_K,
                               StdPressure_Pa_a, PipelineEfficiencyE, EndPressure_bar_g, Flow_kgs, Atmosphere_bar_a,
                               Length_m, Diameter_m, Roughness_m, FrictionFactor, FluidDensity_kg_m3,
                               FluidPressure_bar_g, FluidAtmosphere_bar_a, FluidTemperature_K, Viscosity_cP, CustomZ);
}

// The velocity keeps the sign of the mass flow. The density must be the one at the point of
// interest, since the same mass moves faster where the gas is thinner. The last argument has no
// effect, and a density of 0 gives 0.
double CalcVelocityFromMassFlow_ms(double Flow_kgs, double Density_kg_m3, double Diameter_m,
                                   double /*CompressedFlowFactor*/) {
  if (Density_kg_m3 == 0.0) return 0.0;
  return CalcVelocity_ms(Flow_kgs / Density_kg_m3, Diameter_m, 1.0);
}

// The loss K v² / 2g at the local density, expressed as a head of gas at the reference density;
// hence the factor density / FluidDensity_kg_m3. With K = 1, 10 m/s, 8 kg/m³ locally and 0.8 as
// reference, about 5.1 m of the flowing gas becomes about 51 m. The velocity is squared, so the
// direction of flow does not show in the sign.
double CalcGasKLoss_mHd_Fluid(double Flow_kgs, double Diameter_m, double K, double FluidDensity_kg_m3,
                              double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double Temperature_K, double Z,
                              double Pressure_bar_g, double Atmosphere_bar_a) {
  if (!(FluidDensity_kg_m3 > 0.0)) return 0.0;
  const double density = CalcGasDensityAtPressure(FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a,
                                                  Temperature_K, Z, Pressure_bar_g, Atmosphere_bar_a);
  const double v = CalcVelocityFromMassFlow_ms(Flow_kgs, density, Diameter_m, 1.0);
  return OrGuard(K * v * v / kTwoGravity_ms2 * density / FluidDensity_kg_m3);
}

double CalcGasKLoss_Bar(double Flow_kgs, double Diameter_m, double K, double FluidDensity_kg_m3,
                        double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double Temperature_K, double Z,
                        double Pressure_bar_g, double Atmosphere_bar_a) {
  const double head = CalcGasKLoss_mHd_Fluid(Flow_kgs, Diameter_m, K, FluidDensity_kg_m3, FluidPressure_bar_g,
                                             FluidAtmosphere_bar_a, Temperature_K, Z, Pressure_bar_g, Atmosphere_bar_a);
  // The head is already in metres of gas at the reference density, so that density has to be used
  // in the conversion. The local one would count the compression twice.
  return OrGuard(ConvertPressureUnit(unt_m_hd_fluid, unt_Bar_G, head, Atmosphere_bar_a, FluidDensity_kg_m3));
}

double CalcGasKLoss_Bar_DifferentialQkgs(double Flow_kgs, double Diameter_m, double K, double FluidDensity_kg_m3,
                                         double FluidPressure_bar_g, double FluidAtmosphere_bar_a, double Temperature_K,
                                         double Z, double Pressure_bar_g, double Atmosphere_bar_a) {
  // At zero flow both the difference and its divisor would be 0; the slope of a square law there
  // is 0.
  if (Flow_kgs == 0.0) return 0.0;
  auto lossAt = [&](double flow) {
    return CalcGasKLoss_Bar(flow, Diameter_m, K, FluidDensity_kg_m3, FluidPressure_bar_g, FluidAtmosphere_bar_a,
                            Temperature_K, Z, Pressure_bar_g, Atmosphere_bar_a);
  };
  const double difference = lossAt(1.001 * Flow_kgs) - lossAt(0.999 * Flow_kgs);
  if (difference == 0.0) return 0.0;
  return OrGuard(difference / (0.002 * Flow_kgs));
}

}  // namespace corvane

#undef CORVANE_PIPE_STEPS_IN_FOURS
