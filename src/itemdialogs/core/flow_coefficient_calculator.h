#pragma once

// The Cv, Kv and sprinkler K calculator of the component dialog: a flow of
// the pipe's fluid and its pressure loss give the flow coefficient, and a
// coefficient gives back the flow that has a loss of 1 in the coefficient's
// loss unit. The specific gravity is the density over 998 kg/m³.

#include <string>

#include "engineering/units.h"

namespace corvane {

enum class TFlowCoefficientKind { Cv, Kv, SprinklerKimperial, SprinklerKmetric };

inline constexpr double kCoefficientWaterDensity_kg_m3 = 998;

// The coefficient's own flow, loss and density units.
TUnit CoefficientFlowUnit(TFlowCoefficientKind Kind);
TUnit CoefficientLossUnit(TFlowCoefficientKind Kind);
TUnit CoefficientDensityUnit(TFlowCoefficientKind Kind);
// "Calculate Cv value", " Calculate Kv value", ...
std::string CoefficientCalculatorTitle(TFlowCoefficientKind Kind);
// "Cv", "Kv", "Sprinkler K (imperial)", "Sprinkler K (metric)".
std::string CoefficientName(TFlowCoefficientKind Kind);

// Cv = Q √(SG / dP) with Q in US gpm and dP in psi; Kv the same in m³/h and
// bar. A sprinkler K is a water orifice, dP = SG (Q / K)², so K = Q √SG / √dP
// with Q in US gpm and psi (imperial) or l/min and bar (metric): the K found
// gives back the loss typed when the network is solved. Flow and loss in the
// units given, both above zero; 0 when the arithmetic fails.
double CalculateFlowCoefficient(TFlowCoefficientKind Kind, double Flow, TUnit FlowUnit, double Loss, TUnit LossUnit,
                                double Density_kg_m3);

// The flow, in the coefficient's flow unit, that the coefficient passes at a
// loss of dP in its loss unit: the inverse of CalculateFlowCoefficient; 0 when
// the arithmetic fails.
double FlowForCoefficient(TFlowCoefficientKind Kind, double Coefficient, double dP, double Density_kg_m3);

// The note shown after a coefficient was calculated for a gas.
std::string GasCoefficientWarning(TFlowCoefficientKind Kind, const std::string& DensityText,
                                  const std::string& PressureText, const std::string& FlowText,
                                  const std::string& LossText, const std::string& ValueText);

}  // namespace corvane
