/*
 * Chooses the unit in which a node's demand is shown, converts the demand between units and words
 * the notices that go with it. A demand is carried as m3/s, kg/s and SCMH side by side:
 * DemandFlowFromValue and DemandFlowOfKind fill the three, and DemandFlowInUnit reads back the one
 * that suits the unit asked for. The three agree only for the fluid and options they were made
 * with, so a change of either calls for a new set.
 */
#include "itemdialogs/core/demand_rules.h"

#include "engineering/unit_display.h"
#include "itemdialogs/core/flow_unit_lists.h"
#include "network/item_value_checks.h"

namespace corvane {

const char* const kDemandOutFlowNotValidMessage =
    "Joint Out Flow value entered was not valid (may have been empty). \r\rThe value will be set to zero. \r\rPlease "
    "reset the Out Flow to a valid value.";
const char* const kDemandInFlowNotValidMessage =
    "Joint In Flow value entered was not valid (may have been empty). \r\rThe value will be set to zero. \r\rPlease "
    "reset the In Flow to a valid value.";

std::string DemandHeldRefusedText(bool InFlow, const std::string& Shown) {
  const std::string field = InFlow ? "In Flow" : "Out Flow";
  return "The node's " + field + " is " + Shown + ". " + NegativeDemandReason(InFlow) +
         ", and Calculate refuses it.\r\rThe " + field + " is kept as it is unless you change it.";
}

namespace {

// Binds the fluid's state and the standard-conditions model in one place, so that conversions
// there and back rest on the same density, pressure and temperature.
double Convert(TUnit from, TUnit to, double value, const TFluid& f, const TConfigOptions& o) {
  return ConvertFlowUnit(from, to, value, f.density_kgs_m3, f.pressure_bar_g, f.degrees_K, o.Atmosphere_bar_a,
                         o.GasFlowTemperaturePressureModel);
}

std::string DefaultUnitNotice(const char* kind, TUnit unit) {
  return std::string("The Demand Flow values will be converted and displayed in the current default unit for ") + kind +
         ", which is " + GetUnitDisplayName(unit) + "\r\r" +
         "This unit can be changed on the Units tab of the Configuration Options screen." + "\r";
}

}  // namespace

// A mass demand stays a mass demand. For the other two kinds the fluid decides, not the stored
// kind: a volume demand in a gas zone opens in the gas flow unit, and a gas demand in a liquid
// zone opens in the volume unit.
TDemandUnit DemandOpeningUnit(TFlowType NodeKind, const TFluid& TheFluid, const TConfigOptions& Options) {
  TDemandUnit chosen;
  switch (NodeKind) {
    case TFlowType::MassFlow:
      chosen = {TFlowType::MassFlow, Options.UnitOfMassFlow};
      break;
    case TFlowType::GasFlow:
      chosen = TheFluid.FluidIsGas ? TDemandUnit{TFlowType::GasFlow, Options.UnitOfGasFlow}
                                   : TDemandUnit{TFlowType::VolumeFlow, Options.UnitOfFlow};
      break;
    case TFlowType::VolumeFlow:
      chosen = TheFluid.FluidIsGas ? TDemandUnit{TFlowType::GasFlow, Options.UnitOfGasFlow}
                                   : TDemandUnit{TFlowType::VolumeFlow, Options.UnitOfFlow};
      break;
  }
  // If the list for this fluid lacks the default unit, kg/h is used, and the kind becomes mass
  // flow with it so that the two still agree.
  if (FlowUnitListEntry(chosen.Unit, TheFluid.FluidIsGas) < 0) chosen = {TFlowType::MassFlow, unt_kg_hour};
  return chosen;
}

TDemandFlow DemandFlowFromValue(double Value, TUnit Unit, const TFluid& TheFluid, const TConfigOptions& Options) {
  TDemandFlow flow;
  // The value goes to m3/s first and the other two are derived from that, so all three describe
  // one flow.
  flow.m3s = Convert(Unit, unt_m3_sec, Value, TheFluid, Options);
  flow.kgs = Convert(unt_m3_sec, unt_kg_sec, flow.m3s, TheFluid, Options);
  flow.SCMH = Convert(unt_m3_sec, unt_SCMH, flow.m3s, TheFluid, Options);
  return flow;
}

TDemandFlow DemandFlowOfKind(TFlowType Kind, double Value, const TFluid& TheFluid, const TConfigOptions& Options) {
  // Value is expected in the base unit of its kind: kg/s for mass, SCMH for gas and m3/s for
  // volume.
  const TUnit unit = Kind == TFlowType::MassFlow ? unt_kg_sec : Kind == TFlowType::GasFlow ? unt_SCMH : unt_m3_sec;
  TDemandFlow flow = DemandFlowFromValue(Value, unit, TheFluid, Options);
  // The kind given keeps its own value exactly.
  if (Kind == TFlowType::MassFlow) flow.kgs = Value;
  if (Kind == TFlowType::GasFlow) flow.SCMH = Value;
  if (Kind == TFlowType::VolumeFlow) flow.m3s = Value;
  return flow;
}

double DemandFlowInUnit(const TDemandFlow& Flow, TUnit Unit, const TFluid& TheFluid, const TConfigOptions& Options) {
  // Starts from the member of the unit's own family, so a held 2 kg/s shows as 7200 kg/h without a
  // detour through a volume.
  if (IsMassFlowUnit(Unit)) return Convert(unt_kg_sec, Unit, Flow.kgs, TheFluid, Options);
  if (IsGasFlowUnit(Unit)) return Convert(unt_SCMH, Unit, Flow.SCMH, TheFluid, Options);
  return Convert(unt_m3_sec, Unit, Flow.m3s, TheFluid, Options);
}

// An empty result means there is nothing to tell, as the chosen unit is already the default of its
// kind.
std::string DemandUnitNotice(TFlowType Kind, TUnit ChosenUnit, bool Gas, const TConfigOptions& Options) {
  switch (Kind) {
    case TFlowType::VolumeFlow:
      // An actual volume of gas brings the notice whichever volume unit was chosen, and the
      // default it names is the gas flow unit, not the volume unit.
      if (Gas)
        return std::string(
                   "The chosen Demand Flow units specify the Actual Volume of gas at the density defined in the fluid "
                   "properties for this fluid zone.\r\rThis is not defining the volume of gas at Standard Atmospheric "
                   "and Temperature conditions.\r\rFlow of gas is normally specified at 'Standard Volume Conditions', "
                   "such as\r\rSCMH (Standard Cubic Metres per Hour)\rSCFH (Standard Cubic Feet per Hour)\rSCFM "
                   "(Standard Cubic Feet per Minute)\rEtc.\r\rThe Demand Flow values will be converted and displayed "
                   "in the current default unit for gas flow at standard conditions, which is ") +
               GetUnitDisplayName(Options.UnitOfGasFlow) + "\r\r" +
               "The default gas flow units can be selected on the Units tab of the Configuration Options screen, " +
               "as can the Standard Conditions model." + "\r";
      if (Options.UnitOfFlow != ChosenUnit) return DefaultUnitNotice("volumetric flow", Options.UnitOfFlow);
      return {};
    case TFlowType::GasFlow:
      if (Options.UnitOfGasFlow != ChosenUnit) return DefaultUnitNotice("gas flow", Options.UnitOfGasFlow);
      return {};
    case TFlowType::MassFlow:
      if (Options.UnitOfMassFlow != ChosenUnit) return DefaultUnitNotice("mass flow", Options.UnitOfMassFlow);
      return {};
  }
  // Reached only by a Kind outside the three enumerators, since each case above returns.
  return {};
}

}  // namespace corvane
