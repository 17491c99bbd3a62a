#include "network/item_value_checks.h"

#include <array>
#include <cmath>

#include "engineering/number_format.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"

namespace corvane {
namespace {

// Paragraph break inside a message.
constexpr const char* kPara = "\r\r";
constexpr const char* kNotAllowed = ", which is not allowed.";

// The largest magnitude a refusal writes out in digits; beyond it the
// refusal says which side of it the value lies.
constexpr double kLargestValueWrittenOut = 1e9;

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

std::string IdText(int id) { return std::to_string(id); }

// The start of every refusal of a pipe and what it carries.
std::string PipeNamed(const TNetwork& network, int pipeId) {
  return "Pipe " + IdText(pipeId) + ", " + network.GetPipe(pipeId).Name + ", ";
}

// A value held in `source` shown in `unit` with its name, for a refusal; a
// value that is not a number shows as such.
std::string Shown(TUnit source, TUnit unit, double value) {
  if (!std::isfinite(value)) return "not a number";
  return ConvertAndFormatUnitDecimals(source, unit, 4, value) + " " + GetUnitDisplayName(unit);
}

// A plain number for a refusal, written out while a person can read it.
std::string ValueText(double value, int decimals) {
  if (std::isnan(value)) return "not a number";
  if (value <= -kLargestValueWrittenOut) return "less than " + FormatValue(0, -kLargestValueWrittenOut);
  if (value >= kLargestValueWrittenOut) return "more than " + FormatValue(0, kLargestValueWrittenOut);
  return FormatValue(decimals, value);
}

std::string PointText(int point) { return "point " + IdText(point); }

void CheckFittings(const TNetwork& network, int pipeId, const TValueRefusalSink& refuse) {
  const TPipe& pipe = network.GetPipe(pipeId);
  if (!pipe.FittingsUseInCalc) return;
  const TFittingSet& set = pipe.FittingSet;
  for (int id = 1; id <= set.pFittingCount(); ++id) {
    const TFitting& fitting = set.GetFitting(id);
    const std::string F = PipeNamed(network, pipeId) + "has fitting " + IdText(id) + ", " +
                          (fitting.Description.empty() ? std::string() : fitting.Description + ", ");
    if (fitting.KValue < 0) {
      refuse(pipeId, F + "with a K value of " + ValueText(fitting.KValue, 4) + kNotAllowed + kPara +
                         "Please amend the fitting's K value to zero or a positive value.");
    }
    if (set.GetQuantity(id) < 0) {
      refuse(pipeId, F + "with a quantity of " + IdText(set.GetQuantity(id)) + kNotAllowed + kPara +
                         "Please amend the fitting's quantity to zero or more.");
    }
  }
}

// A curve pump's running points as they are solved: flows and heads not
// negative, flows increasing, efficiencies at most 100 %.
void CheckPumpCurve(const TPump& pump, const std::string& prefix, int pipeId, const TValueRefusalSink& refuse) {
  const TPumpPoints& points = pump.PumpPoints;
  for (int i = 1; i <= points.PointsCount; ++i) {
    const TPumpCurvePoint& point = points.Points[i];
    if (point.Flow_m3s < 0) {
      refuse(pipeId, prefix + "with a negative flow at curve " + PointText(i) + kNotAllowed + kPara +
                         "Please amend the pump curve's flows to zero or positive values.");
    }
    if (point.Head_mHd < 0) {
      refuse(pipeId, prefix + "with a negative head at curve " + PointText(i) + kNotAllowed + kPara +
                         "Please amend the pump curve's heads to zero or positive values.");
    }
    if (point.EfficiencyPercent > kPumpMaxEfficiencyPercent) {
      refuse(pipeId, prefix + "with an efficiency above " + FormatValue(0, kPumpMaxEfficiencyPercent) + "% at curve " +
                         PointText(i) + kNotAllowed + kPara + "Please amend the pump curve's efficiencies to " +
                         FormatValue(0, kPumpMaxEfficiencyPercent) + "% or less.");
    }
    if (i > 1 && !(point.Flow_m3s > points.Points[i - 1].Flow_m3s)) {
      refuse(pipeId, prefix + "whose curve flows do not increase from " + PointText(i - 1) + " to " + PointText(i) +
                         kNotAllowed + kPara + "Please enter the pump curve's points in order of increasing flow.");
    }
  }
}

void CheckPump(const TNetwork& network, int pipeId, const TValueRefusalSink& refuse) {
  const TPipe& pipe = network.GetPipe(pipeId);
  if (!pipe.IsPumpInCalc()) return;
  const TPump& pump = *pipe.Pump;
  switch (pump.PumpType) {
    case TPumpType::PumpFixedSpeed:
      CheckPumpCurve(pump, PipeNamed(network, pipeId) + "has a pump, " + pump.Name + ", ", pipeId, refuse);
      break;
    case TPumpType::PumpFixedFlow: {
      const double setFlow = pump.isSetFlowRateUsingMassFlow() ? pump.SetFlowRate_kgs : pump.SetFlowRate_m3s;
      if (setFlow < 0) {
        refuse(pipeId, PipeNamed(network, pipeId) + "has a fixed flow pump, " + pump.Name +
                           ", with a negative flow rate" + kNotAllowed + kPara +
                           "Please amend the pump's flow rate to zero or a positive value.");
      }
      break;
    }
    case TPumpType::PumpFixedHead:
      if (pump.SetFixedHead_FluidHead_m < 0) {
        refuse(pipeId, PipeNamed(network, pipeId) + "has a fixed head pump, " + pump.Name + ", with a negative head" +
                           kNotAllowed + kPara + "Please amend the pump's head to zero or a positive value.");
      }
      break;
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
    if (IsUsableFlowCoefficient(value)) return;
    refuse(pipeId, prefix + "with a " + name + " of " + ValueText(value, 4) + kNotAllowed + kPara +
                       "Please amend the component's " + name + " to a value above zero.");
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

}  // namespace

double SmallestLengthNoEntryTakes_m() { return std::pow(10.0, GetUnitMaxPreDecimalDigits(unt_m)); }

bool IsBeyondEntryLengths(double Value_m) { return Value_m >= SmallestLengthNoEntryTakes_m(); }

// A diameter of 1e-300 m is above zero, its area is not.
bool HasUsableBore(double Diameter_m) { return Diameter_m > 0 && Diameter_m * Diameter_m > 0; }

bool IsUsableFlowCoefficient(double Value) { return Value > 0; }

void CheckPipeValues(const TNetwork& Network, int PipeId, bool OpenPipe, const TValueRefusalSink& Refuse) {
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
    if (IsBeyondEntryLengths(pipe.Length_m)) {
      tooLarge("has a length of ", options.UnitOfLength, "Please amend its length to a value below ");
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
  CheckFittings(Network, PipeId, Refuse);
  CheckPump(Network, PipeId, Refuse);
  CheckComponent(Network, PipeId, Refuse);
}

void CheckZoneFluidValues(const TNetwork& Network, const TValueRefusalSink& Refuse) {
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
  }
}

void CheckItemValues(const TNetwork& Network, const TValueRefusalSink& Refuse) {
  for (int i = 1; i <= Network.pNodeLinksCount(); ++i) {
    const int pipeId = Network.NodeLinks[i].PipeId;
    CheckPipeValues(Network, pipeId, true, Refuse);
    CheckCarriedItemValues(Network, pipeId, Refuse);
  }
  for (int i = 1; i <= Network.pNodeLinksClosedPipeCount(); ++i) {
    CheckPipeValues(Network, Network.NodeLinksClosedPipe[i].PipeId, false, Refuse);
  }
  CheckZoneFluidValues(Network, Refuse);
}

}  // namespace corvane
