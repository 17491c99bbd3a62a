#include "network/item_value_checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engineering/constants.h"
#include "engineering/liquid_flow.h"
#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "network/value_check_texts.h"

namespace corvane {
namespace value_checks {
namespace {

constexpr const char* kNegativeLength = "has a negative length (";
constexpr const char* kNegativeLengthAdvice = "Please amend its length to a positive value.";
constexpr const char* kInsideDiameter = "has an inside diameter of ";
constexpr const char* kInsideDiameterAdvice = "Please amend its inside diameter to a value above zero.";
constexpr const char* kNegativeRoughness = "has a negative roughness (";
constexpr const char* kNegativeRoughnessAdvice = "Please amend its roughness to zero or a positive value.";
constexpr const char* kZoneDensity = "has a density of ";
constexpr const char* kZoneDensityAdvice = "Please amend the fluid's density to a value above zero.";
constexpr const char* kZoneViscosity = "has a viscosity of ";
constexpr const char* kZoneViscosityAdvice = "Please amend the fluid's viscosity to a value above zero.";
constexpr const char* kZoneTemperature = "has a temperature of ";
constexpr const char* kZoneTemperatureAtAbsoluteZero = ", which is at or below absolute zero (0 K).";
constexpr const char* kZoneTemperatureAdvice = "Please amend the fluid's temperature.";

// The length units the options offer.
constexpr TUnit kLengthUnits[] = {unt_m, unt_mm, unt_ft, unt_inch};
// The units the surface pressure of a tank or end pressure is typed in.
constexpr TUnit kSurfacePressureUnits[] = {unt_Bar_G, unt_Psi_G, unt_kPa_G};
// The fluid dialog takes six digits before the decimal mark and six after in
// the viscosity, pressure, density, vapour pressure and ratio of specific
// heats, three after in the temperature; the largest of its units are lb/ft³,
// bar g, °C and psi a.
constexpr int kFluidEntryDigits = 6;
constexpr int kFluidEntryDecimals = 6;
// The configuration takes the atmosphere with six digits before the decimal
// mark, bar a being the largest unit it offers; a typed value may fall below
// the minimum by at most 0.001 bar a.
constexpr int kAtmosphereEntryDigits = 6;
constexpr double kAtmosphereEntryTolerance_bar = 0.001;
// The pipeline efficiency entry takes one digit and three decimals, not zero,
// and stores a value above 1 as 1.
constexpr double kSmallestPipelineEfficiency = 0.001;
constexpr double kLargestPipelineEfficiency = 1.0;

// 10 to the power of an entry's digits: the smallest magnitude it cannot take.
double BeyondDigits(int digits) { return std::pow(10.0, digits); }
// The last decimal an entry takes.
double LastDecimal(int decimals) { return std::pow(10.0, -decimals); }

// Below a limit by more than the program's tolerance.
bool Below(double value, double limit) { return value < limit && !SameValue(value, limit); }

// An atmosphere the configuration takes at its low end (the high end has its
// own refusal).
bool IsUsableAtmosphere(double Atmosphere_bar_a) {
  return Atmosphere_bar_a >= kMinimumAtmosphere_bar_a - kAtmosphereEntryTolerance_bar;
}

// The loss coefficient c of a K in a bore (loss c Q², Q in m³/s) is a
// number, K itself too. A bore whose area squared is no number is the pipe's
// own fault, refused or held elsewhere.
bool LossCoefficientIsNumber(double K, double Diameter_m) {
  const double area = Area_m2(Diameter_m);
  if (!(area * area > 0)) return true;
  return IsFiniteValue(K) && IsFiniteValue(K / (area * area * kTwoGravity_ms2));
}

void CheckFittings(const TNetwork& network, int pipeId, const TValueRefusalSink& refuse) {
  const TPipe& pipe = network.GetPipe(pipeId);
  if (!pipe.FittingsUseInCalc) return;
  const TFittingSet& set = pipe.FittingSet;
  bool eachUsable = true;
  for (int id = 1; id <= set.pFittingCount(); ++id) {
    const TFitting& fitting = set.GetFitting(id);
    const int quantity = set.GetQuantity(id);
    const std::string F = PipeNamed(network, pipeId) + "has fitting " + IdText(id) + ", " +
                          (fitting.Description.empty() ? std::string() : fitting.Description + ", ");
    if (fitting.KValue < 0) {
      refuse(pipeId, F + "with a K value of " + ValueText(fitting.KValue, 4) + kNotAllowed + kPara +
                         "Please amend the fitting's K value to zero or a positive value.");
      eachUsable = false;
    }
    if (quantity < 0) {
      refuse(pipeId, F + "with a quantity of " + IdText(quantity) + kNotAllowed + kPara +
                         "Please amend the fitting's quantity to zero or more.");
      eachUsable = false;
    }
    if (fitting.KValue < 0 || quantity < 0) continue;
    if (!LossCoefficientIsNumber(quantity * fitting.KValue, pipe.InnerDiameter_m)) {
      refuse(pipeId, F + "with a K value of " + ValueText(fitting.KValue, 4) +
                         (quantity == 1 ? std::string() : " and a quantity of " + IdText(quantity)) +
                         ", too large for its loss to be worked out" + kNotAllowed + kPara +
                         "Please amend the fitting's K value or quantity.");
      eachUsable = false;
    }
  }
  if (eachUsable && !LossCoefficientIsNumber(set.CalculateTotal_KValue(), pipe.InnerDiameter_m)) {
    refuse(pipeId, PipeNamed(network, pipeId) +
                       "has fittings whose K values together are too large for their loss to be worked out" +
                       kNotAllowed + kPara + "Please amend the fittings' K values or quantities.");
  }
}

// A loss curve as it is solved: at least 3 points, flows and losses not
// negative, flows increasing and losses never falling.
void CheckLossCurve(const TComponentPressure& component, const std::string& prefix, int pipeId,
                    const TValueRefusalSink& refuse) {
  const TComponentPressureCurvePoints& curve = component.CurvePoints;
  const auto flowOf = [&](int point) {
    const TComponentPressureCurvePoint& p = curve.Points[static_cast<std::size_t>(point - 1)];
    return curve.UseMassFlow ? p.Flow_kgs : p.Flow_m3s;
  };
  if (curve.PointsCount < 3) {
    refuse(pipeId, prefix + "with a loss curve of " + IdText(curve.PointsCount) +
                       (curve.PointsCount == 1 ? " point" : " points") + kNotAllowed + kPara +
                       "A loss curve needs at least 3 points. Please enter the curve or choose another type of "
                       "component.");
  }
  for (int i = 1; i <= curve.PointsCount; ++i) {
    const double loss = curve.Points[static_cast<std::size_t>(i - 1)].Loss_mHd;
    if (flowOf(i) < 0) {
      refuse(pipeId, prefix + "with a negative flow at loss curve " + PointText(i) + kNotAllowed + kPara +
                         "Please amend the loss curve's flows to zero or positive values.");
    }
    if (loss < 0) {
      refuse(pipeId, prefix + "with a negative loss at loss curve " + PointText(i) + kNotAllowed + kPara +
                         "Please amend the loss curve's losses to zero or positive values.");
    }
    if (i == 1) continue;
    if (!(flowOf(i) > flowOf(i - 1))) {
      refuse(pipeId, prefix + "whose loss curve flows do not increase from " + PointText(i - 1) + " to " +
                         PointText(i) + kNotAllowed + kPara +
                         "Please enter the loss curve's points in order of increasing flow.");
    }
    if (loss < curve.Points[static_cast<std::size_t>(i - 2)].Loss_mHd) {
      refuse(pipeId, prefix + "whose loss curve losses fall from " + PointText(i - 1) + " to " + PointText(i) +
                         kNotAllowed + kPara + "The loss through a component must not fall as the flow increases.");
    }
  }
}

void CheckComponent(const TNetwork& network, int pipeId, const TValueRefusalSink& refuse) {
  const TPipe& pipe = network.GetPipe(pipeId);
  if (!pipe.IsComponentPressureInCalc()) return;
  const TComponentPressure& component = *pipe.ComponentPressure;
  const std::string prefix = PipeNamed(network, pipeId) + "has a component, " + component.Name + ", ";
  // A flow coefficient or K factor, named as the component dialog's type list
  // names it.
  const auto coefficient = [&](const char* name, double value) {
    if (!(value > 0) || !IsFiniteValue(value)) {
      refuse(pipeId, prefix + "with a " + name + " of " + ValueText(value, 4) + kNotAllowed + kPara +
                         "Please amend the component's " + name + " to a value above zero.");
      return;
    }
    const double bore = pipe.InnerDiameter_m;
    if (IsUsableFlowCoefficient(component.PressureType, value) &&
        LossCoefficientIsNumber(FlowCoefficientK(component.PressureType, value, bore), bore)) {
      return;
    }
    refuse(pipeId, prefix + "with a " + name + " too small for its loss to be worked out" + kNotAllowed + kPara +
                       "Please amend the component's " + name + " to a larger value.");
  };
  switch (component.PressureType) {
    case TPressureType::ComponentPressureFixed:
      if (component.FixedPressureLoss_mHd < 0) {
        refuse(pipeId, prefix + "with a negative fixed loss" + kNotAllowed + kPara +
                           "Please amend the component's fixed loss to zero or a positive value.");
      }
      break;
    case TPressureType::ComponentPressureCurve:
      CheckLossCurve(component, prefix, pipeId, refuse);
      break;
    case TPressureType::ComponentPressureCv:
      coefficient("Cv", component.Cv);
      break;
    case TPressureType::ComponentPressureKv:
      coefficient("Kv", component.Kv);
      break;
    case TPressureType::ComponentPressureSprinklerKimperial:
      coefficient("Sprinkler K (Imperial)", component.SprinklerKimperial);
      break;
    case TPressureType::ComponentPressureSprinklerKmetric:
      coefficient("Sprinkler K (Metric)", component.SprinklerKmetric);
      break;
    case TPressureType::ComponentPressureOrifice:
      // The validation's orifice checks.
      break;
  }
}

// What the fluid dialog takes beyond the physical limits CheckZoneFluidValues
// holds a zone fluid to; Z starts each refusal.
void CheckZoneFluidEntries(const TFluid& fluid, const std::string& Z,
                           const std::function<void(const std::string&)>& refuse) {
  const double smallest = LastDecimal(kFluidEntryDecimals);
  const double beyond = BeyondDigits(kFluidEntryDigits);
  // A value above zero and below the entry's last decimal (limit in its unit).
  const auto tooSmall = [&](const char* what, double value, const std::string& limit, const char* tail = "") {
    if (!(value > 0 && Below(value, smallest))) return;
    refuse(Z + "has a " + what + " below " + limit + kNotAllowed + kPara + "Please amend the fluid's " + what + " to " +
           limit + " or more" + tail + ".");
  };
  // A value with more digits than the entry takes, in the entry's largest unit.
  const auto tooLarge = [&](const char* what, double value_inUnit, TUnit unit, const char* advice) {
    if (!(value_inUnit >= beyond)) return;
    const std::string limit = LimitText(beyond, kFluidEntryDecimals, unit);
    refuse(Z + "has a " + what + " of " + limit + " or more" + kNotAllowed + kPara + advice + limit + ".");
  };

  tooSmall("viscosity", fluid.centipoise, FormatValue(kFluidEntryDecimals, smallest) + " centipoise");
  if (fluid.centipoise >= beyond) {
    const std::string limit = FormatValue(kFluidEntryDecimals, beyond) + " centipoise";
    refuse(Z + "has a viscosity of " + limit + " or more" + kNotAllowed + kPara +
           "Please amend the fluid's viscosity to a value below " + limit + ".");
  }
  tooSmall("density", fluid.density_kgs_m3, LimitText(smallest, kFluidEntryDecimals, unt_kg_m3));
  tooLarge("density", ConvertUnit(unt_kg_m3, unt_lb_ft3, fluid.density_kgs_m3), unt_lb_ft3,
           "Please amend the fluid's density to a value below ");
  if (!(fluid.pressure_bar_g >= 0)) {
    refuse(Z + "has a " + (std::isnan(fluid.pressure_bar_g) ? "pressure that is not a number" : "negative pressure") +
           kNotAllowed + kPara + "Please amend the fluid's pressure to zero or a positive gauge pressure.");
  }
  tooLarge("pressure", fluid.pressure_bar_g, unt_Bar_G, "Please amend the fluid's pressure to a value below ");
  tooSmall("temperature", fluid.degrees_K, FormatValue(kFluidEntryDecimals, smallest) + " K");
  tooLarge("temperature", ConvertUnit(unt_degrees_K, unt_degrees_C, fluid.degrees_K), unt_degrees_C,
           "Please amend the fluid's temperature to a value below ");
  if (!fluid.FluidIsGas) {
    if (std::isnan(fluid.vapourPressure_bar_a)) {
      refuse(Z + "has a vapour pressure" + kNotANumber + kNotAllowed + kPara +
             "Please amend the fluid's vapour pressure to zero or a positive absolute pressure.");
    }
    tooLarge("vapour pressure", ConvertGaugeAbsolutePressureUnit(unt_Bar_A, unt_Psi_A, fluid.vapourPressure_bar_a, 0),
             unt_Psi_A, "Please amend the fluid's vapour pressure to a value below ");
    return;
  }
  // A ratio of zero is one not known.
  if (!(fluid.specificHeatRatio >= 0)) {
    refuse(Z + "has a " +
           (std::isnan(fluid.specificHeatRatio) ? "ratio of specific heats that is not a number"
                                                : "negative ratio of specific heats") +
           kNotAllowed + kPara +
           "Please amend the fluid's ratio of specific heats to a positive value, or to zero where it is not "
           "known.");
  }
  tooSmall("ratio of specific heats", fluid.specificHeatRatio, FormatValue(kFluidEntryDecimals, smallest),
           ", or to zero where it is not known");
  if (fluid.specificHeatRatio >= beyond) {
    const std::string limit = FormatValue(kFluidEntryDecimals, beyond);
    refuse(Z + "has a ratio of specific heats of " + limit + " or more" + kNotAllowed + kPara +
           "Please amend the fluid's ratio of specific heats to a value below " + limit + ".");
  }
}

}  // namespace
}  // namespace value_checks

double SmallestLengthNoEntryTakes_m() { return std::pow(10.0, GetUnitMaxPreDecimalDigits(unt_m)); }

bool IsBeyondEntryLengths(double Value_m) { return Value_m >= SmallestLengthNoEntryTakes_m(); }

// A diameter of 1e-300 m is above zero, its area is not.
bool HasUsableBore(double Diameter_m) { return Diameter_m > 0 && Diameter_m * Diameter_m > 0; }

double SmallestLengthAnEntryTakes_m() {
  using namespace value_checks;
  double smallest = SmallestLengthNoEntryTakes_m();
  for (const TUnit unit : kLengthUnits) {
    smallest = std::min(smallest, ConvertUnit(unit, unt_m, LastDecimal(GetUnitPostDecimalPlaces(unit))));
  }
  return smallest;
}

bool IsBelowEntryLengths(double Value_m) {
  return Value_m > 0 && value_checks::Below(Value_m, SmallestLengthAnEntryTakes_m());
}

bool IsBeyondEntryElevation(double Elevation_m) { return std::abs(Elevation_m) >= SmallestLengthNoEntryTakes_m(); }

bool IsBeyondEntryLiquidLevel(double Level_m) { return Level_m >= SmallestLengthNoEntryTakes_m(); }

double SmallestSurfacePressureNoEntryTakes_bar_g() {
  using namespace value_checks;
  double highest_bar_g = 0;
  for (const TUnit unit : kSurfacePressureUnits) {
    highest_bar_g = std::max(
        highest_bar_g, ConvertGaugePressureUnit(unit, unt_Bar_G, BeyondDigits(GetUnitMaxPreDecimalDigits(unit)), 0));
  }
  return highest_bar_g;
}

bool IsBeyondEntrySurfacePressure(double Pressure_bar_g) {
  return Pressure_bar_g >= SmallestSurfacePressureNoEntryTakes_bar_g();
}

bool IsUsableFlowCoefficient(TPressureType Type, double Value) {
  using namespace value_checks;
  // In a bore of unit area the loss at unit velocity is K / 2g.
  const double unitAreaBore_m = std::sqrt(4 / std::numbers::pi);
  return Value > 0 && IsFiniteValue(Value) && IsFiniteValue(FlowCoefficientK(Type, Value, unitAreaBore_m));
}

void CheckPipeValues(const TNetwork& Network, int PipeId, bool OpenPipe, const TValueRefusalSink& Refuse) {
  using namespace value_checks;
  const TPipe& pipe = Network.GetPipe(PipeId);
  const TConfigOptions& options = Network.ConfigOptions;
  const std::string P = PipeNamed(Network, PipeId);
  // A length, diameter or roughness at the limit or beyond.
  const auto tooLarge = [&](const char* what, TUnit unit, const char* advice) {
    const std::string limit = Shown(unt_m, unit, SmallestLengthNoEntryTakes_m());
    Refuse(PipeId, P + what + limit + " or more" + kNotAllowed + kPara + advice + limit + ".");
  };
  if (OpenPipe) {
    if (pipe.Length_m < 0) {
      Refuse(PipeId, P + kNegativeLength + Shown(unt_m, options.UnitOfLength, pipe.Length_m) + ")" + kNotAllowed +
                         kPara + kNegativeLengthAdvice);
    }
    if (IsBelowEntryLengths(pipe.Length_m)) {
      const std::string limit = LimitText(ConvertUnit(unt_m, unt_mm, SmallestLengthAnEntryTakes_m()),
                                          GetUnitPostDecimalPlaces(unt_mm), unt_mm);
      Refuse(PipeId, P + "has a length below " + limit + kNotAllowed + kPara + "Please amend its length to " + limit +
                         " or more.");
    }
    if (IsBeyondEntryLengths(pipe.Length_m)) {
      tooLarge("has a length of ", options.UnitOfLength, "Please amend its length to a value below ");
    }
    if (pipe.FluidZoneIndex < 1 || pipe.FluidZoneIndex > Network.FluidZonesCount) {
      Refuse(PipeId, P + "lies in fluid zone " + IdText(pipe.FluidZoneIndex) + ", a zone the system does not hold" +
                         kNotAllowed + kPara + "Please place the pipe in one of the system's fluid zones.");
    }
    int fromNodeId = 0;
    int toNodeId = 0;
    Network.GetFromAndToNodeIds(PipeId, fromNodeId, toNodeId);
    if (fromNodeId > 0 && fromNodeId == toNodeId) {
      Refuse(PipeId, P + "starts and ends at the same node, Node " + IdText(fromNodeId) + ", " +
                         Network.GetNode(fromNodeId).Name + kNotAllowed + kPara +
                         "Please connect the pipe between two different nodes.");
    }
  }
  if (!HasUsableBore(pipe.InnerDiameter_m)) {
    Refuse(PipeId, P + kInsideDiameter + Shown(unt_m, options.UnitOfDiameter, pipe.InnerDiameter_m) + kNotAllowed +
                       kPara + kInsideDiameterAdvice);
  }
  if (IsBeyondEntryLengths(pipe.InnerDiameter_m)) {
    tooLarge(kInsideDiameter, options.UnitOfDiameter, "Please amend its inside diameter to a value below ");
  }
  if (!(pipe.InnerRoughness_m >= 0)) {
    Refuse(PipeId, P + kNegativeRoughness + Shown(unt_m, options.UnitOfRoughness, pipe.InnerRoughness_m) + ")" +
                       kNotAllowed + kPara + kNegativeRoughnessAdvice);
  }
  if (IsBeyondEntryLengths(pipe.InnerRoughness_m)) {
    tooLarge("has a roughness of ", options.UnitOfRoughness, "Please amend its roughness to a value below ");
  }
}

void CheckCarriedItemValues(const TNetwork& Network, int PipeId, const TValueRefusalSink& Refuse) {
  using namespace value_checks;
  CheckFittings(Network, PipeId, Refuse);
  CheckPumpValues(Network, PipeId, Refuse);
  CheckComponent(Network, PipeId, Refuse);
}

void CheckZoneFluidValues(const TNetwork& Network, const TValueRefusalSink& Refuse) {
  using namespace value_checks;
  const TConfigOptions& options = Network.ConfigOptions;
  std::array<bool, kMaxFluidZones + 1> zoneChecked{};
  for (int i = 1; i <= Network.pNodeLinksCount(); ++i) {
    const int pipeId = Network.NodeLinks[i].PipeId;
    const int zone = Network.GetPipe(pipeId).FluidZoneIndex;
    if (zone < 1 || zone > kMaxFluidZones || zoneChecked[static_cast<std::size_t>(zone)]) continue;
    zoneChecked[static_cast<std::size_t>(zone)] = true;
    const TFluid& fluid = Network.ZoneFluid(zone);
    const std::string Z = "Fluid zone " + IdText(zone) + ", " + fluid.name + ", ";
    if (!(fluid.density_kgs_m3 > 0)) {
      Refuse(pipeId, Z + kZoneDensity + Shown(unt_kg_m3, options.UnitOfDensity, fluid.density_kgs_m3) + kNotAllowed +
                         kPara + kZoneDensityAdvice);
    }
    if (!(fluid.centipoise > 0)) {
      Refuse(pipeId, Z + kZoneViscosity +
                         (std::isfinite(fluid.centipoise) ? FormatValue(6, fluid.centipoise) + " centipoise"
                                                          : std::string("not a number")) +
                         kNotAllowed + kPara + kZoneViscosityAdvice);
    }
    if (!(fluid.degrees_K > 0)) {
      Refuse(pipeId, Z + kZoneTemperature + Shown(unt_degrees_K, options.UnitOfTemperature, fluid.degrees_K) +
                         kZoneTemperatureAtAbsoluteZero + kPara + kZoneTemperatureAdvice);
    }
    if (fluid.vapourPressure_bar_a < 0) {
      Refuse(pipeId, Z + "has a negative vapour pressure" + kNotAllowed + kPara +
                         "Please amend the fluid's vapour pressure to zero or a positive absolute pressure.");
    }
    CheckZoneFluidEntries(fluid, Z, [&](const std::string& message) { Refuse(pipeId, message); });
  }
}

void CheckNodeValues(const TNetwork& Network, const TNodeValueRefusalSink& Refuse) {
  using namespace value_checks;
  const TConfigOptions& options = Network.ConfigOptions;
  const double atmosphere = options.Atmosphere_bar_a;
  const double farthest = SmallestLengthNoEntryTakes_m();
  const double highestPressure_bar_g = SmallestSurfacePressureNoEntryTakes_bar_g();
  for (int nodeId = Network.GetNextNodeId(0); nodeId > 0; nodeId = Network.GetNextNodeId(nodeId)) {
    const TNode& node = Network.GetNode(nodeId);
    const std::string N = "Node " + IdText(nodeId) + ", " + node.Name + ", ";
    const auto limit = [&](TUnit unit, double value_m) { return Shown(unt_m, unit, value_m); };

    const double elevation = node.Elevation_m;
    if (std::isnan(elevation)) {
      Refuse(nodeId, N + "has an elevation" + kNotANumber + kNotAllowed + kPara + "Please amend its elevation.");
    } else if (IsBeyondEntryElevation(elevation) && elevation > 0) {
      Refuse(nodeId, N + "has an elevation of " + limit(options.UnitOfElevation, farthest) + " or more" + kNotAllowed +
                         kPara + "Please amend its elevation to a value below " +
                         limit(options.UnitOfElevation, farthest) + ".");
    } else if (IsBeyondEntryElevation(elevation)) {
      Refuse(nodeId, N + "has an elevation of " + limit(options.UnitOfElevation, -farthest) + " or less" + kNotAllowed +
                         kPara + "Please amend its elevation to a value above " +
                         limit(options.UnitOfElevation, -farthest) + ".");
    }

    if (node.NodeType == TNodeType::Tank) {
      const double level = node.LiquidLevel_m;
      if (!(level >= 0)) {
        Refuse(nodeId, N + "has a negative liquid level (" + Shown(unt_m, options.UnitOfLiquidLevel, level) + ")" +
                           kNotAllowed + kPara + "Please amend its liquid level to zero or a positive value.");
      } else if (IsBeyondEntryLiquidLevel(level)) {
        Refuse(nodeId, N + "has a liquid level of " + limit(options.UnitOfLiquidLevel, farthest) + " or more" +
                           kNotAllowed + kPara + "Please amend its liquid level to a value below " +
                           limit(options.UnitOfLiquidLevel, farthest) + ".");
      }
    }

    if (node.NodeType != TNodeType::Tank && node.NodeType != TNodeType::EndPressure) continue;
    const double pressure = node.Surface_Pressure_Bar_g;
    const TUnit unit = options.UnitOfSurfacePressure;
    const auto shownPressure = [&](double value_bar_g) {
      return ConvertAndFormatPressureDecimals(unt_Bar_G, unit, 4, value_bar_g, atmosphere, 0) + " " +
             GetUnitDisplayName(unit);
    };
    if (std::isnan(pressure)) {
      Refuse(nodeId, N + "has a pressure" + kNotANumber + kNotAllowed + kPara + "Please amend its pressure.");
    } else if (IsUsableAtmosphere(atmosphere) && Below(pressure, -atmosphere)) {
      Refuse(nodeId, N + "has a pressure of " + shownPressure(pressure) +
                         ", less than that of a perfect vacuum (0.0 bar absolute)" + kNotAllowed + kPara +
                         "Please amend its pressure to that of a perfect vacuum or more.");
    } else if (IsBeyondEntrySurfacePressure(pressure)) {
      Refuse(nodeId, N + "has a pressure of " + shownPressure(highestPressure_bar_g) + " or more" + kNotAllowed +
                         kPara + "Please amend its pressure to a value below " + shownPressure(highestPressure_bar_g) +
                         ".");
    }
  }
}

void CheckSystemValues(const TNetwork& Network, const TSystemValueRefusalSink& Refuse) {
  using namespace value_checks;
  const TConfigOptions& options = Network.ConfigOptions;
  const double atmosphere = options.Atmosphere_bar_a;
  const auto barA = [](double value) { return LimitText(value, 6, unt_Bar_A); };
  const double beyond_bar_a = BeyondDigits(kAtmosphereEntryDigits);
  if (!(atmosphere >= beyond_bar_a) && !IsUsableAtmosphere(atmosphere)) {
    Refuse(std::string("The atmospheric pressure of the system is ") +
           (std::isnan(atmosphere) ? std::string("not a number")
                                   : ValueText(atmosphere, 6) + " " + GetUnitDisplayName(unt_Bar_A)) +
           kNotAllowed + kPara + "Please amend the atmospheric pressure to " + barA(kMinimumAtmosphere_bar_a) +
           " or more.");
  } else if (atmosphere >= beyond_bar_a) {
    Refuse("The atmospheric pressure of the system is " + barA(beyond_bar_a) + " or more" + kNotAllowed + kPara +
           "Please amend the atmospheric pressure to a value below " + barA(beyond_bar_a) + ".");
  }

  if (!Network.IsMethodOfSolutionCompressibleEngine()) return;
  switch (options.MethodOfCalculationCompressible) {
    case TMethodOfCalculationCompressible::CompleteIsothermalFlowEquation:
    case TMethodOfCalculationCompressible::GeneralIsothermalFlowEquation:
      return;
    default:
      break;
  }
  const double efficiency = options.PipelineEfficiencyE;
  if (Below(efficiency, kSmallestPipelineEfficiency) || efficiency > kLargestPipelineEfficiency ||
      std::isnan(efficiency)) {
    Refuse("The pipeline efficiency of the gas flow equation is " + ValueText(efficiency, 3) + kNotAllowed + kPara +
           "Please amend the pipeline efficiency to a value from " + FormatValue(3, kSmallestPipelineEfficiency) +
           " to " + FormatValue(3, kLargestPipelineEfficiency) + ".");
  }
}

void CheckItemValues(const TNetwork& Network, const TItemValueRefusalSink& Refuse) {
  const auto atPipe = [&](int PipeId, const std::string& Message) { Refuse(PipeId, 0, Message); };
  for (int i = 1; i <= Network.pNodeLinksCount(); ++i) {
    const int pipeId = Network.NodeLinks[i].PipeId;
    CheckPipeValues(Network, pipeId, true, atPipe);
    CheckCarriedItemValues(Network, pipeId, atPipe);
  }
  for (int i = 1; i <= Network.pNodeLinksClosedPipeCount(); ++i) {
    CheckPipeValues(Network, Network.NodeLinksClosedPipe[i].PipeId, false, atPipe);
  }
  CheckNodeValues(Network, [&](int NodeId, const std::string& Message) { Refuse(0, NodeId, Message); });
  CheckZoneFluidValues(Network, atPipe);
  CheckSystemValues(Network, [&](const std::string& Message) { Refuse(0, 0, Message); });
}

}  // namespace corvane
