/*
 * Computes pipe flow of a liquid: velocity, Reynolds number, friction factor, the losses these
 * cause, their slopes against mass flow, and conversions of fitting coefficients, power and pipe
 * weight. The usual path runs from flow to velocity to Reynolds number to friction factor to loss,
 * each result being passed on by the caller. The friction factor has three bands, and the slope
 * and curve-fit routines rely on the same bands. The functions keep no state; many answer unusable
 * input or a non-finite result with a fixed value, mostly 0, so a 0 may mean that nothing could be
 * computed.
 */
#include "engineering/liquid_flow.h"

#include <cmath>
#include <numbers>

#include "engineering/units.h"

namespace corvane {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBarPerPa = 1e-5;

const char* const kRegimeLaminar = "Laminar";
const char* const kRegimeCritical = "Critical";
const char* const kRegimeTurbulent = "Turbulent";

// IsFiniteValue of a double, tested as a double.
bool IsFiniteReal(double value) { return std::isfinite(value); }

// A result that failed (NaN or infinite) becomes the routine's guard value.
double LiquidOrGuard(double value, double guard = 0.0) { return IsFiniteReal(value) ? value : guard; }

// A diameter that is zero, negative or NaN gives 0, which the later steps treat as a smooth pipe.
double RelativeRoughness(double Diameter_m, double Roughness_m) {
  return Diameter_m > 0.0 ? Roughness_m / Diameter_m : 0.0;
}

// The laminar and transition bands shared by both friction-factor forms.
double LaminarFrictionFactor(double Re) { return 64.0 / Re; }
// Does not join its neighbours exactly: at Re 2300 it gives 800 / 30000 = 0.0267 against the
// laminar 0.0278, and at 3500 it reaches 0.0667.
double TransitionFrictionFactor(double Re) { return (Re - 1500.0) / 30000.0; }

// The flow coefficients are defined for water of this density.
constexpr double kFlowCoefficientWaterDensity_kg_m3 = 998.0;

// K of a restriction that passes flow_m3s through the bore with a loss of
// head_m: h = K v² / 2g. A velocity whose square underflows gives a K that
// overflows: it stays infinite.
double KFromFlowAtHead(double flow_m3s, double head_m, double Diameter_m) {
  // The loss head is fixed by the coefficient's definition and the flow is the coefficient itself,
  // so K = 2 g h / v². Zero flow returns 0 ahead of the division.
  if (!(Diameter_m > 0.0)) return 0.0;
  const double v = flow_m3s / (kPi * (Diameter_m / 2.0) * (Diameter_m / 2.0));
  if (v == 0.0) return 0.0;
  return head_m * 2.0 * kGravity_ms2 / (v * v);
}

// Head in m of water of 998 kg/m³ of one unit of a gauge pressure unit.
double WaterHeadOf(TUnit unit) {
  return ConvertGaugePressureUnit(unit, unt_m_hd_fluid, 1.0, kFlowCoefficientWaterDensity_kg_m3);
}

// The result is negative when the outer diameter is the smaller one, so a caller that divides by
// it must test it first.
double WallArea_m2(double InnerDiameter_m, double OuterDiameter_m) {
  return kPi * (OuterDiameter_m / 2.0) * (OuterDiameter_m / 2.0) -
         kPi * (InnerDiameter_m / 2.0) * (InnerDiameter_m / 2.0);
}

// Residual of the Colebrook-White equation in x = √f, written as
// 1/√f = 1.14 - 2 log10(e/D + 9.35 / (Re √f)). Fails (NaN) where the
// logarithm has no real value.
double ColebrookResidual(double x, double Re, double relativeRoughness) {
  // A secant step can make x negative and with it the argument; the negated test also catches NaN.
  const double argument = 9.35 / (Re * x) + relativeRoughness;
  if (!(argument > 0.0)) return std::nan("");
  return 2.0 * std::log10(argument) + 1.0 / x - 1.14;
}

}  // namespace

double Area_m2(double Diameter_m) { return kPi * Diameter_m * Diameter_m / 4.0; }

// The factor raises the velocity for a given flow. CalcFlowFromVelocity_m3s divides by it again,
// so both need the same factor to be inverse to each other.
double CalcVelocity_ms(double Flow_m3s, double Diameter_m, double CompressedFlowFactor) {
  if (!(Diameter_m > 0.0)) return 0.0;
  return LiquidOrGuard(Flow_m3s / Area_m2(Diameter_m) * CompressedFlowFactor);
}

double CalcFlowFromVelocity_m3s(double Velocity_ms, double Diameter_m, double CompressedFlowFactor) {
  if (!(Diameter_m > 0.0) || CompressedFlowFactor == 0.0) return 0.0;
  return LiquidOrGuard(Velocity_ms * Area_m2(Diameter_m) / CompressedFlowFactor);
}

// The 1000 turns cP into Pa s. Dividing by the factor cancels the one CalcVelocity_ms multiplied
// in, so the result depends on the true flow. At 1 m/s, 0.1 m, 1 cP, 1000 kg/m³ and factor 1 it is
// 100000. Zero viscosity gives 0, for which the friction factor is 0 too.
double CalcReynoldsNumber(double Velocity_ms, double Diameter_m, double Viscosity_cP, double Density_kg_m3,
                          double CompressedFlowFactor) {
  if (Viscosity_cP == 0.0 || CompressedFlowFactor == 0.0) return 0.0;
  return LiquidOrGuard(
      std::fabs(Velocity_ms * Diameter_m / Viscosity_cP * 1000.0 * Density_kg_m3 / CompressedFlowFactor));
}

namespace {

// (e/D / 3.7)^1.11 of the Haaland form, with 1e-7 for e/D/3.7 not above 0.
double HaalandRoughnessTerm(double relativeRoughness) {
  double r = relativeRoughness / 3.7;
  // A negative base would make pow return NaN; the floor also serves smooth pipes, where the term
  // becomes negligible.
  if (!(r > 0.0)) r = 1e-7;
  return std::pow(r, 1.11);
}

// The Haaland form for turbulent flow from the pipe's roughness term.
double HaalandFrictionFactor(double Re, double roughnessTerm) {
  // For a smooth pipe at Re 100000, s is about 6.9e-5, its logarithm -4.161, the denominator 7.49
  // and the factor about 0.0178. If s is exactly 1 the logarithm is 0 and the guard turns the
  // infinite result into 0.
  double s = roughnessTerm + 6.9 / Re;
  if (!(s > 0.0)) s = 1e-7;
  const double denominator = -1.8 * std::log10(s);
  return LiquidOrGuard(1.0 / (denominator * denominator));
}

// Colebrook-White (1939) solved for √f by the secant method from the Haaland
// value; the Haaland value stands when the iteration does not settle.
double ColebrookFrictionFactor(double Re, double explicitFactor, double relativeRoughness) {
  if (!(explicitFactor > 0.0)) return explicitFactor;
  double x1 = std::sqrt(explicitFactor);
  // The secant method needs two starting points; the second lies 5 % below the Haaland root.
  double x0 = 0.95 * x1;
  double f1 = ColebrookResidual(x1, Re, relativeRoughness);
  double f0 = ColebrookResidual(x0, Re, relativeRoughness);
  int steps = 0;
  // A NaN in f1 makes this comparison false and leaves the loop as if it had settled, so the
  // finite test after the loop must stay.
  while (std::fabs(f1) > 1e-10 && steps < 100) {
    const double slopeDenominator = f1 - f0;
    // A flat secant or a step where the logarithm fails counts as not settling.
    if (!IsFiniteReal(f1) || !IsFiniteReal(f0) || slopeDenominator == 0.0) return explicitFactor;
    const double xNew = x1 - f1 * (x1 - x0) / slopeDenominator;
    x0 = x1;
    f0 = f1;
    x1 = xNew;
    f1 = ColebrookResidual(x1, Re, relativeRoughness);
    ++steps;
  }
  // Reaching the step limit counts as not settled.
  if (steps >= 100 || !IsFiniteReal(f1)) return explicitFactor;
  return LiquidOrGuard(x1 * x1, explicitFactor);
}

}  // namespace

// Haaland (1983) explicit approximation of Colebrook-White for turbulent flow.
double CalcFrictionFactorExplicit(double Re, double Diameter_m, double Roughness_m) {
  if (!(Re > 0.0)) return 0.0;
  if (Re <= 2300.0) return LaminarFrictionFactor(Re);
  // The band ends just short of 3500 here, so 3500 itself gets the Haaland value, while
  // CalcFrictionFactor still gives the transition value 0.0667 there.
  if (Re < 3500.0) return TransitionFrictionFactor(Re);
  return HaalandFrictionFactor(Re, HaalandRoughnessTerm(RelativeRoughness(Diameter_m, Roughness_m)));
}

double CalcFrictionFactor(double Re, double Diameter_m, double Roughness_m) {
  if (!(Re > 0.0)) return 0.0;
  if (Re <= 2300.0) return LaminarFrictionFactor(Re);
  if (Re <= 3500.0) return TransitionFrictionFactor(Re);
  // Re is above 3500 here, so the explicit routine returns its Haaland value as the starting
  // point.
  return ColebrookFrictionFactor(Re, CalcFrictionFactorExplicit(Re, Diameter_m, Roughness_m),
                                 RelativeRoughness(Diameter_m, Roughness_m));
}

// Holds the parts that depend on the pipe alone, which spares a pow for each new flow. They must
// be worked out again when diameter or roughness changes.
TPipeFrictionTerms PipeFrictionTerms(double Diameter_m, double Roughness_m) {
  TPipeFrictionTerms terms;
  terms.RelativeRoughness = RelativeRoughness(Diameter_m, Roughness_m);
  terms.HaalandRoughnessTerm = HaalandRoughnessTerm(terms.RelativeRoughness);
  return terms;
}

// Gives the same factor as the overload taking diameter and roughness, since both feed the same
// terms to the same solver.
double CalcFrictionFactor(double Re, const TPipeFrictionTerms& Terms) {
  if (!(Re > 0.0)) return 0.0;
  if (Re <= 2300.0) return LaminarFrictionFactor(Re);
  if (Re <= 3500.0) return TransitionFrictionFactor(Re);
  return ColebrookFrictionFactor(Re, HaalandFrictionFactor(Re, Terms.HaalandRoughnessTerm), Terms.RelativeRoughness);
}

TCriticalBandTopStep CriticalBandTopStep(double Diameter_m, double Roughness_m) {
  constexpr double kTop = kCriticalBandTopReynolds;
  // The second value is taken at the next double above the band's top, so the two differ by the
  // jump between the formulas and not by a change of Re.
  return {CalcFrictionFactor(kTop, Diameter_m, Roughness_m),
          CalcFrictionFactor(std::nextafter(kTop, 2 * kTop), Diameter_m, Roughness_m)};
}

std::string GetFlowRegimeString(double Re) {
  // The negated test puts NaN among the laminar results.
  if (!(Re > 2300.0)) return kRegimeLaminar;
  if (Re < 3500.0) return kRegimeCritical;
  return kRegimeTurbulent;
}

// Darcy-Weisbach.
double CalcFrictionLoss_mHd_Fluid(double FrictionFactor, double Length_m, double Diameter_m, double Velocity_ms) {
  if (!(Diameter_m > 0.0)) return 0.0;
  const double loss = Velocity_ms * Velocity_ms / kTwoGravity_ms2 * (Length_m / Diameter_m) * FrictionFactor;
  // Squaring loses the direction, so the sign is put back. Factor 0.02, 100 m, 0.1 m and 2 m/s
  // give about 4.08 m, and -2 m/s gives -4.08 m.
  return LiquidOrGuard(Velocity_ms < 0.0 ? -loss : loss);
}

// There is no guard here: an infinite K, which the coefficient conversions can return, carries
// through to the loss.
double CalcKLoss_mHd_Fluid(double K, double Velocity_ms) {
  const double loss = K * Velocity_ms * Velocity_ms / 2.0 / kGravity_ms2;
  return Velocity_ms < 0.0 ? -loss : loss;
}

double CalcFrictionLoss_Bar_DifferentialQkgs(double Flow_kgs, double Length_m, double Diameter_m, double FrictionFactor,
                                             double Density_kg_m3) {
  if (!(Diameter_m > 0.0) || !(Density_kg_m3 > 0.0)) return 0.0;
  return CalcFrictionLoss_Bar_DifferentialQkgs(Flow_kgs, Length_m, Diameter_m, std::pow(Diameter_m, 5.0),
                                               FrictionFactor, Density_kg_m3);
}

// The slope in bar per kg/s with the friction factor held constant, from the loss 8 f L Q² / (π²
// D⁵ ρ). The caller supplies D⁵ to save a pow; it must belong to Diameter_m, which is not checked.
double CalcFrictionLoss_Bar_DifferentialQkgs(double Flow_kgs, double Length_m, double Diameter_m, double DiameterPow5,
                                             double FrictionFactor, double Density_kg_m3) {
  if (!(Diameter_m > 0.0) || !(Density_kg_m3 > 0.0)) return 0.0;
  const double d5 = DiameterPow5;
  return LiquidOrGuard(16.0 * FrictionFactor * Length_m * std::fabs(Flow_kgs) / (d5 * kPi * kPi * Density_kg_m3 * 1e5));
}

// The Reynolds number's elasticity of the friction factor in each band of
// CalcFrictionFactor; for Colebrook-White F(x) = 2 log10(9.35/(Re x) + e/D)
// + 1/x - 1.14 = 0, x = √f, dx/dRe = -F_Re / F_x.
double CalcFrictionFactorReynoldsElasticity(double Re, double FrictionFactor, double RelativeRoughness) {
  if (!(Re > 0.0) || !(FrictionFactor > 0.0)) return 0.0;
  if (Re <= 2300.0) return -1.0;
  if (Re <= 3500.0) return Re / (Re - 1500.0);
  const double x = std::sqrt(FrictionFactor);
  const double u = 9.35 / (Re * x) + RelativeRoughness;
  if (!(u > 0.0)) return 0.0;
  const double b = 18.7 / (std::log(10.0) * Re * u);
  // With f = x² the elasticity is twice that of x, which reduces to this form. It lies between -2
  // and 0 and nears 0 where roughness dominates, leaving the slope of a constant factor.
  return LiquidOrGuard(-2.0 * b / (1.0 + b));
}

// Laminar: the loss 32 μ L Q / (ρ D² A 1e5) is linear in Q; above, the loss
// f(Re) c Q|Q| has the slope c |Q| (2 f + Re f').
double CalcFrictionLoss_Bar_FlowDifferentialQkgs(double Flow_kgs, double Length_m, double Diameter_m,
                                                 double DiameterPow5, double Viscosity_cP, double Density_kg_m3,
                                                 double Re, double FrictionFactor, double RelativeRoughness) {
  if (!(Diameter_m > 0.0) || !(Density_kg_m3 > 0.0)) return 0.0;
  // Laminar flow has its own formula because the general one is proportional to |Q| and would give
  // slope 0 at rest; this one stays above zero for a viscous fluid.
  if (!(Re > 2300.0)) {
    const double viscosity_Pa_s = Viscosity_cP / 1000.0;
    return LiquidOrGuard(32.0 * viscosity_Pa_s * Length_m /
                         (Density_kg_m3 * Diameter_m * Diameter_m * Area_m2(Diameter_m)) * kBarPerPa);
  }
  const double fixed = CalcFrictionLoss_Bar_DifferentialQkgs(Flow_kgs, Length_m, Diameter_m, DiameterPow5,
                                                             FrictionFactor, Density_kg_m3);
  // Half the elasticity corrects the constant-factor slope: a value of 2, as at Re 3000, doubles
  // it.
  return LiquidOrGuard(fixed *
                       (1.0 + CalcFrictionFactorReynoldsElasticity(Re, FrictionFactor, RelativeRoughness) / 2.0));
}

void CalcPipeLossCoeffAndExponent_Bar(double& Coeff, double& Exponent, double Length_m, double Flow_kgs,
                                      double Diameter_m, double Roughness_m, double Viscosity_cP, double Density_kg_m3,
                                      double CompressedFlowFactor) {
  CalcPipeLossCoeffAndExponent_Bar(Coeff, Exponent, Length_m, Flow_kgs, Diameter_m,
                                   PipeFrictionTerms(Diameter_m, Roughness_m), Viscosity_cP, Density_kg_m3,
                                   CompressedFlowFactor);
}

void CalcPipeLossCoeffAndExponent_Bar(double& Coeff, double& Exponent, double Length_m, double Flow_kgs,
                                      double Diameter_m, const TPipeFrictionTerms& Terms, double Viscosity_cP,
                                      double Density_kg_m3, double CompressedFlowFactor) {
  // Set first as the fallback, so each early return leaves a pair that means no loss.
  Coeff = 0.0;
  Exponent = 2.0;
  if (Flow_kgs == 0.0) return;
  if (!(Density_kg_m3 > 0.0) || !(Diameter_m > 0.0)) return;

  // Fits loss = Coeff x |flow in kg/s| ^ Exponent through the losses at 80 % and 120 % of the
  // flow. A negative flow works too: the ratio of the two flows stays positive and the coefficient
  // uses the magnitude.
  const double flow_m3s = Flow_kgs / Density_kg_m3;
  const double lowFlow = 0.8 * flow_m3s;
  const double highFlow = 1.2 * flow_m3s;
  auto frictionAt = [&](double q) {
    const double v = CalcVelocity_ms(q, Diameter_m, CompressedFlowFactor);
    const double re = CalcReynoldsNumber(v, Diameter_m, Viscosity_cP, Density_kg_m3, CompressedFlowFactor);
    return CalcFrictionFactor(re, Terms);
  };
  const double f1 = frictionAt(lowFlow);
  const double f2 = frictionAt(highFlow);
  if (!(f1 > 0.0) || !(f2 > 0.0)) return;

  // Loss goes with f Q², so the exponent departs from 2 by how f changes between the points. In
  // laminar flow f1 / f2 = 1.5 equals the flow ratio and the exponent is 1; with equal factors it
  // stays 2.
  const double exponent = 2.0 - std::log(f1 / f2) / std::log(highFlow / lowFlow);
  const double area = Area_m2(Diameter_m);
  double coeff = f1 * std::pow(std::fabs(lowFlow * Density_kg_m3), 2.0 - exponent) * Length_m /
                 (kTwoGravity_ms2 * Diameter_m * area * area);
  // Turns head into bar. One division by density is left because the flow is in kg/s: density
  // enters squared through the flow and once, inversely, through the pressure.
  coeff = coeff / Density_kg_m3 * kGravity_ms2 * kBarPerPa;
  if (!IsFiniteReal(exponent) || !IsFiniteReal(coeff)) return;
  // Both results are stored together after the finite test, so a fitted value is not paired with a
  // fallback one.
  Coeff = coeff;
  Exponent = exponent;
}

// The coefficient gives head in m when multiplied by the square of the flow in m³/s.
double CalcKLossQuadraticCoeff(double K, double Diameter_m) {
  if (!(Diameter_m > 0.0)) return 0.0;
  const double area = Area_m2(Diameter_m);
  return LiquidOrGuard(K / (area * area * kTwoGravity_ms2));
}

double CalcQuadraticLoss_Bar_DifferentialQkgs(double Flow_kgs, double Coeff, double Density_kg_m3) {
  if (!(Density_kg_m3 > 0.0)) return 0.0;
  // Coeff is per m³/s squared while the flow is in kg/s, which leaves one density in the divisor.
  // The slope takes the sign of Flow_kgs.
  return LiquidOrGuard(2.0 * Coeff * Flow_kgs * kGravity_ms2 / (Density_kg_m3 * 1e5));
}

double CalcHydraulicPowerSigned_kW(double Flow_m3s, double Density_kg_m3, double Head_mHd_Fluid) {
  // Dividing by 1000 turns W into kW: 0.01 m³/s at 1000 kg/m³ and 10 m gives about 0.98 kW.
  return LiquidOrGuard(Flow_m3s * Density_kg_m3 * Head_mHd_Fluid * kGravity_ms2 / 1000.0);
}

double CalcHydraulicPower_kW(double Flow_m3s, double Density_kg_m3, double Head_mHd_Fluid) {
  return std::fabs(CalcHydraulicPowerSigned_kW(Flow_m3s, Density_kg_m3, Head_mHd_Fluid));
}

double CalcHydraulicPower_HP(double Flow_m3s, double Density_kg_m3, double Head_mHd_Fluid) {
  return std::fabs(ConvertUnit(unt_KW, unt_HP, CalcHydraulicPower_kW(Flow_m3s, Density_kg_m3, Head_mHd_Fluid)));
}

// Kv is the flow in m³/h at a loss of 1 bar. A Kv of 36 in a 0.1 m bore is 0.01 m³/s or 1.27 m/s,
// which gives a K of about 124.
double CalcKFromKv(double Kv, double Diameter_m) {
  return KFromFlowAtHead(ConvertUnit(unt_m3_hour, unt_m3_sec, Kv), WaterHeadOf(unt_Bar_G), Diameter_m);
}

// Same path as Kv, but with US gallons per minute at 1 psi; flow unit and pressure unit must be
// changed together.
double CalcKFromSprinklerKimperial(double SprinklerKimperial, double Diameter_m) {
  return KFromFlowAtHead(ConvertUnit(unt_gpm_USA, unt_m3_sec, SprinklerKimperial), WaterHeadOf(unt_Psi_G), Diameter_m);
}

double CalcKFromSprinklerKmetric(double SprinklerKmetric, double Diameter_m) {
  return KFromFlowAtHead(ConvertUnit(unt_L_min, unt_m3_sec, SprinklerKmetric), WaterHeadOf(unt_Bar_G), Diameter_m);
}

double CalcPipeWeightPerLength(double InnerDiameter_m, double OuterDiameter_m, double MaterialDensity_lb_in3) {
  // 1728 cubic inches make a cubic foot: 0.284 lb/in³ becomes 490.8 lb/ft³, about 7861 kg/m³.
  const double material_kg_m3 = ConvertUnit(unt_lb_ft3, unt_kg_m3, MaterialDensity_lb_in3 * 1728.0);
  return LiquidOrGuard(WallArea_m2(InnerDiameter_m, OuterDiameter_m) * material_kg_m3);
}

double CalcMaterialDensityFromWeightPerLength(double InnerDiameter_m, double OuterDiameter_m,
                                              double WeightPerLength_kg_m) {
  const double area = WallArea_m2(InnerDiameter_m, OuterDiameter_m);
  // Keeps a wall of no or negative thickness out of the division below.
  if (!(area > 0.0)) return 0.0;
  try {
    return LiquidOrGuard(ConvertUnit(unt_kg_m3, unt_lb_ft3, WeightPerLength_kg_m / area) / 1728.0);
  } catch (const EConversionsClass&) {
    // A failed unit conversion is answered like unusable dimensions and does not reach the caller
    // as an exception.
    return 0.0;
  }
}

}  // namespace corvane
