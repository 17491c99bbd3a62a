// The limits of single values that the checks before a solve and the entries
// share: what the entries of the component dialog, the demand and valve
// dialogs, the pipe size manager and the calculations tab take.

#include <algorithm>
#include <cmath>

#include "engineering/number_format.h"
#include "engineering/numeric.h"
#include "engineering/unit_display.h"
#include "engineering/units.h"
#include "items/orifice.h"
#include "network/item_value_checks.h"
#include "network/value_check_texts.h"

namespace corvane {
namespace {

// The units of the orifice diameter entry.
constexpr TUnit kOrificeBoreUnits[] = {unt_m, unt_mm, unt_ft, unt_inch};

// The component dialog's loss units: those held as a height of the fluid and
// those held as a pressure.
constexpr TUnit kComponentLossHeadUnits[] = {unt_m_hd_fluid, unt_ft_hd_fluid, unt_mm_hd_fluid, unt_in_hd_fluid};
constexpr TUnit kComponentLossPressureUnits[] = {unt_Bar_G, unt_Psi_G,  unt_kPa_G, unt_mm_Hg,
                                                 unt_in_Hg, unt_mm_H2O, unt_in_H2O};

// The flow units of the item dialogs, by kind: the volume units from m³/s to
// US gpm, the kilogram and pound mass units, and the standard gas units.
constexpr TUnit kEntryVolumeFlowUnits[] = {unt_m3_sec,    unt_m3_min,     unt_m3_hour, unt_L_sec,    unt_L_min,
                                           unt_L_hour,    unt_ft3_sec,    unt_ft3_min, unt_ft3_hour, unt_inch3_sec,
                                           unt_inch3_min, unt_inch3_hour, unt_gpm_UK,  unt_gpm_USA};
constexpr TUnit kEntryMassFlowUnits[] = {unt_kg_sec, unt_kg_min, unt_kg_hour, unt_lb_sec, unt_lb_min, unt_lb_hour};
constexpr TUnit kEntryGasFlowUnits[] = {unt_SCCM, unt_SLM,  unt_SCMH, unt_MMSCMH, unt_MMSCMD,
                                        unt_SCFM, unt_SCFH, unt_SCFD, unt_MMSCFH, unt_MMSCFD};
// Standard gas units differ by their volumes only: any gas converts them.
constexpr double kAirDensity_kg_m3 = 1.225;
constexpr double kAirTemperature_K = 288.15;
constexpr double kAirAtmosphere_bar_a = 1.01325;

// Beyond the digits of the calculations tab's parameter list, a percentage
// of the node pressure above 100 admits any pressure, and a node adjustment
// multiplier above 2 overshoots by more than each step corrects.
constexpr double kParameterEntryBeyond = PowerOfTen(kCalculationParameterEntryDigits);
constexpr double kLargestNodePressurePercent = 100;
constexpr double kLargestNodeAdjustMultiplier = 2;

double FlowToBase(TFlowType kind, TUnit unit, double value) {
  if (kind == TFlowType::GasFlow) {
    return ConvertFlowUnit(unit, unt_SCMH, value, kAirDensity_kg_m3, 0, kAirTemperature_K, kAirAtmosphere_bar_a,
                           std_15degC_101325Pa);
  }
  return ConvertUnit(unit, kind == TFlowType::MassFlow ? unt_kg_sec : unt_m3_sec, value);
}

bool IsPressureTolerance(TCalculationParameter parameter) {
  switch (parameter) {
    case NewtonDarcyFromDischargeEstMinLoopHeadBalanceInitialBar:
    case NewtonDarcyFromDischargeEstMinLoopHeadBalanceFinalBar:
    case NewtonDarcyFromLinearMinLoopHeadBalanceInitialBar:
    case NewtonDarcyFromLinearMinLoopHeadBalanceFinalBar:
    case CompressibleNodeAdjustStopAdjustPBar:
    case CompressibleFlowAdjustMinLoopHeadBalanceFinalBar:
      return true;
    default:
      return false;
  }
}

// The largest value a parameter takes, and whether that value itself is
// taken.
struct TParameterCeiling {
  double Value;
  bool Taken;
};

TParameterCeiling ParameterCeiling(TCalculationParameter parameter) {
  if (IsPressureTolerance(parameter)) return {SmallestSurfacePressureNoEntryTakes_bar_g(), false};
  switch (parameter) {
    case CompressibleNodeAdjustPressureTolerancePercent:
    case CompressibleFlowAdjustPressureTolerancePercent:
      return {kLargestNodePressurePercent, true};
    case CompressibleNodeAdjustDeltaMultiperFinal:
      return {kLargestNodeAdjustMultiplier, true};
    default:
      return {kParameterEntryBeyond, false};
  }
}

}  // namespace

double SmallestOrificeBoreAnEntryTakes_m() {
  double smallest = SmallestLengthNoEntryTakes_m();
  for (const TUnit unit : kOrificeBoreUnits) {
    smallest = std::min(smallest, ConvertUnit(unit, unt_m, std::pow(10.0, -kOrificeBoreEntryDecimals)));
  }
  return smallest;
}

int ComponentLossEntryDigits(TUnit UnitOfSurfacePressure) { return GetUnitMaxPreDecimalDigits(UnitOfSurfacePressure); }

double SmallestComponentLossNoEntryTakes_m(bool StoredAsWaterHead) {
  // The most digits the entry takes, in whichever surface pressure unit.
  int digits = 0;
  for (const TUnit unit : kSurfacePressureUnits) digits = std::max(digits, ComponentLossEntryDigits(unit));
  const double beyond = std::pow(10.0, digits);
  double largest = 0;
  if (StoredAsWaterHead) {
    for (const TUnit unit : kComponentLossPressureUnits) {
      // Water's density: a pressure unit does not need it.
      largest = std::max(largest, ConvertGaugePressureUnit(unit, unt_m_H2O, beyond, 1000.0));
    }
  } else {
    // Heights of one fluid convert without its density.
    for (const TUnit unit : kComponentLossHeadUnits) {
      largest = std::max(largest, ConvertGaugePressureUnit(unit, unt_m_hd_fluid, beyond, 1000.0));
    }
  }
  return largest;
}

TEntryFlowLimit SmallestFlowNoEntryTakes(TFlowType Kind, int Digits) {
  const auto largestOf = [&](const auto& units) {
    TEntryFlowLimit largest{0, units[0], 0};
    for (const TUnit unit : units) {
      const double inUnit = std::pow(10.0, Digits > 0 ? Digits : GetUnitMaxPreDecimalDigits(unit));
      const double value = FlowToBase(Kind, unit, inUnit);
      if (value > largest.Value) largest = {value, unit, inUnit};
    }
    return largest;
  };
  switch (Kind) {
    case TFlowType::MassFlow:
      return largestOf(kEntryMassFlowUnits);
    case TFlowType::GasFlow:
      return largestOf(kEntryGasFlowUnits);
    case TFlowType::VolumeFlow:
      break;
  }
  return largestOf(kEntryVolumeFlowUnits);
}

bool IsDemandFlowTaken(double Flow) { return Flow >= 0; }

std::string NegativeDemandReason(bool InFlow) {
  return InFlow ? "A demand flow cannot be negative: a flow out of the network at a joint is its out-flow"
                : "A demand flow cannot be negative: a flow into the network at a joint is its in-flow";
}

bool IsBeyondEntryFlow(TFlowType Kind, double Value, int Digits) {
  return Value >= SmallestFlowNoEntryTakes(Kind, Digits).Value;
}

double SetFlowOfItsKind(const TFlowControl& Valve) {
  switch (Valve.FlowControlFlowType) {
    case TFlowType::MassFlow:
      return Valve.FlowControl_kgs;
    case TFlowType::GasFlow:
      return Valve.FlowControl_SCMH;
    case TFlowType::VolumeFlow:
      break;
  }
  return Valve.FlowControl_m3s;
}

bool HasSetFlow(const TFlowControl& Valve) { return SetFlowOfItsKind(Valve) > 0; }

bool IsBeyondEntrySetFlow(const TFlowControl& Valve) {
  return IsBeyondEntryFlow(Valve.FlowControlFlowType, SetFlowOfItsKind(Valve), kValveSetFlowDigits);
}

bool IsPipeLengthTaken(double Length_m, bool OpenPipe) {
  if (!(Length_m >= 0) || IsBelowEntryLengths(Length_m) || IsBeyondEntryLengths(Length_m)) return false;
  return !OpenPipe || Length_m != 0;
}

std::string PipeOpeningLengthObjection(const TNetwork& Network, int PipeId) {
  using namespace value_checks;
  const double length_m = Network.GetPipe(PipeId).Length_m;
  if (IsPipeLengthTaken(length_m, true)) return {};
  constexpr const char* kAboveZero = ", and an open pipe must have a length greater than zero";
  if (length_m == 0) return std::string("its length is zero") + kAboveZero;
  if (!(length_m >= 0)) {
    const std::string shown =
        RefusedShown(unt_m, Network.ConfigOptions.UnitOfLength, length_m, 0, [](double value) { return value >= 0; });
    return (std::isnan(length_m) ? "its length is " + shown : "its length is negative (" + shown + ")") + kAboveZero;
  }
  if (IsBelowEntryLengths(length_m)) {
    const std::string limit =
        LimitText(ConvertUnit(unt_m, unt_mm, SmallestLengthAnEntryTakes_m()), GetUnitPostDecimalPlaces(unt_mm), unt_mm);
    return "its length is below " + limit + ", and an open pipe must have a length of " + limit + " or more";
  }
  const std::string limit = Shown(unt_m, Network.ConfigOptions.UnitOfLength, SmallestLengthNoEntryTakes_m());
  return "its length is " + limit + " or more, and an open pipe must have a length below " + limit;
}

std::string PipeReopenRefusal(const TNetwork& Network, int PipeId) {
  const std::string objection = PipeOpeningLengthObjection(Network, PipeId);
  if (objection.empty()) return {};
  const bool noLength = Network.GetPipe(PipeId).Length_m == 0;
  return value_checks::PipeNamed(Network, PipeId) + "cannot be re-opened: " + objection +
         ".\r\rThe pipe stays closed. Please " + (noLength ? "give it a length" : "amend its length") + " first.";
}

bool IsPipeBoreTaken(double Diameter_m) {
  return HasUsableBore(Diameter_m) && !IsBelowEntryLengths(Diameter_m) && !IsBeyondEntryLengths(Diameter_m);
}

double SmallestPipeWeightNoEntryTakes_kg_m() {
  // The weight entry takes the size fields' digits in kg/m or lb/ft.
  const double beyond = std::pow(10.0, kPipeSizeDigits);
  return std::max(beyond, ConvertUnit(unt_lbs_per_ft, unt_kgs_per_m, beyond));
}

bool IsAllowedCalculationParameter(TCalculationParameter Parameter, double Value) {
  const TParameterCeiling ceiling = ParameterCeiling(Parameter);
  if (!(Value >= 0)) return false;
  return ceiling.Taken ? Value <= ceiling.Value : Value < ceiling.Value;
}

std::string RefusedCalculationParameterText(TCalculationParameter Parameter, double Value) {
  const double limit = Value < 0 ? 0 : ParameterCeiling(Parameter).Value;
  return value_checks::RefusedValueText(Value, 6, limit,
                                        [&](double v) { return IsAllowedCalculationParameter(Parameter, v); });
}

std::string AllowedCalculationParameterText(TCalculationParameter Parameter) {
  const TParameterCeiling ceiling = ParameterCeiling(Parameter);
  if (ceiling.Taken) return "a value from 0 to " + FormatValue(0, ceiling.Value);
  return "zero or a positive value below " + FormatValue(0, ceiling.Value);
}

}  // namespace corvane
