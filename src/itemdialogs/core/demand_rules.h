#pragma once

// The rules of the flow demand dialog that need no window: the unit and kind
// a node's demands open in, the three kinds of a flow, and the notices after
// OK.

#include <string>

#include "engineering/fluid.h"
#include "network/config_options.h"

namespace corvane {

extern const char* const kDemandOutFlowNotValidMessage;
extern const char* const kDemandInFlowNotValidMessage;
// What the dialog says when it opens on a node whose in-flow (out-flow),
// shown as Shown, its field cannot take: it is kept unless changed.
std::string DemandHeldRefusedText(bool InFlow, const std::string& Shown);

struct TDemandUnit {
  TFlowType Kind = TFlowType::VolumeFlow;
  TUnit Unit = unt_m3_sec;
};

// The kind the node's demands are held in gives the unit: mass in
// UnitOfMassFlow, gas in UnitOfGasFlow (volume in UnitOfFlow for a liquid),
// volume in UnitOfFlow (gas in UnitOfGasFlow for a gas). A unit the lists do
// not hold becomes kg/hour with the mass kind.
TDemandUnit DemandOpeningUnit(TFlowType NodeKind, const TFluid& TheFluid, const TConfigOptions& Options);

// A flow in its three kinds.
struct TDemandFlow {
  double m3s = 0;
  double kgs = 0;
  double SCMH = 0;
};
// The flow of Value in Unit, for the fluid and options.
TDemandFlow DemandFlowFromValue(double Value, TUnit Unit, const TFluid& TheFluid, const TConfigOptions& Options);
// The flow of one kind held by a node (m³/s, kg/s or SCMH) in all three.
TDemandFlow DemandFlowOfKind(TFlowType Kind, double Value, const TFluid& TheFluid, const TConfigOptions& Options);
double DemandFlowInUnit(const TDemandFlow& Flow, TUnit Unit, const TFluid& TheFluid, const TConfigOptions& Options);

// The notice after OK on the unit the demands are shown in elsewhere ("" for
// none).
std::string DemandUnitNotice(TFlowType Kind, TUnit ChosenUnit, bool Gas, const TConfigOptions& Options);

}  // namespace corvane
