/*
 * Converts a flow and its pressure loss into one of four flow coefficients, or a coefficient back
 * into a flow, and words the results. The kind fixes the units of the formulas:
 * CalculateFlowCoefficient converts its inputs to them, while FlowForCoefficient expects dP in the
 * kind's loss unit already. Both weigh the fluid against water by a density ratio and return 0
 * when no result can be formed.
 */
#include "itemdialogs/core/flow_coefficient_calculator.h"

#include <cmath>

namespace corvane {

namespace {

bool IsImperial(TFlowCoefficientKind Kind) {
  return Kind == TFlowCoefficientKind::Cv || Kind == TFlowCoefficientKind::SprinklerKimperial;
}

// Turns an infinity or NaN into the 0 that stands for no result.
double Finite(double value) { return std::isfinite(value) ? value : 0; }

}  // namespace

// Kv and the metric sprinkler K share bar and kg/m³ but not the flow unit, so this choice cannot
// rest on IsImperial. The default serves Cv and the imperial sprinkler K.
TUnit CoefficientFlowUnit(TFlowCoefficientKind Kind) {
  switch (Kind) {
    case TFlowCoefficientKind::Kv:
      return unt_m3_hour;
    case TFlowCoefficientKind::SprinklerKmetric:
      return unt_L_min;
    default:
      return unt_gpm_USA;
  }
}

TUnit CoefficientLossUnit(TFlowCoefficientKind Kind) { return IsImperial(Kind) ? unt_Psi_G : unt_Bar_G; }

TUnit CoefficientDensityUnit(TFlowCoefficientKind Kind) { return IsImperial(Kind) ? unt_lb_ft3 : unt_kg_m3; }

std::string CoefficientCalculatorTitle(TFlowCoefficientKind Kind) {
  switch (Kind) {
    case TFlowCoefficientKind::Cv:
      return "Calculate Cv value";
    case TFlowCoefficientKind::Kv:
      return " Calculate Kv value";
    case TFlowCoefficientKind::SprinklerKimperial:
      return "Calculate Sprinkler K (Imperial)";
    case TFlowCoefficientKind::SprinklerKmetric:
      return "Calculate Sprinkler K (Metric)";
  }
  return {};
}

std::string CoefficientName(TFlowCoefficientKind Kind) {
  switch (Kind) {
    case TFlowCoefficientKind::Cv:
      return "Cv";
    case TFlowCoefficientKind::Kv:
      return "Kv";
    case TFlowCoefficientKind::SprinklerKimperial:
      return "Sprinkler K (imperial)";
    case TFlowCoefficientKind::SprinklerKmetric:
      return "Sprinkler K (metric)";
  }
  return {};
}

double CalculateFlowCoefficient(TFlowCoefficientKind Kind, double Flow, TUnit FlowUnit, double Loss, TUnit LossUnit,
                                double Density_kg_m3) {
  // The negated form also refuses NaN, for which a > comparison is false.
  if (!(Flow > 0) || !(Loss > 0) || !(Density_kg_m3 > 0)) return 0;
  const double sg = Density_kg_m3 / kCoefficientWaterDensity_kg_m3;
  const double q = ConvertFlowUnit(FlowUnit, CoefficientFlowUnit(Kind), Flow, Density_kg_m3, 0, 288.15, 1.01325,
                                   std_15degC_101325Pa);
  const double dP = ConvertPressureUnit(LossUnit, CoefficientLossUnit(Kind), Loss, 0, Density_kg_m3);
  // Tested again after conversion because this value is the divisor below.
  if (!(dP > 0)) return 0;
  // 10 US gpm at 998 kg/m³ losing 4 psi has sg 1, so Cv = √(1/4) × 10 = 5. The sprinkler formula
  // below is the same one rearranged.
  if (Kind == TFlowCoefficientKind::Cv || Kind == TFlowCoefficientKind::Kv) return Finite(std::sqrt(sg / dP) * q);
  return Finite(q * std::sqrt(sg) / std::sqrt(dP));
}

// A Cv of 5 at 1 psi and 998 kg/m³ gives 5 US gpm; a metric sprinkler K of 80 at 4 bar gives √(80²
// × 4) = 160 l/min.
double FlowForCoefficient(TFlowCoefficientKind Kind, double Coefficient, double dP, double Density_kg_m3) {
  if (!(Density_kg_m3 > 0) || !(dP > 0)) return 0;
  const double sg = Density_kg_m3 / kCoefficientWaterDensity_kg_m3;
  if (Kind == TFlowCoefficientKind::Cv || Kind == TFlowCoefficientKind::Kv)
    return Finite(Coefficient / std::sqrt(sg / dP));
  return Finite(std::sqrt(Coefficient * Coefficient * dP) / std::sqrt(sg));
}

// Nothing is calculated or converted here: the texts go in as passed, so they must already carry
// their units.
std::string GasCoefficientWarning(TFlowCoefficientKind Kind, const std::string& DensityText,
                                  const std::string& PressureText, const std::string& FlowText,
                                  const std::string& LossText, const std::string& ValueText) {
  const std::string n = CoefficientName(Kind);
  std::string text =
      "IMPORTANT NOTE for " + n + " calculation from Gas data: " + "\r\r" + "The " + n +
      " value will be calculated by converting the specified flow rate to mass flow " +
      "using the density of the current fluid zone, and this mass flow will then be converted to an equivalent "
      "volume of water at normal conditions." +
      "\r\r" + "The volume of water and the stated pressure drop will then be used to calculate a " + n +
      " value for this component." + "\r\r" + "NOTE:" + "\r" +
      "WHEN ENTERING DATA FOR USE WITH THIS HELPER CALCULATOR, THE SPECIFIED FLOW RATE AND PRESSURE DROP ARE FOR "
      "THE DENSITY OF FLUID DEFINED IN THE CURRENT FLUID ZONE." +
      "\r\r";
  // Only the two valve coefficients get the sizing margin; a sprinkler K goes straight on to the
  // data.
  if (Kind == TFlowCoefficientKind::Cv || Kind == TFlowCoefficientKind::Kv)
    text += std::string("Tolerance: ") + "\r\r" +
            "When selecting a valve for a maximum flow and pressure loss condition " + "\r" +
            "it is recommended that 30% is added to the calculated " + n + " value to " + "\r" +
            "ensure the valve is not undersized." + "\r\r";
  text += "The equivalent " + n + " value will now be calculated based on this data:" + "\r\r" +
          "Fluid Density = " + DensityText + " at " + PressureText + "\r" + "Flow Rate = " + FlowText + "\r" +
          "Presure Loss = " + LossText + "\r" + "\r" + n + " = " + ValueText + "\r\r";
  return text;
}

}  // namespace corvane
